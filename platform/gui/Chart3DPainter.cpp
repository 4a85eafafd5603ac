#include "platform/gui/QtStyles.h"
#include "platform/gui/Chart3DPainter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include <QFontMetrics>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include "platform/gui/AxisTitleText.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/QtConversions.h"
#include "platform/gui/SeriesGrid.h"
#include "platform/gui/SurfaceSeries.h"
#include "platform/gui/StackedLines.h"

namespace PLATFORM {

namespace {

/*! Wall colour when a wall has none of its own. */
const TColor DefaultWallColour = clWhite;
/*! The depth-axis multiplicator of a new surface: its box is as deep as
    the chart's 3D percent says. */
const int DefaultDepthMultiplicator = 3;
/*! The outline of the walls. */
const QColor WallEdge(128, 128, 128);


bool drawn(const ChartPen & pen) { return pen.visible && pen.style != psClear; }

QPen qpen(const ChartPen & pen, TColor colour) {
    QPen p(toQColor(colour == clDefault ? pen.color : colour), std::max(1, pen.width), qtPenStyle(pen.style));
    return p;
}

/*! The ends of an axis as a view shows them: its range, widened to a unit
    (a decade on log axes) when it has no extent. */
void extent(double & lo, double & hi, bool logarithmic) {
    if (!std::isfinite(lo) || !std::isfinite(hi)) {
        lo = 0;
        hi = 1;
    }
    if (lo > hi)
        std::swap(lo, hi);
    if (hi > lo)
        return;
    if (logarithmic) {
        lo = lo > 0 ? lo / std::sqrt(10.0) : 1.0;
        hi = lo * 10.0;
    }
    else {
        lo -= 0.5;
        hi = lo + 1.0;
    }
}

/*! The first active data series of the chart (lines that mark construction
    lines are left out). */
const ChartSeries * firstDataSeries(const ChartModel & chart) {
    for (std::size_t i = 0; i < chart.seriesCount(); ++i) {
        const ChartSeries & s = chart.series(i);
        if (s.active && !Chart3DPainter::isChartLine(s))
            return &s;
    }
    return nullptr;
}

double fraction(double value, double lo, double hi, bool logarithmic) {
    if (logarithmic && lo > 0 && value > 0)
        return (std::log(value) - std::log(lo)) / (std::log(hi) - std::log(lo));
    return (value - lo) / (hi - lo);
}

/*! The colour of a value on a surface: with a smooth palette the colours
    of neighbouring steps blend between their up-to values. */
QColor surfaceColour(const SurfaceSeries & s, double value) {
    const std::vector<PaletteEntry> & p = s.palette;
    if (!s.smoothPalette || !s.usePalette || p.size() < 2 || !std::isfinite(value))
        return toQColor(s.valueColor(value));
    std::size_t k = 0;
    while (k < p.size() && p[k].upToValue < value)
        ++k;
    if (k == 0 || k == p.size())
        return toQColor(p[k == 0 ? 0 : p.size() - 1].color);
    const double span = p[k].upToValue - p[k - 1].upToValue;
    const double t = span > 0 ? (value - p[k - 1].upToValue) / span : 1.0;
    const QColor a = toQColor(p[k - 1].color), b = toQColor(p[k].color);
    return QColor::fromRgbF(a.redF() + t * (b.redF() - a.redF()), a.greenF() + t * (b.greenF() - a.greenF()),
                            a.blueF() + t * (b.blueF() - a.blueF()));
}

/*! A shape of the box to draw in order of depth. */
struct Facet {
    double      depth = 0;
    QPolygonF   polygon;
    QPen        pen;
    QBrush      brush;
    bool        closed = true;
};

/*! The convex hull of points, counter-clockwise on the screen. */
QPolygonF convexHull(std::vector<QPointF> points) {
    std::sort(points.begin(), points.end(), [](const QPointF & a, const QPointF & b) {
        return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y());
    });
    if (points.size() < 3)
        return QPolygonF(QVector<QPointF>(points.begin(), points.end()));
    const auto cross = [](const QPointF & o, const QPointF & a, const QPointF & b) {
        return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
    };
    std::vector<QPointF> hull(2 * points.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    for (std::size_t i = points.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    hull.resize(k > 0 ? k - 1 : 0);
    return QPolygonF(QVector<QPointF>(hull.begin(), hull.end()));
}

/*! Distance of a point from a segment. */
double distanceTo(const QPointF & p, const QLineF & l) {
    const QPointF d = l.p2() - l.p1();
    const double length2 = d.x() * d.x() + d.y() * d.y();
    double t = length2 > 0 ? ((p.x() - l.x1()) * d.x() + (p.y() - l.y1()) * d.y()) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF q = l.p1() + t * d;
    return std::hypot(p.x() - q.x(), p.y() - q.y());
}

void drawFacets(QPainter & painter, std::vector<Facet> & facets) {
    std::stable_sort(facets.begin(), facets.end(), [](const Facet & a, const Facet & b) { return a.depth > b.depth; });
    for (const Facet & p : facets) {
        painter.setPen(p.pen);
        painter.setBrush(p.brush);
        if (p.closed)
            painter.drawPolygon(p.polygon);
        else
            painter.drawPolyline(p.polygon);
    }
}

} // namespace

// --- box --------------------------------------------------------------------------------

namespace {

/*! The range a box spans along \a axis for values from \a lo to \a hi
    (\a found: there are any): the axis' fixed ends where it has them, else
    those of the values. Ends fixed for the flat view hold other quantities
    (locations where the box shows values): fixed ends count only where
    they cover half of the values' range. */
void rangeOf(const ChartAxis & axis, bool found, double lo, double hi, double & min, double & max) {
    const bool fixedMin = !(axis.automatic || axis.automaticMinimum);
    const bool fixedMax = !(axis.automatic || axis.automaticMaximum);
    min = fixedMin || !found ? axis.minimum : lo;
    max = fixedMax || !found ? axis.maximum : hi;
    if (found && (fixedMin || fixedMax)
        && (!(max > min) || std::min(max, hi) - std::max(min, lo) < 0.5 * (hi - lo))) {
        min = lo;
        max = hi;
    }
}

} // namespace

ChartBox3D ChartBox3D::of(const ChartModel & chart) {
    ChartBox3D box;
    const ChartSeries * first = firstDataSeries(chart);
    const auto * surface = dynamic_cast<const SurfaceSeries *>(first);
    const AxisKind horiz = first != nullptr ? first->horizAxis : AxisKind::Bottom;
    const AxisKind vert = first != nullptr ? first->vertAxis : AxisKind::Left;
    const ChartAxis & ax = chart.axis(horiz);
    const ChartAxis & ay = chart.axis(vert);
    box.xMin = ax.minimum;
    box.xMax = ax.maximum;
    box.xLog = ax.logarithmic;
    box.xInverted = ax.inverted;
    box.yLog = ay.logarithmic;
    box.yInverted = ay.inverted;
    box.valuesUp = surface != nullptr;
    box.vertical = vert;
    if (box.valuesUp) {
        // The values stand up: the vertical axis' fixed ends where it has
        // them, else those of the values of the surfaces; z runs in depth.
        bool found = false, foundZ = false;
        double lo = 0, hi = 0, zlo = 0, zhi = 0;
        for (std::size_t i = 0; i < chart.seriesCount(); ++i) {
            const auto * s = dynamic_cast<const SurfaceSeries *>(&chart.series(i));
            double l, h;
            if (s == nullptr || !s->active)
                continue;
            if (s->drawnValueRange(ay.logarithmic, l, h)) {
                lo = found ? std::min(lo, l) : l;
                hi = found ? std::max(hi, h) : h;
                found = true;
            }
            if (s->listRange(2, false, l, h)) {
                zlo = foundZ ? std::min(zlo, l) : l;
                zhi = foundZ ? std::max(zhi, h) : h;
                foundZ = true;
            }
        }
        rangeOf(ay, found, lo, hi, box.yMin, box.yMax);
        // z runs in depth: the depth axis' fixed ends the same way
        if (foundZ)
            rangeOf(chart.axis(AxisKind::Depth), true, zlo, zhi, box.zMin, box.zMax);
        else {
            box.zMin = 0;
            box.zMax = 1;
        }
        box.yInverted = false;      // the values grow upward
    }
    else {
        box.yMin = ay.minimum;
        box.yMax = ay.maximum;
        for (std::size_t i = 0; i < chart.seriesCount(); ++i)
            if (chart.series(i).active && dynamic_cast<const LineSeries *>(&chart.series(i)) != nullptr
                && !Chart3DPainter::isChartLine(chart.series(i))) {
                ++box.lineCount;
                const AxisKind a = chart.series(i).vertAxis;
                if (a != vert && (a == AxisKind::Left || a == AxisKind::Right))
                    box.otherVertical = true;
            }
    }
    extent(box.xMin, box.xMax, box.xLog);
    extent(box.yMin, box.yMax, box.yLog);
    extent(box.zMin, box.zMax, false);
    return box;
}

double ChartBox3D::u(double x) const {
    const double t = fraction(x, xMin, xMax, xLog);
    return xInverted ? 1 - t : t;
}

double ChartBox3D::v(double y) const {
    const double t = fraction(y, yMin, yMax, yLog);
    return yInverted ? 1 - t : t;
}

double ChartBox3D::vOn(const ChartModel & chart, AxisKind axis, double y) const {
    if (axis == vertical || valuesUp)
        return v(y);
    const ChartAxis & a = chart.axis(axis);
    double lo = a.minimum, hi = a.maximum;
    extent(lo, hi, a.logarithmic);
    const double t = fraction(y, lo, hi, a.logarithmic);
    return a.inverted ? 1 - t : t;
}

double ChartBox3D::w(double z) const {
    return fraction(z, zMin, zMax, false);
}

// --- hits -------------------------------------------------------------------------------

Chart3DHits::AxisPart Chart3DHits::axisAt(const QPointF & at, AxisKind & kind) const {
    AxisPart found = AxisPart::None;
    for (const Axis & a : axes) {
        AxisPart part = AxisPart::None;
        if (!a.title.isEmpty() && a.title.boundingRect().adjusted(-2, -2, 2, 2).contains(at))
            part = AxisPart::Title;
        else if (distanceTo(at, a.line) <= 4)
            part = AxisPart::Line;
        else if (a.labels.containsPoint(at, Qt::OddEvenFill))
            part = AxisPart::Labels;
        else
            for (const QRectF & r : a.labelRects)
                if (r.adjusted(-2, -2, 2, 2).contains(at))
                    part = AxisPart::Labels;
        if (part != AxisPart::None) {
            kind = a.kind;
            found = part;
        }
    }
    return found;
}

int Chart3DHits::lineSeriesAt(const QPointF & at, double tolerance) const {
    // the lines are kept from the farthest to the nearest: the last hit wins
    int found = -1;
    for (const Line & l : lines) {
        bool hit = false;
        for (int i = 0; i + 1 < l.front.size() && !hit; ++i)
            hit = distanceTo(at, QLineF(l.front[i], l.front[i + 1])) <= tolerance;
        for (std::size_t i = 0; i < l.band.size() && !hit; ++i)
            hit = l.band[i].containsPoint(at, Qt::OddEvenFill);
        if (hit)
            found = static_cast<int>(l.index);
    }
    return found;
}

bool Chart3DHits::onBox(const QPointF & at) const {
    return box.size() >= 3 && box.containsPoint(at, Qt::OddEvenFill);
}

bool Chart3DPainter::isChartLine(const ChartSeries & s) {
    return s.yValueSource == "Line";
}

// --- ticks ------------------------------------------------------------------------------

namespace {

/*! The multiples of \a step from \a lo to \a hi (at most 100). */
std::vector<double> ticksOfStep(double lo, double hi, double step) {
    std::vector<double> t;
    const double first = std::ceil(lo / step - 1e-9) * step;
    for (int k = 0; k < 100; ++k) {
        double value = first + k * step;
        if (value > hi + step * 1e-9)
            break;
        if (std::fabs(value) < step * 1e-9)
            value = 0;
        t.push_back(value);
    }
    return t;
}

} // namespace

std::vector<double> Chart3DPainter::ticks(const ChartAxis & axis, double lo, double hi, bool logarithmic) {
    std::vector<double> t;
    if (!(hi > lo) || !std::isfinite(lo) || !std::isfinite(hi))
        return t;
    if (logarithmic && lo > 0) {
        for (double d = std::pow(10.0, std::ceil(std::log10(lo) - 1e-9)); d <= hi * (1 + 1e-9) && t.size() < 40; d *= 10)
            t.push_back(d);
        return t;
    }
    double step = axis.increment;
    // an increment that leaves fewer than two ticks in the range (one kept
    // from another range) gives way to nice steps, as one giving too many does
    if (!(step > 0) || (hi - lo) / step > 15 || std::floor(hi / step + 1e-9) - std::ceil(lo / step - 1e-9) < 1) {
        const double raw = (hi - lo) / 6;
        const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
        const double r = raw / magnitude;
        step = (r < 1.5 ? 1 : r < 3 ? 2 : r < 7 ? 5 : 10) * magnitude;
    }
    return ticksOfStep(lo, hi, step);
}

std::vector<double> Chart3DPainter::coarserTicks(const std::vector<double> & shown, double lo, double hi,
                                                 bool logarithmic) {
    if (shown.size() < 2)
        return shown;
    if (logarithmic) {
        std::vector<double> t;
        for (std::size_t i = 0; i < shown.size(); i += 2)
            t.push_back(shown[i]);
        return t;
    }
    const double step = shown[1] - shown[0];
    const double magnitude = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    const double r = step / magnitude;
    return ticksOfStep(lo, hi, (r < 1.5 ? 2 : r < 3 ? 5 : 10) * magnitude);
}

// --- painter ----------------------------------------------------------------------------

Chart3DPainter::Chart3DPainter(const ChartModel & chart, QPainter & painter, const QRectF & area)
    : m_chart(chart), m_painter(painter), m_area(area), m_box(ChartBox3D::of(chart)) {
    // Room for the labels and titles of the vertical axis (left), the
    // horizontal axis (below) and the depth axis (right).
    const ChartAxis & left = chart.axis(AxisKind::Left);
    const ChartAxis & bottom = chart.axis(AxisKind::Bottom);
    const ChartAxis & depth = chart.axis(AxisKind::Depth);
    double roomLeft = 6, roomBottom = 6, roomRight = 6;
    // In a small area the texts are drawn smaller (down to a half) until the
    // box keeps at least 40 % of the area each way; where even that leaves
    // too little, the rooms are cut so that the box keeps that share (the
    // labels then reach over its edges rather than the box not being drawn).
    // (a large area keeps the texts' size: there a room the user fixed,
    // however wide, is given as it is)
    const bool small = area.width() < 360 || area.height() < 240;
    for (const double fit : { 1.0, 0.8, 0.65, 0.5 }) {
        if (fit < 1.0 && !small)
            break;
        m_fit = fit;
        roomLeft = roomBottom = roomRight = 6;
        if (left.visible) {
            const QFontMetrics metrics(font(left.labelFont));
            int widest = 0;
            for (double t : ticks(left, m_box.yMin, m_box.yMax, m_box.yLog))
                widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(left.label(t))));
            roomLeft += widest + left.tickLength + 4;
            if (!left.title.empty())
                roomLeft += AxisTitleText(left, font(left.titleFont)).room(false) + 4;
        }
        if (bottom.visible) {
            roomBottom += QFontMetrics(font(bottom.labelFont)).height() + bottom.tickLength + 4;
            if (!bottom.title.empty())
                roomBottom += AxisTitleText(bottom, font(bottom.titleFont)).room(true) + 4;
        }
        if (m_box.valuesUp && depth.visible) {
            const QFontMetrics metrics(font(depth.labelFont));
            int widest = 0;
            for (double t : ticks(depth, m_box.zMin, m_box.zMax, false))
                widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(depth.label(t))));
            roomRight += widest + depth.tickLength + 4;
            if (!depth.title.empty())
                roomRight += AxisTitleText(depth, font(depth.titleFont)).room(false) + 4;
        }
        const AxisKind otherKind = m_box.vertical == AxisKind::Left ? AxisKind::Right : AxisKind::Left;
        const ChartAxis & other = chart.axis(otherKind);
        if (m_box.otherVertical && other.visible) {
            double lo = other.minimum, hi = other.maximum;
            extent(lo, hi, other.logarithmic);
            const QFontMetrics metrics(font(other.labelFont));
            int widest = 0;
            for (double t : ticks(other, lo, hi, other.logarithmic))
                widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(other.label(t))));
            roomRight += widest + other.tickLength + 4;
            if (!other.title.empty())
                roomRight += AxisTitleText(other, font(other.titleFont)).room(false) + 4;
        }
        if (roomLeft + roomRight <= 0.6 * area.width() && roomBottom + 6 <= 0.6 * area.height())
            break;
    }
    const double across = roomLeft + roomRight;
    if (small && across > 0.6 * area.width() && across > 0) {
        roomLeft *= 0.6 * area.width() / across;
        roomRight *= 0.6 * area.width() / across;
    }
    if (small && roomBottom + 6 > 0.6 * area.height())
        roomBottom = std::max(0.0, 0.6 * area.height() - 6);
    m_projection = ChartProjection3D(chart.view3D, area, roomLeft, 6, roomRight, roomBottom, depthFactor(chart, m_box));
}

