// The one-line text dialog offscreen: OK writes the edit back, Cancel and
// Escape leave the text, the caption, and the popup's undo.

#include <string>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/gui/ModalResult.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "platform/gui/TEditOneString.h"

#include "tests/support/GuiTestApplication.h"

using namespace PLATFORM;

namespace {

// Sends a press and release at the widget's centre, so the button goes through its own mouse
// handling; it is used inside a scripted step, while Execute is still running.
void clickEditButton(QWidget * w) {
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

} // namespace

TEST(EditOneString, OkWritesTheEditBackCancelAndEscapeLeaveItAndCaptions) {
    ScriptedModalRunner runner;
    TEditOneString form(nullptr, runner);
    std::string text = "Temperature";

    // The step has to be queued before Execute, which runs it in place of a user at the open
    // dialog; by then the edit already holds the caller's text.
    runner.script([&](ModalForm &) {
        EXPECT_EQ(form.StringEdit->text(), "Temperature");
        // The literal is split before C because a hex escape swallows all hex digits that follow,
        // and C is one. The bytes C2 B0 are the degree sign in UTF-8, so the check on text also
        // covers the conversion to QString and back.
        form.StringEdit->setText("Temp. \xC2\xB0""C");
        clickEditButton(form.OkButton);
    });
    EXPECT_TRUE(form.Execute(text));
    EXPECT_EQ(text, "Temp. \xC2\xB0""C");
    EXPECT_EQ(form.windowTitle(), "Edit Chart Name");

    runner.script([&](ModalForm &) {
        form.StringEdit->setText("lost");
        clickEditButton(form.CancelButton);
    });
    EXPECT_FALSE(form.Execute(text, "Series title"));
    EXPECT_EQ(text, "Temp. \xC2\xB0""C");
    EXPECT_EQ(form.windowTitle(), "Series title");

    runner.script([&](ModalForm &) {
        form.StringEdit->setText("lost too");
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    EXPECT_FALSE(form.Execute(text));
    EXPECT_EQ(text, "Temp. \xC2\xB0""C");
    // the caption given last stays for the one-argument call
    EXPECT_EQ(form.windowTitle(), "Series title");
}

TEST(EditOneString, PopupUndoTakesBackTheLastEdit) {
    ScriptedModalRunner runner;
    TEditOneString form(nullptr, runner);
    std::string text = "abc";
    runner.script([&](ModalForm &) {
        // The typed letters replace "abc" instead of joining it, so the loaded text must be
        // selected when the dialog opens.
        QTest::keyClicks(form.StringEdit, "xyz");
        EXPECT_EQ(form.StringEdit->text(), "xyz");
        // One undo takes back the three letters and the replaced selection together.
        form.undoItem->trigger();
        EXPECT_EQ(form.StringEdit->text(), "abc");
        // If loading the text were itself an undo step, this would change the edit, and the "abc"
        // expected after OK would fail.
        form.undoItem->trigger();               // nothing left to undo
        clickEditButton(form.OkButton);
    });
    EXPECT_TRUE(form.Execute(text));
    EXPECT_EQ(text, "abc");
    // QMenu counts separators among its actions, so adding one changes this number too.
    EXPECT_EQ(form.pm_1->actions().size(), 5);
}
