#ifndef POST_PROCESSOR_CHART_DATA_DIALOGS_DATAFILEFILTER_H
#define POST_PROCESSOR_CHART_DATA_DIALOGS_DATAFILEFILTER_H

#include <string>

/*! The open-dialog filter of the post-processor's data files (result and
    climate files of all versions). */
std::string dataFileFilter();

/*! The file-name mask the open dialogs of data files start with. */
std::string dataFileMask();

#endif // POST_PROCESSOR_CHART_DATA_DIALOGS_DATAFILEFILTER_H
