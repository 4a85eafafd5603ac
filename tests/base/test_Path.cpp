// Paths as text: normalisation, derived forms, joining and placeholders.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include <unistd.h>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Path.h"
#include "tests/support/ExceptionChecks.h"

using ZBL::Path;
using test_support::thrownBy;

namespace {

// Runs f through thrownBy and compares both the message and the location in full, so a changed
// word in an error text of Path shows up in the tests that quote it.
void expectThrow(const std::function<void()> & f, const std::string & text, const std::string & location) {
    ZBL::Exception ex = thrownBy(f);
    EXPECT_EQ(text, ex.what());
    EXPECT_EQ(location, ex.location());
}

// One row of a table test. The expected pointer is compared by content, because the other operand
// of EXPECT_EQ is a std::string.
struct TextCase {
    const char * input;
    const char * expected;
};

} // namespace

// The table fixes what happens to text on its way into a Path: blanks, tabs and carriage returns
// go from both ends, backslashes become slashes, a drive letter becomes upper case, and a leading
// "./" and one trailing slash are dropped. Only one: "a//" keeps "a/". An inner "/../" is resolved
// in rooted paths alone, so "C:/a/b/../c" gives "C:/a/c" while "a/../b" stays. Resolving also
// costs a server path one of its two leading slashes.
TEST(Path, NormalisesAssignedText) {
    const TextCase cases[] = {
        { " c:\\data\\x\\ ",            "C:/data/x" },
        { "./a/b",                      "a/b" },
        { "./",                         "." },
        { "a//b",                       "a//b" },
        { "a/./b",                      "a/./b" },
        { "a//",                        "a/" },
        { "/",                          "/" },
        { "",                           "" },
        { " \t\r ",                     "" },
        { "a\n",                        "a\n" },          // line feeds are not trimmed
        { "\t/home/u/p/\r",             "/home/u/p" },
        { "C:/a/b/../c",                "C:/a/c" },
        { "/home/u/../v/x",             "/home/v/x" },
        { "a/../b",                     "a/../b" },       // relative paths keep ".."
        { "C:/a/..",                    "C:/a/.." },      // no "/../" inside
        { "C:/$(X)/../y",               "C:/$(X)/../y" }, // placeholders stop resolving
        { "\\\\server\\share\\x",       "//server/share/x" },
        { "\\\\server\\share\\a\\..\\b", "/server/share/b" },
        // ".." never climbs above the root
        { "C:/../x",                    "C:/x" },
        { "/a/../../b",                 "/b" },
        { "/a/b/../../../",             "/" },
        { "c:/a/../../..//b",           "C:/b" },
    };
    for (const TextCase & c : cases) {
        EXPECT_EQ(c.expected, Path(c.input).str()) << "input '" << c.input << "'";
        // Assignment from a string has to normalise exactly as the constructor does, so each row
        // goes through both.
        Path p;
        p = std::string(c.input);
        EXPECT_EQ(c.expected, p.str()) << "assigned '" << c.input << "'";
    }
    // copies keep the text as it is
    Path a("x/y");
    Path b(a);
    EXPECT_EQ("x/y", b.str());
    // Backslashes exist only in this derived form; the stored text keeps its forward slashes.
    EXPECT_EQ("x\\y", b.windowsStr());
}

