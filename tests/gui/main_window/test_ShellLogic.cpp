// The main window's logic without widgets: title and command states, the
// project session (open, save with backup, results folder, Save as, new
// project, external change), the recent list, the example catalogue, the
// new-project checks and the rules of the small dialogs.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/tools/ExampleCatalog.h"
#include "gui/common/MainCommandStates.h"
#include "gui/common/MorConfig.h"
#include "gui/tools/NewProjectValidation.h"
#include "gui/main_window/ProjectSession.h"
#include "gui/tools/RecentList.h"
#include "gui/common/SmallDialogRules.h"
#include "gui/commands/UndoAction.h"
#include "gui/commands/UndoListManager.h"
#include "model/MorProject.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "tests/support/MessageCapture.h"
#include "tests/gui/NamedUndoAction.h"
#include "tests/support/TempFolder.h"

using namespace MORVENA;
using PLATFORM::ScriptedMessageBoxes;
using test_support::TempFolder;
using test_support::readFile;
namespace fs = std::filesystem;

namespace {

// Exercises the window's logic through return values, files on disk and recorded message boxes.
// Tests that touch files run on the Shell fixture, which gives each one a temporary folder with
// its own settings store, configuration and copy of the examples. A ProjectSession loads or
// creates a project, hands the pointer to the caller's variable and keeps the project folder in
// the shared configuration, so the tests check session, pointer and configuration together.
// Questions to the user are answered from a script filled before the call under test. Captions,
// command states and dialog rules are plain functions of their arguments and need no window.
const std::string EXAMPLES = std::string(MORVENA_SOURCE_DIR) + "/examples";

/*! A settings store, user folders and an installation folder of its own,
    with a copy of the shipped examples. */
class Shell : public ::testing::Test {
protected:
    // The members below are already built when this body runs, so install can be used here. The
    // silent handler goes into a process-wide registry, which is why the destructor has to take it
    // out again.
    Shell() {
        ::setenv("XDG_DATA_HOME", (tmp.path() / "data").string().c_str(), 1);
        // The recursive copy creates install/examples itself but not its parent, so the parent has
        // to exist first.
        fs::create_directories(install);
        fs::copy(EXAMPLES, install / "examples", fs::copy_options::recursive);
        ZBL::MessageHandlerRegistry::instance().setMessageHandler(&test_support::SilentHandler::instance());
    }
    // Puts the default handler back, since the registry outlives the fixture and later tests in
    // the same process would otherwise run with the silent one.
    ~Shell() override { ZBL::MessageHandlerRegistry::instance().setDefaultMsgHandler(); }
    std::string exampleProject(const char * name) const {
        return (install / "examples" / "projects" / name).string();
    }

    // The order of these members matters: install and store are derived from tmp, and config keeps
    // company with the address of store and the path in install. Destruction runs the other way
    // round, so the folder object goes last.
    TempFolder tmp{ "shell" };
    const fs::path install = tmp.path() / "install";
    PLATFORM::IniSettingsStore store{ "Software\\ZBL\\Morvena 5.9", tmp.str() };
    MorConfig config{ &store, ZBL::Path(install.string()) };
};

} // namespace

// --- title and command states ---------------------------------------------------------------

