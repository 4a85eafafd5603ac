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

/*! Kinds of change to the series of a chart that the series list and the
    data sheets report to the chart window (a set of them), from which it
    decides what to redraw and whether the chart counts as modified. */
enum TChangeSeriesKind {
    ckSeriesTitle = 1,          ///< a series got a new title (or its data set a new name)
    ckSeriesData = 2,           ///< a series' data were exchanged or edited
    ckApproximationData = 3,    ///< an approximation's data were changed in its sheet
    ckSeriesUnits = 4,          ///< a unit of a series' data changed in its sheet
    ckSeriesStyle = 6,          ///< a series' line style or point symbol changed
    ckSeriesOrder = 7,          ///< the order of the series changed
    ckSeriesDeleted = 8,        ///< a series was deleted
    ckSeriesDataSaved = 10,     ///< a series' data were written to a file
    // What the time-series sheet reports (3 and 4 coincide with kinds above).
    ckSheetValues = 3,          ///< values edited in the sheet
    ckSheetXTitle = 4,          ///< the X title edited
    ckSheetYTitle = 5,          ///< the Y title edited
    ckSheetHeader = 11,         ///< another header entry edited
    ckSheetSelection = 12       ///< the series' selection changed
};

} // namespace SeriesEnums

#endif // POST_PROCESSOR_CHART_MODEL_SERIESENUMS_H
