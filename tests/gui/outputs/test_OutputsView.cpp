// The outputs view's model and commands without widgets: rows, quantity
// colours, cell colours, column widths and command states; copy names; the
// commands with their undo steps on the one-dimensional example (written
// project bytes compared); the refusals; assignment, highlighting, chart
// requests, wizard and time unit through fakes; and the view itself
// offscreen, alone and in the main window.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "base/NotificationHandler.h"
#include "gui/common/MainListViewHooks.h"
#include "gui/common/MorConfig.h"
#include "gui/commands/MorGlobals.h"
#include "gui/outputs/OutputDialogs.h"
#include "gui/outputs/OutputListEditor.h"
#include "gui/outputs/OutputsViewHooks.h"
#include "gui/common/ColouredStringGrid.h"
#include "gui/outputs/OutputsViewModel.h"
#include "gui/construction/TMorAssignmentsForm.h"
#include "gui/construction/TMorChooseSideForm.h"
#include "gui/construction/TMorConstructionForm.h"
#include "gui/main_window/TMorMainForm.h"
#include "gui/outputs/TMorOutputFileEditForm.h"
#include "gui/outputs/TMorOutputFormatEditForm.h"
#include "gui/outputs/TMorOutputGridEditForm.h"
#include "gui/outputs/TMorOutputWizardForm.h"
#include "gui/outputs/TMorOutputsForm.h"
#include "gui/common/TMorTimeUnitSelectForm.h"
#include "gui/simulation/TMorSimSetupForm.h"
#include "gui/commands/UndoListManager.h"
#include "model/MorProject.h"
#include "model/PathPlaceholders.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/ScreenMetrics.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "platform/gui/StringGrid.h"
#include "platform/gui/Tfrm_ComboList.h"
#include "tests/gui/ListViewFixtures.h"
#include "tests/support/GuiTestApplication.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

using namespace MORVENA;
using test_support::TempFolder;
typedef OutputsViewModel Model;
typedef MorOutputFormat F;

namespace {

const std::string ONE_D = std::string(MORVENA_SOURCE_DIR) + "/examples/projects/BrickWall_InteriorInsulation.qpj";

const PLATFORM::TColor RED = 0x0000FF, BLUE = 0xFF0000, SKY_BLUE = 0xF0CAA6, GREEN = 0x008000, SILVER = 0xC0C0C0,
                       OLIVE = 0x008080, PURPLE = 0x800080, FUCHSIA = 0xFF00FF, YELLOW = 0x00FFFF,
                       WHITE = 0xFFFFFF, BLACK = 0x000000, GREY = 0x808080;

/*! The main window and the other views as the commands see them: every call
    recorded as text. */
class FakeHooks : public OutputsViewHooks {
public:
    MorProject * openProject() override { return project; }
    void showListView(UndoListKind) override { calls.push_back("show outputs"); }
    void selectListRows(UndoListKind, int firstRow, int count) override {
        calls.push_back("select files " + std::to_string(firstRow) + " " + std::to_string(count));
    }
    void selectActiveRows(int firstRow, int count) override {
        calls.push_back("select " + std::to_string(firstRow) + " " + std::to_string(count));
        if (onSelect)
            onSelect(firstRow, count);
    }
    void setAssignmentFilter(int kind) override { calls.push_back("filter " + std::to_string(kind)); }
    void clearMarking() override { calls.push_back("clear marking"); }
    void highlightAssignment(int kind, const std::string & name, PLATFORM::TColor colour, bool clearFirst) override {
        calls.push_back("highlight " + std::to_string(kind) + " " + name + " " + std::to_string(colour)
                        + (clearFirst ? " clear" : ""));
    }
    void assignOutputs(const std::vector<MorOutputFile> & files) override {
        std::string text = "assign";
        for (const MorOutputFile & f : files)
            text += " " + f.name;
        calls.push_back(text);
    }
    void createAndAssignOutput(const MorOutputFormat & format) override {
        calls.push_back("create and assign " + format.name);
    }
    void showOutputsView() override { calls.push_back("front"); }
    void openChartWindow(const std::vector<ZBL::Path> & files) override {
        std::string text = "chart";
        for (const ZBL::Path & f : files)
            text += " " + f.str();
        calls.push_back(text);
    }
    ZBL::Path::PlaceholderMap placeholderMap() override { return placeholders.placeholders(); }

    MorProject * project = nullptr;
    PathPlaceholders placeholders;
    std::function<void(int, int)> onSelect;    ///< the view's own selection, when set
    std::vector<std::string> calls;
};

/*! The dialogs answered by the test: Cancel unless a function is set. */
class FakeDialogs : public OutputDialogs {
public:
    bool editOutputFile(MorOutputFile & f, bool keep) override {
        keepFlags.push_back(keep);
        return file && file(f);
    }
    bool newFormat(MorOutputFormat & f) override { return format && format(f); }
    bool editFormat(std::size_t index) override {
        edits.push_back("format " + std::to_string(index));
        return formatEditAnswer;
    }
    bool newGrid(MorOutputGrid & g) override { return grid && grid(g); }
    bool editGrid(std::size_t index) override {
        edits.push_back("grid " + std::to_string(index));
        return true;
    }
    void runWizard() override { ++wizards; }
    bool selectTimeUnit(std::string & u) override {
        if (unit.empty())
            return false;
        u = unit;
        return true;
    }

    std::function<bool(MorOutputFile &)> file;
    std::function<bool(MorOutputFormat &)> format;
    std::function<bool(MorOutputGrid &)> grid;
    bool formatEditAnswer = true;
    std::string unit;
    std::vector<bool> keepFlags;
    std::vector<std::string> edits;
    int wizards = 0;
};

/*! The one-dimensional example with the commands over fakes. */
class OutputCommands : public test_support::ExampleUndoFixture {
protected:
    OutputCommands() : ExampleUndoFixture("outputs") {}
    void SetUp() override {
        ExampleUndoFixture::SetUp();
        hooks.project = &project;
    }
    std::vector<std::string> fileNames() const {
        std::vector<std::string> r;
        for (const MorOutputFile & f : project.outputs.files)
            r.push_back(f.name);
        return r;
    }
    const std::string & lastText() const { return boxes.calls.back().text; }

    FakeHooks hooks;
    FakeDialogs dialogs;
    OutputListEditor editor{ hooks, hooks, dialogs, &manager };
};

MorOutputFile outputFile(const std::string & name, const std::string & format, const std::string & grid) {
    MorOutputFile f;
    f.name = name;
    f.formatName = format;
    f.gridName = grid;
    return f;
}

} // namespace

// --- the model ------------------------------------------------------------------------------

