// The chart window's view, chart and object commands: legend, zoom,
// panning and 3D view, the chart's name and the overview of all charts,
// transposed fields, the time point of profiles and fields, included
// lines, text objects and arrows.

#include "post_processor/chart_window/TChart2DForm.h"

#include "platform/gui/ApplicationHelp.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/ModalRunner.h"
#include "post_processor/chart_window/TAboutBox.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>

#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/PopupMenu.h"
#include "post_processor/chart_model/AxisSetup.h"
#include "post_processor/chart_model/CAxisInformation.h"
#include "post_processor/chart_model/ChartInfos.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_window/ChartMainMenuError.h"
#include "post_processor/chart_window/MenuOfCommand.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/data/Dim4DOutp.h"
#include "post_processor/styling/TArrowLinesProperties.h"
#include "post_processor/styling/TChartOverviewForm.h"
#include "platform/gui/TEditOneString.h"
#include "post_processor/styling/TInsertLineForm.h"
#include "post_processor/styling/RichTextFieldEditor.h"
#include "post_processor/styling/TTextObjectListDialog.h"

using PLATFORM::AxisKind;
using PLATFORM::ChartModel;

namespace {

// Marks arrow \a index of the window's current chart as selected (-1: none).
int selectArrow(int index, void * window) {
    // The pointer has passed through void *, so it must have been given as a TChart2DForm pointer,
    // as act_ArrowListDialogExecute does with this. A pointer to one of its base classes could be
    // read wrongly here.
    TChart2DForm * form = static_cast<TChart2DForm *>(window);
    // Flag and index are set together: index 2 gives true and 2, index -1 gives false and -1.
    form->arrowEdit.arrowSelected = index >= 0;
    form->arrowEdit.selectedArrow = index;
    // The chart is redrawn after the new selection is stored, so the drawing can use it.
    if (ChartModel * chart = form->GetChartManager().GetCurrentChart())
        chart->changed();
    return 0;
}

} // namespace

// Connects the menus and commands of this part and at the end calls ConnectDataCommands and
// ConnectStylingCommands, so that one call covers all three groups.
void TChart2DForm::ConnectObjectCommands() {
    // Help: the program's help contents and the about box the main window shows too
    ConnectCommand("ContentMainItemClick", [this]() {
        // the post-processor's help beside the program; the window owns the help window
        PLATFORM::showHelpKeyword("", PLATFORM::helpWindowHandle, PLATFORM::programHelpFolder("Kurvex_manual"), this,
                                  true);
    });
    ConnectCommand("InfoMainItemClick", [this]() {
        // The box is a local object; the modal run returns only when it is closed, so it lives
        // long enough.
        TAboutBox box(this);
        m_modalRunner->run(box);
    });
    // aboutToShow fires just before a menu opens, so checks and enabled states are worked out from
    // the current chart at that moment and need no upkeep elsewhere. A menu that is not found by
    // its object name is left out.
    if (QMenu * view = findChild<QMenu *>("View1"))
        connect(view, &QMenu::aboutToShow, this, [this]() { View1Click(); });
    if (QMenu * chart = findChild<QMenu *>("ChartMain"))
        connect(chart, &QMenu::aboutToShow, this, [this]() { ChartMainClick(); });
    if (QMenu * text = findChild<QMenu *>("TextItem"))
        connect(text, &QMenu::aboutToShow, this, [this]() { TextItemClick(); });
    if (QMenu * arrow = findChild<QMenu *>("InsertArrowItem"))
        connect(arrow, &QMenu::aboutToShow, this, [this]() { InsertArrowItemClick(); });

    ConnectCommand("act_ViewLegendExecute", [this]() { act_ViewLegendExecute(); });
    ConnectCommand("AZoomItemClick", [this]() { AZoomItemClick(); });
    ConnectCommand("FittoPageItemClick", [this]() {
        if (ChartModel * chart = GetChartManager().GetCurrentChart())
            if (PLATFORM::ChartView * view = ViewOf(chart))
                view->refresh();
    });
    ConnectCommand("mni_APanningClick", [this]() { mni_APanningClick(); });
    // The clicked action is passed on because an item of the main menu and one of the popup lead
    // to this handler, which must tell them apart.
    ConnectCommand("View3DItemClick", [this]() { View3DItemClick(qobject_cast<QAction *>(sender())); });
    ConnectCommand("ChangeName1Click", [this]() { ChangeName1Click(); });
    ConnectCommand("OverviewMCItemClick", [this]() { OverviewMCItemClick(); });
    ConnectCommand("Transpose3DMItemClick", [this]() { Transpose3DMItemClick(); });
    ConnectCommand("act_TimeSetExecute", [this]() { act_TimeSetExecute(); });
    ConnectCommand("InsertLinesItemClick", [this]() { InsertLinesItemClick(); });
    ConnectCommand("ListTextObjectsItemClick", [this]() { ListTextObjectsItemClick(); });
    ConnectCommand("DeleteAllArrowsClick", [this]() { DeleteAllArrowsClick(); });
    ConnectCommand("act_ArrowListDialogExecute", [this]() { act_ArrowListDialogExecute(); });
    ConnectDataCommands();
    ConnectStylingCommands();
}