TEST(MainCommandStates, TitleAndCommandsFollowTheProjectAndTheUndoList) {
    // Both pointers may be null: no project gives the fixed caption and disables the project's
    // commands, and no undo list disables Undo.
    const MainCommandStates none = MainCommandStates::of(nullptr, nullptr);
    EXPECT_EQ("Morvena 5 - [no project loaded]", none.caption);
    for (const char * name : { "ActionFileSave", "ActionFileClose", "ActionSimRun", "ActionViewAll",
                               "ActionEditUndo", "ActionFilePrint" })
        EXPECT_FALSE(none.isEnabled(name)) << name;

    // Modified but without a file name. Save is offered because of the modified flag, while the
    // caption shows the star only once there is a path, as the next block shows.
    MorProject project;
    project.setModified(true);
    const MainCommandStates fresh = MainCommandStates::of(&project, nullptr);
    EXPECT_EQ("Morvena 5 - [New project]", fresh.caption);    // never with " *"
    EXPECT_TRUE(fresh.isEnabled("ActionFileSave"));
    EXPECT_FALSE(fresh.isEnabled("ActionFilePrint"));

    // The same modified project with a path now gets the star; clearing the flag removes the star
    // and disables Save.
    project.projectFile = ZBL::Path("/abs/a.qpj");
    EXPECT_EQ("Morvena 5 - [/abs/a.qpj] *", MainCommandStates::of(&project, nullptr).caption);
    project.setModified(false);
    const MainCommandStates saved = MainCommandStates::of(&project, nullptr);
    EXPECT_EQ("Morvena 5 - [/abs/a.qpj]", saved.caption);
    EXPECT_FALSE(saved.isEnabled("ActionFileSave"));
    // Save is left out because it needs a modified project, whereas the other commands in this
    // list need just a loaded one.
    for (const std::string & name : MainCommandStates::projectCommands()) {
        if (name != "ActionFileSave") {
            EXPECT_TRUE(saved.isEnabled(name)) << name;
        }
    }
    // Print stays disabled even with a saved project. It therefore cannot be in projectCommands(),
    // or the loop above would have failed on it.
    EXPECT_FALSE(saved.isEnabled("ActionFilePrint"));

    // The states are a snapshot of the moment of the call: after undo() they are computed again,
    // and the action's text has moved from the Undo hint to the Redo hint.
    UndoListManager undo;
    undo.add(new test_support::NamedUndoAction("Insert assignment."));
    MainCommandStates one = MainCommandStates::of(&project, &undo);
    EXPECT_TRUE(one.isEnabled("ActionEditUndo"));
    EXPECT_EQ("Undo: 'Insert assignment.'", one.undoHint);
    EXPECT_FALSE(one.isEnabled("ActionEditRedo"));
    EXPECT_EQ("", one.redoHint);
    undo.undo();
    one = MainCommandStates::of(&project, &undo);
    EXPECT_FALSE(one.isEnabled("ActionEditUndo"));
    EXPECT_EQ("Redo: 'Insert assignment.'", one.redoHint);
    // The list still holds an action to redo, but without a project Redo is disabled all the same.
    EXPECT_FALSE(MainCommandStates::of(nullptr, &undo).isEnabled("ActionEditRedo"));
}

// --- project session ----------------------------------------------------------------------

TEST_F(Shell, SavingKeepsThePreviousFileAsBackupAndSetsTheResultsFolder) {
    // The session writes its current project into this variable, so that other code sees the same
    // object without asking the session.
    MorProject * published = nullptr;
    ProjectSession session(config, &published);
    std::string error;
    // open returns 0 on success; the text in error is printed only if the assertion fails.
    ASSERT_EQ(0, session.open(ZBL::Path(exampleProject("WallCorner_2D.qpj")), error)) << error;
    ASSERT_EQ(session.project(), published);
    // Opening also points the configuration's project placeholder at the folder of the file, not
    // at the file itself.
    EXPECT_EQ((install / "examples" / "projects").string(), config.placeholderPath(PathPlaceholders::PROJECT).str());

    const fs::path folder = tmp.path() / "work";
    fs::create_directories(folder);
    const std::string a = (folder / "a.qpj").string();
    // A folder unlike the expected one, so that the check below proves that write replaces it.
    session.project()->outputs.outputFolder = ZBL::Path("/elsewhere/results");
    // Writing to a new path also makes that path the project's own and clears the modified flag.
    // The results folder comes from the file name: a.qpj gives $(PROJECT_DIR)/a.results.
    session.write(ZBL::Path(a));        // first save into an empty folder: no backup
    EXPECT_FALSE(fs::exists(a + ".bak"));
    EXPECT_EQ("$(PROJECT_DIR)/a.results", session.project()->outputs.outputFolder.str());
    EXPECT_EQ(a, session.project()->projectFile.str());
    EXPECT_FALSE(session.project()->isModified());
    const std::string first = readFile(a);
    // The new results folder has to be set before the text is produced, as the saved file already
    // contains it. The blanks are part of the expected file format.
    EXPECT_NE(std::string::npos, first.find("OUTPUT_FOLDER            = $(PROJECT_DIR)/a.results"));

    session.project()->comment = "second save";
    // The second save to the same path finds a file there, so its former bytes move to a.qpj.bak
    // and the new comment appears only in a.qpj.
    session.write(ZBL::Path(a));
    EXPECT_EQ(first, readFile(a + ".bak"));
    EXPECT_NE(std::string::npos, readFile(a).find("second save"));

    // A save that fails leaves the file and its backup as they were.
    const std::string second = readFile(a);
    session.project()->comment = "third";
    // The folder "missing" does not exist, so the file cannot be created. Unlike open, which
    // returns a code, write reports failure by an exception.
    EXPECT_THROW(session.write(ZBL::Path((folder / "missing" / "a.qpj").string())), ZBL::Exception);
    EXPECT_EQ(second, readFile(a));
    EXPECT_EQ(first, readFile(a + ".bak"));
}

