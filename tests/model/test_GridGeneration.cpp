// Generators of element widths and the column/row operations of the grid.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Exception.h"
#include "base/MessageHandler.h"
#include "model/GridGeneration.h"
#include "tests/support/MessageCapture.h"

using namespace MORVENA;

// ---------------------------------------------------------------------------
// A small assignment list for the grid operations. The range adjustment and
// the painting of material assignments follow the project's rules: six cases
// of a range against a replaced block, and material ranges normalised and
// clipped to the grid, "VOID" clearing cells and unknown names skipped.
// ---------------------------------------------------------------------------

namespace gridtest {

// Checks the functions that turn layer widths into element widths and the operations that replace,
// subdivide or merge grid columns and rows. A small assignment type and two functions, one
// shifting ranges and one painting cells, are what the grid operations work on here, and no test
// calls these two directly. Data runs from widths to step lists, from step lists to shifted
// assignment ranges, and from those ranges to a repainted cell grid. Two pieces of global state
// are shared: the material list, which the fixture fills before and clears after its tests, and
// the failure flag of the test cell, which must be false again when a test ends.
struct Material {
    std::string name;
};

struct Assignment {
    // False marks an output assignment: the painting skips it, but its range is still moved along
    // with the grid.
    bool material;
    std::string name;
    // Column and row indices with both ends included, so 2..3 spans two columns; right < left is
    // what remains when the columns below a range are deleted.
    ZBL::rectangle<int> range;
};

// The order matters, because a later material overwrites the cells an earlier one painted.
typedef std::vector<Assignment> Assignments;

/*! The materials that the painting looks names up in. */
std::map<std::string, const Material *> & materialList() {
    // Created on first use and returned by reference, so callers fill and clear this one map. It
    // holds plain pointers and owns no material; the entries must be removed before the materials
    // die.
    static std::map<std::string, const Material *> list;
    return list;
}

// Moves the inclusive range d..b when the block a..c becomes newFirst..newLast, with delta as the
// change in length. The order of the tests carries meaning, as each branch relies on the earlier
// ones having failed. It expects d <= b; a reversed range could be taken for one before the block.
// The examples below replace 2..3 by 2..6, so delta is 3.
void adjustOne(int & d, int & b, int a, int c, int newFirst, int newLast, int delta) {
    if (b < a)
        return;                          // before the block
    // Range 4..5 becomes 7..8.
    if (c < d) {                         // behind the block
        d += delta;
        b += delta;
    }
    else if (a <= d && b <= c) {         // inside the block
        // Any part of the block grows to the whole new block, so 3..3 becomes 2..6. If the new
        // block is empty, newLast lies below newFirst and the range comes out with its end before
        // its start.
        d = newFirst;
        b = newLast;
    }
    else if (a < d) {                    // begins inside, ends behind
        // Range 3..5 becomes 2..8: the start is pulled back to the block's first index, so the
        // range gains the whole new block.
        d = a;
        b += delta;
    }
    else if (b < c) {                    // begins before, ends inside
        // Range 1..2 becomes 1..1: the part inside the block is given up and the range ends just
        // before it. The comparison is strict, so a range ending exactly at c goes to the last
        // branch and keeps the new block.
        b = a - 1;
    }
    else {                               // covers the block
        // Range 0..5 becomes 0..8. A range that starts exactly at a but ends behind c also arrives
        // here, and its start stays where it is.
        b += delta;
    }
}

// Shifts the ranges in place, output assignments included, along one direction; the edges of the
// other direction are not touched. The index arithmetic is shared by both directions through
// adjustOne.
void adjust_assignment_ranges(Assignments & assignments, const ZBL::rectangle<int> & oldBlock,
                              const ZBL::rectangle<int> & newBlock, GridDirection direction)
{
    for (Assignment & a : assignments) {
        if (direction == GRID_HORIZONTAL)
            adjustOne(a.range.left, a.range.right, oldBlock.left, oldBlock.right, newBlock.left, newBlock.right,
                      newBlock.width() - oldBlock.width());
        else
            adjustOne(a.range.top, a.range.bottom, oldBlock.top, oldBlock.bottom, newBlock.top, newBlock.bottom,
                      newBlock.height() - oldBlock.height());
    }
}

// Paints in list order over whatever the grid holds and does not clear it first, so cells that no
// assignment reaches keep their content.
template <typename Cell>
void paint_material_assignments(const Assignments & assignments, simple_matrix<Cell> & grid) {
    // Without this exit the last index would be -1, the clipping below would still give 0, and
    // cell (0, 0) of an empty grid would be written.
    if (grid.columns() == 0 || grid.rows() == 0)
        return;
    for (const Assignment & a : assignments) {
        if (!a.material)
            continue;
        // Stays null for "VOID", so such an assignment writes empty cells instead of being
        // skipped.
        const Material * m = nullptr;
        if (a.name != "VOID") {
            auto it = materialList().find(a.name);
            // An unknown name must not reach the loop with a null pointer, as that would clear the
            // cells like "VOID" does.
            if (it == materialList().end())
                continue;
            m = it->second;
        }
        // Puts the ends in ascending order, otherwise a range given as 2..1 would paint nothing.
        int l = std::min(a.range.left, a.range.right), r = std::max(a.range.left, a.range.right);
        int t = std::min(a.range.top, a.range.bottom), b = std::max(a.range.top, a.range.bottom);
        const int lastColumn = static_cast<int>(grid.columns()) - 1;
        const int lastRow = static_cast<int>(grid.rows()) - 1;
        // Both ends are clamped to the grid: with 4 columns and 3 rows, columns -5..0 become 0..0
        // and rows 2..9 become 2..2. The casts to unsigned in the loop rely on this.
        l = std::max(0, std::min(l, lastColumn));
        r = std::max(0, std::min(r, lastColumn));
        t = std::max(0, std::min(t, lastRow));
        b = std::max(0, std::min(b, lastRow));
        for (int i = l; i <= r; ++i)
            for (int j = t; j <= b; ++j)
                grid.at(static_cast<unsigned int>(i), static_cast<unsigned int>(j)) = Cell(m);
    }
}

/*! A grid cell whose construction can be made to fail as an allocation
    failure would. */
struct FailingCell {
    // Shared by the whole cell type, so while it is true even a default-constructed cell throws.
    static bool fail;
    // The default argument makes the cell default-constructible, as containers need, and also lets
    // the painting build it from a material pointer. The thrown text is what the allocation test
    // later expects in the message log.
    FailingCell(const Material * m = nullptr) : material(m) {
        if (fail)
            throw std::length_error("cannot create std::vector larger than max_size()");
    }
    bool operator==(const FailingCell & o) const { return material == o.material; }
    const Material * material;
};
bool FailingCell::fail = false;

} // namespace gridtest

