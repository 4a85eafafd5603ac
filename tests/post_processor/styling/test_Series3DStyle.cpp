// The style edits of field series: the palette range at opening, palette
// steps and contour levels, the partial Cancel and what it reports, the
// previews; the dialog offscreen on contour, surface and colour-map
// charts; and a styled field chart of the result-file fixture written to
// a chart stream and read back.

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/gui/ChartModel.h"
#include "platform/gui/ColorGridSeries.h"
#include "platform/gui/ContourSeries.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/ScriptedFileDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "platform/gui/SurfaceSeries.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_model/CMyColorGrid.h"
#include "post_processor/chart_model/ChartInfos.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/ChartStream.h"
#include "post_processor/chart_model/ColorPalette.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/styling/KnownTextSpinBox.h"
#include "post_processor/styling/Series3DStyle.h"
#include "post_processor/styling/SixteenColourGrid.h"
#include "post_processor/styling/TLineStyleFrameOCol.h"
#include "post_processor/styling/TSeries3D_StyleDlg.h"

#include "tests/support/GuiTestApplication.h"
#include "tests/support/ResultFileFixture.h"
#include "tests/support/TempFolder.h"

using namespace PLATFORM;

namespace {

/*! Points on a 3 x 3 grid with the values 2 to 7 (y = 2 + i + 3 k / 2). */
template <class S>
S & fieldOf(ChartModel & chart) {
    // The chart owns the series and this returns a reference into it, so the chart has to outlive
    // the reference.
    S & s = chart.addSeriesOf<S>("field");
    // The middle argument is the value and the outer two are the grid position. The smallest
    // value, 2, lies at i = k = 0 and the largest, 2 + 2 + 3 = 7, at i = k = 2. Range checks
    // further down count on both numbers.
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            s.addXYZ(i, 2 + i + 1.5 * k, k);
    return s;
}

/*! A palette of the given up-to values, colours 1, 2, 3, ... */
void paletteOf(PaletteSeries & s, const std::vector<double> & upTo) {
    // The step count is set together with the entries, so the two agree when a style opens the
    // series. The colours differ from entry to entry, which lets a test see which entry a colour
    // came from.
    s.palette.clear();
    for (std::size_t i = 0; i < upTo.size(); ++i)
        s.palette.push_back({upTo[i], static_cast<TColor>(i + 1)});
    s.paletteSteps = static_cast<int>(upTo.size());
}

// The up-to values 10, 20, ... 10 n. With two or more entries the opening minimum comes out as 0,
// one step below the first entry.
std::vector<double> tens(int n) {
    std::vector<double> v;
    for (int i = 1; i <= n; ++i)
        v.push_back(10.0 * i);
    return v;
}

// Drops the colours, so that a test can compare the values alone.
std::vector<double> upToValues(const PaletteSeries & s) {
    std::vector<double> v;
    for (const PaletteEntry & e : s.palette)
        v.push_back(e.upToValue);
    return v;
}

} // namespace

// --- the working copy -----------------------------------------------------------------------------

TEST(Series3DStyle, OpeningRangeFromThePaletteOrFromTheValues) {
    // The expected minimum is not stored in a palette; it lies one step below the lowest entry.
    // Ascending tens give 2 * 10 - 20 = 0. Equal entries give 2 * 2 - 5 = -1, so the range is -1
    // to 7 and the five entries end at 0.6, 2.2, 3.8, 5.4 and 7.
    const struct {
        const char *        name;
        std::vector<double> upTo;
        double              minimum, maximum;
    } cases[] = {
        {"ascending tens", tens(10), 0, 100},
        // equal up-to values: the values 2..7 give the range, the minimum
        // one step of the palette below the smallest value
        {"all equal", std::vector<double>(5, 5.0), 2 * 2.0 - 5, 7},
        {"descending", {30, 20, 10}, 2 * 10.0 - 20, 30},
    };
    // Each case gets its own chart and style, so no palette or change flag carries over from the
    // case before.
    for (const auto & c : cases) {
        ChartModel chart;
        auto & s = fieldOf<ContourSeries>(chart);
        // The palette has to be in place before begin(), which reads the range from it and then
        // spreads the entries anew.
        paletteOf(s, c.upTo);
        Series3DStyle style;
        ASSERT_TRUE(style.begin(chart)) << c.name;
        EXPECT_DOUBLE_EQ(c.minimum, style.paletteMinimum()) << c.name;
        EXPECT_DOUBLE_EQ(c.maximum, style.paletteMaximum()) << c.name;
        // spread over the range: entry k up to min + (k + 1) (max - min) / n
        const double n = static_cast<double>(c.upTo.size());
        // The descending case shows that the entries are rewritten and not just read: 30, 20, 10
        // become 10, 20, 30, since 0 + (k + 1) * 30 / 3 rises with k.
        for (std::size_t k = 0; k < s.palette.size(); ++k)
            EXPECT_NEAR(c.minimum + double(k + 1) * (c.maximum - c.minimum) / n, s.palette[k].upToValue, 1e-12)
                << c.name << " " << k;
        // Spreading the values at opening is not an edit of the user, so it must not mark the
        // chart as changed.
        EXPECT_FALSE(style.changed()) << c.name;
    }
    // a series without a palette gets the default one over its values,
    // which Cancel takes away again
    {
        ChartModel chart;
        auto & s = fieldOf<SurfaceSeries>(chart);
        // The step count alone decides the size of the default palette: 5 here, with no entries
        // set.
        s.paletteSteps = 5;
        Series3DStyle style;
        ASSERT_TRUE(style.begin(chart));
        ASSERT_EQ(5u, s.palette.size());
        // Without a palette the minimum is the smallest value itself, 2, and not one step below
        // it.
        EXPECT_DOUBLE_EQ(2, style.paletteMinimum());
        EXPECT_DOUBLE_EQ(7, style.paletteMaximum());
        style.cancel();
        EXPECT_TRUE(s.palette.empty());
    }
    // the ten steps of ten keep their values exactly
    ChartModel chart;
    // The loop above allows 1e-12, whereas this comparison is exact. A palette that is already
    // evenly spread must come through the opening without rounding noise.
    auto & s = fieldOf<ColorGridSeries>(chart);
    paletteOf(s, tens(10));
    Series3DStyle style;
    ASSERT_TRUE(style.begin(chart));
    EXPECT_EQ(tens(10), upToValues(s));
}

