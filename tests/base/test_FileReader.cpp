// Block-wise text file reader: line ends, markers, line limits, byte-order
// marks, header reading and errors.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Exception.h"
#include "base/FileReader.h"
#include "base/Message.h"
#include "base/MessageHandlerRegistry.h"
#include "base/NotificationHandler.h"
#include "tests/support/ExceptionChecks.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

using ZBL::FileReader;
using ZBL::Path;
using test_support::thrownBy;
namespace fs = std::filesystem;

namespace {

typedef std::vector<std::string> Lines;

// Texts and locations of an exception chain, oldest first.
std::vector<std::string> chainOf(const ZBL::Exception & ex) {
    std::vector<std::string> chain;
    for (const auto & m : ex.messages())
        chain.push_back(m.location + " " + m.text);
    return chain;
}

// Keeps the two kinds of notification apart, so that a test can tell whether the reader reported a
// fraction or only that something happened.
class CountingNotification : public ZBL::NotificationHandler {
public:
    void notify() override { ++plain; }
    void notify(double fraction) override { fractions.push_back(fraction); }
    int plain = 0;
    std::vector<double> fractions;
};

// A processor that holds a number of lines already and can fail on a line.
class TestProcessor : public ZBL::AbstractFileReaderDataProcessor {
public:
    // Both failure checks come before the line is stored, so a refused line is missing from lines
    // and the tests can see exactly how far the reader got.
    void processLine(const std::string & line) override {
        if (line == failOn)
            throw ZBL::Exception("Bad line '" + line + "'", "[TestProcessor::processLine]");
        if (line == failStdOn)
            throw std::runtime_error("standard failure");
        lines.push_back(line);
    }
    // A result of -1 tells the reader that this processor does not count its lines, which leaves a
    // line limit without effect.
    int lineCount() const override { return counting ? static_cast<int>(lines.size()) : -1; }
    bool takesLineViews() const override { return views; }
    // Forwards the range to processLine, so failOn, failStdOn and lines work alike in both modes.
    // The range ends before last, yet LINE_VIEW_PADDING bytes from last on must still be readable.
    void processLineView(const char * first, const char * last) override {
        ++viewCalls;
        // the padding after the line may be read (an address checker
        // reports a read past the buffer)
        unsigned sum = 0;
        for (int k = 0; k < LINE_VIEW_PADDING; ++k)
            sum += static_cast<unsigned char>(last[k]);
        // Storing the sum in a member gives the padding reads a use beyond this call.
        paddingSum += sum;
        processLine(std::string(first, last));
    }
    unsigned paddingSum = 0;
    bool views = false;     ///< take the lines as byte ranges
    int viewCalls = 0;
    Lines lines;
    // The default has to be a text that does not occur as a line in the tests, or the processor
    // would throw where no failure is wanted.
    std::string failOn = "\x01";
    std::string failStdOn = "\x01";
    bool counting = true;
};

// Delivers its text and then fails like a device error.
class FailingBuffer : public std::streambuf {
public:
    // The read area points into the object's own copy of the text, so it stays valid as long as
    // the buffer does. Its end is the end of the text, which makes the next read beyond it call
    // underflow.
    explicit FailingBuffer(const std::string & text) : m_text(text) {
        setg(&m_text[0], &m_text[0], &m_text[0] + m_text.size());
    }
protected:
    // Called once the text is used up. The stream's unformatted read functions catch the exception
    // and set badbit instead of passing it on, unless the stream was told to throw.
    int_type underflow() override { throw std::ios_base::failure("device error"); }
    // Answers position queries such as tellg with the number of characters consumed. The arguments
    // are ignored, so the buffer cannot really be moved.
    pos_type seekoff(off_type, std::ios_base::seekdir, std::ios_base::openmode) override {
        return pos_type(gptr() - eback());
    }
private:
    std::string m_text;
};

// Reads a text from start to end with a fresh stream and processor, so runs with different block
// sizes do not affect each other. The end position is handed out only if end is not null.
Lines readWithBlocks(const std::string & text, unsigned int blockSize, std::int64_t * end = nullptr,
                     bool views = false) {
    std::istringstream in(text);
    TestProcessor p;
    p.views = views;
    // The empty marker list and the limit 0 leave the end of the text as the only reason to stop.
    std::int64_t pos = FileReader::readFunct(in, &p, blockSize, Lines(), 0, nullptr, 0);
    if (end != nullptr)
        *end = pos;
    return p.lines;
}

class FileReaderTest : public ::testing::Test {
protected:
    // The message handler registry is shared by the whole process, so a handler set during one
    // test must not stay registered for the next.
    void TearDown() override { ZBL::MessageHandlerRegistry::instance().setDefaultMsgHandler(); }
    Path file(const std::string & name, const std::string & content) { return Path(tmp.write(name, content)); }
    const test_support::TempFolder tmp{"morvena_reader"};
    // Initialised from tmp, so it has to be declared after it: members are constructed in the
    // order of their declaration.
    const fs::path dir = tmp.path();
};

} // namespace

