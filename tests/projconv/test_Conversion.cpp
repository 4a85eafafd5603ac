// The conversion: the environment and the project index, the driver, the
// frame of the converted project file and "conversion.log", and the built
// shared library as the main program loads it.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <type_traits>

#include "base/DllHandler.h"
#include "base/Path.h"
#include "gui/tools/TProjconv.h"
#include "materials/Material.h"
#include "model/MorProject.h"
#include "projconv/lib_messages.h"
#include "projconv/lib_time.h"
#include "projconv/mor_env.h"
#include "projconv/mor_inmat.h"
#include "projconv/mor_parts.h"
#include "projconv/mor_physconst.h"
#include "projconv/mor_potfnc.h"
#include "projconv/mor_tcoeff.h"
#include "projconv/mor_remodo.h"
#include "tests/projconv/ProjconvFixture.h"
#include "tests/projconv/ProjconvLibrary.h"
#include "tests/solver/SetupFixture.h"
#include "tests/support/ExportedSymbols.h"
#include "tests/support/MessageCapture.h"

using namespace projconv;
using projconv_test::ConverterTest;
using projconv_test::DATA_DIR;
using projconv_test::LIBRARY_DIR;
using projconv_test::PART_FILES;
using projconv_test::ProjconvBinding;
using projconv_test::errorOf;
using projconv_test::TEST_DATA;

namespace {

/*! Copies the fixture project into \a dir. */
void copyProject(const std::string & dir) {
    std::filesystem::create_directories(dir);
    for (const char * name : PART_FILES)
        std::filesystem::copy_file(TEST_DATA + "/project/" + name, dir + "/" + name,
                                   std::filesystem::copy_options::overwrite_existing);
    // the climate data file the old project names beside it
    std::ofstream(dir + "/sun.ccd") << "SHWRAD   W/m2\n\n     0  0:00:00  100\n   365  0:00:00  100\n";
}

const std::string REPORT_WITHOUT_NOTES =
    "AUTOMATIC CONVERSION LOG MESSAGES:\n\n"
    "This MORVENA4 project file has been automatically converted\n"
    "to the current format. Some of the project settings may have\n"
    "been not converted or changed. Please check list of not converted\n"
    "or changed project settings below.\n\n"
    "  \n[WARNINGS]\n";
/*! The notes of the fixture project: one old climate kind and one field
    output without a version-5 form. */
const std::string FIXTURE_NOTES =
    "  \n[CONDITIONS]\n\tNot converted ---- [CLIMATE_COND]\tClimate\tEXTTEMPER\tOld\n"
    "  \n[OUTPUTS]\n\tNot converted ---- [OUTPUT_FORMAT]\tPWatSat\tPS\n"
    "\tNot converted ---- [OUTPUT_FILE]\tPWatSat\tPS\tpwatsat.dat\n";

} // namespace

// --- environment and project index -------------------------------------------

class Environment : public ConverterTest {
protected:
    std::unique_ptr<ENVIRE> init(std::vector<std::string> args) {
        std::vector<char *> argv;
        for (std::string & a : args)
            argv.push_back(&a[0]);
        FilePtr enums = OpenEnumsFile(ENUMS_FILE);
        return InitEnvire(pd, static_cast<int>(argv.size()), argv.data(), *enums);
    }
    ProjectData pd;
};

