/*
 * Runs the shipped example materials through the material reader and checks the results. One
 * helper lists the .m6 files in sorted order and another returns a file's bytes. The tests load
 * each listed file afresh and share no state. Between them they cover the round trip through read
 * and write, the agreement of single parameters with the spline curves, and the rise of water
 * content with liquid pressure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "base/Path.h"

#include "materials/Material.h"

namespace fs = std::filesystem;

namespace {

// Opened in binary mode so that line endings reach the comparison unchanged.
std::string readFile(const fs::path & p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The iterator throws if the folder does not exist, which fails the calling test.
std::vector<fs::path> exampleFiles() {
    std::vector<fs::path> files;
    for (auto & e : fs::directory_iterator(fs::path(MORVENA_SOURCE_DIR) / "examples" / "materials"))
        if (e.path().extension() == ".m6")
            files.push_back(e.path());
    // Directory iteration has no defined order; sorting keeps the sequence of checks the same on
    // each machine.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

TEST(ExampleMaterials, allLoadAndAreWrittenByThisCode) {
    std::vector<fs::path> files = exampleFiles();
    // The count is exact, so adding or removing an .m6 file means changing this number too.
    ASSERT_EQ(6u, files.size());
    // The process id keeps test processes running at the same time out of each other's folder.
    const fs::path tmp = fs::temp_directory_path() / ("morvena_example_materials_" + std::to_string(::getpid()));
    fs::create_directories(tmp);
    for (const fs::path & f : files) {
        SCOPED_TRACE(f.filename().string());
        MM::Material m;
        ASSERT_NO_THROW(m.read(ZBL::Path(f.string())));
        EXPECT_EQ(6, m.m_versionMajor);
        EXPECT_EQ(1, m.m_versionMinor);
        EXPECT_GT(m.m_id, 0);
        EXPECT_EQ(0, m.m_directions);
        EXPECT_FALSE(m.m_identification.name.string("en", false).empty());
        EXPECT_FALSE(m.m_identification.name.string("de", false).empty());
        EXPECT_NE(0, m.m_identification.category.ids[0]);

        // writing the material again gives the same file
        const fs::path copy = tmp / f.filename();
        m.write(ZBL::Path(copy.string()));
        // Compares byte for byte: an example edited by hand must keep the exact layout and number
        // format that write() produces.
        EXPECT_EQ(readFile(f), readFile(copy));
    }
    fs::remove_all(tmp);
}

TEST(ExampleMaterials, valuesAreConsistent) {
    // Kelvin equation at 80 % relative humidity and 293.15 K: 0.2231 * 1000 * 461.89 * 293.15 is
    // about 3.02e7 Pa, so pc80 is about 7.48. The logarithm is needed because the retention curve
    // has log10 of the capillary pressure as its x axis.
    const double pc80 = std::log10(-std::log(0.8) * 1000 * 461.89 * 293.15);
    for (const fs::path & f : exampleFiles()) {
        SCOPED_TRACE(f.filename().string());
        MM::Material m;
        m.read(ZBL::Path(f.string()));
        for (int p : {MM::Material::MP_RHO, MM::Material::MP_CE, MM::Material::MP_THETA_POR,
                      MM::Material::MP_THETA_EFF, MM::Material::MP_THETA_80})
            EXPECT_FALSE(m.m_paraStorage[p].name.empty()) << p;
        for (int p : {MM::Material::MP_LAMBDA, MM::Material::MP_MEW, MM::Material::MP_KG})
            EXPECT_FALSE(m.m_paraTransport[p].name.empty()) << p;
        const double thetaEff = m.m_paraStorage[MM::Material::MP_THETA_EFF].value;
        const double thetaPor = m.m_paraStorage[MM::Material::MP_THETA_POR].value;
        const double theta80 = m.m_paraStorage[MM::Material::MP_THETA_80].value;
        EXPECT_LT(thetaEff, thetaPor);
        EXPECT_LT(theta80, thetaEff);
        EXPECT_GT(m.m_paraTransport[MM::Material::MP_LAMBDA].value, 0.01);
        EXPECT_LT(m.m_paraTransport[MM::Material::MP_LAMBDA].value, 3);

        // the retention curve starts at THETA_EFF, falls to 0 and meets THETA_80
        const ZBL::LinearSpline & mrc = m.m_moistureStorage.functions[MM::MoistureStorage::F_THETA_L_PC_DE];
        // An assertion that ends the test, since front() and back() below need a filled spline.
        ASSERT_GT(mrc.size(), 10u);
        EXPECT_DOUBLE_EQ(0, mrc.x().front());
        EXPECT_DOUBLE_EQ(thetaEff, mrc.y().front());
        EXPECT_EQ(0, mrc.y().back());
        for (std::size_t i = 1; i < mrc.size(); ++i)
            EXPECT_LT(mrc.y()[i], mrc.y()[i - 1]) << i;
        // The tolerance is relative: a THETA_80 of 0.02 allows a deviation of 0.001.
        EXPECT_NEAR(theta80, mrc.value(pc80), 0.05 * theta80);

        // capillary-active materials carry a liquid conductivity that ends at KLEFF
        const ZBL::LinearSpline & lgKl = m.m_moistureTransport[0].functions[MM::MoistureTransport::F_LGKL_THETA_L];
        if (m.m_identification.flags & MM::MaterialIdentification::WATER_TIGHT) {
            EXPECT_TRUE(lgKl.empty());
        }
        else {
            ASSERT_FALSE(lgKl.empty());
            EXPECT_NEAR(thetaEff, lgKl.x().back(), 1e-12);
            // The curve stores log10 of the conductivity, so KLEFF is converted before comparing.
            EXPECT_NEAR(std::log10(m.m_paraTransport[MM::Material::MP_KLEFF].value), lgKl.y().back(), 1e-4);
            for (std::size_t i = 1; i < lgKl.size(); ++i)
                EXPECT_GT(lgKl.y()[i], lgKl.y()[i - 1]) << i;
        }
    }
}

// The water content must never fall while the liquid pressure rises: a
// negative moisture capacity anywhere between oven-dry and saturation stops
// the time integration. Checked on a dense logarithmic grid over the spline
// range and on a fine linear grid over the wet end (the last 100 Pa).
TEST(ExampleMaterials, retentionNeverFallsAsLiquidPressureRises) {
    for (const fs::path & f : exampleFiles()) {
        SCOPED_TRACE(f.filename().string());
        MM::Material m;
        m.read(ZBL::Path(f.string()));
        const MM::MoistureStorage & ms = m.m_moistureStorage;
        std::vector<double> pl;
        // Runs from -1e10 Pa up to just below -100 Pa, where the linear grid takes over; pl must
        // stay in ascending order for the comparison of neighbours.
        for (double pC = 10; pC > 2; pC -= 0.001)
            pl.push_back(-std::pow(10.0, pC));
        for (double x = -100; x < 0; x += 0.01)
            pl.push_back(x);
        // Adding 0.01 repeatedly gathers rounding errors, so saturation is appended as an exact 0.
        pl.push_back(0);
        double previous = ms.Thetal_pl(pl.front(), 293.15);
        for (std::size_t i = 1; i < pl.size(); ++i) {
            const double theta = ms.Thetal_pl(pl[i], 293.15);
            // Equal neighbours are allowed, as on a flat stretch of the curve.
            ASSERT_GE(theta, previous) << "at pl = " << pl[i] << " Pa";
            previous = theta;
        }
        // After the loop, previous holds the water content at pl = 0.
        EXPECT_DOUBLE_EQ(m.m_paraStorage[MM::Material::MP_THETA_EFF].value, previous);
    }
}
