// The arrow properties dialog and the insert lines dialog, with their
// widget-free arrow and line lists, driven offscreen through the scripted
// modal runner, file dialogs and message boxes.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/gui/ChartModel.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/ScriptedFileDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "platform/gui/StringGrid.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_model/ChartLineSeries.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/styling/ArrowListEditor.h"
#include "post_processor/styling/ColourBoxWithNone.h"
#include "post_processor/styling/KnownTextSpinBox.h"
#include "post_processor/styling/LineListEditor.h"
#include "post_processor/styling/TArrowLinesProperties.h"
#include "post_processor/styling/TInsertLineForm.h"
#include "post_processor/styling/TLineStyleFrameOCol.h"
#include "tests/support/GuiTestApplication.h"
#include "tests/support/TempFolder.h"

using namespace PLATFORM;

namespace {

// The arrow ends 50 to the right of and 30 below its start. arrowFrom(12, 40) therefore ends at
// (62, 70), which is where the 70 in the dialog tests comes from.
TArrowLines arrowFrom(int x, int y) {
    return TArrowLines(x, y, x + 50, y + 30, 8, 8, 8); // tolerance as the head width gives it
}

// ---- arrows without widgets ----

TEST(ArrowListEditor, EntriesStoreHeadAndRemoval) {
    ArrowListEditor editor;
    // An empty list is turned down with false. The dialog test below sees the same rule from
    // outside: without arrows Execute gives mrCancel and no form is run.
    EXPECT_FALSE(editor.open({}));
    ASSERT_TRUE(editor.open({ arrowFrom(1, 2), arrowFrom(12, 40), arrowFrom(-3, 7) }));
    EXPECT_EQ((std::vector<std::string>{ "From.x: 1 From.y: 2", "From.x: 12 From.y: 40", "From.x: -3 From.y: 7" }),
              editor.entries());
    // Opening selects nothing, so a caller has to name a current arrow before it uses the calls
    // that take no index.
    EXPECT_EQ(-1, editor.current());

    // stored fields and pen come back as shown; the tolerance follows the new pen
    ArrowFields f = ArrowListEditor::fieldsOf(editor.arrows()[1]);
    f.fromX = 100;
    f.toY = 9;
    f.filled = true;
    f.headWidth = 3;
    ChartPen pen;
    pen.width = 4;
    pen.color = clRed;
    pen.style = psDash;
    editor.store(1, f, pen);
    const TArrowLines & a = editor.arrows()[1];
    EXPECT_EQ(100, a.start.x);
    EXPECT_EQ(9, a.end.y);
    EXPECT_TRUE(a.filled);
    EXPECT_EQ(4, a.penWidth);
    EXPECT_EQ(clRed, a.colour);
    EXPECT_EQ(psDash, a.penStyle);
    EXPECT_EQ(8, a.tolerance); // max(pen width + 4, head width)
    editor.store(7, f, pen);   // out of range: nothing

    // hiding the head zeroes it, showing it again sizes it from the pen
    editor.setCurrent(0);
    editor.setHeadVisible(false, 2);
    EXPECT_EQ(0, editor.arrows()[0].headWidth);
    EXPECT_EQ(0, editor.arrows()[0].headHeight);
    editor.setHeadVisible(true, 2);
    EXPECT_EQ(6, editor.arrows()[0].headWidth);
    EXPECT_EQ(6, editor.arrows()[0].headHeight);
    editor.setHeadVisible(true, 5); // already shown: unchanged
    EXPECT_EQ(6, editor.arrows()[0].headWidth);

    // removing the second of three selects the last remaining one
    const TArrowLines first = editor.arrows()[0], third = editor.arrows()[2];
    // The result is the row to select next. With rows 0, 1 and 2, removing row 1 gives 1 again,
    // where the former third arrow now stands.
    EXPECT_EQ(1, editor.removeArrow(1));
    ASSERT_EQ(2u, editor.arrows().size());
    EXPECT_TRUE(first.sameStoredValues(editor.arrows()[0]));
    EXPECT_TRUE(third.sameStoredValues(editor.arrows()[1]));
    // Removal also drops the current arrow, which was 0 before. Selecting the returned row is left
    // to the caller.
    EXPECT_EQ(-1, editor.current());
    editor.removeAll();
    // With no arrow left there is no row to select, hence -1.
    EXPECT_EQ(-1, editor.removeArrow(0));
}

TEST(ArrowListEditor, CommitPlacesRelativeArrowsAndClearingReportsAChange) {
    ArrowListEditor editor;
    // This arrow runs from (100, 50) to (150, 80). In a chart of 400 by 200 that makes the
    // fractions 0.25 and 0.25 for its start and 0.375 and 0.4 for its end.
    TArrowLines relative = arrowFrom(100, 50);
    relative.relative = true;
    relative.relX1 = 0.25;
    editor.open({ relative, arrowFrom(10, 10) });
    std::vector<TArrowLines> chart;
    // A size of 0 cannot be divided by, so the fraction set by hand has to survive this first
    // commit.
    editor.commit(chart, 0, 0); // a chart never shown: fractions stay
    EXPECT_EQ(0.25, chart[0].relX1);
    editor.commit(chart, 400, 200);
    // Two commits went into the same list and it still holds two arrows: commit replaces the
    // chart's arrows and does not append to them.
    ASSERT_EQ(2u, chart.size());
    EXPECT_DOUBLE_EQ(0.25, chart[0].relX1);
    EXPECT_DOUBLE_EQ(0.25, chart[0].relY1);
    EXPECT_DOUBLE_EQ(150.0 / 400, chart[0].relX2);
    EXPECT_DOUBLE_EQ(80.0 / 200, chart[0].relY2);
    EXPECT_EQ(0.0, chart[1].relX1); // not relative: untouched

    // the window's "Delete all" reports whether the chart changed
    EXPECT_TRUE(ArrowListEditor::clearArrows(chart));
    EXPECT_TRUE(chart.empty());
    EXPECT_FALSE(ArrowListEditor::clearArrows(chart));
}

// ---- the arrow dialog ----

std::vector<int> g_selections;
// Matches the function pointer the dialog calls when its selection changes and notes each index in
// order. A null window is noted as -100, a value no test expects, so a lost window pointer makes
// the comparison fail.
int recordSelection(int index, void * window) {
    g_selections.push_back(window ? index : -100);
    return 1;
}

// Gives every test a current chart with three arrows and an empty list of noted selections. The
// chart's size of 400 by 200 is what relative arrows are divided by on OK.
class ArrowDialogTest : public ::testing::Test {
protected:
    ArrowDialogTest() : manager(store) {
        const int index = manager.AddChart("Arrows", 1);
        manager.SetCurrentChart(manager.GetChart(index));
        manager.GetCurrentChart()->width = 400;
        manager.GetCurrentChart()->height = 200;
        arrows() = { arrowFrom(1, 2), arrowFrom(12, 40), arrowFrom(30, 60) };
        g_selections.clear();
    }
    // Looks the list up through the manager on each call and returns a reference, so the tests
    // both fill the chart's arrows and read them back through it.
    std::vector<TArrowLines> & arrows() { return manager.GetCurrentChartInfos().GetArrowLines(); }

