// Geometry tables of result files: text parsers (stream and buffer
// overloads), binary reader, writers and their round trips.

#include "ResultTestSupport.h"

#include <cmath>
#include <iostream>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "results/Morvena5BinaryPrimitives.h"

using namespace MORVENA5_OUTPUT_FILE_FILTERS;
using namespace result_test;

namespace {

// Prefix of the text parser's error messages. Both overloads give the same one, and the two blanks
// after the bracket belong to it, so a case lists just the text that follows.
const std::string TAG = "[Morvena5OutputData::parseGeometryData]  ";

/// Parses \a text with the stream overload (\a stream true) or the buffer overload.
bool parse(Morvena5OutputData & d, const std::string & text, bool stream, std::string & err) {
    if (stream) {
        // The stream lives only inside this call. A test that looks at what is left after parsing
        // has to call the parser itself with a stream of its own.
        std::istringstream in(text);
        return d.parseGeometryData(in, err, nullptr);
    }
    return d.parseGeometryData(text.c_str(), err, nullptr);
}

} // namespace

// The edges are running sums of the widths. In x they start at the left: 0, 0.1, 0.1 + 0.2 = 0.3.
// In y they start at the top with the total 0.3 + 0.4 = 0.7 and go down: 0.7, 0.4, 0. The first
// width of the y line therefore belongs to the top row.
TEST(GeometryText, GridCoordinatesAndKind) {
    for (bool stream : { true, false }) {
        SCOPED_TRACE(stream ? "stream" : "buffer");
        Morvena5OutputData d;
        std::string err;
        ASSERT_TRUE(parse(d, "TABLE  GRID\n0.1 0.2 \n0.3 0.4 \n1\n", stream, err)) << err;
        const Grid & g = d.m_grid;
        EXPECT_EQ(g.kind, 1u);
        ASSERT_EQ(g.xCoordinates.size(), 3u);
        EXPECT_EQ(g.xCoordinates[0], 0.0);
        EXPECT_DOUBLE_EQ(g.xCoordinates[1], 0.1);
        EXPECT_DOUBLE_EQ(g.xCoordinates[2], 0.3);
        ASSERT_EQ(g.xCenters.size(), 2u);
        // A centre is the middle of its two edges: (0 + 0.1) / 2 = 0.05 and (0.1 + 0.3) / 2 = 0.2.
        EXPECT_DOUBLE_EQ(g.xCenters[0], 0.05);
        EXPECT_DOUBLE_EQ(g.xCenters[1], 0.2);
        ASSERT_EQ(g.yCoordinates.size(), 3u);
        EXPECT_DOUBLE_EQ(g.yCoordinates[0], 0.7);
        EXPECT_DOUBLE_EQ(g.yCoordinates[1], 0.4);
        // The comparison is exact on purpose. Taking 0.3 and 0.4 off the total one after the other
        // could leave a rounding rest, which the text parser must not pass on. The binary reader
        // is allowed such a rest in its own test.
        EXPECT_EQ(g.yCoordinates[2], 0.0) << "the bottom edge is exactly 0";
        ASSERT_EQ(g.yCenters.size(), 2u);
        // Because y runs downwards, the first centre is the upper one: (0.7 + 0.4) / 2 = 0.55.
        EXPECT_DOUBLE_EQ(g.yCenters[0], 0.55);
        EXPECT_DOUBLE_EQ(g.yCenters[1], 0.2);
        EXPECT_EQ(g.zWidths, (std::vector<double>{ 1 }));
    }
}

