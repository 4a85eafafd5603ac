// Whole-file reading: result files in text and binary form through every
// reading path, climate data files, and the reported errors.

#include "ResultTestSupport.h"

#include <cmath>

#include <sys/stat.h>

using namespace MORVENA5_OUTPUT_FILE_FILTERS;
using namespace result_test;

namespace {

/// A small result file written by hand as the solver writes it: field
/// output of elements 1, 2 and 4 of a 3 x 2 grid.
const char * const HAND_WRITTEN_TEXT =
    "# Morvena 5 Output file\n"
    "# TYPE          = FIELD\n"
    "# PROJECT_FILE  = /data/wall.qpj\n"
    "# CREATED       = Mon Mar  4 10:15:00 2024\n"
    "# QUANTITY      = Moisture content\n"
    "# SPACE_TYPE    = SINGLE\n"
    "# TIME_TYPE     = MEAN\n"
    "# VALUE_UNIT    = kg/m3\n"
    "# TIME_UNIT     = d\n"
    "\n"
    "TABLE  MATERIALS\n"
    "1          8421504    Concrete C20\n"
    "2          255        Insulation\n"
    "\n"
    "TABLE  GRID\n"
    "0.25 0.5 0.25 \n"
    "0.125 0.375 \n"
    "1\n"
    "\n"
    "TABLE  ELEMENT_GEOMETRY\n"
    "0        0.125     0.4375   \t 0     0     1\n"
    "1        0.5       0.4375   \t 1     0     2\n"
    "2        0.875     0.4375   \t 2     0     2\n"
    "3        0.125     0.1875   \t 0     1     1\n"
    "4        0.5       0.1875   \t 1     1     2\n"
    "5        0.875     0.1875   \t 2     1     2\n"
    "\n"
    "TABLE  SIDES_GEOMETRY\n"
    "0        0.25      0.4375   \t 1      0      1    \n"
    "1        0.5       0.25     \t 1      1      0    \n"
    "\n"
    "ELEMENTS = 1 2 4 \n"
    "\n"
    "0            \t12.5            13              0.0625          \n"
    "0.5          \t-1.25e-05       1e+20           7               \n"
    "1            \t3               2               1               \n";

/// The same file in binary form, built byte by byte.
std::string handBuiltBinary() {
    // The geometry block goes into its own buffer first because its size in bytes has to be
    // written ahead of it; the size is known only once the block is complete.
    Bytes g;
    g.i32(2);
    // A material is stored as number, colour and name, in the order of the columns in the text
    // table.
    g.i32(1).i32(8421504).str("Concrete C20");
    g.i32(2).i32(255).str("Insulation");
    // Each axis is a count followed by its widths. The y widths run from the top: the 0.125 high
    // row 0 below the upper edge at 0.5 has its centre at 0.4375, and the 0.375 high row 1 has its
    // centre at 0.1875.
    g.i32(3).f64(0.25).f64(0.5).f64(0.25);
    g.i32(2).f64(0.125).f64(0.375);
    g.i32(1).f64(1);
    g.i32(6);
    const double xs[] = { 0.125, 0.5, 0.875 };
    const double ys[] = { 0.4375, 0.1875 };
    // Elements are numbered row by row, so k % 3 is the column and k / 3 the row. For k = 4 this
    // gives x 0.5, y 0.1875, column 1, row 1 and material 2, as in the text table. The zeros after
    // the number and after the material fill the record up so that the doubles stay aligned.
    for (int k = 0; k < 6; ++k)
        g.i32(k).zeros(4).f64(xs[k % 3]).f64(ys[k / 3]).i32(k % 3).i32(k / 3).i32(k % 3 == 0 ? 1 : 2).zeros(4);
    g.i32(2);
    // The single byte is the vertical flag: 1 for side 0 and 0 for side 1, the last column of the
    // text table. Three zero bytes complete it to four, and four more close the record.
    g.i32(0).zeros(4).f64(0.25).f64(0.4375).i32(1).i32(0).u8(1).zeros(3).zeros(4);
    g.i32(1).zeros(4).f64(0.5).f64(0.25).i32(1).i32(1).u8(0).zeros(3).zeros(4);

    Bytes b;
    // No line end follows the version, only zero bytes. A reader that takes the first line as text
    // therefore runs on into the header fields, and must cut the version word out itself.
    b.raw("# Morvena 5 Output file - binary 5.0").zeros(4);
    // The fields follow the order of the text header: type, project file, creation time, quantity,
    // space type, time type, value unit and time unit. Enumerations are stored as numbers, so
    // SINGLE is 0 and MEAN is 1.
    b.i32(0).str("/data/wall.qpj").i32(1709547300).str("Moisture content").i32(0).i32(1).str("kg/m3").str("d");
    b.i32(static_cast<std::int32_t>(g.size())).raw(g.data());
    // The count comes first, then the three element numbers. It also fixes the length of a data
    // record: one time point plus three values.
    b.i32(3).i32(1).i32(2).i32(4);
    b.str("HDR_END");
    // The first number of a row is the time point, the others are the values of elements 1, 2 and
    // 4. The rows follow each other without separators.
    const double records[3][4] = { { 0, 12.5, 13, 0.0625 }, { 0.5, -1.25e-05, 1e+20, 7 }, { 1, 3, 2, 1 } };
    for (const auto & r : records)
        for (double v : r)
            b.f64(v);
    return b.data();
}

// Compares what the reading paths must agree on. Material names, the grid kind and the binary flag
// and version are left out, because the text and binary readers differ there by design. A failed
// ASSERT leaves only this helper, not the calling test; it keeps the loops from indexing past the
// end of the shorter vector.
void expectSameContent(const Morvena5OutputData & a, const Morvena5OutputData & b) {
    EXPECT_EQ(a.m_type, b.m_type);
    EXPECT_EQ(a.m_projectFile, b.m_projectFile);
    EXPECT_EQ(a.m_quantity, b.m_quantity);
    EXPECT_EQ(a.m_spaceType, b.m_spaceType);
    EXPECT_EQ(a.m_timeType, b.m_timeType);
    EXPECT_EQ(a.m_valueUnit, b.m_valueUnit);
    EXPECT_EQ(a.m_timeUnit, b.m_timeUnit);
    EXPECT_EQ(a.m_nums, b.m_nums);
    EXPECT_EQ(a.m_timePoints, b.m_timePoints);
    EXPECT_EQ(a.m_values, b.m_values);
    EXPECT_EQ(a.m_grid.xWidths, b.m_grid.xWidths);
    EXPECT_EQ(a.m_grid.yWidths, b.m_grid.yWidths);
    EXPECT_EQ(a.m_grid.zWidths, b.m_grid.zWidths);
    EXPECT_EQ(a.m_grid.xCoordinates, b.m_grid.xCoordinates);
    EXPECT_EQ(a.m_grid.yCenters, b.m_grid.yCenters);
    ASSERT_EQ(a.m_materials.size(), b.m_materials.size());
    for (std::size_t k = 0; k < a.m_materials.size(); ++k) {
        EXPECT_EQ(a.m_materials[k].number, b.m_materials[k].number);
        EXPECT_EQ(a.m_materials[k].color.toWindowsColor(), b.m_materials[k].color.toWindowsColor());
    }
    ASSERT_EQ(a.m_elementGeometry.size(), b.m_elementGeometry.size());
    for (std::size_t k = 0; k < a.m_elementGeometry.size(); ++k) {
        const ElementGeometry & e = a.m_elementGeometry[k];
        const ElementGeometry & f = b.m_elementGeometry[k];
        EXPECT_TRUE(e.number == f.number && e.x == f.x && e.y == f.y && e.i == f.i && e.j == f.j &&
                    e.material == f.material) << k;
    }
    ASSERT_EQ(a.m_sidesGeometry.size(), b.m_sidesGeometry.size());
    for (std::size_t k = 0; k < a.m_sidesGeometry.size(); ++k)
        EXPECT_EQ(a.m_sidesGeometry[k].vertical, b.m_sidesGeometry[k].vertical) << k;
    EXPECT_EQ(a.m_dataFormat, b.m_dataFormat);
    EXPECT_EQ(a.m_elementMatrix, b.m_elementMatrix);
    EXPECT_EQ(a.m_gridSelection.left, b.m_gridSelection.left);
    EXPECT_EQ(a.m_gridSelection.bottom, b.m_gridSelection.bottom);
    EXPECT_EQ(a.m_coordinateSelection.top, b.m_coordinateSelection.top);
}

} // namespace

