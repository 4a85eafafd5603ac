// Binary version-6 results read into a data set in one pass over the file:
// the same times, values, header, failures, error texts and messages as
// reading the whole container first and then the values (DataIO::read, then
// the data set's fromQ6 through the container), for a table of inputs;
// and DataIO::readSeries() / readRecords() against read() with
// dataVector() / forEachRecord().

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "base/Exception.h"
#include "base/Message.h"
#include "post_processor/data/Dim2DOutp.h"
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

/// Little-endian bytes of a binary result.
struct BinaryReadingBytes {
    std::string data;
    BinaryReadingBytes & raw(const std::string & s) { data += s; return *this; }
    // The value goes through an unsigned type before shifting, so a negative number yields its
    // two's complement bytes, lowest first, whatever the byte order of the machine running the
    // test.
    BinaryReadingBytes & i32(std::int32_t v) {
        for (int k = 0; k < 4; ++k)
            data += static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * k)) & 0xFF);
        return *this;
    }
    // The bits are copied, not converted, so a NaN or a negative zero reaches the file unchanged.
    BinaryReadingBytes & f64(double v) {
        std::uint64_t u;
        std::memcpy(&u, &v, 8);
        for (int k = 0; k < 8; ++k)
            data += static_cast<char>((u >> (8 * k)) & 0xFF);
        return *this;
    }
    // A string is stored as its byte count in 32 bits, then the bytes without a terminator; an
    // empty string is just four zero bytes.
    BinaryReadingBytes & counted(const std::string & s) { i32(static_cast<std::int32_t>(s.size())); data += s; return *this; }
};

/// The header of a binary version-6 result (a series with \a spaceType 1).
std::string binaryReadingHead(const std::vector<std::int32_t> & indices, const std::string & geoFile,
                              const std::string & timeUnit, std::int32_t spaceType = 0)
{
    BinaryReadingBytes b;
    b.raw("Q6OBZIZ!").i32(6).i32(0);
    // The offset field comes after the 8 byte mark and two 32-bit numbers, so this is position 16.
    // Its value is unknown until the strings and indices are written; a zero holds the place.
    const std::size_t offsetPos = b.data.size();
    // A series stores one value a record however many indices are listed; otherwise there is one
    // value for each index.
    const std::int32_t count = spaceType == 0 ? static_cast<std::int32_t>(indices.size()) : 1;
    b.i32(0).i32(count).i32(0);
    b.counted("/projects/wall.qpj").counted(geoFile).i32(77).i32(1234).i32(0);
    b.counted("Temperature").counted("T").i32(spaceType).i32(1).counted("C").counted(timeUnit).i32(2011);
    b.i32(static_cast<std::int32_t>(indices.size()));
    for (std::int32_t i : indices)
        b.i32(i);
    // The header's length depends on its strings and index list, so the start of the records is
    // the size reached here. It is patched over the placeholder; appending anything to the header
    // after this line would make the offset wrong.
    const std::int32_t offset = static_cast<std::int32_t>(b.data.size());
    for (int k = 0; k < 4; ++k)
        b.data[offsetPos + k] = static_cast<char>((offset >> (8 * k)) & 0xFF);
    return b.data;
}

/// \a count records of \a perRecord values; times 60 s apart unless given.
std::string binaryReadingRecords(int count, int perRecord, const std::vector<double> & times = {}) {
    BinaryReadingBytes b;
    // A record is a time followed by its values, 8 * (1 + perRecord) bytes. Record 2 of a default
    // section starts with 120.0, and its value 1 is 20 + 0.002 + 1 = 21.002. A given list of times
    // must have at least count entries.
    for (int t = 0; t < count; ++t) {
        b.f64(times.empty() ? 60.0 * t : times[static_cast<std::size_t>(t)]);
        for (int k = 0; k < perRecord; ++k)
            b.f64(20.0 + 0.001 * t + k);
    }
    return b.data;
}

