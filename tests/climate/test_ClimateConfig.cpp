// Climate import configurations, their elements and the header description.

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Message.h"

#include "climate/ClimateConfig.h"
#include "climate/ClimateConfigUtils.h"
#include "climate/ClimateHeader.h"

#include "ClimateTestUtils.h"

using climate_test::MessageCollector;
using climate_test::TempDir;
using climate_test::writeFile;

namespace {

const char * const SAMPLE_CONFIG =
        "<Name>Test hourly\n"
        "<Manual>Hourly test data in tenths of a degree\n"
        "<Extension> DAT \n"
        "<HeaderBegin>1\n"
        "Station 20 - Station\n"
        "<Location>Station\n"
        "<HeaderEnd>\n"
        "<Data>0\n"
        "Temp 6 C10 Temper\n"
        "Leer 2\n"
        "RH 4 % RelHum\n";

CCONF::ClimateConfig configFromText(const TempDir & dir, const std::string & text) {
    std::string p = dir.file("test.cfg");
    writeFile(p, text);
    return CCONF::ClimateConfig(ZBL::Path(p));
}

} // namespace


TEST(ClimateConfig, ReadSample) {
    TempDir dir("cfg_sample");
    CCONF::ClimateConfig cfg = configFromText(dir, SAMPLE_CONFIG);
    EXPECT_EQ(cfg.name(), "Test hourly");
    EXPECT_EQ(cfg.manual(), "Hourly test data in tenths of a degree");
    EXPECT_EQ(cfg.extension(), "dat");
    EXPECT_EQ(cfg.file().str(), dir.file("test.cfg"));
    EXPECT_EQ(cfg.headerFlag(), 1u);
    EXPECT_EQ(cfg.header().lineCount(), 1u);
    EXPECT_EQ(cfg.header().locationPattern(), "Station");
    EXPECT_TRUE(cfg.isValid());
    ASSERT_EQ(cfg.elementCount(), 2u);
    const CCONF::ClimateConfigElement & t = cfg.element(0);
    EXPECT_EQ(t.name, "Temp");
    EXPECT_EQ(t.width, 6u);
    EXPECT_EQ(t.unit, "C10");
    EXPECT_EQ(t.key, "Temper");
    EXPECT_EQ(t.spacing, 0u);
    EXPECT_TRUE(t.complete);
    const CCONF::ClimateConfigElement & rh = cfg.element(1);
    EXPECT_EQ(rh.name, "RH");
    EXPECT_EQ(rh.width, 4u);
    EXPECT_EQ(rh.unit, "%");
    EXPECT_EQ(rh.key, "RelHum");
    EXPECT_EQ(rh.spacing, 2u);

    // choosing a configuration from a list
    std::vector<CCONF::ClimateConfig> list{cfg};
    EXPECT_NE(std::find_if(list.begin(), list.end(), CCONF::GetConfigFromName("Test hourly")), list.end());
    EXPECT_EQ(std::find_if(list.begin(), list.end(), CCONF::GetConfigFromName("test hourly")), list.end());
    EXPECT_NE(std::find_if(list.begin(), list.end(), CCONF::GetConfigFromExtension("dat")), list.end());
    EXPECT_EQ(std::find_if(list.begin(), list.end(), CCONF::GetConfigFromExtension("DAT")), list.end());
}


