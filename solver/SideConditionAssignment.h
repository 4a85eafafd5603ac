#ifndef MORVENA_SOLVER_SIDECONDITIONASSIGNMENT_H
#define MORVENA_SOLVER_SIDECONDITIONASSIGNMENT_H

/*  Distribution of boundary and contact conditions onto the candidate sides
    of a construction grid.

    horizontalSides holds the sides on the horizontal grid lines, addressed
    by (column, grid line), grid line j being the upper edge of row j;
    verticalSides those on the vertical grid lines, addressed by (grid line,
    row). An assignment's edges are TOP = line first row, BOTTOM = line last
    row + 1, LEFT = line first column, RIGHT = line last column + 1.
*/

#include <vector>

#include "base/Matrix.h"

#include "model/MorBoundaryCond.h"
#include "model/MorContactCond.h"
#include "model/MorElement.h"
#include "model/MorSelection.h"
#include "model/MorSide.h"

namespace MORVENA_SOLVER_LIB {

/*! The candidate sides of a grid of nx columns and ny rows: nx by ny + 1
    horizontal and nx + 1 by ny vertical sides. */
struct SideMatrices {
    MORVENA::simple_matrix<MORVENA::MorSide>  horizontalSides;
    MORVENA::simple_matrix<MORVENA::MorSide>  verticalSides;
};

/*! Appends, for every BOUNDARYCOND assignment in order, its boundary
    condition (the first of that name) to the sides of the edges its
    location set names, and registers it with every element of its range
    (the element's list, the condition's element numbers and total volume).
    Throws ZBL::Exception at "[assign_bc]" "Boundary condition '<name>' is
    not defined!". */
void assign_bc(const std::vector<MORVENA::MorSelection> & assignments,
               std::vector<MORVENA::MorBoundaryCond> & boundaryConds,
               const MORVENA::simple_matrix<int> & elementIndexMatrix,
               std::vector<MORVENA::MorElement> & elements, SideMatrices & sides);

/*! Appends, for every CONTACTCOND assignment in order, its contact
    condition to the sides of the edges its location set names. Throws
    ZBL::Exception at "[assign_kc]  " "Contact condition '<name>' is not
    defined!". */
void assign_kc(const std::vector<MORVENA::MorSelection> & assignments,
               std::vector<MORVENA::MorContactCond> & contactConds, SideMatrices & sides);

} // namespace MORVENA_SOLVER_LIB

#endif // MORVENA_SOLVER_SIDECONDITIONASSIGNMENT_H