TEST(OutputsViewModel, RowsOfTheExampleAndOfEmptyLists) {
    MorProject p;
    std::string err;
    ASSERT_EQ(0, p.read(ZBL::Path(ONE_D), err)) << err;
    const std::vector<Model::Row> files = Model::rows(&p, Model::FILES);
    ASSERT_EQ(6u, files.size());
    EXPECT_EQ((Model::Row{ "No", "Filename", "Output Format", "Output Grid" }), files[0]);
    EXPECT_EQ((Model::Row{ "1", "temperature.out", "Temperature", "hourly" }), files[1]);
    EXPECT_EQ((Model::Row{ "5", "heatflux_inside.out", "Heat flux", "hourly" }), files[5]);
    const std::vector<Model::Row> formats = Model::rows(&p, Model::FORMATS);
    ASSERT_EQ(6u, formats.size());
    EXPECT_EQ((Model::Row{ "No", "Name", "Type", "Quantity", "[Time]", "[Value]" }), formats[0]);
    EXPECT_EQ((Model::Row{ "1", "Temperature", "Field", "Temperature", "h", "C" }), formats[1]);
    EXPECT_EQ("Flux", formats[5][2]);
    EXPECT_EQ("W/m2", formats[5][5]);
    EXPECT_EQ((std::vector<Model::Row>{ { "No", "Name" }, { "1", "hourly" } }), Model::rows(&p, Model::GRIDS));

    // a quantity that is not set: "(unknown)", the type column still right
    p.outputs.formats[4].quantity = -1;
    p.outputs.formats[0].quantity = 999;
    EXPECT_EQ("Flux", Model::rows(&p, Model::FORMATS)[5][2]);
    EXPECT_EQ("(unknown)", Model::rows(&p, Model::FORMATS)[5][3]);
    EXPECT_EQ("(unknown)", Model::rows(&p, Model::FORMATS)[1][3]);

    const MorProject empty;
    for (const MorProject * project : { &empty, static_cast<const MorProject *>(nullptr) }) {
        EXPECT_EQ((Model::Row{ "", "No output specified yet", "", "" }), Model::rows(project, Model::FILES)[1]);
        EXPECT_EQ((Model::Row{ "", "No formats specified yet", "", "", "", "" }),
                  Model::rows(project, Model::FORMATS)[1]);
        EXPECT_EQ((Model::Row{ "", "No grids specified yet" }), Model::rows(project, Model::GRIDS)[1]);
        for (int page = 0; page < Model::NUM_PAGES; ++page)
            EXPECT_EQ(2u, Model::rows(project, static_cast<Model::Page>(page)).size());
    }
}

TEST(OutputsViewModel, QuantityColoursCoverBothTables) {
    struct Case {
        int type, quantity;
        PLATFORM::TColor colour;
    } cases[] = {
        { F::FIELD, F::F_TEMPER, RED },          { F::FIELD, F::F_MOISTURE, BLUE },
        { F::FIELD, F::F_RELHUM, SKY_BLUE },     { F::FIELD, F::F_GASPRESS, GREEN },
        { F::FIELD, F::F_SALT, SILVER },         { F::FIELD, F::F_VOCG, OLIVE },
        { F::FIELD, F::F_TOTAL_EXPANSION, PURPLE }, { F::FIELD, F::F_DEW_POINT, FUCHSIA },
        { F::FIELD, F::F_LOCALERROR_MWV, OLIVE }, { F::FIELD, F::F_HP_HEAT_FLUX, RED },
        { F::FLUX, F::FX_HEATFLUX, RED },        { F::FLUX, F::FX_NORMRAIN, BLUE },
        { F::FLUX, F::FX_VAPCONV, SKY_BLUE },    { F::FLUX, F::FX_AIRFLUX, GREEN },
        { F::FLUX, F::FX_VOCCONV, OLIVE },       { F::FLUX, F::FX_WATENTH, YELLOW },
        { F::FLUX, F::FX_RAINRUNOFF, BLUE },     { F::FIELD, -1, WHITE },
        { F::FIELD, F::NUM_F, WHITE },           { F::FLUX, F::NUM_FX, WHITE },
    };
    for (const Case & c : cases)
        EXPECT_EQ(c.colour, Model::quantityColour(c.type, c.quantity)) << c.type << " " << c.quantity;
    // every quantity has a colour of its own table (none falls back to white)
    for (int q = 0; q < F::NUM_F; ++q)
        EXPECT_NE(WHITE, Model::quantityColour(F::FIELD, q)) << q;
    for (int q = 0; q < F::NUM_FX; ++q)
        EXPECT_NE(WHITE, Model::quantityColour(F::FLUX, q)) << q;
}

TEST(OutputsViewModel, CellColours) {
    MorProject p;
    std::string err;
    ASSERT_EQ(0, p.read(ZBL::Path(ONE_D), err)) << err;
    p.outputs.files.push_back(outputFile("orphan.out", "gone", "hourly"));
    const PLATFORM::TColor TINT = 0xCDFAFF, SELECTION = 0x600000, LIGHT_BLUE = 0xFFE0E0;
    struct Case {
        Model::Page page;
        int col, row;
        const char * name;
        bool selected;
        Model::CellColours expected;
    } cases[] = {
        { Model::FILES, 1, 0, "Filename", false, { PLATFORM::clBtnFace, BLACK } },
        { Model::FILES, 1, 1, "No output specified yet", true, { WHITE, GREY } },
        { Model::FILES, 0, 1, "temperature.out", false, { RED, WHITE } },   // the number reads on red
        { Model::FILES, 2, 1, "temperature.out", false, { WHITE, BLACK } },
        { Model::FILES, 2, 1, "temperature.out", true, { SELECTION, WHITE } },
        { Model::FILES, 0, 1, "temperature.out", true, { RED, WHITE } },
        { Model::FILES, 0, 5, "heatflux_inside.out", false, { RED, WHITE } },
        { Model::FILES, 3, 5, "heatflux_inside.out", false, { TINT, BLACK } },
        { Model::FILES, 0, 2, "relhum.out", false, { SKY_BLUE, BLACK } },
        { Model::FILES, 0, 6, "orphan.out", false, { WHITE, BLACK } },
        { Model::FORMATS, 0, 3, "Moisture content", false, { BLUE, WHITE } },  // and on blue
        { Model::FORMATS, 4, 5, "Heat flux", false, { TINT, BLACK } },
        { Model::FORMATS, 1, 1, "No formats specified yet", false, { WHITE, GREY } },
        { Model::GRIDS, 1, 1, "hourly", false, { LIGHT_BLUE, BLACK } },
        { Model::GRIDS, 0, 2, "second", false, { WHITE, BLACK } },
        { Model::GRIDS, 0, 1, "hourly", true, { LIGHT_BLUE, BLACK } },
        { Model::GRIDS, 1, 1, "hourly", true, { SELECTION, WHITE } },
        { Model::GRIDS, 1, 1, "No grids specified yet", false, { WHITE, GREY } },
    };
    for (const Case & c : cases)
        EXPECT_EQ(c.expected, Model::cellColours(&p, c.page, c.col, c.row, c.name, c.selected))
            << c.page << " " << c.col << " " << c.row << " " << c.name;
}

