/*
 * Saves a whole chart as a binary record and restores it. Write() collects the body in an Out and
 * puts a header of signature, version and length before it; Read() checks that header, loads the
 * body and goes through it with an In. Both walk the same field templates in the same order, so
 * the order of the calls in those templates is the file layout. Later settings sit in sections
 * that depend on the record version, and Read() gives defaults where a section is absent. Each
 * series is a block with its own length, made by class name through the registry.
 */
#include "post_processor/chart_model/ChartComponentRecord.h"

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include "platform/gui/ChartSeriesRegistry.h"
#include "platform/gui/ContourSeries.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/SurfaceSeries.h"
#include "post_processor/chart_model/CMyColorGrid.h"
#include "post_processor/chart_model/WrongTeeFileFormat.h"
#include "post_processor/data/BinaryBuffer.h"

using namespace PLATFORM;

// Four characters without a closing zero, so it is compared with memcmp and not as a string.
const char ChartComponentRecord::Signature[4] = {'K', 'X', 'C', 'R'};

namespace {

const char * const Invalid = "invalid chart file";

/*! Upper bound of the counts inside a record (series, title lines,
    palette entries). */
const std::int32_t MaxCount = 1000000;

// Writing and reading share one description of every record part (the
// templates below): Out writes each field it is shown, In reads it into
// the same field, so both sides cannot drift apart.

/*! Writes the fields into a byte string. */
class Out {
public:
    static constexpr bool Reading = false;
    std::string bytes;
    // A nested Out must be given the outer version, otherwise it writes the newest layout inside
    // an older record.
    std::int32_t version = ChartComponentRecord::Version;   ///< the record version written

    void field(bool v) { binary_buffer::appendByte(bytes, v ? 1 : 0); }
    void field(std::int32_t v) { binary_buffer::appendInt32(bytes, v); }
    // Keeps the 32 bits: 4294967295 is stored as -1, and In turns it back.
    void field(std::uint32_t v) { field(static_cast<std::int32_t>(v)); }
    void field(double v) { binary_buffer::appendDouble(bytes, v); }
    // The length comes first, so the text may hold any byte, even zero: "abc" takes 7 bytes.
    void field(const std::string & s) {
        field(static_cast<std::int32_t>(s.size()));
        bytes += s;
    }
    /*! An image as PNG bytes (none for a null image). */
    void field(const QImage & img) {
        // A null image leaves png empty and is stored as length 0, which In reads back as a null
        // image.
        QByteArray png;
        if (!img.isNull()) {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            img.save(&buffer, "PNG");
        }
        field(static_cast<std::int32_t>(png.size()));
        bytes.append(png.constData(), static_cast<std::size_t>(png.size()));
    }
    /*! An enumeration or a choice among 0..\a last, as int32. */
    template <class E>
    void choice(const E & e, int /*last*/) {
        field(static_cast<std::int32_t>(e));
    }
    /*! A value that the object gives and takes through functions. */
    template <class T, class Get, class Set>
    void property(Get get, Set /*set*/) {
        // T fixes the type on the stream, whatever type the getter returns. The setter is there so
        // that one call serves both directions.
        field(static_cast<T>(get()));
    }
    /*! Count and elements of a list; \a minSize bytes per element at least. */
    template <class V, class F>
    void list(const V & v, std::size_t /*minSize*/, F element) {
        field(static_cast<std::int32_t>(v.size()));
        for (const auto & e : v)
            element(e);
    }
    /*! Presence flag, then the object's fields. */
    template <class P, class F>
    void optional(const std::shared_ptr<P> & p, F fields) {
        // The conversion of a shared_ptr to bool is explicit, so the cast is needed to reach the
        // bool overload.
        field(static_cast<bool>(p));
        if (p)
            fields(*p);
    }
};

/*! Reads the fields from the body; every shortfall or impossible value
    throws WrongTeeFileFormat. */
class In {
public:
    static constexpr bool Reading = true;

    // The body is held by reference and must outlive this object.
    In(const std::string & body, std::int32_t recordVersion) : version(recordVersion), m_body(body) {}
    std::int32_t version;   ///< the record version read
    bool atEnd() const { return m_pos == m_body.size(); }