TEST(FileReaderLines, LineEndsWhateverTheBlockSize) {
    struct Case { std::string text; Lines expected; };
    const Case cases[] = {
        { "a\r\nb\r\nc\r\n",    { "a", "b", "c" } },
        { "x\n\ny\n",           { "x", "", "y" } },
        { "a\r\n\r\nb\r\n",     { "a", "", "b" } },
        { "a\n\rb\n",           { "a", "b" } },         // LF CR is one line end
        { "a\r\rb\r",           { "a", "", "b" } },     // CR CR are two
        { "a\r\n\rb\n",         { "a", "", "b" } },     // pair, then a lone CR
        { "a\nb",               { "a", "b" } },         // last line without line end
        { "abc",                { "abc" } },
        { "\n",                 { "" } },
        { "",                   {} },
    };
    for (const Case & c : cases) {
        // Small blocks put a boundary at every critical place. With block size 2, "a\r\nb" is cut
        // between CR and LF, and the reader has to remember the CR or it would deliver an extra
        // empty line.
        for (unsigned int block = 1; block <= 8; ++block) {
            std::int64_t end = -1;
            EXPECT_EQ(c.expected, readWithBlocks(c.text, block, &end)) << "block size " << block;
            // The returned position counts all bytes, line ends included, also when the last line
            // has no line end.
            EXPECT_EQ(static_cast<std::int64_t>(c.text.size()), end);
        }
        EXPECT_EQ(c.expected, readWithBlocks(c.text, 4096));
    }
}

TEST(FileReaderLines, LineViewsAreTheSameLines) {
    // a processor that takes byte ranges gets the lines a string processor
    // gets, whatever the block size: within a block where they lie, across
    // blocks gathered first; the padding after each line is readable
    const std::string longLine(10000, 'x');
    const std::string texts[] = { "a\r\nb\r\nc\r\n", "x\n\ny\n", "a\n\rb\n", "a\r\rb\r", "a\r\n\rb\n", "a\nb",
                                  "abc", "\n", "", "12\t20.5\n13\t21.25\r\n14\t22\n", "a\n" + longLine + "\r\nb\n" };
    for (const std::string & text : texts) {
        for (unsigned int block : { 1u, 2u, 3u, 5u, 8u, 4096u }) {
            std::int64_t end = -1, viewEnd = -1;
            // The string mode supplies the expected result, so the two ways of delivery are
            // compared directly. The line of 10000 characters does not fit into any of the blocks
            // and has to be gathered even at 4096.
            const Lines expected = readWithBlocks(text, block, &end);
            EXPECT_EQ(expected, readWithBlocks(text, block, &viewEnd, true)) << "block size " << block;
            EXPECT_EQ(end, viewEnd);
        }
    }
    std::istringstream in("first\nsecond\n  END\nlast\n");
    TestProcessor p;
    p.views = true;
    // The position is that of the last character of the marker line plus one, before its line end:
    // 6 + 7 + 5 = 18, while the "\n" itself is byte 18. Stopping at a line limit differs: there
    // the line end is included.
    EXPECT_EQ(18, FileReader::readFunct(in, &p, 4096, { "END" }, 0, nullptr, 0));   // at the marker line's end
    EXPECT_EQ(Lines({ "first", "second", "  END" }), p.lines);
    // The marker line goes through the view call as well, so there is one call for each of the
    // three lines.
    EXPECT_EQ(3, p.viewCalls);
    // an error of a line taken as bytes keeps its chain
    std::istringstream bad("a\nbad\nc\n");
    TestProcessor failing;
    failing.views = true;
    failing.failOn = "bad";
    const ZBL::Exception ex = thrownBy([&] { FileReader::readFunct(bad, &failing, 16, Lines(), 0, nullptr, 0); });
    EXPECT_EQ(std::vector<std::string>({ "[TestProcessor::processLine] Bad line 'bad'",
                                         "[FileReader::readFunct] Error reading file." }), chainOf(ex));
}

