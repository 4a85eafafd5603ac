#ifndef POST_PROCESSOR_CHART_DATA_DIALOGS_TCHANGEDATDLG_H
#define POST_PROCESSOR_CHART_DATA_DIALOGS_TCHANGEDATDLG_H

#include <memory>

#include "platform/gui/HintOverride.h"
#include "platform/gui/ModalForm.h"
#include "post_processor/chart_data/dialogs/ChangeDataChoice.h"

class DimDataManager;
class ProgressBarWrap;
class QGroupBox;
class QLabel;
class QPushButton;
class RadioGroupBox;

namespace PLATFORM {
class ChartModel;
class FileDialogs;
class MessageBoxes;
class ModalRunner;
class StringGrid;
}

/*! "Data Dialog": picks data sets of a chart window for a chart, either to
    change the data of one series or to add time series to a line chart
    (ChangeDataChoice), and reads further result files of the listed kind.
    Shown modally through the runner; while it exists the hint of a grid
    row is the data set's full name. */
class TChangeDatDlg : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    TChangeDatDlg(QWidget * owner, DimDataManager & dataManager, PLATFORM::ModalRunner & runner,
                  PLATFORM::MessageBoxes & boxes, PLATFORM::FileDialogs & files);
    ~TChangeDatDlg() override;

    /*! Change mode for \a request's series of \a chart; whether the series
        got other data. False without showing for a series kind outside
        1..5; ChartQueueError for a series without data set. */
    bool ShowForSeries(PLATFORM::ChartModel * chart, const DataDialogRequest & request, int mode = 0);
    /*! Add mode; the axis item of the last added series (0 left, 1 right),
        or -1 when nothing was added or nothing could be. */
    int ShowForAdding(PLATFORM::ChartModel * chart, const DataDialogRequest & request);

    ChangeDataChoice & Choice() { return m_choice; }

    /*! Selects data rows \a top to \a bottom (none for -1). */
    void SelectRows(int top, int bottom);
    /*! The selected data rows; -1 and -1 for none. */
    void SelectedRows(int & top, int & bottom) const;
    /*! The hint for the cell at \a pos of \a control's viewport (the
        grid's); false when none is shown there. */
    bool GridHint(QWidget * control, const QPoint & pos, std::string & text) const;

    void DisplayBtnClick();
    void DatCancelBtnClick();
    void DatOpenBtnClick();
    void strngrd_availableDataClick();
    void formShow() override;

    QLabel *                Label1;
    PLATFORM::StringGrid *  strngrd_availableData;
    QPushButton *           DisplayBtn;
    QPushButton *           DatCancelBtn;
    QPushButton *           DatOpenBtn;
    RadioGroupBox *         rg_AxisAssign;
    QLabel *                LabelNoValidUnit;
    QGroupBox *             grp_explanation;
    QLabel *                inChartImage;
    QLabel *                inFileImage;
    QLabel *                notReferencedImage;

protected:
    /*! The name column follows the grid's size. */
    bool eventFilter(QObject * watched, QEvent * event) override;

private:
    /*! The grid from the choice's rows. */
    void FillDataList();
    /*! Buttons, axis choice and unit label from the choice's state. */
    void ShowRowCheck();
    void fitNameColumn();

    DimDataManager &                            m_data;
    PLATFORM::ModalRunner &                     m_runner;
    PLATFORM::MessageBoxes &                    m_boxes;
    PLATFORM::FileDialogs &                     m_files;
    ChangeDataChoice                            m_choice;
    int                                         m_fixedWidth = 0;
    std::unique_ptr<PLATFORM::HintOverride>     m_hints;
    std::unique_ptr<ProgressBarWrap>            m_progress;
};

#endif // POST_PROCESSOR_CHART_DATA_DIALOGS_TCHANGEDATDLG_H
