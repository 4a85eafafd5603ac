// The chart window's design: actions, main menu, popup menus, tool bars,
// status bar and the chart area.

#include "post_processor/chart_window/TChart2DForm.h"

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QMenuBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/gui/Actions.h"
#include "platform/gui/PopupMenu.h"
#include "platform/gui/StatusPanel.h"
#include "post_processor/chart_window/PathComboBox.h"

namespace {

// One row of the command table. BuildDesign turns it into a QAction that menus, popups and tool
// bars then share, so caption, hint and enabled state are kept in one place.
struct ActionRow {
    // Key of the action in m_actions. MenuItem, BuildToolBars and Command look it up by this exact
    // spelling, so a rename here has to be carried through to those calls as well.
    const char * name;
    const char * category;
    // An '&' marks the letter after it as the access key in a menu, so "Save &as..." answers to A.
    const char * caption;
    const char * hint;
    // Key under which ConnectCommand finds the action in m_handlerItems. It may be empty, as for
    // act_LineDataDialog; such a row is not filed there and can be connected under its action name
    // only.
    const char * handler;
};

// The order of the rows has no effect on the menus or bars, which pick their commands by name. A
// name must stay unique, because a later row with the same name would replace the earlier one in
// m_actions.
const ActionRow ACTIONS[] = {
    {"act_AddData", "Data", "Add Data", "Add Data to Chart", "act_AddDataExecute"},
    {"act_DeleteChart", "Chart", "Delete chart", "Delete chart from List", "actDeleteChartExecute"},
    {"act_NewChart", "Chart", "New Chart", "Add new Chart to list", "act_NewChartExecute"},
    {"act_UpdateData", "Data", "Update Data", "Update current showing datasets (Ctrl+U)", "act_UpdateDataExecute"},
    {"act_CutChartX", "Chart", "Cut X dir", "Create cut in x-direction", "act_CutChartXExecute"},
    {"act_LoadLayouts", "Chart", "Load Layouts", "Load layouts from  file.", "act_LoadLayoutsExecute"},
    {"act_CutChartY", "Chart", "Cut Y dir", "Create cut in y-direction", "act_CutChartYExecute"},
    {"act_OpenChart", "Chart", "Open Chart", "Open Chart File", "act_OpenChartExecute"},
    {"act_SaveLayouts", "Chart", "Save Layouts", "Save all layouts into a file.", "act_SaveLayoutsExecute"},
    {"act_LengthCalculation", "Analyze", "Length Calculation", "", "act_LengthCalculationExecute"},
    {"act_woodDegradationViitanen", "Analyze", "VTT Wood Degradation", "Wood degradation model according Viitanen",
     "act_woodDegradationViitanenExecute"},
    {"act_BackgroundColor", "Style", "Color...", "Set Background Color", "act_BackgroundColorExecute"},
    {"act_BackgroundTransparent", "Style", "Transparent", "Set background transparent",
     "act_BackgroundTransparentExecute"},
    {"act_BackgroundGradient", "Style", "Gradient...", "Sets a Gradient Fill on Background ",
     "act_BackgroundGradientExecute"},
    {"act_BackgroundImageLoad", "Style", "Load...", "", "act_BackgroundImageLoadExecute"},
    {"act_BackgroundImageOptions", "Style", "Options...", "", "act_BackgroundImageOptionsExecute"},
    {"act_BackgroundImageDelete", "Style", "Delete", "", "act_BackgroundImageDeleteExecute"},
    {"act_AddText", "Objects", "Insert new Text", "Include text fields into the chart", "act_AddTextExecute"},
    {"act_ArrowListDialog", "Objects", "Arrow List Dialog ...", "", "act_ArrowListDialogExecute"},
    {"act_CopyChart", "Chart", "Copy Chart", "Copy chart as metafile to clipboard", "act_CopyChartExecute"},
    {"act_SetLayout", "Chart", "Apply Layout", "Choose a layout and apply it to the chart.", "act_SetLayoutExecute"},
    {"act_GetLayout", "Chart", "Retrieve Layout", "Creates a layout from the actual chart.", "act_GetLayoutExecute"},
    {"act_ViewLegend", "Legend", "Legend", "View Legend", "act_ViewLegendExecute"},
    {"act_LegendDialog", "Legend", "Legend Dialog...", "Dialog for Legend Options", "act_LegendDialogExecute"},
    {"act_Close", "Chart", "&Close", "", "act_CloseExecute"},
    {"act_SaveChart", "Chart", "&Save", "Save Chart to file (.cht)", "act_SaveChartExecute"},
    {"act_PrintChart", "Chart", "Print", "Print Chart", "act_PrintChartExecute"},
    {"act_SaveAsChart", "Chart", "Save &as...", "Save chart file under other name", "act_SaveAsChartExecute"},
    {"act_PrinterSetup", "Chart", "Printer S&etup...", "", "act_PrinterSetupExecute"},
    {"act_AddChart", "Chart", "Add Chart...", "Add existing chart to project", "act_AddChartExecute"},
    {"act_ExportChart", "Chart", "Export Chart...", "Export chart view to a picture (bitmap or similar) ",
     "act_ExportChartExecute"},
    {"act_NewChartfromTree", "Chart", "New Chart from Tree...",
     "Create a new chart by selection of data from a tree view", "act_NewChartfromTreeExecute"},
    {"act_Options", "Chart", "Options...", "Opens chart options dialog.", "act_OptionsExecute"},
    {"act_TimeSet", "Chart", "Time Point (Film)...", "Change timepoint for 2D-Simulations or shows a film",
     "act_TimeSetExecute"},
    {"act_Series3DStyle", "Series", "Series Style...", "Style dialog for 3D-series (Surface, Contour, Colorgrid)",
     "act_Series3DStyleExecute"},
    {"act_SeriesStyle", "Series", "Series Style...", "Series style dialog - line style, colors ...",
     "act_SeriesStyleExecute"},
    {"act_LineDataDialog", "Data", "Line Data Dialog...", "", ""},
    {"act_DataDialog", "Data", "Data Dialog...", "", "act_DataDialogExecute"},
    {"act_mouldViitanen", "Analyze", "VTT Mould Model", "", "act_mouldViitanenExecute"},
    {"act_woodDamageWTA68", "Analyze", "Wood Damage WTA 6.8", "", "act_woodDamageWTA68Execute"},
    {"act_smoothing", "Analyze", "Smoothing", "", "act_smoothingExecute"},
    {"act_isoplethMould", "Analyze", "Isopleth mould model", "", "act_isoplethMouldExecute"},
    {"act_modelOptions", "Analyze", "Model Options", "", "act_modelOptionsExecute"},
};

// Dynamic property that records on an item, menu or popup which handler belongs to it. It is a
// record only: ConnectCommand searches m_handlerItems and does not read this property.
const char * const HANDLER_PROPERTY = "handler";
// Mark set by ConnectCommand once an action has a handler. SetCommandEnabled reads it, so a
// command that does nothing yet cannot be switched on.
const char * const IMPLEMENTED_PROPERTY = "implemented";

} // namespace

