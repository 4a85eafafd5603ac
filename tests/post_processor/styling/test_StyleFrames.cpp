// The line-style frames: the width and style rules on their own, and the
// frames driven offscreen as a user would, writing into a bound pen.

#include <string>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/gui/ChartStyles.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/RecordingSurface.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "post_processor/styling/KnownTextSpinBox.h"
#include "post_processor/styling/LineStyleRules.h"
#include "post_processor/styling/ColourBoxWithNone.h"
#include "post_processor/styling/ScriptedColourChooser.h"
#include "post_processor/styling/SixteenColourGrid.h"
#include "post_processor/styling/TFrame_TChartPen.h"
#include "post_processor/styling/TLineStyleFrame.h"
#include "post_processor/styling/TLineStyleFrameOCol.h"
#include "tests/support/GuiTestApplication.h"

using namespace PLATFORM;

namespace {

// Sets only width, style and colour; the remaining fields, such as visibility and small dots, keep
// the defaults of ChartPen.
ChartPen makePen(int width, int style, TColor colour = clRed) {
    ChartPen pen;
    pen.width = width;
    pen.style = style;
    pen.color = colour;
    return pen;
}

// ---- the rules without widgets ----

TEST(LineStyleRules, BindingShowsThePenAndCorrectsNothing) {
    ChartPen dash = makePen(3, psDash);
    // The flag says whether the rules handle colour: true here and in the test that chooses a
    // colour, false for the frame without one.
    LineStyleRules rules(true);
    rules.bind(&dash);
    EXPECT_EQ(rules.editValue(), 3);
    EXPECT_EQ(rules.styleRow(), 1);
    EXPECT_EQ(dash.width, 3);
    EXPECT_EQ(dash.style, psDash);

    // A width of 12 lies beyond the edit's range, so the edit shows 10 while the pen stays at 12.
    // Writing the limited value back would change a pen merely by showing it.
    ChartPen wide = makePen(12, psSolid);
    rules.bind(&wide);
    EXPECT_EQ(rules.editValue(), 10) << "the edit holds 0 to 10";
    EXPECT_EQ(wide.width, 12) << "the pen keeps its width until the user edits";

    rules.bind(nullptr);
    EXPECT_EQ(rules.pen(), &wide) << "a null pen leaves the binding";
}

// The typed text and the numeric value are kept apart because they can disagree. In the letter
// case the text is "x" and the value 7: a result of 3 proves that the old width came back and the
// 7 was not used.
struct WidthCase {
    const char * name;
    int          startWidth;
    int          startStyle;
    std::string  typed;
    int          value;     // the edit's value after typing
    int          width;     // expected pen width
    int          style;     // expected pen style
    int          row;       // expected style row
    int          editValue; // expected edit value
};

// Width and style depend on each other: 0 goes with clear, and anything above 1 goes with solid.
// Typing 2 over a dot pen gives width 2, style solid and row 0, while typing 1 leaves the dot in
// row 2. A blank text is no error and takes the value, so 4 replaces 3.
TEST(LineStyleRules, TypedWidthsFollowTheRules) {
    const WidthCase cases[] = {
        { "zero selects clear", 1, psSolid, "0", 0, 0, psClear, 5, 0 },
        { "above one forces solid", 1, psDot, "2", 2, 2, psSolid, 0, 2 },
        { "one keeps dot", 1, psDot, "1", 1, 1, psDot, 2, 1 },
        { "non-zero leaves clear for solid", 0, psClear, "1", 1, 1, psSolid, 0, 1 },
        { "a letter is taken back", 3, psSolid, "x", 7, 3, psSolid, 0, 3 },
        { "a blank text uses the value", 3, psSolid, "", 4, 4, psSolid, 0, 4 },
    };
    for (const WidthCase & c : cases) {
        SCOPED_TRACE(c.name);
        ChartPen pen = makePen(c.startWidth, c.startStyle, clGreen);
        LineStyleRules rules(false);
        // Binding comes first, as it loads the start width that a rejected text falls back to.
        rules.bind(&pen);
        rules.widthChanged(true, c.typed, c.value);
        EXPECT_EQ(pen.width, c.width);
        EXPECT_EQ(pen.style, c.style);
        EXPECT_EQ(rules.styleRow(), c.row);
        EXPECT_EQ(rules.editValue(), c.editValue);
        EXPECT_EQ(pen.color, clGreen) << "a frame without colour leaves the colour";
    }
}

TEST(LineStyleRules, ChosenStylesSetWidthAndEdit) {
    ChartPen pen = makePen(4, psSolid);
    LineStyleRules rules(true);
    rules.bind(&pen);

    // Dashdot is kept at width 1, so the 4 is lost and the edit is locked to stop a wider value
    // from being typed.
    rules.styleChosen(3); // dashdot
    EXPECT_EQ(pen.style, psDashDot);
    EXPECT_EQ(pen.width, 1);
    EXPECT_FALSE(rules.editEnabled());

    rules.styleChosen(5); // clear
    EXPECT_EQ(pen.width, 0);
    EXPECT_EQ(rules.editValue(), 0);

    // Solid with width 0 would break the rule that 0 means clear, so leaving clear raises the
    // width to 1. The earlier 4 is not brought back. The edit opens again because solid allows
    // other widths.
    rules.styleChosen(0); // solid after clear
    EXPECT_EQ(pen.style, psSolid);
    EXPECT_EQ(pen.width, 1);
    EXPECT_TRUE(rules.editEnabled());

    rules.colourChosen(0x123456);
    EXPECT_EQ(pen.color, 0x123456u);
}

// ---- the frame without colour, driven offscreen ----

class LineStyleFrameOColTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame.show();
        // The controls are driven with real key and mouse events, so the window has to be up
        // first. A failed ASSERT in SetUp makes gtest skip the test body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }
    // Selecting the old text first makes the keys replace it; without that, typing 0 beside a 1
    // would give a number such as 10. The keys arrive one at a time, so a longer text would pass
    // through its shorter forms as separate edits.
    void typeWidth(const QString & text) {
        QLineEdit * edit = frame.LineWidthEdit->findChild<QLineEdit *>();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // Qt sends activated only when a user picks a row, not when the index is set from code. The
    // helper therefore sets the row and then emits the signal itself.
    void chooseStyle(int row) {
        frame.LineStyleEdit->setCurrentIndex(row);
        emit frame.LineStyleEdit->activated(row);
    }
    TLineStyleFrameOCol frame;
};

TEST_F(LineStyleFrameOColTest, ControlsCarryTheirNamesAndTexts) {
    EXPECT_EQ(frame.findChild<QWidget *>("LineWidthEdit"), frame.LineWidthEdit);
    EXPECT_EQ(frame.findChild<QWidget *>("LineStyleEdit"), frame.LineStyleEdit);
    EXPECT_EQ(frame.GroupBox1->title(), "Line");
    EXPECT_EQ(frame.LineStyleEdit->count(), 6);
    EXPECT_EQ(frame.LineWidthEdit->maximum(), 10);
    EXPECT_EQ(frame.LineWidthEdit->value(), 1);
}

TEST_F(LineStyleFrameOColTest, BindingFillsTheControlsWithoutWritingThePen) {
    ChartPen pen = makePen(3, psDash);
    // The spy is set up before SetPen so that a signal sent while the controls are filled would be
    // counted.
    QSignalSpy changed(&frame, &TLineStyleFrameOCol::penChanged);
    frame.SetPen(&pen);
    EXPECT_EQ(frame.LineWidthEdit->value(), 3);
    EXPECT_EQ(frame.LineStyleEdit->currentText(), "dash");
    EXPECT_EQ(pen.width, 3);
    EXPECT_EQ(pen.style, psDash);
    EXPECT_EQ(changed.count(), 0) << "filling the controls is not an edit";
}

TEST_F(LineStyleFrameOColTest, TypingZeroThenSolidGivesWidthOne) {
    ChartPen pen = makePen(1, psSolid, clBlue);
    frame.SetPen(&pen);
    // Here the spy starts after the binding, so it counts the edits alone.
    QSignalSpy changed(&frame, &TLineStyleFrameOCol::penChanged);
    typeWidth("0");
    EXPECT_EQ(frame.LineStyleEdit->currentText(), "clear");
    EXPECT_EQ(pen.style, psClear);
    EXPECT_EQ(pen.width, 0);

    // The pen stands at width 0 after the typed zero, so choosing solid has to lift it to 1 in the
    // pen and in the edit.
    chooseStyle(0);
    EXPECT_EQ(pen.style, psSolid);
    EXPECT_EQ(pen.width, 1);
    EXPECT_EQ(frame.LineWidthEdit->value(), 1);
    EXPECT_TRUE(frame.LineWidthEdit->isEnabled());
    EXPECT_EQ(pen.color, clBlue);
    // There were two edits, each of which must report. The check is a lower limit, so an edit may
    // send more than one signal.
    EXPECT_GE(changed.count(), 2);
}

TEST_F(LineStyleFrameOColTest, TypingTwoOverDotSwitchesToSolid) {
    ChartPen pen = makePen(1, psDot);
    frame.SetPen(&pen);
    // The width change also has to move the style box: dot can't be drawn with width 2, so row 2
    // gives way to row 0.
    typeWidth("2");
    EXPECT_EQ(pen.width, 2);
    EXPECT_EQ(pen.style, psSolid);
    EXPECT_EQ(frame.LineStyleEdit->currentIndex(), 0);
}

TEST_F(LineStyleFrameOColTest, ChoosingAStyleDisablesTheWidth) {
    ChartPen pen = makePen(5, psSolid);
    frame.SetPen(&pen);
    // Width 5 drops to 1 with dashdot, then to 0 with clear. Both values must reach the edit
    // although it is disabled and the user can't type there.
    chooseStyle(3);
    EXPECT_EQ(pen.width, 1);
    EXPECT_EQ(pen.style, psDashDot);
    EXPECT_EQ(frame.LineWidthEdit->value(), 1);
    EXPECT_FALSE(frame.LineWidthEdit->isEnabled());
    chooseStyle(5);
    EXPECT_EQ(pen.width, 0);
    EXPECT_EQ(frame.LineWidthEdit->value(), 0);
}

// ---- the frame with colour and preview ----

class LineStyleFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The chooser is installed for the whole program, not for one frame, and keeps a colour
        // click from opening a real dialog.
        ColourChooser::install(&chooser);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }
    // TearDown runs before the fixture's members are destroyed, so the installed pointer is
    // cleared while the chooser still exists.
    void TearDown() override { ColourChooser::install(nullptr); }
    // Clicks the centre of the cell as the grid itself reports it, so the tests don't depend on
    // the size of the cells.
    void clickCell(int cell) {
        QTest::mouseClick(frame.CLineColorGrid, Qt::LeftButton, {}, frame.CLineColorGrid->cellRect(cell).center());
    }
    ScriptedColourChooser chooser;
    TLineStyleFrame       frame;
};

