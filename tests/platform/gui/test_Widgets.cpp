// Widgets of the GUI platform layer offscreen: the chart model and view
// with picture export, the string grid base, rich text and window pictures.

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <QImage>
#include <QSet>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "base/Exception.h"
#include "platform/NumberText.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/Printers.h"
#include "platform/gui/RichDocument.h"
#include "platform/gui/RichTextView.h"
#include "platform/gui/StringGrid.h"
#include "platform/gui/WindowCapture.h"
#include "tests/support/GuiTestApplication.h"
#include "tests/support/TempFolder.h"

using namespace PLATFORM;
using test_support::TempFolder;
using test_support::readFile;

namespace {


/*! Labels only at powers of ten, as the material charts show them. */
std::string decadeLabel(double value) {
    // The logarithm of a power of ten may miss its whole number by a rounding error, so the
    // distance to the nearest whole number is compared with 1e-9. 100 gives 2 and the text "100",
    // while 2 gives 0.301 and an empty string, which leaves the tick unlabelled. Zero and negative
    // values give NaN in the comparison and so an empty string too.
    const double e = std::log10(value);
    return std::fabs(e - std::round(e)) < 1e-9 ? FloatToStr(value) : std::string();
}

} // namespace

// Builds two series with different point orders on different vertical axes, then checks which of
// them each axis range is taken from, first with both active and then with one switched off.
TEST(ChartModel, SeriesKeepOrderTagAndSizeTheirAxes) {
    ChartModel chart;
    LineSeries & line = chart.addSeries("line");
    line.tag = 42;
    // The points go in as x = 0, 10, 5 and come back sorted by x, each y moving with its x. This
    // is the order a series has unless xOrder is changed.
    line.addXY(0, 1);
    line.addXY(10, 5);
    line.addXY(5, 3);
    EXPECT_EQ((std::vector<double>{ 0, 5, 10 }), line.xValues());
    EXPECT_EQ((std::vector<double>{ 1, 3, 5 }), line.yValues());
    LineSeries & unordered = chart.addSeries("unordered");
    // ValueOrder::None keeps the order of insertion. With the right axis assigned, the y values -3
    // to -1 must not pull down the minimum of the left axis.
    unordered.xOrder = ValueOrder::None;
    unordered.vertAxis = AxisKind::Right;
    for (double x : { 3.0, 1.0, 2.0 })
        unordered.addXY(x, -x);
    chart.adjustMaxMin();
    // The left range only has to enclose the values 1 to 5, whereas the right minimum and the
    // bottom maximum are expected exactly. The bottom axis serves both series, so its 10 comes
    // from the sorted one.
    EXPECT_LE(chart.axis(AxisKind::Left).minimum, 1.0);
    EXPECT_GE(chart.axis(AxisKind::Left).maximum, 5.0);
    EXPECT_EQ(-3.0, chart.axis(AxisKind::Right).minimum);
    EXPECT_EQ(10.0, chart.axis(AxisKind::Bottom).maximum);
    EXPECT_EQ(42, chart.series(0).tag);

    // The limits are passed in the wrong order on purpose: setMinMax has to store -2 as the
    // minimum and 7 as the maximum.
    chart.axis(AxisKind::Left).setMinMax(7, -2);
    // Without this series no active one is left on the left axis, so adjustMaxMin must keep the
    // range -2 to 7 set by hand instead of resetting it.
    line.active = false;
    chart.adjustMaxMin();
    EXPECT_EQ(-2.0, chart.axis(AxisKind::Left).minimum);
    EXPECT_EQ(7.0, chart.axis(AxisKind::Left).maximum);
    EXPECT_EQ(3.0, chart.axis(AxisKind::Bottom).maximum);     // only the active series

    // The optional decimal of the mask vanishes for a whole number together with its point. The
    // left axis has no mask set and shows 0.3 in the general format.
    chart.axis(AxisKind::Bottom).labelMask = "##0.#";
    EXPECT_EQ("10", chart.axis(AxisKind::Bottom).label(10.0));
    EXPECT_EQ("0.3", chart.axis(AxisKind::Left).label(0.3));
}

