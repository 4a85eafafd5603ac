// Project material entries: their "[MATERIAL]" blocks, storage states, path
// placeholders, material files and the texts the project file can hold.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "base/Exception.h"
#include "base/MessageHandler.h"
#include "base/MessageHandlerRegistry.h"
#include "base/Path.h"

#include "model/MaterialDescription.h"
#include "model/MorMaterials.h"
#include "model/PathPlaceholders.h"
#include "tests/support/MessageCapture.h"

using namespace MORVENA;

namespace {

/*! Collects the messages sent while it lives; afterwards messages go
    nowhere (the material reader is talkative). */
class Capture : public test_support::MessageCapture {
public:
    Capture() : MessageCapture(&test_support::SilentHandler::instance()) {}
};

class QuietMessages : public ::testing::Environment {
public:
    void SetUp() override {
        ZBL::MessageHandlerRegistry::instance().setMessageHandler(&test_support::SilentHandler::instance());
    }
};
const ::testing::Environment * const quiet = ::testing::AddGlobalTestEnvironment(new QuietMessages);

/*! A folder below the system's temporary folder, removed afterwards. */
class TempDir : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/projmat_md_XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(tmpl));
        dir = tmpl;
    }
    void TearDown() override { dir.remove(true); }
    ZBL::Path dir;
};

/*! A material with a name, a colour and a few storage parameters. */
MM::Material makeMaterial(const std::string & name, const ZBL::Color & color, double rho = 1800) {
    MM::Material m;
    m.m_identification.name.setEncodedString(name);
    m.m_identification.color = color;
    m.m_paraStorage[MM::Material::MP_RHO].set("RHO", rho, "kg/m3");
    m.m_paraStorage[MM::Material::MP_CE].set("CE", 850, "J/kgK");
    m.m_paraTransport[MM::Material::MP_LAMBDA].set("LAMBDA", 0.6, "W/mK");
    return m;
}

/*! Writes \a m as material file \a file. */
void writeMaterialFile(MM::Material m, const ZBL::Path & file) {
    m.write(file);
}

/*! The block text as the material list hands it over: comments and empty
    lines removed. */
std::string asBlock(const std::string & written) {
    std::istringstream in(written);
    std::string line, block;
    while (std::getline(in, line)) {
        std::string::size_type c = line.find(';');
        if (c != std::string::npos)
            line.erase(c);
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        block += line + "\n";
    }
    return block;
}

std::string written(MaterialDescription & m) {
    std::ostringstream out;
    m.write(out);
    return out.str();
}

} // namespace


// ---------------------------------------------------------------------------
// Reading blocks
// ---------------------------------------------------------------------------

TEST(MaterialDescription, newEntry) {
    MaterialDescription m;
    EXPECT_TRUE(m.name().empty());
    EXPECT_FALSE(m.filePath().isValid());
    EXPECT_FALSE(m.used());
    EXPECT_EQ(MaterialDescription::NOT_SET, m.external());
    EXPECT_EQ(0, m.color().red + m.color().green + m.color().blue + m.color().alpha);
}

TEST(MaterialDescription, fileReferenceBlocks) {
    struct Case {
        const char *    block;
        bool            result;
        const char *    name;
        int             red, green, blue, alpha;
    };
    const Case cases[] = {
        // all three lines: red; the UNIQUE_ID line after them is not read
        {"[MATERIAL]\nEXTERNAL = $(MATERIALS_DIR)/brick.m6\nNAME = EN: Brick |DE: Ziegel\nCOLOUR = #ffff0000\n"
         "UNIQUE_ID = 9\n", true, "Brick", 255, 0, 0, 255},
        // no colour line: opaque green
        {"[MATERIAL]\nEXTERNAL = $(MATERIALS_DIR)/brick.m6\nNAME = Brick\n", true, "Brick", 0, 255, 0, 255},
        // "COLOR" is read too, a colour without alpha is opaque
        {"  [MATERIAL]\n    EXTERNAL = x.m6\n    [IDENTIFICATION]\n      NAME = DE: Ziegel\n      COLOR = #0000ff\n",
         true, "DE: Ziegel", 0, 0, 255, 255},
        // a keyword in lower case is ignored
        {"[MATERIAL]\nEXTERNAL = x.m6\nNAME = Brick\ncolor = #ff0000\n", true, "Brick", 0, 255, 0, 255},
        // no name, or an empty one: rejected
        {"[MATERIAL]\nEXTERNAL = x.m6\nCOLOUR = #ffff0000\n", false, "", 255, 0, 0, 255},
        {"[MATERIAL]\nEXTERNAL = x.m6\nNAME =\n", false, "", 0, 0, 0, 0},
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.block);
        MaterialDescription m;
        EXPECT_EQ(c.result, m.readFromSection(c.block));
        EXPECT_EQ(c.name, m.name());
        EXPECT_EQ(c.red, m.color().red);
        EXPECT_EQ(c.green, m.color().green);
        EXPECT_EQ(c.blue, m.color().blue);
        EXPECT_EQ(c.alpha, m.color().alpha);
        if (c.result) {
            EXPECT_EQ(MaterialDescription::REFERENCE, m.external());
        }
        EXPECT_EQ(0, m.m_id);
    }
}

