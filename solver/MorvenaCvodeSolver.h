#ifndef MORVENA_SOLVER_MORVENACVODESOLVER_H
#define MORVENA_SOLVER_MORVENACVODESOLVER_H

/*  The solver object of one simulation run.

    One class, two areas, several source files:

    DRIVER   (solver/MorvenaCvodeSolver*.cpp without "Physics" in the name):
             construction, reset, initialisation, the time loop, the arrays,
             the state vector and tolerances, tolerance recovery, the restart
             file, progress feedback, the monitor file and output writing;
             hooks of the room-interface, pollutant, air-flow and salt
             modules (MorvenaCvodeSolverModules.cpp).
    PHYSICS  (solver/MorvenaCvodeSolverPhysics*.cpp): the right-hand side of
             the balance equations, the state decomposition, fluxes, sources,
             range restrictions, the initial and the restart state.

    The driver calls exactly four physics operations: calculate(), update(),
    setInitialFields() and setRestartFields() (the physics entry points).
    They are defined in their own translation unit(s) and the driver calls
    no other physics member, so that a test can link its own small
    definitions of these four (a physics with a known answer) in place of the
    real ones.

    State vector layout: per element (element-major) m_nEquations entries in
    the order energy density, moisture mass density, salt species masses
    (dissolved first, then solids; plus the virtual charge in the mixture
    model), pollutant mass density in the pore air, sorbed pollutant mass
    density; each only when its balance equation is on.

    Combination code m_combination: energy 1, moisture 2, air 4, salt 8,
    pollutant 16, ice 32 (only with moisture); accepted 1, 2, 3, 5, 7, 11,
    17, 19, 21, 23, 35.

    Side flows are flows through the whole side (W, kg/s), positive from the
    side's element1 to its element2. Component 0 of every summed flux or
    source vector is the sum of its other components.
*/

#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>
#include <memory>

#include "base/Parameter.h"
#include "base/Path.h"
#include "base/StopWatch.h"
#include "base/ptr_list.h"

#include "model/FreezeThaw.h"
#include "model/MaterialDescription.h"
#include "model/MorBoundaryCond.h"
#include "model/MorClimateCond.h"
#include "model/MorContactCond.h"
#include "model/MorDisc.h"
#include "model/MorElement.h"
#include "model/MorFieldCond.h"
#include "model/MorInit.h"
#include "model/MorInitialCond.h"
#include "model/MorOutputFile.h"
#include "model/MorOutputFormat.h"
#include "model/MorOutputGrid.h"
#include "model/MorSide.h"
#include "model/MorWallData.h"
#include "model/SolverFlags.h"

#ifndef MORVENA_NO_SALT
#include "substances/SaltLibrary.h"
#endif

#include "solver/CvodeAdapter.h"
#include "solver/ElementThreadPool.h"
#include "solver/MorOutputHistory.h"
#include "solver/RecordBuffer.h"
#include "solver/RestartSeal.h"
#include "solver/ResultFileContinuation.h"
#include "solver/RotatingFileWriter.h"
#include "base/RunLock.h"

namespace MORVENA {
class MorProject;
class RoomInterface;
}
namespace SALT_LIB {
class Species;
}
namespace POLLUTANT_LIB {
class PollutantLibrary;
}
namespace AIRFLOW_LIB {
class AirFlowLibrary;
}

namespace MORVENA_SOLVER_LIB {

class SaltSolution;

class MorvenaCvodeSolver {
public:
    /*! What the progress callback receives. */
    struct FeedbackInfo {
        bool    atOutputTime;       ///< True at an output time, false from the 15-second timer.
        double  t;                  ///< Simulation time, s.
        double  currentSpeed;       ///< Simulated seconds per real second over the recent past.
        double  timeToCompletion;   ///< Estimated real seconds to the end, -1 when unknown.
    };
    typedef void (*ProgressCallback)(FeedbackInfo info);

    /*! Number of components of the per-side flux vectors and per-element
        source vectors. */
    enum {
        NUM_HEAT_FLUX_COMPONENTS        = 10,
        NUM_MOISTURE_FLUX_COMPONENTS    = 7,
        NUM_VOC_FLUX_COMPONENTS         = 3,
        NUM_RAIN_FLUX_COMPONENTS        = 7,    ///< boundary components: 5 normal rain, 6 rain run-off
        NUM_HEAT_SOURCE_COMPONENTS      = 3,
        NUM_MOISTURE_SOURCE_COMPONENTS  = 3,
        NUM_VOC_GAS_SOURCE_COMPONENTS   = 4,
        NUM_VOC_SORBED_SOURCE_COMPONENTS= 3
    };

    /*! Combination code bits. */
    enum combination_bits_t {
        BE_H = 1, BE_M = 2, BE_A = 4, BE_S = 8, BE_P = 16, BE_ICE = 32
    };

    // =========================================================================
    // DRIVER: object, initialisation, time loop
    // =========================================================================

    /*! Every member empty, no callback, not initialised. Does not call reset(). */
    MorvenaCvodeSolver();
    /*! reset(), then the members are destroyed. */
    ~MorvenaCvodeSolver();
    MorvenaCvodeSolver(const MorvenaCvodeSolver &) = delete;
    MorvenaCvodeSolver & operator=(const MorvenaCvodeSolver &) = delete;

