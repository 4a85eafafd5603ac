// Radiation, room and pollutant exchange at boundaries, the room interfaces,
// the pollutant and air-flow module set-up: formulas against hand
// calculations, the balances of whole runs integrated as the driver does.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "base/Constants.h"
#include "base/Psat.h"

#include "model/MorProject.h"
#include "model/MorWallData.h"
#include "model/RoomInterface.h"

#include "substances/PollutantLibrary.h"

#include "solver/AirFlowLibrary.h"
#include "solver/SolarGeometry.h"
#include "solver/SolarRadiation.h"

#include "tests/solver/PhysicsFixture.h"
#include "tests/support/ExceptionChecks.h"
#include "tests/support/TempFolder.h"

using namespace physics_test;
using MORVENA::MorBoundaryCond;
using MORVENA::MorClimateCond;
using MORVENA::MorWallData;

namespace {

// Bits of the balance equations, joined with | for prepare: ENERGY | MOISTURE is 3.
const unsigned long ENERGY = 1, MOISTURE = 2, AIR = 8, POLLUTANT = 32;
const double PI = 3.141592653589793;
const double SIGMA = 5.67e-8;

// Returns the message so that it can be compared as a whole. If nothing is thrown, the fixed text
// makes the comparison fail readably; exceptions of other types pass through.
std::string runtimeErrorText(const std::function<void()> & f) {
    try {
        f();
    }
    catch (const std::runtime_error & ex) {
        return ex.what();
    }
    return "<no exception>";
}

class Boundary : public PhysicsFixture {
public:
    /*! A wall of two 0.1 m elements, 2 m high, at 20 C. */
    void wall(unsigned long be = ENERGY) {
        materials({materialText("Solid", 1000, 1000, 1, 0.1, 0.05)});
        grid({0.1, 0.1}, {2.0});
        prepare(be);
        // Conditions, climates and wall data are linked by pointers and references into these
        // vectors. Growing past the reserved size would move the entries and leave the links
        // dangling, so a test that adds more must raise the numbers. The four wall data are
        // already used up by shortWaveRadiation.
        s.m_climateConds.reserve(20);
        s.m_boundaryConds.reserve(20);
        s.m_wallData.reserve(4);
        initialState();
        left = leftSides()[0];
        right = rightSides()[0];
    }
    // Angles are in degrees. An inclination of 0 is a horizontal surface and 90 a wall; an
    // orientation of 180 faces south.
    MorWallData & wallData(double orientationDeg, double inclinationDeg, double latitudeDeg) {
        s.m_wallData.emplace_back();
        MorWallData & w = s.m_wallData.back();
        w.para[MorWallData::ORIENTATION].set("ORIENTATION", orientationDeg, "Deg");
        w.para[MorWallData::INCLINATION].set("INCLINATION", inclinationDeg, "Deg");
        w.para[MorWallData::LATITUDE].set("LATITUDE", latitudeDeg, "Deg");
        return w;
    }
    MorBoundaryCond & condition(MorBoundaryCond::condition_t type, MorBoundaryCond::kind_t kind, int side) {
        return boundary(type, kind, {side});
    }
    /*! Heat component \a k of \a side after one evaluation. */
    double heat(int side, int k) {
        // The state is the unchanged start state y, so two calls differ only by what the test has
        // altered in between on conditions, walls or solver time.
        EXPECT_EQ(0, s.update(0, y.data()));
        // Component 0 is the sum, 1 the exchange, 2 the short wave and 3 the long wave radiation,
        // 4 the heat carried by vapour. Values are in W for the whole side, positive from element1
        // to element2, so positive means into the wall on the left and out of it on the right.
        return s.m_heatFlux[side][k];
    }
    int left = 0, right = 0;
};

} // namespace


