// Evaluations per second of the material functions that the solver calls
// for every element at every right-hand-side evaluation, on a prepared
// example material (a solid clay brick with a retention table of 32 points
// and its inverse, a liquid conductivity table and the constant MEW model).
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "base/MessageHandler.h"
#include "base/MessageHandlerRegistry.h"
#include "base/Path.h"

#include "materials/Material.h"

namespace {

/*! Swallows the progress messages of reading and preparing. */
class QuietHandler : public ZBL::MessageHandler {
public:
    void msg(const std::string &, ZBL::msg_type_t, const char *, int) override {}
};

/*! The prepared example brick; with \a inverse false without its table
    pC(Theta_l), so that the liquid pressure comes from the iteration. */
MM::Material brick(bool inverse = true) {
    QuietHandler quiet;
    ZBL::MessageHandlerRegistry::instance().setMessageHandler(&quiet);
    MM::Material m;
    // the source tree (__FILE__ may be relative to the build folder when the
    // compiler runs through a cache)
#ifdef MORVENA_SOURCE_DIR
    const std::filesystem::path root = MORVENA_SOURCE_DIR;
#else
    const std::filesystem::path root = std::filesystem::path(__FILE__).parent_path().parent_path();
#endif
    m.read(ZBL::Path((root / "examples" / "materials" / "Brick_1.m6").string()));
    if (!inverse) {
        m.m_moistureStorage.functions[MM::MoistureStorage::F_PC_THETA_L_DE].clear();
        m.prepareCalculation();
    }
    ZBL::MessageHandlerRegistry::instance().setDefaultMsgHandler();
    return m;
}

const std::size_t N = 4096;

/*! Liquid pressures of the hygroscopic and capillary range, log-uniform
    between -1e9 Pa and -10 Pa (a few in the wet-end range above -100 Pa). */
std::vector<double> pressures() {
    std::mt19937 gen(42);
    std::uniform_real_distribution<double> lg(1, 9);
    std::vector<double> p(N);
    for (double & v : p)
        v = -std::pow(10.0, lg(gen));
    return p;
}

/*! Water contents between dry and THETA_EFF (0.28). */
std::vector<double> contents() {
    std::mt19937 gen(43);
    std::uniform_real_distribution<double> theta(0, 0.279);
    std::vector<double> t(N);
    for (double & v : t)
        v = theta(gen);
    return t;
}

void BM_Thetal_pl(benchmark::State & state) {
    const MM::Material m = brick();
    const std::vector<double> p = pressures();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.m_moistureStorage.Thetal_pl(p[i], 293.15));
        i = (i + 1) & (N - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Thetal_pl);

void BM_pl_Thetal_inverseTable(benchmark::State & state) {
    const MM::Material m = brick();
    const std::vector<double> t = contents();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.m_moistureStorage.pl_Thetal(t[i], 293.15, -100));
        i = (i + 1) & (N - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_pl_Thetal_inverseTable);

// The inversion by iteration, started from the pressure of the previous
// state as the solver does (here: the exact pressure of a content 1 % lower).
void BM_pl_Thetal_iteration(benchmark::State & state) {
    const MM::Material m = brick(false);
    const std::vector<double> t = contents();
    std::vector<double> start(N);
    for (std::size_t k = 0; k < N; ++k)
        start[k] = m.m_moistureStorage.pl_Thetal(t[k] * 0.99, 293.15, -100);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.m_moistureStorage.pl_Thetal(t[i], 293.15, start[i]));
        i = (i + 1) & (N - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_pl_Thetal_iteration);

void BM_Kl_Thetal(benchmark::State & state) {
    const MM::Material m = brick();
    const std::vector<double> t = contents();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.m_moistureTransport[0].Kl_Thetal(t[i]));
        i = (i + 1) & (N - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Kl_Thetal);

void BM_Kv_Thetal(benchmark::State & state) {
    const MM::Material m = brick();
    const std::vector<double> t = contents();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.m_moistureTransport[0].Kv_Thetal(t[i], 0.5));
        i = (i + 1) & (N - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Kv_Thetal);

void BM_Psi_Thetal(benchmark::State & state) {
    const MM::Material m = brick();
    const std::vector<double> t = contents();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.m_moistureTransport[0].Psi_Thetal(t[i]));
        i = (i + 1) & (N - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Psi_Thetal);

void BM_lambda(benchmark::State & state) {
    const MM::Material m = brick();
    const std::vector<double> t = contents();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.m_thermalTransport[0].lambda(t[i], 283.15, 0));
        i = (i + 1) & (N - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_lambda);

void BM_Kg_Thetal(benchmark::State & state) {
    const MM::Material m = brick();
    const std::vector<double> t = contents();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.m_airTransport[0].Kg_Thetal(t[i]));
        i = (i + 1) & (N - 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Kg_Thetal);

} // namespace
