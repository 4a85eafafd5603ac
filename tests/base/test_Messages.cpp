// Tests of messages, message handlers, log files, the handler registry, the
// indentor and the platform's console colours and user folders.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/MessageHandler.h"
#include "base/MessageHandlerRegistry.h"
#include "base/MessageIndentor.h"
#include "platform/Console.h"
#include "platform/UserFolders.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;
using namespace ZBL;
using test_support::TempFolder;
using test_support::readFile;
using test_support::writeFile;

namespace {

// Redirects std::cout into a string for its lifetime.
class CoutCapture {
public:
    // Swaps the buffer of std::cout for that of m_buf and keeps the old one, which rdbuf()
    // returns.
    CoutCapture() : m_old(std::cout.rdbuf(m_buf.rdbuf())) {}
    // Has to run before m_buf is destroyed, or std::cout would go on writing into a dead buffer.
    // The destructor body comes before the members' destruction, which ensures this.
    ~CoutCapture() { std::cout.rdbuf(m_old); }
    std::string text() const { return m_buf.str(); }
    void clear() { m_buf.str(std::string()); }
private:
    // Has to stay declared before m_old: members are initialised in the order of declaration, and
    // the initialiser of m_old already uses this stream.
    std::ostringstream  m_buf;
    std::streambuf *    m_old;
};

// A handler of the test's own: installed for the test's lifetime, colours off,
// console captured and a log file in a temporary folder.
class MessagesTest : public ::testing::Test {
protected:
    // The log file is only named here, not opened, so a test can first set levels, formats or old
    // file content. The console is captured even earlier, when the fixture is constructed.
    void SetUp() override {
        PLATFORM::setConsoleColorMode(PLATFORM::ConsoleColorMode::Never);
        handler = std::make_unique<MessageHandler>();
        MessageHandlerRegistry::instance().setMessageHandler(handler.get());
        logName = tmp.file("run.log");
    }
    void TearDown() override {
        handler.reset(); // hands back to the default handler
        PLATFORM::setConsoleColorMode(PLATFORM::ConsoleColorMode::Auto);
    }
    // Without restart the file is emptied, so a test can call this again to start with a blank
    // log. A failing ASSERT_TRUE leaves only this helper, not the test that called it.
    void openLog(bool restart = false) {
        std::string err;
        ASSERT_TRUE(handler->openLogFile(logName, restart, err)) << err;
    }
    // Reads the file while the handler may still have it open. The tests therefore also rely on a
    // message having reached the file by the time message() returns.
    std::string log() const { return readFile(logName); }

    // Declared first and so destroyed last: the folder outlives the handler whose log file lies in
    // it.
    TempFolder                      tmp{"morvena_msg"};
    std::unique_ptr<MessageHandler> handler;
    std::string                     logName;
    CoutCapture                     console;
};

// 40 blanks after a function id shorter than the column
std::string column(const std::string & id, std::size_t width = 40) {
    std::string c = id;
    if (c.size() < width)
        c.append(width - c.size(), ' ');
    return c + '\t';
}

} // namespace


// *** Routing by type and level ***

struct RoutingCase {
    msg_type_t  type;
    int         level;
    // The two verbosity levels are upper limits: a message with a higher level is left out, apart
    // from the special rules for errors and debug messages.
    int         consoleLevel;
    int         logLevel;
    bool        toConsole;
    bool        toLog;
};