    test_support::TempFolder folder;
    // Has to stand between the folder it writes to and the manager that is built from it, because
    // members are constructed in this order and destroyed in reverse.
    IniSettingsStore         store{ kurvexRegistryKey(), folder.str() };
    ChartManager             manager;
    ScriptedModalRunner      runner;
    // Only its address matters: it serves as the window pointer handed back to recordSelection.
    int                      window = 0;
};

TEST_F(ArrowDialogTest, ListsArrowsAndOkWithoutSelectionCopiesThemBack) {
    const std::vector<TArrowLines> before = arrows();
    TArrowLinesProperties dialog(nullptr, &recordSelection, &window, runner);
    // The script is queued here and runs inside Execute, when the dialog hands its form to the
    // runner. The expectations in it therefore see the open dialog, and closeWith decides what
    // Execute returns.
    runner.script([&](ModalForm & form) {
        ASSERT_EQ(3, dialog.ListBoxArrows->count());
        EXPECT_EQ("From.x: 12 From.y: 40", dialog.ListBoxArrows->item(1)->text().toStdString());
        EXPECT_TRUE(dialog.ListBoxArrows->selectedItems().isEmpty());
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Arrow Properties");
        form.closeWith(mrOk);
    });
    EXPECT_EQ(mrOk, dialog.Execute(manager, -1));
    ASSERT_EQ(before.size(), arrows().size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_TRUE(before[i].sameStoredValues(arrows()[i])) << i;
    EXPECT_EQ(std::vector<int>{ -1 }, g_selections); // the mark is cleared on closing

    // a chart without arrows shows nothing
    arrows().clear();
    TArrowLinesProperties empty(nullptr, &recordSelection, &window, runner);
    EXPECT_EQ(mrCancel, empty.Execute(manager, -1));
    // The runner has still seen one form only, the one from the first dialog. The second call
    // returned without opening anything, which is why no script was queued for it.
    EXPECT_TRUE(runner.forms.size() == 1);
}

TEST_F(ArrowDialogTest, EditsGoToTheChartOnOkOnly) {
    // The same edits are made twice, first cancelled and then confirmed. The arrows are set anew
    // in each pass so that the second does not build on the first.
    for (int closing : { int(mrCancel), int(mrOk) }) {
        arrows() = { arrowFrom(1, 2), arrowFrom(12, 40), arrowFrom(30, 60) };
        const std::vector<TArrowLines> before = arrows();
        TArrowLinesProperties dialog(nullptr, &recordSelection, &window, runner);
        runner.script([&](ModalForm & form) {
            dialog.ListBoxArrows->setCurrentRow(1);
            // Setting the row from code is no mouse click, so the click handler is called directly
            // to make the dialog show the arrow.
            dialog.ListBoxArrowsClick();
            EXPECT_TRUE(dialog.GroupBoxArrowProps->isVisibleTo(&dialog));
            EXPECT_EQ("12", dialog.edt_FromX->text().toStdString());
            EXPECT_EQ("70", dialog.edt_ToY->text().toStdString());
            EXPECT_FALSE(dialog.edt_FromX->isEnabled());
            EXPECT_EQ(8, dialog.spedt_Width->value());
            // hide the head, fill it, widen the line: the sample follows
            dialog.CheckBoxArrowVisible->click();
            EXPECT_EQ(0, dialog.spedt_Width->value());
            EXPECT_EQ(0, dialog.spedt_Height->value());
            dialog.CheckBoxFilled->click();
            EXPECT_TRUE(dialog.editor().sample().filled);
            dialog.LineStyleFrameOCol1->LineWidthEdit->setValue(3);
            EXPECT_EQ(3, dialog.editor().sample().penWidth);
            // Only marks the arrow as relative. The fractions are worked out when OK commits the
            // list with the chart's size.
            dialog.CheckBoxRelative->click();
            // showing another arrow stores the shown one first
            dialog.ListBoxArrows->setCurrentRow(2);
            dialog.ListBoxArrowsClick();
            EXPECT_EQ(3, dialog.editor().arrows()[1].penWidth);
            EXPECT_EQ(1, dialog.pen().width); // the pen shows arrow 2 now
            // This edit is left in the widgets with no further selection to store it, so the check
            // of arrow 2 at the end proves that OK stores the shown arrow as well.
            dialog.spedt_Height->setValue(12);
            form.closeWith(closing);
        });
        EXPECT_EQ(closing, dialog.Execute(manager, -1));
        // Arrow 1, arrow 2, then -1 on closing. The mark in the window has to go after Cancel just
        // as after OK.
        EXPECT_EQ((std::vector<int>{ 1, 2, -1 }), g_selections);
        g_selections.clear();
        if (closing == mrCancel) {
            for (std::size_t i = 0; i < before.size(); ++i)
                EXPECT_TRUE(before[i].sameStoredValues(arrows()[i])) << i;
            continue;
        }
        const TArrowLines & a = arrows()[1];
        EXPECT_FALSE(a.visible);
        EXPECT_EQ(0, a.headWidth);
        EXPECT_TRUE(a.filled);
        EXPECT_EQ(3, a.penWidth);
        EXPECT_TRUE(a.relative);
        // Start and end are divided by the matching side: 12 / 400 = 0.03 across and 70 / 200 =
        // 0.35 down.
        EXPECT_DOUBLE_EQ(12.0 / 400, a.relX1); // placed from the chart's size on OK
        EXPECT_DOUBLE_EQ(70.0 / 200, a.relY2);
        EXPECT_EQ(12, arrows()[2].headHeight); // the selected arrow is stored on OK
    }
}

TEST_F(ArrowDialogTest, DeletingSelectedAndAll) {
    const TArrowLines first = arrows()[0], third = arrows()[2];
    TArrowLinesProperties dialog(nullptr, &recordSelection, &window, runner);
    runner.script([&](ModalForm & form) {
        dialog.DeleteSelected->trigger(); // nothing selected: nothing deleted
        EXPECT_EQ(3, dialog.ListBoxArrows->count());
        dialog.ListBoxArrows->setCurrentRow(1);
        dialog.ListBoxArrowsClick();
        // After the deletion the former third arrow takes row 1. Had this pending edit been stored
        // by row, it would have landed on that arrow; the comparison with the copy of the third
        // arrow at the end rules this out.
        dialog.CheckBoxFilled->click(); // not stored: the arrow goes
        dialog.DeleteSelected->trigger();
        ASSERT_EQ(2, dialog.ListBoxArrows->count());
        EXPECT_EQ(1, dialog.ListBoxArrows->currentRow());
        EXPECT_EQ("From.x: 30 From.y: 60", dialog.ListBoxArrows->item(1)->text().toStdString());
        EXPECT_EQ("30", dialog.edt_FromX->text().toStdString());
        form.closeWith(mrOk);
    });
    EXPECT_EQ(mrOk, dialog.Execute(manager, -1));
    ASSERT_EQ(2u, arrows().size());
    EXPECT_TRUE(first.sameStoredValues(arrows()[0]));
    EXPECT_TRUE(third.sameStoredValues(arrows()[1]));

    // Works on the two arrows the first dialog left in the chart, and again only the OK brings the
    // empty list back to it.
    TArrowLinesProperties all(nullptr, &recordSelection, &window, runner);
    runner.script([&](ModalForm & form) {
        all.DeleteAll->trigger();
        EXPECT_EQ(0, all.ListBoxArrows->count());
        form.closeWith(mrOk);
    });
    EXPECT_EQ(mrOk, all.Execute(manager, 0));
    EXPECT_TRUE(arrows().empty());
}

// ---- lines without widgets ----

KX::Chart2DLine line(bool vertical, double position, double begin, double end, bool full = false) {
    KX::Chart2DLine l;
    l.vertical = vertical;
    l.position = position;
    l.firstEnd = begin;
    l.secondEnd = end;
    l.fullRange = full;
    l.name = "Line";
    return l;
}

/*! The chart-line series of the chart as (position, begin, end) texts, in order. */
std::vector<std::string> shownLines(const ChartModel & chart) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < chart.seriesCount(); ++i) {
        const ChartSeries & s = chart.series(i);
        // The data series of the chart is passed over, so a chart without lines gives an empty
        // list although it still has a series.
        if (!ChartSeriesHelpers::IsLineSeries(s))
            continue;
        std::ostringstream t;
        // The direction is not stored in the series but read from its points: equal x values mean
        // vertical. The line at x 10 from 0 to 40 becomes "V 10 0 40".
        const bool vertical = s.xValues()[0] == s.xValues()[1];
        if (vertical)
            t << "V " << s.xValues()[0] << ' ' << s.yValues()[0] << ' ' << s.yValues()[1];
        else
            t << "H " << s.yValues()[0] << ' ' << s.xValues()[0] << ' ' << s.xValues()[1];
        out.push_back(t.str());
    }
    return out;
}

