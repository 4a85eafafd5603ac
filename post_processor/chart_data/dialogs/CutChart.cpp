/*
 * Runs an interactive cut through a profile: the mouse position picks a row or column, which is
 * copied into a 2D data set and shown in a cut window. Begin attaches to a chart, finds its
 * profile and computes the first cut; DrawCutLine then repeats the computation for each mouse
 * position, and EndCut takes everything down. A 4D field is cut through its current 3D profile.
 * The chart pointer is used only while its life token is valid, and the data sets made here are
 * listed in m_ownIds so that RemoveOwnData can find them.
 */
#include "post_processor/chart_data/dialogs/CutChart.h"

#include <algorithm>
#include <exception>

#include "platform/gui/ChartCanvas.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartSeries.h"
#include "post_processor/chart_data/ChartWindowServices.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_data/ResultFolderScan.h"
#include "post_processor/chart_data/dialogs/CutChartDisplay.h"
#include "post_processor/chart_data/dialogs/CutChartWindow.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/data/Dim4DOutp.h"
#include "post_processor/data/DimValueVector.h"

using PLATFORM::ChartModel;

CutChart::CutChart(ChartWindowServices * window, DimDataManager * data) : m_window(window), m_data(data) {}

// The overlay function holds this object's pointer, so it has to leave a living chart before the
// object is gone.
CutChart::~CutChart() {
    FreeCutWindow();
    ReleaseChart();
}

// Looks the profile up by id at every call and keeps no pointer. A field goes before a profile,
// and its current 3D profile may differ from one call to the next.
Dim3DOutp * CutChart::Profile() const {
    if (m_data == nullptr)
        return nullptr;
    if (m_fieldId >= 0) {
        Dim4DOutp * field = m_data->data4D(m_fieldId);
        return field != nullptr ? field->current3D() : nullptr;
    }
    return m_profileId >= 0 ? m_data->data3D(m_profileId) : nullptr;
}

// Switching on sets only the flag; the cut itself needs Begin. Switching off enables the window's
// commands and ends the cut.
void CutChart::Toggle() {
    const bool wasActive = m_active;
    m_active = !m_active;
    if (wasActive) {
        if (m_window != nullptr)
            m_window->SetCommandsEnabled(true);
        EndCut();
    }
}

// Starts a cut or moves it to another chart. Each refusal leaves no cut window, no overlay and no
// attached chart behind, and returns false with m_active false.
bool CutChart::Begin(ChartModel * chart, int direction) {
    m_direction = direction;
    m_active = false;
    if (chart == nullptr) {
        RemoveOwnData();
        FreeCutWindow();
        ReleaseChart();
        return false;
    }
    // For the same chart the overlay stays registered; adding it again would draw the line twice.
    if (chart != m_chart) {
        ReleaseChart();
        m_chart = chart;
        m_chartLife = chart->lifeToken();
        m_overlay = chart->addOverlay([this](PLATFORM::ChartCanvas & canvas) { DrawLine(canvas); });
    }
    // the data come from this chart only: no profile or field of an
    // earlier cut stays attached
    m_profileId = -1;
    m_fieldId = -1;
    const auto refuse = [this]() {
        RemoveOwnData();
        FreeCutWindow();
        ReleaseChart();
        return false;
    };
    m_dataSeries = ChartSeriesHelpers::GetDataSeries(*chart, 0);
    if (m_dataSeries == nullptr || m_data == nullptr)
        return refuse();
    DimOutp * data = nullptr;
    try {
        data = m_data->GetDataOfSeries(chart, m_dataSeries);
    }
    catch (std::exception &) {
        return refuse();
    }
    if (data == nullptr)
        return refuse();
    if (data->outputType() == 2)
        m_profileId = data->id();
    else if (data->outputType() == 3)
        m_fieldId = data->id();
    const Dim3DOutp * profile = Profile();
    if (profile == nullptr)
        return refuse();
    // The unit is that of the coordinate held fixed: the value unit for direction 0, the x unit
    // for direction 1.
    m_unitName = direction == 0 ? profile->header().valueUnit().name() : profile->header().xUnit().name();

    // Needs m_dataSeries and the profile or field id set above. The window is made only after a
    // first cut succeeded, so it starts with data.
    m_active = ComputeCut();
    if (!m_active)
        return refuse();
    FreeCutWindow();
    m_cutWindow = m_factory ? m_factory(*this) : new CutChartDisplay(*this);
    return true;
}

// Stores the position before computing, because both UpdateCutData and DrawLine read it. The chart
// is told of the change even when no cut could be computed, so the line can still follow the
// mouse.
void CutChart::DrawCutLine(int x, int y, bool /*erasePrevious*/) {
    if (!m_active)
        return;
    m_lastX = x;
    m_lastY = y;
    if (ComputeCut() && m_cutWindow != nullptr)
        m_cutWindow->UpdateDisplay();
    if (m_chart != nullptr && !m_chartLife.expired())
        m_chart->changed();
}

// Goes on with the cut data set while the store still has it and makes a new one otherwise, for
// instance after it was removed.
bool CutChart::ComputeCut() {
    if (Profile() == nullptr)
        return false;
    if (m_data->data2D(m_cutDataId) != nullptr)
        return UpdateCutData();
    return StartNewCutData();
}

