#ifndef MODEL_MORSOLUTIONDEFINITION_H
#define MODEL_MORSOLUTIONDEFINITION_H

#include <iosfwd>
#include <string>
#include <vector>

class TiXmlElement;

namespace MORVENA {

/*! A salt solution: the salt species dissolved in it and their
    concentrations. Boundary conditions of salt transport and initial
    conditions of solution quantities refer to it by name. The salt
    library's solution record of a run derives from this class.

    Entry form in the "[CONDITIONS]" section (indentation n, keys at n + 2):

        [SOLUTION_DEFINITION]
          NAME                     = Sea water
          CONCENTRATION_TYPE       = MOLALITY
          SPECIES_NAMES            = Na+ Cl-
          SPECIES_CONCENTRATIONS   = 0.5 0.5

    The concentrations are stored without a unit: grams per 100 g of water
    for MASSFRAC, mol/kg for MOLALITY.
*/
class MorSolutionDefinition {
public:
    /*! How the concentrations are given; keyword list
        "MorSolutionDefinition::concentration_t". */
    enum concentration_t {
        MASSFRAC,   ///< Mass fraction of salt species mass over water mass
        MOLALITY,   ///< Molality of the salt species
        NUM_CONCENTRATION_TYPES
    };

    /*! Calls clear(). */
    MorSolutionDefinition();
    virtual ~MorSolutionDefinition();

    /*! Empties name, species lists and percentage; type MOLALITY. */
    void clear();

    /*! Reads an entry: the lines after its "[SOLUTION_DEFINITION]" heading,
        separated by '\n'. Blank lines are skipped. The detailed error is
        reported (error, level -1, "[MorSolutionDefinition::read]"), then
        ZBL::Exception "Error reading salt solution definition data!" is
        thrown. Unknown keywords are warned about (level 3) and skipped. */
    void read(const std::string & text);

    /*! Writes the entry, heading included, with \a indent blanks before the
        heading. NAME is left out when empty; SPECIES_NAMES and
        SPECIES_CONCENTRATIONS are each written only when their list is not
        empty, so that everything written reads back. Never throws. */
    void write(std::ostream & out, unsigned int indent) const;

    /*! Appends an empty comment and the element "SolutionDefinition" with
        the attribute "name" to \a parent. */
    void writeXML(TiXmlElement * parent) const;

    std::string             name;                   ///< Identification; boundary conditions refer to it.
    concentration_t         concentrationType;      ///< How the concentrations are given.
    std::vector<std::string> speciesNames;          ///< Salt species, in file order (single words).
    std::vector<double>     speciesConcentrations;  ///< One concentration per species, same order.
    std::string             percentage;             ///< Text of a PERCENTAGE line, kept as read.
};

} // namespace MORVENA

#endif // MODEL_MORSOLUTIONDEFINITION_H
