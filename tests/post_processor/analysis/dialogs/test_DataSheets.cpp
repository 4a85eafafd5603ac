// The data sheets of time series, approximations, profiles and fields:
// their widget-free models on small data sets with known answers, and the
// forms driven offscreen through scripted runners, boxes and clipboard.

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidgetItem>
#include <QTest>

#include <gtest/gtest.h>

#include "base/Unit.h"
#include "base/UnitVector.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/Clipboard.h"
#include "platform/gui/ColorGridSeries.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/ScriptedFileDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "post_processor/analysis/dialogs/AnalysisSheets.h"
#include "post_processor/analysis/dialogs/ApproSheetModel.h"
#include "post_processor/analysis/dialogs/FieldSheetModel.h"
#include "post_processor/analysis/dialogs/ProfileSheetModel.h"
#include "post_processor/analysis/dialogs/SeriesSheetModel.h"
#include "post_processor/analysis/dialogs/TApproSheetForm.h"
#include "post_processor/analysis/dialogs/TSpreadsh3DForm.h"
#include "post_processor/analysis/dialogs/TSpreadsh4DForm.h"
#include "post_processor/analysis/dialogs/TSpreadsheetForm.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_data/dialogs/DataGrid.h"
#include "post_processor/chart_data/dialogs/TCutSelect3DDlg.h"
#include "post_processor/chart_data/dialogs/TCutSelectDlg.h"
#include "post_processor/data/ApproxiOutp.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/data/Dim4DOutp.h"
#include "tests/support/GuiTestApplication.h"

using PLATFORM::mrCancel;
using PLATFORM::mrNo;
using PLATFORM::mrOk;
using PLATFORM::mrYes;
using SeriesEnums::TChangeSeriesKind;

namespace {

// Being an ordered set, it compares by content, so an expected change set can be written in any
// order and duplicates collapse.
typedef std::set<TChangeSeriesKind> Kinds;

// Casts plain numbers to the enum so expectations can be given by number. For example, kinds({11,
// 4}) and kinds({4, 11}) are equal.
Kinds kinds(std::initializer_list<int> values) {
    Kinds k;
    for (int v : values)
        k.insert(TChangeSeriesKind(v));
    return k;
}

/*! A time series in h and C; NaN values are invalid points. */
Dim2DOutp * series(const std::vector<double> & t, const std::vector<double> & v) {
    // The caller takes ownership: tests either wrap the pointer in a unique_ptr or hand it to a
    // DimDataManager.
    auto * s = new Dim2DOutp();
    s->setFromVectors(t, v, ZBL::Unit("h"), ZBL::Unit("C"), false);
    // setFromVectors keeps a NaN as a number, so a second pass replaces each one with a default
    // DimValue, which is invalid.
    for (std::uint32_t i = 0; i < v.size(); ++i)
        if (std::isnan(v[i]))
            s->setValue(i, DimValue(), ZBL::Unit());
    s->setName("t.out");
    // Parameters count from 1. The bracketed part of the titles in 10 and 11 matters, because
    // units are read from it again when an edited header is written back.
    s->header().setParameter(2, "Wall", false);
    s->header().setParameter(10, "Time in [h]", false);
    s->header().setParameter(11, "Temperature in [C]", false);
    // Leaves the whole range selected, which the panel and Cancel tests take as their opening
    // state.
    s->resetSelection();
    return s;
}

/*! A profile of the given axes with value(i, j) = 10 i + j, in C over m. */
Dim3DOutp * profile(const std::vector<double> & x, const std::vector<double> & y) {
    auto * p = new Dim3DOutp(std::uint32_t(x.size()), std::uint32_t(y.size()));
    for (std::uint32_t i = 0; i < x.size(); ++i)
        p->xValues().set(i, x[i]);
    for (std::uint32_t j = 0; j < y.size(); ++j)
        p->yValues().set(j, y[j]);
    // The first index is x and the second y. The sheet shows x downwards and y across behind one
    // heading row and column, so value(1, 2) = 12 appears in column 3, row 2.
    for (std::uint32_t i = 0; i < x.size(); ++i)
        for (std::uint32_t j = 0; j < y.size(); ++j)
            p->values()[i].set(j, DimValue(10.0 * i + j));
    p->setName("p.out");
    p->setSourceText("from a test");
    p->header().setParameter(10, "Time in [h]", false);
    p->header().setParameter(11, "Location in [m]", false);
    p->header().setParameter(13, "Temperature in [C]", false);
    p->header().setZUnit(ZBL::Unit("C"));
    // The opening selection covers both axes completely; the Cancel tests compare against it.
    p->selectAll();
    p->updateExtremes();
    return p;
}

/*! A field of nx x ny cells and nt steps (t = 3600 k s), value 100 k + 10 i + j. */
Dim4DOutp * field(std::uint32_t nx, std::uint32_t ny, std::uint32_t nt) {
    auto * f = new Dim4DOutp();
    f->resize(nx, ny, nt);
    for (std::uint32_t i = 0; i < nx; ++i)
        f->xValues().set(i, 0.5 + i);
    for (std::uint32_t j = 0; j < ny; ++j)
        f->yValues().set(j, 0.25 * (j + 1));
    // Each index has its own decimal place as long as nx and ny stay at ten or below, so a
    // mixed-up index shows in the number: step 2, x index 1, y index 2 gives 212.
    for (std::uint32_t k = 0; k < nt; ++k) {
        f->timeValues().set(k, 3600.0 * k);
        for (std::uint32_t i = 0; i < nx; ++i)
            for (std::uint32_t j = 0; j < ny; ++j)
                f->values()[k][i].set(j, DimValue(100.0 * k + 10.0 * i + j));
    }
    f->setName("wall.dat");
    f->header().setParameter(13, "Temperature in [C]", false);
    f->header().setParameter(14, "Time in [s]", false);
    f->header().setZUnit(ZBL::Unit("C"));
    f->header().setTUnit(ZBL::Unit("s"));
    // Runs after the loops because the extremes are taken from the values filled in there.
    f->computeExtremes();
    f->selectWhole();
    f->setTimeIndex(0);
    return f;
}

/*! The seams of a sheet, scripted. */
struct Seams {
    PLATFORM::ScriptedModalRunner   runner;
    PLATFORM::ScriptedMessageBoxes  boxes;
    PLATFORM::RecordingClipboard    clipboard;
    PLATFORM::ScriptedFileDialogs   fileDialogs;

    // Hands out pointers to this object's own members, so a Seams must outlive the form built from
    // it. The tests declare it before the form for that reason.
    SheetSeams seams() {
        SheetSeams s;
        s.runner = &runner;
        s.boxes = &boxes;
        s.clipboard = &clipboard;
        s.fileDialogs = &fileDialogs;
        return s;
    }
};

/*! Types \a text into \a edit as the user would. */
void type(QLineEdit * edit, const std::string & text) {
    // Selecting everything first makes the first key replace the old text; without it the keys
    // would be inserted into that text.
    edit->selectAll();
    // Real key events make QLineEdit emit textEdited, which setText does not, so the form sees a
    // user's edit.
    QTest::keyClicks(edit, QString::fromStdString(text));
}

/*! A cell edited in the grid as the user would (the item changes). */
void editCell(DataGrid * grid, int col, int row, const std::string & text) {
    // QTableWidget addresses items as row, column, while this helper takes column first like the
    // sheet models. The cell must already hold an item, since item() returns null for one that was
    // never set.
    grid->item(row, col)->setText(QString::fromStdString(text));
}

// Splits at newlines. Empty lines inside the text are kept, but a final newline adds none:
// "a\n\nb\n" gives "a", "" and "b", and an empty text gives an empty list.
std::vector<std::string> lines(const std::string & text) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', from)) {
        out.push_back(text.substr(from, at - from));
        from = at + 1;
    }
    // Picks up a last line that has no newline after it.
    if (from < text.size())
        out.push_back(text.substr(from));
    return out;
}

// --- time-series sheet: model ---------------------------------------------------

/*! Types \a text into the cell (col, row) of \a grid as the user does: the
    cell made current, the first character typed on the grid, the rest and
    then \a endKey in the editor that the character opened. False when no
    editor opened. */
bool typeIntoCell(DataGrid * grid, int col, int row, const std::string & text, Qt::Key endKey) {
    grid->setCurrentCell(row, col);
    // The first key goes to the grid, not to an editor, because opening the editor by typing is
    // the behaviour under test. The text needs at least one character.
    QTest::keyClicks(grid, QString::fromStdString(text.substr(0, 1)));
    QLineEdit * editor = nullptr;
    for (QLineEdit * e : grid->viewport()->findChildren<QLineEdit *>())
        if (e->isVisible())
            editor = e;     // an editor closed before waits hidden for its deletion
    if (editor == nullptr)
        return false;
    // The opening key is already in the editor, so only the remainder is typed here; repeating the
    // whole text would double the first character.
    QTest::keyClicks(editor, QString::fromStdString(text.substr(1)));
    QTest::keyClick(editor, endKey);
    // Lets events posted while the editor closes run before the caller reads the cell.
    QCoreApplication::processEvents();
    return true;
}

