// What Kurvex writes and draws, started as "Kurvex <file>" starts it: every
// kind of data set that Data > Save Data As writes (and an approximation's
// own text file) opens again in Kurvex with its points, units and titles;
// the WTA 6.8 chart draws its limit line where its days are counted; a
// series drawn in small dots shows every point; a damaged result names each
// reason once; dialogs are as wide as their captions.

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/ModalResult.h"
#include "platform/gui/WindowFrame.h"
#include "post_processor/analysis/WoodDamageWTA68.h"
#include "post_processor/analysis/dialogs/TLinRegForm.h"
#include "post_processor/analysis/dialogs/TQuadRegForm.h"
#include "post_processor/analysis/dialogs/Tfrm_woodDamageWTA68.h"
#include "post_processor/chart_data/dialogs/TSeriesListDialog.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_window/TChart2DForm.h"
#include "post_processor/data/ApproxiOutp.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/DimHeader.h"
#include "post_processor/main_window/TKurvexForm.h"
#include "post_processor/styling/TBackGroundImageOptions.h"
#include "post_processor/styling/TPointStyleDialog.h"
#include "post_processor/styling/Tfrm_twoFileSelection.h"
#include "tests/post_processor/main_window/KurvexFormFixture.h"
#include "tests/support/ResultFileFixture.h"

namespace kurvex_saved_and_drawn {

using PLATFORM::AxisKind;
using PLATFORM::ChartModel;
using PLATFORM::ChartView;

class KurvexSavedAndDrawn : public KurvexFormFixture {
protected:
    KurvexSavedAndDrawn() : KurvexFormFixture("kurvex_saved"), savedOptions(single::KurvexGlobals::instance()->options()) {
        PLATFORM::GuiServices::setMessageBoxes(&boxes);
        PLATFORM::GuiServices::setFileDialogs(&dialogs);
    }
    ~KurvexSavedAndDrawn() override {
        endProgram();
        PLATFORM::GuiServices::setMessageBoxes(nullptr);
        PLATFORM::GuiServices::setFileDialogs(nullptr);
        single::KurvexGlobals::instance()->options() = savedOptions;
    }

    /*! "Kurvex <file>": its chart window, shown and drawn. */
    TChart2DForm & start(const std::string & file) {
        TChart2DForm & w = openOnCommandLine(file);
        w.resize(900, 640);
        w.show();
        redraw(w);
        return w;
    }

    /*! The inside heat flux of a wall, hourly over two years (17,520
        points from hour 1), in W/m2. */
    std::string heatFlux() {
        std::vector<double> hours;
        for (int h = 1; h <= 17520; ++h)
            hours.push_back(h);
        const std::string path = folder.file("heatflux_inside.out");
        const double pi = std::acos(-1.0);
        test_support::ResultFileFixture::writeWallSeries(path, "Heat flux", "W/m2", hours, [pi](double t) {
            return 8.0 + 6.0 * std::cos(2 * pi * t / 8760) + 2.0 * std::sin(2 * pi * t / 24) + 0.0001 * t;
        });
        return path;
    }

    /*! The first data series of the current chart and its data set. */
    static Dim2DOutp & shownSeries(TChart2DForm & w, std::size_t index = 0) {
        ChartModel & c = chart(w);
        PLATFORM::ChartSeries * s = ChartSeriesHelpers::GetDataSeries(c, index);
        if (s == nullptr)
            throw std::runtime_error("no data series " + std::to_string(index));
        auto * d = dynamic_cast<Dim2DOutp *>(w.GetDataManager().GetDataOfSeries(&c, s));
        if (d == nullptr)
            throw std::runtime_error("no time series behind series " + std::to_string(index));
        return *d;
    }