TEST(ClimateConfig, ElementLines) {
    struct Case {
        const char *    line;
        const char *    name;
        unsigned int    width;
        const char *    unit;
        const char *    key;
        bool            complete, repeatKey, mandatory;
    };
    const Case cases[] = {
        {"Dry_bulb 6 C Temper",        "Dry bulb", 6,  "C",  "Temper", true,  false, false},
        {"#&Key 3 - X",                "Key",      3,  "-",  "X",      true,  true,  true},
        {"#Key 3",                     "Key",      3,  "",   "",       false, true,  true},
        {"&Key 3",                     "Key",      3,  "",   "",       false, false, true},
        {"Key 3 C &Temper",            "Key",      3,  "C",  "Temper", true,  false, true},
        {"Key 3 C Temper extra #more", "Key",      3,  "C",  "Temper", true,  true,  true},
        {"Gap 10",                     "Gap",      10, "",   "",       false, false, false},
        {"\tA  abc\tC  K\r",           "A",        0,  "C",  "K",      true,  false, false},
        {"",                           "",         0,  "",   "",       false, false, false},
        {"& 5 C K",                    "",         5,  "C",  "K",      true,  false, true},
    };
    for (const Case & cs : cases) {
        CCONF::ClimateConfigElement e(cs.line, 7);
        EXPECT_EQ(e.name, cs.name) << cs.line;
        EXPECT_EQ(e.width, cs.width) << cs.line;
        EXPECT_EQ(e.unit, cs.unit) << cs.line;
        EXPECT_EQ(e.key, cs.key) << cs.line;
        EXPECT_EQ(e.complete, cs.complete) << cs.line;
        EXPECT_EQ(e.repeatKey, cs.repeatKey) << cs.line;
        EXPECT_EQ(e.mandatory, cs.mandatory) << cs.line;
        EXPECT_EQ(e.spacing, 7u) << cs.line;
        EXPECT_FALSE(e.comma);
    }
}


TEST(ClimateConfig, TagAndSpacingLines) {
    std::istringstream in("<Name=abc>ignored\n<Extension> dat\nno tag here\n>x<\n");
    std::string key = "unchanged", value;
    EXPECT_TRUE(CCONF::readTagLine(in, key, value));
    EXPECT_EQ(key, "Name");
    EXPECT_EQ(value, "abc");
    EXPECT_TRUE(CCONF::readTagLine(in, key, value));
    EXPECT_EQ(key, "Extension");
    EXPECT_EQ(value, " dat");
    key = "unchanged";
    EXPECT_FALSE(CCONF::readTagLine(in, key, value));
    EXPECT_EQ(key, "unchanged");
    EXPECT_EQ(value, "no tag here");
    EXPECT_TRUE(CCONF::readTagLine(in, key, value));
    EXPECT_EQ(key, "");

    struct Case {
        const char *    line;
        int             count;
    };
    const Case cases[] = {
        {"Leer 3", 3}, {"Space 4", 4}, {"  Leer\t12abc", 12}, {"Leer", 0}, {"Space x", 0},
        {"MySpaceName 6", 0}, {"Temp 6 C Temper", -1}, {"", -1}, {"Leer 99999999999", 0},
    };
    for (const Case & cs : cases)
        EXPECT_EQ(CCONF::readSpacing(cs.line), cs.count) << cs.line;
}


TEST(ClimateConfig, FileStructure) {
    TempDir dir("cfg_structure");
    // a first line without tag: no name, elements from the second line on
    CCONF::ClimateConfig c1 = configFromText(dir, "Temp 6 C Temper\nRH 4 % RelHum\n");
    EXPECT_EQ(c1.name(), "");
    EXPECT_EQ(c1.extension(), "");
    EXPECT_EQ(c1.headerFlag(), 0u);
    ASSERT_EQ(c1.elementCount(), 1u);
    EXPECT_EQ(c1.element(0).key, "RelHum");

    // "Data" skips lines; spacing applies to the next element only; the second of
    // two spacing lines counts; a last line without line feed is not read
    CCONF::ClimateConfig c2 = configFromText(dir,
            "<Name=n>rest\n<Data>2\nskipped 1 C X\nskipped 2 C Y\nLeer 3\nA 1 C KA\nB 1 C KB\n"
            "Space 1\nLeer 4\nC 1 C KC\nD 1 C KD");
    EXPECT_EQ(c2.name(), "n");
    ASSERT_EQ(c2.elementCount(), 3u);
    EXPECT_EQ(c2.element(0).key, "KA");
    EXPECT_EQ(c2.element(0).spacing, 3u);
    EXPECT_EQ(c2.element(1).spacing, 0u);
    EXPECT_EQ(c2.element(2).key, "KC");
    EXPECT_EQ(c2.element(2).spacing, 4u);

    // a "HeaderBegin" value that is no number counts as 0: the lines after it are tags again
    CCONF::ClimateConfig c3 = configFromText(dir, "<HeaderBegin>x\n<Name>after\n\nE 1 C K\n");
    EXPECT_EQ(c3.headerFlag(), 0u);
    EXPECT_EQ(c3.header().lineCount(), 0u);
    EXPECT_EQ(c3.name(), "after");
    EXPECT_EQ(c3.elementCount(), 1u);

    // an empty line ends a header section without "HeaderEnd"; the location is taken untrimmed
    CCONF::ClimateConfig c4 = configFromText(dir,
            "<HeaderBegin>2\nA 5\n<Location> A \n\n<Name>n4\n<Data>0\nE 1 C K\n");
    EXPECT_EQ(c4.headerFlag(), 2u);
    EXPECT_EQ(c4.header().lineCount(), 1u);
    EXPECT_EQ(c4.header().locationPattern(), " A ");
    EXPECT_EQ(c4.name(), "n4");

    // an empty line in the element section is an element; a config without elements is not valid
    CCONF::ClimateConfig c5 = configFromText(dir, "<Data>0\n\n");
    EXPECT_EQ(c5.elementCount(), 1u);
    EXPECT_FALSE(c5.element(0).complete);
    CCONF::ClimateConfig c6 = configFromText(dir, "<Name>empty\n<Data>0\n");
    EXPECT_FALSE(c6.isValid());
}


