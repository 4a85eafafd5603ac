#ifndef MORVENA_SOLVER_CALCULATIONPREPARATION_H
#define MORVENA_SOLVER_CALCULATIONPREPARATION_H

/*  The two parts of prepare_calculation (solver/CalculationSetup.h): the
    climate data of the used climate conditions, and the check that every
    used material supports the switched-on balance equations.
*/

#include <vector>

#include "model/MaterialDescription.h"
#include "model/MorClimateCond.h"

namespace MORVENA {
class PathPlaceholders;
}

namespace MORVENA_SOLVER_LIB {

/*! Prepares every climate condition in order (parameter check, climate data
    file read), reporting "Read climate data for '<name>' [<count>]" for each
    that holds tabulated values. The conditions' exceptions pass through. */
void prepare_climate_conditions(std::vector<MORVENA::MorClimateCond> & climateConds,
                                const MORVENA::PathPlaceholders & placeholders);

/*! Checks every material in order: its referenced file exists, heat
    conduction always, moisture transport when \a balanceEquations holds
    MOISTURE (2), air transport when it holds AIR (8). Throws ZBL::Exception
    at "[prepare_calculation]" "Material file '<file>' not found (material
    '<name>')" or "Material '<name>' misses parametrization for ...\n<file>"
    for the first material that fails; <file> is the file with the
    placeholders of \a placeholders (if given) replaced, in absolute form. */
void check_material_capabilities(unsigned long balanceEquations,
                                 const std::vector<MORVENA::MaterialDescription> & materials,
                                 const MORVENA::PathPlaceholders * placeholders = nullptr);

} // namespace MORVENA_SOLVER_LIB

#endif // MORVENA_SOLVER_CALCULATIONPREPARATION_H
