#include "post_processor/analysis/dialogs/IsoplethModel.h"

#include <string>

#include "base/Unit.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/MessageBoxes.h"
#include "post_processor/chart_data/ChartWindowServices.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_data/IsoplethSeries.h"
#include "post_processor/chart_model/ChartInfos.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/IsoplethSettings.h"
#include "post_processor/data/Dim2DOutp.h"

IsoplethModel::IsoplethModel(ChartWindowServices & window, PLATFORM::MessageBoxes & boxes) :
    m_window(window),
    m_boxes(boxes)
{
}

DimDataManager & IsoplethModel::Data() const {
    return m_window.GetDataManager();
}

PLATFORM::ChartModel * IsoplethModel::Chart() const {
    if (m_chart == nullptr || !m_window.GetChartManager().ContainsChart(m_chart))
        return nullptr;
    return m_chart;
}

Dim2DOutp * IsoplethModel::StateData() const {
    return m_stateId < 0 ? nullptr : Data().data2D(m_stateId);
}

IsoplethModel::CreateResult IsoplethModel::Create(const TwoSeriesInputs & in) {
    std::string errorText;
    m_stateId = Data().addCalcTwo2D(in.xId, in.yId, in.begin, in.end, in.step, 0, errorText);
    if (m_stateId == -1) {
        m_boxes.error("Error", "Data not valid.\n" + errorText);
        return crFailed;
    }
    PLATFORM::ChartModel * chart = m_window.CreateChartFromDataId(m_stateId, IsoplethChart);
    if (chart != nullptr)
        m_chart = chart;
    PLATFORM::ChartSeries * states = chart == nullptr ? nullptr : ChartSeriesHelpers::GetDataSeries(*chart, 0);
    if (dynamic_cast<PLATFORM::LineSeries *>(states) == nullptr) {
        m_boxes.error("Error", "Cannot create line series in chart.\n" + errorText);
        return crNoLineSeries;
    }
    TwoSeriesModel::SetStatePointStyle(*states);
    states->repaintChart();
    return crCreated;
}

Dim2DOutp * IsoplethModel::UseCurrentChart() {
    m_chart = m_window.GetChartManager().GetCurrentChart();
    m_stateId = -1;
    if (m_chart == nullptr)
        return nullptr;
    DimOutp * data = Data().GetDataOfChart(m_chart);
    Dim2DOutp * series = data == nullptr ? nullptr : Data().data2D(data->id());
    if (series != nullptr)
        m_stateId = series->id();
    return series;
}

bool IsoplethModel::ShowCurve(int curve, bool shown) {
    if (!m_callbacksEnabled)
        return true;
    PLATFORM::ChartModel * chart = Chart();
    if (chart == nullptr)
        return !shown;
    const int s = FindIsoplethSeries(*chart, SubstrateClass, curve);
    if (shown && s == -1) {
        const int chartIndex = m_window.GetChartManager().FindChart(chart);
        std::string errorText;
        if (Data().AddIsoplethData(chartIndex, SubstrateClass, curve, errorText) == -1)
            return false;
        chart->changed();
    }
    else if (!shown && s != -1) {
        Data().RemoveSeriesAt(*chart, static_cast<std::size_t>(s));
        chart->changed();
    }
    return true;
}

void IsoplethModel::StoreSettings(const IsoplethSettings & curves, double stepHours) {
    PLATFORM::ChartModel * chart = Chart();
    if (chart == nullptr || m_stateId < 0)
        return;
    IsoplethSettings settings = curves;
    settings.SetTimeStep(stepHours);
    m_window.GetChartManager().GetChartInfosOf(chart).SetIsoplethSettings(settings);
}

void IsoplethModel::StoreCurves(const IsoplethSettings & curves) {
    PLATFORM::ChartModel * chart = Chart();
    if (chart == nullptr)
        return;
    ChartInfos & record = m_window.GetChartManager().GetChartInfosOf(chart);
    IsoplethSettings settings = curves;
    settings.SetTimeStep(record.GetIsoplethSettings().GetTimeStep());
    record.SetIsoplethSettings(settings);
}

IsoplethSettings IsoplethModel::ChartSettings() const {
    PLATFORM::ChartModel * chart = Chart();
    if (chart == nullptr)
        return IsoplethSettings();
    return m_window.GetChartManager().GetChartInfosOf(chart).GetIsoplethSettings();
}
