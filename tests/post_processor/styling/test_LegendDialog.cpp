// The legend's working and saved values without widgets, its looks in the
// chart record, and the legend dialog driven offscreen through the scripted
// modal runner and colour dialog, with OK and with Cancel.

#include <functional>
#include <sstream>
#include <string>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/gui/ChartModel.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "post_processor/chart_model/ChartComponentRecord.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/styling/KnownTextSpinBox.h"
#include "post_processor/styling/LegendSettings.h"
#include "platform/gui/RadioGroupBox.h"
#include "post_processor/styling/ScriptedColourChooser.h"
#include "post_processor/styling/SixteenColourGrid.h"
#include "post_processor/styling/TFrame_DualColorSelection.h"
#include "post_processor/styling/TFrame_Font.h"
#include "post_processor/styling/TLegendDlgForm.h"
#include "tests/support/GuiTestApplication.h"

using namespace PLATFORM;

namespace {

/*! A chart of two data series and one chart line (not a data series). */
void fillChart(ChartModel & chart) {
    // Two series count as data, so tests can switch one off and watch the other. Their indices are
    // 0 and 1, and the line added afterwards has index 2.
    for (const char * title : { "Temperature", "Humidity" }) {
        LineSeries & s = chart.addSeries(title);
        s.addXY(0, 1);
        s.addXY(1, 2);
    }
    LineSeries & line = chart.addSeries("Line");
    // The tag in yValueSource is what marks a series as a chart line. It starts inactive so that a
    // wrong activation by the check box logic would be noticed.
    line.yValueSource = ChartSeriesHelpers::LineTag;
    line.active = false;
    // The two margins differ so that a test can tell from the number which of them is being shown
    // or changed.
    chart.legend.horizMargin = 7;
    chart.legend.vertMargin = 11;
    chart.legend.resizeChart = true;
}

std::string stored(const ChartModel & chart) {
    // Writes the chart to its record bytes, which lets two charts be compared through everything
    // the record holds without naming the fields.
    std::ostringstream out;
    ChartComponentRecord::Write(chart, out);
    return out.str();
}

// ---- working and saved values ----

class LegendSettingsTest : public ::testing::Test {
protected:
    LegendSettingsTest() {
        fillChart(chart);
    }
    // The settings are opened on this chart and write to it directly, so the tests read the
    // results from chart.legend. It is declared first and therefore outlives the settings.
    ChartModel     chart;
    LegendSettings settings;
};

TEST_F(LegendSettingsTest, AlignmentChoosesTheMarginAcrossIt) {
    struct Case {
        int         index;
        const char *caption;
        int         margin;
    } const cases[] = {
        { 0, "Horizontal Margin", 7 }, { 1, "Horizontal Margin", 7 }, { 2, "Vertical Margin", 11 },
        { 3, "Vertical Margin", 11 },  { 9, "Horizontal Margin", 7 },   // unknown items align right
    };
    settings.open(chart);
    for (const Case & c : cases) {
        // Choosing an alignment returns the margin the spin edit has to show, and from then on
        // marginChanged writes to that same margin. For item 2 the call returns 11, and the 12
        // passed below lands in vertMargin while horizMargin stays 7.
        EXPECT_EQ(settings.alignmentChosen(c.index), c.margin) << c.index;
        EXPECT_EQ(settings.marginCaption(), c.caption) << c.index;
        settings.marginChanged(c.margin + 1);
        EXPECT_EQ(c.index == 2 || c.index == 3 ? chart.legend.vertMargin : chart.legend.horizMargin, c.margin + 1);
        // Puts the margin back, because the chart is shared by the cases and the next one expects
        // 7 or 11 again.
        settings.marginChanged(c.margin);
    }
    // The last case was item 9, which is outside the list and falls back to Right.
    EXPECT_EQ(chart.legend.alignment, LegendAlignment::Right);
}

TEST_F(LegendSettingsTest, CustomPositionSwitchesResizingOffAndBackAndKeepsTheDraggedPlace) {
    chart.legend.left = 40;
    chart.legend.top = 50;
    settings.open(chart);
    // The returned value is the state the resize box has to show. It stays checked although the
    // legend's own resizeChart goes off, so the earlier choice is not lost while the custom place
    // is in use.
    EXPECT_TRUE(settings.customPositionChecked(true, true)) << "the box keeps its state";
    EXPECT_FALSE(chart.legend.resizeChart);
    EXPECT_TRUE(chart.legend.customPosition);
    settings.customLeftChanged(60);
    EXPECT_EQ(chart.legend.left, 60);
    // Writes to the chart past the settings, as a drag would. Switching the custom place off must
    // pick up this 70 and not fall back to the 50 the settings were opened with.
    chart.legend.top = 70;   // dragged with the mouse
    EXPECT_TRUE(settings.customPositionChecked(false, false)) << "resizing returns to its earlier state";
    EXPECT_TRUE(chart.legend.resizeChart);
    EXPECT_EQ(settings.customTop, 70);
    // The legend keeps its 70 because a typed place is passed on to the chart only while
    // customPosition is set.
    settings.customTopChanged(5);
    EXPECT_EQ(chart.legend.top, 70) << "without a custom place the spin edits leave the legend alone";
}

TEST_F(LegendSettingsTest, TypedTransparencyIsLimitedAndTextThatIsNoNumberIsTakenBack) {
    struct Case {
        const char *text;
        int         transparency;
        bool        editReset;
        const char *editText;
    } const cases[] = {
        { "40", 40, false, "" },   { "150", 100, true, "100" }, { "-5", 0, true, "0" },
        { "abc", 0, true, "0" },   { "", 0, false, "" },        { "4x", 0, true, "0" },
    };
    for (const Case & c : cases) {
        // Each case starts from 0, so 0 is also the previous value that returns for text that is
        // no number. "abc" and "4x" therefore end at 0, and "-5" ends there by the lower limit.
        chart.legend.transparency = 0;
        settings.open(chart);
        const LegendSettings::TransparencyView v = settings.transparencyTyped(c.text);
        EXPECT_EQ(chart.legend.transparency, c.transparency) << c.text;
        EXPECT_EQ(v.trackPosition, c.transparency) << c.text;
        EXPECT_EQ(v.editReset, c.editReset) << c.text;
        // The edit text has a meaning only when editReset is set. An empty field is left alone
        // with no reset, so the user can clear it and go on typing.
        if (c.editReset) {
            EXPECT_EQ(v.editText, c.editText) << c.text;
        }
    }
    settings.open(chart);
    const LegendSettings::TransparencyView v = settings.transparencyTracked(30);
    EXPECT_EQ(v.editText, "30");
    EXPECT_EQ(chart.legend.transparency, 30);
    EXPECT_TRUE(settings.changed());
}

TEST_F(LegendSettingsTest, LinePensFollowTheStyleRule) {
    chart.legend.frame.style = psDash;
    chart.legend.frame.width = 3;
    settings.open(chart);
    // The view describes what the controls should show. It reports width 1 for the dashed pen
    // although the chart was given 3, and locks the width until a solid style is chosen.
    LegendSettings::LineView v = settings.frameView();
    EXPECT_EQ(v.width, 1) << "a dashed frame is one pixel wide";
    EXPECT_FALSE(v.widthEnabled);
    v = settings.lineStyleChosen(0);
    EXPECT_TRUE(v.widthEnabled);
    EXPECT_EQ(chart.legend.frame.style, psSolid);

    // Width and style are tied together both ways: width 0 turns the style to clear, which is row
    // 5, and a width above 0 turns a clear line solid again, row 0. The width must stay enabled at
    // 0, or the line could not be brought back from here.
    v = settings.lineWidthChanged(0);
    EXPECT_EQ(v.styleRow, 5) << "width 0: clear";
    EXPECT_TRUE(v.widthEnabled) << "the width can make the line again";
    EXPECT_EQ(chart.legend.frame.style, psClear);
    v = settings.lineWidthChanged(2);
    EXPECT_EQ(v.styleRow, 0);
    EXPECT_EQ(chart.legend.frame.width, 2);

    // Choosing another line redirects the style, width, colour and visibility calls that follow to
    // that line's pen. The title frame takes the dash style and its width of 1, while the legend
    // frame keeps the width of 2 set before.
    v = settings.lineChosen(LegendSettings::wlTitle);
    EXPECT_FALSE(v.visible) << "the title's frame is hidden at first";
    EXPECT_FALSE(v.controlsEnabled);
    settings.lineVisibleChecked(true);
    v = settings.lineStyleChosen(1);
    EXPECT_EQ(chart.legend.title.frame.style, psDash);
    EXPECT_EQ(chart.legend.title.frame.width, v.width);
    EXPECT_EQ(v.width, 1);
    EXPECT_EQ(chart.legend.frame.width, 2) << "the frame keeps its pen";

    settings.lineChosen(LegendSettings::wlDividingLines);
    settings.lineVisibleChecked(true);
    settings.lineColourChosen(clRed);
    EXPECT_TRUE(chart.legend.dividingLines.visible);
    EXPECT_EQ(chart.legend.dividingLines.color, clRed);
    EXPECT_TRUE(settings.dividingLinesVisible());
}

TEST_F(LegendSettingsTest, GridIndexIsTheLastEqualColour) {
    bool found = false;
    const auto & colours = SixteenColourGrid::standardColours();
    EXPECT_EQ(LegendSettings::gridIndexOf(colours[5], found), 5);
    EXPECT_TRUE(found);
    // A colour outside the grid also gives index 0, which is a valid cell as well. Callers have to
    // look at found to tell the two apart.
    EXPECT_EQ(LegendSettings::gridIndexOf(0x123456, found), 0);
    EXPECT_FALSE(found);
}

TEST_F(LegendSettingsTest, SwitchingCheckBoxesOffMakesEveryDataSeriesActive) {
    chart.legend.checkBoxes = true;
    // A series hidden through its check box could not be shown again once the boxes are gone, so
    // switching them off has to activate it.
    chart.series(1).active = false;
    settings.open(chart);
    settings.checkBoxesChecked(false);
    EXPECT_TRUE(chart.series(0).active);
    EXPECT_TRUE(chart.series(1).active);
    EXPECT_FALSE(chart.series(2).active) << "a chart line is no data series";
}

TEST_F(LegendSettingsTest, RestoreSetsBackWhatListsTheLegendAndReportsWhatStays) {
    settings.open(chart);
    EXPECT_FALSE(settings.result()) << "nothing done";
    // These three edits belong to what restoreSaved sets back. After it nothing differs from the
    // opened state, so result() is false although edits were made.
    settings.legendStyleChosen(3);
    settings.invertedChecked(true);
    settings.alignmentChosen(2);
    settings.restoreSaved();
    EXPECT_EQ(chart.legend.style, 0);
    EXPECT_FALSE(chart.legend.inverted);
    EXPECT_EQ(chart.legend.alignment, LegendAlignment::Right);
    EXPECT_FALSE(settings.result()) << "all set back";

    settings.open(chart);
    settings.marginChanged(20);
    settings.lineColourChosen(clRed);
    // Clearing the flag first shows that the final result does not rest on the earlier edits
    // having set it. The margin and the frame colour are not set back by restoreSaved, and the
    // result has to report them anyway.
    settings.setChanged(false);
    settings.restoreSaved();
    EXPECT_EQ(chart.legend.horizMargin, 20);
    EXPECT_EQ(chart.legend.frame.color, clRed);
    EXPECT_TRUE(settings.result()) << "what stays on the chart must be saved";
}

// ---- the looks in the chart record ----

TEST(LegendRecord, LooksAreReadBack) {
    ChartModel chart;
    ChartLegend & l = chart.legend;
    // The fields get varied values so that a field read from the wrong place in the record is
    // likely to show up in the comparison.
    l.textStyle = 4;
    l.inverted = l.checkBoxes = l.fontSeriesColor = true;
    l.frame.color = clRed;
    l.frame.style = psDot;
    l.dividingLines.visible = true;
    l.dividingLines.width = 2;
    l.color = clYellow;
    l.shadowColor = clGray;
    l.shadowSize = 6;
    l.horizMargin = 3;
    l.vertMargin = 4;
    l.firstValue = 2;
    l.symbolWidth = 33;
    l.font.name = "Serif";
    l.font.size = 12;
    l.title.text = { "Layers", "of the wall" };
    l.title.font.style = FontRecord::fsBold;
    l.title.alignment = 2;
    l.title.frame.visible = true;
    l.shapeStyle = 1;
    l.transparency = 45;
    l.transparent = true;
    l.symbolContinuous = true;
    l.symbolPosition = 1;
    l.bevel = 3;
    const std::string bytes = stored(chart);

    ChartModel back;
    std::istringstream in(bytes);
    ChartComponentRecord::Read(in, back);
    // Writing the read chart again must give the same bytes. A field left out of both Write and
    // Read would pass this, which is why some fields are also compared directly below.
    EXPECT_EQ(stored(back), bytes);
    EXPECT_EQ(back.legend.title.text, l.title.text);
    EXPECT_EQ(back.legend.transparency, 45);
    EXPECT_EQ(back.legend.bevel, 3);
    EXPECT_EQ(back.legend.frame.style, psDot);
    EXPECT_EQ(back.legend.font, l.font);
}

TEST(LegendRecord, ImpossibleChoicesAreRefused) {
    ChartModel chart;
    // Write stores the value without complaint; the range is checked on reading, where the whole
    // record is refused by an exception.
    chart.legend.bevel = 7;
    const std::string bytes = stored(chart);
    ChartModel back;
    std::istringstream in(bytes);
    EXPECT_ANY_THROW(ChartComponentRecord::Read(in, back));
}

// ---- the dialog, driven offscreen ----

void typeInto(QSpinBox * spin, const QString & text) {
    // A spin box takes its typing in an inner line edit. Selecting the text first makes the new
    // digits replace the old number instead of being added to it.
    QLineEdit * edit = spin->findChild<QLineEdit *>();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

void typeInto(QLineEdit * edit, const QString & text) {
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// The grid paints its cells itself, so the click has to be aimed at the middle of the cell's
// rectangle.
void clickCell(SixteenColourGrid * grid, int cell) {
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(cell).center());
}

// Runs the real form without a user. Execute hands the form to the scripted runner, which carries
// out the steps while the form is open and then presses a button, so the tests see both the live
// changes and the state after closing.
class LegendDialogTest : public ::testing::Test {
protected:
    LegendDialogTest() : dialog(nullptr, runner) {
        fillChart(chart);
        ColourChooser::install(&colours);
    }
    ~LegendDialogTest() override { ColourChooser::install(nullptr); }

    /*! Runs the dialog: \a steps on the shown form, then \a button. */
    bool run(const std::function<void()> & steps, QPushButton * button) {
        // The script is stored here and runs inside Execute below, so the references it captures
        // are still valid. If the window is not exposed the assertion leaves the lambda, and
        // neither the steps nor the button are carried out.
        runner.script([&, steps, button](ModalForm & form) {
            form.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
            steps();
            button->click();
        });
        return dialog.Execute(chart);
    }

    // The runner is passed to the dialog's constructor and must therefore be declared before it.
    // The dialog, declared last, is also destroyed first.
    ScriptedModalRunner   runner;
    ScriptedColourChooser colours;
    ChartModel            chart;
    TLegendDlgForm        dialog;
};

TEST_F(LegendDialogTest, OpensOnTheFirstSheetShowingTheLegend) {
    // The legend is changed before run(), because the dialog takes its values from the chart when
    // Execute opens it. Top is item 2 of the alignment group and brings up the vertical margin of
    // 11.
    chart.legend.alignment = LegendAlignment::Top;
    chart.legend.style = 2;
    chart.legend.color = clYellow;
    chart.legend.title.text = { "Layers" };
    const bool changed = run(
        [&] {
            EXPECT_EQ(dialog.windowTitle(), "Legend Dialog");
            EXPECT_EQ(dialog.PageControl1->currentIndex(), 0);
            EXPECT_EQ(dialog.PageControl1->count(), 7);
            EXPECT_EQ(dialog.AlignGroup1->ItemIndex(), 2);
            EXPECT_EQ(dialog.rg_legendStyle->ItemIndex(), 2);
            EXPECT_EQ(dialog.MarginLabel->text(), "Vertical Margin");
            EXPECT_EQ(dialog.MarginSpin->value(), 11);
            EXPECT_TRUE(dialog.ResizeChartCheck->isChecked());
            EXPECT_TRUE(dialog.ResizeChartCheck->isEnabled());
            EXPECT_FALSE(dialog.CustomBox->isEnabled());
            EXPECT_EQ(dialog.frm_dlclrslctn_Colors->FirstColor(), clYellow);
            EXPECT_EQ(dialog.mmo_Title->toPlainText(), "Layers");
            EXPECT_EQ(dialog.rg_whichLine->ItemIndex(), 0);
            EXPECT_EQ(dialog.TransparencyEdit->text(), "0");
        },
        dialog.CancelBtn);
    // Filling the controls sets off their change signals as well, so false here also shows that
    // loading the form is not taken for an edit.
    EXPECT_FALSE(changed);
    // Sheets and controls are looked up by object name, so renaming one of these widgets breaks
    // this check even if the dialog works as before.
    for (const char * name : { "StyleSheet", "PosSheet", "LineSheet", "ColorSheet1", "FontSheet", "TabSheet1", "ts_Title",
                               "TransparencyTrack", "LineStyleEdit", "CLineColorGrid", "frm_fnt_Text", "frm_fnt_Title",
                               "spedt_ShadowSize", "FrameShape", "ShadowShape", "OkButton", "CancelBtn" })
        EXPECT_NE(dialog.findChild<QWidget *>(name), nullptr) << name;
}

TEST_F(LegendDialogTest, AlignmentShowsItsMarginAndStaysOnOk) {
    const bool changed = run(
        [&] {
            dialog.AlignGroup1->Button(2)->click();
            EXPECT_EQ(dialog.MarginLabel->text(), "Vertical Margin");
            EXPECT_EQ(dialog.MarginSpin->value(), 11);
            EXPECT_EQ(chart.legend.alignment, LegendAlignment::Top) << "applied at once";
            typeInto(dialog.MarginSpin, "15");
            EXPECT_EQ(chart.legend.vertMargin, 15);
            // Going back to item 0 switches the spin edit to the horizontal margin of 7. The 15
            // typed before must stay in vertMargin and not be carried over.
            dialog.AlignGroup1->Button(0)->click();
            EXPECT_EQ(dialog.MarginLabel->text(), "Horizontal Margin");
            EXPECT_EQ(dialog.MarginSpin->value(), 7);
        },
        dialog.OkButton);
    EXPECT_TRUE(changed);
    EXPECT_EQ(chart.legend.alignment, LegendAlignment::Left);
    EXPECT_EQ(chart.legend.horizMargin, 7);
    EXPECT_EQ(chart.legend.vertMargin, 15);
}

TEST_F(LegendDialogTest, CancelSetsTheAlignmentBackButKeepsTheMarginAndReportsIt) {
    const bool changed = run(
        [&] {
            // Item 3 brings up the vertical margin, so the 4 typed next goes to vertMargin. Cancel
            // takes back the alignment but not this number, and Execute has to return true so that
            // the caller knows the chart has changed.
            dialog.AlignGroup1->Button(3)->click();
            typeInto(dialog.MarginSpin, "4");
        },
        dialog.CancelBtn);
    EXPECT_EQ(chart.legend.alignment, LegendAlignment::Right);
    EXPECT_EQ(chart.legend.vertMargin, 4);
    EXPECT_TRUE(changed) << "the margin stays on the chart";
}

TEST_F(LegendDialogTest, CustomPositionDisablesResizingAndOkKeepsThePlace) {
    const bool changed = run(
        [&] {
            dialog.CustomPosCheck->click();
            EXPECT_FALSE(dialog.ResizeChartCheck->isEnabled());
            EXPECT_FALSE(chart.legend.resizeChart);
            EXPECT_TRUE(dialog.CustomBox->isEnabled());
            EXPECT_FALSE(dialog.DefPositionBox->isEnabled());
            EXPECT_FALSE(dialog.AlignGroup1->isEnabled());
            // Typing a place works only after the custom box has been checked, since the group
            // with these spin edits is disabled before that.
            typeInto(dialog.LeftCustomSpin, "30");
            typeInto(dialog.TopCustomSpin, "40");
            EXPECT_EQ(chart.legend.left, 30);
        },
        dialog.OkButton);
    EXPECT_TRUE(changed);
    EXPECT_TRUE(chart.legend.customPosition);
    EXPECT_EQ(chart.legend.left, 30);
    EXPECT_EQ(chart.legend.top, 40);
}

TEST_F(LegendDialogTest, CustomPositionOffAgainRestoresResizingAndCancelRestoresTheLegend) {
    const bool changed = run(
        [&] {
            // On and off again must leave the resize box as it was found. The third click leaves
            // the custom place switched on, so Cancel has something to take back: customPosition
            // returns to false and resizeChart to true, and nothing is left to report.
            dialog.CustomPosCheck->click();
            dialog.CustomPosCheck->click();
            EXPECT_TRUE(dialog.ResizeChartCheck->isEnabled());
            EXPECT_TRUE(dialog.ResizeChartCheck->isChecked());
            EXPECT_TRUE(chart.legend.resizeChart);
            dialog.CustomPosCheck->click();
        },
        dialog.CancelBtn);
    EXPECT_FALSE(chart.legend.customPosition);
    EXPECT_TRUE(chart.legend.resizeChart);
    EXPECT_FALSE(changed);
}

TEST_F(LegendDialogTest, TypedTransparencyIsLimitedOnTrackBarAndLegend) {
    const bool changed = run(
        [&] {
            dialog.PageControl1->setCurrentIndex(1);
            // The keys arrive one by one, so the field passes through 1 and 15 before 150 is cut
            // to 100. The corrected number is written back to the edit and to the track bar.
            typeInto(dialog.TransparencyEdit, "150");
            EXPECT_EQ(dialog.TransparencyTrack->value(), 100);
            EXPECT_EQ(dialog.TransparencyEdit->text(), "100");
            EXPECT_EQ(chart.legend.transparency, 100);
            typeInto(dialog.TransparencyEdit, "x");
            EXPECT_EQ(dialog.TransparencyEdit->text(), "100") << "no number: the previous value again";
            // Setting the value from code sends valueChanged just as moving the slider does, so
            // the edit follows without a simulated drag.
            dialog.TransparencyTrack->setValue(20);
            EXPECT_EQ(dialog.TransparencyEdit->text(), "20");
            dialog.TransparentCheck->click();
        },
        dialog.OkButton);
    EXPECT_TRUE(changed);
    EXPECT_EQ(chart.legend.transparency, 20);
    EXPECT_TRUE(chart.legend.transparent);
}

TEST_F(LegendDialogTest, TransparencyStaysAfterCancelAndIsReported) {
    // Transparency is applied while typing and is not among the values Cancel takes back, which
    // makes this a cancelled dialog that still returns true.
    const bool changed = run([&] { typeInto(dialog.TransparencyEdit, "35"); }, dialog.CancelBtn);
    EXPECT_EQ(chart.legend.transparency, 35);
    EXPECT_TRUE(changed);
}

TEST_F(LegendDialogTest, DashedFrameOpensOnePixelWideUntilSolidIsChosen) {
    chart.legend.frame.style = psDash;
    chart.legend.frame.width = 3;
    run(
        [&] {
            EXPECT_EQ(dialog.LineStyleEdit->currentText(), "dash");
            EXPECT_EQ(dialog.LineWidthSpin->value(), 1);
            EXPECT_FALSE(dialog.LineWidthSpin->isEnabled());
            dialog.LineStyleEdit->setCurrentIndex(0);
            // Qt sends activated when a user picks an entry, not when setCurrentIndex is called.
            // The signal is sent by hand so that the dialog handles the new style.
            emit dialog.LineStyleEdit->activated(0);
            EXPECT_TRUE(dialog.LineWidthSpin->isEnabled());
            // Width 0 changes the style to clear and width 2 changes it back to solid, so the
            // style box has to follow the spin edit without being touched.
            typeInto(dialog.LineWidthSpin, "0");
            EXPECT_EQ(dialog.LineStyleEdit->currentText(), "clear");
            typeInto(dialog.LineWidthSpin, "2");
            EXPECT_EQ(dialog.LineStyleEdit->currentText(), "solid");
        },
        dialog.OkButton);
    EXPECT_EQ(chart.legend.frame.style, psSolid);
    EXPECT_EQ(chart.legend.frame.width, 2);
}

TEST_F(LegendDialogTest, CancelSetsTheStyleBackWhileAChosenFrameColourStays) {
    const TColor red = SixteenColourGrid::standardColours()[9];
    const TColor custom = 0x336699;
    // The colour is queued before the dialog runs, because the chooser opened by the colour button
    // takes its answer from here.
    colours.confirmWith(custom);
    const bool changed = run(
        [&] {
            dialog.rg_legendStyle->Button(3)->click();
            EXPECT_EQ(chart.legend.style, 3);
            clickCell(dialog.CLineColorGrid, 9);
            EXPECT_EQ(chart.legend.frame.color, red);
            // Item 2 is the title's frame. It is hidden at first and its controls are disabled, so
            // it has to be made visible before the colour button is used.
            dialog.rg_whichLine->Button(2)->click();
            dialog.VisibleCheck->click();
            dialog.ColDlgBtn->click();
            EXPECT_EQ(chart.legend.title.frame.color, custom);
            // Index 0 is what the grid shows for a colour it does not contain. It does not mean
            // that cell 0 was chosen, and the title frame keeps the custom colour.
            EXPECT_EQ(dialog.CLineColorGrid->foregroundIndex(), 0) << "not among the 16";
            dialog.LineStyleEdit->setCurrentIndex(1);
            emit dialog.LineStyleEdit->activated(1);
        },
        dialog.CancelBtn);
    EXPECT_EQ(chart.legend.style, 0);
    EXPECT_EQ(chart.legend.frame.color, red);
    EXPECT_EQ(chart.legend.title.frame.style, psDash);
    EXPECT_EQ(chart.legend.title.frame.width, 1);
    EXPECT_TRUE(chart.legend.title.frame.visible);
    EXPECT_TRUE(changed) << "the pens stay on the chart";
}

TEST_F(LegendDialogTest, ColoursShadowFontsAndTitleReachTheLegendOnlyOnOk) {
    const auto edit = [&] {
        // A left click sets the first colour, used for the legend's background, and a right click
        // the second, used for the shadow. Cell 1 is white, which is the shadow colour expected
        // after OK.
        QTest::mouseClick(dialog.frm_dlclrslctn_Colors->cells()[5], Qt::LeftButton);
        QTest::mouseClick(dialog.frm_dlclrslctn_Colors->cells()[1], Qt::RightButton);
        typeInto(dialog.spedt_ShadowSize, "9");
        EXPECT_EQ(dialog.ShadowShape->x() - dialog.FrameShape->x(), 9) << "the preview moves the shadow";
        dialog.frm_fnt_Text->chk_Bold->click();
        dialog.mmo_Title->setPlainText("Layers\nof the wall");
        dialog.rg_Alignment->Button(2)->click();
    };
    const ChartLegend before = chart.legend;
    EXPECT_FALSE(run(edit, dialog.CancelBtn));
    EXPECT_EQ(chart.legend.color, before.color);
    EXPECT_EQ(chart.legend.shadowSize, before.shadowSize);
    EXPECT_EQ(chart.legend.font, before.font);
    EXPECT_TRUE(chart.legend.title.text.empty());

    // The same steps run again on the same form, so Execute has to load the controls from the
    // chart anew. If the bold box were still checked from the cancelled run, this click would
    // switch it off and the check for a bold font would fail.
    EXPECT_TRUE(run(edit, dialog.OkButton));
    EXPECT_EQ(chart.legend.color, dialog.frm_dlclrslctn_Colors->FirstColor());
    EXPECT_EQ(chart.legend.shadowColor, clWhite);
    EXPECT_EQ(chart.legend.shadowSize, 9);
    EXPECT_TRUE(chart.legend.font.bold());
    EXPECT_EQ(chart.legend.title.text, (std::vector<std::string>{ "Layers", "of the wall" }));
    EXPECT_EQ(chart.legend.title.alignment, 2);
}

TEST_F(LegendDialogTest, CheckBoxesOffMakeTheSeriesActiveAgain) {
    chart.legend.checkBoxes = true;
    // The hidden series and the check boxes are set up before the dialog opens, so the click
    // switches the boxes off and brings the series back.
    chart.series(0).active = false;
    EXPECT_TRUE(run([&] { dialog.CheckBoxCheck->click(); }, dialog.OkButton));
    EXPECT_FALSE(chart.legend.checkBoxes);
    EXPECT_TRUE(chart.series(0).active);
}

TEST_F(LegendDialogTest, TheTwoColourBoxWidthSpinsAgree) {
    run([&] { typeInto(dialog.spedt_ColorBoxWidth, "44"); }, dialog.OkButton);
    // The form is a member of the fixture and outlives Execute, so its controls can still be read
    // after closing. Both spin edits stand for the one symbolWidth, and the one that was not typed
    // into must show 44 too.
    EXPECT_EQ(dialog.ColorWidthSpin->value(), 44);
    EXPECT_EQ(chart.legend.symbolWidth, 44);
}

} // namespace
