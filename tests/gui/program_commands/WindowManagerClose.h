#ifndef TESTS_GUI_PROGRAM_COMMANDS_WINDOWMANAGERCLOSE_H
#define TESTS_GUI_PROGRAM_COMMANDS_WINDOWMANAGERCLOSE_H

class QWidget;

namespace program_test {

/*! Asks the window manager to close the top-level window of \a widget, as
    its close box does (_NET_CLOSE_WINDOW to the root window; the window
    manager sends the window WM_DELETE_WINDOW). False when there is no X
    display or the window has no X window. */
bool closeByWindowManager(QWidget & widget);

/*! Asks the window manager to make the top-level window of \a widget the
    active one, as a click on it or on its entry in a task bar does
    (_NET_ACTIVE_WINDOW from a pager, which the window manager follows
    whatever window has the focus). False as closeByWindowManager(). */
bool activateByWindowManager(QWidget & widget);

/*! A window of another program on the same desktop: a plain X window of
    a connection of its own, which the window manager manages as any
    other program's window. Activating it takes the activation from this
    program. */
class OtherProgram {
public:
    OtherProgram();
    ~OtherProgram();
    OtherProgram(const OtherProgram &) = delete;
    OtherProgram & operator=(const OtherProgram &) = delete;

    /*! Asks the window manager to make the window active (as a click on
        it does); false without an X display. */
    bool activate();

private:
    void *          m_display = nullptr;
    unsigned long   m_window = 0;
};

} // namespace program_test

#endif // TESTS_GUI_PROGRAM_COMMANDS_WINDOWMANAGERCLOSE_H