using gridtest::Assignment;
using gridtest::Assignments;
using gridtest::Material;

namespace {

// Cells hold addresses, so equality means the same material object; null is an empty cell.
typedef simple_matrix<const Material *> MaterialGrid;

// Takes the edges in the order left, top, right, bottom, the same order in which expectRange
// checks them.
Assignment material(const std::string & name, int left, int top, int right, int bottom) {
    return Assignment{ true, name, ZBL::rectangle<int>(left, top, right, bottom) };
}

Assignment output(int left, int top, int right, int bottom) {
    return Assignment{ false, "out", ZBL::rectangle<int>(left, top, right, bottom) };
}

// Uses non-fatal checks, so one wrong edge does not hide the others; the name in the output tells
// which assignment failed.
void expectRange(const Assignment & a, int left, int top, int right, int bottom) {
    EXPECT_EQ(a.range.left, left) << a.name;
    EXPECT_EQ(a.range.top, top) << a.name;
    EXPECT_EQ(a.range.right, right) << a.name;
    EXPECT_EQ(a.range.bottom, bottom) << a.name;
}

// The size check is fatal because the loop indexes both lists. It leaves only this helper, though,
// and the calling test carries on.
void expectSteps(const std::vector<double> & actual, const std::vector<double> & expected, double tol = 1e-12) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tol) << "step " << i;
}

// The start value must be 0.0: with an integer 0 the sum would be cut to whole numbers at every
// addition.
double sum(const std::vector<double> & v) {
    return std::accumulate(v.begin(), v.end(), 0.0);
}

/*! Materials A, B, C, D known to the painting. */
class GridFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Stores addresses of fixture members. GoogleTest builds a new fixture for each test, so
        // TearDown has to empty the map before these objects are destroyed.
        for (const Material * m : { &A, &B, &C, &D })
            gridtest::materialList()[m->name] = m;
    }
    void TearDown() override { gridtest::materialList().clear(); }
    Material A{ "A" }, B{ "B" }, C{ "C" }, D{ "D" };
};

} // namespace


