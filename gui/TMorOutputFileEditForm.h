#ifndef GUI_TMOROUTPUTFILEEDITFORM_H
#define GUI_TMOROUTPUTFILEEDITFORM_H

#include "platform/gui/ModalForm.h"

namespace MORVENA {

/*! The output file dialog: created once at start and shown modally by its command.
    This build shows an empty form; the dialog's controls and checks are
    the editor's own. */
class TMorOutputFileEditForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorOutputFileEditForm(QWidget * parent = nullptr);
};

/*! The one instance; null before the main window's first show. */
extern TMorOutputFileEditForm * MorOutputFileEditForm;

} // namespace MORVENA

#endif // GUI_TMOROUTPUTFILEEDITFORM_H
