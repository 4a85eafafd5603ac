// Command line of the console solver and its console/log message handler.

#include <gtest/gtest.h>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/Message.h"
#include "base/MessageHandlerRegistry.h"
#include "base/MessageIndentor.h"
#include "base/Version.h"
#include "model/SolverFlags.h"
#include "platform/KeyWait.h"
#include "solver_console/ConsoleSolverMsgHandler.h"

#include "../support/TempFolder.h"

using MORVENA::SolverFlags;
using MORVENA_SOLVER::ConsoleSolverMsgHandler;
using test_support::TempFolder;
using test_support::readFile;

namespace {

// Redirects one standard stream into a string for the lifetime of the object.
class StreamCapture {
public:
    // Swapping the buffer returns the stream's previous one, which m_old keeps. Members are
    // initialised in their order of declaration, so m_buf has to stay declared before m_old: its
    // buffer must exist when the swap installs it.
    explicit StreamCapture(std::ostream & s) : m_stream(s), m_old(s.rdbuf(m_buf.rdbuf())) {}
    // The old buffer goes back before m_buf is destroyed; otherwise the standard stream would go
    // on writing into a dead buffer. Nested captures of the same stream unwind correctly, as
    // locals are destroyed in reverse order.
    ~StreamCapture() { m_stream.rdbuf(m_old); }
    std::string text() const { return m_buf.str(); }
private:
    std::ostream &      m_stream;
    std::ostringstream  m_buf;
    // Not owned: it belongs to the stream and is only put back.
    std::streambuf *    m_old;
};

// Builds an argument vector as main() would get it, with the program path as element 0 and counted
// in the size. The pointers refer to the strings in args, so they are valid only while the
// caller's vector lives, which covers the call of readParams.
SolverFlags parse(const std::vector<std::string> & args) {
    std::vector<const char *> argv{"/opt/morvena/morvena_solver"};
    for (const std::string & a : args)
        argv.push_back(a.c_str());
    SolverFlags f;
    f.readParams(static_cast<int>(argv.size()), argv.data());
    return f;
}

} // namespace


TEST(SolverFlagsTest, ParsesTheCommandLineTable) {
    TempFolder tmp;
    // Both files must really exist: a project file that cannot be opened sets wrongOptions too,
    // which would blur the rows that expect false.
    const std::string p = tmp.write("p.qpj", "x");
    const std::string p2 = tmp.write("q.qpj", "x");

    // One command line and the complete state expected after it. The flags are checked for
    // rejected command lines as well, so a row with wrong = true also fixes what the parser leaves
    // in the other members.
    struct Case {
        std::vector<std::string> args;
        bool wrong;
        int level;
        bool closeOnExit, restart, testInit, help, disableHeaders;
        std::string project;
    };
    // Rows are filled by position, so two swapped bools would still compile. Some rows fix less
    // obvious rules: -v5 is rejected but its 5 is stored, -xr sets closeOnExit and not restart,
    // --help without a project still counts as wrong, and of two projects the first is kept. Level
    // 1 is also the result of an empty command line, so -v12 giving 1 does not tell a digit read
    // from the default.
    const std::vector<Case> cases = {
        {{}, true, 1, false, false, false, false, false, ""},
        {{"--help"}, true, 1, false, false, false, true, false, ""},
        {{"--help", p}, false, 1, false, false, false, true, false, p},
        {{"-v12", p}, false, 1, false, false, false, false, false, p},
        {{"-v4", p}, false, 4, false, false, false, false, false, p},
        {{"-v0", p}, false, 0, false, false, false, false, false, p},
        {{"-v5", p}, true, 5, false, false, false, false, false, p},
        {{"-v", p}, true, 1, false, false, false, false, false, p},
        {{"-xr", p}, false, 1, true, false, false, false, false, p},
        {{"-X", p}, false, 1, false, false, false, false, false, p},
        {{"-q", p}, false, 1, false, false, false, false, false, p},
        {{"-", p}, false, 1, false, false, false, false, false, p},
        {{"--wait", p}, false, 1, false, false, false, false, false, p},     // from the editor's start dialog
        {{"--waitnow", p}, true, 1, false, false, false, false, false, p},
        {{p, "--closeonexit", "--restart", "--testinit", "--disableheaders"}, false, 1, true, true, true, false, true, p},
        {{"-r", "-t", "-d", "-h", p}, false, 1, false, true, true, true, true, p},
        {{p, p2}, true, 1, false, false, false, false, false, p},
    };
    for (const Case & c : cases) {
        // The joined arguments name the failing row, since all rows share the same expectations.
        std::string joined;
        for (const std::string & a : c.args) joined += a + " ";
        SCOPED_TRACE(joined);
        const SolverFlags f = parse(c.args);
        EXPECT_EQ(f.wrongOptions, c.wrong);
        EXPECT_EQ(f.verbosityLevel, c.level);
        EXPECT_EQ(f.closeOnExit, c.closeOnExit);
        EXPECT_EQ(f.restart, c.restart);
        EXPECT_EQ(f.testInit, c.testInit);
        EXPECT_EQ(f.help, c.help);
        EXPECT_EQ(f.disableHeaders, c.disableHeaders);
        EXPECT_EQ(f.projectFile, c.project);
        EXPECT_EQ(f.programPath, "/opt/morvena/morvena_solver");
    }
    EXPECT_TRUE(parse({"-vx", p}).wrongOptions);
}


