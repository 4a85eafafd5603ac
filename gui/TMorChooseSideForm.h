#ifndef GUI_TMORCHOOSESIDEFORM_H
#define GUI_TMORCHOOSESIDEFORM_H

#include "platform/gui/ModalForm.h"

namespace MORVENA {

/*! The side chooser: created once at start and shown modally by its command.
    This build shows an empty form; the dialog's controls and checks are
    the editor's own. */
class TMorChooseSideForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorChooseSideForm(QWidget * parent = nullptr);
};

/*! The one instance; null before the main window's first show. */
extern TMorChooseSideForm * MorChooseSideForm;

} // namespace MORVENA

#endif // GUI_TMORCHOOSESIDEFORM_H