TEST(MaterialDescription, englishNames) {
    EXPECT_EQ("Brick", englishText("EN: Brick |DE: Ziegel"));
    EXPECT_EQ("DE: Ziegel", englishText("DE: Ziegel"));
    EXPECT_EQ("Brick", englishText("Brick"));
    EXPECT_TRUE(isMultiLanguageText("a|b"));
    EXPECT_FALSE(isMultiLanguageText("en: brick"));
}

TEST(MaterialDescription, badColourLine) {
    MaterialDescription m;
    try {
        m.readFromSection("[MATERIAL]\n    COLOUR = nonsense\nEXTERNAL = x.m6\n");
        FAIL() << "no exception";
    }
    catch (ZBL::Exception & ex) {
        EXPECT_STREQ("Invalid parameter value '    COLOUR = nonsense' for keyword 'COLOR'!", ex.what());
        EXPECT_STREQ("[MaterialDescription::readFromSection]", ex.location());
        EXPECT_GT(ex.messages().size(), 1u);
    }
}

TEST(MaterialDescription, writtenReferenceBlock) {
    MaterialDescription m;
    ASSERT_TRUE(m.readFromSection("[MATERIAL]\nEXTERNAL = $(MATERIALS_DIR)/brick.m6\nNAME = EN: Brick |DE: Ziegel\n"
                                  "COLOUR = #ffff0000\n"));
    const std::string text = written(m);
    EXPECT_EQ("  [MATERIAL]\n"
              "    EXTERNAL                 = $(MATERIALS_DIR)/brick.m6\n"
              "\n"
              "    [IDENTIFICATION]\n"
              "      NAME                     = Brick\n"
              "      COLOUR                   = #ffff0000\n"
              "      UNIQUE_ID                = 0\n"
              "\n"
              "\n", text);

    MaterialDescription back;
    ASSERT_TRUE(back.readFromSection(asBlock(text)));
    EXPECT_EQ(m.filePath(), back.filePath());
    EXPECT_EQ("Brick", back.name());
    EXPECT_EQ(m.color().toArgb(), back.color().toArgb());
    EXPECT_EQ(MaterialDescription::REFERENCE, back.external());
}


// ---------------------------------------------------------------------------
// Embedded materials
// ---------------------------------------------------------------------------

TEST(MaterialDescription, embeddedCurrentFormatRoundTrip) {
    const std::string block =
        "  [MATERIAL]\n"
        "    [IDENTIFICATION]\n"
        "      NAME                     = EN: Brick |DE: Ziegel\n"
        "      COLOUR                   = #ff804020\n"
        "    [STORAGE_BASE_PARAMETERS]\n"
        "      RHO                      = 1800 kg/m3\n"
        "      CE                       = 850 J/kgK\n"
        "    [TRANSPORT_BASE_PARAMETERS]\n"
        "      LAMBDA                   = 0.6 W/mK\n";
    MaterialDescription m;
    ASSERT_TRUE(m.readFromSection(block));
    EXPECT_EQ(MaterialDescription::EMBEDDED, m.external());
    EXPECT_EQ("Brick", m.name());
    EXPECT_EQ(0xff804020u, m.color().toArgb());
    EXPECT_DOUBLE_EQ(1800, m.m_paraStorage[MM::Material::MP_RHO].value);
    EXPECT_DOUBLE_EQ(0.6, m.m_paraTransport[MM::Material::MP_LAMBDA].value);

    const std::string first = written(m);
    EXPECT_EQ(0u, first.find("  [MATERIAL]\n"));
    MaterialDescription back;
    ASSERT_TRUE(back.readFromSection(asBlock(first)));
    EXPECT_EQ(MaterialDescription::EMBEDDED, back.external());
    EXPECT_EQ("Brick", back.name());
    EXPECT_EQ(0xff804020u, back.color().toArgb());
    EXPECT_DOUBLE_EQ(1800, back.m_paraStorage[MM::Material::MP_RHO].value);
    EXPECT_DOUBLE_EQ(0.6, back.m_paraTransport[MM::Material::MP_LAMBDA].value);
    EXPECT_EQ(first, written(back));
}

