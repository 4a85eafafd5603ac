// The converter's file writers: byte-exact layouts, number format, the
// messages of bad input, and that a failed write leaves no file behind and
// an existing file untouched.

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "resultconv/ResultWriters.h"
#include "resultconv/WriterStream.h"
#include "results/Morvena5OutputData.h"
#include "tests/support/TempFolder.h"

using namespace RESULTCONV;
using MORVENA5_OUTPUT_FILE_FILTERS::ElementGeometry;
using MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData;
using MORVENA5_OUTPUT_FILE_FILTERS::SidesGeometry;
using test_support::TempFolder;
using test_support::readFile;

namespace {

// Text that already fills the width comes back whole. The size test also keeps the unsigned
// subtraction from wrapping round to a huge count. "0.05" at width 12 gets eight trailing spaces,
// as a left-aligned number field would.
std::string pad(const std::string & s, std::size_t width) {
    return s.size() < width ? s + std::string(width - s.size(), ' ') : s;
}

// Column goes to i and row to j, in that order. The fixtures list elements so that the number
// equals the position in the table, because selection lists refer to elements by that number.
ElementGeometry element(int number, double x, double y, int column, int row) {
    ElementGeometry e;
    e.number = number;
    e.x = x;
    e.y = y;
    e.i = column;
    e.j = row;
    return e;
}

// The position names the cell on the far side of the face: a vertical side at column 3, row 6 lies
// between cells (2,6) and (3,6), a horizontal one there between (3,5) and (3,6). The vector plot
// tests depend on this.
SidesGeometry side(int number, double x, double y, int column, int row, bool vertical) {
    SidesGeometry s;
    s.number = number;
    s.x = x;
    s.y = y;
    s.i = column;
    s.j = row;
    s.vertical = vertical;
    return s;
}

// A blank line becomes an empty entry, but the newline that ends the text adds none: "a\n\n" gives
// "a" and "". The line counts expected below therefore include the blank line that closes a zone.
std::vector<std::string> lines(const std::string & text) {
    std::vector<std::string> r;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        r.push_back(line);
    return r;
}

/// Two elements side by side in one row.
const ElementTable TWO_IN_A_ROW = { element(0, 0.05, 0.3, 0, 0), element(1, 0.15, 0.3, 1, 0) };

} // namespace

// --- time series --------------------------------------------------------------

TEST(TimeSeriesWriters, XYPlotOfOneTimePointIsExact) {
    TempFolder dir;
    const std::string path = dir.file("wall.dat");
    std::string err;
    // The row holds two values and only the first, 20.5, reaches the file; the 7.0 must not
    // appear. The time is padded to 20 characters, hence 16 spaces after "3600", while the value
    // is not padded.
    ASSERT_TRUE(write_1D_XY_tecplot_file(path, { 3600 }, { { 20.5, 7.0 } }, "Time [s]", "Temperature [C]", err)) << err;
    EXPECT_EQ(readFile(path),
              "TITLE=\"Morvena 5 Output - Temperature [C]\"\n"
              "VARIABLES= \"Time [s]\",  \"Temperature [C]\"\n"
              "ZONE I=1, DATAPACKING=POINT\n"
              "3600" + std::string(16, ' ') + " \t20.5\n"
              "\n");
    EXPECT_TRUE(err.empty());
}

TEST(TimeSeriesWriters, NumbersAreGeneralFormatWithFifteenDigits) {
    struct Case { double time; std::string text; };
    // The third time has 22 characters and must not be cut to the 20 of the field. 1.0 / 3 shows
    // the limit of fifteen digits, and NaN has its own fixed spelling, which is padded like a
    // number.
    const Case cases[] = {
        { 0.1, pad("0.1", 20) },
        { 1.0 / 3, pad("0.333333333333333", 20) },
        { -1.23456789012345e-100, "-1.23456789012345e-100" },   // longer than the field: whole
        { 1e21, pad("1e+21", 20) },
        { std::numeric_limits<double>::quiet_NaN(), pad("1.#QNAN", 20) },
    };
    TempFolder dir;
    for (const Case & c : cases) {
        // One name serves all cases, so from the second pass on the writer also has to replace an
        // existing file completely.
        const std::string path = dir.file("n.dat");
        std::string err;
        ASSERT_TRUE(write_1D_XY_tecplot_file(path, { c.time }, { { 2 } }, "t", "v", err));
        // Entry 3 is the first data line, after the title, variables and zone lines.
        EXPECT_EQ(lines(readFile(path))[3], c.text + " \t2") << c.text;
    }
}

