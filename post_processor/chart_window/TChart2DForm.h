#ifndef POST_PROCESSOR_CHART_WINDOW_TCHART2DFORM_H
#define POST_PROCESSOR_CHART_WINDOW_TCHART2DFORM_H

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QMainWindow>

#include "base/Path.h"
#include "platform/gui/ChartSeries.h"
#include "platform/gui/PostedMessage.h"
#include "post_processor/chart_data/ChartWindowServices.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_data/dialogs/SeriesEditors.h"
#include "post_processor/chart_data/dialogs/TimepointDlgHelper.h"
#include "post_processor/chart_model/CNumberFormat.h"
#include "post_processor/chart_model/ChartLayoutManager.h"
#include "post_processor/chart_model/SeriesEnums.h"
#include "post_processor/chart_window/ChartFile.h"
#include "post_processor/chart_window/ChartManagerWrapper.h"
#include "post_processor/chart_window/ChartMouseStateMachine.h"
#include "post_processor/chart_window/ChartProgressSink.h"
#include "post_processor/chart_window/KurvexCallBacks.h"
#include "post_processor/chart_window/LiveUpdateWorker.h"

class QAction;
class QComboBox;
class QLabel;
class QPrinter;
class QMenu;
class QMenuBar;
class QStatusBar;
class QStackedWidget;
class QTimer;
class QToolBar;
class QDockWidget;
class QToolButton;
class AnalysisDialogs;
class CopyDataHelper;
class CMyColorGrid;
class Dim2DOutp;
class LiveUpdateWorker;
class CutChart;
class DataSheetFactory;
class TCutSelect3DDlg;
class TextFieldEditor;
class TextStyleCollection;
class QEvent;

namespace PLATFORM {
class ChartModel;
class Clipboard;
class ChartSeries;
class ChartView;
class LineSeries;
struct ChartAxis;
struct ChartPen;
enum class AxisKind;
class FileDialogs;
class MessageBoxes;
class MessageTarget;
class ModalRunner;
class PopupMenu;
class Printers;
class SettingsStore;
}

/*! The seams of a chart window: its printers, boxes, file dialogs, modal
    loop and settings. Null members take the program's own (the system's
    printers, GuiServices' boxes and dialogs, a Qt modal loop, the
    post-processor's settings store). */
struct ChartWindowSeams {
    PLATFORM::Printers *        printers = nullptr;
    PLATFORM::MessageBoxes *    boxes = nullptr;
    PLATFORM::FileDialogs *     fileDialogs = nullptr;
    PLATFORM::ModalRunner *     modalRunner = nullptr;
    PLATFORM::SettingsStore *   settings = nullptr;
    AnalysisDialogs *           analysisDialogs = nullptr;  ///< null: the analysis tools' own
    DataSheetFactory *          sheets = nullptr;           ///< null: the analysis tools' own
    PLATFORM::Clipboard *       clipboard = nullptr;        ///< null: the system's clipboard
};

/*! The post-processor's chart window: one or more charts of data sets, one
    of them shown (the current chart), with the menus, tool bars, popup
    menus and actions of every chart command. A window closed by the user
    deletes itself after calling its host's callbacks; the settings it read
    at construction are written back when it goes.

    Commands whose handlers are not built yet exist under their names and
    stay disabled: SetCommandEnabled() enables only actions that have a
    handler (ConnectCommand()). */
class TChart2DForm : public QMainWindow, public ChartWindowServices, public SeriesEditors {
    Q_OBJECT
public:
    /*! No printer installed. */
    class no_printer_error : public std::logic_error {
    public:
        explicit no_printer_error(const std::string & what) : std::logic_error(what) {}
    };
    /*! A new chart could not be made. */
    class create_chart_error : public std::logic_error {
    public:
        explicit create_chart_error(const std::string & what) : std::logic_error(what) {}
    };

    /*! Text of no_printer_error. */
    static const char * const NO_PRINTER_TEXT;

    /*! The window, hidden; throws no_printer_error when no printer exists. */
    explicit TChart2DForm(QWidget * owner = nullptr, const ChartWindowSeams & seams = ChartWindowSeams());
    ~TChart2DForm() override;

    // --- entry points -----------------------------------------------------

    /*! Loads the files, makes their charts and shows the window (modally
        when \a modal: returns once it has closed). 0 on success, else the
        code of LoadDataFiles(), 18 or 19 when showing failed. */
    int ShowFiles(const std::vector<ZBL::Path> & files, bool modal);
    int ShowFiles(const std::vector<ZBL::Path> & files, bool modal, const KX::KurvexCallBacks & callBacks);
    int ShowFiles(const ZBL::Path & file, bool modal, const KX::KurvexCallBacks & callBacks);
    int ShowFiles(const std::vector<ZBL::Path> & files, bool modal, std::function<void(TChart2DForm *)> closeFunction);

    int Number = -1;
    bool ParentMain = false;

    // --- loading and charts -------------------------------------------------

