// The converter without widgets: the scan of a folder, the file
// information, the conversion choices, the progress lines and every
// conversion over result files written by the result library.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "base/HelpViewer.h"
#include "resultconv/ConversionOptions.h"
#include "resultconv/ConverterModel.h"
#include "resultconv/SelectionSummary.h"
#include "tests/resultconv/ConverterTestSupport.h"
#include "tests/support/TempFolder.h"

using namespace resultconv_test;
using RESULTCONV::ConversionOptions;
using RESULTCONV::ConverterDialogs;
using RESULTCONV::ConverterModel;
using test_support::TempFolder;
using test_support::readFile;

namespace {

const int FIELD = Morvena5OutputData::OT_FIELD;
const int FLUX = Morvena5OutputData::OT_FLUX;

/// A time series (one element), a profile (a row of 3), a 2D field
/// (3 x 2) and a flux output (2 x 2, all sides).
Morvena5OutputData timeSeries(const std::vector<double> & times = { 0, 1, 2 }, const std::string & unit = "h") {
    // Lists the single element 1 of a 3 x 1 grid. As makeRecord counts times by index, the values
    // are 1, 101 and 201 whatever the times are: with times 5, 6, 7 they stay the same. Tests that
    // expect 101 or 201 in an output rely on this.
    return makeRecord(FIELD, 3, 1, { 1 }, times, "Temperature", unit);
}
// Lists the whole row at two time points. The second time point matters, because the surface plot
// rejects a file that holds just one (see FailedWriterGivesTheFixedBoxAndLogsTheCause).
Morvena5OutputData profile() { return makeRecord(FIELD, 3, 1, { 0, 1, 2 }, { 0, 1 }); }
Morvena5OutputData field() { return makeRecord(FIELD, 3, 2, { 0, 1, 2, 3, 4, 5 }, { 0, 1 }); }
// For this flux record the listed numbers 0 to 3 are sides, not elements: a 2 x 2 grid has two
// vertical sides (0 and 1) and two horizontal ones (2 and 3), so the list covers them all.
Morvena5OutputData flux() { return makeRecord(FLUX, 2, 2, { 0, 1, 2, 3 }, { 0, 1 }, "Heat flux"); }

// Splits at line feeds and drops them. A last piece without a line feed still counts as a line,
// while a closing line feed adds no empty one: "a\n\nb" and "a\n\nb\n" both give "a", "", "b". The
// line counts expected below depend on this.
std::vector<std::string> lines(const std::string & text) {
    std::vector<std::string> r;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            r.push_back(line);
            line.clear();
        }
        else
            line += c;
    }
    if (!line.empty())
        r.push_back(line);
    return r;
}

// Each test gets a fresh temporary folder, recorders without entries and a model wired to them. A
// test writes result files, scans the folder, makes a choice, runs a conversion and then reads the
// recorders and the written files.
class Converter : public ::testing::Test {
protected:
    // The host folder is a path apart from the temporary one, since the model does not scan the
    // host's own folder when its window opens.
    Converter() : model(dialogs, progress, "/no/such/host/folder") {}

    // Writes the text form unless told otherwise and returns the full path, so that a test can
    // edit the file afterwards.
    std::string write(const std::string & name, const Morvena5OutputData & d, bool binary = false) {
        const std::string path = dir.file(name);
        writeResult(d, path, binary);
        return path;
    }
    /// Scans the folder and selects rows \a top to \a bottom (all by default).
    void scan(int top = -1, int bottom = -1) {
        // A scan that finds files selects every row and fills in the file information, so most
        // tests need no explicit selection. Whoever passes a top row has to pass a bottom row too,
        // as the default of -1 would go to selectRows unchanged.
        model.directoryChanged(dir.str());
        if (top >= 0) {
            model.selectRows(top, bottom);
            model.showFileInformation();
        }
    }
    std::string info(std::size_t line) const {
        const auto & l = model.state().informationLines;
        // A line that is not there gives a marker text, so a shorter information list fails the
        // comparison instead of reading past the end of the vector.
        return line < l.size() ? l[line] : std::string("<no line>");
    }
    // Takes the number of an option in the full TecPlot list and translates it to its position
    // among the items on offer, which is what the model expects. For a field file the offer is
    // options 2 and 1, so option 1 becomes item 1 and option 2 becomes item 0. A failed assertion
    // leaves this helper but not the calling test, which then goes on with the earlier choice.
    void chooseTecplot(int option) {
        const auto & items = model.state().tecplotChoice.items;
        const int i = ConversionOptions::find(items, ConversionOptions::tecplot()[static_cast<std::size_t>(option)]);
        ASSERT_GE(i, 0) << "option " << option << " is not offered";
        model.setTecplotChoice(i);
    }
    // The same translation for the generic list: a flux file is offered option 4 alone, which is
    // item 0.
    void chooseGeneric(int option) {
        const auto & items = model.state().genericChoice.items;
        const int i = ConversionOptions::find(items, ConversionOptions::generic()[static_cast<std::size_t>(option)]);
        ASSERT_GE(i, 0) << "option " << option << " is not offered";
        model.setGenericChoice(i);
    }

    // The model is declared last because its constructor is given the two recorders. Members are
    // built in declaration order and destroyed in reverse, so the recorders exist for as long as
    // the model does.
    TempFolder dir{ "resultconv" };
    RecordingDialogs dialogs;
    RecordingProgress progress;
    ConverterModel model;
};

// Turns the offered texts back into option numbers, keeping their order, so that expectations can
// be written as short number lists such as { 1, 6, 5 }.
std::vector<int> optionNumbers(const ConverterModel::ChoiceList & list, const std::vector<std::string> & options) {
    std::vector<int> r;
    for (const std::string & item : list.items)
        r.push_back(ConversionOptions::find(options, item));
    return r;
}

} // namespace

