#ifndef POST_PROCESSOR_CHART_MODEL_LINECLASS_H
#define POST_PROCESSOR_CHART_MODEL_LINECLASS_H

#include <istream>
#include <ostream>

#include "post_processor/chart_model/ChartPenValues.h"

/*! The pen record of a chart layout: the pen values (ChartPenValues) in
    the layout's binary form.

    Binary form (16 bytes, little-endian): int32 version (1 when written;
    0 and 1 read), int32 width, int32 colour, then one byte each for mode,
    style, visible and small dots. */
class LineClass : public ChartPenValues {
public:
    LineClass & operator=(const PLATFORM::ChartPen & pen) {
        ReadFrom(&pen);
        return *this;
    }

    void Write(std::ostream & stream) const;
    /*! Throws std::logic_error "This is not a valid line file" for a version
        below 0 or above 1, and for a stream that ends inside the record. */
    void Read(std::istream & stream);
};

#endif // POST_PROCESSOR_CHART_MODEL_LINECLASS_H
