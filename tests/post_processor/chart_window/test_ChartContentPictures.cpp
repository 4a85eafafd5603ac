// The colour map of a field as the chart window makes it from a result
// file, drawn offscreen and checked pixel by pixel: a linear temperature
// gradient over an L-shaped grid of uneven columns and rows with a hole.
// Each chosen cell shows the palette's colour of its value, the colours
// follow the gradient, cells without an element show the background, and
// the legend switched on lists the palette's colours with their values.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/NumberText.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/Chart3DLayer.h"
#include "platform/gui/Chart3DPainter.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/ContourSeries.h"
#include "platform/gui/ModalForm.h"
#include "platform/gui/ModalResult.h"
#include "post_processor/chart_model/CMyColorGrid.h"
#include "post_processor/chart_model/ChartManager.h"
#include "post_processor/chart_model/ChartSeriesHelpers.h"
#include "post_processor/chart_model/KurvexGlobals.h"
#include "post_processor/data/Dim4DOutp.h"
#include "post_processor/styling/TChartTypeSelection.h"
#include "post_processor/styling/TSeries3D_StyleDlg.h"
#include "tests/post_processor/chart_window/ChartWindowFixture.h"
#include "tests/post_processor/chart_window/FieldResultFile.h"
#include "tests/support/GuiTestApplication.h"

namespace {


/*! The grid of the fixture: uneven columns (left to right) and rows (top
    row first), one metre each way. Elements fill the left three columns
    and the top two rows (an L); the lower right quarter is a room without
    elements, and one element of the left leg is missing (a hole). */
const std::vector<double> COLUMNS = {0.1, 0.2, 0.1, 0.3, 0.2, 0.1};
const std::vector<double> ROWS = {0.2, 0.1, 0.3, 0.1, 0.3};
const int HOLE_COLUMN = 1, HOLE_ROW = 2;

bool hasElement(int column, int row) {
    if (column == HOLE_COLUMN && row == HOLE_ROW)
        return false;
    return column <= 2 || row <= 1;
}

double centreX(int column) {
    double left = 0;
    for (int c = 0; c < column; ++c)
        left += COLUMNS[std::size_t(c)];
    return left + COLUMNS[std::size_t(column)] / 2;
}

/*! Height above the lower edge, rows counted from the top. */
double centreY(int row) {
    double top = 1.0;
    for (int r = 0; r < row; ++r)
        top -= ROWS[std::size_t(r)];
    return top - ROWS[std::size_t(row)] / 2;
}

/*! The temperature at time \a hours: rising linearly along x, the same
    gradient a day later raised by 2 K. */
double temperature(double x, double hours) {
    return 20.0 * x + 2.0 * hours / 24.0;
}

/*! A field result over \a columns and \a rows at the times 0 and 24 h. */
void writeFieldOf(const std::string & path, const std::vector<double> & columns, const std::vector<double> & rows,
                  const std::function<bool(int column, int row)> & has,
                  const std::function<double(double x, double y, double hours)> & value) {
    chart_window_test::writeFieldResult(path, columns, rows, has, value, {0.0, 24.0});
}

/*! Writes the field (0 h and 24 h) as a version-5 result file. */
void writeField(const std::string & path) {
    writeFieldOf(path, COLUMNS, ROWS, hasElement, [](double x, double, double t) { return temperature(x, t); });
}

/*! Writes two round hills on a plain, 1 m by 1 m in cells of 0.1 m, whose
    level lines are two separate rings each, coarse enough that the rings
    show their corners. */
void writeHills(const std::string & path) {
    const std::vector<double> cells(10, 0.1);
    writeFieldOf(path, cells, cells, [](int, int) { return true; }, [](double x, double y, double) {
        const auto hill = [&](double cx) { return std::exp(-((x - cx) * (x - cx) + (y - 0.45) * (y - 0.45)) / 0.03); };
        return 20.0 + 10.0 * (hill(0.25) + hill(0.75));
    });
}

void chooseColourMap(PLATFORM::ScriptedModalRunner & runner) {
    runner.script([](PLATFORM::ModalForm & form) {
        auto & dialog = dynamic_cast<TChartTypeSelection &>(form);
        QTest::mouseClick(dialog.imageOf(6), Qt::LeftButton);
        QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
    });
}

/*! The chart drawn at 720 x 520 pixels by a view of its own; the view
    stays laid out at that size, so that its axes map coordinates to the
    picture's pixels. */
struct Drawn {
    PLATFORM::ChartView view;
    QImage              image;
    explicit Drawn(PLATFORM::ChartModel & chart) {
        view.resize(720, 520);
        view.setViewport(QRect(0, 0, 720, 520));
        view.setModel(&chart);
        image = view.toPixmap(720, 520).toImage().convertToFormat(QImage::Format_RGB32);
        // MORVENA_TEST_PICTURES=<folder> keeps the pictures for a look
        if (const char * keep = std::getenv("MORVENA_TEST_PICTURES")) {
            static int n = 0;
            image.save(QString::fromLocal8Bit(keep) + QString("/field_chart_%1.png").arg(++n));
        }
    }
    /*! The colour (0xBBGGRR) at the centre of grid cell (column, row). */
    PLATFORM::TColor at(int column, int row) const {
        const double px = view.xAxis->coordToPixel(centreX(column));
        const double py = view.yAxis->coordToPixel(centreY(row));
        const QRgb c = image.pixel(int(std::lround(px)), int(std::lround(py)));
        return PLATFORM::TColor(qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16));
    }
};