TEST(TimeSeriesWriters, JoinedXYPlotWritesOneColumnPerFile) {
    TempFolder dir;
    const std::string path = dir.file("joined.dat");
    std::string err;
    // Values are ordered by file and then by time, the other way round from the single plot, where
    // a row belongs to a time point. { 1, 2 } is file a at times 0 and 3600, so the line for time
    // 0 collects the first value of each column: 1, 3, 5.
    ASSERT_TRUE(write_1D_joined_XY_tecplot_file(path, { 0, 3600 }, { { 1, 2 }, { 3, 4 }, { 5, 6.25 } }, "Time [s]",
                                                { "a : T [C]", "b : T [C]", "c : T [C]" }, err)) << err;
    EXPECT_EQ(readFile(path),
              "TITLE=\"Morvena 5 Output - Multiple files\"\n"
              "VARIABLES= \"Time [s]\", \"a : T [C]\", \"b : T [C]\", \"c : T [C]\"\n"
              "ZONE I=2, DATAPACKING=POINT\n" +
              pad("0", 20) + " \t1 \t3 \t5\n" +
              pad("3600", 20) + " \t2 \t4 \t6.25\n"
              "\n");
}

TEST(TimeSeriesWriters, GenericTimeSeriesIsExact) {
    TempFolder dir;
    const std::string path = dir.file("g.txt");
    std::string err;
    // This layout has two heading lines and no zone line, but keeps the time field of 20
    // characters: five digits and 15 spaces.
    ASSERT_TRUE(write_XY_generic_file(path, { 86400 }, { { 0.5 } }, "Time [s]", "Q [u]", err)) << err;
    EXPECT_EQ(readFile(path), "Morvena 5 Output - Q [u]\nTime [s] \tQ [u]\n86400" + std::string(15, ' ') + " \t0.5\n\n");
}

TEST(TimeSeriesWriters, TripletFileHoldsOneLinePerEntry) {
    TempFolder dir;
    const std::string path = dir.file("t.txt");
    std::vector<double> a(1000), b(1000), c(1000);
    for (int i = 0; i < 1000; ++i) {
        a[i] = i;
        b[i] = 0.5 * i;
        // The minus applies to the integer, so entry 0 is plain zero and not the negative zero
        // that -1.0 * i would give.
        c[i] = -i;
    }
    std::string err;
    ASSERT_TRUE(write_3D_triplet_format_file(path, a, b, c, "Time [h]", "X [m]", "T [C]", err)) << err;
    const std::vector<std::string> l = lines(readFile(path));
    // Two heading lines, 1000 entries and the closing blank line make 1003, so entry i stands at
    // index i + 2.
    ASSERT_EQ(l.size(), 1003u);
    EXPECT_EQ(l[0], "Morvena 5 Output - T [C]");
    EXPECT_EQ(l[1], "Time [h] \tX [m] \tT [C]");
    // This is i = 1. None of the three columns is padded here, unlike the time column of the XY
    // plots.
    EXPECT_EQ(l[3], "1 \t0.5 \t-1");
    EXPECT_EQ(l[1002], "");
}

// --- bad input: the message, false, and no file (an existing one untouched) -----

