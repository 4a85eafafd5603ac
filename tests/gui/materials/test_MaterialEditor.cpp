// The material editor in the program: the undo steps of the material list
// on the 1D example (the project's bytes after undo and redo), and the
// editor's dialogs shown offscreen.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTableWidget>
#include <QTreeWidget>

#include "base/MessageHandlerRegistry.h"
#include "base/StringUtils.h"
#include "gui/materials/ChartInfoManager.h"
#include "gui/materials/MaterialEditorServices.h"
#include "gui/common/MorConfig.h"
#include "gui/commands/MorGlobals.h"
#include "gui/common/SimServices.h"
#include "gui/materials/TMorMatEditForm.h"
#include "gui/materials/TMorMatImportForm.h"
#include "gui/materials/TMorMaterialListForm.h"
#include "gui/materials/Tfrm_MaterialAdditionalViewer.h"
#include "gui/materials/Tfrm_materialEditFunctionsEdit.h"
#include "gui/materials/Tfrm_materialEditGeneralInfo.h"
#include "gui/materials/Tfrm_materialEditParameterEdit.h"
#include "gui/materials/Tfrm_materialFunctionsKurvex.h"
#include "gui/materials/TmaterialFunctionsCalculator.h"
#include "gui/commands/UndoChangeMaterial.h"
#include "gui/commands/UndoInsertMaterial.h"
#include "gui/commands/UndoListManager.h"
#include "gui/commands/UndoListViewHooks.h"
#include "gui/commands/UndoRemoveMaterial.h"
#include "gui/commands/AssignmentsListModel.h"
#include "model/MorProject.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/ScriptedFileDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "tests/support/GuiTestApplication.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

using namespace MORVENA;

namespace {

// Checks the undo actions and dialogs of the material list by comparing the saved bytes of an
// example project before and after each change. The undo tests change the project first and then
// give the matching action to the manager, whose undo and redo must reproduce the recorded bytes.
// This class stands in for the list views: it gives the actions the project and logs their view
// calls as text. The dialog tests add scripted boxes and a scripted modal runner, so answers and
// scripts have to be queued before the call that uses them.
class FakeListViews : public UndoListViewHooks {
public:
    // Stays null until SetUp of the fixture has set the pointer, so actions may run only after the
    // project was loaded.
    MorProject * openProject() override { return project; }
    void showListView(UndoListKind kind) override {
        calls.push_back(kind == UndoListKind::MATERIAL ? "show materials" : "show other");
    }
    // Logs first row and row count as "2+1". The list kind is dropped here; showListView is the
    // call that records it.
    void selectListRows(UndoListKind, int firstRow, int count) override {
        calls.push_back("select " + std::to_string(firstRow) + "+" + std::to_string(count));
    }
    MorProject * project = nullptr;
    std::vector<std::string> calls;
};

class MaterialUndo : public ::testing::Test {
protected:
    // The tests address materials by fixed positions 0 to 3, so a project with another number of
    // materials stops the test here instead of failing later with an index out of range.
    void SetUp() override {
        std::string err;
        const std::string path = std::string(MORVENA_SOURCE_DIR) + "/examples/projects/BrickWall_InteriorInsulation.qpj";
        ASSERT_EQ(0, project.read(ZBL::Path(path), err)) << err;
        ASSERT_EQ(4u, project.materials.size());
        views.project = &project;
    }
    // Writes the project as it stands to a new file in the temporary folder and returns the
    // content. The counter gives p1.qpj, p2.qpj and so on, so an earlier result is not
    // overwritten. Comparing whole files also catches side effects on parts of the project a test
    // does not look at.
    std::string bytes() {
        const std::string file = tmp.file("p" + std::to_string(++m_count) + ".qpj");
        project.write(ZBL::Path(file));
        return test_support::readFile(file);
    }
    /*! Undo gives \a before, redo \a after, twice. */
    void roundTrips(UndoAction * action, const std::string & before, const std::string & after) {
        // The project must already be in the "after" state here: the first step below is an undo,
        // and add() is not expected to carry out the change. The action comes from new and the
        // tests do not delete it after this call.
        manager.add(action);
        // The second round shows that a redo leaves the action able to undo again; an action that
        // gave away its stored data in the first round would fail here.
        for (int round = 0; round < 2; ++round) {
            manager.undo();
            EXPECT_EQ(before, bytes()) << round;
            manager.redo();
            EXPECT_EQ(after, bytes()) << round;
        }
    }
    // Declared first, so it is constructed before the project and the manager and destroyed after
    // them; messages from loading the project already go to this capture.
    test_support::MessageCapture quiet{&test_support::SilentHandler::instance()};
    test_support::TempFolder tmp;
    MorProject project;
    FakeListViews views;
    UndoListManager manager;
    int m_count = 0;
};

} // namespace

