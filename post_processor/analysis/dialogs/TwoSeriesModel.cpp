#include "post_processor/analysis/dialogs/TwoSeriesModel.h"

#include "base/Unit.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/MessageBoxes.h"
#include "post_processor/analysis/WoodDamageWTA68.h"
#include "post_processor/chart_data/ChartWindowServices.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/data/Dim2DOutp.h"

namespace {

const int JoinModel = 0;

} // namespace

const char * const TwoSeriesModel::StateSeriesTitle = "RH(T)";

TwoSeriesModel::TwoSeriesModel(DimDataManager * data, ChartWindowServices & window, PLATFORM::MessageBoxes & boxes) :
    m_data(data),
    m_window(window),
    m_boxes(boxes)
{
}

void TwoSeriesModel::SetStatePointStyle(PLATFORM::ChartSeries & series) {
    series.pen.visible = false;
    series.title = StateSeriesTitle;
    series.pointer.brushColor = PLATFORM::clBlue;
    series.pointer.frame.color = PLATFORM::clBlack;
    series.pointer.frame.style = PLATFORM::psSolid;
    series.pointer.frame.width = 1;
    series.pointer.frame.visible = true;
    series.pointer.visible = true;
    series.pointer.style = PLATFORM::PointerStyle::Circle;
    series.pointer.size = 6;
    series.pointer.vertSize = 6;
}

void TwoSeriesModel::reportFailure(const std::string & errorText) {
    m_boxes.error("Error", "Data not valid.\n" + errorText);
}

PLATFORM::ChartSeries * TwoSeriesModel::newChartLine(std::size_t chartsBefore, std::size_t index) {
    ChartManager & charts = m_window.GetChartManager();
    if (charts.GetChartCount() <= chartsBefore)
        return nullptr;     // no chart was made: leave the older ones alone
    PLATFORM::ChartModel * last = charts.GetChart(static_cast<int>(charts.GetChartCount()) - 1);
    if (last == nullptr)
        return nullptr;
    return dynamic_cast<PLATFORM::LineSeries *>(ChartSeriesHelpers::GetDataSeries(*last, index));
}

int TwoSeriesModel::Join(const TwoSeriesInputs & in) {
    if (m_data == nullptr)
        return -1;
    std::string errorText;
    const int id = m_data->addCalcTwo2D(in.xId, in.yId, in.begin, in.end, in.step, JoinModel, errorText);
    if (id == -1) {
        reportFailure(errorText);
        return -1;
    }
    const std::size_t before = m_window.GetChartManager().GetChartCount();
    m_window.CreateChartFromDataIds({ id });
    if (PLATFORM::ChartSeries * states = newChartLine(before, 0)) {
        SetStatePointStyle(*states);
        states->repaintChart();
    }
    return id;
}

PLATFORM::ChartModel * TwoSeriesModel::LastChart() const {
    // a chart the window no longer holds is none
    if (m_lastChart == nullptr || !m_window.GetChartManager().ContainsChart(m_lastChart))
        return nullptr;
    return m_lastChart;
}

int TwoSeriesModel::showModelResult(int id, const std::string & errorText, int chartType) {
    if (id == -1) {
        reportFailure(errorText);
        return -1;
    }
    PLATFORM::ChartModel * last = LastChart();
    if (last == nullptr || m_createNewChart) {
        if (PLATFORM::ChartModel * chart = m_window.CreateChartFromDataId(id, chartType))
            m_lastChart = chart;
    }
    else if (!m_window.AddLineToChart(last, id)) {
        m_boxes.error("Error", "Cannot add data to current chart.");
    }
    return id;
}

int TwoSeriesModel::MouldIndex(const TwoSeriesInputs & in, int materialClass, int surfaceClass, int declineClass) {
    if (m_data == nullptr)
        return -1;
    std::string errorText;
    const int id = m_data->addMouldIndex(in.xId, in.yId, in.begin, in.end, materialClass, surfaceClass,
                                         static_cast<double>(declineClass), errorText);
    return showModelResult(id, errorText, MouldIndexChart);
}

int TwoSeriesModel::WoodDegradation(const TwoSeriesInputs & in, int activationStart) {
    if (m_data == nullptr)
        return -1;
    std::string errorText;
    const int id = m_data->addWoodDegradation(in.xId, in.yId, in.begin, in.end, in.step, activationStart, errorText);
    return showModelResult(id, errorText, WoodDegradationChart);
}

int TwoSeriesModel::WoodDamage(const TwoSeriesInputs & in) {
    if (m_data == nullptr)
        return -1;
    // the period from the time edits as they stand, not from the data
    const double periodDays = wta68::periodDays(in.begin, in.end);
    std::string errorText;
    const int id = m_data->addCalcTwo2D(in.xId, in.yId, in.begin, in.end, in.step, JoinModel, errorText);
    if (id == -1) {
        reportFailure(errorText);
        return -1;
    }
    const double daysAbove = wta68::daysAboveLimit(*m_data->data2D(id), in.step.get_value(ZBL::Unit("d")));
    std::string limitError;
    const int limitId = wta68::addLimitLine(*m_data, limitError);

    const std::size_t before = m_window.GetChartManager().GetChartCount();
    if (limitId == -1)
        m_window.CreateChartFromDataIds({ id });
    else
        m_window.CreateChartFromDataIds({ id, limitId });
    if (PLATFORM::ChartSeries * states = newChartLine(before, 0)) {
        SetStatePointStyle(*states);
        states->title = wta68::seriesTitle(daysAbove, periodDays);
        states->repaintChart();
    }
    if (limitId != -1) {
        if (PLATFORM::ChartSeries * limit = newChartLine(before, 1)) {
            limit->seriesColor = PLATFORM::clRed;
            limit->pen.visible = true;
            limit->pen.width = 3;
            limit->pen.style = PLATFORM::psSolid;
            limit->pen.color = PLATFORM::clDefault;
            limit->repaintChart();
        }
    }
    return id;
}
