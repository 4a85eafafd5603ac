// The converter window offscreen with recording dialogs, and the plug-in
// library libResultconv.so loaded as the main program loads it: its exports,
// its version and a modal run closed by a timer.

#include <dlfcn.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "base/DllHandler.h"
#include "resultconv/ConversionOptions.h"
#include "resultconv/window/TMainForm.h"
#include "resultconv/window/TProgressForm.h"
#include "tests/resultconv/ConverterTestSupport.h"
#include "tests/support/TempFolder.h"

using namespace resultconv_test;
using test_support::TempFolder;

namespace {

const int FIELD = Morvena5OutputData::OT_FIELD;

template <typename T>
T * child(QWidget * form, const char * name) {
    T * w = form->findChild<T *>(name);
    if (w == nullptr)
        throw std::runtime_error(std::string("no control ") + name);
    return w;
}

/// Lets the window run its queued work (the scan after showing).
void settle() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

class Window : public ::testing::Test {
protected:
    Window() {
        writeResult(makeRecord(FIELD, 3, 1, { 1 }, { 0, 1, 2 }), dir.file("a.out"), false);
        writeResult(makeRecord(FIELD, 3, 1, { 1 }, { 0, 1, 2 }), dir.file("b.out"), true);
        writeResult(makeRecord(FIELD, 3, 1, { 0, 1, 2 }, { 0, 1 }), dir.file("p.out"), false);
    }

    TempFolder dir{ "resultconv_window" };
    RecordingDialogs dialogs;
    RecordingProgress progress;
};

} // namespace

TEST_F(Window, OpensEmptyAndDisabled) {
    TMainForm form(&dialogs, &progress);
    EXPECT_EQ(form.windowTitle(), "Morvena 5/TRIVEX Output File Converter - Version 1.6.0");
    EXPECT_FALSE(child<QTableWidget>(&form, "fileList")->isEnabled());
    EXPECT_EQ(child<QTableWidget>(&form, "fileList")->rowCount(), 1);
    for (const char * b : { "tecplotConvertBtn", "tecplotAutoConvertBtn", "genericConvertBtn", "genericAutoConvertBtn",
                            "geometryExportBtn" })
        EXPECT_FALSE(child<QPushButton>(&form, b)->isEnabled()) << b;
    EXPECT_EQ(child<QComboBox>(&form, "tecplotChoiceCombo")->count(), 0);
    EXPECT_EQ(child<QComboBox>(&form, "geometryChoicesCombo")->count(), 2);
    EXPECT_EQ(form.minimumSize(), QSize(756, 691));
}

TEST_F(Window, ShowingScansTheFolderAndTheButtonsConvert) {
    TMainForm form(&dialogs, &progress);
    form.setDirectory(dir.str());
    form.show();
    settle();
    QTableWidget * list = child<QTableWidget>(&form, "fileList");
    ASSERT_TRUE(list->isEnabled());
    ASSERT_EQ(list->rowCount(), 3);
    EXPECT_EQ(list->item(0, 0)->text(), "[a.out]");
    EXPECT_EQ(list->item(2, 0)->text(), "[p.out]");
    EXPECT_EQ(list->item(2, 1)->text(), "Temperature");
    EXPECT_EQ(list->selectedRanges().size(), 1);
    EXPECT_EQ(list->selectedRanges()[0].bottomRow(), 2);
    // mixed formats: only the auto-convert buttons
    EXPECT_TRUE(child<QPushButton>(&form, "tecplotAutoConvertBtn")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(&form, "tecplotConvertBtn")->isEnabled());

    // select the two time series as the user would, then convert them joined
    list->clearSelection();
    list->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 1), true);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &release);
    QComboBox * tecplot = child<QComboBox>(&form, "tecplotChoiceCombo");
    ASSERT_EQ(tecplot->count(), 2);
    EXPECT_EQ(tecplot->currentText().toStdString(), RESULTCONV::ConversionOptions::tecplot()[4]);
    EXPECT_NE(child<QPlainTextEdit>(&form, "fileInfoMemo")->toPlainText().indexOf("Data format    : 2D [time, value]"), -1);
    dialogs.saveAnswer = dir.file("TecPlot/joined.dat");
    child<QPushButton>(&form, "tecplotConvertBtn")->click();
    EXPECT_TRUE(std::filesystem::exists(dialogs.saveAnswer));
    EXPECT_EQ(progress.lines.back(), "Done.");

    // the user picks the X-Y plot
    tecplot->setCurrentIndex(0);
    tecplot->activated(0);
    child<QPushButton>(&form, "tecplotConvertBtn")->click();
    EXPECT_TRUE(std::filesystem::exists(dir.file("TecPlot/a.dat")));
    EXPECT_TRUE(std::filesystem::exists(dir.file("TecPlot/b.dat")));

    child<QPushButton>(&form, "genericConvertBtn")->click();
    EXPECT_TRUE(std::filesystem::exists(dir.file("Generic/b.txt")));
}

