// The [OUTPUTS] section: defaults, reading and writing, failures, the
// default output folder and the version-6 XML.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <tinyxml.h>

#include "base/Exception.h"
#include "model/MorOutputs.h"
#include "test_OutputSupport.h"
#include "tests/support/TempFolder.h"

using MORVENA::MorOutputFile;
using MORVENA::MorOutputFormat;
using MORVENA::MorOutputGrid;
using MORVENA::MorOutputs;
using outputs_test::RecordingHandler;
using test_support::readFile;

namespace {

// Every non-empty section ends with this text, so tests can compare the whole output or look for
// it at the end.
const std::string CLOSING = "\n; " + std::string(78, '*') + "\n\n\n";

std::string written(const MorOutputs & o) {
    std::ostringstream out;
    o.write(out);
    return out.str();
}

/*! The body of a written section, as the project reader hands it over. */
std::string body(const std::string & section) {
    // Cuts the line with the section name, since MorOutputs::read expects only what follows it.
    // Without any line end find gives npos, npos + 1 wraps to 0 and the text comes back whole.
    return section.substr(section.find('\n') + 1);
}

const std::string SAMPLE = std::string(MORVENA_TEST_DATA) + "/outputs/outputs_section.txt";

} // namespace

TEST(OutputsTest, DefaultsAndTheirText) {
    MorOutputs o;
    // An untouched object writes nothing, not even the section name, although its parameters
    // already hold the defaults checked below.
    EXPECT_EQ("", written(o));   // nothing at all without lists and folder
    EXPECT_DOUBLE_EQ(0.95, o.maxHygRelHum.value);
    EXPECT_EQ("MAX_HYG_RELHUM", o.maxHygRelHum.name);
    EXPECT_DOUBLE_EQ(273.15, o.expRefTemper.value);
    EXPECT_EQ(0, o.thawBegin);

    // The folder is made from the file name alone: wall.qpj becomes wall.results below the
    // $(PROJECT_DIR) placeholder, and /any/dir does not show up in it.
    o.setDefaultOutputFolder(ZBL::Path("/any/dir/wall.qpj"));
    EXPECT_EQ("$(PROJECT_DIR)/wall.results", o.outputFolder.str());
    // Setting the folder is enough to bring up the whole general part. Values are stored in base
    // units and written in their display units, so 0.95 appears as 95 % and 273.15 as 0 C.
    EXPECT_EQ(
        "[OUTPUTS]\n"
        "\n"
        "  [GENERAL]\n"
        "    OUTPUT_FOLDER            = $(PROJECT_DIR)/wall.results\n"
        "    MAX_HYG_RELHUM           = 95 %\n"
        "    EXP_REF_TEMPER           = 0 C\n"
        "    EXP_REF_RELHUM           = 60 %\n"
        "    THAW_BEGIN               = 0\n"
        "    FREEZE_BEGIN             = 0.01 ---\n"
        "\n" + CLOSING,
        written(o));

    // a set folder is kept
    o.setDefaultOutputFolder(ZBL::Path("/other/project.qpj"));
    EXPECT_EQ("$(PROJECT_DIR)/wall.results", o.outputFolder.str());
    // an empty project path fails and changes nothing
    MorOutputs empty;
    EXPECT_THROW(empty.setDefaultOutputFolder(ZBL::Path()), ZBL::Exception);
    EXPECT_FALSE(empty.outputFolder.isValid());

    // clear also drops the folder, otherwise the general part would still be written.
    o.clear();
    EXPECT_EQ("", written(o));
}

TEST(OutputsTest, WithoutFolderThereIsNoGeneralPart) {
    MorOutputs o;
    // One format is enough to make the section non-empty, while the general part depends on the
    // folder alone.
    o.formats.push_back(MorOutputFormat("f", 0, 0, 0, 0));
    const std::string text = written(o);
    // Position 0 means that the text starts with these lines, which also shows that no blank line
    // follows the section name when the general part is left out.
    EXPECT_EQ(0u, text.find("[OUTPUTS]\n  [FORMATS]\n\n    [OUTPUT_FORMAT]\n"));
    EXPECT_EQ(std::string::npos, text.find("GENERAL"));
    // The last match has to start exactly one CLOSING length before the end, so nothing may follow
    // it.
    EXPECT_EQ(text.size() - CLOSING.size(), text.rfind(CLOSING));
}