TEST(Series3DStyle, OnlyFieldSeriesOfTheChartsKindAreStyled) {
    ChartModel empty;
    ChartModel lines;
    // This chart does have a series, but one with no field, so the refusal rests on the type of
    // the series and not on an empty chart.
    lines.addSeriesOf<LineSeries>("line").addXY(0, 1);
    Series3DStyle style;
    EXPECT_FALSE(style.begin(empty));
    EXPECT_FALSE(style.begin(lines));
    // After a refused begin() there is no series to edit, and callers can test for that with a
    // null pointer.
    EXPECT_EQ(nullptr, style.series());

    // The three flags say which typed accessor must answer for a kind. The plain colour grid in
    // the last row can be styled, yet none of the three accessors returns it.
    const struct { int kind; bool surface, contour, colourMap; } kinds[] = {
        {SeriesEnums::stSurface, true, false, false},
        {SeriesEnums::stContour, false, true, false},
        {SeriesEnums::stColorMap, false, false, true},
        {SeriesEnums::stColorGrid, false, false, false},
    };
    // One style object serves all four charts in turn. Each begin() has to replace the series of
    // the one before, or an accessor would still answer for the previous kind.
    for (const auto & k : kinds) {
        ChartModel chart;
        switch (k.kind) {
        case SeriesEnums::stSurface: fieldOf<SurfaceSeries>(chart); break;
        case SeriesEnums::stContour: fieldOf<ContourSeries>(chart); break;
        // The colour map is built from CMyColorGrid and the plain grid below from ColorGridSeries;
        // colorMap() must tell these two apart.
        case SeriesEnums::stColorMap: fieldOf<CMyColorGrid>(chart); break;
        default: fieldOf<ColorGridSeries>(chart);
        }
        ASSERT_TRUE(style.begin(chart)) << k.kind;
        EXPECT_EQ(k.kind, style.kind());
        EXPECT_EQ(k.surface, style.surface() != nullptr) << k.kind;
        EXPECT_EQ(k.contour, style.contour() != nullptr) << k.kind;
        EXPECT_EQ(k.colourMap, style.colorMap() != nullptr) << k.kind;
    }
}

TEST(Series3DStyle, StepsOfOneOrOfTheCurrentNumberChangeNothing) {
    ChartModel chart;
    auto & s = fieldOf<SurfaceSeries>(chart);
    paletteOf(s, tens(10));
    Series3DStyle style;
    ASSERT_TRUE(style.begin(chart));
    // Copied after begin(), because the opening itself may rewrite the up-to values.
    const ColorPalette before = s.palette;
    // One step is refused, and so is the number already in use. Neither call may touch the
    // entries, the step count or the change flag.
    EXPECT_FALSE(style.setPaletteSteps(1));
    EXPECT_FALSE(style.setPaletteSteps(10));
    EXPECT_EQ(before, s.palette);
    EXPECT_EQ(10, s.paletteSteps);
    EXPECT_FALSE(style.changed());

    // more steps: colours kept, the new ones the last colour, values spread
    ASSERT_TRUE(style.setPaletteSteps(12));
    ASSERT_EQ(12u, s.palette.size());
    // Growing from 10 to 12 steps leaves colours 0 to 9 at their index, while entries 10 and 11
    // both repeat the colour of entry 9.
    for (std::size_t k = 0; k < 10; ++k)
        EXPECT_EQ(before[k].color, s.palette[k].color) << k;
    EXPECT_EQ(before[9].color, s.palette[10].color);
    EXPECT_EQ(before[9].color, s.palette[11].color);
    // The range stays 0 to 100 and only the step shrinks, from 10 to 100 / 12 = 8.33, so the last
    // entry still ends at 100.
    EXPECT_NEAR(100.0 / 12, s.palette[0].upToValue, 1e-12);
    EXPECT_DOUBLE_EQ(100, s.palette[11].upToValue);
    EXPECT_TRUE(style.changed());
}

