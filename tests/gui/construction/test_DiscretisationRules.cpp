// The discretisation dialog's calculation without widgets: equidistant by
// number and by size with their error texts, sizes that divide the length
// exactly, variable steps from one or both ends, and the preview lines.
// The automatic discretisation (directions, stretch display and warnings,
// input errors, layers, the checks on Ok) and the grid set-up dialog's
// rules (cells of the initial grid, type switching, the checks on Ok,
// angles in edit mode).

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/construction/AutoDiscRules.h"
#include "gui/construction/ColRowChangeRules.h"
#include "gui/construction/DiscretisationRules.h"
#include "gui/construction/GridSetupRules.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "tests/gui/ConstructionFixture.h"

using MORVENA::AutoDiscRules;
using MORVENA::DiscretisationRules;
using MORVENA::GridSetupRules;
using MORVENA::GridSetupValues;
using MORVENA::MorSelection;

namespace {

// Compares widths in metres with expected values in millimetres. The sizes are asserted first,
// because the loop indexes both lists. The assertion leaves only this helper, so the calling test
// goes on after a mismatch.
void expectWidths(const std::vector<double> & actual, const std::vector<double> & expectedMm) {
    ASSERT_EQ(actual.size(), expectedMm.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expectedMm[i] * 0.001, 1e-9) << i;
}

// Sets only length and number, and so relies on the input's defaults selecting equal elements by
// number.
DiscretisationRules::Input byNumber(double length, int n) {
    DiscretisationRules::Input in;
    in.length = length;
    in.number = n;
    return in;
}

// The size is passed as text with its unit, just as a user types it, so reading the number is
// tested along with the calculation.
DiscretisationRules::Input bySize(double length, const char * size, const char * unit = "mm") {
    DiscretisationRules::Input in;
    in.length = length;
    in.byNumber = false;
    in.sizeText = size;
    in.sizeUnit = unit;
    return in;
}

// A range of 10 mm with a smallest step of 1 mm that grows by the factor 1.5. The maximum text is
// always filled in but counts only when useMax is set.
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
    // A third of a metre is held to four decimals of a millimetre. Three such elements miss 1000
    // mm by only 0.0001 mm, which is accepted.
    ASSERT_TRUE(DiscretisationRules::calculate(byNumber(1.0, 3), r, m));
    expectWidths(r.widths, { 333.3333, 333.3333, 333.3333 });
    EXPECT_NEAR(r.sizeInMm, 333.3333, 1e-9);
    EXPECT_EQ(r.minLabel, "0.333333 m");

    // 1000 / 300 mm has no finite decimal form either, and here its rounding error is repeated 300
    // times, which is too much.
    EXPECT_FALSE(DiscretisationRules::calculate(byNumber(1.0, 300), r, m));
    EXPECT_EQ(m, "Rounding error. The calculated step size cannot be expressed by computer numbers of the accuracy "
                 "used for the grid. Please choose a different number of elements or specify the stepsize yourself!");
    // The limit of 20000 elements is inclusive, and at that number each element is exactly 0.05
    // mm, so no rounding gets in the way. A number of 0 is treated as 1.
    EXPECT_FALSE(DiscretisationRules::calculate(byNumber(1.0, 20001), r, m));
    EXPECT_EQ(m, "Too many elements. Please reduce number of elements!");
    EXPECT_TRUE(DiscretisationRules::calculate(byNumber(1.0, 20000), r, m));
    ASSERT_TRUE(DiscretisationRules::calculate(byNumber(1.0, 0), r, m));
    EXPECT_EQ(r.widths.size(), 1u);
}

