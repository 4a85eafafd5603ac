// The chart window's commands that put its charts into files: the chart
// file (save, save as, add, open, save one chart), picture export and the
// options.

#include "post_processor/chart_window/TChart2DForm.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QPainter>
#include <QPrinter>
#include <QTimer>
#include <QPointer>

#include "base/Exception.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/WindowFrame.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/Clipboard.h"
#include "platform/gui/FileDialogs.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/Printers.h"
#include "post_processor/chart_data/dialogs/ElidedPath.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_window/ChartCommandRules.h"
#include "post_processor/chart_window/CopyDataHelper.h"
#include "post_processor/chart_window/ChartFile.h"
#include "post_processor/chart_window/FileDialogCaptions.h"
#include "post_processor/chart_window/TOptionsDialog.h"

namespace {

// Label and pattern are separated by a bar. The save dialogs, the open dialog and the single-chart
// save all use this filter.
const char * const ChartFilter = "Chart Files| *.cht";
// The six types offered here also appear in the error text of act_ExportChartExecute and are
// mapped by pictureFormatOf, so a change to the list has to reach both.
const char * const ExportFilter = "Bitmap (*.bmp)|*.bmp|Metafile (*.wmf)|*.wmf|Enhanced Metafile (*.emf)|*.emf|"
                                  "JPEG File (*.jpg)|*.jpg|PCX File (*.pcx)|*.pcx|GIF File (*.gif)|*.gif";

// A value without a case of its own becomes EMF. That would include None, so
// act_ExportChartExecute turns None away before it calls this.
PLATFORM::ChartPictureFormat pictureFormatOf(ChartCommandRules::ExportFormat format) {
    switch (format) {
    case ChartCommandRules::ExportFormat::Bmp: return PLATFORM::ChartPictureFormat::BMP;
    case ChartCommandRules::ExportFormat::Jpg: return PLATFORM::ChartPictureFormat::JPEG;
    case ChartCommandRules::ExportFormat::Wmf: return PLATFORM::ChartPictureFormat::WMF;
    case ChartCommandRules::ExportFormat::Pcx: return PLATFORM::ChartPictureFormat::PCX;
    case ChartCommandRules::ExportFormat::Gif: return PLATFORM::ChartPictureFormat::GIF;
    default: return PLATFORM::ChartPictureFormat::EMF;
    }
}

// The window's place as the options and the chart file keep it: top and
// left of its frame (where a window manager draws one), width and height
// of its client area. placeWindow() takes the same four numbers back, so a
// place written and read again puts the window where it was; a client-area
// geometry applied to the frame's corner would move it by the frame at
// every round.
QRect windowPlacement(const QWidget & window) {
    // The result is no real rectangle on the screen, as corner and size come from different areas.
    // A frame at left 100, top 50 around a client of 800 x 600 gives (100, 50, 800 x 600), though
    // the client itself starts below the title bar.
    return QRect(PLATFORM::WindowFrame::geometry(window).topLeft(), window.size());
}

void placeWindow(QWidget & window, const QRect & placement, bool onWorkArea) {
    // the frame at the stored corner around a client area of the stored
    // size (a window not framed yet is placed again once it is); a place
    // kept in a file is brought onto the work area: it may come from a
    // larger screen or a damaged file, and a client of 100,000 pixels each
    // way would take gigabytes for its pictures (a place typed in the
    // options, at most 10,000 pixels each way, is taken as typed)
    QPointer<QWidget> placed(&window);
    // The rectangle is worked out inside the callable, so each call uses the margins the frame has
    // by then. The captures are copies because the call may come after this function has returned.
    // With margins of 8 left, right and bottom and 30 on top, a stored 800 x 600 becomes a frame
    // of 816 x 638.
    PLATFORM::WindowFrame::place(window, [placed, placement, onWorkArea]() {
        const QRect frame(placement.topLeft(), placement.size().grownBy(PLATFORM::WindowFrame::margins(*placed)));
        return onWorkArea ? PLATFORM::WindowFrame::onWorkArea(frame) : frame;
    });
}

} // namespace