TEST_F(Environment, ProjectIndex) {
    const std::string index = TEST_DATA + "/project/old.qpj";
    std::unique_ptr<ENVIRE> env = init({ "conv", index });
    EXPECT_EQ(0, env->notAProject);
    EXPECT_EQ(TEST_DATA + "/project", env->projectPath);
    EXPECT_EQ(TEST_DATA + "/project/", pd.projectDirectory);
    EXPECT_EQ("old.qpj", pd.projectFileName);
    EXPECT_EQ("Mon Mar  3 10:00:00 2003", pd.created);
    EXPECT_EQ("Tue Apr  1 12:30:00 2003", pd.lastEdit);
    EXPECT_EQ("disc.txt", pd.partNames[PART_DISC]);
    EXPECT_EQ("conditions.txt", pd.partNames[PART_SPEC]);
    EXPECT_TRUE(pd.hasComments);
    EXPECT_EQ("A brick wall\nwith interior plaster", pd.comments);
    EXPECT_EQ(0, env->r + env->l + env->n + env->w + env->t + env->e + env->c + env->a);
    EXPECT_EQ("[Equations]", env->searchString(1));
    EXPECT_EQ("[Surhygroscopique]", env->searchStrings[111].names[2]);
    EXPECT_EQ("[Loeser]", env->searchStrings[6].names[1]);

    // capitals in the extension: a folder, not an index
    env = init({ "conv", TEST_DATA + "/project/OLD.QPJ" });
    EXPECT_EQ(1, env->notAProject);
    EXPECT_EQ(TEST_DATA + "/project/OLD.QPJ", env->projectPath);

    tmp.write("no_outp.qpj", "init= i.txt\nmat= m.txt\nspec= s.txt\ndisc= d.txt\n");
    EXPECT_EQ("ERROR IN mor_env::InitEnvire()\nKeyword outp=\ncannot be found\n Keyword not found\noutp=\nin file "
              + tmp.file("no_outp.qpj") + "\n", errorOf([&] { init({ "conv", tmp.file("no_outp.qpj") }); }));
}

TEST_F(Environment, Options) {
    const std::string index = TEST_DATA + "/project/old.qpj";
    std::unique_ptr<ENVIRE> env = init({ "conv", "-lr", "Deutsch", index });
    EXPECT_EQ(1, env->l);
    EXPECT_EQ(1, env->r);
    EXPECT_EQ(1, library().language);
    EXPECT_EQ("[Gleichungen]", env->searchString(1));
    EXPECT_EQ(index, env->projectName);
    env = init({ "conv", "-l", "Fran\xE7" "ais", index });
    EXPECT_EQ(2, library().language);
    library().language = 0;

    EXPECT_EQ("ERROR IN mor_env::InitEnvire()\nq Invalid option or language\n-q\n",
              errorOf([&] { init({ "conv", "-q", index }); }));
    EXPECT_EQ("ERROR IN mor_env::InitEnvire()\nDefined Languages are English, German, French Invalid option or language\n"
              "Language=Klingon\n", errorOf([&] { init({ "conv", "-l", "Klingon", index }); }));
    std::ostringstream log;
    pd.log = &log;
    EXPECT_EQ("ERROR IN mor_env::InitEnvire()\nGeneral error\nCommand line error\n",
              errorOf([&] { init({ "conv", "-l", "English" }); }));
    EXPECT_NE(std::string::npos, log.str().find("Please specify valid MORVENA4 project file name")) << log.str();

    // a name split at blanks is put together again
    env = init({ "conv", "/some/old", "project" });
    EXPECT_EQ("/some/old project", env->projectName);
}

TEST(ConverterDirectory, FolderOrItsParentNeverTheRoot) {
    test_support::TempFolder tmp("projconv");
    tmp.write("file.so", "");
    EXPECT_EQ(tmp.str(), converterDirectoryFor(tmp.str()));
    EXPECT_EQ(tmp.str(), converterDirectoryFor(tmp.file("file.so")));
    EXPECT_EQ(tmp.str(), converterDirectoryFor(tmp.file("absent.dll")));
    const std::string own = libraryDirectory();
    EXPECT_FALSE(own.empty());
    for (const char * p : { "", "/", "Projconv.dll", "/Projconv.dll" })
        EXPECT_EQ(own, converterDirectoryFor(p)) << p;
}

// --- the driver ------------------------------------------------------------

class Driver : public ::testing::Test {
protected:
    void SetUp() override {
        projconv::setClock([] { return static_cast<std::time_t>(1000000000); });
        copyProject(project());
    }
    void TearDown() override { projconv::setClock(nullptr); }

    std::string project() const { return tmp.file("p"); }
    bool convert(const std::string & converter, const std::string & index) {
        return _convert_project(converter.c_str(), index.c_str());
    }

    test_support::TempFolder tmp{ "projconv" };
};

