// The seams of the GUI platform layer: settings, boxes, dialogs, forms,
// processes, posted messages, help, hints, actions and the exception guard.

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include "base/Exception.h"
#include "base/HelpViewer.h"
#include "platform/gui/Actions.h"
#include "platform/gui/Browser.h"
#include "platform/gui/BrowserHelpViewer.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/HintOverride.h"
#include "platform/gui/IniFileView.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/MessageTarget.h"
#include "platform/gui/PopupMenu.h"
#include "platform/gui/PosixProcessLauncher.h"
#include "platform/gui/QtModalRunner.h"
#include "platform/gui/QtFileDialogs.h"
#include "platform/gui/ScriptedFileDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "platform/gui/ScreenshotRun.h"
#include "tests/support/FileDialogWatch.h"
#include "tests/support/ExceptionChecks.h"
#include "tests/support/GuiTestApplication.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

using namespace PLATFORM;
using test_support::TempFolder;
using test_support::readFile;

// ---------------------------------------------------------------------------
// Settings
// ---------------------------------------------------------------------------

TEST(IniSettingsStore, TypedValuesRoundTripAndMistypedReadsFail) {
    // The folder becomes the configuration folder before the first store is made, because the
    // store derives its file name from that variable, as the check of fileName() shows.
    TempFolder folder("settings");
    ::setenv("XDG_CONFIG_HOME", folder.str().c_str(), 1);
    // Holds the bytes that a line-based text file is most likely to spoil: zero, both line end
    // characters, the equals sign and values above 0x7F.
    const std::vector<std::uint8_t> date = { 0x00, 0x01, 0x7F, 0x80, 0xFF, 0x0A, 0x0D, 0x3D };
    {
        IniSettingsStore store("\\Software\\ZBL\\Morvena 5.9");
        EXPECT_EQ(folder.str() + "/Morvena/Morvena 5.9.ini", store.fileName());
        // The calls name keys in different ways: in full with or without a leading backslash,
        // relative to the store's root, or empty for the root itself. The reads below use other
        // spellings than the writes, so all of them must lead to the same key.
        store.writeInteger("\\Software\\ZBL\\Morvena 5.9", "MRU_Size", 3);
        // The equals sign, the backslash, the line break and the semicolon would all damage a line
        // of the file if they were written as they are.
        store.writeString("", "LastProject", "/data/a b=c\\d\nline;x.qpj");
        store.writeBinary("Software\\ZBL\\Morvena 5.9", "DateLastChecked", date);
        store.writeString("\\Software\\ZBL\\Morvena 5.9\\InfoWins", "", "unnamed");
        // The lowest 32-bit integer, written as a subtraction because 2147483648 by itself does
        // not fit an int. The name starts with the character that separates names from values.
        store.writeInteger("InfoWins", "=odd name", -2147483647 - 1);
        // File2 is written before File1 on purpose: valueNames() must return the order of writing,
        // not a sorted one.
        store.writeString("MRU List", "File2", "b");
        store.writeString("MRU List", "File1", "a");
        // A value whose name is really "@" must come back under that name and not turn into the
        // unnamed value of its key.
        store.writeString("MRU List", "@", "a real name");
    }
    // The first store is gone by now, so everything read from here on has been through the file.
    IniSettingsStore store("Software\\ZBL\\Morvena 5.9");
    EXPECT_EQ(3, store.readInteger("", "MRU_Size"));
    EXPECT_EQ("/data/a b=c\\d\nline;x.qpj", store.readString("", "LastProject"));
    EXPECT_EQ(date, store.readBinary("", "DateLastChecked"));
    EXPECT_EQ("unnamed", store.readString("InfoWins", ""));
    EXPECT_EQ(INT32_MIN, store.readInteger("\\Software\\ZBL\\Morvena 5.9\\InfoWins", "=odd name"));
    EXPECT_EQ("a real name", store.readString("MRU List", "@"));
    EXPECT_EQ((std::vector<std::string>{ "File2", "File1", "@" }), store.valueNames("MRU List"));
    EXPECT_EQ((std::vector<std::string>{ "MRU_Size", "LastProject", "DateLastChecked" }), store.valueNames(""));
    EXPECT_EQ((std::vector<std::string>{ "InfoWins", "MRU List" }), store.subKeys(""));
    EXPECT_EQ(SettingsStore::ValueType::Binary, store.valueType("", "DateLastChecked"));

    // A read of the wrong type throws instead of converting the value. A missing value is reported
    // with the same message, so callers that cannot be sure of a value have to ask first or use a
    // view with defaults.
    test_support::expectError([&]() { store.readInteger("", "LastProject"); },
                              "Invalid data type for 'LastProject'.", "[IniSettingsStore::readInteger]");
    test_support::expectError([&]() { store.readString("", "Missing"); },
                              "Invalid data type for 'Missing'.", "[IniSettingsStore::readString]");
    EXPECT_THROW(store.readBinary("", "MRU_Size"), ZBL::Exception);

    EXPECT_TRUE(store.deleteValue("MRU List", "File2"));
    EXPECT_TRUE(store.deleteKey("InfoWins"));
    EXPECT_FALSE(store.keyExists("InfoWins"));
    // Opened while the first store still exists: the deletions must already be in the file and not
    // wait for that store to end.
    IniSettingsStore again("Software\\ZBL\\Morvena 5.9");
    EXPECT_EQ((std::vector<std::string>{ "File1", "@" }), again.valueNames("MRU List"));
    EXPECT_FALSE(again.valueExists("InfoWins", ""));
    EXPECT_EQ(again.fileText(), readFile(again.fileName()));
}

