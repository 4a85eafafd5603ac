// The chart window's life: construction, settings, show, close, resize,
// the entry points and the message map.

#include "post_processor/chart_window/TChart2DForm.h"

#include <QDockWidget>
#include <QResizeEvent>

#include "post_processor/analysis/dialogs/AnalysisSheets.h"

#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QPrinter>
#include <QComboBox>
#include <QEventLoop>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPointer>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>

#include "base/Exception.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/Clipboard.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/IniFileView.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/MessageTarget.h"
#include "platform/gui/PopupMenu.h"
#include "platform/gui/Printers.h"
#include "platform/gui/QtModalRunner.h"
#include "post_processor/chart_data/dialogs/CutChart.h"
#include "post_processor/chart_data/dialogs/TCutSelect3DDlg.h"
#include "post_processor/chart_data/dialogs/TClimaHeaderForm.h"
#include "post_processor/chart_data/dialogs/TDataFilesDlg.h"
#include "post_processor/chart_model/CMyColorGrid.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_window/ChartCloseQuery.h"
#include "post_processor/chart_window/CopyDataHelper.h"
#include "post_processor/chart_window/ChartWindowMessages.h"
#include "post_processor/chart_window/ProportionalLayout.h"

const char * const TChart2DForm::NO_PRINTER_TEXT =
    "No printer exists !\nThe program will be closed !\nPlease install a printer driver.";

namespace {

// Used both for the chart manager's store and for m_settings, so the two refer to the same store
// whether it was handed in or is the global one.
PLATFORM::SettingsStore & storeOf(const ChartWindowSeams & seams) {
    return seams.settings != nullptr ? *seams.settings : single::KurvexGlobals::instance()->settingsStore();
}

/*! The printer check comes first: nothing of the window is built without
    a printer. */
PLATFORM::SettingsStore & checkedStore(const ChartWindowSeams & seams) {
    // Declared outside the choice below because the reference may bind to it and must stay valid
    // until the names are read.
    PLATFORM::QtPrinters systemPrinters;
    const PLATFORM::Printers & printers = seams.printers != nullptr ? *seams.printers : systemPrinters;
    if (printers.printerNames().empty())
        throw TChart2DForm::no_printer_error(TChart2DForm::NO_PRINTER_TEXT);
    return storeOf(seams);
}

// Shared by ReadSettings and WriteSettings; the layouts are found again only while both use the
// same key.
const char * const LAYOUT_KEY = "\\Software\\ZBL\\Kurvex";

} // namespace

