// Axis records of charts: nice increments, header-unit choice, unit changes,
// value conversion and the stream records of current and older chart files.

#include <cmath>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "base/Unit.h"
#include "post_processor/chart_model/AxisSetup.h"
#include "post_processor/chart_model/CAxisInformation.h"
#include "post_processor/chart_model/CMyCustom3DGridSeries.h"
#include "post_processor/data/BinaryBuffer.h"
#include "tests/post_processor/chart_model/RecordChecks.h"

using test_support::le32;
using ZBL::Unit;

namespace {

// Checks how chart axes choose increments and units, convert values, read and write their records,
// repair scalings, answer mouse hits and index grid points. Small builders put a record together
// field by field, so a test can set the version, unit index or axis byte to a chosen value and
// feed the bytes through a string stream. The stream tests share one piece of hidden state, the
// static choice of the older record layout, which one read can leave behind for the next. That is
// why their fixture resets it on both sides of a test, while the remaining tests work on local
// objects alone.
std::string byte(int v) { return std::string(1, static_cast<char>(v)); }

std::string real(double v) {
    std::string s;
    binary_buffer::appendDouble(s, v);
    return s;
}

/*! The record body after the unit index and axis byte: date origin 2.5,
    number format (fixed, 3, 1), auto minor count off, sqrt time on, factor
    1.5, global min/max on. */
std::string recordTail() {
    // The tail is 32 bytes long: 8 for the date origin, 4 + 1 + 4 + 4 for the number format with
    // its leading word, 1 + 1 for the two flags, 8 for the factor and 1 for the last flag. The
    // order must match that of CAxisInformation::Write, because the write test compares whole
    // strings.
    return real(2.5) + le32(1) + byte(1) + le32(3) + le32(1) + byte(0) + byte(1) + real(1.5) + byte(1);
}

// Puts 10 bytes before the tail: version 4, unit kind 1, unit index 4 and axis byte 1, which gives
// 42 in total. The unit index therefore starts at offset 5 and the axis byte at offset 9. Only
// these four fields vary, so a refused record can be traced to one of them.
std::string record(std::int32_t version, int unitKind, std::int32_t unitIndex, int axisByte) {
    return le32(version) + byte(unitKind) + le32(unitIndex) + byte(axisByte) + recordTail();
}

// The layout choice is static in CAxisInformation and outlives any single axis object. A test that
// reads version-1 records belongs in this fixture, otherwise its outcome could depend on which
// test ran before it.
class AxisRecordStream : public ::testing::Test {
protected:
    void SetUp() override { CAxisInformation::ResetLegacyLayout(); }
    void TearDown() override { CAxisInformation::ResetLegacyLayout(); }

    // Gives back what Read returns: the number of bytes taken, 42 for a full record, or -1 for a
    // refused one. The axis is passed in by reference, so a test can also look at what a refused
    // read left in it.
    static int read(CAxisInformation & axis, const std::string & bytes) {
        std::istringstream in(bytes);
        return axis.Read(in);
    }
};

} // namespace

// --- increments and unit choice --------------------------------------------------

TEST(AxisNiceIncrement, RoundsAnEleventhOfTheSpanUp) {
    // The expected value comes from a = (max - min) / 11, which is raised to the next of 2, 2.5, 5
    // or 10 times a power of ten r. For 0..60, a is 5.45 and r is 1, so the step is 10; for -1..1,
    // a is 0.18 and r is 0.1, so the step is 0.2. An a of exactly 1 already goes to 2.
    struct Case { double min, max; double expected; };
    const Case cases[] = {
        {0, 11, 2},      // a = 1
        {0, 0.33, 0.05}, // a = 0.03, b = 3
        {0, 110, 20},
        {0, 25, 2.5},    // a = 2.27: 2.5 r
        {0, 30, 5},      // a = 2.73: 5 r
        {0, 60, 10},     // a = 5.45: 10 r
        {-1, 1, 0.2},
        {4, 4, 0},       // empty span without widening
    };
    for (const Case & c : cases) {
        // NiceIncrement takes the bounds by reference, so it gets copies here; without widening it
        // must hand them back unchanged, which the two exact comparisons below check.
        double lo = c.min, hi = c.max;
        EXPECT_NEAR(c.expected, CAxisInformation::NiceIncrement(lo, hi, false), 1e-12) << c.min << ".." << c.max;
        EXPECT_EQ(c.min, lo);
        EXPECT_EQ(c.max, hi);
    }
}