// The table has a heading row above the points, so point i is in row i + 1, with its number, x and
// y in columns 0, 1 and 2. The corner cell holds the number of points.
TEST(SeriesSheetModel, TableAndCopyTextsShowInvalidValuesAsNaN) {
    std::unique_ptr<Dim2DOutp> s(series({0, 1, 2}, {1, NAN, 3}));
    SeriesSheetModel m(*s);
    EXPECT_EQ(m.rowCount(), 4);
    EXPECT_EQ(m.cell(0, 0), "3");
    EXPECT_EQ(m.cell(1, 0), "X");
    EXPECT_EQ(m.cell(2, 0), "Y");
    EXPECT_EQ(m.cell(0, 2), "2");
    EXPECT_EQ(m.cell(2, 2), "NaN");
    EXPECT_EQ(m.cell(1, 3), "2");
    // Times trimmed (zero as " 0"), values in the general format; no header line.
    EXPECT_EQ(m.copyTable(), " 0\t1\n1\tNaN\n2\t3\n");

    // The static copy function reads through a callback instead of the model, which lets the
    // approximation sheet use it with its own cells.
    const auto cell = [&m](int c, int r) { return m.cell(c, r); };
    // A block is left column, top row, right column, bottom row, all inclusive.
    SheetBlock block{1, 1, 2, 2};
    // A copied block ends every line with a tab before the newline; the copied table above does
    // not.
    EXPECT_EQ(SeriesSheetModel::copySelection(cell, block), " 0\t1\t\n1\tNaN\t\n");
    // A block that touches the number column or the heading row yields an empty text, not a
    // partial copy.
    EXPECT_EQ(SeriesSheetModel::copySelection(cell, SheetBlock{0, 1, 2, 2}), "");
    EXPECT_EQ(SeriesSheetModel::copySelection(cell, SheetBlock{1, 0, 2, 2}), "");
}

// The arguments are table rows counted from 1. Here the two segments give (0+2)/2*1 + (2+4)/2*1 =
// 4 C * h, and dividing by the span of 2 h gives the mean of 2 C.
TEST(SeriesSheetModel, MeanAndIntegralAreTheTrapezoidalValuesOfTheBlock) {
    std::unique_ptr<Dim2DOutp> s(series({0, 1, 2}, {0, 2, 4}));
    SeriesSheetModel m(*s);
    EXPECT_EQ(m.meanText(1, 3), "Mean value of the selection\n x0= 0  x1= 2\nmean value = 2 C");
    EXPECT_EQ(m.integralText(1, 3), "Integral of the selection\n x0= 0  x1= 2\nintegral value = 4 C * h");
    // Over one row there is no time span: no mean, an integral of 0.
    EXPECT_EQ(m.meanText(2, 2), "Mean cannot be created");
    EXPECT_EQ(m.integralText(2, 2), "Integral of the selection\n x0= 1  x1= 1\nintegral value = 0 C * h");

    // Unequal steps weigh by time: (0+2)/2*1 + (2+8)/2*3 = 16 over 4 h.
    std::unique_ptr<Dim2DOutp> u(series({0, 1, 4}, {0, 2, 8}));
    EXPECT_EQ(SeriesSheetModel(*u).meanText(1, 3), "Mean value of the selection\n x0= 0  x1= 4\nmean value = 4 C");

    // Without any point, row 1 does not exist. The integral then answers with the mean's message,
    // unlike the single existing row above, which gives an integral of 0.
    std::unique_ptr<Dim2DOutp> empty(series({}, {}));
    SeriesSheetModel e(*empty);
    EXPECT_EQ(e.cell(0, 0), "0");
    EXPECT_EQ(e.copyTable(), "");
    EXPECT_EQ(e.meanText(1, 1), "Mean cannot be created");
    EXPECT_EQ(e.integralText(1, 1), "Mean cannot be created");
}

TEST(SeriesSheetModel, NotANumberOfAResultFileIsAGapInTextsMeanAndIntegral) {
    // A result file holds "1.#QNAN" where the solver wrote no value; its
    // reader keeps that number as it is (a valid NaN), the sheet editor
    // marks a missing value invalid. Both are gaps: shown "NaN", and a
    // mean or integral of a block is formed from the segments without one.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char * name;
        bool fromFile;                  ///< the gap a NaN number (else an invalid value)
        std::vector<double> t, v;
        const char * mean;              ///< meanText over all rows
        const char * integral;
    };
    // In the first two cases only the segment from 2 h to 4 h has two numbers: (4+6)/2*2 = 10. The
    // mean divides by the 2 h of that segment, not by the 4 h shown as x0 to x1, and gives 5. In
    // the third, (1+3)/2*2 = 4 over 2 h gives 2.
    const Case cases[] = {
        { "a NaN number inside", true, {0, 1, 2, 4}, {2, nan, 4, 6},
          "Mean value of the selection\n x0= 0  x1= 4\nmean value = 5 %",
          "Integral of the selection\n x0= 0  x1= 4\nintegral value = 10 % * h" },
        { "a missing value inside", false, {0, 1, 2, 4}, {2, nan, 4, 6},
          "Mean value of the selection\n x0= 0  x1= 4\nmean value = 5 %",
          "Integral of the selection\n x0= 0  x1= 4\nintegral value = 10 % * h" },
        { "a NaN number at the start", true, {0, 1, 3}, {nan, 1, 3},
          "Mean value of the selection\n x0= 0  x1= 3\nmean value = 2 %",
          "Integral of the selection\n x0= 0  x1= 3\nintegral value = 4 % * h" },
        { "only NaN numbers", true, {0, 1}, {nan, nan}, "Mean cannot be created", "Mean cannot be created" },
    };
    for (const Case & c : cases) {
        std::unique_ptr<Dim2DOutp> s(new Dim2DOutp());
        s->setFromVectors(c.t, c.v, ZBL::Unit("h"), ZBL::Unit("%"), false);
        // For a result-file case the NaN stays a valid number; otherwise it is turned into an
        // invalid value, so both kinds of gap run through the same checks.
        if (!c.fromFile)
            for (std::uint32_t i = 0; i < c.v.size(); ++i)
                if (std::isnan(c.v[i]))
                    s->setValue(i, DimValue(), ZBL::Unit());
        s->resetSelection();
        SeriesSheetModel m(*s);
        const int rows = int(c.t.size());
        for (int r = 1; r <= rows; ++r)
            if (std::isnan(c.v[std::size_t(r - 1)]))
                EXPECT_EQ(m.cell(2, r), "NaN") << c.name << ", row " << r;
        // The search is case-sensitive: it catches a number formatted as "NAN" but passes the
        // sheet's own "NaN".
        EXPECT_EQ(m.copyTable().find("NAN"), std::string::npos) << c.name;
        EXPECT_EQ(m.meanText(1, rows), c.mean) << c.name;
        EXPECT_EQ(m.integralText(1, rows), c.integral) << c.name;
    }
}

TEST(SeriesSheetModel, ChangeSetRecordsEditsAndSelectionAndCancelRestores) {
    std::unique_ptr<Dim2DOutp> s(series({0, 1, 2, 3}, {0, 1, 2, 3}));
    // The opening selection is deliberately not the whole range, so restoring it on Cancel can be
    // told apart from selecting everything.
    s->setSelection(1, 2);
    SeriesSheetModel m(*s);
    m.headerEdited(2);      // Project
    m.headerEdited(10);     // XTitle
    // Header field 2 reports kind 11 and field 10 reports kind 4. Below, field 11 adds kind 5 and
    // a value edit adds kind 3.
    EXPECT_EQ(m.changes(), kinds({11, 4}));
    m.headerEdited(11);
    m.valueEdited();
    EXPECT_EQ(m.changes(), kinds({3, 4, 5, 11}));

    // First and last change only the model's working range, as zero-based point indices; the
    // series keeps its selection until apply().
    m.setFirst(0);
    m.setLast(3);
    EXPECT_EQ(s->selection().start(0), 1u) << "the working range waits for Set";
    m.apply();
    // Kind 12 records that a selection was applied. It enters the set here, not when the working
    // range moves.
    EXPECT_TRUE(m.changes().count(TChangeSeriesKind(12)));
    EXPECT_TRUE(m.wholeRangeSelected());

    // Besides emptying the change set, cancel puts back the selection found when the model was
    // built, points 1 to 2, even though apply() had already written 0 to 3 to the series.
    m.cancel();
    EXPECT_TRUE(m.changes().empty());
    EXPECT_EQ(s->selection().start(0), 1u);
    EXPECT_EQ(s->selection().end(0), 2u);
}

