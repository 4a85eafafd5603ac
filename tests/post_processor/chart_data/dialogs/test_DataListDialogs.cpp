// The data dialogs that list data sets, files and series: the missing-file
// question, the list of modified data files and their saving, the data
// management dialog's icons, removal and import rules, the choice of
// result files, and the series list (rename, delete, reorder, save,
// update, and the change set on Cancel). Lists are checked headless on
// their models, the forms offscreen with scripted boxes and file dialogs.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "base/UnitVector.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/HintOverride.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/ScriptedFileDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "post_processor/chart_data/DataSheetFactory.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_data/TDimOutpDirStruct.h"
#include "post_processor/chart_data/dialogs/DataFileList.h"
#include "post_processor/chart_data/dialogs/DataGrid.h"
#include "post_processor/chart_data/dialogs/DataGridTools.h"
#include "post_processor/chart_data/dialogs/DataManagementList.h"
#include "post_processor/chart_data/dialogs/ResultFileChoice.h"
#include "post_processor/chart_data/dialogs/SeriesEditors.h"
#include "post_processor/chart_data/dialogs/SeriesList.h"
#include "post_processor/chart_data/dialogs/TDataFilesDlg.h"
#include "post_processor/chart_data/dialogs/TDataManagementDialog.h"
#include "post_processor/chart_data/dialogs/TDimOutpFilesDlg.h"
#include "post_processor/chart_data/dialogs/TMissingFileDlg.h"
#include "post_processor/chart_data/dialogs/TSeriesListDialog.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/data/ApproxiOutp.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Regression.h"
#include "post_processor/data/DimOutp.h"
#include "platform/gui/TEditOneString.h"

#include "tests/support/GuiTestApplication.h"
#include "tests/support/ResultFileFixture.h"
#include "tests/support/TempFolder.h"

using namespace PLATFORM;
using namespace SeriesEnums;

namespace {

// A chart window's charts and data manager, with scripted boxes, file
// dialogs and forms.
class ChartWindowData : public ::testing::Test {
protected:
    // The data manager gets the same scripted boxes that the tests pass to the lists and forms, so
    // messages raised on either side end up in one record, which lastBoxText() reads.
    void SetUp() override { data.SetMessageBoxes(&boxes); }

    // The order of these members matters: the store is built from the folder's path, the charts
    // from the store and the data manager from the charts. Moving one above the member it uses
    // would hand over an object that is not yet constructed.
    test_support::TempFolder folder;
    IniSettingsStore store{kurvexRegistryKey(), folder.str()};
    ChartManager charts{store};
    DimDataManager data{&charts};
    ScriptedMessageBoxes boxes;
    ScriptedFileDialogs dialogs;
    ScriptedModalRunner runner;

