#ifndef GUI_TMORCLIMATECONVERTFORM_H
#define GUI_TMORCLIMATECONVERTFORM_H

#include "platform/gui/ModalForm.h"

namespace MORVENA {

/*! The conversion of old climate files: created once at start and shown modally by its command.
    This build shows an empty form; the dialog's controls and checks are
    the editor's own. */
class TMorClimateConvertForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorClimateConvertForm(QWidget * parent = nullptr);
};

/*! The one instance; null before the main window's first show. */
extern TMorClimateConvertForm * MorClimateConvertForm;

} // namespace MORVENA

#endif // GUI_TMORCLIMATECONVERTFORM_H
