#include "platform/gui/QtStyles.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/AxisTitleText.h"
#include "platform/gui/BoundedTicker.h"
#include "platform/gui/GradientBrush.h"
#include "platform/gui/PictureEncoder.h"
#include "platform/gui/PlotRange.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QBuffer>
#include <QDateTime>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgGenerator>

#include "base/Exception.h"
#include "platform/NumberText.h"
#include "base/SafeFileWriter.h"
#include "platform/gui/ChartCanvas.h"
#include "platform/gui/Chart3DLayer.h"
#include "platform/gui/ChartLegendElement.h"
#include "platform/gui/ColorGridSeries.h"
#include "platform/gui/ContourGeometry.h"
#include "platform/gui/ContourSeries.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/QPainterSurface.h"
#include "platform/gui/SeriesGrid.h"
#include "platform/gui/StackedLines.h"
#include "platform/gui/SurfaceSeries.h"
#include "platform/gui/QtConversions.h"

namespace PLATFORM {

namespace {

/*! \a font as a view \a fit of its full size draws it (smaller in a small
    view, never below 5 points). */
QFont fittedFont(const FontRecord & font, double fit) {
    QFont f = toQFont(font);
    if (fit < 1.0 && f.pointSizeF() > 0)
        f.setPointSizeF(std::max(5.0, f.pointSizeF() * fit));
    return f;
}

/*! Leaves out (empties) every label of \a labels at \a ticks of \a axis
    that would touch the label kept before it along the axis, so that the
    labels drawn never run into each other. Empty labels take no room. */
void leaveOutTouchingLabels(const QCPAxis & axis, const QVector<double> & ticks, QVector<QString> & labels) {
    const int n = std::min(ticks.size(), labels.size());
    if (n < 2)
        return;
    const bool horizontal = axis.orientation() == Qt::Horizontal;
    const QFontMetrics metrics(axis.tickLabelFont());
    const double angle = axis.tickLabelRotation() * 3.14159265358979323846 / 180.0;
    const double c = std::fabs(std::cos(angle)), s = std::fabs(std::sin(angle));
    const double gap = 3.0;                 // pixels kept free between two labels
    // The room of a label along the axis, centred on its tick: its width
    // (height) when upright; turned labels lie side by side and need only
    // their line height across their slant.
    const auto room = [&](const QString & text) {
        const QSize size = metrics.size(0, text);
        const double along = horizontal ? size.width() * c + size.height() * s : size.height() * c + size.width() * s;
        const double slant = horizontal ? s : c;
        return slant > 0.2 ? std::min(along, metrics.height() / slant) : along;
    };
    std::vector<int> order;
    for (int i = 0; i < n; ++i)
        if (!labels[i].isEmpty() && std::isfinite(axis.coordToPixel(ticks[i])))
            order.push_back(i);
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return axis.coordToPixel(ticks[a]) < axis.coordToPixel(ticks[b]); });
    bool kept = false;
    double end = 0.0;
    for (int i : order) {
        const double centre = axis.coordToPixel(ticks[i]);
        const double half = room(labels[i]) / 2.0;
        if (kept && centre - half < end + gap) {
            labels[i].clear();
            continue;
        }
        kept = true;
        end = centre + half;
    }
}

/*! The text of \a value on \a axis: a date-time (days since 30 December
    1899) in the axis' date-time format, or the axis' label. */
QString axisValueText(const ChartAxis & axis, double value) {
    if (axis.dateTime) {
        const QDateTime t = QDateTime(QDate(1899, 12, 30), QTime(0, 0))
                                .addMSecs(static_cast<qint64>(std::llround(value * 86400000.0)));
        return axis.dateTimeFormat.empty() ? QLocale::system().toString(t.date(), QLocale::ShortFormat)
                                           : t.toString(QString::fromStdString(axis.dateTimeFormat));
    }
    return QString::fromStdString(axis.label(value));
}

/*! Makes the \a labels of \a ticks tell the ticks apart. An axis' label
    format is chosen for the values it usually shows; on a range it was not
    made for (a nearly constant profile of 20 degrees, moisture contents
    below 1e-30, values near 1e30) it gives one text for several ticks
    ("20 20 20 20") or texts too long to read. Then every tick is labelled
    with the fewest significant digits that give neighbouring ticks
    different texts (scientific notation for very large and very small
    values); a tick within a billionth of a step of zero is labelled as 0.
    A label that still repeats its neighbour (ticks closer than the
    doubles resolve) is left out. */
void distinguishLabels(const QVector<double> & ticks, QVector<QString> & labels) {
    const int n = std::min(ticks.size(), labels.size());
    const int MAX_LENGTH = 12;
    const auto distinct = [&](const QVector<QString> & texts) {
        for (int i = 1; i < n; ++i)
            if (ticks[i] != ticks[i - 1] && texts[i] == texts[i - 1])
                return false;
        return true;
    };
    const bool tooLong = std::any_of(labels.begin(), labels.begin() + n,
                                     [&](const QString & text) { return text.size() > MAX_LENGTH; });
    if (n == 0 || (!tooLong && distinct(labels)))
        return;
    const double step = n > 1 ? std::fabs(ticks[1] - ticks[0]) : 0.0;
    QVector<QString> texts(labels);
    for (int precision = 1; precision <= 17; ++precision) {
        for (int i = 0; i < n; ++i) {
            const double v = std::fabs(ticks[i]) < step * 1e-9 ? 0.0 : ticks[i];
            texts[i] = QString::fromStdString(FloatToStrF(v, ffGeneral, precision, 0));
        }
        if (distinct(texts))
            break;
    }
    QString shown = texts[0];
    for (int i = 1; i < n; ++i) {
        if (texts[i] == shown)
            texts[i].clear();
        else
            shown = texts[i];
    }
    labels = texts;
}

/*! A ticker of QCustomPlot whose labels come from a function; labels that
    would touch their neighbour on \a plotAxis are left out. */
template <class Base>
class LabelTicker : public Base {
public:
    LabelTicker(const ChartAxis & axis, const QCPAxis * plotAxis) : m_axis(axis), m_plotAxis(plotAxis) {}

protected:
    QVector<QString> createLabelVector(const QVector<double> & ticks, const QLocale & locale, QChar formatChar,
                                       int precision) override {
        QVector<QString> labels = Base::createLabelVector(ticks, locale, formatChar, precision);
        if (!m_axis.dateTime)
            distinguishLabels(ticks, labels);
        if (m_plotAxis != nullptr)
            leaveOutTouchingLabels(*m_plotAxis, ticks, labels);
        return labels;
    }
    QString getTickLabel(double tick, const QLocale &, QChar, int) override {
        return axisValueText(m_axis, tick);
    }
    /*! The axis' minor tick count between two ticks (the kit's own choice
        for a negative count). */
    int getSubTickCount(double tickStep) override {
        return m_axis.minorTickCount >= 0 ? m_axis.minorTickCount : Base::getSubTickCount(tickStep);
    }

private:
    ChartAxis       m_axis;     // a copy: the ticker may outlive the model
    const QCPAxis * m_plotAxis; // the axis the ticker belongs to (it lives as long)
};


QCPScatterStyle::ScatterShape shapeOf(PointerStyle style) {
    switch (style) {
        case PointerStyle::Circle: return QCPScatterStyle::ssCircle;
        case PointerStyle::Triangle: return QCPScatterStyle::ssTriangle;
        case PointerStyle::DownTriangle: return QCPScatterStyle::ssTriangleInverted;
        case PointerStyle::Cross: return QCPScatterStyle::ssPlus;
        case PointerStyle::DiagCross: return QCPScatterStyle::ssCross;
        case PointerStyle::Star: return QCPScatterStyle::ssStar;
        case PointerStyle::Diamond: return QCPScatterStyle::ssDiamond;
        case PointerStyle::SmallDot: return QCPScatterStyle::ssDot;
        case PointerStyle::Rectangle: default: return QCPScatterStyle::ssSquare;
    }
}

/*! The scatter style of a series' pointers; pointers of different
    horizontal and vertical size are drawn as paths of their own. */
QCPScatterStyle scatterOf(const SeriesPointer & pointer, TColor frame, TColor fill) {
    const double hw = pointer.size;
    const double hh = pointer.verticalSize();
    const QPen outline(toQColor(frame), std::max(1, pointer.frame.width),
                       pointer.frame.visible ? qtPenStyle(pointer.frame.style) : Qt::NoPen);
    if (hw == hh || pointer.style == PointerStyle::SmallDot)
        return QCPScatterStyle(shapeOf(pointer.style), outline, QBrush(toQColor(fill)), 2.0 * hw);
    QPainterPath path;
    const auto line = [&path](double x1, double y1, double x2, double y2) {
        path.moveTo(x1, y1);
        path.lineTo(x2, y2);
    };
    switch (pointer.style) {
        case PointerStyle::Circle: path.addEllipse(QPointF(0, 0), hw, hh); break;
        case PointerStyle::Triangle: path.addPolygon(QPolygonF({ { -hw, hh }, { hw, hh }, { 0, -hh }, { -hw, hh } })); break;
        case PointerStyle::DownTriangle: path.addPolygon(QPolygonF({ { -hw, -hh }, { hw, -hh }, { 0, hh }, { -hw, -hh } })); break;
        case PointerStyle::Diamond: path.addPolygon(QPolygonF({ { 0, -hh }, { hw, 0 }, { 0, hh }, { -hw, 0 }, { 0, -hh } })); break;
        case PointerStyle::Cross: line(-hw, 0, hw, 0); line(0, -hh, 0, hh); break;
        case PointerStyle::DiagCross: line(-hw, -hh, hw, hh); line(-hw, hh, hw, -hh); break;
        case PointerStyle::Star:
            line(-hw, 0, hw, 0);
            line(0, -hh, 0, hh);
            line(-hw, -hh, hw, hh);
            line(-hw, hh, hw, -hh);
            break;
        case PointerStyle::Rectangle: default: path.addRect(-hw, -hh, 2 * hw, 2 * hh); break;
    }
    // QCustomPlot scales custom paths by size / 6: size 6 keeps pixels.
    return QCPScatterStyle(path, outline, QBrush(toQColor(fill)), 6.0);
}

/*! The canvas of series and overlays while the view draws: a drawing
    surface over the painter and the view's axes. */
class PlotCanvas : public ChartCanvas {
public:
    PlotCanvas(const ChartView & view, QCPPainter & painter, const ChartModel & model)
        : m_view(view), m_painter(painter), m_surface(painter), m_model(model) {}

    DrawingSurface & surface() override { return m_surface; }
    const ChartModel & chart() const override { return m_model; }
    double position(AxisKind axis, double value) const override {
        const QCPAxis * a = m_view.plotAxis(axis);
        return a != nullptr ? a->coordToPixel(value) : value;
    }
    double value(AxisKind axis, double pixel) const override {
        const QCPAxis * a = m_view.plotAxis(axis);
        return a != nullptr ? a->pixelToCoord(pixel) : pixel;
    }
    SurfaceRect plotRect() const override {
        const QRect r = m_view.axisRect()->rect();
        return { r.left(), r.top(), r.right() + 1, r.bottom() + 1 };
    }
    void stretchDraw(const QImage & image, double left, double top, double right, double bottom,
                     bool whiteTransparent) override {
        if (image.isNull())
            return;
        QImage picture = image.mirrored(right < left, bottom < top);
        if (whiteTransparent) {
            picture = picture.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < picture.height(); ++y) {
                QRgb * line = reinterpret_cast<QRgb *>(picture.scanLine(y));
                for (int x = 0; x < picture.width(); ++x)
                    if ((line[x] & 0xFFFFFF) == 0xFFFFFF)
                        line[x] = 0;
            }
        }
        m_painter.save();
        m_painter.setClipRect(m_view.axisRect()->rect(), Qt::IntersectClip);
        m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        m_painter.drawImage(QRectF(QPointF(std::min(left, right), std::min(top, bottom)),
                                   QPointF(std::max(left, right), std::max(top, bottom))), picture);
        m_painter.restore();
    }

private:
    const ChartView &   m_view;
    QCPPainter &        m_painter;
    QPainterSurface     m_surface;
    const ChartModel &  m_model;
};

/*! The colour a palette series paints point \a p with; clNone for a
    missing value. */