// ---------------------------------------------------------------------------
// Equidistant steps
// ---------------------------------------------------------------------------

TEST(EquidistantSteps, EveryLayerGetsAtLeastThreeElements) {
    // Starts with five lists and a stretch of 1.7 to prove that both are overwritten: two layers
    // leave two lists, and equal steps report a stretch of 1.
    std::vector<std::vector<double> > result(5);
    double stretch = 1.7;
    generate_equidistant_steps({ 0.1, 0.02 }, 1, result, stretch);
    ASSERT_EQ(result.size(), 2u);
    expectSteps(result[0], { 0.025, 0.025, 0.025, 0.025 });
    expectSteps(result[1], { 0.02 / 3, 0.02 / 3, 0.02 / 3 });
    EXPECT_EQ(stretch, 1.0);
}

TEST(EquidistantSteps, ElementsFollowTheDetailLevel) {
    std::vector<std::vector<double> > result;
    double stretch = 0;
    // The flag true selects equal steps. At 0.01 m per element, 0.3 m gives 30 elements and 0.1 m
    // gives 10, well above the minimum of three.
    generate_steps({ 0.3, 0.1 }, true, 0, 0, 10, result, stretch);   // h = 0.01
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(result[0].size(), 30u);
    EXPECT_EQ(result[1].size(), 10u);
    EXPECT_NEAR(sum(result[0]), 0.3, 1e-12);
    EXPECT_NEAR(sum(result[1]), 0.1, 1e-12);
    EXPECT_EQ(stretch, 1.0);
}


// ---------------------------------------------------------------------------
// Variable steps
// ---------------------------------------------------------------------------

TEST(VariableSteps, StretchFromDetailLevelOnlyWhenZero) {
    // Detail 50.5 lies halfway between 1 and 100, yet the stretch rises by a quarter of the 0.76
    // span, to 1.23, so the relation is not linear but fits the square of the distance from 100.
    // In the last case the given 1.3 is kept although detail 1 would yield 1.8.
    const struct { double detail; double stretchIn; double expected; } cases[] = {
        { 100, 0, 1.04 }, { 1, 0, 1.8 }, { 50.5, 0, 1.04 + 0.76 / 4 }, { 1, 1.3, 1.3 },
    };
    for (const auto & c : cases) {
        std::vector<std::vector<double> > result;
        double stretch = c.stretchIn;
        generate_variable_steps({ 1.0 }, 0.01, 0, c.detail, result, stretch);
        EXPECT_NEAR(stretch, c.expected, 1e-12) << "detail " << c.detail;
        ASSERT_EQ(result.size(), 1u);
        EXPECT_NEAR(sum(result[0]), 1.0, 1e-12);
    }
}

TEST(VariableSteps, WorkedExamples) {
    // Steps grow from both edges towards the middle. In the second case 0.01, 0.015, 0.0225 and
    // 0.03375 on each side take 0.1625 of 0.2; the gap of 0.0375 plus the last pair of 0.03375
    // makes 0.105, or four times 0.02625. In the third case the same steps leave 0.1975, which
    // needs four steps to stay below 0.05.
    const struct {
        double width, minStep, maxStep;
        std::vector<double> expected;
    } cases[] = {
        // first steps limited to a third of the layer: three equal steps
        { 0.3, 0.2, 0, { 0.1, 0.1, 0.1 } },
        // three growth passes, then the gap and the last steps become four of 0.02625
        { 0.2, 0.01, 0, { 0.01, 0.015, 0.0225, 0.02625, 0.02625, 0.02625, 0.02625, 0.0225, 0.015, 0.01 } },
        // the next step 0.050625 exceeds the maximum: the gap gets four equal steps
        { 0.36, 0.01, 0.05,
          { 0.01, 0.015, 0.0225, 0.03375, 0.049375, 0.049375, 0.049375, 0.049375, 0.03375, 0.0225, 0.015, 0.01 } },
    };
    for (const auto & c : cases) {
        SCOPED_TRACE(c.width);
        std::vector<std::vector<double> > result;
        double stretch = 1.5;
        generate_variable_steps({ c.width }, c.minStep, c.maxStep, 10, result, stretch);
        ASSERT_EQ(result.size(), 1u);
        expectSteps(result[0], c.expected);
        EXPECT_EQ(stretch, 1.5);
    }
}

