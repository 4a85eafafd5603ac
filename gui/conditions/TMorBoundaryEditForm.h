#ifndef GUI_TMORBOUNDARYEDITFORM_H
#define GUI_TMORBOUNDARYEDITFORM_H

#include <string>
#include <vector>

#include "gui/conditions/BoundaryReferenceRows.h"
#include "model/MorBoundaryCond.h"
#include "platform/gui/ModalForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace MORVENA {

/*! The boundary condition dialog "Edit boundary condition": name, type,
    kind, an optional time window, the parameter text and the references to
    climate conditions, wall data and a salt solution of one boundary
    condition. The caller puts a working copy into condition, shows the
    dialog modally and reads condition back after OK; Cancel leaves it as
    given. Climate conditions, wall data and solution definitions made or
    edited through the reference rows enter the open project at once.
    Created once at start. */
class TMorBoundaryEditForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorBoundaryEditForm(QWidget * parent = nullptr);

    /*! Loads condition and the open project's lists into the controls. */
    void formShow() override;
    /*! On OK: checkParameters(), then storeCondition(); a failed check
        keeps the dialog open. */
    bool closeQuery(int result) override;

    /*! Rebuilds the kind list (unless \a fromKindCombo), then shows the
        rows, options, parameter text and climate group of the selected type
        and kind. */
    void updateGUI(bool fromKindCombo = false);
    /*! Name, time window and parameter text checks with their messages. */
    bool checkParameters();
    /*! Writes the controls into condition. */
    void storeCondition();
    void fillParameterText();
    bool checkParameterText();
    void readParameterText();

    void fillClimateCombos();
    void fillWallDataCombo();
    void fillSolutionCombo();

    /*! The offered type and kind selected (NUM_BT / NUM_BK for none). */
    int selectedType() const;
    int selectedKind() const;
    /*! The memo's lines. */
    std::vector<std::string> parameterLines() const;

    /*! Create or edit buttons of the rows. */
    void editCC(int row);
    void ButtonWallDataClick();
    void ButtonSolutionDefinitionClick();
    void CheckBoxTimeLimitsClick();
    void CheckBoxSpecifyVaporPressureClick();
    void CheckBoxInclRHCorrClick();
    void CheckBoxInclGroundClick();

    MorBoundaryCond                             condition;
    std::vector<MorBoundaryCond::condition_t>   offeredTypes;
    std::vector<MorBoundaryCond::kind_t>        offeredKinds;

    QLineEdit *         nameEdit;
    QComboBox *         typeCombo;
    QComboBox *         kindCombo;
    QCheckBox *         CheckBoxTimeLimits;
    QLabel *            LabelTLStart;
    QLabel *            LabelTLEnd;
    QLineEdit *         EditStartTime;
    QLineEdit *         EditEndTime;
    QComboBox *         ComboBoxStartUnit;
    QComboBox *         ComboBoxEndUnit;
    QGroupBox *         GroupBoxParameters;
    QPlainTextEdit *    parameterMemo;
    QGroupBox *         climateGroups[BoundaryReferenceRows::NUM_GROUPS];
    std::vector<QLabel *>       rowLabels;      ///< by BoundaryReferenceRows::rows()
    std::vector<QComboBox *>    rowCombos;
    std::vector<QPushButton *>  rowButtons;
    QCheckBox *         CheckBoxSpecifyVaporPressure;
    QCheckBox *         CheckBoxInclRHCorr;
    QCheckBox *         CheckBoxInclGround;
    QGroupBox *         GroupBoxWallParameters;
    QLabel *            LabelWallData;
    QComboBox *         ComboBoxWallData;
    QPushButton *       ButtonWallData;
    QGroupBox *         GroupBoxSolutionDefinition;
    QLabel *            LabelSolution;
    QComboBox *         ComboBoxSolutionDefinition;
    QPushButton *       ButtonSolutionDefinition;
    QPushButton *       helpBtn;
    QPushButton *       okBtn;
    QPushButton *       cancelBtn;

private:
    void setRowEnabled(QLabel * label, QComboBox * combo, QPushButton * button, bool on);
    void applyRowStates();
    bool m_loading = false;
};

/*! The one instance; null before the main window's first show. */
extern TMorBoundaryEditForm * MorBoundaryEditForm;

} // namespace MORVENA

#endif // GUI_TMORBOUNDARYEDITFORM_H
