// The mouse and the keys on the charts (drags of the legend, the title and
// text objects, arrow lines drawn and reshaped, the cut, the position and
// the cross-hair, popups and double-clicks), the text-object commands, the
// Paste submenu and the arrow deletion.

#include "post_processor/chart_window/TChart2DForm.h"

#include "platform/gui/ContourSeries.h"

#include <QResizeEvent>
#include <QAction>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

#include "platform/NumberText.h"
#include "platform/gui/ChartCanvas.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/Clipboard.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/PopupMenu.h"
#include "post_processor/chart_data/dialogs/CutChart.h"
#include "post_processor/chart_data/dialogs/TCutChartForm.h"
#include "post_processor/chart_model/AxisSetup.h"
#include "post_processor/chart_model/ChartSeriesError.h"
#include "post_processor/data/DimOutp.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/DataClipboard.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_window/ChartPopupStates.h"
#include "post_processor/chart_window/PasteMenuState.h"
#include "post_processor/styling/ColourChooser.h"
#include "post_processor/styling/RichTextFieldEditor.h"
#include "post_processor/styling/SystemDateTimeLocale.h"
#include "post_processor/styling/TAxisStyleDialog.h"
#include "post_processor/styling/TLegendDlgForm.h"
#include "post_processor/styling/TLineDlg.h"
#include "post_processor/styling/TTitleEditDlg.h"
#include "post_processor/styling/TextStyleCollection.h"

using PLATFORM::AxisKind;
using Mouse = ChartMouseStateMachine;

namespace {

/*! Hands the events of the chart views and the window's keys to the window. */
class ChartEventFilter : public QObject {
public:
    // The window is the filter's QObject parent, so Qt deletes the filter together with the window
    // and the reference kept here needs no owner of its own.
    explicit ChartEventFilter(TChart2DForm & window) : QObject(&window), m_window(window) {}

protected:
    // A true result ends the event here, a false one lets the watched object handle it as usual.
    // Both branches go to ChartViewEvent, which tells them apart by the view: a pointer for a
    // chart view, null for the window itself.
    bool eventFilter(QObject * watched, QEvent * event) override {
        if (auto * view = qobject_cast<PLATFORM::ChartView *>(watched))
            return m_window.ChartViewEvent(view, event);
        // Of the window's own events just the two key types are passed on. Its resize, paint and
        // mouse events go by untouched, so the null view seen by ChartViewEvent means a key event.
        if (watched == &m_window && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease))
            return m_window.ChartViewEvent(nullptr, event);
        return false;
    }

private:
    TChart2DForm & m_window;
};

// QRect counts its right and bottom edges as the last pixel inside: a rectangle at (10, 20) with
// 100 by 50 pixels becomes 10, 20, 109, 69. An empty rectangle is turned into a default
// SurfaceRect, so its odd edge values (right is left - 1 at width 0) do not reach the hit tests.
PLATFORM::SurfaceRect surfaceRect(const QRect & r) {
    if (r.isEmpty())
        return PLATFORM::SurfaceRect();
    return { r.left(), r.top(), r.right(), r.bottom() };
}

// Buttons beyond left and right, the side buttons of a mouse included, count as the middle one for
// the state machine.
Mouse::Button buttonOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton: return Mouse::Button::Left;
        case Qt::RightButton: return Mouse::Button::Right;
        default: return Mouse::Button::Middle;
    }
}

// The order matters where the areas of two axes overlap: axisAt keeps the last hit, so Bottom wins
// over Left, and the double-click tests the axes in this same order.
const AxisKind AXIS_ORDER[] = { AxisKind::Left, AxisKind::Right, AxisKind::Bottom, AxisKind::Top, AxisKind::Depth };

/*! The chart's depth axis can be hit: shown in a 3D view. */
bool hasDepthAxis(const PLATFORM::ChartModel & chart) {
    return chart.axis(AxisKind::Depth).visible && chart.view3D.view3D;
}

} // namespace

// Has to run before AttachChartView is called for a view, because that method looks up the event
// filter created here by its name. A view attached earlier would get no filter, and its mouse
// events would not reach the window.
void TChart2DForm::ConnectMouseCommands() {
    // commands that exist on the design and change nothing
    ConnectCommand("ContourPen3DMItemClick", []() {});
    ConnectCommand("ToolButton4Click", []() {});
    // The text commands dereference this style collection when they build their own editor, so it
    // has to exist before one of them can be triggered.
    RVStyle1 = std::make_shared<TextStyleCollection>();
    // the cut reads the data coordinates under the mouse from the view of its chart
    cutChart->SetCursorValues([this](const PLATFORM::ChartSeries & series, int x, int y, double & first,
                                     double & second) {
        // The view is looked up at each call instead of being captured, since the cut can move to
        // another chart after this function was set. Without a view the result is false and first
        // and second stay as the caller left them.
        PLATFORM::ChartView * view = ViewOf(cutChart->chart());
        return view != nullptr && TCutChartForm::cursorValues(*view)(series, x, y, first, second);
    });
    // and shows the cut in the stay-on-top "Cut Chart" window
    cutChart->SetWindowFactory(TCutChartForm::factory());
    // Created with the window as parent and named on the next line; the name is the link by which
    // AttachChartView finds the filter, so the two strings must stay equal.
    QObject * filter = new ChartEventFilter(*this);
    filter->setObjectName("ChartEventFilter");
    // The window filters its own events as well, which is how the keys left over by the chart
    // views arrive with a null view.
    installEventFilter(filter);
    ConnectCommand("act_AddTextExecute", [this]() { act_AddTextExecute(); });
    ConnectCommand("RVTEditItemClick", [this]() { RVTEditItemClick(); });
    ConnectCommand("RVTBackItemClick", [this]() { RVTBackItemClick(); });
    ConnectCommand("RVTNoneFrameItemClick", [this]() { RVTNoneFrameItemClick(); });
    ConnectCommand("RVTSingleFrameItemClick", [this]() { RVTSingleFrameItemClick(); });
    ConnectCommand("RVTFrameStyleItemClick", [this]() { RVTFrameStyleItemClick(); });
    ConnectCommand("RVTRelativePositionItemClick", [this]() { RVTRelativePositionItemClick(); });
    ConnectCommand("RVTCopyItemClick", [this]() { RVTCopyItemClick(); });
    ConnectCommand("RVTDeleteItemClick", [this]() { RVTDeleteItemClick(); });
    ConnectCommand("ChartPasteTextItem1Click", [this]() { ChartPasteTextItem1Click(); });
    ConnectCommand("Delete1Click", [this]() { Delete1Click(); });
    ConnectCommand("tbtn_IncludeArrowsClick", [this]() { tbtn_IncludeArrowsClick(); });
    // "Paste Chart" does nothing beyond being offered.
    ConnectCommand("ChartPasteChartItem1Click", []() {});

    // the Paste submenus are set up as they open
    for (const char * menuName : { "ChartPasteItem1", "ChartPasteMain" }) {
        // A menu that the design does not hold is skipped, so the loop works with one of the two
        // menus or with none.
        QMenu * menu = findChild<QMenu *>(menuName);
        if (menu == nullptr)
            continue;
        // aboutToShow is emitted before the menu appears, so the entries are enabled or greyed
        // from the clipboard state of this moment and not from the last time the menu was open.
        connect(menu, &QMenu::aboutToShow, this, [this]() { ChartPasteItem1Click(); });
    }
}

