// Discretisation section: reading, writing, XML form; and the keyword-line
// layout shared by the project file writers.

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "base/Exception.h"
#include "base/MessageHandler.h"
#include "model/KeywordLine.h"
#include "model/MorDisc.h"
#include "tests/support/MessageCapture.h"

using MORVENA::MorDisc;

namespace {

// The 2 characters of "; " plus these 78 stars give the 80 that sectionSeparator() is measured at
// below, so the literal and that size have to change together.
const std::string STARS(78, '*');

/*! Records every message while installed. */
using RecordingHandler = test_support::MessageCapture;

/*! A planar construction of three 5 cm columns, one row of 1 m, depth 1 m. */
MorDisc threeColumns() {
    // Sets the geometry and the three step vectors directly, without read(). The totals therefore
    // keep their initial 0 here; tests that check totalWidth or totalHeight have to go through
    // read().
    MorDisc d;
    d.geometry = MorDisc::PLANE2D;
    d.xSteps.read("0.05 0.05 0.05 m", true);
    d.ySteps.read("1 m", true);
    d.zSteps.read("1 m", true);
    return d;
}

// The keyword is padded to 24 characters and followed by " = ", so GEOMETRY (8 characters) gets 16
// blanks of padding plus one. Both angles appear even at their defaults 0 and 360. The write test
// and the read-back test compare with this same text, so a layout change shows up in both.
const std::string THREE_COLUMNS_TEXT =
    "[DISCRETISATION]\n\n"
    "  GEOMETRY                 = PLANE2D\n"
    "  X_STEPS                  = 0.05 0.05 0.05 m\n"
    "  Y_STEPS                  = 1 m\n"
    "  Z_STEPS                  = 1 m\n"
    "  THETA_Z                  = 0\n"
    "  PIE_SLICE_ANGLE          = 360\n"
    "\n; " + STARS + "\n\n";

std::string written(const MorDisc & d) {
    std::ostringstream out;
    d.write(out);
    return out.str();
}

/*! The body of a written section as the project reader hands it over: no
    header, no blank or comment lines, every line followed by a line feed. */
std::string sectionBody(const std::string & text) {
    std::istringstream in(text);
    std::string line, body;
    // Dropped without a look at its content, so the text passed in has to start with the section
    // header; otherwise its first data line would be lost.
    std::getline(in, line); // header
    while (std::getline(in, line)) {
        // Cutting at the semicolon empties the closing star line, and the blank test below then
        // drops it together with the real blank lines.
        std::string::size_type p = line.find(';');
        if (p != std::string::npos)
            line.erase(p);
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        // Leading blanks go, inner padding stays: "  Y_STEPS                  = 1 m" still has its
        // 18 blanks before the equals sign, so read() has to trim the keyword itself.
        body += line.substr(line.find_first_not_of(' ')) + "\n";
    }
    return body;
}

/*! Restores the classic global locale even when a check fails. */
struct GermanLocale {
    GermanLocale() {
        try {
            // The constructor throws when the system has no such locale. The exception is
            // swallowed so that the tests still run there, but then in the locale that was already
            // set, where a decimal comma could not appear anyway.
            std::locale::global(std::locale("de_DE.UTF-8"));
            active = true;
        }
        catch (std::exception &) {}
    }
    // Goes back to the classic locale, with which a C++ program starts, not to a remembered one.
    ~GermanLocale() { std::locale::global(std::locale::classic()); }
    bool active = false;
};

// With indent and line break set to empty strings the printer adds no layout of its own, so an
// expected document can be written as one string. Line feeds inside a comment's own text are still
// printed, as in the closing line of tildes.
std::string xmlText(const TiXmlNode & node) {
    TiXmlPrinter printer;
    printer.SetIndent("");
    printer.SetLineBreak("");
    node.Accept(&printer);
    return printer.Str();
}

} // namespace


// ---------------------------------------------------------------------------
// Keyword lines
// ---------------------------------------------------------------------------