bool CutChart::StartNewCutData() {
    if (m_data == nullptr)
        return false;
    m_cutDataId = m_data->addEmpty2D(0);
    // Recorded before it is filled, so that a data set whose first update fails is still removed
    // by RemoveOwnData.
    if (m_cutDataId >= 0)
        m_ownIds.push_back(m_cutDataId);
    return UpdateCutData();
}

bool CutChart::UpdateCutData() {
    Dim2DOutp * cut = m_data->data2D(m_cutDataId);
    Dim3DOutp * profile = Profile();
    // The series pointer is only compared by indexOf until the chart confirms that it still holds
    // the series; the cursor call below dereferences it.
    if (cut == nullptr || profile == nullptr || m_dataSeries == nullptr || m_chart == nullptr ||
        m_chartLife.expired() || m_chart->indexOf(m_dataSeries) < 0)
        return false;
    double x = 0.0, y = 0.0;
    if (!m_cursor || !m_cursor(*m_dataSeries, m_lastX, m_lastY, x, y))
        return false;
    // direction 1 fixes the first coordinate at the mouse, direction 0 the second
    const bool fixFirst = m_direction == 1;
    const DimValue at(fixFirst ? x : y);
    const DimValue low = fixFirst ? profile->minX() : profile->minValue();
    const DimValue high = fixFirst ? profile->maxX() : profile->maxValue();
    // bounds count as inside within the relative rounding of a double
    const bool inside = (at > low || at == low) && (at < high || at == high);
    if ((m_direction == 0 || m_direction == 1) && inside) {
        const std::uint32_t index = fixFirst ? FindXIndex(*profile, at) : FindYIndex(*profile, at);
        // The reported position is the profile's own coordinate at the index found, which need not
        // equal the mouse position.
        m_position = fixFirst ? profile->xValueAsDouble(index) : profile->yValueAsDouble(index);
        m_inside = true;
        if (m_fieldId >= 0)
            return m_data->update2DFromDim4D(m_fieldId, m_cutDataId, fixFirst ? 7 : 8, index);
        return m_data->update2DFromDim3D(m_profileId, m_cutDataId, fixFirst ? 1 : 2, index);
    }
    // outside: a line at 0 that keeps the range of the other coordinate
    m_position = 0.0;
    m_inside = false;
    // For a profile whose x runs from 0 to 10, direction 0 gives the points (0, 0) and (10, 0);
    // direction 1 sets the first coordinate to 0 and runs from the lowest to the highest value
    // coordinate.
    DimValueVector first(2), second(2);
    if (m_direction == 0) {
        first.set(0, profile->minX());
        first.set(1, profile->maxX());
        second.set(0, DimValue(0.0));
        second.set(1, DimValue(0.0));
    }
    else {
        first.set(0, DimValue(0.0));
        first.set(1, DimValue(0.0));
        second.set(0, profile->minValue());
        second.set(1, profile->maxValue());
    }
    try {
        return cut->setValues(first, second, profile->header().xUnit(), profile->header().valueUnit(), false);
    }
    catch (std::exception &) {
        return false;
    }
}

// Window and chart are let go before the data, so the cut window is already disposed of when its
// data set is removed.
void CutChart::EndCut() {
    m_position = 0.0;
    FreeCutWindow();
    ReleaseChart();
    RemoveOwnData();
}

void CutChart::RemoveOwnData() {
    if (m_data != nullptr) {
        for (int id : m_ownIds) {
            const DimOutp * d = m_data->data(id);
            // A cut data set that a chart has come to use stays in the store. Its id is dropped
            // from the list all the same, so later calls no longer touch it.
            if (d != nullptr && m_data->IsDataUsed(d) == 0)
                m_data->RemoveData(id);
        }
    }
    m_ownIds.clear();
    m_cutDataId = -1;
}

void CutChart::FreeCutWindow() {
    CutChartWindow * w = m_cutWindow;
    // Cleared before Dispose, so a call that comes back here meanwhile finds no window to dispose
    // of again.
    m_cutWindow = nullptr;
    if (w != nullptr)
        w->Dispose();
}

void CutChart::ReleaseChart() {
    // A chart that is gone took its overlay with it and must not be touched; then only the members
    // are reset.
    if (m_chart != nullptr && !m_chartLife.expired()) {
        if (m_overlay >= 0)
            m_chart->removeOverlay(m_overlay);
        m_chart->changed();
    }
    m_chart = nullptr;
    m_chartLife.reset();
    m_overlay = -1;
    m_dataSeries = nullptr;
}

// Draws at the mouse position, not at the snapped m_position. The line starts at the chart's edge
// and ends at the larger of chart size and plot edge: width 400 and plot edge 380 give 400.
void CutChart::DrawLine(PLATFORM::ChartCanvas & canvas) const {
    if (!m_active)
        return;
    PLATFORM::DrawingSurface & surface = canvas.surface();
    surface.pen.mode = PLATFORM::pmNot;
    surface.pen.width = 1;
    surface.pen.style = PLATFORM::psSolid;
    const ChartModel & chart = canvas.chart();
    if (m_direction == 0)
        surface.line({0, m_lastY}, {std::max(chart.width, canvas.plotRect().right), m_lastY});
    else
        surface.line({m_lastX, 0}, {m_lastX, std::max(chart.height, canvas.plotRect().bottom)});
}