TEST_F(Driver, ConvertsAnIndex) {
    ASSERT_EQ(1, convert(DATA_DIR, project() + "/old.qpj")) << _get_error_msg();
    EXPECT_STREQ("", _get_error_msg());
    const std::string q5 = test_support::readFile(project() + "/Q5_old.qpj");
    const std::string created = projconv::formatCurrentTime();
    EXPECT_EQ(0u, q5.find("\n[PROJECT_INFO]\n\n  FILE_VERSION       = 1.2.11\n"
              "  CREATED            = " + created + "\n"
              "  LAST_EDIT          = " + created + "\n"
              "\nCOMMENTS:\n\n  MORVENA4->MORVENA5/TRIVEX project file conversion\n"
              "  Created by Projconv 1.6.5\n"
              "  Written by the Morvena developers, March 2003 to June 2004\n\n\n"
              "; ******************************************************************************\n\n\n[INIT]\n")) << q5;
    EXPECT_EQ(24u, created.size());
    EXPECT_EQ(REPORT_WITHOUT_NOTES + FIXTURE_NOTES, test_support::readFile(project() + "/conversion.log"));
    EXPECT_TRUE(std::filesystem::is_directory(project() + "/Q5_Materials"));
    EXPECT_TRUE(std::filesystem::exists(project() + "/read.log"));

    // the same with backslashes and the converter named by a file of its folder
    std::string windowsPath = project() + "/old.qpj";
    replaceChar(windowsPath, '/', '\\');
    std::filesystem::remove(project() + "/read.log");
    ASSERT_EQ(1, convert(DATA_DIR + "/units.txt", windowsPath)) << _get_error_msg();
    EXPECT_TRUE(std::filesystem::exists(project() + "/read.log"));
}

TEST_F(Driver, EveryConversionStartsClean) {
    // a part without its version: one warning, also when converted twice
    std::string disc = test_support::readFile(project() + "/disc.txt");
    test_support::writeFile(project() + "/disc.txt", disc.substr(disc.find('\n') + 1));
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(1, convert(DATA_DIR, project() + "/old.qpj")) << _get_error_msg();
        EXPECT_EQ(REPORT_WITHOUT_NOTES
                  + "-\tVersion specification not found or invalid file version\n"
                  + "\tVersion missing" + project() + "/disc.txt\n\n" + FIXTURE_NOTES,
                  test_support::readFile(project() + "/conversion.log"));
    }

    // missing data files: 0, and the error names the path looked at
    std::filesystem::create_directories(tmp.file("empty"));
    EXPECT_EQ(0, convert(tmp.file("empty"), project() + "/old.qpj"));
    EXPECT_EQ("ERROR IN \nOpenEnumsFile():\nCannot open\n" + tmp.file("empty/mor_enums.h") + "\n",
              std::string(_get_error_msg()));
    EXPECT_TRUE(std::filesystem::exists(project() + "/read.log"));
    ASSERT_EQ(1, convert(DATA_DIR, project() + "/old.qpj"));
    EXPECT_STREQ("", _get_error_msg());
}

TEST_F(Driver, FailuresLeaveNoProjectFile) {
    test_support::writeFile(project() + "/old.qpj",
        "init= init.txt\nmat= mat.txt\nspec= conditions.txt\noutp= ../outp.txt\ndisc= disc.txt\n");
    EXPECT_EQ(0, convert(DATA_DIR, project() + "/old.qpj"));
    EXPECT_EQ("ERROR IN mor_remodo::OpenMorInputFile()\nReading: Invalid file name\n../outp.txt\n",
              std::string(_get_error_msg()));
    std::filesystem::remove(project() + "/conditions.txt");
    test_support::writeFile(project() + "/old.qpj",
        "init= init.txt\nmat= mat.txt\nspec= conditions.txt\noutp= outp.txt\ndisc= disc.txt\n");
    EXPECT_EQ(0, convert(DATA_DIR, project() + "/old.qpj"));
    EXPECT_EQ("ERROR IN mor_remodo::do_convert()\nReading: File cannot be opened\n" + project() + "/conditions.txt\n",
              std::string(_get_error_msg()));
    EXPECT_FALSE(std::filesystem::exists(project() + "/Q5_old.qpj"));
    EXPECT_FALSE(std::filesystem::exists(project() + "/conversion.log"));
}