TEST_F(MessagesTest, RoutingByTypeAndLevel) {
    // Progress, plain and warning messages are tested against each limit separately, and level 0
    // keeps them out of the log. An error goes to both outputs as soon as its level is within the
    // higher limit: level 2 with console 1 and log 3 still reaches the console, while level 4
    // reaches neither.
    const RoutingCase cases[] = {
        // default levels: console 4, log 2
        { MSG_PROGRESS,  3, 4, 2, true,  false },
        { MSG_PROGRESS,  2, 4, 2, true,  true  },
        { MSG_PROGRESS,  5, 4, 2, false, false },
        { MSG_PROGRESS,  0, 4, 2, true,  false },   // level 0 never reaches the log
        { MSG_PROGRESS, -1, 4, 2, true,  true  },
        { MSG_PLAIN,     0, 4, 2, true,  false },
        { MSG_PLAIN,     2, 4, 2, true,  true  },
        { MSG_PLAIN,     3, 4, 2, true,  false },
        { MSG_WARNING,   0, 4, 2, true,  false },
        { MSG_WARNING,  -1, 4, 2, true,  true  },
        { MSG_WARNING,   1, 4, 2, true,  true  },
        { MSG_WARNING,   3, 4, 2, true,  false },
        { MSG_WARNING,   5, 4, 2, false, false },
        { MSG_ERROR,     3, 4, 2, true,  true  },   // errors have no level test of their own
        { MSG_ERROR,     0, 4, 2, true,  true  },
        { MSG_ERROR,     5, 4, 2, false, false },   // ... but are dropped above both levels
        { MSG_DEBUG,     5, 4, 2, true,  true  },
        { MSG_DEBUG,   100, 0, 0, true,  true  },   // debug always passes
        // other levels: console 1, log 3
        { MSG_PROGRESS,  3, 1, 3, false, true  },
        { MSG_PROGRESS,  1, 1, 3, true,  true  },
        { MSG_WARNING,   2, 1, 3, false, true  },
        { MSG_ERROR,     2, 1, 3, true,  true  },
        { MSG_ERROR,     4, 1, 3, false, false },
        // invalid type values write nothing
        { static_cast<msg_type_t>(5),  -1, 4, 2, false, false },
        { static_cast<msg_type_t>(-1), -1, 4, 2, false, false },
    };
    for (const RoutingCase & c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " level " + std::to_string(c.level) +
                     " console " + std::to_string(c.consoleLevel) + " log " + std::to_string(c.logLevel));
        // Opening anew empties the file, so text from the previous case cannot satisfy the search
        // in log().
        openLog();
        console.clear();
        handler->consoleVerbosityLevel = c.consoleLevel;
        handler->logfileVerbosityLevel = c.logLevel;
        // The newline is part of the text because progress and plain messages do not get one
        // added.
        message("routed\n", c.type, "[Test::routing]", c.level);
        // Only the presence of the word counts here; stamps, prefixes and padding have tests of
        // their own.
        EXPECT_EQ(console.text().find("routed") != std::string::npos, c.toConsole);
        EXPECT_EQ(log().find("routed") != std::string::npos, c.toLog);
        handler->closeLogFile();
    }
}

TEST_F(MessagesTest, WithoutLogFileOnlyConsoleIsWritten) {
    EXPECT_FALSE(handler->logfile);
    message("to the console", MSG_ERROR, "[Test::f]", 1);
    EXPECT_EQ(console.text(), "to the console\n");
}


// *** Log line layout ***

TEST_F(MessagesTest, WarningLogLineLayout) {
    openLog();
    {
        MessageIndentor indent;
        message("File name is empty.", MSG_WARNING, "[Path::filename]", 1);
    }
    // The id has 16 characters, so 24 blanks fill the column of 40. The two blanks after the tab
    // come from the one active indentor.
    const std::regex line("\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}\\t\\[Warning \\]\\t"
                          "\\[Path::filename\\] {24}\\t  File name is empty\\.\\n");
    EXPECT_TRUE(std::regex_match(log(), line)) << log();
    // the console shows neither time stamp, prefix nor function id
    EXPECT_EQ(console.text(), "  File name is empty.\n");
}

TEST_F(MessagesTest, TypePrefixes) {
    // This format has no part that changes with the time, so whole log lines can be compared
    // exactly.
    handler->timeStampFormat = "TS";
    handler->logfileVerbosityLevel = 4;
    openLog();
    // Progress text brings its own newline, as its line may be continued later. The warning, error
    // and debug texts below have none and get one added.
    message("p\n", MSG_PROGRESS, "[F]", 1);
    message("w", MSG_WARNING, "[F]", 1);
    message("e", MSG_ERROR, "[F]", 1);
    message("d", MSG_DEBUG, "[F]", 1);
    const std::string c = column("[F]");
    EXPECT_EQ(log(), "TS\t[Progress]\t" + c + "p\n"
                     "TS\t[Warning ]\t" + c + "w\n"
                     "TS\t[Error   ]\t" + c + "e\n"
                     "TS\t[Debug   ]\t" + c + "d\n");
    EXPECT_EQ(console.text(), "p\nw\ne\nd\n");
}

