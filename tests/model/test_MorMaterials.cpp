// The project's material list: the "[MATERIALS]" section, loading of
// referenced material files with replaced database files, writing with path
// placeholders and the version-6 element.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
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

#include "model/MorMaterials.h"
#include "model/PathPlaceholders.h"
#include "tests/support/MessageCapture.h"

using namespace MORVENA;

namespace {

/*! Collects the messages sent while it lives; afterwards messages go
    nowhere (the material reader is talkative). */
class Capture : public test_support::MessageCapture {
public:
    typedef Entry Msg;
    Capture() : MessageCapture(&test_support::SilentHandler::instance()) {}
    /*! The messages of one type sent by the material list (the material
        reader adds its own). */
    std::vector<Msg> of(ZBL::msg_type_t type) const {
        // The prefix "[MorMaterials:" is exactly 14 characters long, so a message from one of the
        // list's methods matches whichever method sent it. An id shorter than that compares
        // unequal and is skipped. The result holds copies, so it stays usable while further
        // messages are recorded.
        std::vector<Msg> r;
        for (const Msg & m : entries)
            if (m.type == type && m.functionId.compare(0, 14, "[MorMaterials:") == 0)
                r.push_back(m);
        return r;
    }
};

// The environment's SetUp runs once before the first test of the whole test program, so the silent
// handler is also in place for tests outside this group. A test that wants to see messages puts
// its own Capture on the stack.
class QuietMessages : public ::testing::Environment {
public:
    void SetUp() override {
        ZBL::MessageHandlerRegistry::instance().setMessageHandler(&test_support::SilentHandler::instance());
    }
};
// The variable exists only so that the registration runs during static initialisation, before the
// tests start. Google Test owns the registered object and deletes it, so it must not be deleted
// here.
const ::testing::Environment * const quiet = ::testing::AddGlobalTestEnvironment(new QuietMessages);

// The name is an encoded string such as "EN: Clay", which may hold several languages. The density
// is the value the tests vary, so that they can tell from RHO which file was loaded; LAMBDA is the
// same in each material.
MM::Material makeMaterial(const std::string & name, const ZBL::Color & color, double rho) {
    MM::Material m;
    m.m_identification.name.setEncodedString(name);
    m.m_identification.color = color;
    m.m_paraStorage[MM::Material::MP_RHO].set("RHO", rho, "kg/m3");
    m.m_paraTransport[MM::Material::MP_LAMBDA].set("LAMBDA", 0.5, "W/mK");
    return m;
}

/*! A reference block as the project file holds it. */
std::string referenceBlock(const std::string & path, const std::string & name, const std::string & colour) {
    // The text ends with a line break, so blocks can be joined with + to build a longer section.
    // EXTERNAL stands before the identification, and the name and colour here belong to the
    // project, not to the referenced file.
    return "  [MATERIAL]\n    EXTERNAL = " + path + "\n    [IDENTIFICATION]\n      NAME = " + name
           + "\n      COLOUR = " + colour + "\n";
}

/*! The texts of an exception chain, oldest first. */
std::vector<std::string> chain(const ZBL::Exception & ex) {
    // Location and text are joined by a blank, so one string comparison checks both the method
    // that threw and its message.
    std::vector<std::string> r;
    for (const ZBL::Exception::MsgInfo & m : ex.messages())
        r.push_back(m.location + " " + m.text);
    return r;
}

/*! The section body: what the written section holds below its header line. */
std::string body(const std::string & section) {
    // read() takes the section without its "[MATERIALS]" line while write() produces it, so a
    // round trip has to cut that line off. Text without any line break gives an empty body.
    const std::string::size_type pos = section.find('\n');
    return pos == std::string::npos ? std::string() : section.substr(pos + 1);
}

} // namespace


// ---------------------------------------------------------------------------
// Reading the section
// ---------------------------------------------------------------------------

TEST(MorMaterials, newList) {
    MorMaterials list;
    EXPECT_TRUE(list.empty());
    EXPECT_EQ("en", list.language);
}

