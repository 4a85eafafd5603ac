// The chart-data section of chart files: data-set records, the section with
// its ids and connection list, older versions, damaged sections and a
// whole window written, read into a fresh window and written again.

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/UnitVector.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/SurfaceSeries.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_data/DimOutpStream.h"
#include "post_processor/chart_model/CAxisInformation.h"
#include "post_processor/chart_model/ChartInfos.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/ChartStream.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/data/Dim4DOutp.h"
#include "post_processor/data/HeaderInformation.h"
#include "tests/post_processor/chart_model/RecordChecks.h"
#include "tests/support/HexBytes.h"
#include "tests/support/ResultFileFixture.h"
#include "tests/support/TempFolder.h"

using PLATFORM::ChartModel;
using PLATFORM::ChartSeries;
using PLATFORM::LineSeries;
using test_support::le32;

namespace {

std::uint32_t u32At(const std::string & bytes, std::size_t offset) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes.at(offset + static_cast<std::size_t>(i)));
    return v;
}

void putU32(std::string & bytes, std::size_t offset, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes.at(offset + static_cast<std::size_t>(i)) = static_cast<char>((v >> (8 * i)) & 0xFF);
}

/*! A chart window: its charts and its data. */
struct Window {
    test_support::TempFolder &   folder;
    PLATFORM::IniSettingsStore   store{kurvexRegistryKey(), folder.str()};
    ChartManager                 charts{store};
    DimDataManager               data{&charts};

    explicit Window(test_support::TempFolder & f) : folder(f) {}

    ChartModel & chart(int i) { return *charts.GetChart(i); }

    /*! The window's part of a chart file: chart count, per chart its stream
        and record, then the chart data. */
    std::string write(const ChartModel * only = nullptr) {
        std::ostringstream out;
        out << le32(static_cast<std::int32_t>(charts.GetChartCount()));
        for (std::size_t i = 0; i < charts.GetChartCount(); ++i)
            out << chartPart(static_cast<int>(i));
        data.Save(out, nullptr, nullptr, only);
        return out.str();
    }

    std::string chartPart(int i) {
        ChartInfos & record = charts.GetChartInfos(i);
        std::ostringstream out;
        ChartStream::WriteChartStream(*record.GetChart(), out, true, record.GetChartType());
        record.Write(out);
        return out.str();
    }

    /*! Reads what write() wrote; the chart-data reader's answer. */
    bool read(const std::string & bytes, std::string & error) {
        std::istringstream in(bytes);
        std::int32_t count = 0;
        in.read(reinterpret_cast<char *>(&count), 4);
        std::uint16_t version = 0;
        for (int i = 0; i < count; ++i) {
            const int index = charts.AddChart("Loaded", 0);
            ChartInfos & record = charts.GetChartInfos(index);
            version = ChartStream::ReadChartStream(record, in);
            if (record.Read(in, version) == -1) {
                error = record.LastReadError();
                return false;
            }
        }
        return data.LoadData(in, nullptr, 0, false, version, nullptr, error);
    }
};

/*! Where \a bytes, written by \a w, hold data-set ids: the tags of the
    series in the chart streams (found by writing them shifted), the ids
    behind the data-set records and those of the connections. */
