// The project file as a whole: splitting into sections, return codes and
// messages of reading, damaged files, writing through a temporary file with
// backup, failed saves and the round trip of a project with every section.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/Exception.h"
#include "base/MessageHandler.h"
#include "base/NotificationHandler.h"
#include "model/MorProject.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

using namespace MORVENA;
namespace fs = std::filesystem;
using test_support::readFile;
using test_support::writeFile;

namespace {

using Recorder = test_support::MessageCapture;

// Stands in for the user interface: counts how often a project announces a change, so tests can
// demand exactly one call for each read or write.
class CountingNotification : public ZBL::NotificationHandler {
public:
    void notify() override { ++count; }
    int count = 0;
};

// The starred line that closes a section in files written by the program, without its leading
// comment sign.
const std::string STARS(78, '*');

// Directory iteration has no defined order, so the names are sorted to be comparable with a
// literal list. Tests use this to prove that no temporary or backup file stays behind.
std::vector<std::string> folderContent(const fs::path & dir) {
    std::vector<std::string> names;
    for (const auto & e : fs::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

/*! The messages of an exception chain, one per line. */
std::string chain(const ZBL::Exception & ex) {
    std::string s;
    for (const ZBL::Exception::MsgInfo & m : ex.messages())
        s += m.text + "\n";
    return s;
}

/*! Saves the changed project \a p over \a target, which holds "old content";
    returns the message chain of the failure, or "saved" when it was written. */
std::string failedSave(MorProject & p, const fs::path & target) {
    fs::create_directories(target.parent_path());
    writeFile(target, "old content\n");
    // Set explicitly, so that a modified flag found after a failed save shows that write() did not
    // clear it.
    p.setModified(true);
    // Captures what the failing writers report while this function runs; the caller judges the
    // exception chain instead.
    test_support::MessageCapture rec;
    try {
        p.write(ZBL::Path(target.string()));
    }
    catch (ZBL::Exception & ex) {
        // The outermost message names the target file; the causes, such as the section that
        // failed, follow in the chain.
        EXPECT_EQ(std::string(ex.what()), "Error writing project data to file '" + target.string() + "'!");
        return chain(ex);
    }
    return "saved";
}

// The test data folder is a string literal from the build, joined with the path at compile time.
const char * const EVERY_SECTION = MORVENA_TEST_DATA "/project/every_section.qpj";

/*! A project of one column with a climate file below the project folder. */
const char * const SMALL_PROJECT =
    "[PROJECT_INFO]\n"
    "  CREATED = today\n"
    "[INIT]\n"
    "  [GENERAL]\n"
    "    DURATION = 5 d\n"
    "[CONDITIONS]\n"
    "  [CLIMATE_CONDITIONS]\n"
    "    [CLIMATE_COND]\n"
    "      TYPE = TEMPER\n"
    "      NAME = Outdoor\n"
    "      KIND = DATLINEAR\n"
    "      FILENAME = $(PROJECT_DIR)/climate/out.ccd\n"
    "[DISCRETISATION]\n"
    "  GEOMETRY = PLANE2D\n"
    "  X_STEPS = 0.1 m\n"
    "  Y_STEPS = 1 m\n"
    "  Z_STEPS = 1 m\n"
    "[ASSIGNMENTS]\n"
    "  [SELECTION]\n"
    "    TYPE = MATERIAL\n"
    "    RANGE = 0 0 0 0\n"
    "    NAME = VOID\n";

class ProjectFile : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so the rights are back when the temporary folder
    // goes. The error code keeps a failure here from throwing out of the teardown.
    void TearDown() override {
        // a test may have taken the rights away; the folder must go all the same
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    }

    /*! Reads \a file into \a p; returns the result code. */
    int read(MorProject & p, const fs::path & file) {
        // Cleared first, so text from an earlier read cannot satisfy a later check.
        errorText.clear();
        return p.read(ZBL::Path(file.string()), errorText);
    }

    // Has to be declared before dir, which is initialised from it; members are set up in the order
    // of their declaration.
    const test_support::TempFolder tmp{"projfile"};
    const fs::path dir = tmp.path();
    std::string errorText;
};

} // namespace


// --- return codes -----------------------------------------------------------------

TEST_F(ProjectFile, MissingFileGivesTwo) {
    // The result codes are 0 for a project that was read, 1 for a file that exists but fails, and
    // 2 where no project file is found.
    MorProject p;
    const fs::path none = dir / "none.qpj";
    EXPECT_EQ(read(p, none), 2);
    // This text carries the function name at its end, unlike the one for code 1.
    EXPECT_EQ(errorText, "Error reading project file '" + none.string() + "'![MorProject::read]");
    // a folder is no project file either
    EXPECT_EQ(read(p, dir), 2);
    // The failed read must not record the path it was given, or a later save could go to a file
    // that was never loaded.
    EXPECT_TRUE(p.modified);
    EXPECT_FALSE(p.projectFile.isValid());
}

TEST_F(ProjectFile, TextBeforeTheFirstSectionFails) {
    struct Case {
        const char * text;
        const char * expected;
        const char * line;
    };
    const Case cases[] = {
        {"foo\n[INIT]\n", "Expected keyword, got 'foo'!", "Error in line 1 of project file"},
        {"; comment\n\n   \n[init]\n", "Expected keyword, got 'init'!", "Error in line 4 of project file"},
        {"\n  NAME = x ; y\n", "Expected keyword, got 'NAME = x'!", "Error in line 2 of project file"},
    };
    for (const Case & c : cases) {
        // A new recorder for each case, otherwise a message of the previous one could be found.
        Recorder rec;
        const fs::path file = dir / "p.qpj";
        writeFile(file, c.text);
        MorProject p;
        EXPECT_EQ(read(p, file), 1) << c.text;
        EXPECT_EQ(errorText, "Error reading project file '" + file.string() + "'!");
        EXPECT_NE(rec.findPart(c.expected, ZBL::MSG_ERROR), nullptr) << rec.all();
        EXPECT_NE(rec.findPart(c.line, ZBL::MSG_ERROR), nullptr) << rec.all();
        EXPECT_TRUE(p.modified);
    }
}

TEST_F(ProjectFile, FileThatCannotBeReadFails) {
    // a file whose content cannot be read (an I/O error at its first byte)
    // is no empty project
    const fs::path mem = "/proc/self/mem";
    // The system lists this entry as a regular file and lets it be opened, but reading at offset 0
    // fails. A reader that took the failure for the end of the file would return an empty project
    // and code 0.
    if (!fs::is_regular_file(mem))
        GTEST_SKIP() << "no /proc/self/mem";
    Recorder rec;
    MorProject p;
    EXPECT_EQ(read(p, mem), 1);
    EXPECT_EQ(errorText, "Error reading project file '/proc/self/mem'!");
    EXPECT_NE(rec.findPart("Error while reading project file '/proc/self/mem'", ZBL::MSG_ERROR), nullptr) << rec.all();
    EXPECT_TRUE(p.modified);
}

TEST_F(ProjectFile, ExistingButUnreadableFileFails) {
    // The super user can open the file despite its permissions, so the expected failure would not
    // occur.
    if (geteuid() == 0)
        GTEST_SKIP() << "file permissions do not bind the super user";
    const fs::path file = dir / "locked.qpj";
    writeFile(file, SMALL_PROJECT);
    // The file is there, so this is code 1 and not 2, with its own message about opening.
    fs::permissions(file, fs::perms::none);
    Recorder rec;
    MorProject p;
    EXPECT_EQ(read(p, file), 1);
    EXPECT_EQ(errorText, "Error reading project file '" + file.string() + "'!");
    EXPECT_NE(rec.findPart("Cannot open project: '" + file.string() + "'", ZBL::MSG_ERROR), nullptr) << rec.all();
    EXPECT_TRUE(p.modified);
}

// --- line rules -------------------------------------------------------------------

TEST_F(ProjectFile, SectionHeaderForms) {
    // Brackets, a trailing equals sign, outer blanks and a comment are all optional around the
    // keyword; each form must open the same section.
    const char * const headers[] = {"[INIT]", "INIT", "[INIT", "INIT=", "[INIT=]", "  \t[INIT]  ", "[INIT] ; settings"};
    for (const char * h : headers) {
        const fs::path file = dir / "p.qpj";
        writeFile(file, std::string("[PROJECT_INFO]\n") + h + "\n  [GENERAL]\n    DURATION = 5 d\n");
        MorProject p;
        ASSERT_EQ(read(p, file), 0) << h;
        // Durations are kept in seconds: 5 d is 5 * 86400 = 432000.
        EXPECT_DOUBLE_EQ(p.init.duration.value, 5 * 86400.0) << h;
    }
}

TEST_F(ProjectFile, LinesAreCutAtTheFirstSemicolon) {
    const fs::path file = dir / "p.qpj";
    // Covers a header, a value and free comment text. If the cut came too late, the second number
    // would end up in the duration.
    writeFile(file, "[INIT] ; first\n  [GENERAL]\n    DURATION = 3 d ; not 10 d\n"
                     "[PROJECT_INFO]\nCOMMENTS:\nkeep this ; drop this\n");
    MorProject p;
    ASSERT_EQ(read(p, file), 0);
    EXPECT_DOUBLE_EQ(p.init.duration.value, 3 * 86400.0);
    // the blank before the ';' stays
    EXPECT_EQ(p.comment, "keep this ");
}

TEST_F(ProjectFile, ByteOrderMarkAndWindowsLineEnds) {
    // The three bytes of the UTF-8 byte order mark stand directly before the first header; left in
    // place they would spoil its keyword.
    std::string text = "\xEF\xBB\xBF" + std::string(SMALL_PROJECT);
    std::string crlf;
    for (char c : text) {
        // Puts a carriage return before each line feed, which turns the text into Windows line
        // ends.
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    const fs::path file = dir / "p.qpj";
    writeFile(file, crlf);
    MorProject p;
    ASSERT_EQ(read(p, file), 0) << errorText;
    // An exact comparison, so a carriage return left at the end of the value would show.
    EXPECT_EQ(p.created, "today");
    ASSERT_EQ(p.conditions.climateConditions.size(), 1u);
    // The path is stored with its placeholder; reading does not resolve it.
    EXPECT_EQ(p.conditions.climateConditions[0].filename.str(), "$(PROJECT_DIR)/climate/out.ccd");
}

TEST_F(ProjectFile, SectionThatOccursTwiceContinues) {
    const fs::path file = dir / "p.qpj";
    // The second block adds to the list of the first, even with another section between them, and
    // file order is kept.
    writeFile(file, "[ASSIGNMENTS]\n  [SELECTION]\n    TYPE = MATERIAL\n    NAME = A\n"
                     "[INIT]\n"
                     "[ASSIGNMENTS]\n  [SELECTION]\n    TYPE = MATERIAL\n    NAME = B\n");
    MorProject p;
    ASSERT_EQ(read(p, file), 0) << errorText;
    ASSERT_EQ(p.assignments.size(), 2u);
    EXPECT_EQ(p.assignments[0].name, "A");
    EXPECT_EQ(p.assignments[1].name, "B");
}

TEST_F(ProjectFile, MissingSectionsAndSuccessfulReadState) {
    const fs::path file = dir / "wall.qpj";
    // A header with nothing below it is a complete project; the other sections keep their initial
    // state.
    writeFile(file, "[PROJECT_INFO]\n");
    MorProject p;
    CountingNotification n;
    p.changeNotify = &n;
    ASSERT_EQ(read(p, file), 0) << errorText;
    EXPECT_FALSE(p.modified);
    // One notification for the whole read, however many members it fills.
    EXPECT_EQ(n.count, 1);
    EXPECT_EQ(p.projectFile.str(), file.string());
    // The project directory follows from the file that was read, so $(PROJECT_DIR) resolves from
    // here on.
    EXPECT_EQ(p.placeholders.projectDir().str(), dir.string());
    // Without an output section the folder name is derived from the file: wall.qpj gives
    // wall.results.
    EXPECT_EQ(p.outputs.outputFolder.str(), "$(PROJECT_DIR)/wall.results");
    EXPECT_TRUE(p.assignments.empty());
    // NUM_G is the value for no geometry chosen.
    EXPECT_EQ(p.disc.geometry, MorDisc::NUM_G);
}

// --- hand-written files ------------------------------------------------------------

TEST_F(ProjectFile, HandWrittenFileWithoutFinalLineBreakReads) {
    // no closing lines, no line break after the last value
    const fs::path file = dir / "hand.qpj";
    // The text has no starred closing line, and the missing last line break is accepted. The
    // truncated case below, cut from a file written by the program, must fail.
    writeFile(file, "[PROJECT_INFO]\n  FILE_VERSION = 5.9.6\n[INIT]\n  [GENERAL]\n    DURATION = 3 d");
    Recorder rec;
    MorProject p;
    ASSERT_EQ(read(p, file), 0) << errorText << "\n" << rec.all();
    EXPECT_DOUBLE_EQ(p.init.duration.value, 3 * 86400.0);
}

// --- damaged files ----------------------------------------------------------------

TEST_F(ProjectFile, DamagedFilesNameTheLineAndStayUntouched) {
    // Valid text that the cases below damage in one place each, so a failure can be traced to that
    // change.
    const std::string good = readFile(EVERY_SECTION);
    struct Case {
        std::string name;
        std::string text;
        std::string expected;   // part of an error message
    };
    std::vector<Case> cases;
    {
        // a file written by the program, cut inside a line of the assignments
        const std::string written = readFile(MORVENA_SOURCE_DIR "/examples/projects/BrickWall_InteriorInsulation.qpj");
        // The last such line is taken, so the cut falls late in the file and everything before it
        // is intact.
        std::string::size_type pos = written.rfind("RANGE                    = 3 0 12 0");
        // Guards the substr() below: npos plus 30 would wrap around to a small number.
        ASSERT_NE(pos, std::string::npos);
        // 30 characters from the keyword leave "RANGE = 3 0" with its padding, half of the four
        // numbers. The expected line is the number of line breaks before it plus one.
        cases.push_back({"truncated", written.substr(0, pos + 30),
                         "ends inside line " + std::to_string(std::count(written.begin(), written.begin() + pos, '\n') + 1)});
    }
    {
        std::string t = good;
        // 17 is the length of the header with its line break, so the insertion starts right below
        // it.
        std::string::size_type pos = t.find("[DISCRETISATION]\n") + 17;
        t.insert(pos, "[MESH]\n  CELLS = 4\n");
        // Counted up to the inserted header, which therefore is the line the message has to name.
        const auto line = std::count(t.begin(), t.begin() + pos, '\n') + 1;
        cases.push_back({"unknown section", t, "Error in line " + std::to_string(line) + " of project file"});
    }
    {
        std::string t = good;
        std::string::size_type pos = t.find("DURATION = 2 a");
        // 14 is the length of the text that was searched for. The replacement stays on the same
        // line, so the line count is not affected.
        t.replace(pos, 14, "DURATION = two years");
        const auto line = std::count(t.begin(), t.begin() + pos, '\n') + 1;
        cases.push_back({"bad value", t, "Error in line " + std::to_string(line) +
                         " of project file"});
    }
    {
        std::string t = good;
        std::string::size_type pos = t.find("RANGE = 1 0 1 1");
        // Replaces the third of four numbers by a word, so a reader that stops at the first number
        // would miss it.
        t.replace(pos, 15, "RANGE = 1 0 one 1");
        const auto line = std::count(t.begin(), t.begin() + pos, '\n') + 1;
        cases.push_back({"bad range", t, "Error in line " + std::to_string(line) + " of project file"});
    }

    // away from its material files, the project reads with warnings only
    const fs::path file = dir / "damaged.qpj";
    for (const Case & c : cases) {
        writeFile(file, c.text);
        // Taken after the damaged text is written and compared after the read: the content could
        // be equal even if the file had been rewritten.
        const fs::file_time_type before = fs::last_write_time(file);
        Recorder rec;
        MorProject p;
        EXPECT_EQ(read(p, file), 1) << c.name;
        EXPECT_EQ(errorText, "Error reading project file '" + file.string() + "'!") << c.name;
        EXPECT_NE(rec.findPart(c.expected, ZBL::MSG_ERROR), nullptr) << c.name << "\n" << rec.all();
        EXPECT_EQ(readFile(file), c.text) << c.name;
        EXPECT_EQ(fs::last_write_time(file), before) << c.name;
        // Backups belong to saving; a failed read must not create one.
        EXPECT_FALSE(fs::exists(file.string() + ".bak")) << c.name;
        EXPECT_TRUE(p.modified) << c.name;
        EXPECT_EQ(folderContent(dir), std::vector<std::string>{"damaged.qpj"}) << c.name;
    }
}

TEST_F(ProjectFile, UnknownSectionIsReported) {
    const fs::path file = dir / "p.qpj";
    writeFile(file, "[PROJECT_INFO]\n  CREATED = x\n[OLD_STUFF]\n");
    Recorder rec;
    MorProject p;
    EXPECT_EQ(read(p, file), 1);
    // The same line is reported at three levels: a warning with section and line, the cause, and
    // the position in the file.
    EXPECT_NE(rec.findPart("Unknown section '[OLD_STUFF]' in line 3", ZBL::MSG_WARNING), nullptr) << rec.all();
    EXPECT_NE(rec.findPart("Unexpected data in this section: '[OLD_STUFF]'!", ZBL::MSG_ERROR), nullptr) << rec.all();
    EXPECT_NE(rec.findPart("Error in line 3 of project file", ZBL::MSG_ERROR), nullptr) << rec.all();
}

TEST_F(ProjectFile, FileCutAfterACompleteLineIsWarnedAbout) {
    const fs::path file = dir / "p.qpj";
    writeFile(file, "[PROJECT_INFO]\n\n  CREATED = x\n\n; " + STARS + "\n\n[ASSIGNMENTS]\n  [SELECTION]\n"
                     "    TYPE = MATERIAL\n");
    Recorder rec;
    MorProject p;
    EXPECT_EQ(read(p, file), 0);
    EXPECT_NE(rec.findPart("may be truncated after line 9 ('TYPE = MATERIAL')", ZBL::MSG_WARNING), nullptr)
        << rec.all();
}

// --- writing ----------------------------------------------------------------------

TEST_F(ProjectFile, WriteStartsWithProjectInfoAndClearsModified) {
    MorProject p;
    // An old version number must not survive: the file gets the version of the writing program.
    p.fileVersion = "4.0";
    CountingNotification n;
    p.changeNotify = &n;
    const fs::path file = dir / "new.qpj";
    p.write(ZBL::Path(file.string()));
    EXPECT_FALSE(p.modified);
    EXPECT_EQ(n.count, 1);
    const std::string text = readFile(file);
    // Searching backwards from position 0 can match only there, so this tests how the text begins.
    EXPECT_EQ(text.rfind("[PROJECT_INFO]\n\n  FILE_VERSION             = 5.9.6\n", 0), 0u) << text;
    // the project file member is the caller's to set
    EXPECT_FALSE(p.projectFile.isValid());
    // no temporary file stays behind, and there was nothing to back up
    EXPECT_EQ(folderContent(dir), std::vector<std::string>{"new.qpj"});
}

TEST_F(ProjectFile, SaveKeepsThePreviousFileAsBackup) {
    const fs::path file = dir / "wall.qpj";
    writeFile(file, "previous content\n");
    MorProject p;
    p.created = "first";
    p.write(ZBL::Path(file.string()));
    // The replaced file lives on under the added ending .bak.
    EXPECT_EQ(readFile(dir / "wall.qpj.bak"), "previous content\n");
    const std::string first = readFile(file);
    p.created = "second";
    p.write(ZBL::Path(file.string()));
    // A single generation is kept: the second save overwrites the older backup with the file that
    // the first save wrote.
    EXPECT_EQ(readFile(dir / "wall.qpj.bak"), first);
    EXPECT_NE(readFile(file).find("CREATED                  = second"), std::string::npos);
    EXPECT_EQ(folderContent(dir), (std::vector<std::string>{"wall.qpj", "wall.qpj.bak"}));
}

TEST_F(ProjectFile, BackupIsThePreviousFileWhateverNamesItHas) {
    // The backup may be the previous file under a second name; it must never
    // follow later changes of the project file or of the file's other names.
    struct Case {
        const char * name;
        bool otherName;     // the previous file has a second name already
        bool symlink;       // the project file is a symbolic link to it
    };
    const Case cases[] = {
        {"plain file", false, false},
        {"file with a second name", true, false},
        {"symbolic link", false, true},
    };
    for (const Case & c : cases) {
        // Each case has its own folder, so links and backups of one cannot influence the next.
        const fs::path sub = dir / c.name;
        fs::create_directories(sub);
        const fs::path file = sub / "wall.qpj";
        const fs::path real = sub / "real.qpj";
        // In the link case the content goes into the target, and the project file is then created
        // as a link to it.
        writeFile(c.symlink ? real : file, "previous content\n");
        if (c.symlink)
            fs::create_symlink(real, file);
        if (c.otherName)
            fs::create_hard_link(file, sub / "other.qpj");
        MorProject p;
        p.write(ZBL::Path(file.string()));
        EXPECT_EQ(readFile(sub / "wall.qpj.bak"), "previous content\n") << c.name;
        // Renaming the link itself would give a backup that still points to real.qpj and changes
        // with it.
        EXPECT_FALSE(fs::is_symlink(sub / "wall.qpj.bak")) << c.name;
        // the previous file's other names change: the backup stays
        if (c.otherName)
            writeFile(sub / "other.qpj", "changed in place\n");
        // Writes into the existing file. A backup that shared its data with this name would change
        // too, which the next check would catch.
        if (c.symlink)
            writeFile(real, "changed in place\n");
        EXPECT_EQ(readFile(sub / "wall.qpj.bak"), "previous content\n") << c.name;
        // a second save backs up the first one's file
        const std::string first = readFile(file);
        p.created = "second";
        p.write(ZBL::Path(file.string()));
        EXPECT_EQ(readFile(sub / "wall.qpj.bak"), first) << c.name;
        for (const std::string & name : folderContent(sub))
            EXPECT_EQ(name.find(".tmp"), std::string::npos) << c.name << ": " << name;
    }
}

TEST_F(ProjectFile, WriteIntoMissingFolderFails) {
    // A project that was just created counts as modified, and the failed write must leave that so.
    MorProject p;
    const fs::path file = dir / "no" / "such" / "p.qpj";
    try {
        p.write(ZBL::Path(file.string()));
        FAIL() << "no exception";
    }
    catch (ZBL::Exception & ex) {
        EXPECT_EQ(std::string(ex.what()), "Error writing project data to file '" + file.string() + "'!");
        EXPECT_STREQ(ex.location(), "[MorProject::write]");
    }
    EXPECT_TRUE(p.modified);
    // Neither the missing folders nor a temporary file may be created on the way to the failure.
    EXPECT_TRUE(folderContent(dir).empty());
}

TEST_F(ProjectFile, FailingSectionFailsTheSaveAndKeepsTheFile) {
    // each case breaks one section writer: by an exception, by leaving the
    // stream failed, or by reporting an error
    struct Case {
        const char * name;
        void (*breakIt)(MorProject &);
        const char * section;
    };
    // The lambdas capture nothing, so they convert to plain function pointers. The last kind of
    // failure raises no exception in the section writer, so write() itself has to notice the
    // reported error.
    const Case cases[] = {
        {"discretisation without steps", [](MorProject & p) { p.disc.xSteps.clear(); }, "[DISCRETISATION]"},
        {"comment with semicolon", [](MorProject & p) { p.comment = "a; b"; }, "[PROJECT_INFO]"},
        // the assignment writer reports the error and returns normally
        {"assignment without kind", [](MorProject & p) { p.assignments.push_back(MorSelection()); },
         "[ASSIGNMENTS]"},
    };
    for (const Case & c : cases) {
        const fs::path file = dir / "A" / "p.qpj";
        fs::create_directories(file.parent_path());
        writeFile(file, SMALL_PROJECT);
        MorProject p;
        ASSERT_EQ(read(p, file), 0) << errorText;

        // save into a sibling folder: the climate file path is moved first
        const fs::path target = dir / "B" / "p.qpj";
        // Broken after reading, so the project is valid apart from this one change.
        c.breakIt(p);
        const std::string msgs = failedSave(p, target);
        EXPECT_NE(msgs.find(std::string("Error writing section ") + c.section), std::string::npos)
            << c.name << "\n" << msgs;
        EXPECT_TRUE(p.modified) << c.name;
        EXPECT_EQ(readFile(target), "old content\n") << c.name;
        // Just the old file: the temporary one is removed, and no backup is made for a save that
        // did not happen.
        EXPECT_EQ(folderContent(target.parent_path()), std::vector<std::string>{"p.qpj"}) << c.name;
        // the stored paths are as before the failed save
        EXPECT_EQ(p.conditions.climateConditions[0].filename.str(), "$(PROJECT_DIR)/climate/out.ccd") << c.name;
        // Saving to B shifts the project directory while the sections are written. After the
        // failure it must be A again, or the restored climate path would resolve to the wrong
        // place.
        EXPECT_EQ(p.placeholders.projectDir().str(), (dir / "A").string()) << c.name;
        // The next case writes the same names and expects a target folder without leftovers.
        fs::remove_all(dir / "A");
        fs::remove_all(dir / "B");
    }
}

TEST_F(ProjectFile, ValueThatTheReaderWouldCutFailsTheSave) {
    // a ';' in a name or path would end the value on the next read: the save
    // is refused and the old file stays, whichever entry or move brings it in
    struct Case {
        const char * name;
        void (*breakIt)(MorProject &);
        const char * section;
    };
    // The bad character comes in through a plain name, an absolute path, a path with a placeholder
    // and an assignment, so each section's writer has to refuse it by itself.
    const Case cases[] = {
        {"climate condition name", [](MorProject & p) { p.conditions.climateConditions[0].name = "Out; side"; },
         "[CONDITIONS]"},
        {"climate file path", [](MorProject & p) {
             p.conditions.climateConditions[0].filename = ZBL::Path("/data/a;b/out.ccd"); }, "[CONDITIONS]"},
        {"output folder", [](MorProject & p) { p.outputs.outputFolder = ZBL::Path("$(PROJECT_DIR)/r;1"); },
         "[OUTPUTS]"},
        {"material assignment name", [](MorProject & p) { p.assignments[0].name = "VOID;x"; },
         "[ASSIGNMENTS]"},
        // saved from a folder with ';' into another one: the moved climate
        // file path climbs through the old folder
        {"move out of a folder with ';'", [](MorProject &) {}, "[CONDITIONS]"},
    };
    for (const Case & c : cases) {
        // The case is recognised by its name, which has to begin with "move"; the other names do
        // not.
        const bool fromSemicolonFolder = std::string(c.name).find("move") == 0;
        // For the move, the semicolon is in the source folder. Seen from B the climate file
        // becomes ../A;1/climate/out.ccd, so a project that read without trouble cannot be saved
        // there.
        const fs::path source = dir / (fromSemicolonFolder ? "A;1" : "A") / "p.qpj";
        fs::create_directories(source.parent_path());
        writeFile(source, SMALL_PROJECT);
        MorProject p;
        ASSERT_EQ(read(p, source), 0) << errorText;

        const fs::path target = dir / "B" / "p.qpj";
        c.breakIt(p);
        const std::string msgs = failedSave(p, target);
        EXPECT_NE(msgs.find(std::string("Error writing section ") + c.section), std::string::npos)
            << c.name << "\n" << msgs << "\n" << readFile(target);
        // The chain must also give the reason, so the user can tell which character to remove.
        EXPECT_NE(msgs.find("';' begins a comment in the project file"), std::string::npos) << c.name << "\n"
                                                                                          << msgs;
        EXPECT_TRUE(p.modified) << c.name;
        EXPECT_EQ(readFile(target), "old content\n") << c.name;
        EXPECT_EQ(p.placeholders.projectDir().str(), source.parent_path().string()) << c.name;
        fs::remove_all(source.parent_path());
        fs::remove_all(target.parent_path());
    }

    // the user's data folders are written as the machine has them, below a
    // home folder the user cannot rename: the save goes on
    const fs::path source = dir / "A" / "p.qpj";
    fs::create_directories(source.parent_path());
    writeFile(source, SMALL_PROJECT);
    MorProject p;
    ASSERT_EQ(read(p, source), 0) << errorText;
    // A data directory and not a project value: the rule about semicolons is not applied to it.
    p.placeholders.setPlaceholder(PathPlaceholders::USER_MATERIALS, ZBL::Path("/home/a;b/ZBL/material_data"));
    // The target is the file just read. failedSave() overwrites it first, which does no harm
    // because the project is already in memory.
    EXPECT_EQ(failedSave(p, dir / "A" / "p.qpj"), "saved");
    EXPECT_NE(readFile(source).find("USER_MATERIALS           = /home/a;b/ZBL/material_data"), std::string::npos);
}

// --- round trip -------------------------------------------------------------------

TEST_F(ProjectFile, EverySectionRoundTrip) {
    Recorder rec;
    MorProject original;
    ASSERT_EQ(read(original, EVERY_SECTION), 0) << errorText << "\n" << rec.all();
    // An empty search text matches any message, so this demands that no error was reported at all.
    EXPECT_EQ(rec.findPart("", ZBL::MSG_ERROR), nullptr) << rec.all();
    EXPECT_EQ(original.fileVersion, "5.0.1");
    EXPECT_EQ(original.created, "Mon Mar 04 10:00:00 2024");
    EXPECT_EQ(original.lastEdited, "");
    EXPECT_EQ(original.comment, "Test project with every section.\n\n"
                                "A line with = inside the comment stays comment text.\n"
                                "Leading blanks of comment lines are trimmed.");
    ASSERT_EQ(original.materials.size(), 2u);
    EXPECT_EQ(original.materials[0].name(), "Brick");
    // 1 marks a material kept in its own file, 0 one embedded in the project; both kinds have to
    // survive the round trip.
    EXPECT_EQ(original.materials[0].external(), 1);
    EXPECT_EQ(original.materials[1].name(), "Embedded lime plaster");
    EXPECT_EQ(original.materials[1].external(), 0);
    EXPECT_EQ(original.conditions.climateConditions.size(), 3u);
    EXPECT_EQ(original.conditions.fieldConditions.size(), 1u);
    EXPECT_EQ(original.conditions.contactConditions.size(), 1u);
    EXPECT_EQ(original.conditions.solutionDefinitions.size(), 1u);
    EXPECT_EQ(original.disc.xSteps.size(), 4u);
    EXPECT_EQ(original.outputs.files.size(), 1u);
    ASSERT_EQ(original.assignments.size(), 9u);
    // the material named by its full multi-language name follows the display name
    EXPECT_EQ(original.assignments[1].name, "Brick");
    // The rename is reported, because it changes the project compared to its file.
    EXPECT_NE(rec.findPart("Renaming material assignment 'EN: Brick |DE: Ziegel' to 'Brick'."), nullptr);
    EXPECT_EQ(original.assignments[8].name, "VOID");

    const fs::path b = dir / "B.qpj";
    const fs::path c = dir / "C.qpj";
    original.write(ZBL::Path(b.string()));
    MorProject second;
    ASSERT_EQ(read(second, b), 0) << errorText << "\n" << rec.all();
    second.write(ZBL::Path(c.string()));
    const std::string textB = readFile(b);
    // The first write brings version, order and layout into the program's form, so it cannot be
    // compared with the hand-made source. From then on, reading and writing must reproduce the
    // text byte for byte.
    EXPECT_EQ(textB, readFile(c));
    EXPECT_EQ(textB.rfind("[PROJECT_INFO]\n\n  FILE_VERSION             = 5.9.6\n", 0), 0u);

    // the content survived
    EXPECT_EQ(second.created, original.created);
    // The original had no such entry; the empty value comes back as this word.
    EXPECT_EQ(second.lastEdited, "unknown");
    EXPECT_EQ(second.comment, original.comment);
    // A fatal check, since the loop below indexes second by the size of the original.
    ASSERT_EQ(second.assignments.size(), original.assignments.size());
    // written grouped by kind, materials first, each group in list order
    std::vector<MorSelection> sorted(original.assignments.begin(), original.assignments.end());
    // Repeats the writer's grouping on a copy. The sort has to be stable, because assignments of
    // the same kind keep their list order.
    std::stable_sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i < sorted.size(); ++i)
        EXPECT_EQ(second.assignments[i], sorted[i]) << i;
    ASSERT_EQ(second.materials.size(), 2u);
    EXPECT_EQ(second.materials[0].name(), "Brick");
    EXPECT_EQ(second.materials[1].name(), "Embedded lime plaster");
    EXPECT_EQ(second.materials[1].external(), 0);
    EXPECT_EQ(second.conditions.climateConditions.size(), 3u);
    EXPECT_DOUBLE_EQ(second.init.duration.value, original.init.duration.value);
    EXPECT_EQ(second.init.startYear, 2001);
    // the output folder read first stays with the project
    EXPECT_EQ(second.outputs.outputFolder.str(), "$(PROJECT_DIR)/every_section.results");
}