TEST(AxisNiceIncrement, WideningMovesEqualBoundsApartAndOrdersThem) {
    double lo = 0, hi = 0;
    // Two zero bounds cannot be spread by a factor, so they become -5 and 5. The step then follows
    // from the widened span: 10 / 11 = 0.909, raised to 1.
    EXPECT_DOUBLE_EQ(1.0, CAxisInformation::NiceIncrement(lo, hi, true));
    EXPECT_EQ(-5.0, lo);
    EXPECT_EQ(5.0, hi);

    lo = 3;
    hi = 3;
    // Equal bounds other than zero are spread by factors: 3 * 0.2 = 0.6 and 3 * 5 = 15. The span
    // of 14.4 gives 14.4 / 11 = 1.31, raised to 2.
    EXPECT_DOUBLE_EQ(2.0, CAxisInformation::NiceIncrement(lo, hi, true));
    EXPECT_DOUBLE_EQ(0.6, lo);
    EXPECT_DOUBLE_EQ(15.0, hi);

    lo = -2;
    hi = -2; // maximum * 5 falls below minimum * 0.2: exchanged
    CAxisInformation::NiceIncrement(lo, hi, true);
    EXPECT_DOUBLE_EQ(-10.0, lo);
    EXPECT_DOUBLE_EQ(-0.4, hi);
}

TEST(AxisUnitKind, FollowsDataKindAxisAndFirstSeries) {
    // axis kinds: 1 left, 2 right, 3 bottom, 4 top, 5 depth
    struct Case { int axis, data, series, expected; };
    // The plain calls leave the fourth argument at its default. Profile rows (data 2) and field
    // rows (data 3) show that the same axis can change its unit kind with the series: the left
    // axis of a profile gives 3 for series 1 and 2, but 2 for series 0. Unknown data kinds and
    // axis 0 give 0.
    const Case cases[] = {
        {3, 1, 1, 1}, {1, 1, 1, 2}, {5, 1, 1, 2}, {4, 5, 0, 1}, {2, 5, 0, 2},
        // profiles: a line series shows the coordinate on the value axis
        {3, 2, 1, 2}, {1, 2, 1, 3}, {5, 2, 1, 3},
        {3, 2, 2, 1}, {1, 2, 2, 3}, {5, 2, 2, 2},
        {3, 2, 0, 1}, {1, 2, 0, 2},
        // fields
        {3, 3, 2, 1}, {5, 3, 2, 2}, {1, 3, 2, 3}, {3, 3, 1, 1}, {1, 3, 1, 2}, {5, 3, 1, 2},
        // unknown kinds and no axis
        {1, 6, 1, 0}, {1, 0, 1, 0}, {0, 1, 1, 0},
    };
    for (const Case & c : cases)
        EXPECT_EQ(c.expected, CAxisInformation::UnitKindFor(c.axis, c.data, c.series))
            << "axis " << c.axis << " data " << c.data << " series " << c.series;
    // a flat surface has its second coordinate vertical, as a contour
    const Case flat[] = {
        {3, 3, 2, 1}, {1, 3, 2, 2}, {5, 3, 2, 2}, {3, 2, 2, 1}, {1, 2, 2, 2}, {5, 2, 2, 3}, {1, 3, 1, 2},
    };
    // Passing false exchanges the roles of the left and depth axes for a surface: with data 3 and
    // series 2, left gives 2 instead of 3, and with data 2 and series 2, depth gives 3 instead of
    // 2. The last row shows that a field's line series on the left axis gives 2 either way.
    for (const Case & c : flat)
        EXPECT_EQ(c.expected, CAxisInformation::UnitKindFor(c.axis, c.data, c.series, false))
            << "flat: axis " << c.axis << " data " << c.data << " series " << c.series;
}