std::vector<std::size_t> idOffsets(Window & w, const std::string & bytes) {
    std::vector<std::size_t> offsets;
    std::size_t pos = 4;
    for (std::size_t i = 0; i < w.charts.GetChartCount(); ++i) {
        ChartModel & c = w.chart(static_cast<int>(i));
        const std::string plain = w.chartPart(static_cast<int>(i));
        auto shift = [&c](std::intptr_t by) {
            for (std::size_t s = 0; s < c.seriesCount(); ++s)
                if (c.series(s).tag != 0)
                    c.series(s).tag += by;
        };
        shift(0x01000000);
        const std::string shifted = w.chartPart(static_cast<int>(i));
        shift(-0x01000000);
        for (std::size_t k = 0; k < plain.size(); ++k)
            if (plain[k] != shifted[k])
                offsets.push_back(pos + k - 3);
        pos += plain.size();
    }
    for (int section = 0; section < 4; ++section) {
        const std::uint32_t count = u32At(bytes, pos);
        pos += 4;
        for (std::uint32_t r = 0; r < count; ++r) {
            const std::int32_t n = static_cast<std::int32_t>(u32At(bytes, pos));
            pos += 4;
            if (n == -1) {
                std::istringstream in(bytes);
                in.seekg(static_cast<std::streamoff>(pos));
                Dim4DOutp field;
                field.deserialize(in, 0x1400, HeaderInformation(), nullptr);
                pos = static_cast<std::size_t>(in.tellg());
            } else {
                pos += static_cast<std::size_t>(n);
            }
            offsets.push_back(pos);
            pos += 4;
        }
    }
    const std::uint32_t connections = u32At(bytes, pos);
    pos += 4;
    for (std::uint32_t c = 0; c < connections; ++c) {
        offsets.push_back(pos);
        const std::uint32_t links = u32At(bytes, pos + 4);
        pos += 8;
        for (std::uint32_t l = 0; l < links; ++l)
            pos += 8 + 4 * u32At(bytes, pos + 4);
    }
    EXPECT_EQ(bytes.size(), pos);
    return offsets;
}

class ChartFiles : public ::testing::Test {
protected:
    void SetUp() override { CAxisInformation::ResetLegacyLayout(); }

    test_support::TempFolder folder;
    test_support::ResultFileFixture results{folder.str()};

    int addFile(Window & w, const std::string & file) {
        std::string error;
        const int id = w.data.addFile(ZBL::Path(file), ZBL::Path(), error);
        EXPECT_GT(id, 0) << error;
        return id;
    }

    /*! A line series on \a chart showing time series \a id, linked. */
    LineSeries & showSeries(Window & w, int chart, int id) {
        LineSeries & s = w.chart(chart).addSeries(w.data.data(id)->name());
        const Dim2DOutp & d = *w.data.data2D(id);
        for (std::uint32_t i = 0; i < d.size(); ++i)
            s.addXY(d.xValue(i).value(), d.value(i).value());
        s.tag = id;
        s.xValueSource = d.name();
        s.yValueSource = d.name();
        EXPECT_EQ(0, w.data.Connect(id, &w.chart(chart), &s, 0, 0, 0));
        return s;
    }

    /*! A window of three charts: two time series and a construction line;
        a profile; a field shown twice (a chart of its own and the first). */
    void buildWindow(Window & w) {
        w.charts.AddChart("Climate", 1);
        w.charts.AddChart("Profile", 2);
        w.charts.AddChart("Field", 2);
        const int t = addFile(w, results.temperatureSeries);
        const int h = addFile(w, results.humiditySeries);
        const int p = addFile(w, results.temperatureProfile);
        const int f = addFile(w, results.temperatureField);
        showSeries(w, 0, t);
        LineSeries & line = w.chart(0).addSeries("line");
        line.yValueSource = ChartSeriesHelpers::LineTag;
        line.addXY(0, 1);
        line.addXY(72, 1);
        showSeries(w, 0, h).vertAxis = PLATFORM::AxisKind::Right;
        auto & profile = w.chart(1).addSeriesOf<PLATFORM::SurfaceSeries>("profile");
        profile.addXYZ(0, 20, 0);
        profile.addXYZ(0.1, 15, 0);
        profile.tag = p;
        ASSERT_EQ(0, w.data.Connect(p, &w.chart(1), &profile, 0, 0, 0));
        auto & field = w.chart(2).addSeriesOf<PLATFORM::SurfaceSeries>("field");
        field.tag = f;
        ASSERT_EQ(0, w.data.Connect(f, &w.chart(2), &field, 0, 0, 0));
        w.data.RebuildChartIndices();
    }
};

// --- data-set records ---

