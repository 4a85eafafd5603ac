// File-system operations of ZBL::Path: queries, current directory, creating,
// removing (with its guards) and copying.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/Message.h"
#include "base/MessageHandler.h"
#include "base/MessageHandlerRegistry.h"
#include "base/Path.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

using ZBL::Path;
namespace fs = std::filesystem;
using test_support::readFile;
using test_support::writeFile;

namespace {

// Gives each test its own empty folder and a handler that records messages. The current directory,
// HOME and the registered handler belong to the whole process, so SetUp notes or replaces them and
// TearDown has to undo what a test changed.
class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedCwd = fs::current_path();
        char tmpl[] = "/tmp/morvena_fs_XXXXXX";
        ASSERT_NE(nullptr, ::mkdtemp(tmpl));
        // The resolved form is needed because tests compare it with Path::current(): the system
        // reports the current directory without symbolic links, which would differ if /tmp were a
        // link.
        dir = fs::canonical(tmpl);
        const char * home = std::getenv("HOME");
        // A copy, since a later setenv in a test may invalidate the pointer that getenv returned.
        savedHome = home != nullptr ? home : "";
        hadHome = home != nullptr;
        ZBL::MessageHandlerRegistry::instance().setMessageHandler(&handler);
    }
    void TearDown() override {
        // The registry was given the address of a member of this fixture, so it must let go of it
        // before the fixture is destroyed.
        ZBL::MessageHandlerRegistry::instance().setDefaultMsgHandler();
        // Comes before the folder is deleted, because a test may have left the current directory
        // inside it.
        fs::current_path(savedCwd);
        if (hadHome)
            ::setenv("HOME", savedHome.c_str(), 1);
        std::error_code ec;
        // Deleting entries needs write and search permission on the folder, so the owner's rights
        // are added first. The error code keeps a failure here from throwing out of the cleanup.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }
    Path at(const std::string & rel) const { return Path((dir / rel).string()); }

    fs::path savedCwd;
    fs::path dir;
    std::string savedHome;
    bool hadHome = false;
    test_support::MessageCapture handler;
};

} // namespace

TEST_F(FileSystemTest, Queries) {
    writeFile(dir / "f.txt", "hello");
    writeFile(dir / "empty.txt", "");
    fs::create_directory(dir / "d");

    // The codes are 1 for a file, 0 for a folder and 2 for a path that does not exist.
    EXPECT_EQ(1, at("f.txt").fileType());
    EXPECT_EQ(0, at("d").fileType());
    EXPECT_EQ(2, at("missing").fileType());
    EXPECT_TRUE(at("f.txt").isFile());
    EXPECT_FALSE(at("d").isFile());
    EXPECT_TRUE(at("d").isDirectory());
    EXPECT_TRUE(at("d").exists());
    EXPECT_FALSE(at("missing").exists());
    EXPECT_FALSE(Path().exists());

    EXPECT_EQ(5, at("f.txt").fileSize());
    EXPECT_EQ(0, at("empty.txt").fileSize());
    // The size -1 stands for "no file", so that 0 remains the size of an empty file.
    EXPECT_EQ(-1, at("d").fileSize());
    EXPECT_EQ(-1, at("missing").fileSize());

    // sizes beyond 32 bits (a sparse file takes no space)
    {
        const fs::path big = dir / "big.bin";
        int fd = ::open(big.c_str(), O_CREAT | O_WRONLY, 0600);
        ASSERT_GE(fd, 0);
        // 5368709120 is 5 * 2^30. Cut to 32 bits it would become 1073741824, so a narrow type
        // anywhere on the way would show.
        ASSERT_EQ(0, ::ftruncate(fd, 5368709120LL));
        ::close(fd);
        EXPECT_EQ(5368709120LL, Path(big.string()).fileSize());
    }

    // file times are 64-bit: a time after 2038 survives
    EXPECT_EQ(0, at("missing").lastWriteTime());
    // Larger than 2147483647, the last second a signed 32-bit time can hold.
    const std::int64_t year2100 = 4102444800LL;
    struct timespec times[2];
    times[0].tv_sec = static_cast<time_t>(year2100);
    times[0].tv_nsec = 0;
    // utimensat takes the access time first and the modification time second. Both are set alike;
    // lastWriteTime() must return the second.
    times[1] = times[0];
    ASSERT_EQ(0, ::utimensat(AT_FDCWD, (dir / "f.txt").c_str(), times, 0));
    EXPECT_EQ(year2100, at("f.txt").lastWriteTime());
    EXPECT_EQ(year2100, at("f.txt").fileTime());

    // no drive letters here
    EXPECT_EQ(0, Path("C:").driveType());
    EXPECT_EQ(7, Path("C:/x").driveType());
    EXPECT_FALSE(Path("C:").isDrive());
    EXPECT_TRUE(handler.entries.empty());
}

