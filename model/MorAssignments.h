#ifndef MODEL_MORASSIGNMENTS_H
#define MODEL_MORASSIGNMENTS_H

#include <iosfwd>
#include <string>
#include <vector>

#include "model/MorSelection.h"

class TiXmlElement;

namespace MORVENA {

/*! The project's assignment records in insertion order: the section
    "[ASSIGNMENTS]" of the project file. The class is the list itself and adds
    no members.

    Reading appends to the list. Writing groups the records by kind (a stable
    sort: MATERIAL records first, then boundary, initial, field and contact
    conditions, field and flux outputs and interfaces, each group in list
    order); the list itself keeps its order, and so does the version-6
    element.
*/
class MorAssignments : public std::vector<MorSelection> {
public:
    /*! Splits \a data into "[SELECTION]" blocks and appends one record per
        block. Throws ZBL::Exception "Error reading assigment data!" after
        sending the cause to the message handler (error, level -1); the
        records read before the failing block stay in the list. */
    void read(const std::string & data);

    /*! Writes the section (nothing for an empty list). Never throws: errors
        are reported and the section may then be incomplete. */
    void write(std::ostream & out) const;

    /*! Appends a comment, the element "Assignments" with one element per
        record in list order (boundary-condition records write none) and the
        separator comment; nothing for an empty list. */
    void writeXML(TiXmlElement * parent) const;
};

} // namespace MORVENA

#endif // MODEL_MORASSIGNMENTS_H
