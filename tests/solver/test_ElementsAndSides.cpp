// Elements and sides of a calculation: range check, numbering, geometry,
// sides with their coefficients and conditions, and the pairing of the
// walls of long-wave radiation cavities.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "materials/MaterialIdentification.h"
#include "model/MorProject.h"
#include "solver/ElementAssignment.h"
#include "solver/ElementNumbering.h"
#include "solver/FieldCondAssignment.h"
#include "tests/solver/SetupFixture.h"
#include "tests/support/ExceptionChecks.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

using namespace MORVENA;
using namespace MORVENA_SOLVER_LIB;
using namespace setup_test;
using test_support::MessageCapture;

namespace {

// Ring volumes are compared with this value, while the side areas further down are compared with
// the shorter 3.14159265359. EXPECT_DOUBLE_EQ allows only four units in the last place, so the two
// constants are not interchangeable in the expectations.
const double PI = 3.141592653589793;

/*! The numbered elements of a project, with their materials. */
struct Elements {
    // Runs only the element steps of a set-up, without range check or sides. build_elements must
    // come first, because assign_mat works on the matrix and elements it fills. The default values
    // of bandWidth and rowWise are set before this body runs, so they do not overwrite the
    // results.
    explicit Elements(const MorProject & p) : grid(p.disc) {
        build_elements(grid, p.assignments, matrix, elements, bandWidth, rowWise);
        materials.assign(p.materials.begin(), p.materials.end());
        assign_mat(p.assignments, materials, matrix, elements);
    }
    /*! Number of the element of cell (col, row), -1 for none. */
    int at(int col, int row) const { return matrix.at(col, row); }

    GridGeometry                        grid;
    simple_matrix<int>                  matrix;
    std::vector<MorElement>             elements;
    std::vector<MaterialDescription>    materials;
    unsigned int                        bandWidth = 0;
    bool                                rowWise = false;
};

/*! The texts of the message chain of \a ex, oldest first. */
std::vector<std::string> chain(const ZBL::Exception & ex) {
    std::vector<std::string> texts;
    // Only the texts are kept, so a test that needs the location or function id has to read
    // messages() itself.
    for (const ZBL::Exception::MsgInfo & m : ex.messages())
        texts.push_back(m.text);
    return texts;
}

// googletest builds a new fixture object for each test, so the folder and the captured messages
// start afresh. Within one test the capture spans several calculations, and a warning of an
// earlier one is still listed later.
class SetupTest : public ::testing::Test {
protected:
    /*! A project of \a nx by \a ny cells of 0.1 m, results in the test's
        temporary folder. */
    MorProject project(unsigned int nx, unsigned int ny) const {
        return gridProject(steps(nx), steps(ny), tmp.file("results"));
    }

    test_support::TempFolder tmp{"setup_elements"};
    MessageCapture rec;
};

} // namespace


// --- range check ---------------------------------------------------------

TEST(CheckRanges, RefusesRangesOutsideTheGridWithTheirNumbers) {
    // First column and row, then last column and row, both ends inclusive: on the 5 x 3 grid the
    // valid columns are 0 to 4 and the valid rows 0 to 2.
    struct Case {
        int c1, r1, c2, r2;
        int type;
        bool valid;
    };
    const Case cases[] = {
        {0, 0, 4, 2, MorSelection::MATERIAL, true},     // the whole 5 x 3 grid
        {2, 1, 2, 1, MorSelection::MATERIAL, true},     // a single cell
        {0, 0, 5, 2, MorSelection::MATERIAL, false},    // last column = number of columns
        {0, 0, 4, 3, MorSelection::FIELDOUTPUT, false}, // last row = number of rows
        {3, 0, 2, 2, MorSelection::FIELDCOND, false},   // last column before the first
        {0, 2, 4, 1, MorSelection::INITIALCOND, false}, // last row before the first
        {-1, 0, 2, 2, MorSelection::BOUNDARYCOND, false},
        {0, -1, 2, 2, MorSelection::CONTACTCOND, false},
        {-1, 0, 2, 2, MorSelection::MATERIAL, false},
        {-1, -1, -1, -1, MorSelection::INTERFACE, true},  // reaches no cell
        {-1, -1, -1, -1, MorSelection::NUM_A, true},
    };
    for (const Case & c : cases) {
        // Each case is checked in a list of its own, so a refused range cannot hide the result of
        // another.
        const std::vector<MorSelection> list{assignment(c.type, "x", c.c1, c.r1, c.c2, c.r2)};
        std::string location;
        const std::string text = test_support::exceptionText([&]() { check_ranges(5, 3, list); }, &location);
        if (c.valid) {
            EXPECT_EQ(text, "<no exception>") << c.c1 << " " << c.r1 << " " << c.c2 << " " << c.r2;
        }
        else {
            // The four numbers appear in the order first column, first row, last column, last row,
            // for example "3 0 2 2" for the reversed columns.
            EXPECT_EQ(text, "Invalid range in assignment, range was: " + std::to_string(c.c1) + " "
                                + std::to_string(c.r1) + " " + std::to_string(c.c2) + " " + std::to_string(c.r2)
                                + "!");
            EXPECT_EQ(location, "[check_ranges]");
        }
    }
}

