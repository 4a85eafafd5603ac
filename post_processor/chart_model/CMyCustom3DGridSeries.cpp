/*
 * Holds a field of values as chart points and keeps m_grid, a table that leads from a grid cell to
 * the number of the point drawn there. Points come from a profile (LoadDataSet), from GetXZValue()
 * by way of CreateValues(), or from another series (AddValues). Changed points mark the table
 * stale, and doBeforeDrawChart() has FillGridIndex() build it again. While m_ready is false that
 * step is skipped, so a half-filled series is not indexed. The counts m_numX and m_numZ are input
 * to CreateValues() but are overwritten by a fill.
 */
#include "post_processor/chart_model/CMyCustom3DGridSeries.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "post_processor/chart_model/GridValueConversion.h"
#include "post_processor/data/Dim3DOutp.h"

namespace {

// Halves go up for values from 0 on, as the cast cuts off the fraction: 2.4 gives 2, 2.5 gives 3.
int rounded(double v) { return static_cast<int>(v + 0.5); }

/*! Position of \a v in the ascending \a list by exact match, -1 when absent. */
int exactPosition(const std::vector<double> & list, double v) {
    // lower_bound gives the first entry not below v, which matches when v is not below it either.
    // Exact comparison of doubles works here because the lists are built from the very coordinates
    // looked up.
    const auto it = std::lower_bound(list.begin(), list.end(), v);
    return (it != list.end() && !(v < *it)) ? static_cast<int>(it - list.begin()) : -1;
}

/*! Sets a flag for the life of the guard and restores it afterwards. */
class FlagGuard {
public:
    FlagGuard(bool & flag, bool value) : m_flag(flag), m_old(flag) { flag = value; }
    // Runs on an exception too, so a value event that throws cannot leave the sample mode switched
    // on.
    ~FlagGuard() { m_flag = m_old; }
private:
    bool & m_flag;
    bool m_old;
};

} // namespace

const char * const CMyCustom3DGridSeries::ClassName = "CMyCustom3DGridSeries";

// The default counts of 10 give an index of 11 x 11 entries, all -1.
CMyCustom3DGridSeries::CMyCustom3DGridSeries() {
    clear();
}

std::unique_ptr<PLATFORM::ChartSeries> CMyCustom3DGridSeries::clone() const {
    // make_unique could not reach the protected copy constructor.
    return std::unique_ptr<PLATFORM::ChartSeries>(new CMyCustom3DGridSeries(*this));
}

void CMyCustom3DGridSeries::assign(const PLATFORM::ChartSeries & source) {
    if (const auto * g = dynamic_cast<const CMyCustom3DGridSeries *>(&source)) {
        m_numX = g->m_numX;
        m_numZ = g->m_numZ;
    }
    PaletteSeries::assign(source);
}

void CMyCustom3DGridSeries::clear() {
    PaletteSeries::clear();
    xOrder = PLATFORM::ValueOrder::None;
    // Numbers of removed points must not stay in the index, or GetGridIndex() would still hand
    // them out.
    InitGridIndex(m_numX, m_numZ);
    m_gridValid = m_indexFresh = false;
}