TEST_F(FileSystemTest, CurrentDirectory) {
    ASSERT_TRUE(Path::setCurrent(Path(dir.string())));
    EXPECT_EQ(dir.string(), Path::current().str());

    // A failed change reports exactly one error and leaves the current directory where it was.
    EXPECT_FALSE(Path::setCurrent(at("missing")));
    ASSERT_EQ(1u, handler.entries.size());
    EXPECT_EQ("Path not found", handler.entries[0].text);
    EXPECT_EQ(ZBL::MSG_ERROR, handler.entries[0].type);
    EXPECT_EQ("[setCurrent()]", handler.entries[0].functionId);
    EXPECT_EQ(dir.string(), Path::current().str());
}

TEST_F(FileSystemTest, MakePath) {
    fs::create_directory(dir / "a");
    // Only "a" exists, so both missing levels have to be created in one call.
    EXPECT_TRUE(at("a/b/c").makePath());
    EXPECT_TRUE(fs::is_directory(dir / "a/b/c"));
    // An existing folder counts as success, which lets callers use makePath without asking first.
    EXPECT_TRUE(at("a/b/c").makePath());            // exists already

    writeFile(dir / "file.txt", "x");
    EXPECT_FALSE(at("file.txt").makePath());
    EXPECT_FALSE(at("file.txt/sub").makePath());    // parent is a file
    EXPECT_FALSE(Path().makePath());

    // relative to the current directory
    fs::current_path(dir);
    EXPECT_TRUE(Path("r1/r2").makePath());
    EXPECT_TRUE(fs::is_directory(dir / "r1/r2"));

    // a drive that does not exist gives false, never an exception
    handler.entries.clear();
    // Starts as true so that the false expected below can only come from the call.
    bool made = true;
    EXPECT_NO_THROW(made = Path("Q:/x").makePath());
    EXPECT_FALSE(made);
    // The current directory is dir at this point. A drive name taken for an ordinary relative name
    // would have left a folder "Q:" here.
    EXPECT_FALSE(fs::exists(dir / "Q:"));
    ASSERT_FALSE(handler.entries.empty());
    EXPECT_EQ("[ZBL_Path::makePath]", handler.entries[0].functionId);
}

// A folder the system refuses to create is reported with the system's reason
// and the folder on the first line.
TEST_F(FileSystemTest, MakePathReportsTheSystemErrorAndTheFolder) {
    // The usual Linux file systems allow 255 bytes for one name, so 300 are refused with
    // ENAMETOOLONG, whatever rights the user has.
    const std::string name = (dir / std::string(300, 'x')).string();     // longer than a name may be
    handler.entries.clear();
    EXPECT_FALSE(Path(name).makePath());
    ASSERT_EQ(1u, handler.entries.size());
    // The reason is taken from strerror and not written out, so the test does not depend on the
    // wording or language of the system.
    EXPECT_EQ(std::string(std::strerror(ENAMETOOLONG)) + ": '" + name + "'\nError in CreateDirectoryW().",
              handler.entries[0].text);
    EXPECT_EQ(ZBL::MSG_ERROR, handler.entries[0].type);
    EXPECT_EQ("[ZBL_Path::makePath]", handler.entries[0].functionId);
}

TEST_F(FileSystemTest, RemoveFilesAndTrees) {
    writeFile(dir / "f.txt", "x");
    fs::create_directories(dir / "t/sub/deeper");
    writeFile(dir / "t/sub/deeper/g.txt", "y");

    EXPECT_TRUE(at("f.txt").remove());
    EXPECT_FALSE(fs::exists(dir / "f.txt"));
    // One call removes the folder with everything below it, down to the file in "deeper".
    EXPECT_TRUE(at("t").remove());
    EXPECT_FALSE(fs::exists(dir / "t"));
    EXPECT_TRUE(handler.entries.empty());

    // With true the missing path is not reported, but the result is still false. Without it the
    // same call adds one error.
    EXPECT_FALSE(at("missing").remove(true));
    EXPECT_TRUE(handler.entries.empty());
    EXPECT_FALSE(at("missing").remove());
    ASSERT_EQ(1u, handler.entries.size());
    EXPECT_EQ("Cannot remove '" + (dir / "missing").string() + "'.\n'File doesn't exist' !", handler.entries[0].text);
    EXPECT_EQ(ZBL::MSG_ERROR, handler.entries[0].type);
    EXPECT_EQ("[Path::remove]", handler.entries[0].functionId);
}

