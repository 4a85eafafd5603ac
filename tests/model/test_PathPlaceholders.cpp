/*
 * Exercises the table of named directories: setting and deriving entries, translating between real
 * paths and placeholder text, reading and writing the directories section, and finding the
 * installation and user data folders. The fixture builds a fresh folder tree, points XDG_DATA_HOME
 * into it and installs a capturing message handler, so each test works with known folders and can
 * inspect the messages that reading sends. Most tests fill a table through setPlaceholder() or
 * readFromString() and then query it. Order matters throughout, because setting the installation
 * folder also resets the examples folder below it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/Exception.h"
#include "base/MessageHandler.h"
#include "base/MessageHandlerRegistry.h"
#include "base/Path.h"
#include "model/DataDirectories.h"
#include "model/PathPlaceholders.h"
#include "tests/support/MessageCapture.h"

namespace ZBL {
// readable paths in failure messages
void PrintTo(const Path & p, std::ostream * os) { *os << '"' << p.str() << '"'; }
}

using MORVENA::PathPlaceholders;
using ZBL::Path;

namespace {

using Msg = test_support::MessageCapture::Entry;

// The stream closes when it goes out of scope, so the file is on disk once the function returns.
void touch(const Path & p) {
    std::ofstream f(p.str());
    f << "x";
}

/*! A temporary folder with an installation folder I (holding the climate
    database folder, which marks it) and a user data home U. */
class PathPlaceholdersTest : public ::testing::Test {
protected:
    // A failed assertion here makes gtest skip the test body, so no test runs against a half-built
    // tree.
    void SetUp() override {
        // mkdtemp() replaces the six X in place, so the template has to be a writable array and
        // not a string literal.
        char tmpl[] = "/tmp/morvena_pp_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = Path(std::string(tmpl));
        install = root / "install";
        userHome = root / "userdata";
        // Creates install and the marker folder below it in one call. Without the marker,
        // readFromString() would set no default directories for this installation.
        ASSERT_TRUE((install / "DB_climate_data").makePath());
        ASSERT_TRUE(userHome.makePath());
        // Has to be set before a test asks for user defaults, otherwise they would come from the
        // real home of whoever runs the tests.
        setenv("XDG_DATA_HOME", userHome.str().c_str(), 1);
        // The folder the code is expected to report for user data. It equals XDG_DATA_HOME itself,
        // with nothing appended; the ZBL part is added by the individual defaults.
        userData = userHome;
        ZBL::MessageHandlerRegistry::instance().setMessageHandler(&handler);
    }
    // The registry holds a pointer to a member of this fixture, so the default handler goes back
    // in before the object is destroyed.
    void TearDown() override {
        ZBL::MessageHandlerRegistry::instance().setDefaultMsgHandler();
        root.remove(true);
    }

    // Returns the section as text; an empty string means that writeDataDirectories() had nothing
    // to write.
    std::string written(const PathPlaceholders & p) {
        std::ostringstream out;
        p.writeDataDirectories(out);
        return out.str();
    }

    Path root, install, userHome, userData;
    test_support::MessageCapture handler;
};

// Closing lines of a written section. The last entry already ends its own line, so two blank lines
// stand between it and the starred comment line.
const std::string TRAILER = "\n\n; " + std::string(78, '*') + "\n\n\n";

} // namespace

