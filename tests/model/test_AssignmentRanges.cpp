// Assignment ranges following replaced, merged and refined columns and rows,
// and the table of materials per grid cell.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/Matrix.h"
#include "base/Rectangle.h"

#include "model/AssignmentRanges.h"
#include "model/GridGeneration.h"
#include "model/MorProject.h"

using namespace MORVENA;

namespace {

// Builds a record with just a kind, a name and a cell range; all other members keep what the
// constructor gives them. The range is passed as left, top, right, bottom with both ends included,
// so 0, 0, 4, 3 covers five columns and four rows.
MorSelection record(MorSelection::assignment_t type, const std::string & name, int left, int top, int right,
                    int bottom)
{
    MorSelection s(type);
    s.name = name;
    s.range = ZBL::rectangle<int>(left, top, right, bottom);
    return s;
}

// Both ends are included, so {2, 2} is a single column.
struct Span {
    int first, last;
};

struct RangeCase {
    Span before;
    Span after;
};

/*! Applies the column update and checks every case; the rows must not move. */
void checkColumnUpdate(const ZBL::rectangle<int> & replaced, const ZBL::rectangle<int> & replacing,
                       const std::vector<RangeCase> & cases)
{
    // The shift is the new last column minus the old one: 2 to 5 becoming 2 to 2 gives 2 - 5 = -3.
    // The flag true selects columns.
    const UpdateSelectionRange update(replaced, replacing, true);
    for (const RangeCase & c : cases) {
        // Rows 7 to 9 lie outside the rows of the rectangles the tests pass in, yet the columns
        // still have to change: a column update reaches records in every row. Name, condition type
        // and location are filled to show that the update touches the range alone.
        MorSelection s = record(MorSelection::BOUNDARYCOND, "Outside", c.before.first, 7, c.before.last, 9);
        s.location.set(MorSelection::LEFT);
        s.conditionType = "HEATCOND";
        update(s);
        EXPECT_EQ(c.after.first, s.range.left) << c.before.first << ".." << c.before.last;
        EXPECT_EQ(c.after.last, s.range.right) << c.before.first << ".." << c.before.last;
        EXPECT_EQ(7, s.range.top);
        EXPECT_EQ(9, s.range.bottom);
        EXPECT_EQ("Outside", s.name);
        EXPECT_EQ("HEATCOND", s.conditionType);
        EXPECT_TRUE(s.location.test(MorSelection::LEFT));
        EXPECT_EQ(MorSelection::BOUNDARYCOND, s.type);
    }
}

} // namespace


// ---------------------------------------------------------------------------
// Range update
// ---------------------------------------------------------------------------

TEST(UpdateSelectionRange, mergingColumns) {
    // columns 2 to 5 become one column 2 (shift -3)
    checkColumnUpdate(ZBL::rectangle<int>(2, 0, 5, 3), ZBL::rectangle<int>(2, 0, 2, 3),
                      {{{0, 1}, {0, 1}}, {{6, 9}, {3, 6}}, {{3, 4}, {2, 2}}, {{2, 5}, {2, 2}},
                       {{0, 9}, {0, 6}}, {{0, 3}, {0, 1}}, {{4, 8}, {2, 5}}, {{2, 9}, {2, 6}}});
}

TEST(UpdateSelectionRange, refiningColumns) {
    // column 2 becomes three columns 2 to 4 (shift 2)
    checkColumnUpdate(ZBL::rectangle<int>(2, 0, 2, 3), ZBL::rectangle<int>(2, 0, 4, 3),
                      {{{0, 1}, {0, 1}}, {{0, 2}, {0, 4}}, {{2, 2}, {2, 4}}, {{2, 6}, {2, 8}},
                       {{3, 5}, {5, 7}}});
}

// A record that starts before the span and ends inside it, short of its last column, is cut back
// to the column before the span: 1..4 becomes 1..2. One that starts inside is pulled to the span's
// first column, and its end moves if it lies behind: 4..7 becomes 3..6. One wholly inside takes
// the entire new span: 4..4 becomes 3..4.
TEST(UpdateSelectionRange, replacingARunOfColumns) {
    // columns 3 to 5 replaced by two columns 3 to 4 (shift -1)
    checkColumnUpdate(ZBL::rectangle<int>(3, 0, 5, 0), ZBL::rectangle<int>(3, 0, 4, 0),
                      {{{0, 2}, {0, 2}}, {{0, 3}, {0, 2}}, {{1, 4}, {1, 2}}, {{4, 4}, {3, 4}}, {{4, 7}, {3, 6}},
                       {{6, 6}, {5, 5}}});
}