/// Records holding values whose bits must survive: NaN, infinities,
/// negative zero, a subnormal, the largest double.
std::string binaryReadingOddValues(int perRecord) {
    const double odd[] = { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(), -0.0,
                           std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max() };
    BinaryReadingBytes b;
    // The counter runs on across records instead of restarting, so the odd values move through the
    // columns. With five values a record, the second record starts with the sixth odd value; with
    // three, the four records take each odd value twice.
    int n = 0;
    for (int t = 0; t < 4; ++t) {
        b.f64(3.5 * t);
        for (int k = 0; k < perRecord; ++k)
            b.f64(odd[n++ % 6]);
    }
    return b.data;
}

// Joins location and text of each message in order, so comparing two strings compares the whole
// chain. The outcomes use an empty string for "nothing was thrown".
std::string binaryReadingChain(const ZBL::Exception & e) {
    std::string s;
    for (const ZBL::Exception::MsgInfo & m : e.messages())
        s += m.location + " " + m.text + "\n";
    return s;
}

// Appends to out without clearing it, so one vector can collect several axes and matrices in turn.
// Bit patterns are compared because NaN differs from itself and -0.0 equals 0.0 as doubles; the
// copy relies on a DimValue holding its state in 8 bytes.
void binaryReadingBits(const DimValueVector & v, std::vector<std::uint64_t> & out) {
    for (std::uint32_t i = 0; i < v.size(); ++i) {
        const DimValue d = v[i];
        std::uint64_t b;
        std::memcpy(&b, &d, 8);
        out.push_back(b);
    }
}

std::uint64_t binaryReadingBitsOf(double v) {
    std::uint64_t b;
    std::memcpy(&b, &v, 8);
    return b;
}

/// What one way of reading gave.
struct BinaryReadingOutcome {
    // Stays false when the fill throws, since the assignment is then never reached.
    bool ok = false;
    std::string thrown;                     ///< the exception chain, "" when none
    std::vector<std::uint64_t> bits;        ///< times, axes and values (validity in the bit pattern)
    // Filled only after a successful fill; a failed one leaves it empty.
    std::string written;                    ///< the data set as its own text file
    std::vector<std::string> messages;
    std::vector<double> containerTimes;     ///< what the container keeps afterwards
    std::size_t containerCount = 0;         ///< time points the container counts afterwards
};

// Type, function id and text go into one string per message, so that comparing the vectors also
// checks the order and a mismatch prints readably.
void binaryReadingMessages(const MessageCapture & capture, BinaryReadingOutcome & out) {
    for (const MessageCapture::Entry & e : capture.entries)
        out.messages.push_back(std::to_string(static_cast<int>(e.type)) + " " + e.functionId + " " + e.text);
}

// The values are taken even when the fill failed, so both ways must also leave the data set in the
// same state after an error. The text file is written only for a filled data set.
void binaryReadingCollect(const Dim2DOutp & s, BinaryReadingOutcome & out, const std::string & path) {
    binaryReadingBits(s.times(), out.bits);
    binaryReadingBits(s.values(), out.bits);
    if (out.ok) {
        s.write(path);
        out.written = test_support::readFile(path);
    }
}

void binaryReadingCollect(const Dim3DOutp & p, BinaryReadingOutcome & out, const std::string & path) {
    binaryReadingBits(p.xValues(), out.bits);
    binaryReadingBits(p.yValues(), out.bits);
    for (std::uint32_t i = 0; i < p.values().rowCount(); ++i)
        binaryReadingBits(p.values()[i], out.bits);
    if (out.ok) {
        p.write(path);
        out.written = test_support::readFile(path);
    }
}

// The matrices follow one another in time order, row by row, so a value put into the wrong step or
// cell shows up as a difference in the vector.
void binaryReadingCollect(const Dim4DOutp & f, BinaryReadingOutcome & out, const std::string & path) {
    binaryReadingBits(f.xValues(), out.bits);
    binaryReadingBits(f.yValues(), out.bits);
    binaryReadingBits(f.timeValues(), out.bits);
    for (const DimValueMatrix & step : f.values())
        for (std::uint32_t i = 0; i < step.rowCount(); ++i)
            binaryReadingBits(step[i], out.bits);
    if (out.ok) {
        f.write(path);
        out.written = test_support::readFile(path);
    }
}

