// Moving the paths stored relative to the project folder when a project is
// saved into another folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/Exception.h"
#include "base/MessageHandler.h"
#include "model/MorProject.h"
#include "tests/support/MessageCapture.h"

using namespace MORVENA;
namespace fs = std::filesystem;

namespace {

using Recorder = test_support::MessageCapture;

// The type is fixed to TEMPER because the tests vary only the kind and the file. The file string
// is stored as given, so a placeholder in it stays unresolved until a test moves or resolves it.
MorClimateCond climateCond(MorClimateCond::kind_t kind, const std::string & file) {
    MorClimateCond c;
    c.type = MorClimateCond::TEMPER;
    c.kind = kind;
    c.name = "Outdoor";
    c.filename = ZBL::Path(file);
    return c;
}

// Sets a name and a path and nothing else, which is enough for the material to count as external
// in ProjectPaths below. The named file need not exist.
MaterialDescription materialReference(const std::string & file) {
    MaterialDescription m;
    m.setName("Brick");
    m.setFilePath(ZBL::Path(file));
    return m;
}

} // namespace


// Each row is moved from /t/A to /t/B. The flag in the third column decides whether the message
// about a missing placeholder is expected once or not at all.
TEST(ProjectRelocation, OnePath) {
    struct Case {
        const char * path;
        const char * expected;
        bool movesPath;     // false: the path does not take part
    };
    // In the first row the path means /t/A/climate/out.ccd, which seen from /t/B is
    // ../A/climate/out.ccd. The brace form is accepted as input but comes back as $(PROJECT_DIR).
    // In the third row /t/A/../shared and /t/B/../shared are the same folder, so the text stays
    // the same although the path takes part.
    const Case cases[] = {
        {"$(PROJECT_DIR)/climate/out.ccd", "$(PROJECT_DIR)/../A/climate/out.ccd", true},
        {"{PROJECT_DIR}/x.m6", "$(PROJECT_DIR)/../A/x.m6", true},
        {"$(PROJECT_DIR)/../shared/x.m6", "$(PROJECT_DIR)/../shared/x.m6", true},
        {"/data/climate/out.ccd", "/data/climate/out.ccd", false},
        {"$(MATERIALS_DIR)/Brick.m6", "$(MATERIALS_DIR)/Brick.m6", false},
        {"", "", false},
    };
    for (const Case & c : cases) {
        // A new recorder for each row keeps the messages of earlier rows out of the count.
        Recorder rec;
        ZBL::Path p(c.path);
        // True means that nothing failed, not that the path changed: absolute paths, other
        // placeholders and the empty path return it too.
        EXPECT_TRUE(updateProjectDirRelativePath(p, ZBL::Path("/t/A"), ZBL::Path("/t/B"))) << c.path;
        EXPECT_EQ(p.str(), c.expected) << c.path;
        // For the ../shared row this count is the only check that tells a path that was worked out
        // again from one that was skipped, since its text is equal before and after.
        EXPECT_EQ(rec.count("No placeholder PROJECT_DIR in path"), c.movesPath ? 0 : 1) << c.path;
    }
}

// The old folder is the parent of the new one. The path means /t/B/sub/x.ccd, which lies inside
// /t/B, so the result has to be sub/x.ccd without a detour through "../B".
TEST(ProjectRelocation, PathIntoTheNewFolderAndBelowIt) {
    ZBL::Path p("$(PROJECT_DIR)/B/sub/x.ccd");
    EXPECT_TRUE(updateProjectDirRelativePath(p, ZBL::Path("/t"), ZBL::Path("/t/B")));
    EXPECT_EQ(p.str(), "$(PROJECT_DIR)/sub/x.ccd");
}

// No relative path leads from a folder on drive D: to /t/A. The path is then resolved against the
// old folder, so it still names the same file, and the caller learns of it through the false
// result and a warning.
TEST(ProjectRelocation, PathThatCannotBeMadeRelativeBecomesAbsolute) {
    Recorder rec;
    ZBL::Path p("$(PROJECT_DIR)/climate/out.ccd");
    EXPECT_FALSE(updateProjectDirRelativePath(p, ZBL::Path("/t/A"), ZBL::Path("D:/B")));
    EXPECT_EQ(p.str(), "/t/A/climate/out.ccd");
    const Recorder::Entry * e = rec.findPart("Cannot create relative path while updating project internal directories.\n");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->type, ZBL::MSG_WARNING);
}

