#include "solver/MorvenaCvodeSolver.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <thread>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/MessageIndentor.h"
#include "base/StringUtils.h"

#include "model/MorConditions.h"
#include "model/MorOutputs.h"
#include "model/MorProject.h"

#include "solver/CalculationSetup.h"
#include "solver/IntegralContinuation.h"
#include "results/Morvena5OutputData.h"
#include "solver/ResultFileContinuation.h"
#include "solver/RestartCarriedStates.h"

namespace MORVENA_SOLVER_LIB {

double MorvenaCvodeSolver::s_lastFreezeThawTime = 0;

namespace {

const char * const INIT_ID = "[MorvenaCvodeSolver::init]";
const char * const RUN_ID = "[MorvenaCvodeSolver::run]  ";
const char * const INITSTEP_ID = "[MorvenaCvodeSolver::initStep]";
const char * const RUNSTEP_ID = "[MorvenaCvodeSolver::runStep]";

void destroyVector(N_Vector & v) {
    N_VDestroy_Serial(v);
    v = nullptr;
}

void copyVector(N_Vector from, N_Vector to) {
    std::copy(nvData(from), nvData(from) + nvLength(from), nvData(to));
}

/*! Successful integrator steps in a row that may leave the time where it
    was before the run is given up as stalled. */
const unsigned int MAX_STALLED_STEPS = 100;

/*! Whether a step from \a before to \a after left the time where it was:
    it moved it by no more than a few units in the last place of the time,
    which no step that resolves anything of the physics does. */
bool timeStalled(double before, double after) {
    return !(after - before > 4 * std::numeric_limits<double>::epsilon() * std::fabs(before));
}

/*! Refuses a DURATION that is not a finite number of seconds: a huge value
    in a large unit (1e308 d) overflows in the conversion, and a run to an
    infinite end time would never finish. A duration of 0 s or less would
    end at once with exit code 0 after emptying the result files, and one in
    a unit that is not a time (4 m, metres for minutes) would run for as many
    seconds: both are refused, naming the value as it was given. */
/*! Whether \a unit is a unit of time with a plain factor to seconds (not sqrt(h)). */
bool isTimeUnit(const ZBL::Unit & unit) {
    if (unit.baseUnitId() != ZBL::Unit("s").baseUnitId())
        return false;
    double factor = 0;
    ZBL::UnitData::operation_t operation = ZBL::UnitData::OP_NONE;
    unit.relateTo(ZBL::Unit("s"), factor, operation);
    return operation != ZBL::UnitData::OP_SPECIAL;
}

/*! The value of \a p as it was given, with its unit. */
std::string givenText(const ZBL::Parameter & p) {
    return ZBL::val2string(p.get_IO_value()) + " " + p.IO_unit.name();
}

void checkDuration(const ZBL::Parameter & duration) {
    if (!std::isfinite(duration.value))
        throw ZBL::Exception(ZBL::FormatString("Invalid DURATION = %1 s (given in '%2'): the simulation duration "
                                               "must be a finite number of seconds!")
                             .arg(ZBL::val2string(duration.value)).arg(duration.IO_unit.name()), INIT_ID);
    const std::string given = givenText(duration);
    if (!isTimeUnit(duration.IO_unit))
        throw ZBL::Exception("Invalid DURATION = " + given + ": the simulation duration must be given in a unit of "
                             "time (s, min, h, d or a)!", INIT_ID);
    if (!(duration.value > 0))
        throw ZBL::Exception("Invalid DURATION = " + given + ": the simulation duration must be greater than 0!",
                             INIT_ID);
}

/*! Refuses a time step or update interval of the settings (\a keyword,
    \a what it is) that is not a number or not a time. Deviation: one that
    is not a number (nan) was handed to the integrator, which then never
    got past the start time (MAX_DT, MIN_DT: the run hung without a line of
    output), and one in a unit that is not a time (30 m, metres for
    minutes) was taken as that many seconds. An infinite value is taken
    where it means "no limit" (\a infiniteMeansNone: the largest step, the
    pressure update interval), and refused elsewhere. */
void checkTimeSetting(const ZBL::Parameter & p, const char * keyword, const char * what, bool infiniteMeansNone) {
    if (std::isnan(p.value) || (!infiniteMeansNone && std::isinf(p.value)))
        throw ZBL::Exception(std::string("Invalid ") + keyword + " = " + givenText(p) + ": " + what +
                             " must be a finite number!", INIT_ID);
    if (!isTimeUnit(p.IO_unit))
        throw ZBL::Exception(std::string("Invalid ") + keyword + " = " + givenText(p) + ": " + what +
                             " must be given in a unit of time (s, min, h, d or a)!", INIT_ID);
}

} // namespace

int morvenaCvodeRhs(realtype t, N_Vector y, N_Vector ydot, void * fdata) {
    MorvenaCvodeSolver * solver = static_cast<MorvenaCvodeSolver *>(fdata);
    return solver->calculate(t, nvData(y), nvData(ydot));
}

void morvenaCvodeErrorHandler(int errorCode, const char * module, const char * function, char * msg, void * data) {
    if (errorCode < 0)
        ZBL::message(std::string(msg), ZBL::MSG_ERROR, "[CVODE]", -1);
    else if (errorCode > 0)
        ZBL::message(std::string(msg) + "\n", ZBL::MSG_WARNING, "[CVODE]", -1);
}

MorvenaCvodeSolver::MorvenaCvodeSolver() :
    m_progressCallback(nullptr),
    m_initialized(false),
    m_abortRequested(false),
    m_verbosity(1),
    m_integrateFluxes(false),
    m_collectLocalErrors(false),
    m_bandWidth(0),
    m_preventOverfilling(false),
    m_strictRangeChecking(false),
    m_overfillingMargin(0),
    m_thawBegin(0),
    m_y(nullptr),
    m_yOutput(nullptr),
    m_yCheckpoint(nullptr),
    m_absTol(nullptr),
    m_errorWeights(nullptr),
    m_localErrors(nullptr),
    m_relTol(0),
    m_toleranceLevel(0),
    m_lastFailureTime(0),
    m_failureCount(0),
    m_cvodeMem(nullptr),
    m_monitorStream(nullptr),
    m_t(0),
    m_tCheckpoint(0),
    m_tEnd(0),
    m_duration(0),
    m_startTimeOffset(0),
    m_tStart(0),
    m_nextOutputTime(0),
    m_nextPressureUpdate(-1),
    m_nextFeedbackTime(0),
    m_lastFeedbackElapsed(0),
    m_lastFeedbackT(0),
    m_headerCountdown(1),
    m_elapsedMs(0),
    m_meanSpeed(0),
    m_currentSpeed(0),
    m_timeToCompletion(-1),
    m_nEquations(0),
    m_combination(0),
    m_nElements(0),
    m_nSides(0),
    m_roomLeft(nullptr),
    m_roomRight(nullptr),
    m_singleSaltModel(true),
    m_saltSpeciesCount(0),
    m_solidSpeciesCount(0),
    m_dissolvedSpeciesCount(0),
    m_ionCount(0),
    m_useSolutionDensity(true),
    m_pitzerDensityAlways(true),
    m_flowResistanceFactor(0)
{
}

MorvenaCvodeSolver::~MorvenaCvodeSolver() {
    reset();
}

void MorvenaCvodeSolver::reset() {
    m_initialized = false;
    useThreads(1);
    m_elements.clear();
    m_sides.clear();
    m_sideContactParameters.clear();
    m_materials.clear();
    m_wallData.clear();
    m_climateConds.clear();
    m_boundaryConds.clear();
    m_initialConds.clear();
    m_fieldConds.clear();
    m_contactConds.clear();
    m_outputFiles.clear();
    m_outputFormats.clear();
    m_bandWidth = 0;
    m_abortRequested = false;
    m_progressCallback = nullptr;
    m_verbosity = 1;
    m_init.clear();
    m_outputGrids.clear();
    m_gridDue.clear();
    m_outputHistory.clear();
    m_outputStreams.clear();
    m_projectFile.clear();
    m_disc.clear();
    m_restartWriter.close();
    m_restartOutputsWriter.close();
    m_runId.clear();
    m_gridsFingerprint.clear();
    m_recordsSince = 0;
    m_restartSeal = RestartSeal();
    m_overfillingMargin = 0;
    if (m_cvodeMem != nullptr)
        CVodeFree(&m_cvodeMem);
    destroyVector(m_y);
    destroyVector(m_yOutput);
    destroyVector(m_yCheckpoint);
    destroyVector(m_absTol);
    destroyVector(m_errorWeights);
    destroyVector(m_localErrors);
    delete m_monitorStream;
    m_monitorStream = nullptr;
    m_t = 0;
    m_tEnd = 0;
    m_nextOutputTime = 0;
    m_speedHistory.clear();
    if (m_speedHistory.capacity() < 1000)
        m_speedHistory.reserve(1000);
    m_gridNextOutputTime.clear();
    m_headerCountdown = 1;
    m_integrateFluxes = false;
    m_collectLocalErrors = false;
    m_integratedColumns.clear();
    m_integralStart.clear();
    m_nEquations = 0;
    m_combination = 0;
    m_nElements = 0;
    m_nSides = 0;

    // per-element and per-side arrays
    for (std::vector<double> * a : elementArrays())
        a->clear();
    m_pgas.clear();
    m_tableHints.clear();
    m_airMassFlux.clear();
    for (std::vector<std::vector<double> > * a : componentTables())
        a->clear();
    m_freezeThaw.clear();

    // modules
    m_airFlow.reset();
    m_pollutantLib.reset();
#ifndef MORVENA_NO_SALT
    m_saltLib.clear();
#endif
    m_roomSidesLeft.clear();
    m_roomSidesRight.clear();
    m_roomLeft = nullptr;
    m_roomRight = nullptr;
    m_singleSaltModel = true;
    m_saltSpeciesCount = 0;
    m_solidSpeciesCount = 0;
    m_dissolvedSpeciesCount = 0;
    m_ionCount = 0;
    m_saltSpeciesIDs.clear();
    m_saltSpecies.clear();
    m_saltSolutions.clear();
    m_molarMasses.clear();
    for (std::vector<std::vector<double> > * a : { &m_ms, &m_saltSources, &m_molal, &m_ionActivityResults,
                                                   &m_saturationRatio, &m_solidActivityResults, &m_saltConstants,
                                                   &m_diffusionCoeff, &m_saltFlux })
        a->clear();
    for (std::vector<double> * a : { &m_virtualCharge, &m_dissolvedSaltDensity, &m_molalSingleSalt,
                                     &m_flowReductionFactor, &m_relViscosity, &m_lnWaterActivity, &m_solutionMass,
                                     &m_solutionDensity, &m_solutionMassFlux, &m_chargeFlux, &m_pecletNumber })
        a->clear();
    m_saltOutputStreams.clear();
}

bool MorvenaCvodeSolver::init(const MORVENA::MorProject & project) {
    ZBL::MessageIndentor indent;
    try {
        // 1, 2: reset and copies of the project
        reset();
        m_projectFile = project.projectFile;
        m_init = project.init;
        m_disc = project.disc;
        m_verbosity = project.solverFlags.verbosityLevel;
        m_solverFlags = project.solverFlags;
        m_defaultConditions[MORVENA::MorConditions::DEFAULT_TEMPERATURE] =
            project.conditions.defaultConditions[MORVENA::MorConditions::DEFAULT_TEMPERATURE];
        m_defaultConditions[MORVENA::MorConditions::DEFAULT_RELHUM] =
            project.conditions.defaultConditions[MORVENA::MorConditions::DEFAULT_RELHUM];
        const MORVENA::MorSolverCVODESettings & cvode = m_init.solverSettings.cvodeSettings;
        m_preventOverfilling = cvode.preventOverfilling;
        m_strictRangeChecking = cvode.useStrictRangeChecking;
        m_useSolutionDensity = m_init.saltSettings.useDensity;
        m_pitzerDensityAlways = m_init.saltSettings.usePitzerDensitySingleSalt;
        m_flowResistanceFactor = m_init.saltSettings.flowResistanceFactor;
        // a second run of the same results folder is refused before it
        // reads or writes anything of the first one's
        m_unlockableFolder.clear();
        m_resultsFolderBusy = false;
        m_runComplete = false;
        if (!lockResultsFolder(project))
            return false;
        // before anything is set up or any result file is touched
        checkDuration(project.init.duration);
        {
            using S = MORVENA::MorSolverCVODESettings;
            const S & cvode = project.init.solverSettings.cvodeSettings;
            checkTimeSetting(cvode.para[S::SP_INITIAL_DT], "INITIAL_DT", "the initial time step", false);
            checkTimeSetting(cvode.para[S::SP_MAX_DT], "MAX_DT", "the largest time step", true);
            checkTimeSetting(cvode.para[S::SP_MIN_DT], "MIN_DT", "the smallest time step", false);
            if (project.init.balanceEquations[MORVENA::MorInit::BE_AIR])
                checkTimeSetting(project.init.pressureUpdateInterval, "PRESSURE_UPDATE_INTERVAL",
                                 "the interval of the air pressure field", true);
        }

        // 3
        ZBL::message("Setting up project\n", ZBL::MSG_PROGRESS, INIT_ID, 1);
        int freeSpace = std::max(0, ZBL::freeDiskSpace(m_projectFile.str()));
        ZBL::message(ZBL::FormatString("Free disk space: %1 MB\n").arg(static_cast<unsigned int>(freeSpace)),
                     ZBL::MSG_PROGRESS, INIT_ID, 1);

        // 4: calculation set-up
        bool rowWiseNumbering = false;
        setup_calculation(project, m_materials, m_wallData, m_climateConds, m_boundaryConds, m_initialConds,
                          m_fieldConds, m_contactConds, m_outputFormats, m_outputFiles, m_outputGrids, m_elements,
                          m_sides, m_sideContactParameters, m_bandWidth, rowWiseNumbering, m_outputDir);
        m_nElements = static_cast<int>(m_elements.size());
        m_nSides = static_cast<int>(m_sides.size());
        if (!lockResultsFolder(project))     // the results folder the set-up created
            return false;

        // 5 - 8: modules
        initRoomInterfaces(project);
        prepare_calculation(m_init.balanceEquations.to_ulong(), m_materials, m_climateConds, project.placeholders);
        initPollutantModule(project);
        initAirFlowModule(m_bandWidth);
        std::string errmsg;
        if (!initSaltModule(project, errmsg)) {
            ZBL::message(errmsg, ZBL::MSG_ERROR, INIT_ID, -1);
            ZBL::message("Initialization of salt module failed!", ZBL::MSG_ERROR, INIT_ID, -1);
            return false;
        }

        // 9
        m_overfillingMargin = m_init.useHydrostatic ? 0.02 : 0;

        // The result files of an earlier run stay as they are until every
        // check that can refuse the project has passed: the time frame and the
        // state (a continued run reads its restart file here), the output
        // formats, the output grids and the integrator are all set up first,
        // and only then are the result files opened, cut back or emptied. So
        // a start that fails leaves the earlier results unchanged and no new
        // result file behind, at the price of creating the result files
        // after the integrator (their progress messages come later in the log).

        // 11: output history
        checkMeanFluxOutputsCoverSides();
        m_outputHistory.assign(m_outputFiles.size(), MorOutputHistory());
        for (std::size_t i = 0; i < m_outputFiles.size(); ++i) {
            const MORVENA::MorOutputFormat & fmt = *m_outputFiles[i].fmt();
            if (fmt.timeType != MORVENA::MorOutputFormat::TT_MEAN)
                continue;
            if (fmt.type == MORVENA::MorOutputFormat::FIELD)
                m_outputHistory[i].values.assign(m_outputFiles[i].elements.size(), 0.0);
            else if (fmt.type == MORVENA::MorOutputFormat::FLUX)
                m_outputHistory[i].values.assign(m_outputFiles[i].sides.size(), 0.0);
            else {
                ZBL::message("Invalid/undefined output format type in output format '" + fmt.name + "'!",
                             ZBL::MSG_ERROR, INIT_ID, -1);
                return false;
            }
        }

        // 12
        m_maxHygRelHum = project.outputs.maxHygRelHum;
        m_expRefTemper = project.outputs.expRefTemper;
        m_expRefRelHum = project.outputs.expRefRelHum;
        m_thawBegin = project.outputs.thawBegin;
        m_freezeBegin = project.outputs.freezeBegin;

        // 13
        ZBL::message("Setting up simulation time frame\n", ZBL::MSG_PROGRESS, INIT_ID, 1);
        m_t = 0;
        m_tEnd = m_duration = project.init.duration.value;
        m_startTimeOffset = static_cast<double>(project.init.startTime);
        m_tStart = 0;

        // 14
        allocateArrays();
        const bool energy = m_init.balanceEquations[MORVENA::MorInit::BE_ENERGY];
        for (int i = 0; i < m_nElements; ++i) {
            const MORVENA::MaterialDescription * mat = m_elements[i].material;
            if (mat == nullptr)
                continue;
            m_rhoCe[i] = mat->m_paraStorage[MM::Material::MP_RHO].value *
                         mat->m_paraStorage[MM::Material::MP_CE].value;
            // Without the energy balance the temperature of an element stays
            // that of its initial state: its energy density is only the
            // carrier of that temperature (T = U / rho_c, U = rho_c * T) and
            // the heat storage plays no part. A material without RHO or CE
            // (the energy balance refuses it) would give T = 0 / 0 there, so
            // it takes 1 J/(m3 K): the energy density then holds the
            // temperature itself, also in the restart file.
            if (!energy && !(m_rhoCe[i] > 0 && std::isfinite(m_rhoCe[i])))
                m_rhoCe[i] = 1;
        }

        // 15, 16: state vector and initial state
        bool restartAtEnd = false;
        initSolutionVector();
        initTolerances(project);
        ZBL::message("Setting initial conditions\n", ZBL::MSG_PROGRESS, INIT_ID, 1);
        // the output times of the grids (the check of the restart file's
        // time needs them)
        for (MORVENA::MorOutputGrid & grid : m_outputGrids)
            grid.prepareCalculation(project.init.duration.value);
        m_gridsFingerprint = gridsFingerprint();
        if (m_solverFlags.restart) {
            // the restart file is the one its run wrote before its state is
            // read: an edit of it is refused as such, not as the state an
            // edit gives; one of an earlier version is warned of, then its
            // state checked
            double t = 0;
            if (restartPointTime(t)) {
                takeRestartSeal(t);
                checkRestartContent(t);
            }
            setRestartFields(nvData(m_y));
            // a restart point at the end: the run is complete only once its
            // result files show it (below); until then a refusal is an error
            restartAtEnd = m_runComplete;
            m_runComplete = false;
            m_tStart = m_t;
        }
        else
            setInitialFields(nvData(m_y));

        // 18, 19: time integration of outputs
        m_integrateFluxes = false;
        for (MORVENA::MorOutputFile & file : m_outputFiles) {
            const MORVENA::MorOutputFormat & fmt = *file.fmt();
            if (fmt.timeType == MORVENA::MorOutputFormat::TT_MEAN) {
                file.initLastValueVector(static_cast<unsigned int>(m_nElements), static_cast<unsigned int>(m_nSides));
                m_integrateFluxes = true;
            }
            else if (fmt.timeType == MORVENA::MorOutputFormat::TT_INTEGRAL) {
                if (fmt.type != MORVENA::MorOutputFormat::FLUX)
                    throw ZBL::Exception("You can only integrate flux outputs in time. Output format '" +
                                         file.formatName + "' was defined with time integration!", INIT_ID);
                m_integrateFluxes = true;
            }
        }
        if (m_init.balanceEquations[MORVENA::MorInit::BE_ICE]) {
            s_lastFreezeThawTime = m_t;
            m_integrateFluxes = true;
        }
        selectIntegratedColumns();
        // the local error maxima of the steps are collected for their outputs only
        m_collectLocalErrors = false;
        for (const MORVENA::MorOutputFile & file : m_outputFiles) {
            const MORVENA::MorOutputFormat & fmt = *file.fmt();
            if (fmt.type == MORVENA::MorOutputFormat::FIELD &&
                (fmt.quantity == MORVENA::MorOutputFormat::F_LOCALERROR_U ||
                 fmt.quantity == MORVENA::MorOutputFormat::F_LOCALERROR_MWV))
                m_collectLocalErrors = true;
        }

        // 20: output grids
        m_gridNextOutputTime.assign(m_outputGrids.size(), 0.0);
        for (std::size_t g = 0; g < m_outputGrids.size(); ++g)
            m_gridNextOutputTime[g] = m_outputGrids[g].nextOutputTime(m_t - 1);
        m_recordsSince = 0;

        // Deviation: a continued run of a run that has reached its end used
        // to be refused as a restart point outside the simulation time. When
        // every result file holds its records up to the end, it ends here
        // without changing a file, and the console solver exits with 0; a
        // result file that is missing or ends early is refused, as it would
        // be for any continued run, since nothing would write it again.
        if (restartAtEnd) {
            takeRestartSeal(m_duration);
            const std::vector<std::pair<std::string, RecordCut>> cuts = checkResultFilesOfCompleteRun();
            // Deviation: what a failed write, a kill or a copy left after the
            // last record (a stray record, stray bytes) is cut as in any
            // continued run, instead of staying behind the records of the end.
            std::size_t cutPieces = 0;
            for (const auto & cut : cuts)
                cutPieces += cut.second.records;
            if (cutPieces > 0 && !m_solverFlags.testInit) {
                checkResultsFolderWritable();
                trimResultFilesForContinuation(cuts);
            }
            m_runComplete = true;
            const bool cut = cutPieces > 0 && !m_solverFlags.testInit;
            ZBL::message(ZBL::FormatString(cut ? "The run is complete: the restart point in '%1' lies at the end of "
                                                 "the simulation time (%2 s). Nothing is continued; what followed the "
                                                 "records of the end in its result files was cut. Start the run "
                                                 "without continuing it to run it again.\n"
                                               : "The run is complete: the restart point in '%1' lies at the end of "
                                                 "the simulation time (%2 s). Nothing is continued and no file is "
                                                 "changed; start the run without continuing it to run it again.\n")
                         .arg((m_outputDir / "restart.txt").absolutePath().str()).arg(m_duration),
                         ZBL::MSG_PROGRESS, INIT_ID, -1);
            return false;
        }

        // the states a run keeps between steps, carried by its restart point
        m_pressureFieldCarried = false;
        if (m_solverFlags.restart)
            RestartCarriedStates::restore(*this, (m_outputDir / "restart.txt").absolutePath().str(), nvData(m_y));

        // 21: active periods of the conditions (the evaluation below needs them)
        for (MORVENA::MorBoundaryCond & bc : m_boundaryConds)
            bc.initActivePeriod(m_tEnd);
        for (MORVENA::MorFieldCond & fc : m_fieldConds)
            fc.setActiveInterval(m_tEnd);

        // the checks made by the first evaluation of the balance equations
        evaluateStartState();

        // 17: integrator
        ZBL::message("Initializing CVODE integrator\n", ZBL::MSG_PROGRESS, INIT_ID, 1);
        if (!initCvode())
            return false;

        // 10: result files; a continued run cuts off the records its killed
        // predecessor wrote after the restart point. Which records those are
        // is found first and they are cut only once every result file is
        // open, so that a file that cannot be read or opened refuses the
        // start with all files as they were.
        // a run that cannot replace its restart file would leave the
        // restart point of the run before beside its results
        checkResultsFolderWritable();
        try {
            std::vector<std::pair<std::string, RecordCut>> cuts;
            std::vector<bool> carried;
            if (m_solverFlags.restart) {
                takeRestartSeal(m_t);
                cuts = recordsAfterRestartPoint();
                checkRestartPointIsThisRuns(cuts);
                checkResultFilesReachRestartPoint(cuts, m_t);
            }
            continueTimeIntegrals(cuts);
            if (m_solverFlags.restart)
                carried = carryOutputsAcrossRestart(m_t);
            warnUncarriedOutputs(cuts, carried);
            // Deviation: a test of the start ("Test init") used to create the
            // result files like a run, and so replaced every result file of
            // the earlier run with its header (and withdrew its restart
            // point). It checks what a run checks, the result files opened
            // as a run opens them, and changes no file of the earlier run:
            // no result file is emptied or cut, the restart point stays.
            const bool testInit = m_solverFlags.testInit;
            std::function<void()> beforeChange;
            if (!m_solverFlags.restart && !testInit)
                beforeChange = [this]() { withdrawRestartPoint(); };
            MORVENA::MorOutputs::initOutputFiles(m_outputFiles, project, m_materials, m_elements, m_sides,
                                                 m_outputStreams, m_solverFlags.restart, beforeChange, testInit);
            // the salt files first: one that is refused leaves the others as they
            // were (a test of the start only checks them)
            initSaltOutputFiles();
            if (testInit) {
                m_initialized = true;
                return true;
            }
            trimResultFilesForContinuation(cuts);
        }
        catch (ZBL::Exception & ex) {
            ex.writeToMessageHandler();
            ZBL::message("Error creating output files!", ZBL::MSG_ERROR, INIT_ID, -1);
            return false;
        }
        catch (std::exception & ex) {
            ZBL::message(ex.what(), ZBL::MSG_ERROR, INIT_ID, -1);
            ZBL::message("Error creating output files!", ZBL::MSG_ERROR, INIT_ID, -1);
            return false;
        }
        // the integrator's monitor file, once the run is sure to start
        openMonitorFile();

        m_initialized = true;
        return true;
    }
    catch (ZBL::Exception & ex) {
        ex.writeToMessageHandler();
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, INIT_ID, -1);
    }
    ZBL::message("Error during initialization of solver!", ZBL::MSG_ERROR, INIT_ID, -1);
    return false;
}