// A chart with one data series and three lines. The horizontal line comes first in the list on
// purpose, so that a test can see the vertical ones being moved in front of it.
class LineTest : public ::testing::Test {
protected:
    LineTest() {
        LineSeries & data = chart.addSeries("data");
        data.addXY(0, 0);
        data.addXY(100, 50);
        // These ranges are set by hand because a full-length line takes its ends from the axis: a
        // horizontal one then runs from 0 to 100.
        chart.axis(AxisKind::Bottom).setMinMax(0, 100);
        chart.axis(AxisKind::Left).setMinMax(-5, 50);
        lines = { line(false, 20, 0, 100), line(true, 10, 0, 40), line(true, 60, 5, 45) };
        // UpdateLineSeries gets a copy, so whatever it does to its argument, the tests start from
        // the lines as written above.
        std::vector<KX::Chart2DLine> shown = lines;
        ChartLineSeries::UpdateLineSeries(chart, shown);
    }
    ChartModel                   chart;
    std::vector<KX::Chart2DLine> lines;
};

TEST_F(LineTest, EditorSortsEntriesAndKeepsLinesInOrder) {
    LineListEditor editor;
    editor.open(&chart, lines);
    ASSERT_EQ(2u, editor.sheet(LineListEditor::Vertical).lines.size());
    ASSERT_EQ(1u, editor.sheet(LineListEditor::Horizontal).lines.size());
    EXPECT_EQ(10.0, editor.sheet(LineListEditor::Vertical).position); // from the first vertical line
    EXPECT_EQ(40.0, editor.sheet(LineListEditor::Vertical).end);

    const LineListEditor::Sheet h = LineListEditor::Horizontal;
    // The cases run in this order on one editor. Refused and ignored texts leave the values alone,
    // so "20" still equals the position of the first horizontal line and counts as unchanged. The
    // last two leave begin 10 and end 2 for the insert below.
    struct EntryCase {
        LineListEditor::Field field;
        const char *          text;
        LineListEditor::Entry result;
    } cases[] = {
        { LineListEditor::Begin, "abc", LineListEditor::Refused },
        { LineListEditor::Begin, "", LineListEditor::Refused },
        { LineListEditor::Begin, "12abc", LineListEditor::Refused },
        { LineListEditor::Position, " ", LineListEditor::Ignored },
        { LineListEditor::Position, "abc", LineListEditor::Refused },
        { LineListEditor::Position, "20", LineListEditor::Unchanged },
        { LineListEditor::Begin, "10", LineListEditor::Stored },
        { LineListEditor::End, "2e0", LineListEditor::Stored },
    };
    for (const EntryCase & c : cases)
        EXPECT_EQ(c.result, editor.enter(h, c.field, c.text)) << c.text;
    // No line has been inserted or moved so far; the stored entries alone count as a change.
    EXPECT_TRUE(editor.changed());

    // begin above end is put in order
    editor.insert(h, clRed, 3);
    const KX::Chart2DLine & added = editor.sheet(h).lines.back();
    EXPECT_EQ(2.0, added.firstEnd);
    EXPECT_EQ(10.0, added.secondEnd);
    EXPECT_EQ(clRed, added.colour);
    // Rows count from 1, as row 0 is the header. The second horizontal line, index 1 in the list,
    // is therefore row 2.
    EXPECT_EQ(2, editor.sheet(h).selectedRow);
    // The chart keeps its lines in the order they were drawn, with the new one at the end. Sorting
    // by direction shows only in the sheets and in the result of finish().
    EXPECT_EQ((std::vector<std::string>{ "H 20 0 100", "V 10 0 40", "V 60 5 45", "H 20 2 10" }), shownLines(chart));

    // a moved line turns black and thin; a full-range line spans the axis
    editor.setMaxLength(h, true);
    editor.enter(h, LineListEditor::Position, "30");
    EXPECT_EQ(0.0, editor.sheet(h).begin);
    EXPECT_EQ(100.0, editor.sheet(h).end);
    // Row 2 is the line just inserted in red with width 3, which makes the change to black and
    // width 1 visible. It also takes over the full range entered above.
    ASSERT_TRUE(editor.move(h, 2));
    EXPECT_EQ(0u, editor.sheet(h).lines[1].colour);
    EXPECT_EQ(1, editor.sheet(h).lines[1].width);
    EXPECT_EQ("H 30 0 100", shownLines(chart).back());
    // With two lines the rows 1 and 2 hold lines and row 3 is the blank one. Calls for the header
    // or the blank row return false.
    EXPECT_FALSE(editor.move(h, 3)); // the empty last row
    EXPECT_FALSE(editor.remove(h, 0)); // the header
    EXPECT_FALSE(editor.setWidth(h, 3, 4));
    EXPECT_TRUE(editor.setWidth(h, 1, 4));

    // OK: vertical lines first
    std::vector<KX::Chart2DLine> result = lines;
    EXPECT_TRUE(editor.finish(result));
    ASSERT_EQ(4u, result.size());
    EXPECT_TRUE(result[0].vertical && result[1].vertical);
    EXPECT_FALSE(result[2].vertical || result[3].vertical);
    EXPECT_EQ(4, result[2].width);
}