// Builds the whole window once: first the shared actions, then the client area, status bar and
// timers, and last the bars and menus that look the actions up. A second call would append five
// more panels to m_statusPanels and file the items again, so call it once per window.
void TChart2DForm::BuildDesign() {
    setObjectName("TChart2DForm");
    for (const ActionRow & row : ACTIONS) {
        QAction * action = PLATFORM::makeAction(this, row.name, row.category, row.caption, row.hint);
        // The handler is stored as text and nothing is connected here. The real connection is made
        // later by ConnectCommand, which is given the name and a function.
        action->setProperty(HANDLER_PROPERTY, QString::fromUtf8(row.handler));
        // Each command starts grey and is enabled by ConnectCommand, so the user cannot pick one
        // that has no function behind it.
        action->setEnabled(false);
        m_actions[row.name] = action;
        // An empty handler is left out, otherwise unrelated items without a handler would be filed
        // together under the empty key.
        if (*row.handler != '\0')
            m_handlerItems.emplace(row.handler, action);
    }
    // Set on the shared action itself. The View menu inserts this same action without a caption of
    // its own, so the check mark shows there and there is only one state to keep.
    m_actions["act_ViewLegend"]->setCheckable(true);
    // A shortcut works through a widget that carries the action. BuildToolBars puts act_UpdateData
    // on ToolBar1; taking it off the bar would also remove that route for Ctrl+U.
    m_actions["act_UpdateData"]->setShortcut(QKeySequence("Ctrl+U"));

    // The client area is a column without margins or gaps: a thin strip on top and the chart stack
    // below. At a height of 402 pixels the strip takes 2 and the charts get 400.
    QWidget * central = new QWidget(this);
    central->setObjectName("ClientArea");
    QVBoxLayout * layout = new QVBoxLayout(central);
    // Without this the style's default margins would leave a border around the charts.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    CaptionImage = new QWidget(central);
    CaptionImage->setObjectName("CaptionImage");
    CaptionImage->setFixedHeight(2);
    layout->addWidget(CaptionImage);
    ChartArea = new QStackedWidget(central);
    ChartArea->setObjectName("ChartArea");
    // The stretch factor of 1 gives the stack all the height that the fixed strip leaves over.
    layout->addWidget(ChartArea, 1);
    // The main window takes ownership of the central widget here, and with it of the strip and the
    // stack, which are its children.
    setCentralWidget(central);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName("StatusBar");
    // Wanted widths of the panels in pixels, from left to right, 590 in total. The loop below runs
    // to a fixed 5, so a change in the number of entries must be made in both places.
    const int widths[] = {40, 220, 140, 120, 70};
    for (int i = 0; i < 5; ++i) {
        // the designed widths where there is room: the panels set the
        // window no least width (an arrangement may give it a third of
        // the screen)
        QLabel * panel = new PLATFORM::StatusPanel(widths[i], StatusBar);
        // The names run from StatusPanel0 to StatusPanel4 and match the index in m_statusPanels.
        panel->setObjectName(QString("StatusPanel%1").arg(i));
        // Only panel 1 stretches, so extra width goes there: a bar with 100 pixels to spare widens
        // it from 220 to about 320 while the others keep their widths.
        StatusBar->addWidget(panel, i == 1 ? 1 : 0);
        // The vector keeps the order on screen, so an index into it is also the panel's place from
        // the left. The panels themselves belong to the status bar.
        m_statusPanels.push_back(panel);
    }
    setStatusBar(StatusBar);

    // Both timers are only created and named here. They have no interval and no timeout connection
    // yet, and neither is started.
    LiveUpdateTimer = new QTimer(this);
    LiveUpdateTimer->setObjectName("LiveUpdateTimer");
    UpdateCheckTimer = new QTimer(this);
    UpdateCheckTimer->setObjectName("UpdateCheckTimer");

    // These three calls must follow the loop over ACTIONS, because they fetch the shared actions
    // from m_actions. The bars come first and write their names unconditionally, while MenuItem
    // and SubMenu later leave a name alone that is already taken.
    BuildToolBars();
    BuildMenus();
    BuildPopupMenus();
}

