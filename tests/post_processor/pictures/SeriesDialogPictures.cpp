// Pictures of the series-type, palette, gradient and one-line text dialogs, each
// shown over a window with a contour chart of a small temperature field,
// and of the chart before and after its series was turned into a surface. Written
// as PNG files into the folder given on the command line.

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

#include "base/Exception.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/ContourSeries.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/ModalForm.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/WindowCapture.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_model/CMyColorGrid.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/styling/TChangeSerTypeDlg.h"
#include "post_processor/styling/TColorPaletteDlg.h"
#include "post_processor/styling/TColorPaletteSelection.h"
#include "platform/gui/ScriptedFileDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "post_processor/chart_model/ColorPalettenList.h"
#include "platform/gui/SurfaceSeries.h"
#include "platform/gui/TEditOneString.h"
#include "post_processor/styling/TGradientForm.h"
#include "tests/support/PictureRunner.h"
#include "tests/post_processor/pictures/PostProcessorPictures.h"

using namespace PLATFORM;

namespace {

// A contour series of a temperature field over a 2 m wall section.
void fillField(ContourSeries & s) {
    // Both ends are included, which gives 21 x 21 = 441 points at a spacing of 0.1 from 0 to 2.
    for (int i = 0; i <= 20; ++i)
        for (int k = 0; k <= 20; ++k) {
            // The value is the middle argument of addXYZ. It is lowest in the centre, where x = z
            // = 1 gives 20 - 15 = 5, and rises outwards: a corner has 20 - 15 * exp(-2), about
            // 17.97. It never reaches 20.
            const double x = i * 0.1, z = k * 0.1;
            s.addXYZ(x, 20 - 15 * std::exp(-((x - 1) * (x - 1) + (z - 1) * (z - 1))), z);
        }
    // The step count stands in both lines and has to be changed in both.
    s.paletteSteps = 10;
    s.createDefaultPalette(10);
}

} // namespace

// Takes one chart through the dialogs in a fixed order: the type dialog must turn the contour into
// a surface before the palette dialog can work on it. The gradient, text and palette selection
// dialogs use local values only and do not touch the chart.
int seriesDialogPictures(const QString & folder) {
    QTemporaryDir settings;
    IniSettingsStore store(kurvexRegistryKey(), settings.path().toStdString());
    ChartManager charts(store);
    DimDataManager data(&charts);
    charts.AddChart("Temperature field", 0);
    ChartModel & chart = *charts.GetChart(0);
    chart.title.text = {"Temperature field"};
    ContourSeries & contour = chart.addSeriesOf<ContourSeries>("Temperature");
    fillField(contour);

    ChartView view;
    view.setModel(&chart);
    view.resize(720, 480);
    view.show();
    QApplication::processEvents();

    test_support::PictureRunner runner(folder);
    runner.waitMs = 0;
    // Redraws the chart and saves it. A failed write is printed and recorded in runner.ok, so the
    // remaining pictures are still made but the exit code becomes 1.
    auto grabChart = [&](const char * file) {
        view.replot();
        QApplication::processEvents();
        try {
            saveWindowPng(view, QDir(folder).filePath(file).toStdString());
        } catch (const ZBL::Exception & e) {
            std::fprintf(stderr, "%s\n", e.what());
            runner.ok = false;
        }
    };
    grabChart("series_type_contour_chart.png");

    TChangeSerTypeDlg typeDialog(&view, &data, runner);
    runner.name = "series_type_dialog.png";
    runner.step = [&](ModalForm &) {
        typeDialog.SurfaceImage->click();
        typeDialog.OkButtonClick();
        return int(mrOk);
    };
    // Goes in as 3 and is changed by Execute. The return line expects 2, the value after the
    // surface was chosen.
    int kind = 3;
    typeDialog.Execute(&contour, kind);
    view.setModel(&chart);
    grabChart("series_type_changed_chart.png");

    TGradientForm gradientDialog(&view, runner);
    ChartGradientBase gradient;
    gradient.startColor = clYellow;
    gradient.midColor = clWhite;
    gradient.endColor = clNavy;
    runner.name = "gradient_dialog.png";
    runner.step = [&](ModalForm &) {
        // Calls the click handler with the chart that would have been clicked, so no mouse
        // position is needed.
        gradientDialog.ChartClick(gradientDialog.FromCenterChart);
        return int(mrOk);
    };
    gradientDialog.Execute(gradient);

    TEditOneString textDialog(&view, runner);
    runner.name = "edit_one_string_dialog.png";
    runner.step = [&](ModalForm &) { return int(mrOk); };
    std::string name = "Temperature field";
    textDialog.Execute(name);

    // the palette dialog on the surface series, then the chart with its new palette
    auto * surface = dynamic_cast<SurfaceSeries *>(&chart.series(0));
    ScriptedFileDialogs files;
    ScriptedMessageBoxes boxes;
    TColorPaletteDlg paletteDialog(&view, runner, files, boxes);
    runner.name = "color_palette_dialog.png";
    runner.step = [&](ModalForm &) {
        // Entered before the create handler is called, so that the handler finds 12 in the box.
        paletteDialog.PaletteStepSpin->setValue(12);
        paletteDialog.CreateButtonClick();
        return int(mrOk);
    };
    // Without a surface the dialog and its picture are left out, and the return line reports the
    // failure.
    if (surface != nullptr) {
        // front and back need a palette that is not empty. With a single entry the blue would
        // replace the yellow.
        surface->palette.front().color = clYellow;
        surface->palette.back().color = clBlue;
        surface->usePalette = true;
        // 5 and 20 are the bounds of the formula in fillField: its lowest value and the one it
        // approaches far from the centre.
        paletteDialog.Execute(&chart, surface, 5, 20);
        grabChart("color_palette_chart.png");
    }

    QTemporaryDir logs;
    // The folder is new and empty, so the palette asked for below cannot come from a file left
    // there by an earlier run.
    const ColorPalettenList list("PaletteNames", ZBL::Path(logs.path().toStdString()));
    TColorPaletteSelection selection(&view, runner);
    runner.name = "color_palette_selection.png";
    runner.step = [&](ModalForm &) { return int(mrOk); };
    ColorPalette chosen;
    selection.Execute(list, chosen, "Temper25_col");

    // Besides the written pictures this checks what the dialogs gave back: the kind, the surface
    // in the chart and a chosen palette of 25 colours. An unknown palette name would fail by its
    // size.
    return runner.ok && kind == 2 && surface != nullptr && chosen.size() == 25 ? 0 : 1;
}
