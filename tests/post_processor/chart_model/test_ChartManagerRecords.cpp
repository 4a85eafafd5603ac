// The chart manager's bookkeeping and the chart record with its stream form.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gui/Clipboard.h"
#include "platform/gui/IniFileView.h"
#include "platform/gui/IniSettingsStore.h"
#include "post_processor/chart_model/CAxisInformation.h"
#include "post_processor/chart_model/ChartInfos.h"
#include "post_processor/chart_model/ChartLineList.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ColorPalettenList.h"
#include "post_processor/chart_model/CopyDataState.h"
#include "post_processor/chart_model/DataClipboard.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/data/BinaryBuffer.h"
#include "post_processor/data/DataManager.h"
#include "post_processor/data/Dim2DOutp.h"
#include "tests/post_processor/data/DataFileSupport.h"
#include "tests/post_processor/chart_model/RecordChecks.h"
#include "tests/support/HexBytes.h"
#include "tests/support/TempFolder.h"

using test_support::le32;

namespace {

// Checks the chart manager's list of charts, the stream form of a chart record, line-list files,
// data sets on the clipboard and the built-in palettes. The manager tests run against a settings
// store in a temporary folder, so defaults saved by one manager can be read by the next without
// touching real settings. The record tests write a record once, then cut or replace pieces at
// known offsets and expect a certain message or -1. Since chart records contain axis records, they
// first reset the static layout choice that reading an axis can change.
class ChartManagerTest : public ::testing::Test {
protected:
    test_support::TempFolder folder;
    // Has to be declared after the folder: members are initialised in the order of their
    // declaration, and the store needs the folder's path.
    PLATFORM::IniSettingsStore store{kurvexRegistryKey(), folder.str()};
};

// Lists the chart names in the manager's order, so that a single comparison covers both naming and
// ordering.
std::vector<std::string> names(ChartManager & m) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < m.GetChartCount(); ++i)
        out.push_back(m.GetChartInfos(static_cast<int>(i)).GetName());
    return out;
}

} // namespace

// --- chart manager ---------------------------------------------------------------

TEST_F(ChartManagerTest, NamesRecordsAndComponents) {
    ChartManager m(store);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(i, m.AddChart("", 1));
    // An empty name becomes "Chart", and a name already taken gets a number that starts at 0, so
    // the third chart is "Chart_1". These charts have no component name, unlike those added with a
    // name of their own below.
    EXPECT_EQ((std::vector<std::string>{"Chart", "Chart_0", "Chart_1"}), names(m));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ("", m.GetChartInfos(i).GetComponentName());

    ChartManager named(store);
    named.AddChart("T", 1);
    named.AddChart("T", 1);
    EXPECT_EQ((std::vector<std::string>{"T", "T_0"}), names(named));
    EXPECT_EQ("Chart2D1", named.GetChartInfos(0).GetComponentName());
    EXPECT_EQ("Chart2D2", named.GetChartInfos(1).GetComponentName());
    PLATFORM::ChartModel * first = named.GetChart(0);
    // RemoveChart takes the pointer by reference and clears it on success, so the caller is not
    // left with a pointer to a removed chart. It must be an lvalue for that reason, not the direct
    // result of GetChart.
    EXPECT_TRUE(named.RemoveChart(first));
    EXPECT_EQ(nullptr, first);
    named.AddChart("U", 1);
    // After the removal one chart is left, so the new one would be number 2 again. "Chart2D2" is
    // still in use by "T_0", and an N is added to keep the component names distinct.
    EXPECT_EQ("Chart2D2N", named.GetChartInfos(1).GetComponentName());

    const OptionsStruct & options = single::KurvexGlobals::instance()->options();
    EXPECT_EQ(options.MarginLeft, named.GetChart(1)->marginLeft);
    EXPECT_EQ(options.MarginBottom, named.GetChart(1)->marginBottom);
}

TEST_F(ChartManagerTest, ReordersOnlyByAPermutation) {
    ChartManager m(store);
    m.AddChart("A", 1);
    m.AddChart("B", 1);
    m.AddChart("C", 1);
    PLATFORM::ChartModel * a = m.GetChart(0);
    m.SetCurrentChart(a);

    // Each entry names the old position of the chart that moves there: {2, 0, 1} takes C first,
    // then A, then B. The current chart is still A, although its position changed from 0 to 1.
    EXPECT_TRUE(m.ReorderCharts({2, 0, 1}));
    EXPECT_EQ((std::vector<std::string>{"C", "A", "B"}), names(m));
    EXPECT_EQ(a, m.GetCurrentChart());

    // The four lists are too short, name a chart twice, go past the end and go below zero. Each
    // must be refused before anything moves, which the unchanged order after the call confirms.
    for (const std::vector<int> & bad : {std::vector<int>{0, 1}, std::vector<int>{0, 0, 1},
                                         std::vector<int>{0, 1, 3}, std::vector<int>{-1, 0, 1}}) {
        EXPECT_FALSE(m.ReorderCharts(bad));
        EXPECT_EQ((std::vector<std::string>{"C", "A", "B"}), names(m));
    }
}

