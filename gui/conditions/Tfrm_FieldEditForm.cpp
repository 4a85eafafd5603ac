#include "gui/conditions/Tfrm_FieldEditForm.h"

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
#include "gui/conditions/Tfrm_FCAirChangeParamsFrame.h"
#include "gui/conditions/Tfrm_FCAirFlowParamsFrame.h"
#include "gui/conditions/Tfrm_FCAmbientRadiationParamsFrame.h"
#include "gui/conditions/Tfrm_FCCavityLWRadiationParamsFrame.h"
#include "gui/conditions/Tfrm_FCEneSourceParamsFrame.h"
#include "gui/conditions/Tfrm_FCGasConvectionParamsFrame.h"
#include "gui/conditions/Tfrm_FCMediaFlowParamsFrame.h"
#include "gui/conditions/Tfrm_FCVOCSourceParamsFrame.h"
#include "gui/conditions/Tfrm_FCWTAConvectionModelParams.h"
#include "gui/conditions/Tfrm_FCWatFlowHorParamsFrame.h"
#include "gui/conditions/Tfrm_FCWatSourceParamsFrame.h"
#include "gui/conditions/TimeLimitEntries.h"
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

typedef MorFieldCond F;

} // namespace

const std::vector<MorFieldCond::condition_t> & Tfrm_FieldEditForm::offeredKinds() {
    static const std::vector<F::condition_t> kinds = { F::WATSOURCE, F::VOCSOURCE, F::ENESOURCE, F::LW_RADIATION,
                                                       F::GAS_CONVECTION, F::CONVECTIVE_SOURCE, F::AMBIENTRADIATION,
                                                       F::AIRCHANGE, F::WATERFLOW, F::AIRFLOW, F::MEDIAFLOW };
    return kinds;
}

Tfrm_FCParametersBase * Tfrm_FieldEditForm::createFrame(int kind, QWidget * parent) {
    switch (kind) {
    case F::WATSOURCE:          return new Tfrm_FCWatSourceParamsFrame(parent);
    case F::VOCSOURCE:          return new Tfrm_FCVOCSourceParamsFrame(parent);
    case F::ENESOURCE:          return new Tfrm_FCEneSourceParamsFrame(parent);
    case F::LW_RADIATION:       return new Tfrm_FCCavityLWRadiationParamsFrame(parent);
    case F::GAS_CONVECTION:     return new Tfrm_FCGasConvectionParamsFrame(parent);
    case F::CONVECTIVE_SOURCE:  return new Tfrm_FCWTAConvectionModelParams(parent);
    case F::AMBIENTRADIATION:   return new Tfrm_FCAmbientRadiationParamsFrame(parent);
    case F::AIRCHANGE:          return new Tfrm_FCAirChangeParamsFrame(parent);
    case F::WATERFLOW:          return new Tfrm_FCWatFlowHorParamsFrame(parent);
    case F::AIRFLOW:            return new Tfrm_FCAirFlowParamsFrame(parent);
    case F::MEDIAFLOW:          return new Tfrm_FCMediaFlowParamsFrame(parent);
    default:                    return nullptr;
    }
}

