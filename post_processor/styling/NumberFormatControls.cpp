/*
 * Copies a number format to or from a form's controls, found by object name. Both directions share
 * visitControls(), which walks the container once, hands each recognised control to a callback and
 * reports whether all five were met. A missing control does not stop the others from being
 * handled.
 */
#include "post_processor/styling/NumberFormatControls.h"

#include <QRadioButton>
#include <QSpinBox>

#include "post_processor/chart_model/CNumberFormat.h"

namespace {

// The index is the format's kind, so the order must not change.
const char * const KindButtons[3] = { "GeneralRButton", "FixedRButton", "ExponentialRButton" };

int kindOfButton(const QString & name) {
    for (int k = 0; k < 3; ++k)
        if (name == KindButtons[k])
            return k;
    return -1;
}

// Visits the container's direct children; \a radio and \a spin see the
// controls of the five names. Answers whether all five were met.
template <class Radio, class Spin>
bool visitControls(const QWidget & container, Radio radio, Spin spin) {
    // Slots 0 to 2 are the radio buttons by kind, 3 is precision and 4 is digits.
    bool found[5] = { false, false, false, false, false };
    // children() is not recursive, so controls inside a nested group box are not found.
    for (QObject * child : container.children()) {
        const QString name = child->objectName();
        if (QRadioButton * button = qobject_cast<QRadioButton *>(child)) {
            const int kind = kindOfButton(name);
            if (kind >= 0) {
                found[kind] = true;
                radio(*button, kind);
            }
        } else if (QSpinBox * box = qobject_cast<QSpinBox *>(child)) {
            if (name == "PrecisionSpin") {
                found[3] = true;
                spin(*box, true);
            } else if (name == "DigitsSpin") {
                found[4] = true;
                spin(*box, false);
            }
        }
    }
    for (bool f : found)
        if (!f)
            return false;
    return true;
}

} // namespace

bool NumberFormatControls::ReadFromControls(CNumberFormat & format, const QWidget & container) {
    return visitControls(
        container,
        [&format](QRadioButton & button, int kind) {
            if (button.isChecked())
                format.kind = kind;
        },
        [&format](QSpinBox & box, bool precision) { (precision ? format.precision : format.digits) = box.value(); });
}

bool NumberFormatControls::WriteToControls(const CNumberFormat & format, QWidget & container) {
    return visitControls(
        container,
        [&format](QRadioButton & button, int kind) {
            // Only the matching button is touched; Qt's auto-exclusive radio buttons uncheck their
            // siblings. A kind such as 5 leaves the current choice standing.
            if (kind == format.kind)
                button.setChecked(true);
        },
        [&format](QSpinBox & box, bool precision) { box.setValue(precision ? format.precision : format.digits); });
}