TEST_F(MaterialUndo, RemovalOfScatteredRowsWithTheirAssignments) {
    // Each material is stored with its position from before the removal, which is what undo needs
    // to put the two back into separate places.
    const std::string before = bytes();
    // rows 2 and 4 of the view: positions 1 and 3
    UndoRemoveMaterial::Materials removed = {{project.materials[1], 1}, {project.materials[3], 3}};
    UndoRemoveMaterial::Assignments assignments;
    MorAssignments kept;
    // Splits the assignments into those that refer to one of the two removed materials and the
    // rest. The index i is the place in the full list, not in the shortened one, so undo can
    // restore the old order.
    for (unsigned int i = 0; i < project.assignments.size(); ++i) {
        const MorSelection & s = project.assignments[i];
        if (s.type == MorSelection::MATERIAL &&
            (s.name == removed[0].first.name() || s.name == removed[1].first.name()))
            assignments.emplace_back(s, i);
        else
            kept.push_back(s);
    }
    ASSERT_EQ(2u, assignments.size());
    // The higher position goes first. Erasing position 1 first would leave three materials, and
    // begin() + 3 would then be the end iterator, which must not be erased.
    project.materials.erase(project.materials.begin() + 3);
    project.materials.erase(project.materials.begin() + 1);
    project.assignments = kept;
    const std::string after = bytes();
    auto * action = new UndoRemoveMaterial(views, removed, assignments);
    EXPECT_EQ("Remove materials 'Solid clay brick'...'Gypsum plasterboard'", action->description);
    roundTrips(action, before, after);
    // The last logged call comes from the final redo. The selection starts at row 2, the row of
    // position 1, where the first removed material stood.
    EXPECT_EQ("select 2+1", views.calls.back());
    manager.undo();
    // Undo selects as many rows as materials came back, counted from the first one: 2+2 covers
    // rows 2 and 3, although the materials return to rows 2 and 4.
    EXPECT_EQ("select 2+2", views.calls.back());
    EXPECT_TRUE(project.isModified());

    // With one material the text uses the singular and one name; with several it names the first
    // and the last. This action is not added to the manager, only its description is read.
    UndoRemoveMaterial one(views, {{project.materials[0], 0}}, {});
    EXPECT_EQ("Remove material 'Lime plaster'", one.description);
}

TEST_F(MaterialUndo, EditRenamesTheAssignmentsBack) {
    const std::string before = bytes();
    // A copy, not a reference: the next lines overwrite the material in place, and the action
    // needs the old state.
    const MaterialDescription old = project.materials[1];
    project.materials[1].setName("Brick");
    project.materials[1].m_paraStorage[MM::Material::MP_RHO].value = 1750;
    // Assignments refer to a material by name, so they have to follow the new name. The undo must
    // reverse this too, or the bytes would differ in the assignments even with the material
    // restored.
    AssignmentsListModel::renameMaterialAssignments(project.assignments, old.name(), "Brick");
    const std::string after = bytes();
    // Gets the old material and its position; the new state is already in the project, and the
    // redo check proves that the action can bring it back after an undo.
    auto * action = new UndoChangeMaterial(views, old, 1);
    EXPECT_EQ("Edit material 'Solid clay brick'", action->description);
    roundTrips(action, before, after);
    EXPECT_EQ("select 2+1", views.calls.back());
    // The call before the last one: the material view has to be shown before the row is selected
    // in it.
    EXPECT_EQ("show materials", views.calls[views.calls.size() - 2]);

    // Position 9 lies outside the four materials, so undo has to report false instead of accessing
    // the list.
    UndoChangeMaterial outside(views, old, 9);
    EXPECT_FALSE(outside.undo());
}

TEST_F(MaterialUndo, InsertOfACopy) {
    const std::string before = bytes();
    MaterialDescription copy = project.materials[1];
    copy.setName("Solid clay brick [2]");
    copy.makeEmbedded();
    // Position 2 places the copy directly behind its source at position 1 and moves the former
    // materials 2 and 3 up by one.
    project.materials.insert(project.materials.begin() + 2, copy);
    const std::string after = bytes();
    auto * action = new UndoInsertMaterial(views, copy, 2);
    EXPECT_EQ("Insert material 'Solid clay brick [2]'", action->description);
    roundTrips(action, before, after);
    // the list became shorter than the position: undo refuses
    UndoInsertMaterial late(views, copy, 7);
    EXPECT_FALSE(late.undo());
}

// --- the dialogs, offscreen ------------------------------------------------------

namespace {

const std::string EXAMPLES = std::string(MORVENA_SOURCE_DIR) + "/examples";

/*! The settings with the example materials as program database, scripted
    boxes and forms, and the 1D example as the open project. */
class MaterialDialogs : public MaterialUndo {
protected:
    // The base class is constructed first, so tmp exists when the settings are placed in its
    // folder. The config receives the address of the store, which is why store is declared before
    // config.
    MaterialDialogs() :
        store("\\Software\\ZBL\\Morvena 5.9", tmp.str()),
        config(&store, ZBL::Path(tmp.str()))
    {
        config.setPlaceholderPath(PathPlaceholders::MATERIALS, ZBL::Path(EXAMPLES + "/materials"));
        // This folder does not exist yet; the test of the user database creates it.
        config.setPlaceholderPath(PathPlaceholders::USER_MATERIALS, ZBL::Path(tmp.str() + "/user"));
        PLATFORM::GuiServices::setMessageBoxes(&boxes);
        MaterialEditorServices::setRunner(&runner);
        SimServices::setConfig(&config);
    }
    void SetUp() override {
        // Has to come first, since it loads the project that currentProject is then pointed at.
        MaterialUndo::SetUp();
        currentProject = &project;
    }
    // The global pointers refer to members of this object, so they are cleared before the members
    // are destroyed; otherwise the next test or the shutdown would find dangling pointers.
    ~MaterialDialogs() override {
        currentProject = nullptr;
        MaterialEditorServices::setRunner(nullptr);
        SimServices::setConfig(nullptr);
        PLATFORM::GuiServices::setMessageBoxes(nullptr);
    }
    /*! What the materials view does with the editor's answer. */
    void takeEdit(TMorMatEditForm & form, int answer, unsigned int index) {
        if (answer == 0)
            return;
        // Copied before the slot is overwritten; the old name is needed for the assignments and
        // the whole old material for the undo action.
        const MaterialDescription before = project.materials[index];
        project.materials[index] = form.editedMaterial();
        AssignmentsListModel::renameMaterialAssignments(project.assignments, before.name(),
                                                        project.materials[index].name());
        manager.add(new UndoChangeMaterial(views, before, index));
        project.setModified(true);
    }
    PLATFORM::IniSettingsStore store;
    MorConfig config;
    PLATFORM::ScriptedMessageBoxes boxes;
    PLATFORM::ScriptedModalRunner runner;
};

} // namespace