TEST_F(ChartManagerTest, CurrentChartPagingAndLookups) {
    ChartManager m(store);
    EXPECT_FALSE(m.NextChart());
    EXPECT_FALSE(m.PreviousChart());
    EXPECT_EQ(nullptr, m.GetCurrentChart());
    // With no charts there is nothing to return a reference to, so the call throws. Once charts
    // exist but none is current, the same call falls back to the last one.
    EXPECT_THROW(m.GetCurrentChartInfos(), std::out_of_range);
    m.AddChart("A", 1);
    m.AddChart("B", 1);
    m.AddChart("C", 1);

    EXPECT_EQ(nullptr, m.GetChart(-1));
    EXPECT_EQ(nullptr, m.GetChart(3));
    EXPECT_EQ(-1, m.FindChart(nullptr));
    PLATFORM::ChartModel stranger;
    // A chart the manager does not hold must not become current. Paging in either direction then
    // fails too, because it needs a current chart to start from.
    EXPECT_EQ(-1, m.SetCurrentChart(&stranger));
    EXPECT_FALSE(m.HasCurrentChart());
    EXPECT_FALSE(m.NextChart());
    EXPECT_FALSE(m.PreviousChart());
    EXPECT_EQ("C", m.GetCurrentChartInfos().GetName()); // none current: the last
    EXPECT_THROW(m.GetChartInfosOf(&stranger), std::out_of_range);
    PLATFORM::ChartModel * held = &stranger;
    // The counterpart of a successful removal: when the chart is not found, the caller's pointer
    // keeps its value.
    EXPECT_FALSE(m.RemoveChart(held));
    EXPECT_EQ(&stranger, held);

    EXPECT_EQ(0, m.SetCurrentChart(m.GetChart(0)));
    EXPECT_FALSE(m.PreviousChart());
    EXPECT_TRUE(m.NextChart());
    // This step reaches index 2, the last chart. The next call returns false and leaves the index
    // there, so paging does not wrap round to the first chart.
    EXPECT_TRUE(m.NextChart());
    EXPECT_FALSE(m.NextChart());
    EXPECT_EQ(2, m.GetCurrentChartIndex());
    EXPECT_TRUE(m.PreviousChart());
    EXPECT_EQ("B", m.GetCurrentChartInfos().GetName());

    m.RemoveAllCharts();
    EXPECT_EQ(-1, m.GetCurrentChartIndex());
    EXPECT_FALSE(m.HasCharts());
}

TEST_F(ChartManagerTest, ZoomAndPanningDefaultsComeFromAndGoBackToTheStore) {
    {
        ChartManager m(store);
        EXPECT_FALSE(m.GetAllowZoom());
        EXPECT_EQ(0, m.GetAllowPanning());
        // The setters change the manager only; the block ends here so that its destructor runs and
        // the values are in the store before they are read below.
        m.SetAllowZoom(true);
        m.SetAllowPanning(3);
    }
    PLATFORM::IniFileView ini(store);
    EXPECT_TRUE(ini.ReadBool("ChartProperties", "AllowZoom", false));
    EXPECT_EQ(3, ini.ReadInteger("ChartProperties", "AllowPanning", 0));
    ChartManager again(store);
    EXPECT_TRUE(again.GetAllowZoom());
    EXPECT_EQ(3, again.GetAllowPanning());
}

/// The settings file is written whole for every value: a manager whose
/// defaults the store holds already writes nothing; one that changed one
/// writes it (and the file again holds both).
TEST_F(ChartManagerTest, DefaultsTheStoreHoldsAreNotWrittenAgain) {
    { ChartManager m(store); }
    ASSERT_TRUE(std::filesystem::exists(store.fileName()));
    // Only the file is removed, while the store object still holds the values in memory. If the
    // second manager wrote anything, the file would appear again, so its absence proves that
    // nothing was written.
    std::filesystem::remove(store.fileName());
    { ChartManager m(store); }
    EXPECT_FALSE(std::filesystem::exists(store.fileName()));
    {
        ChartManager m(store);
        m.SetAllowPanning(2);
    }
    // A new store reads the file from disk, because the fixture's own store would answer from
    // memory and could hide a value missing from the file. AllowZoom was not changed, yet it must
    // be there as well.
    PLATFORM::IniSettingsStore reread(kurvexRegistryKey(), folder.str());
    PLATFORM::IniFileView ini(reread);
    EXPECT_EQ(2, ini.ReadInteger("ChartProperties", "AllowPanning", 0));
    EXPECT_TRUE(ini.ValueExists("ChartProperties", "AllowZoom"));
}

