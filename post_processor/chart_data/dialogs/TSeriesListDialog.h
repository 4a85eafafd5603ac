#ifndef POST_PROCESSOR_CHART_DATA_DIALOGS_TSERIESLISTDIALOG_H
#define POST_PROCESSOR_CHART_DATA_DIALOGS_TSERIESLISTDIALOG_H

#include <memory>

#include "platform/gui/ModalForm.h"
#include "post_processor/chart_data/dialogs/SeriesList.h"

class QLabel;
class QPushButton;
class QTimer;
class DataGrid;

namespace PLATFORM {
class HintOverride;
class ModalRunner;
struct GridCanvas;
}

/*! "Series Dialog": the line series of the current chart; one series at a
    time gets a new title, line or point style, other data, its sheet, a
    new read of its data, a file of its data or is deleted, and rows are
    dragged to reorder the series. Answers the kinds of change made. */
class TSeriesListDialog : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    /*! How long the error of a failed update stays in the progress window. */
    static constexpr int ErrorDisplayMs = 10000;

    TSeriesListDialog(QWidget * owner, ChartManager & charts, DimDataManager & data, PLATFORM::ModalRunner & runner,
                      PLATFORM::MessageBoxes & boxes, PLATFORM::FileDialogs & dialogs);
    ~TSeriesListDialog() override;

    /*! Lists the current chart's line series and shows the dialog; the
        kinds of change made, however it was closed. */
    SeriesList::ChangeSet Execute(bool updateAllowed);
    /*! The series of the first selected row; none selected: the first row's
        with \a fallback, else null. */
    PLATFORM::LineSeries * SelectedSeries(bool fallback) const;

    /*! Line, point and data dialogs (none: those buttons do nothing). Not owned. */
    SeriesEditors * editors = nullptr;
    /*! Sheets of the data sets (none: "Spreadsheet" does nothing). Not owned. */
    DataSheetFactory * sheets = nullptr;

    SeriesList & model() { return m_model; }
    /*! Runs while the error of a failed update is shown. */
    QTimer & errorTimer() { return *m_errorTimer; }

    void FillGrid();
    void NameButtonClick();
    void DeleteButtonClick();
    void UpdateButtonClick();

    DataGrid *      SelectGrid;
    QLabel *        DescriptLabel;
    QLabel *        Label1;
    QLabel *        Label2;
    QPushButton *   LineButton;
    QPushButton *   PointButton;
    QPushButton *   NameButton;
    QPushButton *   SpreadButton;
    QPushButton *   ChangeButton;
    QPushButton *   UpdateButton;
    QPushButton *   DeleteButton;
    QPushButton *   btn_saveDataAs;
    QPushButton *   OkButton;
    QPushButton *   CancelButton;

private:
    bool drawCell(PLATFORM::GridCanvas & canvas, int col, int row, const QRect & rect, int state);
    int selectedRow() const;

    SeriesList                              m_model;
    PLATFORM::ModalRunner &                 m_runner;
    std::unique_ptr<PLATFORM::HintOverride> m_hints;
    QTimer *                                m_errorTimer;
};

#endif // POST_PROCESSOR_CHART_DATA_DIALOGS_TSERIESLISTDIALOG_H
