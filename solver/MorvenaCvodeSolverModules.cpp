// Solver object: set-up and run-time hooks of the optional modules (room
// interfaces, pollutant, air flow, salt).
//
// The modules themselves are not part of this build yet. Until they are,
// a project that switches one of them on is refused at initialisation with a
// clear message instead of running without it; each module replaces its
// functions here when it is built.

#include "solver/MorvenaCvodeSolver.h"

#include "base/Exception.h"

#include "model/MorProject.h"

namespace MORVENA_SOLVER_LIB {

namespace {

const char * const ROOM_LEFT = "Room interface left";
const char * const ROOM_RIGHT = "Room interface right";

[[noreturn]] void notAvailable(const std::string & module, const char * location) {
    throw ZBL::Exception("The " + module + " is not available in this build of the solver!", location);
}

} // namespace

void MorvenaCvodeSolver::initRoomInterfaces(const MORVENA::MorProject & project) {
    m_roomLeft = project.roomInterfaceLeft;
    m_roomRight = project.roomInterfaceRight;
    m_roomSidesLeft.clear();
    m_roomSidesRight.clear();
    for (const MORVENA::MorSide & side : m_sides) {
        if (side.horizontal || side.boundaryConds.size() != 1)
            continue;
        const MORVENA::MorBoundaryCond * bc = side.boundaryConds.front();
        if (bc == nullptr || bc->type != MORVENA::MorBoundaryCond::ROOM)
            continue;
        if (bc->name == ROOM_LEFT)
            m_roomSidesLeft.push_back(static_cast<unsigned int>(side.number));
        else if (bc->name == ROOM_RIGHT)
            m_roomSidesRight.push_back(static_cast<unsigned int>(side.number));
    }
    if (m_roomLeft != nullptr || m_roomRight != nullptr)
        notAvailable("room interface coupling", "[MorvenaCvodeSolver::initRoomInterfaces]");
}

void MorvenaCvodeSolver::updateRoomInterfaces() {
    // no room interface can be set up in this build (initRoomInterfaces)
}

void MorvenaCvodeSolver::initPollutantModule(const MORVENA::MorProject & project) {
    if (m_init.balanceEquations[MORVENA::MorInit::BE_POLLUTANT])
        notAvailable("pollutant module", "[MorvenaCvodeSolver::initPollutantModule]");
}

void MorvenaCvodeSolver::initAirFlowModule(unsigned int bandWidth) {
    if (m_init.balanceEquations[MORVENA::MorInit::BE_AIR])
        notAvailable("air-flow module", "[MorvenaCvodeSolver::initAirFlowModule]");
}

void MorvenaCvodeSolver::updatePressureField(double t) {
    if (!m_init.balanceEquations[MORVENA::MorInit::BE_AIR])
        return;
    notAvailable("air-flow module", "[MorvenaCvodeSolver::updatePressureField]");
}

unsigned long MorvenaCvodeSolver::pressureFieldUpdates() const {
    return 0;
}

} // namespace MORVENA_SOLVER_LIB
