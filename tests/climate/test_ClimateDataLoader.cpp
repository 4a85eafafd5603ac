// Reading the description of a climate database location.

#include <string>

#include <gtest/gtest.h>

#include "base/Exception.h"
#include "base/Message.h"

#include "climate/ClimateDataLoader.h"

#include "ClimateTestUtils.h"

using climate_test::MessageCollector;
using climate_test::TempDir;
using climate_test::writeFile;

namespace {

const char * const SAMPLE =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!-- location of the test station -->\n"
        "<ClimateDataLocation>\n"
        "  <Other><Position latitude=\"1\" longitude=\"2\" altitude=\"3\"/></Other>\n"
        "  <Description langid=\"de\">Berlin, Deutschland</Description>\n"
        "  <Position latitude=\"52.5\" longitude=\"13.4\"/>\n"
        "  <Description langid=\"en\">  Berlin ,  Germany </Description>\n"
        "</ClimateDataLocation>\n";

/*! Reads \a xml as description file; returns the what() text of a ZBL::Exception, or "" on success. */
std::string readDescription(const TempDir & dir, const std::string & xml, ZQM::ClimateDataLoader & loader) {
    std::string p = dir.file("description.xml");
    writeFile(p, xml);
    try {
        loader.readDescriptionCCD(ZBL::Path(p));
    }
    catch (ZBL::Exception & ex) {
        return ex.what();
    }
    return "";
}

} // namespace


TEST(ClimateDataLoader, ReadSample) {
    TempDir dir("loader_sample");
    MessageCollector messages;
    ZQM::ClimateDataLoader loader;
    ASSERT_EQ(readDescription(dir, SAMPLE, loader), "");
    EXPECT_EQ(loader.latitude, 52.5);
    EXPECT_EQ(loader.longitude, 13.4);
    EXPECT_EQ(loader.altitude, 0);
    EXPECT_EQ(loader.timeZone, 1);
    EXPECT_EQ(loader.city, "DE: Berlin |EN: Berlin");
    EXPECT_EQ(loader.country, "DE: Deutschland |EN: Germany");
    EXPECT_EQ(loader.source, dir.str());
    EXPECT_EQ(loader.comment, "Data converted from CCD format");

    std::string p = dir.file("description.xml");
    ASSERT_EQ(messages.entries.size(), 2u);
    EXPECT_EQ(messages.entries[0].text, "Expected attribute 'altitude' in 'Position' tag in description XML file " + p + ".");
    EXPECT_EQ(messages.entries[1].text, "Expected tag 'TimeZone' in description XML file " + p + ".");
    EXPECT_EQ(messages.entries[0].type, ZBL::MSG_WARNING);
    EXPECT_EQ(messages.entries[1].functionId, "[ClimateDataLoader::readDescriptionCCD]");
}


TEST(ClimateDataLoader, AllElements) {
    TempDir dir("loader_all");
    MessageCollector messages;
    ZQM::ClimateDataLoader loader;
    ASSERT_EQ(readDescription(dir,
            "<ClimateDataLocation>\n"
            "  <Position latitude=\"-33.9\" longitude=\"18.4\" altitude=\"42\"/>\n"
            "  <TimeZone>2</TimeZone>\n"
            "  <Description langid=\"en\">Cape Town, South Africa, ZA</Description>\n"
            "  <Description langid=\"en\">Kaapstad,,Suid-Afrika</Description>\n"
            "  <Source/>\n"
            "  <Comment>Synthetic data</Comment>\n"
            "</ClimateDataLocation>\n", loader), "");
    EXPECT_TRUE(messages.entries.empty());
    EXPECT_EQ(loader.altitude, 42);
    EXPECT_EQ(loader.timeZone, 2);
    // a later description of the same language replaces the names; doubled commas count as one
    EXPECT_EQ(loader.city, "EN: Kaapstad");
    EXPECT_EQ(loader.country, "EN: Suid-Afrika");
    EXPECT_EQ(loader.source, "");
    EXPECT_EQ(loader.comment, "Synthetic data");
}


