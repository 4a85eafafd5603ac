#ifndef GUI_TMORSOLUTIONDEFEDITFORM_H
#define GUI_TMORSOLUTIONDEFEDITFORM_H

#include "platform/gui/ModalForm.h"

namespace MORVENA {

/*! The solution definition dialog: created once at start and shown modally by its command.
    This build shows an empty form; the dialog's controls and checks are
    the editor's own. */
class TMorSolutionDefEditForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorSolutionDefEditForm(QWidget * parent = nullptr);
};

/*! The one instance; null before the main window's first show. */
extern TMorSolutionDefEditForm * MorSolutionDefEditForm;

} // namespace MORVENA

#endif // GUI_TMORSOLUTIONDEFEDITFORM_H
