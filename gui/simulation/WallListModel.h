#ifndef GUI_WALLLISTMODEL_H
#define GUI_WALLLISTMODEL_H

#include <string>
#include <vector>

#include "model/MorWallData.h"

namespace PLATFORM {
class MessageBoxes;
}

namespace MORVENA {

class MorConditions;

/*! The fields of the wall dialog, in its order: orientation, inclination,
    latitude, longitude, time zone, wall area. */
struct WallFields {
    std::string name;
    std::string values[MorWallData::NUM_WP];
    std::string units[MorWallData::NUM_WP];
};

/*! The wall list dialog without widgets: a working copy of the project's
    walls and of the wall references of its boundary conditions. Renames
    change the working references, which reach the project only together
    with the list (apply()), so that a cancelled list leaves no condition
    pointing at a name no wall bears. */
class WallListModel {
public:
    /*! The walls and the boundary conditions' wall references of \a c. */
    void load(const MorConditions & c);
    /*! Writes walls and references back into \a c (same conditions as
        loaded). */
    void apply(MorConditions & c) const;

    /*! The number of boundary conditions that refer to \a name. */
    int usersOf(const std::string & name) const;
    /*! Renames the references from \a oldName to \a newName. */
    void renameReferences(const std::string & oldName, const std::string & newName);
    std::vector<std::string> names() const;

    std::vector<MorWallData>    walls;
    std::vector<std::string>    references;     ///< per boundary condition: its wall name

    /*! The parameters in the dialog's order. */
    static const MorWallData::para_t FIELD_ORDER[MorWallData::NUM_WP];
    /*! The unit group of a parameter: "Deg", "h" (time zone), "m2" (area). */
    static const char * unitGroup(MorWallData::para_t p);

    /*! The fields of \a wall; \a unitLists gives per field the units its
        list offers. An unset parameter shows "0" with the list's second unit
        (its first when it holds one); a set one its value in its own unit
        (the list's first when it does not offer it); the time zone in "h". */
    static WallFields fields(const MorWallData & wall, const std::vector<std::vector<std::string>> & unitLists);

    /*! The checks of OK: the trimmed name must not be empty and, when it
        differs from \a currentName, not in \a existingNames (message boxes
        "Morvena Info"); each value must be a number (the number-entry
        messages). -1 when all pass, 0 for the name, 1 + field index for a
        value. */
    static int check(const WallFields & f, const std::string & currentName,
                     const std::vector<std::string> & existingNames, PLATFORM::MessageBoxes & boxes);

    /*! Stores the trimmed name and every value that is a number, under its
        keyword in its unit. */
    static void store(const WallFields & f, MorWallData & wall);
};

} // namespace MORVENA

#endif // GUI_WALLLISTMODEL_H