    /*! Back to the state before init(): releases the integrator, vectors,
        streams and arrays. Tolerates members never allocated. */
    void reset();
    /*! Prepares a run of \a project. Never throws: reports the causes as
        errors, then "Error during initialization of solver!", and returns
        false. */
    bool init(const MORVENA::MorProject & project);
    /*! The direct solver of the Newton systems. Automatic: the banded one
        (CVBand) for 1D constructions and narrow bands, the sparse one
        (CVKLU) where the half-bandwidth of the Newton matrix is at least
        SPARSE_MIN_HALF_BANDWIDTH unknowns and every element's right-hand
        side depends only on itself and its neighbours (the sparse Jacobian
        is built on that pattern; otherwise the banded solver is kept). The
        factorisation of a band costs about N·m² for the half-bandwidth m,
        which grows with the width of a 2D construction, while the sparse
        factors of a grid stay close to its neighbour pattern. */
    enum LinearSolverKind { LS_AUTOMATIC, LS_BAND, LS_SPARSE };
    static const long SPARSE_MIN_HALF_BANDWIDTH = 16;
    /*! True when the integrator is to use the sparse direct solver. */
    bool useSparseLinearSolver(bool localJacobian, long halfBandwidth) const;
    /*! Gives the integrator m_cvodeMem its direct solver of the Newton
        systems (banded or sparse, m_linearSolverKind) with the
        difference-quotient Jacobian by element groups where it applies;
        reports a failure as an error and returns false. */
    bool initLinearSolver();
    /*! Threads of the right-hand side: from PARALLEL_MIN_ELEMENTS elements
        on (never for a construction one element wide or high) and for the
        balance-equation combinations whose side fluxes touch only their own
        side, the fluxes of the inner sides, the sources of the elements
        (without field conditions), the divergence of every element and the
        time integrals of the side fluxes are split over up to MAX_THREADS
        threads. The environment
        variable MORVENA_SOLVER_THREADS (1 to 64) replaces that choice for any
        grid of such a combination; 1 is the plain loop. Results do not
        depend on the number of threads. */
    static constexpr unsigned int PARALLEL_MIN_ELEMENTS = 2500;
    static constexpr unsigned int MAX_THREADS = 4;
    /*! The number of threads for the right-hand side of this grid (1: none). */
    unsigned int rightHandSideThreads() const;
    /*! Makes the pool of \a threads threads and the list of sides computed in
        parallel (1: no pool). */
    void useThreads(unsigned int threads);
    /*! How often the integrator renews its Newton matrix, for the sparse
        (\a sparse) or the banded solver. */
    void setLinearSetupControls(bool sparse);
    /*! initStep() then runStep(m_tEnd, false); any failure is reported and
        rethrown as ZBL::Exception "Simulation stopped!". */
    void run();
    /*! Progress statistics, initial state update, first outputs (not in a
        continued run), stop watch start. */
    void initStep();
    /*! Integrates to \a tEnd (negative: the duration), optionally from the
        checkpoint of the previous run step. Failures inside the loop end in
        ZBL::Exception "Solver aborted!". */
    void runStep(double tEnd, bool restoreCheckpoint);
    /*! Refuses (ZBL::Exception naming the file) a time-mean flux output that
        covers no side: no record of it could be written. */
    void checkMeanFluxOutputsCoverSides() const;
    /*! The reason a run whose time stays at \a t for \a steps integrator
        steps is given up: the time (seconds and date), the step size and the
        value of every climate condition there. */
    std::string stalledTimeText(double t, unsigned int steps);
    /*! \a reason, the integrator's failure at \a t that ends the run, with
        the time and the value of every climate condition there (and the file
        it comes from), as a value far outside its range makes it fail. */
    std::string integratorFailureText(const std::string & reason, double t);
    /*! " Climate values at that time and 1 s later:" and one line per
        climate condition: its name, quantity, the two values in the base
        unit and, for data from a file, the file. Empty without climate
        conditions. */
    std::string climateValuesText(double t);

    // --- arrays --------------------------------------------------------------
    /*! Sizes and initialises the per-element, per-side and per-grid arrays. */
    void allocateArrays();
    /*! m_nextOutputTime = earliest next grid output time after \a t, at most \a tEnd. */
    void updateNextOutputTime(double t, double tEnd);
    /*! Largest weighted local errors of energy and moisture (combination 3 only). */
    void updateLocalErrorMaxima();
    /*! Time integration of the side fluxes over the last step; freeze-thaw update. */
    void integrateFluxes();

    // --- state vector and tolerances -----------------------------------------------
    /*! Combination code, m_nEquations and the five state-sized vectors. */
    void initSolutionVector();
    /*! The absolute tolerance vector. */
    void initTolerances(const MORVENA::MorProject & project);
    /*! The records of a continued run's result files written after the time
        of the restart file (left by a run killed between writing its records
        and its restart point), file by file, found without changing a file;
        throws naming a file that cannot be read. */
    std::vector<std::pair<std::string, RecordCut>> recordsAfterRestartPoint() const;
    /*! Removes the records found by recordsAfterRestartPoint(). */
    void trimResultFilesForContinuation(const std::vector<std::pair<std::string, RecordCut>> & cuts);
    /*! Sets m_integralStart from the last records that \a cuts keep (one
        entry per output file, in their order; a new run passes none). */
    /*! Takes the lock of the project's results folder (ZBL::RunLock) when
        the folder exists; false, with the error message, when another run
        holds it. Kept from one init() to the next of the same folder. */
    bool lockResultsFolder(const MORVENA::MorProject & project);
    void continueTimeIntegrals(const std::vector<std::pair<std::string, RecordCut>> & cuts);
    /*! Warns of each time-mean or time-integral flux file of a continued run
        whose last record lies before the restart point and whose values
        there were not \a carried (carryOutputsAcrossRestart()): its next
        record misses the time in between. */
    void warnUncarriedOutputs(const std::vector<std::pair<std::string, RecordCut>> & cuts,
                              const std::vector<bool> & carried);
    /*! Number of set bits of \a bits. */
    static unsigned int bitCount(unsigned long bits);

    // --- tolerance recovery ------------------------------------------------------------
    /*! Loosens (\a failure) or tightens the relative tolerance and re-initialises CVODE. */
    void adjustTolerances(bool failure);

