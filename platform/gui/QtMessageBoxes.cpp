#include "platform/gui/QtMessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace PLATFORM {

int QtMessageBoxes::show(const MessageBoxRequest & request) {
    QMessageBox box(QApplication::activeWindow());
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
