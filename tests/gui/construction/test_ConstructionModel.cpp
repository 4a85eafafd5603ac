// The construction view's rules without widgets: pixel layout, status
// texts and dimension entries, highlight colours, the picture export, side
// classification and proposals, the context menu of the 1D example,
// default output file names, the rules of the create-and-assign and side
// choice dialogs, and the insert action of output files.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/construction/ConstructionGrid.h"
#include "gui/construction/ConstructionLayout.h"
#include "gui/construction/ConstructionMenu.h"
#include "gui/construction/ConstructionPicture.h"
#include "gui/construction/ConstructionStatus.h"
#include "gui/common/DefaultOutputFileName.h"
#include "gui/common/NewOutputFileRules.h"
#include "gui/construction/SideChoiceSketch.h"
#include "gui/construction/SideRules.h"
#include "gui/commands/UndoListEntryActions.h"
#include "model/MorOutputFormat.h"
#include "model/MorOutputGrid.h"
#include "platform/ValueText.h"
#include "platform/gui/GuiHelpers.h"
#include "tests/gui/ConstructionFixture.h"
#include "tests/support/MessageCapture.h"

using namespace MORVENA;
using test_support::SmallConstruction;

namespace {

// Lays out the given columns over a single 1 m row in an area 100 pixels high. The function
// returns a value, so it cannot use ASSERT_TRUE: a refused layout is reported as a failure, and
// the test goes on with whatever the layout holds.
ConstructionLayout layoutOf(const std::vector<double> & xs, int width, bool equidistant, bool aspect, bool lines,
                            double zoom = 100)
{
    ConstructionLayout::Options o;
    o.equidistant = equidistant;
    o.keepAspectRatio = aspect;
    o.gridLines = lines;
    o.zoomPercent = zoom;
    ConstructionLayout l;
    EXPECT_TRUE(ConstructionLayout::layout(xs, { 1.0 }, width, 100, o, l));
    return l;
}

// Packs red into the lowest byte, then green, then blue, the reverse of the usual RRGGBB notation:
// rgb(70, 10, 0) gives 0x000A46. Each component must be within 0..255, because a larger one would
// spill into the next byte.
PLATFORM::TColor rgb(int r, int g, int b) {
    return static_cast<PLATFORM::TColor>(r | (g << 8) | (b << 16));
}

// Builds the expected set of sides. An empty list gives a set with nothing set, which the tests
// use for "no side proposed".
SideRules::Sides sides(std::initializer_list<MorSelection::location_t> list) {
    SideRules::Sides s;
    for (MorSelection::location_t l : list)
        s.set(l);
    return s;
}

} // namespace

// --- layout ---------------------------------------------------------------------------------

TEST(ConstructionLayout, PixelWidthsAreTruncatedRunningSums) {
    // A grid line costs each column one pixel: 200 pixels over 0.5 m are 400 per metre, so 0.25 m
    // takes 100 pixels, or 99 beside a line. Three equal columns over 100 pixels end at 33.3, 66.7
    // and 100; cutting these ends gives 33, 66 and 100, hence widths of 33, 33 and 34.
    EXPECT_EQ((std::vector<int>{ 99, 99 }), layoutOf({ 0.25, 0.25 }, 200, false, false, true).columnWidths);
    EXPECT_EQ((std::vector<int>{ 100, 100 }), layoutOf({ 0.25, 0.25 }, 200, false, false, false).columnWidths);
    // 1/3 of 100 pixels each: the running sums keep the total at 100
    EXPECT_EQ((std::vector<int>{ 33, 33, 34 }), layoutOf({ 1, 1, 1 }, 100, false, false, false).columnWidths);

    // The steps add up to 0.3 m, so 600 pixels are 2000 per metre, and the true proportions are
    // 100, 200 and 300 pixels.
    const std::vector<double> steps{ 0.05, 0.1, 0.15 };
    const std::vector<int> equal = layoutOf(steps, 600, true, false, true).columnWidths;
    // Equal columns may still differ by one pixel, because the ends are cut to whole pixels and
    // not the widths themselves.
    for (int w : equal)
        EXPECT_NEAR(equal.front(), w, 1);
    EXPECT_EQ((std::vector<int>{ 100, 200, 300 }), layoutOf(steps, 600, false, false, false).columnWidths);

    // zoom acts only with the aspect ratio kept
    EXPECT_EQ(layoutOf(steps, 600, false, false, true).columnWidths,
              layoutOf(steps, 600, false, false, true, 250).columnWidths);
    // Apart from the zoom the options keep their defaults, and the expected widths need these to
    // keep the aspect ratio and to draw grid lines: 2 m over 200 pixels and 1 m over 100 both
    // allow 100 pixels per metre, the zoom makes 250 of it, and the line takes one.
    ConstructionLayout::Options o;
    o.zoomPercent = 250;
    ConstructionLayout zoomed;
    ASSERT_TRUE(ConstructionLayout::layout({ 1.0, 1.0 }, { 1.0 }, 200, 100, o, zoomed));
    EXPECT_EQ((std::vector<int>{ 249, 249 }), zoomed.columnWidths);     // min(100, 100) * 2.5 per metre
    EXPECT_EQ((std::vector<int>{ 249 }), zoomed.rowHeights);

    // Without any steps the whole area becomes one cell, untouched by the zoom of 250 that is
    // still set in the options. A column of 0 m is a different case: the layout is refused and the
    // call returns false.
    ConstructionLayout l;
    ASSERT_TRUE(ConstructionLayout::layout({}, {}, 320, 240, o, l));
    EXPECT_EQ((std::vector<int>{ 320 }), l.columnWidths);
    EXPECT_EQ((std::vector<int>{ 240 }), l.rowHeights);
    EXPECT_FALSE(ConstructionLayout::layout({ 0.0 }, { 1.0 }, 320, 240, o, l));

    // The wheel moves in steps of 25 from a multiple of 25, so an odd value is snapped first: 110
    // becomes 100 and then 125 or 75, not 100. The result does not go below 0, as the step down
    // from 10 shows.
    EXPECT_EQ(125, ConstructionLayout::wheelZoom(100, true));
    EXPECT_EQ(75, ConstructionLayout::wheelZoom(100, false));
    EXPECT_EQ(125, ConstructionLayout::wheelZoom(110, true));
    EXPECT_EQ(75, ConstructionLayout::wheelZoom(110, false));
    EXPECT_EQ(0, ConstructionLayout::wheelZoom(10, false));
}

