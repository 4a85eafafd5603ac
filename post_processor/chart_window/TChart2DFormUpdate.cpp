/*
 * Rereads chart data on request, moves data sets between charts and the clipboard, removes lines
 * and saves wind roses. ConnectUpdateCommands has to run first: it creates the clipboard access
 * and the copy helper that the other methods use without a check. The series commands act on
 * popupSeries, the update submenu on the current chart, and the whole-chart update on all charts.
 * Results end up in the changed flag and in one status field, which shows either the update state
 * or the error text.
 */
#include "post_processor/chart_window/TChart2DForm.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

#include "base/Exception.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartSeries.h"
#include "platform/gui/Clipboard.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/PopupMenu.h"
#include "post_processor/chart_data/ChartUpdateTools.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartSeriesError.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/DataClipboard.h"
#include "post_processor/chart_model/GuiTools.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_window/CopyDataHelper.h"
#include "post_processor/data/DimOutp.h"
#include "post_processor/chart_window/FileDialogCaptions.h"
#include "post_processor/chart_window/UpdateMenuModel.h"
#include "post_processor/chart_window/WindRose.h"
#include "post_processor/data/ApproxiOutp.h"
#include "post_processor/data/CreatorBase.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/DimOutp.h"

namespace {

// Read from the settings at each call, so a changed option takes effect the next time a menu opens
// or an update runs.
bool allowAll() {
    return single::KurvexGlobals::instance()->options().AllowAll;
}

/*! The update states and titles of the data series of \a chart. */
std::vector<UpdateMenuModel::Series> seriesStates(const DimDataManager & data, const PLATFORM::ChartModel & chart) {
    std::vector<UpdateMenuModel::Series> result;
    const std::size_t n = ChartSeriesHelpers::GetDataSeriesCount(chart);
    for (std::size_t i = 0; i < n; ++i) {
        const PLATFORM::ChartSeries * series = ChartSeriesHelpers::GetDataSeries(chart, i);
        if (series == nullptr)
            continue;
        // a series without a title of its own (the curves of a fit) is named
        // by its data set
        std::string title = series->title;
        // A title that is empty or holds only blanks and tabs counts as missing, so "  " is
        // replaced by the name of the data set. If no data set is found either, the blank title
        // stays.
        if (title.find_first_not_of(" \t") == std::string::npos)
            if (const DimOutp * set = data.GetDataOfSeriesOnly(series))
                title = set->name();
        result.push_back({title, data.GetSeriesUpdateState(series)});
    }
    return result;
}

} // namespace

// Connects the commands for updating, copying and lines. The clipboard and the copy helper are set
// up first, because the handlers rely on them.
void TChart2DForm::ConnectUpdateCommands(const ChartWindowSeams & seams) {
    // A clipboard that is passed in is only borrowed and has to outlive the window's use of it.
    // Without one, the window creates its own and keeps it in m_ownClipboard.
    if (seams.clipboard != nullptr)
        m_clipboard = seams.clipboard;
    else {
        m_ownClipboard.reset(new PLATFORM::QtClipboard());
        m_clipboard = m_ownClipboard.get();
    }
    copyDataHelper.reset(new CopyDataHelper(&dataManager, m_clipboard));
    copyDataHelper->SetChartManager(&GetChartManager());
    copyDataHelper->SetWindow(this);
    const OptionsStruct & options = single::KurvexGlobals::instance()->options();
    copyDataHelper->SetAskBeforePaste(options.AskBeforePaste);
    copyDataHelper->SetAutoLink(options.AutoLink);

    if (QMenu * data = findChild<QMenu *>("Daten1"))
        connect(data, &QMenu::aboutToShow, this, [this]() { Daten1Click(); });
    m_updateMenu = findChild<QMenu *>("mni_UpdateDataMain");
    if (QMenu * calculation = findChild<QMenu *>("CalculationItem"))
        connect(calculation, &QMenu::aboutToShow, this, [this]() { CalculationItemClick(); });

    ConnectCommand("CheckUpdateMainItemClick", [this]() { CheckUpdateMainItemClick(); });
    ConnectCommand("UpdateDataItemClick", [this]() { UpdateDataItemClick(); });
    ConnectCommand("UpdateData3DMItemClick", [this]() { UpdateData3DMItemClick(); });
    ConnectCommand("UpdatewholeChartMCItemClick", [this]() { UpdatewholeChartMCItemClick(); });
    ConnectCommand("CopyDataItemClick", [this]() { CopyDataItemClick(); });
    ConnectCommand("CutDataItemClick", []() {});
    ConnectCommand("PastDataItemClick", [this]() { PastDataItemClick(); });
    ConnectCommand("ChartCreatenewChartClick", [this]() { ChartCreatenewChartClick(); });
    ConnectCommand("ClearLineItemClick", [this]() { ClearLineItemClick(); });
    ConnectCommand("WindroseCalcItemClick", [this]() { WindroseCalcItemClick(); });

    // The timers are only connected here, not started.
    connect(LiveUpdateTimer, &QTimer::timeout, this, [this]() { LiveUpdateTimerTimer(); });
    connect(UpdateCheckTimer, &QTimer::timeout, this, [this]() { UpdateCheckTimerTimer(); });

    ConnectBackgroundCommands();

}

