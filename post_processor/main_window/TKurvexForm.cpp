/*
 * Runs the main window of the post-processor, which opens chart windows and keeps a button for
 * each. NewChartWindow makes the window, its button and their shared entry in chartButtons; the
 * data, chart and collection commands go through it and then load files into the new window. A
 * chart window reports back through callBacks with its Number, which EntryOf turns into an entry
 * again, so Renumber has to follow a removal. Closing runs the other way: CloseChartWindows closes
 * the windows, their callbacks remove the entries, and what is left in chartButtons are the
 * windows that refused.
 */
#include "post_processor/main_window/TKurvexForm.h"

#include <algorithm>
#include <cctype>
#include <set>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>

#include "base/Exception.h"
#include "platform/gui/ApplicationHelp.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/IniFileView.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/Printers.h"
#include "platform/gui/QtModalRunner.h"
#include "platform/gui/WindowFrame.h"
#include "post_processor/chart_data/ResultFolderScan.h"
#include "post_processor/chart_data/dialogs/ElidedPath.h"
#include "post_processor/chart_data/dialogs/TDimOutpFilesDlg.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/data/FileKinds.h"
#include "post_processor/main_window/ChartButtonLayout.h"
#include "post_processor/main_window/ChartCollection.h"
#include "post_processor/main_window/KurvexCommandLine.h"
#include "post_processor/main_window/ProjectFileVersion.h"
#include "post_processor/chart_window/FileDialogCaptions.h"
#include "post_processor/chart_window/TAboutBox.h"

