/*
 * Takes whole materials through files and strings: reading, preparation, writing and reading back.
 * The fixture gives each file test a folder of its own, and tests on text alone use readASCII()
 * and writeASCII() directly. Round trips compare the written text of both objects, which covers
 * more than single members could. The file name matters as well as the content, because read()
 * takes the material id from it and write() adjusts its extension. Error tests look at the
 * exception chain, with the cause in front and the message naming the file or material at the end.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/Exception.h"
#include "base/Path.h"

#include "materials/Material.h"

#include "tests/support/MessageCapture.h"

#include "ExceptionChain.h"

using test_support::MessageCapture;

namespace fs = std::filesystem;

namespace {

/*! A fresh folder for the files of one test. */
class MaterialFiles : public ::testing::Test {
protected:
    // Process id and test name together make the folder name, so test programs running side by
    // side do not share files. A folder left by an earlier process with the same id is removed
    // first, as some tests count files or expect them to be absent.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("morvena_materials_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    ZBL::Path path(const std::string & name) const { return ZBL::Path((dir / name).string()); }

    // Binary mode keeps line ends as given, which the tests with carriage returns depend on.
    void writeFile(const std::string & name, const std::string & content) const {
        std::ofstream out((dir / name).string(), std::ios::binary);
        out << content;
    }

