// The editor of chart text objects: the style conversions and paste kinds
// on their own, the options and paste forms, and the editor form driven
// offscreen on a text object of a chart record: what Cancel, OK, closing
// the window and an emptied text do to the object, the editor's size over
// an existing text, and style changes on the text's runs.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QMenu>
#include <QSplitter>
#include <QTableWidget>
#include <QToolBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QToolButton>

#include <gtest/gtest.h>

#include "platform/gui/ChartModel.h"
#include "platform/gui/Clipboard.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/QtConversions.h"
#include "platform/gui/RichDocument.h"
#include "platform/gui/RichTextView.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/ScriptedFileDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "post_processor/chart_model/ChartInfos.h"
#include "post_processor/chart_model/TRVTField.h"
#include "post_processor/styling/ColourBoxWithNone.h"
#include "post_processor/styling/PasteContentKinds.h"
#include "post_processor/styling/RichTextFieldEditor.h"
#include "post_processor/styling/ScriptedColourChooser.h"
#include "post_processor/styling/TInsertSymbolForm.h"
#include "post_processor/styling/TPasteContentForm.h"
#include "post_processor/styling/TRichViewEditForm.h"
#include "post_processor/styling/TRichViewEditOptionsForm.h"
#include "post_processor/styling/TextStyleCollection.h"
#include "post_processor/styling/TextStyleConversion.h"
#include "post_processor/styling/TextStyleFormats.h"
#include "tests/support/GuiTestApplication.h"
#include "tests/support/TempFolder.h"

using namespace PLATFORM;
namespace Conv = TextStyleConversion;