double Chart3DPainter::depthFactor(const ChartModel & chart, const ChartBox3D & box) {
    if (!box.valuesUp)
        return 1.0;
    for (std::size_t i = 0; i < chart.seriesCount(); ++i)
        if (const auto * s = dynamic_cast<const SurfaceSeries *>(&chart.series(i)); s != nullptr && s->active)
            return std::clamp(s->timesZOrder, 1, 20) / double(DefaultDepthMultiplicator);
    return 1.0;
}

QFont Chart3DPainter::font(const FontRecord & record) const {
    QFont f = zoomed(m_chart, toQFont(record));
    if (m_fit < 1.0 && f.pointSizeF() > 0)
        f.setPointSizeF(std::max(5.0, f.pointSizeF() * m_fit));
    return f;
}

QFont Chart3DPainter::zoomed(const ChartModel & chart, QFont font) {
    const int zoom = std::max(1, chart.view3D.zoom);
    if (!chart.view3D.zoomText || zoom == 100)
        return font;
    if (font.pointSizeF() > 0)
        font.setPointSizeF(std::max(1.0, font.pointSizeF() * zoom / 100.0));
    else if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, font.pixelSize() * zoom / 100));
    return font;
}

QTransform Chart3DPainter::middlePlane(const QRectF & flat) const {
    QTransform t;
    const QPolygonF from({ flat.bottomLeft(), flat.bottomRight(), flat.topRight(), flat.topLeft() });
    const QPolygonF to({ m_projection.map(0, 0, 0.5), m_projection.map(1, 0, 0.5), m_projection.map(1, 1, 0.5),
                         m_projection.map(0, 1, 0.5) });
    if (!QTransform::quadToQuad(from, to, t))
        return QTransform();
    return t;
}