// Whether a save would give back the file is decided with a trial copy
// beside it; files already there under the trial name (a check that did not
// end, a user's file) neither turn every opening into "modified" nor are
// touched, and nothing new stays behind.
TEST_F(Shell, TheCheckWhetherASaveKeepsTheFileLeavesTheFolderAsItWas) {
    const fs::path folder = tmp.path() / "check";
    fs::create_directories(folder);
    const std::string a = (folder / "a.qpj").string();
    {
        // The example is saved once by a session first, so the file under test is in the form and
        // with the results folder that a save produces. Otherwise an untouched project could
        // already differ from its file.
        ProjectSession writer(config);
        std::string error;
        ASSERT_EQ(0, writer.open(ZBL::Path(exampleProject("WallCorner_2D.qpj")), error)) << error;
        writer.write(ZBL::Path(a));
    }
    // Removing a file that is not there is no error, so this works whether or not the save made a
    // backup.
    fs::remove(a + ".bak");
    // Maps each path below the folder to its content, so two listings are equal only if no entry
    // was added, removed, renamed or rewritten with other text.
    const auto listing = [&folder]() {
        std::map<std::string, std::string> files;
        for (const auto & entry : fs::recursive_directory_iterator(folder))
            files[entry.path().string()] = entry.is_regular_file() ? readFile(entry.path().string()) : "<folder>";
        return files;
    };
    // Each entry is a list of names split at blanks. The folder is not emptied between rounds, so
    // a.check~ from the second round is still there in the third and is written again with the
    // same text.
    for (const char * stale : { "", "a.check~", "a.check~ a.check~.bak a.check~1" }) {
        SCOPED_TRACE(stale);
        std::istringstream names(stale);
        for (std::string name; names >> name;)
            tmp.write("check/" + name, "mine: " + name + "\n");
        // Taken before the session opens the file, so the comparison at the end covers open and
        // both trial saves.
        const auto before = listing();
        ProjectSession session(config);
        std::string error;
        ASSERT_EQ(0, session.open(ZBL::Path(a), error)) << error;
        EXPECT_TRUE(session.savesAsItIs());
        EXPECT_FALSE(session.fileChangedOutside());
        // The comment is changed without setting the modified flag, so savesAsItIs has to compare
        // the content. The checks after it make sure that the trial save leaves the project in
        // memory alone, both its comment and its own file path.
        session.project()->comment = "changed";
        EXPECT_FALSE(session.savesAsItIs());
        EXPECT_EQ("changed", session.project()->comment);
        EXPECT_EQ(a, session.project()->projectFile.str());
        EXPECT_EQ(before, listing());
    }
}

TEST_F(Shell, OpeningFailuresLeaveNoProject) {
    MorProject * published = nullptr;
    ProjectSession session(config, &published);
    std::string error;
    // The codes differ by cause: 2 for a file that does not exist, 1 for one that is there but
    // cannot be read as a project.
    EXPECT_EQ(2, session.open(ZBL::Path((tmp.path() / "none.qpj").string()), error));
    EXPECT_FALSE(session.isOpen());
    EXPECT_EQ(nullptr, published);
    const std::string broken = tmp.write("broken.qpj", "[PROJECT_INFO]\nthis is no keyword line\n");
    // Emptied so that the file name found below can only come from the second attempt.
    error.clear();
    EXPECT_EQ(1, session.open(ZBL::Path(broken), error));
    EXPECT_NE(std::string::npos, error.find("broken.qpj"));
    EXPECT_FALSE(session.isOpen());
    EXPECT_EQ(nullptr, published);
}

TEST_F(Shell, CloseRemembersTheProjectAndClearsTheProjectFolder) {
    // The variable for the published project is optional; this session works without one.
    ProjectSession session(config);
    std::string error;
    const std::string file = exampleProject("BrickWall_InteriorInsulation.qpj");
    ASSERT_EQ(0, session.open(ZBL::Path(file), error));
    // Closing stores the path in config.lastProject and makes the project placeholder invalid, so
    // paths cannot be resolved against the folder of a project that is gone.
    session.close();
    EXPECT_FALSE(session.isOpen());
    EXPECT_EQ(file, config.lastProject.str());
    EXPECT_FALSE(config.placeholderPath(PathPlaceholders::PROJECT).isValid());
}

TEST_F(Shell, ChangesOfTheFileByAnotherProgramAreSeen) {
    ProjectSession session(config);
    const fs::path copy = tmp.path() / "c.qpj";
    // A copy is used because the test changes the file's time, overwrites it and finally removes
    // it.
    fs::copy_file(exampleProject("WallCorner_2D.qpj"), copy);
    std::string error;
    ASSERT_EQ(0, session.open(ZBL::Path(copy.string()), error));
    EXPECT_FALSE(session.fileChangedOutside());
    // Only the time stamp moves, the content stays equal, so the check goes by modification time.
    // Setting it five seconds ahead avoids waiting for the file system's clock to advance.
    fs::last_write_time(copy, fs::last_write_time(copy) + std::chrono::seconds(5));
    EXPECT_TRUE(session.fileChangedOutside());
    EXPECT_TRUE(session.fileChangedOutside());     // asked again until saved or reloaded
    // Saving takes the file's new time as the known one, which ends the warning.
    session.write(ZBL::Path(copy.string()));
    EXPECT_FALSE(session.fileChangedOutside());
    fs::remove(copy);
    EXPECT_FALSE(session.fileChangedOutside());    // a removed file is no change
}