TEST(SeriesSheetModel, SelectionByTimeAndByRows) {
    std::unique_ptr<Dim2DOutp> s(series({0, 10, 20, 30}, {0, 1, 2, 3}));
    SeriesSheetModel m(*s);
    // 15 lies between the times 10 and 20, so the start moves up to 20, which is index 2.
    m.startByTime(15);
    EXPECT_EQ(m.first(), 2u) << "the first time not below";
    // The flag chooses the end that is placed: false moves the last point, true the first.
    m.placeAtTime(99, false);
    EXPECT_EQ(m.last(), 3u) << "beyond every time: the last point";
    m.placeAtTime(-5, true);
    EXPECT_EQ(m.first(), 0u);
    // An index outside the four points throws, whereas a time outside the range is clamped to the
    // nearest end.
    EXPECT_THROW(m.setFirst(9), Dim2DOutp::RangeError);

    // Takes table rows and writes to the series at once, without a separate apply(): rows 3 and 4
    // become points 2 and 3.
    m.applyRows(3, 4);
    EXPECT_EQ(s->selection().start(0), 2u);
    EXPECT_EQ(s->selection().end(0), 3u);
    EXPECT_TRUE(m.isRowSelected(3));
    EXPECT_FALSE(m.isRowSelected(2));
    m.selectAll();
    EXPECT_TRUE(m.wholeRangeSelected());
    EXPECT_EQ(m.first(), 0u);
}

TEST(SeriesSheetModel, WritingBackParsesCellsAndRereadsUnits) {
    std::unique_ptr<Dim2DOutp> s(series({0, 1}, {5, 6}));
    SeriesSheetModel m(*s);
    // Laid out like the sheet, with a heading row and a number column, so row r describes point r
    // - 1. The text "NaN" in row 1 makes point 0 invalid.
    const std::vector<std::vector<std::string>> cells = {{"", "", ""}, {"1", "0", "NaN"}, {"2", "1.5", "7.25"}};
    m.writeValues([&cells](int c, int r) { return cells[std::size_t(r)][std::size_t(c)]; });
    EXPECT_FALSE(s->value(0).isValid());
    EXPECT_DOUBLE_EQ(s->xValueAsDouble(1), 1.5);
    EXPECT_DOUBLE_EQ(s->valueAsDouble(1), 7.25);
    EXPECT_TRUE(s->isModified());

    // Header parameters count from 1 and the vector from 0, so texts[10] is parameter 11. Writing
    // it back also rereads the value unit, turning C into K.
    std::vector<std::string> texts;
    for (int i = 1; i <= 11; ++i)
        texts.push_back(s->header().value(i));
    texts[10] = "Temperature in [K]";
    m.writeHeader(texts);
    EXPECT_EQ(s->header().value(11), "Temperature in [K]");
    EXPECT_EQ(s->header().valueUnit().name(), "K");
}

// --- time-series sheet: form ----------------------------------------------------

TEST(TSpreadsheetForm, WithoutDataNothingIsShown) {
    // With no series ShowData returns before the runner is reached, which is why no script is
    // queued.
    Seams seams;
    TSpreadsheetForm form(nullptr, seams.seams());
    EXPECT_TRUE(form.ShowData(nullptr).empty());
    EXPECT_TRUE(seams.runner.forms.empty());
}

TEST(TSpreadsheetForm, AnEmptySeriesShowsOnlyTheHeaderRow) {
    std::unique_ptr<Dim2DOutp> s(series({}, {}));
    Seams seams;
    TSpreadsheetForm form(nullptr, seams.seams());
    // A script runs while ShowData holds the form open. Everything it needs, including box answers
    // queued further down, only has to be in place before the ShowData call.
    seams.runner.script([&](PLATFORM::ModalForm &) {
        EXPECT_EQ(form.DataGrid1->RowCount(), 1);
        EXPECT_EQ(form.DataGrid1->Cells(0, 0), "0");
        EXPECT_EQ(form.MaxEndLabel->text().toStdString(), "0");
        // Each of these two commands opens a message box, and each box takes one of the answers
        // queued below, in order.
        form.SelectionMeanValueItem->trigger();
        form.SelectionIntegral1->trigger();
        form.CopyTableItem->trigger();
        EXPECT_EQ(seams.clipboard.text(), "");
        form.OkBtn1->click();
    });
    seams.boxes.answer(mrOk);
    seams.boxes.answer(mrOk);
    EXPECT_TRUE(form.ShowData(s.get()).empty());
    ASSERT_EQ(seams.boxes.calls.size(), 2u);
    EXPECT_EQ(seams.boxes.calls[0].text, "Mean cannot be created");
    EXPECT_EQ(seams.boxes.calls[1].text, "Mean cannot be created");
}

TEST(TSpreadsheetForm, HeaderEditsAskOnCloseAndYesWritesBack) {
    std::unique_ptr<Dim2DOutp> s(series({0, 1, 2}, {1, NAN, 3}));
    Seams seams;
    TSpreadsheetForm form(nullptr, seams.seams());
    seams.runner.script([&](PLATFORM::ModalForm &) {
        EXPECT_EQ(form.windowTitle().toStdString(), "t.out");
        EXPECT_EQ(form.DataGrid1->Cells(0, 0), "3");
        EXPECT_EQ(form.DataGrid1->Cells(2, 2), "NaN");
        EXPECT_EQ(form.edt_XUnit->text().toStdString(), "h");
        EXPECT_EQ(form.edt_YUnit->text().toStdString(), "C");
        // This form's HeaderEdits count from 0, so index 1 is header parameter 2 and index 9 is
        // parameter 10.
        type(form.HeaderEdits[1], "Roof");          // Project
        type(form.HeaderEdits[9], "Time in [d]");   // XTitle
        form.OkBtn1->click();
    });
    seams.boxes.answer(mrYes);
    // The result names the kinds of edit, here XTitle and Project. The new title "Time in [d]"
    // also changes the x unit once it is written back.
    EXPECT_EQ(form.ShowData(s.get()), kinds({4, 11}));
    ASSERT_EQ(seams.boxes.calls.size(), 1u);
    EXPECT_EQ(seams.boxes.calls[0].caption, "Confirmation");
    EXPECT_EQ(seams.boxes.calls[0].text, "The values are changed!\n Do you want to change the chart?");
    EXPECT_EQ(s->header().value(2), "Roof");
    EXPECT_EQ(s->header().xUnit().name(), "d");
    EXPECT_TRUE(s->isModified());
}

TEST(TSpreadsheetForm, EveryWayOfClosingAsksAndCancelKeepsTheSheetOpen) {
    std::unique_ptr<Dim2DOutp> s(series({0, 1}, {1, 2}));
    Seams seams;
    TSpreadsheetForm form(nullptr, seams.seams());
    // Closing is tried twice with the same pending edit. The first attempt consumes the Cancel
    // answer and leaves the form open, the second consumes No and closes it.
    seams.runner.script([&](PLATFORM::ModalForm & f) {
        type(form.HeaderEdits[1], "Roof");
        EXPECT_FALSE(f.closeWith(mrCancel)) << "Cancel of the question keeps the sheet";
        f.reject();     // the window's close button
    });
    seams.boxes.answer(mrCancel);
    seams.boxes.answer(mrNo);
    // The returned kinds say what was edited, not what was stored: after No the set still holds 11
    // although the series is unchanged.
    EXPECT_EQ(form.ShowData(s.get()), kinds({11}));
    EXPECT_EQ(seams.boxes.calls.size(), 2u);
    EXPECT_EQ(s->header().value(2), "Wall") << "No writes nothing back";
    EXPECT_FALSE(s->isModified());
}

TEST(TSpreadsheetForm, EditedCellsAreWrittenBackNaNAsInvalid) {
    std::unique_ptr<Dim2DOutp> s(series({0, 1, 2}, {1, 2, 3}));
    Seams seams;
    TSpreadsheetForm form(nullptr, seams.seams());
    seams.runner.script([&](PLATFORM::ModalForm &) {
        // Edit mode is switched on first, as a user would have to do before changing a cell.
        form.EditItem->trigger();
        EXPECT_TRUE(form.EditItem->isChecked());
        // Column 2 holds the values and row 1 the first point, so this edit reaches value(0) and
        // the next one value(2).
        editCell(form.DataGrid1, 2, 1, "NaN");
        editCell(form.DataGrid1, 2, 3, "9.5");
        form.OkBtn1->click();
    });
    seams.boxes.answer(mrYes);
    EXPECT_EQ(form.ShowData(s.get()), kinds({3}));
    EXPECT_FALSE(s->value(0).isValid());
    EXPECT_DOUBLE_EQ(s->valueAsDouble(1), 2.0);
    EXPECT_DOUBLE_EQ(s->valueAsDouble(2), 9.5);
}

