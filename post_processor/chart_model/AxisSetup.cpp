/*
 * Sets titles, range, grid and label format of chart axes from data sets, and tells which part of
 * an axis a point lies on. Title and scaling are changed from a data set only if the axis record
 * contains it; AdjustAxisScaling() then repairs the range and picks increment and label mask. Axis
 * records are indexed 0 left, 1 right, 2 bottom and 4 depth. The hit tests work on an AxisGeometry
 * that FillAxisGeometry() has to fill beforehand. Fonts and label sizing come from the shared
 * KurvexGlobals.
 */
#include "post_processor/chart_model/AxisSetup.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "platform/gui/AxisLabelWidth.h"
#include "post_processor/chart_model/CAxisInformation.h"
#include "post_processor/chart_model/ChartInfos.h"
#include "post_processor/chart_model/ChartSeriesError.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/data/Dim4DOutp.h"
#include "post_processor/data/DimOutp.h"
#include "post_processor/data/DimValue.h"

namespace {

// The position is the step number that DateTimeStepIndex() and DateTimeStepName() translate, so
// the order must not change. Both also rely on "None" being the last entry, number 27.
const char * const StepNames[28] = {
    "OneMicroSecond", "OneMillisecond", "OneSecond", "FiveSeconds", "TenSeconds", "FifteenSeconds",
    "ThirtySeconds", "OneMinute", "FiveMinutes", "TenMinutes", "FifteenMinutes", "ThirtyMinutes",
    "OneHour", "TwoHours", "SixHours", "TwelveHours", "OneDay", "TwoDays", "ThreeDays", "OneWeek",
    "HalfMonth", "OneMonth", "TwoMonths", "ThreeMonths", "FourMonths", "SixMonths", "OneYear", "None"};

// Both ends belong to the range; with lo above hi nothing is inside.
bool in(int v, int lo, int hi) { return v >= lo && v <= hi; }

/*! Position of the point along the axis within its length. */
bool alongAxis(int x, int y, const AxisGeometry & g) {
    // Top and bottom axes run along x; left, right and depth axes are measured along y.
    const int along = (g.top || g.bottom) ? x : y;
    return in(along, g.startPos, g.endPos);
}

using PLATFORM::AxisKind;

/*! The header title \a text of \a data for the axis of record \a index:
    when the axis shows its values in another unit than the header's (the
    user changed it), the unit in brackets is the axis unit. */
std::string titleInAxisUnit(ChartInfos & record, std::size_t index, const DimOutp & data, const std::string & text) {
    const CAxisInformation & axis = record.GetAxisInformation(index);
    // A default-made unit stands for "no unit", and units are compared by id. The title is changed
    // only when both units are known and differ, for example a header in hours on an axis in days.
    const ZBL::Unit undefined;
    const ZBL::Unit own = axis.HeaderUnitOf(data);
    if (axis.unit.id() == undefined.id() || own.id() == undefined.id() || own.id() == axis.unit.id())
        return text;
    return CAxisInformation::ReplaceUnitInTitle(text, axis.unit.name(), axis.sqrtTime);
}

/*! The single-axis set-up: \a record is the axis record index, \a fromTimeSeries
    the header title of a time series and approximation, \a fromProfile that
    of a profile. */
void setAxisFromData(DimOutp & data, ChartInfos & record, bool setTitle, std::size_t index, bool vertical,
                     int fromTimeSeries, int fromProfile) {
    PLATFORM::ChartModel * chart = record.GetChart();
    if (!chart)
        return;
    // ChartAxisOf() counts from 1, the axis records from 0.
    const AxisKind kind = CAxisInformation::ChartAxisOf(static_cast<int>(index) + 1);
    PLATFORM::ChartAxis & axis = chart->axis(kind);
    // Done before the test below, so the axis is shown even when its record does not contain this
    // data set.
    axis.visible = true;
    if (!AxisSetup::AxisShowsData(record, index, data))
        return;
    // The kind decides which header entry names the axis. Kind 3 is refused here; the axes of a
    // field are set by Set3DAxesFromData(). The exceptions arise only for data this axis shows.
    const int dataKind = data.outputType();
    int title = 0;
    switch (dataKind) {
    case 1:
    case 5:
        title = fromTimeSeries;
        break;
    case 2:
        title = fromProfile;
        break;
    case 3:
        throw ChartSeriesError(" 4D-output here not possible");
    default:
        throw ChartSeriesError("Unknown output data");
    }
    // A header without this title (the curve of a fit, a derived data set)
    // has nothing to say about the axis: the title the axis has stays,
    // instead of being wiped whenever the axes are set from every series
    // of a chart after an edit.
    if (setTitle) {
        const std::string text = data.header().value(title);
        if (text.find_first_not_of(" \t") != std::string::npos)
            AxisSetup::SetAxisTitle(axis, titleInAxisUnit(record, index, data, text));
    }
    // Has to come before the scaling: the check may switch the logarithmic axis off or fix its
    // minimum, and AdjustAxisScaling() works with the result. A vertical axis is tested with the
    // values, a horizontal one with the x range.
    if (dataKind == 1) {
        if (vertical)
            AxisSetup::CheckLogarithmicRange(*chart, kind, data.minValue(), data.maxValue());
        else
            AxisSetup::CheckLogarithmicRange(*chart, kind, data.minX(), data.maxX());
    }
    // With true an axis that scales automatically goes on doing so, unless its range is empty.
    AxisSetup::AdjustAxisScaling(*chart, kind, true);
    // Follows the scaling, because the width of the labels depends on the range and format just
    // set.
    if (vertical)
        AxisSetup::ApplyLabelSizing(axis);
    // A right axis keeps whatever grid setting it has.
    if (kind != AxisKind::Right) {
        axis.gridVisible = true;
        axis.gridPen.visible = true;
    }
}

} // namespace

