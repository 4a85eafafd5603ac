#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_SMOOTHINGCURVE_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_SMOOTHINGCURVE_H

#include <string>

class ChartWindowServices;
class DimDataManager;
class Dim2DOutp;

namespace morvena_data {
class CalcOne2DModelBase;
}

/*! What the smoothing dialog does without its widgets: makes the smoothed
    copy of the current chart's time series (a data set of the data layer,
    kept by its smoothing model) and shows it in that chart as a thick red
    line, then changes the model's parameters and has the data layer
    rebuild the data set and its series.

    The smoothing model's parameters: real parameter 0 the factor alpha,
    integer parameter 0 the trend correction (0 or 1), integer parameter 1
    the moving-average window in points (0: exponential smoothing). */
class SmoothingCurve {
public:
    /*! The factor of the first smoothing. */
    static constexpr double INITIAL_ALPHA = 0.2;
    /*! The window the moving average starts with. */
    static constexpr int INITIAL_WINDOW = 11;

    explicit SmoothingCurve(ChartWindowServices & window);

    /*! Makes the smoothed data set of the current chart's time series and
        adds it to that chart. False with a text in \a errorText when the
        window has no current chart, the chart shows no time series, or the
        data layer refuses the derivation; smoothedId() stays -1 then. */
    bool create(std::string & errorText);

    /*! Id of the smoothed data set; -1 when none was made. */
    int smoothedId() const { return m_smoothedId; }
    /*! The source time series (null before create() found one). */
    const Dim2DOutp * source() const { return m_source; }

    /*! Track-bar position (0..100) of \a alpha in the range [\a lower,
        \a upper]: the percentage of the range, truncated toward zero. */
    static int alphaToPosition(double alpha, double lower, double upper);
    /*! \a value truncated toward zero as a track-bar number: values beyond
        the range of int give its ends, a value that is no number gives 0, so
        that a number typed far outside a range never wraps around. */
    static int trackNumber(double value);
    /*! The factor at track-bar position \a position of the range. */
    static double positionToAlpha(int position, double lower, double upper);

    /*! Each sets its parameter(s) with notification and refreshes the
        series that show the data set; nothing without a smoothed data set. */
    void setAlpha(double alpha);
    void setTrendCorrection(bool on);
    void setWindow(int points);
    /*! Back to exponential smoothing: trend and window 0 without
        notification, then the factor with it, and one refresh. */
    void useExponential(bool trendCorrection, double alpha);

private:
    /*! The smoothing model of the smoothed data set; null when it is gone. */
    morvena_data::CalcOne2DModelBase * model() const;
    void refresh();

    ChartWindowServices &   m_window;
    DimDataManager *        m_data = nullptr;
    const Dim2DOutp *       m_source = nullptr;
    int                     m_smoothedId = -1;
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_SMOOTHINGCURVE_H
