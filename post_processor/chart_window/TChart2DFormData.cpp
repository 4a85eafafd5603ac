// The chart window's data dialog commands: change the data of a series,
// the series list, the sheets of data sets, the data info window, saving a
// series' data set and "Select whole Range". After a dialog changed data
// the series are refilled and the axes follow the data.

#include "post_processor/chart_window/TChart2DForm.h"

#include <QAction>

#include "base/Exception.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/PaletteSeries.h"
#include "platform/gui/PopupMenu.h"
#include "post_processor/chart_data/DataSheetFactory.h"
#include "post_processor/data/DimOutpNotification.h"
#include "post_processor/chart_data/dialogs/TChangeDatDlg.h"
#include "post_processor/chart_data/dialogs/TDataManagementDialog.h"
#include "post_processor/chart_data/dialogs/TInfoForm.h"
#include "post_processor/chart_data/dialogs/TSeriesListDialog.h"
#include "post_processor/chart_model/AxisSetup.h"
#include "post_processor/chart_model/ChartSeriesError.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_model/ProgressBarWrap.h"
#include "post_processor/chart_window/ChartMainMenuError.h"
#include "post_processor/chart_window/ChartPopupMenuError.h"
#include "post_processor/chart_window/MenuOfCommand.h"
#include "post_processor/data/ApproxiOutp.h"
#include "post_processor/styling/TLineSeriesDialog.h"
#include "post_processor/styling/TPointStyleDialog.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/data/Dim4DOutp.h"

using PLATFORM::ChartModel;
using PLATFORM::ChartSeries;
// The kinds of change a dialog reports. An empty set means that nothing changed, and the callers
// then leave chart and modified mark alone.
typedef std::set<SeriesEnums::TChangeSeriesKind> ChangeSet;

namespace {

const char * const UNKNOWN_SERIES = "Unknown Series";
const char * const WRONG_SERIES = "Wrong series type!";

// True if at least one of the kinds is in the set: the set {3} asked for 2, 3, 4, 5 gives true, an
// empty set gives false.
bool holdsAny(const ChangeSet & changes, std::initializer_list<int> kinds) {
    for (int k : kinds)
        if (changes.count(static_cast<SeriesEnums::TChangeSeriesKind>(k)) != 0)
            return true;
    return false;
}

/*! An axis change: kinds 2 to 5 (data, approximation data, units). */
bool axisChange(const ChangeSet & changes) { return holdsAny(changes, {2, 3, 4, 5}); }

// A null pointer is not a line, as the cast then yields nullptr; callers use this to test for a
// missing series too.
bool isLine(const ChartSeries * series) { return dynamic_cast<const PLATFORM::LineSeries *>(series) != nullptr; }

// Depends on the order of the enumeration: every kind from stSurface to stColorGrid counts as a
// field. A new field kind must be placed between these two.
bool isFieldKind(int kind) { return kind >= SeriesEnums::stSurface && kind <= SeriesEnums::stColorGrid; }

/*! Left, right and bottom axes of \a record from \a data. */
void lineAxesFromData(DimOutp & data, ChartInfos & record, bool titles) {
    AxisSetup::SetLeftAxisFromData(data, record, titles);
    AxisSetup::SetRightAxisFromData(data, record, titles);
    AxisSetup::SetBottomAxisFromData(data, record, titles);
}

/*! Left and bottom axes of a profile shown as lines. */
void profileAxesFromData(DimOutp & data, ChartInfos & record) {
    AxisSetup::SetLeftAxisFromData(data, record, true);
    AxisSetup::SetBottomAxisFromData(data, record, true);
}

/*! Re-scales every axis of \a chart to its data. */
void adjustChartAxes(ChartModel & chart) {
    // The chart's extremes are brought up to date before the axes are scaled. The loop takes the
    // axis kinds as consecutive numbers from 0 up to Depth, so a kind placed after Depth would be
    // left out.
    chart.adjustMaxMin();
    for (int k = 0; k <= static_cast<int>(PLATFORM::AxisKind::Depth); ++k)
        AxisSetup::AdjustAxisScaling(chart, static_cast<PLATFORM::AxisKind>(k), true);
}

} // namespace