// --- status bar -----------------------------------------------------------------------------

TEST(ConstructionStatus, TextsOfTheSelection) {
    // Five columns and two rows make 10 elements. The material covers columns 0 to 2 in both rows,
    // which gives the 6 used ones, and columns 3 and 4 stay empty.
    SmallConstruction c({ 0.1, 0.2, 0.3, 0.4, 0.5 }, { 1.0, 2.0 });
    c.material("A", 0, 0, 2, 1);
    ConstructionGrid grid;
    grid.rebuild(&c.project);
    const std::vector<double> xs = c.project.disc.xStepsInMetres();
    const std::vector<double> ys = c.project.disc.yStepsInMetres();

    // Columns 1 to 3 of the top row, counted from 0 here and from 1 in the text. Three cells are
    // selected, but column 3 has no material, so the text counts 2 selected elements.
    grid.selection = ZBL::rectangle<int>(1, 0, 3, 0);
    ConstructionStatus s = ConstructionStatus::of(grid, xs, ys);
    ASSERT_TRUE(s.valid);
    EXPECT_EQ("Selection: 2,1 ... 4,1", s.selection);
    EXPECT_EQ("Elements (sel/used/grid): 2/6/10", s.elements);
    // Both sums include the selected step itself: left is 0.1 + 0.2 = 0.3 up to the first selected
    // column, right is 0.4 + 0.5 = 0.9 from the last selected one to the end. Top and bottom are
    // 1.0 and 1.0 + 2.0 in the same way.
    EXPECT_EQ("Coords (l/r/t/b): " + PLATFORM::formatValue(0.3, true) + "/" + PLATFORM::formatValue(0.9, true) + "/"
                  + PLATFORM::formatValue(1.0, true) + "/" + PLATFORM::formatValue(3.0, true),
              s.coords);
    // The width of several columns is their sum, 0.2 + 0.3 + 0.4 m shown in millimetres. It cannot
    // be edited, since one number would not say how to share it among the columns; the single row
    // can be.
    EXPECT_EQ("900.000", s.width);
    EXPECT_FALSE(s.widthEditable);
    EXPECT_EQ("1000", s.height);
    EXPECT_TRUE(s.heightEditable);

    // With one cell selected the text names one position instead of a range, and the width belongs
    // to one column and becomes editable.
    grid.selection = ZBL::rectangle<int>(4, 1, 4, 1);
    s = ConstructionStatus::of(grid, xs, ys);
    EXPECT_EQ("Selection: 5,2", s.selection);
    EXPECT_EQ("500", s.width);
    EXPECT_TRUE(s.widthEditable);

    // A selection that lies only partly in the grid is as invalid as an empty one and is not
    // clamped: column 5 is past the last column 4, and row 2 is past the last row 1.
    for (const ZBL::rectangle<int> & out : { ZBL::rectangle<int>(-1, -1, -1, -1), ZBL::rectangle<int>(3, 0, 5, 0),
                                             ZBL::rectangle<int>(0, 0, 0, 2) }) {
        grid.selection = out;
        s = ConstructionStatus::of(grid, xs, ys);
        EXPECT_FALSE(s.valid);
        EXPECT_EQ("Selection: ---", s.selection);
        EXPECT_EQ("Elements: ---", s.elements);
        EXPECT_EQ("", s.coords);
    }
}