TEST(OutputsTest, SampleSectionRoundTripsByteForByte) {
    const std::string sample = readFile(SAMPLE);
    // An empty sample must stop the test, because files[2] is accessed further down and would lie
    // outside an empty list.
    ASSERT_FALSE(sample.empty());
    MorOutputs o;
    o.read(body(sample));
    EXPECT_EQ(2u, o.grids.size());
    EXPECT_EQ(2u, o.formats.size());
    EXPECT_EQ(3u, o.files.size());
    EXPECT_EQ(1, o.thawBegin);
    EXPECT_DOUBLE_EQ(0.8, o.maxHygRelHum.value);
    EXPECT_EQ("NaCl", o.files[2].species);
    EXPECT_EQ(sample, written(o));

    // What was written is read and written once more, and the text must no longer change.
    MorOutputs again;
    again.read(body(written(o)));
    EXPECT_EQ(written(o), written(again));

    // the same read from a file with CR LF line ends
    std::string crlf;
    // Puts a CR before each LF. The result is compared with the unchanged sample, so the CR must
    // neither end up in a name or value nor return on writing.
    for (char c : body(sample)) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    MorOutputs fromCrlf;
    fromCrlf.read(crlf);
    EXPECT_EQ(sample, written(fromCrlf));
}

TEST(OutputsTest, SubSectionsAreReadInTheirOwnOrder) {
    // The parts come in another order than the one used for writing, and GRIDS appears twice. Its
    // heading stands without brackets and once with a trailing '=', and [GENERAL] is followed by a
    // comment; all these forms have to be recognised as headings.
    const std::string text =
        "  [FILES]\n"
        "    [OUTPUT_FILE]\n"
        "      NAME = a.out\n"
        "  GRIDS\n"
        "    [OUTPUT_GRID]\n"
        "      NAME = g1\n"
        "      INTERVAL = 1 d 1 h\n"
        "  [GENERAL] ; comment\n"
        "    OUTPUT_FOLDER = /results\n"
        "\n"
        "; only a comment\n"
        "  GRIDS =\n"
        "    [OUTPUT_GRID]\n"
        "      NAME = g2\n"
        "      INTERVAL = 2 d 1 d\n";
    MorOutputs o;
    o.read(text);
    // The second GRIDS part adds to the first one and does not replace it, so both grids are there
    // in reading order.
    ASSERT_EQ(2u, o.grids.size());
    EXPECT_EQ("g1", o.grids[0].name);
    EXPECT_EQ("g2", o.grids[1].name);
    ASSERT_EQ(1u, o.files.size());
    EXPECT_EQ("/results", o.outputFolder.str());

    // Empty lines and comments before any heading are no error, unlike a line with other text,
    // which LineBeforeTheFirstSubSectionFails covers.
    MorOutputs blank;
    blank.read("\n; nothing\n\n");
    EXPECT_EQ("", written(blank));
}

TEST(OutputsTest, GeneralParameterFailures) {
    struct Case { const char * line; const char * reported; };
    // A value without a unit, such as 80, is refused and not taken as a fraction or percentage.
    // The last line consists of blanks and fails as a missing keyword, while the test above has a
    // truly empty line in [GENERAL] that is accepted.
    const Case cases[] = {
        {"THAW_BEGIN = 2", "Invalid parameter value '2' for keyword 'THAW_BEGIN'!"},
        {"THAW_BEGIN = x", "Invalid parameter value 'x' for keyword 'THAW_BEGIN'!"},
        {"MAX_HYG_RELHUM =", "Missing value for keyword 'MAX_HYG_RELHUM'!"},
        {"MAX_HYG_RELHUM = 80", "Invalid parameter value '80' for keyword 'MAX_HYG_RELHUM'!"},
        {"EXP_REF_TEMPER = 20 xyz", "Invalid parameter value '20 xyz' for keyword 'EXP_REF_TEMPER'!"},
        {"   ", "Expected keyword, got '   '!"},
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.line);
        RecordingHandler rec;
        MorOutputs o;
        // The exception carries only the outermost message and place. The detailed reasons go to
        // the message handler, so both are checked.
        try {
            o.read(std::string("[GENERAL]\n") + c.line + "\n");
            FAIL() << "no exception";
        }
        catch (ZBL::Exception & ex) {
            EXPECT_STREQ("Error reading output definition data!", ex.what());
            EXPECT_STREQ("[MorOutputs::read]", ex.location());
        }
        std::vector<std::string> errors;
        // The messages arrive from the inside out: first the bad line, then the part of the
        // section that contains it.
        for (const auto & e : rec.entries) {
            EXPECT_EQ(-1, e.level);
            errors.push_back(e.text);
        }
        EXPECT_EQ(std::vector<std::string>({c.reported, "Error reading general output data section!"}), errors);
        // the parameters keep their values
        EXPECT_DOUBLE_EQ(0.95, o.maxHygRelHum.value);
        EXPECT_EQ(0, o.thawBegin);
    }
}

