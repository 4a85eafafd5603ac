// Every Help command of the programs, given in the running Morvena5 (its own
// start-up, fresh settings) in a program folder: the build's, or an
// installation's (MORVENA_TEST_PROGRAM_FOLDER; this program then lies in that
// folder, where the plug-ins and the help are looked for beside the program).
// Each Help button, each F1 and each help command opens a page that exists,
// in the help folder of its program:
//   - Morvena5: the Help menu, F1 and the Help buttons and F1 keys of every
//     window it made (Morvena5_manual);
//   - the output converter (Tools > Start output converter): Help and F1
//     (resultconv_help, the page "Introduction.htm");
//   - the post-processor (Tools > Post-Processing... without a project):
//     Help > Content... (Kurvex_manual).

#include <map>

#include <QDesktopServices>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>

#include "tests/gui/program_commands/ProgramFixture.h"

using namespace MORVENA;
using namespace program_test;

namespace {

/*! The pages the output converter hands to the desktop: it opens its help
    in the browser. */
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    std::vector<std::string> files;
public slots:
    void open(const QUrl & url) { files.push_back(url.toLocalFile().toStdString()); }
};

/*! Hides every help window, so that the next help command shows one again. */
void hideHelpWindows() {
    for (QWidget * w : QApplication::topLevelWidgets())
        if (w->objectName() == "HelpWindow")
            w->hide();
}

/*! The page a visible help window shows ("" when none is visible). */
std::string shownHelpPage() {
    for (QWidget * w : QApplication::topLevelWidgets())
        if (w->objectName() == "HelpWindow" && w->isVisible())
            if (auto * page = w->findChild<QTextBrowser *>("helpPage"))
                return page->source().toLocalFile().toStdString();
    return std::string();
}

/*! A Help button a user can press (some windows keep theirs disabled). */
bool isHelpButton(const QPushButton * b) {
    return (b->text() == "&Help" || b->objectName().contains("help", Qt::CaseInsensitive)) && b->isEnabled();
}

/*! Runs \a command and tells which page it opened in a help window. */
std::string helpPageOf(const std::function<void()> & command) {
    hideHelpWindows();
    command();
    QCoreApplication::processEvents();
    return shownHelpPage();
}

/*! Morvena5 whose opened files go to a recording browser. */
class ProgramHelp : public ProgramCommands {
protected:
    ProgramHelp() {
        QDesktopServices::setUrlHandler("file", &browser, "open");
    }
    ~ProgramHelp() override {
        QDesktopServices::unsetUrlHandler("file");
    }

    /*! The help folder \a name of the program folder, resolved. */
    static fs::path helpFolder(const char * name) { return fs::canonical(fs::path(programFolder()) / name); }

    /*! Whether \a page is an existing page of the help folder \a name. */
    static ::testing::AssertionResult isPageOf(const std::string & page, const char * name) {
        if (page.empty())
            return ::testing::AssertionFailure() << "no page was opened";
        if (!fs::is_regular_file(page))
            return ::testing::AssertionFailure() << page << " does not exist";
        if (fs::canonical(page).parent_path() != helpFolder(name))
            return ::testing::AssertionFailure() << page << " is not in " << helpFolder(name);
        return ::testing::AssertionSuccess();
    }

    OpenedUrls browser;
};

} // namespace