void MorvenaCvodeSolver::evaluateStartState() {
    // as the first evaluation of the run: the air mass fluxes of a pressure
    // field not yet solved are 0; a continued run evaluates with the field
    // its restart point carries, which stays in force
    if (m_init.balanceEquations[MORVENA::MorInit::BE_AIR] && !m_pressureFieldCarried)
        std::fill(m_airMassFlux.begin(), m_airMassFlux.end(), 0.0);
    // m_yOutput serves as the scratch vector of the derivatives; it is
    // written again at every output time
    double * ydot = nvData(m_yOutput);
    const int res = calculate(m_t, nvData(m_y), ydot);
    // The state the run starts from is fixed: a decomposition that fails or
    // asks for a smaller step there fails in the integrator's first call too.
    if (res != 0)
        throw ZBL::Exception(ZBL::FormatString("The state at the start of the run (t = %1 s) cannot be evaluated: "
                                               "the decomposition of an element failed (code %2, see the messages "
                                               "above)!").arg(m_t).arg(res), INIT_ID);
    const std::size_t n = static_cast<std::size_t>(m_nElements) * static_cast<std::size_t>(m_nEquations);
    for (std::size_t i = 0; i < n; ++i) {
        if (std::isfinite(ydot[i]))
            continue;
        const MORVENA::MorElement & el = m_elements[i / static_cast<std::size_t>(m_nEquations)];
        throw ZBL::Exception(ZBL::FormatString("The state at the start of the run (t = %1 s) cannot be evaluated: "
                                               "the change of balance equation %2 of element %3 (coordinates: %4, "
                                               "%5, material '%6') is not a finite number!")
                             .arg(m_t).arg(static_cast<unsigned long>(i % static_cast<std::size_t>(m_nEquations)))
                             .arg(el.number).arg(el.xCenter).arg(el.yCenter)
                             .arg(el.material != nullptr ? el.material->name() : std::string("-")), INIT_ID);
    }
}

