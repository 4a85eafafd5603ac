/*
 * Keeps project paths in order, newest first. add() calls remove() before inserting, so a path
 * added again moves to the front.
 */
#include "gui/tools/RecentList.h"

#include <algorithm>

namespace MORVENA {

void RecentList::add(const ZBL::Path & path, int maxSize) {
    remove(path);
    if (maxSize < 1) {
        m_entries.clear();
        return;
    }
    // With maxSize 3 and entries A, B, C, adding D drops C and leaves D, A, B.
    while (m_entries.size() >= static_cast<std::size_t>(maxSize))
        m_entries.pop_back();
    m_entries.insert(m_entries.begin(), path);
}

bool RecentList::remove(const ZBL::Path & path) {
    const std::size_t before = m_entries.size();
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [&](const ZBL::Path & p) { return p.str() == path.str(); }),
                    m_entries.end());
    return m_entries.size() != before;
}

std::vector<ZBL::Path> RecentList::stored() const {
    std::vector<ZBL::Path> result;
    // The constructor takes repeats as they come; here the first one, the newest, is kept.
    for (const ZBL::Path & p : m_entries)
        if (std::none_of(result.begin(), result.end(), [&](const ZBL::Path & q) { return q.str() == p.str(); }))
            result.push_back(p);
    return result;
}

} // namespace MORVENA
