#ifndef MODEL_MORMATERIALS_H
#define MODEL_MORMATERIALS_H

#include <iosfwd>
#include <string>
#include <vector>

#include "model/MaterialDescription.h"

class TiXmlElement;

namespace MORVENA {

class PathPlaceholders;

/*! The project's list of materials, in the order of the project file and of
    the editors' material list, with the language in which display names are
    taken from material files ("en"). Assignments refer to an entry by its
    name (FindMaterialByName). The class is the list itself; the editors use
    the vector operations directly.

    Section "[MATERIALS]" of the project file: one "[MATERIAL]" block per
    entry (see MaterialDescription).
*/
class MorMaterials : public std::vector<MaterialDescription> {
public:
    /*! Empty list, language "en". */
    MorMaterials();

    /*! Replaces the entries by those of the body of the "[MATERIALS]"
        section. Throws ZBL::Exception ending in "Error reading material data
        section:\n<text>": a line before the first "[MATERIAL]" header leaves
        the entries as they were; a rejected block leaves the entries before
        it. */
    void read(const std::string & data);

    /*! Loads the material file of every file reference, with the paths
        resolved by \a placeholders. A file that no longer exists is replaced
        by its successor named in the material file-name tables, else by a
        ".m6" file of the same name in its folder; the stored path changes
        only when the replacement was read. A reference without any file
        gives a warning and stays unloaded. Name and colour of every entry
        stay as stored.
        Throws ZBL::Exception for an unknown placeholder and for a material
        file that exists but cannot be read. */
    void readExternalMaterials(const PathPlaceholders & placeholders);

    /*! Writes the "[MATERIALS]" section (nothing for an empty list). File
        paths are first put into placeholder form. The section is composed
        completely before anything reaches \a out. Throws ZBL::Exception when
        an entry cannot be written. */
    void write(std::ostream & out, const PathPlaceholders & placeholders);

    /*! Appends a comment, the element "Materials" with one
        "MaterialReference" per file reference, and the separator comment to
        \a parent; nothing for an empty list. */
    void writeXML(TiXmlElement * parent) const;

    /*! Language id of the display names taken from material files. */
    std::string language;
};


/*! Predicate of the lookup of a material entry by name: exact comparison
    (same length, same bytes; case matters). The first matching entry of a
    linear search wins. */
class FindMaterialByName {
public:
    explicit FindMaterialByName(const std::string & name) : m_name(name) {}
    bool operator()(const MaterialDescription & m) const { return m.name() == m_name; }
private:
    std::string m_name;
};

} // namespace MORVENA

#endif // MODEL_MORMATERIALS_H