bool MorvenaCvodeSolver::initCvode() {
    const MORVENA::MorSolverCVODESettings & cvode = m_init.solverSettings.cvodeSettings;
    m_cvodeMem = CVodeCreate(CV_BDF, CV_NEWTON);
    if (m_cvodeMem == nullptr) {
        ZBL::message("CVodeCreate init error!", ZBL::MSG_ERROR, INIT_ID, -1);
        return false;
    }
    m_relTol = cvode.relTol;
    m_toleranceLevel = 0;
    if (CVodeMalloc(m_cvodeMem, morvenaCvodeRhs, m_t, m_y, CV_SV, m_relTol, m_absTol) != CV_SUCCESS) {
        ZBL::message("CVodeMalloc init error!", ZBL::MSG_ERROR, INIT_ID, -1);
        return false;
    }
    if (!initLinearSolver())
        return false;
    useThreads(rightHandSideThreads());

    CVodeSetErrHandlerFn(m_cvodeMem, morvenaCvodeErrorHandler, this);
    CVodeSetFdata(m_cvodeMem, this);
    CVodeSetMaxOrd(m_cvodeMem, cvode.maxOrder);
    CVodeSetMaxNumSteps(m_cvodeMem, cvode.maxSteps);
    CVodeSetInitStep(m_cvodeMem, cvode.para[MORVENA::MorSolverCVODESettings::SP_INITIAL_DT].value);
    CVodeSetMaxStep(m_cvodeMem, cvode.para[MORVENA::MorSolverCVODESettings::SP_MAX_DT].value);
    CVodeSetMinStep(m_cvodeMem, cvode.para[MORVENA::MorSolverCVODESettings::SP_MIN_DT].value);
    CVodeSetStabLimDet(m_cvodeMem, 1);

    double v = m_relTol / 1e-5;
    if (m_init.useGravity)
        v *= 10;
    if (v > 1) {
        const double coef = 0.1 / v;
        ZBL::message(ZBL::FormatString("Setting Nonlinear convergence coefficient to %1\n").arg(coef),
                     ZBL::MSG_PROGRESS, INIT_ID, 1);
        CVodeSetNonlinConvCoef(m_cvodeMem, coef);
    }
    return true;
}

