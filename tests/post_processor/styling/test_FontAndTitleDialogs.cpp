// The font frame (its selection model on its own and the frame driven
// offscreen), the background image options and the title dialogs.

#include <string>
#include <vector>

#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <sstream>

#include <QImage>
#include <QRadioButton>

#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "platform/gui/RichDocument.h"
#include "post_processor/chart_model/ChartComponentRecord.h"
#include "post_processor/chart_model/ChartInfos.h"
#include "post_processor/chart_model/TRVTField.h"
#include "post_processor/styling/SixteenColourGrid.h"
#include "post_processor/styling/TBackGroundImageOptions.h"
#include "post_processor/styling/ScriptedColourChooser.h"
#include "post_processor/styling/TLineTextDialog.h"
#include "post_processor/styling/TTextObjectListDialog.h"
#include "post_processor/styling/TTitleEditDlg.h"
#include "post_processor/styling/TitleShapePreview.h"
#include "post_processor/styling/TitleEditModel.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "post_processor/chart_model/TeeFontWrapper.h"
#include "post_processor/styling/ColourBoxWithNone.h"
#include "post_processor/styling/FontSelection.h"
#include "post_processor/styling/TFrame_Font.h"
#include "tests/support/GuiTestApplication.h"

using namespace PLATFORM;

