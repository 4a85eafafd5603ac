#ifndef PLATFORM_COLORTOOLS_H
#define PLATFORM_COLORTOOLS_H

#include <vector>

#include "platform/TColor.h"

/*! Hue, saturation and lightness tools of the colour maps. System colours
    are resolved first. In the HSL conversions the byte at bits 16 to 23
    plays red, bits 8 to 15 green and bits 0 to 7 blue; hue is in degrees,
    saturation and lightness in 0..1; channels from real numbers are
    truncated toward zero. */
namespace PLATFORM {

struct HSLColor {
    double hue = 0.0;
    double saturation = 0.0;
    double lightness = 0.0;
};

/*! Black when the three channels sum above 400 or bits 8..15 exceed 220,
    else white. */
TColor ContrastFontColor(TColor background);

HSLColor ColorToHSL(TColor color);
/*! One channel (0..255) of the hue \a hue between \a m1 and \a m2. */
int HueToChannel(double m1, double m2, double hue);
TColor HSLToColor(double hue, double saturation, double lightness);
inline TColor HSLToColor(const HSLColor & c) { return HSLToColor(c.hue, c.saturation, c.lightness); }

/*! \a a when equal to \a b, else the colour a third of the way from a to b
    in hue, saturation and lightness (hues not wrapped). */
TColor BlendColor(TColor a, TColor b);

/*! Fills \a list with steps + 1 colours from \a from to \a to along the hue
    (saturation and lightness stepping too when \a allComponents, else those
    of the colour of smaller hue); equal colours give steps + 1 copies.
    False, with the list untouched, for steps <= 1. */
bool MakeColorRange(TColor from, TColor to, int steps, std::vector<TColor> & list, bool allComponents);

} // namespace PLATFORM

#endif // PLATFORM_COLORTOOLS_H
