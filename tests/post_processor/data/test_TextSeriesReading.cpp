// Text results of one value per time point read into a data set: the line
// by line parse straight into the data set gives the same points, header,
// failures, error texts and messages as reading the whole container first
// (DataIO::read, dataVector and Dim2DOutp::fromQ6), for a table of inputs.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Exception.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/FileCreatorFactory.h"
#include "post_processor/data/FileCreatorQ6File.h"
#include "results/DataIO.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

using test_support::MessageCapture;
using test_support::TempFolder;

namespace {

std::string textSeriesHead(const std::string & timeUnit) {
    return "Q6OAZIZ! 006.000\nTYPE = FIELD\nQUANTITY = Temperature\nSPACE_TYPE = MEAN\nTIME_TYPE = NONE\n"
           "TIME_UNIT = " + timeUnit + "\nVALUE_UNIT = C\nGEO_FILE = none.g6a\nPROJECT_FILE = /p/wall.qpj\n"
           "START_YEAR = 2020\nINDICES = 0\n\n";
}

/// What one way of reading gave: points, header texts, failure and messages.
struct TextSeriesOutcome {
    bool ok = false;
    std::string thrown;                 ///< the exception chain, "" when none
    std::vector<std::uint64_t> times;   ///< bits of the points (validity in the bit pattern)
    std::vector<std::uint64_t> values;
    std::string written;                ///< the data set as its own text file
    std::vector<std::string> messages;
};

std::string textSeriesChain(const ZBL::Exception & e) {
    std::string s;
    for (const ZBL::Exception::MsgInfo & m : e.messages())
        s += m.location + " " + m.text + "\n";
    return s;
}

void textSeriesCollect(const Dim2DOutp & s, TextSeriesOutcome & out, TempFolder & dir, const char * name) {
    for (std::uint32_t i = 0; i < s.size(); ++i) {
        const DimValue t = s.times()[i], v = s.values()[i];
        std::uint64_t tb, vb;
        std::memcpy(&tb, &t, 8);
        std::memcpy(&vb, &v, 8);
        out.times.push_back(tb);
        out.values.push_back(vb);
    }
    if (out.ok) {
        const std::string path = dir.file(name);
        s.write(path);
        out.written = test_support::readFile(path);
    }
}

void textSeriesMessages(const MessageCapture & capture, TextSeriesOutcome & out) {
    for (const MessageCapture::Entry & e : capture.entries)
        out.messages.push_back(std::to_string(static_cast<int>(e.type)) + " " + e.functionId + " " + e.text);
}

/// The container read whole, then the series filled from it, as a text
/// series was read before it was parsed straight into the data set.
TextSeriesOutcome textSeriesThroughContainer(const std::string & path, TempFolder & dir) {
    TextSeriesOutcome out;
    MessageCapture capture(&test_support::SilentHandler::instance());
    Dim2DOutp s;
    try {
        DATAIO::DataIO r;
        r.read(path, false, nullptr);
        if (r.timePoints.empty()) {
            ZBL::message("DataIO container is empty (no time points).", ZBL::MSG_ERROR,
                         "[FileCreatorQ6File::update2D]", 4);
        }
        else {
            try {
                r.dataVector();
            }
            catch (ZBL::Exception &) {
            }
            out.ok = s.fromQ6(&r, true);
        }
    }
    catch (ZBL::Exception & e) {
        out.thrown = textSeriesChain(e);
    }
    textSeriesMessages(capture, out);
    textSeriesCollect(s, out, dir, "container.dat");
    return out;
}

/// The series read as the data manager reads it: a version-6 creator on a
/// container that has read the header.
TextSeriesOutcome textSeriesThroughCreator(const std::string & path, TempFolder & dir) {
    TextSeriesOutcome out;
    MessageCapture capture(&test_support::SilentHandler::instance());
    Dim2DOutp s;
    try {
        DATAIO::DataIO * io = new DATAIO::DataIO();
        io->read(path, true, nullptr);
        s.setCreator(morvena_data::createQ6FileCreator(&s, io, nullptr, ""));
        std::string message;
        out.ok = s.creator()->update(message, nullptr);
        const auto * q6 = dynamic_cast<const morvena_data::FileCreatorQ6File *>(s.creator());
        EXPECT_TRUE(q6 != nullptr && q6->dataIO()->valueLines.empty() && q6->dataIO()->timePoints.empty())
            << "the container keeps neither texts nor times";
    }
    catch (ZBL::Exception & e) {
        out.thrown = textSeriesChain(e);
    }
    textSeriesMessages(capture, out);
    textSeriesCollect(s, out, dir, "creator.dat");
    return out;
}

/// Gives \a s a version-6 creator on a container that has read the header
/// of \a path and reads the series, as the data manager does.
bool textSeriesCreate(Dim2DOutp & s, const std::string & path, std::string & message) {
    DATAIO::DataIO * io = new DATAIO::DataIO();
    io->read(path, true, nullptr);
    s.setCreator(morvena_data::createQ6FileCreator(&s, io, nullptr, ""));
    return s.creator()->update(message, nullptr);
}

} // namespace

