/*
 * Solves for the steady air pressures of the elements as deviations from P_REF and derives the
 * side flows from that solution. init() binds the element and side vectors and sizes the work
 * arrays; the temperature and moisture pointers must be set between it and calculate(). An update
 * fixes side conductances and gravity terms from the old field, assembles and solves the band
 * system, repeatedly if square-root openings are active, then writes pressures and flows. m_rhs is
 * the right-hand side during assembly and the solution after backsolve(). m_linearisationPressure
 * must stay as the last assembly used it until the flows are computed.
 */
#include "solver/AirFlowLibrary.h"

#include <algorithm>
#include <cmath>

#include "base/Constants.h"
#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"

#include "materials/Material.h"
#include "materials/MaterialIdentification.h"

#include "model/MaterialDescription.h"
#include "model/MorBoundaryCond.h"
#include "model/MorClimateCond.h"
#include "model/MorElement.h"
#include "model/MorSide.h"

namespace AIRFLOW_LIB {

using MORVENA::MorBoundaryCond;
using MORVENA::MorClimateCond;
using MORVENA::MorElement;
using MORVENA::MorSide;

namespace {

const char * const UPDATE_ID = "[AirFlowLibrary::calculateLinearPressureGradient]";
const char * const BUILD_ID = "[AirFlowLibrary::buildAirMatrix]";
// the message table of the update carries this id with two trailing blanks
const char * const BUILD_TEMPER_ID = "[AirFlowLibrary::buildAirMatrix]  ";

const double P_REF = ZBL::PRESSURE_STANDARD;
const double R_AIR = ZBL::GAS_CONSTANT_AIR;
// start value of every side conductance; sides at or below it carry nothing
const double K_MIN = 1e-100;
const double TIME_TOLERANCE = 1e-10;

inline double airDensity(double p, double T) {
    return p / (R_AIR * T);
}

// The outside pressure and temperature of an active AIRPRESS condition;
// throws for a missing climate link (GASPRESS first).
void outsideAir(const MorBoundaryCond & bc, const char * gasPressureId, const char * temperatureId,
                double & pc, double & Tc)
{
    const MorClimateCond * p = bc.climateConds[MorClimateCond::GASPRESS];
    if (p == nullptr)
        throw ZBL::Exception("Missing climatic condition CC_GASPRESS for BC '" + bc.name + "'.", gasPressureId);
    const MorClimateCond * T = bc.climateConds[MorClimateCond::TEMPER];
    if (T == nullptr)
        throw ZBL::Exception("Missing climatic condition CC_TEMPER for BC '" + bc.name + "'.", temperatureId);
    pc = p->currentValue;
    Tc = T->currentValue;
}

} // namespace


AirFlowLibrary::AirFlowLibrary() :
    m_updateCount(0),
    m_temperature(nullptr),
    m_moistureContent(nullptr),
    m_elementVec(nullptr),
    m_sideVec(nullptr),
    m_nElements(0),
    m_nSides(0),
    m_time(0),
    m_pressure(nullptr),
    m_airFlux(nullptr),
    m_useBuoyancy(false)
{
}


void AirFlowLibrary::init(std::vector<MorElement> & elements, std::vector<MorSide> & sides,
                          unsigned int bandWidth, bool useBuoyancy)
{
    clear();
    m_elementVec = &elements;
    m_sideVec = &sides;
    m_nElements = static_cast<unsigned int>(elements.size());
    m_nSides = static_cast<unsigned int>(sides.size());
    m_updateCount = 0;
    m_useBuoyancy = useBuoyancy;
    m_sideAirResistance.assign(m_nSides, 0.0);
    // A caller has to set both pointers again after every init(); until then an update throws.
    m_temperature = nullptr;
    m_moistureContent = nullptr;
    m_rhs.assign(m_nElements, 0.0);
    // An n x n matrix has at most n - 1 off-diagonals on either side: 3 elements with bandWidth 5
    // give b = 2. The test for zero elements keeps the unsigned m_nElements - 1 from wrapping
    // round.
    const unsigned int b = m_nElements > 0 ? std::min(bandWidth, m_nElements - 1) : 0;
    m_matrix.resize(m_nElements, b, b, std::min(2 * b, m_nElements));
    m_KgSide.assign(m_nSides, 0.0);
    m_Kg.assign(m_nElements, 0.0);
    m_sideBuoyancy.assign(m_nSides, 0.0);
    m_linearisationPressure.assign(m_nElements, P_REF);
}


void AirFlowLibrary::clear() {
    m_sideAirResistance.clear();
    m_Kg.clear();
    m_KgSide.clear();
    m_rhs.clear();
    m_sideBuoyancy.clear();
    m_linearisationPressure.clear();
    m_matrix.resize(0, 0, 0, 0);
    m_elementVec = nullptr;
    m_sideVec = nullptr;
    m_temperature = nullptr;
    m_moistureContent = nullptr;
    m_pressure = nullptr;
    m_airFlux = nullptr;
    m_nElements = 0;
    m_nSides = 0;
}


double AirFlowLibrary::signedSqrt(double x) {
    return x >= 0 ? std::sqrt(x) : -std::sqrt(-x);
}


bool AirFlowLibrary::airTight(const MorElement & element) {
    // An element without a material counts as air-tight. Callers rely on this: they read
    // element.material only after airTight() has returned false.
    return element.material == nullptr
           || (element.material->m_identification.flags & MM::MaterialIdentification::AIR_TIGHT) != 0;
}


bool AirFlowLibrary::activeAirPressureCondition(const MorBoundaryCond & bc) const {
    if (bc.type != MorBoundaryCond::AIRPRESS)
        return false;
    if (bc.kind != MorBoundaryCond::EXCHANGE && bc.kind != MorBoundaryCond::FLOWCOEFF)
        return false;
    // Both ends of the period are inclusive and widened by the tolerance, so rounding in the time
    // does not drop a condition at its limits: with activeEnd 3600, a time of 3600 + 5e-11 is
    // still active.
    return bc.activeBegin <= m_time + TIME_TOLERANCE && m_time <= bc.activeEnd + TIME_TOLERANCE;
}


double AirFlowLibrary::boundaryConductance(const MorBoundaryCond & bc, const MorSide & side,
                                           const MorElement & element, double pc, double Tc, double pe) const
{
    // This conductance does not depend on the pressure, so a system with only EXCHANGE conditions
    // is linear and needs a single solution.
    if (bc.kind == MorBoundaryCond::EXCHANGE)
        return bc.para[MorBoundaryCond::EXCOEFF].value * side.area;
    // FLOWCOEFF: flow w signedSqrt(dp), with the density of the element when
    // it is the side's element1 and of the outside air when it is element2
    const bool elementIsFirst = side.element1 == &element;
    const double rho = elementIsFirst ? airDensity(pe, (*m_temperature)[element.number]) : airDensity(pc, Tc);
    const double w = std::sqrt(2 * rho) * bc.para[MorBoundaryCond::AP_FLOWCOEFF].value * side.area;
    // Multiplied by the pressure difference this gives the square-root law: at 4 Pa the
    // conductance is w / 2 and the flow 2 w. The lower limit avoids a division by zero at equal
    // pressures and caps the conductance at 100 w.
    return w / std::sqrt(std::max(std::fabs(pc - pe), FLOWCOEFF_LINEAR_LIMIT));
}


bool AirFlowLibrary::hasActiveFlowCoefficient() const {
    for (const MorSide & side : *m_sideVec) {
        const MorElement * e = side.element1 != nullptr ? side.element1 : side.element2;
        // Only a side with exactly one element, and that one not air-tight, gets boundary terms in
        // buildAirMatrix(), so other sides must not start the iteration.
        if (e == nullptr || (side.element1 != nullptr && side.element2 != nullptr) || airTight(*e))
            continue;
        for (const MorBoundaryCond * bc : side.boundaryConds)
            if (activeAirPressureCondition(*bc) && bc->kind == MorBoundaryCond::FLOWCOEFF)
                return true;
    }
    return false;
}


void AirFlowLibrary::calculate(double t, std::vector<double> & pressure, std::vector<double> & airFlux) {
    m_time = t;
    m_pressure = &pressure;
    m_airFlux = &airFlux;
    calculateLinearPressureGradient();
}


void AirFlowLibrary::calculateLinearPressureGradient() {
    ZBL::message("Updating steady-state pressure field and air fluxes...\n", ZBL::MSG_PROGRESS, UPDATE_ID, 2);
    ++m_updateCount;
    if (m_temperature == nullptr || m_moistureContent == nullptr || m_pressure == nullptr || m_airFlux == nullptr)
        throw ZBL::Exception("Missing input data. Temperature and moisture content field pointers need to be set "
                             "before calling the calculation function!", UPDATE_ID);
    const std::vector<MorElement> & elements = *m_elementVec;
    const std::vector<double> & T = *m_temperature;
    const std::vector<double> & p = *m_pressure;

    // element permeabilities
    for (unsigned int i = 0; i < m_nElements; ++i)
        m_Kg[i] = airTight(elements[i]) ? 0.0 : elements[i].material->m_airTransport[0].Kg_Thetal((*m_moistureContent)[i]);

    // side conductances and gravity terms (densities of the previous field)
    for (unsigned int s = 0; s < m_nSides; ++s) {
        const MorSide & side = (*m_sideVec)[s];
        // The tiny value keeps a diagonal entry in the row of an air-tight element with
        // neighbours. Such an element gets no boundary terms, so with 0 its row would be empty and
        // the decomposition would fail.
        m_KgSide[s] = K_MIN;
        m_sideBuoyancy[s] = 0;
        if (side.element1 == nullptr || side.element2 == nullptr)
            continue;
        const unsigned int i1 = static_cast<unsigned int>(side.element1->number);
        const unsigned int i2 = static_cast<unsigned int>(side.element2->number);
        if (!airTight(*side.element1) && !airTight(*side.element2)) {
            const double K1 = m_Kg[i1];
            const double K2 = m_Kg[i2];
            if (K1 != 0 && K2 != 0) {
                // The two halves act in series, so the less permeable one dominates: K1 = 1 and K2
                // = 3 with both weights 0.5 give 3 / 2 = 1.5. The test above also prevents 0 / 0.
                double K = K1 * K2 / (side.weight2 * K1 + side.weight1 * K2);
                const double R = m_sideAirResistance[s];
                // R adds to the resistance 1 / (K * inverseDistance). With K * inverseDistance = 2
                // and R = 0.5 the divisor is 2, which leaves 1 = 1 / (0.5 + 0.5).
                if (R > 0)
                    K = K / (K * R * side.inverseDistance + 1);
                m_KgSide[s] = K;
            }
        }
        // p is the caller's array and is overwritten only after the last solution, so these
        // densities stay fixed through all iterations.
        if (m_useBuoyancy && side.horizontal)
            m_sideBuoyancy[s] = (side.weight1 * airDensity(p[i1], T[i1]) + side.weight2 * airDensity(p[i2], T[i2]))
                                * ZBL::GRAVITY;
    }

    // solution, repeated around the new field while FLOWCOEFF openings change
    std::copy(p.begin(), p.end(), m_linearisationPressure.begin());
    const bool iterate = hasActiveFlowCoefficient();
    unsigned int iteration = 0;
    for (;;) {
        assembleAndSolve();
        if (!iterate)
            break;
        // The largest change is measured against the field the conductances were built from, not
        // against the pressures before the update.
        double change = 0;
        for (unsigned int i = 0; i < m_nElements; ++i)
            change = std::max(change, std::fabs(P_REF + m_rhs[i] - m_linearisationPressure[i]));
        if (change <= ITERATION_TOLERANCE)
            break;
        // Reaching the limit only warns, and the last solution is still used. Both exits leave
        // before the linearisation field is replaced, because calculateSideFluxes() must find the
        // same conductances as the last assembly.
        if (++iteration >= MAX_ITERATIONS) {
            ZBL::message(ZBL::FormatString("Air pressure field not settled after %1 iterations (last change %2 Pa).\n")
                             .arg(MAX_ITERATIONS).arg(change),
                         ZBL::MSG_WARNING, UPDATE_ID, 1);
            break;
        }
        // Each pass divides by the root of the previous difference, so the field approaches its
        // limit gradually. A fixed flow of 2 w through one opening, started at 1 Pa, gives 2,
        // 2.83, 3.36 and so on towards 4 Pa.
        for (unsigned int i = 0; i < m_nElements; ++i)
            m_linearisationPressure[i] = P_REF + m_rhs[i];
    }

    for (unsigned int i = 0; i < m_nElements; ++i)
        (*m_pressure)[i] = P_REF + m_rhs[i];
    calculateSideFluxes();
}


void AirFlowLibrary::assembleAndSolve() {
    // The assembly adds to its entries, so the factors and the solution of the previous pass have
    // to be cleared first.
    std::fill(m_matrix.data.begin(), m_matrix.data.end(), 0.0);
    std::fill(m_rhs.begin(), m_rhs.end(), 0.0);
    for (unsigned int j = 0; j < m_nElements; ++j) {
        const MorElement & e = (*m_elementVec)[j];
        // The left and top neighbours are element1 of the shared side, which makes this row's
        // element the second one; to the right and below it is the first. The flag carries this
        // into the sign of the gravity term.
        if (e.leftSide != nullptr)
            buildAirMatrix(e, e.leftSide->element1, *e.leftSide, j, true);
        if (e.rightSide != nullptr)
            buildAirMatrix(e, e.rightSide->element2, *e.rightSide, j, false);
        if (e.topSide != nullptr)
            buildAirMatrix(e, e.topSide->element1, *e.topSide, j, true);
        if (e.bottomSide != nullptr)
            buildAirMatrix(e, e.bottomSide->element2, *e.bottomSide, j, false);
    }
    if (m_matrix.lu() != 0)
        throw ZBL::Exception("Error while decomposition of pressure field update matrix! Zero element found in "
                             "diagonal!", UPDATE_ID);
    m_matrix.backsolve(m_rhs);
}


void AirFlowLibrary::buildAirMatrix(const MorElement & element, const MorElement * neighbour, const MorSide & side,
                                    unsigned int row, bool elementIsSecond)
{
    if (neighbour != nullptr) {
        const unsigned int k = static_cast<unsigned int>(neighbour->number);
        const double c = side.area * m_KgSide[side.number];
        // Each row states that the net inflow is zero, hence the positive neighbour entry and the
        // negative diagonal.
        m_matrix(row, k) += c * side.inverseDistance;
        m_matrix(row, row) -= c * side.inverseDistance;
        // Positive flow runs from element1 to element2, downwards across a horizontal side, so
        // gravity brings air into the second element and takes it from the first. Moved to the
        // right-hand side, the term changes sign.
        const double d = c * m_sideBuoyancy[side.number];
        if (elementIsSecond)
            m_rhs[row] -= d;
        else
            m_rhs[row] += d;
        return;
    }
    if (airTight(element))
        return;
    for (const MorBoundaryCond * bc : side.boundaryConds) {
        if (!activeAirPressureCondition(*bc))
            continue;
        double pc, Tc;
        outsideAir(*bc, BUILD_ID, BUILD_TEMPER_ID, pc, Tc);
        const double k = boundaryConductance(*bc, side, element, pc, Tc, m_linearisationPressure[row]);
        // The inflow k * ((pc - P_REF) - x) is split here: the part with x goes to the diagonal,
        // the known part to the right-hand side with a minus sign.
        m_matrix(row, row) -= k;
        m_rhs[row] -= (pc - P_REF) * k;
    }
}


void AirFlowLibrary::calculateSideFluxes() {
    // pressure differences from the solution x = p - 101325 (exact to its precision)
    const std::vector<double> & x = m_rhs;
    std::vector<double> & flux = *m_airFlux;
    for (unsigned int s = 0; s < m_nSides; ++s) {
        const MorSide & side = (*m_sideVec)[s];
        if (side.element1 != nullptr && side.element2 != nullptr) {
            const double K = m_KgSide[s];
            // These sides took part in the system with K_MIN, but are reported as exactly 0.
            if (airTight(*side.element1) || airTight(*side.element2) || K <= K_MIN) {
                flux[s] = 0;
                continue;
            }
            // At rest both terms cancel: with a gravity term of 12 Pa/m and an inverse distance of
            // 10 per metre, element2 has 1.2 Pa more than element1.
            const double dp = x[side.element1->number] - x[side.element2->number];
            flux[s] = side.area * K * (dp * side.inverseDistance + m_sideBuoyancy[s]);
            continue;
        }
        const MorElement * e = side.element1 != nullptr ? side.element1 : side.element2;
        // The entry of a side without any element is left untouched.
        if (e == nullptr)
            continue;
        // a boundary side without an active condition carries no air
        flux[s] = 0;
        const double xe = x[e->number];
        for (const MorBoundaryCond * bc : side.boundaryConds) {
            if (!activeAirPressureCondition(*bc))
                continue;
            double pc, Tc;
            outsideAir(*bc, UPDATE_ID, UPDATE_ID, pc, Tc);
            if (airTight(*e)) {
                flux[s] = 0;
                continue;
            }
            // the conductance of the last assembly (around the linearisation field)
            const double k = boundaryConductance(*bc, side, *e, pc, Tc, m_linearisationPressure[e->number]);
            // Inflow counts into the element, the stored flow from element1 to element2. With k =
            // 0.001, an outside excess of 10 Pa and xe = 4 the inflow is 0.006, stored as -0.006
            // if the element is element1.
            const double inflow = k * ((pc - P_REF) - xe);
            flux[s] = side.element1 == e ? -inflow : inflow;
        }
    }
}

} // namespace AIRFLOW_LIB
