// Pictures of the arrow properties dialog and of the insert lines dialog,
// each opened over a chart window with the temperature of the shared result
// files (the brick wall's first days), and of the chart after each dialog.
// Written as PNG files into the folder given on the command line; exits
// non-zero when a file cannot be read or a picture cannot be written.

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "platform/gui/ChartCanvas.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/ScriptedFileDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/StringGrid.h"
#include "platform/gui/WindowCapture.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/data/DataManager.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/styling/ColourBoxWithNone.h"
#include "post_processor/styling/TArrowLinesProperties.h"
#include "post_processor/styling/TInsertLineForm.h"
#include "post_processor/styling/TLineStyleFrameOCol.h"
#include "post_processor/styling/KnownTextSpinBox.h"
#include "tests/support/ChartPictures.h"
#include "tests/support/PictureRunner.h"
#include "tests/support/ResultFileFixture.h"
#include "tests/post_processor/pictures/PostProcessorPictures.h"

using namespace PLATFORM;

namespace {

// Puts a text into a field as if a user had typed it and left the field. Qt emits editingFinished
// on Return or loss of focus, not on setText, so the signal is emitted by hand; without it, slots
// connected to it would not run for the new text.
void enter(QLineEdit * edit, const char * text) {
    edit->setText(QString::fromLatin1(text));
    emit edit->editingFinished();
}

// Draws the chart anew and lets pending events run before the picture is taken, so that changes
// made just before the call are in it. This also holds inside a dialog's step, where the window
// gets no events of its own accord.
void saveView(ChartView & view, const QString & folder, const char * name) {
    view.replot();
    QApplication::processEvents();
    saveWindowPng(view, (folder + "/" + name).toStdString());
}

// The manager whose current chart selectArrow works on. The dialog takes a plain function, which
// can capture nothing, so arrowLinePictures sets this to its local manager before the dialog
// opens; the pointer is good only while that function runs.
ChartManager * g_manager = nullptr;

/*! The chart window's selection of an arrow: marks it on the chart. */
int selectArrow(int index, void * view) {
    std::vector<TArrowLines> & arrows = g_manager->GetCurrentChartInfos().GetArrowLines();
    // Sets the flag of every arrow, not just of the chosen one, so that at most one stays
    // selected: index 1 of three arrows gives false, true, false, and an index outside the list,
    // such as -1, clears them all.
    for (std::size_t i = 0; i < arrows.size(); ++i)
        arrows[i].selected = static_cast<int>(i) == index;
    // The cast is valid only because the context given to the dialog beside this function is the
    // address of a ChartView; another type of widget would need another cast here.
    static_cast<ChartView *>(view)->replot();
    return 1;
}

} // namespace