TEST(OutputsTest, GeneralParameterDetails) {
    RecordingHandler rec;
    MorOutputs o;
    // An unknown keyword gives a warning and reading goes on, which the THAW_BEGIN and
    // EXP_REF_TEMPER lines after FOO prove. 80 % is stored as 0.8, and the unit of the input is
    // kept for display.
    o.read("[GENERAL]\nMAX_HYG_RELHUM = 80 % ; note\nFOO = 1\nTHAW_BEGIN = 1\nEXP_REF_TEMPER = 293.15 K\n");
    EXPECT_DOUBLE_EQ(0.8, o.maxHygRelHum.value);
    EXPECT_EQ("%", o.maxHygRelHum.IO_unit.name());
    EXPECT_EQ(1, o.thawBegin);
    EXPECT_EQ("K", o.expRefTemper.IO_unit.name());
    ASSERT_EQ(1u, rec.entries.size());
    EXPECT_EQ("Invalid or deprecated keyword 'FOO' in this section!", rec.entries[0].text);
    EXPECT_EQ(ZBL::MSG_WARNING, rec.entries[0].type);
    EXPECT_EQ(3, rec.entries[0].level);
    EXPECT_EQ("[MorOutputs::readOutputParameters]", rec.entries[0].functionId);
}

TEST(OutputsTest, LineBeforeTheFirstSubSectionFails) {
    RecordingHandler rec;
    MorOutputs o;
    EXPECT_THROW(o.read("NAME = x\n[GENERAL]\n"), ZBL::Exception);
    ASSERT_FALSE(rec.entries.empty());
    EXPECT_EQ("Expected keyword, got 'NAME = x'!", rec.entries[0].text);
    EXPECT_EQ("[MorOutputs::read]", rec.entries[0].functionId);
}

TEST(OutputsTest, AFailingEntryKeepsTheOnesBeforeIt) {
    RecordingHandler rec;
    MorOutputs o;
    // The second of three entries has no value for NAME, so the first must survive and the third
    // is not reached.
    const std::string files =
        "[OUTPUT_FILE]\n  NAME = a.out\n"
        "[OUTPUT_FILE]\n  NAME =\n"
        "[OUTPUT_FILE]\n  NAME = c.out\n";
    EXPECT_THROW(o.read("[FILES]\n" + files), ZBL::Exception);
    ASSERT_EQ(1u, o.files.size());
    EXPECT_EQ("a.out", o.files[0].name);
    std::vector<std::string> errors;
    for (const auto & e : rec.entries)
        errors.push_back(e.text);
    // Entries are counted from 1 in the message, so index 1 is reported as entry 2. The last
    // message quotes the complete text of the part, including the entries that were never read.
    const std::vector<std::string> expected = {
        "Missing value for keyword 'NAME'!",
        "Error reading entry 2!",
        "Error reading output files from string:\n-----\n" + files + "\n-----\n" };
    EXPECT_EQ(expected, errors);
    // Each level reports under its own name: the single file, the list of files, then the whole
    // section.
    EXPECT_EQ("[MorOutputFile::read]", rec.entries[0].functionId);
    EXPECT_EQ("[MorOutputs::readOutputFiles]", rec.entries[1].functionId);
    EXPECT_EQ("[MorOutputs::read]", rec.entries[2].functionId);
}

TEST(OutputsTest, LineBeforeTheFirstFormatFails) {
    RecordingHandler rec;
    MorOutputs o;
    // The cut starts at the semicolon, so the blank before it stays and shows up in the message as
    // 'NAME = x '.
    const std::string formats = "  NAME = x ; stray\n  [OUTPUT_FORMAT]\n  NAME = y\n";
    EXPECT_THROW(o.read("[FORMATS]\n" + formats), ZBL::Exception);
    ASSERT_GE(rec.entries.size(), 2u);
    EXPECT_EQ("Expected keyword, got '  NAME = x '!", rec.entries[0].text);
    // the sub-section text as collected: comments cut, lines otherwise kept
    EXPECT_EQ("Error reading output formats from string:\n-----\n  NAME = x \n  [OUTPUT_FORMAT]\n  NAME = y\n"
              "\n-----\n", rec.entries[1].text);
}

