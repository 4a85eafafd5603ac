#ifndef POST_PROCESSOR_CHART_MODEL_PENSTYLECLASS_H
#define POST_PROCESSOR_CHART_MODEL_PENSTYLECLASS_H

#include <istream>
#include <ostream>
#include <string>

#include "post_processor/chart_model/ChartPenValues.h"

namespace PLATFORM { class IniFileView; }

/*! The values of one chart pen (ChartPenValues) as the default axis pens
    keep them.

    Stream form (16 bytes, little-endian): int32 version (1 when written,
    ignored when read), visible, small dots (one byte each), int32 colour,
    int32 width, style and mode (one byte each). */
class PenStyleClass : public ChartPenValues {
public:
    using ChartPenValues::ChartPenValues;

    PenStyleClass & operator=(const PLATFORM::ChartPen & pen) {
        ReadFrom(&pen);
        return *this;
    }

    /*! Each returns the number of bytes, 16 (fewer for a short stream, the
        fields not read keep their values). */
    int Write(std::ostream & stream) const;
    int Read(std::istream & stream);

    /*! The six values under "<prefix>Visible", "SmallDots", "Color" (colour
        name), "Width", "Style" and "Mode" in \a section. */
    void WriteRegistry(PLATFORM::IniFileView & ini, const std::string & section, const std::string & prefix) const;
    /*! Reads them, each with the current value as the default. */
    void ReadRegistry(const PLATFORM::IniFileView & ini, const std::string & section, const std::string & prefix);
};

#endif // POST_PROCESSOR_CHART_MODEL_PENSTYLECLASS_H