TEST_F(MaterialDialogs, EditingTheBrickChangesTheProjectAndUndoRestoresIt) {
    const std::string before = bytes();
    TMorMatEditForm form;
    // The script is only stored here and runs inside showMaterial below. An ASSERT in it leaves
    // just the lambda, not the test.
    runner.script([&](PLATFORM::ModalForm &) {
        EXPECT_EQ("Edit material - [Solid clay brick]", form.windowTitle().toStdString());
        EXPECT_FALSE(form.ButtonOk->isEnabled());
        ASSERT_TRUE(form.selectNode("RHO"));
        EXPECT_EQ(form.frm_parameter, form.currentPage());
        // Typing enables Modify but not OK; OK becomes available after modify() has put the input
        // into the edited material, and the asterisk in the title then marks the change.
        form.frm_parameter->edt_parameter->setText("1750");
        EXPECT_TRUE(form.btn_Modify->isEnabled());
        EXPECT_FALSE(form.ButtonOk->isEnabled());
        form.modify();
        EXPECT_TRUE(form.ButtonOk->isEnabled());
        EXPECT_EQ("Edit material - [Solid clay brick]*", form.windowTitle().toStdString());
        ASSERT_TRUE(form.selectNode("Kl(Thetal)"));
        QTableWidget * t = form.frm_functions->strngrd_values;
        ASSERT_GE(t->rowCount(), 3);
        // Row 1 of the table is the point with index 1 and column 1 its y value, which is read
        // back below as y()[1].
        t->item(1, 1)->setText("-15.5");
        EXPECT_TRUE(form.btn_Modify->isEnabled());
        form.modify();
        form.closeWith(PLATFORM::mrOk);
    });
    boxes.answer(PLATFORM::mrOk); // the material file becomes part of the project file
    const int answer = form.showMaterial(project.materials[1], true);
    // The answers checked in these tests are 0 for no change or cancel, 1 for the colour, 2 for
    // the name, 3 for material data and 4 for a missing file. Two data changes were made here, yet
    // the set holds the single state 3.
    EXPECT_EQ(3, answer);
    EXPECT_EQ((std::set<int>{3}), form.modificationStates());
    // One message although modify() ran twice, and the file path is empty afterwards because the
    // material now belongs to the project file.
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("The material data will be saved into your project file!", boxes.calls[0].text);
    EXPECT_EQ("", form.editedMaterial().filePath().str());
    // Up to here the editor worked on its own copy; this step brings the change into the project
    // and the undo list.
    takeEdit(form, answer, 1);
    EXPECT_DOUBLE_EQ(1750, project.materials[1].m_paraStorage[MM::Material::MP_RHO].value);
    EXPECT_DOUBLE_EQ(-15.5, project.materials[1].m_moistureTransport[0].functions[0].y()[1]);
    const std::string after = bytes();
    EXPECT_NE(before, after);
    manager.undo();
    EXPECT_EQ(before, bytes());
    manager.redo();
    EXPECT_EQ(after, bytes());
}

TEST_F(MaterialDialogs, RescalingWithAParameterThatIsNoNumberShowsAConvertErrorAndWritesNothing) {
    const std::string before = bytes();
    TMorMatEditForm form;
    runner.script([&](PLATFORM::ModalForm &) {
        ASSERT_TRUE(form.selectNode("Kl(Thetal)"));
        Tfrm_materialEditFunctionsEdit * page = form.frm_functions;
        EXPECT_EQ(page, form.currentPage());
        ASSERT_TRUE(page->chk_formula->isEnabled());
        // The check box switches the rescaling on and with it the parameter field that receives
        // the bad text.
        page->chk_formula->click();
        EXPECT_TRUE(page->edt_parameter->isEnabled());
        page->edt_parameter->setText("abc");
        // Queued before modify(), because the error box is opened and answered within that call.
        boxes.answer(PLATFORM::mrOk);
        form.modify();
        ASSERT_EQ(1u, boxes.calls.size());
        EXPECT_EQ("Convert error", boxes.calls[0].caption);
        EXPECT_EQ("'abc' is not a valid floating point value", boxes.calls[0].text);
        EXPECT_EQ(PLATFORM::mbOK, boxes.calls[0].buttons);
        EXPECT_FALSE(form.ButtonOk->isEnabled());  // nothing applied
        form.closeWith(PLATFORM::mrCancel);
    });
    EXPECT_EQ(0, form.showMaterial(project.materials[1], true));
    // Proves that the script was really run; without this check, expectations inside a script that
    // was never started would go unnoticed.
    EXPECT_EQ(0u, runner.pendingScripts());
    EXPECT_EQ(before, bytes());
}

