#ifndef GUI_TMORBATCHRUNFORM_H
#define GUI_TMORBATCHRUNFORM_H

#include "platform/gui/ModalForm.h"

namespace MORVENA {

/*! The batch run window: created once at start and shown modally by its command.
    This build shows an empty form; the dialog's controls and checks are
    the editor's own. */
class TMorBatchRunForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorBatchRunForm(QWidget * parent = nullptr);
};

/*! The one instance; null before the main window's first show. */
extern TMorBatchRunForm * MorBatchRunForm;

} // namespace MORVENA

#endif // GUI_TMORBATCHRUNFORM_H