// --- scan -----------------------------------------------------------------------

TEST_F(Converter, ScanListsResultFilesByDataFormatThenPath) {
    // The files are written out of order on purpose. Both time series must come before the profile
    // although "b.out" is written first, and within one data format "A.out" precedes "a.out"
    // because capitals sort before small letters.
    write("b.out", profile());
    write("A.out", timeSeries());
    write("a.out", timeSeries(), true);
    dir.write("x.txt", "some text\n");
    // The identifying text stands on the second line here, and the file must not be listed: the
    // first line decides.
    dir.write("line2.out", "first line\nMorvena 5 Output file\n");
    // Here the first line holds the identifying text after another word, which is enough to be
    // listed even though the rest of the header cannot be read.
    dir.write("junk.out", "junk Morvena 5 Output\nQUANTITY = Moisture\nbroken\n");
    std::filesystem::create_directory(dir.file("sub"));
    scan();

    const ConverterModel::State & s = model.state();
    // Six files and a subfolder were created. The plain text file, the one with its marker on line
    // two and the subfolder drop out, which leaves four rows.
    ASSERT_EQ(s.rows.size(), 4u);
    EXPECT_EQ(s.rows[0], std::make_pair(std::string("[A.out]"), std::string("Temperature")));
    EXPECT_EQ(s.rows[1].first, "[a.out]");
    EXPECT_EQ(s.rows[2].first, "[b.out]");
    EXPECT_EQ(s.rows[3].first, "[junk.out]");     // damaged header: layout not determined, listed last
    EXPECT_EQ(model.fileNames()[0], dir.str() + "/A.out");
    EXPECT_EQ(model.fileInfos().size(), 4u);
    EXPECT_TRUE(s.fileListEnabled);
    // After a scan the selection spans the whole list, here rows 0 to 3.
    EXPECT_EQ(s.selectionTop, 0);
    EXPECT_EQ(s.selectionBottom, 3);
    EXPECT_EQ(model.outputDirectory(), dir.str());
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(Converter, ScanOfAFolderWithoutResultsKeepsTheListDisabled) {
    // A first scan that finds a result enables the list and sets the output directory. Without it
    // the checks below would hold for a new model too and would not show what the second scan
    // does.
    write("a.out", timeSeries());
    scan();
    TempFolder other;
    other.write("notes.txt", "nothing\n");
    std::filesystem::create_directory(other.file("sub"));
    // a named pipe is passed over: opening it would wait for a writer
    ASSERT_EQ(::mkfifo(other.file("pipe.out").c_str(), 0600), 0);
    // The scan runs on its own thread so that a blocked open shows up as a failed expectation
    // after ten seconds rather than hanging the whole test program.
    std::future<void> scanned = std::async(std::launch::async, [&] { model.directoryChanged(other.str()); });
    const bool finished = scanned.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    // Opening the pipe for writing gives the blocked reader its other end, and closing it at once
    // lets the read finish.
    if (!finished)
        std::ofstream release(other.file("pipe.out"));   // lets the waiting scan go on
    // The thread works on the model and on the local folder by reference, so it has to end before
    // either is read again or goes out of scope.
    scanned.wait();
    EXPECT_TRUE(finished) << "the scan waited on a named pipe";
    EXPECT_FALSE(model.state().fileListEnabled);
    EXPECT_TRUE(model.fileNames().empty());
    // A folder without results does not become the output directory; the one from the previous
    // scan stays.
    EXPECT_EQ(model.outputDirectory(), dir.str());
    EXPECT_FALSE(model.state().tecplotAutoConvertEnabled);
}

TEST_F(Converter, ScanWithTrailingSeparatorKeepsItInThePaths) {
    write("a.out", timeSeries());
    model.directoryChanged(dir.str() + "/");
    ASSERT_EQ(model.fileNames().size(), 1u);
    // The path is put together from the folder text as given plus a separator, hence the double
    // slash. The displayed name in the next check is free of the folder part all the same.
    EXPECT_EQ(model.fileNames()[0], dir.str() + "//a.out");
    EXPECT_EQ(model.state().rows[0].first, "[a.out]");
}

TEST_F(Converter, RefreshReportsAMissingFolder) {
    model.setDirectoryText("/no/such/dir");
    model.formShow();
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{ "Invalid directory!" });
    EXPECT_EQ(dialogs.boxes[0].first, ConverterDialogs::ERROR_BOX);
    EXPECT_FALSE(model.state().fileListEnabled);
    // No file is listed, yet one row remains: an empty list is shown as one row, so the row count
    // does not tell the number of files. Use fileNames() for that.
    EXPECT_EQ(model.state().rows.size(), 1u);

    // the host program's own folder is not scanned when the window opens
    ConverterModel atHost(dialogs, progress, dir.str());
    atHost.setDirectoryText(dir.str());
    write("a.out", timeSeries());
    atHost.formShow();
    EXPECT_TRUE(atHost.fileNames().empty());
    // an empty text refreshes the host's "examples" folder
    atHost.setDirectoryText("");
    atHost.refresh();
    // The host folder has no "examples" subfolder here, so the refresh reports a missing folder.
    // That makes the second box, and the count of two also shows that opening the window at the
    // host folder raised none.
    EXPECT_EQ(atHost.state().directoryText, dir.str() + "/examples");
    EXPECT_EQ(dialogs.boxes.size(), 2u);
}

// --- file information -------------------------------------------------------------

