#ifndef TESTS_GUI_LISTVIEWFIXTURES_H
#define TESTS_GUI_LISTVIEWFIXTURES_H

// What the tests of the list views (conditions, materials, outputs) share:
// the check that a command is one undo step whose undo and redo give back
// the project's bytes, the one-dimensional example read into memory with an
// undo list, and the main window over fresh settings with the example open.

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "gui/common/MorConfig.h"
#include "gui/commands/MorGlobals.h"
#include "gui/main_window/TMorMainForm.h"
#include "gui/commands/UndoListManager.h"
#include "model/MorProject.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/ScreenMetrics.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "tests/support/MessageCapture.h"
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

/*! The one-dimensional example's project file in the source tree. */
inline std::string oneDimensionalExample() {
    return std::string(MORVENA_SOURCE_DIR) + "/examples/projects/BrickWall_InteriorInsulation.qpj";
}

/*! The one-dimensional example read into memory, scripted message boxes and
    an undo list; \a folder names the temporary folder of the written
    projects. */
class ExampleUndoFixture : public ::testing::Test {
protected:
    explicit ExampleUndoFixture(const char * folder) : tmp(folder) {}

    void SetUp() override {
        std::string err;
        ASSERT_EQ(0, project.read(ZBL::Path(oneDimensionalExample()), err)) << err;
        PLATFORM::GuiServices::setMessageBoxes(&boxes);
    }
    void TearDown() override { PLATFORM::GuiServices::setMessageBoxes(nullptr); }

    /*! The bytes the project writes now. */
    std::string bytes() {
        const std::string file = tmp.file("p" + std::to_string(++m_count) + ".qpj");
        project.write(ZBL::Path(file));
        return readFile(file);
    }
    /*! The command as one undo step that undo and redo reverse to the bytes. */
    std::string checkUndo(const std::function<void()> & command) {
        return checkUndoBytes(manager, [this]() { return bytes(); }, command);
    }

    SilentHandler & silent = SilentHandler::instance();
    TempFolder tmp;
    MORVENA::MorProject project;
    PLATFORM::ScriptedMessageBoxes boxes;
    MORVENA::UndoListManager manager;

private:
    int m_count = 0;
};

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