// The status bar is laid out for the longest coordinate texts of any
// selection: the sums of the steps from the first to each step (left, top)
// and from each step to the last (right, bottom), the first of the longest.
TEST(ConstructionStatus, WidestTextsOfTheSteps) {
    struct Case {
        std::vector<double> x, y;
        const char * coords;
    };
    // In the first case the sums from the left are 1, 1.005 and 2.005, and 1.005 is the first of
    // the longest texts. From the right they are 2.005, 1.005 and 1, so 2.005 wins. In the last
    // case 0.00012 and 10.0001 have seven characters each, and the earlier one is kept.
    const Case cases[] = {
        { { 1, 0.005, 1 }, { 2 }, "Coords (l/r/t/b): 1.005/2.005/2/2" },          // longest in the middle
        { { 0.5, 0.25 }, { 0.5, 0.25 }, "Coords (l/r/t/b): 0.75/0.75/0.75/0.75" },  // the whole length
        { { 0.00012, 10 }, { 3 }, "Coords (l/r/t/b): 0.00012/10.0001/3/3" },      // magnitudes differ
    };
    for (const Case & c : cases) {
        const ConstructionStatus s = ConstructionStatus::widest(c.x, c.y);
        EXPECT_TRUE(s.valid) << c.coords;
        EXPECT_EQ(c.coords, s.coords);
    }
    // a construction of many columns: the sums run over the whole width
    const std::vector<double> many(20000, 0.001);
    // The sums from the left run from 0.001 to 20 in steps of 0.001, and the first with six
    // characters is 10.001. Those from the right fall from 20, so 19.999 comes first. The
    // selection text uses the highest column number at both ends.
    const ConstructionStatus s = ConstructionStatus::widest(many, { 1 });
    EXPECT_EQ("Selection: 20000,1 ... 20000,1", s.selection);
    EXPECT_EQ("Elements (sel/used/grid): 20000/20000/20000", s.elements);
    EXPECT_EQ("Coords (l/r/t/b): 10.001/19.999/1/1", s.coords);
}

TEST(ConstructionStatus, DimensionEntries) {
    // The entry is in millimetres, the result in metres, and the second argument is the present
    // step in metres.
    double step = 0;
    EXPECT_TRUE(ConstructionStatus::readDimension("120", 0.1, step));
    EXPECT_DOUBLE_EQ(0.12, step);
    // Blanks around the number are ignored.
    EXPECT_TRUE(ConstructionStatus::readDimension(" 2.5 ", 0.1, step));
    EXPECT_DOUBLE_EQ(0.0025, step);
    // "100" is refused because it equals the present 0.1 m and changes nothing. The others are not
    // positive, are not numbers or are too large for a double. A decimal comma is not accepted
    // here.
    for (const char * refused : { "100", "0", "-1", "abc", "0,5", "", "1e999" }) {
        // The marker -7 shows that a refused entry leaves the caller's step as it was.
        step = -7;
        EXPECT_FALSE(ConstructionStatus::readDimension(refused, 0.1, step)) << refused;
        EXPECT_EQ(-7, step) << refused;
    }
}

// --- caches and highlights ---------------------------------------------------------------

TEST(ConstructionGrid, CachesColoursAndHighlights) {
    SmallConstruction c({ 0.1, 0.1, 0.1, 0.1 }, { 0.1, 0.1 });
    // Later records override earlier ones cell by cell: "A" fills all 8 cells, "B" takes two in
    // the top row, and VOID empties one, which leaves 7 used. The name "unknown" matches no
    // material, so its record has no effect and "A" still shows at 0,0.
    c.material("A", 0, 0, 3, 1);
    c.material("B", 2, 0, 3, 0);
    c.material("VOID", 3, 1, 3, 1);
    c.material("unknown", 0, 0, 0, 0);
    ConstructionGrid grid;
    grid.rebuild(&c.project);
    ASSERT_EQ(4u, grid.columns());
    ASSERT_EQ(2u, grid.rows());
    // The grid hands out pointers to the project's own material entries, so the checks compare
    // addresses and not contents. A cell without material and a column past the grid both give a
    // null pointer.
    const MaterialDescription * a = &c.project.materials[0];
    const MaterialDescription * b = &c.project.materials[1];
    EXPECT_EQ(a, grid.material(0, 0));
    EXPECT_EQ(b, grid.material(3, 0));
    EXPECT_EQ(nullptr, grid.material(3, 1));
    EXPECT_EQ(nullptr, grid.material(4, 0));
    EXPECT_EQ(7u, grid.usedInGrid());

    // an empty selection stays empty through a rebuild; another is clamped
    EXPECT_EQ(-1, grid.selection.left);
    // The far corner 9,9 lies outside the 4 x 2 grid, and the rebuild pulls it back to column 3
    // and row 1.
    grid.selection = ZBL::rectangle<int>(2, 1, 9, 9);
    grid.rebuild(&c.project);
    EXPECT_EQ(3, grid.selection.right);
    EXPECT_EQ(1, grid.selection.bottom);

    // The highlight is a darker shade whose components stop at 0: 120, 60 and 40 each lose 50 and
    // become 70, 10 and 0. The light grey loses 100 per component instead.
    EXPECT_EQ(rgb(70, 10, 0), ConstructionGrid::materialHighlight(rgb(120, 60, 40)));
    EXPECT_EQ(rgb(205, 0, 0), ConstructionGrid::materialHighlight(rgb(255, 0, 0)));
    EXPECT_EQ(rgb(100, 100, 100), ConstructionGrid::materialHighlight(rgb(200, 200, 200)));
    EXPECT_EQ(rgb(0, 0, 0), ConstructionGrid::materialHighlight(rgb(10, 20, 30)));

    // "A" shows where no later record overrides it
    grid.clearSelection();
    // The selection had to be cleared before, as it covered 3,1 and a selected cell shows in navy
    // whatever its mark. The material's mark is the darkened colour, not the one passed in.
    grid.highlightAssignment(c.project, MorSelection::MATERIAL, "A", rgb(120, 60, 40), true);
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 2; ++row) {
            // Cells that belong to "A" only by its record, but show "B" or nothing, must stay
            // unmarked.
            const bool shows = grid.material(col, row) == a;
            EXPECT_EQ(shows ? rgb(70, 10, 0) : PLATFORM::clNone, grid.markGrid.at(col, row)) << col << "," << row;
        }
    // A marked cell is drawn in its mark colour, and a cell with neither mark nor material in
    // white.
    EXPECT_EQ(rgb(70, 10, 0), grid.cellColor(0, 0, false));
    EXPECT_EQ(PLATFORM::clWhite, grid.cellColor(3, 1, false));

    MorSelection bc(MorSelection::BOUNDARYCOND);
    bc.name = "Out";
    // Columns 4 to 7 do not exist in this grid, so marking has to be cut to the cells that do.
    bc.range = ZBL::rectangle<int>(3, 0, 7, 1);    // reaches past the grid
    c.project.assignments.push_back(bc);
    // This call adds its marks to those already present: the cells of "A" keep their colour, and
    // the boundary condition is shown in plain red.
    grid.highlightAssignment(c.project, MorSelection::BOUNDARYCOND, "Out", PLATFORM::clRed, false);
    EXPECT_EQ(PLATFORM::clRed, grid.markGrid.at(3, 1));
    EXPECT_EQ(rgb(70, 10, 0), grid.markGrid.at(0, 0));

    // Unlike the call before, this one drops the earlier marks, so 0,0 is clear again and only the
    // range of the given assignment is blue.
    grid.highlightSelection(bc);
    EXPECT_EQ(PLATFORM::clNone, grid.markGrid.at(0, 0));
    EXPECT_EQ(PLATFORM::clBlue, grid.markGrid.at(3, 0));

    // selection wins over highlights unless hidden
    grid.selection = ZBL::rectangle<int>(3, 0, 3, 0);
    // The last argument hides the selection, which brings the mark below it to light.
    EXPECT_EQ(PLATFORM::clNavy, grid.cellColor(3, 0, false));
    EXPECT_EQ(PLATFORM::clBlue, grid.cellColor(3, 0, true));
    // Removing the marks leaves the cached materials alone, so the cell falls back to the colour
    // of "B".
    grid.clearMarking();
    EXPECT_EQ(PLATFORM::toTColor(b->color()), grid.cellColor(3, 0, true));

    // A null project is allowed and gives a grid without columns.
    ConstructionGrid none;
    none.rebuild(nullptr);
    EXPECT_EQ(0u, none.columns());
}

