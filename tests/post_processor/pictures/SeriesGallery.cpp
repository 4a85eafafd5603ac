// Pictures of the post-processor's series over the shared result files,
// written as PNG files into the folder given on the command line: the time
// series of temperature and humidity as lines, the temperature profile
// across the brick wall at several times, and the 2D temperature field of
// the wall corner as colour map over its uneven grid (with an arrow and a
// text object), as filled contours and as a flat surface; where the console
// solver is built, the colour map of the temperature that a short run of the
// wall corner computes. Exits non-zero when a file cannot be read, a run
// fails or a picture cannot be written.

#include <cstdio>
#include <stdexcept>
#include <string>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "platform/NumberText.h"
#include "platform/gui/ChartCanvas.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/ContourSeries.h"
#include "platform/gui/RichDocument.h"
#include "platform/gui/SurfaceSeries.h"
#include "post_processor/chart_model/CMyColorGrid.h"
#include "post_processor/chart_model/ColorPalettenList.h"
#include "post_processor/chart_model/TArrowLines.h"
#include "post_processor/chart_model/TRVTField.h"
#include "post_processor/data/DataManager.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/data/Dim4DOutp.h"
#include "tests/support/ChartPictures.h"
#include "tests/support/ResultFileFixture.h"
#include "tests/post_processor/pictures/PostProcessorPictures.h"

using namespace PLATFORM;

