#include "platform/gui/OpenRangeSpinBox.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace PLATFORM {

namespace {

/*! \a text as a whole number (an optional sign and digits). */
bool wholeNumber(const QString & text, qlonglong & value) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    for (int i = 0; i < t.size(); ++i)
        if (!t[i].isDigit() && !(i == 0 && (t[i] == '-' || t[i] == '+')))
            return false;
    bool ok = false;
    value = t.toLongLong(&ok);
    return ok;
}

} // namespace

QValidator::State OpenRangeSpinBox::validate(QString & text, int & pos) const {
    const QValidator::State own = QSpinBox::validate(text, pos);
    if (own != QValidator::Invalid || !prefix().isEmpty() || !suffix().isEmpty())
        return own;
    qlonglong value = 0;
    return wholeNumber(text, value) ? QValidator::Intermediate : own;
}

bool OpenRangeSpinBox::takeOutsideRange() {
    qlonglong value = 0;
    const QString typed = cleanText();
    if (!wholeNumber(typed, value) || (value >= minimum() && value <= maximum()))
        return false;
    lineEdit()->setText(textFromValue(this->value()));
    if (onTypedOutsideRange)
        onTypedOutsideRange(typed.trimmed());
    return true;
}

void OpenRangeSpinBox::keyPressEvent(QKeyEvent * event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && takeOutsideRange()) {
        event->accept();
        return;
    }
    QSpinBox::keyPressEvent(event);
}

void OpenRangeSpinBox::focusOutEvent(QFocusEvent * event) {
    takeOutsideRange();
    QSpinBox::focusOutEvent(event);
}

} // namespace PLATFORM
