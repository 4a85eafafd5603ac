// Pictures of the chart style dialog (view options, margins, 3D view and
// move pages) and of the chart layouts dialog (applying and retrieving),
// each shown over a window with a line chart of the shared result files
// (temperature and humidity of the brick wall), and of the chart after the
// dialogs changed it. Written as PNG files into the folder given on the
// command line; exits non-zero when a file cannot be read or a picture
// cannot be written.

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/ModalForm.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "post_processor/chart_model/ChartInfos.h"
#include "post_processor/chart_model/ChartLayoutManager.h"
#include "post_processor/data/DataManager.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/styling/TChartDlgForm.h"
#include "post_processor/styling/TFormChartLayouts.h"
#include "tests/support/ChartPictures.h"
#include "tests/support/PictureRunner.h"
#include "tests/support/ResultFileCharts.h"
#include "tests/post_processor/pictures/PostProcessorPictures.h"
#include "tests/support/ResultFileFixture.h"

using namespace PLATFORM;

namespace {

void save(const QImage & image, const QString & file) {
    if (image.isNull() || !image.save(file))
        throw std::runtime_error("cannot write " + file.toStdString());
}

} // namespace

int chartStylePictures(const QString & folder) {
    try {
        test_support::ClimateResults results;
        ChartModel chart;
        // the first week
        test_support::addClimateLines(chart, results.temperature, results.humidity, "Brick wall, first week", 24 * 7 + 1);
        chart.adjustMaxMin();
        ChartInfos record(&chart, "Brick wall", 0);

        ChartView view;
        view.setModel(&chart);
        view.resize(760, 520);
        view.show();
        QTest::qWait(150);
        save(view.grab().toImage(), folder + "/chart_style_chart_before.png");

        test_support::PictureRunner runner(folder, &view);

        // the view options of a flat chart: the 3D pages are hidden
        TChartDlgForm style(&view, runner);
        runner.name = "chart_style_view_options.png";
        runner.step = [&](ModalForm &) { return int(mrCancel); };
        style.Execute(&record);

        // wider margins, in real time
        runner.name = "chart_style_margins.png";
        runner.step = [&](ModalForm &) {
            style.PageControl->setCurrentWidget(style.MarginSheet);
            style.LeftMTrack->setValue(40);
            style.RightMTrack->setValue(30);
            style.TopMTrack->setValue(20);
            return int(mrOk);
        };
        style.Execute(&record);

        // the 3D pages once "View3D" is checked; the chart is then drawn as a box
        runner.name = "chart_style_3d.png";
        runner.step = [&](ModalForm &) {
            style.View3DCheck->click();
            style.PageControl->setCurrentWidget(style.Style3DSheet);
            style.OrthoCheck->click();
            style.ElevatEdit->selectAll();
            QTest::keyClicks(style.ElevatEdit, "400");
            return int(mrOk);
        };
        style.Execute(&record);
        save(view.grab().toImage(), folder + "/chart_style_chart_3d.png");
        runner.name = "chart_style_move.png";
        runner.step = [&](ModalForm &) {
            style.PageControl->setCurrentWidget(style.MoveSheet);
            style.Percent3DTrack->setValue(40);
            style.View3DCheck->click();     // off again, but cancelled: the chart stays in 3D
            return int(mrCancel);
        };
        style.Execute(&record);
        save(view.grab().toImage(), folder + "/chart_style_chart_after.png");

        // layouts: two stored, the one applied that the box preselects
        ChartLayoutManager layouts;
        layouts.StoreLayout("Wide margins", chart);
        ChartModel plain;
        plain.axis(AxisKind::Left).titleFont.size = 12;
        plain.axis(AxisKind::Left).titleFont.style = FontRecord::fsItalic;
        plain.axis(AxisKind::Left).titleFont.color = clNavy;
        plain.windowWidth = 800;
        plain.windowHeight = 600;
        layouts.StoreLayout("Plain", plain);
        ScriptedMessageBoxes boxes;
        {
            TFormChartLayouts apply(&view, layouts, chart, true, boxes);
            runner.name = "chart_layouts_apply.png";
            runner.step = [&](ModalForm &) {
                apply.cbb_Layouts->setCurrentIndex(1);
                return int(mrOk);
            };
            runner.run(apply);
        }
        {
            TFormChartLayouts retrieve(&view, layouts, chart, false, boxes);
            runner.name = "chart_layouts_retrieve.png";
            runner.step = [&](ModalForm &) {
                retrieve.cbb_Layouts->setEditText("Brick wall");
                return int(mrOk);
            };
            runner.run(retrieve);
        }
        if (layouts.entries().size() != 3)
            throw std::runtime_error("the retrieved layout was not stored");
        save(view.grab().toImage(), folder + "/chart_layouts_chart_after.png");
        if (!runner.ok)
            return 1;
    } catch (const std::exception & e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