TEST_F(Window, WheelMovesTheSelection) {
    TMainForm form(&dialogs, &progress);
    form.setDirectory(dir.str());
    form.show();
    settle();
    QTableWidget * list = child<QTableWidget>(&form, "fileList");
    QWheelEvent down(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(list->viewport(), &down);
    ASSERT_EQ(list->selectedRanges().size(), 1);
    EXPECT_EQ(list->selectedRanges()[0].topRow(), 1);
    EXPECT_EQ(list->selectedRanges()[0].bottomRow(), 1);
    QApplication::sendEvent(list->viewport(), &down);
    QApplication::sendEvent(list->viewport(), &down);
    EXPECT_EQ(list->selectedRanges()[0].topRow(), 2);
    EXPECT_NE(child<QPlainTextEdit>(&form, "fileInfoMemo")->toPlainText().indexOf("3D [time, vector]"), -1);
}

TEST_F(Window, MissingFolderAndColumnWidths) {
    TMainForm form(&dialogs, &progress);
    form.setDirectory("/no/such/dir");
    form.show();
    settle();
    EXPECT_EQ(dialogs.texts(), std::vector<std::string>{ "Invalid directory!" });
    EXPECT_FALSE(child<QTableWidget>(&form, "fileList")->isEnabled());

    QTableWidget * list = child<QTableWidget>(&form, "fileList");
    const int width = list->viewport()->width();
    const std::pair<int, int> expected = RESULTCONV::ConverterModel::fileListColumnWidths(width);
    EXPECT_EQ(list->columnWidth(0), expected.first);
    EXPECT_EQ(list->columnWidth(1), expected.second);
}

TEST(ProgressForm, LogLines) {
    TProgressForm form;
    EXPECT_EQ(form.windowTitle(), "Conversion progress...");
    form.addLine("one");
    form.addLine("");
    form.addLine("two");
    EXPECT_EQ(form.logText(), "one\n\ntwo");
    form.showNonModal();
    EXPECT_TRUE(form.isShown());
    form.clear();
    EXPECT_EQ(form.logText(), "");
    form.hide();
}

// --- the plug-in library ------------------------------------------------------------

namespace {

/// The library loaded with dlopen for one test.
struct Plugin {
    Plugin() : handle(::dlopen(RESULTCONV_PLUGIN_FILE, RTLD_NOW | RTLD_LOCAL)) {}
    ~Plugin() {
        if (handle != nullptr)
            ::dlclose(handle);
    }
    void * symbol(const char * name) const { return ::dlsym(handle, name); }
    void * handle;
};

/// Closes what the plug-in shows: message boxes are answered (their texts
/// kept), the converter window is described and closed.
struct WindowCloser {
    explicit WindowCloser(void * mainFormVariable) : mainForm(static_cast<QWidget **>(mainFormVariable)) {
        QObject::connect(&timer, &QTimer::timeout, [this] { tick(); });
        timer.start(30);
    }
    void tick() {
        QWidget * modal = QApplication::activeModalWidget();
        if (modal == nullptr)
            return;
        if (QMessageBox * box = qobject_cast<QMessageBox *>(modal)) {
            boxes.push_back(box->text().toStdString());
            box->accept();
            return;
        }
        if (modal->objectName() == "MainForm") {
            caption = modal->windowTitle().toStdString();
            QTableWidget * list = modal->findChild<QTableWidget *>("fileList");
            listEnabled = list->isEnabled();
            rows = list->rowCount();
            exportedIsWindow = (*mainForm == modal);
            helpDuringCall = qApp->property("helpFile").toString().toStdString();
            modal->close();
        }
    }
    QWidget ** mainForm;
    QTimer timer;
    std::vector<std::string> boxes;
    std::string caption;
    std::string helpDuringCall;
    bool listEnabled = false;
    bool exportedIsWindow = false;
    int rows = -1;
};

} // namespace

TEST(PluginLibrary, ExportsAndVersion) {
    Plugin plugin;
    ASSERT_NE(plugin.handle, nullptr) << ::dlerror();
    typedef const char * (*GetVersion)();
    GetVersion getVersion = reinterpret_cast<GetVersion>(plugin.symbol("_get_version"));
    ASSERT_NE(getVersion, nullptr);
    EXPECT_STREQ(getVersion(), "1.6.0");
    EXPECT_NE(plugin.symbol("_show_outputConverter"), nullptr);
    EXPECT_NE(plugin.symbol("_MainForm"), nullptr);
    EXPECT_NE(plugin.symbol("_ProgressForm"), nullptr);
    // nothing else: not the writers, not the base library
    EXPECT_EQ(plugin.symbol("_ZN10RESULTCONV24write_1D_XY_tecplot_fileERKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEERKSt6vectorIdSaIdEERKS8_ISA_SaISA_EES7_S7_RS5_"), nullptr);
    EXPECT_EQ(plugin.symbol("_ZN3ZBL10DllHandler21installationDirectoryEv"), nullptr);

    // the main program's way: "Resultconv.dll" next to it
    const std::string folder = std::filesystem::path(RESULTCONV_PLUGIN_FILE).parent_path().string();
    ZBL::DllHandler handler(folder + "/Resultconv.dll");
    ASSERT_TRUE(handler.load());
    int major = 0, minor = 0, patch = 0;
    handler.version(major, minor, patch);
    EXPECT_EQ(major, 1);
    EXPECT_EQ(minor, 6);
    EXPECT_EQ(patch, 0);
}

TEST(PluginLibrary, ShowsTheConverterModallyAndClosesIt) {
    Plugin plugin;
    ASSERT_NE(plugin.handle, nullptr) << ::dlerror();
    typedef int (*Show)(const char *);
    Show show = reinterpret_cast<Show>(plugin.symbol("_show_outputConverter"));
    void * mainForm = plugin.symbol("_MainForm");
    ASSERT_NE(show, nullptr);
    qApp->setProperty("helpFile", "host help");

    {
        WindowCloser closer(mainForm);
        EXPECT_EQ(show("/no/such/dir"), 1);
        EXPECT_EQ(closer.boxes, std::vector<std::string>{ "Invalid directory!" });
        EXPECT_EQ(closer.caption, "Morvena 5/TRIVEX Output File Converter - Version 1.6.0");
        EXPECT_FALSE(closer.listEnabled);
        EXPECT_TRUE(closer.exportedIsWindow);
        EXPECT_NE(closer.helpDuringCall.find("/resultconv_help"), std::string::npos);
    }
    EXPECT_EQ(*static_cast<QWidget **>(mainForm), nullptr);
    EXPECT_EQ(*static_cast<QWidget **>(plugin.symbol("_ProgressForm")), nullptr);
    EXPECT_EQ(qApp->property("helpFile").toString(), "host help");

    TempFolder dir("resultconv_plugin");
    writeResult(makeRecord(FIELD, 3, 1, { 1 }, { 0, 1 }), dir.file("a.out"), true);
    writeResult(makeRecord(FIELD, 3, 1, { 0, 1, 2 }, { 0, 1 }), dir.file("p.out"), false);
    {
        WindowCloser closer(mainForm);
        EXPECT_EQ(show(dir.str().c_str()), 1);
        EXPECT_TRUE(closer.boxes.empty());
        EXPECT_TRUE(closer.listEnabled);
        EXPECT_EQ(closer.rows, 2);
    }
}

namespace {

/// Runs \a script once on the converter window the plug-in shows, as soon as
/// its scan has listed files, then closes it.
struct ListedWindowScript {
    explicit ListedWindowScript(const std::function<void(QWidget & form, QTableWidget & list)> & run) : script(run) {
        QObject::connect(&timer, &QTimer::timeout, [this] { tick(); });
        timer.start(30);
    }
    void tick() {
        QWidget * modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal->objectName() != "MainForm")
            return;
        QTableWidget * list = modal->findChild<QTableWidget *>("fileList");
        if (!done && list->isEnabled() && list->rowCount() > 1) {
            done = true;
            script(*modal, *list);
        }
        if (done)
            modal->close();
    }
    std::function<void(QWidget & form, QTableWidget & list)> script;
    QTimer timer;
    bool done = false;
};

/// The file description the window shows.
std::string information(QWidget & form) {
    return child<QPlainTextEdit>(&form, "fileInfoMemo")->toPlainText().toStdString();
}

} // namespace

