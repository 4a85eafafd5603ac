// Output files: reading and writing, names, format look-up, element and side
// ranges, the last-value vector.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "base/Exception.h"
#include "model/MorOutputFile.h"
#include "model/MorOutputFormat.h"
#include "model/MorSelection.h"
#include "test_OutputSupport.h"

using MORVENA::MorElement;
using MORVENA::MorOutputFile;
using MORVENA::MorOutputFormat;
using MORVENA::MorSelection;
using MORVENA::MorSide;
using outputs_test::Calculation;
using outputs_test::RecordingHandler;

namespace {

// Returns the entry as project file text. The header stands at the given indent and the keyword
// lines two columns deeper.
std::string written(const MorOutputFile & f, unsigned int indent = 4) {
    std::ostringstream out;
    f.write(out, indent);
    return out.str();
}

// Builds an assignment by hand. The range runs from column c1, row r1 to column c2, row r2 with
// both ends included, so 0, 0, 2, 1 covers a grid of 3 columns by 2 rows. The locations matter
// only for flux outputs, where they choose the sides of each element.
MorSelection selection(int type, const std::string & name, int c1, int r1, int c2, int r2,
                       std::initializer_list<int> locations = {})
{
    MorSelection s(static_cast<MorSelection::assignment_t>(type));
    s.name = name;
    s.range.set(c1, r1, c2, r2);
    for (int l : locations)
        s.location.set(static_cast<std::size_t>(l));
    return s;
}

} // namespace

TEST(OutputFileTest, ReadsAndWritesTheEntry) {
    MorOutputFile f;
    f.read("NAME = f.out\nOUTPUT_GRID = g\nOUTPUT_FORMAT = fm\nSPECIES = NaCl\n");
    EXPECT_EQ(
        "    [OUTPUT_FILE]\n"
        "      NAME                     = f.out\n"
        "      OUTPUT_GRID              = g\n"
        "      OUTPUT_FORMAT            = fm\n"
        "      SPECIES                  = NaCl\n"
        "\n",
        written(f));
    // SPECIES is optional: its line is left out when the text is empty, because the reader refuses
    // a SPECIES keyword without a value.
    f.species.clear();
    EXPECT_EQ(std::string::npos, written(f).find("SPECIES"));
}

TEST(OutputFileTest, FileWithoutGridAndFormatRoundTrips) {
    MorOutputFile f;
    f.read("NAME = only.out\n");
    const std::string text = written(f, 0);
    // Unlike SPECIES, an empty grid name is still written, and the reader has to accept the empty
    // value.
    EXPECT_NE(std::string::npos, text.find("  OUTPUT_GRID              = \n"));
    MorOutputFile g;
    // The reader takes keyword lines only. The start skips the header line, and the length drops
    // the last newline, which would otherwise leave an empty line that read() refuses as a missing
    // keyword.
    g.read(text.substr(text.find('\n') + 1, text.size() - text.find('\n') - 2));
    EXPECT_EQ("only.out", g.name);
    EXPECT_TRUE(g.gridName.empty());
    EXPECT_TRUE(g.formatName.empty());
    EXPECT_EQ(text, written(g, 0));
}

TEST(OutputFileTest, IncompleteBlocksRoundTrip) {
    // blocks of a hand-edited project that read without error must read
    // again after a save; an empty value is never written where the reader
    // refuses one
    const char * const blocks[] = {
        "OUTPUT_GRID = g\nOUTPUT_FORMAT = fm\n",    // no NAME
        "FOO = 1\n",                                // nothing known at all
        "NAME = only.out\n",
    };
    for (const char * block : blocks) {
        SCOPED_TRACE(block);
        RecordingHandler rec;
        MorOutputFile f;
        f.read(block);
        const std::string text = written(f, 0);
        MorOutputFile g;
        // Stops at the first block that fails, since comparing members after an aborted read would
        // say nothing.
        ASSERT_NO_THROW(g.read(text.substr(text.find('\n') + 1, text.size() - text.find('\n') - 2))) << text;
        EXPECT_EQ(f.name, g.name);
        EXPECT_EQ(f.gridName, g.gridName);
        EXPECT_EQ(f.formatName, g.formatName);
        EXPECT_EQ(text, written(g, 0));
    }
}