// Commands that exist in several menus pass on the clicked action, since their handlers act
// differently for a popup and for the main menu. The data dialog and the series style command open
// the same dialog.
void TChart2DForm::ConnectDataCommands() {
    ConnectCommand("ChangeDataItemClick", [this]() { ChangeDataItemClick(qobject_cast<QAction *>(sender())); });
    ConnectCommand("ItemDataSeriesDialogClick", [this]() { ShowDataManagementDialog(); });
    ConnectCommand("act_DataDialogExecute", [this]() { ShowLineDataDialog(); });
    ConnectCommand("act_SeriesStyleExecute", [this]() { ShowLineDataDialog(); });
    ConnectCommand("SpreadsheetDataItemClick", [this]() { SpreadsheetDataItemClick(); });
    ConnectCommand("SpreadsheetItemClick", [this]() { SpreadsheetItemClick(qobject_cast<QAction *>(sender())); });
    ConnectCommand("Info2DMItemClick", [this]() { Info2DMItemClick(qobject_cast<QAction *>(sender())); });
    ConnectCommand("SaveDataAsDataItemClick", [this]() { SaveDataAsDataItemClick(); });
    ConnectCommand("SaveDataAs2DItemClick", [this]() { SaveDataAs2DItemClick(qobject_cast<QAction *>(sender())); });
    ConnectCommand("SelectWholeRangeChartItemClick", [this]() { SelectWholeRangeChartItemClick(); });
    ConnectCommand("ExportDataItemClick", [this]() { ExportDataItemClick(); });
}

void TChart2DForm::ShowDataManagementDialog() {
    TDataManagementDialog dialog(nullptr, dataManager, ModalRunner(), Boxes(), FileDialogs());
    dialog.setWindowTitle("Series Dialog");
    // The dialog gets the window's sheet factory and a callback for the info window, so it can
    // show both without knowing this class.
    dialog.sheets = sheetFactory;
    dialog.showInfo = [this](DimDataManager & data, int id) {
        // An id without a data set is ignored, and no empty info window opens.
        if (DimOutp * d = data.data(id)) {
            TInfoForm info(nullptr, data, ModalRunner());
            info.ShowDataInfo(*d);
        }
    };
    dialog.Execute(this, GetChartManager().GetCurrentChart());
}

// Runs the series list under the given caption and returns what was changed. Line data, change
// data, sheets, saving and export all use it when a chart has several series. It does not set the
// modified mark; that is up to the caller.
ChangeSet TChart2DForm::ShowSeriesListDialog(const std::string & caption) {
    TSeriesListDialog dialog(nullptr, GetChartManager(), dataManager, ModalRunner(), Boxes(), FileDialogs());
    dialog.sheets = sheetFactory;
    dialog.editors = this;
    dialog.setWindowTitle(QString::fromStdString(caption));
    const ChartModel * chart = GetChartManager().GetCurrentChart();
    // Updating is allowed if AllowAll is set or the current chart has an update state other than
    // 0. Without a chart only the option counts.
    const bool update = single::KurvexGlobals::instance()->options().AllowAll ||
                        (chart != nullptr && dataManager.GetChartUpdateState(*chart) != 0);
    return dialog.Execute(update);
}

// Returns false when the dialog is cancelled, and then nothing is redrawn. The modified mark is
// not set here, so the caller has to act on the result.
bool TChart2DForm::EditLineStyle(PLATFORM::LineSeries & series) {
    TLineSeriesDialog dialog(nullptr, ModalRunner());
    if (!dialog.Execute(series))
        return false;
    if (ChartModel * chart = series.parentChart())
        chart->changed();
    return true;
}

bool TChart2DForm::EditPointStyle(PLATFORM::LineSeries & series, const std::string & caption) {
    TPointStyleDialog dialog(nullptr, ModalRunner());
    if (!dialog.Execute(series, caption))
        return false;
    // A series that belongs to no chart is changed all the same; there is just nothing to redraw.
    if (ChartModel * chart = series.parentChart())
        chart->changed();
    return true;
}

