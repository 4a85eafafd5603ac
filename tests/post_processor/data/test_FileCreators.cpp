// Result-file kinds and geometry lookup, data sets filled from version-6
// results, and the file creators: stamps, re-reads, binary form, factory,
// and updates on a second thread.

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "base/Path.h"
#include "base/Unit.h"
#include "post_processor/data/ClimateSeriesFiles.h"
#include "post_processor/data/CreatorFactory.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/data/Dim4DOutp.h"
#include "post_processor/data/FileCreatorFactory.h"
#include "post_processor/data/FileCreatorQ4File.h"
#include "post_processor/data/FileCreatorQ6File.h"
#include "post_processor/data/FileKinds.h"
#include "results/DataIO.h"
#include "results/GeoFile.h"
#include "tests/post_processor/data/DataFileSupport.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

using namespace data_files_test;
using morvena_data::FileCreatorBase;
using morvena_data::FileCreatorQ4File;
using morvena_data::FileCreatorQ6File;
using test_support::readFile;
using test_support::TempFolder;

namespace {

/// Little-endian bytes of binary files and buffers.
struct Bytes {
    // The appended bytes. Each method adds at the end and returns the object, so the order of a
    // call chain is the byte order of the buffer.
    std::string data;
    Bytes & raw(const std::string & s) { data += s; return *this; }
    Bytes & u8(unsigned char v) { data += static_cast<char>(v); return *this; }
    Bytes & i32(std::int32_t v) {
        // The cast to unsigned makes the shifts well defined for negative values, and the lowest
        // byte goes first: 2011 (0x7DB) becomes DB 07 00 00.
        for (int k = 0; k < 4; ++k)
            data += static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * k)) & 0xFF);
        return *this;
    }
    // The low half is written before the high half, which keeps the whole value little-endian:
    // 2^32 + 5 becomes the 32-bit numbers 5 and then 1.
    Bytes & i64(std::int64_t v) { i32(static_cast<std::int32_t>(v & 0xFFFFFFFF)); return i32(static_cast<std::int32_t>(v >> 32)); }
    Bytes & f64(double v) {
        std::uint64_t u;
        // Copying the bits gives the double's exact representation. A numeric cast would convert
        // the value and lose its fraction.
        std::memcpy(&u, &v, 8);
        for (int k = 0; k < 8; ++k)
            data += static_cast<char>((u >> (8 * k)) & 0xFF);
        return *this;
    }
    // The text follows its 32-bit byte count without a terminator, so an empty string takes four
    // bytes.
    Bytes & counted(const std::string & s) { i32(static_cast<std::int32_t>(s.size())); data += s; return *this; }
};

/// A text geometry (version 7) with grid widths and elements "i j k" numbered
/// in order.
std::string geometryText(const std::string & x, const std::string & y, const std::string & z,
                         const std::vector<std::vector<int> > & cells)
{
    // The widths are inserted as given, separated by blanks. An axis with one width has one cell.
    std::string text = "Q6GAZIZ! 007.000\nTABLE  MATERIALS\n1 0 Brick\n\nTABLE  GRID\n" + x + "\n" + y + "\n" + z +
                       "\n\nTABLE  ELEMENT_GEOMETRY\n";
    // A blank in the z list means at least two z cells, so the choice hangs on the text alone. A
    // single z width always gives the 2D form, and the k of each cell is then ignored.
    const bool threeD = z.find(' ') != std::string::npos;       // rows of 2D grids have no z and k
    // The element number is the position in the list, which is what the INDICES of a result refer
    // to. Cell { 0, 3, 0 } of the column becomes "3 0 0 0 3 0"; in a 3D grid the cell { 1, 0, 1 }
    // at position 4 becomes "4 0 0 0 1 0 1 0".
    for (std::size_t n = 0; n < cells.size(); ++n)
        text += std::to_string(n) + (threeD ? " 0 0 0 " : " 0 0 ") + std::to_string(cells[n][0]) + " " +
                std::to_string(cells[n][1]) + (threeD ? " " + std::to_string(cells[n][2]) : std::string()) + " 0\n";
    return text;
}

/// A column of five cells (y direction, 0.1 m each).
std::string columnGeometry() {
    // Only y has more than one cell, so the geometry describes a profile. The cells are listed by
    // rising j, which makes the element number equal to j.
    return geometryText("0.1", "0.1 0.1 0.1 0.1 0.1", "1",
                        { { 0, 0, 0 }, { 0, 1, 0 }, { 0, 2, 0 }, { 0, 3, 0 }, { 0, 4, 0 } });
}

/// A text result over the column's cells 3 and 1.
std::string columnResult(const std::string & extra = std::string(), const std::string & data = "0 30 10\n1 31 11\n") {
    // The values of a data row follow the order of INDICES and not the element numbers: "0 30 10"
    // gives element 3 the value 30 and element 1 the value 10 at time 0. The extra text must
    // consist of whole header lines, as it lands directly before INDICES.
    return "Q6OAZIZ! 006.000\nTYPE = FIELD\nQUANTITY =  Temperature \nSPACE_TYPE = SINGLE\nTIME_TYPE = MEAN\n"
           "TIME_UNIT = h\nVALUE_UNIT = C\nGEO_FILE = col.g6a\nPROJECT_FILE = /p/wall.qpj\n" + extra +
           "INDICES = 3 1\n\n" + data;
}

