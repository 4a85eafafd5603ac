/*
 * Keeps the points of a chart series as parallel lists: one index addresses a point's x (list 0),
 * y (list 1), extra values, colour and label alike. Adding, clearing and sorting therefore treat
 * these lists together, calling pointsChanged() before they alter them. The range queries scan a
 * single list and report whether it held a usable value. Adding or sorting points does not redraw
 * by itself; repaintChart() passes that request to the owning chart.
 */
#include "platform/gui/ChartSeries.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <type_traits>

#include "platform/gui/ChartModel.h"

namespace PLATFORM {

bool SeriesMarkPosition::operator==(const SeriesMarkPosition & o) const {
    return arrowFromX == o.arrowFromX && arrowFromY == o.arrowFromY && arrowFix == o.arrowFix
        && arrowToX == o.arrowToX && arrowToY == o.arrowToY && custom == o.custom && height == o.height
        && left == o.left && top == o.top && width == o.width;
}

bool SeriesMarks::existCustom() const {
    for (const auto & p : positions)
        if (p && p->custom)
            return true;
    return false;
}

// At least two lists exist whatever is asked for, so x and y can be used unchecked and the size of
// m_pending cannot wrap below zero.
ChartSeries::ChartSeries(int valueLists)
    : m_values(static_cast<std::size_t>(std::max(valueLists, 2))),
      m_pending(m_values.size() - 2, 0.0)
{
}

ChartSeries::~ChartSeries() = default;

// Takes over settings only: the points stay as they are, and of the marks just the visibility is
// copied, not their positions.
void ChartSeries::assign(const ChartSeries & source) {
    name = source.name;
    title = source.title;
    pen = source.pen;
    seriesColor = source.seriesColor;
    pointer = source.pointer;
    marks.visible = source.marks.visible;
    active = source.active;
    showInLegend = source.showInLegend;
    colorEachPoint = source.colorEachPoint;
    cursor = source.cursor;
    tag = source.tag;
    xValueSource = source.xValueSource;
    yValueSource = source.yValueSource;
    horizAxis = source.horizAxis;
    vertAxis = source.vertAxis;
}

std::size_t ChartSeries::addXY(double x, double y, const std::string & label, TColor color) {
    pointsChanged();
    std::size_t index = count();
    // The binary search relies on the x list being ascending already. A point with an equal x goes
    // behind those present: adding 2 to 1, 2, 2, 3 gives index 3.
    if (xOrder == ValueOrder::Ascending)
        index = static_cast<std::size_t>(std::upper_bound(m_values[0].begin(), m_values[0].end(), x) - m_values[0].begin());
    const auto at = static_cast<std::ptrdiff_t>(index);
    m_values[0].insert(m_values[0].begin() + at, x);
    m_values[1].insert(m_values[1].begin() + at, y);
    for (std::size_t l = 2; l < m_values.size(); ++l) {
        m_values[l].insert(m_values[l].begin() + at, m_pending[l - 2]);
        // A pending value serves one point only; the next gets 0 unless it is set again.
        m_pending[l - 2] = 0.0;
    }
    m_colors.insert(m_colors.begin() + at, color);
    m_labels.insert(m_labels.begin() + at, label);
    return index;
}

std::size_t ChartSeries::add(double value, const std::string & label, TColor color) {
    // The count before insertion is the position, so the third point gets 2; a horizontal series
    // has it as y.
    const double position = static_cast<double>(count());
    return horizontal ? addXY(value, position, label, color) : addXY(position, value, label, color);
}

// Must be called before the addXY() or add() it is meant for; x, y and unknown lists are ignored.
void ChartSeries::setPendingValue(int list, double value) {
    if (list >= 2 && static_cast<std::size_t>(list) < m_values.size())
        m_pending[static_cast<std::size_t>(list) - 2] = value;
}

void ChartSeries::clear() {
    pointsChanged();
    for (auto & list : m_values)
        list.clear();
    m_colors.clear();
    m_labels.clear();
    marks.positions.clear();
}

void ChartSeries::sortByX() {
    const std::vector<double> & xs = m_values[0];
    std::vector<std::size_t> order(xs.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    // a strict weak order also where x is no number
    std::stable_sort(order.begin(), order.end(), [&xs](std::size_t a, std::size_t b) {
        // NaN ranks after every number and equal to another NaN, as the sort needs a consistent
        // order: 3, NaN, 1 gives the order 2, 0, 1.
        return !std::isnan(xs[a]) && (std::isnan(xs[b]) || xs[a] < xs[b]);
    });
    bool moved = false;
    for (std::size_t i = 0; i < order.size() && !moved; ++i)
        moved = order[i] != i;
    if (!moved)
        return;
    pointsChanged();
    const auto permuted = [&order](auto & list) {
        // A list without one entry per point cannot be permuted by these indices and is left
        // alone.
        if (list.size() != order.size())
            return;
        std::remove_reference_t<decltype(list)> sorted;
        sorted.reserve(list.size());
        for (std::size_t i : order)
            sorted.push_back(std::move(list[i]));
        list.swap(sorted);
    };
    for (auto & list : m_values)
        permuted(list);
    permuted(m_colors);
    permuted(m_labels);
    permuted(marks.positions);
}

// On false, lo and hi are untouched. With positiveOnly, -1, 0, 5, 2 gives 2 to 5.
bool ChartSeries::listRange(int list, bool positiveOnly, double & lo, double & hi) const {
    if (list < 0 || list >= valueListCount())
        return false;
    bool found = false;
    for (double v : values(list)) {
        if (!std::isfinite(v) || (positiveOnly && v <= 0))
            continue;
        if (!found) {
            lo = hi = v;
            found = true;
        }
        else {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    return found;
}

bool ChartSeries::valueRange(bool ofX, bool positiveOnly, double & lo, double & hi) const {
    return listRange(ofX ? 0 : 1, positiveOnly, lo, hi);
}

bool ChartSeries::horizRange(bool positiveOnly, double & lo, double & hi) const {
    return listRange(0, positiveOnly, lo, hi);
}

bool ChartSeries::vertRange(bool positiveOnly, double & lo, double & hi) const {
    return listRange(1, positiveOnly, lo, hi);
}

bool ChartSeries::depthRange(bool, double &, double &) const {
    return false;
}

void ChartSeries::repaintChart() const {
    if (m_parent.chart != nullptr)
        m_parent.chart->changed();
}

bool ChartSeries::drawAllValues(ChartCanvas &) {
    return false;
}

} // namespace PLATFORM