TEST(AxisUnit, FromUndefinedAlwaysElseOnlyWithDataAndTheSameBase) {
    CAxisInformation axis;
    // A new axis has no unit yet, so the first one is accepted even though the flag says that
    // there is no data.
    EXPECT_TRUE(axis.SetUnit(Unit("K"), false));
    EXPECT_EQ(Unit("K").id(), axis.unit.id());

    EXPECT_FALSE(axis.SetUnit(Unit("C"), false)); // no data on the axis
    // Setting the unit the axis already has counts as success. Metres have another base than
    // kelvin and are refused, and the check after that makes sure a refusal leaves the old unit in
    // place.
    EXPECT_TRUE(axis.SetUnit(Unit("K"), true));
    EXPECT_FALSE(axis.SetUnit(Unit("m"), true));
    EXPECT_EQ(Unit("K").id(), axis.unit.id());
    EXPECT_TRUE(axis.SetUnit(Unit("C"), true));
    EXPECT_EQ(Unit("C").id(), axis.unit.id());
}

TEST(AxisUnit, ConvertValueIntoTheAxisUnitAndSquareRootOfTime) {
    CAxisInformation axis;
    axis.unit = Unit("C");
    double v = 293.15;
    axis.ConvertValue(Unit("K"), v);
    EXPECT_NEAR(20.0, v, 1e-9);

    axis.unit = Unit("h");
    axis.sqrtTime = true;
    // The unit is converted before the root is taken: 14400 s become 4 h, and the root of 4 is 2.
    // With the steps the other way round the result would be 120 / 3600.
    v = 4 * 3600.0;
    axis.ConvertValue(Unit("s"), v);
    EXPECT_NEAR(2.0, v, 1e-12);
    v = -1.0; // negative times keep their value
    axis.ConvertValue(Unit("h"), v);
    EXPECT_EQ(-1.0, v);

    axis.unit = Unit("m"); // square root only on a time axis
    // The sqrtTime flag is still on from the step before, so this shows that the unit of the axis
    // decides whether the flag has any effect.
    v = 4.0;
    axis.ConvertValue(Unit("m"), v);
    EXPECT_EQ(4.0, v);
}

// --- stream record --------------------------------------------------------------

TEST_F(AxisRecordStream, WritesThe42ByteVersion2RecordAndReadsItBack) {
    CAxisInformation axis;
    // The fields are set to the values that recordTail() encodes, so the record built by hand and
    // the written one can be compared byte for byte. A new field in the record needs a change in
    // both places.
    axis.unitKind = 2;
    axis.unit = Unit("C");
    axis.axisKind = 1;
    axis.dateOrigin = 2.5;
    axis.numberFormat.kind = 1;
    axis.numberFormat.precision = 3;
    axis.numberFormat.digits = 1;
    axis.autoMinorCount = false;
    axis.sqrtTime = true;
    axis.factor = 1.5;
    axis.globalMaxMinAvailable = true;

    std::ostringstream out;
    EXPECT_EQ(CAxisInformation::RecordSize, axis.Write(out));
    const std::string bytes = out.str();
    ASSERT_EQ(42u, bytes.size());
    EXPECT_EQ(record(2, 2, static_cast<std::int32_t>(Unit("C").id()), 1), bytes);

    CAxisInformation back;
    EXPECT_EQ(42, read(back, bytes));
    // Read takes the full 42 bytes but leaves axisKind as it was, so the caller has to set it.
    // Without this line the comparison with the original would fail, and so would the second
    // write, which puts the axis byte into the record again.
    back.axisKind = 1; // the axis byte is not taken from the record
    EXPECT_TRUE(back == axis);

    std::ostringstream again;
    back.Write(again);
    EXPECT_EQ(bytes, again.str());
}

