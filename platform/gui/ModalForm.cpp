#include "platform/gui/ModalForm.h"

#include "platform/gui/ApplicationHelp.h"
#include "platform/gui/EnterKeyFocus.h"

namespace PLATFORM {

ModalForm::ModalForm(QWidget * parent)
    : QDialog(parent)
{
    setModal(true);
    bindHelpKey(this, [this]() { formHelp(); });
}

bool ModalForm::closeWith(int result) {
    done(result);
    return m_modalResult != mrNone;
}

void ModalForm::beginModal() {
    m_modalResult = mrNone;
    formShow();
    bindLiveValues();
}

void ModalForm::setTakesValuesLive(bool on) {
    m_takesValuesLive = on;
    bindLiveValues();
}

void ModalForm::bindLiveValues() {
    if (m_takesValuesLive)
        EnterKeyFocus::installInForm(this);
}

void ModalForm::showEvent(QShowEvent * event) {
    bindLiveValues();
    QDialog::showEvent(event);
}

bool ModalForm::closeQuery(int result) {
    return onCloseQuery ? onCloseQuery(*this, result) : true;
}

void ModalForm::formShow() {
    if (onShow)
        onShow(*this);
}

void ModalForm::formHelp() {
    showApplicationFormHelp(this);
}

void ModalForm::done(int code) {
    int result = code;
    if (code == QDialog::Rejected)
        result = mrCancel;
    else if (code == QDialog::Accepted)
        result = mrOk;
    if (result == mrNone || !closeQuery(result))
        return;
    m_modalResult = result;
    QDialog::done(result);
}

} // namespace PLATFORM
