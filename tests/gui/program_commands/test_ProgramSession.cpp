// The user's paths through the project and the program's end, in the
// program's own start-up under a window manager (openbox on a virtual X
// server), with clicks and keys through the window system's input:
//   - The question about a project file changed by another program: after
//     No, Escape or Alt+N the user goes on working (the window's return
//     from the question, a view and a dialog ask nothing); coming back
//     from another program's window, to the main window or to a view, asks
//     again; Yes reads the file again.
//   - File > New... from an example project into another folder: the new
//     project's material and climate references name the example's files,
//     and the console solver sets the project up.
//   - A new-condition dialog (climate, boundary, initial, field, contact),
//     the output format and grid dialogs and the wall data dialog give the
//     proposed name the focus at every opening, whichever control had it when the dialog
//     last closed: a typed key replaces the name and presses no button.
//   - File > Quit, Ctrl+Q and the window manager's close ask about every
//     changed chart of the post-processor's window and of the chart
//     window; Cancel in any question keeps everything open; after the
//     last answer the program ends with all its windows.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>

#include "gui/climate/TMorClimateEditForm.h"
#include "gui/commands/UndoListManager.h"
#include "gui/conditions/TMorBoundaryEditForm.h"
#include "gui/conditions/TMorInitialEditForm.h"
#include "gui/conditions/Tfrm_ContactEditForm.h"
#include "gui/conditions/Tfrm_FieldEditForm.h"
#include "gui/construction/TMorConstructionForm.h"
#include "gui/materials/TMorMaterialsForm.h"
#include "gui/outputs/TMorOutputFormatEditForm.h"
#include "gui/outputs/TMorOutputGridEditForm.h"
#include "gui/outputs/TMorOutputsForm.h"
#include "gui/simulation/TMorWallEditForm.h"
#include "gui/tools/TMorNewProjectForm.h"
#include "platform/gui/QtMessageBoxes.h"
#include "post_processor/main_window/TKurvexForm.h"
#include "tests/gui/program_commands/WindowInput.h"
#include "tests/gui/program_commands/WindowManagerClose.h"

using namespace MORVENA;
using namespace program_test;
namespace fs = std::filesystem;

