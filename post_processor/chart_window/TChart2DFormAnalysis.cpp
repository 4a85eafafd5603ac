// The Analyze menu (the curve fits, Restore and the analysis and
// damage-model dialogs) and the Layouts submenu of the chart window.

#include "post_processor/chart_window/TChart2DForm.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include <QAction>
#include <QMenu>

#include "base/SafeFileWriter.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/WindowFrame.h"
#include "post_processor/analysis/dialogs/AnalysisToolDialogs.h"
#include "post_processor/chart_data/ChartUpdateTools.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/data/DimOutp.h"
#include "post_processor/styling/TFormChartLayouts.h"

namespace {

const char * const LAYOUT_EXTENSION = "kxlay";
const char * const LAYOUT_FILTER = "Kurvex Layout Files|*.kxlay";

// Load and save share these options, so both dialogs use the same filter and the same starting
// directory. The directory is read anew at each call, so it follows the last chart directory as it
// is when the command runs.
PLATFORM::FileDialogOptions layoutFileOptions() {
    PLATFORM::FileDialogOptions options;
    options.defaultExt = LAYOUT_EXTENSION;
    options.fileName = "*.kxlay";
    options.filter = LAYOUT_FILTER;
    options.initialDir = single::KurvexGlobals::instance()->lastChartDirectory().str();
    return options;
}

} // namespace

// Gives the window its analysis dialogs and ties the command names to handlers. The handlers look
// up the dialogs and the current chart when they run, not here, so a later change of chart needs
// no new connection.
void TChart2DForm::ConnectAnalysisCommands(AnalysisDialogs * analysisDialogs) {
    // A passed object stays the caller's: the empty deleter keeps the shared pointer from deleting
    // it, so it must outlive the commands that use it. With null the window creates its own
    // dialogs, and the pointer deletes them.
    if (analysisDialogs != nullptr)
        m_analysisDialogs.reset(analysisDialogs, [](AnalysisDialogs *) {});
    else
        m_analysisDialogs.reset(new AnalysisToolDialogs(*m_modalRunner, m_boxes, m_settings));

    // The five fits differ only in the kind handed to RunFit, so one table and one loop connect
    // them. A further fit needs a row here and its value in FitKind.
    const struct {
        const char *            handler;
        AnalysisDialogs::FitKind kind;
    } fits[] = {{"LinearAnalyzeClick", AnalysisDialogs::fkLinear},
                {"SquareAnalyzeClick", AnalysisDialogs::fkQuadratic},
                {"Expo42AnalyzeClick", AnalysisDialogs::fkExponential},
                {"SorptionE2AnalyzeClick", AnalysisDialogs::fkSorption},
                {"mni_CosineWaveClick", AnalysisDialogs::fkCosineWave}};
    for (const auto & fit : fits) {
        // Copied so that the handler captures the value. The table is local and is gone by the
        // time a command runs, so a captured reference into it would dangle.
        const AnalysisDialogs::FitKind kind = fit.kind;
        ConnectCommand(fit.handler, [this, kind]() {
            Analysis().RunFit(kind, *this, GetChartManager().GetCurrentChart());
        });
    }
    ConnectCommand("RestoreAnalyzeItemClick", [this]() { RestoreAnalyzeItemClick(); });
    ConnectCommand("act_isoplethMouldExecute", [this]() { Analysis().IsoplethMould(*this); });
    ConnectCommand("act_mouldViitanenExecute", [this]() { Analysis().ViitanenMould(*this); });
    ConnectCommand("act_woodDegradationViitanenExecute", [this]() { Analysis().ViitanenWoodDegradation(*this); });
    ConnectCommand("act_woodDamageWTA68Execute", [this]() { Analysis().WoodDamageWTA68(*this); });
    ConnectCommand("mni_Joindatasets1Click", [this]() { Analysis().JoinData(*this); });
    ConnectCommand("act_smoothingExecute", [this]() { Analysis().Smoothing(*this); });
    ConnectCommand("act_modelOptionsExecute", [this]() { act_modelOptionsExecute(); });
    ConnectCommand("act_LengthCalculationExecute", [this]() { act_LengthCalculationExecute(); });
    ConnectCommand("mni_2SeriesTimeAreaClick", [this]() { mni_2SeriesTimeAreaClick(); });
    ConnectCommand("mni_FrontdepthClick", [this]() { mni_FrontdepthClick(); });
    ConnectCommand("CalculationsAnalyzeItemClick", [this]() { CalculationsAnalyzeItemClick(); });

    ConnectCommand("act_SetLayoutExecute", [this]() { act_SetLayoutExecute(); });
    ConnectCommand("act_GetLayoutExecute", [this]() { act_GetLayoutExecute(); });
    ConnectCommand("act_LoadLayoutsExecute", [this]() { act_LoadLayoutsExecute(); });
    ConnectCommand("act_SaveLayoutsExecute", [this]() { act_SaveLayoutsExecute(); });

    // Qt emits aboutToShow just before a menu opens, so the enabled states are worked out from the
    // data at that moment. findChild gives null if the window has no menu of that name, and the
    // refresh is then not connected.
    if (QMenu * analyze = findChild<QMenu *>("AnalyzeMain"))
        connect(analyze, &QMenu::aboutToShow, this, [this]() { AnalyzeMainClick(); });
    if (QMenu * layouts = findChild<QMenu *>("mni_LayoutsMain"))
        connect(layouts, &QMenu::aboutToShow, this, [this]() { mni_LayoutsMainClick(); });
}

