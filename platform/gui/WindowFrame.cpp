#include "platform/gui/WindowFrame.h"

#include <algorithm>

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>

namespace PLATFORM {

namespace {

/*! The frame last seen on a window of the program. */
QMargins & lastFrame() {
    static QMargins frame;
    return frame;
}

/*! The frame the window manager drew around \a window (none yet: 0). The
    window system's answer: the widget's own frame geometry is not updated
    once the window manager has framed the window. */
QMargins ownMargins(const QWidget & window) {
    // Asked before the window manager has framed the window, the window
    // system answers no frame and keeps that answer: it is asked only once
    // the window is on the screen (exposed), which is after the framing.
    if (window.windowHandle() == nullptr)
        return QMargins();
    // Without a window manager (the offscreen platform) the platform itself
    // draws the frame and knows it as soon as the window exists.
    if (!window.windowHandle()->isExposed() && QGuiApplication::platformName() != "offscreen")
        return QMargins();
    return window.windowHandle()->frameMargins();
}

/*! The frame the offscreen platform draws around every window, which it
    knows before any window is shown (none on other platforms: there the
    window manager's frame is learnt from the first framed window). */
QMargins platformFrame() {
    static const QMargins frame = []() {
        if (QGuiApplication::platformName() != "offscreen")
            return QMargins();
        QWindow probe;
        probe.create();
        return probe.frameMargins();
    }();
    return frame;
}

/*! The count of a window's placings (a placing waiting for the window's
    frame is void once the window was placed again). */
const char * const PLACING = "platformWindowPlacing";

/*! Puts the outer frame of \a window at \a frame, with the frame it is
    counted with now. */
void putFrame(QWidget & window, const QRect & frame) {
    const QRect r = frame.marginsRemoved(WindowFrame::margins(window));
    window.setGeometry(r);
    // Within the resize handler of a window that the window manager moved
    // as well, the widget still has its old position and may find nothing
    // to change: then the window itself is sent where it belongs.
    if (window.isVisible() && window.windowHandle() != nullptr && window.windowHandle()->geometry() != r)
        window.windowHandle()->setGeometry(r);
}

/*! Polls a window until the window manager has framed it, then runs the
    caller's function once. Lives as a child of the window, so that it ends
    with it. */
class FrameWaiter : public QObject {
public:
    FrameWaiter(QWidget & window, std::function<void()> then, int waitMs)
        : QObject(&window), m_window(&window), m_then(std::move(then)), m_waitMs(waitMs) {
        m_timer.setInterval(POLL_MS);
        connect(&m_timer, &QTimer::timeout, this, [this]() { poll(); });
        m_timer.start();
        m_sinceStart.start();
    }

private:
    void poll() {
        if (m_window == nullptr) {
            finish();
            return;
        }
        if (!m_window->isVisible()) {
            // placed before it is shown: the wait starts with the show (a
            // window never shown is given up after a minute)
            if (m_sinceStart.elapsed() > HIDDEN_LIMIT_MS)
                finish();
            return;
        }
        if (WindowFrame::framed(*m_window)) {
            const std::function<void()> then = m_then;
            finish();
            then();
            return;
        }
        // The wait is counted in polls while the window is shown, not in
        // time: a read or write that keeps the GUI thread busy right after
        // the show would else use the wait up before the window system's
        // news of the frame could come in (and the window would stay where
        // it was put without its frame).
        if (++m_shownPolls * POLL_MS > m_waitMs)
            finish();
    }

    void finish() {
        m_timer.stop();
        deleteLater();
    }

    static const int        HIDDEN_LIMIT_MS = 60000;
    static const int        POLL_MS = 20;
    QPointer<QWidget>       m_window;
    std::function<void()>   m_then;
    int                     m_waitMs;
    QTimer                  m_timer;
    QElapsedTimer           m_sinceStart;
    int                     m_shownPolls = 0;
};

/*! Centres its window's frame on the work area whenever it is shown. */
class ScreenCentring : public QObject {
public:
    explicit ScreenCentring(QWidget & window) : QObject(&window) { window.installEventFilter(this); }

