#ifndef GUI_TMORMATIMPORTFORM_H
#define GUI_TMORMATIMPORTFORM_H

#include "platform/gui/ModalForm.h"

namespace MORVENA {

/*! The material import: created once at start and shown modally by its command.
    This build shows an empty form; the dialog's controls and checks are
    the editor's own. */
class TMorMatImportForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorMatImportForm(QWidget * parent = nullptr);
};

/*! The one instance; null before the main window's first show. */
extern TMorMatImportForm * MorMatImportForm;

} // namespace MORVENA

#endif // GUI_TMORMATIMPORTFORM_H
