// Geometry files of version 6 (text and binary), the geometry tables they
// give, and the element maps of fields.

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Exception.h"
#include "results/DataIO.h"
#include "results/Elements4D.h"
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

// The messages of an exception chain, innermost cause first and the outermost wrapper last, as
// chainTexts gives them.
typedef std::vector<std::string> Texts;

/// A text geometry file of major version \a major (three digits).
std::string textGeometry(const std::string & major, const std::string & body) {
    // The magic words, a space and the version fill the first line, as in "Q6GAZIZ! 007.000"; the
    // sections start on the second.
    return "Q6GAZIZ! " + major + ".000\n" + body;
}

// The two z widths select the 3D row layout: number, x, y, z, column, row, layer, then material
// or, for sides, orientation. The colours show both spellings of a 32-bit value, -16777216 being
// 0xFF000000 and 4278190335 being 0xFF0000FF.
const char * const TEXT_BODY =
    "# a comment line\n"
    "TABLE  MATERIALS\n"
    "3 -16777216 Lime and plaster\n"
    "5 4278190335 Brick\n"
    "\n"
    "TABLE  GRID\n"
    "0.1 0.2\n"
    "1 2 3\n"
    "1.0 2.0\n"
    "\n"
    "TABLE  ELEMENT_GEOMETRY\n"
    "0 0.05 0.5 2.5 0 0 0 0\n"
    "1 0.2 4.5 1.0 1 2 1 1\n"
    "\n"
    "TABLE  SIDES_GEOMETRY\n"
    "0 0.1 0.5 2.5 1 0 0 9\n";

/// The 16-byte header of a binary geometry file.
Bytes binaryHeader(int major) {
    // Eight magic bytes and two 4-byte integers, the first of them the major version, make up the
    // 16 bytes.
    Bytes b;
    b.raw("Q6GBZIZ!").i32(major).i32(0);
    return b;
}

/// A binary body: one material, widths, elements and sides in 48-byte records.
Bytes & binaryBody(Bytes & b, const std::vector<double> & x, const std::vector<double> & y,
                   const std::vector<double> & z)
{
    // Count, id, ARGB colour and name with its length in front. The cast keeps the bit pattern of
    // a colour whose top bit is set and which therefore exceeds the signed range.
    b.i32(1).i32(3).i32(static_cast<std::int32_t>(0x80102030u)).counted("Brick");
    // Each width list is preceded by its own count, in the order x, y, z; an empty list is just a
    // zero count.
    for (const std::vector<double> * w : { &x, &y, &z }) {
        b.i32(static_cast<std::int32_t>(w->size()));
        for (double v : *w)
            b.f64(v);
    }
    // two elements, one side
    b.i32(2);
    // Two integers, three doubles and four integers give 8 + 24 + 16 = 48 bytes. The first integer
    // is the element number; the last four hold column, row, layer and material, or the
    // orientation in a side record.
    b.i32(0).i32(0).f64(0.05).f64(0.5).f64(0.25).i32(0).i32(0).i32(0).i32(0);
    b.i32(1).i32(0).f64(0.2).f64(4.5).f64(0.25).i32(1).i32(2).i32(0).i32(0);
    b.i32(1);
    b.i32(0).i32(0).f64(0.1).f64(0.5).f64(0.25).i32(1).i32(0).i32(0).i32(5);
    return b;
}

} // namespace


