/*
 * Runs the regression once on the charted series, keeps the three coefficients as texts and sends
 * the new approximation to the chart.
 */
#include "post_processor/analysis/dialogs/QuadRegModel.h"

#include "post_processor/analysis/LeastSquares.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/data/Dim2DOutp.h"

QuadRegModel::QuadRegModel(ChartWindowServices & window, PLATFORM::MessageBoxes & boxes) :
    FitDialogModel(window, boxes, 2)
{}

bool QuadRegModel::start(PLATFORM::ChartModel * chart) {
    Dim2DOutp * series = chartedSeries(chart, true);
    if (series == nullptr)
        return false;
    ApproximationParameterList parameters;
    std::string text;
    // The size is unsigned, so an empty series needs the explicit 0; 0 - 1 would wrap to a huge
    // index.
    const std::uint32_t last = series->size() > 0 ? series->size() - 1 : 0;
    const int id = least_squares::addRegression(dataManager(), sourceId(), modelNumber(), 0, last, parameters, text);
    if (id < 0) {
        error(text);
        return false;
    }
    // Stored only after the negative id has been ruled out, so a failed fit leaves the member
    // untouched.
    m_approximationId = id;
    std::vector<double> values;
    for (std::size_t i = 0; i < 3; ++i) {
        values.push_back(parameters[i].value);
        m_text[i] = regression_frame::fixedParameterText(parameters[i].value);
    }
    setParameters(values);
    send(SHOW_APPROXIMATION, id);
    return true;
}
