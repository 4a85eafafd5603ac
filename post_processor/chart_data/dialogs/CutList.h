#ifndef POST_PROCESSOR_CHART_DATA_DIALOGS_CUTLIST_H
#define POST_PROCESSOR_CHART_DATA_DIALOGS_CUTLIST_H

#include <string>
#include <vector>

class ChartWindowServices;
class DataSheetFactory;
class DimDataManager;
class DimOutp;

namespace PLATFORM { class FileDialogs; }

/*! The data sets that the data sheets cut out of profiles and fields, as a
    cut list collects them: ids in list order, each looked up again when it
    is acted on. Ids whose data set is gone are dropped when the list is
    shown (Purge), so that the shown rows and the ids stay in step.
    Widget-free; the two cut-list dialogs show it. */
class CutList {
public:
    /*! \a data is not owned. */
    explicit CutList(DimDataManager * data) : m_data(data) {}

    /*! The position of \a id in \a ids; appended first when it is not there. */
    static int addOrFindId(std::vector<int> & ids, int id);

    const std::vector<int> & ids() const { return m_ids; }
    bool empty() const { return m_ids.empty(); }
    int AddOrFind(int id) { return addOrFindId(m_ids, id); }
    void Append(int id) { m_ids.push_back(id); }
    /*! Drops the id at \a position; false when there is none. */
    bool EraseAt(int position);
    void Clear() { m_ids.clear(); }
    /*! Drops the ids whose data set is gone. */
    void Purge();

    /*! The data set at \a position; null when there is none or it is gone. */
    DimOutp * DataAt(int position) const;
    /*! The data set's name and "2D-Output" for a time series, else
        "3D-Output". */
    static std::string KindText(const DimOutp & data);

    /*! Shows the data set at \a position in a sheet of \a sheets: a time
        series in the time-series sheet, a profile (when \a withProfiles) in
        the profile sheet with \a window for its cuts. False when nothing
        was shown. */
    bool ShowSheet(int position, DataSheetFactory * sheets, ChartWindowServices * window, bool withProfiles) const;
    /*! Asks for a file for the data set at \a position ("Data Files", ".dat",
        starting in the folder and with the name of the data set) and writes
        a time series, or (when \a withProfiles) a profile, there as a
        version-4 data file. False when nothing was written; a failed write
        is shown under "Error" (through the data manager's message boxes). */
    bool SaveAt(int position, PLATFORM::FileDialogs & dialogs, bool withProfiles) const;

private:
    DimDataManager *    m_data;
    std::vector<int>    m_ids;
};

#endif // POST_PROCESSOR_CHART_DATA_DIALOGS_CUTLIST_H