TEST(KeywordLine, LayoutOfKeywordAndValue) {
    std::ostringstream out;
    MORVENA::writeKeywordLine(out, 2, "GEOMETRY", "PLANE2D");
    MORVENA::writeKeywordLine(out, 4, "USE_KIRCHHOFF", MORVENA::yesNo(true));
    // This keyword has 25 characters, one more than the padding width. It is written in full and
    // pushes the equals sign one column to the right instead of being cut.
    MORVENA::writeKeywordLine(out, 6, "USE_STRICT_RANGE_CHECKING", MORVENA::yesNo(false));
    MORVENA::writeKeywordLine(out, 4, "START_YEAR", 2000);
    MORVENA::writeKeywordLine(out, 0, "COUNT", 7u);
    // The last argument replaces the padding width of 24: NAME is filled up to 10 characters, and
    // " = " follows.
    MORVENA::writeKeywordLine(out, 2, "NAME", std::string("Brick"), 10);
    EXPECT_EQ(out.str(),
              "  GEOMETRY                 = PLANE2D\n"
              "    USE_KIRCHHOFF            = yes\n"
              "      USE_STRICT_RANGE_CHECKING = no\n"
              "    START_YEAR               = 2000\n"
              "COUNT                    = 7\n"
              "  NAME       = Brick\n");
}

TEST(KeywordLine, NumbersFollowTheStreamFormatButNeverTheLocale) {
    GermanLocale german;
    std::ostringstream out;
    // Inserting these numbers directly into a stream with the German locale could give "0,5" or
    // "1.234.567". The expected text has neither, so the writer must not take its punctuation from
    // the stream.
    out.imbue(std::locale());   // the German locale when available
    MORVENA::writeKeywordLine(out, 2, "THETA_Z", 0.5);
    MORVENA::writeKeywordLine(out, 2, "REL_TOL", 1e-05);
    // Six significant digits, the stream default, turn this double into 1.23457e+06, while the
    // integer 1234567 further down keeps its seven digits. Large values written as doubles
    // therefore lose precision in the file.
    MORVENA::writeKeywordLine(out, 2, "BIG", 1234567.0);
    // NaN has a fixed spelling of its own, and the reader takes the same one back: see
    // PIE_SLICE_ANGLE = 1.#QNAN in OnlyTheGivenKeywordsChange.
    MORVENA::writeKeywordLine(out, 2, "NAN", std::numeric_limits<double>::quiet_NaN());
    MORVENA::writeKeywordLine(out, 2, "LARGE_INT", 1234567);
    // While the locale is ignored, precision and float format of the stream do count: fixed with
    // two places makes 3.14 out of 3.14159. A caller that changes them changes the file contents.
    out << std::fixed << std::setprecision(2);
    MORVENA::writeKeywordLine(out, 2, "FIXED", 3.14159);
    EXPECT_EQ(out.str(),
              "  THETA_Z                  = 0.5\n"
              "  REL_TOL                  = 1e-05\n"
              "  BIG                      = 1.23457e+06\n"
              "  NAN                      = 1.#QNAN\n"
              "  LARGE_INT                = 1234567\n"
              "  FIXED                    = 3.14\n");
    // the padding is not done through the stream's width or adjustment
    EXPECT_FALSE(out.flags() & std::ios_base::left);
    EXPECT_EQ(out.width(), 0);
}

TEST(KeywordLine, SectionHeaderAndEnd) {
    std::ostringstream out;
    // The header brings the blank line after it, and the section end brings the one before the
    // star line, so the keyword lines between them need no spacing of their own.
    MORVENA::writeSectionHeader(out, "INIT");
    MORVENA::writeKeywordLine(out, 2, "A", "b");
    MORVENA::writeSectionEnd(out);
    EXPECT_EQ(out.str(), "[INIT]\n\n  A                        = b\n\n; " + STARS + "\n\n");
    // The size leaves out the line feed: 2 characters for "; " and 78 stars.
    EXPECT_EQ(MORVENA::sectionSeparator().size(), 80u);
}


// ---------------------------------------------------------------------------
// Construction and clear
// ---------------------------------------------------------------------------

TEST(MorDisc, NewAndClearedState) {
    // Each member checked after clear(), apart from totalHeight, first gets a value that differs
    // from the cleared one, so a forgotten reset shows. The totals are not computed by
    // threeColumns(), which is why totalWidth is set by hand.
    MorDisc d = threeColumns();
    d.thetaZ = 45;
    d.pieSliceAngle = 90;
    d.totalWidth = 3;
    d.xSteps.name = "x";
    d.clear();
    // One set of checks serves the cleared and the newly built object, so the constructor and
    // clear() cannot drift apart unnoticed.
    auto expectCleared = [](const MorDisc & m) {
        EXPECT_EQ(m.geometry, MorDisc::NUM_G);
        EXPECT_TRUE(m.xSteps.empty());
        EXPECT_TRUE(m.ySteps.empty());
        EXPECT_TRUE(m.zSteps.empty());
        EXPECT_EQ(m.xSteps.unit.name(), "undefined");
        EXPECT_EQ(m.zSteps.unit.name(), "undefined");
        EXPECT_EQ(m.thetaZ, 0);
        // The neutral slice angle is the full circle, 360, not 0.
        EXPECT_EQ(m.pieSliceAngle, 360);
        EXPECT_EQ(m.totalWidth, 0);
        EXPECT_EQ(m.totalHeight, 0);
    };
    expectCleared(d);
    expectCleared(MorDisc());
    // clear() empties values and unit of a step vector but leaves its name alone.
    EXPECT_EQ(d.xSteps.name, "x");
}