TEST_F(AxisRecordStream, AnUnknownUnitIndexRefusesAVersion2Record) {
    // One index below the unit list and one far beyond it. The unit must still be undefined (id 0)
    // after the refusal, so no half-read unit stays on the axis.
    for (std::int32_t index : {-1, 100000}) {
        CAxisInformation axis;
        EXPECT_EQ(-1, read(axis, record(2, 1, index, 1))) << index;
        EXPECT_EQ(0u, axis.unit.id());
    }
}

TEST_F(AxisRecordStream, Version1RecordsSwitchToTheOlderLayoutOnAnUnknownKind) {
    const auto kelvin = static_cast<std::int32_t>(Unit("K").id());

    CAxisInformation a;
    // In a version-1 record the axis byte decides how the rest is understood. A value from 1 to 6
    // together with a known unit keeps the current layout, so the static flag stays off.
    EXPECT_EQ(42, read(a, record(1, 2, kelvin, 3))); // valid unit and kind 1..6
    EXPECT_EQ(Unit("K").id(), a.unit.id());
    EXPECT_FALSE(CAxisInformation::LegacyLayout());

    CAxisInformation b;
    // Both layouts take 42 bytes, so the return value cannot tell them apart; only LegacyLayout()
    // shows the switch. The date origin and the factor, near both ends of the tail, prove that the
    // fields still fall in the right places.
    EXPECT_EQ(42, read(b, record(1, 2, kelvin, 0))); // kind 0: older layout, read
    EXPECT_TRUE(CAxisInformation::LegacyLayout());
    EXPECT_DOUBLE_EQ(2.5, b.dateOrigin);
    EXPECT_DOUBLE_EQ(1.5, b.factor);

    // the older layout stays for further version-1 records; an index the
    // unit list does not know leaves the unit undefined
    CAxisInformation c;
    c.unit = Unit("m");
    // Axis byte 4 would be a valid kind, so it is the flag left by the read before that selects
    // the older layout here. In that layout an unknown unit index is no reason to refuse: the
    // record is read, and the metre set beforehand is replaced by the undefined unit.
    EXPECT_EQ(42, read(c, record(1, 2, 99999, 4)));
    EXPECT_EQ(0u, c.unit.id());
    EXPECT_TRUE(CAxisInformation::LegacyLayout());

    // a version-2 record clears the choice
    CAxisInformation d;
    EXPECT_EQ(42, read(d, record(2, 2, kelvin, 1)));
    EXPECT_FALSE(CAxisInformation::LegacyLayout());
}

TEST_F(AxisRecordStream, AnUnrecognisedKindRefusesAVersion1Record) {
    const auto kelvin = static_cast<std::int32_t>(Unit("K").id());
    CAxisInformation axis;
    // Kind 7 lies just above the valid range 1..6 and, unlike kind 0, does not select the older
    // layout. A refused record must also leave the static flag off, or it would change how the
    // next record is read.
    EXPECT_EQ(-1, read(axis, record(1, 2, kelvin, 7)));
    EXPECT_FALSE(CAxisInformation::LegacyLayout());
    EXPECT_EQ(-1, read(axis, record(0, 2, kelvin, -1)));
    EXPECT_FALSE(CAxisInformation::LegacyLayout());
}