/// A binary result of the given indices and records (time, values).
std::string binaryResult(const std::vector<std::int32_t> & indices, const std::vector<std::vector<double> > & records,
                         const std::string & geoFile, std::int32_t spaceType = 0, std::int32_t type = 0)
{
    Bytes b;
    b.raw("Q6OBZIZ!").i32(6).i32(0);
    // The place of the data offset, byte 16, behind the eight characters and two numbers. The
    // offset depends on the lengths of the texts and the index list, so a zero holds its place
    // until the header is complete.
    const std::size_t offsetPos = b.data.size();
    // The number of values per record. With a space type other than 0 there is one value for all
    // elements, although the full index list is still written further down.
    const std::int32_t count = spaceType == 0 ? static_cast<std::int32_t>(indices.size()) : 1;
    b.i32(0).i32(count).i32(type);
    b.counted("/projects/wall.qpj").counted(geoFile).i32(77).i32(1234).i32(0);
    b.counted("Temperature").counted("T").i32(spaceType).i32(0).counted("C").counted("s").i32(2011);
    b.i32(static_cast<std::int32_t>(indices.size()));
    for (std::int32_t i : indices)
        b.i32(i);
    // The records start right behind the index list. With five indices and the geometry name
    // "xz.g6a" the header takes 138 bytes.
    const std::int32_t offset = static_cast<std::int32_t>(b.data.size());
    // The four bytes are overwritten in place. Inserting them would move the data and make the
    // offset just computed wrong.
    for (int k = 0; k < 4; ++k)
        b.data[offsetPos + k] = static_cast<char>((offset >> (8 * k)) & 0xFF);
    // Records are written as they come, without a check. A caller has to give each one a time plus
    // as many values as the header's count, or the reader loses step with the records.
    for (const std::vector<double> & r : records)
        for (double v : r)
            b.f64(v);
    return b.data;
}

/// A data set read from a version-6 file as the data manager does it: header
/// only, then a version-6 creator whose update reads.
template <typename T>
bool readQ6(T & data, const std::string & path, std::string & message) {
    // Reading only the header leaves the values to the creator's update. The reader is passed on
    // to the creator and is not deleted here.
    DATAIO::DataIO * io = new DATAIO::DataIO();
    io->read(path, true, nullptr);
    data.setCreator(morvena_data::createQ6FileCreator(&data, io, nullptr, ""));
    // The creator must be attached before this call, as the update is started through the data
    // set. A failure leaves the creator attached, which lets tests inspect it afterwards.
    return data.creator()->update(message, nullptr);
}

/// A creator that records being cut loose from its parent.
class Dependent : public morvena_data::CreatorBase {
public:
    bool update(std::string &, clib::Notification *) override { return true; }
    std::string description() const override { return "dependent"; }
    CreatorBase * clone() const override { return new Dependent(); }
    int fileKind() const override { return 0; }
    int dataKind() const override { return 0; }
    int arrayKind() const override { return 0; }
    // Only counts the call, so a test can tell whether a re-read has broken the link between a
    // creator and those that depend on it.
    void clearParents() override { ++cleared; }
    std::string & serialize(std::string & buffer) const override { return buffer; }
    int updateStatus() const override { return 0; }
    CreatorBase * cloneForDataSet(DimOutp *) const override { return new Dependent(); }
    int cleared = 0;
};

// The shift counts from the file's present time stamp and not from the clock, so repeated calls
// add up: -3600 s followed by 7200 s leaves the file one hour newer than at first. Tests can
// change the time this way without waiting.
void setFileTime(const std::string & path, std::chrono::seconds shift) {
    const auto t = std::filesystem::last_write_time(path);
    std::filesystem::last_write_time(path, t + shift);
}

/*! Reads the result \a resultPath and the geometry \a geometryPath and lets
    the result learn its data format from the geometry. */
void readResultWithGeometry(DATAIO::DataIO & r, DATAIO::GeoFile & g, const std::string & resultPath,
                            const std::string & geometryPath)
{
    // The result is read in full, not just its header, and both files must be read before
    // determineDataFormat, which works out the format from the geometry. A test calling fromQ6
    // directly needs these steps first, since no creator performs them for it.
    r.read(resultPath, false, nullptr);
    g.read(geometryPath, nullptr);
    r.determineDataFormat(g);
}

} // namespace


// --- file kinds ------------------------------------------------------------------------

TEST(FileKinds, KindOfName) {
    // The kind follows from the last suffix in any letter case, and the suffix must belong to the
    // last part of the path: "a.b.q6o" is 4, while "dir.q6o/file" has no suffix of its own and
    // falls to 5 like any unknown name.
    const std::vector<std::pair<std::string, int> > cases = {
        { "RESULT.DAT", 0 }, { "a.cli", 1 }, { "r.Out", 2 }, { "c.ccd", 3 }, { "a.b.q6o", 4 }, { "x.Q6B", 4 },
        { "noextension", 5 }, { "file.txt", 5 }, { "", 5 }, { "dir.q6o/file", 5 },
    };
    for (const auto & c : cases)
        EXPECT_EQ(c.second, fileKindOfName(c.first)) << c.first;
}