TEST(Discretisation, EquidistantBySize) {
    DiscretisationRules::Result r;
    std::string m;
    // Three elements of 30 mm fit into 100 mm, and the remaining 10 mm become a fourth, shorter
    // one. The number of elements is reported back in the result.
    ASSERT_TRUE(DiscretisationRules::calculate(bySize(0.1, "30"), r, m));
    expectWidths(r.widths, { 30, 30, 30, 10 });
    EXPECT_EQ(r.number, 4);

    // Sizes that divide the length give whole elements (0.3 / 0.1 is not
    // exact in binary).
    ASSERT_TRUE(DiscretisationRules::calculate(bySize(0.3, "100"), r, m)) << m;
    expectWidths(r.widths, { 100, 100, 100 });
    // A decimal comma is accepted here, and the unit is applied to the number, so "0,1" in m is
    // 100 mm.
    ASSERT_TRUE(DiscretisationRules::calculate(bySize(0.7, "0,1", "m"), r, m)) << m;
    EXPECT_EQ(r.widths.size(), 7u);
    for (double w : r.widths)
        EXPECT_DOUBLE_EQ(w, 0.1);

    // All sizes apply to a length of 100 mm: 99.9 would leave a last element of 0.1 mm, 0.0001 mm
    // is 1e-7 m and below the limit, and 101 exceeds the length.
    const struct { const char * size; const char * message; } errors[] = {
        { "99.9", "Due to rounding errors the last element is much much smaller then the others. Please review the "
                  "step size!" },
        { "x", "Invalid step size value!" },
        { "0.0001", "Step size must be greater or equal 1e-6 m!" },
        { "101", "Step size can't be greater then available size!" },
    };
    for (const auto & e : errors) {
        EXPECT_FALSE(DiscretisationRules::calculate(bySize(0.1, e.size), r, m)) << e.size;
        EXPECT_EQ(m, e.message);
    }
}

TEST(Discretisation, VariableFromOneOrBothEnds) {
    DiscretisationRules::Result r;
    std::string m;
    // The steps 1, 1.5 and 2.25 use up 4.75 mm. The next would be 3.375, and the remaining 5.25 mm
    // need two elements to stay below that, so each gets 2.625.
    ASSERT_TRUE(DiscretisationRules::calculate(variable(true, false, false), r, m)) << m;
    expectWidths(r.widths, { 1, 1.5, 2.25, 2.625, 2.625 });
    // With the maximum of 2 the growth stops after 1 and 1.5, since 2.25 would be too wide. The
    // remaining 7.5 mm are shared by four elements of 1.875, as three would need 2.5 each.
    ASSERT_TRUE(DiscretisationRules::calculate(variable(true, false, true), r, m)) << m;
    expectWidths(r.widths, { 1, 1.5, 1.875, 1.875, 1.875, 1.875 });
    // Starting from the other end gives the same steps in reverse order.
    ASSERT_TRUE(DiscretisationRules::calculate(variable(false, true, false), r, m)) << m;
    expectWidths(r.widths, { 2.625, 2.625, 2.25, 1.5, 1 });
    // Each end takes 1 + 1.5 mm, which leaves 5 mm in the middle. The next step would be 2.25, so
    // three equal elements fill the gap.
    ASSERT_TRUE(DiscretisationRules::calculate(variable(true, true, false), r, m)) << m;
    expectWidths(r.widths, { 1, 1.5, 5.0 / 3, 5.0 / 3, 5.0 / 3, 1.5, 1 });

    DiscretisationRules::Input in = variable(true, true, false);
    // 100.5 percent is a factor of 1.005, just below the smallest one allowed.
    in.stretchPercent = 100.5;
    EXPECT_FALSE(DiscretisationRules::calculate(in, r, m));
    EXPECT_EQ(m, "Stretch factor too small, must be at least 1.01!");
    in = variable(true, false, true);
    in.maxText = "0.5";
    EXPECT_FALSE(DiscretisationRules::calculate(in, r, m));
    EXPECT_EQ(m, "Maximum step size cannot be smaller than minimum step size!");
    in = variable(true, false, false);
    // A minimum equal to the whole length of 10 mm is refused as well, since nothing would be left
    // to grow into.
    in.minText = "10";
    EXPECT_FALSE(DiscretisationRules::calculate(in, r, m));
    EXPECT_EQ(m, "Minimum step size can't be greater or equal the total size of the range to be discretised!");
    // When the input cannot be read, the label shows dashes and not the value of an earlier
    // calculation.
    in.minText = "z";
    EXPECT_FALSE(DiscretisationRules::calculate(in, r, m));
    EXPECT_EQ(m, "Invalid minimum step size value!");
    EXPECT_EQ(r.minLabel, "---");
}

