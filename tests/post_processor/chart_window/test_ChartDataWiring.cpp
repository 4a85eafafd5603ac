// The chart window's data commands as the user reaches them: the series and
// data dialogs of the Data menu and their buttons, the output files offered
// when the window closes, the progress of a chart file's field, the cut list
// of the profile sheet, colours that show at once, the walls of new charts
// and the change of a field chart's series type.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/Clipboard.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/ModalRunner.h"
#include "platform/gui/PaletteSeries.h"
#include "platform/gui/PopupMenu.h"
#include "platform/gui/QtConversions.h"
#include "platform/gui/SurfaceSeries.h"
#include "post_processor/analysis/dialogs/AnalysisSheets.h"
#include "post_processor/analysis/dialogs/ProfileSheetForm.h"
#include "post_processor/analysis/dialogs/TSpreadsh3DForm.h"
#include "post_processor/analysis/dialogs/TSpreadsh4DForm.h"
#include "post_processor/chart_data/dialogs/DataGrid.h"
#include "post_processor/chart_data/dialogs/TClimaHeaderForm.h"
#include "post_processor/chart_data/dialogs/TCutSelect3DDlg.h"
#include "post_processor/chart_data/dialogs/TCutSelectDlg.h"
#include "post_processor/chart_data/dialogs/TDataFilesDlg.h"
#include "post_processor/chart_data/dialogs/TDataManagementDialog.h"
#include "post_processor/chart_data/dialogs/TSeriesListDialog.h"
#include "post_processor/chart_model/CMyColorGrid.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/ColorPalette.h"
#include "post_processor/chart_model/ColorPalettenList.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_model/OptionsStruct.h"
#include "post_processor/chart_model/ProgressWindow.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/data/DimOutp.h"
#include "post_processor/styling/ColourChooser.h"
#include "post_processor/styling/KnownTextSpinBox.h"
#include "post_processor/styling/ScriptedColourChooser.h"
#include "post_processor/styling/SixteenColourGrid.h"
#include "post_processor/styling/TChangeSerTypeDlg.h"
#include "post_processor/styling/TChartTypeSelection.h"
#include "post_processor/styling/TColorPaletteSelection.h"
#include "post_processor/styling/TLineSeriesDialog.h"
#include "post_processor/styling/TPointStyleDialog.h"
#include "post_processor/styling/TChartDlgForm.h"
#include "post_processor/styling/TTitleEditDlg.h"
#include "tests/post_processor/chart_window/ChartWindowFixture.h"
#include "tests/support/GuiTestApplication.h"

namespace {

using PLATFORM::ModalForm;

/*! A progress window that keeps every position it was set to. */
class PositionLog : public HeadlessProgressWindow {
public:
    // Keeps a reference and not a copy, so the vector must outlive the progress windows that write
    // into it. The test clears the factory before its local vector goes out of scope.
    explicit PositionLog(std::vector<int> & log) : m_log(log) {}
    void setPosition(int percent) override {
        // The position is logged before the base class handles it, so a repeated or falling value
        // is kept as it came.
        m_log.push_back(percent);
        HeadlessProgressWindow::setPosition(percent);
    }

private:
    std::vector<int> & m_log;
};

/*! Runs forms in a real modal loop (QDialog::exec), as the program does;
    each run's script runs inside that loop and should close the form. */
class ExecModalRunner : public PLATFORM::ModalRunner {
public:
    // A script gets the form while it is open; it may click its buttons, open nested forms or
    // close it.
    typedef std::function<void(ModalForm & form)> Script;
    // Scripts queue up and are used first in, first out, one for each form that is run.
    void script(const Script & s) { m_scripts.push_back(s); }

    // Takes the next script, posts it to the event loop and then blocks in exec() until the form
    // closes. The script cannot be called directly before exec(), because the form would not yet
    // be modal and the tests could not tell whether its modality blocks other windows.
    int run(ModalForm & form) override {
        // The name is noted before the form runs, so that nested forms are listed in the order in
        // which they open.
        forms.push_back(form.objectName().toStdString());
        form.beginModal();
        if (!m_scripts.empty()) {
            // The script is copied and taken off the queue before it runs, so that a form opened
            // from inside it gets the next script and not the same one again.
            const Script s = m_scripts.front();
            m_scripts.erase(m_scripts.begin());
            // The script may close or even delete the form, so the lambda holds a guarded pointer
            // that turns null with it.
            QPointer<ModalForm> running(&form);
            // With the form as context object the call is dropped if the form dies first. A delay
            // of zero means it runs once exec() has started its event loop.
            QTimer::singleShot(0, &form, [s, running]() {
                if (running) {
                    s(*running);
                    // A failed ASSERT leaves a script early, with the form still open and no
                    // result set. Cancelling it here ends the modal loop, which would otherwise
                    // wait for good. The pointer is tested again because the script may have
                    // deleted the form.
                    if (running && running->isVisible() && running->modalResult() == PLATFORM::mrNone)
                        running->closeWith(PLATFORM::mrCancel);
                }
            });
        } else {
            // Without a script the form is cancelled as soon as its loop runs, so an unexpected
            // form shows up in the list of names and does not hang the test.
            QTimer::singleShot(0, &form, [&form]() { form.closeWith(PLATFORM::mrCancel); });
        }
        form.exec();
        // A form that closed without setting a result counts as cancelled, so callers do not get
        // mrNone.
        return form.modalResult() == PLATFORM::mrNone ? PLATFORM::mrCancel : form.modalResult();
    }

    std::vector<std::string> forms;

private:
    std::vector<Script> m_scripts;
};

// Fixture of these tests: it replaces the colour dialog with a scripted one, restores the global
// options afterwards and offers short ways to load a file, answer the dialogs that follow and
// reach the current chart and its first series.
class ChartDataWiring : public ChartWindowTest {
protected:
    // The members are constructed before this body runs, so the address handed over already
    // belongs to a complete object.
    ChartDataWiring() { ColourChooser::install(&colours); }
    // The chooser is taken out before the member it points to is destroyed. The options are a
    // process-wide singleton, so a test's changes would leak into the tests after it without the
    // copy written back here.
    ~ChartDataWiring() override {
        ColourChooser::install(nullptr);
        options() = savedOptions;
    }

    static OptionsStruct & options() { return single::KurvexGlobals::instance()->options(); }

