#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_FITDIALOGMODEL_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_FITDIALOGMODEL_H

#include <functional>
#include <string>
#include <vector>

#include "post_processor/analysis/RegressionFrame.h"
#include "post_processor/data/Regression.h"

class ChartWindowServices;
class DimDataManager;
class Dim2DOutp;

namespace PLATFORM {
class ChartModel;
class MessageBoxes;
}

/*! What the fit dialogs share, without widgets: the chart window they
    report to, the model and its named parameters, the approximation they
    made last, the check of the charted series, the working copy and the
    two notifications that show an approximation in the current chart and
    take it off again.

    The notifications keep the numbers of the window messages they once
    were; send() hands them to the chart window's services. */
class FitDialogModel {
public:
    /*! Base of the application's own window messages. */
    static constexpr unsigned int WM_APP = 0x8000;
    /*! Show the approximation with this id in the current chart. */
    static constexpr unsigned int SHOW_APPROXIMATION = WM_APP + 901;
    /*! Take the approximation with this id off the current chart. */
    static constexpr unsigned int REMOVE_APPROXIMATION = WM_APP + 902;

    /*! A fit of model \a modelNumber on the data and the current chart of
        \a window; errors and questions go to \a boxes. */
    FitDialogModel(ChartWindowServices & window, PLATFORM::MessageBoxes & boxes, int modelNumber);
    virtual ~FitDialogModel();
    FitDialogModel(const FitDialogModel &) = delete;
    FitDialogModel & operator=(const FitDialogModel &) = delete;

    DimDataManager & dataManager() const;
    ChartWindowServices & chartWindow() const { return m_window; }
    int modelNumber() const { return m_modelNumber; }
    /*! The model's parameters with their names ("a=", ...). */
    const ApproximationParameterList & parameters() const { return m_parameters; }
    /*! The approximation made last; -1 before the first. */
    int approximationId() const { return m_approximationId; }
    /*! The charted time series; -1 before the chart was checked. */
    int sourceId() const { return m_sourceId; }
    /*! The working copy of the valid points; -1 when there is none. */
    int copyId() const { return m_copyId; }

    /*! The rating labels: "DetKoeff =" and "max. Dist. =". */
    const std::string & regKoeffText() const { return m_regKoeffText; }
    const std::string & maxDistText() const { return m_maxDistText; }

    /*! The Cancel button: takes the last approximation off the chart (it
        stays in the data manager). */
    void cancel();

    /*! The strict number of an edit's text (blanks around it allowed);
        false for any other text. */
    static bool readNumber(const std::string & text, double & value);
    /*! The text a fit puts into an edit: the general format with 15
        significant digits. */
    static std::string numberText(double value);

    /*! A number edit's last accepted value: a text that is a number becomes
        it, any other text is replaced by it. Returns the text the edit
        shows afterwards. */
    struct AcceptedNumber {
        double value = 0.0;
        std::string text = "0";     ///< what the edit shows
        void set(double v, const std::string & shown) { value = v; text = shown; }
        const std::string & accept(const std::string & edited);
    };

protected:
    /*! The series the chart shows: \a chart must be a line chart with
        \a seriesCount data series whose first shows a time series
        (\a anyTimeSeries, approximations included) or a plain time series
        of kind 1. Null otherwise; sourceId() names it. */
    Dim2DOutp * chartedSeries(PLATFORM::ChartModel * chart, bool anyTimeSeries, std::size_t seriesCount = 1);
    /*! The working copy of the source's valid points (regression_frame);
        false after the error box. */
    bool buildCopy(regression_frame::TimeDomain domain);
    Dim2DOutp * source() const;
    Dim2DOutp * copy() const;

    /*! Sends \a message with data set \a id to the chart window. */
    void send(unsigned int message, int id);
    /*! Takes the last approximation off the chart before a recalculation. */
    void removeLastFromChart() { send(REMOVE_APPROXIMATION, m_approximationId); }
    /*! The parameters from \a values in the model's order. */
    void setParameters(const std::vector<double> & values);
    /*! Adds the approximation of the working copy with the parameters and
        \a weights, named after the source with \a suffix, and shows it in
        the chart; its id. */
    int addFromCopy(const std::vector<double> & weights, const std::string & suffix, bool requireExistingFile);
    /*! Rates the fit over the working copy with the model values of
        \a model: regKoeffText() and maxDistText(). */
    void rate(const std::function<double(double x)> & model);
    /*! The numbers of edit texts into the doubles paired with them; at
        the first text that is no number the conversion error is shown and
        the answer is false. */
    bool readNumbers(const std::vector<std::pair<std::string, double *>> & edits) const;
    /*! An error box with the caption "Error". */
    void error(const std::string & text) const;
    PLATFORM::MessageBoxes & boxes() const { return m_boxes; }

    int m_approximationId = -1;
    std::string m_regKoeffText;
    std::string m_maxDistText;

private:
    ChartWindowServices &           m_window;
    PLATFORM::MessageBoxes &        m_boxes;
    int                             m_modelNumber;
    ApproximationParameterList      m_parameters;
    int                             m_sourceId = -1;
    int                             m_copyId = -1;
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_FITDIALOGMODEL_H
