#ifndef POST_PROCESSOR_STYLING_TRICHVIEWEDITOPTIONSFORM_H
#define POST_PROCESSOR_STYLING_TRICHVIEWEDITOPTIONSFORM_H

#include "platform/gui/ModalForm.h"

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace PLATFORM {
class ModalRunner;
}

/*! "Options" of the text editor: how a text object is sized, and whether
    the editor shows its table buttons. */
class TRichViewEditOptionsForm : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    TRichViewEditOptionsForm(QWidget * owner, PLATFORM::ModalRunner & runner);

    /*! Shows the flags; on OK writes them back and returns true. */
    bool Execute(bool & optimalHeight, bool & optimalWidth, bool & showTableButtons);

    QGroupBox *     SizingGroup;
    QCheckBox *     OptimalHeightCheck;
    QCheckBox *     OptimalWidthCheck;
    QCheckBox *     ShowTableButtonsCheck;
    QPushButton *   OkButton;
    QPushButton *   CancelButton;

private:
    PLATFORM::ModalRunner & m_runner;
};

#endif // POST_PROCESSOR_STYLING_TRICHVIEWEDITOPTIONSFORM_H