TEST_F(Shell, NewProjectsFromNothingAndFromATemplate) {
    MorProject * published = nullptr;
    ProjectSession session(config, &published);
    const fs::path folder = tmp.path() / "new";
    fs::create_directories(folder);
    // An empty template path asks for a project from nothing. Folder and name form its file path
    // at once, and it counts as modified from the start.
    session.createNew(ZBL::Path(), ZBL::Path(folder.string()), "wall.qpj");
    ASSERT_TRUE(session.isOpen());
    EXPECT_EQ((folder / "wall.qpj").string(), published->projectFile.str());
    EXPECT_TRUE(published->isModified());
    EXPECT_FALSE(published->created.empty());
    // The new project gets the installation folder from the configuration, so references through
    // that placeholder resolve before the first save.
    EXPECT_EQ(config.installDir().str(), published->placeholders.directory(PathPlaceholders::INSTALL).str());
    EXPECT_EQ(folder.string(), config.placeholderPath(PathPlaceholders::PROJECT).str());

    session.createNew(ZBL::Path(exampleProject("BrickWall_InteriorInsulation.qpj")), ZBL::Path(folder.string()),
                      "brick.qpj");
    ASSERT_TRUE(session.isOpen());
    // Four is the number of materials in the example, which shows that the template's content was
    // taken over.
    EXPECT_EQ(4u, published->materials.size());
    // A template that cannot be read throws, and the project open before is gone by then: the
    // session is empty and the published pointer is null. Callers must not go on using a project
    // pointer they took earlier.
    EXPECT_THROW(session.createNew(ZBL::Path((tmp.path() / "no.qpj").string()), ZBL::Path(folder.string()), "x.qpj"),
                 std::runtime_error);
    EXPECT_FALSE(session.isOpen());
    EXPECT_EQ(nullptr, published);
}