namespace {

const char * const EXTERNAL_CHANGE = "The project file has been modified by an external application. Would you like "
                                     "to reload the project? (Note: Your current changes to the project will be lost!)";

std::string readFile(const std::string & file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/*! The program's own message boxes (Qt's), each text recorded. A question
    that keeps coming back is ended after a dozen with Yes, unshown, so that
    a program that asks for ever ends. */
class ShownBoxes : public PLATFORM::MessageBoxes {
public:
    int show(const PLATFORM::MessageBoxRequest & request) override {
        texts.push_back(request.text);
        if (texts.size() > 12)
            return PLATFORM::mrYes;
        return m_qt.show(request);
    }
    std::vector<std::string> texts;

private:
    PLATFORM::QtMessageBoxes m_qt;
};

/*! The message box that is the active window, or null. */
QMessageBox * activeBox() {
    auto * box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    return box != nullptr && QApplication::activeWindow() == box && onScreen(box) ? box : nullptr;
}

/*! A step that waits \a ms milliseconds from its first poll, then acts. */
UserSteps::Step after(int ms, const std::string & what, const std::function<void()> & act) {
    auto clock = std::make_shared<QElapsedTimer>();
    return { what,
             [clock, ms]() {
                 if (!clock->isValid())
                     clock->start();
                 return clock->elapsed() >= ms;
             },
             act };
}

/*! The push button of \a dialog whose caption holds \a text. */
QPushButton * buttonWith(QWidget & dialog, const QString & text) {
    for (QPushButton * b : dialog.findChildren<QPushButton *>())
        if (b->isVisible() && b->text().remove('&').contains(text))
            return b;
    return nullptr;
}

/*! What of the program is open: its main window, views and project, the
    post-processor's window and the chart windows shown. */
struct OpenState {
    bool main = false, views = false, project = false, postProcessor = false;
    int charts = 0;
};

OpenState openState() {
    OpenState s;
    s.main = MorMainForm != nullptr && MorMainForm->isVisible();
    s.views = MorConstructionForm != nullptr && MorConstructionForm->isVisible() && MorOutputsForm->isVisible();
    s.project = currentProject != nullptr;
    s.postProcessor = shownWindow("TKurvexForm") != nullptr;
    for (QWidget * w : QApplication::topLevelWidgets())
        if (w->inherits("TChart2DForm") && w->isVisible())
            ++s.charts;
    return s;
}

} // namespace

TEST_F(ProgramCommands, ExternalChangeQuestionAnsweredNoAsksAgainOnlyWhenTheUserComesBack) {
    ShownBoxes shownBoxes;
    PLATFORM::GuiServices::setMessageBoxes(&shownBoxes);
    OtherProgram other;
    const struct {
        const char *                    way;
        std::function<void(QMessageBox &)> answer;
    } ways[] = {
        { "No", [](QMessageBox & box) { click(*box.button(QMessageBox::No)); } },
        { "Escape", [](QMessageBox & box) { key(box, Qt::Key_Escape); } },
        { "Alt+N", [](QMessageBox & box) { key(box, Qt::Key_N, Qt::AltModifier); } },
    };
    std::vector<std::size_t> askedAfterAnswer;  // questions a second after each answer
    std::vector<std::size_t> askedAfterWork;    // questions after working on in the program's windows
    std::vector<bool> keptAfterAnswer;          // the changes kept after each answer
    std::string titleBefore;
    bool reloaded = false;
    EXPECT_EQ(0, run([&](TMorMainForm & w) -> std::vector<UserSteps::Step> {
        // the user comes back to the main window, or to a view (the
        // application becomes active, the main window does not)
        auto leaveAndComeBack = [&w, &other](const std::string & what,
                                             bool toView = false) -> std::vector<UserSteps::Step> {
            return {
                { what + ": another program's window becomes active",
                  [&other]() {
                      if (QApplication::activeWindow() == nullptr)
                          return true;
                      other.activate();
                      return false;
                  },
                  []() {} },
                { what + (toView ? ": back to Morvena 5's materials view" : ": back to Morvena 5's main window"),
                  []() { return true; },
                  [&w, toView]() {
                      if (toView)
                          activateByWindowManager(*MorMaterialsForm);
                      else
                          activateByWindowManager(w);
                  } },
            };
        };
        // the user goes on working: to a view and back, a dialog opened
        // from the main window and closed
        auto workOn = [&w, &shownBoxes, &askedAfterWork](const std::string & what) -> std::vector<UserSteps::Step> {
            return {
                { what + ": a click on the materials view", []() { return QApplication::activeModalWidget() == nullptr; },
                  []() { activateByWindowManager(*MorMaterialsForm); } },
                { what + ": back to the main window", []() { return QApplication::activeWindow() == MorMaterialsForm; },
                  [&w]() { activateByWindowManager(w); } },
                { what + ": Edit > Project info...",
                  [&w]() { return QApplication::activeWindow() == &w || QApplication::activeModalWidget() != nullptr; },
                  [&w]() { UserSteps::later([&w]() { w.action("ActionEditProjectInfo")->trigger(); }); } },
                { what + ": the dialog is closed with Escape",
                  []() {
                      QWidget * d = QApplication::activeModalWidget();
                      return d != nullptr && qobject_cast<QMessageBox *>(d) == nullptr && onScreen(d)
                             && QApplication::activeWindow() == d;
                  },
                  []() { key(*QApplication::activeModalWidget(), Qt::Key_Escape); } },
                after(1500, what + ": a second later",
                      [&shownBoxes, &askedAfterWork]() {
                          askedAfterWork.push_back(shownBoxes.texts.size());
                          if (QMessageBox * box = activeBox())
                              box->button(QMessageBox::No)->click();
                      }),
            };
        };
        std::vector<UserSteps::Step> steps = {
            activate("the main window becomes the active window", &MorMainForm),
            { "main window: Edit > Flip in X-direction; the project file is touched by another program",
              []() { return true; },
              [&]() {
                  w.action("ActionEditFlipX")->trigger();
                  titleBefore = w.windowTitle().toStdString();
                  EXPECT_EQ(0, std::system(("touch -d '2026-12-19 09:00' '" + project + "'").c_str()));
              } },
        };
        for (auto & s : leaveAndComeBack("first time"))
            steps.push_back(s);
        for (const auto & way : ways) {
            steps.push_back({ std::string("the question is shown: ") + way.way, []() { return activeBox() != nullptr; },
                              [&way]() { way.answer(*activeBox()); } });
            steps.push_back(after(1500, std::string("a second after ") + way.way, [&]() {
                askedAfterAnswer.push_back(shownBoxes.texts.size());
                keptAfterAnswer.push_back(currentProject != nullptr && currentProject->isModified());
                // a question that came back is answered No once more
                if (QMessageBox * box = activeBox())
                    box->button(QMessageBox::No)->click();
            }));
            for (auto & s : workOn(std::string("after ") + way.way))
                steps.push_back(s);
            for (auto & s : leaveAndComeBack(std::string("after ") + way.way, std::string(way.way) == "Escape"))
                steps.push_back(s);
        }
        steps.push_back({ "the question is shown again: Yes", []() { return activeBox() != nullptr; },
                          []() { click(*activeBox()->button(QMessageBox::Yes)); } });
        steps.push_back({ "the project is read again", []() { return QApplication::activeModalWidget() == nullptr; },
                          [&]() {
                              reloaded = currentProject != nullptr && !currentProject->isModified()
                                         && undoListManager->undoCount() == 0;
                          } });
        return steps;
    }));
    PLATFORM::GuiServices::setMessageBoxes(&boxes);
    EXPECT_NE(std::string::npos, titleBefore.find("] *")) << titleBefore;
    // asked once at each return from another program, never at the return
    // from the question itself
    EXPECT_EQ((std::vector<std::size_t>{ 1, 2, 3 }), askedAfterAnswer);
    // nor while the user works on in the program's windows; coming back to
    // a view from another program asks as coming back to the main window
    EXPECT_EQ((std::vector<std::size_t>{ 1, 2, 3 }), askedAfterWork);
    EXPECT_EQ((std::vector<bool>{ true, true, true }), keptAfterAnswer);
    ASSERT_EQ(4u, shownBoxes.texts.size());
    for (const std::string & t : shownBoxes.texts)
        EXPECT_EQ(EXTERNAL_CHANGE, t);
    EXPECT_TRUE(reloaded);
}

TEST_F(ProgramCommands, NewProjectFromAnExampleInAnotherFolderNamesTheExamplesFilesAndRuns) {
    const fs::path folder = tmp.path() / "my projects" / "wall";
    fs::create_directories(folder);
    const std::string made = (folder / "Retrofit.qpj").string();
    bool chosen = false;
    std::string opened;
    EXPECT_EQ(0, run([&](TMorMainForm & w) -> std::vector<UserSteps::Step> {
        return {
            { "main window: File > New...", []() { return QApplication::activeModalWidget() == nullptr; },
              [&w]() { UserSteps::later([&w]() { w.action("ActionFileNew")->trigger(); }); } },
            { "new project: the example wall, another folder, OK", modalIs(&MorNewProjectForm),
              [&]() {
                  TMorNewProjectForm & d = *MorNewProjectForm;
                  const QList<QTreeWidgetItem *> found =
                      d.TreeViewTemplates->findItems("BrickWall_InteriorInsulation.qpj",
                                                     Qt::MatchExactly | Qt::MatchRecursive);
                  ASSERT_EQ(1, found.size());
                  d.TreeViewTemplates->setCurrentItem(found.front());
                  chosen = d.TreeViewTemplates->currentItem() == found.front();
                  d.edt_directory->setText(QString::fromStdString(folder.string()));
                  d.filenameEdit->setText("Retrofit.qpj");
                  UserSteps::later([]() { buttonWith(*MorNewProjectForm, "Ok")->click(); });
              } },
            { "the new project is open", []() {
                  return QApplication::activeModalWidget() == nullptr && currentProject != nullptr
                         && currentProject->projectFile.filename().str() == "Retrofit.qpj";
              },
              [&]() { opened = currentProject->projectFile.str(); } },
        };
    }));
    EXPECT_TRUE(chosen);
    EXPECT_EQ(made, opened);
    EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();

    // every reference of the saved project names a file of the examples
    const std::string text = readFile(made);
    const std::string example = readFile(programFolder() + "/examples/projects/BrickWall_InteriorInsulation.qpj");
    const std::regex reference("(EXTERNAL|FILENAME) *= *\\$\\(PROJECT_DIR\\)/([^\\r\\n]*)");
    const auto exampleReferences = std::distance(std::sregex_iterator(example.begin(), example.end(), reference),
                                                 std::sregex_iterator());
    ASSERT_EQ(4 + 8, exampleReferences);     // four materials, eight climate data files
    long references = 0;
    for (std::sregex_iterator it(text.begin(), text.end(), reference), end; it != end; ++it) {
        ++references;
        const fs::path file = folder / (*it)[2].str();
        EXPECT_TRUE(fs::is_regular_file(file)) << (*it)[0].str();
        EXPECT_TRUE(fs::equivalent(file.parent_path().parent_path(), fs::path(programFolder()) / "examples")
                    || fs::equivalent(file.parent_path().parent_path().parent_path(),
                                      fs::path(programFolder()) / "examples"))
            << (*it)[0].str();
    }
    EXPECT_EQ(exampleReferences, references) << text;

    // the console solver sets the new project up with its materials and climate
    const std::string log = (tmp.path() / "solver.txt").string();
    const int code = std::system(("'" + programFolder() + "/morvena_solver' -x -t '" + made + "' > '" + log
                                  + "' 2>&1").c_str());
    EXPECT_EQ(0, code) << readFile(log);
    EXPECT_EQ(std::string::npos, readFile(log).find("Cannot find")) << readFile(log);
}

TEST_F(ProgramCommands, NewConditionDialogsGiveTheNameTheFocusAtEveryOpening) {
    struct Dialog {
        const char *                            what;
        std::function<void()>                   open;
        std::function<QWidget *()>              form;
        std::function<QLineEdit *()>            name;
        const char *                            list = nullptr;    // a list dialog between: its Add opens the dialog
    };
    auto conditions = [](ConditionGridModel::Page page) {
        return [page]() {
            MorConditionsForm->setActivePage(page);
            UserSteps::later([]() { MorConditionsForm->newCondition->trigger(); });
        };
    };
    auto outputs = [](OutputsViewModel::Page page) {
        return [page]() {
            MorOutputsForm->setActivePage(page);
            UserSteps::later([]() { MorOutputsForm->ActionNew->trigger(); });
        };
    };
    auto modal = [](const char * name) {
        return [name]() -> QWidget * {
            QWidget * w = QApplication::activeModalWidget();
            return w != nullptr && w->objectName() == name ? w : nullptr;
        };
    };
    const std::vector<Dialog> dialogs = {
        { "climate condition", conditions(ConditionGridModel::CLIMATE), modal("MorClimateEditForm"),
          []() { return MorClimateEditForm->nameEdit; } },
        { "boundary condition", conditions(ConditionGridModel::BOUNDARY), modal("MorBoundaryEditForm"),
          []() { return MorBoundaryEditForm->nameEdit; } },
        { "initial condition", conditions(ConditionGridModel::INITIAL), modal("MorInitialEditForm"),
          []() { return MorInitialEditForm->nameEdit; } },
        { "field condition", conditions(ConditionGridModel::FIELD), modal("frm_FieldEditForm"),
          []() { return QApplication::activeModalWidget()->findChild<QLineEdit *>("edt_name"); } },
        { "contact condition", conditions(ConditionGridModel::CONTACT), modal("frm_ContactEditForm"),
          []() { return QApplication::activeModalWidget()->findChild<QLineEdit *>("edt_name"); } },
        { "output format", outputs(OutputsViewModel::FORMATS), modal("MorOutputFormatEditForm"),
          []() { return MorOutputFormatEditForm->nameEdit; } },
        { "output grid", outputs(OutputsViewModel::GRIDS), modal("MorOutputGridEditForm"),
          []() { return MorOutputGridEditForm->nameEdit; } },
        // Edit > Wall definitions ..., Add: the same rule holds for every
        // dialog shown again
        { "wall data",
          []() { UserSteps::later([]() { MorMainForm->action("act_EditWallData")->trigger(); }); },
          modal("MorWallEditForm"),
          []() { return MorWallEditForm->nameEdit; }, "MorWallsForm" },
    };
    struct Opening {
        std::string what;
        bool        nameFocused = false;
        bool        nameSelected = false;
        std::string typed;          // the name after a key
        bool        stayedOpen = false;
    };
    std::vector<Opening> openings;
    const int OPENINGS = 3;
    EXPECT_EQ(0, run([&](TMorMainForm &) -> std::vector<UserSteps::Step> {
        std::vector<UserSteps::Step> steps;
        for (const Dialog & d : dialogs) {
            for (int n = 1; n <= OPENINGS; ++n) {
                const std::string what = std::string(d.what) + ", opening " + std::to_string(n);
                steps.push_back({ what + ": New", []() { return QApplication::activeModalWidget() == nullptr; },
                                  d.open });
                if (d.list != nullptr)
                    steps.push_back({ what + ": Add in the list", [&d, modal]() { return modal(d.list)() != nullptr; },
                                      [&d, modal]() {
                                          QWidget * list = modal(d.list)();
                                          UserSteps::later([list]() { click(*buttonWith(*list, "Add")); });
                                      } });
                // the user types a blank and goes on in the dialog: a
                // click on Cancel moves the focus to that button
                steps.push_back({ what + ": the dialog is the active window",
                                  [&d]() {
                                      QWidget * f = d.form();
                                      return f != nullptr && QApplication::activeWindow() == f && onScreen(f);
                                  },
                                  [&d, &openings, what]() {
                                      QWidget & f = *d.form();
                                      QLineEdit * name = d.name();
                                      Opening o;
                                      o.what = what;
                                      o.nameFocused = name != nullptr && QApplication::focusWidget() == name;
                                      // (a new output grid proposes no name)
                                      o.nameSelected = name != nullptr && name->selectedText() == name->text();
                                      key(f, Qt::Key_Space);
                                      o.stayedOpen = QApplication::activeModalWidget() == &f;
                                      o.typed = name != nullptr ? name->text().toStdString() : std::string();
                                      openings.push_back(o);
                                      if (o.stayedOpen)
                                          click(*buttonWith(f, "Cancel"));
                                  } });
                if (d.list != nullptr)
                    steps.push_back({ what + ": Cancel in the list",
                                      [&d, modal]() {
                                          QWidget * l = modal(d.list)();
                                          return l != nullptr && QApplication::activeWindow() == l;
                                      },
                                      [&d, modal]() { click(*buttonWith(*modal(d.list)(), "Cancel")); } });
            }
        }
        return steps;
    }));
    ASSERT_EQ(dialogs.size() * OPENINGS, openings.size());
    for (const Opening & o : openings) {
        EXPECT_TRUE(o.nameFocused) << o.what;
        EXPECT_TRUE(o.nameSelected) << o.what;
        EXPECT_TRUE(o.stayedOpen) << o.what << ": the key pressed a button";
        EXPECT_EQ(" ", o.typed) << o.what;
    }
    EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();
}

TEST_F(ProgramCommands, QuitAsksAboutEveryChangedChartKeepsAllOpenOnCancelAndEndsTheProgram) {
    const fs::path climate = fs::path(project).parent_path().parent_path() / "climate" / "Synthetic_Temperate";
    // the post-processor opens the outdoor temperature (the project has no
    // results yet); the outputs view's chart window the indoor one
    dialogs.choose({ (climate / "outdoor_temperature.ccd").string() });
    const std::string savedChart = (tmp.path() / "outdoor.cht").string();
    std::vector<OpenState> afterCancel;
    std::vector<std::size_t> questionsAtCancel;
    OpenState atEnd;
    bool ended = false;
    EXPECT_EQ(0, run([&](TMorMainForm & w) -> std::vector<UserSteps::Step> {
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [&]() {
            atEnd = openState();
            ended = true;
        });
        auto cancelled = [&](std::size_t questions) -> UserSteps::Step {
            return { "Cancel in the last question",
                     [&, questions]() {
                         return boxes.texts.size() == questions && QApplication::activeModalWidget() == nullptr;
                     },
                     [&]() {
                         afterCancel.push_back(openState());
                         questionsAtCancel.push_back(boxes.texts.size());
                     } };
        };
        return {
            { "main window: Tools > Post-Processing...", []() { return QApplication::activeModalWidget() == nullptr; },
              [&w]() { UserSteps::later([&w]() { w.action("ActionToolsPostProc")->trigger(); }); } },
            { "the post-processor charts the outdoor temperature; the chart window the indoor one",
              []() {
                  auto * k = static_cast<TKurvexForm *>(shownWindow("TKurvexForm"));
                  return k != nullptr && !k->ChartButtons().empty() && k->ChartButtons().front().window != nullptr
                         && onScreen(k->ChartButtons().front().window);
              },
              [&w, climate]() { w.openChartWindow({ ZBL::Path((climate / "indoor_temperature.ccd").string()) }); } },
            { "two changed charts: File > Quit, Cancel at the first question",
              []() { return QApplication::activeModalWidget() == nullptr && openState().charts == 2; },
              [&]() {
                  boxes.answers = { PLATFORM::mrCancel };
                  UserSteps::later([&w]() { w.action("ActionFileQuit")->trigger(); });
              } },
            cancelled(1),
            activate("the main window becomes the active window", &MorMainForm),
            { "Ctrl+Q: No at the first question, Cancel at the second", []() { return true; },
              [&]() {
                  boxes.answers = { PLATFORM::mrNo, PLATFORM::mrCancel };
                  key(w, Qt::Key_Q, Qt::ControlModifier);
              } },
            cancelled(3),
            { "the window manager's close: Yes (saved as a chart file) at the first question, No at the second",
              []() { return true; },
              [&]() {
                  boxes.answers = { PLATFORM::mrYes, PLATFORM::mrNo };
                  dialogs.choose({ savedChart });
                  EXPECT_TRUE(closeByWindowManager(w));
              } },
            // nothing is left to do: the program ends by itself
            { "the program ends", []() { return false; }, []() {} },
        };
    }));
    ASSERT_EQ(2u, afterCancel.size());
    for (std::size_t i = 0; i < afterCancel.size(); ++i) {
        SCOPED_TRACE(i == 0 ? "File > Quit" : "Ctrl+Q");
        EXPECT_TRUE(afterCancel[i].main);
        EXPECT_TRUE(afterCancel[i].views);
        EXPECT_TRUE(afterCancel[i].project);
        EXPECT_TRUE(afterCancel[i].postProcessor);
        EXPECT_EQ(2, afterCancel[i].charts);
    }
    EXPECT_EQ((std::vector<std::size_t>{ 1, 3 }), questionsAtCancel);
    ASSERT_EQ(5u, boxes.texts.size());
    for (const std::string & t : boxes.texts)
        EXPECT_NE(std::string::npos, t.find("was changed.\nDo you want to save the chart?")) << t;
    EXPECT_TRUE(ended);
    EXPECT_FALSE(atEnd.main);
    EXPECT_FALSE(atEnd.postProcessor);
    EXPECT_EQ(0, atEnd.charts);
    EXPECT_TRUE(fs::is_regular_file(savedChart));
}