void TChart2DForm::AttachChartView(PLATFORM::ChartView & view) {
    // Just the direct children are searched, as the filter is a direct child of the window; this
    // leaves out equally named objects deeper in the tree. Installing the same filter on many
    // views is fine, the watched object tells them apart.
    if (QObject * filter = findChild<QObject *>("ChartEventFilter", Qt::FindDirectChildrenOnly))
        view.installEventFilter(filter);
    // Without tracking, Qt sends move events only while a button is held, and the position in the
    // status bar and the cross-hair would stand still between drags.
    view.setMouseTracking(true);
    // Strong focus lets a view take the focus by click and by Tab. A key that the view ignores
    // then travels up to its parents and so reaches the window's filter.
    view.setFocusPolicy(Qt::StrongFocus);
    PLATFORM::ChartModel * chart = view.model();
    if (chart == nullptr)
        return;
    // The overlay runs on each drawing of the chart. It captures the chart and not its index,
    // because indexes shift when charts are added or deleted; the index is looked up anew and a
    // chart that the manager no longer knows draws nothing here.
    chart->addOverlay([this, chart](PLATFORM::ChartCanvas & canvas) {
        ChartManager & charts = GetChartManager();
        const int index = charts.FindChart(chart);
        if (index < 0)
            return;
        ChartInfos & record = charts.GetChartInfos(index);
        PLATFORM::DrawingSurface & surface = canvas.surface();
        // only the selected arrow of the current chart shows its marks
        const bool current = index == charts.GetCurrentChartIndex();
        const std::vector<TArrowLines> & arrows = record.GetArrowLines();
        // every arrow is drawn: its visible flag tells whether the head is
        // shown, and a hidden head has the sizes 0, so the shaft stays
        for (std::size_t i = 0; i < arrows.size(); ++i) {
            // The selection lives in arrowEdit as one index, without a chart. It therefore counts
            // for the current chart alone; otherwise arrow 2 of each chart would show its marks at
            // once.
            const bool marked = current && arrowEdit.arrowSelected && static_cast<int>(i) == arrowEdit.selectedArrow;
            // When the stored flag already agrees with the selection the arrow is drawn directly.
            // Otherwise a copy with the right flag is drawn, so that painting does not change the
            // chart's record.
            if (arrows[i].selected == marked) {
                arrows[i].Draw(surface);
                continue;
            }
            TArrowLines shown = arrows[i];
            shown.selected = marked;
            shown.Draw(surface);
        }
        // The text objects are painted after the arrows and so cover them where they overlap.
        for (std::size_t i = 0; i < record.GetTextFieldCount(); ++i)
            record.GetTextField(i).Paint(surface);
        // From here on come the line being dragged and the cross-hair, which follow the mouse on
        // the current chart and are not part of the record.
        if (!current)
            return;
        PLATFORM::SurfacePoint from, to;
        // The arrows and text objects may have left a pen of their own on the surface, so it is
        // set back to the default before the helper lines are drawn.
        surface.pen = PLATFORM::DrawingSurface::Pen();
        if (mouseState.RubberLine(from, to))
            surface.line(from, to);
        if (showCross) {
            // The lines of the cross end at the edges of the plot area, while crossPosition itself
            // is the mouse position in pixels of the view, as ChartMouseMove stored it.
            const PLATFORM::SurfaceRect plot = canvas.plotRect();
            surface.line({ plot.left, crossPosition.y() }, { plot.right, crossPosition.y() });
            surface.line({ crossPosition.x(), plot.top }, { crossPosition.x(), plot.bottom });
        }
    });
}

// --- mouse ------------------------------------------------------------------------

namespace {

// Collects what the state machine needs to know about the view under the mouse, so that the
// machine itself needs no window. It is built anew for each event because the rectangles, the size
// and the record can change between two of them. A chart the manager does not know yields the
// Scene as it is constructed, with none of its fields filled.
Mouse::Scene sceneOf(TChart2DForm & window, PLATFORM::ChartView & view) {
    Mouse::Scene scene;
    PLATFORM::ChartModel * chart = view.model();
    ChartManager & charts = window.GetChartManager();
    const int index = charts.FindChart(chart);
    if (index < 0)
        return scene;
    scene.record = &charts.GetChartInfos(index);
    scene.chart = chart;
    scene.legendRect = surfaceRect(view.legendRect());
    scene.titleRect = surfaceRect(view.titleRect());
    // A cut running on another chart does not count: the mouse keeps its normal meaning on each
    // chart except the one being cut.
    scene.cutActive = window.cutChart->isActive() && window.cutChart->chart() == chart;
    scene.width = view.width();
    scene.height = view.height();
    return scene;
}

/*! The axis of \a chart whose area holds (x, y), the last one hit winning;
    in a 3D view the axes on the box's edges. */
bool axisAt(const PLATFORM::ChartView & view, const PLATFORM::ChartModel & chart, int x, int y, AxisKind & hit) {
    // In 3D the view does the whole test and writes the axis into hit; the areas computed below
    // hold for the flat chart only.
    if (chart.view3D.view3D)
        return view.axis3DAt(QPoint(x, y), hit) != PLATFORM::Chart3DHits::AxisPart::None;
    bool found = false;
    // The loop goes on after a hit on purpose of the "last one wins" rule, so no break belongs
    // here. When nothing is hit, hit keeps the value the caller gave it.
    for (AxisKind kind : AXIS_ORDER) {
        if (kind == AxisKind::Depth && !hasDepthAxis(chart))
            continue;
        AxisGeometry g;
        AxisSetup::FillAxisGeometry(chart.axis(kind), kind, g);
        if (AxisSetup::HitAxisArea(x, y, g)) {
            hit = kind;
            found = true;
        }
    }
    return found;
}

/*! Moves the chart's ranges by a drag of (dx, dy) pixels. */
void pan(PLATFORM::ChartView & view, PLATFORM::ChartModel & chart, int dx, int dy) {
    // The depth axis is left out, since a drag in the flat view has no direction for it. An axis
    // that the view lacks or does not show keeps its range.
    for (AxisKind kind : { AxisKind::Left, AxisKind::Right, AxisKind::Bottom, AxisKind::Top }) {
        QCPAxis * axis = view.plotAxis(kind);
        if (axis == nullptr || !axis->visible())
            continue;
        const bool horizontal = kind == AxisKind::Bottom || kind == AxisKind::Top;
        // The horizontal axes follow dx, the vertical ones dy. A purely horizontal drag thus
        // leaves the ranges of Left and Right untouched, without even rounding errors from a
        // conversion there and back.
        const int d = horizontal ? dx : dy;
        if (d == 0)
            continue;
        const QCPRange range = axis->range();
        // The ends are shifted in pixels and converted back, which is right for logarithmic axes
        // too. Example: a range of 0 to 10 over 100 pixels and a drag of 20 to the right give -2
        // to 8, so the curve moves along with the mouse. On a vertical axis pixels grow downwards,
        // so 20 down gives 2 to 12.
        const double lower = axis->pixelToCoord(axis->coordToPixel(range.lower) - d);
        const double upper = axis->pixelToCoord(axis->coordToPixel(range.upper) - d);
        // A conversion that leaves the range of numbers gives infinity or NaN; such an axis is
        // skipped and keeps its old range while the others still move.
        if (!std::isfinite(lower) || !std::isfinite(upper))
            continue;
        // The smaller value is passed as the minimum whatever the direction of the axis, so the
        // range handed to the model is in order.
        chart.axis(kind).setMinMax(std::min(lower, upper), std::max(lower, upper));
    }
    // Reported once after the loop, so that one drag step gives one notification and not one per
    // axis.
    chart.changed();
}

} // namespace

