// The shipped example projects set up for a calculation without error, and
// the calculation model they give is consistent in itself.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/MorProject.h"
#include "solver/CalculationSetup.h"
#include "tests/solver/SetupFixture.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

using namespace MORVENA;
using namespace MORVENA_SOLVER_LIB;
using setup_test::Calculation;
namespace fs = std::filesystem;

namespace {

/*! The errors that \a rec recorded, each followed by a line feed. */
std::string errorsOf(const test_support::MessageCapture & rec) {
    std::string s;
    for (const std::string & e : rec.errors())
        s += e + "\n";
    return s;
}

struct Example {
    const char *    file;
    std::size_t     elements;
    unsigned int    bandWidth;
};

class ExampleSetup : public ::testing::TestWithParam<Example> {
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
    const fs::path file = tmp.path() / "projects" / GetParam().file;
    ASSERT_EQ(project.read(ZBL::Path(file.string()), err), 0) << err;

    Calculation calc;
    try {
        calc.setup(project);
        prepare_calculation(project.init.balanceEquations.to_ulong(), calc.materials, calc.climateConds,
                            project.placeholders);
    }
    catch (ZBL::Exception & ex) {
        FAIL() << ex.what() << "\n" << errorsOf(rec);
    }
    EXPECT_EQ(errorsOf(rec), "");
    EXPECT_TRUE(fs::is_directory(calc.outputDir.str()));
    EXPECT_EQ(calc.elements.size(), GetParam().elements);
    EXPECT_EQ(calc.bandWidth, GetParam().bandWidth);
    EXPECT_FALSE(calc.rowWise);
    EXPECT_FALSE(calc.sides.empty());
    EXPECT_EQ(calc.contactParameters.size(), calc.sides.size());
    for (std::size_t n = 0; n < calc.elements.size(); ++n) {
        const MorElement & e = calc.elements[n];
        EXPECT_EQ(e.number, static_cast<int>(n));
        ASSERT_NE(e.material, nullptr);
        EXPECT_GT(e.volume, 0);
    }
    for (std::size_t n = 0; n < calc.sides.size(); ++n) {
        const MorSide & s = calc.sides[n];
        EXPECT_EQ(s.number, static_cast<int>(n));
        ASSERT_TRUE(s.element1 != nullptr || s.element2 != nullptr);
        if (s.element1 == nullptr || s.element2 == nullptr) {
            EXPECT_FALSE(s.boundaryConds.empty());
        }
    }
    for (const MorOutputFile & f : calc.outputFiles) {
        EXPECT_NE(f.format, nullptr);
        EXPECT_NE(f.gridPtr, nullptr);
        EXPECT_EQ(f.path.str(), (calc.outputDir / f.name).str());
        EXPECT_TRUE(f.elements.size() + f.sides.size() > 0) << f.name;
    }
    EXPECT_EQ(calc.fieldConds.back().type, MorFieldCond::VOCADSORPTION);
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleSetup,
                         ::testing::Values(Example{"BrickWall_InteriorInsulation.qpj", 22, 1},
                                           // 16 x 16 cells, the room quarter of 6 x 6 cells empty
                                           Example{"WallCorner_2D.qpj", 220, 16}));