TEST_F(Boundary, shortWaveRadiation) {
    wall();
    const double A = 2;
    MorBoundaryCond & imp = condition(MorBoundaryCond::SHWRAD, MorBoundaryCond::IMPFLUX, left);
    imp.para[MorBoundaryCond::SURABSOR].set("SURABSOR", 0.6, "---");
    imp.climateConds[MorClimateCond::SHWRAD] = &climate(MorClimateCond::SHWRAD, 500);
    EXPECT_DOUBLE_EQ(0.6 * 500 * A, heat(left, 2));
    // the same on the right side counts from element1: negative
    s.m_sides[left].boundaryConds.clear();
    s.m_sides[right].boundaryConds.push_back(&imp);
    EXPECT_DOUBLE_EQ(-0.6 * 500 * A, heat(right, 2));
    s.m_sides[right].boundaryConds.clear();

    // global radiation on a horizontal surface: the sum
    MorBoundaryCond & sun = condition(MorBoundaryCond::SHWRAD, MorBoundaryCond::SUNRADM, left);
    sun.para[MorBoundaryCond::SURABSOR].set("SURABSOR", 0.5, "---");
    sun.para[MorBoundaryCond::GRDREFLE].set("GRDREFLE", 0.2, "---");
    sun.climateConds[MorClimateCond::DIRRAD] = &climate(MorClimateCond::DIRRAD, 400);
    sun.climateConds[MorClimateCond::DIFRAD] = &climate(MorClimateCond::DIFRAD, 100);
    sun.wallData = &wallData(180, 0, 45);
    // At inclination 0 the surface sees the whole sky and no ground, so GRDREFLE adds nothing: 0.5
    // * (400 + 100) * 2 = 500 W.
    EXPECT_DOUBLE_EQ(0.5 * 500 * A, heat(left, 2));
    // a south wall at solar noon on day 171 (45 degrees north), the time of
    // the last step and the start offset add up
    sun.wallData = &wallData(180, 90, 45);
    s.m_startTimeOffset = 171 * 86400.0;
    // heat() passes t = 0 to update, so the hour has to come from here: with the offset it is day
    // 171.5, which is noon.
    s.m_t = 43200;
    const double F = MORVENA_SOLVER_LIB::directRadiationFactor(PI / 2, PI, 45 * PI / 180, 171.5);
    EXPECT_NEAR(F, 0.394, 1e-3);
    // (the unit Deg converts with 0.01745329252, not pi/180)
    EXPECT_NEAR(0.5 * (400 * F + 50 + 0.1 * 500) * A, heat(left, 2), 1e-3);
    // with longitude and time zone: 10 degrees east in zone +1 h moves the sun 40 min
    MorWallData & located = wallData(180, 90, 45);
    located.para[MorWallData::LONGITUDE].set("LONGITUDE", 10, "Deg");
    located.para[MorWallData::TIMEZONE].set("TIMEZONE", 1, "h");
    sun.wallData = &located;
    const double tSolar = MORVENA_SOLVER_LIB::trueSolarTime(171 * 86400.0 + 43200, true, 10 * 0.01745329252, 3600);
    // Ten degrees at 4 minutes each are +40 min, and the zone takes away 60 min: together -20 min
    // or -1200 s. The equation of time comes in minutes, hence the factor 60, and is taken at the
    // day already shifted by those 1200 s.
    EXPECT_NEAR(tSolar, 171 * 86400.0 + 43200 - 1200 + 60 * MORVENA_SOLVER_LIB::equationOfTime(171.5 - 1200 / 86400.0),
                1e-3);
    const double G = MORVENA_SOLVER_LIB::globalRadiation(400, 100, PI / 2, PI, 45 * PI / 180,
                                                         MORVENA_SOLVER_LIB::dayOfYear(tSolar), 0.2);
    EXPECT_NEAR(0.5 * G * A, heat(left, 2), 1e-3);

    // solar collector at night: only the losses
    s.m_sides[left].boundaryConds.clear();
    MorBoundaryCond & coll = condition(MorBoundaryCond::SHWRAD, MorBoundaryCond::SOLARCOLL, left);
    coll.para[MorBoundaryCond::SOLAR_ETA0].set("SOLAR_ETA0", 0.8, "---");
    coll.para[MorBoundaryCond::SOLAR_K0].set("SOLAR_K0", 3.5, "W/m2K");
    coll.para[MorBoundaryCond::SOLAR_K1].set("SOLAR_K1", 0.02, "W/m2K2");
    coll.climateConds[MorClimateCond::TEMPER] = &climate(MorClimateCond::TEMPER, 283.15);
    coll.climateConds[MorClimateCond::DIRRAD] = &climate(MorClimateCond::DIRRAD, 0);
    coll.climateConds[MorClimateCond::DIFRAD] = &climate(MorClimateCond::DIFRAD, 0);
    coll.wallData = &wallData(180, 45, 45);
    // The surface is 10 K warmer than the outside air, and the losses have a linear and a squared
    // part: 3.5 * 10 + 0.02 * 100 = 37 W/m2, so 74 W leave the wall. SOLAR_ETA0 has no radiation
    // to act on.
    EXPECT_NEAR(-(3.5 * 10 + 0.02 * 100) * A, heat(left, 2), 1e-9);

    // no absorption: nothing, even without climate links
    s.m_sides[left].boundaryConds.clear();
    MorBoundaryCond & dark = condition(MorBoundaryCond::SHWRAD, MorBoundaryCond::SUNRADM, left);
    // SURABSOR is not set and counts as 0, which ends the calculation before a climate link is
    // looked up. With 0.5 below, the same condition is refused.
    EXPECT_EQ(0.0, heat(left, 2));
    // errors
    dark.para[MorBoundaryCond::SURABSOR].set("SURABSOR", 0.5, "---");
    test_support::expectError([&]() { s.update(0, y.data()); },
                              "Error in boundary condition '" + dark.name + "' with type 'Short wave radiation'.\n"
                              "Climate condition of type 'Direct sun radiation (short wave component)' needs to be specified!",
                              "[MorvenaCvodeSolver::calculateGlobalRad]");
    // The climate links are still missing, yet the message names the kind: the kind decides first
    // which links are needed.
    dark.kind = MorBoundaryCond::BOLTZMAN;
    EXPECT_EQ("[MorvenaCvodeSolver::boundaryFluxShWRad]  Invalid kind type of the boundary condition '" + dark.name
              + "'!", runtimeErrorText([&]() { s.update(0, y.data()); }));
}