namespace {

// These names are not in alphabetical order, so a sorted list can only be the work of the code
// under test. Sorted, they are Arial, Courier, Sans, Serif, in rows 0 to 3.
const std::vector<std::string> FONTS = { "Serif", "Arial", "Courier", "Sans" };

// Sets all the values the tests compare; without further arguments the font has no style bits and
// is navy.
FontRecord makeFont(const std::string & name, int size, int style = 0, TColor colour = clNavy) {
    FontRecord font;
    font.name = name;
    font.size = size;
    font.style = style;
    font.color = colour;
    return font;
}

// The list is taken by value, so the caller's list stays as it is. An index equal to the length
// appends.
std::vector<std::string> withSize(std::vector<std::string> sizes, std::size_t at, const std::string & size) {
    sizes.insert(sizes.begin() + static_cast<long>(at), size);
    return sizes;
}

// ---- the selection without widgets ----

TEST(FontSelection, ListsSortedNamesAndTheEighteenSizes) {
    FontSelection selection(FONTS);
    EXPECT_EQ(selection.names(), (std::vector<std::string>{ "Arial", "Courier", "Sans", "Serif" }));
    const std::vector<std::string> sizes = { "8",  "9",  "10", "11", "12", "14", "16", "18", "20",
                                             "22", "24", "26", "28", "30", "32", "34", "36", "38" };
    EXPECT_EQ(selection.sizes(), sizes);
}

TEST(FontSelection, ShowingAFontPlacesAMissingSizeByValue) {
    // The standard sizes run 8, 9, 10, 11, 12, 14 and so on to 38. Size 13 therefore belongs in
    // row 5, after 12 in row 4, and 40 goes to row 18, behind the eighteen listed ones.
    const std::vector<std::string> standard = FontSelection::standardSizes();
    struct Case {
        int                      size;
        std::vector<std::string> expected;
        int                      row;
    } const cases[] = {
        { 13, withSize(standard, 5, "13"), 5 },   // between "12" and "14"
        { 40, withSize(standard, 18, "40"), 18 }, // past the end: appended
        { 5, withSize(standard, 0, "5"), 0 },
        { 12, standard, 4 },                      // listed: nothing added
    };
    for (const Case & c : cases) {
        // A new selection for each case, because a size once added would stay in the list and
        // shift the rows of the next case.
        FontSelection selection(FONTS);
        selection.show(makeFont("Arial", c.size));
        EXPECT_EQ(selection.sizes(), c.expected) << c.size;
        EXPECT_EQ(selection.sizeRow(), c.row) << c.size;
        EXPECT_EQ(selection.sizeText(), std::to_string(c.size));
    }
}

TEST(FontSelection, AnUnknownNameIsAddedInOrderAndSelected) {
    FontSelection selection(FONTS);
    selection.show(makeFont("Courier", 10));
    // Row 1 is Courier here. The unknown name sorts between Arial and Courier, so it takes row 1
    // itself and Courier moves to row 2. The row number is the same before and after, which is why
    // the name is compared too.
    EXPECT_EQ(selection.nameRow(), 1);
    selection.show(makeFont("Bitstream Nowhere", 10, FontRecord::fsItalic | FontRecord::fsStrikeOut, clRed));
    // The length is checked with ASSERT because the next line reads an element of the list.
    ASSERT_EQ(selection.names().size(), 5u);
    EXPECT_EQ(selection.names()[1], "Bitstream Nowhere");
    EXPECT_EQ(selection.nameRow(), 1);
    EXPECT_FALSE(selection.bold);
    EXPECT_TRUE(selection.italic);
    EXPECT_FALSE(selection.underline);
    EXPECT_TRUE(selection.strikeOut);
    EXPECT_EQ(selection.colour, clRed);
}

TEST(FontSelection, ApplyChangesOnlyWhatDiffersAndTheColourAlways) {
    FontSelection selection(FONTS);
    const FontRecord shown = makeFont("Sans", 12, FontRecord::fsBold, clNavy);
    selection.show(shown);
    selection.colour = clGreen;

    // The target begins equal to what is shown, so the colour is the one thing apply() has to
    // write here.
    FontRecord target = shown;
    ASSERT_TRUE(selection.apply(target));
    EXPECT_EQ(target, makeFont("Sans", 12, FontRecord::fsBold, clGreen));

    // The size comes from the text, the name from row 0 of the sorted list, which is Arial, and
    // bold is exchanged for underline. All three differ from the target, so all are written.
    selection.setSizeText("13");
    selection.selectName(0);
    selection.bold = false;
    selection.underline = true;
    ASSERT_TRUE(selection.apply(target));
    EXPECT_EQ(target, makeFont("Arial", 13, FontRecord::fsUnderline, clGreen));
    EXPECT_EQ(selection.sizes()[5], "13") << "a typed size joins the list at its place";
    EXPECT_EQ(selection.sizeRow(), 5);
}

TEST(FontSelection, ASizeThatIsNoNumberChangesNothing) {
    // The number must fill the whole text, so "12pt" is refused although it begins with one. The
    // last text has digits only but exceeds a 32-bit integer.
    for (const char * text : { "", "abc", "12pt", "99999999999" }) {
        FontSelection selection(FONTS);
        selection.show(makeFont("Sans", 12));
        selection.colour = clRed;
        selection.setSizeText(text);
        // This target differs from the selection in name, size and colour. One comparison
        // therefore shows that a bad size stops the whole apply, the colour included, and that no
        // size joined the list.
        FontRecord target = makeFont("Courier", 9);
        EXPECT_FALSE(selection.apply(target)) << text;
        EXPECT_EQ(target, makeFont("Courier", 9)) << text;
        EXPECT_EQ(selection.sizes().size(), 18u);
    }
}

// ---- the frame ----

class FontFrameTest : public ::testing::Test {
protected:
    FontFrameTest() : frame(FONTS, nullptr) {}
    void SetUp() override {
        // The frame reports errors through this global service. TearDown has to take the pointer
        // back, since the boxes belong to the fixture and die with it.
        GuiServices::setMessageBoxes(&boxes);
        // Counts the notifications, so a test can tell an edit by the user from controls filled by
        // the program.
        frame.OnChange = [this](TFrame_Font * sender) {
            EXPECT_EQ(sender, &frame);
            ++changes;
        };
        frame.show();
        // The simulated keys and clicks below need a window that is really shown. If it does not
        // appear, the ASSERT ends SetUp and the test body is not run.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }
    void TearDown() override { GuiServices::setMessageBoxes(nullptr); }
    void typeSize(const QString & text) {
        // The size box is an editable combo box, and its keys go to the line edit inside it. The
        // selected old text is replaced by the first key.
        QLineEdit * edit = frame.cbb_FontSize->lineEdit();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    ScriptedMessageBoxes boxes;
    TFrame_Font          frame;
    int                  changes = 0;
};

TEST_F(FontFrameTest, ControlsCarryTheirNamesAndTexts) {
    for (const char * name : { "cbb_FontName", "cbb_FontSize", "chk_Bold", "chk_Italic", "chk_Underline",
                               "chk_StrikeOut", "clrbx_color" })
        EXPECT_NE(frame.findChild<QWidget *>(name), nullptr) << name;
    EXPECT_EQ(frame.chk_StrikeOut->text(), "StrikeOut");
    EXPECT_FALSE(frame.cbb_FontName->isEditable());
    EXPECT_TRUE(frame.cbb_FontSize->isEditable());
    // Eighteen is the number of standard sizes; nothing has been shown yet that could add one.
    EXPECT_EQ(frame.cbb_FontSize->count(), 18);
}

TEST_F(FontFrameTest, ShowingAFontFillsTheControlsWithoutAnEdit) {
    frame.ShowFont(makeFont("Unheard Of", 13, FontRecord::fsBold | FontRecord::fsUnderline, clMaroon));
    EXPECT_EQ(frame.cbb_FontName->currentText(), "Unheard Of");
    // The four given names and the unknown one, which was added so that it can be selected.
    EXPECT_EQ(frame.cbb_FontName->count(), 5);
    EXPECT_EQ(frame.cbb_FontSize->currentText(), "13");
    // Size 13 took row 5 and pushed 14 from there to row 6.
    EXPECT_EQ(frame.cbb_FontSize->itemText(5), "13");
    EXPECT_EQ(frame.cbb_FontSize->itemText(6), "14");
    EXPECT_TRUE(frame.chk_Bold->isChecked());
    EXPECT_FALSE(frame.chk_Italic->isChecked());
    EXPECT_TRUE(frame.chk_Underline->isChecked());
    EXPECT_EQ(frame.clrbx_color->selectedColour(), clMaroon);
    // Filling the controls must not look like an edit, or showing a font would already mark
    // something as changed.
    EXPECT_EQ(changes, 0);

    frame.ShowFont(makeFont("Arial", 40));
    // The 13 of the first font is still there: 18 + 1 + 1 = 20 entries, with 40 as the last one in
    // row 19.
    EXPECT_EQ(frame.cbb_FontSize->count(), 20) << "sizes added before stay";
    EXPECT_EQ(frame.cbb_FontSize->itemText(19), "40");
    EXPECT_FALSE(frame.chk_Bold->isChecked());
    EXPECT_EQ(changes, 0);
}

TEST_F(FontFrameTest, UserEditsNotifyAndApplyWritesThem) {
    frame.ShowFont(makeFont("Sans", 10));
    QTest::mouseClick(frame.chk_Italic, Qt::LeftButton);
    EXPECT_EQ(changes, 1);
    typeSize("15");
    // The text arrives as "1" and "15", and each key may notify, so the count has a lower bound
    // and not an exact value.
    EXPECT_GE(changes, 2);
    frame.cbb_FontName->setCurrentIndex(frame.cbb_FontName->findText("Serif"));
    // Qt emits activated() for a choice made by the user and not for setCurrentIndex(), so the
    // signal is sent by hand to stand for the user's choice.
    emit frame.cbb_FontName->activated(frame.cbb_FontName->currentIndex());

    FontRecord font = makeFont("Sans", 10);
    ASSERT_TRUE(frame.ApplyTo(font));
    // Name, size and italic come from the edits; navy is the colour of the font that was shown.
    EXPECT_EQ(font, makeFont("Serif", 15, FontRecord::fsItalic, clNavy));
    // Row 5 holds 14, so 15 goes in behind it and 16 moves to row 7.
    EXPECT_EQ(frame.cbb_FontSize->itemText(6), "15") << "the applied size joins the list";
    EXPECT_EQ(frame.cbb_FontSize->currentText(), "15");

    TeeFontWrapper wrapper;
    // The wrapper receives the same selection, with the styles as separate flags instead of bits.
    ASSERT_TRUE(frame.ApplyToWrapper(wrapper));
    EXPECT_EQ(wrapper.name, "Serif");
    EXPECT_EQ(wrapper.size, 15);
    EXPECT_TRUE(wrapper.italic);
    EXPECT_FALSE(wrapper.bold);
}

TEST_F(FontFrameTest, ASizeThatIsNoNumberIsReportedAndLeavesTheFont) {
    frame.ShowFont(makeFont("Sans", 10));
    typeSize("big");
    // The answer has to be waiting before ApplyTo() is called, because the error box comes up
    // during that call.
    boxes.answer(mrOk);
    // Nothing in this font agrees with what the frame shows, so any partly written value would be
    // noticed.
    FontRecord font = makeFont("Courier", 9, FontRecord::fsBold, clRed);
    EXPECT_FALSE(frame.ApplyTo(font));
    EXPECT_EQ(font, makeFont("Courier", 9, FontRecord::fsBold, clRed));
    ASSERT_EQ(boxes.calls.size(), 1u);
    // The message has to quote the text that could not be read, so the user sees what is wrong.
    EXPECT_NE(boxes.calls[0].text.find("'big'"), std::string::npos);
}

// ---- the background picture ----

void click(QWidget * w) { QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center()); }

QImage filled(int width, int height, QColor colour) {
    // Qt leaves the pixels of a new image uninitialised, so it has to be filled before use.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

class BackImageOptionsTest : public ::testing::Test {
protected:
    BackImageOptionsTest() : form(nullptr, runner) {
        chart.backImage.picture = filled(8, 6, Qt::red);
        // The listener counts how often the chart reports a change. The two counters look alike:
        // redraws keeps what addListener() returned, redrawn is the count the tests read.
        redraws = chart.addListener([this]() { ++redrawn; });
    }
    ChartModel              chart;
    ScriptedModalRunner     runner;
    TBackGroundImageOptions form;
    int                     redraws = 0;
    int                     redrawn = 0;
};

TEST_F(BackImageOptionsTest, ShowsThePlacementAndEveryChoiceActsAtOnce) {
    // Mode 1 is the tiled picture. The tests show the other codes as well: 0 is stretched, 2
    // centred and 3 a custom position, for which there is no button.
    chart.backImage.mode = 1;
    chart.backImage.inside = true;
    runner.script([&](ModalForm &) {
        EXPECT_EQ(form.windowTitle(), "Background image options");
        EXPECT_TRUE(form.TileButton->isChecked());
        EXPECT_FALSE(form.StretchButton->isChecked());
        EXPECT_TRUE(form.InsideCheck->isChecked());
        EXPECT_TRUE(form.TransparentCheck->isHidden());

        // The chart is read right after the click, with the dialog still open, since a choice does
        // not wait for OK.
        click(form.CenterButton);
        EXPECT_EQ(chart.backImage.mode, 2);
        EXPECT_TRUE(form.CenterButton->isChecked());
        EXPECT_FALSE(form.TileButton->isChecked());
        click(form.CenterButton);
        EXPECT_TRUE(form.CenterButton->isChecked()) << "a radio item stays chosen when clicked again";
        click(form.InsideCheck);
        EXPECT_FALSE(chart.backImage.inside);
        // At least two, one for the change of mode and one for the inside switch. The repeated
        // click on the chosen button may or may not add another.
        EXPECT_GE(redrawn, 2) << "the chart redraws with each choice";
        click(form.BitBtn1);
    });
    EXPECT_TRUE(form.Execute(chart)) << "OK: the caller marks the chart changed";
    EXPECT_EQ(chart.backImage.mode, 2);
    EXPECT_FALSE(chart.backImage.inside);
}

TEST_F(BackImageOptionsTest, CustomPositionSelectsNoItemAndCancelRestoresIt) {
    chart.backImage.mode = 3;
    // The offset cannot be seen in the dialog, but it has to survive a switch to another mode
    // followed by Cancel.
    chart.backImage.left = 20;
    chart.color = clCream;
    runner.script([&](ModalForm &) {
        for (QRadioButton * b : { form.StretchButton, form.TileButton, form.CenterButton })
            EXPECT_FALSE(b->isChecked()) << b->text().toStdString();
        click(form.StretchButton);
        click(form.InsideCheck);
        click(form.TransparentCheck); // hidden, but its handler is what the chart gets
        EXPECT_EQ(chart.backImage.mode, 0);
        // Choosing transparent also resets the chart's colour to the default, so Cancel has to
        // bring back the colour as well as the picture settings.
        EXPECT_EQ(chart.color, clDefault);
        click(form.btn_cancel);
    });
    // The count is taken before the dialog opens, so it covers both the edits and the restoring.
    const int before = redrawn;
    EXPECT_FALSE(form.Execute(chart));
    EXPECT_EQ(chart.backImage.mode, 3);
    EXPECT_FALSE(chart.backImage.inside);
    EXPECT_FALSE(chart.backImage.transparent);
    EXPECT_EQ(chart.backImage.left, 20);
    EXPECT_EQ(chart.color, clCream) << "no change stays after Cancel";
    EXPECT_GT(redrawn, before);

    runner.closeWith(mrCancel);
    // In this second run nothing is edited. Cancel then must not notify the listeners, as the
    // chart is already in its old state.
    const int unchanged = redrawn;
    EXPECT_FALSE(form.Execute(chart));
    EXPECT_EQ(redrawn, unchanged) << "nothing to put back, nothing redrawn";
}

TEST(ChartBackground, ColourAndPictureSurviveTheChartRecord) {
    ChartModel chart;
    chart.color = clSkyBlue;
    // The picture is 3 wide and 2 high, so swapped dimensions would show. The negative offset
    // below checks that the sign survives.
    chart.backImage.picture = filled(3, 2, Qt::blue);
    chart.backImage.mode = 3;
    chart.backImage.inside = true;
    chart.backImage.left = -4;
    chart.backImage.top = 7;
    chart.backImage.transparent = true;
    std::stringstream stream;
    ChartComponentRecord::Write(chart, stream);

    // The record is read into a new chart, so values found in it have to come from the stream.
    ChartModel back;
    ChartComponentRecord::Read(stream, back);
    EXPECT_EQ(back.color, clSkyBlue);
    EXPECT_EQ(back.backImage.picture.size(), QSize(3, 2));
    EXPECT_EQ(back.backImage.picture.pixelColor(1, 1), QColor(Qt::blue));
    EXPECT_EQ(back.backImage.mode, 3);
    EXPECT_TRUE(back.backImage.inside);
    EXPECT_EQ(back.backImage.left, -4);
    EXPECT_EQ(back.backImage.top, 7);
    EXPECT_TRUE(back.backImage.transparent);
}

TEST(ChartBackground, AnOlderRecordWithoutItLeavesNone) {
    ChartModel chart;
    chart.title.text = { "old" };
    std::stringstream stream;
    ChartComponentRecord::Write(chart, stream);
    // A working copy of the record. An older one is made from it by cutting the newer parts off
    // its end and then correcting its head.
    std::string bytes = stream.str();
    // the background part of a chart without picture: colour, empty picture,
    // mode, inside, left, top, transparent
    const std::size_t backgroundBytes = 4 + 4 + 4 + 1 + 4 + 4 + 1;
    // and the axes' tick section after it (from version 3 on): per axis four
    // int32, a byte, an empty text and an int32
    const std::size_t tickBytes = 5 * (4 * 4 + 1 + 4 + 4);
    // The parts to remove are 22 bytes for the background and 5 x 25 = 125 bytes for the ticks,
    // 147 in all. The sizes are unsigned, so a record shorter than this would make the subtraction
    // below wrap around instead of going negative.
    ASSERT_GT(bytes.size(), 12 + backgroundBytes + tickBytes);
    bytes.resize(bytes.size() - backgroundBytes - tickBytes);
    // Writes a 32-bit number with its lowest byte first, so 1 becomes the bytes 01 00 00 00.
    const auto setInt = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    setInt(4, 1);
    // The number at offset 8 is the length of what follows the 12 bytes of the head. It has to be
    // reduced along with the data, or the reader would expect the bytes that were cut off.
    setInt(8, static_cast<std::uint32_t>(bytes.size() - 12));

    ChartModel back;
    // The chart starts with a colour and a picture of its own. Reading a record without a
    // background has to clear them, not just leave them alone.
    back.color = clRed;
    back.backImage.picture = filled(2, 2, Qt::red);
    std::istringstream in(bytes);
    ChartComponentRecord::Read(in, back);
    EXPECT_EQ(back.title.text, std::vector<std::string>{ "old" });
    EXPECT_EQ(back.color, clDefault);
    EXPECT_TRUE(back.backImage.picture.isNull());
}

TEST(ChartBackground, TheViewDrawsColourAndPicture) {
    ChartModel chart;
    ChartView view;
    view.resize(300, 200);
    view.setModel(&chart);
    chart.color = clYellow;
    chart.changed();
    // The colour is looked at in a corner, where nothing of the plot lies above it.
    QImage shot = view.grab().toImage();
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(Qt::yellow));

    chart.backImage.picture = filled(4, 4, Qt::blue);
    chart.backImage.mode = 0; // stretched over the whole chart
    chart.changed();
    shot = view.grab().toImage();
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(Qt::blue));
    // Both corners are checked, since a picture of 4 x 4 drawn in its own size could cover one of
    // them at most.
    EXPECT_EQ(shot.pixelColor(297, 197), QColor(Qt::blue));

