#ifndef GUI_TMORUPDATECHECKERFORM_H
#define GUI_TMORUPDATECHECKERFORM_H

#include "platform/gui/ModalForm.h"

class QCheckBox;

namespace MORVENA {

class MorConfig;

/*! "Check for updates": whether to check now ("Check Now", OK) and whether
    to check automatically every month. */
class TMorUpdateCheckerForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorUpdateCheckerForm(MorConfig & config, QWidget * parent = nullptr);

    /*! Sets the check box from MorConfig::automaticUpdateChecks. */
    void formShow() override;

    QCheckBox * CheckBoxAutoUpdate;

private:
    MorConfig & m_config;
};

} // namespace MORVENA

#endif // GUI_TMORUPDATECHECKERFORM_H