TEST_F(Boundary, longWaveRadiation) {
    wall();
    const double A = 2, Ts = 293.15, Ts4 = std::pow(Ts, 4);
    // Boltzmann on a horizontal surface without flags: eps sigma (Tsky^4 - Ts^4)
    MorBoundaryCond & lw = condition(MorBoundaryCond::LOWRAD, MorBoundaryCond::BOLTZMAN, left);
    lw.para[MorBoundaryCond::SUREMISS].set("SUREMISS", 0.9, "---");
    lw.climateConds[MorClimateCond::SKYTEMP] = &climate(MorClimateCond::SKYTEMP, 263.15);
    lw.wallData = &wallData(180, 0, 45);
    // 0.9 * 5.67e-8 * (4.795e9 - 7.385e9) is about -132 W/m2, or -264 W on 2 m2: the surface at 20
    // C loses heat to a sky at -10 C.
    EXPECT_NEAR(0.9 * SIGMA * (std::pow(263.15, 4) - Ts4) * A, heat(left, 3), 1e-3);
    // vertical with ground and humidity and clouds
    lw.wallData = &wallData(180, 90, 45);
    lw.para[MorBoundaryCond::GRDEMISS].set("GRDEMISS", 0.8, "---");
    lw.flags[MorBoundaryCond::INCLUDE_GROUND] = true;
    lw.flags[MorBoundaryCond::INCLUDE_RH_CLOUD] = true;
    lw.climateConds[MorClimateCond::GRNDTEMP] = &climate(MorClimateCond::GRNDTEMP, 278.15);
    lw.climateConds[MorClimateCond::TEMPER] = &climate(MorClimateCond::TEMPER, 278.15);
    lw.climateConds[MorClimateCond::RELHUM] = &climate(MorClimateCond::RELHUM, 0.7);
    lw.climateConds[MorClimateCond::CLOUDCOV] = &climate(MorClimateCond::CLOUDCOV, 0.5);
    const double pv = ZBL::f_psat(278.15) * 0.7;
    // The vapour pressure is about 610 Pa, which gives a factor near 0.73; moister air raises it
    // towards 0.82.
    const double fAtm = 0.82 - 0.25 * std::pow(10, -0.00075006 * pv);
    // Radiation between two grey surfaces that also reflect: 1 / (1.111 + 1.25 - 1) = 0.735, below
    // either emissivity.
    const double epsEff = 1 / (1 / 0.9 + 1 / 0.8 - 1);
    // A vertical surface gives 0.5 to the sky and 0.5 to the ground. Humidity and clouds act on
    // the sky's share only; the 1.05 goes with the cloud cover of 0.5.
    const double q = (std::pow(263.15, 4) * fAtm * 1.05 - Ts4) * 0.5 * 0.9 * SIGMA
                     + (std::pow(278.15, 4) - Ts4) * 0.5 * epsEff * SIGMA;
    EXPECT_NEAR(q * A, heat(left, 3), 1e-6 * std::fabs(q));
    // ground emissivity 0 switches the ground off
    lw.para[MorBoundaryCond::GRDEMISS].set("GRDEMISS", 0, "---");
    // An emissivity of 0 in the formula for epsEff would divide by zero. The ground term drops out
    // as a whole instead, while the sky keeps its half.
    EXPECT_NEAR((std::pow(263.15, 4) * fAtm * 1.05 - Ts4) * 0.5 * 0.9 * SIGMA * A, heat(left, 3), 1e-3);
    // measured components: absolute values
    lw.kind = MorBoundaryCond::LRADCOMP;
    lw.para[MorBoundaryCond::GRDEMISS].set("GRDEMISS", 0.8, "---");
    lw.climateConds[MorClimateCond::SKYEMISS] = &climate(MorClimateCond::SKYEMISS, -280);
    lw.climateConds[MorClimateCond::GRNDEMISS] = &climate(MorClimateCond::GRNDEMISS, 330);
    // These links hold radiation in W/m2 and not temperatures. Per m2 the sky gives (280 - 418.7)
    // * 0.45 = -62.4 and the ground (330 - 418.7) * 0.367 = -32.6, together about -190 W on 2 m2.
    // The flag for humidity and clouds is still set but has no part in this kind.
    EXPECT_NEAR(((280 - SIGMA * Ts4) * 0.5 * 0.9 + (330 - SIGMA * Ts4) * 0.5 * epsEff) * A, heat(left, 3), 1e-3);
    // measured balance, on the right side
    s.m_sides[left].boundaryConds.clear();
    MorBoundaryCond & imp = condition(MorBoundaryCond::LOWRAD, MorBoundaryCond::IMPFLUX, right);
    imp.para[MorBoundaryCond::SUREMISS].set("SUREMISS", 0.9, "---");
    imp.climateConds[MorClimateCond::LOWRAD] = &climate(MorClimateCond::LOWRAD, -60);
    // The link holds a balance of -60 W/m2, a loss of the surface. On the right side heat leaving
    // the wall is positive: 0.9 * 60 * 2 = 108 W.
    EXPECT_NEAR(0.9 * 60 * A, heat(right, 3), 1e-12);
    // no emissivity: nothing, even without links
    s.m_sides[right].boundaryConds.clear();
    MorBoundaryCond & black = condition(MorBoundaryCond::LOWRAD, MorBoundaryCond::BOLTZMAN, left);
    EXPECT_EQ(0.0, heat(left, 3));
    black.para[MorBoundaryCond::SUREMISS].set("SUREMISS", 0.9, "---");
    black.kind = MorBoundaryCond::SUNRADM;
    black.name = "X";
    EXPECT_EQ("[MorvenaCvodeSolver::boundaryFluxLoWRad]  Invalid kind type of the boundary condition 'X'!",
              runtimeErrorText([&]() { s.update(0, y.data()); }));
    black.kind = MorBoundaryCond::BOLTZMAN;
    test_support::expectError([&]() { s.update(0, y.data()); },
                              "Error in boundary condition 'X' with type 'Long wave radiation'.\n"
                              "Wall definition needs to be specified!", "[MorvenaCvodeSolver::boundaryFluxLoWRad]");
}