TEST_F(MaterialDialogs, EditorAnswersColourAndNameChanges) {
    TMorMatEditForm form;
    runner.script([&](PLATFORM::ModalForm &) {
        EXPECT_EQ(form.frm_general, form.currentPage()); // the root's page
        // Replaces the colour dialog by a function with a fixed result. The colour has blue 3,
        // which is the value checked after the dialog has closed.
        form.frm_general->chooseColor = [](const QColor &) { return QColor(1, 2, 3); };
        form.frm_general->colorClicked();
        EXPECT_TRUE(form.ButtonOk->isEnabled());
        form.closeWith(PLATFORM::mrOk);
    });
    EXPECT_EQ(1, form.showMaterial(project.materials[0], true));
    EXPECT_EQ((std::set<int>{1}), form.modificationStates());
    EXPECT_EQ(3, form.editedMaterial().color().blue);

    runner.script([&](PLATFORM::ModalForm &) {
        // The same form is shown again with the unchanged project material. OK is disabled and the
        // state set below holds just 2, so the colour change of the first run is not carried over.
        EXPECT_FALSE(form.ButtonOk->isEnabled());
        form.frm_general->edt_materialNameOrg->setText("Plaster");
        // QLineEdit does not emit editingFinished on setText, so the signal is sent by hand to act
        // like leaving the field.
        emit form.frm_general->edt_materialNameOrg->editingFinished();
        EXPECT_EQ("Plaster", form.editedMaterial().name()); // at once, without Modify
        EXPECT_TRUE(form.ButtonOk->isEnabled());
        form.closeWith(PLATFORM::mrOk);
    });
    EXPECT_EQ(2, form.showMaterial(project.materials[0], true));
    EXPECT_EQ((std::set<int>{2}), form.modificationStates());
    EXPECT_EQ("Plaster", form.editedMaterial().name());

    runner.closeWith(PLATFORM::mrCancel);
    EXPECT_EQ(0, form.showMaterial(project.materials[0], true));
    // Colour and name changes do not bring up the message about saving into the project file; that
    // one belongs to data changes.
    EXPECT_TRUE(boxes.calls.empty());

    // a file that does not exist, and no project
    EXPECT_EQ(4, form.showMaterialFile(ZBL::Path(tmp.str() + "/none.m6"), true));
    // The file exists this time, so the answer 0 comes from the missing project and not from the
    // path.
    currentProject = nullptr;
    EXPECT_EQ(0, form.showMaterialFile(ZBL::Path(EXAMPLES + "/materials/Brick_1.m6"), true));
}

TEST_F(MaterialDialogs, InspectorLogReceivesTheModelsMessages) {
    TMorMatEditForm form;
    runner.script([&](PLATFORM::ModalForm &) {
        // Messages of the model go to the current message handler. The editor puts its own
        // receiver there, so they appear in its log between the start and the success line.
        form.testInitialise();
        const QString log = form.MemoMatInspectLog->toPlainText();
        EXPECT_TRUE(log.startsWith("*** Test-Initializing material ***"));
        EXPECT_TRUE(log.contains("Preparing material"));
        EXPECT_TRUE(log.contains("*** Test-Initialization successful ***"));
        form.closeWith(PLATFORM::mrCancel);
    });
    form.showMaterial(project.materials[1], true);
    // the editor's receiver is no longer current
    ZBL::MessageHandlerRegistry & reg = ZBL::MessageHandlerRegistry::instance();
    // After the dialog the handler of the fixture must be current again, or later messages would
    // go to a receiver of the closed editor.
    EXPECT_EQ(&quiet, reg.currentHandler);
}

TEST(ChartRegistry, KeysChartsAndPanels) {
    ChartInfoManager charts;
    // Unknown keys are answered with null or false and do not create an entry, as the count of two
    // after the two additions confirms.
    EXPECT_EQ(nullptr, charts.chart("nope"));
    EXPECT_EQ(nullptr, charts.chartInfo("nope"));
    EXPECT_FALSE(charts.showChart("nope", true, nullptr));
    EXPECT_FALSE(charts.setFunction("nope", nullptr));
    charts.addChart("Kl(Thetal)", "first");
    // Keys are case sensitive, so this is a second chart and not a replacement of the first.
    charts.addChart("kl(Thetal)", "other case");
    ASSERT_EQ(2u, charts.entries().size());
    ZBL::LinearSpline table;
    EXPECT_TRUE(charts.setFunction("Kl(Thetal)", &table));
    EXPECT_TRUE(charts.chartInfo("Kl(Thetal)")->hasFunction);
    // Adding an existing key reuses its entry: the count stays at 2, the title is replaced and the
    // function assigned before is dropped.
    charts.addChart("Kl(Thetal)", "second");
    EXPECT_EQ(2u, charts.entries().size());
    EXPECT_EQ("second", charts.chartInfo("Kl(Thetal)")->title);
    EXPECT_FALSE(charts.chartInfo("Kl(Thetal)")->hasFunction);
    // The return value tells whether the key is known, not whether a function is set, so null
    // gives true and clears the flag.
    EXPECT_TRUE(charts.setFunction("Kl(Thetal)", nullptr));
    EXPECT_FALSE(charts.chartInfo("Kl(Thetal)")->hasFunction);
    // hiding a chart without parent
    EXPECT_FALSE(charts.showChart("Kl(Thetal)", false, nullptr));
    EXPECT_FALSE(charts.chart("Kl(Thetal)")->isVisible());
    // two charts in one panel: hiding one leaves the other
    QWidget panel;
    EXPECT_TRUE(charts.showChart("Kl(Thetal)", true, &panel));
    EXPECT_TRUE(charts.showChart("kl(Thetal)", true, &panel));
    EXPECT_TRUE(charts.showChart("Kl(Thetal)", false, nullptr));
    // Hiding takes the chart out of the panel and does not just make it invisible, while the other
    // chart keeps its parent.
    EXPECT_EQ(nullptr, charts.chart("Kl(Thetal)")->parentWidget());
    EXPECT_EQ(&panel, charts.chart("kl(Thetal)")->parentWidget());
    // Takes the last chart out of the panel before the panel goes out of scope.
    charts.showChart("kl(Thetal)", false, nullptr);
    ChartInfo * e = charts.chartInfo("Kl(Thetal)");
    e->updateSeries();
    EXPECT_EQ(0u, e->series->count());
    // The series is built from both lists when updateSeries() is called: no points while they are
    // empty, two points for the two pairs here.
    e->xValues = {1, 2};
    e->yValues = {3, 4};
    e->updateSeries();
    EXPECT_EQ(2u, e->series->count());
}

TEST(ChartRegistry, LogAxisLabelsAtDecadesOnly) {
    const std::vector<std::pair<double, std::string>> cases = {
        {1, "1"}, {2, ""}, {5, ""}, {10, "10"}, {20, ""}, {50, ""}, {100, "100"}, {0, "0"}, {-3, "0"}, {1e-3, "0.001"}};
    for (const auto & c : cases)
        EXPECT_EQ(c.second, Tfrm_MaterialAdditionalViewer::logAxisLabel(c.first)) << c.first;
}

