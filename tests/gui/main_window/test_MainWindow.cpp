// The main window offscreen: the first show with its 42 forms, titles and
// command states, the tool bar, the external-change question, opening,
// saving and Save as, open errors, the recent list, the examples, a new
// project through its dialog, the screen check, and the user folders of the
// preferences as projects resolve them.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <QWindow>

#include <gtest/gtest.h>

#include "gui/common/MorConfig.h"
#include "gui/commands/MorGlobals.h"
#include "gui/construction/TMorAssignmentsForm.h"
#include "gui/common/TMorConsoleForm.h"
#include "gui/construction/TMorConstructionForm.h"
#include "gui/main_window/TMorMainForm.h"
#include "gui/materials/TMorMaterialsForm.h"
#include "gui/simulation/TMorRunMonitorForm.h"
#include "gui/simulation/TMorSimStartForm.h"
#include "platform/gui/StringGrid.h"
#include "platform/gui/Tfrm_pathSelection.h"
#include "gui/tools/TMorNewProjectForm.h"
#include "gui/tools/TMorPreferencesForm.h"
#include "gui/tools/TMorProjectInfoForm.h"
#include "gui/tools/TMorSplashForm.h"
#include "gui/commands/UndoAction.h"
#include "gui/commands/UndoListManager.h"
#include "materials/Material.h"
#include "model/MorProject.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/RecordingProcessLauncher.h"
#include "platform/gui/ScreenMetrics.h"
#include "platform/gui/ScriptedFileDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "tests/support/GuiTestApplication.h"
#include "tests/support/MessageCapture.h"
#include "tests/gui/NamedUndoAction.h"
#include "tests/support/TempFolder.h"

using namespace MORVENA;
using PLATFORM::ScriptedMessageBoxes;
using test_support::TempFolder;
using test_support::readFile;
namespace fs = std::filesystem;

namespace {

const char * const KEY = "\\Software\\ZBL\\Morvena 5.9";

/*! An installation folder with the help folder and the shipped examples,
    settings of a second start, scripted boxes, dialogs and forms, and a
    full-HD screen. */
class MainWindow : public ::testing::Test {
protected:
    MainWindow() {
        ::setenv("XDG_DATA_HOME", (tmp.path() / "data").string().c_str(), 1);
        fs::create_directories(install / "Morvena5_manual");
        fs::copy(std::string(MORVENA_SOURCE_DIR) + "/examples", install / "examples", fs::copy_options::recursive);
        fs::create_directories(work);
        PLATFORM::GuiServices::setMessageBoxes(&boxes);
        PLATFORM::GuiServices::setFileDialogs(&dialogs);
        PLATFORM::GuiServices::setProcessLauncher(&launcher);
        MorConfig previous(&store, ZBL::Path(install.string()));
        previous.writeRegistry();
    }
    ~MainWindow() override {
        form.reset();
        PLATFORM::GuiServices::setMessageBoxes(nullptr);
        PLATFORM::GuiServices::setFileDialogs(nullptr);
        PLATFORM::GuiServices::setProcessLauncher(nullptr);
    }
    /*! The window over the settings as they are now. */
    TMorMainForm & make() {
        config.reset(new MorConfig(&store, ZBL::Path(install.string())));
        config->options[1] = salt;
        form.reset(new TMorMainForm(*config, &runner, &metrics));
        return *form;
    }
    TMorMainForm & started() {
        make().show();
        return *form;
    }
    /*! A copy of a shipped example in the work folder with its data beside it. */
    std::string copyOf(const char * name) const {
        const fs::path folder = tmp.path() / "copies" / "projects";
        if (!fs::exists(folder)) {
            fs::create_directories(folder.parent_path());
            fs::copy(install / "examples", folder.parent_path(), fs::copy_options::recursive);
        }
        return (folder / name).string();
    }
    std::string title() const { return form->windowTitle().toStdString(); }
    bool enabled(const char * name) const { return form->action(name)->isEnabled(); }

    TempFolder tmp{ "mainwindow" };
    const fs::path install = tmp.path() / "install";
    const fs::path work = tmp.path() / "work";
    PLATFORM::IniSettingsStore store{ "Software\\ZBL\\Morvena 5.9", tmp.str() };
    ScriptedMessageBoxes boxes;
    PLATFORM::ScriptedFileDialogs dialogs;
    PLATFORM::RecordingProcessLauncher launcher;
    PLATFORM::ScriptedModalRunner runner;
    PLATFORM::FixedScreenMetrics metrics{ PLATFORM::ScreenInfo{ 1920, 1080, 1040, 96 } };
    bool salt = true;      // as the start-up sets it
    std::unique_ptr<MorConfig> config;
    std::unique_ptr<TMorMainForm> form;
};

} // namespace