template <typename T>
std::unique_ptr<T> binaryReadingDataSet() {
    return std::unique_ptr<T>(new T());
}
// This type is built from two arguments here, so it needs its own version of the factory; the
// other types use their default constructor.
template <>
std::unique_ptr<Dim3DOutp> binaryReadingDataSet<Dim3DOutp>() {
    return std::unique_ptr<Dim3DOutp>(new Dim3DOutp(0, 0));
}

// Finds, reads and matches the geometry for a container whose header has been read. The callers
// run it inside their try blocks, so a missing geometry ends up as a thrown outcome.
std::unique_ptr<DATAIO::GeoFile> binaryReadingGeometryOf(DATAIO::DataIO & io) {
    std::string error;
    std::unique_ptr<DATAIO::GeoFile> g(findGeometryFile(io, error, true));
    if (!g)
        throw ZBL::Exception("no geometry: " + error, "[test]");
    // A copy, put back after read(), so the geometry carries the name it was found under whatever
    // read() does to that field.
    const ZBL::Path name = g->filename;
    g->read(name, nullptr);
    g->filename = name;
    // The geometry must have been read by now, as the format is determined from it together with
    // the container.
    io.determineDataFormat(*g);
    return g;
}

/// The data set filled as before the one pass: the container read whole
/// (the times), then the fill through it (the values, a second pass).
template <typename T>
BinaryReadingOutcome binaryReadingTwoPasses(const std::string & path, TempFolder & dir) {
    BinaryReadingOutcome out;
    // Installed before the data set is made and kept to the end of the function, so messages from
    // reading and filling are both captured.
    MessageCapture capture(&test_support::SilentHandler::instance());
    std::unique_ptr<T> dataSet = binaryReadingDataSet<T>();
    try {
        DATAIO::DataIO io;
        io.read(path, false, nullptr);
        // The overloads of fromQ6 differ: a series takes a flag, the others a geometry. The choice
        // must be made at compile time, because the branch for the other types would not compile.
        if constexpr (std::is_same<T, Dim2DOutp>::value) {
            // The test issues this message itself, with the type, id and text expected from the
            // creator, because the message lists are compared entry by entry. The outcome stays
            // not ok.
            if (io.timePoints.empty())
                ZBL::message("DataIO container is empty (no time points).", ZBL::MSG_ERROR,
                             "[FileCreatorQ6File::update2D]", 4);
            else
                out.ok = dataSet->fromQ6(&io, true);
        }
        else {
            std::unique_ptr<DATAIO::GeoFile> g = binaryReadingGeometryOf(io);
            out.ok = dataSet->fromQ6(&io, g.get());
        }
        // The container is inspected only after its values are released, to compare what it keeps
        // once filling is over. A throw skips these lines and leaves both container fields at
        // their defaults.
        io.releaseValues();
        out.containerTimes = io.timePoints;
        out.containerCount = io.values.size();
    }
    catch (ZBL::Exception & e) {
        out.thrown = binaryReadingChain(e);
    }
    // Done after the catch, so messages and data set contents are also recorded for a fill that
    // threw.
    binaryReadingMessages(capture, out);
    binaryReadingCollect(*dataSet, out, dir.file("two.dat"));
    return out;
}

/// The data set filled as the data manager fills it now: a version-6
/// creator on a container that has read the header.
template <typename T>
BinaryReadingOutcome binaryReadingCreator(const std::string & path, TempFolder & dir) {
    BinaryReadingOutcome out;
    MessageCapture capture(&test_support::SilentHandler::instance());
    std::unique_ptr<T> dataSet = binaryReadingDataSet<T>();
    try {
        // Not deleted here: the container is handed to the creator and is looked at again through
        // the creator's dataIO() below.
        DATAIO::DataIO * io = new DATAIO::DataIO();
        // With true only the header is read; times and values are left for update(), which is the
        // part under test.
        io->read(path, true, nullptr);
        dataSet->setCreator(morvena_data::createQ6FileCreator(dataSet.get(), io, nullptr, ""));
        std::string message;
        out.ok = dataSet->creator()->update(message, nullptr);
    }
    catch (ZBL::Exception & e) {
        out.thrown = binaryReadingChain(e);
    }
    // Outside the try, so the container state is recorded even if update() threw. If reading the
    // header threw, no creator was set, the cast gives null and the fields stay at their defaults.
    if (const auto * q6 = dynamic_cast<const morvena_data::FileCreatorQ6File *>(dataSet->creator())) {
        out.containerTimes = q6->dataIO()->timePoints;
        out.containerCount = q6->dataIO()->values.size();
    }
    binaryReadingMessages(capture, out);
    binaryReadingCollect(*dataSet, out, dir.file("one.dat"));
    return out;
}