/*! Index of \a colour among the palette's colours, -1 when absent. */
int paletteIndex(const CMyColorGrid & map, PLATFORM::TColor colour) {
    for (std::size_t i = 0; i < map.palette.size(); ++i)
        if ((map.palette[i].color & 0xFFFFFF) == (colour & 0xFFFFFF))
            return int(i);
    return -1;
}

class FieldChartPictureTest : public ChartWindowTest {
protected:
    FieldChartPictureTest() {
        single::KurvexGlobals::instance()->options().ColorPaletteDlg = false;
        single::KurvexGlobals::instance()->options().IntPaletteEntries = true;
        writeField(fieldFile);
        writeHills(hillsFile);
    }

    /*! The colour map the window makes of the fixture's field. */
    CMyColorGrid & openMap(TChart2DForm *& w) {
        w = makeWindow();
        chooseColourMap(runner);
        EXPECT_EQ(0, w->ShowFiles({ZBL::Path(fieldFile)}, false));
        PLATFORM::ChartModel * chart = w->GetChartManager().GetCurrentChart();
        EXPECT_NE(nullptr, chart);
        auto * map = chart ? dynamic_cast<CMyColorGrid *>(ChartSeriesHelpers::GetDataSeries(*chart, 0)) : nullptr;
        if (map == nullptr)
            throw std::runtime_error("no colour map made");
        return *map;
    }

    /*! The contour chart the window makes of the fixture's field, chosen in
        the chart type dialog; null where none was made. */
    PLATFORM::ContourSeries * openContour(TChart2DForm *& w) { return openContour(w, fieldFile); }
    PLATFORM::ContourSeries * openContour(TChart2DForm *& w, const std::string & path) {
        w = makeWindow();
        runner.script([](PLATFORM::ModalForm & form) {
            auto & dialog = dynamic_cast<TChartTypeSelection &>(form);
            QTest::mouseClick(dialog.imageOf(5), Qt::LeftButton);
            QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
        });
        EXPECT_EQ(0, w->ShowFiles({ZBL::Path(path)}, false));
        PLATFORM::ChartModel * chart = w->GetChartManager().GetCurrentChart();
        return chart ? dynamic_cast<PLATFORM::ContourSeries *>(ChartSeriesHelpers::GetDataSeries(*chart, 0)) : nullptr;
    }

    /*! Edits the current chart's field series in the "Series Style..."
        dialog by \a edit, then OK. */
    void styleSeries(TChart2DForm & w, const std::function<void(TSeries3D_StyleDlg &)> & edit) {
        runner.script([edit](PLATFORM::ModalForm & form) {
            auto & dialog = dynamic_cast<TSeries3D_StyleDlg &>(form);
            edit(dialog);
            QTest::mouseClick(dialog.OkBtn, Qt::LeftButton);
        });
        w.Command("act_Series3DStyle")->trigger();
        EXPECT_EQ(0u, runner.pendingScripts());
    }

    std::string fieldFile = folder.str() + "/corner_field.out";
    std::string hillsFile = folder.str() + "/hills.out";
};

/*! The dark pixels (the level lines and texts) inside the plot. */
std::set<std::pair<int, int>> darkPixels(const Drawn & drawn) {
    const QRect plot = drawn.view.axisRect()->rect();
    std::set<std::pair<int, int>> dark;
    for (int y = plot.top() + 1; y < plot.bottom(); ++y)
        for (int x = plot.left() + 1; x < plot.right(); ++x) {
            const QColor c = drawn.image.pixelColor(x, y);
            if (c.red() < 80 && c.green() < 80 && c.blue() < 80)
                dark.emplace(x, y);
        }
    return dark;
}

/*! The pixels of \a a farther than \a reach (in x and y) from every pixel of \a b. */
int pixelsAwayFrom(const std::set<std::pair<int, int>> & a, const std::set<std::pair<int, int>> & b, int reach) {
    int away = 0;
    for (const auto & p : a) {
        bool near = false;
        for (int dx = -reach; dx <= reach && !near; ++dx)
            for (int dy = -reach; dy <= reach && !near; ++dy)
                near = b.count({p.first + dx, p.second + dy}) > 0;
        away += near ? 0 : 1;
    }
    return away;
}

/*! The white boxes of the level marks inside the plot: the bounds of each
    connected area of white pixels (the bands are coloured). */
