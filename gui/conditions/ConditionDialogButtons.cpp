/*
 * Builds the button row shared by the condition dialogs and opens their help topics. Ok and Cancel
 * are wired to close the form here, while the dialog must connect Help itself.
 */
#include "gui/conditions/ConditionDialogButtons.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "gui/common/MorConfig.h"
#include "gui/common/SimServices.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/ModalForm.h"

namespace MORVENA {

ConditionDialogButtons::ConditionDialogButtons(PLATFORM::ModalForm * form, const char * helpName) {
    help = new QPushButton("&Help", form);
    help->setObjectName(helpName);
    ok = new QPushButton("&Ok", form);
    ok->setObjectName("okBtn");
    ok->setDefault(true);
    cancel = new QPushButton("&Cancel", form);
    cancel->setObjectName("cancelBtn");
    // Created without a parent, unlike the buttons, which the form owns; the dialog has to add
    // this row to its own layout.
    row = new QHBoxLayout;
    row->addWidget(help);
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    // Passing the form as context ends the connection when the form is destroyed.
    QObject::connect(ok, &QPushButton::clicked, form, [form]() { form->closeWith(PLATFORM::mrOk); });
    QObject::connect(cancel, &QPushButton::clicked, form, [form]() { form->closeWith(PLATFORM::mrCancel); });
}

void ConditionDialogButtons::showHelp(QWidget * form, const char * keyword) {
    PLATFORM::showHelpKeyword(keyword, PLATFORM::helpWindowHandle,
                              (SimServices::config().installDir() / "Morvena5_manual").str(), form,
                              SimServices::config().helpOwnedByForm);
}

} // namespace MORVENA
