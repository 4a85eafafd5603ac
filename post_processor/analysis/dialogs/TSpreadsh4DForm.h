#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_TSPREADSH4DFORM_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_TSPREADSH4DFORM_H

#include "post_processor/analysis/dialogs/FieldSheetModel.h"
#include "post_processor/analysis/dialogs/ProfileSheetForm.h"

class ChartInfos;
class ChartWindowServices;
class TCutSelect3DDlg;

/*! The sheet of a field, one time step at a time: the profile sheet over
    the current step, the group "Time" that moves through the steps, and the
    field's 2D and 3D cuts, which go to the chart window's cut list of
    fields (without one, "2D-Cut" and "3D-Cut" are disabled). The field's
    current time step stays where the sheet left it. */
class TSpreadsh4DForm : public ProfileSheetForm {
    Q_OBJECT
public:
    /*! \a cutList may be null; not owned. */
    TSpreadsh4DForm(QWidget * owner, const SheetSeams & seams, TCutSelect3DDlg * cutList, DimDataManager & data);

    /*! Shows field \a id; \a record the record of the chart showing it and
        \a series its palette series (both none from the data dialogs).
        False without showing for an id that is no field. */
    bool ShowData(ChartInfos * record, int id, ChartWindowServices * window, PLATFORM::ChartSeries * series);
    bool Prepare(ChartInfos * record, int id, ChartWindowServices * window, PLATFORM::ChartSeries * series);

    void formShow() override;
    void BackButtonClick();
    void ForButtonClick();
    void TimeStepEditExit();
    void TimePointEditExit();
    /*! A cut of \a kind: 2D kinds 6, 7, 8 and 3D kinds 3, 4, 5. */
    void CutItemClick(int kind);
    void OkBtn1Click();
    void CancelBtn1Click();

    FieldSheetModel * Field() const { return static_cast<FieldSheetModel *>(m_model.get()); }

    QLabel *        Label22 = nullptr;
    QLineEdit *     TimeStepEdit = nullptr;
    QPushButton *   BackButton = nullptr;
    QPushButton *   ForButton = nullptr;
    QLabel *        MaxTLabel = nullptr;
    QLineEdit *     TimePointEdit = nullptr;
    QLabel *        TimeDescriptLabel = nullptr;
    QMenu *         Cut2DItem = nullptr;
    QAction *       XTCutItem = nullptr;
    QAction *       YTCutItem = nullptr;
    QAction *       XYCutItem = nullptr;
    QMenu *         Cut3DItem = nullptr;
    QAction *       XCutItem = nullptr;
    QAction *       YCutItem = nullptr;
    QAction *       TCutItem = nullptr;

protected:
    bool ValuesEditable() const override { return true; }
    bool ReportsBadNumber(Axis axis) const override { return axis == ProfileSheetModel::axX; }
    void WriteBack() override;

private:
    /*! The time box from the model. */
    void ShowTimeBox();
    /*! After the model moved to another step: grid, chart and time box. */
    void StepShown();
    /*! The chart's palette series filled again from the field's current
        step and selection, its axes from the field. */
    void RefillChart();

    TCutSelect3DDlg *       m_cutList;
    ChartInfos *            m_record = nullptr;
    /*! The chart was filled from the sheet's working selection (a time
        step was shown while the sheet was open). */
    bool                    m_chartRefilled = false;
    ChartWindowServices *   m_window = nullptr;
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_TSPREADSH4DFORM_H
