// Reading foreign climate data by configuration, plausibility checks and the
// conversion into CCD files.

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "climate/ClimateConfig.h"
#include "climate/ClimateConversion.h"
#include "climate/ClimateData.h"
#include "climate/ClimateFiles.h"

#include "ClimateTestUtils.h"

using climate_test::TempDir;
using climate_test::readFile;
using climate_test::writeFile;

namespace {

const char * const SAMPLE_CONFIG =
        "<Name>Test hourly\n"
        "<Extension>dat\n"
        "<HeaderBegin>1\n"
        "Station 20 - Station\n"
        "<Location>Station\n"
        "<HeaderEnd>\n"
        "<Data>0\n"
        "Temp 6 C10 Temper\n"
        "Leer 2\n"
        "RH 4 % RelHum\n";

const char * const SAMPLE_DATA =
        "Berlin-Tempelhof\n"
        "   215    65\n"
        "   198    70\n";

CCONF::ClimateConfig configFromText(const TempDir & dir, const std::string & text) {
    std::string p = dir.file("test.cfg");
    writeFile(p, text);
    return CCONF::ClimateConfig(ZBL::Path(p));
}

/*! A column with the given key, unit and values (day and hour counters as a data reading gives them). */
CCONF::ClimateData column(const std::string & name, const std::string & unit, const std::string & key,
                          const std::vector<double> & values)
{
    CCONF::ClimateData c(CCONF::ClimateConfigElement(name + " 5 " + unit + " " + key, 0));
    for (std::size_t i = 0; i < values.size(); ++i)
        c.values.push_back(CCONF::ClimateData::Data(values[i], static_cast<int>(i / 24), static_cast<int>(i % 24) + 1));
    return c;
}

std::vector<double> valuesOf(const CCONF::ClimateData & c) {
    std::vector<double> v;
    for (const CCONF::ClimateData::Data & d : c.values)
        v.push_back(d.value);
    return v;
}

void expectValuesNear(const std::vector<double> & actual, const std::vector<double> & expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9) << "index " << i;
}

} // namespace


TEST(ClimateConversion, SampleEndToEnd) {
    TempDir dir("conv_sample");
    CCONF::ClimateConfig cfg = configFromText(dir, SAMPLE_CONFIG);
    std::string foreign = dir.file("berlin.dat");
    writeFile(foreign, SAMPLE_DATA);
    std::filesystem::create_directory(dir.file("out"));
    ZBL::Path out(dir.file("out"));

    std::string err;
    ASSERT_TRUE(CCONF::convertClimateFile(cfg, ZBL::Path(foreign), out, err)) << err;
    EXPECT_EQ(err, "Unit C10 found.\nNot enough values for hourly data over a year in Temp.\n"
                   "Not enough values for hourly data over a year in RH.\n");
    EXPECT_EQ(readFile(dir.file("out/Temper.ccd")),
              "# Converted climate fileBerlin-Tempelhof\n# Berlin-Tempelhof\n\nTEMPER   C\n\n"
              "0 1:00:00 21.5\n0 2:00:00 19.8\n");
    EXPECT_EQ(readFile(dir.file("out/RelHum.ccd")),
              "# Converted climate fileBerlin-Tempelhof\n# Berlin-Tempelhof\n\nRELHUM   %\n\n"
              "0 1:00:00 65\n0 2:00:00 70\n");
    EXPECT_EQ(cfg.header().location(), "Berlin-Tempelhof");
    // nothing else (no temporary file) is left in the output folder
    std::vector<std::string> entries;
    for (const auto & e : std::filesystem::directory_iterator(dir.file("out")))
        entries.push_back(e.path().filename().string());
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"RelHum.ccd", "Temper.ccd"}));

    // the converted file reads back by the CCD rules
    std::vector<double> t, v;
    std::string q, u, comment;
    ASSERT_TRUE(read_CCD(dir.file("out/Temper.ccd"), t, v, q, u, comment, err)) << err;
    EXPECT_EQ(t, (std::vector<double>{3600, 7200}));
    EXPECT_EQ(q, "TEMPER");
    EXPECT_EQ(u, "C");
    EXPECT_EQ(comment, "Converted climate fileBerlin-Tempelhof\nBerlin-Tempelhof");
}


