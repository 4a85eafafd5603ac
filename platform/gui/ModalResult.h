#ifndef PLATFORM_GUI_MODALRESULT_H
#define PLATFORM_GUI_MODALRESULT_H

namespace PLATFORM {

/*! How a modal form or a message box was closed. The values are those of
    the Windows dialog results, which the callers compare with. */
enum ModalResult {
    mrNone   = 0,   ///< still open, or closed without a result
    mrOk     = 1,
    mrCancel = 2,
    mrAbort  = 3,
    mrRetry  = 4,
    mrIgnore = 5,
    mrYes    = 6,
    mrNo     = 7
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_MODALRESULT_H