bool CMyCustom3DGridSeries::LoadDataSet(const Dim3DOutp & data, const GridValueConversion * conversion) {
    m_gridValid = m_indexFresh = false;
    m_ready = false;
    try {
        const std::uint32_t fx = data.selectionXFirst(), lx = data.selectionXLast();
        const std::uint32_t fy = data.selectionYFirst(), ly = data.selectionYLast();
        // Must precede the sizes below: the bounds are unsigned, so last - first would wrap round
        // to a huge number. The exception ends in the catch of this method and gives false.
        if (lx < fx || ly < fy)
            throw std::out_of_range("empty selection");
        m_matrix.assign(lx - fx + 1, std::vector<DimValue>(ly - fy + 1, DimValue()));
        m_xCoords.clear();
        m_zCoords.clear();

        // The second coordinate, ascending whichever way the profile runs.
        const DimValue first = data.yValue(fy), last = data.yValue(ly);
        // Judged by the two ends alone; with an invalid end the profile's own order is kept. Rows
        // 2 to 4 of a descending profile are visited as 4, 3, 2.
        const bool descending = first.isValid() && last.isValid() && first.value() > last.value();
        std::vector<std::uint32_t> order;
        for (std::uint32_t k = 0; k <= ly - fy; ++k)
            order.push_back(descending ? ly - k : fy + k);
        for (std::uint32_t i : order) {
            DimValue z = data.yValue(i);
            if (conversion != nullptr)
                conversion->ConvertZ(z);
            m_zCoords.push_back(z);
        }

        for (std::uint32_t n = fx; n <= lx; ++n) {
            DimValue x = data.xValue(n);
            if (conversion != nullptr)
                conversion->ConvertX(x);
            m_xCoords.push_back(x);
            for (std::size_t k = 0; k < order.size(); ++k) {
                const std::uint32_t i = order[k];
                const DimValue v = data.value(n, i);
                // The matrix keeps the unconverted value at the profile's own row, while m_zCoords
                // follows the visiting order. With three descending rows, k = 0 fills m_zCoords[0]
                // but matrix column 2.
                m_matrix[n - fx][i - fy] = v;
                const double z = m_zCoords[k].value();
                if (v.isValid()) {
                    double number = v.value();
                    if (conversion != nullptr)
                        conversion->ConvertValue(number);
                    AddXYZ(x.value(), number, z);
                }
                else if (i == fy || n == fx) {
                    // The first column supplies every z and the first row every x, so a coordinate
                    // without any valid value still gets its row or column in the irregular index.
                    AddXYZ(x.value(), 0.0, z, PLATFORM::clNone);
                }
            }
        }
        m_loaded = true;
        m_ready = true;
    }
    catch (...) {
        // m_ready stays false as well, so drawing builds no index from the points added before the
        // failure.
        m_loaded = false;
    }
    return m_loaded;
}

void CMyCustom3DGridSeries::setCount(int & count, int n) {
    if (n == count)
        return;
    // count refers to m_numX or m_numZ and must be set first, as clear() sizes the index by both.
    count = n;
    clear();
    CreateValues(m_numX, m_numZ);
}

void CMyCustom3DGridSeries::SetNumXValues(int n) {
    setCount(m_numX, n);
}

void CMyCustom3DGridSeries::SetNumZValues(int n) {
    setCount(m_numZ, n);
}

void CMyCustom3DGridSeries::InitGridIndex(int nx, int nz) {
    // The extra entry makes room for cells counted from 1. Negative counts are raised to 0, since
    // the cast would turn them into huge sizes.
    m_grid.assign(static_cast<std::size_t>(std::max(nx, 0)) + 1,
                  std::vector<int>(static_cast<std::size_t>(std::max(nz, 0)) + 1, -1));
}

void CMyCustom3DGridSeries::FillGridIndex(int firstPoint) {
    // fillIrregular() sets m_gridValid and fillRegular() does not, so a regular index is rebuilt
    // at each call.
    if (!m_gridValid) {
        if (irregularGrid)
            fillIrregular(std::max(firstPoint, 0));
        else
            fillRegular(std::max(firstPoint, 0));
    }
    m_indexFresh = firstPoint <= 0;
}

