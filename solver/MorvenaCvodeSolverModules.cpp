// Solver object: set-up and run-time hooks of the optional modules (room
// interfaces, pollutant, air flow, salt).
//
// The salt module is not part of this build yet: a project that switches it
// on is refused at initialisation with a clear message instead of running
// without it.

#include "solver/MorvenaCvodeSolver.h"

#include <cmath>
#include <sstream>

#include "base/Exception.h"
#include "base/Message.h"

#include "model/MorProject.h"
#include "model/RoomInterface.h"

#include "substances/PollutantLibrary.h"

#include "solver/AirFlowLibrary.h"

namespace MORVENA_SOLVER_LIB {

namespace {

// These texts are matched exactly against boundary condition names in initRoomInterfaces, so a
// condition spelled differently joins neither side list.
const char * const ROOM_LEFT = "Room interface left";
const char * const ROOM_RIGHT = "Room interface right";
const char * const POLLUTANT_ID = "[MorvenaCvodeSolver::initPollutantModule]";

} // namespace


// Semicolons are first turned into line breaks, then the stream splits at any whitespace. "A;B
// C;;D" therefore gives A, B, C and D: empty entries vanish, a name cannot contain a space, and
// duplicates are kept in their order.
std::vector<std::string> MorvenaCvodeSolver::pollutantNames(const std::string & vocIds) {
    std::string text = vocIds;
    for (char & c : text)
        if (c == ';')
            c = '\n';
    std::istringstream words(text);
    std::vector<std::string> names;
    std::string word;
    while (words >> word) {
        const std::size_t first = word.find_first_not_of(" \t\r");
        if (first == std::string::npos)
            continue;
        names.push_back(word.substr(first, word.find_last_not_of(" \t\r") - first + 1));
    }
    return names;
}


// Takes over the two room pointers and sorts the non-horizontal room sides into a left and a right
// list, which updateRoomInterfaces later walks. Clearing the lists first keeps a repeated call
// from entering a side twice.
void MorvenaCvodeSolver::initRoomInterfaces(const MORVENA::MorProject & project) {
    m_roomLeft = project.roomInterfaceLeft;
    m_roomRight = project.roomInterfaceRight;
    m_roomSidesLeft.clear();
    m_roomSidesRight.clear();
    for (const MORVENA::MorSide & side : m_sides) {
        // A side carrying several boundary conditions is passed over even if one of them is a ROOM
        // condition.
        if (side.horizontal || side.boundaryConds.size() != 1)
            continue;
        const MORVENA::MorBoundaryCond * bc = side.boundaryConds.front();
        if (bc == nullptr || bc->type != MORVENA::MorBoundaryCond::ROOM)
            continue;
        // The stored number is later used as an index into m_sides, so side numbers must equal
        // positions in that container.
        if (bc->name == ROOM_LEFT)
            m_roomSidesLeft.push_back(static_cast<unsigned int>(side.number));
        else if (bc->name == ROOM_RIGHT)
            m_roomSidesRight.push_back(static_cast<unsigned int>(side.number));
    }
}


// Hands each existing room the area-weighted mean of temperature, humidity and VOC density in the
// elements next to its sides. It reads m_T, m_rh and m_rhoVOC as they stand, so these must be up
// to date before the call.
void MorvenaCvodeSolver::updateRoomInterfaces() {
    const bool left[2] = {true, false};
    for (bool isLeft : left) {
        MORVENA::RoomInterface * room = isLeft ? m_roomLeft : m_roomRight;
        if (room == nullptr)
            continue;
        double area = 0, sumT = 0, sumRH = 0, sumVOC = 0;
        for (unsigned int s : isLeft ? m_roomSidesLeft : m_roomSidesRight) {
            const MORVENA::MorSide & side = m_sides[s];
            // The element adjoining a left side is its element2, that adjoining a right side its
            // element1. A side without that element adds neither area nor values.
            const MORVENA::MorElement * e = isLeft ? side.element2 : side.element1;
            if (e == nullptr)
                continue;
            const unsigned int i = static_cast<unsigned int>(e->number);
            // Large sides count for more: areas 1 and 3 with temperatures 290 and 294 give 1172 /
            // 4 = 293.
            area += side.area;
            sumT += side.area * m_T[i];
            sumRH += side.area * m_rh[i];
            sumVOC += side.area * m_rhoVOC[i];
        }
        // an interface without sides hands over the room state and no flows
        if (area > 0)
            room->setSurfaceState(sumT / area, sumRH / area, sumVOC / area);
        else
            room->setNoSurface();
    }
}


// Loads the pollutant database, hands the library the pollutant names and material data, then
// completes the adsorption conditions of the elements. Does nothing while the pollutant balance is
// switched off; any failure ends in an exception, with the detailed cause sent as a message first
// where the path or library supplies one.
void MorvenaCvodeSolver::initPollutantModule(const MORVENA::MorProject & project) {
    if (!m_init.balanceEquations[MORVENA::MorInit::BE_POLLUTANT])
        return;
    if (m_init.vocDatabase.str().empty())
        throw ZBL::Exception("Missing pollutant/VOC database file name!", POLLUTANT_ID);
    m_pollutantLib = std::make_shared<POLLUTANT_LIB::PollutantLibrary>();
    std::string errmsg;
    ZBL::Path database;
    try {
        database = project.placeholders.resolve(m_init.vocDatabase);
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, POLLUTANT_ID, -1);
        throw ZBL::Exception("Missing pollutant/VOC database file name!", POLLUTANT_ID);
    }
    if (!m_pollutantLib->readDatabase(database, errmsg)) {
        ZBL::message(errmsg, ZBL::MSG_ERROR, POLLUTANT_ID, -1);
        throw ZBL::Exception("Error initializing pollutant/VOC lib!", POLLUTANT_ID);
    }

