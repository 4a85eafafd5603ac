/*
 * Shows the upgrade notes in a read-only memo and reports whether the user asked for the program
 * help. showInfo() resets openHelp, fills the memo, runs the dialog and returns the flag, which
 * ButtonHelpClick() may have set meanwhile.
 */
#include "gui/tools/TMorNewVersionInfoForm.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/common/SmallDialogRules.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

TMorNewVersionInfoForm::TMorNewVersionInfoForm(QWidget * parent) :
    PLATFORM::ModalForm(parent),
    MemoUpgradeInfo(new QPlainTextEdit(this))
{
    setObjectName("MorNewVersionInfoForm");
    setWindowTitle("Installation/Upgrade information");
    resize(640, 420);
    MemoUpgradeInfo->setObjectName("MemoUpgradeInfo");
    MemoUpgradeInfo->setReadOnly(true);
    MemoUpgradeInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoUpgradeInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoUpgradeInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The style hint lets Qt choose another typewriter font where "Courier New" is not installed.
    QFont font("Courier New");
    font.setStyleHint(QFont::TypeWriter);
    MemoUpgradeInfo->setFont(font);
    QPushButton * help = new QPushButton("Open Program Help", this);
    QPushButton * close = new QPushButton("&Close", this);
    close->setDefault(true);
    connect(help, &QPushButton::clicked, this, [this]() { ButtonHelpClick(); });
    connect(close, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrOk); });
    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch(1);
    buttons->addWidget(close);
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addWidget(MemoUpgradeInfo);
    layout->addLayout(buttons);
}

bool TMorNewVersionInfoForm::showInfo(const ZBL::Path & installDir, PLATFORM::ModalRunner & runner) {
    // Flag and memo are cleared first, so that nothing of an earlier run shows up when the same
    // form is used again.
    openHelp = false;
    MemoUpgradeInfo->clear();
    for (const std::string & line : SmallDialogRules::newVersionLines(installDir))
        MemoUpgradeInfo->appendPlainText(PLATFORM::qtText(line));
    runner.run(*this);
    return openHelp;
}

void TMorNewVersionInfoForm::ButtonHelpClick() {
    // Both buttons close with mrOk, so this flag alone tells them apart. It has to be set before
    // closing, as showInfo() returns it once the run ends.
    openHelp = true;
    closeWith(PLATFORM::mrOk);
}

} // namespace MORVENA