TEST(OutputFileTest, ReadFailuresAndWarnings) {
    {
        RecordingHandler rec;
        MorOutputFile f;
        // Keywords are case sensitive. The lower case one is reported as a warning and skipped,
        // and reading goes on to the next line, so the name ends up as y.
        f.read("name = x\nNAME = y\n");
        EXPECT_EQ("y", f.name);
        const auto * w = rec.find("Invalid or deprecated keyword 'name' in this section!");
        ASSERT_NE(nullptr, w);
        EXPECT_EQ(3, w->level);
        EXPECT_EQ(ZBL::MSG_WARNING, w->type);
    }
    struct Case { const char * text; const char * reported; };
    // Each text fails for a different reason: an empty line inside the block, a keyword without a
    // value, and a name that would lead out of the result folder.
    const Case cases[] = {
        {"NAME = a\n\n", "Expected keyword, got ''!"},
        {"SPECIES =\n", "Missing value for keyword 'SPECIES'!"},
        {"NAME = ../../etc/passwd\n", "Invalid output file name '../../etc/passwd', expected a file name without folder!"},
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.text);
        RecordingHandler rec;
        MorOutputFile f;
        try {
            f.read(c.text);
            FAIL() << "no exception";
        }
        catch (ZBL::Exception & ex) {
            // The exception carries just the summary with a single message. The actual cause goes
            // to the message handler, so a caller that shows only the exception text loses it.
            EXPECT_STREQ("Error reading output file definition data!", ex.what());
            EXPECT_STREQ("[MorOutputFile::read]", ex.location());
            EXPECT_EQ(1u, ex.messages().size());
        }
        ASSERT_NE(nullptr, rec.find(c.reported));
        EXPECT_EQ(ZBL::MSG_ERROR, rec.find(c.reported)->type);
        EXPECT_EQ(-1, rec.find(c.reported)->level);
    }
}

TEST(OutputFileTest, OnlyPlainFileNamesAreResultFiles) {
    // Dots are refused only when they make up the whole name, so a..b.out passes while .. does
    // not. A colon is accepted in temp:1.out but not behind a single leading letter, where it
    // reads as a drive. Both kinds of slash are refused.
    const char * good[] = {"temp.out", "a..b.out", "x", ".hidden", "temp:1.out"};
    const char * bad[] = {"", ".", "..", "../x.out", "sub/x.out", "/tmp/x.out", "sub\\x.out", "C:x.out",
                          "c:\\x.out"};
    for (const char * n : good)
        EXPECT_TRUE(MorOutputFile::isPlainFileName(n)) << n;
    for (const char * n : bad)
        EXPECT_FALSE(MorOutputFile::isPlainFileName(n)) << n;
}

TEST(OutputFileTest, FindFormatIsExact) {
    std::vector<MorOutputFormat> formats;
    MorOutputFile f;
    f.formatName = "fmt";
    // An empty list gives a null pointer, not an exception, so callers have to check the result.
    EXPECT_EQ(nullptr, f.findFormat(formats));
    // Neither a different case nor a trailing blank counts as a match.
    formats.push_back(MorOutputFormat("FMT", 0, 0, 0, 0));
    formats.push_back(MorOutputFormat("fmt ", 0, 0, 0, 0));
    EXPECT_EQ(nullptr, f.findFormat(formats));
    formats.push_back(MorOutputFormat("fmt", 1, 0, 0, 0));
    formats.push_back(MorOutputFormat("fmt", 0, 0, 0, 0));
    // Of two formats with the same name the first one wins, here index 2 before index 3. The
    // result points into the vector, so it is valid only until the vector grows, which is why the
    // address is taken after the last push_back.
    EXPECT_EQ(&formats[2], f.findFormat(formats));
    const std::vector<MorOutputFormat> & cformats = formats;
    EXPECT_EQ(&formats[2], f.findFormat(cformats));
    EXPECT_EQ(&formats[0], MorOutputFile::findFormat("FMT", cformats));
}

TEST(OutputFileTest, FormatAndGridMustBeAssigned) {
    MorOutputFile f;
    try {
        // The accessors throw while the pointer is still null, so code that uses them before the
        // links are set gets a message and not a crash.
        f.fmt();
        FAIL();
    }
    catch (ZBL::Exception & ex) {
        EXPECT_STREQ("Output format not assigned yet!", ex.what());
        EXPECT_STREQ("[MorOutputFormat::fmt]", ex.location());
    }
    try {
        f.grid();
        FAIL();
    }
    catch (ZBL::Exception & ex) {
        EXPECT_STREQ("Output grid not assigned yet!", ex.what());
        EXPECT_STREQ("[MorOutputFormat::grid]", ex.location());
    }
    try {
        // The size depends on the type of the format, so without a format there is no length to
        // choose and the call has to fail.
        f.initLastValueVector(5, 7);
        FAIL();
    }
    catch (ZBL::Exception & ex) {
        EXPECT_STREQ("Format pointer not initialized!", ex.what());
        EXPECT_STREQ("[MorOutputFile::initLastValueVector]", ex.location());
    }
}