TEST(ClimateConfig, Errors) {
    TempDir dir("cfg_errors");
    try {
        configFromText(dir, "<HeaderBegin>1\nA 5\n<Name>x\n<HeaderEnd>\n");
        ADD_FAILURE() << "no exception";
    }
    catch (std::logic_error & ex) {
        EXPECT_EQ(std::string(ex.what()), "Error in Config Header Section");
    }
    try {
        CCONF::ClimateConfig c(ZBL::Path(dir.file("missing.cfg")));
        ADD_FAILURE() << "no exception";
    }
    catch (std::logic_error & ex) {
        EXPECT_EQ(std::string(ex.what()), "Cannot open config file");
    }
}


TEST(ClimateConfig, FindAndReadConfigs) {
    TempDir dir("cfg_find");
    writeFile(dir.file("b.cfg"), "<Name>B\n<Data>0\nE 1 C K\n");
    writeFile(dir.file("a.cfg"), "<Name>A\n<Data>0\nE 1 C K\n");
    writeFile(dir.file("C.CFG"), "<Name>C\n<Data>0\nE 1 C K\n");
    writeFile(dir.file("bad.cfg"), "<HeaderBegin>1\n<Name>x\n");
    writeFile(dir.file("note.txt"), "<Name>no config\n");
    std::filesystem::create_directory(dir.file("folder.cfg"));

    std::vector<ZBL::Path> files = CCONF::findConfigFiles(ZBL::Path(dir.str()));
    std::vector<std::string> names;
    for (const ZBL::Path & p : files)
        names.push_back(p.filename().str());
    EXPECT_EQ(names, (std::vector<std::string>{"C.CFG", "a.cfg", "b.cfg", "bad.cfg"}));
    EXPECT_EQ(files[1].str(), dir.file("a.cfg"));

    EXPECT_TRUE(CCONF::findConfigFiles(ZBL::Path(dir.file("missing"))).empty());

    // a file that fails to read is skipped with a warning; the others still load
    MessageCollector messages;
    std::vector<ZBL::Path> list{ZBL::Path(dir.file("a.cfg")), ZBL::Path(dir.file("missing.cfg")),
                                ZBL::Path(dir.file("bad.cfg")), ZBL::Path(dir.file("b.cfg"))};
    std::vector<CCONF::ClimateConfig> configs = CCONF::readConfigs(list);
    ASSERT_EQ(configs.size(), 2u);
    EXPECT_EQ(configs[0].name(), "A");
    EXPECT_EQ(configs[1].name(), "B");
    ASSERT_EQ(messages.entries.size(), 2u);
    EXPECT_EQ(messages.entries[0].type, ZBL::MSG_WARNING);
    EXPECT_EQ(messages.entries[0].text, "Skipping climate import configuration '" + dir.file("missing.cfg")
              + "': Cannot open config file");
    EXPECT_EQ(messages.entries[1].text, "Skipping climate import configuration '" + dir.file("bad.cfg")
              + "': Error in Config Header Section");
}


