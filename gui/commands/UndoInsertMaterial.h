#ifndef GUI_UNDOINSERTMATERIAL_H
#define GUI_UNDOINSERTMATERIAL_H

#include "gui/commands/UndoListEntryActions.h"
#include "model/MaterialDescription.h"

namespace MORVENA {

/*! Project materials as a list of the list actions. */
template <>
struct UndoListTraits<UndoListKind::MATERIAL> {
    typedef MaterialDescription Entry;
    static std::vector<MaterialDescription> & list(MorProject & project) { return project.materials; }
    static const std::string & name(const Entry & entry) { return entry.name(); }
    static constexpr const char * insertPrefix = "Insert material '";
};

/*! A material inserted into the project's list ("Insert material '<name>'"). */
typedef UndoInsertEntry<UndoListKind::MATERIAL> UndoInsertMaterial;

} // namespace MORVENA

#endif // GUI_UNDOINSERTMATERIAL_H
