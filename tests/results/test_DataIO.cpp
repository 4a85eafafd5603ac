// Result files of version 6 (text and binary) through DataIO: header, time
// points, values on demand, data format; version-5 files through the same
// reader.

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "base/Exception.h"
#include "base/NotificationHandler.h"
#include "base/StringUtils.h"
#include "results/DataIO.h"
#include "results/GeoFile.h"
#include "tests/results/ResultTestSupport.h"
#include "tests/support/ExceptionChecks.h"
#include "tests/support/MessageCapture.h"

using DATAIO::DataIO;
using DATAIO::GeoFile;
using result_test::Bytes;
using result_test::chainLocations;
using result_test::chainTexts;
using result_test::TempDir;
using test_support::thrownBy;

namespace {

// One entry per message of an exception chain, innermost first, so that a whole chain compares
// with a single EXPECT_EQ and a mismatch prints both lists.
typedef std::vector<std::string> Texts;

/// The message chain of a header that fails with \a chain: then \a step
/// and the two messages of DataIO::read naming \a path.
Texts headerFailure(Texts chain, const std::string & step, const std::string & path) {
    chain.push_back(step);
    // The path message is expected twice: openAndReadHeader adds it once and read() adds it again
    // around that, as the location check in HeaderErrors shows. Dropping either push would make
    // each expected header chain one message short.
    chain.push_back("Error reading DataIO file '" + path + "'");
    chain.push_back("Error reading DataIO file '" + path + "'");
    return chain;
}

// The INDICES line closes the header, so it has to stay last among the keywords. The two records
// separate the time from the values differently, one by a blank and one by a tab, and both must
// parse. With TIME_UNIT h the times 0 and 1 become 0 and 3600 seconds.
const char * const TEXT_RESULT =
    "Q6OAZIZ! 006.000\n"
    "TYPE        = FIELD\n"
    "QUANTITY    = Temperature\n"
    "QUANTITY_KW = TemperatureKW\n"
    "SPACE_TYPE  = SINGLE\n"
    "TIME_TYPE   = MEAN\n"
    "TIME_UNIT   = h\n"
    "VALUE_UNIT  = C\n"
    "GEO_FILE    = wall.g6a\n"
    "GEO_FILE_HASH = 12345\n"
    "START_YEAR  = 2011\n"
    "INDICES     = 0 1 2\n"
    "\n"
    "0 20 21 22\n"
    "1\t20.5 21.5 22.5\n";

/// What a binary version-6 result holds.
struct BinaryResult {
    std::int32_t type = 0;
    // Zero makes bytes() declare one value per index; another number makes it declare a single
    // value per record, whatever the length of indices.
    std::int32_t spaceType = 0;
    std::vector<std::int32_t> indices = { 0, 1, 2 };
    std::string geoFile = "wall.g6b";
    std::string timeUnit = "h";
    // Each inner vector must hold one time and as many values as bytes() declares, since nothing
    // here checks it: four numbers with the defaults, two when spaceType is not zero.
    std::vector<std::vector<double> > records;     ///< time, then the values
    std::int32_t countDelta = 0;                    ///< added to the value count field
    std::int32_t offsetDelta = 0;                   ///< added to the data offset field
    // Must not exceed the size of the built content, because bytes() subtracts it from an unsigned
    // size. A cut of 8 takes off one double, 4 half of one.
    std::size_t cut = 0;                            ///< bytes removed from the end

    // Builds the content front to back. The data offset stands near the start but is known only
    // when the index list has been written, so a zero is put there first and patched later. The
    // two deltas falsify their fields without moving another byte, which lets a test provoke one
    // header error at a time.
    std::string bytes() const {
        Bytes b;
        b.raw("Q6OBZIZ!").i32(6).i32(0);
        // Equals 16 here: eight characters and two four-byte integers come before it.
        const std::size_t offsetPos = b.size();
        // Mirrors the rule the reader checks against: three indices give 3 for space type 0 and 1
        // for the others.
        const std::int32_t count = spaceType == 0 ? static_cast<std::int32_t>(indices.size()) : 1;
        b.i32(0).i32(count + countDelta).i32(type);
        // These texts are stored as a length and the characters without a closing zero, unlike the
        // strings of version-5 files. The numbers 77 and 1234 come back as geoFileHash and created
        // in HeaderAndValues.
        b.counted("/projects/wall.qpj").counted(geoFile).i32(77).i32(1234).i32(0);
        b.counted("Temperature").counted("T").i32(spaceType).i32(0).counted("C").counted(timeUnit).i32(2011);
        b.i32(static_cast<std::int32_t>(indices.size()));
        for (std::int32_t i : indices)
            b.i32(i);
        // At this moment the size of the content is the position of the first record, which is
        // what the offset field must state. Patching after the records were added would point
        // behind the data.
        b.patchI32(offsetPos, static_cast<std::int32_t>(b.size()) + offsetDelta);
        // The records follow one another without a count or separator, so how many there are shows
        // only from the length of the file. That is why the tests can add or cut records without
        // touching the header.
        for (const std::vector<double> & r : records)
            for (double v : r)
                b.f64(v);
        // Cutting comes last, after the header was completed, so the header still describes the
        // uncut layout.
        return b.data().substr(0, b.size() - cut);
    }
};

/// Counts the progress reports.
class Progress : public ZBL::NotificationHandler {
public:
    void notify() override { ++plain; }
    // Keeps each fraction in the order reported, so a test can look at the last one, which has to
    // be exactly 1.
    void notify(double f) override { fractions.push_back(f); }
    int plain = 0;
    std::vector<double> fractions;
};

// Copies the nValues numbers behind the pointer that data() returns, so the result can be compared
// as a vector and outlives later reads. An exception from data() passes through, which the failure
// tests rely on.
std::vector<double> values(DataIO & r, std::size_t t) {
    const double * v = r.data(t);
    return std::vector<double>(v, v + r.nValues);
}

} // namespace


// Reads one well-formed text result completely, checks each header field, then asks for the values
// out of order to show that they are parsed on request.
TEST(DataIOText, HeaderTimePointsAndValues) {
    TempDir dir;
    const std::string path = dir.write("wall.q6o", TEXT_RESULT);
    DataIO r;
    Progress progress;
    // The second argument selects reading the header alone. With false the time points are
    // collected too, while the value texts wait in valueLines until data() parses them.
    r.read(path, false, &progress);
    EXPECT_FALSE(r.isBinary);
    EXPECT_EQ(6, r.majorFileVersion);
    EXPECT_EQ(path, r.filename.str());
    EXPECT_EQ(DataIO::OutputType::FIELD, r.type);
    EXPECT_EQ("Temperature", r.quantity);
    EXPECT_EQ("TemperatureKW", r.quantityKeyword);
    EXPECT_EQ(DataIO::SpaceType::SINGLE, r.spaceType);
    EXPECT_EQ(DataIO::TimeType::MEAN, r.timeType);
    EXPECT_EQ("h", r.timeUnit);
    EXPECT_EQ("C", r.valueUnit);
    EXPECT_EQ("wall.g6a", r.geoFileName.str());
    EXPECT_EQ(12345u, r.geoFileHash);
    EXPECT_EQ(2011, r.startYear);
    EXPECT_EQ((std::vector<std::uint32_t>{ 0, 1, 2 }), r.indices);
    EXPECT_EQ(3u, r.nValues);
    EXPECT_EQ((std::vector<double>{ 0, 3600 }), r.timePoints);
    // Time index 1 is asked for before index 0, so the check two lines below shows that parsing
    // one record leaves the earlier one readable.
    EXPECT_EQ((std::vector<double>{ 20.5, 21.5, 22.5 }), values(r, 1));
    EXPECT_TRUE(r.valueLines[1].empty());   // released once parsed
    EXPECT_EQ((std::vector<double>{ 20, 21, 22 }), values(r, 0));
    ASSERT_FALSE(progress.fractions.empty());
    EXPECT_EQ(1.0, progress.fractions.back());

    // without geometry the format stays undetermined
    DataIO header;
    header.read(path, true, nullptr);
    EXPECT_EQ(DataIO::DF_UNKNOWN, header.dataFormat());
    EXPECT_TRUE(header.timePoints.empty());
}


