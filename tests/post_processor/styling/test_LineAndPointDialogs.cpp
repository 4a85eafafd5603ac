// The dual-colour cells on their own and in their frame, and the line,
// point-style and line-series dialogs driven offscreen through the
// scripted modal runner and colour dialog.

#include <functional>
#include <string>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/gui/ChartModel.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/RecordingSurface.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "post_processor/chart_model/GuiTools.h"
#include "post_processor/styling/ColorGradient.h"
#include "post_processor/styling/DualColorMarks.h"
#include "post_processor/styling/KnownTextSpinBox.h"
#include "post_processor/styling/LineSeriesStyleEditor.h"
#include "post_processor/styling/PointStyleSettings.h"
#include "post_processor/styling/ScriptedColourChooser.h"
#include "post_processor/styling/SixteenColourGrid.h"
#include "post_processor/styling/TFrame_DualColorSelection.h"
#include "post_processor/styling/TLineDlg.h"
#include "post_processor/styling/TLineSeriesDialog.h"
#include "post_processor/styling/TLineStyleFrame.h"
#include "post_processor/styling/TPointStyleDialog.h"
#include "tests/support/GuiTestApplication.h"

using namespace PLATFORM;

namespace {

// A TColor keeps red in its lowest byte: the frame test below expects 0x123456 to be shown as
// QColor(0x56, 0x34, 0x12). The tests need both colours to be absent from the sixteen palette
// cells, since they stand for colours the palette cannot hold.
const TColor Custom1 = 0x123456;
const TColor Custom2 = 0x654321;

// ---- the dual-colour cells without widgets ----

TEST(DualColorMarks, CellsAreBlackWhiteAndTheFirstSeriesColours) {
    EXPECT_EQ(DualColorMarks::paletteColor(0), clBlack);
    EXPECT_EQ(DualColorMarks::paletteColor(1), clWhite);
    // Cells 2 to 15 follow the series colours shifted by two, so cell 2 shows seriesColor(0) and
    // cell 15 shows seriesColor(13).
    for (int cell = 2; cell < 16; ++cell)
        EXPECT_EQ(DualColorMarks::paletteColor(cell), seriesColor(static_cast<unsigned>(cell - 2))) << cell;
    // Freshly built marks already answer with colours, black and blue, before setColors has run,
    // and they count as unchanged.
    DualColorMarks marks;
    EXPECT_EQ(marks.firstColor(), clBlack);
    EXPECT_EQ(marks.secondColor(), clBlue);
    EXPECT_FALSE(marks.changed());
}

// One call of setColors: the two colours passed in and the cell on which each mark must land.
struct SetColorsCase {
    const char * name;
    TColor       first;
    TColor       second;
    int          firstCell;
    int          secondCell;
};

TEST(DualColorMarks, SetColorsMarksTheCellsHoldingTheColours) {
    const TColor last = DualColorMarks::paletteColor(15);
    const TColor third = DualColorMarks::paletteColor(3);
    // A colour found in the palette marks its lowest cell. One that is not found borrows cell 15,
    // or cell 14 when the other mark needs 15. With Custom1 first and the colour of cell 15
    // second, the second mark keeps 15 and the first goes to 14. Equal colours do not share a cell
    // here: the second mark moves to 15, so both captions stay readable.
    const SetColorsCase cases[] = {
        { "both in the palette", third, clBlack, 3, 0 },
        { "both outside: cells 14 and 15", Custom1, Custom2, 14, 15 },
        { "first outside: cell 15", Custom1, clWhite, 15, 1 },
        { "second outside: cell 15", clWhite, Custom2, 1, 15 },
        { "equal colours: the second on cell 15", third, third, 3, 15 },
        { "equal colours of two cells: still cell 15", clBlack, clBlack, 0, 15 },
        { "a colour of two cells marks the first", clWhite, clBlack, 1, 0 },
        { "first outside while the second holds cell 15", Custom1, last, 14, 15 },
        { "second outside while the first holds cell 15", last, Custom2, 15, 14 },
    };
    for (const SetColorsCase & c : cases) {
        SCOPED_TRACE(c.name);
        DualColorMarks marks;
        marks.setColors("Fill", "Line", "F/L", c.first, c.second);
        EXPECT_EQ(marks.firstCell(), c.firstCell);
        EXPECT_EQ(marks.secondCell(), c.secondCell);
        // A borrowed cell must show the colour it was given and not its palette colour. With
        // Custom1 on cell 14, cellColor(14) is 0x123456.
        EXPECT_EQ(marks.cellColor(c.firstCell), c.first) << "the first mark's cell shows its colour";
        EXPECT_EQ(marks.cellColor(c.secondCell), c.second) << "the second mark's cell shows its colour";
        EXPECT_EQ(marks.cellCaption(c.firstCell), "Fill");
        EXPECT_EQ(marks.cellCaption(c.secondCell), "Line");
        // The caption's colour is derived from the colour shown on the cell, so a borrowed cell
        // needs it worked out from the custom colour.
        EXPECT_EQ(marks.cellTextColor(c.firstCell), contrastTextColor(c.first));
        // Counting over all sixteen cells also proves that the marks sit apart: on a shared cell
        // only the one caption "F/L" would be counted, giving 1.
        int captions = 0;
        for (int cell = 0; cell < 16; ++cell)
            captions += marks.cellCaption(cell).empty() ? 0 : 1;
        EXPECT_EQ(captions, 2) << "only the marked cells carry captions";
        EXPECT_EQ(marks.firstColor(), c.first);
        EXPECT_EQ(marks.secondColor(), c.second);
        EXPECT_FALSE(marks.changed()) << "showing colours is no change";
    }
}

// The first call borrows cells 14 and 15 for the custom colours. The second finds black and white
// in cells 0 and 1, so it has to give 14 and 15 their palette colours back as well as clear their
// captions.
TEST(DualColorMarks, ASecondSetColorsLeavesNoStaleCaptionOrColour) {
    DualColorMarks marks;
    marks.setColors("Bkg", "Shd", "B/S", Custom1, Custom2);
    marks.setColors("Bkg", "Shd", "B/S", clBlack, clWhite);
    for (int cell = 2; cell < 16; ++cell) {
        EXPECT_EQ(marks.cellCaption(cell), "") << cell;
        EXPECT_EQ(marks.cellColor(cell), DualColorMarks::paletteColor(cell)) << cell;
    }
    EXPECT_EQ(marks.cellCaption(0), "Bkg");
    EXPECT_EQ(marks.cellCaption(1), "Shd");
}

TEST(DualColorMarks, MarksMeetOnOneCellUnderTheSharedCaptionAndPartAgain) {
    DualColorMarks marks;
    marks.setColors("Fill", "Line", "F/L", clBlack, DualColorMarks::paletteColor(5));

    // The flag picks the mark: true moves the first, false the second. The result says whether the
    // owner should be told. The first mark goes from cell 0 to cell 5, where the second already
    // sits, so the cell switches to the shared caption.
    EXPECT_TRUE(marks.click(5, true)) << "the first mark moved";
    EXPECT_EQ(marks.firstCell(), 5);
    EXPECT_EQ(marks.firstColor(), DualColorMarks::paletteColor(5));
    EXPECT_EQ(marks.cellCaption(5), "F/L");
    EXPECT_EQ(marks.cellCaption(0), "") << "the cell left behind loses its caption";

    // The second mark leaves cell 5 for cell 1, so cell 5 must fall back from "F/L" to the caption
    // of the mark that stays.
    EXPECT_TRUE(marks.click(1, false));
    EXPECT_EQ(marks.secondColor(), clWhite);
    EXPECT_EQ(marks.cellCaption(5), "Fill") << "the staying mark keeps its own caption";
    EXPECT_EQ(marks.cellCaption(1), "Line");
    EXPECT_EQ(marks.cellTextColor(1), clBlack);
}

// The result of click depends on a flag that stays set: it is false until a mark moves to another
// cell, and true for valid cells from then on, even when a click moves nothing.
TEST(DualColorMarks, ClicksTellTheOwnerOnlyOnceAMarkHasMoved) {
    DualColorMarks marks;
    marks.setColors("Fill", "Line", "F/L", clBlack, clWhite);
    EXPECT_FALSE(marks.click(1, false)) << "the second mark stays where it is";
    EXPECT_FALSE(marks.changed());
    EXPECT_EQ(marks.cellCaption(1), "Line");
    EXPECT_TRUE(marks.click(7, false));
    EXPECT_TRUE(marks.click(7, false)) << "once changed, every click tells";
    // These two calls come after the change on purpose. The flag is already set, so false here
    // shows that the range check on 0 to 15 comes before it.
    EXPECT_FALSE(marks.click(16, true)) << "no such cell";
    EXPECT_FALSE(marks.click(-1, true));
}

// Moving the first mark from cell 14 to cell 3 must not reset cell 14 to its palette colour. The
// second mark then picks up Custom1 from it, so a custom colour is not lost by clicking elsewhere.
TEST(DualColorMarks, AColourOutsideThePaletteCanBePickedAgainFromItsCell) {
    DualColorMarks marks;
    marks.setColors("Fill", "Line", "F/L", Custom1, Custom2);
    marks.click(3, true);
    marks.click(14, false);
    EXPECT_EQ(marks.secondColor(), Custom1) << "cell 14 holds the colour shown on it";
}

// ---- the frame ----

class DualColorFrameTest : public ::testing::Test {
protected:
    // The handler is connected before the window is shown, so a notification sent while showing
    // would be counted too. A failed ASSERT here keeps the test body from running, and the clicks
    // need an exposed window.
    void SetUp() override {
        frame.OnChange = [this](TFrame_DualColorSelection * sender) {
            EXPECT_EQ(sender, &frame);
            ++changes;
        };
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }
    // Without a position QTest clicks the centre of the cell. The click takes the same path as a
    // user's, through the frame's mouse handling and on to OnChange.
    void click(int cell, Qt::MouseButton button) {
        QTest::mouseClick(frame.cells()[static_cast<std::size_t>(cell)], button);
    }
    QString caption(int cell) const { return frame.cells()[static_cast<std::size_t>(cell)]->text(); }
    // The cell's colour is read from the window role of its palette, so the tests depend on the
    // frame painting its cells through that role.
    QColor shown(int cell) const {
        return frame.cells()[static_cast<std::size_t>(cell)]->palette().color(QPalette::Window);
    }
    TFrame_DualColorSelection frame;
    // Counts the OnChange calls. gtest builds a new fixture for each test, so it starts at zero
    // every time.
    int                       changes = 0;
};

// Cells run row by row from the top left: cell 6 is column 2 of row 1 and starts at (66, 33). Four
// cells of 33 pixels cover 132 of the 135, which leaves a strip of 3 pixels at the right and
// bottom.
TEST_F(DualColorFrameTest, SixteenCellsInFourRowsOnA135PixelFrame) {
    EXPECT_EQ(frame.size(), QSize(135, 135));
    for (int cell = 0; cell < 16; ++cell) {
        const QRect r = frame.cells()[static_cast<std::size_t>(cell)]->geometry();
        EXPECT_EQ(r, QRect((cell % 4) * 33, (cell / 4) * 33, 33, 33)) << cell;
    }
    EXPECT_EQ(shown(0), QColor(Qt::black));
    EXPECT_EQ(shown(1), QColor(Qt::white));
    EXPECT_EQ(caption(0), "") << "no marks before colours are set";
}

// The same placing rule as in the marks without widgets, now read from the labels. Setting colours
// from code must not reach OnChange, or an owner filling the frame would take it for an edit by
// the user.
TEST_F(DualColorFrameTest, ColoursOutsideThePaletteAreShownOnTheLastCells) {
    frame.SetColors("Fill", "Line", "F/L", Custom1, Custom2);
    EXPECT_EQ(caption(14), "Fill");
    EXPECT_EQ(caption(15), "Line");
    EXPECT_EQ(shown(14), QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(shown(15), QColor(0x21, 0x43, 0x65));
    EXPECT_EQ(changes, 0);
}

// The left button moves the first mark, the right and the middle button the second.
TEST_F(DualColorFrameTest, LeftRightAndMiddleButtonsMoveTheirMarks) {
    frame.SetColors("Fill", "Line", "F/L", clBlack, clWhite);
    click(1, Qt::LeftButton);
    EXPECT_EQ(frame.FirstColor(), clWhite);
    EXPECT_EQ(caption(1), "F/L") << "both marks on the cell";
    EXPECT_EQ(caption(0), "");
    EXPECT_EQ(changes, 1);

    click(6, Qt::RightButton);
    EXPECT_EQ(frame.SecondColor(), DualColorMarks::paletteColor(6));
    EXPECT_EQ(caption(1), "Fill");
    EXPECT_EQ(caption(6), "Line");
    click(8, Qt::MiddleButton);
    EXPECT_EQ(frame.SecondColor(), DualColorMarks::paletteColor(8));
    click(8, Qt::RightButton);
    // The four calls are the left click on 1, the right click on 6, the middle click on 8 and the
    // right click on 8. The last moves nothing but is still reported.
    EXPECT_EQ(changes, 4) << "a click on the mark's own cell still tells once changed";
}

TEST_F(DualColorFrameTest, ClicksBeforeAnyMoveTellNothing) {
    frame.SetColors("Fill", "Line", "F/L", clBlack, clWhite);
    click(0, Qt::LeftButton);
    click(1, Qt::RightButton);
    EXPECT_EQ(changes, 0);
    // The sender is the frame itself and not one of its cells, so the handler must ignore the
    // event and leave the first mark on black.
    frame.panelMouseUp(&frame, Qt::LeftButton);
    EXPECT_EQ(frame.FirstColor(), clBlack) << "only the cells are clickable";
}

// ---- helpers of the dialog tests ----

void typeInto(QSpinBox * spin, const QString & text) {
    // The keys go to the line edit inside the spin box, with the old text selected so that they
    // replace it. This way the dialog's handlers see typed text, which setValue would bypass.
    QLineEdit * edit = spin->findChild<QLineEdit *>();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

void chooseRow(QComboBox * box, int row) {
    // Qt emits activated only when a user picks a row, not for setCurrentIndex, so the helper
    // emits it by hand. The index is set first, so that a slot reading the box already finds the
    // new row.
    box->setCurrentIndex(row);
    emit box->activated(row);
}

/*! The next run of \a runner shows the form, takes \a steps and clicks \a button. */
void scriptShown(ScriptedModalRunner & runner, const std::function<void()> & steps, QPushButton * button) {
    // The lambda runs later, inside the dialog's Execute, so it holds its own copies of the steps
    // and the button pointer. If the window is not exposed, the ASSERT returns from the lambda
    // before the steps and the click.
    runner.script([steps, button](ModalForm & form) {
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        steps();
        QTest::mouseClick(button, Qt::LeftButton);
    });
}

/*! A line series of three points with a visible line, the pointer hidden. */
LineSeries & sampleLine(ChartModel & chart) {
    // The series lives in the chart and is handed out by reference, so the chart must outlive each
    // use of the result.
    LineSeries & s = chart.addSeries("sample");
    s.addXY(0, 1);
    s.addXY(1, 3);
    s.addXY(2, 2);
    s.seriesColor = clNavy;
    // The default pen colour stands for the series colour, here navy. Several tests check that it
    // is read as navy yet survives as clDefault when nothing is edited.
    s.pen.color = clDefault;
    s.pen.width = 2;
    s.pointer.visible = false;
    s.pointer.style = PointerStyle::Circle;
    // Only one size is given. The vertical size follows it until vertSize is set, so the dialog
    // shows 4 in both size fields.
    s.pointer.size = 4;
    s.pointer.brushColor = clYellow;
    s.pointer.frame.color = clBlack;
    s.pointer.frame.width = 1;
    s.pointer.frame.visible = true;
    return s;
}

// ---- point style: the working copy without widgets ----

TEST(PointStyleSettings, VisibilityWritesPointerAndLine) {
    struct Case {
        int  visibility;
        bool pointer;
        bool line;
    };
    // Line hides the pointer, Point hides the line, and the third choice shows both. Each row is
    // applied to a series that starts as Point.
    const Case cases[] = { { PointStyleSettings::Line, false, true },
                           { PointStyleSettings::Point, true, false },
                           { PointStyleSettings::LineAndPoint, true, true } };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.visibility);
        ChartModel chart;
        LineSeries & s = sampleLine(chart);
        s.pointer.visible = true;
        s.pen.visible = false; // reads as "Point"
        PointStyleSettings settings;
        settings.readSeries(s);
        EXPECT_EQ(settings.visibility(), PointStyleSettings::Point);
        settings.visibilityChosen(c.visibility);
        settings.applyToSeries(s);
        EXPECT_EQ(s.pointer.visible, c.pointer);
        EXPECT_EQ(s.pen.visible, c.line);
        // Choosing Point on a series that already reads as Point leaves changed() false; the other
        // two choices set it.
        EXPECT_EQ(settings.changed(), c.visibility != PointStyleSettings::Point)
            << "a visibility change is a change of the chart";
    }
}

// With the pointer hidden the series reads as Line, and an outline width of 0 is allowed. Choosing
// Line and Point lifts the minimum to 1, which pulls the width from 0 to 1, and that in turn
// replaces the clear style, since clear goes with width 0.
TEST(PointStyleSettings, LineAndPointRaisesAZeroOutlineToOne) {
    ChartModel chart;
    LineSeries & s = sampleLine(chart);
    s.pointer.frame.width = 0;
    s.pointer.frame.style = psClear;
    PointStyleSettings settings;
    settings.readSeries(s);
    EXPECT_EQ(settings.minimumWidth(), 0);
    settings.visibilityChosen(PointStyleSettings::LineAndPoint);
    EXPECT_EQ(settings.minimumWidth(), 1);
    EXPECT_EQ(settings.outlineWidth(), 1);
    EXPECT_EQ(settings.outlineStyle(), psSolid) << "a width with clear selects solid";
}

TEST(PointStyleSettings, OutlineWidthAndStyleFollowEachOther) {
    struct Case {
        const char * name;
        int          style;
        int          typed;
        int          width;
        int          expectedStyle;
        bool         changed;
    };
    // Width 0 goes with clear, and a width above 1 goes with solid, so dash and dot exist only at
    // width 1. The row that types 1 over dot reports no change because the sample outline is
    // already 1 wide.
    const Case cases[] = {
        { "0 selects clear", psSolid, 0, 0, psClear, true },
        { "2 over dash selects solid", psDash, 2, 2, psSolid, true },
        { "1 keeps dot", psDot, 1, 1, psDot, false },
        { "3 over clear selects solid", psClear, 3, 3, psSolid, true },
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.name);
        ChartModel chart;
        LineSeries & s = sampleLine(chart);
        s.pointer.frame.style = c.style;
        PointStyleSettings settings;
        settings.readSeries(s);
        // The typed text is passed along with the number, because a text that is not a number must
        // not count as a width.
        settings.outlineWidthChanged(true, std::to_string(c.typed), c.typed);
        EXPECT_EQ(settings.outlineWidth(), c.width);
        EXPECT_EQ(settings.outlineStyle(), c.expectedStyle);
        EXPECT_EQ(settings.changed(), c.changed);
        settings.applyToSeries(s);
        EXPECT_EQ(s.pointer.frame.width, c.width);
        EXPECT_EQ(s.pointer.frame.style, c.expectedStyle);
    }
}

