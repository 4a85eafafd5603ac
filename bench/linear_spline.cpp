// Look-ups per second of prepared linear splines, as the material functions
// and the right-hand side evaluate them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "base/LinearSpline.h"

namespace {

ZBL::LinearSpline makeTable(int points) {
    std::vector<double> x(points), y(points);
    for (int i = 0; i < points; ++i) {
        // Dividing by points - 1 puts the last abscissa exactly on 10; 16 points lie 0.667 apart.
        // At least two points are needed, as a single one would give 0/0.
        x[i] = 10.0 * i / (points - 1);
        // A smooth falling step: about 0.4 at x = 0, 0.2 at x = 6 and 0.00013 at x = 10.
        y[i] = 0.4 / (1 + std::exp(2 * (x[i] - 6)));
    }
    ZBL::LinearSpline s;
    s.setValues(x, y);
    return s;
}

std::vector<double> randomAbscissae(std::size_t n) {
    // The fixed seed gives each benchmark and each run the same abscissae, so that their times can
    // be compared.
    std::mt19937 gen(42);
    // One unit of the eleven lies outside 0 to 10, so about 9 % of the look-ups fall beyond the
    // table's ends.
    std::uniform_real_distribution<double> dist(-0.5, 10.5);  // a few beyond the table
    std::vector<double> xs(n);
    for (double & v : xs)
        v = dist(gen);
    return xs;
}

void BM_SplineValue(benchmark::State & state) {
    const ZBL::LinearSpline s = makeTable(static_cast<int>(state.range(0)));
    // Drawn before the loop to keep the random generator out of the timing; the random order keeps
    // successive look-ups from walking along the table.
    const std::vector<double> xs = randomAbscissae(4096);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.value(xs[i]));
        // The mask wraps 4095 + 1 back to 0 without a division. It works because 4096 is a power
        // of two, and it must change together with the number of abscissae.
        i = (i + 1) & 4095;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SplineValue)->Arg(16)->Arg(256)->Arg(10000);

void BM_SplineSlope(benchmark::State & state) {
    const ZBL::LinearSpline s = makeTable(static_cast<int>(state.range(0)));
    const std::vector<double> xs = randomAbscissae(4096);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.slope(xs[i]));
        i = (i + 1) & 4095;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SplineSlope)->Arg(256)->Arg(10000);

void BM_SplineStepValue(benchmark::State & state) {
    const ZBL::LinearSpline s = makeTable(static_cast<int>(state.range(0)));
    const std::vector<double> xs = randomAbscissae(4096);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.stepValue(xs[i]));
        i = (i + 1) & 4095;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SplineStepValue)->Arg(8760);  // hourly climate data of one year

} // namespace