// Pins down how a keyword line is split: the value begins two characters after the equals sign,
// and blanks at the end are dropped. The first table lists lines that are accepted, the second
// those that stop the header.
TEST(DataIOText, KeywordValues) {
    struct Case {
        const char * lines;
        std::string quantity;
        DataIO::OutputType type;
        // A year of -10000 is what the reader holds when the file gives none, or gives the keyword
        // with nothing after the equals sign.
        std::int32_t startYear;
        std::vector<std::uint32_t> indices;
    };
    const auto FIELD = DataIO::OutputType::FIELD;
    const auto UNKNOWN = DataIO::OutputType::UNKNOWN;
    // One character after the equals sign is skipped unseen: two blanks before X leave ' X', and
    // '=Temp' loses its T and gives 'emp'. Keywords are case sensitive, so 'type' sets nothing. A
    // leading # is ignored. The index list '3 4 a 6' ends at the first item that is no number and
    // gives 3 and 4, and as INDICES closes the header the QUANTITY after it is not seen.
    const Case cases[] = {
        { "QUANTITY =  X\nTYPE = FLUX FIELD\n", " X", FIELD, -10000, { 0, 1, 2 } },
        { "QUANTITY =Temp\ntype = FIELD\n", "emp", UNKNOWN, -10000, { 0, 1, 2 } },
        { "QUANTITY =\nTYPE = FIELD\nSTART_YEAR =\n", "", FIELD, -10000, { 0, 1, 2 } },
        { "#  QUANTITY = Q\t \nSTART_YEAR = -3\n", "Q", UNKNOWN, -3, { 0, 1, 2 } },
        { "UNKNOWN_KW = 1\nINDICES = 3 4 a 6\nQUANTITY = late\n", "", UNKNOWN, -10000, { 3, 4 } },
    };
    TempDir dir;
    for (const Case & c : cases) {
        SCOPED_TRACE(c.lines);
        // The appended INDICES line ends the header for the cases that have none of their own. In
        // the last case it comes after the header's end and must not replace 3 and 4.
        const std::string path = dir.write("r.q6o", std::string("Q6OAZIZ! 006.000\n") + c.lines +
                                           "INDICES = 0 1 2\n0 1 2 3\n");
        DataIO r;
        // Only the header is read, since in the last case the lines behind it are keywords and
        // would fail as data records.
        r.read(path, true, nullptr);
        EXPECT_EQ(c.quantity, r.quantity);
        EXPECT_EQ(c.type, r.type);
        EXPECT_EQ(c.startYear, r.startYear);
        EXPECT_EQ(c.indices, r.indices);
    }

    struct Failure {
        const char * line;
        Texts chain;    // up to the header wrapping
    };
    // With '=5' the skipped character is the digit itself, so nothing remains and the value counts
    // as missing. A text that is there but cannot be converted gives two messages instead, the
    // conversion error first. The hash is unsigned, so -1 is refused as well.
    const Failure failures[] = {
        { "START_YEAR =5\n", { "Missing value for START_YEAR keyword." } },
        { "START_YEAR = x\n", { "Could not convert 'x' into value.", "Invalid value for START_YEAR keyword." } },
        { "GEO_FILE_HASH =7\n", { "Missing value for GEO_FILE_HASH keyword." } },
        { "GEO_FILE_HASH = -1\n", { "Could not convert '-1' into value.", "Invalid value for GEO_FILE_HASH keyword." } },
        { "INDICES =5\n", { "Missing value for ELEMENTS|SIDES|INDICES keyword." } },
    };
    for (const Failure & f : failures) {
        SCOPED_TRACE(f.line);
        const std::string path = dir.write("bad.q6o", std::string("Q6OAZIZ! 006.000\n") + f.line + "INDICES = 1\n");
        DataIO r;
        ZBL::Exception ex = thrownBy([&] { r.read(path, true, nullptr); });
        EXPECT_EQ(headerFailure(f.chain, "Error on reading ASCII header from file.", path), chainTexts(ex));
        // A failed read leaves no file name behind, so the reader does not pass for one that holds
        // this file.
        EXPECT_TRUE(r.filename.str().empty());
    }
}


// Covers the data section of a text file: lines with too few or too many values, blank lines, and
// times that cannot be read. A wrong number of values shows up in data(), a bad time already in
// read().
TEST(DataIOText, DataLines) {
    TempDir dir;
    // The Windows line ends check that a carriage return is taken neither as part of a keyword's
    // value nor as a value of a record. The unit d turns the times 0, 1 and 2 into 0, 86400 and
    // 172800 seconds.
    const std::string head = "Q6OAZIZ! 006.000\r\nTYPE = FIELD\r\nSPACE_TYPE = SINGLE\r\nTIME_UNIT = d\r\nINDICES = 4 5 6\r\n";
    DataIO r;
    // The second line holds blanks and a tab and makes no record, so four lines give three time
    // points. The first and third records are wrong on purpose, with 2 and 4 values for 3 indices,
    // and read() still succeeds.
    r.read(dir.write("r.q6o", head + "0 1 2\r\n \t \r\n1 1 2 3\r\n2 1 2 3 4\r\n"), false, nullptr);
    EXPECT_EQ((std::vector<double>{ 0, 86400, 172800 }), r.timePoints);
    test_support::expectError([&] { r.data(0); },
                              "Not enough values for time index 0 in output file, only got 2 values, but needed 3.",
                              "[DataIO::data]");
    EXPECT_EQ((std::vector<double>{ 1, 2, 3 }), values(r, 1));
    // Surplus values are refused like missing ones and are not cut down to three. The message
    // wording is the same for both, with 4 as the count found.
    test_support::expectError([&] { r.data(2); },
                              "Not enough values for time index 2 in output file, only got 4 values, but needed 3.",
                              "[DataIO::data]");
    // a failed time point stays unread
    EXPECT_THROW(r.data(0), ZBL::Exception);
    // The file has three time points, so index 3 is the first one out of range.
    EXPECT_THROW(r.data(3), ZBL::Exception);

    // a time item that is no number
    const std::string bad = dir.write("bad.q6o", head + "0 1 2 3\nabc 1 2 3\n");
    ZBL::Exception ex = thrownBy([&] { r.read(bad, false, nullptr); });
    // Each layer the exception passes adds its own message, innermost first: the time parser, the
    // line handler, the file reader, and finally read() with the path. Here the path appears once,
    // because the header had already been read without error.
    EXPECT_EQ((Texts{ "Error parsing time point from line 'abc 1 2 3', using substr 'abc'.",
                      "Error extracting data from line 'abc 1 2 3'.",
                      "Error reading file.",
                      "Error reading file with FileReader.",
                      "Error reading ASCII data.",
                      "Error reading DataIO file '" + bad + "'" }), chainTexts(ex));
    EXPECT_EQ("[DataIO::addValueLine]", chainLocations(ex)[0]);
    EXPECT_EQ("[FileReaderDataProcessorAddData::processLine]", chainLocations(ex)[1]);

    // a time unit the unit list does not know
    const std::string unit = dir.write("unit.q6o", "Q6OAZIZ! 006.000\nTIME_UNIT = fortnight\nINDICES = 1\n0 1\n");
    // The header accepts a unit it cannot convert. The error comes when the first time is to be
    // turned into seconds, so it is wrapped as an ASCII data error and not as a header error.
    ZBL::Exception ux = thrownBy([&] { r.read(unit, false, nullptr); });
    EXPECT_EQ("Unit 'fortnight' not found.", chainTexts(ux).front());
    EXPECT_EQ("Error reading ASCII data.", chainTexts(ux)[1]);
}