TEST(ClimateDataLoader, Errors) {
    TempDir dir("loader_errors");
    MessageCollector messages;
    const std::string p = dir.file("description.xml");
    struct Case {
        std::string xml;
        std::string message;
    };
    const std::string pos = "<Position latitude=\"1\" longitude=\"2\" altitude=\"3\"/><TimeZone>1</TimeZone>";
    const Case cases[] = {
        {"<?xml version=\"1.0\"?>\n<!-- c -->\n<Other/>\n",
         "Expected 'ClimateDataLocation' as root node in description XML file " + p + "."},
        {"<?xml version=\"1.0\"?>\n<!-- only a comment -->\n", "" /* see below */},
        {"<ClimateDataLocation><Description langid=\"en\">a,b</Description></ClimateDataLocation>",
         "Expected tag 'Position' in description XML file " + p + "."},
        {"<ClimateDataLocation><Position longitude=\"2\"/></ClimateDataLocation>",
         "Expected attribute 'latitude' in 'Position' tag in description XML file " + p + "."},
        {"<ClimateDataLocation><Position latitude=\"2\"/></ClimateDataLocation>",
         "Expected attribute 'longitude' in 'Position' tag in description XML file " + p + "."},
        {"<ClimateDataLocation>" + pos + "</ClimateDataLocation>",
         "Expected tag 'Description' in description XML file " + p + "."},
        {"<ClimateDataLocation>" + pos + "<Description>a,b</Description></ClimateDataLocation>",
         "Expected attribute 'langid' in 'Description' tag in description XML file " + p + "."},
        {"<ClimateDataLocation>" + pos + "<Description langid=\"en\">Berlin</Description></ClimateDataLocation>",
         "Expected city and country inside 'Description' tag in description XML file " + p + "."},
        {"<ClimateDataLocation>" + pos + "<Description langid=\"en\">Berlin,</Description></ClimateDataLocation>",
         "Expected city and country inside 'Description' tag in description XML file " + p + "."},
        {"<ClimateDataLocation><Position latitude=\"1\" longitude=\"2\"/><TimeZone/></ClimateDataLocation>",
         "Could not convert '' into value."},
        {"<ClimateDataLocation><Position latitude=\"north\" longitude=\"2\"/></ClimateDataLocation>",
         "Could not convert 'north' into value."},
        {"<ClimateDataLocation>" + pos + "<Description langid=\"all\">a,b</Description></ClimateDataLocation>",
         "Cannot use 'all' as language ID for MultiLanguageString."},
    };
    for (const Case & cs : cases) {
        ZQM::ClimateDataLoader loader;
        std::string msg = readDescription(dir, cs.xml, loader);
        if (cs.message.empty()) {
            // a document without any element: TinyXML refuses it as empty, or the root is missing
            EXPECT_FALSE(msg.empty()) << cs.xml;
            continue;
        }
        EXPECT_EQ(msg, cs.message) << cs.xml;
    }

    // malformed XML: the line of the error (counted from 1) and TinyXML's
    // description
    struct Malformed {
        std::string xml;
        int line;
    };
    const Malformed malformed[] = {
        // an attribute given twice
        {"<ClimateDataLocation><Position latitude=\"1\" latitude=\"2\"/></ClimateDataLocation>", 1},
        {"<ClimateDataLocation><Position latitude=\"1\" latitude=\"2\"/></ClimateDataLocation>\n", 1},
        {"<?xml version=\"1.0\"?>\n<ClimateDataLocation>\n  <Position latitude=\"1\" latitude=\"2\"/>\n"
         "</ClimateDataLocation>\n", 3},
        {"<?xml version=\"1.0\"?>\r\n<ClimateDataLocation>\r\n  <Position latitude=\"1\" latitude=\"2\"/>\r\n"
         "</ClimateDataLocation>\r\n", 3},
        // an end tag of another element, on the third line
        {"<?xml version=\"1.0\"?>\n<ClimateDataLocation>\n  <Position></TimeZone>\n</ClimateDataLocation>\n", 3},
        // an empty file, and one of a byte order mark only: TinyXML knows no
        // row of the error, the file's one line is named
        {"", 1},
        {"\xEF\xBB\xBF", 1},
    };
    ZQM::ClimateDataLoader loader;
    for (const Malformed & m : malformed) {
        const std::string msg = readDescription(dir, m.xml, loader);
        EXPECT_EQ(msg.rfind("Error in line " + std::to_string(m.line) + " of project file '" + p + "':\n", 0), 0u)
            << msg;
    }

    // a missing file and a folder
    std::string missing = dir.file("missing.xml");
    try {
        loader.readDescriptionCCD(ZBL::Path(missing));
        ADD_FAILURE() << "no exception";
    }
    catch (ZBL::Exception & ex) {
        EXPECT_EQ(std::string(ex.what()), "File '" + missing + "' does not exist or cannot be opened for reading.");
        EXPECT_EQ(std::string(ex.location()), "[ClimateDataLoader::readDescriptionCCD]");
    }
    EXPECT_THROW(loader.readDescriptionCCD(ZBL::Path(dir.str())), ZBL::Exception);
}
