// The construction view's status bar is laid out for the widest texts that
// any selection shows (ConstructionStatus::widest); it is measured whenever a
// project is opened or its steps change, here for constructions of 25,000 to
// 200,000 columns in one row.

#include <benchmark/benchmark.h>

#include <vector>

#include "gui/construction/ConstructionStatus.h"

namespace {

void BM_WidestStatusTexts(benchmark::State & state) {
    const std::vector<double> xSteps(static_cast<std::size_t>(state.range(0)), 0.001);
    const std::vector<double> ySteps(1, 1.0);
    for (auto _ : state) {
        MORVENA::ConstructionStatus s = MORVENA::ConstructionStatus::widest(xSteps, ySteps);
        benchmark::DoNotOptimize(s.coords);
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_WidestStatusTexts)->RangeMultiplier(2)->Range(25000, 200000)->Unit(benchmark::kMillisecond)->Complexity();
