#ifndef POST_PROCESSOR_DATA_OBJECTDIM2D_H
#define POST_PROCESSOR_DATA_OBJECTDIM2D_H

class Dim2DOutp;

namespace morvena_data {

namespace Calculate {

/*! What an entry of a list of time series stands for: the time series
    (not owned; it belongs to the data manager) and whether it is shown in
    the chart the list was made for. */
class ObjectDim2D {
public:
    ObjectDim2D(Dim2DOutp * data, bool shownInChart) : m_data(data), m_shownInChart(shownInChart) {}

    Dim2DOutp * data() const { return m_data; }
    bool isShownInChart() const { return m_shownInChart; }

private:
    Dim2DOutp * m_data;
    bool        m_shownInChart;
};

} // namespace Calculate

} // namespace morvena_data

#endif // POST_PROCESSOR_DATA_OBJECTDIM2D_H
