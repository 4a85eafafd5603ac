#ifndef GUI_TMORPROJECTINFOFORM_H
#define GUI_TMORPROJECTINFOFORM_H

#include <string>

#include "platform/gui/ModalForm.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace PLATFORM {
class ModalRunner;
}

namespace MORVENA {

class MorProject;

/*! "Project status and information": when the project was created and last
    saved, and its comment for editing. One instance for the program's life. */
class TMorProjectInfoForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit TMorProjectInfoForm(QWidget * parent = nullptr);

    /*! Fills the dialog from \a project, shows it through \a runner and, with
        OK, takes the comment back (every memo line ended by a line feed) and
        marks the project modified, also without an edit. True for OK. */
    bool editProject(MorProject & project, PLATFORM::ModalRunner & runner);

    QLineEdit *         createdEdit;
    QLineEdit *         lasteditEdit;
    QPlainTextEdit *    commentMemo;
    /*! Below the memo while its text cannot be stored in the project file:
        the line and the reason; hidden otherwise. */
    QLabel *            commentProblemLabel;
    QPushButton *       okButton;
    QPushButton *       cancelButton;

private:
    /*! The memo's lines, each ended by a line feed (a last line feed ends the
        last line, it does not start another). */
    std::string memoComment() const;
    void checkComment();
};

/*! The one instance; null before the main window's first show. */
extern TMorProjectInfoForm * MorProjectInfoForm;

} // namespace MORVENA

#endif // GUI_TMORPROJECTINFOFORM_H
