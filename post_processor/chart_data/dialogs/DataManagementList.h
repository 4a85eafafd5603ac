#ifndef POST_PROCESSOR_CHART_DATA_DIALOGS_DATAMANAGEMENTLIST_H
#define POST_PROCESSOR_CHART_DATA_DIALOGS_DATAMANAGEMENTLIST_H

#include <string>
#include <vector>

#include "post_processor/chart_model/ProgressBarWrap.h"

class ChartWindowServices;
class DataSheetFactory;
class DimDataManager;

namespace PLATFORM {
class ChartModel;
class FileDialogs;
class MessageBoxes;
}

/*! Every data set of a chart window with how it is used: import of data
    files, removal of data sets nothing uses, and their sheets. */
class DataManagementList {
public:
    /*! How a data set is used, as its icon shows it. */
    enum Usage { InSelectedChart = 0, InOtherChart = 1, ParentReference = 2, NotReferenced = 3 };

    DataManagementList(DimDataManager & data, PLATFORM::MessageBoxes & boxes, PLATFORM::FileDialogs & dialogs);

    /*! The chart whose data sets count as "in selected Chart". */
    void SetChart(const PLATFORM::ChartModel * chart) { m_chart = chart; }

    /*! The ids of all data sets, one per row. */
    std::vector<int> Ids() const;
    bool IsEmpty() const;
    /*! NotReferenced for an id without data set. */
    Usage UsageOf(int id) const;

    /*! Asks for a data file and reads it; the new data set's id, or -1
        (cancelled, or the reader's error shown under "Error"). */
    int Import();
    /*! Removes data set \a id unless it is gone ("Data set not valid!") or
        used ("You cannot remove referenced data!"); true when removed. */
    bool Remove(int id);
    /*! Opens the sheet of data set \a id by its kind; "Unknown Data!" for a
        kind without sheet; nothing for an id without data set or without
        \a sheets. True when the sheet reported changes. */
    bool OpenSheet(int id, DataSheetFactory * sheets, ChartWindowServices * window);

    ProgressBarWrap & progress() { return m_progress; }

private:
    DimDataManager &                m_data;
    PLATFORM::MessageBoxes &        m_boxes;
    PLATFORM::FileDialogs &         m_dialogs;
    const PLATFORM::ChartModel *    m_chart = nullptr;
    ProgressBarWrap                 m_progress;
};

#endif // POST_PROCESSOR_CHART_DATA_DIALOGS_DATAMANAGEMENTLIST_H
