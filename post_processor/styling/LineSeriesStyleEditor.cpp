/*
 * Writes edits straight into the bound line series and keeps a copy taken at construction, which
 * cancel() assigns back. Pen width and style go through m_rules, bound to the series' own pen,
 * while the colour is held in m_colour and reaches the series through applyPen(). The 3D switch
 * belongs to the parent chart, so it is saved and restored separately, and left alone when the
 * series has no chart.
 */
#include "post_processor/styling/LineSeriesStyleEditor.h"

#include <algorithm>

#include "platform/gui/ChartModel.h"
#include "post_processor/styling/SixteenColourGrid.h"

using namespace PLATFORM;

LineSeriesStyleEditor::LineSeriesStyleEditor(LineSeries & series) :
    m_series(series),
    m_copy(new LineSeries),
    m_colour(series.penColor()),
    m_rules(false)
{
    m_copy->assign(series);
    if (ChartModel * chart = series.parentChart())
        m_chart3D = chart->view3D.view3D;
    m_rules.bind(&m_series.pen);
}

int LineSeriesStyleEditor::stairsIndex() const {
    if (!m_series.stairs && !m_series.invertedStairs)
        return 0;
    // Inverted stairs give 2 even with the plain flag off, whereas stairsChosen(2) sets both
    // flags.
    return m_series.stairs && !m_series.invertedStairs ? 1 : 2;
}

bool LineSeriesStyleEditor::option(Option which) const {
    switch (which) {
        case DrawArea: return m_series.drawArea;
        case View3D: return m_series.parentChart() != nullptr && m_series.parentChart()->view3D.view3D;
        case Dark3D: return m_series.dark3D;
        case Clickable: return m_series.clickableLine;
        case ColorEachPoint: return m_series.colorEachPoint;
    }
    return false;
}

int LineSeriesStyleEditor::gridCell() const {
    int found = 0;
    // There is no early exit, so a later cell of the same colour replaces an earlier match.
    for (int i = 0; i < SixteenColourGrid::CELLS; ++i)
        if (SixteenColourGrid::standardColours()[static_cast<std::size_t>(i)] == m_colour)
            found = i;
    return found;
}

void LineSeriesStyleEditor::stairsChosen(int index) {
    m_series.stairs = index == 1 || index == 2;
    m_series.invertedStairs = index == 2;
    m_changed = true;
}

void LineSeriesStyleEditor::stackedChosen(int index) {
    // Clamping keeps the cast within the enum: -1, a combo box's index without a selection,
    // becomes 0.
    m_series.stacked = static_cast<LineStacking>(std::clamp(index, 0, static_cast<int>(LineStacking::Stack100)));
    m_changed = true;
}

void LineSeriesStyleEditor::optionClicked(Option which, bool on) {
    switch (which) {
        case DrawArea: m_series.drawArea = on; break;
        case View3D:
            if (ChartModel * chart = m_series.parentChart())
                chart->view3D.view3D = on;
            break;
        case Dark3D: m_series.dark3D = on; break;
        case Clickable: m_series.clickableLine = on; break;
        case ColorEachPoint: m_series.colorEachPoint = on; break;
    }
    m_changed = true;
}

void LineSeriesStyleEditor::lineHeightChanged(int value) {
    if (value != m_series.lineHeight)
        m_changed = true;
    m_series.lineHeight = value;
}

void LineSeriesStyleEditor::depthChanged(int value) {
    if (value != m_series.depth)
        m_changed = true;
    m_series.depth = value;
}

void LineSeriesStyleEditor::colourChosen(TColor colour) {
    m_colour = colour;
    applyPen();
    m_changed = true;
}

void LineSeriesStyleEditor::widthChanged(bool typed, const std::string & text, int value) {
    // Both old values are taken first because the rules write the pen at once and may change the
    // style too: width 3 on a non-solid pen also makes it solid.
    const int before = m_series.pen.width;
    const int beforeStyle = m_series.pen.style;
    m_rules.widthChanged(typed, text, value);
    if (m_series.pen.width != before || m_series.pen.style != beforeStyle)
        m_changed = true;
}

void LineSeriesStyleEditor::styleChosen(int row) {
    m_rules.styleChosen(row);
    m_changed = true;
}

void LineSeriesStyleEditor::applyPen() {
    if (m_series.penColor() != m_colour) {
        m_series.pen.color = m_colour;
        m_series.seriesColor = m_colour;
    }
    // The rules were made without colour, so this writes style and width only and keeps the colour
    // set above.
    m_rules.writePen();
}

void LineSeriesStyleEditor::ok() { applyPen(); }

void LineSeriesStyleEditor::cancel() {
    m_series.assign(*m_copy);
    if (ChartModel * chart = m_series.parentChart())
        chart->view3D.view3D = m_chart3D;
    m_changed = false;
}
