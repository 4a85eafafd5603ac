#include "gui/conditions/TMorBoundaryEditForm.h"

#include <exception>
#include <stdexcept>

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "base/Exception.h"
#include "base/Message.h"
#include "base/StringUtils.h"
#include "gui/conditions/BoundaryParameterText.h"
#include "gui/conditions/ConditionDialogButtons.h"
#include "gui/conditions/ConditionNameCheck.h"
#include "gui/conditions/ConditionEntryServices.h"
#include "gui/common/MorConfig.h"
#include "gui/common/SimServices.h"
#include "gui/conditions/TimeLimitEntries.h"
#include "gui/simulation/TMorSolutionDefEditForm.h"
#include "gui/simulation/TMorWallEditForm.h"
#include "gui/conditions/UniqueConditionName.h"
#include "model/AssignmentRanges.h"
#include "model/ClimateDependency.h"
#include "model/MorProject.h"
#include "platform/ValueText.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/QtConversions.h"
#include "platform/gui/WindowFrame.h"

namespace MORVENA {

TMorBoundaryEditForm * MorBoundaryEditForm = nullptr;

namespace {

typedef BoundaryReferenceRows Rows;

const char * const SELECT_OR_CREATE = "<select or create new>";
const char * const CREATE_NEW = "Create new...";
const char * const EDIT = "Edit...";

void errorMessage(const std::string & text) {
    PLATFORM::GuiServices::messageBoxes().messageDlg(text, PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
}

void infoMessage(const std::string & text) {
    PLATFORM::GuiServices::messageBoxes().information("Morvena Info", text);
}

/*! The button caption rule: "Create new..." while the first item is
    selected, "Edit..." otherwise (no selection included). */
void captionRule(QComboBox * combo, QPushButton * button) {
    button->setText(combo->currentIndex() == 0 ? CREATE_NEW : EDIT);
}

QComboBox * referenceCombo(QWidget * parent, const char * name) {
    auto * c = new QComboBox(parent);
    c->setObjectName(name);
    c->setMinimumContentsLength(20);
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return c;
}

/*! The name in the project's 8-bit text, for the lists. */
QString listText(const std::string & utf8) {
    return PLATFORM::qtText(utf8);
}

std::string trimmedName(const QLineEdit * edit) {
    return ZBL::trim_copy(PLATFORM::modelText(edit->text()), " \t\r\n\v\f");
}

} // namespace

TMorBoundaryEditForm::TMorBoundaryEditForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    // centred on the screen by its frame
    PLATFORM::WindowFrame::centreOnScreenWhenShown(*this);
    setObjectName("MorBoundaryEditForm");
    setWindowTitle("Edit boundary condition");
    setProperty("helpKeyword", "DlgMorBoundaryEditForm");
    initClimateDependencies();

    auto * general = new QGroupBox("Specification", this);
    general->setObjectName("GroupBoxGeneral");
    auto * g = new QGridLayout(general);
    nameEdit = new QLineEdit(general);
    nameEdit->setObjectName("nameEdit");
    typeCombo = new QComboBox(general);
    typeCombo->setObjectName("typeCombo");
    kindCombo = new QComboBox(general);
    kindCombo->setObjectName("kindCombo");
    CheckBoxTimeLimits = new QCheckBox("Time limits", general);
    CheckBoxTimeLimits->setObjectName("CheckBoxTimeLimits");
    LabelTLStart = new QLabel("Start", general);
    LabelTLStart->setObjectName("LabelTLStart");
    LabelTLEnd = new QLabel("End", general);
    LabelTLEnd->setObjectName("LabelTLEnd");
    EditStartTime = new QLineEdit(general);
    EditStartTime->setObjectName("EditStartTime");
    EditEndTime = new QLineEdit(general);
    EditEndTime->setObjectName("EditEndTime");
    ComboBoxStartUnit = new QComboBox(general);
    ComboBoxStartUnit->setObjectName("ComboBoxStartUnit");
    ComboBoxEndUnit = new QComboBox(general);
    ComboBoxEndUnit->setObjectName("ComboBoxEndUnit");
    g->addWidget(new QLabel("Name", general), 0, 0);
    g->addWidget(nameEdit, 0, 1, 1, 5);
    g->addWidget(new QLabel("Type", general), 1, 0);
    g->addWidget(typeCombo, 1, 1, 1, 5);
    g->addWidget(new QLabel("Kind", general), 2, 0);
    g->addWidget(kindCombo, 2, 1, 1, 5);
    g->addWidget(CheckBoxTimeLimits, 3, 0);
    g->addWidget(LabelTLStart, 3, 1);
    g->addWidget(EditStartTime, 3, 2);
    g->addWidget(ComboBoxStartUnit, 3, 3);
    g->addWidget(LabelTLEnd, 3, 4);
    auto * endRow = new QHBoxLayout;
    endRow->addWidget(EditEndTime);
    endRow->addWidget(ComboBoxEndUnit);
    g->addLayout(endRow, 3, 5);
    g->setColumnStretch(5, 1);

