/*
 * Copies a font's size, name, colour and four style flags between a PLATFORM::FontRecord, a binary
 * stream and an ini section. Read() and ReadVersioned() take the version from the stream
 * themselves, differ only in whether they check it, and leave the rest to readBody(). The field
 * order and widths in Write() and readBody() must stay in step, since the record carries no field
 * tags. The name is UTF-8 in memory and ANSI in the stream, so it is converted both ways, while
 * the ini section gets it as it is.
 */
#include "post_processor/chart_model/TeeFontWrapper.h"

#include <stdexcept>
#include <utility>

#include "base/Encoding.h"
#include "platform/gui/IniFileView.h"
#include "post_processor/chart_model/CountedText.h"
#include "post_processor/chart_model/StringReadError.h"
#include "post_processor/data/BinaryBuffer.h"

using namespace binary_buffer;

TeeFontWrapper::TeeFontWrapper(const PLATFORM::FontRecord * font) {
    if (font != nullptr)
        ReadFrom(*font);
}

void TeeFontWrapper::swap(TeeFontWrapper & other) {
    std::swap(size, other.size);
    std::swap(name, other.name);
    std::swap(color, other.color);
    std::swap(bold, other.bold);
    std::swap(italic, other.italic);
    std::swap(underline, other.underline);
    std::swap(strikeOut, other.strikeOut);
}

bool TeeFontWrapper::operator==(const TeeFontWrapper & o) const {
    return size == o.size && name == o.name && color == o.color && bold == o.bold && italic == o.italic &&
           underline == o.underline && strikeOut == o.strikeOut;
}

void TeeFontWrapper::ReadFrom(const PLATFORM::FontRecord & font) {
    size = font.size;
    color = font.color;
    name = font.name;
    bold = font.bold();
    italic = font.italic();
    underline = font.underline();
    strikeOut = font.strikeOut();
}

void TeeFontWrapper::WriteTo(PLATFORM::FontRecord & font) const {
    font.size = size;
    font.color = color;
    font.name = name;
    // Replaces the whole style, so a bit of the target beyond these four flags is cleared.
    font.style = Style();
}

int TeeFontWrapper::Style() const {
    using F = PLATFORM::FontRecord;
    return (bold ? F::fsBold : 0) | (italic ? F::fsItalic : 0) | (underline ? F::fsUnderline : 0) |
           (strikeOut ? F::fsStrikeOut : 0);
}

int TeeFontWrapper::Write(std::ostream & stream) const {
    // Converted first because the stored length counts ANSI bytes, which can be fewer than the
    // UTF-8 bytes of the name.
    const std::string ansi = ZBL::WstringToANSI(ZBL::UTF8ToWstring(name), false);
    writeInt32(stream, 2);
    writeInt32(stream, size);
    writeInt32(stream, static_cast<std::int32_t>(color));
    writeInt32(stream, static_cast<std::int32_t>(ansi.size()));
    // One byte more than the stored length: the closing zero belongs to the record but is not
    // counted in its length.
    stream.write(ansi.c_str(), static_cast<std::streamsize>(ansi.size() + 1));
    writeByte(stream, bold);
    writeByte(stream, italic);
    writeByte(stream, underline);
    writeByte(stream, strikeOut);
    // Four int32 values, the name with its zero and four flag bytes: "Arial" gives 16 + 5 + 1 + 4
    // = 26.
    return static_cast<int>(16 + ansi.size() + 1 + 4);
}

int TeeFontWrapper::Read(std::istream & stream) {
    std::int32_t version = 0;
    if (!readInt32(stream, version))
        return 0;
    return 4 + readBody(stream);
}

int TeeFontWrapper::ReadVersioned(std::istream & stream) {
    std::int32_t version = 0;
    if (!readInt32(stream, version))
        return 0;
    if (version < 0 || version > 2)
        throw std::logic_error("This is not a valid Font");
    return 4 + readBody(stream);
}

// Returns the bytes read after the version. A stream that ends before the name length or among the
// flags is no error here: values not reached keep what they held.
int TeeFontWrapper::readBody(std::istream & stream) {
    int bytes = 0;
    std::int32_t v = 0;
    if (readInt32(stream, v)) {
        size = v;
        bytes += 4;
    }
    if (readInt32(stream, v)) {
        color = static_cast<PLATFORM::TColor>(v);
        bytes += 4;
    }
    std::int32_t length = 0;
    if (!readInt32(stream, length))
        return bytes;
    bytes += 4;
    // Tested before the buffer is allocated, and the limit before length + 1 is formed, so that
    // the sum cannot overflow. Size and colour are already replaced when this throws.
    if (length < 0 || length > MAX_COUNTED_TEXT || !countFits(stream, length + 1, 1))
        throw StringReadError("Wrong stringsize");
    std::string raw(static_cast<std::size_t>(length) + 1, '\0');
    stream.read(&raw[0], static_cast<std::streamsize>(raw.size()));
    bytes += static_cast<int>(stream.gcount());
    // c_str() ends the name at its first zero byte, which also drops the closing one.
    name = ZBL::WstringToUTF8(ZBL::ANSIToWstring(raw.c_str(), false));
    bool * flags[] = { &bold, &italic, &underline, &strikeOut };
    for (bool * flag : flags) {
        unsigned char b = 0;
        if (!readByte(stream, b))
            break;
        *flag = b != 0;
        ++bytes;
    }
    return bytes;
}

void TeeFontWrapper::WriteRegistry(PLATFORM::IniFileView & ini, const std::string & section,
                                   const std::string & prefix) const {
    ini.WriteInteger(section, prefix + "Size", size);
    ini.WriteString(section, prefix + "Name", name);
    ini.WriteString(section, prefix + "Color", PLATFORM::ColorToString(color));
    ini.WriteBool(section, prefix + "Bold", bold);
    ini.WriteBool(section, prefix + "Italic", italic);
    ini.WriteBool(section, prefix + "Underline", underline);
    ini.WriteBool(section, prefix + "StrikeOut", strikeOut);
}

void TeeFontWrapper::ReadRegistry(const PLATFORM::IniFileView & ini, const std::string & section,
                                  const std::string & prefix) {
    // The fallbacks here differ from the member defaults, which are size 10, no name and not bold.
    size = ini.ReadInteger(section, prefix + "Size", 14);
    name = ini.ReadString(section, prefix + "Name", "Arial");
    PLATFORM::TColor c = PLATFORM::clBlack;
    // A colour text that is not recognised gives black, whatever c holds by then.
    color = PLATFORM::IdentToColor(ini.ReadString(section, prefix + "Color", "clBlack"), c) ? c : PLATFORM::clBlack;
    bold = ini.ReadBool(section, prefix + "Bold", true);
    italic = ini.ReadBool(section, prefix + "Italic", false);
    underline = ini.ReadBool(section, prefix + "Underline", false);
    strikeOut = ini.ReadBool(section, prefix + "StrikeOut", false);
}
