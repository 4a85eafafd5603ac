// The mouse and the keys on the chart window's charts: the gesture rules
// without widgets (arrow threshold and shape, end points, text objects,
// legend drags, popups after right clicks, panning), the popup item
// states, the Paste submenu's rules with copied objects that went away,
// and the window itself driven by QTest offscreen.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <QAction>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/NumberText.h"
#include "platform/gui/Chart3DLayer.h"
#include "platform/gui/ChartLegendElement.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/QtConversions.h"
#include "platform/gui/PopupMenu.h"
#include "post_processor/chart_data/dialogs/CutChart.h"
#include "post_processor/chart_model/ChartInfos.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/TextFieldEditor.h"
#include "post_processor/chart_window/ChartMouseStateMachine.h"
#include "post_processor/chart_window/ChartPopupStates.h"
#include "post_processor/chart_window/PasteMenuState.h"
#include "post_processor/styling/ColourChooser.h"
#include "post_processor/styling/ScriptedColourChooser.h"
#include "post_processor/styling/TChartTypeSelection.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/data/DimOutp.h"
#include <QApplication>
#include <QCursor>
#include "tests/post_processor/chart_window/ChartWindowFixture.h"
#include "tests/support/GuiTestApplication.h"

using Mouse = ChartMouseStateMachine;
using PLATFORM::ChartModel;

namespace {

// --- gestures without widgets ------------------------------------------------------

class MouseGestures : public ::testing::Test {
protected:
    // The scene holds bare pointers to the chart and the record, which live as long as the
    // fixture. Its 400 x 300 size is the base for the relative positions the tests expect.
    MouseGestures() : record(&chart, "c", 1) {
        scene.record = &record;
        scene.chart = &chart;
        scene.width = 400;
        scene.height = 300;
    }
    // Plays a whole gesture with a single move and no control key, and with no axis under the
    // release. The effects of Press and Move are dropped and those of Release returned, so a test
    // that needs panX or keepCut has to call the steps itself. Equal start and end points make it
    // a click.
    Mouse::Effects drag(Mouse::Button button, int x0, int y0, int x1, int y1, bool panning = false) {
        mouse.Press(button, false, x0, y0, scene);
        mouse.Move(x1, y1, scene, panning);
        return mouse.Release(button, x1, y1, scene, false, panning);
    }
    // Builds a text object without an editor. Position and size alone are not all it takes: the
    // bounds are set to the same size, as they are wherever these tests size a field.
    TRVTField field(int left, int top, int width, int height) {
        TRVTField f;
        f.SetPosition(left, top);
        f.SetSize(width, height);
        f.UpdateBounds(width, height);
        return f;
    }