// Ties the command names to this window's handlers. The bool results of act_SaveChartExecute and
// SaveChartAs are dropped here; they matter only to callers in the code, such as
// act_OpenChartExecute.
void TChart2DForm::ConnectOutputCommands() {
    ConnectCommand("act_SaveChartExecute", [this]() { act_SaveChartExecute(); });
    ConnectCommand("act_SaveAsChartExecute", [this]() { SaveChartAs(); });
    ConnectCommand("act_AddChartExecute", [this]() { act_AddChartExecute(); });
    ConnectCommand("act_OpenChartExecute", [this]() { act_OpenChartExecute(); });
    ConnectCommand("act_ExportChartExecute", [this]() { act_ExportChartExecute(); });
    ConnectCommand("ChartSaveItem1Click", [this]() { ChartSaveItem1Click(); });
    ConnectCommand("act_OptionsExecute", [this]() { act_OptionsExecute(); });
    ConnectCommand("act_CopyChartExecute", [this]() { act_CopyChartExecute(); });
    ConnectCommand("act_PrintChartExecute", [this]() { act_PrintChartExecute(); });
    ConnectCommand("act_PrinterSetupExecute", [this]() { act_PrinterSetupExecute(); });
}

// --- the chart file ------------------------------------------------------------

ChartFileWindowState TChart2DForm::ChartFileState() const {
    // Collects what is stored beside the charts. The four numbers follow windowPlacement, so
    // LoadChartFile can hand them to placeWindow unchanged.
    ChartFileWindowState state;
    const QRect placed = windowPlacement(*this);
    state.top = placed.top();
    state.left = placed.left();
    state.width = placed.width();
    state.height = placed.height();
    state.liveUpdate = liveUpdate;
    return state;
}

// Writes all charts and lets exceptions pass to the caller. The modified mark is cleared last, so
// a write that throws leaves the window marked as changed.
void TChart2DForm::SaveChartFile(const ZBL::Path & path) {
    ChartFile file(GetChartManager(), dataManager, *m_boxes);
    file.SetProgress(&chartManagerWrapper.Progress());
    file.SetNotificationSink(m_progressSink.get());
    file.SaveChartFile(path, ChartFileState());
    SetModified(false);
}

// Writes to the stored path as it stands, with no dialog, no normalising and no catching of
// errors; act_SaveChartExecute is the variant that does these.
void TChart2DForm::SaveChart() {
    SaveChartFile(GetChartManager().GetChartFilePath());
}

// Unlike SaveChartFile this leaves the modified mark alone, because writing one chart does not
// save the rest of the window.
bool TChart2DForm::SaveSingleChart(const ZBL::Path & path, int index) {
    ChartFile file(GetChartManager(), dataManager, *m_boxes);
    file.SetProgress(&chartManagerWrapper.Progress());
    file.SetNotificationSink(m_progressSink.get());
    return file.SaveSingleChart(path, index, ChartFileState());
}

// Turns exceptions from SaveChartFile into a message and a false result, so the callers need only
// test the result and must not report the error again.
bool TChart2DForm::WriteChartFile(const ZBL::Path & path) {
    try {
        SaveChartFile(path);
        return true;
    }
    catch (const ZBL::Exception & e) {
        m_boxes->error("Error", "Cannot write file " + path.str() + "\n" + e.what());
    }
    catch (const std::exception & e) {
        m_boxes->error("Error", "Cannot write file " + path.str() + "\n" + e.what());
    }
    return false;
}