// Reads a whole text file of version 7, in which the rows keep their order, and checks the tables
// as well as the coordinates computed from the widths.
TEST(GeoFileText, TablesAndDerivedCoordinates) {
    TempDir dir;
    GeoFile geo;
    geo.read(dir.write("wall.g6a", textGeometry("007", TEXT_BODY)), nullptr);

    EXPECT_FALSE(geo.isBinary);
    EXPECT_EQ(7u, geo.majorFileVersion);
    EXPECT_TRUE(geo.filename.str().empty());
    ASSERT_EQ(2u, geo.materials.size());
    EXPECT_EQ(3u, geo.materials[0].id);
    // The name from a text file ends in a space, while "Brick" from a binary file does not; code
    // comparing names across the two forms has to allow for that.
    EXPECT_EQ("Lime and plaster ", geo.materials[0].name);
    const ZBL::Color & c = geo.materials[0].color;
    EXPECT_EQ(0, c.red);
    EXPECT_EQ(0, c.green);
    EXPECT_EQ(0, c.blue);
    EXPECT_EQ(255, c.alpha);
    EXPECT_EQ(255, geo.materials[1].color.blue);

    const GeoFile::Grid & g = geo.grid;
    // The vectors are compared exactly, so the expected values repeat the additions: 0.1 + 0.2 is
    // not the double nearest to 0.3. A centre is the cell's lower line plus half its width, here
    // 0.1 + 0.2 / 2.
    EXPECT_EQ((std::vector<double>{ 0, 0.1, 0.1 + 0.2 }), g.xCoords);
    EXPECT_EQ((std::vector<double>{ 0.05, 0.1 + 0.1 }), g.xCenters);
    EXPECT_EQ((std::vector<double>{ 0, 1, 3, 6 }), g.yCoords);
    EXPECT_EQ((std::vector<double>{ 3, 2, 0 }), g.zCoords);
    EXPECT_EQ((std::vector<double>{ 2.5, 1.0 }), g.zCenters);
    EXPECT_EQ(3, g.gridKind);

    // two z cells: the 3D row layout
    ASSERT_EQ(2u, geo.elements.size());
    EXPECT_DOUBLE_EQ(1.0, geo.elements[1].z);
    EXPECT_EQ(1u, geo.elements[1].i);
    EXPECT_EQ(2u, geo.elements[1].j);
    EXPECT_EQ(1u, geo.elements[1].k);
    EXPECT_EQ(1u, geo.elements[1].material);
    ASSERT_EQ(1u, geo.sides.size());
    EXPECT_EQ(9u, geo.sides[0].orientation);

    // a second read into the same object gives the same tables
    GeoFile again;
    // Without emptying the tables first, the second read would append and leave four materials and
    // four elements.
    again.read(dir.file("wall.g6a"), nullptr);
    again.read(dir.file("wall.g6a"), nullptr);
    EXPECT_EQ(2u, again.materials.size());
    EXPECT_EQ(2u, again.elements.size());
    EXPECT_EQ(g.xCoords, again.grid.xCoords);
    EXPECT_EQ(g.zCoords, again.grid.zCoords);
}


// The same body as a version 6 file has its rows reversed. The y widths 1 2 3 become 3 2 1, and
// lines and centres follow from the reversed list. An element's row j becomes 3 - 1 - j, while its
// y coordinate and the rows of the sides are left as stored.
TEST(GeoFileText, VersionSixTurnsTheRowsAround) {
    TempDir dir;
    GeoFile geo;
    geo.read(dir.write("wall.g6a", textGeometry("006", TEXT_BODY)), nullptr);
    EXPECT_EQ(6u, geo.majorFileVersion);
    EXPECT_EQ((std::vector<double>{ 3, 2, 1 }), geo.grid.yWidths);
    EXPECT_EQ((std::vector<double>{ 0, 3, 5, 6 }), geo.grid.yCoords);
    EXPECT_EQ((std::vector<double>{ 1.5, 4, 5.5 }), geo.grid.yCenters);
    EXPECT_EQ(2u, geo.elements[0].j);   // row 0 became row 2
    EXPECT_EQ(0u, geo.elements[1].j);
    EXPECT_DOUBLE_EQ(4.5, geo.elements[1].y); // coordinates stay
    EXPECT_EQ(0u, geo.sides[0].j);      // sides keep their rows
}


