#include "platform/gui/ModalForm.h"

#include "platform/gui/ApplicationHelp.h"
#include "platform/gui/WindowFrame.h"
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
    // A form shown again opens as it did the first time: the focus goes to
    // the first control of the tab order (or where formShow() puts it), not
    // to the control that had it when the form last closed, so that a key
    // typed at once never presses the button that closed it.
    if (!isVisible()) {
        if (QWidget * last = focusWidget())
            last->clearFocus();
    }
    formShow();
    widenForCaption();
    bindLiveValues();
}

void ModalForm::widenForCaption() {
    // A form laid out narrower than its caption would show the caption cut
    // short in its title bar ("Background image options" over two small
    // groups): it opens as wide as its caption needs.
    const int need = WindowFrame::captionWidth(*this);
    if (testAttribute(Qt::WA_Resized)) {
        if (width() < need)
            resize(need, height());
        return;
    }
    const QSize hint = sizeHint().expandedTo(minimumSize());
    if (hint.width() < need)
        resize(need, hint.height());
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

int ModalForm::openingWidth() const {
    // A form never sized nor shown still has the width Qt gives every new
    // child widget (100 pixels); showing it sizes it to its layout.
    if (testAttribute(Qt::WA_Resized) || isVisible())
        return width();
    return sizeHint().expandedTo(minimumSize()).width();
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
