#include "platform/gui/PictureEncoder.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include <QColor>

#include <gif_lib.h>

namespace PLATFORM {

namespace {

/*! Little-endian output into a byte array. */
class Bytes {
public:
    void u8(std::uint32_t v) { m_data.append(static_cast<char>(v & 0xFF)); }
    void u16(std::uint32_t v) { u8(v); u8(v >> 8); }
    void u32(std::uint32_t v) { u16(v & 0xFFFF); u16(v >> 16); }
    void i16(int v) { u16(static_cast<std::uint32_t>(v) & 0xFFFF); }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void raw(const QByteArray & b) { m_data.append(b); }
    void zeros(int n) { m_data.append(QByteArray(n, '\0')); }
    int size() const { return static_cast<int>(m_data.size()); }
    /*! Overwrites four bytes at \a offset. */
    void patch32(int offset, std::uint32_t v) {
        for (int k = 0; k < 4; ++k)
            m_data[offset + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
    }
    const QByteArray & data() const { return m_data; }
private:
    QByteArray m_data;
};

/*! The picture without transparency, one 0xffRRGGBB word per pixel. */
QImage opaque(const QImage & picture) {
    if (!picture.hasAlphaChannel())
        return picture.convertToFormat(QImage::Format_RGB32);
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, y);
            const int a = qAlpha(c);
            auto mix = [a](int v) { return (v * a + 255 * (255 - a)) / 255; };
            flat.setPixel(x, y, qRgb(mix(qRed(c)), mix(qGreen(c)), mix(qBlue(c))));
        }
    return flat;
}

/*! A BITMAPINFOHEADER and the 24-bit bottom-up rows (padded to four
    bytes) of \a picture. */
QByteArray deviceIndependentBitmap(const QImage & picture) {
    const int w = picture.width();
    const int h = picture.height();
    const int stride = (w * 3 + 3) / 4 * 4;
    Bytes b;
    b.u32(40);                  // header size
    b.i32(w);
    b.i32(h);                   // positive: bottom-up
    b.u16(1);                   // planes
    b.u16(24);                  // bits per pixel
    b.u32(0);                   // BI_RGB
    b.u32(static_cast<std::uint32_t>(stride * h));
    b.i32(3780);                // 96 dpi in pixels per metre
    b.i32(3780);
    b.u32(0);
    b.u32(0);
    QByteArray rows(stride * h, '\0');
    for (int y = 0; y < h; ++y) {
        const QRgb * line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        char * out = rows.data() + static_cast<std::ptrdiff_t>(h - 1 - y) * stride;
        for (int x = 0; x < w; ++x) {
            out[3 * x] = static_cast<char>(qBlue(line[x]));
            out[3 * x + 1] = static_cast<char>(qGreen(line[x]));
            out[3 * x + 2] = static_cast<char>(qRed(line[x]));
        }
    }
    b.raw(rows);
    return b.data();
}

int writeToArray(GifFileType * file, const GifByteType * data, int length) {
    static_cast<QByteArray *>(file->UserData)->append(reinterpret_cast<const char *>(data), length);
    return length;
}

/*! Appends one run-length encoded plane line of PCX. */
void pcxLine(QByteArray & out, const std::vector<unsigned char> & line) {
    std::size_t i = 0;
    while (i < line.size()) {
        const unsigned char v = line[i];
        std::size_t run = 1;
        while (i + run < line.size() && line[i + run] == v && run < 63)
            ++run;
        if (run > 1 || v >= 0xC0)
            out.append(static_cast<char>(0xC0 | run));
        out.append(static_cast<char>(v));
        i += run;
    }
}

} // namespace

