#ifndef GUI_TMORDISCFORM_H
#define GUI_TMORDISCFORM_H

#include "platform/gui/ModalForm.h"

namespace MORVENA {

/*! The discretisation dialog: created once at start and shown modally by its command.
    This build shows an empty form; the dialog's controls and checks are
    the editor's own. */
class TMorDiscForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorDiscForm(QWidget * parent = nullptr);
};

/*! The one instance; null before the main window's first show. */
extern TMorDiscForm * MorDiscForm;

} // namespace MORVENA

#endif // GUI_TMORDISCFORM_H