TEST(ClimateConfig, MeanWindDirection) {
    EXPECT_EQ(CCONF::meanWindDirection(0, 0), 360);
    EXPECT_NEAR(CCONF::meanWindDirection(90, 180), 135, 1e-9);
    EXPECT_NEAR(CCONF::meanWindDirection(270, 0), 315, 1e-9);
    EXPECT_NEAR(CCONF::meanWindDirection(350, 20), 5, 1e-9);
    EXPECT_NEAR(CCONF::meanWindDirection(10, 30), 20, 1e-9);
}


// ---------------------------------------------------------------------------
// Header description and header reading
// ---------------------------------------------------------------------------

TEST(ClimateHeader, BuildConfiguredLines) {
    CCONF::ClimateHeader h;
    h.setConfiguration({"NewLine", "NewLine", "A 1", "Comma", "Leer 2", "B 1", "NewLine", "NewLine", "", "C 1"}, "A");
    ASSERT_EQ(h.lineCount(), 2u);
    ASSERT_EQ(h.lines()[0].size(), 2u);
    EXPECT_TRUE(h.lines()[0][0].comma);
    EXPECT_EQ(h.lines()[0][1].name, "B");
    EXPECT_EQ(h.lines()[0][1].spacing, 2u);
    EXPECT_EQ(h.lines()[1][0].name, "C");
    // a second section appends its lines and replaces the pattern
    h.setConfiguration({"D 1"}, "");
    EXPECT_EQ(h.lineCount(), 3u);
    EXPECT_EQ(h.locationPattern(), "");
}


TEST(ClimateHeader, ReadValuesAndLocation) {
    CCONF::ClimateHeader h;
    h.setConfiguration({"Station 20 - Station", "NewLine", "A 2", "Leer 3", "B 2", "Rest 0", "C 4"}, "Station");
    std::istringstream in("\n   \t\nBerlin-Tempelhof\n\naabbbcc_rest\nfirst data line\n");
    std::string err = "old";
    ASSERT_TRUE(h.read(in, 1, err)) << err;
    EXPECT_EQ(err, "");
    EXPECT_EQ(h.location(), "Berlin-Tempelhof");
    const std::map<std::string, std::string> & v = h.headerValues();
    EXPECT_EQ(v.at("Station"), "Berlin-Tempelhof");
    EXPECT_EQ(v.at("A"), "aa");
    EXPECT_EQ(v.at("B"), "cc");        // spacing 3 after the first element
    EXPECT_EQ(v.at("Rest"), "_rest");  // width 0 takes the rest of the line ...
    EXPECT_EQ(v.at("C"), "_res");      // ... and the next element starts at the same place
    std::string next;
    std::getline(in, next);
    EXPECT_EQ(next, "first data line");

    // a spacing line before the first element has no effect; a cut past the line end is empty
    CCONF::ClimateHeader h2;
    h2.setConfiguration({"Leer 3", "A 2", "B 5", "C 5"}, "");
    std::istringstream in2("aabbbbbcc\n");
    ASSERT_TRUE(h2.read(in2, 1, err)) << err;
    EXPECT_EQ(h2.headerValues().at("A"), "aa");
    EXPECT_EQ(h2.headerValues().at("B"), "bbbbb");
    EXPECT_EQ(h2.headerValues().at("C"), "cc");
    EXPECT_EQ(h2.location(), "");

    // header flag 0: true, nothing consumed, error text unchanged
    std::istringstream in3("line\n");
    err = "keep";
    EXPECT_TRUE(h.read(in3, 0, err));
    EXPECT_EQ(err, "keep");
    EXPECT_EQ(in3.tellg(), 0);
}


TEST(ClimateHeader, LocationPatternWithSeveralNames) {
    CCONF::ClimateHeader h;
    h.setConfiguration({"Zone 1", "Area 0"}, "Zone / Area!");
    std::istringstream in("ZLongAreaName\n");
    std::string err;
    ASSERT_TRUE(h.read(in, 1, err)) << err;
    EXPECT_EQ(h.location(), "Z / LongAreaName!");

    // overlapping names: the longer one is placed first, the shorter one where it stands alone
    CCONF::ClimateHeader h2;
    h2.setConfiguration({"Ab 2", "Abc 3"}, "Abc-Ab");
    std::istringstream in2("xxyyy\n");
    ASSERT_TRUE(h2.read(in2, 1, err)) << err;
    EXPECT_EQ(h2.location(), "yyy-xx");
}