// Central entry for the filter. It returns true in two cases, the handled Ctrl+C and an error that
// was shown; otherwise false, so the view still gets its own processing of the event.
bool TChart2DForm::ChartViewEvent(PLATFORM::ChartView * view, QEvent * event) {
    // Handlers further down report bad states by throwing. Exceptions must not pass through Qt's
    // event loop, so they are caught here and shown as a message.
    try {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseMove:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick: {
                // The model can be null as well as the view, and the mouse handlers below
                // dereference it without asking again.
                if (view == nullptr || view->model() == nullptr)
                    return false;
                auto * mouse = static_cast<QMouseEvent *>(event);
                // The position is relative to the view and rounded to whole pixels, the unit in
                // which the rectangles and the hit tests work.
                const QPoint at = mouse->position().toPoint();
                if (event->type() == QEvent::MouseButtonPress)
                    ChartMouseDown(*view, mouse->button(), mouse->modifiers(), at.x(), at.y());
                else if (event->type() == QEvent::MouseMove)
                    ChartMouseMove(*view, at.x(), at.y());
                else if (event->type() == QEvent::MouseButtonRelease)
                    ChartMouseUp(*view, mouse->button(), at.x(), at.y());
                else
                    Chart2DDblClick(*view, at.x(), at.y());
                return false;
            }
            case QEvent::KeyPress: {
                if (view != nullptr)
                    return false;   // the window gets the keys its views leave
                auto * key = static_cast<QKeyEvent *>(event);
                // Holding the keys down sends repeated presses; the chart is copied for the first
                // of them and not again for the repeats.
                if (key->key() == Qt::Key_C && (key->modifiers() & Qt::ControlModifier) && !key->isAutoRepeat()) {
                    Command("act_CopyChart")->trigger();    // nothing while the command is off
                    return true;
                }
                return false;
            }
            case QEvent::KeyRelease: {
                if (view != nullptr)
                    return false;
                auto * key = static_cast<QKeyEvent *>(event);
                // A held key also sends a release for each repeat. Skipping these means one page
                // step per key stroke, taken when the key is really let go.
                if (key->isAutoRepeat())
                    return false;
                HandleChartKey(key->key(), key->modifiers());
                return false;
            }
            case QEvent::Resize: {
                // the current chart's view has its new size: relative
                // objects follow it (the window's resize comes before)
                if (view != nullptr && view->model() != nullptr &&
                    view->model() == GetChartManager().GetCurrentChart()) {
                    // The size comes from the event and is passed on, so the objects are placed by
                    // the new size and not by one stored in the chart before.
                    const QSize size = static_cast<QResizeEvent *>(event)->size();
                    PlaceRelativeObjects(size.width(), size.height());
                }
                return false;
            }
            default:
                return false;
        }
    }
    catch (const std::exception & e) {
        // The error may have struck in the middle of a drag. The state is dropped before the
        // message box opens, as the box can swallow the button's release and the drag would
        // otherwise go on afterwards.
        mouseState.Reset();
        m_boxes->messageDlg(e.what(), PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        return true;
    }
}

void TChart2DForm::ChartMouseDown(PLATFORM::ChartView & view, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                                  int x, int y) {
    // While this chart is being cut, a left click belongs to the cut and the check boxes are not
    // asked. A cut on another chart does not block them.
    if (button == Qt::LeftButton && !(cutChart->isActive() && cutChart->chart() == view.model())) {
        // a click on a legend check box switches its series on or off
        const int index = view.legendCheckBoxAt(QPoint(x, y));
        // A negative index stands for no check box hit. The upper bound is checked too, because
        // the index is used on the model's series right below.
        if (index >= 0 && static_cast<std::size_t>(index) < view.model()->seriesCount()) {
            // The click is used up by the check box: the state is cleared and the method returns
            // before Press, so no drag of the legend starts underneath it.
            mouseState.Reset();
            PLATFORM::ChartSeries & series = view.model()->series(static_cast<std::size_t>(index));
            series.active = !series.active;
            SetModified();
            view.model()->changed();
            return;
        }
    }
    // The machine decides what the press means and the window carries it out. The effects are
    // flags and not calls, so their order is fixed here: first the finished cut is kept, then the
    // new line is drawn, then the view is repainted.
    const Mouse::Scene scene = sceneOf(*this, view);
    const Mouse::Effects effects =
        mouseState.Press(buttonOf(button), (shift & Qt::ControlModifier) != 0, x, y, scene);
    if (effects.keepCut)
        KeepCut();
    // The cut is asked again because KeepCut, just above, creates a chart and shows a message box,
    // and the cut need not be running any more after that.
    if (effects.drawCutLine && cutChart->isActive())
        cutChart->DrawCutLine(x, y, false);
    if (effects.repaint)
        view.replot();
}