void MorvenaCvodeSolver::openMonitorFile() {
    // a continued run appends to the file of the run it continues
    if (m_init.solverSettings.cvodeSettings.useMonitorsFile) {
        const std::string path = m_projectFile.str() + ".cvode_monitors";
        if (m_solverFlags.restart) {
            m_monitorStream = new std::ofstream(path, std::ios::out | std::ios::app);
            *m_monitorStream << '\n';
        }
        else
            m_monitorStream = new std::ofstream(path, std::ios::out | std::ios::trunc);
    }
    writeMonitorHeader();
}

bool MorvenaCvodeSolver::initLinearSolver() {
    const long n = static_cast<long>(m_nElements) * m_nEquations;
    const long band = std::min<long>((static_cast<long>(m_bandWidth) + 1) * m_nEquations - 1, std::max(0L, n - 1));
    // Where an element's right-hand side depends only on itself and the
    // elements it shares a side with, the Jacobian needs only a few
    // right-hand-side calls (elements far enough apart are perturbed
    // together); field conditions, heat pipes and the other balance
    // equations may couple elements further apart.
    bool local = m_combination == 1 || m_combination == 2 || m_combination == 3 || m_combination == 35;
    for (const MORVENA::MorElement & el : m_elements)
        if (!el.fieldConds.empty())
            local = false;
    for (const MORVENA::MorFieldCond & fc : m_fieldConds)
        if (fc.type == MORVENA::MorFieldCond::GAS_CONVECTION)
            local = false;
    for (const MORVENA::MorBoundaryCond & bc : m_boundaryConds)
        if (bc.isHeatPipe() || bc.type == MORVENA::MorBoundaryCond::ROOM)
            local = false;
    std::vector<std::vector<long> > neighbours;
    if (local) {
        neighbours.resize(static_cast<std::size_t>(m_nElements));
        for (const MORVENA::MorSide & side : m_sides) {
            if (side.element1 == nullptr || side.element2 == nullptr)
                continue;
            neighbours[static_cast<std::size_t>(side.element1->number)].push_back(side.element2->number);
            neighbours[static_cast<std::size_t>(side.element2->number)].push_back(side.element1->number);
        }
    }
    if (useSparseLinearSolver(local, band)) {
        const long nnz = CVSlsElementNonZeros(m_nElements, m_nEquations, neighbours);
        int res = nnz > 0 ? CVKLU(m_cvodeMem, n, nnz, CSC_MAT) : CVSLS_ILL_INPUT;
        if (res != CVSLS_SUCCESS) {
            const char * text = res == CVSLS_MEM_FAIL ? "CVKLU memory initialization error (problem too large?)"
                              : res == CVSLS_ILL_INPUT ? "CVKLU init error (wrong input?)" : "CVKLU init error";
            ZBL::message(text, ZBL::MSG_ERROR, INIT_ID, -1);
            return false;
        }
        if (CVSlsSetElementNeighbours(m_cvodeMem, m_nElements, m_nEquations, neighbours) != CVSLS_SUCCESS) {
            ZBL::message("CVKLU init error (element neighbours)", ZBL::MSG_ERROR, INIT_ID, -1);
            return false;
        }
        setLinearSetupControls(true);
    }
    else {
        int res = CVBand(m_cvodeMem, n, band, band);
        if (res != CVDIRECT_SUCCESS) {
            const char * text = res == CVDIRECT_MEM_FAIL ? "CVBand memory initialization error (problem too large?)"
                              : res == CVDIRECT_ILL_INPUT ? "CVBand init error (wrong input?)" : "CVBand init error";
            ZBL::message(text, ZBL::MSG_ERROR, INIT_ID, -1);
            return false;
        }
        if (local && CVBandSetElementNeighbours(m_cvodeMem, m_nElements, m_nEquations, neighbours) != CVDIRECT_SUCCESS) {
            ZBL::message("CVBand init error (element neighbours)", ZBL::MSG_ERROR, INIT_ID, -1);
            return false;
        }
        setLinearSetupControls(false);
    }
    return true;
}

