#ifndef POST_PROCESSOR_CHART_MODEL_CHARTFILEBOUNDS_H
#define POST_PROCESSOR_CHART_MODEL_CHARTFILEBOUNDS_H

class ChartInfos;
class CChartFonts;
class ChartPenStyles;

namespace PLATFORM {
class ChartModel;
}

/*! The ranges of the looks a chart file stores, as the style dialogs offer
    them, applied to what a chart file read: a file edited by hand or
    damaged may hold any number in a field, and some of them would make the
    chart take without end to draw (a line pen 127 pixels wide stroked over
    a year of hourly points) or allocate without limit (a contour of 2^31
    levels). Values inside the ranges stay as read; a value outside takes
    the nearer end (a pen width of 127 is drawn 10 pixels wide, a font of
    0 or 100000 points 1 or 400 points high), a style or mode that is none
    the default, an axis limit or increment that is no finite number 0
    with the axis scaled automatically. */
class ChartFileBounds {
public:
    static constexpr int MaxPenWidth = 10;      ///< the line style dialogs' widest pen
    static constexpr int MaxPointSize = 40;     ///< the point style dialog's largest point
    static constexpr int MinFontSize = 1;
    static constexpr int MaxFontSize = 400;
    static constexpr int MaxSteps = 10000;      ///< palette steps and contour levels, as the field dialog offers
    static constexpr int MaxPixels = 10000;     ///< sizes, margins and distances in pixels
    static constexpr int MaxPosition = 100000;  ///< positions of titles, legends, texts and arrows

    /*! The chart of \a record, its axis records, text objects and arrows. */
    static void Bound(ChartInfos & record);
    static void Bound(PLATFORM::ChartModel & chart);
    static void Bound(CChartFonts & fonts);
    static void Bound(ChartPenStyles & pens);
};

#endif // POST_PROCESSOR_CHART_MODEL_CHARTFILEBOUNDS_H