TEST(Discretisation, RangeTextAndPreview) {
    // Indices count from 0 and the text from 1. A range of one element is shown as a single
    // number.
    EXPECT_EQ(DiscretisationRules::rangeText(2, 4), "3 ... 5");
    EXPECT_EQ(DiscretisationRules::rangeText(1, 1), "2");
    // The lines are the running sums scaled to the width: 1, 2 and 4 of 4 in 100 pixels give 25,
    // 50 and 100. The last line is the far edge.
    EXPECT_EQ(DiscretisationRules::previewLines({ 1, 1, 2 }, 100), (std::vector<int>{ 25, 50, 100 }));
    EXPECT_TRUE(DiscretisationRules::previewLines({}, 100).empty());
}

TEST(ColumnRowChange, RangeTextAndCommonSteps) {
    using MORVENA::ColRowChangeRules;
    // The rectangle is given as left, top, right, bottom from 0, and the text shows column and row
    // from 1. A single cell gets its own wording.
    EXPECT_EQ(ColRowChangeRules::rangeInfo(ZBL::rectangle<int>(0, 0, 0, 0)),
              "You are going to change the geometry of the element [1,1] !");
    EXPECT_EQ(ColRowChangeRules::rangeInfo(ZBL::rectangle<int>(1, 0, 3, 1)),
              "You are going to change the geometry of all elements in the range: [2,1] (top left)  ...  [4,2] "
              "(bottom right) !");
    const std::vector<double> widths{ 0.1, 0.25, 0.25, 0.25, 0.3 };
    // The step is returned only if all columns of the range share it. Different steps and a range
    // that reaches past the last index 4 give -1, which cannot be mistaken for a width.
    EXPECT_EQ(ColRowChangeRules::commonStep(widths, 1, 3), 0.25);
    EXPECT_EQ(ColRowChangeRules::commonStep(widths, 0, 1), -1);
    EXPECT_EQ(ColRowChangeRules::commonStep(widths, 4, 4), 0.3);
    EXPECT_EQ(ColRowChangeRules::commonStep(widths, 4, 5), -1);
}


// --- automatic discretisation ------------------------------------------------------------------

namespace {

/*! Scripted message boxes for one test. */
class Boxes : public ::testing::Test {
protected:
    // Installs the member's address for the whole test. The destructor takes it back before the
    // member is destroyed; otherwise the services would keep a pointer to a box that is gone and
    // the next test could use it.
    Boxes() { PLATFORM::GuiServices::setMessageBoxes(&boxes); }
    ~Boxes() override { PLATFORM::GuiServices::setMessageBoxes(nullptr); }
    // Answers are queued before the call that asks, and the boxes that were shown can be read from
    // its calls afterwards.
    PLATFORM::ScriptedMessageBoxes boxes;
};

/*! A wall of 3 x 1 columns: two columns of "A" (0.1 m and 0.05 m) and one of
    "B" (0.2 m), one row of 1 m. */
class Wall : public ::testing::Test {
protected:
    Wall() : c({ 0.1, 0.05, 0.2 }, { 1.0 }) {
        // One record covers both columns of "A", so they form a single layer of 0.15 m although
        // the grid divides them.
        c.material("A", 0, 0, 1, 0);
        c.material("B", 2, 0, 2, 0);
    }
    // Calculates with the wall's own grid and assignments, which stay unchanged. Whether it
    // succeeded is left in ok, so ok must be read before the next run.
    AutoDiscRules::Result run(const AutoDiscRules::Input & in) {
        AutoDiscRules::Result r;
        ok = AutoDiscRules::calculate(in, c.project.disc.xStepsInMetres(), c.project.disc.yStepsInMetres(),
                                      c.project.assignments, r);
        return r;
    }
    test_support::SmallConstruction c;
    bool ok = false;
};

// Adds up the widths, so that a total length can be compared with the one before the division.
double sum(const std::vector<double> & v) {
    double s = 0;
    for (double x : v)
        s += x;
    return s;
}

} // namespace