void MorvenaCvodeSolver::setLinearSetupControls(bool sparse) {
    // Measured (bench/process/solver_compare.cpp: instruction counts, and the
    // deviation from runs with REL_TOL 1e-7, which must not grow): both
    // solvers keep CVODE's own controls, at most 20 steps between set-ups
    // and a change of gamma of at most 30 %.
    // - Banded (1D walls): the set-ups follow changes of the step size, not
    //   the step limit; 50 steps changed the Jacobians of the example wall's
    //   year by 0.2 % and its instructions by less than a rounding-level
    //   change of the trajectory does (about 2 %).
    // - Sparse (2D grids): longer reuse (50 steps, a gamma change of 60 %,
    //   or both) saved 2 to 6 % of the example corner's instructions and
    //   more on a 100 x 100 grid, but let the deviation at the inner corner
    //   grow 1.4 to 45 times.
    const long msbp = 20;
    const double dgmax = 0.3;
    (void)sparse;
    CVodeSetLSetupFrequency(m_cvodeMem, msbp);
    CVodeSetDeltaGammaMaxLSetup(m_cvodeMem, dgmax);
}

unsigned int MorvenaCvodeSolver::rightHandSideThreads() const {
    // Every side flux of these combinations reads the element states and
    // writes only the rows of its own side.
    if (!(m_combination == 1 || m_combination == 2 || m_combination == 3 || m_combination == 35))
        return 1;
    if (const char * text = std::getenv("MORVENA_SOLVER_THREADS")) {
        char * end = nullptr;
        const long n = std::strtol(text, &end, 10);
        if (end != text && *end == '\0' && n >= 1 && n <= 64)
            return static_cast<unsigned int>(n);
    }
    // Measured (bench/process/solver_compare.cpp, cases large and corner):
    // below a few thousand elements, waking the threads twice per
    // right-hand side costs more than the split loops save.
    bool wide = false, high = false;
    for (const MORVENA::MorElement & el : m_elements) {
        wide = wide || el.x > 0;
        high = high || el.y > 0;
    }
    if (!wide || !high || m_elements.size() < PARALLEL_MIN_ELEMENTS)
        return 1;
    return std::max(1u, std::min(MAX_THREADS, std::thread::hardware_concurrency()));
}

