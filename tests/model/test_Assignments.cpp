/*
 * Checks how the list of assignments is read from text, written back as text and XML, and how it
 * fails on bad input. Most tests glue records together with a small text builder, read them and
 * compare the list, the written text or the reported errors. Reading appends to the list, one
 * record per block, and writing leaves the list untouched. Failures show up twice, as an exception
 * and as messages caught by a handler that has to exist before the read.
 */
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "base/Exception.h"
#include "model/MorAssignments.h"

#include "ConditionTestSupport.h"

using MORVENA::MorAssignments;
using MORVENA::MorSelection;
using condition_test::CaptureHandler;

namespace {

// The range is fixed at one valid value, so tests can vary kind and name alone.
std::string block(const char * type, const char * name) {
    return std::string("[SELECTION]\n  TYPE = ") + type + "\n  RANGE = 0 0 1 1\n  NAME = " + name + "\n";
}

std::string writtenList(const MorAssignments & a) {
    std::ostringstream os;
    a.write(os);
    return os.str();
}

} // namespace


TEST(Assignments, EmptySectionAndEmptyList) {
    MorAssignments a;
    a.read("");
    a.read("; only a comment\n\n");
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(writtenList(a), "");
    TiXmlElement root("Root");
    a.writeXML(&root);
    EXPECT_EQ(root.FirstChild(), nullptr);
}


TEST(Assignments, WritesGroupedByKindButKeepsListOrder) {
    MorAssignments a;
    // The header is accepted in three spellings, "[SELECTION]", "SELECTION" and "SELECTION=", and
    // a comment behind a value is dropped.
    a.read(block("FIELDOUTPUT", "out") + block("MATERIAL", "Brick") + "SELECTION\n  TYPE = BOUNDARYCOND\n"
           "  NAME = Outside\n  CONDITION_TYPE = HEATCOND\nSELECTION=\n  TYPE = MATERIAL ; comment\n  NAME = Plaster\n");
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a[0].name, "out");
    EXPECT_EQ(a[3].name, "Plaster");

    const std::string text = writtenList(a);
    EXPECT_EQ(text.rfind("[ASSIGNMENTS]\n\n  [SELECTION]\n", 0), 0u);
    const size_t brick = text.find("= Brick");
    const size_t plaster = text.find("= Plaster");
    const size_t outside = text.find("= Outside");
    const size_t out = text.find("= out\n");
    EXPECT_LT(brick, plaster);
    EXPECT_LT(plaster, outside);
    EXPECT_LT(outside, out);
    // The closing part has 4 + 78 + 3 = 85 characters.
    EXPECT_EQ(text.substr(text.size() - 85), "\n\n; " + std::string(78, '*') + "\n\n\n");
    EXPECT_EQ(a[0].name, "out");

    // the version-6 element keeps the list order and leaves out the boundary record
    TiXmlElement root("Root");
    a.writeXML(&root);
    const TiXmlElement * list = root.FirstChildElement("Assignments");
    ASSERT_NE(list, nullptr);
    std::vector<std::string> names;
    for (const TiXmlElement * e = list->FirstChildElement("Assignment"); e; e = e->NextSiblingElement("Assignment"))
        names.push_back(e->FirstChildElement("Reference")->GetText());
    EXPECT_EQ(names, (std::vector<std::string>{ "out", "Brick", "Plaster" }));
    EXPECT_STREQ(root.FirstChild()->Value(), "List of all assignments of materials and conditions");
    EXPECT_EQ(std::string(root.LastChild()->Value()), "\n" + std::string(100, '~') + "\n");

    // what is written reads back to the same records
    MorAssignments back;
    // The first line, the section heading, is cut off because read expects only the section's body
    // and rejects text before the first block.
    back.read(text.substr(text.find('\n')));
    ASSERT_EQ(back.size(), 4u);
    EXPECT_EQ(writtenList(back), text);
}


TEST(Assignments, TextBeforeTheFirstBlockFails) {
    CaptureHandler h;
    MorAssignments a;
    try {
        a.read("NAME = x\n" + block("MATERIAL", "Brick"));
        FAIL();
    }
    catch (ZBL::Exception & ex) {
        EXPECT_STREQ(ex.what(), "Error reading assigment data!");
        EXPECT_STREQ(ex.location(), "[MorAssignments::read]");
    }
    EXPECT_EQ(h.errors(), std::vector<std::string>{ "Expected keyword, got 'NAME = x'!" });
    EXPECT_TRUE(a.empty());
}


TEST(Assignments, FailingBlockIsNumberedAndEarlierRecordsStay) {
    CaptureHandler h;
    MorAssignments a;
    // A range needs four numbers, so the third block fails; the fourth is then never read.
    EXPECT_THROW(a.read(block("MATERIAL", "A") + block("MATERIAL", "B") + "[SELECTION]\n  RANGE = 0 3 12\n"
                        + block("MATERIAL", "D")), ZBL::Exception);
    ASSERT_EQ(a.size(), 2u);
    const std::vector<std::string> errors = h.errors();
    // the record's cause, then the entry number (the newest message of the chain)
    EXPECT_EQ(errors, (std::vector<std::string>{ "Error reading selection range from string '0 3 12'!",
                                                 "Error reading entry 3!" }));
}


TEST(Assignments, LowerCaseHeaderIsNoHeader) {
    CaptureHandler h;
    MorAssignments a;
    // The unknown header counts as a line of the block above it. That block fails as a whole, so
    // even record A is not added.
    EXPECT_THROW(a.read(block("MATERIAL", "A") + "[selection]\n"), ZBL::Exception);
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(h.errors().front(), "Expected keyword, got '[selection]'!");
}


TEST(Assignments, ReadingTwiceDoubles) {
    MorAssignments a;
    a.read(block("MATERIAL", "A"));
    a.read(block("MATERIAL", "A"));
    EXPECT_EQ(a.size(), 2u);
    EXPECT_TRUE(a[0] == a[1]);
}
