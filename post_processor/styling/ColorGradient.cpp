/*
 * Blends two colours in HSL space and picks a readable text colour by weighted brightness.
 */
#include "post_processor/styling/ColorGradient.h"

#include <QColor>

#include "platform/gui/QtConversions.h"

namespace {

struct Hsl {
    double h, s, l;
};

Hsl hslOf(PLATFORM::TColor c) {
    const QColor q = PLATFORM::toQColor(c).toHsl();
    // Qt reports a hue of -1 for greys, which would pull the blend below the valid range.
    const double h = q.hslHueF() < 0 ? 0.0 : q.hslHueF();   // grey has no hue
    return {h, q.hslSaturationF(), q.lightnessF()};
}

PLATFORM::TColor fromHsl(const Hsl & v) {
    return PLATFORM::fromQColor(QColor::fromHslF(static_cast<float>(v.h), static_cast<float>(v.s),
                                                 static_cast<float>(v.l)));
}

} // namespace

bool makeColorGradient(PLATFORM::TColor first, PLATFORM::TColor last, int count,
                       std::vector<PLATFORM::TColor> & colors, int model) {
    if (count < 2 || model < 1 || model > 3)
        return false;
    const Hsl a = hslOf(first), b = hslOf(last);
    const Hsl & lower = a.h <= b.h ? a : b;
    std::vector<PLATFORM::TColor> result;
    result.reserve(static_cast<std::size_t>(count) + 1);
    for (int i = 0; i <= count; ++i) {
        const double t = static_cast<double>(i) / count;
        // Hue runs straight between the two values without wrapping: from 0.1 to 0.5 in 4 steps,
        // step 1 has 0.2.
        Hsl v{a.h + t * (b.h - a.h), lower.s, lower.l};
        if (model == 1) {
            v.s = a.s + t * (b.s - a.s);
            v.l = a.l + t * (b.l - a.l);
        }
        // The end colours are passed through as given, free of rounding from the conversion to HSL
        // and back.
        result.push_back(i == 0 ? first : i == count ? last : fromHsl(v));
    }
    colors.swap(result);
    return true;
}

PLATFORM::TColor contrastTextColor(PLATFORM::TColor background) {
    const PLATFORM::TColor c = PLATFORM::colorToRGB(background);
    const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
    // The weights add up to 1000, so the limit is a brightness of 128. Pure red reaches 76245 and
    // gets white, pure green 149685 and gets black.
    return 299 * r + 587 * g + 114 * b >= 128000 ? PLATFORM::clBlack : PLATFORM::clWhite;
}
