#ifndef GUI_CONDITIONNAMECHECK_H
#define GUI_CONDITIONNAMECHECK_H

#include <string>
#include <vector>

class QLineEdit;

namespace MORVENA {

/*! The name check of the condition dialogs: a name must not be empty
    ("Every <kind> condition needs a unique identification name!", caption
    "Morvena Info") and, when it differs from the condition's own name, must
    not be carried by another condition of the list ("<A/An> <kind>
    condition with the name '<name>' does exist already. Please choose
    another name for this condition!"); the comparison is exact. The edit
    gets the focus after a message. */
class ConditionNameCheck {
public:
    /*! \a kind: "boundary", "initial", "field", "contact". */
    static bool check(QLineEdit * edit, const std::string & name, const std::string & ownName,
                      const std::vector<std::string> & taken, const std::string & kind);

    template <class List>
    static bool check(QLineEdit * edit, const std::string & name, const std::string & ownName, const List & list,
                      const std::string & kind)
    {
        std::vector<std::string> taken;
        for (const auto & c : list)
            taken.push_back(c.name);
        return check(edit, name, ownName, taken, kind);
    }
};

} // namespace MORVENA

#endif // GUI_CONDITIONNAMECHECK_H