TEST(Path, Queries) {
    EXPECT_TRUE(Path("C:").isAbsolute());
    EXPECT_TRUE(Path("/x").isAbsolute());
    EXPECT_TRUE(Path("C:/x").isAbsolute());
    EXPECT_FALSE(Path("x").isAbsolute());
    EXPECT_FALSE(Path("./x").isAbsolute());
    EXPECT_FALSE(Path("../x").isAbsolute());
    // A default-constructed path is empty, and empty is what the errors further down report as
    // invalid.
    EXPECT_FALSE(Path().isValid());

    EXPECT_EQ("C:", Path("c:/x").drive());
    EXPECT_EQ("", Path("/x").drive());

    EXPECT_EQ(0u, Path().branchCount());
    EXPECT_EQ(1u, Path("a").branchCount());
    EXPECT_EQ(1u, Path("/").branchCount());
    // The root counts as a branch of its own, just as a drive does: "/a/b" is root, a and b, which
    // makes 3, and "/" alone makes 1. The indices of subBranch follow the same counting.
    EXPECT_EQ(3u, Path("/a/b").branchCount());
    EXPECT_EQ(3u, Path("C:/a/b").branchCount());

    // characters are only looked for, not parsed
    EXPECT_TRUE(Path("}a{").hasPlaceholder());
    // The order of the brackets does not matter here, but round brackets need the dollar sign:
    // "a(b)/c" in the next check has none and is not taken for a placeholder.
    EXPECT_TRUE(Path("a)$(").hasPlaceholder());
    EXPECT_FALSE(Path("a(b)/c").hasPlaceholder());
    // The form with the dollar sign wins over braces, even where the braces come first in the
    // text.
    EXPECT_EQ('(', Path("{X}/$(Y)").placeholderBrackets().first);
    EXPECT_EQ('{', Path("{X}/y").placeholderBrackets().first);
    // A null character tells the caller that the text has no placeholder brackets.
    EXPECT_EQ('\0', Path("x/y").placeholderBrackets().first);
    EXPECT_EQ("X", Path("C:/$(X)/y").placeholderName());
    EXPECT_EQ("NAME", Path("{NAME}/y").placeholderName());
    EXPECT_EQ("", Path("C:/x").placeholderName());

    EXPECT_TRUE(Path("a/b") == "a/b");
    // The literal is compared as it stands. Were it first turned into a Path, its trailing slash
    // would be dropped and the two sides would be equal.
    EXPECT_TRUE(Path("a/b") != "a/b/");
    EXPECT_TRUE(Path("a") < Path("b"));
    EXPECT_EQ("file 'C:/x'", ZBL::FormatString("file '%1'").arg(Path("c:\\x")).str());
}

// The parent is the text before the last slash, with two special cases: a single relative name has
// the parent ".", and a name directly below the root has "/". The parent of "C:/a" is the bare
// drive "C:", without a slash.
TEST(Path, ParentPath) {
    const TextCase cases[] = {
        { "C:/a/b", "C:/a" },
        { "C:/a",   "C:" },
        { "a",      "." },
        { "a/b",    "a" },
        { "/a",     "/" },      // the root, not the empty path
        { "/a/b",   "/a" },
    };
    for (const TextCase & c : cases)
        EXPECT_EQ(c.expected, Path(c.input).parentPath().str()) << c.input;
    // The empty path is refused as invalid, whereas a drive or the root is a valid path that
    // merely has nothing above it; the two cases carry different messages.
    expectThrow([] { Path().parentPath(); }, "Invalid path: ''", "[Path::parentPath]");
    expectThrow([] { Path("C:").parentPath(); }, "No parent possible.", "[Path::parentPath]");
    expectThrow([] { Path("/").parentPath(); }, "No parent possible.", "[Path::parentPath]");
}

// A drive, "." and the root have an empty file name without being an error; only the empty path
// throws. An extension is what follows the last dot of the last component.
TEST(Path, FilenameAndExtensions) {
    const TextCase names[] = {
        { "C:/a/b.txt", "b.txt" },
        { "C:",         "" },
        { ".",          "" },
        { "/",          "" },
        { "/a",         "/a" },     // two-character texts are returned whole
        { "a",          "a" },
        { "/home/u/x",  "x" },
    };
    for (const TextCase & c : names)
        EXPECT_EQ(c.expected, Path(c.input).filename().str()) << c.input;
    expectThrow([] { Path().filename(); }, "Invalid path: ''", "[Path::filename]");

    EXPECT_EQ("gz", Path("a/b.tar.gz").extension());
    // The dot belongs to the folder, so the file has no extension, and withoutExtension must not
    // cut the path there.
    EXPECT_EQ("", Path("a.d/file").extension());
    // A leading dot is treated like any other, so a hidden file's whole name after the dot is its
    // extension.
    EXPECT_EQ("profile", Path("/home/u/.profile").extension());
    EXPECT_EQ("a.d/file", Path("a.d/file").withoutExtension().str());
    // Only the last extension goes: "b.c.d" becomes "b.c", not "b".
    EXPECT_EQ("a/b.c", Path("a/b.c.d").withoutExtension().str());

    Path p("a");
    // The argument is trimmed, and the dot is added only if it is not there already, so " txt "
    // and ".bak" both end up with a single dot. A lone "." adds nothing.
    p.addExtension(" txt ");
    EXPECT_EQ("a.txt", p.str());
    p.addExtension(".");
    EXPECT_EQ("a.txt", p.str());
    p.addExtension(".bak");
    EXPECT_EQ("a.txt.bak", p.str());
    Path e;
    // Even an empty path accepts an extension; the result then consists of just ".txt".
    e.addExtension("txt");
    EXPECT_EQ(".txt", e.str());
}