TEST(PointStyleSettings, UnchangedSettingsWriteTheSeriesAsItWas) {
    ChartModel chart;
    LineSeries & s = sampleLine(chart);
    s.pointer.visible = true;
    // A default fill is shown as navy but has to be written back as clDefault. Writing navy would
    // cut the pointer loose from the series colour without any edit.
    s.pointer.brushColor = clDefault; // the series colour
    s.pointer.frame.color = clRed;
    s.pointer.vertSize = 7;
    PointStyleSettings settings;
    settings.readSeries(s);
    EXPECT_EQ(settings.fillColor(), clNavy) << "the series colour stands in for the default";
    EXPECT_EQ(settings.lineColor(), clRed);
    EXPECT_EQ(settings.horizontalSize(), 4);
    EXPECT_EQ(settings.verticalSize(), 7);
    // This must be a copy and not a reference, because applyToSeries writes to the series itself.
    const LineSeries before = s;
    settings.applyToSeries(s);
    EXPECT_EQ(s.pointer.brushColor, clDefault);
    EXPECT_EQ(s.pointer.frame.color, clRed) << "fill and line are not swapped";
    EXPECT_EQ(s.pointer.size, before.pointer.size);
    EXPECT_EQ(s.pointer.vertSize, 7);
    EXPECT_EQ(s.pointer.style, before.pointer.style);
    EXPECT_EQ(s.pen.visible, before.pen.visible);
    EXPECT_FALSE(settings.changed());
}

