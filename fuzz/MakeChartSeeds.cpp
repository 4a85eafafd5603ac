// Writes the start corpora of the chart-file targets: into
// <folder>/chart_file/ the window part of chart files (an empty window, and
// one with charts of time series, derived series, a profile and a field);
// into <folder>/chart_window_file/ whole chart files as the chart window
// saves them, one of every kind of chart the window shows (time series,
// a profile as surface, contour and colour map, cuts of a profile and of a
// field, a field) and one of all of them, each opened and added.
//
//   morvena_fuzz_chart_seeds <folder>

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/FuzzGuiApplication.h"
#include "fuzz/SeedData.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/ContourSeries.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/SurfaceSeries.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_model/ChartInfos.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/CMyColorGrid.h"
#include "post_processor/chart_model/ChartStream.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_window/ChartFile.h"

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

/*! The boxes of a window nobody sees. */
class SilentBoxes : public PLATFORM::MessageBoxes {
public:
    int show(const PLATFORM::MessageBoxRequest &) override { return PLATFORM::mrOk; }
};

/*! The look the window gives a new palette series of \a type (4 surface,
    5 contour, 6 colour map) showing \a shown: its palette among others. */
void styleAsTheWindow(PLATFORM::ChartModel & chart, int type, const DimOutp & shown) {
    PLATFORM::ChartSeries * first = ChartSeriesHelpers::GetDataSeries(chart, 0);
    const int mode = ChartSeriesHelpers::lmInitial;
    if (auto * surface = dynamic_cast<PLATFORM::SurfaceSeries *>(first); surface != nullptr && type == 4)
        ChartSeriesHelpers::InitSurfaceSeries(chart, *surface, shown.name(), mode);
    else if (auto * contour = dynamic_cast<PLATFORM::ContourSeries *>(first); contour != nullptr && type == 5)
        ChartSeriesHelpers::InitContourSeries(chart, *contour, shown.name(), mode, false);
    else if (auto * map = dynamic_cast<CMyColorGrid *>(first); map != nullptr && type == 6)
        ChartSeriesHelpers::InitColorMapSeries(chart, *map, shown.name(), mode, shown.header().zUnit(), false, false,
                                               nullptr);
    chart.legend.visible = false;
}

/*! The kinds of chart a window shows. */
enum class Kind { Series, Surface, Contour, ColourMap, Cuts, Field };

/*! Adds a chart of \a kind over the data sets of fillData() to \a data's
    window, as the window's commands make it. */
void addChart(DimDataManager & data, Kind kind) {
    ChartManager & charts = *data.GetChartManager();
    const int profile = data.dataIds(2).front();
    const int field = data.dataIds(3).front();
    std::string error;
    const auto check = [&error](bool ok, const char * what) {
        if (!ok) {
            std::cerr << "morvena_fuzz_chart_seeds: " << what << ": " << error << "\n";
            std::exit(1);
        }
    };
    switch (kind) {
    case Kind::Series: {
        const int c = charts.AddChart("Series", 0);
        // every time series whose unit an axis takes, on the left and right
        int shown = 0;
        bool left = true;
        for (int id : data.dataIds(1)) {
            if (data.Add2DDataToChart(c, id, true, left, error) >= 0)
                ++shown;
            left = !left;
        }
        check(shown > 1, "time series");
        break;
    }
    case Kind::Surface:
    case Kind::Contour:
    case Kind::ColourMap: {
        const int type = kind == Kind::Surface ? 4 : kind == Kind::Contour ? 5 : 6;
        const int c = charts.AddChart("Profile", 0);
        check(data.Dim3DTo3DSerie(c, profile, "Temperature [C]", type) >= 0, "a profile");
        styleAsTheWindow(*charts.GetChart(c), type, *data.data(profile));
        break;
    }
    case Kind::Cuts: {
        const int c = charts.AddChart("Cuts", 0);
        // a cut of the profile over its second coordinate, one of the
        // field's profile over its first (a chart shows one cut of a profile)
        check(data.Add3DDataToChart(c, profile, true, 1, 1, error) >= 0, "a cut of a profile");
        const int fieldCut = data.dataIds(2).back();
        check(data.Add3DDataToChart(c, fieldCut, true, 2, 0, error) >= 0, "a cut of a field's profile");
        break;
    }
    case Kind::Field: {
        const int c = charts.AddChart("Field", 0);
        check(data.Dim3DTo3DSerie(c, field, 6) >= 0, "a field");
        styleAsTheWindow(*charts.GetChart(c), 6, *data.data(field));
        break;
    }
    }
}

/*! A chart file of a window with charts of \a kinds, as the window saves it. */
std::string chartFile(PLATFORM::SettingsStore & store, const std::vector<Kind> & kinds) {
    ChartManager charts(store);
    DimDataManager data(&charts);
    SilentBoxes boxes;
    data.SetMessageBoxes(&boxes);
    fuzz::fillData(data);
    for (Kind kind : kinds)
        addChart(data, kind);
    data.RebuildChartIndices();
    ChartFile file(charts, data, boxes);
    ChartFileWindowState window;
    window.top = 10;
    window.left = 20;
    window.width = 800;
    window.height = 600;
    window.liveUpdate = kinds.size() > 1;
    return file.WriteBytes(ZBL::Path(fuzz::scratchFolder() + "/seed.cht"), window);
}

void chartWindowFileSeeds() {
    PLATFORM::IniSettingsStore store(kurvexRegistryKey(), fuzz::scratchFolder());
    const std::pair<const char *, std::vector<Kind>> windows[] = {
        { "empty", {} },
        { "series", { Kind::Series } },
        { "profile_surface", { Kind::Surface } },
        { "profile_contour", { Kind::Contour } },
        { "profile_colour_map", { Kind::ColourMap } },
        { "cuts", { Kind::Cuts } },
        { "field", { Kind::Field } },
        { "all", { Kind::Series, Kind::Surface, Kind::Contour, Kind::ColourMap, Kind::Cuts, Kind::Field } },
    };
    for (const auto & w : windows) {
        const std::string bytes = chartFile(store, w.second);
        // a seed the window cannot open would start the target nowhere
        {
            ChartManager charts(store);
            DimDataManager data(&charts);
            SilentBoxes boxes;
            ChartFile file(charts, data, boxes);
            const ChartFile::ReadResult read =
                file.LoadChartBytes(bytes, ZBL::Path(fuzz::scratchFolder() + "/seed.cht"), false);
            if (read.version == 0 || charts.GetChartCount() != w.second.size()) {
                std::cerr << "morvena_fuzz_chart_seeds: the window cannot open '" << w.first << "': " << read.error
                          << "\n";
                std::exit(1);
            }
        }
        // the first byte: 0 opens the file, 1 adds it to a window
        seed("chart_window_file", std::string("open_") + w.first, fuzz::selector(0) + bytes);
        seed("chart_window_file", std::string("add_") + w.first, fuzz::selector(1) + bytes);
    }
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
    chartWindowFileSeeds();
    return 0;
}
