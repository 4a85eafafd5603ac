#ifndef MORVENA_SOLVER_SIDEBUILDER_H
#define MORVENA_SOLVER_SIDEBUILDER_H

/*  The sides of a calculation: every cell edge across which the balance
    equations exchange fluxes, with its geometry, interpolation weights,
    boundary and contact conditions, and the links between elements and
    sides.
*/

#include <vector>

#include "base/Matrix.h"

#include "model/MorBoundaryCond.h"
#include "model/MorContactCond.h"
#include "model/MorElement.h"
#include "model/MorSelection.h"
#include "model/MorSide.h"

#include "solver/ElementNumbering.h"
#include "solver/SideConditionAssignment.h"

namespace MORVENA {
class RoomInterface;
}

namespace MORVENA_SOLVER_LIB {

/*! Lays out every candidate side of \a grid in \a sides (resized to the
    grid) with its position, elements, weights, inverse distance and area.
    Throws ZBL::Exception "Invalid element dimensions would cause division by
    0!" for two neighbours of zero extent. */
void lay_out_sides(const GridGeometry & grid, const MORVENA::simple_matrix<int> & elementIndexMatrix,
                   std::vector<MORVENA::MorElement> & elements, SideMatrices & sides);

/*! Replaces the boundary conditions of the outer edge of every row - the
    left edge of its first element (\a leftSide true) or the right edge of
    its last one - by the boundary condition \a roomBCName of
    \a boundaryConds, warning once when one or more assigned conditions were
    removed. Throws ZBL::Exception "BC with ID name '<name>' expected, but
    not found in vector!". */
void apply_room_interface(bool leftSide, const std::string & roomBCName,
                          std::vector<MORVENA::MorBoundaryCond> & boundaryConds, SideMatrices & sides);

/*! Copies the sides that take part in the calculation - those between two
    elements and those of one element that carry a boundary condition - into
    \a finalSides (cleared first), horizontal sides first, and numbers them.
    Throws ZBL::Exception "Error while assigning contact condition '<name>'.
    Reason : On side is at boundary! ..." for a dropped side that carries a
    contact condition. */
void select_sides(const SideMatrices & sides, std::vector<MORVENA::MorSide> & finalSides);

/*! One vector of 16 contact parameters (base SI units) per side; a side
    without contact condition has 16 zeros, one with several those of the
    last. */
void collect_contact_parameters(const std::vector<MORVENA::MorSide> & finalSides,
                                std::vector<std::vector<double> > & sideContactParameters);

/*! Points every element's side links at the sides of \a finalSides. */
void link_elements_to_sides(std::vector<MORVENA::MorSide> & finalSides);

/*! The whole side step of the set-up with its progress messages: layout,
    boundary conditions, the room-interface rule for each room interface
    given (non-null), contact conditions, selection and numbering, contact
    parameters, linking and the heat-pipe weights of every boundary
    condition. */
void build_sides(const GridGeometry & grid, const std::vector<MORVENA::MorSelection> & assignments,
                 const MORVENA::simple_matrix<int> & elementIndexMatrix, std::vector<MORVENA::MorElement> & elements,
                 std::vector<MORVENA::MorBoundaryCond> & boundaryConds,
                 std::vector<MORVENA::MorContactCond> & contactConds,
                 const MORVENA::RoomInterface * roomInterfaceLeft, const MORVENA::RoomInterface * roomInterfaceRight,
                 std::vector<MORVENA::MorSide> & finalSides,
                 std::vector<std::vector<double> > & sideContactParameters);

} // namespace MORVENA_SOLVER_LIB

#endif // MORVENA_SOLVER_SIDEBUILDER_H
