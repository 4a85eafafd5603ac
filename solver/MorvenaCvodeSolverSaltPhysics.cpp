// Solver physics of the salt combination (heat, moisture and salt): the
// decomposition of energy, moisture and salt masses into temperature,
// solution content, molalities and the salt chemistry; the flows of solution,
// water and salt over the sides; crystallisation and dissolution; the
// initial salt state. Field conditions add no sources in salt runs.
//
// The energy density of this combination is referred to 296.15 K. The flows
// of water and vapour carry their enthalpy referred to liquid water at that
// same temperature, so that energy is conserved when moisture moves (the
// heat and moisture routines refer enthalpies to 0 K).
//
// Units: salt masses in kg per m3 of material, side flows in kg/s through the
// whole side, m_solutionMassFlux in kg/(m2 s) of side area.

#ifndef MORVENA_NO_SALT

#include "solver/MorvenaCvodeSolver.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "base/CheckedMath.h"
#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/Psat.h"

#include "model/KeywordList.h"
#include "model/MorConditions.h"

#include "solver/PhysicsFunctions.h"
#include "solver/SaltSolution.h"

namespace MORVENA_SOLVER_LIB {

using MM::Material;
using MM::MaterialIdentification;
using MORVENA::MorBoundaryCond;
using MORVENA::MorElement;
using MORVENA::MorInitialCond;
using MORVENA::MorSide;

namespace {

/*! Reference temperature of the energy density in salt runs, K. */
const double T0 = SALT_ENERGY_REFERENCE;
/*! Smallest water mass an element is decomposed with, kg/m3. */
const double MIN_WATER_MASS = 1e-4;
/*! Smallest liquid-flow reduction factor of the solution's viscosity. */
const double MIN_FLOW_FACTOR = 0.001;

const char * const DECOMPOSE_LOC = "[MorvenaCvodeSolver::decomposeHMS]";
const char * const SINGLE_LOC = "[MorvenaCvodeSolver::decomposeHMS_singleSalt]";
const char * const INITIAL_LOC = "[MorvenaCvodeSolver::initialConditionsHMS]";
const char * const OSOL_LOC = "[MorvenaCvodeSolver::setInitialConditionsHMS_Osol]";

/*! The water mass an element is decomposed with: its moisture mass, at least
    MIN_WATER_MASS. Divisions by the water of an element use it. */
inline double decompositionWater(double mwv) {
    return mwv < MIN_WATER_MASS ? MIN_WATER_MASS : mwv;
}

/*! decompositionWater() of element \a e at time \a t, with a warning when
    the moisture mass had to be raised. */
double correctedWater(double mwv, unsigned int e, double t) {
    if (mwv < MIN_WATER_MASS)
        ZBL::message(ZBL::FormatString("Moisture/water mass = %1 < 1e-5 in element %2 at t = %3, corrected to "
                                       "1e-4 kg/m3").arg(mwv).arg(e).arg(t),
                     ZBL::MSG_WARNING, nullptr, 3);
    return decompositionWater(mwv);
}

/*! Temperature of element \a e with the water mass \a mw (energy referred to
    296.15 K); false, after the message, when the range check rejects it. */
bool saltTemperature(MorvenaCvodeSolver & s, unsigned int e, double mw) {
    s.m_T[e] = s.m_U[e] / (ZBL::HEAT_CAPACITY_WATER * mw + s.m_rhoCe[e]) + T0;
    if (s.restrictTemperatureRange(e, s.m_T[e]))
        return true;
    ZBL::message(ZBL::FormatString("Temperature %1 K in element %2 is out of range.\n").arg(s.m_T[e]).arg(e),
                 ZBL::MSG_PROGRESS, SINGLE_LOC, 2);
    return false;
}


/*! Solution density, content and mass of element \a e with the water mass
    \a mw and the solution mass \a msol (the density is \a rhoModel with the
    salt setting USE_DENSITY, else the solution takes the volume of its
    water), then the Pitzer model. 1 when the content overshoots or the model
    fails (the integrator retries with a smaller step), else 0. */
int solutionAndChemistry(MorvenaCvodeSolver & s, unsigned int e, double mw, double msol, double rhoModel,
                         double thetaEff)
{
    double rhoSol;
    if (s.m_useSolutionDensity) {
        rhoSol = rhoModel;
        s.m_thetal[e] = msol / rhoSol;
    }
    else {
        s.m_thetal[e] = mw / ZBL::DENSITY_WATER;
        rhoSol = msol / s.m_thetal[e];
    }
    s.m_solutionDensity[e] = rhoSol;
    if (!s.restrictLiquidRange(e, thetaEff, s.m_thetal[e], msol, rhoSol)) {
        ZBL::message("Liquid moisture content is out of range (overshot) and the solver needs to retry the "
                     "integration with smaller time step.", ZBL::MSG_WARNING, SINGLE_LOC, 2);
        return 1;
    }
    s.m_solutionMass[e] = msol;
    try {
        s.m_saltLib.calculate(s.m_T[e], s.m_molal[e], &s.m_lnWaterActivity[e], s.m_ionActivityResults[e],
                              s.m_saturationRatio[e], s.m_saltConstants[e]);
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_WARNING, SINGLE_LOC, 2);
        ZBL::message(ZBL::FormatString("Tarnel lib returned an error in element %1.\n").arg(e), ZBL::MSG_PROGRESS,
                     SINGLE_LOC, 2);
        return 1;
    }
    return 0;
}


/*! The part of the salt decompositions after the chemistry: moisture state,
    transport coefficients. \a phi0 is the relative humidity of pure water at
    the element's capillary pressure. */
void saltMoistureState(MorvenaCvodeSolver & s, unsigned int e, double phi0) {
    const Material & mat = *s.m_elements[e].material;
    const double T = s.m_T[e];
    s.m_rh[e] = phi0 * std::exp(s.m_lnWaterActivity[e]);
    s.m_pv[e] = ZBL::f_psat(T) * s.m_rh[e];
    s.m_vaporMass[e] = s.m_pv[e] / (ZBL::GAS_CONSTANT_VAPOUR * T) * s.m_thetaAir[e];
    s.m_waterMass[e] = s.m_wv[e] - s.m_rhoIce[e] - s.m_vaporMass[e];

    const MM::MoistureTransport & mt = mat.m_moistureTransport[0];
    s.m_Kv[e] = mt.Kv_Thetal(s.m_thetal[e], s.m_rh[e]);
    s.m_lambda[e] = s.lambdaSalt(e);
    if (!hasFlag(mat, MaterialIdentification::WATER_TIGHT)) {
        s.m_psi[e] = mt.Psi_Thetal(s.m_thetal[e]);
        // the liquid flow without the Kirchhoff potential takes Kl
        if (mt.liquidType() == MM::MoistureTransport::LTM_KL)
            s.m_Kl[e] = mt.Kl_Thetal(s.m_thetal[e]);
    }
}


/*! Refers the enthalpy flows in the side flux vector \a heat that go with the
    vapour, convective vapour and liquid flows to liquid water at 296.15 K. */
void saltEnthalpyReference(std::vector<double> & heat, double vapourFlow, double convectiveFlow, double liquidFlow)
{
    const double h0 = ZBL::HEAT_CAPACITY_WATER * T0;
    heat[4] -= h0 * vapourFlow;
    heat[5] -= h0 * convectiveFlow;
    heat[8] -= h0 * liquidFlow;
}


/*! Mass fraction of dissolved species \a species (all dissolved species with
    \a allDissolved) in the solution of element \a u. */
double upstreamSaltFraction(const MorvenaCvodeSolver & s, unsigned int u, unsigned int species, bool allDissolved) {
    const double mw = decompositionWater(s.m_wv[u]);
    double dissolved = 0;
    for (unsigned int k = 0; k < s.m_dissolvedSpeciesCount; ++k)
        dissolved += std::max(s.m_ms[u][k], 0.0);
    const double part = allDissolved ? dissolved : std::max(s.m_ms[u][species], 0.0);
    return part / (mw + dissolved);
}

} // namespace