TEST(OutputFileTest, LastValueVectorIsSizedByTheFormatType) {
    MorOutputFormat flux("flux", MorOutputFormat::FLUX, 0, 0, 1);
    MorOutputFormat field("field", MorOutputFormat::FIELD, 0, 0, 1);
    MorOutputFile f;
    f.format = &flux;
    // Starts with old values of another length and a non-zero output time, to show that the call
    // replaces the content and resets the time as well as changing the size.
    f.lastValues.assign(3, 8.0);
    f.lastOutputTime = 100;
    f.initLastValueVector(5, 7);
    // A flux format takes the second count, 7, and a field format the first, 5. Switching the
    // format therefore requires another call before the values are used.
    EXPECT_EQ(std::vector<double>(7, 0.0), f.lastValues);
    EXPECT_EQ(0, f.lastOutputTime);
    f.format = &field;
    f.initLastValueVector(5, 7);
    EXPECT_EQ(std::vector<double>(5, 0.0), f.lastValues);
}

TEST(OutputFileTest, FieldRangesListEveryElementOnce) {
    Calculation calc({0.1, 0.1, 0.1}, {0.5, 0.5});   // 3 columns by 2 rows
    MorOutputFormat field("f", MorOutputFormat::FIELD, 0, 0, 0);
    MorOutputFile f;
    f.name = "t.out";
    f.format = &field;
    // Only assignments that carry the name of the file and are output assignments count. The first
    // covers columns 1 to 2 and the last columns 0 to 1, each with 4 elements. Column 1 is in
    // both, so 4 + 4 - 2 = 6 elements remain.
    std::vector<MorSelection> assignments = {
        selection(MorSelection::FIELDOUTPUT, "t.out", 1, 0, 2, 1),
        selection(MorSelection::FIELDOUTPUT, "other.out", 0, 0, 2, 1),
        selection(MorSelection::MATERIAL, "t.out", 0, 0, 2, 1),
        selection(MorSelection::FLUXOUTPUT, "t.out", 0, 0, 1, 1),   // the format decides: elements
    };
    f.assignRanges(calc.elements, calc.numbers, assignments);
    ASSERT_EQ(6u, f.elements.size());
    // The list follows the order of the element vector, not the order of the assignments: the
    // first assignment starts at column 1, yet element 0 comes first.
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(&calc.elements[i], f.elements[i]);
    EXPECT_TRUE(f.sides.empty());

    // a second call keeps the entries and still lists each element once
    f.assignRanges(calc.elements, calc.numbers, assignments);
    EXPECT_EQ(6u, f.elements.size());
}

TEST(OutputFileTest, CellsWithoutElementAreSkipped) {
    Calculation calc({0.1, 0.1}, {0.5});
    // A negative number marks a cell of the grid that holds no element. Such a cell may lie inside
    // an assigned range and is passed over without an error, so only the element of column 1 is
    // left.
    calc.numbers.at(0, 0) = -1;
    MorOutputFormat field("f", MorOutputFormat::FIELD, 0, 0, 0);
    MorOutputFile f;
    f.name = "t.out";
    f.format = &field;
    f.assignRanges(calc.elements, calc.numbers, {selection(MorSelection::FIELDOUTPUT, "t.out", 0, 0, 1, 0)});
    ASSERT_EQ(1u, f.elements.size());
    EXPECT_EQ(&calc.elements[1], f.elements[0]);
}

