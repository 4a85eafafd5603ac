// The chart style dialog (3D view, display switches and margins, in real
// time and buffered, with OK, Update, Cancel and the window frame) and the
// chart layouts dialog (applying and retrieving named layouts), offscreen.

#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/ContourSeries.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "post_processor/chart_model/ChartInfos.h"
#include "post_processor/chart_model/ChartLayout.h"
#include "post_processor/chart_model/ChartLayoutManager.h"
#include "post_processor/styling/ChartLayoutChoice.h"
#include "post_processor/styling/ChartStyleOptions.h"
#include "post_processor/styling/TChartDlgForm.h"
#include "post_processor/styling/TFormChartLayouts.h"

#include "tests/support/GuiTestApplication.h"

using namespace PLATFORM;

namespace {

/*! A line chart of 400 x 300 pixels with margins 10, 20, 5, 5 (left,
    right, top, bottom). */
struct LineChart {
    // The chart stands before info because members are built in the order of their declaration,
    // and info's constructor is handed the address of the chart.
    ChartModel chart;
    ChartInfos info;
    explicit LineChart(bool view3D = false) : info(&chart, "chart", 0) {
        chart.width = 400;
        chart.height = 300;
        chart.marginLeft = 10;
        chart.marginRight = 20;
        chart.marginTop = 5;
        chart.marginBottom = 5;
        // The orthogonal flag is left at the model's default, which is on, as the orthogonal view
        // test finds. Tests that need rotation or elevation therefore switch it off themselves
        // before opening the dialog.
        chart.view3D.view3D = view3D;
        chart.addSeries("line").addXY(0, 1);
    }
};

/*! A contour chart shown at the same scale on both axes, with the given
    margins. */
struct ProportionalChart {
    // As in LineChart, the chart has to be built before the record that is given its address.
    ChartModel chart;
    ChartInfos info;
    ProportionalChart(int left, int right, int top, int bottom) : info(&chart, "field", 0) {
        chart.width = 400;
        chart.height = 300;
        ContourSeries & s = chart.addSeriesOf<ContourSeries>("field");
        // Nine points on a 3 x 3 grid: the first and third arguments run from 0 to 2 and the
        // middle one is their sum, so it ranges from 0 to 4.
        for (int i = 0; i < 3; ++i)
            for (int k = 0; k < 3; ++k)
                s.addXYZ(i, i + k, k);
        // Proportional display is switched on before the margins are written. The dialog then
        // opens on exactly the margins passed in, whatever switching it on does to them. EXPECT is
        // used because the ASSERT macros return from the function, which a constructor does not
        // allow.
        EXPECT_TRUE(info.SetProportional(true));
        chart.marginLeft = left;
        chart.marginRight = right;
        chart.marginTop = top;
        chart.marginBottom = bottom;
    }
};

/*! The user types \a text into \a edit, replacing what it held. */
void typeInto(QLineEdit * edit, const QString & text) {
    // With the old text selected, the first key replaces it and the later ones append. The keys
    // arrive one at a time, so handlers see the intermediate texts too: "400" passes through "4"
    // and "40".
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

bool tabShown(const TChartDlgForm & form, QWidget * page) {
    // The tab is asked, not the page, since a page behind another one is hidden even when its tab
    // can be chosen. A page that the tab widget does not hold has index -1 and counts as not
    // shown.
    return form.PageControl->isTabVisible(form.PageControl->indexOf(page));
}

} // namespace

// --- the working copy ---------------------------------------------------------------

TEST(ChartStyleOptions, EditedTextsBecomeValues) {
    // The first four fields are the input of EditNumber and the last four the result it must give.
    // The flag typed separates keystrokes from texts the dialog writes itself, and syncing marks
    // the time in which the dialog fills its controls.
    struct Case {
        const char * text;
        bool typed;
        bool syncing;
        int previous;
        int value;
        bool changed;
        bool moveTrack;
        bool resetText;
    };
    const Case cases[] = {
        {"400", true, false, 30, 360, true, true, false},   // typed: clamped, moves the track bar
        {"-5", true, false, 30, 0, true, true, false},
        {"30", true, false, 30, 30, true, true, false},     // typed counts even when equal
        {"abc", true, false, 30, 30, false, false, true},   // typed nonsense: put back, no change
        {"", true, false, 30, 30, false, false, false},     // emptied: nothing yet
        {"25", false, false, 30, 25, true, false, false},   // set by the dialog: taken as it stands
        {"400", true, true, 30, 400, true, false, false},   // while syncing: not clamped
        {"x", false, false, 30, 30, false, false, false},
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.text);
        // The limits are 0 and 360, and the final false means that no change was noted before.
        // With 30 as the previous value, a typed "400" gives 360 and moves the track bar, while
        // the same text during syncing gives 400 and leaves the bar alone.
        const ChartStyleOptions::EditedNumber r =
            ChartStyleOptions::EditNumber(c.text, c.typed, c.syncing, c.previous, 0, 360, false);
        EXPECT_EQ(c.value, r.value);
        EXPECT_EQ(c.changed, r.changed);
        EXPECT_EQ(c.moveTrack, r.moveTrack);
        EXPECT_EQ(c.resetText, r.resetText);
    }
    // a change noted before stays noted
    EXPECT_TRUE(ChartStyleOptions::EditNumber("abc", true, false, 30, 0, 360, true).changed);
}

