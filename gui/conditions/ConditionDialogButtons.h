#ifndef GUI_CONDITIONDIALOGBUTTONS_H
#define GUI_CONDITIONDIALOGBUTTONS_H

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace PLATFORM {
class ModalForm;
}

namespace MORVENA {

/*! The button row of the condition dialogs: "&Help" at the left, "&Ok"
    (default, closes with OK) and "&Cancel" (closes with Cancel) at the
    right. The Help button's action is the dialog's own. */
class ConditionDialogButtons {
public:
    ConditionDialogButtons(PLATFORM::ModalForm * form, const char * helpName);

    /*! Opens the help topic \a keyword for \a form. */
    static void showHelp(QWidget * form, const char * keyword);

    QPushButton *   help;
    QPushButton *   ok;
    QPushButton *   cancel;
    QHBoxLayout *   row;
};

} // namespace MORVENA

#endif // GUI_CONDITIONDIALOGBUTTONS_H
