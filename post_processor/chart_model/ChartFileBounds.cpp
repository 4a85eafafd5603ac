/*
 * Forces the numbers of a chart and of its window's records into fixed ranges, changing them in
 * place. The public overloads walk a chart, the texts and arrows placed with it, or the window's
 * fonts and pens. They hand the parts to file-local overloads, picked by argument type, which end
 * in a few small helpers. Integers out of range move to the nearest limit, pen styles and modes
 * fall back to a default, and the floating-point values checked here become 0 when they are not
 * finite. No correction is reported to the caller.
 */
#include "post_processor/chart_model/ChartFileBounds.h"

#include <algorithm>
#include <cmath>

#include "platform/gui/ChartModel.h"
#include "platform/gui/ContourSeries.h"
#include "platform/gui/LineSeries.h"
#include "platform/gui/PaletteSeries.h"
#include "platform/gui/SurfaceSeries.h"
#include "post_processor/chart_model/CChartFonts.h"
#include "post_processor/chart_model/ChartInfos.h"
#include "post_processor/chart_model/ChartPenStyles.h"
#include "post_processor/chart_model/TArrowLines.h"
#include "post_processor/chart_model/TRVTField.h"

using namespace PLATFORM;

namespace {

// Both ends are inclusive: with 0 to 100, 500 becomes 100 and -3 becomes 0. Callers must pass lo
// no greater than hi.
void clamp(int & v, int lo, int hi) { v = std::min(std::max(v, lo), hi); }

/*! A choice among lo..hi; another value takes \a fallback. */
void choice(int & v, int lo, int hi, int fallback) {
    // An unknown code has no meaningful nearest neighbour, so it is replaced, not clamped: a pen
    // style beyond psInsideFrame becomes psSolid, where clamping would give psInsideFrame.
    if (v < lo || v > hi)
        v = fallback;
}

void pixels(int & v) { clamp(v, -ChartFileBounds::MaxPixels, ChartFileBounds::MaxPixels); }
void position(int & v) { clamp(v, -ChartFileBounds::MaxPosition, ChartFileBounds::MaxPosition); }
void percent(int & v) { clamp(v, 0, 100); }
// Clamps and does not wrap: 450 becomes 360, not 90.
void angle(int & v) { clamp(v, -360, 360); }

/*! Width, style and mode of a chart's pen or of the window's axis pens. */
template <class Pen>
void penLooks(Pen & p) {
    // The helpers take int references, so a pen type used here needs plain int members of these
    // names.
    clamp(p.width, 0, ChartFileBounds::MaxPenWidth);
    choice(p.style, psSolid, psInsideFrame, psSolid);
    choice(p.mode, pmBlack, pmNotXor, pmCopy);
}

void bound(ChartPen & p) {
    penLooks(p);
    clamp(p.smallSpace, 0, ChartFileBounds::MaxPenWidth);
}

void fontSize(int & size) { clamp(size, ChartFileBounds::MinFontSize, ChartFileBounds::MaxFontSize); }
void bound(FontRecord & f) { fontSize(f.size); }

void bound(ChartShadow & s) {
    pixels(s.horizSize);
    pixels(s.vertSize);
    clamp(s.smoothBlur, 0, 100);
    percent(s.transparency);
}

// Takes the base type so that one overload serves a title's gradient, its sub-gradient and the
// chart's background.
void bound(ChartGradientBase & g) {
    angle(g.angle);
    percent(g.balance);
    position(g.radialX);
    position(g.radialY);
}

void bound(ChartBackImage & b) {
    position(b.left);
    position(b.top);
}

void bound(ChartTitle & t) {
    bound(t.font);
    clamp(t.bevelWidth, 0, 100);
    bound(t.frame);
    bound(t.gradient);
    bound(t.gradient.subGradient);
    // The gradient overload leaves transparency alone, so it is bounded separately.
    percent(t.gradient.subGradient.transparency);
    position(t.left);
    position(t.top);
    if (t.picture)
        bound(*t.picture);
    bound(t.shadow);
    percent(t.transparency);
    clamp(t.vertMargin, 0, ChartFileBounds::MaxPixels);
    clamp(t.roundSize, 0, ChartFileBounds::MaxPixels);
    pixels(t.shadowSize);
    clamp(t.height, 0, ChartFileBounds::MaxPixels);
    clamp(t.width, 0, ChartFileBounds::MaxPixels);
}

void bound(ChartLegend & l) {
    position(l.left);
    position(l.top);
    percent(l.topPos);
    bound(l.frame);
    bound(l.dividingLines);
    pixels(l.shadowSize);
    clamp(l.horizMargin, 0, ChartFileBounds::MaxPixels);
    clamp(l.vertMargin, 0, ChartFileBounds::MaxPixels);
    clamp(l.firstValue, 0, 1000000);
    clamp(l.symbolWidth, 0, ChartFileBounds::MaxPixels);
    bound(l.font);
    bound(l.title.font);
    bound(l.title.frame);
    percent(l.transparency);
}

/*! The 3D view's values as the chart style dialog offers them. */
void bound(ChartView3DOptions & v) {
    // These three angles have no negative range: -30 becomes 0, not 330. Only orthoAngle below
    // keeps its sign.
    clamp(v.elevation, 0, 360);
    clamp(v.rotation, 0, 360);
    clamp(v.tilt, 0, 360);
    percent(v.perspective);
    clamp(v.zoom, 0, 1000);
    clamp(v.chart3DPercent, 1, 100);
    clamp(v.horizOffset, -ChartFileBounds::MaxPixels, ChartFileBounds::MaxPixels);
    clamp(v.vertOffset, -ChartFileBounds::MaxPixels, ChartFileBounds::MaxPixels);
    angle(v.orthoAngle);
}

/*! A limit or increment that is no finite number: 0, scaled by the view. */
void limit(double & v, bool & automatic) {
    // Catches NaN and both infinities. The flag is set together with the 0 so that the substitute
    // does not act as a fixed limit; finite values pass unchanged, whatever their size.
    if (!std::isfinite(v)) {
        v = 0.0;
        automatic = true;
    }
}

void bound(ChartAxis & x) {
    limit(x.minimum, x.automaticMinimum);
    limit(x.maximum, x.automaticMaximum);
    // NaN < 0 is false, so the sign test alone would let NaN through. An increment of -5 also
    // becomes 0.
    if (!std::isfinite(x.increment) || x.increment < 0)
        x.increment = 0.0;
    for (ChartPen * p : {&x.axisPen, &x.gridPen, &x.minorGridPen, &x.ticksPen, &x.ticksInnerPen, &x.minorTicksPen})
        bound(*p);
    bound(x.titleFont);
    bound(x.labelFont);
    angle(x.titleAngle);
    angle(x.labelAngle);
    clamp(x.labelsSize, 0, ChartFileBounds::MaxPixels);
    clamp(x.titleSize, 0, ChartFileBounds::MaxPixels);
    pixels(x.tickLength);
    pixels(x.tickInnerLength);
    pixels(x.minorTickLength);
    clamp(x.minorTickCount, 0, 100);
}

void bound(ChartSeries & s) {
    bound(s.pen);
    clamp(s.pointer.size, 0, ChartFileBounds::MaxPointSize);
    // The lower limit is -1, so that value survives while -7 is raised to it; the depth of line
    // series below is treated alike.
    clamp(s.pointer.vertSize, -1, ChartFileBounds::MaxPointSize);
    bound(s.pointer.frame);
    // The casts are separate tests, not an else chain, so a series matching several of these
    // classes gets the limits of each.
    if (auto * p = dynamic_cast<PaletteSeries *>(&s)) {
        clamp(p->paletteSteps, 0, ChartFileBounds::MaxSteps);
        clamp(p->timesZOrder, 0, 20);
        // Clamping paletteSteps does not resize the palette, so the loop visits the entries
        // actually present and keeps their number and order.
        for (PaletteEntry & e : p->palette)
            if (!std::isfinite(e.upToValue))
                e.upToValue = 0.0;
    }
    if (auto * c = dynamic_cast<ContourSeries *>(&s)) {
        clamp(c->numLevels, 0, ChartFileBounds::MaxSteps);
        clamp(c->levelMarks.density, 0, 100);
        clamp(c->levelMarks.margin, 0, 100);
        for (ContourLevel & e : c->levels)
            if (!std::isfinite(e.upToValue))
                e.upToValue = 0.0;
    }
    if (auto * f = dynamic_cast<SurfaceSeries *>(&s))
        bound(f->sideLines);
    if (auto * l = dynamic_cast<LineSeries *>(&s)) {
        pixels(l->lineHeight);
        clamp(l->depth, -1, ChartFileBounds::MaxPixels);
    }
}

} // namespace