TEST_F(LineTest, CancelRestoresAndLoadingCountsAsChange) {
    LineListEditor editor;
    editor.open(&chart, lines);
    const std::vector<std::string> before = shownLines(chart);
    editor.removeAll(LineListEditor::Vertical);
    // Together with the call above this takes all three lines off the chart while the editor is
    // still open, so edits show at once and cancel() has something to put back.
    editor.remove(LineListEditor::Horizontal, 1);
    EXPECT_TRUE(shownLines(chart).empty());
    editor.cancel();
    EXPECT_EQ(before.size(), shownLines(chart).size());

    test_support::TempFolder folder;
    const std::string file = folder.str() + "/two.lid";
    // The stream is a temporary and is closed at the end of this statement, so the file is
    // complete before it is loaded. The second line entry has four numbers where the first has
    // six, and the shorter form has to load too.
    std::ofstream(file) << "NumVerticalLines= 1\n7 1 2 0 2 255\nNumHorizontalLines= 1\n3 4 5 0\n";
    LineListEditor loading;
    loading.open(&chart, lines);
    std::string error;
    ASSERT_TRUE(loading.load(ZBL::Path(file), error)) << error;
    EXPECT_TRUE(loading.changed()); // the chart shows the file's lines now
    EXPECT_EQ((std::vector<std::string>{ "V 7 1 2", "H 3 4 5" }), shownLines(chart));
    // One data series plus the two lines from the file; the three lines shown before are gone.
    EXPECT_EQ(3u, chart.seriesCount()); // the data series stays
}

