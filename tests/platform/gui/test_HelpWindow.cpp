// The program's help: the help window and its viewer behind the help
// functions, F1 in the program's forms, and Enter in edits that take their
// value over.

#include <memory>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "base/HelpViewer.h"
#include "platform/gui/ApplicationHelp.h"
#include "platform/gui/EnterKeyFocus.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/HelpWindow.h"
#include "platform/gui/HelpWindowViewer.h"
#include "platform/gui/ModalForm.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "tests/support/GuiTestApplication.h"
#include "tests/support/TempFolder.h"

using namespace PLATFORM;
using test_support::TempFolder;

namespace {

// The title is what the tests read back through pageTitle() and the window caption. The body goes
// in unescaped, so links in it work as markup.
std::string page(const std::string & title, const std::string & body) {
    return "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
}

/*! A help folder with contents, two topics that link to each other and out
    of the folder, and a page outside the folder. */
class HelpFolder : public ::testing::Test {
protected:
    // secret.htm really exists beside the help folder, so a refused link to it is refused for
    // where it lies and not because the file is missing.
    HelpFolder() {
        root.write("secret.htm", page("Outside", "not help"));
        std::filesystem::create_directories(root.path() / "help");
        write("index.htm", page("Contents", "<a href=\"DlgOne.htm\">One</a>"));
        write("DlgOne.htm", page("First dialog", "What the first dialog does. <a href=\"DlgTwo.htm\">Two</a> "
                                                 "<a href=\"../secret.htm\">out</a> <a href=\"https://example.org/\">web</a>"));
        write("DlgTwo.htm", page("Second dialog", "Fields of the second dialog."));
        // Message boxes and the help file are program-wide settings, so the fixture swaps in its
        // own boxes and keeps the old help file for the destructor to restore.
        GuiServices::setMessageBoxes(&boxes);
        savedHelpFile = applicationHelpFile();
    }
    // The destructor body runs before the members are destroyed, so the program lets go of boxes
    // while it still exists.
    ~HelpFolder() override {
        GuiServices::setMessageBoxes(nullptr);
        setApplicationHelpFile(savedHelpFile);
    }
    void write(const std::string & name, const std::string & text) { root.write("help/" + name, text); }
    std::string help() const { return root.file("help"); }
    std::string helpPage(const std::string & name) const { return root.file("help/" + name); }

    TempFolder root{ "help" };
    ScriptedMessageBoxes boxes;
    std::string savedHelpFile;
};

/*! A dialog with a help keyword, an edit with a keyword of its own and one
    without. */
class HelpDialog : public ModalForm {
public:
    // The keywords are dynamic properties naming a page without its extension: "DlgTwo" leads to
    // DlgTwo.htm. The second edit gets none, so that F1 there has to fall back on the dialog's
    // "DlgOne".
    HelpDialog() {
        setProperty("helpKeyword", "DlgOne");
        own = new QLineEdit(this);
        own->setProperty("helpKeyword", "DlgTwo");
        plain = new QLineEdit(this);
        QVBoxLayout * layout = new QVBoxLayout(this);
        layout->addWidget(own);
        layout->addWidget(plain);
    }
    QLineEdit * own;
    QLineEdit * plain;
};

// Focus and key tests need the window to be active, which the window system may grant only later,
// hence the wait. ASSERT_TRUE requires a function returning void and leaves only this helper.
void showActive(QWidget & w) {
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

} // namespace

TEST_F(HelpFolder, HelpWindowViewerOpensTopicsAndTheContentsInItsWindow) {
    HelpWindowViewer viewer;
    // install() binds the viewer to the shared HtmlHelpA instance; the requests below go through
    // that instance and reach the viewer's window.
    viewer.install();
    ZBL::HtmlHelpA & help = ZBL::HtmlHelpA::instance();
    ASSERT_TRUE(help.isLoaded());

    // a topic: its page in the window, which is the handle
    const std::intptr_t handle = help.show(ZBL::HtmlHelpA::HH_DISPLAY_TOPIC, ZBL::Path(this->help()), "DlgOne", nullptr);
    ASSERT_NE(nullptr, viewer.window());
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(viewer.window()), handle);
    EXPECT_TRUE(viewer.window()->isVisible());
    EXPECT_EQ(QString::fromStdString(helpPage("DlgOne.htm")), viewer.window()->page());
    EXPECT_EQ("First dialog", viewer.window()->pageTitle().toStdString());
    EXPECT_EQ("Help - First dialog", viewer.window()->windowTitle().toStdString());
    EXPECT_TRUE(viewer.window()->pageText().contains("What the first dialog does."));

    // no page of that topic: nothing shown, the window keeps its page
    EXPECT_EQ(0, help.show(ZBL::HtmlHelpA::HH_DISPLAY_TOPIC, ZBL::Path(this->help()), "DlgMissing", nullptr));
    EXPECT_EQ(QString::fromStdString(helpPage("DlgOne.htm")), viewer.window()->page());