    GroupBoxParameters = new QGroupBox("Physical Parameters", this);
    GroupBoxParameters->setObjectName("GroupBoxParameters");
    parameterMemo = new QPlainTextEdit(GroupBoxParameters);
    parameterMemo->setObjectName("parameterMemo");
    parameterMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    parameterMemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    (new QVBoxLayout(GroupBoxParameters))->addWidget(parameterMemo);

    // climate rows in their five group boxes
    QGridLayout * grids[Rows::NUM_GROUPS];
    for (int i = 0; i < Rows::NUM_GROUPS; ++i) {
        const Rows::Group grp = static_cast<Rows::Group>(i);
        climateGroups[i] = new QGroupBox(Rows::groupCaption(grp), this);
        climateGroups[i]->setObjectName(Rows::groupName(grp));
        grids[i] = new QGridLayout(climateGroups[i]);
        grids[i]->setColumnStretch(1, 1);
    }
    for (const Rows::Row & r : Rows::rows()) {
        QGroupBox * box = climateGroups[r.group];
        auto * label = new QLabel(r.label, box);
        QComboBox * combo = referenceCombo(box, r.listName);
        auto * button = new QPushButton(CREATE_NEW, box);
        button->setObjectName(r.buttonName);
        const int line = grids[r.group]->rowCount();
        grids[r.group]->addWidget(label, line, 0);
        grids[r.group]->addWidget(combo, line, 1);
        grids[r.group]->addWidget(button, line, 2);
        const int index = static_cast<int>(rowLabels.size());
        rowLabels.push_back(label);
        rowCombos.push_back(combo);
        rowButtons.push_back(button);
        connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this,
                [combo, button]() { captionRule(combo, button); });
        connect(button, &QPushButton::clicked, this, [this, index]() { editCC(index); });
    }
    CheckBoxSpecifyVaporPressure = new QCheckBox("Specify vapor pressure directly", climateGroups[Rows::HAM]);
    CheckBoxSpecifyVaporPressure->setObjectName("CheckBoxSpecifyVaporPressure");
    grids[Rows::HAM]->addWidget(CheckBoxSpecifyVaporPressure, grids[Rows::HAM]->rowCount(), 0, 1, 3);
    CheckBoxInclRHCorr = new QCheckBox("Account for influence of humidity and cloudiness",
                                       climateGroups[Rows::LONGWAVE]);
    CheckBoxInclRHCorr->setObjectName("CheckBoxInclRHCorr");
    CheckBoxInclGround = new QCheckBox("Include radiation interchange with surrounding ground",
                                       climateGroups[Rows::LONGWAVE]);
    CheckBoxInclGround->setObjectName("CheckBoxInclGround");
    grids[Rows::LONGWAVE]->addWidget(CheckBoxInclRHCorr, grids[Rows::LONGWAVE]->rowCount(), 0, 1, 3);
    grids[Rows::LONGWAVE]->addWidget(CheckBoxInclGround, grids[Rows::LONGWAVE]->rowCount(), 0, 1, 3);
    for (QGridLayout * grid : grids)
        grid->setRowStretch(grid->rowCount(), 1);

    GroupBoxWallParameters = new QGroupBox("Wall parameters", this);
    GroupBoxWallParameters->setObjectName("GroupBoxWallParameters");
    LabelWallData = new QLabel("Wall Data", GroupBoxWallParameters);
    ComboBoxWallData = referenceCombo(GroupBoxWallParameters, "ComboBoxWallData");
    ButtonWallData = new QPushButton(CREATE_NEW, GroupBoxWallParameters);
    ButtonWallData->setObjectName("ButtonWallData");
    auto * wallRow = new QHBoxLayout(GroupBoxWallParameters);
    wallRow->addWidget(LabelWallData);
    wallRow->addWidget(ComboBoxWallData, 1);
    wallRow->addWidget(ButtonWallData);

