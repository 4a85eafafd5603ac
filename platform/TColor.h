#ifndef PLATFORM_TCOLOR_H
#define PLATFORM_TCOLOR_H

#include <cstdint>
#include <functional>
#include <string>

/*! Colours as the GUI code stores and compares them.

    A TColor is 0x00BBGGRR for a plain colour. A value with the top byte 0xFF
    names a system colour: its low byte is the index of the colour in the
    desktop's palette (clWindow, clBtnFace, ...), which is looked up only when
    the colour is drawn or computed with (colorToRGB()). clNone and clDefault
    are markers, not colours.
*/
namespace PLATFORM {

typedef std::uint32_t TColor;

// Plain colours.
const TColor clBlack      = 0x000000;
const TColor clMaroon     = 0x000080;
const TColor clGreen      = 0x008000;
const TColor clOlive      = 0x008080;
const TColor clNavy       = 0x800000;
const TColor clPurple     = 0x800080;
const TColor clTeal       = 0x808000;
const TColor clGray       = 0x808080;
const TColor clSilver     = 0xC0C0C0;
const TColor clRed        = 0x0000FF;
const TColor clLime       = 0x00FF00;
const TColor clYellow     = 0x00FFFF;
const TColor clBlue       = 0xFF0000;
const TColor clFuchsia    = 0xFF00FF;
const TColor clAqua       = 0xFFFF00;
const TColor clWhite      = 0xFFFFFF;
const TColor clMoneyGreen = 0xC0DCC0;
const TColor clSkyBlue    = 0xF0CAA6;
const TColor clCream      = 0xF0FBFF;
const TColor clMedGray    = 0xA4A0A0;

// Markers.
const TColor clNone    = 0x1FFFFFFF;
const TColor clDefault = 0x20000000;

// System colours: 0xFF000000 plus the palette index.
const TColor clSystemColor              = 0xFF000000;
const TColor clScrollBar                = clSystemColor | 0;
const TColor clBackground               = clSystemColor | 1;
const TColor clActiveCaption            = clSystemColor | 2;
const TColor clInactiveCaption          = clSystemColor | 3;
const TColor clMenu                     = clSystemColor | 4;
const TColor clWindow                   = clSystemColor | 5;
const TColor clWindowFrame              = clSystemColor | 6;
const TColor clMenuText                 = clSystemColor | 7;
const TColor clWindowText               = clSystemColor | 8;
const TColor clCaptionText              = clSystemColor | 9;
const TColor clActiveBorder             = clSystemColor | 10;
const TColor clInactiveBorder           = clSystemColor | 11;
const TColor clAppWorkSpace             = clSystemColor | 12;
const TColor clHighlight                = clSystemColor | 13;
const TColor clHighlightText            = clSystemColor | 14;
const TColor clBtnFace                  = clSystemColor | 15;
const TColor clBtnShadow                = clSystemColor | 16;
const TColor clGrayText                 = clSystemColor | 17;
const TColor clBtnText                  = clSystemColor | 18;
const TColor clInactiveCaptionText      = clSystemColor | 19;
const TColor clBtnHighlight             = clSystemColor | 20;
const TColor cl3DDkShadow               = clSystemColor | 21;
const TColor cl3DLight                  = clSystemColor | 22;
const TColor clInfoText                 = clSystemColor | 23;
const TColor clInfoBk                   = clSystemColor | 24;
const TColor clHotLight                 = clSystemColor | 26;
const TColor clGradientActiveCaption    = clSystemColor | 27;
const TColor clGradientInactiveCaption  = clSystemColor | 28;
const TColor clMenuHighlight            = clSystemColor | 29;
const TColor clMenuBar                  = clSystemColor | 30;

/*! True for a system colour (top byte 0xFF). */
inline bool isSystemColor(TColor color) { return (color & 0xFF000000u) == clSystemColor; }

/*! Looks up the plain 0x00BBGGRR value of a system colour by its palette
    index (0..30). */
typedef std::function<TColor(unsigned int index)> SystemColorResolver;

/*! The classic desktop colour of the palette index (black for an unknown
    index). */
TColor defaultSystemColor(unsigned int index);

/*! Installs the look-up of system colours (the GUI installs one that reads
    its widget palette); an empty function restores the built-in table of the
    classic desktop colours. */
void setSystemColorResolver(const SystemColorResolver & resolver);

/*! The plain colour a value stands for: a system colour is looked up, every
    other value keeps its low 24 bits (clNone and clDefault give white and
    black, as their low bytes say). */
TColor colorToRGB(TColor color);

/*! The red, green and blue channels of colorToRGB(). */
inline int redOf(TColor color)   { return static_cast<int>(colorToRGB(color) & 0xFF); }
inline int greenOf(TColor color) { return static_cast<int>((colorToRGB(color) >> 8) & 0xFF); }
inline int blueOf(TColor color)  { return static_cast<int>((colorToRGB(color) >> 16) & 0xFF); }

/*! A plain colour from its channels (each clamped to 0..255). */
TColor rgbColor(int red, int green, int blue);

/*! The colour's name ("clRed", "clWindow", ...) when it has one, otherwise
    "$" and eight upper-case hexadecimal digits ("$00804020"). */
std::string ColorToString(TColor color);

/*! The colour of a name (letter case ignored), a "$"-prefixed hexadecimal
    number or a decimal number (negative values are taken as their 32-bit
    pattern). False, with \a color unchanged, for any other text. */
bool IdentToColor(const std::string & text, TColor & color);

/*! As IdentToColor(); throws std::invalid_argument
    "'<text>' is not a valid colour value" for a text it cannot read. */
TColor StringToColor(const std::string & text);

/*! The complement: every channel of the resolved colour replaced by 255 minus
    the channel; the top byte of the result is 0. White gives black, clBlue
    gives clYellow. */
TColor InvertColor(TColor color);

/*! Makes a font colour stand out from its background: when the two stored
    values are equal (system colours are not resolved for the comparison),
    \a fontColor becomes InvertColor(background). Returns the font colour as
    it is then. */
TColor EnsureDistinctFontColor(TColor & fontColor, TColor background);

/*! The string grid's names for the two tools above. */
inline TColor complementColor(TColor color) { return InvertColor(color); }
inline TColor contrastFontColor(TColor & fontColor, TColor background) {
    return EnsureDistinctFontColor(fontColor, background);
}

} // namespace PLATFORM

#endif // PLATFORM_TCOLOR_H