TEST(AutoDiscretisation, DirectionsFromTheGrid) {
    // A direction is switched off only when it has a single step of 1 m, the usual size of a
    // direction without transport. A single step of 0.5 m keeps it on, as do several steps.
    const struct { std::vector<double> xs, ys; bool x, y; } cases[] = {
        { { 1.0 }, { 0.1, 0.2 }, false, true },
        { { 0.1, 0.2 }, { 1.0 }, true, false },
        { { 0.5 }, { 0.1, 0.2 }, true, true },
        { { 0.1, 0.2 }, { 0.3, 0.4 }, true, true },
    };
    for (const auto & k : cases) {
        // Both flags start with the wrong value, so the case passes only if the function sets each
        // of them.
        bool x = !k.x;
        bool y = !k.y;
        AutoDiscRules::presetDirections(k.xs, k.ys, x, y);
        EXPECT_EQ(x, k.x);
        EXPECT_EQ(y, k.y);
    }
}

TEST_F(Wall, VariableStretchFollowsTheDetailLevelWithItsWarnings) {
    // The values around the limits matter most: a shown 1.6 still gets the milder text, a shown
    // 1.3 already gets a warning, and 1.291 gets none. Only the strongest warning is red.
    const struct { int detail; double shown; const char * warning; bool red; } cases[] = {
        { 10, 1.668, "> 1.6, very coarse grid", true },
        { 15, 1.6, "> 1.3, coarse grid", false },
        { 30, 1.419, "> 1.3, coarse grid", false },
        { 42, 1.3, "> 1.3, coarse grid", false },
        { 43, 1.291, "", false },
        { 50, 1.233, "", false },
        { 100, 1.04, "", false },
    };
    for (const auto & k : cases) {
        AutoDiscRules::Input in;
        in.detail = k.detail;
        // The wall has one row of 1 m that is not to be divided.
        in.y = false;
        const AutoDiscRules::Result r = run(in);
        ASSERT_TRUE(ok) << r.error;
        // The display has three decimals, and the warning is chosen from this shown value.
        const double s = AutoDiscRules::shownStretch(r.stretch);
        EXPECT_NEAR(s, k.shown, 1e-12) << k.detail;
        // Starts as the opposite of what is expected, so a function that leaves the flag alone
        // would fail.
        bool red = !k.red;
        EXPECT_EQ(AutoDiscRules::stretchWarning(s, red), k.warning) << k.detail;
        EXPECT_EQ(red, k.red) << k.detail;
    }
}

TEST_F(Wall, LayersAreDividedAndTheAssignmentsFollow) {
    AutoDiscRules::Input in;
    // Equal elements have no growth from one to the next, so the stretch factor must come out as
    // exactly 1.
    in.equidistant = true;
    in.detail = 1;
    in.y = false;
    const AutoDiscRules::Result r = run(in);
    ASSERT_TRUE(ok);
    EXPECT_EQ(r.stretch, 1.0);
    // two layers (A: 0.15 m, B: 0.2 m), each at least three elements
    ASSERT_GE(r.columnWidths.size(), 6u);
    // Dividing the layers must not change the length of the wall: 0.15 + 0.2 = 0.35 m.
    EXPECT_NEAR(sum(r.columnWidths), 0.35, 1e-12);
    // The direction that was switched off keeps its steps.
    EXPECT_EQ(r.rowHeights, std::vector<double>{ 1.0 });
    ASSERT_EQ(r.assignments.size(), 2u);
    // The assignments are moved to the new column numbers: "A" starts at 0, "B" follows without a
    // gap and ends at the last column, so no new element is left without material.
    const ZBL::rectangle<int> a = r.assignments[0].range;
    const ZBL::rectangle<int> b = r.assignments[1].range;
    EXPECT_EQ(a.left, 0);
    EXPECT_EQ(b.left, a.right + 1);
    EXPECT_EQ(b.right, static_cast<int>(r.columnWidths.size()) - 1);
    // The new range of "A" must still cover the thickness it had before. This shows that the
    // border between the layers falls on an element border.
    double widthA = 0;
    for (int i = a.left; i <= a.right; ++i)
        widthA += r.columnWidths[static_cast<std::size_t>(i)];
    EXPECT_NEAR(widthA, 0.15, 1e-12);
    EXPECT_GE(a.right - a.left + 1, 3);
    // With one row the number of elements equals the number of columns, and all of them are
    // assigned.
    EXPECT_EQ(r.total, r.columnWidths.size());
    EXPECT_EQ(r.assigned, r.total);
    // A tolerance of 0 asks for the very same value, as the minimum is picked from the widths and
    // not calculated.
    EXPECT_NEAR(r.minDx, *std::min_element(r.columnWidths.begin(), r.columnWidths.end()), 0);
    EXPECT_EQ(r.minDy, 1.0);

    // the shown lengths are truncated to 0.01 mm
    EXPECT_NEAR(AutoDiscRules::shownMillimetres(0.0123456), 12.34, 1e-9);
}

