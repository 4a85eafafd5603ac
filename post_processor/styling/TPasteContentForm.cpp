#include "post_processor/styling/TPasteContentForm.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtConversions.h"
#include "post_processor/styling/PasteContentKinds.h"

TPasteContentForm::TPasteContentForm(QWidget * owner, PLATFORM::ModalRunner & runner)
    : PLATFORM::ModalForm(owner), m_runner(runner) {
    setObjectName("PasteContentForm");
    setWindowTitle("Paste Contents");
    FormatListBox = new QListWidget(this);
    FormatListBox->setObjectName("FormatListBox");
    OkButton = new QPushButton("OK", this);
    OkButton->setObjectName("OkButton");
    OkButton->setDefault(true);
    CancelButton = new QPushButton("Cancel", this);
    CancelButton->setObjectName("CancelButton");

    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addWidget(FormatListBox, 1);
    layout->addLayout(buttons);
    resize(260, 220);

    connect(OkButton, &QPushButton::clicked, this, [this]() {
        if (FormatListBox->currentItem() != nullptr)
            pasteKind = PasteContentKinds::KindOfLine(PLATFORM::modelText(FormatListBox->currentItem()->text()));
        closeWith(PLATFORM::mrOk);
    });
    connect(FormatListBox, &QListWidget::itemDoubleClicked, OkButton, &QPushButton::click);
    connect(CancelButton, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrCancel); });
}

int TPasteContentForm::Execute(const std::vector<std::string> & mimeTypes) {
    pasteKind = 0;
    FormatListBox->clear();
    for (const std::string & line : PasteContentKinds::LinesOfFormats(mimeTypes))
        FormatListBox->addItem(PLATFORM::qtText(line));
    m_runner.run(*this);
    return pasteKind;
}