TEST_F(Converter, InformationOfOneFieldFile) {
    write("f.out", field());
    scan();
    const std::vector<std::string> expected = {
        "Output type    : FIELD OUTPUT",
        "Quantity/Flux  : Temperature",
        "Space type     : SINGLE",
        "Time type      : NONE",
        "Value unit     : C",
        "Time unit      : h",
        "Data format    : 4D [time, matrix]",
        "Elements       : 6",
        "",
        "Materials: 1",
        "Geometry: Plane 2D structure",
        "3 columns, 2 rows",
    };
    EXPECT_EQ(model.state().informationLines, expected);
    // Merging concerns several files, so a single selected file leaves it disabled.
    EXPECT_FALSE(model.state().mergeSameQuantityEnabled);
}

TEST_F(Converter, InformationOfSeveralFilesMarksWhatDiffers) {
    // One pair of files, the index of the information line to look at, its expected text and
    // whether merging is enabled. Index 0 is the output type, 4 the value unit, 7 the elements, 9
    // the materials and 11 the grid.
    struct Case {
        const char * name;
        Morvena5OutputData a, b;
        std::size_t line;
        std::string expected;
        bool merge;
    };
    Morvena5OutputData otherUnit = timeSeries();
    otherUnit.m_valueUnit = "K";
    Morvena5OutputData otherMaterials = timeSeries();
    otherMaterials.m_materials[0].name = "Concrete";
    // Lists 2 of its 36 elements, so the expected "12 columns, 3 rows" can come only from the grid
    // and not from the listed elements.
    Morvena5OutputData wide = makeRecord(FIELD, 12, 3, { 0, 1 }, { 0 });
    // Differing units or output types rule out merging, whereas differing element lists or
    // materials do not. The element line has two rules: files with one element each show "1" even
    // when the elements are 5 and 7, but the lists { 1, 2 } and { 1, 3 } count as different
    // although both hold two.
    const std::vector<Case> cases = {
        { "same quantity and units", timeSeries(), timeSeries(), 4, "Value unit     : C", true },
        { "value units differ", timeSeries(), otherUnit, 4, "Value unit     : <...>", false },
        { "field and flux", field(), flux(), 0, "Output type    : <...>", false },
        { "field and flux label", field(), flux(), 7, "Elements/Sides : <...>", false },
        { "one element each", makeRecord(FIELD, 9, 1, { 5 }, { 0 }), makeRecord(FIELD, 9, 1, { 7 }, { 0 }), 7,
          "Elements       : 1", true },
        { "element lists differ", makeRecord(FIELD, 4, 1, { 1, 2 }, { 0 }), makeRecord(FIELD, 4, 1, { 1, 3 }, { 0 }), 7,
          "Elements       : <...>", true },
        { "materials differ", timeSeries(), otherMaterials, 9, "Materials: <...>", true },
        { "12 x 3 grid", wide, wide, 11, "12 columns, 3 rows", true },
    };
    for (const Case & c : cases) {
        TempFolder folder;
        writeResult(c.a, folder.file("1.out"), false);
        writeResult(c.b, folder.file("2.out"), false);
        // The scan selects both files, so the information lines already describe the pair.
        model.directoryChanged(folder.str());
        EXPECT_EQ(info(c.line), c.expected) << c.name;
        EXPECT_EQ(model.state().mergeSameQuantityEnabled, c.merge) << c.name;
    }
}

TEST(SelectionSummary, GridOfOneColumnAndOneRow) {
    Morvena5OutputData d = makeRecord(FIELD, 1, 1, { 0 }, { 0 });
    // makeRecord leaves the grid kind alone, and this record goes straight into the summary
    // without passing through a file, so the kind is set by hand.
    d.m_grid.kind = MORVENA5_OUTPUT_FILE_FILTERS::Grid::PLANE_1D;
    RESULTCONV::SelectionSummary summary;
    EXPECT_TRUE(summary.add(d));
    bool mergeable = true;
    const std::vector<std::string> l = summary.informationLines(mergeable);
    ASSERT_EQ(l.size(), 12u);
    EXPECT_EQ(l[10], "Geometry: Plane 1D structure");
    EXPECT_EQ(l[11], "1 column, 1 row");
    // One record is mergeable as far as the summary goes, although the model keeps merging
    // disabled for a single selected file.
    EXPECT_TRUE(mergeable);
}

TEST_F(Converter, InformationOfDifferentGeometriesHasNoGridLine) {
    write("1.out", field());        // 3 x 2: plane 2D
    write("2.out", profile());      // 3 x 1: plane 1D
    scan();
    const auto & l = model.state().informationLines;
    // Equal geometries give twelve lines. When they differ, the line with columns and rows is left
    // out rather than marked, so the list ends at index 10.
    ASSERT_EQ(l.size(), 11u);
    EXPECT_EQ(l[10], "Geometry: <...>");
}

TEST_F(Converter, WheelMovesAOneRowSelection) {
    write("1.out", timeSeries());
    write("2.out", timeSeries());
    write("3.out", timeSeries());
    scan();
    model.selectRows(0, 2);
    // From the selection 0 to 2 one step down gives row 1 alone: the step counts from the top row
    // and shrinks the selection to one row.
    model.mouseWheelDown();
    EXPECT_EQ(model.state().selectionTop, 1);
    EXPECT_EQ(model.state().selectionBottom, 1);
    model.mouseWheelDown();
    // The first of these two steps reaches row 2, the last one; the second has nowhere to go and
    // changes nothing. The three steps up below end at row 0 in the same way.
    model.mouseWheelDown();
    EXPECT_EQ(model.state().selectionTop, 2);
    EXPECT_EQ(model.state().selectionBottom, 2);
    model.mouseWheelUp();
    model.mouseWheelUp();
    model.mouseWheelUp();
    EXPECT_EQ(model.state().selectionTop, 0);
    EXPECT_EQ(model.state().selectionBottom, 0);
    EXPECT_EQ(info(7), "Elements       : 1");
}