// ---------------------------------------------------------------------------
// Writing
// ---------------------------------------------------------------------------

TEST(MorDiscWrite, PlanarExampleExactly) {
    EXPECT_EQ(written(threeColumns()), THREE_COLUMNS_TEXT);
}

TEST(MorDiscWrite, ClearedWritesNothing) {
    MorDisc d = threeColumns();
    d.clear();
    EXPECT_EQ(written(d), "");
    // no construction: nothing, even with steps set
    MorDisc e = threeColumns();
    e.geometry = MorDisc::NUM_G;
    EXPECT_EQ(written(e), "");
}

TEST(MorDiscWrite, RsymAndAnglesUseTheStreamNumberFormat) {
    MorDisc d = threeColumns();
    d.geometry = MorDisc::RSYM;
    // Six significant digits also apply to the angles: -12.3456789 goes out as -12.3457, so a
    // value read back can differ slightly from the one in memory.
    d.thetaZ = -12.3456789;
    d.pieSliceAngle = 1.5;
    const std::string text = written(d);
    EXPECT_NE(text.find("  GEOMETRY                 = RSYM\n"), std::string::npos);
    EXPECT_NE(text.find("  THETA_Z                  = -12.3457\n"), std::string::npos);
    EXPECT_NE(text.find("  PIE_SLICE_ANGLE          = 1.5\n"), std::string::npos);
}

TEST(MorDiscWrite, EmptyStepVectorIsRefusedAndNothingIsWritten) {
    for (int which = 0; which < 3; ++which) {
        MorDisc d = threeColumns();
        // A reference, so that clear() below empties the vector inside d and not a copy of it.
        ZBL::UnitVector & v = which == 0 ? d.xSteps : (which == 1 ? d.ySteps : d.zSteps);
        v.clear();
        std::ostringstream out;
        // The marker shows that nothing was appended before the exception. In the third pass only
        // the last vector is empty, so write() has to check all three before its first output; a
        // check made just before the Z_STEPS line would leave a header and two step lines behind.
        out << "before";
        try {
            d.write(out);
            FAIL() << "no exception for empty step vector " << which;
        }
        catch (ZBL::Exception & ex) {
            const char * keyword = which == 0 ? "X_STEPS" : (which == 1 ? "Y_STEPS" : "Z_STEPS");
            // The message names the keyword as it stands in the file, so the user can tell which
            // of the three vectors is empty.
            EXPECT_EQ(std::string(ex.what()),
                      std::string("Cannot write discretization data: ") + keyword + " holds no values!");
            EXPECT_STREQ(ex.location(), "[MorDisc::write]");
        }
        EXPECT_EQ(out.str(), "before");
    }
}

TEST(MorDiscWrite, ProcessLocaleDoesNotChangeNumbers) {
    GermanLocale german;
    MorDisc d = threeColumns();
    d.thetaZ = 0.5;
    std::ostringstream out;
    // Covers a step list and a single angle, because a decimal comma in either, such as "0,05",
    // would spoil the saved section.
    out.imbue(std::locale());
    d.write(out);
    EXPECT_NE(out.str().find("= 0.05 0.05 0.05 m\n"), std::string::npos);
    EXPECT_NE(out.str().find("THETA_Z                  = 0.5\n"), std::string::npos);
}


// ---------------------------------------------------------------------------
// Units of the step vectors
// ---------------------------------------------------------------------------

