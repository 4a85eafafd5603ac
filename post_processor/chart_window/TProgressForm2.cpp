#include "post_processor/chart_window/TProgressForm2.h"

#include <QApplication>
#include <QCoreApplication>
#include <QThread>
#include <QWindow>
#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/gui/WindowFrame.h"

TProgressForm2::TProgressForm2()
    // above the windows it reports for (a chart window shown or raised
    // during a chart file's read would cover it otherwise)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowDoesNotAcceptFocus
                           | Qt::WindowStaysOnTopHint) {
    setObjectName("ProgressForm2");
    setAttribute(Qt::WA_ShowWithoutActivating);
    pb_1 = new QProgressBar(this);
    pb_1->setObjectName("pb_1");
    pb_1->setRange(0, 100);
    pb_1->setValue(0);
    pb_1->setTextVisible(false);
    QVBoxLayout * layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pb_1);
    setMaximumSize(395, 65);
    resize(385, 32);
}

void TProgressForm2::setCaption(const std::string & caption) {
    setWindowTitle(QString::fromStdString(caption));
    // the work runs on the GUI thread: the new caption goes to the window
    // manager now (with the bar drawn again)
    if (QWidget::isVisible())
        drawNow();
}

std::string TProgressForm2::caption() const {
    return windowTitle().toStdString();
}

void TProgressForm2::setPosition(int percent) {
    pb_1->setValue(percent < 0 ? 0 : (percent > 100 ? 100 : percent));
    // the work runs on the GUI thread: draw the bar now
    if (QWidget::isVisible())
        drawNow();
}

void TProgressForm2::drawNow() {
    // A window shown by the GUI thread is put on the screen by the window
    // manager a little later; until the window system says it is (exposed),
    // nothing drawn reaches the screen, and the read or write that follows
    // keeps the GUI thread from ever hearing it: the window's inside would
    // stay black. So the events of the window system are let in (no input,
    // no timers) until the window is on the screen, for at most a second
    // after each show (only where a window manager puts windows on the
    // screen: elsewhere, as offscreen, a picture is drawn when asked for).
    QWindow * native = windowHandle();
    if (native != nullptr && !native->isExposed() && m_exposeWait.isValid()
        && PLATFORM::WindowFrame::framesExpected()) {
        while (!native->isExposed() && m_exposeWait.elapsed() < EXPOSE_WAIT_MS) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers, 10);
            if (!native->isExposed())
                QThread::msleep(2);
        }
        m_exposeWait.invalidate();
    }
    repaint();
}

int TProgressForm2::position() const {
    return pb_1->value();
}

void TProgressForm2::show() {
    if (!QWidget::isVisible()) {
        const QWidget * over = QApplication::activeWindow();
        QRect area;
        if (over != nullptr && over != this)
            area = PLATFORM::WindowFrame::geometry(*over);
        else
            area = PLATFORM::WindowFrame::workArea();
        // its frame centred on the window it reports for (or the work area)
        if (area.isValid())
            PLATFORM::WindowFrame::place(*this, [this, area]() {
                QRect frame = PLATFORM::WindowFrame::geometry(*this);
                frame.moveCenter(area.center());
                return frame;
            });
    }
    if (!QWidget::isVisible())
        m_exposeWait.start();
    QWidget::show();
    drawNow();
}

void TProgressForm2::hide() {
    QWidget::hide();
}

bool TProgressForm2::isVisible() const {
    return QWidget::isVisible();
}

void TProgressForm2::InstallUnlessSet() {
    if (ProgressWindow::hasFactory())
        return;
    ProgressWindow::setFactory([]() { return std::unique_ptr<ProgressWindow>(new TProgressForm2); });
}
