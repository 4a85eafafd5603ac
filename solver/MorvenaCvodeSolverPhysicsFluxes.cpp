// Flows of heat, moisture and pollutant over the sides: between two
// elements (conduction, vapour diffusion, vapour and enthalpy carried by
// air, liquid water, VOC diffusion and convection) and across the surface
// of the construction (heat exchange, vapour exchange, driving rain, water
// contact, air infiltration, and in salt runs the contact with a salt
// solution).
//
// Side flows are flows through the whole side, positive from the side's
// element1 to its element2. A boundary routine computes the flux density q
// into its element and stores -q A when that element is the side's
// element1, +q A when it is element2.

#include "solver/MorvenaCvodeSolver.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/Psat.h"

#include "substances/PollutantLibrary.h"

#include "solver/ConditionLinks.h"
#include "solver/PhysicsFunctions.h"
#include "solver/SaltSolution.h"

namespace MORVENA_SOLVER_LIB {

using MM::Material;
using MM::MaterialIdentification;
using MORVENA::MorBoundaryCond;
using MORVENA::MorClimateCond;
using MORVENA::MorContactCond;
using MORVENA::MorElement;
using MORVENA::MorSide;

namespace {

// Vapour permeability of still air at 20 C in s.
const double DELTA_AIR = ZBL::DIFFUSIVITY_VAPOUR_AIR / (ZBL::GAS_CONSTANT_VAPOUR * ZBL::T_REF_20C);
// Transfer coefficient standing for a prescribed surface temperature, W/m2K.
const double SURFACE_VALUE_COEFFICIENT = 10000;
// Density of water times gravity of the water-contact pressure head.
const double WATER_COLUMN_GRAVITY = 9.80665;
// A contact resistance at or above this value makes the side tight.
const double TIGHT_RESISTANCE = 1e20;

const char * const FLUX_MOISTURE_LOC = "[MorvenaCvodeSolver::fieldFluxMoisture]";
const char * const FLUX_ENERGY_LOC = "[MorvenaCvodeSolver::fieldFluxEnergy]";
const char * const HEATCOND_LOC = "[MorvenaCvodeSolver::boundaryFluxHeatConduction]";
const char * const VAPDIFF_LOC = "[MorvenaCvodeSolver::boundaryFluxVapourDiffusion]";
const char * const RAIN_LOC = "[MorvenaCvodeSolver::boundaryFluxRain]";
const char * const WATCONTC_LOC = "[MorvenaCvodeSolver::boundaryFluxWaterContact]";
const char * const AIRPRESS_LOC = "[MorvenaCvodeSolver::boundaryFluxAirInfiltration]";
const char * const SOLCONTC_LOC = "[MorvenaCvodeSolver::boundaryFluxSolutionContact]";

// Content (m3/m3) at which the decompositions limit an element of \a mat:
// the solution content of a salt run at THETA_EFF, the moisture content of
// the others at THETA_EFF (an air cavity's at 1) plus the \a allowance.
double contentLimit(const Material & mat, double allowance, bool salt) {
    const double thetaEff = mat.m_paraStorage[Material::MP_THETA_EFF].value;
    if (salt)
        return thetaEff;
    return (hasFlag(mat, MaterialIdentification::AIR) ? 1.0 : thetaEff) + allowance;
}

// Share of an inflow that an element of \a mat with the content \a thetal
// (m3/m3) still takes when nothing else stops it at its content limit: 1
// while more than 0.08 kg/m3 of its capacity is free, falling to 0 where it
// is full by 3x^2 - 2x^3 of the free share x of that band (the factor of the
// overfilling protection). The inflow thus ends smoothly, with no kink for
// the integrator to step across: a flow that ends abruptly at the limit lets
// the integrator carry the element past it, and the state then holds water
// that no face flux brought and that the results, held at the limit, never
// show.
double inflowShare(const Material & mat, double allowance, bool salt, double thetal) {
    return ZBL::scale2(ZBL::DENSITY_WATER * (contentLimit(mat, allowance, salt) - thetal), 0.08);
}

// The last contact condition of \a type in the side's list, or null.
const MorContactCond * lastContact(const MorSide & side, int type) {
    const MorContactCond * found = nullptr;
    for (const MorContactCond * cc : side.contactConds)
        if (cc->condition == type)
            found = cc;
    return found;
}

// The air-material contact condition of \a type of an inner side between an
// air and a different material, or null.
const MorContactCond * airContact(const MorSide & side, int type) {
    const Material & m1 = *side.element1->material;
    const Material & m2 = *side.element2->material;
    if (&m1 == &m2 || !(hasFlag(m1, MaterialIdentification::AIR) || hasFlag(m2, MaterialIdentification::AIR)))
        return nullptr;
    return lastContact(side, type);
}

// The element of an inner side whose material is air (element1 first).
const MorElement & airElement(const MorSide & side) {
    return hasFlag(*side.element1->material, MaterialIdentification::AIR) ? *side.element1 : *side.element2;
}

inline double airMassFlow(const std::vector<double> & airMassFlux, const MorSide * s) {
    return s != nullptr ? airMassFlux[s->number] : 0.0;
}

// Sign of a boundary flow: -1 when the element is the side's element1.
inline double boundarySign(const MorSide & side, const MorElement & element) {
    return side.element1 == &element ? -1.0 : 1.0;
}

inline bool liquidConductivityGiven(const Material & mat) {
    return !mat.m_moistureTransport[0].functions[MM::MoistureTransport::F_LGKL_THETA_L].empty();
}

// The pollutant flows of an inner side with the transport coefficient D.
void vocSideFlux(MorvenaCvodeSolver & solver, const MorSide & side, double D) {
    const unsigned int s = static_cast<unsigned int>(side.number);
    const unsigned int i1 = static_cast<unsigned int>(side.element1->number);
    const unsigned int i2 = static_cast<unsigned int>(side.element2->number);
    std::vector<double> & voc = solver.m_vocFlux[s];
    std::fill(voc.begin(), voc.end(), 0.0);
    voc[1] = D * side.area * (solver.m_pVOC[i1] - solver.m_pVOC[i2]) * side.inverseDistance;
    if (solver.m_combination & MorvenaCvodeSolver::BE_A) {
        const double W = solver.m_airMassFlux[s];
        const unsigned int u = W > 0 ? i1 : i2;
        voc[2] = W * (solver.m_pVOC[u] / solver.m_pollutantLib->Rv(0)) * ZBL::GAS_CONSTANT_AIR / solver.m_pgas[u];
    }
}

} // namespace


// ---------------------------------------------------------------------------
// Inner sides
// ---------------------------------------------------------------------------

void MorvenaCvodeSolver::fieldFluxH(MorSide & side) {
    std::vector<double> & heat = m_heatFlux[side.number];
    std::fill(heat.begin(), heat.end(), 0.0);
    fieldFluxEnergy(side);
}


void MorvenaCvodeSolver::fieldFluxM(MorSide & side) {
    std::vector<double> & moisture = m_moistureFlux[side.number];
    std::fill(moisture.begin(), moisture.end(), 0.0);
    fieldFluxMoisture(side);
}


void MorvenaCvodeSolver::fieldFluxHM(MorSide & side) {
    std::vector<double> & heat = m_heatFlux[side.number];
    std::fill(heat.begin(), heat.end(), 0.0);
    std::vector<double> & moisture = m_moistureFlux[side.number];
    std::fill(moisture.begin(), moisture.end(), 0.0);
    fieldFluxMoisture(side);
    fieldFluxEnergy(side);
}


void MorvenaCvodeSolver::fieldFluxHP(MorSide & side) {
    fieldFluxH(side);
    const double D1 = m_DVOC[side.element1->number];
    const double D2 = m_DVOC[side.element2->number];
    vocSideFlux(*this, side, side.weight1 * D1 + side.weight2 * D2);
}


void MorvenaCvodeSolver::fieldFluxHMP(MorSide & side) {
    fieldFluxHM(side);
    const double D1 = m_DVOC[side.element1->number];
    const double D2 = m_DVOC[side.element2->number];
    vocSideFlux(*this, side, D1 * D2 / (side.weight2 * D1 + side.weight1 * D2));
}


double MorvenaCvodeSolver::liquidConductivity(unsigned int e) const {
    // the heat-and-moisture decomposition leaves Kl out when the Kirchhoff
    // potential carries the liquid flux; the salt decomposition always sets it
    if (!m_init.useKirchhoff || (m_combination & BE_S) != 0)
        return m_Kl[e];
    const MM::MoistureTransport & mt = m_elements[e].material->m_moistureTransport[0];
    if (mt.liquidType() != MM::MoistureTransport::LTM_KL)
        return m_Kl[e];
    return mt.Kl_Thetal(m_waterMass[e] / ZBL::DENSITY_WATER);
}


void MorvenaCvodeSolver::fieldFluxMoisture(MorSide & side) {
    const unsigned int s = static_cast<unsigned int>(side.number);
    const unsigned int i1 = static_cast<unsigned int>(side.element1->number);
    const unsigned int i2 = static_cast<unsigned int>(side.element2->number);
    const Material & mat1 = *side.element1->material;
    const Material & mat2 = *side.element2->material;
    const std::vector<double> & contact = m_sideContactParameters[s];
    std::vector<double> & moisture = m_moistureFlux[s];
    const double A = side.area;
    const double invD = side.inverseDistance;
    const bool air = (m_combination & BE_A) != 0;

    double Rv = contact[MorContactCond::CP_VAPDIFFRES];
    for (const MorContactCond * cc : side.contactConds)
        if (cc->condition == MorContactCond::FOIL_ADAPTIVE)
            Rv = cc->vaporDiffusionResistance(m_rh[i1], m_rh[i2], side.horizontal);

    const int tight1 = static_cast<int>(mat1.m_identification.flags);
    const int tight2 = static_cast<int>(mat2.m_identification.flags);
    if (!((tight1 | tight2) & MaterialIdentification::VAPOR_TIGHT) && Rv < TIGHT_RESISTANCE) {
        const MorContactCond * cc = airContact(side, MorContactCond::AIR_MAT_VAPDIFF);
        if (cc != nullptr) {
            double beta = cc->para[MorContactCond::CP_EXCOEFF].value;
            if (cc->kind == MorContactCond::EXCHANGE_VEL) {
                if (air) {
                    const MorElement & e = airElement(side);
                    const MorSide * sa = side.horizontal ? e.topSide : e.leftSide;
                    const MorSide * sb = side.horizontal ? e.bottomSide : e.rightSide;
                    const double rhoAir = m_pgas[e.number] / (ZBL::GAS_CONSTANT_AIR * m_T[e.number]);
                    const double v = std::fabs((airMassFlow(m_airMassFlux, sa) + airMassFlow(m_airMassFlux, sb)) * 0.5)
                                     / (rhoAir * A);
                    beta += velocityTerm(cc->para[MorContactCond::CP_EXCH_SLOPE].value,
                                         cc->para[MorContactCond::CP_EXCH_EXP].value, v);
                }
            }
            else if (cc->kind != MorContactCond::EXCHANGE)
                throw ZBL::Exception(ZBL::FormatString("Invalid/unsupported model type for contact condition '%1' "
                                                       "between air and non-air material!").arg(cc->name),
                                     FLUX_MOISTURE_LOC);
            moisture[1] = (m_pv[i1] - m_pv[i2]) * A * beta;
        }
        else {
            double Kv = side.weight1 * m_Kv[i1] + side.weight2 * m_Kv[i2];
            if (Rv > 0) {
                const double c = Kv * Rv * invD;
                if (c == -1)
                    throw ZBL::Exception("Invalid parameter in Kv_res", FLUX_MOISTURE_LOC);
                Kv = Kv / (c + 1);
            }
            moisture[1] = Kv * A * (m_pv[i1] - m_pv[i2]) * invD;
        }
        if (air) {
            const double W = m_airMassFlux[s];
            if (W != 0) {
                const unsigned int u = W > 0 ? i1 : i2;
                moisture[2] = W * (m_pv[u] / m_pgas[u]) * ZBL::GAS_CONSTANT_AIR / ZBL::GAS_CONSTANT_VAPOUR;
            }
        }
    }

    const double Rl = contact[MorContactCond::CP_WATCONDRES];
    if (!((tight1 | tight2) & MaterialIdentification::WATER_TIGHT) && Rl < TIGHT_RESISTANCE) {
        if (!m_init.useKirchhoff || Rl > 0) {
            double Kl = side.weight1 * liquidConductivity(i1) + side.weight2 * liquidConductivity(i2);
            if (Rl > 0)
                Kl = Kl / (Rl * Kl * invD + 1);
            moisture[3] = (m_pl[i1] - m_pl[i2]) * Kl * A * invD;
        }
        else {
            // the potential jumps at a material interface so that the liquid
            // pressure stays continuous across it
            double dPsi = 0;
            if (&mat1 != &mat2) {
                const double plS = side.weight1 * m_pl[i1] + side.weight2 * m_pl[i2];
                const double TS = side.weight1 * m_T[i1] + side.weight2 * m_T[i2];
                // most calls (those of the Jacobian) leave both elements as they were
                InterfacePotential * last = s < m_interfacePotential.size() ? &m_interfacePotential[s] : nullptr;
                if (last != nullptr && last->pl == plS && last->T == TS)
                    dPsi = last->dPsi;
                else {
                    const double theta1 = mat1.m_moistureStorage.Thetal_pl(plS, TS);
                    const double theta2 = mat2.m_moistureStorage.Thetal_pl(plS, TS);
                    dPsi = mat1.m_moistureTransport[0].Psi_Thetal(theta1)
                           - mat2.m_moistureTransport[0].Psi_Thetal(theta2);
                    if (last != nullptr)
                        *last = InterfacePotential{plS, TS, dPsi};
                }
            }
            moisture[3] = (m_psi[i1] - m_psi[i2] - dPsi) * A * invD;
        }
        if (m_combination & BE_S)
            moisture[3] *= side.weight1 * m_flowReductionFactor[i1] + side.weight2 * m_flowReductionFactor[i2];
    }
}


void MorvenaCvodeSolver::fieldFluxEnergy(MorSide & side) {
    const unsigned int s = static_cast<unsigned int>(side.number);
    const unsigned int i1 = static_cast<unsigned int>(side.element1->number);
    const unsigned int i2 = static_cast<unsigned int>(side.element2->number);
    std::vector<double> & heat = m_heatFlux[s];
    const double A = side.area;
    const double T1 = m_T[i1];
    const double T2 = m_T[i2];
    const bool air = (m_combination & BE_A) != 0;

    const MorContactCond * cc = airContact(side, MorContactCond::AIR_MAT_HEATCOND);
    if (cc != nullptr) {
        double alpha = cc->para[MorContactCond::CP_EXCOEFF].value;
        if (cc->kind == MorContactCond::EXCHANGE_VEL) {
            if (air) {
                const MorElement & e = airElement(side);
                double W = 0;
                for (const MorSide * link : {e.leftSide, e.rightSide, e.topSide, e.bottomSide})
                    if (link != nullptr)
                        W = std::max(W, std::fabs(m_airMassFlux[link->number]));
                const double rhoAir = m_pgas[e.number] / (ZBL::GAS_CONSTANT_AIR * m_T[e.number]);
                alpha += velocityTerm(cc->para[MorContactCond::CP_EXCH_SLOPE].value,
                                      cc->para[MorContactCond::CP_EXCH_EXP].value, W / (rhoAir * A));
            }
        }
        else if (cc->kind != MorContactCond::EXCHANGE)
            throw ZBL::Exception(ZBL::FormatString("Invalid/unsupported model type for contact condition '%1' "
                                                   "between air and non-air material!").arg(cc->name),
                                 FLUX_ENERGY_LOC);
        heat[1] = (T1 - T2) * A * alpha;
    }
    else {
        double lambda = side.weight1 * m_lambda[i1] + side.weight2 * m_lambda[i2];
        const double Rh = m_sideContactParameters[s][MorContactCond::CP_HEATCONDRES];
        if (Rh > 0)
            lambda = lambda / (Rh * lambda * side.inverseDistance + 1);
        heat[1] = lambda * A * (T1 - T2) * side.inverseDistance;
    }

    if (m_combination & BE_M) {
        const std::vector<double> & moisture = m_moistureFlux[s];
        const double gv = moisture[1];
        const double ga = moisture[2];
        const double gl = moisture[3] + moisture[4];
        if (gl != 0)
            heat[8] = ZBL::HEAT_CAPACITY_WATER * (gl > 0 ? T1 : T2) * gl;
        if (gv != 0)
            heat[4] = vapourEnthalpy(gv > 0 ? T1 : T2) * gv;
        if (ga != 0)
            heat[5] = vapourEnthalpy(ga > 0 ? T1 : T2) * ga;
    }
    heat[7] = 0;
    if (air) {
        const double W = m_airMassFlux[s];
        heat[7] = ZBL::HEAT_CAPACITY_AIR * (W > 0 ? T1 : T2) * W;
    }
}


// ---------------------------------------------------------------------------
// Boundary sides
// ---------------------------------------------------------------------------

void MorvenaCvodeSolver::boundaryFluxHeatConduction(MorBoundaryCond & bc, MorSide & side, MorElement & element) {
    const double Ts = m_T[element.number];
    double q = 0;
    switch (bc.kind) {
        case MorBoundaryCond::SURFVAL:
            q = (climateValue(bc, MorClimateCond::TEMPER, HEATCOND_LOC) - Ts) * SURFACE_VALUE_COEFFICIENT;
            break;
        case MorBoundaryCond::IMPFLUX:
            q = climateValue(bc, MorClimateCond::HEATFLUXDENS, HEATCOND_LOC);
            break;
        case MorBoundaryCond::EXCHANGE:
            q = (climateValue(bc, MorClimateCond::TEMPER, HEATCOND_LOC) - Ts) * bc.para[MorBoundaryCond::EXCOEFF].value;
            break;
        case MorBoundaryCond::EXCHANGE_VEL: {
            const double Tair = climateValue(bc, MorClimateCond::TEMPER, HEATCOND_LOC);
            const double v = climateValue(bc, MorClimateCond::WINDVEL, HEATCOND_LOC);
            double alpha = bc.para[MorBoundaryCond::EXCOEFF].value;
            const double slope = bc.para[MorBoundaryCond::EXCH_SLOPE].value;
            if (slope > 0)
                alpha += velocityTerm(slope, bc.para[MorBoundaryCond::EXCH_EXP].value, v);
            q = (Tair - Ts) * alpha;
            break;
        }
        case MorBoundaryCond::HEATPIPE: {
            const auto it = bc.heatPipe.weights.find(element.number);
            if (it == bc.heatPipe.weights.end())
                throw std::runtime_error(std::string(HEATCOND_LOC) + "  angle ration map in heat pipemodel in "
                                         "boundary condition '" + bc.name + "'!");
            const MorBoundaryCond::HeatPipeParams & hp = bc.heatPipe;
            q = ((hp.ambientTemperature - Ts) * (hp.length * hp.transferCoefficient) + hp.heatFlow) * it->second
                / (hp.length * side.area / element.dz);
            break;
        }
        default:
            throw std::runtime_error(std::string(HEATCOND_LOC) + "  Invalid kind type of the boundary condition '"
                                     + bc.name + "'!");
    }
    m_heatFlux[side.number][1] += boundarySign(side, element) * q * side.area;
}


void MorvenaCvodeSolver::boundaryFluxVapourDiffusion(MorBoundaryCond & bc, MorSide & side, MorElement & element) {
    if (hasFlag(*element.material, MaterialIdentification::VAPOR_TIGHT))
        return;
    const double Tair = climateValue(bc, MorClimateCond::TEMPER, VAPDIFF_LOC);
    double pvAir;
    if (bc.climateConds[MorClimateCond::VAPPRESS] != nullptr) {
        if (bc.climateConds[MorClimateCond::RELHUM] != nullptr)
            throw ZBL::Exception(ZBL::FormatString("Vapor pressure and relative humidity simultaneously assigned in "
                                                   "boundary condition '%1'.").arg(bc.name), VAPDIFF_LOC);
        pvAir = bc.climateConds[MorClimateCond::VAPPRESS]->currentValue;
    }
    else
        pvAir = ZBL::f_psat(Tair) * climateValue(bc, MorClimateCond::RELHUM, VAPDIFF_LOC);

    double beta = bc.para[MorBoundaryCond::EXCOEFF].value;
    if (bc.kind != MorBoundaryCond::EXCHANGE && bc.kind != MorBoundaryCond::EXCHANGE_VEL)
        throw ZBL::Exception(ZBL::FormatString("Invalid kind type for vapour diffusion boundary condition '%1'.")
                                 .arg(bc.name), VAPDIFF_LOC);
    if (!(beta > 0))
        throw ZBL::Exception(ZBL::FormatString("Invalid beta value (=%1) for vapor diffusion boundary condition.")
                                 .arg(beta), VAPDIFF_LOC);
    if (bc.kind == MorBoundaryCond::EXCHANGE_VEL) {
        double v = climateValue(bc, MorClimateCond::WINDVEL, VAPDIFF_LOC);
        if (v < 0) {
            ZBL::message("Wind velocity < 0 m/s. Value is clipped to 0.", ZBL::MSG_WARNING, VAPDIFF_LOC, 3);
            v = 0;
        }
        const double slope = bc.para[MorBoundaryCond::EXCH_SLOPE].value;
        if (!(slope >= 0))
            throw ZBL::Exception(ZBL::FormatString("Invalid beta slope (=%1) for vapor diffusion boundary condition.")
                                     .arg(slope), VAPDIFF_LOC);
        if (slope > 0)
            beta += velocityTerm(slope, bc.para[MorBoundaryCond::EXCH_EXP].value, v);
    }
    if (!bc.para[MorBoundaryCond::SD_VALUE].name.empty())
        beta = 1 / (1 / beta + bc.para[MorBoundaryCond::SD_VALUE].value / DELTA_AIR);

    const double Ts = m_T[element.number];
    const double g = (pvAir - m_pv[element.number]) * beta;
    const double sign = boundarySign(side, element);
    m_moistureFlux[side.number][1] += sign * g * side.area;
    if (m_combination & BE_H)
        m_heatFlux[side.number][4] += sign * vapourEnthalpy(g > 0 ? Tair : Ts) * g * side.area;
}


void MorvenaCvodeSolver::boundaryFluxRain(MorBoundaryCond & bc, MorSide & side, MorElement & element) {
    const unsigned int s = static_cast<unsigned int>(side.number);
    const bool H = (m_combination & BE_H) != 0;
    m_rainFlux[s][3] = 0;
    m_rainFlux[s][4] = 0;
    m_rainFlux[s][5] = 0;
    m_rainFlux[s][6] = 0;
    m_moistureFlux[s][3] = 0;
    if (H) {
        m_heatFlux[s][8] = 0;
        m_heatFlux[s][9] = 0;
    }

    // Every link of the condition is read before the cut-offs below, so that
    // a missing one refuses the run at its first evaluation, not at the first
    // rain hours or months later.
    const double Tair = climateValue(bc, MorClimateCond::TEMPER, RAIN_LOC);
    const double relHum = climateValue(bc, MorClimateCond::RELHUM, RAIN_LOC);
    double r;
    if (bc.kind == MorBoundaryCond::IMPFLUX)
        r = climateValue(bc, MorClimateCond::NORRAIN, RAIN_LOC);
    else if (bc.kind == MorBoundaryCond::STDRAIN) {
        const double Rh = climateValue(bc, MorClimateCond::HORRAIN, RAIN_LOC);
        const double v = climateValue(bc, MorClimateCond::WINDVEL, RAIN_LOC);
        const double windDir = climateValue(bc, MorClimateCond::WINDDIR, RAIN_LOC);
        const MORVENA::MorWallData & wall = wallDataOf(bc, RAIN_LOC);
        r = drivingRainFactor(wall.para[MORVENA::MorWallData::INCLINATION].value,
                              wall.para[MORVENA::MorWallData::ORIENTATION].value, windDir, Rh, v) * Rh;
    }
    else
        throw ZBL::Exception(ZBL::FormatString("Invalid kind type for wind driven rain boundary condition '%1'.")
                                 .arg(bc.name), RAIN_LOC);
    if (Tair <= bc.para[MorBoundaryCond::MINRTEMP].value)
        return;
    if (r <= bc.para[MorBoundaryCond::MINRFLUX].value || r <= 0)
        return;
    r *= bc.para[MorBoundaryCond::EXPCOEFF].value;

    // uptake capacity of the surface element; the rest runs off
    const Material & mat = *element.material;
    const unsigned int e = static_cast<unsigned int>(element.number);
    double absorbed = 0;
    double runoff = r;
    if (!hasFlag(mat, MaterialIdentification::WATER_TIGHT)) {
        const double thetaEff = mat.m_paraStorage[Material::MP_THETA_EFF].value;
        const MM::MoistureTransport & mt = mat.m_moistureTransport[0];
        double capacity;
        if (m_init.useKirchhoff)
            capacity = (mt.Psi_Thetal(thetaEff) - mt.Psi_Thetal(m_thetal[e])) * side.inverseDistance * 2;
        else {
            if (!liquidConductivityGiven(mat))
                throw ZBL::Exception("Kl(Thetal) function not available!", RAIN_LOC);
            capacity = -(0.5 * mt.Kl_Thetal(thetaEff) + 0.5 * mt.Kl_Thetal(m_thetal[e])) * m_pl[e]
                       * side.inverseDistance * 2;
        }
        capacity = std::max(capacity, 0.0);
        // The uptake fades over the element's last 0.08 kg/m3 below its
        // content limit, and what it does not take runs off. The capacity's
        // drive alone, the liquid pressure of a content the decomposition
        // holds at the limit, lets an element carried past it by a step go
        // on taking rain the results never show; and the overfilling
        // protection, which scales the inflows of a full element, would
        // drop the rain it refuses, neither stored nor run off (a saturated
        // slab under heavy rain: 1.5 kg/m2 of 13.9 taken up missing after
        // 2 h). The protection therefore leaves the absorbed rain alone.
        capacity *= inflowShare(mat, m_overfillingMargin, (m_combination & BE_S) != 0, m_thetal[e]);
        if (r > capacity) {
            absorbed = capacity;
            runoff = r - capacity;
        }
        else {
            absorbed = r;
            runoff = 0;
        }
    }

    const double Tr = rainTemperature(relHum, Tair);
    const double A = side.area;
    const double sign = boundarySign(side, element);
    m_rainFlux[s][5] = r * A;
    m_rainFlux[s][6] = runoff * A;
    m_moistureFlux[s][3] = sign * absorbed * A;
    m_rainFlux[s][3] = m_moistureFlux[s][3];
    if (H) {
        const double cw = ZBL::HEAT_CAPACITY_WATER;
        m_heatFlux[s][8] = sign * cw * absorbed * Tr * A;
        m_rainFlux[s][4] = m_heatFlux[s][8];
        // the run-off gives its heat to the surface while it takes the
        // surface temperature
        m_heatFlux[s][9] = sign * (cw * r * Tr - cw * absorbed * Tr - cw * runoff * m_T[e]) * A;
    }
}


void MorvenaCvodeSolver::boundaryFluxWaterContact(MorBoundaryCond & bc, MorSide & side, MorElement & element) {
    const Material & mat = *element.material;
    if (hasFlag(mat, MaterialIdentification::WATER_TIGHT))
        return;
    const unsigned int e = static_cast<unsigned int>(element.number);
    const double Tair = climateValue(bc, MorClimateCond::TEMPER, WATCONTC_LOC);
    double g;
    switch (bc.kind) {
        case MorBoundaryCond::SURFVAL:
        case MorBoundaryCond::HYDROSTATIC: {
            double p = ZBL::DENSITY_WATER * WATER_COLUMN_GRAVITY * climateValue(bc, MorClimateCond::PREHEAD, WATCONTC_LOC);
            if (bc.kind == MorBoundaryCond::HYDROSTATIC) {
                p -= ZBL::DENSITY_WATER * element.yCenter * WATER_COLUMN_GRAVITY;
                if (p < 0)
                    return;
            }
            const MM::MoistureTransport & mt = mat.m_moistureTransport[0];
            const double thetaEff = mat.m_paraStorage[Material::MP_THETA_EFF].value;
            // A positive water pressure stands for a content above THETA_EFF
            // (the slightly compressible filling of the storage function), but
            // the decomposition limits the content of an element at THETA_EFF
            // plus the allowance. The overfilling protection stops the inflow
            // into a full element; without it, the contact would go on pushing
            // water into an element whose content no longer rises, water that
            // the results never show. So without the protection the contact
            // drives the element only up to that limit, where its flow ends.
            const bool limitContent = !m_preventOverfilling && !hasFlag(mat, MaterialIdentification::AIR);
            const double thetaLimit = thetaEff + m_overfillingMargin;
            if (m_init.useKirchhoff) {
                double thetaS = mat.m_moistureStorage.Thetal_pl(p, m_T[e]);
                if (limitContent)
                    thetaS = std::min(thetaS, thetaLimit);
                g = (mt.Psi_Thetal(thetaS) - m_psi[e]) * side.inverseDistance * 2;
            }
            else {
                if (!liquidConductivityGiven(mat))
                    throw ZBL::Exception("Kl(Thetal) function not available!", WATCONTC_LOC);
                if (limitContent && mat.m_moistureStorage.Thetal_pl(p, m_T[e]) > thetaLimit)
                    p = mat.m_moistureStorage.pl_Thetal(thetaLimit, m_T[e], p);
                g = (p - m_pl[e]) * (mt.Kl_Thetal(thetaEff) + mt.Kl_Thetal(m_thetal[e])) * side.inverseDistance;
            }
            // the drive alone ends the flow at the limit with a kink (with
            // the Kirchhoff potential its slope there has no bound): fade it
            // over the last 0.08 kg/m3, as the imposed flux
            if (!m_preventOverfilling && g > 0)
                g *= inflowShare(mat, m_overfillingMargin, (m_combination & BE_S) != 0, m_thetal[e]);
            g *= contactStartRamp(m_t, bc.activeBegin);
            break;
        }
        case MorBoundaryCond::IMPFLUX:
            g = climateValue(bc, MorClimateCond::WATFLUXDENS, WATCONTC_LOC);
            // The imposed inflow, too, would go on into an element whose
            // content the decomposition no longer lets rise: water the
            // results never show, and its enthalpy heating the state with
            // nothing to carry it. The overfilling protection fades it over
            // the last 0.08 kg/m3 of the element's free capacity; without the
            // protection the contact fades it over the same band itself, so
            // that it ends where the element is full and what enters is what
            // the element stores.
            if (g > 0 && !m_preventOverfilling)
                g *= inflowShare(mat, m_overfillingMargin, (m_combination & BE_S) != 0, m_thetal[e]);
            // An imposed outflow likewise would go on drawing water from an
            // element that has none left (its content is held at 0): water
            // made from nothing. Neither the protection nor anything else
            // stops it, so it fades over the element's last 0.08 kg/m3 of
            // moisture, with or without the protection.
            if (g < 0)
                g *= ZBL::scale2(ZBL::DENSITY_WATER * m_thetal[e], 0.08);
            break;
        default:
            throw ZBL::Exception(ZBL::FormatString("Invalid kind type for water contact boundary condition '%1'.")
                                     .arg(bc.name), WATCONTC_LOC);
    }
    const double h = ZBL::HEAT_CAPACITY_WATER * g * (g > 0 ? Tair : m_T[e]);
    const double sign = boundarySign(side, element);
    m_moistureFlux[side.number][3] += sign * g * side.area;
    if (m_combination & BE_H)
        m_heatFlux[side.number][8] += sign * h * side.area;
}


void MorvenaCvodeSolver::boundaryFluxAirInfiltration(MorBoundaryCond & bc, MorSide & side, MorElement & element) {
    if (hasFlag(*element.material, MaterialIdentification::AIR_TIGHT))
        return;
    const unsigned int s = static_cast<unsigned int>(side.number);
    const unsigned int e = static_cast<unsigned int>(element.number);
    const double W = m_airMassFlux[s];
    const bool inflow = (side.element2 == &element && W > 0) || (side.element1 == &element && W < 0);
    const double pAir = climateValue(bc, MorClimateCond::GASPRESS, AIRPRESS_LOC);
    const bool H = (m_combination & BE_H) != 0;
    const bool M = (m_combination & BE_M) != 0;
    const bool P = (m_combination & BE_P) != 0;
    // Every link of the outside air is read whichever way the air flows, so
    // that a missing one refuses the run at its first evaluation (where no
    // air flows yet), not at the first inflow after the result files were
    // begun.
    const double Tair = climateValue(bc, MorClimateCond::TEMPER, AIRPRESS_LOC);
    const MORVENA::MorClimateCond * relHum = bc.climateConds[MorClimateCond::RELHUM];
    const MORVENA::MorClimateCond * vapourPressure = bc.climateConds[MorClimateCond::VAPPRESS];
    if (M && relHum == nullptr && vapourPressure == nullptr)
        throwMissingClimateCondBC(MorClimateCond::RELHUM, bc, AIRPRESS_LOC);
    const double vocDensity = P ? climateValue(bc, MorClimateCond::VOCDENSG, AIRPRESS_LOC) : 0.0;
    const double T = inflow ? Tair : m_T[e];
    if (H)
        m_heatFlux[s][7] += ZBL::HEAT_CAPACITY_AIR * T * W;
    if (M) {
        double g;
        if (inflow) {
            const double pv = relHum != nullptr ? ZBL::f_psat(Tair) * relHum->currentValue
                                                : vapourPressure->currentValue;
            g = (pv / ZBL::GAS_CONSTANT_VAPOUR) * ZBL::GAS_CONSTANT_AIR / pAir * W;
        }
        else
            g = (m_pv[e] / ZBL::GAS_CONSTANT_VAPOUR) * ZBL::GAS_CONSTANT_AIR / m_pgas[e] * W;
        m_moistureFlux[s][2] += g;
        if (H)
            m_heatFlux[s][5] += vapourEnthalpy(T) * g;
    }
    if (P) {
        if (inflow)
            m_vocFlux[s][2] += vocDensity / (pAir / (ZBL::GAS_CONSTANT_AIR * Tair)) * W;
        else
            m_vocFlux[s][2] += m_rhoVOC[e] / (m_pgas[e] / (ZBL::GAS_CONSTANT_AIR * m_T[e])) * W;
    }
}


#ifndef MORVENA_NO_SALT

namespace {

// Density of water times gravity of the solution-contact pressure head
// (the water contact takes 9.80665).
const double SOLUTION_COLUMN_GRAVITY = 9.81;
// Exchange coefficient of dissolved salt across the contact, kg of water
// per m2 and s (times molar mass and molality difference: kg salt/(m2 s)).
const double SOLUTION_SALT_EXCHANGE = 1e-9;

// Molality (mol/kg) and mass fraction of the run's dissolved entry \a i in
// the solution \a sol; 0 for an entry the solution does not contain.
void solutionShare(const SaltSolution & sol, bool singleSalt, unsigned int i, double & b, double & w) {
    b = 0;
    w = 0;
    for (std::size_t k = 0; k < sol.m_speciesIndices.size(); ++k) {
        if (sol.m_speciesIndices[k] != static_cast<int>(i))
            continue;
        if (singleSalt) {
            b = sol.m_molality;
            w = sol.m_massFraction;
        }
        else if (k < sol.m_ionMolalities.size() && k < sol.m_ionMassFractions.size()) {
            b = sol.m_ionMolalities[k];
            w = sol.m_ionMassFractions[k];
        }
    }
}

// Water mass per solution mass of \a sol.
double solutionWaterFraction(const SaltSolution & sol, bool singleSalt) {
    if (singleSalt)
        return 1 - sol.m_massFraction;
    double w = 0;
    for (double wk : sol.m_ionMassFractions)
        w += wk;
    return 1 - w;
}

} // namespace


void MorvenaCvodeSolver::boundaryFluxSolutionContact(MorBoundaryCond & bc, MorSide & side, MorElement & element) {
    const double Tair = climateValue(bc, MorClimateCond::TEMPER, SOLCONTC_LOC);
    if (bc.solution == nullptr)
        throw ZBL::Exception("Missing solution information in solution contact BC.", SOLCONTC_LOC);
    SaltSolution * solution = dynamic_cast<SaltSolution *>(bc.solution);
    if (solution == nullptr)
        throw ZBL::Exception("Bad downcast from MorvenaSolutionDefinition to SaltSolution. BC '" + bc.name
                             + "' was probably not initialized correctly!", SOLCONTC_LOC);
    if (bc.kind != MorBoundaryCond::SURFVAL)
        throw ZBL::Exception("Invalid kind type for water contact boundary condition '" + bc.name + "'!",
                             SOLCONTC_LOC);
    double p = ZBL::DENSITY_WATER * SOLUTION_COLUMN_GRAVITY * climateValue(bc, MorClimateCond::PREHEAD, SOLCONTC_LOC);

    // liquid flow of solution into the element, kg/(m2 s)
    const Material & mat = *element.material;
    const MM::MoistureTransport & mt = mat.m_moistureTransport[0];
    const unsigned int e = static_cast<unsigned int>(element.number);
    // The head stands for a solution content above THETA_EFF, where the salt
    // decompositions limit the element's content: the contact would go on
    // pushing solution into a full element whose content no longer rises,
    // water and salt the results show as an ever higher moisture and salt
    // mass. The overfilling protection cannot scale the salt the solution
    // carries and stops such a run; without it the contact drives the
    // element only up to that limit, where its flow ends, as the water
    // contact does.
    double thetaS = mat.m_moistureStorage.Thetal_pl(p, ZBL::T_REF_20C);
    if (!m_preventOverfilling) {
        const double limit = contentLimit(mat, m_overfillingMargin, true);
        if (thetaS > limit) {
            thetaS = limit;
            p = mat.m_moistureStorage.pl_Thetal(limit, ZBL::T_REF_20C, p);
        }
    }
    const double thetaE = m_thetal[e];
    double g;
    if (m_init.useKirchhoff) {
        // the potential gives the flow as water: the solution of the
        // reservoir (at the air temperature) carries its own density, which
        // is brought up to date as for a solution initial condition
        double rhoSol;
        if (m_useSolutionDensity) {
            solution->updateDensity(Tair);
            rhoSol = solution->m_density;
        }
        else {
            rhoSol = ZBL::DENSITY_WATER / solutionWaterFraction(*solution, m_singleSaltModel);
            solution->m_density = rhoSol;
        }
        g = (mt.Psi_Thetal(thetaS) - mt.Psi_Thetal(thetaE)) * side.inverseDistance * 2 / ZBL::DENSITY_WATER * rhoSol;
    }
    else {
        if (!liquidConductivityGiven(mat))
            throw ZBL::Exception("[MorvenaCvodeSolver::boundaryFluxSolutionContact]  Kl(Ol)-function not yet available "
                                 "(m_Kl_spline is empty)!", SOLCONTC_LOC);
        g = (p - m_pl[e]) * (0.5 * mt.Kl_Thetal(thetaS) + 0.5 * mt.Kl_Thetal(thetaE)) * side.inverseDistance * 2;
    }
    g *= m_flowReductionFactor[e];
    // the capped drive ends the flow at the limit with a kink (with the
    // Kirchhoff potential its slope there has no bound): fade it over the
    // last 0.08 kg/m3, as the water contact
    if (!m_preventOverfilling && g > 0)
        g *= inflowShare(mat, m_overfillingMargin, true, thetaE);
    // the contact starts like the water contact: nothing before the
    // integrator has reached its window, then a smooth rise over 2 s
    const double ramp = contactStartRamp(m_t, bc.activeBegin);
    g *= ramp;
    if (g < 0) {
        ZBL::message("Outflow of liquid solution is not yet supported.", ZBL::MSG_WARNING, SOLCONTC_LOC, -1);
        return;
    }

    // The solution splits into water and the salt it carries; dissolved
    // salt also crosses the surface by the difference of the molalities.
    // The element's molalities come from the decomposition, which divides
    // by at least its smallest water mass, so a dry element is no special
    // case.
    const unsigned int s = static_cast<unsigned int>(side.number);
    const double sign = boundarySign(side, element) * side.area;
    double waterFraction = 1;
    for (unsigned int i = 0; i < m_dissolvedSpeciesCount; ++i) {
        double bSol, wSol;
        solutionShare(*solution, m_singleSaltModel, i, bSol, wSol);
        const double bE = m_singleSaltModel ? m_molalSingleSalt[e] : m_molal[e][i];
        const double gs = m_molarMasses[i] * SOLUTION_SALT_EXCHANGE * (bSol - bE) * ramp + g * wSol;
        m_saltFlux[s][i] += sign * gs;
        waterFraction -= wSol;
    }
    const double gw = g * waterFraction;
    m_moistureFlux[s][3] += sign * gw;
    // enthalpy of the water, referred to liquid water at 296.15 K as the
    // energy of salt runs
    m_heatFlux[s][8] += sign * gw * ZBL::HEAT_CAPACITY_WATER * (Tair - ZBL::T_REF_23C);
}

#endif // MORVENA_NO_SALT

} // namespace MORVENA_SOLVER_LIB
