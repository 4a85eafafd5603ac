/*
 * Edits the balance equations, liquid transport switches, simulation time and default initial
 * conditions held in initSettings and conditions. formShow() fills the widgets, and a click on
 * most of the balance boxes takes a BalanceChecks snapshot through checks(), lets SimSetupModel
 * apply its rules and writes it back with showChecks(). On OK, closeQuery() calls checkInput() and
 * then storeInput(), so the widgets reach the settings only after validation. The salt and
 * pollutant option dialogs are different: their results go into initSettings at once, and two
 * flags remember this for the question on cancel.
 */
#include "gui/simulation/TMorSimSetupForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "gui/common/DialogParts.h"
#include "gui/common/MorConfig.h"
#include "gui/common/MorGuiHelpers.h"
#include "gui/common/SimServices.h"
#include "gui/simulation/TMorPollutantOptionsForm.h"
#include "gui/simulation/TMorSaltOptionsForm.h"
#include "model/KeywordList.h"
#include "platform/ValueText.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

TMorSimSetupForm * MorSimSetupForm = nullptr;

namespace {

// Returns the widget with its own type, so that creating, naming and assigning it fit into one
// expression.
template <typename T>
T * named(T * w, const char * name) {
    w->setObjectName(name);
    return w;
}

/*! Shows a parameter, or \a value in \a unit when it is unset. */
void showParameter(const ZBL::Parameter & p, double value, const char * unit, QLineEdit * edit, QComboBox * combo) {
    std::string unitName = unit;
    // An empty name marks a parameter that was never set; then the caller's value and unit are
    // used. Otherwise the number is taken in the parameter's IO unit, so that number and unit name
    // belong together.
    if (!p.name.empty()) {
        value = p.get_IO_value();
        unitName = p.IO_unit.name();
    }
    edit->setText(PLATFORM::qtText(PLATFORM::generalFormat(value)));
    // A unit that the box does not offer falls back to the first entry, so the box is not left
    // without a selection.
    if (!PLATFORM::selectComboItem(combo, PLATFORM::qtText(unitName)))
        combo->setCurrentIndex(0);
}

/*! Sets \a p from the edit when it holds a number. */
void storeParameter(ZBL::Parameter & p, const char * keyword, QLineEdit * edit, QComboBox * combo) {
    // Text that is not a number leaves the parameter as it was, without a message. The number is
    // stored together with the unit chosen in the box.
    double v = 0;
    if (PLATFORM::strToDouble(PLATFORM::modelText(edit->text()), v))
        p.set(keyword, v, PLATFORM::modelText(combo->currentText()));
}

} // namespace

