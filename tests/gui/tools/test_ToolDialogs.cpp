// The main window's tool dialogs: the batch file, its runner and the batch
// run window; the about box; the preferences and project information
// dialogs; the export dialog to the version-6 format; and the main-window
// commands that open them.

#include <cstdlib>

#include <sundials/sundials_config.h>
#include <dlfcn.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>

#include "gui/tools/AboutBoxLines.h"
#include "gui/simulation/BatchFile.h"
#include "gui/simulation/BatchRunModel.h"
#include "gui/common/MorConfig.h"
#include "gui/common/MorvenaGUIMsgReceiver.h"
#include "gui/tools/PreferencesModel.h"
#include "gui/tools/TMorAboutForm.h"
#include "gui/simulation/TMorBatchRunForm.h"
#include "gui/main_window/TMorMainForm.h"
#include "gui/tools/TMorPreferencesForm.h"
#include "gui/tools/TMorProjectInfoForm.h"
#include "gui/tools/TResultconv.h"
#include "gui/tools/Tfrm_Q5ToQ6ConvertStart.h"
#include "model/AssignmentRanges.h"
#include "model/MorProject.h"
#include "model/PathPlaceholders.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/RecordingProcessLauncher.h"
#include "platform/gui/ScreenMetrics.h"
#include "platform/gui/ScriptedFileDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "platform/gui/Tfrm_pathSelection.h"
#include "tests/support/GuiTestApplication.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/ProjectXmlImage.h"
#include "tests/support/TempFolder.h"

using namespace MORVENA;
using PLATFORM::ScriptedMessageBoxes;
using test_support::TempFolder;
using test_support::readFile;
using test_support::xmlImage;
using test_support::writeFile;
namespace fs = std::filesystem;

namespace {

// Collects only the texts, in the order the boxes were asked, so one vector comparison checks
// wording, order and number of boxes together. Type and answer are not part of it; tests that care
// read boxes.calls directly.
std::vector<std::string> boxTexts(const ScriptedMessageBoxes & boxes) {
    std::vector<std::string> texts;
    for (const PLATFORM::MessageBoxRequest & r : boxes.calls)
        texts.push_back(r.text);
    return texts;
}

/*! Scripted boxes, dialogs and launcher installed for the test's life, an
    installation folder and settings over a file of the test folder. */
class ToolTest : public ::testing::Test {
protected:
    // The members are already built when this body runs, so the addresses handed to GuiServices
    // are valid. For the same reason config is created before its installation folder exists on
    // disk; the folder is made here, before any test body starts.
    ToolTest() {
        fs::create_directories(install);
        PLATFORM::GuiServices::setMessageBoxes(&boxes);
        PLATFORM::GuiServices::setFileDialogs(&dialogs);
        PLATFORM::GuiServices::setProcessLauncher(&launcher);
    }
    // GuiServices keeps plain pointers that outlast a single test. They are cleared here, before
    // the members themselves are destroyed, so that no later test can reach a dead object.
    ~ToolTest() override {
        PLATFORM::GuiServices::setMessageBoxes(nullptr);
        PLATFORM::GuiServices::setFileDialogs(nullptr);
        PLATFORM::GuiServices::setProcessLauncher(nullptr);
    }

    // Must stay the first member: install, store and config take their paths from it during
    // construction. Reverse destruction also keeps the folder until everything declared after it
    // is gone.
    TempFolder tmp{ "tooldialogs" };
    const fs::path install = tmp.path() / "install";
    PLATFORM::IniSettingsStore store{ "Software\\ZBL\\Morvena 5.9", tmp.str() };
    // Holds the address of store, so store has to be declared above it.
    MorConfig config{ &store, ZBL::Path(install.string()) };
    ScriptedMessageBoxes boxes;
    PLATFORM::ScriptedFileDialogs dialogs;
    PLATFORM::RecordingProcessLauncher launcher;
};

} // namespace

// --- batch file ----------------------------------------------------------------------

TEST_F(ToolTest, BatchFileReadDropsEmptyAndPauseLinesWithEitherLineEnd) {
    // The literal is split after \xBF because a hex escape swallows every hex digit that follows;
    // without the gap the job letter A would become part of the escape. The three bytes are the
    // UTF-8 byte order mark, which must not end up in the first job.
    const std::string crlf = tmp.write("crlf.bat", "\xEF\xBB\xBF" "A\r\n\r\npause\r\nB\r\n");
    // The lines are "A", "", "pause" and "B", of which the empty one and the pause are dropped.
    // The extra parentheses around the vector keep the commas within its braces from splitting the
    // macro's arguments.
    EXPECT_EQ(BatchFile::read(ZBL::Path(crlf)), (std::vector<std::string>{ "A", "B" }));
    // The last line has no line end here and still counts as a job.
    const std::string lf = tmp.write("lf.bat", "A\npause\n\nB");
    EXPECT_EQ(BatchFile::read(ZBL::Path(lf)), (std::vector<std::string>{ "A", "B" }));
    EXPECT_THROW(BatchFile::read(ZBL::Path(tmp.file("missing.bat"))), ZBL::Exception);
}

TEST_F(ToolTest, BatchFileIsWrittenWithLfAndAFailedWriteKeepsNothingHalf) {
    const std::string file = tmp.file("jobs.bat");
    BatchFile::write(ZBL::Path(file), { "\"/a b/morvena_solver\" -v1 \"/p q/x.qpj\"", "pause" });
    EXPECT_EQ(readFile(file), "\"/a b/morvena_solver\" -v1 \"/p q/x.qpj\"\npause\n");
    // Writing and reading are not symmetrical: the pause that was just written is dropped again on
    // reading, so a list read back holds only the jobs.
    EXPECT_EQ(BatchFile::read(ZBL::Path(file)), (std::vector<std::string>{ "\"/a b/morvena_solver\" -v1 \"/p q/x.qpj\"" }));
    EXPECT_THROW(BatchFile::write(ZBL::Path(tmp.file("no/such/folder/x.bat")), { "A" }), ZBL::Exception);
    // A failed write must not create the parent folders on the way either.
    EXPECT_FALSE(fs::exists(tmp.path() / "no"));
}

// Quotes only switch the meaning of blanks; they do not start or end a word. So "a"b gives the
// single word ab, pre"fix suffix" gives prefix suffix, and a bare pair of quotes gives an empty
// word. Outside quotes, runs of blanks and tabs act as one separator, and leading or trailing ones
// add nothing. Shell characters such as $( ) and ; have no special meaning.
TEST(BatchFileLines, SplitTakesQuotedTextAsItStands) {
    const struct {
        const char * line;
        std::vector<std::string> words;
    } cases[] = {
        { "\"/opt/m v/morvena_solver\" --closeonexit -v1 \"/home/a b/$(rm -rf x) `id`;&|.qpj\"",
          { "/opt/m v/morvena_solver", "--closeonexit", "-v1", "/home/a b/$(rm -rf x) `id`;&|.qpj" } },
        { "  a   b\t c  ", { "a", "b", "c" } },
        { "\"a\"b \"\"", { "ab", "" } },
        { "pre\"fix suffix\"", { "prefix suffix" } },
        { "", {} },
    };
    for (const auto & c : cases)
        EXPECT_EQ(BatchFile::splitLine(c.line), c.words) << c.line;
    // An open quote makes the end of the word unknowable, so the whole line is refused with an
    // exception instead of returning the words found so far.
    EXPECT_THROW(BatchFile::splitLine("\"/a/solver\" \"/unclosed"), ZBL::Exception);
}