// --- conversion choices -----------------------------------------------------------------

TEST_F(Converter, ChoicesFollowTheDataFormatOfTheSelection) {
    // The two number lists hold option numbers in the order offered. The item is a position in the
    // TecPlot list, not an option number, and -1 stands for no choice.
    struct Case {
        const char * name;
        std::vector<Morvena5OutputData> files;
        std::vector<int> tecplot;
        int tecplotItem;
        std::vector<int> generic;
        bool geometry;
    };
    // Two time series preselect position 1, the joined plot 4, which is offered only if the time
    // units agree. Two profiles also preselect position 1, but there that is option 6, since the
    // joined plot 5 comes third. Mixed data formats offer no common conversion, so just the
    // auto-convert buttons stay enabled.
    const std::vector<Case> cases = {
        { "two time series", { timeSeries(), timeSeries() }, { 0, 4 }, 1, { 0 }, false },
        { "time units differ", { timeSeries(), timeSeries({ 0, 1 }, "s") }, { 0 }, 0, { 0 }, false },
        { "one time series", { timeSeries() }, { 0 }, 0, { 0 }, false },
        { "one profile", { profile() }, { 1, 6 }, 0, { 1 }, true },
        { "two profiles", { profile(), profile() }, { 1, 6, 5 }, 1, { 1 }, true },
        { "field", { field() }, { 2, 1 }, 0, { 2, 3 }, true },
        { "flux", { flux() }, { 3, 1 }, 0, { 4 }, true },
        { "mixed formats", { timeSeries(), field() }, {}, -1, {}, false },
    };
    for (const Case & c : cases) {
        TempFolder folder;
        // Numbered names keep files of one data format in the order given here, as the scan sorts
        // by path within a format.
        for (std::size_t i = 0; i < c.files.size(); ++i)
            writeResult(c.files[i], folder.file(std::to_string(i) + ".out"), false);
        model.directoryChanged(folder.str());
        const ConverterModel::State & s = model.state();
        EXPECT_EQ(optionNumbers(s.tecplotChoice, ConversionOptions::tecplot()), c.tecplot) << c.name;
        EXPECT_EQ(s.tecplotChoice.itemIndex, c.tecplotItem) << c.name;
        EXPECT_EQ(optionNumbers(s.genericChoice, ConversionOptions::generic()), c.generic) << c.name;
        EXPECT_EQ(s.tecplotConvertEnabled, !c.tecplot.empty()) << c.name;
        EXPECT_EQ(s.genericConvertEnabled, !c.generic.empty()) << c.name;
        EXPECT_EQ(s.tecplotChoice.enabled, !c.tecplot.empty()) << c.name;
        EXPECT_EQ(s.geometryExportEnabled, c.geometry) << c.name;
        EXPECT_EQ(s.geometryChoiceEnabled, c.geometry) << c.name;
        EXPECT_TRUE(s.tecplotAutoConvertEnabled) << c.name;
        EXPECT_TRUE(s.genericAutoConvertEnabled) << c.name;
    }
    // a reset while files are listed leaves only the auto-convert buttons
    model.updateConversionChoices(RESULTCONV::SelectionSummary());
    EXPECT_TRUE(model.state().tecplotAutoConvertEnabled);
    EXPECT_FALSE(model.state().tecplotConvertEnabled);
}

TEST_F(Converter, ProgressLinesSplitAtLineFeeds) {
    // A text without a closing line feed and the same text with one must give the same three
    // lines, including the empty one in the middle. An empty text adds nothing.
    model.addProgressLines("a\n\nb");
    model.addProgressLines("a\n\nb\n");
    model.addProgressLines("");
    EXPECT_EQ(progress.lines, (std::vector<std::string>{ "a", "", "b", "a", "", "b" }));
}

TEST_F(Converter, HelpShowsTheIntroductionPage) {
    std::vector<std::string> pages;
    ZBL::HtmlHelpA::setViewer([&](void *, const std::string & file, unsigned int, std::uintptr_t) -> std::intptr_t {
        pages.push_back(file);
        // The viewer reports success by a result other than zero; the second viewer below returns
        // 0 for failure.
        return 1;
    });
    model.setHelpFolder("/opt/morvena/resultconv_help");
    EXPECT_TRUE(model.showHelp(nullptr));
    EXPECT_EQ(pages, std::vector<std::string>{ "/opt/morvena/resultconv_help/Introduction.htm" });
    // the page that could not be shown, and why when the viewer tells
    ZBL::HtmlHelpA::setViewer([&](void *, const std::string &, unsigned int, std::uintptr_t) -> std::intptr_t {
        ZBL::HtmlHelpA::reportFailure("No program to open web pages was found: xdg-open is not installed.");
        return 0;
    });
    EXPECT_FALSE(model.showHelp(nullptr));
    // Removes the test's viewer, which would otherwise stay installed for tests that run later.
    // The next call then fails without a reason, and its box has a single line: the reason
    // reported before is not carried over.
    ZBL::HtmlHelpA::setViewer(ZBL::HtmlHelpA::ViewerFunction());
    EXPECT_FALSE(model.showHelp(nullptr));
    EXPECT_EQ(dialogs.texts(),
              (std::vector<std::string>{ "Unable to open help file '/opt/morvena/resultconv_help/Introduction.htm'!\n"
                                         "No program to open web pages was found: xdg-open is not installed.",
                                         "Unable to open help file '/opt/morvena/resultconv_help/Introduction.htm'!" }));
}

// --- TecPlot conversions ------------------------------------------------------------

