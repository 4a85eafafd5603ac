#ifndef POST_PROCESSOR_CHART_MODEL_PENSTYLEFUNCTIONS_H
#define POST_PROCESSOR_CHART_MODEL_PENSTYLEFUNCTIONS_H

#include <string>
#include <vector>

#include "platform/gui/ChartModel.h"
#include "platform/gui/DrawingSurface.h"

class FixedPenList;

/*! What every styling dialog shares: the rows of the pen-style lists
    ("solid", "dash", "dot", "dashdot", "dashdotdot", "clear"), the legend
    dialog's radio groups, the owner-drawn pen-style item and series
    pointer symbols. */

/*! The six texts of a pen-style list, in row order. */
const std::vector<std::string> & penStyleRowTexts();

/*! Row 0 to 5 gives its style; any other row (-1: none selected) solid. */
int penStyleFromIndex(int row);
/*! Solid to clear give rows 0 to 5; any other style row 0. */
int indexFromPenStyle(int style);

/*! Legend styles and text styles as the legend dialog's radio groups list them. */
enum LegendStyle { lsAuto = 0, lsSeries, lsValues, lsLastValues, lsSeriesGroups };
enum LegendTextStyle { ltsPlain = 0, ltsLeftValue, ltsRightValue, ltsLeftPercent, ltsRightPercent, ltsXValue };

/*! Index 0 to 3 gives left, right, top, bottom; any other right. */
PLATFORM::LegendAlignment legendAlignmentFromIndex(int index);
int indexFromLegendAlignment(PLATFORM::LegendAlignment alignment);
/*! Index 0 to 4 gives its style; any other lsSeries. */
LegendStyle legendStyleFromIndex(int index);
int indexFromLegendStyle(int style);
/*! Index 0 to 5 gives its text style; any other ltsPlain. */
LegendTextStyle legendTextStyleFromIndex(int index);
int indexFromLegendTextStyle(int style);

/*! Draws item \a index of an owner-drawn pen-style list into \a rect: its
    text at the rectangle's corner (filling the rectangle with the brush),
    then a sample line with the list pen of the row, from the widest text
    plus 10 to the rectangle's width minus 5, half-way down. \a measured and
    \a widestText belong to the caller (one pair per list, false and 0 at
    first): the texts are measured once, at the first item drawn. */
void drawPenStyleItem(PLATFORM::DrawingSurface & canvas, const std::vector<std::string> & items, bool & measured,
                      int & widestText, int index, const PLATFORM::SurfaceRect & rect, const FixedPenList & pens);

/*! Draws pointer symbol \a style (0 rectangle, 1 circle, 2 triangle, 3 down
    triangle, 4 cross, 5 diagonal cross, 6 star, 7 diamond, 8 small dot;
    anything else nothing) into the rectangle at (left, top) of \a width by
    \a height, filled with \a fillColor and outlined with \a lineColor.
    The canvas keeps its brush and pen colours. */
void drawPointerSymbol(PLATFORM::DrawingSurface & canvas, int width, int height, int left, int top,
                       PLATFORM::TColor fillColor, PLATFORM::TColor lineColor, int style);

#endif // POST_PROCESSOR_CHART_MODEL_PENSTYLEFUNCTIONS_H
