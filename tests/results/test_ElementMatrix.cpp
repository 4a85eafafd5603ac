// The element matrix: layout classification and the region of the selected
// elements in the grid.

#include "ResultTestSupport.h"

using namespace MORVENA5_OUTPUT_FILE_FILTERS;
using namespace result_test;

namespace {

/// A field output over a grid of \a columns x \a rows cells of 0.1 m x 0.2 m,
/// elements numbered row by row from the top left.
Morvena5OutputData gridRecord(int columns, int rows) {
    Morvena5OutputData d;
    d.m_type = Morvena5OutputData::OT_FIELD;
    d.m_spaceType = Morvena5OutputData::ST_SINGLE;
    d.m_grid.xWidths.assign(static_cast<std::size_t>(columns), 0.1);
    d.m_grid.yWidths.assign(static_cast<std::size_t>(rows), 0.2);
    // Row 0 lies at the top while y grows upwards, so the row centres count down from the full
    // height: with 6 rows the height is 1.2, row 0 is centred at 1.1 and row 5 at 0.1.
    const double height = 0.2 * rows;
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            ElementGeometry e;
            // The number equals the position in m_elementGeometry. The tests below rely on this
            // when they use a number as an index into that vector.
            e.number = j * columns + i;
            e.i = i;
            e.j = j;
            e.x = 0.05 + 0.1 * i;
            e.y = height - 0.1 - 0.2 * j;
            d.m_elementGeometry.push_back(e);
        }
    }
    return d;
}

// Repeats the numbering of gridRecord, so \a columns must be the value passed there: with 6
// columns, cell (4, 1) is element 10. The indices are not range-checked.
int element(int columns, int i, int j) {
    return j * columns + i;
}

} // namespace

// A selection one row high gives format 1. Its matrices are still indexed by column first, so
// three elements make three columns of one entry each.
TEST(ElementMatrix, OneRowIsAProfile) {
    Morvena5OutputData d = makeFieldRecord();
    std::string err;
    ASSERT_TRUE(d.createElementMatrix(err)) << err;
    EXPECT_EQ(d.m_dataFormat, 1u);
    ASSERT_EQ(d.m_elementMatrix.size(), 3u);
    for (std::size_t c = 0; c < 3; ++c) {
        ASSERT_EQ(d.m_elementMatrix[c].size(), 1u);
        EXPECT_EQ(d.m_elementMatrix[c][0], static_cast<int>(c));
        EXPECT_EQ(d.m_elementIndexMatrix[c][0], static_cast<int>(c));
    }
    // The selection bounds are inclusive cell indices: three columns end at right = 2, and top
    // equals bottom for a single row.
    EXPECT_EQ(d.m_gridSelection.left, 0u);
    EXPECT_EQ(d.m_gridSelection.right, 2u);
    EXPECT_EQ(d.m_gridSelection.top, 0u);
    EXPECT_EQ(d.m_gridSelection.bottom, 0u);
    EXPECT_EQ(d.m_coordinateSelection.left, 0.0);
    EXPECT_DOUBLE_EQ(d.m_coordinateSelection.right, 0.6);
    EXPECT_DOUBLE_EQ(d.m_coordinateSelection.top, 0.9);
    EXPECT_DOUBLE_EQ(d.m_coordinateSelection.bottom, 0.5);
}