void ChartFileBounds::Bound(ChartModel & chart) {
    bound(chart.title);
    bound(chart.foot);
    bound(chart.legend);
    bound(chart.view3D);
    // Iterating over pointers lets clamp write to the chart's own members; copies would lose the
    // result.
    for (int * m : {&chart.marginLeft, &chart.marginTop, &chart.marginRight, &chart.marginBottom})
        clamp(*m, 0, MaxPixels);
    for (AxisKind kind : {AxisKind::Left, AxisKind::Right, AxisKind::Top, AxisKind::Bottom, AxisKind::Depth})
        bound(chart.axis(kind));
    for (std::size_t i = 0; i < chart.seriesCount(); ++i)
        bound(chart.series(i));
    bound(chart.backImage);
    bound(chart.backGradient);
    bound(chart.frame);
}

void ChartFileBounds::Bound(ChartInfos & record) {
    // A record may have no chart; its texts and arrows are still bounded.
    if (ChartModel * chart = record.GetChart())
        Bound(*chart);
    for (std::size_t i = 0; i < record.GetTextFieldCount(); ++i) {
        TRVTField & text = record.GetTextField(i);
        // The getters' values are bounded in local copies, and a setter is called only if one of
        // its pair changed. With left 5 and top too large, SetPosition gets 5 and MaxPosition.
        int left = text.Left(), top = text.Top(), width = text.Width(), height = text.Height();
        position(left);
        position(top);
        clamp(width, 0, MaxPixels);
        clamp(height, 0, MaxPixels);
        if (left != text.Left() || top != text.Top())
            text.SetPosition(left, top);
        if (width != text.Width() || height != text.Height())
            text.SetSize(width, height);
    }
    for (TArrowLines & arrow : record.GetArrowLines()) {
        clamp(arrow.penWidth, 0, MaxPenWidth);
        clamp(arrow.headWidth, 0, MaxPixels);
        clamp(arrow.headHeight, 0, MaxPixels);
        clamp(arrow.tolerance, 0, MaxPixels);
        position(arrow.start.x);
        position(arrow.start.y);
        position(arrow.end.x);
        position(arrow.end.y);
        // Unlike the pixel ends above, an out-of-range value here is reset to 0, not moved to the
        // limit. The finite test is needed because a comparison with NaN is false.
        for (double * r : {&arrow.relX1, &arrow.relY1, &arrow.relX2, &arrow.relY2})
            if (!std::isfinite(*r) || std::fabs(*r) > MaxPosition)
                *r = 0.0;
        choice(arrow.penStyle, psSolid, psInsideFrame, psSolid);
    }
}

void ChartFileBounds::Bound(CChartFonts & fonts) {
    for (TeeFontWrapper & f : fonts.fonts)
        fontSize(f.size);
}

void ChartFileBounds::Bound(ChartPenStyles & pens) {
    // Shares the limits of the chart's own pens, except smallSpace, which only the ChartPen
    // overload bounds.
    for (PenStyleClass & p : pens.pens)
        penLooks(p);
}