void TChart2DForm::ChartMouseMove(PLATFORM::ChartView & view, int x, int y) {
    PLATFORM::ChartModel & chart = *view.model();
    const Mouse::Scene scene = sceneOf(*this, view);
    // Unlike press and release, a move carries no button; the machine knows from the earlier press
    // what is being dragged. panningAllowed tells it whether a drag may shift the axes at all.
    const Mouse::Effects effects = mouseState.Move(x, y, scene, panningAllowed);
    // The machine gives the distance in pixels; pan turns it into ranges for each visible axis.
    if (effects.panX != 0 || effects.panY != 0)
        pan(view, chart, effects.panX, effects.panY);
    if (showPosition) {
        // The coordinates are read on the axes of the first series, so a chart whose first series
        // hangs on the right axis shows the values of that axis. A chart without series falls back
        // to Bottom and Left.
        const PLATFORM::ChartSeries * first = chart.seriesCount() > 0 ? &chart.series(0) : nullptr;
        const QCPAxis * h = view.plotAxis(first != nullptr ? first->horizAxis : AxisKind::Bottom);
        const QCPAxis * v = view.plotAxis(first != nullptr ? first->vertAxis : AxisKind::Left);
        // Both axes are needed for the text; if one is missing, the status bar keeps what it
        // showed.
        if (h != nullptr && v != nullptr)
            SetStatusText(1, "x= " + PLATFORM::FloatToStrF(h->pixelToCoord(x), PLATFORM::ffGeneral, 4, 2) +
                                 " y= " + PLATFORM::FloatToStrF(v->pixelToCoord(y), PLATFORM::ffGeneral, 4, 2));
    }
    bool repaint = effects.repaint;
    // The overlay added in AttachChartView draws the cross from crossPosition, so each move has to
    // force a repaint, even when the state machine asks for none.
    if (showCross) {
        crossPosition = QPoint(x, y);
        repaint = true;
    }
    // The last argument is true for a move and false for the press in ChartMouseDown and for the
    // redrawing after Insert.
    if (effects.drawCutLine && cutChart->isActive())
        cutChart->DrawCutLine(x, y, true);
    // A queued replot merges the many moves of a fast drag into one drawing when the event loop is
    // reached again. An immediate one, as used for press and release, would let the drawing lag
    // behind the mouse.
    if (repaint)
        view.replot(QCustomPlot::rpQueuedReplot);
}