TEST(MorMaterials, readBlocksInOrder) {
    // The input mixes the accepted spellings: comments on their own line and behind data, "\r\n"
    // line ends, blank lines inside and between blocks, a header without brackets, and a NAME
    // directly in the block without an [IDENTIFICATION] header.
    const std::string section =
        "; the project's materials\n"
        "  [MATERIAL] ; first\n"
        "    EXTERNAL = $(MATERIALS_DIR)/Brick_12.m6 ; the database file\n"
        "\n"
        "    [IDENTIFICATION]\n"
        "      NAME = EN: Brick |DE: Ziegel\n"
        "      COLOUR = #ffff0000\r\n"
        "\n"
        "; between\n"
        "\r\n"
        "MATERIAL\n"
        "    EXTERNAL = /mats/Plaster_2.m6\n"
        "    NAME = Plaster\n"
        "  [MATERIAL]\n"
        "    [IDENTIFICATION]\n"
        "      NAME = EN: Clay\n"
        "    [STORAGE_BASE_PARAMETERS]\n"
        "      RHO = 1500 kg/m3\n";
    MorMaterials list;
    list.read(section);
    ASSERT_EQ(3u, list.size());
    // Of "EN: Brick |DE: Ziegel" only the English part is returned.
    EXPECT_EQ("Brick", list[0].name());
    EXPECT_EQ("$(MATERIALS_DIR)/Brick_12.m6", list[0].filePath().str());
    // The colour is written in the order alpha, red, green, blue, so #ffff0000 is opaque red.
    EXPECT_EQ(0xffff0000u, list[0].color().toArgb());
    EXPECT_EQ("Plaster", list[1].name());
    // The Plaster block has no COLOUR line; opaque green is the colour an entry has when none is
    // given.
    EXPECT_EQ(0xff00ff00u, list[1].color().toArgb());
    // A block without an EXTERNAL line is an embedded material, whose parameters are read from the
    // section itself. That is why RHO is already known here, without loading any file.
    EXPECT_EQ(MaterialDescription::EMBEDDED, list[2].external());
    EXPECT_EQ("Clay", list[2].name());
    EXPECT_DOUBLE_EQ(1500, list[2].m_paraStorage[MM::Material::MP_RHO].value);

    // A section without any data line empties the list.
    list.read("; nothing\n\n   \n");
    EXPECT_TRUE(list.empty());
}

TEST(MorMaterials, dataBeforeTheFirstBlock) {
    MorMaterials list;
    // The list is filled first so that the end of the test can show what a failed read leaves
    // behind.
    list.read(referenceBlock("a.m6", "A", "#ff000000"));
    const std::string section = "    NAME = Brick\n  [MATERIAL]\n";
    try {
        list.read(section);
        FAIL() << "no exception";
    }
    catch (ZBL::Exception & ex) {
        const std::vector<std::string> texts = chain(ex);
        ASSERT_EQ(2u, texts.size());
        // The older message quotes the section followed by one more line break, the outer one
        // quotes it unchanged. Both are compared literally, so a change to either wording or line
        // break shows up here.
        EXPECT_EQ("[MorMaterials::read] Expected [MATERIAL] section header while reading material data block from "
                  "string:\n" + section + "\n", texts[0]);
        EXPECT_EQ("[MorMaterials::read] Error reading material data section:\n" + section, texts[1]);
    }
    // the entries read before stay
    ASSERT_EQ(1u, list.size());
    EXPECT_EQ("A", list[0].name());
}

