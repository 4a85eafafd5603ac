// Text results of profiles and fields read into a data set: the line by
// line parse straight into the data set gives the same values, axes,
// header, failures, error texts and messages as reading the whole
// container first (DataIO::read, then the data set's fromQ6 through the
// container), for a table of inputs; a grown file is seen on the next update.

#include <cmath>
#include <cstdint>
#include <limits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Exception.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/data/Dim4DOutp.h"
#include "post_processor/data/FileCreatorFactory.h"
#include "post_processor/data/FileCreatorQ6File.h"
#include "post_processor/data/FileKinds.h"
#include "results/DataIO.h"
#include "results/GeoFile.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

using test_support::MessageCapture;
using test_support::TempFolder;

namespace {

/// A text geometry (version 7) with grid widths and elements "i j k" numbered in order.
std::string textAreaGeometry(const std::string & x, const std::string & y, const std::vector<std::vector<int> > & cells) {
    std::string text = "Q6GAZIZ! 007.000\nTABLE  MATERIALS\n1 0 Brick\n\nTABLE  GRID\n" + x + "\n" + y +
                       "\n1\n\nTABLE  ELEMENT_GEOMETRY\n";
    for (std::size_t n = 0; n < cells.size(); ++n)
        text += std::to_string(n) + " 0 0 " + std::to_string(cells[n][0]) + " " + std::to_string(cells[n][1]) + " 0\n";
    return text;
}

/// A column of five cells (y); element 5 lies below the grid.
std::string textAreaColumn() {
    return textAreaGeometry("0.1", "0.1 0.2 0.1 0.1 0.3", { { 0, 0 }, { 0, 1 }, { 0, 2 }, { 0, 3 }, { 0, 4 }, { 0, 7 } });
}

/// A plane of 3 x 2 cells; element 6 lies beside the grid.
std::string textAreaPlane() {
    return textAreaGeometry("0.5 1 1", "0.2 0.4", { { 0, 0 }, { 1, 0 }, { 2, 0 }, { 0, 1 }, { 1, 1 }, { 2, 1 }, { 5, 1 } });
}

std::string textAreaHead(const std::string & geometry, const std::string & indices, const std::string & timeUnit) {
    return "Q6OAZIZ! 006.000\nTYPE = FIELD\nQUANTITY =  Temperature \nSPACE_TYPE = SINGLE\nTIME_TYPE = MEAN\n"
           "TIME_UNIT = " + timeUnit + "\nVALUE_UNIT = C\nGEO_FILE = " + geometry +
           "\nPROJECT_FILE = /p/wall.qpj\nSTART_YEAR = 2020\nINDICES = " + indices + "\n\n";
}

/// What one way of reading gave.
struct TextAreaOutcome {
    bool ok = false;
    std::string thrown;                     ///< the exception chain, "" when none
    std::vector<std::uint64_t> bits;        ///< axes and values (validity in the bit pattern)
    std::string written;                    ///< the data set as its own text file
    std::vector<std::string> messages;
    std::vector<double> containerTimes;     ///< what the container keeps afterwards
    bool containerKeepsTexts = false;
};

std::string textAreaChain(const ZBL::Exception & e) {
    std::string s;
    for (const ZBL::Exception::MsgInfo & m : e.messages())
        s += m.location + " " + m.text + "\n";
    return s;
}

void textAreaBits(const DimValueVector & v, std::vector<std::uint64_t> & out) {
    for (std::uint32_t i = 0; i < v.size(); ++i) {
        const DimValue d = v[i];
        std::uint64_t b;
        std::memcpy(&b, &d, 8);
        out.push_back(b);
    }
}

void textAreaCollect(const Dim3DOutp & p, TextAreaOutcome & out, const std::string & path) {
    textAreaBits(p.xValues(), out.bits);
    textAreaBits(p.yValues(), out.bits);
    for (std::uint32_t i = 0; i < p.values().rowCount(); ++i)
        textAreaBits(p.values()[i], out.bits);
    if (out.ok) {
        p.write(path);
        out.written = test_support::readFile(path);
    }
}

void textAreaCollect(const Dim4DOutp & f, TextAreaOutcome & out, const std::string & path) {
    textAreaBits(f.xValues(), out.bits);
    textAreaBits(f.yValues(), out.bits);
    textAreaBits(f.timeValues(), out.bits);
    for (const DimValueMatrix & step : f.values())
        for (std::uint32_t i = 0; i < step.rowCount(); ++i)
            textAreaBits(step[i], out.bits);
    // the values' extremes, taken while reading or by a pass over the values
    DimValueVector extremes(2);
    extremes.set(0, f.globalMinValue());
    extremes.set(1, f.globalMaxValue());
    textAreaBits(extremes, out.bits);
    if (out.ok) {
        f.write(path);
        out.written = test_support::readFile(path);
    }
}

void textAreaMessages(const MessageCapture & capture, TextAreaOutcome & out) {
    for (const MessageCapture::Entry & e : capture.entries)
        out.messages.push_back(std::to_string(static_cast<int>(e.type)) + " " + e.functionId + " " + e.text);
}

/// A container that has read the header, its geometry found, read and the
/// data format determined, as a creator without geometry starts its update.
std::unique_ptr<DATAIO::GeoFile> textAreaGeometryOf(DATAIO::DataIO & io) {
    std::string error;
    std::unique_ptr<DATAIO::GeoFile> g(findGeometryFile(io, error, true));
    if (!g)
        throw ZBL::Exception("no geometry: " + error, "[test]");
    const ZBL::Path name = g->filename;
    g->read(name, nullptr);
    g->filename = name;
    io.determineDataFormat(*g);
    return g;
}

/// An empty data set of kind T.
template <typename T>
std::unique_ptr<T> textAreaDataSet() {
    return std::unique_ptr<T>(new T());
}
template <>
std::unique_ptr<Dim3DOutp> textAreaDataSet<Dim3DOutp>() {
    return std::unique_ptr<Dim3DOutp>(new Dim3DOutp(0, 0));
}

/// The data set filled as before the line by line parse: the container
/// read whole, then the fill through it.
template <typename T>
TextAreaOutcome textAreaThroughContainer(const std::string & path, TempFolder & dir) {
    TextAreaOutcome out;
    MessageCapture capture(&test_support::SilentHandler::instance());
    std::unique_ptr<T> dataSet = textAreaDataSet<T>();
    T & data = *dataSet;
    try {
        DATAIO::DataIO io;
        io.read(path, true, nullptr);
        std::unique_ptr<DATAIO::GeoFile> g = textAreaGeometryOf(io);
        const ZBL::Path name = io.filename;
        io.read(name, false, nullptr);
        io.determineDataFormat(*g);
        out.ok = data.fromQ6(&io, g.get());
        io.releaseValues();
        out.containerTimes = io.timePoints;
    }
    catch (ZBL::Exception & e) {
        out.thrown = textAreaChain(e);
    }
    textAreaMessages(capture, out);
    textAreaCollect(data, out, dir.file("container.dat"));
    return out;
}

/// The data set filled as the data manager fills it now: a version-6
/// creator on a container that has read the header.
template <typename T>
TextAreaOutcome textAreaThroughCreator(const std::string & path, TempFolder & dir) {
    TextAreaOutcome out;
    MessageCapture capture(&test_support::SilentHandler::instance());
    std::unique_ptr<T> dataSet = textAreaDataSet<T>();
    T & data = *dataSet;
    try {
        DATAIO::DataIO * io = new DATAIO::DataIO();
        io->read(path, true, nullptr);
        data.setCreator(morvena_data::createQ6FileCreator(&data, io, nullptr, ""));
        std::string message;
        out.ok = data.creator()->update(message, nullptr);
    }
    catch (ZBL::Exception & e) {
        out.thrown = textAreaChain(e);
    }
    if (const auto * q6 = dynamic_cast<const morvena_data::FileCreatorQ6File *>(data.creator())) {
        out.containerTimes = q6->dataIO()->timePoints;
        out.containerKeepsTexts = !q6->dataIO()->valueLines.empty();
    }
    textAreaMessages(capture, out);
    textAreaCollect(data, out, dir.file("creator.dat"));
    return out;
}

struct TextAreaCase {
    const char * name;
    std::string head;
    std::string section;
    bool ok;
    bool throws = false;            ///< a time or a unit that cannot be read
};

template <typename T>
void textAreaCompare(const std::vector<TextAreaCase> & cases) {
    TempFolder dir;
    dir.write("col.g6a", textAreaColumn());
    dir.write("plane.g6a", textAreaPlane());
    for (const TextAreaCase & c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.write("area.q6o", c.head + c.section);
        const TextAreaOutcome before = textAreaThroughContainer<T>(path, dir);
        const TextAreaOutcome now = textAreaThroughCreator<T>(path, dir);
        EXPECT_EQ(c.ok, before.ok) << before.thrown;
        EXPECT_EQ(c.throws, !before.thrown.empty()) << before.thrown;
        EXPECT_EQ(before.ok, now.ok);
        EXPECT_EQ(before.thrown, now.thrown);
        EXPECT_EQ(before.bits, now.bits);
        EXPECT_EQ(before.written, now.written);
        EXPECT_EQ(before.messages, now.messages);
        if (!c.throws) {
            EXPECT_FALSE(now.containerKeepsTexts);
            EXPECT_EQ(before.containerTimes, now.containerTimes) << "the time points stay in the container";
        }
        if (c.ok) {
            EXPECT_FALSE(now.written.empty());
        }
        // the creator took the line by line parse wherever the result fits its geometry
        const bool fits = std::string(c.name).find("outside") == std::string::npos;
        MessageCapture capture(&test_support::SilentHandler::instance());
        std::unique_ptr<T> direct = textAreaDataSet<T>();
        DATAIO::DataIO io;
        io.read(path, true, nullptr);
        const std::unique_ptr<DATAIO::GeoFile> g = textAreaGeometryOf(io);
        int filled = -2;
        try {
            filled = direct->fromQ6Text(&io, g.get());
        }
        catch (ZBL::Exception &) {
            filled = 2;
        }
        EXPECT_EQ(!fits ? -1 : (c.throws ? 2 : (c.ok ? 1 : 0)), filled);
        EXPECT_TRUE(io.valueLines.empty());
    }
}

/// \a lines lines of \a perLine values each; line \a bad (if any) holds \a badText.
std::string textAreaLines(int lines, int perLine, int bad = -1, const std::string & badText = std::string()) {
    std::string s;
    for (int t = 0; t < lines; ++t) {
        s += std::to_string(t);
        if (t == bad) {
            s += " " + badText + "\n";
            continue;
        }
        for (int k = 0; k < perLine; ++k)
            s += "\t" + std::to_string(20.0 + 0.001 * t + k);
        s += '\n';
    }
    return s;
}

/// The cases common to profiles (three values a line) and fields (five).
std::vector<TextAreaCase> textAreaCases(const std::string & geometry, const std::string & indices,
                                        const std::string & outside, int n)
{
    const std::string head = textAreaHead(geometry, indices, "h");
    std::string three, four;    // n values, and n + 1
    for (int k = 0; k < n; ++k)
        three += " " + std::to_string(k + 1) + ".5";
    four = three + " 9";
    const std::string less = three.substr(0, three.rfind(' '));
    // n values of the forms that the fast and the general number reading share out
    const char * const FORMS[] = { " -3.25", "\t20.013700", " 1e-3", " 12345678901234567890.5", "\t.5", " 5.", " +7" };
    std::string forms;
    for (int k = 0; k < n; ++k)
        forms += FORMS[k % 7];
    std::string badTime = textAreaLines(10000, n);
    badTime.replace(badTime.find("\n9000\t"), 5, "\nzz");
    return {
        { "plain lines", head, "0" + three + "\n1" + three + "\n2.5" + three + "\n", true },
        { "CRLF line ends", head, "0" + three + "\r\n1" + three + "\r\n", true },
        { "CR line ends", textAreaHead(geometry, indices, "min"), "0" + three + "\r1" + three + "\r", true },
        { "NaN and infinity texts", head, "0 1.#QNAN" + less.substr(less.find(' ', 1)) + " -1.#IND\n1" + less +
                                          " 1.#INF\n2" + less + " -inf\n", true },
        { "blank lines and tabs", textAreaHead(geometry, indices, "s"), "\n  \n0\t" + three + "\n\t\n \t1 " + three +
                                                                         " \n\n", true },
        { "text after the values", textAreaHead(geometry, indices, "d"), "0" + three + " abc\n1" + three + " #\n",
          true },
        { "cut-off last line with every value", head, "0" + three + "\n1" + three + "\n2" + less + " 3.", true },
        { "cut-off last line with a value missing", head, "0" + three + "\n1" + three + "\n2" + less, true },
        { "bad number", head, "0" + three + "\n1" + less + " x\n2" + three + "\n", false },
        { "a value too many", head, "0" + three + "\n1" + four + "\n", false },
        { "overflow", head, "0" + less + " 1e400\n", false },
        { "underflow", head, "0" + less + " 1e-400\n", true },
        { "bad time", head, "0" + three + "\nzz" + three + "\n", false, true },
        { "bad value, then a bad time", head, "0" + less + " x\n1" + three + "\nzz" + three + "\n", false, true },
        { "decreasing times", head, "0" + three + "\n2" + three + "\n1" + three + "\n", true },
        { "no lines", head, "", false },
        { "only blank lines", head, "\n \r\n\t\n", false },
        { "a time unit that is none", textAreaHead(geometry, indices, "C"), "0" + three + "\n", false, true },
        { "an element outside the grid", textAreaHead(geometry, outside, "h"), "0" + three + "\n", false },
        { "an element outside the grid, bad time", textAreaHead(geometry, outside, "h"), "0" + three + "\nzz\n",
          false, true },
        { "number forms", head, "0" + forms + "\n1" + forms + "\r\n2" + forms, true },
        { "long section", head, textAreaLines(10000, n), true },
        { "long section, bad value in a later run", head, textAreaLines(10000, n, 7000, "x"), false },
        { "long section, a line of a time only", head, textAreaLines(10000, n, 9000, ""), false },
        { "long section, bad time in a later run", head, badTime, false, true },
    };
}

} // namespace