    const std::vector<std::string> vocNames = pollutantNames(m_init.vocIds);
    // The three lists run in parallel: entry i of each belongs to material i of m_materials, so
    // they must be filled together.
    std::vector<std::string> materialNames;
    std::vector<double> mu, openPorosity;
    for (const MORVENA::MaterialDescription & m : m_materials) {
        materialNames.push_back(m.name());
        const double mew = m.m_paraTransport[MM::Material::MP_MEW].value;
        // Written as a negated comparison so that NaN is refused as well as zero and negative
        // values.
        if (!(mew > 0))
            throw ZBL::Exception("MEW <= 0 for material " + m.name() + "!", POLLUTANT_ID);
        mu.push_back(mew);
        const double porosity = m.m_paraStorage[MM::Material::MP_THETA_POR].value;
        if (!(porosity > 0))
            throw ZBL::Exception("OPOR <= 0 for material " + m.name() + "!", POLLUTANT_ID);
        openPorosity.push_back(porosity);
    }
    if (!m_pollutantLib->init(vocNames, materialNames, mu, openPorosity, errmsg)) {
        ZBL::message(errmsg, ZBL::MSG_ERROR, POLLUTANT_ID, -1);
        throw ZBL::Exception("Error initializing pollutant/VOC lib!", POLLUTANT_ID);
    }

    // every element without an adsorption condition of its own gets the
    // automatic one, the last field condition of the calculation
    if (m_fieldConds.empty())
        return;
    MORVENA::MorFieldCond * automatic = &m_fieldConds.back();
    for (MORVENA::MorElement & e : m_elements) {
        bool own = false;
        for (const MORVENA::MorFieldCond * fc : e.fieldConds)
            own = own || fc->type == MORVENA::MorFieldCond::VOCADSORPTION;
        // The element keeps the address of an entry in m_fieldConds, so that entry must stay in
        // place for as long as elements refer to it.
        if (!own)
            e.fieldConds.push_back(automatic);
    }
}


// The pressure condition is checked before the library is created, so a refused project leaves
// m_airFlow as it was.
void MorvenaCvodeSolver::initAirFlowModule(unsigned int bandWidth) {
    if (!m_init.balanceEquations[MORVENA::MorInit::BE_AIR])
        return;
    // The air pressure field is fixed only by the outside pressure at the
    // surfaces: without any air pressure condition its equations have no
    // solution, which would stop the run at the first pressure update.
    bool pressureGiven = false;
    for (const MORVENA::MorSide & side : m_sides)
        for (const MORVENA::MorBoundaryCond * bc : side.boundaryConds)
            if (bc != nullptr && bc->type == MORVENA::MorBoundaryCond::AIRPRESS
                && (bc->kind == MORVENA::MorBoundaryCond::EXCHANGE || bc->kind == MORVENA::MorBoundaryCond::FLOWCOEFF))
                pressureGiven = true;
    if (!pressureGiven)
        throw ZBL::Exception("The air flow calculation needs an air pressure boundary condition (type AIRPRESS, "
                             "kind EXCHANGE or FLOWCOEFF) on at least one surface of the construction; none is "
                             "assigned.", "[MorvenaCvodeSolver::initAirFlowModule]");
    m_airFlow = std::make_shared<AIRFLOW_LIB::AirFlowLibrary>();
    m_airFlow->init(m_elements, m_sides, bandWidth, m_init.useBuoyancy);
    // The library receives addresses, not copies, and so sees the solver's current fields; both
    // members must outlive its use of them.
    m_airFlow->m_temperature = &m_T;
    m_airFlow->m_moistureContent = &m_thetal;
    // Resistance is entry 3 of a side's contact parameters, or 0 if the side has fewer than four.
    // The array is not sized here, so it must already have room for these sides.
    for (std::size_t i = 0; i < m_sides.size() && i < m_sideContactParameters.size(); ++i)
        m_airFlow->m_sideAirResistance[i] = m_sideContactParameters[i].size() > 3 ? m_sideContactParameters[i][3] : 0;
}


// Recalculates gas pressure and air mass flux only when the next update is due; calls before that
// leave both fields unchanged.
void MorvenaCvodeSolver::updatePressureField(double t) {
    if (!m_init.balanceEquations[MORVENA::MorInit::BE_AIR] || !m_airFlow)
        return;
    // The tolerance accepts a time that falls just short through rounding: with an update due at
    // 3600, t = 3599.999995 already counts.
    if (!(t > m_nextPressureUpdate || std::fabs(t - m_nextPressureUpdate) <= 1e-5))
        return;
    m_airFlow->calculate(t, m_pgas, m_airMassFlux);
    const double interval = m_init.pressureUpdateInterval.value;
    // The next update is counted from the actual time, not from a fixed grid: interval 3600 and a
    // call at 3700 give 7300. Without a positive interval the mark becomes -1, so every later call
    // with t >= 0 recalculates.
    m_nextPressureUpdate = interval > 0 ? t + interval : -1;
}


// Gives 0 as long as no air flow library has been created.
unsigned long MorvenaCvodeSolver::pressureFieldUpdates() const {
    return m_airFlow ? m_airFlow->m_updateCount : 0;
}

} // namespace MORVENA_SOLVER_LIB