TEST(MorMaterials, rejectedBlockIsNumbered) {
    // The third block names a file but no name, and a reference without a name is refused. The
    // valid block D behind it shows whether reading goes on after the failure.
    const std::string section = referenceBlock("a.m6", "A", "#ff000000") + referenceBlock("b.m6", "B", "#ff000000")
                                + "  [MATERIAL]\n    EXTERNAL = c.m6\n" + referenceBlock("d.m6", "D", "#ff000000");
    MorMaterials list;
    try {
        list.read(section);
        FAIL() << "no exception";
    }
    catch (ZBL::Exception & ex) {
        const std::vector<std::string> texts = chain(ex);
        ASSERT_EQ(2u, texts.size());
        // Entries are counted from 1 in the message, so the block that would have had index 2 is
        // reported as entry 3.
        EXPECT_EQ("[read_range] Error reading entry 3!", texts[0]);
        EXPECT_EQ("[MorMaterials::read] Error reading material data section:\n" + section, texts[1]);
    }
    // Blocks accepted before the failure remain in the list, and D is not read any more. A caller
    // that catches the exception therefore has to expect a partly filled list.
    ASSERT_EQ(2u, list.size());
    EXPECT_EQ("B", list[1].name());
}

TEST(MorMaterials, findByExactName) {
    MorMaterials list;
    // The two names differ only in case. "brick" matches neither of them, and "Brick" must give
    // the first entry, so the comparison may not fold case.
    list.read(referenceBlock("a.m6", "Brick", "#ff000000") + referenceBlock("b.m6", "BRICK", "#ff000000"));
    EXPECT_EQ(list.end(), std::find_if(list.begin(), list.end(), FindMaterialByName("brick")));
    EXPECT_EQ(list.begin(), std::find_if(list.begin(), list.end(), FindMaterialByName("Brick")));
}


// ---------------------------------------------------------------------------
// Loading referenced material files
// ---------------------------------------------------------------------------

class MaterialFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp() overwrites the six X characters in place, so the template has to be a writable
        // array and not a pointer to a literal. Each test gets a directory of its own.
        char tmpl[] = "/tmp/projmat_ml_XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(tmpl));
        dir = tmpl;
        ASSERT_TRUE((dir / "db").makePath());
        ASSERT_TRUE((dir / "proj").makePath());
        // The two directories are what $(MATERIALS_DIR) and $(PROJECT_DIR) stand for in the tests
        // below. They are siblings, so a path below one of them can never be shortened with the
        // other.
        placeholders.setPlaceholder(PathPlaceholders::MATERIALS, dir / "db");
        placeholders.setPlaceholder(PathPlaceholders::PROJECT, dir / "proj");
    }
    // Google Test calls this even when an assertion ended the test early, so files written by a
    // failed test are cleared away as well.
    void TearDown() override { dir.remove(true); }

    /*! Writes a material file at \a file (any extension). */
    void writeMaterial(const ZBL::Path & file, const std::string & name, double rho) {
        // The material is first written with the extension ".m6" and then renamed, so a ".mat"
        // file made here has the same content format. The rename also leaves no ".m6" twin behind,
        // which matters because loading looks for a file of that name as a replacement. An ASSERT
        // failing in this helper leaves only the helper, not the calling test.
        MM::Material m = makeMaterial(name, ZBL::Color(1, 2, 3, 255), rho);
        const ZBL::Path m6 = file.withoutExtension() + ".m6";
        m.write(m6);
        if (m6 != file) {
            ASSERT_EQ(0, std::rename(m6.str().c_str(), file.str().c_str()));
        }
    }

    ZBL::Path dir;
    PathPlaceholders placeholders;
};