TEST_F(MaterialDialogs, ViewerEditsACopyAndKeepsItsSlots) {
    MaterialDescription brick = project.materials[1];
    brick.m_paraStorage[MM::Material::MP_THETA_POR].value = 0.4;
    brick.m_paraStorage[MM::Material::MP_THETA_EFF].value = 0.35;
    {
        Tfrm_MaterialAdditionalViewer viewer;
        ASSERT_TRUE(viewer.setMaterial(&brick));
        EXPECT_EQ("Thetal(pC)", viewer.cbb_chart[0]->currentText().toStdString());
        EXPECT_EQ(viewer.pnl_chart[0], viewer.charts.chart("Thetal(pC)")->parentWidget());
        viewer.edt_Porosity->setText("0.3");
        // setText alone does not take the value over; editExit() does what leaving the field would
        // do. The effective content is scaled with the porosity: 0.35 * 0.3 / 0.4 = 0.2625.
        viewer.editExit(viewer.edt_Porosity);
        EXPECT_NEAR(0.2625, viewer.material()->m_paraStorage[MM::Material::MP_THETA_EFF].value, 1e-12);
        EXPECT_DOUBLE_EQ(0.35, brick.m_paraStorage[MM::Material::MP_THETA_EFF].value); // the original is untouched
        viewer.edt_Lambda->setText("-1");
        viewer.editExit(viewer.edt_Lambda);
        // A negative conductivity is refused and the field returns to the stored value.
        EXPECT_EQ("0.75", viewer.edt_Lambda->text().toStdString());
        viewer.edt_Density->setText("1000");
        viewer.editExit(viewer.edt_Density);
        EXPECT_DOUBLE_EQ(1800, viewer.material()->m_paraStorage[MM::Material::MP_RHO].value);
        EXPECT_TRUE(viewer.changed());
        // Until this call the changes exist in the copy held by the viewer; writeBack() transfers
        // them to the given material.
        viewer.writeBack(brick);
        EXPECT_NEAR(0.2625, brick.m_paraStorage[MM::Material::MP_THETA_EFF].value, 1e-12);
        // a choice of the middle slot
        viewer.cbb_chart[1]->setCurrentText("Kl(pC)");
        viewer.updateChartSlots();
    }
    Tfrm_MaterialAdditionalViewer second;
    MaterialDescription tight = project.materials[1];
    tight.m_identification.flags = MM::MaterialIdentification::VAPOR_TIGHT;
    ASSERT_TRUE(second.setMaterial(&tight));
    EXPECT_EQ("Kl(pC)", second.cbb_chart[1]->currentText().toStdString());
    std::set<std::string> offered;
    // Starts at 1, so the first item of the list is left out of the comparison. Collecting into a
    // set makes the order of the items irrelevant. A vapour tight material is offered just the two
    // functions named below.
    for (int i = 1; i < second.cbb_chart[0]->count(); ++i)
        offered.insert(second.cbb_chart[0]->itemText(i).toStdString());
    EXPECT_EQ((std::set<std::string>{"lambda(T)", "Kg(Thetal)"}), offered);
    // The keys are static and would carry the choice made here into later tests of the same
    // process.
    Tfrm_MaterialAdditionalViewer::slotKeys[1] = "Thetal(RH)";
}

TEST_F(MaterialDialogs, CalculatorAndExportDialogs) {
    // A default material has no moisture storage. The calculator then sends a message and returns
    // false before a form reaches the runner.
    MaterialDescription none;
    TmaterialFunctionsCalculator refused(none);
    test_support::MessageCapture capture;
    EXPECT_FALSE(refused.showCalculator());
    ASSERT_EQ(1u, capture.entries.size());
    EXPECT_EQ("No moisture storage. Calculator not possible", capture.entries[0].text);
    EXPECT_EQ("[TmaterialFunctionsCalculator::show]", capture.entries[0].functionId);
    EXPECT_TRUE(runner.forms.empty());

    TmaterialFunctionsCalculator calc(project.materials[1]);
    // Sets up the fields without running the dialog modally, so that the test can work on them
    // directly.
    ASSERT_TRUE(calc.prepare());
    calc.edits[MaterialCalculatorModel::REL_HUM]->setText("50");
    calc.editExit(MaterialCalculatorModel::REL_HUM);
    EXPECT_EQ("-9.38542e+07", calc.edits[MaterialCalculatorModel::PC]->text().toStdString());
    calc.edits[MaterialCalculatorModel::LG_PC]->setText("13");
    // The entry 13 is not taken over: the capillary pressure stays at the value that belongs to 50
    // % relative humidity.
    calc.editExit(MaterialCalculatorModel::LG_PC);
    EXPECT_EQ("-9.38542e+07", calc.edits[MaterialCalculatorModel::PC]->text().toStdString());

    // The export folder is derived from the project file, wall.qpj giving wall.materials, so this
    // path keeps the output in the temporary folder. Below it, the material name forms a folder
    // with underscores for the spaces.
    project.projectFile = ZBL::Path(tmp.str() + "/wall.qpj");
    MaterialDescription brick = project.materials[1];
    brick.m_identification.flags = MM::MaterialIdentification::VAPOR_TIGHT;
    Tfrm_materialFunctionsKurvex dialog;
    runner.script([&](PLATFORM::ModalForm &) {
        EXPECT_TRUE(dialog.btn_create->isEnabled());
        EXPECT_FALSE(dialog.boxes["Thetal(pC)"]->isEnabled());
        EXPECT_TRUE(dialog.boxes["Kg(Thetal)"]->isEnabled());
        dialog.boxes["lambda(T)"]->setChecked(true);
        boxes.answer(PLATFORM::mrOk);
        // The script does not close the dialog itself; the result OK is expected after create()
        // has written the files and its message was answered.
        dialog.create(project.projectFile);
    });
    EXPECT_EQ(PLATFORM::mrOk, dialog.setMaterialAndShow(&brick));
    EXPECT_TRUE(std::filesystem::exists(tmp.str() + "/wall.materials/Solid_clay_brick/lambda(T).out"));
    ASSERT_EQ(1u, boxes.calls.size());
    // Position 0 means that the text starts with this sentence; the directory after it depends on
    // the temporary folder.
    EXPECT_EQ(0u, boxes.calls[0].text.find("Data files for material functions were created in directory:\n"));
}

