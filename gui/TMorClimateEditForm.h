#ifndef GUI_TMORCLIMATEEDITFORM_H
#define GUI_TMORCLIMATEEDITFORM_H

#include "platform/gui/ModalForm.h"

namespace MORVENA {

/*! The climate condition dialog: created once at start and shown modally by its command.
    This build shows an empty form; the dialog's controls and checks are
    the editor's own. */
class TMorClimateEditForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorClimateEditForm(QWidget * parent = nullptr);
};

/*! The one instance; null before the main window's first show. */
extern TMorClimateEditForm * MorClimateEditForm;

} // namespace MORVENA

#endif // GUI_TMORCLIMATEEDITFORM_H