// Feeds the parser single bodies to fix which rows it accepts. Element and side numbers must count
// up from 0 without gaps, a row must hold all fields of its layout, and surplus items are ignored.
// A zero z width is allowed in first place but not after another width. The expected messages have
// to match the parser's spelling to the letter.
TEST(GeoFileText, RowRules) {
    struct Case {
        const char * body;
        const char * error;     // innermost message, or "" when the body is taken
    };
    const Case cases[] = {
        { "TABLE GRID\n0.2 0\n", "Zero element width in x direction" },
        { "TABLE GRID\n\n0.2\n", "" },                                   // empty lines skipped
        { "TABLE GRID\nabc\n", "Missing element widths in x direction!" },
        { "TABLE GRID\n1\n0 1\n", "Zero element width in y direction" },
        { "TABLE GRID\n1\nx\n", "Missing element widths in y direction!" },
        { "TABLE GRID\n1\n1\n0.2 0\n", "Zero element width in z direction!" },
        { "TABLE GRID\n1\n1\n0 0.2\n", "" },
        { "TABLE GRID\n1\n1\n;\n", "Missing element widths in z direction!" },
        { "TABLE ELEMENT_GEOMETRY\n0 0 0 0 0 0\n1 0 0 0 0 0\n3 0 0 0 0 0\n", "Currupt element table!" },
        { "TABLE SIDES_GEOMETRY\n1 0 0 0 0 0\n", "Currupt sides table!" },
        { "TABLE ELEMENT_GEOMETRY\nabc\n", "Currupt element table!" },     // no field of the row
        // a file cut inside its last row: the row misses its last fields
        { "TABLE ELEMENT_GEOMETRY\n0 0.5 0.5 0 0 1\n1 1.5 0.5 1", "Currupt element table!" },
        { "TABLE ELEMENT_GEOMETRY\n0 0.5 0.5 0 0 1\n1 1.5 0.5 1 0", "Currupt element table!" },
        { "TABLE GRID\n1 1\n1\n0.5 0.5\nTABLE ELEMENT_GEOMETRY\n0 0.5 0.5 0.25 0 0 0 1\n1 1.5 0.5 0.25 1 0 0",
          "Currupt element table!" },
        { "TABLE SIDES_GEOMETRY\n0 0 0.5 0 0 3\n1 2 0.5 1 0", "Currupt sides table!" },
        { "TABLE ELEMENT_GEOMETRY\n0 0.5 0.5 0 0 1\n1 1.5 0.5 1 0 1", "" },    // whole rows
        { "TABLE ELEMENT_GEOMETRY\n0 0.5 0.5 0 0 1 7 8\n", "" },               // items after the last field
        { "  TABLE GRID\n1 2\n", "" },                                   // a data row of no section
        { "TABLE UNKNOWN\n1 2 3\nTABLE GRID\n1\n", "" },
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.body);
        std::vector<std::string> lines;
        std::istringstream in(c.body);
        // getline delivers a last line without a newline like any other, so a cut row can be
        // recognised only by its missing fields.
        for (std::string l; std::getline(in, l);)
            lines.push_back(l);
        GeoFile geo;
        // parseGeometryData does not see the file header, so the version that governs row order
        // and colour format is set by hand.
        geo.majorFileVersion = 7;
        if (*c.error == '\0') {
            EXPECT_NO_THROW(geo.parseGeometryData(lines));
            continue;
        }
        // The parser wraps its own error once, so the chain has two messages and names the same
        // function twice.
        ZBL::Exception ex = thrownBy([&] { geo.parseGeometryData(lines); });
        EXPECT_EQ((Texts{ c.error, "Error on parse geometry data." }), chainTexts(ex));
        EXPECT_EQ((Texts{ "[GeoFile::parseGeometryData]", "[GeoFile::parseGeometryData]" }), chainLocations(ex));
    }
}