TEST_F(ChartFiles, RecordsOfEveryKindRoundTripAndEndWhereTheirReaderStops) {
    Window w(folder);
    const int t = addFile(w, results.temperatureSeries);
    const int f = addFile(w, results.temperatureField);
    std::ostringstream out;
    ASSERT_TRUE(DimOutpStream::WriteDimOutpToStream(out, *w.data.data(f), nullptr));
    ASSERT_TRUE(DimOutpStream::WriteDimOutpToStream(out, *w.data.data(t), nullptr));
    const std::string bytes = out.str() + "tail";
    EXPECT_EQ(le32(-1), bytes.substr(0, 4));

    std::istringstream in(bytes);
    Dim4DOutp field;
    ASSERT_TRUE(DimOutpStream::ReadDimOutpFromStream(in, field, 0x1400, nullptr));
    EXPECT_TRUE(field.isEqual(*w.data.data(f)));
    const std::int32_t count = static_cast<std::int32_t>(u32At(bytes, static_cast<std::size_t>(in.tellg())));
    Dim2DOutp series(0);
    ASSERT_TRUE(DimOutpStream::ReadDimOutpFromStream(in, series, 0x1400, nullptr));
    EXPECT_TRUE(series.isEqual(*w.data.data(t)));
    EXPECT_EQ(static_cast<std::streamoff>(bytes.size() - 4), in.tellg());
    EXPECT_GT(count, 0);

    // a file older than the byte counts: the reader takes what it needs
    std::ostringstream form;
    w.data.data(t)->serialize(form);
    std::istringstream old(form.str() + "tail");
    Dim2DOutp fromOld(0);
    ASSERT_TRUE(DimOutpStream::ReadDimOutpFromStream(old, fromOld, 0x1100, nullptr));
    EXPECT_TRUE(fromOld.isEqual(*w.data.data(t)));
    EXPECT_EQ(static_cast<std::streamoff>(form.str().size()), old.tellg());
}

TEST(DimOutpStream, ByteCountsThatCannotBeRecordsAreRefused) {
    struct Case {
        const char * what;
        std::string bytes;
        std::streamoff positionAfter;
    };
    const Case cases[] = {
        { "no count", std::string("\x01\x00", 2), -1 },
        { "count 0", le32(0) + "abcd", 4 },
        { "negative", le32(-5) + "abcd", 4 },
        { "beyond the stream", le32(1000) + std::string(20, '\0'), 4 },
        { "huge", le32(0x7FFFFFF0) + "abcd", 4 },
    };
    for (const Case & c : cases) {
        std::istringstream in(c.bytes);
        Dim2DOutp d(0);
        EXPECT_FALSE(DimOutpStream::ReadDimOutpFromStream(in, d, 0x1400, nullptr)) << c.what;
        if (c.positionAfter >= 0) {
            EXPECT_EQ(c.positionAfter, in.tellg()) << c.what;
        }
    }
}

// --- the chart-data section ---

TEST_F(ChartFiles, AnEmptyWindowWritesFourEmptySectionsAndNoConnections) {
    Window w(folder);
    std::ostringstream out;
    w.data.Save(out, nullptr, nullptr, nullptr);
    EXPECT_EQ(std::string(20, '\0'), out.str());
}

TEST_F(ChartFiles, AWindowWrittenReadAndWrittenAgainIsByteIdentical) {
    Window first(folder);
    buildWindow(first);
    const std::string bytes = first.write();

    Window second(folder);
    std::string error;
    ASSERT_TRUE(second.read(bytes, error)) << error;
    ASSERT_EQ(4u, second.data.count());
    // every series is bound to the data set read for it, with its tag
    const std::vector<int> ids = second.data.dataIds();
    EXPECT_EQ(second.data.data(ids[0]), second.data.GetDataOfSeries(&second.chart(0), &second.chart(0).series(0)));
    EXPECT_EQ(second.data.data(ids[1]), second.data.GetDataOfSeries(&second.chart(0), &second.chart(0).series(2)));
    EXPECT_EQ(nullptr, second.data.GetDataOfSeriesOnly(&second.chart(0).series(1)));
    EXPECT_EQ(second.data.data(ids[2]), second.data.GetDataOfChart(&second.chart(1)));
    EXPECT_EQ(second.data.data(ids[3]), second.data.GetDataOfChart(&second.chart(2)));
    EXPECT_EQ(ids[1], second.chart(0).series(2).tag);

    const std::string again = second.write();
    ASSERT_EQ(bytes.size(), again.size());
    // the ids are the running program's: the first file with its ids
    // replaced by the new ones is the second, byte for byte
    std::string expected = bytes;
    const std::vector<int> oldIds = first.data.dataIds();
    auto mapId = [&](std::uint32_t id) {
        for (std::size_t i = 0; i < oldIds.size(); ++i)
            if (static_cast<std::uint32_t>(oldIds[i]) == id)
                return static_cast<std::uint32_t>(ids[i]);
        ADD_FAILURE() << "id " << id << " unknown";
        return id;
    };
    for (std::size_t offset : idOffsets(first, bytes))
        putU32(expected, offset, mapId(u32At(expected, offset)));
    EXPECT_TRUE(expected == again) << test_support::firstDifference(expected, again);
}


