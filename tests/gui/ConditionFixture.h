/*
 * Readies process-wide state for one test and clears it afterwards: the constructor registers the
 * boxes, the runner and the settings, then reads the example and publishes it through
 * currentProject, and the destructor takes all of this back. What the code under test does is seen
 * in the recorded boxes and in the vectors the climate hooks fill. Those hooks stay at their
 * defaults until a test calls fakeClimateDialog, so that call has to come before the action that
 * opens the climate dialog.
 */
#ifndef TESTS_GUI_CONDITIONFIXTURE_H
#define TESTS_GUI_CONDITIONFIXTURE_H

// The one-dimensional example opened as the project of the condition
// dialogs, with recording message boxes, a scripted runner, the program's
// settings and a fake climate condition dialog.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gui/conditions/ConditionEntryServices.h"
#include "gui/common/MorConfig.h"
#include "gui/common/SimServices.h"
#include "gui/simulation/TMorWallEditForm.h"
#include "model/AssignmentRanges.h"
#include "model/MorProject.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/TempFolder.h"

using namespace MORVENA;

/*! Message boxes that record every box and answer OK. */
class RecordingBoxes : public PLATFORM::MessageBoxes {
public:
    // The answer is OK whichever buttons the request offers, so a branch behind No or Cancel is
    // not reached through these boxes.
    int show(const PLATFORM::MessageBoxRequest & request) override {
        calls.push_back(request);
        return PLATFORM::mrOk;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> t;
        for (const auto & c : calls)
            t.push_back(c.text);
        return t;
    }
    std::vector<PLATFORM::MessageBoxRequest> calls;
};


// The services and globals point at members of this object, so two such fixtures must not live at
// once: the second would replace the pointers, and the first one destroyed would clear them for
// both.
class ConditionDialogTest : public ::testing::Test {
protected:
    // Both initialisers use members built before them: store needs the path of tmp, and config
    // needs store. This holds through the order of the declarations below, not the order written
    // here.
    ConditionDialogTest() : store("\\Software\\ZBL\\Morvena 5.9", tmp.path().string()),
                            config(&store, ZBL::Path(tmp.path().string())) {
        PLATFORM::GuiServices::setMessageBoxes(&boxes);
        SimServices::setRunner(&runner);
        SimServices::setConfig(&config);
        project.reset(new MorProject);
        std::string error;
        // ASSERT_EQ returns from the function and cannot be used in a constructor, so a failed
        // read is only recorded and the test body still runs.
        EXPECT_EQ(0, project->read(ZBL::Path(std::string(MORVENA_SOURCE_DIR) +
                                             "/examples/projects/BrickWall_InteriorInsulation.qpj"), error))
            << error;
        // Cleared after the reading, so that a flag found set later comes from what the test did.
        project->modified = false;
        currentProject = project.get();
        ConditionEntryServices::hooks() = ConditionEntryServices::Hooks();
    }
    ~ConditionDialogTest() override {
        // The installed hooks capture this fixture and would dangle if they outlived it.
        ConditionEntryServices::hooks() = ConditionEntryServices::Hooks();
        currentProject = nullptr;
        MorWallEditForm = nullptr;
        SimServices::setRunner(nullptr);
        SimServices::setConfig(nullptr);
        PLATFORM::GuiServices::setMessageBoxes(nullptr);
    }

    // The result refers into the project's own list and is no copy, so fetch it again after
    // conditions were added or removed. The first match wins, and an unknown name throws instead
    // of giving a null to check.
    const MorBoundaryCond & boundary(const std::string & name) const {
        for (const MorBoundaryCond & b : project->conditions.boundaryConditions)
            if (b.name == name)
                return b;
        throw std::logic_error("no boundary condition " + name);
    }

    const MorContactCond & contact(const std::string & name) const {
        for (const MorContactCond & c : project->conditions.contactConditions)
            if (c.name == name)
                return c;
        throw std::logic_error("no contact condition " + name);
    }

    /*! A climate dialog that confirms with \a rename (when not empty) and
        records the locks. */
    void fakeClimateDialog(bool confirm, const std::string & rename = std::string(), int retype = -1) {
        // The arguments are captured by value because the hook runs after this function has
        // returned. Name and type are changed even when confirm is false, so a cancelled dialog
        // can still hand back an edited condition.
        ConditionEntryServices::hooks().climateDialog = [this, confirm, rename, retype](MorClimateCond & c,
                                                                                         const ClimateDialogLocks & l) {
            locks.push_back(l);
            if (!rename.empty())
                c.name = rename;
            // Zero counts as a type to set; only a negative value, such as the default -1, keeps
            // the present one.
            if (retype >= 0)
                c.type = static_cast<MorClimateCond::condition_t>(retype);
            return confirm;
        };
        // The condition "Outside" inserted at index 2 is recorded as "Outside@2".
        ConditionEntryServices::hooks().pushInsertCC = [this](const MorClimateCond & c, unsigned int i) {
            inserted.push_back(c.name + "@" + std::to_string(i));
        };
        ConditionEntryServices::hooks().pushChangeCC = [this](const MorClimateCond & c, unsigned int i,
                                                              const ClimateCondReferences::References &) {
            changed.push_back(c.name + "@" + std::to_string(i));
        };
    }

    test_support::MessageCapture        messages;   // the project's reading log
    test_support::TempFolder            tmp;
    PLATFORM::IniSettingsStore          store;
    MorConfig                           config;
    RecordingBoxes                      boxes;
    PLATFORM::ScriptedModalRunner       runner;
    std::unique_ptr<MorProject>         project;
    std::vector<ClimateDialogLocks>     locks;
    std::vector<std::string>            inserted;
    std::vector<std::string>            changed;
};


#endif // TESTS_GUI_CONDITIONFIXTURE_H
