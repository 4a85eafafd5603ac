// The result-folder scan, the index searches and texts of the data-file
// tools, and the conversion of data values into axis units.

#include <filesystem>
#include <set>
#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "base/Unit.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/SurfaceSeries.h"
#include "post_processor/chart_data/ChartUpdateTools.h"
#include "post_processor/chart_data/IsoplethSeries.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_data/PathConversions.h"
#include "post_processor/chart_data/ResultFolderScan.h"
#include "post_processor/chart_data/XYZ_UnitConv.h"
#include "post_processor/chart_data/XY_UnitConv.h"
#include "tests/post_processor/data/DataFileSupport.h"
#include "tests/support/TempFolder.h"

using test_support::TempFolder;

namespace {

/*! Sets the last-write time of \a path to \a seconds since 1970. */
void setFileTime(const std::string & path, std::int64_t seconds) {
    // utimensat takes the access time first and the modification time second, and both get the
    // same whole second. With the nanoseconds at zero, the distances between files in these tests
    // are exact, which the 10 s limit checked below depends on. A failed assertion here leaves
    // this helper alone; the calling test goes on.
    struct timespec times[2];
    times[0].tv_sec = times[1].tv_sec = time_t(seconds);
    times[0].tv_nsec = times[1].tv_nsec = 0;
    ASSERT_EQ(0, ::utimensat(AT_FDCWD, path.c_str(), times, 0)) << path;
}

/*! Writes a version-4 time series into \a path. */
void writeSeries(const std::string & path) {
    // The scan tests need just a readable file of kind 1, so two points are enough. write reports
    // success as 1, not as 0.
    Dim2DOutp s;
    data_files_test::fillSeries(s, {0, 3600}, {20, 21});
    ASSERT_EQ(1, s.write(path)) << path;
}

// Writes a two by two profile, which the scan reports as kind 2, while a file of writeSeries comes
// out as kind 1.
void writeProfile(const std::string & path) {
    Dim3DOutp p(0, 0);
    data_files_test::fillProfile(p, {0, 1}, {0, 1}, {1, 2, 3, 4});
    ASSERT_EQ(1, p.write(path)) << path;
}

/*! The names of group \a g with their current flags, as "name*" for a
    current one. */
std::vector<std::string> currentNames(const TDimOutpDirStruct & dirs, int g) {
    // The order of the entries is kept, so a comparison with the returned list checks the sorting
    // of the scan together with its flags.
    std::vector<std::string> names;
    for (const TDimOutpClass & e : dirs.entries[std::size_t(g)])
        names.push_back(e.name + (e.current ? "*" : ""));
    return names;
}

// 2026-03-01 12:59:58 UTC: the runs below cross a full hour
const std::int64_t RunEnd = 1772369998;

/*! A project whose fields and fluxes folders each hold three files of the
    last run, written 2 s apart across 13:00, and one an hour older. */
struct RunsProject {
    // Declared before the project path because the constructor asks it for the files; the folder
    // has to outlive the scans of a test.
    TempFolder dir;
    std::string project;

    // In both groups a.dat is dated 12:59:56, b.dat 12:59:58, c.dat 13:00:00 and old.dat 11:59:58.
    // The times are set after the files are written, since writing would replace them with the
    // present time.
    RunsProject() {
        project = dir.write("wall.prj", "project");
        for (const char * group : {"Fields", "Fluxes"}) {
            std::filesystem::create_directory(dir.file(group));
            const std::string folder = dir.file(group) + "/";
            writeSeries(folder + "a.dat");
            writeSeries(folder + "b.dat");
            writeSeries(folder + "c.dat");
            writeSeries(folder + "old.dat");
            setFileTime(folder + "a.dat", RunEnd - 2);
            setFileTime(folder + "b.dat", RunEnd);
            setFileTime(folder + "c.dat", RunEnd + 2);
            setFileTime(folder + "old.dat", RunEnd - 3600);
        }
    }
};

} // namespace