TEST(Series3DStyle, PaletteEndsNearTheLargestDoubleSpreadFiniteValues) {
    ChartModel chart;
    auto & s = fieldOf<ContourSeries>(chart);
    paletteOf(s, tens(10));
    Series3DStyle style;
    ASSERT_TRUE(style.begin(chart));
    // With these two ends the difference max - min would be 2e308, beyond the largest double of
    // about 1.8e308. A spread that forms this difference first would yield infinity, so the steps
    // have to be worked out without it.
    ASSERT_TRUE(style.setPaletteMaximum(1e308));
    ASSERT_TRUE(style.setPaletteMinimum(-1e308));
    // Starting at the minimum makes the first entry prove that it lies strictly above it; the
    // later ones must rise strictly as well.
    double previous = -1e308;
    for (const PaletteEntry & e : s.palette) {
        EXPECT_TRUE(std::isfinite(e.upToValue));
        EXPECT_GT(e.upToValue, previous);
        previous = e.upToValue;
    }
    // Compared exactly: the last entry must be the maximum itself and not a rounded sum of steps.
    EXPECT_EQ(1e308, s.palette.back().upToValue);
}

TEST(Series3DStyle, ContourLevelsFollowThePaletteOnlyWhenTheCountsAgree) {
    ChartModel chart;
    auto & s = fieldOf<ContourSeries>(chart);
    s.usePalette = true;
    s.useColorRange = false;
    // The number is set before createAutoLevels(), which builds that many levels. The palette
    // below gets 10 entries, so the counts differ on purpose when the style opens.
    s.numLevels = 12;
    s.createAutoLevels();
    paletteOf(s, tens(10));
    std::vector<double> levels;
    for (const ContourLevel & l : s.levels)
        levels.push_back(l.upToValue);

    Series3DStyle style;
    ASSERT_TRUE(style.begin(chart));
    // With 12 levels and 10 palette entries there is no one-to-one match, so the call reports
    // false and the levels keep the values noted above.
    EXPECT_FALSE(style.applyLevelsFromPalette());
    ASSERT_EQ(12u, s.levels.size());
    for (std::size_t k = 0; k < levels.size(); ++k)
        EXPECT_DOUBLE_EQ(levels[k], s.levels[k].upToValue) << k;

    // Changing the steps to 12 makes the counts equal, and the levels then take over the palette's
    // values and colours without a separate call of applyLevelsFromPalette().
    ASSERT_TRUE(style.setPaletteSteps(12));
    ASSERT_EQ(12u, s.levels.size());
    for (std::size_t k = 0; k < 12; ++k) {
        EXPECT_DOUBLE_EQ(s.palette[k].upToValue, s.levels[k].upToValue) << k;
        EXPECT_EQ(s.palette[k].color, s.levels[k].color) << k;
    }

    // new levels from the palette page: automatic ones, then the palette's
    ASSERT_TRUE(style.setLevels(5, true));
    EXPECT_EQ(5u, s.levels.size());
    // The palette still had 12 entries after the level count went down to 5. Bringing it to 5
    // makes the counts agree again, and the levels follow it once more.
    ASSERT_TRUE(style.setPaletteSteps(5));
    EXPECT_DOUBLE_EQ(s.palette[0].upToValue, s.levels[0].upToValue);
    // The level count obeys the same rule as the palette steps: one level, or the present number,
    // is refused.
    EXPECT_FALSE(style.setLevels(1, false));
    EXPECT_FALSE(style.setLevels(5, false));
}

