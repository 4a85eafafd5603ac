#ifndef GUI_TMOROUTPUTOPTIONSFORM_H
#define GUI_TMOROUTPUTOPTIONSFORM_H

#include "gui/outputs/OutputOptionsModel.h"
#include "model/MorOutputs.h"
#include "platform/gui/ModalForm.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QTabWidget;

namespace PLATFORM {
class Tfrm_pathSelection;
}

namespace MORVENA {

class MorProject;

/*! The output options: the general output parameters (maximum hygroscopic
    relative humidity, the reference values of the expansion outputs, the
    ice volume rate and thaw rule of freeze/thaw counting) of its copy
    `outputs`, and the output folder shown read-only. Created once at start,
    shown modally. */
class TMorOutputOptionsForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorOutputOptionsForm(QWidget * parent = nullptr);

    /*! Copies \a projectOutputs, fills the controls and shows the dialog;
        the modal result. */
    int edit(const MorOutputs & projectOutputs);

    /*! The main window's "Output related options...": on OK the project's
        outputs become the edited copy and the project is marked modified.
        Whether it changed the project; nothing without project or dialog. */
    static bool outputOptions(MorProject * project);

    bool closeQuery(int result) override;
    /*! The controls' texts. */
    OutputOptionsModel::Texts texts() const;

    MorOutputs  outputs;

    QTabWidget *                    pgc_1;
    PLATFORM::Tfrm_pathSelection *  frm_pthslctn_outputFolder1;
    QLineEdit *                     edt_maxHyg;
    QComboBox *                     cbb_maxHygUnit;
    QLineEdit *                     edt_offsetTemp;
    QComboBox *                     cbb_offsetTempUnit;
    QLineEdit *                     edt_offsetRH;
    QComboBox *                     cbb_offsetRHUnit;
    QLineEdit *                     edt_freezeThawVolumeRate;
    QButtonGroup *                  rg_threezeThawOptions;
};

/*! The one instance; null before the main window's first show. */
extern TMorOutputOptionsForm * MorOutputOptionsForm;

} // namespace MORVENA

#endif // GUI_TMOROUTPUTOPTIONSFORM_H