// Opens the data dialog for one line series and reports whether it changed something. Axes and
// chart title are not adapted here, unlike in ChangeDataItemClick.
bool TChart2DForm::ChangeSeriesData(ChartModel & chart, PLATFORM::LineSeries & series, int dataKind) {
    DataDialogRequest request;
    request.dataManager = &dataManager;
    request.seriesKind = SeriesEnums::stLine;
    request.series = &series;
    request.dataKind = dataKind;
    TChangeDatDlg dialog(nullptr, dataManager, ModalRunner(), Boxes(), FileDialogs());
    return dialog.ShowForSeries(&chart, request, 0);
}

void TChart2DForm::ShowLineDataDialog() {
    ChartManager & charts = GetChartManager();
    ChartModel * chart = charts.GetCurrentChart();
    if (chart == nullptr)
        return;
    const int kind = ChartSeriesHelpers::GetChartKind(*chart);
    // Fields have no line list. The command is passed on to the 3D style action, and only if that
    // is enabled, so the action's own rules hold for this way in as well.
    if (isFieldKind(kind)) {
        if (QAction * style3D = Command("act_Series3DStyle"))
            if (style3D->isEnabled())
                style3D->trigger();
        return;
    }
    if (kind != SeriesEnums::stLine)
        throw ChartSeriesError(UNKNOWN_SERIES);
    const ChangeSet changes = ShowSeriesListDialog("Line Data Dialog");
    if (changes.empty())
        return;
    modified = true;
    ChartInfos & record = charts.GetCurrentChartInfos();
    // The count is asked for at every turn, because refilling inside the loop may change the
    // series of the chart.
    for (std::size_t i = 0; i < ChartSeriesHelpers::GetDataSeriesCount(*chart); ++i) {
        ChartSeries * series = ChartSeriesHelpers::GetDataSeries(*chart, i);
        DimOutp * data = dataManager.GetDataOfSeries(chart, series);
        if (!isLine(series) || data == nullptr) {
            // Without a line or its data set there is nothing to refill singly, so all charts are
            // refilled and the axis steps are skipped for this series.
            modified |= dataManager.RefillAllCharts();
            continue;
        }
        dataManager.RefillSeriesData(*chart, *data);
        // Time series and type 5 get new axes only if data or units changed, so a mere change of
        // style leaves their axes alone. Profile lines get theirs after any change.
        if ((data->outputType() == 1 || data->outputType() == 5) && axisChange(changes))
            lineAxesFromData(*data, record, true);
        else if (data->outputType() == 2)
            profileAxesFromData(*data, record);
    }
    // Scaling waits until all series are refilled, since it has to cover them together.
    if (axisChange(changes))
        adjustChartAxes(*chart);
    chart->changed();
}