    /*! The window's data sheets are the analysis tools' own, run by
        \a runner in a real modal loop. */
    void sheetsRunBy(ExecModalRunner & runner) {
        // The sheets share the fixture's message boxes and file dialogs but get a runner and a
        // clipboard of their own. So forms run by the sheets are listed in the given runner and
        // not in the fixture's. The tests call this before they make their window, and a second
        // call replaces the earlier sheets.
        SheetSeams sheetSeams;
        sheetSeams.runner = &runner;
        sheetSeams.boxes = &boxes;
        sheetSeams.clipboard = &sheetClipboard;
        sheetSeams.fileDialogs = &dialogs;
        sheets = std::make_unique<AnalysisSheets>(sheetSeams);
        seams.sheets = sheets.get();
    }

    // Loads one file into a new window. For field and profile files the chart type dialog opens
    // during the load, so its answer has to be queued with chooseChartType before this call.
    TChart2DForm * windowOf(const std::string & path) {
        TChart2DForm * w = makeWindow();
        EXPECT_EQ(0, w->LoadDataFiles({ZBL::Path(path)}));
        // Loading may mark the window as modified. Clearing the flag here lets a later
        // IsModified() speak for the command under test alone.
        w->SetModified(false);
        return w;
    }
    /*! The next field chart is made of chart type \a type (4 surface, 6 colour map). */
    void chooseChartType(int type) {
        // This queues the answer and returns at once; the dialog itself opens later, when a file
        // is loaded. Answers must therefore be queued in the order in which their dialogs will
        // appear.
        runner.script([type](ModalForm & form) {
            auto & dialog = dynamic_cast<TChartTypeSelection &>(form);
            QTest::mouseClick(dialog.imageOf(type), Qt::LeftButton);
            QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
        });
    }
    /*! The next "Change Series Type ..." chooses the picture \a click. */
    void chooseSeriesType(void (TChangeSerTypeDlg::*click)()) {
        // The picture is given as a pointer to the dialog's own click handler, which is called
        // directly and followed by OK, without mouse events.
        runner.script([click](ModalForm & form) {
            auto & dialog = dynamic_cast<TChangeSerTypeDlg &>(form);
            (dialog.*click)();
            dialog.OkButtonClick();
        });
    }
    // Dereferences the current chart without a test, so a file must have been loaded before.
    static PLATFORM::ChartModel & current(TChart2DForm * w) { return *w->GetChartManager().GetCurrentChart(); }
    // Looks the series up anew on each call. That matters after a change of series type, where a
    // series of another class stands in its place and a pointer kept from before must not be used.
    static PLATFORM::ChartSeries * first(TChart2DForm * w) { return ChartSeriesHelpers::GetDataSeries(current(w), 0); }
    static void trigger(TChart2DForm * w, const char * name) {
        // A missing or disabled command would make trigger() do nothing and hide the real cause,
        // so both are tested first. A failed ASSERT leaves this helper only; the calling test goes
        // on.
        QAction * a = w->Command(name);
        ASSERT_NE(nullptr, a) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    static PLATFORM::ChartView & shown(TChart2DForm * w) {
        // The fixed size gives two windows the same room for their plots, so that their pictures
        // can be compared. Events are processed after show() so that the layout is done before
        // pixel positions are read.
        w->resize(900, 700);
        w->show();
        QCoreApplication::processEvents();
        PLATFORM::ChartView * view = w->ViewOf(&current(w));
        // EXPECT is used because ASSERT needs a function that returns void.
        EXPECT_NE(nullptr, view);
        view->replot();
        return *view;
    }

    ScriptedColourChooser   colours;
    // Copied while the fixture is constructed, thus before the test body can change an option.
    OptionsStruct           savedOptions = options();
    PLATFORM::RecordingClipboard    sheetClipboard;
    std::unique_ptr<AnalysisSheets> sheets;     ///< see sheetsRunBy
};

// --- the data menu's series dialog and the series list's buttons ------------------------------

TEST_F(ChartDataWiring, SeriesDialogOfTheDataMenuOpensTheDataManagementWithItsInformation) {
    TChart2DForm * w = windowOf(files.temperatureSeries);
    // This script is still running when the information window opens on top of the dialog, so that
    // window takes the next answer in the queue, the mrOk below.
    runner.script([](ModalForm & form) {
        EXPECT_EQ("Series Dialog", form.windowTitle().toStdString());
        auto * dialog = dynamic_cast<TDataManagementDialog *>(&form);
        ASSERT_NE(nullptr, dialog) << form.objectName().toStdString();
        ASSERT_EQ(2, dialog->strngrd_availableData->RowCount());
        EXPECT_NE(std::string::npos, dialog->strngrd_availableData->Cells(1, 1).find("temperature"));
        // Row 0 is the head row, so two rows mean one data set, in row 1. It is selected first
        // because the information window is about the selected set.
        dialog->strngrd_availableData->selectRow(1);
        dialog->InfoButton->click();            // the data set's information window
        dialog->OkButton->click();
    });
    runner.closeWith(PLATFORM::mrOk);
    trigger(w, "ItemDataSeriesDialog");
    EXPECT_EQ((std::vector<std::string>{"DataManagementDialog", "InfoForm"}), runner.forms);
}

TEST_F(ChartDataWiring, LinePointAndChangeOfTheLineDataDialogOpenTheirDialogs) {
    // Four dialogs follow: the list stays open while its three buttons open one dialog each, so
    // the scripts below are queued in the order of the clicks in the first one.
    TChart2DForm * w = windowOf(files.temperatureSeries);
    auto * line = dynamic_cast<PLATFORM::LineSeries *>(first(w));
    ASSERT_NE(nullptr, line);
    // Kept as a plain value, because the dialog changes this same series object and the old colour
    // would be gone afterwards.
    const PLATFORM::TColor colour = line->seriesColor;
    runner.script([](ModalForm & form) {
        EXPECT_EQ("Line Data Dialog", form.windowTitle().toStdString());
        auto * list = dynamic_cast<TSeriesListDialog *>(&form);
        ASSERT_NE(nullptr, list);
        list->LineButton->click();
        list->PointButton->click();
        list->ChangeButton->click();
        list->OkButton->click();
    });
    runner.script([](ModalForm & form) {
        auto * dialog = dynamic_cast<TLineSeriesDialog *>(&form);
        ASSERT_NE(nullptr, dialog);
        // The click goes to the middle of cell 12, a position computed by the grid itself, so the
        // test does not depend on the size of the cells.
        QTest::mouseClick(dialog->CLineColorGrid, Qt::LeftButton, {}, dialog->CLineColorGrid->cellRect(12).center());
        dialog->OkBtn->click();
    });
    runner.script([](ModalForm & form) {
        auto * dialog = dynamic_cast<TPointStyleDialog *>(&form);
        ASSERT_NE(nullptr, dialog);
        dialog->horSizeSpin->setValue(9);
        dialog->OkBtn->click();
    });
    runner.script([](ModalForm & form) {
        EXPECT_EQ("ChangeDatDlg", form.objectName().toStdString());
        // Cancelled, because the test only wants to know that the button opens this dialog.
        form.closeWith(PLATFORM::mrCancel);
    });
    trigger(w, "act_DataDialog");
    EXPECT_EQ((std::vector<std::string>{"SeriesListDialog", "LineSeriesDialog", "PointStyleDialog", "ChangeDatDlg"}),
              runner.forms);
    // An unused script would mean that a button opened nothing.
    EXPECT_EQ(0u, runner.pendingScripts());
    EXPECT_NE(colour, line->pen.color) << "the line dialog's colour";
    EXPECT_EQ(9, line->pointer.size) << "the point dialog's size";
    EXPECT_TRUE(w->IsModified());
}

// --- colours that the chart shows at once -----------------------------------------------------

TEST_F(ChartDataWiring, LineColourAndTitleBackgroundShowWithoutAnotherChange) {
    TChart2DForm * w = windowOf(files.temperatureSeries);
    PLATFORM::ChartModel & chart = current(w);
    chart.title.text = {"Brick wall"};
    chart.title.visible = true;
    // The model's fields were set directly, so the view has to be told once. After the commands
    // below no such call is made: they must bring their change to the screen themselves.
    chart.changed();
    PLATFORM::ChartView & view = shown(w);
    PLATFORM::ChartSeries * series = first(w);

    // The commands of the series popup work on the series set here, so it has to be set before the
    // command is triggered.
    w->SetPopupSeries(series);
    // Read from the high byte down, 0x2080E0 is blue 0x20, green 0x80 and red 0xE0, which makes
    // the QColor(0xE0, 0x80, 0x20) expected of the curve.
    colours.confirmWith(0x2080E0);                  // TColor is BGR
    trigger(w, "LineColorMItem1");
    // The view counts its curves by the place of the series in the chart, so the index is asked
    // from the chart and not assumed to be 0.
    QCPCurve * curve = view.curveOf(static_cast<std::size_t>(chart.indexOf(series)));
    ASSERT_NE(nullptr, curve);
    EXPECT_EQ(QColor(0xE0, 0x80, 0x20), curve->pen().color());

    // Stands for opening the title's popup over this view, which its colour command needs before
    // it is triggered.
    w->TitlePopup->prepare(&view);
    colours.confirmWith(0x40C030);
    trigger(w, "BkgColorPItem1");
    const QImage picture = view.toPixmap().toImage();
    int titleBackground = 0;
    // The title lies at the top, so the upper fifth of the picture is enough. Exact matches are
    // counted, and the limit of 100 leaves room for the text and for smoothed edges that have
    // mixed colours.
    for (int y = 0; y < picture.height() / 5; ++y)
        for (int x = 0; x < picture.width(); ++x)
            titleBackground += picture.pixelColor(x, y) == QColor(0x30, 0xC0, 0x40);
    EXPECT_GT(titleBackground, 100) << "the title's new background is drawn";
}

// Compares three pictures of the same chart: with an opaque title, with no title background and
// with one of 50 percent. In the third, a background pixel must be the mean of the other two.
TEST_F(ChartDataWiring, AHalfTransparentTitleShowsTheChartThroughItsBackground) {
    TChart2DForm * w = windowOf(files.temperatureSeries);
    PLATFORM::ChartModel & chart = current(w);
    chart.title.text = {"Brick wall"};
    chart.title.visible = true;
    chart.title.transparent = false;
    chart.title.transparency = 0;
    chart.title.color = 0xFF0000;                   // TColor is BGR: blue
    chart.changed();
    PLATFORM::ChartView & view = shown(w);
    const QColor blue(0, 0, 255);
    const QImage opaque = view.toPixmap().toImage();
    // the pixels of the title's background
    std::vector<QPoint> box;
    // Only pure blue pixels are kept, so the title's letters and their smoothed edges do not take
    // part in the comparison.
    for (int y = 0; y < opaque.height() / 5; ++y)
        for (int x = 0; x < opaque.width(); ++x)
            if (opaque.pixelColor(x, y) == blue)
                box.emplace_back(x, y);
    ASSERT_GT(box.size(), 100u);
    // Without its background the title lets the chart beneath it appear, which gives the second
    // term of the mean for the same pixels.
    chart.title.transparent = true;
    chart.changed();
    view.replot();
    const QImage below = view.toPixmap().toImage();

    // The background is switched on again before the dialog opens, since the dialog must start
    // from an opaque title.
    chart.title.transparent = false;
    chart.changed();
    runner.script([](ModalForm & form) {
        auto & dialog = dynamic_cast<TTitleEditDlg &>(form);
        EXPECT_FALSE(dialog.TransparentCheck->isChecked());
        // Moving the track must also update the edit field beside it, which is tested before OK
        // takes the value over.
        dialog.TransparencyTrack->setValue(50);
        EXPECT_EQ("50", dialog.TransparencyEdit->text().toStdString());
        QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    trigger(w, "TitleMItem");
    EXPECT_EQ(50, chart.title.transparency);
    view.replot();
    const QImage half = view.toPixmap().toImage();
    std::size_t between = 0;
    for (const QPoint & p : box) {
        const QColor under = below.pixelColor(p);
        const QColor shown = half.pixelColor(p);
        // Tests c = (a + b) / 2 without a division: the doubled difference may be 6, so c may be
        // off by 3. With 200 below and 0 in the title, red may lie between 97 and 103.
        const auto halfway = [](int a, int b, int c) { return std::abs(2 * c - a - b) <= 6; };
        // Red and green are mixed with 0 and blue with 255, the parts of the title's colour. A
        // pixel that is blue in the picture without background proves nothing and is not counted.
        between += under != blue && halfway(under.red(), 0, shown.red()) && halfway(under.green(), 0, shown.green())
                   && halfway(under.blue(), 255, shown.blue());
    }
    // One pixel in ten may miss, so small differences in drawing do not fail the test.
    EXPECT_GT(between, box.size() * 9 / 10) << "the title's background is half way between blue and the chart below";
}

TEST_F(ChartDataWiring, PointsAtTheEdgeReachOverThePlotOnlyWhenClippingIsOff) {
    TChart2DForm * w = windowOf(files.temperatureSeries);
    PLATFORM::ChartModel & chart = current(w);
    PLATFORM::ChartSeries * series = first(w);
    ASSERT_GT(series->count(), 2u);
    std::size_t top = 0;
    // Finds the index of the largest value; with equal values the first one stays.
    for (std::size_t p = 0; p < series->count(); ++p)
        if (series->y(p) > series->y(top))
            top = p;
    series->pointer.visible = true;
    series->pointer.size = 6;
    series->pointer.brushColor = 0x00C000;          // TColor is BGR: green
    series->pointer.frame.color = 0x00C000;
    // Without the connecting line the pointers are what is left of the series to be counted in
    // green.
    series->pen.visible = false;
    // the highest point lies on the plot's upper edge
    PLATFORM::ChartAxis & left = chart.axis(PLATFORM::AxisKind::Left);
    // The three flags go off together, or the axis could choose its own range and leave a margin
    // above the highest point.
    left.automatic = left.automaticMinimum = left.automaticMaximum = false;
    // With the maximum at the highest value, the centre of its pointer lies exactly on the upper
    // edge, so half of the pointer is outside the plot.
    left.maximum = series->y(top);
    left.minimum = series->y(top) - 10.0;
    chart.changed();
    PLATFORM::ChartView & view = shown(w);
    // Draws anew and counts the green pixels just above the plot, so each call reflects the
    // present state of the clipping option.
    const auto overTheEdge = [&view]() {
        view.replot();
        const QImage picture = view.toPixmap().toImage();
        const QRect plot = view.axisRect()->rect();
        int count = 0;
        // The row directly above the plot is left out: with the plot's top at 40, rows 35 to 38
        // are read and row 39 is not. The lower bound of 0 keeps the rows inside the picture.
        for (int y = std::max(0, plot.top() - 5); y < plot.top() - 1; ++y)
            for (int x = plot.left(); x <= plot.right(); ++x)
                count += picture.pixelColor(x, y) == QColor(0, 0xC0, 0);
        return count;
    };
    // Clipping is on in a new chart, so the first count is made without touching the option.
    ASSERT_TRUE(chart.display.clipPoints);
    EXPECT_EQ(0, overTheEdge()) << "clipped at the plot's edge";

    runner.script([](ModalForm & form) {
        auto & dialog = dynamic_cast<TChartDlgForm &>(form);
        EXPECT_TRUE(dialog.ClipPointsCheck->isChecked());
        dialog.ClipPointsCheck->click();
        QTest::mouseClick(dialog.OkBtn, Qt::LeftButton);
    });
    trigger(w, "ChartMItem");
    EXPECT_FALSE(chart.display.clipPoints);
    EXPECT_GT(overTheEdge(), 5) << "the pointer's upper half shows above the plot";
}

// --- the output files of a closing window -----------------------------------------------------

TEST_F(ChartDataWiring, SaveAsClimaOfTheOutputFilesWritesTheClimateFileWhenTheWindowCloses) {
    namespace fs = std::filesystem;
    // Closing the window opens the list of output files, whose button opens the climate dialog,
    // which ends with a message box. These answers are queued before close(), because the whole
    // chain runs inside it.
    TChart2DForm * w = windowOf(files.temperatureSeries);
    DimOutp * data = w->GetDataManager().GetDataOfSeries(&current(w), first(w));
    ASSERT_NE(nullptr, data);
    // Marks the data itself as changed, not the window, so that there is an output file to offer
    // on closing.
    data->setModified(true);
    // The folder is created beforehand, since the OK button is expected to be enabled once its
    // path is entered.
    const fs::path target = fs::path(folder.str()) / "climate";
    fs::create_directories(target);

    runner.script([](ModalForm & form) {
        EXPECT_EQ("Output Files", form.windowTitle().toStdString());
        auto * list = dynamic_cast<TDataFilesDlg *>(&form);
        ASSERT_NE(nullptr, list);
        EXPECT_FALSE(list->SaveAsClimaButton->isEnabled()) << "nothing marked";
        // Marking the files enables the button that was disabled a line before, so both of its
        // states are seen.
        list->SelectAllItem->trigger();
        ASSERT_TRUE(list->SaveAsClimaButton->isEnabled());
        list->SaveAsClimaButton->click();
        // The files are already written here, so the list is left by Cancel.
        list->CancelButton->click();
    });
    runner.script([&target](ModalForm & form) {
        auto * climate = dynamic_cast<TClimaHeaderForm *>(&form);
        ASSERT_NE(nullptr, climate);
        climate->edt_outputFolder->setText(QString::fromStdString(target.string()));
        ASSERT_TRUE(climate->btn_ok->isEnabled());
        climate->btn_ok->click();
    });
    boxes.answer(PLATFORM::mrOk);
    w->close();
    settle();
    EXPECT_EQ((std::vector<std::string>{"DataFilesDlg", "ClimaHeaderForm"}), runner.forms);
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ("1 file saved.", boxes.calls[0].text);
    // The name follows from the loaded data with the extension of a climate file.
    EXPECT_TRUE(fs::exists(target / "temperature.cli"));
}

// --- the progress of a field written into a chart file ----------------------------------------

TEST_F(ChartDataWiring, SavingAFieldChartShowsTheProgressOfEveryTimeStep) {
    std::vector<int> positions;
    // The factory makes a new window for each progress shown and lets them all write to the same
    // vector, so the order is kept across windows.
    ProgressWindow::setFactory([&positions]() { return std::unique_ptr<ProgressWindow>(new PositionLog(positions)); });
    chooseChartType(6);
    TChart2DForm * w = windowOf(files.temperatureField);
    const int steps = 13;                           // every 6 hours over three days
    // Drops what loading the file has reported, so that the positions searched below come from
    // saving.
    positions.clear();
    dialogs.choose({folder.str() + "/field.cht"});
    trigger(w, "act_SaveAsChart");
    // Removed directly after saving, before an ASSERT can leave the test with a factory that
    // refers to a dead vector.
    ProgressWindow::setFactory({});
    ASSERT_TRUE(std::filesystem::exists(folder.str() + "/field.cht"));

    // after time step i of n: trunc(i / n * 1000) thousandths, shown in percent
    std::vector<int> expected;
    // Step 1 of 13 gives 76.9, cut to 76 thousandths and by integer division to 7 percent; step 12
    // gives 923 thousandths and 92 percent. Both cuts round down.
    for (int i = 0; i < steps; ++i)
        expected.push_back(static_cast<int>(std::trunc(static_cast<double>(i) / steps * 1000.0)) / 10);
    // Searches the expected values as an ordered subsequence. Other positions may lie between
    // them, but none may be missing or come too early.
    auto at = positions.begin();
    for (int p : expected) {
        at = std::find(at, positions.end(), p);
        ASSERT_NE(positions.end(), at) << "no position " << p << " in order";
        // Moves past the match, so one logged position cannot serve for two steps.
        ++at;
    }
    // The count is taken before the last step is complete, so the sequence ends at 92 and not at
    // 100.
    EXPECT_EQ(92, expected.back());
}

// --- the cut list of the profile sheet --------------------------------------------------------

TEST_F(ChartDataWiring, TheProfileSheetsCutListTakesInputWhileTheSheetRunsModally) {
    // The real modal loop matters here: without it no window would be blocked and the test would
    // prove nothing.
    ExecModalRunner sheetRunner;
    sheetsRunBy(sheetRunner);
    chooseChartType(6);
    TChart2DForm * w = windowOf(files.temperatureProfile);
    ChartManager & charts = w->GetChartManager();
    const std::size_t before = charts.GetChartCount();

    // Turns null when the list is destroyed, which is how the end of the test sees that the list
    // went with its sheet.
    QPointer<TCutSelectDlg> list;
    // Starts as the failing value, so a script that stops early is not taken for a success.
    bool listBlocked = true;
    sheetRunner.script([&](ModalForm & form) {
        auto * sheet = dynamic_cast<TSpreadsh3DForm *>(&form);
        ASSERT_NE(nullptr, sheet);
        EXPECT_EQ(sheet, QApplication::activeModalWidget()) << "the sheet runs modally";
        // The cut is made from the selected cells, so the selection comes before the command.
        sheet->SelectBlock(SheetBlock{1, 3, 1, 3});
        sheet->CutSelectedRowItem->trigger();      // "X-Cut (hor.)" > "Selected Row"
        list = &sheet->CutList();
        ASSERT_TRUE(list->isVisible());
        ASSERT_EQ(1, list->SelectList->count());
        // the user clicks "Create Chart" in the list while the sheet is open
        // (through the list's window, where a modal window may block it)
        QWindow * window = list->windowHandle();
        ASSERT_NE(nullptr, window);
        // The window expects positions of its own, so the middle of the button is converted to the
        // coordinates of the list.
        const QPoint at = list->CreateChartBtn->mapTo(list.data(), list->CreateChartBtn->rect().center());
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
        // Read while the sheet is still open, as the button must work during the modal loop and
        // not merely after it.
        listBlocked = charts.GetChartCount() == before;
        QTest::mouseClick(sheet->CancelBtn1, Qt::LeftButton);
    });
    trigger(w, "SpreadsheetDataItem");
    EXPECT_EQ(std::vector<std::string>{"TSpreadsh3DForm"}, sheetRunner.forms);
    EXPECT_FALSE(listBlocked) << "the list's button did nothing";
    EXPECT_EQ(before + 1, charts.GetChartCount()) << "a line chart of the cut";
    EXPECT_TRUE(list.isNull()) << "the list goes with its sheet";
}

TEST_F(ChartDataWiring, TheFieldSheetsCutListTakesInputWhileTheSheetRunsModally) {
    ExecModalRunner sheetRunner;
    sheetsRunBy(sheetRunner);
    chooseChartType(6);
    TChart2DForm * w = windowOf(files.temperatureField);
    ChartManager & charts = w->GetChartManager();
    const std::size_t before = charts.GetChartCount();

    // Guarded, because the test must tell a list that survives the sheet from one that was deleted
    // with it.
    QPointer<TCutSelect3DDlg> list;
    bool listBlocked = true;
    bool erased = false;
    sheetRunner.script([&](ModalForm & form) {
        auto * sheet = dynamic_cast<TSpreadsh4DForm *>(&form);
        ASSERT_NE(nullptr, sheet);
        EXPECT_EQ(sheet, QApplication::activeModalWidget()) << "the sheet runs modally";
        ASSERT_TRUE(sheet->XTCutItem->isEnabled()) << "the window hands its cut list to the sheet";
        sheet->SelectBlock(SheetBlock{1, 3, 1, 3});
        sheet->XTCutItem->trigger();        // "2D-Cut" > "XT-Cut"
        sheet->YTCutItem->trigger();        // "2D-Cut" > "YT-Cut"
        // The list is found among the sheet's children, so it belongs to the sheet for as long as
        // the sheet is open.
        list = sheet->findChild<TCutSelect3DDlg *>();
        ASSERT_FALSE(list.isNull());
        ASSERT_TRUE(list->isVisible());
        ASSERT_EQ(3, list->strngrd_data->RowCount()) << "head row and two cuts";
        // the user clicks in the list while the sheet is open (through the
        // list's window, where a modal window may block it)
        QWindow * window = list->windowHandle();
        ASSERT_NE(nullptr, window);
        const auto click = [&](QPushButton * button) {
            QTest::mouseClick(window, Qt::LeftButton, {}, button->mapTo(list.data(), button->rect().center()));
        };
        // Row 2 is the second cut, below the head row. Erasing it leaves two rows, and the cut
        // that remains gives the one new chart counted at the end.
        list->strngrd_data->selectRow(2);
        click(list->EraseBtn);                      // "Erase from List"
        // Read before the next click, so each button is judged by its own effect.
        erased = list->strngrd_data->RowCount() == 2;
        click(list->CreateChartBtn);                // "Create Chart"
        listBlocked = charts.GetChartCount() == before;
        QTest::mouseClick(sheet->CancelBtn1, Qt::LeftButton);
    });
    trigger(w, "SpreadsheetDataItem");
    EXPECT_EQ(std::vector<std::string>{"TSpreadsh4DForm"}, sheetRunner.forms);
    EXPECT_TRUE(erased) << "\"Erase from List\" did nothing";
    EXPECT_FALSE(listBlocked) << "\"Create Chart\" did nothing";
    EXPECT_EQ(before + 1, charts.GetChartCount()) << "a line chart of the remaining cut";
    ASSERT_FALSE(list.isNull()) << "the list is the window's and outlives the sheet";
    // The parent is gone again: had the list stayed a child of the sheet, it would have been
    // destroyed with it.
    EXPECT_EQ(nullptr, list->parentWidget());
    EXPECT_FALSE(list->isVisible());
}

// --- the chart's series in its data sheets ---------------------------------------------------

namespace {

/*! The temperature of the fixture field's corner element (left column, top
    row: the one nearest both outer faces, so the coldest) at \a hours, as
    the fixture writes it. */
double cornerTemperature(double hours) {
    const test_support::ExampleGrid grid = test_support::exampleGrid("WallCorner_2D.qpj");
    const double pi = std::acos(-1.0);
    const double outside = -5.0 + 5.0 * std::sin(2 * pi * (hours - 8) / 24);
    // Half the first width is the centre of the element, taken as a share of the whole width; the
    // smaller of both shares counts.
    const double s = std::min(grid.xWidths[0] / 2 / grid.width(), grid.yWidths[0] / 2 / grid.height());
    return outside + (20.0 - outside) * std::pow(s, 0.6);
}

double smallestValue(const PLATFORM::ChartSeries & s) {
    const std::vector<double> & v = s.values(1);
    // Index 1 holds the charted values. An empty series gives NAN, which fails the comparisons the
    // tests make and so cannot pass unnoticed.
    return v.empty() ? NAN : *std::min_element(v.begin(), v.end());
}

double largestValue(const PLATFORM::ChartSeries & s) {
    const std::vector<double> & v = s.values(1);
    return v.empty() ? NAN : *std::max_element(v.begin(), v.end());
}

/*! A right click on the field of the shown chart, then "Spreadsheet ..." of
    the popup that opens. */
void openSheetFromTheSeriesPopup(TChart2DForm * w, PLATFORM::ChartView & view) {
    // The middle of the plot surely lies on the field, so the click meets the series and not an
    // axis or the title.
    const QPoint p = view.axisRect()->rect().center();
    QTest::mousePress(&view, Qt::RightButton, {}, p);
    QTest::mouseRelease(&view, Qt::RightButton, {}, p);
    QApplication::processEvents();
    ASSERT_TRUE(w->Series3DPopup->isVisible());
    QAction * sheet = nullptr;
    // Found by its text, as the user would find it; the pointer stays null if there is no such
    // entry.
    for (QAction * a : w->Series3DPopup->actions())
        if (a->text() == "&Spreadsheet ...")
            sheet = a;
    // The popup is closed before the command runs, as it would be after a real choice, so it does
    // not hold the input when the sheet starts its modal loop.
    w->Series3DPopup->hide();
    QApplication::processEvents();
    ASSERT_NE(nullptr, sheet);
    sheet->trigger();
}

} // namespace

TEST_F(ChartDataWiring, TheFieldSheetOfTheDataMenuStepsTheChartsSeriesThroughTheTime) {
    ExecModalRunner sheetRunner;
    sheetsRunBy(sheetRunner);
    chooseChartType(6);
    TChart2DForm * w = windowOf(files.temperatureField);

    // the steps of the fixture's field lie 6 hours apart
    std::vector<std::pair<int, double>> shown;      // step, the chart's coldest value
    // Results are collected in locals and judged after the sheet has closed.
    bool editable = false;
    sheetRunner.script([&](ModalForm & form) {
        auto * sheet = dynamic_cast<TSpreadsh4DForm *>(&form);
        ASSERT_NE(nullptr, sheet);
        editable = sheet->EditItem->isEnabled();
        // Reads the step from the sheet and the value from the chart at the same moment, so a
        // chart that lags behind the sheet gives a pair that does not fit.
        const auto note = [&]() { shown.emplace_back(sheet->TimeStepEdit->text().toInt(), smallestValue(*first(w))); };
        note();
        QTest::mouseClick(sheet->BackButton, Qt::LeftButton);
        note();
        QTest::mouseClick(sheet->BackButton, Qt::LeftButton);
        note();
        sheet->TimeStepEdit->setText("3");
        // The typed number takes effect with Return; setting the text alone is not enough.
        QTest::keyClick(sheet->TimeStepEdit, Qt::Key_Return);
        note();
        QTest::mouseClick(sheet->ForButton, Qt::LeftButton);
        note();
        QTest::mouseClick(sheet->CancelBtn1, Qt::LeftButton);
    });
    trigger(w, "SpreadsheetDataItem");
    ASSERT_EQ(std::vector<std::string>{"TSpreadsh4DForm"}, sheetRunner.forms);
    EXPECT_TRUE(editable) << "the sheet knows the chart's series, so its values can be edited";
    // One note at the start, two after Back, one after the typed step and one after Forward.
    ASSERT_EQ(5u, shown.size());
    EXPECT_EQ(3, shown[3].first);
    EXPECT_EQ(4, shown[4].first);
    // Step 3 is hour 18, where the outside temperature is -2.5. The corner is the coldest element,
    // so its temperature must be the smallest value of the chart.
    for (const auto & [step, coldest] : shown)
        EXPECT_NEAR(cornerTemperature(6.0 * step), coldest, 0.01) << "the chart follows the sheet to step " << step;
}

TEST_F(ChartDataWiring, AValueEditedInTheSheetOfTheSeriesPopupIsChartedAfterOk) {
    struct Case {
        const char *    what;
        std::string     path;
        std::string     sheet;
        int             row, col;
        double          value;
    };
    // Both values lie far above the data, which stay below 20.5, so the edited value can be
    // recognised as the largest one in the chart.
    for (const Case & c : { Case{ "field", files.temperatureField, "TSpreadsh4DForm", 2, 2, 55.0 },
                            Case{ "profile", files.temperatureProfile, "TSpreadsh3DForm", 1, 1, 77.0 } }) {
        SCOPED_TRACE(c.what);
        ExecModalRunner sheetRunner;
        sheetsRunBy(sheetRunner);
        chooseChartType(6);
        TChart2DForm * w = windowOf(c.path);
        PLATFORM::ChartView & view = shown(w);
        const double coldest = smallestValue(*first(w));
        ASSERT_LT(largestValue(*first(w)), 20.5);

        bool editable = false;
        sheetRunner.script([&](ModalForm & form) {
            // The cast goes to the base class of both sheets, so one script serves both cases;
            // which sheet it was is tested afterwards by name.
            auto * sheet = dynamic_cast<ProfileSheetForm *>(&form);
            ASSERT_NE(nullptr, sheet);
            editable = sheet->EditItem->isEnabled();
            // Returning here leaves the form open without a result, and the runner then cancels
            // it.
            if (!editable)
                return;
            sheet->EditItem->trigger();
            sheet->DataGrid1->item(c.row, c.col)->setText(QString::number(c.value));
            QTest::mouseClick(sheet->OkBtn1, Qt::LeftButton);
        });
        // The question comes up while OK is handled, inside the modal loop, so the answer has to
        // wait before the sheet is opened.
        boxes.answer(PLATFORM::mrYes);      // "The values are changed! Do you want to change the chart?"
        openSheetFromTheSeriesPopup(w, view);
        ASSERT_EQ(std::vector<std::string>{c.sheet}, sheetRunner.forms);
        ASSERT_TRUE(editable) << "\"Edit\" is enabled for the chart's series";
        EXPECT_DOUBLE_EQ(c.value, largestValue(*first(w))) << "the edited value is charted";
        // the others as the sheet lists them (to four decimals here)
        EXPECT_NEAR(coldest, smallestValue(*first(w)), 1e-3) << "beside the others as they were";
        EXPECT_TRUE(w->IsModified());
        w->SetModified(false);
        // Deleted before the next round, where sheetsRunBy replaces the sheets and this round's
        // runner is gone.
        delete w;       // one window at a time
    }
}

TEST_F(ChartDataWiring, TheProfileSheetOfALineKnowsTheCutTheLineShows) {
    ExecModalRunner sheetRunner;
    sheetsRunBy(sheetRunner);
    chooseChartType(7);         // lines
    TChart2DForm * w = windowOf(files.temperatureProfile);
    PLATFORM::ChartSeries * line = first(w);
    ASSERT_NE(nullptr, dynamic_cast<PLATFORM::LineSeries *>(line));
    int cutKind = 0, cutIndex = 0;
    // The source text of the line holds two numbers, the kind of cut and its index. Kind 1 runs
    // along x and kind 2 along y, which selects the title expected below.
    ASSERT_TRUE(ChartSeriesHelpers::StringToIntPair(line->yValueSource, cutKind, cutIndex)) << line->yValueSource;
    ASSERT_TRUE(cutKind == 1 || cutKind == 2);
    // the coordinate the line runs along is its x axis, the other one none
    const std::string along = cutKind == 1 ? "XTitle (no Axis)" : "YTitle (no Axis)";
    const int title = cutKind == 1 ? 10 : 11;

    bool editable = true, cutShown = false;
    std::string titleText;
    sheetRunner.script([&](ModalForm & form) {
        auto * sheet = dynamic_cast<TSpreadsh3DForm *>(&form);
        ASSERT_NE(nullptr, sheet);
        editable = sheet->EditItem->isEnabled();
        // isHidden() tells whether the label itself was hidden, whatever the state of its parents.
        cutShown = !sheet->CutLabel->isHidden();
        titleText = sheet->HeaderLabels[title]->text().toStdString();
        QTest::mouseClick(sheet->CancelBtn1, Qt::LeftButton);
    });
    // The command opens the sheet for the popup's series, so the line is set first.
    w->SetPopupSeries(line);
    trigger(w, "SpreadsheetItem");          // the line popup's "Spreadsheet ..."
    ASSERT_EQ(std::vector<std::string>{"TSpreadsh3DForm"}, sheetRunner.forms);
    EXPECT_TRUE(editable) << "the popup's sheet gets the series";
    EXPECT_TRUE(cutShown);
    EXPECT_EQ(along, titleText);
}

// --- walls of new charts ----------------------------------------------------------------------

TEST_F(ChartDataWiring, NewChartsHaveAWhiteLeftWallAndTheWallDialogsStartWhite) {
    TChart2DForm * w = windowOf(files.temperatureSeries);
    EXPECT_EQ(PLATFORM::clWhite, current(w).leftWall.color);
    for (const char * item : {"LeftWallItem", "BackWallItem"}) {
        // One cancelled choice is queued per dialog: the wall keeps its colour, and the colour the
        // dialog started with is recorded in the order of the commands.
        colours.cancel();
        trigger(w, item);
    }
    EXPECT_EQ((std::vector<PLATFORM::TColor>{PLATFORM::clWhite, PLATFORM::clWhite}), colours.started);
}

// --- the series type of a field chart ---------------------------------------------------------

/*! The built-in palette of \a unit with its steps rounded over the profile's values. */
ColorPalette unitPalette(const ZBL::Unit & unit, Dim3DOutp & profile) {
    ColorPalettenList list("PaletteNames");
    ColorPalette palette;
    EXPECT_TRUE(list.GetPalette(list.PaletteNameForUnit(unit), palette)) << unit.name();
    calculatePaletteValues(palette, profile.selectedMinValue().value(), profile.selectedMaxValue().value());
    return palette;
}

TEST_F(ChartDataWiring, AColourGridFromASurfaceTakesThePaletteOfTheValuesOverTheirRange) {
    // With the dialog off, the palette must be chosen from the unit of the values without a
    // question.
    options().ColorPaletteDlg = false;
    options().IntPaletteEntries = true;
    chooseChartType(4);
    TChart2DForm * w = windowOf(files.temperatureProfile);
    ASSERT_NE(nullptr, dynamic_cast<PLATFORM::SurfaceSeries *>(first(w)));
    chooseSeriesType(&TChangeSerTypeDlg::ColorGridImageClick);
    trigger(w, "ChSeries3DMItem");
    // Fetched after the change, since the surface has been replaced by a series of another class.
    auto * grid = dynamic_cast<CMyColorGrid *>(first(w));
    ASSERT_NE(nullptr, grid);
    // Also shows that the data manager knows the new series; without that link the data could not
    // be found.
    auto * profile = dynamic_cast<Dim3DOutp *>(w->GetDataManager().GetDataOfSeries(&current(w), grid));
    ASSERT_NE(nullptr, profile);
    EXPECT_TRUE(grid->usePalette);
    EXPECT_EQ(unitPalette(profile->header().zUnit(), *profile), grid->palette);
    EXPECT_EQ(static_cast<int>(grid->palette.size()), grid->paletteSteps);
    EXPECT_TRUE(w->IsModified());
}

TEST_F(ChartDataWiring, AColourGridFromASurfaceAsksForThePaletteWhenTheOptionSaysSo) {
    // Adds a third dialog after chart type and series type, so its script is queued last.
    options().ColorPaletteDlg = true;
    chooseChartType(4);
    TChart2DForm * w = windowOf(files.temperatureProfile);
    chooseSeriesType(&TChangeSerTypeDlg::ColorGridImageClick);
    runner.script([](ModalForm & form) {
        auto * chooser = dynamic_cast<TColorPaletteSelection *>(&form);
        ASSERT_NE(nullptr, chooser);
        chooser->OkButton->click();
    });
    trigger(w, "ChSeries3DMItem");
    ASSERT_EQ(3u, runner.forms.size()) << "chart type, series type and palette";
    EXPECT_EQ("ColorPaletteSelection", runner.forms.back());
    auto * grid = dynamic_cast<CMyColorGrid *>(first(w));
    ASSERT_NE(nullptr, grid);
    EXPECT_TRUE(grid->usePalette) << "the chosen palette";
}

TEST_F(ChartDataWiring, AColourMapChangedToASurfaceKeepsItsColoursOverTheValues) {
    chooseChartType(6);
    TChart2DForm * w = windowOf(files.temperatureProfile);
    // A copy, because the colour map is replaced by the surface and its palette would go with it.
    // The cast to a reference throws if the chart is of another type.
    const ColorPalette map = dynamic_cast<CMyColorGrid &>(*first(w)).palette;
    chooseSeriesType(&TChangeSerTypeDlg::SurfaceImageClick);
    trigger(w, "ChSeries3DMItem");
    auto * surface = dynamic_cast<PLATFORM::SurfaceSeries *>(first(w));
    ASSERT_NE(nullptr, surface);
    EXPECT_TRUE(surface->usePalette);
    EXPECT_EQ(map, surface->palette);
    // Collects the distinct colours. An equal palette alone would not show that it is used, so the
    // surface is asked for the colour of each value.
    std::vector<PLATFORM::TColor> seen;
    for (std::size_t p = 0; p < surface->count(); ++p) {
        const PLATFORM::TColor c = surface->valueColor(surface->y(p));
        if (std::find(seen.begin(), seen.end(), c) == seen.end())
            seen.push_back(c);
    }
    EXPECT_GE(seen.size(), 5u) << "the surface shows the palette's steps, not one colour";
}

// Sum of the differences of the three channels, from 0 for equal colours to 765 between black and
// white.
int distance(const QColor & a, const QColor & b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

/*! The colour \a view shows in the middle of the cell right of each data
    point of \a series (x along the bottom axis, z along the left one; the
    cells lie between the times), where the cell has its own colour and no
    blend of its neighbours; an invalid colour for the last time and for
    points on the plot's edges, which the frame covers. */
std::vector<QColor> coloursAtPoints(PLATFORM::ChartView & view, const PLATFORM::ChartSeries & series) {
    view.replot();
    const QImage picture = view.toPixmap().toImage();
    // Drawn in by 3 pixels on each side, so that no sample falls on the frame.
    const QRect inside = view.axisRect()->rect().adjusted(3, 3, -3, -3);
    std::vector<double> times;
    for (std::size_t p = 0; p < series.count(); ++p)
        times.push_back(series.x(p));
    // Many points share a time, so the times are sorted and reduced to one of each before the next
    // one is looked up.
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    std::vector<QColor> result;
    for (std::size_t p = 0; p < series.count(); ++p) {
        // The first time later than the point's own. With times 0, 6 and 12, a point at 0 is read
        // at 3, one at 6 is read at 9, and one at 12 has no cell to its right.
        const auto next = std::upper_bound(times.begin(), times.end(), series.x(p));
        if (next == times.end()) {
            result.push_back(QColor());
            continue;
        }
        const double middle = (series.x(p) + *next) / 2;
        const QPoint at(static_cast<int>(std::lround(view.xAxis->coordToPixel(middle))),
                        static_cast<int>(std::lround(view.yAxis->coordToPixel(series.value(2, p)))));
        result.push_back(inside.contains(at) ? picture.pixelColor(at) : QColor());
    }
    return result;
}

TEST_F(ChartDataWiring, AColourGridAfterATypeRoundTripShowsTheColoursOfTheColourMap) {
    options().ColorPaletteDlg = false;
    options().IntPaletteEntries = true;
    // the colour map opened directly, in a window of its own
    chooseChartType(6);
    // A local owner, so this window is destroyed before the fixture's seams it was made with.
    std::unique_ptr<TChart2DForm> direct(new TChart2DForm(nullptr, seams));
    ASSERT_EQ(0, direct->LoadDataFiles({ZBL::Path(files.temperatureProfile)}));
    PLATFORM::ChartView & directView = shown(direct.get());
    // Stored as colours, so the first window need not be drawn again for the comparison.
    const std::vector<QColor> expected = coloursAtPoints(directView, *first(direct.get()));

    // Image, then Surface, then Color Grid
    chooseChartType(6);
    // This load asks for the chart type again, hence the second answer queued above.
    TChart2DForm * w = windowOf(files.temperatureProfile);
    chooseSeriesType(&TChangeSerTypeDlg::SurfaceImageClick);
    trigger(w, "ChSeries3DMItem");
    chooseSeriesType(&TChangeSerTypeDlg::ColorGridImageClick);
    trigger(w, "ChSeries3DMItem");
    const auto * grid = dynamic_cast<const CMyColorGrid *>(first(w));
    ASSERT_NE(nullptr, grid);
    // the new grid shows its palette below the plot; View > Legend hides it,
    // so that both plots have the same size
    EXPECT_TRUE(current(w).legend.visible);
    trigger(w, "act_ViewLegend");
    ASSERT_FALSE(current(w).legend.visible);
    PLATFORM::ChartView & view = shown(w);
    // Equal plots mean that a point is read at the same pixel in both pictures; otherwise a
    // difference could come from the layout and not from the colours.
    ASSERT_EQ(directView.axisRect()->rect(), view.axisRect()->rect());
    const std::vector<QColor> roundTrip = coloursAtPoints(view, *grid);
    // MORVENA_TEST_PICTURES=<folder> keeps the pictures for a look
    if (const char * keep = std::getenv("MORVENA_TEST_PICTURES")) {
        directView.toPixmap().save(QString::fromLocal8Bit(keep) + "/colour_map_direct.png");
        view.toPixmap().save(QString::fromLocal8Bit(keep) + "/colour_map_round_trip.png");
    }

    // every point inside the plot in the colour the colour map gives it
    ASSERT_EQ(expected.size(), roundTrip.size());
    std::size_t compared = 0;
    std::size_t same = 0;
    std::size_t coldest = 0;
    std::size_t warmest = 0;
    bool any = false;
    for (std::size_t p = 0; p < expected.size(); ++p) {
        // A point without a colour in either picture is skipped and does not count as a miss.
        if (!expected[p].isValid() || !roundTrip[p].isValid())
            continue;
        ++compared;
        // Allows a total of 24, for example 8 in each channel, for small differences in drawing.
        same += distance(expected[p], roundTrip[p]) <= 24;
        // The first point that is compared sets both indices. Starting from index 0 would be
        // wrong, since that point may lie on the edge and have no colour.
        if (!any || grid->y(p) < grid->y(coldest))
            coldest = p;
        if (!any || grid->y(p) > grid->y(warmest))
            warmest = p;
        any = true;
    }
    // Makes sure that the share below rests on enough points and not on a nearly empty comparison.
    ASSERT_GT(compared, 150u);
    // At least 95 percent, in whole numbers: of 200 points, 190 must agree.
    EXPECT_GE(same * 100, compared * 95) << same << " of " << compared << " points in the map's colour";

    // cold and warm where the data say: the coldest point inside the plot
    // nearer the palette's first colour, the warmest nearer its last
    const QColor cold = PLATFORM::toQColor(grid->palette.front().color);
    const QColor warm = PLATFORM::toQColor(grid->palette.back().color);
    // Comparing distances to both ends of the palette shows its direction, which a reversed
    // palette would fail, and needs no exact colour.
    EXPECT_LT(distance(roundTrip[coldest], cold), distance(roundTrip[coldest], warm));
    EXPECT_LT(distance(roundTrip[warmest], warm), distance(roundTrip[warmest], cold));
}

} // namespace