namespace {

const char * const NO_PRINTER_TEXT =
    "No printer exists !\nThe program will be closed !\nPlease install a printer driver.";

/*! The main windows that exist, so that a callback's user data is checked
    before it is used as one. */
std::set<const TKurvexForm *> & liveForms() {
    static std::set<const TKurvexForm *> forms;
    return forms;
}

// Runs in the constructor's initialiser list, so a system without a printer ends the construction
// before the form enters liveForms or builds its design. Printers and settings given in seams
// replace the system's; a null pointer selects the default.
PLATFORM::SettingsStore & checkedStore(const KurvexFormSeams & seams) {
    PLATFORM::QtPrinters systemPrinters;
    const PLATFORM::Printers & printers = seams.printers != nullptr ? *seams.printers : systemPrinters;
    if (printers.printerNames().empty())
        throw TKurvexForm::no_printer_error(NO_PRINTER_TEXT);
    return seams.settings != nullptr ? *seams.settings : single::KurvexGlobals::instance()->settingsStore();
}

int screenWidth() {
    QScreen * screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry().width() : 0;
}

/*! A file the data open dialog offers: a result or climate file of a kind
    the data layer knows, or a text file (".txt"). */
bool isDataFile(const ZBL::Path & file) {
    if (fileKindOfName(file.str()) != 5)
        return true;
    try {
        std::string extension = file.extension();
        // Lower case lets "TXT" match too. The cast is needed because tolower is undefined for
        // negative char values, which bytes above 127 can be.
        for (char & c : extension)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return extension == "txt";
    }
    catch (const ZBL::Exception &) {
        return false;
    }
}

/*! The file name of \a text after its last '\' or '/', without extension. */
std::string buttonText(const std::string & text) {
    // "C:\out\wall.v2.out" gives "wall.v2": only the last dot and what follows it are cut. Both
    // separators are looked for, since the text may hold either.
    const std::size_t slash = text.find_last_of("\\/");
    std::string name = slash == std::string::npos ? text : text.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

const char * const DATA_FILTER =
    "Data Files| *.dat; *.txt; *.out|Morvena4 Output| *.dat|Morvena4 Clima File| *.cli|Morvena5 Output| *.out|"
    "Morvena6 Output| *.q6o; *.q6b|Morvena5 Clima File| *.ccd";

/*! The options of the window's open dialogs. */
PLATFORM::FileDialogOptions openOptions(const char * defaultExt, const char * fileName, const char * filter,
                                        const std::string & initialDir, const char * title) {
    PLATFORM::FileDialogOptions options;
    options.defaultExt = defaultExt;
    options.fileName = fileName;
    options.filter = filter;
    options.initialDir = initialDir;
    options.title = title;
    // the shared open dialog reads as the chart window's open dialogs
    FileDialogCaptions::Apply("DatenOpenDialog", options);
    return options;
}

} // namespace

// Each service comes from seams when given and from a default otherwise. The order in the body
// matters: callBacks is filled before a chart window can copy it, and BuildDesign creates the
// actions and the window size that the lines after it use.
TKurvexForm::TKurvexForm(QWidget * owner, const KurvexFormSeams & seams)
    : QMainWindow(owner),
      m_boxes(seams.boxes != nullptr ? seams.boxes : &PLATFORM::GuiServices::messageBoxes()),
      m_fileDialogs(seams.fileDialogs != nullptr ? seams.fileDialogs : &PLATFORM::GuiServices::fileDialogs()),
      m_settings(&checkedStore(seams)),
      m_newChartWindow(seams.newChartWindow) {
    if (seams.modalRunner != nullptr)
        m_modalRunner = seams.modalRunner;
    else {
        m_ownRunner.reset(new PLATFORM::QtModalRunner());
        m_modalRunner = m_ownRunner.get();
    }
    m_chartSeams.printers = seams.printers;
    m_chartSeams.boxes = seams.boxes;
    m_chartSeams.fileDialogs = seams.fileDialogs;
    m_chartSeams.modalRunner = seams.modalRunner;
    m_chartSeams.settings = seams.settings;
    callBacks.userData = this;
    callBacks.closed = &TKurvexForm::chartWindowClosed;
    callBacks.captionChanged = &TKurvexForm::chartCaptionChanged;
    liveForms().insert(this);

    BuildDesign();
    // Taken while there are no buttons: LayoutChartButtons adds the height of the rows to this
    // value each time, so it has to stay free of them.
    baseClientHeight = height();
    PlaceAtTop();
    chartFileAtShow.clear();
    openChartAtShow = false;
    ReadSettings();
    Command("act_DataTree")->setEnabled(false);
}

// Closing comes first, while the form is still in liveForms, because chartWindowClosed ignores
// forms that are not. That callback also stores the size of each closed window, which
// WriteSettings then saves. closeCallback runs last and gets the pointer of a form whose
// destruction has begun.
TKurvexForm::~TKurvexForm() {
    layoutEnabled = false;
    CloseChartWindows();
    // Windows that refused to close go on without their host.
    for (ChartButton & entry : chartButtons)
        if (entry.window != nullptr)
            entry.window->hostCallBacks = KX::KurvexCallBacks();
    WriteSettings();
    liveForms().erase(this);
    if (closeCallback)
        closeCallback(this);
}

// --- design ------------------------------------------------------------------------

QAction * TKurvexForm::AddAction(const char * name, const char * caption, const char * hint,
                                 std::function<void()> handler) {
    QAction * action = new QAction(QString::fromUtf8(caption), this);
    action->setObjectName(name);
    if (hint != nullptr) {
        action->setToolTip(QString::fromUtf8(hint));
        action->setStatusTip(QString::fromUtf8(hint));
    }
    if (handler)
        connect(action, &QAction::triggered, this, [this, handler]() {
            // An exception must not pass through Qt's signal delivery, so a failing command ends
            // in an error box here.
            try {
                handler();
            }
            catch (const std::exception & e) {
                m_boxes->messageDlg(e.what(), PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
            }
        });
    m_actions[name] = action;
    return action;
}

void TKurvexForm::BuildDesign() {
    setObjectName("KurvexForm");
    setWindowTitle("Kurvex for Morvena Outputs");

    QAction * close = AddAction("act_Close", "&Close", "Close Application", [this]() { this->close(); });
    QAction * open = AddAction("act_LoadChart", "&Open...",
                               "Load a chart file (*.cht) or chart collection file (*.chcol)",
                               [this]() { act_LoadChartExecute(); });
    QAction * newChart = AddAction("act_NewChart", "&New...", "New Chart from DataFile",
                                   [this]() { act_NewChartExecute(); });
    QAction * project = AddAction("act_ProjectFile", "&Load Q4-Project File...", "Load Morvena4 Project File",
                                  [this]() { act_ProjectFileExecute(); });
    QAction * tree = AddAction("act_DataTree", "New Charts from Tree",
                               "New Chart with data selection from Tree View", nullptr);
    QAction * combine = AddAction("act_CombineData", "Combine Data...",
                                  "Create chart from 2 data sets (e.g. RelHum over Temperature)", nullptr);
    QAction * save = AddAction("act_SaveChartCollection", "&Save Collection...",
                               "Save a chart collection as file (*.chcol)",
                               [this]() { act_SaveChartCollectionExecute(); });
    QAction * tile = AddAction("act_Tile", "&Tile", "Arrange windows side by side", [this]() { TileChartWindows(); });
    QAction * cascade = AddAction("act_Cascade", "Cascade", "Arrange windows cascaded",
                                  [this]() { CascadeChartWindows(); });
    QAction * arrange = AddAction("act_Arrange", "&Arrange All",
                                  "Arrange the chart windows in order to fit into the user screen",
                                  [this]() { ArrangeChartWindows(); });
    QAction * hide = AddAction("act_HideCharts", "&Hide", "Hide all chart windows", [this]() { HideChartWindows(); });
    QAction * show = AddAction("act_ShowCharts", "&Show", "Show all chart windows", [this]() { ShowChartWindows(); });
    QAction * about = AddAction("act_About", "About...", nullptr, [this]() { act_AboutExecute(); });
    QAction * content = AddAction("act_Content", "Content...", nullptr, [this]() { act_ContentExecute(); });
    project->setVisible(false);
    combine->setVisible(false);
    combine->setEnabled(false);
    save->setEnabled(false);

    // The toolbar and the menus share the same QAction objects, so enabling or hiding one changes
    // it in both places.
    ToolBar1 = new QToolBar("ToolBar1", this);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setMovable(false);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBar1->addAction(close);
    ToolBar1->addAction(open);
    ToolBar1->addAction(newChart);
    ToolBar1->addAction(project);
    ToolBar1->addSeparator();
    ToolBar1->addAction(tree);
    // The test button of the design has no effect and is not shown.
    addToolBar(Qt::TopToolBarArea, ToolBar1);

    QMenuBar * menus = menuBar();
    menus->setObjectName("MainMenu1");
    Datei1 = menus->addMenu("&File");
    Datei1->setObjectName("Datei1");
    Datei1->addAction(newChart);
    Datei1->addAction(open);
    Datei1->addAction(combine);
    Datei1->addAction(project);
    Datei1->addAction(save);
    Datei1->addSeparator();
    Datei1->addAction(close);
    // The state is worked out each time the menu opens, so code that adds or removes entries need
    // not keep it up to date.
    connect(Datei1, &QMenu::aboutToShow, this, [this]() {
        Command("act_SaveChartCollection")->setEnabled(!chartButtons.empty());
    });
    QMenu * window = menus->addMenu("&Window");
    window->setObjectName("Window1");
    window->addAction(tile);
    window->addAction(cascade);
    window->addAction(arrange);
    window->addSeparator();
    window->addAction(hide);
    window->addAction(show);
    QMenu * help = menus->addMenu("&Help");
    help->setObjectName("Help1");
    help->addAction(about);
    help->addAction(content);

    ButtonArea = new QWidget(this);
    ButtonArea->setObjectName("ButtonArea");
    setCentralWidget(ButtonArea);
    setMinimumWidth(307);
    resize(617, menus->sizeHint().height() + ToolBar1->sizeHint().height() + 8);
}

// Returns null for a name that AddAction did not register; the callers here use the result
// unchecked, so they pass only names BuildDesign creates.
QAction * TKurvexForm::Command(const std::string & name) const {
    auto it = m_actions.find(name);
    return it == m_actions.end() ? nullptr : it->second;
}

void TKurvexForm::PlaceAtTop() {
    // the frame at the top of the screen, centred by the frame's width (once
    // the window manager has framed the window, with its real frame)
    PLATFORM::WindowFrame::place(*this, [this]() {
        // On a screen 1920 wide, a frame of 620 starts at (1920 - 620) / 2 = 650.
        QRect frame = PLATFORM::WindowFrame::geometry(*this);
        frame.moveTo((screenWidth() - frame.width()) / 2, 0);
        return frame;
    });
}

// --- settings ----------------------------------------------------------------------

void TKurvexForm::ReadSettings() {
    try {
        PLATFORM::IniFileView ini(*m_settings);
        // The current sizes serve as defaults for missing entries. Sizes are taken before the
        // folder, so a path that throws still leaves them in force.
        KeepChartWindowSize(ini.ReadInteger("Defaults", "LastWidth", chartWindowWidth),
                            ini.ReadInteger("Defaults", "LastHeight", chartWindowHeight));
        const std::string recent = ini.ReadString("Paths", "RecentPath", ".\\");
        single::KurvexGlobals::instance()->setLastFolders(ZBL::Path(recent));
    }
    catch (const std::exception &) {
        // Settings that cannot be read leave the defaults.
    }
}

void TKurvexForm::KeepChartWindowSize(int width, int height) {
    // A size that the work area cannot hold (a damaged settings file, one
    // written on a larger screen) gives way to the work area's; none (or
    // less) to the default.
    const QRect work = PLATFORM::WindowFrame::workArea();
    const QSize most = work.isEmpty() ? QSize(DEFAULT_CHART_WINDOW_WIDTH, DEFAULT_CHART_WINDOW_HEIGHT) : work.size();
    // With a work area of 1920 x 1040, a stored 2500 x 900 becomes 1920 x 900. A stored 0 x 0
    // gives the default size, which is not cut to the work area.
    chartWindowWidth = width > 0 ? std::min(width, most.width()) : DEFAULT_CHART_WINDOW_WIDTH;
    chartWindowHeight = height > 0 ? std::min(height, most.height()) : DEFAULT_CHART_WINDOW_HEIGHT;
}

void TKurvexForm::WriteSettings() {
    try {
        PLATFORM::IniFileView ini(*m_settings);
        ini.WriteInteger("Defaults", "LastHeight", chartWindowHeight);
        ini.WriteInteger("Defaults", "LastWidth", chartWindowWidth);
        ini.WriteString("Paths", "RecentPath", single::KurvexGlobals::instance()->lastDataDirectory().str());
    }
    catch (const std::exception &) {
        // A window going away cannot report; the settings stay as they were.
    }
}

// --- entry points -----------------------------------------------------------------

ZBL::Path TKurvexForm::OpenProject(const ZBL::Path & project) {
    if (!project.isFile())
        return ZBL::Path();
    const ZBL::Path first = ScanProjectResults(project);
    if (first.isValid() && first.exists()) {
        try {
            PLATFORM::IniFileView ini(*m_settings);
            ini.WriteString("Paths", "RecentPath", first.parentPath().str());
        }
        catch (const std::exception &) {
            // The folder is only a convenience for the next start.
        }
    }
    else {
        // Reached when no results were found, the selection was cancelled or its first file is
        // gone. The user then picks files by hand, starting in the folder named after the project:
        // "wall.qpj" leads to "wall.results".
        ZBL::Path results = project.withoutExtension();
        results.addExtension("results");
        OpenDataFiles(results);
    }
    return first;
}

bool TKurvexForm::OpenPath(const ZBL::Path & project, CloseCallback callback) {
    closeCallback = std::move(callback);
    PlaceAtTop();
    OpenProject(project);
    ShowMainWindow(false);
    return true;
}

// Returns 0 without showing the main window when ShowFiles reports a failure, else 1. All files go
// into one chart window, titled after the first; an empty list only shows the main window. With
// modal set, the call returns after the window has closed.
int TKurvexForm::OpenFiles(bool modal, CloseCallback callback, std::vector<ZBL::Path> files) {
    closeCallback = std::move(callback);
    PlaceAtTop();
    if (!files.empty()) {
        ChartButton & entry = NewChartWindow(files.front());
        if (entry.window->ShowFiles(files, false, callBacks) != 0)
            return 0;
    }
    ShowMainWindow(modal);
    return 1;
}

// A project goes through OpenProject. A chart file is only noted here and loaded by showEvent once
// the main window comes up. A data file is loaded at once, before the main window shows, so that a
// failure can close the form and return false. The callback is stored in each case before anything
// opens.
bool TKurvexForm::openCommandLineFile(const ZBL::Path & file, bool modal, CloseCallback callback) {
    const KurvexCommandLine::FileKind kind = KurvexCommandLine::KindOf(file);
    if (kind == KurvexCommandLine::FileKind::Project) {
        closeCallback = std::move(callback);
        PlaceAtTop();
        OpenProject(file);
        ShowMainWindow(modal);
        return true;
    }
    closeCallback = std::move(callback);
    PlaceAtTop();
    if (kind == KurvexCommandLine::FileKind::ChartFile) {
        openChartAtShow = true;
        chartFileAtShow = file.str();
        ShowMainWindow(modal);
        return true;
    }
    ChartButton & entry = NewChartWindow(file);
    if (entry.window->ShowFiles(std::vector<ZBL::Path>{file}, false, callBacks) != 0) {
        close();
        return false;
    }
    ShowMainWindow(modal);
    return true;
}

void TKurvexForm::ShowMainWindow(bool modal) {
    show();
    raise();
    activateWindow();
    if (!modal)
        return;
    QEventLoop loop;
    connect(this, &TKurvexForm::closed, &loop, [&loop]() { loop.exit(0); });
    connect(this, &QObject::destroyed, &loop, [&loop]() { loop.exit(0); });
    // show() may already have led to a close; the closed signal would then be past, and a loop
    // started now would wait for it in vain.
    if (isVisible())
        m_modalExitCode = loop.exec();
}

// --- form events --------------------------------------------------------------------

void TKurvexForm::showEvent(QShowEvent * event) {
    QMainWindow::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored; they are no request of the program to open the file.
    if (event->spontaneous() || !openChartAtShow)
        return;
    // Opened once: showing the window again does not open the file again.
    openChartAtShow = false;
    const ZBL::Path file(chartFileAtShow);
    if (file.isFile()) {
        // The load is queued so that it runs from the event loop after this show event is
        // finished, not inside it. The form may be gone by then, hence the QPointer, and
        // exceptions are caught in the lambda because they must not reach the event loop.
        QPointer<TKurvexForm> self(this);
        QMetaObject::invokeMethod(this, [self, file]() {
            if (self != nullptr) {
                try {
                    self->LoadChartFile(file);
                }
                catch (const std::exception & e) {
                    self->m_boxes->messageDlg(e.what(), PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
                }
            }
        }, Qt::QueuedConnection);
    }
}

// The outcome is read from chartButtons, not from the result of CloseChartWindows, which is false
// even when every window has just closed. A closed window has removed its entry through
// chartWindowClosed, so an entry left means a refusal, and then this window stays too. The closed
// signal ends the loop of a modal ShowMainWindow.
void TKurvexForm::closeEvent(QCloseEvent * event) {
    layoutEnabled = false;
    CloseChartWindows();
    if (!chartButtons.empty()) {
        event->ignore();
        layoutEnabled = true;
        return;
    }
    event->accept();
    layoutEnabled = true;
    emit closed();
}

void TKurvexForm::resizeEvent(QResizeEvent * event) {
    QMainWindow::resizeEvent(event);
    // LayoutChartButtons changes the height itself and clears the flag meanwhile, so its own
    // resize does not start it again.
    if (layoutEnabled)
        LayoutChartButtons();
}

// --- chart windows and buttons ---------------------------------------------------------

TKurvexForm::ChartButton & TKurvexForm::NewChartWindow(const ZBL::Path & path) {
    TChart2DForm * window =
        m_newChartWindow ? m_newChartWindow(m_chartSeams) : new TChart2DForm(nullptr, m_chartSeams);
    if (window == nullptr)
        throw std::runtime_error("Cannot create chart window.");
    // The size before the push is the index the new entry will get, and EntryOf finds it by this
    // number.
    window->Number = static_cast<int>(chartButtons.size());
    window->ParentMain = true;
    // The window tells this one of its closing from the start, also when
    // loading fails before it was shown.
    window->hostCallBacks = callBacks;
    window->GetChartManager().SetChartFilePath(path);
    window->setWindowTitle(QString::fromStdString(
        elidedPath(path.str(), window->CaptionImage->width() - 10, window->CaptionImage->font())));
    window->resize(chartWindowWidth, chartWindowHeight);
    // Its frame at the work area's left edge, its top at the lower edge of
    // this window's frame (placed once more when the window manager has
    // framed it, with the frames then), and no lower than the work area:
    // on a low screen the window is shortened (a frame that cannot stay
    // above the work area's bottom below the main window moves up), so
    // that its status bar is seen.
    QPointer<TKurvexForm> main(this);
    PLATFORM::WindowFrame::place(*window, [window, main]() {
        QRect frame = PLATFORM::WindowFrame::geometry(*window);
        const QRect work = PLATFORM::WindowFrame::workArea();
        frame.moveLeft(work.left());
        if (main != nullptr) {
            const QRect above = PLATFORM::WindowFrame::geometry(*main);
            frame.moveTop(above.top() + above.height());
        }
        const int least = window->minimumSizeHint().expandedTo(window->minimumSize()).height()
                          + PLATFORM::WindowFrame::margins(*window).top()
                          + PLATFORM::WindowFrame::margins(*window).bottom();
        // QRect::bottom() is the last row inside, hence the + 1. With bottom 1039 and a top of 150
        // there is room for 1039 + 1 - 150 = 890, so a frame 950 high is cut to 890, yet not below
        // least.
        if (!work.isEmpty())
            frame.setHeight(std::max(std::min(frame.height(), work.bottom() + 1 - frame.top()), least));
        return PLATFORM::WindowFrame::onWorkArea(frame);
    });
    window->EnableDataCommands(true);
    ChartButton entry;
    entry.window = window;
    entry.button = CreateChartButton(buttonText(path.str()));
    chartButtons.push_back(entry);
    LayoutChartButtons();
    // The reference ends with the entry: when the window closes, chartWindowClosed erases it, so
    // callers use it at once and do not keep it.
    return chartButtons.back();
}

QPushButton * TKurvexForm::CreateChartButton(const std::string & text) {
    // "wall-1" with two entries present becomes "Btnwall12", or "Btnwall12_1" when a button of
    // that name is still there. Characters other than letters and digits are left out.
    std::string name = "Btn";
    for (char c : text)
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
    name += std::to_string(chartButtons.size());
    // The count repeats after windows closed: names stay unique.
    std::string unique = name;
    for (int k = 1; ButtonArea->findChild<QPushButton *>(QString::fromStdString(unique)) != nullptr; ++k)
        unique = name + "_" + std::to_string(k);
    QPushButton * button = new QPushButton(QString::fromStdString(text), ButtonArea);
    button->setObjectName(QString::fromStdString(unique));
    button->setFixedSize(buttonWidth, buttonHeight);
    button->setToolTip(QString::fromStdString(text));
    connect(button, &QPushButton::clicked, this, [this, button]() { ChartButtonClick(button); });
    // A child added to a parent that is already visible stays hidden until it is shown.
    button->show();
    return button;
}

void TKurvexForm::ChartButtonClick(QPushButton * button) {
    for (ChartButton & entry : chartButtons)
        if (entry.button == button && entry.window != nullptr) {
            // showNormal comes first, as the window may be minimised by HideChartWindows; raising
            // alone would not bring it back.
            entry.window->showNormal();
            entry.window->raise();
            entry.window->activateWindow();
        }
}

// Lays out the whole button area anew from the current width and fixes the window's height to the
// rows, so the user can change only the width. The flag stays down while the height is set,
// because that resize would call this method again through resizeEvent.
void TKurvexForm::LayoutChartButtons() {
    layoutEnabled = false;
    const ChartButtonLayout layout(static_cast<int>(chartButtons.size()), ButtonArea->width(), buttonWidth,
                                   buttonHeight, baseClientHeight, 0);
    // Qt's window height is the client height; the frame lies outside it.
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    setFixedHeight(layout.clientHeight);
    std::size_t i = 0;
    for (ChartButton & entry : chartButtons) {
        const ChartButtonLayout::Position & at = layout.positions[i++];
        entry.button->move(at.left, at.top);
    }
    layoutEnabled = true;
}

// Returns null when no living window carries the number, which a callback can meet after its entry
// was removed.
TKurvexForm::ChartButton * TKurvexForm::EntryOf(int number) {
    for (ChartButton & entry : chartButtons)
        if (entry.window != nullptr && entry.window->Number == number)
            return &entry;
    return nullptr;
}

// Makes each Number the position of its entry again. After the middle one of 0, 1, 2 closes, the
// window numbered 2 becomes 1; left at 2, it would share the number with the next new window,
// since NewChartWindow takes the size, here 2. An entry whose window is gone still uses up a
// number.
void TKurvexForm::Renumber() {
    int number = 0;
    for (ChartButton & entry : chartButtons)
        if (entry.window != nullptr)
            entry.window->Number = number++;
        else
            ++number;
}

// Deletes the button but not the window, which may still be in the middle of its closing. erase
// makes the iterator invalid, so the loop has to stop there.
void TKurvexForm::RemoveEntry(TChart2DForm * window) {
    for (auto it = chartButtons.begin(); it != chartButtons.end(); ++it)
        if (it->window == window) {
            delete it->button;
            chartButtons.erase(it);
            break;
        }
}

// Called by a chart window when it closes. The pointer is looked up in liveForms before its first
// use, since the form it names may be gone. The size is read before RemoveEntry, because entry
// refers to an erased element afterwards. The windows that remain are then renumbered and their
// buttons moved up.
void TKurvexForm::chartWindowClosed(int number, void * userData) {
    TKurvexForm * form = static_cast<TKurvexForm *>(userData);
    if (liveForms().count(form) == 0)
        return;
    ChartButton * entry = form->EntryOf(number);
    if (entry != nullptr) {
        form->chartWindowHeight = entry->window->height();
        form->chartWindowWidth = entry->window->width();
        form->RemoveEntry(entry->window);
    }
    if (!form->chartButtons.empty()) {
        form->Renumber();
        form->LayoutChartButtons();
    }
    if (form->isVisible()) {
        form->raise();
        form->activateWindow();
    }
}

void TKurvexForm::chartCaptionChanged(int number, void * userData) {
    TKurvexForm * form = static_cast<TKurvexForm *>(userData);
    if (liveForms().count(form) == 0)
        return;
    ChartButton * entry = form->EntryOf(number);
    if (entry == nullptr)
        return;
    const std::string text = buttonText(entry->window->windowTitle().toStdString());
    entry->button->setText(QString::fromStdString(text));
    entry->button->setToolTip(QString::fromStdString(text));
}

// Asks the windows before any is closed, so one refusal can still keep them all. Windows that
// agreed are remembered and told KeepOpen when a later one refuses; the refusing window is not
// among them.
bool TKurvexForm::QueryCloseChartWindows() {
    std::vector<QPointer<TChart2DForm>> asked;
    for (ChartButton & entry : chartButtons) {
        if (entry.window == nullptr)
            continue;
        entry.window->raise();
        if (!entry.window->CloseQuery()) {
            // every window stays as it was, its next close asks again
            for (QPointer<TChart2DForm> & window : asked)
                if (window != nullptr)
                    window->KeepOpen();
            return false;
        }
        asked.push_back(entry.window);
    }
    return true;
}

// Does for all windows what QueryCloseChartWindows does for those that had agreed, so a close
// given up after a full yes leaves none of them with its answer.
void TKurvexForm::KeepChartWindowsOpen() {
    for (ChartButton & entry : chartButtons)
        if (entry.window != nullptr)
            entry.window->KeepOpen();
}

// Returns true only when there was nothing left to ask: once windows had to be closed the result
// is false, even if all of them went. Callers tell a refusal by the entries that remain in
// chartButtons.
bool TKurvexForm::CloseChartWindows() {
    // Windows that went by themselves leave their entries behind.
    for (auto it = chartButtons.begin(); it != chartButtons.end();)
        if (it->window == nullptr) {
            delete it->button;
            it = chartButtons.erase(it);
        }
        else
            ++it;
    if (chartButtons.empty())
        return true;
    // A copy, because each close erases its entry from chartButtons through chartWindowClosed and
    // would upset a loop over it. The QPointers turn null for windows deleted meanwhile, which the
    // loop then skips.
    std::vector<QPointer<TChart2DForm>> windows;
    for (ChartButton & entry : chartButtons)
        windows.push_back(entry.window);
    for (QPointer<TChart2DForm> & window : windows) {
        if (window == nullptr)
            continue;
        window->raise();
        // A window that closed goes now, not when an event loop next runs:
        // the program may end before that, and the window writes its
        // settings (fonts, options, layouts, chart properties) as it goes.
        if (window->close() && window != nullptr)
            delete window.data();
    }
    return false;
}

// --- data, chart files and collections ---------------------------------------------------

int TKurvexForm::OpenDataFiles(const ZBL::Path & initialFolder) {
    const PLATFORM::FileDialogOptions options = openOptions("out", "*.dat; *.txt; *.out; *.q6o; *.q6b; *.ccd; *.cli", DATA_FILTER,
                                                            initialFolder.str(), "Load Data");
    const PLATFORM::FileDialogResult chosen = m_fileDialogs->openFiles(options);
    // Cancelling returns 0 like success; 1 is returned only when ShowFiles refused the files,
    // after the user was told.
    if (!chosen.accepted || chosen.files.empty())
        return 0;
    try {
        std::vector<ZBL::Path> files;
        for (const std::string & file : chosen.files)
            files.emplace_back(file);
        ChartButton & entry = NewChartWindow(files.front());
        if (entry.window->ShowFiles(files, false, callBacks) != 0) {
            m_boxes->messageDlg("Invalid data file\nCannot create chart", PLATFORM::MsgDlgType::Warning,
                                PLATFORM::mbOK);
            raise();
            return 1;
        }
        single::KurvexGlobals::instance()->setLastDataDirectory(files.front());
    }
    catch (const std::exception & e) {
        m_boxes->messageDlg(std::string("Invalid data file\n") + e.what(), PLATFORM::MsgDlgType::Warning,
                            PLATFORM::mbOK);
        raise();
    }
    return 0;
}

bool TKurvexForm::LoadChartFile(const ZBL::Path & path) {
    ChartButton & entry = NewChartWindow(path);
    QPointer<TChart2DForm> window = entry.window;
    if (window->OpenChartFile(path, callBacks)) {
        single::KurvexGlobals::instance()->setLastChartDirectory(path);
        return true;
    }
    // Only a path that is no file is reported here; for an existing file the method just returns
    // false.
    if (!path.isFile())
        m_boxes->messageDlg("Invalid chart file", PLATFORM::MsgDlgType::Warning, PLATFORM::mbOK);
    return false;
}

// refusal stays empty for a usable collection; a read error, no lines or only missing files fill
// it. Of 10 lines with 3 missing, the user is warned of the 3 and the other 7 open; with all 10
// missing, nothing opens as a collection.
void TKurvexForm::LoadCollection(const ZBL::Path & file) {
    // The whole file is checked before anything of it opens: a file chosen
    // by mistake (a result file has thousands of lines) is told once, not
    // once per line.
    std::vector<std::string> lines;
    std::string refusal;
    try {
        lines = ChartCollection::Read(file.str());
    }
    catch (const std::exception & e) {
        refusal = e.what();
    }
    std::vector<std::string> missing;
    for (const std::string & line : lines)
        if (!ChartCollection::IsExistingFile(line))
            missing.push_back(line);
    if (refusal.empty() && (lines.empty() || missing.size() == lines.size()))
        refusal = lines.empty() ? "It lists no file." : "None of its lines names an existing file.";
    if (!refusal.empty()) {
        // A data file chosen here opens as data, as on the command line
        // (the kinds of the data open dialog: results, climate and text files).
        if (isDataFile(file)) {
            ChartButton & entry = NewChartWindow(file);
            entry.window->ShowFiles(std::vector<ZBL::Path>{file}, false, callBacks);
            return;
        }
        PLATFORM::MessageBoxRequest request;
        request.type = PLATFORM::MsgDlgType::Error;
        request.caption = "Error";
        request.text = "'" + file.str() + "' is not a chart collection.\n" + refusal;
        m_boxes->show(request);
        return;
    }
    if (!missing.empty()) {
        m_boxes->messageDlg(ChartCollection::MissingText(file.str(), missing), PLATFORM::MsgDlgType::Warning,
                            PLATFORM::mbOK);
        // missing holds a line as often as lines does, so for a path listed twice each round finds
        // one copy to erase, and find never reaches the end.
        for (const std::string & gone : missing)
            lines.erase(std::find(lines.begin(), lines.end(), gone));
    }
    for (const std::string & line : lines) {
        const ZBL::Path path(line);
        if (ChartCollection::IsChartFile(line)) {
            LoadChartFile(path);
            continue;
        }
        // Each line gets a window of its own. A saved window without chart file wrote one line per
        // data file, so with two data files it comes back as two windows.
        ChartButton & entry = NewChartWindow(path);
        entry.window->ShowFiles(std::vector<ZBL::Path>{path}, false, callBacks);
    }
    ArrangeChartWindows();
}

// Collects the path and the data files of each living window; which of the two is written is
// decided in ChartCollection::Lines. A failed write is shown here and returns false.
bool TKurvexForm::SaveCollection(const ZBL::Path & file) {
    std::vector<ChartCollection::Window> windows;
    for (ChartButton & entry : chartButtons) {
        if (entry.window == nullptr)
            continue;
        ChartCollection::Window window;
        window.chartFilePath = entry.window->GetChartManager().GetChartFilePath().str();
        entry.window->GetDataManager().fileNames(window.dataFiles);
        windows.push_back(window);
    }
    try {
        ChartCollection::Write(file.str(), windows);
        return true;
    }
    catch (const ZBL::Exception & e) {
        m_boxes->messageDlg(e.what(), PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        return false;
    }
}

// Lets the user pick from the result files found for the project and shows them in one chart
// window. An empty path means that nothing was found or chosen; otherwise the first chosen file
// comes back, whether or not ShowFiles could show it.
ZBL::Path TKurvexForm::ScanProjectResults(const ZBL::Path & project) {
    TDimOutpDirStruct dirs;
    if (!ScanResultFolders(dirs, project.str()))
        return ZBL::Path();
    TDimOutpFilesDlg dialog(nullptr, *m_modalRunner);
    std::vector<std::string> paths;
    const bool chosen = dialog.Execute(dirs, paths);
    // Noted even when the dialog was cancelled, so the project still counts as the last place data
    // came from.
    single::KurvexGlobals::instance()->setLastDataDirectory(project);
    if (!chosen || paths.empty())
        return ZBL::Path();
    std::vector<ZBL::Path> files(paths.begin(), paths.end());
    ChartButton & entry = NewChartWindow(files.front());
    entry.window->ShowFiles(files, false, callBacks);
    return files.front();
}

// --- arrangement ---------------------------------------------------------------------------

void TKurvexForm::Place(const std::vector<WindowArrangement::Geometry> & places) {
    std::size_t i = 0;
    for (ChartButton & entry : chartButtons) {
        if (i == places.size())
            break;
        // The index moves on for an entry without window too, because the places were computed for
        // the full count of chartButtons; skipping it would shift all later windows by one cell.
        const WindowArrangement::Geometry & at = places[i++];
        if (entry.window == nullptr)
            continue;
        // the bars a small cell leaves no room for go first, so that the
        // window can take the cell
        entry.window->FitBarsToSize(
            QSize(at.width, at.height).shrunkBy(PLATFORM::WindowFrame::margins(*entry.window)));
        PLATFORM::WindowFrame::place(*entry.window, QRect(at.left, at.top, at.width, at.height));
        entry.window->raise();
    }
}

namespace {

WindowArrangement arrangementFor(const QWidget & main) {
    // The arrangement is built for each command, since the main window's height changes with its
    // rows of buttons.
    const PLATFORM::SurfaceRect area = single::KurvexGlobals::instance()->workArea();
    WindowArrangement::Area workArea;
    workArea.left = area.left;
    workArea.top = area.top;
    workArea.right = area.right;
    workArea.bottom = area.bottom;
    const QRect frame = PLATFORM::WindowFrame::geometry(main);
    return WindowArrangement(workArea, frame.top(), frame.height());
}

} // namespace

void TKurvexForm::ArrangeChartWindows() {
    Place(arrangementFor(*this).ArrangeAll(static_cast<int>(chartButtons.size())));
}

void TKurvexForm::TileChartWindows() {
    Place(arrangementFor(*this).Tile(static_cast<int>(chartButtons.size()), screenWidth()));
}

void TKurvexForm::CascadeChartWindows() {
    Place(arrangementFor(*this).Cascade(static_cast<int>(chartButtons.size())));
}

// Minimises rather than hides, so the windows stay within the user's reach; ShowChartWindows and
// the chart buttons undo it with showNormal.
void TKurvexForm::HideChartWindows() {
    for (ChartButton & entry : chartButtons)
        if (entry.window != nullptr)
            entry.window->showMinimized();
}

void TKurvexForm::ShowChartWindows() {
    for (ChartButton & entry : chartButtons)
        if (entry.window != nullptr) {
            entry.window->showNormal();
            entry.window->raise();
        }
}

// --- commands --------------------------------------------------------------------------------

void TKurvexForm::act_NewChartExecute() {
    OpenDataFiles(single::KurvexGlobals::instance()->lastDataDirectory());
}

void TKurvexForm::act_LoadChartExecute() {
    const PLATFORM::FileDialogOptions options = openOptions("cht", "*.cht", "Chart Files| *.cht|Chart Collections| *.chcol",
        single::KurvexGlobals::instance()->lastChartDirectory().str(), "Open Chart File");
    const PLATFORM::FileDialogResult chosen = m_fileDialogs->openFile(options);
    if (!chosen.accepted)
        return;
    const ZBL::Path file(chosen.file());
    // A name that does not exist ends the command without a message; an existing folder gets the
    // box below.
    if (!file.exists())
        return;
    if (!file.isFile()) {
        PLATFORM::MessageBoxRequest request;
        request.type = PLATFORM::MsgDlgType::Error;
        request.caption = "Error";
        request.text = "Given file is not valid.\n" + file.str();
        m_boxes->show(request);
        return;
    }
    if (KurvexCommandLine::KindOf(file) == KurvexCommandLine::FileKind::ChartFile)
        LoadChartFile(file);
    else
        LoadCollection(file);
}

void TKurvexForm::act_ProjectFileExecute() {
    const PLATFORM::FileDialogOptions options = openOptions("qpj", "*.qpj", "Project Files| *.qpj",
        single::KurvexGlobals::instance()->lastDataDirectory().str(), "Load Project File");
    const PLATFORM::FileDialogResult chosen = m_fileDialogs->openFile(options);
    if (!chosen.accepted)
        return;
    const ZBL::Path project(chosen.file());
    // Version 4 offers the results found for the project, version 5 opens the data dialog in its
    // results folder if there is one, and 0, an unknown or unreadable file, does nothing.
    const int version = projectFileVersion(project);
    if (version == 4) {
        const ZBL::Path first = ScanProjectResults(project);
        if (first.isValid() && first.exists())
            single::KurvexGlobals::instance()->setLastDataDirectory(first);
    }
    else if (version == 5) {
        ZBL::Path results = project.withoutExtension();
        results.addExtension("results");
        if (results.isDirectory())
            OpenDataFiles(results);
    }
}

void TKurvexForm::act_SaveChartCollectionExecute() {
    PLATFORM::FileDialogOptions options;
    options.defaultExt = "chcol";
    options.filter = "Chart Collection (*.chcol)|*.chcol";
    options.title = "Save Chart Collection";
    const PLATFORM::FileDialogResult chosen = m_fileDialogs->saveFile(options);
    // Cancelling writes nothing; a write that fails is reported by SaveCollection.
    if (chosen.accepted)
        SaveCollection(ZBL::Path(chosen.file()));
}

void TKurvexForm::act_AboutExecute() {
    TAboutBox box(this);
    m_modalRunner->run(box);
}

void TKurvexForm::act_ContentExecute() {
    // The window owns the help window, so that it takes input beside a modal run.
    PLATFORM::showHelpKeyword("", PLATFORM::helpWindowHandle, PLATFORM::programHelpFolder(HELP_FOLDER), this, true);
}