TEST(PointStyleSettings, SymbolCellsOfTheList) {
    EXPECT_EQ(PointStyleSettings::symbolCellSize(150), 32);
    // A click at x, y of the 150 by 150 list gives column plus three times row. For (75, 120) that
    // is column 1 and row 2, so symbol 7. A point outside the list gives -1.
    struct Case {
        int x, y, symbol;
    };
    // columns and rows bounded by 0, 50, 100, 150; a shared border goes to the later cell
    const Case cases[] = { { 0, 0, 0 }, { 49, 10, 0 }, { 50, 10, 1 }, { 120, 10, 2 }, { 10, 60, 3 },
                           { 100, 100, 8 }, { 149, 149, 8 }, { 75, 120, 7 }, { 151, 10, -1 } };
    for (const Case & c : cases)
        EXPECT_EQ(PointStyleSettings::symbolAt(150, 150, c.x, c.y), c.symbol) << c.x << "," << c.y;
}

TEST(PointStyleSettings, TheListIsAWhiteGridOfThreeByThree) {
    PointStyleSettings settings;
    RecordingSurface canvas;
    settings.drawPointerList(canvas, 150);
    // The checks below read up to index 5, so a shorter recording has to stop the test here.
    ASSERT_GE(canvas.primitives.size(), 6u);
    EXPECT_EQ(canvas.primitives[0].kind, "fillRect");
    EXPECT_EQ(canvas.primitives[0].brush.color, clWhite);
    // After the white ground the grid lines alternate: vertical at 50, horizontal at 50, vertical
    // at 100. The border comes after them, so this test fixes the drawing order as well as the
    // positions.
    EXPECT_EQ(canvas.primitives[1].kind, "line");
    EXPECT_EQ(canvas.primitives[1].points[0].x, 50);
    EXPECT_EQ(canvas.primitives[2].points[0].y, 50);
    EXPECT_EQ(canvas.primitives[3].points[0].x, 100);
    EXPECT_EQ(canvas.primitives[5].kind, "polyline") << "the border";
}