// Sets up the model completely before the view sees it, then compares the plot's curves, axes and
// labels with the model, and at last reads back the exported pictures.
TEST(ChartView, ShowsTheModelHeadlessAndExportsPictures) {
    ChartModel chart;
    chart.title.text = { "Moisture" };
    ChartAxis & left = chart.axis(AxisKind::Left);
    left.logarithmic = true;
    left.labelCallback = decadeLabel;
    left.title = "kg/m3";
    LineSeries & a = chart.addSeries("a");
    a.pen.color = clRed;
    // The y values are 1, 10, 100 and 1000, so the logarithmic axis must run over exactly three
    // decades. The second series, with 2 to 6, lies inside that range.
    for (double x : { 0.0, 1.0, 2.0, 3.0 })
        a.addXY(x, std::pow(10.0, x));
    LineSeries & b = chart.addSeries("b");
    // The x values 3, 1, 2 run backwards once. The curve must draw them in this order, which is
    // why its keys are compared unsorted further down.
    b.xOrder = ValueOrder::None;
    b.pointer.visible = true;
    for (double x : { 3.0, 1.0, 2.0 })
        b.addXY(x, 2 * x);

    ChartView view;
    view.resize(500, 400);
    view.setModel(&chart);
    EXPECT_EQ("Moisture", view.shownTitle());
    QCPCurve * curve = view.curveOf(1);
    // An assertion rather than an expectation, because the next lines dereference the pointer.
    ASSERT_NE(nullptr, curve);
    std::vector<double> xs;
    for (auto it = curve->data()->constBegin(); it != curve->data()->constEnd(); ++it)
        xs.push_back(it->key);
    EXPECT_EQ((std::vector<double>{ 3, 1, 2 }), xs);
    EXPECT_EQ(QCPAxis::stLogarithmic, view.plotAxis(AxisKind::Left)->scaleType());
    EXPECT_DOUBLE_EQ(1.0, view.plotAxis(AxisKind::Left)->range().lower);
    EXPECT_DOUBLE_EQ(1000.0, view.plotAxis(AxisKind::Left)->range().upper);
    EXPECT_DOUBLE_EQ(3.0, view.plotAxis(AxisKind::Bottom)->range().upper);
    const std::vector<std::string> labels = view.tickLabels(AxisKind::Left);
    ASSERT_FALSE(labels.empty());
    // Ticks between the decades may exist but carry an empty text. As a row of empty labels alone
    // would pass this loop, the search for "10" afterwards proves that a decade really is
    // labelled.
    for (const std::string & l : labels)
        EXPECT_TRUE(l.empty() || l == "1" || l == "10" || l == "100" || l == "1000") << l;
    EXPECT_NE(labels.end(), std::find(labels.begin(), labels.end(), "10"));
    EXPECT_EQ("", decadeLabel(2.0));

    // A model change redraws the view.
    a.active = false;
    // The flag is set directly on the series, and changed() then tells the view. The series stays
    // in the model under index 0, but has no curve while it is inactive.
    chart.changed();
    EXPECT_EQ(nullptr, view.curveOf(0));

    TempFolder folder("chart");
    // Width and height are given here and must be met exactly in pixels. The exports below leave
    // them out and are checked only for their content.
    view.exportPicture(folder.file("c.png"), ChartPictureFormat::PNG, 320, 240);
    const QImage png(QString::fromStdString(folder.file("c.png")));
    EXPECT_EQ(QSize(320, 240), png.size());
    view.exportPicture(folder.file("c.jpg"), ChartPictureFormat::JPEG);
    EXPECT_FALSE(QImage(QString::fromStdString(folder.file("c.jpg"))).isNull());
    view.exportPicture(folder.file("c.bmp"), ChartPictureFormat::BMP);
    // BMP and PDF files are recognised by their first bytes, so no reader for the format is
    // needed.
    EXPECT_EQ("BM", readFile(folder.file("c.bmp")).substr(0, 2));
    view.exportPicture(folder.file("c.pdf"), ChartPictureFormat::PDF);
    EXPECT_EQ("%PDF", readFile(folder.file("c.pdf")).substr(0, 4));
    view.exportPicture(folder.file("c.svg"), ChartPictureFormat::SVG);
    const std::string svg = readFile(folder.file("c.svg"));
    EXPECT_NE(std::string::npos, svg.find("<svg"));
    // The title is searched as plain characters, so the SVG export has to write text as text and
    // not as drawn outlines.
    EXPECT_NE(std::string::npos, svg.find("Moisture"));
    // The folder does not exist. The export must report this by an exception and not return as if
    // the picture had been written.
    EXPECT_THROW(view.exportPicture(folder.file("no/such/c.png"), ChartPictureFormat::PNG), ZBL::Exception);
}

