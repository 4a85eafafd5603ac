#ifndef GUI_TMORUPDATEINFOFORM_H
#define GUI_TMORUPDATEINFOFORM_H

#include "platform/gui/ModalForm.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;

namespace MORVENA {

struct UpdateInfo;

/*! "A new Morvena version is available": the result window of an update
    check that found a newer version; the update check fills and shows it. */
class TMorUpdateInfoForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorUpdateInfoForm(QWidget * parent = nullptr);

    /*! Shows the versions, the message and the release notes of \a info,
        all as plain text; the check box is cleared. */
    void fill(const UpdateInfo & info);

    QLabel *            LabelInfo;
    QLabel *            LabelCurrentVersion;
    QLabel *            LabelNewVersion;
    QLabel *            LinkDownload;
    QPlainTextEdit *    Memo1;
    QCheckBox *         CheckBoxCheckAgain;
};

} // namespace MORVENA

#endif // GUI_TMORUPDATEINFOFORM_H
