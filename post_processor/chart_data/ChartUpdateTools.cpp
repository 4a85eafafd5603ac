#include "post_processor/chart_data/ChartUpdateTools.h"

#include "platform/gui/ChartModel.h"
#include "post_processor/chart_model/AxisSetup.h"
#include "post_processor/chart_model/KurvexGlobals.h"

using PLATFORM::AxisKind;

void AdjustChartAxes(PLATFORM::ChartModel & chart, bool keepAutomatic) {
    chart.axis(AxisKind::Left).visible = true;
    chart.axis(AxisKind::Bottom).visible = true;
    AxisSetup::AdjustAxisScaling(chart, AxisKind::Bottom, keepAutomatic);
    AxisSetup::AdjustAxisScaling(chart, AxisKind::Left, keepAutomatic);
    const OptionsStruct & options = single::KurvexGlobals::instance()->options();
    if (options.ASizing == 2)
        chart.axis(AxisKind::Left).labelsSize = options.AxisLabelsSize;
    if (chart.view3D.view3D)
        AxisSetup::AdjustAxisScaling(chart, AxisKind::Depth, keepAutomatic);
}