    // --- restart file ------------------------------------------------------------------
    /*! Writes "restart.txt" (previous one kept as "restart.txt.backup") for
        the output time m_nextOutputTime. */
    void writeRestartFile();
    /*! The same for the time \a t: first "restart_outputs.txt" (backup
        "restart_outputs.txt.backup"), what the time-mean and time-integral
        flux outputs carry across the restart point, then "restart.txt". */
    void writeRestartFile(double t);
    /*! The text of "restart_outputs.txt" at the restart time \a t (its first
        line, the time, as in "restart.txt"): one line per output file, in
        their order, "MEAN", "INTEGRAL" or "-", the start of the interval
        (s; -1 for "-"), the number of values and the values (one per side of
        the file: for MEAN the time integrals since the start of the
        interval, for INTEGRAL those since the start of the simulation), then
        the file's name. False when no output carries values (the file is
        then not written). */
    bool restartOutputsText(double t, std::string & text);
    /*! Whether the restart point at \a t needs "restart_outputs.txt": a
        time-mean or time-integral flux output carries values that its result
        file does not hold at \a t (its grid has no output time there). Where
        every such file has its record at \a t (or \a t is the start of the
        simulation) the continued run takes what it needs from the records,
        and no file is written. */
    bool restartOutputsNeeded(double t) const;
    /*! Reads "restart_outputs.txt" or its backup (\a name) into the lines
        of its outputs, without its first line (the time, into \a time) and
        its last one (the run and the check of the content, the run into
        \a run). False when the file is missing, cut or altered. */
    bool readRestartOutputs(const char * name, double & time, std::string & run,
                            std::vector<std::string> & lines) const;
    /*! A new run (or a continued one whose restart point has none): writes
        "restart_run.txt", which identifies the run by its project and the
        moment it started, once at its start; the carried outputs of its
        restart points name that run. A file that cannot be written is
        warned of. */
    void writeRunIdentity();
    /*! Whether the run file's project \a runProject, which is not this
        project's path, is this project moved (or copied) to another folder
        with its results: the same file name, and the result files (\a cuts)
        written by a run of \a runProject (none by a third project). */
    bool movedWithResults(const std::string & runProject,
                          const std::vector<std::pair<std::string, RecordCut>> & cuts) const;
    /*! A continued run: refuses, before any file changes, a restart point
        that is not this run's: a run file of another project, a carried
        outputs file of another run, result files that hold records of more
        than one output time after the restart time (\a cuts). Takes the
        run's identity into m_runId. Throws ZBL::Exception naming the file. */
    void checkRestartPointIsThisRuns(const std::vector<std::pair<std::string, RecordCut>> & cuts);
    /*! A continued run: takes the run's identity from "restart_run.txt"
        into m_runId (empty where there is none); refuses (ZBL::Exception
        naming the file) one that names another project, where the result
        files (\a cuts) do not tell that project moved here. */
    void takeRunIdentity(const std::vector<std::pair<std::string, RecordCut>> & cuts);
    /*! The check of the output files' grids of this run: each file's name,
        its grid's intervals and, where its last interval runs to the end of
        the simulation, the duration (see RestartSeal). */
    std::string gridsFingerprint() const;
    /*! A continued run: reads the seal of "restart.txt" into m_restartSeal
        and sets m_recordsSince (the seal's where its grids are this run's,
        else the restart time \a t). */
    void takeRestartSeal(double t);
    /*! A continued run, before the restart state is read: refuses, before
        any file changes, a restart file whose line 1 holds a damaged seal,
        whose time \a t is no output time of the run nor one at which it was
        stopped, or whose content is not what its run wrote (the seal's
        check fails); warns of one without a seal (written by an earlier
        version), whose state is then checked as it is read. Needs the seal
        taken by takeRestartSeal() and the output grids prepared. Throws
        ZBL::Exception naming the file. */
    void checkRestartContent(double t);
    /*! A continued run: refuses, before any file changes, a sealed restart
        file that another run wrote (its seal names another run than
        "restart_run.txt"); warns where "restart_run.txt" names no run. Its
        content is checked by checkRestartContent() before. Throws
        ZBL::Exception naming the file. */
    void checkRestartSeal();
    /*! A continued run: refuses, before any file changes, a restart file
        whose state (evaluated at the restart time) does not give the
        records of the restart time that the result files (\a cuts) hold,
        for the outputs of the state itself (temperature, energy and
        moisture densities, relative humidity). Throws ZBL::Exception naming
        the files. True when some record was compared (and held the state):
        the restart point is then this run's. */
    bool checkRestartStateGivesItsRecords(const std::vector<std::pair<std::string, RecordCut>> & cuts);
    /*! Reads what restartOutputsText() wrote for the restart time \a t from
        "restart_outputs.txt" or its backup (the one of that time) and sets
        the time-mean histories and m_integralStart from it. Returns, per
        output file, whether its values were taken. */
    std::vector<bool> carryOutputsAcrossRestart(double t);
    /*! The time integrals at \a t of output file \a i, by position in its
        side list, for a time-mean or time-integral flux output that writes
        records; false (and \a values empty) for any other output. */
    bool fileTimeIntegrals(std::size_t i, double t, std::vector<double> & values);
    /*! A new run: removes the restart point of an earlier run of the results
        folder (both restart files and both output files beside them), so that
        none is left beside this run's results; throws ZBL::Exception naming
        a file that stays. */
    void withdrawRestartPoint() const;
    /*! Creates, renames and removes a probe file in the results folder: a
        run that could not replace its restart file would leave the previous
        run's restart point beside its own results. Throws ZBL::Exception
        naming the folder when a step fails. */
    void checkResultsFolderWritable() const;
    /*! For a run whose restart point lies at the end of the simulation
        time: refuses (ZBL::Exception naming the file) a result file that is
        missing, empty or ends before the last output time of its grid, as
        checkResultFilesReachRestartPoint() does for any continued run. */
    std::vector<std::pair<std::string, RecordCut>> checkResultFilesOfCompleteRun();
    /*! A continued run: each result file of an output that writes records
        holds those of its grid up to the restart time \a t (kept by \a cuts);
        throws ZBL::Exception naming the first file that ends before (also an
        empty one, or one whose record of that time is damaged). A missing
        file is warned of, naming where its records start. */
    void checkResultFilesReachRestartPoint(const std::vector<std::pair<std::string, RecordCut>> & cuts,
                                           double t);
    /*! Whether output file \a i gets a result file with records (its
        quantity needs no equation that is off, and the time loop writes its
        kind of output). */
    bool writesRecords(std::size_t i) const;
    /*! The time of the restart point in "restart.txt"; false when the file
        or its time cannot be read. */
    bool restartPointTime(double & t) const;

    // --- progress and monitor file ----------------------------------------------------
    /*! One feedback line and the progress callback; returns the next deadline (stop-watch s). */
    double writeFeedback(double t, const std::string & suffix);
    void writeMonitorHeader();
    void writeMonitorRow();

    // --- outputs -----------------------------------------------------------------------
    /*! Derived quantities, due grids and one record per due output file. */
    void writeOutput(double t);
    /*! Column \a column of a per-side flux table, converted and written. */
    void writeSingleValueFlux(double t, const MORVENA::MorOutputFile & file, std::ostream & out,
                              const std::vector<std::vector<double> > & table, unsigned int column);
    /*! Plain per-side values (at the side's number, or \a byPosition in the file's list). */
    void writeSingleValueFlux(double t, const MORVENA::MorOutputFile & file, std::ostream & out,
                              const std::vector<double> & values, bool byPosition);

    // --- module hooks (room interface, pollutant, air flow, salt) ---------------------
    void initRoomInterfaces(const MORVENA::MorProject & project);
    void updateRoomInterfaces();
    void initPollutantModule(const MORVENA::MorProject & project);
    /*! The pollutant names of a VOC_IDS text: words separated by ';' or
        white space. */
    static std::vector<std::string> pollutantNames(const std::string & vocIds);
    void initAirFlowModule(unsigned int bandWidth);
    bool initSaltModule(const MORVENA::MorProject & project, std::string & errmsg);
    /*! Creates the predefined salt output files when the project asks for
        them (with the other result files, after every check of init()). */
    void initSaltOutputFiles();
    void writeSaltOutputs(double t, const MORVENA::MorOutputFile & file, std::ostream & out);
    void addSaltFieldOutput(const std::string & fileName, const std::string & quantity, const std::string & unit);
    void addSaltIntegralOutput(const std::string & fileName, const std::string & quantity, const std::string & unit);
    void writePredefinedSaltOutputs(double t);
    void calculateSaltSideFlux(MORVENA::MorSide & side);

