#ifndef MATERIALS_KEYWORDLIST_H
#define MATERIALS_KEYWORDLIST_H

#include <string>

namespace MM {

/*! The vocabulary of the material file.

    For every enumeration type of the material data model and the material
    functions, named by its class-qualified type name (for example
    "Material::ParaStorage"), the table gives for every value its keyword
    (followed by the synonyms older files use), a description and a default
    unit. All tables are constant and compiled in; every operation may be
    called from any thread.

    Readers accept every synonym, writers always write the keyword (the first
    word of the keyword text). Type names and keywords are compared exactly
    and case-sensitively.
*/
class KeywordList {
public:
    /*! The keyword (first word of the keyword text) of a value.
        Throws ZBL::Exception for an unknown type or a value without entry. */
    static const char * Keyword(const char * enumtype, int t);

    /*! The description of a value. Where the entry has none, the whole
        keyword text (keyword and synonyms) is returned and *no_description
        is set to true; otherwise it is set to false.
        Throws ZBL::Exception for an unknown type or a value without entry. */
    static const char * Description(const char * enumtype, int t, bool * no_description = nullptr);

    /*! The default unit name of a value, the empty text when it has none.
        Throws ZBL::Exception for an unknown type or a value without entry. */
    static const char * Unit(const char * enumtype, int t);

    /*! The largest value of a type. Throws for an unknown type. */
    static int MaxIndex(const char * enumtype);

    /*! True when kw is the keyword or a synonym of a value of the type.
        Throws for an unknown type. */
    static bool KeywordExists(const char * enumtype, const std::string & kw);

    /*! The value whose keyword text holds kw. *deprecated is set to true when
        kw matched a synonym, false when it matched the keyword.
        Throws ZBL::Exception when no value holds kw or the type is unknown. */
    static int Enumeration(const char * enumtype, const std::string & kw, bool * deprecated = nullptr);
};

} // namespace MM

#endif // MATERIALS_KEYWORDLIST_H