// Finds the series to change and then opens the data dialog for it. From a popup it is the clicked
// series; from the Data menu it is the only series or the field, while several lines go through
// the series list and are finished there. Any other sender raises an error.
void TChart2DForm::ChangeDataItemClick(QAction * sender) {
    timePointDialog.Close();
    ChartManager & charts = GetChartManager();
    ChartSeries * series = nullptr;
    if (PLATFORM::PopupMenu * popup = MenuOfCommand::popupOf(sender)) {
        // Other popups leave the series null, which ends the command quietly further down.
        if (popup == Series3DPopup || popup == LinePopup)
            series = PopupSeries();
    } else if (sender == Command("ChangeDataItem")) {
        ChartModel * chart = charts.GetCurrentChart();
        const int kind = chart == nullptr ? 0 : ChartSeriesHelpers::GetChartKind(*chart);
        if (kind == SeriesEnums::stUnknown)
            throw ChartSeriesError(UNKNOWN_SERIES);
        // A field chart or a single series leaves nothing to choose, so the list dialog is
        // skipped.
        if (isFieldKind(kind) || ChartSeriesHelpers::GetDataSeriesCount(*chart) == 1) {
            series = ChartSeriesHelpers::GetDataSeries(*chart, 0);
        } else {
            // The list dialog does the changing itself. What follows only refills the series and
            // rescales the axes, then returns without reaching the single series dialog below.
            const ChangeSet changes = ShowSeriesListDialog("Change Data - Selection");
            if (changes.empty())
                return;
            modified = true;
            for (std::size_t i = 0; i < ChartSeriesHelpers::GetDataSeriesCount(*chart); ++i) {
                ChartSeries * s = ChartSeriesHelpers::GetDataSeries(*chart, i);
                // A series without a data set is passed over, but a data set that refuses the
                // refill is an error.
                if (DimOutp * data = dataManager.GetDataOfSeries(chart, s))
                    if (!dataManager.RefillSeriesData(*chart, *data))
                        throw ChartSeriesError(WRONG_SERIES);
            }
            if (axisChange(changes))
                adjustChartAxes(*chart);
            chart->changed();
            return;
        }
    } else {
        throw ChartMainMenuError("Unknown Menu Item");
    }
    if (series == nullptr)
        return;
    ChartModel * chart = nullptr;
    // Looks for the chart that owns the series among all charts, not just the current one. The
    // loop condition ends the search at the first hit.
    for (std::size_t c = 0; c < charts.GetChartCount() && chart == nullptr; ++c)
        if (charts.GetChart(static_cast<int>(c))->indexOf(series) >= 0)
            chart = charts.GetChart(static_cast<int>(c));
    DimOutp * data = chart == nullptr ? nullptr : dataManager.GetDataOfSeries(chart, series);
    const bool palette = dynamic_cast<PLATFORM::PaletteSeries *>(series) != nullptr;
    // Only lines and palette series can be changed here, and only with a data set behind them.
    if (data == nullptr || (!isLine(series) && !palette))
        return;
    DataDialogRequest request;
    request.dataManager = &dataManager;
    request.seriesKind = ChartSeriesHelpers::GetSeriesKind(series);
    request.series = series;
    request.dataKind = data->outputType();
    TChangeDatDlg dialog(nullptr, dataManager, ModalRunner(), Boxes(), FileDialogs());
    dialog.setWindowTitle("Change selected data");
    const bool changed = dialog.ShowForSeries(chart, request, 0);
    modified |= changed;
    // A cancelled dialog leaves title and axes as they were.
    if (!changed || !charts.ContainsChart(chart))
        return;
    // The chart pointer dates from before the dialog, so its record is fetched only after
    // ContainsChart has confirmed that the chart is still there.
    ChartInfos & record = charts.GetChartInfosOf(chart);
    // The data set is asked for again because the dialog may have given the series another one;
    // the pointer taken earlier is not used from here on.
    DimOutp * now = dataManager.GetDataOfSeries(chart, series);
    if (now != nullptr) {
        // Lines get their axes and a chart title from the source text of the new data; a palette
        // series gets only its 3D axes.
        if (isLine(series) && (now->outputType() == 1 || now->outputType() == 5)) {
            lineAxesFromData(*now, record, false);
            SetChartTitle(now->sourceText(), *chart);
        } else if (isLine(series) && now->outputType() == 2) {
            profileAxesFromData(*now, record);
            SetChartTitle(now->sourceText(), *chart);
        } else if (palette) {
            AxisSetup::Set3DAxesFromData(*now, record);
        }
    }
    chart->changed();
}

// --- sheets ---------------------------------------------------------------------------------