// A null pointer in seams selects the standard service or an object the window creates and owns.
// Services are settled first, because BuildDesign and the steps after it work on a window that
// already has them. The steps after BuildDesign use named commands, popups and the selection box,
// so they cannot be moved before it. If the printer check throws, the destructor does not run and
// no settings are written.
TChart2DForm::TChart2DForm(QWidget * owner, const ChartWindowSeams & seams)
    : QMainWindow(owner),
      chartManagerWrapper(checkedStore(seams)),
      dataManager(&chartManagerWrapper.GetChartManager()),
      timePointDialog(&dataManager, *this),
      cutChart(new CutChart(this, &dataManager)),
      m_boxes(seams.boxes != nullptr ? seams.boxes : &PLATFORM::GuiServices::messageBoxes()),
      m_fileDialogs(seams.fileDialogs != nullptr ? seams.fileDialogs : &PLATFORM::GuiServices::fileDialogs()),
      m_settings(&storeOf(seams)) {
    if (seams.modalRunner != nullptr)
        m_modalRunner = seams.modalRunner;
    else {
        // The owning pointer only keeps the default runner alive; other code uses m_modalRunner
        // and need not know who owns it. The printers below follow the same pattern.
        m_ownRunner.reset(new PLATFORM::QtModalRunner());
        m_modalRunner = m_ownRunner.get();
    }
    sheetFactory = seams.sheets;
    if (seams.printers != nullptr)
        m_printers = seams.printers;
    else {
        m_ownPrinters.reset(new PLATFORM::QtPrinters());
        m_printers = m_ownPrinters.get();
    }
    chartManagerWrapper.GetChartManager().SetDataManager(&dataManager);
    dataManager.SetMessageBoxes(m_boxes);

    BuildDesign();

    m_messageTarget = new PLATFORM::MessageTarget(this);
    // Posted messages arrive here through the poster, and the progress sink is given the same
    // handler as well as the poster, so both routes end in HandleWindowMessage.
    m_messageTarget->handler = [this](const PLATFORM::PostedMessage & message) { HandleWindowMessage(message); };
    m_poster.reset(new PLATFORM::QtMessagePoster(m_messageTarget));
    m_progressSink.reset(new ChartProgressSink(
        this, [this](const PLATFORM::PostedMessage & message) { HandleWindowMessage(message); }, m_poster.get()));

    // The program reads and writes numbers without the user's locale, with
    // '.' as decimal separator and no thousand separator, so the two can
    // never be equal and there is nothing to ask.
    Command("mni_DebugMain")->setVisible(true);
    ReadSettings();

    // Records each popup's initial autoPopup value. Only popups that are children of the window at
    // this moment are found, so one created later has no entry.
    for (PLATFORM::PopupMenu * popup : findChildren<PLATFORM::PopupMenu *>())
        popupAutoPopup[popup] = popup->autoPopup();
    Command("act_BackgroundTransparent")->setVisible(false);
    RichViewTextPopup->setTag(-1);
    SetCommandEnabled(Command("act_NewChartfromTree"), false);

    m_idleTimer = new QTimer(this);
    m_idleTimer->setObjectName("IdleTimer");
    m_idleTimer->setInterval(100);
    connect(m_idleTimer, &QTimer::timeout, this, [this]() { IdlePass(); });
    m_idleTimer->start();

    connect(ChartSelectionBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
        // The box reports index -1 when it becomes empty or loses its selection; that must not be
        // used to look up a chart.
        if (index >= 0)
            SetCurrentChart(GetChartManager().GetChart(index));
    });
    ConnectCommand("act_Close", [this]() { close(); });
    ConnectDisplayCommands();
    ConnectCommand("actDeleteChartExecute", [this]() {
        if (!DeleteChart(GetChartManager().GetCurrentChart()))
            m_boxes->messageDlg("Cannot delete current chart!", PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
    });
    ConnectOutputCommands();
    ConnectChartCommands();
    ConnectMouseCommands();
    ConnectObjectCommands();
    ConnectUpdateCommands(seams);
    ConnectAnalysisCommands(seams.analysisDialogs);
    // The default sheets are made only now and must exist before the cut dialog below, which
    // receives sheetFactory in its constructor.
    if (sheetFactory == nullptr) {
        m_ownSheets.reset(new AnalysisSheets(SheetSeams{m_modalRunner, m_boxes, m_clipboard, m_fileDialogs}));
        sheetFactory = m_ownSheets.get();
    }
    cutSelectDialog.reset(new TCutSelect3DDlg(&dataManager, *m_fileDialogs, sheetFactory));
    resize(900, 640);
}

TChart2DForm::~TChart2DForm() {
    // Set before anything is taken down, so that FormResize and PlaceRelativeObjects return at
    // once if a resize arrives while the charts are going away.
    destroying = true;
    // The worker is stopped before the charts and views it may concern are released.
    StopLiveUpdateWorker();
    WriteSettings();
    m_idleTimer->stop();
    timePointDialog.Close();
    // The views outlive this loop as child widgets, while RemoveAllCharts ends the charts below.
    // Each view therefore lets go of its model first; clearing the map drops only the pointers.
    for (auto & view : m_views)
        view.second->setModel(nullptr);
    m_views.clear();
    GetChartManager().RemoveAllCharts();
}