TEST_F(LineStyleFrameTest, BindingMarksThePensColourAndLeavesThePen) {
    ChartPen pen = makePen(3, psDash, clNavy);
    QSignalSpy changed(&frame, &TLineStyleFrame::penChanged);
    frame.SetPen(&pen);
    // Navy is cell 4 of the grid. The mark and the selection are both moved by binding, and
    // neither move may count as a choice, which the signal count of 0 confirms.
    EXPECT_EQ(frame.CLineColorGrid->foregroundIndex(), 4);
    EXPECT_EQ(frame.CLineColorGrid->selection(), 4);
    EXPECT_EQ(frame.LineWidthEdit->value(), 3);
    EXPECT_EQ(frame.LineStyleEdit->currentText(), "dash");
    EXPECT_EQ(pen.color, clNavy);
    EXPECT_EQ(pen.width, 3);
    EXPECT_EQ(pen.style, psDash);
    EXPECT_EQ(changed.count(), 0);
    ASSERT_FALSE(frame.LineImage->pixmap().isNull());
    const QImage preview = frame.LineImage->pixmap().toImage();
    EXPECT_EQ(preview.size(), QSize(105, 25));
    // The corner lies away from the line, so it shows the white background.
    EXPECT_EQ(preview.pixelColor(0, 0), QColor(Qt::white));
}

