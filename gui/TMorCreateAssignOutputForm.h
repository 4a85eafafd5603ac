#ifndef GUI_TMORCREATEASSIGNOUTPUTFORM_H
#define GUI_TMORCREATEASSIGNOUTPUTFORM_H

#include "platform/gui/ModalForm.h"

namespace MORVENA {

/*! The create-and-assign output dialog: created once at start and shown modally by its command.
    This build shows an empty form; the dialog's controls and checks are
    the editor's own. */
class TMorCreateAssignOutputForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorCreateAssignOutputForm(QWidget * parent = nullptr);
};

/*! The one instance; null before the main window's first show. */
extern TMorCreateAssignOutputForm * MorCreateAssignOutputForm;

} // namespace MORVENA

#endif // GUI_TMORCREATEASSIGNOUTPUTFORM_H
