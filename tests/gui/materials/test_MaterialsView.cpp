// The project materials view: its grid model (rows, colours, states, copy
// names, the material table), its commands with their undo steps on a copy
// of the one-dimensional example (insert, copy, remove, edit, replace,
// export, import, assign, text edit), the view offscreen, the edit of the
// brick through the view in the main window, and a copied material through
// save, open and export (data that a project file cannot hold refused).

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <locale>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>

#include "base/Exception.h"
#include "gui/common/MainListViewHooks.h"
#include "gui/materials/MaterialEditorServices.h"
#include "gui/materials/MaterialGridModel.h"
#include "gui/materials/MaterialListEditor.h"
#include "gui/materials/MaterialsViewHooks.h"
#include "gui/common/MorConfig.h"
#include "gui/commands/MorGlobals.h"
#include "gui/main_window/TMorMainForm.h"
#include "gui/materials/TMorMatEditForm.h"
#include "gui/materials/TMorMaterialListForm.h"
#include "gui/materials/TMorMaterialsForm.h"
#include "gui/materials/Tfrm_materialEditFunctionsEdit.h"
#include "gui/materials/Tfrm_materialEditParameterEdit.h"
#include "gui/commands/UndoListManager.h"
#include "materials/Material.h"
#include "model/MorProject.h"
#include "model/MorSelection.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/RecordingProcessLauncher.h"
#include "platform/gui/ScreenMetrics.h"
#include "platform/gui/ScriptedFileDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "platform/gui/StringGrid.h"
#include "tests/gui/ListViewFixtures.h"
#include "tests/support/GuiTestApplication.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

using namespace MORVENA;
using test_support::TempFolder;
typedef MaterialGridModel Model;
namespace fs = std::filesystem;

namespace {

// The path comes from a macro set by the build, so the tests do not depend on the current folder.
// Tests that write work on copies.
const std::string EXAMPLES = std::string(MORVENA_SOURCE_DIR) + "/examples";
const std::string ONE_D = "BrickWall_InteriorInsulation.qpj";

/*! The main window, the other views and the material dialogs as the
    commands see them: every call recorded as text. */
class FakeHooks : public MaterialsViewHooks {
public:
    // The calls are stored in the order they come in, so a test can check the sequence as well as
    // the presence of a call. The UndoListKind argument is not recorded.
    MorProject * openProject() override { return project; }
    void showListView(UndoListKind) override { calls.push_back("show"); }
    void selectListRows(UndoListKind, int firstRow, int count) override {
        calls.push_back("select " + std::to_string(firstRow) + " " + std::to_string(count));
    }
    void setAssignmentFilter(int kind) override { calls.push_back("filter " + std::to_string(kind)); }
    void highlightAssignment(int kind, const std::string & name, PLATFORM::TColor colour, bool clearFirst) override {
        // The colour goes in as a decimal number, and " clear" is added only when clearFirst is
        // set. Expected texts have to be built in the same way.
        calls.push_back("highlight " + std::to_string(kind) + " " + name + " " + std::to_string(colour)
                        + (clearFirst ? " clear" : ""));
    }
    void assignMaterial(const std::string & name) override { calls.push_back("assign " + name); }
    void showMaterialsView() override { calls.push_back("front"); }
    int editMaterial(const MaterialDescription & m, MaterialDescription & edited, std::set<int> & states) override {
        calls.push_back("edit " + m.name());
        // Without a function in edit the result is 0, which the command takes as a cancelled
        // dialog. Otherwise the function fills edited and states itself, since nothing is copied
        // into them here.
        return edit ? edit(m, edited, states) : 0;
    }
    void browseDatabase(const std::function<void(const std::string &)> & insert) override {
        // Calls insert once for each scripted path while the command is still running, like a
        // browser that stays open between two picks.
        for (const std::string & p : databasePicks)
            insert(p);
    }
    void openInTextEditor(const ZBL::Path & file) override { calls.push_back("text edit " + file.str()); }
    void copyToClipboard(const std::string & text) override { clipboard = text; }

    // Compares the whole text of a call, not its beginning, so the arguments have to match too.
    bool called(const std::string & call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }

    MorProject * project = nullptr;
    std::vector<std::string> calls;
    std::function<int(const MaterialDescription &, MaterialDescription &, std::set<int> &)> edit;
    std::vector<std::string> databasePicks;
    std::string clipboard = "<untouched>";
};

/*! A copy of the examples' projects and materials in a temporary folder,
    the settings with the copied materials as program database, a user
    database folder and the project folder, the 1D example open, scripted
    boxes and file dialogs, and the commands over fakes. */
class MaterialCommands : public ::testing::Test {
protected:
    void SetUp() override {
        // The commands write project and material files, so each test gets its own copy. Projects
        // and materials stay side by side because the example refers to its materials by a path
        // that goes up from the project folder.
        fs::copy(EXAMPLES + "/projects", tmp.path() / "projects", fs::copy_options::recursive);
        fs::copy(EXAMPLES + "/materials", tmp.path() / "materials", fs::copy_options::recursive);
        config.setPlaceholderPath(PathPlaceholders::MATERIALS, ZBL::Path(dir("materials")));
        config.setPlaceholderPath(PathPlaceholders::USER_MATERIALS, ZBL::Path(dir("user")));
        config.setPlaceholderPath(PathPlaceholders::PROJECT, ZBL::Path(dir("projects")));
        std::string err;
        ASSERT_EQ(0, project.read(ZBL::Path(dir("projects") + "/" + ONE_D), err)) << err;
        ASSERT_EQ(4u, project.materials.size());
        // Cleared after reading, so that a later isModified() tells of the command alone.
        project.setModified(false);
        hooks.project = &project;
        PLATFORM::GuiServices::setMessageBoxes(&boxes);
        PLATFORM::GuiServices::setFileDialogs(&dialogs);
    }
    void TearDown() override {
        // The services keep plain pointers to members of this fixture. They are taken back before
        // the members are destroyed, or the next test would meet dangling pointers.
        PLATFORM::GuiServices::setMessageBoxes(nullptr);
        PLATFORM::GuiServices::setFileDialogs(nullptr);
    }

    std::string dir(const std::string & name) const { return (tmp.path() / name).string(); }
    /*! The bytes the project writes now. */
    std::string bytes() {
        // in the project's folder, which the paths of the project are written relative to
        const std::string file = dir("projects") + "/p" + std::to_string(++m_count) + ".qpj";
        project.write(ZBL::Path(file));
        return test_support::readFile(file);
    }
    /*! The command as one undo step that undo and redo reverse to the bytes. */
    std::string checkUndo(const std::function<void()> & command) {
        // Returns the description of the undo step. Afterwards the command is applied, as redo
        // comes last, so tests can go on to check its result. Expectations inside the command run
        // while it is executed.
        return test_support::checkUndoBytes(manager, [this]() { return bytes(); }, command);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> r;
        for (const MaterialDescription & m : project.materials)
            r.push_back(m.name());
        return r;
    }
    std::size_t materialAssignments(const std::string & name) const {
        std::size_t n = 0;
        // The type is compared as well, because an assignment of another kind may bear the same
        // name. The conditional operator binds weaker than the two comparisons, so 1 is added only
        // when both hold.
        for (const MorSelection & a : project.assignments)
            n += a.type == MorSelection::MATERIAL && a.name == name ? 1 : 0;
        return n;
    }

