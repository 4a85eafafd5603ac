// The looks of a chart's legend as the view draws them: shadow, shape,
// bevel, dividing lines and check boxes.

#include <QImage>

#include <gtest/gtest.h>

#include "platform/gui/ChartLegendElement.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/LineSeries.h"
#include "tests/support/GuiTestApplication.h"

using namespace PLATFORM;

namespace {

QRgb rgb(TColor c) { return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

/*! A chart of three lines with a legend on a pale yellow fill. */
void threeLines(ChartModel & chart) {
    for (const char * name : { "first", "second", "third" }) {
        LineSeries & s = chart.addSeries(name);
        s.addXY(0, 1);
        s.addXY(1, 2);
    }
    chart.legend.visible = true;
    chart.legend.color = 0xC0FFFF;
    chart.legend.shadowSize = 0;
    chart.legend.frame.color = clBlack;
}

QImage drawn(ChartView & view) {
    view.resize(500, 350);
    view.refresh();
    return view.toPixmap(500, 350, 1.0).toImage();
}

} // namespace

TEST(LegendLooksView, ShadowShapeBevelDividingLinesAndCheckBoxesAreDrawn) {
    ChartModel chart;
    threeLines(chart);
    chart.legend.shadowSize = 5;
    chart.legend.shadowColor = 0x008000;        // green
    chart.legend.dividingLines.visible = true;
    chart.legend.dividingLines.color = clRed;
    chart.legend.checkBoxes = true;
    chart.legend.bevel = 2;                     // raised
    ChartView view;
    view.setModel(&chart);
    const QImage image = drawn(view);
    const QRect box = view.legendRect();
    ASSERT_FALSE(box.isEmpty());
    auto * legend = dynamic_cast<ChartLegendElement *>(view.legend);
    ASSERT_NE(nullptr, legend);
    ASSERT_EQ(3, legend->itemCount());

    // the shadow below and right of the legend, not above or left of it
    EXPECT_EQ(rgb(0x008000), image.pixel(box.right() + 3, box.center().y()));
    EXPECT_EQ(rgb(0x008000), image.pixel(box.center().x(), box.bottom() + 3));
    EXPECT_NE(rgb(0x008000), image.pixel(box.left() - 3, box.center().y()));
    // raised: light above-left, dark below-right, inside the frame
    EXPECT_EQ(qRgb(255, 255, 255), image.pixel(box.center().x(), box.top() + 1));
    EXPECT_EQ(qRgb(128, 128, 128), image.pixel(box.center().x(), box.bottom() - 2));
    // a red line between each two items
    for (int i = 1; i < 3; ++i) {
        const int y = (legend->item(i - 1)->outerRect().bottom() + legend->item(i)->outerRect().top() + 1) / 2;
        EXPECT_EQ(rgb(clRed), image.pixel(box.center().x(), y)) << i;
    }
    // a check box before each series: a black square on white, ticked
    for (int i = 0; i < 3; ++i) {
        const QRect c = legend->checkBoxRect(i);
        ASSERT_FALSE(c.isEmpty()) << i;
        EXPECT_LT(c.right(), legend->item(i)->outerRect().left()) << i;
        EXPECT_EQ(qRgb(0, 0, 0), image.pixel(c.left(), c.center().y())) << i;
        EXPECT_EQ(qRgb(255, 255, 255), image.pixel(c.right() - 1, c.bottom() - 1)) << i;
    }
}

TEST(LegendLooksView, PlainLegendHasNoneOfTheLooksAndRoundedCornersShowWhatIsBehind) {
    ChartModel chart;
    threeLines(chart);
    ChartView view;
    view.setModel(&chart);
    QImage image = drawn(view);
    QRect box = view.legendRect();
    auto * legend = dynamic_cast<ChartLegendElement *>(view.legend);
    ASSERT_NE(nullptr, legend);
    EXPECT_TRUE(legend->checkBoxRect(0).isEmpty());
    // square corner: the frame; no dividing line between the items
    EXPECT_EQ(qRgb(0, 0, 0), image.pixel(box.left(), box.top()));
    const int y = (legend->item(0)->outerRect().bottom() + legend->item(1)->outerRect().top() + 1) / 2;
    EXPECT_EQ(rgb(0xC0FFFF), image.pixel(box.left() + 3, y));
    EXPECT_EQ(rgb(0xC0FFFF), image.pixel(box.center().x(), box.top() + 1));

    chart.legend.shapeStyle = 1;
    image = drawn(view);
    box = view.legendRect();
    EXPECT_NE(qRgb(0, 0, 0), image.pixel(box.left(), box.top()));
    EXPECT_NE(rgb(0xC0FFFF), image.pixel(box.left(), box.top()));
    EXPECT_EQ(rgb(0xC0FFFF), image.pixel(box.left() + ChartLegendElement::CornerRadius,
                                         box.top() + ChartLegendElement::CornerRadius));
}

TEST(LegendLooksView, ASeriesSwitchedOffStaysListedWithItsBoxClearedAndIsNotDrawn) {
    ChartModel chart;
    threeLines(chart);
    const TColor colours[] = { clRed, 0x00C000, clBlue };
    for (std::size_t i = 0; i < 3; ++i) {
        LineSeries & s = dynamic_cast<LineSeries &>(chart.series(i));
        s.pen.color = s.seriesColor = colours[i];
        s.pen.width = 3;
        s.clear();
        s.addXY(0, double(i));      // three parallel lines
        s.addXY(1, double(i));
    }
    chart.axis(AxisKind::Left).setMinMax(-1, 3);
    chart.legend.checkBoxes = true;
    chart.series(1).active = false;
    ChartView view;
    view.setModel(&chart);
    const QImage image = drawn(view);
    auto * legend = dynamic_cast<ChartLegendElement *>(view.legend);
    ASSERT_NE(nullptr, legend);
    ASSERT_EQ(3, legend->itemCount());
    EXPECT_EQ((std::vector<std::string>{ "first", "second", "third" }), view.legendTexts());
    // the boxes: ticked for the drawn series, empty for the one switched off
    const auto ticks = [&](int i) {
        const QRect c = legend->checkBoxRect(i).adjusted(1, 1, -1, -1);
        int dark = 0;
        for (int y = c.top(); y <= c.bottom(); ++y)
            for (int x = c.left(); x <= c.right(); ++x)
                dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
        return dark;
    };
    EXPECT_GT(ticks(0), 3);
    EXPECT_EQ(0, ticks(1));
    EXPECT_GT(ticks(2), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(i, view.legendCheckBoxAt(legend->checkBoxRect(i).center())) << i;
    EXPECT_EQ(-1, view.legendCheckBoxAt(legend->item(0)->outerRect().center()));
    // the plot shows the red and blue lines, not the green one
    const QRect plot = view.axisRect()->rect();
    int shown[3] = { 0, 0, 0 };
    for (int y = plot.top(); y <= plot.bottom(); ++y)
        for (int x = plot.left(); x <= plot.right(); ++x) {
            if (view.legendRect().contains(x, y))
                continue;
            for (int i = 0; i < 3; ++i)
                shown[i] += image.pixel(x, y) == rgb(colours[i]) ? 1 : 0;
        }
    EXPECT_GT(shown[0], 50);
    EXPECT_EQ(0, shown[1]);
    EXPECT_GT(shown[2], 50);

    // without check boxes a series switched off is not listed
    chart.legend.checkBoxes = false;
    drawn(view);
    EXPECT_EQ((std::vector<std::string>{ "first", "third" }), view.legendTexts());
    EXPECT_EQ(-1, view.legendCheckBoxAt(legend->checkBoxRect(0).center()));
}