// Adds one entry to a menu in one of three ways: the shared action itself, a menu-only copy with
// its own caption that forwards to the shared action, or an independent item with its own name and
// handler. A non-empty action decides for the first two, and name and handler are then ignored.
QAction * TChart2DForm::MenuItem(QMenu & menu, const std::string & caption, const std::string & action,
                                 const std::string & name, const std::string & handler) {
    if (!action.empty()) {
        // The lookup with at() throws std::out_of_range for an unknown name, so a misspelled
        // action stops the building of the window at once instead of adding a null entry.
        QAction * shared = m_actions.at(action);
        // Without a caption the menu holds the shared action itself, so text, shortcut, check mark
        // and enabled state are the same wherever it appears.
        if (caption.empty()) {
            menu.addAction(shared);
            return shared;
        }
        // The menu shows its own caption for a shared command: a menu-only item that runs the command
        // and follows its enabled and visible state.
        QAction * item = menu.addAction(QString::fromStdString(caption));
        // The state is copied once by hand, since the changed signal below reports later changes
        // only. Without this the copy would look enabled while the shared command is still grey.
        item->setEnabled(shared->isEnabled());
        item->setVisible(shared->isVisible());
        // Follows the shared action, for example when ConnectCommand enables act_NewChart and "New
        // Chart..." in the File menu has to become available too. Passing item as context ends the
        // connection when the item is destroyed. The copy does not change the shared action in
        // return, so no loop arises.
        connect(shared, &QAction::changed, item, [item, shared]() {
            item->setEnabled(shared->isEnabled());
            item->setVisible(shared->isVisible());
        });
        // A click on the copy triggers the shared action, whose handlers then run. A handler is
        // therefore connected to the shared action alone; connecting it to the copy as well would
        // run it twice.
        connect(item, &QAction::triggered, shared, &QAction::trigger);
        return item;
    }
    // From here on the item stands alone, for commands that have no row in ACTIONS.
    QAction * item = menu.addAction(QString::fromStdString(caption));
    if (!name.empty())
        item->setObjectName(QString::fromStdString(name));
    // Set even when empty, so the property exists on each independent item.
    item->setProperty(HANDLER_PROPERTY, QString::fromStdString(handler));
    // Grey until ConnectCommand finds the item, either by its handler or by its own name.
    item->setEnabled(false);
    // Several items may be filed under one handler name, and one ConnectCommand call then serves
    // them all. "Info2DMItemClick", for example, stands for entries in the Data menu, the line
    // popup and the 3D series popup and for a tool button.
    if (!handler.empty())
        m_handlerItems.emplace(handler, item);
    // The first holder of a name keeps it, so a menu entry cannot displace a shared action that
    // Command and the tool bars rely on. An item with neither name nor handler could not be
    // reached by ConnectCommand at all.
    if (!name.empty() && m_actions.find(name) == m_actions.end())
        m_actions[name] = item;
    return item;
}

// Adds a nested menu, owned by its parent menu. Unlike the items it is enabled from the start, so
// that the user can open it and see its grey entries.
QMenu * TChart2DForm::SubMenu(QMenu & parent, const std::string & caption, const std::string & name,
                              const std::string & handler) {
    QMenu * menu = parent.addMenu(QString::fromStdString(caption));
    if (!name.empty()) {
        menu->setObjectName(QString::fromStdString(name));
        // The menu and the action that opens it get the same object name, so a search by name
        // works for either type.
        menu->menuAction()->setObjectName(QString::fromStdString(name));
        // Command(name) returns the opening action, through which a whole submenu can be hidden or
        // greyed. As in MenuItem, a name that is already taken is not replaced.
        if (m_actions.find(name) == m_actions.end())
            m_actions[name] = menu->menuAction();
    }
    // The handler of a submenu is recorded as a property only and not filed in m_handlerItems.
    // ConnectCommand called with it does not find this menu, only items that carry the same
    // handler.
    menu->setProperty(HANDLER_PROPERTY, QString::fromStdString(handler));
    return menu;
}