// --- View -----------------------------------------------------------------------------

void TChart2DForm::View1Click() {
    // Brings the View menu in line with the current chart. Without a chart the 3D check is
    // cleared, zoom and panning are disabled, and the checks for zoom and legend stay as they
    // were.
    ChartModel * chart = GetChartManager().GetCurrentChart();
    const bool view3D = chart != nullptr && chart->view3D.view3D;
    Command("View3DMainItem")->setChecked(view3D);
    // Zoom and panning are offered for flat charts only.
    SetCommandEnabled(Command("ItemAllowZoom"), chart != nullptr && !view3D);
    SetCommandEnabled(Command("mni_APanning"), chart != nullptr && !view3D);
    if (chart != nullptr) {
        const PLATFORM::ChartView * view = ViewOf(chart);
        // The check follows the interaction flag of the view itself, the same flag AZoomItemClick
        // switches. A chart without a view counts as not zoomable.
        Command("ItemAllowZoom")->setChecked(view != nullptr && view->interactions().testFlag(QCP::iRangeZoom));
        Command("act_ViewLegend")->setChecked(chart->legend.visible);
    }
}

void TChart2DForm::act_ViewLegendExecute() {
    ChartModel * chart = GetChartManager().GetCurrentChart();
    if (chart == nullptr)
        return;
    // The new state is the opposite of the chart's own flag, not of the menu check, so both agree
    // again afterwards even if the check was out of step.
    const bool visible = !chart->legend.visible;
    chart->legend.visible = visible;
    modified = true;
    Command("act_ViewLegend")->setChecked(visible);
    SetCommandEnabled(Command("RemoveLegItem"), visible);
    // The font is taken from the global settings each time the legend is switched on; hiding it
    // leaves the font alone.
    if (visible)
        single::KurvexGlobals::instance()->chartFonts().fonts[CChartFonts::Legend].WriteTo(chart->legend.font);
    chart->changed();
}

void TChart2DForm::AZoomItemClick() {
    ChartModel * chart = GetChartManager().GetCurrentChart();
    PLATFORM::ChartView * view = ViewOf(chart);
    if (view == nullptr)
        return;
    // The view's flag decides, not the state of the menu item. The new value then goes to the
    // view, the menu check and the chart manager, which must all hold the same.
    const bool allow = !view->interactions().testFlag(QCP::iRangeZoom);
    view->setInteraction(QCP::iRangeZoom, allow);
    Command("ItemAllowZoom")->setChecked(allow);
    GetChartManager().SetAllowZoom(allow);
}

void TChart2DForm::mni_APanningClick() {
    // Example: the item was unchecked and is clicked. It now reads checked, wasChecked becomes
    // false, panningAllowed true, and the manager gets mode 3. The next click leads to mode 0 in
    // the same way.
    QAction * item = Command("mni_APanning");
    // The click has toggled the check already: its state before is the opposite.
    const bool wasChecked = !item->isChecked();
    // Panning modes as the chart manager keeps them: none 0, both directions 3.
    panningAllowed = !wasChecked;
    item->setChecked(panningAllowed);
    GetChartManager().SetAllowPanning(panningAllowed ? 3 : 0);
}