// Each grid goes through both overloads and has to give the same result and the same message. The
// accepted ones show the kinds: 0 with one row, 2 with thickness 0, 1 for several rows with a
// positive thickness.
TEST(GeometryText, GridCasesInBothOverloads) {
    struct Case {
        const char * grid;          // the lines after the head
        bool ok;
        const char * error;         // message after the tag
        // Compared only where the parse succeeds. The 0 in the failing cases is a filler, since a
        // failure leaves the kind at ~0u.
        unsigned int kind;
    };
    // A width line whose first word is no number counts as missing, while a zero at any place in a
    // readable line has its own message. In the last case the comment line is passed over, so
    // "none" is taken as the y line and gives the y message.
    const Case cases[] = {
        { "0.1 0.2\n0.3\n1\n", true, "", 0 },                       // one row: one-dimensional
        { "0.1 0.2\n0.3 0.4\n0\n", true, "", 2 },                   // thickness 0: rotationally symmetric
        { "0.1\n0.3 0.4\n0 \n", true, "", 2 },
        { "0.1 -0.2\n0.3 0.4\n1\n", true, "", 1 },                  // negative widths pass the text form
        { "0.1 0.2\n0.3 0.4\n-1\n", false, "Error reading grid data!", 0 },
        { "0.1 0.2\n0.3 0.4\nthick\n", false, "Error reading grid data!", 0 },
        { "0.1 0 0.2\n0.3\n1\n", false, "Zero element width in x direction", 0 },
        { "0.1\n0.3 0.0\n1\n", false, "Zero element width in y direction", 0 },
        { "x 0.1\n0.3\n1\n", false, "Missing element widths in x direction!", 0 },
        { "0.1\n# a comment line is skipped\nnone\n1\n", false, "Missing element widths in y direction!", 0 },
    };
    for (bool stream : { true, false }) {
        for (const Case & c : cases) {
            SCOPED_TRACE(std::string(stream ? "stream: " : "buffer: ") + c.grid);
            // A fresh record for each case. With a reused one, the kind of an earlier grid would
            // still be there and the check for ~0u after a failure would mean nothing.
            Morvena5OutputData d;
            std::string err;
            bool ok = parse(d, std::string("TABLE  GRID\n") + c.grid, stream, err);
            EXPECT_EQ(ok, c.ok);
            if (ok) {
                EXPECT_EQ(d.m_grid.kind, c.kind);
            }
            else {
                EXPECT_EQ(err, TAG + c.error);
                EXPECT_EQ(d.m_grid.kind, ~0u) << "kind is not set after a failure";
            }
        }
    }
}

TEST(GeometryText, UnreadableThicknessLineIsShownOnStandardErrorByTheStreamReader) {
    // The failure comes back through the error text; the stream reader also
    // writes the line it could not read to the error output, the buffer
    // reader writes nothing there.
    const std::string badLine = "thick" + std::string(2000, 'x');
    // The bad line is 2005 characters long and is expected back whole, so a reader that shortens
    // the line for its message fails here.
    for (bool stream : { true, false }) {
        SCOPED_TRACE(stream ? "stream" : "buffer");
        std::ostringstream captured;
        // The error output is a global stream. It has to get its old buffer back before captured
        // goes out of scope at the end of the pass, and before the expectations run.
        std::streambuf * const previous = std::cerr.rdbuf(captured.rdbuf());
        Morvena5OutputData d;
        std::string err;
        const bool ok = parse(d, "TABLE  GRID\n0.1 0.2\n0.3 0.4\n" + badLine + "\n", stream, err);
        std::cerr.rdbuf(previous);
        EXPECT_FALSE(ok);
        EXPECT_EQ(err, TAG + "Error reading grid data!");
        EXPECT_EQ(captured.str(), stream ? "last line was '" + badLine + "'\n" : std::string());
    }
}

// Pins down where the two overloads disagree on the same text. Callers may rely on either
// behaviour, so bringing the overloads into line changes results and not just style.
TEST(GeometryText, OverloadDifferences) {
    std::string err;
    // only the x line: the stream overload takes it, the buffer overload wants all three
    Morvena5OutputData a, b;
    EXPECT_TRUE(parse(a, "TABLE  GRID\n0.1 0.2\n", true, err));
    EXPECT_TRUE(a.m_grid.yWidths.empty());
    // With no y widths the grid counts as one-dimensional, as it does with a single row.
    EXPECT_EQ(a.m_grid.kind, 0u);
    EXPECT_FALSE(parse(b, "TABLE  GRID\n0.1 0.2\n", false, err));
    EXPECT_EQ(err, TAG + "Missing element widths in y direction!");

    // a head with a blank in front: a head for the buffer overload only
    const std::string text = "TABLE  MATERIALS\n1 255 Brick\n TABLE  GRID\n0.1\n0.2\n1\n";
    Morvena5OutputData c, e;
    ASSERT_TRUE(parse(c, text, false, err)) << err;
    // For the buffer overload the indented head ends the materials after the Brick line, and the
    // three lines behind it become the grid.
    EXPECT_EQ(c.m_materials.size(), 1u);
    EXPECT_EQ(c.m_grid.xWidths, (std::vector<double>{ 0.1 }));
    ASSERT_TRUE(parse(e, text, true, err)) << err;
    EXPECT_EQ(e.m_materials.size(), 5u) << "the indented head and the grid lines are material lines";
    EXPECT_TRUE(e.m_grid.xWidths.empty());

    // the stream overload stops at the list line, the buffer overload reads everything
    Morvena5OutputData f;
    std::istringstream in("TABLE  GRID\n0.1\nELEMENTS = 1\n0.2\n1\n");
    EXPECT_TRUE(f.parseGeometryData(in, err, nullptr));
    EXPECT_TRUE(f.m_grid.yWidths.empty());
    std::string rest;
    std::getline(in, rest);
    EXPECT_EQ(rest, "0.2");

    // no head at all: nothing read, one-dimensional
    Morvena5OutputData g;
    EXPECT_TRUE(parse(g, "just text\n1 2 3\n", false, err));
    EXPECT_TRUE(g.m_materials.empty() && g.m_elementGeometry.empty());
    EXPECT_EQ(g.m_grid.kind, 0u);
}