/*! The materials of the fixture as the converter holds them, read in a
    fresh environment. */
std::unique_ptr<MAT> oldMaterials(ProjectData & pd, const std::string & dir) {
    resetConversionState();
    library().converterDirectory = DATA_DIR;
    FilePtr enums = OpenEnumsFile(ENUMS_FILE);
    InitLibMessageStrings(nullptr, *enums);
    HandleUnits("test", nullptr, 2);
    std::string a0 = "conv", a1 = dir;
    char * argv[] = { &a0[0], &a1[0] };
    pd.envire = InitEnvire(pd, 2, argv, *enums);
    pd.projectDirectory = dir;
    InitPhysConst(pd, dir + "/no-constants");
    pd.versions[PART_MAT].reset(new KEYWORD);
    pd.versions[PART_MAT]->value = 51;
    FilePtr f = projconv_test::textFile(test_support::readFile(TEST_DATA + "/project/mat.txt"));
    return InitMaterials(nullptr, pd, f.get());
}

TEST_F(Driver, ConvertedFilesOpenInTheMaterialAndProjectReaders) {
    ASSERT_EQ(1, convert(DATA_DIR, project() + "/old.qpj")) << _get_error_msg();
    const std::string q5 = test_support::readFile(project() + "/Q5_old.qpj");
    // moisture, air and energy of the old project: the two equations of the driver's correction
    EXPECT_NE(std::string::npos, q5.find("    BALANCE_EQUATIONS  = ENERGY MOISTURE \n    USE_KIRCHHOFF")) << q5;
    EXPECT_NE(std::string::npos, q5.find("\n[MATERIALS]\n\n   [MATERIAL]\n"
        "      EXTERNAL           = $(PROJECT_DIR)\\Q5_Materials\\Brick.mat\n      NAME               = Brick\n"));
    const std::string brick = test_support::readFile(project() + "/Q5_Materials/Brick.mat");
    EXPECT_EQ(0u, brick.find(";   Fired clay brick\n;   of the test wall\n\n     [GENERAL]\n"
                             "       NAME               = Brick\n       FLAGS              = AIRTIGHT\n")) << brick;
    EXPECT_NE(std::string::npos, brick.find("       CATEGORY           = BRICK\n       COLOR              = 11448063\n"));
    const std::string air = test_support::readFile(project() + "/Q5_Materials/Air layer.mat");
    EXPECT_NE(std::string::npos, air.find("       FLAGS              = AIR WATERTIGHT VAPORTIGHT WATERTIGHT VAPORTIGHT \n"
                                          "       RHO                =     1.3000000000e+00 kg/m3\n")) << air;
    EXPECT_EQ(std::string::npos, air.find("[MRC]"));

    // the converted project opens; its materials are the three files
    MORVENA::MorProject converted;
    std::string errorText;
    ASSERT_EQ(0, converted.read(ZBL::Path((project() + "/Q5_old.qpj").c_str()), errorText)) << errorText;
    ASSERT_EQ(3u, converted.materials.size());
    EXPECT_EQ("Brick1", converted.materials[2].name());

    // every material file opens, and its tables are the old functions at the sample points
    ProjectData pd;
    std::unique_ptr<MAT> old = oldMaterials(pd, tmp.file("old"));
    const double T = 296.15;
    for (ListNode<MATERIAL> * p = old->Materials->Head; p != nullptr; p = p->Next) {
        const MATERIAL & m = *p->Data;
        MM::Material current;
        ASSERT_NO_THROW(current.read(ZBL::Path((project() + "/Q5_Materials/" + m.Name + ".mat").c_str()))) << m.Name;
        EXPECT_DOUBLE_EQ(m.Rho.value, current.m_paraStorage[MM::Material::MP_RHO].value) << m.Name;
        if (m.Name == "Air layer")
            continue;
        const ZBL::LinearSpline & retention = current.m_moistureStorage.functions[MM::MoistureStorage::F_THETA_L_PC_DE];
        ASSERT_FALSE(retention.empty()) << m.Name;
        for (std::size_t i = 1; i + 1 < retention.x().size(); ++i) {
            const double x = retention.x()[i];
            EXPECT_NEAR(Ol_h(m, h_pc(-std::pow(10.0, x)), T), retention.value(x), 1e-8) << m.Name << " pC 10^" << x;
        }
        const bool conductivity = m.Name == "Brick1";
        const ZBL::LinearSpline & transport = current.m_moistureTransport[0].functions[
            conductivity ? MM::MoistureTransport::F_LGKL_THETA_L : MM::MoistureTransport::F_LGDL_THETA_L];
        ASSERT_EQ(101u, transport.x().size()) << m.Name;
        for (double ol : transport.x()) {
            const double v = conductivity ? Kl(m, ol) : Dl(m, ol);
            EXPECT_NEAR(v >= 1e-20 ? std::log10(v) : -20, transport.value(ol), 1e-8) << m.Name << " Ol " << ol;
        }
    }
}