TEST_F(PathPlaceholdersTest, FreshTableAndSetting) {
    // The constructor argument picks the syntax for written placeholders: 0 gives $(NAME), 1 gives
    // {NAME}, the same numbers that placeholderText() takes.
    PathPlaceholders p(0);
    // A new table has just these three keys, with empty paths; data directories get a key when
    // they are set.
    ASSERT_EQ(p.placeholders().size(), 3u);
    EXPECT_EQ(p.placeholders().count("INSTALL_DIR"), 1u);
    EXPECT_EQ(p.placeholders().count("PROJECT_DIR"), 1u);
    EXPECT_EQ(p.placeholders().count("PROJECT_FILE"), 1u);
    EXPECT_FALSE(p.directory(PathPlaceholders::MATERIALS).isValid());
    EXPECT_FALSE(p.installDir().isValid());
    EXPECT_FALSE(p.projectDir().isValid());

    p.setPlaceholder(PathPlaceholders::INSTALL, Path("/opt/sim"));
    // EXAMPLES was not set by hand. Setting INSTALL to /opt/sim derived it as /opt/sim/examples.
    EXPECT_EQ(p.directory(PathPlaceholders::EXAMPLES).str(), "/opt/sim/examples");
    p.setPlaceholder(PathPlaceholders::EXAMPLES, Path("/srv/ex"));
    p.setPlaceholder(PathPlaceholders::MATERIALS, Path("/srv/mat"));
    EXPECT_EQ(p.directory(PathPlaceholders::EXAMPLES).str(), "/srv/ex");
    // A new INSTALL overrides even an explicitly set EXAMPLES: /srv/ex gives way to
    // /opt/sim2/examples. A caller who wants a special examples folder must set it after INSTALL.
    p.setPlaceholder(PathPlaceholders::INSTALL, Path("/opt/sim2"));
    EXPECT_EQ(p.directory(PathPlaceholders::EXAMPLES).str(), "/opt/sim2/examples");
    // An index outside the table gives an empty path and no exception.
    EXPECT_EQ(p.directory(42).str(), "");

    p.clear();
    // clear() empties the paths but keeps the keys: the three initial ones plus EXAMPLES and
    // MATERIALS, which were set above.
    EXPECT_EQ(p.placeholders().size(), 5u);
    for (const auto & e : p.placeholders())
        EXPECT_FALSE(e.second.isValid()) << e.first;
}

TEST_F(PathPlaceholdersTest, NamesAndTexts) {
    EXPECT_EQ(PathPlaceholders::placeholderNames().size(), 10u);
    EXPECT_EQ(PathPlaceholders::placeholderText(PathPlaceholders::CLIMATE, 0), "$(CLIMATE_DIR)");
    EXPECT_EQ(PathPlaceholders::placeholderText(PathPlaceholders::CLIMATE, 1), "{CLIMATE_DIR}");
    EXPECT_EQ(PathPlaceholders::placeholderText(PathPlaceholders::CLIMATE, 2), "");
    EXPECT_EQ(PathPlaceholders::placeholderText(PathPlaceholders::PROJECT_FILE, 0), "$(PROJECT_FILE)");
    // Indexes past either end yield the brackets around an empty name, while an unknown syntax
    // number, as above, yields no text at all.
    EXPECT_EQ(PathPlaceholders::placeholderText(10, 0), "$()");
    EXPECT_EQ(PathPlaceholders::placeholderText(-1, 1), "{}");

    struct Case { const char * text; int index; };
    // The name must match in full, with its _DIR ending and in upper case, and an opened bracket
    // must be closed. Text behind the closing bracket is ignored. The first entry guards against
    // finding CLIMATE_DIR inside USER_CLIMATE_DIR, which would give 2 instead of 5; 10 stands for
    // no match.
    const Case cases[] = {
        {"{USER_CLIMATE_DIR}", 5}, {"$(CLIMATE_DIR)", 2}, {"{CLIMATE_DIR}", 2}, {"CLIMATE_DIR", 2},
        {"$(CLIMATE)", 10}, {"$(MATERIALS_DIR)/Brick_12.m6", 0}, {"$(climate_dir)", 10}, {"", 10},
        {"$(EXAMPLES_DIR", 10}, {"{INSTALL_DIR}/solver", 7},
    };
    for (const Case & c : cases)
        EXPECT_EQ(PathPlaceholders::placeholderOfText(c.text), c.index) << c.text;
    EXPECT_EQ(PathPlaceholders::placeholderIndex("VOC_DIR"), PathPlaceholders::VOC);
    // The short name used as a keyword in the section is not a placeholder name, so the lookup
    // reports NUM_DD, its value for not found.
    EXPECT_EQ(PathPlaceholders::placeholderIndex("VOC"), PathPlaceholders::NUM_DD);
}

