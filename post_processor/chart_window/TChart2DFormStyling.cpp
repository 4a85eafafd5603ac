// The chart window's styling commands: the Style menu and the axis, line,
// title, legend and chart popups. Each change that stays on the chart sets
// the changed flag; a changed font becomes the default of new charts.

#include "post_processor/chart_window/TChart2DForm.h"

#include <QAction>
#include <QMenu>

#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/ContourSeries.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/PopupMenu.h"
#include "post_processor/chart_model/ChartLineSeries.h"
#include "post_processor/chart_model/ChartSeriesError.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_window/ChartLineStyles.h"
#include "post_processor/chart_window/ChartPopupMenuError.h"
#include "post_processor/chart_window/MenuOfCommand.h"
#include "post_processor/styling/ColourChooser.h"
#include "post_processor/styling/FontChooser.h"
#include "post_processor/styling/SystemDateTimeLocale.h"
#include "post_processor/styling/TAxisStyleDialog.h"
#include "post_processor/styling/TChartDlgForm.h"
#include "platform/gui/TEditOneString.h"
#include "post_processor/styling/TLegendDlgForm.h"
#include "post_processor/styling/TLineDlg.h"
#include "post_processor/styling/TLineSeriesDialog.h"
#include "post_processor/styling/TPointStyleDialog.h"
#include "post_processor/styling/TTitleEditDlg.h"

using PLATFORM::AxisKind;
using PLATFORM::ChartAxis;
using PLATFORM::ChartModel;
using PLATFORM::ChartSeries;

namespace {

const char * const UNKNOWN_SERIES = "Unknown Series";
const char * const NOT_A_POPUP = "Its not a PopupMenu";

/*! The popup holding \a sender; ChartPopupMenuError when none does. */
PLATFORM::PopupMenu & popupOrThrow(const QObject * sender) {
    // Looks the popup up from the sending object. Callers use the returned reference without a
    // null check, and some call this only to make sure that the click came from a popup.
    PLATFORM::PopupMenu * popup = MenuOfCommand::popupOf(sender);
    if (popup == nullptr)
        throw ChartPopupMenuError(NOT_A_POPUP);
    return *popup;
}

/*! The chart font \a index of the settings takes \a font. */
void keepChartFont(int index, const PLATFORM::FontRecord & font) {
    // The index has to be one of the CChartFonts constants, as it goes straight into the fonts of
    // the settings singleton that all charts share.
    single::KurvexGlobals::instance()->chartFonts().fonts[index].ReadFrom(font);
}

/*! Whether \a axis is one of the axes of a chart \a charts holds. */
bool axisHeld(ChartManager & charts, const ChartAxis * axis) {
    // Only addresses are compared, so a remembered axis whose chart has been deleted meanwhile is
    // never dereferenced here. A null axis counts as not held.
    if (axis == nullptr)
        return false;
    for (std::size_t c = 0; c < charts.GetChartCount(); ++c) {
        ChartModel * chart = charts.GetChart(static_cast<int>(c));
        // Goes through the axis kinds by number from 0 to Depth. This relies on Depth being the
        // last kind and on the numbers having no gaps; a kind added after Depth would not be
        // found. A null chart ends the inner loop at once.
        for (int k = 0; chart != nullptr && k <= static_cast<int>(AxisKind::Depth); ++k)
            if (&chart->axis(static_cast<AxisKind>(k)) == axis)
                return true;
    }
    return false;
}

/*! Checks \a checked and unchecks the other actions of \a group. */
void checkOneOf(const std::vector<QAction *> & group, QAction * checked) {
    // Null entries are skipped, so a group may name commands that the window does not have. If the
    // checked action itself is null, every action of the group ends up unchecked.
    for (QAction * a : group)
        if (a != nullptr)
            a->setChecked(a == checked);
}

} // namespace

// --- the popup's series ------------------------------------------------------------

