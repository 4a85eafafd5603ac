/*
 * Keeps an editable copy of a line series' pointer settings and turns it into series fields, a
 * symbol picker picture and a sample picture. readSeries() fills the copy, the edit methods alter
 * it and raise m_changed, and applyToSeries() writes it back. m_rules is bound to m_outline and
 * changes that pen in place, so user edits of width and style go through the rules, which may
 * adjust one to suit the other.
 */
#include "post_processor/styling/PointStyleSettings.h"

#include <algorithm>

#include "post_processor/chart_model/PenStyleFunctions.h"

using namespace PLATFORM;

PointStyleSettings::PointStyleSettings() : m_rules(false) {
    m_outline.width = 1;
    m_outline.style = psSolid;
    m_rules.bind(&m_outline);
}

void PointStyleSettings::readSeries(const LineSeries & series) {
    const SeriesPointer & p = series.pointer;
    m_readFill = p.brushColor;
    m_readLine = p.frame.color;
    // clDefault stands for the series colour: show that colour.
    m_fillColor = m_shownFill = p.brushColor == clDefault ? series.penColor() : p.brushColor;
    m_lineColor = m_shownLine = p.frame.color == clDefault ? series.penColor() : p.frame.color;
    m_outline.width = p.frame.width;
    m_outline.style = p.frame.style;
    // The pen was written directly above, so the rules are bound again afterwards, in the same
    // order as in the constructor.
    m_rules.bind(&m_outline);
    m_outlineVisible = p.frame.visible;
    m_pointerVisible = p.visible;
    m_pointerStyle = static_cast<int>(p.style);
    m_horizontalSize = p.size;
    m_verticalSize = p.verticalSize();
    if (p.visible && series.pen.visible)
        m_visibility = LineAndPoint;
    else if (p.visible)
        m_visibility = Point;
    else
        m_visibility = Line;
}

// Each colour is compared with the one first shown. A fill read as clDefault and shown as a red
// series colour goes back as clDefault while it is still red, also when the user changed it and
// returned to red.
void PointStyleSettings::applyToSeries(LineSeries & series) const {
    SeriesPointer & p = series.pointer;
    // A colour left as shown keeps its "series colour" marker.
    p.brushColor = m_fillColor == m_shownFill ? m_readFill : m_fillColor;
    p.frame.color = m_lineColor == m_shownLine ? m_readLine : m_lineColor;
    p.frame.width = m_outline.width;
    p.frame.style = m_outline.style;
    p.frame.visible = m_outlineVisible;
    // The symbol number is limited only here, since symbolChosen() stores what it gets: -1 is
    // written as symbol 0.
    p.style = static_cast<PointerStyle>(std::clamp(m_pointerStyle, 0, static_cast<int>(PointerStyle::SmallDot)));
    p.size = m_horizontalSize;
    p.vertSize = m_verticalSize;
    p.visible = m_visibility == Point || m_visibility == LineAndPoint;
    series.pen.visible = m_visibility != Point;
}

void PointStyleSettings::outlineStyleChosen(int row) {
    m_rules.styleChosen(row);
    // A solid outline needs the minimum width, which is 1 for LineAndPoint; a clear one may stay
    // at 0.
    if (m_outline.width < minimumWidth() && m_outline.style == psSolid)
        m_rules.widthChanged(false, std::string(), minimumWidth());
    m_changed = true;
}

void PointStyleSettings::outlineWidthChanged(bool typed, const std::string & text, int value) {
    const int before = m_outline.width;
    const int beforeStyle = m_outline.style;
    // Only the number is raised to the minimum, the typed text is passed on as it is. The rules
    // can change the style along with the width, so both are compared afterwards.
    m_rules.widthChanged(typed, text, std::max(value, minimumWidth()));
    if (m_outline.width != before || m_outline.style != beforeStyle)
        m_changed = true;
}

void PointStyleSettings::outlineVisibleChecked(bool visible) {
    if (visible == m_outlineVisible)
        return;
    m_outlineVisible = visible;
    m_changed = true;
}

void PointStyleSettings::visibilityChosen(int visibility) {
    if (visibility < Line || visibility > LineAndPoint || visibility == m_visibility)
        return;
    // Must be stored before minimumWidth() is asked, because that depends on it: with an outline
    // of width 0, choosing LineAndPoint makes the minimum 1 and the width is raised.
    m_visibility = visibility;
    m_changed = true;
    if (m_outline.width < minimumWidth())
        m_rules.widthChanged(false, std::string(), minimumWidth());
}

