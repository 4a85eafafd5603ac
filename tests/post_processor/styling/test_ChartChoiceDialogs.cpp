// The chart overview (layout, reordering by dragging, picking) and the
// chart type selection, as models and as forms driven offscreen.

#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>

#include "platform/gui/WindowFrame.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "post_processor/styling/ChartOverviewLayout.h"
#include "post_processor/styling/ChartTypeChoice.h"
#include "post_processor/styling/TChartOverviewForm.h"
#include "post_processor/styling/TChartTypeSelection.h"
#include "tests/support/GuiTestApplication.h"

namespace {

// The default size has the ratio 4:3, which keeps the expected heights easy to work out.
std::vector<QSize> sizes(int n, QSize size = QSize(400, 300)) {
    return std::vector<QSize>(n, size);
}

// --- overview layout ---------------------------------------------------------

TEST(ChartOverviewLayout, PicturesAreScaledToTheWidthAndPlacedInRows) {
    ChartOverviewLayout layout;
    layout.setPictures(sizes(5, QSize(400, 300)));
    layout.setChartsPerLine(2);
    // The call takes the width available and returns the total height, including one caption gap
    // of 20 pixels under each row.
    const int total = layout.layout(1093);
    EXPECT_EQ(layout.pictureWidth(), 547);              // 546.5 + 0.51, cut
    // The scale comes from the width already cut to whole pixels, 547, and not from 546.5. Two
    // such pictures side by side take 1094 pixels, one more than the width given.
    EXPECT_DOUBLE_EQ(layout.scale(), 547.0 / 400.0);
    EXPECT_EQ(layout.pictureHeight(), 410);             // 300 * 1.3675 = 410.25
    EXPECT_EQ(layout.rows(), 3);                        // 5 pictures, 2 per line
    EXPECT_EQ(total, 3 * (410 + 20));
    // the fifth picture starts the third row; the caption gap lies between rows
    EXPECT_EQ(layout.frame(4).topLeft(), QPoint(0, 2 * (410 + 20)));
    // Positions count along the rows from 0: with two per line, 1 is the right picture of the
    // first row and 4 the left one of the third.
    EXPECT_EQ(layout.frame(1).topLeft(), QPoint(547, 0));
    // The picture lies one pixel inside its frame on each side. Hit tests use this inner
    // rectangle.
    EXPECT_EQ(layout.pictureRect(1), layout.frame(1).adjusted(1, 1, -1, -1));

    layout.setChartsPerLine(3);
    // A new number per line takes effect with the next layout. Five pictures at three per line
    // need two rows, the second one not full.
    layout.layout(1093);
    EXPECT_EQ(layout.rows(), 2);
    EXPECT_EQ(layout.pictureWidth(), 364);              // 364.33 + 0.51, cut
}

TEST(ChartOverviewLayout, HitTestsIncludeBordersAndMissTheGaps) {
    ChartOverviewLayout layout;
    layout.setPictures(sizes(4));
    // No count per line is set here; pictures 400 wide in a width of 800 show that two is the
    // default.
    layout.layout(800);                                 // 400 wide, 300 high
    const QRect r = layout.pictureRect(3);
    EXPECT_EQ(layout.hit(r.topLeft()), 3);
    // For a QRect the bottom right corner is the last pixel inside it, so this checks the edge
    // itself and not a point beyond it.
    EXPECT_EQ(layout.hit(r.bottomRight()), 3);
    // The gap covers y 300 to 319 under the first row, and 310 lies in its middle.
    EXPECT_EQ(layout.hit(QPoint(10, 300 + 10)), -1);    // the caption gap below row one
    EXPECT_EQ(layout.hit(QPoint(0, 0)), -1);            // the frame itself is outside the picture
    EXPECT_EQ(layout.hit(QPoint(2000, 10)), -1);
}

TEST(ChartOverviewLayout, DraggingExchangesTwoPicturesAndTheirOrder) {
    ChartOverviewLayout layout;
    // The second picture has another size, so the positions have to hold with mixed sizes too.
    layout.setPictures({ QSize(400, 300), QSize(200, 100), QSize(400, 300), QSize(400, 300), QSize(400, 300) });
    layout.layout(800);
    ASSERT_TRUE(layout.press(layout.pictureRect(0).center()));
    ASSERT_TRUE(layout.release(layout.pictureRect(3).center()));
    // Dragging swaps two places and leaves the others alone. Moving picture 0 behind picture 3
    // would have given 1, 2, 3, 0, 4 instead.
    EXPECT_EQ(layout.order(), (std::vector<int>{ 3, 1, 2, 0, 4 }));
    EXPECT_EQ(layout.picked(), 3);
    EXPECT_TRUE(layout.reordered());
    // dragging back restores the order
    layout.press(layout.pictureRect(3).center());
    layout.release(layout.pictureRect(0).center());
    // The answer depends on the order as it stands now and not on whether anything was ever
    // dragged: two opposite swaps count as no change.
    EXPECT_FALSE(layout.reordered());

    // a release outside every picture exchanges nothing and picks nothing
    layout.press(layout.pictureRect(1).center());
    // A release that misses also clears the pick, so an earlier choice does not linger.
    EXPECT_FALSE(layout.release(QPoint(5000, 5000)));
    EXPECT_EQ(layout.picked(), -1);
    EXPECT_FALSE(layout.reordered());
    // a release without a press does nothing
    EXPECT_FALSE(layout.release(layout.pictureRect(2).center()));
}

// --- overview form -----------------------------------------------------------

std::vector<QImage> pictures(int n) {
    std::vector<QImage> result;
    for (int i = 0; i < n; ++i) {
        QImage image(400, 300, QImage::Format_RGB32);
        // Each picture gets its own hue, 40 degrees apart. Hues end at 359, so this works for at
        // most nine pictures: the ninth has 320, a tenth would have 360.
        image.fill(QColor::fromHsv(40 * i, 200, 220));
        result.push_back(image);
    }
    return result;
}

// Gives a point in the paint box's coordinates for a place in the layout, not for a chart number.
// It is of use only inside a script, once Execute has handed over the pictures and laid them out.
QPoint centreOf(TChartOverviewForm & form, int position) {
    return form.layoutModel().pictureRect(position).center();
}

TEST(TChartOverviewForm, DraggingAPictureAndOkGiveTheNewOrderAndTheChosenChart) {
    TChartOverviewForm form;
    PLATFORM::ScriptedModalRunner runner;
    // The script runs inside Execute and gets the same form object. The static_cast is not
    // checked, so the script must be used with this form class only.
    runner.script([](PLATFORM::ModalForm & f) {
        auto & form = static_cast<TChartOverviewForm &>(f);
        EXPECT_EQ(form.layoutModel().rows(), 3);
        // A drag is a press and a release at different places; no move event is needed in between.
        QTest::mousePress(form.PaintBox, Qt::LeftButton, {}, centreOf(form, 0));
        QTest::mouseRelease(form.PaintBox, Qt::LeftButton, {}, centreOf(form, 3));
        QTest::mouseClick(form.OkButton, Qt::LeftButton);
    });
    std::vector<int> order;
    // The start value -2 is neither a chart number nor the -1 for no choice, so a missing write
    // would show.
    int chosen = -2;
    EXPECT_TRUE(form.Execute(pictures(5), order, chosen, &runner));
    EXPECT_EQ(order, (std::vector<int>{ 3, 1, 2, 0, 4 }));
    EXPECT_EQ(chosen, 3);
    EXPECT_EQ(runner.forms, (std::vector<std::string>{ "TChartOverviewForm" }));
}

TEST(TChartOverviewForm, ClickingPicksWithoutReorderingAndCancelGivesNothing) {
    // Both cases expect false from Execute, as its result tells whether the order changed. The
    // choice is handed out separately: 1 after OK, -1 after Cancel.
    struct Case { int closeWith; bool ok; int chosen; };
    for (const Case c : { Case{ 0, true, 1 }, Case{ 1, false, -1 } }) {
        TChartOverviewForm form;
        PLATFORM::ScriptedModalRunner runner;
        runner.script([c](PLATFORM::ModalForm & f) {
            auto & form = static_cast<TChartOverviewForm &>(f);
            QTest::mouseClick(form.PaintBox, Qt::LeftButton, {}, centreOf(form, 1));
            QTest::mouseClick(c.closeWith == 0 ? form.OkButton : form.CancelButton, Qt::LeftButton);
        });
        // The 7 stands for an order the caller already has. It must survive, since a click alone
        // exchanges nothing.
        std::vector<int> order{ 7 };
        int chosen = -2;
        EXPECT_FALSE(form.Execute(pictures(5), order, chosen, &runner));
        EXPECT_EQ(chosen, c.chosen);
        EXPECT_EQ(order, std::vector<int>{ 7 }) << "order is written only when it changed";
    }

    // a reordering cancelled is not handed out
    TChartOverviewForm form;
    PLATFORM::ScriptedModalRunner runner;
    runner.script([](PLATFORM::ModalForm & f) {
        auto & form = static_cast<TChartOverviewForm &>(f);
        // The swap takes place in the form's layout, but Cancel leaves the caller's order empty
        // and the choice at -1.
        QTest::mousePress(form.PaintBox, Qt::LeftButton, {}, centreOf(form, 0));
        QTest::mouseRelease(form.PaintBox, Qt::LeftButton, {}, centreOf(form, 2));
        QTest::mouseClick(form.CancelButton, Qt::LeftButton);
    });
    std::vector<int> order;
    int chosen = -2;
    EXPECT_FALSE(form.Execute(pictures(3), order, chosen, &runner));
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(chosen, -1);
}

TEST(TChartOverviewForm, NoPicturesGiveFalseWithoutShowing) {
    TChartOverviewForm form;
    PLATFORM::ScriptedModalRunner runner;          // no script: showing would throw
    std::vector<int> order;
    // Starting at 5 shows that the choice is reset to -1 even when the form is never shown.
    int chosen = 5;
    EXPECT_FALSE(form.Execute({}, order, chosen, &runner));
    EXPECT_EQ(chosen, -1);
    EXPECT_TRUE(runner.forms.empty());
}

TEST(TChartOverviewForm, ChartsPerLineRelaysThePicturesAndKeepsTheMinimumSize) {
    TChartOverviewForm form;
    EXPECT_EQ(form.spedt_ChartCount->value(), 2);
    EXPECT_EQ(form.spedt_ChartCount->minimum(), 1);
    EXPECT_EQ(form.spedt_ChartCount->maximum(), 10);
    EXPECT_EQ(form.minimumSize(), QSize(1107, 820));
    PLATFORM::ScriptedModalRunner runner;
    runner.script([](PLATFORM::ModalForm & f) {
        auto & form = static_cast<TChartOverviewForm &>(f);
        // The width is read from the live widget because the space taken by window borders and
        // scroll bar is not known beforehand. The expected picture width is worked out from it.
        const int width = form.PaintBox->width();
        EXPECT_GT(width, 1000) << "laid out for the window's width";
        EXPECT_LE(width, 1107);
        // Setting the value lays the pictures out again at once: six pictures at three per line
        // make two rows, and the paint box takes the new total height.
        form.spedt_ChartCount->setValue(3);
        EXPECT_EQ(form.layoutModel().rows(), 2);
        EXPECT_EQ(form.layoutModel().pictureWidth(), static_cast<int>(width / 3.0 + 0.51));
        EXPECT_EQ(form.PaintBox->height(), form.layoutModel().totalHeight());
        // Closing with OK but without a click picks nothing, so the choice is -1 and the result
        // false.
        form.closeWith(PLATFORM::mrOk);
    });
    std::vector<int> order;
    int chosen = 0;
    EXPECT_FALSE(form.Execute(pictures(6), order, chosen, &runner));
    EXPECT_EQ(chosen, -1);
}

// The test fits itself to the screen it runs on: the limits come from the work area, so it holds
// on small and large screens alike.
TEST(TChartOverviewForm, OnAScreenSmallerThanItsLeastSizeTheButtonsStayOnTheScreen) {
    const QRect area = PLATFORM::WindowFrame::workArea();
    ASSERT_FALSE(area.isEmpty());
    TChartOverviewForm form;
    PLATFORM::ScriptedModalRunner runner;
    runner.script([&area](PLATFORM::ModalForm & f) {
        auto & form = static_cast<TChartOverviewForm &>(f);
        form.show();
        // Pending show and resize events are handled first, so that the geometry read below is the
        // final one.
        QApplication::processEvents();
        // The smaller value counts in each direction: a work area of 1024 by 768 lowers the least
        // size to just that, while 1920 by 1080 leaves it at 1107 by 820.
        const QSize least = QSize(1107, 820).boundedTo(area.size());
        EXPECT_LE(form.minimumWidth(), least.width());
        EXPECT_LE(form.minimumHeight(), least.height());
        EXPECT_TRUE(area.contains(form.geometry())) << "window inside the work area";
        for (QPushButton * b : { form.OkButton, form.CancelButton }) {
            // A button's own position is relative to its parent, so it is mapped to the screen
            // before it is compared with the work area.
            const QRect onScreen(b->mapToGlobal(QPoint(0, 0)), b->size());
            EXPECT_TRUE(area.contains(onScreen)) << b->text().toStdString();
        }
        form.closeWith(PLATFORM::mrCancel);
    });
    std::vector<int> order;
    int chosen = 0;
    EXPECT_FALSE(form.Execute(pictures(6), order, chosen, &runner));
    if (area.width() >= 1107 && area.height() >= 820)
        EXPECT_EQ(form.minimumSize(), QSize(1107, 820)) << "a screen large enough keeps the least size";
}

TEST(TChartOverviewForm, PicturesOfChartsAreDrawnByTheChartView) {
    PLATFORM::ChartModel chart;
    // The picture of the chart without series is the reference. What differs from it later was
    // brought in by the series.
    const QImage empty = TChartOverviewForm::pictureOf(chart, QSize(320, 240));
    PLATFORM::LineSeries & s = chart.addSeries("a");
    for (int i = 0; i < 20; ++i)
        s.addXY(i, i * i);
    // The axes are fitted after the points are in, so the picture shows the whole curve.
    chart.adjustMaxMin();
    const QImage picture = TChartOverviewForm::pictureOf(chart, QSize(320, 240));
    // Both sizes are checked before the loop because it reads the same pixel from both images.
    ASSERT_EQ(picture.size(), QSize(320, 240));
    ASSERT_EQ(empty.size(), QSize(320, 240));
    int differing = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != empty.pixel(x, y))
                ++differing;
    // The bar is low on purpose: 200 of the 76800 pixels are about a quarter of a percent, so
    // small differences in fonts or line drawing do not matter.
    EXPECT_GT(differing, 200) << "the series (line, legend, axis labels) is drawn into the picture";
}