TMorSimSetupForm::TMorSimSetupForm(QWidget * parent) :
    PLATFORM::ModalForm(parent),
    m_saltAllowed(SimServices::config().options[1])
{
    setObjectName("MorSimSetupForm");
    setWindowTitle("Modeling and Simulation Settings");
    setProperty("helpKeyword", "DlgMorSimSetupForm");
    pages = new QTabWidget(this);

    auto * model = new QWidget(pages);
    auto * modelLayout = new QVBoxLayout(model);
    auto * balance = new QGroupBox("Balance equations", model);
    auto * balanceLayout = new QVBoxLayout(balance);
    energyCheck = named(new QCheckBox("Energy balance", balance), "energyCheck");
    moistureCheck = named(new QCheckBox("Moisture balance (water vapour and liquid water)", balance), "moistureCheck");
    iceCheck = named(new QCheckBox("Ice model", balance), "iceCheck");
    airCheck = named(new QCheckBox("Include air flow model (quasi-steady/decoupled)", balance), "airCheck");
    saltCheck = named(new QCheckBox("Salt balance (multiple balance equations)", balance), "saltCheck");
    pollutantCheck = named(new QCheckBox("VOC/Pollutant balance", balance), "pollutantCheck");
    saltOptionsBtn = named(new QPushButton("Salt simulation options...", balance), "saltOptionsBtn");
    pollutantOptionsBtn = named(new QPushButton("Pollutant/VOC simulation options...", balance), "pollutantOptionsBtn");
    useBuoyancyCheck = named(new QCheckBox("With buoyancy effect", balance), "useBuoyancyCheck");
    chk_hydrostaticPressure = named(new QCheckBox("with hydrostatic pressure", balance), "chk_hydrostaticPressure");
    EditUpdateInterv = named(new QLineEdit(balance), "EditUpdateInterv");
    cbb_UpdateIntervUnit = named(new QComboBox(balance), "cbb_UpdateIntervUnit");
    // This loop sets the order on screen, which differs from the order of creation above: the
    // dependent switches are placed next to the balance they belong to.
    for (QWidget * w : std::initializer_list<QWidget *>{ energyCheck, moistureCheck, iceCheck, chk_hydrostaticPressure,
                                                         airCheck, useBuoyancyCheck })
        balanceLayout->addWidget(w);
    auto * updateRow = new QFormLayout;
    updateRow->addRow("Update interval for air pressure calculation",
                      DialogParts::withUnit(balance, EditUpdateInterv, cbb_UpdateIntervUnit));
    balanceLayout->addLayout(updateRow);
    balanceLayout->addWidget(DialogParts::withUnit(balance, saltCheck, saltOptionsBtn));
    balanceLayout->addWidget(DialogParts::withUnit(balance, pollutantCheck, pollutantOptionsBtn));
    modelLayout->addWidget(balance);

    auto * liquid = new QGroupBox("Liquid Transport Modeling", model);
    // Kept as a member so that showChecks() can enable or disable the whole group in one call; Qt
    // passes the disabled state on to the child widgets.
    m_liquidGroup = liquid;
    auto * liquidLayout = new QVBoxLayout(liquid);
    useKirchhoffCheck = named(new QCheckBox("Use Kirchhoff potential from liquid water transport functions Kl(Ol) or "
                                            "Dl(Ol)", liquid), "useKirchhoffCheck");
    useGravityCheck = named(new QCheckBox("Include gravity effect (requires liquid conductivity)", liquid),
                            "useGravityCheck");
    liquidLayout->addWidget(useKirchhoffCheck);
    liquidLayout->addWidget(useGravityCheck);
    isothermalTRefEdit = named(new QLineEdit(liquid), "isothermalTRefEdit");
    cbb_TRefUnit = named(new QComboBox(liquid), "cbb_TRefUnit");
    auto * trefRow = new QFormLayout;
    trefRow->addRow("Reference temperature for isothermal moisture balance",
                    DialogParts::withUnit(liquid, isothermalTRefEdit, cbb_TRefUnit));
    liquidLayout->addLayout(trefRow);
    modelLayout->addWidget(liquid);

    auto * time = new QGroupBox("Simulation time", model);
    auto * timeLayout = new QFormLayout(time);
    durationEdit = named(new QLineEdit(time), "durationEdit");
    cbb_durationUnit = named(new QComboBox(time), "cbb_durationUnit");
    datePicker = named(new QDateEdit(time), "datePicker");
    datePicker->setDisplayFormat("dd MMM yyyy");
    timePicker = named(new QTimeEdit(time), "timePicker");
    timePicker->setDisplayFormat("HH:mm:ss");
    simEndEdit = named(new QLineEdit(time), "simEndEdit");
    // Derived from start and duration by updateSimEndEdit(), hence read-only; storeInput() does
    // not read it.
    simEndEdit->setReadOnly(true);
    timeLayout->addRow("Duration of simulation", DialogParts::withUnit(time, durationEdit, cbb_durationUnit));
    timeLayout->addRow("Start date/time for simulation", DialogParts::withUnit(time, datePicker, timePicker));
    timeLayout->addRow("End date/time of simulation", simEndEdit);
    modelLayout->addWidget(time);
    pages->addTab(model, "Model features");

    auto * defaults = new QWidget(pages);
    auto * defaultsLayout = new QVBoxLayout(defaults);
    auto * initial = new QGroupBox("Default initial conditions", defaults);
    auto * initialLayout = new QFormLayout(initial);
    EditInitialT = named(new QLineEdit(initial), "EditInitialT");
    ComboBoxInitialT = named(new QComboBox(initial), "ComboBoxInitialT");
    EditInitialRH = named(new QLineEdit(initial), "EditInitialRH");
    ComboBoxInitialRH = named(new QComboBox(initial), "ComboBoxInitialRH");
    initialLayout->addRow("Initial temperature:", DialogParts::withUnit(initial, EditInitialT, ComboBoxInitialT));
    initialLayout->addRow("Initial relative humidity:", DialogParts::withUnit(initial, EditInitialRH, ComboBoxInitialRH));
    // Fixed text with no input field behind it; formShow() and storeInput() do not touch a gas
    // pressure.
    initialLayout->addRow("Initial gas pressure:", new QLabel("101325 Pa", initial));
    auto * noteLabel = new QLabel("These default initial conditions are applied to elements that do not have initial "
                                  "conditions assigned.  User defined initial conditions will override these "
                                  "defaults.", initial);
    noteLabel->setWordWrap(true);
    initialLayout->addRow(noteLabel);
    defaultsLayout->addWidget(initial);
    defaultsLayout->addStretch();
    pages->addTab(defaults, "Defaults");

    // The unit boxes are filled before the signals are connected below, so filling
    // cbb_durationUnit does not run updateSimEndEdit(). They must also be filled before
    // formShow(), which selects a unit in them.
    PLATFORM::fillUnitCombo("s", cbb_durationUnit);
    PLATFORM::fillUnitCombo("s", cbb_UpdateIntervUnit);
    PLATFORM::fillUnitCombo("K", cbb_TRefUnit);
    PLATFORM::fillUnitCombo("C", ComboBoxInitialT);
    PLATFORM::fillUnitCombo("%", ComboBoxInitialRH);

    // The salt widgets are hidden but still exist, so checks() and showChecks() can use them
    // without testing for the option.
    saltCheck->setVisible(m_saltAllowed);
    saltOptionsBtn->setVisible(m_saltAllowed);
    pollutantOptionsBtn->setEnabled(false);

    QHBoxLayout * buttons = DialogParts::okCancelRow(this, true);
    auto * layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addLayout(buttons);

    // clicked is used on purpose: showChecks() calls setChecked() on these same boxes, which emits
    // toggled but not clicked. With toggled, the handlers would set each other off again.
    for (QCheckBox * c : { energyCheck, moistureCheck, airCheck, iceCheck, chk_hydrostaticPressure })
        connect(c, &QCheckBox::clicked, this, [this]() { balanceCheckClick(); });
    connect(saltCheck, &QCheckBox::clicked, this, [this]() { saltCheckClick(); });
    connect(pollutantCheck, &QCheckBox::clicked, this, [this]() { pollutantCheckClick(); });
    connect(saltOptionsBtn, &QPushButton::clicked, this, [this]() { saltOptionsBtnClick(); });
    connect(pollutantOptionsBtn, &QPushButton::clicked, this, [this]() { pollutantOptionsBtnClick(); });
    // These signals also fire for changes made by code, so the end date may be worked out several
    // times while formShow() fills the fields.
    connect(durationEdit, &QLineEdit::textChanged, this, [this]() { updateSimEndEdit(); });
    connect(cbb_durationUnit, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this]() { updateSimEndEdit(); });
    connect(datePicker, &QDateEdit::dateChanged, this, [this]() { updateSimEndEdit(); });
    connect(timePicker, &QTimeEdit::timeChanged, this, [this]() { updateSimEndEdit(); });
}

