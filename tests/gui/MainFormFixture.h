/*
 * Builds a disk layout and settings for each test, then opens the main window over them. The
 * constructor prepares folders, services and stored settings, and SetUp calls started(), which
 * creates the configuration and the window from that state. The window works with the
 * configuration, runner and metrics held here, so the destructor removes it before anything else.
 */
#ifndef TESTS_GUI_MAINFORMFIXTURE_H
#define TESTS_GUI_MAINFORMFIXTURE_H

// The main window offscreen over an installation folder of its own with the
// shipped examples, a second copy of them in "work", settings of a second
// start, and scripted boxes, dialogs and forms.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "gui/common/MorConfig.h"
#include "gui/main_window/TMorMainForm.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/RecordingProcessLauncher.h"
#include "platform/gui/ScreenMetrics.h"
#include "platform/gui/ScriptedFileDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "tests/support/TempFolder.h"

class MainFormFixture : public ::testing::Test {
protected:
    MainFormFixture() {
        namespace fs = std::filesystem;
        ::setenv("XDG_DATA_HOME", (tmp.path() / "data").string().c_str(), 1);
        // This also creates the install folder itself, which has to exist before the examples can
        // be copied below it.
        fs::create_directories(install / "Morvena5_manual");
        fs::copy(std::string(MORVENA_SOURCE_DIR) + "/examples", install / "examples", fs::copy_options::recursive);
        // Taken from the installed copy, so changes to files in "work" touch neither the
        // installation nor the source tree.
        fs::copy(install / "examples", tmp.path() / "work", fs::copy_options::recursive);
        fs::create_directories(tmp.path() / "target");
        PLATFORM::GuiServices::setMessageBoxes(&boxes);
        PLATFORM::GuiServices::setFileDialogs(&dialogs);
        PLATFORM::GuiServices::setProcessLauncher(&launcher);
        // A temporary configuration writes its values into the store, so the one made in started()
        // finds settings already there.
        MORVENA::MorConfig previous(&store, ZBL::Path(install.string()));
        previous.writeRegistry();
    }
    ~MainFormFixture() override {
        // The window goes while the boxes, dialogs and launcher are still registered, in case
        // closing it calls on them.
        form.reset();
        PLATFORM::GuiServices::setMessageBoxes(nullptr);
        PLATFORM::GuiServices::setFileDialogs(nullptr);
        PLATFORM::GuiServices::setProcessLauncher(nullptr);
    }
    // Runs after the constructor, so a derived fixture can override it to prepare more before it
    // calls started().
    void SetUp() override { started(); }
    /*! The window over the settings as they are now, shown. */
    MORVENA::TMorMainForm & started() {
        config.reset(new MORVENA::MorConfig(&store, ZBL::Path(install.string())));
        form.reset(new MORVENA::TMorMainForm(*config, &runner, &metrics));
        form->show();
        return *form;
    }

    test_support::TempFolder tmp{ "main_form" };
    // Initialised from tmp, as store is, so both must stay declared after it.
    const std::filesystem::path install = tmp.path() / "install";
    PLATFORM::IniSettingsStore store{ "Software\\ZBL\\Morvena 5.9", tmp.str() };
    PLATFORM::ScriptedMessageBoxes boxes;
    PLATFORM::ScriptedFileDialogs dialogs;
    PLATFORM::RecordingProcessLauncher launcher;
    PLATFORM::ScriptedModalRunner runner;
    PLATFORM::FixedScreenMetrics metrics{ PLATFORM::ScreenInfo{ 1920, 1080, 1040, 96 } };
    std::unique_ptr<MORVENA::MorConfig> config;
    std::unique_ptr<MORVENA::TMorMainForm> form;
};

#endif // TESTS_GUI_MAINFORMFIXTURE_H
