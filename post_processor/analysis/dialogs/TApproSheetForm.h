#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_TAPPROSHEETFORM_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_TAPPROSHEETFORM_H

#include "post_processor/analysis/dialogs/ApproSheetModel.h"
#include "post_processor/analysis/dialogs/SeriesSheetForm.h"

class ApproxiOutp;

/*! The sheet of an approximation data set: header texts, the model's
    keyword (`ApproKindEdit`) and parameters (`ParamGrid`), the table of
    time, value, model value and weight, and the series' selection.
    ShowData() is true when the chart should be refreshed. */
class TApproSheetForm : public SeriesSheetForm {
    Q_OBJECT
public:
    TApproSheetForm(QWidget * owner, const SheetSeams & seams);

    bool ShowData(ApproxiOutp * data);
    /*! Fills the sheet for \a data without showing it. */
    void Prepare(ApproxiOutp & data);

    void formShow() override;
    void FillSheet();
    void SetSelItemClick() override;
    void OkBtn1Click();
    void CancelBtn1Click();

    ApproSheetModel * Appro() const { return static_cast<ApproSheetModel *>(m_model.get()); }

    QLineEdit *     ApproKindEdit = nullptr;
    DataGrid *      ParamGrid = nullptr;
    QLabel *        EquationImage = nullptr;

protected:
    bool Modified() const override;
    void WriteBack() override;
    std::string QuestionCaption() const override { return "Question"; }
    void CellEdited(int, int) override {}
    void HeaderEdited(int parameter) override;
    void SelectionEdited() override;
    void SelectionSet() override;
    void PlaceStart(double time) override;

private:
    bool m_headerChanged = false;
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_TAPPROSHEETFORM_H