// --- the Analyze menu -----------------------------------------------------------

void TChart2DForm::AnalyzeMainClick() {
    const PLATFORM::ChartModel * chart = GetChartManager().GetCurrentChart();
    if (QAction * approximations = Command("ApproximationsAnalyze"))
        approximations->setEnabled(chart != nullptr && IsSingleSeriesChart(*chart));
    // These two counts go over the whole data manager, not the current chart, so the items can be
    // enabled while the chart shows none of that data.
    SetCommandEnabled(Command("CalculationsAnalyzeItem"), dataManager.count(1) > 0);
    SetCommandEnabled(Command("mni_Frontdepth"), dataManager.count(2) > 0);
    // Restore needs both conditions: data of output type 5 in the manager and a series of the
    // current chart that shows such data. With one such data set loaded but drawn on another
    // chart, the item stays disabled.
    bool approximationShown = false;
    if (chart != nullptr)
        for (std::size_t i = 0; i < ChartSeriesHelpers::GetDataSeriesCount(*chart); ++i) {
            const DimOutp * data = dataManager.GetDataOfSeriesOnly(ChartSeriesHelpers::GetDataSeries(*chart, i));
            if (data != nullptr && data->outputType() == 5)
                approximationShown = true;
        }
    SetCommandEnabled(Command("RestoreAnalyzeItem"), dataManager.count(5) > 0 && approximationShown);
}

// Takes the fitted lines (output type 5) off the current chart and then drops their data. The data
// has to go last, since a series is recognised as a fitted line through its data.
void TChart2DForm::RestoreAnalyzeItemClick() {
    PLATFORM::ChartModel * chart = GetChartManager().GetCurrentChart();
    // A chart with a single data series is left as it is, even if that series is a fitted line.
    if (chart != nullptr && ChartSeriesHelpers::GetDataSeriesCount(*chart) > 1) {
        // The series are collected first and removed in a second loop. Removal during the walk by
        // index could shift the rest: with fitted lines at 1 and 2, taking out 1 would move the
        // other to 1 while the loop goes on to 2.
        std::vector<PLATFORM::ChartSeries *> approximations;
        for (std::size_t i = 0; i < ChartSeriesHelpers::GetDataSeriesCount(*chart); ++i) {
            PLATFORM::ChartSeries * series = ChartSeriesHelpers::GetDataSeries(*chart, i);
            const DimOutp * data = dataManager.GetDataOfSeriesOnly(series);
            if (data != nullptr && data->outputType() == 5 && dynamic_cast<PLATFORM::LineSeries *>(series) != nullptr)
                approximations.push_back(series);
        }
        for (PLATFORM::ChartSeries * series : approximations) {
            dataManager.RemoveSeries(series);
            chart->changed();
            AdjustChartAxes(*chart, true);
            SetModified();
        }
    }
    // Outside the chart test, so the approximations leave the data manager even when no chart is
    // current.
    dataManager.RemoveApproximations();
}

