#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <tinyxml.h>

#include "base/Exception.h"
#include "model/MorConditions.h"

#include "ConditionTestSupport.h"

using MORVENA::MorConditions;
using MORVENA::MorFieldCond;
using condition_test::CaptureHandler;

namespace {

std::string dataFile(const std::string & name) {
    std::ifstream in(std::string(MORVENA_TEST_DATA) + "/conditions2/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string writtenSection(const MorConditions & c) {
    std::ostringstream os;
    c.write(os);
    return os.str();
}

/*! The section text as the project file reader hands it over: without the
    "[CONDITIONS]" line. */
std::string sectionBody(const std::string & written) {
    return written.substr(written.find('\n') + 1);
}

/*! Reads \a text into a new object and returns the error messages and the
    exception text; the section must fail. */
std::vector<std::string> failedRead(const std::string & text, MorConditions * target = nullptr) {
    CaptureHandler h;
    MorConditions local;
    MorConditions & c = target ? *target : local;
    try {
        c.read(text);
        ADD_FAILURE() << "no failure for:\n" << text;
    }
    catch (ZBL::Exception &) {
        ADD_FAILURE() << "a ZBL::Exception leaves the section";
    }
    catch (std::runtime_error & ex) {
        EXPECT_STREQ(ex.what(), "");
    }
    for (const condition_test::Msg & m : h.entries) {
        if (m.type == ZBL::MSG_ERROR) {
            EXPECT_EQ(m.level, -1);
        }
    }
    return h.errors();
}

} // namespace


TEST(ConditionsSection, EveryKindRoundTrips) {
    const std::string text = dataFile("all_kinds.txt");
    ASSERT_FALSE(text.empty());
    MorConditions c;
    c.read(text);
    EXPECT_EQ(c.walls.size(), 1u);
    EXPECT_EQ(c.climateConditions.size(), 3u);
    EXPECT_EQ(c.boundaryConditions.size(), 1u);
    EXPECT_EQ(c.initialConditions.size(), 1u);
    ASSERT_EQ(c.fieldConditions.size(), 4u);
    ASSERT_EQ(c.contactConditions.size(), 2u);
    EXPECT_EQ(c.solutionDefinitions.size(), 1u);
    EXPECT_EQ(c.climateConditions[1].name, "Indoor temperature");
    EXPECT_EQ(c.fieldConditions[1].type, MorFieldCond::CONVECTIVE_SOURCE);
    EXPECT_EQ(c.fieldConditions[1].wtaModel.climateCondNames[MORVENA::WTAConvectionModel::CMC_INDOOR_RELHUM],
              "Indoor humidity");
    EXPECT_EQ(c.contactConditions[0].functions[MORVENA::MorContactCond::F_SD_POS].size(), 3u);
    EXPECT_EQ(c.contactConditions[1].condition, MORVENA::MorContactCond::ADDITIONAL_RESISTANCE);
    EXPECT_DOUBLE_EQ(c.defaultConditions[MorConditions::DEFAULT_TEMPERATURE].value, 288.15);
    EXPECT_DOUBLE_EQ(c.defaultConditions[MorConditions::DEFAULT_RELHUM].value, 0.7);

    const std::string first = writtenSection(c);
    EXPECT_EQ(first.rfind("[CONDITIONS]\n\n  [WALLS]\n\n    [WALL_DATA]\n", 0), 0u);
    EXPECT_NE(first.find("\n\n\n  [CLIMATE_CONDITIONS]\n\n    [CLIMATE_COND]\n"), std::string::npos);
    EXPECT_NE(first.find("\n\n  [DEFAULT_CONDITIONS]\n\n    DEFAULT_TEMPERATURE      = 15 C\n"
                         "    DEFAULT_RELHUM           = 70 %\n\n; " + std::string(78, '*') + "\n\n\n"),
              std::string::npos);
    EXPECT_EQ(first.substr(first.size() - 84), "\n; " + std::string(78, '*') + "\n\n\n");

    MorConditions again;
    again.read(sectionBody(first));
    EXPECT_EQ(writtenSection(again), first);
}


TEST(ConditionsSection, DefaultConditions) {
    MorConditions c;
    EXPECT_DOUBLE_EQ(c.defaultConditions[MorConditions::DEFAULT_TEMPERATURE].value, 293.15);
    EXPECT_EQ(c.defaultConditions[MorConditions::DEFAULT_TEMPERATURE].IO_unit.name(), "C");
    EXPECT_DOUBLE_EQ(c.defaultConditions[MorConditions::DEFAULT_RELHUM].value, 0.8);
    // nothing to store
    EXPECT_EQ(writtenSection(c), "");

    c.read("[DEFAULT_CONDITIONS]\nDEFAULT_TEMPERATURE = 15 C\n");
    EXPECT_DOUBLE_EQ(c.defaultConditions[MorConditions::DEFAULT_TEMPERATURE].value, 288.15);
    EXPECT_DOUBLE_EQ(c.defaultConditions[MorConditions::DEFAULT_RELHUM].value, 0.8);

    // changed defaults are written without any list, and read back
    const std::string text = writtenSection(c);
    EXPECT_EQ(text, "[CONDITIONS]\n\n\n  [DEFAULT_CONDITIONS]\n\n    DEFAULT_TEMPERATURE      = 15 C\n"
                    "    DEFAULT_RELHUM           = 80 %\n\n; " + std::string(78, '*') + "\n\n\n");
    MorConditions back;
    back.read(sectionBody(text));
    EXPECT_DOUBLE_EQ(back.defaultConditions[MorConditions::DEFAULT_TEMPERATURE].value, 288.15);

    // an unknown key is a warning only
    CaptureHandler h;
    MorConditions w;
    w.read("DEFAULT_CONDITIONS\nDEFAULT_RELHUM = 70 %\nUNKNOWN_KEY = 1\n");
    EXPECT_DOUBLE_EQ(w.defaultConditions[MorConditions::DEFAULT_RELHUM].value, 0.7);
    ASSERT_EQ(h.entries.size(), 1u);
    EXPECT_EQ(h.entries[0].type, ZBL::MSG_WARNING);
    EXPECT_EQ(h.entries[0].level, 3);
    EXPECT_EQ(h.entries[0].text, "Invalid or deprecated keyword 'UNKNOWN_KEY' in this section!");

    c.clear();
    EXPECT_DOUBLE_EQ(c.defaultConditions[MorConditions::DEFAULT_TEMPERATURE].value, 293.15);
}


TEST(ConditionsSection, SolutionDefinitionsOnly) {
    MorConditions c;
    c.read("[SOLUTION_DEFINITIONS]\n[SOLUTION_DEFINITION]\nNAME = Brine\nCONCENTRATION_TYPE = MOLALITY\n"
           "SPECIES_NAMES = Na+ Cl-\nSPECIES_CONCENTRATIONS = 1 1\n");
    const std::string text = writtenSection(c);
    EXPECT_EQ(text.rfind("[CONDITIONS]\n\n  [SOLUTION_DEFINITIONS]\n\n    [SOLUTION_DEFINITION]\n", 0), 0u);
    EXPECT_NE(text.find("[DEFAULT_CONDITIONS]"), std::string::npos);
    MorConditions back;
    back.read(sectionBody(text));
    ASSERT_EQ(back.solutionDefinitions.size(), 1u);
    EXPECT_EQ(back.solutionDefinitions[0].name, "Brine");
    EXPECT_EQ(writtenSection(back), text);
}


TEST(ConditionsSection, ListsAppendAndMerge) {
    const std::string a = "[CLIMATE_CONDITIONS]\n[CLIMATE_COND]\nTYPE = TEMPER\nNAME = A\nKIND = CONSTANT\n";
    const std::string b = "CLIMATE_CONDITIONS=\n[CLIMATE_COND]\nTYPE = RELHUM\nNAME = B\nKIND = CONSTANT\n";
    MorConditions c;
    c.read(a + "[WALLS]\n[WALL_DATA]\nNAME = W\n" + b);
    ASSERT_EQ(c.climateConditions.size(), 2u);
    EXPECT_EQ(c.climateConditions[0].name, "A");
    EXPECT_EQ(c.climateConditions[1].name, "B");
    // reading again adds to the lists
    c.read(a);
    EXPECT_EQ(c.climateConditions.size(), 3u);
    EXPECT_EQ(c.walls.size(), 1u);
}


TEST(ConditionsSection, Failures) {
    EXPECT_EQ(failedRead("[WALLS]\nNAME = x\n"),
              (std::vector<std::string>{ "Expected condition 'WALL_DATA' but got 'NAME = x'!", "Error reading conditions!" }));
    EXPECT_EQ(failedRead("NAME = x ; comment\n[WALLS]\n"),
              (std::vector<std::string>{ "Expected keyword indicating a new condition list, got 'NAME = x '!",
                                         "Error reading conditions!" }));
    EXPECT_EQ(failedRead("[DEFAULT_CONDITIONS]\nDEFAULT_TEMPERATURE 15 C\n"),
              (std::vector<std::string>{ "Expected keyword, got 'DEFAULT_TEMPERATURE 15 C'!", "Error reading conditions!" }));
    EXPECT_EQ(failedRead("[DEFAULT_CONDITIONS]\nDEFAULT_TEMPERATURE = warm\n"),
              (std::vector<std::string>{ "Invalid parameter value 'warm' for keyword 'DEFAULT_TEMPERATURE'!",
                                         "Error reading conditions!" }));

    // a malformed field condition is reported and kept as read; the section
    // goes on with the next entry
    {
        CaptureHandler h;
        MorConditions c;
        EXPECT_NO_THROW(c.read("[FIELD_CONDITIONS]\n[FIELD_COND]\nTYPE = WATSOURCE\nNAME = A\n"
                               "[FIELD_COND]\nTYPE = WATSOURCE\nNAME = B\nMAX_WATCONT = lots\nWATSOURCE = Rain\n"
                               "[FIELD_COND]\nTYPE = WATSOURCE\nNAME = C\n"));
        EXPECT_EQ(h.errors(), (std::vector<std::string>{ "Invalid parameter value 'lots' for keyword 'MAX_WATCONT'!",
                                                         "Error reading field condition data!" }));
        EXPECT_EQ(h.warnings().size(), 1u);
        ASSERT_EQ(c.fieldConditions.size(), 3u);
        EXPECT_EQ(c.fieldConditions[1].name, "B");
        EXPECT_TRUE(c.fieldConditions[1].climateCondNames[MORVENA::MorClimateCond::WATSOURCE].empty());
        EXPECT_EQ(c.fieldConditions[2].name, "C");
    }

    // a contact condition's failure passes unchanged; earlier lists stay read
    MorConditions k;
    const std::vector<std::string> contactErrors =
        failedRead("[WALLS]\n[WALL_DATA]\nNAME = W\n[CONTACT_CONDITIONS]\n[CONTACT_COND]\nNAME = K\nCOLOUR = red\n", &k);
    EXPECT_EQ(contactErrors, (std::vector<std::string>{ "Invalid keyword 'COLOUR' in this section!",
                                                        "Error reading contact condition data!",
                                                        "Error reading conditions!" }));
    EXPECT_EQ(k.walls.size(), 1u);
    EXPECT_TRUE(k.contactConditions.empty());

    // the entry keyword of another list is a line of the current entry
    const std::vector<std::string> foreign = failedRead("[WALLS]\n[WALL_DATA]\nNAME = W\n[BOUND_COND]\nNAME = B\n");
    EXPECT_EQ(foreign.back(), "Error reading conditions!");
}


TEST(ConditionsSection, ExplodeList) {
    std::vector<std::string> entries{ "old" };
    MorConditions::explodeList(MorConditions::CONTACT_CONDITIONS,
                               "[CONTACT_COND]\n  NAME = A ; x\n\n  TYPE = FOIL\nCONTACT_COND=\n  NAME = B\n", entries);
    EXPECT_EQ(entries, (std::vector<std::string>{ "  NAME = A \n  TYPE = FOIL\n", "  NAME = B\n" }));
    try {
        MorConditions::explodeList(MorConditions::WALLS, "NAME = x\n", entries);
        FAIL();
    }
    catch (ZBL::Exception & ex) {
        EXPECT_STREQ(ex.what(), "Expected condition 'WALL_DATA' but got 'NAME = x'!");
        EXPECT_STREQ(ex.location(), "[MorConditions::explodeList]");
    }
}


TEST(ConditionsSection, AccessorsAndNames) {
    MorConditions c;
    c.boundaryConditions.resize(1);
    c.boundaryConditions[0].name = "B";
    EXPECT_EQ(c.BC(0).name, "B");
    try {
        c.BC(1);
        FAIL();
    }
    catch (ZBL::Exception & ex) {
        EXPECT_STREQ(ex.what(), "Index out of range!");
        EXPECT_STREQ(ex.location(), "[MorConditions::BC]");
    }
    EXPECT_THROW(c.IC(0), ZBL::Exception);
    EXPECT_THROW(c.FC(0), ZBL::Exception);
    const MorConditions & cc = c;
    EXPECT_THROW(cc.KC(0), ZBL::Exception);

    c.climateConditions.resize(1);
    c.climateConditions[0].name = "Indoor";
    EXPECT_EQ(c.uniqueClimateCondName("Indoor"), "Indoor_1");
    c.climateConditions.resize(3);
    c.climateConditions[1].name = "Indoor_2";
    c.climateConditions[2].name = "Indoor_1";
    EXPECT_EQ(c.uniqueClimateCondName("Indoor"), "Indoor_3");
    EXPECT_EQ(c.uniqueBoundaryCondName("B"), "B_1");

    EXPECT_THROW(MorConditions::conditionList2Q6String(MorConditions::WALLS), ZBL::Exception);
    EXPECT_THROW(MorConditions::conditionList2Q6String(MorConditions::DEFAULT_CONDITIONS), ZBL::Exception);
    EXPECT_EQ(MorConditions::conditionList2Q6String(MorConditions::NCL_INTERFACES), "Interfaces");
}


TEST(ConditionsSection, VersionSixElement) {
    MorConditions c;
    c.read("[WALLS]\n[WALL_DATA]\nNAME = W\n");
    TiXmlElement root("Root");
    c.writeXML(&root);
    EXPECT_EQ(root.FirstChild(), nullptr);

    c.read(dataFile("all_kinds.txt"));
    c.schedules.resize(1);
    c.interfaces.resize(1);
    c.writeXML(&root);
    const TiXmlNode * first = root.FirstChild();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Type(), TiXmlNode::TINYXML_COMMENT);
    EXPECT_STREQ(first->Value(), "Conditions data, specifies how construction interacts with environment");
    EXPECT_EQ(std::string(root.LastChild()->Value()), "\n" + std::string(100, '~') + "\n");
    const TiXmlElement * conditions = root.FirstChildElement("Conditions");
    ASSERT_NE(conditions, nullptr);
    std::vector<std::string> lists;
    for (const TiXmlElement * e = conditions->FirstChildElement(); e; e = e->NextSiblingElement()) {
        lists.push_back(e->Value());
        EXPECT_EQ(e->PreviousSibling()->Type(), TiXmlNode::TINYXML_COMMENT);
    }
    EXPECT_EQ(lists, (std::vector<std::string>{ "Interfaces", "Schedules", "ClimateConditions", "BoundaryConditions",
                                                 "InitialConditions", "FieldConditions", "ContactConditions",
                                                 "SolutionDefinitions" }));
    EXPECT_EQ(condition_test::xmlText(*conditions->FirstChildElement("Schedules")->FirstChildElement()),
              "<Schedule name=\"Default\" enabled=\"true\" />\n");
    int fieldConditions = 0;
    for (const TiXmlElement * e = conditions->FirstChildElement("FieldConditions")->FirstChildElement(); e;
         e = e->NextSiblingElement())
        ++fieldConditions;
    EXPECT_EQ(fieldConditions, 4);
}