TEST_F(FileSystemTest, RemoveMovesCurrentDirectoryOutOfTheTree) {
    fs::create_directories(dir / "d/sub");
    writeFile(dir / "x.txt", "x");
    // The current directory lies two levels inside the tree that is about to go, not only at its
    // top.
    fs::current_path(dir / "d/sub");
    EXPECT_TRUE(at("d").remove());
    EXPECT_FALSE(fs::exists(dir / "d"));
    // The current directory ends up in the parent of the removed folder, so the process is not
    // left in a place that no longer exists.
    EXPECT_EQ(dir.string(), Path::current().str());

    // removing something below the current directory leaves it alone
    fs::create_directories(dir / "e/f");
    fs::current_path(dir / "e");
    EXPECT_TRUE(at("e/f").remove());
    EXPECT_EQ((dir / "e").string(), Path::current().str());
}

TEST_F(FileSystemTest, RemoveRefusesDangerousPaths) {
    fs::create_directories(dir / "home/u/data");
    ::setenv("HOME", (dir / "home/u").c_str(), 1);
    // The relative path "home/u/data/.." in the table is meant from here, and so leads to the home
    // folder.
    fs::current_path(dir);

    // Only with this name registered do "$(PROJECT_DIR)" and "{PROJECT_DIR}" count as
    // placeholders. The folder "{x}" further down has the same braces but no registered name, and
    // can be removed.
    Path::registerPlaceholderName("PROJECT_DIR");
    struct Refused { Path path; const char * reason; };
    // Several spellings hide their target: "/tmp/.." is the root and "home/u/data/.." the home
    // folder. The guards therefore have to judge the resolved path and not the text. The folder
    // "home" is refused because removing it would take the home folder with it.
    const Refused cases[] = {
        { Path(),                   "Empty path" },
        { Path("/"),                "Refusing to remove a root folder" },
        { Path("/tmp/.."),          "Refusing to remove a root folder" },
        { Path("C:"),               "Refusing to remove a root folder" },
        { at("home/u"),             "Refusing to remove a home folder or a folder that contains it" },
        { at("home"),               "Refusing to remove a home folder or a folder that contains it" },
        { Path("home/u/data/.."),   "Refusing to remove a home folder or a folder that contains it" },
        { at("$(PROJECT_DIR)"),     "Path holds unresolved placeholders" },
        { at("{PROJECT_DIR}/x"),    "Path holds unresolved placeholders" },
    };
    for (const Refused & c : cases) {
        handler.entries.clear();
        // Set again for each case, so that a false from the case before cannot pass for a result.
        bool removed = true;
        EXPECT_NO_THROW(removed = c.path.remove());
        EXPECT_FALSE(removed) << c.path.str();
        ASSERT_EQ(1u, handler.entries.size()) << c.path.str();
        EXPECT_EQ("Cannot remove '" + c.path.str() + "'.\n'" + c.reason + "' !", handler.entries[0].text);
        EXPECT_EQ("[Path::remove]", handler.entries[0].functionId);
    }
    // The innermost folder is still there, so none of the refused calls deleted a part before
    // giving up.
    EXPECT_TRUE(fs::exists(dir / "home/u/data"));
    // below the home folder removing works, also for a folder named in
    // braces that is no placeholder
    fs::create_directories(dir / "home/u/data/{x}/sub");
    handler.entries.clear();
    EXPECT_TRUE(at("home/u/data/{x}").remove());
    EXPECT_TRUE(handler.entries.empty());
    EXPECT_FALSE(fs::exists(dir / "home/u/data/{x}"));
    EXPECT_TRUE(at("home/u/data").remove());
}

