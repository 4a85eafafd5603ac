// The shipped example projects: they read without errors, refer to files
// that exist, are consistent in themselves, write back in a stable form and
// export to the version-6 document.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "base/MessageHandler.h"
#include "model/MorProject.h"
#include "tests/support/TempFolder.h"
#include "tests/support/MessageCapture.h"

using namespace MORVENA;
namespace fs = std::filesystem;
using test_support::readFile;

namespace {

/*! The errors and warnings \a rec recorded, in order, each followed by a
    line feed. */
std::string problems(const test_support::MessageCapture & rec) {
    std::string s;
    for (const test_support::MessageCapture::Entry & e : rec.entries)
        if (e.type == ZBL::MSG_ERROR || e.type == ZBL::MSG_WARNING)
            s += e.text + "\n";
    return s;
}

struct Example {
    const char *    file;
    unsigned int    columns;
    unsigned int    rows;
    unsigned int    materials;
    unsigned int    assignments;
};

const Example EXAMPLES[] = {
    {"BrickWall_InteriorInsulation.qpj", 22, 1, 4, 18},
    {"WallCorner_2D.qpj", 16, 16, 2, 20},
};

fs::path examplePath(const Example & e) {
    return fs::path(MORVENA_SOURCE_DIR) / "examples" / "projects" / e.file;
}

class ExampleProjects : public ::testing::TestWithParam<Example> {
protected:
    const test_support::TempFolder tmp{"examples"};
    const fs::path dir = tmp.path();
};

} // namespace


TEST_P(ExampleProjects, ReadsCleanlyAndIsConsistent) {
    const Example & e = GetParam();
    test_support::MessageCapture rec;
    MorProject p;
    std::string err;
    ASSERT_EQ(p.read(ZBL::Path(examplePath(e).string()), err), 0) << err << "\n" << problems(rec);
    EXPECT_EQ(problems(rec), "");
    EXPECT_FALSE(p.modified);
    EXPECT_FALSE(p.comment.empty());

    EXPECT_EQ(p.disc.geometry, MorDisc::PLANE2D);
    EXPECT_EQ(p.disc.xSteps.size(), e.columns);
    EXPECT_EQ(p.disc.ySteps.size(), e.rows);
    EXPECT_TRUE(p.init.balanceEquations.test(MorInit::BE_ENERGY));
    EXPECT_TRUE(p.init.balanceEquations.test(MorInit::BE_MOISTURE));

    // every material file was found and read: the material part is filled
    ASSERT_EQ(p.materials.size(), e.materials);
    std::set<std::string> materialNames;
    for (const MaterialDescription & m : p.materials) {
        EXPECT_EQ(m.external(), 1) << m.name();
        const ZBL::Path file = p.placeholders.resolve(m.filePath());
        EXPECT_TRUE(file.isFile()) << file.str();
        EXPECT_FALSE(m.constMaterial().m_identification.name.string("en", true).empty()) << m.name();
        materialNames.insert(m.name());
    }
    // every climate data file exists
    for (const MorClimateCond & c : p.conditions.climateConditions) {
        ASSERT_EQ(c.kind, MorClimateCond::DATLINEAR) << c.name;
        const ZBL::Path file = p.placeholders.resolve(c.filename);
        EXPECT_TRUE(file.isFile()) << file.str();
    }

    // every assignment names something that exists, inside the grid
    std::set<std::string> bcNames, icNames, ccNames, outputNames;
    for (const MorBoundaryCond & b : p.conditions.boundaryConditions)
        bcNames.insert(b.name);
    for (const MorInitialCond & c : p.conditions.initialConditions)
        icNames.insert(c.name);
    for (const MorContactCond & c : p.conditions.contactConditions)
        ccNames.insert(c.name);
    for (const MorOutputFile & f : p.outputs.files)
        outputNames.insert(f.name);
    ASSERT_EQ(p.assignments.size(), e.assignments);
    for (const MorSelection & s : p.assignments) {
        EXPECT_GE(s.range.left, 0);
        EXPECT_GE(s.range.top, 0);
        EXPECT_LE(s.range.left, s.range.right);
        EXPECT_LE(s.range.top, s.range.bottom);
        EXPECT_LT(s.range.right, static_cast<int>(e.columns)) << s.name;
        EXPECT_LT(s.range.bottom, static_cast<int>(e.rows)) << s.name;
        switch (s.type) {
            case MorSelection::MATERIAL :
                EXPECT_TRUE(s.name == "VOID" || materialNames.count(s.name)) << s.name;
                break;
            case MorSelection::BOUNDARYCOND :
                EXPECT_TRUE(bcNames.count(s.name)) << s.name;
                break;
            case MorSelection::INITIALCOND :
                EXPECT_TRUE(icNames.count(s.name)) << s.name;
                break;
            case MorSelection::CONTACTCOND :
                EXPECT_TRUE(ccNames.count(s.name)) << s.name;
                break;
            case MorSelection::FIELDOUTPUT :
            case MorSelection::FLUXOUTPUT :
                EXPECT_TRUE(outputNames.count(s.name)) << s.name;
                break;
            default :
                ADD_FAILURE() << "unexpected assignment kind " << s.type;
        }
    }
}

