#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_TSPREADSHEETFORM_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_TSPREADSHEETFORM_H

#include <set>

#include "post_processor/analysis/dialogs/SeriesSheetForm.h"

class Dim2DOutp;

/*! The sheet of a time series: header texts, the time/value table (values
    editable in edit mode), the series' selection, copy, mean and integral.
    ShowData() returns the kinds of change made (SeriesEnums: 3 values,
    4 X title, 5 Y title, 11 another header entry, 12 selection). */
class TSpreadsheetForm : public SeriesSheetForm {
    Q_OBJECT
public:
    TSpreadsheetForm(QWidget * owner, const SheetSeams & seams);

    /*! Shows \a data modally; none: an empty set, nothing shown. */
    SeriesSheetModel::ChangeSet ShowData(Dim2DOutp * data);
    /*! Fills the sheet for \a data without showing it. */
    void Prepare(Dim2DOutp & data);

    void formShow() override;
    void FillSheet();
    void EditItemClick();
    void SetSelItemClick() override;
    void btn_SelectAllClick();
    void SelectionMeanValueItemClick();
    void SelectionIntegral1Click();
    void OkBtn1Click();
    void CancelBtn1Click();

    QLineEdit *     edt_XUnit = nullptr;
    QLineEdit *     edt_YUnit = nullptr;
    QPushButton *   btn_SelectAll = nullptr;
    QAction *       SelectionMeanValueItem = nullptr;
    QAction *       SelectionIntegral1 = nullptr;

protected:
    bool Modified() const override;
    void WriteBack() override;
    void CellEdited(int col, int row) override;
    void HeaderEdited(int parameter) override;
    void SelectionSet() override;
    void SelectionReset() override;
    void PlaceStart(double time) override;
    bool ReportsBadEnd() const override { return true; }

private:
    void UpdateSelectAll();
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_TSPREADSHEETFORM_H
