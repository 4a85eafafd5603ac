#include "post_processor/chart_model/CMyCustom3DGridSeries.h"

#include <algorithm>
#include <stdexcept>

namespace {

int rounded(double v) { return static_cast<int>(v + 0.5); }

/*! Position of \a v in the ascending \a list by exact match, -1 when absent. */
int exactPosition(const std::vector<double> & list, double v) {
    const auto it = std::lower_bound(list.begin(), list.end(), v);
    return (it != list.end() && !(v < *it)) ? static_cast<int>(it - list.begin()) : -1;
}

} // namespace

CMyCustom3DGridSeries::CMyCustom3DGridSeries() {
    Clear();
}

void CMyCustom3DGridSeries::Clear() {
    m_points.clear();
    InitGridIndex(m_numX, m_numZ);
    m_gridValid = false;
}

void CMyCustom3DGridSeries::AddXYZ(double x, double y, double z, PLATFORM::TColor color) {
    m_points.push_back(Point{x, y, z, color});
    m_gridValid = false;
}

void CMyCustom3DGridSeries::InitGridIndex(int nx, int nz) {
    m_grid.assign(static_cast<std::size_t>(std::max(nx, 0)) + 1,
                  std::vector<int>(static_cast<std::size_t>(std::max(nz, 0)) + 1, -1));
}

void CMyCustom3DGridSeries::FillGridIndex(int firstPoint) {
    if (m_gridValid)
        return;
    if (m_irregular)
        fillIrregular(std::max(firstPoint, 0));
    else
        fillRegular(std::max(firstPoint, 0));
}

void CMyCustom3DGridSeries::fillIrregular(int firstPoint) {
    std::vector<double> xs, zs;
    for (std::size_t p = static_cast<std::size_t>(firstPoint); p < m_points.size(); ++p) {
        xs.push_back(m_points[p].x);
        zs.push_back(m_points[p].z);
    }
    for (std::vector<double> * list : {&xs, &zs}) {
        std::sort(list->begin(), list->end());
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    InitGridIndex(static_cast<int>(xs.size()), static_cast<int>(zs.size()));
    for (std::size_t p = static_cast<std::size_t>(firstPoint); p < m_points.size(); ++p) {
        const int a = exactPosition(xs, m_points[p].x);
        const int b = exactPosition(zs, m_points[p].z);
        if (a >= 0 && b >= 0)
            m_grid[static_cast<std::size_t>(a) + 1][static_cast<std::size_t>(b) + 1] = static_cast<int>(p);
    }
    m_gridValid = true;
    m_numX = static_cast<int>(xs.size());
    m_numZ = static_cast<int>(zs.size());
}

void CMyCustom3DGridSeries::fillRegular(int firstPoint) {
    if (m_points.empty()) {
        InitGridIndex(0, 0);
        m_numX = m_numZ = 0;
        return;
    }
    double minX = m_points[0].x, maxX = minX, minZ = m_points[0].z, maxZ = minZ;
    for (const Point & p : m_points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.z);
        maxZ = std::max(maxZ, p.z);
    }
    m_baseX = rounded(minX) - 1;
    m_baseZ = rounded(minZ) - 1;
    const int nx = rounded(maxX) - m_baseX;
    const int nz = rounded(maxZ) - m_baseZ;
    InitGridIndex(nx, nz);
    for (std::size_t p = static_cast<std::size_t>(firstPoint); p < m_points.size(); ++p) {
        const int i = rounded(m_points[p].x) - m_baseX;
        const int j = rounded(m_points[p].z) - m_baseZ;
        if (i >= 0 && i <= nx && j >= 0 && j <= nz)
            m_grid[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = static_cast<int>(p);
    }
    m_numX = nx;
    m_numZ = nz;
}

int CMyCustom3DGridSeries::GetGridIndex(int x, int z) const {
    if (static_cast<unsigned>(x) >= m_grid.size())
        throw std::range_error("X-Value out of range in CMyCustom3DGridSeries::GetGridIndex");
    const std::vector<int> & row = m_grid[static_cast<std::size_t>(x)];
    if (static_cast<unsigned>(z) >= row.size())
        throw std::range_error("Z-Value out of range in CMyCustom3DGridSeries::GetGridIndex");
    return row[static_cast<std::size_t>(z)];
}
