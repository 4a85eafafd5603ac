// The update check against a stand-in request library: versions compared,
// answers read, the 30-day rule, library failures, and the update window.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextDocument>

#include "gui/common/MorConfig.h"
#include "gui/tools/TMorUpdateInfoForm.h"
#include "gui/tools/UpdateCheck.h"
#include "platform/gui/IniSettingsStore.h"
#include "gui/main_window/TMorMainForm.h"
#include "gui/tools/TMorUpdateCheckerForm.h"
#include "tests/gui/MainFormFixture.h"
#include "tests/support/GuiTestApplication.h"
#include "tests/support/TempFolder.h"

using MORVENA::MorConfig;
using MORVENA::UpdateCheck;
using MORVENA::UpdateInfo;
using test_support::TempFolder;
using test_support::readFile;

namespace {

/*! Records the windows instead of showing them. */
class RecordingDisplay : public MORVENA::UpdateCheckDisplay {
public:
    void showError(const std::string & text) override { errors.push_back(text); }
    // The record is stored before the throw, so a test that sets throwOnShow can still find the
    // version in shown. The return value is the user's wish to stop further checks.
    bool showNewVersion(const UpdateInfo & info) override {
        shown.push_back(info);
        if (throwOnShow)
            throw std::runtime_error("window failed");
        return doNotCheckAgain;
    }
    std::vector<std::string>    errors;
    std::vector<UpdateInfo>     shown;
    bool                        doNotCheckAgain = false;
    bool                        throwOnShow = false;
};

// The build passes this folder in as a string literal. Its subfolders are the variants that
// check() selects by name, such as netreq and netreq_broken.
const std::string FAKES = MORVENA_FAKE_NETREQ_DIR;
// The half day makes this a date with a time. Subtracting 30 gives exactly 45970.5 in a double, so
// the 30-day limit can be tested without rounding error.
const double TODAY = 46000.5;   // a day count in 2025

class UpdateCheckTest : public ::testing::Test {
protected:
    // Members are built in the order of their declaration, not of this list. tmp has to stay
    // declared before store and config, because both take its path, and config also keeps working
    // on store.
    UpdateCheckTest() : store("Software\\ZBL\\Morvena 5.9", tmp.str()), config(&store, ZBL::Path(tmp.str())) {
        // The host has no default, so without this line a check would end as a failed retrieval.
        // With FAKE_NETREQ_CONTENT unset, a test that never calls answer() gets nothing from the
        // library.
        config.updateHost = "updates.example.org";
        ::setenv("FAKE_NETREQ_LOG", tmp.file("requests.log").c_str(), 1);
        ::unsetenv("FAKE_NETREQ_CONTENT");
    }
    // Environment variables belong to the whole process and would otherwise carry over into the
    // next test.
    ~UpdateCheckTest() override {
        ::unsetenv("FAKE_NETREQ_LOG");
        ::unsetenv("FAKE_NETREQ_CONTENT");
    }
    /*! The server answers \a content. */
    void answer(const std::string & content) {
        ::setenv("FAKE_NETREQ_CONTENT", tmp.write("answer.txt", content).c_str(), 1);
    }
    // Hands in TODAY instead of the clock, which keeps the date rule repeatable. The tests expect
    // 2 for a newer version shown, 1 for nothing newer, 0 for a check that was not due and -1 for
    // a failure.
    int check(bool onDemand, bool quiet, const std::string & variant = "netreq") {
        return UpdateCheck::check(onDemand, quiet, config, TODAY, ZBL::Path(FAKES + "/" + variant + "/Netreq.dll"),
                                  display);
    }
    // Tests that delete the log first rely on an absent file being read as empty text, which then
    // means that no request was made.
    std::string requests() const { return readFile(tmp.file("requests.log")); }

    TempFolder                  tmp{ "update_check" };
    PLATFORM::IniSettingsStore  store;
    MorConfig                   config;
    RecordingDisplay            display;
};

// Builds an answer with a header line, the end marker, the version and three notes. Line ends are
// mixed on purpose and the last note has none, so the reader has to cope with both.
std::string withVersion(const std::string & version) {
    return "H: x\r\n[HeaderEnd]\n" + version + "\nnote1\nnote2\nnote3";
}

} // namespace

