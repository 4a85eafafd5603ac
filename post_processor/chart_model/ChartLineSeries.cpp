#include "post_processor/chart_model/ChartLineSeries.h"

#include "post_processor/chart_model/ChartSeriesError.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"

using namespace PLATFORM;

namespace {

bool range(const ChartSeries & s, bool ofX, double & lo, double & hi) {
    return s.valueRange(ofX, false, lo, hi);
}

/*! The record of the chart-line series \a s: name, pen, orientation, the
    smaller end first, and whether it spans the range of \a left (vertical
    line) or \a bottom (horizontal line). */
KX::Chart2DLine lineOfSeries(const ChartSeries & s, const ChartAxis & left, const ChartAxis & bottom) {
    KX::Chart2DLine line;
    line.name = s.title;
    line.colour = s.pen.color;
    line.width = s.pen.width;
    line.style = s.pen.style;
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    range(s, true, minX, maxX);
    range(s, false, minY, maxY);
    line.vertical = minX == maxX;
    if (line.vertical) {
        line.position = minX;
        line.firstEnd = minY;
        line.secondEnd = maxY;
        line.fullRange = minY == left.minimum && maxY == left.maximum;
    }
    else {
        line.position = minY;
        line.firstEnd = minX;
        line.secondEnd = maxX;
        line.fullRange = minX == bottom.minimum && maxX == bottom.maximum;
    }
    return line;
}

} // namespace

void ChartLineSeries::ApplyLineToSeries(ChartModel & chart, ChartSeries & series, KX::Chart2DLine & line) {
    series.clear();
    if (line.fullRange) {
        const ChartAxis & along = chart.axis(line.vertical ? AxisKind::Left : AxisKind::Bottom);
        line.firstEnd = along.minimum;
        line.secondEnd = along.maximum;
    }
    if (line.vertical) {
        series.addXY(line.position, line.firstEnd, std::string(), clDefault);
        series.addXY(line.position, line.secondEnd, std::string(), clDefault);
    }
    else {
        series.addXY(line.firstEnd, line.position, std::string(), clDefault);
        series.addXY(line.secondEnd, line.position, std::string(), clDefault);
    }
    series.pen.style = line.style;
    series.pen.width = line.width;
    series.pen.color = line.colour;
    series.seriesColor = line.colour;
    series.active = true;
    series.title = line.name;
    series.yValueSource = ChartSeriesHelpers::LineTag;
    series.showInLegend = false;
    chart.changed();
}

bool ChartLineSeries::SeriesShowsLine(const KX::Chart2DLine & line, const ChartSeries & series) {
    double minX, maxX, minY, maxY;
    if (series.count() > 2 || !range(series, true, minX, maxX) || !range(series, false, minY, maxY))
        return false;
    if (series.pen.width != line.width || series.pen.style != line.style || series.pen.color != line.colour)
        return false;
    const bool vertical = minX == maxX;
    const bool horizontal = minY == maxY;
    if (line.vertical)
        return vertical && maxX == line.position && minY == line.firstEnd && maxY == line.secondEnd;
    return horizontal && maxY == line.position && minX == line.firstEnd && maxX == line.secondEnd;
}

void ChartLineSeries::RemoveSeriesOfLine(ChartModel & chart, const KX::Chart2DLine & line) {
    for (std::size_t i = chart.seriesCount(); i-- > 0;) {
        const ChartSeries & s = chart.series(i);
        if (ChartSeriesHelpers::IsLineSeries(s) && SeriesShowsLine(line, s))
            chart.removeSeries(i);
    }
    chart.changed();
}

void ChartLineSeries::ReplaceSeriesOfLine(ChartModel & chart, const KX::Chart2DLine & before, KX::Chart2DLine & now) {
    for (std::size_t i = 0; i < chart.seriesCount(); ++i) {
        ChartSeries & s = chart.series(i);
        if (ChartSeriesHelpers::IsLineSeries(s) && SeriesShowsLine(before, s))
            ApplyLineToSeries(chart, s, now);
    }
}

void ChartLineSeries::SetLineSeriesActive(ChartModel & chart, bool active) {
    for (std::size_t i = 0; i < chart.seriesCount(); ++i)
        if (ChartSeriesHelpers::IsLineSeries(chart.series(i)))
            chart.series(i).active = active;
    chart.changed();
}

LineSeries & ChartLineSeries::AddLineSeries(ChartModel & chart, KX::Chart2DLine & line) {
    LineSeries & s = chart.addSeries();
    ApplyLineToSeries(chart, s, line);
    return s;
}

bool ChartLineSeries::ResetLineSeries(ChartModel & chart, std::vector<KX::Chart2DLine> & lines) {
    for (std::size_t i = chart.seriesCount(); i-- > 0;)
        if (ChartSeriesHelpers::IsLineSeries(chart.series(i)))
            chart.removeSeries(i);
    const bool surface = ChartSeriesHelpers::GetChartKind(chart) == SeriesEnums::stSurface;
    for (KX::Chart2DLine & line : lines)
        AddLineSeries(chart, line).active = !surface;
    chart.changed();
    return true;
}

bool ChartLineSeries::UpdateLineSeries(ChartModel & chart, std::vector<KX::Chart2DLine> & lines) {
    if (ChartSeriesHelpers::GetChartKind(chart) == SeriesEnums::stSurface)
        return false;
    std::size_t k = 0;
    for (std::size_t i = 0; i < chart.seriesCount();) {
        ChartSeries & s = chart.series(i);
        if (!ChartSeriesHelpers::IsLineSeries(s)) {
            ++i;
            continue;
        }
        if (k < lines.size()) {
            if (!SeriesShowsLine(lines[k], s))
                ApplyLineToSeries(chart, s, lines[k]);
            ++k;
            ++i;
        }
        else {
            chart.removeSeries(i);
        }
    }
    for (; k < lines.size(); ++k)
        AddLineSeries(chart, lines[k]);
    chart.changed();
    return true;
}

void ChartLineSeries::ReadLinesFromChart(ChartModel & chart, std::vector<KX::Chart2DLine> & lines) {
    if (chart.axis(AxisKind::Depth).visible)
        return;
    lines.clear();
    chart.adjustMaxMin();
    const ChartAxis & left = chart.axis(AxisKind::Left);
    const ChartAxis & bottom = chart.axis(AxisKind::Bottom);
    for (std::size_t i = chart.seriesCount(); i-- > 0;) {
        const ChartSeries & s = chart.series(i);
        if (!ChartSeriesHelpers::IsLineSeries(s))
            continue;
        if (!dynamic_cast<const LineSeries *>(&s))
            throw ChartSeriesError("Unknown Series for Lines");
        lines.push_back(lineOfSeries(s, left, bottom));
    }
}

void ChartLineSeries::RebuildConstructionLines(const ChartModel & chart, std::vector<KX::Chart2DLine> & lines) {
    lines.clear();
    const ChartAxis & left = chart.axis(AxisKind::Left);
    const ChartAxis & bottom = chart.axis(AxisKind::Bottom);
    for (std::size_t i = 0; i < chart.seriesCount(); ++i) {
        const ChartSeries & s = chart.series(i);
        if (ChartSeriesHelpers::IsLineSeries(s) && dynamic_cast<const LineSeries *>(&s) != nullptr && s.count() > 0)
            lines.push_back(lineOfSeries(s, left, bottom));
    }
}