void TChart2DForm::ReadSettings() {
    // The groups are read one after another, so a failure part way keeps what was already read and
    // leaves the later groups at their defaults.
    try {
        PLATFORM::IniFileView ini(*m_settings);
        single::KurvexGlobals * globals = single::KurvexGlobals::instance();
        globals->chartFonts().ReadRegistry(ini);
        GetChartManager().GetPenStyles().ReadRegistry(ini);
        globals->options().readRegistry(ini);
        layoutManager.ReadFromRegistry(*m_settings, LAYOUT_KEY);
    }
    catch (const std::exception &) {
        // A settings store that cannot be read leaves the defaults.
    }
}

void TChart2DForm::WriteSettings() {
    // The destructor calls this, and an exception leaving a destructor would end the program, so
    // standard exceptions stop here.
    try {
        PLATFORM::IniFileView ini(*m_settings);
        single::KurvexGlobals * globals = single::KurvexGlobals::instance();
        ini.WriteString("Paths", "RecentPath", globals->lastDataDirectory().str());
        // Fonts and pen styles are written only after a change in this window; the recent path,
        // options and layouts are written every time.
        if (fontsChanged)
            globals->chartFonts().WriteRegistry(ini);
        if (penStylesChanged)
            GetChartManager().GetPenStyles().WriteRegistry(ini);
        globals->options().writeRegistry(ini);
        layoutManager.WriteToRegistry(*m_settings, LAYOUT_KEY);
    }
    catch (const std::exception &) {
        // A window going away cannot report; the settings stay as they were.
    }
}

// --- entry points ------------------------------------------------------------

