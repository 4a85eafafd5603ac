// The sampled function curves, the moisture calculator and the export of
// curves as version-5 result files, on the example materials.

#include <cmath>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "MaterialFixtures.h"
#include "base/Psat.h"
#include "gui/materials/MaterialCalculatorModel.h"
#include "gui/materials/MaterialFunctionCurves.h"
#include "gui/materials/MaterialFunctionsExport.h"
#include "materials/MaterialFunctors.h"
#include "post_processor/data/Dim2DOutp.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

using namespace MORVENA;
using test_materials::example;
typedef MaterialFunctionCurves C;

namespace {

// The factor of the Kelvin relation pc = RT * ln(RH), about 1.354e8 Pa. An RH of 0.5 therefore
// gives about -9.385e7 Pa.
const double RT = 1000.0 * 461.89 * 293.15;

// Collects the curve groups in one map, so a test can look up a key without knowing its group. A
// curve that the material's flags or data rule out is absent from the map, which the count()
// checks below rely on.
C::CurveMap allCurves(const MM::Material & m) {
    C::CurveMap c;
    C::thermalCurves(m, c);
    C::airCurve(m, c);
    C::vapourCurves(m, c);
    C::liquidCurves(m, c);
    C::dlCurve(m, c);
    C::storageCurves(m, c);
    return c;
}

} // namespace

TEST(MaterialCurves, SamplingGivesHundredPointsFromStartToEnd) {
    C::Curve c;
    // 100 points make 99 steps, so the step is 70 / 99 = 0.7071: x[1] is -10 + 0.7071 = -9.2929
    // and x[98] is 60 - 0.7071 = 59.2929.
    C::sampleCurve(-10, 60, [](double x) { return 2 * x; }, c);
    ASSERT_EQ(100u, c.x.size());
    EXPECT_DOUBLE_EQ(-10, c.x[0]);
    EXPECT_NEAR(-9.292929292929, c.x[1], 1e-9);
    EXPECT_NEAR(59.292929292929, c.x[98], 1e-9);
    EXPECT_DOUBLE_EQ(60, c.x[99]);
    EXPECT_DOUBLE_EQ(120, c.y[99]);
    // Start and end are exponents here, so 0 to 12 runs x from 10^0 = 1 to 10^12. The curve still
    // holds the linear samples from above, so the size check also shows that old points are
    // replaced and not appended to.
    C::sampleLogCurve(0, 12, [](double e) { return e; }, c);
    ASSERT_EQ(100u, c.x.size());
    EXPECT_DOUBLE_EQ(1, c.x.front());
    EXPECT_DOUBLE_EQ(1e12, c.x.back());
    EXPECT_DOUBLE_EQ(12, c.y.back()); // the function gets the exponent
}

TEST(MaterialCurves, BrickCurvesFollowTheMaterialData) {
    MaterialDescription brick = example("Brick_1.m6");
    const C::CurveMap c = allCurves(brick);
    for (const auto & k : C::keys()) {
        // This must stay an ASSERT: at() on the next line throws for a missing key, while the
        // ASSERT ends the test naming the key.
        ASSERT_EQ(1u, c.count(k.key)) << k.key;
        EXPECT_EQ(100u, c.at(k.key).x.size()) << k.key;
    }
    // retention table: 0.28 at pC = 1 Pa, the wet end THETA_EFF
    EXPECT_NEAR(0.28, c.at("Thetal(pC)").y.front(), 1e-7);
    EXPECT_DOUBLE_EQ(1e12, c.at("Thetal(pC)").x.back());
    // thermal conductivity of the dry material is LAMBDA = 0.75 W/mK
    EXPECT_NEAR(0.75, c.at("lambda(Thetal)").y.front(), 1e-9);
    EXPECT_DOUBLE_EQ(0.32, c.at("lambda(Thetal)").x.back()); // up to THETA_POR
    EXPECT_DOUBLE_EQ(0.28, c.at("Kl(Thetal)").x.back());     // up to THETA_EFF
    // Kl at THETA_EFF is KLEFF = 3.53e-9 s (last point of lgKl, -8.45223)
    EXPECT_NEAR(std::pow(10.0, -8.45223), c.at("Kl(Thetal)").y.back(), 1e-12);
    // the storage inverse: RH at the dry end is 0, at THETA_EFF 1
    EXPECT_NEAR(0.0, c.at("RH(Thetal)").y.front(), 1e-6);
    EXPECT_NEAR(1.0, c.at("RH(Thetal)").y.back(), 1e-6);
    // Mew(RH) of the dry material is MEW = 12
    EXPECT_NEAR(12.0, c.at("Mew(RH)").y.front(), 0.5);
}