void MorvenaCvodeSolver::useThreads(unsigned int threads) {
    m_threads.reset();
    m_parallelSides.clear();
    m_serialSides.clear();
    if (threads <= 1)
        return;
    for (std::size_t s = 0; s < m_sides.size(); ++s) {
        const MORVENA::MorSide & side = m_sides[s];
        const bool inner = side.element1 != nullptr && side.element2 != nullptr && side.boundaryConds.empty();
        (inner ? m_parallelSides : m_serialSides).push_back(static_cast<unsigned int>(s));
    }
    m_threads.reset(new ElementThreadPool(threads));
}

bool MorvenaCvodeSolver::useSparseLinearSolver(bool localJacobian, long halfBandwidth) const {
    // The sparse Jacobian needs the pattern of the element neighbours.
    if (!localJacobian || m_linearSolverKind == LS_BAND)
        return false;
    return m_linearSolverKind == LS_SPARSE || halfBandwidth >= SPARSE_MIN_HALF_BANDWIDTH;
}

void MorvenaCvodeSolver::run() {
    if (!m_initialized)
        throw ZBL::Exception("Solver not initialized!", RUN_ID);
    try {
        initStep();
        runStep(m_tEnd, false);
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, RUN_ID, -1);
        throw ZBL::Exception("Simulation stopped!", RUN_ID);
    }
}

void MorvenaCvodeSolver::initStep() {
    if (!m_initialized)
        throw ZBL::Exception("Solver not initialized!", INITSTEP_ID);
    m_lastFeedbackT = m_t;
    m_lastFeedbackElapsed = 0;
    m_speedHistory.push_back(std::make_pair(0.0, m_tStart));
    if (m_init.balanceEquations[MORVENA::MorInit::BE_AIR]) {
        for (MORVENA::MorClimateCond & cc : m_climateConds)
            cc.calcCurrentValue(m_t + m_startTimeOffset);
        // a continued run goes on with the field in force at its restart point
        if (!m_pressureFieldCarried) {
            std::fill(m_airMassFlux.begin(), m_airMassFlux.end(), 0.0);
            update(m_t, nvData(m_y));
            updatePressureField(m_t);
        }
    }
    update(m_t, nvData(m_y));
    if (!m_solverFlags.restart || m_runId.empty())
        writeRunIdentity();
    if (!m_solverFlags.restart) {
        writeOutput(m_t);
        // the restart point of the start: a run stopped before its first
        // output interval is continued from here
        writeRestartFile(m_t);
    }
    m_stopWatch.start();
}