namespace {

using test_support::addResultFile;
using test_support::saveChartPicture;

/*! The default look of a line of chart series number \a n. */
LineSeries & line(ChartModel & chart, const std::string & title, int n) {
    static const TColor colours[] = { clRed, clBlue, 0x00A000, clFuchsia, clNavy };
    LineSeries & s = chart.addSeries(title);
    s.pen.color = colours[n % 5];
    s.pen.width = 2;
    return s;
}

void timeSeries(kx_lib::DataManager & data, const test_support::ResultFileFixture & files, const QString & folder) {
    Dim2DOutp & temperature = *data.data2D(addResultFile(data, files.temperatureSeries));
    Dim2DOutp & humidity = *data.data2D(addResultFile(data, files.humiditySeries));
    ChartModel chart;
    chart.title.text = { "Temperature and relative humidity in the brick wall" };
    chart.axis(AxisKind::Bottom).title = "Time [h]";
    chart.axis(AxisKind::Left).title = "Temperature [C]";
    chart.axis(AxisKind::Right).title = "Relative humidity [%]";
    chart.legend.alignment = LegendAlignment::Bottom;
    LineSeries & t = line(chart, "Temperature", 0);
    for (std::uint32_t i = 0; i < temperature.size(); ++i)
        t.addXY(temperature.xValueAsDouble(i), temperature.valueAsDouble(i));
    LineSeries & h = line(chart, "Relative humidity", 1);
    h.vertAxis = AxisKind::Right;
    for (std::uint32_t i = 0; i < humidity.size(); ++i)
        h.addXY(humidity.xValueAsDouble(i), humidity.valueAsDouble(i));
    saveChartPicture(chart, folder, "chart_series_time_series.png");
    // In 3D: each line a band of its own in depth, on the box's walls.
    chart.view3D.view3D = true;
    chart.leftWall.color = 0xE0E0E0;
    chart.bottomWall.color = 0xD0D0D0;
    saveChartPicture(chart, folder, "chart_series_time_series_3d.png");
}

/*! The profile of a field data set at time index \a t, selected whole. */
Dim3DOutp & profileAt(Dim4DOutp & field, int t) {
    if (!field.setTimeIndex(t) || field.current3D() == nullptr)
        throw std::runtime_error("no profile at time index " + std::to_string(t));
    Dim3DOutp & p = *field.current3D();
    p.selectWhole();
    return p;
}

void profile(kx_lib::DataManager & data, const test_support::ResultFileFixture & files, const QString & folder) {
    // A profile over time: output times along x, positions along y.
    Dim3DOutp * p = data.data3D(addResultFile(data, files.temperatureProfile));
    if (p == nullptr)
        throw std::runtime_error("the profile file is no profile");
    ChartModel chart;
    chart.title.text = { "Temperature across the brick wall" };
    chart.axis(AxisKind::Bottom).title = "Position [m]";
    chart.axis(AxisKind::Left).title = "Temperature [C]";
    chart.legend.alignment = LegendAlignment::Bottom;
    int n = 0;
    for (std::uint32_t t : {0u, 1u, 2u, 3u}) {
        LineSeries & s = line(chart, "t = " + FloatToStr(p->xValueAsDouble(t)) + " h", n++);
        s.pointer.visible = true;
        s.pointer.style = PointerStyle::Circle;
        s.pointer.size = 3;
        for (std::uint32_t j = 0; j < p->yCount(); ++j)
            s.addXY(p->yValueAsDouble(j), p->value(t, j).value());
    }
    saveChartPicture(chart, folder, "chart_series_profile.png");
}

/*! A chart of the corner's field at noon of the first day over the whole
    construction (\a width x \a height metres, y from the bottom). */
ChartModel & fieldChart(ChartModel & chart, const std::string & kind, double width, double height) {
    chart.title.text = { "Temperature in the wall corner, t = 12 h (" + kind + ")" };
    chart.axis(AxisKind::Bottom).title = "x [m]";
    chart.axis(AxisKind::Left).title = "y [m]";
    chart.axis(AxisKind::Bottom).setMinMax(0, width);
    chart.axis(AxisKind::Left).setMinMax(0, height);
    chart.legend.alignment = LegendAlignment::Right;
    chart.legend.resizeChart = true;            // the value steps beside the plot
    return chart;
}

void fields(kx_lib::DataManager & data, const test_support::ResultFileFixture & files, const QString & folder) {
    Dim4DOutp * field = data.data4D(addResultFile(data, files.temperatureField));
    if (field == nullptr)
        throw std::runtime_error("the field file is no field over time");
    Dim3DOutp & noon = profileAt(*field, 2);
    const test_support::ExampleGrid corner = test_support::exampleGrid("WallCorner_2D.qpj");
    const double w = corner.width(), h = corner.height();

    ColorPalettenList palettes("PaletteNames", ZBL::Path(QDir::tempPath().toStdString()));
    ColorPalette temperatures;
    if (!palettes.GetPalette("Temper20_col", temperatures))
        throw std::runtime_error("no built-in temperature palette");

    // Colour map over the uneven grid, with an arrow and a text object.
    {
        ChartModel chart;
        fieldChart(chart, "colour map", w, h);
        CMyColorGrid & map = chart.addSeriesOf<CMyColorGrid>("Temperature [C]");
        map.SetIrregularGrid(true);
        map.usePalette = true;
        map.useColorRange = false;
        map.palette = temperatures;
        map.pen.visible = true;
        map.pen.color = 0x606060;
        map.SetInterpolate(true);
        if (!map.LoadDataSet(noon, nullptr))
            throw std::runtime_error("the field could not be loaded into the colour map");
        TArrowLines arrow(470, 120, 330, 200, 5, 10, 12);
        arrow.colour = clBlack;
        arrow.penWidth = 2;
        arrow.filled = true;
        TRVTField text(&chart);
        RichDocument document;
        document.setHtml("<b>Coldest edge</b><br>outer faces");
        text.StoreFrom(document);
        text.SetPosition(475, 80);
        text.SetSize(150, 0);
        text.frameVisible = true;
        text.frameColor = clNavy;
        text.SetBackgroundColor(0xE1FFFF);
        text.Render();
        text.SetSize(150, text.Picture().Height());
        chart.addOverlay([&](ChartCanvas & canvas) {
            arrow.Draw(canvas.surface());
            text.Paint(canvas.surface());
        });
        saveChartPicture(chart, folder, "chart_series_colour_map.png");
    }
    // Filled contours with level lines.
    {
        ChartModel chart;
        fieldChart(chart, "contour", w, h);
        ContourSeries & contour = chart.addSeriesOf<ContourSeries>("Temperature [C]");
        contour.irregularGrid = true;
        contour.usePalette = true;
        contour.useColorRange = false;
        contour.palette = temperatures;
        for (std::uint32_t i = 0; i < noon.xCount(); ++i)
            for (std::uint32_t j = 0; j < noon.yCount(); ++j)
                contour.addXYZ(noon.xValueAsDouble(i), noon.value(i, j).value(), noon.yValueAsDouble(j));
        contour.numLevels = 12;
        saveChartPicture(chart, folder, "chart_series_contour.png");
    }
    // A flat surface.
    {
        ChartModel chart;
        fieldChart(chart, "surface", w, h);
        SurfaceSeries & surface = chart.addSeriesOf<SurfaceSeries>("Temperature [C]");
        surface.irregularGrid = true;
        surface.setStartColor(0xFF0000);        // blue
        surface.setMidColor(0xFFFFFF);
        surface.setEndColor(0x0000FF);          // red
        surface.pen.color = 0x808080;
        for (std::uint32_t i = 0; i < noon.xCount(); ++i)
            for (std::uint32_t j = 0; j < noon.yCount(); ++j)
                surface.addXYZ(noon.xValueAsDouble(i), noon.value(i, j).value(), noon.yValueAsDouble(j));
        saveChartPicture(chart, folder, "chart_series_surface.png");
        // The same surface in its 3D view: the temperatures stand up over
        // the wall's section, seen from above and the right.
        chart.view3D.view3D = true;
        chart.view3D.orthogonal = false;
        chart.view3D.chart3DPercent = 75;
        chart.view3D.perspective = 15;
        chart.axis(AxisKind::Left).title = "Temperature [C]";
        chart.axis(AxisKind::Depth).title = "y [m]";
        saveChartPicture(chart, folder, "chart_series_surface_3d.png");
    }
}

#ifdef MORVENA_SOLVER_EXE
/*! The corner's temperature at the end of a short solver run. */
void solverField(kx_lib::DataManager & data, const std::string & runFolder, const QString & folder) {
    const std::vector<std::string> results = test_support::ResultFileFixture::runExamples(MORVENA_SOLVER_EXE, runFolder);
    Dim4DOutp * field = data.data4D(addResultFile(data, results[1] + "/temperature.out"));
    if (field == nullptr)
        throw std::runtime_error("the solver's temperature of the corner is no field over time");
    Dim3DOutp & last = profileAt(*field, static_cast<int>(field->timeCount()) - 1);
    const test_support::ExampleGrid corner = test_support::exampleGrid("WallCorner_2D.qpj");
    ChartModel chart;
    fieldChart(chart, "solver, colour map", corner.width(), corner.height());
    chart.title.text = { "Temperature in the wall corner after two days (solver)" };
    ColorPalettenList palettes("PaletteNames", ZBL::Path(QDir::tempPath().toStdString()));
    CMyColorGrid & map = chart.addSeriesOf<CMyColorGrid>("Temperature [C]");
    map.SetIrregularGrid(true);
    map.usePalette = palettes.GetPalette("Temper20_col", map.palette);
    map.useColorRange = !map.usePalette;
    map.pen.visible = false;                    // the empty inside of the corner stays blank
    map.SetInterpolate(true);
    if (!map.LoadDataSet(last, nullptr))
        throw std::runtime_error("the solver's field could not be loaded into the colour map");
    saveChartPicture(chart, folder, "chart_series_solver_colour_map.png");
}
#endif

} // namespace

int chartSeriesPictures(const QString & folder) {
    QTemporaryDir results;
    try {
        CMyColorGrid::Register();
        const test_support::ResultFileFixture files(results.path().toStdString());
        kx_lib::DataManager data;
        timeSeries(data, files, folder);
        profile(data, files, folder);
        fields(data, files, folder);
#ifdef MORVENA_SOLVER_EXE
        QTemporaryDir runs;
        solverField(data, runs.path().toStdString(), folder);
#endif
    }
    catch (std::exception & e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
