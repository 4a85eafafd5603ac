// Construction lines: "constr.txt" beside or above a result file, lines
// derived from version-6 geometries, joining and unit conversion.

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "base/Exception.h"
#include "platform/gui/IniSettingsStore.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ConstructionLinesHandler.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/data/FileCreatorCliFile.h"
#include "post_processor/data/FileCreatorQ5File.h"
#include "post_processor/data/FileCreatorQ6File.h"
#include "results/DataIO.h"
#include "results/GeoFile.h"
#include "tests/support/TempFolder.h"

using test_support::TempFolder;

namespace {

/*! A line as (vertical, position, first end, second end). */
struct Expected {
    bool    vertical;
    double  position;
    double  firstEnd;
    double  secondEnd;
};

void expectLines(const std::vector<Expected> & expected, const std::vector<KX::Chart2DLine> & lines) {
    ASSERT_EQ(expected.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        EXPECT_EQ(expected[i].vertical, lines[i].vertical);
        EXPECT_NEAR(expected[i].position, lines[i].position, 1e-12);
        EXPECT_NEAR(expected[i].firstEnd, lines[i].firstEnd, 1e-12);
        EXPECT_NEAR(expected[i].secondEnd, lines[i].secondEnd, 1e-12);
        EXPECT_EQ("Line", lines[i].name);
        EXPECT_FALSE(lines[i].fullRange);
    }
}

void setCells(std::vector<double> & widths, std::vector<double> & coords, const std::vector<double> & w) {
    widths = w;
    coords.assign(1, 0.0);
    for (double x : w)
        coords.push_back(coords.back() + x);
}

/*! A geometry of the given widths; \a material(i, j, k) gives an element's
    material, -1 for none. */
template <typename F>
std::unique_ptr<DATAIO::GeoFile> geometry(const std::vector<double> & x, const std::vector<double> & y,
                                          const std::vector<double> & z, F material) {
    auto g = std::make_unique<DATAIO::GeoFile>();
    setCells(g->grid.xWidths, g->grid.xCoords, x);
    setCells(g->grid.yWidths, g->grid.yCoords, y);
    setCells(g->grid.zWidths, g->grid.zCoords, z);
    g->grid.updateGridKind();
    for (std::uint32_t i = 0; i < x.size(); ++i)
        for (std::uint32_t j = 0; j < y.size(); ++j)
            for (std::uint32_t k = 0; k < z.size(); ++k) {
                const int m = material(i, j, k);
                if (m < 0)
                    continue;
                DATAIO::GeoFile::Element e;
                e.n = std::uint32_t(g->elements.size());
                e.i = i;
                e.j = j;
                e.k = k;
                e.material = std::uint32_t(m);
                g->elements.push_back(e);
            }
    return g;
}

} // namespace

TEST(ConstructionFile, RecordsAreJoinedAndSortedByDirection) {
    TempFolder dir;
    ConstructionLinesHandler h;
    // two touching pieces of one vertical line
    ASSERT_TRUE(h.ReadConstructionFile(dir.write("constr.txt", "0 0.2 0.1 1\n0.2 0.5 0.1 1\n")));
    expectLines({{true, 0.1, 0.5, 0}}, h.lines());
    EXPECT_EQ("m", h.xUnit().name());
    EXPECT_EQ("m", h.yUnit().name());
    EXPECT_EQ(dir.file("constr.txt"), h.path().str());

    // vertical lines first, in file order, then horizontal ones; records
    // may run over text lines (CRLF too); pieces at other positions or with
    // a gap stay apart
    ASSERT_TRUE(h.ReadConstructionFile(
        dir.write("constr.txt", "0 1 0.3 0\r\n0 1 0.2 1 0 1\n0.1 1\n0.5 0.6 0.3 0\n0 1 0.2000000001 1\n")));
    expectLines({{true, 0.2, 1, 0}, {true, 0.1, 1, 0}, {true, 0.2000000001, 1, 0}, {false, 0.3, 1, 0},
                 {false, 0.3, 0.6, 0.5}},
                h.lines());
}