// With the flag false the same rules act on top and bottom. Row 1 becomes rows 1 to 4, a shift of
// 3, so a record over rows 0 to 2 ends at 2 + 3 = 5, while its top, which lies before the span,
// stays.
TEST(UpdateSelectionRange, rowsLeaveColumnsAlone) {
    const ZBL::rectangle<int> replaced(0, 1, 9, 1);
    const ZBL::rectangle<int> replacing(0, 1, 9, 4);
    const UpdateSelectionRange update(replaced, replacing, false);
    MorSelection s = record(MorSelection::MATERIAL, "Brick", 3, 0, 5, 2);
    update(s);
    EXPECT_EQ(3, s.range.left);
    EXPECT_EQ(5, s.range.right);
    EXPECT_EQ(0, s.range.top);
    EXPECT_EQ(5, s.range.bottom);

    // the column numbers of the spans play no part in a row change
    const ZBL::rectangle<int> otherColumns(7, 1, 8, 1);
    const ZBL::rectangle<int> otherColumnsNew(2, 1, 2, 4);
    MorSelection t = record(MorSelection::MATERIAL, "Brick", 3, 0, 5, 2);
    UpdateSelectionRange(otherColumns, otherColumnsNew, false)(t);
    EXPECT_EQ(s.range.left, t.range.left);
    EXPECT_EQ(s.range.top, t.range.top);
    EXPECT_EQ(s.range.right, t.range.right);
    EXPECT_EQ(s.range.bottom, t.range.bottom);
}

TEST(UpdateSelectionRange, wholeListInBothDirections) {
    MorAssignments list;
    list.push_back(record(MorSelection::MATERIAL, "Brick", 0, 0, 9, 4));
    list.push_back(record(MorSelection::FIELDOUTPUT, "temperature", 6, 3, 6, 3));
    adjust_assignment_ranges(list, ZBL::rectangle<int>(2, 0, 5, 4), ZBL::rectangle<int>(2, 0, 2, 4),
                             GRID_HORIZONTAL);
    // This call works on ranges the first one has already moved, so its rectangles end at column 6
    // instead of 9. Record 0 ends at column 9 - 3 = 6 and row 4 + 2 = 6; record 1 goes from column
    // 6 to 3 and from row 3 to rows 3 to 5.
    adjust_assignment_ranges(list, ZBL::rectangle<int>(0, 3, 6, 3), ZBL::rectangle<int>(0, 3, 6, 5),
                             GRID_VERTICAL);
    EXPECT_EQ(0, list[0].range.left);
    EXPECT_EQ(6, list[0].range.right);
    EXPECT_EQ(0, list[0].range.top);
    EXPECT_EQ(6, list[0].range.bottom);
    EXPECT_EQ(3, list[1].range.left);
    EXPECT_EQ(3, list[1].range.right);
    EXPECT_EQ(3, list[1].range.top);
    EXPECT_EQ(5, list[1].range.bottom);
}


// ---------------------------------------------------------------------------
// Material table
// ---------------------------------------------------------------------------

class MaterialTable : public ::testing::Test {
protected:
    // The two pointers lead into project.materials, so they are taken after the resize; adding
    // materials later could move the elements and leave them dangling. Filling depends on the
    // global currentProject, which therefore has to be set before fill runs.
    void SetUp() override {
        project.materials.resize(2);
        project.materials[0].setName("Brick");
        project.materials[1].setName("Plaster");
        brick = &project.materials[0];
        plaster = &project.materials[1];
        currentProject = &project;
        table.resize(5, 4);
    }
    // The project dies with the fixture, so the global must not go on pointing to it.
    void TearDown() override { currentProject = nullptr; }

    // Records are applied in list order. for_each takes the functor by value, so the result
    // arrives in the fixture only because the functor refers to this table and holds no copy.
    void fill(const MorAssignments & list) {
        std::for_each(list.begin(), list.end(), FillMaterialGrid(table));
    }
    /*! Columns of row \a row holding \a m. */
    std::string row(unsigned int j, const MaterialDescription * m) const {
        // Cells are compared by address, so a null m marks the empty cells.
        std::string r;
        for (unsigned int i = 0; i < table.columns(); ++i)
            r += table.at(i, j) == m ? 'x' : '.';
        return r;
    }

    MorProject project;
    MaterialDescription * brick;
    MaterialDescription * plaster;
    simple_matrix<MaterialDescription *> table;
};

// VOID empties the cells it covers, while an unknown name leaves them as they were: row 1 keeps
// its gap in columns 1 and 2 although "Unknown" spans the whole table. The boundary record bears a
// material's name and is still skipped, since the kind decides.
TEST_F(MaterialTable, laterRecordsOverwriteEarlierOnes) {
    MorAssignments list;
    list.push_back(record(MorSelection::MATERIAL, "Brick", 0, 0, 4, 3));
    list.push_back(record(MorSelection::MATERIAL, "VOID", 1, 1, 2, 2));
    list.push_back(record(MorSelection::MATERIAL, "Unknown", 0, 0, 4, 3));
    list.push_back(record(MorSelection::BOUNDARYCOND, "Plaster", 0, 0, 4, 3));
    MorSelection left = record(MorSelection::MATERIAL, "Plaster", 4, 0, 4, 1);
    left.location.set(MorSelection::LEFT);          // locations play no part
    list.push_back(left);
    fill(list);
    EXPECT_EQ("xxxx.", row(0, brick));
    EXPECT_EQ("x..x.", row(1, brick));
    EXPECT_EQ("x..xx", row(2, brick));
    EXPECT_EQ("xxxxx", row(3, brick));
    EXPECT_EQ(".xx..", row(1, nullptr));
    EXPECT_EQ("....x", row(0, plaster));
    EXPECT_EQ("....x", row(1, plaster));
}