    /*! Data > Save Data As... of a chart with one series: the file \a path
        in the first filter ("Morvena4 Files"). */
    void saveTheOnlySeries(TChart2DForm & w, const std::string & path) {
        dialogs.choose({ path }, 1);
        w.Command("SaveDataAsDataItem")->trigger();
    }
    /*! Data > Save Data As... of a chart with several series: the row of
        the series titled \a title in the list, "SaveData As", the file
        \a path, OK. */
    void saveRow(TChart2DForm & w, const std::string & title, const std::string & path) {
        dialogs.choose({ path }, 1);
        runner.script([title](PLATFORM::ModalForm & f) {
            auto & list = dynamic_cast<TSeriesListDialog &>(f);
            int row = -1;
            for (int r = 0; r < list.SelectGrid->RowCount(); ++r)
                if (list.SelectGrid->Cells(1, r) == title)
                    row = r;
            ASSERT_GE(row, 0) << title;
            list.SelectGrid->selectRow(row);
            ASSERT_NE(nullptr, list.SelectedSeries(false));
            QTest::mouseClick(list.btn_saveDataAs, Qt::LeftButton);
            QTest::mouseClick(list.OkButton, Qt::LeftButton);
        });
        w.Command("SaveDataAsDataItem")->trigger();
        EXPECT_EQ(0u, runner.pendingScripts());
    }
    /*! Analyze > Approximations > Linear..., OK: the fit's series title. */
    std::string linearFit(TChart2DForm & w) {
        runner.script([](PLATFORM::ModalForm & f) {
            auto & fit = dynamic_cast<TLinRegForm &>(f);
            QTest::mouseClick(fit.OkButton, Qt::LeftButton);
        });
        w.Command("LinearAnalyze")->trigger();
        EXPECT_EQ(0u, runner.pendingScripts());
        settle();
        // the series and the fit's points and curve
        ChartModel & c = chart(w);
        EXPECT_EQ(3u, ChartSeriesHelpers::GetDataSeriesCount(c));
        return ChartSeriesHelpers::GetDataSeries(c, 1)->title;
    }
    /*! The program ends without asking about its data sets (a fit or a
        joined series is marked as changed). */
    void endProgram() {
        if (form)
            for (const TKurvexForm::ChartButton & entry : form->ChartButtons())
                if (entry.window != nullptr)
                    for (int id : entry.window->GetDataManager().dataIds())
                        if (DimOutp * d = entry.window->GetDataManager().data(id))
                            d->setModified(false);
        closeProgram();
    }
    /*! Analyze > Damage Models > Wood Damage WTA 6.8 with the temperature
        \a temperature and the humidity \a humidity, OK. */
    void woodDamage(TChart2DForm & w, const std::string & temperature, const std::string & humidity) {
        runner.script([&](PLATFORM::ModalForm & f) {
            auto & d = dynamic_cast<Tfrm_woodDamageWTA68 &>(f);
            d.Frame()->edt_XFile->setText(QString::fromStdString(temperature));
            emit d.Frame()->edt_XFile->editingFinished();
            d.Frame()->edt_YFile->setText(QString::fromStdString(humidity));
            emit d.Frame()->edt_YFile->editingFinished();
            ASSERT_TRUE(d.btn_CreateChart->isEnabled());
            QTest::mouseClick(d.btn_CreateChart, Qt::LeftButton);
        });
        w.Command("act_woodDamageWTA68")->trigger();
        EXPECT_EQ(0u, runner.pendingScripts());
        settle();
        redraw(w);
    }

