#ifndef MORVENA_SOLVER_ELEMENTASSIGNMENT_H
#define MORVENA_SOLVER_ELEMENTASSIGNMENT_H

/*  Range check, selection of the cells that become elements, and the
    assignment of materials and initial conditions to elements.

    Every assignment names a rectangle of grid cells: range.left/top/right/
    bottom are the first column, first row, last column and last row, both
    ends included. The element index matrix holds, per cell (column, row),
    the number of its element or -1.
*/

#include <string>
#include <vector>

#include "base/Matrix.h"

#include "model/MaterialDescription.h"
#include "model/MorElement.h"
#include "model/MorInitialCond.h"
#include "model/MorSelection.h"

namespace MORVENA_SOLVER_LIB {

/*! Checks the range of every assignment against a grid of \a columns by
    \a rows cells. A range is invalid when its last column (row) lies before
    its first or beyond the grid, and - for the assignments that reach cells
    or sides (MATERIAL to FLUXOUTPUT) - when its first column or row is
    negative. Throws ZBL::Exception at "[check_ranges]" "Invalid range in
    assignment, range was: c1 r1 c2 r2!" for the first invalid range. */
void check_ranges(int columns, int rows, const std::vector<MORVENA::MorSelection> & assignments);

/*! Writes, for every MATERIAL assignment in order, 1 (a material) or -1
    ("VOID") into the cells of its range; the last assignment covering a
    cell decides. Cells that no MATERIAL assignment covers are left as they
    are. */
void select_used_elements(const std::vector<MORVENA::MorSelection> & assignments,
                          MORVENA::simple_matrix<int> & elementIndexMatrix);

/*! Gives every element covered by a MATERIAL assignment the first material
    of \a materials with the assigned name (none for "VOID"); later
    assignments overwrite earlier ones. */
void assign_mat(const std::vector<MORVENA::MorSelection> & assignments,
                std::vector<MORVENA::MaterialDescription> & materials,
                const MORVENA::simple_matrix<int> & elementIndexMatrix,
                std::vector<MORVENA::MorElement> & elements);

/*! Appends, for every INITIALCOND assignment in order, the first initial
    condition of that name to the elements of its range. Throws
    std::runtime_error "Initial condition '<name>' is not defined!". */
void assign_ic(const std::vector<MORVENA::MorSelection> & assignments,
               std::vector<MORVENA::MorInitialCond> & initialConds,
               const MORVENA::simple_matrix<int> & elementIndexMatrix,
               std::vector<MORVENA::MorElement> & elements);

/*! The first definition of \a defs whose name equals \a name exactly, or
    null. */
template <typename Definition>
Definition * find_by_name(std::vector<Definition> & defs, const std::string & name) {
    for (Definition & d : defs)
        if (d.name == name)
            return &d;
    return nullptr;
}

/*! Calls \a f(elementNumber) for every cell of \a range that holds an
    element, row by row from the top, each row from the left. */
template <typename Function>
void for_each_element_in_range(const MORVENA::MorSelection & assignment,
                               const MORVENA::simple_matrix<int> & elementIndexMatrix, Function f)
{
    for (int row = assignment.range.top; row <= assignment.range.bottom; ++row) {
        for (int col = assignment.range.left; col <= assignment.range.right; ++col) {
            const int n = elementIndexMatrix.at(static_cast<unsigned int>(col), static_cast<unsigned int>(row));
            if (n != -1)
                f(n);
        }
    }
}

} // namespace MORVENA_SOLVER_LIB

#endif // MORVENA_SOLVER_ELEMENTASSIGNMENT_H