// Both assignment types that carry side locations are tried. The material range before them is
// valid, so the refused one is the second assignment, and the empty list of sides shows that the
// check comes before the sides are built.
TEST_F(SetupTest, NegativeRangeStartIsRefusedBeforeAnySideIsTouched) {
    for (int type : {int(MorSelection::BOUNDARYCOND), int(MorSelection::CONTACTCOND)}) {
        MorProject p = project(3, 3);
        p.conditions.boundaryConditions.push_back(heatExchange("B"));
        p.conditions.contactConditions.push_back(resistance("B", 0.1));
        p.assignments.push_back(assignment(MorSelection::MATERIAL, "M", 0, 0, 2, 2));
        p.assignments.push_back(assignment(type, "B", -1, 0, 1, 1, {MorSelection::LEFT, MorSelection::TOP}));
        Calculation calc;
        const ZBL::Exception ex = test_support::thrownBy([&]() { calc.setup(p); });
        // The cause comes first in the chain and the general text of the set-up is added after it.
        EXPECT_EQ(chain(ex), (std::vector<std::string>{"Invalid range in assignment, range was: -1 0 1 1!",
                                                       "Error during project setup for calculation!"}));
        EXPECT_TRUE(calc.sides.empty());
    }
}


// --- numbering and geometry ----------------------------------------------

TEST_F(SetupTest, TallRegionIsNumberedRowByRow) {
    // The grid is wider than tall, but the assigned region is 3 columns by 10 rows, so the
    // direction of the numbering must follow the region and not the grid.
    MorProject p = project(12, 10);
    p.assignments.push_back(assignment(MorSelection::MATERIAL, "M", 2, 0, 4, 9));
    const Elements e(p);
    // The band width equals the number of elements in one numbered line, here the 3 columns of a
    // row.
    EXPECT_EQ(e.bandWidth, 3u);
    EXPECT_TRUE(e.rowWise);
    ASSERT_EQ(e.elements.size(), 30u);
    EXPECT_EQ(e.at(2, 0), 0);
    EXPECT_EQ(e.at(3, 0), 1);
    EXPECT_EQ(e.at(2, 1), 3);
    // Numbers are 3 * row + (col - 2), so the last cell gets 3 * 9 + 2 = 29.
    EXPECT_EQ(e.at(4, 9), 29);
    EXPECT_EQ(e.at(1, 0), -1);
    EXPECT_EQ(e.elements[3].x, 2);
    EXPECT_EQ(e.elements[3].y, 1);
}

TEST_F(SetupTest, WideRegionIsNumberedColumnByColumnAndHolesKeepNumbersConsecutive) {
    // The reverse of the case above: a grid taller than wide with a region of 10 columns by 3
    // rows, which is numbered down the columns.
    MorProject p = project(10, 12);
    p.assignments.push_back(assignment(MorSelection::MATERIAL, "M", 0, 2, 9, 4));
    {
        const Elements e(p);
        EXPECT_EQ(e.bandWidth, 3u);
        EXPECT_FALSE(e.rowWise);
        EXPECT_EQ(e.at(0, 2), 0);
        EXPECT_EQ(e.at(0, 3), 1);
        // Column 0 takes the numbers 0 to 2 for rows 2 to 4, so the first cell of column 1 gets 3.
        EXPECT_EQ(e.at(1, 2), 3);
    }
    // An assignment of "VOID" takes the cell out again, although the earlier material range covers
    // it.
    p.assignments.push_back(assignment(MorSelection::MATERIAL, "VOID", 3, 4, 3, 4));
    const Elements e(p);
    EXPECT_EQ(e.bandWidth, 3u);
    EXPECT_FALSE(e.rowWise);
    ASSERT_EQ(e.elements.size(), 29u);
    EXPECT_EQ(e.at(3, 4), -1);
    EXPECT_EQ(e.at(3, 3), 10);
    // Columns 0 to 2 use the numbers 0 to 8 and column 3 only 9 and 10, so column 4 starts at 11
    // instead of 12. The band width stays 3 because the other columns are still full.
    EXPECT_EQ(e.at(4, 2), 11);
    // The number of an element is also its index in the vector; the tests rely on this when they
    // use the result of at() as an index.
    for (std::size_t n = 0; n < e.elements.size(); ++n)
        EXPECT_EQ(e.elements[n].number, static_cast<int>(n));

    // a material assignment after the hole brings the cell back
    p.assignments.push_back(assignment(MorSelection::MATERIAL, "M", 3, 4, 3, 4));
    // Assignments work in list order and the last one for a cell decides, so the region is
    // complete again with 10 * 3 elements.
    EXPECT_EQ(Elements(p).elements.size(), 30u);
}

TEST_F(SetupTest, SquareRegionIsNumberedColumnByColumn) {
    // With 3 columns and 3 rows neither direction is shorter. The tie goes to the columns: the
    // cell below the first one gets number 1.
    MorProject p = project(4, 4);
    p.assignments.push_back(assignment(MorSelection::MATERIAL, "M", 1, 1, 3, 3));
    const Elements e(p);
    EXPECT_FALSE(e.rowWise);
    EXPECT_EQ(e.bandWidth, 3u);
    EXPECT_EQ(e.at(1, 1), 0);
    EXPECT_EQ(e.at(1, 2), 1);
}