void CMyCustom3DGridSeries::fillIrregular(int firstPoint) {
    // The distinct coordinates, sorted: a profile whose first coordinate
    // descends still finds every column.
    std::vector<double> xs, zs;
    for (std::size_t p = static_cast<std::size_t>(firstPoint); p < count(); ++p) {
        xs.push_back(x(p));
        zs.push_back(z(p));
    }
    for (std::vector<double> * list : {&xs, &zs}) {
        std::sort(list->begin(), list->end());
        // unique() removes equal neighbours only, hence the sort before it. Points at x = 3, 1, 3
        // give the columns 1 and 3, and both points at 3 belong to cell column 2.
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    InitGridIndex(static_cast<int>(xs.size()), static_cast<int>(zs.size()));
    for (std::size_t p = static_cast<std::size_t>(firstPoint); p < count(); ++p) {
        const int a = exactPosition(xs, x(p));
        const int b = exactPosition(zs, z(p));
        // Of several points at the same coordinates the last one wins.
        if (a >= 0 && b >= 0)
            m_grid[static_cast<std::size_t>(a) + 1][static_cast<std::size_t>(b) + 1] = static_cast<int>(p);
    }
    m_gridValid = true;
    m_numX = static_cast<int>(xs.size());
    m_numZ = static_cast<int>(zs.size());
}

void CMyCustom3DGridSeries::fillRegular(int firstPoint) {
    double minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    if (!listRange(0, false, minX, maxX) || !listRange(2, false, minZ, maxZ)) {
        InitGridIndex(0, 0);
        m_numX = m_numZ = 0;
        return;
    }
    // With x from 5 to 8 the base is 4 and nx is 4, so 5 lands in cell 1 and 8 in cell 4.
    m_baseX = rounded(minX) - 1;
    m_baseZ = rounded(minZ) - 1;
    const int nx = rounded(maxX) - m_baseX;
    const int nz = rounded(maxZ) - m_baseZ;
    InitGridIndex(nx, nz);
    for (std::size_t p = static_cast<std::size_t>(firstPoint); p < count(); ++p) {
        const int i = rounded(x(p)) - m_baseX;
        const int j = rounded(z(p)) - m_baseZ;
        if (i >= 0 && i <= nx && j >= 0 && j <= nz)
            m_grid[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = static_cast<int>(p);
    }
    m_numX = nx;
    m_numZ = nz;
}

int CMyCustom3DGridSeries::GetGridIndex(int x, int z) const {
    // A negative x becomes a huge unsigned number, so one comparison covers both ends of the
    // range.
    if (static_cast<unsigned>(x) >= m_grid.size())
        throw std::range_error("X-Value out of range in CMyCustom3DGridSeries::GetGridIndex");
    const std::vector<int> & row = m_grid[static_cast<std::size_t>(x)];
    if (static_cast<unsigned>(z) >= row.size())
        throw std::range_error("Z-Value out of range in CMyCustom3DGridSeries::GetGridIndex");
    return row[static_cast<std::size_t>(z)];
}

int CMyCustom3DGridSeries::GridIndexRowLength(int x) const {
    return static_cast<unsigned>(x) < m_grid.size() ? static_cast<int>(m_grid[static_cast<std::size_t>(x)].size()) : 0;
}

void CMyCustom3DGridSeries::CreateValues(int nx, int nz) {
    m_numX = nx;
    m_numZ = nz;
    clear();
    // Keeps a redraw during the loop from indexing an incomplete grid. Points are added row by row
    // along x: with nx = 3, position (2, 2) becomes point 4.
    m_ready = false;
    for (int zi = 1; zi <= nz; ++zi)
        for (int xi = 1; xi <= nx; ++xi)
            AddXYZ(xi, GetXZValue(xi - 1, zi - 1), zi);
    m_ready = true;
    createDefaultPalette(0);
}

// The order of the sources matters: an event hides loaded data, and both hide the sample surface,
// even when AddSampleValues() asks for it.
double CMyCustom3DGridSeries::GetXZValue(int x, int z) {
    if (OnGetYValue)
        return OnGetYValue(*this, x, z);
    if (m_loaded) {
        if (x >= 0 && static_cast<std::size_t>(x) < m_matrix.size() && z >= 0
            && static_cast<std::size_t>(z) < m_matrix[static_cast<std::size_t>(x)].size())
            return m_matrix[static_cast<std::size_t>(x)][static_cast<std::size_t>(z)].value();
        return 0.0;
    }
    if (m_sampleMode) {
        const double cx = std::cos(x / (0.2 * m_numX));
        const double cz = std::cos(z / (0.2 * m_numZ));
        return 0.5 * cx * cx + cz * cz - cz;
    }
    return 0.0;
}

void CMyCustom3DGridSeries::AddSampleValues(int n) {
    if (n <= 0)
        return;
    FlagGuard sample(m_sampleMode, true);
    CreateValues(n, n);
}

void CMyCustom3DGridSeries::AddValues(const CMyCustom3DGridSeries & source) {
    m_numX = source.m_numX;
    m_numZ = source.m_numZ;
    // The source must be another object, as its points would be gone before the copying starts.
    clear();
    for (std::size_t p = 0; p < source.count(); ++p)
        addXYZ(source.x(p), source.y(p), source.z(p), source.label(p), source.color(p));
    FillGridIndex(0);
    repaintChart();
}

bool CMyCustom3DGridSeries::IsValidSeriesSource(const PLATFORM::ChartSeries * source) {
    return dynamic_cast<const CMyCustom3DGridSeries *>(source) != nullptr;
}

void CMyCustom3DGridSeries::doBeforeDrawChart() {
    if (!m_ready)
        return;
    PaletteSeries::doBeforeDrawChart();
    if (count() > 0)
        FillGridIndex(0);
}
