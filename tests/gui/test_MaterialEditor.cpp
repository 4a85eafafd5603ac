// The material editor in the program: the undo steps of the material list
// on the 1D example (the project's bytes after undo and redo), and the
// editor's dialogs shown offscreen.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/UndoChangeMaterial.h"
#include "gui/UndoInsertMaterial.h"
#include "gui/UndoListManager.h"
#include "gui/UndoListViewHooks.h"
#include "gui/UndoRemoveMaterial.h"
#include "gui/AssignmentsListModel.h"
#include "model/MorProject.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

using namespace MORVENA;

namespace {

// Stands in for the main window's list views and writes down what the undo actions ask for, in
// order. The project pointer is only borrowed from the fixture.
class FakeListViews : public UndoListViewHooks {
public:
    MorProject * openProject() override { return project; }
    void showListView(UndoListKind kind) override {
        calls.push_back(kind == UndoListKind::MATERIAL ? "show materials" : "show other");
    }
    // The kind is not recorded; the text is the first row, a plus sign and the number of rows,
    // such as "2+1".
    void selectListRows(UndoListKind, int firstRow, int count) override {
        calls.push_back("select " + std::to_string(firstRow) + "+" + std::to_string(count));
    }
    MorProject * project = nullptr;
    std::vector<std::string> calls;
};

class MaterialUndo : public ::testing::Test {
protected:
    // Each test reads the project anew. The tests index materials up to position 3, so a different
    // count stops the test here, before its body runs.
    void SetUp() override {
        std::string err;
        const std::string path = std::string(MORVENA_SOURCE_DIR) + "/examples/projects/BrickWall_InteriorInsulation.qpj";
        ASSERT_EQ(0, project.read(ZBL::Path(path), err)) << err;
        ASSERT_EQ(4u, project.materials.size());
        views.project = &project;
    }
    // Writes the project to a new numbered file and returns its content. Comparing these strings
    // covers whatever the project file stores, without a comparison for each field.
    std::string bytes() {
        const std::string file = tmp.file("p" + std::to_string(++m_count) + ".qpj");
        project.write(ZBL::Path(file));
        return test_support::readFile(file);
    }
    /*! Undo gives \a before, redo \a after, twice. */
    void roundTrips(UndoAction * action, const std::string & before, const std::string & after) {
        // The tests have already made the change when they add the action, so the first step is an
        // undo. Actions added here come from new and are not deleted by the test; those called
        // directly live on the stack.
        manager.add(action);
        // The second round shows that an undo or redo leaves the action with the data it needs for
        // the next one.
        for (int round = 0; round < 2; ++round) {
            manager.undo();
            EXPECT_EQ(before, bytes()) << round;
            manager.redo();
            EXPECT_EQ(after, bytes()) << round;
        }
    }
    // Members are destroyed in reverse order. The manager therefore goes before the views and the
    // project that its actions work on, and this capture, built first, outlasts them all.
    test_support::MessageCapture quiet{&test_support::SilentHandler::instance()};
    test_support::TempFolder tmp;
    MorProject project;
    FakeListViews views;
    UndoListManager manager;
    int m_count = 0;
};

} // namespace

TEST_F(MaterialUndo, RemovalOfScatteredRowsWithTheirAssignments) {
    const std::string before = bytes();
    // rows 2 and 4 of the view: positions 1 and 3
    UndoRemoveMaterial::Materials removed = {{project.materials[1], 1}, {project.materials[3], 3}};
    UndoRemoveMaterial::Assignments assignments;
    MorAssignments kept;
    // Each assignment is stored with its index in the complete list, so that undo can put it back
    // in the same place. The type is checked as well, since a selection of another type could
    // carry the same name.
    for (unsigned int i = 0; i < project.assignments.size(); ++i) {
        const MorSelection & s = project.assignments[i];
        if (s.type == MorSelection::MATERIAL &&
            (s.name == removed[0].first.name() || s.name == removed[1].first.name()))
            assignments.emplace_back(s, i);
        else
            kept.push_back(s);
    }
    ASSERT_EQ(2u, assignments.size());
    // The higher position is erased first; erasing position 1 first would move the other material
    // to position 2.
    project.materials.erase(project.materials.begin() + 3);
    project.materials.erase(project.materials.begin() + 1);
    project.assignments = kept;
    const std::string after = bytes();
    auto * action = new UndoRemoveMaterial(views, removed, assignments);
    EXPECT_EQ("Remove materials 'Solid clay brick'...'Gypsum plasterboard'", action->description);
    roundTrips(action, before, after);
    // Rows are one higher than positions. After the redo a single row is selected where the first
    // removed material was; after the undo the selection starts there and spans as many rows as
    // came back.
    EXPECT_EQ("select 2+1", views.calls.back());
    manager.undo();
    EXPECT_EQ("select 2+2", views.calls.back());
    EXPECT_TRUE(project.isModified());

    // Only the description is of interest here: a single material gives the singular text without
    // a range. The action is never run.
    UndoRemoveMaterial one(views, {{project.materials[0], 0}}, {});
    EXPECT_EQ("Remove material 'Lime plaster'", one.description);
}

TEST_F(MaterialUndo, EditRenamesTheAssignmentsBack) {
    const std::string before = bytes();
    // This has to be a copy taken before the edit, as it is the only record of the old state that
    // the action receives.
    const MaterialDescription old = project.materials[1];
    project.materials[1].setName("Brick");
    project.materials[1].m_paraStorage[MM::Material::MP_RHO].value = 1750;
    // The assignments refer to the material by name, so they are renamed with it, and undo has to
    // rename them back for the bytes to match.
    AssignmentsListModel::renameMaterialAssignments(project.assignments, old.name(), "Brick");
    const std::string after = bytes();
    // The action gets the old material and its position but not the new one. What redo needs must
    // therefore be picked up from the project during undo.
    auto * action = new UndoChangeMaterial(views, old, 1);
    EXPECT_EQ("Edit material 'Solid clay brick'", action->description);
    roundTrips(action, before, after);
    EXPECT_EQ("select 2+1", views.calls.back());
    // The list has to be shown before its row is selected.
    EXPECT_EQ("show materials", views.calls[views.calls.size() - 2]);

    // Position 9 does not exist in a list of four, so undo reports failure instead of changing
    // anything.
    UndoChangeMaterial outside(views, old, 9);
    EXPECT_FALSE(outside.undo());
}

TEST_F(MaterialUndo, InsertOfACopy) {
    const std::string before = bytes();
    MaterialDescription copy = project.materials[1];
    copy.setName("Solid clay brick [2]");
    copy.makeEmbedded();
    // The copy goes directly behind its original, at position 2.
    project.materials.insert(project.materials.begin() + 2, copy);
    const std::string after = bytes();
    // Undo takes the material out of the project, so the action is given the material itself to
    // insert again on redo.
    auto * action = new UndoInsertMaterial(views, copy, 2);
    EXPECT_EQ("Insert material 'Solid clay brick [2]'", action->description);
    roundTrips(action, before, after);
    // the list became shorter than the position: undo refuses
    UndoInsertMaterial late(views, copy, 7);
    // The list holds five materials after the last redo, so position 7 lies outside it.
    EXPECT_FALSE(late.undo());
}