TEST_F(MainWindow, FirstShowCreatesEveryFormHiddenAndShowsTheSaltCommands) {
    TMorMainForm & w = started();
    ASSERT_TRUE(w.firstShowDone());
    ASSERT_EQ(42u, w.forms().size());
    for (QWidget * f : w.forms()) {
        ASSERT_NE(nullptr, f);
        EXPECT_FALSE(f->isVisible()) << f->objectName().toStdString();
    }
    EXPECT_EQ("MorAboutForm", w.forms().front()->objectName().toStdString());
    EXPECT_EQ("MorPreferencesForm", w.forms().back()->objectName().toStdString());
    EXPECT_EQ(MorConsoleForm, w.forms()[11]);
    EXPECT_NE(nullptr, MorNewProjectForm);
    EXPECT_EQ(nullptr, MorSplashForm);

    // the start-up allows salt in every run
    EXPECT_TRUE(w.action("ActionSimSaltOptions")->isVisible());
    EXPECT_TRUE(w.action("ActionEditSolution")->isVisible());
    EXPECT_TRUE(w.action("ActionSimPollutantOptions")->isVisible());

    EXPECT_EQ("Morvena 5 - [no project loaded]", title());
    for (const char * name : { "ActionFileSave", "ActionFileClose", "ActionSimRun", "ActionFilePrint",
                               "ActionEditUndo", "ActionViewAll" })
        EXPECT_FALSE(enabled(name)) << name;
    EXPECT_TRUE(enabled("ActionFileNew"));
    EXPECT_FALSE(w.MRUlist->isEnabled());
    EXPECT_TRUE(w.ExampleMenu->isEnabled());
    EXPECT_EQ("Opens a morvena project", w.action("ActionFileOpen")->toolTip().toStdString());
    EXPECT_EQ("Default layout 2 (small resolution)", w.action("ActionViewDefaultLayout2")->text().toStdString());
    EXPECT_TRUE(boxes.calls.empty());
    EXPECT_TRUE(runner.forms.empty());
}

TEST_F(MainWindow, FirstStartShowsTheNewVersionInformation) {
    fs::create_directories(tmp.path() / "fresh");
    PLATFORM::IniSettingsStore fresh("Software\\ZBL\\Morvena 5.9", (tmp.path() / "fresh").string());
    config.reset(new MorConfig(&fresh, ZBL::Path(install.string())));
    runner.closeWith(PLATFORM::mrOk);
    form.reset(new TMorMainForm(*config, &runner, &metrics));
    EXPECT_EQ((std::vector<std::string>{ "MorNewVersionInfoForm" }), runner.forms);
}

TEST_F(MainWindow, ToolBarButtonsFollowTheStoredCaptionSetting) {
    store.writeInteger(KEY, "ShowButtonCaptions", 0);
    TMorMainForm & w = started();
    QAction * captions = w.action("ShowCaptions");
    EXPECT_FALSE(captions->isChecked());
    auto buttons = [&]() {
        std::vector<QToolButton *> list;
        for (QAction * a : w.ToolBar->actions())
            if (auto * b = qobject_cast<QToolButton *>(w.ToolBar->widgetForAction(a)))
                list.push_back(b);
        return list;
    };
    ASSERT_EQ(13u, buttons().size());
    for (QToolButton * b : buttons()) {
        EXPECT_EQ(QSize(25, 25), b->size());
        EXPECT_EQ(Qt::ToolButtonIconOnly, b->toolButtonStyle());
    }
    captions->trigger();
    // 67 x 38, wider where the caption needs it ("Convert Q6" is not cut)
    for (QToolButton * b : buttons()) {
        const int caption = b->fontMetrics().horizontalAdvance(b->text());
        EXPECT_EQ(QSize(std::max(67, caption + 12), 38), b->size()) << b->text().toStdString();
        EXPECT_GT(b->width(), caption) << b->text().toStdString();
        EXPECT_EQ(Qt::ToolButtonTextUnderIcon, b->toolButtonStyle());
    }
    EXPECT_EQ(w.minimumHeight(), w.maximumHeight());
    w.close();      // the close query stores the setting
    EXPECT_EQ(1, store.readInteger(KEY, "ShowButtonCaptions"));
}