void TChart2DForm::act_modelOptionsExecute() {
    ChartManager & charts = GetChartManager();
    // HasCurrentChart has to come first, because the chart infos are looked up by the current
    // index. Charts of a type other than 6 have no model options here, and the command does
    // nothing.
    if (!charts.HasCurrentChart() || charts.GetChartInfos(charts.GetCurrentChartIndex()).GetChartType() != 6)
        return;
    Analysis().ModelOptions(*this);
}

void TChart2DForm::act_LengthCalculationExecute() {
    if (PLATFORM::ChartModel * chart = GetChartManager().GetCurrentChart())
        Analysis().LineLength(dataManager, chart);
}

void TChart2DForm::mni_2SeriesTimeAreaClick() {
    // -1 marks a place for which no series was found. The walk takes the first two line series of
    // output type 1 in chart order: with types 2, 1, 1, 1 it takes the ids of the second and third
    // series and stops.
    int ids[2] = {-1, -1};
    int found = 0;
    if (const PLATFORM::ChartModel * chart = GetChartManager().GetCurrentChart())
        for (std::size_t i = 0; i < ChartSeriesHelpers::GetDataSeriesCount(*chart) && found < 2; ++i) {
            const PLATFORM::ChartSeries * series = ChartSeriesHelpers::GetDataSeries(*chart, i);
            if (dynamic_cast<const PLATFORM::LineSeries *>(series) == nullptr)
                continue;
            const DimOutp * data = dataManager.GetDataOfSeriesOnly(series);
            if (data != nullptr && data->outputType() == 1)
                ids[found++] = data->id();
        }
    // Runs also with fewer than two finds, or without a chart; TimeArea then gets -1 for what is
    // missing.
    Analysis().TimeArea(dataManager, ids[0], ids[1]);
}

void TChart2DForm::mni_FrontdepthClick() {
    const int id = Analysis().FrontDepth(dataManager);
    // -1 means that there is no new data set to draw.
    if (id != -1)
        CreateLineChart(id, true, 1);
}

void TChart2DForm::CalculationsAnalyzeItemClick() {
    std::vector<int> newIds;
    const int result = Analysis().Calculate(dataManager, GetChartManager().GetCurrentChartIndex(), newIds);
    // A chart is created for results 1 and 2 alone, and not for an empty id list.
    if ((result == 1 || result == 2) && !newIds.empty())
        CreateLineCharts(newIds, 0, 1);
}

// --- layouts -----------------------------------------------------------------------

void TChart2DForm::mni_LayoutsMainClick() {
    // Applying and saving need at least one layout. Loading is left alone, since it can bring in
    // the first one.
    const bool any = !layoutManager.entries().empty();
    SetCommandEnabled(Command("act_SetLayout"), any);
    SetCommandEnabled(Command("act_SaveLayouts"), any);
}