TColor pointColor(const PaletteSeries & s, int p) {
    return p < 0 ? clNone : s.getValueColor(static_cast<std::size_t>(p));
}

/*! The pen of an axis part; no pen for one hidden or cleared. */
QPen axisPartPen(const ChartPen & p) {
    if (!p.visible || p.style == psClear)
        return QPen(Qt::NoPen);
    return QPen(toQColor(p.color), std::max(1, p.width), qtPenStyle(p.style));
}

QPen seriesPen(const ChartSeries & s) {
    QPen pen(toQColor(s.penColor()), s.pen.width, qtPenStyle(s.pen.style));
    pen.setCosmetic(true);
    return pen;
}

/*! One cell per point, centred on it (the kit's colour grid and any other
    grid series that does not draw itself). */
void drawCells(const PaletteSeries & s, const SeriesGrid & grid, ChartCanvas & canvas, QCPPainter & painter) {
    const std::vector<double> bx = SeriesGrid::cellBoundaries(grid.xs());
    const std::vector<double> bz = SeriesGrid::cellBoundaries(grid.zs());
    painter.setPen(Qt::NoPen);
    for (std::size_t i = 0; i < grid.xs().size(); ++i)
        for (std::size_t j = 0; j < grid.zs().size(); ++j) {
            const TColor c = pointColor(s, grid.point(i, j));
            if (c == clNone)
                continue;
            const QPointF a(canvas.position(s.horizAxis, bx[i]), canvas.position(s.vertAxis, bz[j]));
            const QPointF b(canvas.position(s.horizAxis, bx[i + 1]), canvas.position(s.vertAxis, bz[j + 1]));
            painter.fillRect(QRectF(a, b).normalized(), toQColor(c));
        }
    if (s.pen.visible && s.pen.style != psClear) {
        painter.setPen(seriesPen(s));
        for (double x : bx)
            painter.drawLine(QPointF(canvas.position(s.horizAxis, x), canvas.position(s.vertAxis, bz.front())),
                             QPointF(canvas.position(s.horizAxis, x), canvas.position(s.vertAxis, bz.back())));
        for (double z : bz)
            painter.drawLine(QPointF(canvas.position(s.horizAxis, bx.front()), canvas.position(s.vertAxis, z)),
                             QPointF(canvas.position(s.horizAxis, bx.back()), canvas.position(s.vertAxis, z)));
    }
}

/*! Calls \a quad for every grid cell whose four corners hold values, with
    the corners in pixels (counter-clockwise from the lower left). */
template <class F>
void forEachQuad(const PaletteSeries & s, const SeriesGrid & grid, ChartCanvas & canvas, F quad) {
    for (std::size_t i = 0; i + 1 < grid.xs().size(); ++i)
        for (std::size_t j = 0; j + 1 < grid.zs().size(); ++j) {
            const int p[4] = { grid.point(i, j), grid.point(i + 1, j), grid.point(i + 1, j + 1), grid.point(i, j + 1) };
            ContourGeometry::Corner c[4];
            bool complete = true;
            for (int k = 0; k < 4 && complete; ++k) {
                complete = pointColor(s, p[k]) != clNone && std::isfinite(s.y(static_cast<std::size_t>(p[k])));
                if (!complete)
                    break;
                const auto pk = static_cast<std::size_t>(p[k]);
                c[k] = { canvas.position(s.horizAxis, s.x(pk)), canvas.position(s.vertAxis, s.z(pk)), s.y(pk) };
            }
            if (complete)
                quad(c);
        }
}

QPolygonF polygonOf(const std::vector<ContourGeometry::Corner> & corners) {
    QPolygonF poly;
    for (const auto & c : corners)
        poly << QPointF(c.x, c.y);
    return poly;
}

/*! A surface seen from above: every cell in the colour of its mean value. */
void drawSurface(const SurfaceSeries & s, const SeriesGrid & grid, ChartCanvas & canvas, QCPPainter & painter) {
    const bool outline = s.pen.visible && s.pen.style != psClear;
    forEachQuad(s, grid, canvas, [&](const ContourGeometry::Corner c[4]) {
        if (s.dotFrame && !s.wireFrame) {
            // only the points, each in the colour of its value
            for (int k = 0; k < 4; ++k) {
                painter.setPen(QPen(toQColor(s.valueColor(c[k].v)), 2));
                painter.drawPoint(QPointF(c[k].x, c[k].y));
            }
            return;
        }
        const std::vector<ContourGeometry::Corner> corners(c, c + 4);
        const double mean = (c[0].v + c[1].v + c[2].v + c[3].v) / 4;
        painter.setPen(outline ? seriesPen(s) : QPen(Qt::NoPen));
        painter.setBrush(s.wireFrame ? QBrush(Qt::NoBrush) : QBrush(toQColor(s.valueColor(mean))));
        painter.drawPolygon(polygonOf(corners));
    });
}

/*! The level lines of a contour series in pixels, per level below the
    last: each connected run of the line once (ContourGeometry::chain). */
std::vector<std::vector<QPolygonF>> contourLevelLines(const ContourSeries & s, const SeriesGrid & grid,
                                                      ChartCanvas & canvas) {
    const std::vector<ContourLevel> & levels = s.levels;
    const std::size_t count = levels.empty() ? 0 : levels.size() - 1;
    std::vector<std::vector<std::pair<ContourGeometry::Corner, ContourGeometry::Corner>>> segments(count);
    forEachQuad(s, grid, canvas, [&](const ContourGeometry::Corner c[4]) {
        const ContourGeometry::Corner triangles[2][3] = { { c[0], c[1], c[2] }, { c[0], c[2], c[3] } };
        for (const auto & t : triangles)
            for (std::size_t k = 0; k < count; ++k) {
                ContourGeometry::Corner a, b;
                if (ContourGeometry::levelLine(t, levels[k].upToValue, a, b))
                    segments[k].emplace_back(a, b);
            }
    });
    std::vector<std::vector<QPolygonF>> lines(count);
    for (std::size_t k = 0; k < count; ++k)
        for (const auto & line : ContourGeometry::chain(segments[k]))
            lines[k].push_back(polygonOf(line));
    return lines;
}

/*! A level line drawn smoothed: through its points (a Catmull-Rom curve)
    with \a interpolate, else a curve that only approximates them (a
    quadratic B-spline whose control points they are; the ends of an open
    line stay). */
QPainterPath smoothedLine(const QPolygonF & line, bool interpolate) {
    QPainterPath path;
    const bool closed = line.size() > 3 && line.front() == line.back();
    QPolygonF p = line;
    if (closed)
        p.removeLast();
    const int n = p.size();
    if (n < 3) {
        path.addPolygon(line);
        return path;
    }
    const auto at = [&](int i) {
        return closed ? p[((i % n) + n) % n] : p[std::clamp(i, 0, n - 1)];
    };
    const int pieces = closed ? n : n - 1;
    if (interpolate) {
        path.moveTo(p[0]);
        for (int i = 0; i < pieces; ++i)
            path.cubicTo(at(i) + (at(i + 1) - at(i - 1)) / 6.0, at(i + 1) - (at(i + 2) - at(i)) / 6.0, at(i + 1));
    }
    else if (closed) {
        path.moveTo((at(0) + at(1)) / 2.0);
        for (int i = 1; i <= n; ++i)
            path.quadTo(at(i), (at(i) + at(i + 1)) / 2.0);
    }
    else {
        path.moveTo(p[0]);
        for (int i = 1; i + 1 < n; ++i)
            path.quadTo(p[i], i + 2 < n ? (p[i] + p[i + 1]) / 2.0 : p[i + 1]);
    }
    return path;
}

/*! The point \a distance pixels along \a line from its start. */
QPointF pointAlong(const QPolygonF & line, double distance) {
    for (int i = 0; i + 1 < line.size(); ++i) {
        const double step = QLineF(line[i], line[i + 1]).length();
        if (distance <= step && step > 0)
            return line[i] + (line[i + 1] - line[i]) * (distance / step);
        distance -= step;
    }
    return line.isEmpty() ? QPointF() : line.back();
}

double lengthOf(const QPolygonF & line) {
    double length = 0;
    for (int i = 0; i + 1 < line.size(); ++i)
        length += QLineF(line[i], line[i + 1]).length();
    return length;
}

/*! The level marks: each level's value written on its line in black on a
    white box, which keeps the mark's margin free around the text (the line
    and bands are broken there), whole inside the plot. Where they go
    follows the series' mark settings: with density 0 one mark per level,
    in the middle of its longest run, or with "at segments" one in the
    middle of every run; a density of 1 to 100 puts marks along every run
    at a spacing that shrinks from about 600 pixels beyond the mark's width
    to the width itself (at segments, a run too short for that still gets
    one). Marks that would overlap one already placed are left out. */
void drawContourMarks(const ContourSeries & s, const std::vector<std::vector<QPolygonF>> & lines,
                      QCPPainter & painter) {
    const std::vector<ContourLevel> & levels = s.levels;
    const ContourMarks & marks = s.levelMarks;
    const int density = std::clamp(marks.density, 0, 100);
    const double margin = std::clamp(marks.margin, 0, 100);
    const QFontMetricsF metrics(painter.font());
    std::vector<QRectF> placed;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (lines[k].empty())
            continue;
        const QString text = QString::number(levels[k].upToValue, 'g', 6);
        const QRectF textBox = metrics.boundingRect(text);
        std::vector<QPointF> at;
        if (density == 0) {
            std::size_t longest = 0;
            for (std::size_t r = 0; r < lines[k].size(); ++r) {
                if (marks.atSegments)
                    at.push_back(pointAlong(lines[k][r], lengthOf(lines[k][r]) / 2));
                else if (lengthOf(lines[k][r]) > lengthOf(lines[k][longest]))
                    longest = r;
            }
            if (!marks.atSegments)
                at.push_back(pointAlong(lines[k][longest], lengthOf(lines[k][longest]) / 2));
        }
        else {
            const double spacing = textBox.width() + 2 * margin + 4 + 6.0 * (100 - density);
            for (const QPolygonF & run : lines[k]) {
                const double length = lengthOf(run);
                if (length < spacing / 2 && marks.atSegments)
                    at.push_back(pointAlong(run, length / 2));
                for (double d = spacing / 2; d < length; d += spacing)
                    at.push_back(pointAlong(run, d));
            }
        }
        for (const QPointF & centre : at) {
            QRectF box = textBox;
            box.moveCenter(centre);
            box.adjust(-2 - margin, -1 - margin, 2 + margin, 1 + margin);
            // kept whole inside the plot
            if (painter.hasClipping()) {
                const QRectF plot = painter.clipBoundingRect();
                box.translate(std::max(0.0, plot.left() - box.left()) - std::max(0.0, box.right() - plot.right()),
                              std::max(0.0, plot.top() - box.top()) - std::max(0.0, box.bottom() - plot.bottom()));
            }
            if (std::any_of(placed.begin(), placed.end(), [&](const QRectF & r) { return r.intersects(box); }))
                continue;
            placed.push_back(box);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::white);
            painter.drawRect(box);
            painter.setPen(QPen(Qt::black));
            painter.drawText(box, Qt::AlignCenter, text);
        }
    }
}

/*! Filled bands between the levels, the level lines (smoothed when the
    series' smoothing is active) and the level marks. */