// ---------------------------------------------------------------------------
// Decomposition
// ---------------------------------------------------------------------------

int MorvenaCvodeSolver::decomposeHMS(unsigned int e) {
    std::vector<double> & ms = m_ms[e];
    for (unsigned int j = 0; j < m_solidSpeciesCount; ++j) {
        double & m = ms[m_dissolvedSpeciesCount + j];
        if (m < 0) {
            if (m < -1e-5)
                ZBL::message(ZBL::FormatString("Negative salt mass in element %1, solid salt species #%2, "
                                               "concentration %3 kg/m3.").arg(e).arg(j).arg(m),
                             ZBL::MSG_WARNING, DECOMPOSE_LOC, 2);
            m = 0;
        }
    }
    return m_singleSaltModel ? decomposeHMS_singleSalt(e) : decomposeHMS_multiIon(e);
}


int MorvenaCvodeSolver::decomposeHMS_singleSalt(unsigned int e) {
    const Material & mat = *m_elements[e].material;
    const double thetaEff = mat.m_paraStorage[Material::MP_THETA_EFF].value;
    const double thetaPor = mat.m_paraStorage[Material::MP_THETA_POR].value;

    // 1. water
    if (m_wv[e] < -1e-5 && m_strictRangeChecking) {
        ZBL::message("mwv out of range, reattempting integration with smaller time step.", ZBL::MSG_WARNING,
                     SINGLE_LOC, -1);
        return 1;
    }
    const double mw = correctedWater(m_wv[e], e, m_t);
    // 2. dissolved salt
    double & msRef = m_ms[e][0];
    if (msRef < 1e-13) {
        if (msRef < -1e-13)
            ZBL::message(ZBL::FormatString("Dissolved salt mass = %1 < 0 in element %2 at t = %3, corrected to "
                                           "0 kg/m3.").arg(msRef).arg(e).arg(m_t),
                         ZBL::MSG_WARNING, nullptr, 3);
        msRef = 0;
    }
    const double ms = msRef;
    m_dissolvedSaltDensity[e] = ms;

    // 3. temperature
    if (!saltTemperature(*this, e, mw))
        return 1;
    const double T = m_T[e];

    // 4. molalities
    const double M = m_molarMasses[0];
    const double b = ms / (M * mw);
    m_molalSingleSalt[e] = b;
    if (b > 20)
        ZBL::message(ZBL::FormatString("Molal_solution = %1 > 20 mol/kg in element %2 at t = %3.")
                         .arg(b).arg(e).arg(m_t), ZBL::MSG_WARNING, nullptr, 3);
    const SALT_LIB::SaltSolution & solutionData = *m_saltSpecies[0]->solutionData();
    std::vector<double> & molal = m_molal[e];
    for (unsigned int i = 0; i < m_ionCount && i < solutionData.m_dissociationRefs.size(); ++i)
        molal[i] = solutionData.m_dissociationRefs[i].count * b;

    // 5. - 7. solution density and content, chemistry
    const double rhoModel = !m_useSolutionDensity ? 0
                            : m_pitzerDensityAlways ? m_saltLib.m_sorvel->density(T, molal) : solutionData.density(b);
    if (solutionAndChemistry(*this, e, mw, mw + ms, rhoModel, thetaEff) != 0)
        return 1;

    // 8. moisture state of the pores
    double phi0;
    if (hasFlag(mat, MaterialIdentification::AIR)) {
        const double ps = ZBL::f_psat(T);
        if (m_thetal[e] >= 1) {
            phi0 = 1;
            m_pc[e] = -1;
            m_pl[e] = (m_thetal[e] - 1) / mat.m_moistureStorage.satSlope;
            m_thetaAir[e] = 0;
        }
        else {
            phi0 = std::min(m_wv[e] * ZBL::GAS_CONSTANT_VAPOUR * T / ps, 1.0);
            m_pc[e] = kelvinPc(phi0, T);
            m_pl[e] = m_pc[e];
            m_thetaAir[e] = 1 - m_thetal[e];
        }
    }
    else {
        m_pc[e] = mat.m_moistureStorage.pl_Thetal(m_thetal[e], ZBL::T_REF_20C, -100);
        phi0 = kelvinRelHum(m_pc[e], T);
        m_thetaAir[e] = thetaPor - m_thetal[e];
        m_pl[e] = m_pc[e];
    }
    saltMoistureState(*this, e, phi0);

    // 11. diffusion
    const double mew = mat.m_paraTransport[Material::MP_MEW].value;
    m_diffusionCoeff[e][0] = solutionData.diffusionCoefficient(T, b) / (mew > 0 ? mew : 1.0)
                             * m_thetal[e] / thetaEff;

    // 12. liquid-flow reduction by the viscosity of the solution: kept
    // positive, so that liquid never flows against its gradient
    double f = std::min(1 - m_flowResistanceFactor * b, 1.0);
    if (f < MIN_FLOW_FACTOR) {
        ZBL::message(ZBL::FormatString("Flow reduction factor (viscosity effect) in element %1 is too small, "
                                       "f = %2!").arg(e).arg(f), ZBL::MSG_WARNING, SINGLE_LOC, 1);
        f = MIN_FLOW_FACTOR;
    }
    m_flowReductionFactor[e] = f;
    return 0;
}