// ---- the insert lines dialog ----

class InsertLineDialogTest : public LineTest {
protected:
    std::vector<KX::Chart2DLine> chartLines() {
        std::vector<KX::Chart2DLine> out;
        ChartLineSeries::ReadLinesFromChart(chart, out);
        return out;
    }
    // Setting a text from code does not emit editingFinished, so the signal is sent by hand to act
    // like a user leaving the edit.
    static void leave(QLineEdit * edit, const char * text) {
        edit->setText(QString::fromLatin1(text));
        emit edit->editingFinished();
    }
    test_support::TempFolder folder;
    ScriptedModalRunner      runner;
    ScriptedFileDialogs      files;
    ScriptedMessageBoxes     boxes;
};

TEST_F(InsertLineDialogTest, GridsAndOkOrder) {
    TInsertLineForm dialog(nullptr, nullptr, runner, files, boxes);
    runner.script([&](ModalForm & form) {
        // A grid has a header row, one row per line and an empty last row: 1 + 2 + 1 = 4 for the
        // vertical lines and 1 + 1 + 1 = 3 for the horizontal one.
        EXPECT_EQ(4, dialog.VerticalShowGrid->RowCount());
        EXPECT_EQ(3, dialog.HorizShowGrid->RowCount());
        // Cells takes the column first and then the row. Column 0 numbers the lines from 0, so row
        // 2 shows 1; columns 1 to 3 hold position, begin and end.
        EXPECT_EQ("1", dialog.VerticalShowGrid->Cells(0, 2));
        EXPECT_EQ("60", dialog.VerticalShowGrid->Cells(1, 2));
        EXPECT_EQ("45", dialog.VerticalShowGrid->Cells(3, 2));
        EXPECT_EQ("", dialog.VerticalShowGrid->Cells(1, 3));
        EXPECT_EQ(dialog.VerticalSheet, dialog.InsertPageControl->currentWidget());
        EXPECT_EQ("10", dialog.XPosEdit->text().toStdString()); // row 1 is read
        EXPECT_FALSE(dialog.InsertPageControl->isTabVisible(2));
        form.closeWith(mrOk);
    });
    // Execute tells whether something changed, not which button was used, so an OK without edits
    // gives false. The list is still put in order, with the vertical lines first.
    EXPECT_FALSE(dialog.Execute(&chart, lines)); // nothing changed
    ASSERT_EQ(3u, lines.size());
    EXPECT_TRUE(lines[0].vertical && lines[1].vertical);
    EXPECT_EQ(60.0, lines[1].position);
    EXPECT_FALSE(lines[2].vertical);
}