int TChart2DForm::ShowFiles(const std::vector<ZBL::Path> & files, bool modal) {
    // The other overloads store their callbacks and end here. A load failure returns its own code
    // before the window is shown.
    const int code = LoadDataFiles(files);
    if (code != 0)
        return code;
    try {
        setWindowTitle("Morvena 5 Output");
        if (modal) {
            // Showing the window can run handlers that close it, so the guard is tested before
            // isVisible() touches the object.
            QPointer<TChart2DForm> self(this);
            QEventLoop loop;
            // The loop ends when the window is destroyed, not when it is hidden. An accepted close
            // sets WA_DeleteOnClose, which leads to that destruction. After loop.exec() the object
            // is therefore gone, and nothing on the way to the final return may use a member.
            connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
            setWindowModality(Qt::ApplicationModal);
            show();
            raise();
            activateWindow();
            if (self != nullptr && isVisible())
                loop.exec();
        }
        else {
            show();
            raise();
            activateWindow();
        }
    }
    catch (const std::exception & ex) {
        m_boxes->messageDlg(ex.what(), PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        return 19;
    }
    return 0;
}

int TChart2DForm::ShowFiles(const std::vector<ZBL::Path> & files, bool modal, const KX::KurvexCallBacks & callBacks) {
    // Stored before loading, so the callbacks are in place by the time the window can be closed.
    hostCallBacks = callBacks;
    return ShowFiles(files, modal);
}

int TChart2DForm::ShowFiles(const ZBL::Path & file, bool modal, const KX::KurvexCallBacks & callBacks) {
    return ShowFiles(std::vector<ZBL::Path>{file}, modal, callBacks);
}

int TChart2DForm::ShowFiles(const std::vector<ZBL::Path> & files, bool modal,
                            std::function<void(TChart2DForm *)> closeFunction) {
    closeCallback = std::move(closeFunction);
    return ShowFiles(files, modal);
}

// --- form events ---------------------------------------------------------------

void TChart2DForm::showEvent(QShowEvent * event) {
    QMainWindow::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. Skipping them keeps a running live update and the mouse state from being reset;
    // only a show made by the program passes.
    if (event->spontaneous())
        return;
    ChartManager & charts = GetChartManager();
    liveUpdate = false;
    Command("ItemAllowZoom")->setChecked(charts.GetAllowZoom());
    panningAllowed = charts.GetAllowPanning() != 0;
    Command("mni_APanning")->setChecked(panningAllowed);
    // The last remaining chart cannot be deleted through this command.
    SetCommandEnabled(Command("act_DeleteChart"), charts.GetChartCount() > 1);
    mouseState.Reset();
    const OptionsStruct & options = single::KurvexGlobals::instance()->options();
    LiveUpdateTimer->setInterval(options.LiveUpdateTime);
    LiveUpdateTimer->stop();
    UpdateCheckTimer->setInterval(options.CheckUpdateTime);
    if (options.CheckUpdate)
        UpdateCheckTimer->start();
    else
        UpdateCheckTimer->stop();
    Command("CheckUpdateMainItem")->setChecked(liveUpdate);
    chartManagerWrapper.SetMessageWindow(m_poster.get());
    showPosition = false;
    if (PLATFORM::ChartView * view = ViewOf(charts.GetCurrentChart()))
        view->setFocus();
}

bool TChart2DForm::CloseQuery() {
    // A close already agreed to is not questioned again if another close request follows.
    if (closeQueryAnswered)
        return true;
    // the live update rests during the questions
    liveUpdateTimerStopped = liveUpdate && LiveUpdateTimer->isActive();
    // The line above notes whether the timer was running before it is stopped here, since KeepOpen
    // restarts only a timer that was active.
    if (liveUpdate)
        LiveUpdateTimer->stop();
    StopLiveUpdateWorker();
    // Changed data sets are offered for saving before the chart file is asked about, with the
    // worker already stopped so that it does not run during the dialogs. Whether the window may
    // close is decided by the chart question alone.
    if (dataManager.anyModified()) {
        TDataFilesDlg dialog(this, GetChartManager(), dataManager, *m_modalRunner, *m_boxes, *m_fileDialogs);
        dialog.saveClimateFiles = [this](DimDataManager & data, const std::vector<int> & ids) {
            TClimaHeaderForm climate(nullptr, data, *m_modalRunner, *m_boxes, *m_fileDialogs);
            climate.SaveClimateFiles(ids);
        };
        dialog.Execute();
    }
    // The query works on copies of the window's state and on callbacks, so it can save or rename
    // the chart file without knowing the form.
    ChartCloseQuery::Window window;
    window.modified = modified;
    window.chartFilePath = GetChartManager().GetChartFilePath();
    window.fileConfirmed = fileConfirmed;
    window.setChartFilePath = [this](const ZBL::Path & path) { GetChartManager().SetChartFilePath(path); };
    window.writeChartFile = [this](const ZBL::Path & path) { return WriteChartFile(path); };
    window.saveAs = [this]() { return SaveChartAs(); };
    if (!ChartCloseQuery::CanClose(*m_boxes, window)) {
        KeepOpen();
        return false;
    }
    closeQueryAnswered = true;
    return true;
}

// Undoes what CloseQuery paused when the user decides to stay. The worker is started only if none
// exists, and the timer only if CloseQuery stopped it; the flag is then cleared so that a later
// call does not restart the timer by mistake.
void TChart2DForm::KeepOpen() {
    closeQueryAnswered = false;
    // the window goes on as before the questions
    if (liveUpdate && !updateThread)
        StartLiveUpdateWorker();
    // a chart file's live update ends one whole interval from now
    if (liveUpdate && liveUpdateTimerStopped && !LiveUpdateTimer->isActive())
        LiveUpdateTimer->start();
    liveUpdateTimerStopped = false;
}

void TChart2DForm::closeEvent(QCloseEvent * event) {
    if (!CloseQuery()) {
        event->ignore();
        return;
    }
    // The window closes: the host hears of it, then the window goes.
    event->accept();
    // Both callbacks run while the window still exists, so the host may use the pointer it gets.
    // Qt reads the delete attribute after this handler and defers the deletion.
    hostCallBacks.callClosed(Number);
    if (closeCallback)
        closeCallback(this);
    setAttribute(Qt::WA_DeleteOnClose, true);
}

void TChart2DForm::resizeEvent(QResizeEvent * event) {
    QMainWindow::resizeEvent(event);
    // The bars are fitted before FormResize, because showing, hiding or resizing them changes the
    // room left for the chart.
    if (event->oldSize() != size())
        FitToolBar2Dock();
    FormResize();
}

void TChart2DForm::FitBarsToSize(const QSize & client) {
    if (ToolBar1 != nullptr && StatusBar != nullptr) {
        // The flags record that this method, not the user, hid the bars. A bar the user hid
        // earlier leaves its flag false and is not brought back when the window grows. A bar
        // hidden here returns once the window is large enough again. isHidden() is used because it
        // reports an explicit hide even while the window itself is not on the screen.
        const bool low = client.height() < BARS_LEAST_HEIGHT;
        if (low && !barsHiddenLow && !ToolBar1->isHidden()) {
            barsHiddenLow = true;
            ToolBar1->hide();
            StatusBar->hide();
        } else if (!low && barsHiddenLow) {
            barsHiddenLow = false;
            ToolBar1->show();
            StatusBar->show();
        }
    }
    if (ToolBar2Dock != nullptr && !ToolBar2Dock->isFloating()) {
        const Qt::DockWidgetArea area = dockWidgetArea(ToolBar2Dock);
        // hidden in a narrow window, shown again when it grows
        const bool narrow = client.width() < SIDE_BAR_LEAST_WIDTH
                            && (area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea);
        if (narrow && !sideBarHiddenNarrow && !ToolBar2Dock->isHidden()) {
            sideBarHiddenNarrow = true;
            ToolBar2Dock->hide();
        } else if (!narrow && sideBarHiddenNarrow) {
            sideBarHiddenNarrow = false;
            ToolBar2Dock->show();
        }
    }
    // the window's least size as the bars shown leave it, before it is sized
    if (layout() != nullptr)
        layout()->activate();
}

void TChart2DForm::FitToolBar2Dock() {
    // The second tool bar docked at a side takes at most a third of a
    // narrow window (its buttons' texts cut), its own width in a wide one:
    // the chart keeps the larger part of a narrow cell.
    FitBarsToSize(size());
    if (ToolBar2Dock == nullptr || ToolBar2Dock->isFloating() || ToolBar2Dock->isHidden())
        return;
    const Qt::DockWidgetArea area = dockWidgetArea(ToolBar2Dock);
    if (area != Qt::LeftDockWidgetArea && area != Qt::RightDockWidgetArea)
        return;
    // With a size hint of 150, a 600 pixel window gives min(150, 200) = 150, while a 360 pixel
    // window gives min(150, 120) = 120. The width is applied only when it differs, which avoids a
    // needless new layout.
    const int wanted = std::min(ToolBar2Dock->sizeHint().width(), width() / 3);
    if (wanted != ToolBar2Dock->width())
        resizeDocks({ ToolBar2Dock }, { wanted }, Qt::Horizontal);
}

void TChart2DForm::FormResize() {
    if (destroying)
        return;
    ChartManager & charts = GetChartManager();
    // every chart keeps the size of the window that holds it (layouts take it)
    for (std::size_t i = 0; i < charts.GetChartCount(); ++i)
        if (PLATFORM::ChartModel * each = charts.GetChart(static_cast<int>(i))) {
            each->windowWidth = width();
            each->windowHeight = height();
        }
    PLATFORM::ChartModel * chart = charts.GetCurrentChart();
    if (chart != nullptr && ChartSeriesHelpers::GetChartKind(*chart) == SeriesEnums::stColorMap) {
        // A colour map's bitmap belongs to the old size and has to be made again. The cast skips a
        // first series of another class, and an exception here closes the window instead of
        // leaving the resize handler.
        try {
            if (auto * map = dynamic_cast<CMyColorGrid *>(ChartSeriesHelpers::GetDataSeries(*chart, 0)))
                map->InvalidateBitmap();
        }
        catch (const std::exception &) {
            close();
            return;
        }
    }
    if (chart != nullptr) {
        ChartInfos & infos = charts.GetCurrentChartInfos();
        if (infos.IsProportional()) {
            PLATFORM::ChartView * view = ViewOf(chart);
            // The view's size is preferred; a chart without a view falls back to the size kept in
            // its model.
            const int W = view != nullptr ? view->width() : chart->width;
            const int H = view != nullptr ? view->height() : chart->height;
            const int w = W - chart->marginLeft - chart->marginRight;
            const int h = H - chart->marginTop - chart->marginBottom;
            // The result is an absolute rectangle, while the chart stores distances from its
            // edges. For W = 400 and H = 300 with margins adding up to 100 and 80 and scale 1, the
            // rectangle (65, 15, 335, 285) becomes margins of 65 left and right and 15 above and
            // below.
            const PLATFORM::SurfaceRect r = ProportionalLayout::Resize(W, H, w, h, infos.GetScale());
            chart->marginLeft = r.left;
            chart->marginTop = r.top;
            chart->marginRight = W - r.right;
            chart->marginBottom = H - r.bottom;
            chart->changed();
        }
    }
    Command("mni__ProportionalMainItem")
        ->setChecked(charts.HasCurrentChart() && charts.GetCurrentChartInfos().IsProportional());
    // at most the window's width less its frame: a fixed width would keep
    // the window from growing narrower again (a layout's size, the user)
    CaptionImage->setMaximumWidth(std::max(0, width() - 161));
    if (chart != nullptr) {
        // The view takes the window's new size after this handler: its
        // resize places the objects again (PlaceRelativeObjects).
        const PLATFORM::ChartView * view = ViewOf(chart);
        PlaceRelativeObjects(view != nullptr ? view->width() : chart->width,
                             view != nullptr ? view->height() : chart->height);
    }
}

// Moves the objects that are tied to the chart's size. Each place is computed from the object's
// fractions of W and H, not from its last pixel position; objects without the relative flag stay
// where they are.
void TChart2DForm::PlaceRelativeObjects(int W, int H) {
    ChartManager & charts = GetChartManager();
    if (destroying || !charts.HasCurrentChart() || !single::KurvexGlobals::instance()->options().HeightConstraint ||
        !ParentMain)
        return;
    ChartInfos & infos = charts.GetCurrentChartInfos();
    for (std::size_t i = 0; i < infos.GetTextFieldCount(); ++i) {
        TRVTField & field = infos.GetTextField(i);
        if (!field.relativePosition)
            continue;
        // In an 800 pixel wide view, a RelativeLeft of 0.25 gives x = 200. Only the position
        // follows the view; the bounds are then renewed with the unchanged width and height.
        field.SetPosition(static_cast<int>(W * field.RelativeLeft()), static_cast<int>(H * field.RelativeTop()));
        field.UpdateBounds(field.Width(), field.Height());
    }
    for (TArrowLines & arrow : infos.GetArrowLines()) {
        if (!arrow.relative)
            continue;
        // Both ends are placed separately, so length and direction follow the view's shape:
        // fractions (0.25, 0.25) and (0.5, 0.5) in 800 x 600 give (200, 150) and (400, 300).
        arrow.SetStart({static_cast<int>(W * arrow.relX1), static_cast<int>(H * arrow.relY1)});
        arrow.SetEnd({static_cast<int>(W * arrow.relX2), static_cast<int>(H * arrow.relY2)});
    }
}

void TChart2DForm::IdlePass() {
    const std::string text = modified ? "Changed" : "";
    // This runs every 100 ms, so the label is touched only when its text really changes.
    if (StatusText(4) != text)
        SetStatusText(4, text);
}

void TChart2DForm::SetModified(bool on) {
    modified = on;
    // Updates the panel on the next pass of the event loop instead of at the next timer tick. With
    // the window as context, the call is dropped if the window is destroyed first.
    QTimer::singleShot(0, this, [this]() { IdlePass(); });
}

std::string TChart2DForm::StatusText(int index) const {
    // An index outside the panels reads as empty text, and SetStatusText ignores it likewise, so
    // callers need no check of their own.
    if (index < 0 || index >= static_cast<int>(m_statusPanels.size()))
        return std::string();
    return m_statusPanels[index]->text().toStdString();
}

void TChart2DForm::SetStatusText(int index, const std::string & text) {
    if (index >= 0 && index < static_cast<int>(m_statusPanels.size()))
        m_statusPanels[index]->setText(QString::fromStdString(text));
}

// Gives null for a null chart and for one that has no view, so callers must test the result.
PLATFORM::ChartView * TChart2DForm::ViewOf(const PLATFORM::ChartModel * chart) const {
    auto it = m_views.find(chart);
    return it == m_views.end() ? nullptr : it->second;
}

PLATFORM::ChartView * TChart2DForm::CreateView(PLATFORM::ChartModel & chart) {
    PLATFORM::ChartView * view = new PLATFORM::ChartView(ChartArea);
    view->setObjectName(QString::fromStdString("Chart2D" + std::to_string(m_views.size() + 1)));
    view->setModel(&chart);
    // every chart the window makes zooms as the window's setting says
    view->setInteraction(QCP::iRangeZoom, GetChartManager().GetAllowZoom());
    ChartArea->addWidget(view);
    // This entry is what ViewOf and RemoveView search by; it stays valid only while the chart
    // lives at the same address.
    m_views[&chart] = view;
    AttachChartView(*view);
    // A series that cannot be drawn (a colour map whose grid has no cells)
    // reports it while the chart is drawn: the window shows the text in an
    // error box once the drawing is over, never from inside it.
    chart.errorHandler = [this](const std::string & text) {
        // One flag serves the charts of the whole window: while a box is waiting or open, further
        // errors are dropped, so repeated redraws do not pile up boxes. The text is captured by
        // value because the reference ends with this call.
        if (m_drawErrorPending)
            return;
        m_drawErrorPending = true;
        QTimer::singleShot(0, this, [this, text]() {
            try {
                m_boxes->messageDlg(text, PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
            }
            catch (const std::exception &) {
                // no box could be shown: the chart keeps the text as its last error
            }
            // Reached after a caught exception too; otherwise later drawing errors would stay
            // silent.
            m_drawErrorPending = false;
        });
    };
    return view;
}

void TChart2DForm::RemoveView(PLATFORM::ChartModel * chart) {
    auto it = m_views.find(chart);
    if (it == m_views.end())
        return;
    PLATFORM::ChartView * view = it->second;
    // The entry goes first, so ViewOf no longer returns a view that is being taken down.
    m_views.erase(it);
    // The handler captures the window, so it is removed from the chart, which may live on without
    // this view.
    chart->errorHandler = nullptr;
    view->setModel(nullptr);
    ChartArea->removeWidget(view);
    // Deletion waits for the event loop, because the removal may have been started from one of the
    // view's own events.
    view->deleteLater();
}

// --- window messages ---------------------------------------------------------------

void TChart2DForm::HandleWindowMessage(const PLATFORM::PostedMessage & message) {
    // The handler knows only these two callbacks and the progress object, so it can show or remove
    // an approximation by its id without access to the form.
    ChartWindowMessages::Approximations approximations;
    approximations.show = [this](int id) { ShowApproximationInChart(id); };
    approximations.hide = [this](int id) { RemoveApproximationFromChart(id); };
    ChartWindowMessages::Handle(message, chartManagerWrapper.Progress(), approximations);
}