// A material line is a number, a colour and the words of the name. Lines with missing or
// unreadable parts are kept as rows too, so three lines give three materials.
TEST(GeometryText, MaterialLines) {
    for (bool stream : { true, false }) {
        Morvena5OutputData d;
        std::string err;
        ASSERT_TRUE(parse(d, "TABLE  MATERIALS\n1          -1         My  Mat\n2 255\nx\n", stream, err));
        ASSERT_EQ(d.m_materials.size(), 3u);
        const MaterialDef & m = d.m_materials[0];
        EXPECT_EQ(m.number, 1);
        EXPECT_EQ(m.color.toWindowsColor(), 16777215u) << "-1 is white";
        EXPECT_EQ(m.color.alpha, 255);
        // The name is put together word by word with one blank after each, so the double blank
        // shrinks to one and a blank is left at the end.
        EXPECT_EQ(m.name, "My Mat ");
        // 255 fills only the lowest byte of the colour number, and that byte is red.
        EXPECT_EQ(d.m_materials[1].color.red, 255);
        EXPECT_EQ(d.m_materials[1].name, "");
        EXPECT_EQ(d.m_materials[2].number, 0) << "no check is made on material lines";

        // the name is stable when written and read again
        Morvena5OutputData w = makeFieldRecord();
        // The other tables come from the ready-made record because the writer throws when grid,
        // elements or sides are missing.
        w.m_materials = d.m_materials;
        std::ostringstream out;
        w.writeGeometryData(out);
        Morvena5OutputData r;
        ASSERT_TRUE(parse(r, out.str(), stream, err)) << err;
        // The trailing blank does not grow: the written name splits into the same two words, and
        // these give the same text again.
        EXPECT_EQ(r.m_materials[0].name, "My Mat ");
        EXPECT_EQ(r.m_materials[0].color.toWindowsColor(), 16777215u);
    }
}

// A row is number, x, y, i, j and a last column, which is the material for elements and the
// vertical flag for sides. The row numbers must count up from 0 without a gap, since other tables
// refer to rows by position.
TEST(GeometryText, ElementAndSideTables) {
    struct Case { const char * text; const char * error; };
    const Case cases[] = {
        { "TABLE  ELEMENT_GEOMETRY\n0 0.1 0.2 0 0 1\n1 0.3 0.2 1 0 1\n3 0.5 0.2 2 0 1\n", "Currupt element table!" },
        { "TABLE  ELEMENT_GEOMETRY\n1 0.1 0.2 0 0 1\n", "Currupt element table!" },
        { "TABLE  ELEMENT_GEOMETRY\n0 0.1 0.2 0 0\n", "Currupt element table!" },     // field missing
        { "TABLE  ELEMENT_GEOMETRY\nzero 0.1 0.2 0 0 1\n", "Currupt element table!" },
        { "TABLE  SIDES_GEOMETRY\n0 0.1 0.2 0 0 1\n2 0.1 0.2 0 0 1\n", "Currupt sides table!" },
        { "TABLE  SIDES_GEOMETRY\n0 0.1 0.2 0 0 2\n", "Currupt sides table!" },       // flag not 0 or 1
    };
    for (bool stream : { true, false }) {
        for (const Case & c : cases) {
            Morvena5OutputData d;
            std::string err;
            EXPECT_FALSE(parse(d, c.text, stream, err)) << c.text;
            EXPECT_EQ(err, TAG + c.error) << c.text;
        }
        Morvena5OutputData d;
        std::string err;
        // The first row is a vertical side at i = 1, j = 0, the second a horizontal one at i = 0,
        // j = 1. The differing indices would show an exchange of i and j.
        ASSERT_TRUE(parse(d, "TABLE  SIDES_GEOMETRY\n0 0.1 0.2 1 0 1\n1 0.05 0.5 0 1 0\n", stream, err));
        ASSERT_EQ(d.m_sidesGeometry.size(), 2u);
        EXPECT_TRUE(d.m_sidesGeometry[0].vertical);
        EXPECT_FALSE(d.m_sidesGeometry[1].vertical);
        EXPECT_EQ(d.m_sidesGeometry[1].j, 1);
    }
}

