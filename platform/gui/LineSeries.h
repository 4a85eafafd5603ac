#ifndef PLATFORM_GUI_LINESERIES_H
#define PLATFORM_GUI_LINESERIES_H

#include "platform/gui/ChartSeries.h"

namespace PLATFORM {

/*! A line series: points on a pair of axes, drawn with a pen and, when
    switched on, pointers. */
class LineSeries : public ChartSeries {
public:
    static const char * const ClassName;    ///< "TLineSeries"

    LineSeries() : ChartSeries(2) {}
    std::string className() const override { return ClassName; }
    std::unique_ptr<ChartSeries> clone() const override { return std::unique_ptr<ChartSeries>(new LineSeries(*this)); }
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_LINESERIES_H