std::vector<QRect> markBoxes(const Drawn & drawn) {
    const QRect plot = drawn.view.axisRect()->rect().adjusted(1, 1, -1, -1);
    std::vector<QRect> boxes;
    std::vector<char> seen(std::size_t(drawn.image.width() * drawn.image.height()), 0);
    const auto white = [&](int x, int y) {
        return plot.contains(x, y) && (drawn.image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
    };
    for (int y = plot.top(); y <= plot.bottom(); ++y)
        for (int x = plot.left(); x <= plot.right(); ++x) {
            if (!white(x, y) || seen[std::size_t(y * drawn.image.width() + x)])
                continue;
            QRect box;
            std::vector<QPoint> todo{QPoint(x, y)};
            seen[std::size_t(y * drawn.image.width() + x)] = 1;
            while (!todo.empty()) {
                const QPoint p = todo.back();
                todo.pop_back();
                box |= QRect(p, QSize(1, 1));
                for (const QPoint & n : {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)})
                    if (white(n.x(), n.y()) && !seen[std::size_t(n.y() * drawn.image.width() + n.x())]) {
                        seen[std::size_t(n.y() * drawn.image.width() + n.x())] = 1;
                        todo.push_back(n);
                    }
            }
            if (box.width() >= 8 && box.height() >= 8)
                boxes.push_back(box);
        }
    return boxes;
}

} // namespace

TEST_F(FieldChartPictureTest, ColourMapShowsTheGradientAndLeavesCellsWithoutElementsBlank) {
    TChart2DForm * w = nullptr;
    CMyColorGrid & map = openMap(w);
    PLATFORM::ChartModel & chart = *map.parentChart();
    ASSERT_TRUE(map.usePalette) << "the temperature palette is taken for a field in C";
    ASSERT_GE(map.palette.size(), 6u);
    Drawn drawn(chart);
    ASSERT_TRUE(chart.lastError().empty()) << chart.lastError();
    const double last = 24.0;      // the window shows the last time step

    // The axes span the centres of the outer cells, whose centres lie on the
    // plot's edges: the cells inside are checked at their centres.
    // Along the second row the value rises column by column: each cell
    // shows the colour of its own value, and the colours climb the palette.
    int previous = -1;
    for (int c = 1; c + 1 < int(COLUMNS.size()); ++c) {
        const PLATFORM::TColor shown = drawn.at(c, 1);
        EXPECT_EQ(map.valueColor(temperature(centreX(c), last)) & 0xFFFFFF, shown) << "column " << c;
        const int index = paletteIndex(map, shown);
        EXPECT_GT(index, previous) << "column " << c << " is not further along the palette than its left neighbour";
        previous = index;
    }
    // Down the left leg the value stays (the gradient runs along x).
    EXPECT_EQ(drawn.at(1, 1), drawn.at(1, 3));
    for (int r = 2; r <= 3; ++r)
        EXPECT_EQ(drawn.at(2, 1), drawn.at(2, r)) << "row " << r;
    // The room quarter and the hole show the background.
    for (int c = 3; c + 1 < int(COLUMNS.size()); ++c)
        for (int r = 2; r + 1 < int(ROWS.size()); ++r)
            EXPECT_EQ(PLATFORM::TColor(0xFFFFFF), drawn.at(c, r)) << "room cell " << c << ", " << r;
    EXPECT_EQ(PLATFORM::TColor(0xFFFFFF), drawn.at(HOLE_COLUMN, HOLE_ROW)) << "the hole";
    EXPECT_NE(PLATFORM::TColor(0xFFFFFF), drawn.at(HOLE_COLUMN, HOLE_ROW - 1));
    EXPECT_NE(PLATFORM::TColor(0xFFFFFF), drawn.at(HOLE_COLUMN, HOLE_ROW + 1));

    // The axes are titled from the field's coordinates and span its cells.
    EXPECT_FALSE(chart.axis(PLATFORM::AxisKind::Bottom).title.empty());
    EXPECT_FALSE(chart.axis(PLATFORM::AxisKind::Left).title.empty());
    w->modified = false;
}

TEST_F(FieldChartPictureTest, MarksVisibleOfTheSeriesStyleWritesTheLevelsOnTheirLines) {
    TChart2DForm * w = nullptr;
    PLATFORM::ContourSeries * contour = openContour(w);
    ASSERT_NE(nullptr, contour);
    PLATFORM::ChartModel & chart = *w->GetChartManager().GetCurrentChart();
    ASSERT_FALSE(contour->levelMarksVisible);
    // dark pixels of the plot: the level lines and, with marks, their texts
    const auto dark = [](const Drawn & drawn) {
        const QRect plot = drawn.view.axisRect()->rect();
        int n = 0;
        for (int y = plot.top() + 1; y < plot.bottom(); ++y)
            for (int x = plot.left() + 1; x < plot.right(); ++x) {
                const QColor c = drawn.image.pixelColor(x, y);
                n += c.red() < 80 && c.green() < 80 && c.blue() < 80;
            }
        return n;
    };
    int before = 0;
    {
        Drawn drawn(chart);
        before = dark(drawn);
    }
    runner.script([](PLATFORM::ModalForm & form) {
        auto & dialog = dynamic_cast<TSeries3D_StyleDlg &>(form);
        ASSERT_TRUE(dialog.chk_ContourMarks->isEnabled());
        EXPECT_FALSE(dialog.chk_ContourMarks->isChecked());
        dialog.chk_ContourMarks->click();
        QTest::mouseClick(dialog.OkBtn, Qt::LeftButton);
    });
    w->Command("act_Series3DStyle")->trigger();
    EXPECT_TRUE(contour->levelMarksVisible);
    Drawn drawn(chart);
    // each level crossing the field carries its value: a few digits of text
    std::size_t crossing = 0;
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (std::size_t p = 0; p < contour->count(); ++p)
        if (std::isfinite(contour->y(p))) {
            lo = std::min(lo, contour->y(p));
            hi = std::max(hi, contour->y(p));
        }
    for (std::size_t k = 0; k + 1 < contour->levels.size(); ++k)
        crossing += contour->levels[k].upToValue > lo && contour->levels[k].upToValue < hi;
    ASSERT_GT(crossing, 2u);
    EXPECT_GT(dark(drawn) - before, static_cast<int>(crossing) * 15) << "texts on " << crossing << " levels";
    w->modified = false;
}

