// Pictures of a line chart styled through the chart window's commands: the
// axis popup's line style and colour, the axis style dialog, the legend
// shown and its dialog, the title given a text in its dialog, aligned,
// framed, coloured and given a larger font, and the series' line style, colour and symbols.
// The chart is saved as a chart file, read back into a second window and
// drawn again. Written as PNG files into the folder given on the command
// line; exits non-zero when a picture or the chart file cannot be made.

#include <cstdio>
#include <stdexcept>
#include <string>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTemporaryDir>

#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/PopupMenu.h"
#include "platform/gui/Printers.h"
#include "platform/gui/ScriptedFileDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_window/TChart2DForm.h"
#include "post_processor/styling/ScriptedColourChooser.h"
#include "post_processor/styling/ScriptedFontChooser.h"
#include "tests/post_processor/pictures/PostProcessorPictures.h"
#include "tests/support/PictureRunner.h"
#include "tests/support/ResultFileFixture.h"

using namespace PLATFORM;

namespace {

void run(TChart2DForm & window, const char * command) {
    QAction * action = window.Command(command);
    if (action == nullptr || !action->isEnabled())
        throw std::runtime_error(std::string("command not available: ") + command);
    action->trigger();
    QApplication::processEvents();
}

} // namespace

int chartCommandPictures(const QString & folder) {
    QTemporaryDir work;
    const std::string workFolder = work.path().toStdString();
    IniSettingsStore store("Software\\ZBL\\Kurvex", workFolder);
    single::KurvexGlobals::instance()->setSettingsStore(&store);
    test_support::ResultFileFixture results(workFolder);

    ScriptedMessageBoxes boxes;
    ScriptedFileDialogs dialogs;
    FixedPrinters printers({"PDF"});
    ScriptedColourChooser colours;
    ScriptedFontChooser fonts;
    ColourChooser::install(&colours);
    FontChooser::install(&fonts);
    test_support::PictureRunner runner(folder);
    ChartWindowSeams seams;
    seams.boxes = &boxes;
    seams.fileDialogs = &dialogs;
    seams.modalRunner = &runner;
    seams.settings = &store;
    seams.printers = &printers;
    bool ok = true;
    try {
        TChart2DForm * window = new TChart2DForm(nullptr, seams);
        window->resize(1100, 720);
        if (window->ShowFiles({ZBL::Path(results.temperatureSeries)}, false) != 0)
            throw std::runtime_error("the line chart was not made");
        ChartModel & chart = *window->GetChartManager().GetCurrentChart();
        ChartView * view = window->ViewOf(&chart);

        // axis: a wider blue line, then the style dialog as it opens
        window->AxisPopup->setAutoPopup(false);
        window->ShowAxisPopup(0, 0, false, &chart.axis(AxisKind::Left));
        run(*window, "AxLineSolid2Item");
        colours.confirmWith(clBlue);
        window->ShowAxisPopup(0, 0, false, &chart.axis(AxisKind::Left));
        run(*window, "AxColorItem1");
        runner.steps.push_back({"chart_command_axis_dialog", [](ModalForm &) { return int(mrOk); }});
        run(*window, "Left1MAItem");

        // legend: shown, then its dialog
        if (!chart.legend.visible)
            run(*window, "act_ViewLegend");
        runner.steps.push_back({"chart_command_legend_dialog", [](ModalForm & form) {
            QSpinBox * left = form.findChild<QSpinBox *>("LeftCustomSpin");
            QSpinBox * top = form.findChild<QSpinBox *>("TopCustomSpin");
            if (left == nullptr || top == nullptr)
                throw std::runtime_error("the legend dialog has no position");
            left->setValue(640);
            top->setValue(90);
            return int(mrOk);
        }});
        run(*window, "act_LegendDialog");

        // title: a text of its own, left, framed, on light yellow, larger
        window->TitlePopup->prepare(view);
        runner.steps.push_back({"chart_command_title_dialog", [](ModalForm & form) {
            QPlainTextEdit * text = form.findChild<QPlainTextEdit *>("TitleTextMemo");
            if (text == nullptr)
                throw std::runtime_error("the title dialog has no text");
            text->setPlainText("Brick wall, interior insulation: middle of the wall");
            return int(mrOk);
        }});
        run(*window, "DialogPItem1");
        run(*window, "ALeftPItem1");
        run(*window, "SingleFramePItem");
        colours.confirmWith(0x00C0FFFF);
        run(*window, "BkgColorPItem1");
        FontRecord titleFont = chart.title.font;
        titleFont.size = 14;
        titleFont.style = FontRecord::fsBold;
        fonts.confirmWith(titleFont);
        run(*window, "CharPItem1");

        // the series: thick, dark green, with points
        window->SetPopupSeries(ChartSeriesHelpers::GetDataSeries(chart, 0));
        run(*window, "SolidItem3");
        colours.confirmWith(0x00008000);
        run(*window, "LineColorMItem1");
        run(*window, "PointLPItem");

        test_support::savePng(*window, folder, "chart_command_styled.png");
        const ZBL::Path file(QDir(folder).filePath("chart_command_styled.cht").toStdString());
        window->SaveChartFile(file);
        window->close();

        TChart2DForm * reread = new TChart2DForm(nullptr, seams);
        reread->resize(1100, 720);
        if (reread->LoadChartFile(file, false) == 0)
            throw std::runtime_error("the chart file was not read back");
        reread->show();
        test_support::savePng(*reread, folder, "chart_command_reread.png");
        reread->modified = false;
        reread->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    catch (const std::exception & e) {
        std::fprintf(stderr, "%s\n", e.what());
        ok = false;
    }
    ColourChooser::install(nullptr);
    FontChooser::install(nullptr);
    single::KurvexGlobals::instance()->setSettingsStore(nullptr);
    return ok && runner.ok && runner.pictures == 3 ? 0 : 1;
}