// Ends drags and opens at most one popup. Axes are tested first, then the state machine has its
// say for arrows and text objects, then come legend, title, line or field, and at last the chart
// itself. The order decides which popup appears where areas overlap.
void TChart2DForm::ChartMouseUp(PLATFORM::ChartView & view, Qt::MouseButton button, int x, int y) {
    PLATFORM::ChartModel & chart = *view.model();
    view.setFocus();
    // A chart without data gets no popup and ends no drag: whatever the press started is dropped.
    if (dataManager.GetDataOfChart(&chart) == nullptr) {
        mouseState.Reset();
        return;
    }
    const Mouse::Scene scene = sceneOf(*this, view);
    AxisKind axis = AxisKind::Left;
    bool axisPopupShown = false;
    // The axis test comes before Release, which is told the result through axisPopupShown. That
    // way the state machine learns that this click already has its popup.
    if (button == Qt::RightButton && axisAt(view, chart, x, y, axis)) {
        // The axis found by the hit test is handed over before the popup opens, so that the
        // popup's commands work on the axis that was clicked.
        PrepareAxisPopup(axis == AxisKind::Depth, &chart.axis(axis));
        OpenChartPopup(*AxisPopup, &view, view, x, y);
        axisPopupShown = true;
        // The titles are stored only when the chart has exactly one data series, as with several
        // of them a title could not be assigned to one. Kind 1 goes to the line variant, 2 to 5 to
        // the field variant, and a kind outside 1 to 5 throws and ends as a message in
        // ChartViewEvent.
        if (ChartSeriesHelpers::GetDataSeriesCount(chart) == 1) {
            const PLATFORM::ChartSeries * series = ChartSeriesHelpers::GetDataSeries(chart, 0);
            const int kind = ChartSeriesHelpers::GetChartKind(chart);
            if (kind == 1)
                StoreLineAxisTitles(series, chart);
            else if (kind >= 2 && kind <= 5)
                StoreFieldAxisTitles(series, chart);
            else
                throw ChartSeriesError("Unknown Series");
        }
    }
    // Called after a right click on an axis too, so that the state begun by the press is closed in
    // each case.
    const Mouse::Effects effects =
        mouseState.Release(buttonOf(button), x, y, scene, axisPopupShown, panningAllowed);
    if (effects.modified)
        SetModified();
    if (effects.repaint)
        view.replot();
    if (effects.popup == Mouse::Popup::None)
        return;
    ChartInfos & record = *scene.record;
    if (effects.popup == Mouse::Popup::Arrows) {
        OpenChartPopup(*PopupArrowLines, &view, view, x, y);
        return;
    }
    if (effects.popup == Mouse::Popup::Text) {
        const TRVTField & field = record.GetTextField(static_cast<std::size_t>(effects.textIndex));
        // The index of the text object travels in the popup's tag. The commands of this popup read
        // it back, through poppedField or directly, so it must be set before the popup opens.
        RichViewTextPopup->setTag(effects.textIndex);
        Command("RVTNoneFrameItem")->setChecked(!field.frameVisible);
        Command("RVTSingleFrameItem")->setChecked(field.frameVisible);
        Command("RVTRelativePositionItem")->setChecked(field.relativePosition);
        OpenChartPopup(*RichViewTextPopup, &view, view, x, y);
        return;
    }
    // the legend, the title and the series have popups of their own
    const QPoint at(x, y);
    const int kind = ChartSeriesHelpers::GetChartKind(chart);
    // From here the first area that holds the point wins and returns. The legend is asked before
    // the title, and both before the series lying behind them.
    if (chart.legend.visible && view.legendRect().contains(at)) {
        SetCommandEnabled(Command("RemoveLegItem"), chart.legend.visible);
        OpenChartPopup(*LegendPopup, &view, view, x, y);
        return;
    }
    if (chart.title.visible && view.titleRect().contains(at)) {
        // Only checkable actions can show a tick, so the three items are made checkable first. The
        // numbers are not in reading order: 0 is left, 1 is right and 2 is the centre.
        Command("ALeftPItem1")->setCheckable(true);
        Command("ARightPItem1")->setCheckable(true);
        Command("ACenterPItem1")->setCheckable(true);
        Command("ALeftPItem1")->setChecked(chart.title.alignment == 0);
        Command("ARightPItem1")->setChecked(chart.title.alignment == 1);
        Command("ACenterPItem1")->setChecked(chart.title.alignment == 2);
        for (const char * name : { "AdjustPItem1", "NoneFramePItem", "SingleFramePItem" })
            Command(name)->setCheckable(true);
        Command("AdjustPItem1")->setChecked(chart.title.adjustFrame);
        Command("NoneFramePItem")->setChecked(!chart.title.frame.visible);
        Command("SingleFramePItem")->setChecked(chart.title.frame.visible);
        OpenChartPopup(*TitlePopup, &view, view, x, y);
        return;
    }
    const bool allowAll = single::KurvexGlobals::instance()->options().AllowAll;
    if (kind == 1) {
        const int index = view.lineSeriesAt(at);
        if (index >= 0) {
            PLATFORM::ChartSeries & series = chart.series(static_cast<std::size_t>(index));
            // A line that belongs to no data set gets no popup, not even the chart's: the method
            // returns instead of going on.
            const DimOutp * data = dataManager.GetDataOfSeriesOnly(&series);
            if (data == nullptr)
                return;
            // A pen with the clear style draws nothing and is recorded as hidden. SymbolItem right
            // below looks at pen.visible alone and would otherwise tick an item that has a line.
            if (series.pen.style == PLATFORM::psClear)
                series.pen.visible = false;
            // All items of both groups are cleared first, and then one for the symbols and one for
            // the line style is ticked. Without the clearing, the ticks of the series clicked
            // before would stay.
            for (const char * name : { "PointLPItem", "PointPointItem", "PointLineItem", "ClearItem", "DottedItem",
                                       "DashItem", "DashDotItem", "DashDotDotItem", "SolidItem1", "SolidItem2",
                                       "SolidItem3" }) {
                Command(name)->setCheckable(true);
                Command(name)->setChecked(false);
            }
            Command(ChartPopupStates::SymbolItem(series.pointer.visible, series.pen.visible))->setChecked(true);
            Command(ChartPopupStates::LineStyleItem(series.pen))->setChecked(true);
            SetCommandEnabled(Command("UpdateDataItem"),
                              ChartPopupStates::UpdateEnabled(allowAll, data->updateStatus()));
            // The last remaining line of a chart cannot be cleared by this item.
            SetCommandEnabled(Command("ClearLineItem"), !IsSingleSeriesChart(chart));
            // the line popup's commands work on this series
            LinePopup->setProperty("seriesIndex", index);
            // The series is recorded before the popup opens, because the commands run later and
            // have no other way to learn which line was clicked.
            SetPopupSeries(&series);
            OpenChartPopup(*LinePopup, nullptr, view, x, y);
            return;
        }
    }
    else if (kind >= 2 && kind <= 5
             && (chart.view3D.view3D ? view.onBox3D(at) : view.axisRect()->rect().contains(at))) {
        // A field chart is represented by its first data series, wherever in the plot the click
        // was.
        PLATFORM::ChartSeries * series = ChartSeriesHelpers::GetDataSeries(chart, 0);
        const DimOutp * data = series != nullptr ? dataManager.GetDataOfSeriesOnly(series) : nullptr;
        // Without data the branch does not return but goes on to the chart popup, which makes the
        // same test again for the first series.
        if (data != nullptr) {
            SetCommandEnabled(Command("UpdateData3DMItem"),
                              ChartPopupStates::UpdateEnabled(allowAll, data->updateStatus()));
            SetPopupSeries(series);
            // "Contour Pen" only on a contour (it changes nothing)
            SetCommandEnabled(Command("ContourPen3DMItem"), dynamic_cast<PLATFORM::ContourSeries *>(series) != nullptr);
            OpenChartPopup(*Series3DPopup, &view, view, x, y);
            return;
        }
    }

    // the chart popup
    const PLATFORM::ChartSeries * first = ChartSeriesHelpers::GetDataSeries(chart, 0);
    const DimOutp * firstData = first != nullptr ? dataManager.GetDataOfSeriesOnly(first) : nullptr;
    // The chart popup's entries depend on the kind of the first data set, so without one it is not
    // opened.
    if (firstData == nullptr)
        return;
    // The state of the chart is gathered into plain values and ForChart decides from them, which
    // keeps the rules for the entries in one place. Here the result is merely applied to the
    // commands.
    ChartPopupStates::ChartInputs in;
    in.chartKind = kind;
    in.firstDataKind = firstData->outputType();
    in.profileLineChart = IsProfileLineChart(chart);
    in.view3D = chart.view3D.view3D;
    in.rangeSelected = dataManager.IsRangeSelected(chart);
    in.hasBackImage = !chart.backImage.picture.isNull();
    in.pasteOffered = false;
    {
        // The submenu's entries are set up now, although it is not open yet: this also sets the
        // enabled state of ChartPasteItem1, which the next line reads. Without the call that state
        // would be the one from the last opening.
        ChartPasteItem1Click();
        in.pasteOffered = Command("ChartPasteItem1")->isEnabled();
    }
    const ChartPopupStates::ChartItems items = ChartPopupStates::ForChart(in);
    SetCommandEnabled(Command("TimePointChartItem"), items.film);
    Command("View3DItem")->setChecked(items.view3D);
    SetCommandEnabled(Command("act_AddData"), items.addData);
    // The cut commands are hidden where they do not apply, while the others are greyed.
    Command("act_CutChartX")->setVisible(items.cutVisible);
    Command("act_CutChartY")->setVisible(items.cutVisible);
    SetCommandEnabled(Command("ChSeriesItem"), items.changeType);
    SetCommandEnabled(Command("SelectWholeRangeChartItem"), items.selectRange);
    SetCommandEnabled(Command("act_BackgroundImageDelete"), items.backImage);
    SetCommandEnabled(Command("act_BackgroundImageOptions"), items.backImage);
    // Overwrites the state that ChartPasteItem1Click set a few lines above, so the decision of
    // ForChart is the one that counts.
    Command("ChartPasteItem1")->setEnabled(items.paste);
    OpenChartPopup(*ChartPopup, &view, view, x, y);
}

void TChart2DForm::OpenChartPopup(PLATFORM::PopupMenu & popup, QWidget * component, PLATFORM::ChartView & view,
                                  int x, int y) {
    // A null component stands for the view itself. When prepare refuses, no menu is opened.
    if (!popup.prepare(component != nullptr ? component : &view))
        return;
    // The position is turned from view to screen coordinates. A click at (100, 50) opens the menu
    // at (104, 50) of the view, which keeps its left edge beside the pointer.
    popup.popup(view.mapToGlobal(QPoint(x + 4, y)));
}