void Chart3DPainter::draw() {
    if (!m_projection.valid())
        return;
    m_hits = Chart3DHits();
    for (std::vector<double> & t : m_shownTicks)
        t.clear();
    {
        std::vector<QPointF> corners;
        for (int k = 0; k < 8; ++k)
            corners.push_back(m_projection.map(double(k & 1), double((k >> 1) & 1), double((k >> 2) & 1)));
        m_hits.box = convexHull(corners);
    }
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    drawWalls();
    drawAxes();     // first: the grid follows the ticks the labels leave room for
    drawGrid();
    m_painter.setClipRect(m_area, Qt::IntersectClip);   // values beyond fixed ends stay in the plot
    for (std::size_t i = 0; i < m_chart.seriesCount(); ++i) {
        const auto * s = dynamic_cast<const SurfaceSeries *>(&m_chart.series(i));
        if (s != nullptr && s->active && m_box.valuesUp)
            drawSurface(*s);
    }
    drawLines();
    m_painter.restore();
}

void Chart3DPainter::drawWalls() {
    const struct { BoxFace face; const ChartWall * wall; } walls[] = {
        { BoxFace::Back, &m_chart.backWall },
        { BoxFace::Left, &m_chart.leftWall },
        { BoxFace::Right, &m_chart.rightWall },
        { BoxFace::Bottom, &m_chart.bottomWall },
    };
    for (const auto & w : walls) {
        if (!w.wall->visible || !m_projection.seesInside(w.face))
            continue;
        QPointF c[4];
        m_projection.faceCorners(w.face, c);
        const TColor colour = w.wall->color == clDefault || w.wall->color == clNone ? DefaultWallColour : w.wall->color;
        m_painter.setPen(QPen(WallEdge, 1));
        m_painter.setBrush(toQColor(colour));
        m_painter.drawPolygon(c, 4);
    }
    const ChartPen & frame = m_chart.frame;
    if (drawn(frame)) {
        // the chart's frame around the front of the box
        const QPointF c[4] = { m_projection.map(0, 0, 0), m_projection.map(1, 0, 0), m_projection.map(1, 1, 0),
                               m_projection.map(0, 1, 0) };
        m_painter.setPen(qpen(frame, clDefault));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawPolygon(c, 4);
    }
}