// Joining puts one slash between the two sides and treats ".", "/" and "" on the right as nothing
// to add. The right side is never taken as a replacement, not even with a drive: "C:/a" and "D:/b"
// give "C:/a/D:/b". The joined text is not resolved either, so "C:/a/../b" keeps its "..".
TEST(Path, Joining) {
    struct JoinCase { const char * left; const char * right; const char * expected; };
    const JoinCase cases[] = {
        { "",     "a",      "/a" },     // relied upon by relativePath
        { ".",    "a",      "a" },
        { "C:/a", ".",      "C:/a" },
        { "C:/a", "/",      "C:/a" },
        { "C:/a", "",       "C:/a" },
        { "C:/a", "../b",   "C:/a/../b" },
        { "C:/a", "/b",     "C:/a/b" },
        { "C:/a", "D:/b",   "C:/a/D:/b" },
        { "/",    "a",      "/a" },     // no doubled separator after the root
        { "/",    "/a",     "/a" },
        { "a/b",  " c\\d ", "a/b/c/d" },
    };
    // The three spellings of a join, with a string on the right, with two paths and with a string
    // on the left, must agree for every row.
    for (const JoinCase & c : cases) {
        Path p(c.left);
        p /= std::string(c.right);
        EXPECT_EQ(c.expected, p.str()) << "'" << c.left << "' / '" << c.right << "'";
        EXPECT_EQ(c.expected, (Path(c.left) / Path(c.right)).str());
        EXPECT_EQ(c.expected, (std::string(c.left) / Path(c.right)).str());
    }
    // Unlike the slash operator, plus appends to the last component without a separator; the
    // appended text is trimmed first.
    EXPECT_EQ("a/b.txt", (Path("a/b") + " .txt\t").str());
    EXPECT_EQ("C:/x_1", (Path("c:/x") + std::string("_1")).str());
}

// The arguments are the index of the first branch and the number of branches, where 0 means all up
// to the end. "C:/a/b/c" has the branches C:, a, b and c, so start 1 with count 2 gives "a/b", and
// start 2 with count 0 gives "b/c".
TEST(Path, SubBranch) {
    EXPECT_EQ("a/b", Path("C:/a/b/c").subBranch(1, 2).str());
    EXPECT_EQ("b/c", Path("C:/a/b/c").subBranch(2, 0).str());
    EXPECT_EQ("/a", Path("/a/b").subBranch(0, 2).str());
    EXPECT_EQ("a/b", Path("/a/b").subBranch(1, 0).str());
    // Asking for everything from index 0 is allowed even for an empty path; start 1 on the same
    // path throws, as the last check shows.
    EXPECT_EQ("", Path().subBranch(0, 0).str());
    EXPECT_EQ("C://a", Path("C://a").subBranch(0, 0).str());
    expectThrow([] { Path("C:/a").subBranch(0, 5); }, "Insufficient branches for given count.", "[Path::subBranch]");
    // "C:/a" has two branches, so the last legal start index is 1.
    expectThrow([] { Path("C:/a").subBranch(2, 0); }, "Illegal index for branch start.", "[Path::subBranch]");
    expectThrow([] { Path("C://a").subBranch(0, 3); }, "Start index or count too large.", "[Path::subBranch]");
    // Start 2 and count 2 are each within the three branches, but together they would need four.
    expectThrow([] { Path("C:/a/b").subBranch(2, 2); }, "Start index or count too large.", "[Path::subBranch]");
    expectThrow([] { Path().subBranch(1, 0); }, "Invalid path: ''", "[Path::subBranch]");
}