TEST(GeometryText, RoundTripKeepsNumbersIndicesAndFlags) {
    Morvena5OutputData w = makeFieldRecord();
    w.m_elementGeometry[4].x = 1.0 / 3.0;
    w.m_grid.zWidths = { 0.25, 7 };
    std::ostringstream out;
    // The caller's precision must not reach the coordinates. With four digits 1/3 would be written
    // as 0.3333 and miss the tolerance of 1e-12 used below.
    out.precision(4);
    w.writeGeometryData(out);
    // The grid block in full: every width is followed by a blank, the thickness is not, and an
    // empty line closes the table.
    EXPECT_NE(out.str().find("\n0.1 0.2 0.3 \n0.4 0.5 \n0.25\n\n"), std::string::npos) << out.str();
    for (bool stream : { true, false }) {
        Morvena5OutputData r;
        std::string err;
        ASSERT_TRUE(parse(r, out.str(), stream, err)) << err;
        ASSERT_EQ(r.m_elementGeometry.size(), w.m_elementGeometry.size());
        for (std::size_t k = 0; k < w.m_elementGeometry.size(); ++k) {
            const ElementGeometry & a = w.m_elementGeometry[k];
            const ElementGeometry & b = r.m_elementGeometry[k];
            EXPECT_EQ(a.number, b.number);
            EXPECT_EQ(a.i, b.i);
            EXPECT_EQ(a.j, b.j);
            EXPECT_EQ(a.material, b.material);
            EXPECT_NEAR(a.x, b.x, 1e-12);
            EXPECT_EQ(a.y, b.y);
        }
        ASSERT_EQ(r.m_sidesGeometry.size(), 3u);
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(r.m_sidesGeometry[k].vertical, w.m_sidesGeometry[k].vertical);
            EXPECT_EQ(r.m_sidesGeometry[k].i, w.m_sidesGeometry[k].i);
        }
        // The text parser adds the blank after the last word, so a name read from text differs
        // from the one in memory. The binary form keeps the name as it is.
        EXPECT_EQ(r.m_materials[1].name, "Lime plaster ");
        EXPECT_EQ(r.m_materials[0].color.toWindowsColor(), w.m_materials[0].color.toWindowsColor());
        EXPECT_EQ(r.m_grid.zWidths, (std::vector<double>{ 0.25 })) << "only the first thickness is written";
        EXPECT_EQ(r.m_grid.kind, 1u);
    }
}

// Both writers check the tables in the order materials, grid, elements, sides and throw at the
// first one that is missing. The messages are the same apart from the name of the writer.
TEST(GeometryWriters, MissingTables) {
    // The lambdas capture nothing and so convert to plain function pointers. A null lastTable
    // stands for a failure before the first byte.
    struct Case { void (*spoil)(Morvena5OutputData &); const char * message; const char * lastTable; };
    const Case cases[] = {
        { [](Morvena5OutputData & d) { d.m_materials.clear(); }, "Missing data in materials table!", nullptr },
        { [](Morvena5OutputData & d) { d.m_grid.zWidths.clear(); }, "Missing or invalid grid data!", "MATERIALS" },
        { [](Morvena5OutputData & d) { d.m_elementGeometry.clear(); }, "Missing element geometry data!", "GRID" },
        { [](Morvena5OutputData & d) { d.m_sidesGeometry.clear(); }, "Missing side geometry data!", "ELEMENT_GEOMETRY" },
    };
    for (const Case & c : cases) {
        Morvena5OutputData d = makeFieldRecord();
        c.spoil(d);
        std::ostringstream text, binary;
        try {
            d.writeGeometryData(text);
            ADD_FAILURE() << "no exception";
        }
        catch (const std::runtime_error & ex) {
            EXPECT_EQ(std::string(ex.what()), std::string("[Morvena5OutputData::writeGeometryData]  ") + c.message);
        }
        if (c.lastTable == nullptr) {
            EXPECT_TRUE(text.str().empty());
        }
        else {
            // The text writer checks each table only when its turn comes. Without elements, for
            // example, the stream already holds the materials and the grid, so a caller who needs
            // all or nothing has to write into a buffer first.
            EXPECT_NE(text.str().find(std::string("TABLE  ") + c.lastTable), std::string::npos)
                << "the tables before the failed check are written";
        }
        try {
            d.writeBinaryGeometryData(binary);
            ADD_FAILURE() << "no exception";
        }
        catch (const std::runtime_error & ex) {
            EXPECT_EQ(std::string(ex.what()),
                      std::string("[Morvena5OutputData::writeBinaryGeometryData]  ") + c.message);
        }
    }
}

