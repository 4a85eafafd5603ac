#include "platform/gui/Tfrm_validatingDoubleEdit.h"

#include <exception>

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>

#include "platform/ValueText.h"
#include "platform/gui/EnterKeyFocus.h"
#include "platform/gui/QtConversions.h"

namespace PLATFORM {

Tfrm_validatingDoubleEdit::Tfrm_validatingDoubleEdit(QWidget * parent) :
    QFrame(parent),
    edt_1(new QLineEdit(this))
{
    edt_1->setObjectName("edt_1");
    QHBoxLayout * layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edt_1);
    resize(width(), 23);
    setHint(std::string());
    // the initial text raises no event: the change handler is attached after it
    edt_1->setText(qtText(generalFormat(0)));
    connect(edt_1, &QLineEdit::textChanged, this, [this]() { edt_1Change(); });
    edt_1->installEventFilter(this);
    updateColour();
}

void Tfrm_validatingDoubleEdit::setMinValue(double bound, int mode, const std::string & message) {
    m_check.setMinValue(bound, mode, message);
}

void Tfrm_validatingDoubleEdit::setMaxValue(double bound, int mode, const std::string & message) {
    m_check.setMaxValue(bound, mode, message);
}

bool Tfrm_validatingDoubleEdit::checkValue(double v, std::string & message) {
    if (OnValidate) {
        message.clear();
        return OnValidate(*this, v, message);
    }
    return m_check.check(v, message);
}

void Tfrm_validatingDoubleEdit::markInvalid(const std::string & message) {
    m_valid = false;
    if (OnInvalid)
        OnInvalid(*this, message);
    setHint(message);
}

bool Tfrm_validatingDoubleEdit::setValue(double v) {
    std::string message;
    if (checkValue(v, message)) {
        setHint(validHint);
        m_valid = true;
    }
    else {
        markInvalid(message);
    }
    bool valid = m_valid;
    if (v != m_value) {
        m_value = v;
        edt_1->setText(qtText(generalFormat(v)));   // checks the text again
        valid = m_valid;
    }
    return valid;
}

void Tfrm_validatingDoubleEdit::validateText() {
    try {
        double v = 0;
        if (!textToFloat(modelText(edt_1->text()), '.', v)) {
            markInvalid(BoundedValueCheck::INVALID_NUMBER_TEXT);
            return;
        }
        std::string message;
        const bool valid = checkValue(v, message);
        m_value = v;
        m_valid = valid;
        if (valid)
            setHint(validHint);
        else
            markInvalid(message);
    }
    catch (const std::exception &) {
        markInvalid(BoundedValueCheck::INVALID_NUMBER_TEXT);
    }
}

void Tfrm_validatingDoubleEdit::edt_1Change() {
    validateText();
    updateColour();
    if (OnTextChanged)
        OnTextChanged(*this, modelText(edt_1->text()));
}

void Tfrm_validatingDoubleEdit::updateColour() {
    QPalette pal = edt_1->palette();
    pal.setColor(QPalette::Base, m_valid ? QColor(255, 255, 255) : QColor(255, 119, 119));
    edt_1->setPalette(pal);
    edt_1->update();
}

void Tfrm_validatingDoubleEdit::setEnabled(bool enabled) {
    QFrame::setEnabled(enabled);
    edt_1->setEnabled(enabled);
    QPalette pal = edt_1->palette();
    const QColor text = enabled ? QColor(0, 0, 0) : QColor(128, 128, 128);
    for (QPalette::ColorGroup g : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        pal.setColor(g, QPalette::Text, text);
    edt_1->setPalette(pal);
}

void Tfrm_validatingDoubleEdit::setHint(const std::string & hint) {
    setToolTip(qtText(hint));
    edt_1->setToolTip(qtText(hint));
}

std::string Tfrm_validatingDoubleEdit::hint() const {
    return modelText(edt_1->toolTip());
}

void Tfrm_validatingDoubleEdit::editingDone() {
    if (OnEditingDone && !editingDoneDisabled)
        OnEditingDone(*this);
}

bool Tfrm_validatingDoubleEdit::eventFilter(QObject * watched, QEvent * event) {
    if (watched == edt_1 && event->type() == QEvent::FocusOut)
        editingDone();
    // An owner that takes the value at the end of editing keeps its dialog
    // open: Enter takes the value and goes no further (it does not press the
    // dialog's default button, which passing the key on would do and so close
    // the dialog the user is tuning); the caret stays in the edit. Without an
    // owner listening the key is passed on as before.
    if (watched == edt_1 && EnterKeyFocus::isEnterPress(event) && OnEditingDone && !editingDoneDisabled) {
        editingDone();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace PLATFORM
