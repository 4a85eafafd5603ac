// The extended string grid: its model without a window, and the widget
// driven by mouse and keys offscreen.

#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "grid/TXRStringGrid.h"
#include "grid/XRGridModel.h"
#include "tests/support/GuiTestApplication.h"

using namespace PLATFORM;

namespace {

/*! Cell texts of a grid without a window. */
class MapTexts : public GridTexts {
public:
    // Looks up with find, so reading adds no entry. A cell that was never set reads the same as
    // one set to an empty text.
    std::string cellText(int col, int row) const override {
        const auto it = texts.find({ col, row });
        return it == texts.end() ? std::string() : it->second;
    }
    void setCellText(int col, int row, const std::string & text) override { texts[{ col, row }] = text; }
    std::map<std::pair<int, int>, std::string> texts;
};

// Collects the selection into a fresh vector. The model's own yes or no answer goes to the
// optional pointer, so a test can check it apart from the cells.
std::vector<GridCoord> selectionOf(const XRGridModel & m, bool * any = nullptr) {
    std::vector<GridCoord> out;
    const bool result = m.getSelections(out);
    if (any != nullptr)
        *any = result;
    return out;
}

// Keeps the order of the cells, so comparing the string, such as "(2,3)(3,3)", checks the order of
// the selection as well as its content.
std::string text(const std::vector<GridCoord> & cells) {
    std::string t;
    for (const GridCoord & g : cells)
        t += "(" + std::to_string(g.Col) + "," + std::to_string(g.Row) + ")";
    return t;
}

// Counts the selected flags stored in the cells. These are kept apart from the list of selected
// ranges, and the two can differ, so the tests check both.
int flaggedCount(const XRGridModel & m) {
    int n = 0;
    for (const auto & column : m.CellAttrs)
        for (const XRCell & c : column)
            n += c.has(XRGridProperties::selected) ? 1 : 0;
    return n;
}

class GridModel : public ::testing::Test {
protected:
    // The texts are declared before the model and so exist when the model is constructed with
    // them. The font helper is static and needs no finished fixture.
    GridModel() : model(texts, font()) {
        model.onBaseRepaint = [this]() { ++repaints; };
    }
    static FontRecord font() {
        FontRecord f;
        f.name = "Grid Font";
        f.size = 10;
        return f;
    }
    void resize(int cols, int rows) {
        model.colsFollow(cols);
        model.rowsFollow(rows);
    }
    MapTexts    texts;
    XRGridModel model;
    int         repaints = 0;
};

} // namespace

// ---------------------------------------------------------------------------
// Cell model, properties, clearing and the lock
// ---------------------------------------------------------------------------

TEST_F(GridModel, StartsWithFiveByFiveWhiteCellsAndTheDocumentedProperties) {
    ASSERT_EQ(5u, model.CellAttrs.size());
    for (const auto & column : model.CellAttrs) {
        ASSERT_EQ(5u, column.size());
        for (const XRCell & c : column) {
            EXPECT_EQ(0xFFFFFFu, c.Color);
            EXPECT_EQ(0, c.Properties);
            EXPECT_EQ(0, c.Alignment);
            // Font() is not const because it creates a missing font on first use, hence the cast.
            EXPECT_EQ("Grid Font", const_cast<XRCell &>(c).Font().name);
        }
    }
    EXPECT_TRUE(model.IsEmpty());
    EXPECT_EQ(0xDCF5F5u, model.ChangedColor);
    EXPECT_EQ(0xFFFF00u, model.InsertedColor);
    EXPECT_EQ(0xFF0000u, model.SelectionColor);
    EXPECT_EQ(xrOption(xrgoMultiSelect), model.ExtOptions);
    EXPECT_EQ(31u, model.Options);
    EXPECT_EQ(XRGridProperties::selected, model.TestOptions);
    EXPECT_FALSE(model.Locked);
    EXPECT_EQ(0, model.Depth);
    EXPECT_TRUE(model.ShowLines);
}