namespace {

// ---- style conversions ------------------------------------------------------------------------

TEST(TextStyleConversion, EachCodeChangesOnlyItsProperty) {
    // Each choice differs from the base style and from its counterpart in dialogFont (18 against
    // 12 points, red against green), so a code that reads the wrong source gives a visibly
    // different result.
    Conv::Choices choices;
    choices.fontName = "Courier New";
    choices.fontSize = 18;
    choices.color = clRed;
    choices.backColor = clYellow;
    choices.dialogFont.fontName = "Times New Roman";
    choices.dialogFont.size = 12;
    choices.dialogFont.italic = true;
    choices.dialogFont.color = clGreen;

    TextStyle base;   // Arial 10, black, no flags
    TextStyle bold = base;
    // The removal codes start from a style with four flags on, which shows that a code clears its
    // own flag and leaves the other three standing.
    bold.bold = bold.italic = bold.underline = bold.strikeOut = true;

    struct Case {
        int                                 code;
        const TextStyle *                   from;
        // It edits a copy of the starting style, so a row states just the difference and sameLook
        // then also catches a code that touches something else.
        std::function<void(TextStyle &)>    expect;   // what the code changes
    };
    const std::vector<Case> cases = {
        { 1, &base, [](TextStyle & s) { s.bold = true; } },
        { 2, &base, [](TextStyle & s) { s.italic = true; } },
        { 3, &base, [](TextStyle & s) { s.underline = true; } },
        { 10, &base, [](TextStyle & s) { s.strikeOut = true; } },
        { 6, &bold, [](TextStyle & s) { s.bold = false; } },
        { 7, &bold, [](TextStyle & s) { s.italic = false; } },
        { 8, &bold, [](TextStyle & s) { s.underline = false; } },
        { 11, &bold, [](TextStyle & s) { s.strikeOut = false; } },
        { 4, &base, [](TextStyle & s) { s.fontName = "Courier New"; } },
        { 5, &bold, [](TextStyle & s) {
              // The dialog's font replaces the old one as a whole: bold, underline and strike-out
              // were on and go off because the dialog did not set them. The background is no part
              // of it, so the yellow of the choices must not appear.
              s.fontName = "Times New Roman"; s.size = 12; s.bold = false; s.italic = true;
              s.underline = false; s.strikeOut = false; s.color = clGreen; } },
        { 9, &base, [](TextStyle & s) { s.size = 18; } },
        { 12, &base, [](TextStyle & s) { s.verticalShift = 40; s.size = 7; } },
        { 13, &base, [](TextStyle & s) { s.verticalShift = -40; s.size = 7; } },
        { 14, &base, [](TextStyle & s) { s.size = 13; } },
        { 15, &base, [](TextStyle & s) { s.size = 13; } },
        { 16, &base, [](TextStyle & s) { s.color = clRed; s.backColor = clYellow; } },
        { 0, &base, [](TextStyle &) {} },
        { 17, &base, [](TextStyle &) {} },
    };
    // Codes 12 and 13 take 10 points down to 7, and 14 and 15 take 10 up to 13, a step of 3 points
    // either way. Codes 0 and 17 lie just outside the known range and must hand the style back as
    // it came.
    for (const Case & c : cases) {
        TextStyle expected = *c.from;
        c.expect(expected);
        const TextStyle got = Conv::Changed(*c.from, c.code, choices);
        EXPECT_TRUE(got.sameLook(expected)) << "code " << c.code;
    }
}

TEST(TextStyleConversion, SuperscriptAppendsOnceAndNormalFindsTheOriginalAgain) {
    TextStyleCollection styles;
    // The count before the first conversion is also the number that the first appended style will
    // get, which the next check relies on.
    const std::size_t standard = styles.size();
    const Conv::Choices none;

    const int raised = Conv::Convert(styles, 0, Conv::Superscript, none);
    ASSERT_EQ(static_cast<std::size_t>(raised), standard) << "a new style is appended";
    EXPECT_EQ(styles.at(raised).size, 7);
    EXPECT_EQ(styles.at(raised).verticalShift, 40);
    EXPECT_FALSE(styles.at(raised).standard);
    EXPECT_EQ(styles.at(raised).fontName, "Arial");

    // Going back adds the 3 points again, 7 to 10, and sets the shift to 0. That look already
    // belongs to style 0, so its number comes back and nothing is appended.
    EXPECT_EQ(Conv::Convert(styles, raised, Conv::NormalFromSuperscript, none), 0) << "size 10, shift 0 exists";
    EXPECT_EQ(Conv::Convert(styles, 0, Conv::Superscript, none), raised) << "the raised style is reused";
    // Three conversions have added one style in total, because a look is searched for before it is
    // appended. Without that search, toggling would make the collection grow with each click.
    EXPECT_EQ(styles.size(), standard + 1);

    // The lowered style differs from the raised one just in the sign of the shift, which is enough
    // to make it a separate style with its own way back.
    const int lowered = Conv::Convert(styles, 0, Conv::Subscript, none);
    EXPECT_EQ(styles.at(lowered).verticalShift, -40);
    EXPECT_EQ(Conv::Convert(styles, lowered, Conv::NormalFromSubscript, none), 0);
}

TEST(TextStyleConversion, EdgesKeepTheNumber) {
    TextStyleCollection styles;
    const Conv::Choices none;
    EXPECT_EQ(Conv::Convert(styles, 1, Conv::AddBold, none), 1) << "the heading is bold already";
    EXPECT_EQ(Conv::Convert(styles, 0, 99, none), 0) << "unknown code";
    // A number outside the collection is returned as it was given, so a caller can store the
    // result without checking first, and nothing is appended for it.
    EXPECT_EQ(Conv::Convert(styles, 42, Conv::AddBold, none), 42) << "no such style";
    EXPECT_EQ(Conv::Convert(styles, -1, Conv::AddBold, none), -1);

    // a 2-point style raised stays at 1 point, never 0 or below
    Conv::Choices tiny;
    tiny.fontSize = 2;
    const int two = Conv::Convert(styles, 0, Conv::FontSize, tiny);
    // The usual step would give 2 - 3 = -1, so the size is held at the lower limit of 1.
    const int raised = Conv::Convert(styles, two, Conv::Superscript, none);
    EXPECT_EQ(styles.at(raised).size, 1);

    // the heading without bold is a blue normal text: a style of its own
    const int plainHeading = Conv::Convert(styles, 1, Conv::RemoveBold, none);
    // A result of 4 or more means that none of the styles 0 to 3 was taken for a match: blue
    // without bold is a look that they do not have.
    EXPECT_GE(plainHeading, 4);
    EXPECT_EQ(styles.at(plainHeading).color, clBlue);
    EXPECT_FALSE(styles.at(plainHeading).bold);
}

TEST(TextStyleFormats, StylesSurviveTheDocumentsStoredForm) {
    TextStyle s;
    s.fontName = "Courier New";
    s.size = 7;
    s.bold = true;
    s.underline = true;
    s.overline = true;
    s.color = clRed;
    s.backColor = clYellow;
    s.verticalShift = 40;
    RichDocument document;
    QTextCursor cursor(&document.document());
    // A plain character stands before the styled one, so the check also shows that the two formats
    // stay apart when they are stored and read.
    cursor.insertText("m", TextStyleFormats::ToFormat(TextStyle()));
    cursor.insertText("2", TextStyleFormats::ToFormat(s));

    RichDocument read;
    ASSERT_TRUE(read.fromBytes(document.toBytes()));
    QTextCursor at(&read.document());
    // QTextCursor::charFormat reports the character before the position, so position 2 reads the
    // "2" and position 1 reads the "m". The tests below read their runs in the same way.
    at.setPosition(2);
    EXPECT_TRUE(TextStyleFormats::FromFormat(at.charFormat(), TextStyle()).sameLook(s));
    at.setPosition(1);
    EXPECT_TRUE(TextStyleFormats::FromFormat(at.charFormat(), TextStyle()).sameLook(TextStyle()));
}

// ---- paste kinds and the paste form -----------------------------------------------------------

TEST(PasteContentKinds, LinesMapToKinds) {
    // The lines are matched by their exact text, including the spelling "Unformated". The usual
    // spelling is not a known line and gives 0, as an empty line does, so a change to a caption
    // here breaks the link to its kind.
    const std::vector<std::pair<std::string, int>> table = {
        { "Unformated Text", 1 }, { "OEM Text", 1 }, { "Rich Text Format", 2 },
        { "RichView Text Format", 3 }, { "TIF Format", 4 }, { "Bitmap", 4 }, { "Unicode Text", 5 },
        { "Metafile", 6 }, { "Enhanced Metafile", 6 }, { "Microsoft Symbolic Link", 0 },
        { "Unformatted Text", 0 }, { "", 0 },
    };
    for (const auto & row : table)
        EXPECT_EQ(PasteContentKinds::KindOfLine(row.first), row.second) << row.first;
}

TEST(PasteContentKinds, ListsTheTextFormatsOnceInClipboardOrder) {
    // Seven formats give five lines: image/png and application/x-qt-image both mean "Bitmap", and
    // the repeated UTF-8 text is dropped. The first appearance decides the place in the list.
    const std::vector<std::string> lines = PasteContentKinds::LinesOfFormats(
        { "text/html", "text/plain;charset=utf-8", "image/png", "application/x-qt-image", "text/rtf",
          "text/plain", "text/plain;charset=utf-8" });
    EXPECT_EQ(lines, (std::vector<std::string>{ "RichView Text Format", "Unicode Text", "Bitmap", "Rich Text Format",
                                                "Unformated Text" }));
    EXPECT_EQ(PasteContentKinds::LineOfFormat("text/rtf"), "Rich Text Format");
    EXPECT_EQ(PasteContentKinds::LineOfFormat("image/x-emf"), "Enhanced Metafile");
    EXPECT_EQ(PasteContentKinds::LineOfFormat("text/csv"), "");
    // The loop runs one past both ends, so 0 and 7 check the limits of the range 1 to 6.
    for (int kind = 0; kind <= 7; ++kind)
        EXPECT_EQ(PasteContentKinds::EditorPastes(kind), kind >= 1 && kind <= 6) << kind;
    EXPECT_EQ(PasteContentKinds::MimeTypesOfKind(6), (std::vector<std::string>{ "image/x-wmf", "image/x-emf" }));
}

TEST(PasteContentForm, OkAnswersTheSelectedLinesKindCancelAnswersNothing) {
    ScriptedModalRunner runner;
    // One form serves the three runs below, so they also show that nothing is carried over from
    // one Execute to the next.
    TPasteContentForm form(nullptr, runner);
    const std::vector<std::string> clipboard = { "text/plain", "text/plain;charset=utf-8" };

    // The script has to be queued before Execute, because the runner calls it in place of a user
    // while the form runs. An ASSERT inside it leaves just the lambda, which must therefore return
    // nothing.
    runner.script([&](ModalForm &) {
        ASSERT_EQ(form.FormatListBox->count(), 2);
        EXPECT_EQ(form.FormatListBox->item(0)->text(), "Unformated Text");
        form.FormatListBox->setCurrentRow(1);
        form.OkButton->click();
    });
    // Row 1 is "Unicode Text", which is kind 5: the answer is the kind of the line and not its row
    // number.
    EXPECT_EQ(form.Execute(clipboard), 5);

    runner.script([&](ModalForm &) {
        form.FormatListBox->setCurrentRow(0);
        form.CancelButton->click();
    });
    EXPECT_EQ(form.Execute(clipboard), 0);

    // OK without a selected line answers 0, the same as Cancel. The row chosen in the run before
    // must not still be selected here, or the answer would be 1.
    runner.script([&](ModalForm &) { form.OkButton->click(); });   // nothing selected
    EXPECT_EQ(form.Execute({ "text/plain" }), 0);
    EXPECT_EQ(runner.forms, (std::vector<std::string>(3, "PasteContentForm")));
}

TEST(EditOptionsForm, OkWritesTheFlagsBackCancelDoesNot) {
    ScriptedModalRunner runner;
    TRichViewEditOptionsForm form(nullptr, runner);
    // The three values are passed by reference and serve as both input and output. Height starts
    // out different from the other two, so a box wired to the wrong value shows up.
    bool height = true, width = false, table = false;
    runner.script([&](ModalForm &) {
        EXPECT_TRUE(form.OptimalHeightCheck->isChecked());
        EXPECT_FALSE(form.OptimalWidthCheck->isChecked());
        EXPECT_FALSE(form.ShowTableButtonsCheck->isChecked());
        EXPECT_EQ(form.ShowTableButtonsCheck->text(), "Show Table Properties");
        // The boxes are really flipped before Cancel, so the unchanged variables below prove that
        // writing back depends on OK and not on the clicks.
        form.OptimalHeightCheck->click();
        form.OptimalWidthCheck->click();
        form.ShowTableButtonsCheck->click();
        form.CancelButton->click();
    });
    EXPECT_FALSE(form.Execute(height, width, table));
    EXPECT_TRUE(height);
    EXPECT_FALSE(width);
    EXPECT_FALSE(table);

    // One click per box turns true, false, false into false, true, true, but just when Execute has
    // set the boxes from the variables again. Had the cancelled clicks remained, these clicks
    // would undo them and the checks below would fail.
    runner.script([&](ModalForm &) {
        form.OptimalHeightCheck->click();
        form.OptimalWidthCheck->click();
        form.ShowTableButtonsCheck->click();
        form.OkButton->click();
    });
    EXPECT_TRUE(form.Execute(height, width, table));
    EXPECT_FALSE(height);
    EXPECT_TRUE(width);
    EXPECT_TRUE(table);
}

// ---- the editor on a chart's text object -----------------------------------------------------

/*! A chart of 600 x 400 pixels whose record holds one text object with
    "Hello chart" at (100, 50), 120 x 30 pixels. */
struct ChartWithText : ::testing::Test {
    // The record is built with the address of this chart, so the chart is declared first and is
    // destroyed after it.
    ChartModel chart;
    std::unique_ptr<ChartInfos> record;
    // This collection is shared by the editors that a test opens one after another. Conversions
    // append to it, and SetUp does not reset it.
    TextStyleCollection styles;
    ScriptedModalRunner runner;
    // The stored form of the text right after SetUp, against which expectUnchanged compares byte
    // for byte.
    std::string bytes;