Tfrm_FieldEditForm::Tfrm_FieldEditForm(QWidget * parent, PLATFORM::ModalRunner * runner) :
    PLATFORM::ModalForm(parent), m_runner(runner)
{
    // centred on the screen by its frame
    PLATFORM::WindowFrame::centreOnScreenWhenShown(*this);
    setObjectName("frm_FieldEditForm");
    setWindowTitle("Edit field condition");
    setProperty("helpKeyword", "DlgMorFieldEditForm");
    for (int k = 0; k < F::NUM_C; ++k) {
        kindConditions.emplace_back();
        kindConditions.back().type = k;
    }

    grp_specification = new ParameterRowsBox("Specification", this, 3);
    grp_specification->setObjectName("grp_specification");
    edt_name = new QLineEdit;
    edt_name->setObjectName("edt_name");
    cbb_condition = new QComboBox;
    cbb_condition->setObjectName("cbb_condition");
    auto * nameCaption = new QLabel("Name");
    nameCaption->setObjectName("lbl_nameCaption");
    auto * typeCaption = new QLabel("Type");
    typeCaption->setObjectName("lbl_typeCaption");
    grp_specification->addRow(nameCaption, edt_name);
    grp_specification->addRow(typeCaption, cbb_condition);
    auto * times = new QWidget;
    auto * timeRow = new QHBoxLayout(times);
    timeRow->setContentsMargins(0, 0, 0, 0);
    edt_startTime = new QLineEdit(times);
    edt_startTime->setObjectName("edt_startTime");
    cbb_startTimeUnit = new QComboBox(times);
    cbb_startTimeUnit->setObjectName("cbb_startTimeUnit");
    edt_endTime = new QLineEdit(times);
    edt_endTime->setObjectName("edt_endTime");
    cbb_endTimeUnit = new QComboBox(times);
    cbb_endTimeUnit->setObjectName("cbb_endTimeUnit");
    timeRow->addWidget(new QLabel("Start", times));
    timeRow->addWidget(edt_startTime, 1);
    timeRow->addWidget(cbb_startTimeUnit);
    timeRow->addWidget(new QLabel("End", times));
    timeRow->addWidget(edt_endTime, 1);
    timeRow->addWidget(cbb_endTimeUnit);
    grp_specification->addRow(new QLabel("Time Limits"), times);
    TimeLimitEntries::fillUnits(cbb_startTimeUnit);
    TimeLimitEntries::fillUnits(cbb_endTimeUnit);

    const ConditionDialogButtons buttons(this, "helpBtn");
    helpBtn = buttons.help;
    okBtn = buttons.ok;
    cancelBtn = buttons.cancel;
    auto * layout = new QVBoxLayout(this);
    layout->addWidget(grp_specification);
    layout->addStretch(1);      // the frame goes before the stretch
    layout->addLayout(buttons.row);
    setMinimumHeight(650);
    resize(560, 650);

    connect(cbb_condition, qOverload<int>(&QComboBox::currentIndexChanged), this, [this]() { cbb_conditionChange(); });
    connect(helpBtn, &QPushButton::clicked, this, [this]() { helpBtnClick(); });
}

int Tfrm_FieldEditForm::showModal() {
    return (m_runner != nullptr ? *m_runner : SimServices::runner()).run(*this);
}

int Tfrm_FieldEditForm::editNewCondition() {
    currentCondition = MorFieldCond();
    static const std::vector<MorFieldCond> none;
    const std::vector<MorFieldCond> & list = currentProject != nullptr ? currentProject->conditions.fieldConditions : none;
    currentCondition.name = makeUniqueName(NEW_CONDITION_NAME, list.begin(), list.end());
    currentCondition.type = F::ENESOURCE;
    initialName = currentCondition.name;
    kindConditions[F::ENESOURCE] = currentCondition;
    updateConditionCombo(F::ENESOURCE);
    showTimeLimits();
    setupParameterFrame();
    return showModal();
}

int Tfrm_FieldEditForm::editCondition(const MorFieldCond & cond) {
    currentCondition = cond;
    if (cond.type >= 0 && cond.type < F::NUM_C)
        kindConditions[static_cast<std::size_t>(cond.type)] = cond;
    initialName = cond.name;
    try {
        updateConditionCombo(cond.type);
        showTimeLimits();
        setupParameterFrame();
    }
    catch (...) {
        return PLATFORM::mrCancel;
    }
    return showModal();
}

MorFieldCond Tfrm_FieldEditForm::condition() {
    storeEntries();
    return currentCondition;
}

void Tfrm_FieldEditForm::updateConditionCombo(int kind) {
    QSignalBlocker block(cbb_condition);
    cbb_condition->clear();
    try {
        const char * const e = "MorFieldCond::condition_t";
        for (F::condition_t k : offeredKinds())
            cbb_condition->addItem(PLATFORM::qtText(KeywordText::describe(e, k)));
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, "Tfrm_FieldEditForm::updateConditionCombo", 0);
        ZBL::message("... in [TMorFieldEditForm::updateConditionCombo]", ZBL::MSG_ERROR,
                     "Tfrm_FieldEditForm::updateConditionCombo", 0);
        throw std::runtime_error("[TMorFieldEditForm::updateConditionCombo]  Caught C++ Exception!");
    }
    int pos = -1;
    for (std::size_t i = 0; i < offeredKinds().size(); ++i)
        if (offeredKinds()[i] == kind)
            pos = static_cast<int>(i);
    if (pos < 0)
        PLATFORM::GuiServices::messageBoxes().information(
            "Morvena Info",
            "The field condition type is unknown to the user interface (probably because it was manually edited in "
            "the project file). In order to prevent data loss this dialog cannot be confirmed.");
    cbb_condition->setCurrentIndex(pos);
}

