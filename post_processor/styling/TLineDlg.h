#ifndef POST_PROCESSOR_STYLING_TLINEDLG_H
#define POST_PROCESSOR_STYLING_TLINEDLG_H

#include <string>

#include "platform/gui/ChartStyles.h"
#include "platform/gui/ModalForm.h"

class QPushButton;
class TLineStyleFrame;

namespace PLATFORM {
class ModalRunner;
}

/*! "Line Dialog": edits one pen (colour, width, style) in place through a
    line-style frame; Cancel gives the pen its colour, width and style back. */
class TLineDlg : public PLATFORM::ModalForm {
    Q_OBJECT
public:
    TLineDlg(QWidget * owner, PLATFORM::ModalRunner & runner);

    /*! Edits \a pen (kept by the caller) under \a caption (none: "Line
        Dialog"); true when closed with OK. */
    bool Execute(PLATFORM::ChartPen & pen, const std::string & caption);

    TLineStyleFrame * LineStyleFrame;
    QPushButton *     LineOkBtn;
    QPushButton *     LineCancelBtn;

private:
    PLATFORM::ModalRunner & m_runner;
    PLATFORM::TColor        m_savedColor = 0;
    int                     m_savedWidth = 1;
    int                     m_savedStyle = PLATFORM::psSolid;
};

#endif // POST_PROCESSOR_STYLING_TLINEDLG_H
