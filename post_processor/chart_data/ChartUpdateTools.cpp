/*
 * Brings a chart back in step with its data: one function rescales the axes, the other finds the
 * data set behind a series of the current chart and has the data manager update it.
 */
#include "post_processor/chart_data/ChartUpdateTools.h"

#include "platform/gui/ChartModel.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/data/DimOutp.h"
#include "post_processor/chart_model/AxisSetup.h"

using PLATFORM::AxisKind;

void AdjustChartAxes(PLATFORM::ChartModel & chart, bool keepAutomatic) {
    chart.axis(AxisKind::Left).visible = true;
    chart.axis(AxisKind::Bottom).visible = true;
    AxisSetup::AdjustAxisScaling(chart, AxisKind::Bottom, keepAutomatic);
    AxisSetup::AdjustAxisScaling(chart, AxisKind::Left, keepAutomatic);
    // Must follow the scaling of the left axis, because the label width may be measured on the
    // labels of the new scale.
    AxisSetup::ApplyLabelSizing(chart.axis(AxisKind::Left));
    if (chart.view3D.view3D)
        AxisSetup::AdjustAxisScaling(chart, AxisKind::Depth, keepAutomatic);
}

bool UpdateSeriesData(DimDataManager & data, std::size_t n, clib::Notification * notification,
                      std::string & errorText) {
    errorText.clear();
    ChartManager * charts = data.GetChartManager();
    PLATFORM::ChartModel * chart = charts != nullptr ? charts->GetCurrentChart() : nullptr;
    // A missing chart manager, a missing current chart and an unknown series number all end as a
    // null series and share one error text.
    PLATFORM::ChartSeries * series = chart != nullptr ? ChartSeriesHelpers::GetDataSeries(*chart, n) : nullptr;
    if (series == nullptr) {
        errorText = "No series referenced";
        return false;
    }
    // Throws connection_error when two data sets hold this series; it is not caught here.
    const DimOutp * dataSet = data.GetDataOfSeries(chart, series);
    if (dataSet == nullptr) {
        errorText = "No data set connected to series";
        return false;
    }
    return data.UpdateData(dataSet->id(), errorText, notification);
}
