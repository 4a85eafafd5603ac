#ifndef GUI_TMORWALLEDITFORM_H
#define GUI_TMORWALLEDITFORM_H

#include "platform/gui/ModalForm.h"

namespace MORVENA {

/*! The wall definition dialog: created once at start and shown modally by its command.
    This build shows an empty form; the dialog's controls and checks are
    the editor's own. */
class TMorWallEditForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorWallEditForm(QWidget * parent = nullptr);
};

/*! The one instance; null before the main window's first show. */
extern TMorWallEditForm * MorWallEditForm;

} // namespace MORVENA

#endif // GUI_TMORWALLEDITFORM_H
