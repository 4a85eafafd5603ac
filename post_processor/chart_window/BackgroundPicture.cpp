/*
 * Loads a picture file into a QImage. Load() reads the whole file and gives emf and wmf files to
 * FromMetafile(), others to Qt's image reader. FromMetafile() picks a parser by the first four
 * bytes; fromEmf() and fromWmf() walk the records, accept one stretched bitmap and no other
 * drawing, and hand its header and pixel parts to fromDib(), which puts a BMP file header in front
 * so that Qt can decode them. A null image means failure throughout, and only Load() adds an error
 * text.
 */
#include "post_processor/chart_window/BackgroundPicture.h"

#include <cstdint>
#include <fstream>
#include <iterator>

#include <QBuffer>
#include <QImageReader>

const char * const BackgroundPicture::UnsupportedMetafileText =
    "Only metafiles that hold one bitmap can be used as background picture.";

namespace {

// Limits both the file read and the BMP built from it. It lies well below the largest int, so the
// sizes and offsets cast to int further down keep their values.
const std::uint64_t MaxFileBytes = 256ull * 1024 * 1024;

/*! Little-endian reads that fail (false) past the end. */
class Bytes {
public:
    explicit Bytes(const QByteArray & b) : m_b(b) {}
    std::size_t size() const { return static_cast<std::size_t>(m_b.size()); }
    bool u16(std::size_t at, std::uint32_t & v) const {
        // The first test keeps size() - at from wrapping around, and no sum with at is formed that
        // could overflow.
        if (at > size() || size() - at < 2)
            return false;
        v = byte(at) | byte(at + 1) << 8;
        return true;
    }
    bool u32(std::size_t at, std::uint32_t & v) const {
        if (at > size() || size() - at < 4)
            return false;
        v = byte(at) | byte(at + 1) << 8 | byte(at + 2) << 16 | static_cast<std::uint32_t>(byte(at + 3)) << 24;
        return true;
    }
    bool within(std::size_t at, std::size_t n) const { return at <= size() && size() - at >= n; }
    const QByteArray & data() const { return m_b; }

private:
    std::uint32_t byte(std::size_t at) const { return static_cast<unsigned char>(m_b[static_cast<int>(at)]); }
    // Only a reference, so the array must outlive this object.
    const QByteArray & m_b;
};

/*! A BMP file of a packed device-independent bitmap (header, colours,
    bits); null when the header does not fit. */
QImage fromDib(const QByteArray & header, const QByteArray & bits) {
    const Bytes h(header);
    std::uint32_t headerSize = 0, bitCount = 0, compression = 0, used = 0;
    if (!h.u32(0, headerSize) || headerSize < 40 || headerSize > header.size() || !h.u16(14, bitCount)
        || !h.u32(16, compression) || !h.u32(32, used))
        return QImage();
    // Without a stated count, up to 8 bits per pixel imply a full colour table: 8 bits give 256
    // entries, 24 bits none.
    std::uint64_t colours = used != 0 ? used : (bitCount <= 8 ? (1u << bitCount) : 0);
    if (colours > 256)
        return QImage();
    // Where the pixels start in the BMP file: behind the 14-byte file header, the bitmap header, 4
    // bytes per colour and, for compression 3 with a 40-byte header, 12 bytes of colour masks. A
    // 40-byte header with 8 bits per pixel gives 14 + 40 + 1024 = 1078.
    std::uint64_t offset = 14ull + headerSize + 4 * colours + (compression == 3 && headerSize == 40 ? 12 : 0);
    // The pixels are appended right behind the header part, so they cannot start later than its
    // end, even when it is shorter than its colour count implies.
    if (offset > 14ull + static_cast<std::uint64_t>(header.size()))
        offset = 14ull + static_cast<std::uint64_t>(header.size());
    const std::uint64_t total = 14ull + static_cast<std::uint64_t>(header.size()) + static_cast<std::uint64_t>(bits.size());
    if (total > MaxFileBytes)
        return QImage();
    QByteArray bmp;
    const auto put32 = [&bmp](std::uint64_t v) {
        for (int k = 0; k < 4; ++k)
            bmp.append(static_cast<char>((v >> (8 * k)) & 0xFF));
    };
    bmp.append("BM", 2);
    put32(total);
    put32(0);
    put32(offset);
    bmp.append(header);
    bmp.append(bits);
    QImage image;
    image.loadFromData(bmp, "BMP");
    return image;
}

QImage fromEmf(const Bytes & b) {
    std::uint32_t type = 0, headerSize = 0, signature = 0, total = 0;
    // The total stated in the header may be less than the bytes held but not more; the record walk
    // stops there.
    if (!b.u32(0, type) || type != 1 || !b.u32(4, headerSize) || !b.u32(40, signature) || signature != 0x464D4520
        || !b.u32(48, total) || headerSize < 88 || total > b.size())
        return QImage();
    QImage picture;
    std::size_t at = headerSize;
    bool ended = false;
    for (int records = 0; at < total && records < 16; ++records) {
        std::uint32_t kind = 0, size = 0;
        // Each record starts with its kind and its size in bytes. The minimum of 8 keeps the walk
        // moving forward.
        if (!b.u32(at, kind) || !b.u32(at + 4, size) || size < 8 || size % 4 != 0 || !b.within(at, size)
            || at + size > total)
            return QImage();
        // A second bitmap record fails this test and falls to the last branch, which rejects the
        // file.
        if (kind == 81 && picture.isNull()) {      // the one stretched bitmap
            std::uint32_t offHeader = 0, sizeHeader = 0, offBits = 0, sizeBits = 0;
            // Both offsets count from the start of the record. Each is compared with size first,
            // so that the subtraction after it cannot wrap.
            if (size < 80 || !b.u32(at + 48, offHeader) || !b.u32(at + 52, sizeHeader) || !b.u32(at + 56, offBits)
                || !b.u32(at + 60, sizeBits) || offHeader > size || size - offHeader < sizeHeader || offBits > size
                || size - offBits < sizeBits)
                return QImage();
            picture = fromDib(b.data().mid(static_cast<int>(at + offHeader), static_cast<int>(sizeHeader)),
                              b.data().mid(static_cast<int>(at + offBits), static_cast<int>(sizeBits)));
            if (picture.isNull())
                return QImage();
        }
        else if (kind == 14) {
            ended = true;
            break;
        }
        else
            return QImage();        // anything drawn besides the bitmap
        at += size;
    }
    // Without an end record the result is null, even when a bitmap was found.
    return ended ? picture : QImage();
}

QImage fromWmf(const Bytes & b) {
    std::uint32_t key = 0, headerWords = 0;
    const std::size_t start = 22;       // after the placeable header
    if (!b.u32(0, key) || key != 0x9AC6CDD7 || !b.u16(start + 2, headerWords) || headerWords != 9)
        return QImage();
    QImage picture;
    // The first record follows the header of 9 words, 18 bytes, so it starts at 22 + 18 = 40.
    std::size_t at = start + 18;
    for (int records = 0; records < 16; ++records) {
        std::uint32_t words = 0, function = 0;
        // Sizes count 16-bit words here. The least is 3: two for the size itself and one for the
        // function.
        if (!b.u32(at, words) || !b.u16(at + 4, function) || words < 3 || !b.within(at, std::size_t(words) * 2))
            return QImage();
        const std::size_t size = std::size_t(words) * 2;
        switch (function) {
        case 0x0000:                    // end
            // Still null when no bitmap record came before the end.
            return picture;
        case 0x020B:                    // window origin and extent
        case 0x020C:
            break;
        case 0x0F43:                    // the one stretched bitmap
            if (!picture.isNull() || size < 28)
                return QImage();
            {
                const QByteArray dib = b.data().mid(static_cast<int>(at + 28), static_cast<int>(size - 28));
                const Bytes d(dib);
                std::uint32_t headerSize = 0;
                if (!d.u32(0, headerSize) || headerSize < 40 || headerSize > dib.size())
                    return QImage();
                // colours belong to the header part
                std::uint32_t bitCount = 0, compression = 0, used = 0;
                // These three reads cannot fail: at least 40 header bytes are present and the last
                // read ends at byte 36.
                d.u16(14, bitCount);
                d.u32(16, compression);
                d.u32(32, used);
                const std::uint64_t colours = used != 0 ? used : (bitCount <= 8 ? (1u << bitCount) : 0);
                std::uint64_t head = headerSize + 4 * colours + (compression == 3 && headerSize == 40 ? 12 : 0);
                if (colours > 256 || head > static_cast<std::uint64_t>(dib.size()))
                    return QImage();
                // Split behind the colours, so that fromDib() works out the same length and the
                // pixels start right after the header part.
                picture = fromDib(dib.left(static_cast<int>(head)), dib.mid(static_cast<int>(head)));
                if (picture.isNull())
                    return QImage();
            }
            break;
        default:
            return QImage();
        }
        at += size;
    }
    return QImage();
}

// Compares without regard to case in the path; the extension passed in has to be lower case and
// without the dot.
bool hasExtension(const std::string & path, const char * extension) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return false;
    std::string e = path.substr(dot + 1);
    for (char & c : e)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return e == extension;
}

} // namespace