TEST(DataIOText, RecordsAcrossReadBlocksAsDataGivesThem) {
    // The one-pass reader takes the section in blocks of 64 KiB and reads the
    // numbers of a line eight digits at a time, also past the line's end:
    // lines of many number forms shifted over the first block's end (and the
    // file cut off right there) give the times and values, bit for bit, and
    // the failure that read() and data() give.
    const char * const FORMS[] = { "\t20.013700 -3.25\t1e-3", " 12345678901234567890.5\t.5 5.", "\t-1.#QNAN +7 0",
                                   " 0.30000000000000004441 2.5E+2\t-0.000137", "\t7 8 9\r" };
    const std::string head = "Q6OAZIZ! 006.000\nTYPE = FIELD\nSPACE_TYPE = SINGLE\nTIME_UNIT = h\nINDICES = 4 5 6\n";
    TempDir dir;
    // With 48 shifts the end of the first block falls on 48 neighbouring positions of the record
    // text, so numbers, separators and line ends get their turn at being split.
    for (std::size_t shift = 0; shift < 48; ++shift) {
        // The shift is a line of blanks in front of the first record. It moves everything behind
        // it by that many bytes but adds no record of its own.
        std::string section(shift, ' ');
        section += '\n';
        // 70000 bytes are more than the 65536 of one block, so the uncut section reaches into a
        // second block. The five forms take turns, each behind its record number as the time.
        for (int t = 0; section.size() < 70000; ++t)
            section += std::to_string(t) + FORMS[t % 5] + "\n";
        for (const bool cut : { false, true }) {
            SCOPED_TRACE("shift " + std::to_string(shift) + (cut ? ", cut at the block end" : ""));
            // Cutting at 65536 ends the file exactly where the first block ends, often in the
            // middle of a line, so there are no further bytes to look at.
            const std::string path = dir.write("r.q6o", head + (cut ? section.substr(0, 65536) : section));
            DataIO whole;
            whole.read(path, false, nullptr);
            std::vector<double> expected;
            std::string expectedError;
            // Collects the reference result through data() and stops at the first failure, since
            // the one-pass reader also ends there. What was read before the failure stays in the
            // list and must match.
            for (std::size_t t = 0; t < whole.timePoints.size() && expectedError.empty(); ++t) {
                try {
                    const std::vector<double> v = values(whole, t);
                    expected.insert(expected.end(), v.begin(), v.end());
                }
                catch (ZBL::Exception & e) {
                    expectedError = chainTexts(e).front();
                }
            }
            DataIO once;
            // Reads the header alone, because readTextRecords() goes through the data section
            // itself and fills timePoints on the way.
            once.read(path, true, nullptr);
            std::vector<double> got;
            std::string error;
            try {
                once.readTextRecords([&](const DataIO::TextRecordRun & run) {
                    // Runs must arrive without gap or overlap: the first record of a run, times
                    // three values, equals the count of numbers received so far.
                    EXPECT_EQ(got.size(), run.first * 3);
                    got.insert(got.end(), run.values, run.values + run.count * 3);
                }, nullptr);
            }
            catch (DATAIO::TextValuesError & e) {
                error = chainTexts(e).front();
            }
            EXPECT_EQ(whole.timePoints, once.timePoints);
            EXPECT_EQ(expectedError, error);
            // Must stop the test on a difference, as the memcmp below reads expected.size()
            // numbers from both vectors.
            ASSERT_EQ(expected.size(), got.size());
            // Compares the bytes and not the numbers: a NaN is unequal to itself under ==, and ==
            // would also miss a difference in the sign of zero.
            EXPECT_EQ(0, std::memcmp(expected.data(), got.data(), expected.size() * sizeof(double)));
            if (!cut) {
                // Without this check both ways of reading could fail alike on the uncut file and
                // the comparison above would still pass.
                EXPECT_TRUE(expectedError.empty());
            }
        }
    }
}


// Reads a complete binary result, then header variants that change how many values a record has
// and which data format follows.
TEST(DataIOBinary, HeaderAndValues) {
    TempDir dir;
    BinaryResult b;
    b.records = { { 0, 20, 21, 22 }, { 1, 20.5, 21.5, 22.5 }, { 2.5, -1, 1e300, 0 } };
    const std::string path = dir.write("wall.q6b", b.bytes());
    DataIO r;
    r.read(path, false, nullptr);
    EXPECT_TRUE(r.isBinary);
    EXPECT_EQ(6, r.majorFileVersion);
    EXPECT_EQ("/projects/wall.qpj", r.projectFileName);
    EXPECT_EQ("wall.g6b", r.geoFileName.str());
    EXPECT_EQ(77u, r.geoFileHash);
    EXPECT_EQ(1234, r.created);
    EXPECT_EQ("T", r.quantityKeyword);
    EXPECT_EQ(2011, r.startYear);
    EXPECT_EQ(3u, r.nValues);
    // The times are stored in hours: 2.5 gives 2.5 * 3600 = 9000 seconds. The values are left as
    // they are.
    EXPECT_EQ((std::vector<double>{ 0, 3600, 9000 }), r.timePoints);
    EXPECT_EQ((std::vector<double>{ -1, 1e300, 0 }), values(r, 2));
    EXPECT_EQ((std::vector<double>{ 20, 21, 22 }), values(r, 0));
    test_support::expectError([&] { r.data(3); }, "Time index 3 out of range, the output file holds 3 time points.",
                              "[DataIO::data]");

    // MEAN: one value whatever INDICES holds; a REFERENCE result is a time series
    BinaryResult mean;
    // The three default indices stay in the file, but bytes() now declares one value per record,
    // and the reader must arrive at the same count.
    mean.spaceType = 1;
    mean.records = { { 0, 5 } };
    r.read(dir.write("mean.q6b", mean.bytes()), true, nullptr);
    EXPECT_EQ(1u, r.nValues);
    EXPECT_EQ(DataIO::DF_2D, r.dataFormat());
    BinaryResult reference;
    reference.type = 2;
    // The same reader object is used again, so this also shows that the next read() replaces what
    // the one before left behind.
    r.read(dir.write("ref.q6b", reference.bytes()), true, nullptr);
    EXPECT_EQ(DataIO::DF_2D, r.dataFormat());
    r.read(path, true, nullptr);
    // A field with three values needs its geometry to be classified, and a header read alone
    // brings none.
    EXPECT_EQ(DataIO::DF_UNKNOWN, r.dataFormat());
}


