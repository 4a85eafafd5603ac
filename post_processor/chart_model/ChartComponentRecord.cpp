#include "post_processor/chart_model/ChartComponentRecord.h"

#include <cstring>
#include <memory>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include "platform/gui/ChartSeriesRegistry.h"
#include "platform/gui/ContourSeries.h"
#include "platform/gui/SurfaceSeries.h"
#include "post_processor/chart_model/CMyColorGrid.h"
#include "post_processor/chart_model/WrongTeeFileFormat.h"
#include "post_processor/data/BinaryBuffer.h"

using namespace PLATFORM;

const char ChartComponentRecord::Signature[4] = {'K', 'X', 'C', 'R'};

namespace {

const char * const Invalid = "invalid chart file";

/*! Upper bound of the counts inside a record (series, title lines). */
const std::int32_t MaxCount = 1000000;

// --- writing ---------------------------------------------------------------------

class Out {
public:
    std::string bytes;

    void i32(std::int32_t v) { binary_buffer::appendInt32(bytes, v); }
    void u32(std::uint32_t v) { i32(static_cast<std::int32_t>(v)); }
    void b(bool v) { binary_buffer::appendByte(bytes, v ? 1 : 0); }
    void f64(double v) { binary_buffer::appendDouble(bytes, v); }
    void text(const std::string & s) {
        i32(static_cast<std::int32_t>(s.size()));
        bytes += s;
    }
    void image(const QImage & img) {
        QByteArray png;
        if (!img.isNull()) {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            img.save(&buffer, "PNG");
        }
        i32(static_cast<std::int32_t>(png.size()));
        bytes.append(png.constData(), static_cast<std::size_t>(png.size()));
    }
    void pen(const ChartPen & p) {
        u32(p.color);
        i32(p.width);
        i32(p.style);
        b(p.visible);
        i32(p.mode);
        b(p.smallDots);
        i32(p.smallSpace);
    }
    void font(const FontRecord & f) {
        text(f.name);
        i32(f.size);
        u32(f.color);
        i32(f.style);
    }
    void brush(const ChartBrush & br) {
        u32(br.color);
        u32(br.backColor);
        image(br.image);
        image(br.bitmap);
        i32(br.style);
    }
    void shadow(const ChartShadow & s) {
        b(s.clip);
        u32(s.color);
        i32(s.horizSize);
        i32(s.vertSize);
        b(s.smooth);
        i32(s.smoothBlur);
        i32(s.transparency);
        b(s.visible);
    }
    void gradientBase(const ChartGradientBase & g) {
        u32(g.startColor);
        u32(g.endColor);
        u32(g.midColor);
        i32(g.angle);
        i32(g.balance);
        i32(g.direction);
        i32(g.radialX);
        i32(g.radialY);
        b(g.visible);
    }
    void title(const ChartTitle & t) {
        i32(static_cast<std::int32_t>(t.text.size()));
        for (const std::string & line : t.text)
            text(line);
        b(t.visible);
        font(t.font);
        b(t.adjustFrame);
        i32(t.alignment);
        i32(t.bevel);
        i32(t.bevelWidth);
        brush(t.brush);
        u32(t.color);
        b(t.customPosition);
        pen(t.frame);
        gradientBase(t.gradient);
        gradientBase(t.gradient.subGradient);
        i32(t.gradient.subGradient.transparency);
        i32(t.left);
        b(static_cast<bool>(t.picture));
        if (t.picture) {
            image(t.picture->picture);
            i32(t.picture->mode);
            b(t.picture->inside);
            i32(t.picture->left);
            i32(t.picture->top);
        }
        shadow(t.shadow);
        i32(t.shapeStyle);
        i32(t.textFormat);
        i32(t.top);
        i32(t.transparency);
        b(t.transparent);
        i32(t.vertMargin);
        i32(t.roundSize);
        u32(t.shadowColor);
        i32(t.shadowSize);
        i32(t.height);
        i32(t.width);
    }
    void axis(const ChartAxis & a) {
        b(a.visible);
        text(a.title);
        b(a.logarithmic);
        b(a.automatic);
        b(a.automaticMinimum);
        b(a.automaticMaximum);
        f64(a.minimum);
        f64(a.maximum);
        f64(a.increment);
        b(a.inverted);
        b(a.gridVisible);
        pen(a.axisPen);
        pen(a.gridPen);
        pen(a.minorGridPen);
        pen(a.ticksPen);
        pen(a.ticksInnerPen);
        pen(a.minorTicksPen);
        font(a.titleFont);
        font(a.labelFont);
        i32(a.titleAngle);
        i32(a.labelsSize);
        i32(a.titleSize);
        text(a.labelMask);
    }
    void palette(const std::vector<PaletteEntry> & entries) {
        i32(static_cast<std::int32_t>(entries.size()));
        for (const PaletteEntry & e : entries) {
            f64(e.upToValue);
            u32(e.color);
        }
    }
    void view3D(const ChartView3DOptions & v) {
        b(v.view3D);
        i32(v.chart3DPercent);
        b(v.orthogonal);
        i32(v.orthoAngle);
        i32(v.elevation);
        i32(v.rotation);
        i32(v.perspective);
        i32(v.tilt);
        i32(v.zoom);
        i32(v.horizOffset);
        i32(v.vertOffset);
        b(v.zoomText);
    }
    /*! The settings every series has, then those of its family. */
    void seriesBody(const ChartSeries & s) {
        text(s.name);
        text(s.title);
        pen(s.pen);
        u32(s.seriesColor);
        b(s.pointer.visible);
        i32(static_cast<std::int32_t>(s.pointer.style));
        i32(s.pointer.size);
        u32(s.pointer.brushColor);
        pen(s.pointer.frame);
        b(s.marks.visible);
        b(s.active);
        b(s.showInLegend);
        b(s.colorEachPoint);
        i32(s.cursor);
        binary_buffer::appendInt32(bytes, static_cast<std::int32_t>(s.tag));
        text(s.yValueSource);
        b(s.horizontal);
        i32(static_cast<std::int32_t>(s.horizAxis));
        i32(static_cast<std::int32_t>(s.vertAxis));
        i32(static_cast<std::int32_t>(s.xOrder));
        i32(s.valueListCount());
        if (const auto * p = dynamic_cast<const PaletteSeries *>(&s)) {
            palette(p->palette);
            i32(p->paletteSteps);
            i32(p->paletteStyle);
            b(p->usePalette);
            b(p->useColorRange);
            b(p->irregularGrid);
            i32(p->timesZOrder);
            brush(p->brush);
            u32(p->startColor());
            u32(p->midColor());
            u32(p->endColor());
        }
        if (const auto * c = dynamic_cast<const ContourSeries *>(&s)) {
            i32(c->numLevels);
            i32(static_cast<std::int32_t>(c->levels.size()));
            for (const ContourLevel & l : c->levels) {
                f64(l.upToValue);
                u32(l.color);
            }
            b(c->filled);
            b(c->levelMarksVisible);
        }
        if (const auto * f = dynamic_cast<const SurfaceSeries *>(&s)) {
            b(f->wireFrame);
            pen(f->sideLines);
        }
        if (const auto * g = dynamic_cast<const CMyCustom3DGridSeries *>(&s))
            b(g->IrregularGrid());
        if (const auto * m = dynamic_cast<const CMyColorGrid *>(&s)) {
            b(m->Transparent());
            b(m->Interpolate());
            b(m->GetAdaptiveBitmap());
        }
    }
    /*! Class name, then the body with its length. */
    void series(const ChartSeries & s) {
        Out body;
        body.seriesBody(s);
        text(s.className());
        text(body.bytes);
    }
};

// --- reading ---------------------------------------------------------------------

/*! Reads the body; every shortfall or impossible value throws
    WrongTeeFileFormat. */
class In {
public:
    explicit In(const std::string & body) : m_body(body) {}