TEST_F(SetupTest, ElementGeometryPlanarAndAxisymmetric) {
    // Steps of different sizes make a mixed-up row, column or direction show in the expected
    // numbers. Row 0 is the top row with a height of 1.0 m.
    MorProject p = gridProject({0.1, 0.2, 0.3}, {1.0, 0.5}, tmp.file("r"));
    const std::vector<double> depth{250};   // displayed in mm
    p.disc.zSteps = ZBL::UnitVector(depth.begin(), depth.end(), ZBL::Unit("mm"));
    p.assignments.push_back(assignment(MorSelection::MATERIAL, "M", 0, 0, 2, 1));
    // Empties the middle column, so the element on the right has no neighbour but must keep its
    // place in the grid.
    p.assignments.push_back(assignment(MorSelection::MATERIAL, "VOID", 1, 0, 1, 1));
    {
        const Elements e(p);
        const MorElement & right = e.elements[e.at(2, 1)];
        EXPECT_DOUBLE_EQ(right.dx, 0.3);
        EXPECT_DOUBLE_EQ(right.dy, 0.5);
        EXPECT_DOUBLE_EQ(right.dz, 0.25);
        // The centre is 0.1 + 0.2 + 0.3 / 2 = 0.45.
        EXPECT_DOUBLE_EQ(right.xCenter, 0.45);     // the empty column counts
        // Heights count from the lower edge of the grid: the bottom row is 0.5 high with its
        // centre at 0.25, and the centre of the top row lies at 0.5 + 1.0 / 2 = 1.0.
        EXPECT_DOUBLE_EQ(right.yCenter, 0.25);
        EXPECT_DOUBLE_EQ(right.volume, 0.3 * 0.5 * 0.25);
        EXPECT_DOUBLE_EQ(e.elements[e.at(0, 0)].yCenter, 1.0);
    }
    // With rotational symmetry the x steps are radii and an element is a full ring, so the depth
    // of 0.25 m no longer enters the volume.
    p.disc.geometry = MorDisc::RSYM;
    const Elements e(p);
    EXPECT_DOUBLE_EQ(e.elements[e.at(0, 0)].volume, PI * 0.01);
    // The third column reaches from radius 0.3 to 0.6, and the bottom row is 0.5 high.
    EXPECT_DOUBLE_EQ(e.elements[e.at(2, 1)].volume, PI * (0.6 * 0.6 - 0.3 * 0.3) * 0.5);
    // The width and height are sums over the whole grid, the emptied column included: 0.1 + 0.2 +
    // 0.3 and 1.0 + 0.5.
    EXPECT_NE(rec.find("Grid width  (x-dim, radius) = 0.6 m\n"), nullptr);
    EXPECT_NE(rec.find("Grid height (y-dim, height) = 1.5 m\n"), nullptr);
}

TEST_F(SetupTest, ElementStepErrors) {
    // Runs a set-up that must fail and returns the message just before the last one, which is the
    // direct cause under the general text. For a chain that is too short it returns an empty
    // message, so the comparison in the test fails instead of reading outside the list.
    auto failure = [this](const MorProject & p) {
        Calculation calc;
        const ZBL::Exception ex = test_support::thrownBy([&]() { calc.setup(p); });
        EXPECT_EQ(std::string(ex.what()), "Error during project setup for calculation!");
        EXPECT_GE(ex.messages().size(), 2u);
        return ex.messages().size() >= 2 ? ex.messages()[ex.messages().size() - 2] : ZBL::Exception::MsgInfo();
    };

    MorProject single = project(3, 3);
    single.assignments.push_back(assignment(MorSelection::MATERIAL, "M", 1, 1, 1, 1));
    EXPECT_EQ(failure(single).text, "Just one element specified. Discretization missing?");
    // ASSERT_NE ends the test when the message is absent, because the next line dereferences the
    // result of the search.
    ASSERT_NE(rec.find("Elements numbered, number of elements: 1\n"), nullptr);
    EXPECT_EQ(rec.find("Elements numbered, number of elements: 1\n")->functionId, "[MorProject::setup_calculation]");

    MorProject none = project(3, 3);
    // The range is valid, but an output assignment creates no elements; only materials do.
    none.assignments.push_back(assignment(MorSelection::FIELDOUTPUT, "f", 1, 1, 1, 1));
    EXPECT_EQ(failure(none).text, "No materials assigned to the construction grid!");

    MorProject zeroWidth = project(12, 10);
    // Column 3 lies inside the assigned columns 2 to 4. The message names the first element of
    // that column, column 3 and row 0.
    zeroWidth.disc.xSteps.values[3] = 0;
    zeroWidth.assignments.push_back(assignment(MorSelection::MATERIAL, "M", 2, 0, 4, 9));
    const ZBL::Exception::MsgInfo dims = failure(zeroWidth);
    EXPECT_EQ(dims.text, "Invalid dimensions for element 3,0 !");
    EXPECT_EQ(dims.location, "[MorProject::setup_calculation]");

    // Without columns there is no grid to assign to, and the set-up reports the missing steps.
    MorProject noGrid = project(0, 3);
    EXPECT_EQ(failure(noGrid).text, "Invalid or missing discretization (dx and dy vectors)!");

    MorProject badRange = project(5, 3);
    // The last column and row equal the numbers of columns and rows, one more than the highest
    // valid indices 4 and 2.
    badRange.assignments.push_back(assignment(MorSelection::MATERIAL, "M", 0, 0, 5, 3));
    const ZBL::Exception::MsgInfo range = failure(badRange);
    EXPECT_EQ(range.text, "Invalid range in assignment, range was: 0 0 5 3!");
    EXPECT_EQ(range.location, "[check_ranges]");
}

