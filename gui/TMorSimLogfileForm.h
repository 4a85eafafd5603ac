#ifndef GUI_TMORSIMLOGFILEFORM_H
#define GUI_TMORSIMLOGFILEFORM_H

#include "platform/gui/ModalForm.h"

namespace MORVENA {

/*! The log viewer: created once at start and shown modally by its command.
    This build shows an empty form; the dialog's controls and checks are
    the editor's own. */
class TMorSimLogfileForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorSimLogfileForm(QWidget * parent = nullptr);
};

/*! The one instance; null before the main window's first show. */
extern TMorSimLogfileForm * MorSimLogfileForm;

} // namespace MORVENA

#endif // GUI_TMORSIMLOGFILEFORM_H