ChartSeries * TChart2DForm::PopupSeries() const {
    // popupSeries can outlive its series, so it is handed out only while one of the charts still
    // lists it. Callers have to treat null as a series that is gone and do nothing.
    if (popupSeries == nullptr)
        return nullptr;
    // This method is const but needs the chart manager as the mutable window gives it; the loop
    // below only reads from it.
    ChartManager & charts = const_cast<TChart2DForm *>(this)->GetChartManager();
    for (std::size_t c = 0; c < charts.GetChartCount(); ++c)
        if (ChartModel * chart = charts.GetChart(static_cast<int>(c)))
            if (chart->indexOf(popupSeries) >= 0)
                return popupSeries;
    return nullptr;
}

// --- dialogs shared with the mouse handling ---------------------------------------

bool TChart2DForm::EditPen(PLATFORM::ChartPen & pen, const std::string & caption) {
    // The pen is edited in place, so callers pass the pen of the chart element itself and need
    // neither a flag nor a redraw of their own. The redraw goes to the current chart.
    TLineDlg dialog(nullptr, ModalRunner());
    const bool changed = dialog.Execute(pen, caption);
    // Or-ing keeps the flag from earlier changes when this dialog is cancelled; a plain assignment
    // would lose it.
    modified |= changed;
    if (changed)
        if (ChartModel * chart = GetChartManager().GetCurrentChart())
            chart->changed();
    return changed;
}

// Edits an axis through the record that the chart manager keeps for the current chart, not through
// the ChartAxis directly. It returns true only for a confirmed dialog, and then flags and redraw
// are already done.
bool TChart2DForm::EditAxisStyle(ChartAxis & axis) {
    ChartManager & charts = GetChartManager();
    ChartModel * chart = charts.GetCurrentChart();
    if (chart == nullptr)
        return false;
    ChartInfos & record = charts.GetCurrentChartInfos();
    const std::size_t index = record.FindAxisIndex(&axis);
    // An index past the records means that the current chart's record does not know this axis, for
    // example because it belongs to another chart. axisHeld accepts the axes of every chart, so
    // this check is still needed after it.
    if (index >= ChartInfos::AxisRecordCount)
        return false;
    CAxisInformation & info = record.GetAxisInformation(index);
    // The number format lives in the chart manager: it is fetched into the record before the
    // dialog and goes back through StoreAxisNumberFormat only after a confirmed one.
    info.numberFormat = charts.GetAxisNumberFormat(info.axisKind);
    TAxisStyleDialog dialog(nullptr, info, ModalRunner(), SystemDateTimeLocale());
    if (!dialog.Execute())
        return false;
    // The lines are reset with the new axis settings before the redraw at the end, so the chart is
    // drawn once with both in place. A record without lines skips this.
    if (!record.GetLines().empty())
        ChartLineSeries::ResetLineSeries(*chart, record.GetLines());
    // Execute tells only that the dialog was confirmed, not what was edited, so the font and pen
    // flags are set along with the changed flag in every case.
    modified = true;
    fontsChanged = true;
    penStylesChanged = true;
    charts.StoreAxisNumberFormat(info);
    chart->changed();
    return true;
}

// Runs only the title part of the axis dialog and returns whether it was confirmed. It sets no
// flag and does not redraw; the caller has to do both, as the AxisTitleItemClick handler does.
bool TChart2DForm::EditAxisTitle(ChartAxis & axis, bool isDepth) {
    ChartManager & charts = GetChartManager();
    if (charts.GetCurrentChart() == nullptr)
        return false;
    ChartInfos & record = charts.GetCurrentChartInfos();
    const std::size_t index = record.FindAxisIndex(&axis);
    if (index >= ChartInfos::AxisRecordCount)
        return false;
    return TAxisStyleDialog::EditAxisTitle(record.GetAxisInformation(index), isDepth, ModalRunner());
}

// The popup's state is prepared even when auto popup is off, which SetCommandsEnabled can cause;
// only the showing is skipped then.
void TChart2DForm::ShowAxisPopup(int x, int y, bool isDepth, ChartAxis * axis) {
    PrepareAxisPopup(isDepth, axis);
    if (AxisPopup->autoPopup())
        AxisPopup->popup(QPoint(x, y));
}