    // Adds a two-column data set whose times are the indices 0, 1, 2 and so on in hours; {4, 5, 6}
    // becomes 4 at 0 h, 5 at 1 h and 6 at 2 h. The name may also be a path, which is how the file
    // list tests place a data set in a folder. The result is the id used by all later calls,
    // positive on success.
    int series(const std::string & name, std::vector<double> values, const char * unit = "C") {
        std::vector<double> t;
        for (std::size_t i = 0; i < values.size(); ++i)
            t.push_back(static_cast<double>(i));
        std::string error;
        const int id = data.addFromArrays(ZBL::UnitVector(t.begin(), t.end(), ZBL::Unit("h")),
                                          ZBL::UnitVector(values.begin(), values.end(), ZBL::Unit(unit)), name, error);
        EXPECT_GT(id, 0) << error;
        data.data(id)->setName(name);
        return id;
    }
    // Adds a chart and makes it the current one. With several calls in a test the last chart is
    // therefore current, and that is the one the series list works on.
    int chart() {
        const int index = charts.AddChart("chart", 1);
        charts.SetCurrentChart(charts.GetChart(index));
        return index;
    }
    // Puts a data set on a chart and returns the series drawn for it. The series is looked up by
    // its tag, which holds the data set's id; the position returned by the manager is only checked
    // for success. Only for data sets drawn as line series, since the cast is unchecked.
    LineSeries & show(int chartIndex, int id) {
        std::string error;
        const int position = data.Add2DDataToChart(chartIndex, id, true, true, error);
        EXPECT_GE(position, 0) << error;
        ChartModel & c = *charts.GetChart(chartIndex);
        for (std::size_t i = 0; i < c.seriesCount(); ++i)
            if (c.series(i).tag == id)
                return static_cast<LineSeries &>(c.series(i));
        // A function returning a reference has nothing to return here, and an EXPECT would not
        // stop it, so the exception ends the test.
        throw std::logic_error("series not shown");
    }
    // Yields an empty text when no box was shown, because back() on an empty list is undefined; a
    // comparison then fails with a readable message.
    std::string lastBoxText() const { return boxes.calls.empty() ? std::string() : boxes.calls.back().text; }
};

// --- grids of names ---

TEST(DataGrids, RowHintIsTheFullNameAndAMarkClickOnlySelects) {
    // Three columns and three rows, of which row 0 is the fixed header, so the file names stand in
    // rows 1 and 2 of column 1.
    DataGrid grid;
    grid.SetColCount(3);
    grid.SetRowCount(3);
    grid.SetFixedRows(1);
    grid.SetCells(1, 1, "/a/very/long/folder/first.out");
    grid.SetCells(1, 2, "/b/second.out");
    grid.resize(300, 200);
    grid.SetStretchColumn(1);
    grid.show();
    grid.SelectRowOnMarkColumn();
    // The layout rule under test: the three columns, one grid line for each and a remainder of 5
    // pixels fill the viewport exactly. Column 1 is the stretching one and has to take up whatever
    // the others leave.
    const auto filled = [&grid]() {
        return grid.ColWidth(0) + grid.ColWidth(1) + grid.ColWidth(2) + 3 * grid.GridLineWidth() + 5;
    };
    EXPECT_EQ(grid.viewport()->width(), filled());
    // Widening the shown grid by 200 pixels proves that the stretch column is computed again on a
    // resize and not just when the grid first appears.
    grid.resize(500, 200);
    EXPECT_EQ(grid.viewport()->width(), filled());

    // The argument is the column whose text becomes the hint, whatever column the mouse is over.
    const std::unique_ptr<HintOverride> hints = DataGridTools::InstallRowHint(1);
    const QRect second = grid.CellRect(1, 2);
    HintInfo info;
    // The return value says that the override has handled the position, while info.show says
    // whether a hint appears. Below the rows the call still returns true, but with show off.
    ASSERT_TRUE(hints->decide(grid.viewport(), second.center(), info));
    EXPECT_TRUE(info.show);
    EXPECT_EQ("/b/second.out", info.text);
    EXPECT_EQ(4000, info.hidePause);
    HintInfo below;
    // A height of 190 in a grid 200 high is expected to lie under the last of the three rows,
    // where there is no name to show.
    ASSERT_TRUE(hints->decide(grid.viewport(), QPoint(second.center().x(), 190), below));
    EXPECT_FALSE(below.show);

    // Asking for hints must not select anything; -1 stands for no selected row.
    EXPECT_EQ(-1, grid.SelectedRow());
    const QRect mark = grid.CellRect(0, 1);
    // Releasing the mouse in column 0 of row 1 selects that row, as asked for by
    // SelectRowOnMarkColumn() above.
    grid.mouseUp(0, mark.center().x(), mark.center().y());
    EXPECT_EQ(1, grid.SelectedRow());
}

// --- missing file ---

TEST(MissingFileDialog, ButtonsAnswerAndEveryOtherCloseCancels) {
    // A null button name stands for closing the window without any button; it must give the same
    // answer 2 as BitBtn1.
    struct Case { const char * button; int answer; };
    const Case cases[] = {{"BitBtnOpen", 0}, {"BitBtnDelete", 1}, {"BitBtn1", 2}, {nullptr, 2}};
    for (const Case & c : cases) {
        ScriptedModalRunner runner;
        std::string shown;
        // The script has to be registered before Ask(), because Ask() runs the form through this
        // runner and returns only after the script has closed it. Each case has its own runner, so
        // no script is left over for the next one.
        runner.script([&](ModalForm & form) {
            shown = form.findChild<QLabel *>("LabelFileName")->text().toStdString();
            if (c.button != nullptr)
                form.findChild<QPushButton *>(c.button)->click();
            else
                form.close();     // the window's close box
        });
        TMissingFileDlg dialog(nullptr, runner);
        EXPECT_EQ(c.answer, dialog.Ask("/charts/gone.cht")) << (c.button ? c.button : "close box");
        EXPECT_EQ("/charts/gone.cht", shown);
        EXPECT_EQ("Error", dialog.windowTitle().toStdString());
    }
}

// --- data file list ---

class DataFiles : public ChartWindowData {
protected:
    // Adds a data set and marks it as modified by hand, since adding one from arrays does not put
    // it on the file list; "c/unchanged.out" in the first test below shows this.
    int modified(const std::string & name, std::vector<double> values = {1, 2, 3}, const char * unit = "C") {
        const int id = series(name, values, unit);
        data.data(id)->setModified(true);
        return id;
    }
};

TEST_F(DataFiles, ListsModifiedDataSetsSortedByName) {
    // Added in reverse order of name, so that the expected order can only come from sorting.
    modified("b/x.out");
    series("c/unchanged.out", {1, 2});
    modified("a/y.out");
    DataFileList list(data, boxes, dialogs);
    ASSERT_EQ(2u, list.Entries().size());
    EXPECT_EQ("a/y.out", list.Entries()[0].path);
    EXPECT_EQ("b/x.out", list.Entries()[1].path);
}

TEST_F(DataFiles, MarkingRules) {
    // The unit decides what counts as climate data here: C and % do, W does not. The names put the
    // rows in the order climate, other, climate, which the mark patterns below rely on.
    modified("a.out", {20, 21}, "C");   // climate: temperature
    modified("b.out", {1, 2}, "W");     // no climate series
    modified("c.out", {50, 60}, "%");   // climate: relative humidity
    DataFileList list(data, boxes, dialogs);
    ASSERT_TRUE(list.Entries()[0].climate);
    ASSERT_FALSE(list.Entries()[1].climate);
    ASSERT_TRUE(list.Entries()[2].climate);
    // Writes the marks as one character per row in list order, x for marked and a dot for
    // unmarked, so "xx." means that rows 0 and 1 are marked.
    const auto marks = [&list]() {
        std::string s;
        for (const TDimOutpClass & e : list.Entries())
            s += e.selected ? 'x' : '.';
        return s;
    };
    EXPECT_FALSE(list.CanSaveAsClimate()) << "nothing marked";

    // SelectAll() works as a toggle: from no marks it marks every row, and called again with all
    // rows marked it clears them.
    list.SelectAll();
    EXPECT_EQ("xxx", marks());
    list.SelectAll();
    EXPECT_EQ("...", marks());

    // Both ends of the range are included, so the marks go from "..." to "xx.".
    // SelectClimateFiles() then yields ".xx": climate row 0 loses its mark, climate row 2 gains
    // one, and row 1, which is no climate series, keeps what it had.
    list.InvertMarks(0, 1);            // one climate series and the other row marked
    list.SelectClimateFiles();
    EXPECT_EQ(".xx", marks());
    EXPECT_TRUE(list.CanSave());
    // One marked climate row is enough, even with the non-climate row 1 marked beside it.
    // ClimateKeys() leaves that row out and returns the key of row 2 alone.
    EXPECT_TRUE(list.CanSaveAsClimate());
    EXPECT_EQ(std::vector<int>{list.Entries()[2].key}, list.ClimateKeys());

    list.DeselectAll();
    EXPECT_EQ("...", marks());
    EXPECT_FALSE(list.CanSave());
}

TEST_F(DataFiles, SavedWithoutQuestionBesideTheSourceAndReadBack) {
    // The folder is created first because a save into a missing one fails. The data set is only
    // named after temp.out; no such file exists, and the save goes to temp.dat next to it.
    std::filesystem::create_directories(folder.file("results"));
    const int id = modified(folder.file("results/temp.out"), {4, 5, 6});
    DataFileList list(data, boxes, dialogs);
    list.SelectAll();
    // True means saving under the derived name without a file dialog, hence the empty dialog
    // record below. The result counts the data sets written.
    EXPECT_EQ(1, list.SaveMarked(true));
    EXPECT_FALSE(data.data(id)->isModified());
    EXPECT_TRUE(dialogs.calls.empty());

    std::string error;
    // Reading the file back as a new data set checks its contents, not just its existence: three
    // values with 6 as the largest.
    const int back = data.addFile(ZBL::Path(folder.file("results/temp.dat")), ZBL::Path(), error);
    ASSERT_GT(back, 0) << error;
    const Dim2DOutp & read = *data.data2D(back);
    ASSERT_EQ(3u, read.size());
    EXPECT_DOUBLE_EQ(6.0, read.maxValue().value());
}

TEST_F(DataFiles, ReplacingAFileIsAskedAndTheSourceIsNamed) {
    // An existing file beside the data set, then the data set's own source.
    const std::string other = folder.write("other.dat", "keep me");
    // Named other.out, so its derived target is other.dat, the file that already exists.
    const int a = modified(folder.file("other.out"));
    const std::string source = folder.write("source.dat", "original");
    const int b = modified(folder.file("source.dat"));
    // Makes source.dat the file this data set came from. The name alone gives the same target, but
    // the question should then mention the source.
    data.data(b)->setHeaderFileName(ZBL::Path(source));
    DataFileList list(data, boxes, dialogs);

    // A refusal must leave everything as it was: the call reports false, the old file keeps its
    // text and the data set stays modified, so it can still be saved later.
    boxes.answer(mrNo);
    EXPECT_FALSE(list.SaveDataSet(*data.data(a), true));
    EXPECT_EQ("keep me", test_support::readFile(other));
    EXPECT_TRUE(data.data(a)->isModified());
    EXPECT_EQ("Confirmation", boxes.calls.back().caption);

    boxes.answer(mrNo);
    EXPECT_FALSE(list.SaveDataSet(*data.data(b), true));
    EXPECT_NE(std::string::npos, lastBoxText().find("the file the data were read from")) << lastBoxText();
    EXPECT_EQ("original", test_support::readFile(source));

    // The same save with a Yes replaces the file, and only now is the modified mark cleared.
    boxes.answer(mrYes);
    EXPECT_TRUE(list.SaveDataSet(*data.data(a), true));
    EXPECT_NE("keep me", test_support::readFile(other));
    EXPECT_FALSE(data.data(a)->isModified());
}

TEST_F(DataFiles, AFailedWriteKeepsTheModifiedMark) {
    // The folder does not exist, so the write itself fails. Clearing the mark in that case would
    // drop unsaved data from the list of files to save.
    const int id = modified(folder.file("missing/folder/x.out"));
    DataFileList list(data, boxes, dialogs);
    boxes.answer(mrOk);
    EXPECT_FALSE(list.SaveDataSet(*data.data(id), true));
    EXPECT_TRUE(data.data(id)->isModified());
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("Error", boxes.calls[0].caption);
}

TEST_F(DataFiles, SaveDialogProposesTheDatFileAndACancelSkipsOnlyThatSet) {
    const int a = modified(folder.file("a.out"));
    const int b = modified(folder.file("b.out"));
    DataFileList list(data, boxes, dialogs);
    list.SelectAll();
    // The replies are used up in list order, which is sorted by name: the cancel meets a.out and
    // the chosen file b.out. False asks for a dialog per data set, and the result of 1 shows that
    // the cancel did not stop the loop.
    dialogs.cancel();
    dialogs.choose({folder.file("chosen.dat")});
    EXPECT_EQ(1, list.SaveMarked(false));
    ASSERT_EQ(2u, dialogs.calls.size());
    const FileDialogOptions & asked = dialogs.calls[0].second;
    // The dialog opens with the data set's own folder and its name changed from a.out to a.dat.
    EXPECT_EQ(folder.file("a.dat"), asked.fileName);
    EXPECT_EQ(folder.str(), asked.initialDir);
    EXPECT_EQ("Data Files| *.dat", asked.filter);
    EXPECT_EQ("dat", asked.defaultExt);
    EXPECT_TRUE(data.data(a)->isModified());
    EXPECT_FALSE(data.data(b)->isModified());
    EXPECT_TRUE(std::filesystem::exists(folder.file("chosen.dat")));
    // The path picked in the dialog replaces the proposal b.dat and is not written in addition to
    // it.
    EXPECT_FALSE(std::filesystem::exists(folder.file("b.dat")));
}

TEST_F(DataFiles, FormMarksRowsAndSavesOnSave) {
    modified(folder.file("b.out"));
    modified(folder.file("a.out"), {20, 21});
    bool saveEnabledAtStart = true, climateEnabled = true;
    std::vector<int> climateSaved;
    // Runs while Execute() shows the form. Row 0 of the grid holds the headings, so the two data
    // sets fill rows 1 and 2, sorted by name although b.out was added first.
    runner.script([&](ModalForm & form) {
        TDataFilesDlg & d = static_cast<TDataFilesDlg &>(form);
        EXPECT_EQ(3, d.FileListGrid->RowCount());
        EXPECT_EQ("File Name", d.FileListGrid->Cells(1, 0));
        EXPECT_EQ(folder.file("a.out"), d.FileListGrid->Cells(1, 1));
        EXPECT_EQ("2D-Output", d.FileListGrid->Cells(2, 1));
        saveEnabledAtStart = d.SaveButton->isEnabled();
        climateEnabled = d.SaveAsClimaButton->isEnabled();
        d.FileListGrid->selectRow(1);
        // Marks the selected row 1, a.out. Both save buttons become enabled, since the row is
        // marked and also holds a climate series.
        d.SetSelectionItemClick();        // as a double click
        EXPECT_TRUE(d.SaveButton->isEnabled());
        EXPECT_TRUE(d.SaveAsClimaButton->isEnabled());
        d.SaveAsClimaButton->click();     // the dialog stays open
        EXPECT_EQ(mrNone, d.modalResult());
        // Checked, the box makes Save write beside the data set without a file dialog; no dialog
        // reply is scripted here.
        d.SaveQuestionCheck->setChecked(true);
        d.SaveButton->click();
    });
    TDataFilesDlg dialog(nullptr, charts, data, runner, boxes, dialogs);
    // Replaces the climate export by a function that only records the ids, so pressing the button
    // writes nothing. A single id is expected, that of the marked row.
    dialog.saveClimateFiles = [&](DimDataManager &, const std::vector<int> & ids) { climateSaved = ids; };
    EXPECT_TRUE(dialog.Execute());
    EXPECT_FALSE(saveEnabledAtStart);
    EXPECT_FALSE(climateEnabled);
    EXPECT_EQ(1u, climateSaved.size());
    EXPECT_TRUE(std::filesystem::exists(folder.file("a.dat")));
    EXPECT_FALSE(std::filesystem::exists(folder.file("b.dat")));
}

// --- data management ---

class FakeSheets : public DataSheetFactory {
public:
    // Each sheet function adds the output type it stands for to "opened": 1 for time series, 2 for
    // profiles, 3 for fields and 5 for approximations. A test can so see which sheet was chosen
    // and in what order.
    int ShowTimeSeriesSheet(Dim2DOutp &) override { opened.push_back(1); return answer; }
    bool ShowApproximationSheet(ApproxiOutp &) override { opened.push_back(5); return answer != 0; }
    bool ShowProfileSheet(DimDataManager &, int, ChartWindowServices *, PLATFORM::ChartSeries * series, int, int) override {
        opened.push_back(2);
        // Collected with or, so one call that receives a chart part keeps the flag set for the
        // rest of the test.
        withChartParts |= series != nullptr;
        return false;
    }
    bool ShowFieldSheet(DimDataManager &, int, ChartWindowServices *, TCutSelect3DDlg * cutList, ChartInfos * record,
                        PLATFORM::ChartSeries * series) override {
        opened.push_back(3);
        withChartParts |= cutList != nullptr || record != nullptr || series != nullptr;
        return false;
    }
    std::vector<int> opened;
    bool withChartParts = false;    ///< a sheet got a cut list, chart record or series
    // The change flags the time series sheet reports back. The approximation sheet only has a yes
    // or no, so any value other than zero counts as a change there.
    int answer = ckNone;
};

TEST_F(ChartWindowData, DataManagementIconsAndRemovalRules) {
    const int first = chart();
    const int second = chart();
    const int here = series("here", {1, 2});
    const int elsewhere = series("elsewhere", {1, 2});
    const int parent = series("parent", {1, 2});
    const int loose = series("loose", {1, 2});
    std::string error;
    // The result of adding 1 to "parent" is a data set of its own that refers to its parent. Only
    // the derived set is shown below, so the parent appears in no chart and is still in use.
    const int derived = data.addCalcFromDim2D(parent, morvena_data::Calculate::Plus, 1.0, true, error);
    ASSERT_GT(derived, 0) << error;
    show(first, here);
    show(second, elsewhere);
    show(first, derived);

    DataManagementList list(data, boxes, dialogs);
    // The selected chart is set explicitly to the first one, although the second is current since
    // it was added last. The usage of a data set is judged against this choice.
    list.SetChart(charts.GetChart(first));
    struct Case { int id; DataManagementList::Usage usage; const char * refusal; };
    const Case cases[] = {
        {here, DataManagementList::InSelectedChart, "You cannot remove referenced data!"},
        {elsewhere, DataManagementList::InOtherChart, "You cannot remove referenced data!"},
        {parent, DataManagementList::ParentReference, "You cannot remove referenced data!"},
        {loose, DataManagementList::NotReferenced, nullptr}};
    for (const Case & c : cases) {
        EXPECT_EQ(c.usage, list.UsageOf(c.id)) << c.id;
        const std::size_t before = boxes.calls.size();
        // A reply is queued only where a refusal is expected, so the removal of "loose" does not
        // leave one behind for the check after the loop.
        if (c.refusal != nullptr)
            boxes.answer(mrOk);
        EXPECT_EQ(c.refusal == nullptr, list.Remove(c.id));
        if (c.refusal != nullptr) {
            ASSERT_EQ(before + 1, boxes.calls.size());
            EXPECT_EQ(c.refusal, boxes.calls.back().text);
            EXPECT_EQ("Error", boxes.calls.back().caption);
            EXPECT_NE(nullptr, data.data(c.id));
        }
    }
    // Only the unreferenced data set is gone. Removing the same id again is an error with its own
    // message, not a silent success.
    EXPECT_EQ(nullptr, data.data(loose));
    boxes.answer(mrOk);
    EXPECT_FALSE(list.Remove(loose));
    EXPECT_EQ("Data set not valid!", lastBoxText());
}

TEST_F(ChartWindowData, DataManagementImport) {
    series("present", {1});
    const std::string junk = folder.write("junk.dat", "this is no data file\n");
    dialogs.choose({junk});
    boxes.answer(mrOk);
    DataManagementList list(data, boxes, dialogs);
    // A file that cannot be read gives -1 and adds nothing.
    EXPECT_EQ(-1, list.Import());
    const std::string suffix = "\nFile: " + junk;
    ASSERT_GE(lastBoxText().size(), suffix.size());
    // Only the end of the message is compared, the line naming the file; the reason before it is
    // left open.
    EXPECT_EQ(suffix, lastBoxText().substr(lastBoxText().size() - suffix.size()));
    // Still just the data set "present": the failed import left no half-read entry, and its
    // progress window is closed again.
    EXPECT_EQ(1u, data.dataIds().size());
    EXPECT_FALSE(list.progress().window().isVisible());

    test_support::ResultFileFixture files(folder.str());
    dialogs.choose({files.temperatureSeries});
    // A successful import returns the new id, keeps the file's path as the source text and stores
    // its folder as the last data directory, a global setting.
    const int id = list.Import();
    ASSERT_GT(id, 0);
    EXPECT_EQ(files.temperatureSeries, data.data(id)->sourceText());
    EXPECT_EQ(folder.str(), single::KurvexGlobals::instance()->lastDataDirectory().str());
    EXPECT_EQ("Data Files| *.dat; *.txt; *.out|Morvena4 Output| *.dat|Morvena4 Clima File| *.cli|"
              "Morvena5 Output| *.out|Morvena6 Output| *.q6o; *.q6b|Morvena5 Clima File| *.ccd",
              dialogs.calls[0].second.filter);

    // Cancelling the file dialog also gives -1, but it is no error, so no box reply is queued.
    dialogs.cancel();
    EXPECT_EQ(-1, list.Import());
}

TEST_F(ChartWindowData, DataManagementSheetsByKind) {
    const int id = series("s", {1, 2});
    FakeSheets sheets;
    DataManagementList list(data, boxes, dialogs);
    sheets.answer = DataSheetFactory::ckValues;
    // The answer ckValues is not zero, so OpenSheet() reports a change.
    EXPECT_TRUE(list.OpenSheet(id, &sheets, nullptr));
    EXPECT_EQ(std::vector<int>{1}, sheets.opened);

    // profile and field sheets from here get no cut list, chart record or series
    data.data(id)->setOutputType(2);
    list.OpenSheet(id, &sheets, nullptr);
    data.data(id)->setOutputType(3);
    list.OpenSheet(id, &sheets, nullptr);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), sheets.opened);
    EXPECT_FALSE(sheets.withChartParts);

    // A type for which there is no sheet ends in a message and false, and no further sheet is
    // opened.
    data.data(id)->setOutputType(6);
    boxes.answer(mrOk);
    EXPECT_FALSE(list.OpenSheet(id, &sheets, nullptr));
    EXPECT_EQ("Unknown Data!", lastBoxText());
}