    test_support::MessageCapture messages{ &test_support::SilentHandler::instance() };
    TempFolder tmp{ "materials_view" };
    MorConfig config{ nullptr, ZBL::Path(tmp.str()) };
    MorProject project;
    FakeHooks hooks;
    PLATFORM::ScriptedMessageBoxes boxes;
    PLATFORM::ScriptedFileDialogs dialogs;
    UndoListManager manager;
    // Declared below all it refers to: hooks, config and manager are built before it and destroyed
    // after it. The fake is passed twice because it serves both hook arguments of the editor.
    MaterialListEditor editor{ hooks, hooks, config, &manager };

private:
    int m_count = 0;
};

/*! A colour as text, for comparisons. */
std::string rgba(const ZBL::Color & c) {
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue) + ","
           + std::to_string(c.alpha);
}

// Fills seven of the nine value columns and leaves AW and KLEFF out, which the table shows as
// "No". The name is given in encoded form with its language, such as "EN: Brick".
MaterialDescription tableMaterial(const std::string & encodedName) {
    MaterialDescription m;
    m.m_identification.name.setEncodedString(encodedName);
    m.m_paraStorage[MM::Material::MP_RHO] = ZBL::Parameter("RHO", 1800, "kg/m3");
    m.m_paraTransport[MM::Material::MP_LAMBDA] = ZBL::Parameter("LAMBDA", 0.6, "W/mK");
    m.m_paraStorage[MM::Material::MP_CE] = ZBL::Parameter("CE", 850, "J/kgK");
    m.m_paraTransport[MM::Material::MP_MEW] = ZBL::Parameter("MEW", 10, "-");
    m.m_paraStorage[MM::Material::MP_THETA_80] = ZBL::Parameter("THETA_80", 0.005, "m3/m3");
    m.m_paraStorage[MM::Material::MP_THETA_EFF] = ZBL::Parameter("THETA_EFF", 0.2, "m3/m3");
    m.m_paraStorage[MM::Material::MP_THETA_POR] = ZBL::Parameter("THETA_POR", 0.3, "m3/m3");
    return m;
}

} // namespace

// --- grid model ----------------------------------------------------------------------------

TEST(MaterialGridModel, RowsColoursAndStates) {
    MorProject p;
    std::string err;
    ASSERT_EQ(0, p.read(ZBL::Path(EXAMPLES + "/projects/" + ONE_D), err)) << err;
    const std::vector<Model::Row> rows = Model::rows(&p);
    // Row 0 is the header, so the material at index i stands in row i + 1 and four materials make
    // five rows. The commands below count their rows in the same way.
    ASSERT_EQ(5u, rows.size());
    EXPECT_EQ((Model::Row{ "No", "Material" }), rows[0]);
    EXPECT_EQ((Model::Row{ "2", "Solid clay brick" }), rows[2]);
    EXPECT_EQ((Model::Row{ "4", "Gypsum plasterboard" }), rows[4]);

    // number cells in the material's colour (#b0502c), others in the rows' colours
    EXPECT_EQ(PLATFORM::TColor(0x2C50B0), Model::cellColours(&p, 0, 2, "Solid clay brick", false).background);
    EXPECT_EQ(PLATFORM::TColor(0x2C50B0), Model::cellColours(&p, 0, 2, "Solid clay brick", true).background);
    EXPECT_EQ(PLATFORM::TColor(0xFFFFFF), Model::cellColours(&p, 0, 2, "Nobody", false).background);
    // Odd rows are tinted and even rows white in the name column. A selected row is dark with
    // white text, and row 0 has the button colour.
    EXPECT_EQ(PLATFORM::TColor(0xFFE0E0), Model::cellColours(&p, 1, 1, "Lime plaster", false).background);
    EXPECT_EQ(PLATFORM::TColor(0xFFFFFF), Model::cellColours(&p, 1, 2, "Solid clay brick", false).background);
    EXPECT_EQ(PLATFORM::TColor(0x600000), Model::cellColours(&p, 1, 2, "Solid clay brick", true).background);
    EXPECT_EQ(PLATFORM::TColor(0xFFFFFF), Model::cellColours(&p, 1, 2, "Solid clay brick", true).text);
    EXPECT_EQ(PLATFORM::clBtnFace, Model::cellColours(&p, 1, 0, "Material", false).background);
    // two materials of one name: the number cells show the first one's colour
    p.materials[3].setName("Solid clay brick");
    EXPECT_EQ(PLATFORM::TColor(0x2C50B0), Model::cellColours(&p, 0, 4, "Solid clay brick", false).background);

    // the empty list
    MorProject empty;
    // An empty list still has two rows, the header and a hint, so the grid never shrinks to its
    // header. A null project gives the same rows.
    const std::vector<Model::Row> none = Model::rows(&empty);
    ASSERT_EQ(2u, none.size());
    EXPECT_EQ((Model::Row{ "", "No materials yet" }), none[1]);
    EXPECT_EQ(none, Model::rows(nullptr));
    EXPECT_EQ(PLATFORM::TColor(0x808080), Model::cellColours(&empty, 1, 1, "No materials yet", false).text);
    EXPECT_EQ(PLATFORM::TColor(0xFFFFFF), Model::cellColours(&empty, 0, 1, "No materials yet", false).background);
    // Copying needs a material in the list, inserting does not.
    EXPECT_FALSE(Model::actionStates(&empty).copy);
    EXPECT_TRUE(Model::actionStates(&empty).insert);
    EXPECT_TRUE(Model::actionStates(&p).copy);

    // storage: a reference offers text edit and import, an embedded material export
    const Model::StorageStates reference = Model::storageStates(&p.materials[0]);
    EXPECT_TRUE(reference.textEdit && reference.import && !reference.exportMenu);
    p.materials[0].makeEmbedded();
    const Model::StorageStates embedded = Model::storageStates(&p.materials[0]);
    EXPECT_TRUE(!embedded.textEdit && !embedded.import && embedded.exportMenu);
    const Model::StorageStates nothing = Model::storageStates(nullptr);
    EXPECT_TRUE(!nothing.textEdit && !nothing.import && !nothing.exportMenu);
}

// A trailing " [...]" is cut from the source, then the first free name is taken, starting with the
// bare one. "Brick [2]" gives the base "Brick"; with "Brick" and "Brick [2]" in use the result is
// "Brick [3]". If only "A [7]" exists, the bare "A" is free and is taken. The cut needs no number
// in the brackets: "A [x] b" has the base "A" too. In an empty list the name stays unchanged.
TEST(MaterialGridModel, CopyNames) {
    struct Case {
        std::vector<std::string> list;
        std::string source;
        std::string copy;
    };
    const Case cases[] = {
        { { "Brick" }, "Brick", "Brick [2]" },
        { { "Brick", "Brick [2]" }, "Brick [2]", "Brick [3]" },
        { { "A", "A [2]" }, "A", "A [3]" },
        { { "A [7]" }, "A [7]", "A" },
        { { "A", "A [x] b" }, "A [x] b", "A [2]" },
        { { "A [x] b" }, "A [x] b", "A" },
        { {}, "X [3]", "X [3]" },
    };
    for (const Case & c : cases) {
        MorProject p;
        for (const std::string & n : c.list) {
            MaterialDescription m;
            m.setName(n);
            p.materials.push_back(m);
        }
        EXPECT_EQ(c.copy, Model::copyName(p, c.source)) << c.source;
    }
}