TEST_F(FieldChartPictureTest, ContourBandsFollowTheGradientAndLeaveTheRoomBlank) {
    TChart2DForm * w = nullptr;
    PLATFORM::ContourSeries * contour = openContour(w);
    ASSERT_NE(nullptr, contour);
    PLATFORM::ChartModel & chart = *w->GetChartManager().GetCurrentChart();
    Drawn drawn(chart);
    ASSERT_FALSE(contour->levels.empty());
    const auto bandColour = [&](double v) {
        for (const PLATFORM::ContourLevel & l : contour->levels)
            if (v <= l.upToValue)
                return l.color & 0xFFFFFF;
        return contour->levels.back().color & 0xFFFFFF;
    };
    const auto pixel = [&](double x, double y) {
        const QRgb c = drawn.image.pixel(int(std::lround(drawn.view.xAxis->coordToPixel(x))),
                                         int(std::lround(drawn.view.yAxis->coordToPixel(y))));
        return PLATFORM::TColor(qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16));
    };
    // Half way between the centres of the top two rows, a quarter of the way
    // between neighbouring columns: the band of the value interpolated there.
    const double y = (centreY(0) + centreY(1)) / 2;
    std::vector<PLATFORM::TColor> seen;
    for (int c = 0; c + 1 < int(COLUMNS.size()); ++c) {
        const double x = centreX(c) + (centreX(c + 1) - centreX(c)) / 4;
        const PLATFORM::TColor colour = pixel(x, y);
        EXPECT_EQ(bandColour(temperature(x, 24.0)), colour) << "between columns " << c << " and " << c + 1;
        seen.push_back(colour);
    }
    EXPECT_GE(std::set<PLATFORM::TColor>(seen.begin(), seen.end()).size(), 4u) << "the bands follow the gradient";
    // (off the grid lines, which show where nothing is drawn)
    EXPECT_EQ(PLATFORM::TColor(0xFFFFFF), pixel(0.78, 0.33)) << "the room";
    EXPECT_EQ(PLATFORM::TColor(0xFFFFFF), pixel(0.18, 0.53)) << "the hole";
    w->modified = false;
}

TEST_F(FieldChartPictureTest, LegendSwitchedOnListsThePalettesColoursAndValues) {
    TChart2DForm * w = nullptr;
    CMyColorGrid & map = openMap(w);
    PLATFORM::ChartModel & chart = *map.parentChart();
    EXPECT_FALSE(chart.legend.visible) << "a field chart starts without legend";
    w->Command("act_ViewLegend")->trigger();
    ASSERT_TRUE(chart.legend.visible);
    EXPECT_EQ(2, chart.legend.style) << "the legend style of field charts: values";

    Drawn drawn(chart);
    const QRect legend = drawn.view.legendRect();
    ASSERT_FALSE(legend.isEmpty());
    // every palette step: its swatch in the legend and its value as text
    const std::vector<std::string> texts = drawn.view.legendTexts();
    ASSERT_EQ(map.palette.size(), texts.size());
    for (std::size_t i = 0; i < map.palette.size(); ++i) {
        const PLATFORM::PaletteEntry & step = map.palette[map.palette.size() - 1 - i];     // highest first
        EXPECT_EQ(PLATFORM::FormatFloat("#,##0.##", step.upToValue), texts[i]) << i;
        const QRgb swatch = qRgb(int(step.color & 0xFF), int((step.color >> 8) & 0xFF), int((step.color >> 16) & 0xFF));
        int found = 0;
        for (int y = legend.top(); y <= legend.bottom(); ++y)
            for (int x = legend.left(); x <= legend.right(); ++x)
                found += (drawn.image.pixel(x, y) & 0xFFFFFF) == (swatch & 0xFFFFFF);
        EXPECT_GE(found, 20) << "no swatch of step " << i << " in the legend";
    }
    // the text of the values is drawn: dark pixels right of the swatches
    int dark = 0;
    for (int y = legend.top(); y <= legend.bottom(); ++y)
        for (int x = legend.left(); x <= legend.right(); ++x)
            dark += qGray(drawn.image.pixel(x, y)) < 80;
    EXPECT_GT(dark, 40 * int(texts.size()));
    // The legend does not cover the map: the cells still show their values.
    EXPECT_FALSE(legend.intersects(drawn.view.axisRect()->rect()));
    EXPECT_EQ(map.valueColor(temperature(centreX(1), 24.0)) & 0xFFFFFF, drawn.at(1, 1));
    w->modified = false;
}

