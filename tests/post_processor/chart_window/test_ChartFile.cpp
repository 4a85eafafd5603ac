// Chart files of the chart window: a window saved and read into a fresh
// one, the layout of the blocks, files of older versions made by hand,
// damaged files, adding a file to a window, and saves that fail.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Exception.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/SurfaceSeries.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_model/CAxisInformation.h"
#include "post_processor/chart_model/ChartInfos.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartStream.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/ColorPalette.h"
#include "post_processor/chart_model/CountedText.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_model/TArrowLines.h"
#include "post_processor/chart_model/TRVTField.h"
#include "post_processor/chart_window/ChartFile.h"
#include "post_processor/data/ChartValuesBase.h"
#include "post_processor/data/DimOutp.h"
#include "post_processor/data/FileCreatorBase.h"
#include "tests/post_processor/chart_model/RecordChecks.h"
#include "tests/support/HexBytes.h"
#include "tests/support/ResultFileFixture.h"
#include "tests/support/TempFolder.h"

using PLATFORM::ChartModel;
using test_support::le32;
using PLATFORM::mrNo;
using PLATFORM::mrOk;
using PLATFORM::mrYes;

namespace {

using test_support::readFile;
using test_support::writeFile;

/*! A chart window without widgets: its charts, data and boxes. */
struct Window {
    // Members are built in this order and torn down in reverse: the chart manager needs the store,
    // the data manager points to the charts, and the chart file is given charts, data and boxes,
    // so it must come last.
    PLATFORM::IniSettingsStore      store;
    ChartManager                    charts{store};
    DimDataManager                  data{&charts};
    PLATFORM::ScriptedMessageBoxes  boxes;
    ChartFile                       file{charts, data, boxes};

    // Every window of a test gets its own store on the same folder, so two windows share neither
    // charts nor data sets; the fonts and options in KurvexGlobals are still common to them.
    explicit Window(const std::string & folder) : store(kurvexRegistryKey(), folder) {}

    ChartModel & chart(int i) { return *charts.GetChart(i); }
    ChartFile::ReadResult load(const std::string & path, bool adding = false) {
        return file.LoadChartFile(ZBL::Path(path), adding);
    }
    /*! Loads bytes that must fail with one box; its text. */
    std::string failingLoad(const std::string & bytes, bool adding = false) {
        // The answer is queued before the load because the scripted box takes it at the moment it
        // is shown.
        boxes.answer(mrOk);
        const ChartFile::ReadResult r = file.LoadChartBytes(bytes, ZBL::Path("x.cht"), adding);
        EXPECT_EQ(0, r.version);
        // An answer left over would mean that the load failed without showing a box.
        EXPECT_EQ(0u, boxes.pendingAnswers());
        // Without a box the text is empty, so back() is not called on an empty list and the
        // caller's text comparison fails instead.
        return boxes.calls.empty() ? std::string() : boxes.calls.back().text;
    }
};

// In order: top, left, width, height and live update. The four numbers differ, so two fields
// swapped in writing or reading show up in the comparisons.
const ChartFileWindowState Geometry{ 12, 34, 800, 600, true };

// Keeps the process-wide fonts and options as they were around each test, since loading and
// several tests change them through the KurvexGlobals singleton.
class ChartFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The legacy layout is static state of the class, shared by all windows; it is reset here
        // so that a test which read an old version doesn't influence the next one.
        CAxisInformation::ResetLegacyLayout();
        single::KurvexGlobals & g = *single::KurvexGlobals::instance();
        savedFonts = g.chartFonts();
        savedOptions = g.options();
    }
    void TearDown() override {
        single::KurvexGlobals & g = *single::KurvexGlobals::instance();
        g.chartFonts() = savedFonts;
        g.options() = savedOptions;
    }

    // Uses EXPECT rather than ASSERT because the function returns a value: after a failure the
    // test runs on with the id it got.
    int addFile(Window & w, const std::string & file) {
        std::string error;
        const int id = w.data.addFile(ZBL::Path(file), ZBL::Path(), error);
        EXPECT_GT(id, 0) << error;
        return id;
    }

    /*! Two charts: a line chart of two time series with a two-line title,
        margins, an arrow and a text field; a field chart of a profile with
        a palette of four steps. */
    void buildWindow(Window & w) {
        // An ASSERT that fails in this method leaves the method but not the test that called it,
        // so that test goes on with a half-built window.
        w.charts.AddChart("Climate", 1);
        const int t = addFile(w, results.temperatureSeries);
        const int h = addFile(w, results.humiditySeries);
        std::string error;
        // The value returned is not an error code: it is 0 for the first series added to the chart
        // and 1 for the second, with the text in error shown if it differs.
        ASSERT_EQ(0, w.data.Add2DDataToChart(0, t, false, true, error)) << error;
        ASSERT_EQ(1, w.data.Add2DDataToChart(0, h, true, false, error)) << error;
        ChartModel & line = w.chart(0);
        line.title.text = { "Wall", "first winter" };
        // Four different values, so that a margin read into the wrong side is noticed.
        line.marginTop = 7;
        line.marginLeft = 8;
        line.marginRight = 9;
        line.marginBottom = 10;
        line.legend.visible = false;
        TArrowLines arrow;
        arrow.start = { 10, 20 };
        arrow.end = { 30, 40 };
        w.charts.GetChartInfos(0).GetArrowLines().push_back(arrow);
        w.charts.GetChartInfos(0).AddTextField(TRVTField(&line));

        w.charts.AddChart("Profile", 2);
        const int p = addFile(w, results.temperatureProfile);
        ChartModel & field = w.chart(1);
        // This series is made by hand instead of through Add2DDataToChart: four points at x 0 and
        // 0.1 and z 0 and 1, which are then tied to the data set of the profile.
        auto & surface = field.addSeriesOf<PLATFORM::SurfaceSeries>("profile");
        surface.addXYZ(0, 20, 0);
        surface.addXYZ(0.1, 15, 0);
        surface.addXYZ(0, 18, 1);
        surface.addXYZ(0.1, 14, 1);
        // The tag carries the id of the data set; it has to match the id that is given to Connect
        // below.
        surface.tag = p;
        surface.palette = { { 4, 0x0000FF }, { 8, 0x00FF00 }, { 12, 0xFF0000 }, { 16, 0x808080 } };
        ASSERT_EQ(0, w.data.Connect(p, &field, &surface, 0, 0, 0));
        // Connect was called directly here, so the indices are rebuilt before the refill goes
        // through the charts.
        w.data.RebuildChartIndices();
        // the series show what their data sets hold, as after a refill
        w.data.RefillAllCharts();
        field.title.text = { "Profile" };
        field.title.visible = false;
        // The index of the current chart goes into the file. With the line chart current it is 0,
        // which the round trip has to restore before it compares bytes.
        w.charts.SetCurrentChart(&line);
    }

    test_support::TempFolder folder;
    test_support::ResultFileFixture results{folder.str()};
    CChartFonts savedFonts;
    OptionsStruct savedOptions;
};