TEST(ClimateConversion, ReadDataLines) {
    TempDir dir("conv_lines");
    // complete, incomplete (a gap of 3), complete of width 0, complete
    CCONF::ClimateConfig cfg = configFromText(dir, "<Data>0\nA 4 C KA\nGap 3\nZero 0 C KZ\nLeer 1\nB 7 C KB\n");
    std::istringstream in("  12xxx 1.#QNAN\n    xxx 12.5abc\n 1.5xxx  \n");
    std::vector<CCONF::ClimateData> data;
    std::string err = "old";
    ASSERT_TRUE(CCONF::readClimateDataLines(in, cfg, data, err)) << err;
    EXPECT_EQ(err, "");
    ASSERT_EQ(data.size(), 3u);
    EXPECT_EQ(data[0].element.key, "KA");
    EXPECT_EQ(data[2].element.key, "KB");
    EXPECT_EQ(valuesOf(data[0]), (std::vector<double>{12, 0, 1.5}));
    EXPECT_EQ(valuesOf(data[1]), (std::vector<double>{0, 0, 0}));
    ASSERT_EQ(data[2].values.size(), 3u);
    EXPECT_TRUE(std::isnan(data[2].values[0].value));
    EXPECT_EQ(data[2].values[1].value, 12.5);
    EXPECT_EQ(data[2].values[2].value, 0) << "an empty field at the line end reads 0";

    // counters: line 24 is day 0 hour 24, line 25 day 1 hour 1, 8760 lines end with day 364 hour 24;
    // a last line without line feed is not read
    CCONF::ClimateConfig cfg2 = configFromText(dir, "<Data>0\nA 4 C KA\n");
    std::string text;
    for (int i = 0; i < 8760; ++i)
        text += std::to_string(i % 100) + "\n";
    text += "99";
    std::istringstream in2(text);
    ASSERT_TRUE(CCONF::readClimateDataLines(in2, cfg2, data, err)) << err;
    ASSERT_EQ(data.size(), 1u);
    ASSERT_EQ(data[0].values.size(), 8760u);
    EXPECT_EQ(data[0].values[0].day, 0);
    EXPECT_EQ(data[0].values[0].hour, 1);
    EXPECT_EQ(data[0].values[23].day, 0);
    EXPECT_EQ(data[0].values[23].hour, 24);
    EXPECT_EQ(data[0].values[24].day, 1);
    EXPECT_EQ(data[0].values[24].hour, 1);
    EXPECT_EQ(data[0].values[8759].day, 364);
    EXPECT_EQ(data[0].values[8759].hour, 24);

    // a configuration without complete elements reads the whole file and gives no columns
    CCONF::ClimateConfig cfg3 = configFromText(dir, "<Data>0\nGap 3\n");
    std::istringstream in3("abc\ndef\n");
    ASSERT_TRUE(CCONF::readClimateDataLines(in3, cfg3, data, err)) << err;
    EXPECT_TRUE(data.empty());
}