    ChartModel chart;
    ChartInfos record;
    Mouse::Scene scene;
    Mouse mouse;
};

TEST_F(MouseGestures, ArrowsNeedAMoveOfSixPixelsInOneDirection) {
    struct Case {
        int dx, dy;
        bool created;
    };
    // The larger of the two distances decides, not the length of the line: 5,5 is about 7.1 pixels
    // long and makes no arrow, while 6,0 does. The sign does not matter, as -6,2 and 5,-6 show.
    const std::vector<Case> cases = {
        { 5, 5, false }, { -5, -5, false }, { 0, 0, false }, { 6, 0, true }, { 0, 6, true }, { -6, 2, true },
        { 5, -6, true },
    };
    mouse.SetCreateArrows(true);
    for (const Case & c : cases) {
        // The record is shared by the cases, so without this an arrow of an earlier case would be
        // counted again.
        record.GetArrowLines().clear();
        const Mouse::Effects e = drag(Mouse::Button::Left, 100, 100, 100 + c.dx, 100 + c.dy);
        EXPECT_EQ(c.created ? 1u : 0u, record.GetArrowLines().size()) << c.dx << "," << c.dy;
        // A drag that is too short must not mark the chart as modified either.
        EXPECT_EQ(c.created, e.modified) << c.dx << "," << c.dy;
    }
    // without the tool button no arrow comes
    mouse.SetCreateArrows(false);
    record.GetArrowLines().clear();
    drag(Mouse::Button::Left, 10, 10, 200, 200);
    EXPECT_TRUE(record.GetArrowLines().empty());
}

TEST_F(MouseGestures, NewArrowIsThinBlackWithAnEightPixelHead) {
    mouse.SetCreateArrows(true);
    PLATFORM::SurfacePoint a, b;
    mouse.Press(Mouse::Button::Left, false, 40, 30, scene);
    // The rubber line has three phases: none after the press, start to mouse after a move, none
    // again after the release, when the arrow itself is in the record.
    EXPECT_FALSE(mouse.RubberLine(a, b));   // nothing to show before a move
    mouse.Move(200, 150, scene, false);
    ASSERT_TRUE(mouse.RubberLine(a, b));
    EXPECT_EQ((PLATFORM::SurfacePoint{ 40, 30 }), a);
    EXPECT_EQ((PLATFORM::SurfacePoint{ 200, 150 }), b);
    mouse.Release(Mouse::Button::Left, 200, 150, scene, false, false);
    EXPECT_FALSE(mouse.RubberLine(a, b));
    ASSERT_EQ(1u, record.GetArrowLines().size());
    const TArrowLines & arrow = record.GetArrowLines()[0];
    EXPECT_EQ((PLATFORM::SurfacePoint{ 40, 30 }), arrow.start);
    EXPECT_EQ((PLATFORM::SurfacePoint{ 200, 150 }), arrow.end);
    EXPECT_EQ(5, arrow.tolerance);
    EXPECT_EQ(8, arrow.headWidth);
    EXPECT_EQ(8, arrow.headHeight);
    EXPECT_EQ(1, arrow.penWidth);
    EXPECT_EQ(PLATFORM::clBlack, arrow.colour);
    EXPECT_EQ(PLATFORM::psSolid, arrow.penStyle);
    EXPECT_FALSE(arrow.filled);
    EXPECT_FALSE(arrow.relative);
    EXPECT_TRUE(arrow.visible);
    // its position as parts of the chart's 400 x 300 pixels
    EXPECT_DOUBLE_EQ(0.1, arrow.relX1);
    // The x values are divided by 400 and the y values by 300: 40 / 400 and 30 / 300 both give
    // 0.1, and 200 / 400 and 150 / 300 both give 0.5.
    EXPECT_DOUBLE_EQ(0.1, arrow.relY1);
    EXPECT_DOUBLE_EQ(0.5, arrow.relX2);
    EXPECT_DOUBLE_EQ(0.5, arrow.relY2);
}

TEST_F(MouseGestures, EitherEndOfTheSelectedArrowCanBeDragged) {
    // The first four arguments are the start and end points; the last three, 5, 8 and 8, are the
    // tolerance and head sizes that a drawn arrow gets as well.
    record.GetArrowLines().push_back(TArrowLines(100, 100, 300, 100, 5, 8, 8));
    // a click on the line selects the arrow; the ends stay
    drag(Mouse::Button::Left, 200, 100, 200, 100);
    ASSERT_TRUE(mouse.ArrowSelected());
    EXPECT_EQ(0, mouse.SelectedArrow());
    EXPECT_TRUE(record.GetArrowLines()[0].selected);

    // With the arrow selected, a press on its start grabs that end. The other end has to stay at
    // 300,100, and the drag counts as a change.
    Mouse::Effects e = drag(Mouse::Button::Left, 100, 100, 120, 40);
    EXPECT_EQ((PLATFORM::SurfacePoint{ 120, 40 }), record.GetArrowLines()[0].start);
    EXPECT_EQ((PLATFORM::SurfacePoint{ 300, 100 }), record.GetArrowLines()[0].end);
    EXPECT_TRUE(e.modified);
    e = drag(Mouse::Button::Left, 300, 100, 350, 250);
    EXPECT_EQ((PLATFORM::SurfacePoint{ 120, 40 }), record.GetArrowLines()[0].start);
    EXPECT_EQ((PLATFORM::SurfacePoint{ 350, 250 }), record.GetArrowLines()[0].end);
    // The relative position is worked out again after a reshape: 350 / 400 = 0.875 instead of the
    // earlier 300 / 400.
    EXPECT_DOUBLE_EQ(350.0 / 400, record.GetArrowLines()[0].relX2);

    // a press beside every arrow takes the selection away
    drag(Mouse::Button::Left, 10, 280, 10, 280);
    EXPECT_FALSE(mouse.ArrowSelected());
    EXPECT_FALSE(record.GetArrowLines()[0].selected);

    // while arrows are drawn, a grabbed end is still reshaped, and no second arrow comes
    mouse.SetCreateArrows(true);
    // The line now runs from 120,40 to 350,250, and 235,145 is exactly its middle. As the mouse
    // does not move, the click stays below the six pixels and draws nothing although the tool is
    // on.
    drag(Mouse::Button::Left, 235, 145, 235, 145);     // selects it (on the line)
    ASSERT_TRUE(mouse.ArrowSelected());
    // Moving by 30 and 10 pixels would be enough for a new arrow; the grabbed end takes
    // precedence, so the count stays at one.
    drag(Mouse::Button::Left, 350, 250, 380, 260);
    ASSERT_EQ(1u, record.GetArrowLines().size());
    EXPECT_EQ((PLATFORM::SurfacePoint{ 120, 40 }), record.GetArrowLines()[0].start);
    EXPECT_EQ((PLATFORM::SurfacePoint{ 380, 260 }), record.GetArrowLines()[0].end);
}

// The selection is kept as an index into the record's list, and that list can change behind the
// state machine's back. Deleting therefore has to report false, and leave the list alone, when the
// index no longer fits.
TEST_F(MouseGestures, DeletingNeedsASelectedArrowThatStillExists) {
    record.GetArrowLines() = { TArrowLines(10, 10, 100, 10, 5, 8, 8), TArrowLines(10, 50, 100, 50, 5, 8, 8) };
    EXPECT_FALSE(mouse.DeleteSelectedArrow(record));
    EXPECT_EQ(2u, record.GetArrowLines().size());
    ASSERT_TRUE(mouse.SelectArrow(&record, 1));
    record.GetArrowLines().pop_back();      // gone by other means
    // Index 1 is still selected but one arrow is left, so there is no arrow 1. The remaining arrow
    // 0 must not be deleted in its place.
    EXPECT_FALSE(mouse.DeleteSelectedArrow(record));
    EXPECT_EQ(1u, record.GetArrowLines().size());
    ASSERT_TRUE(mouse.SelectArrow(&record, 0));
    EXPECT_TRUE(mouse.DeleteSelectedArrow(record));
    EXPECT_TRUE(record.GetArrowLines().empty());
    EXPECT_FALSE(mouse.ArrowSelected());
    // Index 0 does not exist in an empty list, so selecting it is refused too.
    EXPECT_FALSE(mouse.SelectArrow(&record, 0));
}

TEST_F(MouseGestures, TextObjectsFollowTheDragAndKeepTheirPlaceRelativeToTheChart) {
    // The object covers x from 50 to 150 and y from 40 to 70, so the press at 60,50 hits it 10
    // pixels in from its corner. The drag goes 100 to the right and 60 down, which takes the
    // corner to 150,100 and keeps the grip at the same spot.
    record.AddTextField(field(50, 40, 100, 30));
    const Mouse::Effects e = drag(Mouse::Button::Left, 60, 50, 160, 110);
    const TRVTField & f = record.GetTextField(0);
    EXPECT_EQ(150, f.Left());
    EXPECT_EQ(100, f.Top());
    EXPECT_DOUBLE_EQ(150.0 / 400, f.RelativeLeft());
    EXPECT_DOUBLE_EQ(100.0 / 300, f.RelativeTop());
    EXPECT_TRUE(e.modified);
    // The hit area has to move along with the object, or the next press at its new place would
    // miss it.
    EXPECT_TRUE(f.Contains(155, 105));
    EXPECT_FALSE(mouse.TextFieldMoving());
}

TEST_F(MouseGestures, OnlyALegendAtACustomPlaceIsDragged) {
    // The rectangle is what the press is tested against, and legend.left and top are what a drag
    // changes. Nothing lays the chart out in this test, so both are set by hand to the same
    // corner.
    scene.legendRect = { 300, 20, 380, 80 };
    chart.legend.left = 300;
    chart.legend.top = 20;
    // The press is inside the legend, but without customPosition the drag must leave its place
    // alone. The second, identical drag of -100,+100 then takes it from 300,20 to 200,120.
    drag(Mouse::Button::Left, 310, 30, 210, 130);
    EXPECT_EQ(300, chart.legend.left);
    chart.legend.customPosition = true;
    const Mouse::Effects e = drag(Mouse::Button::Left, 310, 30, 210, 130);
    EXPECT_EQ(200, chart.legend.left);
    EXPECT_EQ(120, chart.legend.top);
    EXPECT_TRUE(e.modified);
    EXPECT_FALSE(mouse.LegendMoving());
}

TEST_F(MouseGestures, RightClicksChooseThePopupAndRightDragsPan) {
    record.AddTextField(field(50, 40, 100, 30));
    record.GetArrowLines().push_back(TArrowLines(200, 200, 300, 200, 5, 8, 8));

    // The three clicks hit, in turn, an empty place, the text object at 50,40 and the arrow along
    // y = 200. The textIndex tells the receiver which object the text popup is for.
    Mouse::Effects e = drag(Mouse::Button::Right, 20, 250, 20, 250);
    EXPECT_EQ(Mouse::Popup::Chart, e.popup);
    e = drag(Mouse::Button::Right, 60, 50, 60, 50);
    EXPECT_EQ(Mouse::Popup::Text, e.popup);
    EXPECT_EQ(0, e.textIndex);
    e = drag(Mouse::Button::Right, 250, 200, 250, 200);
    EXPECT_EQ(Mouse::Popup::Arrows, e.popup);
    // A left click beside the arrow lets go of any selection before the panning steps.
    drag(Mouse::Button::Left, 20, 250, 20, 250);

    // with panning a right drag moves the chart and opens nothing
    mouse.Press(Mouse::Button::Right, false, 20, 250, scene);
    // The pan is reported by Move, as the distance from the press: 50 - 20 = 30 and 240 - 250 =
    // -10. That is why the steps are called one by one here.
    e = mouse.Move(50, 240, scene, true);
    EXPECT_EQ(30, e.panX);
    EXPECT_EQ(-10, e.panY);
    e = mouse.Release(Mouse::Button::Right, 50, 240, scene, false, true);
    // The release after a pan must not open a popup on top of the moved chart.
    EXPECT_EQ(Mouse::Popup::None, e.popup);
    // without panning the same drag pans nothing and still opens the popup
    mouse.Press(Mouse::Button::Right, false, 20, 250, scene);
    e = mouse.Move(50, 240, scene, false);
    EXPECT_EQ(0, e.panX);
    EXPECT_EQ(Mouse::Popup::Chart, mouse.Release(Mouse::Button::Right, 50, 240, scene, false, false).popup);
    // an axis popup is all a right click on an axis opens
    mouse.Press(Mouse::Button::Right, false, 20, 250, scene);
    // The fifth argument says that the release is on an axis. The axis has a popup of its own, so
    // the state machine asks for none.
    EXPECT_EQ(Mouse::Popup::None, mouse.Release(Mouse::Button::Right, 20, 250, scene, true, false).popup);
}

TEST_F(MouseGestures, ControlClickInACutKeepsTheCut) {
    scene.cutActive = true;
    Mouse::Effects e = mouse.Press(Mouse::Button::Left, false, 30, 30, scene);
    // A plain click in a cut asks for the cut line to be drawn; keeping the cut takes the control
    // key as well.
    EXPECT_FALSE(e.keepCut);
    EXPECT_TRUE(e.drawCutLine);
    // The button goes up before the next press, so that each press starts a gesture of its own.
    mouse.Release(Mouse::Button::Left, 30, 30, scene, false, false);
    e = mouse.Press(Mouse::Button::Left, true, 30, 30, scene);
    EXPECT_TRUE(e.keepCut);
    mouse.Release(Mouse::Button::Left, 30, 30, scene, false, false);
    // arrows being drawn win over the cut
    mouse.SetCreateArrows(true);
    // Same press as the one that kept the cut, with control held; the arrow tool alone changes the
    // outcome.
    EXPECT_FALSE(mouse.Press(Mouse::Button::Left, true, 30, 30, scene).keepCut);
}

// --- popup item states and the Paste submenu -----------------------------------------

TEST(ChartPopupStates, LineStyleItemFollowsThePen) {
    struct Case {
        int style, width;
        const char * item;
    };
    // For a solid pen the width picks the item: 1 and 2 have their own, while 4 and also 0 end at
    // SolidItem3. For the other styles the width plays no part: a dash of width 3 is DashItem, and
    // psInsideFrame of width 2 gives SolidItem1, not SolidItem2.
    const std::vector<Case> cases = {
        { PLATFORM::psSolid, 1, "SolidItem1" },  { PLATFORM::psSolid, 2, "SolidItem2" },
        { PLATFORM::psSolid, 4, "SolidItem3" },  { PLATFORM::psSolid, 0, "SolidItem3" },
        { PLATFORM::psDash, 3, "DashItem" },     { PLATFORM::psDot, 1, "DottedItem" },
        { PLATFORM::psDashDot, 1, "DashDotItem" }, { PLATFORM::psDashDotDot, 1, "DashDotDotItem" },
        { PLATFORM::psClear, 1, "ClearItem" },   { PLATFORM::psInsideFrame, 2, "SolidItem1" },
    };
    for (const Case & c : cases) {
        PLATFORM::ChartPen pen;
        pen.style = c.style;
        pen.width = c.width;
        EXPECT_EQ(c.item, ChartPopupStates::LineStyleItem(pen)) << c.style << " " << c.width;
    }
    // The two flags combined pick one of three items. With both off the answer is PointLineItem,
    // the same as for the second flag alone, so one item is checked in each case.
    EXPECT_EQ("PointLPItem", ChartPopupStates::SymbolItem(true, true));
    EXPECT_EQ("PointPointItem", ChartPopupStates::SymbolItem(true, false));
    EXPECT_EQ("PointLineItem", ChartPopupStates::SymbolItem(false, true));
    EXPECT_EQ("PointLineItem", ChartPopupStates::SymbolItem(false, false));
    // Either input is enough to enable updating: the flag with a count of 0, or a count of 2
    // without the flag.
    EXPECT_TRUE(ChartPopupStates::UpdateEnabled(true, 0));
    EXPECT_FALSE(ChartPopupStates::UpdateEnabled(false, 0));
    EXPECT_TRUE(ChartPopupStates::UpdateEnabled(false, 2));
}

TEST(ChartPopupStates, ChartItemsFollowTheChartKind) {
    // The items are worked out from plain inputs, so no window is needed. Adding data and the film
    // exclude each other in the cases tried here: each chart that offers one does not offer the
    // other.
    ChartPopupStates::ChartInputs line;
    line.chartKind = 1;
    line.firstDataKind = 1;
    ChartPopupStates::ChartItems items = ChartPopupStates::ForChart(line);
    EXPECT_FALSE(items.film);
    EXPECT_TRUE(items.addData);
    EXPECT_FALSE(items.cutVisible);
    EXPECT_FALSE(items.changeType);

    // Starts from the line chart's inputs, so the change in the answers comes from firstDataKind
    // and profileLineChart alone while chartKind stays 1.
    ChartPopupStates::ChartInputs profileLines = line;
    profileLines.firstDataKind = 2;
    profileLines.profileLineChart = true;
    items = ChartPopupStates::ForChart(profileLines);
    EXPECT_TRUE(items.film);
    EXPECT_FALSE(items.addData);

    for (int kind : { 2, 3, 4, 5 }) {
        ChartPopupStates::ChartInputs field;
        field.chartKind = kind;
        field.firstDataKind = 3;
        items = ChartPopupStates::ForChart(field);
        EXPECT_TRUE(items.film) << kind;
        EXPECT_FALSE(items.addData) << kind;
        EXPECT_TRUE(items.changeType) << kind;
        // Kinds 2 to 5 share the film and the type change, but the cut items show for 3 and 4 and
        // stay hidden for 2 and 5.
        EXPECT_EQ(kind == 3 || kind == 4, items.cutVisible) << kind;
    }
}

TEST(PasteMenuState, ItemsFollowWhatWasCopied) {
    PasteMenuState::Inputs in;
    // One entry per chart, holding its number of text objects. The entries also tell how many
    // charts there are, here three, which the later checks of copied indices rely on.
    in.textFieldCounts = { 0, 2, 1 };
    in.currentChart = 0;
    PasteMenuState::Items items = PasteMenuState::Evaluate(in);
    EXPECT_FALSE(items.any());

    // a text object of chart 2 is offered on every chart
    in.textValid = true;
    in.textChart = 1;
    // Field 1 of chart 1 exists because that chart has two objects. The indices count from 0, so
    // this is the second object of the second chart.
    in.textField = 1;
    for (int current : { 0, 1, 2 }) {
        in.currentChart = current;
        EXPECT_TRUE(PasteMenuState::Evaluate(in).text) << current;
    }
    // a title only on the other charts
    in.titleValid = true;
    // Pasting a title onto the chart it came from would change nothing, so with chart 1 as source
    // the item is off on chart 1 and on for chart 2.
    in.titleChart = 1;
    in.currentChart = 1;
    EXPECT_FALSE(PasteMenuState::Evaluate(in).title);
    in.currentChart = 2;
    EXPECT_TRUE(PasteMenuState::Evaluate(in).title);

    // data in the chart only for time series and approximations not shown yet
    in.canPasteData = true;
    // A new chart can take the data whatever the current chart shows; the kind matters just for
    // pasting into the current one, where 1 and 5 are accepted.
    for (int kind : { 0, 1, 2, 3, 5 }) {
        in.currentDataKind = kind;
        items = PasteMenuState::Evaluate(in);
        EXPECT_TRUE(items.dataInNewChart) << kind;
        EXPECT_EQ(kind == 1 || kind == 5, items.dataInChart) << kind;
    }
    in.currentDataKind = 1;
    // The kind 1 would allow pasting, so this isolates the second condition: data already shown in
    // the chart is not offered for it again.
    in.heldDataShown = true;
    EXPECT_FALSE(PasteMenuState::Evaluate(in).dataInChart);

    // With three charts the index 2 is the last one that exists, and 3 is one past the end.
    in.copiedChart = 2;
    EXPECT_TRUE(PasteMenuState::Evaluate(in).chart);
    in.copiedChart = 3;
    EXPECT_FALSE(PasteMenuState::Evaluate(in).chart);
}

TEST(PasteMenuState, ACopiedTextObjectThatWentAwayIsNotOffered) {
    PasteMenuState::Inputs in;
    in.textValid = true;
    in.textChart = 1;
    in.textField = 1;
    // The copy is remembered as a pair of indices, which has to be checked again at each
    // evaluation: field 1 needs a count of at least 2 at entry 1. With a count of 1 the field is
    // gone, and with a single entry the chart is gone.
    in.textFieldCounts = { 0, 2 };
    EXPECT_TRUE(PasteMenuState::Evaluate(in).text);
    in.textFieldCounts = { 0, 1 };      // the object was deleted
    EXPECT_FALSE(PasteMenuState::Evaluate(in).text);
    in.textFieldCounts = { 0 };         // its chart was deleted
    EXPECT_FALSE(PasteMenuState::Evaluate(in).text);
    // A negative chart index must be turned down before it is used on the list. Chart 0 has three
    // objects here, so field 1 would be found if -1 were taken for 0.
    in.textChart = -1;
    in.textFieldCounts = { 3 };
    EXPECT_FALSE(PasteMenuState::Evaluate(in).text);
}

// --- the window, driven by QTest ----------------------------------------------------

/*! Answers the text editor: places a text object of 120 x 40 pixels, or
    cancels. */
class FakeTextEditor : public TextFieldEditor {
public:
    bool confirm = true;
    int calls = 0;
    // Counts the call before deciding, so cancelled edits are counted too. A cancel leaves the
    // field as it came; a confirmed edit sets size and bounds together, and the window tests
    // compute positions from these 120 x 40 pixels.
    bool EditField(TRVTField & field, bool) override {
        ++calls;
        if (!confirm)
            return false;
        field.SetSize(120, 40);
        field.UpdateBounds(120, 40);
        return true;
    }
};

class MouseAndKeysWindow : public ChartWindowTest {
protected:
    TChart2DForm & show(const std::vector<std::string> & paths) { return showWindow(paths); }
    /*! Two lines in one chart with its legend and the title "Two walls",
        \a style changing the chart further. */
    TChart2DForm & showTitledLines(const std::function<void(PLATFORM::ChartModel &)> & style) {
        TChart2DForm & w = show({ files.temperatureSeries, files.temperatureSeries });
        PLATFORM::ChartModel & chart = *w.GetChartManager().GetCurrentChart();
        chart.legend.visible = true;
        chart.title.text = { "Two walls" };
        chart.title.visible = true;
        // The style runs after the defaults, so a test can take one back, as the 3D test does with
        // the legend. It has to be done before changed(), which passes the whole model on in one
        // go.
        style(chart);
        chart.changed();
        QApplication::processEvents();
        // The tests aim at the title, legend and axis rectangles, which come from the layout. The
        // replot makes sure that the layout matches the model before a caller asks for them.
        currentView(w).replot();
        QApplication::processEvents();
        return w;
    }
    /*! The fixture's field as a colour map. */
    TChart2DForm & showField() {
        single::KurvexGlobals::instance()->options().ColorPaletteDlg = false;
        // The type dialog is modal and comes up inside show(), so its answer has to be queued
        // beforehand; afterwards there would be nobody to press OK.
        runner.script([](PLATFORM::ModalForm & form) {
            auto & dialog = dynamic_cast<TChartTypeSelection &>(form);
            QTest::mouseClick(dialog.imageOf(6), Qt::LeftButton);
            QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
        });
        return show({ files.temperatureField });
    }
    // Looks the view up afresh on each call. Each chart has its own, so a reference kept across a
    // change of the current chart would point to a view that is no longer in front.
    static PLATFORM::ChartView & currentView(TChart2DForm & w) {
        return *w.ViewOf(w.GetChartManager().GetCurrentChart());
    }
    /*! A point of the plot that no line passes near and outside the legend. */
    static QPoint emptyPlotPoint(PLATFORM::ChartView & view) {
        // Tries a grid of 9 x 9 points at tenths of the plot, column by column from the left, and
        // takes the first that fits. In a plot 400 wide the columns are 40, 80 and so on up to 360
        // pixels from the left edge.
        const QRect r = view.axisRect()->rect();
        for (int i = 1; i < 10; ++i)
            for (int j = 1; j < 10; ++j) {
                const QPoint p(r.left() + r.width() * i / 10, r.top() + r.height() * j / 10);
                // The 15 pixels keep the point clear of a line's surroundings too, so a click
                // there is not taken for a click on the line. A negative index means that no line
                // was found.
                if (view.lineSeriesAt(p, 15) < 0 && !view.legendRect().contains(p))
                    return p;
            }
        // Marks the test as failed but still returns a point, so the caller runs on instead of
        // using an undefined value.
        ADD_FAILURE() << "no empty point in the plot";
        return r.center();
    }
    static void drag(PLATFORM::ChartView & view, Qt::MouseButton button, QPoint from, QPoint to,
                     Qt::KeyboardModifiers mods = Qt::KeyboardModifiers()) {
        // Sends the events to the view itself, in its own coordinates. With equal points this is a
        // click; the event loop runs at the end so that queued reactions are done before the test
        // looks.
        QTest::mousePress(&view, button, mods, from);
        QTest::mouseMove(&view, to);
        QTest::mouseRelease(&view, button, mods, to);
        QApplication::processEvents();
    }
    static void closePopups(TChart2DForm & w) {
        // The popups are closed by hand between steps. One left open would make a later isVisible
        // check pass for the wrong reason.
        for (PLATFORM::PopupMenu * menu : w.findChildren<PLATFORM::PopupMenu *>())
            menu->hide();
        QApplication::processEvents();
    }
};

TEST_F(MouseAndKeysWindow, ArrowsAreDrawnAboveFivePixelsWhileTheToolButtonIsDown) {
    TChart2DForm & w = show({ files.temperatureSeries });
    PLATFORM::ChartView & view = currentView(w);
    ChartInfos & record = w.GetChartManager().GetCurrentChartInfos();
    const QPoint a = emptyPlotPoint(view);

    // The drag is long enough for an arrow, so that none appears is due to the tool button being
    // up.
    drag(view, Qt::LeftButton, a, a + QPoint(60, 0));
    EXPECT_TRUE(record.GetArrowLines().empty());
    QAction * button = w.Command("tbtn_IncludeArrows");
    ASSERT_TRUE(button->isEnabled());
    button->trigger();
    ASSERT_TRUE(w.mouseState.CreateArrows());
    // The button's state is readable in two places, the mouse's and the window's arrow settings;
    // both have to agree.
    EXPECT_TRUE(w.arrowEdit.createArrows);

    drag(view, Qt::LeftButton, a, a + QPoint(5, 5));
    EXPECT_TRUE(record.GetArrowLines().empty());
    // A drag below the threshold leaves the window unmodified, so closing it would have nothing
    // new to save.
    EXPECT_FALSE(w.modified);
    drag(view, Qt::LeftButton, a, a + QPoint(6, 0));
    ASSERT_EQ(1u, record.GetArrowLines().size());
    EXPECT_TRUE(w.modified);

    // the chart draws it: black pixels along a longer one
    record.GetArrowLines().clear();
    drag(view, Qt::LeftButton, a, a + QPoint(80, 0));
    ASSERT_EQ(1u, record.GetArrowLines().size());
    view.replot();
    const QImage picture = view.toPixmap().toImage();
    // The point 30 pixels along an 80-pixel arrow is on the shaft, well away from the 8-pixel head
    // at the end. The alpha bits are forced to opaque so that just the colour is compared.
    EXPECT_EQ(QColor(Qt::black).rgb(), picture.pixel(a + QPoint(30, 0)) | 0xFF000000u);

    button->trigger();
    EXPECT_FALSE(w.mouseState.CreateArrows());
}

TEST_F(MouseAndKeysWindow, AnArrowWithoutItsHeadKeepsItsShaftOnTheChart) {
    TChart2DForm & w = show({ files.temperatureSeries });
    PLATFORM::ChartView & view = currentView(w);
    ChartInfos & record = w.GetChartManager().GetCurrentChartInfos();
    const QPoint a = emptyPlotPoint(view);
    // as the arrow dialog leaves an arrow whose "Arrow visible" is unchecked
    const struct { const char * name; bool head; int size; } cases[] = {
        {"head shown", true, 8},
        {"head switched off", false, 0},
        {"head flag off, sizes kept", false, 8},
    };
    for (const auto & c : cases) {
        // Each case builds the same 80-pixel horizontal arrow and varies the head alone. The
        // visible flag concerns the head, not the arrow: with the flag off, and with sizes of 0 or
        // 8, the shaft must still be drawn.
        TArrowLines arrow(a.x(), a.y(), a.x() + 80, a.y(), 5, c.size, c.size);
        arrow.visible = c.head;
        // The wider pen makes sure that the pixel examined below is inside the stroke and not at
        // its soft edge.
        arrow.penWidth = 3;
        record.GetArrowLines() = { arrow };
        view.replot();
        const QImage picture = view.toPixmap().toImage();
        EXPECT_EQ(QColor(Qt::black).rgb(), picture.pixel(a + QPoint(30, 0)) | 0xFF000000u) << c.name;
    }
}

TEST_F(MouseAndKeysWindow, RightClickOpensTheChartPopupAndARightDragWithPanningPans) {
    TChart2DForm & w = show({ files.temperatureSeries });
    PLATFORM::ChartView & view = currentView(w);
    const QPoint p = emptyPlotPoint(view);
    // Press and release at the same point make a right click, and the chosen point has no line or
    // legend under it, so the chart's own popup is the one to expect.
    drag(view, Qt::RightButton, p, p);
    EXPECT_TRUE(w.ChartPopup->isVisible());
    // The popup remembers the view it was opened on, which lets its commands find the chart they
    // are meant for.
    EXPECT_EQ(&view, w.ChartPopup->popupComponent());
    // These states are for a chart with one time series: data can be added, and there is nothing
    // to cut and no background image to delete.
    EXPECT_TRUE(w.Command("act_AddData")->isEnabled());
    EXPECT_FALSE(w.Command("act_CutChartX")->isVisible());
    EXPECT_FALSE(w.Command("ChSeriesItem")->isEnabled());
    EXPECT_FALSE(w.Command("View3DItem")->isChecked());
    EXPECT_FALSE(w.Command("act_BackgroundImageDelete")->isEnabled());
    closePopups(w);

    PLATFORM::ChartModel & chart = *w.GetChartManager().GetCurrentChart();
    const double before = view.plotAxis(PLATFORM::AxisKind::Bottom)->range().lower;
    w.panningAllowed = true;
    // The drag pulls the chart to the left, so larger x values come into view and the lower limit
    // rises above the one read before. The axis also has to stop being automatic, or it would go
    // back to the full range.
    drag(view, Qt::RightButton, p, p + QPoint(-50, 0));
    EXPECT_FALSE(w.ChartPopup->isVisible());
    EXPECT_FALSE(chart.axis(PLATFORM::AxisKind::Bottom).automatic);
    EXPECT_GT(chart.axis(PLATFORM::AxisKind::Bottom).minimum, before);
    closePopups(w);
}

TEST_F(MouseAndKeysWindow, RightClickOnALineShowsItsStyleAndWhetherItMayGo) {
    TChart2DForm & w = show({ files.temperatureSeries });
    PLATFORM::ChartView & view = currentView(w);
    PLATFORM::ChartModel & chart = *w.GetChartManager().GetCurrentChart();
    PLATFORM::ChartSeries & series = *ChartSeriesHelpers::GetDataSeries(chart, 0);
    // Dash and a hidden pointer give each group of the popup one expected item: DashItem for the
    // pen and PointLineItem for the symbols.
    series.pen.style = PLATFORM::psDash;
    series.pointer.visible = false;
    chart.changed();
    QApplication::processEvents();
    // The view finds its curves by the series' index in the chart, so the index is asked from the
    // chart and not assumed to be 0.
    QCPCurve * curve = view.curveOf(static_cast<std::size_t>(chart.indexOf(&series)));
    ASSERT_NE(nullptr, curve);
    const std::size_t middle = series.count() / 2;
    // Turns the middle data point into pixels with the curve's own axes, so the click hits the
    // line wherever the layout has put it.
    const QPoint at(static_cast<int>(curve->keyAxis()->coordToPixel(series.x(middle))),
                    static_cast<int>(curve->valueAxis()->coordToPixel(series.y(middle))));
    drag(view, Qt::RightButton, at, at);
    EXPECT_TRUE(w.LinePopup->isVisible());
    EXPECT_TRUE(w.Command("DashItem")->isChecked());
    EXPECT_FALSE(w.Command("SolidItem1")->isChecked());
    EXPECT_TRUE(w.Command("PointLineItem")->isChecked());
    EXPECT_FALSE(w.Command("ClearLineItem")->isEnabled());     // the chart's only line
    // The popup carries the index of the line that was hit; its commands have no other hint here
    // of which series to change.
    EXPECT_EQ(chart.indexOf(&series), w.LinePopup->property("seriesIndex").toInt());
    closePopups(w);
}

TEST_F(MouseAndKeysWindow, DoubleClickOnTheSecondLineEditsItsPen) {
    TChart2DForm & w = show({ files.temperatureSeries, files.temperatureSeries });
    PLATFORM::ChartView & view = currentView(w);
    PLATFORM::ChartModel & chart = *w.GetChartManager().GetCurrentChart();
    ASSERT_EQ(2u, ChartSeriesHelpers::GetDataSeriesCount(chart));
    PLATFORM::ChartSeries & second = *ChartSeriesHelpers::GetDataSeries(chart, 1);
    second.title = "second line";
    second.seriesColor = PLATFORM::clGreen;
    // Both lines come from the same file and would lie on top of each other. Raising the y values
    // of the second by 15 makes sure that a click hits that one.
    for (std::size_t i = 0; i < second.count(); ++i)
        second.setValue(1, i, second.y(i) + 15.0);     // apart from the first line
    chart.changed();
    QApplication::processEvents();
    QCPCurve * curve = view.curveOf(static_cast<std::size_t>(chart.indexOf(&second)));
    ASSERT_NE(nullptr, curve);
    const std::size_t middle = second.count() / 2;
    const QPoint at(static_cast<int>(curve->keyAxis()->coordToPixel(second.x(middle))),
                    static_cast<int>(curve->valueAxis()->coordToPixel(second.y(middle))));
    // Checks the aim first, so that a missed line shows up here and not as a puzzling dialog
    // later.
    ASSERT_EQ(chart.indexOf(&second), view.lineSeriesAt(at));

    std::string caption;
    // The double click does not return before the modal dialog is closed, so the script is queued
    // first. It notes the caption, which has to be the series' title, and confirms.
    runner.script([&](PLATFORM::ModalForm & form) {
        caption = form.windowTitle().toStdString();
        form.closeWith(PLATFORM::mrOk);
    });
    QTest::mouseDClick(&view, Qt::LeftButton, Qt::KeyboardModifiers(), at);
    QApplication::processEvents();
    ASSERT_EQ(std::vector<std::string>{ "LineDlg" }, runner.forms);
    EXPECT_EQ("second line", caption);
    // The test set seriesColor alone. After OK the pen has that green as well, so the dialog
    // worked with the series' colour and not with an outdated pen colour.
    EXPECT_EQ(PLATFORM::clGreen, second.pen.color);
    EXPECT_EQ(PLATFORM::clGreen, second.seriesColor);
    EXPECT_TRUE(w.modified);
}

TEST_F(MouseAndKeysWindow, PageKeysWalkThroughTheChartsAndDeleteRemovesTheSelectedArrow) {
    TChart2DForm & w = show({ files.temperatureSeries });
    ChartManager & charts = w.GetChartManager();
    // With a single chart there is nowhere to go, and the keys must leave index 0 as it is.
    QTest::keyClick(&currentView(w), Qt::Key_PageDown);
    QTest::keyClick(&currentView(w), Qt::Key_End);
    EXPECT_EQ(0, charts.GetCurrentChartIndex());

    w.AddNewChart("second", 1);
    w.AddNewChart("third", 1);
    ASSERT_EQ(3u, charts.GetChartCount());
    struct Step {
        Qt::Key key;
        int current;
    };
    // The walk stops at the ends instead of wrapping: PageDown on the last chart stays at 2. Up
    // and Down move by one chart like the page keys, Home and End jump, and each step starts where
    // the one before ended.
    const std::vector<Step> steps = {
        { Qt::Key_PageUp, 0 }, { Qt::Key_End, 2 }, { Qt::Key_PageDown, 2 }, { Qt::Key_Up, 1 },
        { Qt::Key_Home, 0 },   { Qt::Key_Down, 1 }, { Qt::Key_PageUp, 0 },
    };
    for (const Step & s : steps) {
        // The key goes to the view of the chart that is current at this step, which differs from
        // the one before.
        QTest::keyClick(&currentView(w), s.key);
        EXPECT_EQ(s.current, charts.GetCurrentChartIndex()) << s.key;
        EXPECT_EQ(s.current, w.ChartSelectionBox->currentIndex()) << s.key;
    }

    // The steps end at chart 0, so this is its record. The reference is used further down even
    // when another chart is current.
    ChartInfos & record = charts.GetCurrentChartInfos();
    record.GetArrowLines() = { TArrowLines(10, 10, 100, 10, 5, 8, 8), TArrowLines(10, 50, 100, 50, 5, 8, 8) };
    w.modified = false;
    // Without a selection the key must neither remove an arrow nor mark the window as modified.
    QTest::keyClick(&currentView(w), Qt::Key_Delete);
    EXPECT_EQ(2u, record.GetArrowLines().size());
    EXPECT_FALSE(w.modified);
    ASSERT_TRUE(w.SelectArrow(1));
    QTest::keyClick(&currentView(w), Qt::Key_Delete);
    ASSERT_EQ(1u, record.GetArrowLines().size());
    // The arrows differ in their y, 10 and 50. The 10 that is left proves that the selected second
    // arrow went and not the first.
    EXPECT_EQ(10, record.GetArrowLines()[0].start.y);
    EXPECT_TRUE(w.modified);
    EXPECT_FALSE(w.mouseState.ArrowSelected());

    // paging away lets the selection go
    ASSERT_TRUE(w.SelectArrow(0));
    // Moves to chart 1. The selection is an index, so if it were kept, the next Delete could hit
    // an arrow the user did not pick; here the flag on the arrow and the window's state are both
    // cleared.
    QTest::keyClick(&currentView(w), Qt::Key_PageDown);
    EXPECT_FALSE(w.arrowEdit.arrowSelected);
    EXPECT_FALSE(record.GetArrowLines()[0].selected);
    QTest::keyClick(&currentView(w), Qt::Key_Delete);
    EXPECT_EQ(1u, record.GetArrowLines().size());
}

TEST_F(MouseAndKeysWindow, TheArrowPopupDeletesOnlyASelectedArrow) {
    TChart2DForm & w = show({ files.temperatureSeries });
    ChartInfos & record = w.GetChartManager().GetCurrentChartInfos();
    record.GetArrowLines() = { TArrowLines(10, 10, 100, 10, 5, 8, 8) };
    // Triggers the command directly, without its popup, to show that the command itself checks for
    // a selection.
    w.Command("Delete1")->trigger();
    EXPECT_EQ(1u, record.GetArrowLines().size());
    EXPECT_FALSE(w.modified);

    // a right click on the arrow selects it and opens the arrow popup
    PLATFORM::ChartView & view = currentView(w);
    const QPoint p = emptyPlotPoint(view);
    // Lays the arrow through p, 40 pixels to each side, so that the click at p is on its middle
    // and away from both ends.
    record.GetArrowLines() = { TArrowLines(p.x() - 40, p.y(), p.x() + 40, p.y(), 5, 8, 8) };
    drag(view, Qt::RightButton, p, p);
    EXPECT_TRUE(w.PopupArrowLines->isVisible());
    EXPECT_FALSE(w.ChartPopup->isVisible());
    closePopups(w);
    w.Command("Delete1")->trigger();
    // The click on the arrow alone must have selected it, as nothing else has done so before the
    // command runs.
    EXPECT_TRUE(record.GetArrowLines().empty());
    EXPECT_TRUE(w.modified);
}

TEST_F(MouseAndKeysWindow, ControlAndCCopiesTheChartButCAloneDoesNot) {
    TChart2DForm & w = show({ files.temperatureSeries });
    w.AddNewChart("second", 1);
    // Chart 1 is made current so that the copied index 1 cannot be mistaken for a default of 0; -1
    // stands for nothing copied.
    w.SetCurrentChart(w.GetChartManager().GetChart(1));
    QTest::keyClick(&currentView(w), Qt::Key_C);
    EXPECT_EQ(-1, w.copiedChartIndex);
    QTest::keyClick(&currentView(w), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(1, w.copiedChartIndex);
}

TEST_F(MouseAndKeysWindow, EscapeTakesTheCrossAway) {
    TChart2DForm & w = showField();
    w.Command("mni__ShowCross")->trigger();
    ASSERT_TRUE(w.showCross);
    QTest::keyClick(&currentView(w), Qt::Key_Escape);
    EXPECT_FALSE(w.showCross);
    // The menu item has to follow the state when the cross is removed by key, or its next click
    // would start from a wrong check mark.
    EXPECT_FALSE(w.Command("mni__ShowCross")->isChecked());
}

TEST_F(MouseAndKeysWindow, ControlClickInACutChartsTheCut) {
    TChart2DForm & w = showField();
    ChartManager & charts = w.GetChartManager();
    PLATFORM::ChartView & view = currentView(w);
    const QPoint p = view.axisRect()->rect().center();
    QCursor::setPos(view.mapToGlobal(p));
    w.CutChartExecute(0);
    ASSERT_TRUE(w.cutChart->isActive());
    // Remembered before the click, because keeping a cut hands this data set to the new chart and
    // lets the cut go on with another id.
    const int cutId = w.cutChart->cutDataId();
    // the cut line follows the mouse
    QTest::mouseMove(&view, p + QPoint(12, 7));
    // The position is held in the view's pixels: a move of 12,7 from p has to arrive unchanged.
    EXPECT_EQ(p.x() + 12, w.cutChart->lastX());
    EXPECT_EQ(p.y() + 7, w.cutChart->lastY());

    // Queued before the click, since the message box that reports the new chart comes up while the
    // click is handled.
    boxes.answer(PLATFORM::mrOk);
    QTest::mouseClick(&view, Qt::LeftButton, Qt::ControlModifier, p);
    QApplication::processEvents();
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("Chart created", boxes.calls[0].text);
    ASSERT_EQ(2u, charts.GetChartCount());
    EXPECT_EQ(0, charts.GetCurrentChartIndex());    // the new chart is not made current
    PLATFORM::ChartModel & made = *charts.GetChart(1);
    // The tag of a series holds the id of its data. The equal id shows that the new chart took
    // over the very data set the cut had been showing.
    EXPECT_EQ(cutId, static_cast<int>(ChartSeriesHelpers::GetDataSeries(made, 0)->tag));
    EXPECT_NE(cutId, w.cutChart->cutDataId());      // the cut goes on into a new data set

    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_FALSE(w.cutChart->isActive());
}

TEST_F(MouseAndKeysWindow, TextObjectsAreInsertedEditedAndPasted) {
    TChart2DForm & w = show({ files.temperatureSeries });
    FakeTextEditor editor;
    // The window gets just a pointer to this local object, so the editor has to exist for as long
    // as text commands are triggered.
    w.textFieldEditor = &editor;
    ChartManager & charts = w.GetChartManager();
    PLATFORM::ChartModel & chart = *charts.GetCurrentChart();

    // cancelled: nothing added, but the window counts as changed
    editor.confirm = false;
    w.Command("act_AddText")->trigger();
    // The count shows that the editor did come up, so the missing object is the result of the
    // cancel and not of a command that did nothing.
    EXPECT_EQ(1, editor.calls);
    EXPECT_EQ(0u, charts.GetCurrentChartInfos().GetTextFieldCount());
    EXPECT_TRUE(w.modified);

    // confirmed: placed at the middle of the chart
    editor.confirm = true;
    w.Command("act_AddText")->trigger();
    ASSERT_EQ(1u, charts.GetCurrentChartInfos().GetTextFieldCount());
    const TRVTField & field = charts.GetCurrentChartInfos().GetTextField(0);
    // Half of the editor's 120 x 40 pixels is taken off the middle of the chart. In a chart 400
    // wide the left side would be at 200 - 60 = 140.
    EXPECT_EQ(chart.width / 2 - 60, field.Left());
    EXPECT_EQ(chart.height / 2 - 20, field.Top());

    // a right click on it opens the text popup for it
    PLATFORM::ChartView & view = currentView(w);
    // Ten pixels in from the corner is inside the 120 x 40 object, and the same point later serves
    // as the grip for the drag.
    const QPoint inside(field.Left() + 10, field.Top() + 10);
    drag(view, Qt::RightButton, inside, inside);
    EXPECT_TRUE(w.RichViewTextPopup->isVisible());
    // The tag is the index of the text object, by which the commands of this popup find their
    // target.
    EXPECT_EQ(0, w.RichViewTextPopup->tag());
    EXPECT_TRUE(w.Command("RVTNoneFrameItem")->isChecked());
    EXPECT_FALSE(w.Command("RVTSingleFrameItem")->isChecked());
    closePopups(w);

    // The insertion has already set the flag; without the reset the check below would say nothing
    // about the frame command.
    w.modified = false;
    w.Command("RVTSingleFrameItem")->trigger();
    EXPECT_TRUE(field.frameVisible);
    EXPECT_TRUE(w.modified);

    ScriptedColourChooser colours;
    // Replaces the colour dialog by a scripted one for this command. The chooser is a local object
    // behind a global pointer, so it has to be uninstalled again before the test ends.
    ColourChooser::install(&colours);
    colours.confirmWith(PLATFORM::clYellow);
    w.Command("RVTBackItem")->trigger();
    ColourChooser::install(nullptr);
    EXPECT_EQ(PLATFORM::clYellow, field.BackgroundColor());

    w.Command("RVTRelativePositionItem")->trigger();
    EXPECT_TRUE(field.relativePosition);
    EXPECT_DOUBLE_EQ(static_cast<double>(field.Left()) / chart.width, field.RelativeLeft());

    // a drag moves it
    const int left = field.Left();
    drag(view, Qt::LeftButton, inside, inside + QPoint(30, 12));
    EXPECT_EQ(left + 30, field.Left());
}

TEST_F(MouseAndKeysWindow, PasteSubmenuOffersWhatWasCopied) {
    TChart2DForm & w = show({ files.temperatureSeries });
    FakeTextEditor editor;
    w.textFieldEditor = &editor;
    ChartManager & charts = w.GetChartManager();
    w.AddNewChart("second", 1);
    w.SetCurrentChart(charts.GetChart(1));
    w.Command("act_AddText")->trigger();
    ASSERT_EQ(1u, charts.GetChartInfos(1).GetTextFieldCount());

    // This call sets the states of the submenu's items, so it has to be repeated after each change
    // before they are read.
    w.ChartPasteItem1Click();
    EXPECT_FALSE(w.Command("ChartPasteTextItem1")->isEnabled());
    EXPECT_FALSE(w.Command("ChartPasteTextItem2")->isEnabled());
    // Opening the popup with the mouse would set the tag; here it is set by hand so that the copy
    // command knows its object.
    w.RichViewTextPopup->setTag(0);
    w.Command("RVTCopyItem")->trigger();
    // The text belongs to chart 1. Going through both charts shows that it is offered on another
    // chart and on its own.
    for (int current : { 0, 1 }) {
        w.SetCurrentChart(charts.GetChart(current));
        w.ChartPasteItem1Click();
        EXPECT_TRUE(w.Command("ChartPasteTextItem1")->isEnabled()) << current;
        EXPECT_TRUE(w.Command("ChartPasteTextItem2")->isEnabled()) << current;
        EXPECT_TRUE(w.Command("ChartPasteItem1")->isEnabled()) << current;
    }
    w.modified = false;
    // The loop has left chart 1 current, the chart the text came from.
    w.Command("ChartPasteTextItem1")->trigger();
    EXPECT_TRUE(w.modified);
    EXPECT_EQ(1u, charts.GetChartInfos(1).GetTextFieldCount());     // no copy is added
    EXPECT_EQ(0u, charts.GetChartInfos(0).GetTextFieldCount());
}

TEST_F(MouseAndKeysWindow, ACopiedTextObjectThatWasDeletedIsNeitherOfferedNorPasted) {
    TChart2DForm & w = show({ files.temperatureSeries });
    FakeTextEditor editor;
    w.textFieldEditor = &editor;
    ChartManager & charts = w.GetChartManager();
    w.Command("act_AddText")->trigger();
    w.RichViewTextPopup->setTag(0);
    w.Command("RVTCopyItem")->trigger();
    // The copy command leaves a reference to the text and not a text of its own, which is why
    // deleting the object below makes the paste impossible.
    ASSERT_TRUE(w.copiedTextField.valid);
    w.Command("RVTDeleteItem")->trigger();
    ASSERT_EQ(0u, charts.GetCurrentChartInfos().GetTextFieldCount());

    w.ChartPasteItem1Click();
    EXPECT_FALSE(w.Command("ChartPasteTextItem1")->isEnabled());
    w.modified = false;
    // Calls the handler past the disabled item. It has to check the copied object itself, leave
    // the window unmodified and end with the copy marked as invalid.
    w.ChartPasteTextItem1Click();       // as a stale menu would
    EXPECT_FALSE(w.modified);
    EXPECT_FALSE(w.copiedTextField.valid);
}

} // namespace

namespace {

TEST_F(MouseAndKeysWindow, DoubleClicksOpenTheDialogOfWhatWasHit) {
    TChart2DForm & w = showTitledLines([](PLATFORM::ChartModel & chart) {
        // Without a text the axis has no title to hit, and the "left title" case below needs one.
        chart.axis(PLATFORM::AxisKind::Left).title = "Temperature";
    });
    PLATFORM::ChartView & view = currentView(w);
    PLATFORM::ChartModel & chart = *w.GetChartManager().GetCurrentChart();

    // These positions are filled in when the chart is drawn, which showTitledLines has done. The
    // asserts guard against aiming at places that were not laid out.
    const PLATFORM::ChartAxisLayout & bottom = chart.axis(PLATFORM::AxisKind::Bottom).layout;
    const PLATFORM::ChartAxisLayout & left = chart.axis(PLATFORM::AxisKind::Left).layout;
    ASSERT_TRUE(bottom.valid && left.valid);
    ASSERT_FALSE(view.titleRect().isEmpty());
    ASSERT_FALSE(view.legendRect().isEmpty());
    struct Case {
        const char * what;
        QPoint at;
        const char * form;
    };
    // Each point is the middle of its part. For the bottom labels x is halfway along the axis, and
    // y is halfway from the axis to the far side of the labels; the left title's centre is half
    // its size to the left of posTitle.
    const std::vector<Case> cases = {
        { "title", view.titleRect().center(), "TitleEditDialog" },
        { "bottom labels", QPoint((bottom.startPos + bottom.endPos) / 2, (bottom.posAxis + bottom.posLabels + bottom.labelsSize) / 2),
          "AxisStyleDialog" },
        { "left title", QPoint(left.posTitle - left.titleSize / 2, (left.startPos + left.endPos) / 2), "LineTextDialog" },
        { "legend", view.legendRect().center(), "LegendDlgForm" },
    };
    for (const Case & c : cases) {
        // The list of opened forms grows from case to case, so it is emptied to leave exactly one
        // name for the comparison.
        runner.forms.clear();
        runner.closeWith(PLATFORM::mrCancel);
        QTest::mouseDClick(&view, Qt::LeftButton, Qt::KeyboardModifiers(), c.at);
        QApplication::processEvents();
        EXPECT_EQ(std::vector<std::string>{ c.form }, runner.forms) << c.what;
        // A script still waiting means that no dialog took the answer, so the double click hit
        // nothing.
        EXPECT_EQ(0u, runner.pendingScripts()) << c.what;
        PLATFORM::ModalForm unused;     // an unused answer must not reach the next case
        while (runner.pendingScripts() > 0)
            runner.run(unused);
    }
}

} // namespace

namespace {

TEST_F(MouseAndKeysWindow, ATitleAtItsOwnPlaceIsDrawnThereAndDragged) {
    TChart2DForm & w = show({ files.temperatureSeries });
    PLATFORM::ChartView & view = currentView(w);
    PLATFORM::ChartModel & chart = *w.GetChartManager().GetCurrentChart();
    chart.title.text = { "Placed title" };
    chart.title.visible = true;
    // Without this flag left and top would not decide the place. The drawn text may sit a little
    // inside it, so its rectangle is compared with some room of 4 and 8 pixels.
    chart.title.customPosition = true;
    chart.title.left = 200;
    chart.title.top = 120;
    chart.changed();
    view.replot();
    QApplication::processEvents();
    QRect r = view.titleRect();
    ASSERT_FALSE(r.isEmpty());
    EXPECT_NEAR(200, r.left(), 4);
    EXPECT_NEAR(120, r.top(), 8);

    drag(view, Qt::LeftButton, r.center(), r.center() + QPoint(100, 50));
    // The model takes the drag exactly, 200 + 100 and 120 + 50. The drawn rectangle is checked
    // after a new replot, since it still shows the old layout until then.
    EXPECT_EQ(300, chart.title.left);
    EXPECT_EQ(170, chart.title.top);
    EXPECT_TRUE(w.modified);
    chart.changed();
    view.replot();
    QApplication::processEvents();
    r = view.titleRect();
    EXPECT_NEAR(300, r.left(), 4);
    EXPECT_NEAR(170, r.top(), 8);
}

TEST_F(MouseAndKeysWindow, CrossAndPositionFollowTheMouse) {
    TChart2DForm & w = showField();
    PLATFORM::ChartView & view = currentView(w);
    PLATFORM::ChartModel & chart = *w.GetChartManager().GetCurrentChart();
    w.Command("mni__ShowPositionMainItem")->trigger();
    w.Command("mni__ShowCross")->trigger();
    ASSERT_TRUE(w.showCross);
    const QRect plot = view.axisRect()->rect();
    // A third across and a quarter down is off the centre, so mixed-up or default coordinates
    // would not pass by chance.
    const QPoint at(plot.left() + plot.width() / 3, plot.top() + plot.height() / 4);
    QTest::mouseMove(&view, at);
    QApplication::processEvents();
    EXPECT_EQ(at, w.crossPosition);

    // the values of the first series' axes at the mouse
    const PLATFORM::ChartSeries & first = chart.series(0);
    // The expected values come from the axes that the first series is bound to, not from fixed
    // bottom and left ones, and go through the same number format as the status text.
    const double x = view.plotAxis(first.horizAxis)->pixelToCoord(at.x());
    const double y = view.plotAxis(first.vertAxis)->pixelToCoord(at.y());
    EXPECT_EQ("x= " + PLATFORM::FloatToStrF(x, PLATFORM::ffGeneral, 4, 2) +
                  " y= " + PLATFORM::FloatToStrF(y, PLATFORM::ffGeneral, 4, 2),
              w.StatusText(1));

    // black lines through the mouse across the plot
    view.replot();
    const QImage picture = view.toPixmap().toImage();
    const QRgb black = QColor(Qt::black).rgb();
    // The samples are 3 pixels inside the plot's edges and far from the mouse, which shows that
    // the lines span the plot and are not just a small mark. The alpha bits are set so that the
    // colours compare.
    EXPECT_EQ(black, picture.pixel(plot.left() + 3, at.y()) | 0xFF000000u);
    EXPECT_EQ(black, picture.pixel(plot.right() - 3, at.y()) | 0xFF000000u);
    EXPECT_EQ(black, picture.pixel(at.x(), plot.bottom() - 3) | 0xFF000000u);
}

TEST_F(MouseAndKeysWindow, InsertKeepsTheCutAsControlClickDoes) {
    TChart2DForm & w = showField();
    PLATFORM::ChartView & view = currentView(w);
    // The key carries no position, unlike a click, so the mouse pointer is put into the plot
    // beforehand.
    QCursor::setPos(view.mapToGlobal(view.axisRect()->rect().center()));
    QTest::keyClick(&view, Qt::Key_Insert);     // no cut: nothing
    EXPECT_EQ(1u, w.GetChartManager().GetChartCount());
    w.CutChartExecute(1);
    ASSERT_TRUE(w.cutChart->isActive());
    boxes.answer(PLATFORM::mrOk);
    QTest::keyClick(&view, Qt::Key_Insert);
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("Chart created", boxes.calls[0].text);
    EXPECT_EQ(2u, w.GetChartManager().GetChartCount());
    // Insert keeps the cut's result in a new chart but does not end the cut; that takes the Escape
    // below.
    EXPECT_TRUE(w.cutChart->isActive());
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_FALSE(w.cutChart->isActive());
}

TEST_F(MouseAndKeysWindow, TheArrowListSelectsThroughTheWindow) {
    TChart2DForm & w = show({ files.temperatureSeries });
    ChartInfos & record = w.GetChartManager().GetCurrentChartInfos();
    record.GetArrowLines() = { TArrowLines(10, 10, 100, 10, 5, 8, 8), TArrowLines(10, 50, 100, 50, 5, 8, 8) };
    QObject other;
    // The callback receives a plain QObject. One that is not a chart window has to give 0 and
    // change no arrow.
    EXPECT_EQ(0, TChart2DForm::SelectArrowCallback(1, &other));
    EXPECT_FALSE(record.GetArrowLines()[1].selected);
    EXPECT_EQ(1, TChart2DForm::SelectArrowCallback(1, static_cast<QObject *>(&w)));
    EXPECT_TRUE(record.GetArrowLines()[1].selected);
    EXPECT_EQ(1, w.mouseState.SelectedArrow());
    // the window's arrow state is the one the mouse works on
    EXPECT_TRUE(w.arrowEdit.arrowSelected);
    EXPECT_EQ(1, w.arrowEdit.selectedArrow);
    // An index of -1 takes the selection away. The result 0 therefore does not mean here that
    // nothing happened.
    EXPECT_EQ(0, TChart2DForm::SelectArrowCallback(-1, static_cast<QObject *>(&w)));
    EXPECT_FALSE(record.GetArrowLines()[1].selected);
    EXPECT_FALSE(w.mouseState.ArrowSelected());
}

} // namespace

namespace {

TEST_F(MouseAndKeysWindow, LegendTitleAndFieldSeriesHavePopupsOfTheirOwn) {
    TChart2DForm & w = showTitledLines([](PLATFORM::ChartModel & chart) {
        // Alignment 0 and a visible frame decide the check marks expected below: left and not
        // centre, single frame and not none.
        chart.title.alignment = 0;
        chart.title.frame.visible = true;
    });
    PLATFORM::ChartView & view = currentView(w);
    // a new chart's legend is placed within the chart, not over its title
    EXPECT_FALSE(view.legendRect().intersects(view.titleRect()));

    drag(view, Qt::RightButton, view.legendRect().center(), view.legendRect().center());
    EXPECT_TRUE(w.LegendPopup->isVisible());
    EXPECT_FALSE(w.ChartPopup->isVisible());
    closePopups(w);
    drag(view, Qt::RightButton, view.titleRect().center(), view.titleRect().center());
    EXPECT_TRUE(w.TitlePopup->isVisible());
    EXPECT_TRUE(w.Command("ALeftPItem1")->isChecked());
    EXPECT_FALSE(w.Command("ACenterPItem1")->isChecked());
    EXPECT_TRUE(w.Command("SingleFramePItem")->isChecked());
    EXPECT_FALSE(w.Command("NoneFramePItem")->isChecked());
    closePopups(w);
    w.modified = false;
}

TEST_F(MouseAndKeysWindow, ARightClickOnAFieldOpensTheSeriesPopup) {
    TChart2DForm & w = showField();
    PLATFORM::ChartView & view = currentView(w);
    const QPoint p = view.axisRect()->rect().center();
    // On a colour map the whole plot belongs to the field, so the series popup has to win over the
    // chart's.
    drag(view, Qt::RightButton, p, p);
    EXPECT_TRUE(w.Series3DPopup->isVisible());
    EXPECT_FALSE(w.ChartPopup->isVisible());
    closePopups(w);
}

} // namespace

// --- legend check boxes and the mouse on a 3D box ---------------------------------------------

namespace {

/*! Pixels of the view's plot (outside its legend) in \a colour. */
int plotPixelsOf(PLATFORM::ChartView & view, const QColor & colour) {
    // Drawn at the view's size and a scale of 1, so that image pixels and view coordinates are the
    // same. Pixels must match the colour exactly, so blended edge pixels do not count, and the
    // legend is left out because its samples have the colours of the lines.
    const QImage image = view.toPixmap(view.width(), view.height(), 1.0).toImage();
    const QRect plot = view.axisRect()->rect();
    int count = 0;
    for (int y = plot.top(); y <= plot.bottom(); ++y)
        for (int x = plot.left(); x <= plot.right(); ++x)
            if (!view.legendRect().contains(x, y) && image.pixel(x, y) == colour.rgb())
                ++count;
    return count;
}

const PLATFORM::Chart3DHits::Axis * axisHitOf(const PLATFORM::ChartView & view, PLATFORM::AxisKind kind) {
    // Returns a pointer into the layer's list of hit areas, or null if the box has no such axis.
    // The callers take their points out of it before any dialog opens, so they do not depend on
    // the list staying as it is.
    for (const PLATFORM::Chart3DHits::Axis & a : view.layer3D()->hits().axes)
        if (a.kind == kind)
            return &a;
    return nullptr;
}

TEST_F(MouseAndKeysWindow, AClickOnALegendCheckBoxHidesItsSeriesAndTheChartFileKeepsIt) {
    TChart2DForm & w = showTitledLines([](PLATFORM::ChartModel & chart) {
        chart.legend.checkBoxes = true;
        ChartSeriesHelpers::GetDataSeries(chart, 0)->seriesColor = PLATFORM::clRed;
        ChartSeriesHelpers::GetDataSeries(chart, 1)->seriesColor = PLATFORM::clBlue;
        // Wide lines without symbols in pure red and blue give plenty of pixels in the exact
        // colour, which the counts of more than 50 below rely on.
        for (std::size_t k = 0; k < 2; ++k) {
            PLATFORM::ChartSeries & s = *ChartSeriesHelpers::GetDataSeries(chart, k);
            s.pen.color = s.seriesColor;
            s.pen.width = 3;
            s.pointer.visible = false;
        }
        PLATFORM::ChartSeries & second = *ChartSeriesHelpers::GetDataSeries(chart, 1);
        for (std::size_t i = 0; i < second.count(); ++i)
            second.setValue(1, i, second.y(i) + 15.0);     // apart from the first line
    });
    PLATFORM::ChartView & view = currentView(w);
    PLATFORM::ChartModel & chart = *w.GetChartManager().GetCurrentChart();
    PLATFORM::ChartSeries & second = *ChartSeriesHelpers::GetDataSeries(chart, 1);
    auto * legend = dynamic_cast<PLATFORM::ChartLegendElement *>(view.legend);
    ASSERT_NE(nullptr, legend);
    ASSERT_EQ(2, legend->itemCount());
    const QPoint box = legend->checkBoxRect(1).center();
    // The box is looked up by its row in the legend, 1, but the view answers with the series'
    // index in the chart; the two need not be the same number.
    ASSERT_EQ(chart.indexOf(&second), view.legendCheckBoxAt(box));
    const QColor red = PLATFORM::toQColor(PLATFORM::clRed), blue = PLATFORM::toQColor(PLATFORM::clBlue);
    ASSERT_GT(plotPixelsOf(view, blue), 50);

    QTest::mouseClick(&view, Qt::LeftButton, Qt::KeyboardModifiers(), box);
    QApplication::processEvents();
    EXPECT_FALSE(second.active);
    EXPECT_TRUE(w.modified);
    // None of the line's pixels may be left, while red must still be there: the click hides one
    // series and not the plot.
    EXPECT_EQ(0, plotPixelsOf(view, blue));
    EXPECT_GT(plotPixelsOf(view, red), 50);
    EXPECT_EQ(2, legend->itemCount());         // still listed, to be switched on again
    EXPECT_FALSE(w.LegendPopup->isVisible());

    // the chart file keeps the series switched off
    const std::string path = folder.str() + "/legend.cht";
    w.SaveChartFile(ZBL::Path(path));
    // A second window reads the file, so the states checked come from the file and not from the
    // model still open in the first one.
    TChart2DForm * reopened = new TChart2DForm(nullptr, seams);
    ASSERT_TRUE(reopened->OpenChartFile(ZBL::Path(path), KX::KurvexCallBacks()));
    PLATFORM::ChartModel & read = *reopened->GetChartManager().GetChart(0);
    EXPECT_FALSE(ChartSeriesHelpers::GetDataSeries(read, 1)->active);
    EXPECT_TRUE(ChartSeriesHelpers::GetDataSeries(read, 0)->active);
    reopened->modified = false;
    delete reopened;

    // a second click brings it back
    QTest::mouseClick(&view, Qt::LeftButton, Qt::KeyboardModifiers(), legend->checkBoxRect(1).center());
    QApplication::processEvents();
    EXPECT_TRUE(second.active);
    EXPECT_GT(plotPixelsOf(view, blue), 50);
    w.modified = false;
}

TEST_F(MouseAndKeysWindow, OnA3DBoxTheAxesTheirTitlesAndTheLinesOpenTheirDialogsAndPopups) {
    TChart2DForm & w = showTitledLines([](PLATFORM::ChartModel & chart) {
        chart.axis(PLATFORM::AxisKind::Left).title = "Temperature";
        chart.legend.visible = false;
        chart.view3D.view3D = true;
        chart.view3D.orthogonal = false;
        chart.view3D.perspective = 0;
        chart.view3D.chart3DPercent = 40;
        // the second line level, above the first: its band lies clear of the first's
        PLATFORM::ChartSeries & first = *ChartSeriesHelpers::GetDataSeries(chart, 0);
        PLATFORM::ChartSeries & second = *ChartSeriesHelpers::GetDataSeries(chart, 1);
        // Finds the range of the first line to place the second outside it. If the first runs from
        // 20 to 30, the second lies level at 50 and the axis goes from 15 to 55, so both fit with
        // 5 to spare.
        double lowest = first.y(0), highest = first.y(0);
        for (std::size_t i = 0; i < first.count(); ++i) {
            lowest = std::min(lowest, first.y(i));
            highest = std::max(highest, first.y(i));
        }
        for (std::size_t i = 0; i < second.count(); ++i)
            second.setValue(1, i, highest + 20.0);
        chart.axis(PLATFORM::AxisKind::Left).setMinMax(lowest - 5.0, highest + 25.0);
    });
    PLATFORM::ChartView & view = currentView(w);
    PLATFORM::ChartModel & chart = *w.GetChartManager().GetCurrentChart();
    ASSERT_TRUE(view.layer3D()->active());
    // the flat plot's axes are hidden: only the box can be hit
    EXPECT_FALSE(chart.axis(PLATFORM::AxisKind::Bottom).layout.valid);
    const PLATFORM::Chart3DHits::Axis * bottom = axisHitOf(view, PLATFORM::AxisKind::Bottom);
    const PLATFORM::Chart3DHits::Axis * left = axisHitOf(view, PLATFORM::AxisKind::Left);
    ASSERT_TRUE(bottom != nullptr && left != nullptr);
    ASSERT_FALSE(bottom->labelRects.empty());
    ASSERT_FALSE(left->title.isEmpty());
    // Takes the middle label, index 2 of 5 for example, away from the corners of the box where the
    // axes meet. The points are copied as pixels before any dialog opens.
    const QPoint bottomLabel = bottom->labelRects[bottom->labelRects.size() / 2].center().toPoint();
    const QPoint leftTitle = left->title.boundingRect().center().toPoint();
    const QPoint leftEdge = left->line.center().toPoint();

    struct Case {
        const char * what;
        QPoint at;
        const char * form;
    };
    // The edge of the box counts as part of the axis like its labels do; the title has a dialog of
    // its own.
    for (const Case & c : { Case{ "bottom labels", bottomLabel, "AxisStyleDialog" },
                            Case{ "left edge", leftEdge, "AxisStyleDialog" },
                            Case{ "left title", leftTitle, "LineTextDialog" } }) {
        runner.forms.clear();
        runner.closeWith(PLATFORM::mrCancel);
        QTest::mouseDClick(&view, Qt::LeftButton, Qt::KeyboardModifiers(), c.at);
        QApplication::processEvents();
        EXPECT_EQ(std::vector<std::string>{ c.form }, runner.forms) << c.what;
        PLATFORM::ModalForm unused;
        // An answer that no dialog used is run on a dummy form, so that it cannot reach the next
        // case.
        while (runner.pendingScripts() > 0)
            runner.run(unused);
    }

    // a right click on the axis opens the axis popup, not the chart's
    closePopups(w);
    drag(view, Qt::RightButton, bottomLabel, bottomLabel);
    EXPECT_TRUE(w.AxisPopup->isVisible());
    EXPECT_FALSE(w.ChartPopup->isVisible());
    closePopups(w);

    // the second line's band: its popup and its pen
    const PLATFORM::ChartProjection3D & p = view.layer3D()->projection();
    const PLATFORM::ChartSeries & second = *ChartSeriesHelpers::GetDataSeries(chart, 1);
    const PLATFORM::ChartBox3D & b = view.layer3D()->box();
    const std::size_t middle = second.count() / 2;
    // in the middle of its band, the back half of the depth
    const QPoint onBand = p.map(b.u(second.x(middle)), b.v(second.y(middle)), 0.75).toPoint();
    // The band has to be hit under the series' chart index, the same one the popup stores below.
    ASSERT_EQ(chart.indexOf(&second), view.lineSeriesAt(onBand));
    drag(view, Qt::RightButton, onBand, onBand);
    EXPECT_TRUE(w.LinePopup->isVisible());
    EXPECT_EQ(chart.indexOf(&second), w.LinePopup->property("seriesIndex").toInt());
    closePopups(w);
    runner.forms.clear();
    runner.closeWith(PLATFORM::mrCancel);
    QTest::mouseDClick(&view, Qt::LeftButton, Qt::KeyboardModifiers(), onBand);
    QApplication::processEvents();
    EXPECT_EQ(std::vector<std::string>{ "LineDlg" }, runner.forms);
    PLATFORM::ModalForm unused;
    while (runner.pendingScripts() > 0)
        runner.run(unused);
    w.modified = false;
}

TEST_F(MouseAndKeysWindow, OnTheBoxOfASurfaceTheDepthAxisOpensItsDialogsAndTheSurfaceItsPopup) {
    single::KurvexGlobals::instance()->options().ColorPaletteDlg = false;
    // Queued before show(), because the type dialog comes up while the field is being opened.
    runner.script([](PLATFORM::ModalForm & form) {
        auto & dialog = dynamic_cast<TChartTypeSelection &>(form);
        QTest::mouseClick(dialog.imageOf(4), Qt::LeftButton);     // surface
        QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    TChart2DForm & w = show({ files.temperatureField });
    PLATFORM::ChartView & view = currentView(w);
    PLATFORM::ChartModel & chart = *w.GetChartManager().GetCurrentChart();
    ASSERT_TRUE(chart.view3D.view3D);
    chart.axis(PLATFORM::AxisKind::Depth).title = "Depth";
    // The title was set after the window had been drawn. Without the change notice and the replot
    // the hit areas would still be those of an axis without a title.
    chart.changed();
    QApplication::processEvents();
    view.replot();
    const PLATFORM::Chart3DHits::Axis * depth = axisHitOf(view, PLATFORM::AxisKind::Depth);
    ASSERT_NE(nullptr, depth);
    ASSERT_FALSE(depth->labelRects.empty());
    ASSERT_FALSE(depth->title.isEmpty());
    // Both points are taken out before the loop, as the dialogs opened there could lead to new hit
    // areas.
    const QPoint label = depth->labelRects.front().center().toPoint();
    const QPoint title = depth->title.boundingRect().center().toPoint();
    for (const auto & c : { std::make_pair(label, "AxisStyleDialog"), std::make_pair(title, "LineTextDialog") }) {
        runner.forms.clear();
        runner.closeWith(PLATFORM::mrCancel);
        QTest::mouseDClick(&view, Qt::LeftButton, Qt::KeyboardModifiers(), c.first);
        QApplication::processEvents();
        EXPECT_EQ(std::vector<std::string>{ c.second }, runner.forms);
        PLATFORM::ModalForm unused;
        while (runner.pendingScripts() > 0)
            runner.run(unused);
    }
    // the surface's popup on the box, none beside it
    const QPoint onBox = view.layer3D()->projection().map(0.5, 0.5, 0.5).toPoint();
    drag(view, Qt::RightButton, onBox, onBox);
    EXPECT_TRUE(w.Series3DPopup->isVisible());
    closePopups(w);
    w.modified = false;
}

} // namespace
