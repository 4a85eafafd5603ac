#ifndef SUBSTANCES_IDINDEX_H
#define SUBSTANCES_IDINDEX_H

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace SALT_LIB {

/*! The position of the first entry with each ID of a table. A lookup finds
    what a search of the table from its front finds (IDs need not be unique:
    the first entry wins), in constant time, so that linking every record of
    a large database costs time in proportion to its size. The index refers
    to positions only and stays valid while the table's order is unchanged. */
class IdIndex {
public:
    /*! No position: the ID is not in the table. */
    static const std::size_t NPOS = static_cast<std::size_t>(-1);

    /*! Indexes \a table; \a idOf gives the ID of an entry. */
    template <typename T, typename IdOf>
    IdIndex(const std::vector<T> & table, IdOf idOf) {
        m_first.reserve(table.size());
        for (std::size_t i = 0; i < table.size(); ++i)
            m_first.emplace(idOf(table[i]), i);     // keeps the first position
    }

    /*! Position of the first entry whose ID is \a id, or NPOS. */
    std::size_t find(const std::string & id) const;

private:
    std::unordered_map<std::string, std::size_t> m_first;
};

} // namespace SALT_LIB

#endif // SUBSTANCES_IDINDEX_H