TEST(MaterialDescription, embeddedFormatBeforeVersion6) {
    MaterialDescription m;
    ASSERT_TRUE(m.readFromSection("[MATERIAL]\n[IDENTIFICATION]\nNAME = EN: Old\n[GENERAL]\nRHO = 1500 kg/m3\n"));
    EXPECT_EQ(MaterialDescription::EMBEDDED, m.external());
    EXPECT_EQ("Old", m.name());
    EXPECT_DOUBLE_EQ(1500, m.m_paraStorage[MM::Material::MP_RHO].value);
    // no colour line: the default colour
    EXPECT_EQ(0u, m.color().toArgb());
}

TEST(MaterialDescription, embeddedReadErrorChain) {
    MaterialDescription m;
    // An "EXTERNAL" line without value makes no reference: the block is
    // read as an embedded material.
    ASSERT_TRUE(m.readFromSection("[MATERIAL]\nEXTERNAL =\nNAME = X\n"));
    EXPECT_EQ(MaterialDescription::EMBEDDED, m.external());
    EXPECT_EQ("X", m.name());
    try {
        m.readFromSection("[MATERIAL]\n[IDENTIFICATION]\nNAME = X\n[STORAGE_BASE_PARAMETERS]\nRHO = heavy\n");
        FAIL() << "no exception";
    }
    catch (ZBL::Exception & ex) {
        const std::vector<ZBL::Exception::MsgInfo> & msgs = ex.messages();
        ASSERT_GE(msgs.size(), 3u);
        EXPECT_EQ("Error reading material description!", msgs[msgs.size() - 2].text);
        EXPECT_EQ("[MaterialDescription::readFromSection]", msgs[msgs.size() - 2].location);
        EXPECT_EQ("Error reading material description!", msgs.back().text);
        EXPECT_EQ("[read_range]", msgs.back().location);
    }
}

TEST(MaterialDescription, embeddedDisplayNameAndColourSurviveSaving) {
    // Display name and colour changed apart from the material's own: the
    // block written carries them, so that assignments still find it.
    MaterialDescription m;
    m = makeMaterial("EN: Brick |DE: Ziegel", ZBL::Color(10, 20, 30, 255));
    m.setName("Old brick");
    m.setColor(ZBL::Color(200, 100, 50, 255));
    m.makeEmbedded();
    // makeEmbedded keeps a material name that is set
    EXPECT_EQ("EN: Brick |DE: Ziegel", m.m_identification.name.encodedString());

    const std::string text = written(m);
    MaterialDescription back;
    ASSERT_TRUE(back.readFromSection(asBlock(text)));
    EXPECT_EQ("Old brick", back.name());
    EXPECT_EQ(ZBL::Color(200, 100, 50, 255).toArgb(), back.color().toArgb());
    EXPECT_EQ("Ziegel", back.m_identification.name.string("de", false));
    // the entry itself is not changed by writing
    EXPECT_EQ("EN: Brick |DE: Ziegel", m.m_identification.name.encodedString());
    // what was read back is saved unchanged
    const std::string second = written(back);
    MaterialDescription again;
    ASSERT_TRUE(again.readFromSection(asBlock(second)));
    EXPECT_EQ(second, written(again));
}