TEST_F(FieldChartPictureTest, TimeSteppingRecoloursTheMapAndKeepsItsAxes) {
    TChart2DForm * w = nullptr;
    CMyColorGrid & map = openMap(w);
    PLATFORM::ChartModel & chart = *map.parentChart();
    Drawn before(chart);
    const PLATFORM::ChartAxis bottom = chart.axis(PLATFORM::AxisKind::Bottom);
    const PLATFORM::ChartAxis left = chart.axis(PLATFORM::AxisKind::Left);
    const double x0 = before.view.xAxis->range().lower, x1 = before.view.xAxis->range().upper;
    const double y0 = before.view.yAxis->range().lower, y1 = before.view.yAxis->range().upper;

    Dim4DOutp & field = *w->GetDataManager().data4D(int(map.tag));
    ASSERT_TRUE(field.setTimeIndex(0));
    ASSERT_TRUE(w->GetDataManager().Refill3DSeries(chart, field.id()));
    Drawn after(chart);
    EXPECT_EQ(bottom.title, chart.axis(PLATFORM::AxisKind::Bottom).title);
    EXPECT_EQ(left.title, chart.axis(PLATFORM::AxisKind::Left).title);
    EXPECT_DOUBLE_EQ(x0, after.view.xAxis->range().lower);
    EXPECT_DOUBLE_EQ(x1, after.view.xAxis->range().upper);
    EXPECT_DOUBLE_EQ(y0, after.view.yAxis->range().lower);
    EXPECT_DOUBLE_EQ(y1, after.view.yAxis->range().upper);
    for (int c = 1; c + 1 < int(COLUMNS.size()); ++c)
        EXPECT_EQ(map.valueColor(temperature(centreX(c), 0.0)) & 0xFFFFFF, after.at(c, 1)) << "column " << c;
    EXPECT_EQ(PLATFORM::TColor(0xFFFFFF), after.at(4, 3)) << "the room stays blank";
    w->modified = false;
}

namespace {

/*! An hourly temperature over twenty years at one element, as a
    version-5 result file. */
void writeTwentyYears(const std::string & path) {
    const double pi = std::acos(-1.0);
    std::vector<double> hours;
    for (int h = 0; h < 20 * 8760; ++h)
        hours.push_back(h);
    chart_window_test::writeFieldResult(path, {0.1}, {1.0}, [](int, int) { return true; },
                                        [pi](double, double, double h) {
                                            return 10.0 + 8.0 * std::sin(2 * pi * h / 8760.0)
                                                   + 4.0 * std::sin(2 * pi * h / 24.0);
                                        },
                                        hours);
}

} // namespace

TEST_F(ChartWindowTest, TimeAxisLabelsOfTwentyYearsHourlyNeverTouch) {
    const std::string file = folder.str() + "/twenty_years.out";
    writeTwentyYears(file);
    TChart2DForm * w = makeWindow();
    ASSERT_EQ(0, w->ShowFiles({ZBL::Path(file)}, false));
    PLATFORM::ChartModel & chart = *w->GetChartManager().GetCurrentChart();
    ASSERT_EQ(20u * 8760u, chart.series(0).count());
    for (int width : {720, 480}) {
        PLATFORM::ChartView view;
        view.resize(width, 520);
        view.setViewport(QRect(0, 0, width, 520));
        view.setModel(&chart);
        const QImage image = view.toPixmap(width, 520).toImage().convertToFormat(QImage::Format_RGB32);
        const QCPAxis & axis = *view.xAxis;
        const QFontMetrics metrics(axis.tickLabelFont());
        struct Label {
            int left, right;
            std::string text;
        };
        std::vector<Label> shown;
        for (int i = 0; i < axis.tickVector().size(); ++i) {
            const QString text = axis.tickVectorLabels().value(i);
            if (text.isEmpty())
                continue;
            const double centre = axis.coordToPixel(axis.tickVector()[i]);
            if (centre < view.axisRect()->left() - 1 || centre > view.axisRect()->right() + 1)
                continue;
            const int half = metrics.horizontalAdvance(text) / 2 + 1;
            shown.push_back({int(std::lround(centre)) - half, int(std::lround(centre)) + half, text.toStdString()});
        }
        ASSERT_GE(shown.size(), 3u) << "a readable time axis shows several labels (" << width << " px)";
        // The labels are the general format of the axis position.
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                                [](const Label & l) { return l.text.find("E0") != std::string::npos; }));
        const int bandTop = view.axisRect()->bottom() + axis.tickLengthOut() + 1;
        const int bandBottom = std::min(image.height() - 1, bandTop + metrics.height() + axis.tickLabelPadding());
        for (std::size_t k = 1; k < shown.size(); ++k) {
            EXPECT_LT(shown[k - 1].right, shown[k].left)
                << "'" << shown[k - 1].text << "' touches '" << shown[k].text << "' (" << width << " px)";
            // and nothing is drawn between them
            for (int x = shown[k - 1].right + 1; x < shown[k].left; ++x)
                for (int y = bandTop; y <= bandBottom; ++y)
                    ASSERT_GT(qGray(image.pixel(x, y)), 160)
                        << "ink between '" << shown[k - 1].text << "' and '" << shown[k].text << "' at " << x << ", "
                        << y << " (" << width << " px)";
        }
    }
    w->modified = false;
}

