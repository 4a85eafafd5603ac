/*
 * Converts packed colours to hue, saturation and lightness and back, and builds contrast, blend
 * and range colours on that. Blending and ranges convert both ends with ColorToHSL, interpolate
 * the three numbers linearly and return through HSLToColor, which gets each channel from
 * HueToChannel. The functions share no state.
 */
#include "platform/ColorTools.h"

#include <algorithm>

namespace PLATFORM {

namespace {

// channels in the roles of the HSL tools: bits 16..23, 8..15, 0..7
void roles(TColor color, int & r, int & g, int & b) {
    const TColor c = colorToRGB(color);
    r = static_cast<int>((c >> 16) & 0xFF);
    g = static_cast<int>((c >> 8) & 0xFF);
    b = static_cast<int>(c & 0xFF);
}

} // namespace

TColor ContrastFontColor(TColor background) {
    const TColor c = colorToRGB(background);
    const int sum = static_cast<int>((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF));
    const int green = static_cast<int>((c >> 8) & 0xFF);
    // Full green sums to just 255, so the sum test alone would put white text on it; the second
    // test gives black.
    return (sum > 400 || green > 220) ? 0 : 0xFFFFFF;
}

HSLColor ColorToHSL(TColor color) {
    int r = 0, g = 0, b = 0;
    roles(color, r, g, b);
    const int mx = std::max({r, g, b});
    const int mn = std::min({r, g, b});
    HSLColor out;
    out.lightness = (mx + mn) / 510.0;
    // A grey keeps hue and saturation 0; leaving here also keeps the divisions below from dividing
    // by zero.
    if (mx == mn)
        return out;
    const double d = mx - mn;
    out.saturation = out.lightness > 0.5 ? d / (510.0 - mx - mn) : d / static_cast<double>(mx + mn);
    const double rc = (mx - r) / d;
    const double gc = (mx - g) / d;
    const double bc = (mx - b) / d;
    // The 6 keeps this sector positive (300 to 420 degrees), and the wrap below brings it under
    // 360. When two channels share the maximum, both formulas agree: red and green tied over blue
    // give 420, wrapped to 60, and 60.
    if (r == mx)
        out.hue = (bc - gc + 6.0) * 60.0;
    if (g == mx)
        out.hue = (rc - bc + 2.0) * 60.0;
    if (b == mx)
        out.hue = (gc - rc + 4.0) * 60.0;
    if (out.hue >= 360.0)
        out.hue -= 360.0;
    return out;
}

// Wraps the hue only once, which is enough for a hue of 0 to 360 shifted by 120 either way. The
// channel rises from m1 to m2 over 60 degrees, stays there until 180 and falls back by 240: m1 0,
// m2 1 and hue 30 give 0.5, truncated to 127.
int HueToChannel(double m1, double m2, double hue) {
    if (hue > 360.0)
        hue -= 360.0;
    if (hue < 0.0)
        hue += 360.0;
    double v = m1;
    if (hue < 60.0)
        v = m1 + (m2 - m1) * hue / 60.0;
    else if (hue < 180.0)
        v = m2;
    else if (hue < 240.0)
        v = m1 + (m2 - m1) * (240.0 - hue) / 60.0;
    return static_cast<int>(v * 255.0);
}

TColor HSLToColor(double hue, double saturation, double lightness) {
    if (saturation == 0.0) {
        const TColor grey = static_cast<TColor>(static_cast<int>(lightness * 255.0)) & 0xFF;
        return grey | (grey << 8) | (grey << 16);
    }
    const double m2 = lightness > 0.5 ? lightness + saturation - lightness * saturation
                                      : lightness * (1.0 + saturation);
    const double m1 = 2.0 * lightness - m2;
    // Clamping keeps an out-of-range channel from spilling into the neighbouring byte when
    // shifted.
    const auto channel = [](int v) { return static_cast<TColor>(std::clamp(v, 0, 255)); };
    return (channel(HueToChannel(m1, m2, hue + 120.0)) << 16) | (channel(HueToChannel(m1, m2, hue)) << 8)
         | channel(HueToChannel(m1, m2, hue - 120.0));
}

TColor BlendColor(TColor a, TColor b) {
    if (a == b)
        return a;
    const HSLColor x = ColorToHSL(a);
    const HSLColor y = ColorToHSL(b);
    // Hues 30 and 330 give 130, since the step follows the plain difference and not the shorter
    // way round the circle.
    return HSLToColor(x.hue + (y.hue - x.hue) / 3.0, x.saturation + (y.saturation - x.saturation) / 3.0,
                      x.lightness + (y.lightness - x.lightness) / 3.0);
}

bool MakeColorRange(TColor from, TColor to, int steps, std::vector<TColor> & list, bool allComponents) {
    if (steps <= 1)
        return false;
    list.clear();
    if (from == to) {
        list.assign(static_cast<std::size_t>(steps) + 1, from);
        return true;
    }
    HSLColor first = ColorToHSL(from);
    HSLColor last = ColorToHSL(to);
    // Ranges are built by rising hue and reversed at the end, so the list still starts at the
    // colour passed as from.
    const bool swapped = last.hue < first.hue;
    if (swapped)
        std::swap(first, last);
    const double dh = (last.hue - first.hue) / steps;
    const double ds = allComponents ? (last.saturation - first.saturation) / steps : 0.0;
    const double dl = allComponents ? (last.lightness - first.lightness) / steps : 0.0;
    for (int i = 0; i <= steps; ++i)
        list.push_back(HSLToColor(first.hue + i * dh, first.saturation + i * ds, first.lightness + i * dl));
    if (swapped)
        std::reverse(list.begin(), list.end());
    return true;
}

} // namespace PLATFORM