// --- a window saved and read again ---

TEST_F(ChartFileTest, AWindowSavedReadAndSavedAgainIsByteIdenticalAndKeepsWhatItShows) {
    // ids of data sets are the process's own; make them distinctive, so
    // that the file read and written again can be compared with its ids
    // mapped to those of the second window
    while (true) {
        // Each probe takes the next id and is dropped at once, until the ids have passed the
        // limit. A small id such as 1 is 01 00 00 00 in the file and would match many other
        // numbers; 0x00A5A501 is 01 A5 A5 00, which is unlikely to occur by chance, so search and
        // replace hits ids alone.
        kxlib::ChartValuesBase probe;
        if (probe.id() > 0x00A5A500)
            break;
    }
    const std::string path = folder.str() + "/window.cht";
    Window first(folder.str());
    buildWindow(first);
    // Pen width and title font size are set to unusual values so that the second window can prove
    // it took them from the file.
    first.charts.GetPenStyles().pens[ChartPenStyles::MajorGrid].width = 3;
    single::KurvexGlobals::instance()->chartFonts().fonts[CChartFonts::Title].size = 21;
    first.file.SaveChartFile(ZBL::Path(path), Geometry);
    // A full save also makes the path the window's chart file path; SaveSingleChart does not.
    EXPECT_EQ(path, first.charts.GetChartFilePath().str());
    // The bytes are taken now because the second and third window save over the same path later.
    const std::string bytes = readFile(path);

    // the data sets read from files keep their paths relative to the
    // chart file's folder
    for (int id : first.data.dataIds(0)) {
        auto * creator = dynamic_cast<morvena_data::FileCreatorBase *>(first.data.data(id)->creator());
        ASSERT_NE(nullptr, creator);
        // The expected name is worked out from the full file name and the folder, so this shows
        // that saving has updated the creators in memory too.
        EXPECT_EQ(ZBL::Path(creator->fileName()).relativePath(ZBL::Path(folder.str())).str(),
                  creator->relativeFileName());
    }

    // Fonts are global, so the size 21 would still be there without any reading. With 9 set first,
    // 21 can come from the file alone. Pens belong to the chart manager, so the new window needs
    // no such step.
    single::KurvexGlobals::instance()->chartFonts().fonts[CChartFonts::Title].size = 9;
    Window second(folder.str());
    const ChartFile::ReadResult read = second.load(path);
    ASSERT_EQ(0x1400, read.version) << (second.boxes.calls.empty() ? "" : second.boxes.calls.back().text);
    EXPECT_TRUE(second.boxes.calls.empty());
    ASSERT_EQ(2u, second.charts.GetChartCount());
    EXPECT_TRUE(read.geometryRead);
    EXPECT_EQ(12, read.window.top);
    EXPECT_EQ(34, read.window.left);
    EXPECT_EQ(800, read.window.width);
    EXPECT_EQ(600, read.window.height);
    EXPECT_TRUE(read.window.liveUpdate);
    // fonts and pens of the file are taken
    EXPECT_EQ(21, single::KurvexGlobals::instance()->chartFonts().fonts[CChartFonts::Title].size);
    EXPECT_EQ(3, second.charts.GetPenStyles().pens[ChartPenStyles::MajorGrid].width);

    ChartModel & line = second.chart(0);
    EXPECT_EQ("Climate", second.charts.GetChartInfos(0).GetName());
    EXPECT_EQ((std::vector<std::string>{ "Wall", "first winter" }), line.title.text);
    EXPECT_EQ(7, line.marginTop);
    EXPECT_EQ(8, line.marginLeft);
    EXPECT_EQ(9, line.marginRight);
    EXPECT_EQ(10, line.marginBottom);
    EXPECT_FALSE(line.legend.visible);
    EXPECT_EQ(first.chart(0).seriesCount(), line.seriesCount());
    EXPECT_EQ(1u, second.charts.GetChartInfos(0).GetArrowLines().size());
    EXPECT_EQ(1u, second.charts.GetChartInfos(0).GetTextFieldCount());
    EXPECT_EQ("Profile", second.charts.GetChartInfos(1).GetName());
    EXPECT_FALSE(second.chart(1).title.visible);
    auto * surface = dynamic_cast<PLATFORM::SurfaceSeries *>(&second.chart(1).series(0));
    ASSERT_NE(nullptr, surface);
    EXPECT_EQ((std::vector<PLATFORM::PaletteEntry>{ { 4, 0x0000FF }, { 8, 0x00FF00 }, { 12, 0xFF0000 },
                                                    { 16, 0x808080 } }),
              surface->palette);
    EXPECT_EQ(3u, second.data.count());
    EXPECT_EQ(1, second.charts.GetCurrentChartIndex());    // the last chart read

    // after reading, the last chart is current: saved with the first
    // current again, the file is the first one with the second window's
    // ids
    std::string expected = bytes;
    // The ids are paired by position: the first data set of one window stands for the first of the
    // other. This relies on reading keeping the order of the data sets.
    const std::vector<int> oldIds = first.data.dataIds(0);
    const std::vector<int> newIds = second.data.dataIds(0);
    ASSERT_EQ(oldIds.size(), newIds.size());
    // Replaces each old id by its partner wherever its four bytes occur, going on four bytes later
    // so that what was just written is not searched again. All windows live in one process, so no
    // new id equals an old one and a later pass can't change an earlier result.
    for (std::size_t i = 0; i < oldIds.size(); ++i)
        for (std::size_t at = expected.find(le32(oldIds[i])); at != std::string::npos;
             at = expected.find(le32(oldIds[i]), at + 4))
            expected.replace(at, 4, le32(newIds[i]));
    // Reading left chart 1 current; saved like that, the file would hold index 1 where the first
    // file holds 0.
    second.charts.SetCurrentChart(&second.chart(0));
    // Saved under the same path on purpose: the path is part of the file, and another name would
    // change the bytes.
    second.file.SaveChartFile(ZBL::Path(path), Geometry);
    const std::string sameCurrent = readFile(path);
    EXPECT_TRUE(expected == sameCurrent) << test_support::firstDifference(expected, sameCurrent);

    // read and written once more in a third window: the same bytes with
    // the third window's ids
    Window third(folder.str());
    // The file on disk now comes from the second window, so the ids to replace are newIds and no
    // longer oldIds.
    ASSERT_EQ(0x1400, third.load(path).version);
    third.charts.SetCurrentChart(&third.chart(0));
    third.file.SaveChartFile(ZBL::Path(path), Geometry);
    std::string expectedThird = sameCurrent;
    const std::vector<int> thirdIds = third.data.dataIds(0);
    for (std::size_t i = 0; i < newIds.size(); ++i)
        for (std::size_t at = expectedThird.find(le32(newIds[i])); at != std::string::npos;
             at = expectedThird.find(le32(newIds[i]), at + 4))
            expectedThird.replace(at, 4, le32(thirdIds[i]));
    EXPECT_TRUE(expectedThird == readFile(path)) << test_support::firstDifference(expectedThird, readFile(path));
}