    GroupBoxSolutionDefinition = new QGroupBox("Solution contact parameters...", this);
    GroupBoxSolutionDefinition->setObjectName("GroupBoxSolutionDefinition");
    LabelSolution = new QLabel("Salt solution", GroupBoxSolutionDefinition);
    ComboBoxSolutionDefinition = referenceCombo(GroupBoxSolutionDefinition, "ComboBoxSolutionDefinition");
    ButtonSolutionDefinition = new QPushButton(CREATE_NEW, GroupBoxSolutionDefinition);
    ButtonSolutionDefinition->setObjectName("ButtonSolutionDefinition");
    auto * solutionRow = new QHBoxLayout(GroupBoxSolutionDefinition);
    solutionRow->addWidget(LabelSolution);
    solutionRow->addWidget(ComboBoxSolutionDefinition, 1);
    solutionRow->addWidget(ButtonSolutionDefinition);

    const ConditionDialogButtons buttons(this, "helpBtn");
    helpBtn = buttons.help;
    okBtn = buttons.ok;
    cancelBtn = buttons.cancel;

    auto * layout = new QVBoxLayout(this);
    layout->addWidget(general);
    for (QGroupBox * box : climateGroups)
        layout->addWidget(box, 1);
    layout->addWidget(GroupBoxParameters, 1);
    layout->addWidget(GroupBoxWallParameters);
    layout->addWidget(GroupBoxSolutionDefinition);
    layout->addLayout(buttons.row);

    try {
        offeredTypes = BoundaryParameterText::offeredTypes(SimServices::config().options[1]);
        GroupBoxSolutionDefinition->setVisible(SimServices::config().options[1]);
        typeCombo->clear();
        for (MorBoundaryCond::condition_t t : offeredTypes)
            typeCombo->addItem(PLATFORM::qtText(BoundaryParameterText::typeText(t)));
        TimeLimitEntries::fillUnits(ComboBoxStartUnit);
        TimeLimitEntries::fillUnits(ComboBoxEndUnit);
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, "TMorBoundaryEditForm::FormCreate", 0);
        ZBL::message("... in [TMorBoundaryEditForm::FormCreate]", ZBL::MSG_ERROR, "TMorBoundaryEditForm::FormCreate", 0);
        throw std::runtime_error(std::string("[TMorBoundaryEditForm::FormCreate]  ") + ex.what());
    }
    resize(800, 650);
    setMinimumHeight(650);

    // the name and the reference lists show their whole text as hint, so
    // that a text cut off by the control's width can be read
    connect(nameEdit, &QLineEdit::textChanged, nameEdit, [this](const QString & t) { nameEdit->setToolTip(t); });
    std::vector<QComboBox *> hinted = rowCombos;
    hinted.push_back(ComboBoxWallData);
    hinted.push_back(ComboBoxSolutionDefinition);
    for (QComboBox * c : hinted)
        connect(c, &QComboBox::currentTextChanged, c, [c](const QString & t) { c->setToolTip(t); });

    connect(typeCombo, qOverload<int>(&QComboBox::currentIndexChanged), this, [this]() { updateGUI(false); });
    connect(kindCombo, qOverload<int>(&QComboBox::currentIndexChanged), this, [this]() { updateGUI(true); });
    connect(CheckBoxTimeLimits, &QCheckBox::toggled, this, [this]() { CheckBoxTimeLimitsClick(); });
    connect(CheckBoxSpecifyVaporPressure, &QCheckBox::toggled, this, [this]() { CheckBoxSpecifyVaporPressureClick(); });
    connect(CheckBoxInclRHCorr, &QCheckBox::toggled, this, [this]() { CheckBoxInclRHCorrClick(); });
    connect(CheckBoxInclGround, &QCheckBox::toggled, this, [this]() { CheckBoxInclGroundClick(); });
    connect(ComboBoxWallData, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this]() { captionRule(ComboBoxWallData, ButtonWallData); });
    connect(ComboBoxSolutionDefinition, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this]() { captionRule(ComboBoxSolutionDefinition, ButtonSolutionDefinition); });
    connect(ButtonWallData, &QPushButton::clicked, this, [this]() { ButtonWallDataClick(); });
    connect(ButtonSolutionDefinition, &QPushButton::clicked, this, [this]() { ButtonSolutionDefinitionClick(); });
    connect(helpBtn, &QPushButton::clicked, this,
            [this]() { ConditionDialogButtons::showHelp(this, "DlgMorBoundaryEditForm"); });
}