// Sets the state that the axis commands read later: which axis was hit, whether it is a depth
// axis, and that the popup is open. The handlers test popupAxis with axisHeld again, because its
// chart can disappear between opening and click.
void TChart2DForm::PrepareAxisPopup(bool isDepth, ChartAxis * axis) {
    axisPopupOpen = true;
    popupAxis = axis;
    popupAxisIsDepth = isDepth;
    if (axis != nullptr) {
        // The item is worked out backwards from the pen, so the check mark shows the axis's
        // present style even if it was changed through a dialog and not through these items.
        const std::size_t checked = ChartLineStyles::axisItemOf(axis->axisPen);
        checkOneOf(LineStyleItems(true), Command(ChartLineStyles::item(checked).axisItem));
    }
}

// The dialog works on the chart's record in the manager, not on the ChartModel. Without a current
// chart it returns false and leaves the changed flag as it was.
bool TChart2DForm::EditChartStyle() {
    ChartManager & charts = GetChartManager();
    if (charts.GetCurrentChart() == nullptr)
        return false;
    TChartDlgForm dialog(nullptr, ModalRunner());
    const bool changed = dialog.Execute(&charts.GetCurrentChartInfos());
    modified |= changed;
    return changed;
}

void TChart2DForm::EditChartTitle() {
    ChartModel * chart = GetChartManager().GetCurrentChart();
    if (chart == nullptr)
        return;
    single::KurvexGlobals * globals = single::KurvexGlobals::instance();
    // A hidden title first takes the default title font from the settings, so a title shown for
    // the first time looks like those of new charts. A visible title keeps its own font.
    if (!chart->title.visible)
        globals->chartFonts().fonts[CChartFonts::Title].WriteTo(chart->title.font);
    TTitleEditDlg dialog(nullptr, ModalRunner());
    // The callback lets the dialog redraw the chart while it is still open. It holds the bare
    // chart pointer, so the chart has to live until Execute returns.
    if (!dialog.Execute(chart->title, [chart]() { chart->changed(); }))
        return;
    // Whatever part of the title was edited, its font becomes the default that EditChartTitle
    // gives to the next hidden title.
    keepChartFont(CChartFonts::Title, chart->title.font);
    fontsChanged = true;
    modified = true;
    chart->changed();
}

void TChart2DForm::EditLegend() {
    ChartModel * chart = GetChartManager().GetCurrentChart();
    if (chart == nullptr)
        return;
    TLegendDlgForm dialog(nullptr, ModalRunner());
    if (!dialog.Execute(*chart))
        return;
    modified = true;
    // The legend font is taken over as the default after each confirmed dialog, even if only other
    // legend settings were edited.
    keepChartFont(CChartFonts::Legend, chart->legend.font);
    fontsChanged = true;
    chart->changed();
}

// --- Style menu ------------------------------------------------------------------

void TChart2DForm::StyleMainClick() {
    // Runs each time the Style menu opens and once while connecting, so the items follow the
    // current chart. Without a chart both items are disabled.
    const ChartModel * chart = GetChartManager().GetCurrentChart();
    // The depth item needs a visible depth axis and the 3D view together: with the axis visible
    // but view3D off, it stays disabled.
    SetCommandEnabled(Command("DepthMAItem"), chart != nullptr && chart->axis(AxisKind::Depth).visible &&
                                                  chart->view3D.view3D);
    SetCommandEnabled(Command("Right1MAItem"), chart != nullptr && ChartLineStyles::rightAxisStyleEnabled(*chart));
}

// Edits one axis of the current chart and then, for a chart with a single data series, stores the
// axis titles for that series.
void TChart2DForm::EditAxisFromStyleMenu(AxisKind kind) {
    ChartModel * chart = GetChartManager().GetCurrentChart();
    if (chart == nullptr)
        return;
    // The kind is determined before the dialog opens, so a chart of unknown kind throws before
    // anything has been edited.
    const SeriesEnums::TSeriesType chartKind = ChartSeriesHelpers::GetChartKind(*chart);
    if (chartKind == SeriesEnums::stUnknown)
        throw ChartSeriesError(UNKNOWN_SERIES);
    // The right axis is edited like the others, but its title is not stored with the series, so it
    // leaves here even after a confirmed dialog.
    if (!EditAxisStyle(chart->axis(kind)) || kind == AxisKind::Right)
        return;
    // The axis titles are stored for one series only. With two or more data series it would be
    // unclear which one they belong to, and with none there is nothing to store them for.
    if (ChartSeriesHelpers::GetDataSeriesCount(*chart) != 1)
        return;
    const ChartSeries * series = ChartSeriesHelpers::GetDataSeries(*chart, 0);
    if (chartKind == SeriesEnums::stLine)
        StoreLineAxisTitles(series, *chart);
    else
        StoreFieldAxisTitles(series, *chart);
}