TEST(PluginLibrary, AClickOnARowDescribesThatFileAlone) {
    Plugin plugin;
    ASSERT_NE(plugin.handle, nullptr) << ::dlerror();
    typedef int (*Show)(const char *);
    Show show = reinterpret_cast<Show>(plugin.symbol("_show_outputConverter"));
    ASSERT_NE(show, nullptr);
    TempFolder dir("resultconv_click");
    writeResult(makeRecord(FIELD, 3, 1, { 1 }, { 0, 1 }), dir.file("a.out"), true);
    writeResult(makeRecord(FIELD, 3, 1, { 1 }, { 0, 1 }), dir.file("b.out"), false);
    writeResult(makeRecord(FIELD, 3, 1, { 0, 1, 2 }, { 0, 1 }), dir.file("p.out"), false);

    std::string all, clicked, alone, keyed;
    int selectedTop = -1, selectedBottom = -1;
    ListedWindowScript script([&](QWidget & form, QTableWidget & list) {
        all = information(form);
        // the user clicks the profile's row (a first click: every row was selected)
        const QPoint row = list.visualRect(list.model()->index(2, 0)).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, row);
        clicked = information(form);
        ASSERT_EQ(list.selectedRanges().size(), 1);
        selectedTop = list.selectedRanges()[0].topRow();
        selectedBottom = list.selectedRanges()[0].bottomRow();
        // the key up moves to the time series above and describes it
        list.setFocus();
        QTest::keyClick(&list, Qt::Key_Up);
        keyed = information(form);
    });
    // the description of the profile alone, for comparison
    {
        TMainForm form(nullptr, nullptr);
        form.setDirectory(dir.str());
        form.show();
        settle();
        QTableWidget * list = child<QTableWidget>(&form, "fileList");
        QWheelEvent down(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        for (int i = 0; i < 3; ++i)
            QApplication::sendEvent(list->viewport(), &down);
        alone = information(form);
        form.close();
    }
    EXPECT_EQ(show(dir.str().c_str()), 1);
    ASSERT_TRUE(script.done);
    EXPECT_EQ(selectedTop, 2);
    EXPECT_EQ(selectedBottom, 2);
    EXPECT_NE(all, alone);
    EXPECT_NE(alone.find("3D [time, vector]"), std::string::npos) << alone;
    EXPECT_EQ(clicked, alone);
    EXPECT_NE(keyed, clicked);
    EXPECT_NE(keyed.find("2D [time, value]"), std::string::npos) << keyed;
}

