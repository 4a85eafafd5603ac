#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_ANALYSISTOOLDIALOGS_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_ANALYSISTOOLDIALOGS_H

#include <string>
#include <vector>

#include "post_processor/chart_data/AnalysisDialogs.h"

namespace PLATFORM {
class MessageBoxes;
class ModalRunner;
class SettingsStore;
}

/*! The analysis tools' own dialogs behind the chart window's Analyze
    menu, shown through the window's modal runner with its message boxes
    (null: PLATFORM::GuiServices') and settings (null: the post-processor's
    settings store). */
class AnalysisToolDialogs : public AnalysisDialogs {
public:
    explicit AnalysisToolDialogs(PLATFORM::ModalRunner & runner, PLATFORM::MessageBoxes * boxes = nullptr,
                                 PLATFORM::SettingsStore * settings = nullptr);

    void RunFit(FitKind kind, ChartWindowServices & window, PLATFORM::ChartModel * chart) override;
    void IsoplethMould(ChartWindowServices & window) override;
    void ViitanenMould(ChartWindowServices & window) override;
    void ViitanenWoodDegradation(ChartWindowServices & window) override;
    void WoodDamageWTA68(ChartWindowServices & window) override;
    void JoinData(ChartWindowServices & window) override;
    void Smoothing(ChartWindowServices & window) override;
    void ModelOptions(ChartWindowServices & window) override;
    void LineLength(DimDataManager & data, PLATFORM::ChartModel * chart) override;
    void TimeArea(DimDataManager & data, int firstId, int secondId) override;
    int FrontDepth(DimDataManager & data) override;
    int Calculate(DimDataManager & data, int chartIndex, std::vector<int> & newIds) override;

private:
    PLATFORM::MessageBoxes & boxes() const;

    PLATFORM::ModalRunner &     m_runner;
    PLATFORM::MessageBoxes *    m_boxes;
    PLATFORM::SettingsStore *   m_settings;
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_ANALYSISTOOLDIALOGS_H