TEST(ChartStyleOptions, BufferedEditsWaitForApplyButThePerspectiveShowsAtOnce) {
    ChartModel chart;
    chart.view3D.view3D = true;
    chart.view3D.rotation = 345;
    chart.view3D.perspective = 15;
    ChartStyleOptions style;
    style.begin(chart, false);
    EXPECT_FALSE(style.changed());

    // From here on setValue and setBufferedDisplay change only the working copy, so the chart
    // still has rotation 345 and its buffering below. The perspective is the exception and goes
    // straight to the chart.
    style.setRealTime(false);
    style.setValue(ChartStyleOptions::Rotation, 90);
    style.setBufferedDisplay(false);
    EXPECT_EQ(345, chart.view3D.rotation);
    EXPECT_TRUE(chart.display.bufferedDisplay);
    style.setValue(ChartStyleOptions::Perspective, 60);
    EXPECT_EQ(60, chart.view3D.perspective);

    // Applying writes the waiting values to the chart but does not clear the change flag: the
    // chart now differs from its state at begin(), and that is what changed() reports.
    style.apply();
    EXPECT_EQ(90, chart.view3D.rotation);
    EXPECT_FALSE(chart.display.bufferedDisplay);
    EXPECT_TRUE(style.changed());

    // Restoring goes back to the state at begin(), past the apply() above. It also takes back the
    // perspective, which had reached the chart without apply(), and it clears the change flag.
    style.restore();
    EXPECT_EQ(345, chart.view3D.rotation);
    EXPECT_EQ(15, chart.view3D.perspective);
    EXPECT_TRUE(chart.display.bufferedDisplay);
    EXPECT_FALSE(style.changed());
}

// --- the chart style dialog ---------------------------------------------------------

TEST(TChartDlgForm, WithoutA3DViewItOpensOnTheViewOptionsAndCheckingView3DShowsThe3DPages) {
    LineChart c;
    ScriptedModalRunner runner;
    TChartDlgForm form(nullptr, runner);
    // The script is stored here and runs inside Execute() below, while the dialog is open. It
    // therefore sees the controls after they were filled from the chart, and the objects captured
    // by reference have to outlive that call.
    runner.script([&](ModalForm &) {
        EXPECT_EQ(form.ViewSheet, form.PageControl->currentWidget());
        EXPECT_FALSE(tabShown(form, form.Style3DSheet));
        EXPECT_FALSE(tabShown(form, form.MoveSheet));
        EXPECT_FALSE(form.OpenGLCheck->isEnabled());    // the chart window passes no OpenGL
        // isHidden() asks whether the group itself was hidden. isVisible() would also be false for
        // a group that merely lies on a page not in front.
        EXPECT_TRUE(form.RadioGroupPropOptions->isHidden());
        EXPECT_EQ("10", form.LeftMEdit->text());
        EXPECT_EQ(20, form.RightMTrack->value());

        form.View3DCheck->click();
        EXPECT_TRUE(tabShown(form, form.Style3DSheet));
        EXPECT_TRUE(tabShown(form, form.MoveSheet));
        EXPECT_TRUE(c.chart.view3D.view3D);             // in real time
        form.CancelBtn->click();
    });
    // Execute() tells whether something on the chart stayed changed. The 3D view was switched on
    // in real time, but Cancel switched it off again, so the answer is false.
    EXPECT_FALSE(form.Execute(&c.info));
    EXPECT_FALSE(c.chart.view3D.view3D);
    EXPECT_EQ(mrCancel, form.modalResult());
}