TEST_F(ChartFileTest, BlocksFollowInTheirOrder) {
    Window w(folder.str());
    buildWindow(w);
    const std::string path = folder.str() + "/layout.cht";
    const std::string bytes = w.file.WriteBytes(ZBL::Path(path), Geometry);
    // chart count, then per chart two flags and the chart stream's magic
    // and version
    EXPECT_EQ(le32(2), bytes.substr(0, 4));
    // The length 6 is needed because the literal holds zero bytes and would otherwise end at the
    // first one. The two flags are 3D view and legend, both off for chart 0; 00 14 is the version
    // 0x1400 with its low byte first.
    EXPECT_EQ(std::string("\0\0\x60\x30\x00\x14", 6), bytes.substr(4, 6));
    std::ostringstream chart0;
    // The chart stream written on its own must equal the bytes from offset 6 on, after four bytes
    // of count and two of flags.
    ChartStream::WriteChartStream(w.chart(0), chart0, true, w.charts.GetChartInfos(0).GetChartType());
    EXPECT_EQ(chart0.str(), bytes.substr(6, chart0.str().size()));
    // The search starts at 10 because the magic and version of chart 0 fill bytes 6 to 9. The two
    // bytes before the next hit are the flags of chart 1.
    const std::size_t second = bytes.find(std::string("\x60\x30\x00\x14", 4), 10);
    ASSERT_NE(std::string::npos, second);
    EXPECT_EQ(w.chart(1).view3D.view3D, bytes[second - 2] != 0);
    EXPECT_EQ(w.chart(1).legend.visible, bytes[second - 1] != 0);
    // the window block ends with the options block, the title of chart 0
    // follows it
    std::ostringstream tail;
    // Options, title lines, title flag and name are joined into one string, so finding it proves
    // both their order and that nothing lies between them.
    single::KurvexGlobals::instance()->options().write(tail);
    EXPECT_EQ(71u, tail.str().size());
    writeStrings({ "Wall", "first winter" }, tail);
    // The flag that the title is visible, which buildWindow leaves on for chart 0.
    tail.put(1);
    writeAnsiString("Climate", tail);
    EXPECT_NE(std::string::npos, bytes.find(tail.str()));
    std::ostringstream geometry;
    geometry << le32(12) << le32(34) << le32(800) << le32(600);
    EXPECT_NE(std::string::npos, bytes.find(geometry.str()));
    // the path block ends the file
    const std::string pathBlock = le32(static_cast<std::int32_t>(path.size())) + path + std::string(1, '\0');
    EXPECT_EQ(pathBlock, bytes.substr(bytes.size() - pathBlock.size()));
}