    // These overloads take plain references, so a field whose type has none does not compile. That
    // guards the layout, as Out alone would accept some types by silent conversion.
    void field(bool & v) {
        const unsigned char c = static_cast<unsigned char>(*take(1));
        if (c > 1) // only 0 and 1 are written
            invalid();
        v = c == 1;
    }
    void field(std::int32_t & v) {
        const unsigned char * p = reinterpret_cast<const unsigned char *>(take(4));
        // Lowest byte first: 0A 01 00 00 gives 266. The bytes are widened to unsigned before
        // shifting, so a high byte of 0x80 or more cannot overflow a signed int.
        v = static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8
                                      | static_cast<std::uint32_t>(p[2]) << 16
                                      | static_cast<std::uint32_t>(p[3]) << 24);
    }
    void field(std::uint32_t & v) {
        std::int32_t i = 0;
        field(i);
        v = static_cast<std::uint32_t>(i);
    }
    void field(double & v) {
        const char * p = take(8);
        std::uint64_t bits = 0;
        // Goes from the last byte to the first, as the last is the most significant. memcpy then
        // moves the bit pattern into the double without converting the number.
        for (int i = 7; i >= 0; --i)
            bits = (bits << 8) | static_cast<unsigned char>(p[i]);
        std::memcpy(&v, &bits, sizeof v);
    }
    void field(std::string & s) {
        // Texts and pictures may be longer than MaxCount bytes, so the limit is the int32 maximum;
        // the bytes left still bound the length.
        const std::size_t n = count(1, 0x7FFFFFFF);
        s.assign(take(n), n);
    }
    void field(QImage & img) {
        const std::size_t n = count(1, 0x7FFFFFFF);
        // Drops the old picture first, so that length 0 ends with a null image.
        img = QImage();
        if (n > 0 && !img.loadFromData(reinterpret_cast<const uchar *>(take(n)), static_cast<int>(n), "PNG"))
            invalid();
    }
    template <class E>
    void choice(E & e, int last) {
        std::int32_t v = 0;
        field(v);
        // Checked before the cast, so a number outside the choice does not reach the object.
        if (v < 0 || v > last)
            invalid();
        e = static_cast<E>(v);
    }
    template <class T, class Get, class Set>
    void property(Get /*get*/, Set set) {
        T v{};
        field(v);
        set(v);
    }
    template <class V, class F>
    void list(V & v, std::size_t minSize, F element) {
        // The count is checked against the bytes left before the list is allocated. With 100 bytes
        // left and 12 per element, 8 elements pass and 9 are refused.
        v.assign(count(minSize), typename V::value_type());
        for (auto & e : v)
            element(e);
    }
    template <class P, class F>
    void optional(std::shared_ptr<P> & p, F fields) {
        bool present = false;
        field(present);
        if (!present) {
            // An object from before the reading must go, or it would survive a record that has
            // none.
            p.reset();
            return;
        }
        // A new object is made rather than the old one filled, so other holders of the shared
        // pointer see no change.
        p = std::make_shared<P>();
        fields(*p);
    }

    /*! A count bounded by the bytes left (each item at least \a itemSize
        bytes) and by \a limit. */
    std::size_t count(std::size_t itemSize, std::int32_t limit = MaxCount) {
        std::int32_t n = 0;
        field(n);
        // The sign is tested before the cast to an unsigned size. The subtraction cannot wrap, as
        // take() keeps m_pos within the body.
        if (n < 0 || n > limit || static_cast<std::size_t>(n) * itemSize > m_body.size() - m_pos)
            invalid();
        return static_cast<std::size_t>(n);
    }

private:
    [[noreturn]] static void invalid() { throw WrongTeeFileFormat(Invalid); }
    const char * take(std::size_t n) {
        // Compares with the bytes left instead of adding n to m_pos, which could overflow for a
        // large n.
        if (n > m_body.size() - m_pos)
            invalid();
        const char * p = m_body.data() + m_pos;
        m_pos += n;
        return p;
    }

    const std::string & m_body;
    std::size_t         m_pos = 0;
};

/*! \a From's pointer to \a To, const when \a From is. */
template <class To, class From>
auto as(From & object) {
    using Target = std::conditional_t<std::is_const<From>::value, const To, To>;
    // Null when the object is not of that family. Writing passes const series and reading
    // changeable ones, and the result follows suit.
    return dynamic_cast<Target *>(&object);
}