TEST_F(Boundary, pollutantAndRoomExchangeFormulas) {
    wall();
    MORVENA::MorSide & l = s.m_sides[left];
    MORVENA::MorSide & r = s.m_sides[right];
    MORVENA::MorElement & e0 = s.m_elements[0];
    MORVENA::MorElement & e1 = s.m_elements[1];
    // VOC: (rho_air - rho_pore) EXCOEFF, signed by the side
    MorBoundaryCond & voc = condition(MorBoundaryCond::VOCDIFF, MorBoundaryCond::EXCHANGE, left);
    voc.para[MorBoundaryCond::EXCOEFF].set("EXCOEFF", 0.01, "m/s");
    voc.climateConds[MorClimateCond::VOCDENSG] = &climate(MorClimateCond::VOCDENSG, 1e-6);
    // The flux functions are called directly with side and element, so one condition can be tried
    // on both sides although it is attached to the left one. The pore air holds no VOC: (1e-6 - 0)
    // * 0.01 * 2 = 2e-8 kg/s.
    s.boundaryFluxVOCDiffusion(voc, l, e0);
    EXPECT_DOUBLE_EQ(1e-8 * 2, s.m_vocFlux[left][1]);
    s.boundaryFluxVOCDiffusion(voc, r, e1);
    EXPECT_DOUBLE_EQ(-1e-8 * 2, s.m_vocFlux[right][1]);
    MorBoundaryCond & bad = condition(MorBoundaryCond::VOCDIFF, MorBoundaryCond::IMPFLUX, left);
    bad.name = "V1";
    EXPECT_EQ("[MorvenaCvodeSolver::boundaryFluxVOCDiffusion]  Invalid kind type for VOC diffusion boundary "
              "condition 'V1'!", runtimeErrorText([&]() { s.boundaryFluxVOCDiffusion(bad, l, e0); }));

    // room exchange
    MORVENA::RoomInterface room;
    room.roomTemperature = 298.15;
    room.roomRelativeHumidity = 0.6;
    room.heatTransferCoefficient = 8;
    room.vapourTransferCoefficient = 2e-8;
    MorBoundaryCond & rc = condition(MorBoundaryCond::ROOM, MorBoundaryCond::NUM_BK, right);
    rc.room = &room;
    // Set by hand because this wall is prepared without the moisture balance.
    s.m_pv[1] = 1000;
    // Cleared so that the values read below come from this call alone.
    for (auto & v : s.m_heatFlux[right]) v = 0;
    for (auto & v : s.m_moistureFlux[right]) v = 0;
    s.boundaryFluxRoom(rc, r, e1);
    const double g = (ZBL::f_psat(298.15) * 0.6 - 1000) * 2e-8;
    EXPECT_DOUBLE_EQ(-(298.15 - 293.15) * 8 * 2, s.m_heatFlux[right][1]);
    EXPECT_DOUBLE_EQ(-g * 2, s.m_moistureFlux[right][1]);
    // The room's vapour pressure, about 1900 Pa, exceeds the 1000 Pa of the element, so vapour
    // enters the wall and carries an enthalpy taken at the room's temperature. All three flows are
    // negative because the wall is element1 of its right side.
    EXPECT_DOUBLE_EQ(-(2050 * 298.15 + 3080000) * g * 2, s.m_heatFlux[right][4]);
    room.inactive = true;
    s.boundaryFluxRoom(rc, r, e1);
    // An inactive interface leaves the flows as they stood: the value is still the -80 W of the
    // call before.
    EXPECT_DOUBLE_EQ(-(298.15 - 293.15) * 8 * 2, s.m_heatFlux[right][1]);
}