TEST(SolverFlagsTest, UnreadableProjectFileIsReportedAndTheNextOneKept) {
    TempFolder tmp;
    const std::string p = tmp.write("p.qpj", "x");
    const std::string missing = tmp.file("missing.qpj");
    StreamCapture err(std::cerr);
    const SolverFlags f = parse({missing, p});
    // The comparison is exact, so any further text on the error stream fails the test as well.
    EXPECT_EQ(err.text(), "Cannot open project file '" + missing + "' !\n");
    EXPECT_EQ(f.projectFile, p);
    // The error stays set although a usable project follows, so a caller cannot take a filled
    // projectFile as proof of a valid command line.
    EXPECT_TRUE(f.wrongOptions);
}


TEST(SolverFlagsTest, HelpTextHasTheSeventeenLines) {
    StreamCapture out(std::cout);
    SolverFlags::printHelp();
    const std::string text = out.text();
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops the line ends and gives no extra empty line after a final one, so the last
    // newline needs its own check on the text.
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    // Fatal on purpose: the checks below index up to lines[16] and must not run on a shorter text.
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "Command line options generally supported by Morvena solvers");
    EXPECT_EQ(lines[2], std::string(59, '-'));
    EXPECT_EQ(lines[2].size(), lines[1].size());
    EXPECT_EQ(lines[4], "Syntax: solver [options] <projectfile>");
    for (int i = 7; i <= 13; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].substr(0, 2), "  ");
        EXPECT_NE(lines[i][23], ' ');     // the description starts in column 24
        EXPECT_EQ(lines[i][22], ' ');
    }
    EXPECT_EQ(lines[11], std::string(23, ' ') + "from 0 (very little) to 4 (very verbose)");
    EXPECT_EQ(lines[16], "depends on the specific solver.");
}


TEST(VersionTest, BaseLibraryVersionText) {
    // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(ZBL::LIBRARY_VERSION, "4.2.4");
}


TEST(KeyWaitTest, DoesNotWaitWithoutTerminal) {
    // Test runs have no terminal on standard input (CTest, CI): the key wait
    // must return at once instead of blocking.
    if (PLATFORM::stdinIsTerminal())
        GTEST_SKIP() << "standard input is a terminal";
    EXPECT_FALSE(PLATFORM::waitForKey());
}


// Each test gets a new fixture object and with it its own folder, so no log is left over from
// another test. The project file itself is never created: its path only serves to derive the name
// of the log.
class ConsoleHandlerTest : public ::testing::Test {
protected:
    TempFolder tmp;
    std::string project() const { return tmp.file("wall.qpj"); }
    std::string log() const { return readFile(project() + ".output"); }
};


