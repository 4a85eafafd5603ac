#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_LINELENGTHEVALUATION_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_LINELENGTHEVALUATION_H

#include <memory>
#include <string>
#include <vector>

#include "post_processor/data/T2DSelection.h"

class Dim2DOutp;
class DimDataManager;
class DimValue;

namespace PLATFORM { class ChartModel; }

/*! What the line-length dialog shows: one row per data series of a chart
    with the lengths of its time series over a working selection that every
    listed series takes, and for the chosen row the time its values meet a
    condition beside the whole time of the range. */
class LineLengthEvaluation {
public:
    /*! One data series of the chart. */
    struct Row {
        std::string     seriesTitle;
        std::string     dataName;       ///< absolute file name ("" without a time series)
        std::string     count;          ///< number of points ("" without a time series)
        std::string     normLength;     ///< "norm. Length"
        std::string     fullLength;     ///< "full Length"
        Dim2DOutp *     series = nullptr;
    };

    explicit LineLengthEvaluation(DimDataManager & data);

    /*! Lists the data series of \a chart; false (nothing to show) when one
        is not a line series or none shows a time series. The working
        selection is a copy of the last time series' selection. */
    bool fill(const PLATFORM::ChartModel & chart);

    const std::vector<Row> & rows() const { return m_rows; }

    /*! The working selection and its series (valid after fill()). */
    const T2DSelection & selection() const { return *m_selection; }
    const Dim2DOutp & selectionSeries() const { return *m_selectionSeries; }
    /*! Sets the first (last) index of the working selection; an index out
        of range changes nothing and answers false. */
    bool setStartIndex(unsigned int index);
    bool setEndIndex(unsigned int index);
    /*! The start (end) lands on the first point not before \a time. */
    void setStartByTime(const DimValue & time);
    void setEndByTime(const DimValue & time);

    /*! The row whose section times are shown (index into rows()). */
    int     chosenRow = 0;
    /*! The section condition: line_length::Operator and limit. */
    int     op = 2;
    double  limit = 1.0;

    /*! Applies the working selection to every listed series and fills the
        length cells and the time texts; stops at a row whose range is empty
        ("Error") or flat, leaving later rows and the times as they were. */
    void recompute();

    const std::string & wholeTime() const { return m_wholeTime; }
    const std::string & sectionTime() const { return m_sectionTime; }

private:
    DimDataManager &                m_data;
    std::vector<Row>                m_rows;
    Dim2DOutp *                     m_selectionSeries = nullptr;
    std::unique_ptr<T2DSelection>   m_selection;
    std::string                     m_wholeTime;
    std::string                     m_sectionTime;
};

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_LINELENGTHEVALUATION_H
