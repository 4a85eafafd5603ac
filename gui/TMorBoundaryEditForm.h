#ifndef GUI_TMORBOUNDARYEDITFORM_H
#define GUI_TMORBOUNDARYEDITFORM_H

#include "platform/gui/ModalForm.h"

namespace MORVENA {

/*! The boundary condition dialog: created once at start and shown modally by its command.
    This build shows an empty form; the dialog's controls and checks are
    the editor's own. */
class TMorBoundaryEditForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorBoundaryEditForm(QWidget * parent = nullptr);
};

/*! The one instance; null before the main window's first show. */
extern TMorBoundaryEditForm * MorBoundaryEditForm;

} // namespace MORVENA

#endif // GUI_TMORBOUNDARYEDITFORM_H