TEST_F(ChartWindowData, DataManagementFormClosesAtOnceWhenEmptyAndRemovesTheSelectedRow) {
    {
        // With no data sets Execute() returns before the runner is asked to show anything, which
        // the empty list of forms proves.
        TDataManagementDialog dialog(nullptr, data, runner, boxes, dialogs);
        dialog.Execute(nullptr, nullptr);
        EXPECT_TRUE(runner.forms.empty());
    }
    const int a = series("/x/a.out", {1});
    const int b = series("/x/b.out", {1});
    runner.script([&](ModalForm & form) {
        TDataManagementDialog & d = static_cast<TDataManagementDialog &>(form);
        EXPECT_EQ(3, d.strngrd_availableData->RowCount());
        EXPECT_EQ("Name", d.strngrd_availableData->Cells(1, 0));
        EXPECT_EQ("/x/b.out", d.strngrd_availableData->Cells(1, 2));
        // Filled rows do not imply a selection: until a row is chosen the id is -1.
        EXPECT_EQ(-1, d.SelectedId());
        // Row 0 is the heading, so row 2 is b.out, the second data set. It is referenced nowhere,
        // so it goes without a question and the row count drops from 3 to 2 while the form is
        // open.
        d.strngrd_availableData->selectRow(2);
        d.RemoveBtn1->click();
        EXPECT_EQ(2, d.strngrd_availableData->RowCount());
        d.OkButton->click();
    });
    TDataManagementDialog dialog(nullptr, data, runner, boxes, dialogs);
    dialog.Execute(nullptr, nullptr);
    EXPECT_NE(nullptr, data.data(a));
    EXPECT_EQ(nullptr, data.data(b));
}

