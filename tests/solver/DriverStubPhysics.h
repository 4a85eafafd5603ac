#ifndef TESTS_SOLVER_DRIVERSTUBPHYSICS_H
#define TESTS_SOLVER_DRIVERSTUBPHYSICS_H

// A physics with a known answer for the tests and benchmarks of the solver
// driver: every element relaxes on its own towards a fixed state,
//     dU/dt = -k (U - rhoCe T_inf),   dm/dt = -k (m - m_inf),
// so T(t) = T_inf + (T0 - T_inf) exp(-k t). Every side carries the constant
// heat flow q (component 0 and 1). Include this header in exactly one source
// of an executable: it defines the four physics entry points of the solver.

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

namespace MORVENA_SOLVER_LIB {

int MorvenaCvodeSolver::update(double t, const double * y) {
    const bool moisture = (m_combination & BE_M) != 0;
    for (int e = 0; e < m_nElements; ++e) {
        const double * block = y + e * m_nEquations;
        if (m_combination & BE_H) {
            m_U[e] = block[0];
            m_T[e] = m_U[e] / m_rhoCe[e];
        }
        if (moisture)
            m_wv[e] = block[(m_combination & BE_H) ? 1 : 0];
    }
    for (int s = 0; s < m_nSides; ++s) {
        m_heatFlux[s][0] = stub_physics::q;
        m_heatFlux[s][1] = stub_physics::q;
    }
    return 0;
}

int MorvenaCvodeSolver::calculate(double t, const double * y, double * ydot) {
    ++stub_physics::rhsCalls;
    if (stub_physics::rhsThrows)
        throw ZBL::Exception("Stub physics failed on purpose!", "[stub::calculate]");
    if (stub_physics::rhsResult != 0)
        return stub_physics::rhsResult;
    int r = update(t, y);
    if (r != 0)
        return r;
    for (int e = 0; e < m_nElements; ++e) {
        int j = e * m_nEquations;
        if (m_combination & BE_H) {
            ydot[j] = -stub_physics::k * (y[j] - m_rhoCe[e] * stub_physics::Tinf);
            ++j;
        }
        if (m_combination & BE_M)
            ydot[j] = -stub_physics::k * (y[j] - stub_physics::mInf);
    }
    return 0;
}

void MorvenaCvodeSolver::setInitialFields(double * y) {
    for (int e = 0; e < m_nElements; ++e) {
        int j = e * m_nEquations;
        if (m_combination & BE_H) {
            y[j++] = m_rhoCe[e] * stub_physics::T0;
            m_U[e] = y[j - 1];
        }
        if (m_combination & BE_M)
            y[j] = m_wv[e] = stub_physics::m0;
    }
}

void MorvenaCvodeSolver::setRestartFields(double * y) {
    const char * const FUNC_ID = "[MorvenaCvodeSolver::setRestartFields]";
    std::ifstream in((m_outputDir / "restart.txt").str());
    std::string line;
    if (!in || !std::getline(in, line))
        throw ZBL::Exception("Restart file missing!", FUNC_ID);
    std::istringstream(line) >> m_t;
    for (int row = 0; row < 2; ++row) {
        if (!std::getline(in, line))
            throw ZBL::Exception("Error reading restart file!", FUNC_ID);
        std::istringstream values(line);
        for (int e = 0; e < m_nElements; ++e) {
            double v;
            if (!(values >> v))
                throw ZBL::Exception("Error reading restart file!", FUNC_ID);
            const bool energyRow = row == 0;
            const bool on = energyRow ? (m_combination & BE_H) != 0 : (m_combination & BE_M) != 0;
            if (on)
                y[e * m_nEquations + (energyRow ? 0 : ((m_combination & BE_H) ? 1 : 0))] = v;
            (energyRow ? m_U : m_wv)[e] = v;
        }
    }
}

} // namespace MORVENA_SOLVER_LIB

#endif // TESTS_SOLVER_DRIVERSTUBPHYSICS_H