TEST_F(MessagesTest, ProgressContinuedByPlainText) {
    handler->timeStampFormat = "TS";
    openLog();
    {
        MessageIndentor indent;
        // Without a newline the line stays open. The plain message that follows is appended to it
        // with no stamp, prefix, id or indentation, so both together form one line in the log and
        // on the console.
        message("Reading material...", MSG_PROGRESS, "[Reader::read]", 1);
        message(" done\n", MSG_PLAIN, "[Reader::read]", 1);
    }
    EXPECT_EQ(log(), "TS\t[Progress]\t" + column("[Reader::read]") + "  Reading material... done\n");
    EXPECT_EQ(console.text(), "  Reading material... done\n");
}

TEST_F(MessagesTest, MultiLineMessagesRepeatTheLineHead) {
    handler->timeStampFormat = "TS";
    openLog();
    {
        MessageIndentor indent;
        // In the log each line of the text gets the full head and the indentation, so every line
        // can be read on its own. On the console only the first line is indented.
        message("first\nsecond", MSG_WARNING, "[F]", 1);
    }
    const std::string head = "TS\t[Warning ]\t" + column("[F]") + "  ";
    EXPECT_EQ(log(), head + "first\n" + head + "second\n");
    EXPECT_EQ(console.text(), "  first\nsecond\n");

    // a newline at the very end stays and gives an empty line in the log
    openLog();
    // The text ends in a newline and the error adds another. The second one gives an empty line,
    // which gets no head.
    message("last\n", MSG_ERROR, "[F]", 1);
    EXPECT_EQ(log(), "TS\t[Error   ]\t" + column("[F]") + "last\n\n");
}

TEST_F(MessagesTest, FunctionIdColumn) {
    handler->timeStampFormat = "TS";
    openLog();
    // A null id is allowed and leaves the column blank, so the texts stay aligned.
    message("a", MSG_WARNING, nullptr, 1);
    const std::string longId = "[AVeryLongClassNameForTesting::someMethodName]";
    ASSERT_GT(longId.size(), 40u);
    // An id longer than the column is written in full, and only the tab separates it from the
    // text.
    message("b", MSG_WARNING, longId.c_str(), 1);
    EXPECT_EQ(log(), "TS\t[Warning ]\t" + std::string(40, ' ') + "\ta\n"
                     "TS\t[Warning ]\t" + longId + "\tb\n");

    openLog();
    // The width is taken at the time of the message, so changing it after opening the log still
    // counts: "[F]" is filled to 6 with three blanks.
    handler->functionIdWidth = 6;
    message("c", MSG_WARNING, "[F]", 1);
    EXPECT_EQ(log(), "TS\t[Warning ]\t[F]   \tc\n");
}

TEST_F(MessagesTest, EmptyTimeStampFormatStartsWithPrefix) {
    // With an empty format the tab behind the stamp goes as well, so the line begins directly with
    // the prefix.
    handler->timeStampFormat.clear();
    openLog();
    message("x", MSG_ERROR, "[F]", -1);
    EXPECT_EQ(log(), "[Error   ]\t" + column("[F]") + "x\n");
}

TEST_F(MessagesTest, FormattedMessageText) {
    handler->timeStampFormat.clear();
    openLog();
    message(FormatString("Value %1 of %2.").arg(3).arg("x"), MSG_WARNING, "[F]", 1);
    EXPECT_EQ(log(), "[Warning ]\t" + column("[F]") + "Value 3 of x.\n");
}


// *** Log files ***