TEST_F(MainWindow, OpenSaveAndSaveAsKeepBackupsAndTheTitle) {
    TMorMainForm & w = started();
    const std::string file = copyOf("BrickWall_InteriorInsulation.qpj");
    const std::string original = readFile(file);
    w.openProject(ZBL::Path(file), false);
    ASSERT_NE(nullptr, currentProject);
    EXPECT_EQ("Morvena 5 - [" + file + "]", title());
    EXPECT_FALSE(enabled("ActionFileSave"));
    EXPECT_TRUE(enabled("ActionFileClose"));
    for (QWidget * view : std::initializer_list<QWidget *>{ MorConstructionForm, MorMaterialsForm, MorAssignmentsForm })
        EXPECT_TRUE(view->isVisible());
    EXPECT_EQ("Material", MorAssignmentsForm->filter());   // Show all views ends with the materials
    EXPECT_EQ(5, MorMaterialsForm->matListGrid->RowCount());   // header and four materials

    undoListManager->add(new test_support::NamedUndoAction("Insert assignment."));
    currentProject->setModified(true);
    EXPECT_EQ("Morvena 5 - [" + file + "] *", title());
    EXPECT_TRUE(enabled("ActionFileSave"));
    EXPECT_EQ("Undo: 'Insert assignment.'", w.action("ActionEditUndo")->toolTip().toStdString());

    w.action("ActionFileSave")->trigger();
    EXPECT_EQ("Morvena 5 - [" + file + "]", title());
    EXPECT_EQ(original, readFile(file + ".bak"));
    EXPECT_FALSE(boxes.calls.size());

    // Save as with another extension writes a ".qpj".
    dialogs.choose({ (work / "b.txt").string() });
    w.action("ActionFileSaveAs")->trigger();
    EXPECT_TRUE(fs::exists(work / "b.qpj"));
    EXPECT_FALSE(fs::exists(work / "b.txt"));
    EXPECT_EQ("Save project file as...", dialogs.calls.at(0).second.title);
    EXPECT_EQ("BrickWall_InteriorInsulation.qpj", dialogs.calls.at(0).second.fileName);
    EXPECT_EQ("Morvena 5 - [" + (work / "b.qpj").string() + "]", title());
    EXPECT_EQ((work / "b.qpj").string(), w.recentList().entries().front().str());

    // A save that fails: error box, the project stays modified.
    boxes.answer(PLATFORM::mrOk);
    w.writeProject(ZBL::Path((work / "no" / "c.qpj").string()));
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("Morvena Error", boxes.calls[0].caption);
    EXPECT_NE(std::string::npos, boxes.calls[0].text.find(" Error writing project file: '"));
    EXPECT_TRUE(currentProject->isModified());
}

// A comment line that the project file cannot hold: the project information
// dialog says so while it is typed, and File > Save names the line and the
// reason in its error box and keeps the old file.
TEST_F(MainWindow, AnUnstorableCommentIsNamedInTheDialogAndInTheSaveError) {
    TMorMainForm & w = started();
    const std::string file = copyOf("BrickWall_InteriorInsulation.qpj");
    const std::string original = readFile(file);
    w.openProject(ZBL::Path(file), false);
    ASSERT_NE(nullptr, currentProject);
    ASSERT_NE(nullptr, MorProjectInfoForm);

    struct Case {
        const char * typed;
        const char * cause;
    };
    const Case cases[] = {
        { "Insulated inside; checked", "Cannot store line 1 of the project comment ('Insulated inside; checked'): "
                                       "';' begins a comment in the project file." },
        { "Walls\n[MATERIALS]", "Cannot store line 2 of the project comment ('[MATERIALS]'): "
                                 "it would start the section [MATERIALS]." },
    };
    for (const Case & c : cases) {
        runner.script([&c](PLATFORM::ModalForm & f) {
            auto & info = dynamic_cast<TMorProjectInfoForm &>(f);
            info.show();
            info.commentMemo->setFocus();
            info.commentMemo->selectAll();
            QTest::keyClicks(info.commentMemo, QString::fromUtf8(c.typed).replace("\n", "\r"));
            EXPECT_EQ(c.typed, info.commentMemo->toPlainText().replace(QChar(0x2029), "\n").toStdString());
            EXPECT_TRUE(info.commentProblemLabel->isVisible());
            EXPECT_EQ(std::string(c.cause) + "\nThe project cannot be saved with this comment.",
                      info.commentProblemLabel->text().toStdString());
            f.closeWith(PLATFORM::mrOk);
        });
        w.action("ActionEditProjectInfo")->trigger();
        ASSERT_EQ(0u, runner.pendingScripts());

        boxes.calls.clear();
        boxes.answer(PLATFORM::mrOk);
        w.action("ActionFileSave")->trigger();
        ASSERT_EQ(1u, boxes.calls.size()) << c.typed;
        EXPECT_EQ("Morvena Error", boxes.calls[0].caption);
        EXPECT_EQ("Error writing project data to file '" + file + "'! Error writing project file: '" + file + "'"
                      + "\nError writing section [PROJECT_INFO]!\n" + c.cause,
                  boxes.calls[0].text);
        EXPECT_EQ(original, readFile(file));
        EXPECT_TRUE(currentProject->isModified());
    }

    // mended in the dialog: the line goes, the save goes through
    runner.script([](PLATFORM::ModalForm & f) {
        auto & info = dynamic_cast<TMorProjectInfoForm &>(f);
        info.show();
        EXPECT_TRUE(info.commentProblemLabel->isVisible());
        info.commentMemo->selectAll();
        QTest::keyClicks(info.commentMemo, "Insulated inside, checked");
        EXPECT_FALSE(info.commentProblemLabel->isVisible());
        f.closeWith(PLATFORM::mrOk);
    });
    w.action("ActionEditProjectInfo")->trigger();
    boxes.calls.clear();
    w.action("ActionFileSave")->trigger();
    EXPECT_TRUE(boxes.calls.empty());
    EXPECT_FALSE(currentProject->isModified());
    EXPECT_NE(std::string::npos, readFile(file).find("COMMENTS:\nInsulated inside, checked\n"));
}