// This list and those below have no lengths or tags for single fields. A field inserted, removed
// or moved shifts all that follows, so additions need a version check.
template <class A, class P>
void pen(A & a, P & p) {
    a.field(p.color);
    a.field(p.width);
    a.field(p.style);
    a.field(p.visible);
    a.field(p.mode);
    a.field(p.smallDots);
    a.field(p.smallSpace);
}

template <class A, class F>
void font(A & a, F & f) {
    a.field(f.name);
    a.field(f.size);
    a.field(f.color);
    a.field(f.style);
}

template <class A, class B>
void brush(A & a, B & b) {
    a.field(b.color);
    a.field(b.backColor);
    a.field(b.image);
    a.field(b.bitmap);
    a.field(b.style);
}

template <class A, class S>
void shadow(A & a, S & s) {
    a.field(s.clip);
    a.field(s.color);
    a.field(s.horizSize);
    a.field(s.vertSize);
    a.field(s.smooth);
    a.field(s.smoothBlur);
    a.field(s.transparency);
    a.field(s.visible);
}

template <class A, class G>
void gradientBase(A & a, G & g) {
    a.field(g.startColor);
    a.field(g.endColor);
    a.field(g.midColor);
    a.field(g.angle);
    a.field(g.balance);
    a.field(g.direction);
    a.field(g.radialX);
    a.field(g.radialY);
    a.field(g.visible);
}

template <class A, class T>
void title(A & a, T & t) {
    // A line takes at least the 4 bytes of its length, even when empty.
    a.list(t.text, 4, [&](auto & line) { a.field(line); });
    a.field(t.visible);
    font(a, t.font);
    a.field(t.adjustFrame);
    a.field(t.alignment);
    a.field(t.bevel);
    a.field(t.bevelWidth);
    brush(a, t.brush);
    a.field(t.color);
    a.field(t.customPosition);
    pen(a, t.frame);
    gradientBase(a, t.gradient);
    // The inner gradient has the same base fields as the outer one; its transparency follows
    // separately, as gradientBase() also serves gradients stored without it.
    gradientBase(a, t.gradient.subGradient);
    a.field(t.gradient.subGradient.transparency);
    a.field(t.left);
    a.optional(t.picture, [&](auto & p) {
        a.field(p.picture);
        a.field(p.mode);
        a.field(p.inside);
        a.field(p.left);
        a.field(p.top);
    });
    shadow(a, t.shadow);
    a.field(t.shapeStyle);
    a.field(t.textFormat);
    a.field(t.top);
    a.field(t.transparency);
    a.field(t.transparent);
    a.field(t.vertMargin);
    a.field(t.roundSize);
    a.field(t.shadowColor);
    a.field(t.shadowSize);
    a.field(t.height);
    a.field(t.width);
}

// The tick settings are missing here because they came with version 3: axisTicks() stores them
// near the end, which keeps this part readable in older records.
template <class A, class X>
void axis(A & a, X & x) {
    a.field(x.visible);
    a.field(x.title);
    a.field(x.logarithmic);
    a.field(x.automatic);
    a.field(x.automaticMinimum);
    a.field(x.automaticMaximum);
    a.field(x.minimum);
    a.field(x.maximum);
    a.field(x.increment);
    a.field(x.inverted);
    a.field(x.gridVisible);
    pen(a, x.axisPen);
    pen(a, x.gridPen);
    pen(a, x.minorGridPen);
    pen(a, x.ticksPen);
    pen(a, x.ticksInnerPen);
    pen(a, x.minorTicksPen);
    font(a, x.titleFont);
    font(a, x.labelFont);
    a.field(x.titleAngle);
    a.field(x.labelsSize);
    a.field(x.titleSize);
    a.field(x.labelMask);
}

template <class A, class V>
void view3D(A & a, V & v) {
    a.field(v.view3D);
    a.field(v.chart3DPercent);
    a.field(v.orthogonal);
    a.field(v.orthoAngle);
    a.field(v.elevation);
    a.field(v.rotation);
    a.field(v.perspective);
    a.field(v.tilt);
    a.field(v.zoom);
    a.field(v.horizOffset);
    a.field(v.vertOffset);
    a.field(v.zoomText);
}

template <class A, class D>
void displayOptions(A & a, D & d) {
    a.field(d.bufferedDisplay);
    a.field(d.clipPoints);
    a.field(d.borderVisible);
    a.field(d.openGL);
}