TEST_F(GridModel, RowsAndColumnsFollowTheBaseCounts) {
    // Marks one cell before the size changes, to show that growing from 5 to 8 rows keeps existing
    // colours and flags.
    model.SetCellColor(1, 2, clRed);
    model.GetProperty(1, 2).include(XRGridProperties::changed);
    model.rowsFollow(8);
    ASSERT_EQ(8u, model.CellAttrs[0].size());
    EXPECT_EQ(clRed, model.GetCellColor(1, 2));
    EXPECT_TRUE(model.GetProperty(1, 2).has(XRGridProperties::changed));
    for (int r = 5; r < 8; ++r)
        EXPECT_EQ(clWhite, model.GetCellColor(4, r));
    model.rowsFollow(3);
    for (const auto & column : model.CellAttrs)
        EXPECT_EQ(3u, column.size());
    // New columns take the current row count, 3 here, and not the 5 rows of the start.
    model.colsFollow(7);
    ASSERT_EQ(7u, model.CellAttrs.size());
    EXPECT_EQ(3u, model.CellAttrs[6].size());
    model.colsFollow(2);
    EXPECT_EQ(2u, model.CellAttrs.size());
    EXPECT_FALSE(model.Locked);
    // Following the counts asks for no repaint of its own.
    EXPECT_EQ(0, repaints);
}

TEST_F(GridModel, AccessorsRefuseCellsOutsideTheMatrix) {
    // Valid indices run from 0 to 4 in both directions. The calls leave the matrix by the column,
    // by the row and by both; the last check below uses the far corner that is still inside.
    EXPECT_THROW(model.GetProperty(5, 0), std::out_of_range);
    EXPECT_THROW(model.GetCellColor(0, 5), std::out_of_range);
    EXPECT_THROW(model.SetCellColor(7, 7, clRed), std::out_of_range);
    EXPECT_THROW(model.SetProperty(0, 9, XRCell()), std::out_of_range);
    EXPECT_NO_THROW(model.SetCellColor(4, 4, clRed));
}

TEST_F(GridModel, CellsKeepTheirOwnFonts) {
    XRCell source(font());
    source.Color = clLime;
    source.Alignment = 2;
    // The cell gets its own copy of the font: the changes made to the source afterwards must not
    // reach it.
    model.SetProperty(2, 2, source);
    source.Font().name = "Changed Later";
    source.Font().size = 30;
    EXPECT_EQ("Grid Font", model.GetProperty(2, 2).Font().name);
    EXPECT_EQ(clLime, model.GetCellColor(2, 2));
    EXPECT_EQ(2, model.GetProperty(2, 2).Alignment);

    // A default cell has no font yet. Copying it gives the copy a default font, while the source
    // gets one as soon as Font() is called.
    XRCell withoutFont;
    EXPECT_FALSE(withoutFont.hasFont());
    XRCell copy(withoutFont);
    EXPECT_TRUE(copy.hasFont());
    EXPECT_EQ(FontRecord(), copy.Font());
    EXPECT_EQ(FontRecord(), withoutFont.Font());
    EXPECT_TRUE(withoutFont.hasFont());
    EXPECT_EQ(0, repaints);
}

TEST_F(GridModel, ClearVariantsTreatFixedCellsAsDocumented) {
    // Fills row 0 and column 0 too, because the clear variants differ in how they treat these
    // fixed cells.
    auto fill = [this]() {
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 5; ++r) {
                texts.setCellText(c, r, "x");
                model.SetCellColor(c, r, clRed);
                model.GetProperty(c, r).include(XRGridProperties::inserted);
            }
    };
    fill();
    // Empties the texts outside the fixed row and column. IsEmpty ignores the fixed cells as well,
    // so it answers true although the heads still hold "x".
    model.ClearStrings();
    EXPECT_EQ("x", texts.cellText(0, 0));
    EXPECT_EQ("x", texts.cellText(3, 0));
    EXPECT_EQ("", texts.cellText(1, 1));
    EXPECT_TRUE(model.IsEmpty());
    // Resets colours within the same limits and leaves the flags alone.
    model.ClearColors();
    EXPECT_EQ(clRed, model.GetCellColor(0, 3));
    EXPECT_EQ(clWhite, model.GetCellColor(1, 1));
    EXPECT_TRUE(model.GetProperty(1, 1).has(XRGridProperties::inserted));
    // The full clear also reaches the fixed cells and takes texts, colours and flags together.
    model.Clear();
    EXPECT_EQ("", texts.cellText(0, 0));
    EXPECT_EQ(clWhite, model.GetCellColor(0, 0));
    EXPECT_EQ(0, model.GetProperty(0, 0).Properties);
    EXPECT_EQ(3, repaints);

    fill();
    // One empty cell is not enough: the other cells still hold text, so the grid does not count as
    // empty.
    texts.setCellText(4, 4, "");
    EXPECT_FALSE(model.IsEmpty());
    model.GetProperty(0, 0).include(XRGridProperties::changed);
    model.mouseDown(XRGridModel::MB_LEFT, 0, 2, 2);
    // Takes the flags from the cells but keeps the list of ranges: (2,2) is still reported as
    // selected although no cell is flagged any more.
    model.ClearFlags();
    EXPECT_EQ(0, flaggedCount(model));
    EXPECT_EQ(0, model.GetProperty(0, 0).Properties);
    bool any = false;
    EXPECT_EQ("(2,2)", text(selectionOf(model, &any)));
    EXPECT_TRUE(any);
    EXPECT_FALSE(model.Locked);
}

