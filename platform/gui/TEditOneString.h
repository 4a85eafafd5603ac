#ifndef POST_PROCESSOR_STYLING_TEDITONESTRING_H
#define POST_PROCESSOR_STYLING_TEDITONESTRING_H

#include <string>

#include "platform/gui/ModalForm.h"

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;

namespace PLATFORM {
class ModalRunner;
}

/*! "Edit Chart Name": edits one line of text (a chart name, a series title
    and other names). Shown through the runner given to the constructor. */
class TEditOneString : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    TEditOneString(QWidget * owner, PLATFORM::ModalRunner & runner);

    /*! Sets the caption to \a caption, then edits \a text (UTF-8): after OK
        the edited text is written back and the result is true; otherwise
        \a text stays as it was. */
    bool Execute(std::string & text, const std::string & caption);
    /*! As above, keeping the form's caption. */
    bool Execute(std::string & text);

    QLineEdit *     StringEdit;
    QMenu *         pm_1;
    QAction *       cutItem;
    QAction *       copyItem;
    QAction *       pasteItem;
    QAction *       undoItem;
    QPushButton *   OkButton;
    QPushButton *   CancelButton;

private:
    PLATFORM::ModalRunner & m_runner;
};

#endif // POST_PROCESSOR_STYLING_TEDITONESTRING_H