TEST_F(PathPlaceholdersTest, ResolveAndRelate) {
    PathPlaceholders p(0);
    p.setPlaceholder(PathPlaceholders::MATERIALS, Path("/d/mat"));
    p.setPlaceholder(PathPlaceholders::PROJECT, Path("/d/proj"));

    EXPECT_EQ(p.resolve(Path("$(MATERIALS_DIR)/Brick_12.m6")).str(), "/d/mat/Brick_12.m6");
    // CLIMATE has no directory in this table, so resolving throws instead of returning a path with
    // the placeholder left in.
    EXPECT_THROW(p.resolve(Path("$(CLIMATE_DIR)/x.ccd")), ZBL::Exception);

    struct Case { const char * path; int depth; const char * withPlaceholder; };
    // The depth counts the parts of the path relative to /d/mat, with each climb as one part:
    // ../x/Brick_12.m6 has three. The fourth path is resolved to /d/proj/Brick_12.m6 before it is
    // related, so a placeholder in the input can be exchanged for another one.
    const Case cases[] = {
        {"/d/mat/Brick_12.m6", 1, "$(MATERIALS_DIR)/Brick_12.m6"},
        {"/d/mat/sub/Brick_12.m6", 2, "$(MATERIALS_DIR)/sub/Brick_12.m6"},
        {"/d/x/Brick_12.m6", 3, "$(MATERIALS_DIR)/../x/Brick_12.m6"},
        {"$(PROJECT_DIR)/Brick_12.m6", 3, "$(MATERIALS_DIR)/../proj/Brick_12.m6"},
        {"/d/mat", 0, "$(MATERIALS_DIR)"},   // the directory itself
    };
    for (const Case & c : cases) {
        EXPECT_EQ(p.relativeDepth(Path(c.path), PathPlaceholders::MATERIALS), c.depth) << c.path;
        // Reset for each case, so a true flag must come from this call and not from the one
        // before.
        bool ok = false;
        EXPECT_EQ(p.pathWithPlaceholder(Path(c.path), PathPlaceholders::MATERIALS, &ok).str(), c.withPlaceholder);
        EXPECT_TRUE(ok) << c.path;
    }

    // brace syntax
    PathPlaceholders b(1);
    b.setPlaceholder(PathPlaceholders::MATERIALS, Path("/d/mat"));
    EXPECT_EQ(b.pathWithPlaceholder(Path("/d/mat/a.m6"), PathPlaceholders::MATERIALS).str(), "{MATERIALS_DIR}/a.m6");

    // empty directory: the resolved path, flag false; depth -1
    bool ok = true;
    // CLIMATE was not set, so there is nothing to relate to. The input still gets its PROJECT_DIR
    // resolved, which makes the result usable without the flag.
    EXPECT_EQ(p.pathWithPlaceholder(Path("$(PROJECT_DIR)/a.m6"), PathPlaceholders::CLIMATE, &ok).str(),
              "/d/proj/a.m6");
    EXPECT_FALSE(ok);
    EXPECT_EQ(p.relativeDepth(Path("/d/mat/a.m6"), PathPlaceholders::CLIMATE), -1);
    // Here the path itself cannot be resolved, since SALT is empty. relativeDepth() answers with
    // -1, whereas pathWithPlaceholder() below throws for the same path.
    EXPECT_EQ(p.relativeDepth(Path("$(SALT_DIR)/a"), PathPlaceholders::MATERIALS), -1);
    // an unresolvable path is the caller's error
    EXPECT_THROW(p.pathWithPlaceholder(Path("$(SALT_DIR)/a"), PathPlaceholders::MATERIALS), ZBL::Exception);
}

TEST_F(PathPlaceholdersTest, PlaceholderOfDirectory) {
    PathPlaceholders p(0);
    touch(root / "file.txt");
    p.setPlaceholder(PathPlaceholders::INSTALL, install);
    p.setPlaceholder(PathPlaceholders::CLIMATE, install / "DB_climate_data");
    // Two entries share one directory on purpose; the lookup must settle on CLIMATE, the one with
    // the lower index (2 before 5).
    p.setPlaceholder(PathPlaceholders::USER_CLIMATE, install / "DB_climate_data");
    // An entry that points to a regular file must not be reported as a directory, even though the
    // paths are equal.
    p.setPlaceholder(PathPlaceholders::SALT, root / "file.txt");
    EXPECT_EQ(p.placeholderOfDirectory(install / "DB_climate_data"), PathPlaceholders::CLIMATE);
    EXPECT_EQ(p.placeholderOfDirectory(install), PathPlaceholders::INSTALL);
    // The examples folder was not created on disk. The derived table entry is enough for a match.
    EXPECT_EQ(p.placeholderOfDirectory(install / "examples"), PathPlaceholders::EXAMPLES);
    EXPECT_EQ(p.placeholderOfDirectory(root / "file.txt"), PathPlaceholders::NUM_DD);
    EXPECT_EQ(p.placeholderOfDirectory(root / "elsewhere"), PathPlaceholders::NUM_DD);
}

