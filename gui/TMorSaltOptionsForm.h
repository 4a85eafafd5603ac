#ifndef GUI_TMORSALTOPTIONSFORM_H
#define GUI_TMORSALTOPTIONSFORM_H

#include "platform/gui/ModalForm.h"

namespace MORVENA {

/*! The salt options dialog: created once at start and shown modally by its command.
    This build shows an empty form; the dialog's controls and checks are
    the editor's own. */
class TMorSaltOptionsForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorSaltOptionsForm(QWidget * parent = nullptr);
};

/*! The one instance; null before the main window's first show. */
extern TMorSaltOptionsForm * MorSaltOptionsForm;

} // namespace MORVENA

#endif // GUI_TMORSALTOPTIONSFORM_H
