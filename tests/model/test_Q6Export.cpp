// Export to the version-6 project format: removal of unused definitions,
// each step of the conversion, and whole exports (a small project against a
// hand-written file, the shipped examples, failures).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "base/Exception.h"
#include "base/MultiLanguageString.h"
#include "materials/Material.h"
#include "model/MorProject.h"
#include "model/Q6Conversion.h"
#include "model/Q6Export.h"
#include "tests/support/ExceptionChecks.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/ProjectXmlImage.h"
#include "tests/support/TempFolder.h"

using namespace MORVENA;
namespace fs = std::filesystem;
using test_support::MessageCapture;
using test_support::xmlImage;
using test_support::exceptionText;

namespace {

// The tests take their example files from this source tree and copy them into a temporary folder
// before converting, so that an export cannot change the examples.
const fs::path EXAMPLES = fs::path(MORVENA_SOURCE_DIR) / "examples";

// Binary mode keeps line endings as they are, which makes comparisons of exported files exact to
// the byte. A file that cannot be opened gives an empty string and no error, so a comparison
// against known text also proves that the file exists.
std::string fileText(const fs::path & p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/*! True when \a texts holds \a text. */
bool contains(const std::vector<std::string> & texts, const std::string & text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The range arguments run column, row, column, row, that is left, top, right, bottom. The corners
// may be given out of order, as the row-mirroring test does with rows 2 to 0. Without them the
// assignment covers the single cell 0,0.
MorSelection assignment(MorSelection::assignment_t type, const std::string & name, int c1 = 0, int r1 = 0,
                        int c2 = 0, int r2 = 0)
{
    MorSelection s(type);
    s.name = name;
    s.range.set(c1, r1, c2, r2);
    return s;
}

// The location is a bit set indexed by the side, so a test can set a second side on the result to
// get an assignment that splitLocations has to divide. The condition type is kept as text, because
// boundary conditions of different type may share a name and the pair of both identifies the one
// meant.
MorSelection sideAssignment(const std::string & bcName, const std::string & type, MorSelection::location_t loc,
                            int c1 = 0, int r1 = 0, int c2 = 0, int r2 = 0)
{
    MorSelection s = assignment(MorSelection::BOUNDARYCOND, bcName, c1, r1, c2, r2);
    s.location.set(loc);
    s.conditionType = type;
    return s;
}

// Nothing is read from disk here, so the path may name a missing file or hold placeholders in the
// old form $(...) or the version-6 form ${...}.
MaterialDescription referencedMaterial(const std::string & name, const std::string & path) {
    MaterialDescription m;
    m.setName(name);
    m.setFilePath(ZBL::Path(path));
    return m;
}

// The empty path is what makes the material an embedded one that the conversion must write out.
// The two names differ on purpose: the name of the local file comes from the material's own name,
// which may hold several languages, and not from the display name.
MaterialDescription embeddedMaterial(const std::string & displayName, const std::string & materialName) {
    MaterialDescription m;
    m.setName(displayName);
    m.material().m_identification.name.setEncodedString(materialName);
    m.setFilePath(ZBL::Path());
    return m;
}

MorBoundaryCond boundaryCond(const std::string & name, MorBoundaryCond::condition_t type) {
    MorBoundaryCond bc;
    bc.name = name;
    bc.type = type;
    bc.kind = MorBoundaryCond::EXCHANGE;
    return bc;
}

// The file name stays invalid unless a file is given. That suits a constant condition, while a
// DATLINEAR condition without a file makes the climate step fail.
MorClimateCond climateCond(const std::string & name, MorClimateCond::kind_t kind, const std::string & file = "") {
    MorClimateCond cc;
    cc.name = name;
    cc.type = MorClimateCond::TEMPER;
    cc.kind = kind;
    if (!file.empty())
        cc.filename = ZBL::Path(file);
    return cc;
}

// Works for element types with a public name member. The order of the list is kept, so comparisons
// with the result check the order of the definitions as well as their presence.
template <typename T>
std::vector<std::string> names(const std::vector<T> & list) {
    std::vector<std::string> r;
    for (const T & e : list)
        r.push_back(e.name);
    return r;
}

// Needed beside names() because a material gives its name through a method and not through a
// member.
std::vector<std::string> materialNames(const MorMaterials & list) {
    std::vector<std::string> r;
    for (const MaterialDescription & m : list)
        r.push_back(m.name());
    return r;
}


class Q6Test : public ::testing::Test {
protected:
    // The three members must stay in this order: members are initialised as declared, the path
    // comes from the temporary folder and the project directory comes from the path.
    const test_support::TempFolder tmp{"q6export"};
    const fs::path dir = tmp.path();
    const ZBL::Path projectDir{dir.string()};

    /*! A conversion into the local folders "p.materials" and "p.climate". */
    Q6Conversion conversion(bool copyAllFiles = false, bool ignore = false) const {
        // Both folder names are relative to the project directory, so local copies appear below
        // the test folder. The last flag decides whether a material file that cannot be found
        // stops the conversion or is passed over with its reference unchanged.
        return Q6Conversion(projectDir, copyAllFiles, ZBL::Path("p.materials"), ZBL::Path("p.climate"), ignore);
    }

    /*! A project whose PROJECT_DIR is the test folder. */
    MorProject project() const {
        // Without this placeholder a reference such as $(PROJECT_DIR)/mats/Brick.m6 could not be
        // resolved to a file in the test folder.
        MorProject p;
        p.placeholders.setPlaceholder(PathPlaceholders::PROJECT, projectDir);
        return p;
    }

    /*! Copies the example material \a example to \a name in the test folder. */
    fs::path exampleMaterial(const std::string & example, const std::string & name) const {
        // The new name may carry another number, no number or another extension than the example.
        // This is how the tests get files whose names force a new ID although their content is
        // valid. Folders within the name are created as needed.
        const fs::path target = dir / name;
        fs::create_directories(target.parent_path());
        fs::copy_file(EXAMPLES / "materials" / example, target, fs::copy_options::overwrite_existing);
        return target;
    }
};

} // namespace


// --- removal of unused definitions ------------------------------------------------

/*! A project with used and unused definitions of every kind. */
MorProject removalFixture() {
    // The tests below rely on the counts and the order set up here: three materials of which one
    // is assigned, two boundary conditions with the assigned one last, and three climate
    // conditions. Change them together with the expected numbers in the guard cases.
    MorProject p;
    p.materials.push_back(referencedMaterial("Brick", "/m/Brick_1.m6"));
    p.materials.push_back(referencedMaterial("Unused", "/m/Unused_2.m6"));
    p.materials.push_back(referencedMaterial("Plaster", "/m/Plaster_3.m6"));
    p.materials.back().setUsed(true);   // a stale mark does not keep it

    MorConditions & c = p.conditions;
    MorWallData w1, w2;
    w1.name = "South";
    w2.name = "North";
    c.walls = {w1, w2};
    // "Out" is reached through the assigned boundary condition and "Source" through the assigned
    // field condition. "Lost" has a user too, but that boundary condition is itself unassigned, so
    // climate conditions can be judged only after the boundary conditions have been reduced.
    c.climateConditions = {climateCond("Out", MorClimateCond::CONSTANT), climateCond("Lost", MorClimateCond::CONSTANT),
                           climateCond("Source", MorClimateCond::CONSTANT)};
    MorBoundaryCond used = boundaryCond("Outside", MorBoundaryCond::HEATCOND);
    used.climateCondNames[MorClimateCond::TEMPER] = "Out";
    used.idNames[MorBoundaryCond::ID_WALLDATA] = "South";
    MorBoundaryCond unused = boundaryCond("Unassigned", MorBoundaryCond::HEATCOND);
    unused.climateCondNames[MorClimateCond::TEMPER] = "Lost";
    unused.idNames[MorBoundaryCond::ID_WALLDATA] = "North";
    // The used condition must stay at index 1, because the guard case for a missing climate
    // condition changes that element.
    c.boundaryConditions = {unused, used};
    MorInitialCond ic1, ic2;
    ic1.name = "T0";
    ic2.name = "RH0";
    c.initialConditions = {ic1, ic2};
    MorContactCond kc;
    kc.name = "Foil";
    c.contactConditions = {kc};
    MorFieldCond fc;
    fc.name = "Source";
    fc.climateCondNames[MorClimateCond::TEMPER] = "Source";
    c.fieldConditions = {fc};
    MorSolutionDefinition sd;
    sd.name = "NaCl";
    // No assignment refers to this definition, yet it is expected to survive: the removal leaves
    // solution definitions alone.
    c.solutionDefinitions = {sd};

    MorOutputs & o = p.outputs;
    // No file below uses UPDATE_GRID, so its survival shows that it is kept by its name. "unused
    // grid" does have a file, but one without an assignment.
    for (const char * g : {"unused grid", "UPDATE_GRID", "hourly"}) {
        MorOutputGrid grid;
        grid.name = g;
        o.grids.push_back(grid);
    }
    for (const char * f : {"Dropped", "Shared"}) {
        MorOutputFormat format;
        format.name = f;
        o.formats.push_back(format);
    }
    // The columns are file, format and grid. Since x.out is not assigned, it has to take the
    // format "Dropped" and its grid with it, whereas "Shared" and "hourly" are each used by two
    // assigned files.
    const char * const files[][3] = {{"t.out", "Shared", "hourly"}, {"q.out", "Shared", "hourly"},
                                     {"x.out", "Dropped", "unused grid"}};
    for (const auto & f : files) {
        MorOutputFile file;
        file.name = f[0];
        file.formatName = f[1];
        file.gridName = f[2];
        o.files.push_back(file);
    }

    // "T0", "Foil", "Unassigned", "Plaster" and "x.out" are left out here, and that alone makes
    // them unused. One output file is assigned as field output and the other as flux output, so
    // both types have to count as a use.
    p.assignments.assign({assignment(MorSelection::MATERIAL, "Brick"), assignment(MorSelection::MATERIAL, "VOID"),
                     sideAssignment("Outside", "HEATCOND", MorSelection::LEFT),
                     assignment(MorSelection::INITIALCOND, "RH0"), assignment(MorSelection::FIELDCOND, "Source"),
                     assignment(MorSelection::FIELDOUTPUT, "t.out"), assignment(MorSelection::FLUXOUTPUT, "q.out")});
    return p;
}

// Follows use through two levels: an assignment keeps a condition or an output file, and what is
// kept in turn keeps its wall data, climate condition, format and grid.
TEST(RemoveUnused, KeepsExactlyWhatTheAssignmentsUse) {
    MorProject p = removalFixture();
    p.removeUnused();
    // "VOID" names no material; a stale mark is no use
    EXPECT_EQ(materialNames(p.materials), std::vector<std::string>{"Brick"});
    const MorConditions & c = p.conditions;
    EXPECT_EQ(names(c.boundaryConditions), std::vector<std::string>{"Outside"});
    EXPECT_EQ(names(c.initialConditions), std::vector<std::string>{"RH0"});
    EXPECT_TRUE(c.contactConditions.empty());
    EXPECT_EQ(names(c.fieldConditions), std::vector<std::string>{"Source"});
    // the wall data and the climate condition of the removed boundary condition go with it
    EXPECT_EQ(names(c.walls), std::vector<std::string>{"South"});
    EXPECT_EQ(names(c.climateConditions), (std::vector<std::string>{"Out", "Source"}));
    EXPECT_EQ(names(c.solutionDefinitions), std::vector<std::string>{"NaCl"});
    // a shared format is kept once; UPDATE_GRID stays while files remain
    EXPECT_EQ(names(p.outputs.files), (std::vector<std::string>{"t.out", "q.out"}));
    EXPECT_EQ(names(p.outputs.formats), std::vector<std::string>{"Shared"});
    EXPECT_EQ(names(p.outputs.grids), (std::vector<std::string>{"UPDATE_GRID", "hourly"}));
}

// With no assignment left, nothing starts the chain of uses. UPDATE_GRID goes as well, since its
// exception holds only while there are output files.
TEST(RemoveUnused, ProjectWithoutAssignmentsEndsEmpty) {
    MorProject p = removalFixture();
    p.assignments.clear();
    p.removeUnused();
    EXPECT_TRUE(p.materials.empty());
    const MorConditions & c = p.conditions;
    EXPECT_TRUE(c.boundaryConditions.empty() && c.initialConditions.empty() && c.contactConditions.empty()
                && c.fieldConditions.empty() && c.walls.empty() && c.climateConditions.empty());
    EXPECT_TRUE(p.outputs.files.empty() && p.outputs.formats.empty() && p.outputs.grids.empty());
    EXPECT_EQ(c.solutionDefinitions.size(), 1u);
}

// The removal works in the order materials, conditions, output files and does not roll back. The
// counts in the table show how far it came before it failed, so a caller that needs the project
// intact must work on a copy.
TEST(RemoveUnused, GuardsReportTheCauseAndKeepEarlierSteps) {
    struct Case {
        const char *    what;
        // A plain function pointer is enough because the lambdas capture nothing. Each one damages
        // a fresh fixture in one place.
        void (*spoil)(MorProject &);
        const char *    thrown;
        const char *    cause;
        unsigned int    materials;          // left after the failure
        unsigned int    boundaryConditions;
    };
    // The counts start from 3 materials and 2 boundary conditions. An unknown material fails
    // before anything is removed, which leaves 3 and 2. The duplicate "Outside" fails after the
    // materials are reduced to 1, with its extra entry making 3 conditions. A missing climate
    // condition is noticed once the boundary conditions are down to 1, and an unknown output file
    // comes last, again with 1 and 1.
    const Case cases[] = {
        {"unknown material", [](MorProject & p) { p.assignments.push_back(assignment(MorSelection::MATERIAL, "Glass")); },
         "Error in material assignment!",
         "[mark_used]  Invalid assignment 'Glass' with type 'MATERIAL'. Check the ID names of your assignments!", 3, 2},
        {"boundary condition defined twice",
         [](MorProject & p) { p.conditions.boundaryConditions.push_back(boundaryCond("Outside", MorBoundaryCond::VAPDIFF)); },
         "Error in condition assignments!",
         "[mark_used]  Ambiguous assignment 'Outside' with type 'BOUNDARYCOND'. Check whether there are multiple "
         "definitions (materials, conditions, etc.) of the same identification name!", 1, 3},
        {"missing climate condition",
         [](MorProject & p) { p.conditions.boundaryConditions[1].climateCondNames[MorClimateCond::RELHUM] = "Gone"; },
         "Error in condition assignments!",
         "Climate condition with id name 'Gone' referred from boundary condition 'Outside' does not exist!", 1, 1},
        {"unknown output file",
         [](MorProject & p) { p.assignments.push_back(assignment(MorSelection::FLUXOUTPUT, "none.out")); },
         "Error in output file assignments!",
         "[mark_used]  Invalid assignment 'none.out' with type 'FLUXOUTPUT'. Check the ID names of your assignments!",
         1, 1},
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.what);
        MorProject p = removalFixture();
        c.spoil(p);
        MessageCapture rec;
        try {
            p.removeUnused();
            // Reached only when nothing was thrown; without it, a guard that no longer fires would
            // show up merely through the missing error message below.
            ADD_FAILURE() << "no exception";
        }
        catch (ZBL::Exception & ex) {
            EXPECT_EQ(std::string(ex.what()), c.thrown);
            EXPECT_STREQ(ex.location(), "[MorProject::removeUnused]");
            EXPECT_EQ(ex.messages().size(), 1u);
        }
        // The detailed cause goes to the message log, while the exception carries just the summary
        // of the failed step. The check has to stop the test here, because the next lines take the
        // first entry.
        ASSERT_EQ(rec.errors().size(), 1u);
        EXPECT_EQ(rec.errors()[0], c.cause);
        EXPECT_EQ(rec.entries[0].functionId, "[MorProject::removeUnused]");
        EXPECT_EQ(p.materials.size(), c.materials);
        EXPECT_EQ(p.conditions.boundaryConditions.size(), c.boundaryConditions);
    }
}


// --- material references (step 3) ----------------------------------------------------------

TEST(Q6SafeFileName, KeepsOnlyPortableCharacters) {
    // Letters, digits, dots, hyphens and underscores stay, and separators, colons and spaces
    // become an underscore each. In "Ziegel \xC3\x96l" the space gives one underscore and the
    // two-byte letter another, hence "Ziegel__l". Dots may stay even in "..", because without a
    // separator they cannot lead to another folder.
    const char * const cases[][2] = {
        {"Lime Plaster_16777216.m6", "Lime_Plaster_16777216.m6"},
        {"../../etc/passwd", ".._.._etc_passwd"},
        {"C:\\x:y", "C__x_y"},
        {"Ziegel \xC3\x96l", "Ziegel__l"},     // one '_' for the two bytes of a UTF-8 letter
        {"a-b.c_d", "a-b.c_d"},
    };
    for (const auto & c : cases)
        EXPECT_EQ(Project::safeFileName(c[0]), c[1]) << c[0];
}

// Each embedded material gets the next user ID in list order, starting at USER_MAT_ID, and a file
// named after the cleaned material name plus that ID. Since the ID is part of the name, materials
// with equal names do not overwrite each other.
TEST_F(Q6Test, EmbeddedMaterialsAreWrittenAsLocalFiles) {
    MorProject p = project();
    p.materials.push_back(embeddedMaterial("Plaster", "Lime Plaster"));
    p.materials.push_back(embeddedMaterial("Kalk", "DE: Kalkputz |FR: Chaux"));     // no English text
    p.materials.push_back(embeddedMaterial("Evil", "../../outside/x"));
    MessageCapture rec;
    Q6Conversion conv = conversion();
    conv.convertMaterialReferences(p);

    const fs::path folder = dir / "p.materials";
    // For the second material the German text serves as the name, as it comes first and there is
    // no English one.
    const char * const files[] = {"Lime_Plaster_16777216.m6", "Kalkputz_16777217.m6", ".._.._outside_x_16777218.m6"};
    for (unsigned int i = 0; i < 3; ++i) {
        EXPECT_EQ(p.materials[i].filePath().str(), std::string("${Project Directory}/p.materials/") + files[i]);
        EXPECT_EQ(p.materials[i].external(), MaterialDescription::REFERENCE);
        // The new ID must reach both the material in memory and the file, since later steps take
        // it from the project while a reader of the exported project takes it from the copy.
        EXPECT_EQ(p.materials[i].constMaterial().m_id, static_cast<int>(USER_MAT_ID + i));
        // the copies read back with the material library, their ID from the file name
        MM::Material m;
        m.read(ZBL::Path((folder / files[i]).string()));
        EXPECT_EQ(m.m_id, static_cast<int>(USER_MAT_ID + i));
    }
    // After three materials the counter stands at the next free ID, so the same conversion object
    // has to be used for later steps that may hand out IDs.
    EXPECT_EQ(conv.newMaterialId(), USER_MAT_ID + 3);
    // nothing escaped the local folder
    EXPECT_EQ(tmp.entries(), std::vector<std::string>{"p.materials"});
    // This is where "../../outside/x" would lead when taken from the folder p.materials: one step
    // up to the test folder, a second one to its parent.
    EXPECT_FALSE(fs::exists(dir.parent_path() / "outside"));
    EXPECT_TRUE(contains(rec.texts(ZBL::MSG_PROGRESS), "Writing material: " + (folder / files[0]).string() + "\n"));
}

// Shows the four ways a reference is rewritten when no copy is needed. The material database and
// the project directory have version-6 placeholders, the user material folder has none and is
// replaced by its directory, and an absolute path stays as it is.
TEST_F(Q6Test, KeptReferencesGetVersionSixPlaceholders) {
    MorProject p = project();
    p.placeholders.setPlaceholder(PathPlaceholders::USER_MATERIALS, ZBL::Path("/user/mats"));
    p.materials.push_back(referencedMaterial("Brick", "$(MATERIALS_DIR)/Brick_12.m6"));
    // The file does not exist in the test folder, and the conversion still succeeds: a numbered
    // file that is not copied does not have to be there.
    p.materials.push_back(referencedMaterial("Stone", "$(PROJECT_DIR)/mats/Stone_3.m6"));
    p.materials.push_back(referencedMaterial("Wood", "$(USER_MATERIALS_DIR)/Wood_4.m6"));
    p.materials.push_back(referencedMaterial("Steel", "/abs/Steel_5.m6"));
    MessageCapture rec;
    conversion().convertMaterialReferences(p);

    EXPECT_EQ(p.materials[0].filePath().str(), "${Material Database}/Brick_12.m6");
    EXPECT_EQ(p.materials[1].filePath().str(), "${Project Directory}/mats/Stone_3.m6");
    EXPECT_EQ(p.materials[2].filePath().str(), "/user/mats/Wood_4.m6");
    EXPECT_EQ(p.materials[3].filePath().str(), "/abs/Steel_5.m6");
    // one message per rewritten reference, none for the absolute path; no file written
    EXPECT_EQ(rec.texts(ZBL::MSG_PROGRESS),
              (std::vector<std::string>{
                  "    .Material reference: '$(MATERIALS_DIR)/Brick_12.m6'\n     --> '${Material Database}/Brick_12.m6'\n",
                  "    .Material reference: '$(PROJECT_DIR)/mats/Stone_3.m6'\n     --> "
                  "'${Project Directory}/mats/Stone_3.m6'\n",
                  "    .Material reference: '$(USER_MATERIALS_DIR)/Wood_4.m6'\n     --> '/user/mats/Wood_4.m6'\n"}));
    EXPECT_TRUE(tmp.entries().empty());
}

// A file needs a new ID when it has the old extension or no number in its name. The new ID is
// appended to the cleaned base name, so "Aerated Concrete_1.mat" becomes
// "Aerated_Concrete_1_16777216.m6" with its old number left in the middle.
TEST_F(Q6Test, OldAndUnnumberedFilesAreRenumberedCopies) {
    exampleMaterial("Brick_1.m6", "mats/Aerated Concrete_1.mat");
    exampleMaterial("Brick_1.m6", "mats/Brick.m6");
    exampleMaterial("Concrete_6.m6", "mats/Concrete_6.m6");
    MorProject p = project();
    p.materials.push_back(referencedMaterial("Aerated", "$(PROJECT_DIR)/mats/Aerated Concrete_1.mat"));
    p.materials.push_back(referencedMaterial("Brick", "$(PROJECT_DIR)/mats/Brick.m6"));
    p.materials.push_back(referencedMaterial("Concrete", "$(PROJECT_DIR)/mats/Concrete_6.m6"));
    MessageCapture rec;
    conversion(true).convertMaterialReferences(p);

    // ".mat" files are renumbered although they carry an ID; with copyAllFiles
    // a numbered file is copied under its own name and keeps its ID
    const char * const expected[][2] = {{"Aerated_Concrete_1_16777216.m6", "16777216"},
                                        {"Brick_16777217.m6", "16777217"}, {"Concrete_6.m6", "6"}};
    // The ID is checked in the reference, in the project and in the copy read from disk, because
    // the three must agree for the exported project to find its material.
    for (unsigned int i = 0; i < 3; ++i) {
        EXPECT_EQ(p.materials[i].filePath().str(), std::string("${Project Directory}/p.materials/") + expected[i][0]);
        EXPECT_EQ(p.materials[i].constMaterial().m_id, std::stoi(expected[i][1]));
        MM::Material m;
        m.read(ZBL::Path((dir / "p.materials" / expected[i][0]).string()));
        EXPECT_EQ(m.m_id, std::stoi(expected[i][1]));
    }
}

// "Ghost.m6" has no number and so needs a renumbered copy, which is why its absence matters here,
// unlike for the numbered references that are merely rewritten.
TEST_F(Q6Test, MissingMaterialFileStopsOrIsIgnored) {
    MorProject p = project();
    p.materials.push_back(referencedMaterial("Ghost", "$(PROJECT_DIR)/Ghost.m6"));
    test_support::expectError([&]() { conversion().convertMaterialReferences(p); },
                              "Cannot resolve material filename with path placeholders '$(PROJECT_DIR)/Ghost.m6', "
                              "probably because path placeholders are missing.",
                              "[Project::Q5toQ6Conversion]");

    MessageCapture rec;
    // The same project can be used again because the failed attempt left its reference unchanged.
    // When the file is ignored, the reference also keeps its old placeholder and is not turned
    // into the version-6 form.
    conversion(false, true).convertMaterialReferences(p);
    EXPECT_EQ(p.materials[0].filePath().str(), "$(PROJECT_DIR)/Ghost.m6");
    EXPECT_EQ(rec.texts(ZBL::MSG_PROGRESS),
              std::vector<std::string>{"Ignoring Material: " + (dir / "Ghost.m6").string() + "\n"});

    // a placeholder without directory cannot be resolved either
    MorProject q = project();
    q.materials.push_back(referencedMaterial("Nowhere", "$(SALT_DIR)/Nowhere.m6"));
    EXPECT_EQ(exceptionText([&]() { conversion().convertMaterialReferences(q); }),
              "Cannot resolve material filename with path placeholders '$(SALT_DIR)/Nowhere.m6', probably because "
              "path placeholders are missing.");
}

TEST_F(Q6Test, LocalFolderThatIsAFileIsRefused) {
    // Plain files take the names of both local folders, so the conversion can neither use nor
    // create them.
    tmp.write("p.materials", "not a folder");
    tmp.write("p.climate", "not a folder");
    MorProject p = project();
    p.materials.push_back(embeddedMaterial("Plaster", "Plaster"));
    EXPECT_EQ(exceptionText([&]() { conversion().convertMaterialReferences(p); }),
              "Target directory '" + (dir / "p.materials").string() + "' for local material files exists and is a file.");
    MM::Material m;
    // The check of the file name comes before the folder is created, as the absence of "sub" shows
    // afterwards. Unlike safeFileName, this function refuses a separator and does not replace it.
    test_support::expectError([&]() { Project::createNewLocalMaterial(m, "../x.m6", projectDir, ZBL::Path("sub")); },
                              "Invalid file name '../x.m6' for a local material file.", "[createNewLocalMaterial]");
    EXPECT_FALSE(fs::exists(dir / "sub"));

    const std::string source = tmp.write("data.ccd", "climate");
    test_support::expectError(
        [&]() { Project::copyClimateDataFile(ZBL::Path(source), projectDir, ZBL::Path("p.climate")); },
        "Target directory '" + (dir / "p.climate").string() + "' for local climate data files exists and is a file.",
        "[copyClimateDataFile]");
}


// --- location, defaults, climate data files (steps 4, 5) ----------------------------------

TEST_F(Q6Test, LocationAndDefaultConditions) {
    MorProject p = project();
    // The value 99 is there to be overwritten: the step puts a fixed location into the project
    // whatever it held before. The default temperature, in contrast, is taken over from the
    // project with its unit and gets only a new name, while the humidity, which the test does not
    // set, comes out as 80 %.
    p.init.longitude.set("Longitude", 99, "Deg");
    p.conditions.defaultConditions[MorConditions::DEFAULT_TEMPERATURE].set("DEFAULT_TEMPERATURE", 18, "C");
    conversion().setLocationAndDefaults(p);
    EXPECT_EQ(p.init.longitude.name, "Longitude");
    EXPECT_DOUBLE_EQ(p.init.longitude.get_value(ZBL::Unit("Deg")), 13);
    EXPECT_EQ(p.init.height.name, "Height");
    EXPECT_DOUBLE_EQ(p.init.height.get_value(ZBL::Unit("m")), 100);
    const ZBL::Parameter & t = p.init.defaultInitialConditions[0];
    const ZBL::Parameter & rh = p.init.defaultInitialConditions[1];
    EXPECT_EQ(t.name, "DefaultTemperature");
    EXPECT_EQ(t.IO_unit.name(), "C");
    EXPECT_DOUBLE_EQ(t.get_IO_value(), 18);
    EXPECT_EQ(rh.name, "DefaultRelativeHumidity");
    EXPECT_EQ(rh.IO_unit.name(), "%");
    EXPECT_DOUBLE_EQ(rh.get_IO_value(), 80);
}

TEST_F(Q6Test, ClimateFilesAreResolvedOrCopied) {
    const std::string climateDb = (dir / "db").string();
    fs::create_directories(climateDb);
    // The unnamed stream is destroyed at the end of the statement, so the file is flushed and
    // closed before the conversion looks at it.
    std::ofstream(climateDb + "/outdoor.ccd") << "outdoor data\n";
    MorProject p = project();
    p.placeholders.setPlaceholder(PathPlaceholders::CLIMATE, ZBL::Path(climateDb));
    p.conditions.climateConditions = {climateCond("Out", MorClimateCond::DATLINEAR, "$(CLIMATE_DIR)/outdoor.ccd"),
                                      climateCond("Out2", MorClimateCond::DATLINEAR, "$(CLIMATE_DIR)/outdoor.ccd"),
                                      climateCond("Const", MorClimateCond::CONSTANT)};

    // The first pass works on a copy because it replaces the placeholder by the real path, and the
    // second pass needs the original reference.
    MorProject resolved = p;
    MessageCapture rec;
    conversion().convertClimateDataFiles(resolved);
    EXPECT_EQ(resolved.conditions.climateConditions[0].filename.str(), climateDb + "/outdoor.ccd");
    EXPECT_FALSE(resolved.conditions.climateConditions[2].filename.isValid());
    // The resolving pass logs nothing. The recorder is shared with the copying pass, so this also
    // ensures that the messages counted below come from that pass alone.
    EXPECT_TRUE(rec.entries.empty());
    EXPECT_FALSE(fs::exists(dir / "p.climate"));

    // copied: both conditions refer to the one local copy, the second copy overwrites with a warning
    conversion(true).convertClimateDataFiles(p);
    for (unsigned int i = 0; i < 2; ++i)
        EXPECT_EQ(p.conditions.climateConditions[i].filename.str(), "${Project Directory}/p.climate/outdoor.ccd");
    const fs::path copy = dir / "p.climate" / "outdoor.ccd";
    EXPECT_EQ(fileText(copy), "outdoor data\n");
    // Two equal messages are expected, one for each condition that refers to outdoor.ccd. The
    // single warning belongs to the second of them, which finds the copy already in place.
    EXPECT_EQ(rec.texts(ZBL::MSG_PROGRESS),
              (std::vector<std::string>(2, "Copying cc file: " + copy.string() + "\n")));
    EXPECT_EQ(rec.warnings().size(), 1u);

    // a file that lies in the local folder already is not copied onto itself
    MorProject again = project();
    // The reference names the copy made above, so source and target are the same file. The content
    // is compared again to show that it was not emptied.
    again.conditions.climateConditions = {
        climateCond("Local", MorClimateCond::DATLINEAR, "$(PROJECT_DIR)/p.climate/outdoor.ccd")};
    conversion(true).convertClimateDataFiles(again);
    EXPECT_EQ(fileText(copy), "outdoor data\n");
    EXPECT_EQ(again.conditions.climateConditions[0].filename.str(), "${Project Directory}/p.climate/outdoor.ccd");

    // a missing source fails instead of leaving a reference to nothing
    MorProject missing = project();
    missing.conditions.climateConditions = {climateCond("Gone", MorClimateCond::DATLINEAR, "$(PROJECT_DIR)/gone.ccd")};
    EXPECT_EQ(exceptionText([&]() { conversion(true).convertClimateDataFiles(missing); }),
              "Cannot copy climate data file '" + (dir / "gone.ccd").string() + "' to '" +
                  (dir / "p.climate" / "gone.ccd").string() + "'.");

    MorProject noFile = project();
    // A tabulated condition needs a file name even when nothing is copied, whereas the constant
    // condition above passes without one.
    noFile.conditions.climateConditions = {climateCond("x", MorClimateCond::DATLINEAR)};
    EXPECT_EQ(exceptionText([&]() { conversion().convertClimateDataFiles(noFile); }),
              "Missing climate data filename for CC 'x'.");
}


// --- assignments (steps 6 to 10) ---------------------------------------------------------

TEST_F(Q6Test, MaterialIdsOfAssignments) {
    MessageCapture rec;
    MorProject p = project();
    p.materials.push_back(embeddedMaterial("Plaster", "Plaster"));
    Q6Conversion conv = conversion();
    // This step has to run first, because assignMaterialIds goes on from its counter and expects
    // references in the form it leaves behind.
    conv.convertMaterialReferences(p);      // one renumbered material: the counter moves to USER_MAT_ID + 1
    // Drops the message about writing the plaster file, so that the later comparison sees only
    // what the assignment step reports.
    rec.entries.clear();

    // references as the material step leaves them (New: an ignored missing file)
    p.materials.push_back(referencedMaterial("Stone", "${Material Database}/Stone_77.m6"));
    p.materials.push_back(referencedMaterial("New", "$(PROJECT_DIR)/New.m6"));
    p.materials.push_back(referencedMaterial("Brick", "${Material Database}/Brick_12.m6"));
    // With an ID already stored, the material shows that this ID is used directly. "Stone" has
    // none and takes 77 from its file name, and "New" has neither and gets a new one.
    p.materials.back().material().m_id = 12;
    p.assignments.assign({assignment(MorSelection::MATERIAL, "Stone"), assignment(MorSelection::MATERIAL, "New"),
                          assignment(MorSelection::MATERIAL, "New"), assignment(MorSelection::MATERIAL, "Brick"),
                          assignment(MorSelection::MATERIAL, "VOID"), assignment(MorSelection::MATERIAL, "Plaster")});
    conv.assignMaterialIds(p);

    // One entry per assignment. Both assignments of "New" get 16777218, which is USER_MAT_ID + 2,
    // because the first one stores the ID in the material and the second finds it there. "VOID"
    // refers to no material, keeps its name and gets -1.
    const int expected[] = {77, 16777218, 16777218, 12, -1, 16777216};
    for (unsigned int i = 0; i < 6; ++i)
        EXPECT_EQ(p.assignments[i].referenceId, expected[i]) << i;
    EXPECT_EQ(p.assignments[4].name, "VOID");
    EXPECT_EQ(p.materials[1].constMaterial().m_id, 0);      // the ID of the file name is not stored
    EXPECT_EQ(p.materials[2].constMaterial().m_id, 16777218);
    EXPECT_EQ(rec.texts(ZBL::MSG_PROGRESS),
              std::vector<std::string>{"    .New ID 'USER_MAT_ID + 2' for material 'New'\n"});

    p.assignments.push_back(assignment(MorSelection::MATERIAL, "Glass"));
    EXPECT_EQ(exceptionText([&]() { conv.assignMaterialIds(p); }),
              "Material with ID name 'Glass' was assigned but not defined in the project.");
}

TEST(Q6Assignments, OneLocationPerAssignmentAndMirroredRows) {
    // The four row widths differ so that a reversed order can be told from an unchanged one.
    MorProject p;
    const double rows[] = {0.1, 0.2, 0.3, 0.4};
    p.disc.ySteps = ZBL::UnitVector(rows, rows + 4, ZBL::Unit("m"));
    MorSelection both = sideAssignment("Outside", "HEATCOND", MorSelection::LEFT, 0, 0, 3, 1);
    both.location.set(MorSelection::TOP);
    p.assignments.assign({both, assignment(MorSelection::MATERIAL, "Brick", 0, 2, 3, 0)});
    Q6Conversion::splitLocations(p);
    // The original assignment keeps one side and the copy for the other is appended at the end.
    // The material assignment therefore stays at index 1, and positions known before the split
    // remain valid.
    ASSERT_EQ(p.assignments.size(), 3u);
    EXPECT_EQ(p.assignments[0].location.to_ulong(), 1ul << MorSelection::LEFT);
    EXPECT_EQ(p.assignments[1].name, "Brick");
    EXPECT_EQ(p.assignments[2].location.to_ulong(), 1ul << MorSelection::TOP);
    EXPECT_EQ(p.assignments[2].name, "Outside");
    EXPECT_EQ(p.assignments[2].conditionType, "HEATCOND");

    // With 4 rows, row i becomes 3 - i, and the widths are reversed along with the ranges so that
    // each range still covers the same cells. Afterwards the top row has the larger number, which
    // later code must not mistake for an unordered range. Columns are not touched.
    Q6Conversion::mirrorRows(p);
    EXPECT_EQ(p.disc.ySteps.values, (std::vector<double>{0.4, 0.3, 0.2, 0.1}));
    // rows 0..1 become 3..2; the unordered 2..0 becomes 1..3, then 3..1
    EXPECT_EQ(p.assignments[0].range.top, 3);
    EXPECT_EQ(p.assignments[0].range.bottom, 2);
    EXPECT_EQ(p.assignments[1].range.top, 3);
    EXPECT_EQ(p.assignments[1].range.bottom, 1);
    EXPECT_EQ(p.assignments[1].range.left, 0);
    EXPECT_EQ(p.assignments[1].range.right, 3);

    // without row widths every row i becomes -i
    MorProject q;
    q.assignments.assign({assignment(MorSelection::MATERIAL, "Brick", 0, 0, 1, 2)});
    Q6Conversion::mirrorRows(q);
    EXPECT_EQ(q.assignments[0].range.top, 0);
    EXPECT_EQ(q.assignments[0].range.bottom, -2);
}

// Only the last extension is cut, so "heat.flux.out" keeps its inner dot and becomes "heat.flux".
// The step looks at the type of the assignment, because a dot in a material name such as
// "Brick.old" belongs to the name.
TEST(Q6Assignments, OutputNamesAndComment) {
    MorProject p;
    p.assignments.assign({assignment(MorSelection::FLUXOUTPUT, "heat.flux.out"), assignment(MorSelection::FIELDOUTPUT, "t"),
                     assignment(MorSelection::MATERIAL, "Brick.old")});
    Q6Conversion::removeOutputExtensions(p);
    EXPECT_EQ(p.assignments[0].name, "heat.flux");
    EXPECT_EQ(p.assignments[1].name, "t");
    EXPECT_EQ(p.assignments[2].name, "Brick.old");

    // The whole line that holds the keyword is cut, together with what follows: in the first case
    // "See" disappears as well. White space is then trimmed at both ends, while a line break
    // inside the remaining text stays.
    const char * const comments[][2] = {
        {"  Wall with insulation \nSee [DIRECTORIES]\nmore", "Wall with insulation"},
        {"\n\tOne\nTwo  \n", "One\nTwo"},
        {"[DIRECTORIES]\nx", ""},
        {"", ""},
    };
    for (const auto & c : comments) {
        p.comment = c[0];
        Q6Conversion::cutProjectComment(p);
        EXPECT_EQ(p.comment, c[1]) << c[0];
    }
}


// --- schedules (step 11) -------------------------------------------------------------------

TEST(Q6Schedules, OneScheduleForEachDistinctInterval) {
    // Schedules are numbered in the order in which new intervals turn up, first through the
    // boundary conditions and then through the field conditions. Here 0 to 30 d, 10 to 30 d, 0 to
    // 720 h and 0 to 5 h give Schedule0 to Schedule3.
    MorProject p;
    const struct { double start; const char * startUnit; double end; const char * endUnit; } times[] = {
        {0, "d", 30, "d"}, {0, "d", 30, "d"}, {10, "d", 30, "d"}, {0, "h", 720, "h"}, {0, "", 0, ""}};
    for (const auto & t : times) {
        MorBoundaryCond bc = boundaryCond("BC", MorBoundaryCond::HEATCOND);
        // The last entry has no units and leaves both times unset. Such a condition is not limited
        // in time, so it gets no schedule and its reference stays empty.
        if (*t.startUnit != '\0') {
            bc.startTime.set("START_TIME", t.start, t.startUnit);
            bc.endTime.set("END_TIME", t.end, t.endUnit);
        }
        p.conditions.boundaryConditions.push_back(bc);
    }
    MorFieldCond same, later;
    // The missing start counts as 0 in the unit of the end, here 0 d to 30 d. This equals the
    // interval of the first boundary condition, so the two share Schedule0 across the kinds of
    // condition.
    same.endTime.set("END_TIME", 30, "d");          // START_TIME not given: the unit of END_TIME
    later.startTime.set("START_TIME", 0, "h");
    later.endTime.set("END_TIME", 5, "h");
    p.conditions.fieldConditions = {same, later};
    Q6Conversion::createSchedules(p);

    std::vector<std::string> refs;
    for (const MorBoundaryCond & bc : p.conditions.boundaryConditions)
        refs.push_back(bc.scheduleName);
    // the numbers as written are compared: 720 h is not the same interval as 30 d,
    // while 0 h and 0 d are the same start
    EXPECT_EQ(refs, (std::vector<std::string>{"Schedule0", "Schedule0", "Schedule1", "Schedule2", ""}));
    EXPECT_EQ(p.conditions.fieldConditions[0].schedule, "Schedule0");
    EXPECT_EQ(p.conditions.fieldConditions[1].schedule, "Schedule3");
    ASSERT_EQ(names(p.conditions.schedules),
              (std::vector<std::string>{"Schedule0", "Schedule1", "Schedule2", "Schedule3"}));

    // written in the units the conditions gave
    TiXmlElement root("Schedules");
    for (const Schedule & s : p.conditions.schedules)
        s.writeXML(&root);
    TiXmlPrinter printer;
    // Without indentation and line breaks the printer gives one line, so the result can be
    // compared as a single string.
    printer.SetIndent("");
    printer.SetLineBreak("");
    root.Accept(&printer);
    EXPECT_EQ(std::string(printer.CStr()),
              "<Schedules><Schedule name=\"Schedule0\" enabled=\"true\"><Interval>"
              "<ZBL:Parameter name=\"Start\" unit=\"d\">0</ZBL:Parameter>"
              "<ZBL:Parameter name=\"End\" unit=\"d\">30</ZBL:Parameter></Interval></Schedule>"
              "<Schedule name=\"Schedule1\" enabled=\"true\"><Interval>"
              "<ZBL:Parameter name=\"Start\" unit=\"d\">10</ZBL:Parameter>"
              "<ZBL:Parameter name=\"End\" unit=\"d\">30</ZBL:Parameter></Interval></Schedule>"
              "<Schedule name=\"Schedule2\" enabled=\"true\"><Interval>"
              "<ZBL:Parameter name=\"Start\" unit=\"h\">0</ZBL:Parameter>"
              "<ZBL:Parameter name=\"End\" unit=\"h\">720</ZBL:Parameter></Interval></Schedule>"
              "<Schedule name=\"Schedule3\" enabled=\"true\"><Interval>"
              "<ZBL:Parameter name=\"Start\" unit=\"h\">0</ZBL:Parameter>"
              "<ZBL:Parameter name=\"End\" unit=\"h\">5</ZBL:Parameter></Interval></Schedule></Schedules>");
}


// --- boundary-condition names and interfaces (steps 12 to 14) ------------------------------

TEST(Q6BoundaryConds, SharedNamesBecomeUnique) {
    // Version 6 refers to boundary conditions by name alone, so this step must run before the
    // interfaces collect those names. An entry is renamed as long as a later one has the same
    // name, and the type in brackets separates conditions that differed only in type.
    MorProject p;
    p.conditions.boundaryConditions = {boundaryCond("Outside", MorBoundaryCond::HEATCOND),
                                       boundaryCond("Outside", MorBoundaryCond::VAPDIFF),
                                       boundaryCond("Inside", MorBoundaryCond::HEATCOND),
                                       boundaryCond("Inside", MorBoundaryCond::HEATCOND),
                                       boundaryCond("Inside", MorBoundaryCond::HEATCOND)};
    // Name and type together decide which assignment follows a renamed condition: the heat
    // assignment of "Outside" moves to the new name, the vapour one stays.
    p.assignments.assign({sideAssignment("Outside", "HEATCOND", MorSelection::LEFT),
                     sideAssignment("Outside", "VAPDIFF", MorSelection::LEFT),
                     sideAssignment("Inside", "HEATCOND", MorSelection::RIGHT),
                     sideAssignment("Inside", "HEATCOND", MorSelection::RIGHT)});
    MessageCapture rec;
    Q6Conversion::makeBoundaryCondNamesUnique(p);
    // the last of a name keeps it; three of one type stay unique through a number
    EXPECT_EQ(names(p.conditions.boundaryConditions),
              (std::vector<std::string>{"Outside [HEATCOND]", "Outside", "Inside [HEATCOND]",
                                        "Inside [HEATCOND] 2", "Inside"}));
    // Both "Inside" assignments follow the first condition of that name and type. When the second
    // one is renamed, no assignment is left under the old name, so the numbered name is not used
    // here.
    EXPECT_EQ(names(p.assignments),
              (std::vector<std::string>{"Outside [HEATCOND]", "Outside", "Inside [HEATCOND]", "Inside [HEATCOND]"}));
    EXPECT_EQ(rec.texts(ZBL::MSG_PROGRESS).front(),
              "    .Renaming BC of type 'HEATCOND' with name 'Outside' to 'Outside [HEATCOND]'.\n");
    EXPECT_EQ(rec.texts(ZBL::MSG_PROGRESS).size(), 3u);
}

// Assignments with equal range and side form a group, and a group becomes an interface that lists
// its boundary conditions. The nine assignments make six groups, chosen to cover shared
// conditions, wall data, and missing definitions.
TEST(Q6BoundaryConds, InterfacesFromSideAssignments) {
    MorProject p;
    MorWallData south;
    south.name = "South";
    south.para[MorWallData::ORIENTATION].set("ORIENTATION", 180, "Deg");
    south.para[MorWallData::INCLINATION].set("INCLINATION", 90, "Deg");
    south.para[MorWallData::LATITUDE].set("LATITUDE", 51, "Deg");
    p.conditions.walls = {south};
    MorBoundaryCond rain = boundaryCond("Rain", MorBoundaryCond::RAIN);
    rain.idNames[MorBoundaryCond::ID_WALLDATA] = "South";
    // The wall data "Atlantis" is not defined. That is tolerated without a warning, unlike the
    // missing boundary condition "Nobody".
    MorBoundaryCond lost = boundaryCond("Lost", MorBoundaryCond::RAIN);
    lost.idNames[MorBoundaryCond::ID_WALLDATA] = "Atlantis";
    p.conditions.boundaryConditions = {boundaryCond("Heat", MorBoundaryCond::HEATCOND),
                                       boundaryCond("Vapour", MorBoundaryCond::VAPDIFF), rain, lost};
    MorSelection inside = sideAssignment("Heat", "HEATCOND", MorSelection::ELEMENT, 1, 0, 1, 0);
    p.assignments.assign({
        sideAssignment("Heat", "HEATCOND", MorSelection::LEFT),         // group 1: with Vapour
        sideAssignment("Vapour", "VAPDIFF", MorSelection::LEFT),
        sideAssignment("Heat", "HEATCOND", MorSelection::RIGHT),        // group 2: same range, other side
        sideAssignment("Rain", "RAIN", MorSelection::TOP, 0, 0, 4, 0),  // group 3: wall data South
        sideAssignment("Heat", "HEATCOND", MorSelection::LEFT, 0, 5, 0, 6),     // group 4: as group 1
        sideAssignment("Vapour", "VAPDIFF", MorSelection::LEFT, 0, 5, 0, 6),
        sideAssignment("Lost", "RAIN", MorSelection::BOTTOM, 0, 9, 4, 9),       // group 5: unknown wall data
        sideAssignment("Nobody", "RAIN", MorSelection::BOTTOM, 0, 8, 4, 8),     // group 6: unknown condition
        inside,                                                                 // on elements: no interface
    });
    MessageCapture rec;
    Q6Conversion::createInterfaces(p);
    EXPECT_EQ(rec.warnings(), std::vector<std::string>{"Cannot find BC with name: 'Nobody'"});
    // The names are built from left, top, right, bottom and side, followed by the wall data if
    // there is one, so the range 0,5,0,6 on the left reads "[0,5 - 0,6 : Left]". These long names
    // are temporary and are replaced by the merging step.
    EXPECT_EQ(names(p.conditions.interfaces),
              (std::vector<std::string>{"Interface at [0,0 - 0,0 : Left]", "Interface at [0,0 - 0,0 : Right]",
                                        "Interface at [0,0 - 4,0 : Top] South", "Interface at [0,5 - 0,6 : Left]",
                                        "Interface at [0,9 - 4,9 : Bottom] Atlantis",
                                        "Interface at [0,8 - 4,8 : Bottom]"}));
    const Interface & wall = p.conditions.interfaces[2];
    EXPECT_EQ(wall.bcReferences, std::vector<std::string>{"Rain"});
    EXPECT_DOUBLE_EQ(wall.parameters[Interface::P_ORIENTATION].get_value(ZBL::Unit("Deg")), 180);
    EXPECT_DOUBLE_EQ(wall.parameters[Interface::P_INCLINATION].get_value(ZBL::Unit("Deg")), 90);
    // The latitude lies in the wall data of version 5 but is a property of the project location
    // afterwards, so it is moved there and not into the interface.
    EXPECT_DOUBLE_EQ(p.init.latitude.get_value(ZBL::Unit("Deg")), 51);
    const Interface & plain = p.conditions.interfaces[0];
    EXPECT_EQ(plain.bcReferences, (std::vector<std::string>{"Heat", "Vapour"}));
    // Interfaces without wall data still need a geometry and get orientation 0 and inclination 90
    // degrees.
    EXPECT_EQ(plain.parameters[Interface::P_ORIENTATION].name, "Orientation");
    EXPECT_DOUBLE_EQ(plain.parameters[Interface::P_ORIENTATION].get_value(ZBL::Unit("Deg")), 0);
    EXPECT_DOUBLE_EQ(plain.parameters[Interface::P_INCLINATION].get_value(ZBL::Unit("Deg")), 90);
    // unknown wall data: the name, but the default geometry
    EXPECT_DOUBLE_EQ(p.conditions.interfaces[4].parameters[Interface::P_INCLINATION].get_value(ZBL::Unit("Deg")), 90);
    EXPECT_TRUE(p.conditions.interfaces[5].bcReferences.empty());
    // an interface assignment per group with conditions, appended in group order
    ASSERT_EQ(p.assignments.size(), 9u + 5u);
    EXPECT_EQ(p.assignments[9].type, MorSelection::INTERFACE);
    EXPECT_EQ(p.assignments[9].name, "Interface at [0,0 - 0,0 : Left]");
    EXPECT_EQ(p.assignments[9].location.to_ulong(), 1ul << MorSelection::LEFT);
    EXPECT_EQ(p.assignments[13].name, "Interface at [0,9 - 4,9 : Bottom] Atlantis");

    Q6Conversion::renameAndMergeInterfaces(p);
    // group 4 carries the conditions of group 1 and is merged into it
    EXPECT_EQ(names(p.conditions.interfaces),
              (std::vector<std::string>{"Interface 1", "Interface 2", "South 3", "Atlantis 4", "Interface 5"}));
    std::vector<std::string> interfaceRefs;
    for (const MorSelection & a : p.assignments)
        if (a.type == MorSelection::INTERFACE)
            interfaceRefs.push_back(a.name);
    // Five assignments remain for four interfaces. The one of the merged group now names
    // "Interface 1", since otherwise it would refer to an interface that no longer exists.
    EXPECT_EQ(interfaceRefs,
              (std::vector<std::string>{"Interface 1", "Interface 2", "South 3", "Interface 1", "Atlantis 4"}));
    EXPECT_EQ(p.assignments[0].name, "Heat");
}

// Two conditions with different wall data on the same side make two interfaces per group. The two
// sides repeat this, so there are pairs that can be merged.
TEST(Q6BoundaryConds, InterfacesWithoutConditionsAreMergedToo) {
    MorProject p;
    MorWallData a, b;
    a.name = "A";
    b.name = "B";
    p.conditions.walls = {a, b};
    MorBoundaryCond x = boundaryCond("X", MorBoundaryCond::RAIN);
    x.idNames[MorBoundaryCond::ID_WALLDATA] = "A";
    MorBoundaryCond y = boundaryCond("Y", MorBoundaryCond::SHWRAD);
    y.idNames[MorBoundaryCond::ID_WALLDATA] = "B";
    p.conditions.boundaryConditions = {x, y};
    p.assignments.assign({sideAssignment("X", "RAIN", MorSelection::LEFT), sideAssignment("Y", "SHWRAD", MorSelection::LEFT),
                     sideAssignment("X", "RAIN", MorSelection::RIGHT), sideAssignment("Y", "SHWRAD", MorSelection::RIGHT)});
    Q6Conversion::createInterfaces(p);
    // the interfaces of the first wall data of each group stay empty
    ASSERT_EQ(p.conditions.interfaces.size(), 4u);
    Q6Conversion::renameAndMergeInterfaces(p);
    // the two empty ones become "A 1", the two of X and Y "B 2"
    EXPECT_EQ(names(p.conditions.interfaces), (std::vector<std::string>{"A 1", "B 2"}));
    EXPECT_TRUE(p.conditions.interfaces[0].bcReferences.empty());
    // The assignments of both sides, appended behind the four original ones, refer to the
    // interface that carries the conditions. The empty interfaces have no assignment.
    EXPECT_EQ(p.assignments[4].name, "B 2");
    EXPECT_EQ(p.assignments[5].name, "B 2");
}


// --- whole exports ----------------------------------------------------------------------------

TEST_F(Q6Test, SmallProjectEqualsTheHandWrittenFile) {
    // The expected file was written by hand and is compared byte for byte, so a change of the
    // output format, be it only white space, has to be made there as well.
    const fs::path source = fs::path(MORVENA_TEST_DATA) / "q6export";
    fs::copy_file(source / "SmallWall.qpj", dir / "SmallWall.qpj");
    exampleMaterial("Brick_1.m6", "materials/Brick_1.m6");
    // Stored without a number, so the export has to make a renumbered local copy. The brick keeps
    // its number and can be referred to in place, which covers both paths in one project.
    exampleMaterial("LimePlaster_2.m6", "materials/Lime Plaster.m6");
    MorProject p;
    std::string err;
    {
        // Takes up the messages of reading and goes out of scope before the export is recorded.
        test_support::MessageCapture quiet;
        ASSERT_EQ(p.read(ZBL::Path((dir / "SmallWall.qpj").string()), err), 0) << err;
    }
    // The export works on the project it is given, so the image from before serves to show that
    // the conversion steps left no trace in it.
    const std::string before = xmlImage(p);

    Q6ExportOptions options;
    options.outputFolder = projectDir;
    options.materialsPath = ZBL::Path("SmallWall.materials");
    options.climatePath = ZBL::Path("SmallWall.climate");
    MessageCapture rec;
    const Q6ExportResult result = exportProjectToQ6(p, options);
    ASSERT_EQ(result.outcome, Q6ExportResult::SUCCESS) << result.text;
    EXPECT_EQ(result.outputFile.str(), (dir / "SmallWall.q6p").string());
    EXPECT_EQ(result.text, "Conversion successful. MORVENA6 project file saved to:\n" + result.outputFile.str());
    EXPECT_EQ(fileText(dir / "SmallWall.q6p"), fileText(source / "SmallWall.q6p"));
    EXPECT_TRUE(contains(rec.texts(ZBL::MSG_PROGRESS), "Writing to output file '" + result.outputFile.str() + "'.\n"));
    EXPECT_TRUE(rec.errors().empty());

    // the local copy reads back; the exported project is unchanged
    MM::Material copy;
    copy.read(ZBL::Path((dir / "SmallWall.materials" / "Lime_Plaster_16777216.m6").string()));
    EXPECT_EQ(copy.m_id, 16777216);
    EXPECT_EQ(xmlImage(p), before);
    // Checked separately to show that the project directory, too, is as it was before the export.
    EXPECT_EQ(p.placeholders.projectDir().str(), projectDir.str());
}

TEST_F(Q6Test, ExampleProjectsExportWithLocalCopies) {
    // The three folders must keep their places next to each other, because the example projects
    // refer to their materials through "../materials". The climate folder is copied recursively as
    // its files lie in a subfolder.
    fs::copy(EXAMPLES / "materials", dir / "materials");
    fs::copy(EXAMPLES / "climate", dir / "climate", fs::copy_options::recursive);
    fs::copy(EXAMPLES / "projects", dir / "projects");
    for (const char * name : {"BrickWall_InteriorInsulation", "WallCorner_2D"}) {
        SCOPED_TRACE(name);
        MorProject p;
        std::string err;
        {
            MessageCapture quiet;
            ASSERT_EQ(p.read(ZBL::Path((dir / "projects" / (std::string(name) + ".qpj")).string()), err), 0) << err;
        }
        const std::string before = xmlImage(p);
        Q6ExportOptions options;
        // The output folder differs from the project folder on purpose. The project file goes to
        // "out", while local copies are made beside the original project, which is what ${Project
        // Directory} refers to.
        options.outputFolder = ZBL::Path((dir / "out").string());
        fs::create_directories(dir / "out");
        options.materialsPath = ZBL::Path(std::string(name) + ".materials");
        options.climatePath = ZBL::Path(std::string(name) + ".climate");
        options.removeUnused = true;
        options.copyAllFiles = true;
        MessageCapture rec;
        const Q6ExportResult result = exportProjectToQ6(p, options);
        ASSERT_EQ(result.outcome, Q6ExportResult::SUCCESS) << result.text;
        EXPECT_TRUE(rec.errors().empty());
        EXPECT_EQ(xmlImage(p), before);

        TiXmlDocument doc;
        ASSERT_TRUE(doc.LoadFile(result.outputFile.str().c_str())) << doc.ErrorDesc();
        const TiXmlElement * root = doc.RootElement();
        ASSERT_NE(root, nullptr);
        // every material is a local copy that reads back
        unsigned int materials = 0;
        for (const TiXmlElement * m = root->FirstChildElement("Materials")->FirstChildElement("MaterialReference");
             m != nullptr; m = m->NextSiblingElement("MaterialReference"))
        {
            const std::string ref = m->GetText();
            const std::string prefix = "${Project Directory}/";
            // rfind with start position 0 finds the text at the very beginning or not at all, so
            // this is a test of the prefix. It has to stop the test, because the prefix is cut off
            // below.
            ASSERT_EQ(ref.rfind(prefix + name + ".materials/", 0), 0u) << ref;
            MM::Material copy;
            copy.read(ZBL::Path((dir / "projects" / ref.substr(prefix.size())).string()));
            EXPECT_NE(copy.m_id, 0);
            ++materials;
        }
        // The export removed unused materials, but the count is compared with the unchanged
        // project. This holds as long as the examples use all their materials; an unused one added
        // to an example would break the check.
        EXPECT_EQ(materials, p.materials.size());
        // every tabulated climate condition refers to a local copy equal to its source
        unsigned int climateFiles = 0;
        for (const TiXmlElement * c = root->FirstChildElement("Conditions")->FirstChildElement("ClimateConditions")
                                          ->FirstChildElement("ClimateCondition");
             c != nullptr; c = c->NextSiblingElement("ClimateCondition"))
        {
            const TiXmlElement * f = c->FirstChildElement("Filename");
            // Conditions with a constant value have no file and are left out of the count.
            if (f == nullptr)
                continue;
            const std::string ref = f->GetText();
            ASSERT_EQ(ref.rfind("${Project Directory}/" + std::string(name) + ".climate/", 0), 0u) << ref;
            const std::string file = fs::path(ref).filename().string();
            EXPECT_EQ(fileText(dir / "projects" / (std::string(name) + ".climate") / file),
                      fileText(dir / "climate" / "Synthetic_Temperate" / file));
            ++climateFiles;
        }
        // Without this the loop could pass without having compared a single file.
        EXPECT_GT(climateFiles, 0u);
        EXPECT_NE(root->FirstChildElement("Assignments")->FirstChildElement("Assignment"), nullptr);
        EXPECT_NE(root->FirstChildElement("Conditions")->FirstChildElement("Interfaces"), nullptr);

        // as the export dialog runs it: references kept, nothing copied
        const fs::path copies = dir / "projects" / (std::string(name) + ".materials");
        // Removes the copies of the first run, so that a folder found after the second run can
        // only come from that run.
        fs::remove_all(copies);
        options.copyAllFiles = false;
        options.removeUnused = false;
        ASSERT_EQ(exportProjectToQ6(p, options).outcome, Q6ExportResult::SUCCESS);
        EXPECT_FALSE(fs::exists(copies));
        TiXmlDocument kept;
        // The second export wrote to the same file name, so the path from the first result now
        // leads to the new content.
        ASSERT_TRUE(kept.LoadFile(result.outputFile.str().c_str())) << kept.ErrorDesc();
        const std::string ref =
            kept.RootElement()->FirstChildElement("Materials")->FirstChildElement("MaterialReference")->GetText();
        EXPECT_EQ(ref.rfind("${Project Directory}/../materials/", 0), 0u) << ref;
        EXPECT_EQ(xmlImage(p), before);
    }
}

TEST_F(Q6Test, FailedExportsWriteNoProjectFile) {
    MorProject p = project();
    // The export takes the base name of its output from here, so wall.qpj leads to wall.q6p in the
    // output folder.
    p.projectFile = ZBL::Path((dir / "wall.qpj").string());
    p.materials.push_back(referencedMaterial("Brick", "$(MATERIALS_DIR)/Brick_1.m6"));
    p.assignments.assign({assignment(MorSelection::MATERIAL, "Glass")});
    Q6ExportOptions options;
    options.outputFolder = projectDir;
    options.removeUnused = true;
    {
        MessageCapture rec;
        const Q6ExportResult result = exportProjectToQ6(p, options);
        EXPECT_EQ(result.outcome, Q6ExportResult::INVALID_CONTENT);
        EXPECT_EQ(result.text, "");
        // The first entry is the detailed cause, followed by the summary of the removal and the
        // verdict of the export. The result text stays empty in this case, so a caller has to look
        // at the messages for the reason.
        ASSERT_EQ(rec.errors().size(), 3u);
        EXPECT_EQ(rec.errors()[1], "Error in material assignment!");
        EXPECT_EQ(rec.errors()[2], "Invalid content in project file.");
    }

    // a section without version-6 form fails the whole export; the old file stays
    p.assignments.clear();
    p.conditions.boundaryConditions = {boundaryCond("Room", MorBoundaryCond::ROOM)};
    const std::string old = tmp.write("wall.q6p", "old export\n");
    // With removal switched on, the unassigned condition "Room" would be dropped and the failure
    // under test would not occur.
    options.removeUnused = false;
    MessageCapture rec;
    const Q6ExportResult result = exportProjectToQ6(p, options);
    EXPECT_EQ(result.outcome, Q6ExportResult::CONVERSION_FAILED);
    EXPECT_EQ(result.outputFile.str(), old);
    EXPECT_EQ(result.text, "Error while writing project file. Reason : Unsupported boundary condition type: 9\n"
                           "Error converting project.");
    EXPECT_EQ(rec.errors().back(), "Error converting project.");
    EXPECT_EQ(fileText(old), "old export\n");
    // The old export is the only entry in the folder, so the failed run left no partial or
    // temporary file behind.
    EXPECT_EQ(tmp.entries(), std::vector<std::string>{"wall.q6p"});
}

TEST(Q6OutputFile, BaseNameOfTheProjectWithExtension) {
    // Only the base name of the project counts; its folder /projects is replaced by the output
    // folder.
    EXPECT_EQ(q6OutputFile(ZBL::Path("/work"), ZBL::Path("/projects/wall.qpj")).str(), "/work/wall.q6p");
    // Without a project file there is no base name, so the output path itself is taken as the file
    // name and gets the extension appended.
    EXPECT_EQ(q6OutputFile(ZBL::Path("edt_outputPath"), ZBL::Path()).str(), "edt_outputPath.q6p");
}
