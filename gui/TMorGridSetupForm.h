#ifndef GUI_TMORGRIDSETUPFORM_H
#define GUI_TMORGRIDSETUPFORM_H

#include "platform/gui/ModalForm.h"

namespace MORVENA {

/*! The grid set-up dialog: created once at start and shown modally by its command.
    This build shows an empty form; the dialog's controls and checks are
    the editor's own. */
class TMorGridSetupForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorGridSetupForm(QWidget * parent = nullptr);
};

/*! The one instance; null before the main window's first show. */
extern TMorGridSetupForm * MorGridSetupForm;

} // namespace MORVENA

#endif // GUI_TMORGRIDSETUPFORM_H