TEST(IniSettingsStore, UnreadableLinesAreReportedAndSkipped) {
    TempFolder folder("settings");
    folder.write("Kurvex.ini",
                 "\xEF\xBB\xBF[Software\\ZBL\\Kurvex\\Options]\r\n"
                 "LiveUpdateTime=dword:1500\r\n"
                 "Broken=dword:12x\n"
                 "Unknown=qword:1\n"
                 "Odd=hex:123\n"
                 "no equals sign\n"
                 "[Elsewhere]\n"
                 "Foreign=dword:1\n");
    // Set up before the store, so that no warning given while the file is read can escape it.
    test_support::MessageCapture capture;
    IniSettingsStore store("Software\\ZBL\\Kurvex", folder.str());
    EXPECT_EQ(1500, store.readInteger("Options", "LiveUpdateTime"));
    EXPECT_EQ((std::vector<std::string>{ "LiveUpdateTime" }), store.valueNames("Options"));
    EXPECT_FALSE(store.keyExists("Elsewhere"));
    const std::vector<std::string> warnings = capture.texts(ZBL::MSG_WARNING);
    ASSERT_EQ(6u, warnings.size());
    EXPECT_EQ(folder.file("Kurvex.ini") + ":3: unreadable integer '12x'; the line is skipped.", warnings[0]);
    EXPECT_NE(std::string::npos, warnings[4].find(":7: key 'Elsewhere' is not below"));
    EXPECT_NE(std::string::npos, warnings[5].find(":8: value outside a key"));

    // The view answers with the caller's default where the store itself would throw, both for a
    // missing value and, at the end, for an integer read as a string.
    IniFileView ini(store);
    EXPECT_EQ(1500, ini.ReadInteger("Options", "LiveUpdateTime", 0));
    EXPECT_EQ(42, ini.ReadInteger("Options", "Missing", 42));
    EXPECT_FALSE(ini.ReadBool("ChartProperties", "AllowZoom", false));
    ini.WriteInteger("ChartProperties", "AllowPanning", 3);
    // The text is read straight from the disk while the store is still open, so a write through
    // the view must reach the file at once.
    EXPECT_NE(std::string::npos, readFile(store.fileName()).find("[Software\\ZBL\\Kurvex\\ChartProperties]\nAllowPanning=dword:3\n"));
    EXPECT_EQ("dflt", ini.ReadString("Options", "LiveUpdateTime", "dflt"));
}

TEST(IniSettingsStore, AFailedWriteIsReportedAndTheOldFileStays) {
    TempFolder folder("settings");
    // The folder does not exist. Building the store still succeeds; the failure comes with the
    // first write, which has to save the file.
    IniSettingsStore store("Software\\ZBL\\Kurvex", folder.file("missing/folder"));
    test_support::expectError([&]() { store.writeInteger("Options", "X", 1); },
                              "Cannot write the settings file '" + folder.file("missing/folder") + "/Kurvex.ini'.",
                              "[IniSettingsStore::save]");
    EXPECT_EQ(1, store.readInteger("Options", "X"));     // kept in memory
}

// ---------------------------------------------------------------------------
// Boxes, dialogs, forms
// ---------------------------------------------------------------------------

