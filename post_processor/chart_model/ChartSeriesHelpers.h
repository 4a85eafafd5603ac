#ifndef POST_PROCESSOR_CHART_MODEL_CHARTSERIESHELPERS_H
#define POST_PROCESSOR_CHART_MODEL_CHARTSERIESHELPERS_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Unit.h"
#include "platform/TColor.h"
#include "platform/gui/ChartModel.h"
#include "post_processor/chart_model/ColorPalette.h"
#include "post_processor/chart_model/SeriesEnums.h"

namespace PLATFORM {
class ContourSeries;
class ColorGridSeries;
class SurfaceSeries;
}
class CMyColorGrid;
class ColorPalettenList;

/*! Lets the user pick one of the built-in palettes (the palette dialog
    behind it). */
class PaletteChooser {
public:
    virtual ~PaletteChooser() = default;
    /*! Shows the palettes of \a list with \a preselected chosen; on 1 (OK)
        \a palette holds the chosen palette's colours. Returns the modal
        result (1 OK, 2 cancelled or no such palette). */
    virtual int Choose(const ColorPalettenList & list, ColorPalette & palette, const std::string & preselected) = 0;
};

/*! What the chart model, the data layer and the chart window ask of charts
    and their series: kinds, the data series (every series that is not a
    chart line), look-ups, small texts, unit changes of value lists and the
    default looks of new series. Stateless. */
class ChartSeriesHelpers {
public:
    /*! The y value source of chart-line series. */
    static const char * const LineTag;

    /*! Look modes of the Init functions: full initial look, unchanged, the
        isopleth look of contours. Other values apply only what every mode
        applies. */
    enum LookMode { lmInitial = 1, lmUnchanged = 2, lmIsopleth = 6 };

    static SeriesEnums::TSeriesType GetSeriesKind(const PLATFORM::ChartSeries * series);
    /*! "Unknown", "Line", "Surface", "Contour", "ColorGrid", "OldColorGrid";
        "Unknown" beyond. */
    static std::string GetSeriesKindName(int kind);
    /*! The kind of the first data series; stUnknown without one. */
    static SeriesEnums::TSeriesType GetChartKind(const PLATFORM::ChartModel & chart);

    /*! A chart line: its y value source is LineTag. */
    static bool IsLineSeries(const PLATFORM::ChartSeries & series);
    static std::size_t GetDataSeriesCount(const PLATFORM::ChartModel & chart);
    /*! The \a i-th data series in series order; null beyond. */
    static PLATFORM::ChartSeries * GetDataSeries(PLATFORM::ChartModel & chart, std::size_t i);
    static const PLATFORM::ChartSeries * GetDataSeries(const PLATFORM::ChartModel & chart, std::size_t i);
    /*! Index among the data series of the first one whose tag is \a id; -1. */
    static int FindDataSeriesByTag(const PLATFORM::ChartModel & chart, std::intptr_t id);
    /*! Index among all series; -1 when absent. */
    static int FindSeriesIndex(const PLATFORM::ChartModel & chart, const PLATFORM::ChartSeries * series);
    /*! Marks the picture of every colour map stale and redraws the chart. */
    static void RefreshColorMapBitmaps(PLATFORM::ChartModel & chart);

    /*! "a b". */
    static std::string IntPairToString(int a, int b);
    /*! The first word and the rest as two integers; false when either is
        empty or no integer (\a a may then be set). */
    static bool StringToIntPair(const std::string & text, int & a, int & b);
    /*! The first word, then the letters and digits of what follows the
        second word; false when the first or second word or that remainder
        is empty. */
    static bool SplitTitleWords(const std::string & text, std::string & first, std::string & rest);

    /*! Adds (1), subtracts (2), multiplies by (3) or divides by (4)
        \a operand every value, in place; std::logic_error for any other
        operation, before anything changes. */
    static void ChangeDataInValueList(std::vector<double> & values, int operation, double operand);

    static void InitLineSeries(PLATFORM::LineSeries & series, PLATFORM::TColor color, int mode);
    static void InitSeriesPointer(PLATFORM::SeriesPointer & pointer);
    /*! The look of a line that becomes line \a index of \a chart: the
        initial line look in the default colour of that index (the first
        colour from 50 lines on) and hidden pointers. The chart's second line
        shows the legend, so that two lines can be told apart. Every path
        that puts a data line into a chart takes this look. */
    static void InitAddedLine(PLATFORM::ChartModel & chart, PLATFORM::LineSeries & series, std::size_t index);
    static void InitSurfaceSeries(PLATFORM::ChartModel & chart, PLATFORM::SurfaceSeries & series,
                                  const std::string & title, int mode);
    static void InitContourSeries(PLATFORM::ChartModel & chart, PLATFORM::ContourSeries & series,
                                  const std::string & title, int mode, bool inverted);
    /*! The palette of \a unit from the built-in palettes: taken as it is,
        or (\a ask, or no palette of that name) chosen through \a chooser
        (null: none chosen); without one a red-to-blue colour range. */
    static void InitColorMapSeries(PLATFORM::ChartModel & chart, CMyColorGrid & series, const std::string & title,
                                   int mode, const ZBL::Unit & unit, bool inverted, bool ask,
                                   PaletteChooser * chooser);
    static void InitColorGridSeries(PLATFORM::ChartModel & chart, PLATFORM::ColorGridSeries & series,
                                    const std::string & title, int mode, bool inverted);

    /*! Series \a index, a surface, becomes a contour with \a levels levels,
        a visible pen and its palette colours; returns it (null when it
        could not be changed). */
    static PLATFORM::ContourSeries * ChangeSurfaceToContour(PLATFORM::ChartModel & chart, std::size_t index,
                                                           int levels);
};

#endif // POST_PROCESSOR_CHART_MODEL_CHARTSERIESHELPERS_H