TEST(GeometryBinary, RoundTripIsBitIdentical) {
    Morvena5OutputData w = makeFieldRecord();
    w.m_elementGeometry[2].x = 1.0 / 3.0;
    w.m_grid.zWidths = { 0.25, 7 };
    std::ostringstream out;
    w.writeBinaryGeometryData(out);
    const std::string bytes = out.str();

    // the element vector: count and six rows of 40 bytes, right after the widths
    std::size_t materials = 4 + (8 + 4 + 6) + (8 + 4 + 13);
    // With the record used here the materials take 4 + 18 + 25 = 47 bytes and the widths 28 + 20 +
    // 20 = 68, so the elements start at byte 115. A stored name counts its closing zero: "Lime
    // plaster" takes 13.
    std::size_t widths = (4 + 3 * 8) + (4 + 2 * 8) + (4 + 2 * 8);
    std::size_t elementsAt = materials + widths;
    std::int32_t count;
    std::memcpy(&count, bytes.data() + elementsAt, 4);
    EXPECT_EQ(count, 6);
    // Nothing follows the sides: 115 + 4 + 240 + 4 + 120 = 483 bytes.
    EXPECT_EQ(bytes.size(), elementsAt + 4 + 6 * 40 + 4 + 3 * 40);
    // row 1 of the elements: number 1 at offset 0, i = 1 at 24, material at 32, zero padding
    const char * row = bytes.data() + elementsAt + 4 + 40;
    std::int32_t v;
    std::memcpy(&v, row, 4);
    EXPECT_EQ(v, 1);
    std::memcpy(&v, row + 24, 4);
    EXPECT_EQ(v, 1);
    std::memcpy(&v, row + 32, 4);
    EXPECT_EQ(v, 1);
    // Bytes 4 to 7 fill the gap before the first double, bytes 36 to 39 bring the row to 40. They
    // must be written as zeros, or the same record could give different files.
    EXPECT_EQ(std::string(row + 4, 4), std::string(4, '\0'));
    EXPECT_EQ(std::string(row + 36, 4), std::string(4, '\0'));
    // a vertical side: flag byte 1 at offset 32
    const char * side = bytes.data() + elementsAt + 4 + 6 * 40 + 4;
    EXPECT_EQ(side[32], 1);
    EXPECT_EQ(std::string(side + 33, 7), std::string(7, '\0'));

    Morvena5OutputData r;
    // Extra bytes behind the section, as a file has them. The reader has to stop by the counts and
    // not by the end of the stream.
    std::istringstream in(bytes + "more");
    std::string err;
    ASSERT_TRUE(r.readBinaryGeometryData(in, err, nullptr)) << err;
    ASSERT_EQ(r.m_materials.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        EXPECT_EQ(r.m_materials[k].number, w.m_materials[k].number);
        EXPECT_EQ(r.m_materials[k].name, w.m_materials[k].name);
        EXPECT_EQ(r.m_materials[k].color.toWindowsColor(), w.m_materials[k].color.toWindowsColor());
    }
    EXPECT_EQ(r.m_grid.xWidths, w.m_grid.xWidths);
    EXPECT_EQ(r.m_grid.yWidths, w.m_grid.yWidths);
    // Both thicknesses survive here, unlike in the text form, which writes only the first.
    EXPECT_EQ(r.m_grid.zWidths, w.m_grid.zWidths);
    ASSERT_EQ(r.m_elementGeometry.size(), 6u);
    for (std::size_t k = 0; k < 6; ++k) {
        const ElementGeometry & a = w.m_elementGeometry[k];
        const ElementGeometry & b = r.m_elementGeometry[k];
        // Exact comparison also for the 1/3 set above: the doubles are stored as they are, with no
        // way through decimal digits.
        EXPECT_TRUE(a.number == b.number && a.x == b.x && a.y == b.y && a.i == b.i && a.j == b.j &&
                    a.material == b.material) << k;
    }
    ASSERT_EQ(r.m_sidesGeometry.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        const SidesGeometry & a = w.m_sidesGeometry[k];
        const SidesGeometry & b = r.m_sidesGeometry[k];
        EXPECT_TRUE(a.number == b.number && a.x == b.x && a.y == b.y && a.i == b.i && a.j == b.j &&
                    a.vertical == b.vertical) << k;
    }
    EXPECT_DOUBLE_EQ(r.m_grid.xCoordinates[3], 0.6);
    EXPECT_DOUBLE_EQ(r.m_grid.yCenters[0], 0.7);
    // Here the lowest edge may carry a rounding rest from the sums, so a tolerance is used where
    // the text test demands exactly 0.
    EXPECT_NEAR(r.m_grid.yCoordinates[2], 0.0, 1e-15);
    // Code that needs the kind after a binary read cannot take it from the record as the reader
    // leaves it.
    EXPECT_EQ(r.m_grid.kind, ~0u) << "the binary reader leaves the kind unknown";
}