TEST(MaterialTable, FixedUnitsQuotedNamesAndMissingParameters) {
    // one material with every column but AW and KLEFF
    EXPECT_EQ("Name;Density;Lambda;HeatCapacity;My;Theta80;ThetaEff;ThetaPor;Aw;Kleff\n"
              "\"Brick\";1800;0.6;850;10;0.005;0.2;0.3;No;No\n",
              Model::materialTable({ tableMaterial("EN: Brick") }));

    // units of the files are converted into the table's units; a quote in a
    // name is doubled; a name without English text is taken in its language
    MaterialDescription other = tableMaterial("EN: Say \"hi\"; now");
    // 0.85 kJ/kgK becomes 850 J/kgK. AW is given per square root of an hour, which is 60 square
    // roots of a second, so 15 becomes 15 / 60 = 0.25. Numbers have six significant digits, hence
    // 1.23457e+06 for 1234567. The ';' in the name does no harm inside the quotes.
    other.m_paraStorage[MM::Material::MP_CE] = ZBL::Parameter("CE", 0.85, "kJ/kgK");
    other.m_paraStorage[MM::Material::MP_RHO] = ZBL::Parameter("RHO", 1234567, "kg/m3");
    other.m_paraTransport[MM::Material::MP_AW] = ZBL::Parameter("AW", 15, "kg/m2h05");
    other.m_paraTransport[MM::Material::MP_KLEFF] = ZBL::Parameter("KLEFF", 3.53e-9, "s");
    // An empty parameter counts as missing, so Lambda shows "No" here although tableMaterial() had
    // set it.
    other.m_paraTransport[MM::Material::MP_LAMBDA] = ZBL::Parameter();
    const std::string table =
        Model::materialTable({ tableMaterial("EN: Brick"), other, tableMaterial("DE: Ziegel") });
    EXPECT_EQ("Name;Density;Lambda;HeatCapacity;My;Theta80;ThetaEff;ThetaPor;Aw;Kleff\n"
              "\"Brick\";1800;0.6;850;10;0.005;0.2;0.3;No;No\n"
              "\"Say \"\"hi\"\"; now\";1.23457e+06;No;850;10;0.005;0.2;0.3;0.25;3.53e-09\n"
              "\"Ziegel\";1800;0.6;850;10;0.005;0.2;0.3;No;No\n",
              table);
    // One header and three rows make four line ends: the last row is closed with a line break too.
    EXPECT_EQ(4, std::count(table.begin(), table.end(), '\n'));

    // a process locale with a decimal comma changes nothing
    struct Comma : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // Streams take the global locale when they are created, so a table written with an ordinary
    // stream would show "0,6" here. The locale object owns the new facet and deletes it. The
    // previous locale is put back before the check, so the other tests do not run with the comma.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Comma));
    const std::string underComma = Model::materialTable({ tableMaterial("EN: Brick") });
    std::locale::global(previous);
    EXPECT_NE(std::string::npos, underComma.find(";0.6;850;10;0.005;0.2;0.3;"));
}

// --- commands and their undo steps ---------------------------------------------------------

TEST_F(MaterialCommands, CopyIsAnEmbeddedUniquelyNamedCopy) {
    // The arguments are the first and last selected grid row, so 2, 2 means the material at index
    // 1. The copy goes to the end of the list, not behind its source.
    const std::string description = checkUndo([this]() { EXPECT_TRUE(editor.copyMaterial(2, 2)); });
    EXPECT_EQ("Insert material 'Solid clay brick [2]'", description);
    ASSERT_EQ(5u, project.materials.size());
    const MaterialDescription & copy = project.materials[4];
    EXPECT_EQ("Solid clay brick [2]", copy.name());
    // The source is a reference to a file, the copy holds its data itself and has no path. Later
    // changes to that file therefore do not reach the copy.
    EXPECT_EQ(MaterialDescription::EMBEDDED, copy.external());
    EXPECT_EQ("", copy.filePath().str());
    EXPECT_DOUBLE_EQ(1800, copy.m_paraStorage[MM::Material::MP_RHO].value);
    // Four materials were there, so the new one is in row 5, selected as a single row.
    EXPECT_TRUE(hooks.called("select 5 1"));
    EXPECT_TRUE(editor.copyMaterial(5, 5));
    EXPECT_EQ("Solid clay brick [3]", project.materials[5].name());

    // several rows: a message and nothing else; a row without material: nothing
    boxes.answer(PLATFORM::mrOk);
    EXPECT_FALSE(editor.copyMaterial(1, 2));
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("Please select only one material if you want to make copies of it!", boxes.calls[0].text);
    EXPECT_EQ("Morvena Info", boxes.calls[0].caption);
    EXPECT_FALSE(editor.copyMaterial(9, 9));
    EXPECT_EQ(6u, project.materials.size());
}

TEST_F(MaterialCommands, RemoveTakesTheMaterialsAndTheirAssignments) {
    ASSERT_EQ(1u, materialAssignments("Solid clay brick"));
    const std::string description = checkUndo([this]() { EXPECT_TRUE(editor.removeMaterials(2, 3)); });
    // Of several materials only the first and the last are named in the description, whatever lies
    // between.
    EXPECT_EQ("Remove materials 'Solid clay brick'...'Mineral wool'", description);
    EXPECT_EQ((std::vector<std::string>{ "Lime plaster", "Gypsum plasterboard" }), names());
    EXPECT_EQ(0u, materialAssignments("Solid clay brick"));
    EXPECT_EQ(0u, materialAssignments("Mineral wool"));
    EXPECT_EQ(1u, materialAssignments("Lime plaster"));
    // The rows below move up, so row 2 now holds the material that followed the removed ones.
    EXPECT_TRUE(hooks.called("select 2 1"));

    // rows without materials: no undo step, but the project is marked modified
    const std::size_t steps = manager.undoCount();
    project.setModified(false);
    EXPECT_FALSE(editor.removeMaterials(7, 8));
    EXPECT_EQ(steps, manager.undoCount());
    // The modified mark is set even though nothing was removed, so it cannot be used to tell
    // whether the command did something.
    EXPECT_TRUE(project.isModified());
    EXPECT_EQ(2u, project.materials.size());
}

TEST_F(MaterialCommands, RemoveErasesTheSelectedRowAmongEqualNames) {
    // a second "Solid clay brick" of another colour at the end
    MaterialDescription twin = project.materials[1];
    // The twin differs from its original in the colour alone, which later shows which of the two
    // was removed. Both bear the name to which the single assignment refers.
    twin.setColor(ZBL::Color(1, 2, 3, 255));
    project.materials.push_back(twin);
    EXPECT_EQ("Remove material 'Solid clay brick'",
              checkUndo([this]() { EXPECT_TRUE(editor.removeMaterials(5, 5)); }));
    ASSERT_EQ(4u, project.materials.size());
    EXPECT_EQ(rgba(ZBL::Color(0xb0, 0x50, 0x2c, 255)), rgba(project.materials[1].color()));
    // the name is still borne: its assignments stay
    EXPECT_EQ(1u, materialAssignments("Solid clay brick"));
    // This removes the last material of that name, and only now the assignment goes with it.
    EXPECT_TRUE(editor.removeMaterials(2, 2));
    EXPECT_EQ(0u, materialAssignments("Solid clay brick"));
}