// Option 2 takes the fixed size from the options, 1 measures the labels, and other values leave
// the size alone. The measured size fits the labels as they are now, so call this after scaling
// the axis.
void AxisSetup::ApplyLabelSizing(PLATFORM::ChartAxis & axis) {
    const OptionsStruct & options = single::KurvexGlobals::instance()->options();
    if (options.ASizing == 2)
        axis.labelsSize = options.AxisLabelsSize;
    else if (options.ASizing == 1)
        axis.labelsSize = PLATFORM::maxLabelsWidth(axis);   // room for its widest label at its scaling
}

bool AxisSetup::AxisShowsData(ChartInfos & record, std::size_t index, const DimOutp & data) {
    return record.GetAxisInformation(index).ContainsData(&data);
}

void AxisSetup::SetLeftAxisFromData(DimOutp & data, ChartInfos & record, bool setTitle) {
    // A time series has its values under the Y title. A profile has two coordinates, X and Y, so
    // its values come under Z.
    setAxisFromData(data, record, setTitle, 0, true, DimHeader::Y_TITLE, DimHeader::Z_TITLE);
}

void AxisSetup::SetRightAxisFromData(DimOutp & data, ChartInfos & record, bool setTitle) {
    setAxisFromData(data, record, setTitle, 1, true, DimHeader::Y_TITLE, DimHeader::Z_TITLE);
}

void AxisSetup::SetBottomAxisFromData(DimOutp & data, ChartInfos & record, bool setTitle) {
    // A time series gives its X title to the bottom axis, a profile its Y title; the X title of a
    // profile goes to none of the axes set here.
    setAxisFromData(data, record, setTitle, 2, false, DimHeader::X_TITLE, DimHeader::Y_TITLE);
}