TEST_F(PathPlaceholdersTest, DefaultsAndWrittenSection) {
    PathPlaceholders p(0);
    // An empty section with a marked installation folder: all six data directories come from the
    // defaults, and each one is announced by a message.
    ASSERT_TRUE(p.readFromString("", install, root / "project"));

    // The order of the messages, which differs from the written section below, where USER_CLIMATE
    // comes last.
    const char * order[] = {"MATERIALS", "USER_MATERIALS", "CLIMATE", "USER_CLIMATE", "SALT", "VOC"};
    ASSERT_EQ(handler.entries.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        const Msg & m = handler.entries[i];
        // A position of 0 means that the text begins with this phrase; the path behind it is
        // checked for two entries further down.
        EXPECT_EQ(m.text.find(std::string("Setting path placeholder ") + order[i] + " = "), 0u) << m.text;
        EXPECT_EQ(m.type, ZBL::MSG_PROGRESS);
        EXPECT_EQ(m.level, 2);
        EXPECT_EQ(m.functionId, "[PathPlaceholders::readFromString()]");
    }
    EXPECT_EQ(handler.entries[0].text, "Setting path placeholder MATERIALS = " + install.str() + "/DB_material_data\n");
    EXPECT_EQ(handler.entries[1].text,
              "Setting path placeholder USER_MATERIALS = " + userData.str() + "/ZBL/material_data\n");

    EXPECT_EQ(p.directory(PathPlaceholders::PROJECT), root / "project");
    EXPECT_EQ(p.directory(PathPlaceholders::EXAMPLES), install / "examples");
    EXPECT_EQ(p.directory(PathPlaceholders::USER_CLIMATE), userData / "ZBL/climate_data");

    // Names are padded to 24 characters before the equals sign. Folders of the installation are
    // written relative to it, so the project can move to another machine, while user folders stay
    // absolute. INSTALL, PROJECT and EXAMPLES are not written.
    const std::string expected =
        "[DIRECTORIES]\n\n"
        "  MATERIALS                = $(INSTALL_DIR)/DB_material_data\n"
        "  USER_MATERIALS           = " + userData.str() + "/ZBL/material_data\n"
        "  CLIMATE                  = $(INSTALL_DIR)/DB_climate_data\n"
        "  SALT                     = $(INSTALL_DIR)/DB_salt_data\n"
        "  VOC                      = $(INSTALL_DIR)/DB_VOC_data\n"
        "  USER_CLIMATE             = " + userData.str() + "/ZBL/climate_data\n" + TRAILER;
    const std::string text = written(p);
    EXPECT_EQ(text, expected);

    // read back (body only) into a table with another installation folder
    Path install2 = root / "moved";
    ASSERT_TRUE((install2 / "DB_climate_data").makePath());
    // readFromString() takes the section without its header line, so that line is cut off first.
    std::string bodyText = text.substr(std::string("[DIRECTORIES]\n").size());
    handler.entries.clear();
    PathPlaceholders q(0);
    // The climate folder exists below install2 and is kept as read. The other five were read too
    // but do not exist on disk, so each is replaced by its default, which gives five messages.
    q.readFromString(bodyText, install2, Path());
    EXPECT_EQ(q.directory(PathPlaceholders::MATERIALS), install2 / "DB_material_data");
    EXPECT_EQ(q.directory(PathPlaceholders::CLIMATE), install2 / "DB_climate_data");
    EXPECT_EQ(q.directory(PathPlaceholders::USER_MATERIALS), userData / "ZBL/material_data");
    // existing directories keep their value: only the five missing ones are set
    EXPECT_EQ(handler.entries.size(), 5u);
}

