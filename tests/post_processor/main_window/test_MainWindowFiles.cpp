// The main window's parts without widgets: chart collections, the rows of
// chart buttons, the arrangement of chart windows, the version of a project
// file and the stand-alone program's command line.

#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "base/Exception.h"
#include "post_processor/main_window/ChartButtonLayout.h"
#include "post_processor/main_window/ChartCollection.h"
#include "post_processor/main_window/KurvexCommandLine.h"
#include "post_processor/main_window/ProjectFileVersion.h"
#include "post_processor/main_window/WindowArrangement.h"
#include "tests/support/TempFolder.h"

namespace {

std::string errorOf(const std::string & file) {
    try {
        ChartCollection::Read(file);
    }
    catch (const ZBL::Exception & e) {
        return e.what();
    }
    return std::string();
}

} // namespace

// --- chart collections ------------------------------------------------------------

TEST(ChartCollection, ChartFileLinesAndAbsoluteDataFilesWithLineEnds) {
    test_support::TempFolder folder("collection");
    std::vector<ChartCollection::Window> windows(3);
    windows[0].chartFilePath = "/data/wall.cht";
    windows[0].dataFiles = {"/data/ignored.out"};
    windows[1].dataFiles = {folder.file("a.out"), folder.file("b.out")};
    windows[2].chartFilePath = "/data/first.out";   // opened from data, never saved
    const std::string file = folder.file("c.chcol");
    ChartCollection::Write(file, windows);
    EXPECT_EQ(test_support::readFile(file),
              "/data/wall.cht\n" + folder.file("a.out") + "\n" + folder.file("b.out") + "\n/data/first.out\n");
    EXPECT_EQ(ChartCollection::Read(file),
              (std::vector<std::string>{"/data/wall.cht", folder.file("a.out"), folder.file("b.out"),
                                        "/data/first.out"}));
}

TEST(ChartCollection, RelativeDataFilesAreWrittenAbsolute) {
    std::vector<ChartCollection::Window> windows(1);
    windows[0].dataFiles = {"results/t.out"};
    const std::vector<std::string> lines = ChartCollection::Lines(windows);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].front(), '/');
    EXPECT_NE(lines[0].find("results/t.out"), std::string::npos);
}

TEST(ChartCollection, ReaderTakesCrLfBomAndSkipsEmptyLines) {
    test_support::TempFolder folder("collection");
    const std::string file = folder.write("c.chcol", "\xEF\xBB\xBF/a/x.cht\r\n\r\n  \n/a/y.out\r\n/a/z.out");
    EXPECT_EQ(ChartCollection::Read(file), (std::vector<std::string>{"/a/x.cht", "/a/y.out", "/a/z.out"}));
}

