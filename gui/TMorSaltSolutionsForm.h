#ifndef GUI_TMORSALTSOLUTIONSFORM_H
#define GUI_TMORSALTSOLUTIONSFORM_H

#include "platform/gui/ModalForm.h"

namespace MORVENA {

/*! The list of solution definitions: created once at start and shown modally by its command.
    This build shows an empty form; the dialog's controls and checks are
    the editor's own. */
class TMorSaltSolutionsForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorSaltSolutionsForm(QWidget * parent = nullptr);
};

/*! The one instance; null before the main window's first show. */
extern TMorSaltSolutionsForm * MorSaltSolutionsForm;

} // namespace MORVENA

#endif // GUI_TMORSALTSOLUTIONSFORM_H
