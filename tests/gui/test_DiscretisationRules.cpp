// The discretisation dialog's calculation without widgets: equidistant by
// number and by size with their error texts, sizes that divide the length
// exactly, variable steps from one or both ends, and the preview lines.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/ColRowChangeRules.h"
#include "gui/DiscretisationRules.h"

using MORVENA::DiscretisationRules;

namespace {

// Compares calculated widths, which are in metres, with expected ones written in millimetres. The
// size check ends only this helper, not the calling test, and keeps the loop from indexing past
// the shorter list. The tolerance of 1e-9 m is a millionth of a millimetre, tight enough to see
// how the calculation rounds.
void expectWidths(const std::vector<double> & actual, const std::vector<double> & expectedMm) {
    ASSERT_EQ(actual.size(), expectedMm.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expectedMm[i] * 0.001, 1e-9) << i;
}

// Sets neither mode flag, so it relies on a fresh Input being equidistant and by number; the other
// two helpers switch those flags off.
DiscretisationRules::Input byNumber(double length, int n) {
    DiscretisationRules::Input in;
    in.length = length;
    in.number = n;
    return in;
}

DiscretisationRules::Input bySize(double length, const char * size, const char * unit = "mm") {
    DiscretisationRules::Input in;
    in.length = length;
    in.byNumber = false;
    in.sizeText = size;
    in.sizeUnit = unit;
    return in;
}

// A range of 0.01 m, that is 10 mm, starting with 1 mm steps that grow by a factor of 1.5. The
// maximum of 2 is filled in even when useMax is false, so those cases also show that an unused
// maximum has no effect.
DiscretisationRules::Input variable(bool first, bool second, bool useMax) {
    DiscretisationRules::Input in;
    in.length = 0.01;
    in.equidistant = false;
    in.useMin = true;
    in.minText = "1";
    in.useMax = useMax;
    in.maxText = "2";
    in.stretchPercent = 150;
    in.first = first;
    in.second = second;
    return in;
}

} // namespace

TEST(Discretisation, EquidistantByNumber) {
    DiscretisationRules::Result r;
    std::string m;
    ASSERT_TRUE(DiscretisationRules::calculate(byNumber(1.0, 3), r, m));
    // The widths are rounded: an exact third of a metre would differ from 0.3333333 m by about
    // 3.3e-8 m and fail the 1e-9 tolerance.
    expectWidths(r.widths, { 333.3333, 333.3333, 333.3333 });
    EXPECT_NEAR(r.sizeInMm, 333.3333, 1e-9);
    EXPECT_EQ(r.minLabel, "0.333333 m");

    // The shortfall from rounding grows with the count. At four decimals of a millimetre, three
    // elements of 333.3333 miss 1000 mm by 0.0001 mm, while 300 elements of 3.3333 miss it by 0.01
    // mm.
    EXPECT_FALSE(DiscretisationRules::calculate(byNumber(1.0, 300), r, m));
    EXPECT_EQ(m, "Rounding error. The calculated step size cannot be expressed by computer numbers of the accuracy "
                 "used for the grid. Please choose a different number of elements or specify the stepsize yourself!");
    // One element over the limit. 1 m does not divide evenly by 20001 either, so the count has to
    // be judged before the rounding. The limit itself, 20000, passes with an even 0.05 mm.
    EXPECT_FALSE(DiscretisationRules::calculate(byNumber(1.0, 20001), r, m));
    EXPECT_EQ(m, "Too many elements. Please reduce number of elements!");
    EXPECT_TRUE(DiscretisationRules::calculate(byNumber(1.0, 20000), r, m));
    // A count of zero is no error; it gives one element over the whole length.
    ASSERT_TRUE(DiscretisationRules::calculate(byNumber(1.0, 0), r, m));
    EXPECT_EQ(r.widths.size(), 1u);
}

TEST(Discretisation, EquidistantBySize) {
    DiscretisationRules::Result r;
    std::string m;
    // Three whole steps of 30 mm use up 90 of the 100 mm, and the remaining 10 mm become a shorter
    // last element.
    ASSERT_TRUE(DiscretisationRules::calculate(bySize(0.1, "30"), r, m));
    expectWidths(r.widths, { 30, 30, 30, 10 });
    EXPECT_EQ(r.number, 4);

    // Sizes that divide the length give whole elements (0.3 / 0.1 is not
    // exact in binary).
    ASSERT_TRUE(DiscretisationRules::calculate(bySize(0.3, "100"), r, m)) << m;
    expectWidths(r.widths, { 100, 100, 100 });
    // A decimal comma is accepted, and the size is read in the given unit.
    ASSERT_TRUE(DiscretisationRules::calculate(bySize(0.7, "0,1", "m"), r, m)) << m;
    EXPECT_EQ(r.widths.size(), 7u);
    // No element may carry a leftover from the division, so each is compared to within a few units
    // in the last place.
    for (double w : r.widths)
        EXPECT_DOUBLE_EQ(w, 0.1);

    // All four sizes are in mm against a length of 100 mm: 99.9 would leave a sliver of 0.1 mm,
    // 0.0001 mm is 1e-7 m and so below the minimum, and 101 is longer than the range.
    const struct { const char * size; const char * message; } errors[] = {
        { "99.9", "Due to rounding errors the last element is much much smaller then the others. Please review the "
                  "step size!" },
        { "x", "Invalid step size value!" },
        { "0.0001", "Step size must be greater or equal 1e-6 m!" },
        { "101", "Step size can't be greater then available size!" },
    };
    for (const auto & e : errors) {
        // The message string is shared by all the cases, so each failure must replace the text of
        // the one before.
        EXPECT_FALSE(DiscretisationRules::calculate(bySize(0.1, e.size), r, m)) << e.size;
        EXPECT_EQ(m, e.message);
    }
}

