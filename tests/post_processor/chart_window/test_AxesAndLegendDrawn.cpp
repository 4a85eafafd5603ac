// What the user sets for axes, legends and layouts through the chart
// window's menus and dialogs, and what the chart then shows: the zoom
// setting of new charts, the six axis pens and the minor tick count of the
// axis dialog, the label room of the options and of layouts, the window
// size of a layout, the rescaling of date-time and constant axes and the
// legend styles, text styles, symbols and margins of line charts. The
// pictures are the chart views as drawn, checked pixel by pixel.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "base/Color.h"
#include "platform/TColor.h"
#include "platform/gui/AxisLabelWidth.h"
#include "platform/gui/Chart3DLayer.h"
#include "platform/gui/Chart3DPainter.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/RadioGroupBox.h"
#include "platform/gui/RichDocument.h"
#include "platform/gui/RichTextView.h"
#include "platform/gui/ScriptedModalRunner.h"
#include "post_processor/chart_data/DimDataManager.h"
#include "post_processor/chart_model/ChartInfos.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/chart_model/TRVTField.h"
#include "post_processor/chart_window/TOptionsDialog.h"
#include "post_processor/chart_data/dialogs/TSelectCutLineForm.h"
#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Dim3DOutp.h"
#include "post_processor/styling/ColourBoxWithNone.h"
#include "post_processor/styling/KnownTextSpinBox.h"
#include "post_processor/styling/TAxisStyleDialog.h"
#include "post_processor/styling/TChartTypeSelection.h"
#include "post_processor/styling/TFormChartLayouts.h"
#include "post_processor/styling/TFrame_Font.h"
#include "post_processor/styling/TFrame_TChartPen.h"
#include "post_processor/styling/TLegendDlgForm.h"
#include "post_processor/styling/TRichViewEditForm.h"
#include "post_processor/styling/TTextObjectListDialog.h"
#include "tests/post_processor/chart_window/ChartWindowFixture.h"
#include "tests/post_processor/chart_window/FieldResultFile.h"
#include "tests/support/GuiTestApplication.h"

namespace axes_legend_drawn {

using PLATFORM::AxisKind;
using PLATFORM::ChartModel;
using PLATFORM::ChartView;
using PLATFORM::ModalForm;

/*! The pixel colour of a TColor (0xBBGGRR). */
QRgb rgbOf(PLATFORM::TColor c) {
    return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

/*! Pixels of \a colour in the rectangle (ends included, clipped). */
int countIn(const QImage & image, QRgb colour, int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = std::max(0, top); y <= std::min(bottom, image.height() - 1); ++y)
        for (int x = std::max(0, left); x <= std::min(right, image.width() - 1); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF) ? 1 : 0;
    return n;
}

/*! Pixels within 60 of \a colour in each channel (lines drawn smoothed). */
int countNear(const QImage & image, QRgb colour, int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = std::max(0, top); y <= std::min(bottom, image.height() - 1); ++y)
        for (int x = std::max(0, left); x <= std::min(right, image.width() - 1); ++x) {
            const QRgb p = image.pixel(x, y);
            n += std::abs(qRed(p) - qRed(colour)) <= 60 && std::abs(qGreen(p) - qGreen(colour)) <= 60
                         && std::abs(qBlue(p) - qBlue(colour)) <= 60
                     ? 1 : 0;
        }
    return n;
}

/*! The rows between \a top and \a bottom (excluded) in which \a colour
    shows on more than \a least pixels between \a left and \a right. */
int rowsWith(const QImage & image, QRgb colour, int left, int right, int top, int bottom, int least) {
    int rows = 0;
    for (int y = top + 1; y < bottom; ++y)
        rows += countIn(image, colour, left, y, right, y) > least ? 1 : 0;
    return rows;
}

/*! Chooses \a colour in a colour box as the user does (activating its row). */
void chooseColour(ColourBoxWithNone * box, PLATFORM::TColor colour) {
    const int row = box->findData(QVariant::fromValue<quint32>(colour));
    ASSERT_GE(row, 0);
    box->setCurrentIndex(row);
    emit box->activated(row);
}

class AxesAndLegendWindow : public ChartWindowTest {
protected:
    AxesAndLegendWindow() : savedOptions(single::KurvexGlobals::instance()->options()) {}
    ~AxesAndLegendWindow() override { single::KurvexGlobals::instance()->options() = savedOptions; }