// The line built by jobLine must survive splitLine unchanged, which is why both paths are put in
// quotes. A double quote inside a path would end the quoted part early and change the words, so it
// is refused for the installation folder as well as for the project.
TEST(BatchFileLines, JobLineQuotesAbsolutePathsAndRefusesDoubleQuotes) {
    const std::string line = BatchFile::jobLine(ZBL::Path("/opt/m v"), ZBL::Path("/w/a b/$(x)/wall.qpj"));
    EXPECT_EQ(line, "\"/opt/m v/morvena_solver\" --closeonexit -v1 \"/w/a b/$(x)/wall.qpj\"");
    EXPECT_EQ(BatchFile::splitLine(line),
              (std::vector<std::string>{ "/opt/m v/morvena_solver", "--closeonexit", "-v1", "/w/a b/$(x)/wall.qpj" }));
    // a relative project is made absolute
    const std::vector<std::string> words = BatchFile::splitLine(BatchFile::jobLine(ZBL::Path("/opt"), ZBL::Path("p.qpj")));
    // The relative name is resolved against the current folder when the line is built, so the job
    // means the same file whichever folder the batch is later run from.
    EXPECT_EQ(words.back(), (fs::current_path() / "p.qpj").string());
    EXPECT_THROW(BatchFile::jobLine(ZBL::Path("/opt"), ZBL::Path("/w/a\"b.qpj")), ZBL::Exception);
    EXPECT_THROW(BatchFile::jobLine(ZBL::Path("/o\"pt"), ZBL::Path("/w/ab.qpj")), ZBL::Exception);
}

// A valid name is not empty, ends in .bat in lower case and lies in a folder that exists. The file
// itself need not exist: jobs.bat is accepted although nothing has created it.
TEST_F(ToolTest, BatchFileNameRules) {
    const struct {
        std::string name;
        bool valid;
    } cases[] = {
        { "", false },
        { tmp.file("jobs.bat"), true },
        { tmp.file("jobs"), false },
        { tmp.file("jobs.BAT"), false },
        { tmp.file("jobs.txt"), false },
        { tmp.file("missing/jobs.bat"), false },
    };
    for (const auto & c : cases)
        EXPECT_EQ(BatchFile::validName(c.name), c.valid) << c.name;
}

// --- batch runner --------------------------------------------------------------------

TEST(BatchRunnerLines, JobsRunInTurnWithTheirWordsPauseWaitsAndFailuresAreCounted) {
    // The three callbacks only record what the runner does, so the test needs no real program and
    // no waiting for a key.
    std::vector<std::vector<std::string>> started;
    int pauses = 0;
    std::vector<std::string> reports;
    BatchRunner runner(
        [&](const std::vector<std::string> & argv) {
            started.push_back(argv);
            // Only this project ends with a code other than 0, which gives one failure by exit
            // code besides the one by an unreadable line.
            return argv.back() == "/w/bad.qpj" ? 3 : 0;
        },
        [&]() { ++pauses; }, [&](const std::string & t) { reports.push_back(t); });
    // The first job succeeds, the empty line is skipped, the second job returns 3, the third has
    // an unclosed quote and the last line waits. That makes 1 + 1 = 2 failures. A failure does not
    // stop the batch, as the pause at the end is still reached.
    const int failed = runner.runLines({ "\"/s/morvena_solver\" -v1 \"/w/a b.qpj\"", "", "\"/s/morvena_solver\" \"/w/bad.qpj\"",
                                         "\"/s/morvena_solver\" \"/w/open", "pause" });
    EXPECT_EQ(failed, 2);
    // The line with the open quote counts as failed but is never started, so only two programs
    // appear here.
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0], (std::vector<std::string>{ "/s/morvena_solver", "-v1", "/w/a b.qpj" }));
    EXPECT_EQ(started[1], (std::vector<std::string>{ "/s/morvena_solver", "/w/bad.qpj" }));
    EXPECT_EQ(pauses, 1);
    // Each failure is reported once, the line that could not be split included. Only the wording
    // for the exit code is pinned down below.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0], "'/s/morvena_solver' ended with code 3.");
}

// The exit code of the program is passed through, and a program that cannot be started gives a
// value other than 0, so the runner can count both cases in the same way.
TEST(BatchRunnerPrograms, ProgramsStartWithoutAShell) {
    EXPECT_EQ(BatchRunner::spawnAndWait({ "true" }), 0);
    EXPECT_EQ(BatchRunner::spawnAndWait({ "false" }), 1);
    EXPECT_NE(BatchRunner::spawnAndWait({ "/no/such/program" }), 0);

    // a file name with "$(...)", a back-quote and blanks arrives unchanged
    TempFolder tmp("batchrun");
    // If a shell read the line, it would run the $(...) part and create a file named pwned. Passed
    // on as a plain argument, the text is just an odd file name.
    const std::string name = "$(touch pwned) `x` a b.txt";
    const std::string batch = tmp.write("run.bat", "\"touch\" \"" + tmp.file(name) + "\"\r\npause\n");
    // The pause callback does nothing, so the pause at the end of the batch cannot block the test.
    BatchRunner runner(&BatchRunner::spawnAndWait, []() {}, [](const std::string &) {});
    EXPECT_EQ(runner.runFile(ZBL::Path(batch)), 0);
    EXPECT_TRUE(fs::exists(tmp.file(name)));
    EXPECT_FALSE(fs::exists(tmp.file("pwned")));
    // A command run by a shell would have written to the current folder, not to the test folder,
    // so both places are checked.
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
}

// --- batch run model -----------------------------------------------------------------

namespace {

// The model works with the config, boxes, dialogs and launcher of the base fixture, which are
// built before it and destroyed after it. An answer queued on boxes or dialogs in a test is
// therefore the one the model receives.
class BatchModelTest : public ToolTest {
protected:
    BatchRunModel model{ config, boxes, dialogs, launcher };
};

} // namespace

TEST_F(BatchModelTest, DuplicatesIgnoringCaseAreRefusedAndMarkTheListModified) {
    // An empty line is turned down silently: no answer is queued, and the list of boxes checked
    // further down holds only the message about the duplicate.
    EXPECT_FALSE(model.addJob(""));
    EXPECT_EQ(model.status, BatchRunModel::EMPTY);
    EXPECT_TRUE(model.addJob("\"/s/solver\" \"/w/A.qpj\""));
    // Set back to READY by hand, so that the "modified" checked below can come only from the
    // refused duplicate and not from the first addJob.
    model.status = BatchRunModel::READY;
    boxes.answer(PLATFORM::mrOk);
    // The whole line is compared without regard to case, so the solver path counts as well as the
    // project path.
    EXPECT_FALSE(model.addJob("\"/S/SOLVER\" \"/w/a.qpj\""));
    EXPECT_EQ(boxTexts(boxes), (std::vector<std::string>{ "Project file is already in the batch." }));
    EXPECT_EQ(model.jobs.size(), 1u);
    EXPECT_STREQ(BatchRunModel::statusText(model.status), "modified");
    // a line the runner could not split is not taken
    boxes.answer(PLATFORM::mrOk);
    EXPECT_FALSE(model.addJob("\"/s/solver\" \"/w/b.qpj"));
    EXPECT_EQ(model.jobs.size(), 1u);
}