TEST_F(SetupTest, InitialConditionsAreCollectedInAssignmentOrder) {
    MorProject p = project(3, 1);
    MorInitialCond t, h;
    t.name = "T";
    h.name = "H";
    // The project lists T before H, while the assignments below name H first. The different orders
    // show which of them each list follows.
    p.conditions.initialConditions = {t, h};
    p.assignments.push_back(assignment(MorSelection::MATERIAL, "M", 0, 0, 1, 0));
    p.assignments.push_back(assignment(MorSelection::INITIALCOND, "H", 0, 0, 2, 0));  // column 2 is no element
    p.assignments.push_back(assignment(MorSelection::INITIALCOND, "T", 1, 0, 1, 0));
    Calculation calc;
    calc.setup(p);
    ASSERT_EQ(calc.initialConds.size(), 2u);
    const MorElement & e1 = calc.elements[1];
    ASSERT_EQ(e1.initialConds.size(), 2u);
    // The element's list follows the assignments: H was assigned before T.
    EXPECT_EQ(e1.initialConds[0]->name, "H");
    EXPECT_EQ(e1.initialConds[1]->name, "T");
    ASSERT_EQ(calc.elements[0].initialConds.size(), 1u);
    // Element 0 has only H, and H is found at index 1, so the calculation's own list keeps the
    // order of the project.
    EXPECT_EQ(calc.elements[0].initialConds[0], &calc.initialConds[1]);   // points into the calculation's list

    std::vector<MorInitialCond> none;
    Elements e(p);
    // The assigned names are looked up in the list passed in; with an empty list "H" cannot be
    // found and the call throws.
    EXPECT_THROW(assign_ic(p.assignments, none, e.matrix, e.elements), std::runtime_error);
}


// --- sides ---------------------------------------------------------------

TEST_F(SetupTest, SidesAreNumberedHorizontalFirstThenRowByRow) {
    MorProject p = project(2, 2);
    p.assignments.push_back(assignment(MorSelection::MATERIAL, "M", 0, 0, 1, 1));
    {
        Calculation calc;
        calc.setup(p);
        // The four cells share two horizontal and two vertical faces. The outer faces carry no
        // condition and get no side.
        ASSERT_EQ(calc.sides.size(), 4u);
        // A horizontal side with y = 1 lies between rows 0 and 1, a vertical side with x = 1
        // between columns 0 and 1.
        const int expected[4][3] = {{1, 0, 1}, {1, 1, 1}, {0, 1, 0}, {0, 1, 1}};  // horizontal, x, y
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(calc.sides[k].horizontal, expected[k][0] == 1) << k;
            EXPECT_EQ(calc.sides[k].x, expected[k][1]) << k;
            EXPECT_EQ(calc.sides[k].y, expected[k][2]) << k;
        }
    }
    p.conditions.boundaryConditions.push_back(heatExchange("Left"));
    p.assignments.push_back(assignment(MorSelection::BOUNDARYCOND, "Left", 0, 0, 0, 1, {MorSelection::LEFT}));
    Calculation calc;
    calc.setup(p);
    ASSERT_EQ(calc.sides.size(), 6u);
    // The condition adds the vertical sides with x = 0. They are sorted in row by row among the
    // others, so the inner side of row 0 moves from number 2 to number 3.
    const int expected[6][3] = {{1, 0, 1}, {1, 1, 1}, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 1}};
    for (int k = 0; k < 6; ++k) {
        const MorSide & s = calc.sides[k];
        EXPECT_EQ(s.number, k);
        EXPECT_EQ(s.horizontal, expected[k][0] == 1) << k;
        EXPECT_EQ(s.x, expected[k][1]) << k;
        EXPECT_EQ(s.y, expected[k][2]) << k;
        // element1 is the element above or to the left of a side, element2 the one below or to the
        // right. The horizontal sides here are inner ones with two elements, so they need no null
        // check; the left border sides have no element1.
        if (s.horizontal) {
            EXPECT_EQ(s.element1->bottomSide, &s);
            EXPECT_EQ(s.element2->topSide, &s);
        }
        else {
            if (s.element1 != nullptr) {
                EXPECT_EQ(s.element1->rightSide, &s);
            }
            if (s.element2 != nullptr) {
                EXPECT_EQ(s.element2->leftSide, &s);
            }
        }
    }
    ASSERT_EQ(calc.sides[2].boundaryConds.size(), 1u);
    EXPECT_EQ(calc.sides[2].boundaryConds[0]->name, "Left");
    EXPECT_EQ(calc.sides[2].element1, nullptr);
    const MorElement & topLeft = *calc.elementAt(0, 0);
    EXPECT_EQ(topLeft.leftSide, &calc.sides[2]);
    EXPECT_EQ(topLeft.topSide, nullptr);     // the grid's top edge carries no condition
    EXPECT_EQ(topLeft.leftNeighbour(), nullptr);
    // Neighbours are reached through the shared side, so an element at the border or without a
    // side there yields null.
    EXPECT_EQ(topLeft.rightNeighbour(), calc.elementAt(1, 0));
    // the boundary condition also lists the elements of its range
    EXPECT_EQ(calc.boundaryConds[0].elementNumbers, (std::vector<unsigned int>{0, 1}));
    // The left column holds two elements of 0.1 m by 0.1 m; the expected 0.02 corresponds to a
    // depth of 1 m.
    EXPECT_DOUBLE_EQ(calc.boundaryConds[0].totalVolume, 0.02);
}