void drawContour(const ContourSeries & s, const SeriesGrid & grid, ChartCanvas & canvas, QCPPainter & painter) {
    const std::vector<ContourLevel> & levels = s.levels;
    if (levels.empty())
        return;
    const double inf = std::numeric_limits<double>::infinity();
    const bool lines = s.pen.visible && s.pen.style != psClear;
    // The bands first, then the lines, so that no band covers a line.
    if (s.filled)
        forEachQuad(s, grid, canvas, [&](const ContourGeometry::Corner c[4]) {
            const ContourGeometry::Corner triangles[2][3] = { { c[0], c[1], c[2] }, { c[0], c[2], c[3] } };
            for (const auto & t : triangles)
                for (std::size_t k = 0; k < levels.size(); ++k) {
                    const double lo = k == 0 ? -inf : levels[k - 1].upToValue;
                    const double hi = k + 1 == levels.size() ? inf : levels[k].upToValue;
                    const auto piece = ContourGeometry::clipToBand(std::vector<ContourGeometry::Corner>(t, t + 3), lo, hi);
                    if (piece.empty())
                        continue;
                    const QColor colour = toQColor(levels[k].color);
                    QPen edge(colour, 1);
                    edge.setCosmetic(true);
                    painter.setPen(edge);             // closes the hairlines between pieces
                    painter.setBrush(colour);
                    painter.drawPolygon(polygonOf(piece));
                }
        });
    if (!lines && !s.levelMarksVisible)
        return;
    const std::vector<std::vector<QPolygonF>> levelLines = contourLevelLines(s, grid, canvas);
    if (lines) {
        const bool smooth = s.smoothing && s.smoothing->active;
        painter.setPen(seriesPen(s));
        painter.setBrush(Qt::NoBrush);
        for (const auto & runs : levelLines)
            for (const QPolygonF & run : runs) {
                if (smooth)
                    painter.drawPath(smoothedLine(run, s.smoothing->interpolate));
                else
                    painter.drawPolyline(run);
            }
    }
    if (s.levelMarksVisible)
        drawContourMarks(s, levelLines, painter);
}

/*! The curve of a line or point series: clipped to the plot, or, when the
    chart does not clip its points, reaching over the plot's edges as far as
    its lines and pointers go beyond the axes' range. A point without value
    (NaN, a null point of its series) is a gap: no line runs to, from or
    through it. */
class SeriesCurve : public QCPCurve {
public:
    SeriesCurve(QCPAxis * keyAxis, QCPAxis * valueAxis, bool clipped)
        : QCPCurve(keyAxis, valueAxis), m_clipped(clipped) {}

protected:
    QRect clipRect() const override { return m_clipped ? QCPCurve::clipRect() : mParentPlot->viewport(); }

    void draw(QCPPainter * painter) override {
        // the runs of points between gaps; QCPCurve itself joins across them
        m_runs.clear();
        int start = -1, i = 0;
        bool gap = false;
        for (auto it = mDataContainer->constBegin(); it != mDataContainer->constEnd(); ++it, ++i) {
            if (std::isnan(it->key) || std::isnan(it->value)) {
                gap = true;
                if (start >= 0)
                    m_runs.push_back(QCPDataRange(start, i));
                start = -1;
            }
            else if (start < 0)
                start = i;
        }
        if (!gap) {
            QCPCurve::draw(painter);
            return;
        }
        if (start >= 0)
            m_runs.push_back(QCPDataRange(start, i));
        for (const QCPDataRange & run : m_runs) {
            if (mLineStyle != lsNone) {
                getCurveLines(&m_points, run, mPen.widthF());
                if (mBrush.style() != Qt::NoBrush && mBrush.color().alpha() != 0) {
                    applyFillAntialiasingHint(painter);
                    painter->setPen(Qt::NoPen);
                    painter->setBrush(mBrush);
                    painter->drawPolygon(QPolygonF(m_points));
                }
                applyDefaultAntialiasingHint(painter);
                painter->setPen(mPen);
                painter->setBrush(Qt::NoBrush);
                drawCurveLine(painter, m_points);
            }
            if (!mScatterStyle.isNone()) {
                getScatters(&m_points, run, mScatterStyle.size());
                drawScatterPlot(painter, m_points, mScatterStyle);
            }
        }
    }

    /*! Small dots are one whole pixel at every point, in the outline's
        colour (the fill's when the outline is hidden). The kit draws a dot
        as a line of almost no length, which the raster engine leaves out
        unless it happens to cross a pixel's centre: a series of thousands
        of points showed a few dozen of them. */
    void drawScatterPlot(QCPPainter * painter, const QVector<QPointF> & points,
                         const QCPScatterStyle & style) const override {
        if (style.shape() != QCPScatterStyle::ssDot) {
            QCPCurve::drawScatterPlot(painter, points, style);
            return;
        }
        const QColor colour = style.pen().style() != Qt::NoPen ? style.pen().color() : style.brush().color();
        painter->save();
        painter->setAntialiasing(false);
        for (const QPointF & p : points)
            painter->fillRect(QRectF(std::floor(p.x()), std::floor(p.y()), 1.0, 1.0), colour);
        painter->restore();
    }

private:
    bool                    m_clipped;
    QVector<QCPDataRange>   m_runs;     ///< reused at every drawing
    QVector<QPointF>        m_points;
};

/*! Draws a series of the chart that QCustomPlot has no curve for: the
    series draws itself, or is drawn flat by its kind. It finds its series
    again at each drawing, so that a series removed from the model is never
    touched. */
class SeriesPlottable : public QCPAbstractPlottable {
public:
    /*! With \a listedOnly the series is switched off: it is only listed
        in the legend (with its check box cleared) and draws nothing. */
    SeriesPlottable(ChartView & view, std::size_t index, QCPAxis * key, QCPAxis * value, bool listedOnly = false)
        : QCPAbstractPlottable(key, value), m_view(view), m_index(index),
          m_series(&view.model()->series(index)), m_listedOnly(listedOnly) {}

    double selectTest(const QPointF &, bool, QVariant *) const override { return -1; }
    QCPRange getKeyRange(bool & found, QCP::SignDomain) const override {
        double lo = 0, hi = 0;
        const ChartSeries * s = series();
        found = s != nullptr && !m_listedOnly && s->horizRange(false, lo, hi);
        return QCPRange(lo, hi);
    }
    QCPRange getValueRange(bool & found, QCP::SignDomain, const QCPRange &) const override {
        double lo = 0, hi = 0;
        const ChartSeries * s = series();
        found = s != nullptr && !m_listedOnly && s->vertRange(false, lo, hi);
        return QCPRange(lo, hi);
    }

protected:
    void draw(QCPPainter * painter) override {
        ChartSeries * s = series();
        if (s == nullptr || m_listedOnly)
            return;
        painter->save();
        if (const Chart3DLayer * layer = m_view.layer3D(); layer != nullptr && layer->active()) {
            // In a 3D view the box draws the surfaces that stand up; every
            // other series is drawn flat onto the box's middle plane.
            if (layer->box().valuesUp && dynamic_cast<const SurfaceSeries *>(s) != nullptr) {
                painter->restore();
                return;
            }
            painter->setTransform(layer->middlePlane(), true);
        }
        PlotCanvas canvas(m_view, *painter, *m_view.model());
        if (!s->drawAllValues(canvas)) {
            if (const auto * p = dynamic_cast<const PaletteSeries *>(s)) {
                painter->setRenderHint(QPainter::Antialiasing, false);
                const SeriesGrid grid(*p);
                if (const auto * c = dynamic_cast<const ContourSeries *>(p))
                    drawContour(*c, grid, canvas, *painter);
                else if (const auto * f = dynamic_cast<const SurfaceSeries *>(p))
                    drawSurface(*f, grid, canvas, *painter);
                else
                    drawCells(*p, grid, canvas, *painter);
            }
        }
        painter->restore();
    }
    void drawLegendIcon(QCPPainter * painter, const QRectF & rect) const override {
        const ChartSeries * s = series();
        const auto * p = dynamic_cast<const PaletteSeries *>(s);
        if (p == nullptr) {
            if (s != nullptr) {
                // a line series switched off: its line in its colour
                painter->setPen(QPen(toQColor(s->penColor()), std::max(1, s->pen.width)));
                painter->drawLine(QLineF(rect.left(), rect.center().y(), rect.right(), rect.center().y()));
            }
            return;
        }
        QLinearGradient g(rect.topLeft(), rect.topRight());
        g.setColorAt(0, toQColor(p->valueColor(p->rangeMinimum())));
        g.setColorAt(0.5, toQColor(p->valueColor((p->rangeMinimum() + p->rangeMaximum()) / 2)));
        g.setColorAt(1, toQColor(p->valueColor(p->rangeMaximum())));
        painter->fillRect(rect, g);
    }

private:
    ChartSeries * series() const {
        ChartModel * model = m_view.model();
        if (model == nullptr || m_index >= model->seriesCount() || &model->series(m_index) != m_series)
            return nullptr;
        return m_series;
    }

    ChartView &     m_view;
    std::size_t     m_index;
    ChartSeries *   m_series;   ///< compared, not used, until found in the model again
    bool            m_listedOnly;
};

/*! Marks a plottable as the legend entry of model series \a index. */
static void markLegendEntry(QCPAbstractPlottable * plottable, std::size_t index, bool active) {
    plottable->setProperty(ChartLegendElement::SeriesIndexProperty, static_cast<qulonglong>(index));
    plottable->setProperty(ChartLegendElement::SeriesActiveProperty, active);
}

/*! One step of a palette in the legend: a swatch of its colour and the
    value it reaches. */
class PaletteStepItem : public QCPAbstractLegendItem {
public:
    PaletteStepItem(QCPLegend * legend, const QColor & colour, const QString & text)
        : QCPAbstractLegendItem(legend), m_colour(colour), m_text(text) {}
    const QString & text() const { return m_text; }

protected:
    void draw(QCPPainter * painter) override {
        const QSize icon = mParentLegend->iconSize();
        const QRect swatch(mRect.topLeft(), icon);
        painter->setPen(QPen(Qt::black, 0));
        painter->setBrush(m_colour);
        painter->drawRect(swatch);
        painter->setFont(mParentLegend->font());
        painter->setPen(mParentLegend->textColor());
        painter->drawText(QRect(mRect.x() + icon.width() + mParentLegend->iconTextPadding(), mRect.y(),
                                mRect.width(), std::max(icon.height(), QFontMetrics(mParentLegend->font()).height())),
                          Qt::AlignLeft | Qt::AlignVCenter, m_text);
    }
    QSize minimumOuterSizeHint() const override {
        const QFontMetrics metrics(mParentLegend->font());
        const QSize icon = mParentLegend->iconSize();
        // a few pixels of slack: the painter's text may come out wider than measured
        return QSize(icon.width() + mParentLegend->iconTextPadding() + metrics.horizontalAdvance(m_text) + 6,
                     std::max(icon.height(), metrics.height()))
            + QSize(mMargins.left() + mMargins.right(), mMargins.top() + mMargins.bottom());
    }

private:
    QColor  m_colour;
    QString m_text;
};

/*! An item of a line chart's legend: the line's symbol (its line and
    pointer, or with continuous symbols a box of its colour that fills the
    item's height) left or right of a text of the legend's text style. It
    stays the line's legend item (check boxes, series colour texts). */
class LineLegendItem : public QCPPlottableLegendItem {
public:
    LineLegendItem(QCPLegend * legend, QCPCurve * curve, const QString & text, const ChartLegend & looks)
        : QCPPlottableLegendItem(legend, curve), m_curve(curve), m_text(text),
          m_right(looks.symbolPosition == 1), m_continuous(looks.symbolContinuous) {}
    const QString & text() const { return m_text; }

protected:
    void draw(QCPPainter * painter) override {
        const QSize icon = mParentLegend->iconSize();
        const QFontMetrics metrics(getFont());
        const int textWidth = metrics.horizontalAdvance(m_text) + 2;
        const int height = mRect.height();
        const int pad = mParentLegend->iconTextPadding();
        const int iconLeft = m_right ? mRect.x() + textWidth + pad : mRect.x();
        const int textLeft = m_right ? mRect.x() : mRect.x() + icon.width() + pad;
        painter->setFont(getFont());
        painter->setPen(QPen(getTextColor()));
        painter->drawText(QRect(textLeft, mRect.y(), textWidth, height), Qt::AlignLeft | Qt::AlignVCenter, m_text);
        if (m_continuous) {
            // boxes of the lines' colours that touch from item to item
            const QRect box(iconLeft, mOuterRect.top(), icon.width(), mOuterRect.height() + mParentLegend->rowSpacing());
            painter->fillRect(box, m_curve->pen().color());
            return;
        }
        const QRect box(iconLeft, mRect.y() + (height - icon.height()) / 2, icon.width(), icon.height());
        painter->save();
        painter->setClipRect(box, Qt::IntersectClip);
        painter->setPen(m_curve->pen());
        painter->drawLine(QLineF(box.left(), box.center().y() + 0.5, box.right() + 1, box.center().y() + 0.5));
        if (!m_curve->scatterStyle().isNone()) {
            m_curve->scatterStyle().applyTo(painter, m_curve->pen());
            m_curve->scatterStyle().drawShape(painter, QPointF(box.center()) + QPointF(0.5, 0.5));
        }
        painter->restore();
    }
    /*! The item's whole rectangle: the kit clips a row above the bottom,
        which would leave a gap between continuous symbols. */
    QRect clipRect() const override { return mOuterRect.adjusted(0, 0, 0, 1); }
    QSize minimumOuterSizeHint() const override {
        const QFontMetrics metrics(getFont());
        const QSize icon = mParentLegend->iconSize();
        return QSize(icon.width() + mParentLegend->iconTextPadding() + metrics.horizontalAdvance(m_text) + 2,
                     std::max(icon.height(), metrics.height()))
            + QSize(mMargins.left() + mMargins.right(), mMargins.top() + mMargins.bottom());
    }

private:
    QCPCurve *  m_curve;
    QString     m_text;
    bool        m_right;
    bool        m_continuous;
};

