// The state a run starts from: the initial conditions of every element, or
// the restart file of an earlier run.

#include "solver/MorvenaCvodeSolver.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <cmath>
#include <limits>
#include <sstream>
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

/* Refuses the initial value of \a cond (the default \a defaultValue named by
   \a defaultKeyword when there is no condition), naming it and \a reason. */
[[noreturn]] void refuseInitialValue(const MorInitialCond * cond, const ZBL::Parameter & defaultValue,
                                     const char * defaultKeyword, const char * reason,
                                     const char * location = INITIAL_CONDITIONS_LOC)
{
    const ZBL::Parameter & value = cond != nullptr ? cond->value : defaultValue;
    const bool temperature = cond != nullptr ? cond->type == MorInitialCond::TEMPER
                                             : std::string(defaultKeyword) == "DEFAULT_TEMPERATURE";
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text.precision(6);
    text << (temperature ? "Initial temperature " : "Initial value ") << value.get_IO_value() << ' '
         << value.IO_unit.name() << " of ";
    if (cond != nullptr)
        text << "initial condition '" << cond->name << "'";
    else
        text << "the default conditions (" << defaultKeyword << ")";
    text << ' ' << reason;
    throw ZBL::Exception(text.str(), location);
}

/* Whether the whole of \a word is a number (then in \a value): "3.1ee8" or
   "12abc" is a damaged value, not 3.1 or 12. */
bool wholeNumber(const std::string & word, double & value) {
    const char * b = word.data();
    const char * e = b + word.size();
    if (b != e && *b == '+')
        ++b;
    const std::from_chars_result r = std::from_chars(b, e, value);
    return r.ec == std::errc() && r.ptr == e;
}