    // =========================================================================
    // PHYSICS: entry points called by the driver (own translation unit)
    // =========================================================================

    /*! Right-hand side: 0 success, > 0 retry with a smaller step, < 0 fatal. */
    int calculate(double t, const double * y, double * ydot);
    /*! Every physical quantity at \a t for state \a y, without derivatives. */
    int update(double t, const double * y);
    /*! Initial state from the initial conditions into \a y. */
    void setInitialFields(double * y);
    /*! State and m_t from "restart.txt" of m_outputDir into \a y. A file
        that does not fit the project (element count, number of element
        lines, a time outside [0, m_duration), values that are not finite or
        outside the ranges the decomposition accepts) is refused with
        "Restart file '<path>' does not fit the project: <reason>" before
        anything is taken from it. */
    void setRestartFields(double * y);

    // =========================================================================
    // PHYSICS: further operations (called only from within the physics)
    // =========================================================================

    int extractStateVariables(const double * y);
    /*! Sets the source components of element \a e to 0 before its sources are
        added up (those of the balance equations that are solved). */
    void clearSources(unsigned int e);
    void calculateFlux(double t, MORVENA::MorSide & side);
    void calculateSources(double t, MORVENA::MorElement & element);
    void calculateDivergence(unsigned int elementIndex, double * ydot);
    unsigned int materialIndex(const MORVENA::MaterialDescription * material) const;

    // decompositions (element index -> 0 ok, 1 retry, -1 failure)
    int decomposeH(unsigned int e);
    int decomposeM(unsigned int e);
    int decomposeHM(unsigned int e);
    /*! Liquid conductivity Kl of element \a e at its decomposed state, for the
        liquid flux across a side: m_Kl, or computed here for the Kirchhoff
        runs, whose decomposition leaves it out. */
    double liquidConductivity(unsigned int e) const;
    /*! The ice of element \a e in equilibrium with its liquid water: the
        energy U of the element holds the moisture \a mwv of its state (the
        moisture its temperature was formed with, before the content is
        held at its limit). */
    int decomposeHM_ice(unsigned int e, double mwv);
    void decomposeAirMaterial(unsigned int e);
    int decomposeHP(unsigned int e);
    int decomposeHMP(unsigned int e);
    int decomposeHMS(unsigned int e);
    int decomposeHMS_singleSalt(unsigned int e);
    int decomposeHMS_multiIon(unsigned int e);

    // range restrictions and overfilling
    bool restrictTemperatureRange(unsigned int e, double & T);
    bool restrictMoistureRange(unsigned int e, double OlMax, double & Ol, double & mwv);
    bool restrictLiquidRange(unsigned int e, double OlMax, double & Ol, double & liquidMass, double liquidDensity);
    bool restrictVOCRange(unsigned int e, double & vocMass);
    void preventOverUnderfilling(MORVENA::MorSide & side);

    // boundary sides: dispatch by combination (side, boundary element, condition)
    void boundaryFluxH(MORVENA::MorSide & side, MORVENA::MorElement & element, MORVENA::MorBoundaryCond & bc);
    void boundaryFluxM(MORVENA::MorSide & side, MORVENA::MorElement & element, MORVENA::MorBoundaryCond & bc);
    void boundaryFluxHM(MORVENA::MorSide & side, MORVENA::MorElement & element, MORVENA::MorBoundaryCond & bc);
    void boundaryFluxHP(MORVENA::MorSide & side, MORVENA::MorElement & element, MORVENA::MorBoundaryCond & bc);
    void boundaryFluxHMP(MORVENA::MorSide & side, MORVENA::MorElement & element, MORVENA::MorBoundaryCond & bc);
    void boundaryFluxHMS(MORVENA::MorSide & side, MORVENA::MorElement & element, MORVENA::MorBoundaryCond & bc);
    // boundary routines by condition type (condition, side, boundary element)
    void boundaryFluxHeatConduction(MORVENA::MorBoundaryCond & bc, MORVENA::MorSide & side, MORVENA::MorElement & element);
    void boundaryFluxVapourDiffusion(MORVENA::MorBoundaryCond & bc, MORVENA::MorSide & side, MORVENA::MorElement & element);
    void boundaryFluxRain(MORVENA::MorBoundaryCond & bc, MORVENA::MorSide & side, MORVENA::MorElement & element);
    void boundaryFluxShWRad(MORVENA::MorBoundaryCond & bc, MORVENA::MorSide & side, MORVENA::MorElement & element);
    void boundaryFluxLoWRad(MORVENA::MorBoundaryCond & bc, MORVENA::MorSide & side, MORVENA::MorElement & element);
    void boundaryFluxWaterContact(MORVENA::MorBoundaryCond & bc, MORVENA::MorSide & side, MORVENA::MorElement & element);
    void boundaryFluxAirInfiltration(MORVENA::MorBoundaryCond & bc, MORVENA::MorSide & side, MORVENA::MorElement & element);
    void boundaryFluxRoom(MORVENA::MorBoundaryCond & bc, MORVENA::MorSide & side, MORVENA::MorElement & element);
    void boundaryFluxVOCDiffusion(MORVENA::MorBoundaryCond & bc, MORVENA::MorSide & side, MORVENA::MorElement & element);
    void boundaryFluxSolutionContact(MORVENA::MorBoundaryCond & bc, MORVENA::MorSide & side, MORVENA::MorElement & element);
    /*! Global solar radiation on the condition's inclined surface, W/m2. */
    double calculateGlobalRad(const MORVENA::MorBoundaryCond & bc);

    // inner sides
    void fieldFluxH(MORVENA::MorSide & side);
    void fieldFluxM(MORVENA::MorSide & side);
    void fieldFluxHM(MORVENA::MorSide & side);
    void fieldFluxHP(MORVENA::MorSide & side);
    void fieldFluxHMP(MORVENA::MorSide & side);
    void fieldFluxHMS(MORVENA::MorSide & side);
    void fieldFluxMoisture(MORVENA::MorSide & side);
    void fieldFluxEnergy(MORVENA::MorSide & side);