void AxisSetup::Set3DAxesFromData(DimOutp & data, ChartInfos & record) {
    PLATFORM::ChartModel * chart = record.GetChart();
    if (!chart)
        return;
    for (AxisKind kind : {AxisKind::Left, AxisKind::Right, AxisKind::Top, AxisKind::Bottom})
        chart->axis(kind).visible = true;
    // Bottom and left axis must both show the data, otherwise titles and scaling stay as they are.
    // The depth axis is tested separately below, as it matters only in the standing view.
    if (!AxisShowsData(record, 2, data) || !AxisShowsData(record, 0, data))
        return;
    const DimHeader & header = data.header();
    SetAxisTitle(chart->axis(AxisKind::Bottom), titleInAxisUnit(record, 2, data, header.value(DimHeader::X_TITLE)));
    AdjustAxisScaling(*chart, AxisKind::Bottom, true);
    // In the standing view the left axis carries the values (Z) and the depth axis Y. Seen flat, Y
    // moves to the left axis and the values have no axis.
    if (chart->view3D.view3D) {
        SetAxisTitle(chart->axis(AxisKind::Left), titleInAxisUnit(record, 0, data, header.value(DimHeader::Z_TITLE)));
        AdjustAxisScaling(*chart, AxisKind::Left, true);
        if (!AxisShowsData(record, 4, data))
            return;
        SetAxisTitle(chart->axis(AxisKind::Depth), titleInAxisUnit(record, 4, data, header.value(DimHeader::Y_TITLE)));
        AdjustAxisScaling(*chart, AxisKind::Depth, true);
    }
    else {
        SetAxisTitle(chart->axis(AxisKind::Left), titleInAxisUnit(record, 0, data, header.value(DimHeader::Y_TITLE)));
        AdjustAxisScaling(*chart, AxisKind::Left, true);
    }
    ApplyLabelSizing(chart->axis(AxisKind::Left));
}

// Call this after view3D has been switched: it is read as the new state, and the title of the left
// axis in the old state is derived from its opposite.
void AxisSetup::SurfaceViewSwitched(DimOutp & data, ChartInfos & record) {
    PLATFORM::ChartModel * chart = record.GetChart();
    if (!chart || !AxisShowsData(record, 0, data))
        return;
    const DimHeader & header = data.header();
    const bool standing = chart->view3D.view3D;
    PLATFORM::ChartAxis & left = chart->axis(AxisKind::Left);
    // The left title is replaced when it is blank or still the header title of the former view. A
    // title the user typed matches neither and stays.
    const std::string before = header.value(standing ? DimHeader::Y_TITLE : DimHeader::Z_TITLE);
    const std::string now = header.value(standing ? DimHeader::Z_TITLE : DimHeader::Y_TITLE);
    // the unit in brackets may have been another one than the header's
    if (left.title.find_first_not_of(" \t") == std::string::npos
        || CAxisInformation::ReplaceUnitInTitle(left.title, "", false) == CAxisInformation::ReplaceUnitInTitle(before, "", false))
        SetAxisTitle(left, titleInAxisUnit(record, 0, data, now));
    // limits fixed for what the axis showed before (the film's range of
    // the values, a range typed) are no range of what it shows now
    left.automatic = left.automaticMinimum = left.automaticMaximum = true;
    AdjustAxisScaling(*chart, AxisKind::Left, true);
    ApplyLabelSizing(left);
    // The depth axis stands for Y whenever it is used, so a title it already has is still right
    // and only a blank one is filled.
    if (standing && AxisShowsData(record, 4, data)) {
        PLATFORM::ChartAxis & depth = chart->axis(AxisKind::Depth);
        if (depth.title.find_first_not_of(" \t") == std::string::npos)
            SetAxisTitle(depth, titleInAxisUnit(record, 4, data, header.value(DimHeader::Y_TITLE)));
        AdjustAxisScaling(*chart, AxisKind::Depth, true);
    }
}