// Damages one header property per case and compares the complete chain. The last loop then cuts
// the header at each length from 16 bytes on.
TEST(DataIOBinary, HeaderErrors) {
    TempDir dir;
    struct Case {
        BinaryResult result;
        Texts chain;    // the messages of readBinaryHeader
    };
    std::vector<Case> cases(4);
    // Four indices with a delta of 1 make the file declare 5 values while the reader computes 4
    // from INDICES; both numbers appear in the message.
    cases[0].result.countDelta = 1;
    cases[0].result.indices = { 1, 2, 3, 4 };
    cases[0].chain = { "Number of values in data section 5  defined at header start does not match number of values "
                       "computed from INDICES and SPACE_TYPE = 4.", "Error reading binary header." };
    // The offset field now points four bytes behind the end of the index list, where the reader
    // does not stand after the header.
    cases[1].result.offsetDelta = 4;
    cases[1].chain = { "Data section offset defined at header start does not match file offset after reading "
                       "header section.", "Error reading binary header." };
    // Text lengths are bounded for each property. This one is refused with the property's name in
    // the message, as is the time unit of 101 characters below.
    cases[2].result.geoFile = std::string(10001, 'g');
    cases[2].chain = { "Error reading GEO_FILE property in header: String length exceeds given maximum!",
                       "Error reading binary header." };
    cases[3].result.timeUnit = std::string(101, 'h');
    cases[3].chain = { "Error reading TIME_UNIT property in header: String length exceeds given maximum!",
                       "Error reading binary header." };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.chain.front());
        const std::string path = dir.write("bad.q6b", c.result.bytes());
        DataIO r;
        ZBL::Exception ex = thrownBy([&] { r.read(path, false, nullptr); });
        EXPECT_EQ(headerFailure(c.chain, "Error on reading binary header from file.", path), chainTexts(ex));
        // Runs parallel to the texts: two messages come from readBinaryHeader, the step and the
        // first path message from openAndReadHeader, the last one from read().
        EXPECT_EQ((Texts{ "[DataIO::readBinaryHeader]", "[DataIO::readBinaryHeader]", "[DataIO::openAndReadHeader]",
                          "[DataIO::openAndReadHeader]", "[DataIO::read]" }), chainLocations(ex));
    }

    // the header cut short anywhere fails, at the latest at the index list
    BinaryResult full;
    // The default has no records, so the content is the header alone and each shorter length cuts
    // into it.
    const std::string bytes = full.bytes();
    for (std::size_t n = 16; n < bytes.size(); ++n) {
        const std::string path = dir.write("cut.q6b", bytes.substr(0, n));
        DataIO r;
        EXPECT_THROW(r.read(path, false, nullptr), ZBL::Exception) << "cut at " << n;
    }
}


// Shows where a short file is noticed: a record is listed as soon as its time is complete, and
// missing values are reported when data() asks for them.
TEST(DataIOBinary, RecordsCutAtTheEnd) {
    TempDir dir;
    BinaryResult b;
    b.records = { { 0, 1, 2, 3 }, { 1, 4, 5, 6 } };
    DataIO r;
    // the last record holds its time but only part of its values
    b.cut = 8;
    // A record has 32 bytes. Without the last 8, the second one keeps its time and two of three
    // values, so two time points are listed.
    r.read(dir.write("cut.q6b", b.bytes()), false, nullptr);
    ASSERT_EQ(2u, r.timePoints.size());
    EXPECT_EQ((std::vector<double>{ 1, 2, 3 }), values(r, 0));
    test_support::expectError([&] { r.data(1); }, "Error reading data for this time index.", "[DataIO::data]");
    // The failed read leaves no partly filled vector behind, which a later call could take for
    // finished values.
    EXPECT_TRUE(r.values[1].empty());
    // the file ends inside a time value: that record is not listed
    b.cut = 3 * 8 + 1;
    // Removing 25 bytes takes the three values and one byte of the time. The 7 bytes left are no
    // time, so the first record remains alone.
    r.read(dir.write("cut.q6b", b.bytes()), false, nullptr);
    EXPECT_EQ(1u, r.timePoints.size());
    // the file grew meanwhile: the next read sees the new record
    b.cut = 0;
    // The same name gets the complete content while the reader still holds the state of the cut
    // file.
    test_support::writeFile(dir.file("cut.q6b"), b.bytes());
    r.read(dir.file("cut.q6b"), false, nullptr);
    EXPECT_EQ((std::vector<double>{ 4, 5, 6 }), values(r, 1));
    // the file was removed: the values cannot be read
    DataIO gone;
    // The time points are loaded but no values, so data(0) has to go back to the file, which is
    // gone by then.
    gone.read(dir.file("cut.q6b"), false, nullptr);
    std::remove(dir.file("cut.q6b").c_str());
    ZBL::Exception ex = thrownBy([&] { gone.data(0); });
    EXPECT_EQ("Cannot open output file for reading.", chainTexts(ex).front());
}