    chart.backImage.mode = 2; // centred: the corners keep the colour
    chart.changed();
    shot = view.grab().toImage();
    // Centred, the small picture covers just a few pixels in the middle of the 300 x 200 view, so
    // the corner is yellow again.
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(Qt::yellow));
}

// ---- the title ----

ChartTitle framedTitle() {
    // A title with settled values for text, font, frame and position, so the tests can recognise
    // them in the controls. A custom position and a background that is not transparent also leave
    // the two track bars enabled.
    ChartTitle t;
    t.text = { "Temperature", "Wall A" };
    t.font = makeFont("Sans", 12, FontRecord::fsBold, clNavy);
    t.alignment = 1; // right
    t.frame.visible = true;
    t.frame.color = clMaroon;
    t.frame.width = 3;
    t.color = clSilver;
    t.customPosition = true;
    t.top = 30;
    t.transparency = 40;
    t.transparent = false;
    return t;
}

bool sameLooks(const ChartTitle & a, const ChartTitle & b) {
    // Compares the fields that the dialog edits, one by one. The Cancel test relies on this list,
    // so a field that is not named here is not checked there.
    return a.text == b.text && a.font == b.font && a.alignment == b.alignment && a.frame.visible == b.frame.visible &&
           a.frame.color == b.frame.color && a.frame.width == b.frame.width && a.frame.style == b.frame.style &&
           a.color == b.color && a.customPosition == b.customPosition && a.top == b.top &&
           a.transparency == b.transparency && a.transparent == b.transparent && a.visible == b.visible;
}