TEST(OutputsViewModel, ColumnWidthsAndCommandStates) {
    EXPECT_EQ((std::vector<int>{ 25, 371, 200, 100 }), Model::columnWidths(Model::FILES, 700));
    EXPECT_EQ((std::vector<int>{ 25, 71, 100, 100 }), Model::columnWidths(Model::FILES, 300));
    EXPECT_EQ((std::vector<int>{ 25, 230, 40, 227, 40, 40 }), Model::columnWidths(Model::FORMATS, 600));
    EXPECT_EQ((std::vector<int>{ 25, 607, 40, 250, 40, 40 }), Model::columnWidths(Model::FORMATS, 1000));
    EXPECT_EQ((std::vector<int>{ 25, 374 }), Model::columnWidths(Model::GRIDS, 400));

    MorProject p;
    std::string err;
    ASSERT_EQ(0, p.read(ZBL::Path(ONE_D), err)) << err;
    const MorProject empty;
    struct Case {
        const MorProject * project;
        Model::Page page;
        bool copy, edit, remove, assign, visualize;
    } cases[] = {
        { &empty, Model::FILES, false, false, false, false, false },
        { nullptr, Model::FILES, false, false, false, false, false },
        { &p, Model::FILES, true, true, true, true, true },
        { &empty, Model::FORMATS, false, false, false, false, false },
        { &p, Model::FORMATS, false, true, true, true, false },
        { &empty, Model::GRIDS, false, false, false, false, false },
        { &p, Model::GRIDS, false, true, true, false, false },
    };
    for (const Case & c : cases) {
        const Model::ActionStates s = Model::actionStates(c.project, c.page);
        EXPECT_EQ(c.copy, s.copy) << c.page;
        EXPECT_EQ(c.edit, s.edit) << c.page;
        EXPECT_EQ(c.remove, s.remove) << c.page;
        EXPECT_EQ(c.assign, s.assign) << c.page;
        EXPECT_EQ(c.visualize, s.visualize) << c.page;
    }
    EXPECT_EQ("[min]", Model::timeUnitCaption("min"));
}

TEST(OutputListEditor, CopyNames) {
    const std::vector<MorOutputFile> files = { outputFile("wall.out", "", ""), outputFile("wall [2].out", "", ""),
                                               outputFile("data", "", ""), outputFile("a.b.out", "", "") };
    EXPECT_EQ("wall [3].out", OutputListEditor::copyName("wall.out", files));
    EXPECT_EQ("wall [3].out", OutputListEditor::copyName("wall [2].out", files));
    EXPECT_EQ("data [2].out", OutputListEditor::copyName("data", files));
    EXPECT_EQ("a.b [2].out", OutputListEditor::copyName("a.b.out", files));
    EXPECT_EQ("roof.out", OutputListEditor::copyName("roof.txt", files));
}

// --- the commands on the one-dimensional example ----------------------------------------------------

TEST_F(OutputCommands, NewOnEachPage) {
    // a new file: the dialog gets a default definition as a new one; one undo step
    dialogs.file = [](MorOutputFile & f) {
        EXPECT_TRUE(f.name.empty());
        f = outputFile("surface.out", "Temperature", "hourly");
        return true;
    };
    EXPECT_EQ("Insert output file definition 'surface.out'", checkUndo([this]() {
        EXPECT_TRUE(editor.newEntry(Model::FILES));
    }));
    EXPECT_EQ(std::vector<bool>{ false }, dialogs.keepFlags);
    EXPECT_EQ("surface.out", project.outputs.files.back().name);
    EXPECT_EQ("select 6 1", hooks.calls[0]);

    // formats and grids: appended, modified, selected, no undo step
    const std::size_t steps = manager.undoCount();
    dialogs.format = [](MorOutputFormat & f) {
        EXPECT_EQ("", f.name);
        EXPECT_EQ(F::FIELD, f.type);
        EXPECT_EQ(0, f.quantity);
        EXPECT_EQ(F::ST_SINGLE, f.spaceType);
        EXPECT_EQ(F::TT_NONE, f.timeType);
        EXPECT_EQ("d", f.timeUnit.name());
        EXPECT_EQ(9, f.precision);
        EXPECT_EQ(12, f.width);
        EXPECT_FALSE(f.binary);
        f.name = "Surface";
        return true;
    };
    project.modified = false;
    hooks.calls.clear();
    EXPECT_TRUE(editor.newEntry(Model::FORMATS));
    EXPECT_EQ("Surface", project.outputs.formats.back().name);
    EXPECT_TRUE(project.isModified());
    dialogs.grid = [](MorOutputGrid & g) {
        g.name = "daily";
        return true;
    };
    EXPECT_TRUE(editor.newEntry(Model::GRIDS));
    EXPECT_EQ(2u, project.outputs.grids.size());
    EXPECT_EQ((std::vector<std::string>{ "select 6 1", "select 2 1" }), hooks.calls);
    EXPECT_EQ(steps, manager.undoCount());

    // Cancel changes nothing
    dialogs.grid = nullptr;
    const std::string before = bytes();
    dialogs.file = nullptr;
    EXPECT_FALSE(editor.newEntry(Model::GRIDS));
    EXPECT_FALSE(editor.newEntry(Model::FILES));
    EXPECT_EQ(before, bytes());
}

TEST_F(OutputCommands, CopyTakesAFreeNameWithUndo) {
    project.outputs.files.push_back(outputFile("wall.out", "Temperature", "hourly"));
    project.outputs.files.push_back(outputFile("wall [2].out", "Temperature", "hourly"));
    EXPECT_EQ("Insert output file definition 'wall [3].out'", checkUndo([this]() {
        EXPECT_TRUE(editor.copyFile(6));
    }));
    EXPECT_EQ("wall [3].out", project.outputs.files.back().name);
    EXPECT_EQ("Temperature", project.outputs.files.back().formatName);
    EXPECT_EQ("select 8 1", hooks.calls[0]);
    // outside the list: nothing
    EXPECT_FALSE(editor.copyFile(0));
    EXPECT_FALSE(editor.copyFile(9));
}

TEST_F(OutputCommands, RemovingFilesTakesTheirAssignmentsAndUndoPutsThemBack) {
    // a second assignment of relhum.out behind the others
    MorSelection extra = project.assignments.back();
    extra.type = MorSelection::FIELDOUTPUT;
    extra.name = "relhum.out";
    project.assignments.push_back(extra);
    const std::size_t assignments = project.assignments.size();
    EXPECT_EQ("Remove output file definitions 'relhum.out'...'moisture.out'", checkUndo([this]() {
        EXPECT_TRUE(editor.remove(Model::FILES, 2, 3));
    }));
    EXPECT_EQ((std::vector<std::string>{ "temperature.out", "moisture_brick.out", "heatflux_inside.out" }),
              fileNames());
    EXPECT_EQ(assignments - 3, project.assignments.size());
    EXPECT_EQ("select 2 1", hooks.calls[0]);

    // the last rows: the selection stays on the new last row
    hooks.calls.clear();
    EXPECT_EQ("Remove output file definitions 'moisture_brick.out'...'heatflux_inside.out'", checkUndo([this]() {
        EXPECT_TRUE(editor.remove(Model::FILES, 2, 3));
    }));
    EXPECT_EQ("select 1 1", hooks.calls[0]);
    EXPECT_FALSE(editor.remove(Model::FILES, 0, 0));
}

