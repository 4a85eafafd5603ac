#ifndef PLATFORM_FONTRECORD_H
#define PLATFORM_FONTRECORD_H

#include <string>

#include "platform/TColor.h"

namespace PLATFORM {

/*! The attributes of a text font, kept apart from any widget toolkit: the
    models store fonts as records, the GUI turns them into its fonts when it
    draws. */
struct FontRecord {
    /*! Style bits of a font. */
    enum Style {
        fsBold      = 1,
        fsItalic    = 2,
        fsUnderline = 4,
        fsStrikeOut = 8
    };

    std::string name = "Sans Serif";    ///< Family name (UTF-8).
    int         size = 8;               ///< Size in points.
    TColor      color = clWindowText;   ///< Text colour.
    int         style = 0;              ///< Or-ed Style bits.

    bool bold() const      { return (style & fsBold) != 0; }
    bool italic() const    { return (style & fsItalic) != 0; }
    bool underline() const { return (style & fsUnderline) != 0; }
    bool strikeOut() const { return (style & fsStrikeOut) != 0; }

    bool operator==(const FontRecord & other) const {
        return name == other.name && size == other.size && color == other.color && style == other.style;
    }
    bool operator!=(const FontRecord & other) const { return !(*this == other); }
};

} // namespace PLATFORM

#endif // PLATFORM_FONTRECORD_H
