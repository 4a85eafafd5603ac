#ifndef PLATFORM_GUI_LINESERIES_H
#define PLATFORM_GUI_LINESERIES_H

#include <vector>

#include "platform/gui/ChartSeries.h"

namespace PLATFORM {

/*! How line series of a chart stack their values. */
enum class LineStacking { None = 0, Overlap = 1, Stack = 2, Stack100 = 3 };

/*! A line series: points on a pair of axes, drawn with a pen and, when
    switched on, pointers. As stairs, the line runs level from each point
    to the next point's x and then up or down to it; inverted stairs run
    up or down first. */
class LineSeries : public ChartSeries {
public:
    static const char * const ClassName;    ///< "TLineSeries"

    LineSeries() : ChartSeries(2) {}
    std::string className() const override { return ClassName; }
    std::unique_ptr<ChartSeries> clone() const override { return std::unique_ptr<ChartSeries>(new LineSeries(*this)); }
    /*! Takes the settings of any series and, from a line series, the line's own. */
    void assign(const ChartSeries & source) override;

    bool            stairs = false;
    bool            invertedStairs = false;     ///< with stairs: up or down first
    LineStacking    stacked = LineStacking::None;
    bool            drawArea = false;           ///< fill the area below the line
    bool            dark3D = true;              ///< darker sides in 3D views
    bool            clickableLine = true;       ///< the line (not only its points) answers clicks
    int             lineHeight = 0;             ///< pixels the line is raised in 3D views
    int             depth = -1;                 ///< depth in 3D views (-1: the chart's)

    /*! A point of colour clNone is a null point (a missing value): the
        line has a gap there, and the point sizes no axis. */
    bool isNull(std::size_t i) const { return color(i) == clNone; }
    /*! The value the line is drawn at: NaN for a null point. */
    double drawnY(std::size_t i) const;

    /*! The corners of the line as drawn, in \a xs and \a ys: the points,
        and with stairs the corner between each two of them. */
    void drawnLine(std::vector<double> & xs, std::vector<double> & ys) const;

    /*! Stacked lines in a chart span their stacked values (and the lines
        below them when their area is drawn); other lines their own. Null
        points are left out. */
    bool vertRange(bool positiveOnly, double & lo, double & hi) const override;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_LINESERIES_H