TEST_F(MessagesTest, NewLogFileReplacesOldContent) {
    writeFile(logName, "old content\n");
    openLog(false);
    EXPECT_EQ(log(), "");
}

TEST_F(MessagesTest, RestartAppendsContinuedMarker) {
    writeFile(logName, "old content\n");
    handler->timeStampFormat.clear();
    openLog(true);
    // The marker brings a line break in front and an empty line behind. As the old content already
    // ends in a newline, the marker stands between two empty lines.
    EXPECT_EQ(log(), "old content\n\n----------- continued -------------\n\n");
    message("new", MSG_ERROR, "[F]", 1);
    EXPECT_EQ(log(), "old content\n\n----------- continued -------------\n\n"
                     "[Error   ]\t" + column("[F]") + "new\n");
}

TEST_F(MessagesTest, RestartCreatesMissingFile) {
    // A restart without an earlier log is no error: the file is created and begins with the
    // marker.
    openLog(true);
    EXPECT_EQ(log(), "\n----------- continued -------------\n\n");
}

TEST_F(MessagesTest, EmptyNameGivesNoLogFile) {
    // A log is opened first so that the empty name has something to close.
    openLog();
    std::string err = "untouched";
    // An empty name means that no log is wanted. That counts as success, so the result is true and
    // the error text stays as it was.
    EXPECT_TRUE(handler->openLogFile("", false, err));
    EXPECT_FALSE(handler->logfile);
    EXPECT_EQ(err, "untouched");
}

TEST_F(MessagesTest, UnwritableLogFile) {
    // Both paths fail for reasons other than access rights, so the outcome does not depend on the
    // user who runs the tests.
    const std::string names[] = {
        tmp.file("missing_folder/run.log"),     // folder does not exist
        tmp.path().string(),                    // a folder, not a file
    };
    for (const std::string & name : names) {
        for (bool restart : { false, true }) {
            SCOPED_TRACE(name + (restart ? " restart" : ""));
            openLog();  // an open log is closed by the failing open
            std::string err;
            // A failed open does not fall back to the log that was open before: the handler is
            // left without one.
            EXPECT_FALSE(handler->openLogFile(name, restart, err));
            EXPECT_EQ(err, "Cannot open/create logfile '" + name + "'.");
            EXPECT_FALSE(handler->logfile);
            // messages still reach the console
            console.clear();
            message("still here", MSG_ERROR, "[F]", 1);
            EXPECT_EQ(console.text(), "still here\n");
        }
    }
    // The last openLog() emptied the file, and "still here" came after the failed open, so nothing
    // may have been written to the old log.
    EXPECT_EQ(log(), "");
}

TEST_F(MessagesTest, SuccessfulOpenLeavesErrorTextAlone) {
    // The error text is written on failure only, so callers must go by the return value and not by
    // whether the text is empty.
    std::string err = "previous";
    EXPECT_TRUE(handler->openLogFile(logName, false, err));
    EXPECT_EQ(err, "previous");
    handler->closeLogFile();
    EXPECT_FALSE(handler->logfile);
    handler->closeLogFile(); // closing twice is harmless
}


// *** Exceptions written to the handler ***

TEST_F(MessagesTest, ExceptionChainGivesErrorLinesOldestFirst) {
    handler->timeStampFormat.clear();
    openLog();
    // Each catch block wraps the exception it caught in a new one, as callers do on the way up.
    // The outermost block thus receives a chain of three messages.
    try {
        try {
            try {
                throw Exception(std::string("first"), "[A::a]");
            }
            catch (Exception & ex) {
                throw Exception(ex, std::string("second"), "[B::b]");
            }
        }
        catch (Exception & ex) {
            throw Exception(ex, FormatString("third %1").arg(3), "[C::c]");
        }
    }
    catch (Exception & ex) {
        EXPECT_STREQ(ex.what(), "third 3");
        // Writes one error message per link, with the link's location as function id. what() alone
        // would give only the newest text.
        ex.writeToMessageHandler();
    }
    EXPECT_EQ(log(), "[Error   ]\t" + column("[A::a]") + "first\n"
                     "[Error   ]\t" + column("[B::b]") + "second\n"
                     "[Error   ]\t" + column("[C::c]") + "third 3\n");
    EXPECT_EQ(console.text(), "first\nsecond\nthird 3\n");
}


