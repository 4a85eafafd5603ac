// Sources and sinks of heat, moisture and pollutant from the field
// conditions of an element.

#include "solver/MorvenaCvodeSolver.h"

#include <cmath>
#include <stdexcept>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Psat.h"

#include "substances/PollutantLibrary.h"

#include "solver/ConditionLinks.h"
#include "solver/PhysicsFunctions.h"

namespace MORVENA_SOLVER_LIB {

using MM::Material;
using MORVENA::MorClimateCond;
using MORVENA::MorElement;
using MORVENA::MorFieldCond;
using MORVENA::MorSide;

namespace {

// Turns the field condition of an element into source terms for the heat, moisture and pollutant
// balances. The heat and moisture routines switch on the condition type, read climate values
// through climateValue and add to slot 1 of the element's sources; enthalpy carried by moisture
// goes to slot 2 of the heat sources. The combined routines run the heat or heat and moisture part
// first and then vocSources. Paired conditions read the aggregates of their remote partner, so
// these must match the current state before a routine runs.
const char * const SOURCES_H_LOC = "[MorvenaCvodeSolver::calculateSourcesH]";
const char * const SOURCES_M_LOC = "[MorvenaCvodeSolver::calculateSourcesM]";
const char * const SOURCES_HP_LOC = "[MorvenaCvodeSolver::calculateSourcesHP]";
const char * const SOURCES_HMP_LOC = "[MorvenaCvodeSolver::calculateSourcesHMP]";
const char * const LW_EMISSION_ERROR = "Wrong emission coefficient in longwave radiatuion exchange";

// The paired remote field condition; the missing-partner error when there is none.
inline const MorFieldCond & remote(const MorFieldCond & fc, const char * location) {
    if (fc.remoteCondition == nullptr)
        MorvenaCvodeSolver::throwMissingRemoteFieldCond(fc, location);
    return *fc.remoteCondition;
}

// Air change rate (1/s) of an AIRCHANGE or AMBIENTRADIATION condition.
double airChangeRate(const MorFieldCond & fc, const char * location) {
    // With USE_FLOWRATE the link gives a volume flow, which is spread over the volume of the whole
    // condition region: 0.05 m3/s into 100 m3 gives 0.0005 1/s.
    if (fc.flag(MorFieldCond::USE_FLOWRATE))
        return climateValue(fc, MorClimateCond::AIRFLOWRATE, location) / fc.totalVolume;
    return climateValue(fc, MorClimateCond::AIRCHANGERATE, location);
}

// An emission coefficient of the long-wave exchange: must lie in (0, 1].
inline double emissivity(const MorFieldCond & fc, int para) {
    const double eps = fc.para[para].value;
    // Written as a negated range so that NaN fails too. Zero is refused because the exchange
    // divides by the coefficient.
    if (!(eps > 0 && eps <= 1))
        throw std::logic_error(LW_EMISSION_ERROR);
    return eps;
}

// Refuses a direction of a flow or radiation model outside 0 to 3.
void checkDirection(const MorFieldCond & fc, double direction, const char * location) {
    if (!(direction >= 0 && direction <= 3))
        throw ZBL::Exception(ZBL::FormatString("Invalid direction %1 in field condition '%2' with type '%3': "
                                               "expected 0 to 3.")
                                 .arg(direction).arg(fc.name).arg(fc.typeText()), location);
}

// Upstream element of an AIRFLOW or MEDIAFLOW condition and the length d of
// the element along the flow: direction 0 from the next column, 1 from the
// previous column, 2 from the next row, 3 from the previous row, for a
// positive \a flow. A negative flow runs the other way along the same axis,
// so its upstream element is the opposite neighbour. Null at the edge of the
// construction (the climate gives the upstream state).
const MorElement * upstream(const MorElement & el, const MorFieldCond & fc, double flow, double & d,
                            const char * location)
{
    const double raw = fc.para[MorFieldCond::FLOW_DIRECTION].value;
    // truncated towards zero: -0.5 counts as 0, 3.9 as 3
    const double k = raw > -1 && raw < 4 ? std::trunc(raw) : raw;
    // Must come before the cast below, since NaN and values beyond the int range have no defined
    // conversion. Raw values out of range were left untruncated so that the message shows them as
    // entered.
    checkDirection(fc, k, location);
    int direction = static_cast<int>(k);
    // Flipping the lowest bit swaps the two ends of one axis and keeps the axis: direction 2 with
    // a flow of -0.1 becomes 3.
    if (flow < 0)
        direction ^= 1;     // 0 <-> 1, 2 <-> 3
    // On a side, element1 lies in the previous column or row and element2 in the next. Each case
    // sets d, even when there is no neighbour, because callers divide by it in both situations.
    switch (direction) {
        case 0:  d = el.dx; return el.rightSide != nullptr ? el.rightSide->element2 : nullptr;
        case 1:  d = el.dx; return el.leftSide != nullptr ? el.leftSide->element1 : nullptr;
        case 2:  d = el.dy; return el.bottomSide != nullptr ? el.bottomSide->element2 : nullptr;
        default: d = el.dy; return el.topSide != nullptr ? el.topSide->element1 : nullptr;
    }
}

// Phase-change exchange towards the mean temperature Tr of the paired
// region, within the melting range [lo, hi] with the transfer coefficient k.
double phaseChangeSource(double T, double Tr, double lo, double hi, double k, double volume) {
    const double eps = 1e-5;
    if (Tr > T) {
        // Heating runs while the partner is above the lower end of the range and the element is
        // below the upper end. With 297 to 301 K, k = 50, a volume of 2 and Tr = 303, an element
        // at 299 receives 4 * 50 / 2 = 100; at 301 it receives nothing.
        if (lo + eps < Tr && T < hi)
            return (Tr - T) * k / volume;
    }
    else if (Tr < T) {
        // Mirror case with a negative result: the partner must be below the upper end and the
        // element above the lower end.
        if (hi - eps > Tr && T > lo)
            return -(T - Tr) * k / volume;
    }
    return 0;
}

// The pollutant sources of element \a e (values are set, not added).
void vocSources(MorvenaCvodeSolver & solver, unsigned int e, const MorFieldCond & fc, bool refuseNegative,
                const char * location)
{
    // Each process has its own slot: source, air change and adsorption in the gas, adsorption and
    // chemisorption in the sorbed phase. As the slots are assigned, a second condition of the same
    // type on an element replaces the first instead of adding to it.
    std::vector<double> & gas = solver.m_vocGasSources[e];
    std::vector<double> & sorbed = solver.m_vocSorbedSources[e];
    switch (fc.type) {
        case MorFieldCond::VOCSOURCE: {
            const double value = climateValue(fc, MorClimateCond::VOCSOURCE, location);
            if (refuseNegative && value < 0)
                throw ZBL::Exception("Negative VOC sources are currently not supported.", location);
            gas[1] = value;
            break;
        }
        case MorFieldCond::AIRCHANGE: {
            const double outside = climateValue(fc, MorClimateCond::VOCDENSG, location);
            gas[2] = (outside - solver.m_rhoVOC[e]) * airChangeRate(fc, location);
            break;
        }
        case MorFieldCond::VOCADSORPTION: {
            const POLLUTANT_LIB::PollutantLibrary & lib = *solver.m_pollutantLib;
            const double K = lib.partC(0, solver.materialIndex(solver.m_elements[e].material));
            const double rhoSatRef = lib.rhoSat(0, ZBL::T_REF_23C);
            const double rhoSat = lib.rhoSat(0, solver.m_T[e]);
            // The sorbed mass is turned into the gas density it would balance, with K scaled by
            // the ratio of saturation densities. K = 100 at twice the reference density becomes
            // 50, so a sorbed mass of 0.2 balances 0.004 of gas. More gas than that makes d
            // positive and drives sorption.
            const double d = (solver.m_rhoVOC[e] - solver.m_vocSorbedMass[e] / (K * rhoSatRef / rhoSat))
                             * fc.para[MorFieldCond::GAS2SOLID_TRANSFER_COEFF].value / solver.m_elements[e].volume;
            // One transfer entered with opposite signs: what leaves the gas arrives in the sorbed
            // phase.
            gas[3] = -d;
            sorbed[1] = d;
            break;
        }
        case MorFieldCond::VOCCHEMISORPTION: {
            const double m = solver.m_vocSorbedMass[e];
            double r = m * fc.para[MorFieldCond::CHEMISORPTION_CONST].value;
            // With a positive constant this catches a slightly negative mass: m = -1e-14 gives a
            // negative r, which is replaced by +1e-14 and pulls the mass back towards zero.
            if (r < 0 && m <= 1e-12)
                r = -m;
            sorbed[2] = r;
            break;
        }
        default:
            break;
    }
}

} // namespace


// Types without a case here add no heat. The long-wave case also writes into the partner element,
// so the sources of the whole construction must be cleared before the first element is handled,
// not element by element.
void MorvenaCvodeSolver::calculateSourcesH(unsigned int e, MorFieldCond & fc) {
    MorElement & el = m_elements[e];
    const double T = m_T[e];
    double & heat = m_heatSources[e][1];
    switch (fc.type) {
        case MorFieldCond::ENESOURCE:
            heat += climateValue(fc, MorClimateCond::ENESOURCE, SOURCES_H_LOC);
            break;

        case MorFieldCond::LW_RADIATION: {
            // only the first element of a row (column) carries its partner,
            // so every pair is evaluated once
            const double sigma = ZBL::STEFAN_BOLTZMANN;
            if (fc.flag(MorFieldCond::LW_RADIATION_X) && el.radiationPartnerRight != -1) {
                const double epsR = emissivity(fc, MorFieldCond::RIGHT_EMISS_COEFF);
                const double epsL = emissivity(fc, MorFieldCond::LEFT_EMISS_COEFF);
                const unsigned int p = static_cast<unsigned int>(el.radiationPartnerRight);
                // Exchange factor of two parallel grey surfaces: coefficients of 0.9 and 0.9 give
                // 1 / (1.1111 + 1.1111 - 1) = 0.818. The range check on both keeps the denominator
                // at 1 or more.
                const double eps = 1 / (1 / epsL + 1 / epsR - 1);
                const double Tp = m_T[p];
                const double q = sigma * eps * (Tp * Tp * Tp * Tp - T * T * T * T);
                heat += q / el.dx;
                // The flux per area is divided by each element's own width, which keeps the pair
                // balanced when widths differ: q = 10 gives +1000 in an element 0.01 wide and -500
                // in one 0.02 wide.
                m_heatSources[p][1] -= q / m_elements[p].dx;
            }
            if (fc.flag(MorFieldCond::LW_RADIATION_Y) && el.radiationPartnerBottom != -1) {
                const double epsB = emissivity(fc, MorFieldCond::BOTTOM_EMISS_COEFF);
                const double epsT = emissivity(fc, MorFieldCond::TOP_EMISS_COEFF);
                const unsigned int p = static_cast<unsigned int>(el.radiationPartnerBottom);
                const double eps = 1 / (1 / epsT + 1 / epsB - 1);
                const double Tp = m_T[p];
                const double q = sigma * eps * (Tp * Tp * Tp * Tp - T * T * T * T);
                heat += q / el.dy;
                m_heatSources[p][1] -= q / m_elements[p].dy;
            }
            break;
        }

        case MorFieldCond::REMENESOUR: {
            const MorFieldCond & r = remote(fc, SOURCES_H_LOC);
            const double flow = climateValue(fc, MorClimateCond::VOLFLUIDFLUX, SOURCES_H_LOC);
            // Heat comes only from a warmer partner that is above its own limit temperature. The
            // sink case tests the same limit on its own side, so both ends switch together.
            if (fc.energyAggregate < r.energyAggregate
                && r.energyAggregate > r.para[MorFieldCond::LIM_SNK_TEMPERATURE].value)
                heat += (r.energyAggregate - fc.energyAggregate) * flow * fc.para[MorFieldCond::FLUID_CAPACITY].value
                        / fc.totalVolume;
            break;
        }
        case MorFieldCond::REMENESINK: {
            const MorFieldCond & r = remote(fc, SOURCES_H_LOC);
            // Flow and fluid capacity come from the remote source, so both ends work with the same
            // numbers. Each divides by its own volume: 600 W taken from 2 m3 is -300 per m3 and
            // arrives as +150 in a source region of 4 m3.
            const double flow = climateValue(r, MorClimateCond::VOLFLUIDFLUX, SOURCES_H_LOC);
            if (fc.energyAggregate > r.energyAggregate
                && fc.energyAggregate > fc.para[MorFieldCond::LIM_SNK_TEMPERATURE].value)
                heat -= (fc.energyAggregate - r.energyAggregate) * flow * r.para[MorFieldCond::FLUID_CAPACITY].value
                        / fc.totalVolume;
            break;
        }
        case MorFieldCond::PCMENESOUR:
        case MorFieldCond::PCMENESINK: {
            const MorFieldCond & r = remote(fc, SOURCES_H_LOC);
            // the melting range and transfer coefficient belong to the PCM
            // source itself, or to the remote source of a PCM sink
            const MorFieldCond & pcm = fc.type == MorFieldCond::PCMENESOUR ? fc : r;
            const double melt = pcm.para[MorFieldCond::PCM_MELT_TEMP].value;
            const double width = pcm.para[MorFieldCond::PCM_DEL_TEMP].value;
            // A melting temperature of 299 K and a width of 4 K give the range 297 to 301 K.
            heat += phaseChangeSource(T, r.energyAggregate, melt - width / 2, melt + width / 2,
                                      pcm.para[MorFieldCond::ENETRANSFCOEFF].value, fc.totalVolume);
            break;
        }

        case MorFieldCond::AIRCHANGE: {
            const double Te = climateValue(fc, MorClimateCond::TEMPER, SOURCES_H_LOC);
            // Sensible heat of the air only; the enthalpy of the exchanged vapour is added by
            // calculateSourcesM.
            heat += ZBL::DENSITY_AIR * ZBL::HEAT_CAPACITY_AIR * (Te - T) * airChangeRate(fc, SOURCES_H_LOC);
            break;
        }

        // The water, air and media flows read every link (and check their
        // direction) before the cut-off at no flow, so that a missing one
        // refuses the run at its first evaluation, not when the flow starts
        // days later after the result files were begun.
        case MorFieldCond::WATERFLOW: {
            const double v = climateValue(fc, MorClimateCond::FLUIDVELOCITY, SOURCES_H_LOC);
            const double Te = climateValue(fc, MorClimateCond::TEMPER, SOURCES_H_LOC);
            if (v == 0)
                break;
            // A positive velocity runs from left to right, so the left neighbour is upstream. The
            // direction codes of the air and media flows differ: there 0 takes the right neighbour
            // for a positive flow.
            const MorElement * u = v > 0 ? (el.leftSide != nullptr ? el.leftSide->element1 : nullptr)
                                         : (el.rightSide != nullptr ? el.rightSide->element2 : nullptr);
            const double Tu = u != nullptr ? m_T[u->number] : Te;
            heat += ZBL::DENSITY_WATER * ZBL::HEAT_CAPACITY_WATER * std::fabs(v) * (Tu - T) / el.dx;
            break;
        }

        case MorFieldCond::AMBIENTRADIATION: {
            const double lowRad = climateValue(fc, MorClimateCond::LOWRAD, SOURCES_H_LOC);
            const int direction = fc.ambientRadiationModel.direction;
            checkDirection(fc, direction, SOURCES_H_LOC);
            static const int EMISSION[4] = {MorFieldCond::LEFT_EMISS_COEFF, MorFieldCond::RIGHT_EMISS_COEFF,
                                            MorFieldCond::TOP_EMISS_COEFF, MorFieldCond::BOTTOM_EMISS_COEFF};
            // Same order as EMISSION. The direction names the irradiated face here (0 left, 1
            // right, 2 top, 3 bottom), which is not the meaning it has in upstream.
            const MorSide * sides[4] = {el.leftSide, el.rightSide, el.topSide, el.bottomSide};
            const double d = direction < 2 ? el.dx : el.dy;
            // Side fluxes count positive from left to right and from top to bottom, so heat
            // entering at the right or bottom is stored negative: q = 50 on 0.2 m2 at the right
            // gives -10.
            const double sign = (direction % 2 == 0) ? 1.0 : -1.0;
            const double q = fc.para[EMISSION[direction]].value
                             * (lowRad - ZBL::STEFAN_BOLTZMANN * T * T * T * T);
            heat += q / d;
            // the side exists only where the construction has an edge there
            const MorSide * s = sides[direction];
            if (s != nullptr)
                m_heatFlux[s->number][3] = sign * q * s->area;
            break;
        }

        case MorFieldCond::AIRFLOW: {
            const double v = climateValue(fc, MorClimateCond::FLUIDVELOCITY, SOURCES_H_LOC);
            const double Te = climateValue(fc, MorClimateCond::TEMPER, SOURCES_H_LOC);
            double d = 0;
            const MorElement * u = upstream(el, fc, v, d, SOURCES_H_LOC);
            if (v == 0)
                break;
            const double Tu = u != nullptr ? m_T[u->number] : Te;
            const double rc = ZBL::DENSITY_AIR * ZBL::HEAT_CAPACITY_AIR;
            const double speed = std::fabs(v);
            m_convHeatFluxIn[e] = rc * speed * Tu;
            m_convHeatFluxOut[e] = rc * speed * T;
            heat += (Tu - T) * rc * speed / d;
            break;
        }

        case MorFieldCond::MEDIAFLOW: {
            const double flow = climateValue(fc, MorClimateCond::VOLFLUIDFLUX, SOURCES_H_LOC);
            const double Te = climateValue(fc, MorClimateCond::TEMPER, SOURCES_H_LOC);
            double d = 0;
            const MorElement * up = upstream(el, fc, flow, d, SOURCES_H_LOC);
            if (flow == 0)
                break;
            const double Tu = up != nullptr ? m_T[up->number] : Te;
            // Volume over length is the cross-section, which turns the volume flow into a
            // velocity: 0.001 m3/s through an element of 0.02 m3 and 0.1 m length crosses 0.2 m2
            // at 0.005 m/s.
            const double u = std::fabs(flow) / (el.volume / d);
            const Material & mat = *el.material;
            const double rc = mat.m_paraStorage[Material::MP_RHO].value * mat.m_paraStorage[Material::MP_CE].value;
            m_convHeatFluxIn[e] = rc * u * Tu;
            m_convHeatFluxOut[e] = rc * u * T;
            heat += (Tu - T) * rc * u / d;
            break;
        }

        default:
            break;
    }
}


// Collects liquid g, vapour c and enthalpy h for one condition and adds them once after the
// switch. A type without a moisture part returns early.
void MorvenaCvodeSolver::calculateSourcesM(unsigned int e, MorFieldCond & fc) {
    const MorElement & el = m_elements[e];
    const double theta = m_thetal[e];
    const double T = m_T[e];
    const double rhoVapour = m_pv[e] / (ZBL::GAS_CONSTANT_VAPOUR * T);
    const double thetaEff = el.material->m_paraStorage[Material::MP_THETA_EFF].value;
    double g = 0;   // liquid
    double c = 0;   // vapour
    double h = 0;   // enthalpy
    switch (fc.type) {
        case MorFieldCond::WATSOURCE: {
            g = climateValue(fc, MorClimateCond::WATSOURCE, SOURCES_M_LOC);
            const ZBL::Parameter & maxPara = fc.para[MorFieldCond::MAX_WATCONT];
            const ZBL::Parameter & minPara = fc.para[MorFieldCond::MIN_WATCONT];
            double thetaMax = thetaEff;
            // A limit counts only when its parameter has a name. The maximum can only lower the
            // effective content: with 0.4 effective, a maximum of 0.5 changes nothing.
            if (!maxPara.name.empty() && maxPara.value < thetaMax)
                thetaMax = maxPara.value;
            const double thetaMin = minPara.name.empty() ? 0.0 : std::max(minPara.value, 0.0);
            // Within 1e-6 of a limit only the source that pushes further is scaled by the
            // remaining distance. An element at its minimum can still be wetted, and one at its
            // maximum can still be drained.
            if (theta < thetaMin + 1e-6 && g < 0)
                g *= ZBL::scale2(theta - thetaMin, 1e-6);
            else if (theta > thetaMax - 1e-6 && g > 0)
                g = theta < thetaEff ? g * ZBL::scale2(thetaMax - theta, 1e-6) : 0.0;
            h = g * ZBL::HEAT_CAPACITY_WATER * T;
            break;
        }
        case MorFieldCond::REMWATSOUR:
        case MorFieldCond::REMWATSINK: {
            const MorFieldCond & r = remote(fc, SOURCES_M_LOC);
            const bool source = fc.type == MorFieldCond::REMWATSOUR;
            // saturation deficit of a source, saturation degree of a sink
            const double b = source ? (thetaEff - theta) / thetaEff : theta / thetaEff;
            const double n = fc.para[MorFieldCond::WATTRANS_EXPONENT].value;
            const double limit = fc.para[MorFieldCond::LIM_SATDEGREE].value;
            // Below 1e-10 the factor is 0 and the limit is not subtracted. This also keeps zero
            // and negative bases away from the power function.
            const double bEff = b > 1e-10 ? (n == 1 ? b : ZBL::f_pow(b, n)) - limit : 0.0;
            const double drive = r.waterAggregate - r.para[MorFieldCond::LIM_SATDEGREE].value;
            if (source)
                g = fc.para[MorFieldCond::WATTRANSFCOEFF].value * bEff * drive / fc.totalVolume;
            else
                g = -r.para[MorFieldCond::WATTRANSFCOEFF].value * bEff * drive / fc.totalVolume;
            break;
        }
        case MorFieldCond::AIRCHANGE:
        case MorFieldCond::AMBIENTRADIATION: {
            const double Te = climateValue(fc, MorClimateCond::TEMPER, SOURCES_M_LOC);
            const double phiE = climateValue(fc, MorClimateCond::RELHUM, SOURCES_M_LOC);
            const double n = airChangeRate(fc, SOURCES_M_LOC);
            // The humidity multiplies the saturation pressure directly, so it must be a fraction
            // (0.5 for 50 %), and Te must be in kelvin.
            const double rhoVapourE = ZBL::f_psat(Te) * phiE / (ZBL::GAS_CONSTANT_VAPOUR * Te);
            c = (rhoVapourE - rhoVapour) * n;
            // Difference of two enthalpy streams, not net vapour times one enthalpy: with equal
            // densities and different temperatures c is 0 while h is not.
            h = (vapourEnthalpy(Te) * rhoVapourE - vapourEnthalpy(T) * rhoVapour) * n;
            break;
        }
        case MorFieldCond::CONVECTIVE_SOURCE:
            m_convectiveMoistureSource[e] = fc.wtaModel.moistureSource;
            m_convectiveAirFlow[e] = fc.wtaModel.airFlow;
            g = fc.wtaModel.moistureSource;
            h = g * ZBL::HEAT_CAPACITY_WATER * T;
            break;
        case MorFieldCond::AIRFLOW: {
            // every link and the direction before the cut-off, as in the heat part
            const double v = climateValue(fc, MorClimateCond::FLUIDVELOCITY, SOURCES_M_LOC);
            const double Te = climateValue(fc, MorClimateCond::TEMPER, SOURCES_M_LOC);
            const double phiE = climateValue(fc, MorClimateCond::RELHUM, SOURCES_M_LOC);
            double d = 0;
            const MorElement * u = upstream(el, fc, v, d, SOURCES_M_LOC);
            if (v == 0)
                return;
            const double Tu = u != nullptr ? m_T[u->number] : Te;
            // Temperature and vapour pressure are taken from the same place, element or climate,
            // so that the density formed from them is consistent.
            const double pvU = u != nullptr ? m_pv[u->number] : ZBL::f_psat(Te) * phiE;
            const double rhoVapourU = pvU / (ZBL::GAS_CONSTANT_VAPOUR * Tu);
            const double speed = std::fabs(v);
            c = (rhoVapourU - rhoVapour) * speed / d;
            h = (vapourEnthalpy(Tu) * rhoVapourU - vapourEnthalpy(T) * rhoVapour) * speed / d;
            break;
        }
        default:
            return;
    }
    m_moistureSources[e][1] += g + c;
    // Without an energy balance in the run there is nothing to receive the enthalpy, and h is
    // dropped.
    if (m_combination & BE_H)
        m_heatSources[e][2] += h;
}


// The pollutant part refuses negative VOC sources here; calculateSourcesHMP lets them through as
// sinks.
void MorvenaCvodeSolver::calculateSourcesHP(unsigned int e, MorFieldCond & fc) {
    calculateSourcesH(e, fc);
    vocSources(*this, e, fc, true, SOURCES_HP_LOC);
}


void MorvenaCvodeSolver::calculateSourcesHMP(unsigned int e, MorFieldCond & fc) {
    calculateSourcesHM(e, fc);
    vocSources(*this, e, fc, false, SOURCES_HMP_LOC);
}

} // namespace MORVENA_SOLVER_LIB
