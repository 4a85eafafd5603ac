/*
 * Computes the tick labels of a chart axis without drawing a plot, and the pixel width of the
 * widest. axisTickLabels() takes the range from PlotRange::of(), has the ticker from tickerOf()
 * generate ticks for it and turns them into text with labelOf(); maxLabelsWidth() measures the
 * result. The ticker settings must stay the same as those of the drawn chart, or the width will
 * not suit its labels.
 */
#include "platform/gui/AxisLabelWidth.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <QDateTime>
#include <QFontMetrics>
#include <QLocale>

#include <qcustomplot.h>

#include "platform/gui/BoundedTicker.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/PlotRange.h"
#include "platform/gui/QtConversions.h"

namespace PLATFORM {

namespace {

/*! The ticker a chart view gives the axis: logarithmic, the axis's
    increment (or a multiple of it, at most about 15 labels), or steps
    chosen for the range. */
std::unique_ptr<QCPAxisTicker> tickerOf(const ChartAxis & axis) {
    // Tested first, so a logarithmic axis ignores its increment.
    if (axis.logarithmic)
        return std::make_unique<BoundedTicker<QCPAxisTickerLog>>();
    if (axis.increment > 0) {
        auto ticker = std::make_unique<BoundedTicker<QCPAxisTickerFixed>>();
        ticker->setTickStep(axis.increment);
        // Lets the kit widen the step to a whole multiple of the increment: an increment of 1 on a
        // range of 0 to 100 would otherwise give 101 ticks.
        ticker->setScaleStrategy(QCPAxisTickerFixed::ssMultiples);
        ticker->setTickCount(15);
        return ticker;
    }
    return std::make_unique<BoundedTicker<QCPAxisTicker>>();
}

std::string labelOf(const ChartAxis & axis, double tick) {
    if (axis.dateTime) {
        // days since 30 December 1899, in the axis' date-time format
        const QDateTime t = QDateTime(QDate(1899, 12, 30), QTime(0, 0))
                                .addMSecs(static_cast<qint64>(std::llround(tick * 86400000.0)));
        return (axis.dateTimeFormat.empty() ? QLocale::system().toString(t.date(), QLocale::ShortFormat)
                                            : t.toString(QString::fromStdString(axis.dateTimeFormat)))
            .toStdString();
    }
    return axis.label(tick);
}

} // namespace

std::vector<std::string> axisTickLabels(const ChartAxis & axis) {
    std::vector<std::string> labels;
    const QCPRange range = PlotRange::of(axis);
    // The comparison is negated so that a lower end of zero or below is refused, as it has no
    // logarithm.
    if (!std::isfinite(range.lower) || !std::isfinite(range.upper) || (axis.logarithmic && !(range.lower > 0)))
        return labels;
    QVector<double> ticks;
    // The two null pointers skip the minor ticks and the kit's own label texts, which labelOf()
    // replaces.
    tickerOf(axis)->generate(range, QLocale::c(), QLatin1Char('g'), 6, ticks, nullptr, nullptr);
    // The kit may add a tick beyond either end of the range, and that one gets no label. The
    // tolerance keeps an end tick moved by rounding: on 0 to 10 it is 0.00000001.
    for (double t : ticks)
        if (t >= range.lower - 1e-9 * std::abs(range.size()) && t <= range.upper + 1e-9 * std::abs(range.size()))
            labels.push_back(labelOf(axis, t));
    return labels;
}

int maxLabelsWidth(const ChartAxis & axis) {
    const QFontMetrics metrics(toQFont(axis.labelFont));
    int widest = 0;
    for (const std::string & label : axisTickLabels(axis))
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(label)));
    return widest;
}

} // namespace PLATFORM