TEST(ChartCollection, ReaderRefusesDamagedFilesNamingFileAndLine) {
    test_support::TempFolder folder("collection");
    const std::string longLine(ChartCollection::MaxLineLength + 1, 'x');
    std::string manyLines;
    for (std::size_t i = 0; i <= ChartCollection::MaxLines; ++i)
        manyLines += "/a.out\n";
    const struct {
        const char * name;
        std::string content;
        std::string expected;
    } cases[] = {
        {"long.chcol", "/a.out\n" + longLine + "\n", "line 2: line longer than 4096 characters."},
        {"nul.chcol", std::string("/a.out\n/b\0.out\n", 15), "line 2: not a text line."},
        {"many.chcol", manyLines, "line 10001: more than 10000 entries."},
    };
    for (const auto & c : cases) {
        const std::string file = folder.write(c.name, c.content);
        const std::string error = errorOf(file);
        EXPECT_NE(error.find(file), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
    }
    EXPECT_EQ(errorOf(folder.file("missing.chcol")), "Cannot open chart collection '" + folder.file("missing.chcol") + "'.");
    // A huge file is refused before it is split into lines.
    const std::string huge(ChartCollection::MaxLines * (ChartCollection::MaxLineLength + 2) + 4, '\n');
    EXPECT_NE(errorOf(folder.write("huge.chcol", huge)).find("is too long"), std::string::npos);
}

TEST(ChartCollection, FailedWriteIsReportedAndKeepsTheOldFile) {
    test_support::TempFolder folder("collection");
    const std::string file = folder.write("old.chcol", "/old.cht\n");
    ASSERT_EQ(::chmod(folder.str().c_str(), 0500), 0);
    std::vector<ChartCollection::Window> windows(1);
    windows[0].chartFilePath = "/new.cht";
    bool thrown = false;
    if (::access(folder.str().c_str(), W_OK) == 0)
        thrown = true;      // running as root: the folder stays writable, nothing to check
    else {
        try {
            ChartCollection::Write(file, windows);
        }
        catch (const ZBL::Exception & e) {
            thrown = true;
            EXPECT_EQ(std::string(e.what()), "Cannot write file '" + file + "'.");
        }
    }
    ::chmod(folder.str().c_str(), 0700);
    EXPECT_TRUE(thrown);
    EXPECT_EQ(test_support::readFile(file), "/old.cht\n");
    EXPECT_THROW(ChartCollection::Write(folder.file("no/such/folder/c.chcol"), windows), ZBL::Exception);
}

TEST(ChartCollection, ChartFilesAreKnownByTheirExtensionAsWritten) {
    EXPECT_TRUE(ChartCollection::IsChartFile("/a/b.cht"));
    EXPECT_FALSE(ChartCollection::IsChartFile("/a/b.CHT"));
    EXPECT_FALSE(ChartCollection::IsChartFile("/a/b.out"));
    EXPECT_FALSE(ChartCollection::IsChartFile("/a.cht/b"));
}

// --- chart buttons -------------------------------------------------------------------

TEST(ChartButtonLayout, FiveButtonsInAWindow617WideMakeTwoRows) {
    const ChartButtonLayout layout(5, 617, 200, 25, 55, 29);
    EXPECT_EQ(layout.perRow, 3);
    EXPECT_EQ(layout.rows, 2);
    EXPECT_EQ(layout.buttonsHeight, 55);
    EXPECT_EQ(layout.clientHeight, 55 + 55 + 5);
    EXPECT_EQ(layout.minHeight, 55 + 55 + 46);
    EXPECT_EQ(layout.maxHeight, layout.minHeight);
    const int expected[5][2] = {{0, 29}, {200, 29}, {400, 29}, {0, 54}, {200, 54}};
    ASSERT_EQ(layout.positions.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(layout.positions[i].left, expected[i][0]) << i;
        EXPECT_EQ(layout.positions[i].top, expected[i][1]) << i;
    }
}

TEST(ChartButtonLayout, RowsCountEveryButton) {
    const struct {
        int count, width, perRow, rows;
    } cases[] = {
        {0, 617, 3, 0},
        {3, 617, 3, 1},
        {4, 617, 3, 2},
        {1, 150, 1, 1},     // narrower than a button: still one a row
        {3, 150, 1, 3},
        {12, 2200, 11, 2},  // the twelfth button gets a row of its own
    };
    for (const auto & c : cases) {
        const ChartButtonLayout layout(c.count, c.width, 200, 25, 55, 0);
        EXPECT_EQ(layout.perRow, c.perRow) << c.count << " in " << c.width;
        EXPECT_EQ(layout.rows, c.rows) << c.count << " in " << c.width;
        for (const ChartButtonLayout::Position & p : layout.positions)
            EXPECT_LE(p.left + 200, std::max(c.width, 200)) << c.count << " in " << c.width;
    }
}

// --- arrangement -----------------------------------------------------------------------

TEST(WindowArrangement, ArrangeAllFillsRowsAndShareTheLastRow) {
    const WindowArrangement arrangement({0, 0, 1200, 900}, 0, 100);
    const std::vector<WindowArrangement::Geometry> expected = {
        {0, 100, 400, 400}, {400, 100, 400, 400}, {800, 100, 400, 400}, {0, 500, 600, 400}, {600, 500, 600, 400}};
    EXPECT_EQ(arrangement.ArrangeAll(5), expected);
    EXPECT_EQ(arrangement.ArrangeAll(1), (std::vector<WindowArrangement::Geometry>{{0, 100, 1200, 800}}));
    EXPECT_TRUE(arrangement.ArrangeAll(0).empty());
}

TEST(WindowArrangement, TileAndCascadeUseTheRoomBelowTheMainWindow) {
    // A work area below a 40 pixel panel; the main window at its top.
    const WindowArrangement arrangement({0, 40, 1600, 1040}, 0, 120);
    EXPECT_EQ(arrangement.Top(), 160);
    EXPECT_EQ(arrangement.RoomHeight(), 880);
    EXPECT_EQ(arrangement.Tile(3, 1920),
              (std::vector<WindowArrangement::Geometry>{{0, 160, 640, 880}, {640, 160, 640, 880}, {1280, 160, 640, 880}}));
    EXPECT_EQ(arrangement.Cascade(1), (std::vector<WindowArrangement::Geometry>{{0, 160, 1600, 880}}));
    EXPECT_EQ(arrangement.Cascade(3), (std::vector<WindowArrangement::Geometry>{
                                          {0, 160, 1550, 830}, {25, 185, 1550, 830}, {50, 210, 1550, 830}}));
}

// --- project file version ----------------------------------------------------------------

TEST(ProjectFileVersion, ByFirstLineAndFileVersionLine) {
    test_support::TempFolder folder("project");
    const struct {
        const char * content;
        int version;
    } cases[] = {
        {"[MORVENA-ProjectFile]\n[GEOMETRY]\nX = 1\n", 4},
        {"[MORVENA-ProjectFile]\r\nX = 1\r\n", 4},
        {"[PROJECT_INFO]\n  FILE_VERSION = 5.9\n[DIRECTORIES]\n", 5},
        {"[MORVENA-ProjectFile]\nFILE_VERSION 5\nmore\n", 5},
        {"[PROJECT_INFO]\n  CREATED = today\n", 0},
        {"", 0},
    };
    for (const auto & c : cases)
        EXPECT_EQ(projectFileVersion(ZBL::Path(folder.write("p.qpj", c.content))), c.version) << c.content;
    EXPECT_EQ(projectFileVersion(ZBL::Path(folder.file("missing.qpj"))), 0);
}

// --- command line ---------------------------------------------------------------------------

TEST(KurvexCommandLine, TextTrimmedAndQuotesDropped) {
    const struct {
        const char * text;
        const char * file;
    } cases[] = {
        {"", ""},
        {" \t\r", ""},
        {"/a/b c.out", "/a/b c.out"},
        {"  \"/a/b c.out\"\t", "/a/b c.out"},
        {"\"/a/b.out", "/a/b.ou"},      // the last character goes, whatever it is
        {"\"", ""},
    };
    for (const auto & c : cases)
        EXPECT_EQ(KurvexCommandLine::FileOf(c.text).str(), c.file) << c.text;
    EXPECT_EQ(KurvexCommandLine::Join({"\"/a/b", "c.out\""}), "\"/a/b c.out\"");
    EXPECT_EQ(KurvexCommandLine::FileOf(KurvexCommandLine::Join({"\"/a/b", "c.out\""})).str(), "/a/b c.out");

    // a relative name is the file in the folder the program starts in, so
    // that its folder is never "." (started beside the file) or relative
    const std::string here = ZBL::Path::current().str();
    const struct {
        const char * text;
        const char * file;
    } relative[] = {
        {"c.out", "c.out"},
        {"./c.out", "c.out"},
        {"\"sub/c d.out\"", "sub/c d.out"},
        {"sub/../c.out", "c.out"},
    };
    for (const auto & c : relative) {
        const ZBL::Path file = KurvexCommandLine::FileOf(c.text);
        EXPECT_TRUE(file.isAbsolute()) << c.text;
        EXPECT_EQ(file.str(), here + "/" + c.file) << c.text;
        EXPECT_EQ(file.parentPath().str(), ZBL::Path(here + "/" + c.file).parentPath().str()) << c.text;
    }
}

TEST(KurvexCommandLine, KindByExtensionAsWritten) {
    using Kind = KurvexCommandLine::FileKind;
    EXPECT_EQ(KurvexCommandLine::KindOf(ZBL::Path("/p/wall.qpj")), Kind::Project);
    EXPECT_EQ(KurvexCommandLine::KindOf(ZBL::Path("/p/wall.cht")), Kind::ChartFile);
    EXPECT_EQ(KurvexCommandLine::KindOf(ZBL::Path("/p/wall.QPJ")), Kind::DataFile);
    EXPECT_EQ(KurvexCommandLine::KindOf(ZBL::Path("/p/wall.Cht")), Kind::DataFile);
    EXPECT_EQ(KurvexCommandLine::KindOf(ZBL::Path("/p/wall.out")), Kind::DataFile);
    EXPECT_EQ(KurvexCommandLine::KindOf(ZBL::Path("/p/noext")), Kind::DataFile);
}