// Takes a snapshot of the widgets for the rules in SimSetupModel. The flags for the liquid group,
// reference temperature, ice, hydrostatic pressure, buoyancy and update interval are not read;
// they start from the BalanceChecks defaults and count as output of the rules.
BalanceChecks TMorSimSetupForm::checks() const {
    BalanceChecks c;
    c.energy = energyCheck->isChecked();
    c.moisture = moistureCheck->isChecked();
    c.ice = iceCheck->isChecked();
    c.air = airCheck->isChecked();
    c.salt = saltCheck->isChecked();
    c.pollutant = pollutantCheck->isChecked();
    c.energyEnabled = energyCheck->isEnabled();
    c.moistureEnabled = moistureCheck->isEnabled();
    c.saltEnabled = saltCheck->isEnabled();
    c.pollutantEnabled = pollutantCheck->isEnabled();
    c.saltOptionsEnabled = saltOptionsBtn->isEnabled();
    c.pollutantOptionsEnabled = pollutantOptionsBtn->isEnabled();
    return c;
}

// Counterpart of checks(): it writes the marks and all enabled flags, including those that
// checks() does not read. Pass it a BalanceChecks that has been through one of the rule functions,
// otherwise the unread flags show their defaults.
void TMorSimSetupForm::showChecks(const BalanceChecks & c) {
    energyCheck->setChecked(c.energy);
    moistureCheck->setChecked(c.moisture);
    iceCheck->setChecked(c.ice);
    airCheck->setChecked(c.air);
    saltCheck->setChecked(c.salt);
    pollutantCheck->setChecked(c.pollutant);
    energyCheck->setEnabled(c.energyEnabled);
    moistureCheck->setEnabled(c.moistureEnabled);
    saltCheck->setEnabled(c.saltEnabled);
    pollutantCheck->setEnabled(c.pollutantEnabled);
    saltOptionsBtn->setEnabled(c.saltOptionsEnabled);
    pollutantOptionsBtn->setEnabled(c.pollutantOptionsEnabled);
    m_liquidGroup->setEnabled(c.liquidTransportEnabled);
    isothermalTRefEdit->setEnabled(c.referenceTemperatureEnabled);
    cbb_TRefUnit->setEnabled(c.referenceTemperatureEnabled);
    iceCheck->setEnabled(c.iceEnabled);
    chk_hydrostaticPressure->setEnabled(c.hydrostaticEnabled);
    useBuoyancyCheck->setEnabled(c.buoyancyEnabled);
    EditUpdateInterv->setEnabled(c.updateIntervalEnabled);
    cbb_UpdateIntervUnit->setEnabled(c.updateIntervalEnabled);
}

