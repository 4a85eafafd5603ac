/*
 * Stores the inherited pen values in a stream or under prefixed ini keys and loads them again.
 * Write and Read must keep the same field order, since the block carries no field names. Loading
 * works over the current values, so what a store lacks stays as it was.
 */
#include "post_processor/chart_model/PenStyleClass.h"

#include "platform/gui/IniFileView.h"
#include "post_processor/chart_model/FieldReader.h"
#include "post_processor/data/BinaryBuffer.h"

using namespace binary_buffer;

int PenStyleClass::Write(std::ostream & stream) const {
    writeInt32(stream, 1);
    writeByte(stream, visible);
    writeByte(stream, smallDots);
    writeInt32(stream, static_cast<std::int32_t>(color));
    writeInt32(stream, width);
    // Style and mode shrink to one byte each; a value outside 0 to 255 loses its upper bits.
    writeByte(stream, static_cast<unsigned char>(style));
    writeByte(stream, static_cast<unsigned char>(mode));
    // 4 + 1 + 1 + 4 + 4 + 1 + 1, whatever the state of the stream.
    return 16;
}

int PenStyleClass::Read(std::istream & stream) {
    FieldReader r(stream);
    std::int32_t version = 0;
    // Read to move past it: no later step depends on its value.
    r.int32(version);
    r.flag(visible);
    r.flag(smallDots);
    r.color(color);
    r.int32(width);
    r.byte(style);
    r.byte(mode);
    return r.bytes();
}

void PenStyleClass::WriteRegistry(PLATFORM::IniFileView & ini, const std::string & section,
                                  const std::string & prefix) const {
    ini.WriteBool(section, prefix + "Visible", visible);
    ini.WriteBool(section, prefix + "SmallDots", smallDots);
    ini.WriteString(section, prefix + "Color", PLATFORM::ColorToString(color));
    ini.WriteInteger(section, prefix + "Width", width);
    ini.WriteInteger(section, prefix + "Style", style);
    ini.WriteInteger(section, prefix + "Mode", mode);
}

void PenStyleClass::ReadRegistry(const PLATFORM::IniFileView & ini, const std::string & section,
                                 const std::string & prefix) {
    visible = ini.ReadBool(section, prefix + "Visible", visible);
    smallDots = ini.ReadBool(section, prefix + "SmallDots", smallDots);
    // The name is parsed into a copy, so a text that IdentToColor rejects leaves the colour
    // unchanged.
    PLATFORM::TColor c = color;
    if (PLATFORM::IdentToColor(ini.ReadString(section, prefix + "Color", PLATFORM::ColorToString(color)), c))
        color = c;
    width = ini.ReadInteger(section, prefix + "Width", width);
    style = ini.ReadInteger(section, prefix + "Style", style);
    mode = ini.ReadInteger(section, prefix + "Mode", mode);
}