template <class A, class L>
void legend(A & a, L & l) {
    a.field(l.visible);
    // The second argument is the highest number accepted, so a new alignment after Bottom would be
    // refused until this bound is raised.
    a.choice(l.alignment, static_cast<int>(LegendAlignment::Bottom));
    a.choice(l.style, 4);
    a.field(l.customPosition);
    a.field(l.left);
    a.field(l.top);
    a.field(l.resizeChart);
    a.field(l.topPos);
}

/*! Palette entries and contour levels: up-to value and colour. */
template <class A, class E>
void step(A & a, E & e) {
    // 8 bytes of value and 4 of colour make the 12 bytes that the palette and level lists give as
    // their element size.
    a.field(e.upToValue);
    a.field(e.color);
}

// The setters of the properties below; only reading calls them, and only
// on objects that are not const (the const forms are never called).
void setTag(ChartSeries & s, std::int32_t v) { s.tag = v; }
// Writing instantiates the setter lambdas for const series as well, so without these empty forms
// Out would not compile.
void setTag(const ChartSeries &, std::int32_t) {}
void setStart(PaletteSeries & p, TColor c) { p.setStartColor(c); }
void setStart(const PaletteSeries &, TColor) {}
void setMid(PaletteSeries & p, TColor c) { p.setMidColor(c); }
void setMid(const PaletteSeries &, TColor) {}
void setEnd(PaletteSeries & p, TColor c) { p.setEndColor(c); }
void setEnd(const PaletteSeries &, TColor) {}
void setIrregular(CMyCustom3DGridSeries & g, bool on) { g.SetIrregularGrid(on); }
void setIrregular(const CMyCustom3DGridSeries &, bool) {}
void setTransparent(CMyColorGrid & m, bool on) { m.SetTransparent(on); }
void setTransparent(const CMyColorGrid &, bool) {}
void setInterpolate(CMyColorGrid & m, bool on) { m.SetInterpolate(on); }
void setInterpolate(const CMyColorGrid &, bool) {}
void setAdaptive(CMyColorGrid & m, bool on) { m.SetAdaptiveBitmap(on); }
void setAdaptive(const CMyColorGrid &, bool) {}
// Creates the settings with their defaults, so that the fields read next have a place to go.
void setSmoothing(ContourSeries & c) { c.smoothing.emplace(); }
void setSmoothing(const ContourSeries &) {}

/*! The surface and contour looks of the field charts' style dialog. */
template <class A, class S>
void seriesLooks3D(A & a, S & s) {
    if (auto * f = as<SurfaceSeries>(s)) {
        a.field(f->dotFrame);
        a.field(f->smoothPalette);
        a.field(f->waterLinesVisible);
        brush(a, f->sideBrush);
    }
    if (auto * c = as<ContourSeries>(s)) {
        // The flag must come first: reading it creates the smoothing settings, and the test below
        // then takes the same branch as it did in writing.
        a.template property<bool>([&] { return c->smoothing.has_value(); }, [&](bool on) {
            if (on)
                setSmoothing(*c);
        });
        if (c->smoothing) {
            a.field(c->smoothing->active);
            a.field(c->smoothing->interpolate);
        }
        a.field(c->levelMarks.density);
        a.field(c->levelMarks.margin);
        a.field(c->levelMarks.atSegments);
    }
}

/*! The settings every series has, then those of its family; the class
    decides its value lists, so a body of another class does not fit. */
