// Conversions per second through the unit list.

#include <benchmark/benchmark.h>

#include <string>

#include "base/Unit.h"
#include "base/UnitList.h"

namespace {

void convertByIndex(benchmark::State & state, const std::string & src, const std::string & dst, double start) {
    const ZBL::UnitList & list = ZBL::UnitList::instance();
    const unsigned int srcId = ZBL::Unit(src).id();
    const unsigned int dstId = ZBL::Unit(dst).id();
    double value = start;
    for (auto _ : state) {
        double v = value;
        list.convert(srcId, dstId, v);
        benchmark::DoNotOptimize(v);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Convert_Multiplicative(benchmark::State & state) { convertByIndex(state, "mm", "cm", 12.5); }
void BM_Convert_Additive(benchmark::State & state)       { convertByIndex(state, "C", "K", 20); }
void BM_Convert_Identity(benchmark::State & state)       { convertByIndex(state, "m", "m", 1); }
// units near the end of the list
void BM_Convert_LateUnits(benchmark::State & state)      { convertByIndex(state, "kW/m2s", "W/cm2s", 3); }
void BM_Convert_SpecialLog(benchmark::State & state)     { convertByIndex(state, "mg/m3", "log(\xC2\xB5g/m3)", 2.5); }
void BM_Convert_SpecialSqrt(benchmark::State & state)    { convertByIndex(state, "h", "sqrt(s)", 4); }

// The full path of a reader: look both units up by name, then convert.
void BM_Convert_ByName(benchmark::State & state) {
    const ZBL::UnitList & list = ZBL::UnitList::instance();
    for (auto _ : state) {
        double v = 20;
        list.convert(ZBL::Unit("C").id(), ZBL::Unit("K").id(), v);
        benchmark::DoNotOptimize(v);
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_Convert_Multiplicative);
BENCHMARK(BM_Convert_Additive);
BENCHMARK(BM_Convert_Identity);
BENCHMARK(BM_Convert_LateUnits);
BENCHMARK(BM_Convert_SpecialLog);
BENCHMARK(BM_Convert_SpecialSqrt);
BENCHMARK(BM_Convert_ByName);