TEST(FileReaderLines, IncompleteLastLineCanBeHeldBack) {
    std::istringstream in("a\nb");
    TestProcessor p;
    // The last argument, false, holds the unfinished "b" back from the processor. The returned
    // position is still 3, the end of the text, so it does not point to the start of the held
    // line.
    EXPECT_EQ(3, FileReader::readFunct(in, &p, 2, Lines(), 0, nullptr, 0, false));
    EXPECT_EQ(Lines({ "a" }), p.lines);
}

TEST(FileReaderLines, LongLinesAcrossBlocks) {
    const std::string longLine(10000, 'x');
    EXPECT_EQ(Lines({ "a", longLine, "b" }), readWithBlocks("a\n" + longLine + "\r\nb\n", 4096));
}

TEST(FileReaderLines, MarkerWordsStopReading) {
    const std::string text = "a\n  END x\nb\n";
    // Block size 3 cuts the text into "a\n ", " EN" and "D x", so the marker word is found only if
    // it is compared on the gathered line and not on a single block.
    for (unsigned int block : { 1u, 3u, 4096u }) {
        std::istringstream in(text);
        TestProcessor p;
        // "a\n" takes 2 bytes and "  END x" 7, so reading stops at 9, in front of the line end.
        EXPECT_EQ(9, FileReader::readFunct(in, &p, block, { "STOP", "END" }, 0, nullptr, 0)) << block;
        EXPECT_EQ(Lines({ "a", "  END x" }), p.lines);   // the marker line is handed on
    }
    {
        std::istringstream in("x END\n\tEND\nz\n");
        TestProcessor p;
        // A marker counts only as the first word of a line: "x END" is read as ordinary text,
        // while the tab before the second "END" is skipped like a blank. The position is 6 + 4 =
        // 10.
        EXPECT_EQ(10, FileReader::readFunct(in, &p, 4096, { "END" }, 0, nullptr, 0));
        EXPECT_EQ(Lines({ "x END", "\tEND" }), p.lines);
    }
    {
        // an empty marker matches the first line that does not begin with a blank
        std::istringstream in(" a\nb\nc\n");
        TestProcessor p;
        // The first line takes 3 bytes with its line end and "b" one more, which gives 4.
        EXPECT_EQ(4, FileReader::readFunct(in, &p, 4096, { "" }, 0, nullptr, 0));
        EXPECT_EQ(Lines({ " a", "b" }), p.lines);
    }
}

TEST(FileReaderLines, LineLimit) {
    {
        std::istringstream in("l1\nl2\nl3\n");
        TestProcessor p;
        // A line limit stops behind the line end of the last line, so 3 + 3 = 6 is the start of
        // "l3" and can be used directly for reading on.
        EXPECT_EQ(6, FileReader::readFunct(in, &p, 4096, Lines(), 2, nullptr, 0));
        EXPECT_EQ(Lines({ "l1", "l2" }), p.lines);
        // reading on from the returned position gives the rest
        in.clear();
        // Needs the clear() before it: a block read that meets the end of the text can leave
        // failbit set, and seekg does not move a stream in that state.
        in.seekg(6);
        TestProcessor rest;
        FileReader::readFunct(in, &rest, 4096, Lines(), 0, nullptr, 0);
        EXPECT_EQ(Lines({ "l3" }), rest.lines);
    }
    {
        std::istringstream in("l1\r\nl2\r\nl3");
        TestProcessor p;
        // Both bytes of a CR LF pair belong to the line they end: 4 + 4 = 8. A position of 7 would
        // make the next read begin with a stray LF.
        EXPECT_EQ(8, FileReader::readFunct(in, &p, 4096, Lines(), 2, nullptr, 0));
    }
    {
        // the limit counts from the lines the processor holds already
        std::istringstream in("1\n2\n3\n4\n");
        TestProcessor p;
        p.lines = { "a", "b", "c", "d", "e" };
        FileReader::readFunct(in, &p, 4096, Lines(), 2, nullptr, 0);
        // Five lines are there at the start and the limit allows two more, so reading stops at 7
        // and not at once because 5 is already above 2.
        EXPECT_EQ(7u, p.lines.size());
        // a processor that does not count lines has no limit
        std::istringstream in2("1\n2\n3\n");
        TestProcessor n;
        n.counting = false;
        // With lineCount() at -1 the limit 1 is not applied, and all 6 bytes are read.
        EXPECT_EQ(6, FileReader::readFunct(in2, &n, 4096, Lines(), 1, nullptr, 0));
        EXPECT_EQ(3u, n.lines.size());
    }
}

