#ifndef POST_PROCESSOR_CHART_MODEL_PENSTYLECLASS_H
#define POST_PROCESSOR_CHART_MODEL_PENSTYLECLASS_H

#include <istream>
#include <ostream>
#include <string>

#include "platform/gui/ChartStyles.h"

namespace PLATFORM { class IniFileView; }

/*! The values of one chart pen as the default axis pens keep them.

    Stream form (16 bytes, little-endian): int32 version (1 when written,
    ignored when read), visible, small dots (one byte each), int32 colour,
    int32 width, style and mode (one byte each). */
class PenStyleClass {
public:
    PenStyleClass() = default;
    PenStyleClass(bool visible, bool smallDots, PLATFORM::TColor color, int width, int style, int mode);

    /*! The six values of \a pen; the defaults (visible, black, width 1,
        solid, copy) for none. */
    void ReadFrom(const PLATFORM::ChartPen * pen);
    PenStyleClass & operator=(const PLATFORM::ChartPen & pen) {
        ReadFrom(&pen);
        return *this;
    }
    /*! Sets the pen's visibility, small dots, colour, width, style and mode. */
    void WriteTo(PLATFORM::ChartPen & pen) const;

    /*! Each returns the number of bytes, 16 (fewer for a short stream, the
        fields not read keep their values). */
    int Write(std::ostream & stream) const;
    int Read(std::istream & stream);

    /*! The six values under "<prefix>Visible", "SmallDots", "Color" (colour
        name), "Width", "Style" and "Mode" in \a section. */
    void WriteRegistry(PLATFORM::IniFileView & ini, const std::string & section, const std::string & prefix) const;
    /*! Reads them, each with the current value as the default. */
    void ReadRegistry(const PLATFORM::IniFileView & ini, const std::string & section, const std::string & prefix);

    bool operator==(const PenStyleClass & o) const {
        return visible == o.visible && smallDots == o.smallDots && color == o.color && width == o.width &&
               style == o.style && mode == o.mode;
    }
    bool operator!=(const PenStyleClass & o) const { return !(*this == o); }

    bool                visible = true;
    bool                smallDots = false;
    PLATFORM::TColor    color = PLATFORM::clBlack;
    int                 width = 1;
    int                 style = PLATFORM::psSolid;
    int                 mode = PLATFORM::pmCopy;
};

#endif // POST_PROCESSOR_CHART_MODEL_PENSTYLECLASS_H
