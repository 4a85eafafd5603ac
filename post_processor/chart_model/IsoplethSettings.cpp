/*
 * Keeps a table of flags, one row per surface and one column per kind, and moves it with the time
 * step to and from a stream. Write and Read walk the table row by row and must keep the same
 * order. A new object shows no curve, whereas a record that Read rejects switches all of them on.
 */
#include "post_processor/chart_model/IsoplethSettings.h"

#include "post_processor/data/BinaryBuffer.h"

using namespace binary_buffer;

IsoplethSettings::IsoplethSettings() :
    m_shown(SURFACES, std::vector<bool>(KINDS, false))
{
}

int IsoplethSettings::Write(std::ostream & stream) const {
    writeInt32(stream, 1);
    for (const std::vector<bool> & row : m_shown)
        for (bool flag : row)
            writeByte(stream, flag ? 1 : 0);
    writeDouble(stream, m_timeStep);
    // The size is 4 + 24 + 8 bytes; a stream in a failed state gives 0 instead.
    return stream ? 36 : 0;
}

int IsoplethSettings::Read(std::istream & stream) {
    const std::istream::pos_type position = stream.tellg();
    std::int32_t version = -1;
    if (!readInt32(stream, version) || version < 0 || version > 1) {
        // The error state has to go first, since seekg does nothing on a failed stream.
        stream.clear();
        stream.seekg(position);
        m_shown.assign(SURFACES, std::vector<bool>(KINDS, true));
        m_timeStep = 1.0;
        return 0;
    }
    int bytes = 4;
    for (std::vector<bool> & row : m_shown)
        for (std::size_t k = 0; k < row.size(); ++k) {
            // Starting at 1 lets a flag count as shown when the stream ends early and b is left
            // alone; only bytes that arrived are counted.
            unsigned char b = 1;
            if (readByte(stream, b))
                ++bytes;
            row[k] = b != 0;
        }
    if (readDouble(stream, m_timeStep))
        bytes += 8;
    return bytes;
}

bool IsoplethSettings::IsShown(int kind) const {
    return kind >= 0 && kind < KINDS && m_shown[1][kind];
}

void IsoplethSettings::SetShown(int surface, int kind, bool shown) {
    if (surface >= 0 && surface < SURFACES && kind >= 0 && kind < KINDS)
        m_shown[surface][kind] = shown;
}