    // contents, index and search: the folder's index page
    for (int command : { ZBL::HtmlHelpA::HH_DISPLAY_TOC, ZBL::HtmlHelpA::HH_DISPLAY_INDEX,
                         ZBL::HtmlHelpA::HH_DISPLAY_SEARCH }) {
        // Moving to another page first makes each command load the contents itself; otherwise the
        // second and third rounds would pass on the index page left by the first.
        viewer.window()->showPage(QString::fromStdString(helpPage("DlgTwo.htm")));
        EXPECT_NE(0, help.show(command, ZBL::Path(this->help()), "", nullptr)) << command;
        EXPECT_EQ(QString::fromStdString(helpPage("index.htm")), viewer.window()->page()) << command;
    }
    // a folder without contents page opens nothing
    EXPECT_EQ(0, help.show(ZBL::HtmlHelpA::HH_DISPLAY_TOC, ZBL::Path(root.str()), "", nullptr));

    // closing all help windows
    closeAllHelpWindows();
    // Closing only hides the window here: the viewer still returns it afterwards.
    EXPECT_FALSE(viewer.window()->isVisible());
}

TEST_F(HelpFolder, HelpWindowViewerUnbindsItselfAndTheWindowGoesWithItsOwner) {
    // Declared outside the block so that it outlives the viewer; a QPointer turns null when its
    // object is deleted, which shows the window's end without touching it.
    QPointer<HelpWindow> window;
    {
        HelpWindowViewer viewer;
        viewer.install();
        auto owner = std::make_unique<QDialog>();
        QLineEdit * control = new QLineEdit(owner.get());
        // show() is called directly here and takes the page's full path, where the HtmlHelpA route
        // takes a folder and a topic. The owner is found from the control: its dialog, not the
        // edit itself, becomes the parent.
        ASSERT_NE(0, viewer.show(control, helpPage("DlgOne.htm"), ZBL::HtmlHelpA::HH_DISPLAY_TOPIC));
        // owned by the asking form's window, so that it takes input beside a modal form
        window = viewer.window();
        EXPECT_EQ(owner.get(), window->parentWidget());
        EXPECT_TRUE(window->isWindow());
        // Deleting the dialog deletes the help window as its child. The viewer has to notice this,
        // or its next request would use a deleted window.
        owner.reset();
        EXPECT_TRUE(window.isNull());
        EXPECT_EQ(nullptr, viewer.window());

        // a request without owner makes a window of no one
        ASSERT_NE(0, viewer.show(nullptr, helpPage("DlgTwo.htm"), ZBL::HtmlHelpA::HH_DISPLAY_TOPIC));
        window = viewer.window();
        EXPECT_EQ(nullptr, window->parentWidget());
    }
    // With no parent to delete it, the window goes with the viewer, which also unbinds itself from
    // the shared instance.
    EXPECT_TRUE(window.isNull());
    EXPECT_FALSE(ZBL::HtmlHelpA::instance().isLoaded());
}

TEST_F(HelpFolder, HelpWindowFollowsLinksWithinItsFolderOnly) {
    HelpWindow window;
    ASSERT_FALSE(window.showPage(QString::fromStdString(helpPage("DlgMissing.htm"))));
    ASSERT_TRUE(window.showPage(QString::fromStdString(helpPage("DlgOne.htm"))));
    QString file;
    // Relative links resolve against the page being shown; the optional second argument receives
    // the resolved file.
    EXPECT_TRUE(window.followsLink(QUrl("DlgTwo.htm"), &file));
    EXPECT_EQ(QString::fromStdString(helpPage("DlgTwo.htm")), file);
    EXPECT_FALSE(window.followsLink(QUrl("../secret.htm")));
    // The same outside page as an absolute file URL, so that not only a path with ".." is turned
    // down.
    EXPECT_FALSE(window.followsLink(QUrl::fromLocalFile(QString::fromStdString(root.file("secret.htm")))));
    EXPECT_FALSE(window.followsLink(QUrl("https://example.org/")));
    EXPECT_FALSE(window.followsLink(QUrl("DlgMissing.htm")));

    // a click on a link: another page of the folder, back and forward
    emit window.browser()->anchorClicked(QUrl("DlgTwo.htm"));
    EXPECT_EQ(QString::fromStdString(helpPage("DlgTwo.htm")), window.page());
    // Neither refused link may change the page or enter the history: backward() below must lead
    // from DlgTwo straight to DlgOne.
    emit window.browser()->anchorClicked(QUrl("../secret.htm"));
    emit window.browser()->anchorClicked(QUrl("https://example.org/"));
    EXPECT_EQ(QString::fromStdString(helpPage("DlgTwo.htm")), window.page());
    window.browser()->backward();
    EXPECT_EQ(QString::fromStdString(helpPage("DlgOne.htm")), window.page());
    window.contentsButton()->click();
    EXPECT_EQ(QString::fromStdString(helpPage("index.htm")), window.page());
}