TEST_F(PathPlaceholdersTest, NoDefaultsWithoutInstallation) {
    PathPlaceholders p(0);
    // The installation folder does not exist, so the missing directories get no defaults and no
    // message is sent; the value from the text stands.
    p.readFromString("CLIMATE = /srv/climate\n", root / "missing", Path());
    EXPECT_TRUE(handler.entries.empty());
    EXPECT_EQ(p.directory(PathPlaceholders::CLIMATE).str(), "/srv/climate");
    EXPECT_FALSE(p.directory(PathPlaceholders::MATERIALS).isValid());
    EXPECT_FALSE(p.directory(PathPlaceholders::VOC).isValid());

    // an unknown installation folder leaves no relative examples folder
    PathPlaceholders e(0);
    e.readFromString("", Path(), Path());
    EXPECT_FALSE(e.directory(PathPlaceholders::EXAMPLES).isValid());
}

TEST_F(PathPlaceholdersTest, SectionLines) {
    // an installation folder that does not exist: no defaults overwrite the lines
    Path inst = root / "inst";
    PathPlaceholders p(0);
    // The first line contains an equals sign, so it would be taken for an entry if comments were
    // not skipped beforehand. The bracketed keyword and the carriage returns must be stripped as
    // well.
    p.readFromString("; a = comment at column 0\n"
                     "\n"
                     "   \t\r\n"
                     "[MATERIALS] = $(INSTALL_DIR)/DB_material_data\r\n"
                     "SALT = $(INSTALL_DIR)\n"                // nothing behind the placeholder
                     "VOC = $(PROJECT_DIR)/voc\n"
                     "CLIMATE = $(EXAMPLES_DIR)/climate\n"
                     "USER_CLIMATE = {INSTALL_DIR}/x\n"       // brace form is left alone
                     "FOO = x\n",
                     inst, root / "proj");
    EXPECT_EQ(p.directory(PathPlaceholders::MATERIALS), inst / "DB_material_data");
    EXPECT_EQ(p.directory(PathPlaceholders::SALT), inst);
    EXPECT_EQ(p.directory(PathPlaceholders::VOC), root / "proj/voc");
    EXPECT_EQ(p.directory(PathPlaceholders::CLIMATE), inst / "examples/climate");
    EXPECT_EQ(p.directory(PathPlaceholders::USER_CLIMATE).str(), "{INSTALL_DIR}/x");

    std::vector<Msg> warnings;
    for (const Msg & m : handler.entries)
        if (m.type == ZBL::MSG_WARNING)
            warnings.push_back(m);
    // Exactly one warning also shows that the comment, the blank lines and the brace value were
    // accepted silently.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].text, "Invalid keyword 'FOO' in this section!");
    EXPECT_EQ(warnings[0].level, 3);
    EXPECT_EQ(warnings[0].functionId, "[PathPlaceholders::readFromString()]");

    // relative values are made absolute against the current folder
    PathPlaceholders r(0);
    // No folder is known here, neither installation nor project, so the working directory of the
    // process is the base.
    r.readFromString("VOC = voc_data\n", Path(), Path());
    EXPECT_EQ(r.directory(PathPlaceholders::VOC), Path("voc_data").absolutePath());

    // a later INSTALL line moves the examples and the placeholders after it
    PathPlaceholders i(0);
    // Lines take effect in order: /e is dropped when INSTALL changes, and SALT, standing after it,
    // already uses /opt/b and not the folder passed as argument.
    i.readFromString("EXAMPLES = /e\nINSTALL = /opt/b\nSALT = $(INSTALL_DIR)/s\n", install, Path());
    EXPECT_EQ(i.directory(PathPlaceholders::EXAMPLES).str(), "/opt/b/examples");
    EXPECT_EQ(i.directory(PathPlaceholders::SALT).str(), "/opt/b/s");
}