TEST(WriterChecks, BadInputGivesTheMessageAndLeavesTheFileAlone) {
    // The lambdas below capture this by reference, so it has to stay in scope until the loop has
    // run them.
    const ValueRows two = { { 1 }, { 2 } };
    // Each lambda binds the bad arguments of one writer and leaves just the path and the error
    // text open. That lets writers with different parameter lists share one table and one loop.
    struct Case {
        const char * name;
        std::function<bool(const std::string &, std::string &)> write;
        std::string message;
    };
    const std::vector<Case> cases = {
        { "xy empty times", [&](const std::string & p, std::string & e) {
              // The rows are filled and only the times are missing, so one empty side is enough
              // for the message.
              return write_1D_XY_tecplot_file(p, {}, two, "t", "v", e); },
          "[write_1D_XY_tecplot_file]  Time point vector or value vector is empty!" },
        { "xy fewer rows than times", [&](const std::string & p, std::string & e) {
              return write_1D_XY_tecplot_file(p, { 1, 2, 3 }, two, "t", "v", e); },
          "[write_1D_XY_tecplot_file]  Fewer value rows (2) than time points (3)!" },
        { "xy empty row", [&](const std::string & p, std::string & e) {
              // Messages count rows from 1: the empty row at index 1 is reported as row 2. A
              // single plot needs at least one value per row because it writes the first.
              return write_1D_XY_tecplot_file(p, { 1, 2 }, { { 1 }, {} }, "t", "v", e); },
          "[write_1D_XY_tecplot_file]  Value row 2 holds 0 values, expected at least 1!" },
        { "joined xy no column", [&](const std::string & p, std::string & e) {
              return write_1D_joined_XY_tecplot_file(p, { 1 }, {}, "t", {}, e); },
          "[write_1D_joined_XY_tecplot_file]  Time point vector or value vector is empty!" },
        { "joined xy short column", [&](const std::string & p, std::string & e) {
              // The column is measured against the number of time points, and its position is
              // again counted from 1.
              return write_1D_joined_XY_tecplot_file(p, { 1, 2 }, { { 1, 2 }, { 3 } }, "t", { "a", "b" }, e); },
          "[write_1D_joined_XY_tecplot_file]  Value column 2 holds 1 values, fewer than the 2 time points!" },
        { "generic empty values", [&](const std::string & p, std::string & e) {
              return write_XY_generic_file(p, { 1 }, {}, "t", "v", e); },
          "[write_XY_generic_file]  Time point vector or value vector is empty!" },
        { "triplet lengths 4 4 3", [&](const std::string & p, std::string & e) {
              // No vector is empty here, so the comparison of lengths is what has to refuse the
              // call.
              return write_3D_triplet_format_file(p, { 1, 2, 3, 4 }, { 1, 2, 3, 4 }, { 1, 2, 3 }, "a", "b", "c", e); },
          "[write_3D_triplet_format_file]  Size mismatch of data vectors!" },
        { "triplet empty second column", [&](const std::string & p, std::string & e) {
              // Lengths 2, 0 and 1 are both unequal and partly empty. The expected text fixes the
              // order of the checks: emptiness is reported before a size mismatch.
              return write_3D_triplet_format_file(p, { 1, 2 }, {}, { 1 }, "a", "b", "c", e); },
          "[write_3D_triplet_format_file]  A data vector is empty!" },
        { "field empty", [&](const std::string & p, std::string & e) {
              return write_1D_tecplot_field_file(p, TWO_IN_A_ROW, { 0, 1 }, { 1 }, {}, "t", "v", e); },
          "[write_1D_tecplot_field_file]  Time point vector or value vector is empty!" },
        { "field selection past the geometry", [&](const std::string & p, std::string & e) {
              // The 7 in the message is the element number from the list, which counts from 0, not
              // a position in the list. The table has rows for 0 and 1 only.
              return write_1D_tecplot_field_file(p, TWO_IN_A_ROW, { 0, 7 }, { 1 }, { { 1, 2 } }, "t", "v", e); },
          "[write_1D_tecplot_field_file]  Number 7 of the selection list has no row in the element geometry table!" },
        { "field short selection", [&](const std::string & p, std::string & e) {
              // One selection entry faces two values per row, so the second value would have no
              // coordinates.
              return write_1D_tecplot_field_file(p, TWO_IN_A_ROW, { 0 }, { 1 }, { { 1, 2 } }, "t", "v", e); },
          "[write_1D_tecplot_field_file]  The selection list holds 1 entries, fewer than the 2 values of a row!" },
        { "field short later row", [&](const std::string & p, std::string & e) {
              // The first row sets the expected width. The second row is shorter and is refused,
              // although the first could have been written.
              return write_1D_tecplot_field_file(p, TWO_IN_A_ROW, { 0, 1 }, { 1, 2 }, { { 1, 2 }, { 3 } }, "t", "v", e); },
          "[write_1D_tecplot_field_file]  Value row 2 holds 1 values, expected at least 2!" },
        { "flux empty", [&](const std::string & p, std::string & e) {
              // Geometry and selection are empty as well, yet the message is about times and
              // values, so that check comes first.
              return write_1D_tecplot_flux_file(p, {}, {}, {}, {}, "t", "v", e); },
          "[write_1D_tecplot_flux_file]  Time point vector or value vector is empty!" },
        { "joined general empty", [&](const std::string & p, std::string & e) {
              return write_1D_joined_tecplot_file(p, TWO_IN_A_ROW, { 0, 1 }, { 1 }, {}, "t", {}, e); },
          "[write_1D_joined_tecplot_file]  Time point vector or value vector is empty!" },
        { "joined general short second file", [&](const std::string & p, std::string & e) {
              // Values are nested by file, time and position. The second file has one row for two
              // times; the text is the row check of the other writers, prefixed with the number of
              // the file, counted from 1.
              return write_1D_joined_tecplot_file(p, TWO_IN_A_ROW, { 0, 1 }, { 1, 2 },
                                                  { { { 1, 2 }, { 3, 4 } }, { { 1, 2 } } }, "t", { "a", "b" }, e); },
          "[write_1D_joined_tecplot_file]  Joined file 2: Fewer value rows (1) than time points (2)!" },
        { "surface one time point", [&](const std::string & p, std::string & e) {
              // Surface cells span two neighbouring time points, so a single one cannot form a
              // surface and is refused.
              return write_1D_tecplot_surface_plot_file(p, TWO_IN_A_ROW, { 0, 1 }, { 1 }, { { 1, 2 } }, "t", "v", false, e); },
          "[write_1D_tecplot_surface_plot_file]  Time point vector or value vector is too small!" },
        { "surface on a one-row geometry table", [&](const std::string & p, std::string & e) {
              // Number 0 is found and number 1 is not, so the whole selection has to be checked
              // and not just its first entry.
              return write_1D_tecplot_surface_plot_file(p, { element(0, 0, 0, 0, 0) }, { 0, 1 }, { 1, 2 },
                                                        { { 1, 2 }, { 3, 4 } }, "t", "v", false, e); },
          "[write_1D_tecplot_surface_plot_file]  Number 1 of the selection list has no row in the element geometry table!" },
    };
    TempFolder dir;
    const std::string path = dir.file("existing.dat");
    for (const Case & c : cases) {
        // The content is restored for each case, so a writer that damaged the file would not make
        // the later cases fail too.
        test_support::writeFile(path, "old content");
        // The starting text shows that the message replaces what was in the string and is not
        // appended to it.
        std::string err = "keep";
        EXPECT_FALSE(c.write(path, err)) << c.name;
        EXPECT_EQ(err, c.message) << c.name;
        EXPECT_EQ(readFile(path), "old content") << c.name;
        // Listing the folder also catches a leftover file under another name, which reading the
        // old file back would miss.
        EXPECT_EQ(dir.entries(), std::vector<std::string>{ "existing.dat" }) << c.name;
    }
}