// Spins count points from 1 while the series' selection counts from 0. Spin and edit of one end
// follow each other, and nothing reaches the series before the Set button is pressed.
TEST(TSpreadsheetForm, SelectionPanelSetsAllAndCancel) {
    std::unique_ptr<Dim2DOutp> s(series({0, 10, 20, 30}, {0, 1, 2, 3}));
    Seams seams;
    TSpreadsheetForm form(nullptr, seams.seams());
    seams.runner.script([&](PLATFORM::ModalForm &) {
        EXPECT_FALSE(form.btn_SelectAll->isEnabled()) << "the whole range is selected";
        EXPECT_EQ(form.MaxEndLabel->text().toStdString(), "4");
        // Point 2 is index 1, whose time is 10. The move marks the selection as not set and
        // enables the reset button.
        form.StartSpin->setValue(2);
        EXPECT_EQ(form.XStartEdit->text().toStdString(), "10");
        EXPECT_EQ(form.SetLabel->text().toStdString(), "Selection is not set");
        EXPECT_TRUE(form.ResetButton->isEnabled());
        // setText moves no focus, so the exit handler is called directly. Text that is not a
        // number brings up a message and the old time, 30, comes back.
        form.XEndEdit->setText("abc");
        form.XEndEditExit();
        EXPECT_EQ(form.XEndEdit->text().toStdString(), "30");
        // 25 lies between the points at 20 and 30, so the end stays at the later one and the edit
        // shows that point's time instead of the typed number.
        form.XEndEdit->setText("25");
        form.XEndEditExit();
        EXPECT_EQ(form.EndSpin->value(), 4);
        EXPECT_EQ(form.XEndEdit->text().toStdString(), "30");
        // The end also limits the start: with the end at point 3, the largest start shown is 3.
        form.EndSpin->setValue(3);
        EXPECT_EQ(form.MaxStartLabel->text().toStdString(), "3");
        form.SetButton->click();
        EXPECT_EQ(form.SetLabel->text().toStdString(), "Selection is set");
        EXPECT_EQ(s->selection().start(0), 1u);
        EXPECT_EQ(s->selection().end(0), 2u);
        EXPECT_TRUE(form.btn_SelectAll->isEnabled());
        form.CancelBtn1->click();
    });
    // This answers the message about "abc". Cancel after Set asks no question, so one answer is
    // enough.
    seams.boxes.answer(mrOk);
    EXPECT_TRUE(form.ShowData(s.get()).empty()) << "Cancel reports no change";
    EXPECT_TRUE(s->isWholeRangeSelected()) << "Cancel restores the selection";
    ASSERT_EQ(seams.boxes.calls.size(), 1u);
    EXPECT_EQ(seams.boxes.calls[0].text, "'abc' is not a valid floating point value");
}

TEST(TSpreadsheetForm, PopupCommandsCopyAndReport) {
    std::unique_ptr<Dim2DOutp> s(series({0, 1, 2}, {0, 2, 4}));
    Seams seams;
    TSpreadsheetForm form(nullptr, seams.seams());
    seams.runner.script([&](PLATFORM::ModalForm &) {
        // Columns 1 to 2 and rows 1 to 3 cover x and y of all three points, which makes the table
        // copy and the block copy differ only in their trailing tabs.
        form.SelectBlock(SheetBlock{1, 1, 2, 3});
        form.SelectionMeanValueItem->trigger();
        form.CopyTableItem->trigger();
        EXPECT_EQ(seams.clipboard.text(), " 0\t0\n1\t2\n2\t4\n");
        form.CopySelItem->trigger();
        EXPECT_EQ(seams.clipboard.text(), " 0\t0\t\n1\t2\t\n2\t4\t\n");
        // Rows 2 and 3 become points 1 and 2, written to the series at once.
        form.SelectBlock(SheetBlock{1, 2, 2, 3});
        form.SetSelItem->trigger();
        EXPECT_EQ(s->selection().start(0), 1u);
        EXPECT_EQ(s->selection().end(0), 2u);
        form.OkBtn1->click();
    });
    seams.boxes.answer(mrOk);
    // A selection change alone is reported as kind 12 without a question on OK; the only box is
    // the one with the mean value.
    EXPECT_EQ(form.ShowData(s.get()), kinds({12}));
    ASSERT_EQ(seams.boxes.calls.size(), 1u);
    EXPECT_EQ(seams.boxes.calls[0].text, "Mean value of the selection\n x0= 0  x1= 2\nmean value = 2 C");
}

// --- approximation sheet --------------------------------------------------------

struct ApproData {
    DimDataManager data{nullptr};
    ApproxiOutp * appro = nullptr;
    ApproData() {
        ZBL::UnitVector x, y;
        x.unit = ZBL::Unit("h");
        y.unit = ZBL::Unit("C");
        x.values = {0.0, 2.0};
        y.values = {1.0, 5.0};
        const int id = data.addApproximationFromArrays(x, y, 1, {{"a=", 1.0}, {"b=", 2.0}}, {1.0, 0.5});
        appro = data.dataApproximation(id);
        appro->setName("t_LinReg.out");
        appro->setSourceText("Linear regression");
        appro->header().setParameter(10, "Time in [h]", false);
        appro->header().setParameter(11, "Temperature in [C]", false);
    }
};

TEST(ApproSheetModel, CopyTableListsHeadModelAndThreeLinesPerPoint) {
    ApproData d;
    ASSERT_NE(d.appro, nullptr);
    ApproSheetModel m(*d.appro);
    EXPECT_EQ(m.cell(3, 0), "F(x)");
    EXPECT_EQ(m.cell(4, 0), "weight");
    EXPECT_EQ(m.cell(3, 2), "5");
    // The argument is only the fallback text; it is returned when the header names no kind.
    EXPECT_EQ(m.kindText("Unknown Type"), "LinReg");
    const auto rows = m.parameterRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].first, "b=");
    EXPECT_EQ(rows[1].second, "2");
    // After five head lines, every point takes three: x and y, then F(x), then the weight. The
    // second point gives "2\t5", "5" and "0.5".
    EXPECT_EQ(m.copyTable(), "t_LinReg.out\nLinear regression\nNumValues = 2\nTime in [h]\tTemperature in [C]\nLinReg\n"
                             " 0\t1\n1\n1\n"
                             "2\t5\n5\n0.5\n");

    // Without parameter 19 there is no kind. kindText then returns the caller's fallback, while
    // the copied table puts its own wording in the fifth line.
    d.appro->header().clearParameter(19);
    EXPECT_EQ(m.kindText("Unknown Type"), "Unknown Type");
    EXPECT_EQ(lines(m.copyTable())[4], "Unknown Approximation");

    const auto cell = [&m](int c, int r) { return m.cell(c, r); };
    EXPECT_EQ(SeriesSheetModel::copySelection(cell, SheetBlock{1, 1, 4, 2}), " 0\t1\t1\t1\t\n2\t5\t5\t0.5\t\n");
}

// Set writes to the approximation immediately, so Cancel has to undo it actively. It does so
// without a question and reports no change.
TEST(TApproSheetForm, CancelAfterSetRestoresTheOpeningSelection) {
    ApproData d;
    Seams seams;
    TApproSheetForm form(nullptr, seams.seams());
    seams.runner.script([&](PLATFORM::ModalForm &) {
        EXPECT_EQ(form.ApproKindEdit->text().toStdString(), "LinReg");
        EXPECT_TRUE(form.EquationImage->isHidden());
        form.StartSpin->setValue(2);
        form.SetButton->click();
        EXPECT_EQ(d.appro->selection().start(0), 1u);
        form.CancelBtn1->click();
    });
    EXPECT_FALSE(form.ShowData(d.appro));
    EXPECT_TRUE(d.appro->isWholeRangeSelected());
    EXPECT_TRUE(seams.boxes.calls.empty());
}

// Unlike a changed selection, a changed header brings up the question even when the form is closed
// with Cancel, and the answer decides whether the edit is stored.
TEST(TApproSheetForm, HeaderEditAsksQuestionAndYesWritesIt) {
    ApproData d;
    Seams seams;
    TApproSheetForm form(nullptr, seams.seams());
    seams.runner.script([&](PLATFORM::ModalForm &) {
        type(form.HeaderEdits[0], "Fit");
        form.CancelBtn1->click();
    });
    seams.boxes.answer(mrYes);
    EXPECT_TRUE(form.ShowData(d.appro)) << "Yes of the question reports a change after Cancel";
    ASSERT_EQ(seams.boxes.calls.size(), 1u);
    EXPECT_EQ(seams.boxes.calls[0].caption, "Question");
    EXPECT_EQ(d.appro->header().value(1), "Fit");
}

