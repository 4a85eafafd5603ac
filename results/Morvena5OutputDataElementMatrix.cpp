// The element matrix of a result file: where the selected elements lie in
// the grid.

#include "results/Morvena5OutputData.h"

#include <cmath>
#include <string>

namespace MORVENA5_OUTPUT_FILE_FILTERS {

namespace {

/// The most cells a selected region may cover: real grids stay far below;
/// a damaged file must not make the matrices exhaust the memory.
const unsigned long long MAX_MATRIX_CELLS = 1ull << 24;

} // namespace

// Decides m_dataFormat by elimination: a space type other than ST_SINGLE, a single number and side
// output return early, and field output of several elements goes on to the region search. The
// final format is set right before a return of true, so a false return leaves DF_UNDETERMINED.
bool Morvena5OutputData::createElementMatrix(std::string & errmsg) {
    m_dataFormat = DF_UNDETERMINED;
    if (m_spaceType != ST_SINGLE) {
        m_elementMatrix.clear();
        m_elementIndexMatrix.clear();
        m_dataFormat = DF_SINGLE_VALUE;
        return true;
    }
    // A lone -1 is no element: it falls through and, for field output, ends in the
    // missing-selection error below.
    if (m_nums.size() == 1 && m_nums[0] != -1) {
        m_elementMatrix.clear();
        m_elementIndexMatrix.clear();
        m_dataFormat = DF_SINGLE_VALUE;
        return true;
    }
    if (m_type == OT_UNKNOWN) {
        errmsg = "Need either field or flux output data type!";
        return false;
    }
    if (m_type != OT_FIELD) {
        m_dataFormat = DF_FLUX;
        return true;
    }
    if (m_nums.empty() || m_nums[0] == -1) {
        errmsg = "Missing data in elements/sides selection vector!";
        return false;
    }

    // The region: smallest and largest column and row of the selected
    // elements, each found independently of the other (indices compared as
    // unsigned numbers, so a negative index counts as too large).
    ZBL::rectangle<unsigned int> & g = m_gridSelection;
    double xFirst = 0, xLast = 0, yFirst = 0, yLast = 0;
    bool first = true;
    // The centre coordinate is kept with the extreme index, so both come from the same element.
    // Columns 4, 2, 7 end with left 2 and right 7.
    for (int n : m_nums) {
        if (n < 0 || static_cast<std::size_t>(n) >= m_elementGeometry.size()) {
            errmsg = "Can't create element matrix, element number " + std::to_string(n) +
                     " in element selection list (NUMS vector) does not exist in the grid!";
            return false;
        }
        const ElementGeometry & e = m_elementGeometry[static_cast<std::size_t>(n)];
        const unsigned int i = static_cast<unsigned int>(e.i);
        const unsigned int j = static_cast<unsigned int>(e.j);
        // The flag lets the first element set all four edges, whatever the rectangle held from an
        // earlier call.
        if (first || i < g.left) {
            g.left = i;
            xFirst = e.x;
        }
        if (first || i > g.right) {
            g.right = i;
            xLast = e.x;
        }
        if (first || j < g.top) {
            g.top = j;
            yFirst = e.y;
        }
        if (first || j > g.bottom) {
            g.bottom = j;
            yLast = e.y;
        }
        first = false;
    }

    const std::vector<double> & dx = m_grid.xWidths;
    const std::vector<double> & dy = m_grid.yWidths;
    // Must precede the width lookups below; an index of -1 arrives here as 4294967295 and is
    // refused too.
    if (g.left >= dx.size() || g.right >= dx.size()) {
        errmsg = "The grid selection obtained from the element geometry is larger than the specified grid "
                 "x-widths vector.";
        return false;
    }
    if (g.top >= dy.size() || g.bottom >= dy.size()) {
        errmsg = "The grid selection obtained from the element geometry is larger than the specified grid "
                 "y-widths vector.";
        return false;
    }

    ZBL::rectangle<double> & c = m_coordinateSelection;
    // x and y are taken as element centres, so half a width leads to the outer edge: centres 0.5
    // and 2.5 with widths 1 give 0 and 3. Rows count downwards while y grows upwards, hence plus
    // at the top and minus at the bottom.
    c.left = xFirst - dx[g.left] / 2;
    c.right = xLast + dx[g.right] / 2;
    c.top = yFirst + dy[g.top] / 2;
    c.bottom = yLast - dy[g.bottom] / 2;
    if (std::fabs(c.left) < 1e-13)
        c.left = 0;
    if (std::fabs(c.bottom) < 1e-13)
        c.bottom = 0;

    const std::size_t columns = static_cast<std::size_t>(g.right - g.left) + 1;
    const std::size_t rows = static_cast<std::size_t>(g.bottom - g.top) + 1;
    // Tested before anything is allocated: 4096 x 4096 cells just pass, 5000 x 4000 are refused.
    if (static_cast<unsigned long long>(columns) * rows > MAX_MATRIX_CELLS) {
        errmsg = "Can't create element matrix, the selected grid region of " + std::to_string(columns) + " x " +
                 std::to_string(rows) + " cells is too large!";
        return false;
    }
    // Cells that no selected element covers keep this -1.
    m_elementMatrix.assign(columns, std::vector<int>(rows, -1));
    m_elementIndexMatrix.assign(columns, std::vector<int>(rows, -1));

    for (int n : m_nums) {
        const ElementGeometry & e = m_elementGeometry[static_cast<std::size_t>(n)];
        // Indices become relative to the region: with left 2, grid column 5 is matrix column 3.
        const std::size_t col = static_cast<unsigned int>(e.i) - g.left;
        const std::size_t row = static_cast<unsigned int>(e.j) - g.top;
        if (col >= columns || row >= rows) {
            errmsg = "Somehow the selected grid region is smaller than the column/row indices of a selected "
                     "element. (?)";
            return false;
        }
        m_elementMatrix[col][row] = e.number;
        m_elementIndexMatrix[col][row] = n;
    }

    // A 1 x 1 region, as from a list naming one element twice, counts as a profile.
    m_dataFormat = (columns == 1 || rows == 1) ? DF_PROFILE : DF_FIELD;
    return true;
}

} // namespace MORVENA5_OUTPUT_FILE_FILTERS
