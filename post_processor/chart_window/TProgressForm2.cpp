#include "post_processor/chart_window/TProgressForm2.h"

#include <QApplication>
#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/gui/WindowFrame.h"

TProgressForm2::TProgressForm2()
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowDoesNotAcceptFocus) {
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
}

std::string TProgressForm2::caption() const {
    return windowTitle().toStdString();
}

void TProgressForm2::setPosition(int percent) {
    pb_1->setValue(percent < 0 ? 0 : (percent > 100 ? 100 : percent));
    // the work runs on the GUI thread: draw the bar now
    if (QWidget::isVisible())
        pb_1->repaint();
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
    QWidget::show();
    repaint();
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