// Fills the menu bar from left to right, so the order of the calls is the order on screen. An
// entry with an empty caption shows a shared action, and one with an empty action is an item of
// its own.
void TChart2DForm::BuildMenus() {
    ChartMainMenu = menuBar();
    ChartMainMenu->setObjectName("ChartMainMenu");
    // Adds a top-level menu. It does the same as SubMenu but on the menu bar, and it writes its
    // name into m_actions even if the name is already there.
    auto top = [this](const std::string & caption, const std::string & name, const std::string & handler) {
        QMenu * menu = ChartMainMenu->addMenu(QString::fromStdString(caption));
        if (!name.empty()) {
            menu->setObjectName(QString::fromStdString(name));
            menu->menuAction()->setObjectName(QString::fromStdString(name));
            m_actions[name] = menu->menuAction();
        }
        menu->setProperty(HANDLER_PROPERTY, QString::fromStdString(handler));
        return menu;
    };

    QMenu * file = top("&File", "File1", "");
    // Needs its own caption because the shared action reads "New Chart" without the dots. MenuItem
    // therefore makes a forwarding copy.
    MenuItem(*file, "New Chart...", "act_NewChart");
    MenuItem(*file, "", "act_OpenChart");
    MenuItem(*file, "", "act_AddChart");
    file->addSeparator();
    MenuItem(*file, "", "act_SaveChart");
    MenuItem(*file, "", "act_SaveAsChart");
    MenuItem(*file, "", "act_ExportChart");
    MenuItem(*file, "", "act_NewChartfromTree");
    file->addSeparator();
    MenuItem(*file, "", "act_PrintChart");
    MenuItem(*file, "", "act_PrinterSetup");
    // Has a name but no handler, so only ConnectCommand("PreviewItem", ...) can bring it to life.
    // CopyItem in the Edit menu works the same way.
    MenuItem(*file, "Pre&view...", "", "PreviewItem");
    file->addSeparator();
    MenuItem(*file, "", "act_Options");
    MenuItem(*file, "", "act_Close");

    QMenu * edit = top("&Edit", "Edit1", "");
    MenuItem(*edit, "&Copy", "", "CopyItem");
    QMenu * paste = SubMenu(*edit, "Paste", "ChartPasteMain", "ChartPasteItem1Click");
    // The entries of this submenu use the same handlers as their counterparts in the chart popup
    // but have different names. Connect by handler to serve both places, or by name to reach just
    // one.
    MenuItem(*paste, "Paste Chart", "", "ChartPasteChartItem2", "ChartPasteChartItem1Click");
    MenuItem(*paste, "Paste Text", "", "ChartPasteTextItem2", "ChartPasteTextItem1Click");
    MenuItem(*paste, "Paste Data in Chart", "", "ChartPastDataInChart1", "PastDataItemClick");
    MenuItem(*paste, "Paste Data in new Chart", "", "ChartCreatenewChart1", "ChartCreatenewChartClick");

    QMenu * view = top("&View", "View1", "View1Click");
    MenuItem(*view, "", "act_ViewLegend");
    QMenu * zoom = SubMenu(*view, "&Zoom", "ZoomMain");
    // MenuItem returns the action so that such settings can be chained. Qt flips the check mark
    // before it sends triggered, so a handler that reads isChecked() sees the new state.
    MenuItem(*zoom, "Allow", "", "ItemAllowZoom", "AZoomItemClick")->setCheckable(true);
    MenuItem(*zoom, "&Undo", "", "FittoPageItem", "FittoPageItemClick");
    MenuItem(*view, "Allow &Panning", "", "mni_APanning", "mni_APanningClick")->setCheckable(true);
    // The chart popup has a second "View 3D" item with the same handler. They are two actions with
    // separate check marks, so setting one does not tick the other.
    MenuItem(*view, "&View 3D", "", "View3DMainItem", "View3DItemClick")->setCheckable(true);
    MenuItem(*view, "Show Position", "", "mni__ShowPositionMainItem", "mni__ShowPositionMainItemClick")
        ->setCheckable(true);
    MenuItem(*view, "Show Cross", "", "mni__ShowCross", "mni__ShowCrossClick")->setCheckable(true);
    MenuItem(*view, "Proportional", "", "mni__ProportionalMainItem", "mni__ProportionalMainItemClick")
        ->setCheckable(true);

    QMenu * data = top("D&ata", "Daten1", "Daten1Click");
    MenuItem(*data, "", "act_AddData");
    // The row of this action has no handler name, so it is enabled through
    // ConnectCommand("act_LineDataDialog", ...).
    MenuItem(*data, "", "act_LineDataDialog");
    MenuItem(*data, "Series Dialog...", "", "ItemDataSeriesDialog", "ItemDataSeriesDialogClick");
    MenuItem(*data, "Change Data...", "", "ChangeDataItem", "ChangeDataItemClick");
    // Created without entries. Command("mni_UpdateDataMain") gives its opening action, and menu()
    // on that action leads to the menu itself.
    SubMenu(*data, "Update Data", "mni_UpdateDataMain");
    MenuItem(*data, "Live Update", "", "CheckUpdateMainItem", "CheckUpdateMainItemClick")->setCheckable(true);
    MenuItem(*data, "Save Data As ...", "", "SaveDataAsDataItem", "SaveDataAsDataItemClick");
    MenuItem(*data, "Export...", "", "ExportDataItem", "ExportDataItemClick");
    MenuItem(*data, "&Spreadsheet...", "", "SpreadsheetDataItem", "SpreadsheetDataItemClick");
    MenuItem(*data, "&Info", "", "Info2DMItem", "Info2DMItemClick");

    QMenu * chart = top("&Chart", "ChartMain", "ChartMainClick");
    MenuItem(*chart, "", "act_CopyChart");
    MenuItem(*chart, "Change &Name...", "", "ChangeName1", "ChangeName1Click");
    MenuItem(*chart, "", "act_DeleteChart");
    MenuItem(*chart, "Update whole Chart", "", "UpdatewholeChartMCItem", "UpdatewholeChartMCItemClick");
    MenuItem(*chart, "Overview...", "", "OverviewMCItem", "OverviewMCItemClick");
    QMenu * layouts = SubMenu(*chart, "Layouts", "mni_LayoutsMain", "mni_LayoutsMainClick");
    MenuItem(*layouts, "", "act_SetLayout");
    MenuItem(*layouts, "", "act_GetLayout");
    MenuItem(*layouts, "", "act_LoadLayouts");
    MenuItem(*layouts, "", "act_SaveLayouts");

    QMenu * style = top("&Style", "StyleMain", "StyleMainClick");
    MenuItem(*style, "&Chart...", "", "ChartMItem", "ChartMItemClick");
    QMenu * axis = SubMenu(*style, "&Axis", "AxisMain");
    MenuItem(*axis, "Bottom...", "", "BottomMAItem", "BottomMAItemClick");
    MenuItem(*axis, "Left...", "", "Left1MAItem", "Left1MAItemClick");
    MenuItem(*axis, "Right...", "", "Right1MAItem", "Right1MAItemClick");
    MenuItem(*axis, "Depth...", "", "DepthMAItem", "DepthMAItemClick");
    QMenu * series = SubMenu(*style, "&Series", "SeriesMain");
    MenuItem(*series, "", "act_DataDialog");
    QMenu * background = SubMenu(*style, "&Background", "BackgroundMain");
    // The background commands also appear in the chart popup. Both menus hold the same actions, so
    // enabling or disabling one takes effect in both places.
    MenuItem(*background, "", "act_BackgroundColor");
    MenuItem(*background, "", "act_BackgroundGradient");
    QMenu * image = SubMenu(*background, "&Image", "BackgroundImageMain");
    MenuItem(*image, "", "act_BackgroundImageLoad");
    MenuItem(*image, "", "act_BackgroundImageOptions");
    MenuItem(*image, "", "act_BackgroundImageDelete");
    MenuItem(*background, "", "act_BackgroundTransparent");
    MenuItem(*style, "&Frame...", "", "ChartFrameMItem", "ChartFrameItemClick");
    MenuItem(*style, "&Title...", "", "TitleMItem", "TitleMItemClick");
    MenuItem(*style, "", "act_LegendDialog");

    QMenu * objects = top("&Objects", "ObjectsMain", "");
    // Shares its handler with the "Lines" button of ToolBar2, so one connection covers menu and
    // button.
    MenuItem(*objects, "included &Lines ...", "", "InsertLinesItem", "InsertLinesItemClick");
    QMenu * text = SubMenu(*objects, "Text", "TextItem", "TextItemClick");
    MenuItem(*text, "", "act_AddText");
    MenuItem(*text, "List Text Objects...", "", "ListTextObjectsItem", "ListTextObjectsItemClick");
    QMenu * arrow = SubMenu(*objects, "Arrow", "InsertArrowItem", "InsertArrowItemClick");
    MenuItem(*arrow, "Delete all", "", "DeleteAllArrows", "DeleteAllArrowsClick");
    MenuItem(*arrow, "", "act_ArrowListDialog");

    QMenu * analyze = top("&Analyze", "AnalyzeMain", "AnalyzeMainClick");
    QMenu * appro = SubMenu(*analyze, "Approximations", "ApproximationsAnalyze");
    MenuItem(*appro, "Linear...", "", "LinearAnalyze", "LinearAnalyzeClick");
    MenuItem(*appro, "Quadratic...", "", "SquareAnalyze", "SquareAnalyzeClick");
    MenuItem(*appro, "Exponential...", "", "Expo42Analyze", "Expo42AnalyzeClick");
    MenuItem(*appro, "Sorption Function...", "", "SorptionE2Analyze", "SorptionE2AnalyzeClick");
    MenuItem(*appro, "Cosine Wave", "", "mni_CosineWave", "mni_CosineWaveClick");
    MenuItem(*appro, "", "act_smoothing");
    MenuItem(*appro, "Restore", "", "RestoreAnalyzeItem", "RestoreAnalyzeItemClick");
    MenuItem(*analyze, "Calculations...", "", "CalculationsAnalyzeItem", "CalculationsAnalyzeItemClick");
    MenuItem(*analyze, "Join data sets", "", "mni_Joindatasets1", "mni_Joindatasets1Click");
    QMenu * timeCalc = SubMenu(*analyze, "Time Calculations", "TimeCalculationsAnalyze");
    MenuItem(*timeCalc, "", "act_LengthCalculation");
    MenuItem(*timeCalc, "2 Series Time Area", "", "mni_2SeriesTimeArea", "mni_2SeriesTimeAreaClick");
    MenuItem(*analyze, "Front depth", "", "mni_Frontdepth", "mni_FrontdepthClick");
    QMenu * damage = SubMenu(*analyze, "Damage Models", "DamageModelsAnalyze");
    MenuItem(*damage, "", "act_isoplethMould");
    MenuItem(*damage, "", "act_mouldViitanen");
    MenuItem(*damage, "", "act_woodDegradationViitanen");
    MenuItem(*damage, "", "act_woodDamageWTA68");
    MenuItem(*analyze, "", "act_modelOptions");

    QMenu * help = top("&Help", "HelpMain", "");
    MenuItem(*help, "&Contents...", "", "ContentMainItem", "ContentMainItemClick");
    MenuItem(*help, "&About...", "", "InfoMainItem", "InfoMainItemClick");

    QMenu * debug = top("Debug", "mni_DebugMain", "");
    MenuItem(*debug, "Lists", "", "MainItemLists", "MainItemListsClick");
    MenuItem(*debug, "Check line data", "", "mni_CheckLineData", "mni_CheckLineDataClick");
}