TEST_F(BatchModelTest, AddJobsBuildsSolverLinesAndRefusesPathsWithQuotes) {
    // One refused path among the chosen files does not end the loop: the first and third are added
    // in their order, and the middle one costs one message box.
    dialogs.choose({ "/w/a b/wall.qpj", "/w/q\"x.qpj", "/w/$(x).qpj" });
    boxes.answer(PLATFORM::mrOk);
    model.addJobs();
    const std::string solver = (install / "morvena_solver").string();
    EXPECT_EQ(model.jobs, (std::vector<std::string>{ "\"" + solver + "\" --closeonexit -v1 \"/w/a b/wall.qpj\"",
                                                     "\"" + solver + "\" --closeonexit -v1 \"/w/$(x).qpj\"" }));
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_NE(boxes.calls[0].text.find("must not contain a double quote"), std::string::npos);
    EXPECT_EQ(dialogs.calls[0].second.title, "Add project files ...");
}

TEST_F(BatchModelTest, ChoosingAFileReadsItOrCreatesItEmpty) {
    dialogs.cancel();
    // A cancelled dialog leaves the model as it was and tells the caller so with false.
    EXPECT_FALSE(model.selectBatchFile());
    EXPECT_EQ(model.status, BatchRunModel::EMPTY);

    const std::string existing = tmp.write("old.bat", "A\r\n\r\npause\r\nB\r\n");
    dialogs.choose({ existing });
    EXPECT_TRUE(model.selectBatchFile());
    // The list comes from BatchFile::read, so the empty line and the pause of the file are not
    // shown as jobs.
    EXPECT_EQ(model.jobs, (std::vector<std::string>{ "A", "B" }));
    EXPECT_EQ(model.status, BatchRunModel::READY);
    EXPECT_EQ(dialogs.calls.back().second.fileName, "batch_run.bat");

    // Preset by hand, because the read before left READY and that would not fit a list that
    // differs from the new, empty file.
    model.status = BatchRunModel::MODIFIED;
    const std::string fresh = tmp.file("new.bat");
    dialogs.choose({ fresh });
    boxes.answer(PLATFORM::mrOk);
    EXPECT_TRUE(model.selectBatchFile());
    EXPECT_EQ(boxTexts(boxes), (std::vector<std::string>{ "Cannot open batch file:\n" + fresh + "\nNew file created." }));
    EXPECT_TRUE(fs::exists(fresh));
    EXPECT_EQ(readFile(fresh), "");
    // Choosing a name that does not exist yet creates an empty file but keeps the present jobs.
    // List and file now differ, so the status has to be MODIFIED for the jobs to be saved later.
    EXPECT_EQ(model.jobs, (std::vector<std::string>{ "A", "B" }));
    EXPECT_EQ(model.status, BatchRunModel::MODIFIED);
    EXPECT_EQ(model.fileName, fresh);
}

TEST_F(BatchModelTest, ClosingWithChangedJobsSavesUnderTheNameWithBat) {
    // Without the extension the name is not valid, and a list with a job in it still cannot be
    // run.
    model.fileName = tmp.file("jobs");
    model.addJob("A");
    EXPECT_FALSE(model.nameValid());
    EXPECT_FALSE(model.runEnabled());
    // The scripted answers are used up in the order the questions are asked, so the save question
    // must come before the one about the extension.
    boxes.answer(PLATFORM::mrYes);   // save?
    boxes.answer(PLATFORM::mrYes);   // add the extension?
    model.closeQuery();
    EXPECT_EQ(boxTexts(boxes), (std::vector<std::string>{
                                   "Batchfile has been modified. Save?",
                                   "Batch file name must have a '.bat' extension, otherwise it will not be run by the "
                                   "operating system. Add the extension?" }));
    EXPECT_EQ(model.fileName, tmp.file("jobs.bat"));
    EXPECT_EQ(readFile(tmp.file("jobs.bat")), "A\n");
    // The extension is added before anything is written, so no second file remains under the short
    // name.
    EXPECT_FALSE(fs::exists(tmp.file("jobs")));
    EXPECT_EQ(model.status, BatchRunModel::READY);
    // a list that agrees with its file asks nothing
    model.closeQuery();
    // Still two boxes: saving set the status to READY, and closeQuery asks only about a list with
    // unsaved changes.
    EXPECT_EQ(boxes.calls.size(), 2u);
}

TEST_F(BatchModelTest, SaveAndReloadReportTheirErrors) {
    // With neither a file name nor a job, saving fails without a box. The two texts compared
    // further down belong to the later save and reload.
    EXPECT_FALSE(model.saveBatchFile());
    EXPECT_EQ(model.status, BatchRunModel::EMPTY);

    model.fileName = tmp.file("missing/jobs.bat");
    model.addJob("A");
    boxes.answer(PLATFORM::mrOk);
    boxes.answer(PLATFORM::mrOk);
    EXPECT_FALSE(model.saveBatchFile());
    EXPECT_FALSE(model.reloadBatchFile());
    EXPECT_EQ(boxTexts(boxes), (std::vector<std::string>{ "Directory for batch file not valid:\n" + tmp.file("missing"),
                                                          "Batch file doesn't exsists.\n" + model.fileName }));
    // Neither failure may lose the changed state, otherwise closing the window would drop the job
    // without asking.
    EXPECT_EQ(model.status, BatchRunModel::MODIFIED);

    model.fileName = tmp.write("ok.bat", "X\nY\n");
    EXPECT_TRUE(model.reloadBatchFile());
    // Reloading replaces the list instead of adding to it: the unsaved job A is gone and the
    // file's X and Y take its place.
    EXPECT_EQ(model.jobs, (std::vector<std::string>{ "X", "Y" }));
    EXPECT_EQ(model.status, BatchRunModel::READY);
}

TEST_F(BatchModelTest, RunAppendsPauseSavesAndStartsTheRunnerAtLowPriority) {
    model.fileName = tmp.file("jobs.bat");
    model.addJob(BatchFile::jobLine(ZBL::Path(install.string()), ZBL::Path("/w/a b/$(x).qpj")));
    model.addJob(BatchFile::jobLine(ZBL::Path(install.string()), ZBL::Path("/w/second.qpj")));
    ASSERT_TRUE(model.runEnabled());
    EXPECT_TRUE(model.run());
    EXPECT_EQ(model.jobs.back(), "pause");
    // Running the same list again adds a second pause, as run appends one each time without
    // looking at the end of the list.
    EXPECT_TRUE(model.run());
    const std::string text = readFile(tmp.file("jobs.bat"));
    // "pause" and its line feed are 6 characters, so the last 12 are the two pauses from the two
    // runs.
    EXPECT_EQ(text.substr(text.size() - 12), "pause\npause\n");
    ASSERT_EQ(launcher.requests.size(), 2u);
    // The file is not run as a script. The batch program of the installation folder gets it as its
    // only argument, so blanks in the path need no quoting.
    const PLATFORM::ProcessRequest & r = launcher.requests[0];
    EXPECT_EQ(r.program, (install / "morvena_batch").string());
    EXPECT_EQ(r.arguments, (std::vector<std::string>{ tmp.file("jobs.bat") }));
    EXPECT_EQ(r.priority, PLATFORM::ProcessPriority::BelowNormal);
    // the saved jobs split into the solver's arguments as they were added
    const std::vector<std::string> lines = BatchFile::read(ZBL::Path(tmp.file("jobs.bat")));
    EXPECT_EQ(BatchFile::splitLine(lines[0]),
              (std::vector<std::string>{ (install / "morvena_solver").string(), "--closeonexit", "-v1", "/w/a b/$(x).qpj" }));

    // From here the launcher refuses to start anything. run has to return false and put the
    // launcher's own text at the end of its message.
    launcher.failWith = "No such file or directory";
    boxes.answer(PLATFORM::mrOk);
    EXPECT_FALSE(model.run());
    EXPECT_EQ(boxTexts(boxes).back(), "Couldn't start batch file. Error message was No such file or directory");
}

