// The chart window's chart management: new charts from data files, charts
// for the data dialogs and analysis tools (time series grouped by unit,
// profile cuts, mixed selections), updates of the shown data, the cut
// commands and switching the window's commands while a cut runs.

#include "post_processor/chart_window/FileDialogCaptions.h"
#include "post_processor/chart_window/TChart2DForm.h"

#include <QAction>
#include <QCursor>
#include <QMenuBar>
#include <QToolBar>

#include "base/Message.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/PopupMenu.h"
#include "post_processor/chart_data/ChartUpdateTools.h"
#include "post_processor/chart_data/TCut3DInfoStruct.h"
#include "post_processor/chart_data/dialogs/CutChart.h"
#include "post_processor/chart_data/dialogs/TChangeDatDlg.h"
#include "post_processor/chart_data/dialogs/TFormCharts_and_Data.h"
#include "post_processor/chart_model/AxisSetup.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_model/ProgressBarWrap.h"
#include "post_processor/chart_window/ChartCommandRules.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Dim3DOutp.h"

namespace {

// The mask is put into the file name field of the open dialog, so the dialog starts with a pattern
// and not with one file. The filter beside it is a list of label and pattern pairs, all parted by
// bars.
const char * const DataFileMask = "*.dat; *.txt; *.out; *.q6o; *.q6b; *.ccd; *.cli";
const char * const DataFileFilter =
    "Data Files| *.dat; *.txt; *.out|Morvena4 Output| *.dat|Morvena4 Clima File| *.cli|Morvena5 Output| *.out|"
    "Morvena6 Output| *.q6o; *.q6b|Morvena5 Clima File| *.ccd";

} // namespace

// Binds the command names to the handlers of this window. Both cut commands share CutChartExecute
// and differ only in the direction they pass, 0 for X and 1 for Y.
void TChart2DForm::ConnectChartCommands() {
    ConnectCommand("act_NewChartExecute", [this]() { act_NewChartExecute(); });
    ConnectCommand("act_UpdateDataExecute", [this]() { act_UpdateDataExecute(); });
    ConnectCommand("act_AddDataExecute", [this]() { act_AddDataExecute(); });
    ConnectCommand("mni_CheckLineDataClick", [this]() { mni_CheckLineDataClick(); });
    ConnectCommand("MainItemListsClick", [this]() { MainItemListsClick(); });
    ConnectCommand("act_CutChartXExecute", [this]() { CutChartExecute(0); });
    ConnectCommand("act_CutChartYExecute", [this]() { CutChartExecute(1); });
}

// --- charts for other code ------------------------------------------------------------

void TChart2DForm::CreateChartFromDataIds(const std::vector<int> & ids) {
    // Each group becomes one chart of its own: groups {4, 7} and {9} lead to two CreateGroupChart
    // calls, and the last chart of the manager is then made the current one.
    const std::vector<std::vector<int>> groups = ChartCommandRules::TimeSeriesByUnit(ids, dataManager);
    for (const std::vector<int> & group : groups)
        CreateGroupChart(group, 1);
    ChartManager & charts = GetChartManager();
    // Without a group nothing was created and the current chart stays. HasCharts keeps the index,
    // count minus one, from becoming -1.
    if (!groups.empty() && charts.HasCharts())
        SetCurrentChart(charts.GetChart(static_cast<int>(charts.GetChartCount()) - 1));
}

// Returns the new chart, or nullptr when the data set is not of kind 1 or no chart was added.
// Success is told by comparing the chart count before and after CreateLineChart.
PLATFORM::ChartModel * TChart2DForm::CreateChartFromDataId(int id, int chartType) {
    if (DataKindOf(id) != 1)
        return nullptr;
    ChartManager & charts = GetChartManager();
    const std::size_t before = charts.GetChartCount();
    CreateLineChart(id, true, chartType);
    if (charts.GetChartCount() == before)
        return nullptr;
    // Relies on a new chart standing at the end of the manager's list.
    PLATFORM::ChartModel * last = charts.GetChart(static_cast<int>(charts.GetChartCount()) - 1);
    SetCurrentChart(last);
    return last;
}

