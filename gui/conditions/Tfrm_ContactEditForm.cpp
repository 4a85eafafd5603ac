#include "gui/conditions/Tfrm_ContactEditForm.h"

#include <exception>
#include <stdexcept>

#include <QComboBox>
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
#include "gui/common/KeywordText.h"
#include "gui/common/MorConfig.h"
#include "gui/common/ParameterRowsBox.h"
#include "gui/common/SimServices.h"
#include "gui/conditions/Tfrm_KCAdditionalResistanceParams.h"
#include "gui/conditions/Tfrm_KCAirMatHeatExchangeParams.h"
#include "gui/conditions/Tfrm_KCAirMatHeatVelExchangeParams.h"
#include "gui/conditions/Tfrm_KCAirMatVaporExchangeParams.h"
#include "gui/conditions/Tfrm_KCAirMatVaporVelExchangeParams.h"
#include "gui/conditions/Tfrm_KCFoilAdaptiveParamsFrame.h"
#include "gui/conditions/Tfrm_KCFoilParams.h"
#include "gui/conditions/UniqueConditionName.h"
#include "model/AssignmentRanges.h"
#include "model/MorProject.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtConversions.h"
#include "platform/gui/WindowFrame.h"

namespace MORVENA {

namespace {

typedef MorContactCond K;

} // namespace

std::vector<int> Tfrm_ContactEditForm::kindsOf(int condition) {
    const auto & table = MorContactCond::conditionKinds();
    const auto it = table.find(condition);
    if (it == table.end())
        return {};
    return std::vector<int>(it->second.begin(), it->second.end());
}

Tfrm_KCParametersBase * Tfrm_ContactEditForm::createFrame(int condition, int kind, QWidget * parent) {
    switch (condition) {
    case K::AIR_MAT_HEATCOND:
        if (kind == K::EXCHANGE)
            return new Tfrm_KCAirMatHeatExchangeParams(parent);
        if (kind == K::EXCHANGE_VEL)
            return new Tfrm_KCAirMatHeatVelExchangeParams(parent);
        return nullptr;
    case K::AIR_MAT_VAPDIFF:
        if (kind == K::EXCHANGE)
            return new Tfrm_KCAirMatVaporExchangeParams(parent);
        if (kind == K::EXCHANGE_VEL)
            return new Tfrm_KCAirMatVaporVelExchangeParams(parent);
        return nullptr;
    case K::FOIL:
        return new Tfrm_KCFoilParams(parent);
    case K::FOIL_ADAPTIVE:
        if (kind == K::DIRECTION_DEPENDENT || kind == K::DIRECTION_INDEPENDENT)
            return new Tfrm_KCFoilAdaptiveParamsFrame(parent, kind == K::DIRECTION_DEPENDENT);
        return nullptr;
    case K::ADDITIONAL_RESISTANCE:
        return new Tfrm_KCAdditionalResistanceParams(parent);
    default:
        return nullptr;
    }
}

Tfrm_ContactEditForm::Tfrm_ContactEditForm(QWidget * parent, PLATFORM::ModalRunner * runner) :
    PLATFORM::ModalForm(parent), m_runner(runner)
{
    // centred on the screen by its frame
    PLATFORM::WindowFrame::centreOnScreenWhenShown(*this);
    setObjectName("frm_ContactEditForm");
    setWindowTitle("Edit contact condition");
    setProperty("helpKeyword", "DlgMorContactEditForm");
    QFont f = font();
    f.setFamily("Arial");
    setFont(f);
    grp_general = new ParameterRowsBox("Specification", this, 3);
    grp_general->setObjectName("grp_general");
    edt_name = new QLineEdit;
    edt_name->setObjectName("edt_name");
    cbb_condition = new QComboBox;
    cbb_condition->setObjectName("cbb_condition");
    cbb_kind = new QComboBox;
    cbb_kind->setObjectName("cbb_kind");
    const char * captions[3] = { "Name", "Type", "Kind" };
    const char * names[3] = { "lbl_nameCaption", "lbl_typeCaption", "lbl_kindCaption" };
    QWidget * edits[3] = { edt_name, cbb_condition, cbb_kind };
    for (int i = 0; i < 3; ++i) {
        auto * label = new QLabel(captions[i]);
        label->setObjectName(names[i]);
        grp_general->addRow(label, edits[i]);
    }
    const ConditionDialogButtons buttons(this, "helpBtn");
    helpBtn = buttons.help;
    okBtn = buttons.ok;
    cancelBtn = buttons.cancel;
    auto * layout = new QVBoxLayout(this);
    layout->addWidget(grp_general);
    layout->addStretch(1);
    layout->addLayout(buttons.row);
    resize(560, 560);
    for (int c = 0; c < K::NUM_C; ++c)
        for (int k = 0; k <= K::NUM_K; ++k) {
            workingCopies[c][k].condition = c;
            workingCopies[c][k].kind = k;
        }
    connect(cbb_condition, qOverload<int>(&QComboBox::currentIndexChanged), this, [this]() { cbb_conditionChange(); });
    connect(cbb_kind, qOverload<int>(&QComboBox::currentIndexChanged), this, [this]() { cbb_kindChange(); });
    connect(helpBtn, &QPushButton::clicked, this, [this]() { helpBtnClick(); });
}

int Tfrm_ContactEditForm::showModal() {
    return (m_runner != nullptr ? *m_runner : SimServices::runner()).run(*this);
}

int Tfrm_ContactEditForm::newCondition() {
    m_locked = false;
    currentCondition = MorContactCond();
    static const std::vector<MorContactCond> none;
    const std::vector<MorContactCond> & list =
        currentProject != nullptr ? currentProject->conditions.contactConditions : none;
    currentCondition.name = makeUniqueName(NEW_CONDITION_NAME, list.begin(), list.end());
    initialName = currentCondition.name;
    currentCondition.condition = K::ADDITIONAL_RESISTANCE;
    currentCondition.kind = K::NUM_K;
    workingCopies[K::ADDITIONAL_RESISTANCE][K::NUM_K] = currentCondition;
    updateKindStrings();
    updateConditionCombo();
    updateKindCombo();
    setupParameterFrame();
    return showModal();
}

int Tfrm_ContactEditForm::editCondition(const MorContactCond & cond) {
    m_locked = false;
    currentCondition = cond;
    initialName = cond.name;
    try {
        if (cond.condition >= 0 && cond.condition < K::NUM_C && cond.kind >= 0 && cond.kind <= K::NUM_K)
            workingCopies[cond.condition][cond.kind] = cond;
        updateKindStrings();
        updateConditionCombo();
        updateKindCombo();
        setupParameterFrame();
    }
    catch (...) {
        return PLATFORM::mrCancel;
    }
    // a kind its type does not allow (a hand-edited project) cannot be confirmed
    const std::vector<int> kinds = kindsOf(cond.condition);
    bool known = kinds.empty();
    for (int k : kinds)
        known = known || k == cond.kind;
    m_locked = !known;
    if (!known) {
        okBtn->setEnabled(false);
        PLATFORM::GuiServices::messageBoxes().information(
            "Morvena Info",
            "The contact condition kind is unknown to the user interface (probably because it was manually edited "
            "in the project file). In order to prevent data loss this dialog cannot be confirmed.");
    }
    return showModal();
}

const MorContactCond & Tfrm_ContactEditForm::condition() {
    storeSelection();
    storeCurrentCondition();
    return currentCondition;
}

void Tfrm_ContactEditForm::updateKindStrings() {
    kindStrings.clear();
    try {
        for (int k = 0; k < K::NUM_K; ++k)
            kindStrings[k] = KeywordText::describe("MorContactCond::kind_t", k);
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, "Tfrm_ContactEditForm::updateKindStrings", 0);
        ZBL::message("... in [Tfrm_ContactEditForm::updateKindStrings]", ZBL::MSG_ERROR,
                     "Tfrm_ContactEditForm::updateKindStrings", 0);
        throw std::runtime_error("[Tfrm_ContactEditForm::updateKindStrings]  Caught C++ Exception!");
    }
}