TEST_F(MaterialCommands, EditTakesTheEditorsMaterialAndRenamesAssignments) {
    // Takes the part of the editor dialog: it begins with the given material, changes name and
    // density, and returns a value other than 0 for an accepted edit.
    hooks.edit = [](const MaterialDescription & m, MaterialDescription & edited, std::set<int> & states) {
        edited = m;
        edited.setName("Clay brick");
        edited.m_paraStorage[MM::Material::MP_RHO].value = 1750;
        states = { 2, 3 };
        return 3;
    };
    EXPECT_EQ("Edit material 'Solid clay brick'", checkUndo([this]() { EXPECT_TRUE(editor.editMaterial(2, 2)); }));
    EXPECT_EQ("Clay brick", project.materials[1].name());
    EXPECT_DOUBLE_EQ(1750, project.materials[1].m_paraStorage[MM::Material::MP_RHO].value);
    // Assignments know their material by its name alone. A rename that did not carry them along
    // would leave them pointing at a name no material bears.
    EXPECT_EQ(1u, materialAssignments("Clay brick"));
    EXPECT_EQ(0u, materialAssignments("Solid clay brick"));
    // a file reference keeps its own name and colour in the material data
    EXPECT_EQ("Solid clay brick", Model::englishName(project.materials[1]));

    // an embedded material takes the new display name and colour into its data
    project.materials[0].makeEmbedded();
    hooks.edit = [](const MaterialDescription & m, MaterialDescription & edited, std::set<int> & states) {
        edited = m;
        edited.setName("Plaster");
        edited.setColor(ZBL::Color(10, 20, 30, 255));
        states = { 1, 2 };
        return 1;
    };
    checkUndo([this]() { EXPECT_TRUE(editor.editMaterial(1, 1)); });
    EXPECT_EQ("Plaster", Model::englishName(project.materials[0]));
    EXPECT_EQ(rgba(ZBL::Color(10, 20, 30, 255)), rgba(project.materials[0].m_identification.color));
    EXPECT_EQ(1u, materialAssignments("Plaster"));

    // cancelled: nothing changes; several rows: the message
    hooks.edit = nullptr;
    const std::size_t steps = manager.undoCount();
    EXPECT_FALSE(editor.editMaterial(3, 3));
    boxes.answer(PLATFORM::mrOk);
    EXPECT_FALSE(editor.editMaterial(2, 3));
    EXPECT_EQ(steps, manager.undoCount());
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("You can only work with one material at a time. Please select only one material!",
              boxes.calls[0].text);
}

TEST_F(MaterialCommands, InsertFromTheDatabaseKeepsThePlaceholder) {
    EXPECT_EQ("Insert material 'Spruce, radial'", checkUndo([this]() {
                  EXPECT_TRUE(editor.insertMaterialFile("$(MATERIALS_DIR)/Spruce_4.m6"));
              }));
    const MaterialDescription & m = project.materials.back();
    // The path is stored as given, with its placeholder, so the project still finds the file when
    // the database folder is moved. Name and colour are taken from the file.
    EXPECT_EQ("$(MATERIALS_DIR)/Spruce_4.m6", m.filePath().str());
    EXPECT_EQ(MaterialDescription::REFERENCE, m.external());
    EXPECT_EQ(rgba(ZBL::Color(0xd8, 0xa8, 0x60, 255)), rgba(m.color()));
    EXPECT_TRUE(hooks.called("select 5 1"));

    // a missing file inserts nothing and asks nothing; a file that is no
    // material leaves the command with the reader's error
    EXPECT_FALSE(editor.insertMaterialFile("$(MATERIALS_DIR)/Nothing_9.m6"));
    EXPECT_TRUE(boxes.calls.empty());
    std::ofstream(dir("materials") + "/Broken_9.m6") << "no material\n";
    // Here the exception reaches the caller, unlike in insertExternalFile(), which turns the
    // failure into a box. In both cases the list stays as it was.
    EXPECT_THROW(editor.insertMaterialFile("$(MATERIALS_DIR)/Broken_9.m6"), ZBL::Exception);
    EXPECT_EQ(5u, project.materials.size());

    // the browser adds two materials: two steps
    hooks.databasePicks = { "$(MATERIALS_DIR)/Concrete_6.m6", "$(MATERIALS_DIR)/Brick_1.m6" };
    const std::size_t steps = manager.undoCount();
    editor.insertFromDatabase();
    // Each pick is an undo step of its own, so the user can take back the last one alone. The
    // second brick keeps its name although the project has one already: inserting does not make
    // names unique, copying does.
    EXPECT_EQ(steps + 2, manager.undoCount());
    EXPECT_EQ("Concrete", project.materials[5].name());
    EXPECT_EQ("Solid clay brick", project.materials[6].name());
}

TEST_F(MaterialCommands, InsertFromAnExternalFile) {
    const std::string file = dir("materials") + "/Concrete_6.m6";
    dialogs.choose({ file });
    std::string stored;
    checkUndo([&]() {
        EXPECT_TRUE(editor.insertExternalFile());
        // Taken inside the command, before undo and redo run. The path stays absolute although the
        // file lies in the database folder: this command puts in no placeholder, in contrast to
        // replaceMaterial().
        stored = project.materials.back().filePath().str();
    });
    ASSERT_EQ(1u, dialogs.calls.size());
    const PLATFORM::FileDialogOptions & o = dialogs.calls[0].second;
    EXPECT_EQ("Select material file", o.title);
    EXPECT_EQ("Material files (*.mat, *.m6)|*.mat;*.m6|All files (*.*)|*.*", o.filter);
    EXPECT_EQ(dir("projects"), o.initialDir);
    EXPECT_EQ(file, stored);
    EXPECT_EQ("Concrete", project.materials.back().name());

    // a file that is no material: its messages as errors, the newest in a box
    const std::string bad = tmp.file("bad.m6");
    std::ofstream(bad) << "this is no material file\n";
    dialogs.choose({ bad });
    boxes.answer(PLATFORM::mrOk);
    EXPECT_FALSE(editor.insertExternalFile());
    EXPECT_EQ(5u, project.materials.size());
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ(PLATFORM::MsgDlgType::Error, boxes.calls[0].type);
    ASSERT_FALSE(messages.ofType(ZBL::MSG_ERROR).empty());
    // The reader may report several errors. The box shows the newest, the others are left to the
    // message log.
    EXPECT_EQ(messages.ofType(ZBL::MSG_ERROR).back().text, boxes.calls[0].text);

    // without a project folder the dialog starts in the user database
    config.setPlaceholderPath(PathPlaceholders::PROJECT, ZBL::Path());
    dialogs.cancel();
    EXPECT_FALSE(editor.insertExternalFile());
    EXPECT_EQ(dir("user"), dialogs.calls.back().second.initialDir);
}

TEST_F(MaterialCommands, ReplaceRenamesTheAssignmentsAndUndoRestoresTheMaterial) {
    dialogs.choose({ dir("materials") + "/Concrete_6.m6" });
    // The description uses the name before the replacement. The step is recorded as an edit, since
    // the material keeps its place in the list.
    EXPECT_EQ("Edit material 'Solid clay brick'",
              checkUndo([this]() { EXPECT_TRUE(editor.replaceMaterial(2, 2)); }));
    const PLATFORM::FileDialogOptions & o = dialogs.calls[0].second;
    EXPECT_EQ(dir("materials"), o.initialDir);
    EXPECT_EQ("*.m6", o.fileName);
    const MaterialDescription & m = project.materials[1];
    // The dialog returns an absolute path. As it lies below the materials folder, that part is
    // replaced with the placeholder.
    EXPECT_EQ("$(MATERIALS_DIR)/Concrete_6.m6", m.filePath().str());
    EXPECT_EQ("Concrete", m.name());
    EXPECT_EQ(4u, project.materials.size());
    // The new material has another name, so the assignments of the old one are renamed with it.
    // Otherwise the brick's part of the wall would be left without material.
    EXPECT_EQ(1u, materialAssignments("Concrete"));
    EXPECT_EQ(0u, materialAssignments("Solid clay brick"));
    EXPECT_TRUE(hooks.called("select 2 1"));

    // a folder without placeholder: the absolute path stays
    fs::create_directories(tmp.path() / "elsewhere");
    fs::copy_file(tmp.path() / "materials" / "Spruce_4.m6", tmp.path() / "elsewhere" / "Spruce_4.m6");
    dialogs.choose({ dir("elsewhere") + "/Spruce_4.m6" });
    EXPECT_TRUE(editor.replaceMaterial(3, 3));
    EXPECT_EQ(dir("elsewhere") + "/Spruce_4.m6", project.materials[2].filePath().str());

    // a file that is no material: the reader's error, nothing replaced, no step
    std::ofstream(dir("materials") + "/Broken_9.m6") << "no material\n";
    dialogs.choose({ dir("materials") + "/Broken_9.m6" });
    const std::size_t steps = manager.undoCount();
    EXPECT_THROW(editor.replaceMaterial(1, 1), ZBL::Exception);
    EXPECT_EQ(steps, manager.undoCount());
    EXPECT_EQ("Lime plaster", project.materials[0].name());
    EXPECT_EQ(1u, materialAssignments("Lime plaster"));

    // several rows: the message; Cancel: nothing
    boxes.answer(PLATFORM::mrOk);
    EXPECT_FALSE(editor.replaceMaterial(1, 2));
    EXPECT_EQ("Please select only one material if you want to replace it with another!", boxes.calls.back().text);
    dialogs.cancel();
    EXPECT_FALSE(editor.replaceMaterial(1, 1));
    EXPECT_EQ("Lime plaster", project.materials[0].name());
}