// The file stays open between reads of values; what the reader sees of a
// file that changes on disk must still be what reading it anew by name at
// every read of values and at every read() shows.
TEST(DataIOBinary, FileChangedOnDiskIsSeenWhereItIsReadAgain) {
    TempDir dir;
    const std::string path = dir.file("live.q6b");
    BinaryResult b;
    b.records = { { 0, 1, 2, 3 }, { 1, 4, 5, 6 }, { 2, 7, 8, 9 } };

    // a simulation has written two records, the second one cut inside its values
    b.cut = 8 * 4 + 8;
    // Three records are 96 bytes, and 40 fewer leave 56: the whole first record, then the time and
    // two values of the second.
    test_support::writeFile(path, b.bytes());
    DataIO r;
    r.read(path, false, nullptr);
    ASSERT_EQ(2u, r.timePoints.size());
    EXPECT_EQ((std::vector<double>{ 1, 2, 3 }), values(r, 0));
    test_support::expectError([&] { r.data(1); }, "Error reading data for this time index.", "[DataIO::data]");
    EXPECT_TRUE(r.values[1].empty());

    // it writes on: the completed record is read where it was asked for
    // again, the new one only after the next read()
    b.cut = 0;
    test_support::writeFile(path, b.bytes());
    // The earlier failure is not remembered: the same index is read again and now finds all its
    // bytes.
    EXPECT_EQ((std::vector<double>{ 4, 5, 6 }), values(r, 1));
    EXPECT_EQ(2u, r.timePoints.size());
    // The third record is on disk, but its index lies beyond the two time points of the last
    // read(), so it is refused.
    EXPECT_THROW(r.data(2), ZBL::Exception);
    r.read(path, false, nullptr);
    ASSERT_EQ(3u, r.timePoints.size());
    EXPECT_EQ((std::vector<double>{ 7, 8, 9 }), values(r, 2));
    // The series takes the first value of each record, here 1, 4 and 7 out of three values each.
    EXPECT_EQ((std::vector<double>{ 1, 4, 7 }), r.dataVector());

    // a new run replaces the file (a new file under the same name): values
    // not read yet come from the new file
    b.cut = 8 * 4 + 8;
    test_support::writeFile(path, b.bytes());
    r.read(path, false, nullptr);
    EXPECT_EQ((std::vector<double>{ 1, 2, 3 }), values(r, 0));
    BinaryResult next = b;
    next.records = { { 0, 10, 20, 30 }, { 1, 40, 50, 60 } };
    next.cut = 0;
    const std::string other = dir.file("other.q6b");
    test_support::writeFile(other, next.bytes());
    // Renaming puts a different file under the old name, while a handle that was already open
    // would go on showing the old content. The values 40, 50 and 60 therefore prove that the
    // reader went by the name.
    ASSERT_EQ(0, std::rename(other.c_str(), path.c_str()));
    EXPECT_EQ((std::vector<double>{ 40, 50, 60 }), values(r, 1));
    EXPECT_EQ((std::vector<double>{ 1, 2, 3 }), values(r, 0));      // read before, kept

    // the file is removed while it is open: values not read yet cannot be read
    b.cut = 8 * 4 + 8;
    test_support::writeFile(path, b.bytes());
    r.read(path, false, nullptr);
    EXPECT_EQ((std::vector<double>{ 1, 2, 3 }), values(r, 0));
    // On POSIX systems an open file stays readable after its name is removed, so reading through
    // the old handle alone would succeed. The expected failure shows that the name is looked up
    // again.
    std::remove(path.c_str());
    ZBL::Exception ex = thrownBy([&] { r.data(1); });
    EXPECT_EQ("Cannot open output file for reading.", chainTexts(ex).front());
    // Values loaded before the removal are still served, as they need no further access to the
    // file.
    EXPECT_EQ((std::vector<double>{ 1, 2, 3 }), values(r, 0));
}


TEST(DataIOBinary, ForEachRecordGivesWhatDataGives) {
    TempDir dir;
    BinaryResult b;
    // Record t holds the time t and the values 3t, 3t + 1 and 3t + 2, so each number tells which
    // record it belongs to.
    for (int t = 0; t < 5000; ++t)
        b.records.push_back({ double(t), 3.0 * t, 3.0 * t + 1, 3.0 * t + 2 });
    DataIO r;
    r.read(dir.write("many.q6b", b.bytes()), false, nullptr);
    ASSERT_EQ(5000u, r.timePoints.size());
    // Loads record 100 in advance, so the run below meets one record already in memory among
    // others that must come from the file.
    EXPECT_EQ((std::vector<double>{ 300, 301, 302 }), values(r, 100));     // one kept, the others not
    std::vector<double> seen;
    std::size_t next = 10;
    // The arguments are the first record and a count, so 10 and 4990 end exactly at the last of
    // 5000 records. The callback checks that the indices rise by one without a gap.
    r.forEachRecord(10, 4990, [&](std::size_t t, const double * v) {
        EXPECT_EQ(next++, t);
        seen.insert(seen.end(), v, v + 3);
    });
    // Has to hold before the loop indexes seen, which starts with record 10 and therefore uses t -
    // 10.
    ASSERT_EQ(4990u * 3, seen.size());
    for (std::size_t t = 10; t < 5000; ++t)
        ASSERT_EQ(3.0 * t + 2, seen[(t - 10) * 3 + 2]) << t;

    // the last record cut: the run fails with data()'s message
    b.cut = 8;
    r.read(dir.write("many.q6b", b.bytes()), false, nullptr);
    test_support::expectError([&] { r.forEachRecord(0, 5000, [](std::size_t, const double *) {}); },
                              "Error reading data for this time index.", "[DataIO::data]");
    // 4990 + 11 = 5001, one more than there are time points.
    EXPECT_THROW(r.forEachRecord(4990, 11, [](std::size_t, const double *) {}), ZBL::Exception);
}


// Results with a single value per record can be taken as one series. Covered are times that run
// backwards, a record cut short and a file without records.
TEST(DataIOBinary, SeriesOfOneValueResults) {
    TempDir dir;
    BinaryResult b;
    b.spaceType = 2;
    b.timeUnit = "s";
    // The third time is smaller than the second and the fourth repeats the third. Both records
    // still belong in the series, in file order.
    b.records = { { 0, 10 }, { 3600, 11 }, { 1800, 12 }, { 1800, 13 }, { 7200, 14 } };
    DataIO r;
    r.read(dir.write("series.q6b", b.bytes()), false, nullptr);
    // Created after read(), so the messages counted below are those of dataVector() alone.
    test_support::MessageCapture capture;
    EXPECT_EQ((std::vector<double>{ 10, 11, 12, 13, 14 }), r.dataVector());
    // One message is expected, for the step from 3600 back to 1800, although 1800 also occurs
    // twice in a row.
    ASSERT_EQ(1u, capture.ofType(ZBL::MSG_DEBUG).size());
    EXPECT_EQ("Time value 1800.000 s follows 3600.000 s, not monotonically increasing time points found.",
              capture.ofType(ZBL::MSG_DEBUG)[0].text);
    EXPECT_EQ(-1, capture.ofType(ZBL::MSG_DEBUG)[0].level);
    EXPECT_EQ((std::vector<double>{ 10, 11, 12, 13, 14 }), r.seriesValues);

    // a record cut inside its value fails the series and leaves no part of it
    b.cut = 4;
    // A record has 16 bytes here, and the cut takes half of its value. The time is complete, so
    // index 4 is listed and fails when the series is collected.
    r.read(dir.write("series.q6b", b.bytes()), false, nullptr);
    ZBL::Exception ex = thrownBy([&] { r.dataVector(); });
    EXPECT_EQ((Texts{ "Error reading data for this time index.", "Error retrieving values for time index 4." }),
              chainTexts(ex));
    // The first four values had been readable, but a series that looks complete and is not must
    // not remain.
    EXPECT_TRUE(r.seriesValues.empty());

    // Leaves the header alone in the file. The cut has to go back to 0 as well, since it would
    // otherwise take four bytes of that header.
    b.records.clear();
    b.cut = 0;
    r.read(dir.write("empty.q6b", b.bytes()), false, nullptr);
    test_support::expectError([&] { r.dataVector(); }, "No data in output file.", "[DataIO::dataVector]");
}


