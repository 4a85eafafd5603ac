/*
 * Draws a grid of points as a colour map: grid cells become rectangles in a bitmap, which is then
 * stretched over the axes. CalcGeometry turns the x and z positions into cell widths and pixel
 * edges, FillRects gives the cells bounds and colours, and PaintBitmap makes the image from them,
 * in that order. The geometry is kept between drawings under m_geometryValid, while colours and
 * bitmap are made anew. Unusable positions raise exceptions, which drawAllValues catches and
 * reports once until a drawing succeeds or the state is reset.
 */
#include "post_processor/chart_model/CMyColorGrid.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/ColorTools.h"
#include "platform/gui/ChartCanvas.h"
#include "platform/gui/ChartModel.h"
#include "platform/gui/ChartSeriesRegistry.h"
#include "post_processor/data/Regression.h"

namespace {

const PLATFORM::TColor WHITE = 0xFFFFFF;
/*! The most pixels a colour map's bitmap may have. */
const long long MAX_BITMAP_PIXELS = 32LL * 1024 * 1024;
/*! Enough doublings or halvings of the scale for any sensible grid. */
const int MAX_SCALE_STEPS = 64;

QRgb rgbOf(PLATFORM::TColor c) {
    return qRgb(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

/*! Fills the pixels [l, r) x [t, b) of the image. */
void fill(QImage & image, int l, int t, int r, int b, PLATFORM::TColor c) {
    // Bounds are clipped because the writes below do no checking of their own. Right and bottom
    // are exclusive, so cells sharing an edge do not overlap. The cast needs 32 bits per pixel,
    // the format PaintBitmap creates.
    const QRgb rgb = rgbOf(c);
    l = std::max(l, 0);
    t = std::max(t, 0);
    r = std::min(r, image.width());
    b = std::min(b, image.height());
    for (int y = t; y < b; ++y) {
        QRgb * line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = l; x < r; ++x)
            line[x] = rgb;
    }
}

} // namespace

const char * const CMyColorGrid::ClassName = "CMyColorGrid";

CMyColorGrid::CMyColorGrid(bool xNodeMode, bool zNodeMode)
    : m_xNodeMode(xNodeMode), m_zNodeMode(zNodeMode)
{
}

void CMyColorGrid::Register() {
    PLATFORM::ChartSeriesRegistry::registerClass<CMyCustom3DGridSeries>();
    PLATFORM::ChartSeriesRegistry::registerClass<CMyColorGrid>();
}

std::unique_ptr<PLATFORM::ChartSeries> CMyColorGrid::clone() const {
    return std::unique_ptr<PLATFORM::ChartSeries>(new CMyColorGrid(*this));
}

void CMyColorGrid::assign(const PLATFORM::ChartSeries & source) {
    CMyCustom3DGridSeries::assign(source);
    if (const auto * g = dynamic_cast<const CMyColorGrid *>(&source)) {
        m_transparent = g->m_transparent;
        m_interpolate = g->m_interpolate;
        m_adaptive = g->m_adaptive;
        m_geometryValid = false;
    }
}

void CMyColorGrid::clear() {
    m_cells.Free();
    m_geometryValid = false;
    m_failureReported = false;
    CMyCustom3DGridSeries::clear();
}

void CMyColorGrid::InvalidateBitmap() {
    m_geometryValid = false;
    m_failureReported = false;
    repaintChart();
}

bool CMyColorGrid::changeSwitch(bool & value, bool on) {
    if (on == value)
        return false;
    value = on;
    repaintChart();
    return true;
}

void CMyColorGrid::SetTransparent(bool on) {
    changeSwitch(m_transparent, on);
}

void CMyColorGrid::SetInterpolate(bool on) {
    changeSwitch(m_interpolate, on);
}

void CMyColorGrid::SetAdaptiveBitmap(bool on) {
    if (on != m_adaptive) {
        // Unlike the other two switches, this one decides the bitmap's scale, so the geometry goes
        // stale. It is marked before changeSwitch, which requests the repaint.
        m_geometryValid = false;
        m_failureReported = false;
    }
    changeSwitch(m_adaptive, on);
}

// Finds the point that gives a grid line its position: the first occupied cell along it, so gaps
// are allowed. If cells (3, 1) and (3, 2) are empty and (3, 3) holds point 7, linePoint(3, true)
// gives 7. A line without a point, or an index past the point list, throws.
int CMyColorGrid::linePoint(int line, bool column) const {
    // Every position along the line is searched, the last one too.
    const int n = column ? NumZValues() : NumXValues();
    const auto at = [&](int k) { return column ? GetGridIndex(line, k) : GetGridIndex(k, line); };
    int k = 1;
    while (at(k) < 0 && k < n)
        ++k;
    const int p = at(k);
    if (p < 0 || static_cast<std::size_t>(p) >= count()) {
        if (column)
            throw XVectorError("x-vector not valid");
        throw YVectorError("y-vector not valid");
    }
    return p;
}

// Takes each centre as the middle of its cell and builds outward from 0: centres 1, 3, 6 give
// widths 2, 2, 4 and boundaries 2, 4, 8. A centre not beyond the running boundary fails, or with
// widenTiny gets width 0.001; the negated test catches NaN as well. After a failure widths holds
// the part computed so far.
bool CMyColorGrid::centreWidths(const std::vector<double> & centres, std::vector<double> & widths, bool widenTiny) {
    double boundary = 0.0;
    for (double centre : centres) {
        double w = 2 * (centre - boundary);
        if (!(w > 0)) {
            if (!widenTiny)
                return false;
            w = 0.001;
        }
        widths.push_back(w);
        boundary += w;
    }
    return true;
}

// Nodes are the cell borders, so n of them make n - 1 widths: 0, 1, 3 give 1 and 2. They must rise
// strictly; equal, falling or NaN positions fail.
bool CMyColorGrid::nodeWidths(const std::vector<double> & nodes, std::vector<double> & widths) {
    if (nodes.size() < 2)
        return false;
    for (std::size_t k = 1; k < nodes.size(); ++k) {
        const double w = nodes[k] - nodes[k - 1];
        if (!(w > 0))
            return false;
        widths.push_back(w);
    }
    return true;
}

// Each width is rounded by itself before summing, so equal cells get equal pixel counts, though
// the total can drift from the true length. Widths 1, 2.4 and 2.4 at scale 1 give edges 0, 1, 3,
// 5. There is one edge more than there are cells.
std::vector<int> CMyColorGrid::edgesOf(const std::vector<double> & widths, double scale) {
    std::vector<int> edges(1, 0);
    for (double w : widths)
        edges.push_back(edges.back() + static_cast<int>(roundToNearest(w / scale)));
    return edges;
}

void CMyColorGrid::CalcGeometry(int targetWidth, int targetHeight) {
    m_targetWidth = targetWidth;
    m_targetHeight = targetHeight;
    const int points = static_cast<int>(count());
    const int a = GetGridIndex(2, 1);
    if (a < 0 || a >= points)
        throw std::logic_error("Index_2_1 for x-vector not valid");
    const int b = GetGridIndex(1, 1);
    if (b < 0 || b >= points)
        throw std::logic_error("Index_1_1 for x-vector not valid");
    // With centres measured from 0, the first cell ends at twice the first x, so the second x must
    // lie beyond that. For 1 and 3 it does (3 - 2 = 1); for 10 and 11 it does not (11 - 20 = -9),
    // and the positions are taken as nodes. The mode is only switched on here, so it holds for
    // later calls too.
    if (x(static_cast<std::size_t>(a)) - 2 * x(static_cast<std::size_t>(b)) <= 0 || x(static_cast<std::size_t>(b)) == 0)
        m_xNodeMode = true;
    m_xWidths.clear();
    m_zWidths.clear();

    const int nx = NumXValues(), nz = NumZValues();
    std::vector<double> xs, zs;                     // x(k) and z(k), k from 1
    for (int i = 1; i <= nx; ++i)
        xs.push_back(x(static_cast<std::size_t>(linePoint(i, true))));
    for (int j = 1; j <= nz; ++j)
        zs.push_back(z(static_cast<std::size_t>(linePoint(j, false))));

    if (!m_xNodeMode) {
        m_xCells = nx;
        m_xOrigin = 0.0;
        // a first centre at or below 0 is refused like any other bad width
        if (!centreWidths(xs, m_xWidths, false))
            throw XVectorError("x-vector not valid");
        m_xEnd = std::accumulate(m_xWidths.begin(), m_xWidths.end(), 0.0);
    }
    else {
        if (!nodeWidths(xs, m_xWidths))
            throw XVectorError("x-vector not valid");
        // The last node only closes the last cell, so the points on it give a position but no
        // colour.
        m_xCells = nx - 1;
        m_xOrigin = xs.front();
        m_xEnd = xs.back();
    }

    // A single z position, or no point in cell (1, 2), leaves no z width.
    if (nz < 2 || GetGridIndex(1, 2) < 0 || GetGridIndex(1, 2) >= points)
        throw YVectorError("y-vector not valid");
    const int za = GetGridIndex(1, 2);
    if (z(static_cast<std::size_t>(za)) - 2 * z(static_cast<std::size_t>(b)) <= 0 || z(static_cast<std::size_t>(b)) == 0)
        m_zNodeMode = true;
    if (!m_zNodeMode) {
        m_zCells = nz;
        m_zOrigin = 0.0;
        // Unlike in x, a z centre without a positive width is widened to 0.001, so this call
        // cannot fail and its answer is not needed.
        centreWidths(zs, m_zWidths, true);
        m_zEnd = std::accumulate(m_zWidths.begin(), m_zWidths.end(), 0.0);
    }
    else {
        if (!nodeWidths(zs, m_zWidths))
            throw YVectorError("y-vector not valid");
        m_zCells = nz - 1;
        m_zOrigin = zs.front();
        m_zEnd = zs.back();
    }

    m_cells.Resize(m_xCells, m_zCells);

    // The scale is axis units per bitmap pixel. Starting from the smallest width makes the
    // narrowest cell one pixel wide: widths 2 and 4 give a scale of 2 and edges 0, 1, 3.
    double sx = *std::min_element(m_xWidths.begin(), m_xWidths.end());
    double sz = *std::min_element(m_zWidths.begin(), m_zWidths.end());
    const auto recompute = [&]() {
        m_xEdges = edgesOf(m_xWidths, sx);
        m_zEdges = edgesOf(m_zWidths, sz);
        m_bitmapWidth = m_xEdges.back();
        m_bitmapHeight = m_zEdges.back();
    };
    recompute();
    if (m_adaptive) {
        // Coarser scales until the bitmap holds at most eight times the
        // area on screen, but never coarser in a direction than the screen
        // itself: a doubled scale rounds every cell narrower than two pixels
        // to none, so many equal narrow cells (two thousand time steps in a
        // plot of two hundred pixels) would all vanish and the map would
        // draw nothing. That direction keeps its scale; the other one is
        // still made coarser.
        const long long limit = 8LL * targetWidth * targetHeight;
        for (int step = 0; step < MAX_SCALE_STEPS && 1LL * m_bitmapWidth * m_bitmapHeight > limit; ++step) {
            const std::vector<int> xEdges = edgesOf(m_xWidths, 2 * sx), zEdges = edgesOf(m_zWidths, 2 * sz);
            const bool coarserX = xEdges.back() >= targetWidth, coarserZ = zEdges.back() >= targetHeight;
            // When neither direction can become coarser, further steps would repeat the same
            // result, so the loop ends even with the bitmap above the limit.
            if (!coarserX && !coarserZ)
                break;
            if (coarserX)
                sx *= 2;
            if (coarserZ)
                sz *= 2;
            recompute();
        }
        // Finer scales only while both sides fall short of the screen, halved together. A 10 x 5
        // bitmap of one-pixel cells for a target of 100 x 100 grows to 20 x 10, 40 x 20, 80 x 40
        // and 160 x 80, where the width ends the loop.
        for (int step = 0; step < MAX_SCALE_STEPS && m_bitmapWidth < targetWidth && m_bitmapHeight < targetHeight;
             ++step) {
            sx /= 2;
            sz /= 2;
            recompute();
        }
    }
    m_geometryValid = true;
}

void CMyColorGrid::FillRects() {
    for (int i = 0; i < m_zCells; ++i)
        for (int j = 0; j < m_xCells; ++j) {
            if (j + 1 >= GridIndexRows())
                throw XVectorError("");
            if (i + 1 >= GridIndexRowLength(j + 1))
                throw YVectorError("");
            const int p = GetGridIndex(j + 1, i + 1);
            KXCG::ColorRect & cell = m_cells.Cell(j, i);
            cell.SetBounds(m_zEdges[static_cast<std::size_t>(i)], m_zEdges[static_cast<std::size_t>(i) + 1],
                           m_xEdges[static_cast<std::size_t>(j)], m_xEdges[static_cast<std::size_t>(j) + 1], m_bandLimit);
            if (p < 0 || static_cast<std::size_t>(p) >= count())
                cell.valid = false;
            else {
                const PLATFORM::TColor c = getValueColor(static_cast<std::size_t>(p));
                if (c == PLATFORM::clNone)
                    cell.valid = false;
                else
                    cell.color = c;
            }
            // Without interpolation PaintBitmap fills cells without looking at valid, so an empty
            // cell must carry the background colour itself.
            if (!cell.valid)
                cell.color = WHITE;
        }
    if (m_interpolate)
        m_cells.ComputeBlends();
}

void CMyColorGrid::paintInterpolated(QImage & image, int j, int i) const {
    const KXCG::ColorRect & c = m_cells.Cell(j, i);
    const int L = c.left, T = c.top, R = c.right, B = c.bottom;
    const int w = R - L, h = B - T;
    // Integer division leaves the remainder to the last third: a cell from 0 to 10 is cut at 3 and
    // 6, giving strips of 3, 3 and 4 pixels. A band below 1 means no blending in that direction,
    // so the cell is painted whole or in three strips instead of nine fields.
    const int x1 = L + w / 3, x2 = L + 2 * w / 3, y1 = T + h / 3, y2 = T + 2 * h / 3;
    if (c.xBand < 1 && c.zBand < 1) {
        fill(image, L, T, R, B, c.color);
        return;
    }
    if (c.xBand < 1) {
        fill(image, L, T, R, y1, c.lowerBlend);
        fill(image, L, y1, R, y2, c.color);
        fill(image, L, y2, R, B, c.upperBlend);
        return;
    }
    if (c.zBand < 1) {
        fill(image, L, T, x1, B, c.leftBlend);
        fill(image, x1, T, x2, B, c.color);
        fill(image, x2, T, R, B, c.rightBlend);
        return;
    }
    const auto neighbour = [this](int x, int z) -> const KXCG::ColorRect * {
        if (x < 0 || z < 0 || x >= m_cells.XCells() || z >= m_cells.ZCells())
            return nullptr;
        const KXCG::ColorRect & n = m_cells.Cell(x, z);
        return n.valid ? &n : nullptr;
    };
    const KXCG::ColorRect * left = neighbour(j - 1, i);
    const KXCG::ColorRect * right = neighbour(j + 1, i);
    const KXCG::ColorRect * lower = neighbour(j, i - 1);
    const KXCG::ColorRect * upper = neighbour(j, i + 1);
    using PLATFORM::BlendColor;
    // Corner colours, going round from low x and low z: c2 is at high x, c3 at high x and high z,
    // c4 at low x and high z. The neighbour in x is preferred, then the one in z; with neither,
    // the cell's own lower or upper blend serves. An empty cell keeps white corners.
    PLATFORM::TColor c1 = WHITE, c2 = WHITE, c3 = WHITE, c4 = WHITE;
    if (c.valid) {
        c1 = left ? BlendColor(c.lowerBlend, left->lowerBlend) : lower ? BlendColor(c.leftBlend, lower->leftBlend) : c.lowerBlend;
        c2 = right ? BlendColor(c.lowerBlend, right->lowerBlend) : lower ? BlendColor(c.rightBlend, lower->rightBlend) : c.lowerBlend;
        c3 = right ? BlendColor(c.upperBlend, right->upperBlend) : upper ? BlendColor(c.rightBlend, upper->rightBlend) : c.upperBlend;
        c4 = left ? BlendColor(c.upperBlend, left->upperBlend) : upper ? BlendColor(c.leftBlend, upper->leftBlend) : c.upperBlend;
    }
    fill(image, L, T, x1, y1, c1);
    fill(image, x1, T, x2, y1, c.lowerBlend);
    fill(image, x2, T, R, y1, c2);
    fill(image, L, y1, x1, y2, c.leftBlend);
    fill(image, x1, y1, x2, y2, c.color);
    fill(image, x2, y1, R, y2, c.rightBlend);
    fill(image, L, y2, x1, B, c4);
    fill(image, x1, y2, x2, B, c.upperBlend);
    fill(image, x2, y2, R, B, c3);
}

QImage CMyColorGrid::PaintBitmap() const {
    // The product is taken in 64 bits, as two int sides can overflow. Without the adaptive switch
    // nothing else bounds the size: one very narrow cell beside wide ones makes a huge bitmap,
    // which is refused here before memory is requested.
    if (m_bitmapWidth <= 0 || m_bitmapHeight <= 0
        || 1LL * m_bitmapWidth * m_bitmapHeight > MAX_BITMAP_PIXELS)
        return QImage();
    QImage image(m_bitmapWidth, m_bitmapHeight, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(Qt::white);
    for (int i = 0; i < m_cells.ZCells(); ++i)
        for (int j = 0; j < m_cells.XCells(); ++j) {
            if (m_interpolate)
                paintInterpolated(image, j, i);
            else {
                const KXCG::ColorRect & c = m_cells.Cell(j, i);
                fill(image, c.left, c.top, c.right, c.bottom, c.color);
            }
        }
    return image;
}

// Drawing repeats with each repaint, so a lasting failure would otherwise raise its message every
// time. clear, InvalidateBitmap, a change of the adaptive switch or a completed drawing lets the
// next one through.
void CMyColorGrid::report(const std::string & text) {
    if (m_failureReported)
        return;
    m_failureReported = true;
    if (parentChart() != nullptr)
        parentChart()->reportError(text);
}

bool CMyColorGrid::drawAllValues(PLATFORM::ChartCanvas & canvas) {
    double minX = 0, maxX = 0, minZ = 0, maxZ = 0;
    if (count() == 0 || !listRange(0, false, minX, maxX) || !listRange(2, false, minZ, maxZ))
        return true;
    const double left = canvas.position(horizAxis, minX), right = canvas.position(horizAxis, maxX);
    const double top = canvas.position(vertAxis, minZ), bottom = canvas.position(vertAxis, maxZ);
    const int targetWidth = static_cast<int>(std::lround(std::fabs(right - left)));
    const int targetHeight = static_cast<int>(std::lround(std::fabs(bottom - top)));
    try {
        // Points refilled since the chart was last prepared (an update, a
        // time step, a reread, whoever refilled them and whether or not
        // the chart was told): the map is drawn from the points it has, so
        // its cell index, the palette's value range and the geometry are
        // made from them first.
        if (!GridIndexFresh()) {
            if (!Ready())
                return true;        // a load is under way: nothing to draw yet
            doBeforeDrawChart();
            m_geometryValid = false;
        }
        // An adaptive bitmap follows the size the data take on screen: a
        // geometry made for another size (a first drawing before the chart
        // was laid out) is made again.
        if (!m_geometryValid
            || (m_adaptive && (targetWidth != m_targetWidth || targetHeight != m_targetHeight)))
            CalcGeometry(targetWidth, targetHeight);
        // Runs even when the geometry is kept, so changed point colours or a changed interpolation
        // switch show without another CalcGeometry.
        FillRects();
    }
    catch (std::exception & e) {
        report(std::string("Error while creaing internal vector for ColorGrid.\n") + e.what());
        return true;
    }
    catch (...) {
        report("Error while creating internal vector for ColorGrid.");
        return true;
    }
    // Cells that round to no pixel at all (a drawing before the chart was
    // laid out, a plot a few pixels wide) make an empty picture: nothing to
    // draw, and nothing failed.
    if (m_bitmapWidth <= 0 || m_bitmapHeight <= 0)
        return true;
    const QImage bitmap = PaintBitmap();
    if (bitmap.isNull()) {
        report("Error while creating internal bitmap for ColorGrid.");
        return true;
    }
    // The picture spans the cells, not the points: centres 1, 3, 6 range from 1 to 6, but their
    // cells cover 0 to 8. Stretching to the point range would shift colours off their positions.
    const double cellLeft = canvas.position(horizAxis, m_xOrigin), cellRight = canvas.position(horizAxis, m_xEnd);
    const double cellTop = canvas.position(vertAxis, m_zOrigin), cellBottom = canvas.position(vertAxis, m_zEnd);
    canvas.stretchDraw(bitmap, cellLeft, cellTop, cellRight, cellBottom, m_transparent);

    if (pen.visible && pen.style != PLATFORM::psClear) {
        PLATFORM::DrawingSurface & surface = canvas.surface();
        surface.pen.color = penColor();
        surface.pen.width = pen.width;
        surface.pen.style = pen.style;
        surface.pen.mode = PLATFORM::pmCopy;
        const auto at = [](double v) { return static_cast<int>(std::lround(v)); };
        // The lines follow the true widths through the axis, not the rounded bitmap edges. Each
        // boundary is the far end of a cell, so none is drawn at the origin.
        double boundary = m_zOrigin;
        for (double w : m_zWidths) {
            boundary += w;
            const int y = at(canvas.position(vertAxis, boundary));
            surface.line({at(cellLeft), y}, {at(cellRight), y});
        }
        boundary = m_xOrigin;
        for (double w : m_xWidths) {
            boundary += w;
            const int xp = at(canvas.position(horizAxis, boundary));
            surface.line({xp, at(cellTop)}, {xp, at(cellBottom)});
        }
    }
    m_failureReported = false;
    return true;
}
