#ifndef GUI_TMOROUTPUTGRIDEDITFORM_H
#define GUI_TMOROUTPUTGRIDEDITFORM_H

#include "platform/gui/ModalForm.h"

namespace MORVENA {

/*! The output grid dialog: created once at start and shown modally by its command.
    This build shows an empty form; the dialog's controls and checks are
    the editor's own. */
class TMorOutputGridEditForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorOutputGridEditForm(QWidget * parent = nullptr);
};

/*! The one instance; null before the main window's first show. */
extern TMorOutputGridEditForm * MorOutputGridEditForm;

} // namespace MORVENA

#endif // GUI_TMOROUTPUTGRIDEDITFORM_H