TEST_F(MaterialFiles, replacedDatabaseFile) {
    // Only the successor exists on disk, while the project still refers to "Engineering
    // Brick.mat". Its name, colour and density all differ from the reference, so each check below
    // shows which side won.
    writeMaterial(dir / "db/EngineeringBrick_221.m6", "EN: Engineering brick", 2100);
    MorMaterials list;
    list.read(referenceBlock("$(MATERIALS_DIR)/Engineering Brick.mat", "Old brick", "#ffff0000"));
    Capture capture;
    list.readExternalMaterials(placeholders);
    ASSERT_EQ(1u, list.size());
    // The reference itself is rewritten to the new file and keeps its placeholder form, so the
    // project remains independent of where the database lies.
    EXPECT_EQ("$(MATERIALS_DIR)/EngineeringBrick_221.m6", list[0].filePath().str());
    EXPECT_DOUBLE_EQ(2100, list[0].m_paraStorage[MM::Material::MP_RHO].value);
    // makeMaterial() sets no id; the expected value is the number in the file name
    // "EngineeringBrick_221.m6".
    EXPECT_EQ(221, list[0].m_id);
    // the project keeps its own name and colour
    EXPECT_EQ("Old brick", list[0].name());
    EXPECT_EQ(0xffff0000u, list[0].color().toArgb());
    EXPECT_TRUE(capture.of(ZBL::MSG_WARNING).empty());
    // The progress message names the path as the project referred to it, with the placeholder
    // replaced, and not the successor that is loaded in the end.
    bool progress = false;
    for (const Capture::Msg & m : capture.of(ZBL::MSG_PROGRESS))
        if (m.text == "Reading material file '" + (dir / "db/Engineering Brick.mat").str() + "'\n")
            progress = true;
    EXPECT_TRUE(progress);
}

TEST_F(MaterialFiles, oldFileStillThere) {
    // Both files exist, and the densities 2100 and 1900 tell them apart. The old one has to win,
    // because it is the file the project names.
    writeMaterial(dir / "db/EngineeringBrick_221.m6", "EN: Engineering brick", 2100);
    writeMaterial(dir / "db/Engineering Brick.mat", "EN: Engineering brick (old)", 1900);
    MorMaterials list;
    list.read(referenceBlock("$(MATERIALS_DIR)/Engineering Brick.mat", "Old brick", "#ffff0000"));
    Capture capture;
    list.readExternalMaterials(placeholders);
    EXPECT_EQ("$(MATERIALS_DIR)/Engineering Brick.mat", list[0].filePath().str());
    EXPECT_DOUBLE_EQ(1900, list[0].m_paraStorage[MM::Material::MP_RHO].value);
    const std::vector<Capture::Msg> warnings = capture.of(ZBL::MSG_WARNING);
    ASSERT_EQ(1u, warnings.size());
    EXPECT_EQ("A newer material file 'EngineeringBrick_221.m6' that replaces '" + (dir / "db/Engineering Brick.mat").str()
              + "' is available. Since the old file still exists, the solver will use the old file.\n",
              warnings[0].text);
    // This warning has level 2, while the one for a file that cannot be found has level 1.
    EXPECT_EQ(2, warnings[0].level);
}

TEST_F(MaterialFiles, missingFilesKeepTheirReference) {
    // The table names a successor that is not there either: the reference
    // stays as it was, with a warning; the other entries are still read.
    writeMaterial(dir / "proj/Brick.m6", "EN: Brick", 1800);
    writeMaterial(dir / "db/Clay_4.m6", "EN: Clay", 1500);
    MorMaterials list;
    // Each of the five entries takes another way through the loading: a known successor that is
    // absent, no file at all, a ".m6" file beside the ".mat" name, an embedded material, and a
    // reference that can be read directly.
    list.read(referenceBlock("$(MATERIALS_DIR)/Calcium Silicate Board 200.mat", "CaSi", "#ff0000ff")
              + referenceBlock("$(PROJECT_DIR)/Nothing_9.mat", "Nothing", "#ff0000ff")
              + referenceBlock("$(PROJECT_DIR)/Brick.mat", "Brick", "#ff0000ff")
              + "  [MATERIAL]\n    [IDENTIFICATION]\n      NAME = EN: Embedded\n"
              + referenceBlock("$(MATERIALS_DIR)/Clay_4.m6", "Clay", "#ff0000ff"));
    Capture capture;
    list.readExternalMaterials(placeholders);
    ASSERT_EQ(5u, list.size());

    EXPECT_EQ("$(MATERIALS_DIR)/Calcium Silicate Board 200.mat", list[0].filePath().str());
    // Written as "not greater than zero", the check holds for zero, for a negative value and for
    // NaN, so it does not depend on how an unset density is stored.
    EXPECT_FALSE(list[0].m_paraStorage[MM::Material::MP_RHO].value > 0);
    EXPECT_EQ("$(PROJECT_DIR)/Nothing_9.mat", list[1].filePath().str());
    // the ".m6" file of the same name in the same folder, as a plain path
    EXPECT_EQ((dir / "proj/Brick.m6").str(), list[2].filePath().str());
    EXPECT_DOUBLE_EQ(1800, list[2].m_paraStorage[MM::Material::MP_RHO].value);
    EXPECT_EQ("Embedded", list[3].name());
    EXPECT_DOUBLE_EQ(1500, list[4].m_paraStorage[MM::Material::MP_RHO].value);

    const std::vector<Capture::Msg> warnings = capture.of(ZBL::MSG_WARNING);
    // The warnings come in list order. The third entry gives none although its ".mat" file is
    // absent, since the ".m6" file beside it was found.
    ASSERT_EQ(2u, warnings.size());
    EXPECT_EQ("Cannot find material file '" + (dir / "db/Calcium Silicate Board 200.m6").str()
              + "' and cannot find name substition.", warnings[0].text);
    EXPECT_EQ(1, warnings[0].level);
    EXPECT_EQ("Cannot find material file '" + (dir / "proj/Nothing_9.m6").str()
              + "' and cannot find name substition.", warnings[1].text);
}