// Reads one content through the stream, through the C-style path and in binary form. Neither file
// comes from write(), so a mistake made alike in writing and reading would still show up here.
TEST(ReadFile, HandWrittenTextAndHandBuiltBinaryGiveTheSameValues) {
    TempDir dir;
    const std::string textFile = dir.write("moisture.out", HAND_WRITTEN_TEXT);
    const std::string binaryFile = dir.write("moisture_b.out", handBuiltBinary());

    Morvena5OutputData text, textC, binary;
    std::string err;
    ASSERT_TRUE(text.read(textFile, false, err, true, nullptr, false)) << err;
    ASSERT_TRUE(textC.read(textFile, false, err, true, nullptr, true)) << err;
    ASSERT_TRUE(binary.read(binaryFile, false, err, true, nullptr, false)) << err;

    EXPECT_FALSE(text.m_binary);
    EXPECT_TRUE(text.m_binaryVersion.empty());
    EXPECT_TRUE(binary.m_binary);
    EXPECT_EQ(binary.m_binaryVersion, "5.0");
    EXPECT_EQ(text.m_filename.str(), textFile);
    EXPECT_EQ(text.m_fileSize, static_cast<std::int64_t>(std::string(HAND_WRITTEN_TEXT).size()));

    // the values themselves
    EXPECT_EQ(text.m_quantity, "Moisture content");
    EXPECT_EQ(text.m_timeType, 1);
    EXPECT_EQ(text.m_nums, (std::vector<int>{ 1, 2, 4 }));
    EXPECT_EQ(text.m_timePoints, (std::vector<double>{ 0, 0.5, 1 }));
    ASSERT_EQ(text.m_values.size(), 3u);
    EXPECT_EQ(text.m_values[1], (std::vector<double>{ -1.25e-05, 1e+20, 7 }));
    // The file has no blank after the name; the text reader adds it. The binary reader returns the
    // name without it, which is checked further down.
    EXPECT_EQ(text.m_materials[0].name, "Concrete C20 ");
    // 255 is a Windows colour value, which holds red in its lowest byte.
    EXPECT_EQ(text.m_materials[1].color.red, 255);
    // elements 1, 2 (top row, columns 1-2) and 4 (bottom row, column 1)
    EXPECT_EQ(text.m_dataFormat, 2u);
    // The outer index is the column and the inner one the row, both counted within the selected
    // part of the grid. Column 1 holds elements 1 and 4; column 2 holds element 2 and then -1,
    // because element 5 is not among the output elements.
    EXPECT_EQ(text.m_elementMatrix, (std::vector<std::vector<int> >{ { 1, 4 }, { 2, -1 } }));
    // The selection covers whole cells, not centres: column 1 begins after the first width at
    // 0.25, and column 2 ends at 0.25 + 0.5 + 0.25 = 1. These widths are exact in binary, so
    // comparing with EXPECT_EQ is sound.
    EXPECT_EQ(text.m_coordinateSelection.left, 0.25);
    EXPECT_EQ(text.m_coordinateSelection.right, 1.0);
    EXPECT_EQ(text.m_coordinateSelection.top, 0.5);
    EXPECT_EQ(text.m_coordinateSelection.bottom, 0.0);

    expectSameContent(text, textC);
    EXPECT_EQ(textC.m_materials[0].name, "Concrete C20 ");
    EXPECT_EQ(textC.m_projectFile.str(), "/data/wall.qpj") << "no line end left in the values";
    EXPECT_EQ(textC.m_valueUnit, "kg/m3");

    // the binary reader keeps the names unchanged and leaves the grid kind unknown
    EXPECT_EQ(binary.m_materials[0].name, "Concrete C20");
    EXPECT_EQ(binary.m_grid.kind, ~0u);
    EXPECT_EQ(text.m_grid.kind, 1u);
    expectSameContent(text, binary);
}

