/*
 * Converts a grid and its step sizes into pixel rectangles and border lines, then renders that one
 * list of shapes either as a raster image or as SVG text. build() has to succeed first, as image()
 * and svg() only read the stored size, rectangles and lines. Both outputs therefore share the same
 * integer coordinates, and rounding is decided in build() alone.
 */
#include "gui/construction/ConstructionPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <QPainter>

#include "gui/construction/ConstructionGrid.h"
#include "model/MaterialDescription.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/QtConversions.h"

namespace MORVENA {

bool ConstructionPicture::build(const ConstructionGrid & grid, const std::vector<double> & xSteps,
                                const std::vector<double> & ySteps, ConstructionPicture & picture)
{
    picture = ConstructionPicture();
    // The smaller count wins, so the loops below stay inside both the grid and the step vectors
    // even when their sizes differ.
    const int columns = static_cast<int>(std::min<std::size_t>(grid.columns(), xSteps.size()));
    const int rows = static_cast<int>(std::min<std::size_t>(grid.rows(), ySteps.size()));
    if (columns == 0 || rows == 0)
        return false;
    // The value -1 stands for "no material seen" and later turns into an extent of 0.
    int lastColumn = -1;
    int lastRow = -1;
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r)
            if (grid.material(c, r) != nullptr) {
                lastColumn = std::max(lastColumn, c);
                lastRow = std::max(lastRow, r);
            }
    // Running edge positions, one more than there are cells: steps 0.01 and 0.02 give the edges 0,
    // 0.01 and 0.03. Cell c lies between xs[c] and xs[c + 1].
    std::vector<double> xs(static_cast<std::size_t>(columns) + 1, 0.0);
    std::vector<double> ys(static_cast<std::size_t>(rows) + 1, 0.0);
    for (int c = 0; c < columns; ++c)
        xs[c + 1] = xs[c] + xSteps[c];
    for (int r = 0; r < rows; ++r)
        ys[r + 1] = ys[r] + ySteps[r];
    const double X = lastColumn < 0 ? 0 : xs[lastColumn + 1];
    const double Y = lastRow < 0 ? 0 : ys[lastRow + 1];
    // Catches a grid without material as well as steps that add up to 0, and keeps the divisions
    // below from dividing by 0.
    if (X == 0 || Y == 0)
        return false;
    // One scale for both directions keeps the proportions. An extent of 0.2 by 0.1 gives s =
    // min(5000, 10000) = 5000, so the picture is 1001 by 501 pixels; the extra pixel holds the
    // closing line at 1000 or 500.
    const double s = std::min(1000 / X, 1000 / Y);
    picture.width = static_cast<int>(std::trunc(s * X + 1));
    picture.height = static_cast<int>(std::trunc(s * Y + 1));
    // Neighbouring cells convert the same edge value, so they get the same pixel and leave no gap.
    const auto px = [s](double v) { return static_cast<int>(std::trunc(s * v)); };
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r)
            if (const MaterialDescription * m = grid.material(c, r))
                picture.rects.push_back(Rect{ px(xs[c]), px(ys[r]), px(xs[c + 1]), px(ys[r + 1]),
                                              PLATFORM::toTColor(m->color()) });
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            // Each cell draws its top and left border where the neighbour differs. In the first
            // row or column the neighbour index is -1, so material() must accept indices outside
            // the grid. The right and bottom borders are added only in the last column and row,
            // where no further cell would draw them.
            const MaterialDescription * m = grid.material(c, r);
            const int x1 = px(xs[c]), y1 = px(ys[r]), x2 = px(xs[c + 1]), y2 = px(ys[r + 1]);
            if (m != grid.material(c, r - 1))
                picture.lines.push_back(Line{ x1, y1, x2, y1 });
            if (m != grid.material(c - 1, r))
                picture.lines.push_back(Line{ x1, y1, x1, y2 });
            if (m != nullptr && c == columns - 1)
                picture.lines.push_back(Line{ x2, y1, x2, y2 });
            if (m != nullptr && r == rows - 1)
                picture.lines.push_back(Line{ x1, y2, x2, y2 });
        }
    // Lines of the empty columns and rows beyond the picture are left out.
    const int right = px(X);
    const int bottom = px(Y);
    // The comparison is strict because a line starting exactly at right or bottom is the closing
    // edge, drawn by the first empty column or row after the material.
    picture.lines.erase(std::remove_if(picture.lines.begin(), picture.lines.end(),
                                       [right, bottom](const Line & l) { return l.x1 > right || l.y1 > bottom; }),
                        picture.lines.end());
    return true;
}

QImage ConstructionPicture::image() const {
    // The minimum of 1 gives a picture that was never built a valid white image of one pixel.
    QImage result(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    result.fill(Qt::white);
    QPainter painter(&result);
    // A QRect made from two points includes both corners, hence the -1: edges 0 and 10 fill the
    // pixels 0 to 9.
    for (const Rect & r : rects)
        painter.fillRect(QRect(QPoint(r.x1, r.y1), QPoint(r.x2 - 1, r.y2 - 1)), PLATFORM::toQColor(r.colour));
    painter.setPen(QPen(Qt::black, 1));
    for (const Line & l : lines)
        painter.drawLine(l.x1, l.y1, l.x2, l.y2);
    return result;
}

QByteArray ConstructionPicture::svg() const {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\""
                       + std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 "
                       + std::to_string(width) + " " + std::to_string(height) + "\">\n"
                       + "<rect x=\"0\" y=\"0\" width=\"" + std::to_string(width) + "\" height=\""
                       + std::to_string(height) + "\" fill=\"#ffffff\"/>\n";
    char colour[8];
    for (const Rect & r : rects) {
        // Red sits in the lowest byte of the colour and blue in the third, so 0x0000FF becomes
        // "#ff0000". The text takes seven characters plus the terminating zero, which is the size
        // of the buffer.
        std::snprintf(colour, sizeof colour, "#%02x%02x%02x", r.colour & 0xFF, (r.colour >> 8) & 0xFF,
                      (r.colour >> 16) & 0xFF);
        text += "<rect x=\"" + std::to_string(r.x1) + "\" y=\"" + std::to_string(r.y1) + "\" width=\""
                + std::to_string(r.x2 - r.x1) + "\" height=\"" + std::to_string(r.y2 - r.y1) + "\" fill=\"" + colour
                + "\"/>\n";
    }
    for (const Line & l : lines)
        text += "<line x1=\"" + std::to_string(l.x1) + "\" y1=\"" + std::to_string(l.y1) + "\" x2=\""
                + std::to_string(l.x2) + "\" y2=\"" + std::to_string(l.y2) + "\" stroke=\"#000000\"/>\n";
    text += "</svg>\n";
    return QByteArray::fromStdString(text);
}

} // namespace MORVENA
