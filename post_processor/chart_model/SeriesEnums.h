#ifndef POST_PROCESSOR_CHART_MODEL_SERIESENUMS_H
#define POST_PROCESSOR_CHART_MODEL_SERIESENUMS_H

/*! Kinds of chart series and charts (a chart's kind is the kind of its
    first data series, stUnknown without one). The values are stored in
    chart streams. */
namespace SeriesEnums {

enum TSeriesType {
    stUnknown = 0,
    stLine = 1,
    stSurface = 2,
    stContour = 3,
    stColorMap = 4,     ///< the program's own colour map over irregular grids
    stColorGrid = 5     ///< the chart kit's colour grid
};

} // namespace SeriesEnums

#endif // POST_PROCESSOR_CHART_MODEL_SERIESENUMS_H