    // sources (element index, field condition)
    void calculateSourcesH(unsigned int e, MORVENA::MorFieldCond & fc);
    void calculateSourcesM(unsigned int e, MORVENA::MorFieldCond & fc);
    void calculateSourcesHM(unsigned int e, MORVENA::MorFieldCond & fc);
    void calculateSourcesHP(unsigned int e, MORVENA::MorFieldCond & fc);
    void calculateSourcesHMP(unsigned int e, MORVENA::MorFieldCond & fc);
    void calculateSourcesHMS(unsigned int e, MORVENA::MorFieldCond & fc);
    void calculateSaltSources(unsigned int e);
    double lambdaSalt(unsigned int e);

    // condition assignment errors (always throw)
    [[noreturn]] static void throwMissingClimateCondBC(int climateType, const MORVENA::MorBoundaryCond & bc,
                                                       const char * location);
    [[noreturn]] static void throwMissingClimateCondFC(int climateType, const MORVENA::MorFieldCond & fc,
                                                       const char * location);
    [[noreturn]] static void throwMissingWallData(const MORVENA::MorBoundaryCond & bc, const char * location);
    [[noreturn]] static void throwMissingRemoteFieldCond(const MORVENA::MorFieldCond & fc, const char * location);

    // initial state
    void setInitialConditions(unsigned int e);
    void initialConditionsH(unsigned int e);
    void initialConditionsM(unsigned int e);
    void initialConditionsHM(unsigned int e);
    void initialConditionsHP(unsigned int e);
    void initialConditionsHMS(unsigned int e);
    void setInitialConditionsHMS_ml(unsigned int e, const MORVENA::MorInitialCond * temperature,
                                    const MORVENA::MorInitialCond * solutionMass);
    void setInitialConditionsHMS_Osol(unsigned int e, const MORVENA::MorInitialCond * temperature,
                                      const MORVENA::MorInitialCond * solutionContent);
    void setInitialSaltMasses(unsigned int e, const std::vector<const MORVENA::MorInitialCond *> & saltMassConds);

    // =========================================================================
    // DRIVER data
    // =========================================================================

    // --- run folder and clock
    ZBL::Path                                   m_outputDir;            ///< Output folder of the run (placeholders replaced).
    RotatingFileWriter                          m_restartWriter;        ///< Writes the restart file and its backup.
    RotatingFileWriter                          m_restartOutputsWriter; ///< Writes "restart_outputs.txt" and its backup.
    std::string                                 m_restartOutputsText;   ///< Its text (buffer kept between writes).
    std::vector<double>                         m_carriedBuffer;        ///< Reused by restartOutputsText().
    std::string                                 m_runId;                ///< This run's start as "restart_run.txt" holds it (empty: unknown).
    std::string                                 m_gridsFingerprint;     ///< The check of the output files' grids (see RestartSeal).
    double                                      m_recordsSince = 0;     ///< From here on the result files hold every output time of the grids (see RestartSeal).
    RestartSeal                                 m_restartSeal;          ///< A continued run: the seal of the restart file it goes on from.
    ZBL::RunLock                                m_runLock;               ///< This run's hold on its results folder.
    std::string                                 m_unlockableFolder;      ///< A results folder this init() runs without its lock.
    /*! Called by init() once this run owns its results folder (or runs
        without its lock), before any result file is touched: the caller
        opens the run's log only then, so that a run refused for the folder
        never empties or appends to the log of the run that owns it. Kept by
        reset(); may be empty. */
    std::function<void()>                       m_resultsFolderOwned;
    /*! Set by init() when it refused the run because another run holds
        the results folder. */
    bool                                        m_resultsFolderBusy = false;
    /*! Set by init() when it ended a continued run at once because its
        restart point lies at the end of the simulation time and every result
        file holds its records up to there: the run is complete, nothing is
        continued and no file changed. (setRestartFields() sets it for a
        restart point at the end; init() clears it until the files are
        checked.) */
    bool                                        m_runComplete = false;
    /*! Choice of the Newton systems' solver (LS_AUTOMATIC; the others for
        comparisons of the two). Kept by reset() and init(). */
    LinearSolverKind                            m_linearSolverKind = LS_AUTOMATIC;
    std::string                                 m_restartText;          ///< Text of the restart file (buffer kept between writes).
    std::string                                 m_restartFolder;        ///< Output folder of m_restartPath and m_restartBackupPath.
    std::string                                 m_restartPath;          ///< Restart file in m_restartFolder.
    std::string                                 m_restartBackupPath;    ///< Its backup.
    std::string                                 m_feedbackText;         ///< Text of the progress line (buffer kept between lines).
    ZBL::StopWatch                              m_stopWatch;            ///< Wall clock of the run, started at the end of initStep().
    ProgressCallback                            m_progressCallback;     ///< Called at each feedback; null for none.

    // --- switches
    bool                                        m_initialized;          ///< True after a successful init().
    bool                                        m_abortRequested;       ///< Set by the caller: stop after the current step (with an exception).
    int                                         m_verbosity;            ///< Verbosity of the run (0: "*" instead of table lines).
    bool                                        m_integrateFluxes;      ///< Side fluxes are integrated over each step.
    bool                                        m_collectLocalErrors;   ///< An output shows the steps' local error maxima.
    /*! A column of a side flux table whose time integral an output reads. */
    struct IntegratedColumn {
        int          table;                     ///< 0 heat, 1 moisture, 2 pollutant, 3 rain
        unsigned int column;
    };
    std::vector<IntegratedColumn>               m_integratedColumns;    ///< The columns integrateFluxes() integrates.

    // --- calculation model (filled by the calculation set-up)
    std::vector<MORVENA::MorElement>            m_elements;
    std::vector<MORVENA::MorSide>               m_sides;
    std::vector<std::vector<double> >           m_sideContactParameters;///< Per side the 16 contact-condition parameters (zeros: none).
    std::vector<MORVENA::MaterialDescription>   m_materials;            ///< Used materials; an element's material points in here.
    std::vector<MORVENA::MorWallData>           m_wallData;
    std::vector<MORVENA::MorClimateCond>        m_climateConds;
    std::vector<MORVENA::MorBoundaryCond>       m_boundaryConds;
    std::vector<MORVENA::MorInitialCond>        m_initialConds;
    std::vector<MORVENA::MorFieldCond>          m_fieldConds;
    std::vector<MORVENA::MorContactCond>        m_contactConds;
    std::vector<MORVENA::MorOutputFile>         m_outputFiles;
    std::vector<MORVENA::MorOutputFormat>       m_outputFormats;
    unsigned int                                m_bandWidth;            ///< Largest element number difference of two neighbours.

