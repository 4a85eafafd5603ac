#ifndef TESTS_GUI_LISTVIEWFIXTURES_H
#define TESTS_GUI_LISTVIEWFIXTURES_H

// What the tests of the list views (conditions, materials) share: the check
// that a command is one undo step whose undo and redo give back the
// project's bytes, and the main window over fresh settings with the
// one-dimensional example open.

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "gui/MorConfig.h"
#include "gui/MorGlobals.h"
#include "gui/TMorMainForm.h"
#include "gui/UndoListManager.h"
#include "model/MorProject.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/ScreenMetrics.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "tests/support/TempFolder.h"

namespace test_support {

/*! Runs \a command, which must push one undo step onto \a manager, then
    checks undo and redo twice against the bytes (\a bytes) before and
    after; returns the step's description. */
inline std::string checkUndoBytes(MORVENA::UndoListManager & manager, const std::function<std::string()> & bytes,
                                  const std::function<void()> & command) {
    const std::string before = bytes();
    const std::size_t steps = manager.undoCount();
    command();
    const std::string after = bytes();
    EXPECT_NE(before, after) << "the command changed nothing";
    EXPECT_EQ(steps + 1, manager.undoCount());
    const std::string description = manager.undoDescription();
    for (int round = 0; round < 2; ++round) {
        manager.undo();
        EXPECT_EQ(before, bytes()) << description << " undo " << round;
        manager.redo();
        EXPECT_EQ(after, bytes()) << description << " redo " << round;
    }
    return description;
}

/*! The main window over fresh settings in a temporary folder (the examples
    copied into its program folder) with scripted boxes and modal forms,
    the one-dimensional example open. \a prepare runs before the window is
    made (to install the test's dialogs). */
class MainWindowFixture : public ::testing::Test {
protected:
    explicit MainWindowFixture(const std::string & name, const std::function<void()> & prepare = {}) :
        tmp(name),
        install(tmp.path() / "install"),
        store("Software\\ZBL\\Morvena 5.9", tmp.str())
    {
        namespace fs = std::filesystem;
        ::setenv("XDG_DATA_HOME", (tmp.path() / "data").string().c_str(), 1);
        fs::create_directories(install / "Morvena5_manual");
        fs::copy(std::string(MORVENA_SOURCE_DIR) + "/examples", install / "examples", fs::copy_options::recursive);
        PLATFORM::GuiServices::setMessageBoxes(&boxes);
        if (prepare)
            prepare();
        {
            MORVENA::MorConfig previous(&store, ZBL::Path(install.string()));
            previous.writeRegistry();
        }
        config.reset(new MORVENA::MorConfig(&store, ZBL::Path(install.string())));
        window.reset(new MORVENA::TMorMainForm(*config, &runner, &metrics));
        window->show();
        window->openProject(
            ZBL::Path((install / "examples" / "projects" / "BrickWall_InteriorInsulation.qpj").string()), false);
        QCoreApplication::processEvents();
    }
    ~MainWindowFixture() override {
        window.reset();
        PLATFORM::GuiServices::setMessageBoxes(nullptr);
    }
    /*! The bytes the open project writes into the file \a name beside it
        (in its own folder, which its paths are written relative to). */
    std::string written(const std::string & name) {
        const std::string file = (install / "examples" / "projects" / name).string();
        MORVENA::currentProject->write(ZBL::Path(file));
        return readFile(file);
    }

    TempFolder tmp;
    const std::filesystem::path install;
    PLATFORM::IniSettingsStore store;
    PLATFORM::ScriptedMessageBoxes boxes;
    PLATFORM::ScriptedModalRunner runner;
    PLATFORM::FixedScreenMetrics metrics{ PLATFORM::ScreenInfo{ 1920, 1080, 1040, 96 } };
    std::unique_ptr<MORVENA::MorConfig> config;
    std::unique_ptr<MORVENA::TMorMainForm> window;
};

} // namespace test_support

#endif // TESTS_GUI_LISTVIEWFIXTURES_H
