/*
 * Stores a chart line as one line of text and reads it back. Name, direction and style are not
 * part of the text, so a line that is read into keeps its own.
 */
#include "post_processor/chart_model/Chart2DLine.h"

#include <locale>
#include <sstream>
#include <utility>
#include <vector>

namespace KX {

void Chart2DLine::swap(Chart2DLine & o) {
    std::swap(position, o.position);
    std::swap(firstEnd, o.firstEnd);
    std::swap(secondEnd, o.secondEnd);
    name.swap(o.name);
    std::swap(vertical, o.vertical);
    std::swap(fullRange, o.fullRange);
    std::swap(colour, o.colour);
    std::swap(width, o.width);
    std::swap(style, o.style);
}

std::ostream & operator<<(std::ostream & out, const Chart2DLine & line) {
    std::ostringstream s;
    // The text is built in a separate stream, so neither the target's locale nor its precision
    // affects the numbers.
    s.imbue(std::locale::classic());
    s << line.position << ' ' << line.firstEnd << ' ' << line.secondEnd << ' ' << (line.fullRange ? 1 : 0) << ' '
      << line.width << ' ' << line.colour << '\n';
    return out << s.str();
}

namespace {

/*! A whole field as a number of type T; false when it is none. */
template <typename T>
bool convert(const std::string & field, T & value) {
    std::istringstream s(field);
    s.imbue(std::locale::classic());
    T v;
    // Input must be used up after the number: "12" passes, "12x" does not.
    if (!(s >> v) || !(s >> std::ws).eof())
        return false;
    value = v;
    return true;
}

} // namespace

std::istream & operator>>(std::istream & in, Chart2DLine & line) {
    std::string text;
    if (!std::getline(in, text))
        return in;
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    std::vector<std::string> fields;
    std::istringstream split(text);
    for (std::string field; split >> field;)
        fields.push_back(field);
    if (fields.size() < 4 || fields.size() > 6) {
        in.setstate(std::ios::failbit);
        return in;
    }
    int full = 0;
    long long colour = 0;
    // Unlike a wrong field count, a bad field leaves the stream good.
    if (!convert(fields[0], line.position) || !convert(fields[1], line.firstEnd) ||
        !convert(fields[2], line.secondEnd) || !convert(fields[3], full))
        return in;
    line.fullRange = full != 0;
    // Five fields are accepted, but the fifth is ignored. A bad colour leaves the new width in
    // place.
    if (fields.size() == 6 && convert(fields[4], line.width) && convert(fields[5], colour))
        line.colour = static_cast<PLATFORM::TColor>(colour);
    return in;
}

} // namespace KX