    // --- copies of project settings
    MORVENA::MorInit                            m_init;
    MORVENA::MorDisc                            m_disc;
    MORVENA::SolverFlags                        m_solverFlags;          ///< restart, disableHeaders, verbosityLevel ...
    ZBL::Path                                   m_projectFile;
    ZBL::Parameter                              m_defaultConditions[2]; ///< DEFAULT_TEMPERATURE, DEFAULT_RELHUM (MorConditions::defaultInitialCond_t).
    bool                                        m_preventOverfilling;   ///< CVODE setting PREVENT_OVERFILLING.
    bool                                        m_strictRangeChecking;  ///< CVODE setting USE_STRICT_RANGE_CHECKING.

    // --- output bookkeeping
    std::vector<MORVENA::MorOutputGrid>         m_outputGrids;
    std::vector<bool>                           m_gridDue;              ///< Per grid: due at the current output time.
    std::vector<MorOutputHistory>               m_outputHistory;        ///< Per output file.
    std::vector<double>                         m_gridNextOutputTime;   ///< Per grid: next output time.
    ZBL::ptr_list<std::ofstream>                m_outputStreams;        ///< Per output file (null: skipped).
    ZBL::Parameter                              m_maxHygRelHum;         ///< MAX_HYG_RELHUM
    ZBL::Parameter                              m_expRefTemper;         ///< EXP_REF_TEMPER
    ZBL::Parameter                              m_expRefRelHum;         ///< EXP_REF_RELHUM
    double                                      m_overfillingMargin;    ///< 0.02 with USE_HYDROSTATIC, else 0 (volume fraction added to THETA_EFF).
    int                                         m_thawBegin;            ///< Freeze-thaw counting kind (THAW_BEGIN).
    ZBL::Parameter                              m_freezeBegin;          ///< Freeze-thaw threshold (FREEZE_BEGIN).

    // --- integrator
    N_Vector                                    m_y;                    ///< State vector.
    N_Vector                                    m_yOutput;              ///< Interpolated state at output times.
    N_Vector                                    m_yCheckpoint;          ///< State at the start of the last run step.
    N_Vector                                    m_absTol;               ///< Absolute tolerances.
    N_Vector                                    m_errorWeights;         ///< Error weights of the last step.
    N_Vector                                    m_localErrors;          ///< Estimated local errors of the last step.
    double                                      m_relTol;               ///< Current relative tolerance.
    int                                         m_toleranceLevel;       ///< Loosenings in force.
    double                                      m_lastFailureTime;      ///< Integrator time of the last handled failure.
    int                                         m_failureCount;         ///< Consecutive re-initialisations at that time.
    void *                                      m_cvodeMem;             ///< Integrator memory (CvodeAdapter.h).
    std::ofstream *                             m_monitorStream;        ///< Monitor file, owned, may be null.

    // --- time
    double                                      m_t;                    ///< Current solver time, s.
    double                                      m_tCheckpoint;          ///< Time of m_yCheckpoint.
    double                                      m_tEnd;                 ///< End of the current run step (Stop sets it to m_t).
    double                                      m_duration;             ///< DURATION, s.
    double                                      m_startTimeOffset;      ///< START_TIME, s; climate at m_t + m_startTimeOffset.
    double                                      m_tStart;               ///< Start time of this run (0 or the restart time).
    double                                      m_nextOutputTime;       ///< Next output time (Stop sets it to m_t).
    double                                      m_nextPressureUpdate;   ///< Next air-pressure field solution, -1: before every step.
    /*! A continued run took the air-pressure field in force at its restart
        point (RestartCarriedStates): its start solves none. */
    bool                                        m_pressureFieldCarried = false;
    double                                      m_nextFeedbackTime;     ///< Stop-watch seconds of the next timed feedback.
    double                                      m_lastFeedbackElapsed;  ///< Stop-watch ms of the last feedback.
    double                                      m_lastFeedbackT;        ///< Simulation time of the last feedback.
    int                                         m_headerCountdown;      ///< Table lines to the next header line.
    double                                      m_elapsedMs;            ///< Stop-watch ms of this feedback.
    double                                      m_meanSpeed;            ///< Simulated s per real s since the run began.
    double                                      m_currentSpeed;         ///< Simulated s per real s over the recent window.
    double                                      m_timeToCompletion;     ///< Real s to the end, -1 unknown.
    std::vector<std::pair<double, double> >     m_speedHistory;         ///< (stop-watch ms, simulation time) per feedback.

    /*! Simulation time of the last freeze-thaw evaluation (one per process). */
    static double                               s_lastFreezeThawTime;

    // --- sizes
    int                                         m_nEquations;           ///< State values per element.
    int                                         m_combination;          ///< Combination code.
    int                                         m_nElements;
    int                                         m_nSides;

    // =========================================================================
    // SHARED arrays (sized by the driver, filled by the physics; one entry
    // per element or side; base SI units)
    // =========================================================================

    // conserved quantities (mirror of the state vector)
    std::vector<double>                         m_U;                    ///< Energy density, J/m3 (ENERGY).
    std::vector<double>                         m_wv;                   ///< Moisture mass density, kg/m3 (MOISTURE).
    std::vector<double>                         m_vocGasMass;           ///< Pollutant mass density in the pore air (VOCG).
    std::vector<double>                         m_vocSorbedMass;        ///< Sorbed pollutant mass density (VOCS).

    // integrator diagnostics
    std::vector<double>                         m_localErrorMaxU;       ///< LOCALERROR_U
    std::vector<double>                         m_localErrorMaxMwv;     ///< LOCALERROR_MWV

    // sources (component 0 = sum)
    std::vector<std::vector<double> >           m_heatSources;          ///< 3 components, W/m3
    std::vector<std::vector<double> >           m_moistureSources;      ///< 3 components, kg/(m3 s)
    std::vector<std::vector<double> >           m_vocGasSources;        ///< 4 components
    std::vector<std::vector<double> >           m_vocSorbedSources;     ///< 3 components

