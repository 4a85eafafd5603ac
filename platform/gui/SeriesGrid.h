#ifndef PLATFORM_GUI_SERIESGRID_H
#define PLATFORM_GUI_SERIESGRID_H

#include <vector>

#include "platform/gui/ChartSeries.h"

namespace PLATFORM {

/*! The points of a series over x and z arranged on the grid of their
    distinct coordinates (sorted): which point lies at each node. A later
    point at the same node replaces an earlier one; points with coordinates
    that are not finite are left out. */
class SeriesGrid {
public:
    /*! The grid of x (list 0) and z (list 2) of \a series; empty for a
        series without a third list. */
    explicit SeriesGrid(const ChartSeries & series);

    const std::vector<double> & xs() const { return m_xs; }
    const std::vector<double> & zs() const { return m_zs; }
    /*! Point at node (ix, iz), -1 when none. */
    int point(std::size_t ix, std::size_t iz) const { return m_points[ix * m_zs.size() + iz]; }

    /*! The boundaries of cells centred on the coordinates: half way between
        neighbours, the outer ones half a spacing beyond (0.5 for a single
        coordinate). */
    static std::vector<double> cellBoundaries(const std::vector<double> & centres);

private:
    std::vector<double> m_xs;
    std::vector<double> m_zs;
    std::vector<int>    m_points;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_SERIESGRID_H