// --- update state and the update submenu ---------------------------------------------------

void TChart2DForm::ShowUpdateState(int state) {
    // Field 2 also takes the error texts of failed updates, so whichever is written last is what
    // the user sees.
    SetStatusText(2, morvena_data::updateStatusText(state));
}

void TChart2DForm::Daten1Click() {
    PLATFORM::ChartModel * chart = GetChartManager().GetCurrentChart();
    // the submenu's own item: its entries have handlers
    bool enabled = true;
    // With AllowAll the state is neither asked for nor shown, and the submenu stays enabled.
    // Otherwise only state 0 disables it; without a chart the value is 4, so it can still be
    // opened.
    if (!allowAll()) {
        const int state = chart != nullptr ? dataManager.GetChartUpdateState(*chart) : 4;
        ShowUpdateState(state);
        enabled = state != 0;
    }
    if (QAction * update = Command("mni_UpdateDataMain"))
        update->setEnabled(enabled);
    // Refilled at each opening, because the series, their titles and their update states may have
    // changed since the last time.
    if (m_updateMenu != nullptr)
        FillUpdateMenu(chart, *m_updateMenu);
}

void TChart2DForm::FillUpdateMenu(PLATFORM::ChartModel * chart, QMenu & menu) {
    // Clearing deletes the old actions that the menu owns, and their connections go with them, so
    // refilling does not pile up handlers.
    menu.clear();
    const std::vector<UpdateMenuModel::Series> series =
        chart != nullptr ? seriesStates(dataManager, *chart) : std::vector<UpdateMenuModel::Series>();
    for (const UpdateMenuModel::Item & item : UpdateMenuModel::Items(series, allowAll())) {
        QAction * action = menu.addAction(QString::fromStdString(item.caption));
        action->setData(item.tag);
        action->setEnabled(item.enabled);
        // Tag and caption are copied for the handler, because the item exists only during this
        // pass of the loop.
        const int tag = item.tag;
        const std::string caption = item.caption;
        connect(action, &QAction::triggered, this, [this, tag, caption]() { UpdateItemClick(tag, caption); });
    }
}

// Updates the one series that was clicked or, if the entry does not stand for a single series, all
// those that may be updated.
void TChart2DForm::UpdateItemClick(int tag, const std::string & caption) {
    PLATFORM::ChartModel * chart = GetChartManager().GetCurrentChart();
    if (chart == nullptr)
        return;
    const std::vector<UpdateMenuModel::Series> series = seriesStates(dataManager, *chart);
    std::vector<int> indices;
    // The chart may have changed since the menu was filled, so position and title both have to
    // match. With tag 1 and caption "Flow", but a second series now called "Level", the test fails
    // and SeriesToUpdate chooses the series instead.
    if (tag >= 0 && tag < static_cast<int>(series.size()) && series[static_cast<std::size_t>(tag)].title == caption)
        indices.push_back(tag);
    else
        indices = UpdateMenuModel::SeriesToUpdate(series, allowAll());
    // A failed reread is shown as the update status text (its error text),
    // and an update of further series does not cover it with the chart's
    // state: the user learns why the chart did not change.
    std::string failure;
    for (int index : indices) {
        ProgressBarWrap & progress = chartManagerWrapper.Progress();
        progress.SetText("Update", false, 0.0);
        std::string errorText;
        // Only the first failure is kept, with a fixed text if the reread gives none. One success
        // is enough to mark the charts as changed, even if other series fail.
        if (UpdateSeriesData(dataManager, static_cast<std::size_t>(index), nullptr, errorText))
            SetModified(true);
        else if (failure.empty())
            failure = errorText.empty() ? std::string("Cannot update data set.") : errorText;
        progress.Hide();
        if (failure.empty())
            ShowUpdateState(dataManager.GetChartUpdateState(*chart));
        else
            SetStatusText(2, failure);
    }
    // Refilled only after the updates, so that the entries show the new states. Clearing the menu
    // also deletes the action that was clicked, so this belongs at the end.
    if (m_updateMenu != nullptr)
        FillUpdateMenu(chart, *m_updateMenu);
    // showNormal brings back a minimised window, which raise alone does not do.
    showNormal();
    raise();
}

