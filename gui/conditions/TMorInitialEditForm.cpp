#include "gui/conditions/TMorInitialEditForm.h"

#include <exception>
#include <stdexcept>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "base/Message.h"
#include "base/StringUtils.h"
#include "gui/conditions/ConditionDialogButtons.h"
#include "gui/conditions/ConditionNameCheck.h"
#include "gui/conditions/InitialConditionTypes.h"
#include "gui/common/MorConfig.h"
#include "gui/common/SimServices.h"
#include "gui/simulation/TMorSaltSolutionsForm.h"
#include "model/AssignmentRanges.h"
#include "model/MorProject.h"
#include "platform/ValueText.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtConversions.h"
#include "platform/gui/WindowFrame.h"

namespace MORVENA {

TMorInitialEditForm * MorInitialEditForm = nullptr;

namespace {

const char * const DEFINE_SOLUTION_FIRST = "<define solution first>";

void errorMessage(const std::string & text) {
    PLATFORM::GuiServices::messageBoxes().messageDlg(text, PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
}

} // namespace

TMorInitialEditForm::TMorInitialEditForm(QWidget * parent) :
    PLATFORM::ModalForm(parent), m_salt(SimServices::config().options[1])
{
    // centred on the screen by its frame
    PLATFORM::WindowFrame::centreOnScreenWhenShown(*this);
    setObjectName("MorInitialEditForm");
    setWindowTitle("Edit initial condition");
    setProperty("helpKeyword", "DlgMorInitialEditForm");
    setMinimumSize(434, 406);

    auto * spec = new QGroupBox("Specification", this);
    spec->setObjectName("GroupBox1");
    auto * g1 = new QGridLayout(spec);
    nameEdit = new QLineEdit(spec);
    nameEdit->setObjectName("nameEdit");
    typeCombo = new QComboBox(spec);
    typeCombo->setObjectName("typeCombo");
    g1->addWidget(new QLabel("Name", spec), 0, 0);
    g1->addWidget(nameEdit, 0, 1);
    g1->addWidget(new QLabel("Type", spec), 1, 0);
    g1->addWidget(typeCombo, 1, 1);
    g1->setColumnStretch(1, 1);

    auto * param = new QGroupBox("Parameter", this);
    param->setObjectName("GroupBox2");
    auto * g2 = new QGridLayout(param);
    editLabel = new QLabel("Value", param);
    editLabel->setObjectName("editLabel");
    edit = new QLineEdit(param);
    edit->setObjectName("edit");
    unitCombo = new QComboBox(param);
    unitCombo->setObjectName("unitCombo");
    idLabel = new QLabel("Salt:", param);
    idLabel->setObjectName("idLabel");
    ComboBoxSalt = new QComboBox(param);
    ComboBoxSalt->setObjectName("ComboBoxSalt");
    ComboBoxSalt->setEditable(true);
    solutionLabel = new QLabel("Solution", param);
    solutionLabel->setObjectName("solutionLabel");
    solutionCombo = new QComboBox(param);
    solutionCombo->setObjectName("solutionCombo");
    editSolutionsBtn = new QPushButton("Edit solutions...", param);
    editSolutionsBtn->setObjectName("editSolutionsBtn");
    g2->addWidget(editLabel, 0, 0);
    g2->addWidget(edit, 0, 1);
    g2->addWidget(unitCombo, 0, 2);
    g2->addWidget(idLabel, 1, 0);
    g2->addWidget(ComboBoxSalt, 1, 1, 1, 2);
    g2->addWidget(solutionLabel, 2, 0);
    g2->addWidget(solutionCombo, 2, 1);
    g2->addWidget(editSolutionsBtn, 2, 2);
    g2->setColumnStretch(1, 1);
    g2->setRowStretch(3, 1);

    const ConditionDialogButtons buttons(this, "Button1");
    Button1 = buttons.help;
    okBtn = buttons.ok;
    cancelBtn = buttons.cancel;
    auto * layout = new QVBoxLayout(this);
    layout->addWidget(spec);
    layout->addWidget(param, 1);
    layout->addLayout(buttons.row);

    try {
        offeredTypes = InitialConditionTypes::offered(m_salt);
        typeCombo->clear();
        for (MorInitialCond::condition_t t : offeredTypes)
            typeCombo->addItem(PLATFORM::qtText(InitialConditionTypes::text(t)));
        for (QWidget * w : std::initializer_list<QWidget *>{ idLabel, ComboBoxSalt, solutionLabel, solutionCombo,
                                                             editSolutionsBtn })
            w->setVisible(m_salt);
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, "TMorInitialEditForm::FormCreate", 0);
        ZBL::message("... in [TMorInitialEditForm::FormCreate]", ZBL::MSG_ERROR, "TMorInitialEditForm::FormCreate", 0);
        throw std::runtime_error("[TMorInitialEditForm::FormCreate]  Error setting up initial condition dialog!");
    }