TEST(Series3DStyle, CancelRestoresColouringStepsAndLooksButKeepsTheOtherEdits) {
    ChartModel chart;
    auto & s = fieldOf<ContourSeries>(chart);
    paletteOf(s, tens(10));
    s.usePalette = true;
    s.useColorRange = false;
    s.setStartColor(clRed);
    s.setEndColor(clBlue);
    s.seriesColor = clGreen;
    s.numLevels = 10;
    s.createAutoLevels();
    // Levels and pen are copied before the style opens, to compare with what Cancel brings back.
    const std::vector<ContourLevel> levels = s.levels;
    const ChartPen pen = s.pen;

    Series3DStyle style;
    ASSERT_TRUE(style.begin(chart));
    // The palette is noted after begin(), because what Cancel has to restore here is the palette
    // as opened.
    const ColorPalette opened = s.palette;
    style.setColouring(Series3DStyle::ColourRange);
    // Index 0 is the start colour and index 1 the end colour. Both differ from the red and blue
    // set above, so a missing restore would show.
    style.setRangeColour(0, clYellow);
    style.setRangeColour(1, clLime);
    // The edits from the colouring down to the line visibility are the ones Cancel must undo.
    // Steps, range and level count are changed one after the other, so the restore has to undo
    // their combined effect.
    ASSERT_TRUE(style.setPaletteSteps(4));
    ASSERT_TRUE(style.setPaletteMaximum(50));
    ASSERT_TRUE(style.setLevels(7, false));
    style.setLinesVisible(false);
    // these stay
    style.setSeriesColour(clPurple);
    style.setContourFilled(false);
    style.setContourSmoothing(true);
    style.setMarksVisible(true);
    style.setMarksDensity(40);
    // The pen is changed directly on the series, past the style. penEdited() tells the style about
    // it afterwards.
    s.pen.width = 3;
    s.pen.style = psDash;
    style.penEdited();

    style.cancel();
    EXPECT_TRUE(s.usePalette);
    EXPECT_FALSE(s.useColorRange);
    EXPECT_EQ(clRed, s.startColor());
    EXPECT_EQ(clBlue, s.endColor());
    EXPECT_EQ(10, s.paletteSteps);
    EXPECT_EQ(opened, s.palette);
    EXPECT_EQ(10, s.numLevels);
    EXPECT_EQ(levels, s.levels);
    // Cancel splits the pen: its visibility goes back, while the width and the line style checked
    // below stay as edited.
    EXPECT_EQ(pen.visible, s.pen.visible);

    EXPECT_EQ(clPurple, s.seriesColor);
    EXPECT_FALSE(s.filled);
    // The smoothing is optional, so its presence is asserted before it is read through the arrow.
    ASSERT_TRUE(s.smoothing.has_value());
    EXPECT_TRUE(s.smoothing->active);
    EXPECT_TRUE(s.levelMarksVisible);
    EXPECT_EQ(40, s.levelMarks.density);
    EXPECT_EQ(3, s.pen.width);
    EXPECT_EQ(psDash, s.pen.style);
    // what stays differs from the file: the chart counts as changed
    EXPECT_TRUE(style.changed());
}

TEST(Series3DStyle, CancelOfRestoredEditsOnlyReportsNoChange) {
    ChartModel chart;
    auto & s = fieldOf<SurfaceSeries>(chart);
    paletteOf(s, tens(10));
    // A value of its own, so that a restore to some default would not pass for a restore to the
    // opened value.
    s.timesZOrder = 3;
    Series3DStyle style;
    ASSERT_TRUE(style.begin(chart));
    style.setSurfaceView(Series3DStyle::WireFrameView);
    style.setSideWalls(true);
    style.setWaterLines(true);
    style.setSmoothPalette(true);
    style.setTimesZOrder(7);
    style.setColouring(Series3DStyle::OneColour);
    EXPECT_TRUE(s.wireFrame);
    // Side walls have no flag in the series: they show as a solid side brush when on and a clear
    // one when off.
    EXPECT_EQ(bsSolid, s.sideBrush.style);
    EXPECT_TRUE(style.changed());
    style.cancel();
    EXPECT_FALSE(s.wireFrame);
    EXPECT_FALSE(s.dotFrame);
    EXPECT_EQ(bsClear, s.sideBrush.style);
    EXPECT_FALSE(s.waterLinesVisible);
    EXPECT_FALSE(s.smoothPalette);
    EXPECT_EQ(3, s.timesZOrder);
    EXPECT_TRUE(s.useColorRange);
    // Each edit made above has been taken back, so the series equals its opened state and the
    // caller need not mark the chart as changed. The change flag was true just before Cancel.
    EXPECT_FALSE(style.changed());

    // the colour map's switches stay after Cancel and count as a change
    ChartModel mapChart;
    auto & map = fieldOf<CMyColorGrid>(mapChart);
    // The switch is read first and then reversed, so the test holds whatever its default is.
    const bool transparent = map.Transparent();
    // The same style opens a second chart; begin() must forget what was noted for the surface.
    ASSERT_TRUE(style.begin(mapChart));
    style.setTransparent(!transparent);
    style.cancel();
    EXPECT_EQ(!transparent, map.Transparent());
    EXPECT_TRUE(style.changed());
}

TEST(Series3DStyle, SurfaceViewCountsADotFrameUnderAWireFrameAsOff) {
    ChartModel chart;
    auto & s = fieldOf<SurfaceSeries>(chart);
    // Both frames are switched on in the series, a state the view choice cannot express. The wire
    // frame wins, and the style reads the view as a wire frame.
    s.wireFrame = true;
    s.dotFrame = true;
    Series3DStyle style;
    ASSERT_TRUE(style.begin(chart));
    EXPECT_EQ(Series3DStyle::WireFrameView, style.surfaceView());
    style.setSurfaceView(Series3DStyle::DotFrameView);
    EXPECT_FALSE(s.wireFrame);
    EXPECT_TRUE(s.dotFrame);
    style.cancel();
    EXPECT_TRUE(s.wireFrame);
    // Cancel restores the view as it was read, a wire frame alone. The dot frame that was set
    // under it before the opening therefore comes back as off.
    EXPECT_FALSE(s.dotFrame);
}

