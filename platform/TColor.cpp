/*
 * Converts colours between stored values, names, numbers and plain RGB. A stored system colour is
 * only a palette index; colorToRGB() resolves it through the installed resolver or, without one,
 * the built-in table. Code that computes with channels goes through that function, while naming
 * and comparing work on the stored value. The resolver is state shared by the whole process, so
 * changing it affects later look-ups but not colours already resolved.
 */
#include "platform/TColor.h"

#include <cstdlib>
#include <stdexcept>

namespace PLATFORM {

namespace {

// The classic desktop colours, by palette index, as 0x00BBGGRR.
const TColor DEFAULT_SYSTEM_COLORS[31] = {
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xD77800, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xE1FFFF, 0x000000, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xFF9933, 0xF0F0F0
};

// Pairs a stored value with its name; the one table serves both directions, ColorToString() and
// IdentToColor().
struct ColorName {
    TColor          color;
    const char *    name;
};

// Names of the colours, in the order in which ColorToString looks them up.
const ColorName COLOR_NAMES[] = {
    { clBlack, "clBlack" }, { clMaroon, "clMaroon" }, { clGreen, "clGreen" }, { clOlive, "clOlive" },
    { clNavy, "clNavy" }, { clPurple, "clPurple" }, { clTeal, "clTeal" }, { clGray, "clGray" },
    { clSilver, "clSilver" }, { clRed, "clRed" }, { clLime, "clLime" }, { clYellow, "clYellow" },
    { clBlue, "clBlue" }, { clFuchsia, "clFuchsia" }, { clAqua, "clAqua" }, { clWhite, "clWhite" },
    { clMoneyGreen, "clMoneyGreen" }, { clSkyBlue, "clSkyBlue" }, { clCream, "clCream" },
    { clMedGray, "clMedGray" },
    { clActiveBorder, "clActiveBorder" }, { clActiveCaption, "clActiveCaption" },
    { clAppWorkSpace, "clAppWorkSpace" }, { clBackground, "clBackground" }, { clBtnFace, "clBtnFace" },
    { clBtnHighlight, "clBtnHighlight" }, { clBtnShadow, "clBtnShadow" }, { clBtnText, "clBtnText" },
    { clCaptionText, "clCaptionText" }, { clDefault, "clDefault" },
    { clGradientActiveCaption, "clGradientActiveCaption" },
    { clGradientInactiveCaption, "clGradientInactiveCaption" }, { clGrayText, "clGrayText" },
    { clHighlight, "clHighlight" }, { clHighlightText, "clHighlightText" }, { clHotLight, "clHotLight" },
    { clInactiveBorder, "clInactiveBorder" }, { clInactiveCaption, "clInactiveCaption" },
    { clInactiveCaptionText, "clInactiveCaptionText" }, { clInfoBk, "clInfoBk" },
    { clInfoText, "clInfoText" }, { clMenu, "clMenu" }, { clMenuBar, "clMenuBar" },
    { clMenuHighlight, "clMenuHighlight" }, { clMenuText, "clMenuText" }, { clNone, "clNone" },
    { clScrollBar, "clScrollBar" }, { cl3DDkShadow, "cl3DDkShadow" }, { cl3DLight, "cl3DLight" },
    { clWindow, "clWindow" }, { clWindowFrame, "clWindowFrame" }, { clWindowText, "clWindowText" }
};

// A function-local static is built on first use, so a resolver can be installed even while other
// files' globals are still being initialised. It starts out empty, which selects the built-in
// table.
SystemColorResolver & systemColorResolver() {
    static SystemColorResolver resolver;
    return resolver;
}

// Folds ASCII letters only, so the result does not depend on the locale.
bool equalNoCase(const std::string & a, const char * b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    // Both texts must end together; otherwise a mere prefix such as "clBtn" would match
    // "clBtnFace".
    return i == a.size() && b[i] == '\0';
}

// Reads all of text[pos..] as digits of the base; false for no digit, a
// foreign character or more than 32 bits.
bool readNumber(const std::string & text, std::size_t pos, unsigned int base, std::uint64_t & value) {
    if (pos >= text.size())
        return false;
    // The output is overwritten even when a later character fails, so callers pass a local
    // variable and copy it on success.
    value = 0;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        unsigned int digit;
        if (c >= '0' && c <= '9') digit = static_cast<unsigned int>(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f') digit = static_cast<unsigned int>(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F') digit = static_cast<unsigned int>(c - 'A' + 10);
        else return false;
        if (digit >= base)
            return false;
        value = value * base + digit;
        // Checking after each digit keeps value within 32 bits before the next multiplication, so
        // the 64-bit arithmetic cannot overflow however long the text is.
        if (value > 0xFFFFFFFFull)
            return false;
    }
    return true;
}

} // namespace