    OptionsStruct savedOptions;
};

// --- what Kurvex writes, Kurvex reads back ----------------------------------------------------

TEST_F(KurvexSavedAndDrawn, EveryDataSetThatKurvexWritesOpensAgainWithItsPointsUnitsAndTitles) {
    const std::string flux = heatFlux();
    test_support::ResultFileFixture::writeWallSeries(folder.file("T.out"), "Temperature", "C", {0, 24, 48},
                                                     [](double) { return 20.0; });
    test_support::ResultFileFixture::writeWallSeries(folder.file("RH.out"), "Relative humidity", "%", {0, 24, 48},
                                                     [](double) { return 70.0; });
    struct Written {
        std::string                             what;
        std::string                             file;
        int                                     kind;       // of the data set read back
        std::vector<std::pair<double, double>>  points;     // as written
        std::string                             xUnit, valueUnit, xTitle, yTitle;   // "" where none was set
        int                                     model = 0;
        ApproximationParameterList              parameters;
    };
    std::vector<Written> written;
    const auto keep = [&written](const std::string & what, const std::string & file, int kind, const Dim2DOutp & d,
                                 const std::vector<std::pair<double, double>> & points) {
        Written w;
        w.what = what;
        w.file = file;
        w.kind = kind;
        w.points = points;
        w.xUnit = d.header().xUnit().name();
        w.valueUnit = d.header().valueUnit().name();
        w.xTitle = d.header().value(DimHeader::X_TITLE);
        w.yTitle = d.header().value(DimHeader::Y_TITLE);
        written.push_back(w);
    };
    const auto pointsOf = [](const Dim2DOutp & d) {
        std::vector<std::pair<double, double>> p;
        for (std::uint32_t i = 0; i < d.size(); ++i)
            p.emplace_back(d.xValueAsDouble(i), d.valueAsDouble(i));
        return p;
    };

    {
        // a time series from a file, and the regression row of its linear fit
        TChart2DForm & w = start(flux);
        const Dim2DOutp & source = shownSeries(w);
        ASSERT_EQ(17520u, source.size());
        saveTheOnlySeries(w, folder.file("hf.dat"));
        keep("a series of a result file", folder.file("hf.dat"), 1, source, pointsOf(source));

        const std::string fitTitle = linearFit(w);
        auto & fit = dynamic_cast<ApproxiOutp &>(shownSeries(w, 1));
        ASSERT_EQ(1, fit.modelKind());
        saveRow(w, fitTitle, folder.file("hf_LinReg.dat"));
        std::unique_ptr<Dim2DOutp> curve(fit.sampledCurve(ApproxiOutp::SAMPLED_POINTS));
        keep("the regression row (its sampled curve)", folder.file("hf_LinReg.dat"), 1, fit, pointsOf(*curve));

        // the approximation's own text file
        ASSERT_EQ(1, fit.writeApproximationFile(folder.file("hf_approximation.dat")));
        keep("the approximation text file", folder.file("hf_approximation.dat"), 5, fit, pointsOf(fit));
        written.back().model = 1;
        written.back().parameters = fit.parameterList();
        endProgram();
    }
    {
        // a series built from arrays: the WTA 6.8 limit line
        TChart2DForm & w = start(folder.file("T.out"));
        woodDamage(w, folder.file("T.out"), folder.file("RH.out"));
        ChartModel & c = chart(w);
        ASSERT_EQ(2u, ChartSeriesHelpers::GetDataSeriesCount(c));
        const Dim2DOutp & limit = shownSeries(w, 1);
        ASSERT_EQ(wta68::LIMIT_LINE_NAME, limit.name());
        saveRow(w, ChartSeriesHelpers::GetDataSeries(c, 1)->title, folder.file("limit.dat"));
        keep("a series built from arrays", folder.file("limit.dat"), 1, limit, pointsOf(limit));
        endProgram();
    }
    ASSERT_EQ(4u, written.size());
    EXPECT_EQ("", boxTexts());

    for (const Written & c : written) {
        SCOPED_TRACE(c.what);
        boxes.calls.clear();
        TChart2DForm * w = nullptr;
        ASSERT_NO_THROW(w = &start(c.file)) << boxTexts();
        EXPECT_EQ("", boxTexts());
        const Dim2DOutp & back = shownSeries(*w);
        EXPECT_EQ(c.kind, back.outputType());
        ASSERT_EQ(c.points.size(), back.size());
        for (std::size_t i = 0; i < back.size(); ++i) {
            const auto [t, v] = c.points[i];
            ASSERT_NEAR(t, back.xValueAsDouble(std::uint32_t(i)), 1e-5 * std::max(1.0, std::fabs(t))) << i;
            ASSERT_NEAR(v, back.valueAsDouble(std::uint32_t(i)), 1e-5 * std::max(1.0, std::fabs(v))) << i;
        }
        EXPECT_EQ(c.xUnit, back.header().xUnit().name());
        EXPECT_EQ(c.valueUnit, back.header().valueUnit().name());
        // titles as they were; a data set without titles gets them from its units
        const std::string xTitle = back.header().value(DimHeader::X_TITLE);
        const std::string yTitle = back.header().value(DimHeader::Y_TITLE);
        if (!c.xTitle.empty())
            EXPECT_EQ(c.xTitle, xTitle);
        else
            EXPECT_NE(std::string::npos, xTitle.find("[" + c.xUnit + "]")) << xTitle;
        if (!c.yTitle.empty())
            EXPECT_EQ(c.yTitle, yTitle);
        else
            EXPECT_NE(std::string::npos, yTitle.find("[" + c.valueUnit + "]")) << yTitle;
        if (c.kind == 5) {
            const auto & approximation = dynamic_cast<const ApproxiOutp &>(back);
            EXPECT_EQ(c.model, approximation.modelKind());
            const ApproximationParameterList read = approximation.parameterList();
            ASSERT_EQ(c.parameters.size(), read.size());
            for (std::size_t k = 0; k < read.size(); ++k)
                EXPECT_NEAR(c.parameters[k].value, read[k].value, 1e-5 * std::max(1.0, std::fabs(read[k].value)));
        }
        endProgram();
    }
}

// --- WTA 6.8: the line drawn is the line counted --------------------------------------------

TEST_F(KurvexSavedAndDrawn, TheWta68LimitLineIsDrawnWhereItsDaysAreCounted) {
    // a timber wall at 20 C all year; every tenth day at 86 %, the others at
    // 60 %: the damp days count (limit 85.3334 % at 20 C)
    std::vector<double> hours;
    for (int h = 0; h <= 365 * 24; ++h)
        hours.push_back(h);
    const std::string temperature = folder.file("timber_T.out"), humidity = folder.file("timber_RH.out");
    test_support::ResultFileFixture::writeWallSeries(temperature, "Temperature", "C", hours,
                                                     [](double) { return 20.0; });
    test_support::ResultFileFixture::writeWallSeries(humidity, "Relative humidity", "%", hours, [](double t) {
        return int(t / 24) % 10 == 0 ? 86.0 : 60.0;
    });
    TChart2DForm & w = start(temperature);
    woodDamage(w, temperature, humidity);
    ChartModel & c = chart(w);
    ASSERT_EQ(2u, ChartSeriesHelpers::GetDataSeriesCount(c));

    // the count and its title as the model gives them: 37 damp days in 365
    EXPECT_EQ(wta68::seriesTitle(37, 365), ChartSeriesHelpers::GetDataSeries(c, 0)->title);
    EXPECT_EQ("RH(T) - 37 days per year above limit.", ChartSeriesHelpers::GetDataSeries(c, 0)->title);

    // the red line from (0 C, 96 %) to (30 C, 80.0001 %)
    ChartView & v = view(w);
    v.resize(900, 600);
    const QImage image = picture(v);
    const QCPAxis & x = *v.plotAxis(AxisKind::Bottom);
    const QCPAxis & y = *v.plotAxis(AxisKind::Left);
    const QCPCurve * line = v.curveOf(1);
    ASSERT_NE(nullptr, line);
    ASSERT_EQ(2, line->data()->size());
    EXPECT_DOUBLE_EQ(0.0, line->data()->at(0)->key);
    EXPECT_DOUBLE_EQ(96.0, line->data()->at(0)->value);
    EXPECT_DOUBLE_EQ(30.0, line->data()->at(1)->key);
    EXPECT_NEAR(80.0001, line->data()->at(1)->value, 1e-9);
    const auto red = [&image](double px, double py) {
        for (int dy = -2; dy <= 2; ++dy) {
            const QColor pixel = image.pixelColor(int(std::lround(px)), int(std::lround(py)) + dy);
            if (pixel.red() > 200 && pixel.green() < 80 && pixel.blue() < 80)
                return true;
        }
        return false;
    };
    for (double T : { 2.0, 10.0, 15.0, 20.0, 28.0 }) {
        SCOPED_TRACE("T = " + std::to_string(T));
        EXPECT_TRUE(red(x.coordToPixel(T), y.coordToPixel(96.0 - 0.53333 * T))) << "the line on 96 - 0.53333 T";
        EXPECT_FALSE(red(x.coordToPixel(T), y.coordToPixel(96.0 - T / 3.0))) << "no line on 96 - T/3";
    }
    // every counted state lies on or above the line drawn (smaller pixel rows are higher)
    const QCPCurve * states = v.curveOf(0);
    ASSERT_NE(nullptr, states);
    int counted = 0;
    for (auto it = states->data()->constBegin(); it != states->data()->constEnd(); ++it)
        if (wta68::dayCounts(it->key, it->value)) {
            ++counted;
            EXPECT_LE(y.coordToPixel(it->value), y.coordToPixel(96.0 - 0.53333 * it->key));
        }
    EXPECT_EQ(37, counted);
}

// --- small dots ---------------------------------------------------------------------------

TEST_F(KurvexSavedAndDrawn, ASeriesDrawnInSmallDotsShowsEveryPoint) {
    TChart2DForm & w = start(heatFlux());
    ChartModel & c = chart(w);
    PLATFORM::ChartSeries * series = ChartSeriesHelpers::GetDataSeries(c, 0);
    ASSERT_NE(nullptr, series);
    w.SetPopupSeries(series);
    // the line popup's Symbol > Dialog...: the ninth symbol, visibility "Point", OK
    runner.script([](PLATFORM::ModalForm & f) {
        auto & dialog = dynamic_cast<TPointStyleDialog &>(f);
        const int s = (dialog.PointListImage->pixmap().width() - 54) / 3, at = 2 * s + 45;
        dialog.PointListImageMouseUp(at + s / 2, at + s / 2);
        QTest::mouseClick(dialog.VisibleButtons[1], Qt::LeftButton);
        QTest::mouseClick(dialog.OkBtn, Qt::LeftButton);
    });
    w.Command("PointDialogItem")->trigger();
    ASSERT_EQ(0u, runner.pendingScripts());
    ASSERT_EQ(PLATFORM::PointerStyle::SmallDot, series->pointer.style);
    ASSERT_TRUE(series->pointer.visible);
    ASSERT_FALSE(series->pen.visible);

    ChartView & v = view(w);
    v.resize(900, 600);
    const QImage image = picture(v);
    const QCPAxis & x = *v.plotAxis(AxisKind::Bottom);
    const QCPAxis & y = *v.plotAxis(AxisKind::Left);
    const QCPCurve * curve = v.curveOf(0);
    ASSERT_NE(nullptr, curve);
    ASSERT_EQ(17520, curve->data()->size());
    const QRect plot = v.axisRect()->rect();
    std::set<std::pair<int, int>> positions;
    for (auto it = curve->data()->constBegin(); it != curve->data()->constEnd(); ++it) {
        const int px = int(std::floor(x.coordToPixel(it->key))), py = int(std::floor(y.coordToPixel(it->value)));
        if (plot.contains(px, py))
            positions.insert({ px, py });
    }
    ASSERT_GT(positions.size(), 2000u);
    const QColor dot = QColor(static_cast<int>(series->penColor() & 0xff), static_cast<int>(series->penColor() >> 8 & 0xff),
                              static_cast<int>(series->penColor() >> 16 & 0xff));
    std::size_t drawn = 0;
    for (const auto & [px, py] : positions)
        if (QColor(image.pixel(px, py)) == dot)
            ++drawn;
    EXPECT_GE(drawn, positions.size() * 99 / 100) << drawn << " of " << positions.size() << " points drawn";
}

// --- a damaged result names each reason once -------------------------------------------------

TEST_F(KurvexSavedAndDrawn, ADamagedVersion6ResultNamesEachReasonOnce) {
    const std::string head = "TYPE = FIELD\nQUANTITY = Temperature\nSPACE_TYPE = MEAN\nTIME_TYPE = NONE\n"
                             "TIME_UNIT = h\nVALUE_UNIT = C\nGEO_FILE = none.g6a\nPROJECT_FILE = /p/wall.qpj\n"
                             "START_YEAR = 2020\nINDICES = 0\n\n";
    for (const std::string & text : { "Q6OAZIZ? 006.000\n" + head + "0 20.5\n1 21\n",
                                      "Q6OAZIZ! 006.000\n" + head + "0 20.5\nabc 21\n2 22\n" }) {
        const std::string path = folder.write("damaged.q6o", text);
        boxes.calls.clear();
        for (int i = 0; i < 4; ++i)
            boxes.answer(PLATFORM::mrOk);
        form.reset(new TKurvexForm(nullptr, seams));
        EXPECT_FALSE(form->openCommandLineFile(ZBL::Path(path), false, nullptr));
        settle();
        ASSERT_FALSE(boxes.calls.empty());
        const std::string & box = boxes.calls.front().text;
        const std::string reading = "Error reading DataIO file '" + path + "'";
        const std::size_t first = box.find(reading);
        ASSERT_NE(std::string::npos, first) << box;
        EXPECT_EQ(std::string::npos, box.find(reading, first + reading.size())) << box;
        std::string before;
        std::size_t start = 0;
        while (start <= box.size()) {
            const std::size_t end = std::min(box.find('\n', start), box.size());
            const std::string line = box.substr(start, end - start);
            EXPECT_TRUE(line.empty() || line != before) << "repeated: " << line;
            before = line;
            start = end + 1;
        }
        closeProgram();
    }
}

// --- captions whole ------------------------------------------------------------------------

TEST_F(KurvexSavedAndDrawn, DialogsOpenAsWideAsTheirCaptions) {
    TChart2DForm & w = start(files.temperatureSeries);
    // a background picture, so that its options can be opened
    chart(w).backImage.picture = QImage(40, 30, QImage::Format_RGB32);
    chart(w).backImage.picture.fill(Qt::gray);
    w.SetCommandEnabled(w.Command("act_BackgroundImageOptions"), true);
    struct Case {
        const char * command;
        const char * caption;
    };
    const Case cases[] = {
        { "SquareAnalyze", "Square Approximation" },
        { "act_BackgroundImageOptions", "Background image options" },
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.caption);
        int shownWidth = 0, need = 0;
        std::string caption;
        runner.script([&](PLATFORM::ModalForm & f) {
            caption = f.windowTitle().toStdString();
            f.show();
            QCoreApplication::processEvents();
            shownWidth = f.width();
            QFont bold = QApplication::font();
            bold.setBold(true);
            need = QFontMetrics(bold).horizontalAdvance(f.windowTitle());
            f.closeWith(PLATFORM::mrCancel);
        });
        w.Command(c.command)->trigger();
        ASSERT_EQ(0u, runner.pendingScripts());
        EXPECT_EQ(c.caption, caption);
        // the caption in the title bars' font, with room for the frame's buttons
        EXPECT_GE(shownWidth, need + 4 * (QFontMetrics(QApplication::font()).height() + 8)) << caption;
    }
}