TEST_F(Wall, InputErrorsKeepTheProjectsGrid) {
    // Each row has one fault. A text whose switch is off is not read: the "1" in the row with
    // useMin off plays no part. A minimum of 0 is refused, as are a maximum below the minimum and
    // a choice without any direction.
    const struct { bool useMin; const char * min; bool useMax; const char * max; bool x, y; const char * error; } cases[] = {
        { true, "x", false, "20", true, true, "Invalid input for minimum layer width/height!" },
        { true, "0", false, "20", true, true, "Minimum layer width/height must be > 0!" },
        { true, "1", true, "?", true, true, "Invalid input for maximum element width!" },
        { false, "1", true, "-2", true, true, "Maximum layer width/height must be > 0!" },
        { true, "1", true, "0.5", true, true, "Maximum layer width/height must be > minimum layer width/height!" },
        { true, "1", false, "20", false, false, "Please select at least one discretization direction!" },
    };
    for (const auto & k : cases) {
        AutoDiscRules::Input in;
        in.useMin = k.useMin;
        in.minText = k.min;
        in.useMax = k.useMax;
        in.maxText = k.max;
        in.x = k.x;
        in.y = k.y;
        const AutoDiscRules::Result r = run(in);
        EXPECT_FALSE(ok) << k.error;
        EXPECT_EQ(r.error, k.error);
        // After an error the result still holds the steps and assignments that were passed in, so
        // it describes a complete grid and not a half-finished one.
        EXPECT_EQ(r.columnWidths, c.project.disc.xStepsInMetres());
        EXPECT_EQ(r.assignments, c.project.assignments);
    }
}

TEST_F(Boxes, AutoDiscretisationChecksOnOk) {
    AutoDiscRules::Input in;
    // 0.05 mm can be read but is small enough to ask about. No refuses the dialog and Yes accepts
    // it; each answer is used up by one box.
    in.minText = "0.05";
    boxes.answer(PLATFORM::mrNo);
    EXPECT_FALSE(AutoDiscRules::confirm(in));
    EXPECT_EQ(boxes.calls.back().text,
              "Choosing a minimum value that small is not recommended and may result in numerical difficulties "
              "(extremely large gradients). \nAre you sure you want to proceed?");
    boxes.answer(PLATFORM::mrYes);
    EXPECT_TRUE(AutoDiscRules::confirm(in));
    in.equidistant = true;                                  // no question for the equidistant method
    // No answer is queued here, so the count of unused answers at the end shows that the earlier
    // ones were taken by their own questions.
    EXPECT_TRUE(AutoDiscRules::confirm(in));

    // The check of the directions applies to the equidistant method too, and its box offers no
    // choice: the dialog is refused after Ok.
    in.x = in.y = false;
    boxes.answer(PLATFORM::mrOk);
    EXPECT_FALSE(AutoDiscRules::confirm(in));
    EXPECT_EQ(boxes.calls.back().text, "You need to check at least one direction for discretization.");

    // Ok is refused while an input error shows
    in.x = true;
    in.minText = "1";
    in.useMax = true;
    in.maxText = "0.5";
    boxes.answer(PLATFORM::mrOk);
    EXPECT_FALSE(AutoDiscRules::confirm(in));
    EXPECT_EQ(boxes.calls.back().text, "Maximum layer width/height must be > minimum layer width/height!");
    // Nothing may be left over: an unused answer would mean that an expected box did not appear.
    EXPECT_EQ(boxes.pendingAnswers(), 0u);
}

// --- grid set-up -----------------------------------------------------------------------------------