TEST(VariableSteps, SmoothingReducesTheLargerFirstStep) {
    std::vector<std::vector<double> > result;
    double stretch = 1.5;
    generate_variable_steps({ 0.003, 1.0 }, 0.01, 0, 10, result, stretch);
    ASSERT_EQ(result.size(), 2u);
    expectSteps(result[0], { 0.001, 0.001, 0.001 });
    ASSERT_FALSE(result[1].empty());
    // The thin layer ends with 0.001, a third of 0.003, so its neighbour may start with at most
    // 0.001 * 1.5. The far end has no neighbour and keeps the minimum step of 0.01.
    EXPECT_NEAR(result[1].front(), 0.0015, 1e-15);
    EXPECT_NEAR(result[1].back(), 0.01, 1e-15);
    EXPECT_NEAR(sum(result[1]), 1.0, 1e-12);
}

TEST(VariableSteps, LayerThatUsesAllPassesBecomesOneElement) {
    // with a stretch of 1 the steps never grow: 1000 passes of 0.1 mm each
    // side cannot fill one metre
    std::vector<std::vector<double> > result;
    // Non-zero, so it is used as given. The passes cover just 1000 * 2 * 0.0001 = 0.2 m, and the
    // layer falls back to one element of its full width.
    double stretch = 1.0;
    generate_variable_steps({ 1.0 }, 0.0001, 0, 10, result, stretch);
    ASSERT_EQ(result.size(), 1u);
    expectSteps(result[0], { 1.0 });
}

TEST(VariableSteps, ListsAddUpToTheirLayersWithPositiveSteps) {
    const std::vector<double> layers = { 0.0125, 0.24, 0.06, 0.015, 1.3 };
    for (double detail : { 1.0, 10.0, 55.0, 100.0 }) {
        for (double maxStep : { 0.0, 0.02, 0.1 }) {
            std::vector<std::vector<double> > result;
            // Reset for every combination, because the call writes the derived stretch back; a
            // value left over from an earlier detail level would count as given.
            double stretch = 0;
            generate_steps(layers, false, 0, maxStep, detail, result, stretch);
            ASSERT_EQ(result.size(), layers.size());
            for (std::size_t i = 0; i < layers.size(); ++i) {
                EXPECT_NEAR(sum(result[i]), layers[i], 1e-12) << "detail " << detail << " layer " << i;
                for (double s : result[i])
                    EXPECT_GT(s, 1e-9);
            }
        }
    }
}


// ---------------------------------------------------------------------------
// Growing steps
// ---------------------------------------------------------------------------

TEST(GrowingSteps, WorkedExamples) {
    // In the first case four steps take 0.040625 and the next, 0.0253, would pass the maximum, so
    // the remaining 0.059375 is cut into three. In the last case 0.01, 0.02 and 0.04 leave 0.03;
    // the last step and this rest, 0.07 together, become two of 0.035. In the second, 0.4 and the
    // rest of 0.6 are evened out to 0.5 each.
    const struct {
        double length, first, maxStep, stretch;
        std::vector<double> expected;
    } cases[] = {
        { 0.1, 0.005, 0.02, 1.5,
          { 0.005, 0.0075, 0.01125, 0.016875, 0.059375 / 3, 0.059375 / 3, 0.059375 / 3 } },
        { 1.0, 0.4, 0, 1.5, { 0.5, 0.5 } },
        // without a maximum the last two steps end exactly at the length
        { 0.1, 0.01, 0, 2.0, { 0.01, 0.02, 0.035, 0.035 } },
    };
    for (const auto & c : cases) {
        SCOPED_TRACE(c.length);
        // Old content that must vanish; were the new steps appended, the size check would fail.
        std::vector<double> steps(3, 9.0);
        generate_growing_steps(c.length, c.first, c.maxStep, c.stretch, steps);
        expectSteps(steps, c.expected);
    }
}

TEST(GrowingSteps, RoundingResidueIsMergedNeverAppended) {
    // the maximum is reached with only 1e-12 m left: that residue would be a
    // step of its own; it goes to the last step instead
    std::vector<double> steps;
    generate_growing_steps(0.03 + 1e-12, 0.01, 0.03, 2.0, steps);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_NEAR(steps[0], 0.01, 1e-15);
    // The tolerance is a thousandth of the residue, so a residue that was dropped would be
    // noticed.
    EXPECT_NEAR(steps[1], 0.02 + 1e-12, 1e-15);
    EXPECT_NEAR(sum(steps), 0.03 + 1e-12, 1e-15);
}