    // The table-driven tests call this again for each row to get a fresh "Hello chart". The record
    // is replaced then, while the styles and the runner keep what they have gathered.
    void SetUp() override {
        chart.width = 600;
        chart.height = 400;
        record.reset(new ChartInfos(&chart, "Chart", 1));
        TRVTField field(&chart);
        RichDocument document;
        QTextCursor(&document.document()).insertText("Hello chart", TextStyleFormats::ToFormat(styles.at(0)));
        field.StoreFrom(document);
        field.SetPosition(100, 50);
        field.SetSize(120, 30);
        record->AddTextField(field);
        // The bytes are read from the record's own text object and not from the local field, so
        // later comparisons concern the object that the editor works on.
        bytes = text().documentBytes();
    }

    // The object is looked up at each call because SetUp can replace the record. The result is a
    // reference, so a test can also set the object's flags through it.
    TRVTField & text() { return record->GetTextField(0); }

    // The text is decoded from the stored bytes into a new document, so it shows what was saved
    // and not what the editor last displayed. A failed load is reported as a test failure, and the
    // text returned is then that of the unfilled document.
    std::string storedText() {
        RichDocument document;
        EXPECT_TRUE(text().LoadInto(document));
        return document.plainText();
    }

    // This covers the stored bytes, the position and the size. The two optimal-size flags are not
    // compared, which is why the options test can call it after changing them.
    void expectUnchanged() {
        EXPECT_EQ(text().documentBytes(), bytes);
        EXPECT_EQ(text().Left(), 100);
        EXPECT_EQ(text().Top(), 50);
        EXPECT_EQ(text().Width(), 120);
        EXPECT_EQ(text().Height(), 30);
    }

