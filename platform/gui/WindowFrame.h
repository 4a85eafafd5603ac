#ifndef PLATFORM_GUI_WINDOWFRAME_H
#define PLATFORM_GUI_WINDOWFRAME_H

#include <functional>

#include <QMargins>
#include <QPointer>
#include <QRect>

#include <QWidget>

namespace PLATFORM {

/*! A top-level window's place and size as the program reads and sets them:
    those of its outer frame, the title bar and borders that the window
    manager draws around it included, so that a window put at the top of
    the screen shows its title bar and one as high as the work area ends at
    its bottom.

    The frame is only known once the window manager has framed the window
    (after it was first shown). Until then a window is counted with the
    frame last seen on any window of the program (the window manager gives
    them all the same one), and a window placed before that is placed again
    by its frame once it has one. */
class WindowFrame {
public:
    /*! The frame around \a window: its own when the window manager drew
        one, else the one last seen on a window of the program (none when no
        window has had one; none for a frameless window). */
    static QMargins margins(const QWidget & window);

    /*! The width of a window whose title bar shows its whole caption: the
        caption in the title bars' (bold) font and room for the frame's
        buttons and borders. */
    static int captionWidth(const QWidget & window);

    /*! Whether the window manager has drawn a frame around \a window. */
    static bool framed(const QWidget & window);

    /*! The outer frame of \a window: left, top, width and height (for a
        window neither shown nor placed yet, its frame's corner at its
        position). */
    static QRect geometry(const QWidget & window);

    /*! The client area of \a window in screen coordinates (that of its
        native window while it is shown: when the window manager moves and
        resizes it at once, the widget learns the new size before the new
        position). */
    static QRect clientGeometry(const QWidget & window);

    /*! Puts the outer frame of \a window at \a frame, counting the window
        with the frame it has now (or the one last seen). For a window that
        is placed again anyway once it is framed (as the view layouts are). */
    static void setGeometry(QWidget & window, const QRect & frame);

    /*! Puts the outer frame of \a window at \a frame. A window that has no
        frame of its own yet is placed with the frame last seen and, on a
        window system where a window manager may frame it later, placed
        again once it is framed (unless it was placed anew meanwhile). */
    static void place(QWidget & window, const QRect & frame);

    /*! Moves the outer frame of \a window to (\a left, \a top), keeping its
        size (placed again, keeping the size it has then, once framed). */
    static void move(QWidget & window, int left, int top);

    /*! Puts the outer frame of \a window where \a frame says and, for a
        window not framed yet, once more where it says when the window has
        its own frame (so that a place that depends on the frame's size,
        such as one centred on the screen, is computed with the real one). */
    static void place(QWidget & window, const std::function<QRect()> & frame);

    /*! Centres the outer frame of \a window on the work area each time it
        is shown (the window's own choice of place, such as a dialog's over
        its owner, is overridden). */
    static void centreOnScreenWhenShown(QWidget & window);

    /*! Runs \a then once the window manager has framed \a window, at once
        when it already is; never on a window system without a window manager
        that frames windows (then it is not run). Waits at most \a waitMs
        milliseconds after the window was shown. */
    static void whenFramed(QWidget & window, std::function<void()> then, int waitMs = 3000);

    /*! Forgets the frame last seen, as a program that has framed no window
        yet knows none (for tests that start the program again). */
    static void forgetFrame();

    /*! Whether windows may be framed by a window manager (an X server). */
    static bool framesExpected();

    /*! The work area of the primary screen (the screen without task bars). */
    static QRect workArea();

    /*! \a frame brought onto the work area: no wider and no higher than it
        (at least a pixel each way), then moved the least way that puts it
        inside. A place or size kept from elsewhere (a file, the settings, a
        screen that was larger) is put where the window can be seen and
        grasped. */
    static QRect onWorkArea(const QRect & frame);

private:
    /*! Checks \a checks times, a little apart, that the frame of \a placed
        is where \a frame says, and puts it there when not, unless the window
        was placed anew (its count of placings is no longer \a placing). */
    static void keepPlaced(const QPointer<QWidget> & placed, int placing, const std::function<QRect()> & frame,
                           int checks);
    static const int KEEP_CHECKS = 5;
    static const int KEEP_CHECK_MS = 120;
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_WINDOWFRAME_H