TEST(FileKinds, DimensionsAndGeometryLookup) {
    TempFolder dir;
    test_support::MessageCapture messages;
    // one value per time point: a time series without any geometry
    const std::string mean = dir.write("mean.q6b", binaryResult({ 0, 1 }, { { 0, 5 } }, "missing.g6a", 1));
    // The named geometry does not exist, yet the answer is 1: a result with one value per time
    // point is recognised from its own header.
    EXPECT_EQ(1, outputDimension(mean));
    // a geometry named but missing
    const std::string lost = dir.write("lost.q6o", columnResult());
    // 0 means that no dimension could be found. This result has values per element, so it needs
    // the geometry to tell a profile from a field.
    EXPECT_EQ(0, outputDimension(lost));
    DATAIO::DataIO r;
    r.read(lost, true, nullptr);
    std::string error;
    EXPECT_EQ(nullptr, findGeometryFile(r, error, true));
    // A relative geometry name is resolved against the folder of the result file, not against the
    // working directory.
    EXPECT_EQ("File not exists:\n" + dir.file("col.g6a"), error);
    // with its geometry: a profile, the geometry's absolute path
    dir.write("col.g6a", columnGeometry());
    // The same result file now counts as a profile, as the geometry varies along y alone. That it
    // covers only two of the five cells does not matter.
    EXPECT_EQ(2, outputDimension(lost));
    std::unique_ptr<DATAIO::GeoFile> geometry(findGeometryFile(r, error, true));
    ASSERT_NE(nullptr, geometry);
    EXPECT_EQ(dir.file("col.g6a"), geometry->filename.str());

    // the geometry is only read: a name may lead into a sibling folder or
    // above the result's folder, as results/wall_T.q6o naming ../geometry/wall.g6a
    std::filesystem::create_directory(dir.file("results"));
    std::filesystem::create_directory(dir.file("geometry"));
    dir.write("geometry/wall.g6a", columnGeometry());
    for (const std::string & name : { std::string("../geometry/wall.g6a"), std::string("../results/../geometry/wall.g6a"),
                                      std::string("../col.g6a") }) {
        std::string text = columnResult();
        // 7 is the length of "col.g6a", which occurs once in the text, so only the GEO_FILE entry
        // changes.
        text.replace(text.find("col.g6a"), 7, name);
        const std::string file = dir.write("results/wall_T.q6o", text);
        EXPECT_EQ(2, outputDimension(file)) << name;
        DATAIO::DataIO sibling;
        sibling.read(file, true, nullptr);
        std::unique_ptr<DATAIO::GeoFile> found(findGeometryFile(sibling, error, true));
        ASSERT_NE(nullptr, found) << name << ": " << error;
        // Two of the names lead to geometry/wall.g6a. The third, "../col.g6a", leads from results
        // up to the file written earlier.
        const std::string expected = name.find("geometry") != std::string::npos ? "geometry/wall.g6a" : "col.g6a";
        // The comparison is by file identity, because the path found may still contain ".." and
        // then differs in its text from the expected one.
        EXPECT_TRUE(std::filesystem::equivalent(found->filename.str(), dir.file(expected))) << name;
        EXPECT_TRUE(ZBL::Path(found->filename.str()).isAbsolute()) << name;
    }
    // what is no regular file is not opened: a device, a pipe, a link loop
    std::filesystem::create_symlink(dir.file("results/loop.g6a"), dir.file("results/loop.g6a"));
    // Reading this device never reaches an end, so a lookup that opened it would hang the test or
    // fill the memory.
    std::filesystem::create_symlink("/dev/zero", dir.file("results/zero.g6a"));
    // Opening a pipe for reading normally blocks until something opens it for writing, which
    // nothing here does. A lookup has to check the file type before it opens the file.
    ASSERT_EQ(0, ::mkfifo(dir.file("results/pipe.g6a").c_str(), 0600));
    for (const std::string & name : { std::string("zero.g6a"), std::string("pipe.g6a"), std::string("loop.g6a") }) {
        std::string text = columnResult();
        text.replace(text.find("col.g6a"), 7, name);
        DATAIO::DataIO refused;
        refused.read(dir.write("results/r.q6o", text), true, nullptr);
        EXPECT_EQ(nullptr, findGeometryFile(refused, error, true)) << name;
        // A refused file is reported with the same message as a missing one. Only the start is
        // compared, since the path behind it differs with each name.
        EXPECT_EQ(0u, error.find("File not exists:\n")) << name;
        EXPECT_EQ(0, outputDimension(dir.file("results/r.q6o"))) << name;
    }
    dir.write("results/sub.g6a", columnGeometry());
    // The folder x really exists, so "x/../sub.g6a" leads to the same file whether the path is
    // shortened as text or followed part by part.
    std::filesystem::create_directory(dir.file("results/x"));
    std::string inside = columnResult();
    inside.replace(inside.find("col.g6a"), 7, "x/../sub.g6a");
    EXPECT_EQ(2, outputDimension(dir.write("results/in.q6o", inside)));

    // version-4 heads
    Dim3DOutp p(0, 0);
    fillProfile(p, { 0, 1 }, { 0, 1 }, { 1, 2, 3, 4 });
    ASSERT_EQ(1, p.write(dir.file("p.dat")));
    // A value different from the expected ones shows that the call really replaces the text, with
    // the quantity here and with an empty string for the headless file.
    std::string quantity = "old";
    EXPECT_EQ(2, outputDimensionInfo(dir.file("p.dat"), quantity));
    EXPECT_EQ("Relative humidity", quantity);
    dir.write("nohead.dat", "just\nnumbers 1 2\n");
    EXPECT_EQ(0, outputDimension(dir.file("nohead.dat")));
    // For a .dat file without a head the two functions differ: outputDimension reports 0, while
    // outputDimensionInfo reports 1 and clears the quantity.
    EXPECT_EQ(1, outputDimensionInfo(dir.file("nohead.dat"), quantity));
    EXPECT_EQ("", quantity);
    // No such file was written, so the answer for .ccd comes from the name alone. A missing .out
    // file gives 0.
    EXPECT_EQ(1, outputDimension(dir.file("any.ccd")));
    EXPECT_EQ(0, outputDimension(dir.file("missing.out")));
    EXPECT_EQ(0, outputDimension(dir.file("x.txt")));
}


// --- version-6 fills ---------------------------------------------------------------------