// Covers negative widths, the grid kinds, the choice of row layout and the material colours of
// version 5, each with a body parsed without a file.
TEST(GeoFileText, WidthsAndGridKinds) {
    auto parse = [](const std::vector<std::string> & lines) {
        GeoFile geo;
        geo.majorFileVersion = 7;
        geo.parseGeometryData(lines);
        return geo;
    };
    // a negative x width is taken: the lines move backwards
    GeoFile g = parse({ "TABLE GRID", "-0.5 1" });
    // Lines are running sums from 0: 0 - 0.5 = -0.5, then -0.5 + 1 = 0.5. With no y or z row,
    // those coordinate lists stay empty and the kind is 0.
    EXPECT_EQ((std::vector<double>{ 0, -0.5, 0.5 }), g.grid.xCoords);
    EXPECT_TRUE(g.grid.yCoords.empty());
    EXPECT_TRUE(g.grid.zCoords.empty());
    EXPECT_EQ(0, g.grid.gridKind);

    g = parse({ "TABLE GRID", "1", "1", "0.25" });
    EXPECT_EQ((std::vector<double>{ 0.25, 0.0 }), g.grid.zCoords);
    EXPECT_EQ((std::vector<double>{ 0.125 }), g.grid.zCenters);

    // In these cases a single zero z width gives kind 2, one positive z width over 10 x 5 cells
    // gives 1, no z row gives 0 and two z widths give 3.
    EXPECT_EQ(2, parse({ "TABLE GRID", "1", "1", "0" }).grid.gridKind);
    EXPECT_EQ(1, parse({ "TABLE GRID", "1 1 1 1 1 1 1 1 1 1", "1 1 1 1 1", "0.5" }).grid.gridKind);
    EXPECT_EQ(0, parse({ "TABLE GRID", "1", "1 1 1 1 1" }).grid.gridKind);
    EXPECT_EQ(3, parse({ "TABLE GRID", "1", "1", "0.5 0.5" }).grid.gridKind);

    // element rows before the grid use the 2D layout
    g = parse({ "TABLE ELEMENT_GEOMETRY", "0 0.5 0.5 3 4 7 99", "# comment", "TABLE GRID", "1", "1" });
    ASSERT_EQ(1u, g.elements.size());
    EXPECT_EQ(3u, g.elements[0].i);
    EXPECT_EQ(4u, g.elements[0].j);
    EXPECT_EQ(0u, g.elements[0].k);
    EXPECT_EQ(7u, g.elements[0].material);

    // version 5 sections store Windows colours; a row without name words
    GeoFile v5;
    v5.majorFileVersion = 5;
    // Windows colours keep red in the lowest byte, so 255 is pure red; read as ARGB it would be
    // blue with alpha 0. The format has no alpha, and the result is opaque.
    v5.parseGeometryData({ "TABLE MATERIALS", "1 255" });
    EXPECT_EQ(255, v5.materials[0].color.red);
    EXPECT_EQ(0, v5.materials[0].color.blue);
    EXPECT_EQ(255, v5.materials[0].color.alpha);
    EXPECT_EQ("", v5.materials[0].name);
}


// Fixes the complete message chain for each way a read can fail. An error inside the file gets a
// last wrapper naming the path, and the file name member stays empty after a failure.
TEST(GeoFileRead, ErrorChains) {
    TempDir dir;
    struct Case {
        std::string content;
        Texts chain;    // without the final "Error reading geometry file '<path>'."
    };
    Bytes zeroWidth = binaryHeader(6);
    binaryBody(zeroWidth, { 0.5, 0 }, { 1 }, { 1 });
    // read refuses binary version 5 at the header, although readBinaryGeometryData can parse the
    // sections of that version when called directly.
    Bytes version5 = binaryHeader(5);
    binaryBody(version5, { 1 }, { 1 }, { 1 });
    const Case cases[] = {
        { textGeometry("008", TEXT_BODY), { "Unknown file version, not able to read this format!" } },
        { "ABCDZIZ! 007.000\n", { "Invalid magic header or unknown file format.",
                                  "Couldn't read magic file header, invalid or unrecognized file format." } },
        { "Q6GAXXXX 007.000\n", { "Wrong second magic number!",
                                  "Couldn't read magic file header, invalid or unrecognized file format." } },
        { "", { "Invalid magic header or unknown file format.",
                "Couldn't read magic file header, invalid or unrecognized file format." } },
        { zeroWidth.data(), { "Zero or negative element width in x direction", "Error on read binary geometry data.",
                              "Error reading binary geometry data." } },
        { version5.data(), { "Unknown major file version, not able to read this format!" } },
        { textGeometry("007", "TABLE GRID\n0\n"), { "Zero element width in x direction", "Error on parse geometry data.",
                                                    "" } },
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.chain.front());
        // Text and binary contents share the .g6b name: the magic word decides the form, not the
        // extension.
        const std::string path = dir.write("geo.g6b", c.content);
        GeoFile geo;
        ZBL::Exception ex = thrownBy([&] { geo.read(path, nullptr); });
        Texts expected = c.chain;
        expected.push_back("Error reading geometry file '" + path + "'.");
        EXPECT_EQ(expected, chainTexts(ex));
        EXPECT_EQ("[GeoFile::read]", std::string(ex.location()));
        EXPECT_TRUE(geo.filename.str().empty());
    }

    GeoFile geo;
    // A file that cannot be opened gives one message with the path already in it, so the general
    // wrapper is not added.
    ZBL::Exception missing = thrownBy([&] { geo.read(dir.file("none.g6a"), nullptr); });
    EXPECT_EQ((Texts{ "Couldn't open geometry file '" + dir.file("none.g6a") + "'." }), chainTexts(missing));
}