TEST_F(FileSystemTest, RemoveNeverFollowsSymbolicLinks) {
    fs::create_directories(dir / "outside");
    writeFile(dir / "outside/keep.txt", "keep");
    fs::create_directories(dir / "tree/sub");
    // The link lies inside the tree, where a recursive removal that entered linked folders would
    // delete keep.txt outside it.
    fs::create_directory_symlink(dir / "outside", dir / "tree/sub/link");
    fs::create_directory_symlink(dir / "outside", dir / "toplink");

    EXPECT_TRUE(at("tree").remove());
    EXPECT_FALSE(fs::exists(dir / "tree"));
    EXPECT_EQ("keep", readFile(dir / "outside/keep.txt"));

    // a link given itself is removed, its target stays
    EXPECT_TRUE(at("toplink").remove());
    // is_symlink looks at the link itself, while exists would answer for its target.
    EXPECT_FALSE(fs::is_symlink(dir / "toplink"));
    EXPECT_EQ("keep", readFile(dir / "outside/keep.txt"));

    // a link to the home folder may be removed; the home folder stays
    fs::create_directories(dir / "home/u");
    ::setenv("HOME", (dir / "home/u").c_str(), 1);
    fs::create_directory_symlink(dir / "home/u", dir / "homelink");
    // The home guard does not apply to the link's target: only the link goes away, so the home
    // folder is not in danger. The same folder given by its real path is refused.
    EXPECT_TRUE(at("homelink").remove());
    EXPECT_TRUE(fs::is_directory(dir / "home/u"));
}

TEST_F(FileSystemTest, CopyFile) {
    fs::create_directories(dir / "a");
    fs::create_directories(dir / "b");
    writeFile(dir / "a/f.txt", "new");

    // Copying onto itself and copying a missing file both give false without a message, so a
    // caller learns of it from the result alone.
    EXPECT_FALSE(at("a/f.txt").copy(at("a")));            // its own folder
    EXPECT_FALSE(at("a/missing.txt").copy(at("b")));
    EXPECT_TRUE(handler.entries.empty());

    // A target that is a folder receives the file under its old name.
    EXPECT_TRUE(at("a/f.txt").copy(at("b")));
    EXPECT_EQ("new", readFile(dir / "b/f.txt"));
    EXPECT_TRUE(handler.entries.empty());

    writeFile(dir / "b/old.txt", "old content");
    // A target that is an existing file is replaced, and a single warning announces it; the result
    // is still true.
    EXPECT_TRUE(at("a/f.txt").copy(at("b/old.txt")));
    EXPECT_EQ("new", readFile(dir / "b/old.txt"));
    ASSERT_EQ(1u, handler.entries.size());
    EXPECT_EQ("We will overwrite " + (dir / "b/old.txt").string(), handler.entries[0].text);
    EXPECT_EQ(ZBL::MSG_WARNING, handler.entries[0].type);
    EXPECT_EQ("[Path::copy]", handler.entries[0].functionId);

    // The owner's execute right is chosen because a newly created data file would not normally
    // have it, so it can only appear on the copy if the permissions are carried over.
    fs::permissions(dir / "a/f.txt", fs::perms::owner_all | fs::perms::group_read, fs::perm_options::replace);
    EXPECT_TRUE(at("a/f.txt").copy(at("b/renamed.txt")));
    EXPECT_EQ("new", readFile(dir / "b/renamed.txt"));
    EXPECT_EQ(fs::perms::owner_all | fs::perms::group_read, fs::status(dir / "b/renamed.txt").permissions());
    // an empty file is copied too
    writeFile(dir / "a/empty.txt", "");
    // The target still holds "new" from the copy before, so its content has to be cut to nothing
    // and not merely written over.
    EXPECT_TRUE(at("a/empty.txt").copy(at("b/renamed.txt")));
    EXPECT_EQ("", readFile(dir / "b/renamed.txt"));
    // no temporary files stay behind
    std::size_t count = 0;
    for (const auto & e : fs::directory_iterator(dir / "b")) {
        (void)e;
        ++count;
    }
    // The three are f.txt, old.txt and renamed.txt; a leftover working file would raise the count.
    EXPECT_EQ(3u, count);

    // relative spellings of the same folder are recognised
    fs::current_path(dir / "a");
    EXPECT_FALSE(Path("f.txt").copy(Path(".")));
}

