#ifndef GUI_TMORNEWVERSIONINFOFORM_H
#define GUI_TMORNEWVERSIONINFOFORM_H

#include "base/Path.h"
#include "platform/gui/ModalForm.h"

class QPlainTextEdit;

namespace PLATFORM {
class ModalRunner;
}

namespace MORVENA {

/*! "Installation/Upgrade information", shown once after an installation or
    upgrade: a greeting, the installation's "upgrade_info.txt" and the
    release notes, and a button that opens the program help. */
class TMorNewVersionInfoForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorNewVersionInfoForm(QWidget * parent = nullptr);

    /*! Fills the memo (SmallDialogRules::newVersionLines) and shows the
        dialog; true when the user asked for the program help. */
    bool showInfo(const ZBL::Path & installDir, PLATFORM::ModalRunner & runner);

    /*! "Open Program Help": sets openHelp and closes. */
    void ButtonHelpClick();

    QPlainTextEdit *    MemoUpgradeInfo;
    bool                openHelp = false;
};

} // namespace MORVENA

#endif // GUI_TMORNEWVERSIONINFOFORM_H
