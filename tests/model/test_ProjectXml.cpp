// The version-6 project document: its frame, the order of the parts, and
// that a failing part never leaves a document behind.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "base/Exception.h"
#include "base/Unit.h"
#include "base/UnitVector.h"
#include "model/MorProject.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

using namespace MORVENA;
namespace fs = std::filesystem;

namespace {

/*! Names of the child elements of \a e, in order. */
std::vector<std::string> childElements(const TiXmlElement * e) {
    // FirstChildElement and NextSiblingElement step over comments and text, so separator comments
    // between the parts do not show up in the list.
    std::vector<std::string> names;
    for (const TiXmlElement * c = e->FirstChildElement(); c != nullptr; c = c->NextSiblingElement())
        names.push_back(c->Value());
    return names;
}

/*! Names of the attributes of \a e, in order. */
std::vector<std::string> attributes(const TiXmlElement * e) {
    // TinyXML hands out attributes in the order in which they were added or parsed, so comparing
    // this list checks their order as well as their names.
    std::vector<std::string> names;
    for (const TiXmlAttribute * a = e->FirstAttribute(); a != nullptr; a = a->Next())
        names.push_back(a->Name());
    return names;
}

/*! A project with something in every part. */
MorProject fullProject() {
    // Tests that need a failure or a complete document start from this project. The parts fit
    // together: the assignment refers to the material by its name Brick, and its range lies inside
    // the grid given by the step vectors.
    MorProject p;
    p.comment = "Line 1\nLine 2";
    p.created = "yesterday";
    p.lastEdited = "today";
    MaterialDescription m;
    m.setName("Brick");
    m.setFilePath(ZBL::Path("$(MATERIALS_DIR)/Brick_12.m6"));
    p.materials.push_back(m);
    p.disc.geometry = MorDisc::PLANE2D;
    // Two steps in x and one each in y and z give a grid of two elements. The vectors are built
    // from a begin and an end pointer, hence xs + 2 and one + 1.
    const double xs[] = {0.1, 0.2};
    const double one[] = {1};
    p.disc.xSteps = ZBL::UnitVector(xs, xs + 2, ZBL::Unit("m"));
    p.disc.ySteps = ZBL::UnitVector(one, one + 1, ZBL::Unit("m"));
    p.disc.zSteps = ZBL::UnitVector(one, one + 1, ZBL::Unit("m"));
    MorClimateCond c;
    c.type = MorClimateCond::TEMPER;
    c.kind = MorClimateCond::CONSTANT;
    c.name = "Outdoor";
    c.para[MorClimateCond::CP_CONSTVALUE] = ZBL::Parameter("CONSTVALUE", 5, "C");
    p.conditions.climateConditions.push_back(c);
    MorOutputGrid g;
    g.name = "hourly";
    p.outputs.grids.push_back(g);
    MorSelection s(MorSelection::MATERIAL);
    s.name = "Brick";
    // Covers columns 0 to 1 in row 0, both ends included, which is the whole grid of two by one
    // elements.
    s.range = ZBL::rectangle<int>(0, 0, 1, 0);
    p.assignments.push_back(s);
    return p;
}

// GoogleTest builds a new fixture object for each test, so no test sees the files of another. The
// folder has to be declared before dir, because members are initialised in the order of their
// declaration and dir is taken from it.
class ProjectXml : public ::testing::Test {
protected:
    const test_support::TempFolder tmp{"projxml"};
    const fs::path dir = tmp.path();
};

} // namespace


TEST_F(ProjectXml, DocumentFrameAndPartOrder) {
    const MorProject p = fullProject();
    const fs::path file = dir / "p.xml";
    p.writeXML(ZBL::Path(file.string()));

    TiXmlDocument doc;
    ASSERT_TRUE(doc.LoadFile(file.string().c_str())) << doc.ErrorDesc();
    // The declaration has to be the very first node; ToDeclaration gives null for a node of
    // another kind, which the next check catches.
    const TiXmlDeclaration * decl = doc.FirstChild()->ToDeclaration();
    ASSERT_NE(decl, nullptr);
    EXPECT_STREQ(decl->Version(), "1.0");
    EXPECT_STREQ(decl->Encoding(), "UTF-8");
    EXPECT_STREQ(decl->Standalone(), "");

    const TiXmlElement * root = doc.RootElement();
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->Value(), "MorvenaProject");
    EXPECT_EQ(attributes(root),
              (std::vector<std::string>{"xmlns", "xmlns:xsi", "xmlns:ZBL", "xsi:schemaLocation", "fileVersion"}));
    EXPECT_STREQ(root->Attribute("fileVersion"), "6.2");
    EXPECT_STREQ(root->Attribute("xmlns:xsi"), "http://www.w3.org/2001/XMLSchema-instance");
    // The schema location is a pair of namespace and schema file. It is put together from the
    // xmlns value found in the document, so the test fixes how the attributes relate and not the
    // namespace itself.
    EXPECT_EQ(std::string(root->Attribute("xsi:schemaLocation")),
              std::string(root->Attribute("xmlns")) + " MorvenaProject.xsd");
    EXPECT_EQ(std::string(root->Attribute("xmlns:ZBL")), std::string(root->Attribute("xmlns")) + "/ZBL");

    // the discretisation comes before the conditions here
    EXPECT_EQ(childElements(root), (std::vector<std::string>{"ProjectInfo", "Init", "Materials", "Discretization",
                                                               "Conditions", "Outputs", "Assignments"}));
    const TiXmlElement * info = root->FirstChildElement("ProjectInfo");
    EXPECT_STREQ(info->Attribute("created"), "yesterday");
    EXPECT_STREQ(info->Attribute("lastEdited"), "today");
    EXPECT_STREQ(info->FirstChildElement("Comment")->GetText(), "Line 1\nLine 2");
    // the separator comment follows the project information
    const TiXmlComment * sep = info->NextSibling()->ToComment();
    // The node was fetched with NextSibling, since NextSiblingElement would step over comments.
    // ToComment gives null if anything else follows the project information.
    ASSERT_NE(sep, nullptr);
    EXPECT_EQ(std::string(sep->Value()), "\n" + std::string(100, '~') + "\n");

    // A material with a file path is written as a reference: the name becomes an attribute and the
    // path the text, with its placeholder kept unresolved.
    const TiXmlElement * ref = root->FirstChildElement("Materials")->FirstChildElement("MaterialReference");
    ASSERT_NE(ref, nullptr);
    EXPECT_STREQ(ref->Attribute("name"), "Brick");
    EXPECT_STREQ(ref->GetText(), "$(MATERIALS_DIR)/Brick_12.m6");
    EXPECT_NE(root->FirstChildElement("Assignments")->FirstChildElement("Assignment"), nullptr);
    // never a placeholder list
    EXPECT_EQ(root->FirstChildElement("DirectoryPlaceholders"), nullptr);
}