TEST(GrowingSteps, LengthFilledButForARoundingResidueKeepsTheLastStep) {
    // Without a maximum: the grown steps add up to the length exactly, but
    // their floating-point sum falls short of it by some 1e-16 m. That
    // residue must not make the last step split into two halves.
    const struct {
        double length, first, stretch;
        std::size_t count;
    } cases[] = {
        { 1.0, 0.1, 1.0, 10 },          // ten steps of 0.1
        { 0.74416, 0.1, 1.2, 5 },       // 0.1, 0.12, 0.144, 0.1728, 0.20736
    };
    for (const auto & c : cases) {
        SCOPED_TRACE(c.length);
        std::vector<double> steps;
        generate_growing_steps(c.length, c.first, 0, c.stretch, steps);
        ASSERT_EQ(steps.size(), c.count);
        // Steps may not shrink: a last step of 0.1 split into halves would show up as 0.05 after
        // 0.1.
        for (std::size_t i = 1; i < steps.size(); ++i)
            EXPECT_GE(steps[i], steps[i - 1] * (1 - 1e-12)) << "step " << i;
        EXPECT_NEAR(sum(steps), c.length, 1e-15);
    }
}

TEST(GrowingSteps, AddUpToTheLengthWithoutTinySteps) {
    for (double length : { 0.05, 0.1, 0.365, 1.0, 2.5 }) {
        for (double maxStep : { 0.0, 0.01, 0.02, 0.5 }) {
            for (double stretch : { 1.1, 1.5, 2.0 }) {
                std::vector<double> steps;
                generate_growing_steps(length, 0.001, maxStep, stretch, steps);
                EXPECT_NEAR(sum(steps), length, 1e-12);
                for (double s : steps) {
                    EXPECT_GE(s, 1e-9);
                    // A maximum of 0 means no limit, so there is no upper bound to check.
                    if (maxStep != 0) {
                        EXPECT_LE(s, maxStep * (1 + 1e-12));
                    }
                }
            }
        }
    }
}

TEST(GridGenerators, InputWithoutAGridIsRefused) {
    std::vector<std::vector<double> > result;
    std::vector<double> steps;
    double stretch = 0;
    EXPECT_THROW(generate_equidistant_steps({}, 1, result, stretch), ZBL::Exception);
    EXPECT_THROW(generate_equidistant_steps({ 0.1, 0.0 }, 1, result, stretch), ZBL::Exception);
    EXPECT_THROW(generate_equidistant_steps({ 0.1 }, 0, result, stretch), ZBL::Exception);
    // Such a detail level asks for far too many elements and has to be refused before memory is
    // requested.
    EXPECT_THROW(generate_equidistant_steps({ 0.1 }, 1e12, result, stretch), ZBL::Exception);
    EXPECT_THROW(generate_variable_steps({ 0.1, -0.1 }, 0, 0, 10, result, stretch), ZBL::Exception);
    EXPECT_THROW(generate_variable_steps({ 0.1 }, -0.01, 0, 10, result, stretch), ZBL::Exception);
    // Every ordered comparison with not-a-number is false, so a plain test for width <= 0 would
    // let this through.
    EXPECT_THROW(generate_variable_steps({ std::nan("") }, 0, 0, 10, result, stretch), ZBL::Exception);
    EXPECT_THROW(generate_growing_steps(0.1, 0, 0, 1.5, steps), ZBL::Exception);
    EXPECT_THROW(generate_growing_steps(0, 0.01, 0, 1.5, steps), ZBL::Exception);
    EXPECT_THROW(generate_growing_steps(0.1, 0.01, -1, 1.5, steps), ZBL::Exception);
    // Zero is refused here, while for variable steps it asks for a stretch derived from the detail
    // level.
    EXPECT_THROW(generate_growing_steps(0.1, 0.01, 0, 0, steps), ZBL::Exception);
    EXPECT_THROW(generate_growing_steps(1, 1e-12, 0, 1.0, steps), ZBL::Exception);   // too many steps
}


// ---------------------------------------------------------------------------
// Replacing columns and rows
// ---------------------------------------------------------------------------

