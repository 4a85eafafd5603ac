#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_COSINEWAVEMODEL_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_COSINEWAVEMODEL_H

#include <string>

#include "post_processor/analysis/dialogs/FitDialogModel.h"

/*! The cosine-wave fit y = Ym + dY cos(2 pi / T (x - ta)) of the charted
    time series: the period T held, the phase shift ta searched, mean value
    and amplitude in closed form. A chart that shows the series with a
    cosine approximation beside it (three data series, the second a cosine
    approximation) starts from that approximation's parameters. */
class CosineWaveModel : public FitDialogModel {
public:
    CosineWaveModel(ChartWindowServices & window, PLATFORM::MessageBoxes & boxes);

    /*! Checks \a chart, builds the working copy (times not below 0) and
        fills the edits: from the approximation shown beside the series,
        rated, or from the data's largest time and range. False when the
        chart does not suit or, after the error box, a time is below 0. */
    bool start(PLATFORM::ChartModel * chart);
    /*! "Calculate" from the start phase \a taStart, the step \a h and the
        period \a duration (the largest time when it is no number): the
        fitted values go into the edits, the last approximation leaves the
        chart and the data manager, the new one is added, rated and shown.
        Data that do not determine mean value and amplitude are refused. */
    void calculate(const std::string & taStart, const std::string & h, const std::string & duration);

    // --- the edits ---
    std::string taStartText;                ///< edt_ta_anf
    std::string stepText;                   ///< edt_steps
    std::string durationText;               ///< edt_Duration
    std::string taText;                     ///< edt_ta
    AcceptedNumber mean;                    ///< edt_Ymean
    AcceptedNumber amplitude;               ///< edt_Amplitude
    /*! Whether the dialog started from a shown approximation. */
    bool refit() const { return m_refit; }

private:
    bool m_refit = false;
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_COSINEWAVEMODEL_H