// --- picture export -----------------------------------------------------------------------

TEST(ConstructionPicture, EndsAtTheLastColumnAndRowWithMaterial) {
    // column 0 empty, columns 1-2 "A" (row 0) and "B" (row 1), columns 3-4 empty
    SmallConstruction c({ 0.1, 0.2, 0.2, 0.3, 0.3 }, { 0.25, 0.25, 0.5 });
    // The last column with material ends at 0.1 + 0.2 + 0.2 = 0.5 m and the last row at 0.25 +
    // 0.25 = 0.5 m. The empty columns to the right and the 0.5 m row below are cut off, but the
    // empty column on the left stays in the picture.
    c.material("A", 1, 0, 2, 0);
    c.material("B", 1, 1, 2, 1);
    ConstructionGrid grid;
    grid.rebuild(&c.project);
    ConstructionPicture p;
    ASSERT_TRUE(ConstructionPicture::build(grid, c.project.disc.xStepsInMetres(), c.project.disc.yStepsInMetres(), p));
    // X = 0.5 m, Y = 0.5 m: 2000 pixels per metre
    EXPECT_EQ(1001, p.width);
    // 0.5 m at 2000 pixels per metre are 1000 pixels, and one more holds the line at the far edge,
    // which is drawn at 1000.
    EXPECT_EQ(1001, p.height);
    // Only the four cells with material get a rectangle. The count is asserted, because the checks
    // below use the first and the last entry.
    ASSERT_EQ(4u, p.rects.size());
    // Column 1 runs from 0.1 to 0.3 m, hence 200 to 600 pixels, and row 0 ends at 0.25 m, hence
    // 500.
    EXPECT_EQ(200, p.rects[0].x1);
    EXPECT_EQ(0, p.rects[0].y1);
    EXPECT_EQ(600, p.rects[0].x2);
    EXPECT_EQ(500, p.rects[0].y2);
    EXPECT_EQ(1000, p.rects.back().x2);
    EXPECT_EQ(1000, p.rects.back().y2);
    EXPECT_EQ(PLATFORM::toTColor(c.project.materials[1].color()), p.rects.back().colour);
    // No line may start beyond the far edge, although the grid itself goes on to the right and
    // below.
    for (const ConstructionPicture::Line & l : p.lines) {
        EXPECT_LE(l.x1, 1000);
        EXPECT_LE(l.y1, 1000);
    }
    // the material change between the rows, the outline of the materials
    const auto hasLine = [&p](int x1, int y1, int x2, int y2) {
        // Looks for a line with exactly these ends in this order. Lines are kept per cell edge, so
        // a border over two columns has to be asked for in two pieces.
        for (const ConstructionPicture::Line & l : p.lines)
            if (l.x1 == x1 && l.y1 == y1 && l.x2 == x2 && l.y2 == y2)
                return true;
        return false;
    };
    EXPECT_TRUE(hasLine(200, 500, 600, 500));
    EXPECT_TRUE(hasLine(200, 0, 200, 500));
    EXPECT_TRUE(hasLine(1000, 0, 1000, 500));       // left edge of the empty column 3
    EXPECT_FALSE(hasLine(400, 0, 400, 500));        // no change between columns 1 and 2

    // The point 100,100 lies in the empty column 0 and stays white, while 300,250 lies inside the
    // first rectangle. The SVG text must give the same size and the same colour, 200 being c8 in
    // hexadecimal.
    const QImage image = p.image();
    EXPECT_EQ(1001, image.width());
    EXPECT_EQ(QColor(Qt::white), image.pixelColor(100, 100));
    EXPECT_EQ(QColor(200, 0, 0), image.pixelColor(300, 250));
    const std::string svg = p.svg().toStdString();
    EXPECT_NE(std::string::npos, svg.find("width=\"1001\""));
    EXPECT_NE(std::string::npos, svg.find("fill=\"#c80000\""));

    // One cell without material leaves no last column or row to end at, so no picture is built.
    ConstructionGrid empty;
    SmallConstruction none({ 0.1 }, { 0.1 });
    empty.rebuild(&none.project);
    EXPECT_FALSE(ConstructionPicture::build(empty, { 0.1 }, { 0.1 }, p));
}