TEST_F(ChartFiles, AxisRecordsReadBackKeepTheirUnitAndSettingsOnceBound) {
    Window first(folder);
    first.charts.AddChart("Climate", 1);
    const int t = addFile(first, results.temperatureSeries);
    std::string error;
    ASSERT_EQ(0, first.data.Add2DDataToChart(0, t, false, true, error)) << error;
    CAxisInformation & left = first.charts.GetChartInfos(0).GetAxisInformation(0);
    ASSERT_TRUE(left.SetUnit(ZBL::Unit("K"), left.HasData()));
    ASSERT_TRUE(left.ReloadLineSeries());
    left.numberFormat.digits = 6;
    left.dateOrigin = 2.5;
    const double shown = first.chart(0).series(0).y(0);

    Window second(folder);
    ASSERT_TRUE(second.read(first.write(), error)) << error;
    // asking for the record binds it to the axis, which shows the data set
    // in the units stored with the chart
    const CAxisInformation & read = second.charts.GetChartInfos(0).GetAxisInformation(0);
    EXPECT_TRUE(read.HasData());
    EXPECT_EQ("K", read.unit.name());
    EXPECT_EQ(6, read.numberFormat.digits);
    EXPECT_EQ(2.5, read.dateOrigin);
    EXPECT_DOUBLE_EQ(shown, second.chart(0).series(0).y(0));
    // a refill converts into them
    ASSERT_TRUE(second.data.RefillAllCharts());
    EXPECT_NEAR(shown, second.chart(0).series(0).y(0), 1e-9);
}
std::string recordOf(DimDataManager & data, int id) {
    std::ostringstream out;
    EXPECT_TRUE(DimOutpStream::WriteDimOutpToStream(out, *data.data(id), nullptr));
    return out.str();
}

std::string formOf(DimDataManager & data, int id) {
    std::ostringstream out;
    data.data(id)->serialize(out);
    return out.str();
}

TEST_F(ChartFiles, OlderVersionsReadWhatTheyHold) {
    Window source(folder);
    const int t = addFile(source, results.temperatureSeries);
    const int p = addFile(source, results.temperatureProfile);
    const std::string series = recordOf(source.data, t);
    const std::string profile = recordOf(source.data, p);
    std::ostringstream form;
    source.data.data(t)->serialize(form);

    // below 0x1111 the records carry no byte count: the form runs to where
    // its reader stops
    struct Case {
        const char * what;
        unsigned version;
        std::string bytes;
        std::vector<int> kinds;
    };
    const Case cases[] = {
        // no approximation section: the profile section follows at once
        { "0x150", 0x150, le32(1) + form.str() + le32(0) + le32(0), { 1 } },
        // no ids behind the records
        { "0x1150", 0x1150, le32(1) + series + le32(0) + le32(1) + profile + le32(0), { 1, 2 } },
        // no byte counts either
        { "0x1100", 0x1100, le32(1) + form.str() + le32(0) + le32(0) + le32(0), { 1 } },
        // ids, no connection list
        { "0x1160", 0x1160, le32(1) + series + le32(t) + le32(0) + le32(0) + le32(0), { 1 } },
    };
    for (const Case & c : cases) {
        Window w(folder);
        std::istringstream in(c.bytes);
        std::string error;
        ASSERT_TRUE(w.data.LoadData(in, nullptr, 0, false, c.version, nullptr, error)) << c.what << ": " << error;
        EXPECT_EQ(static_cast<std::streamoff>(c.bytes.size()), in.tellg()) << c.what;
        std::vector<int> kinds;
        for (const DimOutp * d : w.data.dataSets())
            kinds.push_back(d->outputType());
        EXPECT_EQ(c.kinds, kinds) << c.what;
        EXPECT_TRUE(w.data.data(w.data.dataIds()[0])->isEqual(*source.data.data(t))) << c.what;
    }
}

