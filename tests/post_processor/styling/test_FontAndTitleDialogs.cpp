// The font frame (its selection model on its own and the frame driven
// offscreen), the background image options and the title dialogs.

#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/gui/GuiServices.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "post_processor/chart_model/TeeFontWrapper.h"
#include "post_processor/styling/ColourBoxWithNone.h"
#include "post_processor/styling/FontSelection.h"
#include "post_processor/styling/TFrame_Font.h"
#include "tests/support/GuiTestApplication.h"

using namespace PLATFORM;

namespace {

const std::vector<std::string> FONTS = { "Serif", "Arial", "Courier", "Sans" };

FontRecord makeFont(const std::string & name, int size, int style = 0, TColor colour = clNavy) {
    FontRecord font;
    font.name = name;
    font.size = size;
    font.style = style;
    font.color = colour;
    return font;
}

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
    EXPECT_EQ(selection.nameRow(), 1);
    selection.show(makeFont("Bitstream Nowhere", 10, FontRecord::fsItalic | FontRecord::fsStrikeOut, clRed));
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

    FontRecord target = shown;
    ASSERT_TRUE(selection.apply(target));
    EXPECT_EQ(target, makeFont("Sans", 12, FontRecord::fsBold, clGreen));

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
    for (const char * text : { "", "abc", "12pt", "99999999999" }) {
        FontSelection selection(FONTS);
        selection.show(makeFont("Sans", 12));
        selection.colour = clRed;
        selection.setSizeText(text);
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
        GuiServices::setMessageBoxes(&boxes);
        frame.OnChange = [this](TFrame_Font * sender) {
            EXPECT_EQ(sender, &frame);
            ++changes;
        };
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }
    void TearDown() override { GuiServices::setMessageBoxes(nullptr); }
    void typeSize(const QString & text) {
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
    EXPECT_EQ(frame.cbb_FontSize->count(), 18);
}

TEST_F(FontFrameTest, ShowingAFontFillsTheControlsWithoutAnEdit) {
    frame.ShowFont(makeFont("Unheard Of", 13, FontRecord::fsBold | FontRecord::fsUnderline, clMaroon));
    EXPECT_EQ(frame.cbb_FontName->currentText(), "Unheard Of");
    EXPECT_EQ(frame.cbb_FontName->count(), 5);
    EXPECT_EQ(frame.cbb_FontSize->currentText(), "13");
    EXPECT_EQ(frame.cbb_FontSize->itemText(5), "13");
    EXPECT_EQ(frame.cbb_FontSize->itemText(6), "14");
    EXPECT_TRUE(frame.chk_Bold->isChecked());
    EXPECT_FALSE(frame.chk_Italic->isChecked());
    EXPECT_TRUE(frame.chk_Underline->isChecked());
    EXPECT_EQ(frame.clrbx_color->selectedColour(), clMaroon);
    EXPECT_EQ(changes, 0);

    frame.ShowFont(makeFont("Arial", 40));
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
    EXPECT_GE(changes, 2);
    frame.cbb_FontName->setCurrentIndex(frame.cbb_FontName->findText("Serif"));
    emit frame.cbb_FontName->activated(frame.cbb_FontName->currentIndex());

    FontRecord font = makeFont("Sans", 10);
    ASSERT_TRUE(frame.ApplyTo(font));
    EXPECT_EQ(font, makeFont("Serif", 15, FontRecord::fsItalic, clNavy));
    EXPECT_EQ(frame.cbb_FontSize->itemText(6), "15") << "the applied size joins the list";
    EXPECT_EQ(frame.cbb_FontSize->currentText(), "15");

    TeeFontWrapper wrapper;
    ASSERT_TRUE(frame.ApplyToWrapper(wrapper));
    EXPECT_EQ(wrapper.name, "Serif");
    EXPECT_EQ(wrapper.size, 15);
    EXPECT_TRUE(wrapper.italic);
    EXPECT_FALSE(wrapper.bold);
}

TEST_F(FontFrameTest, ASizeThatIsNoNumberIsReportedAndLeavesTheFont) {
    frame.ShowFont(makeFont("Sans", 10));
    typeSize("big");
    boxes.answer(mrOk);
    FontRecord font = makeFont("Courier", 9, FontRecord::fsBold, clRed);
    EXPECT_FALSE(frame.ApplyTo(font));
    EXPECT_EQ(font, makeFont("Courier", 9, FontRecord::fsBold, clRed));
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_NE(boxes.calls[0].text.find("'big'"), std::string::npos);
}

} // namespace