TEST(FileFilter, ConvertsToQtFilters) {
    // The input alternates descriptions and patterns. A list in the description's parentheses is
    // replaced by the real patterns, and one is added where it is missing. "*.*" becomes "*",
    // since in Qt the former would leave out names without a dot. An entry without a pattern, such
    // as "Nothing", is dropped.
    struct Case { const char * filter; const char * qt; };
    const Case cases[] = {
        { "Salt database (*.sdb)|*.sdb|All files (*.*)|*.*", "Salt database (*.sdb);;All files (*)" },
        { "Project files (*.qpj)|*.qpj", "Project files (*.qpj)" },
        { "Climate files|*.ccd;*.cli", "Climate files (*.ccd *.cli)" },
        { "Pictures (*.png, *.jpg)|*.png; *.jpg|Nothing|", "Pictures (*.png *.jpg)" },
        { "", "" },
    };
    for (const Case & c : cases)
        EXPECT_EQ(c.qt, qtFileFilter(c.filter)) << c.filter;
    // Entries are counted from 1, and a number past the last entry gives an empty string.
    EXPECT_EQ("All files (*)", qtFileFilterEntry("Salt database (*.sdb)|*.sdb|All files (*.*)|*.*", 2));
    EXPECT_EQ("", qtFileFilterEntry("A|*.a", 2));
    // An extension is added only where the file name has none. In "/p.d/.hidden" neither the dot
    // of the folder nor the leading dot of the name counts as the start of one.
    EXPECT_EQ("/p/x.qpj", withDefaultExtension("/p/x", "qpj"));
    EXPECT_EQ("/p/x.txt", withDefaultExtension("/p/x.txt", "qpj"));
    EXPECT_EQ("/p.d/.hidden.qpj", withDefaultExtension("/p.d/.hidden", "qpj"));
}

// The folder dialog on the screen: its description stands above the folder
// list; without one the dialog has no such line.
TEST(QtFileDialogs, TheFolderDialogShowsItsDescriptionAboveTheFolders) {
    test_support::TempFolder tmp{ "folder_dialog" };
    struct Seen {
        bool shown = false;
        std::string title, description;
        bool above = false;
    };
    // Must be called before the dialog is opened, because browseForFolder() returns only when the
    // dialog has ended; the look takes place in between. The Seen object is held by reference and
    // has to live until then.
    auto look = [](Seen & seen) {
        test_support::lookAtNextFileDialog([&seen](QFileDialog & d) {
            seen.shown = true;
            seen.title = d.windowTitle().toStdString();
            if (auto * label = d.findChild<QLabel *>("descriptionLabel")) {
                seen.description = label->text().toStdString();
                const QWidget * folders = d.findChild<QWidget *>("lookInCombo");
                // Label and folder list may have different parents, so both are mapped to the
                // dialog's coordinates. The label's lower edge may touch the upper edge of the
                // list but not lie below it.
                seen.above = label->isVisible() && folders != nullptr
                    && label->mapTo(&d, QPoint(0, label->height())).y() <= folders->mapTo(&d, QPoint(0, 0)).y();
            }
        });
    };
    QtFileDialogs dialogs;
    FileDialogOptions options;
    options.title = "Climate Data Selection";
    options.description = "Select Directory with Climate Data";
    options.initialDir = tmp.str();
    Seen seen;
    look(seen);
    EXPECT_FALSE(dialogs.browseForFolder(options).accepted);
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ("Climate Data Selection", seen.title);
    EXPECT_EQ("Select Directory with Climate Data", seen.description);
    EXPECT_TRUE(seen.above);

    options.description.clear();
    // A fresh record, so that nothing seen in the first dialog can pass for a result of the
    // second.
    Seen plain;
    look(plain);
    EXPECT_FALSE(dialogs.browseForFolder(options).accepted);
    EXPECT_TRUE(plain.shown);
    EXPECT_EQ("", plain.description);
}

// The file a dialog proposes: a bare name in the dialog's folder, a name with
// a folder of its own where the program's working folder puts it (a data set
// read as "results/t.out" proposes results/t.out, not results/results/t.out).
TEST(QtFileDialogs, TheProposedFileIsTheOneTheNameMeans) {
    test_support::TempFolder tmp{ "proposed_file" };
    // Paths are compared as strings below, so symbolic links in the temporary folder's path are
    // resolved first.
    const std::string root = QFileInfo(QString::fromStdString(tmp.str())).canonicalFilePath().toStdString();
    QDir().mkpath(QString::fromStdString(root + "/results"));
    // The working folder belongs to the whole process and other tests share it, so it is
    // remembered here and restored at the end.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(root)));
    struct Case {
        std::string initialDir, fileName, proposed;
    };
    // The first case needs the working folder: "results/t.out" is looked up from root, where that
    // folder exists. In the last two the name's folder is missing, so only the file name is kept
    // and joined to the dialog's folder.
    const Case cases[] = {
        { root + "/results", "results/t.out", root + "/results/t.out" },
        { root + "/results", "t.out", root + "/results/t.out" },
        { root, root + "/results/u.dat", root + "/results/u.dat" },
        // a folder that is not there: the name in the dialog's folder
        { root + "/results", "gone/v.dat", root + "/results/v.dat" },
        { root + "/results", root + "/gone/w.dat", root + "/results/w.dat" },
    };
    QtFileDialogs dialogs;
    for (const Case & c : cases) {
        // Starts empty for each case, so a dialog that never appears fails the comparison instead
        // of repeating the previous answer.
        std::string proposed;
        test_support::lookAtNextFileDialog([&proposed](QFileDialog & d) {
            const QStringList files = d.selectedFiles();
            if (!files.isEmpty())
                proposed = files.front().toStdString();
        });
        FileDialogOptions options;
        options.title = "Save As";
        options.initialDir = c.initialDir;
        options.fileName = c.fileName;
        // The proposed names ending in ".out" do not match this pattern and must still be kept as
        // they are.
        options.filter = "Data Files| *.dat";
        EXPECT_FALSE(dialogs.saveFile(options).accepted);
        EXPECT_EQ(c.proposed, proposed) << c.initialDir << " + " << c.fileName;
    }
    QDir::setCurrent(before);
}