TEST(MaterialCurves, FlagsAndZeroPorosityLeaveCurvesOut) {
    MaterialDescription brick = example("Brick_1.m6");
    // Without THETA_POR the four curves in the loop below are left out; lambda(Thetal), for
    // example, has lost the upper end of its moisture axis. lambda(T) and Mew(RH) run over
    // temperature and relative humidity and stay.
    brick.m_paraStorage[MM::Material::MP_THETA_POR].clear();
    brick.prepareCalculation();
    C::CurveMap c = allCurves(brick);
    for (const char * k : {"lambda(Thetal)", "Kg(Thetal)", "Kv(Thetal)", "Dv(Thetal)"})
        EXPECT_EQ(0u, c.count(k)) << k;
    EXPECT_EQ(1u, c.count("lambda(T)"));
    EXPECT_EQ(1u, c.count("Mew(RH)"));

    MaterialDescription tight = example("Brick_1.m6");
    // An assignment and not an OR: it replaces the flag word, so VAPOR_TIGHT is the single flag
    // set.
    tight.m_identification.flags = MM::MaterialIdentification::VAPOR_TIGHT;
    tight.prepareCalculation();
    c = allCurves(tight);
    std::set<std::string> keys;
    for (const auto & e : c)
        keys.insert(e.first);
    // Comparing the whole set also catches curves that should have gone. Vapour tightness takes
    // away the storage and liquid curves along with the vapour ones, leaving heat and air
    // transport.
    EXPECT_EQ((std::set<std::string>{"lambda(T)", "lambda(Thetal)", "Kg(Thetal)"}), keys);

    MaterialDescription wt = example("Brick_1.m6");
    wt.m_identification.flags = MM::MaterialIdentification::WATER_TIGHT;
    wt.prepareCalculation();
    c = allCurves(wt);
    // Water tightness is narrower than vapour tightness: moisture storage and vapour transport
    // remain, and the liquid conductivity goes in both of its forms, over moisture content and
    // over capillary pressure.
    EXPECT_EQ(1u, c.count("Thetal(pC)"));
    EXPECT_EQ(1u, c.count("Kv(Thetal)"));
    EXPECT_EQ(0u, c.count("Kl(Thetal)"));
    EXPECT_EQ(0u, c.count("Kl(pC)"));
}

TEST(MaterialCurves, AirStorageRunsToTheSaturationVapourContent) {
    EXPECT_NEAR(2337.0, ZBL::f_psat(293.15), 2.0);
    // The saturated vapour content at 293.15 K as a volume of liquid water: 2337 Pa / (1000 *
    // 461.89 * 293.15) = 1.726e-5 m3/m3.
    EXPECT_NEAR(1.7260e-5, C::airThetaMax(), 2e-8);
    MaterialDescription air = example("Brick_1.m6");
    air.m_identification.flags = MM::MaterialIdentification::AIR;
    air.prepareCalculation();
    const C::CurveMap c = allCurves(air);
    EXPECT_NEAR(C::airThetaMax(), c.at("RH(Thetal)").x.back(), 1e-12);
    // Air has its own axis ends: lambda(Thetal) runs to 1 where the brick stops at its THETA_POR
    // of 0.32, and the retention curve ends at 1e10 Pa where the brick's ends at 1e12.
    EXPECT_DOUBLE_EQ(1.0, c.at("lambda(Thetal)").x.back());
    EXPECT_DOUBLE_EQ(1e10, c.at("Thetal(pC)").x.back());
}