TEST(ProjectRelocation, ProjectPaths) {
    MorProject p;
    p.conditions.climateConditions.push_back(climateCond(MorClimateCond::DATLINEAR, "$(PROJECT_DIR)/climate/out.ccd"));
    p.conditions.climateConditions.push_back(climateCond(MorClimateCond::CONSTANT, "$(PROJECT_DIR)/climate/old.ccd"));
    p.conditions.climateConditions.push_back(climateCond(MorClimateCond::DATLINEAR, "/abs/in.ccd"));
    p.materials.push_back(materialReference("$(PROJECT_DIR)/mat/Brick.m6"));
    p.materials.push_back(materialReference("$(MATERIALS_DIR)/Lime.m6"));
    // An embedded material has no file. The checks below make sure that the update neither gives
    // it a path nor turns it into an external one.
    MaterialDescription embedded;
    embedded.setName("Embedded");
    embedded.makeEmbedded();
    p.materials.push_back(embedded);

    // Created after the project is filled, so the count at the end covers the messages of the
    // update alone.
    Recorder rec;
    EXPECT_TRUE(p.updateProjectPaths(ZBL::Path("/t/A"), ZBL::Path("/t/B")));
    EXPECT_EQ(p.conditions.climateConditions[0].filename.str(), "$(PROJECT_DIR)/../A/climate/out.ccd");
    // only tabulated climate data take part
    EXPECT_EQ(p.conditions.climateConditions[1].filename.str(), "$(PROJECT_DIR)/climate/old.ccd");
    EXPECT_EQ(p.conditions.climateConditions[2].filename.str(), "/abs/in.ccd");
    EXPECT_EQ(p.materials[0].filePath().str(), "$(PROJECT_DIR)/../A/mat/Brick.m6");
    EXPECT_EQ(p.materials[0].external(), 1);
    EXPECT_EQ(p.materials[1].filePath().str(), "$(MATERIALS_DIR)/Lime.m6");
    EXPECT_FALSE(p.materials[2].filePath().isValid());
    EXPECT_EQ(p.materials[2].external(), 0);
    // the absolute climate path, the other placeholder and the embedded material
    EXPECT_EQ(rec.count("No placeholder PROJECT_DIR in path"), 3);
}

// The brace form serves as a marker here: had the path been worked out again, it would have come
// back as $(PROJECT_DIR), as in OnePath. Its survival and the empty message list show that equal
// folders leave the paths untouched.
TEST(ProjectRelocation, SameFolderChangesNothing) {
    MorProject p;
    p.conditions.climateConditions.push_back(climateCond(MorClimateCond::DATLINEAR, "{PROJECT_DIR}/climate/out.ccd"));
    Recorder rec;
    EXPECT_TRUE(p.updateProjectPaths(ZBL::Path("/t/A"), ZBL::Path("/t/A")));
    EXPECT_EQ(p.conditions.climateConditions[0].filename.str(), "{PROJECT_DIR}/climate/out.ccd");
    EXPECT_TRUE(rec.entries.empty());
}

TEST(ProjectRelocation, FailuresAreWarnedAbout) {
    MorProject p;
    p.conditions.climateConditions.push_back(climateCond(MorClimateCond::DATLINEAR, "$(PROJECT_DIR)/c.ccd"));
    p.materials.push_back(materialReference("$(PROJECT_DIR)/m.m6"));
    Recorder rec;
    // Unlike updateProjectDirRelativePath, which returns false in this situation, the update of
    // the whole project still returns true. A caller can notice the switch to absolute paths only
    // from the warnings.
    EXPECT_TRUE(p.updateProjectPaths(ZBL::Path("/t/A"), ZBL::Path("D:/B")));
    EXPECT_EQ(p.conditions.climateConditions[0].filename.str(), "/t/A/c.ccd");
    EXPECT_EQ(p.materials[0].filePath().str(), "/t/A/m.m6");
    // The texts are matched literally, spelling included, so a change to either message has to be
    // made here too.
    EXPECT_NE(rec.findPart("Cannot update realative path for climate directory:\n/t/A/c.ccd\nAbsolut path used"), nullptr);
    EXPECT_NE(rec.findPart("Cannot update realtive path for material directory:\n/t/A/m.m6"), nullptr);
}

