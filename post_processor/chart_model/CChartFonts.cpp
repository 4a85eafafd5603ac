/*
 * Keeps the five chart fonts as one block: stream and registry access, like the comparison, walk
 * the same array in index order and leave the work to each font.
 */
#include "post_processor/chart_model/CChartFonts.h"

namespace {
const char * const SECTION = "ChartFonts";
const char * const NAMES[CChartFonts::COUNT] = { "Title", "Legend", "AxisTitle", "AxisLabel", "ExtraCharacter" };
}

const char * CChartFonts::name(int index) {
    return index >= 0 && index < COUNT ? NAMES[index] : "";
}

int CChartFonts::Write(std::ostream & stream) const {
    int bytes = 0;
    for (const TeeFontWrapper & font : fonts)
        bytes += font.Write(stream);
    return bytes;
}

// The loop order is the stream format: no name or index is read between the fonts, so a reordered
// Index would hand stored records to other fonts.
int CChartFonts::Read(std::istream & stream) {
    int bytes = 0;
    for (TeeFontWrapper & font : fonts)
        bytes += font.Read(stream);
    return bytes;
}

void CChartFonts::WriteRegistry(PLATFORM::IniFileView & ini) const {
    for (int i = 0; i < COUNT; ++i)
        fonts[i].WriteRegistry(ini, SECTION, NAMES[i]);
}

void CChartFonts::ReadRegistry(const PLATFORM::IniFileView & ini) {
    for (int i = 0; i < COUNT; ++i)
        fonts[i].ReadRegistry(ini, SECTION, NAMES[i]);
}

bool CChartFonts::operator==(const CChartFonts & other) const {
    for (int i = 0; i < COUNT; ++i)
        if (fonts[i] != other.fonts[i])
            return false;
    return true;
}