TEST_F(BatchModelTest, RunStopsAfterAFailedSave) {
    model.fileName = tmp.file("missing/jobs.bat");
    model.addJob("A");
    boxes.answer(PLATFORM::mrOk);
    // Two boxes appear because two levels report: saveBatchFile names the missing folder, then run
    // says that the file was not saved. Calling saveBatchFile alone shows only the first. The
    // launcher must not be reached, or an outdated or missing file would be run.
    boxes.answer(PLATFORM::mrOk);
    EXPECT_FALSE(model.run());
    EXPECT_EQ(boxTexts(boxes), (std::vector<std::string>{ "Directory for batch file not valid:\n" + tmp.file("missing"),
                                                          "Cannot save batch file:\n" + model.fileName }));
    EXPECT_TRUE(launcher.requests.empty());
}

TEST_F(BatchModelTest, TheTextEditorGetsTheFileAsOneArgument) {
    // The file must exist before an editor is started; a missing one ends in a box and no process.
    model.fileName = tmp.file("missing.bat");
    boxes.answer(PLATFORM::mrOk);
    model.editExternal();
    EXPECT_EQ(boxTexts(boxes), (std::vector<std::string>{ "Couldn't open batch file. Please check file name" }));
    EXPECT_TRUE(launcher.requests.empty());

    // A folder with a blank and double quotes in its name shows that the path goes to the editor
    // unaltered as one list element. Quoting it, as in a batch line, would change the name.
    fs::create_directories(tmp.path() / "a \"b\"");
    model.fileName = tmp.write("a \"b\"/jobs.bat", "A\n");
    // Set after the model was built, so the model has to read the editor from the settings at the
    // time of the call.
    config.setTextEditor("/usr/bin/myeditor");
    model.editExternal();
    ASSERT_EQ(launcher.requests.size(), 1u);
    EXPECT_EQ(launcher.requests[0].program, "/usr/bin/myeditor");
    EXPECT_EQ(launcher.requests[0].arguments, (std::vector<std::string>{ model.fileName }));
    // After the editor is started the model cannot know whether the file was changed, so the list
    // may no longer agree with it. The status says just that instead of READY or modified.
    EXPECT_STREQ(BatchRunModel::statusText(model.status), "possibly modified");
}

TEST_F(ToolTest, BatchWindowEnablesItsControlsByTheName) {
    // The window is built without arguments and finds its boxes and dialogs through GuiServices,
    // which the fixture has filled before.
    TMorBatchRunForm form;
    // The folder exists and there is a job, so the missing extension alone is what disables the
    // controls.
    form.edt_batchFileName->setText(QString::fromStdString(tmp.file("jobs")));
    form.addJob("A");
    EXPECT_EQ(form.lstbox_batchLines->count(), 1);
    EXPECT_EQ(form.EditStatus->text().toStdString(), "modified");
    EXPECT_FALSE(form.btn_save->isEnabled());
    EXPECT_FALSE(form.btn_run->isEnabled());
    EXPECT_FALSE(form.lstbox_batchLines->isEnabled());

    // Now the extension is right but the folder is missing, which disables the same controls.
    form.edt_batchFileName->setText(QString::fromStdString(tmp.file("missing/jobs.bat")));
    for (QWidget * w : std::vector<QWidget *>{ form.btn_save, form.btn_run, form.btn_reload, form.btn_editExternal,
                                               form.lstbox_batchLines })
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();

    form.edt_batchFileName->setText(QString::fromStdString(tmp.file("jobs.bat")));
    EXPECT_TRUE(form.btn_save->isEnabled());
    EXPECT_TRUE(form.btn_run->isEnabled());
    form.lstbox_batchLines->clearSelection();
    // The popup handler is called directly and sets Delete by the selection: off without a
    // selected row, on with row 0 selected.
    form.lstbox_batchLinesContextPopup();
    EXPECT_FALSE(form.Delete->isEnabled());
    form.lstbox_batchLines->setCurrentRow(0);
    form.lstbox_batchLinesContextPopup();
    EXPECT_TRUE(form.Delete->isEnabled());
    form.DeleteClick();
    EXPECT_EQ(form.lstbox_batchLines->count(), 0);
    // Running needs a valid name and at least one job, so deleting the last job disables the
    // button although the name is still good.
    EXPECT_FALSE(form.btn_run->isEnabled());

    // closing with changed jobs asks to save; No leaves the file unwritten
    boxes.answer(PLATFORM::mrNo);
    form.ButtonCloseClick();
    EXPECT_EQ(boxTexts(boxes), (std::vector<std::string>{ "Batchfile has been modified. Save?" }));
    EXPECT_FALSE(fs::exists(tmp.file("jobs.bat")));
}

// --- about box -----------------------------------------------------------------------

TEST(AboutBox, VersionLinesFormAColumn) {
    const std::vector<std::string> lines = AboutBoxLines::versionLines();
    // The checks below address lines by their index, so a line added or removed above them shifts
    // all of these numbers.
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[3], "  Morvena 5 Version 5.9.6");
    EXPECT_EQ(lines[7], "Library and Module versions...");
    // the version of the integrator actually linked, not a fixed text
    EXPECT_EQ(lines[11], AboutBoxLines::versionLine("SUNDIALS Library", SUNDIALS_VERSION));
    EXPECT_EQ(0u, lines[11].find("  SUNDIALS Library"));
    EXPECT_EQ(lines[13], "  Model and Solver Library      5.9.6");
    EXPECT_EQ(lines[19], "  --------------");
    // Version texts start at column 32, counted from 0. For "Model and Solver Library" that is 2
    // blanks of indent, 24 characters of name and 6 blanks of filling. The check wants the name to
    // begin before column 32 and the version exactly there.
    for (int i = 11; i <= 16; ++i)
        EXPECT_EQ(lines[i].find_first_not_of(' ', 2) < 32 && lines[i][32] != ' ', true) << lines[i];
    EXPECT_EQ(AboutBoxLines::moduleLine("Output Converter", ""), "  Output Converter              (not installed)");
    EXPECT_EQ(AboutBoxLines::moduleLine("Post Processing", "1.4.0"), "  Post Processing               1.4.0");
}

// The panel is 4 wider than the picture but at least 380, and the window is 16 wider than the
// panel. So 300 gives 380 and 396, 376 just reaches the minimum with 376 + 4, and 480 gives 484
// and 500. The height adds 2 for the panel frame, the 260 passed in and 24: for 200 that is 486.
TEST(AboutBox, SizesFollowThePicture) {
    const struct {
        int w, h, panelWidth, clientWidth, clientHeight;
    } cases[] = {
        { 300, 200, 380, 396, 202 + 260 + 24 },
        { 376, 100, 380, 396, 102 + 260 + 24 },
        { 480, 280, 484, 500, 282 + 260 + 24 },
    };
    for (const auto & c : cases) {
        const AboutBoxLines::Sizes s = AboutBoxLines::sizes(c.w, c.h, 260);
        EXPECT_EQ(s.panelWidth, c.panelWidth) << c.w;
        EXPECT_EQ(s.panelHeight, c.h + 2);
        EXPECT_EQ(s.pageTop, c.h + 2 + 16);
        EXPECT_EQ(s.pageWidth, c.panelWidth);
        EXPECT_EQ(s.clientWidth, c.clientWidth);
        EXPECT_EQ(s.clientHeight, c.clientHeight);
    }
}

