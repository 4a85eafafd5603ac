#include "platform/gui/SeriesGrid.h"

#include <algorithm>
#include <cmath>

namespace PLATFORM {

SeriesGrid::SeriesGrid(const ChartSeries & series) {
    if (series.valueListCount() < 3)
        return;
    const std::vector<double> & x = series.xValues();
    const std::vector<double> & z = series.values(2);
    for (std::size_t p = 0; p < x.size(); ++p)
        if (std::isfinite(x[p]) && std::isfinite(z[p])) {
            m_xs.push_back(x[p]);
            m_zs.push_back(z[p]);
        }
    for (std::vector<double> * list : {&m_xs, &m_zs}) {
        std::sort(list->begin(), list->end());
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    m_points.assign(m_xs.size() * m_zs.size(), -1);
    for (std::size_t p = 0; p < x.size(); ++p) {
        if (!std::isfinite(x[p]) || !std::isfinite(z[p]))
            continue;
        const auto ix = static_cast<std::size_t>(std::lower_bound(m_xs.begin(), m_xs.end(), x[p]) - m_xs.begin());
        const auto iz = static_cast<std::size_t>(std::lower_bound(m_zs.begin(), m_zs.end(), z[p]) - m_zs.begin());
        m_points[ix * m_zs.size() + iz] = static_cast<int>(p);
    }
}

std::vector<double> SeriesGrid::cellBoundaries(const std::vector<double> & c) {
    std::vector<double> b;
    if (c.empty())
        return b;
    if (c.size() == 1)
        return { c[0] - 0.5, c[0] + 0.5 };
    b.push_back(c[0] - (c[1] - c[0]) / 2);
    for (std::size_t k = 1; k < c.size(); ++k)
        b.push_back((c[k - 1] + c[k]) / 2);
    b.push_back(c.back() + (c.back() - c[c.size() - 2]) / 2);
    return b;
}

} // namespace PLATFORM