    bool atEnd() const { return m_pos == m_body.size(); }

    const char * take(std::size_t n) {
        if (n > m_body.size() - m_pos)
            throw WrongTeeFileFormat(Invalid);
        const char * p = m_body.data() + m_pos;
        m_pos += n;
        return p;
    }
    std::int32_t i32() {
        const unsigned char * p = reinterpret_cast<const unsigned char *>(take(4));
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8
                                         | static_cast<std::uint32_t>(p[2]) << 16
                                         | static_cast<std::uint32_t>(p[3]) << 24);
    }
    std::uint32_t u32() { return static_cast<std::uint32_t>(i32()); }
    /*! A bool byte; only 0 and 1 are stored. */
    bool b() {
        const unsigned char v = static_cast<unsigned char>(*take(1));
        if (v > 1)
            throw WrongTeeFileFormat(Invalid);
        return v == 1;
    }
    double f64() {
        const char * p = take(8);
        std::uint64_t bits = 0;
        for (int i = 7; i >= 0; --i)
            bits = (bits << 8) | static_cast<unsigned char>(p[i]);
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    /*! A count or length, bounded by the bytes left (each item at least
        \a itemSize bytes) and by \a limit. */
    std::size_t count(std::size_t itemSize, std::int32_t limit = MaxCount) {
        const std::int32_t n = i32();
        if (n < 0 || n > limit || static_cast<std::size_t>(n) * itemSize > m_body.size() - m_pos)
            throw WrongTeeFileFormat(Invalid);
        return static_cast<std::size_t>(n);
    }
    std::string text() {
        const std::size_t n = count(1, 0x7FFFFFFF);
        return std::string(take(n), n);
    }
    /*! A choice stored as int32 within 0..\a last. */
    int choice(int last) {
        const std::int32_t v = i32();
        if (v < 0 || v > last)
            throw WrongTeeFileFormat(Invalid);
        return v;
    }
    QImage image() {
        const std::size_t n = count(1, 0x7FFFFFFF);
        if (n == 0)
            return QImage();
        QImage img;
        if (!img.loadFromData(reinterpret_cast<const uchar *>(take(n)), static_cast<int>(n), "PNG"))
            throw WrongTeeFileFormat(Invalid);
        return img;
    }
    void pen(ChartPen & p) {
        p.color = u32();
        p.width = i32();
        p.style = i32();
        p.visible = b();
        p.mode = i32();
        p.smallDots = b();
        p.smallSpace = i32();
    }
    void font(FontRecord & f) {
        f.name = text();
        f.size = i32();
        f.color = u32();
        f.style = i32();
    }
    void brush(ChartBrush & br) {
        br.color = u32();
        br.backColor = u32();
        br.image = image();
        br.bitmap = image();
        br.style = i32();
    }
    void shadow(ChartShadow & s) {
        s.clip = b();
        s.color = u32();
        s.horizSize = i32();
        s.vertSize = i32();
        s.smooth = b();
        s.smoothBlur = i32();
        s.transparency = i32();
        s.visible = b();
    }
    void gradientBase(ChartGradientBase & g) {
        g.startColor = u32();
        g.endColor = u32();
        g.midColor = u32();
        g.angle = i32();
        g.balance = i32();
        g.direction = i32();
        g.radialX = i32();
        g.radialY = i32();
        g.visible = b();
    }
    void title(ChartTitle & t) {
        const std::size_t lines = count(4);
        t.text.clear();
        for (std::size_t i = 0; i < lines; ++i)
            t.text.push_back(text());
        t.visible = b();
        font(t.font);
        t.adjustFrame = b();
        t.alignment = i32();
        t.bevel = i32();
        t.bevelWidth = i32();
        brush(t.brush);
        t.color = u32();
        t.customPosition = b();
        pen(t.frame);
        gradientBase(t.gradient);
        gradientBase(t.gradient.subGradient);
        t.gradient.subGradient.transparency = i32();
        t.left = i32();
        if (b()) {
            auto picture = std::make_shared<ChartBackImage>();
            picture->picture = image();
            picture->mode = i32();
            picture->inside = b();
            picture->left = i32();
            picture->top = i32();
            t.picture = picture;
        }
        else {
            t.picture.reset();
        }
        shadow(t.shadow);
        t.shapeStyle = i32();
        t.textFormat = i32();
        t.top = i32();
        t.transparency = i32();
        t.transparent = b();
        t.vertMargin = i32();
        t.roundSize = i32();
        t.shadowColor = u32();
        t.shadowSize = i32();
        t.height = i32();
        t.width = i32();
    }
    void axis(ChartAxis & a) {
        a.visible = b();
        a.title = text();
        a.logarithmic = b();
        a.automatic = b();
        a.automaticMinimum = b();
        a.automaticMaximum = b();
        a.minimum = f64();
        a.maximum = f64();
        a.increment = f64();
        a.inverted = b();
        a.gridVisible = b();
        pen(a.axisPen);
        pen(a.gridPen);
        pen(a.minorGridPen);
        pen(a.ticksPen);
        pen(a.ticksInnerPen);
        pen(a.minorTicksPen);
        font(a.titleFont);
        font(a.labelFont);
        a.titleAngle = i32();
        a.labelsSize = i32();
        a.titleSize = i32();
        a.labelMask = text();
    }
    void palette(std::vector<PaletteEntry> & entries) {
        const std::size_t n = count(12);
        entries.assign(n, PaletteEntry());
        for (PaletteEntry & e : entries) {
            e.upToValue = f64();
            e.color = u32();
        }
    }
    void view3D(ChartView3DOptions & v) {
        v.view3D = b();
        v.chart3DPercent = i32();
        v.orthogonal = b();
        v.orthoAngle = i32();
        v.elevation = i32();
        v.rotation = i32();
        v.perspective = i32();
        v.tilt = i32();
        v.zoom = i32();
        v.horizOffset = i32();
        v.vertOffset = i32();
        v.zoomText = b();
    }
    void seriesBody(ChartSeries & s) {
        s.name = text();
        s.title = text();
        pen(s.pen);
        s.seriesColor = u32();
        s.pointer.visible = b();
        s.pointer.style = static_cast<PointerStyle>(choice(static_cast<int>(PointerStyle::SmallDot)));
        s.pointer.size = i32();
        s.pointer.brushColor = u32();
        pen(s.pointer.frame);
        s.marks.visible = b();
        s.active = b();
        s.showInLegend = b();
        s.colorEachPoint = b();
        s.cursor = i32();
        s.tag = i32();
        s.yValueSource = text();
        s.horizontal = b();
        s.horizAxis = static_cast<AxisKind>(choice(static_cast<int>(AxisKind::Depth)));
        s.vertAxis = static_cast<AxisKind>(choice(static_cast<int>(AxisKind::Depth)));
        s.xOrder = static_cast<ValueOrder>(choice(1));
        // the class decides its value lists; a record of another class is damaged
        if (i32() != s.valueListCount())
            throw WrongTeeFileFormat(Invalid);
        if (auto * p = dynamic_cast<PaletteSeries *>(&s)) {
            palette(p->palette);
            p->paletteSteps = i32();
            p->paletteStyle = i32();
            p->usePalette = b();
            p->useColorRange = b();
            p->irregularGrid = b();
            p->timesZOrder = i32();
            brush(p->brush);
            p->setStartColor(u32());
            p->setMidColor(u32());
            p->setEndColor(u32());
        }
        if (auto * c = dynamic_cast<ContourSeries *>(&s)) {
            c->numLevels = i32();
            const std::size_t n = count(12);
            c->levels.assign(n, ContourLevel());
            for (ContourLevel & l : c->levels) {
                l.upToValue = f64();
                l.color = u32();
            }
            c->filled = b();
            c->levelMarksVisible = b();
        }
        if (auto * f = dynamic_cast<SurfaceSeries *>(&s)) {
            f->wireFrame = b();
            pen(f->sideLines);
        }
        if (auto * g = dynamic_cast<CMyCustom3DGridSeries *>(&s))
            g->SetIrregularGrid(b());
        if (auto * m = dynamic_cast<CMyColorGrid *>(&s)) {
            m->SetTransparent(b());
            m->SetInterpolate(b());
            m->SetAdaptiveBitmap(b());
        }
    }
    /*! A series of a registered class, appended to \a chart. */
    void series(ChartModel & chart) {
        const std::string className = text();
        std::unique_ptr<ChartSeries> s = ChartSeriesRegistry::create(className);
        if (!s)
            throw WrongTeeFileFormat(Invalid);
        const std::string bytes = text();
        In body(bytes);
        body.seriesBody(*s);
        if (!body.atEnd())
            throw WrongTeeFileFormat(Invalid);
        chart.addSeries(std::move(s));
    }

private:
    const std::string & m_body;
    std::size_t         m_pos = 0;
};

const AxisKind AxisOrder[] = {AxisKind::Left, AxisKind::Right, AxisKind::Top, AxisKind::Bottom, AxisKind::Depth};

} // namespace