TEST(Q6Fills, ProfileOverAColumn) {
    TempFolder dir;
    dir.write("col.g6a", columnGeometry());
    const std::string path = dir.write("col.q6o", columnResult());
    Dim3DOutp p(0, 0);
    std::string message;
    ASSERT_TRUE(readQ6(p, path, message)) << message;
    ASSERT_EQ(2u, p.xCount());
    // The profile has a row for each cell of the geometry, not just for the two elements listed in
    // the result.
    ASSERT_EQ(5u, p.yCount());
    EXPECT_DOUBLE_EQ(1.0, p.xValueAsDouble(1));     // hours
    // Rows stand at the cell centres: three cells of 0.1 m lie before cell 3, and half its width
    // is added, giving 0.35 m.
    EXPECT_NEAR(0.35, p.yValueAsDouble(3), 1e-12);
    for (std::uint32_t c : { 0u, 2u, 4u })
        EXPECT_FALSE(p.value(0, c).isValid()) << c;
    // Element 3 comes first in INDICES, so it takes the first value of each record. Element 1
    // takes the second, which is 11 at the second time.
    EXPECT_DOUBLE_EQ(30, p.value(0, 3).value());
    EXPECT_DOUBLE_EQ(11, p.value(1, 1).value());
    const DimHeader & h = p.header();
    EXPECT_EQ("h", h.value(DimHeader::TIME_FORMAT));
    EXPECT_EQ("D1X", h.value(DimHeader::DIMENSION));
    EXPECT_EQ("Morvena 6 Output file", h.value(DimHeader::FILE_TYPE));
    EXPECT_EQ("Location in [m]", h.value(DimHeader::Y_TITLE));
    EXPECT_EQ("Temperature in [C]", h.value(DimHeader::Z_TITLE));
    EXPECT_EQ("MEAN", h.value(DimHeader::TIME_MODE));
    EXPECT_EQ("0 m -  0.5 m", h.value(DimHeader::X_RANGE));
    EXPECT_EQ("/p/wall.qpj", h.value(DimHeader::PROJECT));
    EXPECT_EQ(path, p.name());
    // Creators number file kinds differently from fileKindOfName: a version-6 file is 5 here and 4
    // there. The two must not be mixed.
    EXPECT_EQ(5, p.creator()->fileKind());

    // a time unit that is no time: days
    DATAIO::DataIO r;
    DATAIO::GeoFile g;
    readResultWithGeometry(r, g, path, dir.file("col.g6a"));
    // The unit is changed after the read, so it selects only the unit of the time axis and leaves
    // the time points alone. "m" is a length, the fill falls back to days, and the file's 1 h
    // becomes 1/24 d.
    r.timeUnit = "m";
    Dim3DOutp d(0, 0);
    ASSERT_TRUE(d.fromQ6(&r, &g));
    EXPECT_DOUBLE_EQ(1.0 / 24.0, d.xValueAsDouble(1));
    EXPECT_EQ("d", d.header().value(DimHeader::TIME_FORMAT));
    EXPECT_FALSE(d.fromQ6(nullptr, &g));
    EXPECT_FALSE(d.fromQ6(&r, nullptr));
}

TEST(Q6Fills, ProfileRefusesElementsOutsideItsGeometry) {
    TempFolder dir;
    test_support::MessageCapture messages;
    dir.write("col.g6a", columnGeometry());
    Dim3DOutp p(0, 0);
    fillProfile(p, { 0, 1 }, { 0, 1 }, { 1, 2, 3, 4 });
    DATAIO::DataIO r;
    DATAIO::GeoFile g;
    readResultWithGeometry(r, g, dir.write("col.q6o", columnResult()), dir.file("col.g6a"));
    // the geometry rewritten by a new run: the result names an element it lacks
    r.indices[1] = 9;
    EXPECT_FALSE(p.fromQ6(&r, &g));
    // All indices must be checked before the data set is touched. The old 2 x 2 profile, with its
    // last value 4, shows that nothing was cleared or half filled.
    EXPECT_EQ(2u, p.yCount());          // unchanged
    EXPECT_DOUBLE_EQ(4, p.value(1, 1).value());
}

