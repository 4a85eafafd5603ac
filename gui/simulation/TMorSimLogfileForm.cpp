/*
 * Shows a log or report file as read-only text. showLogFiles() and showFile() set basePath and
 * fileMode and then run the form modally; formShow() resets the choice and loads the first text,
 * and each click on a radio button loads again through logFileSelected(). fileMode decides whether
 * basePath is shown directly or serves to derive the log file's name.
 */
#include "gui/simulation/TMorSimLogfileForm.h"

#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/common/SimServices.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

TMorSimLogfileForm * MorSimLogfileForm = nullptr;

TMorSimLogfileForm::TMorSimLogfileForm(QWidget * parent) :
    PLATFORM::ModalForm(parent)
{
    setObjectName("MorSimLogfileForm");
    setWindowTitle("Inspect log files");
    auto * group = new QGroupBox("Select log file ", this);
    outputRadio = new QRadioButton("Screen output log ", group);
    outputRadio->setObjectName("outputRadio");
    CVODERadio = new QRadioButton("CVODE Monitors File", group);
    CVODERadio->setObjectName("CVODERadio");
    auto * groupLayout = new QHBoxLayout(group);
    groupLayout->addWidget(outputRadio);
    groupLayout->addWidget(CVODERadio);
    groupLayout->addStretch();
    logMemo = new QPlainTextEdit(this);
    logMemo->setObjectName("logMemo");
    logMemo->setReadOnly(true);
    logMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    logMemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto * closeBtn = new QPushButton("&Close", this);
    closeBtn->setObjectName("closeBtn");
    auto * buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeBtn);
    auto * layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(logMemo, 1);
    layout->addLayout(buttons);
    resize(700, 500);
    // clicked does not fire for setChecked(), which is why formShow() calls logFileSelected()
    // itself.
    connect(outputRadio, &QRadioButton::clicked, this, [this]() { logFileSelected(); });
    connect(CVODERadio, &QRadioButton::clicked, this, [this]() { logFileSelected(); });
    connect(closeBtn, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrOk); });
}

int TMorSimLogfileForm::showLogFiles(const ZBL::Path & projectFile) {
    // Both members must be set before run(), because formShow() and selectedFile() read them. The
    // form is reused, so fileMode is reset here after an earlier showFile().
    basePath = projectFile;
    fileMode = false;
    return SimServices::runner().run(*this);
}

int TMorSimLogfileForm::showFile(const ZBL::Path & file) {
    basePath = file;
    fileMode = true;
    return SimServices::runner().run(*this);
}

void TMorSimLogfileForm::formShow() {
    CVODERadio->setEnabled(!fileMode);
    // Checking this button also unchecks the monitor button, so a choice left from an earlier
    // showing, now perhaps disabled, cannot stay active.
    outputRadio->setChecked(true);
    logFileSelected();
    PLATFORM::ModalForm::formShow();
}

ZBL::Path TMorSimLogfileForm::selectedFile() const {
    if (fileMode)
        return basePath;
    return SimLogfileModel::runLogFile(basePath, CVODERadio->isChecked() ? SimLogfileModel::CVODE_MONITORS
                                                                          : SimLogfileModel::SCREEN_OUTPUT);
}

// Reads the file afresh on every call, so clicking the same button again picks up text written
// since.
void TMorSimLogfileForm::logFileSelected() {
    logMemo->clear();
    std::string text;
    QPalette p = logMemo->palette();
    if (SimLogfileModel::readText(selectedFile(), text)) {
        // Sets the normal colour explicitly, since an earlier unreadable file may have left the
        // box grey.
        p.setColor(QPalette::Text, palette().color(QPalette::WindowText));
        logMemo->setPalette(p);
        logMemo->setPlainText(PLATFORM::qtText(text));
    }
    else {
        // The notice takes the form's disabled text colour, so it is not mistaken for file
        // content.
        p.setColor(QPalette::Text, palette().color(QPalette::Disabled, QPalette::WindowText));
        logMemo->setPalette(p);
        logMemo->setPlainText(SimLogfileModel::NOT_AVAILABLE);
    }
}

} // namespace MORVENA
