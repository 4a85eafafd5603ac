#include "post_processor/chart_model/PenStyleClass.h"

#include "platform/gui/IniFileView.h"
#include "post_processor/data/BinaryBuffer.h"

using namespace binary_buffer;

PenStyleClass::PenStyleClass(bool visible_, bool smallDots_, PLATFORM::TColor color_, int width_, int style_,
                             int mode_) :
    visible(visible_), smallDots(smallDots_), color(color_), width(width_), style(style_), mode(mode_)
{
}

void PenStyleClass::ReadFrom(const PLATFORM::ChartPen * pen) {
    if (pen == nullptr) {
        *this = PenStyleClass();
        return;
    }
    visible = pen->visible;
    smallDots = pen->smallDots;
    color = pen->color;
    width = pen->width;
    style = pen->style;
    mode = pen->mode;
}

void PenStyleClass::WriteTo(PLATFORM::ChartPen & pen) const {
    pen.visible = visible;
    pen.smallDots = smallDots;
    pen.color = color;
    pen.width = width;
    pen.style = style;
    pen.mode = mode;
}

int PenStyleClass::Write(std::ostream & stream) const {
    writeInt32(stream, 1);
    writeByte(stream, visible);
    writeByte(stream, smallDots);
    writeInt32(stream, static_cast<std::int32_t>(color));
    writeInt32(stream, width);
    writeByte(stream, static_cast<unsigned char>(style));
    writeByte(stream, static_cast<unsigned char>(mode));
    return 16;
}

int PenStyleClass::Read(std::istream & stream) {
    int bytes = 0;
    std::int32_t i = 0;
    unsigned char b = 0;
    if (readInt32(stream, i))
        bytes += 4;
    if (readByte(stream, b)) { visible = b != 0; bytes += 1; }
    if (readByte(stream, b)) { smallDots = b != 0; bytes += 1; }
    if (readInt32(stream, i)) { color = static_cast<PLATFORM::TColor>(i); bytes += 4; }
    if (readInt32(stream, i)) { width = i; bytes += 4; }
    if (readByte(stream, b)) { style = b; bytes += 1; }
    if (readByte(stream, b)) { mode = b; bytes += 1; }
    return bytes;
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
    PLATFORM::TColor c = color;
    if (PLATFORM::IdentToColor(ini.ReadString(section, prefix + "Color", PLATFORM::ColorToString(color)), c))
        color = c;
    width = ini.ReadInteger(section, prefix + "Width", width);
    style = ini.ReadInteger(section, prefix + "Style", style);
    mode = ini.ReadInteger(section, prefix + "Mode", mode);
}