template <class A, class S>
void seriesBody(A & a, S & s) {
    a.field(s.name);
    a.field(s.title);
    pen(a, s.pen);
    a.field(s.seriesColor);
    a.field(s.pointer.visible);
    a.choice(s.pointer.style, static_cast<int>(PointerStyle::SmallDot));
    a.field(s.pointer.size);
    a.field(s.pointer.brushColor);
    pen(a, s.pointer.frame);
    a.field(s.marks.visible);
    a.field(s.active);
    a.field(s.showInLegend);
    a.field(s.colorEachPoint);
    a.field(s.cursor);
    // The tag is stored as 32 bits whatever its own type, so a wider value would be cut.
    a.template property<std::int32_t>([&] { return static_cast<std::int32_t>(s.tag); },
                                      [&](std::int32_t v) { setTag(s, v); });
    a.field(s.yValueSource);
    a.field(s.horizontal);
    a.choice(s.horizAxis, static_cast<int>(AxisKind::Depth));
    a.choice(s.vertAxis, static_cast<int>(AxisKind::Depth));
    a.choice(s.xOrder, static_cast<int>(ValueOrder::Ascending));
    // Sets nothing: the stored number of value lists is compared with that of the object made from
    // the class name, and a difference ends the reading.
    a.template property<std::int32_t>([&] { return s.valueListCount(); }, [&](std::int32_t lists) {
        if (lists != s.valueListCount())
            throw WrongTeeFileFormat(Invalid);
    });
    // The family blocks are not exclusive. A colour grid goes through the palette block, the
    // irregular-grid flag and its own switches, in this order.
    if (auto * p = as<PaletteSeries>(s)) {
        a.list(p->palette, 12, [&](auto & e) { step(a, e); });
        a.field(p->paletteSteps);
        a.field(p->paletteStyle);
        a.field(p->usePalette);
        a.field(p->useColorRange);
        a.field(p->irregularGrid);
        a.field(p->timesZOrder);
        brush(a, p->brush);
        a.template property<TColor>([&] { return p->startColor(); }, [&](TColor c) { setStart(*p, c); });
        a.template property<TColor>([&] { return p->midColor(); }, [&](TColor c) { setMid(*p, c); });
        a.template property<TColor>([&] { return p->endColor(); }, [&](TColor c) { setEnd(*p, c); });
    }
    if (auto * c = as<ContourSeries>(s)) {
        a.field(c->numLevels);
        a.list(c->levels, 12, [&](auto & e) { step(a, e); });
        a.field(c->filled);
        a.field(c->levelMarksVisible);
    }
    if (auto * f = as<SurfaceSeries>(s)) {
        a.field(f->wireFrame);
        pen(a, f->sideLines);
    }
    // Stores the palette block's irregularGrid flag a second time. On reading, the field already
    // has its value by now, so the setter finds no change when both bytes agree.
    if (auto * g = as<CMyCustom3DGridSeries>(s))
        a.template property<bool>([&] { return g->IrregularGrid(); }, [&](bool on) { setIrregular(*g, on); });
    // A section in the middle of the body works because the reader knows the version beforehand.
    // In version 1 the colour grid's switches follow directly.
    if (a.version >= 2) {
        a.field(s.pointer.vertSize);
        if (auto * l = as<LineSeries>(s)) {
            a.field(l->stairs);
            a.field(l->invertedStairs);
            a.choice(l->stacked, static_cast<int>(LineStacking::Stack100));
            a.field(l->drawArea);
            a.field(l->dark3D);
            a.field(l->clickableLine);
            a.field(l->lineHeight);
            a.field(l->depth);
        }
    }
    if (auto * m = as<CMyColorGrid>(s)) {
        a.template property<bool>([&] { return m->Transparent(); }, [&](bool on) { setTransparent(*m, on); });
        a.template property<bool>([&] { return m->Interpolate(); }, [&](bool on) { setInterpolate(*m, on); });
        a.template property<bool>([&] { return m->GetAdaptiveBitmap(); }, [&](bool on) { setAdaptive(*m, on); });
    }
    // Looks added in version 2: version-1 bodies end before them and keep
    // the defaults.
    if (a.version >= 2)
        seriesLooks3D(a, s);
}

// The order of the axes in the file, used for the axis settings and again for the ticks.
// Reordering it would give stored settings to the wrong axis.
const AxisKind AxisOrder[] = {AxisKind::Left, AxisKind::Right, AxisKind::Top, AxisKind::Bottom, AxisKind::Depth};
const std::int32_t AxisCount = static_cast<std::int32_t>(sizeof AxisOrder / sizeof AxisOrder[0]);

/*! Tick lengths, minor tick count, date-time display and label angle of
    the axes: a section at the end of the body from version 3 on (older
    records keep the axes' defaults). */
template <class A, class C>
void axisTicks(A & a, C & chart) {
    for (AxisKind kind : AxisOrder) {
        auto & x = chart.axis(kind);
        a.field(x.tickLength);
        a.field(x.tickInnerLength);
        a.field(x.minorTickLength);
        a.field(x.minorTickCount);
        a.field(x.dateTime);
        a.field(x.dateTimeFormat);
        a.field(x.labelAngle);
    }
}