// Throws the restart reader's error \a text.
[[noreturn]] void restartError(const char * text, const std::string & detail = std::string()) {
    throw ZBL::Exception(std::string(RESTART_LOC) + "  " + text + (detail.empty() ? "" : " " + detail), RESTART_LOC);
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
    // A temperature that is no number, or at or below absolute zero, is no
    // physical state, and an initial value that is not finite none either:
    // the run is refused, naming the condition that gives it (a colder one
    // above 0 K only earns the warning below; no upper limit is set, but the
    // energy density computed from the temperature must be finite).
    const ZBL::Parameter & defaultT = m_defaultConditions[MORVENA::MorConditions::DEFAULT_TEMPERATURE];
    const ZBL::Parameter & defaultRH = m_defaultConditions[MORVENA::MorConditions::DEFAULT_RELHUM];
    if (!std::isfinite(T))
        refuseInitialValue(temperatureCond, defaultT, "DEFAULT_TEMPERATURE", "is not a finite number!");
    if (!(T > 0))
        refuseInitialValue(temperatureCond, defaultT, "DEFAULT_TEMPERATURE", "is at or below absolute zero (0 K)!");
    if (!std::isfinite(x))
        refuseInitialValue(moistureCond, defaultRH, "DEFAULT_RELHUM", "is not a finite number!");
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
    if (!std::isfinite(m_U[e]))
        refuseInitialValue(temperatureCond, defaultT, "DEFAULT_TEMPERATURE",
                           "gives an energy density that is not a finite number!");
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
            if (!std::isfinite(x))
                refuseInitialValue(*it, (*it)->value, "", "is not a finite number!",
                                   "[MorvenaCvodeSolver::initialConditionsHP]");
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
        restartError("Restart file missing!", "Restart file '" + path.str() + "' cannot be opened or is empty.");
    ZBL::dropByteOrderMark(line);   // saved by an editor

    std::vector<double> values;
    ZBL::string2vector(line, values);
    if (values.empty())
        restartError("Error reading time point from restart file!",
                     "Restart file '" + path.str() + "', line 1: it does not begin with a number.");
    const double t = values.front();
    // a run that has reached its end has nothing to continue (the time is
    // written with three decimals)
    if (std::fabs(t - m_duration) < 0.001) {
        m_runComplete = true;
        return;
    }

    const unsigned int n = static_cast<unsigned int>(m_nElements);
    const std::size_t neq = static_cast<std::size_t>(m_nEquations);
    const bool H = (m_combination & BE_H) != 0;
    const bool M = (m_combination & BE_M) != 0;
    const bool S = (m_combination & BE_S) != 0;
    const std::size_t expectedLines = 2 + (S ? m_saltSpeciesCount : 0);

    // The reader's own error text comes first, then the file and the line it
    // could not take.
    auto readError = [&path](std::size_t lineNumber, const std::string & detail) {
        throw ZBL::Exception(ZBL::FormatString("%1  Error reading restart file! Restart file '%2', line %3: %4")
                                 .arg(RESTART_LOC).arg(path.str()).arg(static_cast<unsigned long>(lineNumber))
                                 .arg(detail).str(), RESTART_LOC);
    };

    // The element lines, blank lines left out: every word of them must be a
    // number. Once they are read, a line that begins with a word that is no
    // number opens the keyword lines that carry further states of the run;
    // this reader does not look at them (nor at anything after them).
    std::vector<std::vector<double> > lines;
    std::vector<std::size_t> lineNumbers;
    std::size_t lineNumber = 1;
    bool keywordLines = false;
    while (!keywordLines && std::getline(in, line)) {
        ++lineNumber;
        std::istringstream words(line);
        std::string word;
        std::vector<double> row;
        while (words >> word) {
            double value = 0;
            if (!wholeNumber(word, value)) {
                if (row.empty() && lines.size() >= expectedLines) {
                    keywordLines = true;
                    break;
                }
                readError(lineNumber, ZBL::FormatString("the word '%1' (value %2 of the line) is no number.")
                                          .arg(ZBL::quoteBeginning(word.data(), word.size(), 40))
                                          .arg(static_cast<unsigned long>(row.size() + 1)).str());
            }
            row.push_back(value);
        }
        if (!keywordLines && !row.empty()) {
            lines.push_back(row);
            lineNumbers.push_back(lineNumber);
        }
    }

    // A file of another project, of another run set-up or with damaged values
    // would start the run from a state that is not this project's: refused
    // before anything of the run is changed.
    auto misfit = [&path](const std::string & reason) {
        throw ZBL::Exception(ZBL::FormatString("Restart file '%1' does not fit the project: %2")
                                 .arg(path.str()).arg(reason), RESTART_LOC);
    };
    if (!std::isfinite(t) || t < 0 || t >= m_duration)
        misfit(ZBL::FormatString("its time %1 s lies outside the simulation time of the project "
                                 "(0 s up to, but not including, %2 s).").arg(t).arg(m_duration).str());

    if (m_combination & BE_P) {
        m_t = t;
        m_tStart = t;
        restartError("Restart not implemented for this BE combination!");
    }
    if (lines.size() < expectedLines)
        readError(lines.empty() ? 2 : lineNumbers.back() + 1,
                  ZBL::FormatString("the file holds %1 lines of element values, the balance equations of the "
                                    "project need %2.").arg(static_cast<unsigned long>(lines.size()))
                      .arg(static_cast<unsigned long>(expectedLines)).str());
    // more lines of element values than the balance equations have (a salt
    // run's file in a run without salt) are no state of this run either
    if (lines.size() > expectedLines)
        misfit(ZBL::FormatString("it holds %1 lines of element values, the balance equations of the project "
                                 "need %2.").arg(static_cast<unsigned long>(lines.size()))
                   .arg(static_cast<unsigned long>(expectedLines)).str());
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // a line of more values than elements is of a larger construction,
        // and refused as one of fewer
        if (lines[k].size() != n)
            readError(lineNumbers[k], ZBL::FormatString("the line holds %1 values, the project has %2 elements.")
                                          .arg(static_cast<unsigned long>(lines[k].size())).arg(n).str());
        for (unsigned int i = 0; i < n; ++i)
            if (!std::isfinite(lines[k][i]))
                misfit(ZBL::FormatString("value %1 of line %2 (element %3) is not a finite number.")
                           .arg(lines[k][i]).arg(static_cast<unsigned long>(lineNumbers[k])).arg(i).str());
    }

    // States no element of its material can hold, each named by its line
    // and element: line 2 holds the energy densities, line 3 the moisture
    // mass densities, the lines after it the salt mass densities. The
    // moisture comes first, as the temperature of an element depends on it.
    // A run writes the moisture its decomposition took, never below 0; the
    // upper limit is the one beyond which a step is rejected. The energy
    // density is counted from the combination's own reference temperature.
    // The run itself bounds the temperature only in the salt calculation
    // with strict range checking (no step below -50 C): there a lower one
    // is refused. Elsewhere a run goes wherever its conditions take it (a
    // cold store below -50 C, a heat-only run of a hot surface), so a
    // temperature below -50 C, or above the critical temperature of water
    // in a material that holds water, is its own state as well as an edit
    // (a value x10, a decimal point lost): taken, and said, element by
    // element's first.
    const std::vector<double> & energy = lines[0];
    const std::vector<double> & moisture = lines[1];
    const double T0 = energyReferenceTemperature(m_combination);
    const bool refuseCold = S && m_strictRangeChecking;
    struct Unusual {
        unsigned int count = 0, element = 0;
        double T = 0;
    } cold, hot;
    for (unsigned int i = 0; i < n; ++i) {
        const MORVENA::MaterialDescription * mat = m_elements[i].material;
        if (mat == nullptr)
            continue;
        // without the moisture balance line 3 is the fixed moisture its
        // initial state set, at most the effective saturation (where the
        // material gives one)
        const ZBL::Parameter & thetaEff = mat->m_paraStorage[Material::MP_THETA_EFF];
        const double margin = M ? m_overfillingMargin : 0;
        const double thetaMax = hasFlag(*mat, MaterialIdentification::AIR) ? 1 + margin
                              : M || !thetaEff.name.empty()           ? thetaEff.value + margin
                                                                      : 0;
        const double hi = 1.4 * ZBL::DENSITY_WATER * thetaMax;
        if (moisture[i] < 0 || (thetaMax > 0 && moisture[i] > hi)) {
            if (!(thetaMax > 0))
                misfit(ZBL::FormatString("line %1 (the moisture mass densities): the value %2 kg/m3 of element %3 "
                                         "is negative.").arg(static_cast<unsigned long>(lineNumbers[1]))
                           .arg(moisture[i]).arg(i).str());
            misfit(ZBL::FormatString("line %1 (the moisture mass densities): the value %2 kg/m3 of element %3 "
                                     "lies outside 0 to %4 kg/m3 of its material '%5'.")
                       .arg(static_cast<unsigned long>(lineNumbers[1])).arg(moisture[i]).arg(i).arg(hi)
                       .arg(materialName(*mat)).str());
        }
        const double rhoCe = i < m_rhoCe.size() ? m_rhoCe[i] : 0;
        // the salt decomposition takes at least 1e-4 kg/m3 of water
        const double water = S ? std::max(moisture[i], 1e-4) : moisture[i];
        const double capacity = H ? rhoCe + ZBL::HEAT_CAPACITY_WATER * water : rhoCe;
        if (capacity > 0) {
            // the first estimate of the decomposition; with ice it lies below
            // the true temperature by at most the latent heat of all the water
            const double T = energy[i] / capacity + T0;
            const double limit = (m_combination & BE_ICE) && H
                                     ? 223.15 - ZBL::LATENT_HEAT_FUSION * std::max(moisture[i], 0.0) / capacity
                                     : 223.15;
            const bool holdsWater = !(hasFlag(*mat, MaterialIdentification::VAPOR_TIGHT)
                                      && hasFlag(*mat, MaterialIdentification::WATER_TIGHT));
            if (T < limit && refuseCold)
                misfit(ZBL::FormatString("line %1 (the energy densities): the value %2 J/m3 of element %3 means a "
                                         "temperature of %4 C, below -50 C, which the run's strict range checking "
                                         "takes in no step.")
                           .arg(static_cast<unsigned long>(lineNumbers[0])).arg(energy[i]).arg(i)
                           .arg(T - 273.15).str());
            Unusual * unusual = T < limit ? &cold : holdsWater && T > CRITICAL_TEMPERATURE_WATER ? &hot : nullptr;
            if (unusual != nullptr && unusual->count++ == 0) {
                unusual->element = i;
                unusual->T = T;
            }
        }
        for (std::size_t k = 2; k < lines.size(); ++k)
            if (lines[k][i] < 0)
                misfit(ZBL::FormatString("line %1 (the salt mass densities): the value %2 kg/m3 of element %3 is "
                                         "negative.")
                           .arg(static_cast<unsigned long>(lineNumbers[k])).arg(lines[k][i]).arg(i).str());
    }
    for (const Unusual * unusual : {&cold, &hot}) {
        if (unusual->count == 0)
            continue;
        const unsigned int i = unusual->element;
        const std::string reckoned =
            H && M ? ZBL::FormatString(" (with the moisture mass density %1 kg/m3 of line %2)")
                         .arg(moisture[i]).arg(static_cast<unsigned long>(lineNumbers[1])).str()
                   : std::string();
        const std::string where =
            unusual == &cold ? std::string("below -50 C")
                             : "above the critical temperature of water (373.946 C) in its material '"
                                   + materialName(*m_elements[i].material) + "'";
        ZBL::message(ZBL::FormatString("Restart file '%1', line %2 (the energy densities): the value %3 J/m3 of "
                                       "element %4%5 means a temperature of %6 C, %7 (%8 element(s) in all). A run "
                                       "reaches it where its conditions take the element so far; a value edited "
                                       "by hand (x10, a decimal point lost) gives it too. The run continues from "
                                       "it.")
                         .arg(path.str()).arg(static_cast<unsigned long>(lineNumbers[0])).arg(energy[i]).arg(i)
                         .arg(reckoned).arg(unusual->T - 273.15).arg(where).arg(unusual->count).str(),
                     ZBL::MSG_WARNING, RESTART_LOC, -1);
    }

    // No moisture at all in a material that stores moisture: the state of
    // an element dried out completely, which the decomposition limits a
    // drying element to, so a run may write it; it is taken, but said, as
    // it is also what an edited file would hold.
    if (M) {
        unsigned int dry = 0, first = 0;
        for (unsigned int i = 0; i < n; ++i) {
            const MORVENA::MaterialDescription * mat = m_elements[i].material;
            if (mat != nullptr && moisture[i] == 0 && !hasFlag(*mat, MaterialIdentification::AIR)
                && mat->m_moistureStorage.type() != MM::MoistureStorage::MST_NONE && dry++ == 0)
                first = i;
        }
        if (dry != 0)
            ZBL::message(ZBL::FormatString("Restart file '%1', line %2 (the moisture mass densities): %3 element(s) "
                                           "hold no moisture at all (the first: element %4 of the material '%5'), "
                                           "a state its moisture storage reaches only when it has dried out "
                                           "completely. The run continues from it.")
                             .arg(path.str()).arg(static_cast<unsigned long>(lineNumbers[1])).arg(dry).arg(first)
                             .arg(materialName(*m_elements[first].material)).str(),
                         ZBL::MSG_WARNING, RESTART_LOC, -1);
    }

    m_t = t;
    m_tStart = t;
    for (unsigned int i = 0; i < n; ++i) {
        if (H)
            y[i * neq] = energy[i];
        else
            m_U[i] = energy[i];
    }
    const std::size_t h = H ? 1 : 0;
    for (unsigned int i = 0; i < n; ++i) {
        if (M)
            y[i * neq + h] = moisture[i];
        else {
            // the fixed moisture of a run without the moisture balance, and
            // the liquid water content its conductivities are taken at, as
            // the initial state sets both
            m_wv[i] = moisture[i];
            if (i < m_thetal.size())
                m_thetal[i] = moisture[i] / ZBL::DENSITY_WATER;
        }
    }
    if (S) {
        const std::size_t m = M ? 1 : 0;
        for (unsigned int k = 0; k < m_saltSpeciesCount; ++k)
            for (unsigned int i = 0; i < n; ++i)
                y[i * neq + h + m + k] = lines[2 + k][i];
    }
    if (H)
        forceDecomposition(*this);
}

} // namespace MORVENA_SOLVER_LIB