TEST_F(Boundary, roomInterfacesCollectTheirSidesAndHandBackMeans) {
    materials({materialText("Solid", 1000, 1000, 1, 0.1, 0.05)});
    grid({0.1, 0.1}, {1.0, 3.0, 1.0, 1.0});
    prepare(ENERGY | MOISTURE);
    s.m_boundaryConds.reserve(10);
    const std::vector<int> l = leftSides();
    MorBoundaryCond & roomLeft = boundary(MorBoundaryCond::ROOM, MorBoundaryCond::NUM_BK, {l[0], l[1], l[2]});
    roomLeft.name = "Room interface left";
    // The condition's name binds a side to an interface. Here l[3] drops out by the trailing
    // blank, l[2] by the second condition it gets below, and the top sides by being horizontal.
    // That leaves l[0] and l[1].
    MorBoundaryCond & blank = boundary(MorBoundaryCond::ROOM, MorBoundaryCond::NUM_BK, {l[3]});
    blank.name = "Room interface left ";
    MorBoundaryCond & other = boundary(MorBoundaryCond::HEATCOND, MorBoundaryCond::EXCHANGE, {l[2]});
    MorBoundaryCond & top = boundary(MorBoundaryCond::ROOM, MorBoundaryCond::NUM_BK, topSides());
    top.name = "Room interface left";
    (void)other;
    MORVENA::RoomInterface leftRoom, rightRoom;
    leftRoom.roomTemperature = 295.15;
    leftRoom.roomRelativeHumidity = 0.5;
    leftRoom.heatTransferCoefficient = 8;
    leftRoom.vapourTransferCoefficient = 3e-8;
    rightRoom.roomTemperature = 280;
    MORVENA::MorProject project;
    project.roomInterfaceLeft = &leftRoom;
    project.roomInterfaceRight = &rightRoom;
    s.initRoomInterfaces(project);
    // only the two vertical sides with the one exactly named condition
    EXPECT_EQ((std::vector<unsigned int>{static_cast<unsigned int>(l[0]), static_cast<unsigned int>(l[1])}),
              s.m_roomSidesLeft);
    EXPECT_TRUE(s.m_roomSidesRight.empty());
    // areas 1 and 3 at 290 K and 294 K: 293 K
    s.m_T[s.m_sides[l[0]].element2->number] = 290;
    s.m_T[s.m_sides[l[1]].element2->number] = 294;
    s.m_rh[s.m_sides[l[0]].element2->number] = 0.4;
    s.m_rh[s.m_sides[l[1]].element2->number] = 0.8;
    s.updateRoomInterfaces();
    // The sides are weighted by area: (1 * 290 + 3 * 294) / 4 = 293, where a plain mean would give
    // 292. The humidity follows the same way: (0.4 + 3 * 0.8) / 4 = 0.7.
    EXPECT_DOUBLE_EQ(293, leftRoom.meanSurfaceTemperature);
    EXPECT_DOUBLE_EQ(0.7, leftRoom.meanSurfaceRelativeHumidity);
    // The flow density counts positive into the room. The surface is 2.15 K colder than the air,
    // so the room gives off 17.2 W/m2.
    EXPECT_DOUBLE_EQ((293 - 295.15) * 8, leftRoom.heatFlowDensity);
    // The surface's vapour pressure is formed from the two means and not averaged over the sides.
    // The saturation curve is not linear, so the two ways would differ.
    EXPECT_DOUBLE_EQ((ZBL::f_psat(293) * 0.7 - ZBL::f_psat(295.15) * 0.5) * 3e-8, leftRoom.vapourFlowDensity);
    // an interface without sides hands over the room state and no flows
    EXPECT_EQ(280, rightRoom.meanSurfaceTemperature);
    EXPECT_EQ(0, rightRoom.heatFlowDensity);
    EXPECT_EQ(0, rightRoom.vapourFlowDensity);
}


// A wall between two rooms, each coupled through a room interface: in steady
// state the heat that leaves the warm room enters the cold one, at the rate of
// the series resistance, and both interfaces hand back that flow.
TEST_F(Boundary, roomInterfacesCoupleAWallBetweenTwoRooms) {
    materials({linearSorptionMaterial("Hygroscopic", 0.05, 1e-11)});
    const int cells = 10;
    grid(std::vector<double>(cells, 0.02), {1.5});
    prepare(ENERGY | MOISTURE);
    s.m_boundaryConds.reserve(4);
    MorBoundaryCond & bl = boundary(MorBoundaryCond::ROOM, MorBoundaryCond::NUM_BK, leftSides());
    bl.name = "Room interface left";
    MorBoundaryCond & br = boundary(MorBoundaryCond::ROOM, MorBoundaryCond::NUM_BK, rightSides());
    br.name = "Room interface right";
    MORVENA::RoomInterface warm, cold;
    warm.roomTemperature = 295.15;
    warm.heatTransferCoefficient = 8;
    cold.roomTemperature = 278.15;
    cold.heatTransferCoefficient = 25;
    // Two separate links are needed: this one gives the condition the room state for its flow, and
    // the project's pointers tell initRoomInterfaces where the surface means go.
    bl.room = &warm;
    br.room = &cold;
    MORVENA::MorProject project;
    project.roomInterfaceLeft = &warm;
    project.roomInterfaceRight = &cold;
    s.initRoomInterfaces(project);
    initialState();
    integrate(40 * 86400.0);
    s.updateRoomInterfaces();
    // the conductivity of the moist material, as the physics took it
    double lambda = 0;
    // A plain average over the cells. It stands for the series resistance exactly only when the
    // cells conduct alike, and moisture can make them differ slightly.
    for (int e = 0; e < cells; ++e)
        lambda += s.m_lambda[e] / cells;
    // The rooms exchange with the centres of the outer cells, so the wall counts with 9 * 0.02 =
    // 0.18 m and not with its full 0.2 m.
    const double q = (295.15 - 278.15) / (1 / 8.0 + (cells - 1) * 0.02 / lambda + 1 / 25.0);
    const double qLeft = s.m_heatFlux[leftSides()[0]][0] / 1.5;
    const double qRight = s.m_heatFlux[rightSides()[0]][0] / 1.5;
    EXPECT_NEAR(q, qLeft, 1e-3 * q);
    EXPECT_NEAR(qLeft, qRight, 1e-4 * q);
    // the interfaces hand back exactly the flows the boundaries carried
    EXPECT_NEAR(-qLeft, warm.heatFlowDensity, 1e-12 * q);
    // Side flows count rightwards, interface flows into the room. The two agree for the cold room
    // on the right and have opposite signs for the warm room on the left.
    EXPECT_NEAR(qRight, cold.heatFlowDensity, 1e-12 * q);
    EXPECT_NEAR(s.m_T[0], warm.meanSurfaceTemperature, 1e-12);
}


