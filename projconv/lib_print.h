#ifndef PROJCONV_LIB_PRINT_H
#define PROJCONV_LIB_PRINT_H

// Print formatting of the converter: the formatted writer of the log
// (printf formats, split into pieces, each piece formatted with its own
// argument, type-checked) and the value-line writers of the project file.

#include <ostream>
#include <string>
#include <vector>

#include "projconv/lib_error.h"
#include "projconv/lib_lists.h"
#include "projconv/lib_read.h"
#include "projconv/lib_vect.h"

namespace projconv {

/*! One argument of fprintMessage: an integer, a double or a text. */
struct PrintArg {
    enum Kind { Integer, Double, Text };
    Kind        kind;
    long long   i = 0;
    double      d = 0;
    std::string s;

    PrintArg(int v) : kind(Integer), i(v) {}
    PrintArg(long v) : kind(Integer), i(v) {}
    PrintArg(long long v) : kind(Integer), i(v) {}
    PrintArg(unsigned v) : kind(Integer), i(v) {}
    PrintArg(char v) : kind(Integer), i(v) {}
    PrintArg(double v) : kind(Double), d(v) {}
    PrintArg(const char * v) : kind(Text), s(v != nullptr ? v : "(null)") {}
    PrintArg(const std::string & v) : kind(Text), s(v) {}
};

/*! Writes \a format with \a args to \a out as printf would; a conversion
    that does not fit its argument, or a missing argument, is an error.
    Returns the number of characters written (0 for a null stream). */
int fprintMessageArgs(std::ostream * out, const char * format, const std::vector<PrintArg> & args);

template <typename... A>
int fprintMessage(std::ostream * out, const char * format, const A &... args) {
    return fprintMessageArgs(out, format, std::vector<PrintArg>{ PrintArg(args)... });
}

/*! Copies the conversion that starts at the '%' of \a text (up to and
    including the first of X c d e f g s x) into \a spec; returns the text
    behind it. */
const char * ArgType(const char * text, std::string & spec);
/*! Copies \a text up to the next '%' into \a literal; returns the position
    of that '%', or null when the text ends first. */
const char * copyLiteral(const char * text, std::string & literal);

/*! The unit in which a value shown in \a unit and held in \a baseUnit is
    written to the project file: \a unit is the converter's name to convert
    into, \a text the name written. A unit that the project reader does not
    know is replaced by the value's base unit ("/" is written "-"). */
struct WrittenUnit {
    std::string unit;
    std::string text;
};
WrittenUnit writtenUnit(const std::string & unit, const std::string & baseUnit);

int fprintpa(std::ostream * out, const std::string & label, PARAMETER * parameter);
int fprintll(std::ostream * out, const std::string & label, const List<double> * list);
int fprintvv(std::ostream * out, const std::string & label, const DVECTOR * vector);
int fprintint(std::ostream * out, const std::string & label, const PARAMETER & duration, int steps, bool zero);

} // namespace projconv

#endif // PROJCONV_LIB_PRINT_H
