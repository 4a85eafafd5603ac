#ifndef GUI_TMOROUTPUTFORMATEDITFORM_H
#define GUI_TMOROUTPUTFORMATEDITFORM_H

#include "platform/gui/ModalForm.h"

namespace MORVENA {

/*! The output format dialog: created once at start and shown modally by its command.
    This build shows an empty form; the dialog's controls and checks are
    the editor's own. */
class TMorOutputFormatEditForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorOutputFormatEditForm(QWidget * parent = nullptr);
};

/*! The one instance; null before the main window's first show. */
extern TMorOutputFormatEditForm * MorOutputFormatEditForm;

} // namespace MORVENA

#endif // GUI_TMOROUTPUTFORMATEDITFORM_H