// --- axis popup ------------------------------------------------------------------

std::vector<QAction *> TChart2DForm::LineStyleItems(bool axis) const {
    // The actions come in the order of ChartLineStyles, for the axis popup or the series popup.
    // Entries may be null when a command is missing; checkOneOf skips those.
    std::vector<QAction *> items;
    for (std::size_t i = 0; i < ChartLineStyles::ItemCount; ++i)
        items.push_back(Command(axis ? ChartLineStyles::item(i).axisItem : ChartLineStyles::item(i).seriesItem));
    return items;
}

void TChart2DForm::AxisLineStyleClick(std::size_t item, QAction * sender) {
    // The axis may belong to a chart that was deleted after the popup opened. In that case neither
    // the pen nor the check marks nor the flag are touched.
    if (axisHeld(GetChartManager(), popupAxis)) {
        ChartLineStyles::applyToAxis(item, popupAxis->axisPen);
        checkOneOf(LineStyleItems(true), sender);
        modified = true;
        if (ChartModel * chart = GetChartManager().GetCurrentChart())
            chart->changed();
    }
    // The click uses up the popup state whether or not the axis was found. AxStyleItem1Click tests
    // this flag and does nothing until PrepareAxisPopup has run again.
    axisPopupOpen = false;
}

// --- line and 3D-series popups -----------------------------------------------------

void TChart2DForm::SeriesLineStyleClick(std::size_t item, QAction * sender) {
    // Called only for its exception: a sender outside a popup stops here, before the series is
    // looked up.
    popupOrThrow(sender);
    ChartSeries * series = PopupSeries();
    if (series == nullptr)
        return;
    // Only line and contour series take the pen style from the item. The check marks move and the
    // chart redraws for other kinds as well.
    const bool line = dynamic_cast<PLATFORM::LineSeries *>(series) != nullptr;
    const bool contour = dynamic_cast<PLATFORM::ContourSeries *>(series) != nullptr;
    if (line || contour)
        ChartLineStyles::applyToSeries(item, series->pen);
    checkOneOf(LineStyleItems(false), sender);
    modified = true;
    if (ChartModel * chart = GetChartManager().GetCurrentChart())
        chart->changed();
}

// --- title popup ---------------------------------------------------------------------

void TChart2DForm::TitleAlignmentClick(QAction * sender) {
    ChartModel * chart = GetChartManager().GetCurrentChart();
    if (chart == nullptr || sender == nullptr)
        return;
    // The alignment is read from the item's text, so the texts of the three items have to match
    // those known to ChartLineStyles. An unknown text gives a negative value and the click has no
    // effect.
    const int alignment = ChartLineStyles::titleAlignmentOf(sender->text().toStdString());
    if (alignment < 0)
        return;
    // The click has toggled the check already.
    const bool wasChecked = !sender->isChecked();
    // For example, clicking the item that is already checked lets Qt uncheck it, so isChecked is
    // false and wasChecked true: the group is left alone and the check is set again below.
    // Clicking another item gives wasChecked false, and the other two lose their checks.
    if (!wasChecked)
        checkOneOf({Command("ACenterPItem1"), Command("ALeftPItem1"), Command("ARightPItem1")}, sender);
    sender->setChecked(true);
    // Choosing the alignment the title already has does not mark the chart as changed, though it
    // is still redrawn.
    if (chart->title.alignment != alignment)
        modified = true;
    chart->title.alignment = alignment;
    chart->changed();
}

