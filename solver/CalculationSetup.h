#ifndef MORVENA_SOLVER_CALCULATIONSETUP_H
#define MORVENA_SOLVER_CALCULATIONSETUP_H

/*  Turning a project into the calculation model of one run.

    setup_calculation copies the definitions the assignments use, builds the
    numbered elements and the sides with their conditions, creates the output
    folder and prepares the output files. prepare_calculation then reads the
    climate data of the used climate conditions and checks that every used
    material supports the switched-on balance equations.

    Both are free functions over the project, so that the model library does
    not depend on the solver library. The project is only read.
*/

#include <vector>

#include "base/Path.h"

#include "model/MaterialDescription.h"
#include "model/MorBoundaryCond.h"
#include "model/MorClimateCond.h"
#include "model/MorContactCond.h"
#include "model/MorElement.h"
#include "model/MorFieldCond.h"
#include "model/MorInitialCond.h"
#include "model/MorOutputFile.h"
#include "model/MorOutputFormat.h"
#include "model/MorOutputGrid.h"
#include "model/MorSide.h"
#include "model/MorWallData.h"

namespace MORVENA {
class MorProject;
class PathPlaceholders;
}

namespace MORVENA_SOLVER_LIB {

/*! Fills the sixteen containers with the calculation model of one run.
    Every container is emptied first. After a successful call the records
    point into each other (elements to materials and conditions, sides to
    elements, output files to formats and grids); none of the containers may
    be modified afterwards. Every failure is thrown as ZBL::Exception whose
    newest text is "Error during project setup for calculation!".
*/
void setup_calculation(const MORVENA::MorProject & project,
                       std::vector<MORVENA::MaterialDescription> & materials,
                       std::vector<MORVENA::MorWallData> & wallData,
                       std::vector<MORVENA::MorClimateCond> & climateConds,
                       std::vector<MORVENA::MorBoundaryCond> & boundaryConds,
                       std::vector<MORVENA::MorInitialCond> & initialConds,
                       std::vector<MORVENA::MorFieldCond> & fieldConds,
                       std::vector<MORVENA::MorContactCond> & contactConds,
                       std::vector<MORVENA::MorOutputFormat> & outputFormats,
                       std::vector<MORVENA::MorOutputFile> & outputFiles,
                       std::vector<MORVENA::MorOutputGrid> & outputGrids,
                       std::vector<MORVENA::MorElement> & elements,
                       std::vector<MORVENA::MorSide> & sides,
                       std::vector<std::vector<double> > & sideContactParameters,
                       unsigned int & bandWidth,
                       bool & rowWiseNumbering,
                       ZBL::Path & outputDir);

/*! Reads the climate data of every used climate condition and checks that
    every used material supports the switched-on balance equations
    (balanceEquations: the project's bit set, ENERGY 1, MOISTURE 2, ICE 4,
    AIR 8, SALT 16, POLLUTANT 32). Throws ZBL::Exception at
    "[prepare_calculation]" for the first unsuitable material; a climate
    condition's failure passes through unchanged.
*/
void prepare_calculation(unsigned long balanceEquations,
                         std::vector<MORVENA::MaterialDescription> & materials,
                         std::vector<MORVENA::MorClimateCond> & climateConds,
                         const MORVENA::PathPlaceholders & placeholders);

} // namespace MORVENA_SOLVER_LIB

#endif // MORVENA_SOLVER_CALCULATIONSETUP_H