TEST_F(ChartManagerTest, AxisNumberFormatsPerAxisPosition) {
    ChartManager m(store);
    CAxisInformation left;
    left.axisKind = 1;
    left.numberFormat.kind = 2;
    left.numberFormat.precision = 7;
    m.StoreAxisNumberFormat(left);
    EXPECT_EQ(left.numberFormat, m.GetAxisNumberFormat(1));
    const CNumberFormat standard;
    // Neighbouring positions must not be affected by what was stored for axis 1, and the positions
    // 0 and 7 answer with a standard format and do not fail.
    for (int kind : {0, 2, 3, 4, 5, 7})
        EXPECT_EQ(standard, m.GetAxisNumberFormat(kind)) << kind;

    left.axisKind = 0; // no axis: nothing stored
    left.numberFormat.kind = 1;
    m.StoreAxisNumberFormat(left);
    EXPECT_EQ(standard, m.GetAxisNumberFormat(0));
    EXPECT_EQ(2, m.GetAxisNumberFormat(1).kind);
}

// --- chart record -------------------------------------------------------------------

TEST(ChartInfos, ProportionalRectangleFollowsTheScale) {
    // The rectangle takes 90 % of the limiting side and is centred. For 505 x 400 at scale 2, the
    // width is 454 and the height 454 / 2 = 227; the left edge is (505 - 454) / 2 = 25 and the top
    // (400 - 227) / 2 = 86, both rounded down.
    const PLATFORM::SurfaceRect wide = ChartInfos::ProportionalRect(505, 400, 2.0);
    EXPECT_EQ(25, wide.left);
    EXPECT_EQ(86, wide.top);
    EXPECT_EQ(479, wide.right);
    EXPECT_EQ(313, wide.bottom);
    // With a scale below 1 the height is the limiting side: 450 of 500, and the width follows as
    // 450 * 0.5 = 225, which leaves (400 - 225) / 2 = 87 on the left.
    const PLATFORM::SurfaceRect tall = ChartInfos::ProportionalRect(400, 500, 0.5);
    EXPECT_EQ(25, tall.top);
    EXPECT_EQ(475, tall.bottom); // 90 % of the height
    EXPECT_EQ(225, tall.right - tall.left);
    EXPECT_EQ(87, tall.left);
}

TEST(ChartInfos, TextFieldsAreDeletedOnlyByAValidIndex) {
    ChartInfos record(nullptr, "A", 1);
    record.AddTextField(TRVTField());
    EXPECT_FALSE(record.DeleteTextField(1));
    // The index is unsigned, so -1 turns into the largest possible value. The range check has to
    // catch it without adding to the index first, as index + 1 would wrap round to 0.
    EXPECT_FALSE(record.DeleteTextField(static_cast<std::size_t>(-1)));
    EXPECT_TRUE(record.DeleteTextField(0));
    EXPECT_EQ(0u, record.GetTextFieldCount());
}