// Pasting onto the chart the title was copied from is refused, as is pasting before anything was
// copied.
void TChart2DForm::PasteTitle() {
    ChartManager & charts = GetChartManager();
    ChartModel * chart = charts.GetCurrentChart();
    if (chart == nullptr || !copiedTitle.valid || copiedTitle.chartIndex == charts.GetCurrentChartIndex())
        return;
    // Only the index of the source chart was remembered, so the title is taken as it is now, not
    // as it was when copied. If no chart has that index any more, nothing is pasted.
    const ChartModel * source = charts.GetChart(copiedTitle.chartIndex);
    if (source == nullptr)
        return;
    // The whole title is assigned, with its font, frame, colours and visibility. Unlike the font
    // dialogs, pasting does not change the default title font.
    chart->title = source->title;
    modified = true;
    chart->changed();
}

// --- connecting ------------------------------------------------------------------------

void TChart2DForm::ConnectStylingCommands() {
    // The helpers below are captured by value because the handlers run long after this function
    // has returned. Capturing charts by reference refers to the manager itself, not to this local
    // name, so the manager has to live as long as the connections.
    ChartManager & charts = GetChartManager();
    auto current = [&charts]() { return charts.GetCurrentChart(); };
    auto redraw = [current]() {
        if (ChartModel * chart = current())
            chart->changed();
    };
    // A font dialog on \a font; confirmed: the settings' font \a index follows.
    auto editFont = [this, redraw](PLATFORM::FontRecord & font, int index) {
        if (!FontChooser::instance().execute(font))
            return false;
        keepChartFont(index, font);
        fontsChanged = true;
        modified = true;
        redraw();
        return true;
    };
    // The colour is edited in place and the redraw follows at once. Callers that pass a copy have
    // to write it back after a true result and redraw again, since the first redraw still saw the
    // old colour.
    auto editColour = [this, redraw](PLATFORM::TColor & colour) {
        if (!ColourChooser::instance().execute(colour))
            return false;
        modified = true;
        redraw();
        return true;
    };

    // The states of the Style menu depend on the current chart, so they are worked out anew
    // whenever the menu is about to show.
    if (QMenu * style = findChild<QMenu *>("StyleMain"))
        connect(style, &QMenu::aboutToShow, this, [this]() { StyleMainClick(); });
    ConnectCommand("ChartMItemClick", [this]() { EditChartStyle(); });
    ConnectCommand("BottomMAItemClick", [this]() { EditAxisFromStyleMenu(AxisKind::Bottom); });
    ConnectCommand("Left1MAItemClick", [this]() { EditAxisFromStyleMenu(AxisKind::Left); });
    ConnectCommand("Right1MAItemClick", [this]() { EditAxisFromStyleMenu(AxisKind::Right); });
    ConnectCommand("DepthMAItemClick", [this]() { EditAxisFromStyleMenu(AxisKind::Depth); });
    ConnectCommand("TitleMItemClick", [this]() { EditChartTitle(); });
    ConnectCommand("act_LegendDialogExecute", [this]() { EditLegend(); });
    // A first run while connecting, so the two items have the right state before the menu has ever
    // been opened.
    StyleMainClick();

    // axis popup
    ConnectCommand("AxStyleItem1Click", [this]() {
        // This handler also demands that the popup is still marked open; the other axis commands
        // check only the axis. EditAxisStyle then makes sure that the axis belongs to the current
        // chart.
        if (axisPopupOpen && axisHeld(GetChartManager(), popupAxis))
            EditAxisStyle(*popupAxis);
        axisPopupOpen = false;
        popupAxisIsDepth = false;
    });
    ConnectCommand("AxCharItem1Click", [this, editFont]() {
        if (axisHeld(GetChartManager(), popupAxis))
            editFont(popupAxis->labelFont, CChartFonts::AxisLabel);
        axisPopupOpen = false;
    });
    ConnectCommand("AxColorItem1Click", [this, editColour]() {
        // The pen's own colour is passed, not a copy, so the redraw inside editColour already
        // shows the new colour.
        if (axisHeld(GetChartManager(), popupAxis))
            editColour(popupAxis->axisPen.color);
        axisPopupOpen = false;
    });
    ConnectCommand("AxLineDialogItem1Click", [this]() {
        if (axisHeld(GetChartManager(), popupAxis))
            EditPen(popupAxis->axisPen, "Axis Line");
        axisPopupOpen = false;
    });
    ConnectCommand("AxisTitleItemClick", [this, redraw]() {
        // EditAxisTitle sets no flags, so a confirmed title is recorded here: its font becomes the
        // default for axis titles and the chart is marked as changed and redrawn.
        if (!axisHeld(GetChartManager(), popupAxis) || !EditAxisTitle(*popupAxis, popupAxisIsDepth))
            return;
        keepChartFont(CChartFonts::AxisTitle, popupAxis->titleFont);
        fontsChanged = true;
        modified = true;
        redraw();
    });
    ConnectCommand("AxTiCharItemClick", [this, editFont]() {
        if (axisHeld(GetChartManager(), popupAxis))
            editFont(popupAxis->titleFont, CChartFonts::AxisTitle);
        axisPopupOpen = false;
    });

    // the line-style items of both popups carry their names and checks
    auto nameItems = [this](const char * handler, const char * name) {
        // One handler can belong to several actions. With two nameless actions on one handler,
        // both get the name, but only the first is entered in m_actions; names and entries that
        // already exist are kept.
        auto range = m_handlerItems.equal_range(handler);
        for (auto it = range.first; it != range.second; ++it) {
            QAction * a = it->second;
            if (a->objectName().isEmpty())
                a->setObjectName(name);
            if (m_actions.find(name) == m_actions.end())
                m_actions[name] = a;
            // Qt shows a check mark only on a checkable action, so checkOneOf would have no
            // visible effect without this.
            a->setCheckable(true);
        }
    };
    for (std::size_t i = 0; i < ChartLineStyles::ItemCount; ++i) {
        const ChartLineStyles::Item & item = ChartLineStyles::item(i);
        nameItems(item.axisHandler, item.axisItem);
        nameItems(item.seriesHandler, item.seriesItem);
        // The index is captured by value so that each handler keeps its own style. sender() is
        // asked when the command runs, because Qt knows the sender only while a signal is being
        // delivered.
        ConnectCommand(item.axisHandler, [this, i]() { AxisLineStyleClick(i, qobject_cast<QAction *>(sender())); });
        ConnectCommand(item.seriesHandler,
                       [this, i]() { SeriesLineStyleClick(i, qobject_cast<QAction *>(sender())); });
    }
    // The alignment and frame handlers deduce the earlier state from the toggle that Qt makes
    // before the click arrives. That works only if these items are checkable before the first
    // click.
    for (const char * name : {"PointPointItem", "PointLineItem", "PointLPItem", "ACenterPItem1", "ALeftPItem1",
                              "ARightPItem1", "NoneFramePItem", "SingleFramePItem", "AdjustPItem1"})
        if (QAction * a = Command(name))
            a->setCheckable(true);

    // line and 3D-series popups
    auto seriesOf = [this](QObject * sender) {
        // A click from outside a popup throws, while a series that is gone gives null. Each
        // handler has to deal with the null itself.
        popupOrThrow(sender);
        return PopupSeries();
    };
    ConnectCommand("LineDialogMItemClick", [this, seriesOf, redraw]() {
        // The cast gives null both for a missing series and for one that is not a line, so the
        // dialog opens for line series only.
        if (auto * line = dynamic_cast<PLATFORM::LineSeries *>(seriesOf(sender()))) {
            TLineSeriesDialog dialog(nullptr, ModalRunner());
            modified |= dialog.Execute(*line);
            redraw();
        }
    });
    ConnectCommand("LineColorMItem1Click", [this, seriesOf, editColour, redraw]() {
        ChartSeries * series = seriesOf(sender());
        if (series == nullptr)
            return;
        // A copy is edited, so a cancelled dialog leaves the series as it was.
        PLATFORM::TColor colour = series->seriesColor;
        const bool line = dynamic_cast<PLATFORM::LineSeries *>(series) != nullptr;
        const bool contour = dynamic_cast<PLATFORM::ContourSeries *>(series) != nullptr;
        if (editColour(colour) && (line || contour)) {
            // Series colour and pen colour are set together so that they do not drift apart.
            series->seriesColor = colour;
            series->pen.color = colour;
            redraw();   // the chart shows the new colour at once
        }
    });
    ConnectCommand("PointDialogItemClick", [this, seriesOf, redraw]() {
        if (auto * line = dynamic_cast<PLATFORM::LineSeries *>(seriesOf(sender()))) {
            TPointStyleDialog dialog(nullptr, ModalRunner());
            modified |= dialog.Execute(*line, "");
            redraw();
        }
    });
    // Points and line are two separate switches, giving the three items: points only is (true,
    // false), line only is (false, true), both is (true, true). Each click sets both switches, so
    // nothing of the earlier choice remains.
    auto symbol = [this, seriesOf, redraw](bool points, bool line) {
        QAction * item = qobject_cast<QAction *>(sender());
        auto * series = dynamic_cast<PLATFORM::LineSeries *>(seriesOf(item));
        if (series == nullptr)
            return;
        series->pointer.visible = points;
        series->pen.visible = line;
        checkOneOf({Command("PointPointItem"), Command("PointLineItem"), Command("PointLPItem")}, item);
        modified = true;
        redraw();
    };
    ConnectCommand("PointPointItemClick", [symbol]() { symbol(true, false); });
    ConnectCommand("PointLineItemClick", [symbol]() { symbol(false, true); });
    ConnectCommand("PointLPItemClick", [symbol]() { symbol(true, true); });
    ConnectCommand("SerNameItemClick", [this, seriesOf, redraw]() {
        ChartSeries * series = seriesOf(sender());
        if (series == nullptr)
            return;
        // The dialog works on a copy of the title, which reaches the series only when confirmed.
        std::string title = series->title;
        TEditOneString dialog(nullptr, ModalRunner());
        if (!dialog.Execute(title))
            return;
        series->title = title;
        modified = true;
        redraw();
    });

    // title popup: only on a chart, from the title popup
    auto titleOf = [this, current](QObject * sender) -> PLATFORM::ChartTitle * {
        // Two conditions guard the title commands: the click has to come from the title popup, and
        // that popup has to belong to a chart view. Otherwise the handlers get null and do
        // nothing. The pointer leads into the current chart and is used only within the click.
        PLATFORM::PopupMenu & popup = popupOrThrow(sender);
        if (&popup != TitlePopup || qobject_cast<PLATFORM::ChartView *>(popup.popupComponent()) == nullptr)
            return nullptr;
        ChartModel * chart = current();
        return chart == nullptr ? nullptr : &chart->title;
    };
    ConnectCommand("DialogPItem1Click", [this, titleOf]() {
        // The title is asked for only as a check; EditChartTitle finds the current chart by
        // itself.
        if (titleOf(sender()) != nullptr)
            EditChartTitle();
    });
    ConnectCommand("CharPItem1Click", [this, titleOf, editFont]() {
        if (PLATFORM::ChartTitle * title = titleOf(sender()))
            editFont(title->font, CChartFonts::Title);
    });
    // The three items share one handler body, as TitleAlignmentClick tells them apart by the
    // sender's text.
    for (const char * handler : {"ACenterPItem1Click", "ALeftPItem1Click", "ARightPItem1Click"})
        ConnectCommand(handler, [this, titleOf]() {
            if (titleOf(sender()) != nullptr)
                TitleAlignmentClick(qobject_cast<QAction *>(sender()));
        });
    // A frame item: \a none for "&None", else "&Single".
    auto frameItem = [this, titleOf, redraw](bool none) {
        QAction * item = qobject_cast<QAction *>(sender());
        PLATFORM::ChartTitle * title = titleOf(item);
        if (title == nullptr)
            return;
        // Undoes the toggle in the same way as TitleAlignmentClick: an item unchecked by this
        // click was checked before, so the chart is not marked as changed and the check is put
        // back.
        const bool wasChecked = !item->isChecked();
        if (!wasChecked) {
            checkOneOf({Command("NoneFramePItem"), Command("SingleFramePItem")}, item);
            modified = true;
        }
        item->setChecked(true);
        if (none) {
            title->frame.visible = false;
            title->frame.style = PLATFORM::psClear;
        } else {
            title->frame.visible = true;
            // A frame that already has a style keeps it, for example a dashed one from the frame
            // dialog. Only after "&None", which sets psClear, does it start again as a solid black
            // line of width 1.
            if (title->frame.style == PLATFORM::psClear) {
                title->frame.style = PLATFORM::psSolid;
                title->frame.color = PLATFORM::clBlack;
                title->frame.width = 1;
            }
            title->transparent = false;
        }
        redraw();
    };
    ConnectCommand("NoneFramePItemClick", [frameItem]() { frameItem(true); });
    ConnectCommand("SingleFramePItemClick", [frameItem]() { frameItem(false); });
    ConnectCommand("FrameStylePItemClick", [this, titleOf]() {
        // EditPen marks the change and redraws, so nothing more is needed here.
        if (PLATFORM::ChartTitle * title = titleOf(sender()))
            EditPen(title->frame, "Chart Title");
    });
    ConnectCommand("BkgColorPItem1Click", [this, titleOf, editColour, redraw]() {
        PLATFORM::ChartTitle * title = titleOf(sender());
        if (title == nullptr)
            return;
        PLATFORM::TColor colour = title->color;
        if (editColour(colour)) {
            title->color = colour;
            // A transparent title would not show its background colour, so choosing one makes the
            // title opaque.
            title->transparent = false;
            redraw();   // the chart shows the new colour at once
        }
    });
    ConnectCommand("AdjustPItem1Click", [this, titleOf, redraw]() {
        if (PLATFORM::ChartTitle * title = titleOf(sender())) {
            // The value is flipped in the title itself and not read from the item's check mark, so
            // it does not matter whether the two agree.
            title->adjustFrame = !title->adjustFrame;
            modified = true;
            redraw();
        }
    });
    ConnectCommand("CopyTitleItemClick", [this, titleOf]() {
        if (titleOf(sender()) != nullptr) {
            // Only the chart's index is kept, not the title; PasteTitle fetches the title when it
            // is needed.
            copiedTitle.valid = true;
            copiedTitle.chartIndex = GetChartManager().GetCurrentChartIndex();
        }
    });
    ConnectCommand("DeleteTitleItemClick", [this, titleOf, redraw]() {
        if (PLATFORM::ChartTitle * title = titleOf(sender())) {
            // The title is only hidden and its text stays. When EditChartTitle is called next, the
            // hidden title gets the default font.
            title->visible = false;
            modified = true;
            redraw();
        }
    });

    // legend popup
    ConnectCommand("RemoveLegItemClick", [this, current, redraw]() {
        ChartModel * chart = current();
        if (chart == nullptr)
            return;
        chart->legend.visible = false;
        modified = true;
        // The legend's view command and this item have to follow the hidden legend, or the menus
        // would still show it as visible. The act_ViewLegend command has to exist here.
        Command("act_ViewLegend")->setChecked(false);
        SetCommandEnabled(Command("RemoveLegItem"), false);
        redraw();
    });
    ConnectCommand("LegendCharItemClick", [this, current, editFont]() {
        ChartModel * chart = current();
        // The popup test comes first, so a click from outside a popup throws even when there is no
        // chart.
        if (&popupOrThrow(sender()) == LegendPopup && chart != nullptr)
            editFont(chart->legend.font, CChartFonts::Legend);
    });

    // chart popup
    ConnectCommand("ChartStyleItemClick", [this]() {
        PLATFORM::PopupMenu & popup = popupOrThrow(sender());
        // As with the title commands, the popup has to belong to a chart view before the chart's
        // style may be edited.
        if (&popup == ChartPopup && qobject_cast<PLATFORM::ChartView *>(popup.popupComponent()) != nullptr)
            EditChartStyle();
    });
    ConnectCommand("ChartPasteTitleItemClick", [this]() { PasteTitle(); });
}