void Tfrm_ContactEditForm::updateConditionCombo() {
    const char * const fid = "Tfrm_ContactEditForm::updateConditionCombo";
    QSignalBlocker block(cbb_condition);
    cbb_condition->clear();
    try {
        for (int c = 0; c < K::NUM_C; ++c)
            cbb_condition->addItem(PLATFORM::qtText(KeywordText::describe("MorContactCond::condition_t", c)));
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, fid, 0);
        ZBL::message("... in [TMorContactEditForm::updateConditionCombo]", ZBL::MSG_ERROR, fid, 0);
        throw std::runtime_error("[TMorContactEditForm::updateConditionCombo]  Caught C++ Exception!");
    }
    if (currentCondition.condition < 0 || currentCondition.condition >= K::NUM_C) {
        ZBL::message("Wrong condition nr: " + std::to_string(currentCondition.condition) +
                         "in [TMorContactEditForm::updateConditionCombo]", ZBL::MSG_ERROR, fid, 0);
        throw std::runtime_error("[TMorContactEditForm::updateConditionCombo]  Wrong condition error!");
    }
    cbb_condition->setCurrentIndex(currentCondition.condition);
}

void Tfrm_ContactEditForm::updateKindCombo() {
    QSignalBlocker block(cbb_kind);
    cbb_kind->clear();
    const std::vector<int> kinds = kindsOf(cbb_condition->currentIndex());
    if (kinds.empty()) {
        cbb_kind->setEnabled(false);
        cbb_kind->setCurrentIndex(-1);
        return;
    }
    cbb_kind->setEnabled(true);
    int selected = 0;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        cbb_kind->addItem(PLATFORM::qtText(kindStrings[kinds[i]]), kinds[i]);
        if (kinds[i] == currentCondition.kind)
            selected = static_cast<int>(i);
    }
    cbb_kind->setCurrentIndex(selected);
}