TEST_F(MaterialCommands, ExportWritesTheFileAndMakesAReference) {
    // Export works on data held in the project, so the reference is first turned into an embedded
    // material.
    project.materials[0].makeEmbedded();
    fs::create_directories(tmp.path() / "user" / "sub");
    dialogs.choose({ dir("user") + "/sub/Lime plaster.m6" });
    boxes.answer(PLATFORM::mrOk);
    EXPECT_TRUE(editor.exportMaterial(1, 1, MaterialListEditor::TO_USER_DATABASE));
    const PLATFORM::FileDialogOptions & o = dialogs.calls[0].second;
    EXPECT_EQ("Save material file", o.title);
    EXPECT_EQ("Lime plaster.m6", o.fileName);
    EXPECT_EQ("m6", o.defaultExt);
    EXPECT_EQ(dir("user"), o.initialDir);
    const MaterialDescription & m = project.materials[0];
    // The subfolder chosen in the dialog is kept behind the placeholder, so the reference leads to
    // the file that was written.
    EXPECT_EQ("$(USER_MATERIALS_DIR)/sub/Lime plaster.m6", m.filePath().str());
    EXPECT_EQ(MaterialDescription::REFERENCE, m.external());
    EXPECT_TRUE(fs::is_regular_file(tmp.path() / "user" / "sub" / "Lime plaster.m6"));
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("Info", boxes.calls[0].caption);
    EXPECT_EQ("The material data has been exported to external material file. Changes will take effect on saving "
              "the project file next time!",
              boxes.calls[0].text);
    EXPECT_TRUE(Model::storageStates(&m).import);
    EXPECT_FALSE(Model::storageStates(&m).exportMenu);
    // the written file reads back
    MaterialDescription back;
    // Reading goes through the placeholder map, so this checks the stored reference together with
    // the content of the file.
    back.setFilePath(m.filePath());
    ASSERT_TRUE(back.readMaterialFile(config.placeholderMap(), "en"));
    EXPECT_EQ("Lime plaster", back.name());

    // a ".mat" choice: the reference names the file written, with "m6"
    project.materials[1].makeEmbedded();
    dialogs.choose({ dir("projects") + "/brick.mat" });
    boxes.answer(PLATFORM::mrOk);
    EXPECT_TRUE(editor.exportMaterial(2, 2, MaterialListEditor::RELATIVE_TO_PROJECT));
    // The file is written in the m6 format whatever extension was chosen. The reference has to
    // follow, or it would name "brick.mat", which does not exist.
    EXPECT_EQ("$(PROJECT_DIR)/brick.m6", project.materials[1].filePath().str());
    EXPECT_TRUE(fs::is_regular_file(tmp.path() / "projects" / "brick.m6"));

    // a failed write: the error, the material stays embedded
    project.materials[2].makeEmbedded();
    // A regular file is used as if it were a folder, so writing below it fails for every user,
    // whatever their rights.
    std::ofstream(tmp.file("afile")) << "x";
    dialogs.choose({ dir("afile") + "/wool.m6" });
    boxes.answer(PLATFORM::mrOk);
    project.setModified(false);
    EXPECT_FALSE(editor.exportMaterial(3, 3, MaterialListEditor::ABSOLUTE_PATH));
    EXPECT_EQ(0u, boxes.calls.back().text.find("Error writing material file:\n"));
    // The reference is made only after a successful write. In the other order the project would
    // lose its data and point to a file that was never created.
    EXPECT_EQ(MaterialDescription::EMBEDDED, project.materials[2].external());
    EXPECT_FALSE(project.isModified());

    // no project folder: relative and absolute export end before the dialog
    config.setPlaceholderPath(PathPlaceholders::PROJECT, ZBL::Path());
    // The count is compared instead of an answer being scripted: these two kinds need the project
    // folder and have to return before a dialog opens.
    const std::size_t shown = dialogs.calls.size();
    EXPECT_FALSE(editor.exportMaterial(3, 3, MaterialListEditor::RELATIVE_TO_PROJECT));
    EXPECT_FALSE(editor.exportMaterial(3, 3, MaterialListEditor::ABSOLUTE_PATH));
    EXPECT_EQ(shown, dialogs.calls.size());
}

TEST_F(MaterialCommands, ImportEmbedsTheDataOrReportsAMissingFile) {
    // The project stores this path with "/../" in it, while the message shows it resolved.
    // weakly_canonical() removes such parts, and symbolic links in the temporary path, so that
    // both texts agree.
    const std::string brick = fs::weakly_canonical(tmp.path() / "materials" / "Brick_1.m6").string();
    boxes.answer(PLATFORM::mrOk);
    EXPECT_TRUE(editor.importMaterial(2, 2));
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("Info", boxes.calls[0].caption);
    EXPECT_EQ("The material data from file will be stored in your project file.\n\n" + brick
                  + "\n\nChanges will take effect on saving the project file next time!",
              boxes.calls[0].text);
    EXPECT_EQ(MaterialDescription::EMBEDDED, project.materials[1].external());
    EXPECT_EQ("", project.materials[1].filePath().str());
    const std::string written = bytes();
    // The written project now has a section with the material's values and no longer mentions the
    // file, so it can be passed on without it.
    EXPECT_NE(std::string::npos, written.find("[STORAGE_BASE_PARAMETERS]"));
    EXPECT_EQ(std::string::npos, written.find("Brick_1.m6"));

    // a reference whose file was deleted stays as it was
    const std::string wool = fs::weakly_canonical(tmp.path() / "materials" / "MineralWool_3.m6").string();
    // The reference in the project stays in place and now leads nowhere. The import has to notice
    // this before it changes the material, so that the path is still there when the file comes
    // back.
    fs::remove(wool);
    boxes.answer(PLATFORM::mrOk);
    EXPECT_FALSE(editor.importMaterial(3, 3));
    EXPECT_EQ("The material file cannot be found.\n" + wool + "\nImport not possible", boxes.calls.back().text);
    EXPECT_EQ(MaterialDescription::REFERENCE, project.materials[2].external());
    EXPECT_EQ("$(PROJECT_DIR)/../materials/MineralWool_3.m6", project.materials[2].filePath().str());
}