TEST(UpdateVersions, TextsAreReadLikeStreamIntegersWithPresets) {
    struct Case { const char * text; int major, minor, patch; };
    // Presets are 5, 6, 0, and reading stops at the first part that fails. "7.x.3" sets 7, fails
    // at x, and so leaves 6 and 0 without ever reaching the 3. A number too large for an int
    // counts as a failure as well.
    const Case cases[] = {
        { "6.0.0", 6, 0, 0 }, { "5.10.0", 5, 10, 0 }, { "5.9.7-beta", 5, 9, 7 }, { "5.9", 5, 9, 0 },
        { "  4.99.99 extra", 4, 99, 99 }, { "", 5, 6, 0 }, { "x.1.2", 5, 6, 0 }, { "7.x.3", 7, 6, 0 },
        { "+6.-1.2", 6, -1, 2 }, { "99999999999.1.1", 5, 6, 0 },
    };
    for (const Case & c : cases) {
        // Left uninitialised, so the expected presets can only come from readVersion itself.
        int v[3];
        UpdateCheck::readVersion(c.text, v);
        EXPECT_EQ(c.major, v[0]) << c.text;
        EXPECT_EQ(c.minor, v[1]) << c.text;
        EXPECT_EQ(c.patch, v[2]) << c.text;
    }
}

TEST_F(UpdateCheckTest, NewerVersionsAreShownWithTheirMessageAndNotes) {
    struct Case { const char * version; int result; const char * message; };
    // The running version is 5.9.6, and the first part that is higher picks the message. Parts
    // compare as numbers: 5.10.0 is newer although "5.10" sorts before "5.9" as text. "garbage"
    // falls back to 5.6.0 and is therefore older, so an unreadable answer opens no window.
    const Case cases[] = {
        { "6.0.0", 2, "A new major version of Morvena is avalailable." },
        { "5.10.0", 2, "A new version of Morvena with many new features is avalailable." },
        { "5.9.7", 2, "A new update for Morvena with bug fixes and improvements is avalailable." },
        { "5.9.7-beta", 2, "A new update for Morvena with bug fixes and improvements is avalailable." },
        { "5.9.6", 1, "" }, { "5.9.5", 1, "" }, { "4.99.99", 1, "" }, { "5.9", 1, "" }, { "garbage", 1, "" },
    };
    for (const Case & c : cases) {
        // Drops what the previous case recorded; otherwise the size check below would count
        // windows of earlier rounds.
        display = RecordingDisplay();
        answer(withVersion(c.version));
        EXPECT_EQ(c.result, check(true, false)) << c.version;
        EXPECT_TRUE(display.errors.empty()) << c.version;
        // ASSERT rather than EXPECT, since shown[0] is read next and must exist.
        ASSERT_EQ(c.result == 2 ? 1u : 0u, display.shown.size()) << c.version;
        if (c.result == 2) {
            const UpdateInfo & info = display.shown[0];
            EXPECT_EQ(c.message, info.message);
            EXPECT_EQ("5.9.6", info.currentVersion);
            // The version text is passed on as received, so "5.9.7-beta" keeps its suffix even
            // though only 5, 9 and 7 are compared.
            EXPECT_EQ(c.version, info.newVersion);
            EXPECT_EQ((std::vector<std::string>{ "note1", "note2", "note3" }), info.notes);
        }
    }
    const std::string log = requests();
    // The library logs one line per request. Nine cases on the same day give nine requests, which
    // shows that checks on demand ignore the date of the last one.
    EXPECT_EQ(9, std::count(log.begin(), log.end(), '\n'));
    // 67 characters are exactly the first log line: 19 for the host, a space, 46 for the path and
    // the line end.
    EXPECT_EQ("updates.example.org /downloads/morvena/current_morvena_version.txt\n", log.substr(0, 67));
}

TEST_F(UpdateCheckTest, AnswersWithoutBodyOrHeaderEndAreNotNewer) {
    // In turn: a version without the end marker before it, the marker as the last text, the marker
    // followed only by a line end, and an empty answer. These give 1, not -1, because something
    // was received, even if it was empty.
    for (const std::string & content : { std::string("H: x\n6.0.0\nnote"), std::string("H: x\r\n[HeaderEnd]"),
                                       std::string("H: x\r\n[HeaderEnd]\r\n"), std::string() }) {
        answer(content);
        EXPECT_EQ(1, check(true, false)) << content;
    }
    EXPECT_TRUE(display.shown.empty());
    // the line after a second header end replaces the version; the notes stay
    answer("[HeaderEnd]\n6.0.0\nold\n[HeaderEnd]\r\n5.9.8\r\nnew\r\n");
    EXPECT_EQ(2, check(true, false));
    ASSERT_EQ(1u, display.shown.size());
    EXPECT_EQ("5.9.8", display.shown[0].newVersion);
    // The second marker does not clear the notes gathered so far, and the carriage returns are cut
    // from the version and the note.
    EXPECT_EQ((std::vector<std::string>{ "old", "new" }), display.shown[0].notes);
}