TEST_F(OutputCommands, UsedFormatsAndGridsAreRefused) {
    project.outputs.formats.insert(project.outputs.formats.begin(), MorOutputFormat("Spare", F::FIELD, 0, 0, 0));
    MorOutputGrid spare;
    spare.name = "spare";
    project.outputs.grids.push_back(spare);
    const std::string before = bytes();
    boxes.answer(PLATFORM::mrOk);
    boxes.answer(PLATFORM::mrOk);
    EXPECT_FALSE(editor.remove(Model::FORMATS, 1, 2));
    EXPECT_EQ("The output format 'Temperature' is still being used in the output file 'temperature.out' and cannot "
              "be deleted.\nPlease make sure that the format is no longer used in any output file!",
              lastText());
    EXPECT_EQ(PLATFORM::MsgDlgType::Error, boxes.calls.back().type);
    EXPECT_FALSE(editor.remove(Model::GRIDS, 1, 2));
    EXPECT_EQ("The output grid 'hourly' is still being used in the output file 'temperature.out' and cannot be "
              "deleted.\nPlease make sure that the grid is no longer used in any output file!",
              lastText());
    EXPECT_EQ(before, bytes());
    EXPECT_FALSE(project.isModified());

    // unused ones go, without an undo step
    EXPECT_TRUE(editor.remove(Model::FORMATS, 1, 1));
    EXPECT_TRUE(editor.remove(Model::GRIDS, 2, 2));
    EXPECT_EQ("Temperature", project.outputs.formats.front().name);
    EXPECT_EQ(1u, project.outputs.grids.size());
    EXPECT_TRUE(project.isModified());
    EXPECT_EQ(0u, manager.undoCount());
    EXPECT_EQ((std::vector<std::string>{ "select 1 1", "select 1 1" }), hooks.calls);
}

TEST_F(OutputCommands, EditingAFileRenamesItsAssignmentsWithUndo) {
    // several rows refused, per page
    project.outputs.grids.push_back(project.outputs.grids[0]);
    project.outputs.grids.back().name = "second";
    const char * const pages[] = { "file", "format", "grid" };
    for (int page = 0; page < Model::NUM_PAGES; ++page) {
        boxes.answer(PLATFORM::mrOk);
        EXPECT_FALSE(editor.edit(static_cast<Model::Page>(page), 1, 2));
        EXPECT_EQ(std::string("You can only edit one output ") + pages[page] + " definition at a time.", lastText());
    }
    EXPECT_TRUE(dialogs.edits.empty());
    EXPECT_FALSE(editor.edit(Model::FILES, 0, 0));
    EXPECT_FALSE(editor.edit(Model::FILES, 6, 6));

    dialogs.file = [](MorOutputFile & f) {
        EXPECT_EQ("temperature.out", f.name);
        f.name = "temp.out";
        f.gridName = "hourly";
        return true;
    };
    dialogs.keepFlags.clear();
    EXPECT_EQ("Edit output file definition 'temperature.out'", checkUndo([this]() {
        EXPECT_TRUE(editor.edit(Model::FILES, 1, 1));
    }));
    EXPECT_EQ(std::vector<bool>{ true }, dialogs.keepFlags);
    EXPECT_EQ("temp.out", project.outputs.files[0].name);
    int named = 0;
    for (const MorSelection & a : project.assignments) {
        EXPECT_NE("temperature.out", a.name);
        named += a.name == "temp.out";
    }
    EXPECT_EQ(1, named);

    // Cancel: nothing, no step
    dialogs.file = nullptr;
    const std::size_t steps = manager.undoCount();
    EXPECT_FALSE(editor.edit(Model::FILES, 2, 2));
    EXPECT_EQ(steps, manager.undoCount());
}

TEST_F(OutputCommands, EditingFormatsAndGridsGoesThroughTheirDialogs) {
    hooks.calls.clear();
    EXPECT_TRUE(editor.edit(Model::FORMATS, 5, 5));
    EXPECT_TRUE(editor.edit(Model::GRIDS, 1, 1));
    EXPECT_EQ((std::vector<std::string>{ "format 4", "grid 0" }), dialogs.edits);
    EXPECT_EQ((std::vector<std::string>{ "select 5 1", "select 1 1" }), hooks.calls);
    EXPECT_TRUE(project.isModified());
    // the user kept the old references: nothing more happens
    project.modified = false;
    dialogs.formatEditAnswer = false;
    EXPECT_FALSE(editor.edit(Model::FORMATS, 1, 1));
    EXPECT_FALSE(project.isModified());
    EXPECT_EQ(0u, manager.undoCount());
}

TEST_F(OutputCommands, AssignHandsOverFilesOfOneTypeAndHighlightsTheFirst) {
    editor.assign(Model::FILES, 1, 3);
    EXPECT_EQ((std::vector<std::string>{ "assign temperature.out relhum.out moisture.out", "filter 9", "front",
                                         "select 1 3", "highlight 5 temperature.out 255 clear", "filter 5" }),
              hooks.calls);

    // field, field and flux: refused, nothing handed over
    hooks.calls.clear();
    boxes.answer(PLATFORM::mrOk);
    editor.assign(Model::FILES, 3, 5);
    EXPECT_EQ("You can only assign multiple output formats if they have the same type (select either field or flux "
              "output formats).",
              lastText());
    EXPECT_TRUE(hooks.calls.empty());

    // a missing format
    project.outputs.files[1].formatName = "gone";
    boxes.answer(PLATFORM::mrOk);
    editor.assign(Model::FILES, 1, 2);
    EXPECT_EQ("Cannot find output format 'gone' assigned to output file 'relhum.out'.", lastText());
    EXPECT_TRUE(hooks.calls.empty());

    // outside the list
    for (const auto & rows : { std::pair<int, int>(0, 1), std::pair<int, int>(5, 6) })
        try {
            editor.assign(Model::FILES, rows.first, rows.second);
            ADD_FAILURE() << "no exception";
        }
        catch (const std::runtime_error & e) {
            EXPECT_STREQ("[TMorOutputsForm::assignOutputExecute]  Grid index error!", e.what());
        }
    EXPECT_THROW(editor.assign(Model::FORMATS, 1, 6), std::runtime_error);

    // formats: one at a time, a file created and assigned for it
    boxes.answer(PLATFORM::mrOk);
    editor.assign(Model::FORMATS, 4, 5);
    EXPECT_EQ("You can only create an output file and assignment for one format at a time.", lastText());
    EXPECT_TRUE(hooks.calls.empty());
    editor.assign(Model::FORMATS, 5, 5);
    EXPECT_EQ((std::vector<std::string>{ "create and assign Heat flux", "filter 9", "front", "select 5 1",
                                         "clear marking", "highlight 6 heatflux_inside.out 255", "filter 6" }),
              hooks.calls);
    hooks.calls.clear();
    editor.assign(Model::GRIDS, 1, 1);
    EXPECT_TRUE(hooks.calls.empty());
}

