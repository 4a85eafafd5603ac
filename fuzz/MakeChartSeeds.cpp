// Writes the start corpus of fuzz_chart_file into <folder>/chart_file/:
// chart windows written as the chart window writes them (an empty one, and
// one with charts of time series, derived series, a profile and a field).
//
//   morvena_fuzz_chart_seeds <folder>

#include <cstdint>
#include <iostream>
#include <sstream>
#include <string>

#include "fuzz/FuzzGuiApplication.h"
#include "fuzz/SeedData.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/SurfaceSeries.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_model/ChartInfos.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartStream.h"
#include "post_processor/chart_model/KurvexGlobals.h"

namespace {

std::string g_root;

void seed(const std::string & target, const std::string & name, const std::string & bytes) {
    fuzz::seed(g_root, target, name, bytes);
}

/*! A chart window's part of a chart file: chart count, each chart's stream
    and record, then the chart data (as the chart window writes it). */
std::string windowPart(ChartManager & charts, DimDataManager & data) {
    std::ostringstream out;
    const std::int32_t count = static_cast<std::int32_t>(charts.GetChartCount());
    out.write(reinterpret_cast<const char *>(&count), 4);
    for (int i = 0; i < count; ++i) {
        ChartInfos & record = charts.GetChartInfos(i);
        ChartStream::WriteChartStream(*record.GetChart(), out, true, record.GetChartType());
        record.Write(out);
    }
    data.Save(out, nullptr, nullptr, nullptr);
    return out.str();
}

void chartFileSeeds() {
    PLATFORM::IniSettingsStore store(kurvexRegistryKey(), fuzz::scratchFolder());
    {
        ChartManager charts(store);
        DimDataManager data(&charts);
        seed("chart_file", "empty", windowPart(charts, data));
    }
    ChartManager charts(store);
    DimDataManager data(&charts);
    fuzz::fillData(data);
    charts.AddChart("Series", 1);
    charts.AddChart("Profile", 2);
    for (int id : data.dataIds(1)) {
        const Dim2DOutp & d = *data.data2D(id);
        PLATFORM::LineSeries & s = charts.GetChart(0)->addSeries(d.name());
        for (std::uint32_t i = 0; i < d.size(); ++i)
            s.addXY(d.xValue(i).value(), d.value(i).value());
        s.tag = id;
        s.xValueSource = d.name();
        s.yValueSource = d.name();
        data.Connect(id, charts.GetChart(0), &s, 0, 0, 0);
    }
    for (int id : data.dataIds(2)) {
        auto & surface = charts.GetChart(1)->addSeriesOf<PLATFORM::SurfaceSeries>("profile");
        surface.tag = id;
        data.Connect(id, charts.GetChart(1), &surface, 0, 0, 0);
    }
    data.RebuildChartIndices();
    seed("chart_file", "window", windowPart(charts, data));
}

} // namespace

int main(int argc, char ** argv) {
    if (argc != 2) {
        std::cerr << "usage: morvena_fuzz_chart_seeds <folder>\n";
        return 2;
    }
    g_root = argv[1];
    fuzz::startGuiApplication();
    chartFileSeeds();
    return 0;
}
