// Pictures of the post-processor's series over the shared result files,
// written as PNG files into the folder given on the command line: the time
// series of temperature and humidity as lines, the temperature profile
// across the brick wall at several times, and the 2D temperature field of
// the wall corner as colour map over its uneven grid (with an arrow and a
// text object), as filled contours and as a flat surface; where the console
// solver is built, the colour map of the temperature that a short run of the
// wall corner computes. Exits non-zero when a file cannot be read, a run
// fails or a picture cannot be written.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTest>
#include <QTemporaryDir>

#include "platform/NumberText.h"
#include "platform/gui/ChartCanvas.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/ContourSeries.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/Printers.h"
#include "platform/gui/ScriptedFileDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/RichDocument.h"
#include "platform/gui/SurfaceSeries.h"
#include "post_processor/chart_model/CMyColorGrid.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/ColorPalettenList.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_window/TChart2DForm.h"
#include "post_processor/styling/TChartTypeSelection.h"
#include "post_processor/chart_model/TArrowLines.h"
#include "post_processor/chart_model/TRVTField.h"
#include "post_processor/data/DataManager.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/data/Dim4DOutp.h"
#include "tests/support/ChartPictures.h"
#include "tests/support/PictureRunner.h"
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

/*! The corner's temperature as the chart window shows it when a user opens
    the solver's file and chooses the colour map: pictured without and with
    the legend (View > Legend) and saved as chart file "wall_corner.cht"
    beside the pictures for Kurvex, with the results it shows in
    "wall_corner_results". Checks that every element of the wall
    shows the palette's colour of its value, that the colours span the
    palette from the cold outer faces to the warm inner ones, and that the
    room (no elements) stays blank. */
void solverFieldInWindow(const std::string & resultFolder, const QString & folder) {
    QTemporaryDir work;
    IniSettingsStore store("Software\\ZBL\\Kurvex", work.path().toStdString());
    single::KurvexGlobals::instance()->setSettingsStore(&store);
    single::KurvexGlobals::instance()->options().ColorPaletteDlg = false;
    ScriptedMessageBoxes boxes;
    ScriptedFileDialogs dialogs;
    FixedPrinters printers({"PDF"});
    test_support::PictureRunner runner(folder);
    runner.steps.push_back({"", [](ModalForm & form) {
        auto & types = dynamic_cast<TChartTypeSelection &>(form);
        QTest::mouseClick(types.imageOf(6), Qt::LeftButton);
        QTest::mouseClick(types.OkButton, Qt::LeftButton);
        return int(mrOk);
    }});
    ChartWindowSeams seams;
    seams.boxes = &boxes;
    seams.fileDialogs = &dialogs;
    seams.modalRunner = &runner;
    seams.settings = &store;
    seams.printers = &printers;
    TChart2DForm * window = new TChart2DForm(nullptr, seams);
    struct Closer {
        TChart2DForm * w;
        ~Closer() { w->modified = false; delete w; single::KurvexGlobals::instance()->setSettingsStore(nullptr); }
    } closer{window};
    // the results beside the pictures, so that the chart file can be opened later
    const std::filesystem::path kept = std::filesystem::path(folder.toStdString()) / "wall_corner_results";
    std::filesystem::remove_all(kept);
    std::filesystem::copy(resultFolder, kept, std::filesystem::copy_options::recursive);
    const std::string file = (kept / "temperature.out").string();
    if (window->ShowFiles({ZBL::Path(file)}, false) != 0)
        throw std::runtime_error("the chart window made no chart of " + file);
    ChartModel & chart = *window->GetChartManager().GetCurrentChart();
    auto * map = dynamic_cast<CMyColorGrid *>(ChartSeriesHelpers::GetDataSeries(chart, 0));
    if (map == nullptr)
        throw std::runtime_error("the chart window made no colour map of " + file);
    Dim4DOutp & field = *window->GetDataManager().data4D(static_cast<int>(map->tag));
    Dim3DOutp & shown = *field.current3D();
    const test_support::ExampleGrid corner = test_support::exampleGrid("WallCorner_2D.qpj");
    for (bool legend : {false, true}) {
        if (legend)
            window->Command("act_ViewLegend")->trigger();
        const char * name = legend ? "chart_series_wall_corner_window_legend.png" : "chart_series_wall_corner_window.png";
        saveChartPicture(chart, folder, name);
        PLATFORM::ChartView view;
        view.resize(720, 520);
        view.setViewport(QRect(0, 0, 720, 520));
        view.setModel(&chart);
        const QImage image = view.toPixmap(720, 520).toImage().convertToFormat(QImage::Format_RGB32);
        const auto pixel = [&](double x, double y) {
            const QRgb c = image.pixel(int(std::lround(view.xAxis->coordToPixel(x))),
                                       int(std::lround(view.yAxis->coordToPixel(y))));
            return TColor(qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16));
        };
        std::set<TColor> colours;
        int cells = 0;
        for (std::uint32_t i = 0; i < shown.xCount(); ++i)
            for (std::uint32_t j = 0; j < shown.yCount(); ++j) {
                const double x = shown.xValueAsDouble(i), y = shown.yValueAsDouble(j);
                if (!view.xAxis->range().contains(x) || !view.yAxis->range().contains(y))
                    continue;
                // cells of a few pixels only may be drawn a pixel off
                const auto room = [](double a, double b, double c) {
                    return std::min(std::fabs(b - a), std::fabs(c - b)) >= 8.0;
                };
                const auto px = [&](std::uint32_t k) { return view.xAxis->coordToPixel(shown.xValueAsDouble(k)); };
                const auto py = [&](std::uint32_t k) { return view.yAxis->coordToPixel(shown.yValueAsDouble(k)); };
                const double x0 = i > 0 ? px(i - 1) : px(i) - 100, x2 = i + 1 < shown.xCount() ? px(i + 1) : px(i) + 100;
                const double y0 = j > 0 ? py(j - 1) : py(j) - 100, y2 = j + 1 < shown.yCount() ? py(j + 1) : py(j) + 100;
                if (!room(x0, px(i), x2) || !room(y0, py(j), y2))
                    continue;
                const DimValue v = shown.value(i, j);
                const TColor seen = pixel(x, y);
                if (!v.isValid()) {
                    if (seen != 0xFFFFFF)
                        throw std::runtime_error(std::string(name) + ": a cell of the room is not blank at "
                                                 + std::to_string(x) + ", " + std::to_string(y));
                    continue;
                }
                ++cells;
                colours.insert(seen);
                if (seen != (map->valueColor(v.value()) & 0xFFFFFF))
                    throw std::runtime_error(std::string(name) + ": the cell at " + std::to_string(x) + ", "
                                             + std::to_string(y) + " does not show the colour of "
                                             + std::to_string(v.value()));
            }
        if (cells < 20 || colours.size() < 5)
            throw std::runtime_error(std::string(name) + ": the wall shows " + std::to_string(colours.size())
                                     + " colours over " + std::to_string(cells) + " cells");
        if (legend && view.legendTexts().size() != map->palette.size())
            throw std::runtime_error(std::string(name) + ": the legend does not list the palette's values");
        (void)corner;
    }
    window->WriteChartFile(ZBL::Path((folder + "/wall_corner.cht").toStdString()));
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
        solverFieldInWindow(runs.path().toStdString() + "/projects/WallCorner_2D.results", folder);
#endif
    }
    catch (std::exception & e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
