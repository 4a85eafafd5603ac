/*
 * Runs a modal dialog for one line of text. Execute() fills the edit, hands the form to the runner
 * and reads the edit back only when the run yields mrOk; the two buttons end it through
 * closeWith(). The popup menu works on the same edit.
 */
#include "platform/gui/TEditOneString.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtConversions.h"

// The form is the Qt parent of its widgets and menu and deletes them. The runner is only
// referenced, so it must outlive the Execute() calls.
TEditOneString::TEditOneString(QWidget * owner, PLATFORM::ModalRunner & runner) :
    PLATFORM::ModalForm(owner),
    StringEdit(new QLineEdit(this)),
    pm_1(new QMenu(this)),
    OkButton(new QPushButton("OK", this)),
    CancelButton(new QPushButton("Cancel", this)),
    m_runner(runner)
{
    setObjectName("EditOneString");
    setWindowTitle("Edit Chart Name");
    StringEdit->setObjectName("StringEdit");
    pm_1->setObjectName("pm_1");
    OkButton->setObjectName("OkButton");
    OkButton->setDefault(true);
    CancelButton->setObjectName("CancelButton");

    cutItem = pm_1->addAction("&Cut", StringEdit, &QLineEdit::cut);
    cutItem->setShortcut(QKeySequence::Cut);
    copyItem = pm_1->addAction("&Copy", StringEdit, &QLineEdit::copy);
    copyItem->setShortcut(QKeySequence::Copy);
    pasteItem = pm_1->addAction("&Paste", StringEdit, &QLineEdit::paste);
    pasteItem->setShortcut(QKeySequence::Paste);
    pm_1->addSeparator();
    undoItem = pm_1->addAction("Undo", this, [this]() {
        if (StringEdit->isUndoAvailable())
            StringEdit->undo();
    });
    // Without this policy QLineEdit would open its own standard menu and
    // customContextMenuRequested would not be emitted.
    StringEdit->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(StringEdit, &QLineEdit::customContextMenuRequested, this, [this](const QPoint & at) {
        // The signal gives the point in the edit's coordinates, while popup() expects screen
        // coordinates.
        pm_1->popup(StringEdit->mapToGlobal(at));
    });

    connect(OkButton, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrOk); });
    connect(CancelButton, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrCancel); });

    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addWidget(StringEdit);
    layout->addLayout(buttons);
    resize(428, 76);
}

// The caption is not restored afterwards, so a later call without one shows it again.
bool TEditOneString::Execute(std::string & text, const std::string & caption) {
    setWindowTitle(PLATFORM::qtText(caption));
    return Execute(text);
}

bool TEditOneString::Execute(std::string & text) {
    StringEdit->setText(PLATFORM::qtText(text));
    // With everything selected, the first typed character replaces the old text.
    StringEdit->selectAll();
    if (m_runner.run(*this) != PLATFORM::mrOk)
        return false;
    text = PLATFORM::modelText(StringEdit->text());
    return true;
}