TEST(TChartDlgForm, ATypedElevationIsClampedAndMovesTheTrackBar) {
    LineChart c(true);
    // An orthogonal view has its rotation controls disabled, so the flag is cleared before opening
    // to have the elevation track bar enabled as well.
    c.chart.view3D.orthogonal = false;
    c.chart.view3D.elevation = 30;
    ScriptedModalRunner runner;
    TChartDlgForm form(nullptr, runner);
    runner.script([&](ModalForm &) {
        EXPECT_EQ(form.Style3DSheet, form.PageControl->currentWidget());
        EXPECT_EQ(30, form.ElevatTrack->value());
        EXPECT_EQ("30", form.ElevatNumber->text());
        EXPECT_TRUE(form.ElevatTrack->isEnabled());

        // The keys give 4, then 40, then 400. The last one exceeds the upper limit, so 360 goes to
        // the track bar, back into the edit box, to the number beside the bar and, in real time,
        // to the chart.
        typeInto(form.ElevatEdit, "400");
        EXPECT_EQ(360, form.ElevatTrack->value());
        EXPECT_EQ("360", form.ElevatEdit->text());
        EXPECT_EQ("360", form.ElevatNumber->text());
        EXPECT_EQ(360, c.chart.view3D.elevation);

        // letters put the value back
        typeInto(form.RotateEdit, "ab");
        // The rotation was not set by this test, so the text is compared with whatever the chart
        // holds instead of a fixed number.
        EXPECT_EQ(QString::number(c.chart.view3D.rotation), form.RotateEdit->text());
        form.closeWith(mrOk);
    });
    // The result is true because the elevation went from 30 to 360, not because the dialog was
    // closed with mrOk; OK without edits gives false.
    EXPECT_TRUE(form.Execute(&c.info));
    EXPECT_EQ(360, c.chart.view3D.elevation);
}

TEST(TChartDlgForm, OrthogonalViewsHaveNoRotation) {
    LineChart c(true);
    ScriptedModalRunner runner;
    TChartDlgForm form(nullptr, runner);
    runner.script([&](ModalForm &) {
        // Opening on an orthogonal view must already disable the controls. Unchecking the box
        // below has to enable them at once, without an Update, and clear the flag on the chart.
        EXPECT_TRUE(form.OrthoCheck->isChecked());
        EXPECT_FALSE(form.RotateTrack->isEnabled());
        EXPECT_FALSE(form.PerspectLabel->isEnabled());
        form.OrthoCheck->click();
        EXPECT_TRUE(form.RotateTrack->isEnabled());
        EXPECT_FALSE(c.chart.view3D.orthogonal);
        form.closeWith(mrOk);
    });
    EXPECT_TRUE(form.Execute(&c.info));
    EXPECT_FALSE(c.chart.view3D.orthogonal);
}

TEST(TChartDlgForm, BufferedChangesWaitForUpdateWhileThePerspectiveShowsAtOnce) {
    LineChart c(true);
    c.chart.view3D.orthogonal = false;
    c.chart.view3D.rotation = 345;
    c.chart.view3D.perspective = 15;
    c.chart.view3D.zoom = 100;
    ScriptedModalRunner runner;
    TChartDlgForm form(nullptr, runner);
    runner.script([&](ModalForm &) {
        // Real time is on when the dialog opens, so this click turns it off. After it the track
        // bars still update the texts beside them, but rotation and zoom stay in the dialog until
        // the Update button is pressed.
        form.RealTimeCheck->click();
        EXPECT_FALSE(form.RealTimeCheck->isChecked());
        form.RotateTrack->setValue(90);
        form.ZoomTrack->setValue(50);
        form.PerspectTrack->setValue(40);
        EXPECT_EQ("90", form.RotateEdit->text());
        EXPECT_EQ(345, c.chart.view3D.rotation);
        EXPECT_EQ(100, c.chart.view3D.zoom);
        // The perspective skips the buffer: the chart has 40 while its rotation is still 345 and
        // its zoom still 100.
        EXPECT_EQ(40, c.chart.view3D.perspective);

        // Update writes the waiting values, 90 and 50, and leaves the perspective at the 40 it
        // already had.
        form.UpdateBtn->click();
        EXPECT_EQ(90, c.chart.view3D.rotation);
        EXPECT_EQ(50, c.chart.view3D.zoom);
        EXPECT_EQ(40, c.chart.view3D.perspective);
        form.CancelBtn->click();
    });
    EXPECT_FALSE(form.Execute(&c.info));
    // Cancel goes back to the values at opening, not to those of the last Update: 345, 100 and 15,
    // the perspective included. Nothing stays changed, so Execute() returned false.
    EXPECT_EQ(345, c.chart.view3D.rotation);
    EXPECT_EQ(100, c.chart.view3D.zoom);
    EXPECT_EQ(15, c.chart.view3D.perspective);
}