TEST_F(Boundary, airFlowModuleIsConnectedToTheSolver) {
    materials({materialText("Solid", 1000, 1000, 1, 0.1, 0.05)});
    grid({0.1, 0.1, 0.1}, {1.0});
    prepare(ENERGY | AIR);
    // Entry 3 of a side's contact parameters is its air resistance. It is set before the set-up,
    // which hands it to the library.
    s.m_sideContactParameters[2][3] = 5e6;
    // without any air pressure condition the pressure field has no solution:
    // refused at set-up, naming the condition that is missing
    s.m_boundaryConds.reserve(2);
    boundary(MorBoundaryCond::HEATCOND, MorBoundaryCond::EXCHANGE, leftSides());
    std::string location;
    EXPECT_EQ(test_support::exceptionText([&] { s.initAirFlowModule(s.m_bandWidth); }, &location),
              "The air flow calculation needs an air pressure boundary condition (type AIRPRESS, kind EXCHANGE or "
              "FLOWCOEFF) on at least one surface of the construction; none is assigned.");
    EXPECT_EQ(location, "[MorvenaCvodeSolver::initAirFlowModule]");
    EXPECT_FALSE(s.m_airFlow);
    // This condition has no climate links. The set-up asks only whether an air pressure condition
    // is assigned; a missing link is met when the pressure field is calculated.
    boundary(MorBoundaryCond::AIRPRESS, MorBoundaryCond::EXCHANGE, rightSides());
    s.initAirFlowModule(s.m_bandWidth);
    ASSERT_TRUE(s.m_airFlow);
    // Compared by address: the library reads the solver's own fields, so a new state is seen
    // without copying.
    EXPECT_EQ(&s.m_T, s.m_airFlow->m_temperature);
    EXPECT_EQ(&s.m_thetal, s.m_airFlow->m_moistureContent);
    EXPECT_EQ(5e6, s.m_airFlow->m_sideAirResistance[2]);
    EXPECT_EQ(0.0, s.m_airFlow->m_sideAirResistance[1]);
    // without AIR nothing is set up
    MorvenaCvodeSolver plain;
    plain.initAirFlowModule(3);
    EXPECT_FALSE(plain.m_airFlow);
}


TEST(PollutantModule, namesOfTheVocIdsText) {
    using S = MORVENA_SOLVER_LIB::MorvenaCvodeSolver;
    // Semicolons and white space, line ends included, separate alike, and empty pieces vanish. A
    // name that contains a blank would therefore fall into two.
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), S::pollutantNames("a;b c"));
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), S::pollutantNames(" a ; b"));
    EXPECT_EQ((std::vector<std::string>{"Toluene"}), S::pollutantNames("\tToluene\r\n"));
    EXPECT_TRUE(S::pollutantNames(" ; ").empty());
}


class Pollutant : public Boundary {
public:
    MORVENA::MorProject project;

    void construction(const std::string & database = MORVENA_SOURCE_DIR "/examples/pollutant/voc.vdb") {
        materials({materialText("Gypsum", 850, 1000, 0.25, 0.6, 0.3), materialText("Concrete", 2300, 850, 1.6, 0.15, 0.1)});
        s.m_materials[0].setName("Gypsum Board");
        s.m_materials[1].setName("Concrete");
        // Columns 0 and 1 are the board, 2 and 3 the concrete: 25 mm and 100 mm.
        grid({0.0125, 0.0125, 0.05, 0.05}, {1.0}, [](int c, int) { return c < 2 ? 0 : 1; });
        prepare(ENERGY | POLLUTANT);
        s.m_climateConds.reserve(4);
        s.m_boundaryConds.reserve(4);
        s.m_init.vocDatabase = database;
        s.m_init.vocIds = "Toluene";
        // Elements keep pointers into this vector, and the first entry is linked before the second
        // is added. Without the reserved room that second entry could move the first.
        s.m_fieldConds.reserve(4);
        s.m_fieldConds.emplace_back();
        MORVENA::MorFieldCond & own = s.m_fieldConds.back();
        own.type = MORVENA::MorFieldCond::VOCADSORPTION;
        own.para[MORVENA::MorFieldCond::GAS2SOLID_TRANSFER_COEFF].set("own", 0.02, "m3/s");
        own.setActiveInterval(1e12);
        s.m_elements[3].fieldConds.push_back(&own);
        s.m_fieldConds.emplace_back();
        MORVENA::MorFieldCond & automatic = s.m_fieldConds.back();
        automatic.type = MORVENA::MorFieldCond::VOCADSORPTION;
        automatic.para[MORVENA::MorFieldCond::GAS2SOLID_TRANSFER_COEFF].set("Automatic adsorption FC", 0.1, "m3/s");
        automatic.setActiveInterval(1e12);
    }
};


