#include "model/KeywordList.h"

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/KeywordIndex.h"
#include "model/KeywordTables.h"

namespace {

/*! The look-up tables of all types, built on first use. */
const ZBL::KeywordIndex & keywordIndex() {
    static const ZBL::KeywordIndex index = [] {
        ZBL::KeywordIndex idx;
        for (int t = 0; t < KeywordTables::TYPE_COUNT; ++t) {
            const KeywordTables::Type & type = KeywordTables::TYPES[t];
            // a name listed twice means its first table
            if (idx.addType(type.name) != t)
                continue;
            for (int v = 0; v < type.valueCount; ++v)
                idx.addEntry(t, v, type.values[v].keywordList);
        }
        return idx;
    }();
    return index;
}

/*! The table of a type name, nullptr when the name is not listed. The name
    must equal a listed name exactly, over its whole length and in case. */
const KeywordTables::Type * findType(const char * enumtype) {
    const int t = keywordIndex().typeIndex(enumtype);
    return t < 0 ? nullptr : &KeywordTables::TYPES[t];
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

/*! The index of the first value of the type holding kw as a whole word and
    whether kw is a synonym there; -1 when no value holds it. Throws the
    error of MaxIndex for an unlisted type. */
int search(const char * enumtype, const std::string & kw, bool & synonym) {
    const ZBL::KeywordIndex & index = keywordIndex();
    const int type = index.typeIndex(enumtype);
    if (type < 0)
        throwInvalidType(enumtype);
    int value = -1;
    if (!index.find(type, kw, value, synonym))
        return -1;
    return value;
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
