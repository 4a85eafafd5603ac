// The state a run starts from: the initial conditions of every element, or
// the restart file of an earlier run.

#include "solver/MorvenaCvodeSolver.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <stdexcept>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/Psat.h"
#include "base/StringUtils.h"

#include "model/MorConditions.h"

#include "solver/PhysicsFunctions.h"

namespace MORVENA_SOLVER_LIB {

using MM::Material;
using MM::MaterialIdentification;
using MORVENA::MorInitialCond;

namespace {

const char * const INITIAL_FIELDS_LOC = "[MorvenaCvodeSolver::setInitialFields]";
const char * const INITIAL_CONDITIONS_LOC = "[MorvenaCvodeSolver::setInitialConditions]";
const char * const RESTART_LOC = "[MorvenaCvodeSolver::setRestartFields]";

inline void initialWarning(const std::string & text, const char * location = INITIAL_CONDITIONS_LOC) {
    ZBL::message(text, ZBL::MSG_WARNING, location, -1);
}

// The combinations that decompose only elements whose state changed would
// take the state copies just written for an evaluated state and keep the
// state variables empty at the first evaluation. The energy density copy
// (part of the state in every such combination) is marked unknown, so that
// the first evaluation decomposes every element.
void forceDecomposition(MorvenaCvodeSolver & s) {
    const int c = s.m_combination;
    if (c == 1 || c == 5 || c == 2)
        return;     // decomposed at every evaluation
    std::fill(s.m_U.begin(), s.m_U.end(), std::numeric_limits<double>::quiet_NaN());
}

// Throws the restart reader's error \a text.
[[noreturn]] void restartError(const char * text) {
    throw ZBL::Exception(std::string(RESTART_LOC) + "  " + text, RESTART_LOC);
}

} // namespace


void MorvenaCvodeSolver::setInitialFields(double * y) {
    for (unsigned int e = 0; e < static_cast<unsigned int>(m_nElements); ++e) {
        const MORVENA::MorElement & el = m_elements[e];
        if (el.material == nullptr)
            throw std::runtime_error(std::string(INITIAL_FIELDS_LOC) + "  "
                                     + ZBL::FormatString("No material assigned to element [%1,%2]!")
                                           .arg(el.x).arg(el.y).str());
        double * block = y + static_cast<std::size_t>(e) * m_nEquations;
        switch (m_combination) {
            case 1: case 5:
                initialConditionsH(e);
                block[0] = m_U[e];
                break;
            case 2:
                initialConditionsM(e);
                block[0] = m_wv[e];
                break;
            case 3: case 7: case 35:
                initialConditionsHM(e);
                block[0] = m_U[e];
                block[1] = m_wv[e];
                break;
            case 11: {
                initialConditionsHMS(e);
                unsigned int k = 0;
                block[k++] = m_U[e];
                block[k++] = m_wv[e];
                for (double ms : m_ms[e])
                    block[k++] = ms;
                if (!m_singleSaltModel)
                    block[k++] = m_virtualCharge[e];
                break;
            }
            case 17: case 21:
                initialConditionsHP(e);
                block[0] = m_U[e];
                block[1] = m_vocGasMass[e];
                block[2] = m_vocSorbedMass[e];
                break;
            case 19: case 23:
                // heat, moisture and the pollutant start of the heat +
                // pollutant runs
                initialConditionsHP(e);
                block[0] = m_U[e];
                block[1] = m_wv[e];
                block[2] = m_vocGasMass[e];
                block[3] = m_vocSorbedMass[e];
                break;
            default:
                throw std::runtime_error(std::string(INITIAL_FIELDS_LOC)
                                         + "  Implementation of initial condition setup missing!");
        }
    }
    forceDecomposition(*this);
}


void MorvenaCvodeSolver::initialConditionsH(unsigned int e) {
    setInitialConditions(e);
}


void MorvenaCvodeSolver::initialConditionsM(unsigned int e) {
    setInitialConditions(e);
}


void MorvenaCvodeSolver::initialConditionsHM(unsigned int e) {
    setInitialConditions(e);
}


void MorvenaCvodeSolver::setInitialConditions(unsigned int e) {
    const MORVENA::MorElement & el = m_elements[e];
    const Material & mat = *el.material;

    // the last assigned condition of each group wins
    const MorInitialCond * temperatureCond = nullptr;
    const MorInitialCond * moistureCond = nullptr;
    for (auto it = el.initialConds.rbegin(); it != el.initialConds.rend(); ++it) {
        const MorInitialCond * ic = *it;
        if (ic->type == MorInitialCond::TEMPER) {
            if (temperatureCond == nullptr)
                temperatureCond = ic;
        }
        else if (ic->type == MorInitialCond::MSTCONT || ic->type == MorInitialCond::MSTMASS
                 || ic->type == MorInitialCond::RELHUM || ic->type == MorInitialCond::CAPPRESS) {
            if (moistureCond == nullptr)
                moistureCond = ic;
        }
        if (temperatureCond != nullptr && moistureCond != nullptr)
            break;
    }
    const double T = temperatureCond != nullptr
                         ? temperatureCond->value.value
                         : m_defaultConditions[MORVENA::MorConditions::DEFAULT_TEMPERATURE].value;
    const int moistureKind = moistureCond != nullptr ? moistureCond->type : MorInitialCond::RELHUM;
    double x = moistureCond != nullptr ? moistureCond->value.value
                                       : m_defaultConditions[MORVENA::MorConditions::DEFAULT_RELHUM].value;

    m_T[e] = T;
    if (T < 223.15)
        initialWarning("Initial temperature below -50 degree C. Simulation results will probably be invalid!");
    m_wv[e] = 0;
    m_thetal[e] = 0;
    m_pl[e] = -100;

    if (hasFlag(mat, MaterialIdentification::VAPOR_TIGHT) && hasFlag(mat, MaterialIdentification::WATER_TIGHT)) {
        m_U[e] = T * m_rhoCe[e];
    }
    else {
        const bool air = hasFlag(mat, MaterialIdentification::AIR);
        const bool noStorage = mat.m_moistureStorage.type() == MM::MoistureStorage::MST_NONE;
        const ZBL::Parameter & thetaEffPara = mat.m_paraStorage[Material::MP_THETA_EFF];
        const bool thetaEffGiven = !thetaEffPara.name.empty();
        const double thetaEff = thetaEffPara.value;
        const std::string missingStorage =
            ZBL::FormatString("Missing moisture storage function for material '%1', using 0 kg/m3 as moisture "
                              "content.\n").arg(materialName(mat)).str();
        switch (moistureKind) {
            case MorInitialCond::RELHUM:
                if (air) {
                    const double rhoVapour = ZBL::f_psat(T) * x / (ZBL::GAS_CONSTANT_VAPOUR * T);
                    m_wv[e] = rhoVapour;
                    m_thetal[e] = rhoVapour / ZBL::DENSITY_WATER;
                }
                else if (noStorage)
                    initialWarning(missingStorage);
                else {
                    if (x < 0.01) {
                        initialWarning("Initial relative humidity below 1%. It was automatically corrected to 1% RH!");
                        x = 0.01;
                    }
                    else if (x > 1) {
                        initialWarning("Initial relative humidity above 100%. It was automatically corrected to "
                                       "100% RH!");
                        x = 1;
                    }
                    m_pl[e] = kelvinPc(x, T);
                    m_thetal[e] = mat.m_moistureStorage.Thetal_pl(m_pl[e], T);
                    m_wv[e] = ZBL::DENSITY_WATER * m_thetal[e];
                }
                break;
            case MorInitialCond::MSTMASS:
                m_wv[e] = x;
                if (x < 0) {
                    initialWarning("Initial moisture mass density negative. It was automatically corrected to "
                                   "0 kg/m3!");
                    m_wv[e] = 0;
                }
                else if (thetaEffGiven && x > ZBL::DENSITY_WATER * thetaEff) {
                    initialWarning("Initial moisture mass density too large. It was automatically corrected to "
                                   "effective saturation!");
                    m_wv[e] = ZBL::DENSITY_WATER * thetaEff;
                }
                m_thetal[e] = m_wv[e] / ZBL::DENSITY_WATER;
                break;
            case MorInitialCond::MSTCONT:
                if (x < 0) {
                    initialWarning("Initial moisture content is negative. It was automatically corrected to "
                                   "0 m3/m3!");
                    x = 0;
                }
                else if (thetaEffGiven && x > thetaEff) {
                    initialWarning("Initial moisture content too big. It was automatically corrected to effective "
                                   "saturation!");
                    x = thetaEff;
                }
                m_thetal[e] = x;
                m_wv[e] = ZBL::DENSITY_WATER * x;
                break;
            default: // CAPPRESS
                if (air)
                    initialWarning(ZBL::FormatString("Capillary pressure IC not applicable to AIR materials '%1', "
                                                     "using 0 kg/m3 as moisture content.\n")
                                       .arg(materialName(mat)).str());
                else if (noStorage)
                    initialWarning(missingStorage);
                else {
                    if (x < -1e10) {
                        initialWarning("Initial capillary pressure too small. It was automatically corrected to "
                                       "-1e10 Pa!");
                        x = -1e10;
                    }
                    else if (x >= 0) {
                        initialWarning("Initial capillary pressure too large (must be negative!). It was "
                                       "automatically corrected to 0 Pa!");
                        x = 0;
                    }
                    m_pl[e] = x;
                    m_thetal[e] = std::max(mat.m_moistureStorage.Thetal_pl(x, T), 1e-10);
                    m_wv[e] = ZBL::DENSITY_WATER * m_thetal[e];
                }
                break;
        }
        // Without the energy balance the decomposition takes the temperature
        // as U / rho_c: the energy density then holds the dry material's
        // share alone, so that the run stays at its initial temperature.
        if (m_combination & BE_H)
            m_U[e] = (ZBL::HEAT_CAPACITY_WATER * m_wv[e] + m_rhoCe[e]) * T;
        else
            m_U[e] = m_rhoCe[e] * T;
    }
    if (e < m_freezeThaw.size())
        m_freezeThaw[e].setMaterial(&mat);
}


void MorvenaCvodeSolver::initialConditionsHP(unsigned int e) {
    setInitialConditions(e);
    const MORVENA::MorElement & el = m_elements[e];
    double x = 0;
    for (auto it = el.initialConds.rbegin(); it != el.initialConds.rend(); ++it)
        if ((*it)->type == MorInitialCond::VOCMASS) {
            x = (*it)->value.value;
            break;
        }
    if (x < 0) {
        initialWarning("Initial VOC mass density below 0 kg/m3. It was automatically corrected to 0 kg/m3!\n",
                       "[MorvenaCvodeSolver::initialConditionsHP]");
        x = 0;
    }
    // the whole initial VOC mass starts in the sorbed phase
    m_vocGasMass[e] = 0;
    m_vocSorbedMass[e] = x;
}


void MorvenaCvodeSolver::setRestartFields(double * y) {
    const ZBL::Path path = (m_outputDir / "restart.txt").absolutePath();
    std::ifstream in(path.str().c_str());
    std::string line;
    if (!in || !std::getline(in, line))
        restartError("Restart file missing!");

    std::vector<double> values;
    ZBL::string2vector(line, values);
    if (values.empty())
        restartError("Error reading time point from restart file!");
    m_t = values.front();
    m_tStart = m_t;

    const unsigned int n = static_cast<unsigned int>(m_nElements);
    const std::size_t neq = static_cast<std::size_t>(m_nEquations);
    const bool H = (m_combination & BE_H) != 0;
    const bool M = (m_combination & BE_M) != 0;
    // one line of n values; fewer values than elements is an error
    auto readLine = [&]() {
        values.clear();
        if (std::getline(in, line))
            ZBL::string2vector(line, values);
        if (values.size() < n)
            restartError("Error reading restart file!");
    };

    readLine();
    for (unsigned int i = 0; i < n; ++i) {
        if (H)
            y[i * neq] = values[i];
        else
            m_U[i] = values[i];
    }
    readLine();
    const std::size_t h = H ? 1 : 0;
    for (unsigned int i = 0; i < n; ++i) {
        if (M)
            y[i * neq + h] = values[i];
        else
            m_wv[i] = values[i];
    }
    if (m_combination & BE_S) {
        const std::size_t m = M ? 1 : 0;
        for (unsigned int k = 0; k < m_saltSpeciesCount; ++k) {
            readLine();
            for (unsigned int i = 0; i < n; ++i)
                y[i * neq + h + m + k] = values[i];
        }
    }
    if (m_combination & BE_P)
        restartError("Restart not implemented for this BE combination!");
    if (H)
        forceDecomposition(*this);
}

} // namespace MORVENA_SOLVER_LIB