// --- result files ---

TDimOutpDirStruct scannedProject() {
    TDimOutpDirStruct dirs;
    // The project path is what the file dialog shows as its window title.
    dirs.projectPath = "/p/wall.dpj";
    int key = 0;
    const auto add = [&](TDimOutpDirStruct::Group g, const std::string & name) {
        TDimOutpClass e;
        e.path = "/p/" + name;
        e.name = name;
        e.kind = 2;
        e.key = key++;
        // The key has already been counted up here, so the flag is true for the entries with keys
        // 1 and 3 and false for 0, 2 and 4. The entry heat.dat has key 2 and is therefore listed
        // as "false".
        e.current = key % 2 == 0;
        dirs.entries[g].push_back(e);
    };
    add(TDimOutpDirStruct::Fields, "temp.dat");
    add(TDimOutpDirStruct::Fields, "rh.dat");
    add(TDimOutpDirStruct::Fluxes, "heat.dat");
    add(TDimOutpDirStruct::Loads, "load.dat");
    add(TDimOutpDirStruct::MatProps, "lambda.dat");
    return dirs;
}

TEST(ResultFiles, ConfirmWithoutChoiceTakesTheHighlightedRowAndRangesToggle) {
    TDimOutpDirStruct dirs = scannedProject();
    ResultFileChoice choice(dirs);
    ASSERT_EQ(5u, choice.RowCount());
    // Rows run through the groups one after the other: temp.dat, rh.dat, heat.dat, load.dat,
    // lambda.dat. Row 2 is heat.dat, and its kind 2 is displayed as 3D-Output.
    EXPECT_EQ((std::vector<std::string>{"heat.dat", "3D-Output", "", "false"}), choice.RowTexts(2));
    // Nothing is chosen yet, so confirming takes the highlighted row 2.
    choice.Confirm(2);
    EXPECT_EQ(std::vector<std::string>{"/p/heat.dat"}, choice.ChosenPaths());
    choice.Confirm(0);                  // a choice exists: nothing added
    EXPECT_EQ(1u, choice.ChosenPaths().size());

    // Each row from 1 to 4 is switched on its own, both ends included: heat.dat was chosen and
    // drops out, while rh.dat, load.dat and lambda.dat come in.
    choice.ToggleRows(1, 4);
    EXPECT_EQ((std::vector<std::string>{"/p/rh.dat", "/p/load.dat", "/p/lambda.dat"}), choice.ChosenPaths());
}