TEST(ScriptedSeams, AnswerInOrderRecordAndRefuseUnscriptedCalls) {
    ScriptedMessageBoxes boxes;
    // Answers are used up in the order they are given: the first box gets No, the second OK.
    boxes.answer(mrNo);
    boxes.answer(mrOk);
    // The numeric value is checked because callers receive the result as a plain integer.
    EXPECT_EQ(7, boxes.yesNoCancelDialog("Confirmation", "Save changes?"));
    EXPECT_EQ(mrOk, boxes.messageBox("Please select a directory first!", "Morvena Error", MB_OK | MB_ICONERROR));
    ASSERT_EQ(2u, boxes.calls.size());
    EXPECT_EQ(mbYes | mbNo | mbCancel, boxes.calls[0].buttons);
    // The type is derived from the icon flag given to messageBox().
    EXPECT_EQ(MsgDlgType::Error, boxes.calls[1].type);
    EXPECT_EQ("Please select a directory first!", boxes.calls[1].text);
    // Both answers are used up. A further box must throw rather than invent an answer, and it is
    // noted in unscripted, so the call can be found even if the exception is caught on its way.
    EXPECT_THROW(boxes.showMessage("nobody answers"), std::logic_error);
    EXPECT_EQ(1u, boxes.unscripted.size());

    ScriptedFileDialogs dialogs;
    dialogs.choose({ "/tmp/out" }, 2);
    dialogs.cancel();
    FileDialogOptions options;
    options.defaultExt = "qpj";
    const FileDialogResult saved = dialogs.saveFile(options);
    EXPECT_TRUE(saved.accepted);
    // The scripted choice has no extension, and the scripted dialogs add the default one, so
    // "/tmp/out" becomes "/tmp/out.qpj".
    EXPECT_EQ("/tmp/out.qpj", saved.file());
    EXPECT_EQ(2, saved.filterIndex);
    EXPECT_FALSE(dialogs.openFile(options).accepted);
    // An unscripted dialog is refused too, but its call is recorded first, so it is the last entry
    // checked below.
    EXPECT_THROW(dialogs.browseForFolder(options), std::logic_error);
    EXPECT_EQ(FileDialogs::Kind::BrowseForFolder, dialogs.calls.back().first);
}

TEST(ModalForm, EveryWayOfClosingRunsTheCloseQuery) {
    ModalForm form;
    form.setObjectName("TestDialog");
    int queries = 0, shows = 0;
    bool allow = false;
    // Captures allow by reference, so the test can switch from refusing to permitting without
    // setting a new handler.
    form.onCloseQuery = [&](ModalForm &, int) { ++queries; return allow; };
    form.onShow = [&](ModalForm &) { ++shows; };

    ScriptedModalRunner runner;
    runner.closeWith(mrOk);
    // A refused close leaves no result, so the run returns mrNone although mrOk was scripted.
    EXPECT_EQ(mrNone, runner.run(form));    // refused
    EXPECT_EQ(1, queries);
    EXPECT_EQ(1, shows);

    // This plain show() does not add to the count of shows: the three counted at the end belong to
    // the three scripted runs.
    form.show();
    form.close();                           // the window frame
    EXPECT_EQ(2, queries);
    EXPECT_TRUE(form.isVisible());
    form.reject();                          // Escape
    EXPECT_EQ(3, queries);
    allow = true;
    form.close();
    EXPECT_FALSE(form.isVisible());
    // Closing through the window frame sets no result of its own and therefore counts as Cancel.
    EXPECT_EQ(mrCancel, form.modalResult());

    // A script receives the form itself and may act on it as a user would, where closeWith() only
    // supplies a result.
    runner.script([](ModalForm & f) { f.accept(); });
    EXPECT_EQ(mrOk, runner.run(form));
    runner.closeWith(mrYes);
    EXPECT_EQ(mrYes, runner.run(form));
    EXPECT_EQ(3, shows);
    // The fourth run has no script left and throws. Its form is recorded all the same, which gives
    // four names but only three shows.
    EXPECT_THROW(runner.run(form), std::logic_error);
    EXPECT_EQ((std::vector<std::string>(4, "TestDialog")), runner.forms);
}

