// Cost of the solver driver per integration step, against the integrator's
// step (with its banded solve), on a relaxation physics of 10,000 elements
// in one row (tests/solver/DriverStubPhysics.h).

#include <benchmark/benchmark.h>

#include <memory>

#include "base/MessageHandler.h"
#include "base/MessageHandlerRegistry.h"
#include "model/MorProject.h"
#include "solver/MorvenaCvodeSolver.h"

#include "tests/solver/DriverStubPhysics.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

using namespace MORVENA;
using MORVENA_SOLVER_LIB::MorvenaCvodeSolver;

namespace {

const unsigned int ELEMENTS = 10000;

/*! An initialised solver of ELEMENTS elements with one hourly output. */
std::unique_ptr<MorvenaCvodeSolver> makeSolver(const test_support::TempFolder & tmp) {
    MorProject p = stub_physics::relaxationProject(ELEMENTS, 0.01, tmp.file("r"), tmp.file("bench.qpj"), 1000);
    std::unique_ptr<MorvenaCvodeSolver> s(new MorvenaCvodeSolver);
    if (!s->init(p))
        return nullptr;
    s->initStep();
    s->m_integrateFluxes = true;
    return s;
}

/*! A solver of the benchmark with its folder and silenced messages. */
struct Bench {
    test_support::MessageCapture        quiet;
    test_support::TempFolder            tmp{"morvena_bench"};
    std::unique_ptr<MorvenaCvodeSolver> s = makeSolver(tmp);
};

/*! One integrator step (right-hand sides, banded Jacobian and solve). */
void BM_IntegratorStep(benchmark::State & state) {
    Bench b;
    MorvenaCvodeSolver * s = b.s.get();
    if (s == nullptr) {
        state.SkipWithError("init failed");
        return;
    }
    for (auto _ : state) {
        double t = 0;
        benchmark::DoNotOptimize(MORVENA_SOLVER_LIB::CVode(s->m_cvodeMem, s->m_duration, s->m_y, &t, CV_ONE_STEP));
    }
}
BENCHMARK(BM_IntegratorStep)->Unit(benchmark::kMicrosecond);

/*! What the driver does after every successful step besides the integrator:
    error maxima, flux integration, the clock check and the abort check. */
void BM_DriverBookkeepingPerStep(benchmark::State & state) {
    Bench b;
    MorvenaCvodeSolver * s = b.s.get();
    if (s == nullptr) {
        state.SkipWithError("init failed");
        return;
    }
    double t = 0;
    MORVENA_SOLVER_LIB::CVode(s->m_cvodeMem, s->m_duration, s->m_y, &t, CV_ONE_STEP);
    for (auto _ : state) {
        benchmark::DoNotOptimize(s->m_abortRequested);
        benchmark::DoNotOptimize(s->m_stopWatch.difference());
        s->updateLocalErrorMaxima();
        s->integrateFluxes();
    }
}
BENCHMARK(BM_DriverBookkeepingPerStep)->Unit(benchmark::kMicrosecond);

} // namespace
