#include "platform/gui/MessageBoxes.h"

namespace PLATFORM {

std::string MessageBoxes::captionOf(MsgDlgType type) {
    switch (type) {
        case MsgDlgType::Warning: return "Warning";
        case MsgDlgType::Error: return "Error";
        case MsgDlgType::Information: return "Information";
        case MsgDlgType::Confirmation: return "Confirmation";
        case MsgDlgType::Custom: break;
    }
    return std::string();
}

int MessageBoxes::messageDlg(const std::string & text, MsgDlgType type, int buttons, int defaultResult) {
    MessageBoxRequest request;
    request.type = type;
    request.caption = captionOf(type);
    request.text = text;
    request.buttons = buttons;
    request.defaultResult = defaultResult;
    return show(request);
}

void MessageBoxes::showMessage(const std::string & text) {
    MessageBoxRequest request;
    request.type = MsgDlgType::Custom;
    request.text = text;
    show(request);
}

int MessageBoxes::messageBox(const std::string & text, const std::string & caption, int flags) {
    MessageBoxRequest request;
    request.caption = caption;
    request.text = text;
    switch (flags & 0x0F) {
        case MB_OKCANCEL: request.buttons = mbOK | mbCancel; break;
        case MB_ABORTRETRYIGNORE: request.buttons = mbAbort | mbRetry | mbIgnore; break;
        case MB_YESNOCANCEL: request.buttons = mbYes | mbNo | mbCancel; break;
        case MB_YESNO: request.buttons = mbYes | mbNo; break;
        case MB_RETRYCANCEL: request.buttons = mbRetry | mbCancel; break;
        default: request.buttons = mbOK; break;
    }
    switch (flags & 0xF0) {
        case MB_ICONERROR: request.type = MsgDlgType::Error; break;
        case MB_ICONQUESTION: request.type = MsgDlgType::Confirmation; break;
        case MB_ICONWARNING: request.type = MsgDlgType::Warning; break;
        case MB_ICONINFORMATION: request.type = MsgDlgType::Information; break;
        default: request.type = MsgDlgType::Custom; break;
    }
    return show(request);
}

void MessageBoxes::error(const std::string & caption, const std::string & text) {
    show({ MsgDlgType::Error, caption, text, mbOK, mrNone });
}

void MessageBoxes::warning(const std::string & caption, const std::string & text) {
    show({ MsgDlgType::Warning, caption, text, mbOK, mrNone });
}

void MessageBoxes::information(const std::string & caption, const std::string & text) {
    show({ MsgDlgType::Information, caption, text, mbOK, mrNone });
}

int MessageBoxes::yesNoCancelDialog(const std::string & caption, const std::string & text) {
    return show({ MsgDlgType::Confirmation, caption, text, mbYes | mbNo | mbCancel, mrNone });
}

bool MessageBoxes::yesNoDialog(const std::string & caption, const std::string & text) {
    return show({ MsgDlgType::Confirmation, caption, text, mbYes | mbNo, mrNone }) == mrYes;
}

} // namespace PLATFORM
