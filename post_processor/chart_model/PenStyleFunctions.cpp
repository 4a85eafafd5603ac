/*
 * Translates between list or radio button indices and style values, and paints the pen samples and
 * pointer symbols of the styling dialogs. The translations are plain casts behind a range check,
 * so they rely on the enumerators being numbered in row order, and each has a fallback for values
 * outside its range. The two drawing functions work directly on the caller's canvas: the symbol
 * painter puts back the pen and brush settings it changes, while the list item painter leaves the
 * row's pen selected.
 */
#include "post_processor/chart_model/PenStyleFunctions.h"

#include <algorithm>
#include <cmath>

#include "post_processor/chart_model/FixedPenList.h"

using namespace PLATFORM;

const std::vector<std::string> & penStyleRowTexts() {
    static const std::vector<std::string> texts { "solid", "dash", "dot", "dashdot", "dashdotdot", "clear" };
    return texts;
}

int penStyleFromIndex(int row) {
    return row >= 0 && row <= psClear ? row : psSolid;
}

int indexFromPenStyle(int style) {
    return style >= psSolid && style <= psClear ? style : 0;
}

LegendAlignment legendAlignmentFromIndex(int index) {
    // The fallbacks of the two directions differ: index 7 gives Right, but an alignment outside 0
    // to 3 gives row 0, which is Left.
    return index >= 0 && index <= 3 ? static_cast<LegendAlignment>(index) : LegendAlignment::Right;
}

int indexFromLegendAlignment(LegendAlignment alignment) {
    const int index = static_cast<int>(alignment);
    return index >= 0 && index <= 3 ? index : 0;
}

LegendStyle legendStyleFromIndex(int index) {
    return index >= 0 && index <= lsSeriesGroups ? static_cast<LegendStyle>(index) : lsSeries;
}

int indexFromLegendStyle(int style) {
    return style >= 0 && style <= lsSeriesGroups ? style : 0;
}

LegendTextStyle legendTextStyleFromIndex(int index) {
    return index >= 0 && index <= ltsXValue ? static_cast<LegendTextStyle>(index) : ltsPlain;
}

int indexFromLegendTextStyle(int style) {
    return style >= 0 && style <= ltsXValue ? style : 0;
}

void drawPenStyleItem(DrawingSurface & canvas, const std::vector<std::string> & items, bool & measured,
                      int & widestText, int index, const SurfaceRect & rect, const FixedPenList & pens) {
    // One width is shared by all rows so that their sample lines start at the same x; texts
    // changed later are not measured again while the flag stays true.
    if (!measured) {
        for (const std::string & item : items)
            widestText = std::max(widestText, canvas.textWidth(item));
        measured = true;
    }
    const int y = rect.top + (rect.bottom - rect.top) / 2;
    // An index outside the list gives an empty text, but the index still goes to the pen list
    // below.
    const std::string text = index >= 0 && index < static_cast<int>(items.size()) ? items[index] : std::string();
    // Has to come before the line, because it fills the whole rectangle and would paint over the
    // sample.
    canvas.textRect(rect, rect.left, rect.top, text);
    // With a widest text of 60 and a rectangle from 0 to 200, the line runs from x 70 to 195.
    canvas.moveTo(widestText + 10, y);
    const ChartPen & pen = pens.pen(index);
    canvas.pen.color = pen.color;
    canvas.pen.width = pen.width;
    canvas.pen.style = pen.style;
    canvas.pen.mode = pen.mode;
    canvas.lineTo((rect.right - rect.left) - 5, y);
}

