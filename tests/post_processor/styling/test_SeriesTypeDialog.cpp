// The series-type dialog offscreen on a chart window's data manager: the
// layout by the series' own kind, the choice of a target kind, the new
// series keeping its data connection, the own kind and Cancel changing
// nothing, and a series without a data set.

#include <string>
#include <vector>

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "base/UnitVector.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/ContourSeries.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "platform/gui/SurfaceSeries.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_model/CMyColorGrid.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartSeriesError.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/data/DimOutp.h"
#include "post_processor/styling/TChangeSerTypeDlg.h"

#include "tests/support/GuiTestApplication.h"
#include "tests/support/TempFolder.h"

using namespace PLATFORM;

namespace {

// A chart window's charts and data manager with one chart.
class SeriesType : public ::testing::Test {
protected:
    // Members are built in declaration order and torn down in reverse: the charts need the store,
    // the data manager takes the address of the charts, and the dialog takes the data manager and
    // the runner. Moving one above what it depends on would hand over an object that isn't built
    // yet.
    test_support::TempFolder folder;
    IniSettingsStore store{kurvexRegistryKey(), folder.str()};
    ChartManager charts{store};
    DimDataManager data{&charts};
    ScriptedModalRunner runner;
    TChangeSerTypeDlg dialog{nullptr, &data, runner};