int TMorBoundaryEditForm::selectedType() const {
    const int i = typeCombo->currentIndex();
    if (i < 0 || static_cast<std::size_t>(i) >= offeredTypes.size())
        return MorBoundaryCond::NUM_BT;
    return offeredTypes[static_cast<std::size_t>(i)];
}

int TMorBoundaryEditForm::selectedKind() const {
    const int i = kindCombo->currentIndex();
    if (i < 0 || static_cast<std::size_t>(i) >= offeredKinds.size())
        return MorBoundaryCond::NUM_BK;
    return offeredKinds[static_cast<std::size_t>(i)];
}

std::vector<std::string> TMorBoundaryEditForm::parameterLines() const {
    std::vector<std::string> lines;
    const QStringList list = parameterMemo->toPlainText().split('\n');
    for (const QString & l : list)
        lines.push_back(PLATFORM::modelText(l));
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

// --- lists --------------------------------------------------------------------

void TMorBoundaryEditForm::fillClimateCombos() {
    if (currentProject == nullptr)
        return;
    for (QComboBox * c : rowCombos) {
        QSignalBlocker block(c);
        c->clear();
        c->addItem(SELECT_OR_CREATE);
    }
    const std::vector<Rows::Row> & rows = Rows::rows();
    for (const MorClimateCond & cc : currentProject->conditions.climateConditions)
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].quantity == cc.type) {
                QSignalBlocker block(rowCombos[i]);
                rowCombos[i]->addItem(listText(cc.name));
            }
}

void TMorBoundaryEditForm::fillWallDataCombo() {
    if (currentProject == nullptr)
        return;
    QSignalBlocker block(ComboBoxWallData);
    ComboBoxWallData->clear();
    ComboBoxWallData->addItem(SELECT_OR_CREATE);
    for (const MorWallData & w : currentProject->conditions.walls)
        ComboBoxWallData->addItem(listText(w.name));
}

void TMorBoundaryEditForm::fillSolutionCombo() {
    if (currentProject == nullptr)
        return;
    QSignalBlocker block(ComboBoxSolutionDefinition);
    ComboBoxSolutionDefinition->clear();
    ComboBoxSolutionDefinition->addItem(SELECT_OR_CREATE);
    for (const MorSolutionDefinition & s : currentProject->conditions.solutionDefinitions)
        ComboBoxSolutionDefinition->addItem(PLATFORM::qtText(s.name));
}

// --- show -----------------------------------------------------------------------

