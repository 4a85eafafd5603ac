/*
 * Runs a small modal dialog that asks what to do about a file that cannot be found. Ask puts the
 * file name in the label, hands the dialog to the runner and returns m_answer once the runner is
 * done. The button handlers go through answerWith, which stores the answer in m_answer and then
 * ends the dialog, so that member carries the choice from the click back to Ask.
 */
#include "post_processor/chart_data/dialogs/TMissingFileDlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtConversions.h"

TMissingFileDlg::TMissingFileDlg(QWidget * owner, PLATFORM::ModalRunner & runner) :
    PLATFORM::ModalForm(owner),
    Image1(new QLabel(this)),
    Label1(new QLabel("File not found !", this)),
    LabelFileName(new QLabel(this)),
    BitBtnOpen(new QPushButton("Open", this)),
    BitBtnDelete(new QPushButton("Delete", this)),
    BitBtn1(new QPushButton("Cancel", this)),
    m_runner(runner)
{
    setObjectName("MissingFileDlg");
    setWindowTitle("Error");
    Image1->setObjectName("Image1");
    Label1->setObjectName("Label1");
    LabelFileName->setObjectName("LabelFileName");
    BitBtnOpen->setObjectName("BitBtnOpen");
    BitBtnDelete->setObjectName("BitBtnDelete");
    BitBtn1->setObjectName("BitBtn1");

    Image1->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
    // The style may supply an icon smaller than the 48 pixels asked for; scaled contents stretch
    // it to fill the fixed square.
    Image1->setFixedSize(48, 48);
    Image1->setScaledContents(true);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    LabelFileName->setFixedWidth(320);
    LabelFileName->setWordWrap(true);
    LabelFileName->setTextInteractionFlags(Qt::TextSelectableByMouse);

    connect(BitBtnOpen, &QPushButton::clicked, this, [this]() { answerWith(OpenOther); });
    connect(BitBtnDelete, &QPushButton::clicked, this, [this]() { answerWith(DeleteEntry); });
    connect(BitBtn1, &QPushButton::clicked, this, [this]() { answerWith(Cancel); });

    QVBoxLayout * texts = new QVBoxLayout;
    texts->addWidget(Label1);
    texts->addWidget(LabelFileName);
    QHBoxLayout * top = new QHBoxLayout;
    top->addWidget(Image1, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addWidget(BitBtnOpen);
    buttons->addWidget(BitBtnDelete);
    buttons->addStretch(1);
    buttons->addWidget(BitBtn1);
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    // The dialog follows its layout's size hint, so it grows in height when a long name wraps
    // inside the 320 pixel label.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The modal result separates only Cancel from the rest: OpenOther and DeleteEntry both close with
// mrOk, so a caller has to look at the answer itself. It is stored before closeWith, so it is in
// place when the dialog ends.
void TMissingFileDlg::answerWith(int answer) {
    m_answer = answer;
    closeWith(answer == Cancel ? PLATFORM::mrCancel : PLATFORM::mrOk);
}

int TMissingFileDlg::Ask(const std::string & fileName) {
    // Reset on each call, because the dialog can be asked again and m_answer would still hold the
    // previous choice if the window is closed without a button.
    m_answer = Cancel;
    LabelFileName->setText(PLATFORM::qtText(fileName));
    m_runner.run(*this);
    return m_answer;
}
