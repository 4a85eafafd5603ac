// A user's input to the windows of the whole-program tests under a window
// manager: clicks and keys delivered to a top-level window as the window
// system delivers them (not by calling the controls), and the windows that
// are on the screen.
#ifndef TESTS_GUI_PROGRAM_COMMANDS_WINDOWINPUT_H
#define TESTS_GUI_PROGRAM_COMMANDS_WINDOWINPUT_H

#include <string>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "tests/gui/program_commands/ProgramFixture.h"

namespace program_test {

/*! Whether \a w is shown and the window system has drawn it. */
inline bool onScreen(const QWidget * w) {
    return w != nullptr && w->isVisible() && w->window()->windowHandle() != nullptr
           && w->window()->windowHandle()->isExposed();
}

/*! A click of the left button on \a at of \a widget (its centre without
    \a at), delivered to its top-level window as the window system delivers
    it. */
inline void click(QWidget & widget, QPoint at = QPoint(-1, -1)) {
    if (at.x() < 0)
        at = widget.rect().center();
    QTest::mouseClick(widget.window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      widget.mapTo(widget.window(), at));
}

/*! A key pressed in the top-level window of \a widget. */
inline void key(QWidget & widget, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(widget.window()->windowHandle(), k, modifiers);
}

/*! The visible top-level window of class \a className, or null. */
inline QWidget * shownWindow(const char * className) {
    for (QWidget * w : QApplication::topLevelWidgets())
        if (w->inherits(className) && w->isVisible())
            return w;
    return nullptr;
}

/*! A step that asks the window manager to make \a window the active window
    (as a click on it does) and waits until it is. */
template <class Window>
UserSteps::Step activate(const std::string & what, Window * const * window) {
    return { what, [window]() {
                if (*window == nullptr || !onScreen(*window))
                    return false;
                if (QApplication::activeWindow() == *window)
                    return true;
                (*window)->activateWindow();
                return false;
            },
             []() {} };
}

} // namespace program_test

#endif // TESTS_GUI_PROGRAM_COMMANDS_WINDOWINPUT_H
