#ifndef TESTS_SOLVER_DRIVERSTUBPHYSICS_H
#define TESTS_SOLVER_DRIVERSTUBPHYSICS_H

// A physics with a known answer for the tests and benchmarks of the solver
// driver: every element relaxes on its own towards a fixed state,
//     dU/dt = -k (U - rhoCe T_inf),   dm/dt = -k (m - m_inf),
// so T(t) = T_inf + (T0 - T_inf) exp(-k t). Every side carries the constant
// heat flow q (component 0 and 1). The four physics entry points of the solver
// are defined in tests/solver/driver/DriverStubPhysics.cpp: a program linked
// with that source must not also take the solver's own physics.

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "base/Exception.h"
#include "model/MorProject.h"
#include "solver/MorvenaCvodeSolver.h"
#include "tests/solver/SetupFixture.h"

namespace stub_physics {

inline double k = 1e-4;             ///< 1/s
inline double Tinf = 273.15;        ///< K
inline double T0 = 293.15;          ///< K
inline double mInf = 1.0;           ///< kg/m3
inline double m0 = 5.0;             ///< kg/m3
inline double q = 5.0;              ///< W per side
inline int rhsResult = 0;           ///< returned by calculate() when not 0
inline bool rhsThrows = false;      ///< calculate() throws ZBL::Exception
inline long rhsCalls = 0;           ///< calls of calculate()

/*! Temperature of the analytic solution at t. */
inline double temperature(double t) {
    return Tinf + (T0 - Tinf) * std::exp(-k * t);
}

inline void resetStub() {
    k = 1e-4;
    rhsResult = 0;
    rhsThrows = false;
    rhsCalls = 0;
}

/*! One row of \a columns elements of \a width metres of material "M"
    (rho c = 1e6 J/(m3 K)), energy balance only, running \a durationDays,
    results in \a outputFolder. */
inline MORVENA::MorProject relaxationProject(unsigned int columns, double width, const std::string & outputFolder,
                                             const std::string & projectFile, double durationDays)
{
    MORVENA::MorProject p = setup_test::gridProject(setup_test::steps(columns, width), setup_test::steps(1),
                                                    outputFolder);
    p.projectFile = ZBL::Path(projectFile);
    MORVENA::MaterialDescription & m = p.materials.front();
    m.m_paraStorage[MM::Material::MP_RHO] = ZBL::Parameter("RHO", 1000, "kg/m3");
    m.m_paraStorage[MM::Material::MP_CE] = ZBL::Parameter("CE", 1000, "J/kgK");
    p.init.balanceEquations.reset();
    p.init.balanceEquations.set(MORVENA::MorInit::BE_ENERGY);
    p.init.duration = ZBL::Parameter("DURATION", durationDays, "d");
    p.assignments.push_back(setup_test::assignment(MORVENA::MorSelection::MATERIAL, "M", 0, 0,
                                                   static_cast<int>(columns) - 1, 0));
    return p;
}

} // namespace stub_physics

#endif // TESTS_SOLVER_DRIVERSTUBPHYSICS_H