void Tfrm_FieldEditForm::showTimeLimits() {
    TimeLimitEntries::show(currentCondition.startTime, edt_startTime, cbb_startTimeUnit, "0");
    TimeLimitEntries::show(currentCondition.endTime, edt_endTime, cbb_endTimeUnit, "Infinity");
}

void Tfrm_FieldEditForm::setupParameterFrame() {
    delete parameterFrame;
    parameterFrame = createFrame(currentCondition.type, this);
    if (parameterFrame == nullptr)
        return;
    parameterFrame->placeInDialog(this, okBtn);
    parameterFrame->loadCondition(currentCondition);
    // a new frame starts with the OK button following its own entries
    okBtn->setEnabled(parameterFrame->checkValues());
}

void Tfrm_FieldEditForm::formShow() {
    edt_name->setText(PLATFORM::qtText(currentCondition.name));
    // the name edit has the focus whenever the dialog opens (not the control
    // that had it when the dialog last closed): typing replaces the name
    edt_name->selectAll();
    edt_name->setFocus();
    PLATFORM::ModalForm::formShow();
}

void Tfrm_FieldEditForm::cbb_conditionChange() {
    const int index = cbb_condition->currentIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= offeredKinds().size())
        return;
    const F::condition_t kind = offeredKinds()[static_cast<std::size_t>(index)];
    if (kind == currentCondition.type)
        return;
    storeEntries();
    currentCondition = kindConditions[kind];
    setupParameterFrame();
}

bool Tfrm_FieldEditForm::storeEntries() {
    currentCondition.name = ZBL::trim_copy(PLATFORM::modelText(edt_name->text()), " ");
    TimeLimitEntries::store(currentCondition.startTime, "START_TIME", PLATFORM::modelText(edt_startTime->text()),
                            PLATFORM::modelText(cbb_startTimeUnit->currentText()), false, false);
    TimeLimitEntries::store(currentCondition.endTime, "END_TIME", PLATFORM::modelText(edt_endTime->text()),
                            PLATFORM::modelText(cbb_endTimeUnit->currentText()), true, false);
    bool stored = true;
    if (parameterFrame != nullptr && !parameterFrame->isHidden())
        stored = parameterFrame->storeCondition(currentCondition);
    if (currentCondition.type >= 0 && currentCondition.type < F::NUM_C)
        kindConditions[static_cast<std::size_t>(currentCondition.type)] = currentCondition;
    return stored;
}

bool Tfrm_FieldEditForm::closeQuery(int result) {
    if (result != PLATFORM::mrOk)
        return true;
    if (!checkInput())
        return false;
    // a value the frame could not store keeps the dialog open with its text
    if (!storeEntries()) {
        ParameterFrameBase::showText(parameterFrame->errorText, m_runner);
        return false;
    }
    return true;
}

bool Tfrm_FieldEditForm::checkInput() {
    if (currentProject == nullptr)
        return true;
    const std::string name = ZBL::trim_copy(PLATFORM::modelText(edt_name->text()), " ");
    if (!ConditionNameCheck::check(edt_name, name, initialName, currentProject->conditions.fieldConditions, "field"))
        return false;
    bool offered = false;
    for (F::condition_t k : offeredKinds())
        offered = offered || k == currentCondition.type;
    if (!offered)
        return false;
    if (parameterFrame != nullptr && !parameterFrame->isHidden() && !parameterFrame->checkValues())
        return false;
    double v = 0;
    if (!PLATFORM::readEditDouble(edt_startTime, v))
        return false;
    return PLATFORM::modelText(edt_endTime->text()) == "Infinity" || PLATFORM::readEditDouble(edt_endTime, v);
}

void Tfrm_FieldEditForm::helpBtnClick() {
    if (parameterFrame != nullptr) {
        ParameterFrameBase::showText(parameterFrame->helpText(), m_runner);
        return;
    }
    ConditionDialogButtons::showHelp(this, "DlgMorFieldEditForm");
}

} // namespace MORVENA
