// Decomposition of the conserved quantities (energy density, moisture mass
// density, VOC masses) of an element into its state variables and
// transport coefficients: heat only, heat and moisture (with ice and air
// cavities), and the pollutant tail.

#include "solver/MorvenaCvodeSolver.h"

#include <cmath>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/Psat.h"

#include "substances/PollutantLibrary.h"

#include "solver/PhysicsFunctions.h"

namespace MORVENA_SOLVER_LIB {

using MM::Material;
using MM::MaterialIdentification;

namespace {

const char * const DECOMPOSE_HM_LOC = "[MorvenaCvodeSolver::decomposeHM]";

} // namespace


int MorvenaCvodeSolver::decomposeH(unsigned int e) {
    const Material & mat = *m_elements[e].material;
    m_T[e] = m_U[e] / (ZBL::HEAT_CAPACITY_WATER * m_wv[e] + m_rhoCe[e]);
    m_lambda[e] = mat.m_thermalTransport[0].lambda(m_thetal[e], m_T[e], 0);
    return 0;
}


int MorvenaCvodeSolver::decomposeM(unsigned int e) {
    // the moisture-only run passes every result code on, so that a rejected
    // range asks for a smaller step and a failure ends the run
    return decomposeHM(e);
}


int MorvenaCvodeSolver::decomposeHM(unsigned int e) {
    const Material & mat = *m_elements[e].material;
    const bool energy = (m_combination & BE_H) != 0;
    const bool ice = (m_combination & BE_ICE) != 0;
    TableHints & hints = m_tableHints[e];
    try {
        if (m_wv[e] < 0)
            m_wv[e] = 0;
        m_thetal[e] = m_wv[e] / ZBL::DENSITY_WATER;
        m_T[e] = energy ? m_U[e] / (m_rhoCe[e] + ZBL::HEAT_CAPACITY_WATER * m_wv[e]) : m_U[e] / m_rhoCe[e];

        if (hasFlag(mat, MaterialIdentification::AIR)) {
            decomposeAirMaterial(e);
        }
        else {
            const double thetaEff = mat.m_paraStorage[Material::MP_THETA_EFF].value;
            // The temperature is that of the state's moisture, which a step
            // may carry past the content limit: the ice iteration solves the
            // same energy for the same moisture. With the content held at the
            // limit instead, an over-full element just below 0 C (a saturated
            // render under rain at a frost) has no ice mass that keeps it
            // below 0 C, and the run ended on "Cannot compute valid rho_ice".
            const double stateMoisture = m_wv[e];
            if (!restrictMoistureRange(e, thetaEff + m_overfillingMargin, m_thetal[e], m_wv[e]))
                return 1;
            const double T0 = m_T[e];
            if (hasFlag(mat, MaterialIdentification::VAPOR_TIGHT) && hasFlag(mat, MaterialIdentification::WATER_TIGHT)) {
                m_rh[e] = ZBL::RELHUM_MIN;
                m_pc[e] = m_pl[e] = ZBL::PC_RELHUM_MIN_PER_K * T0;
            }
            else {
                if (ice && T0 < 273.15) {
                    if (decomposeHM_ice(e, stateMoisture) != 0)
                        return 1;
                }
                else
                    m_rhoIce[e] = 0;
                const double T = m_T[e];
                m_pl[e] = mat.m_moistureStorage.pl_Thetal(m_thetal[e], T, m_pl[e], &hints.storage);
                if (m_thetal[e] > thetaEff) {
                    m_pc[e] = -1;
                    m_rh[e] = 1;
                }
                else {
                    m_pc[e] = m_pl[e];
                    m_rh[e] = kelvinRelHum(m_pc[e], T);
                }
            }
            const double T = m_T[e];
            m_pv[e] = ZBL::f_psat(T) * m_rh[e];
            m_thetaAir[e] = mat.m_paraStorage[Material::MP_THETA_POR].value - m_thetal[e];
            m_vaporMass[e] = m_pv[e] * m_thetaAir[e] / (ZBL::GAS_CONSTANT_VAPOUR * T);
            m_waterMass[e] = m_wv[e] - m_rhoIce[e] - m_vaporMass[e];
        }

        // hydrostatic pressure of the water column above the element centre
        if (m_init.useGravity) {
            const double height = m_disc.totalHeight;
            m_pl[e] -= std::cos(m_disc.thetaZ * ZBL::PI / 180) * ZBL::DENSITY_WATER * ZBL::GRAVITY
                       * (height - m_elements[e].yCenter);
        }

        const MM::MoistureTransport & mt = mat.m_moistureTransport[0];
        if (!hasFlag(mat, MaterialIdentification::WATER_TIGHT)) {
            switch (mt.liquidType()) {
                case MM::MoistureTransport::LTM_KL:
                    // with the Kirchhoff potential only sides with a liquid
                    // contact resistance read Kl: they compute it themselves
                    if (!m_init.useKirchhoff)
                        m_Kl[e] = mt.Kl_Thetal(m_waterMass[e] / ZBL::DENSITY_WATER, &hints.liquid);
                    break;
                case MM::MoistureTransport::LTM_DL:
                    if (!m_init.useKirchhoff)
                        throw ZBL::Exception(ZBL::FormatString("Liquid conductivity required for material '%1', "
                                                               "because Kirchhoff potential use is disabled and only "
                                                               "moisture diffusivity is given.")
                                                 .arg(materialName(mat)), DECOMPOSE_HM_LOC);
                    m_Dl[e] = mt.Dl_Thetal(m_thetal[e]);
                    break;
                default:
                    throw ZBL::Exception(ZBL::FormatString("Liquid conductivity required for material '%1', "
                                                           "because either Kirchhoff potential use is disabled or "
                                                           "gravity is included.").arg(materialName(mat)),
                                         DECOMPOSE_HM_LOC);
            }
            if (m_init.useKirchhoff) {
                const double thetaK = m_init.useGravity ? mat.m_moistureStorage.Thetal_pl(m_pl[e], ZBL::T_REF_20C)
                                                        : m_thetal[e];
                m_psi[e] = mt.Psi_Thetal(thetaK, &hints.potential);
            }
        }
        if (!hasFlag(mat, MaterialIdentification::VAPOR_TIGHT))
            m_Kv[e] = mt.Kv_Thetal(m_thetal[e], m_rh[e], &hints.vapour);
        if (energy)
            m_lambda[e] = mat.m_thermalTransport[0].lambda(m_thetal[e], m_T[e],
                                                           ice ? m_rhoIce[e] / ZBL::DENSITY_WATER : 0,
                                                           hints.thermal);
    }
    catch (ZBL::Exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_WARNING, ex.location(), 1);
        ZBL::message(ZBL::FormatString("Error while calculating element %1, with material = '%2', input vars: "
                                       "U = %3 J/m3 and m_wv = %4 kg/m3!")
                         .arg(e).arg(materialName(mat)).arg(m_U[e]).arg(m_wv[e]),
                     ZBL::MSG_WARNING, DECOMPOSE_HM_LOC, 1);
        return -1;
    }
    return 0;
}