// Checks that positions in a file are computed in 64 bits. In 32 bits the offset of the target
// record would wrap around and values from elsewhere would come back.
TEST(DataIOBinary, OffsetsBeyondFourGiB) {
    // a sparse file of 4.5 GiB whose records hold 8191 values (64 KiB each)
    TempDir dir;
    BinaryResult b;
    b.indices.assign(8191, 0);
    const std::string header = b.bytes();
    const std::string path = dir.file("large.q6b");
    const std::uint64_t recordBytes = 8192 * 8;
    // 9 * 2^29 bytes divided by 65536 bytes per record gives 73728 records. The target is number
    // 73725, which starts more than 4831641600 bytes into the file, beyond 2^32 = 4294967296.
    const std::uint64_t records = (std::uint64_t(9) << 29) / recordBytes;   // 4.5 GiB of records
    const std::uint64_t target = records - 3;                                // beyond 4 GiB
    {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(static_cast<ssize_t>(header.size()), ::write(fd, header.data(), header.size()));
        const std::uint64_t size = header.size() + records * recordBytes;
        // Extending the file this way leaves a hole that reads as zeros, so all records but the
        // target hold time 0 and zero values, without that much being written.
        if (::ftruncate(fd, static_cast<off_t>(size)) != 0) {
            ::close(fd);
            GTEST_SKIP() << "no room for a sparse file of 4.5 GiB";
        }
        std::vector<double> record(8192);
        // The first number is the time and the rest are the values, each equal to its position, so
        // a shifted read would show at once.
        record[0] = 42;
        for (std::size_t k = 1; k < record.size(); ++k)
            record[k] = static_cast<double>(k);
        const off_t at = static_cast<off_t>(header.size() + target * recordBytes);
        ASSERT_EQ(static_cast<ssize_t>(recordBytes), ::pwrite(fd, record.data(), recordBytes, at));
        ::close(fd);
        struct stat st;
        ASSERT_EQ(0, ::stat(path.c_str(), &st));
        // The blocks are counted in units of 512 bytes. More than 64 MiB in use means that the
        // hole was really stored, and the test is skipped.
        if (static_cast<std::uint64_t>(st.st_blocks) * 512 > (std::uint64_t(64) << 20))
            GTEST_SKIP() << "the file system keeps no sparse files";
    }
    DataIO r;
    r.read(path, false, nullptr);
    ASSERT_EQ(records, r.timePoints.size());
    // 42 is the time in hours, and the result is in seconds.
    EXPECT_EQ(42.0 * 3600, r.timePoints[target]);
    const double * v = r.data(target);
    // The time is not among the values: v[0] is the second number of the record, and v[8190] the
    // last of its 8192.
    EXPECT_EQ(1.0, v[0]);
    EXPECT_EQ(8191.0, v[8190]);
    // The record before the target lies in the hole, so a read that is off by one record would
    // give 5 or fail here.
    EXPECT_EQ(0.0, r.data(target - 1)[5]);
}


// Checks the classification directly, without files, by filling the reader's fields by hand. What
// counts is along how many grid directions the chosen elements differ.
TEST(DataIOFormat, DeterminedFromTheGeometry) {
    // 10 columns, 5 rows, one layer; element n = j * 10 + i
    GeoFile geo;
    geo.majorFileVersion = 6;
    geo.grid.xWidths.assign(10, 1.0);
    geo.grid.yWidths.assign(5, 1.0);
    geo.grid.zWidths.assign(1, 1.0);
    for (std::uint32_t j = 0; j < 5; ++j)
        for (std::uint32_t i = 0; i < 10; ++i) {
            GeoFile::Element e;
            // The number equals the position in the elements vector, so 27 stands for column 7 in
            // row 2.
            e.n = j * 10 + i;
            e.i = i;
            e.j = j;
            geo.elements.push_back(e);
        }
    struct Case {
        DataIO::OutputType type;
        std::vector<std::uint32_t> indices;
        DataIO::DataFormat format;
        const char * error;
    };
    const auto FIELD = DataIO::OutputType::FIELD;
    // Elements 0, 3 and 7 differ only by column and 5, 15 and 25 only by row: one direction,
    // DF_3D. Elements 0, 3, 27 and 49 differ in both, DF_4D. The pair 12, 12 spans no direction
    // and is an error, while an empty list gives DF_5D. Index 50 is the first beyond the 50
    // elements. FLUX fails because this geometry has no sides, and REFERENCE does not look at it.
    const Case cases[] = {
        { FIELD, { 0, 3, 7 }, DataIO::DF_3D, nullptr },
        { FIELD, { 0, 3, 27, 49 }, DataIO::DF_4D, nullptr },
        { FIELD, { 5, 15, 25 }, DataIO::DF_3D, nullptr },
        { FIELD, { 12, 12 }, DataIO::DF_UNKNOWN, "Cannot determine data format." },
        { FIELD, {}, DataIO::DF_5D, nullptr },
        { FIELD, { 1, 50 }, DataIO::DF_UNKNOWN, "Invalid element index #50, elements vector has only 50 entries." },
        { DataIO::OutputType::FLUX, { 1, 2 }, DataIO::DF_UNKNOWN, "Missing/empty sides vector in Geometry file." },
        { DataIO::OutputType::REFERENCE, { 1, 2 }, DataIO::DF_2D, nullptr },
    };
    for (const Case & c : cases) {
        DataIO r;
        r.type = c.type;
        r.spaceType = DataIO::SpaceType::SINGLE;
        r.indices = c.indices;
        // read() normally sets this together with the indices; here the two have to be kept in
        // step by hand.
        r.nValues = static_cast<std::uint32_t>(c.indices.size());
        test_support::MessageCapture capture;
        EXPECT_EQ(c.format, r.determineDataFormat(geo));
        // The result is returned and also remembered, and after an error the remembered format has
        // to be DF_UNKNOWN too.
        EXPECT_EQ(c.format, r.dataFormat());
        if (c.error != nullptr)
            EXPECT_EQ((Texts{ c.error }), capture.errors());
        else
            EXPECT_TRUE(capture.errors().empty()) << capture.all();
    }
    DataIO r;
    r.type = FIELD;
    r.indices = { 0, 3, 27 };
    r.nValues = 3;
    r.determineDataFormat(geo);
    // Elements 0, 3 and 27 lie at columns 0, 3, 7 and rows 0, 0, 2, so the enclosing box runs from
    // (0, 0, 0) to (7, 2, 0).
    EXPECT_EQ((std::array<std::int32_t, 3>{ { 0, 0, 0 } }), r.minGridIndex);
    EXPECT_EQ((std::array<std::int32_t, 3>{ { 7, 2, 0 } }), r.maxGridIndex);

    // a REFERENCE result needs no geometry at all
    DataIO ref;
    ref.type = DataIO::OutputType::REFERENCE;
    ref.nValues = 3;
    test_support::MessageCapture capture;
    EXPECT_EQ(DataIO::DF_2D, ref.determineDataFormat(GeoFile()));
    EXPECT_TRUE(capture.entries.empty());
    // The same object with another type must be classified anew: as a field it does need the
    // geometry, and the earlier DF_2D may not survive.
    ref.type = FIELD;
    EXPECT_EQ(DataIO::DF_UNKNOWN, ref.determineDataFormat(GeoFile()));
    EXPECT_EQ((Texts{ "Empty/uninitialized geometry data." }), capture.errors());
}


