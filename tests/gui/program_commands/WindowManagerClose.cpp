#include "tests/gui/program_commands/WindowManagerClose.h"

#include <QWidget>
#include <QWindow>

// Xlib last: its macros (None, Bool, Status) clash with Qt's names.
#include <X11/Xlib.h>

namespace program_test {

bool closeByWindowManager(QWidget & widget) {
    QWindow * window = widget.window()->windowHandle();
    if (window == nullptr)
        return false;
    Display * display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = static_cast<Window>(window->winId());
    event.xclient.message_type = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = 2;    // the request comes from the user (a pager, a close box)
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XFlush(display);
    XCloseDisplay(display);
    return true;
}

} // namespace program_test