TEST_F(LineStyleFrameTest, GridClickColoursThePenAndPreview) {
    ChartPen pen = makePen(2, psSolid, clBlack);
    frame.SetPen(&pen);
    QSignalSpy changed(&frame, &TLineStyleFrame::penChanged);
    clickCell(9); // red
    EXPECT_EQ(pen.color, clRed);
    EXPECT_EQ(pen.width, 2);
    EXPECT_EQ(changed.count(), 1);
    const QImage preview = frame.LineImage->pixmap().toImage();
    // The picture is 105 by 25, so pixel 52, 12 is its middle and lies on the line. Row 3 is far
    // outside a line of width 2 and must stay white.
    EXPECT_EQ(preview.pixelColor(52, 12), QColor(Qt::red)) << "the preview line takes the colour";
    EXPECT_EQ(preview.pixelColor(52, 3), QColor(Qt::white));
}

TEST_F(LineStyleFrameTest, CustomColourMarksTheFirstCellAndStaysOnThePen) {
    ChartPen pen = makePen(1, psSolid, clGreen);
    frame.SetPen(&pen);
    // The answer has to be set before the click, because the chooser is asked while the click is
    // being handled.
    chooser.confirmWith(0x3366AA);
    QTest::mouseClick(frame.ColDlgBtn, Qt::LeftButton);
    ASSERT_EQ(chooser.started.size(), 1u);
    EXPECT_EQ(chooser.started[0], clGreen) << "the dialog starts at the pen's colour";
    EXPECT_EQ(pen.color, 0x3366AAu);
    // The chosen colour isn't one of the grid's cells, so the mark falls back to cell 0. That move
    // must not write the colour of cell 0 into the pen.
    EXPECT_EQ(frame.CLineColorGrid->foregroundIndex(), 0);
    EXPECT_EQ(frame.CLineColorGrid->selection(), 0);

    chooser.cancel();
    QTest::mouseClick(frame.ColDlgBtn, Qt::LeftButton);
    EXPECT_EQ(pen.color, 0x3366AAu) << "a cancelled dialog changes nothing";
}

