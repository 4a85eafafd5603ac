#ifndef GUI_TMORMATERIALLISTFORM_H
#define GUI_TMORMATERIALLISTFORM_H

#include "platform/gui/ModalForm.h"

namespace MORVENA {

/*! The material database browser: created once at start and shown modally by its command.
    This build shows an empty form; the dialog's controls and checks are
    the editor's own. */
class TMorMaterialListForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorMaterialListForm(QWidget * parent = nullptr);
};

/*! The one instance; null before the main window's first show. */
extern TMorMaterialListForm * MorMaterialListForm;

} // namespace MORVENA

#endif // GUI_TMORMATERIALLISTFORM_H