// Creates the context menus and stores each in its member. They are only built here; showing them
// is left to other code. Entries follow the same rules as in the main menu, and many reuse its
// handlers.
void TChart2DForm::BuildPopupMenus() {
    // Takes the member pointer by reference, so the new menu is stored in the form and also
    // returned for filling. The form is the parent and deletes the menus.
    auto popup = [this](PLATFORM::PopupMenu *& menu, const char * name) {
        menu = new PLATFORM::PopupMenu(this);
        menu->setObjectName(name);
        return menu;
    };
    // Adds the five broken line styles and puts each handler name together from prefix, style and
    // suffix. "AxLine", "Dot" and "Item1Click" give "AxLineDotItem1Click". The items have no
    // names, so this text is the only key to them, and a changed style word changes the key.
    auto lineStyles = [this](QMenu & menu, const char * prefix, const char * suffix) {
        const char * styles[] = {"Clear", "Dot", "Dash", "DashDot", "DashDotDot"};
        for (const char * s : styles)
            MenuItem(menu, s, "", "", std::string(prefix) + s + suffix);
    };

    PLATFORM::PopupMenu * line = popup(LinePopup, "LinePopup");
    MenuItem(*line, "Dialog...", "", "LineDialogMItem", "LineDialogMItemClick");
    MenuItem(*line, "Line &Color...", "", "LineColorMItem1", "LineColorMItem1Click");
    QMenu * lineStyle = SubMenu(*line, "Line St&yle", "LineStyleMItem");
    // Written out one by one instead of through lineStyles, because these items have names and the
    // names do not follow the captions: "Dot" belongs to DottedItem.
    MenuItem(*lineStyle, "Clear", "", "ClearItem", "ClearItemClick");
    MenuItem(*lineStyle, "Dot", "", "DottedItem", "DottedItemClick");
    MenuItem(*lineStyle, "Dash", "", "DashItem", "DashItemClick");
    MenuItem(*lineStyle, "DashDot", "", "DashDotItem", "DashDotItemClick");
    MenuItem(*lineStyle, "DashDotDot", "", "DashDotDotItem", "DashDotDotItemClick");
    MenuItem(*lineStyle, "Solid 1", "", "SolidItem1", "SolidItem1Click");
    MenuItem(*lineStyle, "Solid 2", "", "SolidItem2", "SolidItem2Click");
    MenuItem(*lineStyle, "Solid 3", "", "SolidItem3", "SolidItem3Click");
    QMenu * symbol = SubMenu(*line, "&Symbol", "SymbolMItem");
    MenuItem(*symbol, "&Dialog...", "", "PointDialogItem", "PointDialogItemClick");
    MenuItem(*symbol, "&Point", "", "PointPointItem", "PointPointItemClick");
    MenuItem(*symbol, "&Line", "", "PointLineItem", "PointLineItemClick");
    MenuItem(*symbol, "Line and Point", "", "PointLPItem", "PointLPItemClick");
    MenuItem(*line, "&Name...", "", "SerNameItem", "SerNameItemClick");
    // No name, because the handler is enough: "ChangeDataItemClick" also serves the Data menu and
    // the 3D series popup.
    MenuItem(*line, "Change &Data...", "", "", "ChangeDataItemClick");
    MenuItem(*line, "Copy Data", "", "CopyDataItem", "CopyDataItemClick");
    MenuItem(*line, "Cut Data", "", "CutDataItem", "CutDataItemClick");
    // MenuItem takes no hint, so the texts for tool tip and status bar are set on the returned
    // action.
    QAction * update = MenuItem(*line, "&Update Data", "", "UpdateDataItem", "UpdateDataItemClick");
    update->setToolTip("Reads the data from the linked file");
    update->setStatusTip("Reads the data from the linked file");
    MenuItem(*line, "Save Data As...", "", "SaveDataAs2DItem", "SaveDataAs2DItemClick");
    MenuItem(*line, "Delete Line", "", "ClearLineItem", "ClearLineItemClick");
    MenuItem(*line, "S&preadsheet ...", "", "SpreadsheetItem", "SpreadsheetItemClick");
    MenuItem(*line, "Info", "", "", "Info2DMItemClick");
    QMenu * calculation = SubMenu(*line, "Calculation", "CalculationItem", "CalculationItemClick");
    MenuItem(*calculation, "Wind rose", "", "WindroseCalcItem", "WindroseCalcItemClick");

    PLATFORM::PopupMenu * title = popup(TitlePopup, "TitlePopup");
    MenuItem(*title, "&Edit...", "", "DialogPItem1", "DialogPItem1Click");
    MenuItem(*title, "&Character...", "", "CharPItem1", "CharPItem1Click");
    QMenu * align = SubMenu(*title, "&Alignment", "AlignmentPItem1");
    MenuItem(*align, "Center", "", "ACenterPItem1", "ACenterPItem1Click");
    MenuItem(*align, "Left", "", "ALeftPItem1", "ALeftPItem1Click");
    MenuItem(*align, "Right", "", "ARightPItem1", "ARightPItem1Click");
    QMenu * frame = SubMenu(*title, "&Frame", "FramePItem1");
    MenuItem(*frame, "&None", "", "NoneFramePItem", "NoneFramePItemClick");
    MenuItem(*frame, "&Single", "", "SingleFramePItem", "SingleFramePItemClick");
    MenuItem(*frame, "&Style...", "", "FrameStylePItem", "FrameStylePItemClick");
    MenuItem(*title, "&Background Color...", "", "BkgColorPItem1", "BkgColorPItem1Click");
    MenuItem(*title, "Adj&ust Frame...", "", "AdjustPItem1", "AdjustPItem1Click");
    MenuItem(*title, "Copy", "", "CopyTitleItem", "CopyTitleItemClick");
    MenuItem(*title, "Delete", "", "DeleteTitleItem", "DeleteTitleItemClick");

    PLATFORM::PopupMenu * axisMenu = popup(AxisPopup, "AxisPopup");
    MenuItem(*axisMenu, "&Axis Style...", "", "AxStyleItem1", "AxStyleItem1Click");
    MenuItem(*axisMenu, "&Character...", "", "AxCharItem1", "AxCharItem1Click");
    MenuItem(*axisMenu, "Line &Color...", "", "AxColorItem1", "AxColorItem1Click");
    QMenu * axLine = SubMenu(*axisMenu, "Line &Style", "AxLineStyleItem1");
    MenuItem(*axLine, "Dialog...", "", "AxLineDialogItem1", "AxLineDialogItem1Click");
    lineStyles(*axLine, "AxLine", "Item1Click");
    // The solid styles carry their number before "Item". lineStyles would build
    // "AxLineSolid1Item1Click", which is a different key, so the handlers are spelled out here.
    MenuItem(*axLine, "Solid 1", "", "", "AxLineSolid1ItemClick");
    MenuItem(*axLine, "Solid 2", "", "", "AxLineSolid2ItemClick");
    MenuItem(*axLine, "Solid 3", "", "", "AxLineSolid3ItemClick");
    MenuItem(*axisMenu, "Axis &Title...", "", "AxisTitleItem", "AxisTitleItemClick");
    MenuItem(*axisMenu, "Character...", "", "AxTiCharItem", "AxTiCharItemClick");

    PLATFORM::PopupMenu * legend = popup(LegendPopup, "LegendPopup");
    MenuItem(*legend, "", "act_LegendDialog");
    MenuItem(*legend, "&Remove", "", "RemoveLegItem", "RemoveLegItemClick");
    MenuItem(*legend, "&Character...", "", "LegendCharItem", "LegendCharItemClick");

    PLATFORM::PopupMenu * chart = popup(ChartPopup, "ChartPopup");
    MenuItem(*chart, "&Style...", "", "ChartStyleItem", "ChartStyleItemClick");
    MenuItem(*chart, "&View 3D", "", "View3DItem", "View3DItemClick")->setCheckable(true);
    QMenu * background = SubMenu(*chart, "Background", "ChartBkgItem");
    MenuItem(*background, "", "act_BackgroundColor");
    MenuItem(*background, "", "act_BackgroundGradient");
    QMenu * image = SubMenu(*background, "&Image", "ChartBkgImageItem", "ChartBkgImageItemClick");
    MenuItem(*image, "", "act_BackgroundImageLoad");
    MenuItem(*image, "", "act_BackgroundImageOptions");
    MenuItem(*image, "", "act_BackgroundImageDelete");
    MenuItem(*background, "", "act_BackgroundTransparent");
    MenuItem(*chart, "&Frame...", "", "ChartFrameItem", "ChartFrameItemClick");
    QMenu * walls = SubMenu(*chart, "&Walls", "WallsItem");
    MenuItem(*walls, "Left...", "", "LeftWallItem", "LeftWallItemClick");
    MenuItem(*walls, "Right...", "", "RightWallItem", "RightWallItemClick");
    MenuItem(*walls, "Bottom...", "", "BottomWallItem", "BottomWallItemClick");
    MenuItem(*walls, "Back...", "", "BackWallItem", "BackWallItemClick");
    MenuItem(*chart, "", "act_CopyChart");
    MenuItem(*chart, "Save this Chart...", "", "ChartSaveItem1", "ChartSaveItem1Click");
    QMenu * paste = SubMenu(*chart, "Paste", "ChartPasteItem1", "ChartPasteItem1Click");
    MenuItem(*paste, "Chart", "", "ChartPasteChartItem1", "ChartPasteChartItem1Click");
    MenuItem(*paste, "Text", "", "ChartPasteTextItem1", "ChartPasteTextItem1Click");
    MenuItem(*paste, "Data in Chart", "", "ChartPastDataInChart", "PastDataItemClick");
    MenuItem(*paste, "Data in new Chart", "", "ChartCreatenewChart", "ChartCreatenewChartClick");
    MenuItem(*paste, "Title", "", "ChartPasteTitleItem", "ChartPasteTitleItemClick");
    MenuItem(*chart, "Change &Name...", "", "", "ChangeName1Click");
    // An item of its own and not the shared act_DeleteChart. It has no handler name, so enabling
    // act_DeleteChart leaves it grey; it is connected as "DeleteChartPItem".
    MenuItem(*chart, "&Delete Chart", "", "DeleteChartPItem");
    // Uses the handler of "Change Series Type ..." in the 3D series popup, so connecting that name
    // enables both entries.
    MenuItem(*chart, "Change Chart Type ...", "", "ChSeriesItem", "ChSeries3DMItemClick");
    MenuItem(*chart, "", "act_AddData");
    MenuItem(*chart, "", "act_DataDialog");
    // "SpreadsheetDataItemClick" belongs to the Data menu, this popup and the "Sheet" button. The
    // line and 3D series popups use the different name "SpreadsheetItemClick", which has to be
    // connected separately.
    MenuItem(*chart, "S&preadSheet...", "", "", "SpreadsheetDataItemClick");
    MenuItem(*chart, "Select whole Range", "", "SelectWholeRangeChartItem", "SelectWholeRangeChartItemClick");
    // the popup's way to "Time Point (Film)..." of the chart the popup is on
    MenuItem(*chart, "&Film...", "", "TimePointChartItem", "act_TimeSetExecute");
    // Inserted after the film entry, which carries the handler of act_TimeSet: connecting
    // "act_TimeSetExecute" enables both the shared action and that entry, while connecting
    // "act_TimeSet" enables the shared action alone.
    MenuItem(*chart, "", "act_CutChartX");
    MenuItem(*chart, "", "act_CutChartY");

    PLATFORM::PopupMenu * series3D = popup(Series3DPopup, "Series3DPopup");
    // Names a handler for the popup as a whole. It is recorded on the menu but not filed in
    // m_handlerItems, so ConnectCommand does not find it.
    series3D->setProperty(HANDLER_PROPERTY, "Series3DPopupPopup");
    MenuItem(*series3D, "", "act_Series3DStyle");
    MenuItem(*series3D, "Surface Color...", "", "SurfaceColor3DMItem");
    MenuItem(*series3D, "Contour Pen", "", "ContourPen3DMItem", "ContourPen3DMItemClick");
    MenuItem(*series3D, "Change Data ...", "", "", "ChangeDataItemClick");
    MenuItem(*series3D, "Change Series Type ...", "", "ChSeries3DMItem", "ChSeries3DMItemClick");
    QAction * update3D = MenuItem(*series3D, "Update Data", "", "UpdateData3DMItem", "UpdateData3DMItemClick");
    update3D->setToolTip("Reads the data from the linked file");
    update3D->setStatusTip("Reads the data from the linked file");
    MenuItem(*series3D, "Save Data As ...", "", "SaveDataAs3DMItem");
    MenuItem(*series3D, "&Spreadsheet ...", "", "", "SpreadsheetItemClick");
    MenuItem(*series3D, "&Transpose", "", "Transpose3DMItem", "Transpose3DMItemClick");
    MenuItem(*series3D, "&Info", "", "", "Info2DMItemClick");

    PLATFORM::PopupMenu * text = popup(RichViewTextPopup, "RichViewTextPopup");
    MenuItem(*text, "Edit ...", "", "RVTEditItem", "RVTEditItemClick");
    MenuItem(*text, "Background...", "", "RVTBackItem", "RVTBackItemClick");
    QMenu * textFrame = SubMenu(*text, "Frame", "RVTFrameItem");
    // "None" and "Single" are not in an action group, so ticking one does not clear the other.
    // Code that changes the frame has to set both check marks.
    MenuItem(*textFrame, "None", "", "RVTNoneFrameItem", "RVTNoneFrameItemClick")->setCheckable(true);
    MenuItem(*textFrame, "Single", "", "RVTSingleFrameItem", "RVTSingleFrameItemClick")->setCheckable(true);
    MenuItem(*textFrame, "Style...", "", "RVTFrameStyleItem", "RVTFrameStyleItemClick");
    MenuItem(*text, "Relative Position", "", "RVTRelativePositionItem", "RVTRelativePositionItemClick")
        ->setCheckable(true);
    // No handler name is given, so this entry stays grey until it is connected as "RVTCutItem",
    // even when its neighbours are in use.
    MenuItem(*text, "Cut", "", "RVTCutItem");
    MenuItem(*text, "Copy", "", "RVTCopyItem", "RVTCopyItemClick");
    MenuItem(*text, "Delete", "", "RVTDeleteItem", "RVTDeleteItemClick");

    PLATFORM::PopupMenu * arrows = popup(PopupArrowLines, "PopupArrowLines");
    MenuItem(*arrows, "", "act_ArrowListDialog");
    MenuItem(*arrows, "Delete", "", "Delete1", "Delete1Click");
}