TEST(Series3DStyle, PreviewsRunFromTheEndToTheStartColourAndShrinkTheirCells) {
    // In a TColor the lowest byte is red and the third byte blue, so 0x0000FF is red and 0xFF0000
    // is blue.
    const TColor start = 0x0000FF, end = 0xFF0000;     // red and blue
    EXPECT_EQ(end, Series3DStyle::rangePreviewColour(start, end, 0));
    // k = 7: 255 * 7 / 35 = 51 of red, 255 - 51 = 204 of blue
    EXPECT_EQ(TColor(0xCC0033), Series3DStyle::rangePreviewColour(start, end, 7));
    // k = 34 gives 247.71 of red and 255 - 247.71 = 7.29 of blue. Each part is cut to a whole
    // number by itself, 247 and 7, so the two add up to 254 and not 255.
    EXPECT_EQ(TColor(0x0700F7), Series3DStyle::rangePreviewColour(start, end, 34));
    // 150 x 150 pixels hold 15 x 15 = 225 cells of 10 pixels. One cell more no longer fits, and
    // the size halves to 5.
    EXPECT_EQ(10, Series3DStyle::previewCellSize(150, 150, 225));
    EXPECT_EQ(5, Series3DStyle::previewCellSize(150, 150, 226));
}

// --- the dialog -----------------------------------------------------------------------------------

namespace {

// The dialog never waits for a user. A test queues a script with the runner, Execute() runs it
// while the dialog counts as shown, and the checks after Execute() see the series once the dialog
// has closed. The runner, file dialogs and message boxes are declared before the dialog because it
// is built from them and must be destroyed first.
class StyleDialog : public ::testing::Test {
protected:
    test_support::TempFolder folder;
    ScriptedModalRunner runner;
    ScriptedFileDialogs files;
    ScriptedMessageBoxes boxes;
    TSeries3D_StyleDlg dialog{nullptr, runner, files, boxes};
    ChartModel chart;

    bool tabShown(QWidget * page) const {
        // Asks for the tab and not for the page widget, since a page that is not the current one
        // is hidden even when its tab can be chosen.
        return dialog.PageControl1->isTabVisible(dialog.PageControl1->indexOf(page));
    }
    QString tabText(QWidget * page) const { return dialog.PageControl1->tabText(dialog.PageControl1->indexOf(page)); }
    /*! Types \a text into \a edit and leaves it. */
    static void enter(QLineEdit * edit, const char * text) {
        // setText() does not raise editingFinished, the signal of a user leaving the field, so it
        // is emitted by hand.
        edit->setText(text);
        emit edit->editingFinished();
    }
};

} // namespace

TEST_F(StyleDialog, ContourOpensOnItsPaletteAndCancelKeepsTheFilling) {
    auto & s = fieldOf<ContourSeries>(chart);
    paletteOf(s, tens(10));
    s.usePalette = true;
    s.useColorRange = false;
    s.numLevels = 10;
    // The script captures by reference and runs only inside Execute() below, so its checks see the
    // dialog already filled from the series.
    runner.script([&](ModalForm &) {
        EXPECT_EQ("Contour Color", tabText(dialog.ColorSheet));
        EXPECT_EQ("Contour Style", tabText(dialog.StyleSheet));
        EXPECT_TRUE(tabShown(dialog.ts_Contour));
        EXPECT_EQ(dialog.ColorSheet, dialog.PageControl1->currentWidget());
        EXPECT_TRUE(dialog.colouringButtons[Series3DStyle::Palette]->isChecked());
        // The notebook page goes with the colouring: page 2 for a palette, while the surface test
        // below finds page 1 for a colour range.
        EXPECT_EQ(2, dialog.Notebook->currentIndex());
        EXPECT_EQ("Color Palette", dialog.ColorListLabel->text());
        EXPECT_EQ(10, dialog.ColorListBox->count());
        // The palette starts at 10, but the edit shows the lower end of the first step, 2 * 10 -
        // 20 = 0.
        EXPECT_EQ("0", dialog.MinPalEdit->text());
        EXPECT_EQ("100", dialog.MaxPalEdit->text());
        EXPECT_TRUE(dialog.PalLevelSpin->isEnabled());
        EXPECT_EQ(10, dialog.RangeLevelSpin->value());
        EXPECT_FALSE(dialog.SViewGroup->isEnabled());
        EXPECT_FALSE(dialog.TransparentCheck->isEnabled());
        EXPECT_TRUE(dialog.chk_Contour_Filled->isChecked());
        // isHidden() reads the state set on the group itself. isVisible() would also be false
        // merely because its page is not on top.
        EXPECT_TRUE(dialog.grp_ContSmoothing->isHidden());

        // text that is no number shows the stored value again
        enter(dialog.MinPalEdit, "abc");
        EXPECT_EQ("0", dialog.MinPalEdit->text());
        enter(dialog.MaxPalEdit, "50");
        // With the maximum at 50 the ten steps are 5 wide, so the entries run from 5 to 50.
        EXPECT_DOUBLE_EQ(50, s.palette.back().upToValue);
        EXPECT_DOUBLE_EQ(5, s.palette.front().upToValue);
        // levels of the palette page follow the other spin
        dialog.PalLevelSpin->setValue(12);
        // The palette page's spin sets the level count of the series, and the spin on the other
        // page has to show the same number.
        EXPECT_EQ(12, s.numLevels);
        EXPECT_EQ(12, dialog.RangeLevelSpin->value());

        dialog.chk_Contour_Filled->click();
        dialog.chk_ContourSmoothing->click();
        EXPECT_FALSE(dialog.grp_ContSmoothing->isHidden());
        QTest::mouseClick(dialog.CancelBtn, Qt::LeftButton);
    });
    // True means that the chart has changed and not that OK was pressed: the dialog was cancelled,
    // but the filling and the smoothing stay as edited.
    EXPECT_TRUE(dialog.Execute(&chart, 3));
    EXPECT_EQ(mrCancel, dialog.modalResult());
    // Palette and level count are back to the opened state although the range and the levels had
    // been edited.
    EXPECT_EQ(tens(10), upToValues(s));
    EXPECT_EQ(10, s.numLevels);
    EXPECT_FALSE(s.filled);
    EXPECT_TRUE(s.smoothing && s.smoothing->active);
}