int MorvenaCvodeSolver::decomposeHMS_multiIon(unsigned int e) {
    const Material & mat = *m_elements[e].material;
    const double thetaEff = mat.m_paraStorage[Material::MP_THETA_EFF].value;
    const double thetaPor = mat.m_paraStorage[Material::MP_THETA_POR].value;

    const double mw = correctedWater(m_wv[e], e, m_t);
    std::vector<double> & ms = m_ms[e];
    double dissolved = 0;
    for (unsigned int i = 0; i < m_ionCount; ++i) {
        if (ms[i] < 1e-13) {
            if (ms[i] < -1e-13)
                ZBL::message(ZBL::FormatString("Mass of ion species #%1 = %2 < 0 in element %3 at t = %4, and was "
                                               "corrected to 0 kg/m3.").arg(i + 1).arg(ms[i]).arg(e).arg(m_t),
                             ZBL::MSG_WARNING, nullptr, 3);
            ms[i] = 0;
        }
        dissolved += ms[i];
    }
    m_dissolvedSaltDensity[e] = dissolved;

    if (!saltTemperature(*this, e, mw))
        return 1;
    const double T = m_T[e];

    std::vector<double> & molal = m_molal[e];
    for (unsigned int i = 0; i < m_ionCount; ++i)
        molal[i] = ms[i] / (m_molarMasses[i] * mw);
    const double rhoModel = m_useSolutionDensity ? m_saltLib.m_sorvel->density(T, molal) : 0;
    if (solutionAndChemistry(*this, e, mw, mw + dissolved, rhoModel, thetaEff) != 0)
        return 1;
    m_pc[e] = mat.m_moistureStorage.pl_Thetal(m_thetal[e], ZBL::T_REF_20C, -100);

    m_thetaAir[e] = thetaPor - m_thetal[e];
    m_pl[e] = m_pc[e];
    saltMoistureState(*this, e, kelvinRelHum(m_pc[e], T));

    for (unsigned int i = 0; i < m_ionCount; ++i)
        m_diffusionCoeff[e][i] = (i + 1) * 1e-9 * m_thetal[e] / thetaEff;
    m_flowReductionFactor[e] = 1;
    return 0;
}