// Updates the data set behind the line that the popup was opened on; series of other kinds are
// ignored.
void TChart2DForm::UpdateDataItemClick() {
    PLATFORM::ChartSeries * series = popupSeries;
    if (series == nullptr || dynamic_cast<PLATFORM::LineSeries *>(series) == nullptr)
        return;
    const DimOutp * data = dataManager.GetDataOfSeriesOnly(series);
    if (data == nullptr)
        return;
    std::string errorText;
    if (dataManager.UpdateData(data->id(), errorText, nullptr)) {
        SetModified(true);
        // During live update the status field and the item are left alone.
        if (!liveUpdate) {
            QAction * item = Command("UpdateDataItem");
            if (allowAll())
                SetCommandEnabled(item, true);
            else {
                if (PLATFORM::ChartModel * chart = GetChartManager().GetCurrentChart())
                    ShowUpdateState(dataManager.GetChartUpdateState(*chart));
                // After the update the item stays enabled only if the series still reports a state
                // other than 0.
                SetCommandEnabled(item, dataManager.GetSeriesUpdateState(series) != 0);
            }
        }
    }
    else
        SetStatusText(2, errorText);
}

void TChart2DForm::UpdateData3DMItemClick() {
    PLATFORM::ChartSeries * series = popupSeries;
    // Each step gives null when the one before found nothing, so the single test of data below
    // covers the series, the chart and the data set. Past it, chart is known to be set.
    PLATFORM::ChartModel * chart = series != nullptr ? dataManager.GetChartOfSeries(series) : nullptr;
    const DimOutp * data = chart != nullptr ? dataManager.GetDataOfSeries(chart, series) : nullptr;
    if (data == nullptr)
        return;
    std::string errorText;
    if (dataManager.UpdateData(data->id(), errorText, nullptr)) {
        SetModified(true);
        if (!liveUpdate)
            ShowUpdateState(dataManager.GetChartUpdateState(*chart));
    }
    else
        SetStatusText(2, errorText);
}

// Goes through all charts of the manager, not just the current one, and takes the series that the
// update menu would enable.
void TChart2DForm::UpdatewholeChartMCItemClick() {
    ChartManager & charts = GetChartManager();
    const bool all = allowAll();
    for (std::size_t i = 0; i < charts.GetChartCount(); ++i) {
        PLATFORM::ChartModel * chart = charts.GetChart(static_cast<int>(i));
        if (chart == nullptr)
            continue;
        // the ids first: an update refills series, which may replace them
        std::vector<int> ids;
        const std::size_t n = ChartSeriesHelpers::GetDataSeriesCount(*chart);
        for (std::size_t j = 0; j < n; ++j) {
            const PLATFORM::ChartSeries * series = ChartSeriesHelpers::GetDataSeries(*chart, j);
            if (series == nullptr || !UpdateMenuModel::IsEnabled(dataManager.GetSeriesUpdateState(series), all))
                continue;
            // The ids are not made unique: if two series of a chart share a data set, its id is
            // listed twice and it is updated twice.
            if (const DimOutp * data = dataManager.GetDataOfSeries(chart, series))
                ids.push_back(data->id());
        }
        for (int id : ids) {
            std::string errorText;
            // a failed update never clears changes made before
            if (dataManager.UpdateData(id, errorText, nullptr))
                SetModified(true);
        }
    }
}

// --- clipboard ---------------------------------------------------------------------------