TEST(ChartView, AnAxisIncrementIsTheSmallestStepBetweenLabels) {
    // An increment chosen for a narrow range stays readable when the range
    // grows (labels at a multiple of it); a fitting one is kept as it is.
    struct Case { double lo, hi, increment; bool kept; };
    // A step of 0.5 on 0 to 30 would need 61 ticks and has to be widened. Steps of 10 on 0 to 100
    // and of 0.5 on 7.5 to 12 need 11 and 10 ticks, which fit, so they stay.
    for (const Case & c : { Case{ 0, 30, 0.5, false }, Case{ 0, 100, 10, true }, Case{ 7.5, 12, 0.5, true } }) {
        ChartModel chart;
        LineSeries & line = chart.addSeriesOf<LineSeries>();
        line.addXY(c.lo, 1);
        line.addXY(c.hi, 2);
        ChartAxis & axis = chart.axis(AxisKind::Bottom);
        axis.automatic = false;
        axis.setMinMax(c.lo, c.hi);
        axis.increment = c.increment;
        ChartView view;
        view.resize(600, 400);
        view.setModel(&chart);
        // The plot computes its tick vector while it is drawn, so the ticks are read only after a
        // replot.
        view.replot();
        const QVector<double> ticks = view.plotAxis(AxisKind::Bottom)->tickVector();
        // Two ticks are needed to measure a step, and without them the index access below would
        // run past the end.
        ASSERT_GE(ticks.size(), 2) << c.hi;
        const double step = ticks[1] - ticks[0];
        // The step must be a whole multiple of the increment: a step of 2 with an increment of 0.5
        // gives 4, while a step of 1.25 would give 2.5 and fail.
        const double multiple = step / c.increment;
        EXPECT_NEAR(std::round(multiple), multiple, 1e-9) << c.lo << ".." << c.hi;
        EXPECT_LE(ticks.size(), 16) << c.lo << ".." << c.hi;
        if (c.kept)
            EXPECT_NEAR(c.increment, step, 1e-9) << c.lo << ".." << c.hi;
        else
            EXPECT_GT(step, c.increment) << c.lo << ".." << c.hi;
    }
}