// The result has one ".." for each component of the base beyond the common beginning, followed by
// the rest of the path. "/a/b" against "/c/d" shares only the root, so two steps up precede "a/b".
TEST(Path, RelativePath) {
    struct RelCase { const char * path; const char * base; const char * expected; };
    const RelCase cases[] = {
        { "C:/proj/results/a.out", "C:/proj/materials", "../results/a.out" },
        { "C:/proj/x",             "C:/proj",           "x" },
        { "C:/proj",               "C:/proj/sub",       ".." },
        { "C:/Proj/x",             "C:/proj",           "../Proj/x" },   // case-sensitive
        { "C:/a",                  "C:/a",              "C:/a" },        // equal: unchanged
        { "/home/u/p/x",           "/home/u/p",         "x" },
        { "/home/u/p/x/y.txt",     "/home/u/q",         "../p/x/y.txt" },
        { "/home/u",               "/home/u/p",         ".." },
        { "/a/b",                  "/c/d",              "../../a/b" },
        { "/a",                    "/",                 "a" },
    };
    for (const RelCase & c : cases)
        EXPECT_EQ(c.expected, Path(c.path).relativePath(Path(c.base)).str()) << c.path << " against " << c.base;

    expectThrow([] { Path("C:/a").relativePath(Path("D:/a")); }, "Different drives.", "[Path::relativePath]");
    // A path without a drive and one with a drive count as being on different drives.
    expectThrow([] { Path("/a").relativePath(Path("C:/a")); }, "Different drives.", "[Path::relativePath]");
    expectThrow([] { Path().relativePath(Path("/a")); }, "Empty/invalid path.", "[Path::relativePath]");
    // The message says which side is empty: the path itself in the check above, the argument here.
    expectThrow([] { Path("/a").relativePath(Path()); }, "Other path argument is an empty/invalid path.",
                "[Path::relativePath]");

    std::string err;
    // The same test without an exception: the reason comes back in err, which is checked only
    // after the failing call.
    EXPECT_TRUE(Path("C:/a").canCreateRelativePath(Path("C:/b"), err));
    EXPECT_FALSE(Path("C:/a").canCreateRelativePath(Path("Q:/b"), err));
    EXPECT_EQ("Different drives.", err);
}

TEST(Path, AbsolutePathUsesCurrentDirectory) {
    // The current directory belongs to the whole process, so it is saved here and put back at the
    // end for the tests that follow.
    const Path saved = Path::current();
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/morvena_path_XXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(tmpl));
    const Path tmp(tmpl);
    // Neither "w" nor "w/d" exists yet; one call has to create both levels.
    ASSERT_TRUE((tmp / "w/d").makePath());
    ASSERT_TRUE(Path::setCurrent(tmp / "w/d"));

    // The current directory is now "w/d" below the temporary folder, so "../x" leads to "w/x".
    EXPECT_EQ((tmp / "w/x").str(), Path("../x").absolutePath().str());
    EXPECT_EQ((tmp / "w/d/a/b").str(), Path("./a/b").absolutePath().str());
    EXPECT_EQ((tmp / "w/d").str(), Path(".").absolutePath().str());
    EXPECT_EQ("/abs/x", Path("/abs/y/../x").absolutePath().str());
    EXPECT_EQ("$(A)/x", Path("$(A)/x").absolutePath().str());   // never made absolute
    // An empty path stays empty and does not turn into the current directory.
    EXPECT_EQ("", Path().absolutePath().str());
    // relative against absolute, through the current directory
    EXPECT_EQ("d/f.txt", Path("f.txt").relativePath(tmp / "w").str());
    // The base is made absolute first: "../e" becomes "w/e", and from there "w/d" is one step up
    // and down into "d".
    EXPECT_EQ("../d", (tmp / "w/d").relativePath(Path("../e")).str());

    // Leave the folder before removing it, since the process is still inside "w/d".
    ASSERT_TRUE(Path::setCurrent(saved));
    EXPECT_TRUE(tmp.remove(true));
}

