#ifndef POST_PROCESSOR_CHART_DATA_CHARTSERIESCONNECTION_H
#define POST_PROCESSOR_CHART_DATA_CHARTSERIESCONNECTION_H

#include <cstdint>
#include <ostream>
#include <vector>

#include "post_processor/chart_model/ChartSeriesWrapper.h"

namespace PLATFORM {
class ChartModel;
class ChartSeries;
}

/*! One chart and the series of that chart that show one data set, each
    held once, in the order of connection. A link is valid while it holds a
    series. Neither the chart nor the series is owned.

    Stream record: u32 series count, then per series its int32 position
    among all series of the chart (-1 when it is no longer there). The link
    parameters are not written. */
class ChartSeriesConnection {
public:
    ChartSeriesConnection() = default;
    explicit ChartSeriesConnection(PLATFORM::ChartModel * chart) : m_chart(chart) {}

    PLATFORM::ChartModel * GetChart() const { return m_chart; }
    /*! Appends \a series unless it is held already (then nothing changes,
        also not its link parameters); kind 0 gives no link parameters. */
    void AddSeries(PLATFORM::ChartSeries * series, int kind = 0, std::intptr_t value = 0, int index = 0);
    bool HasSeries(const PLATFORM::ChartSeries * series) const;
    /*! Removes \a series; false when it was not held. */
    bool RemoveSeries(const PLATFORM::ChartSeries * series);
    bool IsValid() const { return !m_series.empty(); }
    std::size_t GetSeriesCount() const { return m_series.size(); }
    /*! The series at \a i (the caller stays below the count). */
    PLATFORM::ChartSeries * GetSeries(std::size_t i) const { return m_series[i].Series(); }
    /*! The wrapper of \a series; null when it is not held. */
    const ChartSeriesWrapper * GetWrapper(const PLATFORM::ChartSeries * series) const;
    const std::vector<ChartSeriesWrapper> & GetWrappers() const { return m_series; }
    /*! Writes the record against the link's own chart. */
    void Write(std::ostream & out) const;

private:
    PLATFORM::ChartModel *          m_chart = nullptr;
    std::vector<ChartSeriesWrapper> m_series;
};

#endif // POST_PROCESSOR_CHART_DATA_CHARTSERIESCONNECTION_H