// --- saving ---

TEST_F(ChartFileTest, AFailedSaveKeepsTheOldFile) {
    Window w(folder.str());
    buildWindow(w);
    // a name so long that no temporary file can be made beside it
    const std::string path = folder.str() + "/" + std::string(250, 'c') + ".cht";
    writeFile(path, "old chart");
    // The save has to fail before it touches the target. Writing straight into it would succeed
    // with this name, or leave the old content lost.
    EXPECT_THROW(w.file.SaveChartFile(ZBL::Path(path), Geometry), ZBL::Exception);
    EXPECT_EQ("old chart", readFile(path));
}

TEST_F(ChartFileTest, SaveThisChartWritesThatChartAloneAndKeepsTheChartFilePath) {
    Window w(folder.str());
    buildWindow(w);
    w.charts.AddChart("Third", 1);
    // This series has no data set behind it, so the chart must be saved from its own points.
    w.chart(2).addSeries("a").addXY(1, 2);
    w.chart(2).title.text = { "third title" };
    // Set to another path than the one saved to, so that a change by SaveSingleChart would be
    // seen.
    w.charts.SetChartFilePath(ZBL::Path(folder.str() + "/all.cht"));
    const std::string path = folder.str() + "/one.cht";
    ASSERT_TRUE(w.file.SaveSingleChart(ZBL::Path(path), 1, Geometry));
    EXPECT_EQ(folder.str() + "/all.cht", w.charts.GetChartFilePath().str());
    // Chart indices start at 0, so with three charts 3 is the first one out of range: the call
    // returns false, shows no effect on disk and leaves no empty file.
    EXPECT_FALSE(w.file.SaveSingleChart(ZBL::Path(folder.str() + "/none.cht"), 3, Geometry));
    EXPECT_FALSE(ZBL::Path(folder.str() + "/none.cht").exists());

    Window read(folder.str());
    ASSERT_EQ(0x1400, read.load(path).version);
    ASSERT_EQ(1u, read.charts.GetChartCount());
    EXPECT_EQ("Profile", read.charts.GetChartInfos(0).GetName());
    EXPECT_EQ(1u, read.data.count());   // the profile it shows

    // The same path is used again, so this save also replaces an existing file, now with a chart
    // that has no data set.
    ASSERT_TRUE(w.file.SaveSingleChart(ZBL::Path(path), 2, Geometry));
    Window third(folder.str());
    ASSERT_EQ(0x1400, third.load(path).version);
    EXPECT_EQ("Third", third.charts.GetChartInfos(0).GetName());
    EXPECT_EQ(std::vector<std::string>{ "third title" }, third.chart(0).title.text);
}