// Writes one record in both forms and reads it back on three paths, each time in full and then
// header-only.
TEST(ReadFile, WrittenFilesReadBackIdentically) {
    TempDir dir;
    Morvena5OutputData w = makeFieldRecord();
    // values that need all digits
    for (auto r : w.m_values)
        for (double & v : r)
            v = v / 3.0 + 1e-7;
    std::string err;
    const std::string textFile = dir.file("t.out");
    {
        // The block ends the life of the stream, which flushes and closes the file before it is
        // read below.
        std::ofstream out(textFile);
        // A stream prints 6 significant digits by default; 17 are enough to bring any double back
        // unchanged from decimal text.
        out.precision(17);
        ASSERT_TRUE(w.write(out, err)) << err;
    }
    // The same record is now written in binary form. Later checks of m_binary must therefore
    // compare with the path, not with w.
    w.m_binary = true;
    const std::string binaryFile = dir.file("b.out");
    {
        std::ofstream out(binaryFile, std::ios::binary);
        ASSERT_TRUE(w.write(out, err)) << err;
    }
    // Path 0 reads the text file through the stream, path 1 the text file in C style, and path 2
    // the binary file.
    for (int path = 0; path < 3; ++path) {
        SCOPED_TRACE(path);
        Morvena5OutputData r;
        RecordingNotification note;
        const std::string & file = (path == 2) ? binaryFile : textFile;
        ASSERT_TRUE(r.read(file, false, err, true, &note, path == 1)) << err;
        EXPECT_EQ(r.m_binary, path == 2);
        EXPECT_EQ(r.m_nums, w.m_nums);
        EXPECT_EQ(r.m_timePoints, w.m_timePoints);
        EXPECT_EQ(r.m_values, w.m_values) << "17 digits and the binary form keep every bit";
        EXPECT_EQ(r.m_quantity, w.m_quantity);
        EXPECT_EQ(r.m_valueUnit, w.m_valueUnit);
        EXPECT_EQ(r.m_timeUnit, w.m_timeUnit);
        EXPECT_EQ(r.m_spaceType, w.m_spaceType);
        EXPECT_EQ(r.m_elementGeometry.size(), w.m_elementGeometry.size());
        EXPECT_EQ(r.m_dataFormat, 1u);
        // Stops here if nothing was reported, since texts[0] is accessed next. The first message
        // tells which reader was really used.
        ASSERT_FALSE(note.texts.empty());
        if (path == 1) {
            EXPECT_EQ(note.texts[0], "\nReading output file in C-Style");
        }
        else {
            EXPECT_NE(note.texts[0], "\nReading output file in C-Style");
        }

        // A fresh record makes sure that nothing is left over from the full read. The data format
        // must come out the same, as it depends on the header and geometry alone.
        Morvena5OutputData h;
        ASSERT_TRUE(h.read(file, true, err, true, nullptr, path == 1)) << err;
        EXPECT_TRUE(h.m_timePoints.empty() && h.m_values.empty()) << "header only";
        EXPECT_EQ(h.m_nums, w.m_nums);
        EXPECT_EQ(h.m_dataFormat, 1u);
    }
}

