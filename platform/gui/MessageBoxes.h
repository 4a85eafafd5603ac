#ifndef PLATFORM_GUI_MESSAGEBOXES_H
#define PLATFORM_GUI_MESSAGEBOXES_H

#include <string>

#include "platform/gui/ModalResult.h"

namespace PLATFORM {

/*! The kind of a message box: its icon and its default caption. */
enum class MsgDlgType {
    Warning,        ///< caption "Warning"
    Error,          ///< caption "Error"
    Information,    ///< caption "Information"
    Confirmation,   ///< caption "Confirmation"
    Custom          ///< no icon, the program's title as caption
};

/*! Buttons of a message box; or-ed into a set. */
enum MsgDlgButton {
    mbYes    = 1,
    mbNo     = 2,
    mbOK     = 4,
    mbCancel = 8,
    mbAbort  = 16,
    mbRetry  = 32,
    mbIgnore = 64
};

/*! Flags of messageBox(), as the Windows message box takes them. */
enum MessageBoxFlags {
    MB_OK               = 0x00,
    MB_OKCANCEL         = 0x01,
    MB_ABORTRETRYIGNORE = 0x02,
    MB_YESNOCANCEL      = 0x03,
    MB_YESNO            = 0x04,
    MB_RETRYCANCEL      = 0x05,
    MB_ICONERROR        = 0x10,
    MB_ICONQUESTION     = 0x20,
    MB_ICONWARNING      = 0x30,
    MB_ICONINFORMATION  = 0x40
};

/*! One message box as it is asked for. */
struct MessageBoxRequest {
    MsgDlgType  type = MsgDlgType::Information;
    std::string caption;                ///< empty: the type's caption
    std::string text;                   ///< UTF-8
    int         buttons = mbOK;         ///< set of MsgDlgButton
    int         defaultResult = mrNone; ///< the button that Enter presses (mrNone: the first)
};

/*! Shows modal message boxes and answers which button closed them (a
    ModalResult; closing the box otherwise gives mrCancel when it has a
    Cancel button, else mrNo or mrOk). Tests answer through a scripted
    double instead of a window.
*/
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;

    /*! Shows the box and returns the ModalResult of the button pressed. */
    virtual int show(const MessageBoxRequest & request) = 0;

    /*! A box with the type's caption and the given buttons. */
    int messageDlg(const std::string & text, MsgDlgType type, int buttons, int defaultResult = mrNone);
    /*! An information box with an OK button and the program's title. */
    void showMessage(const std::string & text);
    /*! The Windows form: buttons and icon from \a flags (MessageBoxFlags). */
    int messageBox(const std::string & text, const std::string & caption, int flags);
    void error(const std::string & caption, const std::string & text);
    void warning(const std::string & caption, const std::string & text);
    void information(const std::string & caption, const std::string & text);
    /*! A confirmation with Yes, No and Cancel; mrYes, mrNo or mrCancel. */
    int yesNoCancelDialog(const std::string & caption, const std::string & text);
    /*! A confirmation with Yes and No; true for Yes. */
    bool yesNoDialog(const std::string & caption, const std::string & text);

    /*! The default caption of a type ("" for Custom). */
    static std::string captionOf(MsgDlgType type);
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_MESSAGEBOXES_H