TEST(TextAreaReading, ProfileSameOutcomeAsThroughTheContainer) {
    // cells 3, 1 and 4 of the column; cells 0 and 2 stay invalid
    textAreaCompare<Dim3DOutp>(textAreaCases("col.g6a", "3 1 4", "3 5 4", 3));
}

TEST(TextAreaReading, FieldSameOutcomeAsThroughTheContainer) {
    // five of the six cells of the plane, out of order; cell (1, 1) stays invalid
    textAreaCompare<Dim4DOutp>(textAreaCases("plane.g6a", "5 0 2 1 3", "5 0 6 1 3", 5));
}

TEST(TextAreaReading, FieldExtremesAreThoseOfThePassOverAllValues) {
    // every cell of the plane, or all but cell (1, 1); the field's row x
    // holds the values of elements x and x + 3
    const std::string all = textAreaHead("plane.g6a", "0 1 2 3 4 5", "h");
    const std::string five = textAreaHead("plane.g6a", "5 0 2 1 3", "h");
    struct Case {
        const char * name;
        std::string text;
        double min, max;        ///< NaN: a NaN extreme
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Case> cases = {
        { "one time step", all + "0 3 -1 7 2 0.5 4\n", -1, 7 },
        { "later steps beyond the first", all + "0 1 2 3 4 5 6\n1 -9 2 3 4 5 60\n", -9, 60 },
        { "equal zeros keep the first", all + "0 -0 0 0 -0 -0 0\n1 0 -0 -0 0 0 -0\n", -0.0, -0.0 },
        { "a NaN inside a row", all + "0 1 1.#QNAN 3 4 5 6\n1 2 3 4 1.#QNAN 5 0.5\n", 0.5, 6 },
        // a NaN that opens a row stands for that row, and that row does not count (NaN compares false)
        { "a NaN opening a row", all + "0 1 2 1.#QNAN 4 5 60\n", 1, 5 },
        // a first step whose extremes are NaN keeps them over every later step
        { "an all-NaN first step", all + "0" + std::string(6 * 8, ' ') + "\n1 1 2 3 4 5 6\n", nan, nan },
        { "an all-NaN later step", all + "0 1 2 3 4 5 6\n1" + std::string(6 * 8, ' ') + "\n2 0 9 3 4 5 6\n", 0, 9 },
        { "a missing cell", five + "0 1 2 3 4 5\n1 0.5 7 3 4 5\n", 0.5, 7 },
        // the second step's first row opens with a NaN: that step's extremes are NaN and do not count
        { "a missing cell and NaNs", five + "0 1.#QNAN 2 3 1.#QNAN 5\n1 -3 1.#QNAN 3 4 50\n", 2, 5 },
    };
    TempFolder dir;
    dir.write("plane.g6a", textAreaPlane());
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        // "1.#QNAN" fills the all-NaN lines
        for (std::size_t p = c.text.find("        "); p != std::string::npos; p = c.text.find("        "))
            c.text.replace(p, 8, " 1.#QNAN");
        const std::string path = dir.write("extremes.q6o", c.text);
        const TextAreaOutcome before = textAreaThroughContainer<Dim4DOutp>(path, dir);
        const TextAreaOutcome now = textAreaThroughCreator<Dim4DOutp>(path, dir);
        ASSERT_TRUE(now.ok) << now.thrown;
        EXPECT_EQ(before.bits, now.bits);
        // the known extremes: the last two entries collected
        ASSERT_GE(now.bits.size(), 2u);
        double got[2];
        std::memcpy(&got[0], &now.bits[now.bits.size() - 2], 8);
        std::memcpy(&got[1], &now.bits[now.bits.size() - 1], 8);
        const double want[2] = { c.min, c.max };
        for (int k = 0; k < 2; ++k) {
            if (std::isnan(want[k]))
                EXPECT_TRUE(std::isnan(got[k])) << k << ": " << got[k];
            else {
                EXPECT_EQ(want[k], got[k]) << k;
                EXPECT_EQ(std::signbit(want[k]), std::signbit(got[k])) << k;
            }
        }
    }
}