TEST_F(Pollutant, moduleSetUpAndItsRefusals) {
    using test_support::expectError;
    const char * ID = "[MorvenaCvodeSolver::initPollutantModule]";
    construction();
    s.initPollutantModule(project);
    ASSERT_TRUE(s.m_pollutantLib);
    EXPECT_EQ((std::vector<std::string>{"Toluene"}), s.m_pollutantLib->m_vocNames);
    EXPECT_EQ(800, s.m_pollutantLib->partC(0, 0));
    // the automatic condition goes to every element without its own
    for (int e = 0; e < 3; ++e)
        EXPECT_EQ(&s.m_fieldConds[1], s.m_elements[e].fieldConds.back()) << e;
    EXPECT_EQ(1u, s.m_elements[3].fieldConds.size());

    s.m_init.vocDatabase = ZBL::Path();
    expectError([&]() { s.initPollutantModule(project); }, "Missing pollutant/VOC database file name!", ID);
    s.m_init.vocDatabase = MORVENA_SOURCE_DIR "/examples/pollutant/missing.vdb";
    expectError([&]() { s.initPollutantModule(project); }, "Error initializing pollutant/VOC lib!", ID);
    EXPECT_FALSE(messages.errors().empty());
    s.m_init.vocDatabase = MORVENA_SOURCE_DIR "/examples/pollutant/voc.vdb";
    s.m_materials[1].m_paraStorage[MM::Material::MP_THETA_POR].value = 0;
    expectError([&]() { s.initPollutantModule(project); }, "OPOR <= 0 for material Concrete!", ID);
    // OPOR is still 0 from the case before, yet MEW is reported, so MEW is checked first. With the
    // two cases swapped, the one for OPOR would meet the MEW message.
    s.m_materials[1].m_paraTransport[MM::Material::MP_MEW].value = 0;
    expectError([&]() { s.initPollutantModule(project); }, "MEW <= 0 for material Concrete!", ID);
    // without the pollutant balance nothing is looked at
    s.m_init.balanceEquations[MORVENA::MorInit::BE_POLLUTANT] = false;
    s.m_init.vocDatabase = ZBL::Path();
    // The library of an earlier set-up is dropped first; otherwise the check below could not tell
    // that nothing was created.
    s.m_pollutantLib.reset();
    s.initPollutantModule(project);
    EXPECT_FALSE(s.m_pollutantLib);
}


// VOC enters a gypsum board on concrete from the room air: the content of
// pore air and sorbed phase grows by exactly what crossed the surface.
TEST_F(Pollutant, massBalanceCloses) {
    construction();
    s.initPollutantModule(project);
    MorBoundaryCond & voc = boundary(MorBoundaryCond::VOCDIFF, MorBoundaryCond::EXCHANGE, leftSides());
    voc.para[MorBoundaryCond::EXCOEFF].set("EXCOEFF", 0.005, "m/s");
    voc.climateConds[MorClimateCond::VOCDENSG] = &climate(MorClimateCond::VOCDENSG, 2e-7);
    initialState();
    const int left = leftSides()[0];
    auto content = [&]() {
        double sum = 0;
        // Each element has three unknowns in y: energy, then the VOC of pore air and sorbed phase
        // per m3 of material. Times the volume, the last two give kg.
        for (const MORVENA::MorElement & el : s.m_elements)
            sum += (y[3 * el.number + 1] + y[3 * el.number + 2]) * el.volume;
        return sum;
    };
    auto inflow = [&](const std::vector<double> & state, double t) {
        EXPECT_EQ(0, s.update(t, state.data()));
        return s.m_vocFlux[left][0];
    };
    // at any state the derivatives add up to the boundary inflow
    ASSERT_EQ(0, s.calculate(0, y.data(), ydot.data()));
    double rate = 0;
    for (const MORVENA::MorElement & el : s.m_elements)
        rate += (ydot[3 * el.number + 1] + ydot[3 * el.number + 2]) * el.volume;
    // A flow through an inner side leaves one element and enters the next, and sorption only moves
    // VOC between the phases, so the sum over the elements keeps nothing but the surface flow.
    EXPECT_NEAR(s.m_vocFlux[left][0], rate, 1e-12 * std::fabs(rate));
    ASSERT_GT(rate, 0);

    const double m0 = content();
    double in = 0, tPrev = 0, fPrev = inflow(y, 0);
    std::vector<double> mid(y.size());
    N_Vector dky = MORVENA_SOLVER_LIB::N_VNew_Serial(n);
    integrate(2 * 86400.0, 1e-8, 1e-3, 1e-14, [&](double t) {
        const std::vector<double> end = y;
        // CVODE interpolates its solution only over the step just taken, so the state at the
        // midpoint must be fetched in this callback, before the next step. Order 0 asks for the
        // value itself and not a derivative.
        MORVENA_SOLVER_LIB::CVodeGetDky(s.m_cvodeMem, 0.5 * (tPrev + t), 0, dky);
        std::copy(MORVENA_SOLVER_LIB::nvData(dky), MORVENA_SOLVER_LIB::nvData(dky) + n, mid.begin());
        const double fMid = inflow(mid, 0.5 * (tPrev + t));
        // Evaluated after the midpoint, so the solver's fields stand at the end of the step again.
        // The value also serves the next step as its start, which saves a third evaluation.
        const double fEnd = inflow(end, t);
        in += (t - tPrev) / 6 * (fPrev + 4 * fMid + fEnd);
        tPrev = t;
        fPrev = fEnd;
    });
    MORVENA_SOLVER_LIB::N_VDestroy_Serial(dky);
    const double dm = content() - m0;
    ASSERT_GT(dm, 0);
    EXPECT_NEAR(dm, in, 1e-6 * dm);
}