/*! The text of \a text with its date lines taken out. */
std::string withoutDates(const std::string & text) {
    std::string out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.find("CREATED            =") == std::string::npos && line.find("LAST_EDIT          =") == std::string::npos)
            out += line + "\n";
    return out;
}

TEST_F(Driver, WholeProjectOpensAndSetsUpForACalculation) {
    ASSERT_EQ(1, convert(DATA_DIR, project() + "/old.qpj")) << _get_error_msg();
    const std::string q5 = test_support::readFile(project() + "/Q5_old.qpj");
    // the sections in their order
    std::size_t at = 0;
    for (const char * section : { "[PROJECT_INFO]", "[INIT]", "[MATERIALS]", "[CONDITIONS]", "[DISCRETISATION]",
                                  "[OUTPUTS]", "[ASSIGNMENTS]" }) {
        const std::size_t next = q5.find(std::string("\n") + section + "\n", at);
        ASSERT_NE(std::string::npos, next) << section;
        at = next + 1;
    }
    EXPECT_NE(std::string::npos, q5.find("    START_YEAR         = 2001\n    START_TIME         =   0.00\n"
                                         "    DURATION           = 2.000000 d\n")) << q5;
    EXPECT_NE(std::string::npos, q5.find("  X_STEPS                  =    1.000000  10.000000  10.000000   2.000000 cm\n"));
    // a kind word given in German resolves and is written
    EXPECT_NE(std::string::npos, q5.find("      NAME               = VAPDIFF Outside vapour\n      LOCATION           = LEFT\n"));
    EXPECT_NE(std::string::npos, q5.find("      TEMPER             = TEMPER Added_Rec1\n"));
    EXPECT_EQ(std::string::npos, q5.find("pwatsat"));

    // the reader opens it with its materials; what it does not know it only warns about
    MORVENA::MorProject converted;
    std::string errorText;
    test_support::MessageCapture messages;
    ASSERT_EQ(0, converted.read(ZBL::Path((project() + "/Q5_old.qpj").c_str()), errorText)) << errorText;
    ASSERT_EQ(3u, converted.materials.size());
    std::set<std::string> warnings;
    for (const test_support::MessageCapture::Entry & e : messages.entries)
        if (e.type == ZBL::MSG_WARNING)
            warnings.insert(e.text);
    std::string all;
    for (const std::string & w : warnings)
        all += w;
    EXPECT_NE(std::string::npos, all.find("USE_HYSTERESIS")) << all;

    // and it is set up for a calculation: four elements in one row, the conditions on their sides
    setup_test::Calculation calc;
    ASSERT_NO_THROW(calc.setup(converted));
    EXPECT_EQ(4u, calc.elements.size());
    EXPECT_EQ(2u, calc.materials.size());
    EXPECT_EQ(5u, calc.boundaryConds.size());
    EXPECT_EQ(1u, calc.contactConds.size());
    EXPECT_EQ(3u, calc.outputFiles.size());
    EXPECT_EQ(2u, calc.outputGrids.size());
}