TEST_F(ConsoleHandlerTest, FiltersByLevelAndWritesTheLogLayout) {
    StreamCapture out(std::cout);
    StreamCapture err(std::cerr);
    {
        ConsoleSolverMsgHandler h(1, true);
        ASSERT_TRUE(h.openLogFile(project(), false));
        // Two blanks per step: 3 gives the six blanks expected before "shown".
        h.indentation = 3;
        h.msg("hidden\n", ZBL::MSG_PROGRESS, "[A::b]", 2);
        h.msg("shown\n", ZBL::MSG_PROGRESS, "[A::b]", 1);
        // Level 4 is above the handler's 1, yet the error is expected in both outputs: errors pass
        // the level filter, while the warning of level 3 below is dropped.
        h.msg("boom", ZBL::MSG_ERROR, "[A::b]", 4);
        h.msg("plain error", ZBL::MSG_ERROR, nullptr, 1);
        h.msg("tail", ZBL::MSG_PLAIN, nullptr, 0);
        h.msg("ends line\n", ZBL::MSG_WARNING, "[A::b]", 1);
        h.msg("no line end", ZBL::MSG_WARNING, "[A::b]", 1);
        h.msg("filtered warning", ZBL::MSG_WARNING, "[A::b]", 3);
        h.closeLogFile();
    }
    // The log differs from the console. The origin is written only before the error that has one,
    // and neither the warnings nor the error without origin are indented. A warning gets a line
    // end added even if it brings one, hence the empty line after "ends line"; the console adds
    // one only where it is missing.
    EXPECT_EQ(log(),
              "      shown\n"
              "                        [A::b]:       boom\n"
              "plain error\n"
              "tail"
              "ends line\n\n"
              "no line end\n");
    // Warnings go to standard output, only errors to the error stream. The plain text is not
    // indented and leaves its line open, so the warning's six blanks follow directly after "tail".
    EXPECT_EQ(out.text(), "      shown\ntail      ends line\n      no line end\n");
    EXPECT_EQ(err.text(), "      boom\n      plain error\n");
}


TEST_F(ConsoleHandlerTest, RestartAppendsAndMarksTheContinuation) {
    StreamCapture out(std::cout);
    {
        ConsoleSolverMsgHandler h(1, true);
        ASSERT_TRUE(h.openLogFile(project(), true));   // missing: created
        // No explicit close here: the end of the block destroys the handler, and the text has to
        // be in the file by then.
        h.msg("second run\n", ZBL::MSG_PROGRESS, nullptr, 1);
    }
    // The continuation mark is written even when there was no log to continue.
    EXPECT_EQ(log(), "\n----------- continued -------------\n\nsecond run\n");
    {
        ConsoleSolverMsgHandler h(1, true);
        ASSERT_TRUE(h.openLogFile(project(), false));   // a new run empties it
        h.msg("fresh\n", ZBL::MSG_PROGRESS, nullptr, 1);
    }
    EXPECT_EQ(log(), "fresh\n");
}


TEST_F(ConsoleHandlerTest, LogFileThatCannotBeOpenedIsReportedOnce) {
    StreamCapture out(std::cout);
    StreamCapture err(std::cerr);
    // Declared after the captures, so it is destroyed before them and anything it prints at its
    // end is still caught.
    ConsoleSolverMsgHandler h(1, true);
    const std::string inMissingFolder = tmp.file("no/such/folder/p.qpj");
    EXPECT_FALSE(h.openLogFile(inMissingFolder, false));
    h.msg("still on console\n", ZBL::MSG_PROGRESS, nullptr, 1);
    EXPECT_NE(err.text().find("Cannot open/create logfile '" + inMissingFolder + ".output'"), std::string::npos);
    EXPECT_EQ(out.text(), "still on console\n");
}