TEST_F(SetupTest, SideCoefficientsAndAreas) {
    MorProject p = gridProject({0.1, 0.2}, {0.1, 0.3}, tmp.file("r"));
    p.conditions.boundaryConditions.push_back(heatExchange("Top"));
    p.assignments.push_back(assignment(MorSelection::MATERIAL, "M", 0, 0, 1, 1));
    p.assignments.push_back(assignment(MorSelection::BOUNDARYCOND, "Top", 0, 0, 1, 0, {MorSelection::TOP}));
    {
        Calculation calc;
        calc.setup(p);
        const MorSide & top = *calc.elementAt(0, 0)->topSide;
        // At the border the distance is the full height of the single element, 1 / 0.1 = 10, and
        // not half of it.
        EXPECT_DOUBLE_EQ(top.inverseDistance, 10);
        // A border side has only one element and nothing to interpolate between; its weight is set
        // to -1.
        EXPECT_EQ(top.weight1, -1.0);
        EXPECT_DOUBLE_EQ(top.yCoord, 0.4);
        const MorSide & inner = *calc.elementAt(0, 0)->bottomSide;
        // The weights are shares of the combined height: 0.1 / (0.1 + 0.3) for the element above
        // and 0.3 / 0.4 for the one below.
        EXPECT_DOUBLE_EQ(inner.weight1, 0.25);
        EXPECT_DOUBLE_EQ(inner.weight2, 0.75);
        // Between two elements the distance runs from centre to centre: 0.05 + 0.15 = 0.2, so its
        // inverse is 5.
        EXPECT_DOUBLE_EQ(inner.inverseDistance, 5);
        EXPECT_DOUBLE_EQ(inner.xCoord, 0.05);
        // The side lies on top of the lower row, which is 0.3 high.
        EXPECT_DOUBLE_EQ(inner.yCoord, 0.3);
        EXPECT_DOUBLE_EQ(inner.area, 0.1);
        const MorSide & vertical = *calc.elementAt(1, 1)->leftSide;
        EXPECT_DOUBLE_EQ(vertical.xCoord, 0.1);
        EXPECT_DOUBLE_EQ(vertical.yCoord, 0.15);
        // The columns are 0.1 and 0.2 wide, which gives 0.1 / 0.3 for the left element and an
        // inverse distance of 1 / 0.15 = 2 / 0.3.
        EXPECT_DOUBLE_EQ(vertical.weight1, 1.0 / 3);
        EXPECT_DOUBLE_EQ(vertical.inverseDistance, 2 / 0.3);
        EXPECT_DOUBLE_EQ(vertical.area, 0.3);
    }
    p.disc.geometry = MorDisc::RSYM;
    // Creates the sides on the left border. Without a condition there leftSide would be null and
    // could not be read below.
    p.assignments.push_back(assignment(MorSelection::BOUNDARYCOND, "Top", 0, 0, 0, 1, {MorSelection::LEFT}));
    Calculation calc;
    calc.setup(p);
    // On the axis the radius is 0, so the side exists but has no area.
    EXPECT_EQ(calc.elementAt(0, 0)->leftSide->area, 0);
    // Horizontal sides are discs or rings: pi * 0.1 * 0.1 for the inner column and pi * (0.3 * 0.3
    // - 0.1 * 0.1) for the next one.
    EXPECT_DOUBLE_EQ(calc.elementAt(0, 0)->topSide->area, 0.0314159265359);
    EXPECT_DOUBLE_EQ(calc.elementAt(1, 0)->topSide->area, (0.09 - 0.01) * 3.14159265359);
    // A vertical side is the shell of a cylinder, 2 * pi * radius * height with radius 0.1 and
    // height 0.3.
    EXPECT_DOUBLE_EQ(calc.elementAt(1, 1)->leftSide->area, 0.1 * 0.3 * 2 * 3.14159265359);
}