double MorvenaCvodeSolver::lambdaSalt(unsigned int e) {
    return m_elements[e].material->m_thermalTransport[0].lambda(m_wv[e] / ZBL::DENSITY_WATER, m_T[e], 0);
}


// ---------------------------------------------------------------------------
// Flows
// ---------------------------------------------------------------------------

void MorvenaCvodeSolver::boundaryFluxHMS(MorSide & side, MorElement & element, MorBoundaryCond & bc) {
    const unsigned int s = static_cast<unsigned int>(side.number);
    const std::vector<double> & moisture = m_moistureFlux[s];
    const double vapour0 = moisture[1];
    const double liquid0 = moisture[3];
    switch (bc.type) {
        case MorBoundaryCond::HEATCOND:
        case MorBoundaryCond::VAPDIFF:
        case MorBoundaryCond::RAIN:
        case MorBoundaryCond::SHWRAD:
        case MorBoundaryCond::LOWRAD:
        case MorBoundaryCond::WATCONTC:
            boundaryFluxHM(side, element, bc);
            break;
        case MorBoundaryCond::SOLCONTC:
            // the solution contact refers its enthalpy to 296.15 K itself
            boundaryFluxSolutionContact(bc, side, element);
            return;
        default:
            ZBL::message(std::string("BC type '") + KeywordList::Keyword("MorBoundaryCond::condition_t", bc.type)
                             + "'not implemented yet! Skipped...\n", ZBL::MSG_WARNING, nullptr, -1);
            return;
    }
    saltEnthalpyReference(m_heatFlux[s], moisture[1] - vapour0, 0, moisture[3] - liquid0);
}