TEST_F(StyleDialog, SurfaceViewAndLinesVisibleWithOk) {
    auto & s = fieldOf<SurfaceSeries>(chart);
    paletteOf(s, tens(4));
    s.pen.visible = true;
    runner.script([&](ModalForm &) {
        EXPECT_EQ("Surface Color", tabText(dialog.ColorSheet));
        EXPECT_FALSE(tabShown(dialog.ts_Contour));
        EXPECT_TRUE(tabShown(dialog.LinesSheet));
        EXPECT_TRUE(dialog.viewButtons[Series3DStyle::NormalView]->isChecked());
        EXPECT_FALSE(dialog.RangeLevelSpin->isEnabled());
        EXPECT_FALSE(dialog.CheckBoxAdaptive->isEnabled());
        // the kit's default colouring is a colour range
        EXPECT_EQ(1, dialog.Notebook->currentIndex());
        EXPECT_EQ(2, dialog.ColorListBox->count());
        // The range edits show the smallest and largest field value, 7 and 2. The palette of 10 to
        // 40 has no say while the colouring is a range.
        EXPECT_EQ("7", dialog.MaxRangeEdit->text());
        EXPECT_EQ("2", dialog.MinRangeEdit->text());

        dialog.viewButtons[Series3DStyle::WireFrameView]->click();
        // This click switches the lines off, and the tab with their settings goes away with them.
        dialog.VisibleCheck->click();
        EXPECT_FALSE(tabShown(dialog.LinesSheet));
        dialog.SideWallCheck->click();
        QTest::mouseClick(dialog.OkBtn, Qt::LeftButton);
    });
    EXPECT_TRUE(dialog.Execute(&chart, 3));
    EXPECT_TRUE(s.wireFrame);
    EXPECT_FALSE(s.pen.visible);
    EXPECT_EQ(bsSolid, s.sideBrush.style);
}

TEST_F(StyleDialog, RangeColoursFollowTheChosenListItem) {
    auto & s = fieldOf<ColorGridSeries>(chart);
    s.useColorRange = true;
    s.setStartColor(clRed);
    s.setEndColor(clBlue);
    runner.script([&](ModalForm &) {
        // The list opens on its first item, so edits would go to the start colour until another
        // row is chosen.
        EXPECT_EQ("Start Color", dialog.ColorListLabel->text());
        dialog.ColorListBox->setCurrentRow(1);
        EXPECT_EQ("End Color", dialog.ColorListLabel->text());
        // the cell of blue is the foreground of the range grid; yellow is cell 11
        EXPECT_EQ(12, dialog.RangeColorGrid->foregroundIndex());
        QTest::mouseClick(dialog.RangeColorGrid, Qt::LeftButton, Qt::NoModifier,
                          dialog.RangeColorGrid->cellRect(11).center());
        // The click on the grid must change only the colour of the chosen row; the start colour is
        // checked to be still red.
        EXPECT_EQ(clYellow, s.endColor());
        EXPECT_EQ(clRed, s.startColor());
        // the colour dialog starts with the end colour and sets it
        TColor offered = 0;
        // Stands in for the colour dialog: it notes the colour offered, writes a new one and
        // returns true as if confirmed. It refers to a local of this script, so it may be called
        // only while the script runs.
        dialog.chooseColor = [&offered](TColor & c) {
            offered = c;
            c = 0x123456;
            return true;
        };
        QTest::mouseClick(dialog.RangeColorDlgBtn, Qt::LeftButton);
        EXPECT_EQ(clYellow, offered);
        EXPECT_EQ(TColor(0x123456), s.endColor());
        EXPECT_EQ(clRed, s.startColor());
        dialog.colouringButtons[Series3DStyle::OneColour]->click();
        // One colour needs one list entry, where the range had two.
        EXPECT_EQ(1, dialog.ColorListBox->count());
        QTest::mouseClick(dialog.NormColorGrid, Qt::LeftButton, Qt::NoModifier,
                          dialog.NormColorGrid->cellRect(2).center());
        QTest::mouseClick(dialog.CancelBtn, Qt::LeftButton);
    });
    // The range edits are undone, but the series colour picked from the other grid stays, and that
    // alone makes the result true.
    EXPECT_TRUE(dialog.Execute(&chart, 3));
    EXPECT_TRUE(s.useColorRange);
    EXPECT_EQ(clBlue, s.endColor());
    EXPECT_EQ(clGreen, s.seriesColor);      // kept, so reported
}