// Here 0 is Line, 1 is Point and 2 is both, so the line is expected for 0 and 2 and a symbol for 1
// and 2.
TEST(PointStyleSettings, TheSampleShowsTheLineOnlyWhenTheSeriesDoes) {
    for (int visibility : { 0, 1, 2 }) {
        SCOPED_TRACE(visibility);
        ChartModel chart;
        LineSeries & s = sampleLine(chart);
        PointStyleSettings settings;
        settings.readSeries(s);
        settings.visibilityChosen(visibility);
        RecordingSurface canvas;
        settings.drawSample(canvas, 120, 80);
        bool line = false;
        int symbol = 0;
        // Index 0 is the ground and is skipped. The series line is known by its place: on the 120
        // by 80 sample it starts at (10, 40), half way down, and ends 10 pixels before the right
        // edge. Whatever else was drawn counts as part of the symbol.
        for (std::size_t i = 1; i < canvas.primitives.size(); ++i) {
            const auto & p = canvas.primitives[i];
            if (p.kind == "line" && p.points[0].x == 10 && p.points[0].y == 40 && p.points[1].x == 110)
                line = true;
            else
                ++symbol;
        }
        EXPECT_EQ(line, visibility != 1);
        EXPECT_EQ(symbol > 0, visibility != 0) << "a symbol for Point and Line and Point";
    }
}