QByteArray PictureEncoder::gif(const QImage & picture) {
    if (picture.isNull() || picture.width() > 0xFFFF || picture.height() > 0xFFFF)
        return QByteArray();
    const QImage indexed = opaque(picture).convertToFormat(QImage::Format_Indexed8);
    const QVector<QRgb> table = indexed.colorTable();
    if (indexed.isNull() || table.isEmpty() || table.size() > 256)
        return QByteArray();
    int bits = 1;
    while ((1 << bits) < table.size())
        ++bits;
    std::vector<GifColorType> colours(static_cast<std::size_t>(1) << bits);
    for (int k = 0; k < table.size(); ++k) {
        colours[std::size_t(k)].Red = static_cast<GifByteType>(qRed(table[k]));
        colours[std::size_t(k)].Green = static_cast<GifByteType>(qGreen(table[k]));
        colours[std::size_t(k)].Blue = static_cast<GifByteType>(qBlue(table[k]));
    }
    ColorMapObject * map = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
    if (map == nullptr)
        return QByteArray();
    QByteArray bytes;
    int error = 0;
    GifFileType * file = EGifOpen(&bytes, writeToArray, &error);
    bool ok = file != nullptr;
    if (ok) {
        EGifSetGifVersion(file, true);
        ok = EGifPutScreenDesc(file, indexed.width(), indexed.height(), bits, 0, map) == GIF_OK
             && EGifPutImageDesc(file, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_OK;
        std::vector<GifPixelType> line(static_cast<std::size_t>(indexed.width()));
        for (int y = 0; ok && y < indexed.height(); ++y) {
            std::memcpy(line.data(), indexed.constScanLine(y), line.size());
            ok = EGifPutLine(file, line.data(), indexed.width()) == GIF_OK;
        }
        ok = EGifCloseFile(file, &error) == GIF_OK && ok;
    }
    GifFreeMapObject(map);
    return ok ? bytes : QByteArray();
}

QByteArray PictureEncoder::pcx(const QImage & picture) {
    if (picture.isNull() || picture.width() > 0xFFFF || picture.height() > 0xFFFF)
        return QByteArray();
    const QImage image = opaque(picture);
    const int w = image.width();
    const int h = image.height();
    const int bytesPerLine = (w + 1) / 2 * 2;      // even, as readers expect
    Bytes head;
    head.u8(10);                // manufacturer
    head.u8(5);                 // version 3.0 with palette information
    head.u8(1);                 // run-length encoding
    head.u8(8);                 // bits per pixel and plane
    head.u16(0);                // xmin, ymin, xmax, ymax
    head.u16(0);
    head.u16(static_cast<std::uint32_t>(w - 1));
    head.u16(static_cast<std::uint32_t>(h - 1));
    head.u16(96);               // resolution
    head.u16(96);
    head.zeros(48);             // 16-colour palette, unused
    head.u8(0);
    head.u8(3);                 // planes: red, green, blue
    head.u16(static_cast<std::uint32_t>(bytesPerLine));
    head.u16(1);                // colour picture
    head.u16(0);
    head.u16(0);
    head.zeros(54);
    QByteArray out = head.data();
    std::vector<unsigned char> plane(static_cast<std::size_t>(bytesPerLine), 0);
    for (int y = 0; y < h; ++y) {
        const QRgb * line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int channel = 0; channel < 3; ++channel) {
            for (int x = 0; x < w; ++x)
                plane[std::size_t(x)] = static_cast<unsigned char>(
                    channel == 0 ? qRed(line[x]) : (channel == 1 ? qGreen(line[x]) : qBlue(line[x])));
            pcxLine(out, plane);
        }
    }
    return out;
}

