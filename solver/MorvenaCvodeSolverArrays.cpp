// Solver object: arrays, state vector, tolerances and tolerance recovery.

#include "solver/MorvenaCvodeSolver.h"

#include <limits>

#include <algorithm>
#include <cmath>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"

#include "model/MorProject.h"

namespace MORVENA_SOLVER_LIB {

namespace {

// Sizes the solver's per-element and per-side storage, creates the CVODE state, error and
// tolerance vectors, and keeps the bookkeeping around integrator steps: next output time, error
// maxima, flux integrals and freeze-thaw counts. initSolutionVector() turns the chosen balance
// equations into m_combination and m_nEquations, and initTolerances() relies on the latter, so it
// has to run second. State, weights, errors and tolerances share one layout, with the unknowns of
// element 0 first, then those of element 1. When the integrator fails, adjustTolerances() loosens
// m_relTol and restarts CVODE from m_t and m_y; after enough steps it tightens the tolerance again
// by the same factor.
void sizeArray(std::vector<double> & a, std::size_t n, double value = 0.0) {
    a.assign(n, value);
}

// The outer index is the element or side and the inner one the component; earlier contents are
// discarded.
void sizeTable(std::vector<std::vector<double> > & a, std::size_t n, std::size_t components) {
    a.assign(n, std::vector<double>(components, 0.0));
}

} // namespace

// Lists the arrays that hold one zero-initialized value per element, so that allocateArrays() can
// size them in a loop. The pointers refer to members and are valid only as long as this solver
// object. m_pgas is left out because it starts at a non-zero value.
std::vector<std::vector<double> *> MorvenaCvodeSolver::elementArrays() {
    return { &m_U, &m_wv, &m_vocGasMass, &m_vocSorbedMass, &m_localErrorMaxU, &m_localErrorMaxMwv, &m_T, &m_thetal,
             &m_satDegree, &m_uLiqu, &m_thetaAir, &m_vaporMass, &m_waterMass, &m_rhoIce, &m_pc, &m_pl, &m_rh,
             &m_dewPoint, &m_pv, &m_rhoAir, &m_rhoVOC, &m_pVOC, &m_iceVolumeRatio, &m_hpFlowTemperature,
             &m_hpReturnFlowTemperature, &m_hpHeatFlux, &m_heatFluxMean, &m_airFluxMean, &m_airFluxMaxX,
             &m_airFluxMaxY, &m_airEnthalpyFlux, &m_convHeatFluxIn, &m_convHeatFluxOut, &m_ovhWaterContent,
             &m_ovhWaterMass, &m_gasPressureDiff, &m_totalExpansion, &m_thermalExpansion, &m_hygricExpansion,
             &m_heatSource, &m_moistureSource, &m_vocSource, &m_convectiveMoistureSource, &m_convectiveAirFlow,
             &m_rhoCe, &m_lambda, &m_Kv, &m_psi, &m_Kl, &m_Dl, &m_DVOC };
}

// Lists the tables with several components per row. The first four have a row per element, the
// other eight a row per side, and their column counts differ, so allocateArrays() sizes them one
// by one.
std::vector<std::vector<std::vector<double> > *> MorvenaCvodeSolver::componentTables() {
    return { &m_heatSources, &m_moistureSources, &m_vocGasSources, &m_vocSorbedSources, &m_heatFlux,
             &m_moistureFlux, &m_vocFlux, &m_rainFlux, &m_heatFluxIntegral, &m_moistureFluxIntegral,
             &m_vocFluxIntegral, &m_rainFluxIntegral };
}

// Needs m_nElements, m_nSides and m_outputGrids to be set. A repeated call resets everything here
// to its starting value, accumulated flux integrals included.
void MorvenaCvodeSolver::allocateArrays() {
    const std::size_t nE = static_cast<std::size_t>(m_nElements);
    const std::size_t nS = static_cast<std::size_t>(m_nSides);
    m_gridDue.assign(m_outputGrids.size(), false);

    for (std::vector<double> * a : elementArrays())
        sizeArray(*a, nE);
    sizeArray(m_pgas, nE, 101325.0);
    m_tableHints.assign(nE, TableHints());

    sizeTable(m_heatSources, nE, NUM_HEAT_SOURCE_COMPONENTS);
    sizeTable(m_moistureSources, nE, NUM_MOISTURE_SOURCE_COMPONENTS);
    sizeTable(m_vocGasSources, nE, NUM_VOC_GAS_SOURCE_COMPONENTS);
    sizeTable(m_vocSorbedSources, nE, NUM_VOC_SORBED_SOURCE_COMPONENTS);

    m_freezeThaw.assign(nE, MORVENA::FreezeThaw());

    sizeArray(m_airMassFlux, nS);
    // NaN compares unequal to every number, itself included, so an equality test against these
    // starting potentials fails.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    m_interfacePotential.assign(nS, InterfacePotential{nan, nan, 0.0});
    sizeTable(m_heatFlux, nS, NUM_HEAT_FLUX_COMPONENTS);
    sizeTable(m_moistureFlux, nS, NUM_MOISTURE_FLUX_COMPONENTS);
    sizeTable(m_vocFlux, nS, NUM_VOC_FLUX_COMPONENTS);
    sizeTable(m_rainFlux, nS, NUM_RAIN_FLUX_COMPONENTS);
    // An integral table needs the same column count as its flux table, because integrateFluxes()
    // uses one column index for both.
    sizeTable(m_heatFluxIntegral, nS, NUM_HEAT_FLUX_COMPONENTS);
    sizeTable(m_moistureFluxIntegral, nS, NUM_MOISTURE_FLUX_COMPONENTS);
    sizeTable(m_vocFluxIntegral, nS, NUM_VOC_FLUX_COMPONENTS);
    sizeTable(m_rainFluxIntegral, nS, NUM_RAIN_FLUX_COMPONENTS);
}

// Takes the earliest grid time after t, capped by tEnd. With t = 3600, tEnd = 10000 and grids
// answering 7200 and 5400, the result is 5400; without a later grid time it is tEnd.
// m_gridNextOutputTime must already hold an entry per grid, since indexing does not grow it.
void MorvenaCvodeSolver::updateNextOutputTime(double t, double tEnd) {
    double next = tEnd;
    for (std::size_t i = 0; i < m_outputGrids.size(); ++i) {
        const double gridNext = m_outputGrids[i].nextOutputTime(t);
        m_gridNextOutputTime[i] = gridNext;
        // A grid that answers t or earlier has no further output time to offer and must not pull
        // the next output back.
        if (gridNext > t && gridNext < next)
            next = gridNext;
    }
    m_nextOutputTime = next;
}

void MorvenaCvodeSolver::updateLocalErrorMaxima() {
    // If CVODE cannot supply both vectors, the maxima keep their previous values.
    if (CVodeGetErrWeights(m_cvodeMem, m_errorWeights) != CV_SUCCESS ||
        CVodeGetEstLocalErrors(m_cvodeMem, m_localErrors) != CV_SUCCESS)
        return;
    // The indices 2 * i and 2 * i + 1 below assume exactly two unknowns per element, energy before
    // moisture. Any other combination, including one with the ice flag, leaves the maxima
    // unchanged.
    if (m_combination != (BE_H | BE_M))
        return;
    const double * w = nvData(m_errorWeights);
    const double * e = nvData(m_localErrors);
    for (int i = 0; i < m_nElements; ++i) {
        // CVODE's weights are reciprocal tolerances, so the product expresses the error in units
        // of what is tolerated.
        const double errU = std::max(1.0e-20, w[2 * i] * e[2 * i]);
        const double errM = std::max(1.0e-20, w[2 * i + 1] * e[2 * i + 1]);
        m_localErrorMaxU[i] = std::max(m_localErrorMaxU[i], errU);
        m_localErrorMaxMwv[i] = std::max(m_localErrorMaxMwv[i], errM);
    }
}

// Meant for one call per completed step: the last step size is added in full, so a second call
// would count the same step twice.
void MorvenaCvodeSolver::integrateFluxes() {
    double h = 0;
    CVodeGetLastStep(m_cvodeMem, &h);
    if (m_integrateFluxes && !m_integratedColumns.empty()) {
        // only the columns that time-averaged or time-integrated outputs read
        std::vector<std::vector<double> > * const flows[4] = { &m_heatFlux, &m_moistureFlux, &m_vocFlux, &m_rainFlux };
        std::vector<std::vector<double> > * const integrals[4] = { &m_heatFluxIntegral, &m_moistureFluxIntegral,
                                                                   &m_vocFluxIntegral, &m_rainFluxIntegral };
        auto integrate = [this, h, &flows, &integrals](std::size_t begin, std::size_t end) {
            // Rectangle rule with the current flux over the whole step: h = 10 and a flux of 2.5
            // add 25. c.table indexes both pointer arrays, so their order has to stay the same.
            for (const IntegratedColumn & c : m_integratedColumns) {
                const std::vector<std::vector<double> > & flow = *flows[c.table];
                std::vector<std::vector<double> > & integral = *integrals[c.table];
                for (std::size_t s = begin; s < end; ++s)
                    integral[s][c.column] += h * flow[s][c.column];
            }
        };
        // every side adds to its own integrals only
        if (m_threads)
            m_threads->forEach(static_cast<std::size_t>(m_nSides), integrate);
        else
            integrate(0, static_cast<std::size_t>(m_nSides));
    }
    // One call makes at most one update and moves the marker on by 10, not to m_t. With the marker
    // at 0 and m_t at 35, this call and the next two update, moving it to 10, 20 and 30.
    if (m_init.balanceEquations[MORVENA::MorInit::BE_ICE] && m_t >= s_lastFreezeThawTime + 10) {
        const double threshold = m_freezeBegin.get_IO_value(); // in the parameter's own unit
        for (int i = 0; i < m_nElements; ++i) {
            m_freezeThaw[i].update(m_rhoIce[i], m_T[i], threshold, m_thawBegin);
            m_iceVolumeRatio[i] = m_freezeThaw[i].iceRatio;
        }
        s_lastFreezeThawTime += 10;
    }
}

// Looks up four bits at a time: 0x2D gives 3 for 0xD and 1 for 0x2, so 4. Zero skips the loop and
// returns 0.
unsigned int MorvenaCvodeSolver::bitCount(unsigned long bits) {
    static const unsigned int NIBBLE_BITS[16] = { 0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4 };
    unsigned int count = 0;
    for (; bits != 0; bits >>= 4)
        count += NIBBLE_BITS[bits & 0xF];
    return count;
}

// Builds the equation mask and the count per element, then allocates vectors of elements times
// equations. Energy and moisture on 100 elements give 2 equations and length 200.
void MorvenaCvodeSolver::initSolutionVector() {
    const char * const FUNC_ID = "[MorvenaCvodeSolver::initSolutionVector]";
    m_nEquations = 0;
    m_combination = 0;
    const std::bitset<MORVENA::MorInit::NUM_BE> & be = m_init.balanceEquations;
    if (bitCount(be.to_ulong()) == 0)
        throw ZBL::Exception("At least one balance equation has to be specified!", FUNC_ID);
    if (be[MORVENA::MorInit::BE_ENERGY]) {
        m_combination = BE_H;
        m_nEquations = 1;
    }
    if (be[MORVENA::MorInit::BE_MOISTURE]) {
        m_combination |= BE_M;
        m_nEquations += 1;
        // Ice is recorded only together with moisture and adds no unknown of its own; neither does
        // air below.
        if (be[MORVENA::MorInit::BE_ICE])
            m_combination |= BE_ICE;
    }
    if (be[MORVENA::MorInit::BE_AIR])
        m_combination |= BE_A;
    if (be[MORVENA::MorInit::BE_SALT]) {
        m_combination |= BE_S;
        m_nEquations += static_cast<int>(m_saltSpeciesCount);
        // Without the single-salt model the salt block has one more unknown than there are
        // species; initTolerances() must make the same distinction.
        if (!m_singleSaltModel)
            m_nEquations += 1;
    }
    if (be[MORVENA::MorInit::BE_POLLUTANT]) {
        m_combination |= BE_P;
        m_nEquations += 2;
    }
    ZBL::message(ZBL::FormatString("Number of balance equations per element: %1\n").arg(m_nEquations),
                 ZBL::MSG_PROGRESS, FUNC_ID, 2);

    const long n = static_cast<long>(m_nElements) * m_nEquations;
    m_y = N_VNew_Serial(n);
    m_yOutput = N_VNew_Serial(n);
    m_yCheckpoint = N_VNew_Serial(n);
    if (m_y == nullptr || m_yOutput == nullptr || m_yCheckpoint == nullptr)
        throw ZBL::Exception("Y memory allocation error!", FUNC_ID);
    m_errorWeights = N_VNew_Serial(n);
    m_localErrors = N_VNew_Serial(n);
    if (m_errorWeights == nullptr || m_localErrors == nullptr)
        throw ZBL::Exception("Error weight and local error vector allocation error!", FUNC_ID);
    // N_VNew_Serial does not initialize its data, so the vectors are zeroed before anything reads
    // them.
    std::fill(nvData(m_y), nvData(m_y) + n, 0.0);
    std::fill(nvData(m_yOutput), nvData(m_yOutput) + n, 0.0);
    std::fill(nvData(m_yCheckpoint), nvData(m_yCheckpoint) + n, 0.0);
    std::fill(nvData(m_errorWeights), nvData(m_errorWeights) + n, 0.0);
    std::fill(nvData(m_localErrors), nvData(m_localErrors) + n, 0.0);

    // The whole mask must match an entry, so a newly supported combination has to be added here or
    // initialization ends with an exception.
    static const int ACCEPTED[] = { 1, 2, 3, 5, 7, 11, 17, 19, 21, 23, 35 };
    if (std::find(std::begin(ACCEPTED), std::end(ACCEPTED), m_combination) == std::end(ACCEPTED))
        throw ZBL::Exception("This combination of balance equations is invalid or not supported in this solver!",
                             FUNC_ID);
}

// Fills the tolerances in the order of the unknowns. With energy, moisture and two salt species
// outside the single-salt model, element 0 takes entries 0 to 4 and element 1 starts at 5. The
// project's balance equations must equal those in m_init, from which the length was derived, or k
// would not end at n.
void MorvenaCvodeSolver::initTolerances(const MORVENA::MorProject & project) {
    const long n = static_cast<long>(m_nElements) * m_nEquations;
    m_absTol = N_VNew_Serial(n);
    if (m_absTol == nullptr)
        throw ZBL::Exception("Absolute tolerances vector allocation error!", "[MorvenaCvodeSolver::initTolerances]");
    const MORVENA::MorSolverCVODESettings & s = project.init.solverSettings.cvodeSettings;
    const std::bitset<MORVENA::MorInit::NUM_BE> & be = project.init.balanceEquations;
    double * tol = nvData(m_absTol);
    long k = 0;
    for (int i = 0; i < m_nElements; ++i) {
        if (be[MORVENA::MorInit::BE_ENERGY])
            tol[k++] = s.absTolEnergy;
        if (be[MORVENA::MorInit::BE_MOISTURE])
            tol[k++] = s.absTolMoisture;
        if (be[MORVENA::MorInit::BE_SALT]) {
            for (unsigned int j = 0; j < m_saltSpeciesCount; ++j)
                tol[k++] = s.absTolSalt;
            // The extra salt unknown has a fixed tolerance instead of one from the settings.
            if (!m_singleSaltModel)
                tol[k++] = 1.0e-5;
        }
        if (be[MORVENA::MorInit::BE_POLLUTANT]) {
            tol[k++] = s.absTolPollutant;
            tol[k++] = s.absTolPollutant;
        }
    }
}

// CV_SV selects a scalar relative and a vector absolute tolerance. Re-initializing drops the step
// history and zeroes CVODE's counters; the caller has to check the returned code.
int MorvenaCvodeSolver::reinitCvode() {
    return CVodeReInit(m_cvodeMem, morvenaCvodeRhs, m_t, m_y, CV_SV, m_relTol, m_absTol);
}

void MorvenaCvodeSolver::adjustTolerances(bool failure) {
    const char * const FUNC_ID = "[MorvenaCvodeSolver::adjustTolerances]";
    if (failure) {
        // Counts repeated failures at one and the same time; any progress of m_t starts the count
        // again.
        if (m_t != m_lastFailureTime) {
            m_failureCount = 0;
            m_lastFailureTime = m_t;
        }
        else if (++m_failureCount > 1000)
            throw ZBL::Exception("Giving up after 1000 solver re-inits! Maybe the tolerances are set too low or the "
                                 "minimum time step limit is too large?", FUNC_ID);
        ++m_toleranceLevel;
        // Starting from 1.0e-5, 72 raises in a row give about 9.6e-3, and the 73rd exceeds the
        // limit and throws.
        m_relTol *= 1.1;
        if (m_relTol > 1.0e-2)
            throw ZBL::Exception("Giving up after relative tolerance reached 1.0e-2! Maybe the tolerances are set "
                                 "too low or the minimum time step limit is too large?", FUNC_ID);
        ZBL::message(ZBL::FormatString("Adjusting relative tolerance to %1 (level %2) and attempting "
                                       "re-initialization of solver!\n").arg(m_relTol).arg(m_toleranceLevel),
                     ZBL::MSG_WARNING, FUNC_ID, -1);
    }
    else {
        long steps = 0;
        CVodeGetNumSteps(m_cvodeMem, &steps);
        // The counter restarts with each re-initialization, so every reduction needs at least 21
        // new steps. Returning here keeps both the tolerance and the integrator's history.
        if (steps <= 20)
            return;
        --m_toleranceLevel;
        m_relTol /= 1.1;
        ZBL::message(ZBL::FormatString("%1 internal steps taken since tolerances were adjusted. Reducing relative "
                                       "tolerance to %2 (level %3).\n").arg(steps).arg(m_relTol).arg(m_toleranceLevel),
                     ZBL::MSG_WARNING, FUNC_ID, -1);
    }
    // Both branches only change m_relTol; the integrator works with the new value after this call.
    if (reinitCvode() != CV_SUCCESS)
        throw ZBL::Exception("Re-initialization failed!", FUNC_ID);
}

} // namespace MORVENA_SOLVER_LIB