TEST_F(MaterialFiles, unreadableFileEndsTheLoading) {
    // The NAME line has no "=" and no value, which makes the reader fail. The temporary stream is
    // destroyed at the end of this statement, so the file is closed before it is loaded.
    std::ofstream(((dir / "db/Bad_3.m6").str()).c_str()) << "Q6MAZIZ! 006.001\n[IDENTIFICATION]\n  NAME\n";
    MorMaterials list;
    list.read(referenceBlock("$(MATERIALS_DIR)/Bad_3.m6", "Bad", "#ff0000ff"));
    try {
        list.readExternalMaterials(placeholders);
        FAIL() << "no exception";
    }
    catch (ZBL::Exception & ex) {
        // The message shows the reference as stored and the path it resolves to, so a wrongly set
        // placeholder can be recognised from the text alone.
        EXPECT_EQ("Error reading material file '$(MATERIALS_DIR)/Bad_3.m6' (-> '" + (dir / "db/Bad_3.m6").str() + "')",
                  std::string(ex.what()));
        EXPECT_STREQ("[MorMaterials::readExternalMaterials]", ex.location());
        // More than one message means that the reader's own cause is kept in the chain below the
        // list's message.
        EXPECT_GT(ex.messages().size(), 1u);
    }
    EXPECT_EQ("$(MATERIALS_DIR)/Bad_3.m6", list[0].filePath().str());
    EXPECT_EQ("Bad", list[0].name());

    // an unknown placeholder directory is passed on as it is
    list.read(referenceBlock("$(CLIMATE_DIR)/x.m6", "X", "#ff0000ff"));
    try {
        list.readExternalMaterials(placeholders);
        FAIL() << "no exception";
    }
    catch (ZBL::Exception & ex) {
        // CLIMATE_DIR was not set in SetUp(). This exception comes from another place and is not
        // wrapped in the list's own message, unlike the one for an unreadable file.
        EXPECT_STRNE("[MorMaterials::readExternalMaterials]", ex.location());
    }
}


// ---------------------------------------------------------------------------
// Writing
// ---------------------------------------------------------------------------

