#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_LINREGMODEL_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_LINREGMODEL_H

#include <cstdint>
#include <memory>
#include <string>

#include "post_processor/analysis/dialogs/FitDialogModel.h"

class T2DSelection;

/*! The linear regression y = a + b x over an index range of the charted
    time series, recalculated whenever the range changes. The range is the
    dialog's own copy of the series' selection: the series' selection never
    changes. The panel shows 1-based indices. */
class LinRegModel : public FitDialogModel {
public:
    LinRegModel(ChartWindowServices & window, PLATFORM::MessageBoxes & boxes);
    ~LinRegModel() override;

    /*! Takes the series of \a chart (a line chart with one data series
        showing any time series) and its selection, and fits; false when the
        chart does not suit (the dialog is then not shown). */
    bool start(PLATFORM::ChartModel * chart);
    /*! The fit over the range: the last approximation leaves the chart, the
        new one is added and shown. A range that cannot be fitted (fewer
        than 2 different times) shows "Calculation not possible \n..." and
        empties the results. Nothing while not started or when the series
        has gone. */
    void calculate();

    /*! The range's first (last) point by its 1-based index; recalculates
        when it changed. An index outside the series shows the range error
        and keeps the range. */
    void setStartIndex(int oneBased);
    void setEndIndex(int oneBased);
    /*! The range's first (last) point by a time: the first point at or
        after it. A text that is no number shows the conversion error and
        keeps the range. */
    void setStartTime(const std::string & text);
    void setEndTime(const std::string & text);

    // --- what the panel shows ---
    std::uint32_t first() const;            ///< 0-based
    std::uint32_t last() const;             ///< 0-based
    std::uint32_t pointCount() const;
    std::string startTimeText() const;
    std::string endTimeText() const;
    const std::string & aText() const { return m_aText; }
    const std::string & bText() const { return m_bText; }

private:
    /*! Applies a new first or last index; recalculates when the range changed. */
    void moveRange(bool start, std::uint32_t index);
    /*! The same for the first point at or after the time \a text. */
    void moveRangeToTime(bool start, const std::string & text);
    std::string timeText(std::uint32_t index) const;

    bool                            m_active = false;
    std::unique_ptr<T2DSelection>   m_selection;
    std::string                     m_aText;
    std::string                     m_bText;
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_LINREGMODEL_H