TEST_F(ChartFileTest, TheFilesOptionsLeaveTheSettingsAsTheyAre) {
    Window w(folder.str());
    buildWindow(w);
    const std::string path = folder.str() + "/options.cht";
    // The file is written with 4321 and the setting then changed to 1234. If reading took over the
    // options of the file, 4321 would come back.
    single::KurvexGlobals::instance()->options().LiveUpdateTime = 4321;
    w.file.SaveChartFile(ZBL::Path(path), Geometry);
    single::KurvexGlobals::instance()->options().LiveUpdateTime = 1234;
    Window read(folder.str());
    ASSERT_EQ(0x1400, read.load(path).version);
    EXPECT_EQ(1234, single::KurvexGlobals::instance()->options().LiveUpdateTime);
}

// --- adding ---

TEST_F(ChartFileTest, AddingAppendsChartsAndAFailedAddLeavesTheWindowAsItWas) {
    const std::string path = folder.str() + "/add.cht";
    {
        Window source(folder.str());
        buildWindow(source);
        source.file.SaveChartFile(ZBL::Path(path), Geometry);
    }
    Window w(folder.str());
    // The window starts with a chart and a data set of its own, the temperature series that the
    // file holds as well.
    w.charts.AddChart("Own", 1);
    const int own = addFile(w, results.temperatureSeries);
    std::string error;
    ASSERT_EQ(0, w.data.Add2DDataToChart(0, own, false, true, error)) << error;

    const ChartFile::ReadResult added = w.load(path, true);
    ASSERT_EQ(0x1400, added.version);
    // The index of the first chart the file brought: one chart was there already, so the new ones
    // are 1 and 2.
    EXPECT_EQ(1, added.firstChart);
    ASSERT_EQ(3u, w.charts.GetChartCount());
    EXPECT_EQ("Own", w.charts.GetChartInfos(0).GetName());
    EXPECT_EQ("Climate", w.charts.GetChartInfos(1).GetName());
    // the file's temperature series is the window's own: held once
    EXPECT_EQ(3u, w.data.count());
    EXPECT_EQ(w.data.data(own), w.data.GetDataOfChart(&w.chart(0)));

    // a file that breaks inside its data block: the charts and data sets
    // it brought go again, and so do its fonts
    const std::string bytes = readFile(path);
    // Differs from the size in the file, so it survives the failed add if the fonts are put back
    // and is lost if they are not.
    single::KurvexGlobals::instance()->chartFonts().fonts[CChartFonts::Legend].size = 33;
    // Cutting 200 bytes off the end removes the path and part of the data sets but leaves all
    // charts whole. The load therefore fails late, when charts and fonts have been taken already
    // and must be undone.
    const std::string broken = bytes.substr(0, bytes.size() - 200);
    const std::string text = w.failingLoad(broken, true);
    // The first 40 characters are exactly the expected text. Data sets are counted from 0 in this
    // message, while the message for a chart without series counts charts from 1.
    EXPECT_EQ("Error while loading Dim3DOutp data No. 0", text.substr(0, 40)) << text;
    EXPECT_EQ(3u, w.charts.GetChartCount());
    EXPECT_EQ(3u, w.data.count());
    EXPECT_NE(nullptr, w.data.data(own));
    EXPECT_EQ(33, single::KurvexGlobals::instance()->chartFonts().fonts[CChartFonts::Legend].size);
}

// --- damaged files ---

/*! A file of one line chart with one series, version 0x1400. */
std::string oneChartFile(Window & w, const std::string & folder) {
    // The series is filled by hand, so the file has a chart but no data sets, which keeps the
    // offsets used by the damaged files simple.
    w.charts.AddChart("One", 1);
    w.chart(0).addSeries("s").addXY(1, 2);
    return w.file.WriteBytes(ZBL::Path(folder + "/one.cht"), Geometry);
}

/*! A palette series coloured by its colour range alone has no palette of
    two entries (a colour map whose palette the user did not choose): its
    file holds the two ends of the range as its palette, and the window
    opens it again with the series still coloured by the range. */
