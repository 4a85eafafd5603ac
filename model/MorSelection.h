#ifndef MODEL_MORSELECTION_H
#define MODEL_MORSELECTION_H

#include <bitset>
#include <cstdint>
#include <iosfwd>
#include <string>

#include "base/Rectangle.h"

class TiXmlElement;

namespace MORVENA {

/*! One assignment record: binds a material, a condition, an output or an
    interface, named by its kind and name, to a rectangle of grid elements
    (first column, first row, last column, last row, counted from 0, both ends
    included) and to the elements themselves or some of their sides.

    Block form in the "[ASSIGNMENTS]" section (indentation n, keys at n + 2):

        [SELECTION]
          TYPE                     = BOUNDARYCOND
          RANGE                    = 0 3 12 3
          NAME                     = Outside
          LOCATION                 = LEFT TOP
          CONDITION_TYPE           = HEATCOND

    LOCATION is written only when a location is set, CONDITION_TYPE only for
    boundary, initial and field conditions. NAME and CONDITION_TYPE are left
    out when empty, since the reader refuses a keyword without value.
    A plain copyable value class.
*/
class MorSelection {
public:
    /*! What is assigned; keyword list "MorSelection::assignment_t"
        ("OUTPUT" is a synonym of both output kinds and reads as FIELDOUTPUT). */
    enum assignment_t {
        MATERIAL,       ///< Material
        BOUNDARYCOND,   ///< Boundary condition
        INITIALCOND,    ///< Initial condition
        FIELDCOND,      ///< Field condition
        CONTACTCOND,    ///< Contact condition
        FIELDOUTPUT,    ///< Field output
        FLUXOUTPUT,     ///< Flux output
        INTERFACE,      ///< Construction interface/surface (keyword "Interface")
        NUM_A           ///< No kind
    };

    /*! Where in the range the thing applies; keyword list
        "MorSelection::location_t". */
    enum location_t {
        ELEMENT,
        LEFT,
        RIGHT,
        TOP,
        BOTTOM,
        NUM_L
    };

    /*! Type none (NUM_A), no location, range (-1,-1,-1,-1), empty texts.
        The reference id is not set (reading sets it to 0). */
    MorSelection();
    /*! The given type, no location, range (0,0,0,0), empty texts. */
    explicit MorSelection(assignment_t t);

    /*! Reads the keyword lines of one block (without its "[SELECTION]" line,
        lines separated by '\n'). Throws ZBL::Exception "Error reading
        selection/assignment definition!" after sending the cause to the
        message handler (error, level -1). The record keeps what the lines
        before the failing one set. */
    void read(const std::string & data);

    /*! Writes one block with \a indent blanks before "[SELECTION]", followed
        by an empty line. Never throws: errors are reported. */
    void write(std::ostream & out, unsigned int indent) const;

    /*! Appends the block that write() writes to \a text (on an error, the
        text up to it, as write() leaves it in the stream). */
    void appendText(std::string & text, unsigned int indent) const;

    /*! Appends an empty comment and the version-6 element "Assignment" to
        \a parent; records of kind BOUNDARYCOND append nothing.
        Throws std::runtime_error for a kind or location without a
        version-6 name. */
    void writeXML(TiXmlElement * parent) const;

    /*! Equal kind, locations, range, name and condition type (the reference
        id takes no part). */
    bool operator==(const MorSelection & other) const;
    bool operator!=(const MorSelection & other) const { return !(*this == other); }
    /*! Orders by kind only (the assignments list sorts stably with it). */
    bool operator<(const MorSelection & other) const { return type < other.type; }

    /*! Sets the reference id; the name becomes "VOID" for the id -1 and
        \a refName otherwise. */
    void setReference(int id, const std::string & refName);

    /*! Range and sides for display: "c1,r1 - c2,r2", followed, when ELEMENT
        is not set, by " : Left", " : Right", " : Top", " : Bottom" for each
        set side. */
    std::string rangeText() const;

    /*! Version-6 names of kinds ("" for BOUNDARYCOND) and locations. Throw
        std::runtime_error "Implement selection assignment type!!!" or
        "Implement selection location type!!!" for other values. */
    static std::string assignment2Q6String(int t);
    static std::string location2Q6String(int loc);

    std::int32_t            type;           ///< An assignment_t value; NUM_A for none.
    std::bitset<NUM_L>      location;       ///< One flag per location_t value.
    ZBL::rectangle<int>     range;          ///< left/top/right/bottom = first column/first row/last column/last row.
    std::string             name;           ///< Name of the assigned thing.
    std::string             conditionType;  ///< Type keyword of the referenced condition (unchecked).
    std::int32_t            referenceId;    ///< Id for the version-6 export; not stored in the project file.
};

} // namespace MORVENA

#endif // MODEL_MORSELECTION_H
