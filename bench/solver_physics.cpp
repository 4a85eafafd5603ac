// Whole runs of heat and moisture transport for one year of hourly climate:
// the shipped 1D example wall, the shipped 2D corner, and a 100 x 100
// element construction made from the corner project. Each reports the
// integrator's steps, right-hand-side evaluations (with those of the
// difference-quotient Jacobians) and Jacobians, and the failures and Newton
// iterations that explain them.
// The comparison of two builds of the console solver on these cases, with
// the deviation from a REL_TOL 1e-7 reference, is bench/process/
// solver_compare.cpp.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>

#include "base/Exception.h"
#include "model/MorProject.h"
#include "solver/MorvenaCvodeSolver.h"

#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using MORVENA_SOLVER_LIB::MorvenaCvodeSolver;

namespace {

// the examples folder of the source tree (__FILE__ may be relative to the
// build folder when the compiler runs through a cache)
#ifdef MORVENA_SOURCE_DIR
const fs::path EXAMPLES = fs::path(MORVENA_SOURCE_DIR) / "examples";
#else
const fs::path EXAMPLES = fs::path(__FILE__).parent_path().parent_path() / "examples";
#endif

std::string readText(const fs::path & p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The 100 x 100 construction: the corner project on a 1 m x 1 m grid of
// 1 cm elements of brick, outside on the left and top edges, the room on
// the right and bottom edges.
std::string largeProject(const std::string & corner) {
    std::string p = std::regex_replace(corner, std::regex("X_STEPS *= [^\n]*"), "X_STEPS = 100 * 0.01 m");
    p = std::regex_replace(p, std::regex("Y_STEPS *= [^\n]*"), "Y_STEPS = 100 * 0.01 m");
    std::string steps;
    for (int i = 0; i < 100; ++i)
        steps += "0.01 ";
    p = std::regex_replace(p, std::regex("(X|Y)_STEPS = 100 \\* 0.01 m"), "$1_STEPS = " + steps + "m");
    auto selection = [](const std::string & type, const std::string & range, const std::string & name,
                        const std::string & location, const std::string & condition) {
        std::string s = "  [SELECTION]\n    TYPE = " + type + "\n    RANGE = " + range + "\n    NAME = " + name + "\n";
        if (!location.empty())
            s += "    LOCATION = " + location + "\n";
        if (!condition.empty())
            s += "    CONDITION_TYPE = " + condition + "\n";
        return s + "\n";
    };
    std::string a = "[ASSIGNMENTS]\n\n";
    a += selection("MATERIAL", "0 0 99 99", "Solid clay brick", "", "");
    for (const char * side : {"LEFT", "TOP"}) {
        const std::string range = std::string(side) == "LEFT" ? "0 0 0 99" : "0 0 99 0";
        a += selection("BOUNDARYCOND", range, "Outside heat exchange", side, "HEATCOND");
        a += selection("BOUNDARYCOND", range, "Outside vapour exchange", side, "VAPDIFF");
    }
    for (const char * side : {"RIGHT", "BOTTOM"}) {
        const std::string range = std::string(side) == "RIGHT" ? "99 0 99 99" : "0 99 99 99";
        a += selection("BOUNDARYCOND", range, "Inside heat exchange", side, "HEATCOND");
        a += selection("BOUNDARYCOND", range, "Inside vapour exchange", side, "VAPDIFF");
    }
    a += selection("INITIALCOND", "0 0 99 99", "Start temperature", "", "TEMPER");
    a += selection("INITIALCOND", "0 0 99 99", "Start humidity", "", "RELHUM");
    a += selection("FIELDOUTPUT", "0 0 99 99", "temperature.out", "ELEMENT", "");
    a += selection("FIELDOUTPUT", "0 0 99 99", "relhum.out", "ELEMENT", "");
    a += selection("FIELDOUTPUT", "99 99 99 99", "corner_surface_temperature.out", "ELEMENT", "");
    a += selection("FLUXOUTPUT", "99 0 99 99", "heatflow_inside.out", "RIGHT", "");
    return p.substr(0, p.find("[ASSIGNMENTS]")) + a;
}

/*! The 1D example wall for one year (its file runs two). Its solar
    absorption is taken out (condition and assignment): the boundary flux of
    short-wave radiation is not part of the solver yet. */
std::string wallWithoutSolar(const std::string & wall) {
    std::string p = std::regex_replace(wall, std::regex("DURATION *= [^\n]*"), "DURATION                 = 365 d");
    // the blocks that end before the next blank line
    p = std::regex_replace(p, std::regex("\\[BOUND_COND\\]\n( +[A-Z_]+ += [^\n]*\n)*? +TYPE += SHWRAD\n"
                                         "( +[A-Z_]+ += [^\n]*\n)*"), "");
    p = std::regex_replace(p, std::regex("\\[SELECTION\\]\n( +[A-Z_]+ += [^\n]*\n)*? +CONDITION_TYPE += SHWRAD\n"
                                         "( +[A-Z_]+ += [^\n]*\n)*"), "");
    return p;
}

/*! Runs the project \a name of the copied examples (or the text \a text
    written under that name) for its whole duration and reports the
    integrator's counters. */
void runProject(benchmark::State & state, const std::string & name, const std::string & text = "",
                MorvenaCvodeSolver::LinearSolverKind linearSolver = MorvenaCvodeSolver::LS_AUTOMATIC)
{
    test_support::MessageCapture quiet;
    test_support::TempFolder tmp("morvena_bench_physics");
    const fs::path & src = EXAMPLES;
    for (const char * sub : {"projects", "materials", "climate"})
        fs::copy(src / sub, tmp.path() / sub, fs::copy_options::recursive);
    const fs::path file = tmp.path() / "projects" / name;
    if (!text.empty())
        std::ofstream(file) << text;

    long steps = 0, rhs = 0, jacobianRhs = 0, jacobians = 0, errorTestFails = 0, newtonIterations = 0, convergenceFails = 0,
         linearSetups = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MORVENA::MorProject project;
        std::string err;
        if (project.read(ZBL::Path(file.string()), err) != 0) {
            state.SkipWithError(err.c_str());
            return;
        }
        project.solverFlags.verbosityLevel = 0;
        std::unique_ptr<MorvenaCvodeSolver> s(new MorvenaCvodeSolver);
        s->m_linearSolverKind = linearSolver;
        if (!s->init(project)) {
            const std::vector<std::string> errors = quiet.errors();
            state.SkipWithError(errors.empty() ? "init failed" : errors.front().c_str());
            return;
        }
        state.ResumeTiming();
        try {
            s->run();
        }
        catch (ZBL::Exception & ex) {
            state.PauseTiming();
            const std::vector<std::string> errors = quiet.errors();
            static std::string reason;
            reason = errors.empty() ? std::string(ex.what()) : errors.front();
            state.SkipWithError(reason.c_str());
            return;
        }
        state.PauseTiming();
        MORVENA_SOLVER_LIB::CVodeGetNumSteps(s->m_cvodeMem, &steps);
        MORVENA_SOLVER_LIB::CVodeGetNumRhsEvals(s->m_cvodeMem, &rhs);
        MORVENA_SOLVER_LIB::CVBandGetNumJacEvals(s->m_cvodeMem, &jacobians);
        MORVENA_SOLVER_LIB::CVBandGetNumRhsEvals(s->m_cvodeMem, &jacobianRhs);
        MORVENA_SOLVER_LIB::CVodeGetNumErrTestFails(s->m_cvodeMem, &errorTestFails);
        MORVENA_SOLVER_LIB::CVodeGetNonlinSolvStats(s->m_cvodeMem, &newtonIterations, &convergenceFails);
        MORVENA_SOLVER_LIB::CVodeGetNumLinSolvSetups(s->m_cvodeMem, &linearSetups);
        s.reset();
        state.ResumeTiming();
    }
    state.counters["steps"] = static_cast<double>(steps);
    // the integrator's own calls plus those of the difference-quotient Jacobians
    state.counters["rhs_calls"] = static_cast<double>(rhs + jacobianRhs);
    state.counters["jacobians"] = static_cast<double>(jacobians);
    state.counters["error_test_fails"] = static_cast<double>(errorTestFails);
    state.counters["newton_iterations"] = static_cast<double>(newtonIterations);
    state.counters["convergence_fails"] = static_cast<double>(convergenceFails);
    // factorisations of the Newton matrix
    state.counters["linear_setups"] = static_cast<double>(linearSetups);
}

// label: the example wall without its solar absorption, for 365 days
void BM_ExampleWall1D_NoSolar_365d(benchmark::State & state) {
    const fs::path wall = EXAMPLES / "projects" / "BrickWall_InteriorInsulation.qpj";
    runProject(state, "BrickWall_NoSolar.qpj", wallWithoutSolar(readText(wall)));
}
BENCHMARK(BM_ExampleWall1D_NoSolar_365d)->Unit(benchmark::kSecond)->Iterations(1);

// the corner chooses the sparse direct solver (half-bandwidth 33)
void BM_ExampleCorner2D_365d(benchmark::State & state) {
    runProject(state, "WallCorner_2D.qpj");
}
BENCHMARK(BM_ExampleCorner2D_365d)->Unit(benchmark::kSecond)->Iterations(1);

// the same with the banded direct solver, for comparison
void BM_ExampleCorner2D_365d_Banded(benchmark::State & state) {
    runProject(state, "WallCorner_2D.qpj", "", MorvenaCvodeSolver::LS_BAND);
}
BENCHMARK(BM_ExampleCorner2D_365d_Banded)->Unit(benchmark::kSecond)->Iterations(1);

// The year takes long even with the sparse direct solver (a factorisation
// of the 20000 unknowns costs about 0.1 s, a solve about 5 ms, and the
// hourly climate asks for some 200 steps a day): run it with
// --benchmark_filter=100x100_365d. The first day shows the cost per day.
void BM_Construction100x100_365d(benchmark::State & state) {
    const fs::path corner = EXAMPLES / "projects" / "WallCorner_2D.qpj";
    runProject(state, "Construction_100x100.qpj", largeProject(readText(corner)));
}
BENCHMARK(BM_Construction100x100_365d)->Unit(benchmark::kSecond)->Iterations(1);

std::string firstDayOf100x100() {
    const fs::path corner = EXAMPLES / "projects" / "WallCorner_2D.qpj";
    return std::regex_replace(largeProject(readText(corner)), std::regex("DURATION *= [^\n]*"),
                              "DURATION                 = 1 d");
}

void BM_Construction100x100_FirstDay(benchmark::State & state) {
    runProject(state, "Construction_100x100_1d.qpj", firstDayOf100x100());
}
BENCHMARK(BM_Construction100x100_FirstDay)->Unit(benchmark::kSecond)->Iterations(1);

// the same with the banded direct solver (half-bandwidth 201), for comparison
void BM_Construction100x100_FirstDay_Banded(benchmark::State & state) {
    runProject(state, "Construction_100x100_1d.qpj", firstDayOf100x100(), MorvenaCvodeSolver::LS_BAND);
}
BENCHMARK(BM_Construction100x100_FirstDay_Banded)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
