/*
 * Fits a five-parameter sorption curve to a working copy of a charted series. start() must succeed
 * first, as it builds that copy and the start values; calculate() then reads the edits, runs the
 * fit and puts the curve into the chart. While the fit runs it can call back with a question, and
 * the answer decides between another try and cancelling. The busy callback brackets the
 * computation and is switched off while the question is open.
 */
#include "post_processor/analysis/dialogs/Sorption2Model.h"

#include "platform/gui/MessageBoxes.h"
#include "post_processor/analysis/NonlinearFits.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/data/Dim2DOutp.h"

Sorption2Model::Sorption2Model(ChartWindowServices & window, PLATFORM::MessageBoxes & boxes) :
    FitDialogModel(window, boxes, 5)
{}

bool Sorption2Model::start(PLATFORM::ChartModel * chart) {
    // a humidity of 0 fails the power function whatever n is: refused up front
    if (chartedSeries(chart, false) == nullptr || !buildCopy(regression_frame::TIMES_POSITIVE))
        return false;
    // The largest moisture content of the copy serves as the first proposal for ws.
    const double largest = copy()->maxValue().value();
    ws.set(largest, numberText(largest));
    w0.set(0.00005, numberText(0.00005));
    for (std::string & text : m_text)
        text.clear();
    m_regKoeffText.clear();
    m_maxDistText.clear();
    return true;
}

Sorption2Model::Outcome Sorption2Model::calculate(bool weighted) {
    const Dim2DOutp * points = copy();
    if (points == nullptr)
        return Refused;
    nonlinear_fits::SorptionStart start;
    start.weighted = weighted;
    if (!readNumbers({{mStartText, &start.m}, {nStartText, &start.n}, {ws.text, &start.ws}, {w0.text, &start.w0},
                      {stepText, &start.step}}))
        return Refused;
    // Done only after all edits have been read, so a mistyped number leaves the previous curve in
    // the chart.
    removeLastFromChart();
    const nonlinear_fits::RetryQuestion ask = [this, &start](const std::string & question) {
        if (busy)
            busy(false);
        PLATFORM::MessageBoxRequest box;
        box.type = PLATFORM::MsgDlgType::Error;
        box.caption = "Error";
        box.text = question;
        box.buttons = PLATFORM::mbYes | PLATFORM::mbNo;
        const bool yes = boxes().show(box) == PLATFORM::mrYes;
        // After No the state stays off, and the call after the fit reports false once more, so the
        // busy callback must accept a repeated false.
        if (yes && busy)
            busy(true);
        return yes;
    };
    LibMatrix::Vector result(5);
    std::vector<double> weights;
    std::string text;
    if (busy)
        busy(true);
    // Kept because the fit may lower start.n during retries; the comparison afterwards shows
    // whether the edit needs a new text. That happens before the outcome is examined, so a
    // cancelled fit also keeps the changed n.
    const double firstN = start.n;
    nonlinear_fits::SorptionOutcome outcome;
    try {
        outcome = nonlinear_fits::fitSorption2(points->toXYVector(), start, ask, result, weights, text);
    }
    catch (...) {
        // The busy state has to end before the exception travels on, or the caller would be left
        // showing a running computation.
        if (busy)
            busy(false);
        throw;
    }
    if (busy)
        busy(false);
    // the edit keeps the start value the retries arrived at
    if (start.n != firstN)
        nStartText = numberText(start.n);
    if (outcome == nonlinear_fits::SORPTION_CANCELLED)
        return Cancelled;
    if (outcome == nonlinear_fits::SORPTION_REFUSED) {
        error(text);
        return Refused;
    }
    std::vector<double> values;
    for (std::uint32_t i = 0; i < 5; ++i)
        values.push_back(result.data[i]);
    // The labels show wh, m and n, which sit at positions 0, 3 and 4 of the result; ws and w0 were
    // given by the user and have no label here.
    m_text[0] = regression_frame::generalParameterText(result.data[0]);
    m_text[1] = regression_frame::generalParameterText(result.data[3]);
    m_text[2] = regression_frame::generalParameterText(result.data[4]);
    setParameters(values);
    addFromCopy(weights, "_Sorpt2Reg", true);
    // The function borrows the local result vector, so it must not be called after calculate() has
    // returned.
    rate([&result](double x) { return nonlinear_fits::sorption2Function(result, x); });
    return Fitted;
}