// Splits the selection in two: time series are charted first, grouped by unit, then every other
// data set gets a create call of its own. At the end the last chart becomes the current one.
void TChart2DForm::CreateChartsFromSelection(const std::vector<int> & ids) {
    std::vector<int> timeSeries;
    std::vector<int> others;
    for (int id : ids) {
        // Ids without a data set are dropped here, so both lists hold only ids that can be looked
        // up.
        const DimOutp * data = dataManager.data(id);
        if (data == nullptr)
            continue;
        (data->outputType() == 1 ? timeSeries : others).push_back(id);
    }
    ChartManager & charts = GetChartManager();
    if (!timeSeries.empty()) {
        const std::vector<std::vector<int>> groups = ChartCommandRules::TimeSeriesByUnit(timeSeries, dataManager);
        // When time series were selected but yield no group, the call ends here and the other data
        // sets are not charted either.
        if (groups.empty())
            return;
        for (const std::vector<int> & group : groups)
            CreateGroupChart(group, 1);
    }
    for (int id : others) {
        try {
            // Kind 3 goes to Create4DCharts, everything else to Creat3DCharts. A result other than
            // 0 ends the whole call: charts made so far stay, but the current chart is not set
            // again.
            const int result = DataKindOf(id) == 3 ? Create4DCharts({ id }) : Creat3DCharts({ id });
            if (result != 0)
                return;
        }
        catch (const std::exception & e) {
            // The user is told first, then the window closes and the exception goes on to the
            // caller, who must expect it.
            m_boxes->error("Error", std::string("Exception Chart3DFieldError \n") + e.what());
            close();
            throw;
        }
    }
    if (charts.HasCharts())
        SetCurrentChart(charts.GetChart(static_cast<int>(charts.GetChartCount()) - 1));
}

// Turns every chosen line of a profile into a 2D data set of its own and shows them all in one
// chart. Lines {2, -1, 5} give two data sets, for 2 and 5. CreateProfileCutChart instead keeps the
// lines together in a single profile data set.
void TChart2DForm::CreateProfileCutLines(const TCut3DInfoStruct & cut) {
    if (dataManager.data3D(cut.profileId) == nullptr || cut.lines.empty())
        return;
    std::vector<int> ids;
    for (int line : cut.lines) {
        // Negative entries must go before the cast below, which would turn -1 into a huge unsigned
        // index.
        if (line < 0)
            continue;
        const int id = dataManager.add2DFromDim3D(cut.profileId, cut.direction, static_cast<unsigned>(line));
        // An id that does not lead to a 2D data set is passed over, so ids holds only usable cuts.
        if (Dim2DOutp * series = dataManager.data2D(id)) {
            series->setInChart(false);
            ids.push_back(id);
        }
    }
    if (ids.empty())
        return;
    CreateGroupChart(ids, 4);
    ChartManager & charts = GetChartManager();
    SetCurrentChart(charts.GetChart(static_cast<int>(charts.GetChartCount()) - 1));
}

void TChart2DForm::CreateProfileCutChart(const TCut3DInfoStruct & cut) {
    if (dataManager.data3D(cut.profileId) == nullptr)
        return;
    std::vector<unsigned> lines;
    for (int line : cut.lines)
        if (line >= 0)
            lines.push_back(static_cast<unsigned>(line));
    // The lines go in as the last argument for direction 2 and as the middle one for any other
    // direction; the argument not used is nullptr.
    const int id = cut.direction == 2 ? dataManager.add3DCutFromDim3D(cut.profileId, nullptr, &lines)
                                      : dataManager.add3DCutFromDim3D(cut.profileId, &lines, nullptr);
    if (dataManager.data3D(id) == nullptr)
        return;
    // Creat3DCharts answers 0 on success, and only then is the last chart the one just made.
    if (Creat3DCharts({ id }) == 0) {
        ChartManager & charts = GetChartManager();
        SetCurrentChart(charts.GetChart(static_cast<int>(charts.GetChartCount()) - 1));
    }
}