TEST_F(PathPlaceholdersTest, LineWithoutEqualsSign) {
    PathPlaceholders p(0);
    try {
        // A semicolon begins a comment only in column 0 of this section. The indented one is taken
        // for data without an equals sign, and the message quotes the line with its blanks.
        p.readFromString("MATERIALS = /m\n  ; note\nCLIMATE = /c\n", install, Path());
        FAIL() << "no exception";
    }
    catch (const ZBL::Exception & ex) {
        EXPECT_EQ(std::string(ex.what()), "Unexpected data in this section: '  ; note'!");
        EXPECT_EQ(std::string(ex.location()), "[PathPlaceholders::readFromString()]");
    }
    // Reading is not rolled back: the entry before the bad line remains, the one after it was not
    // reached.
    EXPECT_EQ(p.directory(PathPlaceholders::MATERIALS).str(), "/m");
    EXPECT_FALSE(p.directory(PathPlaceholders::CLIMATE).isValid()); // no defaults either
}

TEST_F(PathPlaceholdersTest, ReplaceDirectoryPlaceholders) {
    struct Case { const char * in; std::string out; };
    // Only INSTALL, PROJECT and EXAMPLES are replaced, and only in the $(NAME) form. EXAMPLES is
    // derived from the installation folder passed in. Joining as paths also drops a trailing
    // slash.
    const Case cases[] = {
        {"$(INSTALL_DIR)/DB_material_data", "/opt/sim/DB_material_data"},
        {"$(INSTALL_DIR)", "/opt/sim"},
        {"$(INSTALL_DIR)/", "/opt/sim"},
        {"$(PROJECT_DIR)/a/b", "/home/u/p/a/b"},
        {"$(EXAMPLES_DIR)/x", "/opt/sim/examples/x"},
        {"{PROJECT_DIR}/a", "{PROJECT_DIR}/a"},
        {"$(MATERIALS_DIR)/a", "$(MATERIALS_DIR)/a"},
        {"first $(INSTALL_DIR)/a\n$(PROJECT_DIR)/b", "first/opt/sim/a\n/home/u/p/b"}, // joined as paths
        {"", ""},
    };
    for (const Case & c : cases) {
        // The function edits its argument, so each case works on a copy.
        std::string t = c.in;
        MORVENA::replaceDirectoryPlaceholders(t, Path("/opt/sim"), Path("/home/u/p"));
        EXPECT_EQ(t, c.out) << c.in;
    }
    // an unknown directory does not stand in for its placeholder
    std::string t = "$(INSTALL_DIR)/x";
    MORVENA::replaceDirectoryPlaceholders(t, Path(), Path());
    EXPECT_EQ(t, "$(INSTALL_DIR)/x");
}

TEST_F(PathPlaceholdersTest, WrittenSectionVariants) {
    PathPlaceholders p(0);
    EXPECT_EQ(written(p), "");
    p.setPlaceholder(PathPlaceholders::INSTALL, install);
    EXPECT_EQ(written(p), ""); // only the six data directories count

    p.setPlaceholder(PathPlaceholders::USER_CLIMATE, Path("/home/u/climate"));
    // INSTALL is set, but a user folder is written as it is and not related to it. A single data
    // directory is enough to produce the whole section.
    EXPECT_EQ(written(p), "[DIRECTORIES]\n\n  USER_CLIMATE             = /home/u/climate\n" + TRAILER);

    // a database folder elsewhere climbs out of the installation; one that
    // cannot be related, or whose placeholder does not resolve, is kept
    p.setPlaceholder(PathPlaceholders::SALT, root / "salt");
    p.setPlaceholder(PathPlaceholders::VOC, Path("$(NOWHERE_DIR)/voc"));
    const std::string text = written(p);
    // root/salt seen from root/install is ../salt.
    EXPECT_NE(text.find("  SALT                     = $(INSTALL_DIR)/../salt\n"), std::string::npos) << text;
    EXPECT_NE(text.find("  VOC                      = $(NOWHERE_DIR)/voc\n"), std::string::npos) << text;

    PathPlaceholders n(0);
    n.setPlaceholder(PathPlaceholders::CLIMATE, Path("/srv/climate"));
    // Without an installation folder there is nothing to relate to, so the path is written
    // absolute.
    EXPECT_EQ(written(n), "[DIRECTORIES]\n\n  CLIMATE                  = /srv/climate\n" + TRAILER);

    // a stream that fails makes the save fail instead of losing the section
    struct FailingBuffer : std::streambuf {
        // The buffer has no room of its own, so the first character already lands here and is
        // refused.
        int_type overflow(int_type) override { return traits_type::eof(); }
    } buf;
    std::ostream out(&buf);
    // With this mask the stream throws on failure; the writer must let that exception through.
    out.exceptions(std::ios_base::badbit | std::ios_base::failbit);
    EXPECT_THROW(n.writeDataDirectories(out), std::ios_base::failure);
}