TEST(QtModalRunner, AFormThatClosesItselfWhileShowingIsNotShown) {
    ModalForm form;
    bool shown = false;
    QTimer watch;   // a form left waiting in its loop is seen and closed, so that the test ends
    // The timer can fire only while an event loop runs, so shown stays false if the runner never
    // enters its loop. Should the form wait after all, mrAbort ends it and the result check fails
    // instead of the test hanging.
    QObject::connect(&watch, &QTimer::timeout, [&]() {
        if (form.isVisible()) {
            shown = true;
            form.closeWith(mrAbort);
        }
    });
    watch.start(20);
    QtModalRunner runner;

    // Closes the form from within onShow, before the runner has started to wait. The runner has to
    // notice this, as no later event would end its loop.
    form.onShow = [](ModalForm & f) { f.closeWith(mrCancel); };
    EXPECT_EQ(mrCancel, runner.run(form));
    EXPECT_FALSE(shown);

    // a form that stays open runs its loop until it is closed
    watch.stop();
    // The handler has to go, or it would close the form again at the start of the second run.
    form.onShow = nullptr;
    // Set up before run(), which blocks until the form is closed; the call back comes from inside
    // the form's own loop.
    QTimer::singleShot(50, [&]() {
        shown = form.isVisible();
        form.closeWith(mrYes);
    });
    EXPECT_EQ(mrYes, runner.run(form));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(form.isVisible());
}

TEST(QtModalRunner, AWindowShownWhileAFormRunsTakesInputOneShownBeforeDoesNot) {
    QWidget owner;      // the program's main window
    owner.show();
    int beforeClicks = 0, openedClicks = 0;
    // Makes a button that is a top-level window of its own but still a child of owner, which
    // deletes it. The counter is captured by reference and must outlive the button's clicks.
    auto window = [&owner](int & clicks) {
        auto * button = new QPushButton("window", &owner);
        button->setWindowFlags(Qt::Window);
        QObject::connect(button, &QPushButton::clicked, [&clicks]() { ++clicks; });
        return button;
    };
    QPushButton * before = window(beforeClicks);
    QPushButton * opened = window(openedClicks);
    before->show();
    // The click goes to the window handle and not to the widget, so it passes through Qt's window
    // event handling, where the input of windows blocked by a modal one is dropped.
    auto click = [](QPushButton * b) {
        QTest::mouseClick(b->windowHandle(), Qt::LeftButton, Qt::NoModifier, b->rect().center());
    };
    ModalForm form(&owner);
    bool adopted = false;
    // Runs inside the form's loop. The order matters: the window must be shown while the form is
    // running to be attached to it, and both clicks must come before closeWith() lifts the block.
    QTimer::singleShot(50, [&]() {
        opened->show();     // the form opens a window for the user to work in
        // The window system parent has to be the form for the time of the run; the widget's parent
        // is still owner.
        adopted = opened->windowHandle()->transientParent() == form.windowHandle();
        click(opened);
        click(before);
        form.closeWith(mrOk);
    });
    EXPECT_EQ(mrOk, QtModalRunner().run(form));
    EXPECT_TRUE(adopted);
    EXPECT_EQ(1, openedClicks);
    EXPECT_EQ(0, beforeClicks);     // blocked while the form ran
    // the form closed: the window belongs to its owner again, both take input
    EXPECT_EQ(owner.windowHandle(), opened->windowHandle()->transientParent());
    // The same two clicks as before, now without a form: the opened window goes from 1 to 2, the
    // one blocked earlier from 0 to 1.
    click(opened);
    click(before);
    EXPECT_EQ(2, openedClicks);
    EXPECT_EQ(1, beforeClicks);
}

