// Pictures of the field series style dialog, shown over a window with a
// contour chart and one with a colour map of the fixture's temperature
// field (the wall corner), page by page, and of the charts after the
// dialog's edits. Written as PNG files into the folder given on the
// command line.

#include <cstdio>
#include <functional>
#include <string>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>

#include "base/Exception.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/ModalForm.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/ScriptedFileDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/WindowCapture.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_model/CMyColorGrid.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/styling/SixteenColourGrid.h"
#include "post_processor/styling/TSeries3D_StyleDlg.h"

#include "tests/support/PictureRunner.h"
#include "tests/support/ResultFileFixture.h"
#include "tests/post_processor/pictures/PostProcessorPictures.h"

using namespace PLATFORM;

namespace {

bool allWritten = true;

void shoot(QWidget & window, const QString & folder, const char * name) {
    QApplication::processEvents();
    try {
        saveWindowPng(window, QDir(folder).filePath(name).toStdString());
    } catch (const ZBL::Exception & e) {
        std::fprintf(stderr, "%s\n", e.what());
        allWritten = false;
    }
}

} // namespace

int series3DStylePictures(const QString & folder) {
    QTemporaryDir work;
    IniSettingsStore store(kurvexRegistryKey(), work.path().toStdString());
    ChartManager charts(store);
    DimDataManager data(&charts);
    int contourChart = -1, mapChart = -1;
    try {
        const test_support::ResultFileFixture fixture(work.path().toStdString());
        std::string error;
        const int field = data.addFile(ZBL::Path(fixture.temperatureField), ZBL::Path(), error);
        if (field < 0)
            throw std::runtime_error(error);
        contourChart = charts.AddChart("Temperature contours", 0);
        mapChart = charts.AddChart("Temperature map", 0);
        if (data.Dim3DTo3DSerie(contourChart, field, 5) < 0 || data.Dim3DTo3DSerie(mapChart, field, 6) < 0)
            throw std::runtime_error("the field gives no series");
    } catch (const std::exception & e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    ChartModel & contour = *charts.GetChart(contourChart);
    ChartModel & map = *charts.GetChart(mapChart);
    // the colour map over the uneven grid of the project, as the chart window shows it
    if (auto * cells = dynamic_cast<CMyColorGrid *>(ChartSeriesHelpers::GetDataSeries(map, 0))) {
        cells->SetIrregularGrid(true);
        cells->InvalidateBitmap();
    }
    contour.title.text = {"Wall corner: temperature"};
    map.title.text = {"Wall corner: temperature"};

    ChartView view;
    view.resize(760, 560);
    view.show();
    const auto showChart = [&](ChartModel & chart, const char * name) {
        view.setModel(&chart);
        view.replot();
        shoot(view, folder, name);
    };
    showChart(contour, "series3d_contour_chart.png");

    test_support::PictureRunner runner;
    runner.waitMs = 0;
    ScriptedFileDialogs files;
    ScriptedMessageBoxes boxes;

    // the contour: its palette, then more steps and the contour page
    TSeries3D_StyleDlg contourDialog(&view, runner, files, boxes);
    runner.step = [&](ModalForm &) {
        TSeries3D_StyleDlg & d = contourDialog;
        d.colouringButtons[Series3DStyle::Palette]->click();
        shoot(d, folder, "series3d_dialog_contour_palette.png");
        d.PaletteStepSpin->setValue(12);
        d.PalLevelSpin->setValue(12);
        d.PageControl1->setCurrentWidget(d.ts_Contour);
        d.chk_ContourMarks->click();
        d.chk_ContourSmoothing->click();
        shoot(d, folder, "series3d_dialog_contour_properties.png");
        d.PageControl1->setCurrentWidget(d.StyleSheet);
        shoot(d, folder, "series3d_dialog_contour_style.png");
        return int(mrOk);
    };
    const bool contourChanged = contourDialog.Execute(&contour, 3);
    showChart(contour, "series3d_contour_chart_styled.png");

    // the colour map: a colour range from yellow to navy, its style page
    showChart(map, "series3d_map_chart.png");
    TSeries3D_StyleDlg mapDialog(&view, runner, files, boxes);
    runner.step = [&](ModalForm &) {
        TSeries3D_StyleDlg & d = mapDialog;
        d.colouringButtons[Series3DStyle::ColourRange]->click();
        d.RangeColorGrid->setForegroundIndex(11);     // yellow as start colour
        d.ColorListBox->setCurrentRow(1);
        d.RangeColorGrid->setForegroundIndex(4);      // navy as end colour
        shoot(d, folder, "series3d_dialog_map_range.png");
        d.PageControl1->setCurrentWidget(d.StyleSheet);
        d.VisibleCheck->click();
        shoot(d, folder, "series3d_dialog_map_style.png");
        return int(mrOk);
    };
    const bool mapChanged = mapDialog.Execute(&map, 3);
    showChart(map, "series3d_map_chart_styled.png");

    if (!contourChanged || !mapChanged) {
        std::fprintf(stderr, "a dialog reported no change\n");
        return 1;
    }
    return allWritten ? 0 : 1;
}
