/*
 * Uses the line edit's modified flag to tell typed text from values set by code.
 */
#include "post_processor/styling/KnownTextSpinBox.h"

#include <QLineEdit>

KnownTextSpinBox::KnownTextSpinBox(QWidget * parent) : QSpinBox(parent) {}

bool KnownTextSpinBox::textTypedByUser() const { return lineEdit()->isModified(); }

QString KnownTextSpinBox::typedText() const { return cleanText(); }

void KnownTextSpinBox::setValueFromCode(int value) {
    // Cleared before setValue() too, so slots run by valueChanged already see untyped text.
    lineEdit()->setModified(false);
    setValue(value);
    lineEdit()->setModified(false);
}
