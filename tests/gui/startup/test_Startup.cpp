// The program's own start-up (the function main calls) under a virtual X
// server with a fresh settings folder and a copy of the examples: the project
// of the command line opens with its path in the title and the views in
// default layout 1, no splash with "--no-splash", salt commands shown, no
// internet socket and no HTTP library after the start, the Help menu opens
// the help pages beside the program; Save writes the
// project back as it was read (but for the time of the save) and keeps the
// original as ".bak".

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <QAction>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include "gui/common/MorConfig.h"
#include "gui/commands/MorGlobals.h"
#include "gui/main_window/Morvena5Start.h"
#include "gui/construction/TMorConstructionForm.h"
#include "gui/main_window/TMorMainForm.h"
#include "gui/materials/TMorMaterialsForm.h"
#include "gui/tools/TMorSplashForm.h"
#include "base/Message.h"
#include "model/DataDirectories.h"
#include "model/MorProject.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/HelpWindow.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "tests/support/TempFolder.h"

using namespace MORVENA;
using test_support::TempFolder;
using test_support::readFile;
namespace fs = std::filesystem;

namespace {

/*! The inodes of the process's sockets. */
std::set<std::string> socketInodes() {
    std::set<std::string> inodes;
    for (const auto & entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        const std::string target = fs::read_symlink(entry.path(), ec).string();
        if (!ec && target.compare(0, 8, "socket:[") == 0)
            inodes.insert(target.substr(8, target.size() - 9));
    }
    return inodes;
}

/*! Inodes of the internet sockets (TCP and UDP, IPv4 and IPv6) of the
    process's network namespace. */
std::set<std::string> internetInodes() {
    std::set<std::string> inodes;
    for (const char * table : { "/proc/self/net/tcp", "/proc/self/net/tcp6", "/proc/self/net/udp",
                                "/proc/self/net/udp6" }) {
        std::ifstream in(table);
        std::string line;
        std::getline(in, line);     // heading
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::vector<std::string> f;
            std::string word;
            while (fields >> word)
                f.push_back(word);
            if (f.size() > 9)
                inodes.insert(f[9]);
        }
    }
    return inodes;
}

/*! The file's lines. */
std::vector<std::string> lines(const std::string & text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        result.push_back(line);
    return result;
}

/*! The command line of a start without a project: the program, no splash
    window, the build's program folder as installation. */
struct PlainStart {
    std::string program = std::string(MORVENA_PROGRAM_FOLDER) + "/Morvena5";
    std::string noSplash = "--no-splash";
    std::string dir = std::string("--dir=") + MORVENA_PROGRAM_FOLDER;
    char * argv[4] = { &program[0], &noSplash[0], &dir[0], nullptr };
};

} // namespace

