#ifndef POST_PROCESSOR_CHART_MODEL_CHART2DLINE_H
#define POST_PROCESSOR_CHART_MODEL_CHART2DLINE_H

#include <istream>
#include <ostream>
#include <string>

#include "platform/gui/ChartStyles.h"

namespace KX {

/*! A horizontal or vertical construction line or inserted line of a chart:
    its position on one axis and its extent along the other. */
class Chart2DLine {
public:
    Chart2DLine() = default;
    Chart2DLine(const Chart2DLine &) = default;
    Chart2DLine & operator=(Chart2DLine other) {
        swap(other);
        return *this;
    }
    void swap(Chart2DLine & other);

    double              position = 0.0;     ///< x of a vertical line, y of a horizontal one
    double              firstEnd = 0.0;
    double              secondEnd = 0.0;
    std::string         name;
    bool                vertical = true;
    bool                fullRange = true;   ///< spans the other axis' whole range
    PLATFORM::TColor    colour = 0;
    int                 width = 1;
    int                 style = PLATFORM::psSolid;
};

/*! The text form: position, first end, second end, the full-range flag (0
    or 1), width and colour, separated by blanks and ended by a line break;
    doubles with six significant digits, always with '.'. */
std::ostream & operator<<(std::ostream & out, const Chart2DLine & line);

/*! Reads one text line of 4 to 6 blank-separated fields (else the stream
    fails and the line is unchanged): position, first end, second end, the
    full-range flag and, with exactly 6 fields, width and colour. A field
    that cannot be converted stops the reading; the fields not yet set stay
    unchanged. */
std::istream & operator>>(std::istream & in, Chart2DLine & line);

} // namespace KX

#endif // POST_PROCESSOR_CHART_MODEL_CHART2DLINE_H