// One structure goes through four kinds of scan: a refused path, folders without results, folders
// with results and a changed choice of folder. That shows what a scan leaves alone and what it
// replaces.
TEST(ResultFolderScan, FolderChoiceAndEntries) {
    TempFolder dir;
    TDimOutpDirStruct dirs;
    // A marker that tells an untouched structure from a cleared one: a path that is no project
    // file has to be refused before anything is stored.
    dirs.projectPath = "kept";
    EXPECT_FALSE(ScanResultFolders(dirs, dir.file("missing.prj")));
    EXPECT_FALSE(ScanResultFolders(dirs, dir.str()));   // a folder is no project file
    EXPECT_EQ("kept", dirs.projectPath);

    const std::string project = dir.write("wall.prj", "project");
    // folders without result files
    std::filesystem::create_directory(dir.file("felder"));
    std::filesystem::create_directory(dir.file("matprops"));
    // Neither a file with another extension nor a folder whose name ends in .dat counts as a
    // result, so the scan finds nothing to list.
    dir.write("felder/readme.txt", "no result");
    std::filesystem::create_directory(dir.file("felder/sub.dat"));
    EXPECT_FALSE(ScanResultFolders(dirs, project));
    // False has two meanings for a caller. Here the project was accepted, so its path and the
    // folders found are already stored, and just the entries are lacking; with a missing project
    // file the old path stayed.
    EXPECT_EQ(project, dirs.projectPath);
    EXPECT_EQ(dir.file("felder"), dirs.folders[TDimOutpDirStruct::Fields]);
    EXPECT_EQ(dir.file("matprops"), dirs.folders[TDimOutpDirStruct::MatProps]);
    // A group whose folder does not exist is told by its empty path, not by the return value.
    EXPECT_TRUE(dirs.folders[TDimOutpDirStruct::Fluxes].empty());

    // the German fields folder and the extension in any case
    writeProfile(dir.file("felder/T.DAT"));
    writeSeries(dir.file("matprops/lambda.dat"));
    ASSERT_TRUE(ScanResultFolders(dirs, project));
    ASSERT_EQ(1u, dirs.entries[TDimOutpDirStruct::Fields].size());
    const TDimOutpClass & field = dirs.entries[TDimOutpDirStruct::Fields][0];
    EXPECT_EQ("T.DAT", field.name);
    EXPECT_EQ(dir.file("felder/T.DAT"), field.path);
    // The kind follows the content of the file and not its folder: the profile gives 2 here, the
    // time series in matprops gives 1 below.
    EXPECT_EQ(2, field.kind);
    EXPECT_EQ("Relative humidity", field.headerText);
    EXPECT_FALSE(field.selected);
    EXPECT_TRUE(field.current);
    EXPECT_LT(0, field.age);
    ASSERT_EQ(1u, dirs.entries[TDimOutpDirStruct::MatProps].size());
    EXPECT_EQ(1, dirs.entries[TDimOutpDirStruct::MatProps][0].kind);

    // with "Fields" beside "Felder", "Fields" wins; the old entries go
    std::filesystem::create_directory(dir.file("Fields"));
    writeSeries(dir.file("Fields/x.dat"));
    writeSeries(dir.file("Fields/y.dat"));
    ASSERT_TRUE(ScanResultFolders(dirs, project));
    EXPECT_EQ(dir.file("Fields"), dirs.folders[TDimOutpDirStruct::Fields]);
    // The two groups of files are not merged: T.DAT in felder still exists, yet the list holds
    // just x.dat and y.dat.
    EXPECT_EQ(2u, dirs.entries[TDimOutpDirStruct::Fields].size());

    // distinct keys by which the entries are found and selected
    TDimOutpClass entry;
    // Two entries in Fields and one in MatProps make three. Three different keys in the set
    // therefore prove that a key is unique across the groups, not just within one, so GetEntry
    // needs no group.
    std::set<int> keys;
    for (const auto & list : dirs.entries)
        for (const TDimOutpClass & e : list) {
            keys.insert(e.key);
            ASSERT_TRUE(dirs.GetEntry(entry, e.key));
            EXPECT_EQ(e.path, entry.path);
        }
    EXPECT_EQ(3u, keys.size());
    const int lambda = dirs.entries[TDimOutpDirStruct::MatProps][0].key;
    // The result tells whether the key was found, not the new state of the selection: switching
    // off again below returns true as well. The state itself is read through GetEntry or
    // SelectedCount.
    EXPECT_TRUE(dirs.ToggleSelection(lambda));
    EXPECT_EQ(1, dirs.SelectedCount());
    // GetEntry fills a separate object, so the entry has to be fetched again after the toggle to
    // show the new flag.
    EXPECT_TRUE(dirs.GetEntry(entry, lambda));
    EXPECT_TRUE(entry.selected);
    EXPECT_TRUE(dirs.ToggleSelection(lambda));
    EXPECT_EQ(0, dirs.SelectedCount());
    // Unknown keys are refused by both calls. -1 is also the key of an entry that was never
    // filled, so such an entry cannot select anything by accident.
    EXPECT_FALSE(dirs.ToggleSelection(-1));
    EXPECT_FALSE(dirs.GetEntry(entry, 99));
}