// --- chart type selection ----------------------------------------------------

TEST(ChartTypeChoice, ProfileOnlyForProfileDataAndHoverUntilAClick) {
    // Types run from 4 to 7, and 7 is the profile. Hovering chooses once shown() has been called
    // and until a click is accepted. The refused click on 7 changes nothing and does not end
    // hovering, as enter(5) still succeeds.
    ChartTypeChoice field;
    ASSERT_TRUE(field.start(4, ChartTypeChoice::FieldData));
    EXPECT_FALSE(field.profileAllowed());
    field.shown();
    EXPECT_FALSE(field.click(7));
    EXPECT_EQ(field.chosen(), 4);
    EXPECT_TRUE(field.enter(5));
    EXPECT_EQ(field.chosen(), 5);
    EXPECT_TRUE(field.frameShown(5));
    EXPECT_FALSE(field.frameShown(4));
    EXPECT_TRUE(field.click(6));
    EXPECT_FALSE(field.enter(4)) << "a click ends the hover choice";
    EXPECT_EQ(field.chosen(), 6);

    ChartTypeChoice profile;
    ASSERT_TRUE(profile.start(7, ChartTypeChoice::ProfileData));
    EXPECT_TRUE(profile.frameShown(7));
    EXPECT_FALSE(profile.enter(4)) << "no hover choice before the form is shown";
    // Starting with the profile on field data leaves no type framed, since 7 is not allowed there
    // and no other type is put in its place.
    ChartTypeChoice profileOnField;
    profileOnField.start(7, ChartTypeChoice::FieldData);
    for (int t = 4; t <= 7; ++t)
        EXPECT_FALSE(profileOnField.frameShown(t)) << t;

    // 3 and 8 lie just outside the range on either side.
    for (int bad : { 0, 3, 8 })
        EXPECT_FALSE(ChartTypeChoice().start(bad, ChartTypeChoice::FieldData)) << bad;
}