TEST(GridSetup, TypeTable) {
    // The position in this table is the type number that the other grid set-up tests pass in: 0 to
    // 2 are one-dimensional, 3 and 4 have cells in both directions.
    const struct { const char * text; bool rsym; int columns, rows; } cases[] = {
        { "1D construction (planar horizontal transport)", false, 3, 1 },
        { "1D construction (planar vertical transport)", false, 1, 3 },
        { "2D construction (rotation symmetric horizontal transport)", true, 3, 1 },
        { "2D construction (planar transport)", false, 3, 3 },
        { "3D construction (rotation symmetric transport)", true, 3, 3 },
    };
    // The loop runs to the type count of the rules, so a new type needs a row in the table above.
    // The depth can be entered only where the type is not rotation symmetric.
    for (int t = 0; t < GridSetupRules::TYPE_COUNT; ++t) {
        EXPECT_STREQ(GridSetupRules::type(t).text, cases[t].text);
        EXPECT_EQ(GridSetupRules::type(t).rotationSymmetric, cases[t].rsym);
        EXPECT_EQ(GridSetupRules::depthEnabled(t), !cases[t].rsym);
        EXPECT_EQ(GridSetupRules::type(t).columns, cases[t].columns);
        EXPECT_EQ(GridSetupRules::type(t).rows, cases[t].rows);
    }
}

TEST(GridSetup, CellsOfTheInitialGrid) {
    using Cells = std::vector<std::string>;
    Cells w;
    Cells h;
    // The lists start empty. Several new cells get 100 mm each, while a direction with a single
    // new cell gets 1000 mm. The return value is the type that fits the counts.
    EXPECT_EQ(GridSetupRules::gridChanged(0, 3, 1, w, h), 0);
    EXPECT_EQ(w, (Cells{ "100", "100", "100" }));
    EXPECT_EQ(h, (Cells{ "1000" }));
    // typed widths stay; new cells get 100
    w[1] = "250";
    // The list is extended at its end, so the typed 250 keeps its place.
    EXPECT_EQ(GridSetupRules::gridChanged(0, 5, 1, w, h), 0);
    EXPECT_EQ(w, (Cells{ "100", "250", "100", "100", "100" }));
    // down to one: the remaining cell keeps its value
    EXPECT_EQ(GridSetupRules::gridChanged(0, 1, 1, w, h), 0);
    // The value of 1000 is meant for a newly made single cell only, so the 100 that was there is
    // not replaced.
    EXPECT_EQ(w, (Cells{ "100" }));
    // both above 1 with a one-dimensional type: 2D planar
    for (int type : { 0, 1, 2 }) {
        // Fresh lists for each type, so that cells of an earlier pass cannot affect the result.
        Cells a;
        Cells b;
        EXPECT_EQ(GridSetupRules::gridChanged(type, 2, 2, a, b), 3) << type;
    }
    Cells a;
    Cells b;
    // Type 4 already has two dimensions and is kept, although type 3 would fit the counts as well.
    EXPECT_EQ(GridSetupRules::gridChanged(4, 2, 2, a, b), 4);
    // counts are held within 1..20
    Cells empty;
    // The call before filled this list with two cells; it has to be empty to show how many are
    // made.
    b.clear();
    // 0 columns are raised to 1 and 25 rows are cut to 20.
    EXPECT_EQ(GridSetupRules::gridChanged(3, 0, 25, empty, b), 3);
    EXPECT_EQ(empty, (Cells{ "1000" }));
    EXPECT_EQ(b.size(), 20u);
}

namespace {

// Fills in the dialog for a new construction. Exactly one of depth and pie slice can be edited,
// depending on the type, and the other texts keep their defaults.
GridSetupRules::Fields newFields(int type, std::vector<std::string> widths, std::vector<std::string> heights) {
    GridSetupRules::Fields f;
    f.type = type;
    f.depthEnabled = GridSetupRules::depthEnabled(type);
    f.pieSliceEnabled = !f.depthEnabled;
    f.widths = std::move(widths);
    f.heights = std::move(heights);
    return f;
}

} // namespace