// The same files are scanned three times and just the restart file changes, so a different flag
// can come from nothing else. In both groups old.dat lies 3598 s before a.dat, far outside the
// run.
TEST(ResultFolderScan, CurrentFlagsOfTheLastRun) {
    RunsProject p;
    TDimOutpDirStruct dirs;
    // without restart file every field file is current; the fluxes of the
    // older run are not
    ASSERT_TRUE(ScanResultFolders(dirs, p.project));
    // The newest file comes first, so c.dat of 13:00:00 leads although the names would sort the
    // other way. The step from 12:59:58 to 13:00:00 must not split the run.
    EXPECT_EQ((std::vector<std::string>{"c.dat*", "b.dat*", "a.dat*", "old.dat*"}),
              currentNames(dirs, TDimOutpDirStruct::Fields));
    EXPECT_EQ((std::vector<std::string>{"c.dat*", "b.dat*", "a.dat*", "old.dat"}),
              currentNames(dirs, TDimOutpDirStruct::Fluxes));

    // a restart after the run: the older field file is no longer current
    setFileTime(p.dir.write("restart.txt", "1"), RunEnd + 60);
    // The restart file is now dated 13:00:58, an hour after old.dat. The fields then get the same
    // flags as the fluxes, whose flags do not change.
    ASSERT_TRUE(ScanResultFolders(dirs, p.project));
    EXPECT_EQ((std::vector<std::string>{"c.dat*", "b.dat*", "a.dat*", "old.dat"}),
              currentNames(dirs, TDimOutpDirStruct::Fields));
    EXPECT_EQ((std::vector<std::string>{"c.dat*", "b.dat*", "a.dat*", "old.dat"}),
              currentNames(dirs, TDimOutpDirStruct::Fluxes));

    // a restart written with the older run keeps it current
    setFileTime(p.dir.file("restart.txt"), RunEnd - 3600 + 5);
    // The restart file is now dated 12:00:03, 5 s after old.dat. The flag comes back in the same
    // structure, so it is worked out anew by the scan and not carried over.
    ASSERT_TRUE(ScanResultFolders(dirs, p.project));
    EXPECT_EQ((std::vector<std::string>{"c.dat*", "b.dat*", "a.dat*", "old.dat*"}),
              currentNames(dirs, TDimOutpDirStruct::Fields));
}

// Checks both sides of the limit: a gap of 10 s still belongs to the run, one of 11 s ends it. The
// fluxes are used because their flags do not depend on a restart file.
TEST(ResultFolderScan, GapsEndTheRun) {
    RunsProject p;
    // a file 11 s before the run's oldest is not part of it, nor is any
    // file older than that one
    setFileTime(p.dir.file("Fluxes/old.dat"), RunEnd - 2 - 11);
    TDimOutpDirStruct dirs;
    ASSERT_TRUE(ScanResultFolders(dirs, p.project));
    EXPECT_EQ((std::vector<std::string>{"c.dat*", "b.dat*", "a.dat*", "old.dat"}),
              currentNames(dirs, TDimOutpDirStruct::Fluxes));
    // Now the gap to a.dat is exactly 10 s and old.dat joins the run, although it lies 14 s before
    // c.dat. The distance is thus taken from one file to the next and not from the newest file.
    setFileTime(p.dir.file("Fluxes/old.dat"), RunEnd - 2 - 10);
    writeSeries(p.dir.file("Fluxes/older.dat"));
    // This file lies 30 s before old.dat. Since old.dat now belongs to the run, it is the file the
    // gap is measured from, and the run ends there.
    setFileTime(p.dir.file("Fluxes/older.dat"), RunEnd - 2 - 10 - 30);
    ASSERT_TRUE(ScanResultFolders(dirs, p.project));
    EXPECT_EQ((std::vector<std::string>{"c.dat*", "b.dat*", "a.dat*", "old.dat*", "older.dat"}),
              currentNames(dirs, TDimOutpDirStruct::Fluxes));
}