void PointStyleSettings::horizontalSizeChanged(int size) {
    // Limiting before comparing means that asking for 50 when the size is already 40 is no change.
    size = std::clamp(size, 0, MAX_SIZE);
    if (size != m_horizontalSize)
        m_changed = true;
    m_horizontalSize = size;
}

void PointStyleSettings::verticalSizeChanged(int size) {
    size = std::clamp(size, 0, MAX_SIZE);
    if (size != m_verticalSize)
        m_changed = true;
    m_verticalSize = size;
}

void PointStyleSettings::colorsChosen(TColor fill, TColor line) {
    if (line == m_lineColor && fill == m_fillColor)
        return;
    m_lineColor = line;
    m_fillColor = fill;
    m_changed = true;
}

void PointStyleSettings::symbolChosen(int style) {
    m_pointerStyle = style;
    m_changed = true;
}

// Each of the three cells has a margin of 9 on both sides, together 54. A width of 204 gives
// symbols of 50, grid lines at 68 and 136, and symbols starting at 9, 77 and 145.
int PointStyleSettings::symbolCellSize(int width) { return (width - 54) / 3; }

int PointStyleSettings::symbolAt(int width, int height, int x, int y) {
    const int s = symbolCellSize(width);
    const int xBounds[4] = { 0, s + 18, 2 * s + 36, width };
    const int yBounds[4] = { 0, s + 18, 2 * s + 36, height };
    // Both ends of a cell are included and the search does not stop at a hit, so the later cell
    // wins on a border: at width 204 the point (68, 10) gives 1. A point outside the picture gives
    // -1.
    int found = -1;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            if (xBounds[column] <= x && x <= xBounds[column + 1] && yBounds[row] <= y && y <= yBounds[row + 1])
                found = row * 3 + column;
    return found;
}

void PointStyleSettings::outlinePen(DrawingSurface & canvas) const {
    canvas.pen.style = m_outline.style;
    canvas.pen.width = m_outline.width;
    canvas.pen.color = m_lineColor;
}

void PointStyleSettings::drawPointerList(DrawingSurface & canvas, int width) const {
    const int s = symbolCellSize(width);
    canvas.brush.color = clWhite;
    canvas.brush.style = bsSolid;
    canvas.fillRect({ 0, 0, width, width });
    canvas.pen.color = clBlack;
    canvas.pen.width = 1;
    canvas.pen.style = psSolid;
    for (int at : { s + 18, 2 * s + 36 }) {
        canvas.line({ at, 0 }, { at, width - 1 });
        canvas.line({ 0, at }, { width - 1, at });
    }
    canvas.polyline({ { 0, 0 }, { width - 1, 0 }, { width - 1, width - 1 }, { 0, width - 1 }, { 0, 0 } });
    const int at[3] = { 9, s + 27, 2 * s + 45 };
    // The grid above needs the thin black pen, so the outline pen is set only now.
    outlinePen(canvas);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            drawPointerSymbol(canvas, s, s, at[column], at[row], m_fillColor, m_lineColor, row * 3 + column);
}

void PointStyleSettings::drawSample(DrawingSurface & canvas, int width, int height) const {
    canvas.brush.color = clWhite;
    canvas.brush.style = bsSolid;
    canvas.fillRect({ 0, 0, width, height });
    // The line comes first so that the symbol is drawn over it.
    if (m_visibility == Line || m_visibility == LineAndPoint) {
        canvas.pen.color = clBlack;
        canvas.pen.width = 1;
        canvas.pen.style = psSolid;
        canvas.line({ 10, height / 2 }, { width - 10, height / 2 });
    }
    if (m_visibility == Point || m_visibility == LineAndPoint) {
        // The size is halved as an integer before it is tripled: size 5 in a width of 100 gives 50
        // - 6 + 1 = 45 for a symbol 15 wide.
        const int x = width / 2 - (m_horizontalSize / 2) * 3 + 1;
        const int y = height / 2 - (m_verticalSize / 2) * 3 + 1;
        outlinePen(canvas);
        drawPointerSymbol(canvas, 3 * m_horizontalSize, 3 * m_verticalSize, x, y, m_fillColor, m_lineColor,
                          m_pointerStyle);
    }
}
