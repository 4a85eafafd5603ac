#ifndef PLATFORM_GUI_AXISLABELWIDTH_H
#define PLATFORM_GUI_AXISLABELWIDTH_H

#include <string>
#include <vector>

namespace PLATFORM {

struct ChartAxis;

/*! The labels a chart view writes at the ticks of \a axis for its range
    (ChartAxis::minimum to maximum), in their order: the ticks of its
    increment or chosen for the range, the texts of ChartAxis::label() or of
    its date-time format. Empty for an axis whose labels cannot be placed
    (a logarithmic axis without a positive range). */
std::vector<std::string> axisTickLabels(const ChartAxis & axis);

/*! The width in pixels of the widest of axisTickLabels() in the axis's
    label font; 0 without labels. */
int maxLabelsWidth(const ChartAxis & axis);

} // namespace PLATFORM

#endif // PLATFORM_GUI_AXISLABELWIDTH_H
