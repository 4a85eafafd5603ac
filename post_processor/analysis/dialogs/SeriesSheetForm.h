#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_SERIESSHEETFORM_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_SERIESSHEETFORM_H

#include <memory>
#include <vector>

#include "post_processor/analysis/dialogs/GridSheetForm.h"
#include "post_processor/analysis/dialogs/SeriesSheetModel.h"

class QGroupBox;
class QLabel;
class QSpinBox;

/*! The common part of the sheets of time series and approximations: the
    eleven header edits, the table, the group "Selection" over the working
    range (`StartSpin`, `EndSpin`, `XStartEdit`, the end edit,
    `MaxStartLabel`, `MaxEndLabel`, `SetLabel`, "Set", "Reset") and the
    popup commands "Copy &Table", "&Copy Selection", "&Set Selection". */
class SeriesSheetForm : public GridSheetForm {
    Q_OBJECT
public:
    void ShowSelection();
    void StartSpinChange();
    void EndSpinChange();
    void XStartEditExit();
    void XEndEditExit();
    void SetButtonClick();
    void ResetButtonClick();
    void CopyTableItemClick();
    void CopySelItemClick();
    virtual void SetSelItemClick() = 0;

    SeriesSheetModel * Model() const { return m_model.get(); }
    /*! The eleven header edits, parameters 1 to 11. */
    std::vector<QLineEdit *> HeaderEdits;
    QGroupBox *     SelectionGroup = nullptr;
    QSpinBox *      StartSpin = nullptr;
    QSpinBox *      EndSpin = nullptr;
    QLineEdit *     XStartEdit = nullptr;
    QLineEdit *     XEndEdit = nullptr;
    QLabel *        MaxStartLabel = nullptr;
    QLabel *        MaxEndLabel = nullptr;
    QLabel *        SetLabel = nullptr;
    QPushButton *   SetButton = nullptr;
    QPushButton *   ResetButton = nullptr;
    QAction *       CopyTableItem = nullptr;
    QAction *       CopySelItem = nullptr;
    QAction *       SetSelItem = nullptr;

protected:
    SeriesSheetForm(QWidget * owner, const SheetSeams & seams, const char * name, const char * endEditName);

    /*! Builds the layout: header edits, \a extra rows beside them, grid,
        selection group and buttons. */
    QGridLayout * HeaderLayout() const { return m_headerLayout; }
    /*! Starts the sheet for \a model: caption, selections, fill. */
    void Start(std::unique_ptr<SeriesSheetModel> model);
    /*! The header edits and the table from the model. */
    void FillHeaderAndGrid();
    std::vector<std::string> HeaderTexts() const;
    /*! A header edit changed by the user. */
    virtual void HeaderEdited(int parameter) = 0;
    /*! The working range moved: "Reset" on, "Selection is not set". */
    virtual void SelectionEdited();
    /*! The series' selection was set from the working one. */
    virtual void SelectionSet();
    /*! The working range was taken from the series again ("Reset"). */
    virtual void SelectionReset() {}
    /*! Whether a non-number in the end edit is shown as an error (else
        the old time is only put back). */
    virtual bool ReportsBadEnd() const { return false; }
    /*! The working start from a typed time. */
    virtual void PlaceStart(double time) = 0;
    PLATFORM::TColor CellColour(int col, int row, bool inGridSelection) const override;
    /*! Shows "Selection is set" and disables "Reset". */
    void MarkSet();
    void ShowTime(QLineEdit * edit, unsigned int index);

    std::unique_ptr<SeriesSheetModel> m_model;

private:
    QGridLayout * m_headerLayout = nullptr;
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_SERIESSHEETFORM_H