// Reads the same body as version 6 and as version 7 to show that the row reversal depends on the
// version in binary files too, and that it again leaves y coordinates and sides alone.
TEST(GeoFileBinary, RecordsAndOrientation) {
    TempDir dir;
    Bytes v6 = binaryHeader(6);
    binaryBody(v6, { 0.1, 0.2 }, { 1, 2, 3 }, { 0.25 });
    GeoFile geo;
    geo.read(dir.write("wall.g6b", v6.data()), nullptr);
    EXPECT_TRUE(geo.isBinary);
    ASSERT_EQ(1u, geo.materials.size());
    EXPECT_EQ("Brick", geo.materials[0].name);
    // The stored 0x80102030 splits into alpha 0x80, red 0x10, green 0x20 and blue 0x30; Color
    // takes alpha last.
    EXPECT_EQ((ZBL::Color(0x10, 0x20, 0x30, 0x80).toArgb()), geo.materials[0].color.toArgb());
    // binary z ascends from 0 like x and y
    EXPECT_EQ((std::vector<double>{ 0, 0.25 }), geo.grid.zCoords);
    EXPECT_EQ((std::vector<double>{ 3, 2, 1 }), geo.grid.yWidths);
    ASSERT_EQ(2u, geo.elements.size());
    EXPECT_EQ(2u, geo.elements[0].j);
    EXPECT_EQ(0u, geo.elements[1].j);
    EXPECT_DOUBLE_EQ(4.5, geo.elements[1].y);
    EXPECT_EQ(5u, geo.sides[0].orientation);
    EXPECT_EQ(0u, geo.sides[0].j);

    Bytes v7 = binaryHeader(7);
    binaryBody(v7, { 0.1, 0.2 }, { 1, 2, 3 }, { 0.25 });
    // Reuses the object filled from the version 6 file, so nothing of that read, such as the
    // reversed rows, may remain.
    geo.read(dir.write("wall7.g6b", v7.data()), nullptr);
    EXPECT_EQ((std::vector<double>{ 1, 2, 3 }), geo.grid.yWidths);
    EXPECT_EQ(0u, geo.elements[0].j);

    // numbers of binary element records are taken as stored
    Bytes numbered = binaryHeader(7);
    // No materials and three empty width lists, then three elements. The numbers 0, 1, 3 would be
    // refused in a text file because of the gap; here they are kept.
    numbered.i32(0).i32(0).i32(0).i32(0).i32(3);
    for (int n : { 0, 1, 3 })
        numbered.i32(n).i32(0).f64(0).f64(0).f64(0).i32(0).i32(0).i32(0).i32(0);
    numbered.i32(0);
    geo.read(dir.write("numbered.g6b", numbered.data()), nullptr);
    ASSERT_EQ(3u, geo.elements.size());
    EXPECT_EQ(3u, geo.elements[2].n);
}