TEST_F(GridModel, UpdateLockNestsAndUnmatchedEndsDoNothing) {
    model.BeginUpdate();
    // One begin is followed by three ends. The depth must stop at 0: if it fell to -2, later
    // begins would no longer lock as they should.
    model.EndUpdate();
    model.EndUpdate();
    model.EndUpdate();
    EXPECT_EQ(0, model.Depth);
    EXPECT_FALSE(model.Locked);
    model.BeginUpdate();
    model.BeginUpdate();
    // Two begins and one end leave a depth of 1, so the model stays locked. The next begin raises
    // it to 2, and resetLock drops that to 0 in one step.
    model.EndUpdate();
    EXPECT_TRUE(model.Locked);
    model.BeginUpdate();
    model.resetLock();
    EXPECT_EQ(0, model.Depth);
    EXPECT_FALSE(model.Locked);
}

TEST_F(GridModel, MultiSelectOptionTurnsRowSelectionIntoRangeSelection) {
    const unsigned int rowSelectForm = (31u & ~XRGridModel::GO_RANGE_SELECT) | XRGridModel::GO_ROW_SELECT;
    // Cleared directly first, because multi-select is on from the start and setting an unchanged
    // set has no effect on Options.
    model.ExtOptions = 0;
    model.Options = rowSelectForm;
    model.SetExtOptions(xrOption(xrgoMultiSelect));
    EXPECT_EQ(31u, model.Options);
    model.Options = rowSelectForm;
    model.SetExtOptions(xrOption(xrgoMultiSelect));     // unchanged set: Options stay
    EXPECT_EQ(rowSelectForm, model.Options);
    model.SetExtOptions(xrOption(xrgoBorderSelect));     // without multi-select: Options stay
    EXPECT_EQ(rowSelectForm, model.Options);
    EXPECT_EQ(0, repaints);
}

// ---------------------------------------------------------------------------
// Drawing decision
// ---------------------------------------------------------------------------