void Chart3DPainter::drawGrid() {
    const ChartProjection3D & p = m_projection;
    const bool back = m_chart.backWall.visible && p.seesInside(BoxFace::Back);
    const bool floor = m_chart.bottomWall.visible && p.seesInside(BoxFace::Bottom);
    const bool leftWall = m_chart.leftWall.visible && p.seesInside(BoxFace::Left);
    const bool rightWall = m_chart.rightWall.visible && p.seesInside(BoxFace::Right);
    const double sideU = leftWall ? 0 : 1;
    const bool side = leftWall || rightWall;
    const auto line = [this](const BoxPoint & a, const BoxPoint & b) {
        m_painter.drawLine(m_projection.map(a), m_projection.map(b));
    };
    // the ticks the axis' labels took
    const auto ticks = [this](const ChartAxis & axis, double lo, double hi, bool logarithmic) {
        for (int k = 0; k < 5; ++k)
            if (&m_chart.axis(static_cast<AxisKind>(k)) == &axis && !m_shownTicks[k].empty())
                return m_shownTicks[k];
        return Chart3DPainter::ticks(axis, lo, hi, logarithmic);
    };
    const ChartAxis & horiz = m_chart.axis(AxisKind::Bottom);
    if (horiz.visible && horiz.gridVisible && drawn(horiz.gridPen)) {
        m_painter.setPen(qpen(horiz.gridPen, clDefault));
        for (double t : ticks(horiz, m_box.xMin, m_box.xMax, m_box.xLog)) {
            const double u = m_box.u(t);
            if (back)
                line({ u, 0, 1 }, { u, 1, 1 });
            if (floor)
                line({ u, 0, 0 }, { u, 0, 1 });
        }
    }
    const ChartAxis & vert = m_chart.axis(m_box.vertical);
    if (vert.visible && vert.gridVisible && drawn(vert.gridPen)) {
        m_painter.setPen(qpen(vert.gridPen, clDefault));
        for (double t : ticks(vert, m_box.yMin, m_box.yMax, m_box.yLog)) {
            const double v = m_box.v(t);
            if (back)
                line({ 0, v, 1 }, { 1, v, 1 });
            if (side)
                line({ sideU, v, 0 }, { sideU, v, 1 });
        }
    }
    const ChartAxis & depth = m_chart.axis(AxisKind::Depth);
    if (m_box.valuesUp && depth.visible && depth.gridVisible && drawn(depth.gridPen)) {
        m_painter.setPen(qpen(depth.gridPen, clDefault));
        for (double t : ticks(depth, m_box.zMin, m_box.zMax, false)) {
            const double w = m_box.w(t);
            if (floor)
                line({ 0, 0, w }, { 1, 0, w });
            if (side)
                line({ sideU, 0, w }, { sideU, 1, w });
        }
    }
}

