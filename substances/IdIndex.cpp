/*
 * Answers ID lookups with the map's find(), so an unknown ID adds no entry.
 */
#include "substances/IdIndex.h"

namespace SALT_LIB {

const std::size_t IdIndex::NPOS;

std::size_t IdIndex::find(const std::string & id) const {
    const std::unordered_map<std::string, std::size_t>::const_iterator it = m_first.find(id);
    return it == m_first.end() ? NPOS : it->second;
}

} // namespace SALT_LIB