    void SetUp() override { charts.AddChart("Chart", 0); }
    // Looks the chart up on each call and relies on SetUp having added the one at index 0.
    ChartModel & chart() { return *charts.GetChart(0); }
    // Stores one three-point set, hours against degrees, and returns its id, which is above 0 when
    // storing worked. The check is EXPECT because a gtest ASSERT can't be used in a function that
    // returns a value.
    int addData() {
        std::vector<double> t{0, 1, 2}, v{10, 20, 30};
        std::string error;
        const int id = data.addFromArrays(ZBL::UnitVector(t.begin(), t.end(), ZBL::Unit("h")),
                                          ZBL::UnitVector(v.begin(), v.end(), ZBL::Unit("C")), "test", error);
        EXPECT_GT(id, 0) << error;
        return id;
    }
    // Queues the clicks for the next showing of the dialog, so it must be called before Execute.
    // The picture is clicked first because the button ends the dialog. The two pointers are
    // captured by value, as the script runs after this function has returned.
    void choose(QToolButton * picture, QPushButton * button) {
        runner.script([picture, button](ModalForm &) {
            QTest::mouseClick(picture, Qt::LeftButton);
            QTest::mouseClick(button, Qt::LeftButton);
        });
    }
};

TEST_F(SeriesType, LayoutFollowsTheOwnKind) {
    struct Case { int kind; const char * own; QToolButton * ownPicture; const char * above; QToolButton * abovePicture;
                  const char * below; QToolButton * belowPicture; };
    // The own kind takes the middle place and the other two keep the order surface, contour,
    // colour grid around it. For kind 3 that gives surface above and colour grid below. Kinds 4
    // and 5 share one layout.
    const Case cases[] = {
        {2, "Surface Series", dialog.SurfaceImage, "Contour Series", dialog.ContourImage, "Color Grid Series", dialog.ColorGridImage},
        {3, "Contour Series", dialog.ContourImage, "Surface Series", dialog.SurfaceImage, "Color Grid Series", dialog.ColorGridImage},
        {4, "Color Grid Series", dialog.ColorGridImage, "Surface Series", dialog.SurfaceImage, "Contour Series", dialog.ContourImage},
        {5, "Color Grid Series", dialog.ColorGridImage, "Surface Series", dialog.SurfaceImage, "Contour Series", dialog.ContourImage},
    };
    ContourSeries & s = chart().addSeriesOf<ContourSeries>("s");
    for (const Case & c : cases) {
        // Execute takes the kind by reference and overwrites it, so each round works on a copy of
        // the constant table entry.
        int kind = c.kind;
        runner.script([&](ModalForm &) {
            EXPECT_EQ(dialog.OrgTypeLabel->text(), c.own);
            EXPECT_EQ(dialog.TypeAboveLabel->text(), c.above);
            EXPECT_EQ(dialog.TypeBelowLabel->text(), c.below);
            // The same three picture buttons move between the panels from one showing to the next.
            // Running every case on one dialog therefore also checks that the layout of the
            // previous case doesn't linger.
            EXPECT_EQ(c.ownPicture->parentWidget(), dialog.OrgPanel);
            EXPECT_EQ(c.abovePicture->parentWidget(), dialog.AbovePanel);
            EXPECT_EQ(c.belowPicture->parentWidget(), dialog.BelowPanel);
            EXPECT_TRUE(dialog.Ser1Arrow->isHidden());
            EXPECT_TRUE(dialog.Ser2Arrow->isHidden());
            QTest::mouseClick(dialog.CancelButton, Qt::LeftButton);
        });
        // Cancel hands back the series that was passed in and sets the kind to 0, which tells the
        // caller that nothing changed.
        EXPECT_EQ(dialog.Execute(&s, kind), &s) << c.kind;
        EXPECT_EQ(kind, 0) << c.kind;
    }
}

TEST_F(SeriesType, ContourToColourMapKeepsTheDataConnection) {
    ContourSeries & s = chart().addSeriesOf<ContourSeries>("s");
    const int id = addData();
    // A result of 0 means connected here. The test stops otherwise, since the later look-up of the
    // data would prove nothing.
    ASSERT_EQ(0, data.Connect(id, &chart(), &s, 0, 0, 0));
    int kind = 3;
    runner.script([&](ModalForm &) {
        QTest::mouseClick(dialog.ColorGridImage, Qt::LeftButton);
        // The chosen kind is written to the caller's variable at the click on the picture, before
        // OK. The script sees it because it captures the variable by reference.
        EXPECT_EQ(kind, 4);
        EXPECT_FALSE(dialog.Ser2Arrow->isHidden());
        EXPECT_TRUE(dialog.Ser1Arrow->isHidden());
        EXPECT_EQ(dialog.BelowPanel->frameShape(), QFrame::Panel);
        EXPECT_EQ(dialog.AbovePanel->frameShape(), QFrame::NoFrame);
        // changing the mind moves the mark
        QTest::mouseClick(dialog.SurfaceImage, Qt::LeftButton);
        EXPECT_EQ(kind, 2);
        EXPECT_FALSE(dialog.Ser1Arrow->isHidden());
        EXPECT_EQ(dialog.BelowPanel->frameShape(), QFrame::NoFrame);
        QTest::mouseClick(dialog.ColorGridImage, Qt::LeftButton);
        QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    // After this call the chart lists only the new series, so s must not be used any more and the
    // checks go through the returned pointer.
    ChartSeries * changed = dialog.Execute(&s, kind);
    EXPECT_EQ(kind, 4);
    ASSERT_NE(changed, nullptr);
    EXPECT_NE(dynamic_cast<CMyColorGrid *>(changed), nullptr);
    ASSERT_EQ(chart().seriesCount(), 1u);
    EXPECT_EQ(&chart().series(0), changed);
    const DimOutp * shown = data.GetDataOfSeries(&chart(), changed);
    // The look-up gives null for a series without data, so this has to hold before the id is read.
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->id(), id);
    EXPECT_EQ(ChartSeriesHelpers::GetSeriesKind(changed), SeriesEnums::stColorMap);
}

TEST_F(SeriesType, ColourMapToContourShowsTheContourPen) {
    CMyColorGrid::Register();
    // The chart takes ownership of the new series; s is only a plain pointer to it and is good
    // until Execute replaces the series.
    ChartSeries * s = chart().addSeries(std::unique_ptr<ChartSeries>(new CMyColorGrid));
    const int id = addData();
    data.Connect(id, &chart(), s, 0, 0, 0);
    int kind = 4;
    choose(dialog.ContourImage, dialog.OkButton);
    ChartSeries * changed = dialog.Execute(s, kind);
    EXPECT_EQ(kind, 3);
    ASSERT_NE(dynamic_cast<ContourSeries *>(changed), nullptr);
    // A contour is drawn with its pen, so the converted series must come out with the pen visible.
    EXPECT_TRUE(changed->pen.visible);
    EXPECT_EQ(data.GetDataOfSeries(&chart(), changed)->id(), id);
}

TEST_F(SeriesType, OwnKindAndCancelChangeNothing) {
    SurfaceSeries & s = chart().addSeriesOf<SurfaceSeries>("s");
    const int id = addData();
    data.Connect(id, &chart(), &s, 0, 0, 0);

    // Confirming the kind the series already has ends like Cancel: same object back, kind 0.
    int kind = 2;
    choose(dialog.SurfaceImage, dialog.OkButton);
    EXPECT_EQ(dialog.Execute(&s, kind), &s);
    EXPECT_EQ(kind, 0);

    // The kind has to be set again before each run, because the previous Execute left it at 0 and
    // Execute throws for 0.
    kind = 2;
    choose(dialog.ContourImage, dialog.CancelButton);
    EXPECT_EQ(dialog.Execute(&s, kind), &s);
    EXPECT_EQ(kind, 0);

    kind = 2;
    runner.script([&](ModalForm & form) {
        QTest::mouseClick(dialog.ContourImage, Qt::LeftButton);
        // Escape is sent to the form itself after another kind was picked, so the pick must be
        // dropped just as with the Cancel button.
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.Execute(&s, kind), &s);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(&chart().series(0), &s);
    EXPECT_EQ(data.GetDataOfSeries(&chart(), &s)->id(), id);
}

TEST_F(SeriesType, ASeriesWithoutDataChangesWithoutAConnection) {
    SurfaceSeries & s = chart().addSeriesOf<SurfaceSeries>("s");
    const int other = addData();            // a data set of nothing in this chart
    int kind = 2;
    choose(dialog.ContourImage, dialog.OkButton);
    ChartSeries * changed = dialog.Execute(&s, kind);
    EXPECT_EQ(kind, 3);
    ASSERT_NE(dynamic_cast<ContourSeries *>(changed), nullptr);
    EXPECT_EQ(data.GetDataOfSeries(&chart(), changed), nullptr);
    // The unconnected set must not be tied to the new series by mistake, and the change must not
    // leave an entry behind for a series that had no data.
    EXPECT_TRUE(data.GetConnections().empty());
    EXPECT_FALSE(data.HasConnection(-1));
    EXPECT_FALSE(data.HasConnection(other));
}

TEST_F(SeriesType, OtherKindsAreRefusedBeforeShowing) {
    ContourSeries & s = chart().addSeriesOf<ContourSeries>("s");
    // The accepted kinds run from 2 to 5, so 1 and 6 are the nearest values outside. The kind must
    // keep its value when the call throws, unlike after Cancel, where it becomes 0.
    for (int k : {0, 1, 6}) {
        int kind = k;
        EXPECT_THROW(dialog.Execute(&s, kind), ChartSeriesError) << k;
        EXPECT_EQ(kind, k);
    }
    // No script is queued in this test; an empty list of forms shows that the kind is checked
    // before the dialog opens.
    EXPECT_TRUE(runner.forms.empty());
}

} // namespace