TEST_F(Converter, XYPlotOfOneFileWithTheRunsProgressLines) {
    write("wall.out", timeSeries(), true);
    scan();
    chooseTecplot(0);
    model.tecplotConvert();
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{ "Creating TecPlot output file directory '" + dir.str() +
                                                         "/TecPlot/'!" });
    EXPECT_EQ(dialogs.boxes[0].first, ConverterDialogs::INFORMATION_BOX);
    EXPECT_EQ(progress.lines, (std::vector<std::string>{ "Creating XY plot for output file 'wall.out'", "Done." }));
    // A run shows the window non-modally while it works and modally once at its end.
    EXPECT_EQ(progress.nonModalShows, 1);
    EXPECT_EQ(progress.modalShows, 1);
    const std::vector<std::string> l = lines(readFile(dir.file("TecPlot/wall.dat")));
    ASSERT_EQ(l.size(), 7u);
    EXPECT_EQ(l[0], "TITLE=\"Morvena 5 Output - Temperature [C]\"");
    EXPECT_EQ(l[1], "VARIABLES= \"Time [h]\",  \"Temperature [C]\"");
    // Title, variables and zone take indices 0 to 2, so index 5 is the third time point: 100 * 2 +
    // 1 = 201 for element 1. The time is padded to 20 characters.
    EXPECT_EQ(l[5], "2" + std::string(19, ' ') + " \t201");

    // a second run: the folder exists, no box; the file is replaced
    dialogs.boxes.clear();
    model.tecplotConvert();
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(Converter, EveryTecPlotOptionWritesItsFile) {
    struct Case { const char * file; Morvena5OutputData data; int option; const char * line; const char * title; };
    const std::vector<Case> cases = {
        { "p.out", profile(), 1, "Creating general plot file for output file 'p.out'",
          "TITLE=\"Morvena 5 Field Output - Temperature [C]\"" },
        { "p.out", profile(), 6, "Creating surface plot file for output file 'p.out'",
          "TITLE=\"Morvena 5 Field Output - Temperature [C]\"" },
        { "f.out", field(), 2, "Creating 2D FE grid plot for output file 'f.out'",
          "TITLE=\"Morvena 5 Output - Temperature [C]\"" },
        { "f.out", field(), 1, "Creating general plot file for output file 'f.out'",
          "TITLE=\"Morvena 5 Field Output - Temperature [C]\"" },
        { "q.out", flux(), 3, "Creating 2D vector plot for output file 'q.out'",
          "TITLE=\"Morvena 5 Flux Output - Heat flux [C]\"" },
        { "q.out", flux(), 1, "Creating general plot file for output file 'q.out'",
          "TITLE=\"Morvena 5 Flux Output - Heat flux [C]\"" },
    };
    for (const Case & c : cases) {
        // A new folder for each case makes the run create the TecPlot subfolder again, which
        // accounts for the one expected box.
        TempFolder folder;
        writeResult(c.data, folder.file(c.file), true);
        model.directoryChanged(folder.str());
        chooseTecplot(c.option);
        progress.lines.clear();
        dialogs.boxes.clear();
        model.tecplotConvert();
        EXPECT_EQ(progress.lines, (std::vector<std::string>{ c.line, "Done." })) << c.line;
        EXPECT_EQ(dialogs.boxes.size(), 1u) << c.line;   // the new folder
        // Swaps the extension for "dat". The offset is the folder's length, plus 9 for
        // "/TecPlot/", plus the name's length less 3: for "p.out" that is 2 characters into the
        // name, where "out" begins.
        const std::string target = folder.file(std::string("TecPlot/") + c.file).replace(
            folder.str().size() + 9 + std::string(c.file).size() - 3, 3, "dat");
        EXPECT_EQ(lines(readFile(target)).at(0), c.title) << c.line;
    }
}

/// A record that holds fewer values than the file lists elements (a file
/// edited or cut by hand) is filled with 1e-100 by the FE grid plot; the
/// log names the records so filled, whole files get no such line.
TEST_F(Converter, FieldPlotLogsTheRecordsItFills) {
    // The text form is needed here, since the records are edited as lines of words.
    const std::string path = write("f.out", makeRecord(FIELD, 3, 2, { 0, 1, 2, 3, 4, 5 }, { 0, 1, 2.5, 3 }));
    std::vector<std::string> text = lines(readFile(path));
    bool records = false;
    for (std::string & line : text) {
        // the records at 2.5 h and 3 h keep 4 and 1 of their 6 values
        records = records || line.rfind("ELEMENTS", 0) == 0;
        // Header lines are left alone, so one that happens to start with "3" is not taken for the
        // record at 3 h.
        if (!records)
            continue;
        std::istringstream in(line);
        std::string time;
        in >> time;
        if (time != "2.5" && time != "3")
            continue;
        std::vector<std::string> words{ time };
        for (std::string w; in >> w;)
            words.push_back(w);
        // One time and six values. The check makes sure that the record was whole before it is
        // cut.
        ASSERT_EQ(words.size(), 7u) << line;
        // The time counts as a word, so 5 words keep four values at 2.5 h and 2 words keep one
        // value at 3 h.
        words.resize(time == "3" ? 2 : 5);
        line.clear();
        for (const std::string & w : words)
            line += w + "\t";
    }
    std::string joined;
    for (const std::string & line : text)
        joined += line + "\n";
    test_support::writeFile(path, joined);
    scan();
    chooseTecplot(2);
    model.tecplotConvert();
    EXPECT_EQ(progress.lines, (std::vector<std::string>{
        "Creating 2D FE grid plot for output file 'f.out'",
        "Output file 'f.out': 2 time point(s) hold fewer values than its 6 elements (the first at 2.5 h); "
        "their missing values are written as 1e-100.",
        "Done." }));
    const std::vector<std::string> written = lines(readFile(dir.file("TecPlot/f.dat")));
    // Missing values are 6 - 4 = 2 at 2.5 h and 6 - 1 = 5 at 3 h. Whole lines are compared, so
    // this relies on the filler standing on a line of its own.
    EXPECT_EQ(std::count(written.begin(), written.end(), "1e-100"), 2 + 5);
}

