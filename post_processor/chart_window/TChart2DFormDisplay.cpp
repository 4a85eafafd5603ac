// Display switches of the View menu and the tool bar that docks at the
// window's edges.

#include "post_processor/chart_window/TChart2DForm.h"

#include <QAction>
#include <QCursor>
#include <QDockWidget>
#include <QGuiApplication>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

#include "platform/gui/ChartView.h"
#include "platform/gui/PopupMenu.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"

namespace {

/*! Tells the window when its floating tool bar moves under the mouse and
    when it is let go or shown floating. */
class ToolBarDragFilter : public QObject {
public:
    // The window becomes the filter's parent, so Qt deletes the filter together with the window it
    // refers to.
    explicit ToolBarDragFilter(TChart2DForm & window) : QObject(&window), m_window(window) {}

protected:
    // Sorts the dock's events into two groups. Moves go straight to ToolBar2Dragged, while a
    // button release or a show only queues FitFloatingToolBar2. The zero timer lets Qt finish
    // handling the event first, so the floating state is settled when the bar is measured. With
    // the window as the timer's context, the call is dropped if the window dies meanwhile.
    bool eventFilter(QObject *, QEvent * event) override {
        if (event->type() == QEvent::Move)
            m_window.ToolBar2Dragged();
        else if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::NonClientAreaMouseButtonRelease
                 || event->type() == QEvent::Show)
            QTimer::singleShot(0, &m_window, [window = &m_window]() { window->FitFloatingToolBar2(); });
        // Returning false lets the dock still handle the event itself; returning true would
        // swallow its moves and releases.
        return false;
    }

private:
    TChart2DForm & m_window;
};

} // namespace

void TChart2DForm::ConnectDisplayCommands() {
    ConnectCommand("mni__ShowPositionMainItemClick", [this]() { ShowPositionClick(); });
    ConnectCommand("mni__ShowCrossClick", [this]() { ShowCrossClick(); });
    ConnectCommand("mni__ProportionalMainItemClick", [this]() { ProportionalClick(); });
    // Evaluated at each opening of the menu, so the entry follows whichever chart is current then;
    // without a chart it is disabled.
    Series3DPopup->onPopup = [this](PLATFORM::PopupMenu &) {
        PLATFORM::ChartModel * chart = GetChartManager().GetCurrentChart();
        Command("ContourPen3DMItem")
            ->setEnabled(chart != nullptr && ChartSeriesHelpers::GetChartKind(*chart) == SeriesEnums::stContour);
    };
    // The second tool bar docks at every edge and floats; a floating tool
    // bar has no close button.
    ToolBar2Dock->setAllowedAreas(Qt::AllDockWidgetAreas);
    ToolBar2Dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    ToolBar2Dock->installEventFilter(new ToolBarDragFilter(*this));
    // The dock's content is passed on, not the dock, because DockPanelDockDrop accepts only a
    // QToolBar and finds the dock through its parent.
    connect(ToolBar2Dock, &QDockWidget::dockLocationChanged, this,
            [this](Qt::DockWidgetArea area) { DockPanelDockDrop(area, ToolBar2Dock->widget()); });
    // The signal's flag is ignored since ToolBar2EndDock asks the dock itself whether it floats.
    connect(ToolBar2Dock, &QDockWidget::topLevelChanged, this, [this](bool) { ToolBar2EndDock(); });
}

// The value stands in the class; this definition gives the constant storage, needed wherever it is
// bound to a reference.
const int TChart2DForm::DockedThickness;

// Turns the bar to suit the edge it landed on: upright at the left or right, lying at the top or
// bottom. Anything that is not a tool bar is ignored.
void TChart2DForm::DockPanelDockDrop(Qt::DockWidgetArea panel, QWidget * dropped) {
    auto * bar = qobject_cast<QToolBar *>(dropped);
    if (bar == nullptr)
        return;
    const bool upright = panel == Qt::LeftDockWidgetArea || panel == Qt::RightDockWidgetArea;
    // Only the four single edges pass. NoDockWidgetArea or a combination of areas leaves the
    // orientation as it was.
    if (panel != Qt::LeftDockWidgetArea && panel != Qt::RightDockWidgetArea && panel != Qt::TopDockWidgetArea
        && panel != Qt::BottomDockWidgetArea)
        return;
    bar->setOrientation(upright ? Qt::Vertical : Qt::Horizontal);
    // a bar along the top or bottom keeps its dock's title at its side
    if (auto * dock = qobject_cast<QDockWidget *>(bar->parentWidget())) {
        // setFeatures replaces the whole set, so the present flags are read first and just one is
        // changed; movable and floatable survive.
        QDockWidget::DockWidgetFeatures features = dock->features();
        features.setFlag(QDockWidget::DockWidgetVerticalTitleBar, !upright);
        dock->setFeatures(features);
    }
}

