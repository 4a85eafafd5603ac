/*
 * Builds and refreshes the chart model that plots one cut data set as a single line series. The
 * constructor needs a data set behind the cut's current id; it fills the series and takes the axes
 * and their titles from that data. UpdateDisplay then refills the same series and rewrites the
 * title line. The CutChart is held by reference and asked for its id on each update, so it must
 * outlive this object, while the id may change between updates.
 */
#include "post_processor/chart_data/dialogs/CutChartDisplay.h"

#include <stdexcept>
#include <string>

#include "base/StringUtils.h"
#include "platform/gui/LineSeries.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_data/dialogs/CutChart.h"
#include "post_processor/chart_model/AxisSetup.h"
#include "post_processor/chart_model/ChartInfos.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/DimHeader.h"

CutChartDisplay::CutChartDisplay(CutChart & cut) : m_cut(cut) {
    DimDataManager * data = cut.dataManager();
    Dim2DOutp * points = data != nullptr ? data->data2D(cut.cutDataId()) : nullptr;
    // A missing data manager and an unknown id end in the same exception, so below this check both
    // data and points can be used without further tests.
    if (points == nullptr)
        throw std::logic_error("No valid id in TCutChartForm");

    m_chart.legend.visible = false;
    m_chart.title.font.color = PLATFORM::clBlack;
    m_chart.title.font.size = 14;
    PLATFORM::LineSeries & series = m_chart.addSeries();
    series.xOrder = PLATFORM::ValueOrder::None;
    series.active = true;
    series.xValueSource = points->name();
    series.yValueSource = points->name();
    std::string error;
    data->AddDim2DToLineSer(series, cut.cutDataId(), -1, error);

    m_record = std::make_unique<ChartInfos>(&m_chart, "CutChart", 4, data);
    AxisSetup::SetLeftAxisFromData(*points, *m_record, true);
    AxisSetup::SetBottomAxisFromData(*points, *m_record, true);
    SetAxisTitles(*points);
    ChartSeriesHelpers::InitLineSeries(series, PLATFORM::TColor(0), ChartSeriesHelpers::lmInitial);
    ChartSeriesHelpers::InitSeriesPointer(series.pointer);
    m_chart.changed();
}

CutChartDisplay::~CutChartDisplay() = default;

void CutChartDisplay::SetAxisTitles(const Dim2DOutp & points) {
    // the series is bound to no chart of the window, so the axis records
    // do not see its data: the titles come from the data set directly
    const std::string left = points.header().value(DimHeader::Y_TITLE);
    const std::string bottom = points.header().value(DimHeader::X_TITLE);
    // An empty header title is written only when the axis has no title either, so an axis already
    // titled "Time" keeps that text.
    if (!left.empty() || m_chart.axis(PLATFORM::AxisKind::Left).title.empty())
        AxisSetup::SetAxisTitle(m_chart.axis(PLATFORM::AxisKind::Left), left);
    if (!bottom.empty() || m_chart.axis(PLATFORM::AxisKind::Bottom).title.empty())
        AxisSetup::SetAxisTitle(m_chart.axis(PLATFORM::AxisKind::Bottom), bottom);
}

void CutChartDisplay::UpdateDisplay() {
    DimDataManager * data = m_cut.dataManager();
    if (data != nullptr) {
        data->RefillFirstLineSeries(m_chart, m_cut.cutDataId());
        // the first cut of a program names its axes only once it was made
        if (const Dim2DOutp * points = data->data2D(m_cut.cutDataId()))
            SetAxisTitles(*points);
    }
    if (m_chart.title.text.empty())
        m_chart.title.text.emplace_back();
    // A hidden title keeps its old text. Number and unit are joined without a separator, so any
    // gap must come from the unit text itself.
    if (m_chart.title.visible)
        m_chart.title.text[0] = m_cut.isInside() ? ZBL::val2string<double>(m_cut.position()) + m_cut.unitName()
                                                 : std::string("Outside area");
    m_chart.changed();
}