void setSystemColorResolver(const SystemColorResolver & resolver) {
    systemColorResolver() = resolver;
}

TColor defaultSystemColor(unsigned int index) {
    if (index < sizeof(DEFAULT_SYSTEM_COLORS) / sizeof(DEFAULT_SYSTEM_COLORS[0]))
        return DEFAULT_SYSTEM_COLORS[index];
    return clBlack;
}

// With the built-in table, clBtnFace has index 15 and gives 0xF0F0F0. A resolver's result is
// masked as well, so the top byte is 0 whichever way the colour was found.
TColor colorToRGB(TColor color) {
    if (!isSystemColor(color))
        return color & 0x00FFFFFFu;
    const unsigned int index = color & 0xFFu;
    if (systemColorResolver())
        return systemColorResolver()(index) & 0x00FFFFFFu;
    return defaultSystemColor(index);
}

// Red goes into the lowest byte: 300, -5, 16 is clamped to 255, 0, 16 and gives 0x1000FF.
TColor rgbColor(int red, int green, int blue) {
    auto clamp = [](int v) { return static_cast<TColor>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
    return clamp(red) | (clamp(green) << 8) | (clamp(blue) << 16);
}

std::string ColorToString(TColor color) {
    // Compares stored values without resolving them, so a system colour that happens to look white
    // is still reported under its own name.
    for (const ColorName & entry : COLOR_NAMES)
        if (entry.color == color)
            return entry.name;
    static const char HEX[] = "0123456789ABCDEF";
    std::string text = "$";
    // Starts with the highest four bits and writes leading zeros too. IdentToColor() reads this
    // form back to the same value, top byte included.
    for (int shift = 28; shift >= 0; shift -= 4)
        text += HEX[(color >> shift) & 0xF];
    return text;
}

// Tries names first, then the "$" form, then decimal. The colour is assigned only on the
// successful paths, after the range checks.
bool IdentToColor(const std::string & text, TColor & color) {
    for (const ColorName & entry : COLOR_NAMES) {
        if (equalNoCase(text, entry.name)) {
            color = entry.color;
            return true;
        }
    }
    std::uint64_t value = 0;
    if (!text.empty() && text[0] == '$') {
        if (!readNumber(text, 1, 16, value))
            return false;
        color = static_cast<TColor>(value);
        return true;
    }
    const bool negative = !text.empty() && text[0] == '-';
    if (!readNumber(text, negative ? 1 : 0, 10, value))
        return false;
    // Subtracting from 2^32 yields the two's complement pattern: "-1" gives 0xFFFFFFFF and
    // "-16777211" gives 0xFF000005, which is clWindow.
    if (negative) {
        if (value > 0x80000000ull)
            return false;
        color = static_cast<TColor>(0x100000000ull - value);
    }
    else {
        // Decimal text follows the range of a signed 32-bit integer, so values with the top bit
        // set have to be written as negative numbers or in the "$" form.
        if (value > 0x7FFFFFFFull)
            return false;
        color = static_cast<TColor>(value);
    }
    return true;
}

TColor StringToColor(const std::string & text) {
    TColor color = clBlack;
    if (!IdentToColor(text, color))
        throw std::invalid_argument("'" + text + "' is not a valid colour value");
    return color;
}

TColor InvertColor(TColor color) {
    // Flipping all eight bits of a channel equals 255 minus the channel. The system colour is
    // resolved first, since flipping the stored value would alter its index instead.
    return colorToRGB(color) ^ 0x00FFFFFFu;
}

// Changes the caller's variable as well as returning it. After a replacement the font colour is a
// plain value and no longer follows the palette: clWindow on clWindow becomes black with the
// built-in table.
TColor EnsureDistinctFontColor(TColor & fontColor, TColor background) {
    if (fontColor == background)
        fontColor = InvertColor(background);
    return fontColor;
}

} // namespace PLATFORM
