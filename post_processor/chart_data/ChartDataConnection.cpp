/*
 * Keeps, for one data set, the links to the charts that show it, and answers which chart or series
 * is bound to it. AddSeries and HasChartSeries start from the link found by chart, HasSeries from
 * the link found by series; both searches run in link order and stop at the first match. A link
 * without series can stay in the list, so "a link exists for the chart" and "a link of the chart
 * holds a series" are separate questions. Write sends the links to a stream in the same order.
 */
#include "post_processor/chart_data/ChartDataConnection.h"

#include <algorithm>

#include "post_processor/chart_data/StreamNumbers.h"
#include "post_processor/chart_model/ChartManager.h"

void ChartDataConnection::AddSeries(PLATFORM::ChartModel * chart, PLATFORM::ChartSeries * series, int kind,
                                    std::intptr_t value, int index) {
    if (ChartSeriesConnection * link = GetSeriesConnection(chart)) {
        link->AddSeries(series, kind, value, index);
        return;
    }
    m_links.emplace_back(chart);
    m_links.back().AddSeries(series, kind, value, index);
}

bool ChartDataConnection::HasChartSeries(const PLATFORM::ChartModel * chart,
                                         const PLATFORM::ChartSeries * series) const {
    const ChartSeriesConnection * link = GetSeriesConnection(chart);
    return link != nullptr && link->HasSeries(series);
}

// The result points into the vector of links, so adding or removing a link can invalidate it.
ChartSeriesConnection * ChartDataConnection::GetSeriesConnection(const PLATFORM::ChartModel * chart) {
    for (ChartSeriesConnection & link : m_links)
        if (link.GetChart() == chart)
            return &link;
    return nullptr;
}

const ChartSeriesConnection * ChartDataConnection::GetSeriesConnection(const PLATFORM::ChartModel * chart) const {
    // The cast only lets the const overload reuse the search, which changes nothing.
    return const_cast<ChartDataConnection *>(this)->GetSeriesConnection(chart);
}

ChartSeriesConnection * ChartDataConnection::GetSeriesConnectionOfSeries(const PLATFORM::ChartSeries * series) {
    for (ChartSeriesConnection & link : m_links)
        if (link.HasSeries(series))
            return &link;
    return nullptr;
}

const ChartSeriesConnection *
ChartDataConnection::GetSeriesConnectionOfSeries(const PLATFORM::ChartSeries * series) const {
    return const_cast<ChartDataConnection *>(this)->GetSeriesConnectionOfSeries(series);
}

bool ChartDataConnection::IsValid() const {
    return std::any_of(m_links.begin(), m_links.end(), [](const ChartSeriesConnection & l) { return l.IsValid(); });
}

bool ChartDataConnection::HasValidChart(const PLATFORM::ChartModel * chart) const {
    // Tests the links of the chart one by one, so an empty one does not hide a later one that
    // holds series.
    return std::any_of(m_links.begin(), m_links.end(), [chart](const ChartSeriesConnection & l) {
        return l.GetChart() == chart && l.IsValid();
    });
}

std::vector<PLATFORM::ChartModel *> ChartDataConnection::GetCharts() const {
    std::vector<PLATFORM::ChartModel *> charts;
    charts.reserve(m_links.size());
    for (const ChartSeriesConnection & link : m_links)
        charts.push_back(link.GetChart());
    return charts;
}

void ChartDataConnection::RemoveChart(const PLATFORM::ChartModel * chart) {
    m_links.erase(std::remove_if(m_links.begin(), m_links.end(),
                                 [chart](const ChartSeriesConnection & l) { return l.GetChart() == chart; }),
                  m_links.end());
}

void ChartDataConnection::RemoveSeries(const PLATFORM::ChartModel * chart, const PLATFORM::ChartSeries * series) {
    for (auto it = m_links.begin(); it != m_links.end(); ++it) {
        if (it->GetChart() != chart)
            continue;
        if (it->HasSeries(series))
            m_links.erase(it);
        // Leaves the loop at once, since erase has invalidated the iterator; later links of the
        // same chart are not examined.
        return;
    }
}

// Callers step through several links of one chart by passing the last result plus one. With links
// to charts A, B, A, a search for A gives 0 from start 0, 2 from start 1 and -1 from start 3. A
// negative start counts as 0.
int ChartDataConnection::IndexOfChart(const PLATFORM::ChartModel * chart, int start) const {
    if (start < 0)
        start = 0;
    for (std::size_t i = static_cast<std::size_t>(start); i < m_links.size(); ++i)
        if (m_links[i].GetChart() == chart)
            return static_cast<int>(i);
    return -1;
}

// Example: data id 7, linked to chart 0 with the series at positions 0 and 2 and to chart 3 with
// none, gives 7, 2, 0, 2, 0, 2, 3, 0.
void ChartDataConnection::Write(std::ostream & out, const ChartManager & charts) const {
    StreamNumbers::WriteI32(out, m_dataId);
    StreamNumbers::WriteU32(out, static_cast<std::uint32_t>(m_links.size()));
    for (const ChartSeriesConnection & link : m_links) {
        StreamNumbers::WriteI32(out, charts.FindChart(link.GetChart()));
        link.Write(out);
    }
}