TEST_F(FileSystemTest, CopyDirectoryContents) {
    fs::create_directories(dir / "src/sub");
    writeFile(dir / "src/one.txt", "1");
    writeFile(dir / "src/sub/two.txt", "2");
    fs::create_directories(dir / "outside");
    fs::create_directory_symlink(dir / "outside", dir / "src/link");

    // The folder dst does not exist yet and is created by the copy.
    EXPECT_TRUE(at("src").copy(at("dst")));
    EXPECT_EQ("1", readFile(dir / "dst/one.txt"));
    EXPECT_EQ("2", readFile(dir / "dst/sub/two.txt"));
    // The contents of src go directly into dst, with no folder "src" in between.
    EXPECT_FALSE(fs::exists(dir / "dst/src"));
    // The link is copied as a link, so the folder it leads to is not duplicated.
    EXPECT_TRUE(fs::is_symlink(dir / "dst/link"));

    // into an existing folder, overwriting files there
    writeFile(dir / "src/one.txt", "1b");
    // The second run meets an existing dst and still merges into it. It also meets dst/link from
    // the first run, which must not make the copy fail.
    EXPECT_TRUE(at("src").copy(at("dst")));
    EXPECT_EQ("1b", readFile(dir / "dst/one.txt"));

    // A copy into its own subfolder could meet its own output and go on without end, so it is
    // refused beforehand.
    EXPECT_FALSE(at("src").copy(at("src/sub")));           // into itself
    EXPECT_FALSE(at("src").copy(at("src")));
    EXPECT_FALSE(at("src/sub").copy(at("src")));           // onto its parent
    writeFile(dir / "plain.txt", "p");
    EXPECT_FALSE(at("src").copy(at("plain.txt")));         // folder onto a file
    EXPECT_EQ("p", readFile(dir / "plain.txt"));
}

TEST_F(FileSystemTest, CopyIntoItselfUnderAnotherSpellingIsRefused) {
    fs::create_directories(dir / "src/sub");
    writeFile(dir / "src/one.txt", "1");
    fs::create_directory_symlink(dir / "src", dir / "alias");
    fs::create_directory_symlink(dir / "src/sub", dir / "src/subalias");
    // The last target in the list is relative and is resolved from this folder.
    fs::current_path(dir);
    // spellings of src itself or of a folder inside it
    const std::string targets[] = {
        (dir / "src/./sub").string(),           // "/./" in the middle
        (dir / "src/sub/..").string(),          // ".." back into the source
        (dir / "alias/new").string(),           // through a link to the source
        (dir / "src/subalias").string(),        // a link inside the source
        (dir / "alias").string(),               // the link itself: the source
        "./src/./new",                          // relative, with "/./"
    };
    // The folder "alias/new" does not exist, so it cannot be resolved as a whole: the existing
    // part "alias" has to be followed to src before the comparison shows that the target lies
    // inside the source.
    for (const std::string & t : targets) {
        EXPECT_FALSE(at("src").copy(Path(t))) << t;
        // nothing was written into the source
        std::size_t count = 0;
        // The iterator does not enter linked folders by default, so subalias counts as one entry
        // and the walk stays within src.
        for (auto it = fs::recursive_directory_iterator(dir / "src"); it != fs::recursive_directory_iterator(); ++it)
            ++count;
        EXPECT_EQ(3u, count) << t;    // one.txt, sub, subalias
    }
    // the source given through the link, copied into the real folder
    EXPECT_FALSE(at("alias").copy(at("src/sub")));
    // All the refusals so far were silent and returned only false.
    EXPECT_TRUE(handler.entries.empty());
    // a link elsewhere is not the source: copied as usual
    fs::create_directories(dir / "other");
    fs::create_directory_symlink(dir / "other", dir / "otherlink");
    // The target passes through a link as well, but it resolves to other/copy, outside the source.
    // The check goes by where a link leads, not by whether there is one.
    EXPECT_TRUE(at("src").copy(at("otherlink/copy")));
    EXPECT_EQ("1", readFile(dir / "other/copy/one.txt"));
}

TEST(PathBranch, OnSameBranch) {
    struct Case { const char * a; const char * b; bool expected; };
    // The order of the two paths does not matter, and a path is on the same branch as itself.
    // Whole names are compared: "/a/b" is a prefix of "/a/bc" as text, yet they are different
    // folders.
    const Case cases[] = {
        { "C:/a",   "C:/a/b/c", true },
        { "C:/a/b/c", "C:/a",   true },
        { "C:/a/x", "C:/a/y",   false },
        { "/a/b",   "/a/b",     true },
        { "/a/b",   "/a/bc",    false },
    };
    for (const Case & c : cases)
        EXPECT_EQ(c.expected, Path(c.a).onSameBranch(Path(c.b))) << c.a << " / " << c.b;
}