// The searches return the first index whose value is not below the given one, and the last index
// when the given value lies beyond the end. A result can therefore be used as an index without a
// further check, provided the data set holds points.
TEST(DataFileTools, IndexSearches) {
    Dim2DOutp s;
    data_files_test::fillSeries(s, {0, 10, 20}, {1, 2, 3});
    struct Case {
        double  given;
        std::uint32_t index;
    };
    // With the values 0, 10 and 20, a given 5 leads up to index 1, not down to 0, while 10 hits
    // index 1 exactly. Below the range the answer is 0, and 30 stays at the last index 2.
    for (const Case & c : std::vector<Case>{{-5, 0}, {0, 0}, {5, 1}, {10, 1}, {20, 2}, {30, 2}})
        EXPECT_EQ(c.index, FindXIndex(s, DimValue(c.given))) << c.given;
    EXPECT_EQ(0u, FindXIndex(s, DimValue()));   // an invalid value stops at once

    Dim3DOutp p(0, 0);
    data_files_test::fillProfile(p, {0, 1, 2}, {0.1, 0.2}, {1, 2, 3, 4, 5, 6});
    // The search in a profile exists for a DimValue and for a plain number; both follow the same
    // rule. 1.5 lies between 1 and 2 and gives index 2, and 7 is held at 2.
    EXPECT_EQ(2u, FindXIndex(p, DimValue(1.5)));
    EXPECT_EQ(2u, FindXIndex(p, 7.0));
    EXPECT_EQ(1u, FindXIndex(p, 1.0));
    EXPECT_EQ(0u, FindYIndex(p, DimValue(0.05)));
    EXPECT_EQ(1u, FindYIndex(p, DimValue(0.2)));

    Dim4DOutp f;
    data_files_test::fillField(f, 2, 2, {0, 60, 120});
    // The times are 0, 60 and 120: 30 rounds up to index 1, 500 stops at the last index and -1 at
    // the first.
    EXPECT_EQ(1u, FindTimeIndex(f, 30));
    EXPECT_EQ(2u, FindTimeIndex(f, 500));
    EXPECT_EQ(0u, FindTimeIndex(f, -1));

    // An empty data set has no index that could be returned, so the search throws instead of
    // answering 0. A caller has to rule out this case or catch the exception.
    Dim2DOutp empty;
    EXPECT_ANY_THROW(FindXIndex(empty, DimValue(1)));
}

// The kinds 1 to 3 and 5 have names. 4 lies between them but has none, so a check of the range
// alone would not be enough.
TEST(DataFileTools, KindNamesAndReadErrors) {
    const std::vector<std::pair<int, std::string>> names = {
        {0, "Unknown Output"}, {1, "2D-Output"}, {2, "3D-Output"}, {3, "4D-Output"},
        {4, "Unknown Output"}, {5, "Approximation Output"}, {6, "Unknown Output"}};
    for (const auto & n : names)
        EXPECT_EQ(n.second, OutputTypeName(n.first)) << n.first;

    // The first number is the kind found, the second the kind wanted, the third an error code.
    // With code 0 the text speaks of the kinds and leaves the file name out; the two texts with
    // another code below end with the name.
    EXPECT_EQ("File Read Error! Filetype is DIM3D Output.\nFile must be a DIM2D Output.",
              FileReadErrorText(2, 1, 0, "a.dat"));
    EXPECT_EQ("File Read Error! Filetype is unknown.\nWrong default FileType!", FileReadErrorText(7, 4, 0, "a.dat"));
    EXPECT_EQ("Unable to read values in DIM4D output file.\nFilename: \"/r/a.dat\"",
              FileReadErrorText(3, 3, 5, "/r/a.dat"));
    EXPECT_EQ("Wrong 2D-file in unknown file.\nFilename: \"b\"", FileReadErrorText(0, 1, 2, "b"));

    PLATFORM::ScriptedMessageBoxes boxes;
    // The answer has to be queued before the call, because the box is answered from the script
    // while ShowFileReadError runs.
    boxes.answer(PLATFORM::mrOk);
    ShowFileReadError(boxes, 2, 1, 0, "a.dat");
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("Error", boxes.calls[0].caption);
    EXPECT_EQ(FileReadErrorText(2, 1, 0, "a.dat"), boxes.calls[0].text);
}

