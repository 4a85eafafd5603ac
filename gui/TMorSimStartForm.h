#ifndef GUI_TMORSIMSTARTFORM_H
#define GUI_TMORSIMSTARTFORM_H

#include "platform/gui/ModalForm.h"

namespace MORVENA {

/*! The simulation start dialog: created once at start and shown modally by its command.
    This build shows an empty form; the dialog's controls and checks are
    the editor's own. */
class TMorSimStartForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorSimStartForm(QWidget * parent = nullptr);
};

/*! The one instance; null before the main window's first show. */
extern TMorSimStartForm * MorSimStartForm;

} // namespace MORVENA

#endif // GUI_TMORSIMSTARTFORM_H
