#ifndef POST_PROCESSOR_CHART_DATA_DIALOGS_SERIESLIST_H
#define POST_PROCESSOR_CHART_DATA_DIALOGS_SERIESLIST_H

#include <set>
#include <string>
#include <vector>

#include "post_processor/chart_model/ProgressBarWrap.h"
#include "post_processor/chart_model/SeriesEnums.h"

class ChartManager;
class DataSheetFactory;
class DimDataManager;
class SeriesEditors;

namespace PLATFORM {
class ChartModel;
class FileDialogs;
class LineSeries;
class MessageBoxes;
}

/*! The line series of a chart window's current chart, one row each, and
    what the user does with one of them: rename, restyle, exchange, update,
    save or delete it, and reorder the series. Every change made is noted
    in the change set, which the caller gets however the dialog closes
    (the changes stay made). */
class SeriesList {
public:
    typedef std::set<SeriesEnums::TChangeSeriesKind> ChangeSet;

    SeriesList(DimDataManager & data, ChartManager & charts, PLATFORM::MessageBoxes & boxes,
               PLATFORM::FileDialogs & dialogs);

    /*! Lists the line data series of the current chart, in chart order. */
    void List();
    PLATFORM::ChartModel * Chart() const { return m_chart; }
    const std::vector<PLATFORM::LineSeries *> & Rows() const { return m_rows; }
    /*! The series of row \a row (-1: none); with \a fallback the first
        row's series stands in for none. */
    PLATFORM::LineSeries * SeriesOfRow(int row, bool fallback) const;
    bool CanDelete() const { return m_rows.size() > 1; }
    /*! Whether the series' data set can be read again. */
    bool CanUpdate(const PLATFORM::LineSeries * series) const;

    /*! New title of the series and the name of its data set. */
    bool Rename(PLATFORM::LineSeries * series, const std::string & title);
    bool EditLine(PLATFORM::LineSeries * series, SeriesEditors * editors);
    bool EditPoint(PLATFORM::LineSeries * series, SeriesEditors * editors);
    bool ChangeData(PLATFORM::LineSeries * series, SeriesEditors * editors);
    /*! Opens the sheet of the series' data set. */
    void OpenSheet(PLATFORM::LineSeries * series, DataSheetFactory * sheets);
    /*! Reads the series' data set again and refills its series. False with
        \a errorText when it could not be read; \a refilled tells whether
        the series were refilled. */
    bool Update(PLATFORM::LineSeries * series, std::string & errorText, bool & refilled);
    /*! Takes the series off the chart (with its data set when nothing else
        uses it); see the rules of the dialog. True when a series went. */
    bool Delete(PLATFORM::LineSeries * series);
    /*! The series of row \a from moves to row \a to, in the rows and in the
        chart (by as many places). */
    bool MoveRow(int from, int to);
    /*! Asks for a file and writes the series' data set into it (offering
        to make one from the series' points when it has none). */
    bool SaveData(PLATFORM::LineSeries * series);

    const ChangeSet & Changes() const { return m_changes; }
    ProgressBarWrap & progress() { return m_progress; }

private:
    void note(SeriesEnums::TChangeSeriesKind kind) { m_changes.insert(kind); }
    void removeSeries(PLATFORM::LineSeries * series);

    DimDataManager &                    m_data;
    ChartManager &                      m_charts;
    PLATFORM::MessageBoxes &            m_boxes;
    PLATFORM::FileDialogs &             m_dialogs;
    PLATFORM::ChartModel *              m_chart = nullptr;
    std::vector<PLATFORM::LineSeries *> m_rows;
    ChangeSet                           m_changes;
    ProgressBarWrap                     m_progress;
};

#endif // POST_PROCESSOR_CHART_DATA_DIALOGS_SERIESLIST_H