TEST(MaterialDescription, embeddedMaterialWithSemicolonInALineIsNotWritten) {
    // The project reader cuts every line at its first ';': such data would
    // come back shortened, so the block is refused, naming the line.
    MaterialDescription m;
    m = makeMaterial("EN: Lime", ZBL::Color(1, 2, 3, 255));
    m.m_identification.comments.setEncodedString("EN: typical values; not a product");
    m.setName("Lime");
    m.makeEmbedded();
    std::ostringstream out;
    try {
        m.write(out);
        FAIL() << "no exception";
    }
    catch (ZBL::Exception & ex) {
        EXPECT_EQ("Cannot store embedded material 'Lime': its line 'COMMENTS                 = EN: typical values; "
                  "not a product' holds a ';', which begins a comment in the project file.",
                  ex.messages().back().text);
        EXPECT_EQ("[MaterialDescription::write]", ex.messages().back().location);
    }
    EXPECT_TRUE(out.str().empty());
    // without it the block is written and reads back with the text
    m.m_identification.comments.setEncodedString("EN: typical values, not a product");
    MaterialDescription back;
    ASSERT_TRUE(back.readFromSection(written(m)));
    EXPECT_EQ("EN: typical values, not a product", back.m_identification.comments.encodedString());
}


TEST(MaterialDescription, everyShippedMaterialIsEmbeddedWhole) {
    // A copy of a shipped material in a project file comes back as it went
    // in: the material list writes it and reads it again unchanged.
    const std::vector<std::string> files = { "Brick_1.m6",    "LimePlaster_2.m6", "MineralWool_3.m6",
                                             "Spruce_4.m6",   "GypsumBoard_5.m6", "Concrete_6.m6" };
    for (const std::string & file : files) {
        SCOPED_TRACE(file);
        MaterialDescription m;
        m.setFilePath(ZBL::Path(std::string(MORVENA_SOURCE_DIR) + "/examples/materials/" + file));
        ASSERT_TRUE(m.readMaterialFile(ZBL::Path::PlaceholderMap(), "en"));
        m.makeEmbedded();
        MorMaterials list;
        list.push_back(m);
        std::ostringstream out;
        ASSERT_NO_THROW(list.write(out, PathPlaceholders(0)));
        std::string section = out.str();
        section.erase(0, section.find('\n') + 1);   // the section header goes, as the project reader does
        MorMaterials back;
        back.read(section);
        ASSERT_EQ(1u, back.size());
        EXPECT_EQ(m.name(), back[0].name());
        EXPECT_EQ(m.writeASCII(0, false), back[0].writeASCII(0, false));
    }
}


// ---------------------------------------------------------------------------
// Storage states and texts that the project file can hold
// ---------------------------------------------------------------------------

TEST(MaterialDescription, storageStates) {
    MaterialDescription m;
    m.setName("Brick");
    m.setColor(ZBL::Color(1, 2, 3, 255));
    m.setFilePath(ZBL::Path("$(MATERIALS_DIR)/Brick_12.m6"));
    EXPECT_EQ(MaterialDescription::REFERENCE, m.external());

    // an empty path embeds; the material's own name is filled only when empty
    m.setFilePath(ZBL::Path());
    EXPECT_EQ(MaterialDescription::EMBEDDED, m.external());
    EXPECT_FALSE(m.filePath().isValid());
    EXPECT_EQ("Brick", m.m_identification.name.encodedString());
    EXPECT_EQ(m.color().toArgb(), m.m_identification.color.toArgb());

    m.setName("Other");
    m.setFilePath(ZBL::Path("x.m6"));
    m.setFilePath(ZBL::Path());
    EXPECT_EQ("Brick", m.m_identification.name.encodedString());

    // replacing the material part keeps the entry's own fields
    m.setUsed(true);
    m = makeMaterial("EN: New", ZBL::Color(9, 9, 9, 255), 999);
    EXPECT_EQ("Other", m.name());
    EXPECT_TRUE(m.used());
    EXPECT_EQ(MaterialDescription::EMBEDDED, m.external());
    EXPECT_DOUBLE_EQ(999, m.m_paraStorage[MM::Material::MP_RHO].value);

    // clear keeps used flag and storage state
    m.clear();
    EXPECT_TRUE(m.name().empty());
    EXPECT_TRUE(m.used());
    EXPECT_EQ(MaterialDescription::EMBEDDED, m.external());
    EXPECT_EQ(0u, m.color().toArgb());
}