/// Which way the creator's fill takes: 1 or 0 (filled or failed) for the
/// one pass, -1 for a result that does not fit its geometry (then the two
/// passes report why), 2 for a throw.
template <typename T>
int binaryReadingOnePass(const std::string & path) {
    // Keeps the messages of this extra run off the output; they are not compared, since only the
    // path taken matters here.
    MessageCapture capture(&test_support::SilentHandler::instance());
    std::unique_ptr<T> dataSet = binaryReadingDataSet<T>();
    try {
        DATAIO::DataIO io;
        io.read(path, true, nullptr);
        // For a series any nonzero result counts as filled, so it gives 1 or 0 and never -1,
        // having no geometry to misfit. The other types pass on their own code.
        if constexpr (std::is_same<T, Dim2DOutp>::value) {
            return dataSet->fromQ6Text(&io) != 0 ? 1 : 0;
        }
        else {
            const std::unique_ptr<DATAIO::GeoFile> g = binaryReadingGeometryOf(io);
            return dataSet->fromQ6Text(&io, g.get());
        }
    }
    catch (ZBL::Exception &) {
        return 2;
    }
}

struct BinaryReadingCase {
    const char * name;
    std::string bytes;              ///< the whole file
    bool ok;
    bool throws = false;            ///< a time unit that is none
    // The default lies outside the possible results -1 to 2, so it can stand for "not given".
    int onePass = -2;               ///< what binaryReadingOnePass gives; -2: from ok and throws
};

template <typename T>
void binaryReadingCompare(const std::vector<BinaryReadingCase> & cases, bool keepsTimes) {
    TempFolder dir;
    // The column has five cells along y, 0 to 4. Element 5 is placed at 7, beyond them, so an
    // index list naming it does not fit the grid.
    dir.write("col.g6a", "Q6GAZIZ! 007.000\nTABLE  MATERIALS\n1 0 Brick\n\nTABLE  GRID\n0.1\n0.1 0.2 0.1 0.1 0.3\n1\n\n"
                         "TABLE  ELEMENT_GEOMETRY\n0 0 0 0 0 0\n1 0 0 0 1 0\n2 0 0 0 2 0\n3 0 0 0 3 0\n4 0 0 0 4 0\n"
                         "5 0 0 0 7 0\n");
    // Three by two cells. Elements 0 to 5 fill them row by row; element 6 sits at x position 5,
    // beyond the last column 2.
    dir.write("plane.g6a", "Q6GAZIZ! 007.000\nTABLE  MATERIALS\n1 0 Brick\n\nTABLE  GRID\n0.5 1 1\n0.2 0.4\n1\n\n"
                           "TABLE  ELEMENT_GEOMETRY\n0 0 0 0 0 0\n1 0 0 1 0 0\n2 0 0 2 0 0\n3 0 0 0 1 0\n4 0 0 1 1 0\n"
                           "5 0 0 2 1 0\n6 0 0 5 1 0\n");
    for (const BinaryReadingCase & c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the same file, and both ways read the same path, so error texts
        // that mention the path can still be equal.
        const std::string path = dir.write("result.q6b", c.bytes);
        const BinaryReadingOutcome before = binaryReadingTwoPasses<T>(path, dir);
        const BinaryReadingOutcome now = binaryReadingCreator<T>(path, dir);
        // The table is checked against the two passes first; the one pass is then compared with
        // them. A wrong expectation in the table thus shows up apart from a real difference
        // between the two ways.
        EXPECT_EQ(c.ok, before.ok) << before.thrown;
        EXPECT_EQ(c.throws, !before.thrown.empty()) << before.thrown;
        EXPECT_EQ(before.ok, now.ok);
        EXPECT_EQ(before.thrown, now.thrown);
        EXPECT_EQ(before.bits, now.bits);
        EXPECT_EQ(before.written, now.written);
        EXPECT_EQ(before.messages, now.messages);
        // After a throw the two passes record no container state while the creator's side does, so
        // the two cannot be compared.
        if (!c.throws) {
            EXPECT_EQ(before.containerCount, now.containerCount);
            if (keepsTimes)
                EXPECT_EQ(before.containerTimes, now.containerTimes) << "the time points stay in the container";
            else
                EXPECT_TRUE(now.containerTimes.empty()) << "the container keeps no times of a series";
        }
        // Two empty strings would also be equal above, so a filled data set must really have
        // produced text.
        if (c.ok)
            EXPECT_FALSE(now.written.empty());
        // Without an explicit code, a throwing case expects 2, a filled one 1 and a failed one 0.
        const int expected = c.onePass != -2 ? c.onePass : (c.throws ? 2 : (c.ok ? 1 : 0));
        EXPECT_EQ(expected, binaryReadingOnePass<T>(path)) << "the creator's fill reads once";
    }
}