TEST_F(Boxes, GridSetupChecksOnOk) {
    GridSetupValues v;
    GridSetupRules::Focus focus = GridSetupRules::NO_FOCUS;
    int cell = -1;

    // Widths are typed in millimetres and returned in metres, and a decimal comma is accepted:
    // "12,5" becomes 0.0125. Depth and pie slice angle come from the defaults, 1 m and 360
    // degrees.
    GridSetupRules::Fields f = newFields(3, { "100", "12,5" }, { "100", "200" });
    ASSERT_TRUE(GridSetupRules::confirm(f, v, focus, cell));
    EXPECT_EQ(v.colWidths, (std::vector<double>{ 0.1, 0.0125 }));
    EXPECT_EQ(v.rowHeights, (std::vector<double>{ 0.1, 0.2 }));
    EXPECT_EQ(v.depth, 1.0);
    EXPECT_EQ(v.pieSliceAngle, 360.0);
    EXPECT_TRUE(boxes.calls.empty());

    // A refusal names the edit that gets the focus, and for a grid cell also its index; otherwise
    // the index is -1. Text that is no number is treated like a width of 0. The small functions
    // are needed to change one field inside the table.
    const struct {
        GridSetupRules::Fields fields;
        const char * message;
        GridSetupRules::Focus focus;
        int cell;
    } refusals[] = {
        { newFields(3, { "100", "0" }, { "100" }), "Column/layer width cannot be zero or negative!",
          GridSetupRules::COLUMN_CELL, 1 },
        { newFields(3, { "x" }, { "100" }), "Column/layer width cannot be zero or negative!",
          GridSetupRules::COLUMN_CELL, 0 },
        { newFields(3, { "100" }, { "-1" }), "Row/layer height cannot be zero or negative!", GridSetupRules::ROW_CELL,
          0 },
        { [] { auto g = newFields(3, { "100" }, { "100" }); g.angleText = "-90.5"; return g; }(),
          "Invalid orientation angle (should be between -90\u00B0 and +90\u00B0).", GridSetupRules::ANGLE, -1 },
        { [] { auto g = newFields(4, { "100" }, { "100" }); g.pieSliceText = "360.5"; return g; }(),
          "Invalid pie slice angle (max 360\u00B0).", GridSetupRules::PIE_SLICE, -1 },
        { [] { auto g = newFields(4, { "100" }, { "100" }); g.pieSliceText = "0"; return g; }(),
          "Please enter a positive value!", GridSetupRules::PIE_SLICE, -1 },
        { [] { auto g = newFields(3, { "100" }, { "100" }); g.depthText = "0"; return g; }(),
          "Please enter a positive value!", GridSetupRules::DEPTH, -1 },
    };
    for (const auto & k : refusals) {
        // Each refusal shows one box, which takes this answer. The values are left out of the
        // checks, as they count only after a successful call.
        boxes.answer(PLATFORM::mrOk);
        EXPECT_FALSE(GridSetupRules::confirm(k.fields, v, focus, cell)) << k.message;
        EXPECT_EQ(boxes.calls.back().text, k.message);
        EXPECT_EQ(focus, k.focus) << k.message;
        EXPECT_EQ(cell, k.cell) << k.message;
    }

    // the limits of the inclination are accepted
    for (const char * angle : { "-90", "90" }) {
        f.angleText = angle;
        EXPECT_TRUE(GridSetupRules::confirm(f, v, focus, cell)) << angle;
    }

    // rotation symmetric: the depth is 1 m whatever the edit holds
    f = newFields(4, { "100" }, { "100" });
    // The type decides that the depth is not read, so this text raises no error, and the unit is
    // set back to m along with the value.
    f.depthText = "nonsense";
    f.pieSliceText = "90";
    ASSERT_TRUE(GridSetupRules::confirm(f, v, focus, cell));
    EXPECT_EQ(v.depth, 1.0);
    EXPECT_EQ(v.zUnit, "m");
    EXPECT_EQ(v.pieSliceAngle, 90.0);
    // a disabled pie slice edit that holds no number gives 360
    f = newFields(3, { "100" }, { "100" });
    // The pie slice belongs to a disabled edit for this type, so bad text in it must not stop the
    // dialog.
    f.pieSliceText = "x";
    ASSERT_TRUE(GridSetupRules::confirm(f, v, focus, cell));
    EXPECT_EQ(v.pieSliceAngle, 360.0);
    EXPECT_EQ(boxes.pendingAnswers(), 0u);
}