TEST_F(MaterialDialogs, EnterTakesAnInputOverAndKeepsTheCaretInItsField) {
    // Keyboard focus needs an active window, so the test waits for it. The result is false after a
    // timeout, and the callers then stop.
    const auto activate = [](QWidget & w) {
        w.show();
        w.activateWindow();
        return QTest::qWaitForWindowActive(&w);
    };
    // Sends real key events instead of calling editExit(), so the handling of Enter in the dialog
    // is part of the test. The old text is selected first and is replaced by the typing.
    const auto typeAndEnter = [](QLineEdit * edit, const char * text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    };

    // the calculator: the other states follow, the dialog stays open
    TmaterialFunctionsCalculator calc(project.materials[1]);
    ASSERT_TRUE(calc.prepare());
    ASSERT_TRUE(activate(calc));
    QLineEdit * rh = calc.edits[MaterialCalculatorModel::REL_HUM];
    typeAndEnter(rh, "50");
    EXPECT_EQ("-9.38542e+07", calc.edits[MaterialCalculatorModel::PC]->text().toStdString());
    EXPECT_TRUE(rh->hasFocus());
    EXPECT_TRUE(calc.isVisible());
    // Enter must not press a default button: the result is still none and the window is still
    // visible.
    EXPECT_EQ(PLATFORM::mrNone, calc.modalResult());
    calc.hide();

    // the function viewer: the porosity is stored at once
    MaterialDescription brick = project.materials[1];
    brick.m_paraStorage[MM::Material::MP_THETA_POR].value = 0.4;
    brick.m_paraStorage[MM::Material::MP_THETA_EFF].value = 0.35;
    Tfrm_MaterialAdditionalViewer viewer;
    ASSERT_TRUE(viewer.setMaterial(&brick));
    ASSERT_TRUE(activate(viewer));
    typeAndEnter(viewer.edt_Porosity, "0.3");
    EXPECT_NEAR(0.2625, viewer.material()->m_paraStorage[MM::Material::MP_THETA_EFF].value, 1e-12);
    EXPECT_TRUE(viewer.edt_Porosity->hasFocus());
    EXPECT_TRUE(viewer.isVisible());
    viewer.hide();

    // the editor's name: taken over at once, OK possible, the editor open
    TMorMatEditForm form;
    runner.script([&](PLATFORM::ModalForm &) {
        ASSERT_TRUE(activate(form));
        ASSERT_EQ(form.frm_general, form.currentPage());
        typeAndEnter(form.frm_general->edt_materialNameOrg, "Plaster");
        EXPECT_EQ("Plaster", form.editedMaterial().name());
        EXPECT_TRUE(form.ButtonOk->isEnabled());
        EXPECT_TRUE(form.frm_general->edt_materialNameOrg->hasFocus());
        EXPECT_EQ(PLATFORM::mrNone, form.modalResult());
        form.closeWith(PLATFORM::mrOk);
    });
    EXPECT_EQ(2, form.showMaterial(project.materials[0], true));
    EXPECT_EQ("Plaster", form.editedMaterial().name());
}

TEST_F(MaterialDialogs, DatabaseBrowserFiltersSortsAndAdds) {
    TMorMaterialListForm form;
    std::vector<std::string> added;
    runner.script([&](PLATFORM::ModalForm &) {
        EXPECT_EQ("Material Database - " + EXAMPLES + "/materials", form.windowTitle().toStdString());
        // Row 1 of the grid shows the sort direction of the name column, and the click in the next
        // line reverses it.
        EXPECT_EQ("a-z", form.strngrd_materials->item(1, 1)->text().toStdString());
        form.cellClicked(0, 1);
        EXPECT_EQ("z-a", form.strngrd_materials->item(1, 1)->text().toStdString());
        // A key pressed in the grid goes into the name filter. The rows left must contain the
        // letter in column 1, in either case; a negative find result would mean no match.
        form.gridKey("b");
        EXPECT_EQ("b", form.EditNameFilter->text().toStdString());
        for (std::size_t i = 0; i < form.list.shown.size(); ++i)
            EXPECT_GE(ZBL::string_nocase_find(form.list.rowTexts(i)[1], "b"), 0);
        ASSERT_FALSE(form.list.shown.empty());
        // Rows 0 and 1 belong to the heading, so row 2 is the first material. With row 0 selected,
        // the second addClicked() shows the message and adds nothing, which leaves one path in the
        // list.
        form.strngrd_materials->setCurrentCell(2, 0);
        form.addClicked();
        form.strngrd_materials->setCurrentCell(0, 0);
        boxes.answer(PLATFORM::mrOk);
        form.addClicked();
        form.cbb_languageChange->setCurrentIndex(1);
        EXPECT_EQ(0, form.windowTitle().indexOf("Materialdatenbank - "));
        form.cbb_languageChange->setCurrentIndex(0);
        form.closeWith(PLATFORM::mrOk);
    });
    EXPECT_TRUE(form.showForMaterials([&](const std::string & path) { added.push_back(path); }));
    ASSERT_EQ(1u, added.size());
    // The path is passed on with the placeholder in front instead of the absolute folder, so it
    // does not depend on where the database is located.
    EXPECT_EQ(0u, added[0].find("$(MATERIALS_DIR)/"));
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("Please select material file!", boxes.calls[0].text);
}