TEST_F(MaterialCommands, AssignClickTextEditAndTable) {
    boxes.answer(PLATFORM::mrOk);
    editor.assign(1, 2);
    EXPECT_EQ("It is only useful to assign one material at a time. The latter assignments would otherwise overwrite "
              "the earlier ones.",
              boxes.calls.back().text);
    EXPECT_TRUE(hooks.calls.empty());
    editor.assign(2, 2);
    // The order is checked too: the material is assigned first, then the assignments are filtered,
    // the view brought to the front and the row selected again.
    EXPECT_EQ((std::vector<std::string>{ "assign Solid clay brick", "filter 0", "front", "select 2 1" }), hooks.calls);
    try {
        // Row 5 would be the material at index 4, but there are only four. Here the command
        // throws, where copying and removing merely return false. Without an exception the next
        // line reports the failure.
        editor.assign(5, 5);
        ADD_FAILURE() << "no exception";
    }
    catch (const std::runtime_error & e) {
        EXPECT_STREQ("[TMorMaterialsForm::assignMaterialExecute]  Invalid index, grid and vector mismatch!", e.what());
    }

    hooks.calls.clear();
    editor.click(2);
    // A click shows the elements that use the material, in its colour, after clearing an earlier
    // highlight. It assigns nothing.
    EXPECT_EQ((std::vector<std::string>{ "filter 0", "highlight 0 Solid clay brick " + std::to_string(0x2C50B0)
                                                         + " clear" }),
              hooks.calls);

    hooks.calls.clear();
    editor.textEdit(2, 2);
    ASSERT_FALSE(hooks.calls.empty());
    EXPECT_EQ("text edit " + fs::weakly_canonical(tmp.path() / "materials" / "Brick_1.m6").string(), hooks.calls[0]);

    // the example's table, from the values of its material files
    EXPECT_TRUE(editor.copyMaterialTable());
    const std::string table = hooks.clipboard;
    EXPECT_EQ(0u, table.find(Model::TABLE_HEADER));
    // The search text begins and ends with a line break, so it matches a complete row and not a
    // part of one.
    EXPECT_NE(std::string::npos, table.find("\n\"Solid clay brick\";1800;0.75;850;12;0.005;0.28;0.32;0.25;3.53e-09\n"));
    EXPECT_EQ(5, std::count(table.begin(), table.end(), '\n'));
    project.materials.clear();
    hooks.clipboard = "kept";
    // With no materials the command returns false and leaves the clipboard alone, so what the user
    // copied before is not replaced by a bare header.
    EXPECT_FALSE(editor.copyMaterialTable());
    EXPECT_EQ("kept", hooks.clipboard);
}

// --- the view offscreen ----------------------------------------------------------------------

TEST_F(MaterialCommands, ViewFillsKeepsSelectionsAndEnablesByStorage) {
    TMorMaterialsForm form;
    // Hooks and settings have to be set before the first updateView(), which takes the project
    // from the hooks. The form is a local variable and so is destroyed before the members it uses.
    form.setHooks(&hooks);
    form.setConfig(&config);
    form.resize(400, 300);
    form.updateView();
    PLATFORM::StringGrid & grid = *form.matListGrid;
    ASSERT_EQ(5, grid.RowCount());
    EXPECT_EQ("No", grid.Cells(0, 0));
    EXPECT_EQ("Material", grid.Cells(1, 0));
    EXPECT_EQ("Solid clay brick", grid.Cells(1, 2));
    EXPECT_TRUE(form.ActionCopy->isEnabled());
    EXPECT_EQ("Materials", form.windowTitle().toStdString());

    // tool bar and menu as the user sees them
    std::vector<std::string> tools;
    for (QAction * a : form.ToolBar1->actions())
        tools.push_back(a->isSeparator() ? "|" : a->text().toStdString());
    EXPECT_EQ((std::vector<std::string>{ "Insert from data base...", "Create copy of current material",
                                         "Remove material", "|", "Edit...", "|", "Assign material", "|",
                                         "Copy material table to clipboard..." }),
              tools);
    std::vector<std::string> menu;
    for (QAction * a : form.materialsPopup->actions())
        menu.push_back(a->isSeparator() ? "|" : a->text().toStdString());
    EXPECT_EQ((std::vector<std::string>{ "Insert from data base...", "Insert from external file...", "Copy",
                                         "Remove material", "|", "Edit...", "Text edit...",
                                         "Import material into project...", "Export material file",
                                         "Replace material...", "|", "Assign material" }),
              menu);

    // selections are clamped; a reference enables text edit and import
    form.selectRows(0, 0);
    EXPECT_EQ(1, grid.Selection().top);
    form.selectRows(99, 1);
    EXPECT_EQ(4, grid.Selection().top);
    EXPECT_TRUE(form.ActionTextedit->isEnabled());
    EXPECT_TRUE(form.ActionImport->isEnabled());
    EXPECT_FALSE(form.ItemExport->isEnabled());
    project.materials[0].makeEmbedded();
    // makeEmbedded() changes only the data. Selecting the row again makes the form look at the
    // storage once more and switch its actions.
    form.selectRows(1, 1);
    EXPECT_FALSE(form.ActionTextedit->isEnabled());
    EXPECT_TRUE(form.ItemExport->isEnabled());
    // several rows: neither
    form.selectRows(2, 2);
    EXPECT_EQ(3, grid.Selection().bottom);
    EXPECT_FALSE(form.ActionImport->isEnabled());
    EXPECT_FALSE(form.ItemExport->isEnabled());
    EXPECT_EQ(-1, form.selectedMaterial(true));

    // a click highlights the row's elements, a refresh leaves the other views alone
    hooks.calls.clear();
    form.selectRows(2, 1);
    EXPECT_EQ((std::vector<std::string>{ "filter 0", "highlight 0 Solid clay brick " + std::to_string(0x2C50B0)
                                                         + " clear" }),
              hooks.calls);
    form.selectRows(2, 2);
    hooks.calls.clear();
    // The refresh restores the selection of rows 2 and 3 without treating it as a click. Otherwise
    // every update would change filter and highlight in the other views.
    form.updateView();
    EXPECT_TRUE(hooks.calls.empty());

    // the selection shrinks with the list
    project.materials.resize(2);
    form.updateView();
    EXPECT_EQ(2, grid.Selection().top);
    EXPECT_EQ(2, grid.Selection().bottom);

    // Delete removes the selected row, a double click opens the editor
    form.show();
    form.activateWindow();
    // Key events go to the widget with the focus, which needs an active window. Hence the form is
    // shown and activated before the key is sent.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    grid.setFocus();
    form.selectRows(1, 1);
    QTest::keyClick(&grid, Qt::Key_Delete);
    ASSERT_EQ(1u, project.materials.size());
    EXPECT_EQ("Solid clay brick", project.materials[0].name());
    // Called by hand because the fake hooks only record the wish to show the list and refresh
    // nothing.
    form.updateView();
    hooks.calls.clear();
    grid.OnDblClick(grid);
    EXPECT_TRUE(hooks.called("edit Solid clay brick"));

    // the empty list and no project
    project.materials.clear();
    form.updateView();
    EXPECT_EQ("No materials yet", grid.Cells(1, 1));
    EXPECT_FALSE(form.ActionCopy->isEnabled());
    EXPECT_FALSE(form.ActionEdit->isEnabled());
    EXPECT_FALSE(form.ActionRemove->isEnabled());
    EXPECT_FALSE(form.ActionAssign->isEnabled());
    EXPECT_FALSE(form.ActionReplace->isEnabled());
    EXPECT_TRUE(form.ActionInsertDB->isEnabled());
    EXPECT_TRUE(form.ActionInsertExternal->isEnabled());
    hooks.project = nullptr;
    // Without a project the view looks as it does with an empty list: header and hint. The
    // commands called afterwards must cope with null, and the last line checks that no box came up
    // in the whole test.
    form.updateView();
    EXPECT_EQ(2, grid.RowCount());
    form.ActionCopyExecute();
    form.ActionRemoveExecute();
    EXPECT_TRUE(boxes.calls.empty());
}

// --- the view in the main window -------------------------------------------------------------

