#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_TWOSERIESMODEL_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_TWOSERIESMODEL_H

#include <string>

#include "base/Parameter.h"

class ChartWindowServices;
class DimDataManager;
namespace PLATFORM {
class ChartModel;
class ChartSeries;
class MessageBoxes;
}

/*! The two time series and the time window chosen in a two-file frame. */
struct TwoSeriesInputs {
    int             xId = -1;
    int             yId = -1;
    ZBL::Parameter  begin;
    ZBL::Parameter  end;
    ZBL::Parameter  step;
};

/*! What the two-series model dialogs do with their inputs: have the data
    manager derive a time series from two (a join of both, the VTT mould
    index, the VTT wood degradation or the daily states of the WTA 6.8
    wood-damage criterion) and show it in a chart of the window. A failed
    derivation is reported in an error box "Data not valid.\n" with the data
    manager's text. Widget-free; the dialogs hold one each. */
class TwoSeriesModel {
public:
    /*! Title of the series of states (relative humidity over temperature). */
    static const char * const StateSeriesTitle;     // "RH(T)"
    /*! Chart types of the VTT results. */
    static const int MouldIndexChart = 8;
    static const int WoodDegradationChart = 7;

    /*! \a data: the window's data layer (null: nothing is created). */
    TwoSeriesModel(DimDataManager * data, ChartWindowServices & window, PLATFORM::MessageBoxes & boxes);

    /*! Joins both series (model 0) into a point series of Y over X, shown in
        a new line chart as RH(T) points; the new id, or -1. */
    int Join(const TwoSeriesInputs & in);
    /*! The VTT mould index (the time step is not used) with the material,
        surface and decline classes (1 to 4); the new id, or -1. */
    int MouldIndex(const TwoSeriesInputs & in, int materialClass, int surfaceClass, int declineClass);
    /*! The VTT wood degradation with the activation start (0 to 2); the new
        id, or -1. */
    int WoodDegradation(const TwoSeriesInputs & in, int activationStart);
    /*! The WTA 6.8 criterion: the daily states (a join sampled at the step)
        and the limit line in a new chart, the states titled with the days
        above the limit; the id of the states, or -1. */
    int WoodDamage(const TwoSeriesInputs & in);

    /*! Whether the next VTT result gets a new chart (otherwise it joins the
        last chart made). */
    void SetCreateNewChart(bool create) { m_createNewChart = create; }
    /*! The chart the last VTT result made; null before the first. */
    PLATFORM::ChartModel * LastChart() const;

    /*! Gives \a series the look of the RH(T) points: no line, blue circles
        of 6 x 6 pixels framed black, solid, 1 pixel wide. */
    static void SetStatePointStyle(PLATFORM::ChartSeries & series);

    DimDataManager * Data() const { return m_data; }

private:
    /*! A VTT result \a id (or -1 with \a errorText) into a new chart of
        \a chartType or the last chart. */
    int showModelResult(int id, const std::string & errorText, int chartType);
    void reportFailure(const std::string & errorText);
    /*! Series \a index of the window's newest chart when it is a line
        series and that chart is new since \a chartsBefore charts; null. */
    PLATFORM::ChartSeries * newChartLine(std::size_t chartsBefore, std::size_t index);

    DimDataManager *            m_data;
    ChartWindowServices &       m_window;
    PLATFORM::MessageBoxes &    m_boxes;
    PLATFORM::ChartModel *      m_lastChart = nullptr;
    bool                        m_createNewChart = true;
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_TWOSERIESMODEL_H
