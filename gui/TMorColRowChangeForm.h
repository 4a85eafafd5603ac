#ifndef GUI_TMORCOLROWCHANGEFORM_H
#define GUI_TMORCOLROWCHANGEFORM_H

#include "platform/gui/ModalForm.h"

namespace MORVENA {

/*! The column and row width dialog: created once at start and shown modally by its command.
    This build shows an empty form; the dialog's controls and checks are
    the editor's own. */
class TMorColRowChangeForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorColRowChangeForm(QWidget * parent = nullptr);
};

/*! The one instance; null before the main window's first show. */
extern TMorColRowChangeForm * MorColRowChangeForm;

} // namespace MORVENA

#endif // GUI_TMORCOLROWCHANGEFORM_H
