#ifndef GUI_TMOROUTPUTWIZARDFORM_H
#define GUI_TMOROUTPUTWIZARDFORM_H

#include "platform/gui/ModalForm.h"

namespace MORVENA {

/*! The output wizard: created once at start and shown modally by its command.
    This build shows an empty form; the dialog's controls and checks are
    the editor's own. */
class TMorOutputWizardForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorOutputWizardForm(QWidget * parent = nullptr);
};

/*! The one instance; null before the main window's first show. */
extern TMorOutputWizardForm * MorOutputWizardForm;

} // namespace MORVENA

#endif // GUI_TMOROUTPUTWIZARDFORM_H