TEST(ChartInfos, EmptyRecordIs430BytesAndEveryPartRoundTrips) {
    // These tests have no fixture to do this. An older layout left on by another test would change
    // how the axis records inside the chart record are read.
    CAxisInformation::ResetLegacyLayout();
    PLATFORM::ChartModel chart;
    ChartInfos empty(&chart, "E", 0);
    std::ostringstream emptyOut;
    // The size is made up of 8 bytes for the version and the text field count, 9 * 42 = 378 for
    // the axes, 4 for the arrow count and 40 for the chart type and isopleth settings. Text fields
    // and arrows add to this, so the sum holds only when there are none.
    EXPECT_EQ(430, empty.Write(emptyOut));
    EXPECT_EQ(430u, emptyOut.str().size());

    ChartInfos record(&chart, "A", ChartInfos::IsoplethChart);
    TRVTField field(&chart);
    field.SetPosition(12, 34);
    field.frameVisible = true;
    record.AddTextField(field);
    record.AddTextField(TRVTField(&chart));
    // Axes 0, 2 and 8 are filled, the last being the ninth and final one, so a shift anywhere in
    // the block of axis records would show up.
    record.GetAxisInformation(0).unit = ZBL::Unit("C");
    record.GetAxisInformation(2).dateOrigin = 5.5;
    record.GetAxisInformation(8).factor = 3.0;
    record.GetArrowLines().push_back(TArrowLines(1, 2, 30, 40, 5, 8, 6));
    IsoplethSettings iso;
    iso.SetTimeStep(0.25);
    iso.SetShown(1, 2, false);
    record.SetIsoplethSettings(iso);

    std::ostringstream out;
    const int written = record.Write(out);
    EXPECT_EQ(static_cast<int>(out.str().size()), written);

    // The new record starts with another name and chart type. What it holds after reading shows
    // which values come from the stream and which, like the name, stay with the object.
    ChartInfos back(&chart, "B", 0);
    std::istringstream in(out.str());
    EXPECT_EQ(written, back.Read(in, TRVTField::VERSIONED_RECORDS)) << back.LastReadError();
    EXPECT_EQ("B", back.GetName()); // the name is not in the record
    EXPECT_EQ(ChartInfos::IsoplethChart, back.GetChartType());
    ASSERT_EQ(2u, back.GetTextFieldCount());
    EXPECT_EQ(12, back.GetTextField(0).Left());
    EXPECT_TRUE(back.GetTextField(0).frameVisible);
    // A chart pointer cannot be stored in a stream; the fields that were read get the chart of the
    // record reading them.
    EXPECT_EQ(&chart, back.GetTextField(0).Chart());
    ASSERT_EQ(1u, back.GetArrowLines().size());
    EXPECT_TRUE(back.GetArrowLines()[0].sameStoredValues(record.GetArrowLines()[0]));
    EXPECT_TRUE(back.GetIsoplethSettings() == iso);
    EXPECT_EQ(ZBL::Unit("C").id(), back.GetAxisInformation(0).unit.id());
    EXPECT_EQ(3.0, back.GetAxisInformation(8).factor);

    std::ostringstream again;
    back.Write(again);
    // Comparing the second output covers the fields that have no check of their own above, as a
    // value lost in reading would change the bytes.
    EXPECT_EQ(out.str(), again.str());
}

TEST(ChartInfos, Version1RecordsAndRecordsWithoutTextFieldsKeepWhatTheyLack) {
    CAxisInformation::ResetLegacyLayout();
    ChartInfos source(nullptr, "S", 0);
    std::ostringstream out;
    source.Write(out);
    std::string bytes = out.str();
    // Turns the record into version 1 by replacing the version word and dropping the last 4 + 36
    // bytes, which hold the chart type and the isopleth settings. That leaves 390 of the 430
    // bytes.
    const std::string v1 = le32(1) + bytes.substr(4, bytes.size() - 4 - 4 - 36);

    ChartInfos target(nullptr, "T", ChartInfos::IsoplethChart);
    target.AddTextField(TRVTField());
    IsoplethSettings iso;
    iso.SetTimeStep(2.0);
    target.SetIsoplethSettings(iso);
    std::istringstream in(v1);
    EXPECT_EQ(static_cast<int>(v1.size()), target.Read(in, TRVTField::VERSIONED_RECORDS));
    EXPECT_EQ(ChartInfos::IsoplethChart, target.GetChartType());
    EXPECT_EQ(2.0, target.GetIsoplethSettings().GetTimeStep());
    // The stored text field count is 0, and reading it does not clear the fields the target
    // already has. A caller who wants exactly the stored state must start from an empty record.
    EXPECT_EQ(1u, target.GetTextFieldCount());
}

