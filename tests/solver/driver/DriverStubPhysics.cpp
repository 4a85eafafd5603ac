// The physics entry points of the solver for the stub physics of
// DriverStubPhysics.h. They replace the solver's own: the driver tests and
// benchmarks link this source instead of the physics of the solver library.

#include <fstream>
#include <sstream>
#include <string>

#include "base/Exception.h"
#include "solver/MorvenaCvodeSolver.h"
#include "tests/solver/DriverStubPhysics.h"

namespace MORVENA_SOLVER_LIB {

// Unpacks the state vector into the element fields. Each element owns a block of m_nEquations
// values, energy first when BE_H is set, then moisture. The time plays no part, and the return
// value is 0 on every call.
int MorvenaCvodeSolver::update(double t, const double * y) {
    const bool moisture = (m_combination & BE_M) != 0;
    for (int e = 0; e < m_nElements; ++e) {
        const double * block = y + e * m_nEquations;
        if (m_combination & BE_H) {
            m_U[e] = block[0];
            m_T[e] = m_U[e] / m_rhoCe[e];
        }
        // Moisture moves up to slot 0 of the block when no energy balance is solved.
        if (moisture)
            m_wv[e] = block[(m_combination & BE_H) ? 1 : 0];
    }
    for (int s = 0; s < m_nSides; ++s) {
        m_heatFlux[s][0] = stub_physics::q;
        m_heatFlux[s][1] = stub_physics::q;
    }
    return 0;
}

// Linear relaxation towards a fixed target, so with constant k the exact solution is an
// exponential decay. With k = 0.1, heat capacity 2, Tinf = 10 and y = 30 the energy rate is -0.1 *
// (30 - 20) = -1.
int MorvenaCvodeSolver::calculate(double t, const double * y, double * ydot) {
    // Counted before the failure switches, so calls that throw or return early are included.
    ++stub_physics::rhsCalls;
    if (stub_physics::rhsThrows)
        throw ZBL::Exception("Stub physics failed on purpose!", "[stub::calculate]");
    // Returns before update(), leaving ydot and the element fields untouched.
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

// Fills y and the matching element fields; m_T is not set here but follows from m_U in update().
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

// Expects the time on the first line, then a row of energies and a row of moisture values, one per
// element. Both rows must be present and long enough even if only one balance is solved.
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
            // With two equations, element 3 has its energy at index 6 and its moisture at 7. A row
            // whose balance is off reaches only the element field, not y.
            if (on)
                y[e * m_nEquations + (energyRow ? 0 : ((m_combination & BE_H) ? 1 : 0))] = v;
            (energyRow ? m_U : m_wv)[e] = v;
        }
    }
}

} // namespace MORVENA_SOLVER_LIB
