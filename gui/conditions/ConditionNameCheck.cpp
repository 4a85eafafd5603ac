/*
 * Refuses an empty name or one that another condition of the list carries, shows the reason, puts
 * the focus back into the edit and returns false.
 */
#include "gui/conditions/ConditionNameCheck.h"

#include <algorithm>

#include <QLineEdit>

#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"

namespace MORVENA {

bool ConditionNameCheck::check(QLineEdit * edit, const std::string & name, const std::string & ownName,
                               const std::vector<std::string> & taken, const std::string & kind)
{
    if (name.empty()) {
        PLATFORM::GuiServices::messageBoxes().messageBox(
            "Every " + kind + " condition needs a unique identification name!", "Morvena Info", PLATFORM::MB_OK);
        edit->setFocus();
        return false;
    }
    // The taken names can include the edited condition's own, so an unchanged name passes before
    // the list is searched.
    if (name != ownName && std::find(taken.begin(), taken.end(), name) != taken.end()) {
        // Of the four kinds only "initial" starts with a vowel; another such kind would need its
        // article here.
        const std::string article = kind == "initial" ? "An " : "A ";
        PLATFORM::GuiServices::messageBoxes().messageDlg(
            article + kind + " condition with the name '" + name +
                "' does exist already. Please choose another name for this condition!",
            PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        edit->setFocus();
        return false;
    }
    return true;
}

} // namespace MORVENA
