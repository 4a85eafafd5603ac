#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_ISOPLETHMODEL_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_ISOPLETHMODEL_H

#include "post_processor/analysis/dialogs/TwoSeriesModel.h"

class Dim2DOutp;
class IsoplethSettings;

/*! The isopleth mould prediction: joins a temperature and a humidity series
    into states (relative humidity over temperature), shows them in an
    isopleth chart and switches the germination isopleths of substrate
    class 1 into and out of that chart; the chosen isopleths and the time
    per state go into the chart's record. Serves the dialog that makes such
    charts and the one that edits the isopleths of the window's current
    chart. Widget-free. */
class IsoplethModel {
public:
    static const int IsoplethChart = 6;
    static const int SubstrateClass = 1;

    /*! What a press of "Add New Chart" gave. */
    enum CreateResult {
        crFailed,       ///< no states (the box said why)
        crNoLineSeries, ///< a chart without a line series of the states (the box said so)
        crCreated       ///< the states are shown; their data set is StateData()
    };

    IsoplethModel(ChartWindowServices & window, PLATFORM::MessageBoxes & boxes);

    /*! Joins the inputs into states sampled at the step and shows them in a
        new isopleth chart, which becomes the model's chart. A failure keeps
        the former chart but forgets the states. */
    CreateResult Create(const TwoSeriesInputs & in);

    /*! Takes the window's current chart as the model's chart; its time
        series, null when it shows none. */
    Dim2DOutp * UseCurrentChart();

    /*! Switches isopleth \a curve of the chart on (\a shown) or off; false
        when it was to be shown but could not be added. Does nothing (true)
        while callbacks are disabled. */
    bool ShowCurve(int curve, bool shown);
    bool CallbacksEnabled() const { return m_callbacksEnabled; }
    void SetCallbacksEnabled(bool enabled) { m_callbacksEnabled = enabled; }

    /*! On closing the prediction dialog: the \a curves and \a stepHours as
        the chart's isopleth settings, when a chart and its states exist. */
    void StoreSettings(const IsoplethSettings & curves, double stepHours);
    /*! On confirming the settings dialog: the \a curves with the time step
        the chart's record holds already. */
    void StoreCurves(const IsoplethSettings & curves);
    /*! The settings of the chart's record (default ones without a chart). */
    IsoplethSettings ChartSettings() const;

    PLATFORM::ChartModel * Chart() const;
    int StateId() const { return m_stateId; }
    Dim2DOutp * StateData() const;
    DimDataManager & Data() const;

private:
    ChartWindowServices &       m_window;
    PLATFORM::MessageBoxes &    m_boxes;
    PLATFORM::ChartModel *      m_chart = nullptr;
    int                         m_stateId = -1;
    bool                        m_callbacksEnabled = true;
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_ISOPLETHMODEL_H
