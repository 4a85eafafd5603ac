// Cuts through profiles and the built-in isopleth curves as line series of
// a chart window's charts.

#include "post_processor/chart_data/DimDataManager.h"

#include <memory>

#include "base/Exception.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/LineSeries.h"
#include "post_processor/chart_data/IsoplethSeries.h"
#include "post_processor/chart_model/AxisSetup.h"
#include "post_processor/chart_model/ChartInfos.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/GuiTools.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Dim3DOutp.h"

using PLATFORM::ChartModel;
using PLATFORM::ChartSeries;
using PLATFORM::LineSeries;

namespace {

/*! The title of a cut: "<project file> - <source file>", or the data
    set's name without project. */
std::string cutTitle(const DimOutp & profile) {
    const std::string project = profile.projectName();
    if (project.empty())
        return profile.name();
    // Building a path from either name may throw ZBL::Exception. The title then falls back to the
    // data set's name, so an odd file name cannot stop a cut from being added.
    try {
        const std::string source = profile.fileName();
        // Project "a/run.prj" with source "b/out.dat" gives "run.prj - out.dat"; without a source
        // file the data set's name takes the second half.
        return ZBL::Path(project).filename().str() + " - " +
               (source.empty() ? profile.name() : ZBL::Path(source).filename().str());
    }
    catch (ZBL::Exception &) {
        return profile.name();
    }
}

} // namespace

int DimDataManager::Add3DDataToChart(int chartIndex, int profileId, bool keepSeries, int cutKind, int cutIndex,
                                     std::string & errorText) {
    errorText.clear();
    if (m_charts == nullptr || m_charts->GetChartCount() == 0) {
        errorText = "No charts exisists.";
        return -1;
    }
    ChartModel * chart = m_charts->GetChart(chartIndex);
    if (chart == nullptr) {
        errorText = "No charts exisists.";
        return -1;
    }
    Dim3DOutp * profile = data3D(profileId);
    if (profile == nullptr) {
        errorText = "Data doesn't represent 3D valus.";
        return -1;
    }
    const std::size_t n = ChartSeriesHelpers::GetDataSeriesCount(*chart);
    // The duplicate test matters only when series are kept, since otherwise the old ones are
    // removed below. It goes by the profile's tag, so a second cut of the same profile is refused
    // even at another index.
    if (keepSeries && ChartSeriesHelpers::FindDataSeriesByTag(*chart, profileId) >= 0) {
        errorText = "Data set already in chart.";
        return -1;
    }
    if (!keepSeries && n > 0)
        RemoveDataSeries(*chart);
    // Counted again because the removal above changes the number. With two data series kept, place
    // is 2 and the function ends by returning 3 - 1 = 2.
    const std::size_t place = ChartSeriesHelpers::GetDataSeriesCount(*chart);
    const bool first = place == 0;

    LineSeries & series = chart->addSeries(cutTitle(*profile));
    ChartSeriesHelpers::InitAddedLine(*chart, series, place);
    series.tag = profileId;
    series.active = true;
    series.xValueSource = profile->name();
    // RecutProfileLine reads this pair back and prefers its index to the one in the link, provided
    // the kind matches and the index lies within the profile.
    series.yValueSource = ChartSeriesHelpers::IntPairToString(cutKind, cutIndex);
    // The series is filled before it is linked, so a failed fill has no connection to undo and
    // taking the series off the chart is enough.
    if (!Create2DProfile(series, profileId, chartIndex, cutKind, cutIndex, errorText)) {
        chart->removeSeries(std::size_t(chart->indexOf(&series)));
        return -1;
    }
    // The link stores the cut kind and index as its kind and value; RecutProfileLine needs both to
    // make the cut again.
    const int code = Connect(profileId, chart, &series, cutKind, cutIndex, 0);
    if (code != 0)
        throw connection_error("Error while connecting data and chart", code, profileId);
    // Later series leave the axes as the first one set them up.
    if (first) {
        ChartInfos & record = m_charts->GetChartInfos(chartIndex);
        AxisSetup::SetBottomAxisFromData(*profile, record, true);
        AxisSetup::SetLeftAxisFromData(*profile, record, true);
    }
    return int(ChartSeriesHelpers::GetDataSeriesCount(*chart)) - 1;
}