TEST_F(MaterialDialogs, ImportDialogReturnsTheSelectedPaths) {
    TMorMatImportForm form;
    runner.script([&](PLATFORM::ModalForm &) {
        ASSERT_GT(form.TreeView->topLevelItemCount(), 0);
        boxes.answer(PLATFORM::mrOk);
        // OK without a selection shows the message and is refused, so the dialog stays open and
        // the script can go on.
        EXPECT_FALSE(form.closeWith(PLATFORM::mrOk)); // nothing selected
        QTreeWidgetItem * category = form.TreeView->topLevelItem(0);
        ASSERT_GT(category->childCount(), 0);
        category->setSelected(true);
        // The flag Select adds the child to the selection; the category selected before stays
        // selected.
        form.TreeView->setCurrentItem(category->child(0), 0, QItemSelectionModel::Select);
        EXPECT_FALSE(form.ButtonEdit->isEnabled()); // a category and an entry
        form.closeWith(PLATFORM::mrOk);
    });
    EXPECT_EQ(PLATFORM::mrOk, runner.run(form));
    // Two items are selected, but a category has no file and adds no path.
    ASSERT_EQ(1u, form.selectedFiles.size());
    EXPECT_EQ(0u, form.selectedFiles[0].find(EXAMPLES + "/materials/"));
    EXPECT_EQ("Please select material file!", boxes.calls[0].text);
}

TEST_F(MaterialDialogs, ImportDialogBrowseWritesTheChosenFileIntoThePathField) {
    PLATFORM::ScriptedFileDialogs dialogs;
    // This service is not reset by the fixture. As dialogs is a local object, the pointer is
    // cleared at the end of the test.
    PLATFORM::GuiServices::setFileDialogs(&dialogs);
    TMorMatImportForm form;
    runner.script([&](PLATFORM::ModalForm &) {
        EXPECT_FALSE(form.ButtonBrowse->isEnabled());   // from the first show on
        form.EditMatFile->setText(QString::fromStdString(tmp.str() + "/old/brick.mat"));
        const std::string chosen = EXAMPLES + "/materials/Spruce_4.m6";
        dialogs.choose({ chosen });
        form.ButtonBrowseClick();
        ASSERT_EQ(1u, dialogs.calls.size());
        EXPECT_EQ(PLATFORM::FileDialogs::Kind::OpenFile, dialogs.calls[0].first);   // existing files only
        const PLATFORM::FileDialogOptions & o = dialogs.calls[0].second;
        EXPECT_EQ("Select Material File", o.title);
        EXPECT_EQ("Morvena Material Files (*.mat)|*.mat|All Files|*.*", o.filter);
        EXPECT_EQ("mat", o.defaultExt);
        // The start folder is the directory part of the text in the field, with the trailing
        // slash. For the bare name further down it is empty.
        EXPECT_EQ(tmp.str() + "/old/", o.initialDir);
        EXPECT_EQ(chosen, form.EditMatFile->text().toStdString());

        // cancelled: the field keeps its text; a bare name starts nowhere in particular
        form.EditMatFile->setText("brick.mat");
        dialogs.cancel();
        form.ButtonBrowseClick();
        ASSERT_EQ(2u, dialogs.calls.size());
        EXPECT_EQ("", dialogs.calls[1].second.initialDir);
        EXPECT_EQ("brick.mat", form.EditMatFile->text().toStdString());
        form.closeWith(PLATFORM::mrCancel);
    });
    EXPECT_EQ(PLATFORM::mrCancel, runner.run(form));
    PLATFORM::GuiServices::setFileDialogs(nullptr);
}

TEST_F(MaterialDialogs, ViewerChangesReachTheEditorOnlyWithOk) {
    TMorMatEditForm form;
    auto viewerScript = [&](int result) {
        // result is captured by value, because the script runs after viewerScript has returned and
        // a reference to its parameter would be invalid by then. The cast throws if another form
        // than the viewer is opened.
        runner.script([&, result](PLATFORM::ModalForm & f) {
            auto & viewer = dynamic_cast<Tfrm_MaterialAdditionalViewer &>(f);
            viewer.edt_MyDry->setText("20");
            viewer.editExit(viewer.edt_MyDry);
            viewer.closeWith(result);
        });
    };
    runner.script([&](PLATFORM::ModalForm &) {
        // Queued from within the running script of the editor: the click in the next line opens
        // the viewer as a nested dialog, which takes this second script.
        viewerScript(PLATFORM::mrCancel);
        form.btn_ExternalEditor->click();
        EXPECT_DOUBLE_EQ(12, form.editedMaterial().m_paraTransport[MM::Material::MP_MEW].value);
        EXPECT_FALSE(form.ButtonOk->isEnabled());
        form.closeWith(PLATFORM::mrOk);
    });
    // The editor was closed with OK, but the cancelled viewer left nothing changed, so the answer
    // is still 0.
    EXPECT_EQ(0, form.showMaterial(project.materials[1], true));

    runner.script([&](PLATFORM::ModalForm &) {
        viewerScript(PLATFORM::mrOk);
        form.btn_ExternalEditor->click();
        EXPECT_DOUBLE_EQ(20, form.editedMaterial().m_paraTransport[MM::Material::MP_MEW].value);
        EXPECT_TRUE(form.ButtonOk->isEnabled());
        form.closeWith(PLATFORM::mrCancel);
    });
    EXPECT_EQ(0, form.showMaterial(project.materials[1], true)); // Cancel drops it all
    EXPECT_DOUBLE_EQ(12, project.materials[1].m_paraTransport[MM::Material::MP_MEW].value);
}

