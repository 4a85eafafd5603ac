#ifndef MODEL_KEYWORDLIST_H
#define MODEL_KEYWORDLIST_H

#include <string>

/*! The keywords of all enumerations of the project model.

    Every enumeration value of the project file is stored as a keyword. For
    each enumeration type, addressed by its qualified type name such as
    "MorBoundaryCond::condition_t", the tables give for every value (index 0,
    1, ... in enumerator order) its keyword, the synonyms older files may use
    and a description for the user interface.

    Type names and keywords are compared exactly and case-sensitively. Readers
    accept a keyword or any of its synonyms (Enumeration, KeywordExists);
    writers always write the keyword (Keyword).

    The tables are constant and compiled in; hash tables over type names and
    keywords are built from them once, on first use. All operations are
    static and may be called from any thread. Returned texts point into the
    tables and stay valid for the life of the program. Errors are thrown as
    ZBL::Exception with one message. The material file has keyword tables of
    its own (MM::KeywordList), separate from these.
*/
class KeywordList {
public:
    KeywordList() = delete;

    /*! The keyword of value t of the type.
        Throws "Cannot determine keyword for enumeration type '%1' and index '%2'."
        for an unlisted type or an index outside 0..MaxIndex. */
    static const char * Keyword(const char * enumtype, int t);

    /*! True when kw is the keyword or a synonym of any value of the type.
        Throws the error of MaxIndex for an unlisted type. */
    static bool KeywordExists(const char * enumtype, const std::string & kw);

    /*! The lowest index whose keyword or synonyms hold kw. When synonymUsed
        is given it is set to true when kw matched a synonym, false when it
        matched the keyword.
        Throws the error of MaxIndex for an unlisted type, and "Cannot
        determine enumeration value for enumeration type '%1' and keyword
        '%2'." when no value holds kw. */
    static int Enumeration(const char * enumtype, const std::string & kw, bool * synonymUsed = nullptr);

    /*! The description of value t. When noDescription is given it is set to
        false on entry and to true when the value has no description; the
        keyword is then returned in its place.
        Throws "Cannot determine description for enumeration type '%1' and
        index '%2'." for an unlisted type or an index outside 0..MaxIndex. */
    static const char * Description(const char * enumtype, int t, bool * noDescription = nullptr);

    /*! The largest valid index of the type (number of values minus one).
        Throws "Invalid enumeration type '%1'." for an unlisted type. */
    static int MaxIndex(const char * enumtype);
};

#endif // MODEL_KEYWORDLIST_H
