#ifndef GUI_TMORPOLLUTANTOPTIONSFORM_H
#define GUI_TMORPOLLUTANTOPTIONSFORM_H

#include "platform/gui/ModalForm.h"

namespace MORVENA {

/*! The pollutant options dialog: created once at start and shown modally by its command.
    This build shows an empty form; the dialog's controls and checks are
    the editor's own. */
class TMorPollutantOptionsForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorPollutantOptionsForm(QWidget * parent = nullptr);
};

/*! The one instance; null before the main window's first show. */
extern TMorPollutantOptionsForm * MorPollutantOptionsForm;

} // namespace MORVENA

#endif // GUI_TMORPOLLUTANTOPTIONSFORM_H