TEST_F(Shell, ATemplatesReferencesNameTheSameFilesFromTheNewProjectsFolder) {
    // a template of the installation's templates folder and an example, with
    // material and climate files relative to their folders
    const fs::path templates = install / "templates";
    fs::create_directories(templates);
    // The example names its files by $(PROJECT_DIR)/../materials and ../climate, which is right
    // for install/examples/projects. From install/templates the same files lie under
    // ../examples/materials and ../examples/climate.
    std::string text = readFile(exampleProject("BrickWall_InteriorInsulation.qpj"));
    // Each replacement inserts "examples" between ".." and the folder name, so the searched text
    // no longer occurs at that place and the inner loop comes to an end.
    for (const char * folder : { "materials", "climate" })
        for (std::size_t at; (at = text.find(std::string("$(PROJECT_DIR)/../") + folder)) != std::string::npos;)
            text.replace(at, std::string("$(PROJECT_DIR)/..").size(), "$(PROJECT_DIR)/../examples");
    // The stream is a temporary that is closed at the end of the statement, so the whole text is
    // on disk before the template is read.
    std::ofstream(templates / "Wall.qpj", std::ios::binary) << text;
    // The cases vary how far the new folder is from the template's: the same folder, one level
    // deeper, or another branch. From tmp/projects/wall, for instance, a reference must climb two
    // levels and then descend into install.
    const struct {
        const char *    what;
        fs::path        templateFile;
        fs::path        folder;
    } cases[] = {
        { "an example into another folder", exampleProject("BrickWall_InteriorInsulation.qpj"),
          tmp.path() / "projects" / "wall" },
        { "an example into its own folder", exampleProject("BrickWall_InteriorInsulation.qpj"),
          install / "examples" / "projects" },
        { "an example into a folder below its own", exampleProject("BrickWall_InteriorInsulation.qpj"),
          install / "examples" / "projects" / "mine" },
        { "a template into another folder", templates / "Wall.qpj", tmp.path() / "from template" },
    };
    // Replaces the placeholder and removes the ".." parts, so differently written references to
    // one file compare equal. The weak form also accepts a path that does not exist, which leaves
    // it to the checks below to report a missing file.
    auto resolved = [](const ZBL::Path & path, const fs::path & projectDir) {
        ZBL::Path::PlaceholderMap map;
        map["PROJECT_DIR"] = ZBL::Path(projectDir.string());
        return fs::weakly_canonical(fs::path(path.withReplacedPlaceholders(map).str()));
    };
    for (const auto & c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directories(c.folder);
        // Read directly, without a session, to keep the template's references as they were for
        // comparison.
        MorProject original;
        std::string error;
        ASSERT_EQ(0, original.read(ZBL::Path(c.templateFile.string()), error)) << error;
        ProjectSession session(config);
        session.createNew(ZBL::Path(c.templateFile.string()), ZBL::Path(c.folder.string()), "wall.qpj");
        ASSERT_TRUE(session.isOpen());
        const MorProject & made = *session.project();
        ASSERT_EQ(original.materials.size(), made.materials.size());
        for (std::size_t i = 0; i < made.materials.size(); ++i) {
            const fs::path file = resolved(made.materials[i].filePath(), c.folder);
            EXPECT_TRUE(fs::is_regular_file(file)) << made.materials[i].filePath().str();
            // The old reference is resolved from the template's folder and the new one from the
            // project's folder; both must end at the same file.
            EXPECT_EQ(resolved(original.materials[i].filePath(), c.templateFile.parent_path()), file);
            // Position 0 means that the reference still begins with the placeholder, so it was
            // rewritten relative to the new folder and not turned into an absolute path.
            EXPECT_EQ(0u, made.materials[i].filePath().str().find("$(PROJECT_DIR)/"));
        }
        std::size_t climateFiles = 0;
        const auto & before = original.conditions.climateConditions;
        const auto & after = made.conditions.climateConditions;
        ASSERT_EQ(before.size(), after.size());
        for (std::size_t i = 0; i < after.size(); ++i) {
            // Only conditions of this kind are checked for a file here.
            if (after[i].kind != MorClimateCond::DATLINEAR)
                continue;
            ++climateFiles;
            const fs::path file = resolved(after[i].filename, c.folder);
            EXPECT_TRUE(fs::is_regular_file(file)) << after[i].filename.str();
            EXPECT_EQ(resolved(before[i].filename, c.templateFile.parent_path()), file);
        }
        // Guards the loop above: without a count it would also pass if no condition had named a
        // file.
        EXPECT_EQ(8u, climateFiles);
        // saved, the project keeps them
        session.write(ZBL::Path((c.folder / "wall.qpj").string()));
        // Reads the saved file with a fresh object, so the comparison is with what is on disk and
        // not with the session's memory.
        MorProject reread;
        ASSERT_EQ(0, reread.read(ZBL::Path((c.folder / "wall.qpj").string()), error)) << error;
        for (std::size_t i = 0; i < reread.materials.size(); ++i)
            EXPECT_EQ(made.materials[i].filePath().str(), reread.materials[i].filePath().str());
    }
}

// The target's extension is replaced, added or brought to lower case. The results folder uses only
// the base name, so /x/wall.qpj gives wall.results below the placeholder and /x does not appear.
TEST(ProjectSessionRules, SaveAsTargetResultsFolderAndTimeText) {
    EXPECT_EQ("/p/b.qpj", ProjectSession::saveAsTarget(ZBL::Path("/p/b.txt")).str());
    EXPECT_EQ("/p/b.qpj", ProjectSession::saveAsTarget(ZBL::Path("/p/b")).str());
    EXPECT_EQ("/p/b.qpj", ProjectSession::saveAsTarget(ZBL::Path("/p/b.QPJ")).str());
    EXPECT_EQ("$(PROJECT_DIR)/wall.results", ProjectSession::resultsDirectory(ZBL::Path("/x/wall.qpj")).str());
    const std::string t = ProjectSession::timeText(0);
    EXPECT_EQ(std::string::npos, t.find('\n'));
    // The C library's text has 25 characters including a final line break; without the break 24
    // remain.
    EXPECT_EQ(24u, t.size());   // "Thu Jan  1 00:00:00 1970" in the C library's form
}

// --- recent list ------------------------------------------------------------------------