// --- profile sheet --------------------------------------------------------------

struct ProfileData {
    // Must stay declared before id: members are initialised in declaration order, and id's
    // initialiser already calls data.add().
    DimDataManager data{nullptr};
    int id;
    explicit ProfileData(Dim3DOutp * p) : id(data.add(p)) {}
    // Looks the profile up by id on each call, so the id must belong to a profile that the manager
    // still holds.
    Dim3DOutp & profile() { return *data.data3D(id); }
};

TEST(ProfileSheetModel, CopyTableOfTwoByThreeHasSevenTabEndedLines) {
    ProfileData d(profile({0, 6}, {0.1, 0.2, 0.4}));
    // x index 1 and y index 2 appear in row 2, column 3, because the model's cell takes the column
    // first.
    d.profile().setValue(1, 2, DimValue());
    ProfileSheetModel m(d.data, d.id);
    EXPECT_EQ(m.cell(0, 0), "");
    EXPECT_EQ(m.cell(3, 0), "0.4");
    EXPECT_EQ(m.cell(0, 2), "6");
    EXPECT_EQ(m.cell(2, 2), "11");
    EXPECT_EQ(m.cell(3, 2), "NaN");
    // Seven lines are name, source, counts, titles, the y axis and one line for each of the two x
    // values. The y-axis line starts with "NaN" although the corner cell of the sheet is empty.
    const std::vector<std::string> l = lines(m.copyTable());
    ASSERT_EQ(l.size(), 7u);
    EXPECT_EQ(l[0], "p.out");
    EXPECT_EQ(l[1], "from a test");
    EXPECT_EQ(l[2], "NumXValues = 2\tNumYValues = 3");
    EXPECT_EQ(l[3], "Time in [h]\tLocation in [m]\tTemperature in [C]");
    EXPECT_EQ(l[4], "NaN\t0.1\t0.2\t0.4\t");
    EXPECT_EQ(l[5], " 0\t 0\t1\t2\t");
    EXPECT_EQ(l[6], "6\t10\t11\tNaN\t");

    const auto cell = [&m](int c, int r) { return m.cell(c, r); };
    // A copied profile block brings its y headings and x values along and has neither trailing
    // tabs nor a final newline, unlike the block copy of the time-series sheet.
    EXPECT_EQ(ProfileSheetModel::copySelection(cell, SheetBlock{2, 1, 3, 2}), "\t0.2\t0.4\n 0\t1\t2\n6\t11\tNaN");

    // Written back, the invalid cell stays invalid.
    m.writeValues(cell);
    EXPECT_FALSE(d.profile().value(1, 2).isValid());
    EXPECT_DOUBLE_EQ(d.profile().value(1, 1).value(), 11.0);
}

// The block needs two rows and two columns; the single-row block at the end throws instead of
// returning a message.
TEST(ProfileSheetModel, MeanIsAreaWeightedAndNeedsTwoPointsEachWay) {
    // Coordinates are cell centres: x 0.5, 2, 4 → widths 1, 2, 2; y 0.25, 1 → 0.5, 1.
    ProfileData d(profile({0.5, 2, 4}, {0.25, 1}));
    ProfileSheetModel m(d.data, d.id);
    // The first cell begins at 0 and each centre lies midway between its borders: x borders 0, 1,
    // 3, 5 and y borders 0, 0.5, 1.5.
    const double wx[] = {1.0, 2.0, 2.0}, wy[] = {0.5, 1.0};
    double sum = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j)
            sum += (10.0 * i + j) * wx[i] * wy[j];
    // The weighted sum is 0 + 1 + 10 + 22 + 20 + 42 = 95 and the area 5 * 1.5 = 7.5, which gives
    // 12.66667.
    const double expected = sum / (5.0 * 1.5);
    EXPECT_EQ(m.meanText(SheetBlock{1, 1, 2, 3}), "Mean value of the selection\nx0= 0.5  x1= 4\ny0= 0.25  y1= 1\nmean value = "
                                                  + SheetTexts::mean(expected) + " C");
    EXPECT_EQ(SheetTexts::mean(expected), "12.66667");
    EXPECT_THROW(m.meanText(SheetBlock{1, 2, 2, 2}), Dim3DOutp::OutpRangeError);
}

TEST(ProfileSheetModel, SelectionRulesOfThePanel) {
    ProfileData d(profile({0, 1, 2, 3}, {0.1, 0.2, 0.3}));
    ProfileSheetModel m(d.data, d.id);
    // The start stops at index 2 of 0 to 3, so at least one later point remains for the end.
    m.placeAtValue(ProfileSheetModel::axX, true, 99.0);
    EXPECT_EQ(m.first(ProfileSheetModel::axX), 2u) << "a start above every value: the one before the last";
    // The first value not below 0.5 is 1, at index 1. The end now lies before the start, a state
    // the working range allows and only apply() rejects.
    m.placeAtValue(ProfileSheetModel::axX, false, 0.5);
    EXPECT_EQ(m.last(ProfileSheetModel::axX), 1u);
    EXPECT_FALSE(m.apply(ProfileSheetModel::axX)) << "start above end is refused";
    EXPECT_TRUE(m.changed) << "and still reported";
    EXPECT_EQ(d.profile().selection().xFirst, 0u);
    EXPECT_EQ(d.profile().selection().xLast, 3u);

    EXPECT_FALSE(m.applyBlock(SheetBlock{1, 2, 3, 2})) << "one row";
    EXPECT_FALSE(m.applyBlock(SheetBlock{2, 1, 2, 3})) << "one column";
    // Columns 2 to 3 select y indices 1 to 2, and rows 2 to 3 select x indices 1 to 2. The two
    // refused blocks before it were each one line wide in one direction.
    EXPECT_TRUE(m.applyBlock(SheetBlock{2, 2, 3, 3}));
    EXPECT_EQ(d.profile().selection().xFirst, 1u);
    EXPECT_EQ(d.profile().selection().xLast, 2u);
    EXPECT_EQ(d.profile().selection().yFirst, 1u);
    EXPECT_EQ(d.profile().selection().yLast, 2u);
    EXPECT_TRUE(m.isInSelection(2, 3));
    EXPECT_FALSE(m.isInSelection(1, 3));

    // Goes back to the selection from when the model was built and clears the changed flag, which
    // the refused apply() had set as well.
    m.cancel();
    EXPECT_EQ(d.profile().selection().xFirst, 0u);
    EXPECT_EQ(d.profile().selection().yLast, 2u);
    EXPECT_FALSE(m.changed);
}

// Cuts take table rows and columns counted from 1 and return the id of a new series in the data
// manager. Row 2 is x index 1 with the values 10 to 13; column 4 is y index 3 with 3, 13 and 23.
TEST(ProfileSheetModel, CutsAlongRowsAndColumnsAndTheMaxMinLines) {
    ProfileData d(profile({0, 1, 2}, {0.1, 0.2, 0.3, 0.4}));
    ProfileSheetModel m(d.data, d.id);
    const int row = m.cutRow(2);
    ASSERT_GE(row, 0);
    const Dim2DOutp * cut = d.data.data2D(row);
    ASSERT_NE(cut, nullptr);
    ASSERT_EQ(cut->size(), 4u);
    for (std::uint32_t j = 0; j < 4; ++j)
        EXPECT_DOUBLE_EQ(cut->valueAsDouble(j), 10.0 + j) << "row x = 1";
    const int column = m.cutColumn(4);
    ASSERT_GE(column, 0);
    ASSERT_EQ(d.data.data2D(column)->size(), 3u);
    EXPECT_DOUBLE_EQ(d.data.data2D(column)->valueAsDouble(2), 23.0);
    const std::vector<int> lines3 = m.maxMinLines();
    ASSERT_EQ(lines3.size(), 3u);
    for (int id : lines3)
        EXPECT_NE(d.data.data2D(id), nullptr);
}