TEST(Discretisation, VariableFromOneOrBothEnds) {
    DiscretisationRules::Result r;
    std::string m;
    ASSERT_TRUE(DiscretisationRules::calculate(variable(true, false, false), r, m)) << m;
    // The first three steps take 4.75 mm. The next would be 3.375 mm, but 5.25 mm are left, which
    // are shared as two equal elements of 2.625 mm.
    expectWidths(r.widths, { 1, 1.5, 2.25, 2.625, 2.625 });
    ASSERT_TRUE(DiscretisationRules::calculate(variable(true, false, true), r, m)) << m;
    // After 1 and 1.5 the next step of 2.25 would exceed the maximum of 2. The remaining 7.5 mm
    // need four elements to stay below it, 1.875 mm each.
    expectWidths(r.widths, { 1, 1.5, 1.875, 1.875, 1.875, 1.875 });
    ASSERT_TRUE(DiscretisationRules::calculate(variable(false, true, false), r, m)) << m;
    // Starting from the far end gives the mirror image of the first case.
    expectWidths(r.widths, { 2.625, 2.625, 2.25, 1.5, 1 });
    ASSERT_TRUE(DiscretisationRules::calculate(variable(true, true, false), r, m)) << m;
    // Both ends take 1 and 1.5 mm, which leaves 5 mm in the middle. Two elements of 2.5 mm would
    // be larger than the next step of 2.25 mm, so there are three.
    expectWidths(r.widths, { 1, 1.5, 5.0 / 3, 5.0 / 3, 5.0 / 3, 1.5, 1 });

    DiscretisationRules::Input in = variable(true, true, false);
    // 100.5 percent is a factor of 1.005, just below the smallest one accepted.
    in.stretchPercent = 100.5;
    EXPECT_FALSE(DiscretisationRules::calculate(in, r, m));
    EXPECT_EQ(m, "Stretch factor too small, must be at least 1.01!");
    in = variable(true, false, true);
    in.maxText = "0.5";
    EXPECT_FALSE(DiscretisationRules::calculate(in, r, m));
    EXPECT_EQ(m, "Maximum step size cannot be smaller than minimum step size!");
    in = variable(true, false, false);
    // The minimum equals the 10 mm range exactly, so this covers the boundary of the check.
    in.minText = "10";
    EXPECT_FALSE(DiscretisationRules::calculate(in, r, m));
    EXPECT_EQ(m, "Minimum step size can't be greater or equal the total size of the range to be discretised!");
    in.minText = "z";
    EXPECT_FALSE(DiscretisationRules::calculate(in, r, m));
    EXPECT_EQ(m, "Invalid minimum step size value!");
    // A failed calculation resets the label, so no value of an earlier success stays visible.
    EXPECT_EQ(r.minLabel, "---");
}

TEST(Discretisation, RangeTextAndPreview) {
    // Indices count from zero and the text from one; a range of one element is shown as a single
    // number.
    EXPECT_EQ(DiscretisationRules::rangeText(2, 4), "3 ... 5");
    EXPECT_EQ(DiscretisationRules::rangeText(1, 1), "2");
    // Each line marks the end of an element, scaled to the given extent: the running sums 1, 2 and
    // 4 of a total of 4 become 25, 50 and 100.
    EXPECT_EQ(DiscretisationRules::previewLines({ 1, 1, 2 }, 100), (std::vector<int>{ 25, 50, 100 }));
    EXPECT_TRUE(DiscretisationRules::previewLines({}, 100).empty());
}

TEST(ColumnRowChange, RangeTextAndCommonSteps) {
    using MORVENA::ColRowChangeRules;
    EXPECT_EQ(ColRowChangeRules::rangeInfo(ZBL::rectangle<int>(0, 0, 0, 0)),
              "You are going to change the geometry of the element [1,1] !");
    // The rectangle holds left, top, right and bottom counted from zero, and each coordinate is
    // shown one higher.
    EXPECT_EQ(ColRowChangeRules::rangeInfo(ZBL::rectangle<int>(1, 0, 3, 1)),
              "You are going to change the geometry of all elements in the range: [2,1] (top left)  ...  [4,2] "
              "(bottom right) !");
    const std::vector<double> widths{ 0.1, 0.25, 0.25, 0.25, 0.3 };
    EXPECT_EQ(ColRowChangeRules::commonStep(widths, 1, 3), 0.25);
    // Widths 0.1 and 0.25 differ, and -1 stands for "no common step".
    EXPECT_EQ(ColRowChangeRules::commonStep(widths, 0, 1), -1);
    EXPECT_EQ(ColRowChangeRules::commonStep(widths, 4, 4), 0.3);
    // The last valid index is 4, so a range that runs past the end also gives -1 and reads nothing
    // beyond the list.
    EXPECT_EQ(ColRowChangeRules::commonStep(widths, 4, 5), -1);
}
