#ifndef MODEL_MORINITIALCOND_H
#define MODEL_MORINITIALCOND_H

#include <iosfwd>
#include <string>

#include "base/Parameter.h"

class TiXmlElement;

namespace MORVENA {

class MorSolutionDefinition;

/*! An initial condition: the starting value of one state quantity for the
    ranges that assignments of type INITIALCOND attach it to by name. A
    condition of a solution quantity also names the solution definition
    whose composition it uses.

    Entry form in the "[CONDITIONS]" section (indentation n, keys at n + 2):

        [INIT_COND]
          NAME                     = Start
          TYPE                     = RELHUM
          VALUE                    = 80 %

    Plain copyable value class.
*/
class MorInitialCond {
public:
    /*! Initialised quantities; keyword list "MorInitialCond::condition_t". */
    enum condition_t {
        TEMPER,     ///< Temperature
        MSTCONT,    ///< Volumetric liquid moisture content
        MSTMASS,    ///< Total moisture mass density
        RELHUM,     ///< Relative humidity
        CAPPRESS,   ///< Capillary pressure
        GASPRESS,   ///< Air (gas) pressure
        VOCMASS,    ///< VOC mass density in the material
        SOLMASS,    ///< Solution mass density
        SOLCONT,    ///< Volumetric solution content
        SALTMASS,   ///< Salt mass density
        NUM_IC      ///< Number of quantities; also "undefined"
    };

    /*! Calls clear(). */
    MorInitialCond();

    /*! Type undefined, name and referenced name emptied, value cleared,
        no solution link, used false. */
    void clear();

    /*! Reads an entry: its keyword lines without the "[INIT_COND]" header,
        separated by '\n'. Blank lines are skipped. The detailed error is
        reported (error, level -1, "[MorInitialCond::read]"), then
        ZBL::Exception "Error reading initial condition data!" is thrown. */
    void read(const std::string & text);

    /*! Writes the entry with \a indent blanks before its header; the NAME
        line is left out when the name is empty. Never throws. */
    void write(std::ostream & out, unsigned int indent) const;

    /*! Appends an empty comment and the version-6 element
        "InitialCondition" to \a parent. */
    void writeXML(TiXmlElement * parent) const;

    condition_t             type;           ///< The initialised quantity.
    std::string             name;           ///< Name; assignments refer to it.
    std::string             referencedName; ///< Solution definition of a solution quantity.
    ZBL::Parameter          value;          ///< Initial value (base unit); given when its name is not empty.
    /*! The solution definition named by referencedName; linked before a run
        outside this class, not owned. */
    const MorSolutionDefinition * solution;
    bool                    used;           ///< Referred to by an assignment of the run; not stored.
};

} // namespace MORVENA

#endif // MODEL_MORINITIALCOND_H
