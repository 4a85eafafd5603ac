#ifndef PLATFORM_VALUETEXT_H
#define PLATFORM_VALUETEXT_H

#include <string>

/*! The numbers that users type into edits and the numbers the edits show.
    Independent of the process locale. */
namespace PLATFORM {

/*! Reads the whole \a text as one number with \a decimalSeparator as the
    decimal separator: blanks around it, an optional sign, digits with at
    most one separator (at least one digit), an optional exponent ("e" or
    "E", an optional sign, digits). No thousands separators, no "inf" or
    "nan". False (and \a value unchanged) for any other text. */
bool textToFloat(const std::string & text, char decimalSeparator, double & value);

/*! A number typed with either decimal separator: a text that is empty after
    trimming blanks, tabs and line ends gives false; otherwise it is read
    with '.' and, when that fails, once more with ','. */
bool strToDouble(const std::string & text, double & value);

/*! The general-format text of a number ("1.5", "1E-7", "100"), as every
    control of the GUI shows numbers. */
std::string generalFormat(double value);

/*! A number for a dialog field. Zero gives " 0" with \a trim and "0"
    without it. Without \a trim, and for magnitudes below 0.000001, the
    general format. Otherwise a fixed-point text whose significant digits
    and decimals follow the magnitude (>= 1: 7 and 4; >= 0.01: 9 and 6;
    >= 0.0001: 11 and 8; else 13 and 10), with trailing zeros and a bare
    decimal point removed: 1.5 gives "1.5", 100 "100", 0.000123 "0.000123". */
std::string formatValue(double value, bool trim);

} // namespace PLATFORM

#endif // PLATFORM_VALUETEXT_H
