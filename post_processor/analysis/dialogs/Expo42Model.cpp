/*
 * Fits a four-parameter curve to the charted series. start() must succeed first, because
 * calculate() works only on the copy it builds. From there the edit texts become start values, the
 * optimiser fills a vector, and its numbers go to the labels, the named parameters and a new
 * approximation.
 */
#include "post_processor/analysis/dialogs/Expo42Model.h"

#include "post_processor/analysis/NonlinearFits.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/data/Dim2DOutp.h"

Expo42Model::Expo42Model(ChartWindowServices & window, PLATFORM::MessageBoxes & boxes) :
    FitDialogModel(window, boxes, 4)
{}

bool Expo42Model::start(PLATFORM::ChartModel * chart) {
    if (chartedSeries(chart, false) == nullptr)
        return false;
    // x^c is not defined at x = 0 for every c: such points are refused up front
    return buildCopy(regression_frame::TIMES_POSITIVE);
}

// The optimiser takes a plain function with a context pointer, so calculate() passes this and it
// is cast back here.
void Expo42Model::forwardProgress(double value, void * context) {
    const Expo42Model * model = static_cast<const Expo42Model *>(context);
    if (model->progress)
        model->progress(value);
}

void Expo42Model::calculate(const std::string & c0Text, const std::string & d0Text, const std::string & hText) {
    const Dim2DOutp * points = copy();
    if (points == nullptr)
        return;
    double c0 = 0, d0 = 0, h = 0;
    if (!readNumbers({{c0Text, &c0}, {d0Text, &d0}, {hText, &h}}))
        return;
    // Comes after the texts are read, so a mistyped number leaves the previous curve in the chart.
    removeLastFromChart();
    LibMatrix::Vector result(4);
    std::string text;
    const int code = nonlinear_fits::fitExpo42(points->toXYVector(), c0, d0, h, result, text, &forwardProgress, this);
    if (code < 0) {
        error(text);
        return;
    }
    if (!text.empty())
        error(text);
    m_resultText = nonlinear_fits::expo42ResultText(code);
    // Codes 1 and 2 alone yield parameters; any other leaves the earlier parameter texts standing.
    if (code != 1 && code != 2)
        return;
    std::vector<double> values;
    for (std::uint32_t i = 0; i < 4; ++i) {
        values.push_back(result.data[i]);
        m_text[i] = regression_frame::generalParameterText(result.data[i]);
    }
    setParameters(values);
    addFromCopy(std::vector<double>(points->size(), 1.0), "_Expo42Reg", false);
}
