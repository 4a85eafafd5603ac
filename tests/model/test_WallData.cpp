/*
 * Checks wall entries in two stages: reading turns keyword lines into named parameters and rejects
 * malformed lines, while checkParameters tests for required parameters, convertible units and
 * ranges. Reading therefore accepts entries that the check refuses, such as one without a latitude
 * or with an angle given in K. Both stages report the cause to the message handler and throw an
 * exception with a general text.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/Exception.h"
#include "base/MessageHandler.h"
#include "model/MorWallData.h"

#include "ConditionTestSupport.h"

using MORVENA::MorWallData;
using condition_test::CaptureHandler;
using condition_test::entryText;
using condition_test::written;

namespace {

constexpr auto readEntry = &condition_test::readEntry<MorWallData>;

// Name plus the three required parameters, enough for checkParameters to pass. Lines appended to
// it can override it, because a later line with the same keyword wins.
const char * const VALID =
    "NAME = W1\nORIENTATION = 180 Deg\nINCLINATION = 90 Deg\nLATITUDE = 51 Deg\n";

} // namespace


TEST(WallDataEntry, ReadsWritesAndReadsBack) {
    MorWallData w = readEntry(std::string(VALID) + "WALLAREA = 12.5 m2\nLONGITUDE = 13.7 Deg\nTIMEZONE = 1 h\n");
    EXPECT_EQ(w.name, "W1");
    EXPECT_NEAR(w.para[MorWallData::ORIENTATION].value, 3.14159, 1e-4);   // held in Rad
    // IO_unit remembers the unit of the text, which is why the orientation is written as 180 Deg
    // again and not as 3.14159 Rad.
    EXPECT_EQ(w.para[MorWallData::TIMEZONE].IO_unit.name(), "h");
    std::string text = written(w, 4);
    EXPECT_EQ(text, "    [WALL_DATA]\n"
                    "      NAME                     = W1\n"
                    "      ORIENTATION              = 180 Deg\n"
                    "      INCLINATION              = 90 Deg\n"
                    "      LATITUDE                 = 51 Deg\n"
                    "      WALLAREA                 = 12.5 m2\n"
                    "      LONGITUDE                = 13.7 Deg\n"
                    "      TIMEZONE                 = 1 h\n"
                    "\n");
    MorWallData back = readEntry(entryText(text));
    EXPECT_EQ(written(back, 4), text);
    // Equal text alone does not compare the converted values, so the parameters are compared by
    // their held values as well.
    for (int i = 0; i < MorWallData::NUM_WP; ++i)
        EXPECT_NEAR(back.para[i].value, w.para[i].value, 1e-9);
}

// Zero counts as a value: 0 Rad is written, whereas parameters that were never set leave no line.
// The missing INCLINATION and LATITUDE do not disturb reading.
TEST(WallDataEntry, EmptyNameIsNotWrittenAndReadsBack) {
    MorWallData w = readEntry("ORIENTATION = 0 Rad\n");
    std::string text = written(w);
    EXPECT_EQ(text, "[WALL_DATA]\n  ORIENTATION              = 0 Rad\n\n");
    EXPECT_NO_THROW(readEntry(entryText(text)));
}

// COLOR is skipped with a warning and reading goes on; of the two orientations the later one, 2
// Rad, stays.
TEST(WallDataEntry, NameMayComeAnywhereAndUnknownKeywordsWarn) {
    CaptureHandler h;
    MorWallData w = readEntry("ORIENTATION = 1 Rad\nCOLOR = red\nNAME = late\nORIENTATION = 2 Rad\n");
    EXPECT_EQ(w.name, "late");
    EXPECT_DOUBLE_EQ(w.para[MorWallData::ORIENTATION].value, 2);
    auto warnings = h.ofType(ZBL::MSG_WARNING);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].text, "Invalid or deprecated keyword 'COLOR' in this section!");
    EXPECT_EQ(warnings[0].level, 3);
}

TEST(WallDataEntry, ReaderErrors) {
    // An unknown unit such as degree already fails here, with number and unit quoted together. A
    // known unit of the wrong kind passes reading and is left to checkParameters.
    const std::pair<std::string, std::string> cases[] = {
        {"ORIENTATION 3 Rad\n", "Expected keyword, got 'ORIENTATION 3 Rad'!"},
        {"NAME =\n", "Missing value for keyword 'NAME'!"},
        {"LATITUDE = north\n", "Invalid parameter value 'north' for keyword 'LATITUDE'!"},
        {"LATITUDE = 51 degree\n", "Invalid parameter value '51 degree' for keyword 'LATITUDE'!"},
    };
    for (const auto & c : cases) {
        SCOPED_TRACE(c.first);
        CaptureHandler h;
        try {
            readEntry("NAME = W\n" + c.first);
            ADD_FAILURE() << "no exception";
        }
        catch (ZBL::Exception & ex) {
            EXPECT_EQ(std::string(ex.what()), "Error reading wall definition data!");
            EXPECT_EQ(std::string(ex.location()), "[MorWallData::read]");
        }
        auto errors = h.ofType(ZBL::MSG_ERROR);
        // A failed ASSERT leaves the whole test, so errors[0] is not touched when nothing was
        // reported.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].text, c.second);
        EXPECT_EQ(errors[0].level, -1);
        EXPECT_EQ(errors[0].functionId, "[MorWallData::read]");
    }
}

TEST(WallDataCheck, RangesAreInclusiveAndReportedWithTheirLimits) {
    struct Case {
        std::string extra;      // lines appended to a valid entry (later lines override)
        std::string error;      // empty: passes
    };
    // Messages give the limits in Rad or h, whatever unit the entry used: 91 Deg is about 1.588
    // Rad and exceeds 1.5708, and -780 min is -13 h and falls below -12. 180 K can be read but not
    // converted into Rad.
    const std::vector<Case> cases = {
        {"", ""},
        {"ORIENTATION = 6.283185307179586 Rad\n", ""},
        {"ORIENTATION = 0 Rad\n", ""},
        {"ORIENTATION = 6.3 Rad\n", "Parameter 'ORIENTATION' out of range (must be <= 6.28319 Rad)."},
        {"ORIENTATION = -1 Deg\n", "Parameter 'ORIENTATION' out of range (must be >= 0 Rad)."},
        {"ORIENTATION = 180 K\n",
         "Invalid or unrecognized unit in parameter 'ORIENTATION' (must be convertible into Rad)"},
        {"INCLINATION = 0 Rad\n", ""},
        {"INCLINATION = 1.5707963267948966 Rad\n", ""},
        {"INCLINATION = -0.01 Rad\n", "Parameter 'INCLINATION' out of range (must be >= 0 Rad)."},
        {"INCLINATION = 91 Deg\n", "Parameter 'INCLINATION' out of range (must be <= 1.5708 Rad)."},
        {"LATITUDE = -1.5707963267948966 Rad\n", ""},
        {"LATITUDE = -91 Deg\n", "Parameter 'LATITUDE' out of range (must be >= -1.5708 Rad)."},
        {"LONGITUDE = 180 Deg\n", ""},
        {"LONGITUDE = 3.2 Rad\n", "Parameter 'LONGITUDE' out of range (must be <= 3.14159 Rad)."},
        {"TIMEZONE = -12 h\n", ""},
        {"TIMEZONE = 13 h\n", "Parameter 'TIMEZONE' out of range (must be <= 12 h)."},
        {"TIMEZONE = -780 min\n", "Parameter 'TIMEZONE' out of range (must be >= -12 h)."},
        {"WALLAREA = -3 m2\n", ""},
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.extra);
        // The entry is read before the handler is set up, so the errors counted below come from
        // checkParameters alone.
        MorWallData w = readEntry(VALID + c.extra);
        CaptureHandler h;
        if (c.error.empty()) {
            EXPECT_NO_THROW(w.checkParameters());
            continue;
        }
        try {
            w.checkParameters();
            ADD_FAILURE() << "no exception";
        }
        catch (ZBL::Exception & ex) {
            EXPECT_EQ(std::string(ex.what()), "Error in wall definition 'W1'");
            EXPECT_EQ(std::string(ex.location()), "[MorWallData::checkParameters]");
        }
        auto errors = h.ofType(ZBL::MSG_ERROR);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].text, c.error);
        EXPECT_EQ(errors[0].level, -1);
    }
}

// Parameters are checked in the order ORIENTATION, INCLINATION, LATITUDE, and the first missing
// one ends the check: "NAME = N" lacks all three but yields one error.
TEST(WallDataCheck, RequiredParameters) {
    const std::pair<std::string, std::string> cases[] = {
        {"NAME = N\n", "ORIENTATION is required"},
        {"NAME = N\nORIENTATION = 0 Rad\n", "INCLINATION is required"},
        {"NAME = N\nORIENTATION = 0 Rad\nINCLINATION = 0 Rad\n", "LATITUDE is required"},
    };
    for (const auto & c : cases) {
        SCOPED_TRACE(c.first);
        MorWallData w = readEntry(c.first);
        CaptureHandler h;
        EXPECT_THROW(w.checkParameters(), ZBL::Exception);
        auto errors = h.ofType(ZBL::MSG_ERROR);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].text, c.second);
    }
    // a new entry fails on ORIENTATION and names itself with an empty name
    MorWallData fresh;
    CaptureHandler h;
    try {
        fresh.checkParameters();
        ADD_FAILURE() << "no exception";
    }
    catch (ZBL::Exception & ex) {
        EXPECT_EQ(std::string(ex.what()), "Error in wall definition ''");
    }
}

TEST(WallDataEntry, ClearEmptiesEverything) {
    MorWallData w = readEntry(VALID);
    // Set by hand, so that false afterwards must come from clear.
    w.used = true;
    w.clear();
    EXPECT_TRUE(w.name.empty());
    EXPECT_FALSE(w.used);
    // A cleared parameter is recognised by its empty name.
    for (const ZBL::Parameter & p : w.para)
        EXPECT_TRUE(p.name.empty());
}