TEST_F(ToolTest, AboutBoxShownTwiceHoldsTheModuleLinesOnce) {
    TMorAboutForm form;
    // Replaces the lookup of the modules. Module 0 has a version; the others return an empty text,
    // which is shown as "(not installed)".
    form.moduleVersion = [](int module) { return module == 0 ? std::string("1.4.0") : std::string(); };
    form.infoImage->setPixmap(QPixmap(300, 200));
    // Each show must begin again with the 20 fixed lines, and the timer step then adds 3 module
    // lines. If the second show kept the old text, the memo would end with more than 23 lines. The
    // timer slot is called by hand, so the test does not wait for an event loop, and it has to
    // stop the timer itself.
    for (int show = 0; show < 2; ++show) {
        form.formShow();
        EXPECT_TRUE(form.Timer1.isActive());
        EXPECT_EQ(form.MemoVersions->document()->blockCount(), 20);
        form.Timer1Timer();
        EXPECT_FALSE(form.Timer1.isActive());
    }
    const QStringList lines = form.MemoVersions->toPlainText().split('\n');
    ASSERT_EQ(lines.size(), 23);
    EXPECT_EQ(lines[20].toStdString(), "  Post Processing               1.4.0");
    EXPECT_TRUE(lines[21].endsWith("(not installed)"));
    EXPECT_TRUE(lines[22].endsWith("(not installed)"));
    EXPECT_EQ(form.windowTitle().toStdString(), "Information about Morvena 5");
    // These follow from the 300 by 200 picture set above: the minimum panel width 380, the height
    // 200 + 2 and the window width 380 + 16.
    EXPECT_EQ(form.Panel1->width(), 380);
    EXPECT_EQ(form.Panel1->height(), 202);
    EXPECT_EQ(form.width(), 396);
    EXPECT_FALSE(form.memo_copyright->toPlainText().isEmpty());
    EXPECT_TRUE(form.LabelFeedback->text().startsWith("Morvena 5 is continuously improved"));
}

// An empty address starts nothing and returns false. Any other goes to xdg-open as a single
// argument, with blanks and $(...) left as they are.
TEST_F(ToolTest, WebAddressesOpenInTheBrowserOnlyWhenTheBuildNamesThem) {
    EXPECT_FALSE(AboutBoxLines::openAddress("", launcher));
    EXPECT_TRUE(launcher.requests.empty());
    EXPECT_TRUE(AboutBoxLines::openAddress("https://example.org/a b?x=$(y)", launcher));
    ASSERT_EQ(launcher.requests.size(), 1u);
    EXPECT_EQ(launcher.requests[0].program, "xdg-open");
    EXPECT_EQ(launcher.requests[0].arguments, (std::vector<std::string>{ "https://example.org/a b?x=$(y)" }));
    TMorAboutForm form;
    // Whether the addresses are filled in depends on the build, so the links are compared with the
    // address functions instead of with a fixed true or false.
    EXPECT_EQ(form.LinkHomePage->isEnabled(), !AboutBoxLines::homePage().empty());
    EXPECT_EQ(form.LinkReportBug->isEnabled(), !AboutBoxLines::trackerPage().empty());
}

// --- preferences ---------------------------------------------------------------------

namespace {

class PreferencesTest : public ToolTest {
protected:
    // Gives every kind its own existing folder and sets the same folder in the settings and in the
    // project. Tests thus start with both sides equal and with nothing for confirm to ask about.
    PreferencesTest() {
        for (int k = 0; k < PreferencesModel::NUM_KINDS; ++k) {
            const fs::path d = tmp.path() / ("db" + std::to_string(k));
            fs::create_directories(d);
            dirs.push_back(d.string());
            config.setPlaceholderPath(PreferencesModel::kinds()[k].placeholder, ZBL::Path(d.string()));
            project.placeholders.setPlaceholder(
                static_cast<PathPlaceholders::data_directories_t>(PreferencesModel::kinds()[k].placeholder),
                ZBL::Path(d.string()));
        }
        // Cleared last, so that isModified in a test answers only for what that test did.
        project.setModified(false);
    }
    std::vector<std::string> dirs;
    MorProject project;
};

} // namespace

TEST_F(PreferencesTest, MissingGlobalFoldersAreAskedInKindOrderAndNoStops) {
    PreferencesModel m;
    m.load(config, &project);
    m.global[0] = ZBL::Path(tmp.file("gone0"));
    m.global[1] = ZBL::Path(tmp.file("gone1"));
    m.global[2] = ZBL::Path(tmp.file("gone2"));
    m.global[5] = ZBL::Path(tmp.file("gone5"));
    boxes.answer(PLATFORM::mrYes);
    boxes.answer(PLATFORM::mrYes);
    boxes.answer(PLATFORM::mrNo);
    // confirm goes through the kinds by rising index, asks only about folders that do not exist,
    // and returns the index of the first one refused. The No for kind 2 ends it, so the missing
    // folder of kind 5 is not asked about.
    EXPECT_EQ(m.confirm(boxes), 2);
    EXPECT_EQ(boxTexts(boxes),
              (std::vector<std::string>{
                  "The material directory you selected does not exists. Do you really want to keep it?",
                  "The user material directory you selected does not exists. Do you really want to keep it?",
                  "The climate data directory you selected does not exists. Do you really want to keep it?" }));
    boxes.calls.clear();
    for (int i = 0; i < 4; ++i)
        boxes.answer(PLATFORM::mrYes);
    // Four folders are missing (0, 1, 2 and 5), so four Yes answers are needed; -1 means that all
    // were kept. The last question is then the one for kind 5.
    EXPECT_EQ(m.confirm(boxes), -1);
    EXPECT_EQ(boxes.calls.back().text,
              "The Salt data directory you selected does not exists. Do you really want to keep it?");
}

TEST_F(PreferencesTest, ApplyChangesSettingsProjectAndTheRunningVerbosity) {
    PreferencesModel m;
    m.load(config, &project);
    // The button is offered only where the global and the project folder differ, and the fixture
    // made them equal.
    EXPECT_FALSE(m.copyButtonVisible(0));
    m.global[2] = ZBL::Path(tmp.file("db0"));   // climate: another existing folder
    m.project[4] = ZBL::Path(tmp.file("db1"));  // VOC of the project
    EXPECT_TRUE(m.copyButtonVisible(2));
    EXPECT_TRUE(m.copyButtonVisible(4));
    m.textEditor = "/usr/bin/kate";
    m.useSystemEditor = true;
    // Above the upper limit on purpose: 9 has to arrive as 6 both in the settings and in the
    // running receiver.
    m.verbosityLevel = 9;
    m.checkDataAtSolverStart = false;
    m.indoorClimateExcel = "/x/calc.xlsx";
    MorvenaGUIMsgReceiver receiver(2);
    m.apply(config, &project, &receiver);
    EXPECT_EQ(config.climateDir().str(), tmp.file("db0"));
    // The global climate folder has changed, but the project keeps its own. apply writes each side
    // to its own place and never carries a global folder over to the project.
    EXPECT_EQ(project.placeholders.directory(PathPlaceholders::CLIMATE).str(), dirs[2]);
    EXPECT_EQ(project.placeholders.directory(PathPlaceholders::VOC).str(), tmp.file("db1"));
    EXPECT_TRUE(project.isModified());
    // The system editor is stored as an empty path, so the check box wins over the path that was
    // entered.
    EXPECT_EQ(config.textEditor(), "");
    EXPECT_EQ(config.verbosityLevel(), 6);
    EXPECT_EQ(receiver.verbosityLevel, 6);
    EXPECT_FALSE(config.checkDataAtSolverStart);
    EXPECT_EQ(config.indoorClimateCalcExcel().str(), "/x/calc.xlsx");

    // the copy button makes the project's folder the global one
    m.copyGlobalToProject(2);
    EXPECT_FALSE(m.copyButtonVisible(2));
    EXPECT_EQ(m.project[2].str(), tmp.file("db0"));

    // unchanged project folders leave the project unmarked
    project.setModified(false);
    PreferencesModel same;
    same.load(config, &project);
    // Applying values just loaded must not mark the project, so apply has to compare before it
    // writes. The receiver may be null when no running one is to be changed.
    same.apply(config, &project, nullptr);
    EXPECT_FALSE(project.isModified());
}

