#ifndef SOLVER_CONDITIONLINKS_H
#define SOLVER_CONDITIONLINKS_H

/*  The links of boundary and field conditions that the right-hand side
    follows, each with the solver's error when the link is missing.
*/

#include "model/MorBoundaryCond.h"
#include "model/MorClimateCond.h"
#include "model/MorFieldCond.h"
#include "model/MorWallData.h"

#include "solver/MorvenaCvodeSolver.h"

namespace MORVENA_SOLVER_LIB {

/*! Current value of the boundary condition's climate condition of \a type;
    the missing-link error naming \a location when there is none. */
inline double climateValue(const MORVENA::MorBoundaryCond & bc, int type, const char * location) {
    const MORVENA::MorClimateCond * cc = bc.climateConds[type];
    if (cc == nullptr)
        MorvenaCvodeSolver::throwMissingClimateCondBC(type, bc, location);
    return cc->currentValue;
}

/*! Current value of the field condition's climate condition of \a type;
    the missing-link error naming \a location when there is none. */
inline double climateValue(const MORVENA::MorFieldCond & fc, int type, const char * location) {
    const MORVENA::MorClimateCond * cc = fc.climateConds[type];
    if (cc == nullptr)
        MorvenaCvodeSolver::throwMissingClimateCondFC(type, fc, location);
    return cc->currentValue;
}

/*! The wall data of \a bc; the missing-wall-data error naming \a location
    when there are none. */
inline const MORVENA::MorWallData & wallDataOf(const MORVENA::MorBoundaryCond & bc, const char * location) {
    if (bc.wallData == nullptr)
        MorvenaCvodeSolver::throwMissingWallData(bc, location);
    return *bc.wallData;
}

} // namespace MORVENA_SOLVER_LIB

#endif // SOLVER_CONDITIONLINKS_H