TEST_F(OutputCommands, ClickHighlightsAnOutputOrTheFilesOfAFormat) {
    editor.click(Model::FILES, "relhum.out");
    editor.click(Model::FILES, "nothing.out");
    EXPECT_EQ((std::vector<std::string>{ "highlight 5 relhum.out " + std::to_string(SKY_BLUE) + " clear",
                                         "filter 5" }),
              hooks.calls);
    // a format used by two files marks both without clearing between them
    project.outputs.files.push_back(outputFile("flux2.out", "Heat flux", "hourly"));
    hooks.calls.clear();
    editor.click(Model::FORMATS, "Heat flux");
    EXPECT_EQ((std::vector<std::string>{ "clear marking", "highlight 6 heatflux_inside.out 255", "filter 6",
                                         "highlight 6 flux2.out 255", "filter 6" }),
              hooks.calls);
    hooks.calls.clear();
    editor.click(Model::GRIDS, "hourly");
    EXPECT_EQ(std::vector<std::string>{ "clear marking" }, hooks.calls);
}

TEST_F(OutputCommands, VisualizeOpensTheFilesThatExistAndNamesTheOthers) {
    namespace fs = std::filesystem;
    hooks.placeholders.setPlaceholder(PathPlaceholders::PROJECT, ZBL::Path(tmp.str()));
    const fs::path results = tmp.path() / "BrickWall_InteriorInsulation.results";
    fs::create_directories(results);
    std::ofstream(results / "relhum.out") << "data\n";
    boxes.answer(PLATFORM::mrOk);
    boxes.answer(PLATFORM::mrOk);
    editor.visualize(1, 2);
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ(PLATFORM::MsgDlgType::Information, boxes.calls[0].type);
    EXPECT_EQ("The following output files were not found. Please assign them to the construction and run the "
              "simulation first: \n" + (results / "temperature.out").string() + "\n",
              lastText());
    EXPECT_EQ(std::vector<std::string>{ "chart " + (results / "relhum.out").string() }, hooks.calls);

    // none there: the message only
    hooks.calls.clear();
    editor.visualize(3, 3);
    EXPECT_EQ(2u, boxes.calls.size());
    EXPECT_TRUE(hooks.calls.empty());
    try {
        editor.visualize(0, 2);
        ADD_FAILURE() << "no exception";
    }
    catch (const std::runtime_error & e) {
        EXPECT_STREQ("[TMorOutputsForm::ActionVisualizeExecute]  Grid index error!", e.what());
    }
    EXPECT_THROW(editor.visualize(5, 6), std::runtime_error);
}

TEST_F(OutputCommands, WizardAndTimeUnit) {
    editor.wizard();
    EXPECT_EQ(1, dialogs.wizards);
    project.disc.geometry = MorDisc::NUM_G;
    boxes.answer(PLATFORM::mrOk);
    editor.wizard();
    EXPECT_EQ(1, dialogs.wizards);
    EXPECT_EQ("Construction needs to be defined first!", lastText());

    EXPECT_EQ("", editor.setTimeUnit());
    EXPECT_FALSE(project.isModified());
    dialogs.unit = "min";
    EXPECT_EQ("min", editor.setTimeUnit());
    EXPECT_TRUE(project.isModified());
    EXPECT_EQ(0u, manager.undoCount());
}

TEST_F(OutputCommands, NoProjectNoEffect) {
    hooks.project = nullptr;
    dialogs.file = [](MorOutputFile &) { return true; };
    EXPECT_FALSE(editor.newEntry(Model::FILES));
    EXPECT_FALSE(editor.copyFile(1));
    EXPECT_FALSE(editor.remove(Model::FILES, 1, 1));
    EXPECT_FALSE(editor.edit(Model::FILES, 1, 1));
    editor.assign(Model::FILES, 0, 0);
    editor.visualize(0, 0);
    editor.wizard();
    EXPECT_EQ("", editor.setTimeUnit());
    EXPECT_TRUE(hooks.calls.empty());
    EXPECT_TRUE(boxes.calls.empty());
    EXPECT_EQ(0u, manager.undoCount());
}

// --- the view offscreen -----------------------------------------------------------------------------

namespace {

/*! Refills the view on every change of the project, as the main window's
    refresh does. */
class Refresh : public ZBL::NotificationHandler {
public:
    explicit Refresh(TMorOutputsForm & form) : m_form(form) {}
    void notify() override { m_form.updateView(); }

private:
    TMorOutputsForm & m_form;
};

/*! The view on the example with fake hooks and dialogs, refilled on every
    change. */
class OutputsViewOffscreen : public OutputCommands {
protected:
    void SetUp() override {
        OutputCommands::SetUp();
        m_previous = currentProject;
        m_previousUndo = undoListManager;
        currentProject = &project;
        undoListManager = &manager;
        OutputDialogs::setInstance(&dialogs);
        form.reset(new TMorOutputsForm);
        form->setHooks(&hooks);
        hooks.onSelect = [this](int first, int count) { form->selectRows(first, count); };
        refresh.reset(new Refresh(*form));
        project.changeNotify = refresh.get();
        form->resize(700, 300);
        form->updateView();
    }
    void TearDown() override {
        project.changeNotify = nullptr;
        MorOutputsForm = nullptr;
        form.reset();
        OutputDialogs::setInstance(nullptr);
        currentProject = m_previous;
        undoListManager = m_previousUndo;
        OutputCommands::TearDown();
    }
    PLATFORM::GridRect selected(PLATFORM::StringGrid * g) const { return g->Selection(); }

    std::unique_ptr<TMorOutputsForm> form;
    std::unique_ptr<Refresh> refresh;

private:
    MorProject * m_previous = nullptr;
    UndoListManager * m_previousUndo = nullptr;
};

} // namespace