TEST(MorDiscUnits, DisplayUnitIsWrittenAndReadBackAsTheSameMetres) {
    // the grid set-up keeps a depth of 0.3 m in the display unit "mm"
    MorDisc d = threeColumns();
    d.zSteps.read("0.3 m", true);
    // 0.3 m becomes 300 mm: the stored number changes along with the unit. Code that takes the raw
    // values for metres would be wrong by a factor of 1000 here, hence zStepsInMetres().
    d.zSteps.convert(ZBL::Unit("mm"));
    ASSERT_EQ(d.zSteps.unit.name(), "mm");
    EXPECT_DOUBLE_EQ(d.zSteps[0], 300);
    // The conversion works on a returned copy. The vector itself stays in millimetres, as the "300
    // mm" written afterwards confirms.
    ASSERT_EQ(d.zStepsInMetres().size(), 1u);
    EXPECT_DOUBLE_EQ(d.zStepsInMetres()[0], 0.3);

    const std::string text = written(d);
    EXPECT_NE(text.find("  Z_STEPS                  = 300 mm\n"), std::string::npos);

    MorDisc back;
    back.read(sectionBody(text));
    // read() converts to metres, so the display unit does not survive a save and reload; the
    // length does: 300 mm comes back as 0.3 m.
    EXPECT_EQ(back.zSteps.unit.name(), "m");
    ASSERT_EQ(back.zSteps.size(), 1u);
    EXPECT_DOUBLE_EQ(back.zSteps[0], 0.3);
    EXPECT_DOUBLE_EQ(back.zStepsInMetres()[0], d.zStepsInMetres()[0]);
}

TEST(MorDiscUnits, StepsInMetresForEveryVector) {
    MorDisc d;
    d.xSteps.read("10 20 cm", true);
    d.xSteps.convert(ZBL::Unit("cm"));
    d.ySteps.read("2 m", true);
    const std::vector<double> x = d.xStepsInMetres();
    ASSERT_EQ(x.size(), 2u);
    EXPECT_DOUBLE_EQ(x[0], 0.1);
    EXPECT_DOUBLE_EQ(x[1], 0.2);
    EXPECT_EQ(d.yStepsInMetres(), std::vector<double>{ 2.0 });
    // A vector that was never filled yields an empty result and no exception, in contrast to
    // write(), which refuses it.
    EXPECT_TRUE(d.zStepsInMetres().empty());
}


// ---------------------------------------------------------------------------
// Reading
// ---------------------------------------------------------------------------

TEST(MorDiscRead, WrittenSectionReadsBackIdentically) {
    const MorDisc d = threeColumns();
    MorDisc back;
    back.read(sectionBody(written(d)));
    EXPECT_EQ(back.geometry, MorDisc::PLANE2D);
    // Exact comparison works because 0.05 is written in full within six digits and parsed back to
    // the same double. The total below is a floating-point sum and needs the tolerant check.
    EXPECT_EQ(back.xSteps.values, d.xSteps.values);
    // Column widths add up to the width, 3 x 0.05 = 0.15, and row heights to the height. Both are
    // results of read(), since the written section has no line for them.
    EXPECT_DOUBLE_EQ(back.totalWidth, 0.15);
    EXPECT_DOUBLE_EQ(back.totalHeight, 1.0);
    EXPECT_EQ(written(back), THREE_COLUMNS_TEXT);
}

TEST(MorDiscRead, StepsInMillimetresEndInMetres) {
    MorDisc d;
    // The values are divided by 1000 before they are summed, so the total is 0.05 m and not 50.
    d.read("X_STEPS = 10 20 20 mm\n");
    EXPECT_EQ(d.xSteps.unit.name(), "m");
    ASSERT_EQ(d.xSteps.size(), 3u);
    EXPECT_DOUBLE_EQ(d.xSteps[0], 0.01);
    EXPECT_DOUBLE_EQ(d.xSteps[1], 0.02);
    EXPECT_DOUBLE_EQ(d.xSteps[2], 0.02);
    EXPECT_DOUBLE_EQ(d.totalWidth, 0.05);
    EXPECT_EQ(d.xSteps.toString(true), "0.01 0.02 0.02 m");
    // Without a Y_STEPS line there is nothing to sum, so the height stays 0.
    EXPECT_EQ(d.totalHeight, 0);
}

TEST(MorDiscRead, OnlyTheGivenKeywordsChange) {
    MorDisc d = threeColumns();
    d.thetaZ = 10;
    // read() merges into the object and does not clear it first. A caller that wants a fresh state
    // has to call clear() itself, or old steps and angles remain.
    d.read("GEOMETRY = RSYM\n");
    EXPECT_EQ(d.geometry, MorDisc::RSYM);
    EXPECT_EQ(d.xSteps.size(), 3u);
    EXPECT_EQ(d.thetaZ, 10);
    EXPECT_EQ(d.pieSliceAngle, 360);

    d.read("THETA_Z = -30\nPIE_SLICE_ANGLE = 1.#QNAN\n");
    EXPECT_EQ(d.thetaZ, -30);
    EXPECT_TRUE(std::isnan(d.pieSliceAngle));

    // an empty section changes nothing
    d.read("");
    EXPECT_EQ(d.geometry, MorDisc::RSYM);
}