    /*! Reads the files into data sets and makes their charts: 0, or 5 (no
        files, a wrong data type, nothing readable or no chart made), 2, 4,
        17 or 19 from chart creation. A load that makes no chart closes the
        window and removes the data sets it read. */
    int LoadDataFiles(const std::vector<ZBL::Path> & files);
    /*! Line charts of time series, one per base unit: 0, or 2. */
    int Create2DCharts(std::vector<int> ids);
    /*! Field charts of profiles: 0, 17 or 19. */
    int Creat3DCharts(const std::vector<int> & ids);
    /*! Field charts of fields: 0, 4 or 19. */
    int Create4DCharts(const std::vector<int> & ids);
    /*! One field chart of profile \a id; false when none was made. */
    bool CreateProfileChart(int id);
    /*! One field chart of field \a id; false when none was made; throws
        Chart3DFieldError for a field too big. */
    bool CreateFieldChart(int id);
    /*! Connects a profile or field to chart \a chartIndex as a palette
        series of \a chartType (4 surface, 5 contour, 6 colour map); a
        failure deletes the chart. */
    bool ConnectFieldData(int chartIndex, int id, const std::string & name, int chartType);
    /*! The smallest and largest value of a profile (its selection) or a
        field (over all time steps), as the colour grids of their charts
        take them; false for other data sets. */
    static bool ValueRangeOf(DimOutp & data, double & smallest, double & largest);
    /*! A colour grid's palette steps rounded over \a smallest to \a largest
        (nothing without a palette). */
    static void SpreadPaletteValues(CMyColorGrid & map, double smallest, double largest);
    /*! Most values a field chart shows along each coordinate. */
    static const unsigned int MaxFieldValues;
    /*! Approximation charts: 0, or 2. */
    int CreateApproCharts(const std::vector<int> & ids);
    /*! Offers each vector field for export as TecPlot text. */
    void ExportVectorFiles(const std::vector<int> & ids);
    /*! A new chart and its record: its index. Throws create_chart_error. */
    int AddNewChart(const std::string & name, int chartType);
    /*! Removes the chart with its data connections; the last one closes
        the window. False for a chart not held. */
    bool DeleteChart(PLATFORM::ChartModel * chart);
    void CreateLineChart(int id, bool makeCurrent, int chartType);
    void CreateLineCharts(const std::vector<int> & ids, int currentIndex, int chartType) override;
    bool AddLineToChart(PLATFORM::ChartModel * chart, int id) override;
    void CreateGroupChart(const std::vector<int> & ids, int chartType);
    void SetChartTitle(const std::string & text, PLATFORM::ChartModel & chart);
    void SetupLegend(PLATFORM::ChartModel & chart, bool visible);
    void ApplyPenStyles(PLATFORM::ChartModel & chart);
    /*! Keeps the chart's axis titles in the header of the data set of a
        line series (a profile: bottom as parameter 11, left as 13; a time
        series: bottom as 10, left as 11). */
    void StoreLineAxisTitles(const PLATFORM::ChartSeries * series, const PLATFORM::ChartModel & chart);
    /*! The same for a surface, contour or colour map (bottom as 10; left as
        11, or in a 3D view left as 13 and depth as 11); ChartSeriesError
        for a series of another kind. */
    void StoreFieldAxisTitles(const PLATFORM::ChartSeries * series, const PLATFORM::ChartModel & chart);

    /*! Makes \a chart (null: the current chart) current and shown, and the
        commands and status texts follow it; false when it is not held. */
    bool SetCurrentChart(PLATFORM::ChartModel * chart = nullptr);
    /*! Refills the selection box and selects \a chart (null: the first);
        std::length_error "No chart in list" for a chart not held. */
    void FillChartSelectionBox(PLATFORM::ChartModel * chart = nullptr);
    /*! Enables or disables the data commands together (the Data menu,
        Change Data, Add Chart, Add Data). */
    void EnableDataCommands(bool on);

    bool IsFieldChart(const PLATFORM::ChartModel & chart) const;
    bool CanShowCross(const PLATFORM::ChartModel & chart) const;
    bool IsProfileLineChart(const PLATFORM::ChartModel & chart) const;
    bool IsSingleSeriesChart(const PLATFORM::ChartModel & chart) const;

    // --- chart window services (chart management) --------------------------

    void CreateChartFromDataIds(const std::vector<int> & ids) override;
    PLATFORM::ChartModel * CreateChartFromDataId(int id, int chartType) override;
    void CreateChartsFromSelection(const std::vector<int> & ids) override;
    void CreateProfileCutLines(const TCut3DInfoStruct & cut) override;
    void CreateProfileCutChart(const TCut3DInfoStruct & cut) override;
    void CreateApproChart(int id) override;
    void SetCommandsEnabled(bool enabled) override;
    /*! Writes \a chart as its view draws it now (the view's size) through
        the picture export; ZBL::Exception when the chart is not one of
        this window's or the file cannot be written. */
    void SaveChartPicture(const PLATFORM::ChartModel & chart, const std::string & path,
                          PLATFORM::ChartPictureFormat format) override;