void MorvenaCvodeSolver::fieldFluxHMS(MorSide & side) {
    const unsigned int s = static_cast<unsigned int>(side.number);
    std::fill(m_heatFlux[s].begin(), m_heatFlux[s].end(), 0.0);
    std::vector<double> & moisture = m_moistureFlux[s];
    std::fill(moisture.begin(), moisture.end(), 0.0);
    std::fill(m_saltFlux[s].begin(), m_saltFlux[s].end(), 0.0);

    fieldFluxMoisture(side);

    // The liquid flow moves solution: its mass flow G (kg/s) splits into the
    // water part (moisture component 3) and the advected salt (salt side
    // flux), both with the composition of the upstream element, so that the
    // two parts add up to G exactly.
    const double ql = moisture[3];
    const unsigned int u = static_cast<unsigned int>(ql > 0 ? side.element1->number : side.element2->number);
    const double G = ql / ZBL::DENSITY_WATER * m_solutionDensity[u];
    m_solutionMassFlux[s] = side.area > 0 ? G / side.area : 0;
    moisture[3] = G * (1 - upstreamSaltFraction(*this, u, 0, true));

    calculateSaltSideFlux(side);
    fieldFluxEnergy(side);
    saltEnthalpyReference(m_heatFlux[s], moisture[1], moisture[2], moisture[3] + moisture[4]);
}


void MorvenaCvodeSolver::calculateSaltSideFlux(MorSide & side) {
    const unsigned int s = static_cast<unsigned int>(side.number);
    const unsigned int b = static_cast<unsigned int>(side.element1->number);
    const unsigned int c = static_cast<unsigned int>(side.element2->number);
    const double wl = side.weight1;
    const double wr = side.weight2;
    const double g = side.inverseDistance;
    const double A = side.area;
    const double J = m_solutionMassFlux[s];
    const unsigned int u = J > 0 ? b : c;
    const double thetaB = m_thetal[b];
    const double thetaC = m_thetal[c];
    const double f = (liquidContentRamp(thetaB) + liquidContentRamp(thetaC)) / 2;
    std::vector<double> & salt = m_saltFlux[s];
    std::vector<double> & moisture = m_moistureFlux[s];

    if (m_singleSaltModel) {
        const double M = m_molarMasses[0];
        const double D = wl * m_diffusionCoeff[b][0] + wr * m_diffusionCoeff[c][0];
        // concentrations only where the ramp lets salt diffuse: a dry element
        // has no meaningful concentration
        double jd = 0;
        if (f > 0 && thetaB > 0 && thetaC > 0) {
            const double cb = m_ms[b][0] / M / thetaB;
            const double cc = m_ms[c][0] / M / thetaC;
            jd = f * M * D * (cb - cc) * g;
        }
        const double ja = J * upstreamSaltFraction(*this, u, 0, false);
        const double pe = std::max(std::fabs(ja), 1e-20) / std::max(std::fabs(jd), 1e-20);
        m_pecletNumber[s] = std::min(std::max(pe, 1e-5), 1e5);
        salt[0] = (jd + ja) * A;
        moisture[4] = -jd * A;
        return;
    }

    double fickSum = 0;
    for (unsigned int i = 0; i < m_ionCount; ++i) {
        const double M = m_molarMasses[i];
        const double D = wl * m_diffusionCoeff[b][i] + wr * m_diffusionCoeff[c][i];
        double jf = 0;
        double jg = 0;
        if (f > 0 && thetaB > 0 && thetaC > 0) {
            const double cb = m_ms[b][i] / M / thetaB;
            const double cc = m_ms[c][i] / M / thetaC;
            const double cMean = wl * cb + wr * cc;
            jf = g * D * M * (cb - cc);
            // the activity term needs dissolved salt on both sides
            const double rhoB = m_dissolvedSaltDensity[b];
            const double rhoC = m_dissolvedSaltDensity[c];
            if (rhoB > 0 && rhoC > 0) {
                const double lambdaB = std::log(rhoB / decompositionWater(m_wv[b])) + m_ionActivityResults[b][i];
                const double lambdaC = std::log(rhoC / decompositionWater(m_wv[c])) + m_ionActivityResults[c][i];
                jg = D * M * cMean * (lambdaB - lambdaC) * g;
            }
        }
        const double ja = J * upstreamSaltFraction(*this, u, i, false);
        if (i == 0) {
            const double rhoMean = (m_solutionDensity[b] + m_solutionDensity[c]) / 2;
            m_pecletNumber[s] = rhoMean > 0 ? std::fabs(J / (rhoMean * g * std::max(D, 1e-12))) : 0;
        }
        salt[i] = f * A * (jf + jg + ja);
        fickSum += jf;
    }
    moisture[4] = -A * f * fickSum;
}