TEST(Startup, OpensTheProjectOfTheCommandLineAndSavesItBack) {
    TempFolder tmp("startup");
    ::setenv("XDG_CONFIG_HOME", (tmp.path() / "config").string().c_str(), 1);
    ::setenv("XDG_DATA_HOME", (tmp.path() / "data").string().c_str(), 1);
    fs::copy(std::string(MORVENA_SOURCE_DIR) + "/examples", tmp.path() / "examples", fs::copy_options::recursive);
    const std::string project = (tmp.path() / "examples" / "projects" / "BrickWall_InteriorInsulation.qpj").string();
    const std::string original = readFile(project);

    std::string program = std::string(MORVENA_PROGRAM_FOLDER) + "/Morvena5";
    std::string noSplash = "--no-splash";
    std::string dir = std::string("--dir=") + MORVENA_PROGRAM_FOLDER;
    std::string file = project;
    char * argv[] = { &program[0], &noSplash[0], &dir[0], &file[0], nullptr };

    PLATFORM::ScriptedModalRunner runner;
    runner.closeWith(PLATFORM::mrOk);   // the new-version information of a first start
    bool checked = false;
    Morvena5Start::Hooks hooks;
    hooks.runner = &runner;
    hooks.whenStarted = [&](TMorMainForm & w) {
        checked = true;
        EXPECT_EQ(nullptr, MorSplashForm);
        ASSERT_NE(nullptr, currentProject);
        EXPECT_EQ("Morvena 5 - [" + project + "]", w.windowTitle().toStdString());
        EXPECT_TRUE(w.action("ActionSimSaltOptions")->isVisible());
        EXPECT_TRUE(w.action("ActionEditSolution")->isVisible());

        // views in default layout 1 on the 1920 x 1080 screen
        MorLayoutManager & layouts = MorConfig::instance().layoutManager;
        EXPECT_LT(layouts.minimumWidth(0), 1920);
        for (QWidget * view : std::initializer_list<QWidget *>{ MorConstructionForm, MorMaterialsForm }) {
            const ZBL::rectangle<int> r = layouts.layout(view->objectName().toStdString()).rect;
            EXPECT_TRUE(view->isVisible());
            EXPECT_EQ(r.left, view->geometry().x()) << view->objectName().toStdString();
            EXPECT_EQ(r.top, view->geometry().y()) << view->objectName().toStdString();
        }
        EXPECT_GT(MorConstructionForm->geometry().x() + MorConstructionForm->width(), 0);
        EXPECT_LT(MorConstructionForm->x(), MorMaterialsForm->x());

        // no network after the start
        const std::set<std::string> internet = internetInodes();
        for (const std::string & inode : socketInodes())
            EXPECT_EQ(0u, internet.count(inode)) << "internet socket " << inode;
        EXPECT_EQ(std::string::npos, readFile("/proc/self/maps").find("libNetreq"));

        // the Help menu opens the help pages beside the program in its own help window
        w.action("ActionHelpPage")->trigger();
        const PLATFORM::HelpWindow * help = w.findChild<PLATFORM::HelpWindow *>();
        EXPECT_NE(nullptr, help);
        if (help != nullptr) {
            EXPECT_TRUE(help->isVisible());
            EXPECT_EQ(std::string(MORVENA_PROGRAM_FOLDER) + "/Morvena5_manual/DlgMorMainForm.htm",
                      help->page().toStdString());
            EXPECT_EQ("The main window", help->pageTitle().toStdString());
        }
        // the new-project page says what the program does: OK writes the file at once
        const std::string newProjectPage =
            readFile(std::string(MORVENA_PROGRAM_FOLDER) + "/Morvena5_manual/DlgMorNewProjectDialog.htm");
        EXPECT_EQ(std::string::npos, newProjectPage.find("not written until you save")) << newProjectPage;
        EXPECT_NE(std::string::npos,
                  newProjectPage.find("writes the new project file into the chosen directory at once"));

        w.ActionFileSaveExecute();
        QCoreApplication::exit(0);
    };
    EXPECT_EQ(0, Morvena5Start::run(4, argv, hooks));
    ASSERT_TRUE(checked);
    EXPECT_EQ((std::vector<std::string>{ "MorNewVersionInfoForm" }), runner.forms);

    EXPECT_EQ(original, readFile(project + ".bak"));
    const std::vector<std::string> before = lines(original);
    const std::vector<std::string> after = lines(readFile(project));
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (before[i].find("LAST_EDIT") != std::string::npos) {
            EXPECT_EQ(std::string::npos, after[i].find("unknown"));
            EXPECT_EQ(0u, after[i].find("  LAST_EDIT                = "));
            continue;
        }
        EXPECT_EQ(before[i], after[i]) << "line " << i + 1;
    }
    EXPECT_EQ(original.size() - std::string("unknown").size() + std::string("Thu Jan  1 00:00:00 1970").size(),
              readFile(project).size());
}

// The program log lies in the program's folder "ZBL" below the user's
// application-data folder, the folder that holds the user's material and
// climate folders that Preferences shows: the start empties it there, and the
// warnings and errors of the session are written to it.
TEST(Startup, ProgramLogLiesBesideTheUsersMaterialAndClimateFolders) {
    TempFolder tmp("startup_log");
    ::setenv("XDG_CONFIG_HOME", (tmp.path() / "config").string().c_str(), 1);
    ::setenv("XDG_DATA_HOME", (tmp.path() / "data").string().c_str(), 1);
    const fs::path folder = tmp.path() / "data" / "ZBL";
    fs::create_directories(folder);
    std::ofstream(folder / "Morvena_5_8.log") << "ERROR: of the previous session\n";

    PlainStart start;
    PLATFORM::ScriptedModalRunner runner;
    runner.closeWith(PLATFORM::mrOk);   // the new-version information of a first start
    bool checked = false;
    Morvena5Start::Hooks hooks;
    hooks.runner = &runner;
    hooks.whenStarted = [&](TMorMainForm &) {
        checked = true;
        EXPECT_EQ("", readFile((folder / "Morvena_5_8.log").string())) << "emptied at the start";
        EXPECT_EQ((folder / "material_data").string(), defaultUserMaterialsDirectory().str());
        EXPECT_EQ((folder / "climate_data").string(), defaultUserClimateDirectory().str());
        ZBL::message("Material file is damaged\nline 3", ZBL::MSG_ERROR, "[test]", -1);
        ZBL::message("Climate data incomplete", ZBL::MSG_WARNING, "[test]", 1);
        QCoreApplication::exit(0);
    };
    EXPECT_EQ(0, Morvena5Start::run(3, start.argv, hooks));
    ASSERT_TRUE(checked);
    EXPECT_EQ("ERROR: Material file is damaged\nline 3\nWARNING: Climate data incomplete\n",
              readFile((folder / "Morvena_5_8.log").string()));
    EXPECT_FALSE(fs::exists(tmp.path() / "data" / "Morvena" / "Morvena_5_8.log"));
}