    // the series list's line, point and data dialogs (TChart2DFormData.cpp)
    bool EditLineStyle(PLATFORM::LineSeries & series) override;
    bool EditPointStyle(PLATFORM::LineSeries & series, const std::string & caption) override;
    bool ChangeSeriesData(PLATFORM::ChartModel & chart, PLATFORM::LineSeries & series, int dataKind) override;

    /*! Writes the chart file to \a path; false (after a message) when it was
        not written. */
    bool WriteChartFile(const ZBL::Path & path);
    /*! Asks for a chart file name and writes it; true when written. */
    bool SaveChartAs();

    // --- chart files and output commands (TChart2DFormOutput.cpp) -----------

    /*! Writes every chart to \a path, which becomes the chart file path;
        clears the changed flag. Throws ZBL::Exception when the file cannot
        be written (an old file stays as it was). */
    void SaveChartFile(const ZBL::Path & path);
    /*! SaveChartFile() to the chart file path. */
    void SaveChart();
    /*! Writes chart \a index alone to \a path; false for an index out of
        range. Throws like SaveChartFile(). */
    bool SaveSingleChart(const ZBL::Path & path, int index);
    /*! Reads a chart file into the window, replacing its charts or (with
        \a adding) after them; the file's version, 0 when the read failed
        (after a message). A failed read closes the window, unless it was
        adding: then the window stays as it was. */
    std::uint16_t LoadChartFile(const ZBL::Path & path, bool adding);
    /*! Shows the window with the charts of chart file \a path for a host;
        false (and the window closed) when the file cannot be read. */
    bool OpenChartFile(const ZBL::Path & path, const KX::KurvexCallBacks & callBacks);
    /*! Shortens the chart file path to the width of CaptionImage and, with
        \a notify and a host that asked for it, makes it the caption and
        tells the host. */
    void ShowChartFilePath(bool notify);
    /*! The commands of chart files, pictures and options. */
    void ConnectOutputCommands();
    /*! What a chart file keeps of the window: its geometry and live update. */
    ChartFileWindowState ChartFileState() const;
    /*! The chart file chosen in the open dialog of chart files; empty when
        cancelled. */
    std::string ChooseChartFile();

    // --- chart management commands (TChart2DFormCharts.cpp) -------------------

    /*! The commands that make, open and delete charts and update their data. */
    void ConnectChartCommands();
    void act_NewChartExecute();
    void act_UpdateDataExecute();
    void act_AddDataExecute();
    void mni_CheckLineDataClick();
    void MainItemListsClick();
    void CutChartExecute(int direction);
    /*! "&Save": a confirmed chart file under its ".cht" name, else Save As;
        true when the chart was written. */
    bool act_SaveChartExecute();
    void act_AddChartExecute();
    void act_OpenChartExecute();
    void act_ExportChartExecute();
    void ChartSaveItem1Click();
    void act_OptionsExecute();
    void act_CopyChartExecute();
    void act_PrintChartExecute();
    void act_PrinterSetupExecute();
    /*! The printer set up for this window's print jobs (made on first use). */
    QPrinter & ChartPrinter();

    // --- window messages ------------------------------------------------------

    /*! Handles one window message (progress of reads and writes,
        approximations shown or taken off); others are ignored. */
    void HandleWindowMessage(const PLATFORM::PostedMessage & message);
    /*! Adds approximation \a id to the current chart, its other series kept
        and the measured points hidden. */
    void ShowApproximationInChart(int id) override;
    /*! Takes the line series of approximation \a id off the current chart,
        unless it is the chart's only data series. */
    void RemoveApproximationFromChart(int id) override;
    /*! Where code without widgets posts messages to this window. */
    PLATFORM::MessagePoster & MessageWindow() { return *m_poster; }

    // --- commands ---------------------------------------------------------------

    /*! The action, menu item or popup item of that object name (null when none). */
    QAction * Command(const std::string & name) const;
    /*! Makes \a handler the handler of the action and of every menu item
        that names handler \a name; they may be enabled from then on. */
    void ConnectCommand(const std::string & name, std::function<void()> handler);
    /*! Enables a command that has a handler; one without stays disabled. */
    static void SetCommandEnabled(QAction * action, bool on);

    /*! Sets the changed flag (status panel 4 follows on the next idle pass). */
    void SetModified(bool on = true);
    bool IsModified() const { return modified; }
    /*! The text of status panel \a index (0 to 4). */
    std::string StatusText(int index) const;
    void SetStatusText(int index, const std::string & text);

    ChartManager & GetChartManager() override { return chartManagerWrapper.GetChartManager(); }
    DimDataManager & GetDataManager() override { return dataManager; }
    /*! The view that draws \a chart (null when none). */
    PLATFORM::ChartView * ViewOf(const PLATFORM::ChartModel * chart) const;
    PLATFORM::MessageBoxes & Boxes() { return *m_boxes; }
    PLATFORM::FileDialogs & FileDialogs() { return *m_fileDialogs; }
    PLATFORM::ModalRunner & ModalRunner() { return *m_modalRunner; }
    PLATFORM::SettingsStore & Settings() { return *m_settings; }

