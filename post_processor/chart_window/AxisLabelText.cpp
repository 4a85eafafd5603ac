#include "post_processor/chart_window/AxisLabelText.h"

#include <cmath>
#include <cstdlib>

#include "post_processor/chart_model/CNumberFormat.h"

std::string AxisLabelText::Label(double value, bool logarithmic, double axisMinimum, const CNumberFormat & format) {
    if (!logarithmic)
        return format.Format(value);
    if (value <= 0)
        return "0";
    // The nearest decade, built by repeated multiplication; tick values
    // computed by the view may miss it in the last bits (0.001 has a
    // logarithm just above -3), so equality allows for that.
    const long e = std::lround(std::log10(value));
    double p = 1.0;
    for (long i = 0; i < std::labs(e); ++i)
        p *= 10.0;
    if (e < 0)
        p = 1.0 / p;
    const double tolerance = 1e-12 * value;
    if (std::fabs(p - value) <= tolerance || std::fabs(value - axisMinimum) <= tolerance) {
        const CNumberFormat general;
        return general.Format(value);
    }
    return std::string();
}