// Turns the present cut into a chart of its own and lets the cut go on. Called from a press that
// asks for it and from the Insert key; without a running cut it does nothing.
void TChart2DForm::KeepCut() {
    if (!cutChart->isActive())
        return;
    // The data id has to be read before StartNewCutData on the next line. In the other order the
    // chart would be created from the new data set and not from the cut just seen.
    CreateLineChart(cutChart->cutDataId(), false, 4);
    cutChart->StartNewCutData();
    PLATFORM::MessageBoxRequest box;
    box.type = PLATFORM::MsgDlgType::Information;
    box.text = "Chart created";
    m_boxes->show(box);
}

void TChart2DForm::Chart2DDblClick(PLATFORM::ChartView & view, int x, int y) {
    PLATFORM::ChartModel & chart = *view.model();
    const QPoint at(x, y);
    // Qt sends press and release before a double-click. What they started is dropped, since the
    // dialogs opened below take over the mouse.
    mouseState.Reset();
    // The title comes first and ends the search, so a double-click there works even on a chart
    // whose kind would be refused below.
    if (chart.title.visible && view.titleRect().contains(at)) {
        EditChartTitle();
        return;
    }
    const int kind = ChartSeriesHelpers::GetChartKind(chart);
    // The kinds 1 (lines) and 2 to 5 (fields) are known; anything else ends here as an error
    // message through ChartViewEvent.
    if (kind < 1 || kind > 5)
        throw ChartSeriesError("Unknown Series");
    if (kind == 1) {
        // a double-click on a line edits its pen
        const int index = view.lineSeriesAt(at);
        // A double-click that misses the lines is not finished: it goes on to the axes and the
        // legend like one on a field chart.
        if (index >= 0) {
            PLATFORM::ChartSeries & series = chart.series(static_cast<std::size_t>(index));
            // The dialog starts from the colour the line is drawn in (its
            // pen's, or the series colour for a pen without one of its own),
            // so that a pen and a series colour that came apart cannot show
            // another colour than the chart; OK makes both the chosen one,
            // Cancel leaves the line as it was.
            const PLATFORM::ChartPen before = series.pen;
            series.pen.color = series.penColor();
            if (EditPen(series.pen, series.title))
                series.seriesColor = series.pen.color;
            else
                series.pen = before;
            // Reported after Cancel as well, because the pen was changed for the dialog and has
            // just been put back.
            chart.changed();
            return;
        }
    }
    const PLATFORM::ChartSeries * first = ChartSeriesHelpers::GetDataSeries(chart, 0);
    if (first == nullptr || dataManager.GetDataOfSeriesOnly(first) == nullptr)
        return;
    const std::size_t count = ChartSeriesHelpers::GetDataSeriesCount(chart);
    // Axis titles are stored with the data only if they belong to one data series clearly. A
    // profile line chart may have two of them; three series, or two in another chart, keep their
    // titles in the chart alone.
    const bool single = count == 1 || (count == 2 && IsProfileLineChart(chart));
    auto storeTitles = [&]() {
        if (kind == 1)
            StoreLineAxisTitles(first, chart);
        else
            StoreFieldAxisTitles(first, chart);
    };
    // The redraw is done in both outcomes of the dialog, while the titles are stored only after an
    // accepted change.
    const auto onLabels = [&](AxisKind axisKind) {
        if (EditAxisStyle(chart.axis(axisKind)) && single)
            storeTitles();
        chart.changed();
    };
    const auto onTitle = [&](AxisKind axisKind) {
        // The top axis has no title to edit: the test for it comes first, so no dialog opens. The
        // second argument tells the dialog whether it deals with the depth axis.
        if (axisKind != AxisKind::Top && EditAxisTitle(chart.axis(axisKind), axisKind == AxisKind::Depth))
            SetModified();
        if (modified && single)
            storeTitles();
        chart.changed();
    };
    if (chart.view3D.view3D) {
        // the axes lie on the box's edges, the labels and titles beside them
        AxisKind axisKind = AxisKind::Left;
        // The view names both the part and the axis. Labels and the axis line open the style
        // dialog, the title opens its own; with no part hit, axisKind keeps its start value and is
        // not used.
        const PLATFORM::Chart3DHits::AxisPart part = view.axis3DAt(at, axisKind);
        if (part == PLATFORM::Chart3DHits::AxisPart::Labels || part == PLATFORM::Chart3DHits::AxisPart::Line)
            onLabels(axisKind);
        else if (part == PLATFORM::Chart3DHits::AxisPart::Title)
            onTitle(axisKind);
    }
    else {
        for (AxisKind axisKind : AXIS_ORDER) {
            if (axisKind == AxisKind::Depth && !hasDepthAxis(chart))
                continue;
            AxisGeometry g;
            // The geometry is computed inside the loop for each axis, so it also takes in what a
            // dialog opened for an earlier axis has changed.
            AxisSetup::FillAxisGeometry(chart.axis(axisKind), axisKind, g);
            if (AxisSetup::HitAxisLabels(x, y, g))
                onLabels(axisKind);
            else if (AxisSetup::HitAxisTitle(x, y, g))
                onTitle(axisKind);
        }
    }
    // Tested after the axes in the flat and in the 3D view alike.
    if (chart.legend.visible && view.legendRect().contains(at)) {
        EditLegend();
        // The legend dialog can switch the legend off, so the tick of the view command is brought
        // in line with the chart afterwards.
        Command("act_ViewLegend")->setChecked(chart.legend.visible);
        chart.changed();
    }
}

// Passes the choice to the state machine together with the current chart's record, or null if
// there is no current chart. The view is repainted in either case, since an earlier selection may
// have vanished; -1 is used by HandleChartKey to select nothing.
bool TChart2DForm::SelectArrow(int index) {
    ChartManager & charts = GetChartManager();
    ChartInfos * record = charts.HasCurrentChart() ? &charts.GetCurrentChartInfos() : nullptr;
    const bool selected = mouseState.SelectArrow(record, index);
    if (PLATFORM::ChartView * view = ViewOf(charts.GetCurrentChart()))
        view->replot();
    return selected;
}

int TChart2DForm::SelectArrowCallback(int index, void * window) {
    // the dialogs hand back the window they were given as their owner widget
    auto * form = qobject_cast<TChart2DForm *>(static_cast<QObject *>(window));
    return form != nullptr ? form->SelectArrow(index) : 0;
}

// --- keys ---------------------------------------------------------------------------