TEST(ReplaceColumns, RangesBeforeInsideAndBehindTheBlock) {
    std::vector<double> x = { 1, 2, 3, 4, 5, 6 };
    Assignments list = { material("left", 0, 0, 1, 3), material("right", 4, 0, 5, 3),
                         output(3, 1, 3, 2) };
    // Two columns become five, so ranges behind the block move by 3, and the output on column 3
    // widens to the new block 2..6. The 4 matches rows 0 to 3; replace_rows takes its count of
    // columns before the step list instead.
    replace_columns({ 0.1, 0.2, 0.3, 0.4, 0.5 }, 2, 3, x, 4, list);
    expectSteps(x, { 1, 2, 0.1, 0.2, 0.3, 0.4, 0.5, 5, 6 });
    expectRange(list[0], 0, 0, 1, 3);
    expectRange(list[1], 7, 0, 8, 3);
    expectRange(list[2], 2, 1, 6, 2);     // rows untouched
}

TEST(ReplaceColumns, InsertAndDeleteColumns) {
    // inserting a column left of column 1: two steps replace it
    std::vector<double> x = { 1, 2, 3 };
    Assignments list = { material("m", 1, 0, 1, 0), material("behind", 2, 0, 2, 0) };
    // Block 1..1 becomes 1..2: the material on it widens to both columns and the one behind moves
    // from 2 to 3.
    replace_columns({ 0.5, 2 }, 1, 1, x, 1, list);
    expectSteps(x, { 1, 0.5, 2, 3 });
    expectRange(list[0], 1, 0, 2, 0);
    expectRange(list[1], 3, 0, 3, 0);

    // deleting columns 1 and 2: a range inside ends with right < left
    replace_columns({}, 1, 2, x, 1, list);
    expectSteps(x, { 1, 3 });
    // The new block holds no columns, so the range is left empty but stays in the list. The one
    // behind moves by -2, from 3 to 1.
    EXPECT_LT(list[0].range.right, list[0].range.left);
    expectRange(list[1], 1, 0, 1, 0);
}

TEST(ReplaceRows, RowsFollowLikeColumns) {
    std::vector<double> y = { 1, 2, 3, 4, 5, 6 };
    Assignments list = { material("top", 0, 0, 2, 1), material("bottom", 0, 4, 2, 5), output(1, 3, 1, 3) };
    // The same numbers as in the column test, now on top and bottom, so a mix-up of the two
    // directions would show.
    replace_rows({ 0.1, 0.2, 0.3, 0.4, 0.5 }, 2, 3, 3, y, list);
    expectSteps(y, { 1, 2, 0.1, 0.2, 0.3, 0.4, 0.5, 5, 6 });
    expectRange(list[0], 0, 0, 2, 1);
    expectRange(list[1], 0, 7, 2, 8);
    expectRange(list[2], 1, 2, 1, 6);
}

TEST(ReplaceColumns, InvalidRangesAreRefusedWithoutChange) {
    std::vector<double> x = { 1, 2, 3 };
    Assignments list = { material("m", 2, 0, 2, 0) };
    // The first call has its ends reversed, the second ends at index 3 of three columns, and the
    // third starts there. The checks must come before any edit, as the steps and ranges are
    // compared with their old values afterwards.
    EXPECT_THROW(replace_columns({ 1.0 }, 2, 1, x, 1, list), ZBL::Exception);
    EXPECT_THROW(replace_columns({ 1.0 }, 1, 3, x, 1, list), ZBL::Exception);
    EXPECT_THROW(replace_rows({ 1.0 }, 3, 3, 1, x, list), ZBL::Exception);
    expectSteps(x, { 1, 2, 3 });
    expectRange(list[0], 2, 0, 2, 0);
}


// ---------------------------------------------------------------------------
// Discretising every column or row
// ---------------------------------------------------------------------------

TEST(DiscretiseColumns, EveryColumnIsReplacedByItsElements) {
    std::vector<double> x = { 0.1, 0.02 };
    const std::vector<double> y = { 1.0, 1.0 };
    // The columns become four and three elements, so the wall takes 0..3 and the plaster 4..6. The
    // output spans both columns and has to follow both replacements to reach 0..6.
    Assignments list = { material("wall", 0, 0, 0, 1), material("plaster", 1, 0, 1, 1), output(0, 1, 1, 1) };
    double stretch = 0;
    discretise_columns(true, 0, 0, 1, x, y, list, stretch);
    expectSteps(x, { 0.025, 0.025, 0.025, 0.025, 0.02 / 3, 0.02 / 3, 0.02 / 3 });
    expectRange(list[0], 0, 0, 3, 1);
    expectRange(list[1], 4, 0, 6, 1);
    expectRange(list[2], 0, 1, 6, 1);
    EXPECT_EQ(stretch, 1.0);
}