/*! Everything of the chart but its series. */
template <class A, class C>
void chartBody(A & a, C & chart) {
    title(a, chart.title);
    title(a, chart.foot);
    legend(a, chart.legend);
    view3D(a, chart.view3D);
    a.field(chart.marginLeft);
    a.field(chart.marginTop);
    a.field(chart.marginRight);
    a.field(chart.marginBottom);
    // The number of axes is written as a check: reading accepts exactly 5, and the loop below does
    // not depend on the stored value.
    a.template property<std::int32_t>([] { return AxisCount; }, [](std::int32_t n) {
        if (n != AxisCount)
            throw WrongTeeFileFormat(Invalid);
    });
    for (AxisKind kind : AxisOrder)
        axis(a, chart.axis(kind));
    // Lies before the series, while the other version 3 settings come after them.
    if (a.version >= 3)
        displayOptions(a, chart.display);
}

// The chart's colour and background picture (from version 2 on).
template <class A, class C>
void background(A & a, C & chart) {
    a.field(chart.color);
    a.field(chart.backImage.picture);
    a.field(chart.backImage.mode);
    a.field(chart.backImage.inside);
    a.field(chart.backImage.left);
    a.field(chart.backImage.top);
    a.field(chart.backImage.transparent);
}

/*! The plot's frame and walls (from version 4 on, after the gradient). */
template <class A, class C>
void frameAndWalls(A & a, C & chart) {
    pen(a, chart.frame);
    // A list of pointers, so that reading fills the chart's own walls and not copies. The order
    // left, right, bottom, back is part of the layout.
    for (auto * wall : {&chart.leftWall, &chart.rightWall, &chart.bottomWall, &chart.backWall}) {
        a.field(wall->color);
        a.field(wall->visible);
    }
}

/*! The legend's looks (from version 3 on, after the axes' tick settings). */
template <class A, class L>
void legendLooks(A & a, L & l) {
    // The bounds of the choices in this list are the highest numbers accepted; a larger one makes
    // the whole record invalid.
    a.choice(l.textStyle, 5);
    a.field(l.inverted);
    a.field(l.checkBoxes);
    a.field(l.fontSeriesColor);
    pen(a, l.frame);
    pen(a, l.dividingLines);
    a.field(l.color);
    a.field(l.shadowColor);
    a.field(l.shadowSize);
    a.field(l.horizMargin);
    a.field(l.vertMargin);
    a.field(l.firstValue);
    a.field(l.symbolWidth);
    font(a, l.font);
    a.list(l.title.text, 4, [&](auto & line) { a.field(line); });
    font(a, l.title.font);
    a.choice(l.title.alignment, 2);
    pen(a, l.title.frame);
    a.field(l.title.visible);
    a.choice(l.shapeStyle, 1);
    a.field(l.transparency);
    a.field(l.transparent);
    a.field(l.symbolContinuous);
    a.choice(l.symbolPosition, 1);
    a.choice(l.bevel, 3);
}

} // namespace

std::int64_t ChartComponentRecord::Write(const ChartModel & chart, std::ostream & out, std::int32_t version) {
    // Tested before anything goes out, so a wrong version leaves the stream untouched.
    if (version < 1 || version > Version)
        throw std::invalid_argument("unknown chart record version " + std::to_string(version));
    Out body;
    body.version = version;
    chartBody(body, chart);
    body.field(static_cast<std::int32_t>(chart.seriesCount()));
    for (std::size_t i = 0; i < chart.seriesCount(); ++i) {
        // class name, then the series' own body with its length
        Out series;
        // The series body has its own version tests and must follow the record's version.
        series.version = version;
        seriesBody(series, chart.series(i));
        body.field(chart.series(i).className());
        // Stored as a text, that is with its length in front, which lets the reader confine a
        // series to its own bytes.
        body.field(series.bytes);
    }
    // The sections are appended in the order of their versions, so an older record is the same
    // sequence ending earlier. Read() must test them in this order too.
    if (version >= 2)
        background(body, chart);
    if (version >= 3) {
        axisTicks(body, chart);
        legendLooks(body, chart.legend);
    }
    if (version >= 4) {
        gradientBase(body, chart.backGradient);
        frameAndWalls(body, chart);
    }

    // The header can be written only now, as it holds the length of the finished body.
    out.write(Signature, 4);
    binary_buffer::writeInt32(out, version);
    binary_buffer::writeInt32(out, static_cast<std::int32_t>(body.bytes.size()));
    out.write(body.bytes.data(), static_cast<std::streamsize>(body.bytes.size()));
    // The header takes 4 bytes each for signature, version and length, so a body of 100 bytes
    // gives 112.
    return 12 + static_cast<std::int64_t>(body.bytes.size());
}