TEST(MaterialDescription, textsThatCannotBeStoredAreRefused) {
    const char * badNames[] = {"Brick; old", " Brick", "Brick ", "Brick\t", "Two\nlines"};
    for (const char * name : badNames) {
        MaterialDescription m;
        m.setName("Brick");
        EXPECT_THROW(m.setName(name), ZBL::Exception) << name;
        EXPECT_EQ("Brick", m.name());
    }
    MaterialDescription m;
    EXPECT_NO_THROW(m.setName("Brick (old) = 2|x"));
    EXPECT_THROW(m.setFilePath(ZBL::Path("/mats/a;b.m6")), ZBL::Exception);
    EXPECT_EQ(MaterialDescription::NOT_SET, m.external());
}

TEST_F(TempDir, nameFromMaterialFileWithSemicolonIsNotWritten) {
    writeMaterialFile(makeMaterial("EN: Brick; old", ZBL::Color(1, 2, 3, 255)), dir / "Brick_1.m6");
    MaterialDescription m;
    m.setFilePath(dir / "Brick_1.m6");
    ASSERT_TRUE(m.readMaterialFile(ZBL::Path::PlaceholderMap(), "en"));
    EXPECT_EQ("Brick; old", m.name());
    std::ostringstream out;
    EXPECT_THROW(m.write(out), ZBL::Exception);
    EXPECT_TRUE(out.str().empty());
}

TEST(MaterialDescription, referenceWithoutNameIsNotWritten) {
    MaterialDescription m;
    m.setFilePath(ZBL::Path("x.m6"));
    std::ostringstream out;
    EXPECT_THROW(m.write(out), ZBL::Exception);
    EXPECT_TRUE(out.str().empty());
}


// ---------------------------------------------------------------------------
// Placeholders and material files
// ---------------------------------------------------------------------------

TEST(MaterialDescription, pathPlaceholders) {
    PathPlaceholders ph;
    ph.setPlaceholder(PathPlaceholders::MATERIALS, ZBL::Path("/t/db"));
    ph.setPlaceholder(PathPlaceholders::USER_MATERIALS, ZBL::Path("/t/proj/a/user"));
    ph.setPlaceholder(PathPlaceholders::PROJECT, ZBL::Path("/t/proj"));
    struct Case {
        const char * path;
        const char * expected;
    };
    const Case cases[] = {
        {"/t/db/Brick_12.m6", "$(MATERIALS_DIR)/Brick_12.m6"},
        // directly in the user directory, and two levels below the project
        {"/t/proj/a/user/f.m6", "$(USER_MATERIALS_DIR)/f.m6"},
        {"/t/proj/f.m6", "$(PROJECT_DIR)/f.m6"},
        {"/t/proj/a/b/c.m6", "$(PROJECT_DIR)/a/b/c.m6"},
        {"/t/f.m6", "$(PROJECT_DIR)/../f.m6"},
        // too deep for any placeholder
        {"/t/proj/a/b/c/d.m6", "/t/proj/a/b/c/d.m6"},
        {"/t/db/sub/x.m6", "/t/db/sub/x.m6"},
        // a placeholder already there
        {"$(USER_MATERIALS_DIR)/../f.m6", "$(USER_MATERIALS_DIR)/../f.m6"},
    };
    for (const Case & c : cases) {
        MaterialDescription m;
        m.setName("M");
        m.setFilePath(ZBL::Path(c.path));
        m.updatePathPlaceholder(ph);
        EXPECT_EQ(c.expected, m.filePath().str()) << c.path;
    }
    // an embedded entry has no path to change
    MaterialDescription embedded;
    embedded.makeEmbedded();
    embedded.updatePathPlaceholder(ph);
    EXPECT_FALSE(embedded.filePath().isValid());
}