    /*! View menu switches: the mouse position in the status bar, the
        cross-hair (only on charts that can show one) and the equal-scale
        plot (unchecked when the chart refuses it). */
    void ShowPositionClick();
    void ShowCrossClick();
    void ProportionalClick();

    /*! The dock panels are the window's four dock areas; the second tool
        bar sits in a dock widget (ToolBar2Dock) that docks in each of them
        and floats. How a drag over a panel goes on. */
    enum class DockState { Enter, Move, Leave };
    /*! The thickness a control gets while a drag enters a dock panel. */
    static const int DockedThickness = 23;
    /*! A control dropped on a panel: a tool bar takes the panel's
        alignment (vertical at the left and right, horizontal at the top
        and bottom); any other control is left as it is. */
    void DockPanelDockDrop(Qt::DockWidgetArea panel, QWidget * dropped);
    void RightDockPanelDockDrop(QWidget * dropped) { DockPanelDockDrop(Qt::RightDockWidgetArea, dropped); }
    void LeftDockPanelDockDrop(QWidget * dropped) { DockPanelDockDrop(Qt::LeftDockWidgetArea, dropped); }
    void BottomDockPanelDockDrop(QWidget * dropped) { DockPanelDockDrop(Qt::BottomDockWidgetArea, dropped); }
    void TopDockPanelDockDrop(QWidget * dropped) { DockPanelDockDrop(Qt::TopDockWidgetArea, dropped); }
    /*! A control dragged over a panel: entering makes it as thin as a
        docked bar (its width at the left and right, its height at the top
        and bottom); moving over or leaving gives it back its undocked
        width (the property "UndockWidth", else its preferred width). */
    void DockPanelDockOver(Qt::DockWidgetArea panel, QWidget * dragged, DockState state);
    void RightDockPanelDockOver(QWidget * dragged, DockState state) { DockPanelDockOver(Qt::RightDockWidgetArea, dragged, state); }
    void LeftDockPanelDockOver(QWidget * dragged, DockState state) { DockPanelDockOver(Qt::LeftDockWidgetArea, dragged, state); }
    void BottomDockPanelDockOver(QWidget * dragged, DockState state) { DockPanelDockOver(Qt::BottomDockWidgetArea, dragged, state); }
    void TopDockPanelDockOver(QWidget * dragged, DockState state) { DockPanelDockOver(Qt::TopDockWidgetArea, dragged, state); }
    /*! The tool bar docked or floated: a floating tool bar cannot be closed. */
    void ToolBar2EndDock();
    /*! The panel under the global point \a at while the tool bar is
        dragged (NoDockWidgetArea: none). */
    Qt::DockWidgetArea DockPanelAt(const QPoint & at) const;
    /*! Follows a drag of the floating tool bar over the panels. */
    void ToolBar2Dragged();
    /*! The floating tool bar let go: it floats whole, upright, with every
        command shown (a drag over a panel made it as thin as a docked bar). */
    void FitFloatingToolBar2();

    /*! Recomputes the layout of the current chart for the window's size
        (proportional plot, relative text fields and arrows). */
    void FormResize();
    /*! Places the current chart's relative text fields and arrows for a
        chart of \a W x \a H pixels (only with "Auto Height Constraint" on
        in a window of the main window). */
    void PlaceRelativeObjects(int W, int H);

    // --- mouse, keys, text objects and the paste menu (TChart2DFormMouse.cpp) ---