TEST_F(FieldChartPictureTest, SmoothingOfTheSeriesStyleDrawsTheLevelLinesAsCurves) {
    TChart2DForm * w = nullptr;
    PLATFORM::ContourSeries * contour = openContour(w, hillsFile);
    ASSERT_NE(nullptr, contour);
    PLATFORM::ChartModel & chart = *w->GetChartManager().GetCurrentChart();
    const auto straight = darkPixels(Drawn(chart));
    ASSERT_GT(straight.size(), 500u);

    // "Smoothing" on, "Interpolation" off: curves that round the rings'
    // corners, near the straight lines but not on them
    styleSeries(*w, [](TSeries3D_StyleDlg & d) { d.chk_ContourSmoothing->click(); });
    ASSERT_TRUE(contour->smoothing && contour->smoothing->active);
    EXPECT_FALSE(contour->smoothing->interpolate);
    const auto approximating = darkPixels(Drawn(chart));
    EXPECT_GT(pixelsAwayFrom(approximating, straight, 0), 200) << "the lines are redrawn as curves";
    EXPECT_EQ(0, pixelsAwayFrom(approximating, straight, 8)) << "near the level lines";

    // "Interpolation" on: curves through the lines' points, another picture
    styleSeries(*w, [](TSeries3D_StyleDlg & d) {
        ASSERT_TRUE(d.chk_ContourSmoothInterpol->isVisible() || !d.isVisible());
        d.chk_ContourSmoothInterpol->click();
    });
    EXPECT_TRUE(contour->smoothing->interpolate);
    const auto interpolating = darkPixels(Drawn(chart));
    EXPECT_GT(pixelsAwayFrom(interpolating, approximating, 0), 100);
    EXPECT_EQ(0, pixelsAwayFrom(interpolating, straight, 8));
    // through the points: on the row through the hills' tops every level
    // line crosses at one of its points (a ring's corner on the grid's
    // row), where the interpolating curve crosses too and the
    // approximating one, cutting the corner, does not
    const auto crossings = [&](const Drawn & drawn) {
        std::set<int> xs;
        const int row = int(std::lround(drawn.view.yAxis->coordToPixel(0.45)));
        for (const auto & p : darkPixels(drawn))
            if (p.second == row)
                xs.insert(p.first);
        return xs;
    };
    const auto missed = [](const std::set<int> & a, const std::set<int> & b) {
        int n = 0;
        for (int x : a)
            n += b.count(x - 1) + b.count(x) + b.count(x + 1) == 0 ? 1 : 0;
        return n;
    };
    styleSeries(*w, [](TSeries3D_StyleDlg & d) { d.chk_ContourSmoothing->click(); });
    const std::set<int> straightRow = crossings(Drawn(chart));
    styleSeries(*w, [](TSeries3D_StyleDlg & d) { d.chk_ContourSmoothing->click(); });
    const std::set<int> interpolatingRow = crossings(Drawn(chart));
    styleSeries(*w, [](TSeries3D_StyleDlg & d) { d.chk_ContourSmoothInterpol->click(); });
    EXPECT_FALSE(contour->smoothing->interpolate);
    const std::set<int> approximatingRow = crossings(Drawn(chart));
    ASSERT_GT(straightRow.size(), 20u);
    EXPECT_LE(missed(straightRow, interpolatingRow), int(straightRow.size() / 10));
    EXPECT_GT(missed(straightRow, approximatingRow), int(straightRow.size() / 3));
    styleSeries(*w, [](TSeries3D_StyleDlg & d) { d.chk_ContourSmoothInterpol->click(); });

    // "Smoothing" off again: the straight lines
    styleSeries(*w, [](TSeries3D_StyleDlg & d) { d.chk_ContourSmoothing->click(); });
    EXPECT_EQ(straight, darkPixels(Drawn(chart)));
    w->modified = false;
}