// ---------------------------------------------------------------------------
// Sources: crystallisation and dissolution
// ---------------------------------------------------------------------------

void MorvenaCvodeSolver::calculateSourcesHMS(unsigned int, MORVENA::MorFieldCond &) {
    // Field conditions have no effect in the salt combination: a salt run
    // takes no heat, moisture or pollutant sources from them. Its only
    // sources are the crystallisation and dissolution of
    // calculateSaltSources(), which the right-hand side runs after this.
}


void MorvenaCvodeSolver::calculateSaltSources(unsigned int e) {
    double qMoisture = 0;
    m_saltLib.calculateReactionRates(m_t, m_T[e], m_ms[e], m_wv[e], m_saturationRatio[e], m_saltConstants[e],
                                     m_rh[e], m_thetal[e], m_thetaAir[e], m_saltSources[e], qMoisture);
    m_moistureSources[e][2] = qMoisture;
}


// ---------------------------------------------------------------------------
// Initial salt state
// ---------------------------------------------------------------------------

void MorvenaCvodeSolver::initialConditionsHMS(unsigned int e) {
    const MorElement & el = m_elements[e];
    const MorInitialCond * temperature = nullptr;
    const MorInitialCond * solutionMass = nullptr;
    const MorInitialCond * solutionContent = nullptr;
    std::vector<const MorInitialCond *> saltMasses;
    for (const MorInitialCond * ic : el.initialConds) {
        switch (ic->type) {
            case MorInitialCond::TEMPER:   temperature = ic; break;
            case MorInitialCond::SOLMASS:  solutionMass = ic; break;
            case MorInitialCond::SOLCONT:  solutionContent = ic; break;
            case MorInitialCond::SALTMASS: saltMasses.push_back(ic); break;
            default: break;
        }
    }
    std::fill(m_ms[e].begin(), m_ms[e].end(), 0.0);

    const double T = temperature != nullptr
                         ? temperature->value.value
                         : m_defaultConditions[MORVENA::MorConditions::DEFAULT_TEMPERATURE].value;
    m_T[e] = T;
    if (T < 243.15)
        throw ZBL::Exception(ZBL::FormatString("Temperature in element %1 out of range, -30 C < T < 100 C !").arg(e),
                             INITIAL_LOC);

    if (solutionMass == nullptr && solutionContent == nullptr) {
        setInitialConditions(e);
        m_U[e] = (ZBL::HEAT_CAPACITY_WATER * m_wv[e] + m_rhoCe[e]) * (T - T0);
    }
    else if (solutionMass != nullptr)
        setInitialConditionsHMS_ml(e, temperature, solutionMass);
    else
        setInitialConditionsHMS_Osol(e, temperature, solutionContent);
    setInitialSaltMasses(e, saltMasses);
}