void Chart3DPainter::drawAxes() {
    const ChartProjection3D & p = m_projection;
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
    struct Edge {
        AxisKind kind;
        const ChartAxis * axis;
        double lo, hi;
        bool logarithmic;
        std::function<BoxPoint(double)> at;     ///< the point of a value on the edge
        QPointF outward;                        ///< screen direction of the labels
    };
    std::vector<Edge> edges;
    const ChartBox3D & b = m_box;
    // The axes on the outer edges as the box is seen: the horizontal one on
    // the lower of the floor's front and back edges, the vertical one on the
    // left of the left side's edges, the depth one on the floor's right edge.
    const double wx = p.map(0.5, 0, 0).y() >= p.map(0.5, 0, 1).y() ? 0 : 1;
    const double wy = p.map(0, 0.5, 0).x() <= p.map(0, 0.5, 1).x() ? 0 : 1;
    const double uz = p.map(1, 0, 0.5).x() >= p.map(0, 0, 0.5).x() ? 1 : 0;
    edges.push_back({ AxisKind::Bottom, &m_chart.axis(AxisKind::Bottom), b.xMin, b.xMax, b.xLog,
                      [&b, wx](double x) { return BoxPoint{ b.u(x), 0, wx }; }, QPointF(0, 1) });
    edges.push_back({ b.vertical, &m_chart.axis(b.vertical), b.yMin, b.yMax, b.yLog,
                      [&b, wy](double y) { return BoxPoint{ 0, b.v(y), wy }; }, QPointF(-1, 0) });
    if (b.otherVertical) {
        // the other vertical axis of the lines on the right side
        const AxisKind otherKind = b.vertical == AxisKind::Left ? AxisKind::Right : AxisKind::Left;
        const ChartAxis & other = m_chart.axis(otherKind);
        double lo = other.minimum, hi = other.maximum;
        extent(lo, hi, other.logarithmic);
        const double wr = p.map(1, 0.5, 0).x() >= p.map(1, 0.5, 1).x() ? 0 : 1;
        const ChartModel & chart = m_chart;
        edges.push_back({ otherKind, &other, lo, hi, other.logarithmic,
                          [&b, &chart, otherKind, wr](double y) { return BoxPoint{ 1, b.vOn(chart, otherKind, y), wr }; },
                          QPointF(1, 0) });
    }
    if (b.valuesUp)
        edges.push_back({ AxisKind::Depth, &m_chart.axis(AxisKind::Depth), b.zMin, b.zMax, false,
                          [&b, uz](double z) { return BoxPoint{ uz, 0, b.w(z) }; }, QPointF(1, 0) });
    for (const Edge & e : edges) {
        const ChartAxis & a = *e.axis;
        if (!a.visible)
            continue;
        const QPointF from = p.map(e.at(e.lo)), to = p.map(e.at(e.hi));
        Chart3DHits::Axis hit;
        hit.kind = e.kind;
        hit.line = QLineF(from, to);
        if (drawn(a.axisPen)) {
            m_painter.setPen(qpen(a.axisPen, clDefault));
            m_painter.drawLine(from, to);
        }
        const QFont font = this->font(a.labelFont);
        const QFontMetrics metrics(font);
        m_painter.setFont(font);
        double extentOut = 0;
        // where the label of tick t goes, beyond the tick's end
        const auto labelRect = [&](double t) {
            const QPointF anchor = p.map(e.at(t)) + e.outward * (a.tickLength + 3);
            const QString text = QString::fromStdString(a.label(t));
            const int width = metrics.horizontalAdvance(text), height = metrics.height();
            if (e.outward.y() > 0)
                return QRectF(anchor.x() - width / 2.0, anchor.y(), width, height);
            if (e.outward.x() < 0)
                return QRectF(anchor.x() - width, anchor.y() - height / 2.0, width, height);
            return QRectF(anchor.x(), anchor.y() - height / 2.0, width, height);
        };
        // Labels that would run into each other take a coarser step, so that
        // every tick keeps its label however small the box is drawn.
        std::vector<double> shown = ticks(a, e.lo, e.hi, e.logarithmic);
        for (int coarser = 0; coarser < 12 && shown.size() > 2; ++coarser) {
            bool apart = true;
            for (std::size_t i = 1; i < shown.size() && apart; ++i)
                apart = !labelRect(shown[i - 1]).intersects(labelRect(shown[i]));
            if (apart)
                break;
            shown = coarserTicks(shown, e.lo, e.hi, e.logarithmic);
        }
        m_shownTicks[static_cast<int>(e.kind)] = shown;
        QRectF last;    // a label that would still overlap the one before is left out
        for (double t : shown) {
            const QPointF at = p.map(e.at(t));
            const QPointF tickEnd = at + e.outward * a.tickLength;
            const QRectF r = labelRect(t);
            extentOut = std::max(extentOut, e.outward.y() > 0 ? r.height() : r.width());
            if (!last.isNull() && last.intersects(r))
                continue;
            if (drawn(a.ticksPen)) {
                m_painter.setPen(qpen(a.ticksPen, clDefault));
                m_painter.drawLine(at, tickEnd);
            }
            const QString text = QString::fromStdString(a.label(t));
            last = r;
            hit.labelRects.push_back(r);
            hit.tickValues.push_back(t);
            m_painter.setPen(toQColor(a.labelFont.color));
            m_painter.drawText(r, Qt::AlignCenter, text);
        }
        // the band from the edge out to the labels' outer edge
        const QPointF out = e.outward * (a.tickLength + 3 + extentOut);
        hit.labels << from << to << to + out << from + out;
        if (a.title.empty()) {
            m_hits.axes.push_back(hit);
            continue;
        }
        // The title in a band of its room beyond the labels, at the middle of
        // the edge, turned by its angle.
        const AxisTitleText title(a, this->font(a.titleFont));
        // beyond the outermost end of the edge, so that a slanted edge's
        // labels stay clear of it
        QPointF middle = (from + to) / 2;
        if (e.outward.x() > 0)
            middle.setX(std::max(from.x(), to.x()));
        else if (e.outward.x() < 0)
            middle.setX(std::min(from.x(), to.x()));
        else
            middle.setY(std::max(from.y(), to.y()));
        middle += e.outward * (a.tickLength + 3 + extentOut + 4 + title.room(e.outward.x() == 0) / 2.0);
        hit.title = title.outline(middle);
        m_hits.axes.push_back(hit);
        title.draw(m_painter, middle);
    }
}

