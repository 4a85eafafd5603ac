// The example climate files shipped in examples/climate: they read back in the
// CCD format, are in canonical form, and their values are plausible for a
// temperate site.

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "climate/ClimateDataLoader.h"
#include "climate/ClimateFiles.h"

#include "ClimateTestUtils.h"

using climate_test::TempDir;
using climate_test::readFile;

namespace {

const std::string FOLDER = std::string(MORVENA_SOURCE_DIR) + "/examples/climate/Synthetic_Temperate/";

struct Series {
    std::vector<double> t;
    std::vector<double> v;
    std::string         quantity;
    std::string         unit;
    std::string         comment;
};

Series readExample(const std::string & name) {
    Series s;
    std::string err;
    EXPECT_TRUE(read_CCD(FOLDER + name, s.t, s.v, s.quantity, s.unit, s.comment, err)) << name << ": " << err;
    return s;
}

double mean(const std::vector<double> & v, std::size_t first, std::size_t count) {
    return std::accumulate(v.begin() + static_cast<long>(first), v.begin() + static_cast<long>(first + count), 0.0)
            / static_cast<double>(count);
}

} // namespace


TEST(ExampleClimate, FilesReadBackInCanonicalForm) {
    struct File {
        const char * name;
        const char * quantity;
        const char * unit;
    };
    const File files[] = {
        {"outdoor_temperature.ccd", "TEMPER", "C"},
        {"outdoor_relhum.ccd", "RELHUM", "%"},
        {"outdoor_shortwave_radiation.ccd", "SHWRAD", "W/m2"},
        {"outdoor_direct_radiation.ccd", "DIRRAD", "W/m2"},
        {"outdoor_diffuse_radiation.ccd", "DIFRAD", "W/m2"},
        {"outdoor_rain.ccd", "HORRAIN", "l/m2h"},
        {"outdoor_wind_direction.ccd", "WINDDIR", "Deg"},
        {"outdoor_wind_speed.ccd", "WINDVEL", "m/s"},
        {"indoor_temperature.ccd", "TEMPER", "C"},
        {"indoor_relhum.ccd", "RELHUM", "%"},
    };
    TempDir dir("examples");
    for (const File & f : files) {
        SCOPED_TRACE(f.name);
        Series s = readExample(f.name);
        EXPECT_EQ(s.quantity, f.quantity);
        EXPECT_EQ(s.unit, f.unit);
        EXPECT_EQ(s.comment.rfind("SYNTHETIC CLIMATE DATA", 0), 0u) << s.comment;
        ASSERT_EQ(s.t.size(), 8760u);
        for (std::size_t i = 0; i < s.t.size(); ++i)
            ASSERT_EQ(s.t[i], 3600.0 * static_cast<double>(i));
        // written again by the CCD writer, the file is unchanged
        std::string copy = dir.file(f.name);
        write_CCD(copy, s.t, s.v, s.quantity, s.unit, s.comment);
        EXPECT_TRUE(readFile(copy) == readFile(FOLDER + f.name));
        // and the reader by extension gives the same
        std::vector<double> t, v;
        std::string q, u, err;
        ASSERT_TRUE(read_climate_file(FOLDER + f.name, t, v, q, u, err)) << err;
        EXPECT_EQ(v, s.v);
    }
}


TEST(ExampleClimate, PlausibleOutdoorClimate) {
    Series temp = readExample("outdoor_temperature.ccd");
    Series rh = readExample("outdoor_relhum.ccd");
    Series sw = readExample("outdoor_shortwave_radiation.ccd");
    Series rain = readExample("outdoor_rain.ccd");
    Series wd = readExample("outdoor_wind_direction.ccd");
    Series wv = readExample("outdoor_wind_speed.ccd");
    ASSERT_EQ(temp.v.size(), 8760u);

    // temperate: annual mean 7..12 C, winter cold, summer warm
    double annual = mean(temp.v, 0, 8760);
    EXPECT_GT(annual, 7.0);
    EXPECT_LT(annual, 12.0);
    EXPECT_GT(*std::min_element(temp.v.begin(), temp.v.end()), -30.0);
    EXPECT_LT(*std::max_element(temp.v.begin(), temp.v.end()), 40.0);
    double january = mean(temp.v, 0, 31 * 24);
    double july = mean(temp.v, 181 * 24, 31 * 24);
    EXPECT_GT(july - january, 10.0);
    // daily cycle: afternoons warmer than early mornings over the year
    double at5 = 0, at15 = 0;
    for (int d = 0; d < 365; ++d) {
        at5 += temp.v[static_cast<std::size_t>(d * 24 + 5)];
        at15 += temp.v[static_cast<std::size_t>(d * 24 + 15)];
    }
    EXPECT_GT(at15 / 365, at5 / 365 + 2.0);

    for (double x : rh.v) {
        EXPECT_GE(x, 0.0);
        EXPECT_LE(x, 100.0);
    }

    // no sun at night; the annual sum of a temperate site; more sun in June than in December
    double swSum = 0;
    for (std::size_t i = 0; i < sw.v.size(); ++i) {
        ASSERT_GE(sw.v[i], 0.0);
        if (i % 24 == 0) {
            ASSERT_EQ(sw.v[i], 0.0) << "radiation at midnight, hour " << i;
        }
        swSum += sw.v[i];
    }
    EXPECT_GT(swSum / 1000.0, 800.0);   // kWh/m2a
    EXPECT_LT(swSum / 1000.0, 1400.0);
    EXPECT_GT(mean(sw.v, 151 * 24, 30 * 24), 3 * mean(sw.v, 334 * 24, 31 * 24));

    double rainSum = 0;
    for (double x : rain.v) {
        ASSERT_GE(x, 0.0);
        rainSum += x; // l/m2h over one hour each: mm
    }
    EXPECT_GT(rainSum, 400.0);
    EXPECT_LT(rainSum, 1200.0);

    for (double x : wd.v) {
        ASSERT_GT(x, 0.0);
        ASSERT_LE(x, 360.0);
    }
    for (double x : wv.v)
        ASSERT_GE(x, 0.0);
    double meanSpeed = mean(wv.v, 0, 8760);
    EXPECT_GT(meanSpeed, 1.0);
    EXPECT_LT(meanSpeed, 8.0);
}