TEST(RecentList, NewestFirstWithoutRepeatsAndBoundedBySize) {
    // Filled from 10 down to 1, so 10.qpj is the newest entry at the front and 1.qpj the oldest at
    // the back.
    std::vector<ZBL::Path> ten;
    for (int i = 10; i >= 1; --i)
        ten.push_back(ZBL::Path("/p/" + std::to_string(i) + ".qpj"));
    RecentList list(ten);
    // Adding 11 to ten entries with a limit of ten pushes out the last one, 1.qpj, which leaves
    // 2.qpj at the back.
    list.add(ZBL::Path("/p/11.qpj"), 10);
    ASSERT_EQ(10u, list.entries().size());
    EXPECT_EQ("/p/11.qpj", list.entries().front().str());
    EXPECT_EQ("/p/2.qpj", list.entries().back().str());    // the oldest went

    // 5.qpj is already in the list, so it moves to the front, and the length stays at ten with
    // nothing pushed out.
    list.add(ZBL::Path("/p/5.qpj"), 10);
    EXPECT_EQ("/p/5.qpj", list.entries().front().str());
    EXPECT_EQ(10u, list.entries().size());
    EXPECT_EQ(1, std::count_if(list.entries().begin(), list.entries().end(),
                               [](const ZBL::Path & p) { return p.str() == "/p/5.qpj"; }));

    // The result tells whether the entry was there, hence false the second time.
    EXPECT_TRUE(list.remove(ZBL::Path("/p/5.qpj")));
    EXPECT_FALSE(list.remove(ZBL::Path("/p/5.qpj")));
    // A repeat in the initial list is dropped and the first position counts: a, b, a becomes a, b.
    RecentList twice({ ZBL::Path("/a.qpj"), ZBL::Path("/b.qpj"), ZBL::Path("/a.qpj") });
    ASSERT_EQ(2u, twice.stored().size());
    EXPECT_EQ("/b.qpj", twice.stored()[1].str());
    RecentList none;
    // With a limit of 0 even the entry just added is not kept.
    none.add(ZBL::Path("/a.qpj"), 0);
    EXPECT_TRUE(none.empty());
}

// --- examples --------------------------------------------------------------------------------

TEST(ExampleCatalog, FolderCaptions) {
    // A leading number is dropped only if it has two or three digits and an underscore after it:
    // "01_" and "001_" go, "1_" and "0001_" stay. Remaining underscores become blanks.
    const std::pair<const char *, const char *> cases[] = {
        { "01_Basic_walls", "Basic walls" }, { "001_x_y", "x y" }, { "1_Walls", "1 Walls" },
        { "0001_A", "0001 A" }, { "02_Inside_insulation", "Inside insulation" }, { "Roof_2", "Roof 2" },
        { "projects", "projects" },
    };
    for (const auto & c : cases)
        EXPECT_EQ(c.second, ExampleCatalog::caption(c.first)) << c.first;
}

TEST_F(Shell, ExamplesTreeListsProjectFilesOnly) {
    const fs::path root = tmp.path() / "ex";
    fs::create_directories(root / "01_Basic_walls");
    // Contains no project file at any depth, so the whole branch is missing from the tree.
    fs::create_directories(root / "02_Empty" / "deeper");
    fs::create_directories(root / "03_Capitals");
    fs::copy_file(exampleProject("WallCorner_2D.qpj"), root / "01_Basic_walls" / "corner.qpj");
    test_support::writeFile((root / "01_Basic_walls" / "broken.qpj").string(), "[PROJECT_INFO]\nthis is no keyword line\n");
    test_support::writeFile((root / "01_Basic_walls" / "notes.txt").string(), "x");
    test_support::writeFile((root / "02_Empty" / "deeper" / "readme.txt").string(), "x");
    // The extension is compared with its case, so X.QPJ does not count and 03_Capitals is left out
    // as well. That is why only one folder remains below.
    fs::copy_file(exampleProject("WallCorner_2D.qpj"), root / "03_Capitals" / "X.QPJ");

    std::vector<std::string> reports;
    const std::vector<ExampleEntry> tree = ExampleCatalog::scan(
        ZBL::Path(root.string()), true, config.installDir().str(),
        [&](const std::string & m) { reports.push_back(m); });
    ASSERT_EQ(1u, tree.size());
    EXPECT_TRUE(tree[0].folder);
    EXPECT_EQ("Basic walls", tree[0].caption);
    ASSERT_EQ(2u, tree[0].children.size());
    // A project that cannot be read is still listed, marked with "(?)", and causes no report
    // through the callback. The indexes also rely on a fixed order, broken.qpj before corner.qpj.
    EXPECT_EQ("broken.qpj (?)", tree[0].children[0].caption);
    EXPECT_EQ("", tree[0].children[0].hint);
    EXPECT_EQ("corner.qpj", tree[0].children[1].caption);
    EXPECT_EQ("This is a great example.", tree[0].children[1].hint);
    EXPECT_EQ((root / "01_Basic_walls" / "corner.qpj").string(), tree[0].children[1].path);
    EXPECT_TRUE(reports.empty());

    EXPECT_TRUE(ExampleCatalog::scan(ZBL::Path((tmp.path() / "missing").string()), true).empty());
    // The installed copy also has folders for materials and climate data, but only the one with
    // project files shows up. These counts have to follow when an example is added.
    const std::vector<ExampleEntry> shipped = ExampleCatalog::scan(config.examplesDir(), true,
                                                                   config.installDir().str());
    ASSERT_EQ(1u, shipped.size());
    ASSERT_EQ(2u, shipped[0].children.size());
    EXPECT_EQ("BrickWall_InteriorInsulation.qpj", shipped[0].children[0].caption);
    EXPECT_EQ("This is a great example.", shipped[0].children[1].hint);
}