TEST(MaterialCurves, ScalingToThetaEffAndItsZeroDivisor) {
    MaterialDescription brick = example("Brick_1.m6");
    C::CurveMap c;
    C::storageCurves(brick, c);
    // The reference values are copied first, because scaleStorageCurves() changes the curves in
    // the map in place.
    const double y0 = c["Thetal(pC)"].y[0];
    const double y5 = c["Thetal(RH)"].y[5];
    const double x1 = c["pC(Thetal)"].x[1];
    // No new preparation or sampling follows; the scaling works on the sampled points. Its factor
    // is the new THETA_EFF over the first y of Thetal(pC), here 0.14 / 0.28 = 0.5. For pC(Thetal)
    // the moisture content is the x axis, so x is scaled there.
    brick.m_paraStorage[MM::Material::MP_THETA_EFF].value = 0.14;
    EXPECT_TRUE(C::scaleStorageCurves(brick, c));
    // the wet end (pC = 1 Pa) becomes THETA_EFF; every content follows
    EXPECT_DOUBLE_EQ(0.14, c["Thetal(pC)"].y[0]);
    EXPECT_NEAR(y5 * 0.14 / y0, c["Thetal(RH)"].y[5], 1e-15);
    EXPECT_NEAR(x1 * 0.14 / y0, c["pC(Thetal)"].x[1], 1e-15);

    // a wet end of 0 cannot be scaled: reported, nothing changed
    c["Thetal(pC)"].y.assign(100, 0.0);
    c["Thetal(RH)"].y.assign(100, 0.5);
    // Created after the successful scaling, so the one entry expected below must come from the
    // refused one.
    test_support::MessageCapture capture;
    EXPECT_FALSE(C::scaleStorageCurves(brick, c));
    EXPECT_DOUBLE_EQ(0.5, c["Thetal(RH)"].y[3]);
    ASSERT_EQ(1u, capture.entries.size());
    EXPECT_EQ(ZBL::MSG_WARNING, capture.entries[0].type);
}

TEST(MaterialCalculator, KelvinRelationAndRefusedInputs) {
    MaterialDescription brick = example("Brick_1.m6");
    MaterialCalculatorModel calc(brick);
    ASSERT_TRUE(calc.hasStorage());
    calc.reset();
    EXPECT_EQ("0 - 0.28", calc.moistureRangeLabel());

    // Entering one quantity derives the others: 50 % gives pc = RT * ln(0.5), and the moisture
    // content is the material's own ThetalFromRH at 0.5.
    ASSERT_TRUE(calc.enter(MaterialCalculatorModel::REL_HUM, "50"));
    EXPECT_NEAR(RT * std::log(0.5), calc.pc(), 1e-3);
    EXPECT_NEAR(-93854244.77, calc.pc(), 0.01);
    EXPECT_DOUBLE_EQ(MM::ThetalFromRH(brick).value(0.5), calc.thetal());

    // ln(0) has no finite value, yet the result must be finite. The expected pressure equals RT *
    // ln(1e-10), so an RH of 0 gives the same pressure as an RH of 1e-10.
    ASSERT_TRUE(calc.enter(MaterialCalculatorModel::REL_HUM, "0"));
    EXPECT_NEAR(-3117770525.35, calc.pc(), 0.01);

    // THETA_80 of the brick file is 0.005: the isotherm at 80 %
    ASSERT_TRUE(calc.enter(MaterialCalculatorModel::REL_HUM, "80"));
    EXPECT_NEAR(0.005, calc.thetal(), 2e-4);

    // The texts of the accepted 80 % entry. Each refused input is compared with this same
    // snapshot, so a refusal that changes a field also shows up in the passes after it.
    const auto before = calc.fieldTexts();
    // The refusals cover pressures beyond the range, a relative humidity above 100 %, a capillary
    // pressure of 0, a moisture content above the 0.28 of the range label, and a text that is no
    // number.
    for (auto input : {std::make_pair(MaterialCalculatorModel::LG_PC, "13"),
                       std::make_pair(MaterialCalculatorModel::PC, "-2e12"),
                       std::make_pair(MaterialCalculatorModel::REL_HUM, "101"),
                       std::make_pair(MaterialCalculatorModel::PC, "0"),
                       std::make_pair(MaterialCalculatorModel::MOISTURE_CONTENT, "0.5"),
                       std::make_pair(MaterialCalculatorModel::SAT_DEGREE, "abc")}) {
        EXPECT_FALSE(calc.enter(input.first, input.second)) << input.second;
        EXPECT_EQ(before, calc.fieldTexts()) << input.second;
    }
    // log(pc) 7 is pc = -1e7 and RH from the Kelvin relation
    ASSERT_TRUE(calc.enter(MaterialCalculatorModel::LG_PC, "7"));
    EXPECT_DOUBLE_EQ(-1e7, calc.pc());
    EXPECT_NEAR(std::exp(-1e7 / RT), calc.rh(), 1e-12);
    EXPECT_EQ("-1e+07", calc.fieldTexts()[MaterialCalculatorModel::PC]);
}

