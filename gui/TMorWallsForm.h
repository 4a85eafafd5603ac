#ifndef GUI_TMORWALLSFORM_H
#define GUI_TMORWALLSFORM_H

#include "platform/gui/ModalForm.h"

namespace MORVENA {

/*! The list of wall definitions: created once at start and shown modally by its command.
    This build shows an empty form; the dialog's controls and checks are
    the editor's own. */
class TMorWallsForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorWallsForm(QWidget * parent = nullptr);
};

/*! The one instance; null before the main window's first show. */
extern TMorWallsForm * MorWallsForm;

} // namespace MORVENA

#endif // GUI_TMORWALLSFORM_H
