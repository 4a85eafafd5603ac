#ifndef GUI_TMORINITIALEDITFORM_H
#define GUI_TMORINITIALEDITFORM_H

#include "platform/gui/ModalForm.h"

namespace MORVENA {

/*! The initial condition dialog: created once at start and shown modally by its command.
    This build shows an empty form; the dialog's controls and checks are
    the editor's own. */
class TMorInitialEditForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorInitialEditForm(QWidget * parent = nullptr);
};

/*! The one instance; null before the main window's first show. */
extern TMorInitialEditForm * MorInitialEditForm;

} // namespace MORVENA

#endif // GUI_TMORINITIALEDITFORM_H
