#ifndef GUI_SALTOPTIONSMODEL_H
#define GUI_SALTOPTIONSMODEL_H

#include <string>
#include <vector>


namespace PLATFORM {
class MessageBoxes;
}

namespace MORVENA {

/*! The lists of the salt options dialog after an update. */
struct SaltListState {
    std::vector<std::string>    models;         ///< "Salt mixture model", then the solution IDs
    int                         selected = 0;   ///< the chosen model (0: mixture)
    std::vector<std::string>    species;        ///< the species offered in the check list
    std::vector<bool>           checked;        ///< per offered species
    std::string                 speciesText;    ///< the text of the species edit
    bool                        pitzerRuleApplied = false;  ///< the Pitzer check box was set by the update
    bool                        pitzerEnabled = false;      ///< ... enabled (single-salt model) or disabled and checked
};

/*! The salt options dialog without widgets: the list update on a database
    file, the species text. */
class SaltOptionsModel {
public:
    static const char * const MIXTURE_MODEL;    ///< "Salt mixture model"

    /*! The list update on the database \a dbFile with the stored species
        list \a storedSpecies and the model chosen before \a previousChoice
        (a model caption, "" for none). Errors and warnings go to \a boxes. */
    static SaltListState update(const std::string & dbFile, const std::string & storedSpecies,
                                const std::string & previousChoice, PLATFORM::MessageBoxes & boxes);

    /*! The species list after a check click: the chosen solution (not for
        the mixture model), then every checked species, each followed by two
        blanks. */
    static std::string speciesText(const SaltListState & state);

    /*! Whether "Use Pitzer model for density calculation also for single-salt
        model" is enabled: density checked and a salt solution chosen. */
    static bool pitzerEnabledByDensity(bool density, int selectedModel) { return density && selectedModel > 0; }
};

} // namespace MORVENA

#endif // GUI_SALTOPTIONSMODEL_H