TEST(MaterialCalculator, TightMaterialsShowZeroTransport) {
    MaterialDescription brick = example("Brick_1.m6");
    // The flag has to be set before prepareCalculation() and before the calculator is built on the
    // material, so that the prepared data knows about it. The Kg field then reads "0" and not an
    // empty text.
    brick.m_identification.flags = MM::MaterialIdentification::AIR_TIGHT;
    brick.prepareCalculation();
    MaterialCalculatorModel calc(brick);
    calc.reset();
    EXPECT_EQ("0", calc.fieldTexts()[MaterialCalculatorModel::KG]);

    MaterialDescription none; // never prepared: no moisture storage
    MaterialCalculatorModel empty(none);
    EXPECT_FALSE(empty.hasStorage());
}

TEST(MaterialExport, SafeFolderNames) {
    // One underscore per replaced character, without merging: " (" becomes two and "), " becomes
    // three.
    EXPECT_EQ("Brick__old___type_2", MaterialFunctionsExport::safeFolderName("Brick (old), type 2"));
    // Underscores left at the start are dropped, so "  ../etc" cannot lead out of the export
    // folder. By the same rule a name made of nothing but such characters ends up empty.
    EXPECT_EQ("etc", MaterialFunctionsExport::safeFolderName("  ../etc"));
    EXPECT_EQ("Lime_plaster", MaterialFunctionsExport::safeFolderName("Lime plaster"));
    EXPECT_EQ("", MaterialFunctionsExport::safeFolderName(" _ "));
}

TEST(MaterialExport, WritesVersion5FilesThatTheReaderReadsBack) {
    test_support::TempFolder tmp;
    const ZBL::Path project(tmp.str() + "/p/wall.qpj");
    MaterialDescription plaster = example("LimePlaster_2.m6", "Lime plaster");
    MaterialFunctionsExport exporter;
    ASSERT_TRUE(exporter.setMaterial(&plaster));
    test_support::MessageCapture capture;
    const auto result = exporter.create(project, {"Thetal(pC)", "lambda(T)"});
    EXPECT_FALSE(result.stopped);
    EXPECT_EQ(2, result.written);
    EXPECT_TRUE(capture.entries.empty());
    // The folder is the project path with .qpj replaced by .materials, then the material's safe
    // folder name. The file name keeps the curve key as it is, brackets included.
    const std::string file = tmp.str() + "/p/wall.materials/Lime_plaster/Thetal(pC).out";
    ASSERT_TRUE(std::filesystem::exists(file));

    // A second, independent manager reads the file from disk, so the checks below see what was
    // written and not what the exporter still holds in memory.
    kx_lib::DataManager reader;
    std::string err;
    const int id = reader.addFile(ZBL::Path(file), ZBL::Path(), err);
    ASSERT_GE(id, 0) << err;
    Dim2DOutp * d = reader.data2D(id);
    ASSERT_NE(nullptr, d);
    EXPECT_EQ(100u, d->size());
    // the result format keeps the data set's name as its project text
    // and the units of both axes
    EXPECT_EQ("wall__Lime plaster", d->header().value(2));
    EXPECT_EQ("Pa", d->header().xUnit().name());
    EXPECT_EQ("m3/m3", d->header().valueUnit().name());
    EXPECT_EQ("y in [m3/m3]", d->header().value(11));
    EXPECT_NEAR(1.0, d->xValueAsDouble(0), 1e-9);
    // The data set's name joins the project's base name and the material's name with two
    // underscores. It keeps the blank in "Lime plaster", unlike the folder name.
    EXPECT_EQ("wall__Lime plaster", exporter.dataManager.data2D(exporter.dataManager.dataIds().front())->name());
}

