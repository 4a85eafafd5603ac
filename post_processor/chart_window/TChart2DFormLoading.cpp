// Loading data files into the chart window, its line and approximation
// charts, and the current chart.

#include "post_processor/chart_window/TChart2DForm.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QSignalBlocker>
#include <QStackedWidget>

#include "base/Exception.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/PaletteSeries.h"
#include "post_processor/chart_data/ChartUpdateTools.h"
#include "post_processor/chart_data/PathConversions.h"
#include "post_processor/chart_data/ResultFolderScan.h"
#include "post_processor/data/DimOutpNotification.h"
#include "post_processor/chart_data/dialogs/TimepointDlgHelper.h"
#include "post_processor/chart_model/CAxisInformation.h"
#include "post_processor/chart_model/ChartSeriesError.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/GuiTools.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/data/ApproxiOutp.h"
#include "post_processor/data/Dim4DOutp.h"
#include "post_processor/data/DimHeader.h"
#include "post_processor/chart_window/AxisLabelText.h"
#include "post_processor/chart_window/FileDialogCaptions.h"
#include "post_processor/chart_window/LineChartGrouping.h"

namespace {

/*! Notes the folder of a data set's source as the last data folder. */
void rememberFolder(const DimOutp * data) {
    if (data == nullptr)
        return;
    // The folder is only a convenience for later dialogs, so a source name that makes a
    // ZBL::Exception is dropped here. The last folder then stays as it was, and the load goes on.
    try {
        const std::string file = data->fileName();
        if (!file.empty())
            single::KurvexGlobals::instance()->setLastDataDirectory(ZBL::Path(file));
    }
    catch (const ZBL::Exception &) {
    }
}

// Gives an empty name for a null data set. CreateGroupChart replaces an empty name with "Unknown",
// while CreateApproChart and MakeLineChart pass it on as it is.
std::string chartNameOf(const DimOutp * data) {
    return data == nullptr ? std::string() : PathToANSI(ZBL::Path(data->fileName()));
}

/*! Stores axis title \a title as text parameter \a parameter of \a header.
    The header takes the units of its data set from the unit in brackets of
    these titles (when a chart file is read, when a sheet writes them back),
    while the axis shows the values in a unit of its own choosing: so the
    title keeps the user's text with the unit the data set's values are in,
    or a chart file saved after the axis unit was changed would relabel the
    values with the axis' unit when it is opened again. */
void storeAxisTitle(DimHeader & header, int parameter, const std::string & title) {
    // The Y title goes with the unit of the values, not with a separate y unit, and a parameter
    // other than X, Y or Z falls through to the t unit. Callers must therefore pass one of the
    // title parameters of DimHeader.
    const ZBL::Unit & unit = parameter == DimHeader::X_TITLE   ? header.xUnit()
                             : parameter == DimHeader::Y_TITLE ? header.valueUnit()
                             : parameter == DimHeader::Z_TITLE ? header.zUnit()
                                                               : header.tUnit();
    // A unit with the id of a default-constructed one counts as no unit, and the title is then
    // stored word for word. Otherwise the data set's unit is put in: for values held in s, an axis
    // title "Time [min]" is stored with s as its unit.
    const std::string text =
        unit.id() != ZBL::Unit().id() ? CAxisInformation::ReplaceUnitInTitle(title, unit.name(), false) : title;
    header.setParameter(parameter, text, false);
}

} // namespace

// An id the data manager does not know gives 0. No case in LoadDataFiles matches 0, so such an id
// is treated there like a wrong kind, and AddLineToChart refuses it because it asks for 1.
int TChart2DForm::DataKindOf(int id) const {
    const DimOutp * data = dataManager.data(id);
    return data == nullptr ? 0 : data->outputType();
}

void TChart2DForm::DiscardLoadedData(const std::vector<int> & ids) {
    for (int id : ids)
        dataManager.RemoveData(id);
}