// An entry can also be made from a data set in memory. Its key is then the id of the data set, its
// path comes from the name and its name from the source text, and it starts out selected, unlike a
// scanned entry.
TEST(DataFileTools, EntriesOfDataSets) {
    Dim2DOutp climate;
    data_files_test::fillSeries(climate, {0, 3600}, {20, 21});
    climate.setName("/r/climate.dat");
    climate.setSourceText("outside");
    const TDimOutpClass a(&climate, true);
    EXPECT_EQ("/r/climate.dat", a.path);
    EXPECT_EQ("outside", a.name);
    EXPECT_EQ(1, a.kind);
    EXPECT_EQ(climate.id(), a.key);
    EXPECT_TRUE(a.selected);
    EXPECT_TRUE(a.climate);

    Dim3DOutp p(0, 0);
    data_files_test::fillProfile(p, {0, 1}, {0, 1}, {1, 2, 3, 4});
    const TDimOutpClass b(&p, false);
    EXPECT_EQ(2, b.kind);
    EXPECT_FALSE(b.climate);
    TDimOutpClass none;
    // Without a data set the entry stays empty, and its key of -1 shows that.
    EXPECT_FALSE(none.SetFromData(nullptr, true));
    EXPECT_EQ(-1, none.key);

    // texts of controls and paths keep every character
    const std::string text = "/Ergebnisse/Wärme €.dat";
    // The euro sign does not exist in Latin-1, so a way through that character set would lose it
    // even if the umlaut survived.
    EXPECT_EQ(text, PathToANSI(ANSIToPath(text)));
}

namespace {

/*! An axis record showing \a unit. */
CAxisInformation axis(const char * unit) {
    // Just the unit is set; the other members keep the defaults of the record.
    CAxisInformation a;
    a.unit = ZBL::Unit(unit);
    return a;
}

} // namespace

// For the bottom and then the left axis the converter takes the axis and a flag telling whether it
// already shows data; the units of the numbers come from the data set. Convert changes its
// arguments in place, so the test sets them again before a new case.
TEST(UnitConversion, LineSeriesIntoAxisUnits) {
    Dim2DOutp s;
    data_files_test::fillSeries(s, {0, 7200}, {20, 21});     // s and C
    double x = 7200, y = 20;
    // axes without data take the numbers as they are
    EXPECT_FALSE(XY_UnitConv(axis("h"), false, axis("K"), false, s).Convert(x, y));
    EXPECT_FALSE(XY_UnitConv(axis("h"), false, axis("K"), false, s).IsActive());
    EXPECT_EQ(7200, x);
    EXPECT_EQ(20, y);

    const XY_UnitConv both(axis("h"), true, axis("K"), true, s);
    EXPECT_TRUE(both.IsActive());
    // Both axes show data, so 7200 s become 2 h and 20 C become 293.15 K.
    EXPECT_TRUE(both.Convert(x, y));
    EXPECT_DOUBLE_EQ(2, x);
    EXPECT_DOUBLE_EQ(293.15, y);

    x = 7200;
    y = 20;
    // One converted coordinate is enough for a true result: 7200 s become 120 min, while y keeps
    // its 20 because the left axis shows no data.
    EXPECT_TRUE(XY_UnitConv(axis("min"), true, axis("K"), false, s).Convert(x, y));
    EXPECT_DOUBLE_EQ(120, x);
    EXPECT_EQ(20, y);

    // a unit of another quantity is an error of the caller's
    EXPECT_ANY_THROW(XY_UnitConv(axis("h"), true, axis("kg"), true, s).Convert(x, y));
}