/// The cases common to series (one value a record), profiles (three) and
/// fields (five); \a outside names an element beside the grid.
std::vector<BinaryReadingCase> binaryReadingCases(const std::string & geometry, const std::vector<std::int32_t> & indices,
                                                  const std::vector<std::int32_t> & outside, std::int32_t spaceType,
                                                  int longCount)
{
    const int n = spaceType == 0 ? static_cast<int>(indices.size()) : 1;
    const std::string head = binaryReadingHead(indices, geometry, "h", spaceType);
    const std::string three = binaryReadingRecords(3, n);
    // Long enough to need many reads: 200000 series records of 16 bytes make 3.2 MB, 60000 profile
    // records of 32 bytes 1.92 MB.
    const std::string lengthy = binaryReadingRecords(longCount, n);
    std::vector<double> down;
    // Gives the times 0, 60, 120, 30, 240, so the fourth record steps back.
    for (int t = 0; t < 5; ++t)
        down.push_back(t == 3 ? 30.0 : 60.0 * t);
    // The cuts show the rule for a file that ends early. With three values a record has 32 bytes:
    // dropping 4 or 24 leaves a whole time with values missing, which fails; dropping 27 leaves 5
    // bytes of the time, and the record is ignored, leaving two good ones. A file with no complete
    // record fails, and a bad time unit throws even then.
    return {
        { "plain records", head + three, true },
        { "time unit seconds", binaryReadingHead(indices, geometry, "s", spaceType) + three, true },
        { "time unit minutes", binaryReadingHead(indices, geometry, "min", spaceType) + three, true },
        { "time unit days", binaryReadingHead(indices, geometry, "d", spaceType) + three, true },
        { "NaN, infinities, negative zero, subnormal", head + binaryReadingOddValues(n), true },
        { "decreasing times", head + binaryReadingRecords(5, n, down), true },
        { "last record's values cut off", head + three.substr(0, three.size() - 4), false },
        { "last record holds its time only", head + three.substr(0, three.size() - 8 * n), false },
        { "last record's time cut off", head + three.substr(0, three.size() - 8 * n - 3), true },
        { "no records", head, false },
        { "a few bytes only", head + "abc", false },
        { "a time unit that is none", binaryReadingHead(indices, geometry, "C", spaceType) + three, false, true },
        { "a time unit that is none, no records", binaryReadingHead(indices, geometry, "C", spaceType), false,
          true },
        { "long section", head + lengthy, true },
        { "long section, last record's values cut off", head + lengthy.substr(0, lengthy.size() - 1), false },
        { "long section, last record's time cut off", head + lengthy.substr(0, lengthy.size() - 8 * n - 1),
          true },
        { "an element outside the grid", binaryReadingHead(outside, geometry, "h", spaceType) + three,
          spaceType != 0, false, spaceType != 0 ? 1 : -1 },
    };
}