TEST(Path, ReplacesPlaceholders) {
    Path::PlaceholderMap m;
    m["A"] = Path("$(B)/y");
    m["B"] = Path("C:/z");
    // Replacement goes on until no placeholder is left: "$(A)/x" becomes "$(B)/y/x" and then
    // "C:/z/y/x".
    EXPECT_EQ("C:/z/y/x", Path("$(A)/x").withReplacedPlaceholders(m).str());

    Path::PlaceholderMap p;
    p["PROJECT_DIR"] = Path("C:/p");
    EXPECT_EQ("C:/p/results/a.out", Path("$(PROJECT_DIR)/results/a.out").withReplacedPlaceholders(p).str());
    // the three written forms of a placeholder
    p["PROJECT_DIR"] = Path("/home/u/p");
    EXPECT_EQ("/home/u/p/a.out", Path("$(PROJECT_DIR)/a.out").withReplacedPlaceholders(p).str());
    EXPECT_EQ("/home/u/p/a.out", Path("${PROJECT_DIR}/a.out").withReplacedPlaceholders(p).str());
    EXPECT_EQ("/home/u/p/a.out", Path("{PROJECT_DIR}/a.out").withReplacedPlaceholders(p).str());
    // a relative directory below a rooted text keeps the root
    Path::PlaceholderMap rel;
    rel["A"] = Path("sub");
    EXPECT_EQ("/sub/x", Path("/$(A)/x").withReplacedPlaceholders(rel).str());
    EXPECT_EQ("sub/x", Path("$(A)/x").withReplacedPlaceholders(rel).str());
    // no placeholder: returned unchanged, braces inside a folder name included
    EXPECT_EQ("/data/a{1}b/x", Path("/data/a{1}b/x").withReplacedPlaceholders(p).str());
    EXPECT_EQ("C:/x/y", Path("C:/x/y").withReplacedPlaceholders(p).str());
}

TEST(Path, BracedFolderNamesThatAreNoPlaceholders) {
    Path::PlaceholderMap known;
    known["B"] = Path("/b");
    // a folder named in braces is a plain name unless the map or the
    // registered names know it
    EXPECT_EQ("/home/u/{x}/p.qpj", Path("/home/u/{x}/p.qpj").withReplacedPlaceholders(known).str());
    // Only "{B}" is in the map; "{x}" passes through as an ordinary folder name in the same call.
    EXPECT_EQ("/b/{x}", Path("{B}/{x}").withReplacedPlaceholders(known).str());
    EXPECT_FALSE(Path("/home/u/{x}/p.qpj").hasPlaceholderComponent());
    // Plain braces do not stop ".." from being resolved, in contrast to "C:/$(X)/../y" in the
    // normalisation test.
    EXPECT_EQ("/home/u/{x}/b", Path("/home/u/{x}/a/../b").str());
    EXPECT_EQ(Path::current() / "{x}/p.qpj", Path("{x}/p.qpj").absolutePath());
    EXPECT_TRUE(Path("$(A)/x").hasPlaceholderComponent());
    EXPECT_TRUE(Path("a/${A}").hasPlaceholderComponent());
    EXPECT_FALSE(Path("{BRACED_NAME}/x").hasPlaceholderComponent());
    // Registration changes the answer for the same text, so the check above must run before it.
    // The name stays registered after this test, as nothing here takes it back.
    Path::registerPlaceholderName("BRACED_NAME");
    EXPECT_TRUE(Path::isRegisteredPlaceholderName("BRACED_NAME"));
    EXPECT_TRUE(Path("{BRACED_NAME}/x").hasPlaceholderComponent());
    // The braces must enclose the whole component; a letter in front makes it a plain name.
    EXPECT_FALSE(Path("a{BRACED_NAME}/x").hasPlaceholderComponent());
    EXPECT_EQ("{BRACED_NAME}/x", Path("{BRACED_NAME}/x").absolutePath().str());
}