TEST_F(InsertLineDialogTest, InsertingInOrderAndCancelPutsTheLinesBack) {
    const std::vector<KX::Chart2DLine> before = lines;
    const std::vector<std::string> shownBefore = shownLines(chart);
    TInsertLineForm dialog(nullptr, nullptr, runner, files, boxes);
    runner.script([&](ModalForm & form) {
        dialog.InsertPageControl->setCurrentWidget(dialog.HorizontalSheet);
        dialog.spedt_LineWidth->setValue(3); // row 1 holds a line: it gets wider
        // Enter ends an entry without closing the dialog
        dialog.YPosEdit->clear();
        // Typed as real keys, because Return could otherwise reach the dialog's default button.
        // The modal result still being mrNone shows that it did not.
        QTest::keyClicks(dialog.YPosEdit, "25");
        QTest::keyClick(dialog.YPosEdit, Qt::Key_Return);
        EXPECT_EQ(25.0, dialog.editor().sheet(LineListEditor::Horizontal).position);
        EXPECT_EQ(mrNone, form.modalResult());
        leave(dialog.XBeginEdit, "10");
        leave(dialog.XEndEdit, "2");
        dialog.InsertHorizButton->click();
        EXPECT_EQ("2", dialog.XBeginEdit->text().toStdString());
        EXPECT_EQ("10", dialog.XEndEdit->text().toStdString());
        EXPECT_EQ(4, dialog.HorizShowGrid->RowCount());
        EXPECT_EQ("2", dialog.HorizShowGrid->Cells(2, 2));
        EXPECT_EQ(2, dialog.HorizShowGrid->Row());
        EXPECT_EQ("H 25 2 10", shownLines(chart).back());
        // letters are refused: the stored value shows again
        leave(dialog.XBeginEdit, "abc");
        EXPECT_EQ("2", dialog.XBeginEdit->text().toStdString());
        // an empty edit inserts nothing
        leave(dialog.XEndEdit, "");
        // Clearing from code ends no entry, so the editor has not been told about it. The Insert
        // button has to look at the text of the edit itself to refuse here.
        dialog.YPosEdit->clear();
        dialog.InsertHorizButton->click();
        EXPECT_EQ(4, dialog.HorizShowGrid->RowCount());
        // the full axis: range shown, edits locked
        dialog.HorizSetMaxLengthCheck->click();
        EXPECT_EQ("0", dialog.XBeginEdit->text().toStdString());
        EXPECT_EQ("100", dialog.XEndEdit->text().toStdString());
        EXPECT_FALSE(dialog.XBeginEdit->isEnabled());
        dialog.InsertPageControl->setCurrentWidget(dialog.VerticalSheet);
        dialog.DeleteAllVertButton->click();
        EXPECT_EQ(2, dialog.VerticalShowGrid->RowCount());
        form.closeWith(mrCancel);
    });
    // After a width change, an insert and a deletion of all vertical lines, Cancel has to return
    // false and give back both the caller's list and the chart, series by series in the old order.
    EXPECT_FALSE(dialog.Execute(&chart, lines));
    ASSERT_EQ(before.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(before[i].position, lines[i].position);
    EXPECT_EQ(shownBefore, shownLines(chart));
}

TEST_F(InsertLineDialogTest, WidthOfTheEmptyRowAndMoveMakeBlackLines) {
    // lines[1] is the first vertical line, so it is row 1 of the sheet that opens and its colour
    // and width fill the widgets at the start.
    lines[1].colour = clRed;
    lines[1].width = 3;
    TInsertLineForm dialog(nullptr, nullptr, runner, files, boxes);
    runner.script([&](ModalForm & form) {
        EXPECT_EQ(3, dialog.spedt_LineWidth->value());
        EXPECT_EQ(clRed, dialog.clrbx_col->selectedColour());
        dialog.VerticalShowGrid->setCurrentCell(3, 1); // the empty row
        dialog.ReadVerticalSelection();
        // The selected row holds no line, so this width has nothing to change and the editor must
        // not report a change.
        dialog.spedt_LineWidth->setValue(4);
        EXPECT_FALSE(dialog.editor().changed());
        dialog.VerticalShowGrid->setCurrentCell(1, 1);
        dialog.ReadVerticalSelection();
        leave(dialog.XPosEdit, "15");
        // The line was red with width 3; moving it to 15 leaves it black with width 1, whatever
        // the widgets show.
        dialog.MoveVertButton->click();
        form.closeWith(mrOk);
    });
    EXPECT_TRUE(dialog.Execute(&chart, lines));
    EXPECT_EQ(15.0, lines[0].position);
    EXPECT_EQ(0u, lines[0].colour);
    EXPECT_EQ(1, lines[0].width);
}

// An edit left with a text that is no number shows its value again; the
// Insert or Move that follows makes no line of that value without a word.
TEST_F(InsertLineDialogTest, AnEntryThatIsNoNumberMakesNoLineOfTheValueBefore) {
    const struct {
        const char * text;
        bool         vertical;
        int          field; // 0 position, 1 begin, 2 end
        bool         move;
    } cases[] = {
        { "nan", true, 0, false },  { "NaN", true, 1, false }, { "inf", false, 0, false },
        { "-inf", false, 2, false }, { "1e400", true, 0, false }, { "abc", false, 1, false },
        { "nan", true, 0, true },   { "nan", false, 2, true },
    };
    for (const auto & c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.vertical ? " vertical" : " horizontal") + " field " +
                     std::to_string(c.field) + (c.move ? " move" : " insert"));
        // Each case edits its own copy and ends with Cancel, so the next one finds the fixture's
        // lines and chart as they were.
        std::vector<KX::Chart2DLine> edited = lines;
        boxes.calls.clear();
        TInsertLineForm dialog(nullptr, nullptr, runner, files, boxes);
        runner.script([&](ModalForm & form) {
            const bool v = c.vertical;
            dialog.InsertPageControl->setCurrentWidget(v ? dialog.VerticalSheet : dialog.HorizontalSheet);
            QLineEdit * edits[3] = { v ? dialog.XPosEdit : dialog.YPosEdit, v ? dialog.YBeginEdit : dialog.XBeginEdit,
                                     v ? dialog.YEndEdit : dialog.XEndEdit };
            StringGrid * grid = v ? dialog.VerticalShowGrid : dialog.HorizShowGrid;
            QPushButton * button = c.move ? (v ? dialog.MoveVertButton : dialog.MoveHorizButton)
                                          : (v ? dialog.InsertVertButton : dialog.InsertHorizButton);
            const int rows = grid->RowCount();
            // Rows, series and text are noted before the bad entry, as they are what the refused
            // click has to leave untouched.
            const std::vector<std::string> shown = shownLines(chart);
            const std::string before = edits[c.field]->text().toStdString();
            leave(edits[c.field], c.text);
            EXPECT_EQ(before, edits[c.field]->text().toStdString()) << "the stored value shows again";
            // Qt can send this signal twice for one entry, on Return and again when the focus
            // leaves. The edit now shows the old valid number, and this second signal must not
            // pass for a new entry that lifts the hold.
            emit edits[c.field]->editingFinished(); // the same entry ends once more
            // Queued before the click, since the click is what brings up the message box.
            boxes.answer(mrOk);
            button->click();
            EXPECT_EQ(rows, grid->RowCount());
            EXPECT_EQ(shown, shownLines(chart));
            ASSERT_EQ(1u, boxes.calls.size());
            EXPECT_NE(std::string::npos, boxes.calls[0].text.find(std::string("\"") + c.text + "\" is no number"));
            // told once: the value shown is then the user's choice
            if (!c.move) {
                button->click();
                EXPECT_EQ(rows + 1, grid->RowCount());
            }
            // a new value ends the hold
            leave(edits[c.field], "7");
            button->click();
            EXPECT_EQ(1u, boxes.calls.size());
            form.closeWith(mrCancel);
        });
        dialog.Execute(&chart, edited);
    }
}

