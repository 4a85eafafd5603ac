// The salt module's operations in a build without it (compile definition
// MORVENA_NO_SALT, the console solver): a project that switches the salt
// balance on is refused at initialisation with a clear message, and no salt
// operation is ever reached.

#ifdef MORVENA_NO_SALT

#include "solver/MorvenaCvodeSolver.h"

#include <string>

#include "base/Exception.h"

namespace MORVENA_SOLVER_LIB {

using MORVENA::MorBoundaryCond;
using MORVENA::MorElement;
using MORVENA::MorInitialCond;
using MORVENA::MorSide;

namespace {

// Gives the solver's salt operations a body in a build without the salt module. A run that asks
// for the salt balance is turned away by initSaltModule with an error text, while a run without it
// passes. The salt calculations and writers throw through one helper, so a call that slips past
// the set-up stops with the name of the method instead of going on with wrong numbers.
[[noreturn]] void notAvailable(const char * location) {
    throw ZBL::Exception("The salt module is not available in this build of the solver!", location);
}

} // namespace


bool MorvenaCvodeSolver::initSaltModule(const MORVENA::MorProject &, std::string & errmsg) {
    // Without the salt balance there is nothing to set up, which counts as success, as it does in
    // the full module.
    if (!m_init.balanceEquations[MORVENA::MorInit::BE_SALT])
        return true;
    // Returned to the caller through errmsg instead of thrown, because a refused project is an
    // expected outcome of the set-up.
    errmsg = "The salt module is not available in this build of the solver!";
    return false;
}

// Does nothing rather than throw, so that a call with the salt balance off is harmless; the full
// module also returns at once in that case.
void MorvenaCvodeSolver::initSaltOutputFiles() {
    // a salt project never gets this far (initSaltModule refuses it)
}

void MorvenaCvodeSolver::writeSaltOutputs(double, const MORVENA::MorOutputFile &, std::ostream &) {
    notAvailable("[MorvenaCvodeSolver::writeSaltOutputs]");
}

void MorvenaCvodeSolver::addSaltFieldOutput(const std::string &, const std::string &, const std::string &) {
    notAvailable("[MorvenaCvodeSolver::addSaltFieldOutput]");
}

void MorvenaCvodeSolver::addSaltIntegralOutput(const std::string &, const std::string &, const std::string &) {
    notAvailable("[MorvenaCvodeSolver::addSaltIntegralOutput]");
}

void MorvenaCvodeSolver::writePredefinedSaltOutputs(double) {
    notAvailable("[MorvenaCvodeSolver::writePredefinedSaltOutputs]");
}

void MorvenaCvodeSolver::calculateSaltSideFlux(MorSide &) {
    notAvailable("[MorvenaCvodeSolver::calculateSaltSideFlux]");
}

void MorvenaCvodeSolver::boundaryFluxHMS(MorSide &, MorElement &, MorBoundaryCond &) {
    notAvailable("[MorvenaCvodeSolver::boundaryFluxHMS]");
}

void MorvenaCvodeSolver::boundaryFluxSolutionContact(MorBoundaryCond &, MorSide &, MorElement &) {
    notAvailable("[MorvenaCvodeSolver::boundaryFluxSolutionContact]");
}

void MorvenaCvodeSolver::fieldFluxHMS(MorSide &) {
    notAvailable("[MorvenaCvodeSolver::fieldFluxHMS]");
}

int MorvenaCvodeSolver::decomposeHMS(unsigned int) {
    notAvailable("[MorvenaCvodeSolver::decomposeHMS]");
}

int MorvenaCvodeSolver::decomposeHMS_singleSalt(unsigned int) {
    notAvailable("[MorvenaCvodeSolver::decomposeHMS_singleSalt]");
}

int MorvenaCvodeSolver::decomposeHMS_multiIon(unsigned int) {
    notAvailable("[MorvenaCvodeSolver::decomposeHMS_multiIon]");
}

void MorvenaCvodeSolver::calculateSourcesHMS(unsigned int, MORVENA::MorFieldCond &) {
    notAvailable("[MorvenaCvodeSolver::calculateSourcesHMS]");
}

void MorvenaCvodeSolver::calculateSaltSources(unsigned int) {
    notAvailable("[MorvenaCvodeSolver::calculateSaltSources]");
}

// Throwing matters here, since a made-up conductivity would flow unnoticed into the heat balance.
double MorvenaCvodeSolver::lambdaSalt(unsigned int) {
    notAvailable("[MorvenaCvodeSolver::lambdaSalt]");
}

void MorvenaCvodeSolver::initialConditionsHMS(unsigned int) {
    notAvailable("[MorvenaCvodeSolver::initialConditionsHMS]");
}

void MorvenaCvodeSolver::setInitialConditionsHMS_ml(unsigned int, const MorInitialCond *, const MorInitialCond *) {
    notAvailable("[MorvenaCvodeSolver::setInitialConditionsHMS_ml]");
}

void MorvenaCvodeSolver::setInitialConditionsHMS_Osol(unsigned int, const MorInitialCond *, const MorInitialCond *) {
    notAvailable("[MorvenaCvodeSolver::setInitialConditionsHMS_Osol]");
}

void MorvenaCvodeSolver::setInitialSaltMasses(unsigned int, const std::vector<const MorInitialCond *> &) {
    notAvailable("[MorvenaCvodeSolver::setInitialSaltMasses]");
}

} // namespace MORVENA_SOLVER_LIB

#endif // MORVENA_NO_SALT
