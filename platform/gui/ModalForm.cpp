#include "platform/gui/ModalForm.h"

#include "platform/gui/ApplicationHelp.h"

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
    // A form shown again opens as it did the first time: the focus goes to
    // the first control of the tab order (or where formShow() puts it), not
    // to the control that had it when the form last closed, so that a key
    // typed at once never presses the button that closed it.
    if (!isVisible()) {
        if (QWidget * last = focusWidget())
            last->clearFocus();
    }
    formShow();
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
