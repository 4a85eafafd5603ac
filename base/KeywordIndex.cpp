#include "base/KeywordIndex.h"

namespace ZBL {

namespace {

inline bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

int KeywordIndex::addType(const char * name) {
    const int index = static_cast<int>(m_words.size());
    auto inserted = m_types.emplace(std::string_view(name), index);
    if (!inserted.second)
        return inserted.first->second;
    m_words.emplace_back();
    return index;
}

void KeywordIndex::addEntry(int type, int entry, const char * keywordText) {
    std::unordered_map<std::string_view, Place> & words = m_words[static_cast<std::size_t>(type)];
    bool first = true;
    const char * p = keywordText;
    for (;;) {
        while (isBlank(*p))
            ++p;
        if (*p == '\0')
            return;
        const char * begin = p;
        while (*p != '\0' && !isBlank(*p))
            ++p;
        words.emplace(std::string_view(begin, static_cast<std::size_t>(p - begin)), Place{entry, !first});
        first = false;
    }
}

int KeywordIndex::typeIndex(const char * name) const {
    if (name == nullptr)
        return -1;
    auto it = m_types.find(std::string_view(name));
    return it == m_types.end() ? -1 : it->second;
}

bool KeywordIndex::find(int type, std::string_view word, int & entry, bool & synonym) const {
    if (type < 0 || static_cast<std::size_t>(type) >= m_words.size())
        return false;
    const std::unordered_map<std::string_view, Place> & words = m_words[static_cast<std::size_t>(type)];
    auto it = words.find(word);
    if (it == words.end())
        return false;
    entry = it->second.entry;
    synonym = it->second.synonym;
    return true;
}

} // namespace ZBL
