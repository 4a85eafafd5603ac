#include "gui/conditions/Tfrm_FCWatSourceParamsFrame.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "gui/common/ParameterRowsBox.h"
#include "model/KeywordList.h"
#include "platform/BoundedValueCheck.h"
#include "platform/gui/Tfrm_validatingDoubleEdit.h"

namespace MORVENA {

namespace {

typedef MorFieldCond F;
typedef PLATFORM::BoundedValueCheck V;

/*! An edit and its default box side by side in one row. */
PLATFORM::Tfrm_validatingDoubleEdit * limitRow(ParameterRowsBox * box, const char * caption, const char * editName,
                                               QCheckBox *& check, const char * checkText, const char * checkName)
{
    auto * cell = new QWidget;
    auto * row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    auto * edit = new PLATFORM::Tfrm_validatingDoubleEdit(cell);
    edit->setObjectName(editName);
    edit->setMinValue(0, V::Inclusive, std::string());
    edit->setMaxValue(1, V::Inclusive, std::string());
    edit->edit()->setText("0");
    check = new QCheckBox(checkText, cell);
    check->setObjectName(checkName);
    row->addWidget(edit, 1);
    row->addWidget(check);
    box->addRow(new QLabel(QString(caption).replace("\r\n", "\n")), cell, new QLabel("m\u00b3/m\u00b3"));
    return edit;
}

} // namespace

Tfrm_FCWatSourceParamsFrame::Tfrm_FCWatSourceParamsFrame(QWidget * parent) :
    Tfrm_FCParametersBase(parent, true)
{
    addChooser("Water Source", MorClimateCond::WATSOURCE);
    frm_valdbledit_maximumWaterContent =
        limitRow(grp_parameter, "Maximum Water Content for \r\npositive Water Source",
                 "frm_valdbledit_maximumWaterContent", chk_defaultMaximum, "Default Max", "chk_defaultMaximum");
    frm_valdbledit_minimumWaterContent =
        limitRow(grp_parameter, "Minimum Water Content for \r\nnegative Water Source (Sink)",
                 "frm_valdbledit_minimumWaterContent", chk_defaultMinimum, "Default Min", "chk_defaultMinimum");
    for (PLATFORM::Tfrm_validatingDoubleEdit * e : { frm_valdbledit_maximumWaterContent,
                                                     frm_valdbledit_minimumWaterContent })
        e->OnTextChanged = [this](PLATFORM::Tfrm_validatingDoubleEdit & sender, const std::string &) {
            editChanged(sender);
        };
    connect(chk_defaultMinimum, &QCheckBox::toggled, this, [this]() { chk_defaultMinimumClick(); });
    connect(chk_defaultMaximum, &QCheckBox::toggled, this, [this]() { chk_defaultMaximumClick(); });
    setExplanation("This condition simulates a simple water source."
                   "\nLimits for preventing over and underfilling can be set.");
    m_guard = true;
}

void Tfrm_FCWatSourceParamsFrame::editChanged(PLATFORM::Tfrm_validatingDoubleEdit & sender) {
    if (!m_guard)
        return;
    m_guard = false;
    if (&sender == frm_valdbledit_minimumWaterContent)
        chk_defaultMinimum->setChecked(false);
    else
        chk_defaultMaximum->setChecked(false);
    m_guard = true;
}

void Tfrm_FCWatSourceParamsFrame::chk_defaultMinimumClick() {
    if (!m_guard || !chk_defaultMinimum->isChecked())
        return;
    m_guard = false;
    frm_valdbledit_minimumWaterContent->setValue(0);
    frm_valdbledit_minimumWaterContent->edit()->setText("0");
    m_guard = true;
}

void Tfrm_FCWatSourceParamsFrame::chk_defaultMaximumClick() {
    if (!m_guard || !chk_defaultMaximum->isChecked())
        return;
    m_guard = false;
    frm_valdbledit_maximumWaterContent->setValue(0);
    frm_valdbledit_maximumWaterContent->edit()->setText("0");
    m_guard = true;
}

void Tfrm_FCWatSourceParamsFrame::loadCondition(const MorFieldCond & cond) {
    loadChoosers(cond);
    m_guard = false;
    const auto load = [](const ZBL::Parameter & p, QCheckBox * box, PLATFORM::Tfrm_validatingDoubleEdit * edit) {
        box->setChecked(p.name.empty());
        const double v = p.name.empty() ? 0 : p.get_value(ZBL::Unit("m3/m3"));
        edit->setValue(v);
        edit->edit()->setText(QString::number(v, 'g', 12));
    };
    load(cond.para[F::MIN_WATCONT], chk_defaultMinimum, frm_valdbledit_minimumWaterContent);
    load(cond.para[F::MAX_WATCONT], chk_defaultMaximum, frm_valdbledit_maximumWaterContent);
    m_guard = true;
}

bool Tfrm_FCWatSourceParamsFrame::storeCondition(MorFieldCond & cond) {
    storeChoosers(cond);
    const auto store = [](ZBL::Parameter & p, F::para_t index, QCheckBox * box,
                          PLATFORM::Tfrm_validatingDoubleEdit * edit) {
        if (!box->isChecked() && edit->isValid())
            p.set(KeywordList::Keyword("MorFieldCond::para_t", index), edit->value(), "m3/m3");
        else
            p.clear();
    };
    store(cond.para[F::MIN_WATCONT], F::MIN_WATCONT, chk_defaultMinimum, frm_valdbledit_minimumWaterContent);
    store(cond.para[F::MAX_WATCONT], F::MAX_WATCONT, chk_defaultMaximum, frm_valdbledit_maximumWaterContent);
    return true;
}

bool Tfrm_FCWatSourceParamsFrame::checkValues() {
    errorText.clear();
    return (chk_defaultMinimum->isChecked() || frm_valdbledit_minimumWaterContent->isValid()) &&
           (chk_defaultMaximum->isChecked() || frm_valdbledit_maximumWaterContent->isValid());
}

} // namespace MORVENA
