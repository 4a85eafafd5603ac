#ifndef MORVENA_SOLVER_FIELDCONDASSIGNMENT_H
#define MORVENA_SOLVER_FIELDCONDASSIGNMENT_H

/*  Assignment of field conditions to the elements of their ranges, with the
    pairing of the walls of long-wave radiation cavities and the set-up of
    the field conditions' models.
*/

#include <vector>

#include "base/Matrix.h"

#include "model/MorElement.h"
#include "model/MorFieldCond.h"
#include "model/MorSelection.h"

namespace MORVENA_SOLVER_LIB {

/*! For every FIELDCOND assignment in order: registers the first field
    condition of that name with the elements of the range (the element's
    list, the condition's element numbers and total volume); pairs the walls
    of an LW_RADIATION cavity in x and/or y as its flags say; prepares the
    model of a GAS_CONVECTION, CONVECTIVE_SOURCE or AMBIENTRADIATION
    condition. Throws std::runtime_error "Field condition '<name>' is not
    defined!" and the cavity errors "Invalid field condition assignment of
    type LW_RADIATION..."; the models' errors pass through. */
void assign_fc(const std::vector<MORVENA::MorSelection> & assignments,
               std::vector<MORVENA::MorFieldCond> & fieldConds,
               const MORVENA::simple_matrix<int> & elementIndexMatrix,
               std::vector<MORVENA::MorElement> & elements);

/*! Pairs the left and right wall of every row of the cavity \a assignment
    (x direction: \a inX true) or the upper and lower wall of every column
    (\a inX false) for the radiation exchange of \a fc. */
void pair_radiation_walls(MORVENA::MorFieldCond & fc, const MORVENA::MorSelection & assignment, bool inX,
                          const MORVENA::simple_matrix<int> & elementIndexMatrix,
                          std::vector<MORVENA::MorElement> & elements);

/*! Refuses a remote water sink over an element whose material has no
    positive effective saturation water content (THETA_EFF), by which the
    sink's aggregate is divided: ZBL::Exception naming the condition and the
    material. */
void check_remote_water_sinks(const std::vector<MORVENA::MorFieldCond> & fieldConds,
                              const std::vector<MORVENA::MorElement> & elements);

} // namespace MORVENA_SOLVER_LIB

#endif // MORVENA_SOLVER_FIELDCONDASSIGNMENT_H