// --- new-project checks --------------------------------------------------------------------

TEST(NewProjectValidation, FileNamesGetTheProjectExtension) {
    for (const char * name : { "wall", "wall.txt", "wall.QPJ", "wall.qpj" })
        EXPECT_EQ("wall.qpj", NewProjectValidation::normalisedFileName(name)) << name;
    EXPECT_EQ("CurrentProject.qpj", NewProjectValidation::normalisedFileName(""));
}

TEST_F(Shell, NewProjectChecksRunBeforeAnythingIsWritten) {
    typedef NewProjectValidation V;
    // Answers are queued in advance and used up one per box, while calls records the text of each
    // box shown.
    ScriptedMessageBoxes boxes;
    const fs::path dir = tmp.path() / "np";
    fs::create_directories(dir);

    // One row per refusal: the input, the message it must cause and the field that gets the focus.
    // Names and directories made of blanks count as missing.
    struct Refusal { V::Input input; const char * text; V::Focus focus; };
    const Refusal refusals[] = {
        { { "  ", dir.string(), V::EMPTY_PROJECT }, "Please enter a filename!", V::Focus::FileName },
        { { "wall", " ", V::EMPTY_PROJECT }, "Please enter a directory!", V::Focus::Directory },
        { { "wall", dir.string(), V::EXAMPLE_FOLDER },
          "The selected node is a category or directory. Please select a template file!", V::Focus::Tree },
        { { "wall", dir.string(), V::TEMPLATES_ROOT },
          "The selected node is a category or directory. Please select a template file!", V::Focus::Tree },
    };
    for (const Refusal & r : refusals) {
        boxes.calls.clear();
        boxes.answer(PLATFORM::mrOk);
        const V::Outcome out = V::check(r.input, boxes);
        // A refusal gives mrNone, which differs from the mrCancel that a No to overwriting gives
        // further down.
        EXPECT_EQ(PLATFORM::mrNone, out.result) << r.text;
        EXPECT_EQ(r.focus, out.focus) << r.text;
        ASSERT_EQ(1u, boxes.calls.size());
        EXPECT_EQ(r.text, boxes.calls[0].text);
    }

    // An existing project: No closes with Cancel and the file stays as it is.
    const std::string existing = (dir / "wall.qpj").string();
    // A recognisable content, so that any write during the checks would show.
    test_support::writeFile(existing, "old project\n");
    boxes.calls.clear();
    boxes.answer(PLATFORM::mrNo);
    // The name is corrected before the search for an existing file: wall.txt becomes wall.qpj and
    // so meets the old project.
    V::Outcome out = V::check({ "wall.txt", dir.string(), V::EMPTY_PROJECT }, boxes);
    EXPECT_EQ(PLATFORM::mrCancel, out.result);
    EXPECT_EQ("Project file with that name already exists. Overwrite?", boxes.calls.at(0).text);
    EXPECT_EQ("old project\n", readFile(existing));

    // Yes: OK, and still nothing written; the name is corrected.
    boxes.answer(PLATFORM::mrYes);
    out = V::check({ "wall.QPJ", dir.string(), 0 }, boxes);
    EXPECT_EQ(PLATFORM::mrOk, out.result);
    EXPECT_EQ("wall.qpj", out.fileName);
    EXPECT_EQ(existing, out.projectFile.str());
    EXPECT_EQ("old project\n", readFile(existing));

    // A missing directory is made on Yes, refused on No.
    const fs::path fresh = dir / "a" / "b";
    boxes.answer(PLATFORM::mrNo);
    EXPECT_EQ(PLATFORM::mrNone, V::check({ "w", fresh.string(), V::EMPTY_PROJECT }, boxes).result);
    EXPECT_FALSE(fs::exists(fresh));
    boxes.answer(PLATFORM::mrYes);
    // Yes creates both missing levels, a and a/b, in one go.
    out = V::check({ "w", fresh.string(), V::EMPTY_PROJECT }, boxes);
    EXPECT_EQ(PLATFORM::mrOk, out.result);
    EXPECT_TRUE(fs::is_directory(fresh));
    EXPECT_TRUE(fs::is_empty(fresh));   // the writability probe left nothing behind
    // No answer is left over, so each question expected so far was really asked.
    EXPECT_EQ(0u, boxes.pendingAnswers());

    // A directory below a file cannot be made.
    boxes.calls.clear();
    boxes.answer(PLATFORM::mrYes);
    boxes.answer(PLATFORM::mrOk);
    out = V::check({ "w", existing + "/sub", V::EMPTY_PROJECT }, boxes);
    EXPECT_EQ(PLATFORM::mrNone, out.result);
    EXPECT_EQ("Cannot create directory. Please select a different directory!", boxes.calls.at(1).text);
}