TEST_F(OutputsViewOffscreen, PagesStatesAndWidths) {
    TMorOutputsForm & v = *form;
    EXPECT_EQ("Outputs", v.windowTitle().toStdString());
    EXPECT_EQ("Output Files", v.PageControlOutputs->tabText(0).toStdString());
    EXPECT_EQ("Formats/Types", v.PageControlOutputs->tabText(1).toStdString());
    EXPECT_EQ("Grids/Schedules", v.PageControlOutputs->tabText(2).toStdString());
    EXPECT_EQ("[d]", v.ButtonSetTimeUnit->text().toStdString());
    EXPECT_TRUE(v.filesPageActive());
    EXPECT_EQ(6, v.StringGridFiles->RowCount());
    EXPECT_EQ("heatflux_inside.out", v.StringGridFiles->Cells(1, 5));
    EXPECT_EQ("Heat flux (conduction)", v.StringGridFormats->Cells(3, 5));
    EXPECT_EQ("hourly", v.StringGridGrids->Cells(1, 1));
    for (QAction * a : { v.ActionNew, v.ActionCopy, v.ActionEdit, v.ActionRemove, v.ActionAssign, v.ActionVisualize })
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    const int w = v.StringGridFiles->viewport()->width();
    const std::vector<int> widths = Model::columnWidths(Model::FILES, w);
    // the model's widths, but no column narrower than its texts: the name
    // column gives the room
    int given = 0;
    for (int c = 2; c < 4; ++c) {
        const int width = std::max(widths[static_cast<std::size_t>(c)],
                                   ColouredStringGrid::textWidth(*v.StringGridFiles, c));
        EXPECT_EQ(width, v.StringGridFiles->ColWidth(c)) << c;
        given += width - widths[static_cast<std::size_t>(c)];
    }
    EXPECT_EQ(widths[0], v.StringGridFiles->ColWidth(0));
    EXPECT_EQ(std::max(20, widths[1] - given), v.StringGridFiles->ColWidth(1));
    // the formats' "Type", "[Time]" and "[Value]" show whole
    v.setActivePage(Model::FORMATS);
    for (int c = 2; c < 6; ++c)
        EXPECT_GE(v.StringGridFormats->ColWidth(c), ColouredStringGrid::textWidth(*v.StringGridFormats, c)) << c;
    v.setActivePage(Model::FILES);

    // the formats page: no copy, no visualize; the grids page: no assign either
    hooks.calls.clear();
    v.setActivePage(Model::FORMATS);
    EXPECT_EQ(std::vector<std::string>{ "clear marking" }, hooks.calls);
    EXPECT_FALSE(v.ActionCopy->isEnabled());
    EXPECT_FALSE(v.ActionVisualize->isEnabled());
    EXPECT_TRUE(v.ActionAssign->isEnabled());
    v.setActivePage(Model::GRIDS);
    EXPECT_FALSE(v.ActionAssign->isEnabled());
    EXPECT_TRUE(v.ActionEdit->isEnabled());

    // an empty project: the placeholder rows, everything but New disabled
    project.outputs.files.clear();
    project.outputs.formats.clear();
    project.outputs.grids.clear();
    v.setActivePage(Model::FILES);
    EXPECT_EQ(2, v.StringGridFiles->RowCount());
    EXPECT_EQ("No output specified yet", v.StringGridFiles->Cells(1, 1));
    EXPECT_EQ("No formats specified yet", v.StringGridFormats->Cells(1, 1));
    EXPECT_EQ("No grids specified yet", v.StringGridGrids->Cells(1, 1));
    EXPECT_EQ(1, selected(v.StringGridFiles).top);
    EXPECT_TRUE(v.ActionNew->isEnabled());
    for (QAction * a : { v.ActionCopy, v.ActionEdit, v.ActionRemove, v.ActionAssign, v.ActionVisualize })
        EXPECT_FALSE(a->isEnabled()) << a->objectName().toStdString();
}

// The grids' popup menu in order, with the hints its commands show in the
// tool bar and the status bar.
TEST_F(OutputsViewOffscreen, PopupCaptionsAndHints) {
    struct Entry {
        const char * caption;
        const char * hint;
    };
    const Entry expected[] = {
        { "New output...", "Creates a new output specification" },
        { "Copy output specification", "Creates a copy of the selected output specification" },
        { "Remove output", "Removes the selected output specifications" },
        { "Edit output specification", "Opens the editor dialog for the output specification" },
        { "Assign output definition", "Assigns output format(s) to current selection in construction view" },
        { "Visualize results ...", "Visualizes outputs in charts" },
    };
    std::vector<QAction *> entries;
    for (QAction * a : form->gridPopup->actions())
        if (!a->isSeparator())
            entries.push_back(a);
    ASSERT_EQ(std::size(expected), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(expected[i].caption, entries[i]->text().toStdString()) << i;
        EXPECT_EQ(expected[i].hint, entries[i]->statusTip().toStdString()) << i;
        QWidget * button = form->ToolBar1->widgetForAction(entries[i]);
        ASSERT_NE(nullptr, button) << i;
        EXPECT_EQ(expected[i].hint, button->toolTip().toStdString()) << i;
    }
}

TEST_F(OutputsViewOffscreen, SelectionKeptAcrossRefillsAndCommandsOnIt) {
    TMorOutputsForm & v = *form;
    v.selectRows(3, 3);
    EXPECT_EQ(3, selected(v.StringGridFiles).top);
    EXPECT_EQ(5, selected(v.StringGridFiles).bottom);
    EXPECT_EQ(0, selected(v.StringGridFiles).left);
    EXPECT_EQ(3, selected(v.StringGridFiles).right);
    project.outputs.files.resize(4);
    v.updateView();
    EXPECT_EQ(3, selected(v.StringGridFiles).top);
    EXPECT_EQ(4, selected(v.StringGridFiles).bottom);
    v.selectRows(0, 0);
    EXPECT_EQ(1, selected(v.StringGridFiles).top);
    EXPECT_EQ(1, selected(v.StringGridFiles).bottom);
    v.selectRows(9, 2);
    EXPECT_EQ(4, selected(v.StringGridFiles).top);

    // the Delete key removes the selection (one undo step)
    v.show();
    v.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    v.StringGridFiles->setFocus();
    v.selectRows(2, 2);
    QTest::keyClick(v.StringGridFiles, Qt::Key_Delete);
    EXPECT_EQ((std::vector<std::string>{ "temperature.out", "moisture_brick.out" }), fileNames());
    EXPECT_EQ(1u, manager.undoCount());
    EXPECT_EQ("moisture_brick.out", v.StringGridFiles->Cells(1, 2));

    // copy follows the current row; edit and visualize the selection
    v.selectRows(1, 1);
    v.ActionCopyExecute();
    EXPECT_EQ("temperature [2].out", v.StringGridFiles->Cells(1, 3));
    EXPECT_EQ(3, selected(v.StringGridFiles).top);
    dialogs.file = [](MorOutputFile & f) {
        f.name = "renamed.out";
        return true;
    };
    v.ActionEditExecute();
    EXPECT_EQ("renamed.out", v.StringGridFiles->Cells(1, 3));
    v.selectRows(1, 3);
    boxes.answer(PLATFORM::mrOk);
    v.ActionEditExecute();
    EXPECT_EQ("You can only edit one output file definition at a time.", lastText());

    // the time unit button shows the last unit chosen
    dialogs.unit = "h";
    v.ButtonSetTimeUnitClick();
    EXPECT_EQ("[h]", v.ButtonSetTimeUnit->text().toStdString());
    dialogs.unit.clear();
    v.ButtonSetTimeUnitClick();
    EXPECT_EQ("[h]", v.ButtonSetTimeUnit->text().toStdString());
}