    /*! Runs the editor on the text object through the record; \a script acts on the form. */
    bool edit(const std::function<void(TRichViewEditForm &)> & script) {
        // The script is queued before the editor starts and is copied into the lambda. The cast is
        // to a reference, so a different form would throw instead of passing a null pointer on.
        runner.script([script](ModalForm & f) { script(dynamic_cast<TRichViewEditForm &>(f)); });
        RichTextFieldEditor editor(nullptr, runner, styles);
        // The result is the record's answer: true when the object took over the edit, false when
        // it was left alone.
        return record->EditTextField(0, editor);
    }
};

// The form is shown first, since showing resets its discard state, and the caret goes to the end
// so that the keys append. The text arrives as key events and so passes through the editor's own
// change tracking.
void typeAtEnd(TRichViewEditForm & form, const QString & text) {
    form.show();
    form.rchvedt_1->moveCursor(QTextCursor::End);
    QTest::keyClicks(form.rchvedt_1, text);
}

/*! Selects the characters [from, to) of the editor's text. */
void select(TRichViewEditForm & form, int from, int to) {
    // textCursor() returns a copy, so the selection takes effect only with setTextCursor. The
    // first setPosition moves the anchor as well, and equal positions therefore give a bare caret
    // without a selection.
    QTextCursor c = form.rchvedt_1->textCursor();
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    form.rchvedt_1->setTextCursor(c);
}

TEST_F(ChartWithText, CancelAfterTypingLeavesTheObjectAsItWas) {
    EXPECT_FALSE(edit([](TRichViewEditForm & form) {
        typeAtEnd(form, " and more");
        EXPECT_TRUE(form.modified());
        EXPECT_EQ(form.StatusPanel0->text(), "Modified");
        form.ToolButtonCancel->click();
    }));
    expectUnchanged();

    // Escape discards as Cancel does
    EXPECT_FALSE(edit([](TRichViewEditForm & form) {
        typeAtEnd(form, "!");
        // The key goes to the form and not to the text view, and the result must be mrCancel. This
        // is a different path from the reject() call in the next test, which keeps the text.
        QTest::keyClick(&form, Qt::Key_Escape);
        EXPECT_EQ(form.modalResult(), mrCancel);
    }));
    expectUnchanged();
}

TEST_F(ChartWithText, OkAndClosingTheWindowKeepTheTypedText) {
    EXPECT_TRUE(edit([](TRichViewEditForm & form) {
        EXPECT_FALSE(form.discard()) << "showing the form clears discard";
        typeAtEnd(form, " 2");
        form.ToolButtonOk->click();
    }));
    EXPECT_EQ(storedText(), "Hello chart 2");
    EXPECT_EQ(text().Left(), 100) << "the position stays";
    EXPECT_EQ(text().Top(), 50);
    EXPECT_EQ(text().Width(), 120) << "the editor was as wide as the text";
    EXPECT_GT(text().Height(), 5) << "an optimal height follows the document";
    // The right bound lies one past left plus width: 100 + 120 + 1 = 221.
    EXPECT_EQ(text().Bounds().right, 100 + 120 + 1);

    // the window frame's close button keeps the edit too
    EXPECT_TRUE(edit([](TRichViewEditForm & form) {
        typeAtEnd(form, "3");
        // A direct reject() stands for the close button. It builds on the text saved by the first
        // edit, so the stored text grows from "Hello chart 2" to "Hello chart 23".
        form.reject();
    }));
    EXPECT_EQ(storedText(), "Hello chart 23");
}

TEST_F(ChartWithText, AnEmptiedTextOrNoChangeLeavesTheObject) {
    EXPECT_FALSE(edit([](TRichViewEditForm & form) {
        form.show();
        form.rchvedt_1->selectAll();
        QTest::keyClick(form.rchvedt_1, Qt::Key_Delete);
        // The form does count the deletion as a change, so the refusal below comes from the empty
        // text and not from a missed modification.
        EXPECT_TRUE(form.modified());
        form.ToolButtonOk->click();
    }));
    expectUnchanged();

    // Here OK is pressed with nothing typed. The edit reports false, and the stored bytes are not
    // even written anew in a different form.
    EXPECT_FALSE(edit([](TRichViewEditForm & form) { form.ToolButtonOk->click(); }));
    expectUnchanged();
}

TEST_F(ChartWithText, OptionsConfirmedStayAfterCancel) {
    // The flag has to start as true, otherwise finding it false at the end would prove nothing.
    ASSERT_TRUE(text().optimalHeight);
    EXPECT_FALSE(edit([this](TRichViewEditForm & form) {
        // The options form runs through the same runner as the editor, so its script is queued
        // from inside the editor's script, and this must happen before the click that opens it.
        runner.script([](ModalForm & f) {
            auto & options = dynamic_cast<TRichViewEditOptionsForm &>(f);
            options.OptimalHeightCheck->setChecked(false);
            options.OptimalWidthCheck->setChecked(true);
            options.OkButton->click();
        });
        form.ToolButtonOptions->click();
        form.ToolButtonCancel->click();
    }));
    // The flags reach the object as soon as the options form is confirmed, independent of how the
    // editor ends. The text and its size stay as they were, because the flags come into play when
    // an edit is kept.
    EXPECT_FALSE(text().optimalHeight);
    EXPECT_TRUE(text().optimalWidth);
    expectUnchanged();
    EXPECT_EQ(runner.forms, (std::vector<std::string>{ "RichViewEditForm", "RichViewEditOptionsForm" }));
}

TEST_F(ChartWithText, OptimalHeightFollowsTheDocumentElseTheEditor) {
    // the editor opens as wide as the text and as high as the text plus the form's chrome;
    // the user makes the form taller before OK
    int editorHeight = 0, documentHeight = 0;
    const auto taller = [&](TRichViewEditForm & form) {
        form.show();
        EXPECT_EQ(form.TextWidth(), 120);
        EXPECT_EQ(form.rchvedt_1->width(), 120);
        // The text's height is read when the form opens. In the second run that is the height
        // stored by the first one and no longer the 30 pixels of SetUp.
        EXPECT_EQ(form.height(), text().Height() + form.HeightMargin());
        typeAtEnd(form, "!");
        // The extra 60 pixels pull the editor's height and the document's height apart, so that
        // the two rules give clearly different results.
        form.resize(form.width(), form.height() + 60);
        editorHeight = form.rchvedt_1->height();
        // The document's height is a real number and the object's is whole, so it is compared
        // after rounding up. Both heights are taken before OK, while the form is still open.
        documentHeight = static_cast<int>(std::ceil(form.Document().document().size().height()));
        form.ToolButtonOk->click();
    };
    EXPECT_TRUE(edit(taller));
    EXPECT_EQ(text().Height(), documentHeight);
    // This guards the test itself: if the two heights were close, the checks on the stored height
    // could not tell one rule from the other.
    EXPECT_GT(editorHeight, documentHeight + 50);

    // The flag is set directly on the stored object, and the same script then has to end with the
    // editor's height instead of the document's.
    text().optimalHeight = false;
    EXPECT_TRUE(edit(taller));
    EXPECT_EQ(text().Height(), editorHeight);
    EXPECT_EQ(text().Width(), 120);
}

TEST_F(ChartWithText, MovingTheSplitterRewrapsTheTextAndCountsAsAChange) {
    EXPECT_TRUE(edit([](TRichViewEditForm & form) {
        form.show();
        ASSERT_EQ(form.TextWidth(), 120);
        const int total = form.Splitter1->sizes()[0] + form.Splitter1->sizes()[1];
        form.Splitter1->setSizes({ 60, total - 60 });
        // setSizes moves the panes without the signal that a drag by the user sends, so the signal
        // is sent by hand. Without it the form would not learn of the new width.
        emit form.Splitter1->splitterMoved(60, 1);
        EXPECT_TRUE(form.modified());
        EXPECT_EQ(form.TextWidth(), 60);
        form.ToolButtonOk->click();
    }));
    EXPECT_EQ(storedText(), "Hello chart");
    // The width alone counts as an edit worth storing: it goes from 120 to 60 while the characters
    // stay the same.
    EXPECT_EQ(text().Width(), 60);
    EXPECT_EQ(text().Left(), 100);
}

TEST_F(ChartWithText, AFailureInTheEditorLeavesTheObject) {
    EXPECT_FALSE(edit([](TRichViewEditForm & form) {
        typeAtEnd(form, "lost");
        // The exception is thrown in the middle of the modal run, after text was typed. It must
        // not get through to the caller of edit(), which receives false as it does after Cancel.
        throw std::runtime_error("broken");
    }));
    expectUnchanged();
}

TEST_F(ChartWithText, TheRecordOpensNoEditorBeyondItsTexts) {
    RichTextFieldEditor editor(nullptr, runner, styles);
    // The record holds one text, at index 0, so index 1 is the first one out of range. The empty
    // list of forms shows that the refusal comes before any form is run.
    EXPECT_FALSE(record->EditTextField(1, editor));
    EXPECT_TRUE(runner.forms.empty());
}

TEST_F(ChartWithText, SuperscriptAndBackTurnEachRunsStyle) {
    // "Hello chart" with "chart" made italic first: bold then covers two runs
    EXPECT_TRUE(edit([this](TRichViewEditForm & form) {
        form.show();
        select(form, 6, 11);
        form.actItalic->trigger();
        // The range 4 to 11 covers "o " in the normal style and "chart" in italic. Each run is
        // converted from its own style, so "chart" keeps its italic while both become bold.
        select(form, 4, 11);
        form.actBold->trigger();
        // This cursor works on the document and is separate from the one in the view, so moving it
        // to read formats does not disturb the selection.
        QTextCursor at(&form.Document().document());
        at.setPosition(5);   // "o"
        EXPECT_TRUE(TextStyleFormats::FromFormat(at.charFormat(), styles.at(0)).bold);
        EXPECT_FALSE(TextStyleFormats::FromFormat(at.charFormat(), styles.at(0)).italic);
        at.setPosition(8);   // "a"
        EXPECT_TRUE(TextStyleFormats::FromFormat(at.charFormat(), styles.at(0)).bold);
        EXPECT_TRUE(TextStyleFormats::FromFormat(at.charFormat(), styles.at(0)).italic);
        at.setPosition(2);   // "e" untouched
        EXPECT_FALSE(TextStyleFormats::FromFormat(at.charFormat(), styles.at(0)).bold);

        // the caret in the bold run shows its style
        select(form, 5, 5);
        // The button state and the flag follow the style at the caret, so a caret set without a
        // selection is enough to update them.
        EXPECT_TRUE(form.actBold->isChecked());
        EXPECT_TRUE(form.boldFlag);
        EXPECT_EQ(form.StatusPanel1->text(), QString("Style : %1").arg(form.CaretStyle()));

        // "ll" raised: 7 points with shift 40, then back to normal 10
        select(form, 2, 4);
        form.actSuperscript->trigger();
        at.setPosition(3);
        TextStyle raised = TextStyleFormats::FromFormat(at.charFormat(), styles.at(0));
        EXPECT_EQ(raised.size, 7);
        EXPECT_EQ(raised.verticalShift, 40);
        EXPECT_TRUE(form.superscriptFlag);
        // The count is taken after the raising, when the raised style already exists. Going back
        // has to find style 0 and may not append a third look.
        const std::size_t count = styles.size();
        // The same action works as a switch: with superscriptFlag set it converts back to normal.
        // The third trigger below raises the text again, so that there is a raised run to be
        // stored.
        form.actSuperscript->trigger();
        at.setPosition(3);
        EXPECT_TRUE(TextStyleFormats::FromFormat(at.charFormat(), styles.at(0)).sameLook(styles.at(0)));
        EXPECT_EQ(styles.size(), count) << "the normal style was found again";
        form.actSuperscript->trigger();
        form.ToolButtonOk->click();
    }));
    // the raised run is in the stored text
    RichDocument document;
    ASSERT_TRUE(text().LoadInto(document));
    QTextCursor at(&document.document());
    at.setPosition(3);
    EXPECT_EQ(at.charFormat().verticalAlignment(), QTextCharFormat::AlignSuperScript);
}

TEST_F(ChartWithText, SizeNameAndColourControlsConvertTheSelection) {
    ScriptedColourChooser colours;
    // The chooser is installed for the whole program and is a local object here, so it has to be
    // removed again before the test ends, or later code would hold a dangling pointer.
    ColourChooser::install(&colours);
    // The two answers are used in the order of the dialogs below: the first for the text colour,
    // the second for the background.
    colours.confirmWith(clPurple);
    colours.confirmWith(0xE0FFE0);
    EXPECT_TRUE(edit([this](TRichViewEditForm & form) {
        form.show();
        select(form, 0, 5);
        form.rvfscbb_1->setEditText("abc");
        // Setting the text by program does not send editingFinished, which normally follows Enter
        // or the loss of focus, so the test sends it.
        emit form.rvfscbb_1->lineEdit()->editingFinished();
        QTextCursor at(&form.Document().document());
        at.setPosition(1);
        EXPECT_EQ(TextStyleFormats::FromFormat(at.charFormat(), styles.at(0)).size, 10) << "no number: 10";
        // The selection is set again before the next control is used, so that a step does not
        // depend on what the conversion before it left selected.
        select(form, 0, 5);
        form.rvfscbb_1->setEditText("14");
        emit form.rvfscbb_1->lineEdit()->editingFinished();
        at.setPosition(1);
        EXPECT_EQ(TextStyleFormats::FromFormat(at.charFormat(), styles.at(0)).size, 14);

        // The installed fonts differ between machines, so the second entry is taken when there is
        // one, else the first, and the check compares with the name found there.
        const int courier = form.FontNameCombo->count() > 1 ? 1 : 0;
        const QString name = form.FontNameCombo->itemText(courier);
        select(form, 0, 5);
        form.FontNameCombo->setCurrentIndex(courier);
        // setCurrentIndex does not send activated, which QComboBox keeps for a choice by the user,
        // so it is sent by hand here and for the style list below.
        emit form.FontNameCombo->activated(courier);
        at.setPosition(1);
        EXPECT_EQ(TextStyleFormats::FromFormat(at.charFormat(), styles.at(0)).fontName, name.toStdString());

        select(form, 6, 11);
        form.actTextColor->trigger();
        at.setPosition(8);
        EXPECT_EQ(TextStyleFormats::FromFormat(at.charFormat(), styles.at(0)).color, clPurple);
        EXPECT_EQ(form.chosenColor, clPurple);
        // "Hello" was outside the selection and must still be black, although "chart" has just
        // been recoloured.
        at.setPosition(1);
        EXPECT_EQ(TextStyleFormats::FromFormat(at.charFormat(), styles.at(0)).color, clBlack);

        // a style chosen in the list replaces the run's style
        select(form, 0, 5);
        form.FontStylesCombo->setCurrentIndex(1);
        emit form.FontStylesCombo->activated(1);
        at.setPosition(1);
        // The run had size 14 and another font by now. A choice from the list replaces the whole
        // look, so nothing of those earlier steps may remain.
        EXPECT_TRUE(TextStyleFormats::FromFormat(at.charFormat(), styles.at(0)).sameLook(styles.at(1)));

        form.actBackgroundColor->trigger();
        form.ToolButtonOk->click();
    }));
    ColourChooser::install(nullptr);
    // The dialogs are opened with black for the text and white for the background, the colours in
    // force before either answer was applied.
    EXPECT_EQ(colours.started, (std::vector<TColor>{ clBlack, clWhite })) << "the dialogs start at the present colours";
    RichDocument document;
    ASSERT_TRUE(text().LoadInto(document));
    EXPECT_EQ(fromQColor(document.document().rootFrame()->frameFormat().background().color()), TColor(0xE0FFE0))
        << "the document's background is kept with its text";
}

TEST_F(ChartWithText, PasteContentsPastesTheClipboardsText) {
    RecordingClipboard clipboard;
    clipboard.setText(" pasted");
    EXPECT_TRUE(edit([this, &clipboard](TRichViewEditForm & form) {
        // The form is given the test's clipboard before the paste action runs, so the result does
        // not depend on what the desktop's clipboard holds.
        form.SetClipboard(&clipboard);
        form.show();
        form.rchvedt_1->moveCursor(QTextCursor::End);
        runner.script([](ModalForm & f) {
            auto & paste = dynamic_cast<TPasteContentForm &>(f);
            ASSERT_EQ(paste.FormatListBox->count(), 1);
            paste.FormatListBox->setCurrentRow(0);
            paste.OkButton->click();
        });
        form.actPasteContents->trigger();
        form.ToolButtonOk->click();
    }));
    EXPECT_EQ(storedText(), "Hello chart pasted");
}

// ---- tool bars, pictures, symbols, character case, export and the paste kinds -----------------

/*! The editor's tool button of \a action. */
QToolButton * buttonOf(TRichViewEditForm & form, QAction * action) {
    // widgetForAction gives null for an action that is not on this tool bar, and the cast passes
    // null on, so callers check for it.
    return qobject_cast<QToolButton *>(form.ToolBar2->widgetForAction(action));
}

TEST_F(ChartWithText, TheToolBarsOfferInsertionAndTheOptionsShowOrHideTheTableButtons) {
    const std::vector<std::string> captions = {
        "Table &Properties...", "&Delete Table", "Delete &Columns", "Delete R&ows", "Insert Column &Left",
        "Insert Row &Below", "Show &Grid Lines", "&All Borders", "&Bottom Border", "&Left Border", "&Right Border",
        "&Top Border", "&No Borders",
    };
    std::vector<bool> shownAtStart, shownAfterOn, shownAfterOff;
    auto shown = [](TRichViewEditForm & form) {
        std::vector<bool> v;
        for (QAction * a : form.TableButtons) {
            QToolButton * b = buttonOf(form, a);
            v.push_back(b != nullptr && b->isVisible());
        }
        return v;
    };
    EXPECT_FALSE(edit([&](TRichViewEditForm & form) {
        // The form is made wide enough for the whole tool bar. QToolBar hides buttons that do not
        // fit, and isVisible would then report them as missing for the wrong reason.
        form.resize(1700, 300);
        form.show();
        // Pending layout events are handled first, so that the visibility read below is that of
        // the finished tool bar.
        QApplication::processEvents();
        for (QAction * a : { form.actInsertPicture, form.actInsertSymbol, form.actInsertTable }) {
            QToolButton * b = buttonOf(form, a);
            ASSERT_NE(b, nullptr) << a->text().toStdString();
            EXPECT_TRUE(b->isVisible()) << a->text().toStdString();
            // The expected value depends on the action: picture and symbol can be used, while the
            // table button is visible but disabled.
            EXPECT_EQ(b->isEnabled(), a != form.actInsertTable) << a->text().toStdString();
        }
        EXPECT_EQ(form.actInsertPicture->text(), "&Picture...");
        EXPECT_EQ(form.actInsertSymbol->text(), "&Symbol...");
        EXPECT_EQ(form.actInsertTable->toolTip(), "Include table");
        EXPECT_EQ(form.actCharacterCase->text(), "Character Case");
        EXPECT_EQ(form.actExport->text(), "&Export...");
        ASSERT_EQ(form.TableButtons.size(), captions.size());
        for (std::size_t i = 0; i < captions.size(); ++i) {
            EXPECT_EQ(form.TableButtons[i]->text().toStdString(), captions[i]);
            EXPECT_EQ(form.TableButtons[i]->property("tag").toInt(), 10);
            EXPECT_FALSE(form.TableButtons[i]->isEnabled()) << captions[i];
        }
        shownAtStart = shown(form);

        // Options > "Show Table Properties": all thirteen shown, still disabled; off: all hidden
        runner.script([](ModalForm & f) {
            auto & options = dynamic_cast<TRichViewEditOptionsForm &>(f);
            EXPECT_FALSE(options.ShowTableButtonsCheck->isChecked());
            options.ShowTableButtonsCheck->click();
            options.OkButton->click();
        });
        form.ToolButtonOptions->click();
        QApplication::processEvents();
        shownAfterOn = shown(form);
        for (QAction * a : form.TableButtons)
            EXPECT_FALSE(buttonOf(form, a)->isEnabled());
        runner.script([](ModalForm & f) {
            auto & options = dynamic_cast<TRichViewEditOptionsForm &>(f);
            EXPECT_TRUE(options.ShowTableButtonsCheck->isChecked()) << "the form keeps the choice";
            options.ShowTableButtonsCheck->click();
            options.OkButton->click();
        });
        form.ToolButtonOptions->click();
        QApplication::processEvents();
        shownAfterOff = shown(form);
        form.ToolButtonCancel->click();
    }));
    // The start state is not the same as the switched-off state: three buttons are visible until
    // the options are confirmed, and switching off hides those three as well.
    EXPECT_EQ(std::count(shownAtStart.begin(), shownAtStart.end(), true), 3) << "ten of thirteen hidden at start";
    EXPECT_EQ(shownAfterOn, std::vector<bool>(13, true));
    EXPECT_EQ(shownAfterOff, std::vector<bool>(13, false));
    expectUnchanged();
}

TEST_F(ChartWithText, APictureFileIsInsertedAndKeptInTheStoredText) {
    test_support::TempFolder folder{ "text_editor_picture" };
    const std::string file = folder.str() + "/red.png";
    QImage red(12, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString(file)));
    ScriptedFileDialogs dialogs;
    ScriptedMessageBoxes boxes;
    // These services are set for the whole program and point to local objects, so they are taken
    // back after the edit, before the objects go out of scope.
    GuiServices::setFileDialogs(&dialogs);
    GuiServices::setMessageBoxes(&boxes);
    // The answers are used in the order they are queued, one for each trigger below: a missing
    // file, a cancelled dialog and the real picture. One message box answer is enough, because
    // only the first of them fails.
    dialogs.choose({ folder.str() + "/missing.png" });
    boxes.answer(mrOk);
    dialogs.cancel();
    dialogs.choose({ file });
    EXPECT_TRUE(edit([](TRichViewEditForm & form) {
        form.show();
        form.rchvedt_1->moveCursor(QTextCursor::End);
        form.actInsertPicture->trigger();   // not a picture: an error
        form.actInsertPicture->trigger();   // cancelled
        form.actInsertPicture->trigger();
        // a style or case change over the picture leaves it a picture
        select(form, 0, form.Document().document().characterCount() - 1);
        // The picture is held in the text as a single object character with an image format. Bold
        // and upper case run over it together with the letters, and treating it as an ordinary
        // character would lose the image.
        form.actBold->trigger();
        form.CharacterCaseMenu->actions().at(1)->trigger();
        form.ToolButtonOk->click();
    }));
    GuiServices::setFileDialogs(nullptr);
    GuiServices::setMessageBoxes(nullptr);
    ASSERT_EQ(dialogs.calls.size(), 3u);
    EXPECT_EQ(dialogs.calls[0].first, FileDialogs::Kind::OpenFile);
    EXPECT_EQ(dialogs.calls[0].second.defaultExt, "bmp");
    // Three dialogs but one message: cancelling the file dialog is not an error and stays silent.
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, "Cannot read the picture '" + folder.str() + "/missing.png'.");

    // the picture is part of the stored text: read back and drawn in red
    TRVTField copy = text();
    copy.Render();
    const QImage & picture = copy.Picture().picture();
    int redPixels = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            redPixels += picture.pixel(x, y) == qRgb(255, 0, 0);
    // The source is 12 x 10 pixels of pure red, so at least 120 such pixels must appear when it is
    // drawn. Fewer would mean that it was lost, scaled down or blended.
    EXPECT_GE(redPixels, 12 * 10);
    // U+FFFC is the character that stands for an embedded object in plain text. It follows the
    // letters, which the case change has turned into capitals.
    EXPECT_EQ(storedText(), "HELLO CHART\uFFFC");
}

