#ifndef GUI_TMORINFOFORM_H
#define GUI_TMORINFOFORM_H

#include "platform/gui/ModalForm.h"

class QCheckBox;
class QLabel;

namespace PLATFORM {
class ModalRunner;
}

namespace MORVENA {

class MorConfig;

/*! "Morvena Info/Warning": a notice before certain editing steps with the
    check box "Do not show this info again"; each notice can be switched off
    for good (MorConfig::infoWindowFlags). The notice informs and cannot
    cancel the step. */
class TMorInfoForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorInfoForm(QWidget * parent = nullptr);

    /*! Shows notice \a index unless it was switched off, then stores whether
        it is shown again. */
    void showInfo(int index, MorConfig & config, PLATFORM::ModalRunner & runner);

    QLabel *    infoLabel;
    QCheckBox * hideCheck;
};

extern TMorInfoForm * MorInfoForm;

} // namespace MORVENA

#endif // GUI_TMORINFOFORM_H
