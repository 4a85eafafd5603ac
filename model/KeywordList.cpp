#include "model/KeywordList.h"

#include <cstring>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "model/KeywordTables.h"

namespace {

/*! The table of a type name, nullptr when the name is not listed. The name
    must equal a listed name exactly, over its whole length and in case. */
const KeywordTables::Type * findType(const char * enumtype) {
    if (enumtype == nullptr)
        return nullptr;
    for (int i = 0; i < KeywordTables::TYPE_COUNT; ++i) {
        if (std::strcmp(KeywordTables::TYPES[i].name, enumtype) == 0)
            return &KeywordTables::TYPES[i];
    }
    return nullptr;
}

/*! The value t of a type, nullptr when the type is not listed or t is out of
    range. */
const KeywordTables::Value * findValue(const char * enumtype, int t) {
    const KeywordTables::Type * type = findType(enumtype);
    if (type == nullptr || t < 0 || t >= type->valueCount)
        return nullptr;
    return &type->values[t];
}

/*! The type name as given, for messages. */
std::string typeText(const char * enumtype) {
    return enumtype == nullptr ? std::string() : std::string(enumtype);
}

/*! The error of an unlisted type; callers other than MaxIndex report it
    under MaxIndex's name as well. */
[[noreturn]] void throwInvalidType(const char * enumtype) {
    throw ZBL::Exception(ZBL::FormatString("Invalid enumeration type '%1'.").arg(typeText(enumtype)),
                         "[KeywordList::MaxIndex]");
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

/*! Searches the keyword list of a value for kw as a whole word. Returns -1
    when it is not there, 0 when it is the first word (the keyword) and 1 when
    it is a later word (a synonym). An empty kw never matches. */
int findWord(const char * keywordList, const std::string & kw) {
    if (kw.empty())
        return -1;
    const char * p = keywordList;
    int word = 0;
    for (;;) {
        while (isBlank(*p))
            ++p;
        if (*p == '\0')
            return -1;
        const char * begin = p;
        while (*p != '\0' && !isBlank(*p))
            ++p;
        const std::size_t len = static_cast<std::size_t>(p - begin);
        if (len == kw.size() && kw.compare(0, len, begin, len) == 0)
            return word == 0 ? 0 : 1;
        ++word;
    }
}

/*! The index of the first value of the type holding kw and whether kw is a
    synonym there; -1 when no value holds it. Throws the error of MaxIndex for
    an unlisted type. */
int search(const char * enumtype, const std::string & kw, bool & synonym) {
    const KeywordTables::Type * type = findType(enumtype);
    if (type == nullptr)
        throwInvalidType(enumtype);
    for (int i = 0; i < type->valueCount; ++i) {
        const int found = findWord(type->values[i].keywordList, kw);
        if (found >= 0) {
            synonym = (found == 1);
            return i;
        }
    }
    return -1;
}

} // namespace

const char * KeywordList::Keyword(const char * enumtype, int t) {
    const KeywordTables::Value * value = findValue(enumtype, t);
    if (value == nullptr)
        throw ZBL::Exception(ZBL::FormatString("Cannot determine keyword for enumeration type '%1' and index '%2'.")
                                 .arg(typeText(enumtype)).arg(t),
                             "[KeywordList::Keyword]");
    return value->keyword;
}

bool KeywordList::KeywordExists(const char * enumtype, const std::string & kw) {
    bool synonym = false;
    return search(enumtype, kw, synonym) >= 0;
}

int KeywordList::Enumeration(const char * enumtype, const std::string & kw, bool * synonymUsed) {
    bool synonym = false;
    const int index = search(enumtype, kw, synonym);
    if (index < 0)
        throw ZBL::Exception(
            ZBL::FormatString("Cannot determine enumeration value for enumeration type '%1' and keyword '%2'.")
                .arg(typeText(enumtype)).arg(kw),
            "[KeywordList::Enumeration]");
    if (synonymUsed != nullptr)
        *synonymUsed = synonym;
    return index;
}

const char * KeywordList::Description(const char * enumtype, int t, bool * noDescription) {
    if (noDescription != nullptr)
        *noDescription = false;
    const KeywordTables::Value * value = findValue(enumtype, t);
    if (value == nullptr)
        throw ZBL::Exception(
            ZBL::FormatString("Cannot determine description for enumeration type '%1' and index '%2'.")
                .arg(typeText(enumtype)).arg(t),
            "[KeywordList::Description]");
    if (value->description == nullptr) {
        if (noDescription != nullptr)
            *noDescription = true;
        return value->keyword;
    }
    return value->description;
}

int KeywordList::MaxIndex(const char * enumtype) {
    const KeywordTables::Type * type = findType(enumtype);
    if (type == nullptr)
        throwInvalidType(enumtype);
    return type->valueCount - 1;
}