TEST_F(UpdateCheckTest, OversizedAnswersAreCapped) {
    // The first note is 5000 characters long and 20000 more follow, so both limits are exceeded by
    // one answer. The check still succeeds with the shortened content.
    std::string content = "[HeaderEnd]\n6.0.0\n" + std::string(5000, 'w') + "\n";
    for (int i = 0; i < 20000; ++i)
        content += "line\n";
    answer(content);
    EXPECT_EQ(2, check(true, false));
    ASSERT_EQ(1u, display.shown.size());
    EXPECT_EQ(UpdateCheck::MAX_NOTE_LINES, display.shown[0].notes.size());
    EXPECT_EQ(UpdateCheck::MAX_LINE_LENGTH, display.shown[0].notes[0].size());
}

TEST_F(UpdateCheckTest, TheUserCanStopFurtherChecksAndWindowFailuresAreSwallowed) {
    answer(withVersion("6.0.0"));
    display.doNotCheckAgain = true;
    EXPECT_EQ(2, check(true, false));
    // A true result from the window is stored as mode 2, which turns automatic checks off.
    EXPECT_EQ(2, config.automaticUpdateChecks);

    config.automaticUpdateChecks = 1;
    display.doNotCheckAgain = false;
    display.throwOnShow = true;
    // The exception stays inside check(), which then reports 1 as if nothing were newer. Since the
    // window gave no answer, the setting keeps its value.
    EXPECT_EQ(1, check(true, false));
    EXPECT_EQ(1, config.automaticUpdateChecks);
}

TEST_F(UpdateCheckTest, AutomaticChecksFollowTheSettingAndThe30DayRule) {
    answer(withVersion("5.9.6"));
    struct Case { int mode; double lastChecked; int result; bool requested; };
    // Mode 2 is off, 1 is on and 0 is undecided. Mode 2 makes no request even with a date of 0,
    // while 0 and 1 follow the same rule: 29.9 days is too early, exactly 30 is due.
    const Case cases[] = {
        { 2, 0, 0, false }, { 1, TODAY - 29.9, 0, false }, { 1, TODAY - 30, 1, true },
        { 1, 0, 1, true }, { 0, TODAY - 31, 1, true }, { 0, TODAY - 1, 0, false },
    };
    for (const Case & c : cases) {
        // Without this the request of an earlier case would still be in the log and count for the
        // current one.
        std::filesystem::remove(tmp.file("requests.log"));
        config.automaticUpdateChecks = c.mode;
        config.dateLastChecked = c.lastChecked;
        EXPECT_EQ(c.result, check(false, true)) << c.mode << " " << c.lastChecked;
        EXPECT_EQ(c.requested, !requests().empty()) << c.mode << " " << c.lastChecked;
        // The date moves to TODAY only when a request was made. If skipped checks moved it too,
        // the 30 days would start again at each program start and never run out.
        EXPECT_EQ(c.requested ? TODAY : c.lastChecked, config.dateLastChecked);
    }
    // on demand checks also with automatic checks off, and a recent one
    config.automaticUpdateChecks = 2;
    config.dateLastChecked = TODAY;
    EXPECT_EQ(1, check(true, false));
}