TEST(TChartDlgForm, CancelRestoresBufferingAndDepthWhileOkKeepsThem) {
    // Both ways out run the same edits on a new chart and a new dialog, so the first round cannot
    // influence the second.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        LineChart c(true);
        c.chart.view3D.chart3DPercent = 15;
        ScriptedModalRunner runner;
        TChartDlgForm form(nullptr, runner);
        runner.script([&](ModalForm &) {
            // Buffering and point clipping start switched on, so these clicks turn them off. That
            // is why the expectations after closing are written as !ok: off is kept by OK, and
            // Cancel brings on back.
            form.BufferCheck->click();
            form.ClipPointsCheck->click();
            typeInto(form.Percent3DEdit, "60");
            EXPECT_EQ(60, form.Percent3DTrack->value());
            EXPECT_FALSE(c.chart.display.bufferedDisplay);
            EXPECT_FALSE(c.chart.display.clipPoints);
            EXPECT_EQ(60, c.chart.view3D.chart3DPercent);
            (ok ? form.OkBtn : form.CancelBtn)->click();
        });
        // The same flag serves as the expected result: with OK the depth stays at 60 and a change
        // is reported, with Cancel it returns to 15 and none is.
        EXPECT_EQ(ok, form.Execute(&c.info));
        EXPECT_EQ(!ok, c.chart.display.bufferedDisplay);
        EXPECT_EQ(!ok, c.chart.display.clipPoints);
        EXPECT_EQ(ok ? 60 : 15, c.chart.view3D.chart3DPercent);
    }
}

TEST(TChartDlgForm, OkWithoutEditsReportsNoChange) {
    LineChart c(true);
    ScriptedModalRunner runner;
    TChartDlgForm form(nullptr, runner);
    // No script is needed here; the runner just closes the dialog with mrOk as soon as it is run.
    runner.closeWith(mrOk);
    // A copy of the whole 3D record, so that filling the controls on opening is also shown to
    // leave every compared value alone.
    const ChartView3DOptions before = c.chart.view3D;
    EXPECT_FALSE(form.Execute(&c.info));
    EXPECT_TRUE(c.chart.view3D == before);
}

TEST(TChartDlgForm, WhatCancelKeepsCountsAsAChange) {
    // the border goes onto the chart with "Update" and stays on Cancel
    LineChart c;
    ScriptedModalRunner runner;
    TChartDlgForm form(nullptr, runner);
    runner.script([&](ModalForm &) {
        form.chk_border->click();
        // Real time is on here, and still the border does not follow its check box. It waits for
        // an Update button, unlike the 3D switch or the depth.
        EXPECT_FALSE(c.chart.display.borderVisible);    // applied with the other values only
        EXPECT_TRUE(c.chart.view3D.orthogonal);         // and no OpenGL switch
        form.PageControl->setCurrentWidget(form.MarginSheet);
        // This button, which applies waiting margins, also brings the waiting border onto the
        // chart.
        form.BitBtn2->click();
        EXPECT_TRUE(c.chart.display.borderVisible);
        form.CancelBtn->click();
    });
    // Cancel was pressed, yet the result is true: the border is not taken back, and the caller has
    // to learn that the chart differs from before.
    EXPECT_TRUE(form.Execute(&c.info));
    EXPECT_TRUE(c.chart.display.borderVisible);

    // with OpenGL: on makes the view perspective with zoom 70; Cancel
    // restores the view, the switch stays
    LineChart g(true);
    g.chart.view3D.zoom = 100;
    // The runner is used again. Its first script was spent by the run above, so the next one
    // stored belongs to this dialog.
    TChartDlgForm glForm(nullptr, runner);
    runner.script([&](ModalForm &) {
        EXPECT_TRUE(glForm.OpenGLCheck->isEnabled());
        // One click changes three things on the chart: the OpenGL switch, the orthogonal flag and
        // the zoom, which falls from 100 to 70. The check box and the track bar have to follow, or
        // the dialog would show values the chart no longer has.
        glForm.OpenGLCheck->click();
        EXPECT_TRUE(g.chart.display.openGL);
        EXPECT_FALSE(g.chart.view3D.orthogonal);
        EXPECT_FALSE(glForm.OrthoCheck->isChecked());
        EXPECT_EQ(70, g.chart.view3D.zoom);
        EXPECT_EQ(70, glForm.ZoomTrack->value());
        glForm.CancelBtn->click();
    });
    // The second argument allows OpenGL and so enables its check box; calls that leave it out find
    // the box disabled. The result is true despite Cancel, as the switch stays on while the view
    // and the zoom of 100 come back.
    EXPECT_TRUE(glForm.Execute(&g.info, true));
    EXPECT_TRUE(g.chart.display.openGL);
    EXPECT_TRUE(g.chart.view3D.orthogonal);
    EXPECT_EQ(100, g.chart.view3D.zoom);
}

