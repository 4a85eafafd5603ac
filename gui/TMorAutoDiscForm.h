#ifndef GUI_TMORAUTODISCFORM_H
#define GUI_TMORAUTODISCFORM_H

#include "platform/gui/ModalForm.h"

namespace MORVENA {

/*! The automatic discretisation dialog: created once at start and shown modally by its command.
    This build shows an empty form; the dialog's controls and checks are
    the editor's own. */
class TMorAutoDiscForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorAutoDiscForm(QWidget * parent = nullptr);
};

/*! The one instance; null before the main window's first show. */
extern TMorAutoDiscForm * MorAutoDiscForm;

} // namespace MORVENA

#endif // GUI_TMORAUTODISCFORM_H