TEST(OutputsTest, CopiesAreIndependent) {
    MorOutputs o;
    o.read(body(readFile(SAMPLE)));
    MorOutputs copy = o;
    // Changes an entry and the length of a list in the copy; neither may reach the original.
    copy.grids[0].name = "changed";
    copy.files.pop_back();
    EXPECT_EQ("hourly", o.grids[0].name);
    EXPECT_EQ(3u, o.files.size());
}

TEST(OutputsTest, FailedStreamIsReported) {
    RecordingHandler rec;
    MorOutputs o;
    o.read(body(readFile(SAMPLE)));
    std::ostringstream out;
    // write does not throw for a broken stream. It leaves a message and the error state, so a
    // caller has to look at one of them.
    out.setstate(std::ios::badbit);
    o.write(out);
    EXPECT_NE(nullptr, rec.findPart("Error writing output definitions"));
    EXPECT_FALSE(out.good());
}

// --- version-6 XML ------------------------------------------------------------

namespace {

/*! The child nodes of \a e as short descriptions: "#comment:<text>" or the
    element's value. */
std::vector<std::string> childList(const TiXmlNode * e) {
    // Lists direct children only and in document order, so a comparison checks the sequence as
    // well. The prefix keeps a comment apart from an element, because Value() gives the text of
    // one and the tag name of the other.
    std::vector<std::string> list;
    for (const TiXmlNode * n = e->FirstChild(); n; n = n->NextSibling()) {
        if (n->Type() == TiXmlNode::TINYXML_COMMENT)
            list.push_back(std::string("#comment:") + n->Value());
        else
            list.push_back(n->Value());
    }
    return list;
}

} // namespace

TEST(OutputsXmlTest, EmptyOutputs) {
    TiXmlDocument doc;
    TiXmlElement * root = new TiXmlElement("Project");
    // LinkEndChild hands root over to the document, which deletes it together with the rest of the
    // tree.
    doc.LinkEndChild(root);
    MorOutputs o;
    o.writeXML(root);
    EXPECT_EQ(std::vector<std::string>({"Outputs", "#comment:\n" + std::string(100, '~') + "\n"}), childList(root));
    TiXmlElement * outputs = root->FirstChildElement("Outputs");
    // No ZBL:Unit is present, as there is no file whose format could supply a time unit. The two
    // lists are written even when they have no entries.
    EXPECT_EQ(std::vector<std::string>({"#comment:general parameters", "ZBL:Parameter", "ZBL:Flag", "#comment:",
                                        "OutputGrids", "#comment:", "OutputFiles"}),
              childList(outputs));
    TiXmlElement * p = outputs->FirstChildElement("ZBL:Parameter");
    EXPECT_STREQ("MaximumHygricRH", p->Attribute("name"));
    EXPECT_STREQ("%", p->Attribute("unit"));
    EXPECT_STREQ("95", p->GetText());
    TiXmlElement * flag = outputs->FirstChildElement("ZBL:Flag");
    EXPECT_STREQ("BinaryFormat", flag->Attribute("name"));
    EXPECT_STREQ("false", flag->GetText());
    EXPECT_EQ(nullptr, outputs->FirstChildElement("OutputGrids")->FirstChild());
    EXPECT_EQ(nullptr, outputs->FirstChildElement("OutputFiles")->FirstChild());
}

