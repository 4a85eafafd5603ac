#ifndef PLATFORM_GUI_QTMESSAGEBOXES_H
#define PLATFORM_GUI_QTMESSAGEBOXES_H

#include "platform/gui/MessageBoxes.h"

class QString;
class QWidget;

namespace PLATFORM {

/*! Message boxes as modal QMessageBox windows over the active window. */
class QtMessageBoxes : public MessageBoxes {
public:
    int show(const MessageBoxRequest & request) override;

    /*! The least width of a box whose title bar shows \a caption whole. */
    static int widthForCaption(const QString & caption);
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_QTMESSAGEBOXES_H