// Previews the docked size while the bar is still floating. Enter gives it DockedThickness across
// the edge; Move and Leave are treated alike and put the width back.
void TChart2DForm::DockPanelDockOver(Qt::DockWidgetArea panel, QWidget * dragged, DockState state) {
    if (dragged == nullptr)
        return;
    const bool upright = panel == Qt::LeftDockWidgetArea || panel == Qt::RightDockWidgetArea;
    if (state == DockState::Enter) {
        if (upright)
            dragged->resize(DockedThickness, dragged->height());
        else
            dragged->resize(dragged->width(), DockedThickness);
        return;
    }
    const QVariant undock = dragged->property("UndockWidth");
    // UndockWidth is stored by ToolBar2EndDock. If it is unset, not a number or not positive, the
    // size hint serves instead: a stored 48 gives 48, a stored 0 gives the hint.
    const int width = undock.isValid() && undock.toInt() > 0 ? undock.toInt() : dragged->sizeHint().width();
    dragged->resize(width, dragged->height());
}

// Runs at each change between docked and floating, and reads the new state from the dock.
void TChart2DForm::ToolBar2EndDock() {
    if (ToolBar2Dock == nullptr)
        return;
    if (ToolBar2Dock->isFloating()) {
        // a floating tool bar cannot be closed from its frame
        ToolBar2Dock->setFeatures(ToolBar2Dock->features() & ~QDockWidget::DockWidgetClosable);
        // The larger of the two widths is kept, so a dock squeezed to 20 with a hint of 48 stores
        // 48 and DockPanelDockOver never restores a bar too narrow for its buttons.
        ToolBar2Dock->setProperty("UndockWidth", std::max(ToolBar2Dock->width(), ToolBar2->sizeHint().width()));
        // the float button floats it whole as well (once it has its frame)
        QTimer::singleShot(0, this, [this]() { FitFloatingToolBar2(); });
    }
    else {
        // Forgetting the panel makes the next drag begin with Enter rather than Move.
        dockOverPanel = Qt::NoDockWidgetArea;
    }
}

// Stands the floating bar upright and enlarges its frame if needed. It is reached through timers,
// by which time the bar may be docked again, hence the check.
void TChart2DForm::FitFloatingToolBar2() {
    if (ToolBar2Dock == nullptr || !ToolBar2Dock->isFloating())
        return;
    dockOverPanel = Qt::NoDockWidgetArea;
    ToolBar2->setOrientation(Qt::Vertical);
    QDockWidget::DockWidgetFeatures features = ToolBar2Dock->features();
    features.setFlag(QDockWidget::DockWidgetVerticalTitleBar, false);
    ToolBar2Dock->setFeatures(features);
    // sized once the bar has laid itself out upright
    QTimer::singleShot(0, this, [this]() {
        // Another turn of the event loop has passed, so the floating state has to be checked
        // afresh.
        if (ToolBar2Dock == nullptr || !ToolBar2Dock->isFloating())
            return;
        const QSize whole = ToolBar2Dock->sizeHint();
        // The frame only grows and its top left corner stays put. For example, 40 x 300 with a
        // hint of 60 x 200 becomes 60 x 300.
        if (ToolBar2Dock->width() < whole.width() || ToolBar2Dock->height() < whole.height())
            ToolBar2Dock->setGeometry(QRect(ToolBar2Dock->geometry().topLeft(), ToolBar2Dock->size().expandedTo(whole)));
    });
}