TEST(PointStyleSettings, TheSampleSymbolIsThreeTimesItsSizeAboutTheCentre) {
    ChartModel chart;
    LineSeries & s = sampleLine(chart);
    // With the line hidden the recording holds nothing but the ground and the cross, which makes
    // the exact count of three possible.
    s.pointer.visible = true;
    s.pen.visible = false;
    s.pointer.style = PointerStyle::DiagCross;
    s.pointer.size = 4;
    s.pointer.vertSize = 6;
    s.pointer.frame.color = clGreen;
    s.pointer.frame.width = 2;
    PointStyleSettings settings;
    settings.readSeries(s);
    RecordingSurface canvas;
    settings.drawSample(canvas, 120, 80);
    ASSERT_EQ(canvas.primitives.size(), 3u) << "the white ground and the two strokes of the cross";
    const auto & stroke = canvas.primitives[1];
    EXPECT_EQ(stroke.kind, "line");
    // left = 120 / 2 - (4 / 2) * 3 + 1, top = 80 / 2 - (6 / 2) * 3 + 1; 12 by 18 pixels
    EXPECT_EQ(stroke.points[0], (SurfacePoint{ 55, 32 }));
    // The far corner is the start plus the scaled size: 55 + 12 = 67 and 32 + 18 = 50.
    EXPECT_EQ(stroke.points[1], (SurfacePoint{ 67, 50 }));
    // The strokes take colour and width from the pointer's outline pen and not from its yellow
    // fill.
    EXPECT_EQ(stroke.pen.color, clGreen);
    EXPECT_EQ(stroke.pen.width, 2);
}

// ---- point style dialog, driven offscreen ----

class PointStyleDialogTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so the runner must stay above the dialog
    // that is given it, and the chart above the series reference that points into it.
    PointStyleDialogTest() : dialog(nullptr, runner), series(sampleLine(chart)) {}
    /*! Runs the dialog: \a steps, then \a button. */
    bool run(const std::function<void()> & steps, QPushButton * button) {
        // The script has to be queued before Execute, which runs it as its modal loop. Execute
        // then returns whether the series was changed.
        scriptShown(runner, steps, button);
        return dialog.Execute(series, "");
    }
    ScriptedModalRunner runner;
    TPointStyleDialog   dialog;
    ChartModel          chart;
    LineSeries &        series;
};

TEST_F(PointStyleDialogTest, ControlsShowTheSeries) {
    series.pointer.visible = true;
    series.pointer.frame.style = psDash;
    series.pointer.frame.width = 1;
    // This script closes the form by its result code and needs no window on screen, since it only
    // reads the controls.
    runner.script([&](ModalForm & form) {
        EXPECT_EQ(form.windowTitle(), "Point Style Dialog");
        EXPECT_EQ(dialog.PointLineStyleEdit->currentText(), "dash");
        EXPECT_TRUE(dialog.PointLineWidthSpin->isEnabled()) << "the outline is visible";
        EXPECT_TRUE(dialog.PointLineVisibleCheck->isChecked());
        EXPECT_TRUE(dialog.VisibleButtons[2]->isChecked()) << "line and pointer: Line and Point";
        // A pointer and a line that are both visible read as Line and Point, and that choice
        // forbids an outline width of 0.
        EXPECT_EQ(dialog.PointLineWidthSpin->minimum(), 1);
        EXPECT_EQ(dialog.horSizeSpin->value(), 4);
        EXPECT_EQ(dialog.vertSizeSpin->value(), 4);
        EXPECT_EQ(dialog.frm_dlclrslctn_1->FirstColor(), clYellow);
        EXPECT_EQ(dialog.frm_dlclrslctn_1->SecondColor(), clBlack);
        // The outline is black, which is cell 0, so the second mark's caption stands there.
        EXPECT_EQ(dialog.frm_dlclrslctn_1->cells()[0]->text(), "Line");
        EXPECT_FALSE(dialog.PointListImage->pixmap().isNull());
        EXPECT_FALSE(dialog.SampleImage->pixmap().isNull());
        form.closeWith(mrCancel);
    });
    EXPECT_FALSE(dialog.Execute(series, ""));
    // The controls are looked up by object name, so renaming one breaks this test even if the
    // member keeps its name.
    for (const char * name : { "SampleImage", "PointLineWidthSpin", "PointLineStyleEdit", "PointLineVisibleCheck",
                               "PointListImage", "horSizeSpin", "vertSizeSpin", "VisibleBox", "frm_dlclrslctn_1" })
        EXPECT_NE(dialog.findChild<QWidget *>(name), nullptr) << name;
}

TEST_F(PointStyleDialogTest, PointHidesTheLineAndShowsThePointer) {
    EXPECT_TRUE(run([&] { dialog.VisibleButtons[1]->click(); }, dialog.OkBtn));
    EXPECT_TRUE(series.pointer.visible);
    EXPECT_FALSE(series.pen.visible);
}

// The same rule as in the settings test, now checked on the controls: the new minimum, the raised
// width and the solid style must be visible before OK is clicked.
TEST_F(PointStyleDialogTest, LineAndPointShowsBothAndRaisesTheWidthMinimum) {
    series.pointer.frame.width = 0;
    series.pointer.frame.style = psClear;
    EXPECT_TRUE(run(
        [&] {
            dialog.VisibleButtons[2]->click();
            EXPECT_EQ(dialog.PointLineWidthSpin->minimum(), 1);
            EXPECT_EQ(dialog.PointLineWidthSpin->value(), 1);
            EXPECT_EQ(dialog.PointLineStyleEdit->currentText(), "solid");
        },
        dialog.OkBtn));
    EXPECT_TRUE(series.pointer.visible);
    EXPECT_TRUE(series.pen.visible);
    EXPECT_EQ(series.pointer.frame.width, 1);
}

// The pointer is hidden in the sample, so the width minimum is 0 and a typed 0 is accepted. The
// steps build on each other: 0 selects clear, 2 selects solid, then row 2 selects dot, which sets
// the width back to 1 and locks the field.
TEST_F(PointStyleDialogTest, TypedOutlineWidthsSelectTheirStyle) {
    series.pointer.frame.style = psDash;
    run(
        [&] {
            typeInto(dialog.PointLineWidthSpin, "0");
            EXPECT_EQ(dialog.PointLineStyleEdit->currentText(), "clear");
            typeInto(dialog.PointLineWidthSpin, "2");
            EXPECT_EQ(dialog.PointLineStyleEdit->currentText(), "solid");
            chooseRow(dialog.PointLineStyleEdit, 2);
            EXPECT_EQ(dialog.PointLineWidthSpin->value(), 1);
            EXPECT_FALSE(dialog.PointLineWidthSpin->isEnabled());
        },
        dialog.OkBtn);
    EXPECT_EQ(series.pointer.frame.style, psDot);
    EXPECT_EQ(series.pointer.frame.width, 1);
}

