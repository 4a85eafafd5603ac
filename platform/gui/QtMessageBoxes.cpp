#include "platform/gui/QtMessageBoxes.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QEvent>

#include <algorithm>

namespace PLATFORM {

namespace {

/*! A message box at least as wide as its caption needs: QMessageBox sizes
    itself by its text and buttons alone (outside Windows), so that a short
    text ("1 file saved.") left the window manager too narrow a title bar
    for the caption ("Save state" came out "Sa...e"). */
class CaptionedMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    bool event(QEvent * event) override {
        // the box sizes itself again on showing and on layout requests:
        // widened after each
        const bool done = QMessageBox::event(event);
        if (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest
            || event->type() == QEvent::Resize)
            widen();
        return done;
    }

private:
    void widen() {
        int wanted = QtMessageBoxes::widthForCaption(windowTitle());
        if (const QScreen * s = screen())
            wanted = std::min(wanted, s->availableGeometry().width() * 9 / 10);
        if (width() < wanted)
            setFixedSize(wanted, height());
    }
};

} // namespace

int QtMessageBoxes::widthForCaption(const QString & caption) {
    // the title bar's font is the window manager's: measured in a bold
    // application font, with room for the window's icon and its buttons
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int button = metrics.height() + 8;
    return metrics.horizontalAdvance(caption) + 4 * button + 32;
}

int QtMessageBoxes::show(const MessageBoxRequest & request) {
    CaptionedMessageBox box(QApplication::activeWindow());
    switch (request.type) {
        case MsgDlgType::Warning: box.setIcon(QMessageBox::Warning); break;
        case MsgDlgType::Error: box.setIcon(QMessageBox::Critical); break;
        case MsgDlgType::Information: box.setIcon(QMessageBox::Information); break;
        case MsgDlgType::Confirmation: box.setIcon(QMessageBox::Question); break;
        case MsgDlgType::Custom: box.setIcon(QMessageBox::NoIcon); break;
    }
    const std::string caption = request.caption.empty() ? captionOf(request.type) : request.caption;
    box.setWindowTitle(caption.empty() ? QApplication::applicationName() : QString::fromStdString(caption));
    box.setText(QString::fromStdString(request.text));

    struct ButtonMap { int button; QMessageBox::StandardButton standard; int result; };
    static const ButtonMap MAP[] = {
        { mbYes, QMessageBox::Yes, mrYes }, { mbNo, QMessageBox::No, mrNo }, { mbOK, QMessageBox::Ok, mrOk },
        { mbCancel, QMessageBox::Cancel, mrCancel }, { mbAbort, QMessageBox::Abort, mrAbort },
        { mbRetry, QMessageBox::Retry, mrRetry }, { mbIgnore, QMessageBox::Ignore, mrIgnore }
    };
    QMessageBox::StandardButtons buttons;
    for (const ButtonMap & m : MAP)
        if (request.buttons & m.button)
            buttons |= m.standard;
    if (buttons == QMessageBox::NoButton)
        buttons = QMessageBox::Ok;
    box.setStandardButtons(buttons);
    for (const ButtonMap & m : MAP)
        if (request.defaultResult == m.result && (buttons & m.standard))
            box.setDefaultButton(m.standard);

    const int pressed = box.exec();
    for (const ButtonMap & m : MAP)
        if (pressed == m.standard)
            return m.result;
    // Closed by the window frame or Escape without a matching button.
    if (buttons & QMessageBox::Cancel) return mrCancel;
    if (buttons & QMessageBox::No) return mrNo;
    return mrOk;
}

} // namespace PLATFORM