TEST(TextAreaReading, ValueFailureIsTheContainersAfterAllTimes) {
    TempFolder dir;
    dir.write("col.g6a", textAreaColumn());
    const std::string path = dir.write("bad.q6o", textAreaHead("col.g6a", "3 1", "h") + "0 1 2\n1 3 4\n2 5\n3 7 8\n");
    std::string expected;
    std::vector<double> times;
    {
        DATAIO::DataIO r;
        r.read(path, false, nullptr);
        times = r.timePoints;
        try {
            r.forEachRecord(0, r.values.size(), [](std::size_t, const double *) {});
        }
        catch (ZBL::Exception & e) {
            expected = textAreaChain(e);
        }
    }
    ASSERT_FALSE(expected.empty());
    DATAIO::DataIO r;
    r.read(path, true, nullptr);
    std::vector<double> values;
    try {
        r.readTextRecords([&](const DATAIO::DataIO::TextRecordRun & run) {
            EXPECT_EQ(values.size() / 2, run.first);
            EXPECT_GE(run.expectedTotal, run.first + run.count);
            values.insert(values.end(), run.values, run.values + 2 * run.count);
        }, nullptr);
        ADD_FAILURE() << "a bad value throws";
    }
    catch (DATAIO::TextValuesError & e) {
        EXPECT_EQ(expected, textAreaChain(e));
    }
    EXPECT_EQ((std::vector<double>{ 1, 2, 3, 4 }), values) << "the lines before the bad one are handed over";
    EXPECT_EQ(times, r.timePoints) << "every time kept, as read() keeps them";
    EXPECT_EQ(4u, r.values.size());
    EXPECT_TRUE(r.valueLines.empty());
}