TEST(TChartTypeSelection, FieldDataHidesTheProfileAndHoverChoosesUntilCancel) {
    TChartTypeSelection form;
    PLATFORM::ScriptedModalRunner runner;
    runner.script([](PLATFORM::ModalForm & f) {
        auto & form = static_cast<TChartTypeSelection &>(f);
        EXPECT_EQ(form.windowTitle(), "ChartSelection");
        // isVisibleTo asks whether the widget would show if the form did. isVisible would be false
        // for every child while the form itself is hidden.
        EXPECT_FALSE(form.ProfileBevel->isVisibleTo(&form));
        EXPECT_FALSE(form.ProfileCaption->isVisibleTo(&form));
        EXPECT_FALSE(form.ProfileImage->isEnabled());
        EXPECT_EQ(form.ChartKindLabel->text(), "This is a 3D Chart.");
        // The bevel around a picture marks the choice: a frame for the chosen type, NoFrame for
        // the others.
        EXPECT_NE(form.SurfaceBevel->frameShape(), QFrame::NoFrame);
        EXPECT_EQ(form.ContourBevel->frameShape(), QFrame::NoFrame);

        // The enter event is sent directly, as no mouse pointer moves over the widgets here.
        // sendEvent returns after delivery, so an event on the stack will do.
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(form.ContourImage, &enter);
        EXPECT_EQ(form.choice().chosen(), 5);
        EXPECT_NE(form.ContourBevel->frameShape(), QFrame::NoFrame);
        EXPECT_EQ(form.SurfaceBevel->frameShape(), QFrame::NoFrame);
        QTest::mouseClick(form.CancelButton, Qt::LeftButton);
    });
    int type = 4;
    EXPECT_FALSE(form.Execute(type, ChartTypeChoice::FieldData, &runner));
    // Cancel writes 0 to the type instead of leaving the 4 passed in, and the hovered 5 is
    // dropped.
    EXPECT_EQ(type, 0);
}

