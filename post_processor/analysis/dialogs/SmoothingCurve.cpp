/*
 * Derives a smoothed data set from the current chart's time series and afterwards steers it
 * through its model. create() has to succeed first: it stores the data manager and the id of the
 * new data set, which all later calls depend on. Each setter looks the model up by that id,
 * changes parameters and then lets refresh() rebuild the data, or does nothing when no model is
 * found.
 */
#include "post_processor/analysis/dialogs/SmoothingCurve.h"

#include <cmath>
#include <limits>

#include "base/Exception.h"
#include "platform/TColor.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/LineSeries.h"
#include "post_processor/chart_data/ChartWindowServices.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/data/CalcOne2DModelBase.h"
#include "post_processor/data/CalcOne2DSmooth.h"
#include "post_processor/data/DataCreator2DFromOne2D.h"
#include "post_processor/data/Dim2DOutp.h"

namespace {

const unsigned ALPHA = 0;       // real parameter
const unsigned TREND = 0;       // integer parameters
const unsigned WINDOW = 1;

} // namespace

SmoothingCurve::SmoothingCurve(ChartWindowServices & window) : m_window(window) {}

bool SmoothingCurve::create(std::string & errorText) {
    PLATFORM::ChartModel * chart = nullptr;
    try {
        // Either getter may throw when the window cannot supply its part; the exception becomes
        // the error text, so the caller has just one way of failing to handle.
        m_data = &m_window.GetDataManager();
        chart = m_window.GetChartManager().GetCurrentChart();
    }
    catch (ZBL::Exception & e) {
        errorText = e.what();
        return false;
    }
    if (chart == nullptr) {
        errorText = "No chart selected.";
        return false;
    }
    // The cast also gives null when the chart has no data at all, so one check covers both a
    // missing data set and one of another kind.
    m_source = dynamic_cast<const Dim2DOutp *>(m_data->GetDataOfChart(chart));
    if (m_source == nullptr) {
        errorText = "The chart shows no time series.";
        return false;
    }
    const int id = m_data->addCalcOne2D(m_source->id(), morvena_data::CalcOne2DSmooth::TYPE, INITIAL_ALPHA,
                                        errorText);
    if (id == -1)
        return false;
    m_smoothedId = id;
    // Counted before the line is added, so that n is the index of the new series: with 3 series
    // present it becomes series 3.
    const std::size_t n = chart->seriesCount();
    m_window.AddLineToChart(chart, id);
    // The count grows only if a line was really added. Without one the styling is skipped, but the
    // data set exists and create() still succeeds.
    if (n < chart->seriesCount()) {
        if (auto * line = dynamic_cast<PLATFORM::LineSeries *>(&chart->series(n))) {
            line->seriesColor = PLATFORM::clRed;
            line->pen.visible = true;
            line->pen.width = 3;
            line->pen.color = PLATFORM::clDefault;
            line->pen.style = PLATFORM::psSolid;
            chart->changed();
        }
    }
    return true;
}

int SmoothingCurve::alphaToPosition(double alpha, double lower, double upper) {
    // An alpha of 0.5 in the range 0..2 gives 25. The result is not held to 0..100: an alpha of 3
    // in the same range gives 150. Equal limits divide by zero, and trackNumber() absorbs the
    // resulting infinity or NaN.
    return trackNumber((alpha - lower) / (upper - lower) * 100);
}

int SmoothingCurve::trackNumber(double value) {
    // NaN has to be caught first, because it fails both comparisons below and would reach the
    // cast.
    if (std::isnan(value))
        return 0;
    // The limits are compared as doubles before the cast, since converting a double outside the
    // range of int is undefined behaviour.
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

double SmoothingCurve::positionToAlpha(int position, double lower, double upper) {
    // The inverse of alphaToPosition() apart from its truncation: position 25 in the range 0..2
    // gives 0 + 0.25 * 2 = 0.5.
    return lower + position * 0.01 * (upper - lower);
}

morvena_data::CalcOne2DModelBase * SmoothingCurve::model() const {
    if (m_smoothedId == -1 || m_data == nullptr)
        return nullptr;
    // Looked up by id on every call instead of keeping a pointer, so a data set that has
    // disappeared yields null and the setters do nothing.
    const Dim2DOutp * smoothed = m_data->data2D(m_smoothedId);
    if (smoothed == nullptr)
        return nullptr;
    auto * creator = dynamic_cast<morvena_data::DataCreator2DFromOne2D *>(smoothed->creator());
    return creator != nullptr ? creator->model() : nullptr;
}

void SmoothingCurve::refresh() {
    std::string message;    // the series stay as they are when the rebuild fails
    // Uses m_data unchecked: callers must have got a model from model() first, which is only
    // possible once create() has set it.
    m_data->UpdateData(m_smoothedId, message, nullptr);
}

void SmoothingCurve::setAlpha(double alpha) {
    if (morvena_data::CalcOne2DModelBase * m = model()) {
        m->setDoubleParameter(ALPHA, alpha, true);
        refresh();
    }
}

void SmoothingCurve::setTrendCorrection(bool on) {
    if (morvena_data::CalcOne2DModelBase * m = model()) {
        m->setIntParameter(TREND, on ? 1 : 0, true);
        refresh();
    }
}

void SmoothingCurve::setWindow(int points) {
    if (morvena_data::CalcOne2DModelBase * m = model()) {
        m->setIntParameter(WINDOW, points, true);
        refresh();
    }
}

void SmoothingCurve::useExponential(bool trendCorrection, double alpha) {
    if (morvena_data::CalcOne2DModelBase * m = model()) {
        // Trend and window are stored silently and only the factor notifies, so whoever is
        // notified finds all three new values together. A window of 0 is what selects exponential
        // smoothing.
        m->setIntParameter(TREND, trendCorrection ? 1 : 0, false);
        m->setIntParameter(WINDOW, 0, false);
        m->setDoubleParameter(ALPHA, alpha, true);
        refresh();
    }
}