TEST(WriterChecks, StreamFailureNamesTheFileAndTheCause) {
    TempFolder dir;
    const std::string path = dir.file("no/such/folder/joined.dat");
    std::string err = "keep";
    EXPECT_FALSE(write_1D_joined_XY_tecplot_file(path, { 1 }, { { 1 } }, "t", { "a" }, err));
    // A result of 0 from find means that the message starts with this text. The cause is looked
    // for separately, since it is the system's wording and follows the quoted path.
    EXPECT_EQ(err.find("[write_1D_joined_XY_tecplot_file]  Can't create file '" + path + "': "), 0u) << err;
    EXPECT_NE(err.find("No such file or directory"), std::string::npos) << err;
}

// --- profiles ---------------------------------------------------------------------

TEST(ProfileWriters, FieldPlotZonesAndNumberPrecision) {
    TempFolder dir;
    const std::string path = dir.file("f.dat");
    std::string err;
    // The first time has seven digits to show two precisions: the zone title rounds it to
    // 0.123457, the data column keeps 0.1234567. The second zone takes X and Y from zone 1 through
    // VARSHARELIST, so its lines hold only time and value. Only first-zone lines end in a space
    // before the newline.
    ASSERT_TRUE(write_1D_tecplot_field_file(path, TWO_IN_A_ROW, { 0, 1 }, { 0.1234567, 0.2 }, { { 1, 2 }, { 3, 4 } },
                                            "Time [h]", "T [C]", err)) << err;
    EXPECT_EQ(readFile(path),
              "TITLE=\"Morvena 5 Field Output - T [C]\"\n"
              "VARIABLES= \"X\",  \"Y\", \"Time [h]\",  \"T [C]\"\n"
              "ZONE I=2, T=\"Time 0.123457\", DATAPACKING=POINT\n" +
              pad("0.05", 12) + " \t" + pad("0.3", 12) + " \t0.1234567 \t1 \n" +
              pad("0.15", 12) + " \t" + pad("0.3", 12) + " \t0.1234567 \t2 \n"
              "\n"
              "ZONE I=2, T=\"Time 0.2\", DATAPACKING=POINT, VARSHARELIST=([1-2]=1)\n"
              "0.2 \t3\n"
              "0.2 \t4\n"
              "\n");
}

TEST(ProfileWriters, FluxPlotFirstZoneIsUnpadded) {
    TempFolder dir;
    const std::string path = dir.file("f.dat");
    const SidesTable sides = { side(0, 0.1, 0.3, 1, 0, true), side(1, 0.2, 0.3, 2, 0, true) };
    std::string err;
    // The selection is reversed on purpose. Value k belongs to selection entry k and not to row k
    // of the table, so 7 goes with side 1 at x = 0.2 and is written first.
    ASSERT_TRUE(write_1D_tecplot_flux_file(path, sides, { 1, 0 }, { 5 }, { { 7, 8 } }, "Time [h]", "q [W/m2]", err));
    EXPECT_EQ(readFile(path),
              "TITLE=\"Morvena 5 Flux Output - q [W/m2]\"\n"
              "VARIABLES= \"X\",  \"Y\", \"Time [h]\",  \"q [W/m2]\"\n"
              "ZONE I=2, T=\"Time 5\", DATAPACKING=POINT\n"
              "0.2 \t0.3 \t5 \t7\n"
              "0.1 \t0.3 \t5 \t8\n"
              "\n");
}