TEST_F(GridModel, CellColoursFollowFlagsOptionsAndContrast) {
    const CellRect rect{ 10, 20, 74, 44 };
    const TColor FIXED = clBtnFace;

    // Selection wins over the changed colour. The expected text colour is the complement of the
    // brush: 0xFFFFFF minus 0xFF0000 is 0x00FFFF.
    XRCell & both = model.GetProperty(2, 2);
    both.include(XRGridProperties::selected);
    both.include(XRGridProperties::changed);
    model.ExtOptions |= xrOption(xrgoChangedColoring);
    CellPaint p = model.decideCell(2, 2, rect, 0, FIXED, 1);
    EXPECT_EQ(0xFF0000u, p.brush);
    EXPECT_EQ(0x00FFFFu, p.font.color);

    // A fixed cell ignores the selected flag: it keeps the fixed colour and its own font colour.
    XRCell & fixedSelected = model.GetProperty(0, 2);
    fixedSelected.include(XRGridProperties::selected);
    fixedSelected.Font().color = clMaroon;
    p = model.decideCell(0, 2, rect, XRGridModel::GD_FIXED, FIXED, 1);
    EXPECT_EQ(FIXED, p.brush);
    EXPECT_EQ(clMaroon, p.font.color);

    // Unlike the selection, the changed colouring does apply to fixed cells.
    model.GetProperty(3, 0).include(XRGridProperties::changed);
    p = model.decideCell(3, 0, rect, XRGridModel::GD_FIXED, FIXED, 1);
    EXPECT_EQ(model.ChangedColor, p.brush);

    // With both flags set, inserted wins as long as its colouring is on; without that option the
    // cell falls back to the changed colour.
    XRCell & changedInserted = model.GetProperty(3, 3);
    changedInserted.include(XRGridProperties::changed);
    changedInserted.include(XRGridProperties::inserted);
    model.ExtOptions |= xrOption(xrgoInsertedColoring);
    EXPECT_EQ(model.InsertedColor, model.decideCell(3, 3, rect, 0, FIXED, 1).brush);
    // The complement is computed as int, so the cast brings the mask back to the eight bits of the
    // option set.
    model.ExtOptions &= static_cast<std::uint8_t>(~xrOption(xrgoInsertedColoring));
    EXPECT_EQ(model.ChangedColor, model.decideCell(3, 3, rect, 0, FIXED, 1).brush);

    XRCell & whiteOnWhite = model.GetProperty(4, 4);
    whiteOnWhite.Font().color = clWhite;
    EXPECT_EQ(clBlack, model.decideCell(4, 4, rect, 0, FIXED, 1).font.color);

    // A system colour is passed on as it is, even on a black cell, and is not replaced for
    // contrast.
    XRCell & systemText = model.GetProperty(1, 4);
    systemText.Color = clBlack;
    systemText.Font().color = clWindowText;
    EXPECT_EQ(clWindowText, model.decideCell(1, 4, rect, 0, FIXED, 1).font.color);
}

TEST_F(GridModel, FillCoversTheGridLinesOfNonFixedCellsWhenLinesAreOff) {
    const CellRect rect{ 10, 20, 74, 44 };
    model.GetProperty(2, 2).Alignment = 1;
    // With lines on, the fill is exactly the cell, and the text rectangle starts one pixel further
    // right and down: 10, 20 becomes 11, 21.
    CellPaint p = model.decideCell(2, 2, rect, 0, clBtnFace, 1);
    EXPECT_EQ(rect, p.fill);
    EXPECT_EQ((CellRect{ 11, 21, 74, 44 }), p.text);
    EXPECT_EQ(0x25, p.format);

    model.SetLines(false);
    EXPECT_EQ(1, repaints);
    // With lines off, the fill grows by the line width on all four sides to cover the gaps: a
    // width of 2 turns 10, 20, 74, 44 into 8, 18, 76, 46. Fixed cells, checked next, keep their
    // rectangle.
    p = model.decideCell(2, 2, rect, 0, clBtnFace, 2);
    EXPECT_EQ((CellRect{ 8, 18, 76, 46 }), p.fill);
    p = model.decideCell(0, 2, rect, XRGridModel::GD_FIXED, clBtnFace, 2);
    EXPECT_EQ(rect, p.fill);
    p = model.decideCell(2, 0, rect, XRGridModel::GD_FIXED, clBtnFace, 2);
    EXPECT_EQ(rect, p.fill);
}

// ---------------------------------------------------------------------------
// Selection ranges, border selection, scroll messages
// ---------------------------------------------------------------------------