TEST_F(PointStyleDialogTest, ColoursSymbolAndSizesReachTheSeriesOnOk) {
    const bool changed = run(
        [&] {
            QTest::mouseClick(dialog.frm_dlclrslctn_1->cells()[9], Qt::LeftButton);   // fill
            QTest::mouseClick(dialog.frm_dlclrslctn_1->cells()[1], Qt::RightButton);  // line
            // On a list 150 pixels wide, (120, 120) lies in column 2 and row 2, which is symbol 8,
            // the small dot.
            QTest::mouseClick(dialog.PointListImage, Qt::LeftButton, {}, QPoint(120, 120));
            dialog.horSizeSpin->setValue(8);
            dialog.vertSizeSpin->setValue(3);
        },
        dialog.OkBtn);
    EXPECT_TRUE(changed);
    EXPECT_EQ(series.pointer.brushColor, DualColorMarks::paletteColor(9));
    EXPECT_EQ(series.pointer.frame.color, clWhite);
    EXPECT_EQ(series.pointer.style, PointerStyle::SmallDot);
    // The size field is the horizontal one. Giving the two sizes different values shows that they
    // are not swapped on the way back.
    EXPECT_EQ(series.pointer.size, 8);
    EXPECT_EQ(series.pointer.verticalSize(), 3);
}

// No other control is touched, so the true result can only come from the colour frame reporting
// its click to the dialog.
TEST_F(PointStyleDialogTest, AColourAloneCountsAsAChange) {
    EXPECT_TRUE(run([&] { QTest::mouseClick(dialog.frm_dlclrslctn_1->cells()[5], Qt::LeftButton); }, dialog.OkBtn));
    EXPECT_EQ(series.pointer.brushColor, DualColorMarks::paletteColor(5));
}

// OK writes the settings back even without edits, so the values must come out as they went in and
// the caller must be told that nothing changed.
TEST_F(PointStyleDialogTest, OkWithoutEditsReportsNoChange) {
    const LineSeries before = series;
    EXPECT_FALSE(run([] {}, dialog.OkBtn));
    EXPECT_EQ(series.pointer.brushColor, before.pointer.brushColor);
    EXPECT_EQ(series.pointer.frame.color, before.pointer.frame.color);
    EXPECT_EQ(series.pointer.visible, before.pointer.visible);
    EXPECT_EQ(series.pen.visible, before.pen.visible);
}

// This dialog edits a working copy and writes to the series on OK, so Cancel has nothing to undo.
// The line series dialog further down works the other way round.
TEST_F(PointStyleDialogTest, CancelLeavesTheSeriesAlone) {
    const LineSeries before = series;
    EXPECT_FALSE(run(
        [&] {
            dialog.VisibleButtons[1]->click();
            QTest::mouseClick(dialog.frm_dlclrslctn_1->cells()[5], Qt::LeftButton);
            dialog.horSizeSpin->setValue(20);
        },
        dialog.CancelBtn));
    EXPECT_EQ(series.pointer.visible, before.pointer.visible);
    EXPECT_EQ(series.pen.visible, before.pen.visible);
    EXPECT_EQ(series.pointer.brushColor, before.pointer.brushColor);
    EXPECT_EQ(series.pointer.size, before.pointer.size);
}

// An empty caption leaves the standard title "Point Style Dialog", while a given one replaces it.
TEST_F(PointStyleDialogTest, ACaptionReplacesTheTitle) {
    runner.closeWith(mrCancel);
    dialog.Execute(series, "Points of T1");
    EXPECT_EQ(dialog.windowTitle(), "Points of T1");
}

// ---- line series: the editor without widgets ----

TEST(LineSeriesStyleEditor, StairsIndexAndChoices) {
    struct Case {
        bool stairs, inverted;
        int  index;
    };
    // The inverted flag decides first: with it set the index is 2, whether or not the stairs flag
    // is set too.
    const Case read[] = { { false, false, 0 }, { true, false, 1 }, { true, true, 2 }, { false, true, 2 } };
    for (const Case & c : read) {
        LineSeries s;
        s.stairs = c.stairs;
        s.invertedStairs = c.inverted;
        EXPECT_EQ(LineSeriesStyleEditor(s).stairsIndex(), c.index) << c.stairs << c.inverted;
    }
    // One editor makes all three choices in turn, from 2 down to 0, so each choice must also clear
    // the flags the one before it had set. Choosing 2 sets both flags, although reading accepts
    // the inverted flag alone.
    const Case chosen[] = { { true, true, 2 }, { true, false, 1 }, { false, false, 0 } };
    LineSeries s;
    LineSeriesStyleEditor editor(s);
    for (const Case & c : chosen) {
        editor.stairsChosen(c.index);
        EXPECT_EQ(s.stairs, c.stairs) << c.index;
        EXPECT_EQ(s.invertedStairs, c.inverted) << c.index;
    }
    EXPECT_TRUE(editor.changed());
}

TEST(LineSeriesStyleEditor, GridCellOfTheColour) {
    struct Case {
        TColor colour;
        int    cell;
    };
    // A colour that is not in the grid gives cell 0, the same as black. The cell alone therefore
    // does not tell the colour, and it must not be read back as one.
    const Case cases[] = { { clBlack, 0 }, { clRed, 9 }, { clWhite, 15 }, { 0x123456, 0 } };
    for (const Case & c : cases) {
        LineSeries s;
        s.seriesColor = c.colour;
        // With the default pen colour the editor falls back on the series colour, so seriesColor
        // alone decides the cell.
        s.pen.color = clDefault;
        EXPECT_EQ(LineSeriesStyleEditor(s).gridCell(), c.cell) << std::hex << c.colour;
    }
}