TEST_F(PreferencesTest, DialogWithoutProjectShowsCopyButtonsAndRefusedClimateShowsItsPage) {
    // The form is created without a config and works on the shared instance, not on the fixture's
    // config. That instance outlives the test, so the editor path is emptied again at the end.
    MorConfig & global = MorConfig::instance();
    for (int k = 0; k < PreferencesModel::NUM_KINDS; ++k)
        global.setPlaceholderPath(PreferencesModel::kinds()[k].placeholder, ZBL::Path(dirs[k]));
    global.setTextEditor("");
    // The form takes its project from this global pointer. The old value is put back at the end
    // because the fixture's project dies with the test.
    MorProject * previous = currentProject;
    currentProject = nullptr;
    {
        TMorPreferencesForm form;
        form.beginModal();
        for (int k = 0; k < PreferencesModel::NUM_KINDS; ++k) {
            EXPECT_FALSE(form.projectFrames[k]->isEnabled());
            EXPECT_TRUE(form.projectFrames[k]->edit()->text().isEmpty());
            // With no project the project side is empty and so differs from every global folder,
            // which leaves the buttons shown although the frames are disabled. isHidden reads the
            // button's own state and does not depend on the window being visible.
            EXPECT_FALSE(form.copyButtons[k]->isHidden()) << k;
        }
        EXPECT_TRUE(form.CheckBoxTextEdit->isChecked());
        EXPECT_FALSE(form.EditTextEditorPath->isEnabled());
        EXPECT_EQ(form.spn_verboseLevel->maximum(), 6);

        form.globalFrames[2]->setPath(ZBL::Path(tmp.file("gone")));
        // This folder exists, so it raises no question and the single No answers the one for the
        // climate folder. It is changed only to show, further down, that a refused OK applies none
        // of the other entries either.
        form.globalFrames[0]->setPath(ZBL::Path(dirs[1]));
        boxes.answer(PLATFORM::mrNo);
        // False means that the dialog stays open. It turns to the page of the refused folder so
        // that the user sees which entry is meant.
        EXPECT_FALSE(form.closeWith(PLATFORM::mrOk));
        EXPECT_EQ(form.PageControl->tabText(form.PageControl->currentIndex()).toStdString(), "Climate DB");
        EXPECT_EQ(global.materialsDir().str(), dirs[0]);   // nothing applied
        EXPECT_EQ(global.climateDir().str(), dirs[2]);
        EXPECT_TRUE(form.closeWith(PLATFORM::mrCancel));
        EXPECT_EQ(global.materialsDir().str(), dirs[0]);
    }
    currentProject = &project;
    {
        TMorPreferencesForm form;
        form.beginModal();
        for (int k = 0; k < PreferencesModel::NUM_KINDS; ++k) {
            EXPECT_TRUE(form.projectFrames[k]->isEnabled());
            EXPECT_TRUE(form.copyButtons[k]->isHidden()) << k;
        }
        form.projectFrames[3]->edit()->setText(QString::fromStdString(dirs[0]));
        EXPECT_FALSE(form.copyButtons[3]->isHidden());
        // Copies the global folder back over the edited one, so the project ends with the folder
        // it began with. That is why OK leaves it unmodified below.
        form.copyButtons[3]->click();
        EXPECT_TRUE(form.copyButtons[3]->isHidden());
        form.CheckBoxTextEdit->setChecked(false);
        form.EditTextEditorPath->setText("/usr/bin/vi");
        EXPECT_TRUE(form.closeWith(PLATFORM::mrOk));
        EXPECT_EQ(global.textEditor(), "/usr/bin/vi");
        EXPECT_FALSE(project.isModified());
    }
    global.setTextEditor("");
    currentProject = previous;
}

// --- project information -------------------------------------------------------------

TEST_F(ToolTest, ProjectInfoShowsUnknownAndTakesTheCommentBackLineByLine) {
    MorProject project;
    project.lastEdited = "2026-01-02 10:00";
    project.comment = "one\ntwo";
    project.setModified(false);
    TMorProjectInfoForm form;
    PLATFORM::ScriptedModalRunner runner;
    // The script runs inside editProject, in place of the user. The cast holds because the runner
    // is handed the very form that editProject was called on.
    runner.script([](PLATFORM::ModalForm & f) {
        TMorProjectInfoForm & info = static_cast<TMorProjectInfoForm &>(f);
        EXPECT_EQ(info.createdEdit->text().toStdString(), "unknown");
        EXPECT_EQ(info.lasteditEdit->text().toStdString(), "2026-01-02 10:00");
        EXPECT_EQ(info.commentMemo->toPlainText().toStdString(), "one\ntwo");
        info.commentMemo->setPlainText("a\nb\nc");
        f.closeWith(PLATFORM::mrCancel);
    });
    EXPECT_FALSE(form.editProject(project, runner));
    // After Cancel the text typed into the memo is thrown away, and the project is not marked.
    EXPECT_EQ(project.comment, "one\ntwo");
    EXPECT_FALSE(project.isModified());

    runner.script([](PLATFORM::ModalForm & f) {
        static_cast<TMorProjectInfoForm &>(f).commentMemo->setPlainText("a\nb\nc");
        f.closeWith(PLATFORM::mrOk);
    });
    EXPECT_TRUE(form.editProject(project, runner));
    // The comment is put together line by line with a line feed after each, so the stored text
    // ends in one that the memo did not show.
    EXPECT_EQ(project.comment, "a\nb\nc\n");
    EXPECT_TRUE(project.isModified());
}

// --- export to the version-6 format --------------------------------------------------

namespace {

class ExportTest : public ToolTest {
protected:
    // Works on copies of the examples, since the export writes beside the project file. The
    // climate folder is copied recursively because a plain directory copy leaves out subfolders.
    ExportTest() {
        const fs::path examples = fs::path(MORVENA_SOURCE_DIR) / "examples";
        fs::copy(examples / "materials", tmp.path() / "materials");
        fs::copy(examples / "climate", tmp.path() / "climate", fs::copy_options::recursive);
        fs::copy(examples / "projects", tmp.path() / "projects");
        std::string err;
        test_support::MessageCapture quiet;
        file = (tmp.path() / "projects" / "BrickWall_InteriorInsulation.qpj").string();
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow. After a failed read the test body still runs.
        EXPECT_EQ(project.read(ZBL::Path(file), err), 0) << err;
    }
    std::string file;
    MorProject project;
};

} // namespace

