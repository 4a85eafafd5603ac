// The message boxes shown to the user: every box leaves its title bar room
// for its whole caption, however short its text.

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/gui/QtMessageBoxes.h"
#include "tests/support/GuiTestApplication.h"

using namespace PLATFORM;

namespace {

struct Shown {
    QString title;
    int width = 0;
    int textWidth = 0;      // the width of the label that holds the text
};

/*! Shows \a request as the program does and notes the box as it stands on
    the screen, then closes it. */
Shown showAndMeasure(const MessageBoxRequest & request) {
    Shown shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto * box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        shown.title = box->windowTitle();
        shown.width = box->width();
        if (auto * label = box->findChild<QLabel *>("qt_msgbox_label"))
            shown.textWidth = label->width();
        box->done(QMessageBox::Ok);
    });
    poll.start(20);
    QtMessageBoxes boxes;
    boxes.show(request);
    return shown;
}

} // namespace

TEST(MessageBoxCaptions, EveryBoxIsWideEnoughForItsCaptionAndText) {
    struct Case { MsgDlgType type; const char * caption; const char * text; };
    const Case cases[] = {
        { MsgDlgType::Information, "Save state", "1 file saved." },
        { MsgDlgType::Information, "Save state", "12 file saved." },
        { MsgDlgType::Error, "", "No." },                   // the type's own caption
        { MsgDlgType::Confirmation, "", "Go?" },
        { MsgDlgType::Warning, "The climate files could not all be written", "Disk full." },
        { MsgDlgType::Information, "Save state",
          "A text wider than its caption keeps the width its text needs, and the caption fits as well." },
    };
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics title(bold);
    for (const Case & c : cases) {
        MessageBoxRequest request;
        request.type = c.type;
        request.caption = c.caption;
        request.text = c.text;
        const Shown shown = showAndMeasure(request);
        SCOPED_TRACE(shown.title.toStdString());
        ASSERT_FALSE(shown.title.isEmpty());
        // the caption whole beside the window's icon and its three buttons
        // (each about a line high with a little room) and the frame's padding
        EXPECT_GE(shown.width, title.horizontalAdvance(shown.title) + 4 * (title.height() + 4) + 16)
            << "the title bar elides the caption";
        EXPECT_GE(shown.textWidth, QFontMetrics(QApplication::font()).horizontalAdvance(QString(c.text))
                                       / (std::string(c.text).size() > 60 ? 3 : 1));
    }
}
