#include "platform/gui/PaletteSeries.h"

#include <algorithm>
#include <cmath>


namespace PLATFORM {

namespace {

int channel(TColor c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

/*! The colour a fraction \a t (0..1) of the way from \a a to \a b. */
TColor mix(TColor a, TColor b, double t) {
    TColor result = 0;
    for (int shift : {0, 8, 16}) {
        const double v = channel(a, shift) + t * (channel(b, shift) - channel(a, shift));
        result |= static_cast<TColor>(std::clamp(static_cast<int>(std::lround(v)), 0, 255)) << shift;
    }
    return result;
}

/*! Blue over cyan, green and yellow to red, at \a t in 0..1. */
TColor rainbow(double t) {
    static const TColor stops[] = { 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF };
    const double at = std::clamp(t, 0.0, 1.0) * 4.0;
    const int k = std::min(static_cast<int>(at), 3);
    return mix(stops[k], stops[k + 1], at - k);
}

} // namespace

PaletteSeries::PaletteSeries()
    : ChartSeries(3)
{
    xOrder = ValueOrder::None;
}

void PaletteSeries::assign(const ChartSeries & source) {
    ChartSeries::assign(source);
    if (const auto * p = dynamic_cast<const PaletteSeries *>(&source)) {
        palette = p->palette;
        paletteSteps = p->paletteSteps;
        paletteStyle = p->paletteStyle;
        usePalette = p->usePalette;
        useColorRange = p->useColorRange;
        irregularGrid = p->irregularGrid;
        timesZOrder = p->timesZOrder;
        brush = p->brush;
        m_startColor = p->m_startColor;
        m_midColor = p->m_midColor;
        m_endColor = p->m_endColor;
    }
}

std::size_t PaletteSeries::addXYZ(double x, double y, double z, const std::string & label, TColor color) {
    setPendingValue(2, z);
    return addXY(x, y, label, color);
}

void PaletteSeries::createDefaultPalette(int steps) {
    if (steps > 0)
        paletteSteps = steps;
    palette.assign(static_cast<std::size_t>(paletteSteps), PaletteEntry());
    double lo = 0.0, hi = 1.0;
    if (!listRange(1, false, lo, hi) || !(hi > lo)) {
        hi = lo + 1.0;
    }
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const double t = palette.size() > 1 ? double(i) / double(palette.size() - 1) : 0.0;
        palette[i].color = rainbow(t);
        palette[i].upToValue = lo + double(i + 1) * (hi - lo) / double(palette.size());
    }
}

TColor PaletteSeries::getValueColor(std::size_t index) const {
    const TColor own = color(index);
    return own != clDefault ? own : valueColor(y(index));
}

TColor PaletteSeries::valueColor(double v) const {
    if (usePalette && !palette.empty()) {
        for (const PaletteEntry & e : palette)
            if (v <= e.upToValue)
                return e.color;
        return palette.back().color;
    }
    if (useColorRange) {
        const double range = m_rangeMax - m_rangeMin;
        double t = range > 0 ? (v - m_rangeMin) / range : 0.0;
        t = std::clamp(std::isfinite(t) ? t : 0.0, 0.0, 1.0);
        if (m_midColor == clNone)
            return mix(m_startColor, m_endColor, t);
        return t < 0.5 ? mix(m_startColor, m_midColor, 2 * t) : mix(m_midColor, m_endColor, 2 * t - 1);
    }
    return seriesColor;
}

void PaletteSeries::doBeforeDrawChart() {
    double lo = 0, hi = 0;
    if (!listRange(1, false, lo, hi))
        return;
    m_rangeMin = lo;
    m_rangeMax = hi;
    bool ascending = !palette.empty();
    for (std::size_t i = 1; i < palette.size(); ++i)
        ascending = ascending && palette[i].upToValue > palette[i - 1].upToValue;
    if (palette.size() > 1 && !ascending) {
        if (!(hi > lo))
            hi = lo + 1.0;
        for (std::size_t i = 0; i < palette.size(); ++i)
            palette[i].upToValue = lo + double(i + 1) * (hi - lo) / double(palette.size());
    }
}

bool PaletteSeries::vertRange(bool positiveOnly, double & lo, double & hi) const {
    return listRange(2, positiveOnly, lo, hi);
}

bool PaletteSeries::depthRange(bool positiveOnly, double & lo, double & hi) const {
    return listRange(1, positiveOnly, lo, hi);
}

} // namespace PLATFORM