    /*! The mouse, key, text-object and paste commands. */
    void ConnectMouseCommands();
    /*! Selects arrow line \a index of the current chart (-1: none) and
        redraws; whether one is selected. */
    bool SelectArrow(int index);
    /*! SelectArrow() for the arrow list dialog; \a window is a QObject
        pointer; 0 when it is no chart window. */
    static int SelectArrowCallback(int index, void * window);
    /*! Page keys page through the charts, Delete removes the selected
        arrow, Escape ends a cut and Insert keeps one. */
    void HandleChartKey(int key, Qt::KeyboardModifiers shift);
    /*! A mouse or key event of a chart's view (null: a key of the
        window); true when used up. */
    bool ChartViewEvent(PLATFORM::ChartView * view, QEvent * event);
    /*! Sends the events of a new chart view here and draws the chart's
        arrows, text objects, rubber line and cross-hair over it. */
    void AttachChartView(PLATFORM::ChartView & view);
    void ChartMouseDown(PLATFORM::ChartView & view, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void ChartMouseMove(PLATFORM::ChartView & view, int x, int y);
    void ChartMouseUp(PLATFORM::ChartView & view, Qt::MouseButton button, int x, int y);
    void Chart2DDblClick(PLATFORM::ChartView & view, int x, int y);
    /*! Opens \a popup for \a component at the view's pixel (\a x, \a y). */
    void OpenChartPopup(PLATFORM::PopupMenu & popup, QWidget * component, PLATFORM::ChartView & view, int x, int y);
    /*! Charts the cut's data set in a new line chart and cuts on into a new one. */
    void KeepCut();
    void act_AddTextExecute();
    void RVTEditItemClick();
    void RVTBackItemClick();
    void RVTNoneFrameItemClick();
    void RVTSingleFrameItemClick();
    void RVTFrameStyleItemClick();
    void RVTRelativePositionItemClick();
    void RVTCopyItemClick();
    void RVTDeleteItemClick();
    void ChartPasteItem1Click();
    void ChartPasteTextItem1Click();
    void Delete1Click();
    void tbtn_IncludeArrowsClick();

    /*! The gestures of the mouse on the charts; the arrows drawn, the
        selected one included, in arrowEdit. */
    ChartMouseStateMachine mouseState { arrowEdit };
    /*! The editor of text objects; null: the program's rich-text editor. */
    TextFieldEditor * textFieldEditor = nullptr;
    /*! The text styles of the window's text objects. */
    std::shared_ptr<TextStyleCollection> RVStyle1;
    /*! Whether a data set can be pasted (unset: CanPasteData()). */
    std::function<bool()> canPasteData;

    // (end of mouse and keys)

    // --- data, view, chart, object and styling commands (TChart2DFormCommands.cpp) ---

    /*! The data dialog, view, chart, object and styling commands. */
    void ConnectObjectCommands();

    /*! Names the series the line or 3D-series popup is opened on (the
        mouse handling calls it before the popup shows; null: none). */
    void SetPopupSeries(PLATFORM::ChartSeries * series) { popupSeries = series; }
    /*! The popup's series while it is still a series of a chart held. */
    PLATFORM::ChartSeries * PopupSeries() const;

    // data dialogs (TChart2DFormData.cpp)
    /*! The series list dialog on the current chart; the kinds of change made. */
    std::set<SeriesEnums::TChangeSeriesKind> ShowSeriesListDialog(const std::string & caption);
    /*! "Series Dialog...": the data management dialog on every data set of
        the window, the current chart's marked. */
    void ShowDataManagementDialog();
    /*! "Data Dialog...": the 3D style dialog for field charts, else the
        series list with refills and axes from data. */
    void ShowLineDataDialog();
    /*! Change Data from \a sender (Data menu, line or 3D-series popup). */
    void ChangeDataItemClick(QAction * sender);
    void SpreadsheetDataItemClick();
    void SpreadsheetItemClick(QAction * sender);
    void Info2DMItemClick(QAction * sender);
    void SaveDataAsDataItemClick();
    void SaveDataAs2DItemClick(QAction * sender);
    /*! Asks for a file and writes the data set of \a series (a line series
        of \a chart) in the format of the chosen filter. */
    void SaveSeriesData(PLATFORM::ChartModel & chart, PLATFORM::ChartSeries & series);
    void SelectWholeRangeChartItemClick();
    /*! Writes the data set of the current chart's series as a TecPlot file. */
    void ExportDataItemClick();
    /*! The sheet of \a data, shown by \a series of \a chart; refills and
        axes follow a change. The sheet of a field gets the chart's record
        and the series; that of a profile the series (from the Data menu
        not a line series) with the cut its lines show. \a fromPopup: opened
        from the series' popup. Nothing without a sheet factory. */
    void ShowSheetOf(PLATFORM::ChartModel & chart, PLATFORM::ChartSeries & series, DimOutp & data, bool fromPopup);

    // view, chart and object commands (TChart2DFormCommands.cpp)
    void View1Click();
    void act_ViewLegendExecute();
    void AZoomItemClick();
    void mni_APanningClick();
    void View3DItemClick(QAction * sender);
    /*! The axes of a surface chart just switched between its views, which
        show the values (3D) or the second coordinate (flat) on its left
        axis: their records take the units of what they show, the series
        is filled again in them, and titles and ranges follow. */
    void SurfaceAxesForView(PLATFORM::ChartModel & chart);
    void ChartMainClick();
    void ChangeName1Click();
    void OverviewMCItemClick();
    void Transpose3DMItemClick();
    void act_TimeSetExecute();
    void InsertLinesItemClick();
    void TextItemClick();
    void ListTextObjectsItemClick();
    void InsertArrowItemClick();
    void DeleteAllArrowsClick();
    void act_ArrowListDialogExecute();

    // styling commands (TChart2DFormStyling.cpp); the mouse handling opens the same dialogs
    /*! The line dialog on \a pen; a change sets the changed flag. */
    bool EditPen(PLATFORM::ChartPen & pen, const std::string & caption);
    /*! The axis style dialog on \a axis of the current chart; true when
        confirmed (then changed flag, fonts and pen styles to be kept). */
    bool EditAxisStyle(PLATFORM::ChartAxis & axis);
    /*! The title dialog of \a axis of the current chart; whether it changed. */
    bool EditAxisTitle(PLATFORM::ChartAxis & axis, bool isDepth);
    /*! Remembers \a axis for the axis popup, checks its line-style item and
        pops the menu up at (x, y) in screen pixels. */
    void ShowAxisPopup(int x, int y, bool isDepth, PLATFORM::ChartAxis * axis);
    /*! Makes \a axis the axis popup's axis and checks its line style, as
        the popup opens. */
    void PrepareAxisPopup(bool isDepth, PLATFORM::ChartAxis * axis);
    /*! Style menu "Bottom...", "Left...", "Depth...", "Right...". */
    void EditAxisFromStyleMenu(PLATFORM::AxisKind kind);
    /*! The chart style dialog on the current chart; whether it changed. */
    bool EditChartStyle();
    /*! The title dialog on the current chart's title ("&Title...", "&Edit..."). */
    void EditChartTitle();
    /*! The legend dialog on the current chart. */
    void EditLegend();
    void StyleMainClick();
    /*! The chart popup's "Paste > Title": the copied chart's title on the current chart. */
    void PasteTitle();
    void AxisLineStyleClick(std::size_t item, QAction * sender);
    void SeriesLineStyleClick(std::size_t item, QAction * sender);
    void TitleAlignmentClick(QAction * sender);
    void ConnectStylingCommands();
    /*! The line-style items of the axis popup (\a axis) or the line popup, in table order. */
    std::vector<QAction *> LineStyleItems(bool axis) const;
    void ConnectDataCommands();

    PLATFORM::ChartAxis *   popupAxis = nullptr;    ///< the axis of the open axis popup
    PLATFORM::ChartSeries * popupSeries = nullptr;  ///< the series of the line or 3D-series popup
    DataSheetFactory *      sheetFactory = nullptr; ///< the sheets of data sets
    std::unique_ptr<DataSheetFactory> m_ownSheets;  ///< the analysis tools' sheets, unless the seams gave some

    // (end of data, view and styling commands)

    // --- data update, clipboard, lines, background, walls, field series, live update (TChart2DFormUpdate.cpp) ---

    /*! The data update, clipboard, line, background, wall, field-series and live-update commands. */
    void ConnectUpdateCommands(const ChartWindowSeams & seams);

    /*! Opening the Data menu: "Update Data" enabled by the current chart's
        update state and its submenu rebuilt. */
    void Daten1Click();
    /*! Rebuilds \a menu: one item per data series of \a chart (null: no
        series), then "Update all". */
    void FillUpdateMenu(PLATFORM::ChartModel * chart, QMenu & menu);
    /*! An item of the "Update Data" submenu (tag, caption). */
    void UpdateItemClick(int tag, const std::string & caption);
    /*! Switches live update on or off. */
    void CheckUpdateMainItemClick();
    void UpdateDataItemClick();
    void UpdateData3DMItemClick();
    void UpdatewholeChartMCItemClick();
    void CopyDataItemClick();
    void PastDataItemClick();
    void ChartCreatenewChartClick();
    /*! Pastes the held (or clipboard's) data set into \a chart; false with
        a message when it cannot. */
    bool PasteDataInChart(PLATFORM::ChartModel * chart, int chartIndex);
    /*! Whether "Paste Data" has something to paste. */
    bool CanPasteData();
    void ClearLineItemClick();
    void CalculationItemClick();
    void WindroseCalcItemClick();
    /*! Asks for a file and writes the wind rose of \a series to it. */
    void SaveWindRose(const Dim2DOutp & series);
    void LiveUpdateTimerTimer();
    void UpdateCheckTimerTimer();
    /*! Stops the live-update worker (and waits for it); the window's
        commands that delete charts, series or data sets call it first. */
    void StopLiveUpdateWorker();
    /*! The update status text (status panel 2). */
    void ShowUpdateState(int state);

    // background and 3D series style (TChart2DFormBackground.cpp)
    void ConnectBackgroundCommands();
    void act_BackgroundColorExecute();
    void act_BackgroundTransparentExecute();
    void act_BackgroundGradientExecute();
    void act_BackgroundImageLoadExecute();
    void act_BackgroundImageOptionsExecute();
    void act_BackgroundImageDeleteExecute();
    /*! Opening an "Image" submenu of the background: its items follow the
        current chart's picture. */
    void ChartBkgImageItemClick();
    void act_Series3DStyleExecute();
    /*! Changes the type of the one palette series of a field chart. */
    void ChSeries3DMItemClick();
    /*! Edits the frame pen around the current chart's plot. */
    void ChartFrameItemClick();
    /*! Asks for a colour of the wall that \a wallOf picks from the current
        chart; a confirmed colour marks the window changed. */
    void EditWallColour(PLATFORM::ChartWall & (*wallOf)(PLATFORM::ChartModel &));

    /*! The data set copied for pasting. */
    std::unique_ptr<CopyDataHelper>         copyDataHelper;
    /*! The live-update worker (null while live update is off). */
    std::unique_ptr<LiveUpdateWorker>       updateThread;
    /*! The messages of the last live-update pass. */
    std::string                             liveUpdateErrorText;
    /*! Series refills live update has made (for the status and tests). */
    unsigned                                liveUpdateRefills = 0;


    // (end of update, clipboard and background commands)

    // --- analysis menu and layouts (TChart2DFormAnalysis.cpp) ---

    /*! The Analyze menu and layout commands; the dialogs open through
        \a analysisDialogs (null: the analysis tools' own). */
    void ConnectAnalysisCommands(AnalysisDialogs * analysisDialogs);
    /*! Opening the Analyze menu: enables what the current chart and the
        data manager allow. */
    void AnalyzeMainClick();
    /*! Takes the approximation lines off the current chart (when it has
        more than one data series) and removes every approximation. */
    void RestoreAnalyzeItemClick();
    void act_modelOptionsExecute();
    void act_LengthCalculationExecute();
    void mni_2SeriesTimeAreaClick();
    void mni_FrontdepthClick();
    void CalculationsAnalyzeItemClick();
    /*! Opening "Layouts": apply and save need a layout. */
    void mni_LayoutsMainClick();
    void act_SetLayoutExecute();
    void act_GetLayoutExecute();
    void act_LoadLayoutsExecute();
    void act_SaveLayoutsExecute();
    /*! Merges the layouts of a layout file into the window's; false (after
        a message, the layouts unchanged) when it cannot be read. */
    bool LoadLayoutFile(const std::string & file);
    /*! Writes every layout into a layout file; false (after "Cannot write
        file ...", an old file unchanged) when it cannot be written. */
    bool SaveLayoutFile(const std::string & file);
    /*! The dialogs the Analyze menu opens. */
    AnalysisDialogs & Analysis() { return *m_analysisDialogs; }

    std::shared_ptr<AnalysisDialogs>        m_analysisDialogs;

    // (end of analysis and layouts)

    // --- the form design ------------------------------------------------------

    QWidget *           CaptionImage = nullptr;
    QToolBar *          ToolBar1 = nullptr;
    QToolBar *          ToolBar2 = nullptr;
    QDockWidget *       ToolBar2Dock = nullptr;     ///< holds ToolBar2
    Qt::DockWidgetArea  dockOverPanel = Qt::NoDockWidgetArea;   ///< the panel a drag is over
    QComboBox *         ChartSelectionBox = nullptr;
    QStackedWidget *    ChartArea = nullptr;
    QStatusBar *        StatusBar = nullptr;
    QTimer *            LiveUpdateTimer = nullptr;
    QTimer *            UpdateCheckTimer = nullptr;
    QMenuBar *          ChartMainMenu = nullptr;
    PLATFORM::PopupMenu * LinePopup = nullptr;
    PLATFORM::PopupMenu * TitlePopup = nullptr;
    PLATFORM::PopupMenu * AxisPopup = nullptr;
    PLATFORM::PopupMenu * LegendPopup = nullptr;
    PLATFORM::PopupMenu * ChartPopup = nullptr;
    PLATFORM::PopupMenu * Series3DPopup = nullptr;
    PLATFORM::PopupMenu * RichViewTextPopup = nullptr;
    PLATFORM::PopupMenu * PopupArrowLines = nullptr;

    /*! The questions of the window's close: the modified data files to
        keep, then whether to save a changed chart. True when the window may
        close; it then closes without asking again, unless KeepOpen() is
        called first. False when the user cancelled: the window stays as it
        was. */
    bool CloseQuery();
    /*! The window stays open after CloseQuery() said it may close (another
        window of a program's end was kept open): its next close asks
        again. */
    void KeepOpen();

protected:
    void showEvent(QShowEvent * event) override;
    void closeEvent(QCloseEvent * event) override;
    void resizeEvent(QResizeEvent * event) override;
    /*! The second tool bar docked at a side: its own width, at most a third
        of the window's; hidden while the window is narrower than
        SIDE_BAR_LEAST_WIDTH. In a window lower than BARS_LEAST_HEIGHT the
        first tool bar and the status bar are hidden. The chart keeps the
        room of a small cell ("Tile" or "Arrange All" of many windows). */
    void FitToolBar2Dock();

public:
    /*! Shows or hides the bars as FitToolBar2Dock() does for a window
        whose client area is \a client (called before the window is sized,
        so that the bars that go leave it its least size). */
    void FitBarsToSize(const QSize & client);
    static const int SIDE_BAR_LEAST_WIDTH = 240;
    static const int BARS_LEAST_HEIGHT = 240;

public:
    /*! The arrow lines edited by mouse (mouseState works on arrowEdit). */
    using ArrowEditState = ChartMouseStateMachine::ArrowEdit;
    struct ClipboardChartRef {
        bool valid = false;
        int chartIndex = -1;
    };
    struct ClipboardFieldRef {
        bool valid = false;
        int chartIndex = -1;
        int fieldIndex = -1;
    };

    // --- the window's state (commands of other files use it) -------------------

    KX::ChartManagerWrapper                 chartManagerWrapper;
    DimDataManager                          dataManager;
    KX::KurvexCallBacks                     hostCallBacks;
    bool                                    axisPopupOpen = false;
    bool                                    popupAxisIsDepth = false;
    ArrowEditState                          arrowEdit;
    KX::TimepointDlgHelper                  timePointDialog;
    ClipboardChartRef                       copiedTitle;
    ClipboardFieldRef                       copiedTextField;
    std::unique_ptr<CutChart>               cutChart;
    bool                                    liveUpdate = false;
    bool                                    panningAllowed = false;
    bool                                    fileConfirmed = false;
    CNumberFormat                           axisLabelFormat;
    bool                                    modified = false;
    bool                                    showPosition = false;
    bool                                    showCross = false;
    bool                                    fontsChanged = false;
    bool                                    penStylesChanged = false;
    int                                     copiedChartIndex = -1;
    std::unique_ptr<TCutSelect3DDlg>        cutSelectDialog;
    bool                                    destroying = false;
    bool                                    sideBarHiddenNarrow = false;    ///< FitToolBar2Dock() hid the side tool bar
    bool                                    barsHiddenLow = false;          ///< FitToolBar2Dock() hid tool bar and status bar
    bool                                    closeQueryAnswered = false;     ///< CloseQuery() allowed the close
    bool                                    liveUpdateTimerStopped = false; ///< CloseQuery() stopped a chart file's live update
    ChartLayoutManager                      layoutManager;
    QPoint                                  crossPosition;
    std::map<PLATFORM::PopupMenu *, bool>   popupAutoPopup;
    std::function<void(TChart2DForm *)>     closeCallback;

private:
    void BuildDesign();
    void BuildMenus();
    void BuildPopupMenus();
    void BuildToolBars();
    QAction * MenuItem(QMenu & menu, const std::string & caption, const std::string & action,
                       const std::string & name = std::string(), const std::string & handler = std::string());
    QMenu * SubMenu(QMenu & parent, const std::string & caption, const std::string & name = std::string(),
                    const std::string & handler = std::string());
    void ConnectDisplayCommands();
    void ReadSettings();
    void WriteSettings();
    void IdlePass();
    void DiscardLoadedData(const std::vector<int> & ids);
    PLATFORM::ChartView * CreateView(PLATFORM::ChartModel & chart);
    void RemoveView(PLATFORM::ChartModel * chart);
    int DataKindOf(int id) const;
    int ChooseFieldChartType(const DimOutp & data, int dataKind);
    bool AskToThin(const char * direction, std::uint32_t count);
    int CreateFieldCharts(const std::vector<int> & ids, int dataKind);
    PLATFORM::ChartModel * MakeLineChart(int id, int chartType, std::string & errorText);
    bool StyleFieldSeries(PLATFORM::ChartModel & chart, const DimOutp & data, int type, double minimum,
                          double maximum);

    PLATFORM::MessageBoxes *                m_boxes = nullptr;
    PLATFORM::FileDialogs *                 m_fileDialogs = nullptr;
    PLATFORM::ModalRunner *                 m_modalRunner = nullptr;
    PLATFORM::SettingsStore *               m_settings = nullptr;
    std::unique_ptr<PLATFORM::ModalRunner>  m_ownRunner;
    std::vector<QLabel *>                   m_statusPanels;
    QTimer *                                m_idleTimer = nullptr;
    PLATFORM::MessageTarget *               m_messageTarget = nullptr;
    std::unique_ptr<PLATFORM::MessagePoster> m_poster;
    /// the progress of file reads, chart-file loads and data writes, shown in the window's progress bar
    std::unique_ptr<ChartProgressSink>      m_progressSink;
    std::map<const PLATFORM::ChartModel *, PLATFORM::ChartView *> m_views;
    /// an error box about a chart that could not be drawn waits to be shown
    bool                                    m_drawErrorPending = false;
    std::map<std::string, QAction *>        m_actions;
    std::multimap<std::string, QAction *>   m_handlerItems;
    int                                     m_closeCodeAfterLoad = 0;
    PLATFORM::Printers *                    m_printers = nullptr;
    std::unique_ptr<PLATFORM::Printers>     m_ownPrinters;
    std::unique_ptr<QPrinter>               m_chartPrinter;
    // data update, clipboard and live update
    void StartLiveUpdateWorker();
    void ApplyLiveUpdate(LiveUpdateWorker::Jobs & jobs, unsigned generation);
    LiveUpdateWorker::Jobs LiveUpdateJobs();
    PLATFORM::Clipboard *                   m_clipboard = nullptr;
    std::unique_ptr<PLATFORM::Clipboard>    m_ownClipboard;
    unsigned                                m_liveUpdateGeneration = 0;
    QMenu *                                 m_updateMenu = nullptr;
};

#endif // POST_PROCESSOR_CHART_WINDOW_TCHART2DFORM_H