/*! The text of a legend item in the legend's text style: \a label plain,
    the value left or right of it, the value's percent of the values' sum
    left or right of it, or the x value alone. */
QString legendItemText(int textStyle, const QString & label, const QString & value, const QString & percent,
                       const QString & x) {
    const auto join = [](const QString & a, const QString & b) {
        return a.isEmpty() ? b : (b.isEmpty() ? a : a + " " + b);
    };
    switch (textStyle) {
        case 1: return join(value, label);
        case 2: return join(label, value);
        case 3: return join(percent, label);
        case 4: return join(label, percent);
        case 5: return x;
        default: return label.isEmpty() ? value : label;
    }
}

/*! Point \a p of \a s in the legend's text style: its own label (or
    \a title when it has none), its value on the series' vertical axis,
    its percent of the sum of the series' values and its x value. */
QString pointLegendText(const ChartModel & model, const ChartSeries & s, std::size_t p, const QString & title) {
    double sum = 0.0;
    for (std::size_t i = 0; i < s.count(); ++i)
        if (std::isfinite(s.y(i)))
            sum += std::fabs(s.y(i));
    const QString label = s.label(p).empty() ? title : QString::fromStdString(s.label(p));
    const QString percent = sum > 0.0 ? QString::fromStdString(FormatFloat("##0.##", 100.0 * std::fabs(s.y(p)) / sum)) + " %"
                                      : QString();
    return legendItemText(model.legend.textStyle, label, axisValueText(model.axis(s.vertAxis), s.y(p)), percent,
                          axisValueText(model.axis(s.horizAxis), s.x(p)));
}

/*! Lists the lines of a chart in its legend by the legend's style: the
    lines ("Auto", "Series"), the values of the first line ("Values"), each
    line with its last value ("Last Values") or one item per group of lines
    drawn on one vertical axis, named by its title ("Series Groups"). Items
    of other series stay as they are. */
void listLines(QCPLegend * legend, const ChartModel & model, const std::vector<QCPCurve *> & curves) {
    const ChartLegend & looks = model.legend;
    std::vector<std::pair<QCPAbstractLegendItem *, std::size_t>> lines;    // item, series index
    for (int i = 0; i < legend->itemCount(); ++i) {
        auto * entry = qobject_cast<QCPPlottableLegendItem *>(legend->item(i));
        if (entry == nullptr)
            continue;
        const auto at = std::find(curves.begin(), curves.end(), entry->plottable());
        if (at != curves.end())
            lines.emplace_back(entry, static_cast<std::size_t>(at - curves.begin()));
    }
    if (lines.empty())
        return;
    std::vector<QCPAbstractLegendItem *> items;
    const auto title = [&](std::size_t s) { return QString::fromStdString(model.series(s).title); };
    switch (looks.style) {
        case 2: {
            // the values of the first line listed
            const std::size_t s = lines.front().second;
            const ChartSeries & series = model.series(s);
            for (std::size_t p = 0; p < series.count(); ++p)
                items.push_back(new LineLegendItem(legend, curves[s], pointLegendText(model, series, p, QString()), looks));
            break;
        }
        case 3:
            for (const auto & line : lines) {
                const ChartSeries & series = model.series(line.second);
                items.push_back(new LineLegendItem(
                    legend, curves[line.second],
                    series.count() > 0 ? pointLegendText(model, series, series.count() - 1, title(line.second))
                                       : title(line.second),
                    looks));
            }
            break;
        case 4: {
            // one item per vertical axis that lines are drawn on, in the
            // colour of its first line
            std::vector<AxisKind> axes;
            for (const auto & line : lines) {
                const AxisKind a = model.series(line.second).vertAxis;
                if (std::find(axes.begin(), axes.end(), a) != axes.end())
                    continue;
                axes.push_back(a);
                std::string name = model.axis(a).title;
                if (name.empty())
                    name = a == AxisKind::Right ? "Right axis" : "Left axis";
                items.push_back(new LineLegendItem(legend, curves[line.second], QString::fromStdString(name), looks));
            }
            break;
        }
        default:
            for (const auto & line : lines)
                items.push_back(new LineLegendItem(legend, curves[line.second], title(line.second), looks));
            break;
    }
    // one item for each line in its place; else the new items where the
    // first line was listed; the others as they are
    const bool oneForOne = items.size() == lines.size();
    std::vector<QCPAbstractLegendItem *> kept;
    std::size_t next = 0;
    for (int i = 0; i < legend->itemCount(); ++i) {
        QCPAbstractLegendItem * item = legend->item(i);
        const bool line = std::any_of(lines.begin(), lines.end(), [item](const auto & l) { return l.first == item; });
        if (!line)
            kept.push_back(item);
        else if (oneForOne)
            kept.push_back(items[next++]);
        else if (next == 0) {
            kept.insert(kept.end(), items.begin(), items.end());
            next = items.size();
        }
    }
    std::vector<QCPAbstractLegendItem *> all;
    for (int i = 0; i < legend->itemCount(); ++i)
        all.push_back(legend->item(i));
    for (QCPAbstractLegendItem * item : all)
        legend->take(item);
    legend->simplify();
    for (const auto & line : lines)
        delete line.first;
    for (QCPAbstractLegendItem * item : kept)
        legend->addItem(item);
    legend->setRowSpacing(looks.symbolContinuous ? 0 : legend->rowSpacing());
}

/*! The title of a legend: its lines in its font, aligned, in its frame. */
class LegendTitleItem : public QCPAbstractLegendItem {
public:
    LegendTitleItem(QCPLegend * legend, const ChartLegend::Title & title, double fit)
        : QCPAbstractLegendItem(legend), m_title(title), m_font(fittedFont(title.font, fit)) {
        for (const std::string & line : title.text)
            m_text += (m_text.isEmpty() ? "" : "\n") + QString::fromStdString(line);
        setSelectable(false);
    }

protected:
    void draw(QCPPainter * painter) override {
        if (m_title.frame.visible && m_title.frame.style != psClear) {
            painter->setPen(QPen(toQColor(m_title.frame.color), std::max(1, m_title.frame.width),
                                 qtPenStyle(m_title.frame.style)));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(mRect.adjusted(0, 0, -1, -1));
        }
        const Qt::Alignment align =
            m_title.alignment == 1 ? Qt::AlignRight : (m_title.alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft);
        painter->setFont(m_font);
        painter->setPen(toQColor(m_title.font.color));
        painter->drawText(mRect.adjusted(2, 1, -2, -1), align | Qt::AlignVCenter, m_text);
    }
    QSize minimumOuterSizeHint() const override {
        const QSize text = QFontMetrics(m_font).size(0, m_text);
        return text + QSize(6, 2) + QSize(mMargins.left() + mMargins.right(), mMargins.top() + mMargins.bottom());
    }

private:
    ChartLegend::Title  m_title;
    QFont               m_font;
    QString             m_text;
};

/*! The chart's title: its text aligned in the row above the plot, on its
    colour and in its frame unless it is transparent. */
class ChartTitleElement : public QCPTextElement {
public:
    ChartTitleElement(QCustomPlot * plot, const QString & text, const ChartTitle & title, double fit)
        : QCPTextElement(plot, text, fittedFont(title.font, fit)), m_title(title) {
        setTextColor(toQColor(title.font.color));
        const int align = title.alignment == 0 ? Qt::AlignLeft
                          : title.alignment == 1 ? Qt::AlignRight : Qt::AlignHCenter;
        setTextFlags(align | Qt::AlignVCenter);
    }

protected:
    void draw(QCPPainter * painter) override {
        if (!m_title.transparent) {
            QRect box = QFontMetrics(mainFont()).boundingRect(mRect, textFlags(), text());
            box.adjust(-4, -2, 4, 2);
            const bool framed = m_title.frame.visible && m_title.frame.style != psClear;
            painter->setPen(framed ? QPen(toQColor(m_title.frame.color), std::max(1, m_title.frame.width),
                                          qtPenStyle(m_title.frame.style))
                                   : QPen(Qt::NoPen));
            painter->setBrush(toQColor(m_title.color, m_title.transparency));
            painter->drawRect(box);
        }
        QCPTextElement::draw(painter);
    }

private:
    ChartTitle m_title;
};

/*! The steps a legend of values lists for a palette series, highest first:
    the contour levels, the palette's steps, or ten steps of the colour range. */
std::vector<std::pair<double, TColor>> paletteSteps(const PaletteSeries & s) {
    std::vector<std::pair<double, TColor>> steps;
    if (const auto * c = dynamic_cast<const ContourSeries *>(&s)) {
        for (const ContourLevel & l : c->levels)
            steps.emplace_back(l.upToValue, l.color);
    }
    else if (s.usePalette && !s.palette.empty()) {
        for (const PaletteEntry & e : s.palette)
            steps.emplace_back(e.upToValue, e.color);
    }
    else if (s.useColorRange && s.rangeMaximum() > s.rangeMinimum()) {
        for (int k = 0; k <= 10; ++k) {
            const double v = s.rangeMinimum() + k * (s.rangeMaximum() - s.rangeMinimum()) / 10;
            steps.emplace_back(v, s.valueColor(v));
        }
    }
    std::reverse(steps.begin(), steps.end());
    return steps;
}

/*! The room across the axis of \a kind that its title takes (0 without one). */
int axisTitleRoom(const ChartAxis & ax, AxisKind kind, double fit) {
    return AxisTitleText(ax, fittedFont(ax.titleFont, fit)).room(kind == AxisKind::Top || kind == AxisKind::Bottom);
}

} // namespace

/*! Draws the chart's overlays over everything else. */
class ChartView::OverlayLayerable : public QCPLayerable {
public:
    explicit OverlayLayerable(ChartView & view) : QCPLayerable(&view, QLatin1String("overlay")), m_view(view) {}

protected:
    void applyDefaultAntialiasingHint(QCPPainter * painter) const override {
        painter->setRenderHint(QPainter::Antialiasing, false);
    }
    void draw(QCPPainter * painter) override {
        ChartModel * model = m_view.model();
        if (model == nullptr)
            return;
        painter->save();
        if (model->display.borderVisible) {
            // the frame around the whole chart
            painter->setPen(QPen(Qt::black, 1));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(m_view.viewport().adjusted(0, 0, -1, -1));
        }
        if (!model->view3D.view3D) {
            drawInnerTicks(*painter, *model);
            drawAxisTitles(*painter, *model);
        }
        else {
            drawChartLines3D(*painter, *model);
        }
        if (model->frame.visible && model->frame.style != psClear && !model->view3D.view3D) {
            // the frame around the plot, over the series' edges (a 3D view
            // draws it on its box)
            painter->setPen(QPen(toQColor(model->frame.color), std::max(1, model->frame.width),
                                 qtPenStyle(model->frame.style)));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(m_view.axisRect()->rect());
        }
        PlotCanvas canvas(m_view, *painter, *model);
        model->drawOverlays(canvas);
        painter->restore();
    }

private:
    /*! Each shown axis' title in its font, turned by its angle
        (anticlockwise) about the middle of its band beyond the labels. */
    void drawAxisTitles(QCPPainter & painter, const ChartModel & model) const {
        for (int a = 0; a < 4; ++a) {
            const AxisKind kind = static_cast<AxisKind>(a);
            const ChartAxis & ax = model.axis(kind);
            const QRect band = m_view.axisTitleBand(kind);
            if (band.isEmpty())
                continue;
            AxisTitleText(ax, fittedFont(ax.titleFont, m_view.fontFit())).draw(painter, QRectF(band).center());
        }
    }

