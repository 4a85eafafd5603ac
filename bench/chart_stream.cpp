// Chart streams of large charts: a colour map over a 200 x 200 grid and a
// line series of 100000 points, written and read back; and chart streams of
// a damaged chart file, a line whose x values descend, read at growing
// sizes (the complexity fit shows the read stays linear in the points).

#include <cmath>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "platform/gui/ChartModel.h"
#include "post_processor/chart_model/CMyColorGrid.h"
#include "post_processor/chart_model/ChartInfos.h"
#include "post_processor/chart_model/ChartStream.h"

namespace {

void fillChart(PLATFORM::ChartModel & chart) {
    CMyColorGrid & map = chart.addSeriesOf<CMyColorGrid>("map");
    for (int i = 0; i < 200; ++i)
        for (int k = 0; k < 200; ++k)
            map.addXYZ(i * 0.01, std::sin(i * 0.1) * std::cos(k * 0.1), k * 0.01);
    PLATFORM::LineSeries & line = chart.addSeries("line");
    line.xOrder = PLATFORM::ValueOrder::None;
    for (int i = 0; i < 100000; ++i)
        line.addXY(i * 3600.0, 20.0 + std::sin(i * 0.001));
}

void BM_WriteChartStream(benchmark::State & state) {
    PLATFORM::ChartModel chart;
    fillChart(chart);
    for (auto _ : state) {
        std::ostringstream out;
        ChartStream::WriteChartStream(chart, out, true, 4);
        benchmark::DoNotOptimize(out.str().size());
    }
}
BENCHMARK(BM_WriteChartStream)->Unit(benchmark::kMillisecond);

void BM_ReadChartStream(benchmark::State & state) {
    PLATFORM::ChartModel source;
    fillChart(source);
    std::ostringstream out;
    ChartStream::WriteChartStream(source, out, true, 4);
    const std::string bytes = out.str();
    for (auto _ : state) {
        PLATFORM::ChartModel chart;
        ChartInfos record(&chart, "B", 0);
        std::istringstream in(bytes);
        benchmark::DoNotOptimize(ChartStream::ReadChartStream(record, in));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadChartStream)->Unit(benchmark::kMillisecond);

/*! A chart of one line of \a n points whose x values descend, as a
    damaged chart file holds it, written as a chart stream. */
std::string damagedLineStream(int n) {
    PLATFORM::ChartModel chart;
    PLATFORM::LineSeries & line = chart.addSeries("line");
    line.xOrder = PLATFORM::ValueOrder::None;
    for (int i = 0; i < n; ++i)
        line.addXY((n - i) * 3600.0, 20.0 + std::sin(i * 0.001));
    line.xOrder = PLATFORM::ValueOrder::Ascending;     // as stored: the points themselves are not
    std::ostringstream out;
    ChartStream::WriteChartStream(chart, out, true, 4);
    return out.str();
}

void BM_ReadDamagedChartStream(benchmark::State & state) {
    const std::string bytes = damagedLineStream(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        PLATFORM::ChartModel chart;
        ChartInfos record(&chart, "B", 0);
        std::istringstream in(bytes);
        benchmark::DoNotOptimize(ChartStream::ReadChartStream(record, in));
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadDamagedChartStream)->RangeMultiplier(4)->Range(1 << 12, 1 << 18)
    ->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
