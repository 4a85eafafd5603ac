/*
 * Stores 32-bit numbers lowest byte first by shifting, so the file format does not depend on the
 * machine's byte order. The signed functions go through the unsigned ones, and Remaining() lets a
 * caller check a length before trusting it.
 */
#include "post_processor/chart_data/StreamNumbers.h"

void StreamNumbers::WriteU32(std::ostream & out, std::uint32_t value) {
    char bytes[4];
    // 258 is written as the bytes 02 01 00 00.
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFFu);
    out.write(bytes, 4);
}

void StreamNumbers::WriteI32(std::ostream & out, std::int32_t value) {
    WriteU32(out, static_cast<std::uint32_t>(value));
}

bool StreamNumbers::ReadU32(std::istream & in, std::uint32_t & value) {
    // Unsigned bytes keep values from 0x80 up from being sign-extended when they are widened.
    unsigned char bytes[4];
    if (!in.read(reinterpret_cast<char *>(bytes), 4))
        return false;
    value = static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
            (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
    return true;
}

bool StreamNumbers::ReadI32(std::istream & in, std::int32_t & value) {
    std::uint32_t u = 0;
    if (!ReadU32(in, u))
        return false;
    value = static_cast<std::int32_t>(u);
    return true;
}

std::uint64_t StreamNumbers::Remaining(std::istream & in) {
    if (!in)
        return 0;
    const std::istream::pos_type here = in.tellg();
    if (here == std::istream::pos_type(-1))
        return 0;
    in.seekg(0, std::ios::end);
    const std::istream::pos_type end = in.tellg();
    // Puts the read position back before the result is judged, so measuring does not move the
    // caller's stream.
    in.seekg(here);
    if (end == std::istream::pos_type(-1) || end < here)
        return 0;
    return static_cast<std::uint64_t>(end - here);
}
