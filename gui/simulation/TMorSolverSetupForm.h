#ifndef GUI_TMORSOLVERSETUPFORM_H
#define GUI_TMORSOLVERSETUPFORM_H

#include "gui/simulation/SolverSetupModel.h"
#include "model/MorInit.h"
#include "platform/gui/ModalForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QTabWidget;

namespace MORVENA {

/*! The solver settings dialog: time steps, tolerances, order, steps and
    the switches of the integrator, on its copy initSettings of the
    project's [INIT] data. Created once at start, shown modally. */
class TMorSolverSetupForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorSolverSetupForm(QWidget * parent = nullptr);

    void formShow() override;
    bool closeQuery(int result) override;
    SolverSetupFields fields() const;

    MorInit initSettings;

    QTabWidget *    pages;
    QLineEdit *     initialDtEdit;
    QComboBox *     initialDtUnitCombo;
    QLineEdit *     maxDtEdit;
    QComboBox *     maxDtUnitCombo;
    QLineEdit *     relTolEdit;
    QLineEdit *     minDtEdit;
    QComboBox *     minDtUnitCombo;
    QLineEdit *     MAbsTolEdit;
    QLineEdit *     SAbsTolEdit;
    QLineEdit *     PAbsTolEdit;
    QSpinBox *      maxStepsSpin;
    QSpinBox *      maxOrderSpin;
    QCheckBox *     useMonitorsCheck;
    QCheckBox *     chk_oneStepMonitors;
    QCheckBox *     preventOverfillingCheck;
    QCheckBox *     useStrictRangeCheckingCheck;
    QCheckBox *     useAutoRecoverCheck;
    QCheckBox *     chk_writeSolverOutputFiles;

private:
    bool    m_saltVisible;
};

/*! The one instance; null before the main window's first show. */
extern TMorSolverSetupForm * MorSolverSetupForm;

} // namespace MORVENA

#endif // GUI_TMORSOLVERSETUPFORM_H