TEST_F(ExportTest, DialogProposesFoldersBesideTheProjectAndWritesTheFile) {
    Tfrm_Q5ToQ6ConvertStart dialog(&project);
    dialog.beginModal();
    const std::string folder = (tmp.path() / "projects").string();
    EXPECT_EQ(dialog.edt_outputPath->text().toStdString(), folder);
    EXPECT_EQ(dialog.edt_materialsPath->text().toStdString(), "BrickWall_InteriorInsulation.materials");
    EXPECT_EQ(dialog.edt_climatePath->text().toStdString(), "BrickWall_InteriorInsulation.climate");
    EXPECT_FALSE(dialog.edt_materialsPath->isEnabled());
    EXPECT_FALSE(dialog.btn_openClimatePath->isEnabled());
    EXPECT_TRUE(dialog.btn_conversion->isEnabled());
    // One click turns the default off, and only then can the climate folder be edited; the
    // materials row has its own setting.
    dialog.chk_defaultClimate->click();
    EXPECT_TRUE(dialog.edt_climatePath->isEnabled());
    EXPECT_TRUE(dialog.btn_openClimatePath->isEnabled());

    fs::create_directories(tmp.path() / "out");
    dialogs.choose({ (tmp.path() / "out").string() });
    dialog.btn_openOutputPath->click();
    EXPECT_EQ(dialogs.calls[0].second.initialDir, folder);

    // Taken before the two exports and compared after them: the conversion must leave the open
    // project alone, neither changing its content nor marking it.
    const std::string before = xmlImage(project);
    test_support::MessageCapture messages;
    // One confirmation for each of the two conversions below.
    boxes.answer(PLATFORM::mrOk);
    boxes.answer(PLATFORM::mrOk);
    dialog.btn_conversion->click();
    dialog.btn_conversion->click();   // again, on a fresh copy
    const std::string out = (tmp.path() / "out" / "BrickWall_InteriorInsulation.q6p").string();
    EXPECT_EQ(boxTexts(boxes), (std::vector<std::string>(2, "Conversion successful. MORVENA6 project file saved to:\n" + out)));
    EXPECT_EQ(boxes.calls[0].type, PLATFORM::MsgDlgType::Information);
    EXPECT_TRUE(fs::exists(out));
    EXPECT_NE(std::find(messages.texts().begin(), messages.texts().end(), "Writing to output file '" + out + "'.\n"),
              messages.texts().end());
    EXPECT_EQ(xmlImage(project), before);
    EXPECT_FALSE(project.isModified());
}

TEST_F(ExportTest, FailuresNeverShowTheSuccessBox) {
    // an assignment of a material the project does not define
    MorSelection bad(MorSelection::MATERIAL);
    bad.name = "No such material";
    bad.range.set(0, 0, 0, 0);
    project.assignments.push_back(bad);
    const std::string before = xmlImage(project);
    Tfrm_Q5ToQ6ConvertStart dialog(&project);
    dialog.beginModal();
    dialog.chk_removeUnused->setChecked(true);
    {
        test_support::MessageCapture messages;
        const Q6ExportResult r = dialog.convert();
        EXPECT_EQ(r.outcome, Q6ExportResult::INVALID_CONTENT);
        const std::vector<std::string> errors = messages.errors();
        // At least one message describes the detail before the closing line, so the user learns
        // more than that the content is invalid. No box is shown for this outcome.
        ASSERT_GE(errors.size(), 2u);
        EXPECT_EQ(errors.back(), "Invalid content in project file.");
        EXPECT_TRUE(boxes.calls.empty());
    }
    EXPECT_FALSE(fs::exists(tmp.path() / "projects" / "BrickWall_InteriorInsulation.q6p"));

    // a file that cannot be written gives the error box, never the success box
    project.assignments.pop_back();
    dialog.chk_removeUnused->setChecked(false);
    dialog.edt_outputPath->setText(QString::fromStdString(tmp.file("no/such/folder")));
    boxes.answer(PLATFORM::mrOk);
    {
        test_support::MessageCapture messages;
        EXPECT_EQ(dialog.convert().outcome, Q6ExportResult::CONVERSION_FAILED);
    }
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].type, PLATFORM::MsgDlgType::Error);
    const std::string text = boxes.calls[0].text;
    // The line feed and the sentence are 1 + 25 = 26 characters, so only the closing line is
    // compared and the text before it stays open.
    EXPECT_EQ(text.substr(text.size() - 26), "\nError converting project.");
    EXPECT_FALSE(fs::exists(tmp.path() / "no"));
    // The image was taken with the bad assignment in the project, so it is put back before
    // comparing.
    project.assignments.push_back(bad);
    EXPECT_EQ(xmlImage(project), before);
}

TEST_F(ToolTest, AProjectWithoutFileCannotBeConverted) {
    MorProject fresh;
    Tfrm_Q5ToQ6ConvertStart dialog(&fresh);
    dialog.beginModal();
    EXPECT_FALSE(dialog.btn_conversion->isEnabled());
    EXPECT_TRUE(dialog.edt_outputPath->text().isEmpty());
    // convert is called directly although its button is disabled, so it has to refuse by itself.
    // It shows no box and leaves no file with an empty base name in the current folder.
    EXPECT_EQ(dialog.convert().outcome, Q6ExportResult::CONVERSION_FAILED);
    EXPECT_TRUE(boxes.calls.empty());
    EXPECT_FALSE(fs::exists("edt_outputPath.q6p"));
    EXPECT_FALSE(fs::exists(".q6p"));
}

// --- main-window commands ------------------------------------------------------------

namespace {

/*! The main window over an installation folder with the shipped examples. */
class ToolCommands : public ToolTest {
protected:
    // The order matters: the data folder must be redirected before the form is created, or it
    // would use the real one of the user. The settings are first written through a separate
    // config, so that mainConfig starts from a filled store. The environment variable stays set
    // for the rest of the process.
    ToolCommands() {
        ::setenv("XDG_DATA_HOME", (tmp.path() / "data").string().c_str(), 1);
        fs::create_directories(install / "Morvena5_manual");
        fs::copy(std::string(MORVENA_SOURCE_DIR) + "/examples", install / "examples", fs::copy_options::recursive);
        MorConfig previous(&store, ZBL::Path(install.string()));
        previous.writeRegistry();
        mainConfig.reset(new MorConfig(&store, ZBL::Path(install.string())));
        form.reset(new TMorMainForm(*mainConfig, &runner, &metrics));
        form->show();
    }
    // The form uses mainConfig, runner and metrics, so it is destroyed first, while they and the
    // scripted services still exist.
    ~ToolCommands() override { form.reset(); }
    /*! Opens a copy of the one-dimensional example. */
    void openExample() {
        // Call it once per test, as copying again onto the existing files would throw.
        const fs::path folder = tmp.path() / "copies";
        fs::copy(install / "examples", folder, fs::copy_options::recursive);
        form->openProject(ZBL::Path((folder / "projects" / "BrickWall_InteriorInsulation.qpj").string()), false);
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on with a null project.
        ASSERT_NE(currentProject, nullptr);
    }
    bool enabled(const char * name) const { return form->action(name)->isEnabled(); }

    PLATFORM::ScriptedModalRunner runner;
    // Fixed numbers keep the layout of the window independent of the screen the tests run on.
    PLATFORM::FixedScreenMetrics metrics{ PLATFORM::ScreenInfo{ 1920, 1080, 1040, 96 } };
    std::unique_ptr<MorConfig> mainConfig;
    std::unique_ptr<TMorMainForm> form;
};

} // namespace