void TChart2DForm::HandleChartKey(int key, Qt::KeyboardModifiers) {
    // Called on the release of a key, and only for keys that the focused view has left to the
    // window.
    ChartManager & charts = GetChartManager();
    const int count = static_cast<int>(charts.GetChartCount());
    const int current = charts.GetCurrentChartIndex();
    // Paging needs at least two charts. With 3 charts and index 2 current, Page Down finds no
    // target, Up leads to 1 and Home to 0; there is no wrapping from the last chart to the first.
    if (count > 1) {
        int target = -1;
        if ((key == Qt::Key_PageUp || key == Qt::Key_Up) && current > 0)
            target = current - 1;
        else if ((key == Qt::Key_PageDown || key == Qt::Key_Down) && current < count - 1)
            target = current + 1;
        else if (key == Qt::Key_End)
            target = count - 1;
        else if (key == Qt::Key_Home)
            target = 0;
        // End on the last chart and Home on the first give the current index; they are left out so
        // that the chart is not set again and the selected arrow stays selected.
        if (target >= 0 && target != current) {
            // The selection has to go before the chart changes: the index means an arrow of the
            // old chart, and afterwards it would mark one with the same number in the new chart.
            SelectArrow(-1);
            SetCurrentChart(charts.GetChart(target));
        }
    }
    // Fetched after the paging, so that the rest of the method works on the chart now shown.
    PLATFORM::ChartModel * chart = charts.GetCurrentChart();
    PLATFORM::ChartView * view = ViewOf(chart);
    if ((key == Qt::Key_Delete || key == Qt::Key_Clear) && mouseState.ArrowSelected())
        Delete1Click();
    else if (key == Qt::Key_Escape) {
        // Toggle ends the running cut, after which the window's commands are made available again.
        if (cutChart->isActive()) {
            cutChart->Toggle();
            SetCommandsEnabled(true);
        }
        // Escape also switches the cross-hair off, with or without a cut. The menu item's tick is
        // set by hand because the flag was not changed through it.
        showCross = false;
        Command("mni__ShowCross")->setChecked(false);
        if (chart != nullptr)
            chart->changed();
    }
    else if (key == Qt::Key_Insert && cutChart->isActive()) {
        // Keeps the cut in the manner of a mouse press, but from the keyboard, so the hand can
        // stay where the cut line lies.
        KeepCut();
        if (view != nullptr) {
            view->setFocus();
            // A key event carries no mouse position, so it is taken from the screen and turned
            // into coordinates of the view. The new cut then starts with a line under the pointer
            // instead of waiting for the next move.
            const QPoint at = view->mapFromGlobal(QCursor::pos());
            if (cutChart->isActive())
                cutChart->DrawCutLine(at.x(), at.y(), false);
            view->replot();
        }
    }
}

// --- text objects -----------------------------------------------------------------------

namespace {

/*! The text object the text popup was opened on; null when it is gone. */
TRVTField * poppedField(TChart2DForm & window) {
    ChartManager & charts = window.GetChartManager();
    // The tag is an index into the current chart's text objects and nothing more. It is checked
    // against the present count on each use, because the object or the chart may have gone since
    // the popup opened; -1 is the mark left by the deletion.
    const int tag = window.RichViewTextPopup->tag();
    if (!charts.HasCurrentChart() || tag < 0)
        return nullptr;
    ChartInfos & record = charts.GetCurrentChartInfos();
    if (static_cast<std::size_t>(tag) >= record.GetTextFieldCount())
        return nullptr;
    return &record.GetTextField(static_cast<std::size_t>(tag));
}

/*! The number of text objects of every chart, in order. */
std::vector<std::size_t> textFieldCounts(ChartManager & charts) {
    // Position i holds the count for chart i, charts without text objects giving 0, so a pair of
    // chart and field index can be checked against it without touching the manager.
    std::vector<std::size_t> counts;
    for (std::size_t i = 0; i < charts.GetChartCount(); ++i)
        counts.push_back(charts.GetChartInfos(static_cast<int>(i)).GetTextFieldCount());
    return counts;
}

void repaintCurrent(TChart2DForm & window) {
    if (PLATFORM::ChartModel * chart = window.GetChartManager().GetCurrentChart())
        chart->changed();
}

} // namespace

void TChart2DForm::act_AddTextExecute() {
    ChartManager & charts = GetChartManager();
    PLATFORM::ChartModel * chart = charts.GetCurrentChart();
    if (chart == nullptr)
        return;
    RichTextFieldEditor ownEditor(this, *m_modalRunner, *RVStyle1);
    // An editor set from outside has precedence; otherwise the dialog-based one built just above
    // is used. It lives on the stack, which is enough since the editing ends within this method.
    TextFieldEditor & editor = textFieldEditor != nullptr ? *textFieldEditor : ownEditor;
    QAction * button = Command("act_AddText");
    // The object is edited as a local value and enters the chart's record only if the editor
    // reports a change, so a cancelled dialog leaves no empty text object behind.
    TRVTField field(chart);
    const bool changed = editor.EditField(field, true);
    // The tool button works like a mode that ends with the dialog, so its pressed look is taken
    // back whatever the outcome.
    if (button->isCheckable())
        button->setChecked(false);
    if (changed) {
        // Everything below has to work on the reference returned here, the object held by the
        // record; changes to the local field would no longer show.
        TRVTField & stored = charts.GetCurrentChartInfos().AddTextField(field);
        const int width = chart->width;
        const int height = chart->height;
        // Placed in the middle of the chart: with 800 by 600 pixels and a text of 100 by 40 the
        // corner lies at (350, 280). The relative position is computed last, since it is taken
        // from the place set here.
        stored.SetPosition(width / 2 - stored.Width() / 2, height / 2 - stored.Height() / 2);
        stored.UpdateBounds(stored.Width(), stored.Height());
        stored.UpdateRelativePosition(width, height);
    }
    SetModified();
    chart->changed();
}

void TChart2DForm::RVTEditItemClick() {
    ChartManager & charts = GetChartManager();
    const int tag = RichViewTextPopup->tag();
    if (!charts.HasCurrentChart() || tag < 0)
        return;
    RichTextFieldEditor ownEditor(this, *m_modalRunner, *RVStyle1);
    TextFieldEditor & editor = textFieldEditor != nullptr ? *textFieldEditor : ownEditor;
    // The record does the editing itself and reports whether something changed; the document
    // counts as modified only then.
    if (charts.GetCurrentChartInfos().EditTextField(static_cast<std::size_t>(tag), editor))
        SetModified();
    repaintCurrent(*this);
}

void TChart2DForm::RVTBackItemClick() {
    TRVTField * field = poppedField(*this);
    if (field == nullptr)
        return;
    // The chooser starts from the present colour and writes its choice into the local variable, so
    // a cancelled dialog leaves the object untouched.
    PLATFORM::TColor colour = field->BackgroundColor();
    if (!ColourChooser::instance().execute(colour))
        return;
    field->SetBackgroundColor(colour);
    // The overlay just calls Paint on the object. It is rendered anew with the new background
    // before the chart is repainted.
    field->Render();
    repaintCurrent(*this);
    SetModified();
}