TEST_F(MaterialDialogs, GeneralPageModifyKeepsTheDisplayName) {
    TMorMatEditForm form;
    runner.script([&](PLATFORM::ModalForm &) {
        form.frm_general->edt_nameEnglish->setText("Clay brick");
        emit form.frm_general->edt_nameEnglish->editingFinished();
        EXPECT_TRUE(form.btn_Modify->isEnabled());
        form.modify();
        // The root of the tree keeps showing the display name; the English name appears in a node
        // of its own.
        EXPECT_EQ("Solid clay brick", form.TreeMatData->topLevelItem(0)->text(0).toStdString());
        EXPECT_TRUE(form.selectNode("NAME:English = Clay brick"));
        // Goes back to the root, whose page holds the name field, after selectNode() moved to
        // another node. clear() emits no editingFinished, so it is modify() that meets the empty
        // name.
        form.TreeMatData->setCurrentItem(form.TreeMatData->topLevelItem(0));
        form.frm_general->edt_materialNameOrg->clear();
        boxes.answer(PLATFORM::mrOk);
        form.modify(); // an empty name is refused
        EXPECT_EQ("Material name must be given!", boxes.calls.back().text);
        form.closeWith(PLATFORM::mrCancel);
    });
    form.showMaterial(project.materials[1], true);
}

TEST_F(MaterialDialogs, UserDatabaseEditsAreSavedAfterAQuestion) {
    const std::string userFolder = tmp.str() + "/user";
    std::filesystem::create_directories(userFolder);
    // Works on a copy, so that saving does not change the example material.
    std::filesystem::copy_file(EXAMPLES + "/materials/Spruce_4.m6", userFolder + "/Spruce_4.m6");
    // The import dialog edits through this global form, so it has to exist before editClicked().
    // The test owns it and sets the pointer to null after deleting it.
    MorMatEditForm = new TMorMatEditForm;
    TMorMatImportForm form;
    form.ComboBoxMatDB->setCurrentIndex(2);
    form.refresh();
    ASSERT_EQ(1u, form.list.entries.size());
    form.ComboBoxCategory->setCurrentIndex(0);
    form.updateTreeView();
    form.TreeView->topLevelItem(0)->setSelected(true);
    EXPECT_EQ("Edit material...", form.ButtonEdit->text().toStdString());
    EXPECT_TRUE(form.ButtonTextEdit->isEnabled());
    runner.script([&](PLATFORM::ModalForm &) {
        EXPECT_EQ("Edit material - [Spruce, radial]", MorMatEditForm->windowTitle().toStdString());
        ASSERT_TRUE(MorMatEditForm->selectNode("RHO"));
        MorMatEditForm->frm_parameter->edt_parameter->setText("470");
        MorMatEditForm->modify();
        MorMatEditForm->closeWith(PLATFORM::mrOk);
    });
    // Answers are used in the order they were queued: first the message when the change is
    // applied, then the question about saving after the editor has closed.
    boxes.answer(PLATFORM::mrOk);  // embedded into the project (the editor's rule)
    boxes.answer(PLATFORM::mrYes); // save into the user's file
    form.editClicked();
    delete MorMatEditForm;
    MorMatEditForm = nullptr;
    MM::Material saved;
    // Reads the file again into a new material, so the value checked comes from the disk and not
    // from the editor.
    saved.read(ZBL::Path(userFolder + "/Spruce_4.m6"));
    EXPECT_DOUBLE_EQ(470, saved.m_paraStorage[MM::Material::MP_RHO].value);
    EXPECT_NE(std::string::npos, boxes.calls.back().text.find("Spruce_4.m6"));
}

// The AW page shows the equation of the liquid coefficient the material
// defines: D_L from a diffusivity table, none without a liquid table.
TEST_F(MaterialDialogs, AwPageShowsTheDiffusivityEquationOrNone) {
    struct Case {
        const char * name;
        // Tells which liquid tables the material has in this case: dl fills the diffusivity table,
        // and a false kl empties the conductivity table.
        bool kl, dl;
        const char * picture;   // "" for no picture
    };
    const Case cases[] = {
        { "Dl(Thetal) only", false, true, "FORMULA_DL" },
        { "no liquid table", false, false, "" },
    };
    for (const Case & c : cases) {
        // A copy for each case, so that emptied tables neither reach the project nor the next
        // case.
        MaterialDescription m = project.materials[1];
        ZBL::LinearSpline * table = m.m_moistureTransport[0].functions;
        ZBL::LinearSpline & kl = table[MM::MoistureTransport::F_LGKL_THETA_L];
        // The diffusivity table borrows the points of the conductivity table. This has to happen
        // before kl is cleared, since kl is a reference into the same array and an empty table
        // would be copied otherwise.
        if (c.dl)
            table[MM::MoistureTransport::F_LGDL_THETA_L] = kl;
        if (!c.kl)
            kl.clear();
        TMorMatEditForm form;
        runner.script([&](PLATFORM::ModalForm &) {
            ASSERT_TRUE(form.selectNode("AW"));
            const Tfrm_materialEditParameterEdit * page = form.frm_parameter;
            EXPECT_EQ(c.picture, page->img_formula->property("picture").toString().toStdString()) << c.name;
            // The first character of an empty string is 0, so the comparison means "a picture is
            // expected". isHidden() tells whether the widget itself was hidden, even if its window
            // is not on screen, where isVisible() would be false.
            EXPECT_EQ(*c.picture != 0, !page->img_formula->isHidden()) << c.name;
            EXPECT_EQ(*c.picture != 0, !page->lbl_formulaDescription->isHidden()) << c.name;
            EXPECT_EQ(*c.picture != 0, !page->img_formula->pixmap().isNull()) << c.name;
            form.closeWith(PLATFORM::mrCancel);
        });
        form.showMaterial(m, true);
    }
}