TEST_F(GridModel, DraggedRangeSelectsTheRectangleAndShrinksBack) {
    resize(8, 8);
    model.mouseDown(XRGridModel::MB_LEFT, 0, 2, 3);
    model.mouseMove(4, 5);
    model.mouseUp(XRGridModel::MB_LEFT, 4, 5);
    bool any = false;
    // The cells are listed row by row: columns 2 to 4 times rows 3 to 5 make 9.
    EXPECT_EQ("(2,3)(3,3)(4,3)(2,4)(3,4)(4,4)(2,5)(3,5)(4,5)", text(selectionOf(model, &any)));
    EXPECT_TRUE(any);
    EXPECT_EQ(9, flaggedCount(model));
    EXPECT_FALSE(model.Range.Active);

    // A press without Ctrl drops the old range. Moving back from (4,5) to (3,4) then shrinks the
    // new one to 2 by 2 cells, and the cells left behind lose their flags.
    model.mouseDown(XRGridModel::MB_LEFT, 0, 2, 3);
    model.mouseMove(4, 5);
    model.mouseMove(3, 4);
    EXPECT_EQ("(2,3)(3,3)(2,4)(3,4)", text(selectionOf(model)));
    EXPECT_EQ(4, flaggedCount(model));
    EXPECT_FALSE(model.GetProperty(4, 5).has(XRGridProperties::selected));
    // Release over a cell no move reported.
    model.mouseUp(XRGridModel::MB_LEFT, 5, 4);
    // The release position counts as the end of the range: from (2,3) to (5,4) these are 4 columns
    // and 2 rows.
    EXPECT_EQ("(2,3)(3,3)(4,3)(5,3)(2,4)(3,4)(4,4)(5,4)", text(selectionOf(model)));
    EXPECT_FALSE(model.Locked);
}

TEST_F(GridModel, CtrlAddsRangesOnlyWithMultiSelect) {
    resize(8, 8);
    model.mouseDown(XRGridModel::MB_LEFT, 0, 2, 3);
    model.mouseUp(XRGridModel::MB_LEFT, 3, 3);
    model.mouseDown(XRGridModel::MB_LEFT, XRGridModel::SS_CTRL, 6, 1);
    model.mouseUp(XRGridModel::MB_LEFT, 6, 1);
    // Ranges are listed in the order they were made, so (6,1) comes last although its row lies
    // above the others.
    EXPECT_EQ("(2,3)(3,3)(6,1)", text(selectionOf(model)));
    EXPECT_EQ(3, flaggedCount(model));

    // An added range over cells of an earlier one clears their flags when it moves away.
    model.mouseDown(XRGridModel::MB_LEFT, XRGridModel::SS_CTRL, 4, 4);
    // The range from (4,4) to (2,3) covers both cells of the first range for a moment. Moving on
    // to (5,5) takes their flags away, but the first range stays in the list and is still reported
    // below.
    model.mouseMove(2, 3);
    EXPECT_TRUE(model.GetProperty(2, 3).has(XRGridProperties::selected));
    model.mouseMove(5, 5);
    model.mouseUp(XRGridModel::MB_LEFT, 5, 5);
    EXPECT_FALSE(model.GetProperty(2, 3).has(XRGridProperties::selected));
    EXPECT_FALSE(model.GetProperty(3, 3).has(XRGridProperties::selected));
    EXPECT_EQ("(2,3)(3,3)(6,1)(4,4)(5,4)(4,5)(5,5)", text(selectionOf(model)));

    // Without multi-select, Ctrl no longer adds: the press replaces what was selected.
    model.SetExtOptions(0);
    model.mouseDown(XRGridModel::MB_LEFT, XRGridModel::SS_CTRL, 6, 1);
    EXPECT_EQ("(6,1)", text(selectionOf(model)));
    // Selections were emptied, so every flag of the old ranges went.
    EXPECT_EQ(1, flaggedCount(model));
}

TEST_F(GridModel, PressesOnFixedCellsAndOtherButtons) {
    resize(8, 8);
    model.mouseDown(XRGridModel::MB_LEFT, 0, 2, 3);
    model.mouseUp(XRGridModel::MB_LEFT, 2, 3);
    // Presses of other buttons leave the selection as it is.
    model.mouseDown(2 /* middle */, 0, 4, 4);
    model.mouseDown(1 /* right */, 0, 5, 5);
    EXPECT_EQ("(2,3)", text(selectionOf(model)));

    // A press on a fixed cell empties the list of ranges but leaves the old flag on (2,3). The
    // next press on a normal cell removes it, which is why the count is 1 afterwards.
    model.mouseDown(XRGridModel::MB_LEFT, 0, 0, 3);
    model.mouseUp(XRGridModel::MB_LEFT, 0, 3);
    bool any = true;
    EXPECT_TRUE(selectionOf(model, &any).empty());
    EXPECT_FALSE(any);
    EXPECT_TRUE(model.GetProperty(2, 3).has(XRGridProperties::selected));
    model.mouseDown(XRGridModel::MB_LEFT, 0, 5, 5);
    model.mouseUp(XRGridModel::MB_LEFT, 5, 5);
    EXPECT_EQ(1, flaggedCount(model));
    EXPECT_TRUE(model.GetProperty(5, 5).has(XRGridProperties::selected));

    // A press on no cell only empties the selection.
    model.mouseDown(XRGridModel::MB_LEFT, 0, -1, -1);
    EXPECT_FALSE(model.Range.Active);
    EXPECT_TRUE(model.Selections.empty());
}