TEST_F(ChartWithText, ASymbolChosenInItsFormIsInsertedAtTheCaret) {
    EXPECT_TRUE(edit([this](TRichViewEditForm & form) {
        form.show();
        form.rchvedt_1->moveCursor(QTextCursor::End);
        runner.script([](ModalForm & f) {
            auto & symbols = dynamic_cast<TInsertSymbolForm &>(f);
            const QList<QTableWidgetItem *> degree = symbols.SymbolGrid->findItems(QStringLiteral("\u00B0"),
                                                                                   Qt::MatchExactly);
            ASSERT_FALSE(degree.isEmpty());
            symbols.SymbolGrid->setCurrentItem(degree.front());
            EXPECT_EQ(symbols.CodeLabel->text(), "U+00B0");
            symbols.OkButton->click();
        });
        form.actInsertSymbol->trigger();
        // The form is opened a second time and cancelled, and the single degree sign in the stored
        // text shows that this inserts nothing.
        runner.script([](ModalForm & f) { dynamic_cast<TInsertSymbolForm &>(f).CancelButton->click(); });
        form.actInsertSymbol->trigger();
        form.ToolButtonOk->click();
    }));
    EXPECT_EQ(storedText(), "Hello chart\u00B0");
}

TEST_F(ChartWithText, CharacterCaseChangesTheSelectionKeepingItsRuns) {
    // The numbers are positions in the case menu. The starting text is "Hello chart. next ONE", so
    // the last row, which swaps the case of each letter, gives "hELLO CHART. NEXT one".
    const std::vector<std::pair<int, std::string>> table = {
        { 0, "hello chart. next one" }, { 1, "HELLO CHART. NEXT ONE" }, { 2, "Hello Chart. Next One" },
        { 3, "Hello chart. Next one" }, { 4, "hELLO CHART. NEXT one" },
    };
    for (const auto & row : table) {
        SetUp();
        EXPECT_TRUE(edit([&row](TRichViewEditForm & form) {
            typeAtEnd(form, ". next ONE");
            // Making the first six characters bold gives the text two runs, so the case change has
            // to work across a change of style.
            select(form, 0, 6);
            form.actBold->trigger();
            // characterCount also counts the closing paragraph mark, so one less is the end of the
            // text itself.
            select(form, 0, form.Document().document().characterCount() - 1);
            form.CharacterCaseMenu->actions().at(row.first)->trigger();
            EXPECT_TRUE(form.rchvedt_1->textCursor().hasSelection()) << "the changed text stays selected";
            form.ToolButtonOk->click();
        })) << row.second;
        EXPECT_EQ(storedText(), row.second);
        RichDocument document;
        ASSERT_TRUE(text().LoadInto(document));
        QTextCursor at(&document.document());
        // Position 2 lies in the bold part, which ends at 6, and position 9 lies beyond it. Both
        // must keep their weight although their letters were replaced.
        at.setPosition(2);
        EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold) << "the bold run stays bold";
        at.setPosition(9);
        EXPECT_NE(at.charFormat().fontWeight(), QFont::Bold);
    }
}

