// Tools of the chart window as the user reaches them: the main window opens
// a result file into a chart window, and the chart window's own commands
// start the interactive cut with its "Cut Chart" window, the film that
// saves one picture per time point, the calculator, the progress window, and
// the report of a result file that cannot be read.

#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/IniSettingsStore.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/Printers.h"
#include "platform/gui/ScriptedFileDialogs.h"
#include "platform/gui/ScriptedMessageBoxes.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "post_processor/analysis/dialogs/TCalculate2DDataDialog.h"
#include "post_processor/analysis/dialogs/TForm2SeriesTimeLength.h"
#include "post_processor/analysis/dialogs/TFormLineLength.h"
#include "post_processor/analysis/dialogs/TKosinWaveForm.h"
#include "post_processor/analysis/dialogs/TLinRegForm.h"
#include "post_processor/analysis/dialogs/TSorption2Form.h"
#include "post_processor/analysis/dialogs/Tfrm_analyzeSmoothing.h"
#include "platform/gui/Tfrm_validatingDoubleEdit.h"
#include "post_processor/chart_data/dialogs/CutChart.h"
#include "post_processor/chart_data/dialogs/TCutChartForm.h"
#include "post_processor/chart_data/dialogs/TTimePointForm.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/ProgressBarWrap.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/main_window/TKurvexForm.h"
#include "post_processor/styling/TChartTypeSelection.h"
#include "tests/post_processor/main_window/KurvexFormFixture.h"
#include "tests/support/ChartPictures.h"
#include "tests/support/ResultFileFixture.h"
#include "tests/support/TempFolder.h"

namespace {

class ChartWindowToolsFromKurvex : public KurvexFormFixture {
protected:
    ChartWindowToolsFromKurvex() : KurvexFormFixture("kurvex_tools") {
        // the time-point dialog asks through the process-wide services
        PLATFORM::GuiServices::setMessageBoxes(&boxes);
        PLATFORM::GuiServices::setFileDialogs(&dialogs);
    }
    ~ChartWindowToolsFromKurvex() override {
        closeProgram();
        PLATFORM::GuiServices::setMessageBoxes(nullptr);
        PLATFORM::GuiServices::setFileDialogs(nullptr);
    }

    /*! Kurvex's main window opening \a file from the command line; its
        only chart window. */
    TChart2DForm & open(const std::string & file) {
        TChart2DForm & window = openOnCommandLine(file);
        window.resize(900, 640);
        QCoreApplication::processEvents();
        return window;
    }

    /*! The fixture's temperature field as colour map (the chart type the
        user picks when the field is opened). */
    TChart2DForm & openField() {
        chooseColourMap();
        TChart2DForm & window = open(files.temperatureField);
        EXPECT_EQ(runner.pendingScripts(), 0u);
        return window;
    }

    static PLATFORM::ChartView & currentView(TChart2DForm & window) {
        PLATFORM::ChartView * view = window.ViewOf(window.GetChartManager().GetCurrentChart());
        if (view == nullptr)
            throw std::runtime_error("the current chart has no view");
        view->replot();
        return *view;
    }

    /*! The top-level window named \a name, or null. */
    template <typename T>
    static T * topLevel(const char * name) {
        for (QWidget * w : QApplication::topLevelWidgets())
            if (w->objectName() == name)
                if (T * t = dynamic_cast<T *>(w))
                    return t;
        return nullptr;
    }
};

} // namespace