// Serves the 3D item of the chart popup and that of the main menu. It first finds out where the
// click came from, then takes the wanted state from the item of that menu, and last sets both
// items alike. A sender from neither menu raises ChartMainMenuError.
void TChart2DForm::View3DItemClick(QAction * sender) {
    ChartModel * chart = nullptr;
    QAction * reference = nullptr;
    if (PLATFORM::PopupMenu * popup = MenuOfCommand::popupOf(sender)) {
        // Any popup other than the chart's, or one not opened over a chart view, is ignored
        // without an error.
        if (popup != ChartPopup || qobject_cast<PLATFORM::ChartView *>(popup->popupComponent()) == nullptr)
            return;
        chart = GetChartManager().GetCurrentChart();
        reference = Command("View3DItem");
    } else if (MenuOfCommand::inMainMenu(sender)) {
        chart = GetChartManager().GetCurrentChart();
        reference = Command("View3DMainItem");
    } else {
        throw ChartMainMenuError("This is not the Main Menu");
    }
    if (chart == nullptr)
        return;
    // The reference item has toggled its check with the click.
    const bool view3D = reference == sender ? reference->isChecked() : !reference->isChecked();
    // If the reference item itself was clicked, its check already shows the wanted state. If
    // another action made the call, the reference still shows the old state and is inverted:
    // unchecked then means 3D on.
    chart->view3D.view3D = view3D;
    // Both items are set whichever was clicked, so popup and main menu cannot show different
    // states.
    Command("View3DItem")->setChecked(view3D);
    Command("View3DMainItem")->setChecked(view3D);
    // Only surfaces have their axes set up anew here. This comes after view3D was changed, because
    // the series and axes are to follow the new view.
    if (ChartSeriesHelpers::GetChartKind(*chart) == SeriesEnums::stSurface)
        SurfaceAxesForView(*chart);
    chart->changed();
}

// Sets up a surface's axes after its view was switched, in three steps: read what the axes hold
// now, refill the series, then let AxisSetup assign the axes. It acts only on data of type 2 or 3.
void TChart2DForm::SurfaceAxesForView(PLATFORM::ChartModel & chart) {
    DimOutp * data = dataManager.GetDataOfSeriesOnly(ChartSeriesHelpers::GetDataSeries(chart, 0));
    if (data == nullptr || (data->outputType() != 2 && data->outputType() != 3))
        return;
    ChartInfos & record = GetChartManager().GetChartInfosOf(&chart);
    // A unit the user chose belongs to the quantity the axis showed; the
    // axes start from the header's units of what they show now.
    for (const std::pair<std::size_t, int> axis : { std::pair<std::size_t, int>(0, 1), { 4, 5 } }) {
        // The first number of a pair picks the axis information in the record, the second is the
        // axis number ReadFromAxis expects: 0 goes with 1, and 4 with 5. Information without data
        // is not read.
        CAxisInformation & info = record.GetAxisInformation(axis.first);
        if (info.HasData())
            info.ReadFromAxis(&chart, axis.second);
    }
    // Type 3 is refilled as a field; after the check above, the only other type left is 2, a
    // profile.
    if (data->outputType() == 3)
        dataManager.Refill3DSeries(chart, data->id());
    else
        dataManager.RefillProfileSeries(chart, data->id());
    AxisSetup::SurfaceViewSwitched(*data, record);
}

// --- Chart ------------------------------------------------------------------------------

void TChart2DForm::ChartMainClick() {
    const bool needless = single::KurvexGlobals::instance()->options().AllowAll;
    // Updating the whole chart is offered when the data manager reports a status other than 0, or
    // at any time if the AllowAll option is set.
    SetCommandEnabled(Command("UpdatewholeChartMCItem"), needless || dataManager.updateStatus() != 0);
}

void TChart2DForm::ChangeName1Click() {
    ChartManager & charts = GetChartManager();
    ChartModel * chart = charts.GetCurrentChart();
    if (chart == nullptr)
        return;
    ChartInfos & record = charts.GetCurrentChartInfos();
    std::string name = record.GetName();
    TEditOneString dialog(nullptr, ModalRunner());
    // The dialog edits the local copy of the name; the record is written only when it was
    // confirmed.
    if (!dialog.Execute(name))
        return;
    record.SetName(name);
    // The selection box shows the names, so it is filled again after the change.
    FillChartSelectionBox(chart);
    modified = true;
}

