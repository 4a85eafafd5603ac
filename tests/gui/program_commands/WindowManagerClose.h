#ifndef TESTS_GUI_PROGRAM_COMMANDS_WINDOWMANAGERCLOSE_H
#define TESTS_GUI_PROGRAM_COMMANDS_WINDOWMANAGERCLOSE_H

class QWidget;

namespace program_test {

/*! Asks the window manager to close the top-level window of \a widget, as
    its close box does (_NET_CLOSE_WINDOW to the root window; the window
    manager sends the window WM_DELETE_WINDOW). False when there is no X
    display or the window has no X window. */
bool closeByWindowManager(QWidget & widget);

} // namespace program_test

#endif // TESTS_GUI_PROGRAM_COMMANDS_WINDOWMANAGERCLOSE_H