// The flag of the third axis decides the layout. Without data on the depth axis the profile is
// treated as a colour map, with data there as a surface, and the left axis takes the second
// coordinate or the values accordingly.
TEST(UnitConversion, ProfilesIntoColourMapsAndSurfaces) {
    Dim3DOutp p(0, 0);
    data_files_test::fillProfile(p, {0, 3600}, {0.1, 0.2}, {1, 2, 3, 4});
    p.header().setXUnit(ZBL::Unit("s"));
    // In a profile the value unit belongs to the second coordinate and the Z unit to the values.
    // The tests below rely on this: ConvertZ starts from metres, ConvertValue from C.
    p.header().setValueUnit(ZBL::Unit("m"));
    p.header().setZUnit(ZBL::Unit("C"));

    // a colour map: the second coordinate into the left axis, the values stay
    const XYZ_UnitConv map(axis("h"), true, axis("mm"), true, axis("cm"), false, p);
    EXPECT_TRUE(map.IsActive());
    DimValue x(3600), z(0.1);
    double value = 20;
    EXPECT_TRUE(map.ConvertX(x));
    EXPECT_DOUBLE_EQ(1, x.value());
    // 0.1 m become 100 mm on the left axis. The cm of the depth axis would give 10, so the result
    // shows which axis was used.
    EXPECT_TRUE(map.ConvertZ(z));
    EXPECT_DOUBLE_EQ(100, z.value());
    EXPECT_FALSE(map.ConvertValue(value));
    EXPECT_EQ(20, value);

    // a surface: the second coordinate into the depth axis, the values into
    // the left axis
    const XYZ_UnitConv surface(axis("h"), true, axis("K"), true, axis("cm"), true, p);
    // The number has to be set again, since the colour map changed it to 100. On the depth axis
    // 0.1 m now become 10 cm.
    z = DimValue(0.1);
    EXPECT_TRUE(surface.ConvertZ(z));
    EXPECT_DOUBLE_EQ(10, z.value());
    EXPECT_TRUE(surface.ConvertValue(value));
    EXPECT_DOUBLE_EQ(293.15, value);

    // invalid values stay invalid; without data on an axis nothing happens
    DimValue invalid;
    EXPECT_FALSE(surface.ConvertX(invalid));
    EXPECT_FALSE(invalid.isValid());
    const XYZ_UnitConv empty(axis("h"), false, axis("K"), false, axis("cm"), false, p);
    EXPECT_FALSE(empty.IsActive());
    x = DimValue(3600);
    z = DimValue(0.1);
    EXPECT_FALSE(empty.ConvertX(x));
    EXPECT_FALSE(empty.ConvertZ(z));
    EXPECT_EQ(3600, x.value());
    EXPECT_EQ(0.1, z.value());

    // a failing conversion is swallowed and leaves the number
    const XYZ_UnitConv wrong(axis("kg"), true, axis("kg"), true, axis("kg"), true, p);
    x = DimValue(3600);
    value = 20;
    // False can mean that nothing was to be done or that the conversion failed. XY_UnitConv lets
    // the exception out in the same situation, so a caller cannot treat the two converters alike.
    EXPECT_FALSE(wrong.ConvertX(x));
    EXPECT_TRUE(x.isValid());
    EXPECT_EQ(3600, x.value());
    EXPECT_FALSE(wrong.ConvertValue(value));
    EXPECT_EQ(20, value);

    // the interface the grid series uses
    const GridValueConversion & g = map;
    DimValue gz(0.2);
    // The call goes through the base class and still reaches the rule of the colour map: 0.2 m
    // become 200 mm.
    EXPECT_TRUE(g.ConvertZ(gz));
    EXPECT_DOUBLE_EQ(200, gz.value());
}