TEST_F(OutputsViewOffscreen, UndoThroughTheMainHooksShowsTheFilesPageAndItsRows) {
    TMorOutputsForm & v = *form;
    MorOutputsForm = &v;
    OutputListEditor commands(hooks, MainListViewHooks::instance(), dialogs, &manager);
    ASSERT_TRUE(commands.remove(Model::FILES, 2, 3));
    v.setActivePage(Model::GRIDS);
    manager.undo();
    EXPECT_TRUE(v.filesPageActive());
    EXPECT_EQ(2, selected(v.StringGridFiles).top);
    EXPECT_EQ(3, selected(v.StringGridFiles).bottom);
    EXPECT_EQ("relhum.out", v.StringGridFiles->Cells(1, 2));
    v.setActivePage(Model::FORMATS);
    manager.redo();
    EXPECT_TRUE(v.filesPageActive());
    EXPECT_EQ(2, selected(v.StringGridFiles).top);
    EXPECT_EQ(2, selected(v.StringGridFiles).bottom);
    EXPECT_EQ("moisture_brick.out", v.StringGridFiles->Cells(1, 2));
}

// --- the view in the main window ------------------------------------------------------------------

namespace {

/*! The main window with the 1D example open and the program's output
    dialogs. */
class OutputsInMainWindow : public test_support::MainWindowFixture {
protected:
    OutputsInMainWindow() : MainWindowFixture("outputs_window") {}
};

} // namespace

TEST_F(OutputsInMainWindow, NewFileWithNewFormatAndGridAssignedToTheInnerSurfaceAndUndone) {
    ASSERT_NE(nullptr, currentProject);
    ASSERT_NE(nullptr, MorOutputsForm);
    const std::string original = written("original.qpj");
    TMorOutputsForm & view = *MorOutputsForm;
    window->ActionViewOutputsExecute();
    view.setActivePage(Model::FILES);

    // the file dialog makes a flux format and a ten-minute grid through its
    // buttons, then closes with OK
    runner.script([](PLATFORM::ModalForm & form) {
        auto & d = dynamic_cast<TMorOutputFileEditForm &>(form);
        EXPECT_FALSE(d.keepFileName);
        d.fmtEditBtnClick();
        d.cbb_timeGrid->setCurrentIndex(0);
        d.gridEditBtnClick();
        form.closeWith(PLATFORM::mrOk);
    });
    runner.script([](PLATFORM::ModalForm & form) {
        auto & f = dynamic_cast<TMorOutputFormatEditForm &>(form);
        // the proposed name is selected: typing replaces it
        EXPECT_EQ("New output format", f.nameEdit->selectedText().toStdString());
        f.nameEdit->setText("Inner surface heat flux");
        f.typeCombo->setCurrentIndex(1);
        form.closeWith(PLATFORM::mrOk);
    });
    runner.script([](PLATFORM::ModalForm & form) {
        auto & g = dynamic_cast<TMorOutputGridEditForm &>(form);
        g.nameEdit->setText("ten minutes");
        g.grid->item(1, 0)->setText("10 min");
        form.closeWith(PLATFORM::mrOk);
    });
    view.ActionNewExecute();
    EXPECT_EQ(0u, runner.pendingScripts());
    MorOutputs & o = currentProject->outputs;
    ASSERT_EQ(6u, o.files.size());
    ASSERT_EQ(6u, o.formats.size());
    ASSERT_EQ(2u, o.grids.size());
    const MorOutputFile made = o.files.back();
    EXPECT_EQ("Inner surface heat flux", made.formatName);
    EXPECT_EQ("ten minutes", made.gridName);
    EXPECT_EQ(F::FLUX, o.formats.back().type);
    EXPECT_EQ(made.name, view.StringGridFiles->Cells(1, 6));
    EXPECT_EQ(6, view.StringGridFiles->Selection().top);
    EXPECT_EQ(6, view.StringGridFiles->Selection().bottom);

    // assigned to the inner surface: the right side of the last element
    MorConstructionForm->setSelection(ZBL::rectangle<int>(21, 0, 21, 0));
    runner.script([](PLATFORM::ModalForm & m) {
        TMorChooseSideForm & f = dynamic_cast<TMorChooseSideForm &>(m);
        EXPECT_TRUE(f.rightCheck->isChecked());
        f.closeWith(PLATFORM::mrOk);
    });
    const std::size_t assignments = currentProject->assignments.size();
    view.ActionAssignExecute();
    EXPECT_EQ(0u, runner.pendingScripts());
    ASSERT_EQ(assignments + 1, currentProject->assignments.size());
    const MorSelection & a = currentProject->assignments.back();
    EXPECT_EQ(MorSelection::FLUXOUTPUT, a.type);
    EXPECT_EQ(made.name, a.name);
    EXPECT_TRUE(a.location.test(MorSelection::RIGHT));
    EXPECT_EQ(21, a.range.left);
    EXPECT_EQ(6, view.StringGridFiles->Selection().top);
    EXPECT_EQ("Flux output", MorAssignmentsForm->filter());

    // two undo steps: the file and its assignment are gone; the format and
    // grid made in the dialog stay (their lists are not undone)
    undoListManager->undo();
    undoListManager->undo();
    EXPECT_TRUE(view.filesPageActive());
    EXPECT_EQ(5, view.StringGridFiles->RowCount() - 1);
    const MorOutputFormat format = o.formats.back();
    const MorOutputGrid grid = o.grids.back();
    o.formats.pop_back();
    o.grids.pop_back();
    EXPECT_EQ(original, written("undone.qpj"));
    o.formats.push_back(format);
    o.grids.push_back(grid);
    undoListManager->redo();
    EXPECT_EQ(made.name, view.StringGridFiles->Cells(1, 6));
    EXPECT_TRUE(boxes.unscripted.empty());
}

// Enter in the file name of the file dialog corrects the name as on leaving
// the field and keeps the dialog open; its Ok button then takes the name.
TEST_F(OutputsInMainWindow, EnterInTheFileNameCorrectsItAndKeepsTheDialogOpen) {
    ASSERT_NE(nullptr, currentProject);
    TMorOutputsForm & view = *MorOutputsForm;
    window->ActionViewOutputsExecute();
    view.setActivePage(Model::FILES);
    view.selectRows(1, 1);
    runner.script([](PLATFORM::ModalForm & form) {
        auto & d = dynamic_cast<TMorOutputFileEditForm &>(form);
        // the dialog in front with the focus in the file name, as the user
        // has it (the views shown before it are activated first)
        QApplication::processEvents();
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&d]() { return QApplication::activeWindow() == &d; }));
        d.filenameEdit->setFocus();
        ASSERT_TRUE(d.filenameEdit->hasFocus());
        d.filenameEdit->selectAll();
        QTest::keyClicks(d.filenameEdit, "moisture_new");
        EXPECT_TRUE(d.keepFileName);
        QTest::keyClick(d.filenameEdit, Qt::Key_Return);
        EXPECT_EQ(PLATFORM::mrNone, d.modalResult());
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ("moisture_new.out", d.filenameEdit->text().toStdString());
        EXPECT_FALSE(d.keepFileName);
        EXPECT_TRUE(d.filenameEdit->hasFocus());
        // the keypad's Enter does the same
        d.filenameEdit->selectAll();
        QTest::keyClicks(d.filenameEdit, "inside.txt");
        QTest::keyClick(d.filenameEdit, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ("inside.out", d.filenameEdit->text().toStdString());
        EXPECT_TRUE(d.isVisible());
        QTest::mouseClick(d.findChild<QPushButton *>("okBtn"), Qt::LeftButton);
    });
    view.ActionEdit->trigger();
    EXPECT_EQ(0u, runner.pendingScripts());
    EXPECT_EQ("inside.out", currentProject->outputs.files.at(0).name);
    EXPECT_EQ("inside.out", view.StringGridFiles->Cells(1, 1));
}