    // state variables
    std::vector<double>                         m_T;                    ///< Temperature, K (TEMPER).
    std::vector<double>                         m_thetal;               ///< Liquid water content, m3/m3 (THETAL).
    std::vector<double>                         m_satDegree;            ///< Degree of saturation (SATDEGREE, output writing).
    std::vector<double>                         m_uLiqu;                ///< Moisture content by mass (ULIQU, output writing).
    std::vector<double>                         m_thetaAir;             ///< Gas-filled pore volume fraction.
    std::vector<double>                         m_vaporMass;            ///< Vapour mass density (VAPORMASS).
    std::vector<double>                         m_waterMass;            ///< Liquid water mass density (WATERMASS).
    std::vector<double>                         m_rhoIce;               ///< Ice mass density (RHO_ICE).
    std::vector<double>                         m_pc;                   ///< Capillary pressure (CAPILLARYPRESS).
    std::vector<double>                         m_pl;                   ///< Liquid pressure (LIQUIDPRESS).
    /*! Per element: the intervals of the material tables found by the
        element's last decomposition, where its next look-ups start (the
        state moves little between evaluations). */
    struct TableHints {
        std::size_t storage = 0;        ///< moisture storage (pl of Theta_l)
        std::size_t liquid = 0;         ///< liquid conductivity
        std::size_t vapour = 0;         ///< vapour permeability
        std::size_t potential = 0;      ///< Kirchhoff potential
        std::size_t thermal[2] = {0, 0};///< thermal conductivity over Theta_l and over T
    };
    std::vector<TableHints>                     m_tableHints;
    std::vector<double>                         m_rh;                   ///< Relative humidity, 0..1 (RELHUM).
    std::vector<double>                         m_dewPoint;             ///< Dew point, K (DEW_POINT, output writing).
    std::vector<double>                         m_pv;                   ///< Vapour pressure (VAPPRESS).
    std::vector<double>                         m_pgas;                 ///< Gas pressure, Pa (GASPRESS; 101325 after sizing).
    std::vector<double>                         m_rhoAir;               ///< Pore-air density (read by the air infiltration with pollutants).
    std::vector<double>                         m_rhoVOC;               ///< Pollutant concentration in the pore air (VOCDENSG).
    std::vector<double>                         m_pVOC;                 ///< Pollutant partial pressure (VOCPRESS).

    // freeze-thaw
    std::vector<MORVENA::FreezeThaw>            m_freezeThaw;           ///< One record per element (FREEZE_THAW).
    std::vector<double>                         m_iceVolumeRatio;       ///< ICE_VOLUME_RATIO

    // output quantities computed at output times
    std::vector<double>                         m_hpFlowTemperature;        ///< HP_FLOW_TEMPERATURE
    std::vector<double>                         m_hpReturnFlowTemperature;  ///< HP_RETURN_FLOW_TEMPERATURE
    std::vector<double>                         m_hpHeatFlux;               ///< HP_HEAT_FLUX
    std::vector<double>                         m_heatFluxMean;             ///< HEATFLUXMEAN
    std::vector<double>                         m_airFluxMean;              ///< AIRFLUXMEAN
    std::vector<double>                         m_airFluxMaxX;              ///< AIRFLUXMAX_X
    std::vector<double>                         m_airFluxMaxY;              ///< AIRFLUXMAX_Y
    std::vector<double>                         m_airEnthalpyFlux;          ///< AIRENTHALPYFLUX
    std::vector<double>                         m_convHeatFluxIn;           ///< AIRFLOWENTHALPY_IN (heat sources)
    std::vector<double>                         m_convHeatFluxOut;          ///< AIRFLOWENTHALPY_OUT (heat sources)
    std::vector<double>                         m_ovhWaterContent;          ///< OVHWATCONT
    std::vector<double>                         m_ovhWaterMass;             ///< OVHWATMASS
    std::vector<double>                         m_gasPressureDiff;          ///< GASPRESS_DIFF

    // fifteen further per-element arrays
    std::vector<double>                         m_totalExpansion;           ///< TOTAL_EXPANSION
    std::vector<double>                         m_thermalExpansion;         ///< THERMAL_EXPANSION
    std::vector<double>                         m_hygricExpansion;          ///< HYGRIC_EXPANSION
    std::vector<double>                         m_heatSource;               ///< HEATSOURCE (component 0 of m_heatSources)
    std::vector<double>                         m_moistureSource;           ///< MOISTSOURCE (component 0 of m_moistureSources)
    std::vector<double>                         m_vocSource;                ///< VOCSOURCE
    std::vector<double>                         m_convectiveMoistureSource; ///< CONVECTIVE_MOISTURE_SOURCE
    std::vector<double>                         m_convectiveAirFlow;        ///< CONVECTIVE_AIR_FLOW
    std::vector<double>                         m_rhoCe;                    ///< RHO * CE of the element's material, J/(m3 K) (see init() for runs without ENERGY)
    std::vector<double>                         m_lambda;                   ///< Thermal conductivity
    std::vector<double>                         m_Kv;                       ///< Vapour permeability
    std::vector<double>                         m_psi;                      ///< Kirchhoff potential
    std::vector<double>                         m_Kl;                       ///< Liquid conductivity
    std::vector<double>                         m_Dl;                       ///< Liquid diffusivity
    std::vector<double>                         m_DVOC;                     ///< Pollutant transport coefficient

    // per side
    std::vector<double>                         m_airMassFlux;              ///< Air mass flow, kg/s (AIRFLUX)
    /*! Per side between two materials: the liquid pressure and temperature
        at the side for which the jump of the Kirchhoff potential was last
        computed, and that jump (recomputed only when either changes). */
    struct InterfacePotential { double pl; double T; double dPsi; };
    /*! Threads of the right-hand side (null: one), see useThreads(). */
    std::unique_ptr<ElementThreadPool>          m_threads;
    std::vector<unsigned int>                   m_parallelSides;    ///< Inner sides without conditions (with m_threads).
    std::vector<unsigned int>                   m_serialSides;      ///< The others (with m_threads).
    std::vector<InterfacePotential>             m_interfacePotential;
    std::vector<std::vector<double> >           m_heatFlux;                 ///< 10 components, W
    std::vector<std::vector<double> >           m_moistureFlux;             ///< 7 components, kg/s
    std::vector<std::vector<double> >           m_vocFlux;                  ///< 3 components (total, diffusive, convective)
    std::vector<std::vector<double> >           m_rainFlux;                 ///< 7 boundary components (3 and 4 the absorbed rain's moisture and heat flows as in moisture 3 and heat 8, 5 normal rain, 6 run-off)
    std::vector<std::vector<double> >           m_heatFluxIntegral;         ///< Time integrals since the run began
    std::vector<std::vector<double> >           m_moistureFluxIntegral;
    std::vector<std::vector<double> >           m_vocFluxIntegral;
    std::vector<std::vector<double> >           m_rainFluxIntegral;

    // =========================================================================
    // MODULES (room interfaces, pollutant, air flow, salt): set up by their
    // own code; held here so that reset() and the physics reach them.
    // The pollutant and air-flow libraries are held by pointer so that the
    // driver does not depend on their headers.
    // =========================================================================

    std::shared_ptr<AIRFLOW_LIB::AirFlowLibrary>        m_airFlow;
    std::shared_ptr<POLLUTANT_LIB::PollutantLibrary>    m_pollutantLib;
#ifndef MORVENA_NO_SALT
    SALT_LIB::SaltLibrary                               m_saltLib;     ///< Not in builds without the salt module.
#endif
    std::vector<unsigned int>                           m_roomSidesLeft;
    std::vector<unsigned int>                           m_roomSidesRight;
    MORVENA::RoomInterface *                            m_roomLeft;
    MORVENA::RoomInterface *                            m_roomRight;