TEST(TitleEditModel, OpeningTurnsTheScrollBarColourIntoBlackAndWhite) {
    ChartTitle t;
    t.frame.color = clScrollBar;
    t.color = clScrollBar;
    TitleEditModel model;
    // open() works on the caller's title and replaces the scroll bar colour right there: black for
    // the frame, white for the background. This is preparation and not an edit, so changed() stays
    // false.
    model.open(t);
    EXPECT_EQ(t.frame.color, clBlack);
    EXPECT_EQ(t.color, clWhite);
    EXPECT_FALSE(model.changed());
}

TEST(TitleEditModel, LimitsAndFrameRules) {
    ChartTitle t = framedTitle();
    TitleEditModel model;
    model.open(t);

    // The title accepts positions up to 100, but the track bar ends at 50. The return value is the
    // place for the bar and the title holds the real position, so 150 gives 50 and 100.
    EXPECT_EQ(model.setTopTyped(150), 50) << "the track shows its maximum";
    EXPECT_EQ(t.top, 100);
    EXPECT_EQ(model.setTopTyped(-3), 0);
    EXPECT_EQ(t.top, 0);
    model.setTransparency(300);
    EXPECT_EQ(t.transparency, 100);
    model.setTransparency(-5);
    EXPECT_EQ(t.transparency, 0);

    // The style decides the width: a dotted line needs width 1, so the 3 of this title is lost; a
    // clear one has width 0, and going back to solid from there gives 1 so that the frame can be
    // seen.
    model.setFrameStyle(psDot);
    EXPECT_EQ(t.frame.width, 1);
    model.setFrameStyle(psClear);
    EXPECT_EQ(t.frame.width, 0);
    model.setFrameStyle(psSolid);
    EXPECT_EQ(t.frame.width, 1);

    // Both kinds of line end separate lines, and the one at the end leaves an empty third line.
    // Read back, the lines are joined with a plain line feed.
    model.setText("One\r\nTwo\n");
    EXPECT_EQ(t.text, (std::vector<std::string>{ "One", "Two", "" }));
    EXPECT_EQ(model.text(), "One\nTwo\n");
    model.setText("");
    // Visibility is settled by accept() and not by setText(). It works in both directions: an
    // empty text hides the title and a later one shows it again.
    model.accept();
    EXPECT_FALSE(t.visible) << "a title without text is hidden";
    model.setText("Back");
    model.accept();
    EXPECT_TRUE(t.visible);
}