TEST_F(AxisRecordStream, EveryTruncationIsRefused) {
    const std::string full = record(2, 2, static_cast<std::int32_t>(Unit("K").id()), 1);
    // The loop stops one byte short of the full record, so each length in it, including the empty
    // stream, has to give -1.
    for (std::size_t n = 0; n < full.size(); ++n) {
        CAxisInformation axis;
        EXPECT_EQ(-1, read(axis, full.substr(0, n))) << n << " bytes";
    }
    const std::string old = record(1, 2, static_cast<std::int32_t>(Unit("K").id()), 0);
    for (std::size_t n = 0; n < old.size(); ++n) {
        // Each length has to start from the same layout choice; otherwise a switch made while
        // reading one cut record would carry over to the next.
        CAxisInformation::ResetLegacyLayout();
        CAxisInformation axis;
        EXPECT_EQ(-1, read(axis, old.substr(0, n))) << n << " bytes of version 1";
    }
}

// --- legacy axis records ----------------------------------------------------------

TEST(AxisMainInformation, ReadsBothVersionsAndTheShortFormAndApplies) {
    // The version-1 form has 28 bytes and ends with the byte for the automatic minor count. It
    // holds no square-root flag, so sqrtTime is expected to be false.
    const std::string v1 = le32(1) + byte(2) + byte(3) + real(0.25) + le32(1) + byte(2) + le32(5) + le32(1)
                         + byte(0);
    AxisMainInformation legacy;
    std::istringstream in1(v1);
    EXPECT_EQ(static_cast<int>(v1.size()), legacy.Read(in1));
    EXPECT_EQ(2, legacy.unitKind);
    EXPECT_EQ(3, legacy.axisKind);
    EXPECT_DOUBLE_EQ(0.25, legacy.dateOrigin);
    EXPECT_EQ(2, legacy.numberFormat.kind);
    EXPECT_EQ(5, legacy.numberFormat.precision);
    EXPECT_FALSE(legacy.autoMinorCount);
    EXPECT_FALSE(legacy.sqrtTime);

    const std::string v2 = le32(2) + byte(1) + byte(4) + real(0.0) + le32(1) + byte(0) + le32(4) + le32(2)
                         + byte(1) + byte(1);
    std::istringstream in2(v2);
    EXPECT_EQ(static_cast<int>(v2.size()), legacy.Read(in2));
    EXPECT_TRUE(legacy.sqrtTime);
    // Without its last byte the version-2 record is 28 bytes long, just like a version-1 record.
    // It is still refused, because the version word and not the length decides which fields must
    // follow.
    std::istringstream shortIn(v2.substr(0, v2.size() - 1));
    EXPECT_EQ(-1, legacy.Read(shortIn));

    // The short form has no version word, so nothing in the bytes tells it from the other forms
    // and the caller must pick ReadShortForm itself. Its 19 bytes are three single bytes, two
    // integers and one double; the automatic minor count is not among them and is expected to be
    // on.
    const std::string shortForm = byte(4) + byte(1) + byte(1) + le32(6) + le32(3) + real(10.0);
    AxisMainInformation oldest;
    std::istringstream in3(shortForm);
    EXPECT_EQ(19, oldest.ReadShortForm(in3));
    EXPECT_EQ(4, oldest.unitKind);
    EXPECT_EQ(1, oldest.axisKind);
    EXPECT_EQ(1, oldest.numberFormat.kind);
    EXPECT_EQ(6, oldest.numberFormat.precision);
    EXPECT_EQ(3, oldest.numberFormat.digits);
    EXPECT_TRUE(oldest.autoMinorCount);
    std::istringstream cut(shortForm.substr(0, 18));
    EXPECT_EQ(-1, AxisMainInformation().ReadShortForm(cut));

    CAxisInformation axis;
    axis.unit = Unit("K");
    // The main information carries a unit kind but no unit, so applying it may change kind, format
    // and date origin while the kelvin set before must survive.
    axis.ApplyMainInformation(oldest);
    EXPECT_EQ(4, axis.unitKind);
    EXPECT_EQ(oldest.numberFormat, axis.numberFormat);
    EXPECT_DOUBLE_EQ(10.0, axis.dateOrigin);
    EXPECT_EQ(Unit("K").id(), axis.unit.id()); // the unit stays
}

