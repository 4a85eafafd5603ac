/*
 * Measures the time series of a line chart over one shared index range, and how long the chosen
 * one meets a condition. fill() has to succeed first, because it builds the rows and the working
 * selection that the setters and recompute() rely on. The setters change only that working copy;
 * recompute() writes it into the series and turns the results into texts.
 */
#include "post_processor/analysis/dialogs/LineLengthEvaluation.h"

#include "platform/gui/ChartModel.h"
#include "platform/gui/LineSeries.h"
#include "post_processor/analysis/LineLength.h"
#include "post_processor/analysis/dialogs/AbsoluteDataName.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/data/Dim2DOutp.h"

LineLengthEvaluation::LineLengthEvaluation(DimDataManager & data) :
    m_data(data)
{
}

bool LineLengthEvaluation::fill(const PLATFORM::ChartModel & chart) {
    m_rows.clear();
    m_selectionSeries = nullptr;
    m_selection.reset();
    const std::size_t n = ChartSeriesHelpers::GetDataSeriesCount(chart);
    for (std::size_t i = 0; i < n; ++i) {
        const PLATFORM::ChartSeries * s = ChartSeriesHelpers::GetDataSeries(chart, i);
        // One series of another kind rejects the whole chart, and the rows gathered so far are
        // dropped with it.
        if (dynamic_cast<const PLATFORM::LineSeries *>(s) == nullptr) {
            m_rows.clear();
            return false;
        }
        Row row;
        row.seriesTitle = s->title;
        DimOutp * data = m_data.GetDataOfSeries(&chart, s);
        // A chart series without a time series still gets a row, with a null series pointer, so
        // row numbers keep matching the chart's data series.
        if (data != nullptr && data->outputType() == 1) {
            row.series = m_data.data2D(data->id());
            row.dataName = absoluteDataName(*data);
            row.count = std::to_string(data->size());
            // Overwritten by each further time series, so the last one supplies the working
            // selection.
            m_selectionSeries = row.series;
        }
        m_rows.push_back(row);
    }
    if (m_selectionSeries == nullptr)
        return false;
    m_selection.reset(new T2DSelection(m_selectionSeries, m_selectionSeries->selection()));
    chosenRow = 0;
    return true;
}

bool LineLengthEvaluation::setStartIndex(unsigned int index) {
    // The start may equal the end, which leaves a range of one point: with 100 points and an end
    // of 40, 40 is accepted and 41 refused.
    if (index >= m_selectionSeries->size() || index > m_selection->end(0))
        return false;
    m_selection->setStart(index, 0);
    m_selection->setStart(index, 1);
    return true;
}

bool LineLengthEvaluation::setEndIndex(unsigned int index) {
    if (index >= m_selectionSeries->size() || index < m_selection->start(0))
        return false;
    m_selection->setEnd(index, 0);
    m_selection->setEnd(index, 1);
    return true;
}

void LineLengthEvaluation::setStartByTime(const DimValue & time) {
    m_selection->setStartByValue(time, 0);
}

void LineLengthEvaluation::setEndByTime(const DimValue & time) {
    m_selection->setEndByValue(time, 0);
}

void LineLengthEvaluation::recompute() {
    // Both stay 0 when the chosen row has no time series, and the time texts then show zero.
    double whole = 0, section = 0;
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        Row & row = m_rows[r];
        if (row.series == nullptr)
            continue;
        Dim2DOutp & s = *row.series;
        s.setSelection(m_selection->start(0), m_selection->end(0));
        // The bounds are read back from the series, so the lengths cover the range it really holds
        // after taking the selection.
        const unsigned int i0 = s.selection().start(0), i1 = s.selection().end(0);
        line_length::Lengths lengths;
        const line_length::Status status = line_length::lengths(s, i0, i1, lengths);
        if (status == line_length::LENGTH_ERROR) {
            row.normLength = "Error";
            return;
        }
        if (status == line_length::LENGTH_FLAT)
            return;
        row.normLength = line_length::numberText(lengths.normalised);
        row.fullLength = line_length::numberText(lengths.full);
        if (static_cast<int>(r) == chosenRow)
            line_length::sectionTimes(s, i0, i1, limit, op, whole, section);
    }
    m_sectionTime = line_length::numberText(section);
    m_wholeTime = line_length::numberText(whole);
}