// Version 5 records have neither z nor layer and take 40 bytes instead of 48. The reader has to
// fill in both fields, and since read refuses this version, the sections are parsed directly from
// a stream.
TEST(GeoFileBinary, ShortRecordsOfVersionFiveSections) {
    Bytes b;
    // one material (Windows colour, terminated name), no z widths
    b.i32(1).i32(7).i32(0x00332211).str("Brick");
    b.i32(1).f64(0.5).i32(2).f64(1).f64(2).i32(0);
    b.i32(1);
    b.i32(0).i32(0).f64(0.25).f64(2.5).i32(0).i32(1).i32(7).i32(0);
    b.i32(2);
    // The orientation of a short side record is one byte followed by seven filler bytes. It acts
    // as a flag: the stored 7 is read as 1.
    b.i32(0).i32(0).f64(0.5).f64(2).i32(1).i32(0).u8(7).zeros(7);
    b.i32(1).i32(0).f64(0.5).f64(1).i32(1).i32(1).u8(0).zeros(7);
    std::istringstream in(b.data());
    GeoFile geo;
    geo.majorFileVersion = 5;
    geo.readBinaryGeometryData(in);
    // The stream must stand exactly at the end. A wrong record length or skipped filler would show
    // here even if the checked fields happened to be right.
    EXPECT_EQ(static_cast<std::streamoff>(b.size()), static_cast<std::streamoff>(in.tellg()));
    EXPECT_EQ("Brick", geo.materials[0].name);
    EXPECT_EQ(0x11, geo.materials[0].color.red);
    EXPECT_EQ(0x33, geo.materials[0].color.blue);
    ASSERT_EQ(1u, geo.elements.size());
    EXPECT_EQ(0.0, geo.elements[0].z);
    EXPECT_EQ(0u, geo.elements[0].k);
    EXPECT_EQ(7u, geo.elements[0].material);
    EXPECT_EQ(0u, geo.elements[0].j);   // row 1 of 2, turned around
    ASSERT_EQ(2u, geo.sides.size());
    EXPECT_EQ(1u, geo.sides[0].orientation);
    EXPECT_EQ(0u, geo.sides[1].orientation);
    // The second side keeps its stored row 1, while the element in row 1 was moved to row 0.
    EXPECT_EQ(1u, geo.sides[1].j);

    // with a z width the centre of the layer is taken
    Bytes withZ;
    // No materials, then one width per axis. With the layer 0.4 high, the element record without z
    // gets the centre 0.4 / 2 = 0.2.
    withZ.i32(0).i32(1).f64(1).i32(1).f64(1).i32(1).f64(0.4);
    withZ.i32(1).i32(0).i32(0).f64(0.5).f64(0.5).i32(0).i32(0).i32(1).i32(0);
    withZ.i32(0);
    std::istringstream in2(withZ.data());
    GeoFile g2;
    g2.majorFileVersion = 5;
    g2.readBinaryGeometryData(in2);
    EXPECT_DOUBLE_EQ(0.2, g2.elements[0].z);
}


// Tests each limit at its edge: the largest allowed count is read in full, and one more is refused
// with its own message.
TEST(GeoFileBinary, Limits) {
    auto readBody = [](const std::string & bytes) {
        std::istringstream in(bytes);
        GeoFile geo;
        geo.majorFileVersion = 7;
        geo.readBinaryGeometryData(in);
        return geo;
    };
    // Builds a body with empty width lists. When \a complete is false it ends after the element
    // count, without any records.
    auto body = [](std::int32_t materials, std::int32_t elements, bool complete) {
        Bytes b;
        b.i32(materials);
        for (std::int32_t m = 0; m < materials && complete; ++m)
            b.i32(m).i32(0).counted("");
        b.i32(0).i32(0).i32(0).i32(elements);
        if (complete) {
            // 48 zero bytes per element make the largest accepted body about 48 MB. Zero records
            // suffice because binary element numbers are not checked for order.
            b.zeros(static_cast<std::size_t>(elements) * 48);
            b.i32(0);
        }
        return b.data();
    };
    EXPECT_EQ(100000u, readBody(body(100000, 0, true)).materials.size());
    ZBL::Exception tooMany = thrownBy([&] { readBody(body(100001, 0, true)); });
    EXPECT_EQ((Texts{ "Number of materials in materials table > 100000, binary file probably corrupt!",
                      "Error on read binary geometry data." }), chainTexts(tooMany));

    EXPECT_EQ(1000000u, readBody(body(0, 1000000, true)).elements.size());
    // No record follows the count, so the expected message also shows that the length is checked
    // before the records are read; otherwise the stream would simply run out.
    ZBL::Exception tooLong = thrownBy([&] { readBody(body(0, 1000001, false)); });
    EXPECT_EQ((Texts{ "Vector length exceeds given maximum!", "Error on read binary geometry data." }),
              chainTexts(tooLong));

    // a name above 10000 bytes
    Bytes longName;
    longName.i32(1).i32(0).i32(0).i32(10001).raw(std::string(10001, 'a'));
    ZBL::Exception nameLength = thrownBy([&] { readBody(longName.data()); });
    EXPECT_EQ("String length exceeds given maximum!", chainTexts(nameLength).front());
}