// Builds one chart and passes it through three dialogs in a row, each driven by a step in place of
// a user. The order matters: later pictures show what earlier dialogs left on the chart. Returns 0
// when all went through, 1 after an exception.
int arrowLinePictures(const QString & folder) {
    // Both folders are declared outside the try block, so they are removed only after the store,
    // the manager and the data that were given paths in them are gone.
    QTemporaryDir results;
    QTemporaryDir settings;
    try {
        const test_support::ResultFileFixture files(results.path().toStdString());
        kx_lib::DataManager data;
        Dim2DOutp & temperature = *data.data2D(test_support::addResultFile(data, files.temperatureSeries));

        IniSettingsStore store(kurvexRegistryKey(), settings.path().toStdString());
        ChartManager manager(store);
        g_manager = &manager;
        // AddChart gives an index, GetChart the model for it. The chart must be made current
        // before the lines below and selectArrow ask for the current chart or its infos.
        manager.SetCurrentChart(manager.GetChart(manager.AddChart("Brick wall", 1)));
        ChartModel & chart = *manager.GetCurrentChart();
        chart.title.text = { "Brick wall, first days" };
        chart.axis(AxisKind::Bottom).title = "Time [h]";
        chart.axis(AxisKind::Left).title = "Temperature [C]";
        LineSeries & t = chart.addSeries("Temperature");
        t.seriesColor = clRed;
        t.pen.color = clDefault;
        t.pen.width = 2;
        // Bounded by record number, not by time: at most 73 points (records 0 to 72), fewer when
        // the series is shorter.
        for (std::uint32_t i = 0; i < temperature.size() && i <= 72; ++i)
            t.addXY(temperature.xValueAsDouble(i), temperature.valueAsDouble(i));
        chart.adjustMaxMin();
        ChartInfos & infos = manager.GetCurrentChartInfos();
        infos.GetArrowLines() = { TArrowLines(120, 90, 260, 180, 12, 12, 12), TArrowLines(420, 110, 330, 220, 12, 12, 12),
                                  TArrowLines(560, 380, 640, 300, 12, 12, 12) };
        // The overlay holds a reference and reads the arrow list at each draw, so arrows edited in
        // the dialog or marked by selectArrow appear with the next replot, with no new
        // registration. The infos must therefore outlive the drawing.
        chart.addOverlay([&infos](ChartCanvas & canvas) {
            for (const TArrowLines & a : infos.GetArrowLines())
                a.Draw(canvas.surface());
        });

        // Declared after the manager and so destroyed before it, as the view is given a pointer to
        // the manager's chart.
        ChartView view;
        view.setModel(&chart);
        view.resize(760, 520);
        view.show();
        QTest::qWait(150);
        saveView(view, folder, "arrow_line_chart_before.png");

        // One runner serves all three dialogs; its name and step are set anew before each Execute,
        // or the step of the previous dialog would run again.
        test_support::PictureRunner runner(folder);
        runner.waitMs = 0;
        // arrows: the second one selected, filled and drawn wider
        {
            TArrowLinesProperties dialog(&view, &selectArrow, &view, runner);
            runner.name = "arrow_properties_dialog.png";
            runner.step = [&](ModalForm &) {
                // Rows count from zero, so this is the second arrow. The click handler is called
                // directly after the row is set, because setting a row from code is no mouse
                // click; the changes below then apply to that arrow.
                dialog.ListBoxArrows->setCurrentRow(1);
                dialog.ListBoxArrowsClick();
                dialog.CheckBoxFilled->click();
                dialog.LineStyleFrameOCol1->LineWidthEdit->setValue(3);
                QApplication::processEvents();
                // Taken while the dialog is still open, to show the marked arrow; the picture
                // after Execute shows the chart once OK has closed it.
                saveView(view, folder, "arrow_properties_chart_selection.png");
                return int(mrOk);
            };
            if (dialog.Execute(manager, -1) != mrOk)
                throw std::runtime_error("the arrow dialog did not close with OK");
            saveView(view, folder, "arrow_properties_chart_after.png");
        }
        // lines: two vertical lines and one horizontal line across the axis
        ScriptedFileDialogs fileDialogs;
        ScriptedMessageBoxes boxes;
        {
            TInsertLineForm dialog(&view, nullptr, runner, fileDialogs, boxes);
            runner.name = "insert_lines_dialog_vertical.png";
            // The grids start a new line from their last row, so each further line needs three
            // steps in this order: go to that row, read it into the fields, then enter values.
            // Reading after entering would put the row's content over them.
            runner.step = [&](ModalForm &) {
                // a new line: the empty last row, its look, then its values
                const auto emptyRow = [](StringGrid * grid) { grid->setCurrentCell(grid->RowCount() - 1, 1); };
                enter(dialog.XPosEdit, "24");
                // click() toggles the box, so its result depends on the state before: this one
                // switches it on for the first line, and the second click below switches it off
                // for the line with its own begin and end.
                dialog.VertSetMaxLengthCheck->click();
                dialog.InsertVertButton->click();
                emptyRow(dialog.VerticalShowGrid);
                dialog.ReadVerticalSelection();
                dialog.VertSetMaxLengthCheck->click(); // the flag stays with the sheet: off again
                dialog.clrbx_col->setSelectedColour(clBlue);
                dialog.spedt_LineWidth->setValue(2);
                enter(dialog.XPosEdit, "48");
                enter(dialog.YBeginEdit, "15");
                enter(dialog.YEndEdit, "10");
                dialog.InsertVertButton->click();
                dialog.InsertPageControl->setCurrentWidget(dialog.HorizontalSheet);
                emptyRow(dialog.HorizShowGrid);
                dialog.ReadHorizontalSelection();
                dialog.clrbx_col->setSelectedColour(clGreen);
                enter(dialog.YPosEdit, "12");
                dialog.HorizSetMaxLengthCheck->click();
                dialog.InsertHorizButton->click();
                // Brings the vertical sheet back to the front before the step ends, as this
                // dialog's picture is named after it.
                dialog.InsertPageControl->setCurrentWidget(dialog.VerticalSheet);
                return int(mrOk);
            };
            if (!dialog.Execute(&chart, infos.GetLines()))
                throw std::runtime_error("the insert lines dialog changed nothing");
            saveView(view, folder, "insert_lines_chart_after.png");
        }
        {
            TInsertLineForm dialog(&view, nullptr, runner, fileDialogs, boxes);
            runner.name = "insert_lines_dialog_horizontal.png";
            // Opens the dialog again on the same lines only to picture the horizontal sheet. It
            // ends with Cancel, so the result of Execute is not asked for.
            runner.step = [&](ModalForm &) {
                dialog.InsertPageControl->setCurrentWidget(dialog.HorizontalSheet);
                return int(mrCancel);
            };
            dialog.Execute(&chart, infos.GetLines());
        }
        // Three lines are the two vertical and the one horizontal inserted above. Checked last, so
        // it also covers the cancelled dialog, which must leave the count as it was.
        if (!runner.ok || infos.GetLines().size() != 3)
            throw std::runtime_error("pictures of the dialogs are missing");
    } catch (const std::exception & e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