TEST_F(FieldChartPictureTest, MarkDensityMarginAndAtSegmentPlaceTheLevelLabels) {
    TChart2DForm * w = nullptr;
    PLATFORM::ContourSeries * contour = openContour(w, hillsFile);
    ASSERT_NE(nullptr, contour);
    PLATFORM::ChartModel & chart = *w->GetChartManager().GetCurrentChart();
    // three levels: two level lines, each two rings (one round each hill)
    styleSeries(*w, [](TSeries3D_StyleDlg & d) {
        d.PalLevelSpin->setValue(3);
        d.chk_ContourMarks->click();
    });
    ASSERT_EQ(3, contour->numLevels);
    ASSERT_TRUE(contour->levelMarksVisible);
    const std::vector<QRect> perLevel = markBoxes(Drawn(chart));
    EXPECT_EQ(2u, perLevel.size()) << "one label per level";

    styleSeries(*w, [](TSeries3D_StyleDlg & d) { d.chk_ContMarksAtSegment->click(); });
    EXPECT_TRUE(contour->levelMarks.atSegments);
    EXPECT_EQ(4u, markBoxes(Drawn(chart)).size()) << "one label per ring";

    styleSeries(*w, [](TSeries3D_StyleDlg & d) { d.spedt_ContourMarksDensity->setValue(100); });
    EXPECT_EQ(100, contour->levelMarks.density);
    const std::size_t dense = markBoxes(Drawn(chart)).size();
    EXPECT_GE(dense, 12u) << "labels all along the rings";
    styleSeries(*w, [](TSeries3D_StyleDlg & d) { d.spedt_ContourMarksDensity->setValue(60); });
    const std::size_t sparser = markBoxes(Drawn(chart)).size();
    EXPECT_LT(sparser, dense);
    EXPECT_GE(sparser, 4u);

    // the margin: free room around each text, the line broken there
    styleSeries(*w, [](TSeries3D_StyleDlg & d) {
        d.spedt_ContourMarksDensity->setValue(0);
        d.chk_ContMarksAtSegment->click();
        d.spedt_ContourMarksMargins->setValue(10);
    });
    EXPECT_EQ(10, contour->levelMarks.margin);
    const std::vector<QRect> margined = markBoxes(Drawn(chart));
    ASSERT_EQ(2u, margined.size());
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(perLevel[i].width() + 20, margined[i].width(), 2) << "label " << i;
        EXPECT_NEAR(perLevel[i].height() + 20, margined[i].height(), 2) << "label " << i;
    }
    w->modified = false;
}

TEST_F(FieldChartPictureTest, EveryTickOfThe3DAxesKeepsItsLabelInSmallWindows) {
    // a field 0.36 m wide: its bottom labels crowd a small window's box
    const std::string narrow = folder.str() + "/narrow.out";
    writeFieldOf(narrow, std::vector<double>(12, 0.03), std::vector<double>(6, 0.05), [](int, int) { return true; },
                 [](double x, double y, double t) { return 20 + 10 * x + y + t / 24; });
    for (int type : {4, 6}) {              // surface, colour map
        for (const QSize size : {QSize(640, 480), QSize(700, 500), QSize(800, 600), QSize(1024, 768),
                                 QSize(1600, 1000)}) {
            const std::string where = "chart type " + std::to_string(type) + " in "
                                      + std::to_string(size.width()) + " x " + std::to_string(size.height());
            TChart2DForm * w = makeWindow();
            runner.script([type](PLATFORM::ModalForm & form) {
                auto & dialog = dynamic_cast<TChartTypeSelection &>(form);
                QTest::mouseClick(dialog.imageOf(type), Qt::LeftButton);
                QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
            });
            ASSERT_EQ(0, w->ShowFiles({ZBL::Path(narrow)}, false));
            w->show();
            w->resize(size);
            QApplication::processEvents();
            w->Command("View3DMainItem")->trigger();
            PLATFORM::ChartModel & chart = *w->GetChartManager().GetCurrentChart();
            ASSERT_TRUE(chart.view3D.view3D);
            PLATFORM::ChartView & view = *w->ViewOf(&chart);
            view.replot();
            QApplication::processEvents();
            const QImage image = view.toPixmap().toImage().convertToFormat(QImage::Format_RGB32);
            bool bottom = false;
            for (const auto & axis : view.layer3D()->hits().axes) {
                if (axis.kind == PLATFORM::AxisKind::Bottom) {
                    bottom = true;
                    // the tick marks drawn below the edge (in the grey ticks
                    // pen), each with its label
                    const QLineF edge = axis.line;
                    int marks = 0;
                    bool inMark = false;
                    for (int x = int(std::ceil(std::min(edge.x1(), edge.x2()))) + 1;
                         x < int(std::max(edge.x1(), edge.x2())) - 1; ++x) {
                        const double y = edge.y1() + (edge.y2() - edge.y1()) * (x - edge.x1()) / (edge.x2() - edge.x1());
                        const QColor c = image.pixelColor(x, int(std::lround(y)) + 3);
                        const bool mark = std::abs(c.red() - 128) < 30 && c.red() == c.green() && c.green() == c.blue();
                        marks += mark && !inMark ? 1 : 0;
                        inMark = mark;
                    }
                    EXPECT_EQ(int(axis.labelRects.size()), marks) << where << ": tick marks without labels";
                }
                // every tick drawn has its label, the labels apart, at one step
                ASSERT_EQ(axis.tickValues.size(), axis.labelRects.size());
                // (the depth axis is short: its ends at least)
                EXPECT_GE(axis.tickValues.size(), axis.kind == PLATFORM::AxisKind::Depth ? 2u : 3u)
                    << where << ", axis " << int(axis.kind);
                for (std::size_t i = 1; i < axis.labelRects.size(); ++i)
                    EXPECT_FALSE(axis.labelRects[i - 1].intersects(axis.labelRects[i])) << where;
                for (std::size_t i = 2; i < axis.tickValues.size(); ++i)
                    EXPECT_NEAR(axis.tickValues[1] - axis.tickValues[0], axis.tickValues[i] - axis.tickValues[i - 1],
                                1e-9) << where << ", axis " << int(axis.kind);
                // the labelled ticks span the box: none of the step left out at its ends
                const PLATFORM::ChartBox3D & box = view.layer3D()->box();
                if (axis.kind == PLATFORM::AxisKind::Bottom && axis.tickValues.size() > 1) {
                    const double step = axis.tickValues[1] - axis.tickValues[0];
                    EXPECT_GE(axis.tickValues.front(), box.xMin - 1e-9) << where;
                    EXPECT_LT(axis.tickValues.front(), box.xMin + step) << where;
                    EXPECT_LE(axis.tickValues.back(), box.xMax + 1e-9) << where;
                    EXPECT_GT(axis.tickValues.back(), box.xMax - step) << where;
                }
            }
            EXPECT_TRUE(bottom) << where;
            w->modified = false;
            delete w;
        }
    }
}