// --- sides ---------------------------------------------------------------------------------

TEST(SideRules, OneRowProposalsDecideOnlyBoundaryConditions) {
    SmallConstruction c({ 0.1, 0.1, 0.1, 0.1, 0.1 }, { 1.0 });
    c.material("A", 0, 0, 4, 0);
    ConstructionGrid grid;
    grid.rebuild(&c.project);
    // A range that touches one end of the wall gets that side. One that touches both ends or
    // neither gives no proposal, since nothing favours a side.
    const struct { int l, r; SideRules::Sides proposed; bool decided; } cases[] = {
        { 0, 2, sides({ MorSelection::LEFT }), true },
        { 1, 4, sides({ MorSelection::RIGHT }), true },
        { 0, 4, sides({}), false },
        { 1, 3, sides({}), false },
    };
    for (const auto & k : cases) {
        const ZBL::rectangle<int> rect(k.l, 0, k.r, 0);
        const SideRules::Proposal bc = SideRules::propose(grid, rect, SideRules::BOUNDARY_CONDITION);
        EXPECT_EQ(k.proposed, bc.sides) << k.l << ".." << k.r;
        EXPECT_EQ(k.decided, bc.decided) << k.l << ".." << k.r;
        // A contact condition gets the same proposal but is never decided by it in these cases, so
        // the user's choice is still needed.
        const SideRules::Proposal kc = SideRules::propose(grid, rect, SideRules::CONTACT_CONDITION);
        EXPECT_EQ(k.proposed, kc.sides);
        EXPECT_FALSE(kc.decided);
    }
    // Flux outputs follow the same rule: columns 0 to 2 touch only the left end.
    EXPECT_EQ(sides({ MorSelection::LEFT }), SideRules::propose(grid, ZBL::rectangle<int>(0, 0, 2, 0),
                                                                SideRules::FLUX_OUTPUT).sides);
    EXPECT_STREQ("Select the side or the sides where the flux output should be assigned to (see help for details).",
                 SideRules::infoText(SideRules::FLUX_OUTPUT));
}