TEST(Path, PlaceholderErrors) {
    const char * const ID = "[Path::withReplacedPlaceholders]";
    Path::PlaceholderMap m;
    m["MATERIALS_DIR"] = Path("C:/m");
    // An absolute replacement is possible only at the start of a path. Here "C:/x" already stands
    // before the placeholder, so "C:/m" cannot follow it.
    expectThrow([&] { Path("C:/x/$(MATERIALS_DIR)").withReplacedPlaceholders(m); },
                "Cannot add absolute path 'C:/m' (from replacing placeholder '$(MATERIALS_DIR)') to path part 'C:/x'.", ID);

    Path::PlaceholderMap empty;
    // A name that is in the map with an empty path is a separate error from a name that is not in
    // it.
    empty["A"] = Path();
    expectThrow([&] { Path("$(A)/x").withReplacedPlaceholders(empty); }, "Path for placeholder 'A' is empty.", ID);

    Path::PlaceholderMap known;
    known["B"] = Path("/b");
    known["C"] = Path("C:/c");
    // The known names are listed with the brackets of the placeholder that failed, so the list
    // changes its form in the checks below. This error also carries a location different from ID.
    expectThrow([&] { Path("$(USER_DIR)/x").withReplacedPlaceholders(known); },
                "Unknown or undefined path placeholder '$(USER_DIR)'. Known placeholders are:\n$(B) = /b\n$(C) = C:/c",
                "[Project::replacePlaceHolders]");
    // only whole components are placeholders
    expectThrow([&] { Path("$(B)x/y").withReplacedPlaceholders(known); },
                "Unknown or undefined path placeholder '$(B)'. Known placeholders are:\n$(B) = /b\n$(C) = C:/c",
                "[Project::replacePlaceHolders]");
    expectThrow([&] { Path("${NOPE}/x").withReplacedPlaceholders(known); },
                "Unknown or undefined path placeholder '${NOPE}'. Known placeholders are:\n${B} = /b\n${C} = C:/c",
                "[Project::replacePlaceHolders]");
    // without dollar sign only a registered name is a placeholder
    Path::registerPlaceholderName("REGISTERED_DIR");
    // The map does not contain the name, so the registration alone turns this into an error; an
    // unregistered "{x}" would stay as it is.
    expectThrow([&] { Path("/a/{REGISTERED_DIR}/x").withReplacedPlaceholders(known); },
                "Unknown or undefined path placeholder '{REGISTERED_DIR}'. Known placeholders are:\n{B} = /b\n{C} = C:/c",
                "[Project::replacePlaceHolders]");

    // cycles end with an error naming the placeholder instead of looping
    Path::PlaceholderMap self;
    self["A"] = Path("$(A)/x");
    expectThrow([&] { Path("$(A)/y").withReplacedPlaceholders(self); },
                "Path placeholder '$(A)' resolves to itself (directly or through other placeholders).", ID);
    Path::PlaceholderMap cycle;
    cycle["A"] = Path("$(B)/a");
    cycle["B"] = Path("$(C)/b");
    cycle["C"] = Path("$(A)/c");
    // The chain runs from A to B to C and back to A. Only part of the message is compared, which
    // leaves open which of the three it names.
    ZBL::Exception ex = thrownBy([&] { Path("$(A)/y").withReplacedPlaceholders(cycle); });
    EXPECT_EQ(ID, std::string(ex.location()));
    EXPECT_NE(std::string::npos, std::string(ex.what()).find("resolves to itself"));
    // a placeholder doubling itself stops long before memory runs out
    Path::PlaceholderMap doubling;
    // Every replacement puts two placeholders in place of one, so replacing all of them n times
    // leaves 2 to the power of n, for example 1024 after ten rounds.
    doubling["A"] = Path("$(A)/$(A)");
    ex = thrownBy([&] { Path("$(A)").withReplacedPlaceholders(doubling); });
    EXPECT_EQ(ID, std::string(ex.location()));
}