TEST_F(ProgramHelp, EveryHelpCommandOpensAnExistingPageOfItsProgram) {
    std::string menuPage, mainF1Page;
    std::map<std::string, std::string> buttonPages, keyPages;
    std::vector<std::string> converterPages;
    std::string kurvexPage;
    EXPECT_EQ(0, run([&](TMorMainForm & w) -> std::vector<UserSteps::Step> {
        return {
            { "Morvena5: Help menu, F1, every Help button and F1 of its windows",
              []() { return QApplication::activeModalWidget() == nullptr; },
              [&]() {
                  menuPage = helpPageOf([&w]() { w.action("ActionHelpPage")->trigger(); });
                  std::vector<QWidget *> windows = w.forms();
                  windows.push_back(&w);
                  for (QWidget * form : windows) {
                      const std::string name = form->objectName().toStdString();
                      for (QPushButton * b : form->findChildren<QPushButton *>())
                          if (isHelpButton(b))
                              buttonPages[name + "." + b->objectName().toStdString()] =
                                  helpPageOf([b]() { b->click(); });
                      for (QShortcut * s : form->findChildren<QShortcut *>())
                          if (s->key() == QKeySequence(Qt::Key_F1) && s->parent() == form)
                              keyPages[name] = helpPageOf([s]() { emit s->activated(); });
                      for (QAction * a : form->findChildren<QAction *>())
                          if (a->shortcut() == QKeySequence(Qt::Key_F1) && a->isEnabled())
                              keyPages[name + "." + a->objectName().toStdString()] =
                                  helpPageOf([a]() { a->trigger(); });
                  }
                  hideHelpWindows();
              } },
            { "Tools > Start output converter...", []() { return QApplication::activeModalWidget() == nullptr; },
              [&w]() { UserSteps::later([&w]() { w.action("ActionToolsOutputConverter")->trigger(); }); } },
            { "output converter: Help",
              []() {
                  QWidget * modal = QApplication::activeModalWidget();
                  return modal != nullptr && modal->objectName() == "MainForm";
              },
              []() {
                  QPushButton * help = QApplication::activeModalWidget()->findChild<QPushButton *>("helpBtn");
                  ASSERT_NE(nullptr, help);
                  UserSteps::later([help]() { help->click(); });
              } },
            { "output converter: F1, Close",
              [&]() {
                  QWidget * modal = QApplication::activeModalWidget();
                  return browser.files.size() == 1 && modal != nullptr && modal->objectName() == "MainForm";
              },
              [&]() {
                  QWidget * converter = QApplication::activeModalWidget();
                  for (QShortcut * s : converter->findChildren<QShortcut *>())
                      if (s->key() == QKeySequence(Qt::Key_F1))
                          emit s->activated();
                  converterPages = browser.files;
                  UserSteps::later([converter]() { converter->findChild<QPushButton *>("closeBtn")->click(); });
              } },
            // without a project, the post-processor opens with its main window
            { "File > Close", []() { return QApplication::activeModalWidget() == nullptr; },
              [&w]() { UserSteps::later([&w]() { w.action("ActionFileClose")->trigger(); }); } },
            { "Tools > Post-Processing...", []() { return QApplication::activeModalWidget() == nullptr; },
              [&w]() { UserSteps::later([&w]() { w.action("ActionToolsPostProc")->trigger(); }); } },
            { "post-processor: Help > Content..., close",
              []() {
                  for (QWidget * top : QApplication::topLevelWidgets())
                      if (top->objectName() == "KurvexForm" && top->isVisible())
                          return true;
                  return false;
              },
              [&]() {
                  for (QWidget * top : QApplication::topLevelWidgets())
                      if (top->objectName() == "KurvexForm" && top->isVisible()) {
                          QAction * content = top->findChild<QAction *>("act_Content");
                          ASSERT_NE(nullptr, content);
                          kurvexPage = helpPageOf([content]() { content->trigger(); });
                          hideHelpWindows();
                          top->close();
                      }
              } },
        };
    }));

    EXPECT_TRUE(isPageOf(menuPage, "Morvena5_manual"));
    EXPECT_EQ("DlgMorMainForm.htm", fs::path(menuPage).filename());
    // the windows' Help buttons and F1 keys: the main window's F1, and the
    // buttons of the editors and the dialogs
    EXPECT_GE(buttonPages.size(), 20u);
    EXPECT_GE(keyPages.size(), 3u);
    for (const auto & b : buttonPages)
        EXPECT_TRUE(isPageOf(b.second, "Morvena5_manual")) << "Help of " << b.first;
    for (const auto & k : keyPages)
        EXPECT_TRUE(isPageOf(k.second, "Morvena5_manual")) << "F1 of " << k.first;

    // the converter's Help and F1: its introduction, beside the plug-in
    ASSERT_EQ(2u, converterPages.size());
    for (const std::string & page : converterPages) {
        EXPECT_TRUE(isPageOf(page, "resultconv_help"));
        EXPECT_EQ("Introduction.htm", fs::path(page).filename());
    }
    EXPECT_TRUE(isPageOf(kurvexPage, "Kurvex_manual"));
    EXPECT_TRUE(boxes.texts.empty()) << boxes.texts.front();
}

#include "test_ProgramHelp.moc"