    // Reads in binary mode too, so that a carriage return in a written file would not be hidden.
    std::string readFile(const std::string & name) const {
        std::ifstream in((dir / name).string(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir;
};

/*! A material file with every section of the current version. */
const char * const FULL_MATERIAL =
    "Q6MAZIZ! 006.001\n"
    "; a comment line\n"
    "[IDENTIFICATION]\n"
    "  NAME                     = EN: Test brick |DE: Testziegel\n"
    "  AQUISITION_ID            = 17\n"
    "  PRODUCER                 = Works\n"
    "  DATE                     = 12.03.04\n"
    "  SAMPLING_METHOD          = 2\n"
    "  COLOUR                   = #ffa04020\n"
    "  FLAGS                    = WOOD_BASED \n"
    "  CATEGORY                 = BRICK\n"
    "  DBTYPE                   = 1,3\n"
    "  HATCHING                 = 5\n"
    "\n"
    "[STORAGE_BASE_PARAMETERS]\n"
    "  RHO                      = 1650 kg/m3\n"
    "  CE                       = 850 J/kgK\n"
    "  THETA_POR                = 0.38 m3/m3\n"
    "  THETA_EFF                = 0.35 m3/m3\n"
    "# another comment\n"
    "[TRANSPORT_BASE_PARAMETERS]\n"
    "  LAMBDA                   = 0.6 W/mK\n"
    "  MEW                      = 9.5 -\n"
    "  KLEFF                    = 2.5e-09 s\n"
    "  KG                       = 1e-12 s\n"
    "  LAMBDA_V                 = 0.5 W/mK\n"
    "  LAMBDA_W                 = 0.4 W/mK\n"
    "[MECHANICAL_BASE_PARAMETERS]\n"
    "  ALPHA                    = 5e-06 1/K\n"
    "[THERMAL_STORAGE]\n"
    "  FUNCTION = u(T)\n"
    "      -20 0 40\n"
    "      -1e7 0 2e7\n"
    "[MOISTURE_STORAGE]\n"
    "  FUNCTION = Theta_l(pC)_de\n"
    "      0 2 4 7\n"
    "      0.35 0.3 0.1 0\n"
    "  FUNCTION = Theta_l(RH)\n"
    "      0 0.5 0.8 1\n"
    "      0 0.005 0.01 0.35\n"
    "  [MODEL]\n"
    "    TYPE = GAUSS\n"
    "    GAUSS_Wi = 0.5 0.5\n"
    "    GAUSS_Si = 1 1\n"
    "    GAUSS_Ri = 1e-6 1e-7\n"
    "[MOISTURE_TRANSPORT]\n"
    "  FUNCTION = lgKl(Theta_l)\n"
    "      0 0.2 0.35\n"
    "      -20 -12 -8.6\n"
    "  FUNCTION = mew(RH)\n"
    "      0 1\n"
    "      9.5 8\n"
    "[HEAT_TRANSPORT]\n"
    "  FUNCTION = lambda(Theta_l)\n"
    "      0 0.35\n"
    "      0.6 1.8\n"
    "[AIR_TRANSPORT]\n"
    "  FUNCTION = Kg(Theta_l)\n"
    "      0 0.38\n"
    "      1e-12 0\n"
    "[HEAT_TRANSPORT_V]\n"
    "  FUNCTION = lambda(T)\n"
    "      0 50\n"
    "      0.5 0.55\n"
    "[MOISTURE_TRANSPORT_W]\n"
    "  FUNCTION = lgKv(Theta_l)\n"
    "      0 0.35\n"
    "      -10.9 -11.5\n"
    "[MEASURED_DATA]\n"
    "  [GEOMETRY]\n"
    "  SPECIMEN = A\n"
    "[VAPOR_CONTACT_RESISTANCE]\n"
    "  FUNCTION = sd+(rh)\n"
    "      0 0.5 1\n"
    "      2 1 0.5\n"
    "  WEIGHT_FACTOR_POS        = 0.9\n";

} // namespace

TEST_F(MaterialFiles, writeHeaderAndReadBack) {
    MM::Material m;
    m.m_identification.name.setEncodedString("EN: Brick");
    m.m_paraStorage[MM::Material::MP_RHO].set("RHO", 1800, "kg/m3");
    m.m_paraTransport[MM::Material::MP_LAMBDA].set("LAMBDA", 0.6, "W/mK");
    m.write(path("brick_12.m6"));

    std::string file = readFile("brick_12.m6");
    // The header line has 17 characters including its line end: 8 for the magic words, a blank, 7
    // for the version and the newline.
    EXPECT_EQ(std::string("Q6MAZIZ! 006.001\n"), file.substr(0, 17));
    EXPECT_EQ(std::string::npos, file.find('\r'));

    MM::Material back;
    back.read(path("brick_12.m6"));
    EXPECT_EQ(6, back.m_versionMajor);
    EXPECT_EQ(1, back.m_versionMinor);
    // The id is the number behind the underscore in "brick_12.m6"; it is not taken from the
    // content of the file.
    EXPECT_EQ(12, back.m_id);
    // 0 stands for a material with plain sections only. A material that has not been read yet has
    // 3 instead.
    EXPECT_EQ(0, back.m_directions);
    EXPECT_EQ(path("brick_12.m6"), back.m_filePath);
    EXPECT_EQ("RHO", back.m_paraStorage[MM::Material::MP_RHO].name);
    EXPECT_DOUBLE_EQ(1800, back.m_paraStorage[MM::Material::MP_RHO].value);
    EXPECT_DOUBLE_EQ(0.6, back.m_paraTransport[MM::Material::MP_LAMBDA].value);
    EXPECT_EQ("Brick", back.m_identification.name.string("en", false));
    EXPECT_EQ(m.m_identification.color.toHtml(), back.m_identification.color.toHtml());
    EXPECT_EQ(m.m_identification.date, back.m_identification.date);
    // reading ends with the preparation: LAMBDA gives the energy balance,
    // the missing KG makes the material air tight
    EXPECT_EQ(MM::Material::BE_ENERGY, back.balanceEquationFlags());

    // only the storage section holds a parameter of its own kind, the
    // mechanical section is left out
    EXPECT_NE(std::string::npos, file.find("[STORAGE_BASE_PARAMETERS]\n  RHO                      = 1800 kg/m3\n"));
    // A parameter section without values is left out together with its header.
    EXPECT_EQ(std::string::npos, file.find("MECHANICAL"));
}

TEST_F(MaterialFiles, everySectionReadsWritesAndReadsBack) {
    writeFile("full_3.m6", FULL_MATERIAL);
    MM::Material m;
    // Listing the whole chain shows which section failed; the outermost message alone would only
    // name the file.
    try {
        m.read(path("full_3.m6"));
    }
    catch (ZBL::Exception & ex) {
        for (const std::string & t : chain(ex))
            ADD_FAILURE() << t;
        return;
    }
    // The sections with _V and _W endings raise the number of extra directions to 2. Index 0 of
    // the transport arrays then holds the plain section, 1 the V and 2 the W direction.
    EXPECT_EQ(2, m.m_directions);
    EXPECT_EQ(3, m.m_id);
    EXPECT_EQ(17, m.m_identification.acquisitionId);
    EXPECT_EQ(2, m.m_identification.samplingMethod);
    // "#ffa04020" has four pairs of digits, and red is the second one, a0, behind the leading ff.
    EXPECT_EQ(0xa0, m.m_identification.color.red);
    EXPECT_DOUBLE_EQ(2.5e-9, m.m_paraTransport[MM::Material::MP_KLEFF].value);
    EXPECT_DOUBLE_EQ(0.4, m.m_paraTransport[MM::Material::MP_LAMBDA_W].value);
    EXPECT_DOUBLE_EQ(5e-6, m.m_paraMechanical[MM::Material::MP_ALPHA].value);
    EXPECT_EQ(4u, m.m_moistureStorage.functions[0].size());
    EXPECT_EQ(1u, m.m_moistureStorage.modelData.count("GAUSS"));
    EXPECT_EQ(2u, m.m_thermalTransport[1].functions[1].size());
    // The text has moisture transport for W but none for V, so this slot stays empty. V-direction
    // data of another kind, here the heat transport, is enough for the W section to be accepted.
    EXPECT_TRUE(m.m_moistureTransport[1].functions[0].empty());
    EXPECT_EQ(2u, m.m_moistureTransport[2].functions[2].size());
    EXPECT_EQ(3u, m.m_vaporContactResistance.functions[0].size());
    // Measured data is kept as lines of text, which is why [GEOMETRY] counts as one of the two and
    // does not start a section.
    EXPECT_EQ(2u, m.m_measuredData.lines.size());

    const std::string first = m.writeASCII(0, false);
    m.write(path("copy_3.m6"));
    MM::Material back;
    back.read(path("copy_3.m6"));
    // Equal texts mean that nothing written was lost or changed by the second read. What writing
    // leaves out would not be noticed this way, hence the single checks around it.
    EXPECT_EQ(first, back.writeASCII(0, false));
    EXPECT_EQ(2, back.m_directions);
    EXPECT_EQ(m.m_moistureStorage.functions[2].y(), back.m_moistureStorage.functions[2].y());
    EXPECT_EQ(m.m_thermalStorage.functions[0].y(), back.m_thermalStorage.functions[0].y());
    EXPECT_EQ("0.5 0.5", back.m_moistureStorage.modelData["GAUSS"].parameter("GAUSS_Wi"));
    EXPECT_EQ(0.9, back.m_vaporContactResistance.params[MM::VaporContactResistanceModel::P_WEIGHT_FACTOR_POS]);
    EXPECT_NE(std::string::npos, readFile("copy_3.m6").find("\n[MEASURED_DATA]\n  [GEOMETRY]\n  SPECIMEN = A\n"));

    // the same material embedded in a text, indented as a project file does it
    MM::Material embedded;
    // Leading blanks carry no meaning for the reader, so a material written with an indent of 4
    // gives the same unindented text afterwards.
    embedded.readASCII(m.writeASCII(4, false));
    EXPECT_EQ(first, embedded.writeASCII(0, false));
}

TEST_F(MaterialFiles, renamingToTheMaterialExtension) {
    MessageCapture messages;
    MM::Material m;
    // A known earlier path is set because the progress message names both the old and the new
    // file.
    m.m_filePath = path("old_1.m6");
    m.write(path("foo.txt"));
    EXPECT_TRUE(fs::exists(dir / "foo.m6"));
    EXPECT_FALSE(fs::exists(dir / "foo.txt"));
    EXPECT_EQ(path("foo.m6"), m.m_filePath);
    const MessageCapture::Entry * e = messages.find("Renaming material file name '" + path("old_1.m6").str() +
                                                    "' to '" + path("foo.m6").str() + "'.\n");
    ASSERT_NE(nullptr, e);
    EXPECT_EQ(ZBL::MSG_PROGRESS, e->type);
    EXPECT_EQ(2, e->level);

    // the path is taken even when the file cannot be created
    const ZBL::Path missing = path("no/such/folder/bar.dat");
    try {
        m.write(missing);
        FAIL();
    }
    catch (ZBL::Exception & ex) {
        EXPECT_EQ("Couldn't write material file '" + path("no/such/folder/bar.m6").str() + "'.", std::string(ex.what()));
    }
    EXPECT_EQ(path("no/such/folder/bar.m6"), m.m_filePath);

    EXPECT_THROW(m.write(ZBL::Path()), ZBL::Exception);
    try {
        // The second argument asks for the binary form, which write() refuses with an exception
        // before a file appears under either name.
        m.write(path("bin.m6b"), true);
        FAIL();
    }
    catch (ZBL::Exception & ex) {
        EXPECT_STREQ("[Material::write]", ex.location());
    }
    EXPECT_FALSE(fs::exists(dir / "bin.m6b"));
    EXPECT_FALSE(fs::exists(dir / "bin.m6"));
}

TEST_F(MaterialFiles, failedWriteKeepsTheOldFile) {
    MM::Material m;
    m.m_identification.name.setEncodedString("EN: Original");
    m.write(path("keep_5.m6"));
    const std::string before = readFile("keep_5.m6");

    // a category id without keyword cannot be written
    m.m_identification.category.ids[0] = 99;
    try {
        m.write(path("keep_5.m6"));
        FAIL();
    }
    catch (ZBL::Exception & ex) {
        EXPECT_EQ("Couldn't write material file '" + path("keep_5.m6").str() + "'.", std::string(ex.what()));
    }
    EXPECT_EQ(before, readFile("keep_5.m6"));
    // Counting the entries also catches leftovers whose names the test does not know.
    int files = 0;
    for (auto & entry : fs::directory_iterator(dir)) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(1, files);  // no temporary file is left behind
}

TEST_F(MaterialFiles, refusedFiles) {
    struct Case { const char * name; std::string content; std::vector<std::string> chainStart; };
    // The percent sign stands for the full path, which is known only at run time. The cases differ
    // in the fourth letter, in the second magic word, in a header that ends too early, and in a
    // file of comments and blank lines without any section.
    const Case cases[] = {
        {"bin_1.m6", "Q6MBZIZ! 006.001\n[IDENTIFICATION]\n", {"Cannot open file: '%'"}},
        {"magic_1.m6", "Q6MAXXXX 006.001\n[IDENTIFICATION]\n", {"Wrong second magic number in V6 - ASCII material file!"}},
        {"short_1.m6", "Q6MAZIZ! 0", {"Error reading requested number of bytes from file."}},
        {"comments_1.mat", "; only\n\n;comments here\n   \n", {"Bad header in material file."}},
    };
    for (const Case & c : cases) {
        writeFile(c.name, c.content);
        MM::Material m;
        try {
            m.read(path(c.name));
            FAIL() << c.name;
        }
        catch (ZBL::Exception & ex) {
            std::vector<std::string> texts = chain(ex);
            std::string expectedFirst = c.chainStart[0];
            std::size_t pct = expectedFirst.find('%');
            if (pct != std::string::npos)
                expectedFirst.replace(pct, 1, path(c.name).str());
            // Front is the innermost cause and back the message of read(), so the two checks hold
            // however many entries lie between them.
            EXPECT_EQ(expectedFirst, texts.front()) << c.name;
            EXPECT_EQ("Error reading material from file '" + path(c.name).str() + "'.", texts.back()) << c.name;
            EXPECT_STREQ("[Material::read]", ex.location());
        }
    }
    MM::Material m;
    try {
        m.read(path("missing_1.m6"));
        FAIL();
    }
    catch (ZBL::Exception & ex) {
        // A missing file gives a chain with a single entry; the closing message of the cases above
        // is not added.
        EXPECT_EQ(std::vector<std::string>{"Cannot open file: '" + path("missing_1.m6").str() + "'"}, chain(ex));
    }
}

TEST_F(MaterialFiles, fileNameIdWarning) {
    MM::Material m;
    m.write(path("brick.m6"));
    // Writing turns the extension into m6, so no old.mat exists afterwards and the next line can
    // create one with the old layout.
    m.write(path("old.mat"));  // written as old.m6
    writeFile("old.mat", "[MATERIAL]\n[IDENTIFICATION]\nNAME = EN: Old\n");

    MessageCapture messages;
    MM::Material a;
    a.read(path("brick.m6"));
    // Without an underscore and number in the name the id is 0. That is a warning and no error,
    // and the material is still read.
    EXPECT_EQ(0, a.m_id);
    EXPECT_EQ(1, messages.count("Invalid format for material file, '<name>_xxx.m6' expected, with xxx as ID number. "
                                "Filename was '" + path("brick.m6").str() + "'."));
    messages.entries.clear();
    MM::Material b;
    b.read(path("old.mat"));
    EXPECT_EQ(0, b.m_id);
    // the preparation warns about missing parameters, the reader does not
    for (const auto & e : messages.entries) {
        // Only warnings issued by the reader itself are refused. Asking for no warnings at all
        // would fail because of the preparation that follows reading.
        if (e.type == ZBL::MSG_WARNING) {
            EXPECT_NE("[Material::read]", e.functionId) << e.text;
        }
    }
}

TEST_F(MaterialFiles, preV6File) {
    // The old layout has no header line and uses other section names, such as GENERAL, MRC and
    // HEATTRANS, along with synonyms like OPOR and Ol(pC). The checks below show where each of
    // them ends up in the current structure.
    writeFile("old_7.mat", "; c\n[MATERIAL]\n[IDENTIFICATION]\nNAME = EN: Old\nCATEGORY = INSULATION\n"
                           "[GENERAL]\nOPOR = 0.3 m3/m3\nRHO = 1800 kg/m3\nLAMBDA_V = 1.2 W/mK\n"
                           "[PARAMETER]\nRHO = 1 kg/m3\n[MRC]\nFUNCTION = Ol(pC)\n0 7\n0.3 0\n"
                           "[HEATTRANS]\nFUNCTION = lambda(Ol)\n0 0.3\n1 2\n");
    MessageCapture messages;
    MM::Material m;
    m.read(path("old_7.mat"));
    // A file without the version header is treated as version 5.6.
    EXPECT_EQ(5, m.m_versionMajor);
    EXPECT_EQ(6, m.m_versionMinor);
    EXPECT_EQ(7, m.m_id);
    EXPECT_EQ("THETA_POR", m.m_paraStorage[MM::Material::MP_THETA_POR].name);
    EXPECT_DOUBLE_EQ(0.3, m.m_paraStorage[MM::Material::MP_THETA_POR].value);
    // GENERAL replaces PARAMETER
    EXPECT_DOUBLE_EQ(1800, m.m_paraStorage[MM::Material::MP_RHO].value);
    EXPECT_EQ("LAMBDA_V", m.m_paraTransport[MM::Material::MP_LAMBDA_V].name);
    // LAMBDA_V is a single parameter and adds no direction; sections with the endings _V and _W
    // do.
    EXPECT_EQ(0, m.m_directions);
    // The text has no hatching line, so the value is filled in during reading.
    EXPECT_EQ(10, m.m_identification.hatching);
    EXPECT_EQ(2u, m.m_moistureStorage.functions[0].size());
    EXPECT_EQ(2u, m.m_thermalTransport[0].functions[0].size());
    EXPECT_EQ(1, messages.count("Keyword 'OPOR' is deprecated (new -> 'THETA_POR')."));

    // written back in the current form
    m.write(path("old_7.m6"));
    MM::Material back;
    back.read(path("old_7.m6"));
    EXPECT_EQ(m.writeASCII(0, false), back.writeASCII(0, false));
}

TEST_F(MaterialFiles, lineEndsAndByteOrderMark) {
    writeFile("crlf_2.m6", "Q6MAZIZ! 006.001\r\n[IDENTIFICATION]\r\n  NAME = EN: Crlf\r\n"
                           "[STORAGE_BASE_PARAMETERS]\r\n  RHO = 1200 kg/m3\r\n");
    // The three bytes in front are the UTF-8 byte order mark. A hex escape takes every hex digit
    // that follows it, so the next character must not be one; here it is a semicolon, and a Q in
    // the text below.
    writeFile("bom_2.mat", "\xEF\xBB\xBF; old file\r\n[MATERIAL]\r\n[IDENTIFICATION]\r\nNAME = EN: Bom\r\n"
                           "[GENERAL]\r\nRHO = 900 kg/m3\r\n");
    writeFile("bom_3.m6", "\xEF\xBB\xBFQ6MAZIZ! 006.001\r\n[IDENTIFICATION]\r\n  NAME = EN: Bom6\r\n"
                          "[STORAGE_BASE_PARAMETERS]\r\n  RHO = 700 kg/m3\r\n");
    MM::Material a, b, c;
    a.read(path("crlf_2.m6"));
    b.read(path("bom_2.mat"));
    c.read(path("bom_3.m6"));
    EXPECT_EQ("Bom6", c.m_identification.name.string("en", false));
    EXPECT_DOUBLE_EQ(700, c.m_paraStorage[MM::Material::MP_RHO].value);
    // The version comes from the digits behind the magic words, so this fails if the byte order
    // mark shifts the header by its three bytes.
    EXPECT_EQ(6, c.m_versionMajor);
    EXPECT_EQ(1, c.m_versionMinor);
    EXPECT_EQ("Crlf", a.m_identification.name.string("en", false));
    EXPECT_DOUBLE_EQ(1200, a.m_paraStorage[MM::Material::MP_RHO].value);
    EXPECT_EQ("Bom", b.m_identification.name.string("en", false));
    EXPECT_DOUBLE_EQ(900, b.m_paraStorage[MM::Material::MP_RHO].value);
    EXPECT_EQ(5, b.m_versionMajor);

}

TEST(MaterialText, numbersIgnoreTheGlobalLocale) {
    // A default constructed locale is a copy of the current global one and is kept for putting it
    // back.
    std::locale previous;
    try {
        // German number format has a comma as decimal sign, so streams that follow the global
        // locale would read 1234.5 wrongly and write "2,5". The constructor throws when the system
        // lacks this locale, and the test is then skipped.
        std::locale::global(std::locale("de_DE.UTF-8"));
    }
    catch (std::runtime_error &) {
        GTEST_SKIP() << "locale de_DE.UTF-8 not installed";
    }
    MM::Material c;
    c.readASCII("[STORAGE_BASE_PARAMETERS]\nRHO = 1234.5 kg/m3\n[MOISTURE_STORAGE]\nFUNCTION = Theta_l(pC)_de\n"
                "0 2.5 7\n0.25 0.125 0\n");
    const std::string text = c.writeASCII(0, false);
    // Reading and writing are both finished at this point. The old locale returns before the
    // checks, so a failing check does not affect how numbers are handled in later tests.
    std::locale::global(previous);
    EXPECT_DOUBLE_EQ(1234.5, c.m_paraStorage[MM::Material::MP_RHO].value);
    EXPECT_NE(std::string::npos, text.find("= 1234.5 kg/m3"));
    EXPECT_NE(std::string::npos, text.find("2.5  "));
    EXPECT_EQ(std::string::npos, text.find("2,5"));
}

TEST_F(MaterialFiles, directionsAndDuplicateSections) {
    MM::Material m;
    m.readASCII("[IDENTIFICATION]\nNAME = A\n[AIR_TRANSPORT_V]\nFUNCTION = Kg(Theta_l)\n0 0.1\n1e-9 0\n");
    // One section ending in _V is enough for a single extra direction, and its table lands in slot
    // 1.
    EXPECT_EQ(1, m.m_directions);
    EXPECT_EQ(2u, m.m_airTransport[1].functions[0].size());

    MM::Material n;
    try {
        // W without V is refused. The closing message names the material by the text behind "EN:",
        // since there is no file name to refer to.
        n.readASCII("[IDENTIFICATION]\nNAME = EN: Aniso\n[HEAT_TRANSPORT_W]\nFUNCTION = lambda(T)\n0 1\n1 1\n");
        FAIL();
    }
    catch (ZBL::Exception & ex) {
        std::vector<std::string> texts = chain(ex);
        EXPECT_EQ("Found W-direction parameters but no V-direction parameters are given. "
                  "Invalid anisotropic material format!", texts.front());
        EXPECT_EQ("Error reading material 'Aniso'.", texts.back());
    }

    MM::Material d;
    // The storage section appears twice with another section between. The second one adds CE and
    // leaves RHO from the first in place.
    d.readASCII("[STORAGE_BASE_PARAMETERS]\nRHO = 1 kg/m3\n[IDENTIFICATION]\nNAME = x\n"
                "[STORAGE_BASE_PARAMETERS]\nCE = 2 J/kgK\n");
    EXPECT_EQ("RHO", d.m_paraStorage[MM::Material::MP_RHO].name);
    EXPECT_EQ("CE", d.m_paraStorage[MM::Material::MP_CE].name);
    EXPECT_EQ(0, d.m_directions);
}

TEST(MaterialParameters, linesArePlacedByKeyword) {
    MessageCapture messages;
    MM::Material m;
    // The keyword decides where a value goes, not the section it stands in: LAMBDA reaches the
    // transport parameters and NAME the identification, although both stand in the storage
    // section.
    m.readASCII("[STORAGE_BASE_PARAMETERS]\nLAMBDA = 0.04 W/mK\nKLSAT = 1e-9 s\nFOO = 1 m\nNAME = Brick\n"
                "FLAGS = AIRTIGHT\nTHETA_80 = 2 %\n");
    EXPECT_DOUBLE_EQ(0.04, m.m_paraTransport[MM::Material::MP_LAMBDA].value);
    EXPECT_EQ("KLEFF", m.m_paraTransport[MM::Material::MP_KLEFF].name);
    EXPECT_EQ("Brick", m.m_identification.name.string("en", false));
    EXPECT_EQ(2u, m.m_identification.flags);
    // Values are kept in the base unit, so 2 % becomes 0.02.
    EXPECT_DOUBLE_EQ(0.02, m.m_paraStorage[MM::Material::MP_THETA_80].value);
    const MessageCapture::Entry * e = messages.find("Invalid or deprecated keyword 'FOO'.");
    ASSERT_NE(nullptr, e);
    EXPECT_EQ(3, e->level);
    EXPECT_EQ(1, messages.count("Keyword 'KLSAT' is deprecated (new -> 'KLEFF')."));

    // a unit keeps its input form on writing
    std::ostringstream out;
    // Writing converts the value back, and 0.02 appears again as the 2 % of the input.
    m.writeASCIIParameters(out, 0, false);
    EXPECT_NE(std::string::npos, out.str().find("  THETA_80                 = 2 %\n"));

    struct Case { const char * line; std::vector<std::string> chain; };
    // The value, the equal sign, the unit and a readable number are each missing once. Every
    // failure gives two entries, and the first one quotes the text that could not be used.
    const Case cases[] = {
        {"RHO =", {"Missing value to parameter RHO.", "Error reading material base parameter section!"}},
        {"RHO 1800 kg/m3", {"Expected keyword, got 'RHO 1800 kg/m3'!", "Error reading material base parameter section!"}},
        {"RHO = 1800", {"Invalid format of argument '1800' to keyword 'RHO'.", "Error reading material base parameter section!"}},
        {"RHO = heavy kg/m3", {"Invalid format of argument 'heavy kg/m3' to keyword 'RHO'.",
                                "Error reading material base parameter section!"}},
    };
    for (const Case & c : cases) {
        try {
            m.readASCIIParameterFromLine(c.line);
            FAIL() << c.line;
        }
        catch (ZBL::Exception & ex) {
            EXPECT_EQ(c.chain, chain(ex)) << c.line;
        }
    }
    // a unit the list does not hold
    try {
        m.readASCIIParameterFromLine("RHO = 1 xyz");
        FAIL();
    }
    catch (ZBL::Exception & ex) {
        std::vector<std::string> texts = chain(ex);
        // Number and unit are well formed here, so the failure comes from the unit lookup and adds
        // a third, innermost entry. Its wording is not checked.
        ASSERT_EQ(3u, texts.size());
        EXPECT_EQ("Invalid format of argument '1 xyz' to keyword 'RHO'.", texts[1]);
    }
}

TEST(MaterialParameters, expansionCoefficientsInTheirDefaultUnit) {
    // "mm/mK", the keyword list's unit of ALPHA, ALPHA_V and ALPHA_W, is 1e-3 1/K
    MM::Material m;
    m.readASCII("[MECHANICAL_BASE_PARAMETERS]\nALPHA = 0.005 mm/mK\nALPHA_V = 0.01 mm/mK\nALPHA_W = 8e-6 1/K\n");
    // 0.005 times 1e-3 gives 5e-6 per kelvin. ALPHA_W is given in 1/K already and stays as it is.
    EXPECT_DOUBLE_EQ(5e-6, m.m_paraMechanical[MM::Material::MP_ALPHA].value);
    EXPECT_DOUBLE_EQ(1e-5, m.m_paraMechanical[MM::Material::MP_ALPHA_V].value);
    EXPECT_DOUBLE_EQ(8e-6, m.m_paraMechanical[MM::Material::MP_ALPHA_W].value);
    std::ostringstream out;
    m.writeASCIIParameters(out, 0, false);
    // The value has to be converted back on writing; printing the stored 5e-06 next to mm/mK would
    // make it smaller by 1000 with each round trip.
    EXPECT_NE(std::string::npos, out.str().find("  ALPHA                    = 0.005 mm/mK\n")) << out.str();
}

TEST(MaterialParameters, writeEmptyListsEveryKeyword) {
    MM::Material m;
    std::ostringstream out;
    // With writeEmpty a parameter without a value still gets its line, ending in the equal sign
    // and a blank. The indent of 2 applies to the headers, and parameters stand two blanks further
    // in.
    m.writeASCIIParameters(out, 2, true);
    const std::string text = out.str();
    EXPECT_EQ(0u, text.find("\n  [STORAGE_BASE_PARAMETERS]\n    RHO                      = \n"));
    EXPECT_NE(std::string::npos, text.find("    LAMBDA_DESIGN            = \n"));
    EXPECT_NE(std::string::npos, text.find("    BETA_THETA_L2_W          = \n"));

    std::ostringstream none;
    m.writeASCIIParameters(none, 0, false);
    EXPECT_EQ("", none.str());
}

TEST(MaterialState, clearAndCopy) {
    MM::Material m;
    // 3 lies above the values 0, 1 and 2 that reading produces, so it marks a material that has
    // not been read.
    EXPECT_EQ(3, m.m_directions);
    EXPECT_EQ(0, m.m_versionMajor);
    m.readASCII("[IDENTIFICATION]\nNAME = A\n[STORAGE_BASE_PARAMETERS]\nRHO = 1 kg/m3\n");
    m.m_flag1 = true;
    // The copy is made while the members hold values other than their defaults, so a member
    // forgotten in copying would show.
    MM::Material copy(m);
    EXPECT_TRUE(copy.m_flag1);
    EXPECT_EQ("RHO", copy.m_paraStorage[0].name);
    // Clearing must undo both what was read and the flag set by hand, and it restores 3 for the
    // directions instead of the 0 left by reading.
    m.clear();
    EXPECT_TRUE(m.m_paraStorage[0].name.empty());
    EXPECT_TRUE(m.m_identification.name.empty());
    EXPECT_FALSE(m.m_flag1);
    EXPECT_EQ(3, m.m_directions);
}