void MorvenaCvodeSolver::decomposeAirMaterial(unsigned int e) {
    const Material & mat = *m_elements[e].material;
    const double thetaMax = 1 + m_overfillingMargin;
    if (m_thetal[e] > thetaMax) {
        m_thetal[e] = thetaMax;
        m_wv[e] = ZBL::DENSITY_WATER * thetaMax;
    }
    if (m_thetal[e] < 0) {
        m_thetal[e] = 0;
        m_wv[e] = 0;
    }
    const double T = m_T[e];
    const double ps = ZBL::f_psat(T);
    if (m_thetal[e] >= 1) {
        // flooded cavity: the water is slightly compressed
        m_pv[e] = ps;
        m_rh[e] = 1;
        m_pc[e] = -1;
        m_pl[e] = (m_thetal[e] - 1) / mat.m_moistureStorage.satSlope;
        m_thetaAir[e] = 0;
        m_vaporMass[e] = 0;
    }
    else {
        // all moisture is vapour in the cavity air
        m_pv[e] = ZBL::GAS_CONSTANT_VAPOUR * m_wv[e] * T;
        if (m_pv[e] >= ps) {
            m_pv[e] = ps;
            m_rh[e] = 1;
        }
        else
            m_rh[e] = m_pv[e] / ps;
        m_pc[e] = kelvinPc(m_rh[e], T);
        m_pl[e] = m_pc[e];
        m_thetaAir[e] = 1 - m_thetal[e];
        // the vapour that the (possibly saturated) cavity air holds; the
        // rest of the moisture counts as liquid
        m_vaporMass[e] = m_pv[e] * m_thetaAir[e] / (ZBL::GAS_CONSTANT_VAPOUR * T);
    }
    m_waterMass[e] = m_wv[e] - m_vaporMass[e];
    m_rhoIce[e] = 0;
}


int MorvenaCvodeSolver::decomposeHM_ice(unsigned int e, double mwv) {
    return decomposeIce(m_U[e], mwv, m_rhoCe[e], m_elements[e].material->m_moistureStorage, e, m_T[e],
                        m_rhoIce[e]);
}


namespace {

// The pollutant state of element \a e after its heat (and moisture) state:
// one VOC, index 0 of the pollutant library.
void decomposeVOC(MorvenaCvodeSolver & solver, unsigned int e) {
    const MORVENA::MaterialDescription * mat = solver.m_elements[e].material;
    const unsigned int k = solver.materialIndex(mat);
    solver.restrictVOCRange(e, solver.m_vocGasMass[e]);
    solver.restrictVOCRange(e, solver.m_vocSorbedMass[e]);
    solver.m_rhoVOC[e] = solver.m_vocGasMass[e] / mat->m_paraStorage[Material::MP_THETA_POR].value;
    solver.m_pVOC[e] = solver.m_pollutantLib->Rv(0) * solver.m_rhoVOC[e] * solver.m_T[e];
    solver.m_DVOC[e] = solver.m_pollutantLib->logKVOC(0, k, solver.m_T[e], solver.m_thetal[e]);
}

} // namespace


int MorvenaCvodeSolver::decomposeHP(unsigned int e) {
    const int r = decomposeH(e);
    if (r != 0)
        return r;
    decomposeVOC(*this, e);
    return 0;
}


int MorvenaCvodeSolver::decomposeHMP(unsigned int e) {
    const int r = decomposeHM(e);
    if (r != 0)
        return r;
    decomposeVOC(*this, e);
    return 0;
}

} // namespace MORVENA_SOLVER_LIB