void TChart2DForm::SetCommandsEnabled(bool enabled) {
    // Repeating the same state must do nothing. A second switching off would read the popups'
    // flags as already false and store that, and switching on later would leave the popups off for
    // good.
    if (ToolBar1->isEnabled() == enabled && ToolBar2->isEnabled() == enabled)
        return;
    for (QAction * item : ChartMainMenu->actions())
        item->setEnabled(enabled);
    ToolBar1->setEnabled(enabled);
    ToolBar2->setEnabled(enabled);
    for (auto & entry : popupAutoPopup) {
        if (!enabled) {
            // The popup's own setting is kept in the map entry before it is cleared, so that
            // switching on restores it and does not simply turn every popup on.
            entry.second = entry.first->autoPopup();
            entry.first->setAutoPopup(false);
        } else {
            entry.first->setAutoPopup(entry.second);
        }
    }
}

// --- commands -------------------------------------------------------------------------

void TChart2DForm::act_NewChartExecute() {
    timePointDialog.Close();
    PLATFORM::FileDialogOptions options;
    options.title = "Open File";
    options.defaultExt = "dat";
    options.fileName = DataFileMask;
    options.filter = DataFileFilter;
    options.initialDir = single::KurvexGlobals::instance()->lastDataDirectory().str();
    FileDialogCaptions::Apply("DataOpenDlg", options);
    const PLATFORM::FileDialogResult chosen = m_fileDialogs->openFiles(options);
    if (!chosen.accepted)
        return;
    std::vector<ZBL::Path> files;
    for (const std::string & file : chosen.files)
        files.emplace_back(file);
    // The window comes to the front only when loading reports 0.
    if (LoadDataFiles(files) == 0) {
        showNormal();
        raise();
    }
}

void TChart2DForm::act_AddDataExecute() {
    ChartManager & charts = GetChartManager();
    PLATFORM::ChartModel * chart = charts.GetCurrentChart();
    if (chart == nullptr || IsProfileLineChart(*chart))
        return;
    timePointDialog.Close();
    DataDialogRequest request;
    request.dataManager = &dataManager;
    request.seriesKind = ChartSeriesHelpers::GetChartKind(*chart);
    request.dataKind = dataManager.GetChartDataKind(*chart);
    {
        // The dialog lives in a block of its own, so it is gone before the chart's series and axes
        // are worked on below. A negative result ends the command without any change to the axes.
        TChangeDatDlg dialog(this, dataManager, *m_modalRunner, *m_boxes, *m_fileDialogs);
        if (dialog.ShowForAdding(chart, request) < 0)
            return;
    }
    // The last data series is taken as the one just added. The count is tested first because count
    // - 1 would wrap around for an empty chart.
    const std::size_t count = ChartSeriesHelpers::GetDataSeriesCount(*chart);
    PLATFORM::ChartSeries * last = count > 0 ? ChartSeriesHelpers::GetDataSeries(*chart, count - 1) : nullptr;
    // The cast gives nullptr for a null pointer too, so a chart without data series skips the axis
    // work as well.
    if (dynamic_cast<PLATFORM::LineSeries *>(last) != nullptr) {
        DimOutp * data = dataManager.GetDataOfSeries(chart, last);
        if (data == nullptr)
            return;
        ChartInfos & record = charts.GetChartInfosOf(chart);
        // A time series touches only the right axis, and only if it is drawn against it; type 5
        // sets the left, right and bottom axes anew.
        if (data->outputType() == 1) {
            if (PLATFORM::ChartView * view = ViewOf(chart))
                view->refresh();
            if (last->vertAxis == PLATFORM::AxisKind::Right)
                AxisSetup::SetRightAxisFromData(*data, record, true);
        } else if (data->outputType() == 5) {
            AxisSetup::SetLeftAxisFromData(*data, record, true);
            AxisSetup::SetRightAxisFromData(*data, record, true);
            AxisSetup::SetBottomAxisFromData(*data, record, true);
        }
        SetModified(true);
    }
    showNormal();
    raise();
}