TEST_P(ExampleProjects, SavedInAFolderNamedInBraces) {
    const Example & e = GetParam();
    MorProject p;
    std::string err;
    ASSERT_EQ(p.read(ZBL::Path(examplePath(e).string()), err), 0) << err;

    // "{x}" names no placeholder: it is a plain folder
    const ZBL::Path folder((dir / "{x}").string());
    ASSERT_TRUE(folder.makePath());
    const ZBL::Path file = folder / "p.qpj";
    p.write(file);
    test_support::MessageCapture rec;
    MorProject q;
    ASSERT_EQ(q.read(file, err), 0) << err << "\n" << problems(rec);
    EXPECT_EQ(q.projectFile, file);
    EXPECT_EQ(q.placeholders.projectDir(), folder);
    for (const auto & m : q.materials)
        EXPECT_TRUE(q.placeholders.resolve(m.filePath()).isFile()) << m.filePath().str();
    // a known placeholder in brace form is still one, also when unset
    EXPECT_THROW(PathPlaceholders().resolve(ZBL::Path("{VOC_DIR}/a.vdb")), ZBL::Exception);
    EXPECT_TRUE(folder.remove());
    EXPECT_FALSE(folder.exists());
}

TEST_P(ExampleProjects, WriteIsStable) {
    const Example & e = GetParam();
    MorProject p;
    std::string err;
    ASSERT_EQ(p.read(ZBL::Path(examplePath(e).string()), err), 0) << err;

    // saved elsewhere, the project still finds its files
    const fs::path first = dir / "first.qpj";
    p.write(ZBL::Path(first.string()));
    test_support::MessageCapture rec;
    MorProject q;
    ASSERT_EQ(q.read(ZBL::Path(first.string()), err), 0) << err << "\n" << problems(rec);
    EXPECT_EQ(problems(rec), "");
    ASSERT_EQ(q.assignments.size(), p.assignments.size());
    ASSERT_EQ(q.materials.size(), p.materials.size());
    for (std::size_t i = 0; i < q.materials.size(); ++i) {
        EXPECT_EQ(q.materials[i].name(), p.materials[i].name());
        EXPECT_TRUE(q.placeholders.resolve(q.materials[i].filePath()).isFile());
    }
    EXPECT_EQ(q.comment, p.comment);

    // a second save is byte-identical to the first
    const fs::path second = dir / "second.qpj";
    q.write(ZBL::Path(second.string()));
    EXPECT_EQ(readFile(first), readFile(second));

    // the shipped file is in the form the writer gives it: written without
    // moving its paths, and without the data directories that the reader
    // filled in, it comes out the same
    const fs::path copy = dir / e.file;
    MorProject r;
    ASSERT_EQ(r.read(ZBL::Path(examplePath(e).string()), err), 0) << err;
    for (int i = PathPlaceholders::MATERIALS; i <= PathPlaceholders::USER_CLIMATE; ++i)
        r.placeholders.setPlaceholder(static_cast<PathPlaceholders::data_directories_t>(i), ZBL::Path());
    r.projectFile = ZBL::Path(copy.string());
    r.write(ZBL::Path(copy.string()));
    const std::string written = readFile(copy);
    EXPECT_EQ(written, readFile(examplePath(e)));
}

TEST_P(ExampleProjects, VersionSixDocument) {
    const Example & e = GetParam();
    MorProject p;
    std::string err;
    ASSERT_EQ(p.read(ZBL::Path(examplePath(e).string()), err), 0) << err;
    const fs::path file = dir / "project.xml";
    p.writeXML(ZBL::Path(file.string()));

    TiXmlDocument doc;
    ASSERT_TRUE(doc.LoadFile(file.string().c_str())) << doc.ErrorDesc() << " line " << doc.ErrorRow();
    const TiXmlElement * root = doc.RootElement();
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->Value(), "MorvenaProject");
    EXPECT_STREQ(root->Attribute("fileVersion"), "6.2");
    std::vector<std::string> names;
    for (const TiXmlElement * c = root->FirstChildElement(); c != nullptr; c = c->NextSiblingElement())
        names.push_back(c->Value());
    EXPECT_EQ(names, (std::vector<std::string>{"ProjectInfo", "Init", "Materials", "Discretization", "Conditions",
                                                 "Outputs", "Assignments"}));
    int references = 0;
    for (const TiXmlElement * m = root->FirstChildElement("Materials")->FirstChildElement("MaterialReference");
         m != nullptr; m = m->NextSiblingElement("MaterialReference"))
        ++references;
    EXPECT_EQ(references, static_cast<int>(e.materials));
    EXPECT_EQ(root->FirstChildElement("ProjectInfo")->FirstChildElement("Comment")->GetText(), p.comment);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ExampleProjects, ::testing::ValuesIn(EXAMPLES),
                         [](const ::testing::TestParamInfo<Example> & info) {
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });
