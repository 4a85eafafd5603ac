#ifndef POST_PROCESSOR_CHART_DATA_CHARTDATACONNECTION_H
#define POST_PROCESSOR_CHART_DATA_CHARTDATACONNECTION_H

#include <cstdint>
#include <ostream>
#include <vector>

#include "post_processor/chart_data/ChartSeriesConnection.h"

class ChartManager;

/*! One data set (by id) and, per chart that shows it, the link holding the
    series of that chart that show it. Links keep the order in which their
    charts were first linked; AddSeries keeps one link per chart. A
    connection is valid while one of its links holds a series.

    Stream record: int32 data id, u32 link count (empty links included),
    then per link the int32 chart index (ChartManager::FindChart, -1 when
    the chart is not one of the window's) and the link's record. */
class ChartDataConnection {
public:
    ChartDataConnection() = default;
    explicit ChartDataConnection(int dataId) : m_dataId(dataId) {}

    int GetDataId() const { return m_dataId; }

    /*! Appends \a series to the first link of \a chart, or a new link
        holding it; a series the link holds already changes nothing. */
    void AddSeries(PLATFORM::ChartModel * chart, PLATFORM::ChartSeries * series, int kind = 0,
                   std::intptr_t value = 0, int index = 0);
    /*! A link for \a chart exists (also an empty one). */
    bool HasChart(const PLATFORM::ChartModel * chart) const { return IndexOfChart(chart, 0) >= 0; }
    /*! The first link of \a chart holds \a series. */
    bool HasChartSeries(const PLATFORM::ChartModel * chart, const PLATFORM::ChartSeries * series) const;
    /*! Some link holds \a series. */
    bool HasSeries(const PLATFORM::ChartSeries * series) const { return GetSeriesConnectionOfSeries(series) != nullptr; }
    /*! The first link of \a chart; null when there is none. */
    ChartSeriesConnection * GetSeriesConnection(const PLATFORM::ChartModel * chart);
    const ChartSeriesConnection * GetSeriesConnection(const PLATFORM::ChartModel * chart) const;
    /*! The first link that holds \a series; null when none does. */
    ChartSeriesConnection * GetSeriesConnectionOfSeries(const PLATFORM::ChartSeries * series);
    const ChartSeriesConnection * GetSeriesConnectionOfSeries(const PLATFORM::ChartSeries * series) const;
    bool IsValid() const;
    /*! A link of \a chart holds a series. */
    bool HasValidChart(const PLATFORM::ChartModel * chart) const;
    /*! The charts of all links in order, empty links included. */
    std::vector<PLATFORM::ChartModel *> GetCharts() const;
    /*! Removes every link of \a chart. */
    void RemoveChart(const PLATFORM::ChartModel * chart);
    /*! When the first link of \a chart holds \a series, removes that whole
        link (with the data set's other series in that chart). */
    void RemoveSeries(const PLATFORM::ChartModel * chart, const PLATFORM::ChartSeries * series);
    /*! Position of the first link of \a chart at or after \a start; -1. */
    int IndexOfChart(const PLATFORM::ChartModel * chart, int start) const;
    std::size_t GetLinkCount() const { return m_links.size(); }
    const ChartSeriesConnection & GetLink(std::size_t i) const { return m_links[i]; }
    ChartSeriesConnection & GetLink(std::size_t i) { return m_links[i]; }
    /*! Writes the record; chart indices from \a charts. */
    void Write(std::ostream & out, const ChartManager & charts) const;

private:
    int                                 m_dataId = -1;
    std::vector<ChartSeriesConnection>  m_links;
};

#endif // POST_PROCESSOR_CHART_DATA_CHARTDATACONNECTION_H