TEST(DiscretiseRows, EveryRowIsReplacedByItsElements) {
    const std::vector<double> x = { 0.5 };
    std::vector<double> y = { 0.02, 0.1 };
    Assignments list = { material("top", 0, 0, 0, 0), material("bottom", 0, 1, 0, 1) };
    double stretch = 0;
    discretise_rows(true, 0, 0, 1, x, y, list, stretch);
    expectSteps(y, { 0.02 / 3, 0.02 / 3, 0.02 / 3, 0.025, 0.025, 0.025, 0.025 });
    expectRange(list[0], 0, 0, 0, 2);
    expectRange(list[1], 0, 3, 0, 6);
}


// ---------------------------------------------------------------------------
// Material grid and merging
// ---------------------------------------------------------------------------

TEST_F(GridFixture, MaterialGridFromAssignmentsInListOrder) {
    const std::vector<double> x(4, 0.1), y(3, 0.1);
    // A fills the grid, B overwrites columns 1 and 2 in rows 0 and 1, "VOID" empties the bottom
    // right cell, and C takes the bottom left one.
    Assignments list = {
        material("A", 0, 0, 3, 2),
        output(0, 0, 3, 2),
        material("B", 2, 0, 1, 1),       // reversed range, normalised
        material("VOID", 3, 2, 3, 2),
        material("Unknown", 0, 0, 0, 0), // not in the material list: cells stay
        material("C", -5, 2, 0, 9),      // clipped to the grid
    };
    MaterialGrid grid;
    grid.resize(1, 1);
    // Content of the old grid that must not survive the update.
    grid.at(0, 0) = &D;
    update_mat_grid(x, y, list, grid);
    ASSERT_EQ(grid.columns(), 4u);
    ASSERT_EQ(grid.rows(), 3u);
    const Material * expected[3][4] = {
        { &A, &B, &B, &A },
        { &A, &B, &B, &A },
        { &C, &A, &A, nullptr },
    };
    // The expected table is indexed row first, the grid column first.
    for (unsigned int j = 0; j < 3; ++j)
        for (unsigned int i = 0; i < 4; ++i)
            EXPECT_EQ(grid.at(i, j), expected[j][i]) << i << "," << j;

    // fewer steps shrink the grid; no assignment leaves every cell empty
    update_mat_grid(std::vector<double>(2, 0.1), std::vector<double>(1, 0.1), Assignments(), grid);
    EXPECT_EQ(grid.columns(), 2u);
    EXPECT_EQ(grid.rows(), 1u);
    EXPECT_EQ(grid.at(0, 0), nullptr);
    EXPECT_EQ(grid.at(1, 0), nullptr);
}

TEST_F(GridFixture, GridThatCannotBeAllocatedGivesTheUndoAdvice) {
    test_support::MessageCapture h;
    simple_matrix<gridtest::FailingCell> grid;
    // Set after the grid is constructed, so the failure falls into the update. The assignment list
    // is empty, which leaves nothing to paint, and the cells created for the new size are what
    // throws.
    gridtest::FailingCell::fail = true;
    try {
        update_mat_grid(std::vector<double>(3, 0.1), std::vector<double>(2, 0.1), Assignments(), grid);
        // Reset before FAIL, which leaves the test at once; the static flag would otherwise break
        // later users of the cell type.
        gridtest::FailingCell::fail = false;
        FAIL() << "no exception";
    }
    catch (ZBL::Exception & ex) {
        gridtest::FailingCell::fail = false;
        EXPECT_STREQ(ex.what(), "The grid is too large (can't allocate continuous memory)! Use the UNDO-Button "
                                "to get back to the previous discretisation and use less elements for the grid "
                                "discretisation.");
        EXPECT_STREQ(ex.location(), "update_mat_grid");
    }
    // The failure is reported twice: the technical text of the caught exception goes to the
    // message handler, while the caller receives the advice for the user.
    ASSERT_EQ(h.entries.size(), 1u);
    EXPECT_EQ(h.entries[0].text, "cannot create std::vector larger than max_size()");
    EXPECT_EQ(h.entries[0].type, ZBL::MSG_ERROR);
    EXPECT_EQ(h.entries[0].functionId, "update_mat_grid");
    EXPECT_EQ(h.entries[0].level, -1);
}

