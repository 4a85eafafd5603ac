// Pictures of a line chart styled through the chart window's commands: the
// axis popup's line style and colour, the axis style dialog, the legend
// shown and its dialog, the title given a text in its dialog, aligned,
// framed, coloured and given a larger font, the series' line style, colour
// and symbols, an arrow drawn with the mouse, a text object, a background
// gradient from its dialog, and the chart's layout retrieved under a name.
// The chart is saved as a chart file and read back into a second window,
// whose chart, given a plain title font, takes the layout again; it is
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
#include <QComboBox>
#include <QTest>

#include "base/SafeFileWriter.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/PopupMenu.h"
#include "platform/gui/Printers.h"
#include "platform/gui/ScriptedFileDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "post_processor/chart_model/ChartInfos.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_model/TRVTField.h"
#include "post_processor/chart_window/TChart2DForm.h"
#include "post_processor/styling/ScriptedColourChooser.h"
#include "post_processor/styling/ScriptedFontChooser.h"
#include "post_processor/styling/TFormChartLayouts.h"
#include "post_processor/styling/TGradientForm.h"
#include "tests/post_processor/pictures/PostProcessorPictures.h"
#include "tests/support/NoteEditor.h"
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

        // an arrow drawn with the mouse while "Include lines and arrows" is down
        ChartInfos & infos = window->GetChartManager().GetCurrentChartInfos();
        QTest::qWait(100);
        view->replot();
        const QRect plot = view->axisRect()->rect();
        auto at = [&plot](double fx, double fy) {
            return QPoint(plot.left() + static_cast<int>(fx * plot.width()),
                          plot.top() + static_cast<int>(fy * plot.height()));
        };
        run(*window, "tbtn_IncludeArrows");
        QTest::mousePress(view, Qt::LeftButton, Qt::KeyboardModifiers(), at(0.45, 0.55));
        QTest::mouseMove(view, at(0.55, 0.35));
        QTest::mouseMove(view, at(0.62, 0.2));
        QTest::mouseRelease(view, Qt::LeftButton, Qt::KeyboardModifiers(), at(0.62, 0.2));
        run(*window, "tbtn_IncludeArrows");
        if (infos.GetArrowLines().size() != 1)
            throw std::runtime_error("the arrow was not drawn");

        // a text object with a framed note
        test_support::NoteEditor notes;
        window->textFieldEditor = &notes;
        run(*window, "act_AddText");
        window->textFieldEditor = nullptr;
        if (infos.GetTextFieldCount() != 1)
            throw std::runtime_error("the text object was not inserted");

        // the background: a gradient from light blue to white, chosen in its dialog
        runner.steps.push_back({"chart_command_gradient_dialog", [&colours](ModalForm & form) {
            auto & gradient = dynamic_cast<TGradientForm &>(form);
            colours.confirmWith(0xF5E0C0);
            gradient.StartColorPanelDblClick();
            colours.confirmWith(clWhite);
            gradient.EndColorPanelDblClick();
            return int(mrOk);
        }});
        run(*window, "act_BackgroundGradient");
        if (!chart.backGradient.visible || chart.backGradient.startColor != 0xF5E0C0)
            throw std::runtime_error("the background gradient was not set");

        // the chart's layout, retrieved under a name
        runner.steps.push_back({"chart_command_layout_retrieve_dialog", [](ModalForm & form) {
            dynamic_cast<TFormChartLayouts &>(form).cbb_Layouts->setEditText("Styled");
            return int(mrOk);
        }});
        run(*window, "act_GetLayout");
        if (window->layoutManager.entries().size() != 1)
            throw std::runtime_error("the layout was not retrieved");
        const ChartLayoutManager layouts = window->layoutManager;

        test_support::savePng(*window, folder, "chart_command_styled.png");
        // where the picture shows the arrow's middle and the text object, for
        // the comparison with other windows' pictures of the saved chart
        const QPoint middle = view->mapTo(window, (at(0.45, 0.55) + at(0.62, 0.2)) / 2);
        const TRVTField & note = infos.GetTextField(0);
        const QPoint noteCorner = view->mapTo(window, QPoint(note.Left(), note.Top()));
        ZBL::SafeFileWriter marks(QDir(folder).filePath("chart_command_styled_marks.txt").toStdString());
        if (!marks.open()
            || !marks.write("arrow " + std::to_string(middle.x() - 12) + ' ' + std::to_string(middle.y() - 12)
                            + " 24 24\ntext " + std::to_string(noteCorner.x()) + ' ' + std::to_string(noteCorner.y())
                            + ' ' + std::to_string(note.Width()) + ' ' + std::to_string(note.Height()) + '\n')
            || !marks.commit())
            throw std::runtime_error("the marks of the styled chart were not written");
        const ZBL::Path file(QDir(folder).filePath("chart_command_styled.cht").toStdString());
        window->SaveChartFile(file);
        window->close();

        TChart2DForm * reread = new TChart2DForm(nullptr, seams);
        reread->resize(1100, 720);
        if (reread->LoadChartFile(file, false) == 0)
            throw std::runtime_error("the chart file was not read back");
        reread->show();
        ChartModel & rereadChart = *reread->GetChartManager().GetCurrentChart();
        const ChartInfos & rereadInfos = reread->GetChartManager().GetCurrentChartInfos();
        if (rereadInfos.GetArrowLines().size() != 1 || rereadInfos.GetTextFieldCount() != 1
            || !rereadChart.backGradient.visible)
            throw std::runtime_error("the arrow, text object or gradient was not read back");

        // the layout applied to the read-back chart brings back its title font
        reread->layoutManager = layouts;
        FontRecord plain = rereadChart.title.font;
        plain.size = 8;
        plain.style = 0;
        rereadChart.title.font = plain;
        runner.steps.push_back({"", [](ModalForm & form) {
            auto & dialog = dynamic_cast<TFormChartLayouts &>(form);
            dialog.cbb_Layouts->setCurrentText("Styled");
            dialog.cbb_LayoutsChange();
            return int(mrOk);
        }});
        run(*reread, "act_SetLayout");
        if (rereadChart.title.font.size != titleFont.size || rereadChart.title.font.style != titleFont.style)
            throw std::runtime_error("the layout did not give the title its font");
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
    return ok && runner.ok && runner.pictures == 5 ? 0 : 1;
}