void Tfrm_ContactEditForm::setupParameterFrame() {
    delete parameterFrame;
    parameterFrame = createFrame(currentCondition.condition, currentCondition.kind, this);
    if (parameterFrame == nullptr)
        return;
    parameterFrame->placeInDialog(this, okBtn);
    parameterFrame->loadCondition(currentCondition);
    // a new frame starts with the OK button following its own entries
    okBtn->setEnabled(!m_locked && parameterFrame->checkValues());
}

void Tfrm_ContactEditForm::formShow() {
    edt_name->setText(PLATFORM::qtText(currentCondition.name));
    // the name edit has the focus whenever the dialog opens (not the control
    // that had it when the dialog last closed): typing replaces the name
    edt_name->selectAll();
    edt_name->setFocus();
    PLATFORM::ModalForm::formShow();
}

void Tfrm_ContactEditForm::cbb_conditionChange() {
    const int type = cbb_condition->currentIndex();
    if (type < 0 || type == currentCondition.condition)
        return;
    storeCurrentCondition();
    const std::vector<int> kinds = kindsOf(type);
    const int kind = kinds.empty() ? static_cast<int>(K::NUM_K) : kinds.front();
    currentCondition = workingCopies[type][kind];
    currentCondition.name = ZBL::trim_copy(PLATFORM::modelText(edt_name->text()), " ");
    updateKindCombo();
    setupParameterFrame();
}

void Tfrm_ContactEditForm::cbb_kindChange() {
    if (cbb_kind->count() == 0 || cbb_kind->currentIndex() < 0)
        return;
    const int kind = cbb_kind->currentData().toInt();
    if (kind == currentCondition.kind)
        return;
    storeCurrentCondition();
    currentCondition = workingCopies[currentCondition.condition][kind];
    currentCondition.name = ZBL::trim_copy(PLATFORM::modelText(edt_name->text()), " ");
    setupParameterFrame();
}

bool Tfrm_ContactEditForm::storeCurrentCondition() {
    currentCondition.name = ZBL::trim_copy(PLATFORM::modelText(edt_name->text()), " ");
    bool stored = true;
    if (parameterFrame != nullptr && !parameterFrame->isHidden())
        stored = parameterFrame->storeCondition(currentCondition);
    if (currentCondition.condition >= 0 && currentCondition.condition < K::NUM_C && currentCondition.kind >= 0 &&
        currentCondition.kind <= K::NUM_K)
        workingCopies[currentCondition.condition][currentCondition.kind] = currentCondition;
    return stored;
}

void Tfrm_ContactEditForm::storeSelection() {
    currentCondition.condition = cbb_condition->currentIndex();
    currentCondition.kind = kindsOf(currentCondition.condition).empty() || cbb_kind->currentIndex() < 0
                            ? static_cast<int>(K::NUM_K) : cbb_kind->currentData().toInt();
}

bool Tfrm_ContactEditForm::closeQuery(int result) {
    if (result != PLATFORM::mrOk)
        return true;
    if (!okBtn->isEnabled() || !checkInput())
        return false;
    storeSelection();
    // a value the frame could not store keeps the dialog open with its text
    if (!storeCurrentCondition()) {
        ParameterFrameBase::showText(parameterFrame->errorText, m_runner);
        return false;
    }
    return true;
}

bool Tfrm_ContactEditForm::checkInput() {
    if (currentProject == nullptr)
        return true;
    const std::string name = ZBL::trim_copy(PLATFORM::modelText(edt_name->text()), " ");
    if (!ConditionNameCheck::check(edt_name, name, initialName, currentProject->conditions.contactConditions, "contact"))
        return false;
    return parameterFrame == nullptr || parameterFrame->isHidden() || parameterFrame->checkValues();
}

void Tfrm_ContactEditForm::helpBtnClick() {
    if (parameterFrame != nullptr) {
        ParameterFrameBase::showText(parameterFrame->helpText(), m_runner);
        return;
    }
    ConditionDialogButtons::showHelp(this, "DlgMorContactEditForm");
}

} // namespace MORVENA
