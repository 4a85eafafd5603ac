#ifndef MATERIALS_MATERIALFUNCTIONUTILS_H
#define MATERIALS_MATERIALFUNCTIONUTILS_H

#include <iosfwd>
#include <sstream>
#include <string>
#include <vector>

namespace ZBL {
class LinearSpline;
}

namespace MM {

class Material;

/*! True when \a line holds nothing but blanks, tabs and carriage returns. */
bool blankLine(const std::string & line);

/*! Hands every line of the text \a data for which skip(line) is false to
    handle(line, nextLine). nextLine(l) reads the following line into l
    (an empty text when there is none) and returns true; the lines it reads
    are not handed on. */
template <typename Skip, typename Handle>
void forEachLine(const std::string & data, Skip skip, Handle handle) {
    std::istringstream in(data);
    auto nextLine = [&in](std::string & l) {
        if (!std::getline(in, l))
            l.clear();
        return true;
    };
    std::string line;
    while (std::getline(in, line)) {
        if (skip(line))
            continue;
        handle(line, nextLine);
    }
}

/*! Hands every element of \a data for which skip(element) is false to
    handle(element, nextLine). nextLine(l) copies the following element into
    l and returns true, or returns false when there is none; the elements it
    takes are not handed on. */
template <typename Skip, typename Handle>
void forEachLine(const std::vector<std::string> & data, Skip skip, Handle handle) {
    std::size_t i = 0;
    auto nextLine = [&data, &i](std::string & l) {
        if (i + 1 >= data.size())
            return false;
        l = data[++i];
        return true;
    };
    for (; i < data.size(); ++i) {
        if (skip(data[i]))
            continue;
        handle(data[i], nextLine);
    }
}

/*! Writes the indentation text, then the keyword left-aligned in a field of
    fieldWidth characters, then " = ". Returns the stream for the value and
    the line end that the caller writes. */
std::ostream & writeKeywordPrefix(std::ostream & out, const std::string & indent,
                                  unsigned int fieldWidth, const std::string & keyword);

/*! Writes nothing for an empty table; otherwise the indentation text,
    "FUNCTION = " left-aligned in a field of fieldWidth characters, the
    function id and a line end, then the table's x and y lines indented by
    the indentation's length plus 4 blanks, in the stream's number format. */
std::ostream & writeFunctionBlock(std::ostream & out, const std::string & indent,
                                  unsigned int fieldWidth, const ZBL::LinearSpline & table,
                                  const std::string & functionId);

/*! Range test of storage base parameter \a index (Material::ParaStorage).
    Missing parameter, a value below \a minimum (or not a number) or above
    \a maximum each give a warning (level 3, location \a functionId) and the
    result false. */
bool checkParaStorage(const Material & mat, int index, const std::string & purpose,
                      const char * functionId, double minimum, double maximum);

/*! The same for transport base parameter \a index (Material::ParaTransport). */
bool checkParaTransport(const Material & mat, int index, const std::string & purpose,
                        const char * functionId, double minimum, double maximum);

/*! Replaces the points of \a table by (x * xFactor, y * yFactor + yShift)
    through ZBL::LinearSpline::setValues (which prepares the table). Used by
    the preparations to turn normalised tables into physical ones. The table
    must hold points. */
void transformTable(ZBL::LinearSpline & table, double xFactor, double yFactor, double yShift);

/*! True when both tables hold exactly the same points. */
bool samePoints(const ZBL::LinearSpline & a, const ZBL::LinearSpline & b);

/*! True when the material's function-availability mask (its balance-equation
    flags: 1 thermal transport, 2 vapour transport, 4 liquid transport, 8 air
    transport) shows thermal transport, and liquid transport or the flag
    WATER_TIGHT, and vapour transport or the flag VAPOR_TIGHT. The same test
    as Material::usableForHygrothermal(), which it calls. */
bool isCompleteForCalculation(const Material & mat);

} // namespace MM

#endif // MATERIALS_MATERIALFUNCTIONUTILS_H