TEST(FileReaderLines, Errors) {
    const char * const ID = "[FileReader::readFunct]";
    {
        std::istringstream in("a\n");
        ZBL::Exception ex = thrownBy([&] { FileReader::readFunct(in, nullptr, 16, Lines(), 0, nullptr, 0); });
        // The chain has one entry only: this check is reported as it is, without the "Error
        // reading file." that is added to a processor's exception.
        EXPECT_EQ(std::vector<std::string>({ std::string(ID) + " Data processor not valid" }), chainOf(ex));
    }
    {
        std::istringstream in("a\n");
        in.setstate(std::ios::failbit);
        TestProcessor p;
        ZBL::Exception ex = thrownBy([&] { FileReader::readFunct(in, &p, 16, Lines(), 0, nullptr, 0); });
        EXPECT_EQ(std::vector<std::string>({ std::string(ID) + " Invalid input stream state" }), chainOf(ex));
    }
    {
        std::istringstream in("a\nbad\nc\n");
        TestProcessor p;
        p.failOn = "bad";
        ZBL::Exception ex = thrownBy([&] { FileReader::readFunct(in, &p, 16, Lines(), 0, nullptr, 0); });
        // An exception of the library keeps its own entry, and the reader appends a second one
        // with its own location.
        EXPECT_EQ(std::vector<std::string>({ "[TestProcessor::processLine] Bad line 'bad'",
                                             std::string(ID) + " Error reading file." }), chainOf(ex));
        // Lines delivered before the failure stay with the processor; nothing is rolled back.
        EXPECT_EQ(Lines({ "a" }), p.lines);
    }
    {
        std::istringstream in("a\nbad\n");
        TestProcessor p;
        p.failStdOn = "bad";
        ZBL::Exception ex = thrownBy([&] { FileReader::readFunct(in, &p, 16, Lines(), 0, nullptr, 0); });
        // A standard exception carries no location, so its text becomes a single entry under the
        // reader's location.
        EXPECT_EQ(std::vector<std::string>({ std::string(ID) + " standard failure" }), chainOf(ex));
    }
    {
        // a device error ends the reading instead of looping
        FailingBuffer buf("first\nsecond\n");
        std::istream in(&buf);
        TestProcessor p;
        // The block size 13 equals the length of the text, 6 + 7. The first block is therefore
        // filled without an error, and the device failure comes with the next read.
        ZBL::Exception ex = thrownBy([&] { FileReader::readFunct(in, &p, 13, Lines(), 0, nullptr, 0); });
        EXPECT_EQ(std::vector<std::string>({ std::string(ID) + " Error reading file." }), chainOf(ex));
        EXPECT_EQ(Lines({ "first", "second" }), p.lines);
    }
}

TEST_F(FileReaderTest, ReadAll) {
    const std::string bom = "\xEF\xBB\xBF";
    const Path f = file("bom.txt", bom + "first\r\nsecond\r\nlast");
    Lines lines;
    // The text has 7 + 8 + 4 = 19 bytes. The 3 bytes of the mark are counted in the position,
    // although they do not appear in the first line.
    EXPECT_EQ(static_cast<std::int64_t>(bom.size() + 19), FileReader::readAll(f, lines, Lines()));
    EXPECT_EQ(Lines({ "first", "second", "last" }), lines);

    // the vector is appended to; a skip count beyond the mark counts
    FileReader::readAll(f, lines, Lines(), 5);
    // The skip count starts at the beginning of the file and is not added to the mark: 5 covers
    // the 3 mark bytes and "fi", which leaves "rst".
    EXPECT_EQ(Lines({ "first", "second", "last", "rst", "second", "last" }), lines);

    // progress as fraction of the file size, once per line
    CountingNotification n;
    Lines more;
    FileReader::readAll(f, more, Lines(), 0, &n);
    ASSERT_EQ(3u, n.fractions.size());
    // The last line ends at the end of the file, so its fraction is exactly 1.
    EXPECT_DOUBLE_EQ(1.0, n.fractions.back());
    EXPECT_EQ(0, n.plain);

    const Path missing((dir / "missing.txt").string());
    ZBL::Exception ex = thrownBy([&] { FileReader::readAll(missing, lines, Lines()); });
    EXPECT_EQ("Cannot open input file '" + missing.str() + "' for reading", std::string(ex.what()));
    EXPECT_EQ("[FileReader::readAll]", std::string(ex.location()));

    // a folder cannot be read as a file: an error, not an endless loop
    Lines none;
    ex = thrownBy([&] { FileReader::readAll(Path(dir.string()), none, Lines()); });
    // Under Linux a folder can be opened for reading and only the read itself fails, so the
    // message is not the one for a missing file.
    EXPECT_EQ("Error reading file.", std::string(ex.what()));
}

