/*
 * Looks up, toggles, counts and clears the scanned entries across all groups. Keys are searched
 * linearly in group order, so lookups rely on the distinct keys that ScanResultFolders() assigns.
 */
#include "post_processor/chart_data/TDimOutpDirStruct.h"

bool TDimOutpDirStruct::GetEntry(TDimOutpClass & entry, int key) const {
    for (const auto & list : entries)
        for (const TDimOutpClass & e : list)
            if (e.key == key) {
                // The caller gets a copy, so changing it does not affect the list.
                entry = e;
                return true;
            }
    return false;
}

bool TDimOutpDirStruct::ToggleSelection(int key) {
    for (auto & list : entries)
        for (TDimOutpClass & e : list)
            if (e.key == key) {
                e.selected = !e.selected;
                return true;
            }
    return false;
}

int TDimOutpDirStruct::SelectedCount() const {
    int count = 0;
    for (const auto & list : entries)
        for (const TDimOutpClass & e : list)
            count += e.selected ? 1 : 0;
    return count;
}

void TDimOutpDirStruct::Clear() {
    projectPath.clear();
    // The arrays keep one slot per group; only their contents are emptied.
    for (std::string & f : folders)
        f.clear();
    for (auto & list : entries)
        list.clear();
}
