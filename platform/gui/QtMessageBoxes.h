#ifndef PLATFORM_GUI_QTMESSAGEBOXES_H
#define PLATFORM_GUI_QTMESSAGEBOXES_H

#include "platform/gui/MessageBoxes.h"

class QWidget;

namespace PLATFORM {

/*! Message boxes as modal QMessageBox windows over the active window. */
class QtMessageBoxes : public MessageBoxes {
public:
    int show(const MessageBoxRequest & request) override;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_QTMESSAGEBOXES_H