void TChart2DForm::CopyDataItemClick() {
    PLATFORM::ChartSeries * series = popupSeries;
    // Unlike the update commands, copying reports a missing or wrong series with an exception and
    // does not silently do nothing.
    if (series == nullptr || dynamic_cast<PLATFORM::LineSeries *>(series) == nullptr)
        throw ChartSeriesError("Wrong Series type in copy: TLineSeries");
    DimOutp * data = dataManager.GetDataOfSeriesOnly(series);
    if (data == nullptr)
        return;
    switch (data->outputType()) {
    case 1:
    case 5:
        DataClipboard::CopyDataSetToClipboard(*data, *m_clipboard);
        break;
    case 2: {
        int first = 0, second = 0;
        // For this kind the series' value source holds a pair of integers that selects the cut. A
        // negative second number is refused, because the conversion to unsigned would turn -1 into
        // a huge index.
        if (!ChartSeriesHelpers::StringToIntPair(series->yValueSource, first, second) || second < 0)
            return;
        // The cut is added to the manager as a 2D data set of its own, copied from there and
        // removed again, so the copy leaves no extra data set behind.
        const int cut = dataManager.add2DFromDim3D(data->id(), first, static_cast<unsigned>(second));
        if (const DimOutp * cutData = dataManager.data(cut)) {
            DataClipboard::CopyDataSetToClipboard(*cutData, *m_clipboard);
            dataManager.RemoveData(cut);
        }
        break;
    }
    case 3:
        break;
    default:
        return;
    }
    // After a new copy the helper drops what it held before. The early returns above skip this, so
    // a copy that did not take place leaves the helper as it was.
    copyDataHelper->Forget();
}

bool TChart2DForm::CanPasteData() {
    return copyDataHelper->CanPaste(m_clipboard->hasFormat("text/plain"));
}

// Adds the data held by the copy helper to a chart and returns whether that worked. The pointer
// and the index have to mean the same chart: data is added by index, while checking, axes and
// redraw use the pointer.
bool TChart2DForm::PasteDataInChart(PLATFORM::ChartModel * chart, int chartIndex) {
    ChartManager & charts = GetChartManager();
    if (chart == nullptr || !charts.ContainsChart(chart))
        return false;
    copyDataHelper->TakeFromClipboard();
    const int id = copyDataHelper->Id();
    switch (copyDataHelper->DataKind()) {
    case 1: {
        if (dataManager.data2D(id) == nullptr)
            return false;
        std::string errorText;
        const int s = dataManager.Add2DDataToChart(chartIndex, id, true, true, errorText);
        // A negative result means that no line was created; the reason is shown and the chart is
        // not marked as changed.
        if (s < 0) {
            m_boxes->error("Error", "Cannot create line from data.\n" + errorText);
            return false;
        }
        AdjustChartAxes(*chart, true);
        break;
    }
    case 5: {
        const DimOutp * data = dataManager.dataApproximation(id);
        if (data == nullptr)
            return false;
        if (dataManager.AddApproximationToChart(chartIndex, id, data->name(), true, true) < 0)
            return false;
        break;
    }
    default:
        m_boxes->error("Error", "Wrong Output-Format");
        return false;
    }
    ChartSeriesHelpers::RefreshColorMapBitmaps(*chart);
    chart->changed();
    SetModified(true);
    return true;
}

void TChart2DForm::PastDataItemClick() {
    if (!copyDataHelper->TakeFromClipboard())
        return;
    ChartManager & charts = GetChartManager();
    // Without a current chart the pointer is null, and PasteDataInChart refuses it.
    PasteDataInChart(charts.GetCurrentChart(), charts.GetCurrentChartIndex());
}

