#ifndef GUI_TFRM_FORMATEDMESSAGE_H
#define GUI_TFRM_FORMATEDMESSAGE_H

#include <string>

#include "platform/gui/ModalForm.h"
#include "platform/gui/ModalRunner.h"

class QPushButton;
class QTextEdit;

namespace MORVENA {

/*! A small modal window that shows a longer text in a rich-text box with an
    OK button. Callers create it for one use and destroy it afterwards. */
class Tfrm_formatedMessage : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    explicit Tfrm_formatedMessage(QWidget * parent = nullptr);

    /*! Shows \a text and waits until the window is closed (through
        \a runner; null: SimServices::runner()). */
    void showText(const std::string & text, PLATFORM::ModalRunner * runner = nullptr);

    QTextEdit *     redt_1;
    QPushButton *   btn_OK;
};

} // namespace MORVENA

#endif // GUI_TFRM_FORMATEDMESSAGE_H
