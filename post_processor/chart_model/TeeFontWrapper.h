#ifndef POST_PROCESSOR_CHART_MODEL_TEEFONTWRAPPER_H
#define POST_PROCESSOR_CHART_MODEL_TEEFONTWRAPPER_H

#include <istream>
#include <ostream>
#include <string>

#include "platform/FontRecord.h"

namespace PLATFORM { class IniFileView; }

/*! A persistable font: size, name, colour and the four style flags.

    Font record (little-endian): int32 version (2 when written), int32 size,
    int32 colour, int32 name length L, L name bytes (ANSI code page) and a
    zero byte, then one byte each for bold, italic, underline and
    strike-out. The name is UTF-8 in memory. */
class TeeFontWrapper {
public:
    /*! Size 10, no name, black, no style. */
    TeeFontWrapper() = default;
    /*! The values of \a font; the defaults for none. */
    explicit TeeFontWrapper(const PLATFORM::FontRecord * font);

    void swap(TeeFontWrapper & other);
    bool operator==(const TeeFontWrapper & other) const;
    bool operator!=(const TeeFontWrapper & other) const { return !(*this == other); }

    /*! Takes size, colour, name and the four flags of \a font. */
    void ReadFrom(const PLATFORM::FontRecord & font);
    /*! Sets the font's Size, Color, Name and Style. */
    void WriteTo(PLATFORM::FontRecord & font) const;
    /*! The or-ed style bits of the four flags. */
    int Style() const;

    /*! Writes the font record; returns its byte count. */
    int Write(std::ostream & stream) const;
    /*! Reads a font record of a chart file: any version; a name length
        above 1000, negative or beyond the bytes left throws StringReadError
        "Wrong stringsize". Returns the bytes read. */
    int Read(std::istream & stream);
    /*! Reads a font record of a layout: a version below 0 or above 2 throws
        std::logic_error "This is not a valid Font"; the name length is
        checked as by Read(). */
    int ReadVersioned(std::istream & stream);

    /*! The seven values "<name>Size", "<name>Name", "<name>Color",
        "<name>Bold", "<name>Italic", "<name>Underline", "<name>StrikeOut"
        in \a section. */
    void WriteRegistry(PLATFORM::IniFileView & ini, const std::string & section, const std::string & name) const;
    /*! Reads them; missing values give size 14, "Arial", black, bold. */
    void ReadRegistry(const PLATFORM::IniFileView & ini, const std::string & section, const std::string & name);

    int                 size = 10;
    std::string         name;
    PLATFORM::TColor    color = 0;
    bool                bold = false;
    bool                italic = false;
    bool                underline = false;
    bool                strikeOut = false;

private:
    int readBody(std::istream & stream);
};

#endif // POST_PROCESSOR_CHART_MODEL_TEEFONTWRAPPER_H