TEST(ReadFile, BinaryFilesWithoutGeometryReadBack) {
    // INTEGRAL and single-element records are written without geometry; the
    // geometry size field of 0 tells the reader so.
    TempDir dir;
    std::string err;
    Morvena5OutputData w = makeFieldRecord();
    w.m_binary = true;
    // Only the space type changes; the rest is the field record of the previous test, which reads
    // back with data format 1. Without geometry the format has to become 0.
    w.m_spaceType = Morvena5OutputData::ST_INTEGRAL;
    const std::string file = dir.file("integral.out");
    {
        std::ofstream out(file, std::ios::binary);
        ASSERT_TRUE(w.write(out, err)) << err;
    }
    Morvena5OutputData r;
    ASSERT_TRUE(r.read(file, false, err)) << err;
    EXPECT_TRUE(r.m_elementGeometry.empty());
    EXPECT_EQ(r.m_values, w.m_values);
    EXPECT_EQ(r.m_dataFormat, 0u);
}

// Both err and the record start out filled, so the test shows that an opening error replaces the
// old text and that the record is emptied even when the file can't be opened.
TEST(ReadFile, OpeningErrors) {
    TempDir dir;
    std::string err = "text from before";
    Morvena5OutputData d = makeFieldRecord();
    const std::string missing = dir.file("missing.out");
    EXPECT_FALSE(d.read(missing, false, err));
    EXPECT_EQ(err, "Can't open output file '" + missing + "'!");
    EXPECT_TRUE(d.m_values.empty()) << "the record is cleared first";
    EXPECT_TRUE(d.m_filename.str().empty());

    struct Case { const char * name; const char * content; const char * error; };
    // An empty file has no first line at all, while one that starts with a line end has an empty
    // first line, hence the different messages. In hello.out the identification stands in the
    // second line, where it doesn't count.
    const Case cases[] = {
        { "empty.out", "", "Failed to read first line in output file!" },
        { "hello.out", "hello\n# Morvena 5 Output file\n", "Not a valid Morvena output file!" },
        { "newline.out", "\nabc", "Not a valid Morvena output file!" },
        { "binary.txt", "\x01\x02\x03\x04", "Not a valid Morvena output file!" },
    };
    for (const Case & c : cases) {
        const std::string path = dir.write(c.name, c.content);
        for (bool cStyle : { false, true }) {
            Morvena5OutputData r;
            err = "old";
            EXPECT_FALSE(r.read(path, false, err, true, nullptr, cStyle)) << c.name;
            EXPECT_EQ(err, c.error) << c.name;
        }
    }

    // a folder is no file, whatever its name says: it must neither read as an
    // empty climate series nor get a file size
    for (const char * name : { "folder.ccd", "folder.out" }) {
        const std::string folder = dir.file(name);
        // On Linux a folder can be opened for reading without an error, and only the read itself
        // fails, so a successful open is not enough to recognise a file. The two names lead to the
        // climate and the result reader.
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0) << name;
        for (bool cStyle : { false, true }) {
            Morvena5OutputData r;
            err = "old";
            EXPECT_FALSE(r.read(folder, false, err, true, nullptr, cStyle)) << name;
            EXPECT_EQ(err, "Can't open output file '" + folder + "'!") << name;
            EXPECT_EQ(r.m_fileSize, 0) << name;
            EXPECT_TRUE(r.m_filename.str().empty()) << name;
        }
    }

    // the identification may stand inside other text
    const std::string framed = dir.write("framed.out", std::string("xx Morvena 5 Output file yy\n") +
                                                         (std::strchr(HAND_WRITTEN_TEXT, '\n') + 1));
    // The rest of the file is the hand-written text after its own first line, so only the
    // identification line differs. Without the binary mark in that line the file is read as text.
    Morvena5OutputData r;
    EXPECT_TRUE(r.read(framed, false, err)) << err;
    EXPECT_FALSE(r.m_binary);
}