TEST_F(ConsoleHandlerTest, WorksAsTheRegistryHandlerWithIndentation) {
    StreamCapture out(std::cout);
    {
        ConsoleSolverMsgHandler h(2, true);
        ASSERT_TRUE(h.openLogFile(project(), false));
        // The registry gets the address of a local object, so the default handler has to be set
        // again before the block ends.
        ZBL::MessageHandlerRegistry::instance().setMessageHandler(&h);
        ZBL::message("outer\n", ZBL::MSG_PROGRESS, "[t]", 1);
        {
            // Indents by one step for as long as it lives, which gives "inner" its two blanks in
            // the log. That message has level 2 and passes because the handler was built with 2.
            ZBL::MessageIndentor indent;
            ZBL::message("inner\n", ZBL::MSG_PROGRESS, "[t]", 2);
        }
        ZBL::MessageHandlerRegistry::instance().setDefaultMsgHandler();
        h.closeLogFile();
    }
    EXPECT_EQ(log(), "outer\n  inner\n");
}


// A log that takes no more text (a full disk: here the log is a link to the
// device that is always full) is reported once on the standard error stream,
// on every path that writes it: progress and plain text at a line end,
// warnings and errors, the messages kept for a deferred log, the close. The
// console keeps every message.
TEST_F(ConsoleHandlerTest, LogThatTakesNoMoreTextIsReportedOnce) {
    if (::access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full";
    const std::string report = "Writing the logfile '" + project() + ".output' failed (disk full?)";
    // Counts the occurrences of the report, so that a second one fails the test just as a missing
    // one does.
    auto reports = [&](const std::string & text) {
        std::size_t n = 0;
        for (std::size_t at = text.find(report); at != std::string::npos; at = text.find(report, at + 1))
            ++n;
        return n;
    };
    const struct {
        const char * what;
        ZBL::msg_type_t type;
        const char * text;
        bool deferred;
    } cases[] = {
        {"progress line", ZBL::MSG_PROGRESS, "1.000 h\n", false},
        {"plain text", ZBL::MSG_PLAIN, "continued\n", false},
        {"warning", ZBL::MSG_WARNING, "a warning", false},
        {"error", ZBL::MSG_ERROR, "an error", false},
        {"text without line end, found at the close", ZBL::MSG_PROGRESS, "no line end", false},
        {"messages kept for a deferred log", ZBL::MSG_PROGRESS, "kept\n", true},
    };
    for (const auto & c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the link of the previous case, not the device it points to; symlink() fails if
        // the name exists. In the first case there is nothing to remove, so the result is ignored.
        std::remove((project() + ".output").c_str());
        ASSERT_EQ(0, ::symlink("/dev/full", (project() + ".output").c_str()));
        StreamCapture out(std::cout);
        StreamCapture err(std::cerr);
        {
            ConsoleSolverMsgHandler h(1, true);
            if (c.deferred) {
                h.deferLogFile(project(), false);
                h.msg(c.text, c.type, nullptr, 1);
                // The log is not open yet, so no write can have failed; the kept message meets the
                // full device only in openDeferredLog().
                EXPECT_EQ(0u, reports(err.text()));
                h.openDeferredLog();
            }
            else {
                // Opening succeeds, because the device refuses only the writing.
                ASSERT_TRUE(h.openLogFile(project(), false));
                h.msg(c.text, c.type, "[t]", 1);
            }
            // These messages and the close come after a first failure and must not add a second
            // report.
            h.msg("second\n", ZBL::MSG_PROGRESS, nullptr, 1);
            h.msg("third", ZBL::MSG_ERROR, nullptr, 1);
            h.closeLogFile();
        }
        // Checked after the block, so a report made while the handler is destroyed would be
        // counted too.
        EXPECT_EQ(1u, reports(err.text())) << err.text();
        EXPECT_NE(out.text().find("second\n"), std::string::npos);
    }
    // Without this the last part would open the link again and write to the full device instead of
    // a regular file.
    std::remove((project() + ".output").c_str());
    // a log that takes the text reports nothing
    StreamCapture out(std::cout);
    StreamCapture err(std::cerr);
    {
        ConsoleSolverMsgHandler h(1, true);
        ASSERT_TRUE(h.openLogFile(project(), false));
        h.msg("fine\n", ZBL::MSG_PROGRESS, nullptr, 1);
        h.closeLogFile();
    }
    EXPECT_EQ(0u, reports(err.text()));
    EXPECT_EQ(log(), "fine\n");
}