TEST_F(HelpFolder, F1InAFormOpensTheTopicOfTheFocusedControlOrOfTheForm) {
    HelpWindowViewer viewer;
    viewer.install();
    // The help file is a folder here; F1 joins it with the keyword found, so "DlgOne" opens
    // DlgOne.htm inside it.
    setApplicationHelpFile(help());
    HelpDialog dialog;
    showActive(dialog);

    dialog.plain->setFocus();
    QTest::keyClick(dialog.plain, Qt::Key_F1);
    ASSERT_NE(nullptr, viewer.window());
    EXPECT_EQ(QString::fromStdString(helpPage("DlgOne.htm")), viewer.window()->page());
    EXPECT_EQ(&dialog, viewer.window()->parentWidget());

    // The help window may have become the active one, so the dialog is activated again before it
    // gets focus and the next key.
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.own->setFocus();
    QTest::keyClick(dialog.own, Qt::Key_F1);
    EXPECT_EQ(QString::fromStdString(helpPage("DlgTwo.htm")), viewer.window()->page());

    // a form without keyword: the contents
    dialog.setProperty("helpKeyword", QVariant());
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.plain->setFocus();
    QTest::keyClick(dialog.plain, Qt::Key_F1);
    EXPECT_EQ(QString::fromStdString(helpPage("index.htm")), viewer.window()->page());
    EXPECT_TRUE(boxes.calls.empty());
    // F1 must not end the dialog: its result is still unset after three requests.
    EXPECT_EQ(mrNone, dialog.modalResult());
}

TEST_F(HelpFolder, HelpWithoutItsPageIsReportedWithTheHelpFolder) {
    HelpWindowViewer viewer;
    viewer.install();
    setApplicationHelpFile(help());
    HelpDialog dialog;
    // The answer is queued before the request, since the report asks for it while the call runs.
    boxes.answer(mrOk);
    showApplicationHelpKeyword("DlgMissing", &dialog);
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("Unable to open help file '" + help() + "'!", boxes.calls[0].text);
    // After a failed request the handle is 0; the successful one below sets it to the viewer's
    // window.
    EXPECT_EQ(0, helpWindowHandle);

    // and with the page: the topic, and the program's help window handle
    showApplicationHelpKeyword("DlgTwo", &dialog);
    // Still the one box from the failed request, so success reports nothing.
    EXPECT_EQ(1u, boxes.calls.size());
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(viewer.window()), helpWindowHandle);
    EXPECT_EQ("Second dialog", viewer.window()->pageTitle().toStdString());
}

TEST(EnterKeyFocus, EnterTakesTheValueOverKeepsTheCaretAndPressesNoButton) {
    ModalForm dialog;
    QLineEdit * edit = new QLineEdit(&dialog);
    QLineEdit * other = new QLineEdit(&dialog);
    QPushButton * ok = new QPushButton("OK", &dialog);
    // A default button is what Enter normally presses in a dialog, so the unset result further
    // down shows that the key never got that far.
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&dialog]() { dialog.closeWith(mrOk); });
    QVBoxLayout * layout = new QVBoxLayout(&dialog);
    layout->addWidget(edit);
    layout->addWidget(other);
    layout->addWidget(ok);
    int left = 0, otherLeft = 0;
    QObject::connect(edit, &QLineEdit::editingFinished, [&left]() { ++left; });
    QObject::connect(other, &QLineEdit::editingFinished, [&otherLeft]() { ++otherLeft; });
    // On Enter the focus leaves the edit and returns at once; losing it is what makes the edit
    // finish its value.
    EnterKeyFocus::install(edit, other);
    showActive(dialog);

    edit->setFocus();
    QTest::keyClicks(edit, "12.5");
    QTest::keyClick(edit, Qt::Key_Return);
    // QLineEdit also emits editingFinished for Return itself, so a count of exactly one means the
    // value is not taken over twice.
    EXPECT_EQ(1, left);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(mrNone, dialog.modalResult());
    EXPECT_TRUE(dialog.isVisible());
    // Typing goes on where the caret was: "12.5" and "0" give "12.50". Had the returning focus
    // selected the text, only "0" would remain.
    QTest::keyClicks(edit, "0");
    // The keypad's Enter is a key code of its own, apart from Key_Return, and has to behave the
    // same.
    QTest::keyClick(edit, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(2, left);
    EXPECT_EQ("12.50", edit->text().toStdString());
    EXPECT_TRUE(dialog.isVisible());

    // a control that cannot take the focus: the edit still gives it up and takes it back
    other->setEnabled(false);
    QTest::keyClicks(edit, "1");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(3, left);
    EXPECT_TRUE(edit->hasFocus());

    // other keys pass
    QTest::keyClick(edit, Qt::Key_A);
    // The text collects everything typed: "12.5", "0", "1" and now "a", with no Enter having
    // changed it.
    EXPECT_EQ("12.501a", edit->text().toStdString());
}