int main(int argc, char ** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

namespace {

/// Restores an environment variable when it goes.
struct SavedVariable {
    explicit SavedVariable(const char * name) : name(name), had(::getenv(name) != nullptr),
                                                value(had ? ::getenv(name) : "") {}
    ~SavedVariable() {
        if (had)
            ::setenv(name, value.c_str(), 1);
        else
            ::unsetenv(name);
    }
    const char * name;
    bool had;
    std::string value;
};

} // namespace

TEST(PluginLibrary, HelpWithoutAProgramToOpenPagesNamesThePageAndTheMissingProgram) {
    Plugin plugin;
    ASSERT_NE(plugin.handle, nullptr) << ::dlerror();
    typedef int (*Show)(const char *);
    Show show = reinterpret_cast<Show>(plugin.symbol("_show_outputConverter"));
    ASSERT_NE(show, nullptr);
    TempFolder help("resultconv_help_pages");
    help.write("Introduction.htm", "<html><body>Introduction</body></html>\n");
    // a desktop without the program that opens web pages
    TempFolder programs("resultconv_no_launcher");
    SavedVariable path("PATH"), browser("BROWSER"), defaultBrowser("DEFAULT_BROWSER");
    ::setenv("PATH", programs.str().c_str(), 1);
    ::unsetenv("BROWSER");
    ::unsetenv("DEFAULT_BROWSER");

    // the user presses "Help" in the converter window; its box is answered
    std::vector<std::string> boxes;
    bool pressed = false;
    QTimer window, box;
    QObject::connect(&box, &QTimer::timeout, [&] {
        if (QMessageBox * shown = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            boxes.push_back(shown->text().toStdString());
            shown->accept();
        }
    });
    QObject::connect(&window, &QTimer::timeout, [&] {
        QWidget * modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal->objectName() != "MainForm")
            return;
        if (!pressed) {
            pressed = true;
            static_cast<TMainForm *>(modal)->setHelpFile(help.str());
            child<QPushButton>(modal, "helpBtn")->click();
        }
        modal->close();
    });
    window.start(30);
    box.start(10);
    EXPECT_EQ(show("/no/such/dir"), 1);
    ASSERT_TRUE(pressed);
    std::string helpBox;
    for (const std::string & text : boxes)
        if (text.find("help") != std::string::npos)
            helpBox = text;
    EXPECT_EQ(boxes.size(), 2u);   // the missing folder and the help
    // the page, not the folder, and the program that is missing
    EXPECT_NE(helpBox.find("Unable to open help file '" + help.file("Introduction.htm") + "'!"), std::string::npos)
        << helpBox;
    EXPECT_NE(helpBox.find("xdg-open is not installed"), std::string::npos) << helpBox;
}