void MorvenaCvodeSolver::setInitialConditionsHMS_ml(unsigned int, const MorInitialCond *, const MorInitialCond *) {
    throw ZBL::Exception("Solution mass is not a supported initial condition yet!",
                         "[MorvenaCvodeSolver::setInitialConditionsHMS_ml]");
}


void MorvenaCvodeSolver::setInitialConditionsHMS_Osol(unsigned int e, const MorInitialCond *,
                                                      const MorInitialCond * solutionContent)
{
    SaltSolution * solution = findSaltSolution(m_saltSolutions, solutionContent->referencedName);
    if (solution == nullptr)
        throw ZBL::Exception("Missing solution pointer in initial condition '" + solutionContent->name + "'!",
                             OSOL_LOC);
    // a solution content of 0 (or less) fills nothing and leaves the
    // solution's density undefined
    const double thetaS = solutionContent->value.value;
    if (!(thetaS > 0))
        throw ZBL::Exception(ZBL::FormatString("Solution content %1 m3/m3 of initial condition '%2' is not "
                                               "positive!").arg(thetaS).arg(solutionContent->name), OSOL_LOC);
    const double T = m_T[e];
    std::vector<double> & ms = m_ms[e];
    double mw;
    if (!m_singleSaltModel) {
        const std::vector<int> & idx = solution->m_speciesIndices;
        const std::vector<double> & b = solution->m_ionMolalities;
        if (m_useSolutionDensity) {
            solution->updateDensity(T);
            const double msol = solution->m_density * thetaS;
            double w = 0;
            for (double wk : solution->m_ionMassFractions)
                w += wk;
            mw = msol - msol * w;
            for (std::size_t k = 0; k < idx.size() && k < b.size(); ++k)
                ms[idx[k]] = mw * b[k] * m_molarMasses[idx[k]];
        }
        else {
            mw = ZBL::DENSITY_WATER * thetaS;
            double salt = 0;
            for (std::size_t k = 0; k < idx.size() && k < b.size(); ++k) {
                ms[idx[k]] = mw * b[k] * m_molarMasses[idx[k]];
                salt += ms[idx[k]];
            }
            solution->m_density = (mw + salt) / thetaS;
        }
    }
    else if (m_useSolutionDensity) {
        solution->updateDensity(T);
        const double msol = solution->m_density * thetaS;
        ms[0] = msol * solution->m_massFraction;
        mw = msol - ms[0];
    }
    else {
        mw = ZBL::DENSITY_WATER * thetaS;
        ms[0] = solution->m_molality * mw * m_molarMasses[0];
        solution->m_density = (mw + ms[0]) / thetaS;
    }
    m_wv[e] = mw;
    m_U[e] = (T - T0) * m_rhoCe[e] + (T - T0) * ZBL::HEAT_CAPACITY_WATER * mw;
}


void MorvenaCvodeSolver::setInitialSaltMasses(unsigned int e, const std::vector<const MorInitialCond *> & conds) {
    for (const MorInitialCond * ic : conds) {
        const std::vector<const SALT_LIB::Species *>::const_iterator it =
            std::find_if(m_saltSpecies.begin(), m_saltSpecies.end(), SALT_LIB::is_species(ic->referencedName));
        if (it == m_saltSpecies.end())
            throw ZBL::Exception("Species with ID name '" + ic->referencedName + "' used in initial condition '"
                                 + ic->name + "' is not defined for this simulation. Check the species list in the "
                                 "salt simulation options!", "[MorvenaCvodeSolver::setInitialSaltMasses]");
        double & m = m_ms[e][static_cast<std::size_t>(it - m_saltSpecies.begin())];
        if (m != 0)
            ZBL::message("Salt mass initial condition '" + ic->name + "' overwrites previous salt mass assignment "
                         "for species '" + ic->referencedName + "'!", ZBL::MSG_WARNING, nullptr, -1);
        m = ic->value.value;
    }
}

} // namespace MORVENA_SOLVER_LIB

#endif // MORVENA_NO_SALT