// Cuts the file at each length from 0 to one byte short, so the end falls inside the header,
// counts, names and records in turn. Each cut has to raise ZBL::Exception, not another type or a
// partly filled result.
TEST(GeoFileBinary, EveryCutOfAFileFailsCleanly) {
    Bytes full = binaryHeader(6);
    binaryBody(full, { 0.1, 0.2 }, { 1, 2 }, { 0.25 });
    TempDir dir;
    for (std::size_t n = 0; n < full.size(); ++n) {
        const std::string path = dir.write("cut.g6b", full.data().substr(0, n));
        GeoFile geo;
        EXPECT_THROW(geo.read(path, nullptr), ZBL::Exception) << "cut at " << n;
    }
    GeoFile geo;
    // The uncut bytes must be accepted; otherwise the loop could pass merely because the body
    // itself was bad.
    EXPECT_NO_THROW(geo.read(dir.write("cut.g6b", full.data()), nullptr));
}


// clear resets the version, file name, grid and elements but keeps isBinary. Since the version
// falls back to 0, it has to be set again before sections are parsed directly.
TEST(GeoFileBinary, ClearKeepsTheForm) {
    GeoFile geo;
    geo.isBinary = false;
    geo.majorFileVersion = 6;
    geo.filename = "/a/b.g6a";
    geo.grid.xWidths = { 1 };
    geo.grid.gridKind = 3;
    geo.elements.resize(2);
    geo.clear();
    EXPECT_FALSE(geo.isBinary);
    EXPECT_EQ(0u, geo.majorFileVersion);
    EXPECT_EQ(0, geo.grid.gridKind);
    EXPECT_TRUE(geo.grid.xWidths.empty());
    EXPECT_TRUE(geo.elements.empty());
    EXPECT_TRUE(geo.filename.str().empty());
}


// --- element maps -----------------------------------------------------------

namespace {

/// A result whose grid index ranges span the given extents.
void setExtents(DataIO & r, int nx, int ny, int nz) {
    // Both ends of the ranges are inclusive, hence the - 1: three columns run from 2 to 4. The
    // nonzero starts for x and y make sure that the extent counts and not the highest index.
    r.minGridIndex = {{ 2, 3, 0 }};
    r.maxGridIndex = {{ 2 + nx - 1, 3 + ny - 1, nz - 1 }};
}

/// A geometry of nx × ny cells in one layer, elements numbered row by row.
GeoFile planeGeometry(unsigned int nx, unsigned int ny) {
    // Fills only widths and elements, not the coordinate lines and centres that a read would
    // derive. In 3 columns, cell (1, 2) becomes element 7.
    GeoFile geo;
    geo.majorFileVersion = 7;
    geo.grid.xWidths.assign(nx, 1.0);
    geo.grid.yWidths.assign(ny, 1.0);
    geo.grid.zWidths.assign(1, 1.0);
    for (unsigned int j = 0; j < ny; ++j)
        for (unsigned int i = 0; i < nx; ++i) {
            GeoFile::Element e;
            e.n = j * nx + i;
            e.i = i;
            e.j = j;
            geo.elements.push_back(e);
        }
    return geo;
}

} // namespace