// *** Registry and indentor ***

namespace {

// Records what reaches it instead of writing.
class RecordingHandler : public MessageHandler {
public:
    // nullId is kept apart from id because a null function id is stored as an empty string and
    // could not be told from an empty one otherwise.
    struct Record { std::string text; msg_type_t type; std::string id; bool nullId; int level; };
    void msg(const std::string & text, msg_type_t type, const char * functionId, int level) override {
        // The null test has to come first, since a std::string must not be built from a null
        // pointer.
        records.push_back({ text, type, functionId ? functionId : "", functionId == nullptr, level });
    }
    std::vector<Record> records;
};

} // namespace

TEST_F(MessagesTest, MessagesReachTheInstalledHandlerUnchanged) {
    // rec dies at the end of the test, before TearDown(). As the current handler it then hands
    // back to the default one, so the registry keeps no pointer to it.
    RecordingHandler rec;
    MessageHandlerRegistry::instance().setMessageHandler(&rec);
    message("t", MSG_DEBUG, "[F::g]", 7);
    message(FormatString("%1 of %2").arg("a").arg("b"), MSG_PLAIN, nullptr, -1);
    // An ASSERT, because the lines below index into the vector and must not run if a record is
    // missing.
    ASSERT_EQ(rec.records.size(), 2u);
    EXPECT_EQ(rec.records[0].text, "t");
    EXPECT_EQ(rec.records[0].type, MSG_DEBUG);
    EXPECT_EQ(rec.records[0].id, "[F::g]");
    EXPECT_EQ(rec.records[0].level, 7);
    EXPECT_EQ(rec.records[1].text, "a of b");
    EXPECT_EQ(rec.records[1].type, MSG_PLAIN);
    EXPECT_TRUE(rec.records[1].nullId);
    EXPECT_EQ(rec.records[1].level, -1);
    EXPECT_TRUE(console.text().empty());
}

TEST_F(MessagesTest, DestroyedHandlerHandsBackToDefault) {
    MessageHandlerRegistry & reg = MessageHandlerRegistry::instance();
    {
        RecordingHandler rec;
        reg.setMessageHandler(&rec);
        EXPECT_EQ(reg.currentHandler, &rec);
    }
    EXPECT_EQ(reg.currentHandler, &reg.defaultHandler);
    message("via default", MSG_WARNING, "[F]", 1);
    // The default handler writes to std::cout too, so the fixture's capture still sees its output.
    EXPECT_EQ(console.text(), "via default\n");

    // a handler that is not current leaves the current one alone when destroyed
    reg.setMessageHandler(handler.get());
    { RecordingHandler other; }
    EXPECT_EQ(reg.currentHandler, handler.get());

    // A null pointer selects the default handler, so currentHandler does not become null this way.
    reg.setMessageHandler(nullptr);
    EXPECT_EQ(reg.currentHandler, &reg.defaultHandler);
    reg.setMessageHandler(handler.get());
    reg.setDefaultMsgHandler();
    EXPECT_EQ(reg.currentHandler, &reg.defaultHandler);
}

TEST_F(MessagesTest, NestedIndentors) {
    handler->timeStampFormat.clear();
    openLog();
    {
        MessageIndentor outer;
        {
            MessageIndentor inner;
            EXPECT_EQ(handler->indentation, 2);
            // Each indentor adds two blanks, so two nested ones put four in front of the text.
            message("deep", MSG_WARNING, "[F]", 1);
        }
        EXPECT_EQ(handler->indentation, 1);
    }
    EXPECT_EQ(handler->indentation, 0);
    message("flat", MSG_WARNING, "[F]", 1);
    EXPECT_EQ(log(), "[Warning ]\t" + column("[F]") + "    deep\n"
                     "[Warning ]\t" + column("[F]") + "flat\n");
    EXPECT_EQ(console.text(), "    deep\nflat\n");
}