// Covers what fails before any header is parsed: no name, no such file, and content with a wrong
// beginning.
TEST(DataIOOpen, Errors) {
    TempDir dir;
    DataIO r;
    ZBL::Exception noName = thrownBy([&] { r.read(ZBL::Path(), false, nullptr); });
    // Without a usable name the failure arises before a file is opened, so the path message
    // appears once, with nothing between the quotes.
    EXPECT_EQ((Texts{ "No filename or invalid file path given.", "Error reading DataIO file ''" }), chainTexts(noName));
    ZBL::Exception missing = thrownBy([&] { r.read(dir.file("none.q6o"), false, nullptr); });
    EXPECT_EQ((Texts{ "File '" + dir.file("none.q6o") + "' doesn't exist.",
                      "Error reading DataIO file '" + dir.file("none.q6o") + "'" }), chainTexts(missing));

    // a file that starts as a version-6 file says why it is none
    const std::pair<std::string, std::string> cases[] = {
        { std::string("Q6OBXXXX\x06\0\0\0\0\0\0\0", 16), "Wrong second magic number!" },
        { std::string("Q6OAZIZ?006.000\n", 16), "Wrong second magic number!" },
        { std::string("hello"), "File format not recognized!" },
        { std::string(), "File format not recognized!" },
    };
    // The first two contents begin like a version-6 file but differ further on, so the message
    // names the second magic number. The others do not match at all. The explicit length of 16
    // keeps the zero bytes, at which a string built from the literal alone would end.
    for (const auto & [content, reason] : cases) {
        const std::string path = dir.write("odd.q6b", content);
        ZBL::Exception ex = thrownBy([&] { r.read(path, false, nullptr); });
        EXPECT_EQ((Texts{ reason, "Error reading DataIO file '" + path + "'",
                          "Error reading DataIO file '" + path + "'" }), chainTexts(ex));
        EXPECT_EQ((Texts{ "[DataIO::openAndReadHeader]", "[DataIO::openAndReadHeader]", "[DataIO::read]" }),
                  chainLocations(ex));
    }
}


// --- version-5 files ---------------------------------------------------------

namespace {

using result_test::Morvena5OutputData;

/// A binary version-5 result: one material per id in \a materialIds, a grid
/// of two columns and one row, one element per material id.
struct Version5Binary {
    std::vector<std::int32_t> materialIds = { 7 };
    // An id that is missing from materialIds is allowed; BinaryHeaderAndMaterials uses this to
    // provoke the warning.
    std::vector<std::int32_t> elementMaterials = { 7, 7 };
    // Added to the geometry size field alone, so the size no longer agrees with the bytes that
    // follow.
    std::int32_t geometrySizeDelta = 0;
    // Replacements should keep the length of seven characters, so that the tag differs and not the
    // layout around it.
    std::string endTag = "HDR_END";
    std::vector<std::vector<double> > records = { { 0, 1, 2 }, { 1, 3, 4 } };

    // The geometry section is built first in a buffer of its own, because the header states its
    // size in front of it. Strings here carry a closing zero that is included in their length.
    std::string bytes() const {
        Bytes geo;
        geo.i32(static_cast<std::int32_t>(materialIds.size()));
        for (std::int32_t id : materialIds)
            geo.i32(id).i32(0x0000FF).str("Mat");
        // Each direction is a count followed by its widths: two columns, one row, one layer.
        geo.i32(2).f64(0.1).f64(0.2).i32(1).f64(1).i32(1).f64(1);
        geo.i32(static_cast<std::int32_t>(elementMaterials.size()));
        for (std::size_t e = 0; e < elementMaterials.size(); ++e)
            geo.i32(static_cast<std::int32_t>(e)).i32(0).f64(0.05 + 0.1 * e).f64(0.5).i32(static_cast<std::int32_t>(e))
               .i32(0).i32(elementMaterials[e]).i32(0);
        // One side, written in 40 bytes like an element; the single byte 1 near the end is filled
        // up to eight.
        geo.i32(1).i32(0).i32(0).f64(0.1).f64(0.5).i32(1).i32(0).u8(1).zeros(7);

        Bytes b;
        std::string id = "# Morvena 5 Output file - binary 5.0";
        // The identification takes 40 bytes: 36 characters and four zeros.
        id.resize(40, '\0');
        b.raw(id).i32(0).str("/p/wall.qpj").i32(-5).str("Moisture").i32(0).i32(0).str("kg/m3").str("h");
        b.i32(static_cast<std::int32_t>(geo.size()) + geometrySizeDelta).raw(geo.data());
        // Two numbers, 0 and 1, say which elements have values, so each record needs a time and
        // two values.
        b.i32(2).i32(0).i32(1).str(endTag);
        for (const std::vector<double> & r : records)
            for (double v : r)
                b.f64(v);
        return b.data();
    }
};

} // namespace


// Writes the same result as text and as binary and compares what DataIO reads with what the
// version-5 reader makes of the same file, so that both readers agree whatever the form.
TEST(DataIOVersion5, WrittenFilesReadAsByTheirOwnReader) {
    TempDir dir;
    for (bool binary : { false, true }) {
        SCOPED_TRACE(binary ? "binary" : "text");
        Morvena5OutputData written = result_test::makeFieldRecord();
        written.m_binary = binary;
        const std::string path = dir.file(binary ? "field_b.out" : "field_t.out");
        {
            std::ofstream out(path, std::ios::binary);
            // 17 significant digits bring a double back unchanged from text, as the exact
            // comparisons of values below need.
            out.precision(17);
            std::string err;
            ASSERT_TRUE(written.write(out, err)) << err;
        }
        Morvena5OutputData own;
        std::string err;
        ASSERT_TRUE(own.read(path, false, err)) << err;

        DataIO r;
        r.read(path, false, nullptr);
        EXPECT_EQ(5, r.majorFileVersion);
        EXPECT_EQ(binary, r.isBinary);
        EXPECT_EQ(own.m_quantity, r.quantity);
        EXPECT_EQ(own.m_valueUnit, r.valueUnit);
        EXPECT_EQ(own.m_timeUnit, r.timeUnit);
        EXPECT_EQ(DataIO::OutputType::FIELD, r.type);
        ASSERT_EQ(own.m_nums.size(), r.indices.size());
        for (std::size_t k = 0; k < r.indices.size(); ++k)
            EXPECT_EQ(static_cast<std::uint32_t>(own.m_nums[k]), r.indices[k]);
        ASSERT_EQ(own.m_timePoints.size(), r.timePoints.size());
        for (std::size_t t = 0; t < r.timePoints.size(); ++t) {
            // The version-5 reader leaves the times in the unit of the file, here hours, and
            // DataIO converts them: 2.5 becomes 9000.
            EXPECT_DOUBLE_EQ(own.m_timePoints[t] * 3600, r.timePoints[t]);
            EXPECT_EQ(own.m_values[t], values(r, t));
        }
        // the embedded geometry: materials by position, rows counted from the bottom
        ASSERT_TRUE(r.geometry != nullptr);
        const GeoFile & g = *r.geometry;
        ASSERT_EQ(own.m_materials.size(), g.materials.size());
        for (std::size_t m = 0; m < g.materials.size(); ++m) {
            EXPECT_EQ(static_cast<std::uint32_t>(own.m_materials[m].number), g.materials[m].id);
            EXPECT_EQ(own.m_materials[m].color.toArgb(), g.materials[m].color.toArgb());
            // Blanks around a name are ignored, so padding in a text table does not count as a
            // difference.
            EXPECT_EQ(ZBL::trim_copy(own.m_materials[m].name, " "), ZBL::trim_copy(g.materials[m].name, " "));
        }
        EXPECT_EQ(own.m_grid.xWidths, g.grid.xWidths);
        ASSERT_EQ(own.m_elementGeometry.size(), g.elements.size());
        const std::uint32_t rows = static_cast<std::uint32_t>(own.m_grid.yWidths.size());
        for (std::size_t e = 0; e < g.elements.size(); ++e) {
            const result_test::ElementGeometry & o = own.m_elementGeometry[e];
            EXPECT_EQ(static_cast<std::uint32_t>(o.i), g.elements[e].i);
            // Version-5 files count rows from the top. With two rows, row 0 becomes 2 - 1 - 0 = 1
            // and row 1 becomes 0.
            EXPECT_EQ(rows - 1 - static_cast<std::uint32_t>(o.j), g.elements[e].j);
            EXPECT_DOUBLE_EQ(o.x, g.elements[e].x);
            EXPECT_DOUBLE_EQ(o.y, g.elements[e].y);
            // After a full read an element holds the position in the material table and no longer
            // the id, so the id is looked up through that position.
            EXPECT_EQ(g.materials[g.elements[e].material].id, static_cast<std::uint32_t>(o.material));
        }
        ASSERT_EQ(own.m_sidesGeometry.size(), g.sides.size());
        for (std::size_t s = 0; s < g.sides.size(); ++s)
            EXPECT_EQ(own.m_sidesGeometry[s].vertical ? 1u : 0u, g.sides[s].orientation);
        // the three elements of the top row: a profile along x
        EXPECT_EQ(DataIO::DF_3D, r.dataFormat());
    }

    // a time series of one element comes without geometry
    Morvena5OutputData single = result_test::makeFieldRecord();
    // One element with one value per time, matching the three time points that makeFieldRecord()
    // leaves in place.
    single.m_nums = { 4 };
    single.m_values = { { 1 }, { 2 }, { 3 } };
    for (bool binary : { false, true }) {
        single.m_binary = binary;
        const std::string path = dir.file("single.out");
        {
            std::ofstream out(path, std::ios::binary);
            std::string err;
            ASSERT_TRUE(single.write(out, err)) << err;
        }
        DataIO r;
        r.read(path, false, nullptr);
        EXPECT_TRUE(r.geometry == nullptr);
        EXPECT_EQ(DataIO::DF_2D, r.dataFormat());
        EXPECT_EQ((std::vector<double>{ 1, 2, 3 }), r.dataVector());
    }
}