TEST_F(ChartFiles, FilesWithoutConnectionsRebindByStoredIdOrXValueSource) {
    Window source(folder);
    const int t = addFile(source, results.temperatureSeries);
    const int h = addFile(source, results.humiditySeries);
    source.data.data(t)->addChartIndex(0);
    source.data.data(h)->addChartIndex(1);
    const std::string bytes = le32(2) + recordOf(source.data, t) + le32(t) + recordOf(source.data, h) + le32(h) +
                              le32(0) + le32(0) + le32(0);

    for (unsigned version : { 0x1160u, 0x1100u }) {
        Window w(folder);
        w.charts.AddChart("a", 1);
        w.charts.AddChart("b", 1);
        LineSeries & byTag = w.chart(0).addSeries("tagged");
        byTag.tag = t;
        LineSeries & byName = w.chart(1).addSeries("named");
        byName.xValueSource = source.data.data(h)->name();
        LineSeries & elsewhere = w.chart(0).addSeries("other chart");
        elsewhere.xValueSource = source.data.data(h)->name();
        // files before 0x1160 carry no ids: the records run on to the end
        std::string file = bytes;
        if (version < 0x1160)
            file = le32(2) + formOf(source.data, t) + formOf(source.data, h) + le32(0) + le32(0) + le32(0);
        std::istringstream in(file);
        std::string error;
        ASSERT_TRUE(w.data.LoadData(in, nullptr, 0, false, version, nullptr, error)) << error;
        const std::vector<int> ids = w.data.dataIds();
        ASSERT_EQ(2u, ids.size());
        if (version >= 0x1160) {
            EXPECT_EQ(w.data.data(ids[0]), w.data.GetDataOfSeriesOnly(&byTag));
            EXPECT_EQ(ids[0], byTag.tag);
            // a stored id binds by id only
            EXPECT_EQ(nullptr, w.data.GetDataOfSeriesOnly(&byName));
        } else {
            EXPECT_EQ(nullptr, w.data.GetDataOfSeriesOnly(&byTag));
            EXPECT_EQ(w.data.data(ids[1]), w.data.GetDataOfSeriesOnly(&byName));
            EXPECT_EQ(ids[1], byName.tag);
            // the chart is not in the data set's chart-index list
            EXPECT_EQ(nullptr, w.data.GetDataOfSeriesOnly(&elsewhere));
        }
    }
}

