/*
 * Owns the chart's series, fits the axis ranges to them and passes notifications on to listeners
 * and overlays. Each series put in through insertSeries() gets a back pointer to the chart, which
 * takeSeries() clears when it hands the series back. The functions here that alter series, axes or
 * overlays do not notify by themselves; listeners hear of it only through changed() or
 * valuesChanged(). Overlays and listeners are kept under ids that their add functions return and
 * their remove functions take.
 */
#include "platform/gui/ChartModel.h"

#include <algorithm>
#include <cmath>

#include "platform/NumberText.h"
#include "platform/gui/ChartSeriesRegistry.h"

namespace PLATFORM {

ChartAxis::ChartAxis() {
    axisPen.width = 2;
    gridPen.color = clGray;
    gridPen.style = psDot;
    minorGridPen.color = clGray;
    minorGridPen.style = psDot;
    minorGridPen.visible = false;
    ticksPen.color = clGray;
    ticksInnerPen.color = clGray;
    minorTicksPen.color = clGray;
}

// The callback wins over the mask, and the mask over the plain number text.
std::string ChartAxis::label(double value) const {
    if (labelCallback)
        return labelCallback(value);
    if (!labelMask.empty())
        return FormatFloat(labelMask, value);
    return FloatToStr(value);
}

// Switches off the automatic range at both ends, so a later adjustMaxMin() keeps these values. The
// arguments may come in either order: (10, 2) gives 2 to 10.
void ChartAxis::setMinMax(double min, double max) {
    automatic = false;
    automaticMinimum = false;
    automaticMaximum = false;
    minimum = std::min(min, max);
    maximum = std::max(min, max);
}

// An option added to the struct must be compared here too, or views differing only in it count as
// equal.
bool ChartView3DOptions::operator==(const ChartView3DOptions & o) const {
    return view3D == o.view3D && chart3DPercent == o.chart3DPercent && orthogonal == o.orthogonal
        && orthoAngle == o.orthoAngle && elevation == o.elevation && rotation == o.rotation
        && perspective == o.perspective && tilt == o.tilt && zoom == o.zoom && horizOffset == o.horizOffset
        && vertOffset == o.vertOffset && zoomText == o.zoomText;
}

ChartModel::ChartModel() {
    axis(AxisKind::Left).titleAngle = 90;
    axis(AxisKind::Right).titleAngle = 270;
}

LineSeries & ChartModel::addSeries(const std::string & seriesTitle) {
    return addSeriesOf<LineSeries>(seriesTitle);
}

ChartSeries * ChartModel::addSeries(std::unique_ptr<ChartSeries> series) {
    return insertSeries(m_series.size(), std::move(series));
}

ChartSeries * ChartModel::insertSeries(std::size_t index, std::unique_ptr<ChartSeries> series) {
    if (!series)
        return nullptr;
    // An index past the end appends. The back pointer is set before the move, which leaves the
    // parameter empty; the returned pointer stays owned by the chart.
    index = std::min(index, m_series.size());
    series->m_parent.chart = this;
    m_series.insert(m_series.begin() + static_cast<std::ptrdiff_t>(index), std::move(series));
    return m_series[index].get();
}

void ChartModel::removeSeries(std::size_t index) {
    // The returned owner is dropped at once, which destroys the series; an index out of range does
    // nothing.
    takeSeries(index);
}

std::unique_ptr<ChartSeries> ChartModel::takeSeries(std::size_t index) {
    if (index >= m_series.size())
        return nullptr;
    std::unique_ptr<ChartSeries> s = std::move(m_series[index]);
    m_series.erase(m_series.begin() + static_cast<std::ptrdiff_t>(index));
    s->m_parent.chart = nullptr;
    return s;
}

int ChartModel::indexOf(const ChartSeries * series) const {
    for (std::size_t i = 0; i < m_series.size(); ++i)
        if (m_series[i].get() == series)
            return static_cast<int>(i);
    return -1;
}

void ChartModel::moveSeries(std::size_t from, std::size_t to) {
    if (from >= m_series.size() || to >= m_series.size() || from == to)
        return;
    std::unique_ptr<ChartSeries> s = std::move(m_series[from]);
    m_series.erase(m_series.begin() + static_cast<std::ptrdiff_t>(from));
    // The target index counts after the removal, so it is the series' final place: moving 0 to 2
    // in A B C D gives B C A D.
    m_series.insert(m_series.begin() + static_cast<std::ptrdiff_t>(to), std::move(s));
}

ChartSeries * ChartModel::changeSeriesType(std::size_t index, const std::string & className) {
    if (index >= m_series.size())
        return nullptr;
    // Created before anything is touched, so a class name that yields no series leaves the old one
    // in place.
    std::unique_ptr<ChartSeries> created = ChartSeriesRegistry::create(className);
    if (!created)
        return nullptr;
    const ChartSeries & old = *m_series[index];
    created->assign(old);
    created->clear();
    const ValueOrder order = created->xOrder;
    created->xOrder = ValueOrder::None;     // keep the point order
    // Only lists both types have are carried over: with 5 and 3 lists, just list 2 goes through
    // setPendingValue(), which must come before the addXY() of its point. Lists 0 and 1 are left
    // to addXY().
    const int lists = std::min(created->valueListCount(), old.valueListCount());
    for (std::size_t p = 0; p < old.count(); ++p) {
        for (int l = 2; l < lists; ++l)
            created->setPendingValue(l, old.value(l, p));
        created->addXY(old.x(p), old.y(p), old.label(p), old.color(p));
    }
    created->xOrder = order;
    created->marks.positions = old.marks.positions;
    created->m_parent.chart = this;
    // Destroys the old series, so pointers to it, and the reference used above, end here.
    m_series[index] = std::move(created);
    return m_series[index].get();
}

void ChartModel::clearSeries() {
    m_series.clear();
}

void ChartModel::adjustMaxMin() {
    for (int a = 0; a < 5; ++a) {
        ChartAxis & ax = m_axes[a];
        const AxisKind kind = static_cast<AxisKind>(a);
        const bool horizontal = kind == AxisKind::Top || kind == AxisKind::Bottom;
        // Lets the first range replace the zeros, so ranges 5 to 9 and 7 to 12 give 5 to 12 and
        // not 0 to 12. An axis for which no active series gives a range keeps its limits.
        bool found = false;
        double lo = 0, hi = 0;
        for (const auto & s : m_series) {
            if (!s->active)
                continue;
            double l, h;
            // The depth axis takes in every active series that has a depth range, whichever axes
            // it is drawn on.
            if (kind == AxisKind::Depth) {
                if (!s->depthRange(ax.logarithmic, l, h))
                    continue;
            }
            else if ((horizontal ? s->horizAxis : s->vertAxis) != kind)
                continue;
            else if (!(horizontal ? s->horizRange(ax.logarithmic, l, h) : s->vertRange(ax.logarithmic, l, h)))
                continue;
            lo = found ? std::min(lo, l) : l;
            hi = found ? std::max(hi, h) : h;
            found = true;
        }
        if (!found)
            continue;
        if (ax.automatic || ax.automaticMinimum)
            ax.minimum = lo;
        if (ax.automatic || ax.automaticMaximum)
            ax.maximum = hi;
    }
}

int ChartModel::addOverlay(const std::function<void(ChartCanvas &)> & draw) {
    m_overlays[m_nextOverlay] = draw;
    // Ids count up and are not reused after a removal, so an old id cannot remove a newer overlay.
    return m_nextOverlay++;
}

void ChartModel::removeOverlay(int id) {
    m_overlays.erase(id);
}

void ChartModel::drawOverlays(ChartCanvas & canvas) const {
    const auto overlays = m_overlays;       // an overlay may remove itself
    for (const auto & o : overlays)
        o.second(canvas);
}

void ChartModel::reportError(const std::string & text) {
    // Stored before the handler runs, so the handler already finds the new text.
    m_lastError = text;
    if (errorHandler)
        errorHandler(text);
}

void ChartModel::changed() {
    const auto listeners = m_listeners;     // a listener may remove itself
    for (const auto & l : listeners)
        l.second.changed();
}

void ChartModel::valuesChanged() {
    const auto listeners = m_listeners;     // a listener may remove itself
    for (const auto & l : listeners)
        (l.second.valuesChanged ? l.second.valuesChanged : l.second.changed)();
}

int ChartModel::addListener(const std::function<void()> & listener) {
    return addListener(listener, std::function<void()>());
}

int ChartModel::addListener(const std::function<void()> & listener, const std::function<void()> & valuesListener) {
    // The first function must be callable, as changed() calls it untested; the second may be
    // empty.
    m_listeners[m_nextListener] = Listener{ listener, valuesListener };
    return m_nextListener++;
}

void ChartModel::removeListener(int id) {
    m_listeners.erase(id);
}

} // namespace PLATFORM