TEST(SideRules, BoundarySidesAndTwoDimensionalProposals) {
    // 4 x 3 grid: material everywhere but column 0 of row 1 (a VOID hole)
    SmallConstruction c({ 0.1, 0.1, 0.1, 0.1 }, { 0.1, 0.1, 0.1 });
    // The order matters: the VOID record comes after "A" and so cuts the hole into it.
    c.material("A", 0, 0, 3, 2);
    c.material("VOID", 0, 1, 0, 1);
    ConstructionGrid grid;
    grid.rebuild(&c.project);
    // A side counts as a boundary where the cell beyond it differs or where the grid ends. This
    // works from both directions: cell 1,1 faces the hole on its left, and the hole's own cell 0,1
    // faces material on its right.
    EXPECT_TRUE(SideRules::isBoundarySide(grid, 0, 0, MorSelection::LEFT));     // grid edge
    EXPECT_FALSE(SideRules::isBoundarySide(grid, 1, 0, MorSelection::LEFT));    // material on both sides
    EXPECT_TRUE(SideRules::isBoundarySide(grid, 1, 1, MorSelection::LEFT));     // next to the hole
    EXPECT_TRUE(SideRules::isBoundarySide(grid, 0, 1, MorSelection::RIGHT));      // the hole's side
    EXPECT_TRUE(SideRules::isBoundarySide(grid, 3, 2, MorSelection::BOTTOM));
    EXPECT_FALSE(SideRules::isBoundarySide(grid, 2, 1, MorSelection::TOP));

    // the whole grid: all four sides
    EXPECT_EQ(sides({ MorSelection::LEFT, MorSelection::RIGHT, MorSelection::TOP, MorSelection::BOTTOM }),
              SideRules::propose(grid, ZBL::rectangle<int>(0, 0, 3, 2), SideRules::BOUNDARY_CONDITION).sides);
    // one column high: top and bottom are withdrawn, left faces the hole
    EXPECT_EQ(sides({ MorSelection::LEFT }),
              SideRules::propose(grid, ZBL::rectangle<int>(1, 0, 1, 2), SideRules::BOUNDARY_CONDITION).sides);
    // one row wide in the middle: top and bottom only where they face something else
    EXPECT_EQ(sides({}), SideRules::propose(grid, ZBL::rectangle<int>(1, 1, 2, 1), SideRules::CONTACT_CONDITION).sides);

    // A single side shrinks the range to the line of cells along it: LEFT keeps only column 1, and
    // BOTTOM keeps only row 2 with all its columns.
    EXPECT_EQ(1, SideRules::boundaryRange(ZBL::rectangle<int>(1, 0, 3, 2), sides({ MorSelection::LEFT })).right);
    const ZBL::rectangle<int> bottom =
        SideRules::boundaryRange(ZBL::rectangle<int>(1, 0, 3, 2), sides({ MorSelection::BOTTOM }));
    EXPECT_EQ(2, bottom.top);
    EXPECT_EQ(3, bottom.right);
    // LEFT and TOP together cannot be covered by one column or one row, so the whole range stays.
    const ZBL::rectangle<int> both = SideRules::boundaryRange(ZBL::rectangle<int>(1, 0, 3, 2),
                                                              sides({ MorSelection::LEFT, MorSelection::TOP }));
    EXPECT_EQ(1, both.left);
    EXPECT_EQ(3, both.right);
    EXPECT_EQ(2, both.bottom);

    // Cell 2,1 has material to its left and above it, so neither of the two sides is a boundary.
    EXPECT_FALSE(SideRules::anyBoundarySide(grid, ZBL::rectangle<int>(2, 1, 2, 1),
                                            sides({ MorSelection::LEFT, MorSelection::TOP })));
    // One cell is enough: of the three in column 1 only the middle one faces the hole on its left.
    EXPECT_TRUE(SideRules::anyBoundarySide(grid, ZBL::rectangle<int>(1, 0, 1, 2), sides({ MorSelection::LEFT })));
}

// --- context menu -----------------------------------------------------------------------------

TEST(ConstructionMenu, EntriesOfTheOneDimensionalExample) {
    // The example is read from the source tree, whose path the build supplies as a macro. A result
    // other than 0 ends the test and prints the reader's error text.
    MorProject p;
    std::string error;
    ASSERT_EQ(0, p.read(ZBL::Path(std::string(MORVENA_SOURCE_DIR) + "/examples/projects/BrickWall_InteriorInsulation.qpj"),
                        error)) << error;
    // VOID is offered ahead of the project's materials. Boundary and initial conditions are listed
    // with keyword and quoted name, contact conditions by name alone, and output files are divided
    // into fields and fluxes by the format they refer to.
    const ConstructionMenu m = ConstructionMenu::of(&p);
    EXPECT_TRUE(m.construction);
    EXPECT_EQ((std::vector<std::string>{ "VOID", "Lime plaster", "Solid clay brick", "Mineral wool",
                                         "Gypsum plasterboard" }),
              m.materials);
    // The count is asserted, as a shorter list would make the indexed checks below read past its
    // end.
    ASSERT_EQ(6u, m.boundary.size());
    EXPECT_EQ("HEATCOND: 'Outside heat exchange'", m.boundary[0]);
    EXPECT_EQ("RAIN: 'Driving rain'", m.boundary[2]);
    EXPECT_EQ((std::vector<std::string>{ "TEMPER: 'Start temperature'", "RELHUM: 'Start humidity'" }), m.initial);
    EXPECT_TRUE(m.field.empty());
    EXPECT_EQ(std::vector<std::string>{ "Vapour retarder" }, m.contact);
    EXPECT_EQ((std::vector<std::string>{ "temperature.out", "relhum.out", "moisture.out", "moisture_brick.out" }),
              m.fieldOutputs);
    EXPECT_EQ(std::vector<std::string>{ "heatflux_inside.out" }, m.fluxOutputs);

    // a file without format is left out
    MorOutputFile orphan;
    // No format is called "missing", so it cannot be told whether the file holds a field or a
    // flux, and the number of field outputs stays at 4.
    orphan.name = "orphan.out";
    orphan.formatName = "missing";
    p.outputs.files.push_back(orphan);
    EXPECT_EQ(4u, ConstructionMenu::of(&p).fieldOutputs.size());

    // a condition whose kind has no keyword
    p.conditions.boundaryConditions[1].type = static_cast<MorBoundaryCond::condition_t>(999);
    // Stands before the call that throws, so that it exists while the menu is being built.
    test_support::MessageCapture capture;
    // A plain try block is used because both the text and the location of the exception are
    // checked. FAIL ends the test if nothing is thrown.
    try {
        ConstructionMenu::of(&p);
        FAIL() << "no exception";
    }
    catch (const ZBL::Exception & e) {
        EXPECT_STREQ("Caught C++ Exception while setting up boundary conditions!", e.what());
        EXPECT_STREQ("[TMorConstructionForm::discGridContextPopup]", e.location());
    }

    // The condition of unknown kind is still in the project, yet this call does not throw: without
    // a grid the menu stays empty and the conditions are not looked at. A null project gives the
    // same result.
    p.disc.clear();
    const ConstructionMenu none = ConstructionMenu::of(&p);
    EXPECT_FALSE(none.construction);
    EXPECT_TRUE(none.materials.empty());
    EXPECT_TRUE(none.boundary.empty());
    EXPECT_FALSE(ConstructionMenu::of(nullptr).construction);
}