void ChartComponentRecord::Read(std::istream & in, ChartModel & chart) {
    // The registry must know the grid series classes before a record names them, otherwise
    // create() below could not make them.
    CMyColorGrid::Register();
    char signature[4];
    in.read(signature, 4);
    std::int32_t version = 0;
    std::int32_t length = 0;
    // The order of the tests matters: each number is read only after the one before it was
    // accepted, and the length is compared with the stream before a string of that size is
    // allocated.
    if (in.gcount() != 4 || std::memcmp(signature, Signature, 4) != 0 || !binary_buffer::readInt32(in, version)
        || version < 1 || version > Version || !binary_buffer::readInt32(in, length)
        || !binary_buffer::countFits(in, length, 1))
        throw WrongTeeFileFormat(Invalid);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    in.read(&bytes[0], length);
    if (in.gcount() != length)
        throw WrongTeeFileFormat(Invalid);

    In body(bytes, version);
    // The fields go straight into the chart, so an exception from here on leaves it partly
    // overwritten. The old series are removed only after this part was read in full.
    chartBody(body, chart);
    chart.clearSeries();
    // A series needs at least 8 bytes: the lengths of its class name and of its body.
    const std::size_t count = body.count(8);
    for (std::size_t i = 0; i < count; ++i) {
        std::string className;
        std::string seriesBytes;
        body.field(className);
        body.field(seriesBytes);
        std::unique_ptr<ChartSeries> s = ChartSeriesRegistry::create(className);
        if (!s)
            throw WrongTeeFileFormat(Invalid);
        // Reads from the series' own bytes, so a body that is too short fails here instead of
        // running into the next series.
        In series(seriesBytes, version);
        seriesBody(series, *s);
        // Bytes left over mean that the body does not match the class or the version.
        if (!series.atEnd())
            throw WrongTeeFileFormat(Invalid);
        // The chart takes ownership only after the series was read completely; if reading fails,
        // the pointer deletes it.
        chart.addSeries(std::move(s));
    }
    if (version >= 2) {
        background(body, chart);
    } else {
        // The chart may have been in use before, so its old colour and picture must not show
        // behind an older record.
        chart.color = clDefault;
        chart.backImage = ChartBackImage();
    }
    if (version >= 3) {
        axisTicks(body, chart);
        legendLooks(body, chart.legend);
    } else {
        // older records kept none of these: those of a new chart, through
        // the same field lists
        ChartModel fresh;
        // Has the newest version by default, which is also the one passed to the reader below. A
        // field added to either list is thereby reset as well, without a change here.
        Out section;
        axisTicks(section, fresh);
        legendLooks(section, fresh.legend);
        In defaults(section.bytes, Version);
        axisTicks(defaults, chart);
        legendLooks(defaults, chart.legend);
        // Copied separately because chartBody() reads the display options and skips them before
        // version 3.
        chart.display = fresh.display;
    }
    // the background gradient, the plot's frame and walls from version 4 on
    if (version >= 4) {
        gradientBase(body, chart.backGradient);
        frameAndWalls(body, chart);
    } else {
        // Everything version 4 added is reset here by name, so a further field in that section
        // needs a line of its own.
        const ChartModel fresh;
        chart.backGradient = fresh.backGradient;
        chart.frame = fresh.frame;
        chart.leftWall = fresh.leftWall;
        chart.rightWall = fresh.rightWall;
        chart.bottomWall = fresh.bottomWall;
        chart.backWall = fresh.backWall;
    }
    // After the last section the body must be used up exactly; surplus bytes make the record
    // invalid.
    if (!body.atEnd())
        throw WrongTeeFileFormat(Invalid);
    // Versions 4 and 5 have the same layout and differ only in the meaning of angle 0. An older
    // left title at 0 becomes 90 and one at 45 stays, while in version 5 a stored 0 is kept.
    if (version < 5) {
        // the vertical axes' titles were drawn turned then, whatever angle
        // they held (0 unless chosen)
        if (chart.axis(AxisKind::Left).titleAngle == 0)
            chart.axis(AxisKind::Left).titleAngle = 90;
        if (chart.axis(AxisKind::Right).titleAngle == 0)
            chart.axis(AxisKind::Right).titleAngle = 270;
    }
}
