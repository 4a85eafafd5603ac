#ifndef BASE_KEYWORDINDEX_H
#define BASE_KEYWORDINDEX_H

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ZBL {

/*! Hash tables over compiled-in keyword lists, built once: type names to
    type indexes, and for every type each word of its keyword texts to the
    first entry that holds it.

    A keyword text is a keyword followed by its synonyms, separated by blanks
    and tabs. The index keeps views into the texts given to it: names and
    texts must live as long as the index (string literals of constant
    tables). Built completely before its first use, it is only read, so it may
    be shared between threads.
*/
class KeywordIndex {
public:
    /*! Adds the type \a name; its index is the number of types before it.
        A name given twice keeps its first index. */
    int addType(const char * name);

    /*! Adds the words of \a keywordText as entry \a entry of type \a type.
        Entries are searched in the order they are added: a word that an
        earlier entry (or an earlier word of this entry) holds keeps its
        first place. */
    void addEntry(int type, int entry, const char * keywordText);

    /*! The index of the type \a name (compared exactly), -1 when not listed
        or null. */
    int typeIndex(const char * name) const;

    /*! Looks \a word up in type \a type: the first entry holding it and
        whether it is a synonym there (not the first word of the entry's
        text). False when no entry holds it (an empty word never matches). */
    bool find(int type, std::string_view word, int & entry, bool & synonym) const;

private:
    struct Place {
        int     entry;
        bool    synonym;
    };
    std::unordered_map<std::string_view, int>                       m_types;
    std::vector<std::unordered_map<std::string_view, Place> >       m_words;
};

} // namespace ZBL

#endif // BASE_KEYWORDINDEX_H
