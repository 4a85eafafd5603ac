#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_ANALYSISTOOLDIALOGS_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_ANALYSISTOOLDIALOGS_H

#include <string>
#include <vector>

#include "post_processor/chart_data/AnalysisDialogs.h"

namespace PLATFORM {
class MessageBoxes;
class ModalRunner;
}

/*! The analysis tools' own dialogs behind the chart window's Analyze
    menu, shown through the window's modal runner. Boxes go through
    PLATFORM::GuiServices. */
class AnalysisToolDialogs : public AnalysisDialogs {
public:
    explicit AnalysisToolDialogs(PLATFORM::ModalRunner & runner);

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

    /*! The text of a dialog this build does not hold. */
    static const char * const NOT_AVAILABLE_TEXT;

private:
    void notAvailable() const;

    PLATFORM::ModalRunner & m_runner;
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_ANALYSISTOOLDIALOGS_H
