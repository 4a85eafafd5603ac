#ifndef GUI_SOLUTIONDEFINITIONMODEL_H
#define GUI_SOLUTIONDEFINITIONMODEL_H

#include <string>
#include <utility>
#include <vector>

#include "model/MorSolutionDefinition.h"

namespace MORVENA {

class MorConditions;
class MorProject;

/*! One row of the concentration list: a species ID and the text of its
    concentration. */
typedef std::pair<std::string, std::string> ConcentrationRow;

/*! The solution definition dialogs without widgets: names, the rows of the
    concentration list, storing the rows and the references of conditions. */
class SolutionDefinitionModel {
public:
    /*! The title of the value column: "Mass fraction [g/100 g]" (type 0),
        "Molality [mol/kg]" (else). */
    static std::string columnTitle(int concentrationType);

    /*! The first free name from \a base among \a names: the base itself for
        an empty list; else the base without a trailing "[...]" suffix (and
        the blanks before it; a base that begins with "[" stays whole), then
        "<base> [2]", "<base> [3]" ... */
    static std::string uniqueSolutionName(const std::string & base, const std::vector<std::string> & names);

    /*! The names of \a definitions in order. */
    static std::vector<std::string> names(const std::vector<MorSolutionDefinition> & definitions);

    /*! The rows for \a def: one per ID of the species list (split at white
        space) that is no solid salt and no other species of the database
        \a dbFile (all IDs when it cannot be read), with the definition's
        concentration of that ID in general format ("" when it has none). */
    static std::vector<ConcentrationRow> rows(const MorSolutionDefinition & def, const std::string & speciesList,
                                              const std::string & dbFile);

    /*! Stores the rows into \a def: numbers with '.' or ',' that are greater
        than 0 are kept, empty values and numbers up to 0 are left out; the
        IDs of values that are no numbers are returned (and left out). */
    static std::vector<std::string> storeRows(const std::vector<ConcentrationRow> & rows,
                                              MorSolutionDefinition & def);

    /*! Whether a boundary or initial condition of \a conditions refers to
        the solution definition \a name. */
    static bool inUse(const MorConditions & conditions, const std::string & name);
};

} // namespace MORVENA

#endif // GUI_SOLUTIONDEFINITIONMODEL_H
