// The labels a chart view writes along an axis and the room the widest of
// them takes.

#include <QFontMetrics>

#include <gtest/gtest.h>

#include "platform/gui/AxisLabelWidth.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/QtConversions.h"
#include "tests/support/GuiTestApplication.h"

using namespace PLATFORM;

namespace {

int textWidth(const ChartAxis & axis, const char * text) {
    return QFontMetrics(toQFont(axis.labelFont)).horizontalAdvance(QString::fromLatin1(text));
}

} // namespace

TEST(AxisLabelWidth, LabelsAtTheTicksOfTheAxisAndTheirWidestWidth) {
    ChartAxis axis;
    axis.setMinMax(0, 12000);
    axis.increment = 2000;
    EXPECT_EQ((std::vector<std::string>{ "0", "2000", "4000", "6000", "8000", "10000", "12000" }),
              axisTickLabels(axis));
    EXPECT_EQ(textWidth(axis, "12000"), maxLabelsWidth(axis));

    // the label mask decides the texts, and so the width
    axis.labelMask = "0.00";
    EXPECT_EQ("12000.00", axisTickLabels(axis).back());
    EXPECT_EQ(textWidth(axis, "12000.00"), maxLabelsWidth(axis));

    // a bigger font takes more room
    const int normal = maxLabelsWidth(axis);
    axis.labelFont.size *= 2;
    EXPECT_GT(maxLabelsWidth(axis), normal);
}

TEST(AxisLabelWidth, LogarithmicAxesAndAxesWithoutExtent) {
    ChartAxis axis;
    axis.logarithmic = true;
    axis.setMinMax(1, 1000);
    EXPECT_EQ((std::vector<std::string>{ "1", "10", "100", "1000" }), axisTickLabels(axis));
    EXPECT_EQ(textWidth(axis, "1000"), maxLabelsWidth(axis));

    // a range that cannot be shown logarithmically gives no labels
    axis.setMinMax(-5, -1);
    EXPECT_TRUE(axisTickLabels(axis).empty());
    EXPECT_EQ(0, maxLabelsWidth(axis));

    // a single value: labels around it, as the chart shows it
    axis.logarithmic = false;
    axis.setMinMax(250, 250);
    const std::vector<std::string> labels = axisTickLabels(axis);
    ASSERT_FALSE(labels.empty());
    EXPECT_GT(maxLabelsWidth(axis), 0);
}

TEST(AxisLabelWidth, TheSameLabelsAsTheChartViewWrites) {
    struct Case {
        const char * what;
        double min, max, increment;
        bool logarithmic;
        const char * mask;
    };
    const Case cases[] = {
        { "increment", 0, 12000, 2000, false, "" },
        { "increment grown past 15 labels", 0, 100, 2, false, "" },
        { "chosen steps", -3.5, 17.25, 0, false, "" },
        { "mask", 0, 1, 0, false, "0.000" },
        { "logarithmic", 1e-3, 1e4, 0, true, "" },
    };
    for (const Case & c : cases) {
        ChartModel chart;
        chart.legend.visible = false;
        ChartAxis & left = chart.axis(AxisKind::Left);
        left.setMinMax(c.min, c.max);
        left.increment = c.increment;
        left.logarithmic = c.logarithmic;
        left.labelMask = c.mask;
        chart.addSeries("s").addXY(0, c.max);
        ChartView view;
        view.resize(640, 480);
        view.setModel(&chart);
        view.replot();
        EXPECT_EQ(view.tickLabels(AxisKind::Left), axisTickLabels(left)) << c.what;
    }
}
