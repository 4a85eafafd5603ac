#ifndef GUI_TMORTIMEUNITSELECTFORM_H
#define GUI_TMORTIMEUNITSELECTFORM_H

#include "platform/gui/ModalForm.h"

class QComboBox;

namespace MORVENA {

/*! "Global Output Time Unit": one unit for the output time points of every
    output format of the open project. */
class TMorTimeUnitSelectForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorTimeUnitSelectForm(QWidget * parent = nullptr);

    /*! "Set Units": gives every output format the chosen unit (nothing
        without a project) and closes with OK. */
    void ButtonOkClick();

    QComboBox * ComboBoxUnits;
};

extern TMorTimeUnitSelectForm * MorTimeUnitSelectForm;

} // namespace MORVENA

#endif // GUI_TMORTIMEUNITSELECTFORM_H