TEST_F(OutputsInMainWindow, FormatsGridsTimeUnitAndWizardThroughTheProgramsDialogs) {
    ASSERT_NE(nullptr, MorOutputsForm);
    TMorOutputsForm & view = *MorOutputsForm;
    window->ActionViewOutputsExecute();
    MorOutputs & o = currentProject->outputs;

    // a new format and a new grid: appended and selected, no undo step
    const std::size_t steps = undoListManager->undoCount();
    view.setActivePage(Model::FORMATS);
    runner.script([](PLATFORM::ModalForm & form) {
        auto & f = dynamic_cast<TMorOutputFormatEditForm &>(form);
        EXPECT_EQ("New output format", f.nameEdit->text().toStdString());
        f.nameEdit->setText("Surface temperature");
        form.closeWith(PLATFORM::mrOk);
    });
    view.ActionNewExecute();
    ASSERT_EQ(6u, o.formats.size());
    EXPECT_EQ("Surface temperature", view.StringGridFormats->Cells(1, 6));
    EXPECT_EQ(6, view.StringGridFormats->Selection().top);
    view.setActivePage(Model::GRIDS);
    runner.script([](PLATFORM::ModalForm & form) {
        dynamic_cast<TMorOutputGridEditForm &>(form).nameEdit->setText("daily");
        form.closeWith(PLATFORM::mrOk);
    });
    view.ActionNewExecute();
    ASSERT_EQ(2u, o.grids.size());
    EXPECT_EQ("daily", view.StringGridGrids->Cells(1, 2));
    EXPECT_EQ(steps, undoListManager->undoCount());

    // renaming the used grid: the files follow after Yes
    view.selectRows(1, 1);
    runner.script([](PLATFORM::ModalForm & form) {
        dynamic_cast<TMorOutputGridEditForm &>(form).nameEdit->setText("each hour");
        form.closeWith(PLATFORM::mrOk);
    });
    boxes.answer(PLATFORM::mrYes);
    view.ActionEditExecute();
    EXPECT_EQ("each hour", view.StringGridGrids->Cells(1, 1));
    for (const MorOutputFile & f : o.files)
        EXPECT_EQ("each hour", f.gridName);

    // the global time unit: every format and the button's caption
    runner.script([](PLATFORM::ModalForm & form) {
        auto & t = dynamic_cast<TMorTimeUnitSelectForm &>(form);
        t.ComboBoxUnits->setCurrentText("min");
        t.ButtonOkClick();
    });
    view.ButtonSetTimeUnitClick();
    EXPECT_EQ("[min]", view.ButtonSetTimeUnit->text().toStdString());
    for (const MorOutputFormat & f : o.formats)
        EXPECT_EQ("min", f.timeUnit.name());
    EXPECT_EQ("min", view.StringGridFormats->Cells(4, 1));

    // the wizard is shown; Cancel leaves the project
    runner.script([](PLATFORM::ModalForm & form) { form.closeWith(PLATFORM::mrCancel); });
    view.ActionWizardExecute();
    EXPECT_EQ("MorOutputWizardForm", runner.forms.back());
    EXPECT_EQ(0u, runner.pendingScripts());
    EXPECT_TRUE(boxes.unscripted.empty());
}

TEST_F(OutputsInMainWindow, WizardSaysWhichBalanceEquationOffLimitsItsOutputs) {
    ASSERT_NE(nullptr, MorOutputsForm);
    const char * const WHERE = " The balance equations are switched on in \"Simulation > Modeling/Simulation "
                               "settings...\".";
    const struct {
        bool            energy;
        bool            moisture;
        std::string     note;       // empty: none shown
        int             fields;     // items of the Fields list
    } cases[] = {
        { true, true, "", 4 },
        { true, false, std::string("The moisture balance is switched off in this project: only temperature outputs "
                                   "are offered.") + WHERE, 1 },
        { false, true, std::string("The energy balance is switched off in this project: the temperatures keep their "
                                   "initial values.") + WHERE, 4 },
        { false, false, std::string("Neither the energy nor the moisture balance is switched on in this project: the "
                                    "temperatures keep their initial values, and only temperature outputs are "
                                    "offered.") + WHERE, 1 },
    };
    for (const auto & c : cases) {
        SCOPED_TRACE(std::string("energy ") + (c.energy ? "on" : "off") + ", moisture " + (c.moisture ? "on" : "off"));
        if (c.energy || c.moisture) {
            // the balances as the user sets them: Simulation > Modeling/Simulation settings...
            runner.script([&c](PLATFORM::ModalForm & f) {
                auto & s = dynamic_cast<TMorSimSetupForm &>(f);
                s.energyCheck->setChecked(c.energy);
                s.moistureCheck->setChecked(c.moisture);
                EXPECT_TRUE(f.closeWith(PLATFORM::mrOk));
            });
            window->action("ActionSimSetup")->trigger();
        }
        else {
            // as a new empty project holds them (the dialog takes no empty set)
            currentProject->init.balanceEquations.reset();
        }
        ASSERT_EQ(c.energy, currentProject->init.balanceEquations.test(MorInit::BE_ENERGY));
        ASSERT_EQ(c.moisture, currentProject->init.balanceEquations.test(MorInit::BE_MOISTURE));
        // the outputs view's wizard
        std::string shown = "not shown";
        int fields = -1;
        runner.script([&](PLATFORM::ModalForm & f) {
            auto & w = dynamic_cast<TMorOutputWizardForm &>(f);
            const QLabel * note = w.findChild<QLabel *>("LabelBalanceNote");
            ASSERT_NE(nullptr, note);
            shown = note->isVisibleTo(&w) ? note->text().toStdString() : std::string();
            EXPECT_TRUE(note->wordWrap());
            fields = w.CheckListBoxFields->count();
            f.closeWith(PLATFORM::mrCancel);
        });
        MorOutputsForm->ActionWizardExecute();
        EXPECT_EQ(c.note, shown);
        EXPECT_EQ(c.fields, fields);
    }
    EXPECT_EQ(0u, runner.pendingScripts());
}