TEST_F(InsertLineDialogTest, DeletingEveryLineLeavesTheDataSeries) {
    IniSettingsStore store{ kurvexRegistryKey(), folder.str() };
    ChartManager charts(store);
    // This test gives the dialog a data manager, where the others pass null. It refers to the
    // chart manager above, so that one has to be declared first.
    DimDataManager data{ &charts };
    TInsertLineForm dialog(nullptr, &data, runner, files, boxes);
    runner.script([&](ModalForm & form) {
        // Clears the sheet of vertical lines only. The horizontal line has to be deleted on its
        // own page before the list is empty.
        dialog.DeleteAllVertButton->click();
        dialog.InsertPageControl->setCurrentWidget(dialog.HorizontalSheet);
        dialog.HorizShowGrid->setCurrentCell(1, 1);
        dialog.DeleteHorizButton->click();
        EXPECT_EQ(2, dialog.HorizShowGrid->RowCount());
        form.closeWith(mrOk);
    });
    EXPECT_TRUE(dialog.Execute(&chart, lines));
    EXPECT_TRUE(lines.empty());
    // Deleting lines must take only the line series from the chart; the measured data stays as its
    // single series.
    ASSERT_EQ(1u, chart.seriesCount());
    EXPECT_EQ("data", chart.series(0).title);
}