// The two dates alone do not bring about a ProjectInfo element; a comment does, even without
// dates. In that case the date attributes are left out rather than written empty.
TEST_F(ProjectXml, ProjectInfoOnlyWithComment) {
    MorProject p;
    p.created = "yesterday";
    p.lastEdited = "today";
    TiXmlElement root("MorvenaProject");
    // Fills an element in memory, so the content can be checked without saving and loading a file.
    p.writeXMLRoot(&root);
    EXPECT_EQ(root.FirstChildElement("ProjectInfo"), nullptr);
    // the first child is the comment of the initial settings, not a separator
    const TiXmlComment * first = root.FirstChild()->ToComment();
    ASSERT_NE(first, nullptr);
    // The separator consists of tildes, so a comment without one cannot be the separator.
    EXPECT_EQ(std::string(first->Value()).find('~'), std::string::npos);

    MorProject q;
    q.comment = "Only a comment";
    TiXmlElement root2("MorvenaProject");
    q.writeXMLRoot(&root2);
    const TiXmlElement * info = root2.FirstChildElement("ProjectInfo");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->FirstAttribute(), nullptr);
    EXPECT_STREQ(info->FirstChildElement("Comment")->GetText(), "Only a comment");
    // empty lists of materials, conditions and assignments write no element
    const std::vector<std::string> names = childElements(&root2);
    // Has to stop the test on failure, because the next lines access the first two entries.
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], "ProjectInfo");
    EXPECT_EQ(names[1], "Init");
    for (const char * absent : {"Materials", "Conditions", "Assignments"})
        EXPECT_EQ(root2.FirstChildElement(absent), nullptr) << absent;
}

// The bad record is added to an otherwise complete project, and the assignments are the last part
// of the document. The failure therefore comes when the other parts have already been built, and
// still nothing may reach the disk.
TEST_F(ProjectXml, FailingPartLeavesNoDocument) {
    MorProject p = fullProject();
    // a record without kind has no version-6 form
    p.assignments.push_back(MorSelection());
    const fs::path file = dir / "p.xml";
    {
        // Puts an older export in place, so the test can tell an untouched file from one that was
        // emptied or partly overwritten.
        std::ofstream out(file);
        out << "previous export\n";
    }
    test_support::MessageCapture rec;
    try {
        p.writeXML(ZBL::Path(file.string()));
        FAIL() << "no exception";
    }
    catch (ZBL::Exception & ex) {
        // rfind with start position 0 can match only at the beginning, so this tests for the
        // prefix and leaves the reason of the failing part open.
        EXPECT_EQ(std::string(ex.what()).rfind("Error while writing project file. Reason : ", 0), 0u) << ex.what();
    }
    // Calling back() on an empty list is undefined, so the test has to stop here if no error was
    // reported.
    ASSERT_FALSE(rec.errors().empty());
    EXPECT_EQ(rec.errors().back().rfind("Error while writing project file. Reason : ", 0), 0u);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "previous export\n");
    // Counts the entries of the folder. Only p.xml may be there, so a temporary file left behind
    // by the failed export would be noticed too.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// The project can be written without trouble, but the folder of the target does not exist and is
// not created. The error comes from saving, so it names the file and has no "Error while writing"
// prefix.
TEST_F(ProjectXml, UnsaveableFile) {
    MorProject p;
    const std::string file = (dir / "missing" / "p.xml").string();
    try {
        p.writeXML(ZBL::Path(file));
        FAIL() << "no exception";
    }
    catch (ZBL::Exception & ex) {
        EXPECT_EQ(std::string(ex.what()), "Could not save file: " + file + ".");
        EXPECT_STREQ(ex.location(), "[MorProject::writeXML]");
    }
}