TEST(TChartDlgForm, ClosingByTheFrameKeepsWhatWasApplied) {
    LineChart c(true);
    c.chart.view3D.chart3DPercent = 15;
    ScriptedModalRunner runner;
    TChartDlgForm form(nullptr, runner);
    runner.script([&](ModalForm &) {
        form.Percent3DTrack->setValue(40);
        // Qt takes this path when a dialog is closed by its frame or by Esc. It differs from the
        // Cancel button: nothing is restored, so the depth of 40 stays and Execute() reports a
        // change.
        form.reject();
    });
    EXPECT_TRUE(form.Execute(&c.info));
    EXPECT_EQ(40, c.chart.view3D.chart3DPercent);
}

TEST(TChartDlgForm, MarginsOfAProportionalChartMoveTheOppositeSide) {
    ProportionalChart c(10, 20, 8, 8);
    ScriptedModalRunner runner;
    TChartDlgForm form(nullptr, runner);
    runner.script([&](ModalForm &) {
        EXPECT_FALSE(form.RadioGroupPropOptions->isHidden());
        // The first option is chosen on opening. In this mode a margin is traded against the one
        // opposite, and the other pair is left alone.
        EXPECT_TRUE(form.propOptionButtons[0]->isChecked());
        // The left margin rises by 5, from 10 to 15, so the right one falls by 5, from 20 to 15.
        // Their sum stays 30, which keeps the width of the plot and with it the equal scale. The
        // top margin stays at 8.
        form.LeftMTrack->setValue(15);
        EXPECT_EQ(15, c.chart.marginLeft);
        EXPECT_EQ(15, c.chart.marginRight);
        EXPECT_EQ(15, form.RightMTrack->value());
        EXPECT_EQ("15", form.RightMEdit->text());
        EXPECT_EQ("15", form.LeftMEdit->text());
        EXPECT_EQ(8, c.chart.marginTop);
        form.CancelBtn->click();
    });
    EXPECT_FALSE(form.Execute(&c.info));
    EXPECT_EQ(10, c.chart.marginLeft);
    EXPECT_EQ(20, c.chart.marginRight);

    // with the right margin at 3 the left one rises by 3 only
    ProportionalChart d(10, 3, 8, 8);
    TChartDlgForm second(nullptr, runner);
    runner.script([&](ModalForm &) {
        // A rise from 10 to 18 asks for 8, but the right margin can give up only 3 before it
        // reaches 0. The left margin stops at 13, and the track bar is moved back to that value.
        second.LeftMTrack->setValue(18);
        EXPECT_EQ(13, d.chart.marginLeft);
        EXPECT_EQ(0, d.chart.marginRight);
        EXPECT_EQ(13, second.LeftMTrack->value());
        second.closeWith(mrOk);
    });
    EXPECT_TRUE(second.Execute(&d.info));
    EXPECT_EQ(13, d.chart.marginLeft);
    EXPECT_EQ(0, d.chart.marginRight);
}

TEST(TChartDlgForm, ResizingMovesAllSidesAndBufferedMarginsWaitForUpdate) {
    ProportionalChart c(10, 10, 10, 10);
    ScriptedModalRunner runner;
    TChartDlgForm form(nullptr, runner);
    runner.script([&](ModalForm &) {
        // The second option changes all four margins by the same amount: the top one goes from 10
        // to 15, so the other three do too.
        form.propOptionButtons[1]->setChecked(true);
        form.RealTimeCheck->click();
        form.TopMTrack->setValue(15);
        EXPECT_EQ(15, form.BottomMTrack->value());
        EXPECT_EQ(15, form.LeftMTrack->value());
        EXPECT_EQ(15, form.RightMTrack->value());
        // Real time is off, so the track bars already agree on 15 while the chart keeps 10 until
        // the button below is pressed.
        EXPECT_EQ(10, c.chart.marginTop);               // not yet
        form.BitBtn2->click();
        EXPECT_EQ(15, c.chart.marginTop);
        EXPECT_EQ(15, c.chart.marginLeft);
        form.closeWith(mrOk);
    });
    EXPECT_TRUE(form.Execute(&c.info));
    EXPECT_EQ(15, c.chart.marginBottom);
    EXPECT_EQ(15, c.chart.marginRight);
}