TEST(ChartInfos, DamagedRecordsAreRefusedWithTheirMessages) {
    CAxisInformation::ResetLegacyLayout();
    ChartInfos source(nullptr, "S", 0);
    std::ostringstream out;
    source.Write(out);
    const std::string bytes = out.str();
    // The source has no text fields, so the nine axis records start straight after the version and
    // the count, at offset 8. With text fields present they would start later and this offset
    // would be wrong.
    const std::string axes = bytes.substr(8, 9 * 42);
    const std::string tail = le32(0) + bytes.substr(8 + 9 * 42 + 4);

    // Turns a read into a single string, either the message or "read " and the byte count, so
    // accepted and refused records are checked in the same way. Each call uses a new record, so no
    // message from an earlier read can be mistaken for the current one.
    auto readText = [](const std::string & b) {
        ChartInfos r(nullptr, "R", 0);
        std::istringstream in(b);
        const int n = r.Read(in, TRVTField::VERSIONED_RECORDS);
        return n == -1 ? r.LastReadError() : std::string("read ") + std::to_string(n);
    };

    // arrows: 2000 are allowed, 2001 and a negative count are not
    std::string arrows;
    {
        std::ostringstream a;
        // One default arrow is written and its bytes repeated, which keeps the test independent of
        // the length of an arrow record.
        TArrowLines().Write(a);
        for (int i = 0; i < 2000; ++i)
            arrows += a.str();
    }
    std::string isoTail = bytes.substr(bytes.size() - 40);
    EXPECT_EQ("read " + std::to_string(8 + 9 * 42 + 4 + arrows.size() + 40),
              readText(le32(2) + le32(0) + axes + le32(2000) + arrows + isoTail));
    // The singular "information" belongs to the arrow count. A damaged axis gives the same words
    // with "informations", so the two cases can be told apart only by that letter.
    EXPECT_EQ("Error while loading axis information.\n",
              readText(le32(2) + le32(0) + axes + le32(2001) + arrows + isoTail));
    EXPECT_EQ("Error while loading axis information.\n", readText(le32(2) + le32(0) + axes + le32(-1)));

    // text fields: counts and lengths beyond the bytes left, a damaged field
    EXPECT_EQ("Error while creating stream for textfield", readText(le32(2) + le32(1000000) + axes + tail));
    EXPECT_EQ("Error while creating stream for textfield", readText(le32(2) + le32(-1) + axes + tail));
    EXPECT_EQ("Error while creating stream for textfield",
              readText(le32(2) + le32(1) + le32(0x7FFFFFFF) + axes + tail));
    EXPECT_EQ("Error while creating stream for textfield", readText(le32(2) + le32(1) + le32(-5) + axes + tail));
    // The length of 4 fits the stream, so the field gets its bytes, but their content, the number
    // 99, is not a valid field. The message differs because the failure comes from the field and
    // not from its length.
    EXPECT_EQ("Error while loading textfield", readText(le32(2) + le32(1) + le32(4) + le32(99) + axes + tail));

    // a damaged axis record and truncations at every length
    std::string badAxis = axes;
    // Offset 5 in the first axis record is the unit index, after four bytes of version and one of
    // unit kind. An index of -1 is unknown, and a version-2 axis record is refused for that.
    badAxis.replace(5, 4, le32(-1));
    EXPECT_EQ("Error while loading axis informations.\n", readText(le32(2) + le32(0) + badAxis + tail));
    for (std::size_t n = 0; n < bytes.size(); ++n)
        EXPECT_NE(std::string::npos, readText(bytes.substr(0, n)).find("Error")) << n << " bytes";
}

// --- line-list files ----------------------------------------------------------------

namespace {

// Writes the text to a file of its own and reads it back. The stream is a temporary that is closed
// at the end of its statement, so the content is on disk before ReadLineList opens the file;
// binary mode keeps \r\n and \n as given.
bool readLines(const std::string & text, std::vector<KX::Chart2DLine> & v, std::vector<KX::Chart2DLine> & h) {
    test_support::TempFolder folder;
    const std::string file = folder.str() + "/lines.lid";
    std::ofstream(file, std::ios::binary) << text;
    return ChartLineList::ReadLineList(v, h, ZBL::Path(file));
}

} // namespace

TEST(ChartLineList, ReadsBothSectionsAndRefusesBadCountsAndLines) {
    std::vector<KX::Chart2DLine> v, h;
    // A line starts with its position and both ends, followed by the full-range flag. The
    // direction is not among the fields: it comes from the section in which the line stands.
    ASSERT_TRUE(readLines("NumVerticalLines= 0\nNumHorizontalLines= 1\n5 0 10 0 1 0\n", v, h));
    EXPECT_TRUE(v.empty());
    ASSERT_EQ(1u, h.size());
    EXPECT_FALSE(h[0].vertical);
    EXPECT_EQ(5.0, h[0].position);
    EXPECT_EQ(10.0, h[0].secondEnd);

    // A UTF-8 byte order mark, Windows line ends and a blank line between the sections must not
    // disturb the reader. This line has only the four required fields.
    ASSERT_TRUE(readLines("\xEF\xBB\xBFNumVerticalLines= 1\r\n2 3 4 1\r\n\r\nNumHorizontalLines= 0\r\n", v, h));
    ASSERT_EQ(1u, v.size());
    EXPECT_TRUE(v[0].vertical);
    EXPECT_TRUE(v[0].fullRange);

    EXPECT_FALSE(readLines("NumVerticalLines= 1\n2 3 4\nNumHorizontalLines= 0\n", v, h)); // three fields
    EXPECT_FALSE(readLines("NumVerticalLines 0\nNumHorizontalLines= 0\n", v, h));       // no '='
    EXPECT_FALSE(readLines("NumVerticalLines= -1\nNumHorizontalLines= 0\n", v, h));
    EXPECT_FALSE(readLines("NumVerticalLines= 2\n1 2 3 0\n", v, h));                    // too few lines
    EXPECT_EQ(1u, v.size()); // what was read stays
    // The second header is required even when there are no lines in either section.
    EXPECT_FALSE(readLines("NumVerticalLines= 0\n", v, h));
    std::vector<KX::Chart2DLine> none;
    EXPECT_FALSE(ChartLineList::ReadLineList(none, none, ZBL::Path("/nonexistent/x.lid")));
}