std::int64_t ChartComponentRecord::Write(const ChartModel & chart, std::ostream & out) {
    Out body;
    body.title(chart.title);
    body.title(chart.foot);
    body.b(chart.legend.visible);
    body.i32(static_cast<std::int32_t>(chart.legend.alignment));
    body.i32(chart.legend.style);
    body.b(chart.legend.customPosition);
    body.i32(chart.legend.left);
    body.i32(chart.legend.top);
    body.b(chart.legend.resizeChart);
    body.i32(chart.legend.topPos);
    body.view3D(chart.view3D);
    body.i32(chart.marginLeft);
    body.i32(chart.marginTop);
    body.i32(chart.marginRight);
    body.i32(chart.marginBottom);
    body.i32(static_cast<std::int32_t>(sizeof AxisOrder / sizeof AxisOrder[0]));
    for (AxisKind kind : AxisOrder)
        body.axis(chart.axis(kind));
    body.i32(static_cast<std::int32_t>(chart.seriesCount()));
    for (std::size_t i = 0; i < chart.seriesCount(); ++i)
        body.series(chart.series(i));

    out.write(Signature, 4);
    binary_buffer::writeInt32(out, Version);
    binary_buffer::writeInt32(out, static_cast<std::int32_t>(body.bytes.size()));
    out.write(body.bytes.data(), static_cast<std::streamsize>(body.bytes.size()));
    return 12 + static_cast<std::int64_t>(body.bytes.size());
}