void TMorBoundaryEditForm::formShow() {
    m_loading = true;
    fillClimateCombos();
    fillWallDataCombo();
    fillSolutionCombo();
    nameEdit->setText(PLATFORM::qtText(condition.name));
    // the name edit has the focus whenever the dialog opens (not the control
    // that had it when the dialog last closed): typing replaces the name
    nameEdit->selectAll();
    nameEdit->setFocus();
    bool known = true;
    {
        QSignalBlocker block(typeCombo);
        int pos = -1;
        for (std::size_t i = 0; i < offeredTypes.size(); ++i)
            if (offeredTypes[i] == condition.type)
                pos = static_cast<int>(i);
        if (pos < 0) {
            infoMessage("The boundary condition type is unknown to the user interface (probably because it was "
                        "manually edited in the project file). In order to prevent data loss this dialog cannot "
                        "be confirmed.");
            known = false;
            pos = 0;
        }
        typeCombo->setCurrentIndex(pos);
    }
    for (QCheckBox * box : { CheckBoxInclRHCorr, CheckBoxInclGround, CheckBoxSpecifyVaporPressure })
        box->setEnabled(false);
    CheckBoxInclRHCorr->setChecked(condition.flags[MorBoundaryCond::INCLUDE_RH_CLOUD]);
    CheckBoxInclGround->setChecked(condition.flags[MorBoundaryCond::INCLUDE_GROUND]);
    CheckBoxSpecifyVaporPressure->setChecked(condition.flags[MorBoundaryCond::USE_VAPOR_PRESSURE]);
    updateGUI(false);
    int kindPos = -1;
    for (std::size_t i = 0; i < offeredKinds.size(); ++i)
        if (offeredKinds[i] == condition.kind)
            kindPos = static_cast<int>(i);
    if (condition.kind != MorBoundaryCond::NUM_BK && kindPos < 0) {
        infoMessage("The boundary condition kind is unknown to the user interface (probably because it was "
                    "manually edited in the project file). In order to prevent data loss this dialog cannot be "
                    "confirmed.");
        known = false;
    }
    else {
        {
            QSignalBlocker block(kindCombo);
            kindCombo->setCurrentIndex(kindPos);
        }
        updateGUI(true);
    }
    okBtn->setEnabled(known);

    TimeLimitEntries::show(condition.startTime, EditStartTime, ComboBoxStartUnit, "0");
    TimeLimitEntries::show(condition.endTime, EditEndTime, ComboBoxEndUnit, "Infinity");
    CheckBoxTimeLimits->setChecked(!condition.startTime.name.empty() || !condition.endTime.name.empty());
    CheckBoxTimeLimitsClick();
    m_loading = false;
    PLATFORM::ModalForm::formShow();
}

void TMorBoundaryEditForm::CheckBoxTimeLimitsClick() {
    const bool on = CheckBoxTimeLimits->isChecked();
    for (QWidget * w : std::initializer_list<QWidget *>{ LabelTLStart, LabelTLEnd, EditStartTime, EditEndTime,
                                                         ComboBoxStartUnit, ComboBoxEndUnit })
        w->setVisible(on);
}

// --- type, kind and rows -----------------------------------------------------------

void TMorBoundaryEditForm::setRowEnabled(QLabel * label, QComboBox * combo, QPushButton * button, bool on) {
    label->setEnabled(on);
    combo->setEnabled(on);
    button->setEnabled(on);
}

void TMorBoundaryEditForm::applyRowStates() {
    Rows::Options checked;
    checked.vapourPressure = CheckBoxSpecifyVaporPressure->isChecked();
    checked.humidity = CheckBoxInclRHCorr->isChecked();
    checked.ground = CheckBoxInclGround->isChecked();
    const std::vector<bool> on = Rows::enabledRows(selectedType(), selectedKind(), checked);
    for (std::size_t i = 0; i < on.size(); ++i) {
        const bool was = rowCombos[i]->isEnabled();
        setRowEnabled(rowLabels[i], rowCombos[i], rowButtons[i], on[i]);
        if (!on[i]) {
            QSignalBlocker block(rowCombos[i]);
            rowCombos[i]->setCurrentIndex(-1);
        }
        else if (!was) {
            // a row coming on selects the condition's stored name
            const std::string & stored = condition.climateCondNames[Rows::rows()[i].quantity];
            const int pos = stored.empty() ? -1 : rowCombos[i]->findText(listText(stored));
            if (pos >= 0) {
                QSignalBlocker block(rowCombos[i]);
                rowCombos[i]->setCurrentIndex(pos);
            }
        }
        captionRule(rowCombos[i], rowButtons[i]);
    }
}