void TChart2DForm::SpreadsheetDataItemClick() {
    timePointDialog.Close();
    ChartManager & charts = GetChartManager();
    ChartModel * chart = charts.GetCurrentChart();
    if (chart == nullptr)
        return;
    const int kind = ChartSeriesHelpers::GetChartKind(*chart);
    ChartInfos & record = charts.GetCurrentChartInfos();
    if (kind == SeriesEnums::stLine) {
        // With one series its sheet opens at once; with several, the user picks in the series
        // list, which shows the sheets itself.
        if (ChartSeriesHelpers::GetDataSeriesCount(*chart) == 1) {
            ChartSeries * series = ChartSeriesHelpers::GetDataSeries(*chart, 0);
            DimOutp * data = dataManager.GetDataOfSeries(chart, series);
            if (!isLine(series) || data == nullptr)
                throw ChartSeriesError(WRONG_SERIES);
            ShowSheetOf(*chart, *series, *data, false);
        } else {
            const ChangeSet changes = ShowSeriesListDialog("Spreadsheet - Select Data");
            if (!changes.empty()) {
                modified = true;
                for (std::size_t i = 0; i < ChartSeriesHelpers::GetDataSeriesCount(*chart); ++i) {
                    ChartSeries * series = ChartSeriesHelpers::GetDataSeries(*chart, i);
                    DimOutp * data = dataManager.GetDataOfSeries(chart, series);
                    if (!isLine(series) || data == nullptr)
                        throw ChartSeriesError(WRONG_SERIES);
                    dataManager.RefillSeriesData(*chart, *data);
                    // Profile lines take new axes after any change, all other lines only after a
                    // change of data or units.
                    if (data->outputType() == 2)
                        profileAxesFromData(*data, record);
                    else if (axisChange(changes))
                        lineAxesFromData(*data, record, true);
                }
                if (axisChange(changes))
                    adjustChartAxes(*chart);
            }
            SetCurrentChart(chart);
        }
        chart->changed();
        return;
    }
    if (!isFieldKind(kind))
        throw ChartSeriesError(UNKNOWN_SERIES);
    // A field chart is represented by its first data series. If that has no data set, nothing
    // opens.
    ChartSeries * series = ChartSeriesHelpers::GetDataSeries(*chart, 0);
    if (DimOutp * data = dataManager.GetDataOfSeries(chart, series))
        ShowSheetOf(*chart, *series, *data, false);
}

void TChart2DForm::SpreadsheetItemClick(QAction * sender) {
    PLATFORM::PopupMenu * popup = MenuOfCommand::popupOf(sender);
    if (popup == nullptr)
        throw ChartPopupMenuError("Its not a PopupMenu");
    ChartModel * chart = GetChartManager().GetCurrentChart();
    ChartSeries * series = PopupSeries();
    // The popup's series must belong to the current chart, since the sheet is opened for the two
    // together.
    if (chart == nullptr || series == nullptr || chart->indexOf(series) < 0)
        return;
    if (DimOutp * data = dataManager.GetDataOfSeries(chart, series))
        ShowSheetOf(*chart, *series, *data, true);
}