TEST_F(ChartWindowToolsFromKurvex, CutShowsTheCutChartWindowWithTheDataAlongTheLine) {
    TChart2DForm & window = openField();
    PLATFORM::ChartView & view = currentView(window);
    const QRect plot = view.axisRect()->rect();
    const QPoint start = plot.center();
    QCursor::setPos(view.mapToGlobal(start));
    window.Command("act_CutChartX")->trigger();
    ASSERT_TRUE(window.cutChart->isActive());

    // the stay-on-top window beside the chart
    QPointer<TCutChartForm> cut = topLevel<TCutChartForm>("TCutChartForm");
    ASSERT_FALSE(cut.isNull()) << "no cut window";
    EXPECT_TRUE(cut->isVisible());
    EXPECT_EQ("Cut Chart", cut->windowTitle().toStdString());
    EXPECT_TRUE(cut->windowFlags() & Qt::WindowStaysOnTopHint);
    std::vector<std::string> panels;
    for (QLabel * label : cut->stat_1->findChildren<QLabel *>())
        panels.push_back(label->text().toStdString());
    EXPECT_EQ((std::vector<std::string>{"CTRL-Click or INSERT to save the line", "ESC to end the process"}), panels);

    // every mouse move cuts again: the line chart shows the row under the mouse
    const auto cutValues = [&cut]() {
        const PLATFORM::ChartModel & chart = *cut->cht_Cut->model();
        const PLATFORM::ChartSeries * series = ChartSeriesHelpers::GetDataSeries(chart, 0);
        std::vector<double> values;
        for (std::size_t i = 0; series != nullptr && i < series->count(); ++i)
            values.push_back(series->y(i));
        return values;
    };
    QTest::mouseMove(&view, QPoint(start.x(), plot.top() + plot.height() / 5));
    const std::vector<double> upper = cutValues();
    const std::string upperTitle = cut->cht_Cut->shownTitle();
    QTest::mouseMove(&view, QPoint(start.x(), plot.top() + plot.height() * 4 / 5));
    const std::vector<double> lower = cutValues();
    ASSERT_GE(upper.size(), 3u);
    EXPECT_EQ(upper.size(), lower.size());
    EXPECT_NE(upper, lower);
    EXPECT_NE(upperTitle, cut->cht_Cut->shownTitle());

    // and draws it: the line in its colour, the title where it is
    cut->cht_Cut->replot();
    const QImage picture = cut->cht_Cut->toPixmap(cut->cht_Cut->width(), cut->cht_Cut->height())
                               .toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_NO_THROW(test_support::checkChartPicture(*cut->cht_Cut, picture, *cut->cht_Cut->model(), "cut"));

    // Esc in the cut window ends the cut
    QTest::keyClick(cut.data(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(window.cutChart->isActive());
    EXPECT_TRUE(cut.isNull() || !cut->isVisible());
}

TEST_F(ChartWindowToolsFromKurvex, FilmSavesAPictureOfTheChartAtEveryTimePoint) {
    TChart2DForm & window = openField();
    PLATFORM::ChartView & view = currentView(window);
    single::KurvexGlobals::instance()->options().WaitingTime = 10000;   // the test steps the film itself
    window.Command("act_TimeSet")->trigger();
    ASSERT_TRUE(window.timePointDialog.IsShowing());
    TTimePointForm & film = *window.timePointDialog.GetDialog();
    const int count = film.film().count();
    ASSERT_GE(count, 3);

    // "Save all charts" as Jpg, the film from the first time point, two steps at a time
    QTest::mouseClick(film.ExpandButton, Qt::LeftButton);
    QTest::mouseClick(film.SaveAllCheck, Qt::LeftButton);
    ASSERT_TRUE(film.SaveAllCheck->isChecked());
    film.TimeSpin->setValue(0);
    film.StepSizeEdit->setText("2");
    const std::string chosen = folder.file("film.jpg");
    dialogs.choose({chosen});
    for (int i = 0; i < 3; ++i)     // answers for boxes that must not come
        boxes.answer(PLATFORM::mrOk);
    QTest::mouseClick(film.PlayButton, Qt::LeftButton);
    ASSERT_EQ(boxes.calls.size(), 0u) << boxes.calls.front().text;
    std::vector<int> indexes{0};
    for (int k = 2; k < count; k += 2) {
        film.Timer1Timer();
        indexes.push_back(k);
    }
    film.Timer1Timer();     // the end: no further picture
    EXPECT_EQ(boxes.calls.size(), 0u);

    // one picture per time point in the folder named like the chosen file
    QDir pictures(QString::fromStdString(chosen));
    ASSERT_TRUE(pictures.exists());
    EXPECT_EQ(indexes.size(), pictures.entryList(QDir::Files).size());
    std::vector<QImage> frames;
    for (int k : indexes) {
        const QString path = pictures.filePath(QString("film%1.jpg").arg(k));
        QImage frame(path);
        ASSERT_FALSE(frame.isNull()) << path.toStdString();
        EXPECT_EQ(view.size(), frame.size());
        frames.push_back(frame.convertToFormat(QImage::Format_RGB32));
    }
    // each shows the chart at its time point: the last one the chart as it
    // is now, the first one the chart stepped back to time point 0
    EXPECT_NO_THROW(test_support::checkChartPicture(view, frames.back(), *view.model(), "last picture"));
    film.TimeSpin->setValue(0);
    view.replot();
    EXPECT_NO_THROW(test_support::checkChartPicture(view, frames.front(), *view.model(), "first picture"));
    EXPECT_NE(frames.front(), frames.back());
    QTest::mouseClick(film.OkButton, Qt::LeftButton);
    settle();
}

TEST_F(ChartWindowToolsFromKurvex, EnterInTheCalculatorsValueTakesTheNumberAndKeepsTheDialogOpen) {
    TChart2DForm & window = open(files.temperatureSeries);
    ChartManager & charts = window.GetChartManager();
    const std::size_t chartsBefore = charts.GetChartCount();
    const std::size_t dataBefore = window.GetDataManager().count();
    bool checked = false;
    runner.script([&](PLATFORM::ModalForm & f) {
        auto & dialog = dynamic_cast<TCalculate2DDataDialog &>(f);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        dialog.cbb_CalcOperatorList->setCurrentIndex(dialog.cbb_CalcOperatorList->findText("*"));
        dialog.edt_Value->setFocus();
        dialog.edt_Value->setText("2.5");
        QTest::keyClick(dialog.edt_Value, Qt::Key_Return);
        QApplication::processEvents();
        // the number is taken into the formula, nothing is made, the user types on
        EXPECT_EQ(PLATFORM::mrNone, dialog.modalResult());
        EXPECT_EQ("2.5", dialog.ValueValueLabel->text().toStdString());
        EXPECT_EQ(dataBefore, window.GetDataManager().count());
        EXPECT_EQ(dialog.edt_Value, QApplication::focusWidget());
        checked = true;
        dialog.closeWith(PLATFORM::mrCancel);
    });
    window.Command("CalculationsAnalyzeItem")->trigger();
    EXPECT_TRUE(checked);
    EXPECT_EQ(chartsBefore, charts.GetChartCount());
    EXPECT_EQ(dataBefore, window.GetDataManager().count());
}

// Enter in an edit whose value a dialog takes while it stays open takes the
// value and presses no button: the user goes on tuning. One row per dialog,
// each opened by its command in the chart window of a moisture series.
TEST_F(ChartWindowToolsFromKurvex, EnterInALiveValueTakesItAndKeepsTheDialogOpen) {
    struct Row {
        const char * command;
        QLineEdit * (*edit)(PLATFORM::ModalForm &);       // the edit to type in, made ready
        const char * typed;
        QWidget * (*focusAfter)(PLATFORM::ModalForm &);   // where the caret is afterwards
        bool (*taken)(PLATFORM::ModalForm &);             // the value reached the dialog
    };
    const Row rows[] = {
        // sorption: a text that is no number is checked (the last value comes back), the caret goes to ws
        {"SorptionE2Analyze", [](PLATFORM::ModalForm & f) { return dynamic_cast<TSorption2Form &>(f).w0SetEdit; },
         "abc", [](PLATFORM::ModalForm & f) -> QWidget * { return dynamic_cast<TSorption2Form &>(f).wsSetEdit; },
         [](PLATFORM::ModalForm & f) { return dynamic_cast<TSorption2Form &>(f).w0SetEdit->text() != "abc"; }},
        {"SorptionE2Analyze", [](PLATFORM::ModalForm & f) { return dynamic_cast<TSorption2Form &>(f).wsSetEdit; },
         "0.3", [](PLATFORM::ModalForm & f) -> QWidget * { return dynamic_cast<TSorption2Form &>(f).wsSetEdit; },
         [](PLATFORM::ModalForm & f) { return dynamic_cast<TSorption2Form &>(f).wsSetEdit->text() == "0.3"; }},
        // cosine wave: the mean is checked; the duration goes on to the amplitude
        {"mni_CosineWave", [](PLATFORM::ModalForm & f) { return dynamic_cast<TKosinWaveForm &>(f).edt_Ymean; },
         "x", [](PLATFORM::ModalForm & f) -> QWidget * { return dynamic_cast<TKosinWaveForm &>(f).edt_Ymean; },
         [](PLATFORM::ModalForm & f) { return dynamic_cast<TKosinWaveForm &>(f).edt_Ymean->text() != "x"; }},
        {"mni_CosineWave", [](PLATFORM::ModalForm & f) { return dynamic_cast<TKosinWaveForm &>(f).edt_Duration; },
         "2", [](PLATFORM::ModalForm & f) -> QWidget * { return dynamic_cast<TKosinWaveForm &>(f).edt_Amplitude; },
         [](PLATFORM::ModalForm & f) { return dynamic_cast<TKosinWaveForm &>(f).edt_Duration->text() == "2"; }},
        // linear regression: the start time moves the start index through its spin
        {"LinearAnalyze", [](PLATFORM::ModalForm & f) { return dynamic_cast<TLinRegForm &>(f).XStartEdit; },
         "36", [](PLATFORM::ModalForm & f) -> QWidget * { return dynamic_cast<TLinRegForm &>(f).XStartEdit; },
         [](PLATFORM::ModalForm & f) {
             const QSpinBox * start = dynamic_cast<TLinRegForm &>(f).StartSpin;
             return start->value() > start->minimum();
         }},
        // line length: the start time moves the start index through its spin
        {"act_LengthCalculation", [](PLATFORM::ModalForm & f) { return dynamic_cast<TFormLineLength &>(f).edt_XStart; },
         "36", [](PLATFORM::ModalForm & f) -> QWidget * { return dynamic_cast<TFormLineLength &>(f).edt_XStart; },
         [](PLATFORM::ModalForm & f) {
             const QSpinBox * start = dynamic_cast<TFormLineLength &>(f).spedt_Start;
             return start->value() > start->minimum();
         }},
        // time area: the limit reaches the evaluation; a begin time moves the range to that point
        {"mni_2SeriesTimeArea",
         [](PLATFORM::ModalForm & f) { return dynamic_cast<TForm2SeriesTimeLength &>(f).edt_Limit1; },
         "2", [](PLATFORM::ModalForm & f) -> QWidget * { return dynamic_cast<TForm2SeriesTimeLength &>(f).edt_Limit1; },
         [](PLATFORM::ModalForm & f) {
             return dynamic_cast<TForm2SeriesTimeLength &>(f).evaluation().side1.limitText == "2";
         }},
        {"mni_2SeriesTimeArea",
         [](PLATFORM::ModalForm & f) { return dynamic_cast<TForm2SeriesTimeLength &>(f).edt_XStart; },
         "36", [](PLATFORM::ModalForm & f) -> QWidget * { return dynamic_cast<TForm2SeriesTimeLength &>(f).edt_XStart; },
         [](PLATFORM::ModalForm & f) {
             return dynamic_cast<TForm2SeriesTimeLength &>(f).evaluation().startText() == "36";
         }},
        // smoothing (last: its curve greys the fits), moving average: the window width moves the track bar and the curve
        {"act_smoothing",
         [](PLATFORM::ModalForm & f) {
             auto & d = dynamic_cast<Tfrm_analyzeSmoothing &>(f);
             d.pgc_1->setCurrentIndex(1);
             return d.frm_dbledt_valMA->edit();
         },
         "60", [](PLATFORM::ModalForm & f) -> QWidget * { return dynamic_cast<Tfrm_analyzeSmoothing &>(f).frm_dbledt_valMA->edit(); },
         [](PLATFORM::ModalForm & f) { return dynamic_cast<Tfrm_analyzeSmoothing &>(f).trckbr_movingAverage->value() == 60; }},
    };
    // a series from hour 1 on: the sorption fit refuses a time of 0
    TChart2DForm & window = open(test_support::ResultFileFixture::writeMoistureSeries(folder.str()));
    for (const Row & row : rows) {
        SCOPED_TRACE(row.command);
        bool checked = false;
        runner.script([&](PLATFORM::ModalForm & f) {
            f.show();
            QApplication::setActiveWindow(&f);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
            QLineEdit * edit = row.edit(f);
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, row.typed);
            QTest::keyClick(edit, Qt::Key_Return);
            QApplication::processEvents();
            EXPECT_EQ(PLATFORM::mrNone, f.modalResult());
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(row.focusAfter(f), QApplication::focusWidget());
            EXPECT_TRUE(row.taken(f)) << edit->text().toStdString();
            checked = true;
            f.closeWith(PLATFORM::mrCancel);
        });
        window.Command(row.command)->trigger();
        EXPECT_TRUE(checked);
    }
    // the smoothed curve stays; the program's end offers to save it: not saved
    runner.closeWith(PLATFORM::mrCancel);
}

TEST_F(ChartWindowToolsFromKurvex, DamagedVersion6ResultIsReportedWithTheReadersText) {
    const std::string damaged = folder.write(
        "damaged.q6o",
        "Q6OAZIZ! 006.000\nTYPE = FIELD\nQUANTITY = Temperature\nSPACE_TYPE = MEAN\nTIME_TYPE = NONE\n"
        "TIME_UNIT = h\nVALUE_UNIT = C\nGEO_FILE = none.g6a\nPROJECT_FILE = /p/wall.qpj\n"
        "START_YEAR = 2020\nINDICES = 0\n\n0 20.5\nabc 21\n2 22\n");
    for (int i = 0; i < 4; ++i)
        boxes.answer(PLATFORM::mrOk);
    form.reset(new TKurvexForm(nullptr, seams));
    EXPECT_FALSE(form->openCommandLineFile(ZBL::Path(damaged), false, nullptr));
    settle();
    EXPECT_TRUE(form->ChartButtons().empty());
    ASSERT_FALSE(boxes.calls.empty()) << "the damaged file was dropped without a word";
    const PLATFORM::MessageBoxRequest & box = boxes.calls.front();
    EXPECT_EQ(PLATFORM::MsgDlgType::Error, box.type);
    EXPECT_NE(std::string::npos, box.text.find("Morvena6Output")) << box.text;
    EXPECT_NE(std::string::npos, box.text.find("abc")) << box.text;
    EXPECT_NE(std::string::npos, box.text.find("File: " + damaged)) << box.text;
}

TEST_F(ChartWindowToolsFromKurvex, LongWorkShowsTheProgressWindowWithoutTakingTheFocus) {
    TChart2DForm & window = open(files.temperatureSeries);
    ProgressBarWrap & progress = window.chartManagerWrapper.Progress();
    auto * form = dynamic_cast<QWidget *>(&progress.window());
    ASSERT_NE(nullptr, form) << "the chart window's progress window is a stand-in";
    QProgressBar * bar = form->findChild<QProgressBar *>("pb_1");
    ASSERT_NE(nullptr, bar);
    EXPECT_FALSE(form->isVisible());     // hidden again after the file was read

    window.show();
    QApplication::setActiveWindow(&window);
    progress.SetText("Update", true, 40.0);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->isWindow());
    EXPECT_EQ("Update", form->windowTitle().toStdString());
    EXPECT_EQ(40, bar->value());
    EXPECT_NE(form, QApplication::activeWindow());
    progress.SetPosition(75.0);
    EXPECT_EQ(75, bar->value());
    progress.Hide();
    EXPECT_FALSE(form->isVisible());
}
