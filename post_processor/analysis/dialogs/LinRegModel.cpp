/*
 * Keeps a straight-line fit of one charted time series in step with an index range that can be
 * edited by index or by time. start() binds the series and copies its selection. The setters lead
 * to moveRange(), which changes that copy and has calculate() replace the fit in the chart.
 * Nothing is fitted until start() has found a suitable series.
 */
#include "post_processor/analysis/dialogs/LinRegModel.h"

#include <stdexcept>

#include "post_processor/analysis/LeastSquares.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_data/ResultFolderScan.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/T2DSelection.h"

LinRegModel::LinRegModel(ChartWindowServices & window, PLATFORM::MessageBoxes & boxes) :
    FitDialogModel(window, boxes, 1)
{}

LinRegModel::~LinRegModel() = default;

bool LinRegModel::start(PLATFORM::ChartModel * chart) {
    // Cleared first, so that a start without a suitable series leaves calculate() without effect
    // even when an earlier start had worked.
    m_active = false;
    Dim2DOutp * series = chartedSeries(chart, true);
    if (series == nullptr)
        return false;
    m_selection.reset(new T2DSelection(series, series->selection()));
    m_active = true;
    calculate();
    return true;
}

void LinRegModel::calculate() {
    if (!m_active || source() == nullptr || !m_selection)
        return;
    // The old fit goes before the new one is tried, so a range that cannot be fitted leaves no
    // outdated result behind.
    removeLastFromChart();
    ApproximationParameterList parameters;
    std::string text;
    const int id = least_squares::addRegression(dataManager(), sourceId(), modelNumber(), first(), last(),
                                                parameters, text);
    if (id < 0) {
        m_aText.clear();
        m_bText.clear();
        error(text);
        return;
    }
    m_approximationId = id;
    setParameters({parameters[0].value, parameters[1].value});
    m_aText = regression_frame::fixedParameterText(parameters[0].value);
    m_bText = regression_frame::fixedParameterText(parameters[1].value);
    send(SHOW_APPROXIMATION, id);
}

std::uint32_t LinRegModel::first() const {
    return m_selection ? m_selection->start(0) : 0;
}

std::uint32_t LinRegModel::last() const {
    return m_selection ? m_selection->end(0) : 0;
}

std::uint32_t LinRegModel::pointCount() const {
    const Dim2DOutp * series = source();
    return series != nullptr ? series->size() : 0;
}

std::string LinRegModel::timeText(std::uint32_t index) const {
    const Dim2DOutp * series = source();
    // first() and last() answer 0 without a selection, and an empty series has no point 0, so the
    // index is checked before the value is read.
    if (series == nullptr || index >= series->size())
        return std::string();
    return numberText(series->xValueAsDouble(index));
}

std::string LinRegModel::startTimeText() const {
    return timeText(first());
}

std::string LinRegModel::endTimeText() const {
    return timeText(last());
}

void LinRegModel::moveRange(bool start, std::uint32_t index) {
    if (!m_selection || source() == nullptr)
        return;
    if (index == (start ? first() : last()))
        return;
    const std::uint32_t oldFirst = first(), oldLast = last();
    try {
        // Both dimensions move together, because first() and last() read dimension 0 only and
        // would not show a difference in dimension 1.
        for (unsigned int d = 0; d < 2; ++d) {
            if (start)
                m_selection->setStart(index, d);
            else
                m_selection->setEnd(index, d);
        }
    }
    catch (std::exception & e) {
        // The exception may come after one dimension has already moved, so both bounds are put
        // back in both dimensions.
        for (unsigned int d = 0; d < 2; ++d) {
            m_selection->setStart(oldFirst, d);
            m_selection->setEnd(oldLast, d);
        }
        error(e.what());
        return;
    }
    calculate();
}

void LinRegModel::setStartIndex(int oneBased) {
    // The panel counts from 1, so 5 becomes index 4. Zero and negative numbers become the largest
    // 32-bit value and go the way of an index far past the end.
    moveRange(true, oneBased > 0 ? static_cast<std::uint32_t>(oneBased - 1) : 0xFFFFFFFFu);
}

void LinRegModel::setEndIndex(int oneBased) {
    moveRange(false, oneBased > 0 ? static_cast<std::uint32_t>(oneBased - 1) : 0xFFFFFFFFu);
}

void LinRegModel::setStartTime(const std::string & text) {
    moveRangeToTime(true, text);
}

void LinRegModel::setEndTime(const std::string & text) {
    moveRangeToTime(false, text);
}

void LinRegModel::moveRangeToTime(bool start, const std::string & text) {
    double x = 0;
    const Dim2DOutp * series = source();
    if (series == nullptr)
        return;
    if (!readNumbers({{text, &x}}))
        return;
    moveRange(start, FindXIndex(*series, DimValue(x)));
}