TEST_F(Driver, ConvertingTwiceGivesTheSameFiles) {
    setClock(nullptr);
    ASSERT_EQ(1, convert(DATA_DIR, project() + "/old.qpj")) << _get_error_msg();
    const std::string first = test_support::readFile(project() + "/Q5_old.qpj");
    const std::string firstLog = test_support::readFile(project() + "/conversion.log");
    const std::string brick = test_support::readFile(project() + "/Q5_Materials/Brick.mat");
    ASSERT_EQ(1, convert(DATA_DIR, project() + "/old.qpj")) << _get_error_msg();
    EXPECT_EQ(withoutDates(first), withoutDates(test_support::readFile(project() + "/Q5_old.qpj")));
    EXPECT_EQ(firstLog, test_support::readFile(project() + "/conversion.log"));
    EXPECT_EQ(brick, test_support::readFile(project() + "/Q5_Materials/Brick.mat"));
    EXPECT_NE(std::string::npos, first.find("Added_Rec1"));
}

TEST_F(Driver, AProjectWithoutNotesSaysItWasProperlyConverted) {
    // the fixture without its old climate kind and its field output that has no new form
    auto drop = [this](const std::string & name, const std::string & from, const std::string & to) {
        std::string text = test_support::readFile(project() + "/" + name);
        const std::size_t start = text.find(from);
        ASSERT_NE(std::string::npos, start) << name;
        text.erase(start, to.empty() ? text.find('\n', start) + 1 - start : text.find(to, start) - start);
        test_support::writeFile(project() + "/" + name, text);
    };
    drop("conditions.txt", "Climate= ExtTemperature Name= Old", "\n[BoundaryConditions]");
    drop("outp.txt", "FieldOutput PWatSat", "");
    drop("disc.txt", "Element 0 0 0 0 : PWatSat PS", "\n[FluxOutputFiles]");
    const std::string NO_ENTRIES = "  \nNo entries! Project seems to be properly converted.\n";
    ASSERT_EQ(1, convert(DATA_DIR, project() + "/old.qpj")) << _get_error_msg();
    EXPECT_EQ(REPORT_WITHOUT_NOTES + NO_ENTRIES, test_support::readFile(project() + "/conversion.log"));

    // warnings are listed, and do not count as notes
    std::string disc = test_support::readFile(project() + "/disc.txt");
    test_support::writeFile(project() + "/disc.txt", disc.substr(disc.find('\n') + 1));
    ASSERT_EQ(1, convert(DATA_DIR, project() + "/old.qpj")) << _get_error_msg();
    EXPECT_EQ(REPORT_WITHOUT_NOTES
              + "-\tVersion specification not found or invalid file version\n"
              + "\tVersion missing" + project() + "/disc.txt\n\n" + NO_ENTRIES,
              test_support::readFile(project() + "/conversion.log"));
}

TEST_F(Driver, AFolderArgumentWritesTheProjectFileQ5Alone) {
    // without an index the parts are found by their default names
    std::filesystem::remove(project() + "/old.qpj");
    std::filesystem::rename(project() + "/conditions.txt", project() + "/spec.txt");
    ASSERT_EQ(1, convert(DATA_DIR, project() + "/")) << _get_error_msg();
    EXPECT_TRUE(std::filesystem::is_regular_file(project() + "/Q5_"));
    EXPECT_NE(std::string::npos, test_support::readFile(project() + "/Q5_").find("\n[INIT]\n"));
    EXPECT_EQ(REPORT_WITHOUT_NOTES + FIXTURE_NOTES, test_support::readFile(project() + "/conversion.log"));
}