TEST_F(MainWindow, SavingGoesOnWhenTheBackupCannotBeMade) {
    TMorMainForm & w = started();
    const std::string file = copyOf("BrickWall_InteriorInsulation.qpj");
    w.openProject(ZBL::Path(file), false);
    ASSERT_NE(nullptr, currentProject);
    // a folder with content stands where the backup would go
    fs::create_directories(file + ".bak/kept");
    currentProject->comment = "Saved without a backup";
    currentProject->setModified(true);

    test_support::MessageCapture messages;
    w.action("ActionFileSave")->trigger();
    EXPECT_TRUE(boxes.calls.empty());
    const std::vector<test_support::MessageCapture::Entry> errors = messages.ofType(ZBL::MSG_ERROR);
    ASSERT_EQ(1u, errors.size());
    EXPECT_EQ(0u, errors[0].text.find("Error while creating project backupCannot keep the previous project file "
                                      "as backup '" + file + ".bak'"))
        << errors[0].text;
    EXPECT_EQ("TMorMainForm::writeProject", errors[0].functionId);
    // the project file is written all the same, the folder is left alone
    EXPECT_NE(std::string::npos, readFile(file).find("Saved without a backup"));
    EXPECT_TRUE(fs::is_directory(file + ".bak/kept"));
    EXPECT_FALSE(currentProject->isModified());
    EXPECT_EQ("Morvena 5 - [" + file + "]", title());
    std::vector<std::string> left;
    for (const auto & entry : fs::directory_iterator(fs::path(file).parent_path()))
        if (entry.path().filename().string().find(".tmp") != std::string::npos)
            left.push_back(entry.path().filename().string());
    EXPECT_TRUE(left.empty()) << left.front();
}

TEST_F(MainWindow, ExternalChangesAreAskedAboutAtEveryActivation) {
    TMorMainForm & w = started();
    const std::string file = copyOf("WallCorner_2D.qpj");
    w.openProject(ZBL::Path(file), false);
    ASSERT_NE(nullptr, currentProject);
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&w, &activate);
    EXPECT_TRUE(boxes.calls.empty());

    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(5));
    currentProject->setModified(true);
    boxes.answer(PLATFORM::mrNo);
    QCoreApplication::sendEvent(&w, &activate);
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("Question", boxes.calls[0].caption);
    EXPECT_EQ("The project file has been modified by an external application. Would you like to reload the project? "
              "(Note: Your current changes to the project will be lost!)",
              boxes.calls[0].text);
    // the window's return from the question is no new activation (asked,
    // the box would find no answer and throw)
    EXPECT_NO_THROW(w.FormActivate());
    EXPECT_EQ(1u, boxes.calls.size());
    currentProject->comment = "changed in memory only";
    // the user goes to another window of the program and back: no new
    // activation
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(&w, &deactivate);
    EXPECT_NO_THROW(QCoreApplication::sendEvent(&w, &activate));
    EXPECT_EQ(1u, boxes.calls.size());
    // the user leaves the program and comes back: asked again; Yes reloads
    // without the save question
    w.applicationStateChanged(Qt::ApplicationInactive);
    boxes.answer(PLATFORM::mrYes);
    QCoreApplication::sendEvent(&w, &activate);
    EXPECT_EQ(2u, boxes.calls.size());
    ASSERT_NE(nullptr, currentProject);
    EXPECT_NE("changed in memory only", currentProject->comment);    // read again
    EXPECT_FALSE(currentProject->isModified());
    QCoreApplication::sendEvent(&w, &activate);
    EXPECT_EQ(2u, boxes.calls.size());
}