void TMorBoundaryEditForm::updateGUI(bool fromKindCombo) {
    const int t = selectedType();
    if (!fromKindCombo) {
        QSignalBlocker block(kindCombo);
        kindCombo->clear();
        offeredKinds = BoundaryParameterText::offeredKinds(t);
        for (MorBoundaryCond::kind_t k : offeredKinds)
            kindCombo->addItem(PLATFORM::qtText(BoundaryParameterText::kindText(k)));
        kindCombo->setCurrentIndex(offeredKinds.empty() ? -1 : 0);
    }
    const int k = selectedKind();
    // all rows off first, so that the rows coming on select the stored names
    for (std::size_t i = 0; i < rowCombos.size(); ++i) {
        setRowEnabled(rowLabels[i], rowCombos[i], rowButtons[i], false);
        QSignalBlocker block(rowCombos[i]);
        rowCombos[i]->setCurrentIndex(-1);
        captionRule(rowCombos[i], rowButtons[i]);
    }
    if (k != MorBoundaryCond::NUM_BK) {
        const Rows::Options options = Rows::enabledOptions(t, k);
        // the option boxes: enabled while the loading handlers are kept quiet
        CheckBoxSpecifyVaporPressure->setEnabled(false);
        if (options.vapourPressure)
            CheckBoxSpecifyVaporPressure->setChecked(
                !condition.climateCondNames[MorClimateCond::VAPPRESS].empty());
        CheckBoxSpecifyVaporPressure->setEnabled(options.vapourPressure);
        CheckBoxInclRHCorr->setEnabled(options.humidity);
        CheckBoxInclGround->setEnabled(options.ground);
        applyRowStates();

        // wall data
        const bool wall = Rows::needsWallData(t);
        GroupBoxWallParameters->setVisible(wall);
        LabelWallData->setEnabled(wall);
        ComboBoxWallData->setEnabled(wall);
        ButtonWallData->setEnabled(wall);
        {
            QSignalBlocker block(ComboBoxWallData);
            ComboBoxWallData->setCurrentIndex(-1);
            if (wall) {
                const std::string & stored = condition.idNames[MorBoundaryCond::ID_WALLDATA];
                const int pos = stored.empty() ? -1 : ComboBoxWallData->findText(listText(stored));
                if (pos >= 0)
                    ComboBoxWallData->setCurrentIndex(pos);
            }
        }
        captionRule(ComboBoxWallData, ButtonWallData);

        // salt solution
        const bool solution = t == MorBoundaryCond::SOLCONTC;
        LabelSolution->setEnabled(solution);
        ComboBoxSolutionDefinition->setEnabled(solution);
        ButtonSolutionDefinition->setEnabled(solution);
        {
            QSignalBlocker block(ComboBoxSolutionDefinition);
            ComboBoxSolutionDefinition->setCurrentIndex(-1);
            if (solution) {
                const std::string & stored = condition.idNames[MorBoundaryCond::ID_SOLUTION];
                const int pos = stored.empty() ? -1 : ComboBoxSolutionDefinition->findText(PLATFORM::qtText(stored));
                if (pos >= 0)
                    ComboBoxSolutionDefinition->setCurrentIndex(pos);
            }
        }
        captionRule(ComboBoxSolutionDefinition, ButtonSolutionDefinition);
        fillParameterText();
    }
    const Rows::Group shown = Rows::groupOfType(t);
    for (int i = 0; i < Rows::NUM_GROUPS; ++i)
        climateGroups[i]->setVisible(i == shown);
    climateGroups[Rows::CONTACT]->setTitle(Rows::groupCaption(Rows::CONTACT, t == MorBoundaryCond::SOLCONTC));
}

void TMorBoundaryEditForm::CheckBoxSpecifyVaporPressureClick() {
    if (!CheckBoxSpecifyVaporPressure->isEnabled())
        return;
    applyRowStates();
}

void TMorBoundaryEditForm::CheckBoxInclRHCorrClick() {
    if (!CheckBoxInclRHCorr->isEnabled())
        return;
    applyRowStates();
    fillParameterText();
}

void TMorBoundaryEditForm::CheckBoxInclGroundClick() {
    if (!CheckBoxInclGround->isEnabled())
        return;
    applyRowStates();
    fillParameterText();
}

// --- parameter text -------------------------------------------------------------------

void TMorBoundaryEditForm::fillParameterText() {
    const int t = selectedType();
    GroupBoxParameters->setVisible(BoundaryParameterText::hasParameterGroup(t));
    std::vector<std::string> errors;
    const std::vector<std::string> lines = BoundaryParameterText::fill(
        condition, t, selectedKind(), CheckBoxInclGround->isChecked(), errors);
    QStringList text;
    for (const std::string & l : lines)
        text << PLATFORM::qtText(l);
    parameterMemo->setPlainText(text.join('\n'));
    parameterMemo->setEnabled(!lines.empty());
    for (const std::string & e : errors)
        errorMessage(e);
}