// Returns 0 when the window has a chart at the end, 5 for no files, nothing readable, a wrong kind
// or no chart, and 19 after an exception caught here. A code other than 0 from one of the chart
// creating methods is passed on unchanged.
int TChart2DForm::LoadDataFiles(const std::vector<ZBL::Path> & files) {
    if (files.empty()) {
        m_boxes->messageDlg("No files selected", PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        modified = false;
        close();
        return 5;
    }
    // The list read holds the id of each file taken in, whatever its kind, and is what a failed
    // load gives back. The other lists hold the same ids sorted by kind, so that each kind can be
    // charted in one go after all files are read.
    std::vector<int> timeSeries, profiles, fields, approximations, vectors, read;
    // A load that ends without a chart leaves nothing of what it read.
    auto fail = [&](int code) {
        // Only a window without any chart is emptied and closed. If an earlier step of this load,
        // or an earlier load, left a chart, the data must stay, because series may still show
        // them; the caller then learns of the failure from the code alone.
        if (!GetChartManager().HasCharts()) {
            DiscardLoadedData(read);
            modified = false;
            close();
        }
        return code;
    };
    try {
        for (const ZBL::Path & file : files) {
            ProgressBarWrap & progress = chartManagerWrapper.Progress();
            progress.SetText("File", true, 0);
            std::string errorText;
            int id = -1;
            try {
                // The notification lives only inside this try block, so it is gone before the
                // progress display is hidden below, also when addFile throws.
                DimOutpNotification notification(m_progressSink.get(), true);
                id = dataManager.addFile(file, GetChartManager().GetChartFilePath(), errorText, &notification);
            }
            catch (const std::exception & e) {
                // a reader that gave up with an exception: its text, like
                // every other file that cannot be read, and the next file
                id = -1;
                errorText = std::string(e.what()) + "\nFile: " + file.str();
            }
            progress.Hide();
            // One unreadable file does not end the load. Of three files with the second one
            // broken, the user sees one message and the first and third are still charted.
            if (id < 0) {
                m_boxes->messageDlg(errorText, PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
                continue;
            }
            read.push_back(id);
            // Kind 4 has no case and ends in the default branch like any unknown kind. That branch
            // gives up the whole load: for files of kinds 1, 3 and 4 the first two are discarded
            // together with the third. Clearing the list afterwards keeps fail() from removing the
            // same ids a second time.
            switch (DataKindOf(id)) {
            case 1: timeSeries.push_back(id); break;
            case 2: profiles.push_back(id); break;
            case 3: fields.push_back(id); break;
            case 5: approximations.push_back(id); break;
            case 6: vectors.push_back(id); break;
            default:
                m_boxes->messageDlg("Wrong output data type", PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
                DiscardLoadedData(read);
                read.clear();
                return fail(5);
            }
        }
        // Each unreadable file has already had its own message. The summary is added only when two
        // or more files were asked for, so a single bad file is not reported twice.
        if (read.empty()) {
            if (files.size() >= 2)
                ShowFileReadError(*m_boxes, 0, 0, 5, "No readable files");
            return fail(5);
        }
        // The kinds are charted one after the other, and each step runs only while the code is
        // still 0. If the time series return 2, profiles, fields and approximations are skipped,
        // and vector files are not offered for export.
        int code = 0;
        if (!timeSeries.empty())
            code = Create2DCharts(timeSeries);
        if (code == 0 && !profiles.empty())
            code = Creat3DCharts(profiles);
        if (code == 0 && !fields.empty())
            code = Create4DCharts(fields);
        if (code == 0 && !approximations.empty())
            code = CreateApproCharts(approximations);
        if (code != 0)
            return fail(code);
        if (!vectors.empty())
            ExportVectorFiles(vectors);
        // Vector files make no chart, so a load of nothing else into an empty window ends here
        // after the export: its data are discarded, the window closes and 5 is returned.
        if (!GetChartManager().HasCharts())
            return fail(5);
        return 0;
    }
    catch (const std::exception & e) {
        // not without a word: the load ends without the charts it was asked for
        m_boxes->messageDlg(e.what(), PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        // Type mismatches thrown by CreateApproCharts and ExportVectorFiles arrive here, since
        // neither method catches its own logic_error.
        return fail(19);
    }
}

int TChart2DForm::Create2DCharts(std::vector<int> ids) {
    try {
        // The grouping sees only ids and asks for the units through this callback, which answers
        // false for an id without data. Each group that comes back gets a chart of its own.
        const std::vector<std::vector<int>> groups = LineChartGrouping::Groups(
            ids, [this](int id, unsigned int & unit, unsigned int & base) {
                const DimOutp * data = dataManager.data(id);
                if (data == nullptr)
                    return false;
                unit = data->header().valueUnit().id();
                base = data->header().valueUnit().baseUnitId();
                return true;
            });
        for (const std::vector<int> & group : groups) {
            for (int id : group)
                GetChartManager().AddConstructionLines(dataManager.data(id));
            CreateGroupChart(group, 1);
        }
    }
    catch (const std::exception &) {
        // Charts of groups finished before the exception stay in the window. Because of them
        // fail() in LoadDataFiles keeps both the data and the window when it gets this 2.
        m_boxes->error("Error", "Exception while creating 2D-chart \n");
        return 2;
    }
    return 0;
}

void TChart2DForm::CreateGroupChart(const std::vector<int> & ids, int chartType) {
    if (ids.empty())
        return;
    // The first data set stands for the whole group: the chart's name, its title and the
    // remembered folder come from it alone.
    const DimOutp * first = dataManager.data(ids.front());
    std::string name = chartNameOf(first);
    if (name.empty())
        name = "Unknown";
    SetModified();
    const int index = AddNewChart(name, chartType);
    rememberFolder(first);
    // No null check is needed, since AddNewChart throws when there is no chart at the index it
    // returns.
    PLATFORM::ChartModel * chart = GetChartManager().GetChart(index);
    const std::size_t n = ids.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::string errorText;
        const int s = dataManager.Add2DDataToChart(index, ids[i], true, true, errorText);
        // A data set that cannot be added is left out without a message, and the others still get
        // their lines. Colours go by the place in the group, not by the number of lines added: if
        // the second of three fails, the third still uses ColourIndex(2, 3).
        if (s < 0)
            continue;
        PLATFORM::ChartSeries * series = ChartSeriesHelpers::GetDataSeries(*chart, static_cast<std::size_t>(s));
        if (auto * line = dynamic_cast<PLATFORM::LineSeries *>(series)) {
            ChartSeriesHelpers::InitLineSeries(*line, seriesColor(LineChartGrouping::ColourIndex(i, n)),
                                               ChartSeriesHelpers::lmInitial);
            ChartSeriesHelpers::InitSeriesPointer(line->pointer);
        }
    }
    // Each line set the axes up as it came; a line without span (a profile
    // of the start, all at one value) fixed them to its value. The new
    // chart's axes hold every line.
    for (PLATFORM::AxisKind kind : { PLATFORM::AxisKind::Left, PLATFORM::AxisKind::Bottom }) {
        PLATFORM::ChartAxis & axis = chart->axis(kind);
        axis.automatic = axis.automaticMinimum = axis.automaticMaximum = true;
    }
    AdjustChartAxes(*chart, true);
    if (first != nullptr)
        SetChartTitle(PathToANSI(folderOfPath(ZBL::Path(first->sourceText()))), *chart);
    // The count is that of the data sets asked for, including those skipped above.
    SetupLegend(*chart, LineChartGrouping::LegendVisible(n));
    ApplyPenStyles(*chart);
    // This comes last because SetCurrentChart sets commands and status texts from the chart's
    // series, axes and legend, which must all be in place by then.
    SetCurrentChart(chart);
}

int TChart2DForm::CreateApproCharts(const std::vector<int> & ids) {
    for (int id : ids) {
        ApproxiOutp * data = dataManager.dataApproximation(id);
        // This throw lies outside the try block below, so it leaves the method and ends the load
        // with 19, whereas a failure while building the chart is reported here and gives 2.
        if (data == nullptr)
            throw std::logic_error("Type mismatch in TChart2DForm::CreateApproCharts");
        data->setInChart(true);
        GetChartManager().AddConstructionLines(data);
        try {
            CreateApproChart(id);
        }
        catch (const std::exception &) {
            m_boxes->error("Error", "Exception while creating approximation chart.\n");
            return 2;
        }
    }
    return 0;
}

// Builds a chart for one approximation and makes it current. The title is the full source text,
// unlike CreateGroupChart, which shows only the folder, and the legend stays off.
void TChart2DForm::CreateApproChart(int id) {
    const DimOutp * data = dataManager.data(id);
    rememberFolder(data);
    SetModified();
    const int index = AddNewChart(chartNameOf(data), 2);
    PLATFORM::ChartModel * chart = GetChartManager().GetChart(index);
    dataManager.AddApproximationToChart(index, id, data != nullptr ? data->name() : std::string(), false, true);
    if (data != nullptr)
        SetChartTitle(data->sourceText(), *chart);
    SetupLegend(*chart, false);
    ApplyPenStyles(*chart);
    SetCurrentChart(chart);
}

void TChart2DForm::ExportVectorFiles(const std::vector<int> & ids) {
    for (int id : ids) {
        PLATFORM::MessageBoxRequest box;
        box.type = PLATFORM::MsgDlgType::Warning;
        box.text = "This is a Vector file. It cannot be displayed.\nDo you want to export it as TechPlot file?";
        box.buttons = PLATFORM::mbYes | PLATFORM::mbNo;
        // A refusal here, or a cancelled file dialog below, skips just this vector file; the
        // question comes again for the next one.
        if (m_boxes->show(box) != PLATFORM::mrYes)
            continue;
        PLATFORM::FileDialogOptions options;
        options.title = "Save As Dialog";
        options.defaultExt = "dat";
        options.filter = "Tec Plot| *.dat";
        options.initialDir = single::KurvexGlobals::instance()->lastDataDirectory().str();
        FileDialogCaptions::Apply("ChartSaveDlg", options);
        const PLATFORM::FileDialogResult answer = m_fileDialogs->saveFile(options);
        if (!answer.accepted || answer.file().empty())
            continue;
        Dim4DOutp * field = dataManager.data4D(id);
        if (field == nullptr)
            throw std::logic_error("Type mismatch in TChart2DForm::ExportVectorFiles");
        std::string errorText;
        // A result other than 0 means the export failed and errorText says why. The chosen folder
        // is remembered below in either case.
        if (field->exportTecPlot(answer.file(), nullptr, &errorText) != 0)
            m_boxes->messageDlg(errorText, PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        try {
            single::KurvexGlobals::instance()->setLastDataDirectory(ZBL::Path(answer.file()));
        }
        catch (const ZBL::Exception &) {
        }
    }
}

// Registers the chart with the manager, gives it a view, then connects its axis labels and updates
// the commands. The returned index is the chart's place in the manager. The chart is not made
// current here; callers do that once it has its series.
int TChart2DForm::AddNewChart(const std::string & name, int chartType) {
    ChartManager & charts = GetChartManager();
    const int index = charts.AddChart(name, chartType);
    PLATFORM::ChartModel * chart = charts.GetChart(index);
    if (chart == nullptr)
        throw create_chart_error("Cannot create new chart");
    CreateView(*chart);
    // Axis labels: only decades and the minimum on logarithmic axes, the
    // manager's number format of the axis' position on linear ones.
    for (int kind = 1; kind <= 5; ++kind) {
        PLATFORM::ChartAxis & axis = chart->axis(CAxisInformation::ChartAxisOf(kind));
        PLATFORM::ChartAxis * axisPtr = &axis;
        // The callback reads the axis and the number format each time a label is asked for, so a
        // later change to a logarithmic scale, a new minimum or another format takes effect
        // without connecting it again. It holds a bare pointer to the axis, so it must not be used
        // after the chart is gone.
        axis.labelCallback = [this, axisPtr, kind](double value) {
            axisLabelFormat = GetChartManager().GetAxisNumberFormat(kind);
            return AxisLabelText::Label(value, axisPtr->logarithmic, axisPtr->minimum, axisLabelFormat);
        };
    }
    Command("ItemAllowZoom")->setChecked(charts.GetAllowZoom());
    // The last remaining chart cannot be deleted through this command; DeleteChart applies the
    // same rule after each removal.
    SetCommandEnabled(Command("act_DeleteChart"), charts.GetChartCount() > 1);
    if (chart != nullptr) {
        chart->windowWidth = width();
        chart->windowHeight = height();
    }
    return index;
}

bool TChart2DForm::DeleteChart(PLATFORM::ChartModel * chart) {
    timePointDialog.Close();
    ChartManager & charts = GetChartManager();
    if (chart == nullptr || !charts.ContainsChart(chart))
        return false;
    // The order matters: the data manager and the view still need the chart, so both let go of it
    // before the manager removes it. After RemoveChart the pointer must not be used any more.
    dataManager.DisconnectChart(chart);
    RemoveView(chart);
    charts.RemoveChart(chart);
    QApplication::processEvents();
    // Removing the last chart closes the window and still counts as success.
    if (!charts.HasCharts()) {
        close();
        return true;
    }
    // The chart at the end of the list becomes current, whichever one was removed: with two left,
    // that is index 1.
    SetCurrentChart(charts.GetChart(static_cast<int>(charts.GetChartCount()) - 1));
    // SetCurrentChart refills the box only when it has too few rows. Here it still has one row too
    // many, the deleted chart's, so it must be filled again explicitly.
    FillChartSelectionBox(charts.GetCurrentChart());
    SetCommandEnabled(Command("act_DeleteChart"), charts.GetChartCount() > 1);
    SetModified();
    return true;
}

// Makes a chart with a single line but neither makes it current nor adds it to the selection box,
// which is left to the callers. On failure it returns null, and errorText holds what the data
// manager reported.
PLATFORM::ChartModel * TChart2DForm::MakeLineChart(int id, int chartType, std::string & errorText) {
    const DimOutp * data = dataManager.data(id);
    rememberFolder(data);
    const int index = AddNewChart(chartNameOf(data), chartType);
    PLATFORM::ChartModel * chart = GetChartManager().GetChart(index);
    const int s = dataManager.Add2DDataToChart(index, id, false, true, errorText);
    auto * line = dynamic_cast<PLATFORM::LineSeries *>(ChartSeriesHelpers::GetDataSeries(*chart, 0));
    // A series that was added but is not a line counts as a failure too. The half-built chart is
    // taken down in the same order as in DeleteChart.
    if (s < 0 || line == nullptr) {
        // A chart that cannot show its data set goes again.
        dataManager.DisconnectChart(chart);
        RemoveView(chart);
        GetChartManager().RemoveChart(chart);
        return nullptr;
    }
    if (data != nullptr)
        SetChartTitle(data->sourceText(), *chart);
    SetupLegend(*chart, false);
    ApplyPenStyles(*chart);
    ChartSeriesHelpers::InitLineSeries(*line, seriesColor(0), ChartSeriesHelpers::lmInitial);
    ChartSeriesHelpers::InitSeriesPointer(line->pointer);
    return chart;
}

void TChart2DForm::CreateLineChart(int id, bool makeCurrent, int chartType) {
    SetModified();
    std::string errorText;
    PLATFORM::ChartModel * chart = MakeLineChart(id, chartType, errorText);
    if (chart == nullptr) {
        m_boxes->error("Error while creating LineSeries", errorText);
        return;
    }
    // Adding the first item to an empty combo box selects it and emits a signal, which must not
    // switch charts here. Rows have to follow the order of the charts, because SetCurrentChart
    // uses the chart index as the row.
    const QSignalBlocker blocker(ChartSelectionBox);
    ChartSelectionBox->addItem(QString::fromStdString(GetChartManager().GetChartInfosOf(chart).GetName()));
    ChartSelectionBox->setEnabled(ChartSelectionBox->count() > 1);
    if (makeCurrent)
        SetCurrentChart(chart);
}

// Here currentIndex counts within ids, not within the window's charts, and a value outside that
// range, such as -1, leaves the current chart alone. The first data set that fails ends the loop,
// and the charts made before it stay.
void TChart2DForm::CreateLineCharts(const std::vector<int> & ids, int currentIndex, int chartType) {
    SetModified();
    PLATFORM::ChartModel * current = nullptr;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        std::string errorText;
        PLATFORM::ChartModel * chart = MakeLineChart(ids[i], chartType, errorText);
        if (chart == nullptr)
            break;
        if (static_cast<int>(i) == currentIndex)
            current = chart;
    }
    // The box gets its new rows through this call. With two rows present and new charts at 2 and
    // 3, index 2 lies beyond the rows, so SetCurrentChart fills the whole box again.
    if (current != nullptr)
        SetCurrentChart(current);
}

// Accepts only a line chart and a data set of kind 1, and false means no line was added. The
// reason from the data manager is not passed on.
bool TChart2DForm::AddLineToChart(PLATFORM::ChartModel * chart, int id) {
    if (chart == nullptr || ChartSeriesHelpers::GetChartKind(*chart) != SeriesEnums::stLine || DataKindOf(id) != 1)
        return false;
    const int index = GetChartManager().FindChart(chart);
    if (index < 0)
        return false;
    std::string errorText;
    const int s = dataManager.Add2DDataToChart(index, id, true, true, errorText);
    if (s < 0)
        return false;
    chart->changed();
    return true;
}

void TChart2DForm::SetChartTitle(const std::string & text, PLATFORM::ChartModel & chart) {
    chart.title.text.clear();
    chart.title.text.push_back(text);
    chart.title.alignment = 2;
    single::KurvexGlobals::instance()->chartFonts().fonts[CChartFonts::Title].WriteTo(chart.title.font);
    chart.title.visible = true;
    chart.changed();
}

void TChart2DForm::SetupLegend(PLATFORM::ChartModel & chart, bool visible) {
    chart.legend.visible = visible;
    QAction * viewLegend = Command("act_ViewLegend");
    viewLegend->setChecked(visible);
    SetCommandEnabled(Command("RemoveLegItem"), visible);
    chart.legend.alignment = PLATFORM::LegendAlignment::Right;
    const bool field = IsFieldChart(chart);
    chart.legend.style = field ? 2 : 1;
    chart.legend.topPos = field ? 10 : 30;
    if (field) {
        // the palette's steps beside the plot, which gives way to them, not
        // over the middle of the map
        chart.legend.customPosition = false;
        chart.legend.resizeChart = true;
        chart.changed();
        return;
    }
    chart.legend.customPosition = true;
    // a chart not drawn yet has no size: it will take the chart area's (the
    // window's, as long as the window is not laid out)
    int width = chart.width, height = chart.height;
    // The fallback size serves only to place the legend and is not stored in the chart. For an
    // area of 800 by 600 the legend's corner lands at left 400 and top 300.
    if (width <= 0 || height <= 0) {
        const QSize area = isVisible() && ChartArea != nullptr ? ChartArea->size() : size();
        width = area.width();
        height = area.height();
    }
    chart.legend.top = height / 2;
    chart.legend.left = width / 2;
    chart.changed();
}

void TChart2DForm::ApplyPenStyles(PLATFORM::ChartModel & chart) {
    for (int kind = 1; kind <= 5; ++kind) {
        PLATFORM::ChartAxis & axis = chart.axis(CAxisInformation::ChartAxisOf(kind));
        // Axes that are hidden at this moment are left untouched.
        if (axis.visible)
            GetChartManager().GetPenStyles().ApplyToAxis(axis);
    }
    chart.changed();
}

// --- the current chart -----------------------------------------------------------

bool TChart2DForm::IsFieldChart(const PLATFORM::ChartModel & chart) const {
    const int kind = ChartSeriesHelpers::GetChartKind(chart);
    return kind >= 2 && kind <= 5;
}

bool TChart2DForm::CanShowCross(const PLATFORM::ChartModel & chart) const {
    // Kind 2 counts as a field chart but has no cross, so this is not the same range as in
    // IsFieldChart.
    const int kind = ChartSeriesHelpers::GetChartKind(chart);
    return kind == 1 || (kind >= 3 && kind <= 5);
}

bool TChart2DForm::IsProfileLineChart(const PLATFORM::ChartModel & chart) const {
    const PLATFORM::ChartSeries * first = ChartSeriesHelpers::GetDataSeries(chart, 0);
    if (first == nullptr)
        return false;
    const DimOutp * data = dataManager.GetDataOfSeriesOnly(first);
    // The chart is judged by its first data series alone: data of kind 2, which are profiles,
    // drawn as a chart of kind 1.
    return data != nullptr && data->outputType() == 2 && ChartSeriesHelpers::GetChartKind(chart) == 1;
}

bool TChart2DForm::IsSingleSeriesChart(const PLATFORM::ChartModel & chart) const {
    const PLATFORM::ChartSeries * first = ChartSeriesHelpers::GetDataSeries(chart, 0);
    if (first == nullptr)
        return false;
    const DimOutp * data = dataManager.GetDataOfSeriesOnly(first);
    if (data == nullptr || (data->outputType() != 1 && data->outputType() != 5))
        return false;
    return ChartSeriesHelpers::GetDataSeriesCount(chart) == 1;
}

bool TChart2DForm::SetCurrentChart(PLATFORM::ChartModel * chart) {
    ChartManager & charts = GetChartManager();
    // Null means the current chart, so a call without a chart brings commands, status texts and
    // the selection box back in line with it.
    if (chart == nullptr)
        chart = charts.GetCurrentChart();
    if (chart == nullptr)
        return false;
    // The manager must switch first, because the chart infos and the index read below are those of
    // its current chart. If a later step throws, false is returned although the manager has
    // already switched.
    if (charts.SetCurrentChart(chart) < 0)
        return false;
    try {
        timePointDialog.Close();
        if (PLATFORM::ChartView * view = ViewOf(chart))
            ChartArea->setCurrentWidget(view);
        const int kind = ChartSeriesHelpers::GetChartKind(*chart);
        const bool depthHidden = !chart->axis(PLATFORM::AxisKind::Depth).visible || !chart->view3D.view3D;
        SetCommandEnabled(Command("tbtn_IncludeLines"), depthHidden);
        SetCommandEnabled(Command("InsertLinesItem"), depthHidden);
        const bool profileLines = IsProfileLineChart(*chart);
        const bool dataCommands = !IsFieldChart(*chart) && !profileLines;
        SetCommandEnabled(Command("act_AddData"), dataCommands);
        SetCommandEnabled(Command("act_DataDialog"), dataCommands);
        const PLATFORM::ChartSeries * first = ChartSeriesHelpers::GetDataSeries(*chart, 0);
        const DimOutp * firstData = first != nullptr ? dataManager.GetDataOfSeriesOnly(first) : nullptr;
        SetCommandEnabled(Command("act_TimeSet"),
                          (firstData != nullptr && firstData->outputType() == 3) || profileLines);
        ChartInfos & infos = charts.GetCurrentChartInfos();
        QAction * proportional = Command("mni__ProportionalMainItem");
        proportional->setChecked(infos.IsProportional());
        proportional->setVisible(kind == 3 || kind == 4);
        Command("act_ViewLegend")->setChecked(chart->legend.visible);
        // The cross does not carry over from one chart to the next; each switch starts with it
        // off.
        showCross = false;
        QAction * cross = Command("mni__ShowCross");
        cross->setChecked(false);
        cross->setVisible(CanShowCross(*chart));
        // During live update this panel shows "Live Update", which a change of chart must not
        // overwrite.
        if (!liveUpdate)
            SetStatusText(2, dataManager.GetChartUpdateState(*chart) != 0 ? "Update possible" : "No Update necessary");
        const bool range = dataManager.IsRangeSelected(*chart);
        SetStatusText(3, range ? "Range selected" : "All data selected");
        SetCommandEnabled(Command("SelectWholeRangeChartItem"), range);
        if (isVisible())
            chart->changed();
        const int index = charts.GetCurrentChartIndex();
        // The row is only selected when the box already reaches this index; otherwise the box is
        // behind the manager's list and is filled anew. The blocker keeps the selection from
        // coming back here as a user's choice.
        if (ChartSelectionBox->count() > index) {
            const QSignalBlocker blocker(ChartSelectionBox);
            ChartSelectionBox->setCurrentIndex(index);
        }
        else
            FillChartSelectionBox(chart);
        SetCommandEnabled(Command("act_modelOptions"), infos.GetChartType() == 6);
        return true;
    }
    catch (const std::exception &) {
        return false;
    }
}

void TChart2DForm::FillChartSelectionBox(PLATFORM::ChartModel * chart) {
    ChartManager & charts = GetChartManager();
    int index = 0;
    if (chart != nullptr) {
        index = charts.FindChart(chart);
        // The check comes before the box is cleared, so an unlisted chart leaves its rows as they
        // were. SetCurrentChart turns this exception into false. A null chart skips the check and
        // selects row 0.
        if (index < 0)
            throw std::length_error("No chart in list");
    }
    const QSignalBlocker blocker(ChartSelectionBox);
    ChartSelectionBox->clear();
    for (std::size_t i = 0; i < charts.GetChartCount(); ++i)
        ChartSelectionBox->addItem(QString::fromStdString(charts.GetChartInfos(static_cast<int>(i)).GetName()));
    ChartSelectionBox->setCurrentIndex(index);
    ChartSelectionBox->setEnabled(charts.GetChartCount() > 1);
}

void TChart2DForm::EnableDataCommands(bool on) {
    Command("Daten1")->setEnabled(on);
    SetCommandEnabled(Command("ChangeDataItem"), on);
    SetCommandEnabled(Command("act_OpenChart"), on);
    SetCommandEnabled(Command("act_AddChart"), on);
    SetCommandEnabled(Command("act_AddData"), on);
}

// --- approximations shown and taken off by the analysis dialogs ------------------

void TChart2DForm::ShowApproximationInChart(int id) {
    ChartManager & charts = GetChartManager();
    if (!charts.HasCurrentChart())
        return;
    dataManager.AddApproximationToChart(charts.GetCurrentChartIndex(), id, std::string(), true, false);
}

void TChart2DForm::RemoveApproximationFromChart(int id) {
    ChartManager & charts = GetChartManager();
    PLATFORM::ChartModel * chart = charts.GetCurrentChart();
    ApproxiOutp * data = dataManager.dataApproximation(id);
    if (chart == nullptr || data == nullptr)
        return;
    for (PLATFORM::ChartSeries * series : dataManager.GetSeriesOfData(chart, id)) {
        if (dynamic_cast<PLATFORM::LineSeries *>(series) == nullptr)
            continue;
        // The chart must keep at least one data series. The count is asked again on each pass:
        // with two series of this approximation and no others, the first is removed and the second
        // stays.
        if (ChartSeriesHelpers::GetDataSeriesCount(*chart) <= 1)
            break;
        data->setInChart(false);
        data->removeChartIndex(charts.GetCurrentChartIndex());
        dataManager.RemoveSeries(series);
        chart->changed();
        // The axes may have been stretched by the removed line, so they are fitted again to the
        // series that remain.
        AdjustChartAxes(*chart, true);
        SetModified();
    }
}

// --- axis titles kept with the data set -------------------------------------------------

void TChart2DForm::StoreLineAxisTitles(const PLATFORM::ChartSeries * series, const PLATFORM::ChartModel & chart) {
    DimOutp * data = series != nullptr ? dataManager.GetDataOfSeriesOnly(series) : nullptr;
    if (data == nullptr)
        return;
    const std::string & bottom = chart.axis(PLATFORM::AxisKind::Bottom).title;
    const std::string & left = chart.axis(PLATFORM::AxisKind::Left).title;
    // Profiles keep the bottom title as Y and the left one as Z, while time series use X and Y.
    // Since the parameter also selects the unit in storeAxisTitle, mixing up the two cases would
    // write the wrong unit into the header. Data of other kinds are left unchanged.
    if (data->outputType() == 2) {
        storeAxisTitle(data->header(), DimHeader::Y_TITLE, bottom);
        storeAxisTitle(data->header(), DimHeader::Z_TITLE, left);
    }
    else if (data->outputType() == 1) {
        storeAxisTitle(data->header(), DimHeader::X_TITLE, bottom);
        storeAxisTitle(data->header(), DimHeader::Y_TITLE, left);
    }
}

void TChart2DForm::StoreFieldAxisTitles(const PLATFORM::ChartSeries * series, const PLATFORM::ChartModel & chart) {
    // A null series also fails this cast and throws, whereas StoreLineAxisTitles quietly returns
    // for null.
    if (dynamic_cast<const PLATFORM::PaletteSeries *>(series) == nullptr)
        throw ChartSeriesError(" No TCustom3DSeries in SetDataAxisTitle");
    DimOutp * data = dataManager.GetDataOfSeriesOnly(series);
    if (data == nullptr)
        return;
    DimHeader & header = data->header();
    storeAxisTitle(header, DimHeader::X_TITLE, chart.axis(PLATFORM::AxisKind::Bottom).title);
    // In the 3D view the left axis carries Z and the depth axis Y. In the flat view the left axis
    // carries Y, and the stored Z title is not touched.
    if (chart.view3D.view3D) {
        storeAxisTitle(header, DimHeader::Z_TITLE, chart.axis(PLATFORM::AxisKind::Left).title);
        storeAxisTitle(header, DimHeader::Y_TITLE, chart.axis(PLATFORM::AxisKind::Depth).title);
    }
    else
        storeAxisTitle(header, DimHeader::Y_TITLE, chart.axis(PLATFORM::AxisKind::Left).title);
}