namespace {

/*! The text popup's frame items: a single frame or none. */
void setTextFrame(TChart2DForm & window, bool single) {
    TRVTField * field = poppedField(window);
    if (field == nullptr)
        return;
    // The two items act as a pair: each command sets both ticks, so exactly one of them is on
    // whichever was triggered.
    window.Command("RVTSingleFrameItem")->setChecked(single);
    window.Command("RVTNoneFrameItem")->setChecked(!single);
    if (single)
        field->UpdateBounds(0, 0);
    field->frameVisible = single;
    repaintCurrent(window);
    window.SetModified();
}

} // namespace

void TChart2DForm::RVTNoneFrameItemClick() {
    setTextFrame(*this, false);
}

void TChart2DForm::RVTSingleFrameItemClick() {
    setTextFrame(*this, true);
}

void TChart2DForm::RVTFrameStyleItemClick() {
    TRVTField * field = poppedField(*this);
    if (field == nullptr)
        return;
    // The pen dialog works on a ChartPen, while the object keeps its frame as three separate
    // fields. They are copied into a temporary pen and back again after the dialog.
    PLATFORM::ChartPen pen;
    pen.style = field->frameStyle;
    pen.color = field->frameColor;
    pen.width = field->frameWidth;
    EditPen(pen, "Text Frame");
    field->frameStyle = pen.style;
    field->frameColor = pen.color;
    field->frameWidth = pen.width;
    repaintCurrent(*this);
}

void TChart2DForm::RVTRelativePositionItemClick() {
    TRVTField * field = poppedField(*this);
    if (field == nullptr)
        return;
    QAction * item = Command("RVTRelativePositionItem");
    // a checkable item has toggled itself when it was triggered
    const bool on = item->isChecked();
    field->relativePosition = on;
    SetModified();
    // Switched on, the relative place is taken from where the object stands now, so it does not
    // jump; later resizes move it from there. Switched off, the object simply keeps its position.
    if (on)
        if (PLATFORM::ChartModel * chart = GetChartManager().GetCurrentChart())
            field->UpdateRelativePosition(chart->width, chart->height);
}

void TChart2DForm::RVTCopyItemClick() {
    if (poppedField(*this) == nullptr)
        return;
    // What is kept is a reference by two indexes, not a copy of the text. It can go stale when
    // charts or objects are deleted, so each reader has to check it before use.
    copiedTextField.valid = true;
    copiedTextField.chartIndex = GetChartManager().GetCurrentChartIndex();
    copiedTextField.fieldIndex = RichViewTextPopup->tag();
}

void TChart2DForm::RVTDeleteItemClick() {
    ChartManager & charts = GetChartManager();
    const int tag = RichViewTextPopup->tag();
    if (!charts.HasCurrentChart() || tag < 0)
        return;
    if (charts.GetCurrentChartInfos().DeleteTextField(static_cast<std::size_t>(tag)))
        SetModified();
    // The objects behind the deleted one may have moved up into its index. With -1 in the tag a
    // further command of this popup finds nothing instead of hitting such a neighbour.
    RichViewTextPopup->setTag(-1);
    repaintCurrent(*this);
}

// --- the Paste submenu ------------------------------------------------------------------

void TChart2DForm::ChartPasteItem1Click() {
    ChartManager & charts = GetChartManager();
    // Like the chart popup, this one gathers plain values first and lets one function decide. It
    // runs when a Paste menu opens and before the chart popup is shown.
    PasteMenuState::Inputs in;
    // A function set in canPasteData replaces the window's own test of the clipboard.
    in.canPasteData = canPasteData ? canPasteData() : CanPasteData();
    if (PLATFORM::ChartModel * chart = charts.GetCurrentChart())
        in.currentDataKind = dataManager.GetChartDataKind(*chart);
    in.textValid = copiedTextField.valid;
    in.textChart = copiedTextField.chartIndex;
    in.textField = copiedTextField.fieldIndex;
    in.titleValid = copiedTitle.valid;
    in.titleChart = copiedTitle.chartIndex;
    in.copiedChart = copiedChartIndex;
    in.currentChart = charts.GetCurrentChartIndex();
    // The counts let Evaluate check whether the copied text object still exists, without access to
    // the charts.
    in.textFieldCounts = textFieldCounts(charts);
    const PasteMenuState::Items items = PasteMenuState::Evaluate(in);
    // the chart popup's submenu and the Edit menu's
    for (const char * name : { "ChartCreatenewChart", "ChartCreatenewChart1" })
        SetCommandEnabled(Command(name), items.dataInNewChart);
    for (const char * name : { "ChartPastDataInChart", "ChartPastDataInChart1" })
        SetCommandEnabled(Command(name), items.dataInChart);
    for (const char * name : { "ChartPasteTextItem1", "ChartPasteTextItem2" })
        SetCommandEnabled(Command(name), items.text);
    for (const char * name : { "ChartPasteChartItem1", "ChartPasteChartItem2" })
        SetCommandEnabled(Command(name), items.chart);
    SetCommandEnabled(Command("ChartPasteTitleItem"), items.title);
    // The submenu itself is offered as soon as one of its entries can be used.
    Command("ChartPasteItem1")->setEnabled(items.any());
}

void TChart2DForm::ChartPasteTextItem1Click() {
    ChartManager & charts = GetChartManager();
    if (!copiedTextField.valid)
        return;
    // the copied object or its chart may have been deleted since
    if (!PasteMenuState::TextFieldExists(textFieldCounts(charts), copiedTextField.chartIndex,
                                         copiedTextField.fieldIndex)) {
        // A stale reference is emptied, so valid is false from now on and the next setup of the
        // Paste menu no longer starts from it.
        copiedTextField = ClipboardFieldRef();
        return;
    }
    TRVTField & field = charts.GetChartInfos(copiedTextField.chartIndex)
                            .GetTextField(static_cast<std::size_t>(copiedTextField.fieldIndex));
    field.UpdateBounds(field.Width(), field.Height());
    SetModified();
}

// --- arrows -------------------------------------------------------------------------------

void TChart2DForm::Delete1Click() {
    ChartManager & charts = GetChartManager();
    // Needs both a selected arrow and a current chart, because the selection is an index into that
    // chart's arrows. HandleChartKey tests the selection before it calls this; the menu command
    // comes here directly.
    if (!mouseState.ArrowSelected() || !charts.HasCurrentChart())
        return;
    if (mouseState.DeleteSelectedArrow(charts.GetCurrentChartInfos()))
        SetModified();
    repaintCurrent(*this);
}

void TChart2DForm::tbtn_IncludeArrowsClick() {
    // The button has already toggled itself when its command runs, so its present state is the
    // wanted one and is passed on as it is.
    mouseState.SetCreateArrows(Command("tbtn_IncludeArrows")->isChecked());
}