TEST(ProfileWriters, JoinedGeneralPlotUsesTheFirstFilesGeometry) {
    TempFolder dir;
    const std::string path = dir.file("j.dat");
    std::string err;
    // In the first zone, line one takes position 0 of time 1 from both files: 1 from a and 5 from
    // b. The coordinates are written once for all files, and these lines have no trailing space,
    // unlike the field plot.
    ASSERT_TRUE(write_1D_joined_tecplot_file(path, TWO_IN_A_ROW, { 0, 1 }, { 1, 2 },
                                             { { { 1, 2 }, { 3, 4 } }, { { 5, 6 }, { 7, 8 } } }, "Time [h]",
                                             { "a : T [C]", "b : T [C]" }, err)) << err;
    EXPECT_EQ(readFile(path),
              "TITLE=\"Morvena 5 Field Output\"\n"
              "VARIABLES= \"X\",  \"Y\", \"Time [h]\", \"a : T [C]\", \"b : T [C]\"\n"
              "ZONE I=2, T=\"Time 1\", DATAPACKING=POINT\n" +
              pad("0.05", 12) + " \t" + pad("0.3", 12) + " \t1 \t1 \t5\n" +
              pad("0.15", 12) + " \t" + pad("0.3", 12) + " \t1 \t2 \t6\n"
              "\n"
              "ZONE I=2, T=\"Time 2\", DATAPACKING=POINT, VARSHARELIST=([1-2]=1)\n"
              "2 \t3 \t7\n"
              "2 \t4 \t8\n"
              "\n");
}

TEST(ProfileWriters, SurfacePlotNodesAndCells) {
    const ElementTable row = { element(0, 0.05, 0.1, 0, 0), element(1, 0.15, 0.1, 1, 0),
                               element(2, 0.25, 0.1, 2, 0), element(3, 0.35, 0.1, 3, 0) };
    ValueRows values;
    for (int t = 0; t < 3; ++t) {
        // Inside the loop this name hides the element table called row. The value 10 * t + j
        // encodes time and position, so a node written in the wrong place shows in its number: 23
        // is time 2, position 3.
        std::vector<double> row;
        for (int j = 0; j < 4; ++j)
            row.push_back(10 * t + j);
        values.push_back(row);
    }
    TempFolder dir;
    const std::string path = dir.file("s.dat");
    std::string err;
    ASSERT_TRUE(write_1D_tecplot_surface_plot_file(path, row, { 0, 1, 2, 3 }, { 0, 1, 2 }, values, "Time [h]",
                                                   "T [C]", true, err)) << err;
    const std::vector<std::string> l = lines(readFile(path));
    // Three heading lines, 3 times x 4 positions = 12 nodes, 2 x 3 = 6 cells and the closing blank
    // line. No blank line separates nodes from cells here.
    ASSERT_EQ(l.size(), 3u + 12u + 6u + 1u);
    EXPECT_EQ(l[1], "VARIABLES= \"X\", \"Time [h]\", \"T [C]\"");
    EXPECT_EQ(l[2], "ZONE T=\"Surface plot\", N=12, E=6, DATAPACKING=POINT, ZONETYPE=FEQUADRILATERAL");
    EXPECT_EQ(l[3], pad("0.05", 12) + " \t" + pad("0", 12) + " \t0 ");
    EXPECT_EQ(l[14], pad("0.35", 12) + " \t" + pad("2", 12) + " \t23 ");
    // Nodes count from 1 and run through all positions of a time before the next time, so node = 4
    // * t + j + 1. A cell goes round its corners: positions 0 and 1 at time 0, then 1 and 0 at
    // time 1. The last cell, t = 1 and j = 2, gives 7 8 12 11.
    EXPECT_EQ(l[15], "1 2 6 5");
    EXPECT_EQ(l[20], "7 8 12 11");
    EXPECT_EQ(l[21], "");
}