// The coordinates are the outer edges of the region, not cell centres. With a grid height of 1.2,
// columns 2 to 4 span x from 0.2 to 0.5, and rows 1 to 4 span y from 1.0 down to 0.2.
TEST(ElementMatrix, BlockWithGapInAnyOrder) {
    // columns 2..4 and rows 1..4 of a 6 x 6 grid, element (3, 2) missing
    const int C = 6;
    std::vector<int> ascending;
    for (int j = 1; j <= 4; ++j) {
        for (int i = 2; i <= 4; ++i) {
            if (!(i == 3 && j == 2))
                ascending.push_back(element(C, i, j));
        }
    }
    // Orders whose first entries lie at the far edges of the region: every
    // one must give the true bounding region.
    std::vector<std::vector<int> > orders;
    orders.push_back(ascending);
    orders.push_back(std::vector<int>(ascending.rbegin(), ascending.rend()));
    // Starts in the top right corner, so the left and bottom edges are reached only by later
    // entries and the bounds have to widen from the first one.
    orders.push_back({ element(C, 4, 1), element(C, 2, 1), element(C, 2, 4), element(C, 3, 3), element(C, 4, 4) });
    // Three elements suffice to span the region: 27 touches the bottom row, 20 the left column,
    // and 10 both the top row and the right column.
    orders.push_back({ element(C, 3, 4), element(C, 2, 3), element(C, 4, 1) });
    for (const std::vector<int> & nums : orders) {
        Morvena5OutputData d = gridRecord(C, 6);
        d.m_nums = nums;
        std::string err;
        ASSERT_TRUE(d.createElementMatrix(err)) << err << " first entry " << nums[0];
        EXPECT_EQ(d.m_dataFormat, 2u);
        EXPECT_EQ(d.m_gridSelection.left, 2u);
        EXPECT_EQ(d.m_gridSelection.right, 4u);
        EXPECT_EQ(d.m_gridSelection.top, 1u);
        EXPECT_EQ(d.m_gridSelection.bottom, 4u);
        EXPECT_DOUBLE_EQ(d.m_coordinateSelection.left, 0.2);
        EXPECT_DOUBLE_EQ(d.m_coordinateSelection.right, 0.5);
        EXPECT_DOUBLE_EQ(d.m_coordinateSelection.top, 1.0);
        EXPECT_DOUBLE_EQ(d.m_coordinateSelection.bottom, 0.2);
        ASSERT_EQ(d.m_elementMatrix.size(), 3u);
        ASSERT_EQ(d.m_elementMatrix[0].size(), 4u);
        for (std::size_t k = 0; k < nums.size(); ++k) {
            const ElementGeometry & e = d.m_elementGeometry[static_cast<std::size_t>(nums[k])];
            // The matrix begins at the corner of the region, hence the offsets 2 and 1: element 10
            // in cell (4, 1) is found at [2][0].
            EXPECT_EQ(d.m_elementMatrix[static_cast<std::size_t>(e.i - 2)][static_cast<std::size_t>(e.j - 1)], e.number);
            EXPECT_EQ(d.m_elementIndexMatrix[static_cast<std::size_t>(e.i - 2)][static_cast<std::size_t>(e.j - 1)],
                      nums[k]);
        }
    }
    // The shorter orders leave more cells empty, so the gap is checked with the full block. Cell
    // (3, 2) becomes [1][1] after the offsets, and both matrices mark it with -1.
    Morvena5OutputData d = gridRecord(C, 6);
    d.m_nums = ascending;
    std::string err;
    ASSERT_TRUE(d.createElementMatrix(err));
    EXPECT_EQ(d.m_elementMatrix[1][1], -1) << "the gap";
    EXPECT_EQ(d.m_elementIndexMatrix[1][1], -1);
}

// Edges on an axis are compared with EXPECT_EQ because even a tiny rounding residue such as 1e-17
// must not remain. The other edges may differ by the few units in the last place that
// EXPECT_DOUBLE_EQ allows.
TEST(ElementMatrix, EdgesOnTheAxesAreExactlyZero) {
    Morvena5OutputData d = gridRecord(3, 3);
    d.m_grid.xWidths = { 0.1, 0.2, 0.3 };
    d.m_grid.yWidths = { 0.3, 0.2, 0.1 };
    // centres computed with rounding, as a reader derives them
    const double xc[] = { 0.05, 0.1 + 0.1, 0.1 + 0.2 + 0.15 };
    const double yc[] = { 0.6 - 0.15, 0.6 - 0.3 - 0.1, 0.6 - 0.3 - 0.2 - 0.05 };
    for (ElementGeometry & e : d.m_elementGeometry) {
        e.x = xc[e.i];
        e.y = yc[e.j];
    }
    // Elements 6, 7 and 3 cover columns 0 to 1 and rows 1 to 2, so the region touches both axes;
    // right is 0.1 + 0.2 and top is 0.1 + 0.2.
    d.m_nums = { element(3, 0, 2), element(3, 1, 2), element(3, 0, 1) };
    std::string err;
    ASSERT_TRUE(d.createElementMatrix(err)) << err;
    EXPECT_EQ(d.m_coordinateSelection.left, 0.0);
    EXPECT_EQ(d.m_coordinateSelection.bottom, 0.0);
    EXPECT_DOUBLE_EQ(d.m_coordinateSelection.right, 0.3);
    EXPECT_DOUBLE_EQ(d.m_coordinateSelection.top, 0.3);
}