TEST(ProjectRelocation, SavingIntoASiblingFolder) {
    std::string tmpl = (fs::temp_directory_path() / "projreloc_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    // mkdtemp replaces the six X in the buffer of tmpl, so the path may be taken from the string
    // only after that call.
    const fs::path root = tmpl;
    fs::create_directories(root / "A");
    fs::create_directories(root / "B");
    {
        // The inner block closes the stream, so the whole text is on disk before the project is
        // read. The climate file it names is never created; reading and saving work without it.
        std::ofstream out(root / "A" / "p.qpj");
        out << "[CONDITIONS]\n"
               "  [CLIMATE_CONDITIONS]\n"
               "    [CLIMATE_COND]\n"
               "      TYPE = TEMPER\n"
               "      NAME = Outdoor\n"
               "      KIND = DATLINEAR\n"
               "      FILENAME = $(PROJECT_DIR)/climate/out.ccd\n";
    }
    MorProject p;
    std::string err;
    ASSERT_EQ(p.read(ZBL::Path((root / "A" / "p.qpj").string()), err), 0) << err;
    // No separate call moves the paths: write does it itself when the target folder differs from
    // the one read from.
    p.write(ZBL::Path((root / "B" / "p.qpj").string()));
    // The placeholder has to follow the file, because the paths held in p are now relative to B
    // and would resolve wrongly against A.
    EXPECT_EQ(p.placeholders.projectDir().str(), (root / "B").string());

    std::ifstream in(root / "B" / "p.qpj");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("FILENAME                 = $(PROJECT_DIR)/../A/climate/out.ccd\n"), std::string::npos)
        << text.str();
    fs::remove_all(root);
}

namespace {

/*! The material and climate data files that \a p names, resolved and made
    canonical: the files the project works with, wherever it is stored. */
std::vector<std::string> referencedFiles(const MorProject & p) {
    // Materials come first, then climate files, each in project order, so two lists can be
    // compared entry by entry. Making the paths canonical removes the ".." parts, so that C/../B/x
    // and B/x count as the same file.
    std::vector<std::string> files;
    for (const MaterialDescription & m : p.materials)
        files.push_back(fs::weakly_canonical(p.placeholders.resolve(m.filePath()).str()).string());
    for (const MorClimateCond & c : p.conditions.climateConditions)
        if (c.filename.isValid())
            files.push_back(fs::weakly_canonical(p.placeholders.resolve(c.filename).str()).string());
    return files;
}

} // namespace

TEST(ProjectRelocation, SavingOneProjectIntoSeveralFoldersInTurn) {
    // Each save moves the stored paths from the folder of the file written
    // last; moving them from the folder read from again repeated a folder
    // component on the second save and one more on every further save.
    std::string tmpl = (fs::temp_directory_path() / "projreloc_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    const fs::path root = tmpl;
    fs::create_directories(root / "B" / "deeper");
    fs::create_directories(root / "C");
    const fs::path example = fs::path(MORVENA_SOURCE_DIR) / "examples" / "projects" / "BrickWall_InteriorInsulation.qpj";

    MorProject p;
    std::string err;
    ASSERT_EQ(p.read(ZBL::Path(example.string()), err), 0) << err;
    // Taken before the first save, so it holds the files as the example project names them and
    // serves as the reference for every later comparison.
    const std::vector<std::string> original = referencedFiles(p);
    // Guards against a comparison of empty or short lists, which would pass without proving
    // anything.
    ASSERT_GE(original.size(), 4u + 5u) << "four materials and the climate files";
    for (const std::string & f : original)
        ASSERT_TRUE(fs::is_regular_file(f)) << f;

    // The targets differ in depth, and B/deeper comes twice, so the paths gain and lose ".." parts
    // and one save returns to a folder used before, over an existing file. The last target is the
    // parent of the others.
    const fs::path targets[] = { root / "B" / "deeper" / "wall.qpj", root / "C" / "wall.qpj",
                                 root / "B" / "deeper" / "wall.qpj", root / "wall.qpj" };
    for (const fs::path & target : targets) {
        SCOPED_TRACE(target.string());
        p.write(ZBL::Path(target.string()));
        // The object in memory and the file on disk are checked separately, as one could be right
        // while the other is wrong. The same object is saved again in the next round, so an error
        // in it would carry over.
        EXPECT_EQ(referencedFiles(p), original) << "the saved project object keeps its files";
        MorProject back;
        ASSERT_EQ(back.read(ZBL::Path(target.string()), err), 0) << err;
        EXPECT_EQ(referencedFiles(back), original) << "the saved file names the same files";
    }
    // the caller may set the project file member after a save, as the main
    // window does: the next save moves the paths from there as well
    p.projectFile = ZBL::Path((root / "wall.qpj").string());
    p.write(ZBL::Path((root / "C" / "wall.qpj").string()));
    MorProject back;
    ASSERT_EQ(back.read(ZBL::Path((root / "C" / "wall.qpj").string()), err), 0) << err;
    EXPECT_EQ(referencedFiles(back), original);
    fs::remove_all(root);
}
