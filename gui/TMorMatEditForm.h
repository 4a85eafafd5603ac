#ifndef GUI_TMORMATEDITFORM_H
#define GUI_TMORMATEDITFORM_H

#include "platform/gui/ModalForm.h"

namespace MORVENA {

/*! The material editor: created once at start and shown modally by its command.
    This build shows an empty form; the dialog's controls and checks are
    the editor's own. */
class TMorMatEditForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorMatEditForm(QWidget * parent = nullptr);
};

/*! The one instance; null before the main window's first show. */
extern TMorMatEditForm * MorMatEditForm;

} // namespace MORVENA

#endif // GUI_TMORMATEDITFORM_H
