/*
 * Turns a fit kind known only at run time into the matching dialog class and runs it on the chart.
 * The forms share one template, so a new one needs the same four-argument constructor, an
 * Execute(chart) and its own case in the switch.
 */
#include "post_processor/analysis/dialogs/RunFitDialog.h"

#include "platform/gui/GuiServices.h"
#include "platform/gui/QtModalRunner.h"

#include "post_processor/analysis/dialogs/TKosinWaveForm.h"
#include "post_processor/analysis/dialogs/TLinRegForm.h"
#include "post_processor/analysis/dialogs/TQuadRegForm.h"
#include "post_processor/analysis/dialogs/TSorption2Form.h"
#include "post_processor/analysis/dialogs/Texpo42Form.h"

namespace {

template <class Form>
void runForm(ChartWindowServices & window, PLATFORM::ChartModel * chart, PLATFORM::MessageBoxes & boxes,
             PLATFORM::ModalRunner & runner)
{
    // A local object without owner: it is destroyed when Execute returns, so nothing may keep a
    // pointer to it.
    Form form(nullptr, window, boxes, runner);
    form.Execute(chart);
}

} // namespace

void RunFitDialog(AnalysisDialogs::FitKind kind, ChartWindowServices & window, PLATFORM::ChartModel * chart,
                  PLATFORM::MessageBoxes & boxes, PLATFORM::ModalRunner & runner)
{
    // Without a default branch, a value outside the listed kinds opens no dialog.
    switch (kind) {
        case AnalysisDialogs::fkLinear: runForm<TLinRegForm>(window, chart, boxes, runner); break;
        case AnalysisDialogs::fkQuadratic: runForm<TQuadRegForm>(window, chart, boxes, runner); break;
        case AnalysisDialogs::fkExponential: runForm<Texpo42Form>(window, chart, boxes, runner); break;
        case AnalysisDialogs::fkSorption: runForm<TSorption2Form>(window, chart, boxes, runner); break;
        case AnalysisDialogs::fkCosineWave: runForm<TKosinWaveForm>(window, chart, boxes, runner); break;
    }
}

void RunFitDialog(AnalysisDialogs::FitKind kind, ChartWindowServices & window, PLATFORM::ChartModel * chart) {
    // Lives on the stack, which suffices because the form using it is gone before the call below
    // returns.
    PLATFORM::QtModalRunner runner;
    RunFitDialog(kind, window, chart, PLATFORM::GuiServices::messageBoxes(), runner);
}