    /*! The ticks of each shown axis that point into the plot, in the
        axis' inner ticks pen, from the axis line inwards. */
    void drawInnerTicks(QCPPainter & painter, const ChartModel & model) const {
        const QRect plot = m_view.axisRect()->rect();
        for (int a = 0; a < 4; ++a) {
            const AxisKind kind = static_cast<AxisKind>(a);
            const ChartAxis & ax = model.axis(kind);
            const QCPAxis * axis = m_view.plotAxis(kind);
            const QPen pen = axisPartPen(ax.ticksInnerPen);
            if (axis == nullptr || !axis->visible() || !axis->ticks() || ax.tickInnerLength <= 0
                || pen.style() == Qt::NoPen)
                continue;
            painter.setPen(pen);
            for (double tick : axis->tickVector()) {
                const double p = axis->coordToPixel(tick);
                if (!std::isfinite(p))
                    continue;
                switch (kind) {
                    case AxisKind::Left: painter.drawLine(QLineF(plot.left(), p, plot.left() + ax.tickInnerLength, p)); break;
                    case AxisKind::Right: painter.drawLine(QLineF(plot.right(), p, plot.right() - ax.tickInnerLength, p)); break;
                    case AxisKind::Top: painter.drawLine(QLineF(p, plot.top(), p, plot.top() + ax.tickInnerLength)); break;
                    default: painter.drawLine(QLineF(p, plot.bottom(), p, plot.bottom() - ax.tickInnerLength)); break;
                }
            }
        }
    }

    /*! In a 3D view whose series lie flat: the chart lines (construction
        lines) as thin lines on the box's middle plane, over the series
        there. */
    void drawChartLines3D(QCPPainter & painter, const ChartModel & model) const {
        const Chart3DLayer * layer = m_view.layer3D();
        if (layer == nullptr || !layer->active() || layer->box().valuesUp)
            return;
        painter.save();
        painter.setTransform(layer->middlePlane(), true);
        for (std::size_t i = 0; i < model.seriesCount(); ++i) {
            const ChartSeries & s = model.series(i);
            if (!s.active || !Chart3DPainter::isChartLine(s) || !s.pen.visible || s.pen.style == psClear)
                continue;
            const QCPAxis * h = m_view.plotAxis(s.horizAxis);
            const QCPAxis * v = m_view.plotAxis(s.vertAxis);
            if (h == nullptr || v == nullptr)
                continue;
            QPolygonF line;
            for (std::size_t p = 0; p < s.count(); ++p)
                if (std::isfinite(s.x(p)) && std::isfinite(s.y(p)))
                    line << QPointF(h->coordToPixel(s.x(p)), v->coordToPixel(s.y(p)));
            painter.setPen(seriesPen(s));
            painter.drawPolyline(line);
        }
        painter.restore();
    }

    ChartView & m_view;
};

namespace {

void writeBytes(const std::string & path, const QByteArray & bytes, const char * functionId) {
    ZBL::SafeFileWriter writer(path);
    if (!writer.open() || !writer.write(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())))
        || !writer.commit())
        throw ZBL::Exception("Cannot write the picture file '" + path + "'.", functionId);
}

/*! The chart's picture as drawn: the colour of its bottom-left pixel left
    out when it is transparent. */