TEST(Q6Fills, FieldOverXAndZFromABinaryResult) {
    TempFolder dir;
    // x widths 0.5 1 1 (lines 0 .. 2.5), one y cell, z widths 0.2 0.2
    std::vector<std::vector<int> > cells;
    // i runs fastest, so an element's number is i + 3 * k: element 3 is i 0, k 1, and element 5 is
    // i 2, k 1.
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 3; ++i)
            cells.push_back({ i, 0, k });
    dir.write("xz.g6a", geometryText("0.5 1 1", "1", "0.2 0.2", cells));
    // element 4 (i 1, k 1) has no value
    const std::string path = dir.write("xz.q6b", binaryResult({ 0, 1, 2, 3, 5 },
                                                             { { 0, 1, 2, 3, 4, 6 }, { 60, 11, 12, 13, 14, 16 } },
                                                             "xz.g6a"));
    Dim4DOutp f;
    std::string message;
    ASSERT_TRUE(readQ6(f, path, message)) << message;
    ASSERT_EQ(3u, f.xCount());
    ASSERT_EQ(2u, f.yCount());
    ASSERT_EQ(2u, f.timeCount());
    EXPECT_DOUBLE_EQ(0.25, f.xValueAsDouble(0));
    EXPECT_DOUBLE_EQ(0.3, f.yValueAsDouble(0));       // from the z grid lines, counted downwards
    EXPECT_DOUBLE_EQ(0.1, f.yValueAsDouble(1));
    EXPECT_DOUBLE_EQ(60, f.timeValue(1));
    // The indices are time, x and y, where y is the cell's k. Element 3 is fourth in the index
    // list and takes the fourth value behind the time, 14. Element 5 moves up into fifth place
    // because 4 is left out, and so gets 16.
    EXPECT_DOUBLE_EQ(14, f.values()[1][0][1].value());
    EXPECT_FALSE(f.values()[1][1][1].isValid());
    EXPECT_DOUBLE_EQ(16, f.values()[1][2][1].value());
    const DimHeader & h = f.header();
    EXPECT_EQ("0 m -  2.5 m", h.value(DimHeader::X_RANGE));
    // The range runs from top to bottom, matching rows whose z falls as k rises.
    EXPECT_EQ("0.4 m -  0 m", h.value(DimHeader::Y_RANGE));
    EXPECT_EQ("D2", h.value(DimHeader::DIMENSION));
    EXPECT_EQ("Time in [s]", h.value(DimHeader::T_TITLE));
    EXPECT_EQ(3, f.outputType());

    // an unknown time unit: seconds
    DATAIO::DataIO r;
    DATAIO::GeoFile g;
    readResultWithGeometry(r, g, path, dir.file("xz.g6a"));
    r.timeUnit = "fortnight";
    Dim4DOutp d;
    ASSERT_TRUE(d.fromQ6(&r, &g));
    EXPECT_EQ("s", d.header().tUnit().name());
    // The same data set is filled again from the same reader. The stored 60 s now reads as 1 min,
    // so the first fill must not have changed or used up the reader's times.
    r.timeUnit = "min";
    ASSERT_TRUE(d.fromQ6(&r, &g));
    EXPECT_DOUBLE_EQ(1.0, d.timeValue(1));
    EXPECT_EQ("Time in [min]", d.header().value(DimHeader::T_TITLE));
}

TEST(Q6Fills, TimeSeriesFromAMeanResult) {
    TempFolder dir;
    // Two elements but one value per record, since the space type is 1. The geometry "none.g6a"
    // does not exist, so the fill has to manage without it.
    const std::string path = dir.write("m.q6b", binaryResult({ 0, 1 }, { { 0, 5 }, { 3600, 6.5 } }, "none.g6a", 1));
    Dim2DOutp s;
    std::string message;
    ASSERT_TRUE(readQ6(s, path, message)) << message;
    ASSERT_EQ(2u, s.size());
    EXPECT_DOUBLE_EQ(6.5, s.valueAsDouble(1));
    EXPECT_EQ("s", s.header().xUnit().name());
    EXPECT_EQ("Temperature in [C]", s.header().value(DimHeader::Y_TITLE));
    EXPECT_EQ("MEAN", s.header().value(DimHeader::INTG_MODE));
}

TEST(Q6Fills, TimeSeriesReadStraightIntoTheDataSet) {
    TempFolder dir;
    std::vector<std::vector<double> > records;
    // Multiples of 60 and 0.25 are exact in binary, so a wrong value points to a wrong record and
    // not to rounding.
    for (int t = 0; t < 5000; ++t)
        records.push_back({ 60.0 * t, 0.25 * t });
    const std::string bytes = binaryResult({ 0 }, records, "none.g6a", 1);
    const std::string path = dir.write("long.q6b", bytes);
    for (bool takeTimes : { false, true }) {
        DATAIO::DataIO r;
        r.read(path, false, nullptr);
        Dim2DOutp s;
        ASSERT_TRUE(s.fromQ6(&r, takeTimes));
        ASSERT_EQ(5000u, s.size());
        EXPECT_DOUBLE_EQ(0.25 * 4999, s.valueAsDouble(4999));
        EXPECT_DOUBLE_EQ(60.0 * 4999, s.xValueAsDouble(4999));
        EXPECT_TRUE(r.seriesValues.empty()) << "the series is not kept twice";
        // With takeTimes the reader hands over its time points and is left without any. A caller
        // that still needs them must pass false.
        EXPECT_EQ(takeTimes ? 0u : 5000u, r.timePoints.size()) << "times given up only when asked to";
    }
    // a record cut off behind its time: the series fails and the data set keeps what it held
    const std::string cut = dir.write("cut.q6b", bytes.substr(0, bytes.size() - 4));
    for (bool takeTimes : { false, true }) {
        DATAIO::DataIO r;
        r.read(cut, false, nullptr);
        Dim2DOutp s;
        std::string message;
        // The data set is first filled from the intact file, so that the failed fill has something
        // to damage.
        ASSERT_TRUE(readQ6(s, path, message)) << message;
        ASSERT_EQ(5000u, r.timePoints.size()) << "the last time is complete";
        EXPECT_FALSE(s.fromQ6(&r, takeTimes));
        EXPECT_EQ(5000u, s.size());
        EXPECT_DOUBLE_EQ(0.25 * 4999, s.valueAsDouble(4999));
    }
}


// --- file creators -------------------------------------------------------------------------