TEST_F(GridModel, RowSelectAndSingleCellDragging) {
    resize(6, 6);
    // Row selection takes the place of range selection. One press selects the whole row including
    // the fixed column, and dragging moves the selection to the new row instead of extending it.
    model.Options = (31u & ~XRGridModel::GO_RANGE_SELECT) | XRGridModel::GO_ROW_SELECT;
    model.mouseDown(XRGridModel::MB_LEFT, 0, 2, 3);
    EXPECT_EQ("(0,3)(1,3)(2,3)(3,3)(4,3)(5,3)", text(selectionOf(model)));
    model.mouseMove(2, 4);
    EXPECT_EQ("(0,4)(1,4)(2,4)(3,4)(4,4)(5,4)", text(selectionOf(model)));
    EXPECT_FALSE(model.GetProperty(0, 3).has(XRGridProperties::selected));
}

TEST_F(GridModel, BorderDoubleClickSelectsColumnsAndRows) {
    resize(6, 6);
    EXPECT_FALSE(model.dblClick(3, 0));     // option off
    model.ExtOptions |= xrOption(xrgoBorderSelect);
    // A head in row 0 selects the cells below it, a cell in column 0 those to its right. The
    // return value tells whether the double-click was used for this.
    EXPECT_TRUE(model.dblClick(3, 0));
    EXPECT_EQ("(3,1)(3,2)(3,3)(3,4)(3,5)", text(selectionOf(model)));
    EXPECT_EQ(1, repaints);

    // Without Ctrl the row replaces the column selected before, and the flags of that column go.
    EXPECT_TRUE(model.dblClick(0, 2));
    EXPECT_EQ("(1,2)(2,2)(3,2)(4,2)(5,2)", text(selectionOf(model)));
    EXPECT_FALSE(model.GetProperty(3, 4).has(XRGridProperties::selected));

    // The double-click call receives no modifier keys, so the model remembers Ctrl from the key
    // events. While it is held, the new range is added.
    model.keyDown(XRGridModel::SS_CTRL);
    EXPECT_TRUE(model.dblClick(0, 0));      // the corner selects row 0
    EXPECT_EQ("(1,2)(2,2)(3,2)(4,2)(5,2)(1,0)(2,0)(3,0)(4,0)(5,0)", text(selectionOf(model)));
    model.keyUp();
    EXPECT_FALSE(model.dblClick(2, 2));
    EXPECT_FALSE(model.dblClick(-1, -1));
    // Five cells of row 2 and five of row 0. The two refused double-clicks changed nothing.
    EXPECT_EQ(10, flaggedCount(model));
}

TEST(XRGridScroll, HighWordIsASignedPosition) {
    struct Case { unsigned int message; std::uintptr_t wParam; bool decoded; int pos; int code; };
    // The low word is the scroll code, the high word a signed 16-bit position: 40000 is above
    // 32767 and reads as 40000 - 65536 = -25536. The third case keeps 0xFFFF as a code with
    // position 0, and the last message is no scroll message and is refused.
    const Case cases[] = {
        { 0x115, (40000u << 16) | 5u, true, -25536, 5 },
        { 0x114, (1234u << 16) | 4u, true, 1234, 4 },
        { 0x115, 0xFFFFu, true, 0, 0xFFFF },
        { 0x116, 1u << 16, false, 0, 0 },
    };
    for (const Case & c : cases) {
        std::intptr_t handle = 0;
        int pos = 0, code = 0;
        EXPECT_EQ(c.decoded, XRGridModel::decodeScroll(PostedMessage{ c.message, c.wParam, 77 }, handle, pos, code));
        if (c.decoded) {
            // The third field of the message comes back unchanged as the handle.
            EXPECT_EQ(77, handle);
            EXPECT_EQ(c.pos, pos);
            EXPECT_EQ(c.code, code);
        }
    }
}