TEST_F(Boxes, GridSetupAsksForOneMetreInOneDimension) {
    GridSetupValues v;
    GridSetupRules::Focus focus = GridSetupRules::NO_FOCUS;
    int cell = -1;
    // The single row is 1000 mm high, the recommended 1 m, so nothing is asked.
    EXPECT_TRUE(GridSetupRules::confirm(newFields(0, { "100", "100" }, { "1000" }), v, focus, cell));
    EXPECT_TRUE(boxes.calls.empty());

    // 500 mm differs from 1 m and brings up the question. No keeps the dialog open, and Yes
    // accepts the height as typed.
    boxes.answer(PLATFORM::mrNo);
    EXPECT_FALSE(GridSetupRules::confirm(newFields(0, { "100" }, { "500" }), v, focus, cell));
    EXPECT_EQ(boxes.calls.back().text,
              "For one-dimensional structures (with horizontal transport) it is recommended to set the height of the "
              "construction to 1 m. Are you sure you want to use a different height?");
    boxes.answer(PLATFORM::mrYes);
    EXPECT_TRUE(GridSetupRules::confirm(newFields(2, { "100" }, { "500" }), v, focus, cell));
    EXPECT_EQ(v.rowHeights, std::vector<double>{ 0.5 });

    boxes.answer(PLATFORM::mrNo);
    // With vertical transport the roles are exchanged: the width is checked, and the heights of
    // the rows are free.
    EXPECT_FALSE(GridSetupRules::confirm(newFields(1, { "300" }, { "100", "100" }), v, focus, cell));
    EXPECT_EQ(boxes.calls.back().text,
              "For one-dimensional structures (and vertical transport) it is recommended to set the width of the "
              "construction to 1 m. Are you sure you want to use a different width?");
    // planar 2D with one row: no question
    EXPECT_TRUE(GridSetupRules::confirm(newFields(3, { "300" }, { "500" }), v, focus, cell));

    // edit mode reads no grid
    GridSetupRules::Fields edit = newFields(0, {}, {});
    // Empty lists would leave nothing to check against 1 m, so this call passes only because the
    // cells are skipped when an existing construction is edited.
    edit.newConstruction = false;
    EXPECT_TRUE(GridSetupRules::confirm(edit, v, focus, cell));
    EXPECT_EQ(boxes.pendingAnswers(), 0u);
}

TEST(GridSetup, AnglesShownInEditModeAndTheInclinationPreview) {
    // Values outside the permitted range are shown as the nearest limit, while those inside it
    // stay as they are.
    EXPECT_EQ(GridSetupRules::shownInclination(120), 90.0);
    EXPECT_EQ(GridSetupRules::shownInclination(-120), -90.0);
    EXPECT_EQ(GridSetupRules::shownPieSliceAngle(400), 360.0);
    EXPECT_EQ(GridSetupRules::shownPieSliceAngle(45), 45.0);
    // Both axes start at 100,100 and are 45 pixels long, with y pointing down. At 30 degrees the
    // first ends at 100 + 45 cos 30 = 139 and 100 - 45 sin 30 = 77.5, rounded to 78; the second
    // ends at 78 and 100 - 45 cos 30 = 61. Text that is no number is drawn as 0 degrees.
    const struct { const char * text; int xx, xy, yx, yy; } cases[] = {
        { "0", 145, 100, 100, 55 },
        { "x", 145, 100, 100, 55 },
        { "90", 100, 55, 55, 100 },
        { "200", 100, 55, 55, 100 },     // held at 90
        { "-90", 100, 145, 145, 100 },
        { "30", 139, 78, 78, 61 },
    };
    for (const auto & k : cases) {
        int xx = 0, xy = 0, yx = 0, yy = 0;
        GridSetupRules::inclinationAxes(k.text, 100, 100, xx, xy, yx, yy);
        EXPECT_EQ(xx, k.xx) << k.text;
        EXPECT_EQ(xy, k.xy) << k.text;
        EXPECT_EQ(yx, k.yx) << k.text;
        EXPECT_EQ(yy, k.yy) << k.text;
    }
}