TEST(LineSeriesStyleEditor, ATextThatIsNoNumberKeepsTheWidthAndTheChangedState) {
    ChartModel chart;
    LineSeries & s = sampleLine(chart);
    LineSeriesStyleEditor editor(s);
    // The number 7 comes with a text that is not a number, and the text decides: the width stays 2
    // and nothing counts as changed. The call with "3" shows that the same path does accept a
    // number.
    editor.widthChanged(true, "x", 7);
    EXPECT_EQ(s.pen.width, 2);
    EXPECT_EQ(editor.pen().editValue(), 2);
    EXPECT_FALSE(editor.changed());
    editor.widthChanged(true, "3", 3);
    EXPECT_EQ(s.pen.width, 3);
    EXPECT_TRUE(editor.changed());
}

// The editor shows navy for the default pen colour. Its ok() must not write that navy into the pen
// when nothing was edited, or the line would stop following the series colour.
TEST(LineSeriesStyleEditor, OkKeepsTheDefaultPenColourWhenUnchanged) {
    ChartModel chart;
    LineSeries & s = sampleLine(chart);
    LineSeriesStyleEditor editor(s);
    EXPECT_EQ(editor.colour(), clNavy);
    editor.ok();
    EXPECT_EQ(s.pen.color, clDefault);
    EXPECT_EQ(s.seriesColor, clNavy);
    EXPECT_FALSE(editor.changed());
}

// ---- line series dialog, driven offscreen ----

class LineSeriesDialogTest : public ::testing::Test {
protected:
    LineSeriesDialogTest() : dialog(nullptr, runner), series(sampleLine(chart)) {}
    // The chooser is installed globally, so the dialog's colour button reaches the scripted one.
    // TearDown takes it out again before the fixture and its chooser are destroyed, so no dangling
    // pointer is left for the next test.
    void SetUp() override { ColourChooser::install(&chooser); }
    void TearDown() override { ColourChooser::install(nullptr); }
    bool run(const std::function<void()> & steps, QPushButton * button) {
        scriptShown(runner, steps, button);
        return dialog.Execute(series);
    }
    // The cell's rectangle comes from the grid itself, so the click hits the right cell whatever
    // the grid's size is.
    void clickCell(int cell) {
        QTest::mouseClick(dialog.CLineColorGrid, Qt::LeftButton, {}, dialog.CLineColorGrid->cellRect(cell).center());
    }
    ScriptedColourChooser chooser;
    ScriptedModalRunner   runner;
    TLineSeriesDialog     dialog;
    ChartModel            chart;
    LineSeries &          series;
};

TEST_F(LineSeriesDialogTest, OpensOnThePenPageShowingTheSeries) {
    series.invertedStairs = true;
    series.stacked = LineStacking::Stack;
    series.lineHeight = 3;
    series.depth = 9;
    series.dark3D = false;
    // The 3D flag belongs to the chart and not to the series, yet the dialog shows it and edits
    // it.
    chart.view3D.view3D = true;
    runner.script([&](ModalForm & form) {
        EXPECT_EQ(form.windowTitle(), "Line Series Dialog");
        EXPECT_EQ(dialog.PageControl->currentWidget(), dialog.TabPen);
        EXPECT_EQ(dialog.PageControl->tabText(0), "Line Series Style");
        EXPECT_TRUE(dialog.StairsButtons[2]->isChecked()) << "inverted stairs alone read as Inverted";
        EXPECT_TRUE(dialog.StackedButtons[2]->isChecked());
        EXPECT_TRUE(dialog.chk_View3D->isChecked());
        EXPECT_FALSE(dialog.chk_Dark3D->isChecked());
        EXPECT_EQ(dialog.LineHeightSpin->value(), 3);
        EXPECT_EQ(dialog.LineDepthSpin->value(), 9);
        EXPECT_EQ(dialog.LineWidthEdit->value(), 2);
        EXPECT_EQ(dialog.LineStyleEdit->currentText(), "solid");
        EXPECT_EQ(dialog.CLineColorGrid->foregroundIndex(), 4) << "navy";
        EXPECT_EQ(dialog.LineColPanel->palette().color(QPalette::Window), QColor(0, 0, 0x80));
        form.closeWith(mrOk);
    });
    // The form is closed with OK, so false here means that filling the controls was not taken for
    // an edit.
    EXPECT_FALSE(dialog.Execute(series)) << "nothing edited";
    EXPECT_EQ(series.pen.color, clDefault);
}

// The flags are checked inside the steps, while the dialog is still open, because this dialog
// writes to the series at once and does not wait for OK.
TEST_F(LineSeriesDialogTest, InvertedSetsBothStairFlagsLive) {
    EXPECT_TRUE(run(
        [&] {
            dialog.StairsButtons[2]->click();
            EXPECT_TRUE(series.stairs);
            EXPECT_TRUE(series.invertedStairs);
        },
        dialog.OkBtn));
    EXPECT_TRUE(series.stairs && series.invertedStairs);
}

// The line pen obeys the same width and style rules as the point outline: 0 gives clear, and dash
// forces width 1 and locks the field.
TEST_F(LineSeriesDialogTest, PenWidthAndStyleRulesWriteTheLinePenAtOnce) {
    run(
        [&] {
            typeInto(dialog.LineWidthEdit, "0");
            EXPECT_EQ(series.pen.style, psClear);
            EXPECT_EQ(series.pen.width, 0);
            chooseRow(dialog.LineStyleEdit, 1);
            EXPECT_EQ(series.pen.style, psDash);
            EXPECT_EQ(series.pen.width, 1);
            EXPECT_FALSE(dialog.LineWidthEdit->isEnabled());
            chooseRow(dialog.LineStyleEdit, 0);
            // A disabled widget takes no key events, so the test enables the field itself before
            // it types the 4.
            dialog.LineWidthEdit->setEnabled(true);
            typeInto(dialog.LineWidthEdit, "4");
        },
        dialog.OkBtn);
    EXPECT_EQ(series.pen.style, psSolid);
    EXPECT_EQ(series.pen.width, 4);
}