TEST(ConstructionFile, JoiningReachesPiecesInAnyOrder) {
    TempFolder dir;
    ConstructionLinesHandler h;
    // the middle piece comes last: both outer pieces join through it;
    // positions equal to a relative 1e-7 count as the same
    ASSERT_TRUE(h.ReadConstructionFile(dir.write("constr.txt", "0 1 2 1\n2 3 2.00000001 1\n1 2 2 1\n")));
    expectLines({{true, 2, 3, 0}}, h.lines());
}

TEST(ConstructionFile, BadFilesAndRecords) {
    TempFolder dir;
    ConstructionLinesHandler h;
    EXPECT_FALSE(h.ReadConstructionFile(dir.file("missing.txt")));
    EXPECT_FALSE(h.ReadConstructionFile(ZBL::Path(dir.str())));     // a folder
    ASSERT_TRUE(h.ReadConstructionFile(dir.write("constr.txt", "0 1 0.5 1\n")));
    // a geometry file is not read as text; the lines stay
    EXPECT_FALSE(h.ReadConstructionFile(dir.write("wall.g6a", "0 1 0.7 1\n")));
    expectLines({{true, 0.5, 1, 0}}, h.lines());
    // a record that is not four numbers ends the reading; an incomplete
    // last record is dropped
    ASSERT_TRUE(h.ReadConstructionFile(dir.write("constr.txt", "0 1 0.5 1\n0 1 x 1\n0 2 3 0\n")));
    expectLines({{true, 0.5, 1, 0}}, h.lines());
    ASSERT_TRUE(h.ReadConstructionFile(dir.write("constr.txt", "0 1 0.5 1\n0 1 0.7\n")));
    expectLines({{true, 0.5, 1, 0}}, h.lines());
    ASSERT_TRUE(h.ReadConstructionFile(dir.write("constr.txt", "")));
    EXPECT_TRUE(h.lines().empty());
}

TEST(ConstructionFile, BesideTheResultWinsOverTheParent) {
    TempFolder dir;
    std::filesystem::create_directories(dir.file("project/results"));
    const std::string result = dir.write("project/results/temp.out", "not read here");
    Dim3DOutp data(0, 0);
    data.setCreator(new morvena_data::FileCreatorQ5File(result, "", &data));

    ConstructionLinesHandler h;
    EXPECT_TRUE(ConstructionLinesHandler::GetConstructionFilePath(&data).str().empty());
    EXPECT_FALSE(h.Read(&data));

    dir.write("project/constr.txt", "0 1 0.25 1\n");
    EXPECT_EQ(dir.file("project/constr.txt"), ConstructionLinesHandler::GetConstructionFilePath(&data).str());
    ASSERT_TRUE(h.Read(&data));
    expectLines({{true, 0.25, 1, 0}}, h.lines());

    dir.write("project/results/constr.txt", "0 2 0.75 0\n");
    EXPECT_EQ(dir.file("project/results/constr.txt"),
              ConstructionLinesHandler::GetConstructionFilePath(&data).str());
    ASSERT_TRUE(h.Read(&data));
    expectLines({{false, 0.75, 2, 0}}, h.lines());

    // a result file that is gone has no construction file
    std::filesystem::remove(result);
    EXPECT_TRUE(ConstructionLinesHandler::GetConstructionFilePath(&data).str().empty());

    // climate files and data sets without a file have none
    const std::string climate = dir.write("project/results/weather.cli", "");
    Dim3DOutp other(0, 0);
    other.setCreator(new morvena_data::FileCreatorCliFile(climate, "", &other));
    EXPECT_TRUE(ConstructionLinesHandler::GetConstructionFilePath(&other).str().empty());
    EXPECT_TRUE(ConstructionLinesHandler::GetConstructionFilePath(nullptr).str().empty());
    Dim3DOutp none(0, 0);
    EXPECT_TRUE(ConstructionLinesHandler::GetConstructionFilePath(&none).str().empty());
    EXPECT_FALSE(h.Read(&none));
}