namespace {

/*! The main window with the 1D example open and the material dialogs run
    by the scripted runner. */
class MaterialsInMainWindow : public test_support::MainWindowFixture {
protected:
    // The runner is handed over as a function, so the base fixture can install it at the right
    // moment of its own construction.
    MaterialsInMainWindow() :
        test_support::MainWindowFixture("materials_window", [this]() { MaterialEditorServices::setRunner(&runner); })
    {
    }
    ~MaterialsInMainWindow() override {
        // The window goes first, while the runner is still installed, so its dialogs never see a
        // missing one. The pointer is then taken back, because the runner itself ends with the
        // base fixture.
        window.reset();
        MaterialEditorServices::setRunner(nullptr);
    }

    test_support::MessageCapture quiet{ &test_support::SilentHandler::instance() };
};

} // namespace

TEST_F(MaterialsInMainWindow, BrickEditedThroughTheViewAndUndone) {
    ASSERT_NE(nullptr, currentProject);
    ASSERT_NE(nullptr, MorMaterialsForm);
    ASSERT_NE(nullptr, MorMatEditForm);
    const std::string original = written("original.qpj");
    TMorMaterialsForm & view = *MorMaterialsForm;
    ASSERT_EQ(5, view.matListGrid->RowCount());
    view.selectRows(2, 1);
    // The function runs later, when the edit command opens its dialog. The cast relies on that
    // dialog being the next one shown. An ASSERT that fails in here leaves only this function, not
    // the test.
    runner.script([](PLATFORM::ModalForm & m) {
        TMorMatEditForm & form = static_cast<TMorMatEditForm &>(m);
        ASSERT_TRUE(form.selectNode("RHO"));
        form.frm_parameter->edt_parameter->setText("1750");
        // modify() takes over the entry for the node selected at that moment, so it has to be
        // called before another node is selected. Changing the field alone is not enough.
        form.modify();
        ASSERT_TRUE(form.selectNode("Kl(Thetal)"));
        QTableWidget * t = form.frm_functions->strngrd_values;
        ASSERT_GE(t->rowCount(), 3);
        // Row 1, column 1 is the second value of the function, checked below as y()[1] after the
        // dialog is closed.
        t->item(1, 1)->setText("-15.5");
        form.modify();
        form.closeWith(PLATFORM::mrOk);
    });
    boxes.answer(PLATFORM::mrOk); // the data of the material file go into the project file
    view.ActionEditExecute();
    const MaterialDescription & brick = currentProject->materials[1];
    EXPECT_DOUBLE_EQ(1750, brick.m_paraStorage[MM::Material::MP_RHO].value);
    EXPECT_DOUBLE_EQ(-15.5, brick.m_moistureTransport[0].functions[0].y()[1]);
    // The edited values no longer match the material file, so the material now holds its data in
    // the project and the shared file stays untouched.
    EXPECT_EQ(MaterialDescription::EMBEDDED, brick.external());
    EXPECT_EQ(2, view.matListGrid->Selection().top);
    EXPECT_EQ("Edit material 'Solid clay brick'", undoListManager->undoDescription());
    // now embedded: export is offered, import not
    EXPECT_TRUE(view.ItemExport->isEnabled());
    EXPECT_FALSE(view.ActionImport->isEnabled());
    const std::string edited = written("edited.qpj");
    EXPECT_NE(original, edited);

    undoListManager->undo();
    // The undo has to bring back the file reference as well as the numbers, which a comparison of
    // the complete project text shows.
    EXPECT_EQ(original, written("undone.qpj"));
    EXPECT_EQ(2, view.matListGrid->Selection().top);
    undoListManager->redo();
    EXPECT_EQ(edited, written("redone.qpj"));

    // a copy through the view lands in the grid and is undone
    view.ActionCopyExecute();
    ASSERT_EQ(6, view.matListGrid->RowCount());
    EXPECT_EQ("Solid clay brick [2]", view.matListGrid->Cells(1, 5));
    EXPECT_EQ(5, view.matListGrid->Selection().top);
    undoListManager->undo();
    EXPECT_EQ(5, view.matListGrid->RowCount());
    EXPECT_EQ(edited, written("copy_undone.qpj"));
}

TEST_F(MaterialsInMainWindow, DatabaseBrowserAndTextEditorReachedFromTheView) {
    ASSERT_NE(nullptr, currentProject);
    ASSERT_NE(nullptr, MorMaterialListForm);
    TMorMaterialsForm & view = *MorMaterialsForm;
    const std::string original = written("original.qpj");

    // the examples' materials as program database; the browser adds its
    // second listed material, whose reference keeps the placeholder
    config->setPlaceholderPath(PathPlaceholders::MATERIALS, ZBL::Path((install / "examples" / "materials").string()));
    // The list keeps its materials in memory, so a new folder takes effect only after this call.
    MorMaterialListForm->databaseChanged();
    runner.script([](PLATFORM::ModalForm & m) {
        TMorMaterialListForm & browser = static_cast<TMorMaterialListForm &>(m);
        ASSERT_GE(browser.list.shown.size(), 2u);
        // The table has two header rows, so row 3 is the second material, the one at index 1 in
        // list.shown. The assertion above makes sure it exists.
        browser.strngrd_materials->setCurrentCell(3, 0);
        browser.addClicked();
        browser.closeWith(PLATFORM::mrOk);
    });
    view.ActionInsertDBExecute();
    ASSERT_EQ(5u, currentProject->materials.size());
    EXPECT_EQ(0u, currentProject->materials[4].filePath().str().find("$(MATERIALS_DIR)/"));
    EXPECT_EQ(6, view.matListGrid->RowCount());
    EXPECT_EQ(5, view.matListGrid->Selection().top);
    EXPECT_EQ(0u, undoListManager->undoDescription().find("Insert material '"));
    undoListManager->undo();
    EXPECT_EQ(original, written("undone.qpj"));

    // the text editor gets the resolved file as one argument
    PLATFORM::RecordingProcessLauncher launcher;
    PLATFORM::GuiServices::setProcessLauncher(&launcher);
    view.selectRows(2, 1);
    view.ActionTexteditExecute();
    // Taken back before the assertions: one that fails leaves the test at once, and the service
    // would keep a pointer to a local object.
    PLATFORM::GuiServices::setProcessLauncher(nullptr);
    ASSERT_EQ(1u, launcher.requests.size());
    const std::vector<std::string> & args = launcher.requests[0].arguments;
    ASSERT_FALSE(args.empty());
    // Only the last argument is compared, since arguments for the editor itself may stand before
    // it.
    EXPECT_EQ(fs::weakly_canonical(install / "examples" / "materials" / "Brick_1.m6").string(), args.back());
}

namespace {

/*! The text of the first line of \a file that begins (after blanks) with
    \a keyword, trimmed; empty when there is none. */
std::string keywordLine(const std::string & file, const std::string & keyword) {
    std::istringstream lines(test_support::readFile(file));
    std::string line;
    while (std::getline(lines, line)) {
        const std::string::size_type first = line.find_first_not_of(" \t");
        // Only the beginning is compared, so callers pass the keyword with a blank behind it to
        // keep out longer words that start alike. compare() copes with lines shorter than the
        // keyword.
        if (first != std::string::npos && line.compare(first, keyword.size(), keyword) == 0)
            return line.substr(first, line.find_last_not_of(" \t\r") + 1 - first);
    }
    return std::string();
}

/*! The material of the open project named \a name, or null. */
const MaterialDescription * projectMaterial(const std::string & name) {
    // The pointer leads into the project's list. It is valid until materials are added or removed
    // or the project is closed, and with equal names it is the first one.
    for (const MaterialDescription & m : currentProject->materials)
        if (m.name() == name)
            return &m;
    return nullptr;
}

/*! File dialogs answered by the test while it lives. */
struct DialogsInstalled {
    // Constructor and destructor put the dialogs in and take them out, so an assertion that ends
    // the test early leaves no dangling pointer behind.
    DialogsInstalled() { PLATFORM::GuiServices::setFileDialogs(&dialogs); }
    ~DialogsInstalled() { PLATFORM::GuiServices::setFileDialogs(nullptr); }
    PLATFORM::ScriptedFileDialogs dialogs;
};

} // namespace

