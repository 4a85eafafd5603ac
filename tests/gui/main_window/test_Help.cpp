// The help of Morvena 5 as a user meets it: the shipped pages in the
// installation's help folder, opened in the program's help window by the
// Help menu, by F1 and by the Help buttons of its windows.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <QFileInfo>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>

#include <gtest/gtest.h>

#include "gui/commands/MorGlobals.h"
#include "gui/construction/TMorAssignmentsForm.h"
#include "gui/construction/TMorConstructionForm.h"
#include "gui/materials/TMorMaterialListForm.h"
#include "gui/materials/TMorMatEditForm.h"
#include "gui/materials/TMorMatImportForm.h"
#include "gui/outputs/TMorOutputFileEditForm.h"
#include "gui/outputs/TMorOutputFormatEditForm.h"
#include "gui/simulation/TMorSimStartForm.h"
#include "gui/simulation/TMorWallsForm.h"
#include "model/MaterialDescription.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/ApplicationHelp.h"
#include "platform/gui/HelpWindowViewer.h"
#include "tests/gui/MainFormFixture.h"
#include "tests/support/GuiTestApplication.h"

using namespace MORVENA;
namespace fs = std::filesystem;

namespace {

std::string readText(const fs::path & file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/*! The main window over an installation with the shipped help pages and
    the program's help window as the help viewer. */
class Help : public MainFormFixture {
protected:
    Help() {
        fs::copy(fs::path(MORVENA_SOURCE_DIR) / "gui" / "manual", install / "Morvena5_manual",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        viewer.install();
    }

    /*! The file name of the page the help window shows ("" for none). */
    std::string shownPage() const {
        return viewer.window() == nullptr ? std::string()
                                          : QFileInfo(viewer.window()->page()).fileName().toStdString();
    }

    PLATFORM::HelpWindowViewer viewer;
};

/*! Every help keyword of \a widget and of its controls. */
void collectKeywords(const QWidget * widget, std::set<std::string> & keywords) {
    std::vector<const QWidget *> all{ widget };
    for (const QWidget * child : widget->findChildren<QWidget *>())
        all.push_back(child);
    for (const QWidget * w : all) {
        const std::string keyword = w->property("helpKeyword").toString().toStdString();
        if (!keyword.empty())
            keywords.insert(keyword);
    }
}

} // namespace

TEST_F(Help, EveryHelpKeywordOfTheProgramsWindowsHasItsPage) {
    ASSERT_TRUE(form->firstShowDone());
    EXPECT_EQ((install / "Morvena5_manual").string(), PLATFORM::applicationHelpFile());
    std::set<std::string> keywords;
    collectKeywords(form.get(), keywords);
    for (const QWidget * f : form->forms())
        collectKeywords(f, keywords);
    // the views and the dialogs of the editors, the simulation and the outputs
    for (const char * k : { "DlgMorMainForm", "ViewMorAssignmentsForm", "Introduction", "MrcChart",
                            "DlgMorSimStartForm", "DlgMorOutputFileEditForm", "DlgMorOutputFormatEditForm",
                            "DlgMorMatImportForm" })
        EXPECT_EQ(1u, keywords.count(k)) << k;
    const fs::path folder = install / "Morvena5_manual";
    for (const std::string & k : keywords) {
        const fs::path page = folder / (k + ".htm");
        ASSERT_TRUE(fs::is_regular_file(page)) << "no help page for " << k;
        const std::string text = readText(page);
        EXPECT_NE(std::string::npos, text.find("<title>")) << k;
        EXPECT_NE(std::string::npos, text.find("<dt>")) << k << ": the page explains the fields";
    }

    // the contents page leads to every page, and every link leads to a page
    const std::string index = readText(folder / "index.htm");
    std::set<std::string> linked;
    const std::regex href("href=\"([^\"]+)\"");
    for (auto m = std::sregex_iterator(index.begin(), index.end(), href); m != std::sregex_iterator(); ++m) {
        linked.insert((*m)[1]);
        EXPECT_TRUE(fs::is_regular_file(folder / (*m)[1].str())) << (*m)[1];
    }
    for (const auto & entry : fs::directory_iterator(folder))
        if (entry.path().filename() != "index.htm")
            EXPECT_EQ(1u, linked.count(entry.path().filename().string())) << entry.path().filename();
}

TEST_F(Help, TheHelpMenuOpensThePageOfTheMainWindow) {
    form->action("ActionHelpPage")->trigger();
    EXPECT_EQ("DlgMorMainForm.htm", shownPage());
    EXPECT_EQ(form.get(), viewer.window()->parentWidget());
    EXPECT_TRUE(viewer.window()->pageText().contains("Simulation"));
    EXPECT_TRUE(boxes.calls.empty());

    // the contents from the help window
    viewer.window()->contentsButton()->click();
    EXPECT_EQ("index.htm", shownPage());
}

TEST_F(Help, HelpButtonsAndF1OpenTheTopicsOfTheirWindows) {
    ASSERT_NE(nullptr, MorSimStartForm);
    MorSimStartForm->helpButton->click();
    EXPECT_EQ("DlgMorSimStartForm.htm", shownPage());
    // owned by the dialog: usable while the dialog runs modally
    EXPECT_EQ(MorSimStartForm, viewer.window()->parentWidget());
    EXPECT_EQ("Help - Start simulation", viewer.window()->windowTitle().toStdString());

    MorMatEditForm->findChild<QPushButton *>("ButtonHelp")->click();
    EXPECT_EQ("Introduction.htm", shownPage());
    MorMatImportForm->findChild<QPushButton *>("helpButton")->click();
    EXPECT_EQ("DlgMorMatImportForm.htm", shownPage());

    // F1: the form's help event
    MorOutputFormatEditForm->formHelp();
    EXPECT_EQ("DlgMorOutputFormatEditForm.htm", shownPage());
    MorOutputFileEditForm->formHelp();
    EXPECT_EQ("DlgMorOutputFileEditForm.htm", shownPage());
    MorSimStartForm->formHelp();
    EXPECT_EQ("DlgMorSimStartForm.htm", shownPage());
    QShortcut * key = MorAssignmentsForm->findChild<QShortcut *>("helpKey");
    ASSERT_NE(nullptr, key);
    EXPECT_EQ(QKeySequence(Qt::Key_F1), key->key());
    emit key->activated();
    EXPECT_EQ("ViewMorAssignmentsForm.htm", shownPage());
    EXPECT_TRUE(boxes.calls.empty());

    // the material editor closes the help opened from it when it closes
    runner.script([&](PLATFORM::ModalForm &) {
        MorMatEditForm->findChild<QPushButton *>("ButtonHelp")->click();
        EXPECT_EQ("Introduction.htm", shownPage());
        EXPECT_TRUE(viewer.window()->isVisible());
        MorMatEditForm->closeWith(PLATFORM::mrCancel);
    });
    EXPECT_EQ(0, MorMatEditForm->showMaterial(MaterialDescription(), true));
    ASSERT_NE(nullptr, viewer.window());
    EXPECT_FALSE(viewer.window()->isVisible());

    // the help goes with the main window
    form.reset();
    EXPECT_TRUE(viewer.window() == nullptr || !viewer.window()->isVisible());
}

TEST_F(Help, HelpButtonsOfTheConstructionSimulationAndMaterialDialogsOpenTheirTopics) {
    form->openProject(ZBL::Path((tmp.path() / "work" / "projects" / "BrickWall_InteriorInsulation.qpj").string()),
                      false);
    ASSERT_NE(nullptr, currentProject);
    // each dialog as its command shows it: the Help button pressed in it
    // opens the topic of the dialog, the dialog stays open until cancelled
    std::vector<std::string> pages;
    auto pressHelp = [&](const char * button) {
        runner.script([&pages, button, this](PLATFORM::ModalForm & f) {
            QPushButton * help = f.findChild<QPushButton *>(button);
            if (help == nullptr) {
                ADD_FAILURE() << f.objectName().toStdString() << " has no button " << button;
                pages.push_back(std::string());
            }
            else {
                EXPECT_EQ("&Help", help->text().toStdString());
                help->click();
                pages.push_back(shownPage());
                if (viewer.window() != nullptr)   // owned by the dialog: usable while it runs
                    EXPECT_EQ(&f, viewer.window()->parentWidget()) << f.objectName().toStdString();
            }
            f.closeWith(PLATFORM::mrCancel);
        });
    };
    pressHelp("helpBtn");
    MorConstructionForm->action("autoDisc")->trigger();
    pressHelp("helpBtn");
    MorConstructionForm->action("editConstruction")->trigger();
    pressHelp("helpBtn");
    MorConstructionForm->setSelection(ZBL::rectangle<int>(0, 0, 0, 0));
    MorConstructionForm->action("widthHeightEdit")->trigger();
    pressHelp("helpButton");
    form->action("ActionSimSetup")->trigger();
    pressHelp("helpButton");
    form->action("ActionSimSolverSetup")->trigger();
    // the wall dialog from "Add" of the wall list
    runner.script([&](PLATFORM::ModalForm & walls) {
        pressHelp("helpButton");
        MorWallsForm->addBtn->click();
        walls.closeWith(PLATFORM::mrCancel);
    });
    form->action("act_EditWallData")->trigger();
    // the material database browser: its Help button and F1
    runner.script([&](PLATFORM::ModalForm & browser) {
        if (QPushButton * help = browser.findChild<QPushButton *>("btn_Help"))
            help->click();
        pages.push_back(shownPage());
        if (viewer.window() != nullptr)
            viewer.window()->contentsButton()->click();
        browser.findChild<QWidget *>("strngrd_materials")->setFocus();
        browser.formHelp();
        pages.push_back(shownPage());
        browser.closeWith(PLATFORM::mrCancel);
    });
    ASSERT_NE(nullptr, MorMaterialListForm);
    MorMaterialListForm->showForMaterials([](const std::string &) {});
    EXPECT_EQ(0u, runner.pendingScripts());
    EXPECT_EQ((std::vector<std::string>{ "DlgMorMorAutoDiscForm.htm", "DlgMorGridSetupForm.htm",
                                         "DlgMorColRowChangeForm.htm", "DlgMorSimSetupForm.htm",
                                         "DlgMorSolverSetupForm.htm", "DlgMorWallEditForm.htm",
                                         "MaterialPropertiesTopic.htm", "MaterialPropertiesTopic.htm" }),
              pages);
    EXPECT_TRUE(boxes.calls.empty());
}

TEST_F(Help, TheDiscretizationDialogOpensItsTopicFromHelpAndF1) {
    form->openProject(ZBL::Path((tmp.path() / "work" / "projects" / "BrickWall_InteriorInsulation.qpj").string()),
                      false);
    ASSERT_NE(nullptr, currentProject);
    std::vector<std::string> pages;
    std::string caption;
    runner.script([&](PLATFORM::ModalForm & f) {
        caption = f.windowTitle().toStdString();
        QPushButton * help = f.findChild<QPushButton *>("helpBtn");
        if (help == nullptr)
            ADD_FAILURE() << "the dialog has no Help button";
        else {
            EXPECT_EQ("&Help", help->text().toStdString());
            help->click();
            pages.push_back(shownPage());
            if (viewer.window() != nullptr) {
                EXPECT_EQ(&f, viewer.window()->parentWidget());
                viewer.window()->contentsButton()->click();
            }
        }
        // F1 in the dialog, with the focus on one of its edits
        f.findChild<QSpinBox *>()->setFocus();
        QShortcut * key = f.findChild<QShortcut *>("helpKey");
        if (key == nullptr)
            ADD_FAILURE() << "the dialog has no F1 key";
        else {
            EXPECT_EQ(QKeySequence(Qt::Key_F1), key->key());
            emit key->activated();
        }
        pages.push_back(shownPage());
        f.closeWith(PLATFORM::mrCancel);
    });
    MorConstructionForm->setSelection(ZBL::rectangle<int>(0, 0, 0, 0));
    MorConstructionForm->action("discretiseX")->trigger();
    EXPECT_EQ(0u, runner.pendingScripts());
    EXPECT_EQ("Discretization", caption);
    EXPECT_EQ((std::vector<std::string>{ "DlgMorDiscForm.htm", "DlgMorDiscForm.htm" }), pages);
    EXPECT_TRUE(boxes.calls.empty());
}
