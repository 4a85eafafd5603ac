/*
 * Maps table rows to scanned result files by key: the constructor stores the entries' keys in
 * group order, and row r stands for m_keys[r]. The choice itself lives in the selected flags of
 * the shared TDimOutpDirStruct, so row queries look the entry up afresh and ChosenPaths reads the
 * flags directly.
 */
#include "post_processor/chart_data/dialogs/ResultFileChoice.h"

#include <algorithm>

#include "post_processor/chart_data/ResultFolderScan.h"
#include "post_processor/chart_data/TDimOutpDirStruct.h"

ResultFileChoice::ResultFileChoice(TDimOutpDirStruct & dirs) : m_dirs(dirs) {
    for (const auto & group : m_dirs.entries)
        for (const TDimOutpClass & e : group)
            m_keys.push_back(e.key);
}

bool ResultFileChoice::Entry(int row, TDimOutpClass & entry) const {
    return row >= 0 && row < static_cast<int>(m_keys.size()) && m_dirs.GetEntry(entry, m_keys[row]);
}

std::vector<std::string> ResultFileChoice::RowTexts(int row) const {
    TDimOutpClass e;
    if (!Entry(row, e))
        return std::vector<std::string>(4);
    return {e.name, OutputTypeName(e.kind), e.headerText, e.current ? "true" : "false"};
}

bool ResultFileChoice::IsChosen(int row) const {
    TDimOutpClass e;
    return Entry(row, e) && e.selected;
}

// The range is clamped to the rows: with 3 rows, -1 to 5 toggles rows 0 to 2, and first above last
// toggles nothing.
void ResultFileChoice::ToggleRows(int first, int last) {
    for (int r = std::max(first, 0); r <= last && r < static_cast<int>(m_keys.size()); ++r)
        m_dirs.ToggleSelection(m_keys[r]);
}

void ResultFileChoice::Confirm(int highlighted) {
    if (m_dirs.SelectedCount() == 0 && highlighted >= 0 && highlighted < static_cast<int>(m_keys.size()))
        m_dirs.ToggleSelection(m_keys[highlighted]);
}

std::vector<std::string> ResultFileChoice::ChosenPaths() const {
    std::vector<std::string> paths;
    for (const auto & group : m_dirs.entries)
        for (const TDimOutpClass & e : group)
            if (e.selected)
                paths.push_back(e.path);
    return paths;
}