TEST_F(LineStyleFrameTest, WidthAndStyleEditsKeepTheColour) {
    ChartPen pen = makePen(1, psSolid, clTeal);
    frame.SetPen(&pen);
    // Row 2 is dot. As in the other frame, the index alone wouldn't count as a user's choice, so
    // the signal follows.
    frame.LineStyleEdit->setCurrentIndex(2);
    emit frame.LineStyleEdit->activated(2);
    EXPECT_EQ(pen.style, psDot);
    EXPECT_EQ(pen.color, clTeal);
    EXPECT_FALSE(frame.LineWidthEdit->isEnabled());
}

TEST(LineStylePreview, DrawsAWhitePictureAndAHalfWayLine) {
    RecordingSurface canvas;
    TLineStyleFrame::drawPreview(canvas, 105, 25, makePen(3, psSolid, clBlue));
    // The order matters as well as the count: the white fill comes first, since it would otherwise
    // cover the line.
    ASSERT_EQ(canvas.primitives.size(), 2u);
    EXPECT_EQ(canvas.primitives[0].kind, "fillRect");
    EXPECT_EQ(canvas.primitives[0].brush.color, clWhite);
    EXPECT_EQ(canvas.primitives[1].kind, "line");
    // The line keeps 2 pixels free on each side, from 2 to 105 - 2 = 103, and runs at half the
    // height, 25 / 2 = 12 in whole numbers.
    EXPECT_EQ(canvas.primitives[1].points[0].x, 2);
    EXPECT_EQ(canvas.primitives[1].points[0].y, 12);
    EXPECT_EQ(canvas.primitives[1].points[1].x, 103);
    EXPECT_EQ(canvas.primitives[1].pen.color, clBlue);
    EXPECT_EQ(canvas.primitives[1].pen.width, 3);
}

// ---- the colour box with "none" ----