void TChart2DForm::act_SetLayoutExecute() {
    // The menu sets the enabled state as it opens; the list is tested again here for a run that
    // did not come through the menu.
    if (layoutManager.entries().empty()) {
        m_boxes->error("Error!", "No layouts defined.");
        return;
    }
    PLATFORM::ChartModel * chart = GetChartManager().GetCurrentChart();
    if (chart == nullptr)
        return;
    TFormChartLayouts dialog(nullptr, layoutManager, *chart, true, *m_boxes);
    m_modalRunner->run(dialog);
    // The dialog's own flag decides, not the result of the modal run, so a layout applied before
    // the dialog was closed in some other way still counts.
    if (!dialog.chartChanged())
        return;
    SetModified();
    // the layout's window size becomes the window's; a layout (its file may
    // come from a larger screen) makes the window no larger than the work
    // area or than it is, and a frame that the work area holds moves up and
    // left as far as it must to stay on it (its status bar seen), as a
    // place read from a chart file does
    const QMargins margins = PLATFORM::WindowFrame::margins(*this);
    const QRect work = PLATFORM::WindowFrame::workArea();
    // The chart's window size is without the frame, so the frame margins are taken off the work
    // area before the two are compared. They are added back when the frame is built below.
    const QSize most = work.size().shrunkBy(margins);
    // With room for 1900, a window 1200 wide and a layout of 2000, the width becomes min(2000,
    // max(1900, 1200)) = 1900. A window already 2100 wide goes to 2000.
    const int w = std::min(chart->windowWidth, std::max(most.width(), width()));
    const int h = std::min(chart->windowHeight, std::max(most.height(), height()));
    // A chart without a positive size in both directions leaves the window as it is, and an equal
    // size avoids a needless move.
    if (w > 0 && h > 0 && (w != width() || h != height())) {
        QRect frame(PLATFORM::WindowFrame::geometry(*this).topLeft(), QSize(w, h).grownBy(margins));
        // A frame larger than the work area keeps its top left corner, because no move could make
        // it fit.
        if (!work.isEmpty() && frame.width() <= work.width() && frame.height() <= work.height())
            frame = PLATFORM::WindowFrame::onWorkArea(frame);
        PLATFORM::WindowFrame::place(*this, frame);
    }
}

void TChart2DForm::act_GetLayoutExecute() {
    PLATFORM::ChartModel * chart = GetChartManager().GetCurrentChart();
    if (chart == nullptr)
        return;
    // Opened with false where act_SetLayoutExecute passes true. The window is not marked changed
    // afterwards.
    TFormChartLayouts dialog(nullptr, layoutManager, *chart, false, *m_boxes);
    m_modalRunner->run(dialog);
}

void TChart2DForm::act_LoadLayoutsExecute() {
    const PLATFORM::FileDialogResult chosen = m_fileDialogs->openFile(layoutFileOptions());
    if (chosen.accepted)
        LoadLayoutFile(chosen.file());
}

void TChart2DForm::act_SaveLayoutsExecute() {
    const PLATFORM::FileDialogResult chosen = m_fileDialogs->saveFile(layoutFileOptions());
    if (chosen.accepted)
        SaveLayoutFile(chosen.file());
}

bool TChart2DForm::LoadLayoutFile(const std::string & file) {
    try {
        std::ifstream in(file, std::ios::binary);
        if (!in)
            throw std::runtime_error("Cannot open file");
        // The file is read into a separate manager and merged only once Read has returned, so a
        // file that fails half way leaves the window's layouts untouched.
        ChartLayoutManager read;
        read.Read(in);
        layoutManager.Merge(read);
        return true;
    }
    catch (const std::exception & e) {
        m_boxes->error("Error!", "Error while reading layout file:\n" + file + "\n" + e.what());
        return false;
    }
}

// Returns true only if both the opening and the commit succeed. The commit result replaces that of
// the opening, so one message covers both failures.
bool TChart2DForm::SaveLayoutFile(const std::string & file) {
    ZBL::SafeFileWriter writer(file);
    bool written = writer.open();
    if (written) {
        layoutManager.Write(writer.stream());
        written = writer.commit();
    }
    if (!written)
        m_boxes->error("Error!", "Cannot write file " + file);
    return written;
}
