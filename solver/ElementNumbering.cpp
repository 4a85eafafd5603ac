#include "solver/ElementNumbering.h"

#include <algorithm>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/MessageIndentor.h"

#include "solver/ElementAssignment.h"
#include "solver/SetupMessages.h"

using namespace MORVENA;

namespace MORVENA_SOLVER_LIB {

namespace {

/*! Pi of the element volumes. */
const double PI_VOLUME = 3.141592653589793;

} // namespace


GridGeometry::GridGeometry(const MorDisc & disc) :
    rsym(disc.geometry == MorDisc::RSYM),
    dx(disc.xStepsInMetres()),
    dy(disc.yStepsInMetres()),
    dz(1.0),
    width(0),
    height(0)
{
    const std::vector<double> z = disc.zStepsInMetres();
    if (!z.empty())
        dz = z.front();
    xLine.assign(dx.size() + 1, 0.0);
    for (std::size_t i = 0; i < dx.size(); ++i)
        xLine[i + 1] = xLine[i] + dx[i];
    yLine.assign(dy.size() + 1, 0.0);
    for (std::size_t j = 0; j < dy.size(); ++j)
        yLine[j + 1] = yLine[j] + dy[j];
    width = xLine.back();
    height = yLine.back();
}


void number_elements(simple_matrix<int> & m, std::vector<MorElement> & elements, unsigned int & bandWidth,
                     bool & rowWiseNumbering)
{
    const unsigned int nx = m.columns();
    const unsigned int ny = m.rows();
    elements.clear();

    // bounding box of the used cells
    unsigned int minCol = nx, minRow = ny, maxCol = 0, maxRow = 0;
    for (unsigned int j = 0; j < ny; ++j) {
        for (unsigned int i = 0; i < nx; ++i) {
            if (m.at(i, j) == -1)
                continue;
            minCol = std::min(minCol, i);
            maxCol = std::max(maxCol, i);
            minRow = std::min(minRow, j);
            maxRow = std::max(maxRow, j);
        }
    }
    // as signed differences: an empty matrix leaves min above max
    const long colExtent = static_cast<long>(maxCol) - static_cast<long>(minCol);
    const long rowExtent = static_cast<long>(maxRow) - static_cast<long>(minRow);

    auto numberCell = [&](unsigned int i, unsigned int j) {
        int & cell = m.at(i, j);
        if (cell == -1)
            return;
        cell = static_cast<int>(elements.size());
        elements.emplace_back();
        elements.back().number = cell;
    };

    if (colExtent < rowExtent) {
        bandWidth = static_cast<unsigned int>(colExtent + 1);
        rowWiseNumbering = true;
        for (unsigned int j = 0; j < ny; ++j)
            for (unsigned int i = 0; i < nx; ++i)
                numberCell(i, j);
    }
    else {
        bandWidth = static_cast<unsigned int>(std::max(rowExtent + 1, 0L));
        rowWiseNumbering = false;
        for (unsigned int i = 0; i < nx; ++i)
            for (unsigned int j = 0; j < ny; ++j)
                numberCell(i, j);
    }
}


void compute_element_geometry(const GridGeometry & grid, const simple_matrix<int> & m,
                              std::vector<MorElement> & elements)
{
    for (unsigned int j = 0; j < grid.rows(); ++j) {
        for (unsigned int i = 0; i < grid.columns(); ++i) {
            const int n = m.at(i, j);
            if (n == -1)
                continue;
            if (n < 0 || static_cast<std::size_t>(n) >= elements.size())
                throw ZBL::Exception("Error in numbering algorithm!", SETUP_FUNC_ID);
            MorElement & e = elements[static_cast<std::size_t>(n)];
            e.x = static_cast<int>(i);
            e.y = static_cast<int>(j);
            e.dx = grid.dx[i];
            e.dy = grid.dy[j];
            e.dz = grid.dz;
            if (!(e.dx > 0) || !(e.dy > 0))
                throw ZBL::Exception(ZBL::FormatString("Invalid dimensions for element %1,%2 !").arg(i).arg(j),
                                     SETUP_FUNC_ID);
            e.xCenter = grid.xLine[i] + e.dx / 2;
            e.yCenter = grid.height - grid.yLine[j] - e.dy / 2;
            if (grid.rsym) {
                const double ro = e.xCenter + e.dx / 2;
                const double ri = ro - e.dx;
                e.volume = (ro * ro - ri * ri) * PI_VOLUME * e.dy;
            }
            else {
                e.volume = e.dx * e.dy * e.dz;
            }
        }
    }
}


void build_elements(const GridGeometry & grid, const std::vector<MorSelection> & assignments,
                    simple_matrix<int> & elementIndexMatrix, std::vector<MorElement> & elements,
                    unsigned int & bandWidth, bool & rowWiseNumbering)
{
    const unsigned int nx = grid.columns();
    const unsigned int ny = grid.rows();
    if (nx == 0 || ny == 0)
        throw ZBL::Exception("Invalid or missing discretization (dx and dy vectors)!", SETUP_FUNC_ID);
    check_ranges(static_cast<int>(nx), static_cast<int>(ny), assignments);

    setup_progress("Creating element index matrix and selecting used elements\n");
    elementIndexMatrix.clear();
    elementIndexMatrix.resize(nx, ny);
    elementIndexMatrix.fill(-1);
    select_used_elements(assignments, elementIndexMatrix);

    setup_progress("Numbering elements and creating vector with used elements\n");
    number_elements(elementIndexMatrix, elements, bandWidth, rowWiseNumbering);
    setup_progress(ZBL::FormatString("Elements numbered, number of elements: %1\n")
                       .arg(static_cast<unsigned long>(elements.size())));
    if (elements.empty())
        throw ZBL::Exception("No materials assigned to the construction grid!", SETUP_FUNC_ID);
    if (elements.size() == 1)
        throw ZBL::Exception("Just one element specified. Discretization missing?", SETUP_FUNC_ID);

    setup_progress("Calculating element geometry\n");
    if (!(grid.width > 0))
        throw ZBL::Exception("Invalid discretization data in x-direction!", SETUP_FUNC_ID);
    if (!(grid.height > 0))
        throw ZBL::Exception("Invalid discretization data in y-direction!", SETUP_FUNC_ID);
    {
        ZBL::MessageIndentor indent;
        if (grid.rsym) {
            setup_progress(ZBL::FormatString("Grid width  (x-dim, radius) = %1 m\n").arg(grid.width));
            setup_progress(ZBL::FormatString("Grid height (y-dim, height) = %1 m\n").arg(grid.height));
        }
        else {
            setup_progress(ZBL::FormatString("Grid width  (x-dimension) = %1 m\n").arg(grid.width));
            setup_progress(ZBL::FormatString("Grid height (y-dimension) = %1 m\n").arg(grid.height));
        }
    }
    compute_element_geometry(grid, elementIndexMatrix, elements);
}

} // namespace MORVENA_SOLVER_LIB