TEST_F(ChartFiles, DamagedSectionsFailWithTheirTextAndBindNothing) {
    Window source(folder);
    buildWindow(source);
    const std::vector<int> ids = source.data.dataIds();
    const std::string t = recordOf(source.data, ids[0]);
    const std::string h = recordOf(source.data, ids[1]);
    std::string damaged = h;
    putU32(damaged, 0, 40);                 // a count that ends inside the record
    std::string truncatedField = recordOf(source.data, ids[3]);
    truncatedField.resize(truncatedField.size() / 2);
    std::string wrongVersion = t;
    putU32(wrongVersion, 4, 99);            // a form version no reader knows

    struct Case {
        const char * what;
        std::string bytes;
        const char * error;
        std::size_t kept;
    };
    const Case cases[] = {
        { "second time series damaged", le32(2) + t + le32(ids[0]) + damaged + le32(ids[1]),
          "Error while loading Dim2DOutp data\n", 1 },
        { "count beyond the file", le32(2) + t + le32(ids[0]) + le32(1 << 30) + "abc",
          "Error while loading Dim2DOutp data No. 1\n", 1 },
        { "field cut short", le32(0) + le32(0) + le32(0) + le32(1) + truncatedField,
          "Error while loading Dim4DOutp data\n", 0 },
        { "wrong form version", le32(1) + wrongVersion + le32(ids[0]), "Error while loading Dim2DOutp data\n", 0 },
        { "connection list cut short",
          le32(1) + t + le32(ids[0]) + le32(0) + le32(0) + le32(0) + le32(1) + le32(ids[0]) + le32(1) + le32(0),
          "Error while loading the connections of data and series\n", 1 },
    };
    for (const Case & c : cases) {
        Window w(folder);
        w.charts.AddChart("a", 1);
        LineSeries & s = w.chart(0).addSeries("s");
        s.tag = 77;
        std::istringstream in(c.bytes);
        std::string error;
        EXPECT_FALSE(w.data.LoadData(in, nullptr, 0, false, 0x1400, nullptr, error)) << c.what;
        EXPECT_EQ(0u, error.find(c.error)) << c.what << ": " << error;
        EXPECT_EQ(c.kept, w.data.count()) << c.what;
        EXPECT_TRUE(w.data.GetConnections().empty()) << c.what;
        EXPECT_EQ(77, s.tag) << c.what;
    }
}

TEST_F(ChartFiles, AOneChartSaveWritesWhatTheChartShowsAndKeepsTheChartIndices) {
    Window w(folder);
    buildWindow(w);
    const std::vector<int> ids = w.data.dataIds();
    ASSERT_EQ((std::vector<std::int32_t>{2}), (std::vector<std::int32_t>{w.data.data(ids[3])->chartIndex(0)}));
    std::ostringstream out;
    w.data.Save(out, nullptr, nullptr, &w.chart(2));
    const std::string bytes = out.str();
    // no time series, no approximations, no profiles, the field
    EXPECT_EQ(le32(0) + le32(0) + le32(0) + le32(1) + le32(-1), bytes.substr(0, 20));
    // the file holds the field at chart 0; the window keeps chart 2
    EXPECT_EQ(2, w.data.data(ids[3])->chartIndex(0));
    EXPECT_EQ(1u, w.data.data(ids[3])->chartIndexCount());

    Window one(folder);
    one.charts.AddChart("Field", 2);
    one.chart(0).addSeriesOf<PLATFORM::SurfaceSeries>("placeholder");
    std::istringstream in(bytes);
    std::string error;
    // the connection names chart 2, which this window does not have
    ASSERT_TRUE(one.data.LoadData(in, nullptr, 0, false, 0x1400, nullptr, error)) << error;
    ASSERT_EQ(1u, one.data.count());
    EXPECT_EQ(0, one.data.data(one.data.dataIds()[0])->chartIndex(0));
}

TEST_F(ChartFiles, AFailedWriteAbortsTheSave) {
    Window w(folder);
    addFile(w, results.temperatureSeries);
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    EXPECT_THROW(w.data.Save(out, nullptr, nullptr, nullptr), ZBL::Exception);
}

TEST_F(ChartFiles, CheckLineDataMakesDataForLineSeriesWithout) {
    Window w(folder);
    EXPECT_EQ(-1, w.data.CreateDataOfChartSeries(0));
    w.charts.AddChart("a", 1);
    w.chart(0).axis(PLATFORM::AxisKind::Bottom).title = "Time [h]";
    LineSeries & s = w.chart(0).addSeries("s");
    s.xValueSource = "Wall";
    s.addXY(0, 1);
    s.addXY(1, 3);
    LineSeries & line = w.chart(0).addSeries("line");
    line.yValueSource = ChartSeriesHelpers::LineTag;
    EXPECT_TRUE(w.data.CheckLineData());
    ASSERT_EQ(1u, w.data.count());
    const int id = w.data.dataIds()[0];
    const Dim2DOutp & d = *w.data.data2D(id);
    EXPECT_EQ("Wall", d.name());
    EXPECT_EQ(id, s.tag);
    ASSERT_EQ(2u, d.size());
    EXPECT_EQ(3.0, d.value(1).value());
    EXPECT_EQ(0, d.chartIndex(0));
    // the series is bound to what was made for it
    EXPECT_EQ(d.id(), w.data.GetDataOfSeries(&w.chart(0), &s)->id());
    EXPECT_EQ(id, w.data.CreateDataFromSeries(w.chart(0), &s));
    EXPECT_FALSE(w.data.CheckLineData());
    EXPECT_EQ(-1, w.data.CreateDataFromSeries(w.chart(0), nullptr));
}