void TChart2DForm::ChartCreatenewChartClick() {
    // Tested before the chart is created, so a clipboard without usable data leaves no empty chart
    // behind.
    if (!copyDataHelper->TakeFromClipboard())
        return;
    ChartManager & charts = GetChartManager();
    const int index = AddNewChart(copyDataHelper->DataName(), 1);
    PLATFORM::ChartModel * chart = charts.GetChart(index);
    // Success also means that the chart exists, so it can be used directly. If pasting fails, the
    // chart just created is deleted again.
    if (PasteDataInChart(chart, index)) {
        SetModified(true);
        ApplyPenStyles(*chart);
        SetCurrentChart(chart);
    }
    else if (!DeleteChart(chart))
        m_boxes->messageDlg("Cannot delete current chart!", PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
}

// --- lines -------------------------------------------------------------------------------

void TChart2DForm::ClearLineItemClick() {
    PLATFORM::ChartSeries * series = popupSeries;
    if (series == nullptr || dynamic_cast<PLATFORM::LineSeries *>(series) == nullptr)
        return;
    ChartManager & charts = GetChartManager();
    PLATFORM::ChartModel * chart = nullptr;
    // The popup's series may be on any chart, so its owner is searched for and the current chart
    // is not assumed. The search ends at the first chart that lists it.
    for (std::size_t i = 0; i < charts.GetChartCount() && chart == nullptr; ++i) {
        PLATFORM::ChartModel * c = charts.GetChart(static_cast<int>(i));
        if (c != nullptr && c->indexOf(series) >= 0)
            chart = c;
    }
    // The only series of a chart is not removed, so this command never leaves a chart without
    // data.
    if (chart == nullptr || IsSingleSeriesChart(*chart))
        return;
    DimOutp * data = dataManager.GetDataOfSeries(chart, series);
    if (data == nullptr)
        return;
    // The id is noted before anything is removed; it is needed below to find the second curve of a
    // fit.
    const int dataId = data->id();
    data->removeChartIndex(charts.FindChart(chart));
    switch (data->outputType()) {
    case 1:
        // The link to the data set is cut while the series still exists, then the series leaves
        // the chart. The search above has shown that the chart lists it, so indexOf is not
        // negative here.
        dataManager.DisconnectSeries(series);
        chart->removeSeries(static_cast<std::size_t>(chart->indexOf(series)));
        break;
    case 5: {
        // A fit can be drawn with a second line for the same data set. After the clicked curve,
        // the first other line of that data in this chart goes too, and the loop stops there
        // because the list was made before the removal.
        dataManager.RemoveSeries(series);
        for (PLATFORM::ChartSeries * other : dataManager.GetSeriesOfData(chart, dataId))
            if (dynamic_cast<PLATFORM::LineSeries *>(other) != nullptr) {
                dataManager.RemoveSeries(other);
                break;
            }
        break;
    }
    default:
        break;
    }
    // The remembered series has been taken off its chart, so the pointer is cleared before another
    // popup command can use it.
    popupSeries = nullptr;
    AdjustChartAxes(*chart, true);
    chart->changed();
    SetModified(true);
}

// Notes the data set of the popup's line in the popup's tag as the Calculation submenu opens, with
// -1 if there is none. WindroseCalcItemClick reads it from there.
void TChart2DForm::CalculationItemClick() {
    const DimOutp * data = popupSeries != nullptr ? dataManager.GetDataOfSeriesOnly(popupSeries) : nullptr;
    LinePopup->setTag(data != nullptr ? data->id() : -1);
}

// Depends on CalculationItemClick having set the tag. If the id does not lead to a 2D data set,
// nothing happens.
void TChart2DForm::WindroseCalcItemClick() {
    if (const Dim2DOutp * series = dataManager.data2D(LinePopup->tag()))
        SaveWindRose(*series);
}

void TChart2DForm::SaveWindRose(const Dim2DOutp & series) {
    const WindRose rose(series);
    // Checked before the file dialog, so the user is not asked for a file name when there is
    // nothing to write.
    if (rose.Total() == 0) {
        m_boxes->error("Error", WindRose::NoValuesText);
        return;
    }
    PLATFORM::FileDialogOptions options;
    options.filter = "Data Files| *.dat";
    options.defaultExt = "dat";
    options.fileName = "WindRose.dat";
    options.initialDir = single::KurvexGlobals::instance()->lastDataDirectory().str();
    FileDialogCaptions::Apply("ChartSaveDlg", options);
    const PLATFORM::FileDialogResult chosen = m_fileDialogs->saveFile(options);
    // A cancelled dialog and an empty file name both end the command without a message.
    if (!chosen.accepted || chosen.file().empty())
        return;
    const std::string path = PLATFORM::withDefaultExtension(chosen.file(), options.defaultExt);
    // A write error is shown as a message and does not leave the command. Only ZBL::Exception and
    // types derived from it are caught here.
    try {
        rose.Write(path);
    }
    catch (ZBL::Exception & e) {
        m_boxes->error("Error", e.what());
    }
}
