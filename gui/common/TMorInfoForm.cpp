/*
 * Shows one of several numbered notices in a form that can be reused for each of them, and records
 * whether it is to appear again. showInfo() gets the flag and the text from SmallDialogRules,
 * waits in the runner and then passes the check box back, so the choice is kept in the
 * configuration and not in the form.
 */
#include "gui/common/TMorInfoForm.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/common/SmallDialogRules.h"
#include "platform/gui/ModalRunner.h"

namespace MORVENA {

TMorInfoForm * MorInfoForm = nullptr;

TMorInfoForm::TMorInfoForm(QWidget * parent) :
    PLATFORM::ModalForm(parent),
    infoLabel(new QLabel(this)),
    hideCheck(new QCheckBox("Do not show this info again", this))
{
    setObjectName("MorInfoForm");
    setWindowTitle("Morvena Info/Warning");
    infoLabel->setObjectName("infoLabel");
    infoLabel->setWordWrap(true);
    infoLabel->setMinimumWidth(360);
    hideCheck->setObjectName("hideCheck");
    QGroupBox * box = new QGroupBox(this);
    QVBoxLayout * bl = new QVBoxLayout(box);
    bl->addWidget(infoLabel);
    QPushButton * ok = new QPushButton("&Ok", this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrOk); });
    QHBoxLayout * row = new QHBoxLayout;
    row->addWidget(hideCheck);
    row->addStretch(1);
    row->addWidget(ok);
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(row);
}

void TMorInfoForm::showInfo(int index, MorConfig & config, PLATFORM::ModalRunner & runner) {
    // An index out of range counts as switched off, so it opens no window.
    if (!SmallDialogRules::noticeShown(config, index))
        return;
    // Without this reset a tick left from the previous notice would switch off this one too.
    hideCheck->setChecked(false);
    infoLabel->setText(SmallDialogRules::noticeText(index));
    runner.run(*this);
    // The modal result is not looked at: the check box counts however the window was closed.
    SmallDialogRules::noticeClosed(config, index, hideCheck->isChecked());
}

} // namespace MORVENA