/// Values of \a first .. of every record read by read() and data(), or the thrown chain.
struct BinaryReadingIo {
    std::string thrown;
    // Kept apart from thrown: here the times were read and only fetching the values failed.
    std::string valuesThrown;
    std::vector<std::uint64_t> times;
    std::vector<std::uint64_t> values;
    std::size_t count = 0;
};

} // namespace

// No geometry file of this name is written, and index 99 matches no element, yet both must be read
// as usual. The last argument says that a series leaves no times in the container.
TEST(BinaryResultReading, SeriesSameOutcomeAsTwoPasses) {
    // a series: its own records are read whatever geometry it names
    binaryReadingCompare<Dim2DOutp>(binaryReadingCases("none.g6a", { 0 }, { 99 }, 1, 200000), false);
}

TEST(BinaryResultReading, ProfileSameOutcomeAsTwoPasses) {
    // cells 3, 1 and 4 of the column; cells 0 and 2 stay invalid
    binaryReadingCompare<Dim3DOutp>(binaryReadingCases("col.g6a", { 3, 1, 4 }, { 3, 5, 4 }, 0, 60000), true);
}

TEST(BinaryResultReading, FieldSameOutcomeAsTwoPasses) {
    // five of the six cells of the plane, out of order; cell (1, 1) stays invalid
    binaryReadingCompare<Dim4DOutp>(binaryReadingCases("plane.g6a", { 5, 0, 2, 1, 3 }, { 5, 0, 6, 1, 3 }, 0, 40000),
                                    true);
}

