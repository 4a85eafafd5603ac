/*
 * Holds the series of one chart that show one data set, looking them up by pointer identity and
 * writing them as positions within that chart.
 */
#include "post_processor/chart_data/ChartSeriesConnection.h"

#include <algorithm>

#include "platform/gui/ChartModel.h"
#include "post_processor/chart_data/StreamNumbers.h"

void ChartSeriesConnection::AddSeries(PLATFORM::ChartSeries * series, int kind, std::intptr_t value, int index) {
    // This test keeps a series from being held twice, which is why RemoveSeries can stop at the
    // first match.
    if (HasSeries(series))
        return;
    m_series.emplace_back(series, kind, value, index);
}

bool ChartSeriesConnection::HasSeries(const PLATFORM::ChartSeries * series) const {
    return GetWrapper(series) != nullptr;
}

bool ChartSeriesConnection::RemoveSeries(const PLATFORM::ChartSeries * series) {
    auto it = std::find_if(m_series.begin(), m_series.end(),
                           [series](const ChartSeriesWrapper & w) { return w.Series() == series; });
    if (it == m_series.end())
        return false;
    m_series.erase(it);
    return true;
}

// The result points into the vector and can become invalid when a series is added or removed.
const ChartSeriesWrapper * ChartSeriesConnection::GetWrapper(const PLATFORM::ChartSeries * series) const {
    for (const ChartSeriesWrapper & w : m_series)
        if (w.Series() == series)
            return &w;
    return nullptr;
}

// Series at chart positions 2 and 0, connected in that order, are written as 2, 2, 0.
void ChartSeriesConnection::Write(std::ostream & out) const {
    StreamNumbers::WriteU32(out, static_cast<std::uint32_t>(m_series.size()));
    for (const ChartSeriesWrapper & w : m_series)
        StreamNumbers::WriteI32(out, m_chart != nullptr ? m_chart->indexOf(w.Series()) : -1);
}
