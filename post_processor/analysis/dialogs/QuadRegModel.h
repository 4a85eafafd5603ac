#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_QUADREGMODEL_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_QUADREGMODEL_H

#include <string>

#include "post_processor/analysis/dialogs/FitDialogModel.h"

/*! The quadratic regression y = a + b x + c x^2 over all valid points of
    the charted time series, fitted once when the dialog starts. */
class QuadRegModel : public FitDialogModel {
public:
    QuadRegModel(ChartWindowServices & window, PLATFORM::MessageBoxes & boxes);

    /*! Checks \a chart (a line chart with one data series showing any time
        series), fits, adds the approximation and shows it. False when the
        chart does not suit, or after "Calculation not possible \n..." when
        the points cannot be fitted (fewer than 3 different times): the
        dialog is then not shown. */
    bool start(PLATFORM::ChartModel * chart);

    const std::string & aText() const { return m_text[0]; }
    const std::string & bText() const { return m_text[1]; }
    const std::string & cText() const { return m_text[2]; }

private:
    std::string m_text[3];
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_QUADREGMODEL_H
