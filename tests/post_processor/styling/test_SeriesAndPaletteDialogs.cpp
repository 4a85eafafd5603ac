// The series-type dialog offscreen on a chart window's data manager: the
// layout by the series' own kind, the choice of a target kind, the new
// series keeping its data connection, the own kind and Cancel changing
// nothing, and a series without a data set. The colour palette dialog and
// its model: cell sizes, steps, gradients, factors, Cancel, palette files.

#include <string>
#include <vector>

#include <QFrame>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QSlider>
#include <QSpinBox>
#include <QRadioButton>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "base/UnitVector.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/ContourSeries.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "platform/gui/SurfaceSeries.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_model/CMyColorGrid.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartSeriesError.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/data/DimOutp.h"
#include "post_processor/styling/TChangeSerTypeDlg.h"
#include "post_processor/styling/ColorGradient.h"
#include "post_processor/styling/ColorPaletteEditor.h"
#include "post_processor/styling/TColorPaletteDlg.h"
#include "post_processor/styling/TColorPaletteSelection.h"
#include "platform/gui/ScriptedFileDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"

#include "tests/support/GuiTestApplication.h"
#include "tests/support/TempFolder.h"

using namespace PLATFORM;

namespace {

// A chart window's charts and data manager with one chart.
class SeriesType : public ::testing::Test {
protected:
    // Each member is built from the ones above it: the store from the folder, the charts from the
    // store, the data manager from the charts, and the dialog from the data manager and the
    // runner. The order of declaration is the order of construction and must stay so.
    test_support::TempFolder folder;
    IniSettingsStore store{kurvexRegistryKey(), folder.str()};
    ChartManager charts{store};
    DimDataManager data{&charts};
    ScriptedModalRunner runner;
    TChangeSerTypeDlg dialog{nullptr, &data, runner};

