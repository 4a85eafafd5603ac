#include "platform/gui/ChartModel.h"

#include <algorithm>
#include <cmath>

#include "platform/NumberText.h"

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

std::string ChartAxis::label(double value) const {
    if (labelCallback)
        return labelCallback(value);
    if (!labelMask.empty())
        return FormatFloat(labelMask, value);
    return FloatToStr(value);
}

void ChartAxis::setMinMax(double min, double max) {
    automatic = false;
    automaticMinimum = false;
    automaticMaximum = false;
    minimum = std::min(min, max);
    maximum = std::max(min, max);
}

std::size_t LineSeries::addXY(double x, double y) {
    std::size_t index = m_x.size();
    if (xOrder == ValueOrder::Ascending)
        index = static_cast<std::size_t>(std::upper_bound(m_x.begin(), m_x.end(), x) - m_x.begin());
    m_x.insert(m_x.begin() + static_cast<std::ptrdiff_t>(index), x);
    m_y.insert(m_y.begin() + static_cast<std::ptrdiff_t>(index), y);
    return index;
}

void LineSeries::clear() {
    m_x.clear();
    m_y.clear();
}

bool LineSeries::valueRange(bool ofX, bool positiveOnly, double & lo, double & hi) const {
    bool found = false;
    for (double v : ofX ? m_x : m_y) {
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

LineSeries & ChartModel::addSeries(const std::string & seriesTitle) {
    m_series.push_back(std::make_unique<LineSeries>());
    m_series.back()->title = seriesTitle;
    return *m_series.back();
}

void ChartModel::removeSeries(std::size_t index) {
    if (index < m_series.size())
        m_series.erase(m_series.begin() + static_cast<std::ptrdiff_t>(index));
}

void ChartModel::clearSeries() {
    m_series.clear();
}

void ChartModel::adjustMaxMin() {
    for (int a = 0; a < 4; ++a) {
        ChartAxis & ax = m_axes[a];
        const AxisKind kind = static_cast<AxisKind>(a);
        const bool horizontal = kind == AxisKind::Top || kind == AxisKind::Bottom;
        bool found = false;
        double lo = 0, hi = 0;
        for (const auto & s : m_series) {
            if (!s->active || (horizontal ? s->horizAxis : s->vertAxis) != kind)
                continue;
            double l, h;
            if (!s->valueRange(horizontal, ax.logarithmic, l, h))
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

void ChartModel::changed() {
    const auto listeners = m_listeners;     // a listener may remove itself
    for (const auto & l : listeners)
        l.second();
}

int ChartModel::addListener(const std::function<void()> & listener) {
    m_listeners[m_nextListener] = listener;
    return m_nextListener++;
}

void ChartModel::removeListener(int id) {
    m_listeners.erase(id);
}

} // namespace PLATFORM
