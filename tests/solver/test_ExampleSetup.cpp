// The shipped example projects set up for a calculation without error, and
// the calculation model they give is consistent in itself.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/MorProject.h"
#include "solver/CalculationSetup.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

using namespace MORVENA;
using namespace MORVENA_SOLVER_LIB;
namespace fs = std::filesystem;

namespace {

/*! The errors that \a rec recorded, each followed by a line feed. */
std::string errorsOf(const test_support::MessageCapture & rec) {
    std::string s;
    for (const std::string & e : rec.errors())
        s += e + "\n";
    return s;
}

class ExampleSetup : public ::testing::TestWithParam<const char *> {
protected:
    // the examples are copied, so that their output folders are made in a
    // temporary place and not in the source tree
    void SetUp() override {
        const fs::path src = fs::path(MORVENA_SOURCE_DIR) / "examples";
        for (const char * sub : {"projects", "materials", "climate"})
            fs::copy(src / sub, tmp.path() / sub, fs::copy_options::recursive);
    }

    const test_support::TempFolder tmp{"example_setup"};
};

} // namespace


TEST_P(ExampleSetup, SetsUpAndPreparesWithoutError) {
    test_support::MessageCapture rec;
    MorProject project;
    std::string err;
    const fs::path file = tmp.path() / "projects" / GetParam();
    ASSERT_EQ(project.read(ZBL::Path(file.string()), err), 0) << err;

    std::vector<MaterialDescription> materials;
    std::vector<MorWallData> wallData;
    std::vector<MorClimateCond> climateConds;
    std::vector<MorBoundaryCond> boundaryConds;
    std::vector<MorInitialCond> initialConds;
    std::vector<MorFieldCond> fieldConds;
    std::vector<MorContactCond> contactConds;
    std::vector<MorOutputFormat> outputFormats;
    std::vector<MorOutputFile> outputFiles;
    std::vector<MorOutputGrid> outputGrids;
    std::vector<MorElement> elements;
    std::vector<MorSide> sides;
    std::vector<std::vector<double> > contactParameters;
    unsigned int bandWidth = 0;
    bool rowWise = false;
    ZBL::Path outputDir;
    try {
        setup_calculation(project, materials, wallData, climateConds, boundaryConds, initialConds, fieldConds,
                          contactConds, outputFormats, outputFiles, outputGrids, elements, sides, contactParameters,
                          bandWidth, rowWise, outputDir);
        prepare_calculation(project.init.balanceEquations.to_ulong(), materials, climateConds, project.placeholders);
    }
    catch (ZBL::Exception & ex) {
        FAIL() << ex.what() << "\n" << errorsOf(rec);
    }
    EXPECT_EQ(errorsOf(rec), "");
    EXPECT_TRUE(fs::is_directory(outputDir.str()));
    EXPECT_FALSE(elements.empty());
    EXPECT_FALSE(sides.empty());
    EXPECT_EQ(contactParameters.size(), sides.size());
    for (std::size_t n = 0; n < elements.size(); ++n) {
        const MorElement & e = elements[n];
        EXPECT_EQ(e.number, static_cast<int>(n));
        ASSERT_NE(e.material, nullptr);
        EXPECT_GT(e.volume, 0);
    }
    for (std::size_t n = 0; n < sides.size(); ++n) {
        const MorSide & s = sides[n];
        EXPECT_EQ(s.number, static_cast<int>(n));
        ASSERT_TRUE(s.element1 != nullptr || s.element2 != nullptr);
        if (s.element1 == nullptr || s.element2 == nullptr)
            EXPECT_FALSE(s.boundaryConds.empty());
    }
    for (const MorOutputFile & f : outputFiles) {
        EXPECT_NE(f.format, nullptr);
        EXPECT_NE(f.gridPtr, nullptr);
        EXPECT_EQ(f.path.str(), (outputDir / f.name).str());
        EXPECT_TRUE(f.elements.size() + f.sides.size() > 0) << f.name;
    }
    EXPECT_EQ(fieldConds.back().type, MorFieldCond::VOCADSORPTION);
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleSetup,
                         ::testing::Values("BrickWall_InteriorInsulation.qpj", "WallCorner_2D.qpj"));