// The direct and the diffuse part on the horizontal add up to the global
// radiation; overcast skies give mostly diffuse light (Erbs: at least 16.5 %
// of the global radiation is diffuse), clear summer noons mostly direct.
TEST(ExampleClimate, DirectAndDiffusePartsOfGlobalRadiation) {
    Series sw = readExample("outdoor_shortwave_radiation.ccd");
    Series dir = readExample("outdoor_direct_radiation.ccd");
    Series dif = readExample("outdoor_diffuse_radiation.ccd");
    ASSERT_EQ(sw.v.size(), 8760u);
    ASSERT_EQ(dir.v.size(), 8760u);
    ASSERT_EQ(dif.v.size(), 8760u);
    double direct = 0, diffuse = 0;
    for (std::size_t i = 0; i < sw.v.size(); ++i) {
        ASSERT_GE(dir.v[i], 0.0) << "hour " << i;
        ASSERT_GE(dif.v[i], 0.0) << "hour " << i;
        ASSERT_EQ(dir.v[i] + dif.v[i], sw.v[i]) << "hour " << i;
        if (sw.v[i] >= 50)
            EXPECT_GE(dif.v[i], 0.165 * sw.v[i] - 1) << "hour " << i;
        direct += dir.v[i];
        diffuse += dif.v[i];
    }
    // a temperate site: about half of the yearly radiation is diffuse
    EXPECT_GT(diffuse / (direct + diffuse), 0.35);
    EXPECT_LT(diffuse / (direct + diffuse), 0.75);
}


TEST(ExampleClimate, IndoorClimateFollowsOutdoorTemperature) {
    Series temp = readExample("outdoor_temperature.ccd");
    Series ti = readExample("indoor_temperature.ccd");
    Series rhi = readExample("indoor_relhum.ccd");
    ASSERT_EQ(ti.v.size(), 8760u);
    for (std::size_t i = 0; i < ti.v.size(); ++i) {
        ASSERT_GE(ti.v[i], 20.0);
        ASSERT_LE(ti.v[i], 25.0);
        ASSERT_GE(rhi.v[i], 30.0);
        ASSERT_LE(rhi.v[i], 60.0);
    }
    // 20 C in the cold part of the year, warmer indoors in summer
    EXPECT_EQ(ti.v[15 * 24], 20.0);
    EXPECT_GT(mean(ti.v, 181 * 24, 31 * 24), mean(ti.v, 0, 31 * 24) + 1.0);
    // model check at one hour: indoor humidity from the 24 h mean outdoor temperature
    std::size_t i = 200 * 24 + 12;
    double tm = mean(temp.v, i - 23, 24);
    double expected = 30.0 + 30.0 * std::min(std::max((tm + 10.0) / 30.0, 0.0), 1.0);
    EXPECT_NEAR(rhi.v[i], expected, 0.1); // the file holds the unrounded mean, rounded to 0.1
}


TEST(ExampleClimate, LocationDescription) {
    ZQM::ClimateDataLoader loader;
    loader.readDescriptionCCD(ZBL::Path(FOLDER + "description.xml"));
    EXPECT_EQ(loader.latitude, 50);
    EXPECT_EQ(loader.longitude, 10);
    EXPECT_EQ(loader.altitude, 200);
    EXPECT_EQ(loader.timeZone, 1);
    EXPECT_EQ(loader.city, "DE: Synthetisch Gemaessigt |EN: Synthetic Temperate");
    EXPECT_EQ(loader.country, "DE: Beispielland |EN: Exampleland");
    EXPECT_NE(loader.source.find("Synthetic"), std::string::npos);
}
