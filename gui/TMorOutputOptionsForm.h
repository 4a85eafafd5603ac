#ifndef GUI_TMOROUTPUTOPTIONSFORM_H
#define GUI_TMOROUTPUTOPTIONSFORM_H

#include "platform/gui/ModalForm.h"

namespace MORVENA {

/*! The output options dialog: created once at start and shown modally by its command.
    This build shows an empty form; the dialog's controls and checks are
    the editor's own. */
class TMorOutputOptionsForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorOutputOptionsForm(QWidget * parent = nullptr);
};

/*! The one instance; null before the main window's first show. */
extern TMorOutputOptionsForm * MorOutputOptionsForm;

} // namespace MORVENA

#endif // GUI_TMOROUTPUTOPTIONSFORM_H