TEST(QtModalRunner, AWindowOfAFormOutlivesTheFormAndKeepsItsOwnKind) {
    // a window the form opened stays when the form is deleted after its run
    // (it was lent to the form, never owned by it); a tool window that stays
    // on top keeps both
    QWidget owner;
    owner.show();
    auto * opened = new QPushButton("window", &owner);
    opened->setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    // Created with new so that the form can be deleted while the window it opened is still being
    // examined.
    auto * form = new ModalForm(&owner);
    QTimer::singleShot(50, [&]() {
        opened->show();
        form->closeWith(mrOk);
    });
    // Becomes null if the button is destroyed, so a window wrongly deleted together with the form
    // is found without touching freed memory.
    QPointer<QPushButton> alive(opened);
    EXPECT_EQ(mrOk, QtModalRunner().run(*form));
    delete form;
    // Lets events still pending after the deletion run, since they could also close or change the
    // window.
    QCoreApplication::processEvents();
    ASSERT_NE(nullptr, alive);
    EXPECT_TRUE(opened->isVisible());
    EXPECT_EQ(owner.windowHandle(), opened->windowHandle()->transientParent());
    // Lending the window to the form and giving it back must not reset its flags: it has to remain
    // a tool window on top, and must not have become modal.
    EXPECT_EQ(Qt::Tool, opened->windowType());
    EXPECT_TRUE(opened->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(Qt::NonModal, opened->windowModality());
}

// ---------------------------------------------------------------------------
// Processes
// ---------------------------------------------------------------------------

TEST(PosixProcessLauncher, StartsDetachedWithArgumentsUnchangedAndBelowNormalPriority) {
    TempFolder folder("launch");
    const std::string out = folder.file("out.txt");
    ProcessRequest request;
    request.program = "/bin/sh";
    // The script receives "sh" as $0 and the output path as $1. It writes to a temporary name and
    // renames the file when it is complete, so the wait below cannot see half of it. Its first
    // line is the niceness it runs at; the rest are its arguments, one per line.
    request.arguments = { "-c", "p=$(nice); printf '%s\\n' \"$p\" \"$@\" > \"$1.tmp\" && mv \"$1.tmp\" \"$1\"", "sh",
                          out, "with blanks", "\"quoted\"", "$(x)", "a'b" };
    request.workingDir = folder.str();
    request.priority = ProcessPriority::BelowNormal;
    PosixProcessLauncher launcher;
    std::string error;
    ASSERT_TRUE(launcher.startDetached(request, error)) << error;
    EXPECT_EQ("", error);
    // The program runs detached, so there is nothing to join: the test looks for the file up to
    // 500 times at 10 ms, about five seconds.
    for (int i = 0; i < 500 && !std::ifstream(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The 10 is the niceness of a start below normal priority and presumes that the test itself
    // runs at 0. "$(x)" and the quotes come back literally, so no shell has interpreted the
    // arguments on their way.
    EXPECT_EQ("10\n" + out + "\nwith blanks\n\"quoted\"\n$(x)\na'b\n", readFile(out));

    // The start is detached, yet a failure to run the program must still come back to the caller,
    // with the program's name in the text.
    request.program = folder.file("no-such-program");
    EXPECT_FALSE(launcher.startDetached(request, error));
    EXPECT_NE(std::string::npos, error.find("Cannot start '" + request.program + "': ")) << error;
    request.program = "/bin/true";
    // Here the program exists and only the working folder is missing; that must fail too, rather
    // than start the program in some other folder.
    request.workingDir = folder.file("missing");
    EXPECT_FALSE(launcher.startDetached(request, error));
    EXPECT_FALSE(error.empty());
}

// ---------------------------------------------------------------------------
// Posted messages, the exception guard, help, hints, actions
// ---------------------------------------------------------------------------

TEST(PostedMessages, ArriveOnceInOrderAndAreDroppedForGoneTargets) {
    // Created with new because the test deletes the target halfway, while the poster still refers
    // to it.
    auto * target = new MessageTarget;
    std::vector<PostedMessage> received;
    target->handler = [&](const PostedMessage & m) { received.push_back(m); };
    QtMessagePoster poster(target);
    poster.post({ 0x825B, 1, 257 });
    poster.post({ 0x8258, 2, -3 });
    // Posting only queues the message; the handler runs when events are processed, never inside
    // post().
    EXPECT_TRUE(received.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(2u, received.size());
    EXPECT_EQ((PostedMessage{ 0x825B, 1, 257 }), received[0]);
    EXPECT_EQ((PostedMessage{ 0x8258, 2, -3 }), received[1]);
    // A second pass with nothing new in the queue shows that no message is delivered twice.
    QCoreApplication::processEvents();
    EXPECT_EQ(2u, received.size());
    // One message is already queued when the target is deleted, the other is posted afterwards.
    // Both must vanish without a call to the handler, so the count stays at 2.
    poster.post({ 1, 2, 3 });
    delete target;
    poster.post({ 4, 5, 6 });
    QCoreApplication::processEvents();
    EXPECT_EQ(2u, received.size());
}

/*! Messages that arrive while a handler lets events in wait until it has
    finished, in their order; after a handler that throws they are still
    handled, and a handler that ends its target ends their handling. */
TEST(PostedMessages, ThoseArrivingDuringAHandlerWaitForItAndNoneIsLost) {
    // The failing handler below leads to an error box. The scripted boxes answer it; a real one
    // would wait for a user.
    ScriptedMessageBoxes boxes;
    boxes.answer(mrOk);
    test_support::GuiTestEnvironment::application->setMessageBoxes(&boxes);
    test_support::MessageCapture capture;
    auto * target = new MessageTarget;
    QtMessagePoster poster(target);
    std::vector<std::string> seen;
    target->handler = [&](const PostedMessage & m) {
        seen.push_back("begin " + std::to_string(m.message));
        // Messages 1, 10 and 20 each post two followers and then let events in. If the followers
        // were handled at once, "begin 2" would stand between "begin 1" and "end 1".
        if (m.message == 1 || m.message == 10 || m.message == 20) {
            poster.post({ m.message + 1, 0, 0 });
            poster.post({ m.message + 2, 0, 0 });
            QCoreApplication::processEvents();
        }
        seen.push_back("end " + std::to_string(m.message));
        // Thrown after "end 10" has been noted, while 11 and 12 are waiting; they must still be
        // handled.
        if (m.message == 10)
            throw ZBL::Exception("handler failed", "[test]");
        // The last act of the handler, which is itself stored in the target. Messages 21 and 22
        // are waiting at this point and are dropped with it.
        if (m.message == 20)
            delete target;
    };
    const auto run = [&](unsigned first) {
        seen.clear();
        poster.post({ first, 0, 0 });
        // Several passes, so that messages which were held back and need a later pass are handled
        // too before the lists are compared.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    };
    run(1);
    EXPECT_EQ((std::vector<std::string>{ "begin 1", "end 1", "begin 2", "end 2", "begin 3", "end 3" }), seen);
    run(10);
    EXPECT_EQ((std::vector<std::string>{ "begin 10", "end 10", "begin 11", "end 11", "begin 12", "end 12" }), seen);
    // One box for all runs so far: only message 10 made the handler throw.
    EXPECT_EQ(1u, boxes.calls.size());
    run(20);
    EXPECT_EQ((std::vector<std::string>{ "begin 20", "end 20" }), seen);
    // The boxes are local to this test while the application lives on, so it must not keep their
    // address.
    test_support::GuiTestEnvironment::application->setMessageBoxes(nullptr);
}

namespace {
class ThrowingObject : public QObject {
public:
    int handled = 0;
    bool event(QEvent * e) override {
        // Only the posted user events count; the others go to QObject, so that events Qt sends by
        // itself do not disturb the counter.
        if (e->type() != QEvent::User)
            return QObject::event(e);
        // Counts before it throws, so the failed event is included and the total after two events
        // is 2.
        if (++handled == 1)
            throw ZBL::Exception("x", "[ThrowingObject::event]");
        return true;
    }
};
} // namespace

TEST(GuiApplication, AnExceptionOfAnEventHandlerIsShownAndTheLoopGoesOn) {
    ScriptedMessageBoxes boxes;
    boxes.answer(mrOk);
    test_support::GuiTestEnvironment::application->setMessageBoxes(&boxes);
    test_support::MessageCapture capture;
    ThrowingObject object;
    // Both events are queued before any is processed. The second is delivered only if the
    // exception of the first does not end the processing. Qt takes ownership of posted events,
    // hence the new.
    QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    // Reset before the checks, because a failing ASSERT leaves the test at once and the
    // application would keep the address of the destroyed boxes.
    test_support::GuiTestEnvironment::application->setMessageBoxes(nullptr);
    EXPECT_EQ(2, object.handled);
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("x", boxes.calls[0].text);
    EXPECT_EQ(MsgDlgType::Error, boxes.calls[0].type);
    // The error is both shown in a box and passed on as a message, once each.
    EXPECT_EQ((std::vector<std::string>{ "x" }), capture.texts(ZBL::MSG_ERROR));
}

TEST(BrowserHelpViewer, ShowsExistingPagesOfTheHelpFolder) {
    TempFolder folder("help");
    folder.write("DlgMaterial.htm", "<html/>");
    folder.write("index.htm", "<html/>");
    // Declared outside the block, because the viewer uses it and its list of addresses is read
    // after the viewer has gone.
    RecordingBrowser browser;
    {
        BrowserHelpViewer viewer(browser);
        // Makes the viewer the one that the shared help object calls. Its end at the closing brace
        // undoes this, as the last check shows.
        viewer.install();
        ZBL::HtmlHelpA & help = ZBL::HtmlHelpA::instance();
        // The topic is given without an extension and is found as "DlgMaterial.htm". The missing
        // topic returns 0 and opens nothing, so only two addresses are recorded; the table of
        // contents opens "index.htm".
        EXPECT_EQ(1, help.show(ZBL::HtmlHelpA::HH_DISPLAY_TOPIC, ZBL::Path(folder.str()), "DlgMaterial", nullptr));
        EXPECT_EQ(0, help.show(ZBL::HtmlHelpA::HH_DISPLAY_TOPIC, ZBL::Path(folder.str()), "DlgMissing", nullptr));
        EXPECT_EQ(1, help.show(ZBL::HtmlHelpA::HH_DISPLAY_TOC, ZBL::Path(folder.str()), "", nullptr));
    }
    EXPECT_EQ((std::vector<std::string>{ "file://" + folder.file("DlgMaterial.htm"), "file://" + folder.file("index.htm") }),
              browser.urls);
    EXPECT_FALSE(ZBL::HtmlHelpA::instance().isLoaded());
}

TEST(HintOverride, TheNewestHandlerDecidesUntilItIsGone) {
    QLabel combo;
    combo.setToolTip("default");
    HintInfo info;
    // The handler receives the widget's own tool tip as the text and may change it in place, so
    // "default" becomes "outer: default".
    HintOverride outer([](HintInfo & i) { i.text = "outer: " + i.text; i.hidePause = 4000; return true; });
    EXPECT_TRUE(outer.decide(&combo, QPoint(1, 2), info));
    EXPECT_EQ("outer: default", info.text);
    EXPECT_EQ(4000, info.hidePause);
    {
        // Suppresses the hint by clearing show but still returns true: it has made a decision,
        // which differs from declining to decide.
        HintOverride inner([](HintInfo & i) { i.show = false; return true; });
        EXPECT_TRUE(inner.decide(&combo, QPoint(), info));
        EXPECT_FALSE(info.show);
        // Returning false means that this handler leaves the hint alone. The older handlers, both
        // of which return true, do not change that answer.
        HintOverride passing([](HintInfo &) { return false; });
        EXPECT_FALSE(passing.decide(&combo, QPoint(), info));
    }
}

TEST(Actions, CaptionsHintsAndLiteralMenuItems) {
    QObject owner;
    QAction * save = makeAction(&owner, "ActionFileSave", "File", "Save", "Saves the project", "Ctrl+S");
    // The name given to makeAction() becomes the object name, by which the action can be found
    // below its owner.
    EXPECT_EQ(save, owner.findChild<QAction *>("ActionFileSave"));
    EXPECT_EQ("Saves the project", save->toolTip().toStdString());
    EXPECT_EQ("File", save->property("category").toString().toStdString());
    EXPECT_EQ(QKeySequence("Ctrl+S"), save->shortcut());
    QMenu menu;
    // Qt reads a single "&" in a menu text as the mark of a shortcut letter and hides it. The text
    // therefore doubles it, while data() keeps the unchanged path for the code that opens the
    // file.
    QAction * item = addLiteralMenuItem(menu, "/data/R&D/wall.qpj");
    EXPECT_EQ("/data/R&&D/wall.qpj", item->text().toStdString());
    EXPECT_EQ("/data/R&D/wall.qpj", item->data().toString().toStdString());

    PopupMenu popup;
    QLabel control;
    int prepared = 0;
    // The component must already be set when the handler runs, because the handler prepares the
    // menu for that control.
    popup.onPopup = [&](PopupMenu & m) { ++prepared; EXPECT_EQ(&control, m.popupComponent()); };
    EXPECT_TRUE(popup.prepare(&control));
    popup.setAutoPopup(false);
    // With automatic popup switched off, prepare() refuses and does not call onPopup, so the count
    // stays at 1.
    EXPECT_FALSE(popup.prepare(&control));
    EXPECT_EQ(1, prepared);
}

TEST(ScreenshotRun, TheOptionIsTakenOutOfTheArguments) {
    // Separate strings provide writable characters, as argv consists of char pointers and not of
    // constant ones.
    std::string a0 = "prog", a1 = "--no-splash", a2 = "--screenshot=/tmp/one", a3 = "file name.qpj",
                a4 = "--screenshot=/tmp/two";
    char * argv[] = { &a0[0], &a1[0], &a2[0], &a3[0], &a4[0], nullptr };
    int argc = 5;
    // When the option is repeated the last value counts, but every occurrence is removed: of 5
    // arguments 3 remain, in their order, and the closing null pointer moves up to argv[3].
    EXPECT_EQ("/tmp/two", PLATFORM::ScreenshotRun::takeFromArguments(argc, argv));
    ASSERT_EQ(3, argc);
    EXPECT_STREQ("--no-splash", argv[1]);
    EXPECT_STREQ("file name.qpj", argv[2]);
    EXPECT_EQ(nullptr, argv[3]);
    // Without the option the result is empty and the arguments are left as they are.
    EXPECT_EQ("", PLATFORM::ScreenshotRun::takeFromArguments(argc, argv));
    EXPECT_EQ(3, argc);
}