TEST_F(ChartFileTest, ASeriesColouredByItsRangeIsReadAgain) {
    std::string bytes;
    {
        Window w(folder.str());
        w.charts.AddChart("Map", 2);
        auto & s = w.chart(0).addSeriesOf<PLATFORM::SurfaceSeries>("range");
        s.addXYZ(0, 1, 0);
        s.addXYZ(1, 3, 0);
        s.usePalette = false;
        s.useColorRange = true;
        // The precondition of the test: with a palette present, the two entries checked at the end
        // would prove nothing.
        ASSERT_TRUE(s.palette.empty());
        bytes = w.file.WriteBytes(ZBL::Path(folder.str() + "/m.cht"), Geometry);
    }
    Window again(folder.str());
    const ChartFile::ReadResult read = again.file.LoadChartBytes(bytes, ZBL::Path(folder.str() + "/m.cht"), false);
    ASSERT_NE(0, read.version) << read.error;
    ASSERT_EQ(1u, again.charts.GetChartCount());
    auto * s = dynamic_cast<PLATFORM::SurfaceSeries *>(ChartSeriesHelpers::GetDataSeries(again.chart(0), 0));
    ASSERT_NE(nullptr, s);
    EXPECT_FALSE(s->usePalette);
    EXPECT_TRUE(s->useColorRange);
    // The two ends of the range come back as entries, yet usePalette stays off, so their presence
    // alone must not switch the colouring.
    EXPECT_EQ(2u, s->palette.size());
}

TEST_F(ChartFileTest, DamagedFilesFailWithTheirTexts) {
    Window source(folder.str());
    const std::string good = oneChartFile(source, folder.str());
    std::string fieldFile;
    {
        Window field(folder.str());
        field.charts.AddChart("F", 2);
        auto & s = field.chart(0).addSeriesOf<PLATFORM::SurfaceSeries>("f");
        s.addXYZ(0, 1, 0);
        s.palette = { { 1, 1 }, { 2, 2 } };
        fieldFile = field.file.WriteBytes(ZBL::Path(folder.str() + "/f.cht"), Geometry);
    }
    std::string oneEntryPalette = fieldFile;
    {
        std::string palette;
        std::ostringstream p;
        writePaletteBlock({ { 1, 1 }, { 2, 2 } }, p);
        // The palette block begins with its count, so the four bytes at the place found are the 2
        // that becomes 1. The entries stay, which makes the count the sole damage.
        const std::size_t at = oneEntryPalette.rfind(p.str());
        ASSERT_NE(std::string::npos, at);
        oneEntryPalette.replace(at, 4, le32(1));
    }
    std::string noSeries;
    {
        Window empty(folder.str());
        empty.charts.AddChart("E", 1);
        noSeries = empty.file.WriteBytes(ZBL::Path(folder.str() + "/e.cht"), Geometry);
    }
    std::string badMagic = good;
    // Byte 6 is where the magic starts when two flags follow the count; with one flag it would
    // start at 5. Changing 0x60 to 0x61 leaves no valid magic at either place.
    badMagic[6] = 0x61;
    // One flag, the magic at offset 5, then 20 01 for version 0x0120. The 40 zero bytes behind it
    // keep the file from failing merely because it is short.
    std::string oneFlagTooOld = le32(1) + std::string("\0\x60\x30\x20\x01", 5) + std::string(40, '\0');
    std::string versionZero = good;
    // Bytes 8 and 9 hold the version, low byte first; both must be zero for version 0, since the
    // file has 0x14 in the second.
    versionZero[8] = 0;
    versionZero[9] = 0;

    struct Case {
        const char *    what;
        std::string     bytes;
        std::string     text;
    };
    // The expected text is the start of the message, not all of it. Both bad counts keep the rest
    // of a good file, so the count alone must be refused, the million before charts are made for
    // it.
    const std::vector<Case> cases = {
        { "neither offset holds the magic", badMagic, "Thats not a Morvena chart file !" },
        { "one-flag layout of version 0x0120", oneFlagTooOld, "Sorry, this Morvena chart file is too old!" },
        { "version 0", versionZero, "Thats not a Morvena chart file !" },
        { "negative chart count", le32(-1) + good.substr(4), "Chart file corrupt\n" },
        { "a million charts", le32(1000000) + good.substr(4), "Chart file corrupt\n" },
        { "palette of one entry", oneEntryPalette, "Error while loading color palette\n" },
        { "a chart without series", noSeries, "Error while reading series of chart Nr. 1" },
        { "empty file", std::string(), "Chart file corrupt\n" },
    };
    for (const Case & c : cases) {
        Window w(folder.str());
        const std::string text = w.failingLoad(c.bytes);
        EXPECT_EQ(0u, text.find(c.text)) << c.what << ": " << text;
    }
    Window w(folder.str());
    w.failingLoad(noSeries);
    EXPECT_EQ("No series found!", w.boxes.calls.back().caption);
    EXPECT_EQ(PLATFORM::MsgDlgType::Warning, w.boxes.calls.back().type);
}