TEST(TSpreadsh3DForm, FromTheDataDialogsEditIsOffAndSmallBlocksAreRefused) {
    ProfileData d(profile({0, 1, 2}, {0.1, 0.2, 0.3}));
    Seams seams;
    TSpreadsh3DForm form(nullptr, seams.seams(), d.data);
    // An id the manager does not know makes ShowData return false before any form is run.
    EXPECT_FALSE(form.ShowData(d.id + 1000, nullptr, 0, 0, nullptr));
    EXPECT_TRUE(seams.runner.forms.empty());

    seams.runner.script([&](PLATFORM::ModalForm &) {
        // No series is passed, so there is nothing the sheet was opened for: editing is off and
        // the cut label stays hidden.
        EXPECT_FALSE(form.EditItem->isEnabled());
        EXPECT_TRUE(form.CutLabel->isHidden());
        // The header arrays of this form are indexed by the parameter number itself, so 10 is the
        // X title. In the time-series form the same title has index 9.
        EXPECT_EQ(form.HeaderLabels[10]->text().toStdString(), "XTitle (X-Axis)");
        EXPECT_EQ(form.XUnitLabel->objectName().toStdString(), "lbl_gridTUnit");
        // One row only, so setting the selection is refused with a box and the selection stays;
        // the next block, two rows by two columns, is accepted.
        form.SelectBlock(SheetBlock{1, 2, 3, 2});
        form.SetSelItem->trigger();
        form.SelectBlock(SheetBlock{1, 2, 2, 3});
        form.SetSelItem->trigger();
        EXPECT_EQ(d.profile().selection().xFirst, 1u);
        EXPECT_EQ(d.profile().selection().yLast, 1u);
        // For a cut a single cell is enough, since only its row is used here and only its column
        // in the cut after it.
        form.SelectBlock(SheetBlock{1, 3, 1, 3});
        form.CutSelectedRowItem->trigger();
        EXPECT_TRUE(form.CutList().isVisible()) << "the first cut shows the cut list";
        form.SelectBlock(SheetBlock{2, 1, 2, 1});
        form.SelectedColumnItem->trigger();
        form.CutList().SpreadBtn->click();      // the sheet of the selected cut
        form.OkBtn1->click();
        EXPECT_FALSE(form.CutList().isVisible()) << "OK closes the cut list";
    });
    // Closes the time-series sheet that the cut list opens from within the first script. The
    // runner takes its entries in order, so this one has to follow the script of the outer form.
    seams.runner.closeWith(mrOk);
    seams.boxes.answer(mrOk);
    EXPECT_TRUE(form.ShowData(d.id, nullptr, 0, 0, nullptr)) << "the selection was set";
    EXPECT_EQ(seams.runner.forms, (std::vector<std::string>{"TSpreadsh3DForm", "TSpreadsheetForm"}));
    ASSERT_EQ(seams.boxes.calls.size(), 1u);
    EXPECT_EQ(seams.boxes.calls[0].caption, "Wrong Selection");
    EXPECT_EQ(seams.boxes.calls[0].text, "Selection Area too small.At least 2 points in both directions necessary");
    // Series are listed under 1, so exactly the two cuts are counted; the profile itself is not
    // among them.
    EXPECT_EQ(d.data.dataIds(1).size(), 2u) << "a row and a column cut";
}

TEST(TSpreadsh3DForm, SelectionMeanOverTheLastRowOfOutputTimesFromZero) {
    // Output times 0, 3600, 7200 s are cell boundaries: the last row takes the
    // width of the row before it, so a block of equal values has that value as
    // its mean. An axis whose widths are not positive still reports its error.
    struct Case { std::vector<double> x; SheetBlock block; std::string caption, text; };
    // The blocks span all three columns and either the last two rows or all of them. In the last
    // case x stays at 3600, so the final width is zero and the command reports an error instead of
    // a mean.
    const Case cases[] = {
        {{0, 3600, 7200}, SheetBlock{1, 2, 3, 3}, "Information",
         "Mean value of the selection\nx0= 3600  x1= 7200\ny0= 0.05  y1= 0.25\nmean value = 20 C"},
        {{0, 3600, 7200}, SheetBlock{1, 1, 3, 3}, "Information",
         "Mean value of the selection\nx0= 0  x1= 7200\ny0= 0.05  y1= 0.25\nmean value = 20 C"},
        {{0, 3600, 3600}, SheetBlock{1, 2, 3, 3}, "Error", "No valid distance"},
    };
    for (const Case & c : cases) {
        ProfileData d(profile(c.x, {0.05, 0.15, 0.25}));
        // With the same value everywhere the mean is 20 whatever the weights, so a wrong result
        // can only come from how the widths are summed or rejected.
        for (std::uint32_t i = 0; i < 3; ++i)
            for (std::uint32_t j = 0; j < 3; ++j)
                d.profile().setValue(i, j, DimValue(20.0));
        Seams seams;
        TSpreadsh3DForm form(nullptr, seams.seams(), d.data);
        seams.runner.script([&](PLATFORM::ModalForm &) {
            form.SelectBlock(c.block);
            form.SelectionMeanItem->trigger();
            form.OkBtn1->click();
        });
        // The result and the error are both shown in a box, so every case needs exactly one
        // answer.
        seams.boxes.answer(mrOk);
        form.ShowData(d.id, nullptr, 0, 0, nullptr);
        ASSERT_EQ(seams.boxes.calls.size(), 1u) << c.text;
        EXPECT_EQ(seams.boxes.calls[0].caption, c.caption);
        EXPECT_EQ(seams.boxes.calls[0].text, c.text);
    }
}

TEST(TSpreadsh3DForm, ValueEditsApplyThroughTheSpinsAndCancelRestores) {
    ProfileData d(profile({0, 1, 2, 3}, {0.1, 0.2, 0.3}));
    Seams seams;
    TSpreadsh3DForm form(nullptr, seams.seams(), d.data);
    seams.runner.script([&](PLATFORM::ModalForm &) {
        auto & x = form.Panel(ProfileSheetModel::axX);
        // 99 lies beyond the last x value, so the start falls on the point before the last: index
        // 2, spin value 3, x value 2.
        x.startEdit->setText("99");
        form.EditExit(ProfileSheetModel::axX, true);
        EXPECT_EQ(x.startSpin->value(), 3);
        EXPECT_EQ(x.startEdit->text().toStdString(), "2");
        EXPECT_EQ(x.setLabel->text().toStdString(), "Selection is not set");
        x.endEdit->setText("abc");
        form.EditExit(ProfileSheetModel::axX, false);
        EXPECT_EQ(x.endEdit->text().toStdString(), "3") << "a non-number puts the old value back";
        x.setButton->click();
        EXPECT_EQ(d.profile().selection().xFirst, 2u);
        form.CancelBtn1->click();
    });
    // The Set button had already moved the profile's selection to index 2; Cancel takes that back
    // and reports no change.
    EXPECT_FALSE(form.ShowData(d.id, nullptr, 0, 0, nullptr));
    EXPECT_EQ(d.profile().selection().xFirst, 0u);
}

/*! The 3D sheet with its cell colours in reach. */
struct ProfileSheetProbe : TSpreadsh3DForm {
    using TSpreadsh3DForm::TSpreadsh3DForm;
    using TSpreadsh3DForm::CellColour;
};

TEST(TSpreadsh3DForm, OpenedForALineSeriesMarksItsCutAndWritesNoValues) {
    ProfileData d(profile({0, 1, 2}, {0.1, 0.2, 0.3}));
    PLATFORM::ChartModel chart;
    PLATFORM::LineSeries & line = chart.addSeries("cut");
    Seams seams;
    ProfileSheetProbe form(nullptr, seams.seams(), d.data);
    // Prepare fills the sheet without running it, so labels and colours can be checked before any
    // script is played.
    ASSERT_TRUE(form.Prepare(d.id, &line, 1, 1, nullptr));
    EXPECT_FALSE(form.CutLabel->isHidden());
    EXPECT_EQ(form.HeaderLabels[11]->text().toStdString(), "YTitle (X-Axis)");
    // The cut index counts from 0 and the sheet row from 1 behind the heading, so index 1 is row
    // 2. Passing true as the last argument gives blue even on the cut row, and the heading column
    // has no colour.
    EXPECT_EQ(form.CellColour(1, 2, false), PLATFORM::clLime) << "row of cut index 1";
    EXPECT_EQ(form.CellColour(1, 1, false), PLATFORM::clYellow);
    EXPECT_EQ(form.CellColour(1, 2, true), PLATFORM::clBlue);
    EXPECT_EQ(form.CellColour(0, 2, false), PLATFORM::clNone);

    seams.runner.script([&](PLATFORM::ModalForm &) {
        EXPECT_TRUE(form.EditItem->isEnabled());
        form.EditItem->trigger();
        // The edit is accepted by the grid and answered with Yes below, yet value(0, 0) keeps its
        // 0. The profile is still marked as modified.
        editCell(form.DataGrid1, 1, 1, "99");
        form.OkBtn1->click();
    });
    seams.boxes.answer(mrYes);
    EXPECT_TRUE(form.ShowData(d.id, &line, 1, 1, nullptr));
    EXPECT_DOUBLE_EQ(d.profile().value(0, 0).value(), 0.0) << "values of a line-series sheet stay";
    EXPECT_TRUE(d.profile().isModified());
}

