#ifndef GUI_TMORCLIMATEIMPORTFORM_H
#define GUI_TMORCLIMATEIMPORTFORM_H

#include "platform/gui/ModalForm.h"

namespace MORVENA {

/*! The climate import from the climate database: created once at start and shown modally by its command.
    This build shows an empty form; the dialog's controls and checks are
    the editor's own. */
class TMorClimateImportForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorClimateImportForm(QWidget * parent = nullptr);
};

/*! The one instance; null before the main window's first show. */
extern TMorClimateImportForm * MorClimateImportForm;

} // namespace MORVENA

#endif // GUI_TMORCLIMATEIMPORTFORM_H