TEST(ClimateHeader, RepeatedLines) {
    CCONF::ClimateHeader h;
    h.setConfiguration({"#Rec 4", "Val 0", "NewLine", "Last 0"}, "");
    std::istringstream in("Rec 12\nRec 34\nfinal\n");
    std::string err;
    ASSERT_TRUE(h.read(in, 1, err)) << err;
    const std::map<std::string, std::string> & v = h.headerValues();
    EXPECT_EQ(v.at("Rec0"), "Rec");
    EXPECT_EQ(v.at("Val0"), "12");
    EXPECT_EQ(v.at("Rec1"), "Rec");
    EXPECT_EQ(v.at("Val1"), "34");
    EXPECT_EQ(v.at("Last"), "final");
    EXPECT_EQ(v.count("Val2"), 0u);

    // a second repeated block continues the count of the first
    CCONF::ClimateHeader h2;
    h2.setConfiguration({"#A 0", "NewLine", "#B 0"}, "");
    std::istringstream in2("A x\nA y\nB z\nB w\n");
    ASSERT_TRUE(h2.read(in2, 1, err)) << err;
    EXPECT_EQ(h2.headerValues().at("A0"), "A x");
    EXPECT_EQ(h2.headerValues().at("A1"), "A y");
    EXPECT_EQ(h2.headerValues().at("B1"), "B z");
    std::string next;
    std::getline(in2, next);
    EXPECT_EQ(next, "B w") << "a repeated block on the last configured line takes one line";
}


TEST(ClimateHeader, Errors) {
    std::string err;
    CCONF::ClimateHeader empty;
    std::istringstream in0("x\n");
    EXPECT_FALSE(empty.read(in0, 1, err));
    EXPECT_EQ(err, "No configuration exist");

    // a missing mandatory name: false, values still stored, no location resolved
    CCONF::ClimateHeader h;
    h.setConfiguration({"&Station 20 - Station"}, "Station");
    std::istringstream in("Berlin-Tempelhof\n");
    EXPECT_FALSE(h.read(in, 1, err));
    EXPECT_EQ(err, "Mandatory name: \"Station\" not found in line0.\n");
    EXPECT_EQ(h.headerValues().at("Station"), "Berlin-Tempelhof");
    EXPECT_EQ(h.location(), "");

    // three missing names give three lines
    CCONF::ClimateHeader h3;
    h3.setConfiguration({"&A 1", "&B 1", "NewLine", "&C 1"}, "");
    std::istringstream in3("xy\nz\nrest\n");
    EXPECT_FALSE(h3.read(in3, 1, err));
    EXPECT_EQ(err, "Mandatory name: \"A\" not found in line0.\nMandatory name: \"B\" not found in line0.\n"
                   "Mandatory name: \"C\" not found in line1.\n");
    EXPECT_EQ(h3.headerValues().size(), 3u);
    std::string next;
    std::getline(in3, next);
    EXPECT_EQ(next, "rest");

    // a pattern that names no value
    CCONF::ClimateHeader h4;
    h4.setConfiguration({"Station 20"}, "Somewhere");
    std::istringstream in4("Berlin\n");
    EXPECT_FALSE(h4.read(in4, 1, err));
    EXPECT_EQ(err, "No location found");

    // fewer file lines than configured, and a last line without line feed
    CCONF::ClimateHeader h5;
    h5.setConfiguration({"A 1", "NewLine", "B 1"}, "");
    std::istringstream in5("a\n\n");
    EXPECT_FALSE(h5.read(in5, 1, err));
    EXPECT_EQ(err, "Error while reading climate file.\nLines expected but not found.");
    std::istringstream in6("a\nb");
    EXPECT_FALSE(h5.read(in6, 1, err));
    EXPECT_EQ(err, "Error while reading climate file.\nLines expected but not found.");
}