bool TMorBoundaryEditForm::checkParameterText() {
    if (!parameterMemo->isEnabled())
        return true;
    const BoundaryParameterText::CheckResult r = BoundaryParameterText::check(
        parameterLines(), selectedType(), selectedKind(), CheckBoxInclGround->isChecked());
    if (r.ok)
        return true;
    errorMessage(r.message);
    if (r.line >= 0)
        PLATFORM::selectMemoLine(parameterMemo, r.line);
    parameterMemo->setFocus();
    return false;
}

void TMorBoundaryEditForm::readParameterText() {
    if (parameterMemo->isEnabled())
        BoundaryParameterText::read(parameterLines(), condition);
    else
        BoundaryParameterText::read({}, condition);
}

// --- OK ---------------------------------------------------------------------------------

bool TMorBoundaryEditForm::closeQuery(int result) {
    if (result != PLATFORM::mrOk)
        return true;
    if (!okBtn->isEnabled() || !checkParameters())
        return false;
    storeCondition();
    return true;
}

bool TMorBoundaryEditForm::checkParameters() {
    if (currentProject == nullptr)
        return true;
    if (!ConditionNameCheck::check(nameEdit, trimmedName(nameEdit), condition.name,
                                   currentProject->conditions.boundaryConditions, "boundary"))
        return false;
    // an incoming condition without kind is stored only with a chosen kind
    if (selectedKind() == MorBoundaryCond::NUM_BK) {
        infoMessage("Please select a kind.");
        kindCombo->setFocus();
        return false;
    }
    double value = 0;
    if (!PLATFORM::readEditDouble(EditStartTime, value))
        return false;
    if (!TimeLimitEntries::isInfinity(PLATFORM::modelText(EditEndTime->text()), true) &&
        !PLATFORM::readEditDouble(EditEndTime, value))
        return false;
    return checkParameterText();
}

void TMorBoundaryEditForm::storeCondition() {
    condition.name = trimmedName(nameEdit);
    const int t = selectedType();
    condition.type = static_cast<MorBoundaryCond::condition_t>(t);
    condition.kind = static_cast<MorBoundaryCond::kind_t>(selectedKind());
    if (CheckBoxTimeLimits->isChecked()) {
        TimeLimitEntries::store(condition.startTime, "START_TIME", PLATFORM::modelText(EditStartTime->text()),
                                PLATFORM::modelText(ComboBoxStartUnit->currentText()), false, true);
        TimeLimitEntries::store(condition.endTime, "END_TIME", PLATFORM::modelText(EditEndTime->text()),
                                PLATFORM::modelText(ComboBoxEndUnit->currentText()), true, true);
    }
    else {
        condition.startTime.clear();
        condition.endTime.clear();
    }
    readParameterText();

    // references: only the visible group's enabled rows
    for (std::string & n : condition.climateCondNames)
        n.clear();
    const std::vector<Rows::Row> & rows = Rows::rows();
    for (int i : Rows::storeOrder(Rows::groupOfType(t))) {
        QComboBox * c = rowCombos[static_cast<std::size_t>(i)];
        if (!c->isEnabled() || c->currentIndex() <= 0)
            continue;
        condition.climateCondNames[rows[static_cast<std::size_t>(i)].quantity] = PLATFORM::modelText(c->currentText());
    }
    if (ComboBoxWallData->isEnabled())
        condition.idNames[MorBoundaryCond::ID_WALLDATA] =
            ComboBoxWallData->currentIndex() <= 0 ? std::string() : PLATFORM::modelText(ComboBoxWallData->currentText());
    if (ComboBoxSolutionDefinition->isEnabled())
        condition.idNames[MorBoundaryCond::ID_SOLUTION] =
            ComboBoxSolutionDefinition->currentIndex() <= 0
                ? std::string() : PLATFORM::modelText(ComboBoxSolutionDefinition->currentText());

    if (t == MorBoundaryCond::LOWRAD) {
        condition.flags[MorBoundaryCond::INCLUDE_RH_CLOUD] = CheckBoxInclRHCorr->isChecked();
        condition.flags[MorBoundaryCond::INCLUDE_GROUND] = CheckBoxInclGround->isChecked();
    }
    else if (t == MorBoundaryCond::VAPDIFF)
        condition.flags[MorBoundaryCond::USE_VAPOR_PRESSURE] = CheckBoxSpecifyVaporPressure->isChecked();
}

// --- reference buttons -------------------------------------------------------------------