// The kind tells along which axes the result extends: 1, 2 and 3 stand for x, y and z alone, 4 for
// x-y, 5 for x-z, 6 for y-z, 7 for all three and 0 for a single cell. The extents come from the
// result; the geometry here has just one cell.
TEST(ElementMaps, GridDimensionKinds) {
    GeoFile geo = planeGeometry(1, 1);
    DataIO r;
    struct Case { int nx, ny, nz, kind; };
    const Case cases[] = { { 1, 5, 1, 2 }, { 4, 1, 3, 5 }, { 1, 1, 1, 0 }, { 2, 2, 2, 7 }, { 3, 4, 1, 4 },
                           { 1, 2, 2, 6 }, { 3, 1, 1, 1 }, { 1, 1, 2, 3 } };
    for (const Case & c : cases) {
        setExtents(r, c.nx, c.ny, c.nz);
        EXPECT_EQ(c.kind, EM::gridDimensionKind(&geo, &r)) << c.nx << "x" << c.ny << "x" << c.nz;
    }
    EXPECT_EQ(0, EM::gridDimensionKind(&geo, nullptr));
    setExtents(r, 3, 4, 1);
    EXPECT_EQ(0, EM::gridDimensionKind(nullptr, &r));
    // Without a geometry argument the one held by the result is used, and an empty one is enough.
    // Before this line the same call gave 0.
    r.geometry.reset(new GeoFile);
    EXPECT_EQ(4, EM::gridDimensionKind(nullptr, &r));
}


// When a cell is listed twice, the map keeps the first entry, whereas createElementMatrix of
// Morvena5OutputData keeps the last.
TEST(ElementMaps, FirstElementOfACellWins) {
    GeoFile geo = planeGeometry(3, 8);
    DataIO r;
    r.spaceType = DataIO::SpaceType::SINGLE;
    r.type = DataIO::OutputType::FIELD;
    // (2, 7) is element 23, (1, 2) element 7 listed twice
    r.indices = { 23, 7, 0, 7 };
    r.nValues = 4;
    // The format is determined before build, on the same geometry; the next test sets the index
    // ranges by hand instead.
    ASSERT_EQ(DataIO::DF_4D, r.determineDataFormat(geo));
    EM::Elements4D map;
    EXPECT_TRUE(map.build(&geo, r));
    EXPECT_EQ(3u, map.size());
    // The map returns positions in the index list, not element numbers: element 23 comes first and
    // gives 0. Swapping column and row finds nothing, and an unused cell also gives -1.
    EXPECT_EQ(0, map.valuePosition(2, 7));
    EXPECT_EQ(-1, map.valuePosition(7, 2));
    // Element 7 stands at positions 1 and 3, and the first one is kept; this is why four entries
    // make a map of size 3.
    EXPECT_EQ(1, map.valuePosition(1, 2));
    EXPECT_EQ(2, map.valuePosition(0, 0));
    EXPECT_EQ(-1, map.valuePosition(1, 1));

    // a profile (kind 1) builds no map
    DataIO row;
    row.type = DataIO::OutputType::FIELD;
    row.spaceType = DataIO::SpaceType::SINGLE;
    row.indices = { 0, 1, 2 };
    row.nValues = 3;
    ASSERT_EQ(DataIO::DF_3D, row.determineDataFormat(geo));
    EM::Elements4D empty;
    // build also returns true when there is nothing to map, so a caller has to test empty() to
    // know whether positions exist.
    EXPECT_TRUE(empty.build(&geo, row));
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(-1, empty.valuePosition(0, 0));
}


// A result may refer to a geometry that has changed since. Entries that no longer fit are left out
// and reported, and the remaining ones stay usable.
TEST(ElementMaps, EntriesThatDoNotFitTheGeometryAreSkipped) {
    GeoFile geo = planeGeometry(3, 3);
    DataIO r;
    r.indices = { 0, 4, 8 };
    r.nValues = 3;
    setExtents(r, 3, 3, 1);
    // the geometry was rewritten: fewer elements, one outside the grid
    geo.elements.resize(5);
    geo.elements[4].i = 17;
    // The capture has to exist before build runs, or the messages counted at the end would be
    // missed.
    test_support::MessageCapture capture;
    EM::Elements4D map;
    // false means that entries were skipped, not that the map is unusable: element 0 is still
    // found, and two errors are reported for the two misfits.
    EXPECT_FALSE(map.build(&geo, r));
    EXPECT_EQ(1u, map.size());
    EXPECT_EQ(0, map.valuePosition(0, 0));
    EXPECT_EQ(2u, capture.errors().size());
}