    TChart2DForm & show(const std::vector<std::string> & paths) { return showWindow(paths); }
    static void settleView(TChart2DForm & w) {
        QApplication::processEvents();
        currentView(w).replot();
        QApplication::processEvents();
    }
    static ChartView & currentView(TChart2DForm & w) { return *w.ViewOf(w.GetChartManager().GetCurrentChart()); }
    static ChartModel & current(TChart2DForm & w) { return *w.GetChartManager().GetCurrentChart(); }
    /*! The current chart as the window shows it. */
    static QImage picture(TChart2DForm & w) {
        settleView(w);
        const QImage image = currentView(w).toPixmap().toImage().convertToFormat(QImage::Format_RGB32);
        // MORVENA_TEST_PICTURES=<folder> keeps the pictures for a look
        if (const char * keep = std::getenv("MORVENA_TEST_PICTURES")) {
            static int n = 0;
            const ::testing::TestInfo * test = ::testing::UnitTest::GetInstance()->current_test_info();
            image.save(QString::fromLocal8Bit(keep) + QString("/%1_%2.png").arg(test->name()).arg(++n));
        }
        return image;
    }
    /*! The pixel rows (columns) of the ticks of \a axis as drawn, in order. */
    static std::vector<int> tickPixels(const QCPAxis & axis) {
        std::vector<int> ticks;
        for (double t : axis.tickVector())
            ticks.push_back(int(std::lround(axis.coordToPixel(t))));
        std::sort(ticks.begin(), ticks.end());
        return ticks;
    }
    static void trigger(TChart2DForm & w, const char * name) {
        QAction * a = w.Command(name);
        ASSERT_NE(nullptr, a) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    static void openMenu(TChart2DForm & w, const char * name) {
        QMenu * menu = w.findChild<QMenu *>(name);
        ASSERT_NE(nullptr, menu) << name;
        emit menu->aboutToShow();
    }
    /*! Opens the axis dialog of the left axis from the Style menu and runs
        \a edit in it before OK. */
    void editAxis(TChart2DForm & w, const char * command, const std::function<void(TAxisStyleDialog &)> & edit) {
        runner.script([edit](ModalForm & form) {
            auto & d = dynamic_cast<TAxisStyleDialog &>(form);
            edit(d);
            QTest::mouseClick(d.OKButton, Qt::LeftButton);
        });
        trigger(w, command);
        EXPECT_EQ(0u, runner.pendingScripts());
    }
    void editLegend(TChart2DForm & w, const std::function<void(TLegendDlgForm &)> & edit) {
        runner.script([edit](ModalForm & form) {
            auto & d = dynamic_cast<TLegendDlgForm &>(form);
            edit(d);
            QTest::mouseClick(d.OkButton, Qt::LeftButton);
        });
        trigger(w, "act_LegendDialog");
        EXPECT_EQ(0u, runner.pendingScripts());
    }
    /*! Options > Axis: label sizing \a choice (0 automatic, 1 widest
        label, 2 fixed) with the fixed size \a size. */
    void chooseLabelSizing(TChart2DForm & w, int choice, int size) {
        runner.script([choice, size](ModalForm & form) {
            auto & d = dynamic_cast<TOptionsDialog &>(form);
            d.rg_AxisLabelsSizing->Button(choice)->click();
            d.se_AxisLabelsSize->setValue(size);
            QTest::mouseClick(d.OKBtn, Qt::LeftButton);
        });
        trigger(w, "act_Options");
        EXPECT_EQ(0u, runner.pendingScripts());
    }
    /*! A line chart of the temperature series whose values are all 20 C. */
    TChart2DForm & showConstantSeries() {
        TChart2DForm * w = makeWindow();
        std::string error;
        const int id = w->GetDataManager().addFile(ZBL::Path(files.temperatureSeries), ZBL::Path(), error);
        EXPECT_GE(id, 0) << error;
        Dim2DOutp * data = w->GetDataManager().data2D(id);
        for (std::uint32_t i = 0; i < data->size(); ++i)
            data->setValue(i, DimValue(20.0), ZBL::Unit());
        data->selectAll();
        w->CreateLineCharts({ id }, 0, 1);
        w->show();
        w->resize(900, 640);
        settleView(*w);
        w->modified = false;
        return *w;
    }

    /*! The gap in pixels between the right edge of the left axis' title
        (the leftmost dark pixels of the picture) and the axis line. */
    static int titleToAxisGap(const QImage & image, const QRect & plot) {
        const auto dark = [&](int x) {
            for (int y = plot.top(); y <= plot.bottom(); ++y)
                if (qGray(image.pixel(x, y)) < 100)
                    return true;
            return false;
        };
        int x = 0;
        while (x < plot.left() && !dark(x))
            ++x;
        // the title's columns, then a blank run of at least 6 columns
        int end = x;
        for (int blank = 0; end < plot.left() && blank < 6; ++end)
            blank = dark(end) ? 0 : blank + 1;
        return plot.left() - (end - 6);
    }

    OptionsStruct savedOptions;
};

// --- new charts -------------------------------------------------------------------------

TEST_F(AxesAndLegendWindow, NewChartsTakeTheWindowsZoomAndPanningSettings) {
    TChart2DForm & w = show({ files.temperatureSeries });
    openMenu(w, "View1");
    ASSERT_FALSE(w.Command("ItemAllowZoom")->isChecked());
    trigger(w, "ItemAllowZoom");
    trigger(w, "mni_APanning");
    ASSERT_TRUE(currentView(w).interactions().testFlag(QCP::iRangeZoom));

    dialogs.choose({ files.humiditySeries });
    trigger(w, "act_NewChart");
    ASSERT_EQ(2u, w.GetChartManager().GetChartCount());
    ASSERT_EQ(1, w.GetChartManager().GetCurrentChartIndex());
    settleView(w);
    ChartView & view = currentView(w);
    openMenu(w, "View1");
    EXPECT_TRUE(w.Command("ItemAllowZoom")->isChecked());
    EXPECT_TRUE(view.interactions().testFlag(QCP::iRangeZoom));
    EXPECT_TRUE(w.Command("mni_APanning")->isChecked());
    EXPECT_TRUE(w.panningAllowed);
    EXPECT_EQ(3, w.GetChartManager().GetAllowPanning());

    // the wheel zooms the new chart
    const QCPRange before = view.xAxis->range();
    const QPointF at = view.axisRect()->rect().center();
    QWheelEvent wheel(at, view.mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &wheel);
    EXPECT_LT(view.xAxis->range().size(), before.size());
    w.modified = false;
}

// --- axis pens -------------------------------------------------------------------------

struct PenCase {
    const char *                        name;
    TFrame_TChartPen * TAxisStyleDialog::* frame;
    PLATFORM::TColor                    colour;
};

TEST_F(AxesAndLegendWindow, EachPenOfTheAxisDialogIsDrawnWhereItBelongs) {
    TChart2DForm & w = show({ files.temperatureSeries });
    ChartView & view = currentView(w);
    const PenCase cases[] = {
        { "minor grid", &TAxisStyleDialog::frm_tchrtpn_MinorGrid, PLATFORM::clRed },
        { "major grid", &TAxisStyleDialog::frm_tchrtpn_MajorGrid, PLATFORM::clLime },
        { "axis line", &TAxisStyleDialog::frm_tchrtpn_AxisLine, PLATFORM::clBlue },
        { "outer ticks", &TAxisStyleDialog::frm_tchrtpn_MajorTicks, PLATFORM::clFuchsia },
        { "inner ticks", &TAxisStyleDialog::frm_tchrtpn_InnerTicks, PLATFORM::clAqua },
        { "minor ticks", &TAxisStyleDialog::frm_tchrtpn_MinorTicks, PLATFORM::clOlive },
    };
    for (const PenCase & c : cases) {
        SCOPED_TRACE(c.name);
        const QRgb colour = rgbOf(c.colour);
        {
            const QImage before = picture(w);
            EXPECT_EQ(0, countIn(before, colour, 0, 0, before.width() - 1, before.height() - 1));
        }
        editAxis(w, "Left1MAItem", [&c](TAxisStyleDialog & d) {
            TFrame_TChartPen * frame = d.*(c.frame);
            if (!frame->chk_Visible->isChecked())
                frame->chk_Visible->click();
            chooseColour(frame->clrbx_Color, c.colour);
            d.MinorSpin->setValue(4);
            d.spedt_OuterTicks->setValue(8);
            d.spedt_InnerTicks->setValue(8);
            d.spedt_MinorTicks->setValue(6);
        });
        const QImage image = picture(w);
        const QRect plot = view.axisRect()->rect();
        const std::vector<int> ticks = tickPixels(*view.yAxis);
        ASSERT_GE(ticks.size(), 3u);
        const int n = int(ticks.size());
        const std::string name = c.name;
        if (name == "minor grid") {
            // four dotted lines across the plot between each two grid lines
            for (int k = 0; k + 1 < n; ++k)
                EXPECT_EQ(4, rowsWith(image, colour, plot.left() + 3, plot.right() - 3, ticks[k] + 1, ticks[k + 1] - 1,
                                      plot.width() / 8))
                    << "between ticks " << k << " and " << k + 1;
        }
        else if (name == "major grid") {
            EXPECT_GE(rowsWith(image, colour, plot.left() + 3, plot.right() - 3, plot.top() - 1, plot.bottom() + 1,
                               plot.width() / 8),
                      n - 1);
        }
        else if (name == "axis line") {
            // a line along the plot's left edge, over its whole height
            int longest = 0;
            for (int x = plot.left() - 3; x <= plot.left() + 2; ++x)
                longest = std::max(longest, countIn(image, colour, x, plot.top() - 3, x, plot.bottom() + 3));
            // (the ticks, drawn over it, cross it)
            EXPECT_GE(longest, plot.height() * 85 / 100);
        }
        else if (name == "outer ticks") {
            // a short line left of the axis at every tick
            for (int t : ticks)
                EXPECT_GE(countIn(image, colour, plot.left() - 8, t - 1, plot.left() - 3, t + 1), 4) << t;
        }
        else if (name == "inner ticks") {
            for (int t : ticks)
                EXPECT_GE(countIn(image, colour, plot.left() + 2, t - 1, plot.left() + 8, t + 1), 4) << t;
            EXPECT_EQ(0, countIn(image, colour, 0, 0, plot.left() - 3, image.height() - 1));
        }
        else {
            // four short lines left of the axis between each two ticks
            for (int k = 0; k + 1 < n; ++k)
                EXPECT_EQ(4, rowsWith(image, colour, plot.left() - 6, plot.left() - 3, ticks[k] + 1, ticks[k + 1] - 1, 1))
                    << "between ticks " << k << " and " << k + 1;
        }
    }
    w.modified = false;
}

TEST_F(AxesAndLegendWindow, ALogarithmicAxisShowsItsMinorGridBetweenTheDecades) {
    TChart2DForm & w = show({ files.humiditySeries });
    ChartView & view = currentView(w);
    const QRgb grey = rgbOf(PLATFORM::clGray);
    editAxis(w, "Left1MAItem", [](TAxisStyleDialog & d) { d.LogCheck->click(); });
    const QImage image = picture(w);
    ASSERT_TRUE(current(w).axis(AxisKind::Left).logarithmic);
    const QRect plot = view.axisRect()->rect();
    const std::vector<int> decades = tickPixels(*view.yAxis);
    ASSERT_GE(decades.size(), 3u);
    // eight grey lines between each two decades (2 to 9 times the lower one)
    for (std::size_t k = 0; k + 1 < decades.size(); ++k)
        EXPECT_EQ(8, rowsWith(image, grey, plot.left() + 3, plot.right() - 3, decades[k] + 1, decades[k + 1] - 1,
                              plot.width() / 8))
            << "decade " << k;
    w.modified = false;
}

// --- axis titles ------------------------------------------------------------------------

/*! The box around the dark pixels inside \a area (empty when none). */
QRect darkBox(const QImage & image, const QRect & area) {
    QRect box;
    for (int y = std::max(0, area.top()); y <= std::min(area.bottom(), image.height() - 1); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(area.right(), image.width() - 1); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST_F(AxesAndLegendWindow, AxisTitlesAreDrawnAtTheirAngleAndSizeBeyondTheLabels) {
    TChart2DForm & w = show({ files.temperatureSeries });
    ChartView & view = currentView(w);
    const PLATFORM::ChartAxis & left = current(w).axis(AxisKind::Left);
    ASSERT_FALSE(left.title.empty());
    /*! The left title as drawn: the dark pixels of the picture left of
        the labels, where the view keeps the title's band. */
    const auto titleBox = [&]() {
        const QImage image = picture(w);
        const QRect band = view.axisTitleBand(AxisKind::Left);
        EXPECT_FALSE(band.isEmpty());
        EXPECT_EQ(band.width(), left.layout.titleSize);
        // nothing of the labels in the band and nothing of the title beside it
        EXPECT_LT(band.right(), view.axisRect()->rect().left() - 10);
        return darkBox(image, band);
    };
    const auto chooseAngle = [&](int index) {
        editAxis(w, "Left1MAItem", [index](TAxisStyleDialog & d) {
            d.rg_TitleAngle->findChildren<QRadioButton *>().at(index)->click();
        });
    };

    // a new chart's left title reads upwards: taller than wide
    EXPECT_EQ(90, left.titleAngle);
    const QRect upright = titleBox();
    EXPECT_GT(upright.height(), 2 * upright.width()) << "at 90 degrees";
    const int plotLeftTurned = view.axisRect()->rect().left();

    chooseAngle(0);
    EXPECT_EQ(0, left.titleAngle);
    const QRect level = titleBox();
    EXPECT_GT(level.width(), 2 * level.height()) << "at 0 degrees";
    EXPECT_NEAR(upright.height(), level.width(), 3) << "the same text turned";
    EXPECT_GT(view.axisRect()->rect().left(), plotLeftTurned + level.width() / 2) << "the plot gives way to it";

    chooseAngle(3);      // 270: reads downwards, again taller than wide
    const QRect down = titleBox();
    EXPECT_GT(down.height(), 2 * down.width()) << "at 270 degrees";

    // a bigger font makes the level title taller
    chooseAngle(0);
    editAxis(w, "Left1MAItem", [](TAxisStyleDialog & d) {
        d.frm_fnt_Title->cbb_FontSize->setEditText("20");
        emit d.frm_fnt_Title->cbb_FontSize->lineEdit()->textEdited("20");
    });
    EXPECT_EQ(20, left.titleFont.size);
    const QRect big = titleBox();
    EXPECT_GT(big.height(), level.height() + level.height() / 4) << "font size 20";

    // a fixed title size is the room of the title's band, the title centred in it
    const int plotLeftAuto = view.axisRect()->rect().left();
    const int roomAuto = left.layout.titleSize;
    editAxis(w, "Left1MAItem", [](TAxisStyleDialog & d) { d.TitleSizeSpin->setValue(400); });
    EXPECT_EQ(400, left.titleSize);
    const QRect roomy = titleBox();
    EXPECT_EQ(400, left.layout.titleSize);
    EXPECT_EQ(plotLeftAuto + 400 - roomAuto, view.axisRect()->rect().left());
    const QRect band = view.axisTitleBand(AxisKind::Left);
    EXPECT_NEAR(band.center().x(), roomy.center().x(), 2);
    EXPECT_NEAR(big.width(), roomy.width(), 2);
    w.modified = false;
}

// --- label room -------------------------------------------------------------------------

TEST_F(AxesAndLegendWindow, AFixedLabelSizeOfTheOptionsIsTheRoomDrawnForTheLabels) {
    TChart2DForm & first = show({ files.temperatureSeries });
    const int automatic = titleToAxisGap(picture(first), currentView(first).axisRect()->rect());
    EXPECT_LT(automatic, 80);

    chooseLabelSizing(first, 2, 100);
    EXPECT_EQ(2, single::KurvexGlobals::instance()->options().ASizing);
    dialogs.choose({ files.temperatureSeries });
    trigger(first, "act_NewChart");
    ChartModel & chart = current(first);
    EXPECT_EQ(100, chart.axis(AxisKind::Left).labelsSize);
    const QImage image = picture(first);
    const QRect plot = currentView(first).axisRect()->rect();
    const int gap = titleToAxisGap(image, plot);
    // the labels' room of 100 pixels, the ticks and the paddings beside it
    EXPECT_GE(gap, 100);
    EXPECT_LE(gap, 130);
    EXPECT_EQ(100, chart.axis(AxisKind::Left).layout.labelsSize);

    // the widest label's width
    chooseLabelSizing(first, 1, 100);
    dialogs.choose({ files.humiditySeries });
    trigger(first, "act_NewChart");
    const PLATFORM::ChartAxis & left = current(first).axis(AxisKind::Left);
    EXPECT_GT(left.labelsSize, 0);
    EXPECT_EQ(PLATFORM::maxLabelsWidth(left), left.labelsSize);
    first.modified = false;
}

// --- layouts ----------------------------------------------------------------------------

TEST_F(AxesAndLegendWindow, ApplyingALayoutGivesTheWindowItsSizeAndTheLabelsTheirRoom) {
    TChart2DForm & w = show({ files.temperatureSeries });
    w.resize(1000, 720);
    settleView(w);
    editAxis(w, "Left1MAItem", [](TAxisStyleDialog & d) { d.LabelSizeSpin->setValue(90); });
    ASSERT_EQ(90, current(w).axis(AxisKind::Left).labelsSize);
    runner.script([](ModalForm & form) {
        auto & d = dynamic_cast<TFormChartLayouts &>(form);
        d.cbb_Layouts->setEditText("smaller");
        QTest::mouseClick(d.btn_Ok, Qt::LeftButton);
    });
    trigger(w, "act_GetLayout");

    editAxis(w, "Left1MAItem", [](TAxisStyleDialog & d) { d.LabelSizeSpin->setValue(0); });
    w.resize(1200, 800);
    settleView(w);
    EXPECT_LT(titleToAxisGap(picture(w), currentView(w).axisRect()->rect()), 80);

    openMenu(w, "mni_LayoutsMain");
    runner.script([](ModalForm & form) {
        auto & d = dynamic_cast<TFormChartLayouts &>(form);
        d.cbb_Layouts->setCurrentIndex(d.cbb_Layouts->findText("smaller"));
        QTest::mouseClick(d.btn_Ok, Qt::LeftButton);
    });
    trigger(w, "act_SetLayout");
    QApplication::processEvents();
    EXPECT_EQ(1000, w.width());
    EXPECT_EQ(720, w.height());
    EXPECT_EQ(90, current(w).axis(AxisKind::Left).labelsSize);
    const int gap = titleToAxisGap(picture(w), currentView(w).axisRect()->rect());
    EXPECT_GE(gap, 90);
    EXPECT_LE(gap, 120);
    w.modified = false;
}

// --- rescaling --------------------------------------------------------------------------

TEST_F(AxesAndLegendWindow, DateTimeLabelsTakeADateTimeStepAndItsMinorTicks) {
    struct Case {
        bool    autoMinorCount;
        int     minorTicks;
    };
    // three days: an eleventh of them is below half a day, the step
    // "TwelveHours", which has five minor ticks
    for (const Case c : { Case{ true, 5 }, Case{ false, 4 } }) {
        SCOPED_TRACE(c.autoMinorCount);
        TChart2DForm & w = show({ files.temperatureSeries });
        std::string step;
        editAxis(w, "BottomMAItem", [&](TAxisStyleDialog & d) {
            d.MinorSpin->setValue(4);
            if (!c.autoMinorCount)
                d.AutoMinorCountCheck->click();
            d.chk_DateTime->click();
            step = d.DateTimeListBox->currentItem() != nullptr ? d.DateTimeListBox->currentItem()->text().toStdString()
                                                                : std::string();
        });
        EXPECT_EQ("TwelveHours", step);
        const PLATFORM::ChartAxis & bottom = current(w).axis(AxisKind::Bottom);
        EXPECT_TRUE(bottom.dateTime);
        EXPECT_DOUBLE_EQ(0.5, bottom.increment);
        EXPECT_EQ(c.minorTicks, bottom.minorTickCount);
        // the labels drawn half a day apart
        picture(w);
        const QVector<double> ticks = currentView(w).xAxis->tickVector();
        ASSERT_GE(ticks.size(), 3);
        EXPECT_NEAR(0.5, ticks[1] - ticks[0], 1e-9);
        w.modified = false;
        delete window.data();
    }
}

TEST_F(AxesAndLegendWindow, AConstantAxisIsWidenedWhenItsUnitChanges) {
    TChart2DForm & w = showConstantSeries();
    editAxis(w, "Left1MAItem", [](TAxisStyleDialog & d) {
        const int k = d.UnitComboList->findText("K");
        ASSERT_GE(k, 0);
        d.UnitComboList->setCurrentIndex(k);
        emit d.UnitComboList->activated(k);
    });
    const PLATFORM::ChartAxis & left = current(w).axis(AxisKind::Left);
    // 20 C is 293.15 K: the bounds move apart to a fifth and five times the
    // value, with the nice increment of that range and fixed ends
    EXPECT_NEAR(293.15 * 0.2, left.minimum, 1e-6);
    EXPECT_NEAR(293.15 * 5.0, left.maximum, 1e-6);
    EXPECT_DOUBLE_EQ(200.0, left.increment);
    EXPECT_FALSE(left.automaticMinimum);
    EXPECT_FALSE(left.automaticMaximum);
    picture(w);
    EXPECT_NEAR(293.15 * 0.2, currentView(w).yAxis->range().lower, 1e-6);
    w.modified = false;
}

// --- legends of line charts -------------------------------------------------------------

class LineLegendWindow : public AxesAndLegendWindow {
protected:
    /*! Two lines of the temperature series in one chart, with the legend. */
    TChart2DForm & showTwoLines() {
        TChart2DForm & w = show({ files.temperatureSeries, files.temperatureSeries });
        EXPECT_TRUE(current(w).legend.visible);
        return w;
    }
    /*! The last value of line \a n as the left axis writes it. */
    static std::string lastValue(TChart2DForm & w, std::size_t n) {
        const PLATFORM::ChartSeries & s = *ChartSeriesHelpers::GetDataSeries(current(w), n);
        return current(w).axis(s.vertAxis).label(s.y(s.count() - 1));
    }
    static std::string title(TChart2DForm & w, std::size_t n) {
        return ChartSeriesHelpers::GetDataSeries(current(w), n)->title;
    }
    static QRgb lineColour(TChart2DForm & w, std::size_t n) {
        return rgbOf(ChartSeriesHelpers::GetDataSeries(current(w), n)->penColor());
    }
};

TEST_F(LineLegendWindow, TheLegendAndTextStylesChangeTheTextsDrawn) {
    TChart2DForm & w = showTwoLines();
    ChartView & view = currentView(w);
    picture(w);
    const int seriesWidth = view.legendRect().width();
    EXPECT_EQ((std::vector<std::string>{ title(w, 0), title(w, 1) }), view.legendTexts());

    // last values to the right of the titles: a wider legend
    editLegend(w, [](TLegendDlgForm & d) {
        d.rg_legendStyle->Button(3)->click();
        d.TextStyleGroup->Button(2)->click();
    });
    picture(w);
    EXPECT_EQ((std::vector<std::string>{ title(w, 0) + " " + lastValue(w, 0), title(w, 1) + " " + lastValue(w, 1) }),
              view.legendTexts());
    EXPECT_GT(view.legendRect().width(), seriesWidth + 10);

    // left of them
    editLegend(w, [](TLegendDlgForm & d) { d.TextStyleGroup->Button(1)->click(); });
    picture(w);
    EXPECT_EQ(lastValue(w, 0) + " " + title(w, 0), view.legendTexts().at(0));

    // the values of the first line, one item each
    editLegend(w, [](TLegendDlgForm & d) {
        d.rg_legendStyle->Button(2)->click();
        d.TextStyleGroup->Button(0)->click();
    });
    const QImage values = picture(w);
    const PLATFORM::ChartSeries & first = *ChartSeriesHelpers::GetDataSeries(current(w), 0);
    ASSERT_EQ(first.count(), view.legendTexts().size());
    EXPECT_EQ(current(w).axis(AxisKind::Left).label(first.y(0)), view.legendTexts().front());
    EXPECT_GT(view.legendRect().height(), 10 * QFontMetrics(view.legend->font()).height());
    (void)values;

    // one group: the lines of the left axis under its title
    editLegend(w, [](TLegendDlgForm & d) { d.rg_legendStyle->Button(4)->click(); });
    picture(w);
    EXPECT_EQ(std::vector<std::string>{ current(w).axis(AxisKind::Left).title }, view.legendTexts());
    w.modified = false;
}

TEST_F(LineLegendWindow, SymbolsSitWhereTheDialogPutsThem) {
    TChart2DForm & w = showTwoLines();
    ChartView & view = currentView(w);
    const QRgb colour = lineColour(w, 1);
    const auto symbolPixels = [&](const QImage & image, bool rightHalf) {
        const QRect box = view.legendRect();
        const int mid = box.center().x();
        return rightHalf ? countIn(image, colour, mid, box.top(), box.right(), box.bottom())
                         : countIn(image, colour, box.left(), box.top(), mid, box.bottom());
    };
    QImage image = picture(w);
    EXPECT_GT(symbolPixels(image, false), 5);
    EXPECT_EQ(0, symbolPixels(image, true));

    editLegend(w, [](TLegendDlgForm & d) { d.PositionGroup->Button(1)->click(); });
    image = picture(w);
    EXPECT_EQ(0, symbolPixels(image, false));
    EXPECT_GT(symbolPixels(image, true), 5);

    // continuous: boxes of the lines' colours that fill the items' height
    // and touch, from the first item's top to the last item's bottom
    editLegend(w, [](TLegendDlgForm & d) {
        d.PositionGroup->Button(0)->click();
        if (!d.ContinuousCheck->isChecked())
            d.ContinuousCheck->click();
    });
    image = picture(w);
    auto * legend = view.legend;
    ASSERT_GE(legend->itemCount(), 2);
    const QRect item0 = legend->item(0)->rect(), item1 = legend->item(legend->itemCount() - 1)->rect();
    const int x = item0.left() + 3;
    const QRgb second = lineColour(w, 0);
    for (int y = item0.top(); y <= item1.bottom(); ++y) {
        const QRgb p = image.pixel(x, y) & 0xFFFFFF;
        EXPECT_TRUE(p == (colour & 0xFFFFFF) || p == (second & 0xFFFFFF)) << "row " << y;
    }
    w.modified = false;
}

TEST_F(LineLegendWindow, MarginsAndTopPositionPlaceTheLegendBesideOrAboveThePlot) {
    TChart2DForm & w = showTwoLines();
    ChartView & view = currentView(w);
    // over the plot, at its right side
    editLegend(w, [](TLegendDlgForm & d) {
        if (d.CustomPosCheck->isChecked())
            d.CustomPosCheck->click();
        if (d.ResizeChartCheck->isChecked())
            d.ResizeChartCheck->click();
        d.AlignGroup1->Button(1)->click();      // right
        d.MarginSpin->setValue(40);
        d.TopPosSpin->setValue(50);
    });
    picture(w);
    QRect plot = view.axisRect()->rect();
    QRect box = view.legendRect();
    EXPECT_NEAR(plot.right() - 40, box.right(), 2);
    EXPECT_NEAR(plot.top() + plot.height() / 2, box.top(), 3);

    // beside the plot, which gives way to it: the margin from the chart's side
    editLegend(w, [](TLegendDlgForm & d) { d.ResizeChartCheck->click(); });
    picture(w);
    plot = view.axisRect()->rect();
    box = view.legendRect();
    EXPECT_LT(plot.right(), box.left());
    EXPECT_NEAR(view.width() - 1 - current(w).marginRight - 40, box.right(), 6);

    // above the plot
    editLegend(w, [](TLegendDlgForm & d) {
        d.ResizeChartCheck->click();
        d.AlignGroup1->Button(2)->click();      // top
        d.MarginSpin->setValue(25);
    });
    picture(w);
    plot = view.axisRect()->rect();
    box = view.legendRect();
    EXPECT_NEAR(plot.top() + 25, box.top(), 2);
    EXPECT_NEAR(plot.center().x(), box.center().x(), 2);
    w.modified = false;
}

// --- profile lines ----------------------------------------------------------------------

/*! A two-year hourly result over a row of ten columns: 20 C everywhere at
    the start, then a temperature that swings once a year between -5 C and
    35 C, a little later the deeper in. */
void writeTwoYearProfile(const std::string & path) {
    const double pi = std::acos(-1.0);
    std::vector<double> hours;
    for (int h = 0; h <= 2 * 8760; ++h)
        hours.push_back(h);
    chart_window_test::writeFieldResult(
        path, std::vector<double>(10, 0.03), {1.0}, [](int, int) { return true; },
        [pi](double x, double, double h) {
            const int column = static_cast<int>(std::lround((x - 0.015) / 0.03));
            return h == 0 ? 20.0 : 15.0 - 20.0 * std::cos(2 * pi * h / 8760.0 - 0.05 * column);
        },
        hours);
}

TEST_F(AxesAndLegendWindow, ProfileLinesOfTheWholeYearAllShowOnTheLeftAxis) {
    const std::string path = folder.str() + "/two_years.out";
    writeTwoYearProfile(path);
    TChart2DForm * w = makeWindow();
    std::string error;
    const int id = w->GetDataManager().addFile(ZBL::Path(path), ZBL::Path(), error);
    ASSERT_GE(id, 0) << error;
    const Dim3DOutp * profile = w->GetDataManager().data3D(id);
    ASSERT_NE(nullptr, profile);
    // "Select Profiles": every 4380th line (each half year), "To Lines"
    runner.script([](ModalForm & form) {
        auto & d = dynamic_cast<TSelectCutLineForm &>(form);
        d.NumberSpin->setValue(4380);
        QTest::mouseClick(d.AddSelButton, Qt::LeftButton);
        QTest::mouseClick(d.CreateLinesButton, Qt::LeftButton);
    });
    TSelectCutLineForm cuts(nullptr, runner, boxes);
    cuts.Execute(profile, w, 1);
    ASSERT_EQ(0u, runner.pendingScripts());
    ASSERT_EQ(1u, w->GetChartManager().GetChartCount());
    w->show();
    w->resize(900, 640);
    ChartModel & chart = current(*w);
    const std::size_t lines = ChartSeriesHelpers::GetDataSeriesCount(chart);
    EXPECT_EQ(5u, lines);
    double lo = 1e300, hi = -1e300;
    for (std::size_t n = 0; n < lines; ++n) {
        double l = 0, h = 0;
        ASSERT_TRUE(ChartSeriesHelpers::GetDataSeries(chart, n)->valueRange(false, false, l, h));
        lo = std::min(lo, l);
        hi = std::max(hi, h);
    }
    EXPECT_LT(lo, 0.0);
    EXPECT_GT(hi, 30.0);
    // the left axis as drawn holds every line's values
    const QImage image = picture(*w);
    const QCPRange shown = currentView(*w).yAxis->range();
    EXPECT_LE(shown.lower, lo);
    EXPECT_GE(shown.upper, hi);
    // the lines of the start, of the last summer and of the last winter show
    // in the plot (the summers and the winters each lie on one another: the
    // last one drawn shows)
    const QRect plot = currentView(*w).axisRect()->rect();
    const QRect legend = currentView(*w).legendRect();
    for (std::size_t n : { std::size_t(0), lines - 2, lines - 1 }) {
        const QRgb colour = rgbOf(ChartSeriesHelpers::GetDataSeries(chart, n)->penColor());
        // (the extremes lie on the plot's edges)
        const int all = countNear(image, colour, plot.left(), plot.top() - 3, plot.right(), plot.bottom() + 3);
        const int inLegend = countNear(image, colour, legend.left(), legend.top(), legend.right(), legend.bottom());
        EXPECT_GT(all - inLegend, plot.width() / 3) << "line " << n;
    }
    w->modified = false;
}

// --- 3D views of fields -------------------------------------------------------------------

TEST_F(AxesAndLegendWindow, ConstructionLinesLieOnTheColourMapOfA3DView) {
    // the material boundaries of the corner: a vertical and a horizontal line
    {
        std::ofstream constr(folder.str() + "/constr.txt", std::ios::binary);
        constr << "0 1.0 0.3 1\n0 1.0 0.6 0\n";
    }
    single::KurvexGlobals::instance()->options().ColorPaletteDlg = false;
    runner.script([](ModalForm & form) {
        auto & dialog = dynamic_cast<TChartTypeSelection &>(form);
        QTest::mouseClick(dialog.imageOf(6), Qt::LeftButton);
        QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    TChart2DForm & w = show({ files.temperatureField });
    ChartModel & chart = current(w);
    std::vector<std::size_t> lines;
    for (std::size_t i = 0; i < chart.seriesCount(); ++i)
        if (chart.series(i).yValueSource == "Line")     // the chart lines
            lines.push_back(i);
    ASSERT_EQ(2u, lines.size());

    openMenu(w, "View1");
    trigger(w, "View3DMainItem");
    ASSERT_TRUE(chart.view3D.view3D);
    const QImage shown = picture(w);
    ChartView & view = currentView(w);
    // no line takes a slice of the box's depth
    EXPECT_TRUE(view.layer3D()->hits().lines.empty());
    // drawn as thin lines: the dark pixels they add are about their length
    for (std::size_t i : lines)
        chart.series(i).active = false;
    chart.changed();
    const QImage without = picture(w);
    for (std::size_t i : lines)
        chart.series(i).active = true;
    chart.changed();
    const auto dark = [](const QImage & image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += qGray(image.pixel(x, y)) < 60 ? 1 : 0;
        return n;
    };
    const int added = dark(shown) - dark(without);
    EXPECT_GT(added, 100);
    EXPECT_LT(added, 2 * (shown.width() + shown.height()));

    // every tick of the bottom axis has its label
    for (const auto & axis : view.layer3D()->hits().axes) {
        if (axis.kind != AxisKind::Bottom)
            continue;
        const PLATFORM::ChartBox3D & box = view.layer3D()->box();
        const std::vector<double> ticks =
            PLATFORM::Chart3DPainter::ticks(chart.axis(AxisKind::Bottom), box.xMin, box.xMax, box.xLog);
        EXPECT_EQ(ticks.size(), axis.labelRects.size());
    }
    w.modified = false;
}

// --- text objects ---------------------------------------------------------------------

/*! The window's own view as it shows now, without a forced replot. */
QImage asShown(TChart2DForm & w) {
    QApplication::processEvents();
    return w.ViewOf(w.GetChartManager().GetCurrentChart())->toPixmap().toImage().convertToFormat(QImage::Format_RGB32);
}

/*! Text > "List Text Objects": "Edit" opens the text editor on the chosen
    object, and a deletion confirmed with OK is drawn and marks the window modified. */
TEST_F(AxesAndLegendWindow, TheWindowsTextObjectListEditsAndDeletes) {
    TChart2DForm & w = show({ files.temperatureSeries });
    ChartInfos & infos = w.GetChartManager().GetCurrentChartInfos();
    for (int i = 0; i < 2; ++i) {
        TRVTField field;
        field.SetPosition(40 + 100 * i, 40);
        field.SetSize(120, 30);
        PLATFORM::RichDocument document;
        document.setPlainText("object " + std::to_string(i));
        field.StoreFrom(document);
        infos.AddTextField(field);
    }
    current(w).changed();
    const QImage before = picture(w);
    openMenu(w, "TextItem");
    bool editEnabled = false;
    runner.script([&](ModalForm & form) {
        auto & d = dynamic_cast<TTextObjectListDialog &>(form);
        editEnabled = d.EditButton->isEnabled();
        d.lst_TextObjects->setCurrentRow(0);
        QTest::mouseClick(d.DeleteButton, Qt::LeftButton);
        QTest::mouseClick(d.OkButton, Qt::LeftButton);
    });
    w.Command("ListTextObjectsItem")->trigger();
    EXPECT_TRUE(editEnabled) << "\"Edit\" of the window's text object list";
    EXPECT_EQ(1u, infos.GetTextFieldCount());
    EXPECT_FALSE(asShown(w) == before);
    EXPECT_TRUE(w.IsModified());
    w.modified = false;

    // "Edit" opens the text editor on the chosen object; the edit stays and is
    // drawn when the list is cancelled afterwards
    const QImage beforeEdit = picture(w);
    runner.script([&](ModalForm & form) {
        auto & d = dynamic_cast<TTextObjectListDialog &>(form);
        d.lst_TextObjects->setCurrentRow(0);
        QTest::mouseClick(d.EditButton, Qt::LeftButton);
        QTest::mouseClick(d.btn_cancel, Qt::LeftButton);
    });
    runner.script([&](ModalForm & form) {
        auto & editor = dynamic_cast<TRichViewEditForm &>(form);
        editor.show();
        editor.rchvedt_1->selectAll();
        QTest::keyClicks(editor.rchvedt_1, "edited WWWWWWWW");
        editor.ToolButtonOk->click();
    });
    w.Command("ListTextObjectsItem")->trigger();
    EXPECT_EQ(0u, runner.pendingScripts());
    ASSERT_EQ(1u, infos.GetTextFieldCount());
    PLATFORM::RichDocument edited;
    infos.GetTextField(0).LoadInto(edited);
    EXPECT_NE(std::string::npos, edited.plainText().find("edited WWWWWWWW"));
    EXPECT_FALSE(asShown(w) == beforeEdit);
    EXPECT_TRUE(w.IsModified());
    w.modified = false;
}

TEST_F(AxesAndLegendWindow, AxisTitlesOfA3DViewAreDrawnAtTheirAngleAndSizeBeyondTheLabels) {
    single::KurvexGlobals::instance()->options().ColorPaletteDlg = false;
    runner.script([](ModalForm & form) {
        auto & dialog = dynamic_cast<TChartTypeSelection &>(form);
        QTest::mouseClick(dialog.imageOf(4), Qt::LeftButton);       // surface
        QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
    TChart2DForm & w = show({ files.temperatureField });
    ChartModel & chart = current(w);
    ASSERT_TRUE(chart.view3D.view3D);
    ChartView & view = currentView(w);
    const PLATFORM::ChartAxis & left = chart.axis(AxisKind::Left);
    ASSERT_FALSE(left.title.empty());
    // where the left axis' labels were last drawn
    const auto labelsOfLeft = [&]() {
        for (const auto & axis : view.layer3D()->hits().axes)
            if (axis.kind == AxisKind::Left)
                return axis.labels.boundingRect().toAlignedRect();
        ADD_FAILURE() << "no left axis drawn";
        return QRect();
    };
    /*! The left title as drawn: the dark pixels left of the labels, beside
        the axis' edge. */
    QRect labels;
    const auto titleBox = [&]() {
        const QImage image = picture(w);
        labels = labelsOfLeft();
        return darkBox(image, QRect(0, labels.top() - 40, labels.left() - 1, labels.height() + 80));
    };
    const auto chooseAngle = [&](int index) {
        editAxis(w, "Left1MAItem", [index](TAxisStyleDialog & d) {
            d.rg_TitleAngle->findChildren<QRadioButton *>().at(index)->click();
        });
    };

    // as before: the left title reads upwards beside its labels
    EXPECT_EQ(90, left.titleAngle);
    const QRect upright = titleBox();
    ASSERT_FALSE(upright.isEmpty());
    EXPECT_GT(upright.height(), 2 * upright.width()) << "at 90 degrees";
    EXPECT_LT(labels.left() - upright.right(), 12) << "close to the labels";
    const int labelsLeftTurned = labels.left();

    chooseAngle(0);
    EXPECT_EQ(0, left.titleAngle);
    const QRect level = titleBox();
    EXPECT_GT(level.width(), 2 * level.height()) << "at 0 degrees";
    EXPECT_NEAR(upright.height(), level.width(), 3) << "the same text turned";
    EXPECT_LT(labels.left() - level.right(), 12);
    EXPECT_GT(level.left(), 2) << "the box gives way to it: nothing of it cut off";
    EXPECT_GT(labels.left(), labelsLeftTurned);

    chooseAngle(3);      // 270: reads downwards
    const QRect down = titleBox();
    EXPECT_GT(down.height(), 2 * down.width()) << "at 270 degrees";

    // a fixed title size is the room of the title's band, the title centred in it
    chooseAngle(0);
    const int labelsLeftAuto = labelsOfLeft().left();
    editAxis(w, "Left1MAItem", [](TAxisStyleDialog & d) { d.TitleSizeSpin->setValue(300); });
    EXPECT_EQ(300, left.titleSize);
    const QRect roomy = titleBox();
    EXPECT_NEAR(labels.left() - 4 - 150, roomy.center().x(), 3) << "in the middle of 300 pixels beside the labels";
    EXPECT_NEAR(level.width(), roomy.width(), 2);
    EXPECT_GT(labels.left(), labelsLeftAuto + 50) << "the box gives way to the room";

    // the bottom axis' title reads level below its labels
    for (const auto & axis : view.layer3D()->hits().axes)
        if (axis.kind == AxisKind::Bottom && !chart.axis(AxisKind::Bottom).title.empty()) {
            const QRectF title = axis.title.boundingRect();
            EXPECT_GT(title.width(), 2 * title.height());
            EXPECT_GE(title.top(), axis.labels.boundingRect().bottom());
        }
    w.modified = false;
}

} // namespace axes_legend_drawn