void TMorBoundaryEditForm::editCC(int row) {
    if (currentProject == nullptr || row < 0 || static_cast<std::size_t>(row) >= rowCombos.size())
        return;
    QComboBox * combo = rowCombos[static_cast<std::size_t>(row)];
    QPushButton * button = rowButtons[static_cast<std::size_t>(row)];
    const MorClimateCond::condition_t q = Rows::rows()[static_cast<std::size_t>(row)].quantity;
    std::vector<MorClimateCond> & list = currentProject->conditions.climateConditions;
    if (combo->currentIndex() == 0) {
        MorClimateCond cc;
        cc.name = makeUniqueName(NEW_CONDITION_NAME, list.begin(), list.end());
        cc.type = q;
        cc.kind = static_cast<MorClimateCond::kind_t>(0);
        ConditionEntryServices::ClimateDialogLocks locks;
        locks.type = true;
        if (ConditionEntryServices::insertClimateCondByDialog(cc, locks)) {
            combo->addItem(listText(cc.name));
            combo->setCurrentIndex(combo->count() - 1);
            captionRule(combo, button);
        }
        return;
    }
    const std::string name = PLATFORM::modelText(combo->currentIndex() < 0 ? QString() : combo->currentText());
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) {
            ConditionEntryServices::ClimateDialogLocks locks;
            locks.type = true;
            locks.name = true;
            ConditionEntryServices::editClimateCond(static_cast<unsigned int>(i), locks);
            return;
        }
    errorMessage("This climate condition (" + name + ") is not defined!");
}

void TMorBoundaryEditForm::ButtonWallDataClick() {
    if (currentProject == nullptr)
        return;
    std::vector<MorWallData> & walls = currentProject->conditions.walls;
    if (ComboBoxWallData->currentIndex() == 0) {
        MorWallData w;
        w.name = makeUniqueName("Wall", walls.begin(), walls.end());
        if (ConditionEntryServices::insertWallDataByDialog(w)) {
            ComboBoxWallData->addItem(listText(w.name));
            ComboBoxWallData->setCurrentIndex(ComboBoxWallData->count() - 1);
            captionRule(ComboBoxWallData, ButtonWallData);
        }
        return;
    }
    const std::string name =
        PLATFORM::modelText(ComboBoxWallData->currentIndex() < 0 ? QString() : ComboBoxWallData->currentText());
    for (std::size_t i = 0; i < walls.size(); ++i)
        if (walls[i].name == name) {
            if (MorWallEditForm != nullptr)
                MorWallEditForm->nameEdit->setEnabled(false);
            ConditionEntryServices::editWallData(static_cast<unsigned int>(i));
            if (MorWallEditForm != nullptr)
                MorWallEditForm->nameEdit->setEnabled(true);
            return;
        }
    errorMessage("This wall data (" + name + ") is not defined!");
}

void TMorBoundaryEditForm::ButtonSolutionDefinitionClick() {
    if (currentProject == nullptr || MorSolutionDefEditForm == nullptr)
        return;
    std::vector<MorSolutionDefinition> & defs = currentProject->conditions.solutionDefinitions;
    if (ComboBoxSolutionDefinition->currentIndex() == 0) {
        if (MorSolutionDefEditForm->createDefinition(defs)) {
            ComboBoxSolutionDefinition->addItem(PLATFORM::qtText(defs.back().name));
            ComboBoxSolutionDefinition->setCurrentIndex(ComboBoxSolutionDefinition->count() - 1);
            captionRule(ComboBoxSolutionDefinition, ButtonSolutionDefinition);
            currentProject->setModified(true);
        }
        return;
    }
    const std::string name = PLATFORM::modelText(
        ComboBoxSolutionDefinition->currentIndex() < 0 ? QString() : ComboBoxSolutionDefinition->currentText());
    for (std::size_t i = 0; i < defs.size(); ++i)
        if (defs[i].name == name) {
            MorSolutionDefEditForm->nameEdit->setEnabled(false);
            if (MorSolutionDefEditForm->editDefinition(defs, i))
                currentProject->setModified(true);
            MorSolutionDefEditForm->nameEdit->setEnabled(true);
            return;
        }
    errorMessage("This solution definition (" + name + ") is not defined!");
}

} // namespace MORVENA