TEST_F(ChartFileTest, EveryCutOfAFileFailsWithOneBox) {
    Window source(folder.str());
    buildWindow(source);
    const std::string bytes = source.file.WriteBytes(ZBL::Path(folder.str() + "/cut.cht"), Geometry);
    // Rounds up so that at most 300 cuts are tried, and the step is never 0. A file of 3000 bytes
    // gives a step of 11 and 273 cuts, from length 0 up to below the full size.
    const std::size_t step = bytes.size() / 300 + 1;
    for (std::size_t length = 0; length < bytes.size(); length += step) {
        Window w(folder.str());
        // Two answers are queued although one box is expected, so a second box would get its
        // answer and be counted by the check below.
        w.boxes.answer(mrOk);
        w.boxes.answer(mrOk);
        const ChartFile::ReadResult r = w.file.LoadChartBytes(bytes.substr(0, length), ZBL::Path("x.cht"), false);
        EXPECT_EQ(0, r.version) << length;
        EXPECT_EQ(1u, w.boxes.calls.size()) << length;
    }
}

// --- older versions, made by hand ---

/*! A file of one line chart of version \a version in the layout that
    version had: chart stream without chart type before 0x1301, the old
    chart-block contents, fonts, geometry, pens and options from their
    versions on, titles, state, an empty data block and the path. */
std::string oldFile(ChartModel & chart, std::uint16_t version) {
    std::ostringstream stream;
    ChartStream::WriteChartStream(chart, stream, true, 1);
    std::string cs = stream.str();
    // The stream is written in today's layout and then altered: bytes 2 and 3, behind the magic,
    // are the version with its low byte first.
    cs[2] = static_cast<char>(version & 0xFF);
    cs[3] = static_cast<char>(version >> 8);
    // The chart type takes four bytes right after the version; files up to 0x1300 don't have it,
    // and leaving it in would shift all that follows.
    if (version <= 0x1300)
        cs.erase(4, 4);

    std::ostringstream out;
    out << le32(1);
    // The two flags before the stream: 3D view off, legend on.
    out.put(0);
    out.put(1);
    out << cs;
    CChartFonts fonts;
    fonts.fonts[CChartFonts::AxisLabel].size = 17;
    // In version 0x0170 the fonts stand directly behind the chart stream; from 0x0180 on they
    // follow the geometry, as written further down.
    if (version == 0x0170)
        fonts.Write(out);
    // From 0x1300 on one record holds the chart block. Before that its parts were written one by
    // one, text fields, axis block and arrows, each from its own version on.
    if (version >= 0x1300) {
        ChartInfos record(&chart, "x", 1);
        record.Write(out);
    } else {
        if (version >= 0x0200)
            out << le32(0);                         // no text fields
        if (version == 0x0250)
            out << std::string(19, '\0');           // the oldest axis block
        else if (version >= 0x0260)
            // version 1, unit kind 1, the left axis, date origin 0, a
            // number format with 3 digits, automatic minor ticks
            out << le32(1) << '\x01' << '\x01' << std::string(8, '\0') << le32(1) << '\0' << le32(4) << le32(3)
                << '\x01';
        if (version >= 0x0400)
            out << le32(0);                         // no arrows
    }
    // The margins, top first; the test expects 1 for the top margin, or the default of 4 where the
    // version has none.
    if (version >= 0x1130)
        out << le32(1) << le32(2) << le32(3) << le32(4);
    if (version >= 0x0220)
        out << le32(5) << le32(6) << le32(700) << le32(500);
    if (version >= 0x0180 && version != 0x0170)
        fonts.Write(out);
    if (version >= 0x1140)
        ChartPenStyles().Write(out);
    if (version >= 0x0265)
        OptionsStruct().write(out);
    writeStrings({ "old title" }, out);
    // The flag for the title's visibility is written as off, so a reader that skips it leaves the
    // title visible and is found out.
    if (version >= 0x0265)
        out.put(0);
    // Older versions stored the name as a list of lines. The second line is there to show that the
    // first alone becomes the name.
    if (version >= 0x1070)
        writeAnsiString("old name", out);
    else
        writeStrings({ "old name", "second line" }, out);
    out << le32(0);                                 // current chart
    if (version >= 0x0150)
        out.put(1);                                 // live update
    // Each data block is just a count of zero, so a reader that expects one block too many or too
    // few gets out of step with the path behind it.
    out << le32(0);                                 // time series
    if (version >= 0x0160)
        out << le32(0);                             // approximations
    out << le32(0) << le32(0);                      // profiles, fields
    if (version >= 0x1200)
        out << le32(0);                             // connections
    if (version >= 0x0240) {
        out << le32(5);
        // Six bytes are written for a length of five, because the closing zero byte is not
        // counted.
        out.write("a.cht\0", 6);
    }
    return out.str();
}