TEST(ReadFile, ErrorsNameTheFileAndTheLine) {
    TempDir dir;
    std::string text = HAND_WRITTEN_TEXT;
    text += "1.5          \t3               oops            1               \n";
    const std::string file = dir.write("bad.out", text);
    const std::string expected = "Invalid number 'oops' in data line!\nError in line 37: '1.5          \t3  ";
    for (bool cStyle : { false, true }) {
        Morvena5OutputData r;
        std::string err;
        EXPECT_FALSE(r.read(file, false, err, true, nullptr, cStyle));
        EXPECT_EQ(err.substr(0, expected.size()), expected) << err;
        const std::string tail = "'\nError reading output file '" + file + "'!";
        EXPECT_EQ(err.substr(err.size() - tail.size()), tail) << err;
        // The three records before the bad one stay in memory although read() fails, and the bad
        // one leaves neither a time point nor values. An empty m_filename marks the failed read.
        EXPECT_EQ(r.m_timePoints.size(), 3u);
        EXPECT_EQ(r.m_values.size(), 3u);
        EXPECT_TRUE(r.m_filename.str().empty());
    }

    // header errors: the file-handle path ends its appended text with a line break
    std::string noUnit = HAND_WRITTEN_TEXT;
    // The 24 characters include the line end, so the whole line disappears and no empty line is
    // left in the header.
    noUnit.replace(noUnit.find("# VALUE_UNIT    = kg/m3\n"), 24, "");
    const std::string file2 = dir.write("nounit.out", noUnit);
    Morvena5OutputData a, b;
    std::string errA, errB;
    EXPECT_FALSE(a.read(file2, false, errA, true, nullptr, false));
    EXPECT_EQ(errA, "\nFailed to parse header and geometry section!\nError reading output file '" + file2 + "'!");
    EXPECT_FALSE(b.read(file2, false, errB, true, nullptr, true));
    EXPECT_EQ(errB, "[Morvena5OutputData::readHeader]  Failed to parse header and geometry section!"
                    "\nError reading output file '" + file2 + "'!\n");

    // a header without records: fine header-only, an error in full
    std::string header = HAND_WRITTEN_TEXT;
    // Cuts from the first data record to the end, leaving a complete header with geometry and
    // element list.
    header.erase(header.find("0            \t12.5"));
    const std::string file3 = dir.write("header.out", header);
    Morvena5OutputData c;
    std::string errC;
    // The same record and error string serve both reads, so the second read also starts from a
    // record that is already filled.
    EXPECT_TRUE(c.read(file3, true, errC)) << errC;
    EXPECT_FALSE(c.read(file3, false, errC));
    EXPECT_EQ(errC, "Error reading data section!\nError reading output file '" + file3 + "'!");
}

