#include "post_processor/analysis/dialogs/AnalysisToolDialogs.h"

#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "post_processor/analysis/dialogs/TForm2SeriesTimeLength.h"
#include "post_processor/analysis/dialogs/TFormLineLength.h"
#include "post_processor/analysis/dialogs/TFrontOnTimeForm.h"

const char * const AnalysisToolDialogs::NOT_AVAILABLE_TEXT = "This analysis is not available.";

AnalysisToolDialogs::AnalysisToolDialogs(PLATFORM::ModalRunner & runner) :
    m_runner(runner)
{
}

void AnalysisToolDialogs::notAvailable() const {
    PLATFORM::GuiServices::messageBoxes().messageDlg(NOT_AVAILABLE_TEXT, PLATFORM::MsgDlgType::Information,
                                                     PLATFORM::mbOK);
}

void AnalysisToolDialogs::RunFit(FitKind, ChartWindowServices &, PLATFORM::ChartModel *) {
    notAvailable();
}

void AnalysisToolDialogs::IsoplethMould(ChartWindowServices &) {
    notAvailable();
}

void AnalysisToolDialogs::ViitanenMould(ChartWindowServices &) {
    notAvailable();
}

void AnalysisToolDialogs::ViitanenWoodDegradation(ChartWindowServices &) {
    notAvailable();
}

void AnalysisToolDialogs::WoodDamageWTA68(ChartWindowServices &) {
    notAvailable();
}

void AnalysisToolDialogs::JoinData(ChartWindowServices &) {
    notAvailable();
}

void AnalysisToolDialogs::Smoothing(ChartWindowServices &) {
    notAvailable();
}

void AnalysisToolDialogs::ModelOptions(ChartWindowServices &) {
    notAvailable();
}

int AnalysisToolDialogs::Calculate(DimDataManager &, int, std::vector<int> &) {
    notAvailable();
    return 0;
}

void AnalysisToolDialogs::LineLength(DimDataManager & data, PLATFORM::ChartModel * chart) {
    if (chart == nullptr)
        return;
    TFormLineLength dialog(nullptr, data, m_runner);
    dialog.ShowForChart(*chart);
}

void AnalysisToolDialogs::TimeArea(DimDataManager & data, int firstId, int secondId) {
    TForm2SeriesTimeLength dialog(nullptr, secondId, firstId, data, m_runner, PLATFORM::GuiServices::messageBoxes());
    dialog.Execute();
}

int AnalysisToolDialogs::FrontDepth(DimDataManager & data) {
    TFrontOnTimeForm dialog(nullptr, data, m_runner, PLATFORM::GuiServices::messageBoxes());
    return dialog.Execute();
}