TEST_F(UpdateCheckTest, FailuresOfLibraryAndRequest) {
    // nothing received: the box also in quiet mode, and the date still counts
    config.dateLastChecked = 0;
    // Quiet mode hides a library that cannot be loaded, but not a retrieval that brought nothing.
    // The date is stored despite the failure, so the next automatic attempt waits 30 days.
    EXPECT_EQ(-1, check(false, true));
    EXPECT_EQ(std::vector<std::string>{ UpdateCheck::RETRIEVE_FAILED }, display.errors);
    EXPECT_EQ(TODAY, config.dateLastChecked);

    // A null error means that no box may appear.
    struct Case { const char * variant; bool quiet; const char * error; };
    const Case cases[] = {
        { "missing", false, "Failed to load Netreq.dll." }, { "missing", true, nullptr },
        { "netreq_broken", false, "Failed to initialize Netreq.dll." }, { "netreq_broken", true, nullptr },
    };
    for (const Case & c : cases) {
        display = RecordingDisplay();
        // On demand, because the date was just set to TODAY and an automatic check would return 0
        // before touching the library.
        EXPECT_EQ(-1, check(true, c.quiet, c.variant)) << c.variant;
        EXPECT_EQ(c.error ? std::vector<std::string>{ c.error } : std::vector<std::string>{ }, display.errors)
            << c.variant << " " << c.quiet;
    }

    // without an update server nothing is requested
    display = RecordingDisplay();
    std::filesystem::remove(tmp.file("requests.log"));
    config.updateHost.clear();
    // A good answer is provided so that the empty host alone can be the cause of the -1.
    answer(withVersion("6.0.0"));
    EXPECT_EQ(-1, check(true, false));
    EXPECT_EQ(std::vector<std::string>{ UpdateCheck::RETRIEVE_FAILED }, display.errors);
    EXPECT_EQ("", requests());
}

TEST_F(UpdateCheckTest, TheHostIsASettingWithoutDefault) {
    // A new object is needed here, as the fixture has already given its own config a host.
    MorConfig first(&store, ZBL::Path(tmp.str()));
    EXPECT_TRUE(first.updateHost.empty());
    ASSERT_TRUE(first.writeRegistry());
    // Writes to the store directly, past MorConfig, so the value can reach the last object only
    // through readRegistry().
    store.writeString("\\Software\\ZBL\\Morvena 5.9", "UpdateHost", "updates.example.org");
    MorConfig read(&store, ZBL::Path(tmp.str()));
    ASSERT_TRUE(read.readRegistry());
    EXPECT_EQ("updates.example.org", read.updateHost);
}

TEST(UpdateInfoForm, ShowsEverythingAsPlainText) {
    MORVENA::TMorUpdateInfoForm form;
    // Ticked beforehand to prove that fill() clears the box, and a choice from an earlier showing
    // is not taken over.
    form.CheckBoxCheckAgain->setChecked(true);
    UpdateInfo info{ "5.9.6", "<b>6.0.0</b>", UpdateCheck::MAJOR_MESSAGE, { "note1", "<a href='x'>note2</a>", "" } };
    form.fill(info);
    // The empty third note still counts as a line, which is why the text below ends with a line
    // break.
    EXPECT_EQ(3, form.Memo1->document()->blockCount());
    EXPECT_EQ("note1\n<a href='x'>note2</a>\n", form.Memo1->toPlainText().toStdString());
    EXPECT_EQ("<b>6.0.0</b>", form.LabelNewVersion->text().toStdString());
    // A QLabel guesses the format by default and would render the tags. Text from the server has
    // to appear literally, so the format is fixed to plain.
    EXPECT_EQ(Qt::PlainText, form.LabelNewVersion->textFormat());
    EXPECT_EQ(Qt::PlainText, form.LabelInfo->textFormat());
    EXPECT_EQ("5.9.6", form.LabelCurrentVersion->text().toStdString());
    EXPECT_FALSE(form.CheckBoxCheckAgain->isChecked());
}