TEST_F(LineSeriesDialogTest, AColourOutsideTheGridSelectsCellZeroAndStays) {
    // This is the answer the scripted colour dialog will give; the grid holds no such colour.
    chooser.confirmWith(0x3366AA);
    EXPECT_TRUE(run(
        [&] {
            QTest::mouseClick(dialog.ColDlgBtn, Qt::LeftButton);
            // Cell 0 is only what the grid falls back on. The pen must keep 0x3366AA after OK and
            // not take on the black of that cell.
            EXPECT_EQ(dialog.CLineColorGrid->foregroundIndex(), 0);
            EXPECT_EQ(dialog.CLineColorGrid->selection(), 0);
        },
        dialog.OkBtn));
    // Stops the test if the colour dialog did not open exactly once, as the next check reads the
    // first entry.
    ASSERT_EQ(chooser.started.size(), 1u);
    EXPECT_EQ(chooser.started[0], clNavy) << "the dialog starts at the line's colour";
    EXPECT_EQ(series.pen.color, 0x3366AAu);
    // A chosen colour is written to the series colour as well as to the pen.
    EXPECT_EQ(series.seriesColor, 0x3366AAu);
}

// The edits reach the series while the dialog is open, so Cancel has to put each property back
// from the copy taken at the start.
TEST_F(LineSeriesDialogTest, CancelRestoresEveryPropertyFromTheWorkingCopy) {
    series.stacked = LineStacking::Overlap;
    const LineSeries before = series;
    EXPECT_FALSE(run(
        [&] {
            dialog.StairsButtons[1]->click();
            dialog.StackedButtons[3]->click();
            dialog.chk_DrawArea->click();
            dialog.chk_View3D->click();
            dialog.chk_Clickable->click();
            dialog.chk_ColorEachPoint->click();
            dialog.LineHeightSpin->setValue(5);
            dialog.LineDepthSpin->setValue(30);
            // Cell 9 of this grid is red, which the check on the pen colour below relies on.
            clickCell(9);
            chooseRow(dialog.LineStyleEdit, 3);
            EXPECT_TRUE(series.drawArea) << "the options apply while the dialog is open";
            EXPECT_TRUE(chart.view3D.view3D);
            EXPECT_EQ(series.pen.color, clRed);
        },
        dialog.CancelBtn));
    EXPECT_EQ(series.stairs, before.stairs);
    EXPECT_EQ(series.stacked, before.stacked);
    EXPECT_EQ(series.drawArea, before.drawArea);
    EXPECT_EQ(series.clickableLine, before.clickableLine);
    EXPECT_EQ(series.colorEachPoint, before.colorEachPoint);
    EXPECT_EQ(series.lineHeight, before.lineHeight);
    EXPECT_EQ(series.depth, before.depth);
    EXPECT_EQ(series.pen.color, before.pen.color);
    EXPECT_EQ(series.pen.style, before.pen.style);
    EXPECT_EQ(series.pen.width, before.pen.width);
    EXPECT_EQ(series.seriesColor, before.seriesColor);
    // The copy of the series does not cover this flag, since it sits in the chart. Cancel has to
    // restore it separately.
    EXPECT_FALSE(chart.view3D.view3D);
    // Restoring must bring the properties back without dropping or doubling the points of the
    // series.
    EXPECT_EQ(series.count(), 3u) << "the points stay";
}

// ---- line dialog ----

class LineDlgTest : public ::testing::Test {
protected:
    // The line dialog edits a bare pen, so this fixture needs neither a chart nor a series.
    LineDlgTest() : dialog(nullptr, runner) {}
    void SetUp() override {
        ColourChooser::install(&chooser);
        pen.color = clGreen;
        pen.width = 3;
        pen.style = psSolid;
    }
    void TearDown() override { ColourChooser::install(nullptr); }
    ScriptedColourChooser chooser;
    ScriptedModalRunner   runner;
    TLineDlg              dialog;
    ChartPen              pen;
};

// The dialog writes to the caller's pen directly. Colour and style have already changed when
// Cancel is clicked, so the old values must have been kept since Execute began.
TEST_F(LineDlgTest, CancelGivesThePenItsColourStyleAndWidthBack) {
    runner.script([&](ModalForm & form) {
        EXPECT_EQ(form.windowTitle(), "Text Frame");
        QTest::mouseClick(dialog.LineStyleFrame->CLineColorGrid, Qt::LeftButton, {},
                          dialog.LineStyleFrame->CLineColorGrid->cellRect(12).center());
        chooseRow(dialog.LineStyleFrame->LineStyleEdit, 2);
        EXPECT_EQ(pen.color, clBlue) << "the pen is edited in place";
        EXPECT_EQ(pen.style, psDot);
        QTest::mouseClick(dialog.LineCancelBtn, Qt::LeftButton);
    });
    EXPECT_FALSE(dialog.Execute(pen, "Text Frame"));
    EXPECT_EQ(pen.color, clGreen);
    EXPECT_EQ(pen.style, psSolid);
    EXPECT_EQ(pen.width, 3);
}

TEST_F(LineDlgTest, AColourOutsideTheSixteenSelectsCellZeroAndTheOkPenKeepsIt) {
    pen.color = 0x00A5FF; // orange, none of the 16
    chooser.confirmWith(0x2040C0);
    runner.script([&](ModalForm & form) {
        EXPECT_EQ(form.windowTitle(), "Line Dialog");
        EXPECT_EQ(dialog.LineStyleFrame->CLineColorGrid->foregroundIndex(), 0);
        // The grid selects cell 0 for a colour it lacks. That selection must not be written to the
        // pen, or opening the dialog would turn the orange black.
        EXPECT_EQ(pen.color, 0x00A5FFu) << "showing the pen keeps its colour";
        QTest::mouseClick(dialog.LineStyleFrame->ColDlgBtn, Qt::LeftButton);
        EXPECT_EQ(dialog.LineStyleFrame->CLineColorGrid->foregroundIndex(), 0);
        QTest::mouseClick(dialog.LineOkBtn, Qt::LeftButton);
    });
    // The empty caption gives the standard title "Line Dialog", which the script has checked, and
    // OK keeps the chooser's colour as it is.
    EXPECT_TRUE(dialog.Execute(pen, ""));
    EXPECT_EQ(pen.color, 0x2040C0u);
    EXPECT_EQ(pen.width, 3);
}

} // namespace