void MorvenaCvodeSolver::runStep(double tEnd, bool restoreCheckpoint) {
    if (!m_initialized)
        throw ZBL::Exception("Solver not initialized!", RUNSTEP_ID);
    if (restoreCheckpoint) {
        m_t = m_tCheckpoint;
        if (m_init.balanceEquations[MORVENA::MorInit::BE_ICE])
            s_lastFreezeThawTime = m_t;
        copyVector(m_yCheckpoint, m_y);
        int res = CVodeReInit(m_cvodeMem, morvenaCvodeRhs, m_t, m_y, CV_SV, m_relTol, m_absTol);
        if (res != CV_SUCCESS)
            throw ZBL::Exception(ZBL::FormatString("Error during re-initialization of CVODE solver, error code = %1.")
                                 .arg(res), RUNSTEP_ID);
    }
    else {
        copyVector(m_y, m_yCheckpoint);
        m_tCheckpoint = m_t;
    }
    m_tEnd = tEnd >= 0 ? tEnd : m_duration;
    m_lastFailureTime = m_t;
    m_failureCount = 0;
    updateNextOutputTime(m_t, m_tEnd);
    m_nextFeedbackTime = m_stopWatch.difference() / 1000 + 15;

    const MORVENA::MorSolverCVODESettings & cvode = m_init.solverSettings.cvodeSettings;
    unsigned int stalledSteps = 0;     // successful steps in a row that left the time where it was
    try {
        while (m_t < m_tEnd) {
            updatePressureField(m_t);
            double tReached = m_t;
            const double tBefore = m_t;
            const int res = CVode(m_cvodeMem, m_tEnd, m_y, &tReached, CV_ONE_STEP);
            m_t = tReached;
            if (m_abortRequested)
                throw ZBL::Exception("Aborting solver...", "[MorvenaCvodeSolver::writeFeedbackFromF]");

            if (m_stopWatch.difference() / 1000 > m_nextFeedbackTime) {
                m_nextFeedbackTime += 15;
                if (m_verbosity != 0)
                    writeFeedback(m_t, " *");
                else
                    ZBL::message("", ZBL::MSG_PROGRESS, nullptr, -1);
            }

            if (res < 0) {
                if (res == CV_ILL_INPUT)
                    throw ZBL::Exception("CVODE Error: Wrong input...", RUNSTEP_ID);
                if (!cvode.useAutoRecover)
                    throw ZBL::Exception(integratorFailureText("Convergence error, giving up (auto-recover is "
                                                               "disabled)! Maybe the tolerances are set too low or "
                                                               "the minimum time step limit is too large?", m_t),
                                         RUNSTEP_ID);
                // the recovery gives up: the reason, and the climate values
                // at the time that failed (a value far outside its range
                // fails every step there)
                try {
                    adjustTolerances(true);
                }
                catch (ZBL::Exception & ex) {
                    throw ZBL::Exception(integratorFailureText(ex.what(), m_t), ex.location());
                }
                continue;
            }

            // A step lost in the rounding of the time (from 2^24 s on, a step
            // of 1e-9 s leaves the time as it was) is no failure for the
            // integrator, and the run would go on taking such steps forever.
            if (timeStalled(tBefore, m_t)) {
                if (++stalledSteps >= MAX_STALLED_STEPS)
                    throw ZBL::Exception(stalledTimeText(m_t, stalledSteps), RUNSTEP_ID);
            }
            else
                stalledSteps = 0;

            if (cvode.useMonitorsFile && cvode.useOneStepMonitors)
                writeMonitorRow();
            if (m_collectLocalErrors)
                updateLocalErrorMaxima();
            integrateFluxes();
            while (m_nextOutputTime <= m_t) {
                const int dky = CVodeGetDky(m_cvodeMem, m_nextOutputTime, 0, m_yOutput);
                if (dky == CV_BAD_T)
                    throw ZBL::Exception("m_nextOutputTime out of range while interpolating outputs", RUNSTEP_ID);
                if (dky != CV_SUCCESS)
                    throw ZBL::Exception("Couldn't interpolate output values.", RUNSTEP_ID);
                update(m_nextOutputTime, nvData(m_yOutput));
                writeOutput(m_nextOutputTime);
                if (cvode.useMonitorsFile && !cvode.useOneStepMonitors)
                    writeMonitorRow();
                writeRestartFile();
                writeFeedback(m_nextOutputTime, "");
                if (m_nextOutputTime >= m_tEnd)
                    break;
                updateNextOutputTime(m_nextOutputTime, m_tEnd);
            }
            // Tightening re-initialises the integrator, which discards the
            // dense output, the step size and the error estimates of the
            // step just taken; so it comes after everything that reads them.
            if (m_toleranceLevel > 0)
                adjustTolerances(false);
        }
        updateRoomInterfaces();
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, RUNSTEP_ID, -1);
        ZBL::message(ZBL::FormatString("Simulation aborted before reaching next output time : %1 s")
                     .arg(m_nextOutputTime), ZBL::MSG_ERROR, RUNSTEP_ID, -1);
        throw ZBL::Exception("Solver aborted!", RUNSTEP_ID);
    }
}

} // namespace MORVENA_SOLVER_LIB