TEST(FileCreators, Q4StampStatusAndRereadKeepTheCreator) {
    TempFolder dir;
    Dim3DOutp p(0, 0);
    fillProfile(p, { 0, 1 }, { 0, 1 }, { 1, 2, 3, 4 });
    const std::string path = dir.file("p.dat");
    ASSERT_EQ(1, p.write(path));
    Dim3DOutp r(0, 0);
    // The return codes run opposite ways: write gives 1 on success and readQ4 gives 0.
    ASSERT_EQ(0, r.readQ4(path, nullptr));
    FileCreatorQ4File * creator = dynamic_cast<FileCreatorQ4File *>(r.creator());
    ASSERT_NE(nullptr, creator);
    EXPECT_EQ(static_cast<std::int64_t>(readFile(path).size()), creator->fileSize());
    EXPECT_EQ("From Morvena4 File", creator->description());
    EXPECT_EQ(0, creator->updateStatus());
    Dependent * dependent = new Dependent();
    // The test owns the dependent; the creator is only given a pointer to it.
    std::unique_ptr<Dependent> owner(dependent);
    creator->addDependent(dependent);

    fillProfile(p, { 0, 1, 2 }, { 0, 1 }, { 1, 2, 3, 4, 5, 6 });
    ASSERT_EQ(1, p.write(path));
    // 1 means that the file differs from the stamp and 0 that it matches. The extra time point
    // makes the file larger, so the change shows even if both writes carry the same time.
    EXPECT_EQ(1, creator->updateStatus());
    std::string message;
    ASSERT_TRUE(creator->update(message, nullptr)) << message;
    EXPECT_EQ(3u, r.xCount());
    // The update runs inside this creator. If the re-read replaced the data set's creator as a
    // first read does, it could destroy the object whose method is still running and cut its
    // dependents loose.
    EXPECT_EQ(creator, r.creator());                // the running creator stays
    EXPECT_EQ(0, dependent->cleared);               // and its dependents stay bound
    EXPECT_EQ(0, creator->updateStatus());

    // an older time with the same size: unchanged
    setFileTime(path, std::chrono::seconds(-3600));
    EXPECT_EQ(0, creator->updateStatus());
    // Counted from the stamp just set back, this puts the file one hour ahead of the time the
    // creator remembers. A newer time is enough, even with an equal size.
    setFileTime(path, std::chrono::seconds(7200));
    EXPECT_EQ(1, creator->updateStatus());
    ASSERT_TRUE(creator->update(message, nullptr));

    // a deleted file
    std::filesystem::remove(path);
    // A missing file counts as changed, so the update is tried and reports the failure.
    EXPECT_EQ(1, creator->updateStatus());
    EXPECT_FALSE(creator->update(message, nullptr));
    EXPECT_EQ("Unknown error in FileCreatorQ4File::update", message);
    // The owner is declared after r and is destroyed before it. Detaching the creator here lets go
    // of it while the dependent still exists.
    r.setCreator(nullptr);
}

TEST(FileCreators, ClimateCreatorsRereadTheirSeries) {
    TempFolder dir;
    Dim2DOutp s;
    const std::string path = dir.write("c.ccd", "TEMPER C\n0 0:00:00 1\n");
    ASSERT_EQ(0, kx_lib::readCCD(s, path));
    morvena_data::CreatorBase * creator = s.creator();
    EXPECT_EQ(0, creator->updateStatus());
    dir.write("c.ccd", "TEMPER C\n0 0:00:00 1\n0 1:00:00 2\n");
    std::string message;
    ASSERT_TRUE(creator->update(message, nullptr));
    EXPECT_EQ(2u, s.size());
    EXPECT_EQ(creator, s.creator());
    dir.write("c.ccd", "TEMPER C\n0 1:00:00 1\n0 0:00:00 2\n");
    // The rewritten text is exactly as long as the one before, so only a newer time can reveal the
    // change. The update then fails because the hours run backwards.
    setFileTime(path, std::chrono::seconds(10));
    EXPECT_FALSE(creator->update(message, nullptr));
    EXPECT_EQ("Unknown error in FileCreatorCCDFile::update", message);

    Dim3DOutp p(0, 0);
    std::unique_ptr<FileCreatorBase> cli(morvena_data::fileCreatorFactory(&p, 3, path, "", 0, 0, 0));
    dir.write("c.ccd", "TEMPER C\n");
    EXPECT_FALSE(cli->update(message, nullptr));
    EXPECT_EQ("File must contain 2D data.", message);
}