TEST(ChartLineList, WritesWhatItReadsAndReportsFailedWrites) {
    test_support::TempFolder folder;
    // The ends are given as 0.2 and 0.5 but stored with the larger one first, so code using such a
    // line must not expect firstEnd to be the smaller value.
    KX::Chart2DLine a = ChartLineList::MakeConstructionLine(0.1, 0.2, 0.5, false, true);
    EXPECT_EQ(0.5, a.firstEnd); // the larger end first
    EXPECT_EQ(0.2, a.secondEnd);
    EXPECT_EQ("Line", a.name);
    KX::Chart2DLine b;
    b.vertical = false;
    b.position = 1.23456789;
    b.width = 3;
    b.colour = 0x00FF00;
    const ZBL::Path file(folder.str() + "/l.lid");
    ASSERT_TRUE(ChartLineList::WriteLineList({a}, {b}, file));
    std::vector<KX::Chart2DLine> v, h;
    ASSERT_TRUE(ChartLineList::ReadLineList(v, h, file));
    ASSERT_EQ(1u, v.size());
    ASSERT_EQ(1u, h.size());
    EXPECT_EQ(0.1, v[0].position);
    // Numbers are written as text with six significant digits, so 1.23456789 comes back as
    // 1.23457, while a short value such as 0.1 survives exactly. Saving and loading a line can
    // therefore move it slightly.
    EXPECT_EQ(1.23457, h[0].position); // six significant digits
    EXPECT_EQ(3, h[0].width);
    EXPECT_EQ(0x00FF00u, h[0].colour);

    // The writer does not create the missing folder; it reports the failure through its return
    // value.
    EXPECT_FALSE(ChartLineList::WriteLineList({a}, {b}, ZBL::Path(folder.str() + "/missing/l.lid")));
}

TEST(ChartLineList, DamagedFilesNameFileLineAndCause) {
    test_support::TempFolder folder;
    const std::string file = folder.str() + "/damaged.lid";
    struct Case {
        const char * text;
        const char * where;     // expected in the message
        std::size_t  vertical;  // lines read before the damage
    } cases[] = {
        { "", "line 1: \"NumVerticalLines=\" is missing", 0 },
        { "NumVerticalLines= x\n", "line 1: \"NumVerticalLines= <count>\" expected", 0 },
        { "NumVerticalLines= 2\n1 2 3 0\n", "line 3: the file ends after 1 of 2 lines", 1 },
        { "NumVerticalLines= 2\n1 2 3 0\n1 2\n", "line 3: a line needs 4 to 6 fields", 1 },
        { "NumVerticalLines= 1\n1 2 3 0 1 0 9\n", "line 2: a line needs 4 to 6 fields", 0 },
        { "NumVerticalLines= 0\n\n\n", "line 4: \"NumHorizontalLines=\" is missing", 0 },
        { "NumVerticalLines= 0\r\n\r\nHorizontal 1\r\n", "line 3: \"NumHorizontalLines= <count>\" expected", 0 },
        { "NumVerticalLines= 100001\n", "line 1: more than 100000 lines", 0 },
        { "NumVerticalLines= 999999999\n", "line 1: more than 100000 lines", 0 },
    };
    for (const Case & c : cases) {
        std::ofstream(file, std::ios::binary) << c.text;
        std::vector<KX::Chart2DLine> v, h;
        std::string error;
        EXPECT_FALSE(ChartLineList::ReadLineList(v, h, ZBL::Path(file), error)) << c.text;
        EXPECT_NE(std::string::npos, error.find(file)) << error;
        EXPECT_NE(std::string::npos, error.find(c.where)) << error;
        // A failed read does not empty the lists: lines before the damage stay in them, so a
        // caller must look at the return value and not at the list size.
        EXPECT_EQ(c.vertical, v.size()) << c.text;
    }

    // every truncation of a good file is read or refused, never more
    const std::string good = "NumVerticalLines= 2\n1 2 3 0 2 255\n4 5 6 1\n\nNumHorizontalLines= 1\n7 8 9 0 1 0\n";
    // Some cuts still leave a complete file, for example one after "7 8 9 0", since the two last
    // fields are optional. The loop therefore does not fix the result for each length, but demands
    // that the counts are never exceeded and that an error text is there exactly when the read
    // fails.
    for (std::size_t n = 0; n <= good.size(); ++n) {
        std::ofstream(file, std::ios::binary) << good.substr(0, n);
        std::vector<KX::Chart2DLine> v, h;
        std::string error;
        const bool ok = ChartLineList::ReadLineList(v, h, ZBL::Path(file), error);
        EXPECT_LE(v.size(), 2u);
        EXPECT_LE(h.size(), 1u);
        EXPECT_EQ(ok, error.empty()) << n;
    }
    std::vector<KX::Chart2DLine> v, h;
    std::string error;
    EXPECT_FALSE(ChartLineList::ReadLineList(v, h, ZBL::Path(folder.str() + "/none.lid"), error));
    EXPECT_EQ("Cannot open line list file \"" + folder.str() + "/none.lid\".", error);
}