TEST(TitleEditModel, AFrameSwitchedOnTheFirstTimeStartsBlackThinAndSolid) {
    ChartTitle t;
    t.frame.visible = false;
    t.frame.color = clRed;
    t.frame.width = 4;
    t.frame.style = psDash;
    TitleEditModel model;
    model.open(t);
    // The title was opened without a frame, so the red, dashed pen of width 4 has not been in
    // view. The first switch replaces it with a black, solid one of width 1.
    model.setFrameVisible(true);
    EXPECT_TRUE(t.frame.visible);
    EXPECT_EQ(t.frame.color, clBlack);
    EXPECT_EQ(t.frame.width, 1);
    EXPECT_EQ(t.frame.style, psSolid);
    EXPECT_TRUE(model.changed());

    model.setFrameWidth(5);
    // Off and on again is no first time any more, so the width of 5 set in between is kept.
    model.setFrameVisible(false);
    model.setFrameVisible(true);
    EXPECT_EQ(t.frame.width, 5) << "once set up, the pen keeps its values";
}

class TitleDialogTest : public ::testing::Test {
protected:
    // The dialog is given the runner, which is therefore declared before it. The title is the
    // fixture's own, so scripts can look at it while the dialog is editing it.
    TitleDialogTest() : dialog(nullptr, runner) {}
    void SetUp() override { GuiServices::setMessageBoxes(&boxes); }
    void TearDown() override { GuiServices::setMessageBoxes(nullptr); }
    ScriptedMessageBoxes boxes;
    ScriptedModalRunner  runner;
    TTitleEditDlg        dialog;
    ChartTitle           title = framedTitle();
};

TEST_F(TitleDialogTest, ShowsTheTitle) {
    runner.script([&](ModalForm &) {
        EXPECT_EQ(dialog.TitleTextMemo->toPlainText(), "Temperature\nWall A");
        EXPECT_TRUE(dialog.AlignRight->isChecked());
        EXPECT_EQ(dialog.frm_fnt_1->cbb_FontSize->currentText(), "12");
        EXPECT_TRUE(dialog.frm_fnt_1->chk_Bold->isChecked());
        EXPECT_TRUE(dialog.FrameVisibleCheck->isChecked());
        EXPECT_EQ(dialog.LineWidthEdit->value(), 3);
        EXPECT_EQ(dialog.CLineColorGrid->foregroundColor(), clMaroon);
        EXPECT_EQ(dialog.CLineColorGrid->backgroundColor(), clSilver);
        // The position controls are enabled because the title has a custom position, and the
        // transparency ones further down because it is not transparent.
        EXPECT_TRUE(dialog.TopTrack->isEnabled());
        EXPECT_EQ(dialog.TopTrack->value(), 30);
        EXPECT_EQ(dialog.TopEdit->text(), "30");
        EXPECT_EQ(dialog.TransparencyTrack->value(), 40);
        EXPECT_TRUE(dialog.TransparencyTrack->isEnabled());
        EXPECT_EQ(dialog.PageControl->currentIndex(), 0);
        EXPECT_EQ(dialog.PageControl->tabText(3), "Position");
        click(dialog.OkButton);
    });
    // Here Execute() tells whether the title changed, not which button was pressed, so OK alone
    // gives false.
    EXPECT_FALSE(dialog.Execute(title)) << "OK without a change";
}

TEST_F(TitleDialogTest, EditsActOnTheTitleAndOkKeepsThem) {
    runner.script([&](ModalForm &) {
        dialog.TitleTextMemo->selectAll();
        QTest::keyClicks(dialog.TitleTextMemo, "New");
        // The title is read while the dialog is still open: edits go straight into it, and OK
        // merely keeps them.
        EXPECT_EQ(title.text, std::vector<std::string>{ "New" });
        dialog.AlignLeft->click();
        EXPECT_EQ(title.alignment, 0);
        // The right button picks the background colour from the grid, so the title's colour turns
        // yellow while the frame stays maroon. The left button is for the frame.
        QTest::mouseClick(dialog.CLineColorGrid, Qt::RightButton, Qt::NoModifier,
                          dialog.CLineColorGrid->cellRect(11).center());
        EXPECT_EQ(title.color, clYellow);
        EXPECT_EQ(title.frame.color, clMaroon);
        dialog.frm_fnt_1->chk_Italic->click();
        EXPECT_TRUE(title.font.italic());
        dialog.TopEdit->selectAll();
        // The keys give 1, 15 and 150. The last value is cut to 100 for the title and to 50 for
        // the track bar, whose range is shorter.
        QTest::keyClicks(dialog.TopEdit, "150");
        EXPECT_EQ(title.top, 100);
        EXPECT_EQ(dialog.TopTrack->value(), 50);
        dialog.TransparencyEdit->selectAll();
        QTest::keyClicks(dialog.TransparencyEdit, "300");
        EXPECT_EQ(title.transparency, 100);
        EXPECT_EQ(dialog.TransparencyTrack->value(), 100);
        click(dialog.OkButton);
    });
    EXPECT_TRUE(dialog.Execute(title));
    EXPECT_EQ(title.text, std::vector<std::string>{ "New" });
    EXPECT_TRUE(title.visible);
    EXPECT_EQ(title.top, 100);
}