/// The 2D vector plot visits the elements, not every cell of the grid's
/// extent: an element at grid index (100000, 100000) or at the largest
/// index a file can hold (whose neighbour index does not exist) converts at
/// once, and the far element, with no listed side around it, gives no point.
TEST_F(Converter, VectorPlotOfAFluxFileWithFarApartGridIndices) {
    for (const int far : { 100000, 2147483647 }) {
        Morvena5OutputData d = flux();
        // Element 3 is the one at column 1, row 1 of the 2 x 2 grid. The other three keep their
        // places.
        d.m_elementGeometry[3].i = far;
        d.m_elementGeometry[3].j = far;
        TempFolder folder;
        writeResult(d, folder.file("q.out"), false);
        model.directoryChanged(folder.str());
        chooseTecplot(3);
        progress.lines.clear();
        model.tecplotConvert();
        EXPECT_EQ(progress.lines,
                  (std::vector<std::string>{ "Creating 2D vector plot for output file 'q.out'", "Done." })) << far;
        const std::vector<std::string> l = lines(readFile(folder.file("TecPlot/q.dat")));
        ASSERT_GE(l.size(), 3u) << far;
        // Three points for four elements: the moved one is left out.
        EXPECT_EQ(l[2], "ZONE I=3, T=\"Time 0\", DATAPACKING=POINT") << far;
    }
}

TEST_F(Converter, UnreadableFileIsLoggedAndTheRunGoesOn) {
    write("a.out", timeSeries());
    // The first line gets the file listed, but the header breaks off after the quantity, so its
    // data format stays undetermined and it sorts after "a.out".
    dir.write("b.out", "Morvena 5 Output file\nQUANTITY = T\n");
    scan();
    model.selectRows(0, 1);
    model.showFileInformation();
    model.setTecplotChoice(0);      // "X-Y plot", offered for the first file
    model.tecplotAutoConvert();
    ASSERT_EQ(progress.lines.size(), 3u);
    EXPECT_EQ(progress.lines[0], "Creating XY plot for output file 'a.out'");
    EXPECT_EQ(progress.lines[1], "(skipped) Couldn't determine best output format for 'b.out'");

    progress.lines.clear();
    model.selectRows(1, 1);
    // Calling the conversion directly passes by the choice of a format, which would skip this
    // file, and so reaches the read error: one line with the full path and one with the cause.
    model.convertToXYPlot(model.fileNames()[1]);
    ASSERT_EQ(progress.lines.size(), 2u);
    EXPECT_EQ(progress.lines[0], "Error reading output file '" + model.fileNames()[1] + "':");
    EXPECT_FALSE(progress.lines[1].empty());
}

TEST_F(Converter, AutoConvertPicksTheConversionOfEachDataFormat) {
    // The names follow the order of the data formats, so the log lines come in the order of the
    // files, with the undetermined one last.
    write("0.out", timeSeries());
    write("1.out", profile(), true);
    write("2.out", field());
    write("3.out", flux(), true);
    dir.write("4.out", "Morvena 5 Output file\n");
    scan();
    model.tecplotAutoConvert();
    EXPECT_EQ(progress.lines, (std::vector<std::string>{
        "Creating XY plot for output file '0.out'",
        "Creating general plot file for output file '1.out'",
        "Creating 2D FE grid plot for output file '2.out'",
        "Creating 2D vector plot for output file '3.out'",
        "(skipped) Couldn't determine best output format for '4.out'",
        "Done." }));
    for (const char * f : { "0.dat", "1.dat", "2.dat", "3.dat" })
        EXPECT_TRUE(std::filesystem::exists(dir.file(std::string("TecPlot/") + f))) << f;
    EXPECT_FALSE(std::filesystem::exists(dir.file("TecPlot/4.dat")));
}

TEST_F(Converter, FailedWriterGivesTheFixedBoxAndLogsTheCause) {
    write("p.out", makeRecord(FIELD, 3, 1, { 0, 1, 2 }, { 0 }));    // one time point: no surface
    scan();
    chooseTecplot(6);
    model.tecplotConvert();
    // The first box announces the new folder, so the failure is the last one.
    EXPECT_EQ(dialogs.texts().back(), "Some error here");
    EXPECT_EQ(progress.lines[1], "[write_1D_tecplot_surface_plot_file]  Time point vector or value vector is too small!");
    // A writer that fails leaves no output file behind.
    EXPECT_FALSE(std::filesystem::exists(dir.file("TecPlot/p.dat")));
}

TEST_F(Converter, InvalidOptionAndUncreatableFolder) {
    write("a.out", timeSeries());
    scan();
    model.setTecplotChoice(-1);
    model.tecplotConvert();
    // A single time series offers one generic item, so index 5 lies outside the list just as -1
    // does. Both are refused before an output folder is made, as no box announces one.
    model.setGenericChoice(5);
    model.genericConvert();
    EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{ "Invalid option string!", "Invalid option string!" }));

    dialogs.boxes.clear();
    // A plain file that already has the folder's name keeps the folder from being created.
    dir.write("TecPlot", "a file in the way");
    dir.write("Generic", "a file in the way");
    model.tecplotAutoConvert();
    model.genericAutoConvert();
    EXPECT_EQ(dialogs.texts(), (std::vector<std::string>{ "Can't create TecPlot output file directory!",
                                                          "Can't create output file directory!" }));
    // Covers the whole test: neither an invalid choice nor a missing output folder gets as far as
    // showing the progress window.
    EXPECT_EQ(progress.nonModalShows, 0);
}

