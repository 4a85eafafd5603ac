#ifndef GUI_TMORPREFERENCESFORM_H
#define GUI_TMORPREFERENCESFORM_H

#include "gui/tools/PreferencesModel.h"
#include "platform/gui/ModalForm.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace PLATFORM {
class Tfrm_pathSelection;
}

namespace MORVENA {

/*! "Preferences": the database directories of the settings and of the open
    project, the text editor, the indoor-climate spreadsheet, the verbosity
    level and the data check before a solver start (PreferencesModel).
    Everything is applied when the dialog closes with OK; the main window
    makes a new one for every use. */
class TMorPreferencesForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorPreferencesForm(QWidget * parent = nullptr);

    void formShow() override;
    /*! With OK: the questions about missing folders, then apply. */
    bool closeQuery(int result) override;

    /*! Shows each copy button exactly when its global and project paths differ. */
    void pathChanged();
    /*! The copy button of \a kind. */
    void copyGlobalToProject(int kind);
    void CheckBoxTextEditClick();
    void ButtonTextEditorPathClick();
    void btn_indoorClimateCalcFileClick();

    PreferencesModel & model() { return m_model; }

    QTabWidget *                    PageControl;
    PLATFORM::Tfrm_pathSelection *  globalFrames[PreferencesModel::NUM_KINDS];
    PLATFORM::Tfrm_pathSelection *  projectFrames[PreferencesModel::NUM_KINDS];
    QToolButton *                   copyButtons[PreferencesModel::NUM_KINDS];
    QLabel *                        projectLabels[PreferencesModel::NUM_KINDS];
    QCheckBox *                     CheckBoxTextEdit;
    QLineEdit *                     EditTextEditorPath;
    QPushButton *                   ButtonTextEditorPath;
    QLineEdit *                     edt_indoorClimateCalc;
    QPushButton *                   btn_indoorClimateCalcFile;
    QSpinBox *                      spn_verboseLevel;
    QCheckBox *                     chk_existingProjectData;
    QPushButton *                   okBtn;
    QPushButton *                   cancelBtn;

private:
    void readControls();

    PreferencesModel    m_model;
    bool                m_filling = false;
};

/*! The one instance; null before the main window's first show. */
extern TMorPreferencesForm * MorPreferencesForm;

} // namespace MORVENA

#endif // GUI_TMORPREFERENCESFORM_H