// --- data sets on the clipboard ---------------------------------------------------------

TEST(DataClipboard, CopiedBlocksPasteAsNewDataSetsAndForeignOrShortBlocksDoNot) {
    kx_lib::DataManager manager;
    auto * series = new Dim2DOutp;
    data_files_test::fillSeries(*series, {0, 1, 2}, {1, 2, 3});
    const int id = manager.add(series);

    PLATFORM::RecordingClipboard clipboard;
    // Text on the clipboard is not a data set, so pasting gives -1 and adds nothing.
    clipboard.setText("text of another program");
    EXPECT_EQ(-1, DataClipboard::PasteDataSetFromClipboard(manager, clipboard));

    ASSERT_TRUE(DataClipboard::CopyDataSetToClipboard(*series, clipboard));
    const std::string block = clipboard.dataBytes.toStdString();
    // A block starts with two little-endian marker words, 0x7B = 123 and 0x159 = 345, followed by
    // the length word at offset 8 and the data from offset 12. The cases below are put together
    // from these offsets.
    EXPECT_EQ("7B 00 00 00 59 01 00 00", test_support::hexBytes(block.substr(0, 8)));
    const int pasted = DataClipboard::PasteDataSetFromClipboard(manager, clipboard);
    EXPECT_GT(pasted, 0);
    // The paste makes a new data set with an id of its own, even though the source is still in the
    // same manager.
    EXPECT_NE(id, pasted);
    ASSERT_NE(nullptr, manager.data2D(pasted));
    EXPECT_DOUBLE_EQ(3.0, manager.data2D(pasted)->value(2).value());

    const std::string head = block.substr(0, 8);
    // Markers and length are right here, but the ten bytes hold no data set, and the result is 0.
    // Callers must therefore test for an id above 0; a check against -1 alone would take this for
    // a success.
    EXPECT_EQ(0, DataClipboard::PasteBlock(manager, head + le32(10) + std::string(10, '\0')));
    // a length word beyond the block, a cut block, wrong markers, damaged data
    EXPECT_EQ(-1, DataClipboard::PasteBlock(manager, head + le32(0x7FFFFFFF) + block.substr(12)));
    EXPECT_EQ(-1, DataClipboard::PasteBlock(manager, block.substr(0, block.size() - 1)));
    // The second marker is off by one, 346 for 345, while the rest of the block is intact, so both
    // marker words have to be compared.
    EXPECT_EQ(-1, DataClipboard::PasteBlock(manager, le32(123) + le32(346) + block.substr(8)));
    EXPECT_EQ(-1, DataClipboard::PasteBlock(manager, head + le32(40) + std::string(40, '\x7F')));
    // The character "{" has the code 0x7B, the first byte of the first marker. A block this short
    // must be refused before whole words are read from it.
    EXPECT_EQ(-1, DataClipboard::PasteBlock(manager, "{"));
}

// --- built-in palettes ------------------------------------------------------------------