// --- axis set-up ------------------------------------------------------------------

TEST(AxisSetup, ScalingRepairsEmptyReversedAndLogarithmicRanges) {
    using PLATFORM::AxisKind;
    PLATFORM::ChartModel chart;
    PLATFORM::ChartAxis & left = chart.axis(AxisKind::Left);

    left.automatic = left.automaticMinimum = left.automaticMaximum = false;
    // An empty range cannot be drawn, so the maximum is moved to minimum + 1, here from 5 to 6.
    // The automatic flags were switched off first and must stay off, since the repair is not meant
    // to hand the axis back to automatic scaling.
    left.minimum = left.maximum = 5;
    AxisSetup::AdjustAxisScaling(chart, AxisKind::Left, true);
    EXPECT_EQ(5.0, left.minimum);
    EXPECT_EQ(6.0, left.maximum);
    EXPECT_FALSE(left.automatic || left.automaticMinimum || left.automaticMaximum);

    PLATFORM::ChartAxis & bottom = chart.axis(AxisKind::Bottom);
    bottom.minimum = 100;
    bottom.maximum = 0; // reversed
    bottom.increment = 10;
    // Exchanging the reversed bounds gives 0..100. With an increment of 10 that makes ten steps,
    // which is accepted, so only the bounds change.
    AxisSetup::AdjustAxisScaling(chart, AxisKind::Bottom, true);
    EXPECT_EQ(0.0, bottom.minimum);
    EXPECT_EQ(100.0, bottom.maximum);
    EXPECT_EQ(10.0, bottom.increment); // ten steps are kept
    EXPECT_EQ("##0.0###", bottom.labelMask);
    EXPECT_EQ(PLATFORM::psDot, bottom.gridPen.style);
    // An increment of 50 leaves two steps, which is too few, so a new one is worked out: 100 / 11
    // = 9.09, raised to 10.
    bottom.increment = 50; // two steps
    AxisSetup::AdjustAxisScaling(chart, AxisKind::Bottom, true);
    EXPECT_DOUBLE_EQ(10.0, bottom.increment);
    EXPECT_TRUE(bottom.automatic);

    PLATFORM::ChartAxis & right = chart.axis(AxisKind::Right);
    right.logarithmic = true;
    // Zero has no logarithm, so the lower bound is replaced by a small positive one. The
    // logarithmic axis also gets a visible grey minor grid and the exponent label mask.
    right.minimum = 0;
    right.maximum = 10;
    AxisSetup::AdjustAxisScaling(chart, AxisKind::Right, true);
    EXPECT_DOUBLE_EQ(1e-5, right.minimum);
    EXPECT_TRUE(right.minorGridPen.visible);
    EXPECT_EQ(0x808080u, right.minorGridPen.color);
    EXPECT_EQ("0.0###E+00", right.labelMask);

    PLATFORM::ChartAxis & top = chart.axis(AxisKind::Top);
    top.logarithmic = true;
    top.minimum = 1e-12;
    top.maximum = 1;
    AxisSetup::AdjustAxisScaling(chart, AxisKind::Top, true);
    EXPECT_DOUBLE_EQ(1e-15, top.minimum);
    top.minimum = -1;
    top.maximum = -0.5; // nothing positive: back to linear
    AxisSetup::AdjustAxisScaling(chart, AxisKind::Top, true);
    EXPECT_FALSE(top.logarithmic);
}