namespace {

/*! Records every message box and answers OK. */
class OkBoxes : public PLATFORM::MessageBoxes {
public:
    int show(const PLATFORM::MessageBoxRequest & request) override {
        texts.push_back(request.text);
        return PLATFORM::mrOk;
    }
    std::vector<std::string> texts;
};

const char * const CANNOT_ACCESS =
    "Can't access the configuration settings (missing access rights). The program will continue with default "
    "values but any changes to the settings you make will be lost!";

const char * const STORED_SETTINGS = "[Software\\ZBL\\Morvena 5.9]\nMRU_Size=dword:10\nUNDO_Size=dword:40\n";

} // namespace

// Every state the settings file can be in, each met by the program's own
// start-up: a settings file that is missing (a first start), readable, partly
// damaged (its good values are taken, the damaged lines named), or that
// cannot be used (a folder, a link that leads nowhere readable, a file of
// another kind, a configuration folder that is a file). An unusable one is
// said with the one box, the program goes on with its defaults and leaves
// the file as it is; it never ends over it.
TEST(Startup, EveryStateOfTheSettingsFile) {
    struct Case {
        const char *                                    what;
        std::function<void(const fs::path & config)>    make;   ///< config: $XDG_CONFIG_HOME
        bool                                            usable;
        int                                             undoSize;
        const char *                                    warning;    ///< in the program log
    };
    const auto file = [](const fs::path & config) { return config / "Morvena" / "Morvena 5.9.ini"; };
    const auto write = [&](const fs::path & config, const std::string & text) {
        fs::create_directories(config / "Morvena");
        std::ofstream(file(config), std::ios::binary) << text;
    };
    const std::vector<Case> cases = {
        { "missing", [](const fs::path &) {}, true, 150, nullptr },
        { "readable", [&](const fs::path & c) { write(c, STORED_SETTINGS); }, true, 40, nullptr },
        { "CRLF with BOM", [&](const fs::path & c) {
              write(c, "\xEF\xBB\xBF[Software\\ZBL\\Morvena 5.9]\r\nMRU_Size=dword:10\r\nUNDO_Size=dword:40\r\n");
          }, true, 40, nullptr },
        { "partly damaged", [&](const fs::path & c) { write(c, std::string(STORED_SETTINGS) + "UNDO=\n"); },
          true, 40, "Morvena 5.9.ini:4: no value of the form name=type:data; the line is skipped." },
        { "a folder", [&](const fs::path & c) { fs::create_directories(file(c)); }, false, 150,
          "Morvena 5.9.ini' is no file that can be read: it is left as it is" },
        { "a link in a loop", [&](const fs::path & c) {
              fs::create_directories(c / "Morvena");
              fs::create_symlink(file(c), file(c));
          }, false, 150, "Morvena 5.9.ini' is no file that can be read" },
        { "a link to a file elsewhere", [&](const fs::path & c) {
              // in a configuration folder that is a link itself: ".." is where the folder lies
              fs::create_directories(c / "elsewhere" / "Morvena");
              fs::create_directories(c / "elsewhere" / "kept");
              fs::create_directory_symlink(fs::path("elsewhere") / "Morvena", c / "Morvena");
              std::ofstream(c / "elsewhere" / "kept" / "mine.ini", std::ios::binary) << STORED_SETTINGS;
              fs::create_symlink(fs::path("..") / "kept" / "mine.ini", file(c));
          }, true, 40, nullptr },
        { "many values", [&](const fs::path & c) {
              // the size of a settings file is bounded (16 MiB), not the number of its values
              std::string text = STORED_SETTINGS;
              for (int n = 0; text.size() < 15u * 1024u * 1024u; ++n)
                  text += "Value" + std::to_string(n) + "=dword:" + std::to_string(n % 7) + "\n";
              text += "[Software\\ZBL\\Morvena 5.9\\InfoWins]\nHideInfo_RemoveAssignedClimate=dword:0\n";
              write(c, text);
          }, true, 40, nullptr },
        { "garbage", [&](const fs::path & c) { write(c, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + "\n"); },
          false, 150, "Morvena 5.9.ini' holds no settings of 'Software\\ZBL\\Morvena 5.9'" },
        { "configuration folder is a file", [](const fs::path & c) {
              fs::create_directories(c);
              std::ofstream(c / "Morvena") << "not a folder\n";
          }, false, 150, "Morvena' cannot be made: no settings are stored. Rename or remove the file" },
    };
    for (const Case & k : cases) {
        SCOPED_TRACE(k.what);
        TempFolder tmp("startup_settings");
        const fs::path config = tmp.path() / "config";
        ::setenv("XDG_CONFIG_HOME", config.string().c_str(), 1);
        ::setenv("XDG_DATA_HOME", (tmp.path() / "data").string().c_str(), 1);
        k.make(config);
        const bool wasThere = fs::exists(fs::symlink_status(file(config)));
        const bool wasFolder = fs::is_directory(fs::symlink_status(file(config)));
        const bool wasLink = fs::is_symlink(fs::symlink_status(file(config)));
        const std::string before =
            fs::is_regular_file(fs::symlink_status(file(config))) ? readFile(file(config).string()) : "";

        PlainStart start;
        PLATFORM::ScriptedModalRunner runner;
        runner.closeWith(PLATFORM::mrOk);   // the new-version information of a first start
        OkBoxes boxes;
        PLATFORM::GuiServices::setMessageBoxes(&boxes);
        bool started = false;
        bool written = false;
        std::string log;
        Morvena5Start::Hooks hooks;
        hooks.runner = &runner;
        hooks.whenStarted = [&](TMorMainForm &) {
            started = true;
            MorConfig & settings = MorConfig::instance();
            EXPECT_EQ(k.undoSize, settings.undoSize);
            EXPECT_EQ(ZBL::Path(MORVENA_PROGRAM_FOLDER) / "DB_material_data", settings.materialsDir());
            written = settings.writeRegistry();     // as the close of the main window does
            log = readFile((tmp.path() / "data" / "ZBL" / "Morvena_5_8.log").string());
            QCoreApplication::exit(0);
        };
        EXPECT_EQ(0, Morvena5Start::run(3, start.argv, hooks));
        PLATFORM::GuiServices::setMessageBoxes(nullptr);
        ASSERT_TRUE(started) << "the program ended before its main window was up";
        EXPECT_EQ(k.usable ? std::vector<std::string>() : std::vector<std::string>{ CANNOT_ACCESS }, boxes.texts);
        EXPECT_EQ(k.usable, written);
        if (k.warning != nullptr) {
            EXPECT_NE(std::string::npos, log.find(k.warning)) << log;
        }
        if (k.usable) {
            // the settings are written back, and read back as written
            auto stored = std::make_unique<PLATFORM::IniSettingsStore>("Software\\ZBL\\Morvena 5.9",
                                                                       (config / "Morvena").string());
            EXPECT_EQ("", stored->refusal());
            EXPECT_EQ(k.undoSize, stored->readInteger("\\Software\\ZBL\\Morvena 5.9", "UNDO_Size"));
            EXPECT_EQ("5.9.6", stored->readString("\\Software\\ZBL\\Morvena 5.9", "LastVersionNumber"));
            // a link stays a link: the file it leads to holds the settings
            EXPECT_EQ(wasLink, fs::is_symlink(fs::symlink_status(file(config))));
            if (wasLink) {
                EXPECT_NE(std::string::npos, readFile((config / "elsewhere" / "kept" / "mine.ini").string()).find("LastVersionNumber=sz:5.9.6\n"));
            }
            if (std::string(k.what) == "many values") {
                // all of them read (the last key too) and written back
                EXPECT_EQ(0, stored->readInteger("\\Software\\ZBL\\Morvena 5.9\\InfoWins", "HideInfo_RemoveAssignedClimate"));
                EXPECT_EQ(6, stored->readInteger("\\Software\\ZBL\\Morvena 5.9", "Value6"));
                EXPECT_GT(stored->valueNames("\\Software\\ZBL\\Morvena 5.9").size(), 500000u);
            }
        }
        else if (wasThere) {
            // left as it is
            EXPECT_EQ(wasFolder, fs::is_directory(fs::symlink_status(file(config))));
            if (fs::is_regular_file(fs::symlink_status(file(config)))) {
                EXPECT_EQ(before, readFile(file(config).string()));
            }
            EXPECT_TRUE(fs::exists(fs::symlink_status(file(config))));
        }
    }
}