namespace MORVENA_SOLVER_LIB {

std::vector<std::pair<std::string, RecordCut>> MorvenaCvodeSolver::recordsAfterRestartPoint() const {
    std::vector<std::pair<std::string, RecordCut>> cuts;
    std::ifstream in((m_outputDir / "restart.txt").absolutePath().str().c_str());
    std::string line;
    if (!in || !std::getline(in, line))
        return cuts;     // reported when the restart state is read
    ZBL::dropByteOrderMark(line);
    std::vector<double> values;
    ZBL::string2vector(line, values);
    if (values.empty())
        return cuts;
    for (std::size_t i = 0; i < m_outputFiles.size(); ++i) {
        const MORVENA::MorOutputFile & file = m_outputFiles[i];
        const MORVENA::MorOutputFormat & fmt = *file.fmt();
        const std::size_t count = fmt.type == MORVENA::MorOutputFormat::FLUX ? file.sides.size()
                                                                             : file.elements.size();
        // Deviation: each file is checked against the header the run would
        // write for its output now, and its records up to the restart point
        // against what the run writes (see recordsAfter()); a file of an
        // output that gets none is left alone.
        if (!MORVENA::MorOutputs::createsFile(fmt, m_init.balanceEquations)) {
            cuts.emplace_back(file.path.str(), RecordCut());
            continue;
        }
        MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData expected;
        MORVENA::MorOutputs::headerFields(expected, file, ZBL::Path());
        const double closest = file.grid() != nullptr ? closestOutputTimes(*file.grid(), values.front()) : 0;
        // Deviation: the records kept are those of the grid's output times,
        // each once and in order (see RecordGrid): a record swapped, moved,
        // copied, deleted or off the grid is refused, naming its line.
        RecordGrid times;
        const bool checked = writesRecords(i);
        if (checked) {
            times.grid = *file.grid();
            times.atStart = !(fmt.type == MORVENA::MorOutputFormat::FLUX &&
                              fmt.timeType != MORVENA::MorOutputFormat::TT_INTEGRAL);
            // grids changed since the restart point: its records after the
            // seal's time are those of the grids before, which must be
            // output times of the grid now
            times.changed = m_restartSeal.present && m_restartSeal.checkHolds &&
                            m_restartSeal.grids != m_gridsFingerprint;
            times.since = times.changed ? std::min(m_restartSeal.since, m_recordsSince) : m_recordsSince;
        }
        cuts.emplace_back(file.path.str(), recordsAfter(file.path.str(), fmt, count, values.front(), &expected,
                                                        closest, checked ? &times : nullptr));
    }
    return cuts;
}

bool MorvenaCvodeSolver::lockResultsFolder(const MORVENA::MorProject & project) {
    const ZBL::Path folder = project.placeholders.resolve(project.outputs.outputFolder).absolutePath();
    if (m_runLock.holdsFolder(folder.str()) || folder.str() == m_unlockableFolder)
        return true;
    m_runLock.release();
    // A folder that does not exist yet is created by the set-up, which is
    // then called again; a path that names a file is refused there.
    if (!folder.isDirectory())
        return true;
    try {
        if (m_runLock.lockFolder(folder.str())) {
            if (m_resultsFolderOwned)
                m_resultsFolderOwned();
            return true;
        }
    }
    catch (ZBL::Exception & ex) {
        // a folder that cannot be locked (read-only, or a file system
        // without locks) is run as before, without the protection
        m_unlockableFolder = folder.str();
        // the lock's reason ends with the system's text, which has no full stop
        std::string reason = ex.what();
        if (!reason.empty() && reason.back() != '.')
            reason += '.';
        ZBL::message(reason + " A second run of this results folder is not detected.\n",
                     ZBL::MSG_WARNING, INIT_ID, -1);
        if (m_resultsFolderOwned)
            m_resultsFolderOwned();
        return true;
    }
    m_resultsFolderBusy = true;
    ZBL::message("Another run is using the results folder '" + folder.str() + "'. This run does not start.",
                 ZBL::MSG_ERROR, INIT_ID, -1);
    return false;
}

void MorvenaCvodeSolver::continueTimeIntegrals(const std::vector<std::pair<std::string, RecordCut>> & cuts) {
    // Deviation from integrals that start at 0 in every run: a continued run
    // goes on from the last record of each time-integral file (see
    // IntegralContinuation); the restart file itself stays as it is.
    m_integralStart.assign(m_outputFiles.size(), std::vector<double>());
    std::size_t most = 0;
    for (std::size_t i = 0; i < m_outputFiles.size() && i < cuts.size(); ++i) {
        const MORVENA::MorOutputFile & file = m_outputFiles[i];
        const MORVENA::MorOutputFormat & fmt = *file.fmt();
        const RecordCut & cut = cuts[i].second;
        if (fmt.type != MORVENA::MorOutputFormat::FLUX || fmt.timeType != MORVENA::MorOutputFormat::TT_INTEGRAL ||
            cut.lastKept.empty())
            continue;
        m_integralStart[i] = IntegralContinuation::startFromRecord(file, cut.lastKept);
        most = std::max(most, m_integralStart[i].size());
    }
    m_startedIntegralBuffer.assign(most, 0.0);
}

void MorvenaCvodeSolver::warnUncarriedOutputs(const std::vector<std::pair<std::string, RecordCut>> & cuts,
                                              const std::vector<bool> & carried) {
    // What "restart_outputs.txt" carries makes the first time mean and the
    // time integrals after the restart point those of the uninterrupted run;
    // without it (a restart point of an older version, or a file that could
    // not be written) a file whose last record lies before the restart
    // point misses the time in between. Before the restart point of the
    // start of the simulation lies nothing to carry.
    if (m_t <= 0)
        return;
    std::vector<double> values;
    for (std::size_t i = 0; i < m_outputFiles.size() && i < cuts.size(); ++i) {
        const MORVENA::MorOutputFile & file = m_outputFiles[i];
        const MORVENA::MorOutputFormat & fmt = *file.fmt();
        const RecordCut & cut = cuts[i].second;
        if ((i < carried.size() && carried[i]) || cut.lastKeptAtRestart || !fileTimeIntegrals(i, m_t, values))
            continue;
        if (fmt.timeType == MORVENA::MorOutputFormat::TT_INTEGRAL) {
            if (!m_integralStart[i].empty())
                ZBL::message(ZBL::FormatString("Time integrals of '%1' continue from its last record, which lies "
                                               "before the restart point: the flux in between is missing from "
                                               "them.\n").arg(file.path.str()),
                             ZBL::MSG_WARNING, INIT_ID, -1);
            continue;
        }
        if (file.grid() == nullptr)
            continue;
        // the first record after the restart point
        MORVENA::MorOutputGrid grid = *file.grid();
        grid.cachedNextOutputTime = 0;
        const double next = grid.nextOutputTime(m_t);
        const std::size_t count = file.sides.size();
        ZBL::message(ZBL::FormatString("The time mean of '%1' at %2 %3, its first record after the restart point, "
                                       "covers only the time since the restart point: what lies before it was not "
                                       "carried over.\n")
                     .arg(file.path.str()).arg(recordTime(fmt, count, next)).arg(fmt.timeUnit.name()),
                     ZBL::MSG_WARNING, INIT_ID, -1);
    }
}

void MorvenaCvodeSolver::trimResultFilesForContinuation(const std::vector<std::pair<std::string, RecordCut>> & cuts) {
    for (const auto & cut : cuts) {
        applyRecordCut(cut.first, cut.second);
        if (cut.second.records > 0)
            ZBL::message(ZBL::FormatString("Removed %1 record(s) after the restart point from '%2'\n")
                         .arg(static_cast<unsigned long>(cut.second.records)).arg(cut.first),
                         ZBL::MSG_PROGRESS, "[MorvenaCvodeSolver::init]", 2);
    }
}

} // namespace MORVENA_SOLVER_LIB