    bool eventFilter(QObject * watched, QEvent * event) override {
        if (event->type() == QEvent::Show && watched == parent()) {
            QPointer<QWidget> window(static_cast<QWidget *>(watched));
            WindowFrame::place(*window, [window]() {
                QRect frame = WindowFrame::geometry(*window);
                frame.moveCenter(WindowFrame::workArea().center());
                return frame;
            });
        }
        return false;
    }
};

} // namespace

int WindowFrame::captionWidth(const QWidget & window) {
    if (window.windowTitle().isEmpty())
        return 0;
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    // the window manager's buttons (menu, minimise, maximise, close) are
    // about as wide as the bar is high; the bar is the text's height and
    // its margins
    const int bar = metrics.height() + 8;
    return metrics.horizontalAdvance(window.windowTitle()) + 4 * bar + 2 * 8;
}

QMargins WindowFrame::margins(const QWidget & window) {
    // a window the window manager draws no frame around has none
    if (window.windowFlags().testFlag(Qt::FramelessWindowHint))
        return QMargins();
    const QMargins own = ownMargins(window);
    if (!own.isNull()) {
        lastFrame() = own;
        return own;
    }
    return lastFrame().isNull() ? platformFrame() : lastFrame();
}

bool WindowFrame::framed(const QWidget & window) {
    const QMargins own = ownMargins(window);
    if (!own.isNull())
        lastFrame() = own;
    return !own.isNull();
}

QRect WindowFrame::clientGeometry(const QWidget & window) {
    if (window.isVisible() && window.windowHandle() != nullptr)
        return window.windowHandle()->geometry();
    return window.geometry();
}

QRect WindowFrame::geometry(const QWidget & window) {
    const QRect frame = clientGeometry(window).marginsAdded(margins(window));
    // A window neither shown nor placed yet stands where a move() would
    // put it: its frame's corner at its position (a new window's 0, 0), not
    // a border's width left of and a title bar above it.
    if (!window.isVisible() && !window.testAttribute(Qt::WA_Moved))
        return QRect(window.pos(), frame.size());
    return frame;
}

void WindowFrame::setGeometry(QWidget & window, const QRect & frame) {
    putFrame(window, frame);
    // a placing waiting for the window's frame is void now
    window.setProperty(PLACING, window.property(PLACING).toInt() + 1);
}

void WindowFrame::place(QWidget & window, const QRect & frame) {
    place(window, [frame]() { return frame; });
}

void WindowFrame::move(QWidget & window, int left, int top) {
    QPointer<QWidget> placed(&window);
    place(window, [placed, left, top]() {
        // the size it has then, with its frame then
        QRect frame = geometry(*placed);
        frame.moveTo(left, top);
        return frame;
    });
}

void WindowFrame::place(QWidget & window, const std::function<QRect()> & frame) {
    setGeometry(window, frame());
    const int placing = window.property(PLACING).toInt();
    if (framed(window) || !framesExpected())
        return;
    // Not framed yet: counted with a frame that may not be its own. Once the
    // window manager has framed it, it is placed again with its own frame,
    // unless it was placed anew meanwhile.
    QPointer<QWidget> placed(&window);
    whenFramed(window, [placed, placing, frame]() {
        if (placed != nullptr && placed->property(PLACING).toInt() == placing) {
            putFrame(*placed, frame());
            keepPlaced(placed, placing, frame, KEEP_CHECKS);
        }
    });
}

void WindowFrame::keepPlaced(const QPointer<QWidget> & placed, int placing, const std::function<QRect()> & frame,
                             int checks) {
    // The window manager may still carry out a configuration of the window
    // it received before it framed it, after the placing with the frame:
    // the frame is checked a few times and put back where it belongs (unless
    // the window was placed anew meanwhile).
    if (checks <= 0 || placed == nullptr)
        return;
    QTimer::singleShot(KEEP_CHECK_MS, placed.data(), [placed, placing, frame, checks]() {
        if (placed == nullptr || placed->property(PLACING).toInt() != placing)
            return;
        const QRect wanted = frame();
        if (geometry(*placed) != wanted)
            putFrame(*placed, wanted);
        keepPlaced(placed, placing, frame, checks - 1);
    });
}

void WindowFrame::centreOnScreenWhenShown(QWidget & window) {
    new ScreenCentring(window);
}

void WindowFrame::whenFramed(QWidget & window, std::function<void()> then, int waitMs) {
    if (framed(window)) {
        then();
        return;
    }
    if (!framesExpected())
        return;
    new FrameWaiter(window, std::move(then), waitMs);
}

void WindowFrame::forgetFrame() {
    lastFrame() = QMargins();
}

bool WindowFrame::framesExpected() {
    return QGuiApplication::platformName() == "xcb";
}

QRect WindowFrame::workArea() {
    if (QScreen * screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry();
    return QRect();
}

QRect WindowFrame::onWorkArea(const QRect & frame) {
    const QRect area = workArea();
    if (area.isEmpty())
        return frame;
    const int width = std::clamp(frame.width(), 1, area.width());
    const int height = std::clamp(frame.height(), 1, area.height());
    const int left = std::clamp(frame.left(), area.left(), area.left() + area.width() - width);
    const int top = std::clamp(frame.top(), area.top(), area.top() + area.height() - height);
    return QRect(left, top, width, height);
}

} // namespace PLATFORM