// Builds the upper bar and the dockable side bar from the shared actions. The lookups use
// m_actions[...], which would insert a null action for an unknown name, so each name must match a
// row in ACTIONS and the table must have been read before.
void TChart2DForm::BuildToolBars() {
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setWindowTitle("ToolBar1");
    ToolBar1->addAction(m_actions["act_Close"]);
    ToolBar1->addAction(m_actions["act_OpenChart"]);
    ToolBar1->addAction(m_actions["act_SaveChart"]);
    ToolBar1->addSeparator();
    ToolBar1->addAction(m_actions["act_PrintChart"]);
    ToolBar1->addAction(m_actions["act_CopyChart"]);
    ChartSelectionBox = new PathComboBox(ToolBar1);
    ChartSelectionBox->setObjectName("ChartSelectionBox");
    ChartSelectionBox->setMinimumContentsLength(30);
    // Takes the width from the 30 characters set above and not from the longest entry, so long
    // chart paths do not widen the bar.
    ChartSelectionBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Starts disabled like the commands, but it is a widget and not an action, so ConnectCommand
    // does not enable it. The code that uses the box has to do that.
    ChartSelectionBox->setEnabled(false);
    // The bar takes ownership and places the box between the copy and the new chart buttons,
    // following the order of the calls.
    ToolBar1->addWidget(ChartSelectionBox);
    ToolBar1->addAction(m_actions["act_NewChart"]);
    ToolBar1->addAction(m_actions["act_DeleteChart"]);
    ToolBar1->addSeparator();
    ToolBar1->addAction(m_actions["act_UpdateData"]);
    // no least width of its own either (its buttons cut, the rest behind
    // its extension button): a chart window takes a column of 80 pixels
    // ("Tile" of sixteen windows on 1280)
    ToolBar1->setMinimumSize(1, 1);
    addToolBar(Qt::TopToolBarArea, ToolBar1);

    ToolBar2 = new QToolBar(this);
    ToolBar2->setObjectName("ToolBar2");
    ToolBar2->setWindowTitle("ToolBar2");
    // Makes a button that exists only on this bar, with the same filing and the same grey start as
    // an independent item in MenuItem. Unlike MenuItem it writes its name into m_actions
    // unconditionally, so a name used twice would refer to the later action.
    auto button = [this](const char * name, const char * text, const char * hint, const char * handler) {
        QAction * action = ToolBar2->addAction(text);
        action->setObjectName(name);
        action->setToolTip(hint);
        action->setStatusTip(hint);
        action->setProperty(HANDLER_PROPERTY, handler);
        action->setEnabled(false);
        // Sharing a handler with a menu entry is intended: connecting "Info2DMItemClick" enables
        // the "Info" button together with the menu items of that handler.
        if (*handler != '\0')
            m_handlerItems.emplace(handler, action);
        m_actions[name] = action;
        return action;
    };
    // Has neither hint nor handler. Qt shows the text "2D" as the tool tip when the hint is empty,
    // and the button is connected under its name "tbtn_2D".
    button("tbtn_2D", "2D", "", "");
    ToolBar2->addAction(m_actions["act_AddData"]);
    ToolBar2->addSeparator();
    ToolBar2->addAction(m_actions["act_TimeSet"]);
    // The bar makes a button widget for the shared action, and this names that widget, while the
    // action keeps its own name. widgetForAction can return null, hence the test.
    if (QWidget * film = ToolBar2->widgetForAction(m_actions["act_TimeSet"]))
        film->setObjectName("tbtn_Film");
    ToolBar2->addAction(m_actions["act_SeriesStyle"]);
    // a button without an effect: kept for its handler, not shown
    button("ToolButton4", "", "", "ToolButton4Click")->setVisible(false);
    button("tbtn_Spreadsheet", "Sheet", "Show Spreadsheet", "SpreadsheetDataItemClick");
    button("tbtn_Info", "Info", "Data Info dialog", "Info2DMItemClick");
    button("tbtn_IncludeLines", "Lines", "include non-data lines", "InsertLinesItemClick");
    ToolBar2->addAction(m_actions["act_AddText"]);
    button("tbtn_IncludeArrows", "Arrows", "Include lines and arrows", "tbtn_IncludeArrowsClick")
        ->setCheckable(true);
    // the second tool bar docks at every edge of the window and floats
    ToolBar2->setMovable(false);
    // Set by hand because the bar sits inside a dock widget and not in a tool bar area, where the
    // main window would choose the orientation.
    ToolBar2->setOrientation(Qt::Vertical);
    ToolBar2Dock = new QDockWidget(this);
    ToolBar2Dock->setObjectName("ToolBar2Dock");
    ToolBar2Dock->setWindowTitle("ToolBar2");
    // The dock widget takes over the bar as its child, so moving, floating or hiding the dock
    // carries the bar along.
    ToolBar2Dock->setWidget(ToolBar2);
    // As wide as its widest button where there is room, narrower (the
    // buttons' texts cut) where there is not: the bar sets the window no
    // least width of its own, so that a chart window takes a column of about
    // 100 pixels ("Tile" of twelve windows on 1280).
    ToolBar2->setMinimumSize(1, 1);
    // The right edge is only the starting place; the user can drag the dock elsewhere.
    addDockWidget(Qt::RightDockWidgetArea, ToolBar2Dock);
}