TEST_F(MaterialFiles, writeAndReadBack) {
    // An empty list writes nothing at all, not even the section header or the closing star line.
    MorMaterials empty;
    std::ostringstream none;
    empty.write(none, placeholders);
    EXPECT_EQ("", none.str());

    MorMaterials list;
    // The two references are absolute paths below the placeholder directories. No such files are
    // created, so writing must not depend on their existence.
    list.read(referenceBlock((dir / "db/Brick_12.m6").str(), "Brick", "#ffff0000")
              + "  [MATERIAL]\n    [IDENTIFICATION]\n      NAME = EN: Clay\n"
                "    [STORAGE_BASE_PARAMETERS]\n      RHO = 1500 kg/m3\n"
              + referenceBlock((dir / "proj/mats/Own_2.m6").str(), "Own", "#ff00ff00"));
    std::ostringstream first;
    list.write(first, placeholders);
    const std::string text = first.str();
    // Position 0 means that the section has to begin with this text; merely containing it is not
    // enough.
    EXPECT_EQ(0u, text.find("[MATERIALS]\n\n  [MATERIAL]\n    EXTERNAL                 = $(MATERIALS_DIR)/Brick_12.m6\n"));
    EXPECT_NE(std::string::npos, text.find("EXTERNAL                 = $(PROJECT_DIR)/mats/Own_2.m6\n"));
    const std::string trailer = "\n; " + std::string(78, '*') + "\n\n\n";
    ASSERT_GT(text.size(), trailer.size());
    EXPECT_EQ(trailer, text.substr(text.size() - trailer.size()));
    // writing put the paths into placeholder form
    EXPECT_EQ("$(MATERIALS_DIR)/Brick_12.m6", list[0].filePath().str());

    MorMaterials back;
    back.read(body(text));
    ASSERT_EQ(3u, back.size());
    EXPECT_EQ("Brick", back[0].name());
    EXPECT_EQ("Clay", back[1].name());
    EXPECT_DOUBLE_EQ(1500, back[1].m_paraStorage[MM::Material::MP_RHO].value);
    EXPECT_EQ("$(PROJECT_DIR)/mats/Own_2.m6", back[2].filePath().str());
    // The list read back already holds placeholder paths, and its output must equal the first text
    // byte for byte. Saving a project repeatedly therefore does not alter the section.
    std::ostringstream second;
    back.write(second, placeholders);
    EXPECT_EQ(text, second.str());
}

TEST_F(MaterialFiles, failingEntryWritesNothing) {
    MorMaterials list;
    list.read(referenceBlock("a.m6", "A", "#ff000000"));
    list.push_back(MaterialDescription());
    list.back().setFilePath(ZBL::Path("b.m6"));     // a reference without name could not be read again
    // The first entry is valid and only the second fails. The stream must still be empty
    // afterwards, so text may reach it only once all entries have been formatted; otherwise a
    // failed save would leave half a section.
    std::ostringstream out;
    try {
        list.write(out, placeholders);
        FAIL() << "no exception";
    }
    catch (ZBL::Exception & ex) {
        EXPECT_STREQ("Error writing material data section!", ex.what());
        EXPECT_STREQ("[MorMaterials::write]", ex.location());
    }
    EXPECT_EQ("", out.str());
}

TEST(MorMaterials, versionSixElement) {
    TiXmlElement parent("MorvenaProject");
    MorMaterials list;
    list.writeXML(&parent);
    // With no materials neither the element nor the comments around it are added.
    EXPECT_EQ(nullptr, parent.FirstChild());

    // One reference and one embedded material: only the reference appears in the expected element,
    // Clay is left out.
    list.read(referenceBlock("$(MATERIALS_DIR)/Brick_12.m6", "Brick", "#ff000000")
              + "  [MATERIAL]\n    [IDENTIFICATION]\n      NAME = EN: Clay\n");
    list.writeXML(&parent);
    TiXmlPrinter printer;
    // Stream printing leaves out indentation and line breaks, so the whole element can be compared
    // as one string. The line breaks that remain belong to the text of the closing comment.
    printer.SetStreamPrinting();
    parent.Accept(&printer);
    EXPECT_EQ("<MorvenaProject><!--List of all materials used in this construction-->"
              "<Materials><MaterialReference name=\"Brick\">$(MATERIALS_DIR)/Brick_12.m6</MaterialReference>"
              "</Materials><!--\n" + std::string(100, '~') + "\n--></MorvenaProject>",
              printer.Str());
}