TEST_F(TitleDialogTest, EachEditThatStaysCountsAsAChange) {
    struct Case {
        const char *                                name;
        // The dialog is passed as an argument because the table is built once and the edits run
        // later, inside the script.
        std::function<void(TTitleEditDlg & d)>      edit;
    } const cases[] = {
        { "font", [](TTitleEditDlg & d) { d.frm_fnt_1->chk_Underline->click(); } },
        { "custom position", [](TTitleEditDlg & d) { d.CustomPosCheck->click(); } },
        { "transparent", [](TTitleEditDlg & d) { d.TransparentCheck->click(); } },
        { "frame style", [](TTitleEditDlg & d) {
              d.LineStyleEdit->setCurrentIndex(2);
              // setCurrentIndex() alone does not emit activated(), so the signal is sent by hand
              // as if the user had picked the style.
              emit d.LineStyleEdit->activated(2);
          } },
        { "frame visible", [](TTitleEditDlg & d) { d.FrameVisibleCheck->click(); } },
    };
    for (const Case & c : cases) {
        // The dialog is the same for all cases, but the title is new, so an edit of one case
        // cannot count for the next.
        ChartTitle t = framedTitle();
        runner.script([&](ModalForm &) {
            c.edit(dialog);
            click(dialog.OkButton);
        });
        EXPECT_TRUE(dialog.Execute(t)) << c.name;
    }
}

TEST_F(TitleDialogTest, CancelRestoresEverything) {
    // A full copy from before the dialog, since the edits below act on the title itself.
    const ChartTitle before = title;
    runner.script([&](ModalForm &) {
        dialog.TitleTextMemo->setPlainText("");
        QTest::keyClicks(dialog.TitleTextMemo, "Gone");
        dialog.AlignCenter->click();
        dialog.frm_fnt_1->chk_Bold->click();
        dialog.FrameVisibleCheck->click();
        // The frame is gone from the title at once, and its style box is disabled with it. Cancel
        // has to undo changes that already happened, not just drop waiting ones.
        EXPECT_FALSE(title.frame.visible);
        EXPECT_FALSE(dialog.LineStyleEdit->isEnabled());
        QTest::mouseClick(dialog.CLineColorGrid, Qt::LeftButton, Qt::NoModifier,
                          dialog.CLineColorGrid->cellRect(12).center());
        dialog.CustomPosCheck->click();
        dialog.TransparentCheck->click();
        dialog.TransparencyTrack->setValue(70);
        EXPECT_EQ(title.transparency, 70);
        click(dialog.CancelButton);
    });
    EXPECT_FALSE(dialog.Execute(title));
    EXPECT_TRUE(sameLooks(title, before));
}