// Opens the sheet that fits the type of the data set. Every branch works alike: show the sheet,
// and if it reports a change, refill the series and set the axes. The common end marks the window
// as modified and redraws. Without a sheet factory nothing happens.
void TChart2DForm::ShowSheetOf(ChartModel & chart, ChartSeries & series, DimOutp & data, bool fromPopup) {
    if (sheetFactory == nullptr)
        return;
    ChartInfos & record = GetChartManager().GetChartInfosOf(&chart);
    // Relies on the tag of a data series holding the id of its data set; profiles, fields and type
    // 5 are refilled by it.
    const int id = static_cast<int>(series.tag);
    bool changed = false;
    switch (data.outputType()) {
    case 1:
        if (Dim2DOutp * series2D = dynamic_cast<Dim2DOutp *>(&data)) {
            const int changes = sheetFactory->ShowTimeSeriesSheet(*series2D);
            // The result is a set of bits, so one sheet can report several changes. If neither the
            // name bit nor the units bit is set, the axes are set with titles false.
            changed = changes != DataSheetFactory::ckNone;
            if (changed) {
                dataManager.RefillSeriesData(chart, data);
                // New names or units bring their axis titles along.
                lineAxesFromData(data, record, (changes & (DataSheetFactory::ckName | DataSheetFactory::ckUnits)) != 0);
            }
        }
        break;
    case 2: {
        // Lines of a profile carry their cut (kind and index) in their y
        // value source; the sheet marks that row or column. From the Data
        // menu of a line chart the sheet gets no series (so no editing).
        int cutKind = 0, cutIndex = 0;
        // If the text is no valid pair, both numbers fall back to 0, so a half-read pair never
        // reaches the sheet.
        if ((fromPopup || isLine(&series))
            && !ChartSeriesHelpers::StringToIntPair(series.yValueSource, cutKind, cutIndex))
            cutKind = cutIndex = 0;
        // From a popup the series is always handed over. From the Data menu it goes along only if
        // it is not a line, so a field view of a profile still gets it.
        ChartSeries * shown = fromPopup || !isLine(&series) ? &series : nullptr;
        changed = sheetFactory->ShowProfileSheet(dataManager, id, this, shown, cutIndex, cutKind);
        if (changed) {
            dataManager.RefillProfileSeries(chart, id);
            // A profile can be drawn as lines or as a field, and the drawn series decides which
            // axes are set.
            if (isLine(&series))
                profileAxesFromData(data, record);
            else
                AxisSetup::Set3DAxesFromData(data, record);
        }
        break;
    }
    case 3:
        // the sheet refills the chart's series at every time step it shows
        changed = sheetFactory->ShowFieldSheet(dataManager, id, this, cutSelectDialog.get(), &record, &series);
        // Refilled once more after the sheet has closed, so that the series and the 3D axes match
        // the changed data set.
        if (changed) {
            dataManager.Refill3DSeries(chart, id);
            AxisSetup::Set3DAxesFromData(data, record);
        }
        break;
    case 5:
        if (ApproxiOutp * approximation = dynamic_cast<ApproxiOutp *>(&data)) {
            changed = sheetFactory->ShowApproximationSheet(*approximation);
            if (changed) {
                dataManager.RefillApproximationSeries(chart, id);
                lineAxesFromData(data, record, true);
            }
        }
        break;
    default:
        break;
    }
    // Or-ed in, so a sheet closed without a change does not clear an earlier mark.
    modified |= changed;
    if (changed) {
        SetCurrentChart(&chart);
        chart.changed();
    }
}

// --- info and saving ----------------------------------------------------------------------

void TChart2DForm::Info2DMItemClick(QAction * sender) {
    ChartModel * chart = GetChartManager().GetCurrentChart();
    if (chart == nullptr)
        return;
    // Outside a popup (the Data menu, the tool button) the first data series is meant.
    ChartSeries * series = MenuOfCommand::popupOf(sender) != nullptr ? PopupSeries()
                                                                     : ChartSeriesHelpers::GetDataSeries(*chart, 0);
    // Rejects a popup series that is not part of the current chart, because its data set is looked
    // up through that chart.
    if (series == nullptr || chart->indexOf(series) < 0)
        return;
    DimOutp * data = dataManager.GetDataOfSeries(chart, series);
    if (data == nullptr)
        return;
    TInfoForm info(nullptr, dataManager, ModalRunner());
    info.ShowDataInfo(*data);
}

void TChart2DForm::SaveDataAsDataItemClick() {
    ChartModel * chart = GetChartManager().GetCurrentChart();
    if (chart == nullptr)
        return;
    // One series is saved directly, and a chart without any yields a null series and does nothing.
    // From two on, the user picks in the series list.
    if (ChartSeriesHelpers::GetDataSeriesCount(*chart) < 2) {
        if (ChartSeries * series = ChartSeriesHelpers::GetDataSeries(*chart, 0))
            SaveSeriesData(*chart, *series);
        return;
    }
    if (!ShowSeriesListDialog("Save Data As - Selection").empty())
        modified = true;
}

void TChart2DForm::SaveDataAs2DItemClick(QAction * sender) {
    if (MenuOfCommand::popupOf(sender) == nullptr)
        throw ChartPopupMenuError("Its not a PopupMenu");
    ChartModel * chart = GetChartManager().GetCurrentChart();
    ChartSeries * series = PopupSeries();
    // Only lines of the current chart are saved from the popup; anything else is ignored without a
    // message.
    if (chart != nullptr && series != nullptr && isLine(series) && chart->indexOf(series) >= 0)
        SaveSeriesData(*chart, *series);
}