// Finds an action by name, whether it came from the table, a menu or a bar. It uses find() because
// operator[] would add a null entry for an unknown name and is not allowed in a const method. The
// caller must be ready for nullptr.
QAction * TChart2DForm::Command(const std::string & name) const {
    auto it = m_actions.find(name);
    return it == m_actions.end() ? nullptr : it->second;
}

// Gives a command its function and enables it. The name may be a handler name, which can match
// several items, or the name of one action. If nothing matches, the call has no effect and reports
// nothing. Each call adds a connection, so connecting the same action twice runs both functions on
// one click.
void TChart2DForm::ConnectCommand(const std::string & name, std::function<void()> handler) {
    // The matches of both lookups are gathered first so that duplicates can be dropped before
    // anything is connected.
    std::vector<QAction *> targets;
    auto range = m_handlerItems.equal_range(name);
    for (auto it = range.first; it != range.second; ++it)
        targets.push_back(it->second);
    // Covers items without a handler name, such as "PreviewItem". The search keeps an action that
    // was already found by handler from being connected twice.
    if (QAction * own = Command(name))
        if (std::find(targets.begin(), targets.end(), own) == targets.end())
            targets.push_back(own);
    for (QAction * action : targets) {
        // The mark must be set for SetCommandEnabled to work later; without it the command could
        // be switched off but never on again.
        action->setProperty(IMPLEMENTED_PROPERTY, true);
        action->setEnabled(true);
        // The lambda holds its own copy of the function, so the caller's object may go away. It
        // also drops the checked flag that triggered sends. With the form as context, the
        // connection ends when the form is destroyed.
        connect(action, &QAction::triggered, this, [handler]() { handler(); });
    }
}

// Switches a command according to the current state of the window. Null is accepted, so the result
// of Command can be passed on without a test.
void TChart2DForm::SetCommandEnabled(QAction * action, bool on) {
    if (action == nullptr)
        return;
    // A missing mark reads as false. Asking for on = true on an action that was not connected
    // therefore leaves it grey, and this also holds for the opening action of a submenu, which is
    // enabled by default but carries no mark.
    action->setEnabled(on && action->property(IMPLEMENTED_PROPERTY).toBool());
}
