/*
 * Edits the vertical and horizontal lines of a chart as two separate sheets, each with its list, a
 * selected row counted from 1 and the input values for the next line. open() splits the given
 * lines between the sheets, and enter() fills the inputs that insert() and move() use. Those two
 * and the removals update list and chart series together, whereas setWidth() and setColour()
 * change the list and leave the chart to applyWhenChanged() or finish(). cancel() applies the
 * saved lines instead. Without a chart the lists can still be edited.
 */
#include "post_processor/styling/LineListEditor.h"

#include <cmath>
#include <locale>
#include <sstream>
#include <utility>

#include "platform/gui/ChartModel.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_model/ChartLineList.h"
#include "post_processor/chart_model/ChartLineSeries.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"

using namespace PLATFORM;

namespace {

/*! The whole text as a finite number, locale-independent; false for any other text. */
bool parseNumber(const std::string & text, double & value) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double v = 0.0;
    // After the number only white space may follow up to the end: "12.5 " is accepted, "12.5x" and
    // "1,5" are not. The caller's value is untouched on failure.
    if (!(in >> v) || !(in >> std::ws).eof() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

} // namespace

void LineListEditor::open(ChartModel * chart, const std::vector<KX::Chart2DLine> & lines) {
    m_chart = chart;
    m_saved = lines;
    m_changed = false;
    for (SheetState & s : m_sheets)
        s = SheetState();
    for (const KX::Chart2DLine & line : m_saved) {
        SheetState & s = m_sheets[line.vertical ? Vertical : Horizontal];
        // The first line of each direction supplies that sheet's input values; later ones are just
        // added to the list.
        if (s.lines.empty()) {
            s.position = line.position;
            s.begin = line.firstEnd;
            s.end = line.secondEnd;
            s.maxLength = line.fullRange;
        }
        s.lines.push_back(line);
    }
    m_sheets[Vertical].selectedRow = 1;
    m_sheets[Horizontal].selectedRow = 1;
}

std::vector<KX::Chart2DLine> LineListEditor::combined() const {
    std::vector<KX::Chart2DLine> all = m_sheets[Vertical].lines;
    all.insert(all.end(), m_sheets[Horizontal].lines.begin(), m_sheets[Horizontal].lines.end());
    return all;
}

// A vertical line extends along the left axis and a horizontal one along the bottom axis, so
// full-range ends come from there. Without a chart both ends become 0.
void LineListEditor::axisRange(Sheet s, double & minimum, double & maximum) const {
    minimum = maximum = 0.0;
    if (!m_chart)
        return;
    const ChartAxis & axis = m_chart->axis(s == Vertical ? AxisKind::Left : AxisKind::Bottom);
    minimum = axis.minimum;
    maximum = axis.maximum;
}

LineListEditor::Entry LineListEditor::enter(Sheet s, Field f, const std::string & text) {
    SheetState & state = m_sheets[s];
    // A blank position is passed over quietly, while a blank begin or end reaches parseNumber()
    // and is refused.
    if (f == Position && text.find_first_not_of(" \t") == std::string::npos)
        return Ignored;
    double value = 0.0;
    if (!parseNumber(text, value))
        return Refused;
    // Numbers are compared, not texts, so entering 1.50 over 1.5 does not mark the list as
    // changed.
    if (value == state.value(f))
        return Unchanged;
    state.value(f) = value;
    m_changed = true;
    // The axis may have moved since the ends were set, so a full-range line takes them afresh with
    // each new position.
    if (f == Position && state.maxLength)
        axisRange(s, state.begin, state.end);
    return Stored;
}

void LineListEditor::setMaxLength(Sheet s, bool on) {
    m_sheets[s].maxLength = on;
    if (on)
        axisRange(s, m_sheets[s].begin, m_sheets[s].end);
}

void LineListEditor::normalise(Sheet s) {
    SheetState & state = m_sheets[s];
    // Ends typed as 8 and 2 become 2 and 8. For a full-range line the axis limits then replace
    // both.
    if (state.begin > state.end)
        std::swap(state.begin, state.end);
    if (state.maxLength)
        axisRange(s, state.begin, state.end);
}

// The pointer goes straight into the vector, so it must not be kept across an insert or removal; a
// row without a line gives null.
KX::Chart2DLine * LineListEditor::lineOfRow(Sheet s, int row) {
    return rowHoldsLine(s, row) ? &m_sheets[s].lines[static_cast<std::size_t>(row - 1)] : nullptr;
}

void LineListEditor::insert(Sheet s, TColor colour, int width) {
    normalise(s);
    SheetState & state = m_sheets[s];
    KX::Chart2DLine line;
    line.position = state.position;
    line.firstEnd = state.begin;
    line.secondEnd = state.end;
    line.fullRange = state.maxLength;
    line.name = "Line";
    line.colour = colour;
    line.width = width;
    line.style = psSolid;
    line.vertical = s == Vertical;
    state.lines.push_back(line);
    // Rows count from 1, so the new size is the row of the line just added.
    state.selectedRow = static_cast<int>(state.lines.size());
    if (m_chart)
        ChartLineSeries::AddLineSeries(*m_chart, state.lines.back());
    m_changed = true;
}

bool LineListEditor::move(Sheet s, int row) {
    if (!rowHoldsLine(s, row))
        return false;
    normalise(s);
    SheetState & state = m_sheets[s];
    state.selectedRow = row;
    KX::Chart2DLine & line = *lineOfRow(s, row);
    // The former state must be copied before the fields are overwritten, because
    // ReplaceSeriesOfLine() needs it along with the new one.
    const KX::Chart2DLine before = line;
    line.position = state.position;
    line.firstEnd = state.begin;
    line.secondEnd = state.end;
    line.fullRange = state.maxLength;
    line.name = "Line";
    line.colour = 0;
    line.width = 1;
    line.style = psSolid;
    line.vertical = s == Vertical;
    if (m_chart)
        ChartLineSeries::ReplaceSeriesOfLine(*m_chart, before, line);
    m_changed = true;
    return true;
}

bool LineListEditor::remove(Sheet s, int row) {
    if (!rowHoldsLine(s, row))
        return false;
    SheetState & state = m_sheets[s];
    state.selectedRow = row;
    // The series has to go first, while the line that identifies it is still in the list.
    if (m_chart)
        ChartLineSeries::RemoveSeriesOfLine(*m_chart, state.lines[static_cast<std::size_t>(row - 1)]);
    state.lines.erase(state.lines.begin() + (row - 1));
    m_changed = true;
    return true;
}

void LineListEditor::removeAll(Sheet s) {
    SheetState & state = m_sheets[s];
    if (m_chart)
        for (const KX::Chart2DLine & line : state.lines)
            ChartLineSeries::RemoveSeriesOfLine(*m_chart, line);
    state.lines.clear();
    m_changed = true;
}

bool LineListEditor::setWidth(Sheet s, int row, int width) {
    KX::Chart2DLine * line = lineOfRow(s, row);
    if (!line || line->width == width)
        return false;
    line->width = width;
    m_changed = true;
    return true;
}

bool LineListEditor::setColour(Sheet s, int row, TColor colour) {
    KX::Chart2DLine * line = lineOfRow(s, row);
    if (!line || line->colour == colour)
        return false;
    line->colour = colour;
    m_changed = true;
    return true;
}

void LineListEditor::applyWhenChanged() {
    if (!m_changed || !m_chart)
        return;
    // A joined copy is handed over because applyChartLines() takes a reference it may change; the
    // sheets stay as they are.
    std::vector<KX::Chart2DLine> all = combined();
    applyChartLines(*m_chart, m_dataManager, all);
}

bool LineListEditor::save(const ZBL::Path & file, std::string & error) const {
    if (ChartLineList::WriteLineList(m_sheets[Vertical].lines, m_sheets[Horizontal].lines, file))
        return true;
    error = "Cannot write line list file \"" + file.str() + "\".";
    return false;
}

bool LineListEditor::load(const ZBL::Path & file, std::string & error) {
    const bool ok = ChartLineList::ReadLineList(m_sheets[Vertical].lines, m_sheets[Horizontal].lines, file, error);
    m_sheets[Vertical].selectedRow = 1;
    m_sheets[Horizontal].selectedRow = 1;
    if (m_chart) {
        removeAllSeries();
        std::vector<KX::Chart2DLine> all = combined();
        applyChartLines(*m_chart, m_dataManager, all);
    }
    // the chart now shows the loaded lines: closing with OK must keep them
    m_changed = true;
    return ok;
}

void LineListEditor::removeAllSeries() {
    if (m_dataManager) {
        m_dataManager->RemoveLineSeries(*m_chart);
        return;
    }
    // Counting down keeps the indices still to visit valid: with line series at 2 and 3, 3 goes
    // first and 2 has not shifted. Testing before the decrement ends the loop at 0 despite the
    // unsigned type.
    for (std::size_t i = m_chart->seriesCount(); i-- > 0;)
        if (ChartSeriesHelpers::IsLineSeries(m_chart->series(i)))
            m_chart->removeSeries(i);
    m_chart->changed();
}

// Only the chart goes back to the saved lines; the sheets and the changed flag keep the edited
// state until the next open().
void LineListEditor::cancel() {
    if (m_chart)
        applyChartLines(*m_chart, m_dataManager, m_saved);
}

bool LineListEditor::finish(std::vector<KX::Chart2DLine> & lines) {
    // The caller receives vertical lines first, then horizontal ones, even when nothing was edited
    // or there is no chart; the return value tells whether to store them.
    lines = combined();
    if (m_chart)
        applyChartLines(*m_chart, m_dataManager, lines);
    return m_changed;
}

bool LineListEditor::applyChartLines(ChartModel & chart, DimDataManager * dataManager,
                                     std::vector<KX::Chart2DLine> & lines) {
    // Surface charts are turned away before anything is touched, and false tells the caller that
    // no lines were applied.
    if (ChartSeriesHelpers::GetChartKind(chart) == SeriesEnums::stSurface)
        return false;
    // An empty list means clearing, which the data manager does itself; without one,
    // UpdateLineSeries() receives the empty list.
    if (lines.empty() && dataManager) {
        dataManager->RemoveLineSeries(chart);
        chart.changed();
        return true;
    }
    return ChartLineSeries::UpdateLineSeries(chart, lines);
}
