#ifndef GUI_TMORPREFERENCESFORM_H
#define GUI_TMORPREFERENCESFORM_H

#include "platform/gui/ModalForm.h"

namespace MORVENA {

/*! The preferences dialog: created once at start and shown modally by its command.
    This build shows an empty form; the dialog's controls and checks are
    the editor's own. */
class TMorPreferencesForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorPreferencesForm(QWidget * parent = nullptr);
};

/*! The one instance; null before the main window's first show. */
extern TMorPreferencesForm * MorPreferencesForm;

} // namespace MORVENA

#endif // GUI_TMORPREFERENCESFORM_H