TEST(FileCreators, BinaryFormAndFactory) {
    TempFolder dir;
    Dim2DOutp s;
    // A relative name of a file that does not exist: the stored form must hold the absolute path,
    // and the stamp stays zero.
    FileCreatorQ6File q6("rel/name.q6o", "", &s);
    std::string buffer;
    q6.serialize(buffer);
    const std::string absolute = ZBL::Path("rel/name.q6o").absolutePath().str();
    Bytes expected;
    // The order and width of these parts are the stored format, 30 bytes plus the length of the
    // path. A change here means that records stored earlier can no longer be read the same way.
    expected.u8(1).u8(5).u8(0).u8(0).u8(1).i32(1).counted(absolute).i32(0).u8(0).i64(0).i32(0);
    EXPECT_EQ(expected.data, buffer);

    // a stored non-zero stamp is kept: an unchanged file needs no update
    Dim3DOutp p(0, 0);
    fillProfile(p, { 0, 1 }, { 0, 1 }, { 1, 2, 3, 4 });
    const std::string path = dir.file("p.dat");
    ASSERT_EQ(1, p.write(path));
    Dim3DOutp r(0, 0);
    ASSERT_EQ(0, r.readQ4(path, nullptr));
    std::string stored;
    r.creator()->serialize(stored);
    std::istringstream in(stored);
    // The restored creator belongs to this pointer and is not attached to r, which keeps its own.
    std::unique_ptr<morvena_data::CreatorBase> back(morvena_data::createCreator(in, &r));
    FileCreatorBase * file = dynamic_cast<FileCreatorBase *>(back.get());
    ASSERT_NE(nullptr, file);
    EXPECT_EQ(1, file->fileKind());
    EXPECT_EQ(path, file->fileName());
    EXPECT_EQ(static_cast<std::int64_t>(readFile(path).size()), file->fileSize());
    EXPECT_EQ(0, file->updateStatus());
    std::string message;
    EXPECT_TRUE(file->update(message, nullptr));
    // a damaged record is refused
    for (std::size_t n = 5; n < stored.size(); ++n) {
        // Each shortened form from 5 bytes up to one byte less than the full record must throw, so
        // no missing part may be quietly filled with a default.
        std::istringstream cut(stored.substr(0, n));
        EXPECT_THROW(morvena_data::createCreator(cut, &r), morvena_data::UnknownCreatorClass) << n;
    }

    // size 0: the four non-version-6 kinds take the stamp now, version 6 keeps 0
    for (int kind = 1; kind <= 5; ++kind) {
        std::unique_ptr<FileCreatorBase> c(morvena_data::fileCreatorFactory(&r, kind, path, "", 0, 0, 0));
        ASSERT_NE(nullptr, c);
        EXPECT_EQ(kind, c->fileKind());
        // Version 6 keeps the zero stamp and so reports a change, which makes its first update
        // read the file. The other kinds count as current from the start.
        EXPECT_EQ(kind == 5 ? 1 : 0, c->updateStatus()) << kind;
    }
    EXPECT_EQ(nullptr, morvena_data::fileCreatorFactory(&r, 6, path, "", 0, 0, 0));
    // The stamp arrives as the low half of the size, the high half and the time: 5 and 1 give 2^32
    // + 5 bytes, and 7 is the time.
    std::unique_ptr<FileCreatorBase> stamped(morvena_data::fileCreatorFactory(&r, 1, path, "", 5, 1, 7));
    EXPECT_EQ((std::int64_t(1) << 32) + 5, stamped->fileSize());
    EXPECT_EQ(7, stamped->fileTime());
    // The argument is the base folder and not the file itself: the file's own path is refused, the
    // folder holding it is accepted.
    EXPECT_FALSE(stamped->setRelativeFileName(dir.file("p.dat")));
    EXPECT_TRUE(stamped->setRelativeFileName(dir.str()));
}

TEST(FileCreators, Q6RefusalsAndFailures) {
    TempFolder dir;
    test_support::MessageCapture messages;
    std::string message;

    // a reference result: refused without a message
    Dim2DOutp s;
    // The type 2 marks the reference result. A caller must go by the return value, since an empty
    // message does not mean success.
    EXPECT_FALSE(readQ6(s, dir.write("ref.q6b", binaryResult({ 0 }, { { 0, 1 } }, "g.g6a", 0, 2)), message));
    EXPECT_EQ("", message);

    // all three directions
    std::vector<std::vector<int> > cells = { { 0, 0, 0 }, { 1, 1, 1 } };
    // The grid has two cells along each axis, so no direction can be dropped to fit a field over
    // two axes and time.
    dir.write("cube.g6a", geometryText("1 1", "1 1", "1 1", cells));
    Dim4DOutp f;
    EXPECT_FALSE(readQ6(f, dir.write("cube.q6b", binaryResult({ 0, 1 }, { { 0, 1, 2 } }, "cube.g6a")), message));
    EXPECT_EQ("5D outputs cannot be read.", message);

    // the geometry goes missing before a re-read: the profile stays as it was
    dir.write("col.g6a", columnGeometry());
    const std::string path = dir.write("col.q6o", columnResult());
    Dim3DOutp p(0, 0);
    ASSERT_TRUE(readQ6(p, path, message)) << message;
    std::filesystem::remove(dir.file("col.g6a"));
    // It works on the same data set without being attached to it. The attached creator has already
    // read the geometry and might not notice that the file is gone.
    FileCreatorQ6File fresh(path, "", &p);          // one that has not read the geometry yet
    message.clear();
    EXPECT_FALSE(fresh.update(message, nullptr));
    EXPECT_EQ("File not exists:\n" + dir.file("col.g6a"), message);
    EXPECT_EQ(5u, p.yCount());
    EXPECT_DOUBLE_EQ(30, p.value(0, 3).value());

    // a time point whose values are cut off: the field is emptied, its creator stays
    dir.write("col.g6a", columnGeometry());
    std::string bytes = binaryResult({ 3, 1 }, { { 0, 30, 10 }, { 3600, 31, 11 } }, "col.g6a");
    const std::string cut = dir.write("cut.q6b", bytes.substr(0, bytes.size() - 4));
    Dim3DOutp c(0, 0);
    EXPECT_FALSE(readQ6(c, cut, message));
    // Unlike the refusal of a foreign element, a failure while reading values leaves the profile
    // empty, so no mix of old and new records is shown. With the creator still attached a later
    // update can fill it again.
    EXPECT_EQ(0u, c.xCount());
    EXPECT_EQ(5, c.creator()->fileKind());

    // a changed result of a field is re-read; its time unit "s" fits the file's "h"
    Dim4DOutp field;
    std::vector<std::vector<int> > plane = { { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 }, { 1, 1, 0 } };
    dir.write("pl.g6a", geometryText("1 1", "1 1", "1", plane));
    const std::string text = "Q6OAZIZ! 006.000\nTYPE = FIELD\nSPACE_TYPE = SINGLE\nTIME_UNIT = s\nVALUE_UNIT = C\n"
                             "GEO_FILE = pl.g6a\nINDICES = 0 1 2 3\n\n0 1 2 3 4\n";
    const std::string fieldPath = dir.write("pl.q6o", text);
    ASSERT_TRUE(readQ6(field, fieldPath, message)) << message;
    std::string changed = text + "60 5 6 7 8\n";
    // 13 is the length of "TIME_UNIT = s". The unit changes together with the added record, so the
    // update has to read the header again and not only the new row.
    changed.replace(changed.find("TIME_UNIT = s"), 13, "TIME_UNIT = h");
    dir.write("pl.q6o", changed);
    setFileTime(fieldPath, std::chrono::seconds(10));
    ASSERT_TRUE(field.creator()->update(message, nullptr)) << message;
    EXPECT_EQ(2u, field.timeCount());
    // A successful update also renews the stamp, otherwise each later check would read the file
    // again.
    EXPECT_EQ(0, field.creator()->updateStatus());
}