// The same three steps as in the salt and pollutant handlers: read, apply the rules, write back.
// Only the rule function differs, so new dependencies between boxes belong in SimSetupModel and
// not here.
void TMorSimSetupForm::balanceCheckClick() {
    BalanceChecks c = checks();
    SimSetupModel::applyEnabling(c);
    showChecks(c);
}

void TMorSimSetupForm::saltCheckClick() {
    BalanceChecks c = checks();
    SimSetupModel::applySalt(c);
    showChecks(c);
}

void TMorSimSetupForm::pollutantCheckClick() {
    BalanceChecks c = checks();
    SimSetupModel::applyPollutant(c);
    showChecks(c);
}

void TMorSimSetupForm::formShow() {
    // The flags cover one showing of the form. The form can be shown again, so a value left over
    // would make closeQuery() ask about changes from an earlier session.
    pollutantOptionsChanged = saltOptionsChanged = false;
    const auto & be = initSettings.balanceEquations;
    // Starts from a fresh BalanceChecks instead of checks(), so marks and enabled states left in
    // the widgets by an earlier showing have no influence.
    BalanceChecks c;
    c.energy = be[MorInit::BE_ENERGY];
    c.moisture = be[MorInit::BE_MOISTURE];
    c.ice = be[MorInit::BE_ICE];
    c.air = be[MorInit::BE_AIR];
    c.pollutant = be[MorInit::BE_POLLUTANT];
    // Without the salt option the balance is shown as off even if the project uses it.
    // storeInput() then leaves the project's flag alone, so opening the form and pressing OK does
    // not remove it.
    c.salt = m_saltAllowed && be[MorInit::BE_SALT];
    // The pollutant rule runs in every case and the salt rule follows only when salt is on, so the
    // salt rule works on the result of the first.
    SimSetupModel::applyPollutant(c);
    if (c.salt)
        SimSetupModel::applySalt(c);
    showChecks(c);

    // The numbers and units here are fallbacks for unset parameters: a project without a duration
    // shows 60 d, while one with a duration shows its own value.
    showParameter(initSettings.pressureUpdateInterval, 10, "s", EditUpdateInterv, cbb_UpdateIntervUnit);
    showParameter(initSettings.isothermalTRef, 20, "C", isothermalTRefEdit, cbb_TRefUnit);
    showParameter(initSettings.duration, 60, "d", durationEdit, cbb_durationUnit);

    int year = 0, month = 0, day = 0, seconds = 0;
    SimSetupModel::splitStart(initSettings.startYear, initSettings.startTime, year, month, day, seconds);
    // splitStart() delivers month and day counted from 0, whereas QDate counts from 1. Month 0 and
    // day 0 therefore become 1 January.
    datePicker->setDate(QDate(year, month + 1, day + 1));
    // Converts seconds since midnight into a clock time: 3661 becomes 01:01:01.
    timePicker->setTime(QTime(0, 0).addSecs(seconds));

    // Buoyancy has no meaning without the air flow model, so its mark is cleared when the air
    // balance is off, whatever the settings hold.
    useBuoyancyCheck->setChecked(c.air && initSettings.useBuoyancy);
    useKirchhoffCheck->setChecked(initSettings.useKirchhoff);
    useGravityCheck->setChecked(initSettings.useGravity);
    chk_hydrostaticPressure->setChecked(initSettings.useHydrostatic);
    // Needed in spite of the connected signals: a setter that does not change its widget's value
    // emits nothing, and the end date would then stay as it was.
    updateSimEndEdit();
    // The default temperature and humidity come from `conditions`, not from initSettings, so a
    // caller has to supply both before showing the form and take both back afterwards.
    showParameter(conditions.defaultConditions[MorConditions::DEFAULT_TEMPERATURE], 20, "C", EditInitialT,
                  ComboBoxInitialT);
    showParameter(conditions.defaultConditions[MorConditions::DEFAULT_RELHUM], 80, "%", EditInitialRH,
                  ComboBoxInitialRH);
    // checkInput() may have left the second page in front at the last showing.
    pages->setCurrentIndex(0);
    PLATFORM::ModalForm::formShow();
}

