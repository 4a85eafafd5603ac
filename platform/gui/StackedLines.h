#ifndef PLATFORM_GUI_STACKEDLINES_H
#define PLATFORM_GUI_STACKEDLINES_H

#include <vector>

namespace PLATFORM {

class ChartModel;
class LineSeries;

/*! The values of a chart's line series as their stacking draws them. Line
    series that stack (Stack, Stack100) in the same way are put one upon the
    other in the chart's order, point by point (matched by index); Stack100
    draws each as its percent of the sum of all of them. Lines that do not
    stack (None, Overlap) keep their values, and their area reaches down to
    the bottom of the chart. */
class StackedLines {
public:
    explicit StackedLines(const ChartModel & chart);

    /*! The value of point \a i of \a s as drawn. */
    double stackedValue(const LineSeries & s, std::size_t i) const;
    /*! The value below point \a i (the lines stacked under it; minus
        infinity: the bottom of the chart). */
    double baseValue(const LineSeries & s, std::size_t i) const;
    /*! The corners of the line as drawn (stairs included) and the base
        below each corner. */
    void drawnLine(const LineSeries & s, std::vector<double> & xs, std::vector<double> & ys,
                   std::vector<double> & bases) const;

private:
    /*! Sum of the values of point \a i of the series stacked as \a s
        before it (\a all: of every one of them). */
    double sumBefore(const LineSeries & s, std::size_t i, bool all) const;

    std::vector<const LineSeries *> m_lines;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_STACKEDLINES_H