TEST(ProfileWriters, SurfacePlotDirectionComesFromTheListedElements) {
    // a 2 x 3 grid: elements 0 and 1 side by side in the top row, the
    // profile lists the right column (elements 1, 3, 5) top to bottom
    const ElementTable grid = { element(0, 0.05, 0.5, 0, 0), element(1, 0.15, 0.5, 1, 0),
                                element(2, 0.05, 0.3, 0, 1), element(3, 0.15, 0.3, 1, 1),
                                element(4, 0.05, 0.1, 0, 2), element(5, 0.15, 0.1, 1, 2) };
    TempFolder dir;
    const std::string path = dir.file("s.dat");
    std::string err;
    // Elements 1 and 3 share x = 0.15 and differ in y, so the axis must be Y. Rows 0 and 1 of the
    // table lie side by side and would wrongly give X.
    ASSERT_TRUE(write_1D_tecplot_surface_plot_file(path, grid, { 1, 3, 5 }, { 0, 1 }, { { 1, 2, 3 }, { 4, 5, 6 } },
                                                   "t", "v", false, err)) << err;
    std::vector<std::string> l = lines(readFile(path));
    EXPECT_EQ(l[1], "VARIABLES= \"Y\", \"t\", \"v\"");
    // The second node is element 3 at the first time: its y of 0.3, time 0 and value 2.
    EXPECT_EQ(l[4], pad("0.3", 12) + " \t" + pad("0", 12) + " \t2 ");

    // a single position of a vertical construction: rows 0 and 1 decide; E=0
    const ElementTable column = { element(0, 0.05, 0.3, 0, 0), element(1, 0.05, 0.1, 0, 1) };
    // With one listed element there is no second one to compare it with. One position at two times
    // gives N = 2 nodes but (2 - 1) * (1 - 1) = 0 cells.
    ASSERT_TRUE(write_1D_tecplot_surface_plot_file(path, column, { 1 }, { 0, 1 }, { { 1 }, { 2 } }, "t", "v", false, err));
    l = lines(readFile(path));
    EXPECT_EQ(l[1], "VARIABLES= \"Y\", \"t\", \"v\"");
    EXPECT_EQ(l[2], "ZONE T=\"Surface plot\", N=2, E=0, DATAPACKING=POINT, ZONETYPE=FEQUADRILATERAL");
    // Three heading lines, two nodes and the blank line: without cells, no cell line may appear.
    EXPECT_EQ(l.size(), 6u);
}

// --- two-dimensional outputs --------------------------------------------------------

namespace {

/// Four elements of a 2 x 2 block: 0 (column 0, row 0), 1 (0, 1), 2 (1, 0), 3 (1, 1).
Morvena5OutputData block2x2() {
    Morvena5OutputData d;
    d.m_elementGeometry = { element(0, 0.05, 0.3, 0, 0), element(1, 0.05, 0.1, 0, 1),
                            element(2, 0.15, 0.3, 1, 0), element(3, 0.15, 0.1, 1, 1) };
    d.m_nums = { 0, 1, 2, 3 };
    // The outer index is the column and the inner one the row, so { 0, 1 } is the left column from
    // top to bottom.
    d.m_elementMatrix = { { 0, 1 }, { 2, 3 } };
    d.m_timePoints = { 2.5, 3 };
    // The second row is one value short. The field plot accepts this in a later row and writes
    // 1e-100 for the missing value, whereas a short first row is refused.
    d.m_values = { { 1, 2, 3, 4 }, { 5, 6, 7 } };
    return d;
}

} // namespace

TEST(TwoDimensionalWriters, FieldPlotOfABlockIsExact) {
    TempFolder dir;
    const std::string path = dir.file("fe.dat");
    std::string err;
    // The cell "1 2 4 3" is elements 0, 1, 3, 2 plus one: down the left column, then up the right
    // one, so that the edges do not cross. The second zone shares both coordinates and
    // connectivity with the first, which leaves one value per line.
    ASSERT_TRUE(write_2D_tecplot_field_file(path, block2x2(), "Time [h]", "T [C]", false, err)) << err;
    EXPECT_EQ(readFile(path),
              "TITLE=\"Morvena 5 Output - T [C]\"\n"
              "VARIABLES= \"X\",  \"Y\", \"T [C]\"\n"
              "ZONE T=\"Time [h] = 2.5\", N=4, E=1, DATAPACKING=POINT, ZONETYPE=FEQUADRILATERAL\n"
              "0.05 \t0.3 \t1\n0.05 \t0.1 \t2\n0.15 \t0.3 \t3\n0.15 \t0.1 \t4\n"
              "\n"
              "1 2 4 3\n"
              "\n"
              "ZONE T=\"Time [h] = 3\", N=4, E=1, DATAPACKING=POINT, ZONETYPE=FEQUADRILATERAL, "
              "VARSHARELIST=([1-2]=1), CONNECTIVITYSHAREZONE=1\n"
              "5\n6\n7\n1e-100\n"
              "\n");
    // the binary flag changes nothing
    const std::string first = readFile(path);
    ASSERT_TRUE(write_2D_tecplot_field_file(path, block2x2(), "Time [h]", "T [C]", true, err));
    EXPECT_EQ(readFile(path), first);
}