namespace {

/// A binary geometry section with \a materials material rows and the given widths.
std::string binaryGeometry(std::int32_t materials, std::size_t rows, const std::vector<double> & xWidths) {
    Bytes b;
    // The stored count and the rows that follow are separate arguments, so a section can claim
    // 1001 materials and hold none.
    b.i32(materials);
    for (std::size_t k = 0; k < rows; ++k)
        b.i32(static_cast<std::int32_t>(k + 1)).i32(-1).str("m");
    b.i32(static_cast<std::int32_t>(xWidths.size()));
    for (double w : xWidths)
        b.f64(w);
    b.i32(1).f64(0.5).i32(1).f64(1);   // y and z widths
    b.i32(0).i32(0);                   // no element, no side rows
    // Keeps the stream from ending with the section in the accepted cases.
    b.raw("tail");
    return b.data();
}

} // namespace

TEST(GeometryBinary, ReaderChecks) {
    const std::string tooMany = "Number of materials in materials table > 1000, binary file probably corrupt!";
    struct Case {
        std::int32_t materials;
        std::size_t rows;
        std::vector<double> xWidths;
        bool ok;
        std::string error;
    };
    // Every ordered comparison with a not-a-number is false. A reader that asks for width <= 0
    // would let it pass; it has to ask whether the width is greater than 0.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::string widthError = "[Morvena5OutputData::readBinaryGeometryData]  Zero or negative element width in x direction";
    // The limit is tested from both sides, 1000 and 1001, and a negative count gets the same
    // message as one that is too large. Negative widths are refused here although the text parser
    // takes them.
    const Case cases[] = {
        { 1000, 1000, { 0.1 }, true, "" },
        { 0, 0, { 0.1 }, true, "" },        // no writer makes it, the reader takes it
        { 1001, 0, { 0.1 }, false, tooMany },
        { -1, 0, { 0.1 }, false, tooMany },
        { 1, 1, { 0.1, -0.2 }, false, widthError },
        { 1, 1, { 0.0 }, false, widthError },
        { 1, 1, { nan }, false, widthError },
    };
    for (const Case & c : cases) {
        Morvena5OutputData d;
        std::istringstream in(binaryGeometry(c.materials, c.rows, c.xWidths));
        std::string err;
        EXPECT_EQ(d.readBinaryGeometryData(in, err, nullptr), c.ok) << c.materials;
        // An accepted section must leave the error text empty, which is why the error of those
        // cases is "".
        EXPECT_EQ(err, c.error);
        if (c.ok) {
            EXPECT_EQ(d.m_materials.size(), c.rows);
            if (c.rows > 0) {
                EXPECT_EQ(d.m_materials.back().color.toWindowsColor(), 16777215u);
            }
        }
    }

    // a section cut short anywhere fails with a text, never reads on
    Morvena5OutputData w = makeFieldRecord();
    std::ostringstream out;
    w.writeBinaryGeometryData(out);
    const std::string bytes = out.str();
    // Goes from the empty stream up to one byte short of the full section, so the cut falls into
    // every count, text, row and padding once.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        Morvena5OutputData d;
        std::istringstream in(bytes.substr(0, cut));
        std::string err;
        EXPECT_FALSE(d.readBinaryGeometryData(in, err, nullptr)) << cut;
        EXPECT_FALSE(err.empty()) << cut;
    }
}