TEST(ReadFile, ClimateFiles) {
    TempDir dir;
    struct Case { const char * name; const char * content; };
    // The cases vary name and content together. The ending counts in upper or lower case, without
    // a dot and with blanks behind it. Empty lines, a byte-order mark, CR LF line ends, a time
    // split by blanks or colons and extra words after the value must not change the result.
    const Case cases[] = {
        { "w.CCD", "# comment\nTEMPER C\n1 12:30:00 20.5\n" },
        { "w2.ccd", "  \n# comment\n\nTEMPER   C\n\n1 12 30 0 20.5 extra words\n" },
        { "w3ccd", "\xEF\xBB\xBF# with byte-order mark\r\nTEMPER C\r\n1 12:30:00 20.5\r\n" },
        { "w4.ccd  ", "TEMPER C\n1 12:30:00 20.5\n" },
    };
    for (const Case & c : cases) {
        const std::string path = dir.write(c.name, c.content);
        for (bool cStyle : { false, true }) {
            SCOPED_TRACE(std::string(c.name) + (cStyle ? " C-style" : ""));
            Morvena5OutputData d;
            // Set beforehand to show that reading a climate file resets the flag.
            d.m_binary = true;
            std::string err;
            RecordingNotification note;
            ASSERT_TRUE(d.read(path, false, err, true, &note, cStyle)) << err;
            EXPECT_EQ(d.m_valueUnit, "C");
            EXPECT_EQ(d.m_timeUnit, "d");
            EXPECT_EQ(d.m_quantity, "---");
            EXPECT_EQ(d.m_projectFile.str(), "---");
            EXPECT_EQ(d.m_type, 0);
            EXPECT_EQ(d.m_spaceType, 0);
            EXPECT_EQ(d.m_timeType, 0);
            EXPECT_EQ(d.m_dataFormat, 0u);
            EXPECT_FALSE(d.m_binary);
            // Compared with the path as ZBL::Path returns it, so a change Path makes to the name,
            // such as to trailing blanks, doesn't count as a difference.
            EXPECT_EQ(d.m_filename.str(), ZBL::Path(path).str());
            ASSERT_EQ(d.m_timePoints.size(), 1u);
            // Day 1 at 12:30:00 gives 1 + 12.5 / 24 = 1.5208333 days; the day number is used as it
            // stands, without subtracting one.
            EXPECT_NEAR(d.m_timePoints[0], 1.5208333, 1e-7);
            EXPECT_EQ(d.m_values, (std::vector<std::vector<double> >{ { 20.5 } }));
            EXPECT_TRUE(note.texts.empty()) << "climate files are read through the stream";
        }
    }

    // a comment inside the data
    const std::string bad = dir.write("bad.ccd", "TEMPER C\n1 12:30:00 20.5\n# late comment\n");
    // Comments are accepted only ahead of the data. Unlike the opening errors, this message is
    // added to the text already in err, and the file name stays set although the read fails.
    Morvena5OutputData d;
    std::string err = "before: ";
    EXPECT_FALSE(d.read(bad, false, err));
    EXPECT_EQ(err, "before: Invalid input file format!\nError in line: '# late comment'\n") << "appended";
    EXPECT_EQ(d.m_filename.str(), bad) << "set as soon as the header line was read";

    // only comments: no unit, no data, success
    const std::string comments = dir.write("c.ccd", "# a\n# b\n");
    Morvena5OutputData e;
    EXPECT_TRUE(e.read(comments, false, err)) << err;
    EXPECT_TRUE(e.m_valueUnit.empty());
    EXPECT_TRUE(e.m_values.empty());

    // ".ccd.out" is a result file name
    const std::string notClimate = dir.write("x.ccd.out", "TEMPER C\n1 12:30:00 20.5\n");
    // Only the end of the name selects the climate reader. Here the result reader gets the file
    // and rejects its first line, even though the content would be a valid climate series.
    Morvena5OutputData f;
    EXPECT_FALSE(f.read(notClimate, false, err));
    EXPECT_EQ(err, "Not a valid Morvena output file!");
}

// The version word starts at offset 33, right after "# Morvena 5 Output file - binary ". Its
// replacement is also three characters long, so the fields behind it keep their places.
// Header-only reading is enough for this check.
TEST(ReadFile, BinaryVersionWord) {
    TempDir dir;
    std::string bytes = handBuiltBinary();
    Morvena5OutputData d;
    std::string err;
    ASSERT_TRUE(d.read(dir.write("v.out", bytes), true, err)) << err;
    EXPECT_EQ(d.m_binaryVersion, "5.0");
    // the first line of a binary file runs on into the header; only the word is kept
    bytes.replace(33, 3, "6.1");
    Morvena5OutputData e;
    ASSERT_TRUE(e.read(dir.write("v2.out", bytes), true, err)) << err;
    EXPECT_EQ(e.m_binaryVersion, "6.1");
}
