#ifndef POST_PROCESSOR_CHART_DATA_DIALOGS_CHANGEDATACHOICE_H
#define POST_PROCESSOR_CHART_DATA_DIALOGS_CHANGEDATACHOICE_H

#include <string>
#include <vector>

#include "base/Unit.h"
#include "post_processor/chart_data/dialogs/DataDialogRequest.h"

class DimDataManager;
class ProgressBarWrap;

namespace PLATFORM {
class ChartModel;
class ChartSeries;
class MessageBoxes;
}

/*! The choice of the change-data dialog (TChangeDatDlg), without widgets:
    the data sets of one kind as rows, the state of each row, the axis a time
    series goes to by its unit, and the two ways of applying a choice:

    - change mode: the series at hand shows the chosen data set instead;
    - add mode: the chosen time series become new line series of a line
      chart, each on the axis its value unit fits (left when it matches the
      left axis' unit, right when it matches the right one's; a unit of
      neither refuses the row when both axes are in use, and goes to a free
      right axis otherwise).

    Row 0 is the title row; data rows count from 1 and keep the ids of their
    data sets, which are looked up again whenever a row is used. */
class ChangeDataChoice {
public:
    enum Mode { ChangeMode = 0, AddMode = 2 };
    /*! Where a row's data set is shown. */
    enum RowState { NotReferenced = 0, InThisChart = 1, InOtherChart = 2 };

    /*! Errors are shown in \a boxes. */
    ChangeDataChoice(DimDataManager & data, PLATFORM::MessageBoxes & boxes);

    /*! Change mode for \a request's series of \a chart: false when the
        series kind is none of 1..5 (nothing to show). Throws
        ChartQueueError "Series not in Queue" when the series shows no data
        set. Fills the rows and selects the series' own data set. */
    bool PrepareForSeries(PLATFORM::ChartModel * chart, const DataDialogRequest & request);
    /*! Add mode for the line chart \a chart: false (nothing to show) unless
        time series are asked for a line series and the chart has a line
        series on the left or the right axis, whose units become the axes'
        units. Fills the rows. */
    bool PrepareForAdding(PLATFORM::ChartModel * chart, const DataDialogRequest & request);

    /*! The rows: every data set of the dialog's kind in store order. */
    void FillDataList();
    int RowCount() const { return int(m_ids.size()) + 1; }
    /*! The id of data row \a row; -1 for the title row and beyond. */
    int RowId(int row) const;
    /*! "Name" and "Type" for row 0; the data set's name and kind text;
        empty for a data set that is gone. */
    std::string RowName(int row) const;
    std::string RowType(int row) const;
    RowState StateOfRow(int row) const;
    /*! The first data row of \a id; -1. */
    int FindDataRow(int id) const;

    /*! Checks the data set of \a row for the chart: sets AxisItem,
        DisplayEnabled, AxisEnabled and NoValidUnit. False for a row without
        data set and for a refused unit. */
    bool CheckRow(int row);
    /*! 0 the row cannot be added, 1 left axis, 2 right axis. */
    int AxisForRow(int row);
    /*! Applies rows \a top to \a bottom (one row unless in add mode);
        nothing for top < 0. Sets Changed and Success. */
    void ApplySelection(int top, int bottom);

    /*! Reads \a files into the data layer: files of the dialog's kind are
        added (read errors are shown), others are reported as of
        the wrong kind. Then the rows are filled again, the last row is
        checked and selected; in change mode the last data set read becomes
        the series' data. Returns the number of data sets read. */
    int ImportFiles(const std::vector<std::string> & files);

    /*! The progress window of the reads of ImportFiles (not owned; null:
        none). */
    void SetProgress(ProgressBarWrap * progress) { m_progress = progress; }

    /*! "Wrong Output-Format. Must be a ..." for a file of \a fileKind when
        \a dataKind is expected. */
    static std::string WrongKindMessage(int dataKind, int fileKind);

    Mode        mode = ChangeMode;
    int         dataKind = 0;
    int         currentId = -1;
    int         initialId = -1;
    bool        changed = false;
    bool        success = false;

    int         axisItem = 0;           ///< 0 left, 1 right, -1 none
    bool        displayEnabled = true;
    bool        axisEnabled = false;
    bool        noValidUnit = false;
    int         selectedRow = -1;       ///< the row to select after filling; -1 none

    ZBL::Unit   leftUnit;
    ZBL::Unit   rightUnit;
    ZBL::Unit   xUnit;

private:
    DimDataManager &            m_data;
    PLATFORM::MessageBoxes &    m_boxes;
    PLATFORM::ChartModel *      m_chart = nullptr;
    PLATFORM::ChartSeries *     m_series = nullptr;     ///< the series changed (line or palette)
    bool                        m_lineSeries = false;
    ProgressBarWrap *           m_progress = nullptr;
    std::vector<int>            m_ids;
};

#endif // POST_PROCESSOR_CHART_DATA_DIALOGS_CHANGEDATACHOICE_H
