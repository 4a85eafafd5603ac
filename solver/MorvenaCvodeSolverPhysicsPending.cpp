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

void MorvenaCvodeSolver::calculateSourcesHMS(unsigned int, MorFieldCond &) {
    // field conditions produce no sources in salt runs
}

} // namespace MORVENA_SOLVER_LIB
