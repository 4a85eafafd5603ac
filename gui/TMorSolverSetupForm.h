#ifndef GUI_TMORSOLVERSETUPFORM_H
#define GUI_TMORSOLVERSETUPFORM_H

#include "platform/gui/ModalForm.h"

namespace MORVENA {

/*! The solver settings dialog: created once at start and shown modally by its command.
    This build shows an empty form; the dialog's controls and checks are
    the editor's own. */
class TMorSolverSetupForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorSolverSetupForm(QWidget * parent = nullptr);
};

/*! The one instance; null before the main window's first show. */
extern TMorSolverSetupForm * MorSolverSetupForm;

} // namespace MORVENA

#endif // GUI_TMORSOLVERSETUPFORM_H