TEST(OutputsXmlTest, FilesCarryTheirFormatsSettings) {
    RecordingHandler rec;
    MorOutputs o;
    MorOutputFormat hours("hours", MorOutputFormat::FLUX, MorOutputFormat::FX_HEATFLUX, MorOutputFormat::ST_SINGLE,
                          MorOutputFormat::TT_MEAN);
    hours.timeUnit = ZBL::Unit("h");
    hours.valueUnit = ZBL::Unit("W/m2");
    hours.binary = true;
    MorOutputFormat days("days", MorOutputFormat::FIELD, MorOutputFormat::F_LIQUIDPRESS,
                         MorOutputFormat::ST_INTEGRAL, MorOutputFormat::TT_INTEGRAL);
    o.formats = {hours, days};
    // Each row holds file name, format name and grid name. The file names test how the ending is
    // cut: the text from the last ".out" on is dropped, so run.out.out becomes run.out and
    // a.outside.dat becomes a, while flux stays as it is.
    const char * names[][3] = {
        {"temp.out", "hours", "g"}, {"run.out.out", "days", ""}, {"flux", "missing", "g"}, {"a.outside.dat", "hours", "g"}};
    for (auto & n : names) {
        MorOutputFile f;
        f.name = n[0];
        f.formatName = n[1];
        f.gridName = n[2];
        o.files.push_back(f);
    }
    TiXmlDocument doc;
    TiXmlElement * root = new TiXmlElement("Project");
    doc.LinkEndChild(root);
    o.writeXML(root);
    TiXmlElement * outputs = root->FirstChildElement("Outputs");

    // The time unit exists once for all files and comes from the format of the first file, here
    // "h" from hours. Its place directly after the parameter is checked too.
    TiXmlElement * unit = outputs->FirstChildElement("ZBL:Unit");
    ASSERT_NE(nullptr, unit);
    EXPECT_STREQ("TimeUnit", unit->Attribute("name"));
    EXPECT_STREQ("h", unit->GetText());
    EXPECT_EQ(unit, outputs->FirstChildElement("ZBL:Parameter")->NextSiblingElement());
    // The flag stays false although the hours format has binary set.
    EXPECT_STREQ("false", outputs->FirstChildElement("ZBL:Flag")->GetText());

    std::vector<TiXmlElement *> files;
    TiXmlElement * list = outputs->FirstChildElement("OutputFiles");
    for (TiXmlElement * f = list->FirstChildElement("OutputFile"); f; f = f->NextSiblingElement("OutputFile"))
        files.push_back(f);
    ASSERT_EQ(4u, files.size());
    EXPECT_EQ(8u, childList(list).size());   // a comment before every file

    EXPECT_STREQ("temp", files[0]->Attribute("name"));
    EXPECT_EQ(std::vector<std::string>({"Quantity", "TimeType", "SpaceType", "OutputGrid"}), childList(files[0]));
    EXPECT_STREQ("W/m2", files[0]->FirstChildElement("Quantity")->Attribute("unit"));
    EXPECT_STREQ("FluxHeatConduction", files[0]->FirstChildElement("Quantity")->GetText());
    EXPECT_STREQ("Mean", files[0]->FirstChildElement("TimeType")->GetText());
    EXPECT_STREQ("Single", files[0]->FirstChildElement("SpaceType")->GetText());
    EXPECT_STREQ("g", files[0]->FirstChildElement("OutputGrid")->GetText());

    // no version-6 name for LIQUIDPRESS; an empty grid name gives an empty element
    EXPECT_STREQ("run.out", files[1]->Attribute("name"));
    EXPECT_EQ(std::vector<std::string>({"TimeType", "SpaceType", "OutputGrid"}), childList(files[1]));
    EXPECT_STREQ("Integral", files[1]->FirstChildElement("SpaceType")->GetText());
    EXPECT_EQ(nullptr, files[1]->FirstChildElement("OutputGrid")->FirstChild());

    // a format that does not exist: only the grid, and a warning
    EXPECT_STREQ("flux", files[2]->Attribute("name"));
    // Quantity, time type and space type come from the format, so they are left out when its name
    // is not found. The grid name belongs to the file itself and is still written.
    EXPECT_EQ(std::vector<std::string>({"OutputGrid"}), childList(files[2]));
    EXPECT_NE(nullptr, rec.findPart("'missing'"));

    EXPECT_STREQ("a", files[3]->Attribute("name"));
}

TEST(OutputsXmlTest, MissingFormatOfTheFirstFileGivesNoTimeUnit) {
    RecordingHandler rec;
    MorOutputs o;
    // The only file names a format that is not in the list, so there is nothing to take the time
    // unit from. The element must be absent, and the failed lookup must leave a message.
    MorOutputFile f;
    f.name = "x.out";
    f.formatName = "nowhere";
    o.files.push_back(f);
    TiXmlDocument doc;
    TiXmlElement * root = new TiXmlElement("Project");
    doc.LinkEndChild(root);
    o.writeXML(root);
    EXPECT_EQ(nullptr, root->FirstChildElement("Outputs")->FirstChildElement("ZBL:Unit"));
    EXPECT_FALSE(rec.entries.empty());
}