TEST_F(FileReaderTest, ReadFirst) {
    // The header has no line end. If it were not skipped, it would run into the first line and
    // give "HHHHHHHHHHHHHHHHline 0".
    std::string header(16, 'H');
    std::string body;
    for (int i = 0; i < 1000; ++i)
        body += "line " + std::to_string(i) + "\n";
    const Path f = file("data.txt", header + body);

    // A block of 64 bytes is far smaller than the body, so the lines are collected over many
    // blocks.
    FileReader r(f, 64);
    EXPECT_TRUE(r.valid());
    // Looking at the first bytes does not use them up: the readFirst call below still begins
    // counting its 16 header bytes at the start of the file.
    EXPECT_EQ(std::vector<unsigned char>({ 'H', 'H' }), r.firstBytes(2));

    CountingNotification n;
    // The result is 2 when the end of the file is reached and 0 when the line limit stops the
    // reading, as in the second call.
    EXPECT_EQ(2, r.readFirst(0, 16, &n));
    ASSERT_EQ(1000u, r.lines.size());
    EXPECT_EQ("line 0", r.lines.front());
    EXPECT_EQ("line 999", r.lines.back());
    EXPECT_EQ(static_cast<std::int64_t>(header.size() + body.size()), r.filePos);
    EXPECT_EQ(1000, n.plain);          // no file size: plain notifications
    EXPECT_TRUE(n.fractions.empty());

    // stopping at a line limit before the end; the object rewinds each time
    EXPECT_EQ(0, r.readFirst(2, 16, nullptr));
    // Each call replaces the lines of the call before, unlike readAll, which appends to the
    // caller's vector.
    EXPECT_EQ(Lines({ "line 0", "line 1" }), r.lines);
    // 16 header bytes plus two lines of 7 bytes each, line ends included, give 30.
    EXPECT_EQ(16 + 14, r.filePos);
    EXPECT_EQ(2, r.readFirst(0, 16, nullptr));
    EXPECT_EQ(1000u, r.lines.size());
}

TEST_F(FileReaderTest, ReadFirstFailures) {
    const char * const ID = "[FileReader::readFirst]";
    const Path small = file("small.txt", "abc");
    FileReader r(small, 4096);
    // Even with a header length of 0, readFirst asks firstBytes for more bytes than the 3 in this
    // file, so very short files end in an exception.
    ZBL::Exception ex = thrownBy([&] { r.readFirst(0, 0, nullptr); });
    EXPECT_EQ(std::vector<std::string>({ "[FileReader::firstBytes] Error reading requested number of bytes from file.",
                                         std::string(ID) + " Error reading file header from file: " + small.str() + "." }),
              chainOf(ex));

    const Path missing((dir / "missing.txt").string());
    // Constructing a reader on a missing file does not throw. The failure shows in valid() and
    // becomes an exception with the first attempt to read.
    FileReader m(missing, 4096);
    EXPECT_FALSE(m.valid());
    ex = thrownBy([&] { m.readFirst(0, 0, nullptr); });
    EXPECT_EQ("Cannot open input file: " + missing.str(), std::string(ex.what()));
    ex = thrownBy([&] { m.firstBytes(4); });
    EXPECT_EQ("Invalid file path or error opening file for reading.", std::string(ex.what()));
    EXPECT_EQ("[FileReader::firstBytes]", std::string(ex.location()));

    // a header that takes the whole file, or more
    test_support::MessageCapture handler;
    const Path f = file("header.bin", "0123456789");
    FileReader h(f, 4096);
    // The entry marks the old state: it must survive a call that finds nothing behind the header.
    h.lines = { "kept" };
    EXPECT_EQ(2, h.readFirst(0, 100, nullptr));
    // The return value is 2 here too, as after a normal read to the end, so a caller has to look
    // at filePos to notice that nothing was read.
    EXPECT_EQ(-1, h.filePos);
    EXPECT_EQ(Lines({ "kept" }), h.lines);
    ASSERT_EQ(1u, handler.warnings().size());
    EXPECT_EQ("No further content after reading 100 first bytes of file: " + f.str(), handler.warnings()[0]);

    EXPECT_EQ(2, h.readFirst(0, 10, nullptr));
    // A header as long as the file is no reason for a warning. The lines are cleared as in a
    // normal read that finds none, and the one warning counted below is still that of the previous
    // call.
    EXPECT_TRUE(h.lines.empty());
    EXPECT_EQ(1u, handler.warnings().size());
}