// The shipped 1D example wall (driving rain and solar radiation outside, a
// foil behind the interior insulation) for one year of its climate: the
// energy and moisture content change by exactly what crossed its surfaces.
TEST_F(Boundary, exampleWallYearClosesItsBalances) {
    test_support::TempFolder tmp("morvena_example_wall_year");
    const std::filesystem::path examples = std::filesystem::path(MORVENA_SOURCE_DIR) / "examples";
    for (const char * sub : {"projects", "materials", "climate"})
        std::filesystem::copy(examples / sub, tmp.path() / sub, std::filesystem::copy_options::recursive);
    MORVENA::MorProject project;
    std::string err;
    ASSERT_EQ(0, project.read(ZBL::Path((tmp.path() / "projects" / "BrickWall_InteriorInsulation.qpj").string()), err))
        << err;
    project.solverFlags.verbosityLevel = 0;
    ASSERT_TRUE(s.init(project)) << (messages.errors().empty() ? "" : messages.errors().front());
    // integrate here, with the boundary flows integrated by Simpson's rule
    MORVENA_SOLVER_LIB::CVodeFree(&s.m_cvodeMem);
    // The fixture's own grid and start state are not used here, so n and y, on which integrate
    // works, are taken from the initialised solver.
    n = static_cast<long>(s.m_nElements) * s.m_nEquations;
    y.assign(MORVENA_SOLVER_LIB::nvData(s.m_y), MORVENA_SOLVER_LIB::nvData(s.m_y) + n);
    ASSERT_EQ(2, s.m_nEquations);

    std::vector<int> boundarySides;
    for (const MORVENA::MorSide & sd : s.m_sides)
        if ((sd.element1 == nullptr) != (sd.element2 == nullptr))
            boundarySides.push_back(sd.number);
    // With two unknowns per element, k = 0 sums the energy in J and k = 1 the moisture in kg.
    auto content = [&](int k) {
        double sum = 0;
        for (const MORVENA::MorElement & el : s.m_elements)
            sum += y[2 * el.number + k] * el.volume;
        return sum;
    };
    struct Flows { double heat = 0, mass = 0, solar = 0, rain = 0; };
    auto inflows = [&](const std::vector<double> & state, double t) {
        EXPECT_EQ(0, s.update(t, state.data()));
        Flows f;
        for (int b : boundarySides) {
            // Turns the direction of the side into a direction of the wall: a flow towards
            // element2 enters when the wall is element2 and leaves when it is element1. All sums
            // below are therefore positive inwards.
            const double sign = s.m_sides[b].element2 != nullptr ? 1.0 : -1.0;
            f.heat += sign * s.m_heatFlux[b][0];
            f.mass += sign * s.m_moistureFlux[b][0];
            f.solar += sign * s.m_heatFlux[b][2];
            f.rain += s.m_moistureFlux[b][3] * sign;
        }
        return f;
    };
    const double U0 = content(0), M0 = content(1);
    Flows in, absIn, prev = inflows(y, 0);
    double tPrev = 0;
    std::vector<double> mid(y.size());
    N_Vector dky = MORVENA_SOLVER_LIB::N_VNew_Serial(n);
    integrate(365 * 86400.0, 1e-6, 1, 1e-7, [&](double t) {
        const std::vector<double> end = y;
        MORVENA_SOLVER_LIB::CVodeGetDky(s.m_cvodeMem, 0.5 * (tPrev + t), 0, dky);
        std::copy(MORVENA_SOLVER_LIB::nvData(dky), MORVENA_SOLVER_LIB::nvData(dky) + n, mid.begin());
        const Flows m = inflows(mid, 0.5 * (tPrev + t));
        const Flows e = inflows(end, t);
        // Simpson's rule weighs start, middle and end of a step with 1, 4 and 1 sixths of its
        // length. A constant flow of 3 over 6 s gives 1 * (3 + 12 + 3) = 18.
        const double w = (t - tPrev) / 6;
        in.heat += w * (prev.heat + 4 * m.heat + e.heat);
        in.mass += w * (prev.mass + 4 * m.mass + e.mass);
        in.solar += w * (prev.solar + 4 * m.solar + e.solar);
        in.rain += w * (prev.rain + 4 * m.rain + e.rain);
        // Gross traffic: heat that enters and later leaves cancels in the net sum but adds up
        // here. The net change over a year can be small against it, so the bounds below are set
        // relative to this throughput.
        absIn.heat += w * (std::fabs(prev.heat) + 4 * std::fabs(m.heat) + std::fabs(e.heat));
        absIn.mass += w * (std::fabs(prev.mass) + 4 * std::fabs(m.mass) + std::fabs(e.mass));
        tPrev = t;
        prev = e;
    });
    MORVENA_SOLVER_LIB::N_VDestroy_Serial(dky);
    // the sun and the rain did reach the wall
    EXPECT_GT(in.solar, 1e7);
    EXPECT_GT(in.rain, 1);
    // content reads y, which integrate has advanced to the end of the year, while U0 and M0 were
    // taken before the run.
    const double dU = content(0) - U0, dM = content(1) - M0;
    EXPECT_NEAR(dU, in.heat, 1e-5 * absIn.heat) << "dU " << dU << " throughput " << absIn.heat;
    EXPECT_NEAR(dM, in.mass, 1e-5 * absIn.mass) << "dM " << dM << " throughput " << absIn.mass;
}
