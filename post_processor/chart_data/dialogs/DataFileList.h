#ifndef POST_PROCESSOR_CHART_DATA_DIALOGS_DATAFILELIST_H
#define POST_PROCESSOR_CHART_DATA_DIALOGS_DATAFILELIST_H

#include <functional>
#include <string>
#include <vector>

#include "post_processor/chart_data/TDimOutpClass.h"
#include "post_processor/chart_model/ProgressBarWrap.h"

class DimDataManager;
class DimOutp;

namespace PLATFORM {
class FileDialogs;
class MessageBoxes;
}

/*! The modified data sets of a chart window offered for saving when it
    closes: which are listed, how the user marks them, and how each marked
    one is written as a version-4 text file.

    A data set keeps its "modified" mark until it was written; an existing
    file is only replaced when the user agreed (in the save dialog, or in a
    question when saving without the dialog). */
class DataFileList {
public:
    /*! Lists the modified data sets of \a data, sorted by name. */
    DataFileList(DimDataManager & data, PLATFORM::MessageBoxes & boxes, PLATFORM::FileDialogs & dialogs);

    const std::vector<TDimOutpClass> & Entries() const { return m_entries; }

    /*! Inverts the marks of entries \a first to \a last (clipped). */
    void InvertMarks(int first, int last);
    /*! Inverts every mark. */
    void SelectAll();
    void DeselectAll();
    /*! Inverts the marks of the climate series; the others stay. */
    void SelectClimateFiles();

    bool CanSave() const;
    bool CanSaveAsClimate() const;

    /*! Saves every marked entry (SaveDataSet()); the number written. */
    int SaveMarked(bool withoutQuestion);
    /*! Writes \a data as "<name without extension>.dat", asked for a file
        first unless \a withoutQuestion. True when it was written; a
        cancelled dialog, a refused replacement or a failed write (shown
        under "Error") answer false and leave the data set modified. */
    bool SaveDataSet(DimOutp & data, bool withoutQuestion);

    /*! The ids of the marked climate time series, in list order. */
    std::vector<int> ClimateKeys() const;

    ProgressBarWrap & progress() { return m_progress; }

private:
    DimDataManager &            m_data;
    PLATFORM::MessageBoxes &    m_boxes;
    PLATFORM::FileDialogs &     m_dialogs;
    std::vector<TDimOutpClass>  m_entries;
    ProgressBarWrap             m_progress;
};

#endif // POST_PROCESSOR_CHART_DATA_DIALOGS_DATAFILELIST_H