QPixmap backPicture(const ChartBackImage & image) {
    QImage shown = image.picture.convertToFormat(QImage::Format_ARGB32);
    if (image.transparent) {
        const QRgb key = shown.pixel(0, shown.height() - 1);
        for (int y = 0; y < shown.height(); ++y) {
            QRgb * line = reinterpret_cast<QRgb *>(shown.scanLine(y));
            for (int x = 0; x < shown.width(); ++x)
                if (line[x] == key)
                    line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return QPixmap::fromImage(shown);
}

/*! \a picture placed on an area of \a size: centred, or at \a left and \a top. */
QPixmap placedPicture(const QPixmap & picture, const QSize & size, bool centred, int left, int top) {
    QPixmap area(size.expandedTo(QSize(1, 1)));
    area.fill(Qt::transparent);
    QPainter painter(&area);
    if (centred)
        painter.drawPixmap((size.width() - picture.width()) / 2, (size.height() - picture.height()) / 2, picture);
    else
        painter.drawPixmap(left, top, picture);
    return area;
}

/*! The chart's colour behind the whole chart and its picture behind the
    chart or, when inside, behind the plot, stretched, tiled, centred or
    placed. */
template <class Target>
void setBackPicture(Target & target, const ChartBackImage & image, const QSize & size) {
    const QPixmap picture = backPicture(image);
    switch (image.mode) {
        case 0: target.setBackground(picture, true, Qt::IgnoreAspectRatio); break;
        case 1: target.setBackground(QBrush(picture)); break;
        default: target.setBackground(placedPicture(picture, size, image.mode == 2, image.left, image.top), false); break;
    }
}

void applyBackground(QCustomPlot & plot, const ChartModel & model) {
    plot.setBackground(QBrush(toQColor(model.shownColor())));
    plot.setBackground(QPixmap());
    if (model.backGradient.visible)
        plot.setBackground(gradientBrush(model.backGradient, QRectF(QPointF(0, 0), QSizeF(plot.size())),
                                         model.backGradient.direction));
    // a 2D plot shows the back wall of its box as the plot's own colour
    const ChartWall & back = model.backWall;
    const bool wallColour = back.visible && back.color != clDefault && back.color != clNone;
    plot.axisRect()->setBackground(wallColour ? QBrush(toQColor(back.color)) : QBrush(Qt::NoBrush));
    plot.axisRect()->setBackground(QPixmap());
    if (model.backImage.picture.isNull())
        return;
    if (model.backImage.inside)
        setBackPicture(*plot.axisRect(), model.backImage, plot.axisRect()->rect().size());
    else
        setBackPicture(plot, model.backImage, plot.size());
}

} // namespace

ChartView::ChartView(QWidget * parent)
    : QCustomPlot(parent)
{
    setBackground(Qt::white);
    // QCustomPlot's legend gives way to one that draws the chart's legend looks
    axisRect()->insetLayout()->remove(legend);
    legend = new ChartLegendElement;
    legend->setVisible(false);
    axisRect()->insetLayout()->addElement(legend, Qt::AlignRight | Qt::AlignTop);
    legend->setLayer(QLatin1String("legend"));
    for (int a = 0; a < 4; ++a) {
        m_basePadding[a] = plotAxis(static_cast<AxisKind>(a))->padding();
        m_baseLabelPadding[a] = plotAxis(static_cast<AxisKind>(a))->labelPadding();
    }
    m_overlay = new OverlayLayerable(*this);
    m_layer3D = new Chart3DLayer(*this);
    connect(this, &QCustomPlot::afterReplot, this, [this]() { updateAxisLayouts(); });
    connect(this, &QCustomPlot::afterLayout, this, [this]() { placeTitle(); });
    m_valuesTimer = new QTimer(this);
    m_valuesTimer->setSingleShot(true);
    connect(m_valuesTimer, &QTimer::timeout, this, [this]() { flushValues(); });
}

void ChartView::updateLayout() {
    // The tickers leave out touching labels by the plot's size as it was
    // when they made their labels, and the room of the labels follows the
    // labels made: while laying out changes either, lay out again (a few
    // times at most). A small view starts with everything shown and leaves
    // out, step by step, what keeps its plot from its share of the view.
    setShed(0, 0);
    for (int step = 0; step <= 2 * SHED_STEPS; ++step) {
        for (int pass = 0; pass < 4; ++pass) {
            const QRect before = axisRect()->rect();
            QCustomPlot::updateLayout();
            const bool roomChanged = fitLabelsSizes();
            if (axisRect()->rect() == before && !roomChanged)
                break;
        }
        if (!shedMore())
            break;
    }
}

bool ChartView::shedMore() {
    if (m_model == nullptr || m_modelLife.expired() || m_model->view3D.view3D)
        return false;
    // Only below the size that draws texts in full (360 x 240) and in the
    // direction short of room: a plot narrower (lower) than a third of the
    // view drops the titles of the axes beside (above and below) it, then
    // their paddings, then their labels.
    const QSize room = viewport().size();
    const QRect plot = axisRect()->rect();
    const bool narrow = room.width() < 360 && plot.width() < room.width() / 3 && m_shed[0] < SHED_STEPS;
    const bool low = room.height() < 240 && plot.height() < room.height() / 3 && m_shed[1] < SHED_STEPS;
    if (!narrow && !low)
        return false;
    setShed(m_shed[0] + (narrow ? 1 : 0), m_shed[1] + (low ? 1 : 0));
    return true;
}

void ChartView::setShed(int beside, int across) {
    m_shed[0] = beside;
    m_shed[1] = across;
    for (int a = 0; a < 4; ++a)
        plotAxis(static_cast<AxisKind>(a))->setTickLabels(shed(static_cast<AxisKind>(a)) < 3);
}

int ChartView::shed(AxisKind kind) const {
    return kind == AxisKind::Left || kind == AxisKind::Right ? m_shed[0] : m_shed[1];
}

int ChartView::labelsExtent(const QCPAxis & axis) {
    if (!axis.tickLabels())
        return 0;
    const bool horizontal = axis.orientation() == Qt::Horizontal;
    const QFontMetrics metrics(axis.tickLabelFont());
    QTransform turn;
    turn.rotate(axis.tickLabelRotation());
    int extent = 0;
    for (const QString & text : axis.tickVectorLabels()) {
        if (text.isEmpty())
            continue;
        const QRect bounds = metrics.boundingRect(0, 0, 0, 0, Qt::TextDontClip | Qt::AlignHCenter, text);
        const QRectF turned = turn.mapRect(QRectF(QPointF(0, 0), QSizeF(bounds.size())));
        extent = std::max(extent, int(std::ceil(horizontal ? turned.height() : turned.width())));
    }
    return extent;
}

bool ChartView::fitLabelsSizes() {
    if (m_model == nullptr || m_modelLife.expired())
        return false;
    bool changed = false;
    for (int a = 0; a < 4; ++a) {
        QCPAxis * axis = plotAxis(static_cast<AxisKind>(a));
        const int size = m_model->axis(static_cast<AxisKind>(a)).labelsSize;
        // A fixed room for the labels: the title (or, without one, the edge
        // of the axis' band) lies that far beyond the labels' start, whatever
        // room the labels drawn take themselves.
        const int dropped = shed(static_cast<AxisKind>(a));
        const int more = size > 0 && axis->visible() && axis->tickLabels() ? size - labelsExtent(*axis) : 0;
        // The title is drawn by the view (turned by its angle) in a band of
        // its room beyond the labels, which the axis' padding keeps free.
        const int title = axis->visible() && dropped < 1 ? axisTitleRoom(m_model->axis(static_cast<AxisKind>(a)),
                                                                         static_cast<AxisKind>(a), m_fontFit) : 0;
        const int labelPadding = m_baseLabelPadding[a];
        const int padding = (dropped < 2 ? m_basePadding[a] : 0) + more
                            + (title > 0 ? m_baseLabelPadding[a] + title : 0);
        if (axis->labelPadding() != labelPadding || axis->padding() != padding) {
            axis->setLabelPadding(labelPadding);
            axis->setPadding(padding);
            changed = true;
        }
    }
    return changed;
}

void ChartView::updateAxisLayouts() {
    if (m_model == nullptr || m_modelLife.expired())
        return;
    const QRect plot = axisRect()->rect();
    for (int a = 0; a < 5; ++a) {
        const AxisKind kind = static_cast<AxisKind>(a);
        ChartAxisLayout & l = m_model->axis(kind).layout;
        const QCPAxis * axis = plotAxis(kind);
        l = ChartAxisLayout();
        if (axis == nullptr || !axis->visible())
            continue;
        const bool horizontal = kind == AxisKind::Top || kind == AxisKind::Bottom;
        // Labels across the axis: the widest label of a vertical axis, the
        // font height of a horizontal one; the title is one line high.
        int labels = 0;
        if (axis->tickLabels()) {
            const QFontMetrics metrics(axis->tickLabelFont());
            for (const QString & text : axis->tickVectorLabels())
                labels = std::max(labels, horizontal ? metrics.height() : metrics.horizontalAdvance(text));
        }
        const int outward = (kind == AxisKind::Left || kind == AxisKind::Top) ? -1 : 1;
        l.valid = true;
        l.posAxis = kind == AxisKind::Left ? plot.left() : kind == AxisKind::Right ? plot.right()
                  : kind == AxisKind::Top ? plot.top() : plot.bottom();
        l.startPos = horizontal ? plot.left() : plot.top();
        l.endPos = horizontal ? plot.right() : plot.bottom();
        l.posLabels = l.posAxis + outward * (axis->tickLengthOut() + axis->tickLabelPadding());
        if (m_model->axis(kind).labelsSize > 0)
            labels = m_model->axis(kind).labelsSize;   // the fixed room of the labels
        l.labelsSize = labels;
        l.posTitle = l.posLabels + outward * (labels + m_baseLabelPadding[a]);
        l.titleSize = 0;
        if (a < 4) {
            const QRect band = axisTitleBand(kind);
            if (!band.isEmpty()) {
                // the band's edge nearest the axis line and its extent across
                l.titleSize = horizontal ? band.height() : band.width();
                l.posTitle = kind == AxisKind::Left ? band.right() + 1 : kind == AxisKind::Right ? band.left()
                           : kind == AxisKind::Top  ? band.bottom() + 1 : band.top();
            }
        }
    }
}

QSize ChartView::minimumSizeHint() const {
    // small enough for a chart window in a column of about 100 pixels; the
    // chart draws what fits (smaller fonts, fewer labels)
    return QSize(40, 40);
}

QRect ChartView::axisTitleBand(AxisKind kind) const {
    const QCPAxis * axis = plotAxis(kind);
    if (m_model == nullptr || m_modelLife.expired() || axis == nullptr || !axis->visible()
        || m_model->view3D.view3D || shed(kind) >= 1)
        return QRect();
    const int room = axisTitleRoom(m_model->axis(kind), kind, m_fontFit);
    if (room <= 0)
        return QRect();
    // The title's band ends where the axis' own padding beyond it begins.
    const QRect plot = axisRect()->rect();
    const QMargins margins = axisRect()->margins();
    const int base = shed(kind) < 2 ? m_basePadding[static_cast<int>(kind)] : 0;
    switch (kind) {
        case AxisKind::Left:
            return QRect(plot.left() - margins.left() + base, plot.top(), room, plot.height());
        case AxisKind::Right:
            return QRect(plot.right() + 1 + margins.right() - base - room, plot.top(), room, plot.height());
        case AxisKind::Top:
            return QRect(plot.left(), plot.top() - margins.top() + base, plot.width(), room);
        default:
            return QRect(plot.left(), plot.bottom() + 1 + margins.bottom() - base - room, plot.width(), room);
    }
}

ChartView::~ChartView() {
    if (m_model != nullptr && !m_modelLife.expired())
        m_model->removeListener(m_listener);
}

double ChartView::fontFitFor(QSize size) {
    // full size from 360 x 240 pixels; below, in steps of a tenth down to a half
    const double fit = std::min(size.width() / 360.0, size.height() / 240.0);
    if (!(fit < 1.0))
        return 1.0;
    return std::max(0.5, std::floor(fit * 10.0) / 10.0);
}

void ChartView::resizeEvent(QResizeEvent * event) {
    QCustomPlot::resizeEvent(event);
    if (m_model && !m_modelLife.expired()) {
        m_model->width = width();
        m_model->height = height();
    }
    // a view grown or shrunk past a step draws its texts anew in their size
    if (!m_pictureSize.isValid() && fontFitFor(size()) != m_fontFit && m_model != nullptr
        && !m_modelLife.expired())
        refresh();
}

void ChartView::setModel(ChartModel * model) {
    if (m_model != nullptr && !m_modelLife.expired())
        m_model->removeListener(m_listener);
    m_model = model;
    m_listener = 0;
    m_modelLife.reset();
    if (m_model != nullptr) {
        m_modelLife = m_model->lifeToken();
        m_listener = m_model->addListener([this]() { refresh(); }, [this]() { refreshValues(); });
    }
    refresh();
}

QCPAxis * ChartView::plotAxis(AxisKind kind) const {
    switch (kind) {
        case AxisKind::Left: return yAxis;
        case AxisKind::Right: return yAxis2;
        case AxisKind::Top: return xAxis2;
        case AxisKind::Depth: return nullptr;
        case AxisKind::Bottom: default: return xAxis;
    }
}

QCPCurve * ChartView::curveOf(std::size_t index) const {
    return index < m_curves.size() ? m_curves[index] : nullptr;
}

static bool placeLegendInset(QCPLegend * legend, const ChartLegend & l, QCPAxisRect * plot);

/*! The legend's font, colours, frame, fill, order, first item, colour
    box width and custom place. */
static void applyLegendLooks(QCPLegend * legend, const ChartLegend & l, QCPAxisRect * plot, bool valueSteps,
                             double fit) {
    legend->setFont(fittedFont(l.font, fit));
    legend->setTextColor(toQColor(l.font.color));
    if (l.frame.visible && l.frame.style != psClear)
        legend->setBorderPen(QPen(toQColor(l.frame.color), std::max(1, l.frame.width), qtPenStyle(l.frame.style)));
    else
        legend->setBorderPen(Qt::NoPen);
    if (l.transparent) {
        legend->setBrush(Qt::NoBrush);
    }
    else {
        legend->setBrush(toQColor(l.color, l.transparency));
    }
    if (!valueSteps)
        legend->setIconSize(QSize(std::max(1, l.symbolWidth), legend->iconSize().height()));
    for (int i = 0; i < l.firstValue && legend->itemCount() > 0; ++i)
        legend->removeItem(0);
    std::vector<QCPAbstractLegendItem *> items;
    for (int i = 0; i < legend->itemCount(); ++i)
        items.push_back(legend->item(i));
    for (QCPAbstractLegendItem * item : items) {
        auto * entry = qobject_cast<QCPPlottableLegendItem *>(item);
        if (entry != nullptr)
            entry->setTextColor(l.fontSeriesColor ? entry->plottable()->pen().color() : toQColor(l.font.color));
    }
    const bool titled = l.title.visible && !l.title.text.empty();
    if ((l.inverted && items.size() > 1) || titled) {
        for (QCPAbstractLegendItem * item : items)
            legend->take(item);
        legend->simplify();
        if (titled)
            legend->addItem(new LegendTitleItem(legend, l.title, fit));
        if (l.inverted)
            std::reverse(items.begin(), items.end());
        for (QCPAbstractLegendItem * item : items)
            legend->addItem(item);
    }
    placeLegendInset(legend, l, plot);
}

/*! Places the legend over the plot: at its custom place, or at its side.
    False when it is not over the plot. */
static bool placeLegendInset(QCPLegend * legend, const ChartLegend & l, QCPAxisRect * plot) {
    QCPLayoutInset * inset = plot->insetLayout();
    const int index = inset->elements(false).indexOf(legend);
    if (index < 0)
        return false;
    const QRect room = inset->rect();
    if (l.customPosition && room.width() > 0 && room.height() > 0) {
        // chart pixels into parts of the plot, which the inset layout takes
        inset->setInsetPlacement(index, QCPLayoutInset::ipFree);
        inset->setInsetRect(index, QRectF(double(l.left - room.left()) / room.width(),
                                          double(l.top - room.top()) / room.height(), 0.0, 0.0));
    }
    else if (room.width() > 0 && room.height() > 0) {
        // at its side of the plot: beside it the horizontal margin away from
        // the side and the top position (percent of the plot's height) down,
        // above or below it the vertical margin away and centred
        // (in the plot's pixels; the inset layout's room lies a little inside)
        const QRect area = plot->rect();
        const QSize size = legend->minimumOuterSizeHint();
        double x = 0.0, y = 0.0;
        switch (l.alignment) {
            case LegendAlignment::Left:
                x = l.horizMargin;
                y = area.height() * std::clamp(l.topPos, 0, 100) / 100.0;
                break;
            case LegendAlignment::Right:
                x = area.width() - size.width() - l.horizMargin;
                y = area.height() * std::clamp(l.topPos, 0, 100) / 100.0;
                break;
            case LegendAlignment::Top:
                x = (area.width() - size.width()) / 2.0;
                y = l.vertMargin;
                break;
            case LegendAlignment::Bottom:
                x = (area.width() - size.width()) / 2.0;
                y = area.height() - size.height() - l.vertMargin;
                break;
        }
        x = std::max(0.0, x);
        y = std::max(0.0, std::min(y, double(area.height() - size.height())));
        inset->setInsetPlacement(index, QCPLayoutInset::ipFree);
        inset->setInsetRect(index, QRectF((area.left() + x - room.left()) / room.width(),
                                          (area.top() + y - room.top()) / room.height(), 0.0, 0.0));
    }
    else {
        inset->setInsetPlacement(index, QCPLayoutInset::ipBorderAligned);
    }
    return true;
}

/*! The range of the model's axis on the plot's axis. */
static void setPlotRange(QCPAxis & axis, const ChartAxis & ax) {
    axis.setRange(PlotRange::of(ax));
}

/*! Makes \a curve hold the points of \a s (numbered from 0): the points
    past those it holds are appended when the ones it holds are unchanged,
    else all of them are set again. */
static void renewCurveData(QCPCurve & curve, const ChartSeries & s) {
    QCPCurveDataContainer & data = *curve.data();
    const std::size_t n = s.count();
    // a null point of a line is a gap: drawn as NaN
    const auto * line = dynamic_cast<const LineSeries *>(&s);
    const auto drawn = [&](std::size_t p) { return line != nullptr ? line->drawnY(p) : s.y(p); };
    std::size_t same = static_cast<std::size_t>(data.size());
    if (same > n)
        same = 0;
    else {
        auto it = data.constBegin();
        for (std::size_t p = 0; p < same; ++p, ++it)
            if (it->t != static_cast<double>(p) || !(it->key == s.x(p) || (std::isnan(it->key) && std::isnan(s.x(p))))
                || !(it->value == drawn(p) || (std::isnan(it->value) && std::isnan(drawn(p))))) {
                same = 0;
                break;
            }
    }
    QVector<QCPCurveData> points;
    points.reserve(static_cast<int>(n - same));
    for (std::size_t p = same; p < n; ++p)
        points.push_back(QCPCurveData(static_cast<double>(p), s.x(p), drawn(p)));
    if (same == 0)
        data.set(points, true);
    else
        data.add(points, true);
}

/*! True when the curves as built still match the series: every series is
    one plain curve, and the same series are switched on. */
static bool curvesMatch(const ChartModel & model, const std::vector<QCPCurve *> & curves, bool curvesOnly) {
    if (!curvesOnly || curves.size() != model.seriesCount())
        return false;
    for (std::size_t i = 0; i < model.seriesCount(); ++i)
        if (model.series(i).active != (curves[i] != nullptr))
            return false;
    return true;
}

void ChartView::refreshValues() {
    if (m_model != nullptr && m_modelLife.expired())
        m_model = nullptr;
    if (m_model == nullptr || !curvesMatch(*m_model, m_curves, m_curvesOnly)) {
        refresh();
        return;
    }
    m_valuesPending = true;
    if (!isVisible())
        return;                             // drawn when shown
    const qint64 since = m_valuesClock.isValid() ? m_valuesClock.elapsed() : m_valuesFrameMs;
    if (since >= m_valuesFrameMs)
        flushValues();
    else if (!m_valuesTimer->isActive())
        m_valuesTimer->start(static_cast<int>(m_valuesFrameMs - since));
}

void ChartView::showEvent(QShowEvent * event) {
    QCustomPlot::showEvent(event);
    if (m_valuesPending)
        flushValues();
}

void ChartView::flushValues() {
    m_valuesTimer->stop();
    if (!m_valuesPending)
        return;
    m_valuesPending = false;
    if (m_model != nullptr && m_modelLife.expired())
        m_model = nullptr;
    if (m_model == nullptr || !curvesMatch(*m_model, m_curves, m_curvesOnly)) {
        refresh();
        return;
    }
    m_valuesClock.start();
    ChartModel & model = *m_model;
    for (std::size_t i = 0; i < model.seriesCount(); ++i)
        if (m_curves[i] != nullptr)
            renewCurveData(*m_curves[i], model.series(i));
    model.adjustMaxMin();
    for (int a = 0; a < 4; ++a)
        setPlotRange(*plotAxis(static_cast<AxisKind>(a)), model.axis(static_cast<AxisKind>(a)));
    replot();
}

void ChartView::refresh() {
    m_fontFit = fontFitFor(m_pictureSize.isValid() ? m_pictureSize : size());
    m_curvesOnly = false;
    m_valuesPending = false;
    m_valuesTimer->stop();
    m_valuesClock.start();
    clearPlottables();
    legend->clearItems();                   // value steps of an earlier drawing
    m_curves.clear();
    if (m_legendHolder != nullptr) {
        // back into the plot; placed again below
        m_legendHolder->take(legend);
        plotLayout()->remove(m_legendHolder);
        plotLayout()->simplify();
        m_legendHolder = nullptr;
        axisRect()->insetLayout()->addElement(legend, Qt::AlignRight | Qt::AlignTop);
    }
    if (m_title != nullptr) {
        if (m_title->layout() == plotLayout()) {
            plotLayout()->remove(m_title);
            plotLayout()->simplify();
        }
        else {
            axisRect()->insetLayout()->remove(m_title);   // a title at a place of its own
        }
        m_title = nullptr;
    }
    if (m_model != nullptr && m_modelLife.expired())
        m_model = nullptr;
    if (m_model == nullptr) {
        replot();
        return;
    }
    ChartModel & model = *m_model;
    applyBackground(*this, model);
    for (std::size_t i = 0; i < model.seriesCount(); ++i)
        if (model.series(i).active)
            model.series(i).doBeforeDrawChart();
    model.adjustMaxMin();

    // Space around the plot.
    plotLayout()->setMargins(QMargins(model.marginLeft, model.marginTop, model.marginRight, model.marginBottom));

    // Titles.
    std::string titleText;
    for (const std::string & line : model.title.text)
        titleText += (titleText.empty() ? "" : "\n") + line;
    if (model.title.visible && !titleText.empty()) {
        m_title = new ChartTitleElement(this, QString::fromStdString(titleText), model.title, m_fontFit);
        if (!model.title.customPosition) {
            plotLayout()->insertRow(0);
            plotLayout()->addElement(0, 0, m_title);
        }
    }

    // Series.
    bool used[4] = { false, false, false, false };
    for (std::size_t i = 0; i < model.seriesCount(); ++i) {
        const ChartSeries & s = model.series(i);
        if (!s.active) {
            m_curves.push_back(nullptr);
            if (model.legend.checkBoxes && s.showInLegend) {
                // listed with its box cleared, so that a click brings it back
                auto * entry = new SeriesPlottable(*this, i, plotAxis(s.horizAxis), plotAxis(s.vertAxis), true);
                entry->setName(QString::fromStdString(s.title));
                markLegendEntry(entry, i, false);
            }
            continue;
        }
        used[static_cast<int>(s.horizAxis)] = used[static_cast<int>(s.vertAxis)] = true;
        if (dynamic_cast<const PaletteSeries *>(&s) != nullptr) {
            // Drawn by the series or by its kind, under the curves.
            auto * plottable = new SeriesPlottable(*this, i, plotAxis(s.horizAxis), plotAxis(s.vertAxis));
            plottable->setName(QString::fromStdString(s.title));
            markLegendEntry(plottable, i, true);
            if (!s.showInLegend)
                plottable->removeFromLegend();
            m_curves.push_back(nullptr);
            continue;
        }
        const LineSeries * line = dynamic_cast<const LineSeries *>(&s);
        const StackedLines stacking(model);
        if (line != nullptr && line->drawArea) {
            // The area between the line and the line stacked below it (or
            // the bottom of the chart), under the line.
            std::vector<double> sx, sy, sb;
            stacking.drawnLine(*line, sx, sy, sb);
            const double bottom = model.axis(s.vertAxis).minimum;
            QVector<double> at, ax, ay;
            for (std::size_t p = 0; p < sx.size(); ++p) {
                ax.push_back(sx[p]);
                ay.push_back(sy[p]);
            }
            for (std::size_t p = sx.size(); p-- > 0;) {
                ax.push_back(sx[p]);
                ay.push_back(std::isfinite(sb[p]) ? sb[p] : bottom);
            }
            for (int p = 0; p < ax.size(); ++p)
                at.push_back(p);
            QCPCurve * area = new SeriesCurve(plotAxis(s.horizAxis), plotAxis(s.vertAxis), model.display.clipPoints);
            area->setData(at, ax, ay, true);
            area->setPen(Qt::NoPen);
            area->setBrush(toQColor(s.penColor()));
            area->removeFromLegend();
        }
        QCPCurve * curve = new SeriesCurve(plotAxis(s.horizAxis), plotAxis(s.vertAxis), model.display.clipPoints);
        QVector<double> t, x, y;
        for (std::size_t p = 0; p < s.count(); ++p) {
            t.push_back(static_cast<double>(p));
            x.push_back(s.x(p));
            y.push_back(line != nullptr ? stacking.stackedValue(*line, p) : s.y(p));
        }
        // Stairs and stacked lines have corners (values) of their own; the
        // pointers then sit on the points in a curve of their own.
        const LineSeries * stairs = line != nullptr && (line->stairs || line->stacked == LineStacking::Stack
                                                        || line->stacked == LineStacking::Stack100)
                                        ? line : nullptr;
        if (stairs != nullptr) {
            std::vector<double> sx, sy, sb;
            stacking.drawnLine(*stairs, sx, sy, sb);
            QVector<double> st;
            for (std::size_t p = 0; p < sx.size(); ++p)
                st.push_back(static_cast<double>(p));
            curve->setData(st, QVector<double>(sx.begin(), sx.end()), QVector<double>(sy.begin(), sy.end()), true);
        }
        else {
            curve->setData(t, x, y, true);
        }
        QPen pen(toQColor(s.penColor()), s.pen.width, s.pen.visible ? qtPenStyle(s.pen.style) : Qt::NoPen);
        curve->setPen(pen);
        if (s.pointer.visible) {
            const TColor frame = s.pointer.frame.color == clDefault ? s.penColor() : s.pointer.frame.color;
            const TColor fill = s.pointer.brushColor == clDefault ? s.penColor() : s.pointer.brushColor;
            QCPCurve * points = curve;
            if (stairs != nullptr) {
                points = new SeriesCurve(plotAxis(s.horizAxis), plotAxis(s.vertAxis), model.display.clipPoints);
                points->setData(t, x, y, true);
                points->setLineStyle(QCPCurve::lsNone);
                points->removeFromLegend();
            }
            points->setScatterStyle(scatterOf(s.pointer, frame, fill));
        }
        curve->setName(QString::fromStdString(s.title));
        markLegendEntry(curve, i, true);
        if (!s.showInLegend)
            curve->removeFromLegend();
        m_curves.push_back(curve);
    }

    // Axes.
    for (int a = 0; a < 4; ++a) {
        const AxisKind kind = static_cast<AxisKind>(a);
        const ChartAxis & ax = model.axis(kind);
        QCPAxis * axis = plotAxis(kind);
        const bool main = kind == AxisKind::Left || kind == AxisKind::Bottom;
        axis->setVisible(ax.visible && (main || used[a]));
        axis->setLabel(QString());              // drawn by the view, turned by its angle
        axis->setRangeReversed(ax.inverted);
        // The ticks outside the axis and the minor ticks in their own pens;
        // the ticks inside the plot in theirs (drawn over the plot by the
        // overlay, as the kit's ticks share one pen on both sides).
        axis->setTickLength(0, static_cast<int>(ax.tickLength * m_fontFit));
        axis->setSubTickLength(0, static_cast<int>(ax.minorTickLength * m_fontFit));
        axis->setTickPen(axisPartPen(ax.ticksPen));
        axis->setSubTickPen(axisPartPen(ax.minorTicksPen));
        axis->setTickLabelRotation(-ax.labelAngle);
        // The grid at the ticks and the minor grid at the minor ticks.
        axis->grid()->setVisible(true);
        axis->grid()->setPen(ax.gridVisible ? axisPartPen(ax.gridPen) : QPen(Qt::NoPen));
        axis->grid()->setSubGridPen(axisPartPen(ax.minorGridPen));
        axis->grid()->setSubGridVisible(ax.minorGridPen.visible && ax.minorGridPen.style != psClear);
        axis->setBasePen(axisPartPen(ax.axisPen));
        axis->setTickLabelFont(fittedFont(ax.labelFont, m_fontFit));
        axis->setTickLabelColor(toQColor(ax.labelFont.color));
        axis->setLabelFont(fittedFont(ax.titleFont, m_fontFit));
        axis->setLabelColor(toQColor(ax.titleFont.color));
        if (ax.logarithmic) {
            axis->setScaleType(QCPAxis::stLogarithmic);
            axis->setTicker(QSharedPointer<QCPAxisTicker>(new BoundedTicker<LabelTicker<QCPAxisTickerLog>>(ax, axis)));
        }
        else {
            axis->setScaleType(QCPAxis::stLinear);
            if (ax.increment > 0) {
                auto ticker = new BoundedTicker<LabelTicker<QCPAxisTickerFixed>>(ax, axis);
                ticker->setTickStep(ax.increment);
                // The increment is the smallest step between labels: where the
                // range has grown since it was chosen, a multiple of it keeps
                // the labels apart (at most about 15 of them, as the axis
                // set-up allows).
                ticker->setScaleStrategy(QCPAxisTickerFixed::ssMultiples);
                ticker->setTickCount(15);
                axis->setTicker(QSharedPointer<QCPAxisTicker>(ticker));
            }
            else {
                auto ticker = new BoundedTicker<LabelTicker<QCPAxisTicker>>(ax, axis);
                // fewer labels in a small view
                if (m_fontFit < 0.75)
                    ticker->setTickCount(3);
                axis->setTicker(QSharedPointer<QCPAxisTicker>(ticker));
            }
        }
        setPlotRange(*axis, ax);
    }

    // Legend: the series, or the value steps of the first palette series
    // (asked for, or chosen when that is the only series).
    const PaletteSeries * valuesOf = nullptr;
    for (std::size_t i = 0; i < model.seriesCount() && valuesOf == nullptr; ++i)
        if (model.series(i).active)
            valuesOf = dynamic_cast<const PaletteSeries *>(&model.series(i));
    const bool valueSteps =
        valuesOf != nullptr && (model.legend.style == 2 || (model.legend.style == 0 && model.seriesCount() == 1));
    // small swatches close together for the steps, QCustomPlot's spacing else
    legend->setIconSize(valueSteps ? QSize(18, 11) : QSize(32, 18));
    legend->setRowSpacing(valueSteps ? 0 : 3);
    if (valueSteps) {
        legend->clearItems();
        const ChartAxis & depth = model.axis(AxisKind::Depth);
        for (const auto & step : paletteSteps(*valuesOf)) {
            const std::string text = depth.labelMask.empty() && !depth.labelCallback
                                         ? FormatFloat("#,##0.##", step.first) : depth.label(step.first);
            legend->addItem(new PaletteStepItem(legend, toQColor(step.second), QString::fromStdString(text)));
        }
    }
    else {
        listLines(legend, model, m_curves);
    }
    // A legend above or below the plot lists its steps side by side, in as
    // many rows as the chart's width needs; else one under the other.
    legend->setWrap(0);
    legend->setFillOrder(QCPLayoutGrid::foRowsFirst, true);
    if (valueSteps && legend->itemCount() > 0
        && (model.legend.alignment == LegendAlignment::Top || model.legend.alignment == LegendAlignment::Bottom)) {
        legend->setFont(fittedFont(model.legend.font, m_fontFit));
        int itemWidth = 1;
        for (int i = 0; i < legend->itemCount(); ++i)
            itemWidth = std::max(itemWidth, legend->item(i)->minimumOuterSizeHint().width());
        const int room = std::max(1, width() - model.marginLeft - model.marginRight - 40);
        legend->setWrap(std::max(1, room / itemWidth));
        legend->setFillOrder(QCPLayoutGrid::foColumnsFirst, true);
    }
    legend->setVisible(model.legend.visible);
    Qt::Alignment align = Qt::AlignRight | Qt::AlignTop;
    switch (model.legend.alignment) {
        case LegendAlignment::Left: align = Qt::AlignLeft | Qt::AlignTop; break;
        case LegendAlignment::Top: align = Qt::AlignHCenter | Qt::AlignTop; break;
        case LegendAlignment::Bottom: align = Qt::AlignHCenter | Qt::AlignBottom; break;
        case LegendAlignment::Right: break;
    }
    axisRect()->insetLayout()->setInsetAlignment(0, align);
    if (model.legend.visible && model.legend.resizeChart && !model.legend.customPosition) {
        // Beside the plot, which gives way to it: in a cell of its own with
        // room that takes up the rest of the plot's height (width), so that
        // the legend keeps its own size.
        axisRect()->insetLayout()->take(legend);
        const int row = m_title != nullptr && !model.title.customPosition ? 1 : 0;
        QCPLayoutGrid * grid = plotLayout();
        m_legendHolder = new QCPLayoutGrid;
        const bool beside = model.legend.alignment == LegendAlignment::Right
                            || model.legend.alignment == LegendAlignment::Left;
        switch (model.legend.alignment) {
            case LegendAlignment::Right:
                grid->addElement(row, 1, m_legendHolder);
                grid->setColumnStretchFactor(1, 0.001);
                break;
            case LegendAlignment::Left:
                grid->insertColumn(0);
                grid->addElement(row, 0, m_legendHolder);
                grid->setColumnStretchFactor(0, 0.001);
                break;
            case LegendAlignment::Top:
                grid->insertRow(row);
                grid->addElement(row, 0, m_legendHolder);
                grid->setRowStretchFactor(row, 0.001);
                break;
            case LegendAlignment::Bottom:
                grid->insertRow(row + 1);
                grid->addElement(row + 1, 0, m_legendHolder);
                grid->setRowStretchFactor(row + 1, 0.001);
                break;
        }
        // the horizontal (vertical) margin away from the chart's side
        const ChartLegend & l = model.legend;
        m_legendHolder->setMargins(QMargins(4 + (l.alignment == LegendAlignment::Left ? l.horizMargin : 0),
                                            4 + (l.alignment == LegendAlignment::Top ? l.vertMargin : 0),
                                            4 + (l.alignment == LegendAlignment::Right ? l.horizMargin : 0),
                                            4 + (l.alignment == LegendAlignment::Bottom ? l.vertMargin : 0)));
        if (beside) {
            m_legendHolder->addElement(0, 0, legend);
            m_legendHolder->addElement(1, 0, new QCPLayoutElement(this));
            m_legendHolder->setRowStretchFactor(0, 0.001);
        }
        else {
            m_legendHolder->addElement(0, 0, new QCPLayoutElement(this));
            m_legendHolder->addElement(0, 1, legend);
            m_legendHolder->addElement(0, 2, new QCPLayoutElement(this));
            m_legendHolder->setColumnStretchFactor(1, 0.001);
        }
    }
    applyLegendLooks(legend, model.legend, axisRect(), valueSteps, m_fontFit);
    if (auto * looks = dynamic_cast<ChartLegendElement *>(legend))
        looks->setLooks(model.legend);
    if (model.view3D.view3D) {
        // The 3D view draws its own box, axes and lines (Chart3DLayer); the
        // plot's axes and curves stay for the legend and the ranges.
        for (int a = 0; a < 4; ++a)
            plotAxis(static_cast<AxisKind>(a))->setVisible(false);
        for (int i = 0; i < plottableCount(); ++i)
            if (qobject_cast<QCPCurve *>(plottable(i)) != nullptr)
                plottable(i)->setVisible(false);
        axisRect()->setBackground(QBrush(Qt::NoBrush));
        QCPPainter painter;
        m_layer3D->update(painter);
    }
    if (m_title != nullptr && model.title.customPosition) {
        // over the plot at its own place (after the legend, which the inset
        // layout keeps first); placed once the plot's size is known
        axisRect()->insetLayout()->addElement(m_title, QRectF());
    }
    // New values alone change nothing but the curves and the ranges where
    // each series is one plain curve and the legend lists no values.
    m_curvesOnly = !model.view3D.view3D && model.legend.style != 2 && model.legend.style != 3;
    for (std::size_t i = 0; i < model.seriesCount() && m_curvesOnly; ++i) {
        const ChartSeries & s = model.series(i);
        const LineSeries * line = dynamic_cast<const LineSeries *>(&s);
        if (s.active && (line == nullptr || line->stairs || line->drawArea || line->stacked != LineStacking::None))
            m_curvesOnly = false;
    }
    replot();
}

void ChartView::placeTitle() {
    // the legend over the plot at its place for the plot's size as laid out
    if (m_model != nullptr && !m_modelLife.expired() && legend->visible()
        && placeLegendInset(legend, m_model->legend, axisRect()))
        axisRect()->insetLayout()->update(QCPLayoutElement::upLayout);
    if (m_title == nullptr || m_model == nullptr || m_modelLife.expired() || !m_model->title.customPosition)
        return;
    QCPLayoutInset * inset = axisRect()->insetLayout();
    const int index = inset->elements(false).indexOf(m_title);
    const QRect room = inset->rect();
    if (index < 0 || room.width() <= 0 || room.height() <= 0)
        return;
    const QMargins m = m_title->margins();
    const QSize size = QFontMetrics(m_title->font())
                           .boundingRect(QRect(0, 0, 100000, 100000), m_title->textFlags(), m_title->text())
                           .size() + QSize(m.left() + m.right(), m.top() + m.bottom());
    inset->setInsetRect(index, QRectF(double(m_model->title.left - room.left()) / room.width(),
                                      double(m_model->title.top - room.top()) / room.height(),
                                      double(size.width()) / room.width(), double(size.height()) / room.height()));
    inset->update(QCPLayoutElement::upLayout);
}

std::vector<std::string> ChartView::tickLabels(AxisKind kind) const {
    std::vector<std::string> labels;
    for (const QString & l : plotAxis(kind)->tickVectorLabels())
        labels.push_back(l.toStdString());
    return labels;
}

std::string ChartView::shownTitle() const {
    return m_title == nullptr ? std::string() : m_title->text().toStdString();
}

void ChartView::exportPicture(const std::string & path, ChartPictureFormat format, int width, int height) {
    const char * const FUNC_ID = "[ChartView::exportPicture]";
    const int w = width > 0 ? width : (this->width() > 0 ? this->width() : 640);
    const int h = height > 0 ? height : (this->height() > 0 ? this->height() : 480);
    // the texts in the size a view of the picture's size draws them
    struct PictureFit {
        ChartView & view;
        bool changed;
        PictureFit(ChartView & v, QSize size) : view(v), changed(fontFitFor(size) != v.m_fontFit) {
            if (changed) {
                view.m_pictureSize = size;
                view.refresh();
            }
        }
        ~PictureFit() {
            if (changed) {
                view.m_pictureSize = QSize();
                view.refresh();
            }
        }
    } fit(*this, QSize(w, h));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    bool ok = false;
    switch (format) {
        case ChartPictureFormat::PNG:
        case ChartPictureFormat::JPEG:
        case ChartPictureFormat::BMP: {
            const char * kind = format == ChartPictureFormat::PNG ? "PNG" : (format == ChartPictureFormat::JPEG ? "JPG" : "BMP");
            const QPixmap picture = toPixmap(w, h, 1.0);
            ok = !picture.isNull() && picture.save(&buffer, kind, format == ChartPictureFormat::JPEG ? 90 : -1);
            break;
        }
        case ChartPictureFormat::PDF: {
            QPdfWriter pdf(&buffer);
            pdf.setPageSize(QPageSize(QSizeF(w, h), QPageSize::Point));
            pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
            pdf.setResolution(72);
            QCPPainter painter(&pdf);
            if (painter.isActive()) {
                toPainter(&painter, w, h);
                ok = painter.end();
            }
            break;
        }
        case ChartPictureFormat::GIF:
        case ChartPictureFormat::PCX:
        case ChartPictureFormat::EMF:
        case ChartPictureFormat::WMF: {
            const QImage picture = toPixmap(w, h, 1.0).toImage();
            bytes = format == ChartPictureFormat::GIF ? PictureEncoder::gif(picture)
                  : format == ChartPictureFormat::PCX ? PictureEncoder::pcx(picture)
                  : format == ChartPictureFormat::EMF ? PictureEncoder::emf(picture)
                  : PictureEncoder::wmf(picture);
            ok = !bytes.isEmpty();
            break;
        }
        case ChartPictureFormat::SVG: {
            QSvgGenerator svg;
            svg.setOutputDevice(&buffer);
            svg.setSize(QSize(w, h));
            svg.setViewBox(QRect(0, 0, w, h));
            svg.setTitle(QString::fromStdString(shownTitle()));
            QCPPainter painter(&svg);
            if (painter.isActive()) {
                toPainter(&painter, w, h);
                ok = painter.end();
            }
            break;
        }
    }
    buffer.close();
    if (!ok || bytes.isEmpty())
        throw ZBL::Exception("Cannot make the picture of the chart for '" + path + "'.", FUNC_ID);
    writeBytes(path, bytes, FUNC_ID);
}

bool ChartView::print(QPrinter & printer) {
    QCPPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const double scale = std::min(page.width() / double(std::max(width(), 1)), page.height() / double(std::max(height(), 1)));
    painter.scale(scale, scale);
    toPainter(&painter, std::max(width(), 1), std::max(height(), 1));
    return painter.end();
}

} // namespace PLATFORM