TEST_F(MessagesTest, IndentorFollowsTheCurrentHandler) {
    MessageHandler second;
    auto indentor = std::make_unique<MessageIndentor>();     // raises handler's indentation
    MessageHandlerRegistry::instance().setMessageHandler(&second);
    indentor.reset();                                       // lowers second's indentation
    // An indentor does not remember which handler it raised but asks the registry again when it
    // ends. A handler change within its lifetime therefore leaves the old handler one too high and
    // the new one one too low.
    EXPECT_EQ(handler->indentation, 1);
    EXPECT_EQ(second.indentation, -1);
    // a negative indentation indents nothing
    message("x", MSG_WARNING, "[F]", 1);
    EXPECT_EQ(console.text(), "x\n");
}


// *** Console colours ***

TEST(Console, AnsiSequences) {
    // The low four bits give the text colour and the high four the background. Within each, 1 is
    // blue, 4 is red and 8 makes it bright, whereas ANSI counts red as 1 and blue as 4. So 12 = 8
    // + 4 becomes 91, and 0x1F splits into 15 (97) on 1 (44). The values 7 and 15 without
    // background give just the reset.
    const struct { int attribute; const char * seq; } cases[] = {
        { 12,   "\033[0;91m" },     // bright red
        { 13,   "\033[0;95m" },     // bright magenta
        { 14,   "\033[0;93m" },     // bright yellow
        { 15,   "\033[0m" },        // normal text
        { 7,    "\033[0m" },
        { 4,    "\033[0;31m" },     // red
        { 1,    "\033[0;34m" },     // blue
        { 0x1F, "\033[0;97;44m" },  // bright white on blue
        { 0xC0, "\033[0;30;101m" }, // black on bright red
    };
    for (const auto & c : cases)
        EXPECT_EQ(PLATFORM::ansiColorSequence(c.attribute), c.seq) << c.attribute;
}

TEST(Console, ColourModes) {
    PLATFORM::setConsoleColorMode(PLATFORM::ConsoleColorMode::Auto);
    // The result depends on where the tests run, so it is compared with the terminal check and not
    // with a fixed value.
    EXPECT_EQ(PLATFORM::consoleUsesColors(), PLATFORM::stdoutIsTerminal());
    PLATFORM::setConsoleColorMode(PLATFORM::ConsoleColorMode::Never);
    EXPECT_FALSE(PLATFORM::consoleUsesColors());
    PLATFORM::setConsoleColorMode(PLATFORM::ConsoleColorMode::Always);
    EXPECT_TRUE(PLATFORM::consoleUsesColors());
    // The mode outlives the test, so it has to be set back for the tests that follow.
    PLATFORM::setConsoleColorMode(PLATFORM::ConsoleColorMode::Auto);
}

TEST_F(MessagesTest, ColouredConsoleOutput) {
    // Colours have to be forced on, as the fixture has switched them off. TearDown() returns to
    // Auto.
    PLATFORM::setConsoleColorMode(PLATFORM::ConsoleColorMode::Always);
    message("progress ", MSG_PROGRESS, "[F]", 1);
    message("w", MSG_WARNING, "[F]", 1);
    message("e", MSG_ERROR, "[F]", 1);
    message("d", MSG_DEBUG, "[F]", 1);
    // Progress text stays uncoloured. For the other types the reset sequence comes after the
    // newline, not before it.
    EXPECT_EQ(console.text(), "progress "
                              "\033[0;93mw\n\033[0m"
                              "\033[0;91me\n\033[0m"
                              "\033[0;95md\n\033[0m");
    console.clear();
    PLATFORM::setConsoleColorMode(PLATFORM::ConsoleColorMode::Never);
    message("w", MSG_WARNING, "[F]", 1);
    EXPECT_EQ(console.text(), "w\n");
}


// *** User folders ***