// Combines every mask with every range and checks the visible labels for number, difference,
// length and value, so a format that suits one range cannot spoil another unnoticed.
TEST(ChartView, AxisLabelsTellTheTicksApartOnEveryRange) {
    // A label format made for ordinary values ("##0.#" for temperatures)
    // gave one text to every tick of a nearly constant profile ("20 20 20
    // 20"), zeros below 1e-30 and thirty-digit texts near 1e30.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Range { double lo, hi; bool logarithmic; };
    // The ranges cover nearly constant and fully constant values, a change of sign, very large and
    // very small numbers, a logarithmic axis, and limits that are NaN. With "##0.#", all ticks
    // between 19.9999 and 20.0001 would read "20".
    const Range ranges[] = { { 19.9999, 20.0001, false }, { 20, 20, false },        { -3e-6, 2e-6, false },
                             { 0, 1e30, false },          { 1e30, 1e30, false },    { 1e30, 1.0000001e30, false },
                             { 0, 1e-30, false },         { 1e-30, 1e-30, false },  { -1e-30, 1e-30, false },
                             { 1e17, 3e17, false },       { 1e-30, 1e-25, true },   { nan, nan, false },
                             { nan, 5, false } };
    for (const char * mask : { "##0.#", "0.##", "##.##", "" }) {
        for (const Range & r : ranges) {
            ChartModel chart;
            LineSeries & line = chart.addSeriesOf<LineSeries>();
            // A NaN limit is replaced by 1 in the data, so the NaN reaches the view through the
            // axis limits alone.
            line.addXY(0, std::isnan(r.lo) ? 1 : r.lo);
            line.addXY(1, std::isnan(r.hi) ? 1 : r.hi);
            ChartAxis & axis = chart.axis(AxisKind::Left);
            axis.labelMask = mask;
            axis.logarithmic = r.logarithmic;
            axis.setMinMax(r.lo, r.hi);
            ChartView view;
            view.resize(500, 400);
            view.setModel(&chart);
            view.replot();
            const QCPAxis & plotted = *view.plotAxis(AxisKind::Left);
            const QVector<double> ticks = plotted.tickVector();
            const QVector<QString> labels = plotted.tickVectorLabels();
            QStringList shown;
            for (const QString & text : labels)
                if (!text.isEmpty())
                    shown << text;
            const std::string where = std::string("mask \"") + mask + "\" on " + FloatToStr(r.lo) + ".."
                                      + FloatToStr(r.hi) + ": " + shown.join(" | ").toStdString();
            // Two labels are required even where both limits are equal, so the view has to show
            // more than the single value. For NaN limits no number of labels is demanded, but
            // those shown must pass the checks below.
            if (std::isfinite(r.lo) && std::isfinite(r.hi))
                EXPECT_GE(shown.size(), 2) << where;
            // The set drops repeated texts, so equal sizes mean that all labels differ. "20",
            // "20", "20.1" would give 3 against 2.
            EXPECT_EQ(shown.size(), static_cast<int>(QSet<QString>(shown.begin(), shown.end()).size())) << where;
            for (const QString & text : shown) {
                EXPECT_LE(text.size(), 14) << where;
                EXPECT_FALSE(text.contains("nan", Qt::CaseInsensitive) || text.contains("inf", Qt::CaseInsensitive))
                    << where;
            }
            // each label reads as its tick's value to the step's precision
            for (int i = 0; i + 1 < ticks.size() && i < labels.size(); ++i) {
                // An empty label is allowed and has no number to read back.
                if (labels[i].isEmpty())
                    continue;
                bool ok = false;
                const double read = labels[i].toDouble(&ok);
                ASSERT_TRUE(ok) << where;
                // A label may be off by at most half the distance to the next tick, since beyond
                // that it would lie closer to its neighbour. The loop stops before the last tick
                // because that one has no next tick to measure against.
                EXPECT_NEAR(ticks[i], read, std::fabs(ticks[i + 1] - ticks[i]) / 2) << where;
            }
        }
    }
}

TEST(ChartView, LetsGoOfADestroyedModel) {
    // The view is declared outside the block so that it outlives the model it shows.
    ChartView view;
    {
        ChartModel chart;
        chart.addSeries().addXY(1, 1);
        view.setModel(&chart);
        EXPECT_NE(nullptr, view.curveOf(0));
    }
    // By now the model is destroyed. The refresh must not reach into it, and the view must report
    // that it has no model.
    view.refresh();
    EXPECT_EQ(nullptr, view.model());
}

TEST(Printers, ThePdfPrinterIsAlwaysOffered) {
    const std::vector<std::string> names = QtPrinters().printerNames();
    ASSERT_FALSE(names.empty());
    // The PDF printer comes last, after whatever printers the system has. On a machine without
    // printers it is the only name, so this holds there too.
    EXPECT_EQ(Printers::PDF_PRINTER, names.back());
    // A fixed list is handed out as it is, without the PDF entry being added.
    EXPECT_TRUE(FixedPrinters({}).printerNames().empty());
}

TEST(RichDocument, StoredFormRoundTripsAndForeignBytesAreRefused) {
    RichDocument doc;
    doc.setHtml("<p>Plain <b>bold</b> &auml;</p>");
    const std::string bytes = doc.toBytes();
    // The stored form starts with a four-byte mark, by which fromBytes can tell its own data from
    // foreign bytes.
    EXPECT_EQ("QTD1", bytes.substr(0, 4));
    RichDocument back;
    EXPECT_TRUE(back.fromBytes(bytes));
    EXPECT_EQ("Plain bold \xC3\xA4", back.plainText());
    // Foreign bytes are refused by the return value alone. The document must keep its former
    // content, which the repeated comparison checks.
    EXPECT_FALSE(back.fromBytes("TPF0xxxx"));
    EXPECT_EQ("Plain bold \xC3\xA4", back.plainText());
    // The width is prescribed and the height follows from the text. As the height depends on the
    // installed font, only a small lower limit is tested.
    const QImage image = back.render(200);
    EXPECT_EQ(200, image.width());
    EXPECT_GT(image.height(), 5);

    RichTextView view;
    view.showDocument(back);
    EXPECT_EQ("Plain bold \xC3\xA4", view.toPlainText().toStdString());
}

