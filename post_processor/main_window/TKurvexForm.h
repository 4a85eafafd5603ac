#ifndef POST_PROCESSOR_MAIN_WINDOW_TKURVEXFORM_H
#define POST_PROCESSOR_MAIN_WINDOW_TKURVEXFORM_H

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QMainWindow>
#include <QPointer>

#include "base/Path.h"
#include "post_processor/main_window/WindowArrangement.h"
#include "post_processor/chart_window/KurvexCallBacks.h"
#include "post_processor/chart_window/TChart2DForm.h"

class QAction;
class QMenu;
class QPushButton;
class QToolBar;

/*! The seams of the main window; null members take the program's own. The
    chart windows it opens get the same ones. \a newChartWindow, when set,
    makes the chart windows instead of the TChart2DForm constructor. */
struct KurvexFormSeams {
    PLATFORM::Printers *        printers = nullptr;
    PLATFORM::MessageBoxes *    boxes = nullptr;
    PLATFORM::FileDialogs *     fileDialogs = nullptr;
    PLATFORM::ModalRunner *     modalRunner = nullptr;
    PLATFORM::SettingsStore *   settings = nullptr;
    std::function<TChart2DForm *(const ChartWindowSeams &)> newChartWindow;
};

/*! The post-processor's main window: a low window at the top of the screen
    with a tool bar, a menu and one button per chart window it opened. It
    opens data files, chart files and chart collections into chart windows
    and arranges them. The chart windows delete themselves when closed and
    tell this window through its callbacks. */
class TKurvexForm : public QMainWindow {
    Q_OBJECT
public:
    /*! No printer installed. */
    class no_printer_error : public std::logic_error {
    public:
        explicit no_printer_error(const std::string & what) : std::logic_error(what) {}
    };

    using CloseCallback = std::function<void(TKurvexForm *)>;

    /*! The folder of the post-processor's help pages beside the program. */
    static constexpr const char * HELP_FOLDER = "Kurvex_manual";

    /*! One chart window and its button. */
    struct ChartButton {
        QPointer<TChart2DForm>  window;
        QPushButton *           button = nullptr;
    };

    explicit TKurvexForm(QWidget * owner = nullptr, const KurvexFormSeams & seams = KurvexFormSeams());
    ~TKurvexForm() override;

    // --- entry points ---------------------------------------------------------

    /*! Offers the results of project \a project and shows the window
        without waiting; always true. */
    bool OpenPath(const ZBL::Path & project, CloseCallback callback);
    /*! Opens \a files in a new chart window (none: no chart window) and
        shows this window (modally: returns once it closed); 1 shown, 0 when
        the files could not be loaded (the window is not shown). */
    int OpenFiles(bool modal, CloseCallback callback, std::vector<ZBL::Path> files);
    /*! The stand-alone start: a project ("qpj") is offered like OpenPath(),
        a chart file ("cht") opens when the window is shown, any other file
        is loaded into a new chart window; then the window shows (modally
        with \a modal). False when the data file could not be loaded (the
        window is closed instead). */
    bool openCommandLineFile(const ZBL::Path & file, bool modal, CloseCallback callback);

    std::string chartFileAtShow;    ///< chart file that the next show opens
    bool        openChartAtShow = false;

    // --- chart windows ------------------------------------------------------------

    /*! A new chart window for \a path (not shown) with its button; throws
        what the chart window's construction throws. */
    ChartButton & NewChartWindow(const ZBL::Path & path);
    /*! Asks for data files from \a initialFolder and opens them in a new
        chart window: 0 cancelled, loaded or failed with an exception, 1 when
        they could not be loaded. */
    int OpenDataFiles(const ZBL::Path & initialFolder);
    /*! Opens chart file \a path in a new chart window; false when it could
        not be read. */
    bool LoadChartFile(const ZBL::Path & path);
    /*! Opens every line of chart collection \a file (chart files as
        charts, other files as data) and arranges the windows. */
    void LoadCollection(const ZBL::Path & file);
    /*! Writes the chart collection of the open chart windows to \a file;
        false (after an error box) when it could not be written. */
    bool SaveCollection(const ZBL::Path & file);
    /*! Lets the user choose result files of project \a project and opens
        them; the first chosen file, or an empty path. */
    ZBL::Path ScanProjectResults(const ZBL::Path & project);
    /*! Asks every chart window to close; true when there was none. */
    bool CloseChartWindows();
    /*! Asks every chart window the questions of its close (TChart2DForm::
        CloseQuery()) without closing any: true when all may close, and
        they then close without asking again; false at the first one the
        user keeps open, and every window stays as it was. */
    bool QueryCloseChartWindows();
    /*! The chart windows stay open after QueryCloseChartWindows() allowed
        their close: their next close asks again. */
    void KeepChartWindowsOpen();
    /*! "&Arrange All" */
    void ArrangeChartWindows();
    void TileChartWindows();
    void CascadeChartWindows();
    void HideChartWindows();
    void ShowChartWindows();
    /*! Shows the window; with \a modal returns once it closed. */
    void ShowMainWindow(bool modal);
    /*! Lays out the chart buttons in rows. */
    void LayoutChartButtons();