void ChartComponentRecord::Read(std::istream & in, ChartModel & chart) {
    CMyColorGrid::Register();
    char signature[4];
    in.read(signature, 4);
    std::int32_t version = 0;
    std::int32_t length = 0;
    if (in.gcount() != 4 || std::memcmp(signature, Signature, 4) != 0 || !binary_buffer::readInt32(in, version)
        || version < 1 || version > Version || !binary_buffer::readInt32(in, length)
        || !binary_buffer::countFits(in, length, 1))
        throw WrongTeeFileFormat(Invalid);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    in.read(&bytes[0], length);
    if (in.gcount() != length)
        throw WrongTeeFileFormat(Invalid);

    In body(bytes);
    body.title(chart.title);
    body.title(chart.foot);
    chart.legend.visible = body.b();
    chart.legend.alignment = static_cast<LegendAlignment>(body.choice(3));
    chart.legend.style = body.choice(4);
    chart.legend.customPosition = body.b();
    chart.legend.left = body.i32();
    chart.legend.top = body.i32();
    chart.legend.resizeChart = body.b();
    chart.legend.topPos = body.i32();
    body.view3D(chart.view3D);
    chart.marginLeft = body.i32();
    chart.marginTop = body.i32();
    chart.marginRight = body.i32();
    chart.marginBottom = body.i32();
    if (body.i32() != static_cast<std::int32_t>(sizeof AxisOrder / sizeof AxisOrder[0]))
        throw WrongTeeFileFormat(Invalid);
    for (AxisKind kind : AxisOrder)
        body.axis(chart.axis(kind));
    chart.clearSeries();
    const std::size_t series = body.count(4);
    for (std::size_t i = 0; i < series; ++i)
        body.series(chart);
    if (!body.atEnd())
        throw WrongTeeFileFormat(Invalid);
}