TEST(ResultFiles, FormAnswersTheChosenPathsOrNothing) {
    TDimOutpDirStruct dirs = scannedProject();
    ScriptedModalRunner runner;
    // Scripts are used in the order they were added, so this one serves the first dialog and the
    // cancelling one below the second.
    runner.script([](ModalForm & form) {
        TDimOutpFilesDlg & d = static_cast<TDimOutpFilesDlg &>(form);
        EXPECT_EQ("/p/wall.dpj", d.windowTitle().toStdString());
        EXPECT_EQ("actual ?", d.strngrd_fileList->Cells(4, 0));
        // The grid has a heading row, so its row 3 is row 2 of the choice, heat.dat. OK without a
        // mark then takes the highlighted row.
        d.strngrd_fileList->selectRow(3);
        d.OkButton->click();
    });
    runner.script([](ModalForm & form) { static_cast<TDimOutpFilesDlg &>(form).CancelButton->click(); });
    std::vector<std::string> paths;
    {
        TDimOutpFilesDlg dialog(nullptr, runner);
        EXPECT_TRUE(dialog.Execute(dirs, paths));
        EXPECT_EQ(std::vector<std::string>{"/p/heat.dat"}, paths);
    }
    TDimOutpFilesDlg dialog(nullptr, runner);
    // The vector still holds heat.dat from the first run; a cancelled dialog has to empty it, or
    // the caller would load the old choice.
    EXPECT_FALSE(dialog.Execute(dirs, paths));
    EXPECT_TRUE(paths.empty());
}