TEST_F(MainWindow, OpenErrorsAndWarnings) {
    TMorMainForm & w = started();
    boxes.answer(PLATFORM::mrOk);
    const std::string missing = (work / "missing.qpj").string();
    w.openProject(ZBL::Path(missing), false);
    EXPECT_EQ("Given file doesn't exists or Unicode conversion error!\n" + missing, boxes.calls.at(0).text);
    EXPECT_EQ(nullptr, currentProject);

    const std::string broken = tmp.write("broken.qpj", "[PROJECT_INFO]\nthis is no keyword line\n");
    boxes.answer(PLATFORM::mrNo);
    w.openProject(ZBL::Path(broken), false);
    EXPECT_EQ("Error opening project file: " + broken + ".\nOne can find more informations in the message window in "
              "the bottom left screen corner.\n\nRe-open project file in text editor?",
              boxes.calls.at(1).text);
    EXPECT_EQ(nullptr, currentProject);
    boxes.answer(PLATFORM::mrYes);      // Yes opens the file in the text editor
    w.openProject(ZBL::Path(broken), false);
    ASSERT_EQ(1u, launcher.requests.size());
    EXPECT_EQ(broken, launcher.requests[0].arguments.back());

    // A project whose reading reports warnings opens modified.
    const fs::path alone = work / "alone";
    fs::create_directories(alone);
    fs::copy_file(install / "examples" / "projects" / "WallCorner_2D.qpj", alone / "w.qpj");
    w.openProject(ZBL::Path((alone / "w.qpj").string()), false);
    ASSERT_NE(nullptr, currentProject);
    EXPECT_FALSE(MorConsoleForm->lines().isEmpty());
    EXPECT_EQ("Morvena 5 - [" + (alone / "w.qpj").string() + "] *", title());
    EXPECT_EQ(3u, boxes.calls.size());
}

TEST_F(MainWindow, ABrokenLastProjectIsOpenedQuietly) {
    const std::string broken = tmp.write("last.qpj", "[PROJECT_INFO]\nthis is no keyword line\n");
    store.writeString(KEY, "LastProject", broken);
    started();
    EXPECT_TRUE(boxes.calls.empty());
    EXPECT_EQ(nullptr, currentProject);
    EXPECT_FALSE(MorConstructionForm->isVisible());
    EXPECT_FALSE(MorConsoleForm->isVisible());
}

TEST_F(MainWindow, TheLastProjectOpensAtStartAndCloseRemembersIt) {
    const std::string file = copyOf("WallCorner_2D.qpj");
    store.writeString(KEY, "LastProject", file);
    started();
    ASSERT_NE(nullptr, currentProject);
    EXPECT_EQ("Morvena 5 - [" + file + "]", title());
    EXPECT_TRUE(MorConsoleForm->isVisible());
    EXPECT_TRUE(form->action("mni_ShowConsole")->isChecked());
    EXPECT_EQ("All assignments", MorAssignmentsForm->filter());
    form->action("ActionFileClose")->trigger();
    EXPECT_EQ(nullptr, currentProject);
    EXPECT_EQ("Morvena 5 - [no project loaded]", title());
    EXPECT_FALSE(MorConstructionForm->isVisible());
    form->close();
    EXPECT_EQ(file, store.readString(KEY, "LastProject"));
    EXPECT_EQ(file, store.readString(std::string(KEY) + "\\MRU List", "File1"));
}

