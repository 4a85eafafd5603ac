#ifndef POST_PROCESSOR_CHART_MODEL_CHARTLINESERIES_H
#define POST_PROCESSOR_CHART_MODEL_CHARTLINESERIES_H

#include <vector>

#include "platform/gui/ChartModel.h"
#include "post_processor/chart_model/Chart2DLine.h"

/*! The lines of a chart (construction lines and inserted lines) as
    two-point line series tagged as chart lines (y value source "Line"):
    binding records to series, finding the series of a record and reading
    the records back from a chart. Stateless. */
class ChartLineSeries {
public:
    /*! Draws \a line with \a series: its two ends (for a full-range line
        first the current range of the left axis, vertical, or the bottom
        axis, horizontal, which the record takes over), its pen and colour,
        title and tag; the series stays out of the legend. */
    static void ApplyLineToSeries(PLATFORM::ChartModel & chart, PLATFORM::ChartSeries & series,
                                  KX::Chart2DLine & line);
    /*! True when \a series has at most two points that lie on \a line with
        its orientation, drawn with its pen. */
    static bool SeriesShowsLine(const KX::Chart2DLine & line, const PLATFORM::ChartSeries & series);
    /*! Removes (and frees) every chart-line series that shows \a line. */
    static void RemoveSeriesOfLine(PLATFORM::ChartModel & chart, const KX::Chart2DLine & line);
    /*! Applies \a now to every chart-line series that shows \a before. */
    static void ReplaceSeriesOfLine(PLATFORM::ChartModel & chart, const KX::Chart2DLine & before,
                                    KX::Chart2DLine & now);
    static void SetLineSeriesActive(PLATFORM::ChartModel & chart, bool active);
    /*! A new line series at the end of the chart, showing \a line. */
    static PLATFORM::LineSeries & AddLineSeries(PLATFORM::ChartModel & chart, KX::Chart2DLine & line);
    /*! Replaces every chart-line series by one per record, in order; they
        are inactive on a surface chart. Returns true. */
    static bool ResetLineSeries(PLATFORM::ChartModel & chart, std::vector<KX::Chart2DLine> & lines);
    /*! Matches the chart-line series in order with \a lines: series that do
        not show their record take it, surplus series are removed, surplus
        records get new series. False, with nothing changed, on a surface
        chart. */
    static bool UpdateLineSeries(PLATFORM::ChartModel & chart, std::vector<KX::Chart2DLine> & lines);
    /*! The records of the chart-line series, from the last series to the
        first; with a visible depth axis \a lines stays as it is. Throws
        ChartSeriesError "Unknown Series for Lines" for a chart-line series
        that is no line series (the records before it stay). */
    static void ReadLinesFromChart(PLATFORM::ChartModel & chart, std::vector<KX::Chart2DLine> & lines);
    /*! Replaces \a lines by the records of the chart's chart-line series
        in their order (the lines a chart read from a stream draws, which
        the stream keeps as series only), whatever its view; chart-line
        series that are no line series or hold no point are left out. The
        axes are taken at the range they have. */
    static void RebuildConstructionLines(const PLATFORM::ChartModel & chart, std::vector<KX::Chart2DLine> & lines);
};

#endif // POST_PROCESSOR_CHART_MODEL_CHARTLINESERIES_H