// DataIO's one-pass readers give what read() and then the values give, also
// for records larger than a block and for cut-off files.
TEST(BinaryResultReading, OnePassReadersGiveWhatReadAndTheValuesGive) {
    // The geometry named in these headers is not written either, as only the container's readers
    // run and no data set is filled.
    TempFolder dir;
    std::vector<std::int32_t> many;
    for (std::int32_t i = 0; i < 20000; ++i)
        many.push_back(i);
    // A record has 8 * 20001 = 160008 bytes, so the 70 records make about 11 MB.
    const std::string bigRecords = binaryReadingRecords(70, 20000);       // 160 kB a record
    const std::string small = binaryReadingRecords(100000, 2);
    // Small records have 24 bytes. Cutting 9 leaves the last time and 7 bytes of its first value,
    // a failure in the values; cutting 20 leaves 4 bytes of the time, so 99999 records remain. The
    // 96 bytes in the last case are four whole records.
    const struct {
        const char * name;
        std::string bytes;
    } CASES[] = {
        { "small records", binaryReadingHead({ 0, 1 }, "g.g6a", "h") + small },
        { "small records, cut off", binaryReadingHead({ 0, 1 }, "g.g6a", "h") + small.substr(0, small.size() - 9) },
        { "small records, time cut off", binaryReadingHead({ 0, 1 }, "g.g6a", "h") + small.substr(0, small.size() - 20) },
        { "records larger than a block", binaryReadingHead(many, "g.g6a", "min") + bigRecords },
        { "records larger than a block, cut off",
          binaryReadingHead(many, "g.g6a", "min") + bigRecords.substr(0, bigRecords.size() - 1000) },
        { "no records", binaryReadingHead({ 0, 1 }, "g.g6a", "h") },
        { "a time unit that is none", binaryReadingHead({ 0, 1 }, "g.g6a", "C") + small.substr(0, 96) },
    };
    for (const auto & c : CASES) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.write("r.q6b", c.bytes);
        // Both readers run on the same bytes, so the series reader also meets records with more
        // than one value, of which it hands over one each.
        for (bool series : { false, true }) {
            SCOPED_TRACE(series ? "series" : "records");
            BinaryReadingIo before, now;
            {
                DATAIO::DataIO r;
                try {
                    r.read(path, false, nullptr);
                    for (double t : r.timePoints)
                        before.times.push_back(binaryReadingBitsOf(t));
                    before.count = r.values.size();
                    // The inner try keeps the times and the count already taken when only the
                    // values fail; the outer one catches a failure of read() itself.
                    try {
                        if (series) {
                            for (double v : r.dataVector())
                                before.values.push_back(binaryReadingBitsOf(v));
                        }
                        else {
                            r.forEachRecord(0, r.values.size(), [&](std::size_t, const double * d) {
                                for (std::uint32_t k = 0; k < r.nValues; ++k)
                                    before.values.push_back(binaryReadingBitsOf(d[k]));
                            });
                        }
                    }
                    catch (ZBL::Exception & e) {
                        before.valuesThrown = binaryReadingChain(e);
                    }
                }
                catch (ZBL::Exception & e) {
                    before.thrown = binaryReadingChain(e);
                }
            }
            {
                DATAIO::DataIO r;
                // Outside the try on purpose of the check: the header alone must read without
                // error in every case, also with the bad time unit, which may only fail once the
                // records are read.
                r.read(path, true, nullptr);
                std::vector<std::uint64_t> seconds;
                try {
                    if (series) {
                        now.count = r.readSeries([&](const DATAIO::DataIO::TextSeriesRun & run) {
                            // Runs must join up without gap or overlap: each starts at the number
                            // of values received so far. The expected total may be too high, but
                            // never below what has been handed over.
                            EXPECT_EQ(now.values.size(), run.first);
                            EXPECT_GE(run.expectedTotal, run.first + run.count);
                            for (std::size_t q = 0; q < run.count; ++q) {
                                seconds.push_back(binaryReadingBitsOf(run.seconds[q]));
                                // The stride is the distance between records in the run's buffer,
                                // so q * stride is the value belonging to seconds[q].
                                now.values.push_back(binaryReadingBitsOf(run.values[q * run.stride]));
                            }
                        }, nullptr);
                    }
                    else {
                        now.count = r.readRecords([&](const DATAIO::DataIO::TextRecordRun & run) {
                            // Here run.first counts records while the vector counts single values,
                            // hence the factor nValues.
                            EXPECT_EQ(now.values.size(), run.first * r.nValues);
                            EXPECT_GE(run.expectedTotal, run.first + run.count);
                            for (std::size_t q = 0; q < run.count; ++q)
                                for (std::uint32_t k = 0; k < r.nValues; ++k)
                                    now.values.push_back(binaryReadingBitsOf(run.values[q * run.stride + k]));
                        }, nullptr);
                    }
                }
                catch (DATAIO::TextValuesError & e) {
                    now.valuesThrown = binaryReadingChain(e);
                    now.count = r.values.size();
                }
                catch (ZBL::Exception & e) {
                    now.thrown = binaryReadingChain(e);
                }
                if (series) {
                    EXPECT_TRUE(r.timePoints.empty()) << "a series' times are not kept";
                    // When the values fail, fewer times arrive than read() found, so only the
                    // common beginning is compared.
                    std::vector<std::uint64_t> firstTimes(before.times.begin(),
                                                          before.times.begin() + std::min(before.times.size(),
                                                                                          seconds.size()));
                    EXPECT_EQ(firstTimes, seconds) << "each value goes on with its time";
                    // The container holds no series times to collect, and those handed over were
                    // checked just above; taking the other side's list lets the shared comparison
                    // below hold.
                    now.times = before.thrown.empty() ? before.times : now.times;
                }
                else {
                    for (double t : r.timePoints)
                        now.times.push_back(binaryReadingBitsOf(t));
                }
            }
            EXPECT_EQ(before.thrown, now.thrown);
            EXPECT_EQ(before.times, now.times);
            EXPECT_EQ(before.count, now.count);
            // After a failure the one pass may have handed over more values than the other way, so
            // only the beginning is compared. For a series dataVector() throws before any value is
            // stored, which makes that beginning empty.
            if (before.valuesThrown.empty())
                EXPECT_EQ(before.values, now.values);
            else   // the values before the failing record are handed over
                EXPECT_EQ(before.values, std::vector<std::uint64_t>(now.values.begin(),
                                                                    now.values.begin() + before.values.size()));
            if (series && before.count == 0 && before.thrown.empty())
                EXPECT_EQ("", now.valuesThrown) << "no time point: 0, as a text series gives";
            else
                EXPECT_EQ(before.valuesThrown, now.valuesThrown);
        }
    }
}
