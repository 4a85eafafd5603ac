#ifndef POST_PROCESSOR_CHART_MODEL_LINECLASS_H
#define POST_PROCESSOR_CHART_MODEL_LINECLASS_H

#include <istream>
#include <ostream>

#include "platform/gui/ChartStyles.h"

/*! The pen record of a chart layout.

    Binary form (16 bytes, little-endian): int32 version (1 when written;
    0 and 1 read), int32 width, int32 colour, then one byte each for mode,
    style, visible and small dots. */
class LineClass {
public:
    /*! Takes width, colour, mode, style, visibility and small dots; the
        defaults for none. */
    void ReadFrom(const PLATFORM::ChartPen * pen);
    LineClass & operator=(const PLATFORM::ChartPen & pen) {
        ReadFrom(&pen);
        return *this;
    }
    /*! Sets the pen's width, colour, style, mode, visibility and small dots. */
    void WriteTo(PLATFORM::ChartPen & pen) const;

    void Write(std::ostream & stream) const;
    /*! Throws std::logic_error "This is not a valid line file" for a version
        below 0 or above 1, and for a stream that ends inside the record. */
    void Read(std::istream & stream);

    bool operator==(const LineClass & o) const {
        return width == o.width && colour == o.colour && mode == o.mode && style == o.style &&
               visible == o.visible && smallDots == o.smallDots;
    }
    bool operator!=(const LineClass & o) const { return !(*this == o); }

    int                 width = 1;
    PLATFORM::TColor    colour = 0;
    int                 mode = PLATFORM::pmCopy;
    int                 style = PLATFORM::psSolid;
    bool                visible = true;
    bool                smallDots = false;
};

#endif // POST_PROCESSOR_CHART_MODEL_LINECLASS_H