namespace PLATFORM {

QRect ChartView::legendRect() const {
    if (legend == nullptr || !legend->visible() || legend->layout() == nullptr)
        return QRect();
    return legend->outerRect();
}

std::vector<std::string> ChartView::legendTexts() const {
    std::vector<std::string> texts;
    if (legend == nullptr)
        return texts;
    for (int i = 0; i < legend->itemCount(); ++i) {
        QCPAbstractLegendItem * item = legend->item(i);
        if (const auto * step = dynamic_cast<const PaletteStepItem *>(item))
            texts.push_back(step->text().toStdString());
        else if (const auto * line = dynamic_cast<const LineLegendItem *>(item))
            texts.push_back(line->text().toStdString());
        else if (auto * entry = qobject_cast<QCPPlottableLegendItem *>(item))
            texts.push_back(entry->plottable()->name().toStdString());
    }
    return texts;
}

Chart3DHits::AxisPart ChartView::axis3DAt(const QPoint & pos, AxisKind & kind) const {
    if (m_layer3D == nullptr || !m_layer3D->active())
        return Chart3DHits::AxisPart::None;
    return m_layer3D->hits().axisAt(QPointF(pos), kind);
}

bool ChartView::onBox3D(const QPoint & pos) const {
    return m_layer3D != nullptr && m_layer3D->active() && m_layer3D->hits().onBox(QPointF(pos));
}

int ChartView::legendCheckBoxAt(const QPoint & pos) const {
    const auto * looks = dynamic_cast<const ChartLegendElement *>(legend);
    if (looks == nullptr || legendRect().isEmpty() || !looks->looks().checkBoxes)
        return -1;
    for (int i = 0; i < looks->itemCount(); ++i) {
        if (!looks->checkBoxRect(i).adjusted(-1, -1, 1, 1).contains(pos))
            continue;
        return looks->seriesOfItem(i);
    }
    return -1;
}

QRect ChartView::titleRect() const {
    if (m_title == nullptr)
        return QRect();
    // the text's own bounds: the title's cell spans the whole width
    const QFontMetrics metrics(m_title->font());
    return metrics.boundingRect(m_title->rect(), m_title->textFlags(), m_title->text()).adjusted(-2, -2, 2, 2);
}

int ChartView::lineSeriesAt(const QPoint & pos, double tolerance) const {
    if (m_layer3D != nullptr && m_layer3D->active())
        return m_layer3D->hits().lineSeriesAt(QPointF(pos), tolerance);
    int best = -1;
    double bestDistance = tolerance;
    for (std::size_t i = 0; i < m_curves.size(); ++i) {
        QCPCurve * curve = m_curves[i];
        if (curve == nullptr || !curve->visible())
            continue;
        const double d = curve->selectTest(QPointF(pos), false);
        if (d >= 0 && d <= bestDistance) {
            bestDistance = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

} // namespace PLATFORM