    // The tests reach this chart by its index 0, so it has to be the first one added.
    void SetUp() override { charts.AddChart("Chart", 0); }
    ChartModel & chart() { return *charts.GetChart(0); }
    int addData() {
        std::vector<double> t{0, 1, 2}, v{10, 20, 30};
        std::string error;
        const int id = data.addFromArrays(ZBL::UnitVector(t.begin(), t.end(), ZBL::Unit("h")),
                                          ZBL::UnitVector(v.begin(), v.end(), ZBL::Unit("C")), "test", error);
        // The function returns a value, and googletest's fatal assertions work only in functions
        // returning void, so a failure is noted here and the test goes on.
        EXPECT_GT(id, 0) << error;
        return id;
    }
    void choose(QToolButton * picture, QPushButton * button) {
        // The pointers are captured by value because the script runs later, inside Execute(), when
        // the arguments of this helper are gone.
        runner.script([picture, button](ModalForm &) {
            QTest::mouseClick(picture, Qt::LeftButton);
            QTest::mouseClick(button, Qt::LeftButton);
        });
    }
};

// The own kind takes the middle panel, and the two others go above and below it. Kinds 4 and 5
// lead to the same layout.
TEST_F(SeriesType, LayoutFollowsTheOwnKind) {
    struct Case { int kind; const char * own; QToolButton * ownPicture; const char * above; QToolButton * abovePicture;
                  const char * below; QToolButton * belowPicture; };
    const Case cases[] = {
        {2, "Surface Series", dialog.SurfaceImage, "Contour Series", dialog.ContourImage, "Color Grid Series", dialog.ColorGridImage},
        {3, "Contour Series", dialog.ContourImage, "Surface Series", dialog.SurfaceImage, "Color Grid Series", dialog.ColorGridImage},
        {4, "Color Grid Series", dialog.ColorGridImage, "Surface Series", dialog.SurfaceImage, "Contour Series", dialog.ContourImage},
        {5, "Color Grid Series", dialog.ColorGridImage, "Surface Series", dialog.SurfaceImage, "Contour Series", dialog.ContourImage},
    };
    // One contour series serves all cases: the layout goes by the kind passed in and not by the
    // class of the series.
    ContourSeries & s = chart().addSeriesOf<ContourSeries>("s");
    for (const Case & c : cases) {
        // Execute() takes the kind by reference and overwrites it, so it works on a copy.
        int kind = c.kind;
        runner.script([&](ModalForm &) {
            EXPECT_EQ(dialog.OrgTypeLabel->text(), c.own);
            EXPECT_EQ(dialog.TypeAboveLabel->text(), c.above);
            EXPECT_EQ(dialog.TypeBelowLabel->text(), c.below);
            // The three pictures are moved between the panels from one run to the next, and the
            // parent widget tells where each one has ended up.
            EXPECT_EQ(c.ownPicture->parentWidget(), dialog.OrgPanel);
            EXPECT_EQ(c.abovePicture->parentWidget(), dialog.AbovePanel);
            EXPECT_EQ(c.belowPicture->parentWidget(), dialog.BelowPanel);
            EXPECT_TRUE(dialog.Ser1Arrow->isHidden());
            EXPECT_TRUE(dialog.Ser2Arrow->isHidden());
            QTest::mouseClick(dialog.CancelButton, Qt::LeftButton);
        });
        // After Cancel the same series comes back and the kind is 0, which tells the caller that
        // nothing was converted.
        EXPECT_EQ(dialog.Execute(&s, kind), &s) << c.kind;
        EXPECT_EQ(kind, 0) << c.kind;
    }
}

TEST_F(SeriesType, ContourToColourMapKeepsTheDataConnection) {
    ContourSeries & s = chart().addSeriesOf<ContourSeries>("s");
    const int id = addData();
    // Connect() returns 0 on success.
    ASSERT_EQ(0, data.Connect(id, &chart(), &s, 0, 0, 0));
    int kind = 3;
    runner.script([&](ModalForm &) {
        QTest::mouseClick(dialog.ColorGridImage, Qt::LeftButton);
        // The script sees the caller's variable by reference: the dialog writes the chosen kind at
        // the click and not only at OK.
        EXPECT_EQ(kind, 4);
        EXPECT_FALSE(dialog.Ser2Arrow->isHidden());
        EXPECT_TRUE(dialog.Ser1Arrow->isHidden());
        EXPECT_EQ(dialog.BelowPanel->frameShape(), QFrame::Panel);
        EXPECT_EQ(dialog.AbovePanel->frameShape(), QFrame::NoFrame);
        // changing the mind moves the mark
        QTest::mouseClick(dialog.SurfaceImage, Qt::LeftButton);
        EXPECT_EQ(kind, 2);
        EXPECT_FALSE(dialog.Ser1Arrow->isHidden());
        EXPECT_EQ(dialog.BelowPanel->frameShape(), QFrame::NoFrame);
        QTest::mouseClick(dialog.ColorGridImage, Qt::LeftButton);
        QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    // From here on only the returned series may be used. The chart holds a single series, the new
    // one, and the contour that s refers to is no longer in it.
    ChartSeries * changed = dialog.Execute(&s, kind);
    EXPECT_EQ(kind, 4);
    ASSERT_NE(changed, nullptr);
    EXPECT_NE(dynamic_cast<CMyColorGrid *>(changed), nullptr);
    ASSERT_EQ(chart().seriesCount(), 1u);
    EXPECT_EQ(&chart().series(0), changed);
    const DimOutp * shown = data.GetDataOfSeries(&chart(), changed);
    ASSERT_NE(shown, nullptr);
    // The data set has the same id as before, so it was reconnected to the new series and not
    // added a second time.
    EXPECT_EQ(shown->id(), id);
    EXPECT_EQ(ChartSeriesHelpers::GetSeriesKind(changed), SeriesEnums::stColorMap);
}

TEST_F(SeriesType, ColourMapToContourShowsTheContourPen) {
    CMyColorGrid::Register();
    // The chart takes ownership of the new series and hands back a plain pointer to it.
    ChartSeries * s = chart().addSeries(std::unique_ptr<ChartSeries>(new CMyColorGrid));
    const int id = addData();
    data.Connect(id, &chart(), s, 0, 0, 0);
    int kind = 4;
    choose(dialog.ContourImage, dialog.OkButton);
    ChartSeries * changed = dialog.Execute(s, kind);
    EXPECT_EQ(kind, 3);
    ASSERT_NE(dynamic_cast<ContourSeries *>(changed), nullptr);
    // A contour consists of lines, so after the conversion the pen has to be visible.
    EXPECT_TRUE(changed->pen.visible);
    EXPECT_EQ(data.GetDataOfSeries(&chart(), changed)->id(), id);
}

TEST_F(SeriesType, OwnKindAndCancelChangeNothing) {
    SurfaceSeries & s = chart().addSeriesOf<SurfaceSeries>("s");
    const int id = addData();
    data.Connect(id, &chart(), &s, 0, 0, 0);

    int kind = 2;
    // Choosing the own kind and pressing OK is no conversion: the same series comes back, and the
    // kind is 0 as after Cancel.
    choose(dialog.SurfaceImage, dialog.OkButton);
    EXPECT_EQ(dialog.Execute(&s, kind), &s);
    EXPECT_EQ(kind, 0);

    // Execute() has set the kind to 0, so it is given again before each run.
    kind = 2;
    choose(dialog.ContourImage, dialog.CancelButton);
    EXPECT_EQ(dialog.Execute(&s, kind), &s);
    EXPECT_EQ(kind, 0);

    kind = 2;
    runner.script([&](ModalForm & form) {
        QTest::mouseClick(dialog.ContourImage, Qt::LeftButton);
        // Escape comes after a click on another kind, so it must drop a choice that was already
        // made.
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.Execute(&s, kind), &s);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(&chart().series(0), &s);
    // After all three runs the data connection is still the one made at the start.
    EXPECT_EQ(data.GetDataOfSeries(&chart(), &s)->id(), id);
}

TEST_F(SeriesType, ASeriesWithoutDataChangesWithoutAConnection) {
    SurfaceSeries & s = chart().addSeriesOf<SurfaceSeries>("s");
    const int other = addData();            // a data set of nothing in this chart
    int kind = 2;
    choose(dialog.ContourImage, dialog.OkButton);
    ChartSeries * changed = dialog.Execute(&s, kind);
    EXPECT_EQ(kind, 3);
    ASSERT_NE(dynamic_cast<ContourSeries *>(changed), nullptr);
    EXPECT_EQ(data.GetDataOfSeries(&chart(), changed), nullptr);
    // The data manager holds a data set, but the conversion must not attach it or record a
    // connection for a series that had none. The id -1 must not turn up as a connection either.
    EXPECT_TRUE(data.GetConnections().empty());
    EXPECT_FALSE(data.HasConnection(-1));
    EXPECT_FALSE(data.HasConnection(other));
}

TEST_F(SeriesType, OtherKindsAreRefusedBeforeShowing) {
    ContourSeries & s = chart().addSeriesOf<ContourSeries>("s");
    for (int k : {0, 1, 6}) {
        int kind = k;
        EXPECT_THROW(dialog.Execute(&s, kind), ChartSeriesError) << k;
        // The exception comes before the kind is written, so the caller's value survives.
        EXPECT_EQ(kind, k);
    }
    // No script was queued, because the refusal must come before the form is shown.
    EXPECT_TRUE(runner.forms.empty());
}

// --- colour palette: model ------------------------------------------------------------------------

TEST(ColorPaletteEditor, CellSizeShrinksWhenTheCellsDoNotSuffice) {
    struct Case { int steps; int size; };
    // 344 x 345 pixels hold 8 x 8, 17 x 17, 34 x 34 or 68 x 69 cells
    const Case cases[] = {{2, 40}, {64, 40}, {65, 20}, {289, 20}, {290, 10}, {1156, 10}, {1157, 5}, {9000, 5}};
    // A size holds up to and including its full number of cells: 64 = 8 * 8 keeps 40 pixels, and
    // 65 drops to 20. 5 pixels is the smallest size, kept for 9000 steps although only 68 * 69 =
    // 4692 cells fit.
    for (const Case & c : cases)
        EXPECT_EQ(ColorPaletteEditor::cellSize(344, 345, c.steps), c.size) << c.steps;
}

TEST(ColorPaletteEditor, CellsRunDownTheColumnsAndTheirBordersAreNoHit) {
    // 40-px cells: 8 rows, so entry 9 is column 1, row 1
    EXPECT_EQ(ColorPaletteEditor::cellAt(60, 60, 40, 344, 345, 20), 9);
    // x = y = 42 is 2 pixels into column 1 and row 1, which counts as inside: 1 * 8 + 1 = 9. One
    // pixel less falls on the strip between the cells.
    EXPECT_EQ(ColorPaletteEditor::cellAt(42, 42, 40, 344, 345, 20), 9);      // inner border included
    EXPECT_EQ(ColorPaletteEditor::cellAt(41, 60, 40, 344, 345, 20), -1);     // frame strip
    // The point lies in column 2, row 2, which would be entry 2 * 8 + 2 = 18, but the palette has
    // only 10 entries.
    EXPECT_EQ(ColorPaletteEditor::cellAt(100, 100, 40, 344, 345, 10), -1);   // past the last entry
}

TEST(ColorGradient, RedToBlueGivesPureGreenInTheMiddleUnderEveryModel) {
    for (int model : {1, 2, 3}) {
        std::vector<TColor> colors;
        // Two steps mean two intervals and therefore three colours, both ends included. Red has
        // hue 0 and blue 240, so the middle falls on 120, pure green.
        ASSERT_TRUE(makeColorGradient(clRed, clBlue, 2, colors, model)) << model;
        EXPECT_EQ(colors, (std::vector<TColor>{clRed, clLime, clBlue})) << model;
    }
    // Filled beforehand to show that a refused call, for too few steps or an unknown model, leaves
    // the caller's colours alone.
    std::vector<TColor> colors{clWhite};
    EXPECT_FALSE(makeColorGradient(clRed, clBlue, 1, colors, 1));
    EXPECT_FALSE(makeColorGradient(clRed, clBlue, 4, colors, 0));
    EXPECT_EQ(colors, std::vector<TColor>{clWhite});
    EXPECT_EQ(contrastTextColor(clNavy), clWhite);
    EXPECT_EQ(contrastTextColor(clYellow), clBlack);
}

// A surface series with a palette of \a n distinct colours.
void paletteOf(PaletteSeries & s, int n) {
    // Step count and entries are set together so that they agree. Entry i gets the up-to value i
    // and a colour of its own.
    s.paletteSteps = n;
    s.palette.clear();
    for (int i = 0; i < n; ++i)
        s.palette.push_back({double(i), TColor(0x010203 * (i + 1))});
}

TEST(ColorPaletteEditor, MoreStepsKeepTheColoursAndRepeatTheLast) {
    SurfaceSeries s;
    paletteOf(s, 5);
    ColorPaletteEditor e;
    e.begin(s, 10, 50);
    // The present number and a single step are both refused and leave the editor unchanged.
    EXPECT_FALSE(e.setSteps(5));
    EXPECT_FALSE(e.setSteps(1));
    EXPECT_FALSE(e.changed());
    ASSERT_TRUE(e.setSteps(8));
    ASSERT_EQ(s.palette.size(), 8u);
    EXPECT_EQ(s.paletteSteps, 8);
    for (int i = 0; i < 8; ++i) {
        // Entries 0 to 4 keep their colours, and 5 to 7 repeat that of entry 4. The range of 10 to
        // 50 is divided into 8 steps of 5, so the values run 15, 20, ... 50.
        EXPECT_EQ(s.palette[i].color, TColor(0x010203 * (std::min(i, 4) + 1))) << i;
        EXPECT_DOUBLE_EQ(s.palette[i].upToValue, 10 + (i + 1) * 40.0 / 8) << i;
    }
    EXPECT_TRUE(e.changed());
}

TEST(ColorPaletteEditor, GradientNeedsThreeStepsAndCancelRestoresTheOpening) {
    SurfaceSeries s;
    paletteOf(s, 2);
    ColorPaletteEditor e;
    e.begin(s, 0, 1);
    const ColorPalette two = s.palette;
    // With two entries there is nothing between the ends to fill, so the call is refused and both
    // colours stay.
    EXPECT_FALSE(e.createGradient());
    EXPECT_EQ(s.palette[0].color, two[0].color);
    EXPECT_EQ(s.palette[1].color, two[1].color);

    e.setSteps(3);
    // The gradient runs between the first and the last colour, so both ends are set before it is
    // created.
    e.setColor(0, clRed);
    e.setColor(2, clBlue);
    ASSERT_TRUE(e.createGradient());
    EXPECT_EQ(s.palette[1].color, clLime);
    // Cancel goes back to the state at begin(), past the step change, both colours and the
    // gradient at once.
    e.cancel();
    EXPECT_FALSE(e.changed());
    EXPECT_EQ(s.paletteSteps, 2);
    ASSERT_EQ(s.palette.size(), 2u);
    EXPECT_EQ(s.palette[0].color, two[0].color);
    EXPECT_EQ(s.palette[1].color, two[1].color);
}

// --- colour palette: dialog -----------------------------------------------------------------------

class PaletteDialog : public ::testing::Test {
protected:
    test_support::TempFolder folder;
    ScriptedModalRunner runner;
    ScriptedFileDialogs files;
    ScriptedMessageBoxes boxes;
    TColorPaletteDlg dialog{nullptr, runner, files, boxes};
    ChartModel chart;
    // Initialised from the chart, so it has to be declared after it.
    SurfaceSeries & series = chart.addSeriesOf<SurfaceSeries>("s");
    std::string file(const char * name) const { return folder.str() + "/" + name; }
};

TEST_F(PaletteDialog, StepsChangeTheCellSizeAndOkKeepsTheEdit) {
    paletteOf(series, 64);
    runner.script([&](ModalForm &) {
        EXPECT_EQ(dialog.cellSize(), 40);
        EXPECT_EQ(dialog.PaletteStepSpin->value(), 64);
        EXPECT_TRUE(dialog.modelButtons[1]->isChecked());
        EXPECT_FALSE(dialog.FactorBox->isEnabled());
        dialog.PaletteStepSpin->setValue(65);
        // 64 steps just fill the 8 x 8 cells of 40 pixels; the 65th makes the editor change to 20.
        EXPECT_EQ(dialog.cellSize(), 20);
        QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    EXPECT_TRUE(dialog.Execute(&chart, &series, 0, 65));
    EXPECT_EQ(series.palette.size(), 65u);
    // The range given to Execute() is 0 to 65, so 65 steps are 1 wide and the last one ends at 65.
    EXPECT_DOUBLE_EQ(series.palette.back().upToValue, 65);
}

TEST_F(PaletteDialog, RedFactorReplacesThePaletteAndFactorModeCountsAsAnEdit) {
    paletteOf(series, 10);
    runner.script([&](ModalForm &) {
        // Button 0 selects the factor mode, in which the colours come from the track bars. The
        // controls for the gradient are therefore disabled.
        dialog.modelButtons[0]->click();
        EXPECT_TRUE(dialog.FactorBox->isEnabled());
        EXPECT_FALSE(dialog.CreateButton->isEnabled());
        EXPECT_FALSE(dialog.MidColorCheck->isEnabled());
        QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    EXPECT_TRUE(dialog.Execute(&chart, &series, 0, 1));     // no track bar moved

    // A separate series with the default palette serves as the reference: the factors work on the
    // default colours and not on those the series had before.
    SurfaceSeries plain;
    plain.paletteSteps = 10;
    plain.createDefaultPalette(10);
    runner.script([&](ModalForm &) {
        dialog.modelButtons[0]->click();
        dialog.RedTrack->setValue(25);
        // The track bar counts in tenths, so position 25 is the factor 2.5.
        EXPECT_EQ(dialog.RedLabel->text(), "2.5");
        QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    EXPECT_TRUE(dialog.Execute(&chart, &series, 0, 1));
    EXPECT_DOUBLE_EQ(dialog.editor().factor(0), 2.5);
    ASSERT_EQ(series.palette.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        const TColor d = colorToRGB(plain.palette[i].color), c = series.palette[i].color;
        EXPECT_EQ(c & 0xFFFF00, d & 0xFFFF00) << i;                         // green and blue as default
        // Red is the lowest byte and is limited to 255: a red of 100 becomes 250, and one of 128
        // would be 320 and is cut to 255.
        EXPECT_EQ(int(c & 0xFF), std::min(255, int((d & 0xFF) * 2.5))) << i;   // red raised
    }
}

TEST_F(PaletteDialog, CancelAfterSeveralEditsGivesBackTheOpening) {
    paletteOf(series, 5);
    const ColorPalette opening = series.palette;
    // Replaces the colour dialog and confirms fuchsia at once.
    dialog.chooseColor = [](TColor & c) { c = clFuchsia; return true; };
    runner.script([&](ModalForm &) {
        QTest::mouseDClick(dialog.PaletteImage, Qt::LeftButton, Qt::NoModifier, QPoint(20, 60));  // entry 1
        EXPECT_EQ(series.palette[1].color, clFuchsia);
        dialog.PaletteStepSpin->setValue(9);
        dialog.CreateButtonClick();
        QTest::mouseClick(dialog.CancelButton, Qt::LeftButton);
    });
    // False, because in this dialog Cancel takes back the colour, the steps and the gradient alike
    // and leaves nothing to report.
    EXPECT_FALSE(dialog.Execute(&chart, &series, 0, 1));
    EXPECT_EQ(series.paletteSteps, 5);
    ASSERT_EQ(series.palette.size(), 5u);
    // Only the colours are compared. The copy was taken before Execute(), which works with a range
    // of its own.
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(series.palette[i].color, opening[i].color) << i;
}

TEST_F(PaletteDialog, ASavedPaletteReadsBackByteForByte) {
    series.paletteSteps = 3;
    series.palette = {{1.5, clRed}, {2.5, clLime}, {4, 0x123456}};
    files.choose({file("mine.pal")});
    runner.script([&](ModalForm &) {
        QTest::mouseClick(dialog.SaveButton, Qt::LeftButton);
        EXPECT_EQ(dialog.windowTitle().toStdString(), file("mine.pal"));
        EXPECT_EQ(dialog.paletteFile().str(), "mine");
        QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    dialog.Execute(&chart, &series, 0, 3);
    ASSERT_EQ(files.calls.size(), 1u);
    EXPECT_EQ(files.calls[0].second.fileName, "Default.pal");
    EXPECT_EQ(files.calls[0].second.defaultExt, "pal");
    const std::string saved = test_support::readFile(file("mine.pal"));
    // 40 bytes are a 4-byte count and three entries of 12 bytes, a double and a 4-byte colour
    // each.
    ASSERT_EQ(saved.size(), 40u);

    // into a series of another length, then saved again
    SurfaceSeries other;
    paletteOf(other, 7);
    // The first answer serves the load and the second the save, in the order of the clicks in the
    // script.
    files.choose({file("mine.pal")});
    files.choose({file("again.pal")});
    runner.script([&](ModalForm &) {
        QTest::mouseClick(dialog.LoadButton, Qt::LeftButton);
        // After a load the caption is the bare name, whereas after a save it is the full path.
        EXPECT_EQ(dialog.windowTitle(), "mine");
        EXPECT_EQ(dialog.PaletteStepSpin->value(), 3);
        QTest::mouseClick(dialog.SaveButton, Qt::LeftButton);
        QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    EXPECT_TRUE(dialog.Execute(&chart, &other, 0, 3));
    EXPECT_EQ(other.paletteSteps, 3);
    // Equal bytes mean that count, values and colours all survived the load. Both runs use the
    // range 0 to 3, which has to stay the same for this comparison.
    EXPECT_EQ(test_support::readFile(file("again.pal")), saved);
    EXPECT_TRUE(boxes.calls.empty());
}

TEST_F(PaletteDialog, FilesThatCannotBeWrittenOrReadAreReportedAndChangeNothing) {
    paletteOf(series, 4);
    // The length is given explicitly because the text contains zero bytes, at which a plain C
    // string would end.
    test_support::writeFile(file("short.pal"), std::string("\x03\x00\x00\x00", 4));   // count without entries
    files.choose({file("no/such/folder/x.pal")});
    files.choose({file("short.pal")});
    // One answer for each of the two messages, the failed save and the failed load.
    boxes.answer(mrOk);
    boxes.answer(mrOk);
    runner.script([&](ModalForm &) {
        const QString caption = dialog.windowTitle();
        QTest::mouseClick(dialog.SaveButton, Qt::LeftButton);
        EXPECT_EQ(dialog.windowTitle(), caption);
        QTest::mouseClick(dialog.LoadButton, Qt::LeftButton);
        EXPECT_EQ(dialog.windowTitle(), caption);
        QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    // Even with OK the result is false: neither the failed save nor the failed load counts as an
    // edit.
    EXPECT_FALSE(dialog.Execute(&chart, &series, 0, 1));
    ASSERT_EQ(boxes.calls.size(), 2u);
    EXPECT_EQ(boxes.calls[0].text, "Cannot save file !");
    EXPECT_EQ(boxes.calls[1].text, "Cannot load file !");
    EXPECT_EQ(series.palette.size(), 4u);
}

// --- palette selection ----------------------------------------------------------------------------

class PaletteSelection : public ::testing::Test {
protected:
    test_support::TempFolder folder;
    // The list is given the temporary folder, which therefore has to be declared above it.
    ColorPalettenList list{"PaletteNames", ZBL::Path(folder.str())};
    ScriptedModalRunner runner;
    TColorPaletteSelection form{nullptr, runner};
};

TEST_F(PaletteSelection, OkCopiesTheSelectedPaletteAndAnUnknownNameSelectsTheFirst) {
    ASSERT_TRUE(list.IsLoaded());
    ColorPalette palette;
    runner.script([&](ModalForm &) {
        EXPECT_EQ(form.ListBoxColorPal->count(), int(list.Names().size()));
        EXPECT_EQ(form.ListBoxColorPal->currentItem()->text().toStdString(), "Temper25_col");
        form.closeWith(mrOk);
    });
    EXPECT_EQ(form.Execute(list, palette, "Temper25_col"), mrOk);
    ColorPalette expected;
    // The list itself supplies the expected colours, so the test does not repeat them.
    ASSERT_TRUE(list.GetPalette("Temper25_col", expected));
    ASSERT_EQ(palette.size(), 25u);
    for (std::size_t i = 0; i < palette.size(); ++i)
        EXPECT_EQ(palette[i].color, expected[i].color) << i;

    ColorPalette first;
    runner.script([&](ModalForm &) {
        // A name that is not in the list falls back to row 0, so OK still yields a valid palette.
        EXPECT_EQ(form.ListBoxColorPal->currentRow(), 0);
        form.closeWith(mrOk);
    });
    EXPECT_EQ(form.Execute(list, first, "NoSuchPalette"), mrOk);
    ColorPalette expectedFirst;
    list.GetPalette(list.Names().front(), expectedFirst);
    EXPECT_EQ(first.size(), expectedFirst.size());
}

TEST_F(PaletteSelection, CancelAndAnEmptyListGiveTwoAndLeaveThePalette) {
    ColorPalette palette{{1, clRed}};
    runner.script([&](ModalForm &) {
        // The row is changed before Cancel, to show that a mere selection does not reach the
        // caller's palette.
        form.ListBoxColorPal->setCurrentRow(2);
        form.closeWith(mrCancel);
    });
    EXPECT_EQ(form.Execute(list, palette, "Temper25_col"), mrCancel);
    const ColorPalettenList none("NoPaletteNames", ZBL::Path(folder.str()));
    // The runner is told to answer OK, so the mrCancel below can come only from the empty list.
    runner.closeWith(mrOk);
    EXPECT_EQ(form.Execute(none, palette, "Temper25_col"), mrCancel);
    ASSERT_EQ(palette.size(), 1u);
    EXPECT_EQ(palette[0].color, clRed);
}

TEST(PaletteSelectionPreview, CellsOfTwentyPixelsUntilTheyDoNotSuffice) {
    // 156 x 235 pixels hold 7 x 11 = 77 cells of 20 pixels, so the 78th colour brings the size
    // down to 10.
    EXPECT_EQ(TColorPaletteSelection::cellSize(156, 235, 77), 20);
    EXPECT_EQ(TColorPaletteSelection::cellSize(156, 235, 78), 10);
}

} // namespace