// Maps a global position to the edge whose band it lies in. Positions outside the client area or
// in its middle give NoDockWidgetArea.
Qt::DockWidgetArea TChart2DForm::DockPanelAt(const QPoint & at) const {
    const QPoint p = mapFromGlobal(at);
    QRect client = rect();
    // QRect::bottom() is the last row inside the rectangle, so the client area starts one row
    // below the menu bar and ends one row above a visible status bar.
    if (menuBar() != nullptr)
        client.setTop(menuBar()->geometry().bottom() + 1);
    if (StatusBar != nullptr && StatusBar->isVisible())
        client.setBottom(StatusBar->geometry().top() - 1);
    if (!client.contains(p))
        return Qt::NoDockWidgetArea;
    const int reach = 2 * DockedThickness;
    // Left and right are tested before top and bottom, so the corners belong to the sides. With a
    // reach of 60 and columns 0 to 799, 0 to 59 count as left and 740 to 799 as right.
    if (p.x() < client.left() + reach)
        return Qt::LeftDockWidgetArea;
    if (p.x() > client.right() - reach)
        return Qt::RightDockWidgetArea;
    // The top band is deeper by the height of ToolBar1: a reach of 60 and a bar 30 high make 90
    // rows.
    if (p.y() < client.top() + reach + (ToolBar1 != nullptr ? ToolBar1->height() : 0))
        return Qt::TopDockWidgetArea;
    if (p.y() > client.bottom() - reach)
        return Qt::BottomDockWidgetArea;
    return Qt::NoDockWidgetArea;
}

// Turns plain move events into Enter, Move and Leave, with dockOverPanel holding the edge last
// seen. The button test is needed because moves made by code, not by the mouse, raise the same
// event.
void TChart2DForm::ToolBar2Dragged() {
    if (ToolBar2Dock == nullptr || !ToolBar2Dock->isFloating()
        || !(QGuiApplication::mouseButtons() & Qt::LeftButton))
        return;
    const Qt::DockWidgetArea panel = DockPanelAt(QCursor::pos());
    if (panel == dockOverPanel) {
        if (panel != Qt::NoDockWidgetArea)
            DockPanelDockOver(panel, ToolBar2Dock, DockState::Move);
        return;
    }
    // Going from one edge straight to another sends Leave for the old one before Enter for the new
    // one, so the width is restored before the new thickness is applied.
    if (dockOverPanel != Qt::NoDockWidgetArea)
        DockPanelDockOver(dockOverPanel, ToolBar2Dock, DockState::Leave);
    dockOverPanel = panel;
    if (panel != Qt::NoDockWidgetArea)
        DockPanelDockOver(panel, ToolBar2Dock, DockState::Enter);
}

void TChart2DForm::ShowPositionClick() {
    showPosition = !showPosition;
    Command("mni__ShowPositionMainItem")->setChecked(showPosition);
}

// Without a chart that can show the cross, the switch is forced off instead of toggled, so the
// check mark and showCross stay in step.
void TChart2DForm::ShowCrossClick() {
    QAction * item = Command("mni__ShowCross");
    PLATFORM::ChartModel * chart = GetChartManager().GetCurrentChart();
    if (chart == nullptr || !CanShowCross(*chart)) {
        showCross = false;
        item->setChecked(false);
        return;
    }
    showCross = !showCross;
    item->setChecked(showCross);
    PLATFORM::ChartView * view = ViewOf(chart);
    // Takes the mouse position in view coordinates, so the cross starts at the pointer and not
    // where it was last.
    if (showCross && view != nullptr)
        crossPosition = view->mapFromGlobal(QCursor::pos());
    chart->changed();
}

void TChart2DForm::ProportionalClick() {
    QAction * item = Command("mni__ProportionalMainItem");
    ChartManager & charts = GetChartManager();
    if (!charts.HasCurrentChart()) {
        item->setChecked(false);
        return;
    }
    ChartInfos & record = charts.GetCurrentChartInfos();
    const bool before = record.IsProportional();
    // A chart that refuses the switch leaves it off.
    item->setChecked(record.SetProportional(!before));
    // Compares the state reached, not the one asked for, so a refused switch does not mark the
    // document as modified.
    if (record.IsProportional() != before)
        SetModified();
}