void TMorSimSetupForm::updateSimEndEdit() {
    // An index below 0 means that no unit is selected, so the duration has no meaning yet and the
    // old text stays.
    if (cbb_durationUnit->currentIndex() < 0)
        return;
    const QDate d = datePicker->date();
    // Seconds from midnight to the chosen time, between 0 and 86399; 01:01:01 gives 3661. This
    // reverses the addSecs() step in formShow().
    const int seconds = QTime(0, 0).secsTo(timePicker->time());
    simEndEdit->setText(PLATFORM::qtText(SimSetupModel::endText(
        PLATFORM::modelText(durationEdit->text()), PLATFORM::modelText(cbb_durationUnit->currentText()), d.year(),
        d.month() - 1, d.day() - 1, seconds)));
}

// Tests the entries without storing any and stops at the first failure, so the user gets one
// message at a time. storeInput() relies on a successful run, because it skips bad numbers
// silently.
bool TMorSimSetupForm::checkInput() {
    PLATFORM::MessageBoxes & boxes = PLATFORM::GuiServices::messageBoxes();
    // Each page is brought to the front before its fields are tested, so that a field with a bad
    // entry is visible to the user.
    pages->setCurrentIndex(0);
    // Energy or moisture is required; air, salt or pollutant alone does not satisfy the test.
    if (!energyCheck->isChecked() && !moistureCheck->isChecked()) {
        boxes.messageDlg("Select at least one balance equation!", PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        energyCheck->setFocus();
        return false;
    }
    // Receives the numbers just for the test. storeParameter() reads the edits again, this time
    // with their units.
    double v = 0;
    if (!PLATFORM::readEditPositiveDouble(durationEdit, v, true) || !PLATFORM::readEditDouble(isothermalTRefEdit, v)
        || !PLATFORM::readEditDouble(EditUpdateInterv, v))
        return false;
    const QDate d = datePicker->date();
    // The date is passed counted from 0, so 29 February arrives as month 1, day 28.
    if (SimSetupModel::isLeapDay(d.month() - 1, d.day() - 1)) {
        boxes.messageDlg("In 'simulation time' leap years do not exist, so you may\nnot select the 29th of February!",
                         PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        datePicker->setFocus();
        return false;
    }
    // The default conditions are on the second page, so it is shown from here on and stays in
    // front when the input is accepted.
    pages->setCurrentIndex(1);
    if (!PLATFORM::readEditDouble(EditInitialT, v) || !PLATFORM::readEditPositiveDouble(EditInitialRH, v, false))
        return false;
    return true;
}

// Call it only after checkInput() has returned true. It overwrites just those parts of
// initSettings and `conditions` that have a widget here; the salt settings have already been
// stored by their own dialog.
void TMorSimSetupForm::storeInput() {
    auto & be = initSettings.balanceEquations;
    be[MorInit::BE_ENERGY] = energyCheck->isChecked();
    be[MorInit::BE_MOISTURE] = moistureCheck->isChecked();
    be[MorInit::BE_ICE] = iceCheck->isChecked();
    be[MorInit::BE_AIR] = airCheck->isChecked();
    be[MorInit::BE_POLLUTANT] = pollutantCheck->isChecked();
    // without the salt option the salt balance stays as the project had it
    if (m_saltAllowed)
        be[MorInit::BE_SALT] = saltCheck->isChecked();
    // Values are stored whether or not their edit is enabled, so a reference temperature survives
    // while the checked balances make no use of it.
    storeParameter(initSettings.pressureUpdateInterval, "PRESSURE_UPDATE_INTERVAL", EditUpdateInterv,
                   cbb_UpdateIntervUnit);
    storeParameter(initSettings.isothermalTRef, "ISOTHERMAL_T_REF", isothermalTRefEdit, cbb_TRefUnit);
    storeParameter(initSettings.duration, "DURATION", durationEdit, cbb_durationUnit);
    storeParameter(conditions.defaultConditions[MorConditions::DEFAULT_TEMPERATURE], "DEFAULT_TEMPERATURE",
                   EditInitialT, ComboBoxInitialT);
    storeParameter(conditions.defaultConditions[MorConditions::DEFAULT_RELHUM], "DEFAULT_RELHUM", EditInitialRH,
                   ComboBoxInitialRH);
    initSettings.useKirchhoff = useKirchhoffCheck->isChecked();
    initSettings.useGravity = useGravityCheck->isChecked();
    initSettings.useBuoyancy = useBuoyancyCheck->isChecked();
    initSettings.useHydrostatic = chk_hydrostaticPressure->isChecked();
    const QDate d = datePicker->date();
    initSettings.startYear = d.year();
    // Month and day go back to counting from 0, the reverse of formShow(): 2 January 01:00:00 is
    // passed as month 0, day 1 and 3600 seconds. The year is kept separately in startYear.
    initSettings.startTime = SimSetupModel::startTime(d.month() - 1, d.day() - 1, QTime(0, 0).secsTo(timePicker->time()));
}

// Returning false keeps the form open. On OK the input must pass checkInput() before anything is
// stored.
bool TMorSimSetupForm::closeQuery(int result) {
    if (result == PLATFORM::mrOk) {
        if (!checkInput())
            return false;
        storeInput();
        return true;
    }
    PLATFORM::MessageBoxes & boxes = PLATFORM::GuiServices::messageBoxes();
    // On cancel, plain widget entries are dropped without a question, since they were never
    // stored. Changes from an option dialog are already in initSettings, hence this question. Yes
    // merely lets the form close: nothing is restored here, so dropping initSettings is up to the
    // caller.
    if (pollutantOptionsChanged
        && boxes.messageDlg("The pollutant/VOC modeling options have been changed. Disregard those changes?",
                            PLATFORM::MsgDlgType::Confirmation, PLATFORM::mbYes | PLATFORM::mbNo) != PLATFORM::mrYes)
        return false;
    // Asked separately from the pollutant question; with both flags set, both must be answered
    // with Yes, and No to either returns to the form.
    if (saltOptionsChanged
        && boxes.messageDlg("The salt modeling options have been changed. Disregard those changes?",
                            PLATFORM::MsgDlgType::Confirmation, PLATFORM::mbYes | PLATFORM::mbNo) != PLATFORM::mrYes)
        return false;
    return true;
}

void TMorSimSetupForm::saltOptionsBtnClick() {
    if (MorSaltOptionsForm == nullptr)
        return;
    // The dialog works on its own copy, which must be filled before run(), because its formShow()
    // reads it. After a cancel the copy is simply not taken back, including any species marks
    // already written to it.
    MorSaltOptionsForm->settings = initSettings.saltSettings;
    if (SimServices::runner().run(*MorSaltOptionsForm) == PLATFORM::mrOk) {
        initSettings.saltSettings = MorSaltOptionsForm->settings;
        // Set after every OK, even if the user changed nothing in the dialog.
        saltOptionsChanged = true;
    }
}

void TMorSimSetupForm::pollutantOptionsBtnClick() {
    if (MorPollutantOptionsForm == nullptr)
        return;
    if (MorPollutantOptionsForm->execute(initSettings) == PLATFORM::mrOk) {
        // Replaces initSettings as a whole with the dialog's result. Entries not yet stored in
        // this form are not lost, because they live in the widgets and storeInput() writes them
        // over the new settings on OK.
        initSettings = MorPollutantOptionsForm->init();
        pollutantOptionsChanged = true;
    }
}

} // namespace MORVENA