void Chart3DPainter::drawSurface(const SurfaceSeries & s) {
    const SeriesGrid grid(s);
    const std::size_t nx = grid.xs().size(), nz = grid.zs().size();
    if (nx == 0 || nz == 0)
        return;
    const ChartProjection3D & p = m_projection;
    const auto valueAt = [&](std::size_t i, std::size_t j, BoxPoint & at, double & value) {
        const int point = grid.point(i, j);
        if (point < 0)
            return false;
        const auto k = static_cast<std::size_t>(point);
        value = s.y(k);
        if (!std::isfinite(value) || s.getValueColor(k) == clNone)
            return false;
        at = { m_box.u(s.x(k)), m_box.v(value), m_box.w(s.z(k)) };
        return true;
    };
    const bool outline = drawn(s.pen);
    QPen linePen = qpen(s.pen, s.penColor());
    linePen.setCosmetic(true);
    std::vector<Facet> facets;
    // A screen shows no more than a few hundred cells across: larger grids
    // are drawn through every sx-th (sz-th) node, so that memory and time
    // stay bounded (the thinned nodes keep the grid's own ends).
    const std::size_t sx = std::max<std::size_t>(1, (nx + MaxCellsAcross - 2) / MaxCellsAcross);
    const std::size_t sz = std::max<std::size_t>(1, (nz + MaxCellsAcross - 2) / MaxCellsAcross);
    const auto next = [](std::size_t k, std::size_t step, std::size_t n) { return std::min(k + step, n - 1); };
    if (s.dotFrame && !s.wireFrame) {
        for (std::size_t i = 0; i < nx; i += sx)
            for (std::size_t j = 0; j < nz; j += sz) {
                BoxPoint at;
                double value;
                if (!valueAt(i, j, at, value))
                    continue;
                Facet dot;
                dot.depth = p.depth(at);
                const QPointF c = p.map(at);
                dot.polygon = QPolygonF(QRectF(c.x() - 1, c.y() - 1, 2, 2));
                dot.pen = Qt::NoPen;
                dot.brush = surfaceColour(s, value);
                facets.push_back(dot);
            }
        drawFacets(m_painter, facets);
        return;
    }
    for (std::size_t i = 0; i + 1 < nx; i = next(i, sx, nx))
        for (std::size_t j = 0; j + 1 < nz; j = next(j, sz, nz)) {
            const std::size_t i1 = next(i, sx, nx), j1 = next(j, sz, nz);
            BoxPoint c[4];
            double v[4];
            if (!valueAt(i, j, c[0], v[0]) || !valueAt(i1, j, c[1], v[1]) || !valueAt(i1, j1, c[2], v[2])
                || !valueAt(i, j1, c[3], v[3]))
                continue;
            Facet cell;
            double depth = 0;
            for (int k = 0; k < 4; ++k) {
                cell.polygon << p.map(c[k]);
                depth += p.depth(c[k]) / 4;
            }
            cell.depth = depth;
            const QColor colour = surfaceColour(s, (v[0] + v[1] + v[2] + v[3]) / 4);
            if (s.wireFrame) {
                cell.brush = Qt::NoBrush;
                cell.pen = outline ? linePen : QPen(colour, 1);
            }
            else {
                cell.brush = colour;
                // without grid lines the cells close their seams in their own colour
                cell.pen = outline ? linePen : QPen(colour, 1);
            }
            facets.push_back(cell);
        }
    // Side walls: from the surface's rim down to the floor.
    const bool sideWalls = s.sideBrush.style != bsClear;
    if (sideWalls || s.waterLinesVisible) {
        const auto rim = [&](std::size_t i0, std::size_t j0, std::size_t i1, std::size_t j1) {
            BoxPoint a, b;
            double va, vb;
            if (!valueAt(i0, j0, a, va) || !valueAt(i1, j1, b, vb))
                return;
            const BoxPoint a0{ a.u, 0, a.w }, b0{ b.u, 0, b.w };
            if (sideWalls) {
                Facet wall;
                wall.polygon << p.map(a) << p.map(b) << p.map(b0) << p.map(a0);
                wall.depth = (p.depth(a) + p.depth(b) + p.depth(a0) + p.depth(b0)) / 4;
                wall.brush = toQColor(s.sideBrush.color);
                wall.pen = drawn(s.sideLines) ? QPen(toQColor(s.sideLines.color), 1) : QPen(toQColor(s.sideBrush.color), 1);
                facets.push_back(wall);
            }
            if (s.waterLinesVisible) {
                // the line where the surface meets the floor's level below it
                Facet water;
                water.closed = false;
                water.polygon << p.map(a0) << p.map(b0);
                water.depth = (p.depth(a0) + p.depth(b0)) / 2 + 1e-3;
                water.pen = QPen(toQColor(drawn(s.sideLines) ? s.sideLines.color : s.penColor()), 1);
                facets.push_back(water);
            }
        };
        for (std::size_t i = 0; i + 1 < nx; i = next(i, sx, nx)) {
            rim(i, 0, next(i, sx, nx), 0);
            rim(i, nz - 1, next(i, sx, nx), nz - 1);
        }
        for (std::size_t j = 0; j + 1 < nz; j = next(j, sz, nz)) {
            rim(0, j, 0, next(j, sz, nz));
            rim(nx - 1, j, nx - 1, next(j, sz, nz));
        }
    }
    drawFacets(m_painter, facets);
}