TEST(TChartDlgForm, TypedMarginsAreCheckedAndMoveOnlyTheirSideOnOtherCharts) {
    LineChart c;
    ScriptedModalRunner runner;
    TChartDlgForm form(nullptr, runner);
    runner.script([&](ModalForm &) {
        // The key "3" gives 3 and the following "0" gives 30. Without proportional display the
        // opposite margin has nothing to make up for, so the bottom one keeps its 5.
        typeInto(form.TopMEdit, "30");
        EXPECT_EQ(30, form.TopMTrack->value());
        EXPECT_EQ(30, c.chart.marginTop);
        EXPECT_EQ(5, c.chart.marginBottom);             // not proportional: alone
        // A letter is no number: the old text comes back and the chart's margin is not touched.
        typeInto(form.LeftMEdit, "x");
        EXPECT_EQ("10", form.LeftMEdit->text());
        EXPECT_EQ(10, c.chart.marginLeft);
        form.closeWith(mrOk);
    });
    EXPECT_TRUE(form.Execute(&c.info));
    EXPECT_EQ(30, c.chart.marginTop);
}

TEST(ChartView, MarginsAndBorderOfTheChartShow) {
    LineChart c;
    c.chart.marginLeft = 3;
    ChartView view;
    view.resize(400, 300);
    view.setModel(&c.chart);
    // The position of the axis rectangle is settled by the layout, so the view is replotted before
    // the rectangle is read.
    const auto plotLeft = [&view]() {
        view.replot();
        return view.axisRect()->left();
    };
    const int narrow = plotLeft();
    c.chart.marginLeft = 43;
    c.chart.changed();
    // What else lies left of the plot is contained in the first measurement, so the difference is
    // checked: from margin 3 to 43 the plot moves by 40 pixels.
    EXPECT_EQ(narrow + 40, plotLeft());

    // The pixel in the outermost corner lies on the border, so its colour tells whether the border
    // is drawn.
    const auto corner = [&view]() { return view.toPixmap(400, 300).toImage().pixelColor(0, 0); };
    EXPECT_EQ(QColor(Qt::white), corner());
    c.chart.display.borderVisible = true;
    c.chart.changed();
    EXPECT_EQ(QColor(Qt::black), corner());
}

// --- the chart layouts dialog -------------------------------------------------------

namespace {

/*! A chart whose layout differs from a default chart's in margins, window
    size and the left axis' title font. */
void styleChart(ChartModel & chart, int margin) {
    // The four margins count upwards from the argument, so a mix-up of sides would show. With 20
    // they are 20, 21, 22 and 23, and the title font below gets size 31.
    chart.marginLeft = margin;
    chart.marginRight = margin + 1;
    chart.marginTop = margin + 2;
    chart.marginBottom = margin + 3;
    chart.windowWidth = 640;
    chart.windowHeight = 480;
    FontRecord & font = chart.axis(AxisKind::Left).titleFont;
    font.name = "Courier";
    font.size = 11 + margin;
    font.style = FontRecord::fsBold;
}

// A layout manager filled with one layout for each given name, and a separate chart that is left
// at its defaults and so equals none of them.
struct Layouts {
    ChartLayoutManager manager;
    ChartModel chart;
    Layouts(const std::vector<std::string> & names) {
        // The first name gets a left margin of 20, the second 21 and so on. Tests recognise a
        // layout by this number.
        int margin = 20;
        for (const std::string & name : names) {
            ChartModel other;
            styleChart(other, margin++);
            manager.StoreLayout(name, other);
        }
    }
    std::vector<std::string> names() const {
        std::vector<std::string> list;
        manager.GetLayoutNames(list);
        return list;
    }
};

} // namespace

