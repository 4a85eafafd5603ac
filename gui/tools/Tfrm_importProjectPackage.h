#ifndef GUI_TFRM_IMPORTPROJECTPACKAGE_H
#define GUI_TFRM_IMPORTPROJECTPACKAGE_H

#include "base/Path.h"
#include "platform/gui/ModalForm.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace MORVENA {

/*! "Import Project Package": the package file, the folder to extract it
    into, and whether to open the imported project. "Ok" is enabled only
    after a browse button found an existing package and an existing folder. */
class Tfrm_importProjectPackage : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit Tfrm_importProjectPackage(QWidget * parent = nullptr);

    /*! The open dialog for the package; an empty output folder edit then
        takes the package's folder. */
    void btn_packageFileClick();
    /*! The folder dialog "Output directory", starting at the edit's folder. */
    void btn_outputDirectoryClick();
    /*! "Ok" while the package edit names an existing file and the output
        edit an existing folder. */
    void updateOkButton();

    ZBL::Path packageFile() const;
    ZBL::Path outputDirectory() const;

    QLineEdit *     edt_packageFile;
    QPushButton *   btn_packageFile;
    QLineEdit *     edt_ouputDirectory;
    QPushButton *   btn_outputDirectory;
    QCheckBox *     chk_openProject;
    QPushButton *   btn_ok;
    QPushButton *   btn_cancel;
};

} // namespace MORVENA

#endif // GUI_TFRM_IMPORTPROJECTPACKAGE_H
