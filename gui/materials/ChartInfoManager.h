#ifndef GUI_CHARTINFOMANAGER_H
#define GUI_CHARTINFOMANAGER_H

#include <string>
#include <vector>

class QWidget;

namespace ZBL {
class LinearSpline;
}

namespace PLATFORM {
class ChartModel;
class ChartView;
class LineSeries;
}

namespace MORVENA {

/*! One chart of the material function viewer: the chart of a function type
    with its one line series, the material's table of that function (not
    owned) and the sampled curve. Copies share the chart. */
struct ChartInfo {
    PLATFORM::ChartView *       chart = nullptr;
    PLATFORM::ChartModel *      model = nullptr;
    PLATFORM::LineSeries *      series = nullptr;
    std::string                 functionType;
    std::string                 title;
    bool                        hasFunction = false;
    const ZBL::LinearSpline *   functionTable = nullptr;
    std::vector<double>         xValues;
    std::vector<double>         yValues;

    /*! Shows the chart in \a panel, or hides it. False without chart, and
        when hiding a chart that has no parent (it stays invisible). */
    bool show(bool visible, QWidget * panel);
    /*! Refills the series from the sampled values, repainting once. */
    void updateSeries();
};

/*! The charts of the fifteen function types, one per key (exact,
    case-sensitive), in the order of addition. Owns the charts. */
class ChartInfoManager {
public:
    ChartInfoManager() = default;
    ChartInfoManager(const ChartInfoManager &) = delete;
    ChartInfoManager & operator=(const ChartInfoManager &) = delete;
    ~ChartInfoManager();

    /*! A new chart for a new key; for a known key only the title is
        replaced and the function flag cleared. */
    void addChart(const std::string & key, const std::string & title);
    bool contains(const std::string & key) const;
    PLATFORM::ChartView * chart(const std::string & key) const;
    ChartInfo * chartInfo(const std::string & key);
    bool setFunction(const std::string & key, const ZBL::LinearSpline * table);
    bool showChart(const std::string & key, bool visible, QWidget * panel);
    const std::vector<ChartInfo> & entries() const { return m_entries; }
    std::vector<ChartInfo> & entries() { return m_entries; }

private:
    std::vector<ChartInfo> m_entries;
};

} // namespace MORVENA

#endif // GUI_CHARTINFOMANAGER_H
