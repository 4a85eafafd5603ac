#include "post_processor/data/BinaryBuffer.h"

#include <cstring>

namespace binary_buffer {

namespace {

template <typename T>
void writeRaw(std::ostream & out, T v) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));     // the host is little-endian (see base/BinaryStream.h)
    out.write(bytes, sizeof(T));
}

template <typename T>
void appendRaw(std::string & buffer, T v) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));
    buffer.append(bytes, sizeof(T));
}

template <typename T>
bool readRaw(std::istream & in, T & v) {
    char bytes[sizeof(T)];
    if (!in.read(bytes, sizeof(T)))
        return false;
    std::memcpy(&v, bytes, sizeof(T));
    return true;
}

} // namespace

void writeInt32(std::ostream & out, std::int32_t v) { writeRaw(out, v); }
void writeInt64(std::ostream & out, std::int64_t v) { writeRaw(out, v); }
void writeByte(std::ostream & out, unsigned char v) { writeRaw(out, v); }
void writeDouble(std::ostream & out, double v) { writeRaw(out, v); }

void appendInt32(std::string & buffer, std::int32_t v) { appendRaw(buffer, v); }
void appendByte(std::string & buffer, unsigned char v) { appendRaw(buffer, v); }
void appendDouble(std::string & buffer, double v) { appendRaw(buffer, v); }

bool readInt32(std::istream & in, std::int32_t & v) { return readRaw(in, v); }
bool readInt64(std::istream & in, std::int64_t & v) { return readRaw(in, v); }
bool readByte(std::istream & in, unsigned char & v) { return readRaw(in, v); }
bool readDouble(std::istream & in, double & v) { return readRaw(in, v); }

std::int64_t bytesLeft(std::istream & in) {
    if (!in)
        return -1;
    const std::istream::pos_type here = in.tellg();
    if (here == std::istream::pos_type(-1))
        return -1;
    in.seekg(0, std::ios::end);
    const std::istream::pos_type end = in.tellg();
    in.seekg(here);
    if (!in || end == std::istream::pos_type(-1)) {
        in.clear();
        in.seekg(here);
        return -1;
    }
    return static_cast<std::int64_t>(end - here);
}

bool countFits(std::istream & in, std::int64_t count, std::int64_t itemSize) {
    if (count < 0)
        return false;
    const std::int64_t left = bytesLeft(in);
    if (left < 0)
        return static_cast<bool>(in);
    return itemSize <= 0 || count <= left / itemSize;
}

} // namespace binary_buffer