TEST_F(TitleDialogTest, PasteWaitsForACopyInThisDialog) {
    // The clipboard holds a text from elsewhere. Paste must leave the title alone until something
    // was copied in this dialog.
    QApplication::clipboard()->setText("outside");
    runner.script([&](ModalForm &) {
        dialog.TitleTextMemo->moveCursor(QTextCursor::End);
        dialog.PasteItem->trigger();
        EXPECT_EQ(dialog.TitleTextMemo->toPlainText(), "Temperature\nWall A");
        dialog.CopyItem->trigger(); // nothing selected: nothing copied
        // A copy without a selection does not count as a copy, so the outside text is still not
        // pasted.
        dialog.PasteItem->trigger();
        EXPECT_EQ(dialog.TitleTextMemo->toPlainText(), "Temperature\nWall A");

        dialog.TitleTextMemo->moveCursor(QTextCursor::Start);
        // Moving to the end of the word with the anchor kept selects "Temperature", the first line
        // of the title.
        dialog.TitleTextMemo->moveCursor(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
        dialog.CopyItem->trigger();
        dialog.TitleTextMemo->moveCursor(QTextCursor::End);
        dialog.PasteItem->trigger();
        // With the cursor at the end, the word is added to the second line without a space or a
        // line break.
        EXPECT_EQ(dialog.TitleTextMemo->toPlainText(), "Temperature\nWall ATemperature");
        click(dialog.OkButton);
    });
    EXPECT_TRUE(dialog.Execute(title));
    EXPECT_EQ(title.text[1], "Wall ATemperature");
}

TEST_F(TitleDialogTest, AnUnframedTitleGetsABlackSolidFrame) {
    title.frame.visible = false;
    title.frame.color = clRed;
    title.frame.style = psDash;
    runner.script([&](ModalForm &) {
        // Without a frame the line style box is disabled and the preview is not visible; the click
        // below enables the box and sets up the pen.
        EXPECT_FALSE(dialog.LineStyleBox->isEnabled());
        EXPECT_FALSE(dialog.TitleShape->isVisible());
        dialog.FrameVisibleCheck->click();
        EXPECT_TRUE(dialog.LineStyleBox->isEnabled());
        EXPECT_EQ(dialog.CLineColorGrid->foregroundColor(), clBlack);
        // The first entry is the solid style. It replaces the dashed style the title had, just as
        // black replaces red.
        EXPECT_EQ(dialog.LineStyleEdit->currentIndex(), 0);
        EXPECT_EQ(dialog.TitleShape->pen().color, clBlack);
        click(dialog.OkButton);
    });
    EXPECT_TRUE(dialog.Execute(title));
    EXPECT_TRUE(title.frame.visible);
    EXPECT_EQ(title.frame.color, clBlack);
    EXPECT_EQ(title.frame.style, psSolid);
}

// ---- the axis title ----

class LineTextDialogTest : public ::testing::Test {
protected:
    LineTextDialogTest() : dialog("Left axis title", nullptr, runner) {
        // The literal is split before the C because a hex escape takes in all hex digits that
        // follow, and C is one of them. The two bytes are the degree sign in UTF-8.
        dialog.Text = "T [\xC2\xB0""C]";
        // The dialog works on the fixture's font through this pointer, so a test can watch the
        // font while the dialog is open.
        dialog.Font = &font;
        dialog.Angle = 90;
        dialog.TitleSize = 20;
    }
    void SetUp() override {
        GuiServices::setMessageBoxes(&boxes);
        ColourChooser::install(&chooser);
    }
    void TearDown() override {
        // Both services were given pointers to members of the fixture, so they are taken back
        // before those members are destroyed.
        ColourChooser::install(nullptr);
        GuiServices::setMessageBoxes(nullptr);
    }
    void typeSize(const QString & text) {
        dialog.FontSizeCombo->lineEdit()->selectAll();
        QTest::keyClicks(dialog.FontSizeCombo->lineEdit(), text);
    }
    FontRecord            font = makeFont("Sans", 13, FontRecord::fsBold, clNavy);
    ScriptedMessageBoxes  boxes;
    ScriptedColourChooser chooser;
    ScriptedModalRunner   runner;
    TLineTextDialog       dialog;
};

TEST_F(LineTextDialogTest, ShowsTheValuesAndOkWithoutEditsChangesNothing) {
    runner.script([&](ModalForm &) {
        EXPECT_EQ(dialog.windowTitle(), "Left axis title");
        EXPECT_EQ(dialog.EditText->text().toStdString(), "T [\xC2\xB0""C]");
        EXPECT_EQ(dialog.FontSizeCombo->currentText(), "13");
        // Size 13 was added in row 5, between 12 in row 4 and 14 in row 6.
        EXPECT_EQ(dialog.FontSizeCombo->itemText(4), "12");
        EXPECT_EQ(dialog.FontSizeCombo->itemText(6), "14");
        EXPECT_EQ(dialog.FontNameCombo->currentText(), "Sans");
        EXPECT_TRUE(dialog.BoldCheck->isChecked());
        EXPECT_EQ(dialog.UnderlCheck->text(), "Underlined");
        EXPECT_TRUE(dialog.findChild<QRadioButton *>("Angle90")->isChecked());
        EXPECT_EQ(dialog.TitleSizeSpin->value(), 20);
        click(dialog.OkButton);
    });
    // This dialog keeps two answers apart: Execute() says that OK was pressed, and Changed() says
    // whether that altered anything.
    EXPECT_TRUE(dialog.Execute());
    EXPECT_FALSE(dialog.Changed());
    EXPECT_EQ(font, makeFont("Sans", 13, FontRecord::fsBold, clNavy));
    EXPECT_EQ(dialog.Angle, 90);
}

TEST_F(LineTextDialogTest, AnglesOutsideTheListShowZero) {
    for (int angle : { 0, 45, -90, 720 })
        EXPECT_EQ(TLineTextDialog::angleRow(angle), 0) << angle;
    // The rows follow quarter turns, so 270 is row 3. Angles that are not in the list, such as 45,
    // -90 or 720, fall back to row 0 and are not reduced to a full turn.
    EXPECT_EQ(TLineTextDialog::angleRow(270), 3);
}

TEST_F(LineTextDialogTest, OkTakesTextFontAngleAndSize) {
    runner.script([&](ModalForm &) {
        dialog.EditText->selectAll();
        QTest::keyClicks(dialog.EditText, "Depth");
        // Size 40 is larger than the last standard size, 38, so it becomes the last entry.
        typeSize("40");
        dialog.ItalicCheck->setChecked(true);
        dialog.findChild<QRadioButton *>("Angle270")->click();
        dialog.TitleSizeSpin->setValue(35);
        click(dialog.OkButton);
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_TRUE(dialog.Changed());
    EXPECT_EQ(dialog.Text, "Depth");
    // Bold and navy were not touched and are kept; italic is added to the style and the size goes
    // from 13 to 40.
    EXPECT_EQ(font, makeFont("Sans", 40, FontRecord::fsBold | FontRecord::fsItalic, clNavy));
    EXPECT_EQ(dialog.FontSizeCombo->itemText(dialog.FontSizeCombo->count() - 1), "40") << "appended after 38";
    EXPECT_EQ(dialog.Angle, 270);
    EXPECT_EQ(dialog.TitleSize, 35);
}

TEST_F(LineTextDialogTest, ASizeThatIsNoNumberKeepsTheDialogOpen) {
    runner.script([&](ModalForm & form) {
        typeSize("huge");
        boxes.answer(mrOk);
        click(dialog.OkButton);
        // The refused OK leaves the result at mrNone, so the dialog stays open and the size can be
        // corrected. The second click then closes it, with one message in all.
        EXPECT_EQ(form.modalResult(), mrNone);
        typeSize("18");
        click(dialog.OkButton);
    });
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(font.size, 18);
}

TEST_F(LineTextDialogTest, AColourReachesTheFontAtOnceAndCancelTakesItBack) {
    chooser.confirmWith(clRed);
    runner.script([&](ModalForm &) {
        // This edit waits for OK, while the colour chosen next goes into the font at once. The
        // comparison below shows both: the font is red and still bold.
        dialog.BoldCheck->setChecked(false); // read only on OK
        click(dialog.FontDlgBtn);
        EXPECT_EQ(font, makeFont("Sans", 13, FontRecord::fsBold, clRed));
        click(dialog.CancelButton);
    });
    EXPECT_FALSE(dialog.Execute());
    ASSERT_EQ(chooser.started.size(), 1u);
    // The chooser was opened with the colour the font had at that moment.
    EXPECT_EQ(chooser.started[0], clNavy);
    EXPECT_FALSE(dialog.Changed());
    EXPECT_EQ(font.color, clNavy);

    chooser.confirmWith(clRed);
    runner.script([&](ModalForm &) {
        click(dialog.FontDlgBtn);
        click(dialog.OkButton);
    });
    // The same choice followed by OK: the red stays, and Changed() is true, where it was false
    // after Cancel.
    EXPECT_TRUE(dialog.Execute());
    EXPECT_TRUE(dialog.Changed());
    EXPECT_EQ(font.color, clRed);
}

// ---- the text object list ----

// Four text objects at left 0, 10, 20, 30 and top 5 to 8.
struct TextObjectSet {
    TextObjectSet() : record(&chart, "T", 1) {
        for (int i = 0; i < 4; ++i) {
            TRVTField field;
            // The left positions 0, 10, 20 and 30 identify the objects, so a test can tell from
            // them which ones are left.
            field.SetPosition(10 * i, 5 + i);
            field.SetSize(120, 30);
            RichDocument document;
            document.setPlainText("object " + std::to_string(i));
            field.StoreFrom(document);
            record.AddTextField(field);
        }
    }
    // Collects the left positions in stored order, which shows both which objects remain and
    // whether their order was kept.
    std::vector<int> lefts() {
        std::vector<int> l;
        for (std::size_t i = 0; i < record.GetTextFieldCount(); ++i)
            l.push_back(record.GetTextField(i).Left());
        return l;
    }
    // The record is given the address of the chart, so the chart has to be declared first.
    ChartModel          chart;
    ChartInfos          record;
    ScriptedModalRunner runner;
};

// The objects are kept in a type of their own so that a test can also create further sets, as the
// removal test does for each order.
class TextObjectListTest : public ::testing::Test, public TextObjectSet {};

TEST_F(TextObjectListTest, ListsByPositionAndPreviewsTheFirst) {
    TTextObjectListDialog dialog(nullptr, runner, record);
    runner.script([&](ModalForm &) {
        ASSERT_EQ(dialog.lst_TextObjects->count(), 4);
        EXPECT_EQ(dialog.lst_TextObjects->item(2)->text(), "PosX: 20  PosY: 7");
        EXPECT_EQ(dialog.lst_TextObjects->currentRow(), 0);
        EXPECT_FALSE(dialog.ImageTextPreview->pixmap().isNull());
        EXPECT_TRUE(dialog.DeleteButton->isEnabled());
        // The dialog was built without the editing function, so there is nothing the button could
        // call.
        EXPECT_FALSE(dialog.EditButton->isEnabled()) << "no editor given";
        click(dialog.OkButton);
    });
    EXPECT_EQ(dialog.Execute(), mrOk);
    // Listing the objects notes the index of each one in its record, here 3 for the last.
    EXPECT_EQ(record.GetTextField(3).listIndex, 3);
    EXPECT_EQ(dialog.windowTitle(), "Text Objects");
}

TEST_F(TextObjectListTest, OkRemovesExactlyTheMarkedOnes) {
    // Both orders have to remove the same objects. Removing object 0 shifts the others down by
    // one, so an index noted for a later object must not be used carelessly after that.
    for (const std::vector<int> & order : { std::vector<int>{ 0, 2 }, std::vector<int>{ 2, 0 } }) {
        TextObjectSet fresh;
        TTextObjectListDialog dialog(nullptr, fresh.runner, fresh.record);
        fresh.runner.script([&](ModalForm &) {
            for (int index : order) {
                // The entry is looked up by its text, because the rows move up when an earlier one
                // is taken out of the list.
                const QString text = QStringLiteral("PosX: %1  PosY: %2").arg(10 * index).arg(5 + index);
                const auto found = dialog.lst_TextObjects->findItems(text, Qt::MatchExactly);
                // Inside the script this ASSERT leaves just the lambda, which keeps the next line
                // from reading an empty result.
                ASSERT_EQ(found.size(), 1);
                dialog.lst_TextObjects->setCurrentItem(found[0]);
                click(dialog.DeleteButton);
            }
            EXPECT_EQ(dialog.lst_TextObjects->count(), 2);
            // Delete takes the entry out of the list on screen and marks the object; the record
            // still holds all four until OK.
            EXPECT_EQ(fresh.record.GetTextFieldCount(), 4u) << "nothing goes before OK";
            click(dialog.OkButton);
        });
        EXPECT_EQ(dialog.Execute(), mrOk);
        EXPECT_EQ(fresh.lefts(), (std::vector<int>{ 10, 30 })) << order[0];
    }
}

TEST_F(TextObjectListTest, CancelKeepsAllAndDeletingTheLastDisablesTheButtons) {
    TTextObjectListDialog dialog(nullptr, runner, record);
    runner.script([&](ModalForm &) {
        click(dialog.DeleteButton);
        EXPECT_EQ(dialog.lst_TextObjects->item(0)->text(), "PosX: 10  PosY: 6") << "the next one is shown";
        EXPECT_FALSE(dialog.ImageTextPreview->pixmap().isNull());
        // Three more clicks empty the list. They work without a new selection because the next
        // entry becomes the current one after a deletion.
        for (int i = 0; i < 3; ++i)
            click(dialog.DeleteButton);
        EXPECT_EQ(dialog.lst_TextObjects->count(), 0);
        EXPECT_FALSE(dialog.DeleteButton->isEnabled());
        EXPECT_TRUE(dialog.ImageTextPreview->pixmap().isNull());
        click(dialog.btn_cancel);
    });
    EXPECT_EQ(dialog.Execute(), mrCancel);
    // The marks are dropped on Cancel, so all four objects are still there in their old order.
    EXPECT_EQ(lefts(), (std::vector<int>{ 0, 10, 20, 30 }));
}

TEST_F(TextObjectListTest, EditActsAtOnceOnTheStoredIndex) {
    std::vector<std::size_t> edited;
    // The editing function stands in for a real editor: it notes which index it was called with
    // and moves the object so that the call can be seen in the record.
    TTextObjectListDialog dialog(nullptr, runner, record, [&](ChartInfos & r, std::size_t index) {
        edited.push_back(index);
        r.GetTextField(index).SetPosition(99, 99);
    });
    runner.script([&](ModalForm &) {
        click(dialog.DeleteButton); // object 0 marked; object 1 now first
        click(dialog.EditButton);
        click(dialog.btn_cancel);
    });
    EXPECT_EQ(dialog.Execute(), mrCancel);
    // The first row now shows object 1, and the function has to get that stored index and not row
    // 0.
    EXPECT_EQ(edited, std::vector<std::size_t>{ 1 });
    // Cancel drops the mark on object 0, but the edit went directly into the record and is not
    // taken back.
    EXPECT_EQ(lefts(), (std::vector<int>{ 0, 99, 20, 30 })) << "the edit stays after Cancel";
}

} // namespace