TEST_F(ChartWithText, ExportWritesTheTextAsHtmlPlainTextOrOpenDocument) {
    test_support::TempFolder folder{ "text_editor_export" };
    ScriptedFileDialogs dialogs;
    ScriptedMessageBoxes boxes;
    GuiServices::setFileDialogs(&dialogs);
    GuiServices::setMessageBoxes(&boxes);
    // The queued answers differ in the file name alone, so the format that is written has to
    // follow from its ending.
    for (const char * name : { "/t.htm", "/t.txt", "/t.odt" })
        dialogs.choose({ folder.str() + name });
    // The folder in this path does not exist, so the fourth export cannot open its file and has to
    // report that.
    dialogs.choose({ folder.str() + "/missing/t.txt" });
    boxes.answer(mrOk);
    EXPECT_FALSE(edit([](TRichViewEditForm & form) {
        for (int i = 0; i < 4; ++i)
            form.actExport->trigger();
        // Exporting does not count as a change to the object, and the editor can be cancelled
        // afterwards with the files already written.
        form.ToolButtonCancel->click();
    }));
    GuiServices::setFileDialogs(nullptr);
    GuiServices::setMessageBoxes(nullptr);
    EXPECT_EQ(dialogs.calls[0].second.defaultExt, "htm");
    EXPECT_EQ(dialogs.calls[0].first, FileDialogs::Kind::SaveFile);
    auto read = [&](const char * name) {
        std::ifstream in(folder.str() + name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    EXPECT_NE(read("/t.htm").find("Hello chart</span>"), std::string::npos) << read("/t.htm");
    EXPECT_EQ(read("/t.txt"), "Hello chart");
    // An OpenDocument file is a zip archive, and such an archive begins with the letters PK.
    EXPECT_EQ(read("/t.odt").substr(0, 2), "PK");
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, "Cannot write file '" + folder.str() + "/missing/t.txt'.");
}

TEST_F(ChartWithText, PasteContentsOffersEveryKindTheClipboardHoldsAndPastesIt) {
    RecordingClipboard clipboard;
    clipboard.setText(" plain");
    // In RTF, \'b0 is a character given by its hexadecimal code, here the degree sign, which has
    // to arrive as U+00B0 in the pasted text.
    clipboard.addMimeData("text/rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}} from {\\b RTF} 20 \\'b0C}");
    clipboard.addMimeData("text/html", "<b>bold</b> html");
    QImage blue(6, 4, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    QByteArray png;
    // The buffer writes into the byte array, which becomes the clipboard's PNG data. It has to be
    // opened for writing before the image is saved to it.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    blue.save(&buffer, "PNG");
    clipboard.addMimeData("image/png", png);
    // The clipboard's formats carry different texts on purpose, so the stored result shows which
    // one was really pasted. The HTML has no leading space, hence "chartbold".
    const std::vector<std::pair<std::string, std::string>> table = {
        { "Unformated Text", "Hello chart plain" },
        { "Rich Text Format", "Hello chart from RTF 20 \u00B0C" },
        { "RichView Text Format", "Hello chartbold html" },
        { "Bitmap", "Hello chart\uFFFC" },
    };
    for (const auto & row : table) {
        SetUp();
        EXPECT_TRUE(edit([&](TRichViewEditForm & form) {
            form.SetClipboard(&clipboard);
            form.show();
            form.rchvedt_1->moveCursor(QTextCursor::End);
            runner.script([&row](ModalForm & f) {
                auto & paste = dynamic_cast<TPasteContentForm &>(f);
                std::vector<std::string> lines;
                for (int i = 0; i < paste.FormatListBox->count(); ++i)
                    lines.push_back(paste.FormatListBox->item(i)->text().toStdString());
                EXPECT_EQ(lines, (std::vector<std::string>{ "Unformated Text", "Rich Text Format",
                                                            "RichView Text Format", "Bitmap" }));
                // The row is found by its caption, which ties the choice to the line that the
                // table names and not to a fixed position.
                paste.FormatListBox->setCurrentRow(
                    static_cast<int>(std::find(lines.begin(), lines.end(), row.first) - lines.begin()));
                paste.OkButton->click();
            });
            form.actPasteContents->trigger();
            form.ToolButtonOk->click();
        })) << row.first;
        EXPECT_EQ(storedText(), row.second) << row.first;
    }
}

TEST(TextEditor, ANewTextTakesTheEditorsWidthAndTheRecordAddsIt) {
    ChartModel chart;
    chart.width = 600;
    chart.height = 400;
    ChartInfos record(&chart, "Chart", 1);
    TextStyleCollection styles;
    ScriptedModalRunner runner;
    // The form is used directly here, without a record, and it lives on after the run so that its
    // editor's width can be read.
    TRichViewEditForm form(nullptr, runner);
    TRVTField field(&chart);
    runner.script([](ModalForm & f) {
        auto & editor = dynamic_cast<TRichViewEditForm &>(f);
        typeAtEnd(editor, "T = 20 C");
        editor.ToolButtonOk->click();
    });
    ASSERT_TRUE(form.EditField(field, styles, true));
    // The new field was given no size beforehand, so its width has to be the one that the editor
    // had.
    EXPECT_EQ(field.Width(), form.rchvedt_1->width());
    EXPECT_GT(field.Height(), 0);
    // The field is added once the edit has succeeded, and the text is then read back through the
    // record, as a later user of the chart would get it.
    record.AddTextField(field);
    RichDocument document;
    ASSERT_TRUE(record.GetTextField(0).LoadInto(document));
    EXPECT_EQ(document.plainText(), "T = 20 C");
    QTextCursor at(&document.document());
    at.setPosition(1);
    EXPECT_TRUE(TextStyleFormats::FromFormat(at.charFormat(), TextStyle()).sameLook(styles.at(0)))
        << "new text is typed in style 0";
}

} // namespace