TEST_F(KurvexSavedAndDrawn, TheChartTypeCaptionShowsAsMuchOfTheFilesPathAsTheDialogHasRoomFor) {
    // "Kurvex <profile>": the chart type dialog's caption is the file's
    // path, shortened only where the dialog as it opens has no room for it
    struct Case {
        const char * what;
        std::string  path;
        bool         whole;
    };
    std::string longFolder = folder.str();
    for (int i = 1; i <= 12; ++i)
        longFolder += "/results_of_the_wall_" + std::to_string(i);
    std::filesystem::create_directories(longFolder);
    std::filesystem::copy_file(files.temperatureProfile, longFolder + "/profile.out");
    const Case cases[] = {
        { "a path the dialog has room for", files.temperatureProfile, true },
        { "a path wider than the dialog", longFolder + "/profile.out", false },
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.what);
        std::string caption;
        int room = 0;
        single::KurvexGlobals::instance()->options().ColorPaletteDlg = false;
        runner.script([&](PLATFORM::ModalForm & f) {
            caption = f.windowTitle().toStdString();
            f.show();
            QCoreApplication::processEvents();
            room = f.width() - 10;
            auto & dialog = dynamic_cast<TChartTypeSelection &>(f);
            QTest::mouseClick(dialog.imageOf(6), Qt::LeftButton);
            QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
        });
        openOnCommandLine(c.path);
        ASSERT_EQ(0u, runner.pendingScripts());
        const QFontMetrics metrics(QApplication::font());
        const std::string name = std::filesystem::path(c.path).filename().string();
        if (c.whole) {
            ASSERT_LE(metrics.horizontalAdvance(QString::fromStdString(c.path)), room) << "the dialog has room";
            EXPECT_EQ(c.path, caption);
        }
        else {
            // the leading folders give way; the file name stays whole, and
            // the caption takes the room the dialog has
            EXPECT_NE(c.path, caption);
            EXPECT_EQ(name, caption.substr(caption.size() - std::min(caption.size(), name.size()))) << caption;
            EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(caption)), room) << caption;
            EXPECT_GE(metrics.horizontalAdvance(QString::fromStdString(caption)), room / 2) << caption;
        }
        endProgram();
    }
}

} // namespace kurvex_saved_and_drawn