TEST(TSpreadsh3DForm, OpenedForAPaletteSeriesWritesEditedValues) {
    ProfileData d(profile({0, 1, 2}, {0.1, 0.2, 0.3}));
    PLATFORM::ChartModel chart;
    // The kind of series passed to ShowData decides whether cell edits are stored: with this
    // colour grid they are, with a line series they are not.
    auto & grid = chart.addSeriesOf<PLATFORM::ColorGridSeries>("field");
    Seams seams;
    TSpreadsh3DForm form(nullptr, seams.seams(), d.data);
    seams.runner.script([&](PLATFORM::ModalForm &) {
        form.EditItem->trigger();
        // Column 1, row 1 is value(0, 0); column 3, row 2 is value(1, 2), since columns run along
        // y and rows along x.
        editCell(form.DataGrid1, 1, 1, "99");
        editCell(form.DataGrid1, 3, 2, "NaN");
        // Index 13 is header parameter 13, the title of the values.
        type(form.HeaderEdits[13], "Temperature in [K]");
        form.OkBtn1->click();
    });
    seams.boxes.answer(mrYes);
    EXPECT_TRUE(form.ShowData(d.id, &grid, 0, 0, nullptr));
    EXPECT_DOUBLE_EQ(d.profile().value(0, 0).value(), 99.0);
    EXPECT_FALSE(d.profile().value(1, 2).isValid());
    EXPECT_DOUBLE_EQ(d.profile().value(2, 2).value(), 22.0);
    EXPECT_EQ(d.profile().header().value(13), "Temperature in [K]");
}

// --- field sheet ----------------------------------------------------------------

struct FieldData {
    // As in ProfileData, this has to come before id, whose initialiser adds the new field to it.
    DimDataManager data{nullptr};
    int id;
    FieldData(std::uint32_t nx, std::uint32_t ny, std::uint32_t nt) : id(data.add(field(nx, ny, nt))) {}
    Dim4DOutp & f() { return *data.data4D(id); }
};

TEST(DataSheets, InEditModeATypedValueEditsTheCellEnterTakesItEscapeDropsIt) {
    // every sheet with editable values: typing in edit mode starts the cell's
    // new text (it once only moved the selection to a cell starting so),
    // Enter takes it and leaves the sheet open, Escape gives the old text back
    struct Sheet {
        const char * name;
        // Opens one kind of sheet and runs the given body inside it, so that a single body can
        // test forms of different types through their common base, grid and edit action.
        std::function<void(Seams &, const std::function<void(PLATFORM::ModalForm &, DataGrid *, QAction *)> &)> open;
        int col, row;           ///< the cell typed into
        std::function<double()> written;    ///< the value written back for that cell
    };
    std::unique_ptr<Dim2DOutp> s(series({0, 1, 2}, {1, 2, 3}));
    ProfileData d(profile({0, 1, 2}, {0.1, 0.2, 0.3}));
    PLATFORM::ChartModel chart;
    auto & grid = chart.addSeriesOf<PLATFORM::ColorGridSeries>("field");
    const Sheet sheets[] = {
        { "time series",
          [&](Seams & seams, const std::function<void(PLATFORM::ModalForm &, DataGrid *, QAction *)> & body) {
              TSpreadsheetForm form(nullptr, seams.seams());
              seams.runner.script([&](PLATFORM::ModalForm & f) { body(f, form.DataGrid1, form.EditItem); });
              form.ShowData(s.get());
          },
          2, 2, [&]() { return s->valueAsDouble(1); } },
        { "profile",
          [&](Seams & seams, const std::function<void(PLATFORM::ModalForm &, DataGrid *, QAction *)> & body) {
              TSpreadsh3DForm form(nullptr, seams.seams(), d.data);
              seams.runner.script([&](PLATFORM::ModalForm & f) { body(f, form.DataGrid1, form.EditItem); });
              form.ShowData(d.id, &grid, 0, 0, nullptr);
          },
          2, 2, [&]() { return d.profile().value(1, 1).value(); } },
    };
    for (const Sheet & sheet : sheets) {
        Seams seams;
        // Queued before the sheet opens, because the question appears while open() is still
        // running.
        seams.boxes.answer(mrYes);     // the question on OK after the edit
        sheet.open(seams, [&](PLATFORM::ModalForm & f, DataGrid * g, QAction * edit) {
            // typeIntoCell accepts only a visible editor, and a child widget counts as visible
            // only once its window is shown.
            f.show();
            edit->trigger();
            const std::string old = g->Cells(sheet.col, sheet.row);
            // A failed ASSERT leaves just this lambda, not the test, so the checks after open()
            // still run.
            ASSERT_TRUE(typeIntoCell(g, sheet.col, sheet.row, "-42.5", Qt::Key_Return))
                << sheet.name << ": a typed character opens no editor";
            EXPECT_EQ(g->Cells(sheet.col, sheet.row), "-42.5") << sheet.name;
            EXPECT_EQ(f.modalResult(), PLATFORM::mrNone) << sheet.name << ": Enter closed the sheet";
            EXPECT_TRUE(seams.boxes.calls.empty()) << sheet.name << ": Enter asked to close the sheet";
            // Escape has to end the cell editor alone: the cell returns to -42.5, the text taken
            // by Enter before, and the form stays open.
            ASSERT_TRUE(typeIntoCell(g, sheet.col, sheet.row, "77", Qt::Key_Escape)) << sheet.name;
            EXPECT_EQ(g->Cells(sheet.col, sheet.row), "-42.5") << sheet.name << ": Escape kept the typed text";
            EXPECT_EQ(f.modalResult(), PLATFORM::mrNone) << sheet.name << ": Escape in the cell closed the sheet";
            EXPECT_NE(old, "-42.5");
            // Found by object name, because the body knows the form only as a ModalForm.
            f.findChild<QPushButton *>("OkBtn1")->click();
        });
        // Exactly one box in total: the question on OK. Neither Enter nor Escape in a cell may add
        // another.
        EXPECT_EQ(seams.boxes.calls.size(), 1u) << sheet.name;
        EXPECT_DOUBLE_EQ(sheet.written(), -42.5) << sheet.name;
    }
}

// Steps count from 0. The moving methods return true only when the step really changes, so the
// current step, a step that does not exist and unreadable text all give false.
TEST(FieldSheetModel, TimeStepsMoveByStepAndByTime) {
    FieldData d(2, 3, 4);
    FieldSheetModel m(d.data, d.f());
    EXPECT_EQ(m.step(), 0);
    EXPECT_EQ(m.lastStep(), 3);
    EXPECT_FALSE(m.back());
    EXPECT_TRUE(m.forward());
    EXPECT_EQ(m.cell(1, 1), "100");
    EXPECT_EQ(m.cornerText(), "3600");
    // 4000 lies between 3600 and 7200, the times of steps 1 and 2. Cell (3, 2) is then y index 2
    // and x index 1 at step 2, hence 212.
    EXPECT_TRUE(m.timeFromText("4000"));
    EXPECT_EQ(m.step(), 2) << "between two steps: the later one";
    EXPECT_EQ(m.cell(3, 2), "212");
    EXPECT_TRUE(m.timeFromText("1e9"));
    EXPECT_EQ(m.step(), 3) << "beyond the last time: the last step";
    EXPECT_FALSE(m.timeFromText("abc"));
    EXPECT_FALSE(m.stepFromText("3")) << "the current step";
    EXPECT_FALSE(m.stepFromText("4")) << "no such step";
    EXPECT_FALSE(m.stepFromText("1.5"));
    EXPECT_TRUE(m.stepFromText("1"));
    // The model keeps the step in the field itself, so the choice remains after the model is gone.
    EXPECT_EQ(d.f().timeIndex(), 1);
}

TEST(FieldSheetModel, ValuesAreStoredAtTheCurrentStep) {
    FieldData d(2, 3, 4);
    FieldSheetModel m(d.data, d.f());
    m.stepFromText("2");
    // Only column 2, row 2 gets a new text; every other cell hands back its own. That cell is x
    // index 1, y index 1, and the values are indexed step, x, y.
    m.writeValues([&m](int c, int r) { return c == 2 && r == 2 ? std::string("-7") : m.cell(c, r); });
    EXPECT_DOUBLE_EQ(d.f().values()[2][1][1].value(), -7.0);
    EXPECT_DOUBLE_EQ(d.f().values()[1][1][1].value(), 111.0) << "other steps untouched";
    EXPECT_DOUBLE_EQ(d.f().values()[2][0][2].value(), 202.0);
}

