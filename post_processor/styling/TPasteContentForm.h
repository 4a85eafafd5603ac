#ifndef POST_PROCESSOR_STYLING_TPASTECONTENTFORM_H
#define POST_PROCESSOR_STYLING_TPASTECONTENTFORM_H

#include <string>
#include <vector>

#include "platform/gui/ModalForm.h"

class QListWidget;
class QPushButton;

namespace PLATFORM {
class ModalRunner;
}

/*! "Paste Contents": lists the clipboard's formats that the text editor
    can paste and answers the paste kind of the chosen one
    (PasteContentKinds). */
class TPasteContentForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    TPasteContentForm(QWidget * owner, PLATFORM::ModalRunner & runner);

    /*! Lists the formats \a mimeTypes (the clipboard's, in its order) and
        returns the kind of the line selected on OK; 0 after Cancel, with no
        line selected or with nothing to paste. */
    int Execute(const std::vector<std::string> & mimeTypes);

    QListWidget *   FormatListBox;
    QPushButton *   OkButton;
    QPushButton *   CancelButton;
    int             pasteKind = 0;

private:
    PLATFORM::ModalRunner & m_runner;
};

#endif // POST_PROCESSOR_STYLING_TPASTECONTENTFORM_H