    // salt module
    bool                                        m_singleSaltModel;          ///< Single-salt model (true) or mixture model.
    unsigned int                                m_saltSpeciesCount;         ///< Dissolved plus solid species.
    unsigned int                                m_solidSpeciesCount;
    unsigned int                                m_dissolvedSpeciesCount;
    unsigned int                                m_ionCount;
    std::string                                 m_saltSpeciesIDs;
    std::vector<const SALT_LIB::Species *>      m_saltSpecies;              ///< Dissolved first, then solids (not owned).
    std::vector<std::shared_ptr<SaltSolution> > m_saltSolutions;            ///< Solution definitions of the run.
    std::vector<double>                         m_molarMasses;              ///< kg/mol per species.
    bool                                        m_useSolutionDensity;       ///< USE_DENSITY
    bool                                        m_pitzerDensityAlways;
    double                                      m_flowResistanceFactor;     ///< FLOW_RESISTANCE_FACTOR
    std::vector<std::vector<double> >           m_ms;                       ///< Per element: species mass densities.
    std::vector<std::vector<double> >           m_saltSources;              ///< Per element: per species.
    std::vector<double>                         m_virtualCharge;            ///< Mixture model extra unknown.
    std::vector<double>                         m_dissolvedSaltDensity;
    std::vector<std::vector<double> >           m_molal;                    ///< Per element: per ion.
    std::vector<double>                         m_molalSingleSalt;
    std::vector<double>                         m_flowReductionFactor;
    std::vector<double>                         m_relViscosity;
    std::vector<double>                         m_lnWaterActivity;
    std::vector<std::vector<double> >           m_ionActivityResults;       ///< Per element: per ion.
    std::vector<std::vector<double> >           m_saturationRatio;          ///< Per element: per solid.
    std::vector<std::vector<double> >           m_solidActivityResults;     ///< Per element: per solid.
    std::vector<std::vector<double> >           m_saltConstants;            ///< Per element: per solid.
    std::vector<std::vector<double> >           m_diffusionCoeff;           ///< Per element: per dissolved species.
    std::vector<double>                         m_solutionMass;             ///< Solution mass density (mixture model).
    std::vector<double>                         m_solutionDensity;          ///< kg/m3
    std::vector<double>                         m_solutionMassFlux;         ///< Per side.
    std::vector<std::vector<double> >           m_saltFlux;                 ///< Per side: per dissolved species.
    std::vector<double>                         m_chargeFlux;               ///< Per side (mixture model).
    std::vector<double>                         m_pecletNumber;             ///< Per side.
    ZBL::ptr_list<std::ofstream>                m_saltOutputStreams;        ///< Predefined salt output files.

private:
    /*! Creates and configures the integrator (part of init()); false after
        reporting a failure. */
    bool initCvode();
    /*! Evaluates the balance equations once in the state the run starts
        from (part of init(), before the result files are opened): the
        condition models check their climate and wall links there, the
        decomposition the state. Throws ZBL::Exception when the evaluation
        fails or gives a change of state that is not a finite number. */
    void evaluateStartState();
    /*! Opens the integrator's monitor file when the project asks for it and
        writes its header (part of init(), after the result files). */
    void openMonitorFile();
    /*! Solves the air-pressure field when it is due at \a t (air-flow module). */
    void updatePressureField(double t);
    /*! Number of air-pressure field solutions so far (air-flow module). */
    unsigned long pressureFieldUpdates() const;
    /*! Index of the output grid of \a file in m_outputGrids. */
    std::size_t gridIndex(const MORVENA::MorOutputFile & file) const;
    /*! The derived quantities that cost material-function look-ups or
        powers per element, each computed only where a field output due at
        the current output time shows it. */
    struct DerivedOutputs {
        bool overhygroscopic = false;   ///< OVHWATCONT, OVHWATMASS
        bool hygricExpansion = false;   ///< HYGRIC_EXPANSION, TOTAL_EXPANSION
        bool dewPoint = false;          ///< DEW_POINT
    };
    /*! The flux columns that the time-averaged and time-integrated outputs read, into m_integratedColumns. */
    void selectIntegratedColumns();
    /*! The costly derived quantities that the output files due now (m_gridDue) show. */
    DerivedOutputs derivedOutputsDue() const;
    /*! Derived per-element output quantities; the costly ones of \a due only. */
    void calculateDerivedOutputs(const DerivedOutputs & due);
    /*! Converts \a values (base SI) into the format's value unit in place. */
    void convertToOutputUnit(const MORVENA::MorOutputFile & file, std::vector<double> & values) const;
    /*! One field record of \a values. */
    void writeFieldValues(double t, const MORVENA::MorOutputFile & file, std::ostream & out,
                          const std::vector<double> & values);
    /*! The per-element arrays of doubles (all but m_pgas), the per-element
        and per-side component tables, for sizing and emptying them together. */
    std::vector<std::vector<double> *> elementArrays();
    std::vector<std::vector<std::vector<double> > *> componentTables();
    /*! Re-initialises CVODE at m_t with m_y and the current tolerances. */
    int reinitCvode();

    /*! Time integrals of column \a column of \a integrals at the output time
        \a t, per side, into m_integralBuffer: the integrals run to the end of
        the last step (m_t), the part beyond \a t is taken off with the flows
        of \a flows, which hold the state at \a t. */
    const std::vector<double> & integralsAt(double t, const std::vector<std::vector<double> > & integrals,
                                            const std::vector<std::vector<double> > & flows, unsigned int column);

    std::vector<double>                         m_conversionBuffer;         ///< Reused by the output writing.
    RecordBuffer                                m_recordBuffer;             ///< One record, written to its file at once.
    std::vector<double>                         m_integralBuffer;           ///< Reused by the output writing.
    /*! Per output file: where its time integral starts, by position in its
        side list (IntegralContinuation); empty when it starts at 0. */
    std::vector<std::vector<double> >           m_integralStart;
    std::vector<double>                         m_startedIntegralBuffer;    ///< Reused by the output writing.
};

/*! The right-hand side handed to CVODE: calculate() of the solver in \a fdata. */
int morvenaCvodeRhs(realtype t, N_Vector y, N_Vector ydot, void * fdata);
/*! The error handler handed to CVODE: errors and warnings with id "[CVODE]". */
void morvenaCvodeErrorHandler(int errorCode, const char * module, const char * function, char * msg, void * data);

} // namespace MORVENA_SOLVER_LIB

#endif // MORVENA_SOLVER_MORVENACVODESOLVER_H
