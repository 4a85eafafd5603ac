// Time series and approximations in line series: creating, filling with
// the axes' units, refilling after the data changed and changing the data
// a series shows.

#include "post_processor/chart_data/DimDataManager.h"

#include <functional>
#include <memory>

#include "base/Exception.h"
#include "base/Path.h"
#include "platform/TColor.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/MessageBoxes.h"
#include "post_processor/chart_data/XY_UnitConv.h"
#include "post_processor/chart_model/AxisSetup.h"
#include "post_processor/chart_model/ChartInfos.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/GuiTools.h"
#include "post_processor/data/ApproxiOutp.h"
#include "post_processor/data/CreatorBase.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/data/DimOutp.h"

using PLATFORM::AxisKind;
using PLATFORM::ChartModel;
using PLATFORM::ChartSeries;
using PLATFORM::LineSeries;

namespace {

/*! The last component of a path written with either separator. */
std::string lastComponent(const std::string & path) {
    // A path without a separator comes back whole, and one that ends in a separator gives an empty
    // string, for which seriesTitle falls back to the data set's name.
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Cuts at the last dot, so "run.1.out" becomes "run.1". It knows nothing of folders: a dot in a
// folder name would cut the path there, so callers pass it a last component.
std::string withoutExtension(const std::string & name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

/*! "project - source file" when the header names a project, else the
    data set's name. */
std::string seriesTitle(const DimOutp & data) {
    const std::string project = data.projectName();
    if (project.empty())
        return data.name();
    // With project "C:\work\House.prj" and source file "out/temp.out" the title becomes "House -
    // temp.out": the project loses its extension, the source file keeps it.
    const std::string source = lastComponent(data.fileName());
    return withoutExtension(lastComponent(project)) + " - " + (source.empty() ? data.name() : source);
}

/*! The title of a series changed to show \a data: its name without the
    extension. */
std::string changedTitle(const DimOutp & data) {
    try {
        return ZBL::Path(data.name()).withoutExtension().str();
    }
    catch (const ZBL::Exception &) {
        return data.name();
    }
}

// Gives the index under which the axis records and AxisShowsData know the vertical axis of a
// series: 0 for left, 1 for whatever else. Index 2 is the bottom axis.
std::size_t verticalRecord(const ChartSeries & series) {
    return series.vertAxis == AxisKind::Left ? 0 : 1;
}

/*! Runs the fill of a series inside its update bracket: the views are told
    once, when the fill ends on whatever path. */
class SeriesUpdate {
public:
    // Keeps a reference and no copy, so the series must outlive this object. The constructor
    // leaves the series alone; the work is in the destructor, which also runs on early returns and
    // exceptions.
    explicit SeriesUpdate(ChartSeries & series) : m_series(series) {}
    ~SeriesUpdate() { m_series.repaintChart(); }
    SeriesUpdate(const SeriesUpdate &) = delete;
    SeriesUpdate & operator=(const SeriesUpdate &) = delete;

private:
    ChartSeries & m_series;
};

} // namespace

// --- adding ---

int DimDataManager::Add2DDataToChart(int chartIndex, int dataId, bool keepSeries, bool leftAxis,
                                     std::string & errorText) {
    // Adds the line, connects it to its data set, fills it and then sets up the axes. Refusals
    // return -1 with errorText set, while a failed connection throws connection_error after the
    // new line has been taken out again.
    errorText.clear();
    if (m_charts == nullptr || !m_charts->HasCharts()) {
        errorText = "No charts exists in chaert manager";
        return -1;
    }
    ChartModel * chart = m_charts->GetChart(chartIndex);
    if (chart == nullptr) {
        errorText = "No chart at index " + std::to_string(chartIndex) + ".";
        return -1;
    }
    Dim2DOutp * data = data2D(dataId);
    if (data == nullptr || data->outputType() != 1) {
        errorText = "Data set is not an 2D data.";
        return -1;
    }
    // checked before anything is removed, so that a refusal leaves the chart
    if (keepSeries && ChartSeriesHelpers::FindDataSeriesByTag(*chart, dataId) >= 0) {
        errorText = "Data set already in chart.";
        return -1;
    }
    // Counted before the new line exists, so the numbers describe the other lines. With two lines
    // on the left and a new one for the right, n is 2, onLeft 2 and onRight 0: the bottom axis
    // stays as it is and the right axis is set up as one that had no line yet.
    std::size_t n = ChartSeriesHelpers::GetDataSeriesCount(*chart);
    std::size_t onLeft = 0, onRight = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const ChartSeries * s = ChartSeriesHelpers::GetDataSeries(*chart, i);
        onLeft += s->vertAxis == AxisKind::Left ? 1 : 0;
        onRight += s->vertAxis == AxisKind::Right ? 1 : 0;
    }
    // The counts go back to zero with the removed lines, so the new line takes the first place for
    // its colour and its axes are set up as in an empty chart.
    if (!keepSeries && n > 0) {
        RemoveDataSeries(*chart);
        n = 0;
        onLeft = onRight = 0;
    }
    LineSeries & series = chart->addSeries(seriesTitle(*data));
    // A new line draws in the default colour of its place among the lines;
    // its pen follows the series colour (the one the legend, the pen dialog
    // and the colour commands start from), so no dialog shows another colour
    // than the chart.
    ChartSeriesHelpers::InitAddedLine(*chart, series, n);
    series.active = true;
    series.vertAxis = leftAxis ? AxisKind::Left : AxisKind::Right;
    series.xValueSource = data->name();
    series.yValueSource = data->name();
    // The tag is what FindDataSeriesByTag searches for, so it is what lets a later call recognise
    // that this data set is already in the chart.
    series.tag = dataId;
    const int code = Connect(dataId, chart, &series, 0, 0, 0);
    if (code != 0) {
        errorText = "Error while connecting data and chart";
        chart->removeSeries(static_cast<std::size_t>(chart->indexOf(&series)));
        throw connection_error(errorText, code, dataId);
    }
    // The connection already refers to the series here, so a refused fill undoes the steps in
    // reverse: first the connection, then the series.
    if (!AddDim2DToLineSer(series, dataId, chartIndex, errorText)) {
        DisconnectSeries(&series);
        chart->removeSeries(static_cast<std::size_t>(chart->indexOf(&series)));
        return -1;
    }
    chart->changed();
    ChartInfos & record = m_charts->GetChartInfos(chartIndex);
    // The bottom axis is shared by the lines, so it is set up from the first one and left alone
    // for later ones. The vertical axis is handled on each call, with a flag telling whether it
    // had no line before.
    if (n == 0)
        AxisSetup::SetBottomAxisFromData(*data, record, true);
    if (leftAxis)
        AxisSetup::SetLeftAxisFromData(*data, record, onLeft == 0);
    else
        AxisSetup::SetRightAxisFromData(*data, record, onRight == 0);
    return static_cast<int>(ChartSeriesHelpers::GetDataSeriesCount(*chart)) - 1;
}

// Shows one approximation as two lines, its points and its computed curve, with the same title,
// tag and xValueSource. They differ in yValueSource, which later refills and data changes use to
// tell them apart. Refusals return -1 without a text.
int DimDataManager::AddApproximationToChart(int chartIndex, int dataId, const std::string & title, bool keepSeries,
                                            bool showPoints) {
    ChartModel * chart = m_charts != nullptr ? m_charts->GetChart(chartIndex) : nullptr;
    ApproxiOutp * data = dataApproximation(dataId);
    if (chart == nullptr || data == nullptr || data->outputType() != 5)
        return -1;
    if (keepSeries && ChartSeriesHelpers::FindDataSeriesByTag(*chart, dataId) >= 0)
        return -1;
    std::size_t n = ChartSeriesHelpers::GetDataSeriesCount(*chart);
    if (!keepSeries && n > 0) {
        RemoveDataSeries(*chart);
        n = 0;
    }
    // points and curve of one approximation share the colour of their place
    LineSeries & points = chart->addSeries(title);
    ChartSeriesHelpers::InitAddedLine(*chart, points, n);
    // The points line draws markers without a connecting pen, the curve a pen without markers.
    // Hiding the points leaves the line in the chart, so the pair stays complete for
    // ChangeSeriesData.
    points.pointer.visible = showPoints;
    points.pen.visible = false;
    LineSeries & curve = chart->addSeries(title);
    ChartSeriesHelpers::InitAddedLine(*chart, curve, n);
    curve.pointer.visible = false;
    curve.pen.visible = true;
    for (LineSeries * s : { &points, &curve }) {
        s->active = true;
        s->title = title;
        s->xValueSource = data->name();
        s->tag = dataId;
    }
    // These two marks must stay on the pair: RefillApproximationSeries picks the fill by them, and
    // ChangeSeriesData refuses the change when it can't find both.
    points.yValueSource = OriginalSource;
    curve.yValueSource = CalculatedSource;
    // Filled before connecting, the other way round from Add2DDataToChart, so a failed fill has
    // just the two series to remove and no connection to undo. If the points fail, the curve isn't
    // tried.
    const bool filled = FillApproximationPoints(points, *data, chartIndex) &&
                        FillApproximationCurve(curve, *data, chartIndex);
    if (!filled) {
        chart->removeSeries(static_cast<std::size_t>(chart->indexOf(&curve)));
        chart->removeSeries(static_cast<std::size_t>(chart->indexOf(&points)));
        return -1;
    }
    for (LineSeries * s : { &points, &curve }) {
        const int code = Connect(dataId, chart, s, 0, 0, 0);
        if (code != 0)
            throw connection_error("Error while connecting data and chart", code, dataId);
    }
    chart->changed();
    // Axes are set up just for the first data in the chart. Otherwise the fills above have already
    // converted the values into the units of the axes that show data.
    if (n == 0) {
        ChartInfos & record = m_charts->GetChartInfos(chartIndex);
        AxisSetup::SetBottomAxisFromData(*data, record, true);
        AxisSetup::SetLeftAxisFromData(*data, record, true);
    }
    return static_cast<int>(ChartSeriesHelpers::GetDataSeriesCount(*chart)) - 1;
}

// --- filling ---

bool DimDataManager::FillLineSeries(ChartSeries & series, const Dim2DOutp & points, const DimOutp & units,
                                    int chartIndex, bool setUnit, std::string & errorText) {
    // Takes the values from points and the units from the header of units. The two are the same
    // object except for an approximation's curve, whose sampled values are read in the units of
    // the approximation itself. Points are appended, so a caller that refills must clear the
    // series first.
    errorText.clear();
    SeriesUpdate update(series);
    // The selection's end is inclusive: start 3 and end 5 give the points 3, 4 and 5. For empty
    // data last is 0, and the size test in the loops is what keeps point 0 from being read, since
    // 0 <= 0 would let one round through.
    const std::uint32_t first = points.selection().start(0);
    const std::uint32_t last = points.size() == 0 ? 0 : points.selection().end(0);
    ChartModel * chart = m_charts != nullptr ? m_charts->GetChart(chartIndex) : nullptr;
    // Without a chart there are no axis records to convert to, so the values go in as they are.
    if (chartIndex == -1 || chart == nullptr) {
        for (std::uint32_t i = first; points.size() > 0 && i <= last; ++i)
            AddXYToLineSerRaw(series, points.xValue(i), points.value(i));
        return true;
    }
    try {
        ChartInfos & record = m_charts->GetChartInfos(chartIndex);
        const std::size_t vertical = verticalRecord(series);
        // asked first: a record of an axis without data is read afresh
        // when asked for, which would drop a unit taken below
        const bool bottomShows = AxisShowsData(*chart, 2);
        const bool verticalShows = AxisShowsData(*chart, vertical);
        CAxisInformation & bottomRecord = record.GetAxisInformation(2);
        CAxisInformation & verticalRecordInfo = record.GetAxisInformation(vertical);
        // An axis record that still has the default unit takes the unit of the data; one that
        // already has a unit keeps it, and the values are converted instead. Approximation fills
        // pass false and leave the records' units alone.
        if (setUnit) {
            if (verticalRecordInfo.unit.id() == ZBL::Unit().id())
                verticalRecordInfo.SetUnit(units.header().valueUnit(), false);
            if (bottomRecord.unit.id() == ZBL::Unit().id())
                bottomRecord.SetUnit(units.header().xUnit(), false);
        }
        // values are converted into the units of the axes that already show
        // data; an axis without data takes the values as they are
        const XY_UnitConv conversion(bottomRecord, bottomShows, verticalRecordInfo, verticalShows, units);
        // The two paths treat an invalid x differently: the raw one skips the point and goes on,
        // the converting one ends the fill with false. Points added before that stay in the
        // series, which is why changes of data are filled into a copy first.
        for (std::uint32_t i = first; points.size() > 0 && i <= last; ++i) {
            if (!conversion.IsActive()) {
                AddXYToLineSerRaw(series, points.xValue(i), points.value(i));
                continue;
            }
            if (!AddXYToLineSer(series, points.xValue(i), points.value(i), conversion, errorText))
                return false;
        }
        return true;
    }
    catch (const std::exception & e) {
        errorText = e.what();
        return false;
    }
    catch (...) {
        errorText = "Unknown error creates an exception in AddDim2DToLineSer";
        return false;
    }
}

// Looks the data set up by its id and fills from it, with the data set giving both values and
// units. The tag is set before the fill, so it names the new data set even when the fill then
// fails.
bool DimDataManager::AddDim2DToLineSer(ChartSeries & series, int dataId, int chartIndex, std::string & errorText) {
    errorText.clear();
    const Dim2DOutp * data = data2D(dataId);
    if (data == nullptr) {
        errorText = "Given id: " + std::to_string(dataId) + " doesn't represent a valid data set";
        return false;
    }
    series.tag = dataId;
    return FillLineSeries(series, *data, *data, chartIndex, true, errorText);
}

// Converts one point into the axes' units and appends it. An invalid x is refused, since the point
// would have no place on the axis; an invalid y is kept as a point without a colour.
bool DimDataManager::AddXYToLineSer(ChartSeries & series, const DimValue & x, const DimValue & y,
                                    const XY_UnitConv & conversion, std::string & errorText) {
    errorText.clear();
    if (!x.isValid()) {
        errorText = "x value not a valid number";
        return false;
    }
    double xv = x.value();
    // The zero is a mere placeholder so that Convert has a number to work on. Its converted value
    // isn't used: with an offset between units, 0 could turn into 273.15, so the branch below adds
    // a literal 0.0.
    double yv = y.isValid() ? y.value() : 0.0;
    try {
        conversion.Convert(xv, yv);
    }
    catch (const ZBL::Exception & e) {
        // The fill stops at the first point that fails, so the user gets one box per fill and not
        // one per point. Without a box service the text is still returned in errorText.
        if (m_boxes != nullptr) {
            PLATFORM::MessageBoxRequest request;
            request.type = PLATFORM::MsgDlgType::Error;
            request.caption = "Error while converting units.";
            request.text = e.what();
            m_boxes->show(request);
        }
        errorText = std::string("Error while converting units in AddXYToLineSer.\n") + e.what();
        return false;
    }
    // clNone marks the point whose y is missing while keeping its x in the series, so the colour
    // has to travel along whenever points are copied to another series.
    if (y.isValid())
        series.addXY(xv, yv, std::string(), PLATFORM::clDefault);
    else
        series.addXY(xv, 0.0, std::string(), PLATFORM::clNone);
    return true;
}

// The same point rules as AddXYToLineSer without conversion, except that an invalid x is silently
// left out instead of reported.
void DimDataManager::AddXYToLineSerRaw(ChartSeries & series, const DimValue & x, const DimValue & y) {
    if (!x.isValid())
        return;
    if (y.isValid())
        series.addXY(x.value(), y.value(), std::string(), PLATFORM::clDefault);
    else
        series.addXY(x.value(), 0.0, std::string(), PLATFORM::clNone);
}

// Plots the approximation's own points. The error text is dropped here, so callers learn of a
// failure by the result.
bool DimDataManager::FillApproximationPoints(ChartSeries & series, const ApproxiOutp & data, int chartIndex) {
    series.tag = data.id();
    std::string error;
    return FillLineSeries(series, data, data, chartIndex, false, error);
}

bool DimDataManager::FillApproximationCurve(ChartSeries & series, const ApproxiOutp & data, int chartIndex) {
    series.tag = data.id();
    // The unique_ptr takes over the sampled data, which lives just until the points are copied
    // into the series. A null result counts as a failed fill.
    std::unique_ptr<Dim2DOutp> curve(data.sampledCurve(100));
    if (!curve)
        return false;
    std::string error;
    return FillLineSeries(series, *curve, data, chartIndex, false, error);
}

// --- refilling ---

bool DimDataManager::RefillLineSeries(ChartModel & chart, int dataId,
                                      const std::function<bool(ChartSeries &)> & fill) {
    // Finds the lines that show the data set in this chart through its connection and hands each
    // one, emptied, to fill. Returns false when the data set has no connection to the chart.
    const int c = FindConnection(dataId);
    const ChartSeriesConnection * link =
        c >= 0 ? m_connections[static_cast<std::size_t>(c)].GetSeriesConnection(&chart) : nullptr;
    if (link == nullptr)
        return false;
    try {
        // a copy: the fills may not change the link, but they must not
        // walk a list that could
        const std::vector<ChartSeriesWrapper> wrappers = link->GetWrappers();
        for (const ChartSeriesWrapper & w : wrappers) {
            // Series of other kinds in the same connection are passed over, as the fills given to
            // this method append x and y points of a line.
            if (ChartSeriesHelpers::GetSeriesKind(w.Series()) != SeriesEnums::stLine)
                continue;
            // The fills append, so without clearing first a line of 50 points would hold 100 after
            // a refill. A fill that returns false ends the loop at once, before the chart is told
            // of a change.
            w.Series()->clear();
            if (!fill(*w.Series()))
                return false;
        }
        chart.changed();
        return true;
    }
    catch (...) {
        return false;
    }
}

bool DimDataManager::Refill2DSeries(ChartModel & chart, int dataId) {
    const int chartIndex = ChartIndexOf(chart);
    // The captures by reference are fine because RefillLineSeries runs the function before it
    // returns and doesn't store it.
    return RefillLineSeries(chart, dataId, [&](ChartSeries & series) {
        std::string error;
        return AddDim2DToLineSer(series, dataId, chartIndex, error);
    });
}

bool DimDataManager::RefillApproximationSeries(ChartModel & chart, int dataId) {
    const ApproxiOutp * data = dataApproximation(dataId);
    if (data == nullptr)
        return false;
    const int chartIndex = ChartIndexOf(chart);
    return RefillLineSeries(chart, dataId, [&](ChartSeries & series) {
        // Both lines of the pair come through here, and yValueSource alone decides which fill they
        // get: anything not marked as OriginalSource is filled with the curve.
        if (series.yValueSource == OriginalSource)
            FillApproximationPoints(series, *data, chartIndex);
        else
            FillApproximationCurve(series, *data, chartIndex);
        return true;
    });
}

// Picks the refill by the data's output type: 1 is a 2D line, 2 a profile, 3 a 3D field and 5 an
// approximation. Other types are refused with false.
bool DimDataManager::RefillSeriesData(ChartModel & chart, const DimOutp & data) {
    switch (data.outputType()) {
    case 1: return Refill2DSeries(chart, data.id());
    case 2: return RefillProfileSeries(chart, data.id());
    case 3: return Refill3DSeries(chart, data.id());
    case 5: return RefillApproximationSeries(chart, data.id());
    default: return false;
    }
}

// Unlike the other refills this one doesn't look at connections: it takes the first data series of
// the chart and fills it with whatever 2D data set is given.
bool DimDataManager::RefillFirstLineSeries(ChartModel & chart, int dataId) {
    try {
        // The cast gives null both for a missing series and for one that isn't a line. Series and
        // data set are checked before the clearing, so a refusal here leaves the points in place.
        auto * series = dynamic_cast<LineSeries *>(ChartSeriesHelpers::GetDataSeries(chart, 0));
        if (data2D(dataId) == nullptr || series == nullptr)
            return false;
        series->clear();
        std::string error;
        if (!AddDim2DToLineSer(*series, dataId, ChartIndexOf(chart), error))
            return false;
        // Both axes go back to automatic scaling, because limits fixed for the old values may not
        // fit the new ones.
        chart.axis(series->horizAxis).automatic = true;
        chart.axis(series->vertAxis).automatic = true;
        return true;
    }
    catch (...) {
        return false;
    }
}

// Asks before reducing a profile with more than 2000 values in a coordinate: 2000 passes without a
// question, 2001 asks. Each coordinate is asked about separately, and a "no" returns false so that
// the caller stops.
bool DimDataManager::ThinOutLargeProfile(Dim3DOutp & profile) {
    static const std::uint32_t maxValues = 2000;
    const auto agreed = [this](std::uint32_t count, const char * coordinate) {
        // With nobody to ask, the answer counts as no, so an oversized profile is refused rather
        // than thinned without consent.
        if (m_boxes == nullptr)
            return false;
        PLATFORM::MessageBoxRequest request;
        request.type = PLATFORM::MsgDlgType::Warning;
        request.caption = "3D field too big";
        request.text = "Field has " + std::to_string(count) + " " + coordinate +
                       "-Values.\nThe maximum number is 2000.\nDo you want to rduce the " + coordinate +
                       "-values to 2000?";
        request.buttons = PLATFORM::mbYes | PLATFORM::mbNo;
        return m_boxes->show(request) == PLATFORM::mrYes;
    };
    if (profile.xCount() > maxValues) {
        if (!agreed(profile.xCount(), "x"))
            return false;
        profile.thinOutX(maxValues);
    }
    if (profile.yCount() > maxValues) {
        if (!agreed(profile.yCount(), "y"))
            return false;
        profile.thinOutY(maxValues);
    }
    return true;
}

// Refills the data set in each chart that shows it and adapts the axes. It works on data already
// read; UpdateData is the method that reads first and then calls this one.
bool DimDataManager::UpdateSeries(int dataId) {
    DimOutp * data = this->data(dataId);
    const std::vector<ChartModel *> charts = GetChartsOfData(dataId);
    if (data == nullptr || charts.empty())
        return false;
    m_charts->AddConstructionLines(data);
    const int kind = data->outputType();
    // After this check just the types 1 and 5 can reach the default branch of the switch below, as
    // 2 and 3 have their own.
    if (kind != 1 && kind != 2 && kind != 3 && kind != 5)
        throw chart_series_error("Unknown data type");
    // Thinning changes the number of x values, so it has to come before the loop, which derives
    // the index of the last cut from xCount. A refusal returns before a series is refilled.
    if (kind == 2 && !ThinOutLargeProfile(*data3D(dataId)))
        return false;
    bool all = true;
    for (ChartModel * chart : charts) {
        const int index = ChartIndexOf(*chart);
        if (index < 0)
            continue;
        ChartInfos & record = m_charts->GetChartInfos(index);
        switch (kind) {
        case 2:
            if (ChartSeriesHelpers::GetChartKind(*chart) == SeriesEnums::stLine) {
                // The line names the last time point now, and is cut there:
                // the refill cuts where the line says (named before it is
                // made), so that the chart shows what it says it shows.
                ChartSeries * first = ChartSeriesHelpers::GetDataSeries(*chart, 0);
                int cutKind = 0, cutIndex = 0;
                // The kind of the cut is kept and its index moved to the last x value. A line
                // naming the pair 1 and 9 names 1 and 24 once the profile has 25 x values.
                if (first != nullptr && ChartSeriesHelpers::StringToIntPair(first->yValueSource, cutKind, cutIndex))
                    first->yValueSource =
                        ChartSeriesHelpers::IntPairToString(cutKind, int(data3D(dataId)->xCount()) - 1);
                // The refill stands before "&& all" on purpose: the other way round, one failed
                // chart would keep the remaining ones from being refilled.
                all = RefillProfileSeries(*chart, dataId) && all;
                AxisSetup::SetLeftAxisFromData(*data, record, true);
                AxisSetup::SetBottomAxisFromData(*data, record, true);
            }
            else {
                all = RefillProfileSeries(*chart, dataId) && all;
                AxisSetup::Set3DAxesFromData(*data, record);
            }
            break;
        case 3:
            all = Refill3DSeries(*chart, dataId) && all;
            AxisSetup::Set3DAxesFromData(*data, record);
            break;
        default:
            all = RefillSeriesData(*chart, *data) && all;
            // The false is what Add2DDataToChart passes for an axis that already had lines, while
            // the profile line above passes true, as for an axis set up for the first time.
            AxisSetup::SetLeftAxisFromData(*data, record, false);
            AxisSetup::SetRightAxisFromData(*data, record, false);
            AxisSetup::SetBottomAxisFromData(*data, record, false);
            break;
        }
    }
    return all;
}

// Reads the data set again and then refills its charts. Data that no chart shows is refused before
// anything is read.
bool DimDataManager::UpdateData(int dataId, std::string & errorText, clib::Notification * notification) {
    errorText.clear();
    if (GetChartsOfData(dataId).empty()) {
        errorText = "data set not used.";
        return false;
    }
    // The handler covers the reading alone. UpdateSeries runs outside it, so its
    // chart_series_error for an unknown type reaches the caller.
    try {
        if (!updateData(dataId, errorText, notification))
            return false;
    }
    catch (const ZBL::Exception & e) {
        errorText = e.what();
        return false;
    }
    return UpdateSeries(dataId);
}

bool DimDataManager::UpdateChartSeries(int chartIndex, int seriesIndex, std::string & errorText,
                                       clib::Notification * notification) {
    errorText.clear();
    ChartModel * chart = m_charts != nullptr ? m_charts->GetChart(chartIndex) : nullptr;
    // The sign is tested before the cast, since -1 as a std::size_t would become a huge index.
    ChartSeries * series = chart != nullptr && seriesIndex >= 0
                               ? ChartSeriesHelpers::GetDataSeries(*chart, static_cast<std::size_t>(seriesIndex))
                               : nullptr;
    const DimOutp * data = series != nullptr ? GetDataOfSeries(chart, series) : nullptr;
    if (data == nullptr) {
        errorText = "No data referenced to given chart and/or series.";
        return false;
    }
    // A chart that isn't a line chart goes through UpdateData, which reads and then refills. For a
    // line chart the call ends with updateData, and UpdateSeries isn't called from here.
    if (ChartSeriesHelpers::GetChartKind(*chart) != SeriesEnums::stLine)
        return UpdateData(data->id(), errorText, notification);
    if (dynamic_cast<LineSeries *>(series) == nullptr)
        throw chart_series_error("Wrong Series type in update: TLineSeries");
    return updateData(data->id(), errorText, notification);
}

// Goes through the charts and refills each data set connected to them. A failure is remembered in
// the result but doesn't stop the rest, and having no chart manager counts as success.
bool DimDataManager::RefillAllCharts() {
    if (m_charts == nullptr)
        return true;
    bool all = true;
    for (std::size_t i = 0; i < m_charts->GetChartCount(); ++i) {
        ChartModel * chart = m_charts->GetChart(static_cast<int>(i));
        // The ids are gathered first, so that the refills don't run while m_connections is being
        // walked.
        std::vector<int> ids;
        for (const ChartDataConnection & c : m_connections)
            if (c.HasValidChart(chart))
                ids.push_back(c.GetDataId());
        // An id that no longer leads to a data set is skipped and doesn't count as a failure.
        for (int id : ids)
            if (const DimOutp * d = data(id))
                all = RefillSeriesData(*chart, *d) && all;
        chart->changed();
    }
    return all;
}

// --- changing the data of a series ---

bool DimDataManager::ChangeSeriesData(int dataId, ChartSeries * series, const std::string & title) {
    (void)title;
    // The type of the new data set, not of the one shown so far, decides how the series is
    // changed. The chart comes from the series itself, so a series without a parent chart is
    // refused.
    DimOutp * data = this->data(dataId);
    if (data == nullptr || series == nullptr)
        return false;
    ChartModel * chart = series->parentChart();
    if (chart == nullptr)
        return false;
    const int chartIndex = ChartIndexOf(*chart);
    switch (data->outputType()) {
    case 1: {
        // filled into a copy first: a refused change leaves the series
        std::unique_ptr<ChartSeries> trial = series->clone();
        trial->clear();
        // FillLineSeries chooses the vertical axis record by vertAxis, so the copy must sit on the
        // same side as the series to be converted into the right units.
        trial->vertAxis = series->vertAxis;
        std::string error;
        if (!AddDim2DToLineSer(*trial, dataId, chartIndex, error))
            return false;
        series->clear();
        // The copy was filled for the same chart and axis, so its values are already in the axes'
        // units and are taken over unconverted. The colours go along because clNone marks points
        // without a valid y.
        for (std::size_t i = 0; i < trial->count(); ++i)
            series->addXY(trial->x(i), trial->y(i), std::string(), trial->color(i));
        series->tag = dataId;
        data->setInChart(true);
        series->xValueSource = data->name();
        series->yValueSource = data->name();
        series->title = changedTitle(*data);
        Reconnect(dataId, chart, series, 0, 0, 0);
        chart->changed();
        return true;
    }
    case 2: {
        if (dynamic_cast<LineSeries *>(series) == nullptr)
            return true;
        // the line's own profile: cut again where the line shows it, into
        // the axes' units
        const DimOutp * shown = GetDataOfSeriesOnly(series);
        if (shown != nullptr && shown->id() == dataId) {
            if (!RecutProfileLine(*chart, dataId, *series))
                return false;
            chart->changed();
            return true;
        }
        // another profile (Change Data): its cut at the last value of its
        // first coordinate, filled into a copy first, so that a refused
        // change leaves the line as it was
        const Dim3DOutp * profile = data3D(dataId);
        // An empty profile has no last value: with xCount 0 the index below would be -1.
        if (profile == nullptr || profile->xCount() == 0)
            return false;
        // A profile with 25 x values is cut at index 24. The same pair, 1 and 24, goes into the
        // cut, yValueSource and Reconnect, and the three must agree because UpdateSeries later
        // reads the cut back from yValueSource.
        const int last = int(profile->xCount()) - 1;
        std::unique_ptr<ChartSeries> trial = series->clone();
        trial->clear();
        trial->vertAxis = series->vertAxis;
        std::string error;
        if (!Create2DProfile(*trial, dataId, chartIndex, 1, last, error))
            return false;
        series->clear();
        for (std::size_t i = 0; i < trial->count(); ++i)
            series->addXY(trial->x(i), trial->y(i), std::string(), trial->color(i));
        series->tag = dataId;
        series->active = true;
        data->setInChart(true);
        series->xValueSource = data->name();
        series->yValueSource = ChartSeriesHelpers::IntPairToString(1, last);
        series->title = changedTitle(*data);
        Reconnect(dataId, chart, series, 1, last, 0);
        chart->changed();
        return true;
    }
    case 5: {
        ChartSeries * points = nullptr;
        ChartSeries * curve = nullptr;
        // The partners are the series with the same xValueSource as the given one, so it makes no
        // difference whether points or curve was passed in. The search has to finish before
        // xValueSource is overwritten below.
        for (std::size_t i = 0; i < chart->seriesCount(); ++i) {
            ChartSeries & s = chart->series(i);
            if (s.xValueSource != series->xValueSource)
                continue;
            if (s.yValueSource == OriginalSource)
                points = &s;
            else if (s.yValueSource == CalculatedSource)
                curve = &s;
        }
        // both partners must be there before either is touched
        if (points == nullptr || curve == nullptr)
            return false;
        const ApproxiOutp & approximation = *dataApproximation(dataId);
        points->clear();
        curve->clear();
        FillApproximationPoints(*points, approximation, chartIndex);
        FillApproximationCurve(*curve, approximation, chartIndex);
        data->setInChart(true);
        // Both partners get the new name together. If one kept the old xValueSource, the next
        // change would no longer find the pair and would be refused.
        for (ChartSeries * s : { points, curve }) {
            s->xValueSource = data->name();
            s->title = changedTitle(*data);
            s->tag = dataId;
            Reconnect(dataId, chart, s, 0, 0, 0);
        }
        points->yValueSource = OriginalSource;
        curve->yValueSource = CalculatedSource;
        chart->changed();
        return true;
    }
    default:
        return true;
    }
}
