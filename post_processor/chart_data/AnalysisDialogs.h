#ifndef POST_PROCESSOR_CHART_DATA_ANALYSISDIALOGS_H
#define POST_PROCESSOR_CHART_DATA_ANALYSISDIALOGS_H

#include <vector>

class ChartWindowServices;
class DimDataManager;

namespace PLATFORM {
class ChartModel;
}

/*! Opens the dialogs of the analysis tools for the chart window's Analyze
    menu. Each call creates its dialog, shows it modally on the window's
    data and returns when the dialog is gone. The chart window uses the
    analysis tools' own implementation unless it is given another one (tests
    answer with a double that records the calls). */
class AnalysisDialogs {
public:
    /*! The curve fits of the "Approximations" submenu. */
    enum FitKind {
        fkLinear,
        fkQuadratic,
        fkExponential,
        fkSorption,
        fkCosineWave
    };

    virtual ~AnalysisDialogs() = default;

    /*! Runs fit \a kind on \a chart (the window's current chart); the fit
        adds its approximation to the chart through \a window. */
    virtual void RunFit(FitKind kind, ChartWindowServices & window, PLATFORM::ChartModel * chart) = 0;
    /*! The isopleth mould model (its charts through the window). */
    virtual void IsoplethMould(ChartWindowServices & window) = 0;
    /*! The VTT mould model. */
    virtual void ViitanenMould(ChartWindowServices & window) = 0;
    /*! The VTT wood degradation model. */
    virtual void ViitanenWoodDegradation(ChartWindowServices & window) = 0;
    /*! The WTA 6.8 wood damage model. */
    virtual void WoodDamageWTA68(ChartWindowServices & window) = 0;
    /*! Joins two time series into one. */
    virtual void JoinData(ChartWindowServices & window) = 0;
    /*! Smoothing of the current chart's time series. */
    virtual void Smoothing(ChartWindowServices & window) = 0;
    /*! The isopleth settings of the current chart (an isopleth chart). */
    virtual void ModelOptions(ChartWindowServices & window) = 0;
    /*! Line lengths of the line series of \a chart. */
    virtual void LineLength(DimDataManager & data, PLATFORM::ChartModel * chart) = 0;
    /*! Periods beyond limits of time series \a firstId and \a secondId (-1:
        none). */
    virtual void TimeArea(DimDataManager & data, int firstId, int secondId) = 0;
    /*! Front depth of a profile; the id of the data set made, or -1. */
    virtual int FrontDepth(DimDataManager & data) = 0;
    /*! The data-set calculator on chart \a chartIndex: its result (1 or 2
        when data sets were made; their ids in \a newIds). */
    virtual int Calculate(DimDataManager & data, int chartIndex, std::vector<int> & newIds) = 0;
};

#endif // POST_PROCESSOR_CHART_DATA_ANALYSISDIALOGS_H