TEST(FileReaderBOM, Codes) {
    typedef std::vector<unsigned char> Bytes;
    struct Case { Bytes bytes; int code; };
    // Some marks begin alike, so the longer match has to win: FF FE 00 00 is code 4, but FF FE 41
    // 00 is code 2. In the same way FB EE 28 is 9 and becomes 10 only with a fourth byte FF. For
    // 2B 2F 76 the fourth byte decides whether there is a mark at all.
    const Case cases[] = {
        { { 0xEF, 0xBB, 0xBF, 0x41 }, 0 },
        { { 0xFE, 0xFF, 0x00, 0x41 }, 1 },
        { { 0xFF, 0xFE, 0x41, 0x00 }, 2 },
        { { 0x00, 0x00, 0xFE, 0xFF }, 3 },
        { { 0xFF, 0xFE, 0x00, 0x00 }, 4 },
        { { 0x2B, 0x2F, 0x76, 0x38 }, 5 },
        { { 0x2B, 0x2F, 0x76, 0x41 }, 12 },
        { { 0xF7, 0x64, 0x4C, 0x00 }, 6 },
        { { 0xDD, 0x73, 0x66, 0x73 }, 7 },
        { { 0x0E, 0xFE, 0xFF, 0x00 }, 8 },
        { { 0xFB, 0xEE, 0x28, 0x00 }, 9 },
        { { 0xFB, 0xEE, 0x28, 0xFF }, 10 },
        { { 0x84, 0x31, 0x95, 0x33 }, 11 },
        { { 0x41, 0x42, 0x43, 0x44 }, 12 },
        { { 0xEF, 0xBB, 0xBF }, 12 },         // fewer than 4 bytes
    };
    for (const Case & c : cases)
        EXPECT_EQ(c.code, FileReader::getBOM(c.bytes)) << c.code;
    // The index is the code. Code 12, no mark, and code 13, which getBOM gives for none of the
    // cases above, both have length 0, so nothing would be skipped for them.
    const unsigned int lengths[] = { 3, 2, 2, 4, 4, 4, 3, 4, 3, 3, 4, 4, 0, 0 };
    for (int code = 0; code <= 13; ++code)
        EXPECT_EQ(lengths[code], FileReader::BOMLength(code)) << code;
}

TEST(FileReaderFunctions, FileNumberSuffix) {
    struct Case { const char * path; int value; };
    // The number is read from behind the last "_" and ends at the first character that does not
    // fit, so "a_3b" gives 3. A result of 0 can also mean that there is no "_" or no number behind
    // it.
    const Case cases[] = {
        { "results_12.out", 12 },
        { "/p/a_3b", 3 },
        { "a_b", 0 },
        { "x_-4.txt", -4 },
        { "/home/u/plain.txt", 0 },
        { "/data/run_7/file", 7 },      // the last "_" counts, also in a folder name
    };
    for (const Case & c : cases)
        EXPECT_EQ(c.value, ZBL::file_number_suffix(Path(c.path))) << c.path;
}

TEST(FileReaderFunctions, AppDataDirectory) {
    char tmpl[] = "/tmp/morvena_appdata_XXXXXX";
    // mkdtemp writes the generated name over the X characters, so the template must be a writable
    // array and not a string literal.
    ASSERT_NE(nullptr, ::mkdtemp(tmpl));
    const char * old = std::getenv("XDG_DATA_HOME");
    // The value is copied because the pointer from getenv may become invalid with the setenv that
    // follows.
    const std::string saved = old != nullptr ? old : "";
    ::setenv("XDG_DATA_HOME", tmpl, 1);
    // The folder from the environment is returned unchanged, with nothing appended.
    EXPECT_EQ(std::string(tmpl), ZBL::appDataDirectory().str());
    // An unset variable is not the same as an empty one, so it is removed again instead of being
    // set to "".
    if (old != nullptr)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    std::error_code ec;
    fs::remove_all(tmpl, ec);
}
