// Short-wave (solar) and long-wave radiation at the surfaces of the
// construction, the exchange with a coupled room and the pollutant exchange
// with the surrounding air.
//
// A boundary routine computes the flux density q into its element and stores
// -q A when that element is the side's element1, +q A when it is element2;
// contributions of several conditions on one side add up.

#include "solver/MorvenaCvodeSolver.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "base/CheckedMath.h"
#include "base/Constants.h"
#include "base/Psat.h"

#include "model/MorWallData.h"
#include "model/RoomInterface.h"

#include "solver/ConditionLinks.h"
#include "solver/SolarRadiation.h"

namespace MORVENA_SOLVER_LIB {

using MORVENA::MorBoundaryCond;
using MORVENA::MorClimateCond;
using MORVENA::MorElement;
using MORVENA::MorSide;
using MORVENA::MorWallData;

namespace {

const char * const SHWRAD_LOC = "[MorvenaCvodeSolver::boundaryFluxShWRad]";
const char * const LOWRAD_LOC = "[MorvenaCvodeSolver::boundaryFluxLoWRad]";
const char * const GLOBALRAD_LOC = "[MorvenaCvodeSolver::calculateGlobalRad]";
const char * const VOCDIFF_LOC = "[MorvenaCvodeSolver::boundaryFluxVOCDiffusion]";


// -1 when the element is the side's element1 (flows count from element1 to element2)
inline double sideSign(const MorSide & side, const MorElement & element) {
    // The comparison is by address, so the element passed in must be the very object the side
    // points to; whatever is not element1 is treated as element2. With q = 50 into the element and
    // an area of 2, element1 stores -100 and element2 stores +100.
    return side.element1 == &element ? -1.0 : 1.0;
}

inline double para(const MorBoundaryCond & bc, MorBoundaryCond::para_t p) {
    return bc.para[p].value;
}

// Being noreturn, this lets the callers leave q unset on the paths that end here.
[[noreturn]] void invalidKind(const MorBoundaryCond & bc, const char * location) {
    throw std::runtime_error(std::string(location) + "  Invalid kind type of the boundary condition '" + bc.name
                             + "'!");
}

// x^4 by two multiplications; a negative (or not-a-number) base is refused
// as by the checked power function
inline double fourthPower(double x) {
    // Written as a negated comparison because a NaN fails every ordering test: x < 0 would let it
    // slip through to the plain multiplications.
    if (!(x >= 0))
        return ZBL::f_pow(x, 4);
    const double x2 = x * x;
    return x2 * x2;
}

} // namespace


// Combines direct and diffuse radiation into the irradiance on the inclined surface. Both climate
// values and the wall data are fetched first, so they are needed even for a horizontal surface.
double MorvenaCvodeSolver::calculateGlobalRad(const MorBoundaryCond & bc) {
    const double Idir = climateValue(bc, MorClimateCond::DIRRAD, GLOBALRAD_LOC);
    const double Idif = climateValue(bc, MorClimateCond::DIFRAD, GLOBALRAD_LOC);
    const MorWallData & wall = wallDataOf(bc, GLOBALRAD_LOC);
    const double beta = wall.para[MorWallData::INCLINATION].value;
    // A horizontal surface sees the whole sky and no ground, so the plain sum holds and neither
    // solar time, orientation, latitude nor ground reflection enters.
    if (beta == 0)
        return Idir + Idif;
    // solar time of the last completed step
    const bool located = !wall.para[MorWallData::LONGITUDE].name.empty() && !wall.para[MorWallData::TIMEZONE].name.empty();
    // The longitude and time zone count as given only if both parameters carry a name, since a
    // value of 0 is a legitimate setting and cannot mark a missing one. The day of the year below
    // is taken from this solar time, not from the simulation time.
    const double t = trueSolarTime(m_t + m_startTimeOffset, located, wall.para[MorWallData::LONGITUDE].value,
                                   wall.para[MorWallData::TIMEZONE].value);
    return globalRadiation(Idir, Idif, beta, wall.para[MorWallData::ORIENTATION].value,
                           wall.para[MorWallData::LATITUDE].value, dayOfYear(t),
                           para(bc, MorBoundaryCond::GRDREFLE));
}


void MorvenaCvodeSolver::boundaryFluxShWRad(MorBoundaryCond & bc, MorSide & side, MorElement & element) {
    double q;
    switch (bc.kind) {
        case MorBoundaryCond::IMPFLUX: {
            const double a = para(bc, MorBoundaryCond::SURABSOR);
            // Zero absorption skips the climate lookup altogether; the sun radiation model below
            // does the same with its geometry calculation.
            q = a == 0 ? 0 : a * climateValue(bc, MorClimateCond::SHWRAD, SHWRAD_LOC);
            break;
        }
        case MorBoundaryCond::SUNRADM: {
            const double a = para(bc, MorBoundaryCond::SURABSOR);
            q = a == 0 ? 0 : a * calculateGlobalRad(bc);
            break;
        }
        case MorBoundaryCond::SOLARCOLL: {
            const double Tair = climateValue(bc, MorClimateCond::TEMPER, SHWRAD_LOC);
            const double G = calculateGlobalRad(bc);
            const double dT = m_T[element.number] - Tair;
            // Collector gain less a loss that is quadratic in the excess of the element over the
            // air temperature. With ETA0 0.8, G 500, K0 4, K1 0.01 and dT 20 this gives 400 - (80
            // + 4) = 316. A warm element under weak sun yields a negative q, so heat leaves it.
            q = para(bc, MorBoundaryCond::SOLAR_ETA0) * G
                - (para(bc, MorBoundaryCond::SOLAR_K0) * dT + para(bc, MorBoundaryCond::SOLAR_K1) * dT * dT);
            break;
        }
        default:
            invalidKind(bc, SHWRAD_LOC);
    }
    // Short-wave gains have their own slot 2, apart from the long-wave slot 3, so the two routines
    // never mix their sums.
    m_heatFlux[side.number][2] += sideSign(side, element) * q * side.area;
}


void MorvenaCvodeSolver::boundaryFluxLoWRad(MorBoundaryCond & bc, MorSide & side, MorElement & element) {
    const double eps = para(bc, MorBoundaryCond::SUREMISS);
    // Leaving here also protects the division by eps further down, and no climate data are read
    // for a surface that does not radiate.
    if (eps == 0)
        return;
    const double sigma = ZBL::STEFAN_BOLTZMANN;
    const double Ts = m_T[element.number];
    double q;
    if (bc.kind == MorBoundaryCond::IMPFLUX)
        q = eps * climateValue(bc, MorClimateCond::LOWRAD, LOWRAD_LOC);
    else {
        if (bc.kind != MorBoundaryCond::LRADCOMP && bc.kind != MorBoundaryCond::BOLTZMAN)
            invalidKind(bc, LOWRAD_LOC);
        const MorWallData & wall = wallDataOf(bc, LOWRAD_LOC);
        const double halfBeta = wall.para[MorWallData::INCLINATION].value / 2;
        // Shares of sky and ground seen by the surface, with the inclination in radians. They add
        // up to 1: an inclination of 0 gives 1 and 0, a vertical wall gives 0.5 each.
        const double cSky = std::cos(halfBeta) * std::cos(halfBeta);
        const double cGround = std::sin(halfBeta) * std::sin(halfBeta);
        const double epsGround = para(bc, MorBoundaryCond::GRDEMISS);
        // Effective emissivity for exchange between two parallel grey surfaces; 0.9 on both sides
        // gives about 0.82. A ground emissivity of zero would divide by zero, so it switches the
        // ground exchange off instead. The sky part uses eps alone.
        const double epsEff = epsGround > 0 ? 1 / (1 / eps + 1 / epsGround - 1) : 0;
        const double aSky = cSky * eps;
        const double aGround = cGround * epsEff;
        const bool withGround = bc.flags[MorBoundaryCond::INCLUDE_GROUND];
        const double Ts4 = Ts * Ts * Ts * Ts;
        if (bc.kind == MorBoundaryCond::LRADCOMP) {
            // The climate data here are radiation flux densities, not temperatures. Taking the
            // absolute value makes their sign convention irrelevant: -300 and 300 both count as
            // 300 arriving at the surface, from which its own emission is subtracted.
            q = (std::fabs(climateValue(bc, MorClimateCond::SKYEMISS, LOWRAD_LOC)) - sigma * Ts4) * aSky;
            if (withGround)
                q += (std::fabs(climateValue(bc, MorClimateCond::GRNDEMISS, LOWRAD_LOC)) - sigma * Ts4) * aGround;
        }
        else {
            double fAtmosphere = 1;
            double fCloud = 1;
            // Without this flag both factors stay 1, the sky temperature is used as given, and air
            // temperature, humidity and cloud cover need not be supplied.
            if (bc.flags[MorBoundaryCond::INCLUDE_RH_CLOUD]) {
                const double Tair = climateValue(bc, MorClimateCond::TEMPER, LOWRAD_LOC);
                const double phi = climateValue(bc, MorClimateCond::RELHUM, LOWRAD_LOC);
                const double pvAir = ZBL::f_psat(Tair) * phi;
                // Humid air radiates more: the factor rises from 0.57 in dry air towards 0.82. At
                // a vapour pressure of 1000 Pa it is about 0.82 - 0.25 * 0.178 = 0.776.
                fAtmosphere = 0.82 - 0.25 * ZBL::f_pow10(-0.00075006 * pvAir);
                const double n = climateValue(bc, MorClimateCond::CLOUDCOV, LOWRAD_LOC);
                fCloud = 1 + 0.2 * n * n;
            }
            const double Tsky = climateValue(bc, MorClimateCond::SKYTEMP, LOWRAD_LOC);
            // The factors scale only the incoming sky radiation, not the emission of the surface.
            // Temperatures must be absolute because of the fourth power.
            q = (fourthPower(Tsky) * fAtmosphere * fCloud - Ts4) * aSky * sigma;
            if (withGround) {
                const double Tground = climateValue(bc, MorClimateCond::GRNDTEMP, LOWRAD_LOC);
                q += (fourthPower(Tground) - Ts4) * aGround * sigma;
            }
        }
    }
    m_heatFlux[side.number][3] += sideSign(side, element) * q * side.area;
}


// Couples the element to a room through heat, vapour and, where it is calculated, pollutant
// exchange. Each flux is a room-minus-surface difference times a transfer coefficient, so positive
// values enter the element. A missing or inactive room contributes nothing.
void MorvenaCvodeSolver::boundaryFluxRoom(MorBoundaryCond & bc, MorSide & side, MorElement & element) {
    const MORVENA::RoomInterface * room = bc.room;
    if (room == nullptr || room->inactive)
        return;
    const unsigned int e = static_cast<unsigned int>(element.number);
    const unsigned int s = static_cast<unsigned int>(side.number);
    const double Ts = m_T[e];
    // The area is already included here, so the sums below must not multiply by it again.
    const double sign = sideSign(side, element) * side.area;
    const double qHeat = (room->roomTemperature - Ts) * room->heatTransferCoefficient;
    const double g = (ZBL::f_psat(room->roomTemperature) * room->roomRelativeHumidity - m_pv[e])
                     * room->vapourTransferCoefficient;
    // Vapour carries the enthalpy of the side it comes from: room temperature when it flows in,
    // surface temperature when it flows out. The latent part is included, so h has the sign of g,
    // and drying takes heat from the element.
    const double h = (ZBL::HEAT_CAPACITY_VAPOUR * (g > 0 ? room->roomTemperature : Ts) + ZBL::ENTHALPY_VAPOUR_0K) * g;
    m_heatFlux[s][1] += sign * qHeat;
    m_heatFlux[s][4] += sign * h;
    m_moistureFlux[s][1] += sign * g;
    // The pollutant densities are touched only when the pollutant balance is part of the
    // calculation.
    if (m_combination & BE_P)
        m_vocFlux[s][1] += sign * (room->roomVOCDensity - m_rhoVOC[e]) * room->vocTransferCoefficient;
}


void MorvenaCvodeSolver::boundaryFluxVOCDiffusion(MorBoundaryCond & bc, MorSide & side, MorElement & element) {
    if (bc.kind != MorBoundaryCond::EXCHANGE)
        throw std::runtime_error(std::string(VOCDIFF_LOC) + "  Invalid kind type for VOC diffusion boundary "
                                 "condition '" + bc.name + "'!");
    const double rhoAir = climateValue(bc, MorClimateCond::VOCDENSG, VOCDIFF_LOC);
    const double q = (rhoAir - m_rhoVOC[element.number]) * para(bc, MorBoundaryCond::EXCOEFF);
    // The slot is shared with the room exchange, so this must add to it rather than overwrite.
    m_vocFlux[side.number][1] += sideSign(side, element) * q * side.area;
}

} // namespace MORVENA_SOLVER_LIB