TEST(ColourBoxWithNone, ListsNoneAndAddsCustomColoursOnce) {
    ScriptedColourChooser chooser;
    // The chooser is a local object, so it is uninstalled at the end of the test. The checks are
    // all EXPECT, which carry on after a failure and so can't skip that last step.
    ColourChooser::install(&chooser);
    ColourBoxWithNone box;
    QSignalSpy changed(&box, &ColourBoxWithNone::colourChanged);
    box.setSelectedColour(clNone);
    EXPECT_EQ(box.currentText(), "None");
    EXPECT_EQ(box.selectedColour(), clNone);

    // Counted after "None" was selected, so the difference below comes from the custom colour
    // alone.
    const int rows = box.count();
    box.setSelectedColour(0x102030);
    box.setSelectedColour(0x102030);
    EXPECT_EQ(box.count(), rows + 1) << "a custom colour is listed once";
    EXPECT_EQ(box.selectedColour(), 0x102030u);
    EXPECT_EQ(changed.count(), 0) << "selecting from code is not a choice";

    // The row is looked up by its text after the custom colour was added, since a new row may
    // shift the ones behind it.
    const int custom = box.findText("Custom...");
    chooser.cancel();
    // Puts the box on the "Custom..." row, as a user's pick would. After a cancel it must return
    // to the colour selected before and not stay on a row that stands for no colour.
    box.setCurrentIndex(custom);
    emit box.activated(custom);
    EXPECT_EQ(box.selectedColour(), 0x102030u) << "a cancelled dialog goes back";
    EXPECT_EQ(changed.count(), 0);

    chooser.confirmWith(0x445566);
    box.setCurrentIndex(custom);
    emit box.activated(custom);
    EXPECT_EQ(box.selectedColour(), 0x445566u);
    // The count goes from 0 to 1: only the confirmed colour was reported, not the cancelled one.
    EXPECT_EQ(changed.count(), 1);
    ColourChooser::install(nullptr);
}

// ---- the chart-pen frame over a chart-pen document ----

class ChartPenFrameTest : public ::testing::Test {
protected:
    // The document gets the address of the pen, which works because the pen is declared before it
    // and is therefore built first.
    ChartPenFrameTest() : document("MajorGrid", &pen) {}
    void SetUp() override {
        GuiServices::setMessageBoxes(&boxes);
        // Each report must name this frame as its sender. The counter lets the tests tell real
        // edits from the filling of the controls.
        frame.OnChange = [this](TFrame_TChartPen * sender) {
            EXPECT_EQ(sender, &frame);
            ++changes;
        };
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }
    void TearDown() override { GuiServices::setMessageBoxes(nullptr); }
    // Sets the pen first and lets the document read it, then ties document and frame together, and
    // only then fills the controls. Updating the view earlier would show the old values. It can be
    // called again within a test to show another pen.
    void show(int width, int style) {
        pen.width = width;
        pen.style = style;
        document.UpdateFromPen();
        document.AttachView(&frame);
        frame.SetDocument(&document);
        frame.UpdateView(&document);
    }
    void chooseStyle(int row) {
        frame.cbb_Style->setCurrentIndex(row);
        emit frame.cbb_Style->activated(row);
    }
    // The width box is an editable combo box, so the keys go to its inner line edit, with the old
    // text selected so that it is replaced.
    void typeWidth(const QString & text) {
        QLineEdit * edit = frame.cbb_Width->lineEdit();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    ChartPen             pen = makePen(1, psSolid, clNavy);
    ChartPenDocument     document;
    ScriptedMessageBoxes boxes;
    TFrame_TChartPen     frame;
    int                  changes = 0;
};

TEST_F(ChartPenFrameTest, ControlsCarryTheirNames) {
    for (const char * name : { "chk_Visible", "lbl_1", "cbb_Width", "lbl_2", "cbb_Style", "lbl_3", "clrbx_Color",
                               "chk_SmallDots", "chk_SmallSpace" })
        EXPECT_NE(frame.findChild<QWidget *>(name), nullptr) << name;
    // The plain list has 11 widths; a width that isn't among them is added when it is shown.
    EXPECT_EQ(frame.cbb_Width->count(), 11);
    EXPECT_EQ(frame.chk_SmallDots->text(), "Small Dots");
}

TEST_F(ChartPenFrameTest, WideDocumentAppendsItsWidthAndTheListKeepsIt) {
    // Width 12 isn't in the list, so a twelfth row is added for it. Showing 2 afterwards finds an
    // existing row, and the count stays at 12 because the added row isn't removed.
    show(12, psSolid);
    EXPECT_EQ(frame.cbb_Width->currentText(), "12");
    EXPECT_EQ(frame.cbb_Width->count(), 12);
    EXPECT_EQ(frame.clrbx_Color->selectedColour(), clNavy);
    EXPECT_EQ(changes, 0) << "showing a document is not an edit";
    show(2, psSolid);
    EXPECT_EQ(frame.cbb_Width->currentText(), "2");
    EXPECT_EQ(frame.cbb_Width->count(), 12);
}

TEST_F(ChartPenFrameTest, DotWithWidthThreeGivesWidthOne) {
    show(3, psSolid);
    // Dot needs width 1, so one choice changes both the style and the width. It must still be
    // reported as a single change.
    chooseStyle(2);
    EXPECT_EQ(frame.cbb_Width->currentText(), "1");
    EXPECT_FALSE(frame.cbb_Width->isEnabled());
    EXPECT_EQ(pen.style, psDot);
    EXPECT_EQ(pen.width, 1);
    EXPECT_EQ(changes, 1);
}

TEST_F(ChartPenFrameTest, TypedZeroSelectsClear) {
    show(2, psSolid);
    typeWidth("0");
    EXPECT_EQ(frame.cbb_Style->currentText(), "clear");
    EXPECT_EQ(pen.width, 0);
    EXPECT_EQ(pen.style, psClear);
}

TEST_F(ChartPenFrameTest, TypedWidthAboveOneMakesSolid) {
    show(1, psDash);
    // The dot test shows that a broken line style can lock the width box, and a disabled Qt widget
    // ignores key events. Enabling it by hand lets the typed 4 arrive while the style is still
    // dash.
    frame.cbb_Width->setEnabled(true);
    typeWidth("4");
    EXPECT_EQ(frame.cbb_Style->currentText(), "solid");
    EXPECT_EQ(pen.width, 4);
    EXPECT_EQ(pen.style, psSolid);
}

TEST_F(ChartPenFrameTest, TypedTextThatIsNoNumberIsReportedAndKeepsThePen) {
    show(3, psSolid);
    // The answer is prepared before typing because the message box opens during the key press.
    boxes.answer(mrOk);
    typeWidth("x");
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, "'x' is not a valid integer value");
    // The rejected text must neither reach the pen nor be reported as a change. This differs from
    // the spin edit's rules, which take a letter back without a message.
    EXPECT_EQ(pen.width, 3);
    EXPECT_EQ(changes, 0);
}