TEST(ClimateConversion, ReadDataLineErrors) {
    TempDir dir("conv_line_errors");
    CCONF::ClimateConfig cfg = configFromText(dir, "<Data>0\nT 4 C Temper\nR 4 % RelHum\n");
    std::vector<CCONF::ClimateData> data;
    std::string err;

    std::istringstream in(" abc  50\n");
    EXPECT_FALSE(CCONF::readClimateDataLines(in, cfg, data, err));
    EXPECT_EQ(err, "Error while converting Temper\nday: 0 hour: 1 val: abc");

    // columns before the failing one hold the value of the failing line
    std::istringstream in2("  20  50\n  21 xyz\n");
    EXPECT_FALSE(CCONF::readClimateDataLines(in2, cfg, data, err));
    EXPECT_EQ(err, "Error while converting RelHum\nday: 0 hour: 2 val: xyz");
    EXPECT_EQ(data[0].values.size(), 2u);
    EXPECT_EQ(data[1].values.size(), 1u);

    // a line that ends before a later column starts
    std::istringstream in3("  20  50\n\n");
    EXPECT_THROW(CCONF::readClimateDataLines(in3, cfg, data, err), std::out_of_range);

    // a header that cannot be read
    CCONF::ClimateConfig cfg2 = configFromText(dir, "<HeaderBegin>1\n&Station 20\n<HeaderEnd>\n<Data>0\nT 4 C Temper\n");
    std::istringstream in4("Berlin\n  20\n");
    EXPECT_FALSE(CCONF::readClimateDataLines(in4, cfg2, data, err));
    EXPECT_EQ(err, "Mandatory name: \"Station\" not found in line0.\n");
    ASSERT_EQ(data.size(), 1u);
    EXPECT_TRUE(data[0].values.empty());
}


TEST(ClimateConversion, Checks) {
    struct Case {
        const char *        what;
        std::string         unit, key;
        std::vector<double> values;
        std::string         unitAfter;
        std::vector<double> expected;
        std::string         message;
    };
    const std::string notEnough = "Not enough values for hourly data over a year in X.\n";
    const Case cases[] = {
        {"cloud eighths", "-", "CloudCover", {0, 9, 4}, "---", {0, 0.25, 0.5}, "1 errors in cloud cover.\n"},
        {"cloud tenths", "10", "CloudCover", {0, 11, 9}, "---", {0, 0.45, 0.9}, "1 errors in cloud cover.\n"},
        {"cloud run", "-", "CloudCover", {0, 9, 9, 6}, "---", {0, 0.25, 0.5, 0.75}, "2 errors in cloud cover.\n"},
        {"cloud ends", "-", "CloudCover", {9, 4, 9}, "---", {0, 0.5, 0}, "2 errors in cloud cover.\n"},
        {"cloud single", "-", "CloudCover", {9}, "---", {0}, "1 errors in cloud cover.\n"},
        {"wind", "Deg", "WindDir", {10, 999, 30}, "Deg", {10, 20, 30}, "1 errors in wind direction.\n"},
        {"wind north", "Deg", "WindDir", {0, 999, 0}, "Deg", {0, 360, 0}, "1 errors in wind direction.\n"},
        {"wind run", "Deg", "WindDir", {10, 999, 999, 40}, "Deg", {10, 20, 30, 40}, "2 errors in wind direction.\n"},
        {"wind run over north", "Deg", "WindDir", {350, 999, 999, 20}, "Deg", {360, 10, 20, 20}, ""},
        {"wind ends", "Deg", "WindDir", {999, 999, 90}, "Deg", {0, 45, 90}, "2 errors in wind direction.\n"},
        {"temperature tenths", "C10", "Temper", {215, -12}, "C", {21.5, -1.2}, "Unit C10 found.\n"},
        {"wind speed tenths", "m/s10", "WindVel", {15}, "m/s", {1.5}, "Unit m/s10 found.\n"},
        {"millibar", "mBar", "TotPr", {1013}, "hPa", {1013}, ""},
        {"wind direction in tenths", "C10", "WindDir", {100, 999, 200}, "C", {10, 15, 20},
         "1 errors in wind direction.\nUnit C10 found.\n"},
    };
    for (const Case & cs : cases) {
        if (std::string(cs.what) == "wind run over north") {
            // 350 -> 20 along the short way over north: thirds of 30 degrees
            std::vector<CCONF::ClimateData> data{column("X", cs.unit, cs.key, cs.values)};
            std::string msg;
            CCONF::checkClimateData(data, msg);
            expectValuesNear(valuesOf(data[0]), {350, 360, 10, 20});
            continue;
        }
        std::vector<CCONF::ClimateData> data{column("X", cs.unit, cs.key, cs.values)};
        std::string msg = "old";
        bool ok = CCONF::checkClimateData(data, msg);
        EXPECT_FALSE(ok) << cs.what;
        EXPECT_EQ(msg, cs.message + notEnough) << cs.what;
        EXPECT_EQ(data[0].element.unit, cs.unitAfter) << cs.what;
        SCOPED_TRACE(cs.what);
        expectValuesNear(valuesOf(data[0]), cs.expected);
    }

    // an empty list: true and no text
    std::vector<CCONF::ClimateData> none;
    std::string msg = "old";
    EXPECT_TRUE(CCONF::checkClimateData(none, msg));
    EXPECT_EQ(msg, "");

    // a full year without findings; a leap year is reported; two C10 columns give two lines
    std::vector<CCONF::ClimateData> data{column("T", "C", "Temper", std::vector<double>(8760, 5.0))};
    EXPECT_TRUE(CCONF::checkClimateData(data, msg));
    EXPECT_EQ(msg, "");
    data = {column("T", "C", "Temper", std::vector<double>(8784, 5.0))};
    EXPECT_FALSE(CCONF::checkClimateData(data, msg));
    EXPECT_EQ(msg, "Not enough values for hourly data over a year in T.\n");
    data = {column("T1", "C10", "Temper", std::vector<double>(8760, 5.0)),
            column("T2", "C10", "Temper2", std::vector<double>(8760, 5.0))};
    EXPECT_FALSE(CCONF::checkClimateData(data, msg));
    EXPECT_EQ(msg, "Unit C10 found.\nUnit C10 found.\n");
}


