#ifndef POST_PROCESSOR_CHART_MODEL_CHARTSERIESWRAPPER_H
#define POST_PROCESSOR_CHART_MODEL_CHARTSERIESWRAPPER_H

#include <cstdint>

namespace PLATFORM { class ChartSeries; }

/*! A series of any kind and the parameters with which the data layer
    linked it to its data set (kind 0: no link parameters). */
class ChartSeriesWrapper {
public:
    explicit ChartSeriesWrapper(PLATFORM::ChartSeries * series = nullptr) : m_series(series) {}
    ChartSeriesWrapper(PLATFORM::ChartSeries * series, int kind, std::intptr_t value, int index) : m_series(series) {
        SetLink(kind, value, index);
    }

    /*! Replaces the link parameters; linked exactly when \a kind is not 0. */
    void SetLink(int kind, std::intptr_t value, int index) {
        m_kind = kind;
        m_value = value;
        m_index = index;
        m_linked = kind != 0;
    }

    PLATFORM::ChartSeries * Series() const { return m_series; }
    bool Linked() const { return m_linked; }
    int Kind() const { return m_kind; }
    std::intptr_t Value() const { return m_value; }
    int Index() const { return m_index; }

private:
    PLATFORM::ChartSeries *  m_series = nullptr;
    bool                    m_linked = false;
    int                     m_kind = 0;
    std::intptr_t           m_value = 0;
    int                     m_index = 0;
};

#endif // POST_PROCESSOR_CHART_MODEL_CHARTSERIESWRAPPER_H
