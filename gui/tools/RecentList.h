#ifndef GUI_RECENTLIST_H
#define GUI_RECENTLIST_H

#include <vector>

#include "base/Path.h"

namespace MORVENA {

/*! The recent projects of the "Recent projects" menu, newest first. Paths
    are equal when their normalised texts are equal (case matters). */
class RecentList {
public:
    explicit RecentList(const std::vector<ZBL::Path> & paths = std::vector<ZBL::Path>()) : m_entries(paths) {}

    /*! Puts \a path on top: removes equal entries, drops the oldest while the
        list holds \a maxSize or more, then inserts it first. With a size
        below 1 nothing is kept. */
    void add(const ZBL::Path & path, int maxSize);
    /*! Removes the entries equal to \a path; false when there was none. */
    bool remove(const ZBL::Path & path);
    /*! The entries without repeats, in order: what the settings store. */
    std::vector<ZBL::Path> stored() const;

    const std::vector<ZBL::Path> & entries() const { return m_entries; }
    bool empty() const { return m_entries.empty(); }

private:
    std::vector<ZBL::Path> m_entries;
};

} // namespace MORVENA

#endif // GUI_RECENTLIST_H