TEST(TwoDimensionalWriters, FieldPlotChecksMatrixAndSelection) {
    // A plain function pointer is enough because the lambdas below capture nothing; one with a
    // capture would not convert.
    struct Case { const char * name; void (*damage)(Morvena5OutputData &); std::string message; };
    // In the third case element 3 is also missing from the selection, yet the message names number
    // 9: the selection is checked against the geometry before the matrix is checked against the
    // selection.
    const Case cases[] = {
        { "no matrix", [](Morvena5OutputData & d) { d.m_elementMatrix.clear(); },
          "[write_2D_tecplot_field_file]  Element matrix not created for output file!" },
        { "empty first column", [](Morvena5OutputData & d) { d.m_elementMatrix[0].clear(); },
          "[write_2D_tecplot_field_file]  Element matrix not created for output file!" },
        { "selection past the geometry", [](Morvena5OutputData & d) { d.m_nums[3] = 9; },
          "[write_2D_tecplot_field_file]  Number 9 of the selection list has no row in the element geometry table!" },
        { "matrix element not listed", [](Morvena5OutputData & d) { d.m_nums = { 0, 1, 2 }; },
          "[write_2D_tecplot_field_file]  Element 3 of the element matrix is not in the selection list!" },
        { "short first row", [](Morvena5OutputData & d) { d.m_values.replaceRow(0, { 1, 2, 3 }); },
          "[write_2D_tecplot_field_file]  Value row 1 holds 3 values, expected at least 4!" },
    };
    TempFolder dir;
    for (const Case & c : cases) {
        // A new block for each case keeps the damage of one from reaching the next.
        Morvena5OutputData d = block2x2();
        c.damage(d);
        std::string err;
        EXPECT_FALSE(write_2D_tecplot_field_file(dir.file("x.dat"), d, "t", "v", false, err)) << c.name;
        EXPECT_EQ(err, c.message) << c.name;
    }
    // No file existed beforehand, so the folder must still be empty after all the refusals.
    EXPECT_TRUE(dir.entries().empty());
}

TEST(TwoDimensionalWriters, VectorPlotOfOneSideBetweenTwoElements) {
    Morvena5OutputData d;
    d.m_elementGeometry = { element(0, 0.05, 0.1, 0, 0), element(1, 0.15, 0.1, 1, 0) };
    d.m_sidesGeometry = { side(0, 0.1, 0.1, 1, 0, true) };
    // Here the selection holds side numbers, not element numbers.
    d.m_nums = { 0 };
    d.m_timePoints = { 0, 60 };
    d.m_values = { { 2 }, { -4 } };
    TempFolder dir;
    const std::string path = dir.file("v.dat");
    std::string err;
    // A component is half the sum of the two opposite faces, and a face without a value counts as
    // zero. The side value 2 thus gives 1 in both neighbours, and -4 gives -2. The total is the
    // length of the vector and so stays positive: 2.
    ASSERT_TRUE(write_2D_vector_tecplot_file(path, d, "Time [s]", "Heat flux [W/m2]", false, err)) << err;
    EXPECT_EQ(readFile(path),
              "TITLE=\"Morvena 5 Flux Output - Heat flux [W/m2]\"\n"
              "VARIABLES= \"X\",  \"Y\", \"Time [s]\",  \"Heat flux [W/m2] X-Flux\", \"Heat flux [W/m2] Y-Flux\",  "
              "\"Heat flux [W/m2] Total-Flux\"\n"
              "ZONE I=2, T=\"Time 0\", DATAPACKING=POINT\n"
              "0.05 \t0.1 \t0 \t1 \t0 \t1\n"
              "0.15 \t0.1 \t0 \t1 \t0 \t1\n"
              "\n"
              "ZONE I=2, T=\"Time 60\", DATAPACKING=POINT, VARSHARELIST=([1-2]=1)\n"
              "60 \t-2 \t0 \t2\n"
              "60 \t-2 \t0 \t2\n"
              "\n");
}

TEST(TwoDimensionalWriters, VectorPlotOfAnInteriorCellAndAGridAwayFromTheOrigin) {
    // a 3 x 3 block of elements in grid columns 2..4 and rows 5..7; all
    // faces around the centre cell (3, 6) are listed
    Morvena5OutputData d;
    // The number is the table size before the insertion, so elements count up row by row and the
    // centre cell (3, 6) is number 4. Coordinates equal the grid indices, which makes each output
    // line show its own cell.
    for (int r = 5; r <= 7; ++r)
        for (int c = 2; c <= 4; ++c)
            d.m_elementGeometry.push_back(element(static_cast<int>(d.m_elementGeometry.size()), c, r, c, r));
    d.m_sidesGeometry = { side(0, 0, 0, 3, 6, true), side(1, 0, 0, 4, 6, true),     // left, right
                          side(2, 0, 0, 3, 6, false), side(3, 0, 0, 3, 7, false),   // low, high row
                          side(4, 0, 0, 2, 5, true) };                               // not listed
    // Side 4 is in the table but not listed, so it must not bring its neighbour cell (2, 5) into
    // the output.
    d.m_nums = { 0, 1, 2, 3 };
    d.m_timePoints = { 1 };
    d.m_values = { { 3, 5, 6, 2 } };
    TempFolder dir;
    const std::string path = dir.file("v.dat");
    std::string err;
    ASSERT_TRUE(write_2D_vector_tecplot_file(path, d, "t", "q", false, err)) << err;
    const std::vector<std::string> l = lines(readFile(path));
    // cells (2,6) [right face 0], (3,5) [high face 2], (3,6) [all four], (3,7) [low face 3], (4,6) [left face 1]
    ASSERT_EQ(l[2], "ZONE I=5, T=\"Time 1\", DATAPACKING=POINT");
    // Cells come column by column and by row within a column. Only the five that touch a listed
    // face are written, out of nine. This one has just its right face: 3 / 2 = 1.5.
    EXPECT_EQ(l[3], "2 \t6 \t1 \t1.5 \t0 \t1.5");
    EXPECT_EQ(l[4], "3 \t5 \t1 \t0 \t3 \t3");
    // X is (3 + 5) / 2 = 4 and Y is (6 + 2) / 2 = 4, so the total is the root of 32, written with
    // fifteen digits.
    EXPECT_EQ(l[5], "3 \t6 \t1 \t4 \t4 \t5.65685424949238");
    EXPECT_EQ(l[6], "3 \t7 \t1 \t0 \t1 \t1");
    EXPECT_EQ(l[7], "4 \t6 \t1 \t2.5 \t0 \t2.5");
}