TEST(AxisSetup, LabelFormatsAndDateTimeStepNames) {
    // The size of the value picks the mask: very small values get an exponent and large ones get
    // thousands separators. 100 still has the middle mask while 250 does not, and -250 shows that
    // the sign is ignored. The second argument forces the exponent form, even for 50.
    EXPECT_EQ("0.0###E+00", AxisSetup::ValuesFormat(0.0005, false));
    EXPECT_EQ("#,##0.#", AxisSetup::ValuesFormat(250, false));
    EXPECT_EQ("##0.0###", AxisSetup::ValuesFormat(100, false));
    EXPECT_EQ("#,##0.#", AxisSetup::ValuesFormat(-250, false));
    EXPECT_EQ("0.0###E+00", AxisSetup::ValuesFormat(50, true));

    EXPECT_EQ(12, AxisSetup::DateTimeStepIndex("OneHour"));
    EXPECT_EQ(0, AxisSetup::DateTimeStepIndex("OneMicroSecond"));
    EXPECT_EQ(26, AxisSetup::DateTimeStepIndex("OneYear"));
    // Names are compared with their case, so "onehour" is not found and gets 27, the same index as
    // "None". Looking a name up and converting it back therefore turns an unknown name into
    // "None", while an index outside 0..27 gives an empty name.
    EXPECT_EQ(27, AxisSetup::DateTimeStepIndex("onehour"));
    EXPECT_EQ(27, AxisSetup::DateTimeStepIndex("None"));
    EXPECT_EQ("None", AxisSetup::DateTimeStepName(27));
    EXPECT_EQ("OneHour", AxisSetup::DateTimeStepName(12));
    EXPECT_EQ("", AxisSetup::DateTimeStepName(28));
    EXPECT_EQ("", AxisSetup::DateTimeStepName(-1));
}

TEST(AxisSetup, HitTestsOfAxisBandLabelsAndTitle) {
    AxisGeometry left;
    left.left = true;
    left.posAxis = 60;
    left.posLabels = 55;
    left.labelsSize = 30;
    left.posTitle = 20;
    left.titleSize = 12;
    left.startPos = 10;
    left.endPos = 300;
    // For a left axis the band runs from the far side of the title to the axis line, with 4 pixels
    // added at both ends: 20 - 12 - 4 = 4 up to 60 + 4 = 64. Labels and title extend to the left
    // of their positions and get no such margin, hence 55 - 30 = 25 and 20 - 12 = 8 as their outer
    // limits.
    EXPECT_TRUE(AxisSetup::HitAxisArea(64, 100, left));  // 4 px beyond the axis line
    EXPECT_FALSE(AxisSetup::HitAxisArea(65, 100, left)); // 5 px
    EXPECT_TRUE(AxisSetup::HitAxisArea(4, 100, left));
    EXPECT_FALSE(AxisSetup::HitAxisArea(3, 100, left));
    EXPECT_FALSE(AxisSetup::HitAxisArea(50, 301, left)); // beyond the length
    EXPECT_TRUE(AxisSetup::HitAxisLabels(25, 100, left));
    EXPECT_FALSE(AxisSetup::HitAxisLabels(24, 100, left));
    EXPECT_TRUE(AxisSetup::HitAxisTitle(8, 100, left));
    EXPECT_FALSE(AxisSetup::HitAxisTitle(21, 100, left));
    left.visible = false;
    EXPECT_FALSE(AxisSetup::HitAxisArea(50, 100, left));

    AxisGeometry bottom;
    bottom.bottom = true;
    bottom.posAxis = 400;
    bottom.posLabels = 405;
    bottom.labelsSize = 15;
    bottom.posTitle = 425;
    bottom.titleSize = 14;
    bottom.startPos = 60;
    bottom.endPos = 500;
    // Below the chart the same sums run downwards: the band starts at 400 - 4 = 396 and ends at
    // 425 + 14 + 4 = 443, labels end at 405 + 15 = 420 and the title at 425 + 14 = 439.
    EXPECT_TRUE(AxisSetup::HitAxisArea(100, 396, bottom));
    EXPECT_FALSE(AxisSetup::HitAxisArea(59, 410, bottom)); // along-axis is x
    EXPECT_TRUE(AxisSetup::HitAxisArea(100, 443, bottom));
    EXPECT_TRUE(AxisSetup::HitAxisLabels(100, 420, bottom));
    EXPECT_TRUE(AxisSetup::HitAxisTitle(100, 439, bottom));
    EXPECT_FALSE(AxisSetup::HitAxisTitle(100, 440, bottom));

    AxisGeometry depth = bottom;
    depth.bottom = false;
    depth.depth = true;
    EXPECT_FALSE(AxisSetup::HitAxisTitle(100, 300, depth));
}