// A copy of a shipped material goes into the project file whole: File > Save,
// open the file again, save once more, and export the copy; the comment of the
// shipped file arrives unchanged everywhere.
TEST_F(MaterialsInMainWindow, CopiedShippedMaterialKeepsItsTextThroughSaveOpenSaveAndExport) {
    ASSERT_NE(nullptr, currentProject);
    DialogsInstalled files;
    const fs::path folder = install / "examples" / "projects";
    const std::string file = (folder / "BrickWall_InteriorInsulation.qpj").string();
    const std::string shipped = (install / "examples" / "materials" / "Brick_1.m6").string();
    const std::string comments = keywordLine(shipped, "COMMENTS ");
    ASSERT_NE(std::string::npos, comments.find("not data of a particular product."));
    MM::Material brick;
    // Read directly from the shipped file, as the measure for the text that comes back from the
    // project. The raw line and the parsed text are both compared.
    brick.read(ZBL::Path(shipped));

    MorMaterialsForm->selectRows(2, 1);
    MorMaterialsForm->ActionCopyExecute();
    ASSERT_EQ("Solid clay brick [2]", MorMaterialsForm->matListGrid->Cells(1, 5));
    window->action("ActionFileSave")->trigger();
    EXPECT_TRUE(boxes.calls.empty()) << (boxes.calls.empty() ? "" : boxes.calls[0].text);
    EXPECT_FALSE(currentProject->isModified());
    EXPECT_EQ(comments, keywordLine(file, "COMMENTS "));

    // The project was just saved, so closing asks nothing and needs no scripted answer. The null
    // pointer proves that what follows comes from the file and not from memory.
    window->action("ActionFileClose")->trigger();
    ASSERT_EQ(nullptr, currentProject);
    window->openProject(ZBL::Path(file), false);
    ASSERT_NE(nullptr, currentProject);
    // Looked up after opening, since the materials of the closed project no longer exist.
    const MaterialDescription * copy = projectMaterial("Solid clay brick [2]");
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(MaterialDescription::EMBEDDED, copy->external());
    EXPECT_EQ(brick.m_identification.comments.encodedString(), copy->m_identification.comments.encodedString());
    // The second save starts from data that were read from a project file. A change made by
    // reading and writing, such as a doubled escape or a lost blank, would show up here.
    window->writeProject(ZBL::Path(file));
    EXPECT_TRUE(boxes.calls.empty());
    EXPECT_EQ(comments, keywordLine(file, "COMMENTS "));

    // exported beside the project: the material file holds the shipped line
    MorMaterialsForm->selectRows(5, 1);
    files.dialogs.choose({ (folder / "copied_brick.m6").string() });
    boxes.answer(PLATFORM::mrOk);
    MorMaterialsForm->exportRelative->trigger();
    ASSERT_TRUE(fs::is_regular_file(folder / "copied_brick.m6"));
    EXPECT_EQ(comments, keywordLine((folder / "copied_brick.m6").string(), "COMMENTS "));
}

// A material whose data hold a ';' inside a line cannot be embedded: the
// project file would cut the line there. File > Save names the material, the
// line and the reason in its error box and keeps the old file; without the
// embedded copy the save goes through.
TEST_F(MaterialsInMainWindow, EmbeddedMaterialWithASemicolonInItsDataIsRefusedOnSave) {
    ASSERT_NE(nullptr, currentProject);
    DialogsInstalled files;
    const std::string file = (install / "examples" / "projects" / "BrickWall_InteriorInsulation.qpj").string();
    // Kept to show that a refused save does not touch the file, not even by cutting it short.
    const std::string original = test_support::readFile(file);

    // a user's material file whose comment holds a ';'
    std::string text = test_support::readFile((install / "examples" / "materials" / "Brick_1.m6").string());
    const std::string name = "EN: Solid clay brick |DE: Vollziegel";
    // The new name tells this material from the project's own brick. Both texts must occur in the
    // file: otherwise the position is npos and replace() throws.
    text.replace(text.find(name), name.size(), "EN: Noted brick");
    const std::string comments =
        keywordLine((install / "examples" / "materials" / "Brick_1.m6").string(), "COMMENTS ");
    const std::string noted = "COMMENTS                 = EN: Tested in 2024; see report 12";
    text.replace(text.find(comments), comments.size(), noted);
    const std::string userFile = (tmp.path() / "Noted_7.m6").string();
    std::ofstream(userFile) << text;

    files.dialogs.choose({ userFile });
    // Inserted as a reference, the material does no harm, because only its path goes into the
    // project. The copy made next is embedded and brings the ';' into the project file.
    MorMaterialsForm->ActionInsertExternalExecute();
    ASSERT_EQ(6, MorMaterialsForm->matListGrid->RowCount());
    ASSERT_EQ("Noted brick", MorMaterialsForm->matListGrid->Cells(1, 5));
    MorMaterialsForm->selectRows(5, 1);
    MorMaterialsForm->ActionCopyExecute();
    ASSERT_EQ("Noted brick [2]", MorMaterialsForm->matListGrid->Cells(1, 6));

    boxes.answer(PLATFORM::mrOk);
    window->action("ActionFileSave")->trigger();
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("Morvena Error", boxes.calls[0].caption);
    // The reason stands on a line of its own below a first line, hence the "\n" at the start. It
    // quotes the line as trimmed by keywordLine(), without its leading blanks.
    EXPECT_NE(std::string::npos,
              boxes.calls[0].text.find("\nCannot store embedded material 'Noted brick [2]': its line '" + noted
                                       + "' holds a ';', which begins a comment in the project file."))
        << boxes.calls[0].text;
    EXPECT_EQ(original, test_support::readFile(file));
    EXPECT_TRUE(currentProject->isModified());

    // File > Close, Yes to saving the changes: the save is refused as above
    // and the project stays open with its changes, not closed without them
    boxes.calls.clear();
    // The answers are used in order: Yes to the question whether to save, OK to the error that
    // follows. So the error is the second box, at index 1.
    boxes.answer(PLATFORM::mrYes);
    boxes.answer(PLATFORM::mrOk);
    window->action("ActionFileClose")->trigger();
    ASSERT_EQ(2u, boxes.calls.size());
    EXPECT_EQ("Morvena Error", boxes.calls[1].caption);
    ASSERT_NE(nullptr, currentProject) << "closed although its changes could not be saved";
    EXPECT_TRUE(currentProject->isModified());
    EXPECT_EQ("Noted brick [2]", MorMaterialsForm->matListGrid->Cells(1, 6));
    EXPECT_EQ(original, test_support::readFile(file));

    // the copy undone: the reference to the file is stored, the file keeps its text
    undoListManager->undo();
    boxes.calls.clear();
    window->action("ActionFileSave")->trigger();
    EXPECT_TRUE(boxes.calls.empty()) << (boxes.calls.empty() ? "" : boxes.calls[0].text);
    EXPECT_FALSE(currentProject->isModified());
    EXPECT_NE(std::string::npos, test_support::readFile(file).find("Noted_7.m6"));
    // Saving the project stores only the path, so the user's file still has its comment with the
    // ';'.
    EXPECT_EQ(noted, keywordLine(userFile, "COMMENTS "));
}