TEST_F(SetupTest, ContactConditionsOnSides) {
    MorProject p = project(2, 2);
    p.conditions.boundaryConditions.push_back(heatExchange("B"));
    p.conditions.contactConditions = {resistance("KC1", 0.1), resistance("KC2", 0.5), resistance("Unused", 1)};
    p.assignments.push_back(assignment(MorSelection::MATERIAL, "M", 0, 0, 1, 1));
    p.assignments.push_back(assignment(MorSelection::CONTACTCOND, "KC1", 0, 0, 0, 0, {MorSelection::RIGHT}));
    // A second condition on the same side; both must stay listed there.
    p.assignments.push_back(assignment(MorSelection::CONTACTCOND, "KC2", 0, 0, 0, 0, {MorSelection::RIGHT}));
    {
        Calculation calc;
        calc.setup(p);
        // Only assigned conditions are taken over, so "Unused" is left out.
        ASSERT_EQ(calc.contactConds.size(), 2u);
        const MorSide & s = *calc.elementAt(0, 0)->rightSide;
        ASSERT_EQ(s.contactConds.size(), 2u);
        // The parameters are indexed by side number, which needs one entry per side, also for
        // sides without a contact condition. Those hold sixteen zeros.
        ASSERT_EQ(calc.contactParameters.size(), calc.sides.size());
        EXPECT_EQ(calc.contactParameters[s.number].size(), 16u);
        // Both conditions set this parameter. The result is the value of KC2, assigned last, and
        // not the sum 0.6.
        EXPECT_DOUBLE_EQ(calc.contactParameters[s.number][MorContactCond::CP_HEATCONDRES], 0.5);
        const MorSide & other = *calc.elementAt(0, 0)->bottomSide;
        EXPECT_EQ(calc.contactParameters[other.number], std::vector<double>(16, 0.0));
    }
    // at the grid's border a contact condition needs a boundary condition there
    p.assignments.push_back(assignment(MorSelection::CONTACTCOND, "KC1", 0, 0, 0, 0, {MorSelection::TOP}));
    {
        Calculation calc;
        const ZBL::Exception ex = test_support::thrownBy([&]() { calc.setup(p); });
        EXPECT_EQ(chain(ex), (std::vector<std::string>{"Error while assigning contact condition 'KC1'. Reason : On "
                                                       "side is at boundary! Contact condition must be between "
                                                       "material layers!",
                                                       "Error during project setup for calculation!"}));
    }
    // This assignment stands after the contact condition in the list and still makes it valid, so
    // the order of the two does not matter.
    p.assignments.push_back(assignment(MorSelection::BOUNDARYCOND, "B", 0, 0, 0, 0, {MorSelection::TOP}));
    Calculation calc;
    calc.setup(p);
    EXPECT_EQ(calc.elementAt(0, 0)->topSide->contactConds.size(), 1u);
}

TEST_F(SetupTest, RoomInterfaceReplacesTheOuterBoundaryConditionsOfEachRow) {
    int leftRoom = 0, rightRoom = 0;   // the set-up only passes the room interfaces on
    MorProject p = project(5, 2);
    // The pointers address plain integers and serve only as distinguishable values that are not
    // null. They must not be dereferenced, so this test can only cover steps that pass them on.
    p.roomInterfaceLeft = reinterpret_cast<RoomInterface *>(&leftRoom);
    p.conditions.boundaryConditions.push_back(heatExchange("Out"));
    // Row 0 fills columns 0 to 4 and row 1 only columns 2 and 3, so the outermost side has a
    // different position in each row.
    p.assignments.push_back(assignment(MorSelection::MATERIAL, "M", 0, 0, 4, 0));
    p.assignments.push_back(assignment(MorSelection::MATERIAL, "M", 2, 1, 3, 1));
    p.assignments.push_back(assignment(MorSelection::BOUNDARYCOND, "Out", 0, 0, 4, 1, {MorSelection::RIGHT}));
    {
        Calculation calc;
        calc.setup(p);
        // The list holds "Out" and, appended after it, the condition made for the room interface.
        ASSERT_EQ(calc.boundaryConds.size(), 2u);
        EXPECT_EQ(calc.boundaryConds[1].name, "Room interface left");
        EXPECT_EQ(calc.boundaryConds[1].type, MorBoundaryCond::ROOM);
        const MorSide & row1 = *calc.elementAt(2, 1)->leftSide;
        // In row 1 the outermost element is in column 2, so the room interface sits at x = 2 and
        // not at the edge of the grid.
        EXPECT_EQ(row1.x, 2);
        ASSERT_EQ(row1.boundaryConds.size(), 1u);
        EXPECT_EQ(row1.boundaryConds[0], &calc.boundaryConds[1]);
        // No condition was assigned to the left, so nothing was replaced and no warning is due.
        EXPECT_TRUE(rec.warnings().empty());
    }
    p.roomInterfaceRight = reinterpret_cast<RoomInterface *>(&rightRoom);
    Calculation calc;
    calc.setup(p);
    ASSERT_EQ(calc.boundaryConds.size(), 3u);
    EXPECT_EQ(calc.boundaryConds[2].name, "Room interface right");
    EXPECT_EQ(calc.boundaryConds[2].room, p.roomInterfaceRight);
    const MorSide & right = *calc.elementAt(3, 1)->rightSide;
    // Exactly one condition is left on the side: the room interface stands in place of others and
    // is not added to them.
    ASSERT_EQ(right.boundaryConds.size(), 1u);
    EXPECT_EQ(right.boundaryConds[0]->name, "Room interface right");
    // The text is compared whole. The list holds a single warning for the entire right side, and
    // the first calculation adds none to the same capture.
    EXPECT_EQ(rec.warnings(), (std::vector<std::string>{"One or more BC assignments at the right side of the "
                                                        "construction were removed and replacedwith a room "
                                                        "interface boundary condition!\n"}));
}

