#ifndef POST_PROCESSOR_CHART_DATA_TDIMOUTPDIRSTRUCT_H
#define POST_PROCESSOR_CHART_DATA_TDIMOUTPDIRSTRUCT_H

#include <array>
#include <deque>
#include <string>

#include "post_processor/chart_data/TDimOutpClass.h"

/*! The result folders of a version-4 project and the result files in them,
    by group: fields, fluxes, loads, sources and material properties. */
class TDimOutpDirStruct {
public:
    enum Group { Fields = 0, Fluxes, Loads, Sources, MatProps, GroupCount };

    /*! Copies the first entry with \a key (groups in order); false when
        none has it. */
    bool GetEntry(TDimOutpClass & entry, int key) const;
    /*! Inverts the selection of the first entry with \a key. */
    bool ToggleSelection(int key);
    int SelectedCount() const;
    /*! Empties every text and list. */
    void Clear();

    std::string                                         projectPath;
    std::array<std::string, GroupCount>                 folders;    ///< empty: no folder found
    std::array<std::deque<TDimOutpClass>, GroupCount>   entries;
};

#endif // POST_PROCESSOR_CHART_DATA_TDIMOUTPDIRSTRUCT_H