TEST_F(Driver, DamagedPartLeavesNoProjectFile) {
    std::string disc = test_support::readFile(project() + "/disc.txt");
    disc.replace(disc.find("Right 3 3 1 1 :"), 15, "Right 3 3 1 1 ;");
    test_support::writeFile(project() + "/disc.txt", disc);
    EXPECT_EQ(0, convert(DATA_DIR, project() + "/old.qpj"));
    const std::string error = _get_error_msg();
    EXPECT_EQ("ERROR IN mor_elem::ReadElemRange()\nGeneral error\nSep=; in file 1.element selection\n", error);
    EXPECT_FALSE(std::filesystem::exists(project() + "/Q5_old.qpj"));
    EXPECT_FALSE(std::filesystem::exists(project() + "/conversion.log"));
    EXPECT_FALSE(std::filesystem::exists(project() + "/Q5_Materials/Brick.mat"));

    // an entry out of place names the file
    std::string spec = test_support::readFile(project() + "/conditions.txt");
    test_support::writeFile(project() + "/disc.txt", test_support::readFile(TEST_DATA + "/project/disc.txt"));
    spec.replace(spec.find("ExCoeff= 25 W/m2K"), 17, "Coefficient= 25 W/m2K");
    test_support::writeFile(project() + "/conditions.txt", spec);
    EXPECT_EQ(0, convert(DATA_DIR, project() + "/old.qpj"));
    EXPECT_NE(std::string::npos, std::string(_get_error_msg()).find(project() + "/conditions.txt")) << _get_error_msg();
    EXPECT_FALSE(std::filesystem::exists(project() + "/Q5_old.qpj"));
}

TEST_F(Driver, APartCutShortIsNotedInTheLog) {
    // a copy that broke off leaves a file whose last line has no line end;
    // the conversion still succeeds but says so, naming the file
    struct Cut {
        const char * file;
        const char * keepUpTo;   // the file is cut just after the last place of this text
        const char * lastLine;   // the unended line as the note quotes it
    };
    const Cut cuts[] = {
        { "old.qpj", "not a comment", "not a comment" },
        { "init.txt", "OverhygricCalc= 0", "OverhygricCalc= 0" },
        { "mat.txt", "}\nEND", "END" },
        { "conditions.txt", "Resistance= 0.05 m2K/W", "Resistance= 0.05 m2K/W" },
        // a long line is quoted shortened
        { "outp.txt", "IntgMode= Integral", "FluxOutput HeatFlux Name= Q NumSteps= 24 24 Write= 1 Store= ..." },
        { "disc.txt", "[BoundaryAs", "[BoundaryAs" },
    };
    for (const Cut & c : cuts) {
        SCOPED_TRACE(c.file);
        std::filesystem::remove_all(project());
        copyProject(project());
        const std::string path = project() + "/" + c.file;
        const std::string text = test_support::readFile(path);
        const std::size_t at = text.rfind(c.keepUpTo);
        ASSERT_NE(std::string::npos, at);
        test_support::writeFile(path, text.substr(0, at + std::string(c.keepUpTo).size()));
        ASSERT_EQ(1, convert(DATA_DIR, project() + "/old.qpj")) << _get_error_msg();
        const std::string log = test_support::readFile(project() + "/conversion.log");
        EXPECT_NE(std::string::npos, log.find("-\tFile '" + path + "' ends inside its last line '" + c.lastLine
                                              + "'\n\tThe file may be cut short: check that the converted "
                                              "project holds all of its entries.\n")) << log;
    }

    // a material list that runs into the end of the file at a line end
    std::filesystem::remove_all(project());
    copyProject(project());
    const std::string mat = test_support::readFile(project() + "/mat.txt");
    test_support::writeFile(project() + "/mat.txt", mat.substr(0, mat.find("Comment {")));
    ASSERT_EQ(1, convert(DATA_DIR, project() + "/old.qpj")) << _get_error_msg();
    std::string log = test_support::readFile(project() + "/conversion.log");
    EXPECT_NE(std::string::npos, log.find("-\tMaterial 'Brick' of '" + project() + "/mat.txt' reaches the end of "
                                          "the file without END\n\tThe file may be cut short: check the "
                                          "properties of the converted material.\n")) << log;
    EXPECT_EQ(std::string::npos, log.find("ends inside its last line")) << log;

    // whole files give neither note
    std::filesystem::remove_all(project());
    copyProject(project());
    ASSERT_EQ(1, convert(DATA_DIR, project() + "/old.qpj")) << _get_error_msg();
    log = test_support::readFile(project() + "/conversion.log");
    EXPECT_EQ(std::string::npos, log.find("cut short")) << log;
}