TEST_F(Converter, GeometryExportOnlyReadsTheFile) {
    write("p.out", profile());
    scan();
    model.geometryExport();
    EXPECT_EQ(dir.entries(), std::vector<std::string>{ "p.out" });
    EXPECT_TRUE(progress.lines.empty());
    // The file is damaged after the scan, so the model still lists it and meets the error when it
    // reads the file for the export.
    dir.write("p.out", "Morvena 5 Output file\nbroken\n");
    model.geometryExport();
    EXPECT_EQ(progress.lines.size(), 2u);
    EXPECT_EQ(progress.nonModalShows, 0);
}

// --- joined conversions ------------------------------------------------------------

TEST_F(Converter, JoinedXYPlotOfThreeFiles) {
    write("a.out", timeSeries({ 0, 1, 2 }));
    write("b.out", timeSeries({ 5, 6, 7 }, "s"), true);
    // This file has one time point more than the first. That is allowed: the extra one is dropped
    // and the zone below still has I=3.
    Morvena5OutputData c = timeSeries({ 0, 1, 2, 3 });
    c.m_quantity = "RH";
    c.m_valueUnit = "%";
    write("c.out", c);
    scan();
    model.setTecplotChoice(0);
    dialogs.saveAnswer = dir.file("TecPlot/joined_XY_plot.dat");
    model.convertJoined(4);
    ASSERT_EQ(dialogs.saveRequests.size(), 1u);
    EXPECT_EQ(dialogs.saveRequests[0].fileName, dir.str() + "/TecPlot/joined_XY_plot.dat");
    EXPECT_EQ(dialogs.saveRequests[0].folder, dir.str());
    EXPECT_EQ(dialogs.saveRequests[0].filter, "TecPlot files (*.dat)|*.dat|All files(*.*)|*.*");
    // convertJoined is called directly here, without the button's run that creates the folder, so
    // the test has to provide it before the second call can write.
    std::filesystem::create_directory(dir.file("TecPlot"));
    model.convertJoined(4);
    const std::vector<std::string> l = lines(readFile(dialogs.saveAnswer));
    ASSERT_EQ(l.size(), 7u);
    EXPECT_EQ(l[1], "VARIABLES= \"Time [h]\", \"a : Temperature [C]\", \"b : Temperature [C]\", \"c : RH [%]\"");
    EXPECT_EQ(l[2], "ZONE I=3, DATAPACKING=POINT");
    // Second time point. The time column comes from the first file, so it reads 1 although "b.out"
    // has 6 s there, and each file adds its own 101.
    EXPECT_EQ(l[4], "1" + std::string(19, ' ') + " \t101 \t101 \t101");
}

TEST_F(Converter, JoinedConversionsRefuseShorterFiles) {
    // "a.out" sorts first and so sets the measure: three time points, against two in "b.out".
    write("a.out", makeRecord(FIELD, 3, 1, { 0, 1, 2 }, { 0, 1, 2 }));
    write("b.out", makeRecord(FIELD, 3, 1, { 0, 1, 2 }, { 0, 1 }), true);
    scan();
    std::filesystem::create_directory(dir.file("TecPlot"));
    dialogs.saveAnswer = dir.file("TecPlot/joined.dat");
    // Both joined writers, the XY plot and the general plot, must refuse in the same way.
    for (int option : { 4, 5 }) {
        progress.lines.clear();
        dialogs.boxes.clear();
        model.convertJoined(option);
        EXPECT_EQ(dialogs.texts(), std::vector<std::string>{ "Error creating joined TecPlot file." }) << option;
        ASSERT_EQ(progress.lines.size(), 1u);
        EXPECT_EQ(progress.lines[0], "Output file 'b.out' holds fewer time points (2 of 3) than the first selected "
                                     "file and can't be joined.");
    }
    EXPECT_FALSE(std::filesystem::exists(dialogs.saveAnswer));

    // fewer elements than the first file, for the general plot
    TempFolder other;
    writeResult(makeRecord(FIELD, 3, 1, { 0, 1, 2 }, { 0, 1 }), other.file("a.out"), false);
    writeResult(makeRecord(FIELD, 3, 1, { 0, 1 }, { 0, 1 }), other.file("b.out"), false);
    model.directoryChanged(other.str());
    progress.lines.clear();
    model.convertJoined(5);
    EXPECT_EQ(progress.lines, std::vector<std::string>{ "Output file 'b.out' holds fewer values at time point 1 "
                                                        "(2 of 3) than the first selected file and can't be joined." });
}

TEST_F(Converter, JoinedGeneralPlotOfFieldAndOfFluxOutputs) {
    write("a.out", profile());
    write("b.out", profile(), true);
    scan();
    chooseTecplot(6);
    // Lies directly in the scanned folder, so no TecPlot subfolder is needed for this write.
    dialogs.saveAnswer = dir.file("joined.dat");
    model.convertJoined(5);
    EXPECT_EQ(lines(readFile(dialogs.saveAnswer)).at(1),
              "VARIABLES= \"X\",  \"Y\", \"Time [h]\", \"a : Temperature [C]\", \"b : Temperature [C]\"");

    TempFolder other;
    writeResult(flux(), other.file("a.out"), false);
    writeResult(flux(), other.file("b.out"), false);
    model.directoryChanged(other.str());
    dialogs.boxes.clear();
    model.convertJoined(5);
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{ "Feature is not implemented yet!" });
    EXPECT_EQ(dialogs.boxes[0].first, ConverterDialogs::INFORMATION_BOX);

    // cancelling the dialog writes nothing and says nothing
    dialogs.boxes.clear();
    // An empty answer makes the recorder act as a user who cancels.
    dialogs.saveAnswer.clear();
    model.convertJoined(4);
    EXPECT_TRUE(dialogs.boxes.empty());
}

