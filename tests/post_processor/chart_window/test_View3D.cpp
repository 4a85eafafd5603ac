// "View 3D" on every kind of chart of the chart window: drawn as a box, and
// switched on and off without changing anything else in the chart file.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/gui/Chart3DLayer.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/SurfaceSeries.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/styling/TChartTypeSelection.h"
#include "tests/post_processor/chart_window/ChartWindowFixture.h"
#include "tests/support/GuiTestApplication.h"

namespace {

using test_support::readFile;

class View3DSwitch : public ChartWindowTest {
protected:
    /*! A window with the chart of \a path; a field or profile is shown as
        chart type \a type (4 surface, 5 contour, 6 colour map, 7 lines). */
    TChart2DForm * windowWith(const std::string & path, int type = 0) {
        if (type != 0)
            runner.script([type](PLATFORM::ModalForm & form) {
                auto & dialog = dynamic_cast<TChartTypeSelection &>(form);
                QTest::mouseClick(dialog.imageOf(type), Qt::LeftButton);
                QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
            });
        delete window.data();       // one window at a time
        TChart2DForm * w = makeWindow();
        EXPECT_EQ(0, w->LoadDataFiles({ ZBL::Path(path) }));
        return w;
    }
    /*! Saves the window's charts and answers the file's bytes, after
        drawing the current chart as a picture (so that any change the
        drawing made would be saved too). */
    std::string saved(TChart2DForm * w, const std::string & name) {
        PLATFORM::ChartModel * chart = w->GetChartManager().GetCurrentChart();
        PLATFORM::ChartView * view = w->ViewOf(chart);
        EXPECT_NE(nullptr, view);
        if (view != nullptr)
            lastPicture = view->toPixmap(500, 400, 1.0).toImage();
        // always the same file: the file keeps its own path
        const std::string path = folder.str() + "/" + name + ".cht";
        w->SaveChartFile(ZBL::Path(path));
        return readFile(path);
    }
    /*! "View 3D" from the View menu, opened first as the user does. */
    static void switchView3D(TChart2DForm * w) {
        QMenu * view = w->findChild<QMenu *>("View1");
        ASSERT_NE(nullptr, view);
        emit view->aboutToShow();
        w->Command("View3DMainItem")->trigger();
    }
    /*! Switches 3D on and off and checks the files. */
    void expectSwitchKeepsTheFile(TChart2DForm * w, const std::string & kind) {
        SCOPED_TRACE(kind);
        PLATFORM::ChartModel * chart = w->GetChartManager().GetCurrentChart();
        ASSERT_NE(nullptr, chart);
        const bool was3D = chart->view3D.view3D;
        // A surface stands its values up in 3D: there its automatic
        // vertical axis spans the values, flat the second coordinate.
        const bool surface =
            dynamic_cast<const PLATFORM::SurfaceSeries *>(ChartSeriesHelpers::GetDataSeries(*chart, 0)) != nullptr;
        const auto expectVerticalAxisSpansWhatStandsUp = [&]() {
            const PLATFORM::ChartSeries & s = *ChartSeriesHelpers::GetDataSeries(*chart, 0);
            double lo = 0, hi = 0;
            ASSERT_TRUE(s.listRange(chart->view3D.view3D ? 1 : 2, false, lo, hi));
            const PLATFORM::ChartAxis & left = chart->axis(PLATFORM::AxisKind::Left);
            EXPECT_NEAR(lo, left.minimum, 1e-9 * std::max(1.0, std::fabs(lo))) << "3D: " << chart->view3D.view3D;
            EXPECT_NEAR(hi, left.maximum, 1e-9 * std::max(1.0, std::fabs(hi))) << "3D: " << chart->view3D.view3D;
        };
        const std::string before = saved(w, kind);
        const QImage picture = lastPicture;
        switchView3D(w);
        ASSERT_NE(was3D, chart->view3D.view3D);
        const std::string switched = saved(w, kind);
        if (surface)
            expectVerticalAxisSpansWhatStandsUp();
        const PLATFORM::Chart3DLayer * layer = w->ViewOf(chart)->layer3D();
        EXPECT_EQ(!was3D, layer->active());
        EXPECT_TRUE(layer->projection().valid());
        // the picture changed much: a box instead of a flat plot, or back
        ASSERT_EQ(picture.size(), lastPicture.size());
        int changed = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                changed += picture.pixel(x, y) != lastPicture.pixel(x, y) ? 1 : 0;
        EXPECT_GT(changed, picture.width() * picture.height() / 20);
        switchView3D(w);
        EXPECT_EQ(was3D, chart->view3D.view3D);
        const std::string after = saved(w, kind);
        EXPECT_EQ(before, after);
        if (surface) {
            // the file keeps the ranges the axes have, in either view (and
            // the title of what stands on the left axis)
            expectVerticalAxisSpansWhatStandsUp();
            return;
        }
        ASSERT_EQ(before.size(), switched.size());
        // switched: the same bytes but the switch's (the window's block and
        // the chart's own record each keep it as one byte)
        int differing = 0;
        for (std::size_t i = 0; i < before.size(); ++i)
            if (before[i] != switched[i]) {
                ++differing;
                EXPECT_EQ(was3D ? 1 : 0, int(before[i])) << "at " << i;
                EXPECT_EQ(was3D ? 0 : 1, int(switched[i])) << "at " << i;
            }
        EXPECT_GE(differing, 1);
        EXPECT_LE(differing, 2);
    }

    QImage lastPicture;     ///< the current chart as last saved
};

TEST_F(View3DSwitch, LineChartsOfTimeSeriesAndProfiles) {
    expectSwitchKeepsTheFile(windowWith(files.temperatureSeries), "time series");
    expectSwitchKeepsTheFile(windowWith(files.temperatureProfile, 7), "profile lines");
}

TEST_F(View3DSwitch, FieldChartsOfEveryKind) {
    for (int type : { 4, 5, 6 }) {
        expectSwitchKeepsTheFile(windowWith(files.temperatureProfile, type), "profile type " + std::to_string(type));
        expectSwitchKeepsTheFile(windowWith(files.temperatureField, type), "field type " + std::to_string(type));
    }
}

TEST_F(View3DSwitch, ASurfaceChartOfAProfileStandsItsValuesUp) {
    TChart2DForm * w = windowWith(files.temperatureProfile, 4);
    PLATFORM::ChartModel * chart = w->GetChartManager().GetCurrentChart();
    ASSERT_TRUE(chart->view3D.view3D);
    PLATFORM::ChartView * view = w->ViewOf(chart);
    view->toPixmap(500, 400, 1.0);
    const PLATFORM::ChartBox3D & box = view->layer3D()->box();
    EXPECT_TRUE(box.valuesUp);
    // the height spans the temperatures, not the locations
    const PLATFORM::ChartSeries * s = ChartSeriesHelpers::GetDataSeries(*chart, 0);
    double lo = 0, hi = 0;
    ASSERT_TRUE(s->listRange(1, false, lo, hi));
    EXPECT_LE(box.yMin, lo);
    EXPECT_GE(box.yMax, hi);
    ASSERT_TRUE(s->listRange(2, false, lo, hi));
    EXPECT_EQ(lo, box.zMin);
    EXPECT_EQ(hi, box.zMax);
}

} // namespace