TEST(MaterialExport, VapourTightMaterialAndFailuresAreCounted) {
    test_support::TempFolder tmp;
    MaterialDescription brick = example("Brick_1.m6");
    brick.m_identification.flags = MM::MaterialIdentification::VAPOR_TIGHT;
    MaterialFunctionsExport exporter;
    ASSERT_TRUE(exporter.setMaterial(&brick));
    for (const auto & k : MaterialFunctionsExport::exportOrder()) {
        const std::string key = k.key;
        // Mew(RH) and Kg(Thetal) are on offer for a vapour-tight material, although sampling such
        // a material gives no Mew(RH) curve. That makes Mew(RH) the key that provokes a failure in
        // create() below.
        const bool on = key == "lambda(Thetal)" || key == "lambda(T)" || key == "Mew(RH)" || key == "Kg(Thetal)";
        EXPECT_EQ(on, exporter.enabled(key)) << key;
    }
    test_support::MessageCapture capture;
    // The failing curve must not end the run: lambda(T) is still written, and the result holds one
    // success and one failure.
    const auto result = exporter.create(ZBL::Path(tmp.str() + "/wall.qpj"), {"Mew(RH)", "lambda(T)"});
    EXPECT_EQ(1, result.written);
    ASSERT_EQ(1u, result.failures.size());
    EXPECT_EQ("Cannot create Mew_RH function.\nx-data empty.", result.failures[0]);
    ASSERT_EQ(1u, capture.entries.size());
    EXPECT_EQ(ZBL::MSG_ERROR, capture.entries[0].type);
    EXPECT_EQ("Tfrm_materialFunctionsKurvex::btn_createClick", capture.entries[0].functionId);
    // The second argument is the number of requested curves and gives the "of 2" in the text.
    EXPECT_NE(std::string::npos, MaterialFunctionsExport::resultText(result, 2).find("1 of 2 files written"));
}

TEST(MaterialExport, NothingCheckedCreatesTheFolderAndAPathErrorStops) {
    test_support::TempFolder tmp;
    MaterialDescription brick = example("Brick_1.m6");
    MaterialFunctionsExport exporter;
    ASSERT_TRUE(exporter.setMaterial(&brick));
    // An empty selection is no error: the folder is created and the result text names it, with
    // nothing written into it.
    auto result = exporter.create(ZBL::Path(tmp.str() + "/wall.qpj"), {});
    EXPECT_FALSE(result.stopped);
    EXPECT_TRUE(std::filesystem::is_directory(tmp.str() + "/wall.materials"));
    EXPECT_EQ("Data files for material functions were created in directory:\n" + tmp.str() +
                  "/wall.materials/Brick",
              MaterialFunctionsExport::resultText(result, 0));

    test_support::MessageCapture capture;
    // Without a project path there is no place for the export folder, so the run stops with a
    // message before it creates a curve.
    result = exporter.create(ZBL::Path(), {"lambda(T)"});
    EXPECT_TRUE(result.stopped);
    ASSERT_EQ(1u, capture.entries.size());
    EXPECT_EQ("No valid material or project", capture.entries[0].text);

    // a file where the export folder should be
    std::filesystem::create_directories(tmp.str() + "/q");
    { std::ofstream(tmp.str() + "/q/x.materials") << "x"; }
    result = exporter.create(ZBL::Path(tmp.str() + "/q/x.qpj"), {"lambda(T)"});
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(0, result.written);
    // The capture still holds the message of the empty project path, so the new one is the last
    // entry.
    EXPECT_EQ("Cannot create path: " + tmp.str() + "/q/x.materials", capture.entries.back().text);
}