namespace {

// Sets or unsets an environment variable for its lifetime.
class EnvOverride {
public:
    // The old value is copied into m_old before the change, because the pointer from getenv() may
    // not survive a setenv() or unsetenv(). A null value unsets the variable, while an empty
    // string sets it to empty.
    EnvOverride(const char * name, const char * value) : m_name(name) {
        const char * old = std::getenv(name);
        m_had = old != nullptr;
        if (m_had)
            m_old = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // Puts back the former state. Overrides of the same variable have to end in reverse order,
    // which nested scopes give by themselves.
    ~EnvOverride() {
        if (m_had)
            ::setenv(m_name.c_str(), m_old.c_str(), 1);
        else
            ::unsetenv(m_name.c_str());
    }
private:
    std::string m_name;
    std::string m_old;
    // Tells a variable that was unset from one that was set but empty; m_old is empty in both
    // cases.
    bool        m_had;
};

} // namespace

TEST(UserFolders, XdgVariablesAndHomeFallback) {
    TempFolder tmp("morvena_msg");
    const std::string home = tmp.file("home");
    fs::create_directory(home);
    // HOME has to be redirected before the first lookup, because the fallbacks below create
    // folders under it that would otherwise land in the real home folder.
    EnvOverride h("HOME", home.c_str());

    {
        // The temporary string lives to the end of this declaration, which is enough as setenv()
        // copies the value. The trailing slash checks that the joined path does not get a double
        // one.
        EnvOverride c("XDG_CONFIG_HOME", tmp.file("cfg/").c_str());
        EnvOverride d("XDG_DATA_HOME", tmp.file("data").c_str());
        // This call also creates the folder, which the directory check below relies on.
        EXPECT_EQ(PLATFORM::userConfigFolder(), tmp.file("cfg/Morvena"));
        EXPECT_EQ(PLATFORM::userDataFolder(), tmp.file("data/Morvena"));
        EXPECT_TRUE(fs::is_directory(tmp.file("cfg/Morvena")));
        // the data folder is only looked up; writers create it
        EXPECT_FALSE(fs::exists(tmp.file("data")));
        EXPECT_EQ(PLATFORM::createUserDataFolder(), tmp.file("data/Morvena"));
        EXPECT_TRUE(fs::is_directory(tmp.file("data/Morvena")));
        // Only the owner may read, write or enter the folder. The mask limits the comparison to
        // the ordinary permission bits.
        EXPECT_EQ(fs::perms::owner_all, fs::status(tmp.file("data/Morvena")).permissions() & fs::perms::all);
    }
    // unset, empty or relative values fall back to the home folder
    const char * fallbacks[] = { nullptr, "", "relative/dir" };
    for (const char * value : fallbacks) {
        SCOPED_TRACE(value ? value : "(unset)");
        EnvOverride c("XDG_CONFIG_HOME", value);
        EnvOverride d("XDG_DATA_HOME", value);
        EXPECT_EQ(PLATFORM::userConfigFolder(), home + "/.config/Morvena");
        EXPECT_EQ(PLATFORM::userDataFolder(), home + "/.local/share/Morvena");
    }
    // The same difference holds for the fallbacks: asking for the config folder has created it,
    // while asking for the data folder has left no trace.
    EXPECT_TRUE(fs::is_directory(home + "/.config/Morvena"));
    EXPECT_FALSE(fs::exists(home + "/.local"));
    EXPECT_EQ(PLATFORM::homeFolder(), home);
}

TEST(UserFolders, DataFolderThatCannotBeCreated) {
    TempFolder tmp("morvena_msg");
    // A plain file stands where the parent folder would have to be, so no folder can be made below
    // it, whatever rights the user has.
    writeFile(tmp.file("afile"), "x");
    EnvOverride d("XDG_DATA_HOME", tmp.file("afile").c_str());
    // the lookup still names the folder; only creating it fails
    EXPECT_EQ(PLATFORM::userDataFolder(), tmp.file("afile/Morvena"));
    // Failure is reported by an empty string and not by an exception, so a writer has to test the
    // result before using it as a path.
    EXPECT_EQ(PLATFORM::createUserDataFolder(), "");
}
