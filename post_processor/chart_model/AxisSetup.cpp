#include "post_processor/chart_model/AxisSetup.h"

#include <cmath>
#include <utility>

#include "post_processor/chart_model/CAxisInformation.h"

namespace {

const char * const StepNames[28] = {
    "OneMicroSecond", "OneMillisecond", "OneSecond", "FiveSeconds", "TenSeconds", "FifteenSeconds",
    "ThirtySeconds", "OneMinute", "FiveMinutes", "TenMinutes", "FifteenMinutes", "ThirtyMinutes",
    "OneHour", "TwoHours", "SixHours", "TwelveHours", "OneDay", "TwoDays", "ThreeDays", "OneWeek",
    "HalfMonth", "OneMonth", "TwoMonths", "ThreeMonths", "FourMonths", "SixMonths", "OneYear", "None"};

bool in(int v, int lo, int hi) { return v >= lo && v <= hi; }

/*! Position of the point along the axis within its length. */
bool alongAxis(int x, int y, const AxisGeometry & g) {
    const int along = (g.top || g.bottom) ? x : y;
    return in(along, g.startPos, g.endPos);
}

} // namespace

int AxisSetup::DateTimeStepIndex(const std::string & name) {
    for (int i = 0; i < 27; ++i)
        if (name == StepNames[i])
            return i;
    return 27;
}

std::string AxisSetup::DateTimeStepName(int index) {
    return in(index, 0, 27) ? std::string(StepNames[index]) : std::string();
}

std::string AxisSetup::ValuesFormat(double maximum, bool logarithmic) {
    if (std::fabs(maximum) < 0.001 || logarithmic)
        return "0.0###E+00";
    if (std::fabs(maximum) > 100.0)
        return "#,##0.#";
    return "##0.0###";
}

double AxisSetup::ApplyNiceIncrement(PLATFORM::ChartAxis & axis) {
    double lo = axis.minimum;
    double hi = axis.maximum;
    const double increment = CAxisInformation::NiceIncrement(lo, hi, true);
    axis.minimum = lo;
    axis.maximum = hi;
    return increment;
}

void AxisSetup::AdjustAxisScaling(PLATFORM::ChartModel & chart, PLATFORM::AxisKind kind, bool keepAutomatic) {
    PLATFORM::ChartAxis & axis = chart.axis(kind);
    if (axis.minimum > axis.maximum)
        std::swap(axis.minimum, axis.maximum);
    if (axis.minimum == axis.maximum)
        chart.adjustMaxMin();
    if (std::fabs(axis.minimum - axis.maximum) < 1e-40) {
        axis.maximum += 1.0;
        axis.minimum = axis.maximum - 1.0;
        keepAutomatic = false;
    }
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
            axis.minimum = axis.maximum * 1e-6;
            axis.automaticMinimum = false;
            axis.automatic = false;
        }
        axis.increment = 0.0;
        axis.minorGridPen.color = 0x808080;
        axis.minorGridPen.width = 1;
        axis.minorGridPen.style = PLATFORM::psDot;
        axis.minorGridPen.visible = true;
        axis.gridPen.style = PLATFORM::psSolid;
        if (axis.maximum / axis.minimum > 1e10
            && (axis.automatic || axis.automaticMaximum || axis.automaticMinimum))
            axis.minimum = axis.maximum * 1e-15;
    }
    else {
        const double steps = axis.increment != 0.0 ? (axis.maximum - axis.minimum) / axis.increment : 0.0;
        if (axis.increment == 0.0 || steps < 5.0 || steps > 15.0)
            axis.increment = ApplyNiceIncrement(axis);
        axis.minorGridPen.visible = false;
        axis.gridPen.style = PLATFORM::psDot;
    }
    // the logarithmic switch may have been turned off above
    axis.labelMask = ValuesFormat(axis.maximum, axis.logarithmic);
}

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