// --- small dialogs --------------------------------------------------------------------------

TEST_F(Shell, NewVersionTextGreetsAndAppendsTheInstallationNotes) {
    // Without note files there are just the greeting, a rule as long as the greeting (56
    // characters) and an empty line. The texts contain the version and have to change with it.
    std::vector<std::string> lines = SmallDialogRules::newVersionLines(ZBL::Path(install.string()));
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ("Thanks for installing/upgrading Morvena 5, version 5.9.6", lines[0]);
    EXPECT_EQ(56u, lines[0].size());
    EXPECT_EQ(std::string(56, '-'), lines[1]);
    EXPECT_EQ("", lines[2]);
    // Windows line ends are accepted, so "first" comes back without the carriage return. Each
    // file's lines follow an empty line, upgrade notes before new features.
    test_support::writeFile((install / "upgrade_info.txt").string(), "first\r\nsecond\n");
    // The byte e9 is an e with acute accent in Latin-1; the result must hold it in UTF-8 as the
    // two bytes c3 a9.
    test_support::writeFile((install / "new_features_5.9.6.txt").string(), "caf\xe9\n");
    lines = SmallDialogRules::newVersionLines(ZBL::Path(install.string()));
    EXPECT_EQ((std::vector<std::string>{ lines[0], lines[1], "", "first", "second", "", "caf\xc3\xa9" }), lines);
}

TEST_F(Shell, SmallDialogRules) {
    // Only 51 selects the other picture; its neighbours 50 and 52 are tried to show that this is a
    // single value and not a threshold.
    EXPECT_STREQ("KEVRA_SPLASHPICTURE", SmallDialogRules::splashPicture(51));
    EXPECT_STREQ("MORVENA_SPLASHPICTURE", SmallDialogRules::splashPicture(50));
    EXPECT_STREQ("MORVENA_SPLASHPICTURE", SmallDialogRules::splashPicture(52));
    EXPECT_EQ("Version 5.9.6", SmallDialogRules::splashVersionText());

    // notices
    EXPECT_TRUE(SmallDialogRules::noticeShown(config, 1));
    // Closing with true hides this notice from now on; notice 2 keeps its own state.
    SmallDialogRules::noticeClosed(config, 1, true);
    EXPECT_FALSE(SmallDialogRules::noticeShown(config, 1));
    EXPECT_TRUE(SmallDialogRules::noticeShown(config, 2));
    // The choice lives in the configuration until this call puts it into the store.
    ASSERT_TRUE(config.writeRegistry());
    // A hidden notice is stored as 0, although the value's name begins with "Hide".
    EXPECT_EQ(0, store.readInteger("\\Software\\ZBL\\Morvena 5.9\\InfoWins", "HideInfo_ChangeConstructionType"));
    EXPECT_EQ(1, store.readInteger("\\Software\\ZBL\\Morvena 5.9\\InfoWins", ""));
    EXPECT_EQ(std::string("When you setup a new construction the current discretisation and all assignments will be "
                          "removed."),
              SmallDialogRules::noticeText(1));

    // update check
    EXPECT_TRUE(SmallDialogRules::updateCheckBoxState(0, false));
    EXPECT_TRUE(SmallDialogRules::updateCheckBoxState(1, false));
    EXPECT_FALSE(SmallDialogRules::updateCheckBoxState(2, true));
    EXPECT_TRUE(SmallDialogRules::updateCheckBoxState(7, true));
    // The way back gives 2 for a cleared box and 1 for a ticked one, so both survive a round trip,
    // while a 0 turns into 1.
    EXPECT_EQ(2, SmallDialogRules::automaticUpdateChecksAfter(false));
    EXPECT_EQ(1, SmallDialogRules::automaticUpdateChecksAfter(true));

    // global output time unit
    EXPECT_EQ((std::vector<std::string>{ "s", "min", "h", "d", "a" }), SmallDialogRules::timeUnits());
    // No project is a refusal, not an error.
    EXPECT_FALSE(SmallDialogRules::applyTimeUnit(nullptr, "h"));
    MorProject project;
    // Three formats, so that the loop at the end proves the unit reaches each of them and not just
    // the first.
    project.outputs.formats.resize(3);
    EXPECT_FALSE(SmallDialogRules::applyTimeUnit(&project, "no unit"));
    EXPECT_TRUE(SmallDialogRules::applyTimeUnit(&project, "h"));
    for (const MorOutputFormat & f : project.outputs.formats)
        EXPECT_EQ("h", f.timeUnit.name());
}