TEST(ChartLayoutChoice, PreselectionOkAndOutcomes) {
    Layouts l({"first", "second"});
    ChartLayoutChoice apply(l.manager, l.chart, true);
    // The preselection is the layout that equals the chart, or the first one when none does.
    EXPECT_EQ("first", apply.preselected());           // none equals the chart's
    // A refused name is reported by the outcome alone; the chart stays as it is, which
    // chartChanged() confirms below.
    EXPECT_EQ(ChartLayoutChoice::EmptyName, apply.confirm(""));
    EXPECT_EQ(ChartLayoutChoice::UnknownName, apply.confirm("third"));
    EXPECT_EQ("Not able to apply a layout with name third",
              ChartLayoutChoice::message(ChartLayoutChoice::UnknownName, "third"));
    EXPECT_EQ("You must give a name", ChartLayoutChoice::message(ChartLayoutChoice::EmptyName, ""));
    EXPECT_FALSE(apply.chartChanged());
    ChartLayout none;
    // For an unknown name there is no layout to show, and the false result says so.
    EXPECT_FALSE(apply.summary("third", none));

    EXPECT_EQ(ChartLayoutChoice::Done, apply.confirm("second"));
    EXPECT_TRUE(apply.chartChanged());
    // The layout "second" was stored with margin 21. The chart now equals it, so a new choice on
    // the same chart preselects "second" instead of the first name.
    EXPECT_EQ(21, l.chart.marginLeft);
    EXPECT_EQ("second", ChartLayoutChoice(l.manager, l.chart, true).preselected());
}

TEST(TFormChartLayouts, ApplyShowsTheStoredLayoutAndAppliesItOnOk) {
    Layouts l({"narrow", "wide"});
    ScriptedMessageBoxes boxes;
    TFormChartLayouts form(nullptr, l.manager, l.chart, true, boxes);
    EXPECT_EQ("Chart Layouts", form.windowTitle());
    EXPECT_EQ("Apply", form.btn_Ok->text());
    EXPECT_EQ("Use the selected chart layout and applies it to the charts.", form.lbl_explanation->text());
    EXPECT_FALSE(form.cbb_Layouts->isEditable());
    EXPECT_EQ("narrow", form.cbb_Layouts->currentText());
    EXPECT_EQ("Courier", form.lbl_AxisTitleFont->text());
    // Layout "narrow" has margin 20, hence font size 11 + 20 = 31 here and a bottom margin of 20 +
    // 3 = 23 below.
    EXPECT_EQ("31", form.lbl_AxisTitleFontSize->text());
    EXPECT_TRUE(form.lbl_AxisTitleFont->font().bold());
    EXPECT_EQ("20", form.lbl_MLeft->text());
    EXPECT_EQ("23", form.lbl_MBottom->text());
    EXPECT_EQ("640", form.lbl_Width->text());

    // Selecting another name refreshes the summary, but the chart is left alone until OK.
    form.cbb_Layouts->setCurrentIndex(1);
    EXPECT_EQ("21", form.lbl_MLeft->text());
    EXPECT_TRUE(form.btn_Ok->isEnabled());
    ScriptedModalRunner runner;
    runner.script([&](ModalForm &) { form.btn_Ok->click(); });
    EXPECT_EQ(mrOk, runner.run(form));
    EXPECT_TRUE(form.chartChanged());
    EXPECT_EQ(21, l.chart.marginLeft);
    // Layout "wide" starts at 21, so the bottom margin is 21 + 3 = 24 and the title font 11 + 21 =
    // 32.
    EXPECT_EQ(24, l.chart.marginBottom);
    EXPECT_EQ(32, l.chart.axis(AxisKind::Left).titleFont.size);
    EXPECT_TRUE(boxes.calls.empty());
}