TEST_F(SetupTest, BoundaryConditionWithoutSideLocationReachesOnlyElements) {
    MorProject p = project(3, 1);
    p.conditions.boundaryConditions.push_back(heatExchange("B"));
    p.assignments.push_back(assignment(MorSelection::MATERIAL, "M", 0, 0, 1, 0));
    // The range reaches column 2, where no material is assigned.
    p.assignments.push_back(assignment(MorSelection::BOUNDARYCOND, "B", 0, 0, 2, 0, {MorSelection::ELEMENT}));
    Calculation calc;
    calc.setup(p);
    // The one side is the face between the two elements; a location of ELEMENT creates no side at
    // the border.
    EXPECT_EQ(calc.sides.size(), 1u);
    EXPECT_EQ(calc.elements[0].boundaryConds.size(), 1u);
    EXPECT_EQ(calc.boundaryConds[0].elementNumbers.size(), 2u);
    // Two elements of 0.01 m² at a depth of 1 m; the empty cell counts neither here nor in the
    // element numbers.
    EXPECT_DOUBLE_EQ(calc.boundaryConds[0].totalVolume, 0.02);
}


// --- long-wave radiation cavities ----------------------------------------

namespace {

/*! A 5 x 5 grid: walls of "Wall" in the outer rows and columns, air inside. */
MorProject cavityProject(const std::string & folder) {
    MorProject p = gridProject(steps(5), steps(5), folder);
    // Drops the materials that come with the grid project, so only the wall and the air remain.
    p.materials.clear();
    p.materials.push_back(material("Wall"));
    p.materials.push_back(material("Air", MM::Material::BE_ENERGY, MM::MaterialIdentification::AIR));
    p.assignments.push_back(assignment(MorSelection::MATERIAL, "Wall", 0, 0, 4, 4));
    // The air must be assigned after the wall, because the later assignment decides for the cells
    // they share.
    p.assignments.push_back(assignment(MorSelection::MATERIAL, "Air", 1, 1, 3, 3));
    return p;
}

// The two flags choose the directions in which walls are paired. The name has to match the one in
// the assignments, which is how the condition is found.
MorFieldCond radiation(bool x, bool y) {
    MorFieldCond fc;
    fc.name = "LW";
    fc.type = MorFieldCond::LW_RADIATION;
    fc.setFlag(MorFieldCond::LW_RADIATION_X, x);
    fc.setFlag(MorFieldCond::LW_RADIATION_Y, y);
    return fc;
}

/*! The text of the std::runtime_error of assign_fc over \a range. */
std::string radiationError(const MorProject & p, const ZBL::rectangle<int> & range) {
    // Built outside the try block, so an error while building the elements is not taken for one of
    // assign_fc. Calling assign_fc directly also yields its bare text, without the message a
    // set-up adds.
    Elements e(p);
    std::vector<MorFieldCond> fcs{radiation(true, true)};
    const std::vector<MorSelection> list{
        assignment(MorSelection::FIELDCOND, "LW", range.left, range.top, range.right, range.bottom)};
    try {
        assign_fc(list, fcs, e.matrix, e.elements);
    }
    catch (std::runtime_error & ex) {
        return ex.what();
    }
    return "<no exception>";
}

} // namespace

