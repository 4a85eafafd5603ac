#ifndef GUI_TMORPROJECTINFOFORM_H
#define GUI_TMORPROJECTINFOFORM_H

#include "platform/gui/ModalForm.h"

namespace MORVENA {

/*! The project information dialog: created once at start and shown modally by its command.
    This build shows an empty form; the dialog's controls and checks are
    the editor's own. */
class TMorProjectInfoForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorProjectInfoForm(QWidget * parent = nullptr);
};

/*! The one instance; null before the main window's first show. */
extern TMorProjectInfoForm * MorProjectInfoForm;

} // namespace MORVENA

#endif // GUI_TMORPROJECTINFOFORM_H
