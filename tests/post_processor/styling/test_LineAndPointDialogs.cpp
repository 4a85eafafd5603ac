// The dual-colour cells on their own and in their frame, and the line,
// point-style and line-series dialogs driven offscreen through the
// scripted modal runner and colour dialog.

#include <string>

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include "post_processor/chart_model/GuiTools.h"
#include "post_processor/styling/ColorGradient.h"
#include "post_processor/styling/DualColorMarks.h"
#include "post_processor/styling/TFrame_DualColorSelection.h"
#include "tests/support/GuiTestApplication.h"

using namespace PLATFORM;

namespace {

const TColor Custom1 = 0x123456;
const TColor Custom2 = 0x654321;

// ---- the dual-colour cells without widgets ----

TEST(DualColorMarks, CellsAreBlackWhiteAndTheFirstSeriesColours) {
    EXPECT_EQ(DualColorMarks::paletteColor(0), clBlack);
    EXPECT_EQ(DualColorMarks::paletteColor(1), clWhite);
    for (int cell = 2; cell < 16; ++cell)
        EXPECT_EQ(DualColorMarks::paletteColor(cell), seriesColor(static_cast<unsigned>(cell - 2))) << cell;
    DualColorMarks marks;
    EXPECT_EQ(marks.firstColor(), clBlack);
    EXPECT_EQ(marks.secondColor(), clBlue);
    EXPECT_FALSE(marks.changed());
}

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
    const SetColorsCase cases[] = {
        { "both in the palette", third, clBlack, 3, 0 },
        { "both outside: cells 14 and 15", Custom1, Custom2, 14, 15 },
        { "first outside: cell 15", Custom1, clWhite, 15, 1 },
        { "second outside: cell 15", clWhite, Custom2, 1, 15 },
        { "equal colours: the second on cell 15", third, third, 3, 15 },
        { "first outside while the second holds cell 15", Custom1, last, 14, 15 },
        { "second outside while the first holds cell 15", last, Custom2, 15, 14 },
    };
    for (const SetColorsCase & c : cases) {
        SCOPED_TRACE(c.name);
        DualColorMarks marks;
        marks.setColors("Fill", "Line", "F/L", c.first, c.second);
        EXPECT_EQ(marks.firstCell(), c.firstCell);
        EXPECT_EQ(marks.secondCell(), c.secondCell);
        EXPECT_EQ(marks.cellColor(c.firstCell), c.first) << "the first mark's cell shows its colour";
        EXPECT_EQ(marks.cellColor(c.secondCell), c.second) << "the second mark's cell shows its colour";
        EXPECT_EQ(marks.cellCaption(c.firstCell), "Fill");
        EXPECT_EQ(marks.cellCaption(c.secondCell), "Line");
        EXPECT_EQ(marks.cellTextColor(c.firstCell), contrastTextColor(c.first));
        int captions = 0;
        for (int cell = 0; cell < 16; ++cell)
            captions += marks.cellCaption(cell).empty() ? 0 : 1;
        EXPECT_EQ(captions, 2) << "only the marked cells carry captions";
        EXPECT_EQ(marks.firstColor(), c.first);
        EXPECT_EQ(marks.secondColor(), c.second);
        EXPECT_FALSE(marks.changed()) << "showing colours is no change";
    }
}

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

    EXPECT_TRUE(marks.click(5, true)) << "the first mark moved";
    EXPECT_EQ(marks.firstCell(), 5);
    EXPECT_EQ(marks.firstColor(), DualColorMarks::paletteColor(5));
    EXPECT_EQ(marks.cellCaption(5), "F/L");
    EXPECT_EQ(marks.cellCaption(0), "") << "the cell left behind loses its caption";

    EXPECT_TRUE(marks.click(1, false));
    EXPECT_EQ(marks.secondColor(), clWhite);
    EXPECT_EQ(marks.cellCaption(5), "Fill") << "the staying mark keeps its own caption";
    EXPECT_EQ(marks.cellCaption(1), "Line");
    EXPECT_EQ(marks.cellTextColor(1), clBlack);
}

TEST(DualColorMarks, ClicksTellTheOwnerOnlyOnceAMarkHasMoved) {
    DualColorMarks marks;
    marks.setColors("Fill", "Line", "F/L", clBlack, clWhite);
    EXPECT_FALSE(marks.click(1, false)) << "the second mark stays where it is";
    EXPECT_FALSE(marks.changed());
    EXPECT_EQ(marks.cellCaption(1), "Line");
    EXPECT_TRUE(marks.click(7, false));
    EXPECT_TRUE(marks.click(7, false)) << "once changed, every click tells";
    EXPECT_FALSE(marks.click(16, true)) << "no such cell";
    EXPECT_FALSE(marks.click(-1, true));
}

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
    void SetUp() override {
        frame.OnChange = [this](TFrame_DualColorSelection * sender) {
            EXPECT_EQ(sender, &frame);
            ++changes;
        };
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }
    void click(int cell, Qt::MouseButton button) {
        QTest::mouseClick(frame.cells()[static_cast<std::size_t>(cell)], button);
    }
    QString caption(int cell) const { return frame.cells()[static_cast<std::size_t>(cell)]->text(); }
    QColor shown(int cell) const {
        return frame.cells()[static_cast<std::size_t>(cell)]->palette().color(QPalette::Window);
    }
    TFrame_DualColorSelection frame;
    int                       changes = 0;
};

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

TEST_F(DualColorFrameTest, ColoursOutsideThePaletteAreShownOnTheLastCells) {
    frame.SetColors("Fill", "Line", "F/L", Custom1, Custom2);
    EXPECT_EQ(caption(14), "Fill");
    EXPECT_EQ(caption(15), "Line");
    EXPECT_EQ(shown(14), QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(shown(15), QColor(0x21, 0x43, 0x65));
    EXPECT_EQ(changes, 0);
}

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
    EXPECT_EQ(changes, 4) << "a click on the mark's own cell still tells once changed";
}

TEST_F(DualColorFrameTest, ClicksBeforeAnyMoveTellNothing) {
    frame.SetColors("Fill", "Line", "F/L", clBlack, clWhite);
    click(0, Qt::LeftButton);
    click(1, Qt::RightButton);
    EXPECT_EQ(changes, 0);
    frame.panelMouseUp(&frame, Qt::LeftButton);
    EXPECT_EQ(frame.FirstColor(), clBlack) << "only the cells are clickable";
}

} // namespace
