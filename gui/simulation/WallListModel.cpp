/*
 * Holds the wall dialogs' data and rules without any widget. load() copies walls and per-condition
 * wall names out of the conditions, the list dialog works on these copies, and apply() writes both
 * back together. For a single wall, fields() turns parameters into text, check() tests the text
 * and store() turns it back into parameters. These three share FIELD_ORDER, so index i means the
 * same parameter in each of them.
 */
#include "gui/simulation/WallListModel.h"

#include <algorithm>

#include "base/StringUtils.h"
#include "model/KeywordList.h"
#include "model/MorConditions.h"
#include "platform/ValueText.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/MessageBoxes.h"

namespace MORVENA {

const MorWallData::para_t WallListModel::FIELD_ORDER[MorWallData::NUM_WP] = {
    MorWallData::ORIENTATION, MorWallData::INCLINATION, MorWallData::LATITUDE,
    MorWallData::LONGITUDE, MorWallData::TIMEZONE, MorWallData::WALLAREA
};

void WallListModel::load(const MorConditions & c) {
    walls = c.walls;
    references.clear();
    // One entry is pushed per boundary condition, even when its wall name is empty, because
    // apply() matches entries to conditions by position.
    for (const MorBoundaryCond & bc : c.boundaryConditions)
        references.push_back(bc.idNames[MorBoundaryCond::ID_WALLDATA]);
}

void WallListModel::apply(MorConditions & c) const {
    c.walls = walls;
    // Stops at the shorter of the two lists, so conditions beyond the loaded ones keep the name
    // they have.
    for (std::size_t i = 0; i < c.boundaryConditions.size() && i < references.size(); ++i)
        c.boundaryConditions[i].idNames[MorBoundaryCond::ID_WALLDATA] = references[i];
}

int WallListModel::usersOf(const std::string & name) const {
    // An empty name would otherwise count each condition whose reference is empty.
    if (name.empty())
        return 0;
    return static_cast<int>(std::count(references.begin(), references.end(), name));
}

void WallListModel::renameReferences(const std::string & oldName, const std::string & newName) {
    for (std::string & r : references)
        if (r == oldName)
            r = newName;
}

std::vector<std::string> WallListModel::names() const {
    std::vector<std::string> result;
    for (const MorWallData & w : walls)
        result.push_back(w.name);
    return result;
}

const char * WallListModel::unitGroup(MorWallData::para_t p) {
    if (p == MorWallData::TIMEZONE)
        return "h";
    if (p == MorWallData::WALLAREA)
        return "m2";
    return "Deg";
}

WallFields WallListModel::fields(const MorWallData & wall, const std::vector<std::vector<std::string>> & unitLists) {
    WallFields f;
    f.name = wall.name;
    for (int i = 0; i < MorWallData::NUM_WP; ++i) {
        const MorWallData::para_t p = FIELD_ORDER[i];
        const ZBL::Parameter & para = wall.para[p];
        // A field without a list of its own gets an empty one. The conditional yields a temporary,
        // which the reference keeps alive until the end of the pass.
        const std::vector<std::string> & units = static_cast<std::size_t>(i) < unitLists.size()
                                                     ? unitLists[static_cast<std::size_t>(i)]
                                                     : std::vector<std::string>();
        if (p == MorWallData::TIMEZONE) {
            f.units[i] = "h";
            f.values[i] = para.name.empty() ? "0" : PLATFORM::generalFormat(para.get_value(ZBL::Unit("h")));
            continue;
        }
        if (para.name.empty()) {
            f.values[i] = "0";
            // For an unset parameter a list { "Rad", "Deg" } gives "Deg" and { "m2" } gives "m2";
            // with no list the unit group itself is used.
            f.units[i] = units.size() > 1 ? units[1] : (units.empty() ? unitGroup(p) : units[0]);
            continue;
        }
        f.values[i] = PLATFORM::generalFormat(para.get_IO_value());
        const std::string own = para.IO_unit.name();
        // The parameter's own unit stays when the list offers it or when there is no list to
        // compare with; otherwise the first listed unit is taken.
        f.units[i] = std::find(units.begin(), units.end(), own) != units.end() || units.empty() ? own : units[0];
        // After such a change of unit the number has to be converted too, or the old figure would
        // stand beside the new unit.
        if (f.units[i] != own)
            f.values[i] = PLATFORM::generalFormat(para.get_value(ZBL::Unit(f.units[i])));
    }
    return f;
}

int WallListModel::check(const WallFields & f, const std::string & currentName,
                         const std::vector<std::string> & existingNames, PLATFORM::MessageBoxes & boxes) {
    const std::string name = ZBL::trim_copy(f.name, " \t\r\n");
    if (name.empty()) {
        boxes.messageBox("Every wall needs a unique identification name!", "Morvena Info", PLATFORM::MB_OK);
        return 0;
    }
    // existingNames may contain the wall's own name, so an unchanged name is let through before
    // the search.
    if (name != currentName && std::find(existingNames.begin(), existingNames.end(), name) != existingNames.end()) {
        boxes.messageBox("A wall with the name '" + name
                             + "' does exist already. Please choose another name for this wall!",
                         "Morvena Info", PLATFORM::MB_OK);
        return 0;
    }
    for (int i = 0; i < MorWallData::NUM_WP; ++i) {
        double v = 0;
        if (!PLATFORM::readDouble(f.values[i], v))
            return 1 + i;
    }
    return -1;
}

void WallListModel::store(const WallFields & f, MorWallData & wall) {
    wall.name = ZBL::trim_copy(f.name, " \t\r\n");
    for (int i = 0; i < MorWallData::NUM_WP; ++i) {
        double v = 0;
        // Text that does not parse leaves that parameter as it was, while the remaining ones are
        // still stored.
        if (PLATFORM::strToDouble(f.values[i], v))
            wall.para[FIELD_ORDER[i]].set(KeywordList::Keyword("MorWallData::para_t", FIELD_ORDER[i]), v, f.units[i]);
    }
}

} // namespace MORVENA