void AxisSetup::CheckLogarithmicRange(PLATFORM::ChartModel & chart, AxisKind kind, const DimValue & smallest,
                                      const DimValue & largest) {
    PLATFORM::ChartAxis & axis = chart.axis(kind);
    // Constant data span no decades, so the axis becomes linear.
    if (axis.logarithmic && smallest == largest)
        axis.logarithmic = false;
    // A linear axis, or data that are all above zero, need no correction.
    if (!axis.logarithmic || (smallest.isValid() && smallest.value() > 0.0))
        return;
    const double smallestNormal = 2.2250738585072014e-308;
    // Without a valid smallest value, or with a maximum that is not above the smallest normal
    // double, no positive range is left and the axis becomes linear.
    if (!smallest.isValid() || !(smallestNormal < axis.maximum)) {
        axis.logarithmic = false;
        return;
    }
    // The maximum is brought up to date first, then the minimum is fixed so that automatic scaling
    // does not bring back a zero or negative one. For values from 0 to 100 with an automatic
    // maximum, AdjustAxisScaling() later raises this tiny minimum to 1e-13.
    chart.adjustMaxMin();
    axis.automaticMinimum = false;
    axis.automatic = false;
    axis.minimum = smallestNormal;
}

void AxisSetup::SetAxisTitle(PLATFORM::ChartAxis & axis, const std::string & text) {
    if (axis.title != text)
        axis.title = text;
    // The fonts are written even if the title did not change, so that new font settings reach the
    // axis.
    CChartFonts & fonts = single::KurvexGlobals::instance()->chartFonts();
    fonts.fonts[CChartFonts::AxisTitle].WriteTo(axis.titleFont);
    fonts.fonts[CChartFonts::AxisLabel].WriteTo(axis.labelFont);
}

namespace {

/*! \a value of \a data in the unit of the axis record \a unitOf (as it is
    without a record, or when its unit cannot take the data's). */
double inAxisUnit(const DimOutp & data, const CAxisInformation * unitOf, double value) {
    if (unitOf == nullptr)
        return value;
    const ZBL::Unit from = unitOf->HeaderUnitOf(data);
    if (from.id() == ZBL::Unit().id() || unitOf->unit.id() == ZBL::Unit().id())
        return value;
    // The conversion works on a copy. If it throws, the value is returned unconverted and drawing
    // can go on.
    double converted = value;
    try {
        unitOf->ConvertValue(from, converted);
    }
    catch (const std::exception &) {
        return value;
    }
    return converted;
}

} // namespace

bool AxisSetup::UseGlobalMaxMinOfProfile(Dim3DOutp & profile, PLATFORM::ChartAxis & axis,
                                         const CAxisInformation * unitOf) {
    const DimValue lo = profile.selectedMinValue();
    const DimValue hi = profile.selectedMaxValue();
    // Equal extremes would give an empty range. The function returns before it has changed profile
    // or axis, and the caller learns from false that nothing was set.
    if (std::fabs(lo.value() - hi.value()) < 1e-40)
        return false;
    profile.setUseGlobalMaxMin(true);
    // All three switches have to go off, or the next automatic scaling would replace the limits
    // set below.
    axis.automatic = false;
    axis.automaticMinimum = false;
    axis.automaticMaximum = false;
    // the profile's own extremes, in the unit the axis shows its values in
    axis.maximum = inAxisUnit(profile, unitOf, hi.value());
    axis.minimum = inAxisUnit(profile, unitOf, lo.value());
    return true;
}

void AxisSetup::UseGlobalMaxMinOfField(Dim4DOutp & field, PLATFORM::ChartAxis & axis,
                                       const CAxisInformation * unitOf) {
    field.setUseGlobalMaxMin(true);
    // The field is asked whether the switch took effect; if not, the axis keeps its range.
    if (field.useGlobalMaxMin())
        axis.setMinMax(inAxisUnit(field, unitOf, field.globalMinValue().value()),
                       inAxisUnit(field, unitOf, field.globalMaxValue().value()));
}

int AxisSetup::DateTimeStepIndex(const std::string & name) {
    // The loop stops before entry 27, so "None" and an unknown name both end at 27. "OneSecond"
    // gives 2.
    for (int i = 0; i < 27; ++i)
        if (name == StepNames[i])
            return i;
    return 27;
}

std::string AxisSetup::DateTimeStepName(int index) {
    // A number outside 0 to 27 gives an empty text, not "None".
    return in(index, 0, 27) ? std::string(StepNames[index]) : std::string();
}