TEST(FieldSheetModel, CutsOfTheField) {
    FieldData d(3, 4, 6);
    FieldSheetModel m(d.data, d.f());
    // Kind 7 with 2 and 5 gives the row of x index 2 at step 5 along y: 520, 521, 522 and 523.
    const int xt = m.cut2D(7, 2, 5);
    ASSERT_GE(xt, 0);
    const Dim2DOutp * s = d.data.data2D(xt);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->size(), 4u);
    for (std::uint32_t j = 0; j < 4; ++j)
        EXPECT_DOUBLE_EQ(s->valueAsDouble(j), 500.0 + 20.0 + j);
    // Kind 6 with 1 and 3 follows one cell, x index 1 and y index 3, through all six steps; at
    // step 4 it holds 400 + 10 + 3 = 413.
    const int overTime = m.cut2D(6, 1, 3);
    ASSERT_GE(overTime, 0);
    ASSERT_EQ(d.data.data2D(overTime)->size(), 6u);
    EXPECT_DOUBLE_EQ(d.data.data2D(overTime)->valueAsDouble(4), 413.0);
    // Kind 5 takes the whole plane of step 2 as a profile, so its value(1, 2) is 212.
    const int plane = m.cut3D(5, 2);
    ASSERT_GE(plane, 0);
    ASSERT_NE(d.data.data3D(plane), nullptr);
    EXPECT_DOUBLE_EQ(d.data.data3D(plane)->value(1, 2).value(), 212.0);
}

// The only step is both first and last, so neither button has anywhere to go. The maximum shown is
// the last step's index, 0, not the number of steps.
TEST(TSpreadsh4DForm, OneTimeStepDisablesBothStepButtons) {
    FieldData d(2, 3, 1);
    Seams seams;
    TSpreadsh4DForm form(nullptr, seams.seams(), nullptr, d.data);
    seams.runner.script([&](PLATFORM::ModalForm &) {
        EXPECT_FALSE(form.BackButton->isEnabled());
        EXPECT_FALSE(form.ForButton->isEnabled());
        EXPECT_EQ(form.MaxTLabel->text().toStdString(), "(max 0)");
        EXPECT_EQ(form.DataGrid1->Cells(0, 0), "0");
        EXPECT_EQ(form.TimeDescriptLabel->text().toStdString(), "Time in [s]");
        EXPECT_FALSE(form.Cut2DItem->isEnabled()) << "no cut list";
        EXPECT_FALSE(form.Cut3DItem->isEnabled());
        EXPECT_FALSE(form.EditItem->isEnabled()) << "no series";
        form.OkBtn1->click();
    });
    EXPECT_FALSE(form.ShowData(nullptr, d.id, nullptr, nullptr));
    // The unknown id returns false without running a form, so the runner has still seen only the
    // one from the call before.
    EXPECT_FALSE(form.ShowData(nullptr, d.id + 1000, nullptr, nullptr)) << "no field";
    EXPECT_EQ(seams.runner.forms.size(), 1u);
}

TEST(TSpreadsh4DForm, StepsRefreshTheGridAndCancelKeepsTheStep) {
    FieldData d(2, 3, 4);
    Seams seams;
    TSpreadsh4DForm form(nullptr, seams.seams(), nullptr, d.data);
    seams.runner.script([&](PLATFORM::ModalForm &) {
        form.ForButton->click();
        EXPECT_EQ(form.TimeStepEdit->text().toStdString(), "1");
        EXPECT_EQ(form.TimePointEdit->text().toStdString(), "3600");
        EXPECT_EQ(form.DataGrid1->Cells(2, 2), "111");
        EXPECT_TRUE(form.BackButton->isEnabled());
        // 7300 is just past step 2 at 7200, so the later step 3 is taken, and with it the forward
        // button goes off.
        form.TimePointEdit->setText("7300");
        form.TimePointEditExit();
        EXPECT_EQ(form.TimeStepEdit->text().toStdString(), "3");
        EXPECT_FALSE(form.ForButton->isEnabled());
        form.TimeStepEdit->setText("x");
        form.TimeStepEditExit();
        EXPECT_EQ(form.TimeStepEdit->text().toStdString(), "3");
        auto & y = form.Panel(ProfileSheetModel::axY);
        y.startSpin->setValue(2);
        y.setButton->click();
        EXPECT_EQ(d.f().selection().yFirst, 1u);
        // Cancel undoes the y selection set above, but the time step is not part of what it
        // restores.
        form.CancelBtn1->click();
    });
    EXPECT_FALSE(form.ShowData(nullptr, d.id, nullptr, nullptr));
    EXPECT_EQ(d.f().selection().yFirst, 0u) << "Cancel restores the selection";
    EXPECT_EQ(d.f().timeIndex(), 3) << "and keeps the step";
}

TEST(TSpreadsh4DForm, CutsGoToTheCutList) {
    FieldData d(3, 4, 6);
    Seams seams;
    // The cut list works on the same data manager as the sheet, so cuts made in the sheet are
    // added where the list finds them.
    TCutSelect3DDlg cuts(&d.data, seams.fileDialogs);
    TSpreadsh4DForm form(nullptr, seams.seams(), &cuts, d.data);
    seams.runner.script([&](PLATFORM::ModalForm &) {
        EXPECT_TRUE(form.Cut2DItem->isEnabled());
        form.TimeStepEdit->setText("5");
        form.TimeStepEditExit();
        // Row 3 is x index 2. Together with step 5 set above, it fixes the XT cut whose last value
        // is 500 + 20 + 3 = 523.
        form.SelectBlock(SheetBlock{1, 3, 1, 3});
        form.XTCutItem->trigger();
        EXPECT_TRUE(cuts.isVisible());
        form.TCutItem->trigger();
        form.OkBtn1->click();
        EXPECT_FALSE(cuts.isVisible());
    });
    form.ShowData(nullptr, d.id, nullptr, nullptr);
    // The XT cut is stored as a series and the T cut as a profile, so each is looked up under its
    // own dimension.
    const std::vector<int> series = d.data.dataIds(1);
    ASSERT_EQ(series.size(), 1u);
    const Dim2DOutp * xt = d.data.data2D(series[0]);
    ASSERT_EQ(xt->size(), 4u);
    EXPECT_DOUBLE_EQ(xt->valueAsDouble(3), 523.0) << "row x index 2 at step 5";
    EXPECT_EQ(d.data.dataIds(2).size(), 1u) << "the T-cut profile";
}

// --- the factory of the data dialogs --------------------------------------------

TEST(AnalysisSheets, ChangeKindsAsTheDataDialogsTakeThem) {
    // Values and an applied selection (3, 12) count as a change of values, and the header kinds 4,
    // 5 and 11 as a change of units. Mixed sets combine both flags with a bitwise or.
    struct Case {
        Kinds   changes;
        int     expected;
    } cases[] = {
        {kinds({}), DataSheetFactory::ckNone},
        {kinds({3}), DataSheetFactory::ckValues},
        {kinds({12}), DataSheetFactory::ckValues},
        {kinds({4}), DataSheetFactory::ckUnits},
        {kinds({5, 11}), DataSheetFactory::ckUnits},
        {kinds({3, 4, 12}), DataSheetFactory::ckValues | DataSheetFactory::ckUnits},
    };
    for (const Case & c : cases)
        EXPECT_EQ(AnalysisSheets::ChangeKinds(c.changes), c.expected);
}

TEST(AnalysisSheets, OpensEverySheetModally) {
    DimDataManager data(nullptr);
    const int s = data.add(series({0, 1}, {1, 2}));
    const int p = data.add(profile({0, 1}, {0, 1}));
    const int f = data.add(field(2, 2, 2));
    Seams seams;
    AnalysisSheets sheets(seams.seams());
    seams.runner.script([](PLATFORM::ModalForm & form) {
        // Casting to a reference throws std::bad_cast if another form comes first, so the script
        // cannot run on the wrong sheet.
        auto & sheet = dynamic_cast<TSpreadsheetForm &>(form);
        // Moving the start to the second of two points and setting it is the only change made; it
        // comes back as ckValues.
        sheet.StartSpin->setValue(2);
        sheet.SetButton->click();
        sheet.OkBtn1->click();
    });
    // One entry for each of the two remaining sheets, profile then field. Closed with OK but
    // unchanged, both report false.
    seams.runner.closeWith(mrOk);
    seams.runner.closeWith(mrOk);
    EXPECT_EQ(sheets.ShowTimeSeriesSheet(*data.data2D(s)), DataSheetFactory::ckValues);
    EXPECT_FALSE(sheets.ShowProfileSheet(data, p, nullptr, nullptr, 0, 0));
    EXPECT_FALSE(sheets.ShowFieldSheet(data, f, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(seams.runner.forms, (std::vector<std::string>{"TSpreadsheetForm", "TSpreadsh3DForm", "TSpreadsh4DForm"}));
}

} // namespace
