/*
 * Asks whether to look for updates now and offers the monthly automatic check. The form makes no
 * connection itself: its buttons only close it with mrOk or mrCancel, and acting on that answer is
 * left to the caller.
 */
#include "gui/tools/TMorUpdateCheckerForm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/common/MorConfig.h"
#include "gui/common/SmallDialogRules.h"

namespace MORVENA {

// The configuration is kept by reference and must outlive the form. "Check Now" is the default
// button, so the Enter key answers with mrOk.
TMorUpdateCheckerForm::TMorUpdateCheckerForm(MorConfig & config, QWidget * parent) :
    PLATFORM::ModalForm(parent),
    CheckBoxAutoUpdate(new QCheckBox("Automatically check for updates every month", this)),
    m_config(config)
{
    setObjectName("MorUpdateCheckerForm");
    setWindowTitle("Check for updates");
    CheckBoxAutoUpdate->setObjectName("CheckBoxAutoUpdate");
    QLabel * text = new QLabel(
        "Morvena can connect to the makers' web server to look for updates and newer versions, which appear "
        "every few months. You can also visit the makers' homepage yourself.\n\n"
        "Would you like to connect to the internet now and check for updates?", this);
    text->setWordWrap(true);
    QPushButton * check = new QPushButton("Check Now", this);
    check->setDefault(true);
    QPushButton * close = new QPushButton("&Close", this);
    connect(check, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrOk); });
    connect(close, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrCancel); });
    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(check);
    buttons->addWidget(close);
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(CheckBoxAutoUpdate);
    layout->addLayout(buttons);
}

// Reads the setting at show time, so a change made after construction is seen. The box's present
// state goes into the rule as well, and the box is set before the base class continues. Nothing in
// this class writes the box back to the configuration.
void TMorUpdateCheckerForm::formShow() {
    CheckBoxAutoUpdate->setChecked(
        SmallDialogRules::updateCheckBoxState(m_config.automaticUpdateChecks, CheckBoxAutoUpdate->isChecked()));
    PLATFORM::ModalForm::formShow();
}

} // namespace MORVENA