// Returns true only when a file was really written. A cancelled dialog and a failed write both
// give false, which act_OpenChartExecute relies on before it replaces the charts.
bool TChart2DForm::SaveChartAs() {
    ChartManager & charts = GetChartManager();
    // The normalised path is stored before the dialog opens, so it stays in place even when the
    // user cancels.
    charts.SetChartFilePath(ChartCommandRules::NormalisedChartPath(charts.GetChartFilePath()));
    bool written = false;
    try {
        PLATFORM::FileDialogOptions options;
        options.defaultExt = "cht";
        options.fileName = charts.GetChartFilePath().str().empty() ? std::string("temp.cht")
                                                                    : charts.GetChartFilePath().filename().str();
        options.filter = ChartFilter;
        options.initialDir = single::KurvexGlobals::instance()->lastChartDirectory().str();
        FileDialogCaptions::Apply("ChartSaveDlg", options);
        const PLATFORM::FileDialogResult chosen = m_fileDialogs->saveFile(options);
        if (chosen.accepted) {
            const ZBL::Path path(chosen.file());
            // Path and caption move to the chosen file before the write. If the write fails they
            // stay there, and fileConfirmed keeps the value it had.
            charts.SetChartFilePath(path);
            ShowChartFilePath(true);
            if (WriteChartFile(path)) {
                // From here on act_SaveChartExecute may write to this path without asking.
                fileConfirmed = true;
                written = true;
            }
        }
    }
    catch (const ZBL::Exception &) {
        // Write errors have already been shown by WriteChartFile. A ZBL exception from the path or
        // dialog steps ends here as false, without a message.
        written = false;
    }
    raise();
    return written;
}

// Reads a chart file in place of the present charts or, when adding, on top of them. Returns the
// file's version, or 0 when it could not be read; callers must then leave path and flags alone. A
// failed replacing load has already closed the window.
std::uint16_t TChart2DForm::LoadChartFile(const ZBL::Path & path, bool adding) {
    ChartManager & charts = GetChartManager();
    // When replacing, the views are detached before the reader touches the charts, so that no view
    // is left showing a chart that is being removed.
    if (!adding)
        for (std::size_t i = 0; i < charts.GetChartCount(); ++i)
            RemoveView(charts.GetChart(static_cast<int>(i)));
    ChartFile file(charts, dataManager, *m_boxes);
    file.SetProgress(&chartManagerWrapper.Progress());
    file.SetNotificationSink(m_progressSink.get());
    // The reader makes its charts through AddNewChart and announces each removal through
    // RemoveView, which keeps the window's views in step with the chart manager while the file is
    // read.
    file.addChart = [this](const std::string & name, int chartType) { return AddNewChart(name, chartType); };
    file.beforeRemoveChart = [this](PLATFORM::ChartModel * chart) { RemoveView(chart); };
    const ChartFile::ReadResult read = file.LoadChartFile(path, adding);
    if (read.version == 0) {
        if (adding) {
            // the window shows what it showed before
            SetCurrentChart(charts.GetCurrentChart());
            FillChartSelectionBox(charts.GetCurrentChart());
        } else {
            // nothing of the half-read file is offered for saving
            modified = false;
            close();
        }
        return 0;
    }
    // Adding a file never moves the window; only a replacing load takes over the stored place.
    if (read.geometryRead && !adding) {
        // a size of none (or less) keeps the window's own
        const QSize size(read.window.width > 0 ? read.window.width : width(),
                         read.window.height > 0 ? read.window.height : height());
        placeWindow(*this, QRect(QPoint(read.window.left, read.window.top), size), true);
    }
    // This holds for added files too: the setting that was read replaces the window's own, and the
    // menu item and the timer are brought in line with it.
    liveUpdate = read.window.liveUpdate;
    if (QAction * item = Command("CheckUpdateMainItem"))
        item->setChecked(liveUpdate);
    if (liveUpdate)
        LiveUpdateTimer->start();
    else
        LiveUpdateTimer->stop();
    // The last chart becomes the current one: with three charts that is index 2. With none the
    // index is -1, and the legend step below is skipped if that yields null.
    PLATFORM::ChartModel * last = charts.GetChart(static_cast<int>(charts.GetChartCount()) - 1);
    SetCurrentChart(last);
    FillChartSelectionBox(last);
    // Deleting needs at least two charts, so the command cannot remove the last one.
    SetCommandEnabled(Command("act_DeleteChart"), charts.GetChartCount() >= 2);
    if (last != nullptr)
        Command("act_ViewLegend")->setChecked(last->legend.visible);
    return read.version;
}

