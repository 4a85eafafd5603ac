#ifndef MATERIALS_MATERIALCATEGORY_H
#define MATERIALS_MATERIALCATEGORY_H

#include <iosfwd>
#include <string>

namespace MM {

/*! The categories of a material (brick, plaster, insulation ...): up to
    three ids of the keyword list MaterialCategory::CategoryID, 0 meaning
    none. Read from the value of the identification keyword "CATEGORY". */
class MaterialCategory {
public:
    /*! Number of category ids, 0 (INVALID) to 13 (MISC). */
    static const int NUM_CATEGORIES = 14;

    explicit MaterialCategory(int first = 0, int second = 0, int third = 0);

    /*! Back to the default-constructed state. */
    void clear();

    /*! Sets the categories from a "CATEGORY" value: up to three keywords or
        numbers separated by ',' or blanks; a part "-" ends the list.
        Throws ZBL::Exception "Invalid parameter value '<text>' for keyword
        'CATEGORY'!" when the first part is no category, or when any number
        lies outside 0 to 13. */
    void set(const std::string & text);

    /*! Display name of the material's category in \a language; for a
        material without first category, the language's text of the stored
        value (or the whole stored value). */
    std::string name(const std::string & language) const;

    /*! Display name of a category id in \a language; empty for id 0, for ids
        outside the list and for languages without a name. */
    static std::string categoryName(int id, const std::string & language);

    /*! Number of entries of the name table (14). */
    static unsigned int categoryCount();

    /*! The three category ids. */
    int         ids[3];
    /*! The "CATEGORY" value as last given to set(). */
    std::string text;
    /*! A language id, "de" after construction. */
    std::string language;
};

/*! The "CATEGORY" value: the keywords of the ids in force, separated by a
    blank, or the stored text when there is no first category. */
std::ostream & operator<<(std::ostream & out, const MaterialCategory & cat);

} // namespace MM

#endif // MATERIALS_MATERIALCATEGORY_H