TEST_F(InsertLineDialogTest, SavedListsLoadBackAndMarkTheChartChanged) {
    const std::string file = folder.str() + "/lines.lid";
    TInsertLineForm saving(nullptr, nullptr, runner, files, boxes);
    // The chosen name has no ending, yet the file is read below as lines.lid: the dialog adds it.
    files.choose({ folder.str() + "/lines" });
    runner.script([&](ModalForm & form) {
        saving.SaveButton->click();
        // Saving does not depend on OK; the file is there although the dialog is cancelled.
        form.closeWith(mrCancel);
    });
    saving.Execute(&chart, lines);
    ASSERT_EQ(1u, files.calls.size());
    EXPECT_EQ(FileDialogs::Kind::SaveFile, files.calls[0].first);
    EXPECT_EQ("Save Line List File", files.calls[0].second.title);
    EXPECT_EQ("Line List Files| *.lid", files.calls[0].second.filter);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // Each direction starts with its number of lines, followed by one row per line beginning with
    // position, begin and end. The vertical ones come first although the list started with the
    // horizontal line.
    EXPECT_EQ("NumVerticalLines= 2\n10 0 40 0 1 0\n60 5 45 0 1 0\nNumHorizontalLines= 1\n20 0 100 0 1 0\n",
              text.str());

    // a chart without lines loads them; the load alone counts as a change
    ChartModel other;
    other.addSeries("data").addXY(0, 0);
    std::vector<KX::Chart2DLine> none;
    TInsertLineForm loading(nullptr, nullptr, runner, files, boxes);
    files.choose({ file });
    runner.script([&](ModalForm & form) {
        loading.LoadButton->click();
        EXPECT_EQ(4, loading.VerticalShowGrid->RowCount());
        form.closeWith(mrOk);
    });
    EXPECT_TRUE(loading.Execute(&other, none));
    // The scripted dialogs keep their calls across both forms, so the save is entry 0 and this
    // load is entry 1.
    EXPECT_EQ("Open Line List File", files.calls[1].second.title);
    EXPECT_EQ("*.lid", files.calls[1].second.fileName);
    ASSERT_EQ(3u, none.size());
    EXPECT_EQ((std::vector<std::string>{ "V 10 0 40", "V 60 5 45", "H 20 0 100" }), shownLines(other));

    // a damaged file: what was read shows, and the message names file and line
    std::ofstream(file) << "NumVerticalLines= 2\n1 2 3 0\nbroken\nNumHorizontalLines= 0\n";
    TInsertLineForm damaged(nullptr, nullptr, runner, files, boxes);
    files.choose({ file });
    boxes.answer(mrOk);
    runner.script([&](ModalForm & form) {
        damaged.LoadButton->click();
        form.closeWith(mrOk);
    });
    std::vector<KX::Chart2DLine> some;
    damaged.Execute(&other, some);
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_NE(std::string::npos, boxes.calls[0].text.find(file));
    EXPECT_NE(std::string::npos, boxes.calls[0].text.find("line 3"));
    ASSERT_EQ(1u, some.size());
    EXPECT_EQ(1.0, some[0].position);
}

} // namespace
