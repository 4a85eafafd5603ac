/*
 * Builds the state of a salt options dialog from a salt database: the models, the species that fit
 * the chosen model, and the species text. A first pass over the library's species collects the
 * solutions and thereby settles the chosen index; a second pass needs that index to decide which
 * ions and salts to offer. Index 0 stands for the mixture model, a higher one for a single
 * solution. speciesText() later rebuilds the text from the state alone, without reading the
 * database again.
 */
#include "gui/simulation/SaltOptionsModel.h"

#include <algorithm>
#include <exception>
#include <set>
#include <sstream>

#include "platform/gui/MessageBoxes.h"
#include "substances/SaltBaseData.h"
#include "substances/SaltLibrary.h"
#include "substances/Species.h"

namespace MORVENA {

const char * const SaltOptionsModel::MIXTURE_MODEL = "Salt mixture model";

namespace {

const char * const WARNINGS = "Warnings during initialization of salt library:\n";

// Splits at white space, so the number of blanks between IDs does not matter, and repeated IDs
// collapse into one. An empty text gives an empty set.
std::set<std::string> words(const std::string & text) {
    std::set<std::string> ids;
    std::istringstream in(text);
    for (std::string id; in >> id;)
        ids.insert(id);
    return ids;
}

} // namespace

SaltListState SaltOptionsModel::update(const std::string & dbFile, const std::string & storedSpecies,
                                       const std::string & previousChoice, PLATFORM::MessageBoxes & boxes) {
    SaltListState state;
    // Set before the library is read, so that an early return keeps the stored species text and
    // still offers the mixture model.
    state.speciesText = storedSpecies;
    state.models.push_back(MIXTURE_MODEL);

    SALT_LIB::SaltLibrary lib;
    std::string error;
    if (!lib.readDatabase(dbFile, error)) {
        // An empty file name stays silent: without a database the dialog just shows the mixture
        // model.
        if (!dbFile.empty())
            boxes.messageDlg("Error reading salt database file:\n" + error, PLATFORM::MsgDlgType::Error,
                             PLATFORM::mbOK);
        return state;
    }
    error.clear();
    if (!lib.updateReferences(error)) {
        boxes.messageDlg("Error initializing the salt library: " + error, PLATFORM::MsgDlgType::Error,
                         PLATFORM::mbOK);
        return state;
    }

    const std::set<std::string> stored = words(storedSpecies);
    std::string result;
    int storedSolution = -1;
    for (const SALT_LIB::Species & s : lib.m_species) {
        if (s.m_kind != SALT_LIB::Species::SOLUTION)
            continue;
        state.models.push_back(s.m_id);
        if (stored.count(s.m_id) != 0) {
            // The entry just pushed is the last one; the mixture model holds 0, so the first
            // solution gets 1. With several stored solutions the last in library order is kept
            // here, though each goes into the text.
            storedSolution = static_cast<int>(state.models.size()) - 1;
            result += s.m_id + "  ";
        }
    }
    // An earlier choice that still exists wins over the stored list, even when it is the mixture
    // model (index 0).
    const auto previous = std::find(state.models.begin(), state.models.end(), previousChoice);
    if (!previousChoice.empty() && previous != state.models.end())
        state.selected = static_cast<int>(previous - state.models.begin());
    else
        state.selected = storedSolution >= 0 ? storedSolution : 0;
    // Stays false on the returns above, which tells the caller that pitzerEnabled holds no result
    // there.
    state.pitzerRuleApplied = true;
    state.pitzerEnabled = state.selected != 0;

    const bool single = state.selected != 0;
    std::string anhydrate;
    if (single) {
        try {
            anhydrate = lib.querySpecies(state.models[static_cast<std::size_t>(state.selected)])
                            ->saltBaseData()->m_anhydrate;
        }
        catch (std::exception & ex) {
            // Without the anhydrate no salt can be matched, so the check list stays empty and
            // speciesText keeps the stored text.
            boxes.messageDlg(std::string(WARNINGS) + ex.what(), PLATFORM::MsgDlgType::Information, PLATFORM::mbOK);
            return state;
        }
    }

    std::string warnings;
    for (const SALT_LIB::Species & s : lib.m_species) {
        if (s.m_id == "H2O" || s.m_kind == SALT_LIB::Species::SOLUTION)
            continue;
        bool offered = false;
        // Ions are offered for the mixture model only.
        if (s.m_kind == SALT_LIB::Species::ION)
            offered = !single;
        else if (s.m_kind == SALT_LIB::Species::SALT || s.m_kind == SALT_LIB::Species::OTHER) {
            if (!single)
                offered = true;
            else {
                try {
                    // Caught per species: an exception leaves out this one and adds a line to the
                    // warnings, while the loop goes on.
                    offered = s.saltBaseData()->m_anhydrate == anhydrate;
                }
                catch (std::exception & ex) {
                    warnings += std::string(ex.what()) + "\n";
                }
            }
        }
        if (!offered)
            continue;
        const bool isStored = stored.count(s.m_id) != 0;
        // species and checked must grow together, as they are matched by index.
        state.species.push_back(s.m_id);
        state.checked.push_back(isStored);
        if (isStored)
            result += s.m_id + "  ";
    }
    // Stored IDs that were not met as a solution or an offered species drop out of the text here.
    state.speciesText = result;
    if (!warnings.empty())
        boxes.messageDlg(WARNINGS + warnings, PLATFORM::MsgDlgType::Information, PLATFORM::mbOK);
    return state;
}

std::string SaltOptionsModel::speciesText(const SaltListState & state) {
    std::string text;
    // The test for > 0 comes before the cast, so a negative index cannot turn into a huge unsigned
    // one.
    if (state.selected > 0 && static_cast<std::size_t>(state.selected) < state.models.size())
        text += state.models[static_cast<std::size_t>(state.selected)] + "  ";
    for (std::size_t i = 0; i < state.species.size() && i < state.checked.size(); ++i)
        if (state.checked[i])
            text += state.species[i] + "  ";
    return text;
}

} // namespace MORVENA
