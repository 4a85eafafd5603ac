#ifndef POST_PROCESSOR_CHART_MODEL_CHARTLAYOUT_H
#define POST_PROCESSOR_CHART_MODEL_CHARTLAYOUT_H

#include <istream>
#include <ostream>
#include <vector>

#include "post_processor/chart_model/LineClass.h"
#include "post_processor/chart_model/TeeFontWrapper.h"

namespace PLATFORM { class ChartModel; }

/*! The reusable look of a chart apart from its data: fonts of the chart
    title and of every axis' title and labels, grid pens, label and title
    sizes, margins and the window size.

    Per-axis lists are indexed 0 left, 1 right, 2 top, 3 bottom, 4 depth;
    index 5 is kept but belongs to no axis. Margins: [0] left, [1] right,
    [2] top, [3] bottom.

    Binary form (little-endian): int32 version (2 when written; 0 to 2
    read); for axis 0 to 5 the title font and the label font (font records),
    from version 2 on the grid and minor-grid pens (LineClass), the label
    size and the title size (int32); the chart title font; the margins left,
    top, right, bottom; window width and height (int32). */
class ChartLayout {
public:
    static const int AXES = 6;

    ChartLayout();

    /*! Takes the styles of \a chart's axes (those it has), its title font,
        margins and window size; hasGridPens becomes true. */
    void ReadFrom(const PLATFORM::ChartModel & chart);
    /*! Gives \a chart the styles; grid pens only when hasGridPens. */
    void WriteTo(PLATFORM::ChartModel & chart) const;

    void Write(std::ostream & stream) const;
    /*! Throws std::logic_error "This is not a valid Kurvex layout file" for
        a version below 0 or above 2 and for a stream that ends inside the
        layout; the font and line readers throw their own errors. The layout
        is unchanged after a failure. */
    void Read(std::istream & stream);

    /*! Equal in everything but hasGridPens. */
    bool operator==(const ChartLayout & other) const;
    bool operator!=(const ChartLayout & other) const { return !(*this == other); }
    void swap(ChartLayout & other);

    TeeFontWrapper                  chartTitleFont;
    std::vector<TeeFontWrapper>     axisTitleFonts;
    std::vector<TeeFontWrapper>     axisLabelFonts;
    std::vector<LineClass>          gridPens;
    std::vector<LineClass>          minorGridPens;
    std::vector<int>                labelSizes;
    std::vector<int>                titleSizes;
    std::vector<int>                margins;
    int                             windowWidth = 600;
    int                             windowHeight = 400;
    bool                            hasGridPens = false;
};

#endif // POST_PROCESSOR_CHART_MODEL_CHARTLAYOUT_H