// Opens the window on a file for a host. Returns false, with the window closed or asked to close,
// when the path is no file or cannot be read.
bool TChart2DForm::OpenChartFile(const ZBL::Path & path, const KX::KurvexCallBacks & callBacks) {
    if (!path.isFile()) {
        close();
        return false;
    }
    // The callbacks must be stored before ShowChartFilePath runs below, since it changes the title
    // only when the host has supplied them.
    hostCallBacks = callBacks;
    show();
    raise();
    activateWindow();
    if (LoadChartFile(path, false) == 0)
        return false;
    // SaveChartAs starts its dialog in this remembered folder. It is set only after a successful
    // load, so a failed one does not change it.
    single::KurvexGlobals::instance()->setLastChartDirectory(path);
    GetChartManager().SetChartFilePath(path);
    fileConfirmed = true;
    ShowChartFilePath(true);
    return true;
}

// Puts the chart path, shortened to the caption's width less 10 pixels, into the window title and
// tells the host. Nothing happens if notify is false, the text is already shown, or the host gave
// no user data or no captionChanged.
void TChart2DForm::ShowChartFilePath(bool notify) {
    const std::string shown =
        elidedPath(GetChartManager().GetChartFilePath().str(), CaptionImage->width() - 10, CaptionImage->font());
    if (!notify || QString::fromStdString(shown) == windowTitle())
        return;
    if (hostCallBacks.userData == nullptr || hostCallBacks.captionChanged == nullptr)
        return;
    // The title is set before the host is called, so a host that reads it in the callback finds
    // the new text.
    setWindowTitle(QString::fromStdString(shown));
    hostCallBacks.callCaptionChanged(Number);
}

// --- commands ------------------------------------------------------------------------

std::string TChart2DForm::ChooseChartFile() {
    // Shared by add and open. An empty string means the user cancelled, and both callers then stop
    // without changing anything further.
    PLATFORM::FileDialogOptions options;
    options.defaultExt = "cht";
    options.fileName = "*.cht";
    options.filter = ChartFilter;
    options.title = "Open Chart File";
    options.initialDir = ChartCommandRules::StartFolder(GetChartManager().GetChartFilePath()).str();
    FileDialogCaptions::Apply("ChartOpenDlg", options);
    const PLATFORM::FileDialogResult chosen = m_fileDialogs->openFile(options);
    return chosen.accepted ? chosen.file() : std::string();
}

// Saves without asking only when there is a path and it has been confirmed as a chart file.
// Otherwise the user has to name the file through SaveChartAs. The result tells whether the charts
// were written.
bool TChart2DForm::act_SaveChartExecute() {
    ChartManager & charts = GetChartManager();
    if (charts.GetChartFilePath().str().empty() || !fileConfirmed)
        return SaveChartAs();
    charts.SetChartFilePath(ChartCommandRules::NormalisedChartPath(charts.GetChartFilePath()));
    return WriteChartFile(charts.GetChartFilePath());
}

void TChart2DForm::act_AddChartExecute() {
    ChartManager & charts = GetChartManager();
    const std::string chosen = ChooseChartFile();
    if (chosen.empty())
        return;
    // a file that cannot be read leaves the window, its path and flags
    // as they were
    if (LoadChartFile(ZBL::Path(chosen), true) == 0)
        return;
    SetModified(true);
    // Clearing the flag protects the added file. If b.cht is added to a.cht, the path becomes
    // b.cht, and the next save asks through Save As with b.cht suggested instead of overwriting it
    // at once.
    fileConfirmed = false;
    charts.SetChartFilePath(ZBL::Path(chosen));
}

