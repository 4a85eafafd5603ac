#ifndef GUI_TMORSIMSETUPFORM_H
#define GUI_TMORSIMSETUPFORM_H

#include "platform/gui/ModalForm.h"

namespace MORVENA {

/*! The simulation set-up dialog: created once at start and shown modally by its command.
    This build shows an empty form; the dialog's controls and checks are
    the editor's own. */
class TMorSimSetupForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorSimSetupForm(QWidget * parent = nullptr);
};

/*! The one instance; null before the main window's first show. */
extern TMorSimSetupForm * MorSimSetupForm;

} // namespace MORVENA

#endif // GUI_TMORSIMSETUPFORM_H
