// Physics operations that belong to the solution-contact and salt parts of
// the solver, which are not part of this build yet. Each refuses clearly
// where a project asks for it, so that a run never goes on without the
// physics it needs; heat, moisture and ice runs without those conditions do
// not reach them.
//
// This file is replaced by the real operations when those parts arrive.

#include "solver/MorvenaCvodeSolver.h"

#include <string>

#include "base/Exception.h"

namespace MORVENA_SOLVER_LIB {

using MORVENA::MorBoundaryCond;
using MORVENA::MorElement;
using MORVENA::MorFieldCond;
using MORVENA::MorSide;

namespace {

[[noreturn]] void notAvailable(const char * what, const char * location) {
    throw ZBL::Exception(std::string(what) + " is not available in this version of the solver.", location);
}

} // namespace


void MorvenaCvodeSolver::boundaryFluxSolutionContact(MorBoundaryCond &, MorSide &, MorElement &) {
    notAvailable("Solution contact at boundaries", "[MorvenaCvodeSolver::boundaryFluxSolutionContact]");
}

void MorvenaCvodeSolver::boundaryFluxHMS(MorSide &, MorElement &, MorBoundaryCond &) {
    notAvailable("Salt transport", "[MorvenaCvodeSolver::boundaryFluxHMS]");
}

void MorvenaCvodeSolver::fieldFluxHMS(MorSide &) {
    notAvailable("Salt transport", "[MorvenaCvodeSolver::fieldFluxHMS]");
}

int MorvenaCvodeSolver::decomposeHMS(unsigned int) {
    notAvailable("Salt transport", "[MorvenaCvodeSolver::decomposeHMS]");
}

int MorvenaCvodeSolver::decomposeHMS_singleSalt(unsigned int) {
    notAvailable("Salt transport", "[MorvenaCvodeSolver::decomposeHMS_singleSalt]");
}

int MorvenaCvodeSolver::decomposeHMS_multiIon(unsigned int) {
    notAvailable("Salt transport", "[MorvenaCvodeSolver::decomposeHMS_multiIon]");
}

void MorvenaCvodeSolver::calculateSourcesHMS(unsigned int, MorFieldCond &) {
    // field conditions produce no sources in salt runs
}

void MorvenaCvodeSolver::calculateSaltSources(unsigned int) {
    notAvailable("Salt transport", "[MorvenaCvodeSolver::calculateSaltSources]");
}

double MorvenaCvodeSolver::lambdaSalt(unsigned int) {
    notAvailable("Salt transport", "[MorvenaCvodeSolver::lambdaSalt]");
}

void MorvenaCvodeSolver::initialConditionsHMS(unsigned int) {
    notAvailable("Salt transport", "[MorvenaCvodeSolver::initialConditionsHMS]");
}

void MorvenaCvodeSolver::setInitialConditionsHMS_ml(unsigned int, const MORVENA::MorInitialCond *,
                                                    const MORVENA::MorInitialCond *) {
    notAvailable("Salt transport", "[MorvenaCvodeSolver::setInitialConditionsHMS_ml]");
}

void MorvenaCvodeSolver::setInitialConditionsHMS_Osol(unsigned int, const MORVENA::MorInitialCond *,
                                                      const MORVENA::MorInitialCond *) {
    notAvailable("Salt transport", "[MorvenaCvodeSolver::setInitialConditionsHMS_Osol]");
}

void MorvenaCvodeSolver::setInitialSaltMasses(unsigned int, const std::vector<const MORVENA::MorInitialCond *> &) {
    notAvailable("Salt transport", "[MorvenaCvodeSolver::setInitialSaltMasses]");
}

} // namespace MORVENA_SOLVER_LIB