std::string AxisSetup::ValuesFormat(double maximum, bool logarithmic) {
    // The size of the maximum alone decides, without its sign: 0.0005 is shown with an exponent,
    // 50 with up to four decimals, 250 and -250 with thousands separators. Exactly 100 still
    // counts as small, and 0 gets the exponent.
    if (std::fabs(maximum) < 0.001 || logarithmic)
        return "0.0###E+00";
    if (std::fabs(maximum) > 100.0)
        return "#,##0.#";
    return "##0.0###";
}

double AxisSetup::ApplyNiceIncrement(PLATFORM::ChartAxis & axis) {
    double lo = axis.minimum;
    double hi = axis.maximum;
    // The limits are passed as local copies and written back, since NiceIncrement() may move them
    // to fit the increment. The increment is returned but not stored; that is left to the caller.
    const double increment = CAxisInformation::NiceIncrement(lo, hi, true);
    axis.minimum = lo;
    axis.maximum = hi;
    return increment;
}

void AxisSetup::AdjustAxisScaling(PLATFORM::ChartModel & chart, PLATFORM::AxisKind kind, bool keepAutomatic) {
    PLATFORM::ChartAxis & axis = chart.axis(kind);
    // Reversed limits are put in order first, as the differences and quotients below expect
    // minimum below maximum.
    if (axis.minimum > axis.maximum)
        std::swap(axis.minimum, axis.maximum);
    // Equal limits may be out of date, so the chart finds them anew before they are treated as an
    // empty range.
    if (axis.minimum == axis.maximum)
        chart.adjustMaxMin();
    if (std::fabs(axis.minimum - axis.maximum) < 1e-40) {
        // bounds set by hand are no longer automatic: the range found below
        // would be empty again, and widened to a fifth and five times the value
        // (a unit, or a millionth of a value above a million: a unit is
        // lost beside 1e300 and leaves no countable ticks beside 5e15)
        const double step = std::max(1.0, std::fabs(axis.maximum) * 1e-6);
        // The old value ends up at the lower end: 5 gives the range 5 to 6, and 5000000 gives
        // 5000000 to 5000005.
        axis.maximum += step;
        axis.minimum = axis.maximum - step;
        axis.automatic = axis.automaticMaximum = axis.automaticMinimum = false;
        keepAutomatic = false;
    }
    // Has to come before the switches are cleared below: without keepAutomatic the range just
    // found is the one that gets frozen.
    if (axis.automatic)
        chart.adjustMaxMin();
    if (!keepAutomatic) {
        axis.automatic = false;
        axis.automaticMaximum = false;
        axis.automaticMinimum = false;
    }
    if (axis.logarithmic) {
        if (axis.maximum <= 0.0) {
            axis.logarithmic = false;
        }
        else if (axis.minimum <= 0.0) {
            // A logarithmic axis cannot reach zero, so it starts six decades below its maximum: -5
            // to 100 becomes 0.0001 to 100. The minimum is fixed, or automatic scaling would undo
            // this.
            axis.minimum = axis.maximum * 1e-6;
            axis.automaticMinimum = false;
            axis.automatic = false;
        }
        // The 0 also makes the linear branch work out a fresh increment once the axis is switched
        // back.
        axis.increment = 0.0;
        axis.minorGridPen.color = 0x808080;
        axis.minorGridPen.width = 1;
        axis.minorGridPen.style = PLATFORM::psDot;
        axis.minorGridPen.visible = true;
        axis.gridPen.style = PLATFORM::psSolid;
        // Beyond ten decades the minimum is set fifteen decades below the maximum, 1e-12 for a
        // maximum of 1000. If neither limit is automatic, the range was chosen by hand and stays.
        if (axis.maximum / axis.minimum > 1e10
            && (axis.automatic || axis.automaticMaximum || axis.automaticMinimum))
            axis.minimum = axis.maximum * 1e-15;
    }
    else {
        // An increment that gives 5 to 15 steps is kept: 0 to 100 by 10 makes 10 steps and stays,
        // by 50 makes 2 and is replaced. An increment of 0 means none was set and must not be
        // divided by.
        const double steps = axis.increment != 0.0 ? (axis.maximum - axis.minimum) / axis.increment : 0.0;
        if (axis.increment == 0.0 || steps < 5.0 || steps > 15.0)
            axis.increment = ApplyNiceIncrement(axis);
        axis.minorGridPen.visible = false;
        axis.gridPen.style = PLATFORM::psDot;
    }
    // the logarithmic switch may have been turned off above
    axis.labelMask = ValuesFormat(axis.maximum, axis.logarithmic);
}

