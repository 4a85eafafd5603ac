/*
 * Gives a bare modal form its name, caption and button row, and ends it with the modal result of
 * the button pressed. The layout and the button box belong to the form, so Qt deletes them with
 * it.
 */
#include "gui/common/StubForm.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/gui/ModalForm.h"

namespace MORVENA {

void StubForm::setUp(PLATFORM::ModalForm & form, const char * objectName, const char * caption) {
    form.setObjectName(objectName);
    form.setWindowTitle(caption);
    QVBoxLayout * layout = new QVBoxLayout(&form);
    QDialogButtonBox * buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &form);
    buttons->button(QDialogButtonBox::Ok)->setText("OK");
    buttons->button(QDialogButtonBox::Cancel)->setText("Cancel");
    // The stretch takes the spare height and keeps the buttons at the bottom.
    layout->addStretch(1);
    layout->addWidget(buttons);
    // With the form as context object the connection ends when the form is destroyed, so the
    // captured reference is not used afterwards.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &form, [&form]() { form.closeWith(PLATFORM::mrOk); });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &form,
                     [&form]() { form.closeWith(PLATFORM::mrCancel); });
}

} // namespace MORVENA