namespace {
class RecordingGrid : public StringGrid {
public:
    std::vector<PostedMessage> messages;
    // The copy is taken before the base class handles the message, so it holds the values as they
    // arrived. The call of the base class is needed to keep the grid's own reaction.
    void WndProc(PostedMessage & m) override { messages.push_back(m); StringGrid::WndProc(m); }
};
} // namespace

TEST(StringGrid, CellsDrawingAndScrollMessages) {
    RecordingGrid grid;
    EXPECT_EQ(5, grid.ColCount());
    EXPECT_EQ(1, grid.FixedCols());
    EXPECT_EQ(StringGrid::DEFAULT_OPTIONS, grid.Options());
    grid.SetCells(2, 3, "x");
    EXPECT_EQ("x", grid.Cells(2, 3));
    EXPECT_EQ("", grid.Cells(3, 3));
    grid.SetCells(9, 9, "outside");          // ignored
    grid.SetFixedRows(5);                     // would leave no other row: refused
    EXPECT_EQ(1, grid.FixedRows());

    // A hundred rows in a height of 150 pixels give the vertical scroll bar a range, without which
    // the page step at the end would have nowhere to go.
    grid.SetRowCount(100);
    grid.resize(300, 150);
    grid.show();
    // The cell positions and the focus state are checked on a window that is really shown, so the
    // test waits for it and stops if it does not appear.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    int col = 0, row = 0;
    // The centre of a cell is turned back into its column and row, which checks CellRect and
    // MouseToCell against each other.
    const QPoint centre = grid.CellRect(2, 3).center();
    grid.MouseToCell(centre.x(), centre.y(), col, row);
    EXPECT_EQ(2, col);
    EXPECT_EQ(3, row);
    grid.MouseToCell(-5, -5, col, row);
    EXPECT_EQ(-1, col);

    std::vector<int> states(16, 0);
    // The handler receives the column before the row. It notes the state of two cells only: one in
    // the fixed column and the one that becomes current.
    grid.OnDrawCell = [&](StringGrid &, int c, int r, const QRect &, int state) {
        if (c == 0 && r == 2) states[0] = state;
        if (c == 2 && r == 3) states[1] = state;
    };
    // This call takes the row first, unlike the grid's own methods, so it selects column 2 in row
    // 3, the cell noted in states[1].
    grid.setCurrentCell(3, 2);
    // Grabbing the widget paints it at once, so the handler has run before the states are
    // compared.
    grid.grab();
    EXPECT_EQ(StringGrid::gdFixed, states[0]);
    EXPECT_EQ(StringGrid::gdSelected | StringGrid::gdFocused, states[1]);

    // Events still waiting are delivered first, so that the last recorded message is the one
    // caused by the page step.
    QCoreApplication::processEvents();
    grid.verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    ASSERT_FALSE(grid.messages.empty());
    EXPECT_EQ(StringGrid::WM_VSCROLL, grid.messages.back().message);
    EXPECT_EQ(static_cast<std::uintptr_t>(StringGrid::SB_PAGEDOWN), grid.messages.back().wParam);
}

TEST(WindowCapture, WritesAPngOfAWindow) {
    TempFolder folder("capture");
    RichDocument doc;
    doc.setPlainText("picture");
    RichTextView view;
    view.setObjectName("View");
    view.showDocument(doc);
    view.resize(120, 80);
    saveWindowPng(view, folder.file("v.png"));
    // The picture must have the size of the window, 120 by 80 pixels, with no frame or scaling
    // added.
    EXPECT_EQ(QSize(120, 80), QImage(QString::fromStdString(folder.file("v.png"))).size());
    EXPECT_THROW(saveWindowPng(view, folder.file("none/v.png")), ZBL::Exception);
}