void TChart2DForm::SaveSeriesData(ChartModel & chart, ChartSeries & series) {
    DimOutp * data = dataManager.GetDataOfSeries(&chart, &series);
    if (data == nullptr)
        return;
    // writeData works with ids, so the id is found by comparing the data sets' addresses. If none
    // matches, nothing is written.
    int id = -1;
    for (int candidate : dataManager.dataIds())
        if (dataManager.data(candidate) == data)
            id = candidate;
    if (id < 0)
        return;
    single::KurvexGlobals * globals = single::KurvexGlobals::instance();
    PLATFORM::FileDialogOptions options;
    options.defaultExt = "dat";
    options.fileName = series.title;
    options.initialDir = globals->lastDataDirectory().str();
    const ZBL::Path source(data->fileName());
    // A time series that came from a file is offered under its own name and folder: for
    // out/run1.dat the dialog starts in out with run1.dat. Other data use the series title and the
    // last data folder.
    if (data->outputType() == 1 && !data->fileName().empty()) {
        options.fileName = source.filename().str();
        options.initialDir = source.parentPath().str();
    }
    // The order of the filters must match EXTENSIONS below, as the chosen filter's number picks
    // both the extension and the kind of file written.
    options.filter = data->outputType() == 1
                         ? "Morvena4 Files| *.dat|Morvena5 Files| *.out|Morvena4 Climate| *.cli|Morvena5 Climate| *.ccd"
                         : "Morvena4 Files| *.dat";
    const PLATFORM::FileDialogResult answer = FileDialogs().saveFile(options);
    if (!answer.accepted || answer.file().empty())
        return;
    static const char * const EXTENSIONS[] = {"dat", "out", "cli", "ccd"};
    // Filter numbers start at 1. A number outside 1 to 4 falls back to the first kind, which keeps
    // the array access in range.
    const int kind = answer.filterIndex >= 1 && answer.filterIndex <= 4 ? answer.filterIndex : 1;
    // The chosen filter overrules a typed extension: run.txt with the third filter becomes
    // run.cli.
    ZBL::Path target = ZBL::Path(answer.file()).withoutExtension();
    target.addExtension(EXTENSIONS[kind - 1]);
    std::string errorText;
    if (dataManager.writeData(id, target, errorText, kind)) {
        try {
            // Done only after a successful write. If the folder cannot be remembered, this is
            // ignored, because the data are already saved.
            globals->setLastDataDirectory(target);
        }
        catch (const ZBL::Exception &) {
        }
    } else {
        Boxes().error("Error", errorText);
    }
}

void TChart2DForm::SelectWholeRangeChartItemClick() {
    ChartManager & charts = GetChartManager();
    ChartModel * chart = charts.GetCurrentChart();
    if (chart == nullptr)
        return;
    // Remembers the first data set found; the axes are later set from this one, while the refill
    // covers all of them.
    DimOutp * first = nullptr;
    for (std::size_t i = 0; i < ChartSeriesHelpers::GetDataSeriesCount(*chart); ++i) {
        DimOutp * data = dataManager.GetDataOfSeries(chart, ChartSeriesHelpers::GetDataSeries(*chart, i));
        if (data == nullptr)
            continue;
        // The selection must be widened before the refill, which then brings the whole range into
        // the series.
        data->selectAll();
        dataManager.RefillSeriesData(*chart, *data);
        if (first == nullptr)
            first = data;
    }
    const int kind = ChartSeriesHelpers::GetChartKind(*chart);
    if (kind != SeriesEnums::stLine && !isFieldKind(kind))
        throw ChartSeriesError(UNKNOWN_SERIES);
    // Series without data sets leave the axes as they are.
    if (first != nullptr) {
        ChartInfos & record = charts.GetCurrentChartInfos();
        // Titles are not asked for with lines, since only the range has changed.
        if (kind == SeriesEnums::stLine)
            lineAxesFromData(*first, record, false);
        else
            AxisSetup::Set3DAxesFromData(*first, record);
    }
    // With no range selected in the chart any more, all axes up to Depth go back to automatic
    // scaling.
    if (!dataManager.IsRangeSelected(*chart))
        for (int k = 0; k <= static_cast<int>(PLATFORM::AxisKind::Depth); ++k)
            chart->axis(static_cast<PLATFORM::AxisKind>(k)).automatic = true;
    SetCurrentChart(chart);
    chart->changed();
}