void TChart2DForm::act_OpenChartExecute() {
    ChartManager & charts = GetChartManager();
    if (modified) {
        PLATFORM::MessageBoxRequest request;
        request.type = PLATFORM::MsgDlgType::Warning;
        request.caption = "Warning";
        request.text = "Loading a new Chart will be delete the old one.\nThe old Chart is changed.\n"
                       "Do you want to save the recent Chart?";
        request.buttons = PLATFORM::mbYes | PLATFORM::mbNo | PLATFORM::mbCancel;
        const int answer = m_boxes->show(request);
        // Saved as "&Save" saves: a window opened on a data file holds that
        // file's path until a chart file is confirmed, and writing the chart
        // there would destroy the data; such a window saves through Save As.
        if (answer == PLATFORM::mrYes) {
            // A save that was cancelled or failed also stops the opening, as loading would discard
            // the unsaved charts.
            if (!act_SaveChartExecute())
                return;
        } else if (answer != PLATFORM::mrNo) {
            return;
        }
    }
    const std::string chosen = ChooseChartFile();
    if (chosen.empty())
        return;
    const ZBL::Path path(chosen);
    // Nothing is left to restore here: on failure LoadChartFile has cleared the modified flag and
    // closed the window.
    if (LoadChartFile(path, false) == 0)
        return;
    modified = false;
    SetModified(false);
    // The user picked this file and it was read as a chart file, so later saves may write to it
    // directly.
    fileConfirmed = true;
    charts.SetChartFilePath(path);
    ShowChartFilePath(true);
}

void TChart2DForm::act_ExportChartExecute() {
    ChartManager & charts = GetChartManager();
    PLATFORM::ChartModel * chart = charts.GetCurrentChart();
    PLATFORM::ChartView * view = ViewOf(chart);
    if (view == nullptr)
        return;
    PLATFORM::FileDialogOptions options;
    options.title = "Export Chart";
    options.filter = ExportFilter;
    options.defaultExt = "emf";
    // The first data series lends its title to the suggested file name. A chart without one passes
    // an empty title.
    const PLATFORM::ChartSeries * first = ChartSeriesHelpers::GetDataSeries(*chart, 0);
    options.fileName = ChartCommandRules::ExportFileName(charts.GetChartFilePath(),
                                                         first != nullptr ? first->title : std::string());
    options.initialDir = charts.GetChartFilePath().str().empty()
                             ? QDir::currentPath().toStdString()
                             : ChartCommandRules::StartFolder(charts.GetChartFilePath()).str();
    FileDialogCaptions::Apply("ExportDialog", options);
    const PLATFORM::FileDialogResult chosen = m_fileDialogs->saveFile(options);
    if (!chosen.accepted)
        return;
    // The type follows from the name the dialog returned, not from the filter that was selected. A
    // name whose type is not recognised gives None and is refused before anything is written.
    const ChartCommandRules::ExportFormat format = ChartCommandRules::ExportFormatOf(chosen.file());
    if (format == ChartCommandRules::ExportFormat::None) {
        m_boxes->error("Error", "The chart cannot be exported as '" + ZBL::Path(chosen.file()).filename().str() +
                                    "'.\nChoose one of the types bmp, wmf, emf, jpg, pcx or gif.");
        return;
    }
    try {
        view->exportPicture(chosen.file(), pictureFormatOf(format));
    }
    catch (const ZBL::Exception & e) {
        m_boxes->error("Error", std::string("Cannot export the chart.\n") + e.what());
    }
}

// Writes only the current chart to a file of the user's choice. The chosen file does not become
// the window's path, and the caption and the modified mark stay as they are. Without a chart path
// the command does nothing.
void TChart2DForm::ChartSaveItem1Click() {
    ChartManager & charts = GetChartManager();
    if (charts.GetChartFilePath().str().empty())
        return;
    try {
        charts.SetChartFilePath(ChartCommandRules::NormalisedChartPath(charts.GetChartFilePath()));
        const ZBL::Path folder = charts.GetChartFilePath().parentPath();
        PLATFORM::FileDialogOptions options;
        options.defaultExt = "cht";
        options.fileName = charts.GetChartFilePath().str();
        options.filter = ChartFilter;
        options.initialDir = folder.str();
        FileDialogCaptions::Apply("ChartSaveDlg", options);
        const PLATFORM::FileDialogResult chosen = m_fileDialogs->saveFile(options);
        if (!chosen.accepted)
            return;
        SaveSingleChart(ZBL::Path(chosen.file()), charts.GetCurrentChartIndex());
    }
    catch (const ZBL::Exception & e) {
        m_boxes->error("Error", std::string("Cannot write the chart.\n") + e.what());
    }
}