TEST_F(PathPlaceholdersTest, InstallationDirectory) {
    using MORVENA::installationDirectory;
    // A program in a subfolder of the installation: its own folder has no marker, so the search
    // has to look at the parent.
    ASSERT_TRUE((install / "solver_64").makePath());
    touch(install / "solver_64/prog");
    Path plain = root / "plain";
    ASSERT_TRUE(plain.makePath());
    touch(plain / "prog");
    // The file must exist, because a missing main program falls back to the running program's
    // folder, as the last check shows.
    touch(plain / "Morvena5");

    EXPECT_EQ(installationDirectory((install / "solver_64/prog").str()), install);
    EXPECT_EQ(installationDirectory(install.str()), install);
    EXPECT_EQ(installationDirectory((install / "DB_climate_data").str()), install);
    EXPECT_EQ(installationDirectory((install / "no_such_program").str()), install);
    // the main program marks its folder without probing
    EXPECT_EQ(installationDirectory((plain / "Morvena5").str()), plain);
    // another program where neither its folder nor the parent is marked: no fallback
    EXPECT_EQ(installationDirectory((plain / "prog").str()).str(), "");

    // empty path, or a main program that does not exist: the running program's folder
    char exe[4096];
    // readlink() does not terminate the text, hence the length is used to build the string. The
    // check for a positive value keeps a -1 from being cast to a huge size.
    ssize_t n = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
    ASSERT_GT(n, 0);
    Path self = Path(std::string(exe, static_cast<std::size_t>(n))).parentPath();
    EXPECT_EQ(installationDirectory(""), self);
    EXPECT_EQ(installationDirectory((root / "gone/Morvena5").str()), self);
}

TEST_F(PathPlaceholdersTest, UserDefaultsStayAbsoluteWhenTheDataHomeCannotBeWritten) {
    // a data home below a regular file: nothing can be created there
    touch(root / "readonly");
    // Replaces the value from SetUp. Any attempt to create a folder below a regular file fails, so
    // the defaults must be formed without touching the disk.
    setenv("XDG_DATA_HOME", (root / "readonly").str().c_str(), 1);
    const Path data = root / "readonly";
    EXPECT_EQ(MORVENA::userDataDirectory(), data);

    PathPlaceholders p(0);
    ASSERT_TRUE(p.readFromString("", install, root / "project"));
    EXPECT_EQ(p.directory(PathPlaceholders::USER_MATERIALS), data / "ZBL/material_data");
    EXPECT_EQ(p.directory(PathPlaceholders::USER_CLIMATE), data / "ZBL/climate_data");
    // looking the folder up created nothing in a writable data home either
    setenv("XDG_DATA_HOME", userHome.str().c_str(), 1);
    // Repeated with a writable home, where an attempt to create the folder would succeed and leave
    // a trace.
    ASSERT_TRUE(p.readFromString("", install, root / "project"));
    EXPECT_FALSE((userData / "ZBL").exists());
}

TEST_F(PathPlaceholdersTest, UserDataDirectoryAndAnsiText) {
    EXPECT_EQ(MORVENA::userDataDirectory(), userData);
    // The two UTF-8 bytes C3 BC become the single byte FC.
    EXPECT_EQ(MORVENA::PathToANSIString(Path("/tmp/M\xC3\xBCller")), "/tmp/M\xFCller");
    // The literals are split before the C because it is a hex digit and would otherwise be read as
    // part of the escape.
    EXPECT_EQ(MORVENA::UTF8ToANSIString("20 \xC2\xB0" "C"), "20 \xB0" "C");
}