void Chart3DPainter::drawLines() {
    if (m_box.valuesUp || m_box.lineCount == 0)
        return;
    const ChartProjection3D & p = m_projection;
    std::vector<const LineSeries *> lines;
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < m_chart.seriesCount(); ++i)
        if (const auto * l = dynamic_cast<const LineSeries *>(&m_chart.series(i)))
            if (l->active && !isChartLine(*l)) {
                lines.push_back(l);
                indices.push_back(i);
            }
    const StackedLines stacked(m_chart);
    const double slice = 1.0 / double(lines.size());
    // The farthest line first: each takes its slice of the depth, the first
    // series the front one.
    for (std::size_t k = lines.size(); k-- > 0;) {
        const LineSeries & s = *lines[k];
        const double w0 = k * slice;
        double w1 = w0 + slice;
        if (s.depth >= 0 && p.boxDepth() > 0)
            w1 = w0 + std::min(slice, s.depth / p.boxDepth());
        const double raise = p.boxHeight() > 0 ? s.lineHeight / p.boxHeight() : 0;
        std::vector<double> xs, ys, bases;
        stacked.drawnLine(s, xs, ys, bases);
        const QColor colour = toQColor(s.penColor());
        const QColor side = s.dark3D ? colour.darker(140) : colour;
        std::vector<Facet> facets;
        std::vector<BoxPoint> front;
        // joins[i]: front[i] follows front[i - 1] without a gap; a point
        // without value (a null point, NaN) breaks the line there
        std::vector<bool> joins;
        Chart3DHits::Line hit;
        hit.index = indices[k];
        bool after = false;
        for (std::size_t i = 0; i < xs.size(); ++i) {
            if (!std::isfinite(xs[i]) || !std::isfinite(ys[i])) {
                after = false;
                continue;
            }
            front.push_back({ m_box.u(xs[i]), m_box.vOn(m_chart, s.vertAxis, ys[i]) + raise, w0 });
            joins.push_back(after);
            after = true;
        }
        if (s.drawArea) {
            // the area between the line and its base, on the front of the slice
            std::vector<BoxPoint> lower;
            for (std::size_t i = 0; i < xs.size(); ++i)
                if (std::isfinite(xs[i]) && std::isfinite(ys[i]))
                    lower.push_back({ m_box.u(xs[i]), std::clamp(m_box.vOn(m_chart, s.vertAxis, bases[i]), 0.0, 1.0), w0 });
            for (std::size_t i = 0; i + 1 < front.size() && i + 1 < lower.size(); ++i) {
                if (!joins[i + 1])
                    continue;
                Facet area;
                area.polygon << p.map(front[i]) << p.map(front[i + 1]) << p.map(lower[i + 1]) << p.map(lower[i]);
                area.depth = -1e12;     // the front of the slice covers the slice's top
                area.brush = colour;
                area.pen = QPen(colour, 1);
                facets.push_back(area);
            }
        }
        // The band: each segment of the line carried through the slice.
        for (std::size_t i = 0; i + 1 < front.size(); ++i) {
            if (!joins[i + 1])
                continue;
            const BoxPoint a = front[i], b = front[i + 1];
            const BoxPoint a1{ a.u, a.v, w1 }, b1{ b.u, b.v, w1 };
            Facet band;
            band.polygon << p.map(a) << p.map(b) << p.map(b1) << p.map(a1);
            band.depth = (p.depth(a) + p.depth(b) + p.depth(a1) + p.depth(b1)) / 4;
            band.brush = side;
            band.pen = QPen(s.pen.visible ? colour.darker(160) : side, 1);
            hit.band.push_back(band.polygon);
            facets.push_back(band);
        }
        for (const BoxPoint & f : front)
            hit.front << p.map(f);
        m_hits.lines.push_back(hit);
        drawFacets(m_painter, facets);
        // The line itself on the front of the slice, then its pointers.
        if (drawn(s.pen)) {
            m_painter.setPen(qpen(s.pen, s.penColor()));
            m_painter.setBrush(Qt::NoBrush);
            QPolygonF line;
            for (std::size_t i = 0; i <= front.size(); ++i) {
                if (i == front.size() || !joins[i]) {
                    if (line.size() > 1)
                        m_painter.drawPolyline(line);
                    line.clear();
                }
                if (i < front.size())
                    line << p.map(front[i]);
            }
        }
        if (s.pointer.visible) {
            const TColor fill = s.pointer.brushColor == clDefault ? s.penColor() : s.pointer.brushColor;
            m_painter.setPen(QPen(toQColor(s.pointer.frame.color == clDefault ? s.penColor() : s.pointer.frame.color), 1));
            m_painter.setBrush(toQColor(fill));
            for (std::size_t i = 0; i < s.count(); ++i) {
                const double y = stacked.stackedValue(s, i);
                if (!std::isfinite(s.x(i)) || !std::isfinite(y))
                    continue;
                const QPointF c = p.map(m_box.u(s.x(i)), m_box.vOn(m_chart, s.vertAxis, y) + raise, w0);
                m_painter.drawRect(QRectF(c.x() - s.pointer.size, c.y() - s.pointer.verticalSize(),
                                          2.0 * s.pointer.size, 2.0 * s.pointer.verticalSize()));
            }
        }
    }
}

} // namespace PLATFORM
