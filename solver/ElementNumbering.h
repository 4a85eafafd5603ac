#ifndef MORVENA_SOLVER_ELEMENTNUMBERING_H
#define MORVENA_SOLVER_ELEMENTNUMBERING_H

/*  Numbering of the elements of a calculation and their geometry.

    The cells that carry a material become elements. They are numbered
    column by column or row by row, whichever keeps the band of the
    integrator's Jacobian narrower, and get their position, size and volume.
*/

#include <vector>

#include "base/Matrix.h"

#include "model/MorDisc.h"
#include "model/MorElement.h"
#include "model/MorSelection.h"

namespace MORVENA_SOLVER_LIB {

/*! Column widths, row heights and thickness of a construction in metres,
    with the grid lines' positions: xLine[i] is the distance of vertical grid
    line i from the left edge, yLine[j] that of horizontal grid line j from
    the top edge. */
struct GridGeometry {
    /*! Reads the step lists of \a disc (in metres whatever their display
        unit); the thickness is the first z step, 1 m without one. */
    explicit GridGeometry(const MORVENA::MorDisc & disc);

    unsigned int columns() const { return static_cast<unsigned int>(dx.size()); }
    unsigned int rows() const { return static_cast<unsigned int>(dy.size()); }

    bool                rsym;       ///< Rotationally symmetric: x is the radius.
    std::vector<double> dx;         ///< Column widths, m.
    std::vector<double> dy;         ///< Row heights, m.
    double              dz;         ///< Thickness of a planar construction, m.
    std::vector<double> xLine;      ///< columns() + 1 positions, m.
    std::vector<double> yLine;      ///< rows() + 1 positions from the top, m.
    double              width;      ///< Sum of the column widths, m.
    double              height;     ///< Sum of the row heights, m.
};

/*! Replaces every used cell (value not -1) of \a elementIndexMatrix by the
    next element number and appends a default element with that number to
    \a elements (which is cleared first). A used region taller than wide is
    numbered row by row (top to bottom, each row left to right) and
    \a bandWidth is the width of its bounding box; otherwise column by column
    (each column top to bottom) with the bounding box's height as band
    width. */
void number_elements(MORVENA::simple_matrix<int> & elementIndexMatrix, std::vector<MORVENA::MorElement> & elements,
                     unsigned int & bandWidth, bool & rowWiseNumbering);

/*! Sets grid position, size, centre and volume of every element. Throws
    ZBL::Exception "Invalid dimensions for element i,j !" for an element of
    zero (or negative) width or height. */
void compute_element_geometry(const GridGeometry & grid, const MORVENA::simple_matrix<int> & elementIndexMatrix,
                              std::vector<MORVENA::MorElement> & elements);

/*! The whole element step of the set-up: grid and range checks, the element
    index matrix (sized to the grid), selection of the used cells, numbering
    and geometry, with the set-up's progress messages. Throws ZBL::Exception
    for a missing discretisation, an invalid range, no or only one element,
    and for invalid dimensions. */
void build_elements(const GridGeometry & grid, const std::vector<MORVENA::MorSelection> & assignments,
                    MORVENA::simple_matrix<int> & elementIndexMatrix, std::vector<MORVENA::MorElement> & elements,
                    unsigned int & bandWidth, bool & rowWiseNumbering);

} // namespace MORVENA_SOLVER_LIB

#endif // MORVENA_SOLVER_ELEMENTNUMBERING_H