TEST_F(ChartPenFrameTest, UncheckingVisibleGreysAndHidesThePen) {
    show(2, psSolid);
    // The box starts out checked, so one click clears it. Hiding the pen keeps its width and
    // colour, so they are still there if it is shown again.
    frame.chk_Visible->click();
    EXPECT_FALSE(pen.visible);
    EXPECT_EQ(pen.width, 2);
    EXPECT_EQ(pen.color, clNavy);
    EXPECT_FALSE(frame.cbb_Width->isEnabled());
    EXPECT_FALSE(frame.clrbx_Color->isEnabled());
    // The controls below the check box are locked with it, since their settings have no effect on
    // a hidden pen.
    EXPECT_FALSE(frame.chk_SmallSpace->isEnabled());
    EXPECT_EQ(frame.lbl_1->palette().color(QPalette::WindowText), QColor(Qt::gray));
    EXPECT_EQ(changes, 1);
}

TEST_F(ChartPenFrameTest, SmallDotsAndColourReachThePen) {
    show(1, psSolid);
    frame.chk_SmallDots->click();
    EXPECT_TRUE(pen.smallDots);
    // The row is found by its text, so the test doesn't depend on the order of the colours.
    const int red = frame.clrbx_Color->findText("Red");
    frame.clrbx_Color->setCurrentIndex(red);
    emit frame.clrbx_Color->activated(red);
    EXPECT_EQ(pen.color, clRed);
    // One change for the small dots and one for the colour; setting the index from code adds none.
    EXPECT_EQ(changes, 2);
}

TEST_F(ChartPenFrameTest, WithoutDocumentEditsOnlyAdjustTheControls) {
    // A document of the general type carries no pen, and the fixture's own document isn't attached
    // here. The frame must accept this and report having no document.
    TFrameDocument<TFrame_TChartPen> plain;
    frame.UpdateView(&plain);
    EXPECT_EQ(frame.Document(), nullptr);
    chooseStyle(5);
    // The width and style rules still work on the controls alone: clear sets the width to 0. The
    // change is reported even though there is no pen to write to, so a listener can't take a
    // report as proof that a pen changed.
    EXPECT_EQ(frame.cbb_Width->currentText(), "0");
    EXPECT_EQ(pen.style, psSolid) << "no document, no pen";
    EXPECT_EQ(changes, 1);
}

} // namespace