TEST_F(MainWindow, RecentEntriesOfDeletedFilesCanBeRemoved) {
    TMorMainForm & w = started();
    const std::string a = copyOf("WallCorner_2D.qpj");
    const std::string b = copyOf("BrickWall_InteriorInsulation.qpj");
    w.openProject(ZBL::Path(a), false);
    w.closeProject(false);
    w.openProject(ZBL::Path(b), false);
    ASSERT_EQ(2, w.MRUlist->actions().size());
    EXPECT_EQ(b, w.MRUlist->actions()[0]->data().toString().toStdString());
    currentProject->setModified(true);

    // Reopening a listed project moves it up.
    boxes.answer(PLATFORM::mrNo);   // save question
    w.recentProjectClick(w.MRUlist->actions()[1]);
    EXPECT_EQ("Morvena 5 - [" + a + "]", title());
    EXPECT_EQ(a, w.MRUlist->actions()[0]->data().toString().toStdString());

    fs::remove(b);
    boxes.answer(PLATFORM::mrYes);
    w.recentProjectClick(w.MRUlist->actions()[1]);
    EXPECT_EQ(nullptr, currentProject);     // closed before the question
    ASSERT_EQ(2u, boxes.calls.size());
    EXPECT_EQ("Morvena Question", boxes.calls[1].caption);
    EXPECT_EQ("The project file doesn't exist or cannot be openend. Should the entry be removed from the list of "
              "recent projects?",
              boxes.calls[1].text);
    ASSERT_EQ(1, w.MRUlist->actions().size());
    fs::remove(a);
    boxes.answer(PLATFORM::mrYes);
    w.recentProjectClick(w.MRUlist->actions()[0]);
    EXPECT_TRUE(w.MRUlist->actions().isEmpty());
    EXPECT_FALSE(w.MRUlist->isEnabled());
}

// The "Plugins" menu is in the menu bar only when the installation's
// "plugins" folder holds a plug-in.
TEST_F(MainWindow, PluginsMenuOnlyWithAPlugin) {
    auto inMenuBar = [this]() {
        for (QAction * a : form->menuBar()->actions())
            if (a->menu() == form->PluginsMenu)
                return a->isVisible();
        return false;
    };
    started();
    EXPECT_FALSE(inMenuBar());
    fs::create_directories(install / "plugins");
    started();
    EXPECT_FALSE(inMenuBar());   // an empty folder

    fs::copy_file(fs::path(MORVENA_FAKE_DIR) / "install" / "plugins" / "liba_full.so",
                  install / "plugins" / "liba_full.so");
    started();
    EXPECT_TRUE(inMenuBar());
    ASSERT_EQ(1, form->PluginsMenu->actions().size());
    EXPECT_EQ("Full (2.0)", form->PluginsMenu->actions().front()->text().toStdString());
}

TEST_F(MainWindow, ExamplesOpenAndOfferASaveAs) {
    TMorMainForm & w = started();
    ASSERT_EQ(1, w.ExampleMenu->actions().size());
    QMenu * projects = w.ExampleMenu->actions()[0]->menu();
    ASSERT_NE(nullptr, projects);
    EXPECT_EQ("projects", w.ExampleMenu->actions()[0]->text().toStdString());
    ASSERT_EQ(2, projects->actions().size());
    EXPECT_EQ("This is a great example.", projects->actions()[1]->toolTip().toStdString());
    boxes.answer(PLATFORM::mrNo);
    projects->actions()[1]->trigger();
    ASSERT_NE(nullptr, currentProject);
    EXPECT_EQ("WallCorner_2D.qpj", currentProject->projectFile.filename().str());
    EXPECT_EQ("Do you want to save the example project to another directory first, so that you can modify the "
              "project at will and still keep the original example?",
              boxes.calls.at(0).text);

    fs::remove(w.exampleFiles().at(projects->actions()[0]));
    boxes.answer(PLATFORM::mrOk);
    projects->actions()[0]->trigger();
    EXPECT_EQ("This example file does not exist any longer.", boxes.calls.at(1).text);
}

TEST_F(MainWindow, NewProjectThroughItsDialog) {
    TMorMainForm & w = started();
    const fs::path folder = work / "fresh";
    boxes.answer(PLATFORM::mrYes);  // create the directory
    runner.script([&](PLATFORM::ModalForm & f) {
        auto & dialog = static_cast<TMorNewProjectForm &>(f);
        EXPECT_EQ("New project.qpj", dialog.filenameEdit->text().toStdString());
        // the proposed name is selected: typing replaces it
        EXPECT_EQ("New project.qpj", dialog.filenameEdit->selectedText().toStdString());
        EXPECT_EQ(-1, dialog.selectedNode());
        EXPECT_FALSE(dialog.selectNode("Example projects"));   // categories cannot be selected
        EXPECT_TRUE(dialog.selectNode("BrickWall_InteriorInsulation.qpj"));
        dialog.filenameEdit->setText("wall.txt");
        dialog.edt_directory->setText(QString::fromStdString(folder.string()));
        dialog.closeWith(PLATFORM::mrOk);
    });
    w.action("ActionFileNew")->trigger();
    ASSERT_NE(nullptr, currentProject);
    const std::string file = (folder / "wall.qpj").string();
    EXPECT_EQ("Morvena 5 - [" + file + "]", title());
    EXPECT_TRUE(fs::exists(file));
    EXPECT_FALSE(currentProject->isModified());
    EXPECT_EQ(4u, currentProject->materials.size());
    EXPECT_EQ("$(PROJECT_DIR)/wall.results", currentProject->outputs.outputFolder.str());
}