TEST(ConstructionFile, TheChartManagerKeepsOneHandlerPerFile) {
    TempFolder dir;
    std::filesystem::create_directories(dir.file("project/results"));
    const std::string first = dir.write("project/results/temp.out", "not read here");
    const std::string second = dir.write("project/results/relhum.out", "not read here");
    Dim3DOutp a(0, 0);
    a.setCreator(new morvena_data::FileCreatorQ5File(first, "", &a));
    Dim3DOutp b(0, 0);
    b.setCreator(new morvena_data::FileCreatorQ5File(second, "", &b));
    PLATFORM::IniSettingsStore store(kurvexRegistryKey(), dir.file("settings"));
    ChartManager charts(store);
    const ZBL::Path file(dir.file("project/results/constr.txt"));
    ConstructionLinesHandler kept;

    // no construction file: nothing is kept
    charts.AddConstructionLines(&a);
    EXPECT_FALSE(charts.GetConstructionLines(file, kept));
    EXPECT_TRUE(kept.lines().empty());

    // both data sets of one results folder read again into one entry
    dir.write("project/results/constr.txt", "0 1 0.25 1\n");
    charts.AddConstructionLines(&a);
    dir.write("project/results/constr.txt", "0 2 0.75 0\n");
    charts.AddConstructionLines(&b);
    ASSERT_TRUE(charts.GetConstructionLines(file, kept));
    expectLines({{false, 0.75, 2, 0}}, kept.lines());
    EXPECT_FALSE(charts.GetConstructionLines(ZBL::Path(dir.file("project/constr.txt")), kept));
    expectLines({{false, 0.75, 2, 0}}, kept.lines());
}

TEST(GeometryLines, TwoMaterialsSideBySide) {
    // 2 x 2 cells, the left column of material 0, the right of material 1:
    // the outer left line, the outer right line, the boundary between the
    // materials, then bottom and top
    auto g = geometry({0.1, 0.3}, {0.2, 0.2}, {1}, [](std::uint32_t i, std::uint32_t, std::uint32_t) {
        return int(i);
    });
    ConstructionLinesHandler h;
    ASSERT_TRUE(h.ReadGeometry(*g, {}));
    expectLines({{true, 0, 0.4, 0}, {true, 0.4, 0.4, 0}, {true, 0.1, 0.4, 0}, {false, 0, 0.4, 0},
                 {false, 0.4, 0.4, 0}},
                h.lines());
    EXPECT_EQ("m", h.xUnit().name());
}

TEST(GeometryLines, EmptyCellsAreOutlined) {
    // an L of one material: the cell at the top right has no element
    auto g = geometry({1, 1}, {1, 1}, {1}, [](std::uint32_t i, std::uint32_t j, std::uint32_t) {
        return i == 1 && j == 1 ? -1 : 0;
    });
    ConstructionLinesHandler h;
    ASSERT_TRUE(h.ReadGeometry(*g, {}));
    expectLines({{true, 0, 2, 0}, {true, 2, 1, 0}, {true, 1, 2, 1}, {false, 0, 2, 0}, {false, 2, 1, 0},
                 {false, 1, 2, 1}},
                h.lines());

    // a 3 x 3 block with one foreign material in the middle: the outline and
    // the four sides of the middle cell
    auto block = geometry({1, 1, 1}, {1, 1, 1}, {1}, [](std::uint32_t i, std::uint32_t j, std::uint32_t) {
        return i == 1 && j == 1 ? 1 : 0;
    });
    ASSERT_TRUE(h.ReadGeometry(*block, {}));
    expectLines({{true, 0, 3, 0}, {true, 3, 3, 0}, {true, 2, 2, 1}, {true, 1, 2, 1}, {false, 0, 3, 0},
                 {false, 3, 3, 0}, {false, 2, 2, 1}, {false, 1, 2, 1}},
                h.lines());
}

TEST(GeometryLines, PlanesOtherThanXY) {
    // an x-z plane: x along the chart's x, z along its y
    auto g = geometry({0.5, 0.5}, {1}, {0.25, 0.25}, [](std::uint32_t, std::uint32_t, std::uint32_t) { return 2; });
    ConstructionLinesHandler h;
    ASSERT_TRUE(h.ReadGeometry(*g, {}));
    expectLines({{true, 0, 0.5, 0}, {true, 1, 0.5, 0}, {false, 0, 1, 0}, {false, 0.5, 1, 0}}, h.lines());

    // three dimensions give no lines and keep the old ones
    auto solid = geometry({1, 1}, {1, 1}, {1, 1}, [](std::uint32_t, std::uint32_t, std::uint32_t) { return 0; });
    EXPECT_FALSE(h.ReadGeometry(*solid, {}));
    EXPECT_EQ(4u, h.lines().size());
}

