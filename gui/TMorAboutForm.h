#ifndef GUI_TMORABOUTFORM_H
#define GUI_TMORABOUTFORM_H

#include "platform/gui/ModalForm.h"

namespace MORVENA {

/*! The about box: created once at start and shown modally by its command.
    This build shows an empty form; the dialog's controls and checks are
    the editor's own. */
class TMorAboutForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorAboutForm(QWidget * parent = nullptr);
};

/*! The one instance; null before the main window's first show. */
extern TMorAboutForm * MorAboutForm;

} // namespace MORVENA

#endif // GUI_TMORABOUTFORM_H