// --- default output file names ------------------------------------------------------------------

TEST(DefaultOutputFileName, BaseNamesAndUniqueNames) {
    std::vector<MorOutputFile> files;
    // The base name is put together from the quantity and the kind of space average, here
    // "temperature" and "average".
    const MorOutputFormat mean("t", MorOutputFormat::FIELD, MorOutputFormat::F_TEMPER, MorOutputFormat::ST_MEAN,
                               MorOutputFormat::TT_NONE);
    EXPECT_EQ("temperature_average.out", defaultOutputFileName(mean, files));
    MorOutputFile f;
    f.name = "temperature_average.out";
    files.push_back(f);
    EXPECT_EQ("temperature_average [2].out", defaultOutputFileName(mean, files));
    // The comparison ignores the extension: the .txt file still blocks number 2, and the next free
    // one is 3.
    f.name = "temperature_average [2].txt";
    files.push_back(f);
    EXPECT_EQ("temperature_average [3].out", defaultOutputFileName(mean, files));

    // An unknown quantity falls back to a general name for its type, and an unknown type to
    // "new_output". The suffix depends on the space type alone, so quantity 77 still gets
    // "_average", while ST_SINGLE and NUM_ST add nothing.
    const struct { int type, quantity, space; const char * name; } cases[] = {
        { MorOutputFormat::FLUX, MorOutputFormat::FX_HEATFLUX, MorOutputFormat::ST_SINGLE, "heat_flux" },
        { MorOutputFormat::FLUX, MorOutputFormat::FX_MOISTFLUX, MorOutputFormat::ST_INTEGRAL, "moist_flux_integral" },
        { MorOutputFormat::FLUX, 77, MorOutputFormat::ST_MEAN, "flux_output_average" },
        { MorOutputFormat::FIELD, 34, MorOutputFormat::ST_SINGLE, "heat pipe model supply flow temperature)_field" },
        { MorOutputFormat::FIELD, MorOutputFormat::F_RELHUM, MorOutputFormat::ST_INTEGRAL, "relhum_integral" },
        { MorOutputFormat::FIELD, -1, MorOutputFormat::NUM_ST, "field_output" },
        { MorOutputFormat::NUM_T, 0, MorOutputFormat::ST_SINGLE, "new_output" },
    };
    for (const auto & k : cases) {
        const MorOutputFormat format("x", k.type, k.quantity, k.space, MorOutputFormat::TT_NONE);
        EXPECT_EQ(k.name, defaultOutputBaseName(format));
        // With no files to collide with, the name gets only its extension and no number.
        EXPECT_EQ(std::string(k.name) + ".out", defaultOutputFileName(format, {}));
    }

    // With no other names the text is returned as it is. Otherwise a number at its end and the
    // blanks before it are dropped and counting starts afresh: "a  [2]" becomes "a", which is
    // taken, as is "a [2]", so "a [3]" is the result.
    EXPECT_EQ("a [7]", makeUniqueName("a [7]", {}));
    EXPECT_EQ("a", makeUniqueName("a [7]", { "b" }));
    EXPECT_EQ("a [3]", makeUniqueName("a  [2]", { "a", "a [2]" }));
}

// --- dialog rules ---------------------------------------------------------------------------------

TEST(NewOutputFileRules, ProposedGridExtensionAndRefusals) {
    const auto grid = test_support::outputGrid;
    // The result is an index, and only grids with a single interval are considered: "c" is passed
    // over in spite of its larger values. Of 1 and 24 the second is taken, of two equal ones the
    // first, and -1 means that no grid fits.
    EXPECT_EQ(1, NewOutputFileRules::defaultGrid({ grid("a", { 1 }), grid("b", { 24 }), grid("c", { 100, 200 }) }));
    EXPECT_EQ(0, NewOutputFileRules::defaultGrid({ grid("a", { 24 }), grid("b", { 24 }) }));
    EXPECT_EQ(-1, NewOutputFileRules::defaultGrid({ grid("a", { 1, 2 }), grid("b", { 3, 4 }) }));
    EXPECT_EQ(-1, NewOutputFileRules::defaultGrid({}));

    // Only the part after the last dot is replaced, so "a.b.c" becomes "a.b.out". An empty name
    // stays empty and can be refused later, but blanks count as a name.
    const struct { const char * in, * out; } names[] = {
        { "x", "x.out" }, { "y.txt", "y.out" }, { "Z.OUT", "Z.out" }, { "n.out", "n.out" }, { "", "" },
        { "a.b.c", "a.b.out" }, { "   ", "   .out" },
    };
    for (const auto & n : names)
        EXPECT_EQ(n.out, NewOutputFileRules::withOutExtension(n.in)) << n.in;

    std::vector<MorOutputFile> files(1);
    files[0].name = "n.out";
    // Starts as true to show that a refusal of the name resets it, so that the focus goes to the
    // name and not to the grid list.
    bool focusGrid = true;
    EXPECT_EQ("Please enter a filename!", NewOutputFileRules::refusal("", files, 1, 2, focusGrid));
    EXPECT_FALSE(focusGrid);
    EXPECT_EQ("An output file with the filename 'n.out' already exists. Please enter a different filename!",
              NewOutputFileRules::refusal("n.out", files, 1, 2, focusGrid));
    const std::string noGrid = "Please select an output grid. If the list is empty, please cancel this dialog, create "
                               "an output grid and retry!";
    // With two grids the valid entries are 1 and 2: entry 0 stands for no grid, and 3 is past the
    // end.
    for (int entry : { 0, -1, 3 }) {
        EXPECT_EQ(noGrid, NewOutputFileRules::refusal("m.out", files, entry, 2, focusGrid));
        EXPECT_TRUE(focusGrid);
    }
    // An empty text means that the input is accepted. The name is compared with case, so "N.OUT"
    // does not collide with "n.out", and a name of blanks is not an empty one.
    EXPECT_EQ("", NewOutputFileRules::refusal("N.OUT", files, 2, 2, focusGrid));
    EXPECT_EQ("", NewOutputFileRules::refusal("   ", files, 1, 2, focusGrid));
}