TEST_F(MainWindow, AHighDpiScreenTooSmallForTheViewsEndsTheProgram) {
    metrics.info = PLATFORM::ScreenInfo{ 320, 240, 200, 120 };
    store.writeString(KEY, "LastProject", copyOf("WallCorner_2D.qpj"));
    boxes.answer(PLATFORM::mrOk);
    started();
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("Critical Error", boxes.calls[0].caption);
    EXPECT_EQ("Current screen resolution and font scaling doesn't allow display of MORVENA!\nFont scaling is higher "
              "than 100% (control settings/display)\nChange the font scaling to lower values (100%) can improve "
              "this situation.",
              boxes.calls[0].text);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(nullptr, currentProject);
}

TEST_F(MainWindow, ViewCommandsAndLayouts) {
    TMorMainForm & w = started();
    w.openProject(ZBL::Path(copyOf("WallCorner_2D.qpj")), false);
    w.action("ActionViewDefaultLayout2")->trigger();
    // the layouts place the windows' outer frames (the platform draws one)
    const MorFormLayout & construction = config->layoutManager.layout(MorLayoutManager::CONSTRUCTION_FORM);
    const QRect frame = MorConstructionForm->windowHandle()->frameGeometry();
    EXPECT_EQ(construction.rect.left, frame.x());
    EXPECT_EQ(construction.rect.top, frame.y());
    EXPECT_EQ(construction.rect.bottom - construction.rect.top, frame.height());
    w.action("ActionViewSaveLayout")->trigger();
    EXPECT_TRUE(enabled("ActionViewRestoreLayout"));
    EXPECT_TRUE(store.keyExists(std::string(KEY) + "\\Layouts"));
    // restoring the saved layout leaves every window where it was
    std::vector<QRect> saved;
    for (QWidget * view : w.forms())
        saved.push_back(view->windowHandle() != nullptr ? view->windowHandle()->frameGeometry() : QRect());
    for (int i = 0; i < 3; ++i) {
        w.action("ActionViewRestoreLayout")->trigger();
        for (std::size_t v = 0; v < saved.size(); ++v)
            if (QWidget * view = w.forms()[v]; view->windowHandle() != nullptr)
                EXPECT_EQ(saved[v], view->windowHandle()->frameGeometry()) << view->objectName().toStdString();
    }
    w.action("ActionViewConditions")->trigger();
    EXPECT_EQ("No assignments", MorAssignmentsForm->filter());     // the "Climate" page is active
    w.action("ActionViewOutputs")->trigger();
    EXPECT_EQ("All assignments", MorAssignmentsForm->filter());
    w.action("mni_ShowConsole")->trigger();
    EXPECT_FALSE(MorConsoleForm->isVisible());
    EXPECT_FALSE(w.action("mni_ShowConsole")->isChecked());
}

TEST_F(MainWindow, FlipsAreUndoStepsAndTwiceRestoreTheProject) {
    TMorMainForm & w = started();
    w.openProject(ZBL::Path(copyOf("WallCorner_2D.qpj")), false);
    ASSERT_NE(nullptr, currentProject);
    const std::vector<double> xs = currentProject->disc.xSteps.values;
    const std::vector<double> ys = currentProject->disc.ySteps.values;
    const MorAssignments assignments = currentProject->assignments;
    ASSERT_GT(xs.size(), 1u);

    w.action("ActionEditFlipX")->trigger();
    EXPECT_EQ(std::vector<double>(xs.rbegin(), xs.rend()), currentProject->disc.xSteps.values);
    EXPECT_EQ("Undo: 'Discretize selection'", w.action("ActionEditUndo")->toolTip().toStdString());
    EXPECT_TRUE(currentProject->isModified());
    w.action("ActionEditFlipY")->trigger();
    EXPECT_EQ(std::vector<double>(ys.rbegin(), ys.rend()), currentProject->disc.ySteps.values);
    EXPECT_EQ(2u, undoListManager->undoCount());

    w.action("ActionEditUndo")->trigger();
    w.action("ActionEditUndo")->trigger();
    EXPECT_EQ(xs, currentProject->disc.xSteps.values);
    EXPECT_EQ(ys, currentProject->disc.ySteps.values);
    EXPECT_EQ(assignments, currentProject->assignments);

    w.action("ActionEditFlipX")->trigger();
    w.action("ActionEditFlipX")->trigger();
    EXPECT_EQ(xs, currentProject->disc.xSteps.values);
    EXPECT_EQ(assignments, currentProject->assignments);
}