void TChart2DForm::OverviewMCItemClick() {
    ChartManager & charts = GetChartManager();
    std::vector<QImage> pictures;
    // One picture per chart in the manager's order, so a picture's position is also its chart's
    // index.
    for (std::size_t i = 0; i < charts.GetChartCount(); ++i)
        pictures.push_back(TChartOverviewForm::pictureOf(*charts.GetChart(static_cast<int>(i)), QSize(400, 300)));
    std::vector<int> order;
    int chosen = -1;
    TChartOverviewForm dialog(nullptr);
    const bool confirmed = dialog.Execute(pictures, order, chosen, &ModalRunner());
    // ReorderCharts stands last in the condition, so the order of the charts is touched only after
    // a confirmed dialog and with charts present. Everything inside relies on its having
    // succeeded.
    if (confirmed && charts.HasCharts() && charts.ReorderCharts(order)) {
        // Turns the order round: order[i] is the old index of the chart now at i, while the table
        // gives the new index for an old one. Order {2, 0, 1} gives the table {1, 2, 0}: the chart
        // that was at 2 is now at 0.
        std::vector<std::int32_t> table(order.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            table[static_cast<std::size_t>(order[i])] = static_cast<std::int32_t>(i);
        // The data sets keep chart indices of their own, which would point to the wrong charts if
        // they were not remapped with the same table.
        for (int id : dataManager.dataIds())
            if (DimOutp * data = dataManager.data(id))
                data->remapChartIndices(table);
        // the chart list names the charts in their new order
        FillChartSelectionBox(charts.GetCurrentChart());
        SetCurrentChart(charts.GetCurrentChart());
        modified = true;
    }
    // A chosen chart is shown even when the dialog was not confirmed. The index is looked up after
    // any reordering.
    if (chosen >= 0)
        if (ChartModel * chart = charts.GetChart(chosen)) {
            SetCurrentChart(chart);
            chart->changed();
        }
}

void TChart2DForm::Transpose3DMItemClick() {
    ChartModel * chart = GetChartManager().GetCurrentChart();
    if (chart == nullptr)
        return;
    // Only the direction of the two axes is flipped and no data is touched, so a second call
    // restores the first picture.
    chart->axis(AxisKind::Bottom).inverted = !chart->axis(AxisKind::Bottom).inverted;
    chart->axis(AxisKind::Depth).inverted = !chart->axis(AxisKind::Depth).inverted;
    modified = true;
    chart->changed();
}

void TChart2DForm::act_TimeSetExecute() {
    ChartModel * chart = GetChartManager().GetCurrentChart();
    // With the dialog already open the command does nothing, so a running selection is not started
    // afresh.
    if (chart == nullptr || timePointDialog.IsShowing())
        return;
    PLATFORM::ChartSeries * series = ChartSeriesHelpers::GetDataSeries(*chart, 0);
    DimOutp * data = series == nullptr ? nullptr : dataManager.GetDataOfSeries(chart, series);
    if (data == nullptr)
        return;
    Dim3DOutp * profile = dynamic_cast<Dim3DOutp *>(data);
    // The profile branch needs all three: data of type 2, a profile object, and a series drawn as
    // a line. A profile shown as a surface or contour gets no time point dialog here.
    if (data->outputType() == 2 && profile != nullptr && dynamic_cast<PLATFORM::LineSeries *>(series) != nullptr) {
        int first = 0, second = 0;
        // The series' y value source holds two numbers as text. The first is kept and the second
        // names the line shown; a text that is no such pair ends the command.
        if (!ChartSeriesHelpers::StringToIntPair(series->yValueSource, first, second))
            return;
        // With the pair 2 and 7 the source becomes 2 and 0, and 7 is handed to the dialog as the
        // position to return to.
        series->yValueSource = ChartSeriesHelpers::IntPairToString(first, 0);
        // The left axis keeps the profile's whole range while the film runs.
        if (!AxisSetup::UseGlobalMaxMinOfProfile(*profile, chart->axis(AxisKind::Left),
                                                 &GetChartManager().GetCurrentChartInfos().GetAxisInformation(0))) {
            Boxes().error("Error", "Y-Axis Error !\nMinimum is equal Maximum !\nMovie not possible !");
            return;
        }
        // the film starts at the first time point; Cancel returns to the one shown
        timePointDialog.ShowForProfile(*data, first, 0, second);
    } else if (data->outputType() == 3) {
        timePointDialog.ShowForField(*data);
        // only a surface that stands its values up has them on the left
        // axis; flat, that axis shows the second coordinate
        if (ChartSeriesHelpers::GetChartKind(*chart) == SeriesEnums::stSurface && chart->view3D.view3D)
            if (Dim4DOutp * field = dynamic_cast<Dim4DOutp *>(data)) {
                AxisSetup::UseGlobalMaxMinOfField(*field, chart->axis(AxisKind::Left),
                                                  &GetChartManager().GetCurrentChartInfos().GetAxisInformation(0));
                // the film shows every time point on the field's whole range,
                // the first one too: the chart is drawn with it at once
                chart->changed();
            }
    }
    showNormal();
    raise();
}

void TChart2DForm::SaveChartPicture(const PLATFORM::ChartModel & chart, const std::string & path,
                                    PLATFORM::ChartPictureFormat format) {
    // Only a chart with a view in this window can be pictured. Any other raises an exception
    // naming the path, so callers must be ready for it.
    PLATFORM::ChartView * view = ViewOf(&chart);
    if (view == nullptr)
        throw ZBL::Exception("The chart of the picture '" + path + "' is not shown in this window.",
                             "[TChart2DForm::SaveChartPicture]");
    // the film has just changed the chart: draw it before it is pictured
    view->refresh();
    view->exportPicture(path, format);
}

// --- Objects -------------------------------------------------------------------------

void TChart2DForm::InsertLinesItemClick() {
    ChartManager & charts = GetChartManager();
    ChartModel * chart = charts.GetCurrentChart();
    if (chart == nullptr)
        return;
    TInsertLineForm dialog(nullptr, &dataManager, ModalRunner(), FileDialogs(), Boxes());
    // The result is or-ed in, so closing the dialog without a change does not clear a mark set
    // earlier.
    modified |= dialog.Execute(chart, charts.GetCurrentChartInfos().GetLines());
}

void TChart2DForm::TextItemClick() {
    ChartManager & charts = GetChartManager();
    // HasCurrentChart is tested first, so the record of the current chart is asked for only when
    // there is one.
    SetCommandEnabled(Command("ListTextObjectsItem"),
                      charts.HasCurrentChart() && charts.GetCurrentChartInfos().GetTextFieldCount() > 0);
}

void TChart2DForm::ListTextObjectsItemClick() {
    ChartManager & charts = GetChartManager();
    ChartModel * chart = charts.GetCurrentChart();
    if (chart == nullptr)
        return;
    // An edit takes effect at once, so it is drawn and saved also when the
    // list is cancelled afterwards; deletions only on OK.
    RichTextFieldEditor ownEditor(this, *m_modalRunner, *RVStyle1);
    // An editor set in the window takes the place of the local one. Both outlive the dialog below,
    // which holds a reference to the chosen editor through the callback.
    TextFieldEditor & editor = textFieldEditor != nullptr ? *textFieldEditor : ownEditor;
    bool edited = false;
    TTextObjectListDialog dialog(nullptr, ModalRunner(), charts.GetCurrentChartInfos(),
                                 [&editor, &edited](ChartInfos & record, std::size_t index) {
                                     edited |= record.EditTextField(index, editor);
                                 });
    // Execute must stand first: it runs the dialog, and edited has its final value only
    // afterwards.
    if (dialog.Execute() == PLATFORM::mrOk || edited) {
        chart->changed();
        modified = true;
    }
}

void TChart2DForm::InsertArrowItemClick() {
    ChartManager & charts = GetChartManager();
    // Both arrow commands need at least one arrow in the current chart; without a chart they are
    // disabled as well.
    const bool any = charts.HasCurrentChart() && !charts.GetCurrentChartInfos().GetArrowLines().empty();
    SetCommandEnabled(Command("DeleteAllArrows"), any);
    SetCommandEnabled(Command("act_ArrowListDialog"), any);
}

void TChart2DForm::DeleteAllArrowsClick() {
    ChartManager & charts = GetChartManager();
    ChartModel * chart = charts.GetCurrentChart();
    if (chart == nullptr)
        return;
    std::vector<TArrowLines> & arrows = charts.GetCurrentChartInfos().GetArrowLines();
    // The mark is set before the list is emptied, and only if there was something to delete.
    if (!arrows.empty())
        modified = true;
    arrows.clear();
    // A selection would refer to an arrow that no longer exists, so it is dropped together with
    // the list.
    arrowEdit.arrowSelected = false;
    chart->changed();
}

void TChart2DForm::act_ArrowListDialogExecute() {
    ChartManager & charts = GetChartManager();
    ChartModel * chart = charts.GetCurrentChart();
    if (chart == nullptr)
        return;
    // The dialog gets selectArrow and this window as a pair: the function turns the pointer back
    // into the window and marks the arrow in the chart.
    TArrowLinesProperties dialog(nullptr, &selectArrow, this, ModalRunner());
    // Only the result 1 counts as a change; any other leaves the modified mark alone.
    if (dialog.Execute(charts, -1) == 1) {
        chart->changed();
        modified = true;
    }
}