// --- series list ---

class FakeEditors : public SeriesEditors {
public:
    // The fake editors leave a visible trace on the series and return true for a change made,
    // which the dialog turns into an entry of its change set.
    bool EditLineStyle(LineSeries & s) override { s.pen.width = 3; return true; }
    // Keeps the caption so that a test can tell which series the dialog passed on.
    bool EditPointStyle(LineSeries & s, const std::string & caption) override {
        pointCaption = caption;
        s.pointer.visible = true;
        return true;
    }
    bool ChangeSeriesData(ChartModel &, LineSeries &, int) override { return false; }
    std::string pointCaption;
};

class SeriesListTest : public ChartWindowData {
protected:
    // Dereferences without a check, so chart() has to be called first.
    ChartModel & current() { return *charts.GetCurrentChart(); }
    // Returns the series of the current chart as addresses. Comparing these shows the identity of
    // a series even where two have the same title.
    std::vector<const ChartSeries *> order() {
        std::vector<const ChartSeries *> s;
        for (std::size_t i = 0; i < current().seriesCount(); ++i)
            s.push_back(&current().series(i));
        return s;
    }
};

TEST_F(SeriesListTest, DeleteNeedsTwoSeriesAndTakesTheUnusedDataSetWithIt) {
    const int c = chart();
    const int a = series("a", {1, 2});
    show(c, a);
    {
        // With a single series the Delete button is off, since a chart must not lose its last one.
        // Nothing is changed, so the set returned below is empty.
        runner.script([](ModalForm & form) {
            TSeriesListDialog & d = static_cast<TSeriesListDialog &>(form);
            EXPECT_FALSE(d.DeleteButton->isEnabled());
            d.OkButton->click();
        });
        TSeriesListDialog dialog(nullptr, charts, data, runner, boxes, dialogs);
        EXPECT_TRUE(dialog.Execute(false).empty());
    }
    const int b = series("b", {3, 4});
    show(c, b);
    runner.script([&](ModalForm & form) {
        TSeriesListDialog & d = static_cast<TSeriesListDialog &>(form);
        EXPECT_TRUE(d.DeleteButton->isEnabled());
        // This grid has no heading row, unlike those of the data files and result files, so row 1
        // is the second series, "b".
        d.SelectGrid->selectRow(1);
        d.DeleteButton->click();
        // One series is left, and the button has to go off at once, while the form is still open.
        EXPECT_FALSE(d.DeleteButton->isEnabled());
        EXPECT_EQ(1, d.SelectGrid->RowCount());
        EXPECT_EQ("a", d.SelectGrid->Cells(1, 0));
        d.CancelButton->click();
    });
    TSeriesListDialog dialog(nullptr, charts, data, runner, boxes, dialogs);
    // Cancel still reports the deletion, which stays made.
    EXPECT_EQ(SeriesList::ChangeSet{ckSeriesDeleted}, dialog.Execute(false));
    EXPECT_EQ(1u, current().seriesCount());
    EXPECT_EQ(a, current().series(0).tag);
    // No chart and no other data set uses "b" any more, so it is removed together with its series.
    EXPECT_EQ(nullptr, data.data(b));
    EXPECT_NE(nullptr, data.data(a));
}

TEST_F(SeriesListTest, NoSelectionActsOnTheFirstRowOnlyWhereThatIsTheRule) {
    const int c = chart();
    LineSeries & first = show(c, series("first", {1, 2}));
    show(c, series("second", {1, 2}));
    FakeEditors editors;
    runner.script([&](ModalForm & form) {
        TSeriesListDialog & d = static_cast<TSeriesListDialog &>(form);
        d.editors = &editors;
        // Nothing is selected when the form opens. The three clicks that follow depend on this, so
        // the test does not select a row.
        EXPECT_EQ(nullptr, d.SelectedSeries(false));
        d.NameButton->click();          // needs a selected row: no edit form runs
        d.btn_saveDataAs->click();      // the same: no file dialog
        d.PointButton->click();         // the first row's series
        d.OkButton->click();
    });
    TSeriesListDialog dialog(nullptr, charts, data, runner, boxes, dialogs);
    // Only the point style is reported; the two buttons that need a selected row changed nothing.
    // That they did not even open a window is seen from the runner's list, which names just the
    // dialog itself, and from the empty file dialog record.
    EXPECT_EQ(SeriesList::ChangeSet{ckSeriesStyle}, dialog.Execute(false));
    EXPECT_EQ((std::vector<std::string>{"SeriesListDialog"}), runner.forms);
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_TRUE(first.pointer.visible);
    EXPECT_EQ("first", editors.pointCaption);
}