TEST_F(MaterialTable, rangesAreNormalisedAndClipped) {
    struct Case {
        int first, last;
        const char * filled;
    };
    // Ends in the wrong order are swapped and both are limited to the last column, 4. So 7..9 is
    // not dropped but lands on column 4, and -1..2 is swapped to 2..huge and cut to 2..4.
    const Case cases[] = {
        {3, 1, ".xxx."},
        {3, 9, "...xx"},
        {7, 9, "....x"},
        // compared without sign, -1 is beyond the last column
        {-1, 2, "..xxx"},
    };
    for (const Case & c : cases) {
        table.fill(nullptr);
        MorAssignments list;
        list.push_back(record(MorSelection::MATERIAL, "Brick", c.first, 1, c.last, 1));
        fill(list);
        EXPECT_EQ(c.filled, row(1, brick)) << c.first << ".." << c.last;
        EXPECT_EQ(".....", row(0, brick));
    }
    // rows the same way
    table.fill(nullptr);
    MorAssignments list;
    // Rows 9 to 2 are swapped to 2 to 9 and cut to the last row, 3.
    list.push_back(record(MorSelection::MATERIAL, "Brick", 0, 9, 0, 2));
    fill(list);
    EXPECT_EQ("x....", row(2, brick));
    EXPECT_EQ("x....", row(3, brick));
    EXPECT_EQ(".....", row(1, brick));
}

TEST_F(MaterialTable, nothingWithoutOpenProjectOrCells) {
    // The plaster makes any write visible: without a project neither VOID nor Brick may change a
    // cell.
    table.fill(plaster);
    MorAssignments list;
    list.push_back(record(MorSelection::MATERIAL, "VOID", 0, 0, 4, 3));
    list.push_back(record(MorSelection::MATERIAL, "Brick", 0, 0, 4, 3));
    currentProject = nullptr;
    fill(list);
    for (unsigned int j = 0; j < 4; ++j)
        EXPECT_EQ("xxxxx", row(j, plaster));

    currentProject = &project;
    simple_matrix<MaterialDescription *> empty;
    EXPECT_NO_THROW(std::for_each(list.begin(), list.end(), FillMaterialGrid(empty)));
}

TEST_F(MaterialTable, gridOperationsFollowTheAssignments) {
    // A wall of three layers; the plaster column is refined and merged back.
    std::vector<double> xSteps = {0.015, 0.24, 0.015};
    std::vector<double> ySteps = {1.0};
    MorAssignments list;
    list.push_back(record(MorSelection::MATERIAL, "Plaster", 0, 0, 0, 0));
    list.push_back(record(MorSelection::MATERIAL, "Brick", 1, 0, 1, 0));
    list.push_back(record(MorSelection::MATERIAL, "Plaster", 2, 0, 2, 0));
    list.push_back(record(MorSelection::BOUNDARYCOND, "Outside", 2, 0, 2, 0));

    // Column 1, the brick layer, gives way to three columns of 0.08, which keep its width of 0.24.
    // The brick range grows to 1..3, and the records in column 2 move by 2 to column 4.
    replace_columns({0.08, 0.08, 0.08}, 1, 1, xSteps, 1, list);
    ASSERT_EQ(5u, xSteps.size());
    EXPECT_EQ(1, list[1].range.left);
    EXPECT_EQ(3, list[1].range.right);
    EXPECT_EQ(4, list[2].range.left);
    EXPECT_EQ(4, list[3].range.right);

    simple_matrix<const MaterialDescription *> grid;
    update_mat_grid(xSteps, ySteps, list, grid);
    ASSERT_EQ(5u, grid.columns());
    EXPECT_EQ(plaster, grid.at(0, 0));
    EXPECT_EQ(brick, grid.at(2, 0));
    EXPECT_EQ(plaster, grid.at(4, 0));

    // Merging restores three columns and shrinks the ranges again. The width is now a sum of three
    // steps, so it is compared with a tolerance.
    remove_discretisation(xSteps, ySteps, list, grid, 0);
    ASSERT_EQ(3u, xSteps.size());
    EXPECT_NEAR(0.24, xSteps[1], 1e-12);
    EXPECT_EQ(1, list[1].range.left);
    EXPECT_EQ(1, list[1].range.right);
    EXPECT_EQ(2, list[3].range.left);
    EXPECT_EQ(brick, grid.at(1, 0));
}
