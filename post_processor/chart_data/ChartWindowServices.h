#ifndef POST_PROCESSOR_CHART_DATA_CHARTWINDOWSERVICES_H
#define POST_PROCESSOR_CHART_DATA_CHARTWINDOWSERVICES_H

#include <string>
#include <vector>

#include "base/Exception.h"
#include "post_processor/chart_data/TCut3DInfoStruct.h"

class ChartManager;
class DimDataManager;

namespace PLATFORM {
class ChartModel;
enum class ChartPictureFormat;
}

/*! What the data layer, its dialogs and the analysis tools ask of the chart
    window that holds them: new charts from data sets, profile cuts shown as
    charts and the window's commands switched off while an interactive cut
    runs. The chart window implements it; the layers below it know the
    window only through this interface. */
class ChartWindowServices {
public:
    virtual ~ChartWindowServices() = default;

    /*! Line charts of the time series among \a ids, one per unit; the last
        becomes current. */
    virtual void CreateChartFromDataIds(const std::vector<int> & ids) = 0;
    /*! One line chart of time series \a id, made current; null when none
        could be made. */
    virtual PLATFORM::ChartModel * CreateChartFromDataId(int id, int chartType) = 0;
    /*! A line chart of all time series of \a ids and a chart of its own for
        every other data set. */
    virtual void CreateChartsFromSelection(const std::vector<int> & ids) = 0;
    /*! Time series cut out of the profile at every chosen line, shown
        together in one new chart. */
    virtual void CreateProfileCutLines(const TCut3DInfoStruct & cut) = 0;
    /*! The profile cut down to the chosen lines, shown in a new chart. */
    virtual void CreateProfileCutChart(const TCut3DInfoStruct & cut) = 0;
    /*! A chart of approximation \a id (its points and its curve). */
    virtual void CreateApproChart(int id) = 0;
    /*! Switches the window's menus, tool bars and popup menus on or off. */
    virtual void SetCommandsEnabled(bool enabled) = 0;
    /*! Writes \a chart as the window now draws it to the picture file
        \a path; throws ZBL::Exception when it cannot be written. A window
        that draws no charts has none to write. */
    virtual void SaveChartPicture(const PLATFORM::ChartModel & chart, const std::string & path,
                                  PLATFORM::ChartPictureFormat format) {
        (void)chart;
        (void)format;
        throw ZBL::Exception("This window cannot write the chart picture '" + path + "'.",
                             "[ChartWindowServices::SaveChartPicture]");
    }

    // --- what the analysis tools ask of the window -------------------------
    // A window that offers none of these answers with ZBL::Exception.

    /*! The window's charts and their records (the current chart is what the
        analysis commands work on). */
    virtual ChartManager & GetChartManager() {
        throw ZBL::Exception("This window holds no charts.", "[ChartWindowServices::GetChartManager]");
    }
    /*! The window's data layer. */
    virtual DimDataManager & GetDataManager() {
        throw ZBL::Exception("This window holds no data.", "[ChartWindowServices::GetDataManager]");
    }
    /*! One new line chart per id, each showing that data set alone; the
        chart of \a currentIndex among them becomes current. */
    virtual void CreateLineCharts(const std::vector<int> & ids, int currentIndex, int chartType) {
        (void)ids;
        (void)currentIndex;
        (void)chartType;
        throw ZBL::Exception("This window cannot make charts.", "[ChartWindowServices::CreateLineCharts]");
    }
    /*! Adds time series \a id as a further line of line chart \a chart;
        false when the chart is no line chart or the id no time series. */
    virtual bool AddLineToChart(PLATFORM::ChartModel * chart, int id) {
        (void)chart;
        (void)id;
        return false;
    }
    /*! Shows approximation \a id in the current chart (a fit's result). */
    virtual void ShowApproximationInChart(int id) { (void)id; }
    /*! Takes approximation \a id off the current chart again. */
    virtual void RemoveApproximationFromChart(int id) { (void)id; }
};

#endif // POST_PROCESSOR_CHART_DATA_CHARTWINDOWSERVICES_H
