// Pictures of the chart model's drawing, written as PNG files into the
// folder given on the command line: the pen-style list, the pointer
// symbols, and a chart with an arrow and two text objects.

#include <cmath>
#include <cstdio>
#include <string>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>

#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/QPainterSurface.h"
#include "platform/gui/RichDocument.h"
#include "post_processor/chart_model/FixedPenList.h"
#include "post_processor/chart_model/PenStyleFunctions.h"
#include "post_processor/chart_model/TArrowLines.h"
#include "post_processor/chart_model/TRVTField.h"
#include "tests/post_processor/pictures/PostProcessorPictures.h"
#include "tests/support/ChartPictures.h"

using namespace PLATFORM;

namespace {

// Draws three pictures into in-memory images, saves them as PNG and then counts pixels in the same
// images to prove that something was drawn. Each drawing function fills its own QImage, paints
// through a QPainterSurface and returns the image by value, so the pictures share no state. The
// checks repeat the drawing code's geometry: rows 18 pixels high, symbols 36 pixels apart from x =
// 6, and the places of the arrow and the framed text. Move one of these and its check must move
// with it.
bool save(const QImage & image, const QString & folder, const char * name) {
    const QString path = folder + "/" + name;
    // Qt picks the file format from the name's suffix and does not create missing folders, so the
    // folder must exist beforehand.
    if (!image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", path.toStdString().c_str());
        return false;
    }
    return true;
}

QImage penStyles() {
    QImage image(160, 6 * 18, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels; without the white fill the later ink counts would
    // mean nothing.
    image.fill(Qt::white);
    QPainterSurface surface(image);
    FixedPenList pens;
    // Declared outside the loop so that all six rows work with the same pair of variables.
    bool measured = false;
    int widest = 0;
    for (int row = 0; row < 6; ++row)
        drawPenStyleItem(surface, penStyleRowTexts(), measured, widest, row, { 0, row * 18, 160, row * 18 + 18 },
                         pens);
    return image;
}

QImage pointerSymbols() {
    // The last symbol starts at 6 + 8 * 36 = 294 and is 28 wide, so it ends at 322, inside the
    // width of 328.
    QImage image(9 * 36 + 4, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainterSurface surface(image);
    for (int symbol = 0; symbol < 9; ++symbol)
        drawPointerSymbol(surface, 28, 28, 6 + symbol * 36, 6, rgbColor(255, 200, 0), clNavy, symbol);
    return image;
}

TRVTField textObject(const ChartModel & chart, const std::string & html, int left, int top, bool frame) {
    TRVTField field(&chart);
    RichDocument document;
    document.setHtml(html);
    field.StoreFrom(document);
    field.SetPosition(left, top);
    // The height is known only after rendering: the field is rendered at width 170 with height 0,
    // then takes the height of the picture that came out.
    field.SetSize(170, 0);
    field.frameVisible = frame;
    field.frameColor = clNavy;
    field.SetBackgroundColor(frame ? rgbColor(255, 255, 225) : clWhite);
    field.Render();
    field.SetSize(170, field.Picture().Height());
    return field;
}

QImage chartWithObjects() {
    ChartModel chart;
    chart.title.text = { "Moisture content of the wall" };
    chart.axis(AxisKind::Bottom).title = "Time [d]";
    chart.axis(AxisKind::Left).title = "Moisture content [kg/m3]";
    LineSeries & series = chart.addSeries("Outer layer");
    series.pen.color = clBlue;
    series.pen.width = 2;
    // Gives 74 points between about 15 and 65; the peak lies near day 90 (90 / 58 is about pi /
    // 2), which is the 65 kg/m3 named in the first text.
    for (int day = 0; day <= 365; day += 5)
        series.addXY(day, 40 + 25 * std::sin(day / 58.0));
    ChartView view;
    view.resize(640, 420);
    view.setModel(&chart);
    view.replot();
    QImage image = view.toPixmap(640, 420).toImage().convertToFormat(QImage::Format_ARGB32);

    // The arrow and texts are painted in image pixels over the finished chart, so the view must be
    // replotted and converted to an image first.
    QPainterSurface surface(image);
    TArrowLines arrow(330, 90, 250, 150, 5, 10, 12);
    arrow.colour = clRed;
    arrow.penWidth = 2;
    arrow.filled = true;
    arrow.selected = true;
    arrow.Draw(surface);
    TRVTField first = textObject(chart, "<b>Maximum</b> in late winter:<br>w = 65 kg/m<sup>3</sup>", 335, 60, true);
    first.Paint(surface);
    TRVTField second = textObject(chart, "<i>Outer layer</i>, <span style='color:blue'>blue</span> line", 90, 330,
                                  false);
    second.Paint(surface);
    return image;
}

} // namespace

namespace {

/*! What the three pictures must show: ink on every row of the pen-style
    list, each pointer symbol filled in its colour in its own cell, and the
    chart's blue line, red arrow and navy text frame. */
bool checkPictures(const QImage & pens, const QImage & symbols, const QImage & chart) {
    bool ok = true;
    // Only records the failure, so one run reports every missing item instead of stopping at the
    // first.
    const auto fail = [&ok](const std::string & text) {
        std::fprintf(stderr, "%s\n", text.c_str());
        ok = false;
    };
    for (int row = 0; row < 6; ++row)
        if (test_support::countInk(pens, QRect(0, row * 18, 160, 18)) < 20)
            fail("chart_model_pen_styles.png: row " + std::to_string(row) + " is empty");
    const QImage s = symbols.convertToFormat(QImage::Format_RGB32);
    for (int symbol = 0; symbol < 9; ++symbol) {
        // filled shapes in yellow, line symbols (crosses, star, dot) in their lines
        const QRect cell(6 + symbol * 36, 6, 30, 30);
        const bool filled = symbol <= 3 || symbol == 7;
        if (filled ? test_support::countColour(s, cell, rgbColor(255, 200, 0), 8) < 4 : test_support::countInk(s, cell) < 1)
            fail("chart_model_pointer_symbols.png: symbol " + std::to_string(symbol) + " is not drawn");
    }
    const QImage c = chart.convertToFormat(QImage::Format_RGB32);
    if (test_support::countColour(c, c.rect(), clBlue, 40) < 100)
        fail("chart_model_arrow_and_texts.png: no blue line");
    // The searched box spans x 245 to 334 and y 85 to 154, the arrow's end points with a margin of
    // about five pixels.
    if (test_support::countColour(c, QRect(245, 85, 90, 70), clRed, 40) < 30)
        fail("chart_model_arrow_and_texts.png: no red arrow between (330, 90) and (250, 150)");
    if (test_support::countColour(c, QRect(330, 55, 180, 80), clNavy, 40) < 30)
        fail("chart_model_arrow_and_texts.png: no framed text object at (335, 60)");
    return ok;
}

} // namespace

int chartModelPictures(const QString & folder) {
    const QImage pens = penStyles(), symbols = pointerSymbols(), chart = chartWithObjects();
    // The first failed save skips the remaining ones, and the pixel checks as well.
    const bool ok = save(pens, folder, "chart_model_pen_styles.png") &&
                    save(symbols, folder, "chart_model_pointer_symbols.png") &&
                    save(chart, folder, "chart_model_arrow_and_texts.png");
    // Checked after saving, so a picture that fails its check is still on disk to look at.
    return ok && checkPictures(pens, symbols, chart) ? 0 : 1;
}