TEST_F(ToolCommands, ProjectInfoClosedWithOkMarksTheProjectModified) {
    form->action("ActionEditProjectInfo")->trigger();   // no project: nothing runs
    EXPECT_TRUE(runner.forms.empty());
    openExample();
    ASSERT_FALSE(currentProject->isModified());
    // The scripted OK changes nothing in the dialog; accepting it is enough to mark the project.
    runner.closeWith(PLATFORM::mrOk);
    form->action("ActionEditProjectInfo")->trigger();
    EXPECT_EQ(runner.forms, (std::vector<std::string>{ "MorProjectInfoForm" }));
    EXPECT_TRUE(currentProject->isModified());
    const std::string title = form->windowTitle().toStdString();
    EXPECT_EQ(title.substr(title.size() - 2), " *");
}

TEST_F(ToolCommands, ConvertQ6NeedsAProjectAndRunsTheExportDialog) {
    EXPECT_FALSE(enabled("act_convertToQ6"));
    openExample();
    EXPECT_TRUE(enabled("act_convertToQ6"));
    const std::string before = xmlImage(*currentProject);
    runner.script([](PLATFORM::ModalForm & f) {
        Tfrm_Q5ToQ6ConvertStart & d = static_cast<Tfrm_Q5ToQ6ConvertStart &>(f);
        // The proposed name comes from the project file, which shows that the dialog was given the
        // project just opened.
        EXPECT_EQ(d.edt_materialsPath->text().toStdString(), "BrickWall_InteriorInsulation.materials");
        d.btn_close->click();
    });
    form->action("act_convertToQ6")->trigger();
    EXPECT_EQ(runner.forms, (std::vector<std::string>{ "frm_Q5ToQ6ConvertStart" }));
    EXPECT_EQ(xmlImage(*currentProject), before);
    EXPECT_FALSE(currentProject->isModified());
}

TEST_F(ToolCommands, PreferencesApplyTheVerbosityToTheRunningReceiver) {
    // Starts from a value other than the 5 set in the dialog, so that the check below cannot pass
    // by chance.
    form->messageReceiver().verbosityLevel = 2;
    runner.script([](PLATFORM::ModalForm & f) {
        TMorPreferencesForm & p = static_cast<TMorPreferencesForm &>(f);
        p.spn_verboseLevel->setValue(5);
        // Every global folder is set to one that exists; otherwise OK would ask about missing
        // folders, and no answers are queued here.
        for (int k = 0; k < PreferencesModel::NUM_KINDS; ++k)
            p.globalFrames[k]->setPath(ZBL::Path(fs::temp_directory_path().string()));
        f.closeWith(PLATFORM::mrOk);
    });
    form->action("ActionFilePreferences")->trigger();
    EXPECT_EQ(runner.forms, (std::vector<std::string>{ "MorPreferencesForm" }));
    EXPECT_EQ(form->messageReceiver().verbosityLevel, 5);
    EXPECT_EQ(mainConfig->verbosityLevel(), 5);
}

TEST_F(ToolCommands, AboutBatchAndHelpCommands) {
    runner.closeWith(PLATFORM::mrOk);
    form->action("ActionHelpAbout")->trigger();
    EXPECT_EQ(runner.forms, (std::vector<std::string>{ "MorAboutForm" }));

    // the batch window asks for its file at the first show
    dialogs.cancel();
    // Enabled by hand because trigger does nothing on a disabled action.
    form->action("ActionSimRunBatch")->setEnabled(true);
    form->action("ActionSimRunBatch")->trigger();
    ASSERT_NE(MorBatchRunForm, nullptr);
    EXPECT_TRUE(MorBatchRunForm->isVisible());
    EXPECT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(MorBatchRunForm->EditStatus->text().toStdString(), "empty");
    // Only hidden, not closed, so the window does not stay open over the tests that follow.
    MorBatchRunForm->hide();

    // without the makers' addresses the web commands are disabled and open nothing
    EXPECT_EQ(enabled("ActionHelpVisitHomepage"), !AboutBoxLines::homePage().empty());
    EXPECT_EQ(enabled("ActionHelpReport"), !AboutBoxLines::trackerPage().empty());
    EXPECT_EQ(enabled("act_helpForum"), !AboutBoxLines::forumPage().empty());
    if (AboutBoxLines::homePage().empty()) {
        // The handlers are called directly, since a disabled action would not reach them. They
        // must cope with the empty address on their own.
        form->ActionHelpVisitHomepageExecute();
        form->ActionHelpReportExecute();
        form->act_helpForumExecute();
        EXPECT_TRUE(launcher.requests.empty());
    }
}

TEST_F(ToolCommands, OutputConverterWithoutItsLibraryShowsNothing) {
    openExample();
    form->action("ActionToolsOutputConverter")->trigger();
    EXPECT_TRUE(boxes.calls.empty());
    EXPECT_TRUE(runner.forms.empty());
}

#ifdef MORVENA_FAKE_DIR
namespace {

/*! A number export of the already loaded stand-in. */
template <typename T>
T fakeCall(const std::string & library, const char * function) {
    // RTLD_NOLOAD yields a handle only if the library is already in the process, so the counters
    // read are those of the copy that the converter uses. If it is not loaded, the result is 0 or
    // a null pointer.
    void * h = ::dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (h == nullptr)
        return T();
    // T must match the return type of the exported function, as nothing checks it. A missing
    // function gives the same empty value as a missing library.
    typedef T (*F)();
    F f = reinterpret_cast<F>(::dlsym(h, function));
    T r = f != nullptr ? f() : T();
    ::dlclose(h);
    // A returned pointer still refers to memory of the library. It stays valid after dlclose only
    // as long as the converter binding keeps the library loaded.
    return r;
}

} // namespace

TEST_F(ToolCommands, OutputConverterOpensOnTheResultsFolderOnlyWhenItExists) {
    const std::string library = std::string(MORVENA_FAKE_DIR) + "/converters/libResultconv.so";
    form->setResultconvBinding(std::unique_ptr<RESULTCONV::TResultconv>(new RESULTCONV::TResultconv(library)));
    openExample();
    // The count lives in the library and may already include calls from earlier tests, so only the
    // increase is checked. Before the library is loaded this reads 0.
    const int before = fakeCall<int>(library, "fake_show_count");
    form->action("ActionToolsOutputConverter")->trigger();
    EXPECT_EQ(fakeCall<int>(library, "fake_show_count"), before + 1);
    // The results folder does not exist yet, so the converter is opened with an empty folder
    // instead of a path that leads nowhere.
    EXPECT_STREQ(fakeCall<const char *>(library, "fake_last_folder"), "");

    // The output folder may contain placeholders, so it is resolved with the main window's own map
    // to get the folder that the command looks for. Creating it is the only difference from the
    // first call.
    const ZBL::Path results =
        currentProject->outputs.outputFolder.withReplacedPlaceholders(mainConfig->placeholderMap());
    fs::create_directories(results.str());
    form->action("ActionToolsOutputConverter")->trigger();
    EXPECT_EQ(fakeCall<int>(library, "fake_show_count"), before + 2);
    EXPECT_EQ(std::string(fakeCall<const char *>(library, "fake_last_folder")), results.absolutePath().str());
    EXPECT_TRUE(boxes.calls.empty());
}
#endif
