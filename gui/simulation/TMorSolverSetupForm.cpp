/*
 * Builds and serves a three-page modal dialog that edits the solver settings held in initSettings.
 * Data makes a round trip: formShow() turns initSettings into a SolverSetupFields and spreads it
 * over the controls, fields() collects the controls into such a structure again, and closeQuery()
 * has SolverSetupModel check it and store it back. The caller therefore fills initSettings before
 * the dialog is shown and reads it after OK. Texts and units stay strings in this form; checking
 * them is left to the model.
 */
#include "gui/simulation/TMorSolverSetupForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "gui/common/DialogParts.h"
#include "gui/common/MorConfig.h"
#include "gui/common/SimServices.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

// The constructor does not set this pointer; the code that creates the form has to assign it.
TMorSolverSetupForm * MorSolverSetupForm = nullptr;

namespace {

// Word wrap lets the long explanations fold to the width of the page; without it each would be one
// line and stretch the dialog. Added to a form layout without a caption, such a label spans both
// columns.
QLabel * note(const char * text, QWidget * parent) {
    auto * l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

} // namespace

// The salt option is read once, here. Since the instance is reused, a later change of the option
// does not show or hide the salt row of an existing form.
TMorSolverSetupForm::TMorSolverSetupForm(QWidget * parent) :
    PLATFORM::ModalForm(parent),
    m_saltVisible(SimServices::config().options[1])
{
    setObjectName("MorSolverSetupForm");
    setWindowTitle("Solver settings");
    setProperty("helpKeyword", "DlgMorSolverSetupForm");
    pages = new QTabWidget(this);

    auto * basic = new QWidget(pages);
    auto * basicLayout = new QFormLayout(basic);
    initialDtEdit = new QLineEdit(basic);
    initialDtEdit->setObjectName("initialDtEdit");
    initialDtUnitCombo = new QComboBox(basic);
    initialDtUnitCombo->setObjectName("initialDtUnitCombo");
    maxDtEdit = new QLineEdit(basic);
    maxDtEdit->setObjectName("maxDtEdit");
    maxDtUnitCombo = new QComboBox(basic);
    maxDtUnitCombo->setObjectName("maxDtUnitCombo");
    relTolEdit = new QLineEdit(basic);
    relTolEdit->setObjectName("relTolEdit");
    basicLayout->addRow(note("The initial time step is important when discontinuities exist in the initial values, "
                             "or the boundary conditions are much different from the initial values. A good default "
                             "value is typically 1e-2 s.", basic));
    basicLayout->addRow("Inital time step", DialogParts::withUnit(basic, initialDtEdit, initialDtUnitCombo));
    basicLayout->addRow(note("By adjusting the maximum integration time step you can define the level of detail you "
                             "need. The setting also affects the calculation speed. Small values will slow down the "
                             "solver, since it has to take more steps to advance in time. The value should be smaller "
                             "than the interval of climatic data (e.g 30 min).", basic));
    basicLayout->addRow("Maximum time step", DialogParts::withUnit(basic, maxDtEdit, maxDtUnitCombo));
    basicLayout->addRow(note("The relative tolerance is the most important parameter for controling the accuracy of "
                             "the numerical scheme. By defining the tolerance a limit is set on the truncation error, "
                             "which in turn results in dynamic adjustment of the integration time step. A good "
                             "default value is 1e-5, but larger values may give you better calculation performance. "
                             "If the solution shows oszillations, reduce the tolerance parameter!", basic));
    basicLayout->addRow("Relative tolerance", relTolEdit);
    pages->addTab(basic, "Basic settings");

    auto * adv1 = new QWidget(pages);
    auto * adv1Layout = new QFormLayout(adv1);
    minDtEdit = new QLineEdit(adv1);
    minDtEdit->setObjectName("minDtEdit");
    minDtUnitCombo = new QComboBox(adv1);
    minDtUnitCombo->setObjectName("minDtUnitCombo");
    MAbsTolEdit = new QLineEdit(adv1);
    MAbsTolEdit->setObjectName("MAbsTolEdit");
    SAbsTolEdit = new QLineEdit(adv1);
    SAbsTolEdit->setObjectName("SAbsTolEdit");
    PAbsTolEdit = new QLineEdit(adv1);
    PAbsTolEdit->setObjectName("PAbsTolEdit");
    maxStepsSpin = new QSpinBox(adv1);
    maxStepsSpin->setObjectName("maxStepsSpin");
    // The spin boxes limit what fields() can return, and they also clamp what formShow() puts in:
    // a stored step count of 5 appears as 10, and a stored order of 7 as 5.
    maxStepsSpin->setRange(10, 5000000);
    maxOrderSpin = new QSpinBox(adv1);
    maxOrderSpin->setObjectName("maxOrderSpin");
    maxOrderSpin->setRange(1, 5);
    adv1Layout->addRow(note("Please refer to the documentation before adjusting these settings!", adv1));
    adv1Layout->addRow("Smallest time step permitted", DialogParts::withUnit(adv1, minDtEdit, minDtUnitCombo));
    adv1Layout->addRow(note("Equation specific absolute tolerances", adv1));
    adv1Layout->addRow(note("Absolute tolerances are only important for problems, where the conserved quantity "
                            "approaches zeor (for instance in decaying processes). The tolerances specify threshold "
                            "values below which the solution is no longer of interest.", adv1));
    adv1Layout->addRow("Moisture mass balance", DialogParts::withUnit(adv1, MAbsTolEdit, new QLabel("kg/m3", adv1)));
    // The row widget is kept in a variable because the caption is looked up by it when the row is
    // hidden below.
    QWidget * saltRow = DialogParts::withUnit(adv1, SAbsTolEdit, new QLabel("kg/m3", adv1));
    adv1Layout->addRow("Salt mass balances", saltRow);
    adv1Layout->addRow("Pollutant mass balance", DialogParts::withUnit(adv1, PAbsTolEdit, new QLabel("kg/m3", adv1)));
    adv1Layout->addRow("Max. number of steps between outputs", maxStepsSpin);
    adv1Layout->addRow("Max. method order", maxOrderSpin);
    // The row is hidden rather than left out, so SAbsTolEdit exists in both cases and formShow(),
    // fields() and closeQuery() can use it without a null test. The caption is a separate widget
    // of the form layout and has to be hidden as well.
    if (!m_saltVisible) {
        adv1Layout->labelForField(saltRow)->hide();
        saltRow->hide();
        SAbsTolEdit->hide();
    }
    pages->addTab(adv1, "Advanced settings [1]");

    auto * adv2 = new QWidget(pages);
    auto * adv2Layout = new QVBoxLayout(adv2);
    adv2Layout->addWidget(note("Please refer to the documentation before adjusting these settings!", adv2));
    useMonitorsCheck = new QCheckBox("Write monitors file (.cvode_monitors)", adv2);
    useMonitorsCheck->setObjectName("useMonitorsCheck");
    chk_oneStepMonitors = new QCheckBox("Write monitor data in one step mode", adv2);
    chk_oneStepMonitors->setObjectName("chk_oneStepMonitors");
    preventOverfillingCheck = new QCheckBox("Prevent overfilling", adv2);
    preventOverfillingCheck->setObjectName("preventOverfillingCheck");
    useStrictRangeCheckingCheck = new QCheckBox("Strict range checking", adv2);
    useStrictRangeCheckingCheck->setObjectName("useStrictRangeCheckingCheck");
    useAutoRecoverCheck = new QCheckBox("Auto recover", adv2);
    useAutoRecoverCheck->setObjectName("useAutoRecoverCheck");
    chk_writeSolverOutputFiles = new QCheckBox("Write solver output file (.output)", adv2);
    chk_writeSolverOutputFiles->setObjectName("chk_writeSolverOutputFiles");
    for (QCheckBox * c : { useMonitorsCheck, chk_oneStepMonitors, preventOverfillingCheck,
                           useStrictRangeCheckingCheck, useAutoRecoverCheck, chk_writeSolverOutputFiles })
        adv2Layout->addWidget(c);
    adv2Layout->addStretch();
    pages->addTab(adv2, "Advanced settings [2]");
    // Covers changes while the dialog is open. The signal comes only when the state really
    // changes, so formShow() sets the enabled state itself too.
    connect(useMonitorsCheck, &QCheckBox::toggled, chk_oneStepMonitors, &QWidget::setEnabled);

    // The unit lists must be filled before the first formShow(), which selects entries in them by
    // text.
    for (QComboBox * c : { initialDtUnitCombo, maxDtUnitCombo, minDtUnitCombo })
        PLATFORM::fillUnitCombo("s", c);

    QHBoxLayout * buttons = DialogParts::okCancelRow(this, true);
    auto * layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addLayout(buttons);
}

// Refills each control from initSettings, so entries left over from an earlier, cancelled use of
// this instance do not reappear.
void TMorSolverSetupForm::formShow() {
    const SolverSetupFields f = SolverSetupModel::fields(initSettings);
    auto show = [](QLineEdit * edit, QComboBox * combo, const std::string & value, const std::string & unit) {
        edit->setText(PLATFORM::qtText(value));
        // A unit that is not in the list selects the first entry, so the box does not depend on
        // what was chosen at the previous showing.
        if (!PLATFORM::selectComboItem(combo, PLATFORM::qtText(unit)))
            combo->setCurrentIndex(0);
    };
    show(initialDtEdit, initialDtUnitCombo, f.initialDt, f.initialDtUnit);
    show(maxDtEdit, maxDtUnitCombo, f.maxDt, f.maxDtUnit);
    show(minDtEdit, minDtUnitCombo, f.minDt, f.minDtUnit);
    relTolEdit->setText(PLATFORM::qtText(f.relTol));
    MAbsTolEdit->setText(PLATFORM::qtText(f.absTolMoisture));
    SAbsTolEdit->setText(PLATFORM::qtText(f.absTolSalt));
    PAbsTolEdit->setText(PLATFORM::qtText(f.absTolPollutant));
    maxOrderSpin->setValue(f.maxOrder);
    maxStepsSpin->setValue(f.maxSteps);
    useMonitorsCheck->setChecked(f.useMonitors);
    chk_oneStepMonitors->setChecked(f.oneStepMonitors);
    // Needed when setChecked() changes nothing: on the first showing with monitors off, the box is
    // already unchecked, no toggled signal comes, and the one step box would stay enabled.
    chk_oneStepMonitors->setEnabled(f.useMonitors);
    preventOverfillingCheck->setChecked(f.preventOverfilling);
    useStrictRangeCheckingCheck->setChecked(f.strictRangeChecking);
    useAutoRecoverCheck->setChecked(f.autoRecover);
    chk_writeSolverOutputFiles->setChecked(f.writeSolverOutput);
    // The reused form would otherwise open on the page where it was last left.
    pages->setCurrentIndex(0);
    PLATFORM::ModalForm::formShow();
}

// Takes the controls as they stand, without checking, so the result may hold texts that are not
// numbers until SolverSetupModel::check() has accepted it.
SolverSetupFields TMorSolverSetupForm::fields() const {
    SolverSetupFields f;
    using PLATFORM::modelText;
    f.initialDt = modelText(initialDtEdit->text());
    f.initialDtUnit = modelText(initialDtUnitCombo->currentText());
    f.maxDt = modelText(maxDtEdit->text());
    f.maxDtUnit = modelText(maxDtUnitCombo->currentText());
    f.minDt = modelText(minDtEdit->text());
    f.minDtUnit = modelText(minDtUnitCombo->currentText());
    f.relTol = modelText(relTolEdit->text());
    f.absTolMoisture = modelText(MAbsTolEdit->text());
    f.absTolSalt = modelText(SAbsTolEdit->text());
    f.absTolPollutant = modelText(PAbsTolEdit->text());
    // Passed along so that the model can tell a hidden salt tolerance from one the user could see
    // and edit; the text itself is filled in either way.
    f.saltVisible = m_saltVisible;
    f.maxOrder = maxOrderSpin->value();
    f.maxSteps = maxStepsSpin->value();
    f.useMonitors = useMonitorsCheck->isChecked();
    // Read even while the box is disabled, so switching the monitors off keeps the one step
    // choice.
    f.oneStepMonitors = chk_oneStepMonitors->isChecked();
    f.preventOverfilling = preventOverfillingCheck->isChecked();
    f.strictRangeChecking = useStrictRangeCheckingCheck->isChecked();
    f.autoRecover = useAutoRecoverCheck->isChecked();
    f.writeSolverOutput = chk_writeSolverOutputFiles->isChecked();
    return f;
}

// Any result other than OK closes the form and leaves initSettings untouched. After OK the fields
// are stored only once the check has passed; a failed check returns false, which keeps the dialog
// open with the user's entries.
bool TMorSolverSetupForm::closeQuery(int result) {
    if (result != PLATFORM::mrOk)
        return true;
    const SolverSetupFields f = fields();
    // Indexed by the field_t value that check() returns, so the order here has to match that
    // enumeration: relTolEdit stands at index 3, which REL_TOL must therefore equal. A new checked
    // field needs its place in both.
    QLineEdit * edits[] = { initialDtEdit, maxDtEdit, minDtEdit, relTolEdit, MAbsTolEdit, SAbsTolEdit, PAbsTolEdit };
    const SolverSetupModel::field_t failed = SolverSetupModel::check(f, PLATFORM::GuiServices::messageBoxes());
    if (failed != SolverSetupModel::NONE) {
        // The page is changed before the focus is set, so the failed field is in sight. The
        // initial step, maximum step and relative tolerance are on page 0, the other edits on page
        // 1; page 2 holds only check boxes and is no target.
        pages->setCurrentIndex(failed == SolverSetupModel::INITIAL_DT || failed == SolverSetupModel::MAX_DT
                                       || failed == SolverSetupModel::REL_TOL
                                   ? 0
                                   : 1);
        edits[failed]->setFocus();
        return false;
    }
    SolverSetupModel::store(f, initSettings);
    return true;
}

} // namespace MORVENA