TEST(OutputFileTest, FluxRangesListTheChosenSides) {
    Calculation calc({0.1, 0.1, 0.1}, {0.5, 0.5});
    MorOutputFormat flux("q", MorOutputFormat::FLUX, 0, 0, 0);
    MorOutputFile f;
    f.name = "q.out";
    f.format = &flux;

    // two horizontally adjacent elements, LEFT and RIGHT: their shared side once
    f.assignRanges(calc.elements, calc.numbers,
                   {selection(MorSelection::FLUXOUTPUT, "q.out", 0, 0, 1, 0, {MorSelection::LEFT, MorSelection::RIGHT})});
    // Two elements with two sides each would give four entries. The side between them is the right
    // side of one and the left side of the other, so three remain.
    std::vector<MorSide *> expected = {calc.element(0, 0).leftSide, calc.element(0, 0).rightSide,
                                       calc.element(1, 0).rightSide};
    // The sides are kept sorted by address, so the expected list has to be sorted in the same way
    // before the two vectors can be compared.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, f.sides);
    // Neighbours link to the same side object, which is what allows duplicates to be found by
    // comparing pointers.
    EXPECT_EQ(calc.element(0, 0).rightSide, calc.element(1, 0).leftSide);

    // the left edge of the construction: the boundary sides of the first column
    MorOutputFile left;
    // Uses a fresh file, because assignRanges adds to the entries already present and the sides
    // from above would be counted too.
    left.name = "q.out";
    left.format = &flux;
    left.assignRanges(calc.elements, calc.numbers,
                      {selection(MorSelection::FLUXOUTPUT, "q.out", 0, 0, 0, 1, {MorSelection::LEFT})});
    ASSERT_EQ(2u, left.sides.size());
    // Sides on the left edge are vertical, lie at x = 0 and have no element1, since there is
    // nothing to the left of them. Code that follows the links of a listed side must expect null.
    for (MorSide * s : left.sides) {
        EXPECT_FALSE(s->horizontal);
        EXPECT_EQ(0, s->x);
        EXPECT_EQ(nullptr, s->element1);
    }

    // ELEMENT alone gives no sides
    MorOutputFile none;
    none.name = "q.out";
    none.format = &flux;
    none.assignRanges(calc.elements, calc.numbers,
                      {selection(MorSelection::FLUXOUTPUT, "q.out", 0, 0, 2, 1, {MorSelection::ELEMENT})});
    EXPECT_TRUE(none.sides.empty());
    EXPECT_TRUE(none.elements.empty());

    // a missing side link is skipped
    calc.element(2, 1).bottomSide = nullptr;
    MorOutputFile bottom;
    bottom.name = "q.out";
    bottom.format = &flux;
    bottom.assignRanges(calc.elements, calc.numbers,
                        {selection(MorSelection::FLUXOUTPUT, "q.out", 0, 1, 2, 1, {MorSelection::BOTTOM})});
    // The range covers the three elements of row 1. One of them has lost its bottom link, so two
    // sides are left and no null pointer enters the list.
    EXPECT_EQ(2u, bottom.sides.size());
}

TEST(OutputFileTest, RangeErrorsAreReportedAndSummarised) {
    Calculation calc({0.1, 0.1, 0.1}, {0.5, 0.5});
    MorOutputFormat field("f", MorOutputFormat::FIELD, 0, 0, 0);
    struct Case { MorSelection sel; bool withFormat; const char * reported; };
    // Columns count from zero, so column 3 of a grid with 3 columns is the first one outside. The
    // second case has a valid range but no format, and without it the call cannot decide between
    // elements and sides.
    const Case cases[] = {
        {selection(MorSelection::FIELDOUTPUT, "t.out", 0, 0, 3, 1), true,
         "Matrix index [3,0] out of range! Matrix dimensions are [3,2]."},
        {selection(MorSelection::FIELDOUTPUT, "t.out", 0, 0, 0, 0), false, "Output format not assigned yet!"},
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.reported);
        RecordingHandler rec;
        MorOutputFile f;
        f.name = "t.out";
        if (c.withFormat)
            f.format = &field;
        try {
            f.assignRanges(calc.elements, calc.numbers, {c.sel});
            FAIL() << "no exception";
        }
        catch (ZBL::Exception & ex) {
            EXPECT_STREQ("Error while assigning outputs!", ex.what());
            EXPECT_STREQ("[MorOutputFile::assignRanges]", ex.location());
        }
        // As with read(), the specific reason is found in the recorded messages, while the
        // exception holds the summary.
        ASSERT_NE(nullptr, rec.find(c.reported));
        EXPECT_EQ("[MorOutputFile::assignRanges]", rec.find(c.reported)->functionId);
    }

    // an element number beyond the element vector is refused, not followed
    RecordingHandler rec;
    // The grid has 3 * 2 = 6 elements with indices 0 to 5, so 99 must be caught before it is used
    // as an index.
    calc.numbers.at(0, 0) = 99;
    MorOutputFile f;
    f.name = "t.out";
    f.format = &field;
    EXPECT_THROW(f.assignRanges(calc.elements, calc.numbers,
                                {selection(MorSelection::FIELDOUTPUT, "t.out", 0, 0, 0, 0)}), ZBL::Exception);
}

TEST(OutputFileTest, UnnamedOutputsGetNoRange) {
    Calculation calc({0.1}, {0.5});
    MorOutputFormat field("f", MorOutputFormat::FIELD, 0, 0, 0);
    MorOutputFile f;
    f.name = "t.out";
    f.format = &field;
    // Assignment names are compared with case, so T.OUT does not belong to t.out. A file without a
    // matching assignment is no error and simply keeps an empty list.
    f.assignRanges(calc.elements, calc.numbers, {selection(MorSelection::FIELDOUTPUT, "T.OUT", 0, 0, 0, 0)});
    EXPECT_TRUE(f.elements.empty());
}