void TChart2DForm::act_UpdateDataExecute() {
    ChartManager & charts = GetChartManager();
    PLATFORM::ChartModel * chart = charts.GetCurrentChart();
    if (chart == nullptr)
        return;
    // Each data set is read again and its series refilled with the axes
    // re-derived (the same path as the Data menu's update items), so that
    // the chart shows what was read; the data series are counted afresh at
    // every turn, as a refill may change them.
    // A data set that cannot be read again is logged and, once for all of
    // them, shown in a box with the reader's reason: the log alone leaves
    // the user with a chart that did not change and no word why.
    std::string failures;
    for (std::size_t i = 0; i < ChartSeriesHelpers::GetDataSeriesCount(*chart); ++i) {
        // A missing series is only logged; the loop goes on with the next one.
        if (ChartSeriesHelpers::GetDataSeries(*chart, i) == nullptr) {
            ZBL::message("No seriues found for update.\n", ZBL::MSG_ERROR, "TChart2DForm::act_UpdateDataExecute", -1);
            continue;
        }
        std::string error;
        if (UpdateSeriesData(dataManager, i, nullptr, error))
            SetModified(true);
        else {
            ZBL::message("Cannot update data set.\n" + error, ZBL::MSG_ERROR, "TChart2DForm::act_UpdateDataExecute",
                         -1);
            // Messages are joined by line breaks: two failures with the reasons A and B give four
            // lines, the general sentence and the reason for each.
            failures += (failures.empty() ? "" : "\n") + ("Cannot update data set.\n" + error);
        }
    }
    // The progress display is hidden once after the loop, whether or not sets failed, and before
    // the box below waits for the user.
    chartManagerWrapper.Progress().Hide();
    if (!failures.empty())
        m_boxes->messageDlg(failures, PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
    if (timePointDialog.IsShowing())
        timePointDialog.Refresh();
    chart->changed();
    raise();
}

void TChart2DForm::mni_CheckLineDataClick() {
    if (!dataManager.RefillAllCharts())
        return;
    SetModified(true);
}

void TChart2DForm::MainItemListsClick() {
    TFormCharts_and_Data lists(this, *m_modalRunner);
    lists.ShowLists(dataManager);
}

void TChart2DForm::CutChartExecute(int direction) {
    PLATFORM::ChartModel * chart = GetChartManager().GetCurrentChart();
    if (chart == nullptr)
        return;
    const SeriesEnums::TSeriesType kind = ChartSeriesHelpers::GetChartKind(*chart);
    if (kind != SeriesEnums::stContour && kind != SeriesEnums::stColorMap)
        return;
    // The command works as a switch: if a cut was active, it is now off, the chart is redrawn and
    // nothing more happens.
    cutChart->Toggle();
    if (!cutChart->isActive()) {
        chart->changed();
        return;
    }
    if (!cutChart->Begin(chart, direction))
        return;
    if (PLATFORM::ChartView * view = ViewOf(chart)) {
        // The cut line is drawn at once where the mouse stands, without waiting for it to move.
        // The cursor position is in screen coordinates and must be mapped to the view first.
        const QPoint at = view->mapFromGlobal(QCursor::pos());
        cutChart->DrawCutLine(at.x(), at.y(), false);
    }
    // Comes last, after every early return, so that a cut that did not begin leaves the menus and
    // tool bars usable. Ending the cut needs the matching call with true.
    SetCommandsEnabled(false);
}
