#ifndef POST_PROCESSOR_CHART_DATA_DIALOGS_CUTCHARTDISPLAY_H
#define POST_PROCESSOR_CHART_DATA_DIALOGS_CUTCHARTDISPLAY_H

#include <memory>

#include "platform/gui/ChartModel.h"
#include "post_processor/chart_data/dialogs/CutChartWindow.h"

class ChartInfos;
class CutChart;
class Dim2DOutp;

/*! The line chart of an interactive cut: one line series of the cut data
    set with axes set up from it, and the chart title naming where the cut
    lies ("<grid value><unit>", or "Outside area"). Widget-free; the cut
    window shows its chart. */
class CutChartDisplay : public CutChartWindow {
public:
    /*! Throws std::logic_error "No valid id in TCutChartForm" when the cut
        has no cut data set. */
    explicit CutChartDisplay(CutChart & cut);
    ~CutChartDisplay() override;

    /*! Refills the series from the cut data set (axes automatic) and sets
        the title's first line. */
    void UpdateDisplay() override;

    PLATFORM::ChartModel & chart() { return m_chart; }
    const PLATFORM::ChartModel & chart() const { return m_chart; }

private:
    /*! The axis titles of the cut data set's header (a title the header
        lacks leaves the axis's own). */
    void SetAxisTitles(const Dim2DOutp & points);

    CutChart &                  m_cut;
    PLATFORM::ChartModel        m_chart;
    std::unique_ptr<ChartInfos> m_record;
};

#endif // POST_PROCESSOR_CHART_DATA_DIALOGS_CUTCHARTDISPLAY_H
