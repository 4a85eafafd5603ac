#ifndef GUI_TMORSIMSETUPFORM_H
#define GUI_TMORSIMSETUPFORM_H

#include "gui/simulation/SimSetupModel.h"
#include "model/MorConditions.h"
#include "model/MorInit.h"
#include "platform/gui/ModalForm.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimeEdit;

namespace MORVENA {

/*! The modeling and simulation settings: balance equations, liquid
    transport and air-flow options, the simulated period and the default
    initial conditions, on the form's copies of the project's [INIT] data
    and conditions. Opens the salt and pollutant options on its copy.
    Created once at start, shown modally. */
class TMorSimSetupForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorSimSetupForm(QWidget * parent = nullptr);

    void formShow() override;
    bool closeQuery(int result) override;
    void updateSimEndEdit();
    void balanceCheckClick();
    void saltCheckClick();
    void pollutantCheckClick();
    void saltOptionsBtnClick();
    void pollutantOptionsBtnClick();
    bool checkInput();
    void storeInput();

    MorInit         initSettings;
    MorConditions   conditions;         ///< copies of the condition lists and the default conditions
    bool            pollutantOptionsChanged = false;
    bool            saltOptionsChanged = false;

    QTabWidget *    pages;
    QCheckBox *     energyCheck;
    QCheckBox *     moistureCheck;
    QCheckBox *     iceCheck;
    QCheckBox *     airCheck;
    QCheckBox *     saltCheck;
    QCheckBox *     pollutantCheck;
    QCheckBox *     useKirchhoffCheck;
    QCheckBox *     useGravityCheck;
    QCheckBox *     useBuoyancyCheck;
    QCheckBox *     chk_hydrostaticPressure;
    QPushButton *   saltOptionsBtn;
    QPushButton *   pollutantOptionsBtn;
    QLineEdit *     EditUpdateInterv;
    QComboBox *     cbb_UpdateIntervUnit;
    QLineEdit *     isothermalTRefEdit;
    QComboBox *     cbb_TRefUnit;
    QLineEdit *     durationEdit;
    QComboBox *     cbb_durationUnit;
    QDateEdit *     datePicker;
    QTimeEdit *     timePicker;
    QLineEdit *     simEndEdit;
    QLineEdit *     EditInitialT;
    QComboBox *     ComboBoxInitialT;
    QLineEdit *     EditInitialRH;
    QComboBox *     ComboBoxInitialRH;

private:
    BalanceChecks checks() const;
    void showChecks(const BalanceChecks & c);
    bool    m_saltAllowed;
    QWidget * m_liquidGroup;
};

/*! The one instance; null before the main window's first show. */
extern TMorSimSetupForm * MorSimSetupForm;

} // namespace MORVENA

#endif // GUI_TMORSIMSETUPFORM_H
