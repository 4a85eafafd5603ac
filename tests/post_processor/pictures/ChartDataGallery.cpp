// Pictures of the shared result files bound to charts through a chart
// window's data manager, written as PNG files into the folder given on the
// command line: the temperature and relative humidity in the brick wall as
// time series on two axes; the temperature profile across the wall as
// colour map with a cut line at one time and as that cut; the temperature
// field of the wall corner as colour map with the construction lines of
// its materials (read from a "constr.txt" beside the result file, which is
// written from the example's geometry); the built-in isopleth curves. Exits
// non-zero when a file cannot be read, a binding fails or a picture cannot
// be written.

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/LineSeries.h"
#include "post_processor/chart_model/ConstructionLinesHandler.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_model/CMyColorGrid.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/ColorPalettenList.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/data/Dim4DOutp.h"
#include "results/GeoFile.h"
#include "tests/support/ChartPictures.h"
#include "tests/support/ResultFileFixture.h"
#include "tests/post_processor/pictures/PostProcessorPictures.h"

using namespace PLATFORM;

namespace {

using test_support::addResultFile;
using test_support::saveChartPicture;
using test_support::temperatureMap;

void check(bool ok, const std::string & what) {
    if (!ok)
        throw std::runtime_error(what);
}

/*! The geometry of an example grid with rows counted from the bottom, as
    the result files give the coordinates. */
DATAIO::GeoFile geometryOf(const test_support::ExampleGrid & grid) {
    DATAIO::GeoFile g;
    const auto fill = [](std::vector<double> & widths, std::vector<double> & coords, std::vector<double> w) {
        widths = w;
        coords.assign(1, 0.0);
        for (double x : w)
            coords.push_back(coords.back() + x);
    };
    fill(g.grid.xWidths, g.grid.xCoords, grid.xWidths);
    fill(g.grid.yWidths, g.grid.yCoords, std::vector<double>(grid.yWidths.rbegin(), grid.yWidths.rend()));
    fill(g.grid.zWidths, g.grid.zCoords, {1.0});
    g.grid.updateGridKind();
    const std::size_t ny = grid.yWidths.size();
    for (std::size_t i = 0; i < grid.xWidths.size(); ++i)
        for (std::size_t j = 0; j < ny; ++j)
            if (grid.material[i][j] != 0) {
                DATAIO::GeoFile::Element e;
                e.i = std::uint32_t(i);
                e.j = std::uint32_t(ny - 1 - j);
                e.material = std::uint32_t(grid.material[i][j]);
                g.elements.push_back(e);
            }
    return g;
}

/*! Writes the construction lines of \a geometry as "constr.txt" into
    \a folder. */
void writeConstructionFile(const DATAIO::GeoFile & geometry, const std::string & folder) {
    ConstructionLinesHandler derived;
    check(derived.ReadGeometry(geometry, {}), "no construction lines from the geometry");
    std::ofstream out(folder + "/constr.txt", std::ios::binary);
    out.precision(17);
    for (const KX::Chart2DLine & l : derived.lines())
        out << l.firstEnd << ' ' << l.secondEnd << ' ' << l.position << ' ' << (l.vertical ? 1 : 0) << '\n';
    check(bool(out), "constr.txt could not be written");
}

/*! A legend of the data series beside the plot, each series in a colour
    and a width of its own. */
void showSeries(ChartModel & chart) {
    static const TColor colours[] = {clRed, clBlue, 0x00A000, clFuchsia, clNavy, 0x0080FF};
    for (std::size_t i = 0; i < ChartSeriesHelpers::GetDataSeriesCount(chart); ++i) {
        ChartSeries & s = *ChartSeriesHelpers::GetDataSeries(chart, i);
        s.seriesColor = colours[i % 6];
        s.pen.color = clDefault;
        s.pen.width = 2;
        s.showInLegend = true;
    }
    chart.legend.visible = true;
    chart.legend.style = 1;
    chart.legend.alignment = LegendAlignment::Bottom;
}

/*! The construction lines as chart lines. */
void addConstructionLines(ChartModel & chart, const std::vector<KX::Chart2DLine> & lines, TColor colour = clBlack) {
    for (const KX::Chart2DLine & l : lines) {
        LineSeries & s = chart.addSeries("construction");
        s.yValueSource = ChartSeriesHelpers::LineTag;
        s.showInLegend = false;
        s.xOrder = ValueOrder::None;
        s.pen.color = colour;
        s.pen.width = 2;
        if (l.vertical) {
            s.addXY(l.position, l.firstEnd);
            s.addXY(l.position, l.secondEnd);
        }
        else {
            s.addXY(l.firstEnd, l.position);
            s.addXY(l.secondEnd, l.position);
        }
    }
}

void charts(const test_support::ResultFileFixture & files, const std::string & resultFolder, const QString & folder) {
    QTemporaryDir settingsFolder;
    IniSettingsStore store(kurvexRegistryKey(), settingsFolder.path().toStdString());
    ChartManager manager(store);
    DimDataManager data(&manager);
    ColorPalettenList palettes("PaletteNames", ZBL::Path(QDir::tempPath().toStdString()));

    // temperature and relative humidity, each on its own axis
    {
        const int c = manager.AddChart("Time series", 0);
        ChartModel & chart = *manager.GetChart(c);
        std::string error;
        check(data.Add2DDataToChart(c, addResultFile(data, files.temperatureSeries), false, true, error) == 0, error);
        check(data.Add2DDataToChart(c, addResultFile(data, files.humiditySeries), true, false, error) == 1, error);
        chart.title.text = {"Temperature and relative humidity in the brick wall"};
        showSeries(chart);
        saveChartPicture(chart, folder, "chart_data_time_series.png");
    }

    // the profile cut at 24 h: the temperature across the wall
    const int profileId = addResultFile(data, files.temperatureProfile);
    const int cutIndex = 4;     // every 6 hours
    {
        const int c = manager.AddChart("Profile cut", 0);
        ChartModel & chart = *manager.GetChart(c);
        std::string error;
        check(data.Add3DDataToChart(c, profileId, false, 1, cutIndex, error) == 0, error);
        ChartSeries & cut = *ChartSeriesHelpers::GetDataSeries(chart, 0);
        cut.pen.width = 2;
        cut.pointer.visible = true;
        cut.pointer.style = PointerStyle::Circle;
        chart.title.text = {"Temperature across the brick wall at 24 h"};
        chart.legend.alignment = LegendAlignment::Bottom;
        saveChartPicture(chart, folder, "chart_data_profile_cut.png");
    }

    // the profile over time as colour map
    {
        const int c = manager.AddChart("Profile", 0);
        ChartModel & chart = *manager.GetChart(c);
        const int id = profileId;
        check(data.Dim3DTo3DSerie(c, id, "Temperature [C]", 6) == 0, "the profile was not shown");
        temperatureMap(chart, palettes);
        check(data.RefillProfileSeries(chart, id), "the profile could not be refilled");
        // the place of the cut above
        const Dim3DOutp & profile = *data.data3D(id);
        KX::Chart2DLine at;
        at.vertical = true;
        at.position = profile.xValueAsDouble(cutIndex);
        at.firstEnd = profile.yValueAsDouble(profile.yCount() - 1);
        at.secondEnd = profile.yValueAsDouble(0);
        addConstructionLines(chart, {at}, clWhite);
        chart.title.text = {"Temperature across the brick wall over time"};
        chart.axis(AxisKind::Bottom).title = "Time [h]";
        chart.axis(AxisKind::Left).title = "Position [m]";
        chart.legend.alignment = LegendAlignment::Right;
        chart.legend.resizeChart = true;
        saveChartPicture(chart, folder, "chart_data_profile_colour_map.png");
    }

    // the field at its last time step with its construction lines
    {
        const test_support::ExampleGrid corner = test_support::exampleGrid("WallCorner_2D.qpj");
        writeConstructionFile(geometryOf(corner), resultFolder);
        const int c = manager.AddChart("Field", 0);
        ChartModel & chart = *manager.GetChart(c);
        const int id = addResultFile(data, files.temperatureField);
        check(data.Dim3DTo3DSerie(c, id, 6) == 0, "the field was not shown");
        temperatureMap(chart, palettes);
        check(data.Refill3DSeries(chart, id), "the field could not be refilled");
        ConstructionLinesHandler lines;
        check(lines.Read(data.data(id)), "no construction lines beside the field");
        addConstructionLines(chart, lines.GetLines(ZBL::Unit("m"), ZBL::Unit("m")));
        chart.title.text = {"Temperature in the wall corner, last time step, with its materials"};
        chart.axis(AxisKind::Bottom).title = "x [m]";
        chart.axis(AxisKind::Left).title = "y [m]";
        chart.axis(AxisKind::Bottom).setMinMax(0, corner.width());
        chart.axis(AxisKind::Left).setMinMax(0, corner.height());
        chart.legend.alignment = LegendAlignment::Right;
        chart.legend.resizeChart = true;
        saveChartPicture(chart, folder, "chart_data_field_construction_lines.png");
    }
    // the isopleth curves of heavily polluted surfaces
    {
        const int c = manager.AddChart("Isopleths", 6);
        ChartModel & chart = *manager.GetChart(c);
        std::string error;
        for (int kind = 0; kind <= 5; ++kind)
            check(data.AddIsoplethData(c, 1, kind, error) >= 0, error);
        chart.title.text = {"Germination isopleths of mould fungi (heavily polluted surfaces)"};
        chart.axis(AxisKind::Bottom).title = "Temperature [C]";
        chart.axis(AxisKind::Left).title = "Relative humidity [%]";
        showSeries(chart);
        saveChartPicture(chart, folder, "chart_data_isopleths.png");
    }
    data.ClearConnections();
}

} // namespace

int chartDataPictures(const QString & folder) {
    QTemporaryDir results;
    try {
        CMyColorGrid::Register();
        const test_support::ResultFileFixture files(results.path().toStdString());
        charts(files, results.path().toStdString(), folder);
    }
    catch (std::exception & e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
