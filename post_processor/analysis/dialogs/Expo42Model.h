#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_EXPO42MODEL_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_EXPO42MODEL_H

#include <functional>
#include <string>

#include "post_processor/analysis/dialogs/FitDialogModel.h"

/*! The exponential fit y = a + b x^c e^(d x) of the charted time series:
    c and d searched from start values, a and b in closed form. Works on a
    working copy of the valid points, whose times must be above 0. */
class Expo42Model : public FitDialogModel {
public:
    Expo42Model(ChartWindowServices & window, PLATFORM::MessageBoxes & boxes);

    /*! Checks \a chart (a line chart with one data series showing a plain
        time series) and builds the working copy; false when the chart does
        not suit or, after the error box, when a time is not above 0. */
    bool start(PLATFORM::ChartModel * chart);
    /*! "Calculate" from the start values \a c0, \a d0 and the step \a h
        (edit texts): the last approximation leaves the chart; start values
        that would overflow are refused in a box; an error inside the
        optimiser is shown and counts as no result. With a result the
        parameters are shown and the new approximation is added and shown. */
    void calculate(const std::string & c0, const std::string & d0, const std::string & h);

    /*! The optimiser's progress in thousandths (0 at its start). */
    std::function<void(double value)> progress;

    const std::string & resultText() const { return m_resultText; }
    /*! a, b, c, d as the result labels show them. */
    const std::string & parameterText(int i) const { return m_text[i]; }

private:
    static void forwardProgress(double value, void * context);

    std::string m_resultText;
    std::string m_text[4];
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_EXPO42MODEL_H