TEST(IsoplethSeries, RecognisedByTheirValueSources) {
    PLATFORM::ChartModel chart;
    // Takes index 0, so the curves added below start at 1 and an index returned by the search
    // cannot be mixed up with the number of a case.
    chart.addSeries("data");
    struct Case {
        const char *    x;
        const char *    y;
        bool            match;
        int             surface;
        int             kind;
    };
    // Both texts must have their full prefix and a number. The surface may not be negative; the
    // kinds 0 and 5 pass and 6 is refused. One bad text is enough to refuse the series.
    const std::vector<Case> cases = {
        {"Isopleth Surface: 3", "Isopleth Kind: 5", true, 3, 5},
        {"Isopleth Surface: 0", "Isopleth Kind: 0", true, 0, 0},
        {"Isopleth Surface: 3", "Isopleth Kind: 6", false, 0, 0},
        {"Isopleth Surface: 3", "Isopleth Kind: x", false, 0, 0},
        {"Isopleth Surface: -1", "Isopleth Kind: 1", false, 0, 0},
        {"Isopleth Surface: ", "Isopleth Kind: 1", false, 0, 0},
        {"Surface: 3", "Isopleth Kind: 1", false, 0, 0},
        {"Isopleth Surface: 3", "", false, 0, 0},
    };
    for (const Case & c : cases) {
        PLATFORM::LineSeries & s = chart.addSeries("curve");
        s.xValueSource = c.x;
        s.yValueSource = c.y;
        // 99 is in no case a valid result, so a match that failed to write its numbers would be
        // noticed. After a refusal the numbers are not checked, and a caller should not use them.
        int surface = 99, kind = 99;
        EXPECT_EQ(c.match, ParseIsoplethSeries(s, surface, kind)) << c.x << " / " << c.y;
        if (c.match) {
            EXPECT_EQ(c.surface, surface);
            EXPECT_EQ(c.kind, kind);
        }
    }
    // The case at position i became series i + 1, so the first two cases are found at 1 and 2.
    EXPECT_EQ(1, FindIsoplethSeries(chart, 3, 5));
    EXPECT_EQ(2, FindIsoplethSeries(chart, 0, 0));
    // Surface 3 alone is not enough; the kind has to agree as well.
    EXPECT_EQ(-1, FindIsoplethSeries(chart, 3, 1));

    // another kind of series with the same texts does not match
    PLATFORM::SurfaceSeries surface;
    // The texts are those of the first matching case, so just the type of the series can be the
    // reason for the refusal.
    surface.xValueSource = "Isopleth Surface: 3";
    surface.yValueSource = "Isopleth Kind: 5";
    int a = 0, b = 0;
    EXPECT_FALSE(ParseIsoplethSeries(surface, a, b));
}

TEST(ChartUpdateTools, AxesAfterADataChange) {
    OptionsStruct & options = single::KurvexGlobals::instance()->options();
    // The options belong to a single object shared by the whole program. They are copied here and
    // put back at the end; otherwise later tests would run with the sizing set below.
    const OptionsStruct saved = options;
    PLATFORM::ChartModel chart;
    chart.axis(PLATFORM::AxisKind::Left).visible = false;
    chart.axis(PLATFORM::AxisKind::Left).labelsSize = 33;
    chart.axis(PLATFORM::AxisKind::Bottom).setMinMax(10, 0);   // reversed
    options.ASizing = 0;
    // The axis becomes visible and the reversed range is put in order, while the label size of 33
    // survives. Showing data and sizing the text are thus separate effects.
    AdjustChartAxes(chart, false);
    EXPECT_TRUE(chart.axis(PLATFORM::AxisKind::Left).visible);
    EXPECT_EQ(33, chart.axis(PLATFORM::AxisKind::Left).labelsSize);
    EXPECT_LT(chart.axis(PLATFORM::AxisKind::Bottom).minimum, chart.axis(PLATFORM::AxisKind::Bottom).maximum);

    options.ASizing = 2;
    options.AxisLabelsSize = 48;
    // With sizing mode 2 and true as the second argument the label size of the options replaces
    // the 33. Both differ from the first call, so this does not tell which of the two is decisive.
    AdjustChartAxes(chart, true);
    EXPECT_EQ(48, chart.axis(PLATFORM::AxisKind::Left).labelsSize);
    options = saved;
}