    /*! The host callbacks of a chart window (\a userData is the main window). */
    static void chartWindowClosed(int number, void * userData);
    static void chartCaptionChanged(int number, void * userData);

    const std::list<ChartButton> & ChartButtons() const { return chartButtons; }
    int ChartWindowHeight() const { return chartWindowHeight; }
    int ChartWindowWidth() const { return chartWindowWidth; }
    /*! The action of that object name (null when none). */
    QAction * Command(const std::string & name) const;
    /*! The exit code of the last modal run (0, or what ended its loop). */
    int ModalExitCode() const { return m_modalExitCode; }

    // --- the form design ----------------------------------------------------------

    QToolBar *  ToolBar1 = nullptr;
    QMenu *     Datei1 = nullptr;
    QWidget *   ButtonArea = nullptr;

signals:
    /*! The window closed (all chart windows had closed). */
    void closed();

protected:
    void showEvent(QShowEvent * event) override;
    void closeEvent(QCloseEvent * event) override;
    void resizeEvent(QResizeEvent * event) override;

private:
    void BuildDesign();
    QAction * AddAction(const char * name, const char * caption, const char * hint, std::function<void()> handler);
    QPushButton * CreateChartButton(const std::string & text);
    void ChartButtonClick(QPushButton * button);
    void PlaceAtTop();
    ChartButton * EntryOf(int number);
    void RemoveEntry(TChart2DForm * window);
    void Renumber();
    void ReadSettings();
    void WriteSettings();
    /*! Keeps \a width x \a height read from the settings as the size of
        new chart windows, bounded by the work area. */
    void KeepChartWindowSize(int width, int height);
    ZBL::Path OpenProject(const ZBL::Path & project);
    void Place(const std::vector<WindowArrangement::Geometry> & places);

    void act_LoadChartExecute();
    void act_NewChartExecute();
    void act_ProjectFileExecute();
    void act_SaveChartCollectionExecute();
    void act_AboutExecute();
    void act_ContentExecute();

    std::list<ChartButton>      chartButtons;
    KX::KurvexCallBacks         callBacks;
    CloseCallback               closeCallback;
    int                         baseClientHeight = 0;
    int                         buttonWidth = 200;
    int                         buttonHeight = 25;
    static const int            DEFAULT_CHART_WINDOW_WIDTH = 812;
    static const int            DEFAULT_CHART_WINDOW_HEIGHT = 761;
    int                         chartWindowHeight = DEFAULT_CHART_WINDOW_HEIGHT;
    int                         chartWindowWidth = DEFAULT_CHART_WINDOW_WIDTH;
    bool                        layoutEnabled = true;

    ChartWindowSeams                        m_chartSeams;
    PLATFORM::MessageBoxes *                m_boxes = nullptr;
    PLATFORM::FileDialogs *                 m_fileDialogs = nullptr;
    PLATFORM::ModalRunner *                 m_modalRunner = nullptr;
    PLATFORM::SettingsStore *               m_settings = nullptr;
    std::unique_ptr<PLATFORM::ModalRunner>  m_ownRunner;
    std::function<TChart2DForm *(const ChartWindowSeams &)> m_newChartWindow;
    std::map<std::string, QAction *>        m_actions;
    int                                     m_modalExitCode = 0;
};

#endif // POST_PROCESSOR_MAIN_WINDOW_TKURVEXFORM_H
