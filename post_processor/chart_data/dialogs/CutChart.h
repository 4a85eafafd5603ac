#ifndef POST_PROCESSOR_CHART_DATA_DIALOGS_CUTCHART_H
#define POST_PROCESSOR_CHART_DATA_DIALOGS_CUTCHART_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

class ChartWindowServices;
class CutChartWindow;
class DimDataManager;
class Dim3DOutp;
class Dim4DOutp;

namespace PLATFORM {
class ChartCanvas;
class ChartModel;
class ChartSeries;
}

/*! The interactive cut through a chart that shows a profile or a field:
    a line across the chart follows the mouse (horizontal for direction 0,
    vertical for direction 1), and the values of the data along it go into
    a time series of the chart window's data manager (the cut data set),
    which a window beside the chart shows. The chart window keeps a cut by
    charting its data set and calling StartNewCutData().

    Direction 0 cuts along the first coordinate at a fixed grid value of
    the second, direction 1 along the second at a fixed value of the first;
    the fixed value is the first grid line at or above the mouse. Outside
    the data range the cut data set is a two-point line at value 0 over the
    other coordinate's range.

    Ending the cut removes the data sets the cut created that no chart
    shows; every other data set of the window stays.

    Widget-free: the chart window hands in how mouse pixels become data
    coordinates (SetCursorValues) and which window shows the cut
    (SetWindowFactory; without one the cut keeps a CutChartDisplay of its
    own). GUI thread only. */
class CutChart {
public:
    /*! Data coordinates (\a first along the series' horizontal axis,
        \a second along its vertical one) of chart pixel (\a x, \a y);
        false when there are none. */
    typedef std::function<bool(const PLATFORM::ChartSeries & series, int x, int y, double & first,
                               double & second)> CursorValues;
    /*! A new window showing \a cut (owned by the cut afterwards). */
    typedef std::function<CutChartWindow *(CutChart & cut)> WindowFactory;

    /*! \a window and \a data are not owned; \a window may be null. */
    CutChart(ChartWindowServices * window, DimDataManager * data);
    ~CutChart();
    CutChart(const CutChart &) = delete;
    CutChart & operator=(const CutChart &) = delete;

    void SetCursorValues(const CursorValues & cursor) { m_cursor = cursor; }
    void SetWindowFactory(const WindowFactory & factory) { m_factory = factory; }

    /*! Switches the mode; a running cut ends (and the window's commands
        come back). */
    void Toggle();
    /*! Starts cutting \a chart in \a direction; true when the cut runs. A
        chart without data series, whose first series shows neither a
        profile nor a field, or whose first cut fails, gives false and
        leaves the mode off. A null chart forgets the previous one. */
    bool Begin(PLATFORM::ChartModel * chart, int direction);
    /*! Moves the line to mouse pixel (\a x, \a y) and cuts there; the
        window shows the new cut. The line is drawn over the chart, so the
        previous one is gone with every redraw (\a erasePrevious is kept for
        the callers). */
    void DrawCutLine(int x, int y, bool erasePrevious);
    /*! Leaves the current cut data set to whoever charted it and cuts into
        a new one; false when the new cut failed. */
    bool StartNewCutData();

    bool isActive() const { return m_active; }
    int cutDataId() const { return m_cutDataId; }
    int direction() const { return m_direction; }
    DimDataManager * dataManager() const { return m_data; }
    /*! Whether the last mouse position lay inside the data range. */
    bool isInside() const { return m_inside; }
    /*! The grid value of the fixed coordinate at the last cut (0 outside). */
    double position() const { return m_position; }
    /*! The unit of the fixed coordinate. */
    const std::string & unitName() const { return m_unitName; }
    /*! The window showing the cut; null while no cut runs. */
    CutChartWindow * cutWindow() const { return m_cutWindow; }
    /*! The chart being cut; null while no cut runs. */
    PLATFORM::ChartModel * chart() const { return m_chart; }
    /*! The mouse pixel of the line. */
    int lastX() const { return m_lastX; }
    int lastY() const { return m_lastY; }

private:
    void EndCut();
    bool ComputeCut();
    bool UpdateCutData();
    void FreeCutWindow();
    /*! Forgets the chart, taking the line off it and redrawing it. */
    void ReleaseChart();
    /*! Removes the cut data sets that no chart shows. */
    void RemoveOwnData();
    void DrawLine(PLATFORM::ChartCanvas & canvas) const;
    /*! The profile being cut: the profile, or the current time step of the
        field; null when it is gone. */
    Dim3DOutp * Profile() const;

    ChartWindowServices *   m_window;
    DimDataManager *        m_data;
    bool                    m_active = false;
    int                     m_direction = 0;
    CutChartWindow *        m_cutWindow = nullptr;
    int                     m_cutDataId = -1;
    std::vector<int>        m_ownIds;       ///< every cut data set made since the cut began
    double                  m_position = 0.0;
    int                     m_lastX = 0;
    int                     m_lastY = 0;
    PLATFORM::ChartModel *  m_chart = nullptr;
    int                     m_overlay = -1; ///< the line's overlay on the chart (-1 none)
    std::weak_ptr<int>      m_chartLife;    ///< expired: the chart is gone
    int                     m_profileId = -1;   ///< the profile cut (-1: a field's)
    int                     m_fieldId = -1;     ///< the field cut (-1: a profile's)
    PLATFORM::ChartSeries * m_dataSeries = nullptr;
    std::string             m_unitName;
    bool                    m_inside = false;
    CursorValues            m_cursor;
    WindowFactory           m_factory;
};

#endif // POST_PROCESSOR_CHART_DATA_DIALOGS_CUTCHART_H