TEST(GeometryLines, OneDimensionOverTime) {
    // one material over three cells, output at 0, 10 and 20 s: a rectangle
    // over both time intervals, time along x
    auto g = geometry({0.1, 0.2, 0.3}, {1}, {1}, [](std::uint32_t, std::uint32_t, std::uint32_t) { return 0; });
    ConstructionLinesHandler h;
    ASSERT_TRUE(h.ReadGeometry(*g, {0, 10, 20}));
    expectLines({{true, 0, 0.6, 0}, {true, 20, 0.6, 0}, {false, 0, 20, 0}, {false, 0.6, 20, 0}}, h.lines());
    EXPECT_EQ("s", h.xUnit().name());
    EXPECT_EQ("m", h.yUnit().name());

    // two materials along y: their boundary is a horizontal line over time
    auto layered = geometry({1}, {0.5, 0.5}, {1}, [](std::uint32_t, std::uint32_t j, std::uint32_t) { return int(j); });
    // (with a single time interval the border edges come twice)
    ASSERT_TRUE(h.ReadGeometry(*layered, {0, 3600}));
    int boundaries = 0;
    for (const KX::Chart2DLine & line : h.lines()) {
        if (line.vertical)
            continue;
        EXPECT_EQ(3600, line.firstEnd);
        EXPECT_EQ(0, line.secondEnd);
        boundaries += line.position == 0.5 ? 1 : 0;
    }
    EXPECT_LE(1, boundaries);
    expectLines({{true, 0, 1, 0}, {true, 3600, 1, 0}},
                std::vector<KX::Chart2DLine>(h.lines().begin(), h.lines().begin() + 2));
    const std::size_t layeredCount = h.lines().size();

    // a single output time gives no interval and no lines
    EXPECT_FALSE(h.ReadGeometry(*g, {0}));
    EXPECT_EQ(layeredCount, h.lines().size());
}

TEST(GeometryLines, ReadFromVersion6Result) {
    TempFolder dir;
    auto g = geometry({0.1, 0.3}, {0.2, 0.2}, {1}, [](std::uint32_t i, std::uint32_t, std::uint32_t) {
        return int(i);
    });
    const std::string file = dir.write("wall.g6a", "geometry");
    g->filename = ZBL::Path(file);
    Dim3DOutp data(0, 0);
    data.setCreator(new morvena_data::FileCreatorQ6File(new DATAIO::DataIO(), g.release(), &data));
    EXPECT_EQ(file, ConstructionLinesHandler::GetConstructionFilePath(&data).str());
    ConstructionLinesHandler h;
    ASSERT_TRUE(h.Read(&data));
    EXPECT_EQ(5u, h.lines().size());
    EXPECT_TRUE(h.path().str().empty());    // only text files are recorded

    std::filesystem::remove(file);
    EXPECT_TRUE(ConstructionLinesHandler::GetConstructionFilePath(&data).str().empty());
    EXPECT_FALSE(h.Read(&data));
}

TEST(ConstructionLineUnits, ConvertedCopies) {
    TempFolder dir;
    ConstructionLinesHandler h;
    ASSERT_TRUE(h.ReadConstructionFile(dir.write("constr.txt", "0 0.2 0.1 1\n0 0.5 0.3 0\n")));
    // millimetres along x, centimetres along y
    expectLines({{true, 100, 20, 0}, {false, 30, 500, 0}}, h.GetLines(ZBL::Unit("mm"), ZBL::Unit("cm")));
    expectLines({{true, 0.1, 0.2, 0}, {false, 0.3, 0.5, 0}}, h.GetLines(ZBL::Unit("m"), ZBL::Unit("m")));
    // the handler keeps its own units
    expectLines({{true, 0.1, 0.2, 0}, {false, 0.3, 0.5, 0}}, h.lines());
    // units of another quantity cannot be related
    EXPECT_THROW(h.GetLines(ZBL::Unit("kg"), ZBL::Unit("m")), ZBL::Exception);
}
