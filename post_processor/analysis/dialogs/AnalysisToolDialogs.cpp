#include "post_processor/analysis/dialogs/AnalysisToolDialogs.h"

#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "post_processor/analysis/dialogs/RunFitDialog.h"
#include "post_processor/analysis/dialogs/TCalculate2DDataDialog.h"
#include "post_processor/analysis/dialogs/TForm2SeriesTimeLength.h"
#include "post_processor/analysis/dialogs/TFormLineLength.h"
#include "post_processor/analysis/dialogs/TFrontOnTimeForm.h"
#include "post_processor/analysis/dialogs/TJoinDataDialog.h"
#include "post_processor/analysis/dialogs/Tfrm_IsoplethSettingsDialog.h"
#include "post_processor/analysis/dialogs/Tfrm_ViitanenModel.h"
#include "post_processor/analysis/dialogs/Tfrm_ViitanenWoodDegradation.h"
#include "post_processor/analysis/dialogs/Tfrm_analyzeSmoothing.h"
#include "post_processor/analysis/dialogs/Tfrm_isoplethModel.h"
#include "post_processor/analysis/dialogs/Tfrm_woodDamageWTA68.h"
#include "post_processor/chart_model/KurvexGlobals.h"

AnalysisToolDialogs::AnalysisToolDialogs(PLATFORM::ModalRunner & runner, PLATFORM::MessageBoxes * boxes,
                                         PLATFORM::SettingsStore * settings) :
    m_runner(runner),
    m_boxes(boxes),
    m_settings(settings)
{
}

PLATFORM::MessageBoxes & AnalysisToolDialogs::boxes() const {
    return m_boxes != nullptr ? *m_boxes : PLATFORM::GuiServices::messageBoxes();
}

void AnalysisToolDialogs::RunFit(FitKind kind, ChartWindowServices & window, PLATFORM::ChartModel * chart) {
    RunFitDialog(kind, window, chart, boxes(), m_runner);
}

void AnalysisToolDialogs::IsoplethMould(ChartWindowServices & window) {
    Tfrm_isoplethModel::Execute(window, m_runner, boxes());
}

void AnalysisToolDialogs::ViitanenMould(ChartWindowServices & window) {
    Tfrm_ViitanenModel::Execute(window, m_runner, boxes());
}

void AnalysisToolDialogs::ViitanenWoodDegradation(ChartWindowServices & window) {
    Tfrm_ViitanenWoodDegradation::Execute(window, m_runner, boxes());
}

void AnalysisToolDialogs::WoodDamageWTA68(ChartWindowServices & window) {
    Tfrm_woodDamageWTA68::Execute(window, m_runner, boxes());
}

void AnalysisToolDialogs::JoinData(ChartWindowServices & window) {
    TJoinDataDialog::Execute(window, m_runner, boxes());
}

void AnalysisToolDialogs::Smoothing(ChartWindowServices & window) {
    runSmoothingDialog(window, boxes(), m_runner);
}

void AnalysisToolDialogs::ModelOptions(ChartWindowServices & window) {
    Tfrm_IsoplethSettingsDialog::Execute(window, m_runner, boxes());
}

int AnalysisToolDialogs::Calculate(DimDataManager & data, int chartIndex, std::vector<int> & newIds) {
    PLATFORM::SettingsStore * settings =
        m_settings != nullptr ? m_settings : &single::KurvexGlobals::instance()->settingsStore();
    return runCalculateDialog(data, chartIndex, newIds, boxes(), m_runner, settings);
}

void AnalysisToolDialogs::LineLength(DimDataManager & data, PLATFORM::ChartModel * chart) {
    if (chart == nullptr)
        return;
    TFormLineLength dialog(nullptr, data, m_runner);
    dialog.ShowForChart(*chart);
}

void AnalysisToolDialogs::TimeArea(DimDataManager & data, int firstId, int secondId) {
    TForm2SeriesTimeLength dialog(nullptr, secondId, firstId, data, m_runner, boxes());
    dialog.Execute();
}

int AnalysisToolDialogs::FrontDepth(DimDataManager & data) {
    TFrontOnTimeForm dialog(nullptr, data, m_runner, boxes());
    return dialog.Execute();
}