TEST_F(StyleDialog, ColourMapSwitchesAndTheLineFrame) {
    auto & map = fieldOf<CMyColorGrid>(chart);
    map.SetAdaptiveBitmap(true);
    map.pen.width = 1;
    runner.script([&](ModalForm &) {
        EXPECT_EQ("Color Grid Style", tabText(dialog.StyleSheet));
        EXPECT_TRUE(dialog.TransparentCheck->isEnabled());
        EXPECT_FALSE(dialog.CheckBoxAdaptive->isEnabled());
        // The box is checked but disabled: it shows the state of the series without letting the
        // user change it here.
        EXPECT_TRUE(dialog.CheckBoxAdaptive->isChecked());
        dialog.InterpolateCheck->click();
        dialog.LineFrame->LineWidthEdit->setValue(3);
        QTest::mouseClick(dialog.CancelBtn, Qt::LeftButton);
    });
    // Although it stands below the script, this line runs before it, because the script waits for
    // Execute(). It therefore reads the state before the click.
    const bool interpolate = map.Interpolate();
    EXPECT_TRUE(dialog.Execute(&chart, 3));
    EXPECT_EQ(!interpolate, map.Interpolate());
    // Cancel keeps the width set in the line frame, as it keeps the other pen edits apart from the
    // visibility.
    EXPECT_EQ(3, map.pen.width);
}