    connect(typeCombo, qOverload<int>(&QComboBox::currentIndexChanged), this, [this]() { updateParameter(); });
    connect(editSolutionsBtn, &QPushButton::clicked, this, [this]() { editSolutionsBtnClick(); });
    connect(Button1, &QPushButton::clicked, this,
            [this]() { ConditionDialogButtons::showHelp(this, "DlgMorInitialEditForm"); });
}

int TMorInitialEditForm::selectedType() const {
    const int i = typeCombo->currentIndex();
    if (i < 0 || static_cast<std::size_t>(i) >= offeredTypes.size())
        return MorInitialCond::NUM_IC;
    return offeredTypes[static_cast<std::size_t>(i)];
}

void TMorInitialEditForm::formShow() {
    nameEdit->setText(PLATFORM::qtText(condition.name));
    // the name edit has the focus whenever the dialog opens (not the control
    // that had it when the dialog last closed): typing replaces the name
    nameEdit->selectAll();
    nameEdit->setFocus();
    {
        QSignalBlocker block(typeCombo);
        int pos = -1;
        for (std::size_t i = 0; i < offeredTypes.size(); ++i)
            if (offeredTypes[i] == condition.type)
                pos = static_cast<int>(i);
        okBtn->setEnabled(pos >= 0);
        if (pos < 0) {
            PLATFORM::GuiServices::messageBoxes().information(
                "Morvena Info",
                "The initial condition type is unknown to the user interface (probably because it was manually "
                "edited in the project file). In order to prevent data loss this dialog cannot be confirmed.");
            pos = 0;
        }
        typeCombo->setCurrentIndex(pos);
    }
    if (m_salt) {
        ComboBoxSalt->clear();
        if (currentProject != nullptr)
            for (const std::string & id :
                 InitialConditionTypes::speciesIds(currentProject->init.saltSettings.speciesDefinition))
                ComboBoxSalt->addItem(PLATFORM::qtText(id));
    }
    fillSolutionCombo();
    updateParameter();
    PLATFORM::ModalForm::formShow();
}

void TMorInitialEditForm::fillSolutionCombo() {
    solutionCombo->clear();
    if (currentProject == nullptr)
        return;
    const std::vector<MorSolutionDefinition> & defs = currentProject->conditions.solutionDefinitions;
    if (defs.empty())
        solutionCombo->addItem(DEFINE_SOLUTION_FIRST);
    for (const MorSolutionDefinition & d : defs)
        solutionCombo->addItem(PLATFORM::qtText(d.name));
}

void TMorInitialEditForm::updateParameter() {
    edit->clear();
    const int t = selectedType();
    if (t == MorInitialCond::NUM_IC)
        return;
    PLATFORM::fillEditLine("Value", condition.value, editLabel, edit, unitCombo,
                           InitialConditionTypes::defaultUnit(t), false);
    const bool saltRow = t == MorInitialCond::SALTMASS;
    const bool solutionRow = t == MorInitialCond::SOLMASS || t == MorInitialCond::SOLCONT;
    solutionLabel->setEnabled(solutionRow);
    solutionCombo->setEnabled(solutionRow);
    editSolutionsBtn->setEnabled(solutionRow);
    if (solutionRow) {
        const int pos = solutionCombo->findText(PLATFORM::qtText(condition.referencedName));
        solutionCombo->setCurrentIndex(pos < 0 ? 0 : pos);
    }
    else
        solutionCombo->setCurrentIndex(-1);
    idLabel->setEnabled(saltRow);
    ComboBoxSalt->setEnabled(saltRow);
    ComboBoxSalt->setEditText(saltRow ? PLATFORM::qtText(condition.referencedName) : QString());
}

bool TMorInitialEditForm::closeQuery(int result) {
    if (result != PLATFORM::mrOk)
        return true;
    if (!okBtn->isEnabled() || !checkParameters())
        return false;
    storeCondition();
    return true;
}

bool TMorInitialEditForm::checkParameters() {
    if (currentProject == nullptr)
        return true;
    const std::string name = ZBL::trim_copy(PLATFORM::modelText(nameEdit->text()), " \t\r\n\v\f");
    if (!ConditionNameCheck::check(nameEdit, name, condition.name, currentProject->conditions.initialConditions,
                                   "initial"))
        return false;
    const int t = selectedType();
    if (t == MorInitialCond::NUM_IC)
        return false;
    // every value must read as a number; only temperature and capillary
    // pressure may be negative
    double value = 0;
    if (InitialConditionTypes::mayBeNegative(t)) {
        if (!PLATFORM::readEditDouble(edit, value))
            return false;
    }
    else if (!PLATFORM::readEditPositiveDouble(edit, value, false))
        return false;
    if (m_salt) {
        if (solutionCombo->isEnabled() && solutionCombo->currentText() == DEFINE_SOLUTION_FIRST) {
            errorMessage("Please select a solution for this initial condition!");
            solutionCombo->setFocus();
            return false;
        }
        if (ComboBoxSalt->isEnabled() && ComboBoxSalt->currentText().isEmpty()) {
            errorMessage("Please enter/select a valid ID name!");
            ComboBoxSalt->setFocus();
            return false;
        }
    }
    return true;
}

void TMorInitialEditForm::storeCondition() {
    condition.name = ZBL::trim_copy(PLATFORM::modelText(nameEdit->text()), " \t\r");
    const int t = selectedType();
    if (t == MorInitialCond::NUM_IC)
        return;
    condition.type = static_cast<MorInitialCond::condition_t>(t);
    double v = 0;
    if (!PLATFORM::strToDouble(PLATFORM::modelText(edit->text()), v))
        v = 0;
    condition.value.set("VALUE", v, PLATFORM::modelText(unitCombo->currentText()));
    if (!m_salt)
        condition.referencedName.clear();
    else if (solutionCombo->isEnabled())
        condition.referencedName = PLATFORM::modelText(solutionCombo->currentText());
    else
        condition.referencedName = PLATFORM::modelText(ComboBoxSalt->currentText());
}

void TMorInitialEditForm::editSolutionsBtnClick() {
    if (currentProject == nullptr || MorSaltSolutionsForm == nullptr)
        return;
    MorSaltSolutionsForm->definitions = currentProject->conditions.solutionDefinitions;
    if (SimServices::runner().run(*MorSaltSolutionsForm) == PLATFORM::mrOk) {
        currentProject->conditions.solutionDefinitions = MorSaltSolutionsForm->definitions;
        currentProject->setModified(true);
    }
    fillSolutionCombo();
    updateParameter();
}

} // namespace MORVENA