TEST_F(FieldChartPictureTest, ColourMapOfAFineFieldDrawsEveryCellInItsColour) {
    // cells of 3 cm by 5 cm: coordinates that no rounding to whole numbers
    // tells apart, 12 columns and 6 rows, the value rising along both
    const std::vector<double> columns(12, 0.03), rows(6, 0.05);
    const auto value = [](double x, double y, double t) { return 20 + 40 * x + 20 * y + t / 24; };
    const std::string fine = folder.str() + "/fine.out";
    writeFieldOf(fine, columns, rows, [](int, int) { return true; }, value);
    TChart2DForm * w = makeWindow();
    chooseColourMap(runner);
    ASSERT_EQ(0, w->ShowFiles({ZBL::Path(fine)}, false));
    QApplication::processEvents();
    PLATFORM::ChartModel & chart = *w->GetChartManager().GetCurrentChart();
    auto * map = dynamic_cast<CMyColorGrid *>(ChartSeriesHelpers::GetDataSeries(chart, 0));
    ASSERT_NE(nullptr, map);
    EXPECT_TRUE(boxes.calls.empty()) << "a box while the chart was made: " << boxes.calls.front().text;
    Drawn drawn(chart);
    QApplication::processEvents();
    EXPECT_TRUE(chart.lastError().empty()) << chart.lastError();
    EXPECT_TRUE(boxes.calls.empty()) << boxes.calls.front().text;

    // every cell at its centre, the outer ones (whose centres lie on the
    // plot's edges) an eighth of a cell further in, still in the cell's
    // middle third, which shows its own colour unblended
    std::set<PLATFORM::TColor> seen;
    for (int c = 0; c < 12; ++c)
        for (int r = 0; r < 6; ++r) {
            const double x = 0.015 + 0.03 * c, y = 0.275 - 0.05 * r;
            const double px = x + (c == 0 ? 0.00375 : c == 11 ? -0.00375 : 0.0);
            const double py = y + (r == 0 ? -0.00625 : r == 5 ? 0.00625 : 0.0);
            const QRgb shown = drawn.image.pixel(int(std::lround(drawn.view.xAxis->coordToPixel(px))),
                                                 int(std::lround(drawn.view.yAxis->coordToPixel(py))));
            const PLATFORM::TColor colour(qRed(shown) | (qGreen(shown) << 8) | (qBlue(shown) << 16));
            EXPECT_EQ(map->valueColor(value(x, y, 24.0)) & 0xFFFFFF, colour) << "cell " << c << ", " << r;
            seen.insert(colour);
        }
    EXPECT_GE(seen.size(), 5u) << "the map shows the rise of the values";
    EXPECT_EQ(0u, seen.count(0xFFFFFF)) << "no cell left blank";
    w->modified = false;
}

TEST_F(FieldChartPictureTest, AColourMapThatCannotBeDrawnSaysSoInAnErrorBox) {
    // one row of cells at a single time: shown over time and x, the map
    // has a single column, without a neighbour to give it its width
    const std::string flat = folder.str() + "/flat.out";
    chart_window_test::writeFieldResult(flat, std::vector<double>(12, 0.03), {0.05}, [](int, int) { return true; },
                                        [](double x, double, double) { return 20 + 40 * x; }, {0.0});
    boxes.answer(PLATFORM::mrOk);
    TChart2DForm * w = makeWindow();
    chooseColourMap(runner);
    ASSERT_EQ(0, w->ShowFiles({ZBL::Path(flat)}, false));
    w->show();
    QApplication::processEvents();
    ASSERT_EQ(1u, boxes.calls.size());
    EXPECT_EQ(PLATFORM::MsgDlgType::Error, boxes.calls[0].type);
    EXPECT_EQ(PLATFORM::mbOK, boxes.calls[0].buttons);
    EXPECT_EQ("Error while creaing internal vector for ColorGrid.\n"
              "X-Value out of range in CMyCustom3DGridSeries::GetGridIndex", boxes.calls[0].text);
    EXPECT_TRUE(boxes.unscripted.empty());
    w->modified = false;
}
