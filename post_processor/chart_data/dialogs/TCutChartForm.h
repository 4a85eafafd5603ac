#ifndef POST_PROCESSOR_CHART_DATA_DIALOGS_TCUTCHARTFORM_H
#define POST_PROCESSOR_CHART_DATA_DIALOGS_TCUTCHARTFORM_H

#include <QWidget>

#include "post_processor/chart_data/dialogs/CutChart.h"
#include "post_processor/chart_data/dialogs/CutChartDisplay.h"

class QStatusBar;

namespace PLATFORM { class ChartView; }

/*! "Cut Chart": the stay-on-top window beside a chart window that shows the
    current interactive cut as a line chart, with the hints of how to keep
    the cut and how to end. Esc or closing the window ends the cut. */
class TCutChartForm : public QWidget, public CutChartWindow {
    Q_OBJECT
public:
    /*! Throws std::logic_error "No valid id in TCutChartForm" when the cut
        has no cut data set. */
    explicit TCutChartForm(CutChart & cut);
    ~TCutChartForm() override;

    void UpdateDisplay() override;
    /*! Hides the window and deletes it once the event loop is back, so
        that a cut ended from the window's own close runs to its end. */
    void Dispose() override;

    CutChartDisplay & display() { return m_display; }

    /*! The factory a chart window gives its CutChart: a new window at the
        screen's top right corner, shown. */
    static CutChart::WindowFactory factory();
    /*! The cursor values of a chart shown in \a view: the pixel's values on
        the data series' axes. */
    static CutChart::CursorValues cursorValues(PLATFORM::ChartView & view);

    PLATFORM::ChartView *   cht_Cut;
    QStatusBar *            stat_1;

protected:
    void keyPressEvent(QKeyEvent * event) override;
    void closeEvent(QCloseEvent * event) override;

private:
    CutChart &      m_cut;
    CutChartDisplay m_display;
    bool            m_disposing = false;
};

#endif // POST_PROCESSOR_CHART_DATA_DIALOGS_TCUTCHARTFORM_H
