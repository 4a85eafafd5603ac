// The right-hand side of the balance equations: one evaluation in its fixed
// order (climate, decomposition, condition models, side fluxes, sources,
// divergence), the dispatch by balance-equation combination, the range
// restrictions, the overfilling protection and the condition assignment
// errors.

#include "solver/MorvenaCvodeSolver.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"

#include "model/KeywordList.h"

#include "solver/PhysicsFunctions.h"

namespace MORVENA_SOLVER_LIB {

using MORVENA::MorBoundaryCond;
using MORVENA::MorElement;
using MORVENA::MorFieldCond;
using MORVENA::MorSide;

namespace {

// Component 0 of a summed flux or source vector: the sum of the others.
inline void formSum(std::vector<double> & v) {
    // The loop starts at 1, so an old total in slot 0 never enters the new one: {9, 2, 3} becomes
    // {5, 2, 3}. That lets calculateFlux and preventOverUnderfilling sum the same row one after
    // the other. The vector must not be empty, because slot 0 is written without a check.
    double sum = 0;
    for (std::size_t i = 1; i < v.size(); ++i)
        sum += v[i];
    v[0] = sum;
}

// Sets every component of row \a i of a per-side or per-element table to 0
// (tables of switched-off balance equations may be empty).
inline void clearRow(std::vector<std::vector<double> > & table, unsigned int i) {
    if (i < table.size())
        std::fill(table[i].begin(), table[i].end(), 0.0);
}

// Sum of component \a c of the flows over the sides of an element, inflow
// positive, each flow multiplied by 1/V.
inline double sideBalance(const std::vector<std::vector<double> > & flux, const MorElement & el, unsigned int c,
                          double invV)
{
    // Flows count as positive from left to right and from top to bottom, so the left and top sides
    // add and the right and bottom sides subtract. With 6 entering on the left, 2 leaving on the
    // right and invV = 0.5 the result is 3 - 1 = 2. A side pointer that is null contributes
    // nothing.
    double sum = 0;
    if (el.leftSide != nullptr)
        sum += flux[el.leftSide->number][c] * invV;
    if (el.topSide != nullptr)
        sum += flux[el.topSide->number][c] * invV;
    if (el.rightSide != nullptr)
        sum -= flux[el.rightSide->number][c] * invV;
    if (el.bottomSide != nullptr)
        sum -= flux[el.bottomSide->number][c] * invV;
    return sum;
}

// The same for a per-side vector of single values.
inline double sideBalance(const std::vector<double> & flux, const MorElement & el, double invV) {
    double sum = 0;
    if (el.leftSide != nullptr)
        sum += flux[el.leftSide->number] * invV;
    if (el.topSide != nullptr)
        sum += flux[el.topSide->number] * invV;
    if (el.rightSide != nullptr)
        sum -= flux[el.rightSide->number] * invV;
    if (el.bottomSide != nullptr)
        sum -= flux[el.bottomSide->number] * invV;
    return sum;
}

// Copies one state value into its solver array; records a change (not-a-number
// always counts as one).
inline void takeState(double value, double & stored, bool & changed) {
    // The flag is only ever raised here, so one call per state entry collects into a single answer
    // for the whole element. The caller resets it before the next element.
    if (!(value == stored))
        changed = true;
    stored = value;
}

// Type text of a condition for messages: its description, else its keyword.
std::string typeText(const char * enumType, int type) {
    return KeywordList::Description(enumType, type);
}

const char * const RESTRICT_T_LOC = "[MorvenaCvodeSolver::restrictTemperatureRange]";
const char * const RESTRICT_OL_LOC = "[MorvenaCvodeSolver::restrictMoistureRange]";
const char * const RESTRICT_LIQ_LOC = "[MorvenaCvodeSolver::restrictLiquidRange]";
const char * const RESTRICT_VOC_LOC = "[MorvenaCvodeSolver::restrictVOCRange]";
const char * const RETRY_T = "T out of range, reattempting integration with smaller time step.";
const char * const RETRY_OL = "Ol out of range, reattempting integration with smaller time step.";

} // namespace


// ---------------------------------------------------------------------------
// One evaluation
// ---------------------------------------------------------------------------

int MorvenaCvodeSolver::calculate(double t, const double * y, double * ydot) {
    // update() leaves the flux and source tables complete for this state. On a nonzero result they
    // are not, so ydot stays unwritten and the code goes back to CVODE, which takes a positive
    // value as recoverable and retries with a smaller step.
    const int r = update(t, y);
    if (r != 0)
        return r;
    if (m_threads) {
        // Each element writes just its own block of ydot and only reads the tables finished by
        // update(), so the order in which threads take the elements has no effect on the result.
        auto divergence = [this, ydot](std::size_t begin, std::size_t end) {
            for (std::size_t e = begin; e < end; ++e)
                calculateDivergence(static_cast<unsigned int>(e), ydot);
        };
        m_threads->forEach(static_cast<std::size_t>(m_nElements), divergence);
    }
    else
        for (unsigned int e = 0; e < static_cast<unsigned int>(m_nElements); ++e)
            calculateDivergence(e, ydot);
    if (m_verbosity >= 4) {
        // Without integrator memory there is no step size to ask for, and the message then shows
        // dt = 0.
        double h = 0;
        if (m_cvodeMem != nullptr)
            CVodeGetCurrentStep(m_cvodeMem, &h);
        ZBL::message(ZBL::FormatString("t = %1 s, dt = %2 s\n").arg(t, 0, 'g', 14).arg(h, 0, 'g', 14),
                     ZBL::MSG_PROGRESS, "[MorvenaCvodeSolver::calculate]", 4);
    }
    return 0;
}


int MorvenaCvodeSolver::update(double t, const double * y) {
    // Climate data is looked up at solver time plus m_startTimeOffset, while the activity checks
    // in calculateFlux and calculateSources get the plain solver time. With an offset of 3600 s, t
    // = 100 s reads the climate of 3700 s.
    for (MORVENA::MorClimateCond & cc : m_climateConds)
        cc.calcCurrentValue(t + m_startTimeOffset);

    // Everything below depends on the temperatures and moisture contents derived here. When this
    // step fails, the flux and source tables still hold the values of an earlier evaluation.
    const int r = extractStateVariables(y);
    if (r != 0)
        return r;

    // The condition models read the state arrays directly: they take them
    // as constant references, so no copies are needed.
    for (MorFieldCond & fc : m_fieldConds) {
        if (fc.type != MorFieldCond::GAS_CONVECTION)
            continue;
        // Has to run after the decomposition, so that the model sees the current temperatures and
        // moisture, and before the side fluxes. The conductivities step uses the result of
        // calculate(), so these two calls must keep their order.
        fc.gasConvectionModel.calculate(fc, m_elements, m_T, m_thetal);
        fc.gasConvectionModel.updateConductivities(m_lambda);
    }
    // Heat pipe conditions depend on the state of the elements, so their model is brought up to
    // date once per evaluation before any boundary flux is requested from them.
    for (MorBoundaryCond & bc : m_boundaryConds)
        if (bc.isHeatPipe())
            bc.calculateModel(m_elements, m_thetal, m_T);

    // calculateFlux fills the table rows of its own side, which is what allows inner sides to run
    // side by side. Conditions are handed on as non-const references, so the sides carrying them
    // run one by one. The two index lists together must cover all sides: one in neither list would
    // keep its flux from an earlier evaluation.
    if (m_threads) {
        // the inner sides in parallel, then those with conditions
        auto fluxes = [this, t](std::size_t begin, std::size_t end) {
            for (std::size_t i = begin; i < end; ++i)
                calculateFlux(t, m_sides[m_parallelSides[i]]);
        };
        m_threads->forEach(m_parallelSides.size(), fluxes);
        for (unsigned int s : m_serialSides)
            calculateFlux(t, m_sides[s]);
    }
    else
        for (MorSide & side : m_sides)
            calculateFlux(t, side);

    // Clearing and computing can share one pass here, because no element writes into the row of
    // another. The early return skips the field condition steps below, which would have nothing to
    // do.
    if (m_threads && m_fieldConds.empty()) {
        // without field conditions every element's sources are its own
        auto sources = [this, t](std::size_t begin, std::size_t end) {
            for (std::size_t i = begin; i < end; ++i) {
                const unsigned int e = static_cast<unsigned int>(i);
                clearSources(e);
                calculateSources(t, m_elements[i]);
            }
        };
        m_threads->forEach(m_elements.size(), sources);
        return 0;
    }
    // With field conditions, a source calculation may reach beyond its own element, so all rows
    // are cleared before the first one is filled. Clearing inside the later loop could wipe a
    // contribution already written.
    for (unsigned int e = 0; e < static_cast<unsigned int>(m_nElements); ++e)
        clearSources(e);
    // Each field condition is evaluated once from the whole state before the loop over the
    // elements asks for its sources.
    for (MorFieldCond & fc : m_fieldConds)
        fc.calculate(m_elements, m_thetal, m_T);
    for (MorElement & el : m_elements)
        calculateSources(t, el);
    return 0;
}


void MorvenaCvodeSolver::clearSources(unsigned int e) {
    // A component that no condition writes in this evaluation would otherwise keep its old value
    // and be added into the total by formSum. The salt sources are not reset here.
    clearRow(m_heatSources, e);
    clearRow(m_moistureSources, e);
    // only the pollutant balance writes (and reads) the pollutant sources
    if (m_combination & BE_P) {
        clearRow(m_vocGasSources, e);
        clearRow(m_vocSorbedSources, e);
    }
}


int MorvenaCvodeSolver::extractStateVariables(const double * y) {
    const bool H = (m_combination & BE_H) != 0;
    const bool M = (m_combination & BE_M) != 0;
    const bool S = (m_combination & BE_S) != 0;
    const bool P = (m_combination & BE_P) != 0;
    for (unsigned int e = 0; e < static_cast<unsigned int>(m_nElements); ++e) {
        // The entries of an element lie next to each other in the order energy, moisture, salt
        // species, charge, pollutant in gas, pollutant sorbed, leaving out what is switched off.
        // With heat, moisture and pollutants there are 4 per element, so element 3 starts at
        // y[12]. calculateDivergence writes its block in the same order, and the two must be
        // changed together.
        const double * block = y + static_cast<std::size_t>(e) * m_nEquations;
        bool changed = false;
        unsigned int k = 0;
        if (H)
            takeState(block[k++], m_U[e], changed);
        if (M)
            takeState(block[k++], m_wv[e], changed);
        if (S) {
            for (double & ms : m_ms[e])
                takeState(block[k++], ms, changed);
            if (!m_singleSaltModel)
                takeState(block[k++], m_virtualCharge[e], changed);
        }
        if (P) {
            takeState(block[k++], m_vocGasMass[e], changed);
            takeState(block[k++], m_vocSorbedMass[e], changed);
        }

        // The heat-only and moisture-only cases decompose on each call. The coupled ones skip an
        // element whose state values equal the stored ones and reuse its derived values, so
        // anything else that influences a decomposition must not change without the stored state
        // being invalidated.
        int c = 0;
        switch (m_combination) {
            case 1: case 5:         c = decomposeH(e); break;
            case 2:                 c = decomposeM(e); break;
            case 3: case 7: case 35: if (changed) c = decomposeHM(e); break;
            case 11:                if (changed) c = decomposeHMS(e); break;
            case 17: case 21:       if (changed) c = decomposeHP(e); break;
            case 19: case 23:       if (changed) c = decomposeHMP(e); break;
            default:
                throw std::runtime_error("[MorvenaCvodeSolver::extractStateVariables]  Implementation of "
                                         "decomposition algorithm for this balance equation combination is missing!");
        }
        if (c != 0) {
            // The element's derived values are not those of its state now: forget
            // the state, so that the next call decomposes it again even when it
            // brings the same values.
            if (H)
                m_U[e] = std::numeric_limits<double>::quiet_NaN();
            // Not-a-number compares unequal to any value, so takeState reports a change next time
            // whatever arrives. The combinations that skip unchanged elements all include the
            // energy entry, so at least one marker is set for them.
            if (M)
                m_wv[e] = std::numeric_limits<double>::quiet_NaN();
            const MorElement & el = m_elements[e];
            ZBL::message(ZBL::FormatString("Decomposition algorithm reported recoverable error: %1 (time step too "
                                           "large?) in element %2 (coordinates: %3, %4)!\n")
                             .arg(c).arg(e).arg(el.xCenter).arg(el.yCenter),
                         ZBL::MSG_PROGRESS, "[MorvenaCvodeSolver::extractStateVariables]", 1);
            // Stops at the first failing element. Those after it have neither a new stored state
            // nor new derived values, so the two still match and the comparison in the next call
            // stays valid for them.
            return c;
        }
    }
    return 0;
}


void MorvenaCvodeSolver::calculateFlux(double t, MorSide & side) {
    const unsigned int s = static_cast<unsigned int>(side.number);
    // Two neighbours make this an inner side. Its rows are not cleared here, unlike those of an
    // outer side, so the fieldFlux methods must not rely on finding zeros.
    if (side.element1 != nullptr && side.element2 != nullptr) {
        // A condition on an inner side is reported but has no influence on the flux: only the
        // outer branch below looks at the boundary conditions.
        if (!side.boundaryConds.empty())
            ZBL::message("Boundary condition assigned to internal side!", ZBL::MSG_WARNING, nullptr, -1);
        switch (m_combination) {
            case 1: case 5:         fieldFluxH(side); break;
            case 2:                 fieldFluxM(side); break;
            case 3: case 7: case 35: fieldFluxHM(side); break;
            case 11:                fieldFluxHMS(side); break;
            case 17: case 21:       fieldFluxHP(side); break;
            case 19: case 23:       fieldFluxHMP(side); break;
            default:
                throw ZBL::Exception("Missing BE implementation in field fluxes.", "[MorvenaCvodeSolver::calculateFlux]");
        }
    }
    else {
        // At most one neighbour exists here. The rows are cleared once ahead of the loop, not per
        // condition, so several conditions can contribute to one side. A side with no active
        // condition, or with no element at all, ends up with zero flux in the cleared tables.
        MorElement * el = side.element1 != nullptr ? side.element1 : side.element2;
        clearRow(m_heatFlux, s);
        clearRow(m_moistureFlux, s);
        clearRow(m_vocFlux, s);
        clearRow(m_rainFlux, s);
        if (m_combination & BE_S)
            clearRow(m_saltFlux, s);
        if (el != nullptr) {
            for (MorBoundaryCond * bc : side.boundaryConds) {
                if (!activeAt(t, bc->activeBegin, bc->activeEnd))
                    continue;
                switch (m_combination) {
                    case 1: case 5:         boundaryFluxH(side, *el, *bc); break;
                    case 2:                 boundaryFluxM(side, *el, *bc); break;
                    case 3: case 7: case 35: boundaryFluxHM(side, *el, *bc); break;
                    case 11:                boundaryFluxHMS(side, *el, *bc); break;
                    case 17: case 21:       boundaryFluxHP(side, *el, *bc); break;
                    case 19: case 23:       boundaryFluxHMP(side, *el, *bc); break;
                    default:
                        throw ZBL::Exception("Missing BE implementation in BC fluxes.",
                                             "[MorvenaCvodeSolver::calculateFlux]");
                }
            }
        }
    }
    // Moisture has to come before heat: the overfilling protection also scales the heat components
    // carried by the moisture, and the heat total formed below must include that. The total is
    // formed first because its sign tells the protection which element receives the flow.
    if (m_combination & BE_M) {
        formSum(m_moistureFlux[s]);
        if (m_preventOverfilling && m_moistureFlux[s][0] != 0)
            preventOverUnderfilling(side);
    }
    if (m_combination & BE_H)
        formSum(m_heatFlux[s]);
    if (m_combination & BE_P)
        formSum(m_vocFlux[s]);
}


void MorvenaCvodeSolver::calculateSources(double t, MorElement & element) {
    const unsigned int e = static_cast<unsigned int>(element.number);
    // Conditions outside their active period are passed over, so the element then keeps the zeros
    // from clearSources for them.
    for (MorFieldCond * fc : element.fieldConds) {
        if (!activeAt(t, fc->activeStart, fc->activeEnd))
            continue;
        switch (m_combination) {
            case 1: case 5:         calculateSourcesH(e, *fc); break;
            case 2:                 calculateSourcesM(e, *fc); break;
            case 3: case 7: case 35: calculateSourcesHM(e, *fc); break;
            case 11:                calculateSourcesHMS(e, *fc); break;
            case 17: case 21:       calculateSourcesHP(e, *fc); break;
            case 19: case 23:       calculateSourcesHMP(e, *fc); break;
            default:
                throw ZBL::Exception("Missing BE implementation in field condition sources.",
                                     "[MorvenaCvodeSolver::calculateSources]");
        }
    }
    // Salt sources are worked out per element, with or without a field condition. The totals
    // follow last so that they take in whatever the steps before them have put into the
    // components.
    if (m_combination & BE_S)
        calculateSaltSources(e);
    if (m_combination & BE_H)
        formSum(m_heatSources[e]);
    if (m_combination & BE_M)
        formSum(m_moistureSources[e]);
    if (m_combination & BE_P) {
        formSum(m_vocGasSources[e]);
        formSum(m_vocSorbedSources[e]);
    }
}


void MorvenaCvodeSolver::calculateDivergence(unsigned int elementIndex, double * ydot) {
    const MorElement & el = m_elements[elementIndex];
    // Fluxes are turned into a rate per volume, whereas the source values are added as they stand
    // and so must already refer to the element's volume. The volume must not be zero.
    const double invV = 1 / el.volume;
    double * d = ydot + static_cast<std::size_t>(elementIndex) * m_nEquations;
    if (m_combination & BE_H)
        *d++ = sideBalance(m_heatFlux, el, 0, invV) + m_heatSources[elementIndex][0];
    if (m_combination & BE_M)
        *d++ = sideBalance(m_moistureFlux, el, 0, invV) + m_moistureSources[elementIndex][0];
    // Column i of the salt flux is species i itself. There is no total in column 0 as in the heat,
    // moisture and pollutant tables, which is why calculateFlux does not call formSum on it.
    if (m_combination & BE_S) {
        for (unsigned int i = 0; i < m_dissolvedSpeciesCount; ++i)
            *d++ = sideBalance(m_saltFlux, el, i, invV) + m_saltSources[elementIndex][i];
        // Species beyond the dissolved ones are not transported and change through their sources
        // alone. With 3 dissolved of 5 species, indexes 0 to 2 get flux and source, 3 and 4 only
        // the source.
        for (unsigned int i = m_dissolvedSpeciesCount; i < m_saltSpeciesCount; ++i)
            *d++ = m_saltSources[elementIndex][i];
        // Present under the same condition as in extractStateVariables, otherwise the entries
        // behind it would shift by one. The charge has a side balance but no source term.
        if (!m_singleSaltModel)
            *d++ = sideBalance(m_chargeFlux, el, invV);
    }
    // The gas phase is transported and has sources, while the sorbed mass changes only through its
    // source.
    if (m_combination & BE_P) {
        *d++ = sideBalance(m_vocFlux, el, 0, invV) + m_vocGasSources[elementIndex][0];
        *d++ = m_vocSorbedSources[elementIndex][0];
    }
}


unsigned int MorvenaCvodeSolver::materialIndex(const MORVENA::MaterialDescription * material) const {
    // The index comes from the pointer's position in the contiguous storage of m_materials, so
    // pointers taken before that vector reallocates no longer match. With 4 materials the third
    // gives 2, while null or a pointer to a description held elsewhere gives 4. Callers must test
    // for that size before using the result as an index.
    const MORVENA::MaterialDescription * first = m_materials.data();
    if (material != nullptr && material >= first && material < first + m_materials.size())
        return static_cast<unsigned int>(material - first);
    return static_cast<unsigned int>(m_materials.size());
}


// ---------------------------------------------------------------------------
// Dispatch by combination
// ---------------------------------------------------------------------------

void MorvenaCvodeSolver::boundaryFluxH(MorSide & side, MorElement & element, MorBoundaryCond & bc) {
    // Types that carry no heat flux in this combination are ignored without a message. Air
    // pressure counts only when the air balance is switched on, since combinations 1 and 5 share
    // this method.
    switch (bc.type) {
        case MorBoundaryCond::HEATCOND: boundaryFluxHeatConduction(bc, side, element); break;
        case MorBoundaryCond::SHWRAD:   boundaryFluxShWRad(bc, side, element); break;
        case MorBoundaryCond::LOWRAD:   boundaryFluxLoWRad(bc, side, element); break;
        case MorBoundaryCond::AIRPRESS:
            if (m_combination & BE_A)
                boundaryFluxAirInfiltration(bc, side, element);
            break;
        default: break;
    }
}


void MorvenaCvodeSolver::boundaryFluxM(MorSide & side, MorElement & element, MorBoundaryCond & bc) {
    // Heat conduction and radiation conditions end in the default branch, so a project may keep
    // them assigned while only moisture is calculated.
    switch (bc.type) {
        case MorBoundaryCond::VAPDIFF:  boundaryFluxVapourDiffusion(bc, side, element); break;
        case MorBoundaryCond::RAIN:     boundaryFluxRain(bc, side, element); break;
        case MorBoundaryCond::WATCONTC: boundaryFluxWaterContact(bc, side, element); break;
        case MorBoundaryCond::AIRPRESS:
            if (m_combination & BE_A)
                boundaryFluxAirInfiltration(bc, side, element);
            break;
        default: break;
    }
}


void MorvenaCvodeSolver::boundaryFluxHM(MorSide & side, MorElement & element, MorBoundaryCond & bc) {
    // Has its own switch instead of calling the heat and the moisture dispatch in turn, because
    // both of those handle air pressure and the infiltration would be evaluated twice. Room
    // conditions take effect only through this method, so also for boundaryFluxHMP, but not for
    // heat or moisture alone.
    switch (bc.type) {
        case MorBoundaryCond::HEATCOND: boundaryFluxHeatConduction(bc, side, element); break;
        case MorBoundaryCond::VAPDIFF:  boundaryFluxVapourDiffusion(bc, side, element); break;
        case MorBoundaryCond::RAIN:     boundaryFluxRain(bc, side, element); break;
        case MorBoundaryCond::SHWRAD:   boundaryFluxShWRad(bc, side, element); break;
        case MorBoundaryCond::LOWRAD:   boundaryFluxLoWRad(bc, side, element); break;
        case MorBoundaryCond::WATCONTC: boundaryFluxWaterContact(bc, side, element); break;
        case MorBoundaryCond::AIRPRESS:
            if (m_combination & BE_A)
                boundaryFluxAirInfiltration(bc, side, element);
            break;
        case MorBoundaryCond::ROOM:     boundaryFluxRoom(bc, side, element); break;
        default: break;
    }
}


void MorvenaCvodeSolver::boundaryFluxHP(MorSide & side, MorElement & element, MorBoundaryCond & bc) {
    // Only the pollutant type is taken out here. A new heat condition added to boundaryFluxH
    // therefore works with pollutants as well.
    if (bc.type == MorBoundaryCond::VOCDIFF)
        boundaryFluxVOCDiffusion(bc, side, element);
    else
        boundaryFluxH(side, element, bc);
}


void MorvenaCvodeSolver::boundaryFluxHMP(MorSide & side, MorElement & element, MorBoundaryCond & bc) {
    if (bc.type == MorBoundaryCond::VOCDIFF)
        boundaryFluxVOCDiffusion(bc, side, element);
    else
        boundaryFluxHM(side, element, bc);
}


void MorvenaCvodeSolver::calculateSourcesHM(unsigned int e, MorFieldCond & fc) {
    // Both parts receive the same condition, so one that supplies heat and moisture together is
    // covered by the two calls.
    calculateSourcesH(e, fc);
    calculateSourcesM(e, fc);
}


// ---------------------------------------------------------------------------
// Range restrictions and overfilling protection
// ---------------------------------------------------------------------------

bool MorvenaCvodeSolver::restrictTemperatureRange(unsigned int e, double & T) {
    // The limit is 233.15 K, which is -40 C. Values down to 230.15 K are raised to it silently and
    // lower ones with a message. Below 223.15 K strict checking gives up and returns false with T
    // unchanged. So 228.15 K is reported, set to 233.15 K and accepted. There is no upper limit.
    if (T >= 233.15)
        return true;
    if (T < 223.15 && m_strictRangeChecking) {
        ZBL::message(RETRY_T, ZBL::MSG_WARNING, RESTRICT_T_LOC, 1);
        return false;
    }
    if (T < 230.15)
        ZBL::message(ZBL::FormatString("T = %1 C < -40 C in element %2 at t = %3, limiting T to -40 C")
                         .arg(T - 273.15).arg(e).arg(m_t),
                     ZBL::MSG_WARNING, RESTRICT_T_LOC, 3);
    T = 233.15;
    return true;
}


bool MorvenaCvodeSolver::restrictMoistureRange(unsigned int e, double OlMax, double & Ol, double & mwv) {
    // For OlMax = 0.3, strict checking rejects values above 0.42, a message appears above 0.303,
    // and smaller excesses are cut silently. The mass mwv is reset along with Ol so that the two
    // still describe the same water content.
    if (Ol > OlMax) {
        if (Ol > 1.4 * OlMax && m_strictRangeChecking) {
            ZBL::message(RETRY_OL, ZBL::MSG_WARNING, RESTRICT_OL_LOC, 1);
            return false;
        }
        if (Ol > 1.01 * OlMax)
            ZBL::message(ZBL::FormatString("Ol = %1 > Ol_max in element %2 at t = %3, limiting Ol to %4 m3/m3")
                             .arg(Ol).arg(e).arg(m_t).arg(OlMax),
                         ZBL::MSG_WARNING, RESTRICT_OL_LOC, 3);
        Ol = OlMax;
        mwv = ZBL::DENSITY_WATER * OlMax;
        return true;
    }
    if (Ol >= 0)
        return true;
    // The lower end works the same way: with OlMax = 0.3, values below -0.06 are rejected under
    // strict checking and those below -0.003 are reported. Without strict checking even large
    // deviations are cut and accepted.
    if (Ol < -0.2 * OlMax && m_strictRangeChecking) {
        ZBL::message(RETRY_OL, ZBL::MSG_WARNING, RESTRICT_OL_LOC, 1);
        return false;
    }
    if (Ol < -0.01 * OlMax)
        ZBL::message(ZBL::FormatString("Ol = %1 < 0 in element %2 at t = %3, limiting mw to 0 kg/m3")
                         .arg(Ol).arg(e).arg(m_t),
                     ZBL::MSG_WARNING, RESTRICT_OL_LOC, 3);
    Ol = 0;
    mwv = 0;
    return true;
}


bool MorvenaCvodeSolver::restrictLiquidRange(unsigned int e, double OlMax, double & Ol, double & liquidMass,
                                             double liquidDensity)
{
    // Uses the thresholds of restrictMoistureRange, but the mass is formed with the density passed
    // in, because the liquid need not be pure water. After the cut the code goes on to the lower
    // check, so a tiny OlMax below 1e-10 still ends at the floor value.
    if (Ol > OlMax) {
        if (Ol > 1.4 * OlMax && m_strictRangeChecking) {
            ZBL::message(RETRY_OL, ZBL::MSG_WARNING, RESTRICT_LIQ_LOC, 1);
            return false;
        }
        if (Ol > 1.01 * OlMax)
            ZBL::message(ZBL::FormatString("Ol = %1 > Ol_max = %2 in element %3 at t = %4, limiting Ol to %5 m3/m3")
                             .arg(Ol).arg(OlMax).arg(e).arg(m_t).arg(OlMax),
                         ZBL::MSG_WARNING, RESTRICT_LIQ_LOC, 3);
        Ol = OlMax;
        liquidMass = OlMax * liquidDensity;
    }
    if (Ol >= 1e-10)
        return true;
    if (Ol < -0.2 * OlMax && m_strictRangeChecking) {
        ZBL::message(RETRY_OL, ZBL::MSG_WARNING, RESTRICT_LIQ_LOC, 1);
        return false;
    }
    if (Ol < -0.01 * OlMax)
        ZBL::message(ZBL::FormatString("Ol = %1 < 0 in element %2 at t = %3, limiting Ol to 1e-10 m3/m3")
                         .arg(Ol).arg(e).arg(m_t),
                     ZBL::MSG_WARNING, RESTRICT_LIQ_LOC, 3);
    // The floor is a small positive number and not zero, so after a true result Ol is at least
    // 1e-10 for a caller that divides by it. The mass is set to match.
    Ol = 1e-10;
    liquidMass = 1e-10 * liquidDensity;
    return true;
}


bool MorvenaCvodeSolver::restrictVOCRange(unsigned int e, double & vocMass) {
    // Never asks for a retry: the result is true on each path, even under strict checking.
    // Negative values down to -1e-8 are set to zero silently, lower ones with a message.
    if (vocMass >= 0)
        return true;
    if (vocMass < -1e-8)
        ZBL::message(ZBL::FormatString("mVOC = %1 < 0 in element %2 at t = %3, limiting mVOC to 0 mg/m3")
                         .arg(vocMass).arg(e).arg(m_t),
                     ZBL::MSG_WARNING, RESTRICT_VOC_LOC, 3);
    vocMass = 0;
    return true;
}


void MorvenaCvodeSolver::preventOverUnderfilling(MorSide & side) {
    const unsigned int s = static_cast<unsigned int>(side.number);
    std::vector<double> & moisture = m_moistureFlux[s];
    const double F = moisture[0];
    // A positive total flows from element1 to element2, a negative one the other way. If the
    // receiving end is outside the construction there is nothing to overfill, and the flux is left
    // as it is.
    const MorElement * receiver = F > 0 ? side.element2 : side.element1;
    if (receiver == nullptr || receiver->material == nullptr)
        return;
    const double thetaEff = receiver->material->m_paraStorage[MM::Material::MP_THETA_EFF].value;
    // Water mass per volume the receiver can still take before it reaches its effective saturation
    // plus the margin. From 0.08 upwards the flux stays untouched.
    const double free = ZBL::DENSITY_WATER * (thetaEff + m_overfillingMargin) - m_wv[receiver->number];
    if (free >= 0.08)
        return;
    // An element already beyond the limit has a negative remainder, which the lower bound turns
    // into x = 0 and so into a complete stop of the inflow. The check above keeps x below 1.
    const double x = std::max(free / 0.08, 0.0);
    // A cubic blend from 0 to 1 with zero slope at both ends, so the flux has no kink at either
    // limit that would force the integrator to small steps. A remainder of 0.04 gives x = 0.5 and
    // f = 0.5, while 0.02 gives x = 0.25 and f = 0.15625.
    const double f = 3 * x * x - 2 * x * x * x;
    // Only components running in the direction of the total are reduced, since the opposite ones
    // drain the receiver. The total may therefore change sign: components 5 and -3 with f = 0.5
    // become 2.5 and -3, in sum -0.5.
    auto inflow = [F](double v) { return F > 0 ? v > 0 : v < 0; };
    const bool H = (m_combination & BE_H) != 0;
    std::vector<double> * heat = H ? &m_heatFlux[s] : nullptr;
    // Each moisture component takes the heat it carries along with it: component 1 goes with heat
    // 4, and further down component 2 with heat 5 and 7. Scaling one without the other would move
    // energy without its water.
    if (inflow(moisture[1])) {
        moisture[1] *= f;
        if (heat)
            (*heat)[4] *= f;
    }
    if (inflow(moisture[3])) {
        // the absorbed rain fades itself and lets the rest run off (rain
        // flux components 3 and 4: its share of moisture 3 and heat 8)
        const std::vector<double> & rain = m_rainFlux[s];
        // Only the part that is not rain is scaled. With 6 in total, 2 of it rain, and f = 0.5 the
        // result is 2 + 4 * 0.5 = 4.
        moisture[3] = rain[3] + (moisture[3] - rain[3]) * f;
        if (heat)
            (*heat)[8] = rain[4] + ((*heat)[8] - rain[4]) * f;
        // The salt carried by this component is not scaled, so a calculation with salts ends with
        // an exception once this inflow meets a nearly full element.
        if (m_combination & BE_S)
            throw ZBL::Exception("Salt scaling not implemented, turn of 'Prevent Overfilling' flag!",
                                 "[MorvenaCvodeSolver::preventOverUnderfilling]");
    }
    if (inflow(moisture[2])) {
        moisture[2] *= f;
        if (heat) {
            (*heat)[5] *= f;
            (*heat)[7] *= f;
        }
    }
    // Renews the moisture total after the scaling. The heat total is not formed here, because
    // calculateFlux does that after this method returns.
    formSum(moisture);
}


// ---------------------------------------------------------------------------
// Condition assignment errors
// ---------------------------------------------------------------------------

void MorvenaCvodeSolver::throwMissingClimateCondBC(int climateType, const MorBoundaryCond & bc, const char * location) {
    // Two type numbers from different lists meet in this message: bc.type is looked up among the
    // boundary conditions and climateType, the one that is absent, among the climate conditions.
    // The location names the calling method, so the error points to where the data was needed.
    throw ZBL::Exception(ZBL::FormatString("Error in boundary condition '%1' with type '%2'.\n"
                                           "Climate condition of type '%3' needs to be specified!")
                             .arg(bc.name).arg(typeText("MorBoundaryCond::condition_t", bc.type))
                             .arg(typeText("MorClimateCond::condition_t", climateType)),
                         location);
}


void MorvenaCvodeSolver::throwMissingClimateCondFC(int climateType, const MorFieldCond & fc, const char * location) {
    // Counterpart for field conditions, whose type numbers belong to a list of their own and must
    // be looked up there.
    throw ZBL::Exception(ZBL::FormatString("Error in in field condition '%1' with type '%2'.\n"
                                           "Climate condition of type '%3' needs to be specified!")
                             .arg(fc.name).arg(typeText("MorFieldCond::condition_t", fc.type))
                             .arg(typeText("MorClimateCond::condition_t", climateType)),
                         location);
}


void MorvenaCvodeSolver::throwMissingWallData(const MorBoundaryCond & bc, const char * location) {
    // Does not return, so a flux method can call it as its check and use the wall data directly
    // afterwards.
    throw ZBL::Exception(ZBL::FormatString("Error in boundary condition '%1' with type '%2'.\n"
                                           "Wall definition needs to be specified!")
                             .arg(bc.name).arg(typeText("MorBoundaryCond::condition_t", bc.type)),
                         location);
}


void MorvenaCvodeSolver::throwMissingRemoteFieldCond(const MorFieldCond & fc, const char * location) {
    // The message names the condition that lacks its partner, as the partner itself is not
    // available to be named.
    throw ZBL::Exception(ZBL::FormatString("Error in field condition '%1' with type '%2'.\n"
                                           "Remote field condition needs to be specified!")
                             .arg(fc.name).arg(typeText("MorFieldCond::condition_t", fc.type)),
                         location);
}

} // namespace MORVENA_SOLVER_LIB