// Follows material ids from the file to positions in the table, then checks damaged headers and a
// header cut at each length.
TEST(DataIOVersion5, BinaryHeaderAndMaterials) {
    TempDir dir;
    Version5Binary v5;
    v5.materialIds = { 7 };
    // Id 9 has no entry in the material table, while 7 is its first and only one.
    v5.elementMaterials = { 7, 9 };
    const std::string path = dir.write("r.out", v5.bytes());

    DataIO header;
    header.read(path, true, nullptr);
    ASSERT_TRUE(header.geometry != nullptr);
    EXPECT_EQ(5u, header.geometry->majorFileVersion);
    // Reading the header alone leaves the ids as stored; they are replaced by table positions in
    // the full read below.
    EXPECT_EQ(7u, header.geometry->elements[0].material);
    EXPECT_EQ(9u, header.geometry->elements[1].material);
    EXPECT_EQ(-5, header.created);
    EXPECT_EQ(255, header.geometry->materials[0].color.red);

    test_support::MessageCapture capture;
    DataIO r;
    r.read(path, false, nullptr);
    EXPECT_EQ(0u, r.geometry->elements[0].material);
    // The unknown id 9 falls back to position 0 with a warning, so the index stays valid for a
    // table that has an entry.
    EXPECT_EQ(0u, r.geometry->elements[1].material);
    EXPECT_EQ((Texts{ "Error in geometry data, element #1 references material with ID #9, which does not exist in "
                      "materials table.\n" }), capture.warnings());
    EXPECT_EQ(DataIO::DF_3D, r.dataFormat());
    EXPECT_EQ((std::vector<double>{ 3, 4 }), values(r, 1));
    EXPECT_EQ((std::vector<double>{ 0, 3600 }), r.timePoints);

    struct Failure {
        Version5Binary file;
        std::string first;
    };
    std::vector<Failure> failures(3);
    // A stated size one byte too large must be refused, and the third case does the same with one
    // byte too small.
    failures[0].file.geometrySizeDelta = 1;
    failures[0].first = "[DataIO::readBinaryHeader]  Size mismatch in geometry section!";
    failures[1].file.endTag = "HDR_ENX";
    failures[1].first = "Binary header data corrupt!";
    failures[2].file.materialIds.assign(1, 7);
    failures[2].file.geometrySizeDelta = -1;
    failures[2].first = "[DataIO::readBinaryHeader]  Size mismatch in geometry section!";
    for (const Failure & f : failures) {
        const std::string bad = dir.write("bad.out", f.file.bytes());
        ZBL::Exception ex = thrownBy([&] { r.read(bad, false, nullptr); });
        EXPECT_EQ((Texts{ f.first, "Error reading binary header (pre V6 version).",
                          "Error on reading binary header from file.", "Error reading DataIO file '" + bad + "'",
                          "Error reading DataIO file '" + bad + "'" }), chainTexts(ex));
        EXPECT_EQ("[DataIO::readBinaryHeaderPreV6]", chainLocations(ex)[0]);
    }

    // cut anywhere in the header: a clean failure
    const std::string bytes = v5.bytes();
    // Starts after the 40 bytes of identification and stops before the 48 bytes of records, which
    // are two records of three doubles.
    for (std::size_t n = 40; n < bytes.size() - 6 * 8; ++n) {
        const std::string cut = dir.write("cut.out", bytes.substr(0, n));
        DataIO c;
        EXPECT_THROW(c.read(cut, false, nullptr), ZBL::Exception) << "cut at " << n;
    }
}


// A text field result needs its geometry tables. The first file has none at all, the second breaks
// off in a line without an equals sign.
TEST(DataIOVersion5, TextWithoutTables) {
    TempDir dir;
    const std::string path = dir.write("r.out",
        "# Morvena 5 Output file\n# TYPE = FIELD\n# QUANTITY = Moisture\n# SPACE_TYPE = SINGLE\n"
        "# TIME_UNIT = h\nELEMENTS = 0 1 2\n0 1 2 3\n");
    DataIO r;
    ZBL::Exception ex = thrownBy([&] { r.read(path, false, nullptr); });
    const Texts chain = chainTexts(ex);
    // The chain is read from its end, because the number of messages in front may vary. Fewer than
    // four would make the index below wrap around.
    ASSERT_GE(chain.size(), 4u);
    EXPECT_EQ("Error reading geometry section.", chain[chain.size() - 4]);
    EXPECT_EQ("Error on reading ASCII header from file.", chain[chain.size() - 3]);

    const std::string noEquals = dir.write("n.out",
        "# Morvena 5 Output file\nTABLE MATERIALS\n1 0 a\nELEMENTS 1 2\n");
    // The reader that has just failed is used again, so a failed read must not hinder the next
    // one.
    ZBL::Exception nx = thrownBy([&] { r.read(noEquals, false, nullptr); });
    EXPECT_EQ("Missing = character in last line of geometry header.", chainTexts(nx).front());
}