TEST(TFormChartLayouts, WithoutANameOkWarnsAndTheDialogStaysOpen) {
    // applying without layouts: the summary says "Error"
    Layouts none({});
    ScriptedMessageBoxes boxes;
    TFormChartLayouts apply(nullptr, none.manager, none.chart, true, boxes);
    EXPECT_EQ("Error", apply.lbl_AxisTitleFont->text());
    EXPECT_EQ("Error", apply.lbl_BALabelFontSize->text());
    // The dialog is not on screen, so isVisible() would be false for everything in it.
    // isVisibleTo() asks whether the group would appear if the dialog were shown.
    EXPECT_FALSE(apply.grp_Margins->isVisibleTo(&apply));
    EXPECT_FALSE(apply.grp_Chart->isVisibleTo(&apply));
    EXPECT_FALSE(apply.btn_Ok->isEnabled());
    // The answer is stored before the box comes up, because the scripted box is answered while
    // closeWith() is still running.
    boxes.answer(mrOk);
    apply.beginModal();
    // The OK button is disabled, so the dialog is closed directly to reach the check behind it.
    // The check refuses, the result stays mrNone and the dialog remains open. Cancel needs no name
    // and is let through below.
    EXPECT_FALSE(apply.closeWith(mrOk));
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("Error!", boxes.calls[0].caption);
    EXPECT_EQ("You must give a name", boxes.calls[0].text);
    EXPECT_EQ(MsgDlgType::Error, boxes.calls[0].type);
    EXPECT_EQ(mrNone, apply.modalResult());
    EXPECT_TRUE(apply.closeWith(mrCancel));

    // retrieving without layouts: an empty box, OK enabled once a name is typed
    TFormChartLayouts retrieve(nullptr, none.manager, none.chart, false, boxes);
    EXPECT_TRUE(retrieve.cbb_Layouts->isEditable());
    EXPECT_EQ("", retrieve.cbb_Layouts->currentText());
    EXPECT_FALSE(retrieve.btn_Ok->isEnabled());
    // Retrieving describes the chart itself, so there is a summary even without a stored layout;
    // applying without one showed "Error".
    EXPECT_TRUE(retrieve.grp_Margins->isVisibleTo(&retrieve));  // the chart's own layout
    QTest::keyClicks(retrieve.cbb_Layouts->lineEdit(), "mine");
    EXPECT_TRUE(retrieve.btn_Ok->isEnabled());
    retrieve.beginModal();
    EXPECT_TRUE(retrieve.closeWith(mrOk));
    // A name that was not in the list yet creates a new layout.
    EXPECT_EQ(std::vector<std::string>({"mine"}), none.names());
}

TEST(TFormChartLayouts, RetrieveReplacesANamedLayoutOrAppendsANewOne) {
    Layouts l({"a", "b"});
    styleChart(l.chart, 5);
    ScriptedMessageBoxes boxes;
    TFormChartLayouts form(nullptr, l.manager, l.chart, false, boxes);
    EXPECT_EQ("Retrieve", form.btn_Ok->text());
    EXPECT_EQ("a", form.cbb_Layouts->currentText());
    EXPECT_EQ("5", form.lbl_MLeft->text());             // the chart's, whatever the name
    form.cbb_Layouts->setCurrentIndex(1);
    form.beginModal();
    EXPECT_TRUE(form.closeWith(mrOk));
    // Storing under an existing name replaces that layout in place: the list neither grows nor
    // changes its order.
    EXPECT_EQ(std::vector<std::string>({"a", "b"}), l.names());
    ChartLayout stored;
    ASSERT_TRUE(l.manager.GetLayout("b", stored));
    // The first margin is the left one. It was 21 when "b" was stored and is now the 5 of the
    // chart.
    EXPECT_EQ(5, stored.margins[0]);
    // Retrieving writes to the layout manager and not to the chart, so the caller has no chart
    // change to record.
    EXPECT_FALSE(form.chartChanged());

    // New values set the chart apart from "a" and from the "b" just replaced, so the later
    // preselection can only match the layout stored next.
    styleChart(l.chart, 7);
    TFormChartLayouts again(nullptr, l.manager, l.chart, false, boxes);
    again.cbb_Layouts->setEditText("c");
    again.beginModal();
    EXPECT_TRUE(again.closeWith(mrOk));
    EXPECT_EQ(std::vector<std::string>({"a", "b", "c"}), l.names());
    // the chart now equals "c", which the next dialog preselects
    TFormChartLayouts third(nullptr, l.manager, l.chart, true, boxes);
    EXPECT_EQ("c", third.cbb_Layouts->currentText());
}

TEST(TFormChartLayouts, CancelChangesNothingInEitherMode) {
    for (const bool apply : {true, false}) {
        SCOPED_TRACE(apply ? "apply" : "retrieve");
        Layouts l({"a"});
        // The chart has margin 2 and the stored layout 20, so a copy in either direction would be
        // noticed below.
        styleChart(l.chart, 2);
        ScriptedMessageBoxes boxes;
        TFormChartLayouts form(nullptr, l.manager, l.chart, apply, boxes);
        // When retrieving, a new name is typed as well, so that Cancel is also shown not to append
        // a layout.
        if (!apply)
            form.cbb_Layouts->setEditText("new");
        ScriptedModalRunner runner;
        runner.script([&](ModalForm &) { form.btn_Cancel->click(); });
        EXPECT_EQ(mrCancel, runner.run(form));
        EXPECT_EQ(2, l.chart.marginLeft);
        EXPECT_EQ(std::vector<std::string>({"a"}), l.names());
        ChartLayout stored;
        ASSERT_TRUE(l.manager.GetLayout("a", stored));
        EXPECT_EQ(20, stored.margins[0]);
        EXPECT_FALSE(form.chartChanged());
    }
}