TEST_F(SeriesListTest, RenameNamesTheDataSetAndShowsAtOnce) {
    const int c = chart();
    const int a = series("a", {1, 2});
    LineSeries & line = show(c, a);
    show(c, series("b", {1, 2}));
    std::string cell;
    // The edit form is opened by the click on NameButton while this script is still running, so
    // the runner takes the second script in the middle of the first. Both must be registered
    // before Execute().
    runner.script([&](ModalForm & form) {
        TSeriesListDialog & d = static_cast<TSeriesListDialog &>(form);
        d.SelectGrid->selectRow(0);
        d.NameButton->click();
        // Read before OK is pressed, which proves that the grid shows the new title at once and
        // not only after the dialog closes.
        cell = d.SelectGrid->Cells(1, 0);
        d.OkButton->click();
    });
    runner.script([](ModalForm & form) {
        EXPECT_EQ("Series Title", form.windowTitle().toStdString());
        form.findChild<QLineEdit *>("StringEdit")->setText("Wall surface");
        form.findChild<QPushButton *>("OkButton")->click();
    });
    TSeriesListDialog dialog(nullptr, charts, data, runner, boxes, dialogs);
    EXPECT_EQ(SeriesList::ChangeSet{ckSeriesTitle}, dialog.Execute(false));
    // The title goes to the series as well as to its data set, so chart and data lists keep the
    // same name.
    EXPECT_EQ("Wall surface", line.title);
    EXPECT_EQ("Wall surface", data.data(a)->name());
    EXPECT_EQ("Wall surface", cell);
}

TEST_F(SeriesListTest, ReorderMovesTheRowsOwnSeriesEvenWithEqualTitles) {
    const int c = chart();
    LineSeries & a1 = show(c, series("a1", {1}));
    LineSeries & a2 = show(c, series("a2", {2}));
    LineSeries & b = show(c, series("b", {3}));
    // With equal titles, a reorder that looked up the series by text could move the wrong one; the
    // addresses reveal this.
    a1.title = a2.title = "same";
    SeriesList list(data, charts, boxes, dialogs);
    // Fills the rows from the current chart; the moves, deletions and row checks work on this
    // list.
    list.List();
    // From a1, a2, b the second row moves to the end, giving a1, b, a2. The rows of the list must
    // follow the chart, or the next move would pick the wrong series.
    ASSERT_TRUE(list.MoveRow(1, 2));
    EXPECT_EQ((std::vector<const ChartSeries *>{&a1, &b, &a2}), order());
    EXPECT_EQ(&a2, list.Rows()[2]);
    // Moving the last row to the front turns a1, b, a2 into a2, a1, b.
    ASSERT_TRUE(list.MoveRow(2, 0));
    EXPECT_EQ((std::vector<const ChartSeries *>{&a2, &a1, &b}), order());
    // A move onto the same row is none and reports false. The changes are a set, so the two real
    // moves give a single entry.
    EXPECT_FALSE(list.MoveRow(1, 1));
    EXPECT_EQ(SeriesList::ChangeSet{ckSeriesOrder}, list.Changes());

    // Dragged in the form's grid: the texts follow the rows.
    runner.script([&](ModalForm & form) {
        TSeriesListDialog & d = static_cast<TSeriesListDialog &>(form);
        // Starts from a2, a1, b; row 0 goes to the end and leaves a1, b, a2. Row 1 must then read
        // "b", the one title that differs from the others.
        d.SelectGrid->MoveRow(0, 2);
        EXPECT_EQ("b", d.SelectGrid->Cells(1, 1));
        d.OkButton->click();
    });
    TSeriesListDialog dialog(nullptr, charts, data, runner, boxes, dialogs);
    dialog.Execute(false);
    EXPECT_EQ((std::vector<const ChartSeries *>{&a1, &b, &a2}), order());
}

TEST_F(SeriesListTest, AnApproximationGoesWithBothSeriesOnlyBesideOtherSeries) {
    const int c = chart();
    const int source = series("source", {1, 3, 5, 7});
    ApproximationParameterList parameters;
    approximationParameters(parameters, 1);
    const int fit = data.addApproximation(*data.data2D(source), 1, parameters, {1, 1, 1, 1});
    ASSERT_GT(fit, 0);
    // One approximation puts two series on the chart, as the next check confirms. They belong
    // together, which is why deleting one concerns the other.
    ASSERT_GE(data.AddApproximationToChart(c, fit, "Fit", false, true), 0);
    ASSERT_EQ(2u, current().seriesCount());

    // The two series of the approximation alone: the selected one loses its
    // link, both stay.
    {
        SeriesList list(data, charts, boxes, dialogs);
        list.List();
        ASSERT_EQ(2u, list.Rows().size());
        // Deleting both would leave the chart empty, so the call returns false and only cuts the
        // link between the selected series and its data. The partner keeps its link, and no
        // deletion is noted in the changes.
        EXPECT_FALSE(list.Delete(list.Rows()[0]));
        EXPECT_EQ(2u, current().seriesCount());
        EXPECT_EQ(nullptr, data.GetDataOfSeries(&current(), &current().series(0)));
        EXPECT_NE(nullptr, data.GetDataOfSeries(&current(), &current().series(1)));
        EXPECT_TRUE(list.Changes().empty());
    }
    // Beside a time series: the other series of the approximation goes too,
    // the approximation itself stays.
    const int second = chart();
    // A new approximation for the second chart keeps this case apart from the first, where one
    // link has already been cut. The second chart is now the current one, so the new list works on
    // it.
    const int fit2 = data.addApproximation(*data.data2D(source), 1, parameters, {1, 1, 1, 1});
    ASSERT_GE(data.AddApproximationToChart(second, fit2, "Fit", false, true), 0);
    LineSeries & other = show(second, series("other", {1, 2}));
    SeriesList list(data, charts, boxes, dialogs);
    list.List();
    ASSERT_EQ(3u, list.Rows().size());
    // Rows 0 and 1 belong to the approximation and row 2 to "other". Deleting row 1 takes row 0
    // along, so only "other" remains in both the chart and the list.
    EXPECT_TRUE(list.Delete(list.Rows()[1]));
    EXPECT_EQ((std::vector<const ChartSeries *>{&other}), order());
    EXPECT_EQ((std::vector<LineSeries *>{&other}), list.Rows());
    // Unlike a plain data set that loses its last series, the approximation is kept.
    EXPECT_NE(nullptr, data.data(fit2));
    EXPECT_EQ(SeriesList::ChangeSet{ckSeriesDeleted}, list.Changes());
}

