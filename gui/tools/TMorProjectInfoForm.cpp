/*
 * Shows a project's creation and last-save dates and lets the user edit its comment. editProject
 * copies the project into the widgets, runs the form through the given runner and writes back only
 * after OK. memoComment turns the memo's text into the stored form, and checkComment tests that
 * same form on each text change, so the warning concerns exactly the text that OK would store.
 */
#include "gui/tools/TMorProjectInfoForm.h"

#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/MorProject.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

TMorProjectInfoForm * MorProjectInfoForm = nullptr;

// The edits, the memo and the warning label start without a parent; adding them to the group
// boxes' layouts makes those boxes their owners. The textChanged connection keeps the warning
// current while typing. It only informs: the OK button stays enabled.
TMorProjectInfoForm::TMorProjectInfoForm(QWidget * parent) :
    PLATFORM::ModalForm(parent),
    createdEdit(new QLineEdit),
    lasteditEdit(new QLineEdit),
    commentMemo(new QPlainTextEdit),
    commentProblemLabel(new QLabel),
    okButton(new QPushButton("&Ok", this)),
    cancelButton(new QPushButton("&Cancel", this))
{
    setObjectName("MorProjectInfoForm");
    setWindowTitle("Project status and information");
    createdEdit->setObjectName("createdEdit");
    lasteditEdit->setObjectName("lasteditEdit");
    commentMemo->setObjectName("commentMemo");
    createdEdit->setEnabled(false);
    lasteditEdit->setEnabled(false);
    commentMemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    commentProblemLabel->setObjectName("commentProblemLabel");
    commentProblemLabel->setWordWrap(true);
    commentProblemLabel->setStyleSheet("color: #c00000;");
    commentProblemLabel->setVisible(false);
    connect(commentMemo, &QPlainTextEdit::textChanged, this, [this]() { checkComment(); });
    okButton->setObjectName("okButton");
    okButton->setDefault(true);
    cancelButton->setObjectName("cancelButton");
    connect(okButton, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrOk); });
    connect(cancelButton, &QPushButton::clicked, this, [this]() { closeWith(PLATFORM::mrCancel); });

    QGroupBox * status = new QGroupBox("Project status", this);
    QFormLayout * s = new QFormLayout(status);
    s->addRow("Created on", createdEdit);
    s->addRow("Last saved on", lasteditEdit);
    QGroupBox * comments = new QGroupBox("Comments on the project", this);
    QVBoxLayout * c = new QVBoxLayout(comments);
    c->addWidget(commentMemo);
    c->addWidget(commentProblemLabel);
    QHBoxLayout * buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->addWidget(status);
    layout->addWidget(comments, 1);
    layout->addLayout(buttons);
    resize(480, 360);
    // The size just set also becomes the lower limit, so the dialog can grow from 480 x 360 but
    // not shrink below it.
    setMinimumSize(size());
}

bool TMorProjectInfoForm::editProject(MorProject & project, PLATFORM::ModalRunner & runner) {
    // "unknown" stands in for an empty date in the display only; the date fields are never read
    // back into the project.
    createdEdit->setText(PLATFORM::qtText(project.created.empty() ? std::string("unknown") : project.created));
    lasteditEdit->setText(PLATFORM::qtText(project.lastEdited.empty() ? std::string("unknown") : project.lastEdited));
    commentMemo->setPlainText(PLATFORM::qtText(project.comment));
    // Brings the warning in line with this project without relying on textChanged, as the form is
    // reused and may still show the result for an earlier project.
    checkComment();
    if (runner.run(*this) != PLATFORM::mrOk)
        return false;
    project.comment = memoComment();
    project.setModified(true);
    return true;
}

// An empty memo gives an empty comment. Otherwise one final line feed is dropped and each
// remaining line gets its own, so "a" and "a\n" both become "a\n", and a stored comment does not
// grow each time the dialog is confirmed.
std::string TMorProjectInfoForm::memoComment() const {
    std::string comment;
    std::string text = PLATFORM::modelText(commentMemo->toPlainText());
    if (!text.empty()) {
        if (text.back() == '\n')
            text.pop_back();
        std::size_t start = 0;
        // The comparison includes text.size() so that an empty last line is kept: "a\n\n" is cut
        // to "a\n", the second pass starts at 2, which equals the size, and adds the line feed
        // that restores "a\n\n".
        while (start <= text.size()) {
            const std::size_t end = text.find('\n', start);
            comment += text.substr(start, end == std::string::npos ? std::string::npos : end - start) + "\n";
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
    }
    return comment;
}

void TMorProjectInfoForm::checkComment() {
    // said while the user types, so that a comment that would make every
    // save fail is seen before Ok
    const std::string problem = MorProject::commentProblem(memoComment());
    commentProblemLabel->setText(problem.empty() ? QString()
                                                 : PLATFORM::qtText(problem + "\nThe project cannot be saved "
                                                                              "with this comment."));
    commentProblemLabel->setVisible(!problem.empty());
}

} // namespace MORVENA