// Live update of version-6 results: the simulation appends records, the
// creators read again and the data sets follow, whatever the reader kept
// open or read ahead before.
TEST(FileCreators, Q6DataSetsFollowAGrowingFile) {
    TempFolder dir;
    std::vector<std::vector<int> > cells;
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 3; ++i)
            cells.push_back({ i, 0, k });
    dir.write("g.g6a", geometryText("0.5 1 1", "1", "0.2 0.2", cells));
    std::vector<std::vector<double> > fieldRecords = { { 0, 1, 2, 3, 4, 5, 6 }, { 60, 11, 12, 13, 14, 15, 16 } };
    std::vector<std::vector<double> > seriesRecords = { { 0, 5 }, { 60, 6 } };
    const std::string fieldPath = dir.write("f.q6b", binaryResult({ 0, 1, 2, 3, 4, 5 }, fieldRecords, "g.g6a"));
    const std::string seriesPath = dir.write("s.q6b", binaryResult({ 0 }, seriesRecords, "g.g6a", 1));
    Dim4DOutp f;
    Dim2DOutp s;
    std::string message;
    ASSERT_TRUE(readQ6(f, fieldPath, message)) << message;
    ASSERT_TRUE(readQ6(s, seriesPath, message)) << message;
    ASSERT_EQ(2u, f.timeCount());
    ASSERT_EQ(2u, s.size());

    // one more record, and the last one's values cut short
    fieldRecords.push_back({ 120, 21, 22, 23, 24, 25, 26 });
    seriesRecords.push_back({ 120, 7 });
    const std::string grownField = binaryResult({ 0, 1, 2, 3, 4, 5 }, fieldRecords, "g.g6a");
    const std::string grownSeries = binaryResult({ 0 }, seriesRecords, "g.g6a", 1);
    // Eight bytes less drop the last value as a whole, leaving the time 120 and five of six
    // values. The series below loses half of its only value, so both kinds of gap are covered.
    test_support::writeFile(fieldPath, grownField.substr(0, grownField.size() - 8));
    test_support::writeFile(seriesPath, grownSeries.substr(0, grownSeries.size() - 4));
    // an incomplete record fails the update and leaves nothing half read
    EXPECT_FALSE(f.creator()->update(message, nullptr));
    EXPECT_FALSE(s.creator()->update(message, nullptr));

    // the simulation completes the record: both data sets show all three
    test_support::writeFile(fieldPath, grownField);
    test_support::writeFile(seriesPath, grownSeries);
    // These are the same creators that just failed. They must drop whatever they kept from the
    // short file and read again, not carry on from the old position.
    ASSERT_TRUE(f.creator()->update(message, nullptr)) << message;
    ASSERT_TRUE(s.creator()->update(message, nullptr)) << message;
    ASSERT_EQ(3u, f.timeCount());
    EXPECT_DOUBLE_EQ(120, f.timeValue(2));
    // Element 4 is i 1, k 1 and takes the fifth value of the third record, 25. The next check
    // shows that an older record is still in its place.
    EXPECT_DOUBLE_EQ(25, f.values()[2][1][1].value());
    EXPECT_DOUBLE_EQ(16, f.values()[1][2][1].value());
    ASSERT_EQ(3u, s.size());
    EXPECT_DOUBLE_EQ(7, s.valueAsDouble(2));
    EXPECT_DOUBLE_EQ(120, s.xValueAsDouble(2));
}


TEST(FileCreators, UpdateOnASecondThreadAndParallelReads) {
    TempFolder dir;
    Dim4DOutp f;
    fillField(f, 3, 2, { 0, 60 });
    const std::string path = dir.file("f.dat");
    ASSERT_EQ(1, f.write(path));
    Dim4DOutp r;
    ASSERT_EQ(0, r.readQ4(path, nullptr));
    fillField(f, 3, 2, { 0, 60, 120 });
    ASSERT_EQ(1, f.write(path));

    // the live update's worker re-reads while the GUI thread waits
    bool ok = false;
    std::string message;
    std::thread worker([&] { ok = r.creator()->update(message, nullptr); });
    // The worker writes ok and message through references, so the test may look at them only after
    // the join.
    worker.join();
    EXPECT_TRUE(ok) << message;
    EXPECT_EQ(3u, r.timeCount());

    // two version-4 reads at once, each through its own copy
    Dim4DOutp a, b;
    // -1 differs from the success code 0, so a thread that never reads cannot pass. Each loop
    // stops at a positive code, which keeps an error from being overwritten by a later good read.
    int codeA = -1, codeB = -1;
    std::thread ta([&] { for (int k = 0; k < 20 && codeA <= 0; ++k) codeA = a.readQ4(path, nullptr); });
    std::thread tb([&] { for (int k = 0; k < 20 && codeB <= 0; ++k) codeB = b.readQ4(path, nullptr); });
    ta.join();
    tb.join();
    EXPECT_EQ(0, codeA);
    EXPECT_EQ(0, codeB);
    // Three time points, as the file was last written with the times 0, 60 and 120. Twenty reads
    // into the same data set must not add up.
    EXPECT_EQ(3u, a.timeCount());
    EXPECT_EQ(3u, b.timeCount());
}
