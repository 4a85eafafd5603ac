#ifndef BASE_COLOR_H
#define BASE_COLOR_H

#include <cstdint>
#include <ostream>
#include <string>

namespace ZBL {

/*! A colour with alpha channel (255 = opaque), convertible between separate
    channels, a Windows colour value 0x00BBGGRR, a packed ARGB value
    0xAARRGGBB and the "#" hexadecimal text "#aarrggbb". */
class Color {
public:
    /*! Black with alpha 0. */
    Color() = default;
    Color(int red, int green, int blue, int alpha) : red(red), green(green), blue(blue), alpha(alpha) {}

    /*! From 0x00BBGGRR; opaque, the top byte is ignored. */
    static Color fromWindowsColor(std::uint32_t value);
    /*! From 0xAARRGGBB. */
    static Color fromArgb(std::uint32_t value);
    /*! From a text: "#" and hexadecimal digits (ARGB; six or fewer digits give
        an opaque colour), or a decimal number (up to 2147483647 a Windows
        colour value, above an ARGB value). Throws ZBL::Exception
        "Cannot convert string into a color." */
    static Color fromHtml(const std::string & text);

    /*! 0xAARRGGBB. */
    std::uint32_t toArgb() const;
    /*! 0x00BBGGRR. */
    std::uint32_t toWindowsColor() const;
    /*! "#" and toArgb() in lower-case hexadecimal digits, at least 6 digits. */
    std::string toHtml() const;

    /*! Reads the colour from keyword lines "COLOUR = ..." (or "COLOR");
        other keywords are skipped, a line without "=" is an error. A read
        alpha of 0 becomes 255. Throws ZBL::Exception on failure; the colour
        then keeps what the lines before the failing one set. */
    void read(const std::string & data);
    /*! Writes the line "COLOUR = #..." indented by indent blanks, the keyword
        padded to 24 characters. */
    void write(std::ostream & out, unsigned int indent) const;

    std::string name;       ///< Copied along with the colour; not filled by this class.
    int         red = 0;    ///< 0..255
    int         green = 0;  ///< 0..255
    int         blue = 0;   ///< 0..255
    int         alpha = 0;  ///< 0..255, 255 is opaque
};

} // namespace ZBL

#endif // BASE_COLOR_H