TEST_F(SetupTest, RadiationCavityPairsOppositeWalls) {
    MorProject p = cavityProject(tmp.file("r"));
    Elements e(p);
    std::vector<MorFieldCond> fcs{radiation(true, false)};
    const std::vector<MorSelection> list{assignment(MorSelection::FIELDCOND, "LW", 0, 0, 4, 4)};
    assign_fc(list, fcs, e.matrix, e.elements);

    EXPECT_EQ(fcs[0].elementNumbers.size(), 25u);
    // Adding up 25 volumes of 0.01 gathers rounding errors, hence the absolute tolerance.
    EXPECT_NEAR(fcs[0].totalVolume, 0.25, 1e-12);
    for (int row = 1; row <= 3; ++row) {
        const MorElement & left = e.elements[e.at(0, row)];
        const MorElement & right = e.elements[e.at(4, row)];
        // Partners are stored as element numbers and in both directions, so either wall can find
        // the other; -1 stands for no partner.
        EXPECT_EQ(left.radiationPartnerRight, e.at(4, row));
        EXPECT_EQ(right.radiationPartnerLeft, e.at(0, row));
        // One entry comes from lying in the range and a second from being a wall of a pair, so
        // wall elements list the condition twice.
        EXPECT_EQ(left.fieldConds.size(), 2u);
        EXPECT_EQ(right.fieldConds.size(), 2u);
    }
    // the wall rows are left out, the air elements list the condition once
    EXPECT_EQ(e.elements[e.at(0, 0)].radiationPartnerRight, -1);
    EXPECT_EQ(e.elements[e.at(0, 0)].fieldConds.size(), 1u);
    EXPECT_EQ(e.elements[e.at(2, 2)].fieldConds.size(), 1u);
    // The Y direction is switched off, so the upper wall stays without a partner although it faces
    // the lower one across the air.
    EXPECT_EQ(e.elements[e.at(2, 0)].radiationPartnerBottom, -1);

    // with both directions the inner columns pair their upper and lower walls
    Elements both(p);
    // A new condition and new elements are used because assign_fc adds to the lists of both;
    // reusing the old ones would spoil the counts below.
    std::vector<MorFieldCond> fcs2{radiation(true, true)};
    assign_fc(list, fcs2, both.matrix, both.elements);
    EXPECT_EQ(both.elements[both.at(2, 0)].radiationPartnerBottom, both.at(2, 4));
    EXPECT_EQ(both.elements[both.at(2, 4)].radiationPartnerTop, both.at(2, 0));
    // Column 0 is itself a wall, and the first and last columns are left out of the pairing in Y,
    // just as the first and last rows are in X.
    EXPECT_EQ(both.elements[both.at(0, 0)].radiationPartnerBottom, -1);
    EXPECT_EQ(both.elements[both.at(0, 2)].fieldConds.size(), 2u);
    EXPECT_EQ(both.elements[both.at(2, 0)].fieldConds.size(), 2u);
}

TEST_F(SetupTest, RadiationCavityErrors) {
    const std::string prefix = "Invalid field condition assignment of type LW_RADIATION";
    const MorProject cavity = cavityProject(tmp.file("r"));
    // Columns 0 to 1 are only two, too few for two walls with a cell between them. The next case
    // does the same with rows.
    EXPECT_EQ(radiationError(cavity, ZBL::rectangle<int>(0, 0, 1, 4)),
              prefix + ": Range must have at least 3 elements in X-direction.");
    EXPECT_EQ(radiationError(cavity, ZBL::rectangle<int>(0, 0, 4, 1)),
              prefix + ": Range must have at least 3 elements in Y-direction.");

    MorProject holed = cavityProject(tmp.file("r"));
    // Removes a cell of the left wall in an inner row, so that row has no wall element to pair.
    holed.assignments.push_back(assignment(MorSelection::MATERIAL, "VOID", 0, 2, 0, 2));
    EXPECT_EQ(radiationError(holed, ZBL::rectangle<int>(0, 0, 4, 4)), prefix + ", X-direction: Selection encloses voids.");

    MorProject edge = cavityProject(tmp.file("r"));
    // Makes the cell next to the left wall solid in row 2, so the wall no longer borders on the
    // air there.
    edge.assignments.push_back(assignment(MorSelection::MATERIAL, "Wall", 1, 2, 1, 2));
    EXPECT_EQ(radiationError(edge, ZBL::rectangle<int>(0, 0, 4, 4)),
              prefix + ", X-direction: Selection must enclose edges of materials with radiation exchange.");

    MorProject inner = gridProject(steps(6), steps(5), tmp.file("r"));
    inner.materials.push_back(material("Air", MM::Material::BE_ENERGY, MM::MaterialIdentification::AIR));
    inner.assignments.push_back(assignment(MorSelection::MATERIAL, "M", 0, 0, 5, 4));
    inner.assignments.push_back(assignment(MorSelection::MATERIAL, "Air", 1, 1, 4, 3));
    // The solid cell touches neither the left nor the right wall: their neighbours in row 2,
    // columns 1 and 4, are still air. This gets past the check of the edges and reaches the one
    // for the material inside.
    inner.assignments.push_back(assignment(MorSelection::MATERIAL, "M", 2, 2, 2, 2));
    EXPECT_EQ(radiationError(inner, ZBL::rectangle<int>(0, 1, 5, 3)),
              prefix + ", different internal materials used.");
    // an empty cell inside the cavity is accepted
    inner.assignments.back().name = "VOID";
    // The same cell is now empty instead of solid. A gap is refused in the wall but allowed within
    // the cavity.
    EXPECT_EQ(radiationError(inner, ZBL::rectangle<int>(0, 1, 5, 3)), "<no exception>");

    // one row of three with a solid middle is both first and last row: left out
    MorProject strip = project(3, 1);
    strip.assignments.push_back(assignment(MorSelection::MATERIAL, "M", 0, 0, 2, 0));
    Elements e(strip);
    // Only X is requested, so the minimum of three rows does not apply and a range of a single row
    // raises no error.
    std::vector<MorFieldCond> fcs{radiation(true, false)};
    assign_fc({assignment(MorSelection::FIELDCOND, "LW", 0, 0, 2, 0)}, fcs, e.matrix, e.elements);
    EXPECT_EQ(e.elements[0].radiationPartnerRight, -1);
    // The condition is still listed once for lying in the range; only the second entry for a
    // paired wall is absent.
    EXPECT_EQ(e.elements[0].fieldConds.size(), 1u);
}
