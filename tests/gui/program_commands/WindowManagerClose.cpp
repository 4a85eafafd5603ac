#include "tests/gui/program_commands/WindowManagerClose.h"

#include <QWidget>
#include <QWindow>

// Xlib last: its macros (None, Bool, Status) clash with Qt's names.
#include <X11/Xlib.h>

namespace program_test {

namespace {

/*! Sends the window manager the request \a atom for \a window with the
    data \a data0 and \a data1 (the way pagers and close boxes ask it). */
bool sendToWindowManager(Display * display, Window window, const char * atom, long data0, long data1) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, atom, False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = data0;
    event.xclient.data.l[1] = data1;
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XFlush(display);
    return true;
}

bool requestFor(QWidget & widget, const char * atom, long data0, long data1) {
    QWindow * window = widget.window()->windowHandle();
    if (window == nullptr)
        return false;
    Display * display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    sendToWindowManager(display, static_cast<Window>(window->winId()), atom, data0, data1);
    XCloseDisplay(display);
    return true;
}

} // namespace

bool closeByWindowManager(QWidget & widget) {
    // the request comes from the user (a pager, a close box)
    return requestFor(widget, "_NET_CLOSE_WINDOW", CurrentTime, 2);
}

bool activateByWindowManager(QWidget & widget) {
    // source 2: a pager, on the user's behalf
    return requestFor(widget, "_NET_ACTIVE_WINDOW", 2, CurrentTime);
}

OtherProgram::OtherProgram() {
    Display * display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return;
    m_display = display;
    const int screen = DefaultScreen(display);
    m_window = XCreateSimpleWindow(display, RootWindow(display, screen), 100, 100, 300, 200, 1,
                                   BlackPixel(display, screen), WhitePixel(display, screen));
    XStoreName(display, static_cast<Window>(m_window), "Another program");
    XMapWindow(display, static_cast<Window>(m_window));
    XFlush(display);
}

OtherProgram::~OtherProgram() {
    if (m_display == nullptr)
        return;
    Display * display = static_cast<Display *>(m_display);
    XDestroyWindow(display, static_cast<Window>(m_window));
    XCloseDisplay(display);
}

bool OtherProgram::activate() {
    if (m_display == nullptr)
        return false;
    return sendToWindowManager(static_cast<Display *>(m_display), static_cast<Window>(m_window),
                               "_NET_ACTIVE_WINDOW", 2, CurrentTime);
}

} // namespace program_test