QImage BackgroundPicture::FromMetafile(const QByteArray & bytes) {
    const Bytes b(bytes);
    std::uint32_t first = 0;
    if (!b.u32(0, first))
        return QImage();
    // Other first bytes also go to fromEmf(), which rejects a file that does not begin with its
    // header record.
    return first == 0x9AC6CDD7 ? fromWmf(b) : fromEmf(b);
}

QImage BackgroundPicture::Load(const std::string & path, std::string & error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "Cannot open file " + path;
        return QImage();
    }
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    in.seekg(0, std::ios::beg);
    if (length < 0 || static_cast<std::uint64_t>(length) > MaxFileBytes) {
        error = "File too large: " + path;
        return QImage();
    }
    QByteArray bytes(static_cast<int>(length), '\0');
    // An empty file skips the read and is reported further down as a picture that cannot be used.
    if (length > 0 && !in.read(bytes.data(), length)) {
        error = "Cannot read file " + path;
        return QImage();
    }
    if (hasExtension(path, "emf") || hasExtension(path, "wmf")) {
        QImage picture = FromMetafile(bytes);
        if (picture.isNull())
            error = std::string(UnsupportedMetafileText) + "\n" + path;
        return picture;
    }
    QBuffer buffer(&bytes);
    // No format is given, so Qt detects it from the content and the file extension does not matter
    // here.
    QImageReader reader(&buffer);
    QImage picture = reader.read();
    if (picture.isNull())
        error = "Cannot read picture " + path + "\n" + reader.errorString().toStdString();
    return picture;
}
