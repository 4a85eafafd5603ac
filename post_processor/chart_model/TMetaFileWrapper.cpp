/*
 * Holds a text object's rendered picture in memory and, on loading, steps over a metafile that may
 * stand in its place in the stream.
 */
#include "post_processor/chart_model/TMetaFileWrapper.h"

#include <cstdint>
#include <cstring>

#include "post_processor/data/BinaryBuffer.h"

namespace {

const int EMF_HEADER_BYTES = 108;

// Assembles the value byte by byte, so the result depends on neither the host's byte order nor the
// alignment of p.
std::uint32_t le32(const unsigned char * p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

} // namespace

void TMetaFileWrapper::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        m_picture = QImage();
        return;
    }
    m_picture = QImage(width, height, QImage::Format_ARGB32);
    // A new QImage has uninitialised pixels, so it must be filled.
    m_picture.fill(Qt::white);
}

int TMetaFileWrapper::SaveToStream(std::ostream &) const {
    return 0;
}

int TMetaFileWrapper::LoadFromStream(std::istream & stream) {
    m_picture = QImage();
    const std::int64_t left = binary_buffer::bytesLeft(stream);
    if (left <= EMF_HEADER_BYTES)
        return 0;
    const std::istream::pos_type position = stream.tellg();
    unsigned char header[EMF_HEADER_BYTES];
    stream.read(reinterpret_cast<char *>(header), EMF_HEADER_BYTES);
    // Going back before the checks leaves the position unchanged for each refusal below.
    stream.seekg(position);
    if (le32(header) != 1 || std::memcmp(header + 40, " EMF", 4) != 0)
        return 0;
    const std::uint32_t length = le32(header + 48);
    if (length < EMF_HEADER_BYTES || static_cast<std::int64_t>(length) > left)
        return 0;
    stream.seekg(static_cast<std::streamoff>(length), std::ios::cur);
    return static_cast<int>(length);
}