TEST(ColorPalettenList, ShippedPalettesAndUnitAssignments) {
    test_support::TempFolder folder;
    // The temporary folder is empty, yet the list loads, so the palettes do not come from there;
    // the folder is where a load error would be logged.
    const ColorPalettenList list("PaletteNames", ZBL::Path(folder.str()));
    ASSERT_TRUE(list.IsLoaded());
    EXPECT_EQ((std::vector<std::string>{"Moisture20_col", "Moisture20_gray", "Moisture40_blue", "Moisture40_col",
                                        "Temper20_col", "Temper20_gray", "Temper25_col", "Temper40_col",
                                        "Temper40_red"}),
              list.Names());
    EXPECT_EQ("Temper20_col", list.PaletteNameForUnit(ZBL::Unit("K")));
    EXPECT_EQ("Temper20_col", list.PaletteNameForUnit(ZBL::Unit("C"))); // by the base unit
    EXPECT_EQ("Moisture20_col", list.PaletteNameForUnit(ZBL::Unit("kg/m3")));
    EXPECT_EQ("None", list.PaletteNameForUnit(ZBL::Unit("m")));

    // The palette starts with two entries and one value set, to show what a call leaves alone: an
    // unknown name changes nothing, and a known one resizes the palette and sets the colours but
    // keeps upToValue in entries that were already there.
    ColorPalette palette(2);
    palette[0].upToValue = 7.5;
    EXPECT_FALSE(list.GetPalette("None", palette));
    EXPECT_EQ(2u, palette.size());
    ASSERT_TRUE(list.GetPalette("Temper25_col", palette));
    ASSERT_EQ(25u, palette.size());
    EXPECT_EQ(7.5, palette[0].upToValue); // entries there keep their values
    EXPECT_EQ(PLATFORM::rgbColor(0, 64, 128), palette[0].color);
    EXPECT_EQ(PLATFORM::rgbColor(0, 255, 0), palette[12].color);
    EXPECT_EQ(PLATFORM::rgbColor(255, 0, 0), palette[24].color);
    for (const std::string & name : list.Names()) {
        ColorPalette p;
        EXPECT_TRUE(list.GetPalette(name, p)) << name;
        // The number in the name gives the expected size: 40 is looked for first, then 25, and
        // what remains must have 20 entries. A new palette of another size needs a further case
        // here.
        EXPECT_EQ(name.find("40") != std::string::npos ? 40u : name.find("25") != std::string::npos ? 25u : 20u,
                  p.size())
            << name;
    }
}

TEST(ColorPalettenList, AMissingNameListIsLogged) {
    test_support::TempFolder folder;
    const ColorPalettenList list("NoPaletteNames", ZBL::Path(folder.str()));
    EXPECT_FALSE(list.IsLoaded());
    EXPECT_TRUE(list.Names().empty());
    // The constructor does not throw when the name list is missing. It leaves the list empty and
    // writes one line to this log file, so IsLoaded() is the way for a caller to notice.
    std::ifstream log(folder.str() + "/DllResourceError.txt");
    std::string line;
    std::getline(log, line);
    EXPECT_EQ("Resource NoPaletteNames not found.", line);
}

TEST(DataClipboard, CopyDataStatePastesOnceAndOnlyTimeSeries) {
    kx_lib::DataManager manager;
    auto * series = new Dim2DOutp;
    data_files_test::fillSeries(*series, {0, 1, 2}, {1, 2, 3});
    series->setName("wall");
    manager.add(series);
    PLATFORM::RecordingClipboard clipboard;

    CopyDataState none(nullptr, &clipboard);
    // Without a data manager there is nowhere to paste to, and this counts as success. An empty
    // clipboard with a manager present is a failure, as the next state shows.
    EXPECT_TRUE(none.PasteData()); // no window: nothing to do
    EXPECT_EQ(0, none.DataKind());

    CopyDataState state(&manager, &clipboard);
    EXPECT_FALSE(state.PasteData()); // empty clipboard
    EXPECT_FALSE(state.HoldsData());

    DataClipboard::CopyDataSetToClipboard(*series, clipboard);
    // The number of data sets is taken after the copy and before the first paste. The second
    // PasteData succeeds from what the state already holds, so the number may grow by one only.
    const std::size_t before = manager.dataIds().size();
    EXPECT_TRUE(state.PasteData());
    EXPECT_TRUE(state.PasteData());
    EXPECT_EQ(before + 1, manager.dataIds().size()); // pasted once
    EXPECT_EQ(1, state.DataKind());
    EXPECT_EQ("wall", state.DataName());
    // Forget clears what the state remembers, which is seen here by the empty name.
    state.Forget();
    EXPECT_EQ("", state.DataName());
}