// The user's material and climate folders are those of the program's folder
// "ZBL" in the user's application-data folder, in the settings (Preferences)
// and in a project alike: a project referring to a material placed where
// Preferences points opens with the material's data and runs to its end in
// the internal solver.
TEST_F(MainWindow, PreferencesUserMaterialFolderIsTheOneProjectsResolveAndRun) {
    TMorMainForm & w = started();
    const fs::path programData = tmp.path() / "data" / "ZBL";
    auto shownFolders = [this, &w](bool project) {
        std::vector<std::string> shown;
        runner.script([&shown, project](PLATFORM::ModalForm & f) {
            auto & preferences = dynamic_cast<TMorPreferencesForm &>(f);
            for (const int kind : { 1, 3 }) {   // user materials, user climate
                const PLATFORM::Tfrm_pathSelection * frame =
                    project ? preferences.projectFrames[kind] : preferences.globalFrames[kind];
                shown.push_back(frame->edit()->text().toStdString());
            }
            f.closeWith(PLATFORM::mrCancel);
        });
        w.action("ActionFilePreferences")->trigger();
        EXPECT_EQ(0u, runner.pendingScripts());
        return shown;
    };
    const std::vector<std::string> folders = shownFolders(false);
    ASSERT_EQ(2u, folders.size());
    EXPECT_EQ((programData / "material_data").string(), folders[0]);
    EXPECT_EQ((programData / "climate_data").string(), folders[1]);
    ASSERT_TRUE(fs::is_directory(folders[0]));

    // the brick placed in that folder, the project refers to it there
    fs::copy_file(install / "examples" / "materials" / "Brick_1.m6", fs::path(folders[0]) / "UserBrick_1.m6");
    const std::string file = copyOf("BrickWall_InteriorInsulation.qpj");
    std::string text = readFile(file);
    const std::string brick = "$(PROJECT_DIR)/../materials/Brick_1.m6";
    text.replace(text.find(brick), brick.size(), "$(USER_MATERIALS_DIR)/UserBrick_1.m6");
    const std::string duration = "DURATION                 = 730 d";
    ASSERT_NE(std::string::npos, text.find(duration));
    text.replace(text.find(duration), duration.size(), "DURATION                 = 1 d");
    std::ofstream(file) << text;

    w.openProject(ZBL::Path(file), false);
    ASSERT_NE(nullptr, currentProject);
    EXPECT_TRUE(boxes.calls.empty());
    EXPECT_EQ(folders, shownFolders(true));
    EXPECT_EQ(folders[0] + "/UserBrick_1.m6",
              ZBL::Path("$(USER_MATERIALS_DIR)/UserBrick_1.m6")
                  .withReplacedPlaceholders(currentProject->placeholders.placeholders())
                  .str());
    ASSERT_EQ(4u, currentProject->materials.size());
    EXPECT_EQ("Solid clay brick", currentProject->materials[1].name());
    EXPECT_DOUBLE_EQ(1800, currentProject->materials[1].m_paraStorage[MM::Material::MP_RHO].value);

    // Simulation > Run, internal solver, from the start
    std::string messages;
    runner.script([](PLATFORM::ModalForm & f) {
        auto & start = dynamic_cast<TMorSimStartForm &>(f);
        start.solverCombo->setCurrentIndex(0);
        start.solverComboChange();
        start.testInitCheck->setChecked(false);
        start.runSimulation(false);
        f.closeWith(PLATFORM::mrOk);
    });
    runner.script([&messages](PLATFORM::ModalForm & f) {
        messages = dynamic_cast<TMorRunMonitorForm &>(f).outputMemo->toPlainText().toStdString();
        f.closeWith(PLATFORM::mrOk);
    });
    w.action("ActionSimRun")->trigger();
    EXPECT_EQ(0u, runner.pendingScripts());
    EXPECT_EQ(std::string::npos, messages.find("Cannot find material file")) << messages;
    EXPECT_NE(std::string::npos, messages.find(".Simulation finished after : ")) << messages;
    EXPECT_TRUE(boxes.calls.empty());
    EXPECT_TRUE(fs::is_regular_file(fs::path(file).parent_path() / "BrickWall_InteriorInsulation.results"
                                    / "temperature.out"));
}
