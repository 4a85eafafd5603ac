// Display switches of the View menu and the tool bar that docks at the
// window's edges.

#include "post_processor/chart_window/TChart2DForm.h"

#include <QAction>
#include <QCursor>
#include <QToolBar>

#include "platform/gui/ChartView.h"
#include "platform/gui/PopupMenu.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"

void TChart2DForm::ConnectDisplayCommands() {
    ConnectCommand("mni__ShowPositionMainItemClick", [this]() { ShowPositionClick(); });
    ConnectCommand("mni__ShowCrossClick", [this]() { ShowCrossClick(); });
    ConnectCommand("mni__ProportionalMainItemClick", [this]() { ProportionalClick(); });
    Series3DPopup->onPopup = [this](PLATFORM::PopupMenu &) {
        PLATFORM::ChartModel * chart = GetChartManager().GetCurrentChart();
        Command("ContourPen3DMItem")
            ->setEnabled(chart != nullptr && ChartSeriesHelpers::GetChartKind(*chart) == SeriesEnums::stContour);
    };
    // The second tool bar docks at every edge and floats; a floating tool
    // bar has no close button.
    ToolBar2->setAllowedAreas(Qt::AllToolBarAreas);
    ToolBar2->setMovable(true);
    ToolBar2->setFloatable(true);
}

void TChart2DForm::ShowPositionClick() {
    showPosition = !showPosition;
    Command("mni__ShowPositionMainItem")->setChecked(showPosition);
}

void TChart2DForm::ShowCrossClick() {
    QAction * item = Command("mni__ShowCross");
    PLATFORM::ChartModel * chart = GetChartManager().GetCurrentChart();
    if (chart == nullptr || !CanShowCross(*chart)) {
        showCross = false;
        item->setChecked(false);
        return;
    }
    showCross = !showCross;
    item->setChecked(showCross);
    PLATFORM::ChartView * view = ViewOf(chart);
    if (showCross && view != nullptr)
        crossPosition = view->mapFromGlobal(QCursor::pos());
    chart->changed();
}

void TChart2DForm::ProportionalClick() {
    QAction * item = Command("mni__ProportionalMainItem");
    ChartManager & charts = GetChartManager();
    if (!charts.HasCurrentChart()) {
        item->setChecked(false);
        return;
    }
    ChartInfos & record = charts.GetCurrentChartInfos();
    const bool before = record.IsProportional();
    // A chart that refuses the switch leaves it off.
    item->setChecked(record.SetProportional(!before));
    if (record.IsProportional() != before)
        SetModified();
}