TEST_F(Driver, AirBalanceReportGoesToTheProjectFolder) {
    std::string spec = test_support::readFile(project() + "/conditions.txt");
    spec += "\n[FieldConditions]\n"
            "Field= AirFlux Name= A\nSetting= Standard\nTimeLimit= 0 s 0 s\n"
            "LeftFlux= 0 ---\nRightFlux= 0.5 ---\nTopFlux= 0 ---\nBottomFlux= 0 ---\nFluxPara= 0 ---\nSwitch= 1\n"
            "AirFlowRate= 1 m3/s\n"
            "Field= AirFlux Name= B\nSetting= Standard\nTimeLimit= 0 s 0 s\n"
            "LeftFlux= -0.4 ---\nRightFlux= 0 ---\nTopFlux= 0 ---\nBottomFlux= 0 ---\nFluxPara= 0 ---\nSwitch= 1\n"
            "AirFlowRate= 1 m3/s\n";
    test_support::writeFile(project() + "/conditions.txt", spec);
    std::string disc = test_support::readFile(project() + "/disc.txt");
    disc += "\n[FieldAssignments]\nElement 1 1 1 1 : AirFlux A\nElement 2 2 1 1 : AirFlux B\n";
    test_support::writeFile(project() + "/disc.txt", disc);
    ASSERT_EQ(1, convert(DATA_DIR, project() + "/old.qpj")) << _get_error_msg();
    EXPECT_EQ("right side of Record A and left sid of record B for Element x= 1 y= 1 not equal\n"
              "left side of Record B and right sid of record A for Element x= 2 y= 1 not equal\n",
              test_support::readFile(project() + "/AirFlowErrors.txt"));
    EXPECT_NE(std::string::npos, test_support::readFile(project() + "/conversion.log").find(
        project() + "/AirFlowErrors.txt"));
}

// --- the shared library -----------------------------------------------------

TEST(ProjconvLibrary, ExportsOnlyTheConverterFunctions) {
    std::string all;
    bool ok = false;
    const std::set<std::string> symbols = test_support::exportedSymbols(LIBRARY_DIR + "/libProjconv.so", all, ok);
    ASSERT_TRUE(ok) << all;
    EXPECT_EQ((std::set<std::string>{ "_convert_project", "_get_error_msg", "_get_version" }), symbols) << all;
}

// The conversion's answer is a C bool (one byte, 1 or 0), the type the main
// program binds the export with.
static_assert(std::is_same<decltype(&_convert_project), bool (*)(const char *, const char *)>::value,
              "_convert_project answers a bool");
static_assert(std::is_same<decltype(&_convert_project), MORVENA_PROJCONV::TProjconv::ConvertFunction>::value,
              "the main program binds _convert_project with its own type");

TEST(ProjconvLibrary, ConvertsThroughTheLibraryBinding) {
    ProjconvBinding library;
    ASSERT_TRUE(library.load());
    EXPECT_STREQ("1.6.5", library.versionText());
    int major = 0, minor = 0, patch = 0;
    library.version(major, minor, patch);
    EXPECT_EQ(1, major);
    EXPECT_EQ(6, minor);
    EXPECT_EQ(5, patch);
    EXPECT_STREQ("", library.errorMessage());

    test_support::TempFolder tmp("projconv");
    copyProject(tmp.file("p"));
    // the data files were copied beside the library
    ASSERT_TRUE(library.convert(LIBRARY_DIR.c_str(), tmp.file("p/old.qpj").c_str())) << library.errorMessage();
    EXPECT_STREQ("", library.errorMessage());
    EXPECT_EQ(REPORT_WITHOUT_NOTES + FIXTURE_NOTES, test_support::readFile(tmp.file("p/conversion.log")));
    const std::string q5 = test_support::readFile(tmp.file("p/Q5_old.qpj"));
    EXPECT_EQ(0u, q5.find("\n[PROJECT_INFO]\n\n  FILE_VERSION       = 1.2.11\n  CREATED            = ")) << q5;

    EXPECT_FALSE(library.convert(tmp.file("p").c_str(), tmp.file("p/old.qpj").c_str()));
    EXPECT_NE(std::string::npos, std::string(library.errorMessage()).find("Cannot open\n" + tmp.file("p/mor_enums.h")));
}