TEST_F(ChartFiles, DerivedDataFindTheirParentsAgainAndAppendedChartsShiftTheirIndices) {
    Window source(folder);
    const int parent = addFile(source, results.temperatureSeries);
    std::string error;
    const int derived =
        source.data.addCalcFromDim2D(parent, morvena_data::Calculate::Operator(1), 273.15, true, error);
    ASSERT_GT(derived, 0) << error;
    source.data.data(parent)->addChartIndex(0);
    source.data.data(derived)->addChartIndex(1);
    std::ostringstream out;
    source.data.Save(out, nullptr, nullptr, nullptr);

    Window w(folder);
    w.charts.AddChart("there before", 1);
    std::istringstream in(out.str());
    ASSERT_TRUE(w.data.LoadData(in, nullptr, 1, true, 0x1400, nullptr, error)) << error;
    const std::vector<int> ids = w.data.dataIds();
    ASSERT_EQ(2u, ids.size());
    // the derived set's creator is bound to the parent read with it
    EXPECT_NE(2, w.data.data(ids[1])->updateStatus());
    EXPECT_EQ(1, w.data.data(ids[0])->chartIndex(0));
    EXPECT_EQ(2, w.data.data(ids[1])->chartIndex(0));
    std::string update;
    EXPECT_TRUE(w.data.updateData(ids[1], update, nullptr)) << update;
    EXPECT_NEAR(w.data.data2D(ids[0])->value(3).value() - 273.15, w.data.data2D(ids[1])->value(3).value(), 1e-9);
}

/*! A chart file added to a window: its links bind the series of the
    charts appended behind the window's (the file counts its charts from 0),
    with a connection list and without one (older files, by the stored
    ids), and the file's data set that the window holds already (the same
    result file) keeps one connection for the window's series and the
    added one. */
TEST_F(ChartFiles, AnAddedFileBindsTheChartsBehindTheWindowsOwn) {
    Window source(folder);
    source.charts.AddChart("source", 1);
    const int s = addFile(source, results.temperatureSeries);
    showSeries(source, 0, s);
    source.data.data(s)->addChartIndex(0);
    std::ostringstream withList;
    source.data.Save(withList, nullptr, nullptr, nullptr);
    const std::string withoutList = le32(1) + recordOf(source.data, s) + le32(s) + le32(0) + le32(0) + le32(0);

    for (unsigned version : { 0x1400u, 0x1160u }) {
        SCOPED_TRACE(version);
        Window w(folder);
        w.charts.AddChart("own", 1);
        const int own = addFile(w, results.temperatureSeries);
        LineSeries & ownSeries = showSeries(w, 0, own);
        w.data.data(own)->addChartIndex(0);
        // the file's chart, read behind the window's: its series carries the stored id
        w.charts.AddChart("added", 1);
        LineSeries & added = w.chart(1).addSeries("added");
        added.tag = s;
        added.xValueSource = source.data.data(s)->name();
        std::istringstream in(version >= 0x1200 ? withList.str() : withoutList);
        std::string error;
        ASSERT_TRUE(w.data.LoadData(in, nullptr, 1, true, version, nullptr, error)) << error;
        const DimOutp * ownData = nullptr;
        const DimOutp * addedData = nullptr;
        ASSERT_NO_THROW(ownData = w.data.GetDataOfSeriesOnly(&ownSeries));
        ASSERT_NO_THROW(addedData = w.data.GetDataOfSeriesOnly(&added));
        EXPECT_EQ(w.data.data(own), ownData);
        ASSERT_NE(nullptr, addedData);
        EXPECT_EQ(source.data.data(s)->name(), addedData->name());
        EXPECT_EQ(addedData->id(), added.tag);
        EXPECT_EQ(own, ownSeries.tag);
        EXPECT_TRUE(w.data.RefillAllCharts());
        EXPECT_EQ(source.data.data2D(s)->size(), added.count());
        EXPECT_EQ(w.data.data2D(own)->size(), ownSeries.count());
    }
}

