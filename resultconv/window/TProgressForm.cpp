/*
 * Shows a conversion run's log in a dialog with a Close button, driven through the ProgressView
 * calls. Lines go straight into the text widget, which is the only place the log is kept, so
 * logText reads back what is displayed.
 */
#include "resultconv/window/TProgressForm.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TProgressForm::TProgressForm(QWidget * parent) : QDialog(parent) {
    setObjectName("ProgressForm");
    setWindowTitle("Conversion progress...");
    QFont font("Arial");
    font.setPixelSize(12);
    setFont(font);

    progressMemo = new QPlainTextEdit(this);
    progressMemo->setObjectName("progressMemo");
    progressMemo->setReadOnly(true);
    progressMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fixed("Courier New");
    fixed.setPixelSize(13);
    fixed.setStyleHint(QFont::TypeWriter);
    progressMemo->setFont(fixed);

    closeBtn = new QPushButton("Close", this);
    closeBtn->setObjectName("closeBtn");
    closeBtn->setDefault(true);
    connect(closeBtn, &QPushButton::clicked, this, &QDialog::accept);

    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addWidget(progressMemo, 1);
    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(closeBtn);
    layout->addLayout(buttons);
    resize(600, 400);
    setMinimumSize(size());
}

bool TProgressForm::isShown() const {
    return isVisible();
}

void TProgressForm::showNonModal() {
    setModal(false);
    show();
}

void TProgressForm::showModal() {
    // Qt applies a changed modality only when a window is shown again, so a log already open
    // non-modally is hidden first. exec then returns once the dialog is closed.
    hide();
    exec();
}

void TProgressForm::clear() {
    progressMemo->clear();
}

void TProgressForm::addLine(const std::string & line) {
    progressMemo->appendPlainText(QString::fromUtf8(line.c_str()));
}

void TProgressForm::processEvents() {
    // Lets the window repaint while a run occupies the GUI thread; handlers of pending user input
    // can run inside this call too.
    QCoreApplication::processEvents();
}

QString TProgressForm::logText() const {
    return progressMemo->toPlainText();
}

void TProgressForm::showEvent(QShowEvent * event) {
    QDialog::showEvent(event);
    closeBtn->setFocus();
}