TEST(SideChoiceSketch, BandsSegmentsAndConfirmation) {
    // The point 3,3 lies in both the top and the left band, and the top wins. The far bands are
    // reached at 80 - 10 = 70 and 100 - 10 = 90. The middle and the outermost corner 1,1 give
    // NUM_L, which means no side.
    EXPECT_EQ(MorSelection::TOP, SideChoiceSketch::sideAt(3, 3, 100, 80));
    EXPECT_EQ(MorSelection::LEFT, SideChoiceSketch::sideAt(3, 40, 100, 80));
    EXPECT_EQ(MorSelection::BOTTOM, SideChoiceSketch::sideAt(50, 70, 100, 80));
    EXPECT_EQ(MorSelection::RIGHT, SideChoiceSketch::sideAt(90, 40, 100, 80));
    EXPECT_EQ(MorSelection::NUM_L, SideChoiceSketch::sideAt(50, 40, 100, 80));
    EXPECT_EQ(MorSelection::NUM_L, SideChoiceSketch::sideAt(1, 1, 100, 80));

    // The four lines come in a fixed order, top first and left last, and end 10 pixels before the
    // far edges, at 90 and 70. The chosen side is drawn 3 wide, the others 1.
    const std::vector<SideChoiceSketch::Segment> s = SideChoiceSketch::segments(100, 80, sides({ MorSelection::LEFT }));
    ASSERT_EQ(4u, s.size());
    EXPECT_EQ(MorSelection::TOP, s[0].side);
    EXPECT_EQ(90, s[0].x2);
    EXPECT_EQ(70, s[1].y2);
    EXPECT_EQ(1, s[0].penWidth);
    EXPECT_EQ(MorSelection::LEFT, s[3].side);
    EXPECT_EQ(3, s[3].penWidth);

    EXPECT_STREQ("You need to select at least one side.", SideChoiceSketch::refusal(sides({})));
    // ELEMENT belongs to the same enumeration but is no side, so choosing it alone counts as
    // choosing nothing.
    EXPECT_STREQ("You need to select at least one side.", SideChoiceSketch::refusal(sides({ MorSelection::ELEMENT })));
    EXPECT_STREQ("", SideChoiceSketch::refusal(sides({ MorSelection::BOTTOM })));
}

// --- list actions ------------------------------------------------------------------------------

TEST(UndoInsertOutput, UndoEndsAtTheListAndRedoInsertsAgain) {
    SmallConstruction c({ 0.1 }, { 0.1 });
    MorOutputFile a, b;
    a.name = "a.out";
    b.name = "b.out";
    // The action is created for an insertion that has already happened: "b.out" is in the list at
    // index 1, and undo has to come before redo.
    c.project.outputs.files = { a, b };
    UndoInsertOutput action(c, b, 1);
    EXPECT_EQ("Insert output file definition 'b.out'", action.description);
    // Undo removes the entry at the stored index, asks for the list view once and marks the
    // project as modified.
    EXPECT_TRUE(action.undo());
    ASSERT_EQ(1u, c.project.outputs.files.size());
    EXPECT_EQ(1, c.listViews);
    EXPECT_EQ((std::vector<std::pair<int, int>>{ { 2, 1 } }), c.rows);
    EXPECT_TRUE(c.project.isModified());
    // Redo puts the stored copy back at index 1, behind "a.out".
    action.redo();
    ASSERT_EQ(2u, c.project.outputs.files.size());
    EXPECT_EQ("b.out", c.project.outputs.files[1].name);

    // a list that has become shorter: undo refuses, redo appends
    c.project.outputs.files.clear();
    // Index 1 no longer exists, so undo removes nothing and returns false. Redo limits the index
    // to the end of the list, which for an empty list means position 0.
    EXPECT_FALSE(action.undo());
    action.redo();
    ASSERT_EQ(1u, c.project.outputs.files.size());
    // Index 0 inserts in front of the entry that is already there and does not replace it.
    UndoInsertOutput first(c, a, 0);
    first.redo();
    EXPECT_EQ("a.out", c.project.outputs.files[0].name);
}