TEST_F(Converter, JoinedRunThroughTheConvertButton) {
    write("a.out", timeSeries());
    write("b.out", timeSeries());
    scan();
    chooseTecplot(4);
    dialogs.saveAnswer = dir.file("TecPlot/j.dat");
    model.tecplotConvert();
    EXPECT_EQ(progress.lines, (std::vector<std::string>{ "Creating joined TecPlot file for selected output files.",
                                                         "Done." }));
    // The test did not create the TecPlot folder: the button's run does so before it writes the
    // joined file there.
    EXPECT_TRUE(std::filesystem::exists(dialogs.saveAnswer));
}

// --- generic conversions -------------------------------------------------------------

TEST_F(Converter, GenericTimeSeries) {
    write("wall.out", timeSeries(), true);
    scan();
    chooseGeneric(0);
    model.genericConvert();
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{ "Creating output file directory '" + dir.str() + "/Generic/'!" });
    EXPECT_EQ(progress.lines, (std::vector<std::string>{ "Creating generic 2D / XY plot for output file 'wall.out'",
                                                         "Done." }));
    const std::vector<std::string> l = lines(readFile(dir.file("Generic/wall.txt")));
    ASSERT_EQ(l.size(), 6u);
    EXPECT_EQ(l[0], "Morvena 5 Output - Temperature [C]");
    EXPECT_EQ(l[1], "Time [h] \tTemperature [C]");
    // Two heading lines come first, so index 3 is the second time point with 100 * 1 + 1 = 101.
    EXPECT_EQ(l[3], "1" + std::string(19, ' ') + " \t101");
}

TEST_F(Converter, TripletsTakeTheCoordinatesOfTheListedElements) {
    // a row profile listing elements 2 and 1 of a 3 x 2 grid (in that order)
    write("row.out", makeRecord(FIELD, 3, 2, { 2, 1 }, { 0, 1 }));
    // a column profile listing elements 1 and 4 (the middle column)
    write("col.out", makeRecord(FIELD, 3, 2, { 1, 4 }, { 0 }), true);
    scan();
    // The files are converted one by one below, without the run that would create the folder, so
    // it is made first.
    ASSERT_TRUE(model.createGenericDirectory());
    for (const std::string & path : model.fileNames())
        model.convertGenericFile(1, 0, path);
    EXPECT_EQ(dialogs.boxes.size(), 1u);    // the new folder only
    const std::vector<std::string> row = lines(readFile(dir.file("Generic/row.txt")));
    // Two heading lines, two elements at each of two time points, and one closing line.
    ASSERT_EQ(row.size(), 2u + 4u + 1u);
    EXPECT_EQ(row[1], "Time [h] \tX [m] \tTemperature [C]");
    // Element 2 lies at x = 0.05 + 0.1 * 2 = 0.25 and holds the value 2; element 1 follows at
    // 0.15. The order is that of the file's list, not that of the coordinates.
    EXPECT_EQ(row[2], "0 \t0.25 \t2");
    EXPECT_EQ(row[3], "0 \t0.15 \t1");
    EXPECT_EQ(row[5], "1 \t0.15 \t101");
    const std::vector<std::string> col = lines(readFile(dir.file("Generic/col.txt")));
    ASSERT_EQ(col.size(), 2u + 2u + 1u);
    EXPECT_EQ(col[1], "Time [h] \tY [m] \tTemperature [C]");
    // Elements 1 and 4 share a column, so Y is written instead of X: 0.2 * 2 - 0.1 = 0.3 for row 0
    // and 0.1 for row 1.
    EXPECT_EQ(col[2], "0 \t0.3 \t1");
    EXPECT_EQ(col[3], "0 \t0.1 \t4");
}

TEST_F(Converter, GenericOptionsWithoutWriter) {
    write("f.out", field());
    write("q.out", flux());
    scan();
    struct Case { int format; int variant; std::vector<std::string> lines; };
    const Case cases[] = {
        { 1, 1, {} },
        { 2, 0, { "Not implemented yet." } },
        { 3, 0, { "Not implemented yet." } },
    };
    for (const Case & c : cases) {
        progress.lines.clear();
        model.convertGenericFile(c.format, c.variant, model.fileNames()[0]);
        EXPECT_EQ(progress.lines, c.lines) << c.format;
    }
    // Converting a single file does not create the output folder; the run below does, even though
    // it writes no file.
    EXPECT_FALSE(std::filesystem::exists(dir.file("Generic")));

    model.genericAutoConvert();
    // The line left by the last case above is gone, so a run clears the log before it starts.
    EXPECT_EQ(progress.lines, std::vector<std::string>{ "Done." });
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("Generic")));
    EXPECT_EQ(progress.modalShows, 1);
}

TEST_F(Converter, ColumnWidthsOfTheFileList) {
    // Each pair adds up to the list's width less 2: 180 + 118 = 298 and 240 + 358 = 598. The first
    // column does not grow in proportion, from 60 % of 300 to 40 % of 600, so a wide list gives
    // most of its extra room to the second.
    EXPECT_EQ(ConverterModel::fileListColumnWidths(300), std::make_pair(180, 118));
    EXPECT_EQ(ConverterModel::fileListColumnWidths(600), std::make_pair(240, 358));
}
