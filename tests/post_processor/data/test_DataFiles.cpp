// The file forms of time series, profiles and fields: version-4 files read
// and written, TecPlot exports, climate files (also across to the climate
// library) and damaged files.

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Unit.h"
#include "climate/ClimateFiles.h"
#include "post_processor/data/ClimateSeriesFiles.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/data/Dim4DOutp.h"
#include "post_processor/data/FileCreatorBase.h"
#include "tests/post_processor/data/DataFileSupport.h"
#include "tests/support/TempFolder.h"

using namespace data_files_test;
using test_support::readFile;
using test_support::TempFolder;

namespace {

// Writes small data sets into a fresh folder, reads them back with the same classes and compares
// whole file texts, return codes and single values. The fill helpers build the data, headOf()
// supplies a matching head so that a case spells out only its body, and dir.write() returns the
// path that goes straight to a reader. Success is 1 or true for the writers but 0 for the readers,
// whose other codes name the part that failed. A default-constructed DimValue such as NaN serves
// as the invalid point.
const DimValue NaN;

/// The lines of \a text from line \a first on.
std::vector<std::string> linesFrom(const std::string & text, std::size_t first) {
    // getline() drops the line ends, and a final line end adds no empty entry: "a\nb\n" gives two
    // lines.
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    // The clamp turns a first line beyond the end into an empty result; without it the start
    // iterator would pass the end of the vector.
    return std::vector<std::string>(lines.begin() + static_cast<long>(std::min(first, lines.size())), lines.end());
}

/// The head lines that write() of \a d puts before the body.
template <typename T>
std::string headOf(const T & d) {
    // Only the head goes into the text. Series data follow it directly, while profile and field
    // files have one more empty line, which the tests add themselves as "\n".
    std::ostringstream out;
    d.header().write(out);
    return out.str();
}

/// Files of a folder given to TMPDIR while the object lives: the readers'
/// private copies go there, so a test can see that none is left.
struct TemporaryFolderWatch {
    TempFolder folder{"pp_tmp"};
    std::string old;
    // Tells a variable that was not set from one set to an empty text, which old alone could not;
    // the destructor has to unset the first and restore the second.
    bool hadOld;
    TemporaryFolderWatch() : hadOld(std::getenv("TMPDIR") != nullptr) {
        // getenv() returns null for an unset variable, and a std::string must not be built from
        // null. The text is copied because the later setenv() may change what the pointer refers
        // to.
        if (hadOld)
            old = std::getenv("TMPDIR");
        // The last argument 1 replaces a value already set. The environment belongs to the whole
        // process, so two of these objects must not overlap except strictly nested.
        setenv("TMPDIR", folder.str().c_str(), 1);
    }
    // A destructor's body runs before the members are destroyed, so TMPDIR already points
    // elsewhere when folder goes away.
    ~TemporaryFolderWatch() {
        if (hadOld)
            setenv("TMPDIR", old.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
};

} // namespace


// --- time series ---------------------------------------------------------------

TEST(TimeSeriesFiles, WriteReadRoundTripAndSecondWriteIdentical) {
    TempFolder dir;
    TemporaryFolderWatch tmp;
    Dim2DOutp s;
    // The values exercise the six significant digits of the text form: 20.123456789 becomes
    // 20.1235, and 31536000 becomes 3.1536e+07, which still reads back exactly.
    fillSeries(s, { 0, 3600, 31536000 }, { 20.123456789, -3.5, 1e-7 });
    const std::string path = dir.file("series.dat");
    std::string error;
    ASSERT_EQ(1, s.write(path, &error)) << error;
    const std::string text = readFile(path);
    EXPECT_EQ(headOf(s) + "0 20.1235 \n3600 -3.5 \n3.1536e+07 1e-07 \n", text);

    Dim2DOutp r;
    ASSERT_EQ(0, r.readQ4(path));
    ASSERT_EQ(3u, r.size());
    EXPECT_DOUBLE_EQ(31536000, r.xValueAsDouble(2));
    // Compared with the rounded 20.1235, not with the number put in, because the file holds no
    // more digits.
    EXPECT_NEAR(20.1235, r.valueAsDouble(0), 1e-9);
    EXPECT_EQ("s", r.header().xUnit().name());
    EXPECT_EQ("C", r.header().valueUnit().name());
    // The reader sets name() to the path. As the second file must still equal the first, this name
    // may not get into the written head.
    EXPECT_EQ(path, r.name());
    EXPECT_TRUE(r.isFromQ4File());
    EXPECT_TRUE(tmp.folder.entries().empty());      // the private copy is gone

    // The first write has already rounded the numbers, and a six-digit text read and printed with
    // six digits gives itself again. So the second file can be compared as a whole.
    const std::string again = dir.file("again.dat");
    ASSERT_EQ(1, r.write(again));
    EXPECT_EQ(text, readFile(again));
}

TEST(TimeSeriesFiles, GapsWrittenAreReadBackAsGaps) {
    TempFolder dir;
    Dim2DOutp s;
    fillSeries(s, { 0, 1, 2 }, { 20, 21, 22 });
    // Only the value is invalid; the time 1.0 stays, so the gap still has a row of its own, and
    // the point after it keeps index 2 when read.
    s.setPoint(1, DimValue(1.0), DimValue(), ZBL::Unit("undefined"));
    ASSERT_FALSE(s.value(1).isValid());
    const std::string path = dir.file("gaps.dat");
    ASSERT_EQ(1, s.write(path));
    EXPECT_NE(std::string::npos, readFile(path).find("1 NaN \n"));

    Dim2DOutp r;
    ASSERT_EQ(0, r.readQ4(path));
    ASSERT_EQ(3u, r.size());
    EXPECT_TRUE(r.value(0).isValid());
    EXPECT_FALSE(r.value(1).isValid());
    EXPECT_DOUBLE_EQ(1, r.xValueAsDouble(1));
    EXPECT_DOUBLE_EQ(22, r.valueAsDouble(2));
}

TEST(TimeSeriesFiles, ReadCodes) {
    TempFolder dir;
    Dim2DOutp s;
    fillSeries(s, { 0 }, { 1 });
    const std::string head = headOf(s);
    Dim3DOutp p(0, 0);
    fillProfile(p, { 0, 1 }, { 0, 1 }, { 1, 2, 3, 4 });
    // A head without data gives 10, a missing or unreadable value 5, a bad time 6, and a missing
    // head or that of another data kind 1. NaN and 1.#QNAN are accepted as values, where they mean
    // a gap, but NaN as a time is an error. Carriage returns, empty lines and a decimal comma are
    // accepted.
    struct Case { std::string body; int code; } cases[] = {
        { head, 10 },
        { head + "1.5 abc\n", 5 },
        { head + "0 20\n1.5 NaN\n3 1.#QNAN\n", 0 },     // the writer's gaps
        { head + "1.5\n", 5 },
        { head + "abc 20\n", 6 },
        { head + "NaN 20\n", 6 },
        { headOf(p) + "1 2\n", 1 },
        { "no head at all\n1 2\n", 1 },
        { head + "0 20\r\n\r\n1,5 21\n", 0 },
    };
    for (const Case & c : cases) {
        // Each case reads into a new object, so no points or header of an earlier case can affect
        // the code.
        Dim2DOutp r;
        EXPECT_EQ(c.code, r.readQ4(dir.write("s.dat", c.body))) << c.body;
    }
    // Code 0 alone would not show how the comma was taken: reading "1,5" as 1 would also succeed.
    // The value 1.5 settles it.
    Dim2DOutp r;
    ASSERT_EQ(0, r.readQ4(dir.write("s.dat", head + "0 20\n1,5 21\n")));
    EXPECT_DOUBLE_EQ(1.5, r.xValueAsDouble(1));
    EXPECT_EQ(1, r.readQ4(dir.file("missing.dat")));     // an unreadable file has no head
}

TEST(TimeSeriesFiles, ReadAsciiKeepsInvalidValues) {
    Dim2DOutp s;
    fillSeries(s, { 0 }, { 1 });
    std::istringstream body("0 20\n1.5 NaN\n\n3 22\n");
    Dim2DOutp r;
    // The header comes as an argument and the stream starts at the data. The empty line is
    // skipped, so three points remain, the one with NaN among them.
    ASSERT_EQ(0, r.readAscii("import.dat", nullptr, 0, 0, s.header(), body));
    ASSERT_EQ(3u, r.size());
    EXPECT_FALSE(r.value(1).isValid());
    EXPECT_TRUE(r.isFromQ4File());
    std::istringstream bad("0 20\nx 21\n");
    EXPECT_EQ(6, r.readAscii("import.dat", nullptr, 0, 0, s.header(), bad));
}

TEST(TimeSeriesFiles, TecPlotCountsOnlyWrittenPoints) {
    TempFolder dir;
    Dim2DOutp s;
    fillSeries(s, { 0, 60, 120 }, { 20, 21, 22 });
    // Replaces the value and leaves the time 60 in place. The export drops this point, and I=
    // stands before the points, so the zone line has to say 2 although the series still has 3.
    s.setValue(1, NaN, ZBL::Unit());
    ASSERT_EQ(1, s.exportTecPlot(dir.file("t.plt")));
    EXPECT_EQ("Title= \"wall\"\nVariables= \"Time_in_[s]\" \"Temperature_in_[C]\"\n"
              "Zone T= \"whole file\", I=2 F=POINT\n0 20 \n120 22 \n", readFile(dir.file("t.plt")));
}

TEST(TimeSeriesFiles, FailedWriteReportsAndKeepsTheOldFile) {
    TempFolder dir;
    Dim2DOutp s;
    fillSeries(s, { 0 }, { 1 });
    std::string error;
    EXPECT_EQ(0, s.write(dir.file("no/such/folder/s.dat"), &error));
    EXPECT_EQ("Cannot open file '" + dir.file("no/such/folder/s.dat") + "' for writing.", error);
    EXPECT_EQ(0, s.exportTecPlot(dir.file("no/such/folder/s.plt")));
    const std::string old = dir.write("old.dat", "old content");
    (void)old;
    // This profile has a size of 2 by 2 but was not filled, so write() fails. The target must keep
    // its text, which it would lose if it were opened for writing before the refusal.
    Dim3DOutp noGeometry(2, 2);
    EXPECT_EQ(0, noGeometry.write(dir.file("old.dat"), &error));
    EXPECT_EQ("old content", readFile(dir.file("old.dat")));
}


// --- climate files ---------------------------------------------------------------

TEST(ClimateFiles, CliTimeFormats) {
    TempFolder dir;
    // The %s is a plain marker that the lambda below replaces; no printf formatting takes place.
    // Each call of file() overwrites the same c.cli.
    const std::string head = "ClimaCond= Temper\nIO_Unit= C\nTimeFormat= %s\nUsage= NONCYCLIC\nComments: x\nData=\n";
    auto file = [&](const std::string & format, const std::string & data) {
        std::string text = head;
        text.replace(text.find("%s"), 2, format);
        return dir.write("c.cli", text + data);
    };
    Dim2DOutp s;
    // Times are converted to days whatever the format: 90 minutes / 1440 = 0.0625 d.
    ASSERT_EQ(0, kx_lib::read_CLI(s, file("MIN", "90 20.5\r\n")));
    ASSERT_EQ(1u, s.size());
    EXPECT_DOUBLE_EQ(0.0625, s.xValueAsDouble(0));
    EXPECT_DOUBLE_EQ(20.5, s.valueAsDouble(0));
    EXPECT_EQ("Temper in [C]", s.header().value(DimHeader::Y_TITLE));
    EXPECT_EQ("Morvena 4 Climate file", s.header().value(DimHeader::FILE_TYPE));
    EXPECT_EQ("d", s.header().xUnit().name());
    EXPECT_EQ(3, s.creator()->fileKind());

    // FULL takes year, day, hour, minute, second and value: 365 + 10 + 12 / 24 = 375.5 d. The
    // unreadable second line is left out without an error. s still held the point of the call
    // before, so a size of 1 also shows that reading replaces the old points.
    ASSERT_EQ(0, kx_lib::read_CLI(s, file("FULL", "1 10 12 0 0 5\nnot a line\n")));
    ASSERT_EQ(1u, s.size());
    EXPECT_DOUBLE_EQ(375.5, s.xValueAsDouble(0));
    EXPECT_DOUBLE_EQ(5, s.valueAsDouble(0));

    // Format names are case-sensitive: DAYS is valid, "days" gives 26.
    EXPECT_EQ(26, kx_lib::read_CLI(s, file("days", "1 2\n")));
    EXPECT_EQ(5, kx_lib::read_CLI(s, file("HOURS", "1 2\n2\n")));
    // This head has no IO_Unit line and gives 25. A file that does not exist gives 5 here, whereas
    // readQ4() answers 1 for it.
    EXPECT_EQ(25, kx_lib::read_CLI(s, dir.write("k.cli", "ClimaCond= Temper\nTimeFormat= DAYS\nData=\n")));
    EXPECT_EQ(5, kx_lib::read_CLI(s, dir.file("none.cli")));
}

TEST(ClimateFiles, CcdOrderAndErrors) {
    TempFolder dir;
    Dim2DOutp s;
    // Ends with a first data line at 6:00, so that the two cases below only append a second one.
    // An earlier time gives 24, an equal time is accepted, and 6:00 reads as 0.25 d.
    const std::string head = "# c\nTEMPER C\n\n0 06:00:00 20\n";
    EXPECT_EQ(24, kx_lib::readCCD(s, dir.write("a.ccd", head + "0 05:00:00 21\n")));
    ASSERT_EQ(0, kx_lib::readCCD(s, dir.write("a.ccd", head + "0 06:00:00 22\n")));
    EXPECT_DOUBLE_EQ(0.25, s.xValueAsDouble(1));
    EXPECT_EQ("TEMPER in [C]", s.header().value(DimHeader::Y_TITLE));
    EXPECT_EQ("Morvena 5 Climate file", s.header().value(DimHeader::FILE_TYPE));
    EXPECT_EQ(4, s.creator()->fileKind());
    EXPECT_EQ(25, kx_lib::readCCD(s, dir.write("a.ccd", "# only comments\n\n")));
    EXPECT_EQ(25, kx_lib::readCCD(s, dir.write("a.ccd", "TEMPER\n0 0:00:00 1\n")));
    EXPECT_EQ(5, kx_lib::readCCD(s, dir.write("a.ccd", "TEMPER C\n0 0:00 1\n")));
    // Unlike readQ4(), this reader takes NaN as an error and not as a gap, which is why the
    // climate writers have to leave invalid points out.
    EXPECT_EQ(5, kx_lib::readCCD(s, dir.write("a.ccd", "TEMPER C\n0 0:00:00 NaN\n")));
}

TEST(ClimateFiles, WritersByteForByte) {
    TempFolder dir;
    Dim2DOutp s;
    s.setFromVectors({ 0, 1 }, { 20, 21 }, ZBL::Unit("d"), ZBL::Unit("C"), false);
    ASSERT_TRUE(kx_lib::writeCLI(s, dir.file("a.cli"), false, "c"));
    EXPECT_EQ("ClimaCond= Temper\nIO_Unit= C\nTimeFormat= DAYS\nUsage= NONCYCLIC\nComments: c\nData=\n"
              "0\t20 \n1\t21 \n", readFile(dir.file("a.cli")));
    // The fraction of the day becomes the clock time: 0.25 is 6:00:00 on day 0, and 1.75 is
    // 18:00:00 on day 1. Hours below 10 are padded with a space, not with a zero.
    s.setFromVectors({ 0, 0.25, 1.75 }, { 20, 21, 22 }, ZBL::Unit("d"), ZBL::Unit("C"), false);
    ASSERT_TRUE(kx_lib::writeCCD(s, dir.file("a.ccd"), "c"));
    EXPECT_EQ("# c\nTEMPER C\n\n0\t 0:00:00\t20 \n0\t 6:00:00\t21 \n1\t18:00:00\t22 \n", readFile(dir.file("a.ccd")));

    // relative humidity, a comment of two lines and an empty one
    s.setFromVectors({ 0, 3600 }, { 50, 60 }, ZBL::Unit("s"), ZBL::Unit("%"), false);
    ASSERT_TRUE(kx_lib::writeCCD(s, dir.file("b.ccd"), "one\ntwo"));
    EXPECT_EQ("# one\n# two\nRELHUM %\n\n0\t 0:00:00\t50 \n0\t 1:00:00\t60 \n", readFile(dir.file("b.ccd")));
    ASSERT_TRUE(kx_lib::writeCCD(s, dir.file("c.ccd"), ""));
    // An empty comment leaves an empty first line without '#'. The 11 characters are that line
    // end, "RELHUM %" with 8, and two more line ends.
    EXPECT_EQ("\nRELHUM %\n\n", readFile(dir.file("c.ccd")).substr(0, 11));
}

TEST(ClimateFiles, UsageUnitsAndRefusals) {
    TempFolder dir;
    std::vector<double> hours, values;
    // Gives 8761 points that span exactly 8760 hours, or 365 days. The values repeat daily, so the
    // last one equals the first: 8760 % 24 = 0.
    for (int h = 0; h <= 8760; ++h) {
        hours.push_back(h);
        values.push_back(h % 24);
    }
    Dim2DOutp s;
    s.setFromVectors(hours, values, ZBL::Unit("h"), ZBL::Unit("K"), false);
    ASSERT_TRUE(kx_lib::writeCLI(s, dir.file("y.cli"), true, ""));
    EXPECT_NE(std::string::npos, readFile(dir.file("y.cli")).find("Usage= CYCLIC\n"));
    // One hour more than a year makes the writer put NONCYCLIC, although the call still asks for a
    // cyclic file.
    hours.push_back(8761);
    values.push_back(1);
    s.setFromVectors(hours, values, ZBL::Unit("h"), ZBL::Unit("K"), false);
    ASSERT_TRUE(kx_lib::writeCLI(s, dir.file("y.cli"), true, ""));
    EXPECT_NE(std::string::npos, readFile(dir.file("y.cli")).find("Usage= NONCYCLIC\n"));

    std::string error;
    // No climate quantity fits kg/m3, so both writers refuse. The folder check below also makes
    // sure that a refusal leaves no empty file behind.
    s.setFromVectors({ 0, 1 }, { 1, 2 }, ZBL::Unit("h"), ZBL::Unit("kg/m3"), false);
    EXPECT_FALSE(kx_lib::writeCLI(s, dir.file("n.cli"), false, "", &error));
    EXPECT_FALSE(kx_lib::writeCCD(s, dir.file("n.ccd"), "", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(dir.entries().size() == 1u);      // only y.cli
}

TEST(ClimateFiles, HourlyAndTenMinuteTimesKeepEverySecond) {
    TempFolder dir;
    // hourly data held in hours: hour 7 is 7:00:00, not 6:59:59
    std::vector<double> t, v;
    // 7/24 has no exact binary form, so cutting a time held in days down to whole seconds can lose
    // one. Hour 7 shows whether the writer rounds.
    for (int h = 0; h <= 48; ++h) {
        t.push_back(h);
        v.push_back(h);
    }
    Dim2DOutp s;
    s.setFromVectors(t, v, ZBL::Unit("h"), ZBL::Unit("C"), false);
    ASSERT_TRUE(kx_lib::writeCCD(s, dir.file("h.ccd"), "c"));
    EXPECT_NE(std::string::npos, readFile(dir.file("h.ccd")).find("0\t 7:00:00\t7 \n"));

    // ten-minute data read and written back: the same text
    std::string text = "# c\nTEMPER C\n\n";
    // Three days in steps of ten minutes, 432 lines built in the writer's own layout. For k = 150
    // the 1500 minutes give day 1, " 1:00:00" and the value 150 % 7 = 3. Such small whole values
    // print unchanged, so a difference in the text can only come from the times or the layout.
    for (int k = 0; k < 6 * 24 * 3; ++k) {
        std::ostringstream line;
        const int minutes = 10 * k;
        line << minutes / 1440 << '\t' << (minutes % 1440 / 60 < 10 ? " " : "") << minutes % 1440 / 60 << ':'
             << (minutes % 60 < 10 ? "0" : "") << minutes % 60 << ":00\t" << k % 7 << " \n";
        text += line.str();
    }
    Dim2DOutp r;
    ASSERT_EQ(0, kx_lib::readCCD(r, dir.write("m.ccd", text)));
    ASSERT_TRUE(kx_lib::writeCCD(r, dir.file("m2.ccd"), "c"));
    EXPECT_EQ(text, readFile(dir.file("m2.ccd")));
}

TEST(ClimateFiles, InvalidPointsAreLeftOut) {
    TempFolder dir;
    Dim2DOutp s;
    s.setFromVectors({ 0, 1, 2 }, { 20, 21, 22 }, ZBL::Unit("d"), ZBL::Unit("C"), false);
    s.setValue(1, NaN, ZBL::Unit());
    ASSERT_TRUE(kx_lib::writeCLI(s, dir.file("g.cli"), false, ""));
    ASSERT_TRUE(kx_lib::writeCCD(s, dir.file("g.ccd"), ""));
    for (const char * name : { "g.cli", "g.ccd" }) {
        Dim2DOutp r;
        // The fourth character picks the reader: "g.cli" has an 'l' there, "g.ccd" a 'c'.
        ASSERT_EQ(0, name[2] == 'c' && name[3] == 'l' ? kx_lib::read_CLI(r, dir.file(name))
                                                       : kx_lib::readCCD(r, dir.file(name))) << name;
        // The invalid point is gone altogether, in contrast to Dim2DOutp::write(), which keeps it
        // as NaN. The point of day 2 moves to index 1 but keeps its time.
        ASSERT_EQ(2u, r.size()) << name;
        EXPECT_DOUBLE_EQ(2.0, r.xValueAsDouble(1)) << name;
        EXPECT_DOUBLE_EQ(22.0, r.valueAsDouble(1)) << name;
    }
}

TEST(ClimateFiles, EachSideReadsWhatTheOtherWrites) {
    TempFolder dir;
    // The climate library counts in seconds, the series read here in days. 90000 s lies at 1:00:00
    // on day 1, so the day number and the clock time are both tested.
    const std::vector<double> seconds = { 0, 3600, 90000, 172800 };
    const std::vector<double> values = { 20.5, -3.25, 0, 21 };
    write_CCD(dir.file("lib.ccd"), seconds, values, "TEMPER", "C", "from the climate library");
    Dim2DOutp s;
    ASSERT_EQ(0, kx_lib::readCCD(s, dir.file("lib.ccd")));
    ASSERT_EQ(4u, s.size());
    for (std::uint32_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(seconds[i] / 86400.0, s.xValueAsDouble(i), 1e-12);
        EXPECT_DOUBLE_EQ(values[i], s.valueAsDouble(i));
    }

    ASSERT_TRUE(kx_lib::writeCCD(s, dir.file("pp.ccd"), "back"));
    ASSERT_TRUE(kx_lib::writeCLI(s, dir.file("pp.cli"), false, "back"));
    std::vector<double> t, v;
    std::string quantity, unit, comment, usage, error;
    ASSERT_TRUE(read_CCD(dir.file("pp.ccd"), t, v, quantity, unit, comment, error)) << error;
    // Exact equality is possible because the clock form holds whole seconds without loss.
    EXPECT_EQ(seconds, t);
    EXPECT_EQ(values, v);
    EXPECT_EQ("TEMPER", quantity);
    EXPECT_EQ("C", unit);
    ASSERT_TRUE(read_CLI(dir.file("pp.cli"), t, v, quantity, unit, usage, comment, error)) << error;
    ASSERT_EQ(4u, t.size());
    // 90000 / 86400 is written as 1.04167, which comes back as 90000.288 s, hence the tolerance of
    // half a second.
    EXPECT_NEAR(90000, t[2], 0.5);     // days with six digits
    EXPECT_EQ(values, v);
    EXPECT_EQ("Temper", quantity);
    EXPECT_EQ("NONCYCLIC", usage);

    Dim2DOutp c;
    ASSERT_EQ(0, kx_lib::read_CLI(c, dir.file("pp.cli")));
    EXPECT_EQ(4u, c.size());
}


// --- profiles ------------------------------------------------------------------------

TEST(ProfileFiles, WriteLayoutRoundTripAndSecondWrite) {
    TempFolder dir;
    TemporaryFolderWatch tmp;
    Dim3DOutp p(0, 0);
    fillProfile(p, { 0, 3600 }, { 0.01, 0.03 }, { 20, 21, 22, 23 });
    const std::string path = dir.file("p.dat");
    ASSERT_EQ(1, p.write(path));
    const std::string text = readFile(path);
    // The first row after NumValues holds the y positions, with NaN filling the corner above the x
    // column. Each further row starts with its x value.
    EXPECT_EQ(headOf(p) + "\nNumValues=\t2\nNaN 0.01 0.03 \n0 20 21 \n3600 22 23 \n", text);

    Dim3DOutp r(0, 0);
    ASSERT_EQ(0, r.readQ4(path, nullptr));
    ASSERT_EQ(2u, r.xCount());
    ASSERT_EQ(2u, r.yCount());
    EXPECT_DOUBLE_EQ(3600, r.xValueAsDouble(1));
    EXPECT_DOUBLE_EQ(0.03, r.yValueAsDouble(1));
    // The x index comes first: value(1, 0) is the row of 3600 and the position 0.01.
    EXPECT_DOUBLE_EQ(22, r.value(1, 0).value());
    EXPECT_TRUE(r.isFromQ4File());
    EXPECT_TRUE(tmp.folder.entries().empty());
    ASSERT_EQ(1, r.write(dir.file("p2.dat")));
    EXPECT_EQ(text, readFile(dir.file("p2.dat")));
}

TEST(ProfileFiles, ReadCodes) {
    TempFolder dir;
    Dim3DOutp p(0, 0);
    fillProfile(p, { 0, 1 }, { 0, 1 }, { 1, 2, 3, 4 });
    const std::string head = headOf(p) + "\n";
    Dim2DOutp s;
    fillSeries(s, { 0 }, { 1 });
    Dim4DOutp f;
    fillField(f, 2, 2, { 0 });
    // A count line that is missing or says 1 gives 12, and fewer than two rows give 11. A bad x
    // value gives 6, a bad or missing position 7, and a short row 8, while NaN as a value is a gap
    // and gives 0. A count far above the file's content ends with 7, just as a position row that
    // is too short.
    struct Case { std::string text; int code; } cases[] = {
        { head + "NumValues=\t1\nNaN 1\n0 1\n1 2\n", 12 },
        { head + "NumValues=\t2\nNaN 1 2\n0 1 2\n", 11 },
        { head + "Nothing=\t2\nNaN 1 2\n0 1 2\n1 1 2\n", 12 },
        { headOf(s) + "NumValues=\t2\nNaN 1 2\n0 1 2\n1 1 2\n", 1 },
        { headOf(f) + "NumValues=\t2\nNaN 1 2\n0 1 2\n1 1 2\n", 1 },
        { head + "NumValues=\t2\nNaN 1 2\nNaN 1 2\n1 1 2\n", 6 },
        { head + "NumValues=\t2\nNaN 1 NaN\n0 1 2\n1 1 2\n", 7 },
        { head + "NumValues=\t2\nNaN 1\n0 1 2\n1 1 2\n", 7 },
        { head + "NumValues=\t2\nNaN 1 2\n0 1 2\n1 1\n", 8 },
        { head + "NumValues=\t2\nNaN 1 2\n0 1 NaN\n1 1 2\n", 0 },
        { head + "NumValues=\t2000000000\nNaN 1 2\n0 1 2\n1 1 2\n", 7 },  // more than the file holds
    };
    for (const Case & c : cases) {
        Dim3DOutp r(0, 0);
        EXPECT_EQ(c.code, r.readQ4(dir.write("p.dat", c.text), nullptr)) << c.text;
    }
    Dim3DOutp r(0, 0);
    ASSERT_EQ(0, r.readQ4(dir.write("p.dat", head + "NumValues=\t2\nNaN 1 2\n0 1 2\n1 1 NaN\n"), nullptr));
    EXPECT_FALSE(r.value(1, 1).isValid());
    EXPECT_TRUE(r.value(1, 0).isValid());
}

TEST(ProfileFiles, ReadAsciiWithAndWithoutLineCount) {
    Dim3DOutp p(0, 0);
    fillProfile(p, { 0, 1 }, { 0, 1 }, { 1, 2, 3, 4 });
    Dim3DOutp r(0, 0);
    // With both line counts 0, the rows end at the empty line, and the text after it is not read.
    std::istringstream body("\nNumValues=\t2\nNaN 5 6\n0 1 2\n1 3 4\n\nsomething else\n");
    ASSERT_EQ(0, r.readAscii("imp.dat", nullptr, 0, 0, p.header(), body));
    EXPECT_EQ(2u, r.xCount());
    EXPECT_DOUBLE_EQ(6, r.yValueAsDouble(1));
    EXPECT_DOUBLE_EQ(4, r.value(1, 1).value());
    std::istringstream counted("NumValues=\t2\nNaN 5 6\n0 1 2\n1 3 4\n2 5 6\n");
    // The arguments are the lines of the whole file and of its head. 15 - 10 leaves five lines;
    // less the count line and the position row, that makes three data rows.
    ASSERT_EQ(0, r.readAscii("imp.dat", nullptr, 15, 10, p.header(), counted));
    EXPECT_EQ(3u, r.xCount());
    std::istringstream one("NumValues=\t2\nNaN 5 6\n0 1 2\n");
    EXPECT_EQ(11, r.readAscii("imp.dat", nullptr, 0, 0, p.header(), one));
}

TEST(ProfileFiles, TecPlotLayout) {
    TempFolder dir;
    Dim3DOutp p(0, 0);
    // The values run along y for each x, but the export runs along x first, so 22 comes before 21.
    // A grid needs all its I * J points, so the gap is not dropped as in a series but written as
    // the largest double.
    fillProfile(p, { 0, 3600 }, { 0.01, 0.03 }, { 20, 21, 22, NaN });
    ASSERT_EQ(1, p.exportTecPlot(dir.file("p.plt")));
    EXPECT_EQ("Title= \"wall\"\nVariables= \"X\" \"Y\" \"Relative_humidity_in_[%]\"\n"
              "Zone T= \"whole file\", I=2, J= 2 F=POINT\n"
              "0 0.01 20 \n3600 0.01 22 \n0 0.03 21 \n3600 0.03 1.79769e+308\n", readFile(dir.file("p.plt")));
}


// --- fields --------------------------------------------------------------------------

TEST(FieldFiles, WriteLayoutRoundTripAndSecondWrite) {
    TempFolder dir;
    Dim4DOutp f;
    fillField(f, 3, 2, { 0, 3600 });
    // The indices here are x, y, time, whereas values() is indexed time, x, y, so this gap is
    // values()[1][1][0] below.
    f.setValue(1, 0, 1, NaN);
    const std::string path = dir.file("f.dat");
    ASSERT_EQ(1, f.write(path));
    const std::string text = readFile(path);
    // Each step is a block that opens with its time and the x positions; the rows below start with
    // their y position. The filled values show their indices: 100 * time + 10 * x + y, so 121 is
    // time 1, x 2, y 1.
    EXPECT_EQ(headOf(f) + "\nNumXKoo=\t3\nNumYKoo=\t2\n\n"
              "0 0.05 0.15 0.25 \n0.25 0 10 20 \n0.5 1 11 21 \n\n"
              "3600 0.05 0.15 0.25 \n0.25 100 NaN 120 \n0.5 101 111 121 \n\n", text);

    Dim4DOutp r;
    ASSERT_EQ(0, r.readQ4(path, nullptr));
    ASSERT_EQ(3u, r.xCount());
    ASSERT_EQ(2u, r.yCount());
    ASSERT_EQ(2u, r.timeCount());
    EXPECT_DOUBLE_EQ(3600, r.timeValue(1));
    EXPECT_DOUBLE_EQ(0.15, r.xValueAsDouble(1));
    EXPECT_DOUBLE_EQ(0.5, r.yValueAsDouble(1));
    EXPECT_FALSE(r.values()[1][1][0].isValid());
    EXPECT_DOUBLE_EQ(121, r.values()[1][2][1].value());
    // After reading, the last step is the current one.
    EXPECT_EQ(1, r.timeIndex());
    EXPECT_TRUE(r.isFromQ4File());
    ASSERT_EQ(1, r.write(dir.file("f2.dat")));
    EXPECT_EQ(text, readFile(dir.file("f2.dat")));
}

TEST(FieldFiles, ReadCodes) {
    TempFolder dir;
    Dim4DOutp f;
    fillField(f, 2, 2, { 0 });
    const std::string head = headOf(f) + "\n";
    const std::string sizes = "NumXKoo=\t2\nNumYKoo=\t2\n\n";
    const std::string block = "0 1 2\n0.5 1 2\n1 3 4\n\n";
    // Fewer than two columns give 11, fewer than two rows 12, and no complete step 13. A bad time
    // gives 9, a bad x position 6, a bad y position 7, and a short row 8. Oversized counts end in
    // the same codes: too many columns exhaust the position row (6), too many rows leave the first
    // step incomplete (13).
    struct Case { std::string text; int code; } cases[] = {
        { head + "NumXKoo=\t1\nNumYKoo=\t2\n\n" + block, 11 },
        { head + "NumXKoo=\t2\nNumYKoo=\t1\n\n" + block, 12 },
        { head + sizes + "0 1 2\n0.5 1 2\n", 13 },
        { head + sizes + "NaN 1 2\n0.5 1 2\n1 3 4\n", 9 },
        { head + sizes + "0 NaN 2\n0.5 1 2\n1 3 4\n", 6 },
        { head + sizes + "0 1 2\nNaN 1 2\n1 3 4\n", 7 },
        { head + sizes + "0 1 2\n0.5 1\n1 3 4\n", 8 },
        { head + sizes + "0 1 2\n0.5 NaN 2\n1 3 4\n", 0 },
        { head + "NumXKoo=\t900000000\nNumYKoo=\t2\n\n" + block, 6 },     // more than the file holds
        { head + "NumXKoo=\t2\nNumYKoo=\t1000000\n\n" + block, 13 },
    };
    for (const Case & c : cases) {
        Dim4DOutp r;
        EXPECT_EQ(c.code, r.readQ4(dir.write("f.dat", c.text), nullptr)) << c.text;
    }
    Dim3DOutp p(0, 0);
    fillProfile(p, { 0, 1 }, { 0, 1 }, { 1, 2, 3, 4 });
    Dim4DOutp r;
    EXPECT_EQ(1, r.readQ4(dir.write("f.dat", headOf(p) + sizes + block), nullptr));
}

TEST(FieldFiles, StepsMissingAtTheEndStayInvalid) {
    // the line count of a file with trailing text promises a step that is not there
    Dim4DOutp f;
    fillField(f, 2, 2, { 0 });
    std::istringstream body("NumXKoo=\t2\nNumYKoo=\t2\n\n0 1 2\n0.5 1 2\n1 3 4\n");
    Dim4DOutp r;
    // The stream contains no head, so only the difference of the two line counts matters. Of the 8
    // lines that remain, 2 are the counts and 6 are steps of 3 lines each, which makes 2 steps
    // where the text has 1.
    const int headLines = 18;
    ASSERT_EQ(0, r.readAscii("f.dat", nullptr, headLines + 2 + 6, headLines, f.header(), body));
    ASSERT_EQ(2u, r.timeCount());
    EXPECT_TRUE(r.timeDimValue(0).isValid());
    EXPECT_FALSE(r.timeDimValue(1).isValid());
    EXPECT_FALSE(r.values()[1][0][0].isValid());
}

TEST(FieldFiles, ReadAsciiTimeOrder) {
    Dim4DOutp f;
    fillField(f, 2, 2, { 0 });
    auto body = [](const std::vector<std::string> & times) {
        std::string text = "NumXKoo=\t2\nNumYKoo=\t2\n\n";
        // Each step takes three lines, its empty line not counted, so the 9 in the calls below
        // stands for three steps.
        for (const std::string & t : times)
            text += t + " 1 2\n0.5 1 2\n1 3 4\n\n";
        return text;
    };
    Dim4DOutp r;
    // A time that goes back gives 24, an equal one is accepted, the same rule as in the CCD
    // reader.
    std::istringstream down(body({ "0", "3600", "1800" }));
    EXPECT_EQ(24, r.readAscii("f.dat", nullptr, 10 + 2 + 9, 10, f.header(), down));
    std::istringstream equal(body({ "0", "3600", "3600" }));
    EXPECT_EQ(0, r.readAscii("f.dat", nullptr, 10 + 2 + 9, 10, f.header(), equal));
    EXPECT_EQ(3u, r.timeCount());
}

TEST(FieldFiles, TecPlotLayout) {
    TempFolder dir;
    Dim4DOutp f;
    fillField(f, 3, 2, { 0, 60 });
    f.setValue(2, 1, 1, NaN);
    ASSERT_EQ(1, f.exportTecPlot(dir.file("f.plt")));
    const std::vector<std::string> lines = linesFrom(readFile(dir.file("f.plt")), 0);
    // Each step repeats the title, variables and zone lines before its 3 * 2 points: 2 * 9 = 18
    // lines. The second step therefore starts at index 9, and its last point, the gap, is at 17.
    ASSERT_EQ(18u, lines.size());
    EXPECT_EQ("Title= \"wall\"", lines[0]);
    EXPECT_EQ("Variables= \"X\" \"Y\" \"Temperature_in_[C]\"", lines[1]);
    EXPECT_EQ("Zone T= \"TStep 0 \", I=3, J= 2 F=POINT", lines[2]);
    EXPECT_EQ("0.05 0.25 0 ", lines[3]);
    EXPECT_EQ("0.15 0.25 10 ", lines[4]);
    EXPECT_EQ("0.05 0.5 1 ", lines[6]);
    EXPECT_EQ("Title= \"wall\"", lines[9]);
    EXPECT_EQ("Zone T= \"TStep 60 \", I=3, J= 2 F=POINT", lines[11]);
    EXPECT_EQ("0.25 0.5 1.79769e+308", lines[17]);
}


// --- damaged files -----------------------------------------------------------------

TEST(DamagedFiles, EveryTruncationReadsWithoutHarm) {
    TempFolder dir;
    Dim2DOutp s;
    fillSeries(s, { 0, 60, 120 }, { 1, 2, 3 });
    Dim3DOutp p(0, 0);
    fillProfile(p, { 0, 1, 2 }, { 0.1, 0.2 }, { 1, 2, 3, 4, 5, 6 });
    Dim4DOutp f;
    fillField(f, 2, 3, { 0, 1 });
    // The climate files need times in days here, so s is filled twice: first for the two climate
    // writers, then again for its own format.
    s.setFromVectors({ 0, 0.5, 1 }, { 1, 2, 3 }, ZBL::Unit("d"), ZBL::Unit("C"), false);
    ASSERT_TRUE(kx_lib::writeCCD(s, dir.file("s.ccd"), "c"));
    ASSERT_TRUE(kx_lib::writeCLI(s, dir.file("s.cli"), false, "c"));
    fillSeries(s, { 0, 60, 120 }, { 1, 2, 3 });
    ASSERT_EQ(1, s.write(dir.file("s.dat")));
    ASSERT_EQ(1, p.write(dir.file("p.dat")));
    ASSERT_EQ(1, f.write(dir.file("f.dat")));
    // The order has to match the case numbers of the switch below.
    const std::vector<std::string> names = { "s.dat", "p.dat", "f.dat", "s.ccd", "s.cli" };
    for (std::size_t k = 0; k < names.size(); ++k) {
        const std::string whole = readFile(dir.file(names[k]));
        // Runs from the empty file to the complete one, both included.
        for (std::size_t n = 0; n <= whole.size(); ++n) {
            std::string part = whole.substr(0, n);
            // Every third length also has its last byte inverted; 'N' (0x4E) becomes 0xB1. The
            // remainder 1 means that n is at least 1, so n - 1 is a valid index, and the complete
            // file stays undamaged.
            if (n % 3 == 1 && n < whole.size())
                part[n - 1] = static_cast<char>(0xFF - part[n - 1]);       // a damaged byte too
            const std::string path = dir.write("cut", part);
            Dim2DOutp s2;
            Dim3DOutp p2(0, 0);
            Dim4DOutp f2;
            // The return codes are ignored because a cut at the end of a line can leave a valid
            // shorter file. The test is that each reader returns without a crash or an exception.
            switch (k) {
                case 0: s2.readQ4(path); break;
                case 1: p2.readQ4(path, nullptr); break;
                case 2: f2.readQ4(path, nullptr); break;
                case 3: kx_lib::readCCD(s2, path); break;
                default: kx_lib::read_CLI(s2, path); break;
            }
        }
    }
    Dim3DOutp p2(0, 0);
    EXPECT_EQ(0, p2.readQ4(dir.file("p.dat"), nullptr));
}