// ---------------------------------------------------------------------------
// The widget, offscreen
// ---------------------------------------------------------------------------

namespace {

class GridWidget : public ::testing::Test {
protected:
    // Shows the grid and waits for its window before the tests use cell positions. ASSERT macros
    // cannot be used in a constructor, so a failed wait is recorded and the test still runs.
    GridWidget() {
        grid.SetColCount(8);
        grid.SetRowCount(8);
        grid.resize(640, 260);
        grid.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    // The cell rectangle is used in viewport coordinates, which is why the mouse helpers below
    // send their events to the viewport and not to the grid itself.
    QPoint centre(int col, int row) const { return grid.CellRect(col, row).center(); }
    void press(int col, int row, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::mousePress(grid.viewport(), Qt::LeftButton, mods, centre(col, row));
    }
    void move(int col, int row) { QTest::mouseMove(grid.viewport(), centre(col, row)); }
    void release(int col, int row) { QTest::mouseRelease(grid.viewport(), Qt::LeftButton, Qt::NoModifier, centre(col, row)); }

    TXRStringGrid grid;
};

} // namespace

TEST_F(GridWidget, MouseDraggingAndCtrlPressesMakeRanges) {
    press(2, 3);
    move(3, 4);
    move(4, 5);
    release(4, 5);
    std::vector<GridCoord> out;
    EXPECT_TRUE(grid.getSelections(out));
    EXPECT_EQ("(2,3)(3,3)(4,3)(2,4)(3,4)(4,4)(2,5)(3,5)(4,5)", text(out));

    press(6, 1, Qt::ControlModifier);
    release(6, 1);
    // The vector still holds the nine cells of the first call. They appear once in the result, so
    // getSelections replaces the content and does not append.
    grid.getSelections(out);
    EXPECT_EQ("(2,3)(3,3)(4,3)(2,4)(3,4)(4,4)(2,5)(3,5)(4,5)(6,1)", text(out));

    press(0, 2);     // fixed column
    release(0, 2);
    // As in the model alone, the press on a fixed cell empties the list while the flags of the old
    // range stay.
    EXPECT_FALSE(grid.getSelections(out));
    EXPECT_TRUE(grid.GetProperty(3, 4).has(XRGridProperties::selected));
    EXPECT_FALSE(grid.model().Locked);
}

TEST_F(GridWidget, BorderDoubleClickSelectsAColumnAndRaisesOnDblClickOnce) {
    grid.SetExtOptions(xrOption(xrgoMultiSelect) | xrOption(xrgoBorderSelect));
    int dblClicks = 0;
    grid.OnDblClick = [&](StringGrid &) { ++dblClicks; };
    // Selecting the column must not swallow the event or raise it twice: the handler runs once for
    // the head, and once more for the ordinary cell below.
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, centre(3, 0));
    EXPECT_EQ(1, dblClicks);
    std::vector<GridCoord> out;
    grid.getSelections(out);
    EXPECT_EQ("(3,1)(3,2)(3,3)(3,4)(3,5)(3,6)(3,7)", text(out));

    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, centre(4, 4));
    EXPECT_EQ(2, dblClicks);
}

TEST_F(GridWidget, CtrlKeyStateComesFromKeyEvents) {
    // Key events go to the grid, not to the viewport as the mouse events do.
    QKeyEvent ctrlDown(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    QApplication::sendEvent(&grid, &ctrlDown);
    EXPECT_TRUE(grid.model().CtrlDown);
    QKeyEvent ctrlUp(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    QApplication::sendEvent(&grid, &ctrlUp);
    EXPECT_FALSE(grid.model().CtrlDown);
    // A double-click on a header now starts a fresh selection.
    grid.SetExtOptions(xrOption(xrgoMultiSelect) | xrOption(xrgoBorderSelect));
    // The clicks below carry no modifier. It is the key state stored from this event that makes
    // the second double-click add its range.
    QApplication::sendEvent(&grid, &ctrlDown);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, centre(0, 2));
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, centre(2, 0));
    std::vector<GridCoord> out;
    grid.getSelections(out);
    // Seven cells of row 2 and seven of column 2. Cell (2,2) lies in both ranges and is listed
    // twice, so the total is 14 and not 13.
    EXPECT_EQ(14u, out.size()) << text(out);
}