TEST(ClimateConversion, WrittenFiles) {
    TempDir dir("conv_written");
    // header lines without location pattern; a key outside the table; 48 data lines
    CCONF::ClimateConfig cfg = configFromText(dir,
            "<HeaderBegin>1\nStation 20\n<HeaderEnd>\n<Data>0\nR 8 mm Rain\nP 9 Pa TotPr\n");
    std::string text = "Some header line\n";
    for (int i = 0; i < 48; ++i) {
        char line[64];
        std::snprintf(line, sizeof(line), "%8.1f%9.0f\n", i * 0.5, i == 0 ? 101325.0 : 1234567.0);
        text += line;
    }
    std::string foreign = dir.file("a.dat");
    writeFile(foreign, text);
    std::filesystem::create_directory(dir.file("out"));
    std::string err;
    ASSERT_TRUE(CCONF::convertClimateFile(cfg, ZBL::Path(foreign), ZBL::Path(dir.file("out")), err)) << err;
    std::string rain = readFile(dir.file("out/Rain.ccd"));
    const std::string rainStart = "# Converted climate file\n# \n\nRain   mm\n\n0 1:00:00 0\n0 2:00:00 0.5\n";
    EXPECT_EQ(rain.substr(0, rainStart.size()), rainStart);
    std::string pressure = readFile(dir.file("out/TotPr.ccd"));
    EXPECT_NE(pressure.find("GASPRESS   Pa\n\n0 1:00:00 101325\n0 2:00:00 1.23457e+06\n"), std::string::npos);
    EXPECT_NE(pressure.find("\n1 24:00:00 1.23457e+06\n"), std::string::npos);

    std::vector<double> t, v;
    std::string q, u, comment;
    ASSERT_TRUE(read_CCD(dir.file("out/Rain.ccd"), t, v, q, u, comment, err)) << err;
    ASSERT_EQ(t.size(), 48u);
    EXPECT_EQ(t.front(), 3600);
    EXPECT_EQ(t.back(), 172800);
    EXPECT_EQ(v[3], 1.5);
}


