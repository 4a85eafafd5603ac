#ifndef TESTS_GUI_PROGRAM_PICTURES_MEASUREDFRAMES_H
#define TESTS_GUI_PROGRAM_PICTURES_MEASUREDFRAMES_H

// Windows' outer frames as the window system reports them, for the checks
// of window places under a window manager that draws frames.

#include <sstream>
#include <string>

#include <QRect>
#include <QWidget>
#include <QWindow>

namespace measured_frames {

/*! "left, top width x height". */
inline std::string text(const QRect & r) {
    std::ostringstream s;
    s << r.left() << ", " << r.top() << " " << r.width() << " x " << r.height();
    return s.str();
}

/*! The outer frame of \a window as the window system reports it. */
inline QRect frame(const QWidget & window) {
    return window.windowHandle() != nullptr ? window.windowHandle()->frameGeometry() : window.geometry();
}

} // namespace measured_frames

#endif // TESTS_GUI_PROGRAM_PICTURES_MEASUREDFRAMES_H