TEST(TChartTypeSelection, AClickChoosesAndOkWritesTheType) {
    TChartTypeSelection form;
    // The title is set before Execute and is far too long for the window, which is what brings up
    // the ellipsis checked below.
    form.setWindowTitle(QString("/a/very/long/path/of/some/data/file/") + QString(300, 'x') + ".dat");
    PLATFORM::ScriptedModalRunner runner;
    runner.script([](PLATFORM::ModalForm & f) {
        auto & form = static_cast<TChartTypeSelection &>(f);
        EXPECT_TRUE(form.ProfileBevel->isVisibleTo(&form));
        EXPECT_TRUE(form.windowTitle().contains(QChar(0x2026))) << "a long path is shortened";
        QTest::mouseClick(form.ProfileImage, Qt::LeftButton);
        QEvent enter(QEvent::Enter);
        // The profile was clicked before, so entering the surface picture must not move the frame
        // away from it.
        QCoreApplication::sendEvent(form.SurfaceImage, &enter);   // no hover after a click
        EXPECT_NE(form.ProfileBevel->frameShape(), QFrame::NoFrame);
        QTest::mouseClick(form.OkButton, Qt::LeftButton);
    });
    int type = 4;
    EXPECT_TRUE(form.Execute(type, ChartTypeChoice::ProfileData, &runner));
    EXPECT_EQ(type, 7);
}

TEST(TChartTypeSelection, ATypeOutsideTheRangeGivesFalseWithoutShowing) {
    TChartTypeSelection form;
    PLATFORM::ScriptedModalRunner runner;
    // 8 is one above the last type. The variable keeps its value here, unlike after Cancel, where
    // it becomes 0, so a caller can tell the two apart.
    int type = 8;
    EXPECT_FALSE(form.Execute(type, ChartTypeChoice::FieldData, &runner));
    EXPECT_EQ(type, 8);
    EXPECT_TRUE(runner.forms.empty());
}

} // namespace
