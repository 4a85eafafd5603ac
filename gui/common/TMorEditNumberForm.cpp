/*
 * Builds a modal dialog for one number with its unit and wraps it in a single blocking call.
 * editNumberWithUnit() fills a local form, runs it and writes to the caller's variables only on
 * mrOk. The check of the typed text sits in closeQuery(), which refuses to close while the text is
 * no number.
 */
#include "gui/common/TMorEditNumberForm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/NumberText.h"
#include "platform/ValueText.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/QtConversions.h"
#include "platform/gui/QtModalRunner.h"
#include "platform/gui/WindowFrame.h"

namespace MORVENA {

TMorEditNumberForm::TMorEditNumberForm(QWidget * owner) :
    PLATFORM::ModalForm(owner)
{
    // centred on the screen by its frame
    PLATFORM::WindowFrame::centreOnScreenWhenShown(*this);
    setObjectName("MorEditNumberForm");
    // Qt::CustomizeWindowHint switches off the default title bar hints, so the dialog keeps its
    // title but has no close button there.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    GroupBoxEdit = new QGroupBox(this);
    GroupBoxEdit->setObjectName("GroupBoxEdit");
    EditValue = new QLineEdit(GroupBoxEdit);
    EditValue->setObjectName("EditValue");
    ComboBoxUnit = new QComboBox(GroupBoxEdit);
    ComboBoxUnit->setObjectName("ComboBoxUnit");
    QHBoxLayout * row = new QHBoxLayout(GroupBoxEdit);
    row->addWidget(EditValue, 1);
    row->addWidget(ComboBoxUnit);

    ButtonOk = new QPushButton("&Ok", this);
    ButtonOk->setObjectName("ButtonOk");
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton("&Cancel", this);
    ButtonCancel->setObjectName("ButtonCancel");
    connect(ButtonOk, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrOk); });
    connect(ButtonCancel, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrCancel); });
    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ButtonOk);
    buttons->addWidget(ButtonCancel);
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addWidget(GroupBoxEdit);
    layout->addLayout(buttons);
}

bool TMorEditNumberForm::closeQuery(int result) {
    double number = 0;
    // Other results than OK and Cancel skip the check, as does a form whose validate is unset.
    if ((result == PLATFORM::mrOk || result == PLATFORM::mrCancel) && validate
        && !PLATFORM::textToFloat(PLATFORM::modelText(EditValue->text()), '.', number)) {
        PLATFORM::GuiServices::messageBoxes().messageDlg("Invalid floating point value.", PLATFORM::MsgDlgType::Error,
                                                         PLATFORM::mbOK);
        // Returning false keeps the dialog open, with the focus back in the field to be corrected.
        EditValue->setFocus();
        return false;
    }
    return PLATFORM::ModalForm::closeQuery(result);
}

int editNumberWithUnit(QWidget * owner, double & value, ZBL::Unit & unit, const std::string & title,
                       const std::string & label, PLATFORM::ModalRunner * runner)
{
    TMorEditNumberForm form(owner);
    // The form starts with validate off, so it has to be switched on before the dialog runs.
    form.validate = true;
    form.EditValue->setText(PLATFORM::qtText(PLATFORM::FloatToStr(value)));
    form.setWindowTitle(PLATFORM::qtText(title));
    form.GroupBoxEdit->setTitle(PLATFORM::qtText(label));
    PLATFORM::fillUnitCombo(unit.name(), form.ComboBoxUnit);
    // When no units were offered for the group, the current unit becomes the only choice;
    // otherwise the box would be empty and its text below would name no unit.
    if (form.ComboBoxUnit->count() == 0)
        form.ComboBoxUnit->addItem(PLATFORM::qtText(unit.name()));
    PLATFORM::selectComboItem(form.ComboBoxUnit, PLATFORM::qtText(unit.name()));

    PLATFORM::QtModalRunner modal;
    const int result = (runner != nullptr ? *runner : static_cast<PLATFORM::ModalRunner &>(modal)).run(form);
    if (result == PLATFORM::mrOk) {
        double number = value;
        // The text is parsed again because closeQuery() does not keep its number. Parsing into a
        // copy leaves value alone if it fails, while the unit is taken either way.
        if (PLATFORM::textToFloat(PLATFORM::modelText(form.EditValue->text()), '.', number))
            value = number;
        // Number and unit are stored independently: 12 shown with "h" and switched to "d" comes
        // back as 12 and "d".
        unit = ZBL::Unit(PLATFORM::modelText(form.ComboBoxUnit->currentText()));
    }
    return result;
}

} // namespace MORVENA