TEST_F(GridFixture, RemoveDiscretisationMergesRunsOfEqualColumns) {
    std::vector<double> x = { 0.01, 0.02, 0.03, 0.1, 0.2, 1, 2, 3, 4, 5 };
    std::vector<double> y = { 0.5, 0.5 };
    Assignments list = { material("A", 0, 0, 2, 1), material("B", 3, 0, 4, 1), material("C", 5, 0, 9, 1),
                         output(3, 1, 4, 1), output(7, 0, 7, 0) };
    MaterialGrid grid;
    update_mat_grid(x, y, list, grid);
    // Direction 0 merges columns only. The two rows are equal as well and would become one of 1.0
    // if rows were included.
    remove_discretisation(x, y, list, grid, 0);

    expectSteps(x, { 0.06, 0.3, 15 });
    expectSteps(y, { 0.5, 0.5 });              // rows untouched
    expectRange(list[0], 0, 0, 0, 1);
    expectRange(list[1], 1, 0, 1, 1);
    expectRange(list[2], 2, 0, 2, 1);
    expectRange(list[3], 1, 1, 1, 1);
    // Column 7 lay inside the run 5..9, so the output now covers the whole merged column, which is
    // the third one.
    expectRange(list[4], 2, 0, 2, 0);
    ASSERT_EQ(grid.columns(), 3u);              // rebuilt from the new ranges
    ASSERT_EQ(grid.rows(), 2u);
    EXPECT_EQ(grid.at(0, 1), &A);
    EXPECT_EQ(grid.at(1, 0), &B);
    EXPECT_EQ(grid.at(2, 1), &C);
}

TEST_F(GridFixture, RemoveDiscretisationInBothDirections) {
    // a layered wall with a finely cut grid: two materials in columns, three
    // rows of the same material, except for a row of D in the last column
    std::vector<double> x = { 0.1, 0.1, 0.2 };
    std::vector<double> y = { 0.25, 0.25, 0.5, 1.0 };
    Assignments list = { material("A", 0, 0, 1, 3), material("B", 2, 0, 2, 3), material("D", 2, 3, 2, 3),
                         output(0, 2, 2, 3) };
    MaterialGrid grid;
    update_mat_grid(x, y, list, grid);

    // rows only
    std::vector<double> xr = x, yr = y;
    Assignments listRows = list;
    MaterialGrid gridRows = grid;
    remove_discretisation(xr, yr, listRows, gridRows, 1);
    expectSteps(xr, x);
    // Rows 0 to 2 are equal in every column and add up to 1.0; row 3 differs in the last column
    // alone, and that is enough to keep it.
    expectSteps(yr, { 1.0, 1.0 });
    expectRange(listRows[0], 0, 0, 1, 1);
    expectRange(listRows[2], 2, 1, 2, 1);
    expectRange(listRows[3], 0, 0, 2, 1);   // began inside the first merged run: now starts with it

    // both directions
    remove_discretisation(x, y, list, grid, 2);
    expectSteps(x, { 0.2, 0.2 });
    expectSteps(y, { 1.0, 1.0 });
    expectRange(list[0], 0, 0, 0, 1);
    expectRange(list[1], 1, 0, 1, 1);
    expectRange(list[2], 1, 1, 1, 1);
    EXPECT_EQ(grid.at(0, 0), &A);
    EXPECT_EQ(grid.at(1, 0), &B);
    EXPECT_EQ(grid.at(1, 1), &D);
}

TEST_F(GridFixture, RemoveDiscretisationKeepsDifferentNeighboursAndChecksTheGrid) {
    std::vector<double> x = { 0.1, 0.2, 0.3 };
    std::vector<double> y = { 1.0 };
    // Both outer columns hold A, but B lies between them; only direct neighbours are merged.
    Assignments list = { material("A", 0, 0, 0, 0), material("B", 1, 0, 1, 0), material("A", 2, 0, 2, 0) };
    MaterialGrid grid;
    update_mat_grid(x, y, list, grid);
    remove_discretisation(x, y, list, grid, 2);
    expectSteps(x, { 0.1, 0.2, 0.3 });
    expectRange(list[2], 2, 0, 2, 0);

    // an unknown direction changes nothing, a grid that does not match is refused
    remove_discretisation(x, y, list, grid, 3);
    // Has no cells, while the steps describe three columns and one row. The steps are compared
    // again after the exception, so the check must precede any merging.
    MaterialGrid stale;
    EXPECT_THROW(remove_discretisation(x, y, list, stale, 0), ZBL::Exception);
    expectSteps(x, { 0.1, 0.2, 0.3 });
}