TEST_F(StyleDialog, ACancelWithoutKeptEditsReportsNothingAndOtherChartsShowNoDialog) {
    auto & s = fieldOf<SurfaceSeries>(chart);
    paletteOf(s, tens(10));
    runner.script([&](ModalForm &) {
        dialog.colouringButtons[Series3DStyle::Palette]->click();
        dialog.PaletteStepSpin->setValue(20);
        // Escape must act like the Cancel button: the palette choice and the 20 steps are undone
        // and nothing is reported.
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(dialog.Execute(&chart, 3));
    EXPECT_EQ(10, s.paletteSteps);
    EXPECT_FALSE(s.usePalette);

    ChartModel lines;
    lines.addSeriesOf<LineSeries>("line").addXY(0, 1);
    EXPECT_FALSE(dialog.Execute(&lines, 1));
    // Only the first call showed a form. The line chart was refused before the runner was asked,
    // so no script was needed for it.
    EXPECT_EQ(1u, runner.forms.size());
}

TEST_F(StyleDialog, LoadedPaletteTakesItsStepsAndABrokenFileIsReported) {
    auto & s = fieldOf<ContourSeries>(chart);
    paletteOf(s, tens(10));
    s.usePalette = true;
    s.useColorRange = false;
    const std::string good = folder.str() + "/warm.pal", bad = folder.str() + "/broken.pal";
    ColorPalette three;
    for (TColor c : {clRed, clYellow, clWhite})
        three.push_back({0, c});
    // The entries are written with up-to values of 0. Only the colours matter here, since loading
    // spreads the values over the range of the chart.
    ASSERT_TRUE(writePaletteFile(three, ZBL::Path(good)));
    {
        // The inner block closes the stream, so the text is on disk before the dialog reads the
        // file.
        std::ofstream out(bad, std::ios::binary);
        out << "not a palette";
    }
    // The answers are used up in the order they are queued: the first click on Load gets the
    // broken file, the second the good one. The single message answer belongs to the broken file.
    files.choose({bad});
    files.choose({good});
    boxes.answer(mrOk);
    runner.script([&](ModalForm &) {
        QTest::mouseClick(dialog.LoadPalBtn, Qt::LeftButton);
        // A failed load leaves the palette and its step count as they were, and the dialog stays
        // usable for the next try.
        EXPECT_EQ(10, s.paletteSteps);
        QTest::mouseClick(dialog.LoadPalBtn, Qt::LeftButton);
        EXPECT_EQ(3, dialog.PaletteStepSpin->value());
        EXPECT_EQ(3, dialog.ColorListBox->count());
        QTest::mouseClick(dialog.OkBtn, Qt::LeftButton);
    });
    EXPECT_TRUE(dialog.Execute(&chart, 3));
    ASSERT_EQ(2u, files.calls.size());
    EXPECT_EQ("Default", files.calls[0].second.fileName);
    EXPECT_EQ("Color Palette| *.pal", files.calls[0].second.filter);
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("Cannot load file !", boxes.calls[0].text);
    // The name is kept without folder and extension.
    EXPECT_EQ("warm", dialog.paletteFile().str());
    ASSERT_EQ(3u, s.palette.size());
    EXPECT_EQ(clYellow, s.palette[1].color);
    // The three loaded entries are spread over the opened range of 0 to 100, so the last one ends
    // at 100 despite the 0 in the file.
    EXPECT_DOUBLE_EQ(100, s.palette[2].upToValue);
}

// --- a styled field chart in a chart stream -------------------------------------------------------

TEST(Series3DStyleFile, AStyledFieldChartOfTheFixtureSurvivesAChartStream) {
    const test_support::TempFolder folder("series3d_style");
    const test_support::ResultFileFixture fixture(folder.str());
    IniSettingsStore store(kurvexRegistryKey(), folder.str());
    ChartManager charts(store);
    DimDataManager data(&charts);
    std::string error;
    // A positive number identifies the data set; otherwise the reason is in the error text, which
    // the assertion prints.
    const int field = data.addFile(ZBL::Path(fixture.temperatureField), ZBL::Path(), error);
    ASSERT_GT(field, 0) << error;

    // a contour and a surface of the field, each styled and written
    for (int seriesType : {5, 4}) {
        const int c = charts.AddChart("Field", 0);
        // Here 0 means success, unlike addFile() above, where a result of 0 is a failure.
        ASSERT_EQ(0, data.Dim3DTo3DSerie(c, field, seriesType));
        ChartModel & chart = *charts.GetChart(c);
        Series3DStyle style;
        ASSERT_TRUE(style.begin(chart));
        style.setColouring(Series3DStyle::Palette);
        ASSERT_TRUE(style.setPaletteSteps(7));
        ASSERT_TRUE(style.setPaletteMinimum(-5));
        style.setLinesVisible(false);
        // contour() returns null for the surface, so one loop body can style both kinds and pick
        // the edits that suit each.
        if (auto * contour = style.contour()) {
            ASSERT_TRUE(style.setLevels(7, true));
            style.setContourFilled(false);
            style.setContourSmoothing(true);
            style.setSmoothingInterpolation(true);
            style.setMarksVisible(true);
            style.setMarksDensity(30);
            style.setMarksMargin(12);
            style.setMarksAtSegments(true);
            ASSERT_EQ(7u, contour->levels.size());
        } else {
            style.setSurfaceView(Series3DStyle::DotFrameView);
            style.setSideWalls(true);
            style.setWaterLines(true);
            style.setSmoothPalette(true);
            style.setTimesZOrder(9);
        }
        ASSERT_TRUE(style.changed());

        // The stream lives in memory, and the chart is read back into a second chart, so the
        // original stays available for comparison.
        std::stringstream stream;
        ChartInfos & record = charts.GetChartInfos(c);
        ASSERT_TRUE(ChartStream::WriteChartStream(chart, stream, true, record.GetChartType()));
        const int back = charts.AddChart("Loaded", 0);
        ChartStream::ReadChartStream(charts.GetChartInfos(back), stream);
        ChartModel & loaded = *charts.GetChart(back);
        ASSERT_EQ(ChartSeriesHelpers::GetChartKind(chart), ChartSeriesHelpers::GetChartKind(loaded));
        // A cast to a reference throws if the series is not a palette series, so a wrong type ends
        // the test here instead of giving a null pointer.
        const auto & a = dynamic_cast<const PaletteSeries &>(*ChartSeriesHelpers::GetDataSeries(chart, 0));
        const auto & b = dynamic_cast<const PaletteSeries &>(*ChartSeriesHelpers::GetDataSeries(loaded, 0));
        EXPECT_EQ(a.palette, b.palette) << seriesType;
        // The minimum is not part of the palette, so it is worked back from the entries: the first
        // up-to value less one step must give the -5 set above.
        EXPECT_DOUBLE_EQ(-5, b.palette.front().upToValue - (b.palette[1].upToValue - b.palette[0].upToValue));
        EXPECT_EQ(7, b.paletteSteps);
        EXPECT_TRUE(b.usePalette);
        EXPECT_FALSE(b.useColorRange);
        EXPECT_FALSE(b.pen.visible);
        EXPECT_EQ(a.count(), b.count());
        // The type of the original picks the branch. The cast of the loaded series inside it
        // throws if the loaded type differs.
        if (const auto * ca = dynamic_cast<const ContourSeries *>(&a)) {
            const auto & cb = dynamic_cast<const ContourSeries &>(b);
            EXPECT_EQ(7, cb.numLevels);
            EXPECT_EQ(ca->levels, cb.levels);
            EXPECT_FALSE(cb.filled);
            ASSERT_TRUE(cb.smoothing.has_value());
            EXPECT_TRUE(cb.smoothing->active);
            EXPECT_TRUE(cb.smoothing->interpolate);
            EXPECT_TRUE(cb.levelMarksVisible);
            EXPECT_EQ(30, cb.levelMarks.density);
            EXPECT_EQ(12, cb.levelMarks.margin);
            EXPECT_TRUE(cb.levelMarks.atSegments);
        } else {
            const auto & sb = dynamic_cast<const SurfaceSeries &>(b);
            // Both frame flags are checked, since the dot frame view is on only while the wire
            // frame is off.
            EXPECT_TRUE(sb.dotFrame);
            EXPECT_FALSE(sb.wireFrame);
            EXPECT_EQ(bsSolid, sb.sideBrush.style);
            EXPECT_TRUE(sb.waterLinesVisible);
            EXPECT_TRUE(sb.smoothPalette);
            EXPECT_EQ(9, sb.timesZOrder);
        }
    }
}