// The result says whether this is the depth axis, not whether the filling worked. An axis without
// a valid layout is marked invisible, which makes the hit tests turn it down.
bool AxisSetup::FillAxisGeometry(const PLATFORM::ChartAxis & axis, AxisKind kind, AxisGeometry & g) {
    const PLATFORM::ChartAxisLayout & layout = axis.layout;
    g.posAxis = layout.posAxis;
    g.startPos = layout.startPos;
    g.endPos = layout.endPos;
    g.posTitle = layout.posTitle;
    g.posLabels = layout.posLabels;
    g.titleSize = layout.titleSize;
    g.labelsSize = layout.labelsSize;
    g.visible = axis.visible && layout.valid;
    g.depth = kind == AxisKind::Depth;
    g.left = kind == AxisKind::Left;
    g.right = kind == AxisKind::Right;
    g.top = kind == AxisKind::Top;
    g.bottom = kind == AxisKind::Bottom;
    return g.depth;
}

// The area reaches from the outer edge of the title to the axis line, with a margin of 4 at both
// ends. For a left axis at 60 with its title at 20 and a title size of 12, x from 4 to 64 hits.
// Left and top extend towards smaller coordinates, the others towards larger ones.
bool AxisSetup::HitAxisArea(int x, int y, const AxisGeometry & g) {
    if (!g.visible || !alongAxis(x, y, g))
        return false;
    if (g.left)
        return in(x, g.posTitle - g.titleSize - 4, g.posAxis + 4);
    if (g.right || g.depth)
        return in(x, g.posAxis - 4, g.posTitle + g.titleSize + 4);
    if (g.top)
        return in(y, g.posTitle - g.titleSize - 4, g.posAxis + 4);
    if (g.bottom)
        return in(y, g.posAxis - 4, g.posTitle + g.titleSize + 4);
    return false;
}

// The band lies between the axis line and the outer edge of the labels, without a margin: a left
// axis at 60 with labels at 50 of size 20 is hit from 30 to 60. The line itself counts as label.
bool AxisSetup::HitAxisLabels(int x, int y, const AxisGeometry & g) {
    if (!g.visible || !alongAxis(x, y, g))
        return false;
    if (g.left)
        return in(x, g.posLabels - g.labelsSize, g.posAxis);
    if (g.right || g.depth)
        return in(x, g.posAxis, g.posLabels + g.labelsSize);
    if (g.top)
        return in(y, g.posLabels - g.labelsSize, g.posAxis);
    if (g.bottom)
        return in(y, g.posAxis, g.posLabels + g.labelsSize);
    return false;
}

// The title position is the edge nearer to the axis, and the title extends outwards from it: at 20
// with size 12 a left title covers 8 to 20. The depth axis is left out, so a point on its title
// hits just the axis area.
bool AxisSetup::HitAxisTitle(int x, int y, const AxisGeometry & g) {
    if (!g.visible || g.depth || !alongAxis(x, y, g))
        return false;
    if (g.left)
        return in(x, g.posTitle - g.titleSize, g.posTitle);
    if (g.right)
        return in(x, g.posTitle, g.posTitle + g.titleSize);
    if (g.top)
        return in(y, g.posTitle - g.titleSize, g.posTitle);
    if (g.bottom)
        return in(y, g.posTitle, g.posTitle + g.titleSize);
    return false;
}