TEST(TwoDimensionalWriters, VectorPlotRefusesSideNumbersOutsideTheSidesTable) {
    Morvena5OutputData d;
    d.m_elementGeometry = { element(0, 0.05, 0.1, 0, 0), element(1, 0.15, 0.1, 1, 0) };
    d.m_sidesGeometry = { side(0, 0.1, 0.1, 1, 0, true) };
    // The first number is valid and the second far outside the one-row table, so it must be
    // refused before it is used as an index.
    d.m_nums = { 0, 1000000 };
    d.m_timePoints = { 0 };
    d.m_values = { { 2, 3 } };
    TempFolder dir;
    std::string err;
    EXPECT_FALSE(write_2D_vector_tecplot_file(dir.file("v.dat"), d, "t", "q", false, err));
    EXPECT_EQ(err, "[write_2D_vector_tecplot_file]  Number 1000000 of the selection list has no row in the sides "
                   "geometry table!");
    // Both numbers are valid now, so the call gets as far as the check of the rows. Naming a side
    // twice is not what gets refused: the expected message is about the short second row.
    d.m_nums = { 0, 0 };
    d.m_values = { { 2, 3 }, { 1 } };
    d.m_timePoints = { 0, 1 };
    EXPECT_FALSE(write_2D_vector_tecplot_file(dir.file("v.dat"), d, "t", "q", false, err));
    EXPECT_EQ(err, "[write_2D_vector_tecplot_file]  Value row 2 holds 1 values, expected at least 2!");
    EXPECT_TRUE(dir.entries().empty());
}

// --- number text ---------------------------------------------------------------------

TEST(NumberText, EqualsPrintfGeneralFormat) {
    // printf in the C locale (the test program does not change it) is the reference
    std::vector<double> values = { 0, -0.0, 1, -1, 0.1, 1.0 / 3, 2.0 / 3, 3600, 86400, 1e-4, 1e-5, 0.00012345,
                                   123456, 1234567, 999999.5, 9999995, 1e15, 1e16, 123456789012345.0,
                                   1234567890123456.0, 0.1 + 0.2, 1e300, -1e-300, 5e-324, 1.7976931348623157e308,
                                   std::numeric_limits<double>::infinity(), 20.5, -3.125e-5, 12.34567, 100.0 };
    // The fixed start value makes each run test the same numbers, so a failure can be repeated.
    // The multiplication below may overflow, which for an unsigned type simply wraps.
    unsigned long long seed = 42;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        // The exponent ranges from -20 to 19 and the mantissa from 0 to just under 1000, so the
        // values fall on both sides of the switch between plain and exponent notation.
        const int exponent = static_cast<int>((seed >> 40) % 40) - 20;
        const double mantissa = static_cast<double>((seed >> 11) % 100000000) / 1e5;
        values.push_back(((seed & 1) ? -1 : 1) * mantissa * std::pow(10.0, exponent));
        // Rounding first leaves at most five decimals and values up to 10.
        values.push_back(std::round(mantissa * 1e3) / 1e5);     // few digits: the fast path
    }
    // NaN is missing from the list because the writers spell it in their own way, which differs
    // from printf.
    for (double v : values) {
        // These are the two precisions the writers use: six digits for zone titles, fifteen for
        // data. Rounding can change the notation: 999999.5 becomes 1e+06 with six digits and stays
        // 999999.5 with fifteen.
        for (int digits : { 6, 15 }) {
            char expected[64];
            std::snprintf(expected, sizeof(expected), "%.*g", digits, v);
            std::string text;
            RESULTCONV::WriterStream::appendNumber(text, v, digits);
            // ASSERT stops at the first difference, so a general error gives one report and not
            // tens of thousands.
            ASSERT_EQ(text, expected) << "digits " << digits;
        }
    }
}