QByteArray PictureEncoder::emf(const QImage & picture) {
    if (picture.isNull())
        return QByteArray();
    const QImage image = opaque(picture);
    const int w = image.width();
    const int h = image.height();
    const QByteArray dib = deviceIndependentBitmap(image);
    // sizes at 96 pixels per inch: millimetres, micrometres, 1/100 mm
    const auto hundredthsMm = [](int px) { return static_cast<std::int32_t>(px * 2540LL / 96); };
    Bytes b;
    const int headerSize = 108;
    b.u32(1);                   // EMR_HEADER
    b.u32(headerSize);
    b.i32(0); b.i32(0); b.i32(w - 1); b.i32(h - 1);                          // bounds (pixels)
    b.i32(0); b.i32(0); b.i32(hundredthsMm(w) - 1); b.i32(hundredthsMm(h) - 1);  // frame (1/100 mm)
    b.u32(0x464D4520);          // " EMF"
    b.u32(0x10000);
    const int sizeAt = b.size();
    b.u32(0);                   // bytes of the file, patched below
    b.u32(3);                   // records
    b.u16(1);                   // handles
    b.u16(0);
    b.u32(0);                   // description
    b.u32(0);
    b.u32(0);                   // palette entries
    b.i32(w); b.i32(h);                                                    // reference device (pixels)
    b.i32(static_cast<std::int32_t>(w * 254LL / 960)); b.i32(static_cast<std::int32_t>(h * 254LL / 960));  // (mm)
    b.u32(0); b.u32(0); b.u32(0);                                          // no pixel format, no OpenGL
    b.i32(static_cast<std::int32_t>(w * 254000LL / 960)); b.i32(static_cast<std::int32_t>(h * 254000LL / 960));  // (µm)

    const int fixed = 80;
    b.u32(81);                  // EMR_STRETCHDIBITS
    b.u32(static_cast<std::uint32_t>(fixed + dib.size()));
    b.i32(0); b.i32(0); b.i32(w - 1); b.i32(h - 1);
    b.i32(0); b.i32(0);         // destination
    b.i32(0); b.i32(0);         // source origin
    b.i32(w); b.i32(h);         // source size
    b.u32(fixed);               // bitmap header
    b.u32(40);
    b.u32(fixed + 40);          // bits
    b.u32(static_cast<std::uint32_t>(dib.size() - 40));
    b.u32(0);                   // DIB_RGB_COLORS
    b.u32(0x00CC0020);          // SRCCOPY
    b.i32(w); b.i32(h);         // destination size
    b.raw(dib);

    b.u32(14);                  // EMR_EOF
    b.u32(20);
    b.u32(0);
    b.u32(16);
    b.u32(20);
    b.patch32(sizeAt, static_cast<std::uint32_t>(b.size()));
    return b.data();
}

QByteArray PictureEncoder::wmf(const QImage & picture) {
    // coordinates of the format are 16-bit
    if (picture.isNull() || picture.width() > 0x7FFF || picture.height() > 0x7FFF)
        return QByteArray();
    const QImage image = opaque(picture);
    const int w = image.width();
    const int h = image.height();
    const QByteArray dib = deviceIndependentBitmap(image);

    Bytes place;
    place.u32(0x9AC6CDD7);      // placeable key
    place.u16(0);
    place.i16(0); place.i16(0); place.i16(w); place.i16(h);
    place.u16(96);              // units per inch
    place.u32(0);
    std::uint16_t checksum = 0;
    for (int k = 0; k < 20; k += 2)
        checksum ^= static_cast<std::uint16_t>(static_cast<unsigned char>(place.data()[k])
                                               | static_cast<unsigned char>(place.data()[k + 1]) << 8);
    place.u16(checksum);

    const std::uint32_t stretchWords = static_cast<std::uint32_t>(14 + dib.size() / 2);   // dib size is even
    const std::uint32_t totalWords = 9 + 5 + 5 + stretchWords + 3;
    Bytes b;
    b.raw(place.data());
    b.u16(1);                   // in memory
    b.u16(9);                   // header words
    b.u16(0x0300);
    b.u32(totalWords);
    b.u16(0);                   // objects
    b.u32(stretchWords);        // largest record
    b.u16(0);
    b.u32(5); b.u16(0x020B); b.i16(0); b.i16(0);        // META_SETWINDOWORG y, x
    b.u32(5); b.u16(0x020C); b.i16(h); b.i16(w);        // META_SETWINDOWEXT y, x
    b.u32(stretchWords);
    b.u16(0x0F43);              // META_STRETCHDIB
    b.u32(0x00CC0020);          // SRCCOPY
    b.u16(0);                   // DIB_RGB_COLORS
    b.i16(h); b.i16(w);         // source height, width
    b.i16(0); b.i16(0);         // source y, x
    b.i16(h); b.i16(w);         // destination height, width
    b.i16(0); b.i16(0);         // destination y, x
    b.raw(dib);
    b.u32(3); b.u16(0);         // META_EOF
    return b.data();
}

} // namespace PLATFORM