TEST_F(TempDir, readMaterialFile) {
    writeMaterialFile(makeMaterial("EN: Brick |DE: Ziegel", ZBL::Color(200, 10, 10, 255)), dir / "Brick_12.m6");
    writeMaterialFile(makeMaterial("DE: Ziegel", ZBL::Color(1, 1, 1, 255)), dir / "Ziegel_13.m6");
    ZBL::Path::PlaceholderMap map;
    map["MATERIALS_DIR"] = dir;

    MaterialDescription m;
    m.setName("Stored");
    m.setFilePath(ZBL::Path("$(MATERIALS_DIR)/Missing_1.m6"));
    EXPECT_FALSE(m.readMaterialFile(map, "en"));
    EXPECT_EQ("Stored", m.name());

    m.setFilePath(ZBL::Path("$(MATERIALS_DIR)/Brick_12.m6"));
    ASSERT_TRUE(m.readMaterialFile(map, "en"));
    EXPECT_EQ("Brick", m.name());
    EXPECT_EQ(ZBL::Color(200, 10, 10, 255).toArgb(), m.color().toArgb());
    EXPECT_EQ(12, m.m_id);
    EXPECT_DOUBLE_EQ(1800, m.m_paraStorage[MM::Material::MP_RHO].value);
    ASSERT_TRUE(m.readMaterialFile(map, "de"));
    EXPECT_EQ("Ziegel", m.name());

    // no text in the language: the language-neutral text
    m.setFilePath(ZBL::Path("$(MATERIALS_DIR)/Ziegel_13.m6"));
    ASSERT_TRUE(m.readMaterialFile(map, "en"));
    EXPECT_EQ("DE: Ziegel", m.name());

    // an unknown placeholder is an error
    m.setFilePath(ZBL::Path("$(CLIMATE_DIR)/x.m6"));
    EXPECT_THROW(m.readMaterialFile(map, "en"), ZBL::Exception);
}

TEST_F(TempDir, writeMaterialFileMakesAReference) {
    PathPlaceholders ph;
    ph.setPlaceholder(PathPlaceholders::USER_MATERIALS, dir);
    MaterialDescription m;
    m = makeMaterial("EN: Exported |DE: Exportiert", ZBL::Color(5, 6, 7, 255));
    m.makeEmbedded();
    // the material writer gives the file the extension "m6": so does the reference
    m.writeMaterialFile(ZBL::Path("$(USER_MATERIALS_DIR)/Exported_3.mat"), ph);
    EXPECT_TRUE((dir / "Exported_3.m6").isFile());
    EXPECT_EQ("$(USER_MATERIALS_DIR)/Exported_3.m6", m.filePath().str());
    EXPECT_EQ(MaterialDescription::REFERENCE, m.external());
    EXPECT_EQ("Exported", m.name());
    // makeEmbedded gave the material the display colour (0,0,0,0) ...
    EXPECT_EQ(0u, m.color().toArgb());

    // ... a set display colour and name stay
    MaterialDescription n;
    n = makeMaterial("EN: Second", ZBL::Color(5, 6, 7, 255));
    n.setName("Mine");
    n.writeMaterialFile(ZBL::Path("$(USER_MATERIALS_DIR)/Second_4.m6"), ph);
    EXPECT_EQ("Mine", n.name());
    EXPECT_EQ(ZBL::Color(5, 6, 7, 255).toArgb(), n.color().toArgb());

    MaterialDescription back;
    back.setFilePath(n.filePath());
    ASSERT_TRUE(back.readMaterialFile(ph.placeholders(), "en"));
    EXPECT_EQ("Second", back.name());
    EXPECT_EQ(4, back.m_id);

    // a path the project file cannot hold is refused before anything is written
    EXPECT_THROW(n.writeMaterialFile(ZBL::Path("$(USER_MATERIALS_DIR)/a;b_5.m6"), ph), ZBL::Exception);
    EXPECT_FALSE((dir / "a;b_5.m6").exists());
}

TEST(MaterialDescription, xmlReference) {
    TiXmlElement parent("Materials");
    MaterialDescription embedded;
    embedded.makeEmbedded();
    EXPECT_FALSE(embedded.writeXML(&parent));
    EXPECT_EQ(nullptr, parent.FirstChild());

    MaterialDescription m;
    m.setName("Brick");
    m.setFilePath(ZBL::Path("$(MATERIALS_DIR)/Brick_12.m6"));
    EXPECT_TRUE(m.writeXML(&parent));
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    parent.Accept(&printer);
    EXPECT_EQ("<Materials><MaterialReference name=\"Brick\">$(MATERIALS_DIR)/Brick_12.m6</MaterialReference></Materials>",
              printer.Str());
}