TEST(MorDiscRead, CrLfLineEndsAndBlankLines) {
    MorDisc d;
    // The carriage return has to be stripped from the value, or the unit would be "m" plus an
    // invisible character. A line holding nothing but a carriage return counts as blank. Row
    // heights: 0.5 + 0.25 = 0.75.
    d.read("GEOMETRY = PLANE2D\r\n\r\n  Y_STEPS = 0.5 0.25 m\r\n");
    EXPECT_EQ(d.geometry, MorDisc::PLANE2D);
    EXPECT_DOUBLE_EQ(d.totalHeight, 0.75);
}

TEST(MorDiscRead, UnknownKeywordWarnsAndIsSkipped) {
    // Constructing the capture is enough for it to receive messages, so it has to exist before
    // read() is called.
    RecordingHandler h;
    MorDisc d;
    // Keywords are case-sensitive: x_steps is not X_STEPS. An unknown keyword is no failure, so
    // the line is skipped with its value unread and THETA_Z after it still takes effect.
    d.read("x_steps = 0.1 m\nTHETA_Z = 5\n");
    EXPECT_TRUE(d.xSteps.empty());
    EXPECT_EQ(d.thetaZ, 5);
    ASSERT_EQ(h.entries.size(), 1u);
    EXPECT_EQ(h.entries[0].text, "Invalid or deprecated keyword 'x_steps' in this section!");
    EXPECT_EQ(h.entries[0].type, ZBL::MSG_WARNING);
    EXPECT_EQ(h.entries[0].functionId, "[MorDisc::read]");
    // The warning carries level 3, whereas the errors checked in the next test carry level -1.
    EXPECT_EQ(h.entries[0].level, 3);
}

TEST(MorDiscRead, FailuresWriteTheirCausesAndThrowOneMessage) {
    struct Case {
        const char * text;
        std::vector<std::string> errors;   // error messages in order
    };
    // Where two messages are expected, the first tells what the parser met and the second names
    // the keyword or data concerned. Lower-case "plane2d" is listed because enumeration keywords,
    // too, must match in case.
    const Case cases[] = {
        { "THETA_Z\n", { "Expected keyword, got 'THETA_Z'!" } },
        { "THETA_Z =\n", { "Missing value for keyword 'THETA_Z'!" } },
        { "GEOMETRY = PLANE3D\n",
          { "Cannot determine enumeration value for enumeration type 'MorDisc::geometry_t' and keyword 'PLANE3D'.",
            "Error reading geometry type!" } },
        { "GEOMETRY = plane2d\n",
          { "Cannot determine enumeration value for enumeration type 'MorDisc::geometry_t' and keyword 'plane2d'.",
            "Error reading geometry type!" } },
        { "PIE_SLICE_ANGLE = abc\n", { "Invalid parameter value 'abc' for keyword 'PIE_SLICE_ANGLE'!" } },
        { "X_STEPS = m 5\n",
          { "Error reading vector data. String was empty or did not contain any values (started with string or "
            "similar)!",
            "Invalid parameter value 'm 5' for keyword 'X_STEPS'!" } },
        { "Y_STEPS = 1 2 xyz\n",
          { "Invalid vector unit 'xyz'!", "Invalid parameter value '1 2 xyz' for keyword 'Y_STEPS'!" } },
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh capture and a fresh object for each case keep messages and values of one case
        // out of the next.
        RecordingHandler h;
        MorDisc d;
        try {
            d.read(c.text);
            FAIL() << "no exception";
        }
        catch (ZBL::Exception & ex) {
            EXPECT_STREQ(ex.what(), "Error reading discretization data!");
            EXPECT_STREQ(ex.location(), "[MorDisc::read]");
            // The exception holds one general message. The causes reach the user through the
            // message handler alone, so code that catches it cannot get them from the exception.
            EXPECT_EQ(ex.messages().size(), 1u);
        }
        // Fatal on purpose: the loop below indexes the recorded entries by the number of expected
        // ones.
        ASSERT_EQ(h.entries.size(), c.errors.size());
        for (std::size_t i = 0; i < c.errors.size(); ++i) {
            EXPECT_EQ(h.entries[i].text, c.errors[i]);
            EXPECT_EQ(h.entries[i].type, ZBL::MSG_ERROR);
            EXPECT_EQ(h.entries[i].functionId, "[MorDisc::read]");
            EXPECT_EQ(h.entries[i].level, -1);
        }
    }
}