TEST(TextSeriesReading, SameOutcomeAsThroughTheContainer) {
    std::string longSection, longWithBadValue;
    for (int t = 0; t < 10000; ++t) {
        const std::string line = std::to_string(t) + "\t" + std::to_string(20.0 + 0.001 * t) + "\n";
        longSection += line;
        longWithBadValue += t == 7000 ? std::string("7000\tx\n") : line;
    }
    const struct {
        const char * name;
        std::string unit;
        std::string section;
        bool ok;
        bool throws = false;            ///< a time that cannot be read
    } CASES[] = {
        { "plain lines", "h", "0 1.5\n1 2.5\n2.5 -3e2\n", true },
        { "CRLF line ends", "h", "0 1.5\r\n1 2.5\r\n2 3\r\n", true },
        { "CR line ends, LF CR pairs", "min", "0 1\r1 2\r2 3\n\r3 4", true },
        { "NaN and infinity texts", "h", "0 1.#QNAN\n1 -1.#IND\n2 1.#INF\n3 nan\n4 1.#SNAN\n5 -inf\n", true },
        { "blank lines and tabs", "s", "\n  \n0\t1\n\t\n \t1  2 \n\n", true },
        { "text after the value", "d", "0 1 abc\n1 2 #\n", true },
        { "cut-off last line with a value", "h", "0 1\n1 2\n2 3.", true },
        { "cut-off last line without a value", "h", "0 1\n1 2\n2", true },
        { "bad number", "h", "0 1\n1 x\n2 3\n", false },
        { "two values on a line", "h", "0 1\n1 2 3\n", false },
        { "overflow and underflow", "h", "0 1e-400\n1 1e400\n", false },
        { "underflow", "h", "0 1e-400\n1 2\n", true },
        { "bad time", "h", "0 1\nzz 2\n", false, true },
        { "bad value, then a bad time", "h", "0 x\n1 2\nzz 3\n", false, true },
        { "decreasing times", "h", "0 1\n2 2\n1 3\n0.5 4\n", true },
        { "no lines", "h", "", false },
        { "only blank lines", "h", "\n \r\n\t\n", false },
        { "a time unit that is none", "C", "0 1\n", false, true },
        { "number forms", "h", "0 -3.25\n1 +7\n2 -0\n3 0.000137\n4 5.\n5 .5\n6 1e-3\n7 2.5E+2\n8 20.013700\n"
                               "9 12345678901234567890.5\n10 3.14159265358979323846\n11 9007199254740993\n"
                               "12 00012.50\n13 0.30000000000000004441\n14 -1.#QNAN\n15 1.5e\n16 7e+\n", true },
        { "time forms", "h", "12345678 1\n123456789012 2\n1e3 3\n-5 4\n+6.5 5\n7abc 6\n0007.250 7\n.5 8\n", true },
        { "a sign without digits", "h", "0 1\n1 -\n", false },
        { "a point without digits", "h", "0 1\n1 .\n", false },
        { "a time of a sign only", "h", "0 1\n- 2\n", false, true },
        { "a value of more digits than a block", "h", "0 0." + std::string(70000, '7') + "\n1 2\n", true },
        { "cut-off last line in an exponent", "h", "0 1\n1 2.5e+", true },
        { "cut-off last line after a sign", "h", "0 1\n1 -", true },
        { "long section", "h", longSection, true },
        { "long section, bad value in a later run", "h", longWithBadValue, false },
    };
    TempFolder dir;
    for (const auto & c : CASES) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.write("series.q6o", textSeriesHead(c.unit) + c.section);
        const TextSeriesOutcome before = textSeriesThroughContainer(path, dir);
        const TextSeriesOutcome now = textSeriesThroughCreator(path, dir);
        EXPECT_EQ(c.ok, before.ok) << before.thrown;
        EXPECT_EQ(c.throws, !before.thrown.empty()) << before.thrown;
        EXPECT_EQ(before.ok, now.ok);
        EXPECT_EQ(before.thrown, now.thrown);
        EXPECT_EQ(before.times, now.times);
        EXPECT_EQ(before.values, now.values);
        EXPECT_EQ(before.written, now.written);
        EXPECT_EQ(before.messages, now.messages);
        if (c.ok) {
            EXPECT_FALSE(now.times.empty());
        }
        if (std::string(c.name) == "decreasing times") {
            EXPECT_EQ(2u, now.messages.size());
        }
    }
}