/*! A calculated time series whose stored parent id names itself, or two
    that name each other, would be bound into a cycle of parent links, and
    their next update would never end: such a data section is refused with
    the text of the record that closes the cycle, and none of its data sets
    stays (those of the window before it do). */
TEST_F(ChartFiles, ParentLinksThatFormACycleRefuseTheSection) {
    Window source(folder);
    const int parent = addFile(source, results.temperatureSeries);
    std::string error;
    const int a = source.data.addCalcFromDim2D(parent, morvena_data::Calculate::Plus, 1.0, true, error);
    ASSERT_GT(a, 0) << error;
    const int b = source.data.addCalcFromDim2D(a, morvena_data::Calculate::Plus, 1.0, true, error);
    ASSERT_GT(b, 0) << error;
    const std::string p = recordOf(source.data, parent);
    // the parent id of a calculated series' creator: before its operator,
    // operand and flag at the end of the record
    const auto withParent = [&](int id, int storedParent) {
        std::string r = recordOf(source.data, id);
        putU32(r, r.size() - 14, static_cast<std::uint32_t>(storedParent));
        return r;
    };
    const std::string tail = le32(0) + le32(0) + le32(0) + le32(0);
    struct Case {
        const char * what;
        std::string bytes;
        const char * error;
    };
    const Case cases[] = {
        { "a series its own parent", le32(2) + p + le32(parent) + withParent(a, a) + le32(a) + tail,
          "Error while loading Dim2DOutp data No. 1\n" },
        { "two series each the other's parent",
          le32(3) + p + le32(parent) + withParent(a, b) + le32(a) + withParent(b, a) + le32(b) + tail,
          "Error while loading Dim2DOutp data No. 1\n" },
    };
    for (const Case & c : cases) {
        for (bool append : {false, true}) {
            Window w(folder);
            w.charts.AddChart("there before", 1);
            const int before = addFile(w, results.humiditySeries);
            std::istringstream in(c.bytes);
            std::string text;
            const bool loaded = w.data.LoadData(in, nullptr, append ? 1 : 0, append, 0x1400, nullptr, text);
            EXPECT_FALSE(loaded) << c.what;
            EXPECT_EQ(c.error, text) << c.what;
            EXPECT_EQ(std::vector<int>{before}, w.data.dataIds()) << c.what;
            EXPECT_TRUE(w.data.GetConnections().empty()) << c.what;
            // what stays can be updated (a cycle left bound would not return)
            for (int id : w.data.dataIds()) {
                std::string update;
                w.data.data(id)->updateStatus();
                w.data.updateData(id, update, nullptr);
            }
        }
    }
    // a chain without a cycle reads as before
    Window w(folder);
    std::istringstream in(le32(3) + p + le32(parent) + withParent(a, parent) + le32(a) + withParent(b, a) + le32(b) +
                          tail);
    ASSERT_TRUE(w.data.LoadData(in, nullptr, 0, false, 0x1400, nullptr, error)) << error;
    const std::vector<int> ids = w.data.dataIds();
    ASSERT_EQ(3u, ids.size());
    std::string update;
    EXPECT_TRUE(w.data.updateData(ids[2], update, nullptr)) << update;
    EXPECT_NEAR(w.data.data2D(ids[0])->value(3).value() + 2, w.data.data2D(ids[2])->value(3).value(), 1e-9);
}

} // namespace