void drawPointerSymbol(DrawingSurface & canvas, int width, int height, int left, int top, TColor fillColor,
                       TColor lineColor, int style) {
    const TColor blue = rgbColor(0, 0, 255);
    const TColor oldBrush = canvas.brush.color;
    const TColor oldPen = canvas.pen.color;
    canvas.brush.color = fillColor;
    canvas.pen.color = blue;

    // The factor is about 0.146, the inset that turns a circle's bounding square into the square
    // inscribed in that circle. For a 100 by 100 symbol at (0, 0), k is 14.6 and the inset box
    // runs from 14 to 85 after truncation.
    const double k = (2.0 - std::sqrt(2.0)) / 4.0 * std::min(width, height);
    const double x = left, y = top, w = width, h = height;
    auto i = [](double v) { return static_cast<int>(v); };
    const int xi = i(x + k), yi = i(y + k), xr = i(x + w - k), yb = i(y + h - k);
    const int cx = i(x + w * 0.5), cy = i(y + h * 0.5);
    const int x0 = left, y0 = top, x1 = i(x + w), y1 = i(y + h);

    // Two passes: a blue outline filled up to its border, then the outline in the line colour.
    auto filledOutline = [&](const std::vector<SurfacePoint> & outline) {
        std::vector<SurfacePoint> closed = outline;
        // Repeating the first corner closes the outline; a gap would let the flood fill escape.
        closed.push_back(outline.front());
        const int oldWidth = canvas.pen.width, oldStyle = canvas.pen.style;
        canvas.pen.width = 1;
        canvas.pen.style = psSolid;
        canvas.polyline(closed);
        // The seed is the centre of the symbol, so an outline passed here must enclose that point.
        // The pen must still be blue from the setup above, since blue is the border the fill stops
        // at.
        canvas.floodFill(cx, cy, blue);
        canvas.pen.width = oldWidth;
        canvas.pen.style = oldStyle;
        // The second pass uses the caller's pen width and style again and covers the blue working
        // outline.
        canvas.pen.color = lineColor;
        canvas.polyline(closed);
    };
    auto cross = [&]() {
        canvas.line({ cx, y0 }, { cx, y1 });
        canvas.line({ x0, cy }, { x1, cy });
    };
    auto diagonalCross = [&]() {
        canvas.line({ x0, y0 }, { x1, y1 });
        canvas.line({ x1, y0 }, { x0, y1 });
    };

    switch (style) {
        case 0: filledOutline({ { xi, yi }, { xr, yi }, { xr, yb }, { xi, yb } }); break;
        case 1:
            canvas.pen.color = lineColor;
            canvas.ellipse({ xi, yi, xr, yb });
            break;
        case 2: filledOutline({ { cx, yi }, { xr, yb }, { xi, yb } }); break;
        case 3: filledOutline({ { cx, yb }, { xi, yi }, { xr, yi } }); break;
        case 4:
            // Open symbols have no area to fill, so they replace the working blue at once and draw
            // a single pass over the full rectangle, without the inset.
            canvas.pen.color = lineColor;
            cross();
            break;
        case 5:
            canvas.pen.color = lineColor;
            diagonalCross();
            break;
        case 6:
            canvas.pen.color = lineColor;
            diagonalCross();
            cross();
            break;
        // The diamond's corners touch the middles of the full rectangle's sides: (50, 0), (100,
        // 50), (50, 100) and (0, 50) for a 100 by 100 symbol at (0, 0).
        case 7: filledOutline({ { cx, y0 }, { x1, cy }, { cx, y1 }, { x0, cy } }); break;
        case 8: {
            // The dot's outline is drawn solid and 1 wide whatever the
            // outline pen (as the outlines of the filled symbols): a wide or
            // dashed pen covers or opens the 4-pixel dot, and the fill from
            // its centre then runs over the whole picture.
            const int oldWidth = canvas.pen.width, oldStyle = canvas.pen.style;
            canvas.pen.width = 1;
            canvas.pen.style = psSolid;
            canvas.brush.color = clBlack;
            canvas.ellipse({ cx - 2, cy - 2, cx + 2, cy + 2 });
            canvas.floodFill(cx, cy, clBlack);
            // Width and style are put back here because the common exit below restores only the
            // colours.
            canvas.pen.width = oldWidth;
            canvas.pen.style = oldStyle;
            break;
        }
        default: break;
    }
    canvas.brush.color = oldBrush;
    canvas.pen.color = oldPen;
}