// Stores the cut as a temporary time series, copies its points into the series and removes it
// again, also when the fill fails or throws. Points are added to what the series holds, so a
// caller that refills must clear it first.
bool DimDataManager::Create2DProfile(ChartSeries & series, int profileId, int chartIndex, int cutKind, int cutIndex,
                                     std::string & errorText) {
    errorText.clear();
    if (data3D(profileId) == nullptr) {
        errorText = "Wrong data id";
        return false;
    }
    // FillLineSeries would take -1 as "no conversion", but a cut has to be converted for a real
    // chart, so -1 is refused here.
    if (chartIndex == -1 || m_charts == nullptr || chartIndex >= int(m_charts->GetChartCount())) {
        errorText = "Wrong chart id";
        return false;
    }
    // A negative index is caught before the cast, which would turn -1 into the largest unsigned
    // value.
    const int cutId = cutIndex < 0 ? -1 : add2DFromDim3D(profileId, cutKind, unsigned(cutIndex));
    Dim2DOutp * cut = cutId < 0 ? nullptr : data2D(cutId);
    if (cut == nullptr) {
        // An id was given but no time series can be read under it; it is removed so that nothing
        // temporary stays in the store.
        if (cutId >= 0)
            RemoveData(cutId);
        errorText = "Cannot create 2D profile from given 3D data set.";
        return false;
    }
    // the cut is filled like a time series: into the units of the axes
    bool ok = false;
    try {
        // The tag names the profile, not the temporary cut, whose id is void once this method
        // returns.
        series.tag = profileId;
        ok = FillLineSeries(series, *cut, *cut, chartIndex, true, errorText);
    }
    catch (...) {
        RemoveData(cutId);
        throw;
    }
    RemoveData(cutId);
    return ok;
}

// Gives all line series of the profile in this chart the same cut. It stops at the first series
// that is no line or fails to fill; series handled before that keep their new points.
bool DimDataManager::RefillProfileCuts(ChartModel & chart, int profileId, int cutKind, int cutIndex) {
    if (!IsDataInChart(data3D(profileId), &chart))
        return false;
    try {
        const int chartIndex = m_charts->FindChart(&chart);
        for (ChartSeries * s : GetSeriesOfData(&chart, profileId)) {
            if (dynamic_cast<LineSeries *>(s) == nullptr)
                return false;
            s->clear();
            std::string error;
            if (!Create2DProfile(*s, profileId, chartIndex, cutKind, cutIndex, error))
                return false;
        }
    }
    catch (std::exception &) {
        return false;
    }
    return true;
}

// Unlike a cut, the curve is a data set of its own, so its own id serves as tag and link, and a
// second request for the same curve is found by that id.
int DimDataManager::AddIsoplethData(int chartIndex, int surface, int kind, std::string & errorText) {
    errorText.clear();
    if (m_charts == nullptr || m_charts->GetChartCount() == 0 || m_charts->GetChart(chartIndex) == nullptr) {
        errorText = "No charts exists in chaert manager";
        return -1;
    }
    ChartInfos & record = m_charts->GetChartInfos(chartIndex);
    if (record.GetChartType() != 6) {
        errorText = "Wrong chart type. Must be an isopleth chart";
        return -1;
    }
    ChartModel & chart = *m_charts->GetChart(chartIndex);
    Dim2DOutp * curve = isoplethData(surface, kind);
    if (curve == nullptr) {
        errorText = "Wrong isopleth settings";
        return -1;
    }
    const int id = curve->id();
    if (ChartSeriesHelpers::FindDataSeriesByTag(chart, id) >= 0) {
        errorText = "Data set already in chart.";
        return -1;
    }
    LineSeries & series = chart.addSeries(curve->name());
    series.xOrder = PLATFORM::ValueOrder::None;
    series.vertAxis = PLATFORM::AxisKind::Left;
    series.active = true;
    series.xValueSource = IsoplethSurfacePrefix + std::to_string(surface);
    series.yValueSource = IsoplethKindPrefix + std::to_string(kind);
    series.tag = id;
    // Linked before the fill, the reverse of Add3DDataToChart: an axis counts as showing data only
    // through a linked series, and the fill converts into the units of such axes.
    const int code = Connect(id, &chart, &series, 0, 0, 0);
    if (code != 0) {
        errorText = "Error while connecting data and chart";
        throw connection_error(errorText, code, id);
    }
    if (!AddDim2DToLineSer(series, id, chartIndex, errorText)) {
        // Disconnected while the series still exists, so that no connection is left pointing to a
        // removed series.
        DisconnectSeries(&series);
        chart.removeSeries(std::size_t(chart.indexOf(&series)));
        return -1;
    }
    AxisSetup::SetLeftAxisFromData(*curve, record, false);
    // The colour depends on the kind alone, so curves of one kind look alike for different
    // surfaces.
    ChartSeriesHelpers::InitLineSeries(series, seriesColor(unsigned(kind)), ChartSeriesHelpers::lmIsopleth);
    ChartSeriesHelpers::InitSeriesPointer(series.pointer);
    return int(ChartSeriesHelpers::GetDataSeriesCount(chart)) - 1;
}
