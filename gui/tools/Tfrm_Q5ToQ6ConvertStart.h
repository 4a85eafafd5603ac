#ifndef GUI_TFRM_Q5TOQ6CONVERTSTART_H
#define GUI_TFRM_Q5TOQ6CONVERTSTART_H

#include "base/Path.h"
#include "model/Q6Export.h"
#include "platform/gui/ModalForm.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace MORVENA {

class MorProject;

/*! "MORVENA 6 Convert": exports the open project as a version-6 project
    file (exportProjectToQ6), with the output folder, the local climate and
    material folders and the run options. The open project is never
    changed; the dialog stays open after a conversion. A project without a
    file cannot be converted: "&Run conversion" is disabled then. */
class Tfrm_Q5ToQ6ConvertStart : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    /*! The dialog for \a project (null: none; not owned). */
    explicit Tfrm_Q5ToQ6ConvertStart(const MorProject * project, QWidget * parent = nullptr);

    void formShow() override;
    void chk_defaultClimateClick();
    void chk_defaultMaterialsPathClick();
    void btn_openOutputPathClick();
    void btn_conversionClick();
    /*! Runs the export with the dialog's options and shows the outcome
        (success or error box; none when only the message handler was told). */
    Q6ExportResult convert();

    ZBL::Path projectDir;
    ZBL::Path projectBaseName;

    QLineEdit *     edt_outputPath;
    QToolButton *   btn_openOutputPath;
    QCheckBox *     chk_defaultClimate;
    QLineEdit *     edt_climatePath;
    QToolButton *   btn_openClimatePath;
    QCheckBox *     chk_defaultMaterialsPath;
    QLineEdit *     edt_materialsPath;
    QToolButton *   btn_openMaterialsPath;
    QCheckBox *     chk_ignoreNonValidMaterials;
    QCheckBox *     chk_removeUnused;
    QPushButton *   btn_conversion;
    QPushButton *   btn_help;
    QPushButton *   btn_close;

private:
    const MorProject * m_project;
};

} // namespace MORVENA

#endif // GUI_TFRM_Q5TOQ6CONVERTSTART_H