TEST_F(ChartFileTest, OlderVersionsAreReadByTheirLayout) {
    struct Case {
        std::uint16_t   version;
        bool            name;           ///< the name is read (else an old text list)
        bool            titleHidden;    ///< the title flag is read
        bool            margins;
        bool            geometry;
        bool            fonts;
        bool            liveUpdate;
    };
    // The rows lie on versions where the layout changes, so each flag turns true in the first row
    // whose version has that block: fonts at 0x0170, geometry at 0x0220, margins at 0x1130.
    const std::vector<Case> cases = {
        { 0x0140, false, false, false, false, false, false },
        { 0x0150, false, false, false, false, false, true },
        { 0x0170, false, false, false, false, true, true },
        { 0x0180, false, false, false, false, true, true },
        { 0x0200, false, false, false, false, true, true },
        { 0x0220, false, false, false, true, true, true },
        { 0x0250, false, false, false, true, true, true },
        { 0x0265, false, true, false, true, true, true },
        { 0x0400, false, true, false, true, true, true },
        { 0x1070, true, true, false, true, true, true },
        { 0x1130, true, true, true, true, true, true },
        { 0x1200, true, true, true, true, true, true },
        { 0x1300, true, true, true, true, true, true },
        { 0x1400, true, true, true, true, true, true },
    };
    for (const Case & c : cases) {
        // The trace shows the version in decimal: 0x0140 appears as 320.
        SCOPED_TRACE(std::to_string(c.version));
        // All rows run within one test, so SetUp does not come between them and the static layout
        // left by one version has to be cleared here.
        CAxisInformation::ResetLegacyLayout();
        // Also set anew for each row: the file holds 17, which would otherwise remain from the row
        // before and hide that a version has no fonts.
        single::KurvexGlobals::instance()->chartFonts().fonts[CChartFonts::AxisLabel].size = 11;
        Window source(folder.str());
        source.charts.AddChart("src", 1);
        source.chart(0).addSeries("s").addXY(1, 2);
        const std::string bytes = oldFile(source.chart(0), c.version);

        Window w(folder.str());
        const ChartFile::ReadResult r = w.file.LoadChartBytes(bytes, ZBL::Path("old.cht"), false);
        ASSERT_EQ(c.version, r.version) << (w.boxes.calls.empty() ? "" : w.boxes.calls.back().text);
        ASSERT_EQ(1u, w.charts.GetChartCount());
        ChartModel & chart = w.chart(0);
        EXPECT_EQ(std::vector<std::string>{ "old title" }, chart.title.text);
        EXPECT_EQ("old name", w.charts.GetChartInfos(0).GetName());
        EXPECT_EQ(!c.titleHidden, chart.title.visible);
        EXPECT_EQ(c.margins ? 1 : 4, chart.marginTop);
        EXPECT_EQ(c.geometry, r.geometryRead);
        if (c.geometry)
            EXPECT_EQ(700, r.window.width);
        EXPECT_EQ(c.fonts ? 17 : 11,
                  single::KurvexGlobals::instance()->chartFonts().fonts[CChartFonts::AxisLabel].size);
        EXPECT_EQ(c.liveUpdate, r.window.liveUpdate);
        EXPECT_EQ(1u, chart.seriesCount());
        const ChartInfos & record = w.charts.GetChartInfos(0);
        // These versions have the axis block made by hand with 3 digits. From 0x1300 on the axis
        // data comes from the ChartInfos record, whose digits are not set by oldFile.
        if (c.version >= 0x0260 && c.version < 0x1300)
            EXPECT_EQ(3, record.GetAxisInformation(0).numberFormat.digits);
    }
}

TEST_F(ChartFileTest, AVeryOldFileIsReadOnlyWhenTheUserAgrees) {
    Window source(folder.str());
    source.charts.AddChart("src", 1);
    source.chart(0).addSeries("s").addXY(1, 2);
    const std::string bytes = oldFile(source.chart(0), 0x0100);

    Window declined(folder.str());
    // No answer for an error box is queued, since declining is the user's choice: the result is
    // version 0 as for a failure, but without a message.
    declined.boxes.answer(mrNo);
    EXPECT_EQ(0, declined.file.LoadChartBytes(bytes, ZBL::Path("old.cht"), false).version);
    ASSERT_EQ(1u, declined.boxes.calls.size());   // the question, no error after it
    EXPECT_EQ("This is a very old chart file !\nReading this file can lead to errors .\nDo you want to continue ?",
              declined.boxes.calls[0].text);
    EXPECT_EQ("Warning", declined.boxes.calls[0].caption);

    Window agreed(folder.str());
    // After a yes the file must load like any other and report its own version, with the one chart
    // it holds.
    agreed.boxes.answer(mrYes);
    EXPECT_EQ(0x0100, agreed.file.LoadChartBytes(bytes, ZBL::Path("old.cht"), false).version);
    EXPECT_EQ(1u, agreed.charts.GetChartCount());
}

} // namespace