TEST(MorDiscRead, EarlierLinesKeepTheirEffectLaterLinesAreNotRead) {
    RecordingHandler h;
    MorDisc d;
    d.pieSliceAngle = 90;
    // A failed read is not rolled back: GEOMETRY is already set, the bad line ends the reading,
    // and THETA_Z = 7 is never reached. A caller that needs the former state has to keep a copy.
    EXPECT_THROW(d.read("GEOMETRY = RSYM\nPIE_SLICE_ANGLE = abc\nTHETA_Z = 7\n"), ZBL::Exception);
    EXPECT_EQ(d.geometry, MorDisc::RSYM);
    EXPECT_EQ(d.pieSliceAngle, 90);    // a failing angle keeps its old value
    EXPECT_EQ(d.thetaZ, 0);
}


// ---------------------------------------------------------------------------
// XML form
// ---------------------------------------------------------------------------

TEST(MorDiscXML, OneMetreRowAndDepthAreLeftOut) {
    TiXmlElement root("Root");
    // writeXML() appends three nodes: a leading comment, the element and a closing comment of
    // tildes. A single row or a depth of 1 m and an inclination of 0 get no element. Each step
    // value is followed by a blank, the last one included.
    threeColumns().writeXML(&root);
    EXPECT_EQ(xmlText(root),
              "<Root><!--Discretization data (grid and sketches)-->"
              "<Discretization><XSteps unit=\"m\">0.05 0.05 0.05 </XSteps></Discretization>"
              "<!--\n" + std::string(100, '~') + "\n--></Root>");
}

TEST(MorDiscXML, RowsDepthInDisplayUnitAndInclination) {
    MorDisc d = threeColumns();
    d.ySteps.read("0.5 m", true);
    d.zSteps.read("0.3 m", true);
    // The XML form keeps the display unit, so 0.3 m appears as 300 with unit "mm". A reader has to
    // use the unit attribute and not assume metres.
    d.zSteps.convert(ZBL::Unit("mm"));
    d.thetaZ = 15;
    TiXmlElement root("Root");
    d.writeXML(&root);
    const TiXmlElement * disc = root.FirstChildElement("Discretization");
    ASSERT_NE(disc, nullptr);
    EXPECT_EQ(xmlText(*disc),
              "<Discretization><XSteps unit=\"m\">0.05 0.05 0.05 </XSteps>"
              "<YSteps unit=\"m\">0.5 </YSteps>"
              "<ZSteps unit=\"mm\">300 </ZSteps>"
              "<ZBL:Parameter name=\"ThetaZ\" unit=\"\">15</ZBL:Parameter></Discretization>");
}

TEST(MorDiscXML, OneMetreInAnotherUnitIsStillLeftOutAndTwoRowsAreWritten) {
    MorDisc d = threeColumns();
    // The raw value is now 100, so the test for one metre must look at the length in metres and
    // not at the stored number.
    d.zSteps.convert(ZBL::Unit("cm"));   // 100 cm
    // Both rows measure 1 m, yet they are written: the omission applies to a single step of 1 m,
    // and dropping these would lose the row count.
    d.ySteps.read("1 1 m", true);
    TiXmlElement root("Root");
    d.writeXML(&root);
    const TiXmlElement * disc = root.FirstChildElement("Discretization");
    ASSERT_NE(disc, nullptr);
    EXPECT_EQ(disc->FirstChildElement("ZSteps"), nullptr);
    ASSERT_NE(disc->FirstChildElement("YSteps"), nullptr);
    EXPECT_STREQ(disc->FirstChildElement("YSteps")->GetText(), "1 1 ");
}

TEST(MorDiscXML, ClearedDiscretizationGivesAnEmptyElement) {
    TiXmlElement root("Root");
    // The element is created even without content, whereas write() gives no text at all for a
    // cleared object.
    MorDisc().writeXML(&root);
    const TiXmlElement * disc = root.FirstChildElement("Discretization");
    ASSERT_NE(disc, nullptr);
    EXPECT_EQ(disc->FirstChild(), nullptr);
}