// Covers the outcomes that need no matrix. An empty list and a list holding -1 both count as no
// selection, which is accepted for flux but is an error for a field.
TEST(ElementMatrix, LayoutsWithoutMatrix) {
    struct Case { int type; int space; std::vector<int> nums; bool ok; unsigned int format; const char * error; };
    const Case cases[] = {
        { 0, 1, { 0, 1, 2 }, true, 0, "" },                 // MEAN
        { 2, 2, { 0, 1 }, true, 0, "" },                    // INTEGRAL, whatever the type
        { 0, 0, { 4 }, true, 0, "" },                       // one element
        { 1, 0, { -1 }, true, 3, "" },                      // flux without numbers
        { 1, 0, {}, true, 3, "" },
        { 1, 0, { 0, 1 }, true, 3, "" },
        { 0, 0, { -1 }, false, 4, "Missing data in elements/sides selection vector!" },
        { 0, 0, {}, false, 4, "Missing data in elements/sides selection vector!" },
        { 2, 0, { 0, 1 }, false, 4, "Need either field or flux output data type!" },
    };
    for (const Case & c : cases) {
        Morvena5OutputData d = gridRecord(3, 2);
        d.m_type = c.type;
        d.m_spaceType = c.space;
        d.m_nums = c.nums;
        // A leftover matrix from an earlier call: for format 0 the function has to remove it, not
        // merely leave the matrices alone.
        d.m_elementMatrix = { { 5 } };
        std::string err;
        EXPECT_EQ(d.createElementMatrix(err), c.ok);
        EXPECT_EQ(d.m_dataFormat, c.format);
        EXPECT_EQ(err, c.error);
        if (c.format == 0) {
            EXPECT_TRUE(d.m_elementMatrix.empty() && d.m_elementIndexMatrix.empty());
        }
    }
}

// Each case breaks one precondition of the matrix. The lambdas capture nothing, so they convert to
// plain function pointers; nullptr leaves the record as built and lets the list alone cause the
// error.
TEST(ElementMatrix, SelectionOutsideTheGrid) {
    struct Case { std::vector<int> nums; void (*spoil)(Morvena5OutputData &); std::string error; };
    const Case cases[] = {
        { { 3, 57 }, nullptr,
          "Can't create element matrix, element number 57 in element selection list (NUMS vector) does not exist in "
          "the grid!" },
        { { 1, -4 }, nullptr,
          "Can't create element matrix, element number -4 in element selection list (NUMS vector) does not exist in "
          "the grid!" },
        { { 0, 1 }, [](Morvena5OutputData & d) { d.m_elementGeometry[1].i = 9; },
          "The grid selection obtained from the element geometry is larger than the specified grid x-widths vector." },
        { { 0, 1 }, [](Morvena5OutputData & d) { d.m_elementGeometry[0].i = -1; },
          "The grid selection obtained from the element geometry is larger than the specified grid x-widths vector." },
        { { 0, 1 }, [](Morvena5OutputData & d) { d.m_grid.yWidths.clear(); },
          "The grid selection obtained from the element geometry is larger than the specified grid y-widths vector." },
    };
    for (const Case & c : cases) {
        // 5 x 10 cells give the numbers 0 to 49, so 57 and -4 do not exist. A column index of 9
        // exceeds the five widths, and -1 is reported with the same message.
        Morvena5OutputData d = gridRecord(5, 10);
        d.m_nums = c.nums;
        if (c.spoil)
            c.spoil(d);
        std::string err;
        EXPECT_FALSE(d.createElementMatrix(err));
        EXPECT_EQ(err, c.error);
        EXPECT_EQ(d.m_dataFormat, 4u);
    }
}

// Both far indices lie within the 100000 widths, so the range checks of the previous test cannot
// catch this. The region would need 10^10 cells, about 40 GB for one matrix of 4-byte integers,
// hence a separate size check.
TEST(ElementMatrix, OversizedRegionOfADamagedFileIsRefused) {
    Morvena5OutputData d = gridRecord(2, 2);
    d.m_grid.xWidths.assign(100000, 0.1);
    d.m_grid.yWidths.assign(100000, 0.1);
    d.m_elementGeometry[3].i = 99999;
    d.m_elementGeometry[3].j = 99999;
    d.m_nums = { 0, 3 };
    std::string err;
    EXPECT_FALSE(d.createElementMatrix(err));
    EXPECT_NE(err.find("100000 x 100000 cells is too large"), std::string::npos) << err;
    EXPECT_TRUE(d.m_elementMatrix.empty());
}

// Two elements share cell (1, 0), and the one listed last in m_nums stays in both matrices. The
// duplicate adds no column, so the region remains two columns wide.
TEST(ElementMatrix, LaterEntryForTheSameCellWins) {
    Morvena5OutputData d = gridRecord(3, 1);
    // The copy keeps the cell and centre of element 1; only its number changes, to 3, which is
    // also its position in the vector. push_back may take a reference into its own vector.
    d.m_elementGeometry.push_back(d.m_elementGeometry[1]);
    d.m_elementGeometry.back().number = 3;
    d.m_nums = { 0, 1, 3 };
    std::string err;
    ASSERT_TRUE(d.createElementMatrix(err));
    EXPECT_EQ(d.m_elementMatrix[1][0], 3);
    EXPECT_EQ(d.m_elementIndexMatrix[1][0], 3);
    EXPECT_EQ(d.m_elementMatrix.size(), 2u);
}