// --- TecPlot export ----------------------------------------------------------------------------

void TChart2DForm::ExportDataItemClick() {
    ChartModel * chart = GetChartManager().GetCurrentChart();
    if (chart == nullptr)
        return;
    const int kind = ChartSeriesHelpers::GetChartKind(*chart);
    const bool field = isFieldKind(kind);
    if (kind != SeriesEnums::stLine && !field)
        throw ChartSeriesError(UNKNOWN_SERIES);
    // Several lines go through the series list, which does the export itself. Fields and single
    // lines are exported below.
    if (!field && ChartSeriesHelpers::GetDataSeriesCount(*chart) > 1) {
        if (!ShowSeriesListDialog("Export Data - Selection").empty())
            modified = true;
        return;
    }
    ChartSeries * series = ChartSeriesHelpers::GetDataSeries(*chart, 0);
    DimOutp * data = series == nullptr ? nullptr : dataManager.GetDataOfSeries(chart, series);
    if (data == nullptr)
        return;
    single::KurvexGlobals * globals = single::KurvexGlobals::instance();
    PLATFORM::FileDialogOptions options;
    options.defaultExt = "dat";
    options.filter = "Tec Plot| *.dat";
    options.initialDir = globals->lastDataDirectory().str();
    options.fileName = series->title + ".dat";
    const PLATFORM::FileDialogResult answer = FileDialogs().saveFile(options);
    if (!answer.accepted || answer.file().empty())
        return;
    const std::string file = answer.file();
    std::string errorText;
    // Stays 0 if the data set is none of the types tried below, so that case ends in the same
    // error message as a failed write.
    int written = 0;
    // The drawing decides first, the type of the data second: a line chart can hold a time series,
    // a profile or type 5 data, a field chart a 4D field or a profile.
    if (!field) {
        if (const Dim2DOutp * series2D = dynamic_cast<const Dim2DOutp *>(data))
            written = series2D->exportTecPlot(file, &errorText);
        else if (const Dim3DOutp * profile = dynamic_cast<const Dim3DOutp *>(data))
            written = profile->exportTecPlot(file, &errorText);
        else if (const ApproxiOutp * approximation = dynamic_cast<const ApproxiOutp *>(data))
            written = approximation->write(file, &errorText);
    } else if (const Dim4DOutp * field4D = dynamic_cast<const Dim4DOutp *>(data)) {
        // Only the 4D export shows progress. The display must be hidden on both ways out, so an
        // exception is caught, the display hidden and the exception passed on.
        ProgressBarWrap & progress = chartManagerWrapper.Progress();
        progress.SetText("Export 4D-Data", true, 0);
        try {
            // The notification lives only inside the try block, so it is gone before the progress
            // display is hidden.
            DimOutpNotification notification(m_progressSink.get(), false);
            written = field4D->exportTecPlot(file, &notification, &errorText);
        }
        catch (...) {
            progress.Hide();
            throw;
        }
        progress.Hide();
    } else if (const Dim3DOutp * profile = dynamic_cast<const Dim3DOutp *>(data)) {
        written = profile->exportTecPlot(file, &errorText);
    }
    if (written == 0) {
        // A file that could not be written is told, not passed over.
        Boxes().error("Error", errorText.empty() ? "Cannot write file " + file : errorText);
        return;
    }
    try {
        // The folder is remembered only after a successful export, and a failure to do so is
        // ignored, since the file is already written.
        globals->setLastDataDirectory(ZBL::Path(file));
    }
    catch (const ZBL::Exception &) {
    }
}
