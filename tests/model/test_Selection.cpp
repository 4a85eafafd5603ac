/*
 * Checks how a selection, which ties a name to a cell range and optional location flags, is read
 * from and written to its text block, compared, shown as text and exported as XML. Text tests
 * mostly write a block, cut off its header line and read the rest into a new object. Failure tests
 * capture the messages and check them together with the exception and the fields left behind.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "base/Exception.h"
#include "model/MorSelection.h"

#include "ConditionTestSupport.h"

using MORVENA::MorSelection;
using condition_test::CaptureHandler;
using condition_test::line;
using condition_test::written;

namespace {

MorSelection readSelection(const std::string & text) {
    MorSelection s;
    s.read(text);
    return s;
}

} // namespace


TEST(Selection, ConstructorsGiveNoneOrZeroRange) {
    MorSelection none;
    // NUM_A is the end marker of the types, as the loop over them further down shows, so it stands
    // for no type. The range of -1 goes with it, while a selection built with a type starts at
    // cell 0.
    EXPECT_EQ(none.type, MorSelection::NUM_A);
    EXPECT_EQ(none.range.left, -1);
    EXPECT_EQ(none.range.bottom, -1);
    EXPECT_TRUE(none.location.none());

    MorSelection mat(MorSelection::MATERIAL);
    EXPECT_EQ(mat.type, MorSelection::MATERIAL);
    EXPECT_EQ(mat.range.left, 0);
    EXPECT_EQ(mat.range.bottom, 0);
    EXPECT_TRUE(mat.name.empty());
}


TEST(Selection, WritesBlockExactly) {
    MorSelection s(MorSelection::MATERIAL);
    s.name = "Brick";
    // The order is left, top, right, bottom, and the block lists the numbers in the same order.
    s.range.set(0, 3, 12, 3);
    EXPECT_EQ(written(s, 2),
              "  [SELECTION]\n"
              "    TYPE                     = MATERIAL\n"
              "    RANGE                    = 0 3 12 3\n"
              "    NAME                     = Brick\n"
              "\n");
}


TEST(Selection, ReadsAndWritesLocationsAndSynonyms) {
    MorSelection s = readSelection("TYPE = OUTPUT\nRANGE = 0 3 12 3\nNAME = out.d6o\nLOCATION = LEFT TOP\n");
    EXPECT_EQ(s.type, MorSelection::FIELDOUTPUT);
    EXPECT_EQ(s.referenceId, 0);
    EXPECT_TRUE(s.location.test(MorSelection::LEFT));
    EXPECT_TRUE(s.location.test(MorSelection::TOP));
    EXPECT_EQ(s.location.count(), 2u);
    // Taken before the second read, so this text holds two flags and the first name. OUTPUT is
    // accepted as a synonym, but FIELDOUTPUT is written.
    const std::string text = written(s, 0);
    EXPECT_NE(text.find(line(2, "TYPE", "FIELDOUTPUT")), std::string::npos);
    EXPECT_NE(text.find(line(2, "LOCATION", "LEFT TOP ")), std::string::npos);

    // a second LOCATION line adds its flags; a keyword given twice keeps the later value
    s.read("LOCATION = BOTTOM\nNAME = other\n");
    EXPECT_EQ(s.location.count(), 3u);
    EXPECT_EQ(s.name, "other");

    // what is written reads back equal
    MorSelection back = readSelection(text.substr(text.find('\n') + 1));
    EXPECT_TRUE(back == readSelection("TYPE = FIELDOUTPUT\nRANGE = 0 3 12 3\nNAME = out.d6o\nLOCATION = LEFT TOP\n"));
}


TEST(Selection, ConditionTypeOnlyForBoundaryInitialAndFieldConditions) {
    for (int t = 0; t < MorSelection::NUM_A; ++t) {
        MorSelection s(static_cast<MorSelection::assignment_t>(t));
        s.name = "X";
        s.conditionType = "HEATCOND";
        const bool expected = (t == MorSelection::BOUNDARYCOND || t == MorSelection::INITIALCOND
                               || t == MorSelection::FIELDCOND);
        EXPECT_EQ(written(s, 0).find("CONDITION_TYPE") != std::string::npos, expected) << "type " << t;
    }
}


TEST(Selection, EmptyTextsAreNotWrittenSoTheBlockReadsBack) {
    // a record without name (or condition type) would otherwise be written with
    // an empty value that the reader refuses
    MorSelection s(MorSelection::BOUNDARYCOND);
    s.range.set(1, 2, 3, 4);
    const std::string text = written(s, 0);
    EXPECT_EQ(text.find("NAME"), std::string::npos);
    EXPECT_EQ(text.find("CONDITION_TYPE"), std::string::npos);
    MorSelection back;
    ASSERT_NO_THROW(back.read(text.substr(text.find('\n') + 1)));
    // The target began without a type and with a range of -1, so equality proves that both were
    // written and read.
    EXPECT_TRUE(back == s);
}


TEST(Selection, ReadFailures) {
    struct Case {
        const char * text;
        std::vector<std::string> errors;
    };
    // Messages are listed in the order they are sent: a failed keyword lookup reports first, then
    // the reader that asked for it.
    const Case cases[] = {
        { "RANGE = 0 3 12\n",
          { "Error reading selection range from string '0 3 12'!" } },
        { "LOCATION = SIDE\n",
          { "Cannot determine enumeration value for enumeration type 'MorSelection::location_t' and keyword 'SIDE'.",
            "Invalid parameter value 'SIDE' for keyword 'LOCATION'!" } },
        { "NAME =\n",
          { "Missing value for keyword 'NAME'!" } },
        { "NAME Brick\n",
          { "Expected keyword, got 'NAME Brick'!" } },
        { "TYPE = MATTER\n",
          { "Cannot determine enumeration value for enumeration type 'MorSelection::assignment_t' and keyword 'MATTER'.",
            "Error reading assignment type!" } },
    };
    for (const Case & c : cases) {
        CaptureHandler h;
        MorSelection s(MorSelection::MATERIAL);
        // These numbers differ from the constructor's zeros and from the failing text. For "0 3
        // 12" the left value must stay 1 and not become 0, so the numbers found before the failure
        // are not stored.
        s.range.set(1, 1, 2, 2);
        try {
            s.read(std::string("NAME = Kept\n") + c.text);
            FAIL() << c.text;
        }
        catch (ZBL::Exception & ex) {
            EXPECT_STREQ(ex.what(), "Error reading selection/assignment definition!");
            EXPECT_STREQ(ex.location(), "[MorSelection::read]");
            // the cause is not carried over into the exception
            EXPECT_EQ(ex.messages().size(), 1u);
        }
        EXPECT_EQ(h.errors(), c.errors) << c.text;
        for (const condition_test::Msg & m : h.entries)
            EXPECT_EQ(m.level, -1);
        // what came before the failing line stays; a failed range is not changed
        EXPECT_EQ(s.name, "Kept");
        EXPECT_EQ(s.range.left, 1);
        EXPECT_EQ(s.range.right, 2);
    }
}


TEST(Selection, UnknownKeywordIsAWarning) {
    CaptureHandler h;
    MorSelection s = readSelection("TYPE = MATERIAL\nCOLOUR = red\nNAME = Brick\n");
    EXPECT_EQ(s.name, "Brick");
    ASSERT_EQ(h.entries.size(), 1u);
    EXPECT_EQ(h.entries[0].type, ZBL::MSG_WARNING);
    EXPECT_EQ(h.entries[0].level, 3);
    EXPECT_EQ(h.entries[0].text, "Invalid or deprecated keyword 'COLOUR' in this section!");
}


TEST(Selection, ComparisonAndReference) {
    MorSelection a(MorSelection::MATERIAL);
    a.name = "Brick";
    MorSelection b = a;
    // The reference id takes no part in the comparison, whereas condition type, location and range
    // do. Below, b is copied from a again before the next change, so that one compared field
    // differs at a time.
    b.referenceId = 42;
    EXPECT_TRUE(a == b);
    b.conditionType = "x";
    EXPECT_FALSE(a == b);
    b = a;
    b.location.set(MorSelection::LEFT);
    EXPECT_FALSE(a == b);
    b = a;
    b.range.bottom = 7;
    EXPECT_FALSE(a == b);

    MorSelection c(MorSelection::BOUNDARYCOND);
    // The type decides before the name: an empty name would sort ahead of "Brick" and turn the
    // result round.
    EXPECT_TRUE(a < c);
    EXPECT_FALSE(c < a);

    // An id of -1 means no reference, and the given name is replaced by VOID.
    a.setReference(-1, "Brick");
    EXPECT_EQ(a.name, "VOID");
    EXPECT_EQ(a.referenceId, -1);
    a.setReference(17, "Brick");
    EXPECT_EQ(a.name, "Brick");
    EXPECT_EQ(a.referenceId, 17);
}


TEST(Selection, RangeText) {
    MorSelection s(MorSelection::BOUNDARYCOND);
    s.range.set(0, 0, 4, 9);
    EXPECT_EQ(s.rangeText(), "0,0 - 4,9");
    // Flags are set as TOP, then LEFT, but come out as Left : Top, so the text does not depend on
    // the order of setting. With ELEMENT set, the location part is dropped although the other two
    // flags remain.
    s.location.set(MorSelection::TOP);
    s.location.set(MorSelection::LEFT);
    EXPECT_EQ(s.rangeText(), "0,0 - 4,9 : Left : Top");
    s.location.set(MorSelection::ELEMENT);
    EXPECT_EQ(s.rangeText(), "0,0 - 4,9");
}


TEST(Selection, VersionSixElement) {
    TiXmlElement root("Root");
    MorSelection bc(MorSelection::BOUNDARYCOND);
    // A boundary condition has an empty type string in this format, and writeXML adds nothing to
    // the parent for it.
    bc.name = "Outside";
    bc.writeXML(&root);
    EXPECT_EQ(root.FirstChild(), nullptr);

    MorSelection s(MorSelection::FIELDCOND);
    s.name = "Source";
    // Only the rows are put in order: top 5 and bottom 2 are exported as 2 and 5, while the
    // columns 3 and 1 keep their places.
    s.range.set(3, 5, 1, 2);
    s.location.set(MorSelection::RIGHT);
    s.writeXML(&root);
    EXPECT_EQ(condition_test::xmlText(root),
              "<Root>\n<!---->\n<Assignment type=\"FieldCondition\" location=\"Right\">\n"
              "<Reference>Source</Reference>\n<Range>3 2 1 5</Range>\n</Assignment>\n</Root>\n");

    EXPECT_THROW(MorSelection::assignment2Q6String(8), std::runtime_error);
    EXPECT_THROW(MorSelection::location2Q6String(5), std::runtime_error);
    EXPECT_EQ(MorSelection::assignment2Q6String(MorSelection::FLUXOUTPUT), "Output");
    EXPECT_EQ(MorSelection::assignment2Q6String(MorSelection::BOUNDARYCOND), "");
}


TEST(Selection, VersionSixRangeOrdersRowsUnsignedAndPrintsThemSigned) {
    // mirrored ranges of the export may hold negative rows
    const struct { int left, top, right, bottom; const char * text; } cases[] = {
        {3, 7, 5, 2, "3 2 5 7"},
        {0, 0, 1, -2, "0 0 1 -2"},
        {1, -3, 1, 2, "1 2 1 -3"},
    };
    for (const auto & c : cases) {
        TiXmlElement root("Root");
        MorSelection s(MorSelection::MATERIAL);
        s.name = "Brick";
        s.range.set(c.left, c.top, c.right, c.bottom);
        s.writeXML(&root);
        EXPECT_STREQ(root.FirstChildElement("Assignment")->FirstChildElement("Range")->GetText(), c.text);
    }
}