TEST(ClimateConversion, DriverErrors) {
    TempDir dir("conv_errors");
    std::filesystem::create_directory(dir.file("out"));
    ZBL::Path out(dir.file("out"));
    std::string foreign = dir.file("berlin.dat");
    writeFile(foreign, SAMPLE_DATA);
    std::string err;

    struct Case {
        const char *    what;
        std::string     config;
        std::string     file;
        std::string     message;
    };
    const std::string missing = dir.file("missing.dat");
    const Case cases[] = {
        {"no elements", "<Name>x\n<Data>0\n", missing, "Configuration not valid"},
        {"missing file with location", SAMPLE_CONFIG, missing, "Cannot open climate file"},
        {"missing file", "<Data>0\nT 6 C Temper\n", missing, "Cannot open climate file"},
        {"folder as file", "<Data>0\nT 6 C Temper\n", dir.str(), "Cannot open climate file"},
        {"header fails", "<HeaderBegin>1\n&Station 20\n<Location>Station\n<HeaderEnd>\n<Data>0\nT 6 C Temper\n",
         foreign, "Cannot read header of climate file"},
        {"conversion fails", "<Data>0\nT 6 C Temper\n", foreign,
         "Error while converting Temper\nday: 0 hour: 1 val: Berlin"},
        {"line too short", "<HeaderBegin>1\nS 20\n<HeaderEnd>\n<Data>0\nT 6 C Temper\nLeer 20\nR 4 % RelHum\n",
         foreign, "Data line 1 (day 0, hour 1) has only 12 characters, but column 'RelHum' starts at character 27."},
        {"key with a path", "<Data>0\nT 6 C ../x\n", foreign,
         "Invalid key '../x' of column 'T': the key names the output file and must be a plain file name."},
        {"key with a folder", "<Data>0\nT 6 C a/b\n", foreign,
         "Invalid key 'a/b' of column 'T': the key names the output file and must be a plain file name."},
        {"key with a backslash", "<Data>0\nT 6 C a\\b\n", foreign,
         "Invalid key 'a\\b' of column 'T': the key names the output file and must be a plain file name."},
        {"empty key", "<Data>0\nT 6 C &\n", foreign,
         "Invalid key '' of column 'T': the key names the output file and must be a plain file name."},
        {"duplicate key", "<Data>0\nT 6 C Temper\nU 6 C Temper\n", foreign,
         "Duplicate key 'Temper': two columns would write the same file."},
    };
    for (const Case & cs : cases) {
        CCONF::ClimateConfig cfg = configFromText(dir, cs.config);
        err = "old";
        EXPECT_FALSE(CCONF::convertClimateFile(cfg, ZBL::Path(cs.file), out, err)) << cs.what;
        EXPECT_EQ(err, cs.message) << cs.what;
        EXPECT_TRUE(std::filesystem::is_empty(dir.file("out"))) << cs.what;
    }

    // an output folder that does not exist: failure, not success
    CCONF::ClimateConfig cfg = configFromText(dir, SAMPLE_CONFIG);
    std::string noFolder = dir.file("no_such_folder");
    EXPECT_FALSE(CCONF::convertClimateFile(cfg, ZBL::Path(foreign), ZBL::Path(noFolder), err));
    EXPECT_EQ(err, "Cannot write climate file '" + noFolder + "/Temper.ccd'");

    // a file that cannot be replaced: no file of the conversion is replaced
    writeFile(dir.file("out/Temper.ccd"), "old temperature");
    std::filesystem::create_directories(dir.file("out/RelHum.ccd/inside"));
    EXPECT_FALSE(CCONF::convertClimateFile(cfg, ZBL::Path(foreign), out, err));
    EXPECT_EQ(err, "Cannot write climate file '" + dir.file("out/RelHum.ccd") + "'");
    EXPECT_EQ(readFile(dir.file("out/Temper.ccd")), "old temperature");
}