TEST(TextAreaReading, ReReadSeesTheGrownFile) {
    TempFolder dir;
    dir.write("plane.g6a", textAreaPlane());
    const std::string head = textAreaHead("plane.g6a", "0 1 2 3 4 5", "h");
    const std::string path = dir.write("grow.q6o", head + "0 1 2 3 4 5 6\n1 11 12 13 14 15 16\n2 21 22");
    Dim4DOutp f;
    DATAIO::DataIO * io = new DATAIO::DataIO();
    io->read(path, true, nullptr);
    f.setCreator(morvena_data::createQ6FileCreator(&f, io, nullptr, ""));
    std::string message;
    // a line still in writing (no line end): left out, the time points
    // before it are shown
    ASSERT_TRUE(f.creator()->update(message, nullptr)) << message;
    EXPECT_EQ(2u, f.timeCount());
    dir.write("grow.q6o", head + "0 1 2 3 4 5 6\n1 11 12 13 14 15 16\n2 21 22 23 24 25 26\n3 31 32 33 34 35 36\n");
    ASSERT_TRUE(f.creator()->update(message, nullptr)) << message;
    ASSERT_EQ(4u, f.timeCount());
    EXPECT_DOUBLE_EQ(3, f.timeValue(3));
    EXPECT_DOUBLE_EQ(36, f.values()[3][2][1].value());
    EXPECT_DOUBLE_EQ(21, f.values()[2][0][0].value());
    // unchanged: no new read
    ASSERT_TRUE(f.creator()->update(message, nullptr));
    EXPECT_EQ(4u, f.timeCount());

    dir.write("col.g6a", textAreaColumn());
    const std::string columnHead = textAreaHead("col.g6a", "0 1 2 3 4", "h");
    const std::string column = dir.write("grow.q6o", columnHead + "0 1 2 3 4 5\n");
    Dim3DOutp p(0, 0);
    io = new DATAIO::DataIO();
    io->read(column, true, nullptr);
    p.setCreator(morvena_data::createQ6FileCreator(&p, io, nullptr, ""));
    ASSERT_TRUE(p.creator()->update(message, nullptr)) << message;
    EXPECT_EQ(1u, p.xCount());
    dir.write("grow.q6o", columnHead + "0 1 2 3 4 5\n0.5 6 7 8 9 10\n");
    ASSERT_TRUE(p.creator()->update(message, nullptr)) << message;
    ASSERT_EQ(2u, p.xCount());
    EXPECT_DOUBLE_EQ(0.5, p.xValue(1).value());
    EXPECT_DOUBLE_EQ(10, p.value(1, 4).value());
}
