// Chart management and the chart file as the rest of the program reaches
// them through the window. First forms: time series become line charts;
// the other requests and the chart file are refused with a message.

#include "post_processor/chart_window/TChart2DForm.h"

#include <QMenuBar>
#include <QToolBar>

#include "platform/gui/MessageBoxes.h"
#include "platform/gui/PopupMenu.h"
#include "post_processor/chart_window/LineChartGrouping.h"

void TChart2DForm::CreateChartFromDataIds(const std::vector<int> & ids) {
    std::vector<int> timeSeries;
    for (int id : ids)
        if (DataKindOf(id) == 1)
            timeSeries.push_back(id);
    if (!timeSeries.empty())
        Create2DCharts(timeSeries);
}

PLATFORM::ChartModel * TChart2DForm::CreateChartFromDataId(int id, int chartType) {
    if (DataKindOf(id) != 1)
        return nullptr;
    const std::size_t before = GetChartManager().GetChartCount();
    CreateLineChart(id, true, chartType);
    return GetChartManager().GetChartCount() > before ? GetChartManager().GetCurrentChart() : nullptr;
}

void TChart2DForm::CreateChartsFromSelection(const std::vector<int> & ids) {
    CreateChartFromDataIds(ids);
}

void TChart2DForm::CreateProfileCutLines(const TCut3DInfoStruct & cut) {
    (void)cut;
    m_boxes->messageDlg("Profile cuts cannot be shown as charts yet.", PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
}

void TChart2DForm::CreateProfileCutChart(const TCut3DInfoStruct & cut) {
    (void)cut;
    m_boxes->messageDlg("Profile cuts cannot be shown as charts yet.", PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
}

void TChart2DForm::SetCommandsEnabled(bool enabled) {
    ChartMainMenu->setEnabled(enabled);
    ToolBar1->setEnabled(enabled);
    ToolBar2->setEnabled(enabled);
    for (auto & entry : popupAutoPopup)
        entry.first->setAutoPopup(enabled ? entry.second : false);
}