namespace {

/*! The main window with the stand-in request library beside the program. */
class UpdateCommands : public MainFormFixture {
protected:
    void SetUp() override {
        // Copied before the base SetUp, so the library is already in place when the main window is
        // created.
        std::filesystem::copy_file(FAKES + "/netreq/libNetreq.so", install / "libNetreq.so");
        MainFormFixture::SetUp();
        ::setenv("FAKE_NETREQ_LOG", tmp.file("requests.log").c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("FAKE_NETREQ_LOG");
        ::unsetenv("FAKE_NETREQ_CONTENT");
    }
    void answer(const std::string & content) {
        ::setenv("FAKE_NETREQ_CONTENT", tmp.write("answer.txt", content).c_str(), 1);
    }
    std::string requests() const { return readFile(tmp.file("requests.log")); }
};

} // namespace

TEST_F(UpdateCommands, WithoutAnUpdateServerTheTimerDoesNothing) {
    EXPECT_TRUE(form->TimerUpdateChecker.isActive());
    EXPECT_EQ(5000, form->TimerUpdateChecker.interval());
    // Called directly instead of waiting five seconds. The handler stops the timer, so it fires
    // once per program run, and without a host it ends with neither window nor box.
    form->TimerUpdateCheckerTimer();
    EXPECT_FALSE(form->TimerUpdateChecker.isActive());
    EXPECT_TRUE(runner.forms.empty());
    EXPECT_TRUE(boxes.calls.empty());

    // the command still reports that nothing could be retrieved
    runner.closeWith(PLATFORM::mrOk);
    // Replies are queued before the command runs, because the box is answered while the command is
    // still executing.
    boxes.answer(PLATFORM::mrOk);
    form->ActionHelpCheckForUpdatesExecute();
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ(UpdateCheck::RETRIEVE_FAILED, boxes.calls[0].text);
    EXPECT_EQ("", requests());
}

TEST_F(UpdateCommands, UndecidedUsersAreAskedOnceAndToldWhenNothingIsNewer) {
    config->updateHost = "updates.example.org";
    config->automaticUpdateChecks = 0;
    answer(withVersion("5.9.6"));
    // Plays the user while the window is open. The cast to a reference throws if another window
    // comes up, so a wrong form cannot pass unnoticed.
    runner.script([](PLATFORM::ModalForm & f) {
        dynamic_cast<MORVENA::TMorUpdateCheckerForm &>(f).CheckBoxAutoUpdate->setChecked(true);
        f.closeWith(PLATFORM::mrOk);
    });
    boxes.answer(PLATFORM::mrOk);
    form->TimerUpdateCheckerTimer();
    EXPECT_EQ(std::vector<std::string>{ "MorUpdateCheckerForm" }, runner.forms);
    EXPECT_EQ(1, config->automaticUpdateChecks);
    ASSERT_EQ(1u, boxes.calls.size());
    // Having just agreed, the user gets a result even when nothing is newer; the purely automatic
    // check would stay silent here.
    EXPECT_EQ("At the current time there is no newer version available!", boxes.calls[0].text);
    EXPECT_EQ("updates.example.org /downloads/morvena/current_morvena_version.txt\n", requests());
}

TEST_F(UpdateCommands, TheAutomaticCheckShowsANewerVersionQuietlyOtherwise) {
    config->updateHost = "updates.example.org";
    config->automaticUpdateChecks = 1;
    config->dateLastChecked = 0;
    answer(withVersion("5.10.0"));
    std::string shownVersion;
    int memoLines = 0;
    runner.script([&](PLATFORM::ModalForm & f) {
        auto & info = dynamic_cast<MORVENA::TMorUpdateInfoForm &>(f);
        // The values are copied out while the window is open, because the test compares them only
        // after the handler has returned.
        shownVersion = info.LabelNewVersion->text().toStdString();
        memoLines = info.Memo1->document()->blockCount();
        info.CheckBoxCheckAgain->setChecked(true);
        f.closeWith(PLATFORM::mrOk);
    });
    form->TimerUpdateCheckerTimer();
    EXPECT_EQ(std::vector<std::string>{ "MorUpdateInfoForm" }, runner.forms);
    EXPECT_EQ("5.10.0", shownVersion);
    EXPECT_EQ(3, memoLines);
    EXPECT_EQ(2, config->automaticUpdateChecks);
    // The main window uses the real clock, not TODAY, so only a plausible lower limit can be
    // checked.
    EXPECT_GT(config->dateLastChecked, 40000.0);
    // Ticking the box set mode 2, so the next automatic check returns 0 without a request.
    EXPECT_EQ(0, form->checkForUpdates(false, true));

    // a failed request is reported even to the automatic check
    config->automaticUpdateChecks = 1;
    config->dateLastChecked = 0;
    ::unsetenv("FAKE_NETREQ_CONTENT");
    boxes.answer(PLATFORM::mrOk);
    EXPECT_EQ(-1, form->checkForUpdates(false, true));
    EXPECT_EQ(UpdateCheck::RETRIEVE_FAILED, boxes.calls.back().text);

    // without the library only the command says so
    std::filesystem::remove(install / "libNetreq.so");
    // The failed request above stored today's date; without the reset the check would not be due
    // and would return 0 instead of -1.
    config->dateLastChecked = 0;
    EXPECT_EQ(-1, form->checkForUpdates(false, true));
    boxes.answer(PLATFORM::mrOk);
    EXPECT_EQ(-1, form->checkForUpdates(true, false));
    EXPECT_EQ("Failed to load Netreq.dll.", boxes.calls.back().text);
    // One box for the failed request and one for the command. The quiet check without a library
    // added none.
    EXPECT_EQ(2u, boxes.calls.size());
}
