#ifndef POST_PROCESSOR_CHART_DATA_ISOPLETHSERIES_H
#define POST_PROCESSOR_CHART_DATA_ISOPLETHSERIES_H

namespace PLATFORM {
class ChartModel;
class ChartSeries;
}

/*! Value-source prefixes by which the line series of a built-in isopleth
    curve carry its surface number (x) and kind (y). */
extern const char * const IsoplethSurfacePrefix;    // "Isopleth Surface: "
extern const char * const IsoplethKindPrefix;       // "Isopleth Kind: "

/*! The surface and kind of an isopleth line series; false for any other
    series (another class, a missing prefix, a surface that is no number,
    a kind outside 0 to 5). Never throws. */
bool ParseIsoplethSeries(const PLATFORM::ChartSeries & series, int & surface, int & kind);

/*! Index of the first series of \a chart with that surface and kind; -1. */
int FindIsoplethSeries(const PLATFORM::ChartModel & chart, int surface, int kind);

#endif // POST_PROCESSOR_CHART_DATA_ISOPLETHSERIES_H
