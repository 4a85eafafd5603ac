#ifndef POST_PROCESSOR_ANALYSIS_DIALOGS_ABSOLUTEDATANAME_H
#define POST_PROCESSOR_ANALYSIS_DIALOGS_ABSOLUTEDATANAME_H

#include <string>

class DimOutp;

/*! The file name of \a data as an absolute path, as the evaluation
    dialogs list it; the name as it stands when it cannot be made absolute. */
std::string absoluteDataName(const DimOutp & data);

#endif // POST_PROCESSOR_ANALYSIS_DIALOGS_ABSOLUTEDATANAME_H