// --- grid series index ------------------------------------------------------------

TEST(GridSeriesIndex, RegularFillOffsetsTheRoundedCoordinates) {
    CMyCustom3DGridSeries grid;
    int p = 0;
    for (double x : {1.0, 2.0, 3.0})
        for (double z : {5.0, 6.0}) {
            grid.AddXYZ(x, p, z);
            ++p;
        }
    grid.FillGridIndex();
    // The base is one less than the smallest rounded coordinate, so cells count from 1: x = 2
    // gives 2 - 0 = 2 and z = 6 gives 6 - 4 = 2. That cell holds point 3, because the inner loop
    // adds two z values for each x.
    EXPECT_EQ(0, grid.BaseX());
    EXPECT_EQ(3, grid.NumXValues());
    EXPECT_EQ(4, grid.BaseZ());
    EXPECT_EQ(2, grid.NumZValues());
    EXPECT_EQ(3, grid.GetGridIndex(2, 2)); // the point (2, 6)
    EXPECT_EQ(0, grid.GetGridIndex(1, 1));
    // Index 0 is inside the permitted range but holds no point, so it gives -1 and does not throw.
    // Only indices below 0 or above the number of values throw, here x = 4 with three values and z
    // = 3 with two.
    EXPECT_EQ(-1, grid.GetGridIndex(0, 0));
    EXPECT_EQ(test_support::errorText([&] { grid.GetGridIndex(-1, 1); }),
              "X-Value out of range in CMyCustom3DGridSeries::GetGridIndex");
    EXPECT_THROW(grid.GetGridIndex(4, 0), std::range_error);
    EXPECT_EQ(test_support::errorText([&] { grid.GetGridIndex(1, 3); }),
              "Z-Value out of range in CMyCustom3DGridSeries::GetGridIndex");
}

TEST(GridSeriesIndex, IrregularFillUsesTheDistinctCoordinates) {
    CMyCustom3DGridSeries grid;
    grid.SetIrregularGrid(true);
    // The z values 0.1 and 0.25 would both round to 0 and fall into one cell. In irregular mode
    // each distinct coordinate gets its own number in ascending order, so 0.1 becomes 1 and 0.25
    // becomes 2.
    grid.AddXYZ(0.5, 1, 0.1);
    grid.AddXYZ(1.5, 2, 0.1);
    grid.AddXYZ(0.5, 3, 0.25);
    grid.AddXYZ(0.5, 4, 0.25); // the same cell: the later point wins
    grid.FillGridIndex();
    EXPECT_EQ(2, grid.NumXValues());
    EXPECT_EQ(2, grid.NumZValues());
    EXPECT_EQ(0, grid.GetGridIndex(1, 1));
    EXPECT_EQ(1, grid.GetGridIndex(2, 1));
    EXPECT_EQ(3, grid.GetGridIndex(1, 2));
    EXPECT_EQ(-1, grid.GetGridIndex(2, 2)); // empty cell
    EXPECT_EQ(-1, grid.GetGridIndex(0, 1)); // row 0 stays empty

    grid.Clear();
    // The index must be filled again after Clear. With no x values left, 1 is already out of range
    // and throws, where a filled grid would have answered.
    grid.FillGridIndex();
    EXPECT_EQ(0, grid.NumXValues());
    EXPECT_THROW(grid.GetGridIndex(1, 0), std::range_error);
}