void TChart2DForm::act_OptionsExecute() {
    OptionsStruct & options = single::KurvexGlobals::instance()->options();
    // The present place is filled in first, so the dialog starts from where the window really is,
    // and accepting it unchanged puts the window back in the same spot.
    const QRect placed = windowPlacement(*this);
    options.windowTop = placed.top();
    options.windowLeft = placed.left();
    options.windowWidth = placed.width();
    options.windowHeight = placed.height();
    TOptionsDialog dialog(this, *m_modalRunner);
    // A cancelled dialog leaves timers, paste settings and window place untouched.
    if (!dialog.Execute(options))
        return;
    ChartCommandRules::ApplyTimerOptions(options, *UpdateCheckTimer, *LiveUpdateTimer);
    copyDataHelper->SetAskBeforePaste(options.AskBeforePaste);
    copyDataHelper->SetAutoLink(options.AutoLink);
    placeWindow(*this, QRect(options.windowLeft, options.windowTop, options.windowWidth, options.windowHeight), false);
}

// Puts the current chart on the clipboard as an image. Without a view, both the clipboard and
// copiedChartIndex keep what they had.
void TChart2DForm::act_CopyChartExecute() {
    ChartManager & charts = GetChartManager();
    PLATFORM::ChartView * view = ViewOf(charts.GetCurrentChart());
    if (view == nullptr)
        return;
    PLATFORM::QtClipboard().setPicture(view->toPixmap().toImage(), QByteArray());
    copiedChartIndex = charts.GetCurrentChartIndex();
}

// The printer is created on first use and then kept by the window. Set-up and printing share this
// one object, which is how a choice made in one reaches the other.
QPrinter & TChart2DForm::ChartPrinter() {
    if (!m_chartPrinter)
        m_chartPrinter.reset(new QPrinter(QPrinter::HighResolution));
    return *m_chartPrinter;
}

void TChart2DForm::act_PrinterSetupExecute() {
    // what the user sets up here is kept for the window's next print jobs;
    // a cancelled set-up keeps the printer and paper as they were
    QPrinter & printer = ChartPrinter();
    // Name and layout are copied before the dialog, because it works on the shared printer itself
    // and may have changed it by the time the user cancels.
    const QString name = printer.printerName();
    const QPageLayout layout = printer.pageLayout();
    if (m_printers->setupPrinter(printer, this))
        return;
    if (printer.printerName() != name)
        printer.setPrinterName(name);
    // The layout is restored after the name, since switching to another printer can alter the page
    // settings.
    printer.setPageLayout(layout);
}

void TChart2DForm::act_PrintChartExecute() {
    PLATFORM::ChartView * view = ViewOf(GetChartManager().GetCurrentChart());
    if (view == nullptr)
        return;
    QPrinter & printer = ChartPrinter();
    if (!m_printers->choosePrinter(printer, this))
        return;
    // Set after the dialog, so landscape wins over an orientation chosen there. It also stays on
    // the shared printer for later jobs.
    printer.setPageOrientation(QPageLayout::Landscape);
    const QPixmap picture = view->toPixmap();
    // The printable area in device pixels: 10 inches at 600 dots per inch make 6000. PrintRect
    // needs page and picture sizes to place the chart on the page.
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const PLATFORM::SurfaceRect at =
        ChartCommandRules::PrintRect(page.width(), page.height(), picture.width(), picture.height());
    QPainter painter;
    // Starting can fail even after a printer was chosen; nothing has been drawn by then, so a
    // message is enough.
    if (!painter.begin(&printer)) {
        m_boxes->error("Error", "The printer cannot be started.");
        return;
    }
    // PrintRect returns edges while QRect takes a size: left 100 and right 900 give a width of
    // 800. The pixmap is scaled to fill that rectangle.
    painter.drawPixmap(QRect(at.left, at.top, at.right - at.left, at.bottom - at.top), picture);
    // Ending the painter completes the print job while the printer is still at hand.
    painter.end();
}
