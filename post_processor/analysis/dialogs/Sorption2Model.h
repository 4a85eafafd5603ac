#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_SORPTION2MODEL_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_SORPTION2MODEL_H

#include <functional>
#include <string>

#include "post_processor/analysis/dialogs/FitDialogModel.h"

/*! The sorption isotherm y = w0 + wh x^m + (ws - wh - w0) x^n of a charted
    series of moisture content over relative humidity: ws and w0 given, m
    and n searched, wh in closed form; optionally weighted by x. When the
    power function overflows the user may let the start value of n shrink
    and try again. Relative humidities must be above 0. */
class Sorption2Model : public FitDialogModel {
public:
    Sorption2Model(ChartWindowServices & window, PLATFORM::MessageBoxes & boxes);

    /*! Checks \a chart (a line chart with one data series showing a plain
        time series), builds the working copy and sets the start values;
        false when the chart does not suit or, after the error box, an x is
        not above 0. */
    bool start(PLATFORM::ChartModel * chart);

    /*! What "Calculate" ended with. */
    enum Outcome { Fitted, Refused, Cancelled };
    /*! "Calculate" from the edits: the last approximation leaves the chart;
        a failing power function asks (caption "Error") whether n may
        change, No cancels (the dialog then closes). With a fit the results
        are shown and the approximation (weights x_i / sum x when
        \a weighted) is added, rated and shown. */
    Outcome calculate(bool weighted);

    // --- the edits ---
    std::string mStartText = "1";           ///< manfEdit
    std::string nStartText = "200";         ///< nanfEdit (the retries change it)
    std::string stepText = "0.1";           ///< SchrittEdit
    AcceptedNumber ws;                      ///< wsSetEdit
    AcceptedNumber w0;                      ///< w0SetEdit

    /*! Called with true before the optimiser runs and false after it. */
    std::function<void(bool running)> busy;

    /*! wh, m, n as the result labels show them (empty before a fit). */
    const std::string & whText() const { return m_text[0]; }
    const std::string & mText() const { return m_text[1]; }
    const std::string & nText() const { return m_text[2]; }

private:
    std::string m_text[3];
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_SORPTION2MODEL_H