TEST(TextSeriesReading, NumbersAtTheEndsOfTheReadBlocksAsThroughTheContainer) {
    // The section is read in blocks of 64 KiB, and the numbers of a line are
    // read eight digits at a time, also past the line's end. Lines of many
    // forms are shifted over the first block's end, so that each form ends
    // at it, or is cut by it, in one of the files; the file is also cut off
    // right there (its last line without a line end).
    const char * const FORMS[] = { "\t20.013700", " -3.25", "\t1e-3", " 12345678901234567890.5", "\t.5", " 5.",
                                   "\t-1.#QNAN", " 0.30000000000000004441", "\t+7", "\t2.5E+2\r" };
    TempFolder dir;
    for (std::size_t shift = 0; shift < 40; ++shift) {
        std::string section(shift, ' ');
        section += '\n';
        for (int t = 0; section.size() < 70000; ++t)
            section += std::to_string(t) + FORMS[t % (sizeof FORMS / sizeof FORMS[0])] + "\n";
        for (const bool cut : { false, true }) {
            SCOPED_TRACE("shift " + std::to_string(shift) + (cut ? ", cut at the block end" : ""));
            const std::string head = textSeriesHead("h");
            const std::string path = dir.write("series.q6o", head + (cut ? section.substr(0, 65536) : section));
            const TextSeriesOutcome before = textSeriesThroughContainer(path, dir);
            const TextSeriesOutcome now = textSeriesThroughCreator(path, dir);
            if (!cut) {
                ASSERT_TRUE(before.ok);
            }
            EXPECT_EQ(before.ok, now.ok);
            EXPECT_EQ(before.thrown, now.thrown);
            EXPECT_EQ(before.times, now.times);
            EXPECT_EQ(before.values, now.values);
            EXPECT_EQ(before.messages, now.messages);
        }
    }
}

TEST(TextSeriesReading, PlainDecimalsAreTheNumbersTheyWrite) {
    // the common forms of value files, against the doubles they write
    TempFolder dir;
    const std::string path = dir.write("series.q6o", textSeriesHead("s") +
                                                         "0\t20.013700\n7.5 -3.25\n12345678 0.1\n"
                                                         "12345678.5\t0.30000000000000004441\r\n13\t9007199254740993\n");
    Dim2DOutp s;
    std::string message;
    ASSERT_TRUE(textSeriesCreate(s, path, message)) << message;
    ASSERT_EQ(5u, s.size());
    const double times[] = { 0, 7.5, 12345678, 12345678.5, 13 };
    const double values[] = { 20.0137, -3.25, 0.1, 0.30000000000000004441, 9007199254740992.0 };
    for (std::uint32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(times[i], s.xValueAsDouble(i)) << i;
        EXPECT_EQ(values[i], s.valueAsDouble(i)) << i;
    }
}

TEST(TextSeriesReading, ValueFailureOfTheContainerIsDataVectorsAfterAllTimes) {
    TempFolder dir;
    const std::string path = dir.write("bad.q6o", textSeriesHead("h") + "0 1\n1 2\n2 x\n3 4\n");
    std::string expected;
    {
        DATAIO::DataIO r;
        r.read(path, false, nullptr);
        try {
            r.dataVector();
        }
        catch (ZBL::Exception & e) {
            expected = textSeriesChain(e);
        }
    }
    ASSERT_FALSE(expected.empty());
    DATAIO::DataIO r;
    r.read(path, true, nullptr);
    std::vector<double> seconds, values;
    try {
        r.readTextSeries([&](const DATAIO::DataIO::TextSeriesRun & run) {
            EXPECT_EQ(seconds.size(), run.first);
            EXPECT_GE(run.expectedTotal, run.first + run.count);
            seconds.insert(seconds.end(), run.seconds, run.seconds + run.count);
            values.insert(values.end(), run.values, run.values + run.count);
        }, nullptr);
        ADD_FAILURE() << "a bad value throws";
    }
    catch (DATAIO::TextValuesError & e) {
        EXPECT_EQ(expected, textSeriesChain(e));
    }
    EXPECT_EQ((std::vector<double>{ 0, 3600 }), seconds) << "the lines before the bad one are handed over";
    EXPECT_EQ((std::vector<double>{ 1, 2 }), values);
    EXPECT_EQ(4u, r.values.size()) << "every time counted";
    EXPECT_TRUE(r.timePoints.empty());
}

TEST(TextSeriesReading, ReReadSeesTheGrownFile) {
    TempFolder dir;
    const std::string head = textSeriesHead("h");
    const std::string path = dir.write("grow.q6o", head + "0 1\n1 2\n2 3");
    Dim2DOutp s;
    std::string message;
    ASSERT_TRUE(textSeriesCreate(s, path, message)) << message;
    // the last line, without line end, is still in writing: left out
    ASSERT_EQ(2u, s.size());
    EXPECT_DOUBLE_EQ(2, s.valueAsDouble(1));
    // the simulation finishes the line and writes more
    dir.write("grow.q6o", head + "0 1\n1 2\n2 3.5\n3 4\n4 5\n");
    ASSERT_TRUE(s.creator()->update(message, nullptr)) << message;
    ASSERT_EQ(5u, s.size());
    EXPECT_DOUBLE_EQ(3.5, s.valueAsDouble(2));
    EXPECT_DOUBLE_EQ(5, s.valueAsDouble(4));
    EXPECT_DOUBLE_EQ(4, s.xValueAsDouble(4));
}