TEST_F(SeriesListTest, SheetChangesAreNotedByKind) {
    const int c = chart();
    LineSeries & line = show(c, series("a", {1, 2}));
    FakeSheets sheets;
    SeriesList list(data, charts, boxes, dialogs);
    list.List();
    // The sheet's answer is a set of bits, and each one is translated on its own: the name becomes
    // a title change and the units a unit change.
    sheets.answer = DataSheetFactory::ckName | DataSheetFactory::ckUnits;
    list.OpenSheet(&line, &sheets);
    EXPECT_EQ((SeriesList::ChangeSet{ckSeriesTitle, ckSeriesUnits}), list.Changes());
    // The second visit adds the data change to what is already noted; earlier changes are not
    // replaced.
    sheets.answer = DataSheetFactory::ckValues;
    list.OpenSheet(&line, &sheets);
    EXPECT_EQ((SeriesList::ChangeSet{ckSeriesTitle, ckSeriesData, ckSeriesUnits}), list.Changes());
    EXPECT_EQ((std::vector<int>{1, 1}), sheets.opened);
}

TEST_F(SeriesListTest, SaveWritesTheKindOfTheFilterEntry) {
    test_support::ResultFileFixture files(folder.str());
    const int c = chart();
    std::string error;
    const int a = data.addFile(ZBL::Path(files.temperatureSeries), ZBL::Path(), error);
    ASSERT_GT(a, 0) << error;
    LineSeries & line = show(c, a);
    SeriesList list(data, charts, boxes, dialogs);
    list.List();

    // The second argument is the filter entry, counted from 1: entry 2 is the .out kind. It
    // outweighs the extension typed, so result.dat is written as result.out.
    dialogs.choose({folder.file("result.dat")}, 2);
    ASSERT_TRUE(list.SaveData(&line)) << lastBoxText();
    EXPECT_EQ("Morvena4 Files| *.dat|Morvena5 Files| *.out|Morvena4 Climate| *.cli|Morvena5 Climate| *.ccd",
              dialogs.calls[0].second.filter);
    EXPECT_FALSE(std::filesystem::exists(folder.file("result.dat")));
    // Reading the file back compares the number of values and the maximum with the source, so a
    // file of the right name but with other contents would fail.
    const int back = data.addFile(ZBL::Path(folder.file("result.out")), ZBL::Path(), error);
    ASSERT_GT(back, 0) << error;
    EXPECT_EQ(data.data2D(a)->size(), data.data2D(back)->size());
    EXPECT_DOUBLE_EQ(data.data2D(a)->maxValue().value(), data.data2D(back)->maxValue().value());
    EXPECT_EQ(SeriesList::ChangeSet{ckSeriesDataSaved}, list.Changes());

    // The kind turns the name into an existing file: asked first.
    folder.write("again.out", "keep");
    // The name again.dat is free, but entry 2 turns it into again.out, which exists. The question
    // must therefore follow the change of extension, or the file would be replaced unasked.
    dialogs.choose({folder.file("again.dat")}, 2);
    boxes.answer(mrNo);
    EXPECT_FALSE(list.SaveData(&line));
    EXPECT_EQ("keep", test_support::readFile(folder.file("again.out")));

    // Entry 1 keeps the .dat name. The folder is missing, so the write fails and is reported under
    // a caption of its own.
    dialogs.choose({folder.file("no/such/folder/x.dat")}, 1);
    boxes.answer(mrOk);
    EXPECT_FALSE(list.SaveData(&line));
    EXPECT_EQ("Unable to write current series data", boxes.calls.back().caption);
}

TEST_F(SeriesListTest, SaveOfASeriesWithoutDataAsksFirst) {
    const int c = chart();
    // Added straight to the chart, not through the data manager, so no data set stands behind this
    // series.
    LineSeries & loose = charts.GetChart(c)->addSeries("loose");
    loose.addXY(0, 1);
    loose.addXY(1, 2);
    SeriesList list(data, charts, boxes, dialogs);
    list.List();
    boxes.answer(mrNo);
    EXPECT_FALSE(list.SaveData(&loose));
    EXPECT_EQ("Internal data not found!\nDo you want to create data from series?", boxes.calls[0].text);
    EXPECT_EQ("Error", boxes.calls[0].caption);
    // The box proposes No, so a hasty Enter creates no data. After a No the save ends before a
    // file dialog is opened.
    EXPECT_EQ(mrNo, boxes.calls[0].defaultResult);
    EXPECT_TRUE(dialogs.calls.empty());
}

TEST_F(SeriesListTest, AFailedUpdateShowsItsErrorForTenSecondsWithoutBlocking) {
    test_support::ResultFileFixture files(folder.str());
    const int c = chart();
    std::string error;
    const int id = data.addFile(ZBL::Path(files.temperatureSeries), ZBL::Path(), error);
    ASSERT_GT(id, 0) << error;
    show(c, id);
    show(c, series("other", {1, 2}));
    // The data are loaded from this file, and deleting it afterwards makes the update fail while
    // the series is still shown.
    std::filesystem::remove(files.temperatureSeries);

    runner.script([&](ModalForm & form) {
        TSeriesListDialog & d = static_cast<TSeriesListDialog &>(form);
        EXPECT_TRUE(d.UpdateButton->isEnabled());
        d.SelectGrid->selectRow(0);
        // The handler returns right away even though the update failed: the error stands in the
        // progress window and a timer is to close it. A box would have blocked here until
        // answered.
        d.UpdateButtonClick();
        ProgressWindow & progress = d.model().progress().window();
        EXPECT_TRUE(d.errorTimer().isActive());
        EXPECT_EQ(TSeriesListDialog::ErrorDisplayMs, d.errorTimer().interval());
        EXPECT_FALSE(progress.caption().empty());
        // The caption has to be the error and not the title of the running update.
        EXPECT_NE("Update", progress.caption());
        EXPECT_TRUE(progress.isVisible());
        d.errorTimer().stop();
        // Fires the timer's signal by hand, so the test need not wait for the interval. It is
        // stopped first, so it cannot fire a second time, and the direct connection runs the
        // handler before the next line checks the window.
        QMetaObject::invokeMethod(&d.errorTimer(), "timeout", Qt::DirectConnection);
        EXPECT_FALSE(progress.isVisible());
        d.OkButton->click();
    });
    TSeriesListDialog dialog(nullptr, charts, data, runner, boxes, dialogs);
    // A failed update is no change, so the caller gets an empty set even though the dialog was
    // closed with OK.
    EXPECT_TRUE(dialog.Execute(true).empty());
}

} // namespace