TEST_F(GridWidget, NothingIsDrawnUnderTheLockAndRepaintEndsIt) {
    int drawn = 0;
    grid.OnDrawCell = [&](StringGrid &, int, int, const QRect &, int) { ++drawn; };
    // Grabbing renders the widget, so the handler must run here; otherwise a count of 0 under the
    // lock would prove nothing.
    grid.grab();
    EXPECT_GT(drawn, 0);
    drawn = 0;
    grid.BeginUpdate();
    grid.BeginUpdate();
    grid.BeginUpdate();
    grid.grab();
    EXPECT_EQ(0, drawn);
    // Repaint ends the lock completely: the depth goes from 3 to 0 at once, with no matching ends.
    grid.Repaint();
    EXPECT_EQ(0, grid.model().Depth);
    grid.grab();
    EXPECT_GT(drawn, 0);
}

TEST_F(GridWidget, CountsFollowTheBaseGrid) {
    // The base grid keeps at least one row. The model has to follow the count that results, 1, and
    // not the 0 asked for.
    grid.SetRowCount(0);
    EXPECT_EQ(1, grid.RowCount());
    for (const auto & column : grid.model().CellAttrs)
        EXPECT_EQ(static_cast<std::size_t>(grid.RowCount()), column.size());
    grid.SetRowCount(12);
    grid.SetColCount(3);
    EXPECT_EQ(3u, grid.model().CellAttrs.size());
    EXPECT_EQ(12u, grid.model().CellAttrs[2].size());
    grid.SetCells(2, 5, "text");
    EXPECT_FALSE(grid.IsEmpty());
    grid.ClearStrings();
    EXPECT_TRUE(grid.IsEmpty());
}

TEST_F(GridWidget, ScrollActionsReachTheScrollEventsBeforeTheGridScrolls) {
    // Many rows give the scroll bar a range to move in. Processing the events lets the layout
    // update that range before the action is triggered.
    grid.SetRowCount(200);
    QCoreApplication::processEvents();
    std::vector<std::pair<int, int>> events;
    int valueAtEvent = -1;
    grid.OnScrollVert = [&](TXRStringGrid &, std::intptr_t handle, int pos, int code) {
        EXPECT_EQ(reinterpret_cast<std::intptr_t>(grid.verticalScrollBar()), handle);
        events.emplace_back(pos, code);
        // Records the position while the handler runs. It is still 0 there and greater than 0
        // after the action, which shows that the event comes first.
        valueAtEvent = grid.verticalScrollBar()->value();
    };
    grid.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    ASSERT_EQ(1u, events.size());
    EXPECT_EQ(StringGrid::SB_LINEDOWN, events[0].second);
    EXPECT_EQ(0, valueAtEvent);
    EXPECT_GT(grid.verticalScrollBar()->value(), 0);

    // Sends a scroll message by hand through WndProc. The handler has to receive the same signed
    // position as in the decoding test, -25536 for 40000.
    PostedMessage message{ StringGrid::WM_VSCROLL, (40000u << 16) | StringGrid::SB_THUMBTRACK,
                           reinterpret_cast<std::intptr_t>(grid.verticalScrollBar()) };
    grid.WndProc(message);
    EXPECT_EQ(std::make_pair(-25536, static_cast<int>(StringGrid::SB_THUMBTRACK)), events.back());
}

TEST_F(GridWidget, ExtOptionsWithMultiSelectResetTheFormsRowSelection) {
    // Multi-select is switched off first so that switching it on is a real change; an unchanged
    // set would leave the row selection in place.
    grid.SetExtOptions(0);
    grid.SetOptions((31u & ~StringGrid::bit(StringGrid::goRangeSelect)) | StringGrid::bit(StringGrid::goRowSelect));
    grid.SetExtOptions(xrOption(xrgoMultiSelect));
    EXPECT_EQ(31u, grid.Options());
    // The reset has to reach the Qt view as well: it selects single items again instead of rows.
    EXPECT_EQ(QAbstractItemView::SelectItems, grid.selectionBehavior());
}
