// Chart pictures in the formats the chart window exports beside Qt's own:
// GIF, PCX and the two metafiles. Each file is read back (GIF and BMP and
// JPEG through Qt, the others through the small readers below) and must
// have the chart's size; the lossless formats must keep every pixel.

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>

#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <gif_lib.h>
#include <gtest/gtest.h>

#include "base/Exception.h"
#include "platform/gui/ChartView.h"
#include "platform/gui/PictureEncoder.h"
#include "tests/support/GuiTestApplication.h"
#include "tests/support/TempFolder.h"

using namespace PLATFORM;
using test_support::TempFolder;

namespace {

/*! Little-endian reads that throw past the end. */
class Reader {
public:
    // Keeps a reference, not a copy: the byte array must outlive the reader. Each decoder below
    // builds its reader on its own parameter, which lives until the decoder returns.
    explicit Reader(const QByteArray & b) : m_b(b) {}
    // The other reads are built from this one, so its range check covers them too. A negative
    // offset, as a damaged size field can produce, is refused as well. The cast to unsigned char
    // prevents sign extension: the byte 0xC8 must give 200, not 0xFFFFFFC8.
    std::uint32_t u8(int at) const {
        if (at < 0 || at >= m_b.size())
            throw std::runtime_error("read past the end at " + std::to_string(at));
        return static_cast<unsigned char>(m_b[at]);
    }
    std::uint32_t u16(int at) const { return u8(at) | u8(at + 1) << 8; }
    std::uint32_t u32(int at) const { return u16(at) | u16(at + 2) << 16; }
    std::int32_t i32(int at) const { return static_cast<std::int32_t>(u32(at)); }
    std::int16_t i16(int at) const { return static_cast<std::int16_t>(u16(at)); }
    int size() const { return static_cast<int>(m_b.size()); }
private:
    const QByteArray & m_b;
};

/*! A 24-bit bottom-up BITMAPINFOHEADER and its rows at \a at. */
QImage readDib(const Reader & r, int at, int bitsAt) {
    // Accepts just the one layout decoded here: a 40-byte header, one plane, 24 bits per pixel, no
    // compression. With anything else the row arithmetic below would be wrong.
    if (r.u32(at) != 40 || r.u16(at + 12) != 1 || r.u16(at + 14) != 24 || r.u32(at + 16) != 0)
        throw std::runtime_error("not a 24-bit bitmap header");
    const int w = r.i32(at + 4);
    const int h = r.i32(at + 8);
    // Bitmap rows are padded to a multiple of four bytes. A width of 5 needs 15 bytes and gets 16;
    // a width of 157 needs 471 and gets 472.
    const int stride = (w * 3 + 3) / 4 * 4;
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The last picture row is stored first, and each pixel is stored as blue, green, red.
            // With h = 3 and a stride of 16, the top row y = 0 starts 32 bytes after bitsAt.
            const int p = bitsAt + (h - 1 - y) * stride + 3 * x;
            image.setPixel(x, y, qRgb(int(r.u8(p + 2)), int(r.u8(p + 1)), int(r.u8(p))));
        }
    return image;
}

/*! A 24-bit run-length encoded PCX file. */
QImage readPcx(const QByteArray & bytes) {
    const Reader r(bytes);
    if (r.u8(0) != 10 || r.u8(2) != 1 || r.u8(3) != 8 || r.u8(65) != 3)
        throw std::runtime_error("not a 24-bit PCX file");
    // The header stores the corners of the picture inclusively, hence the added one: corners 0 and
    // 156 mean a width of 157.
    const int w = int(r.u16(8)) - int(r.u16(4)) + 1;
    const int h = int(r.u16(10)) - int(r.u16(6)) + 1;
    // The length of one colour plane's line, which must be even. A width of 157 therefore needs at
    // least 158, and the surplus byte is padding.
    const int bytesPerLine = int(r.u16(66));
    if (bytesPerLine % 2 != 0 || bytesPerLine < w)
        throw std::runtime_error("bad line length");
    QImage image(w, h, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the loop below reads each pixel back before it
    // changes one channel of it.
    image.fill(Qt::black);
    // The picture data starts right after the fixed 128-byte header.
    int at = 128;
    for (int y = 0; y < h; ++y)
        for (int channel = 0; channel < 3; ++channel) {
            int x = 0;
            while (x < bytesPerLine) {      // runs end at the plane line's end
                std::uint32_t v = r.u8(at++);
                int run = 1;
                // Two set top bits mark a run count in the low six bits, so a run is at most 63
                // long. A single value of 0xC0 or above must be written as a run too: 200 is 0xC8
                // and becomes 0xC1 0xC8. The 78 pixels of that value in a row 157 wide need more
                // than one run.
                if ((v & 0xC0) == 0xC0) {
                    run = int(v & 0x3F);
                    v = r.u8(at++);
                }
                if (x + run > bytesPerLine)
                    throw std::runtime_error("run across a line end");
                // x also advances over the padding bytes at the line's end, which are decoded but
                // not drawn.
                for (int k = 0; k < run; ++k, ++x)
                    if (x < w) {
                        // The three planes of a row follow one another, red, green, blue, so each
                        // pass replaces its own channel and keeps the two others.
                        QRgb c = image.pixel(x, y);
                        c = channel == 0 ? qRgb(int(v), qGreen(c), qBlue(c))
                          : channel == 1 ? qRgb(qRed(c), int(v), qBlue(c)) : qRgb(qRed(c), qGreen(c), int(v));
                        image.setPixel(x, y, c);
                    }
            }
        }
    if (at != r.size())
        throw std::runtime_error("bytes after the last line");
    return image;
}

/*! An enhanced metafile of a header, one stretch-bits record and the end
    record; the header's bounds must fit the bitmap. */
QImage readEmf(const QByteArray & bytes) {
    const Reader r(bytes);
    // Checks the header's record type, signature, stated file length and record count. The last
    // two are compared again with what the walk over the records finds.
    if (r.u32(0) != 1 || r.u32(40) != 0x464D4520 || r.u32(48) != std::uint32_t(r.size()) || r.u32(52) != 3)
        throw std::runtime_error("not an enhanced metafile of three records");
    QImage image;
    int at = 0;
    int records = 0;
    for (;;) {
        const std::uint32_t type = r.u32(at);
        const int size = int(r.u32(at + 4));
        // A size below 8 could not even hold the record's type and size, and a size of 0 would
        // keep the loop at the same place for ever. A value too large for int turns negative and
        // is caught here as well.
        if (size < 8 || size % 4 != 0 || at + size > r.size())
            throw std::runtime_error("bad record size");
        ++records;
        if (type == 81) {
            const int w = r.i32(at + 40);
            const int h = r.i32(at + 44);
            // The record gives the places of the bitmap header and of the pixels as offsets from
            // its own start, so both are added to at.
            image = readDib(r, at + int(r.u32(at + 48)), at + int(r.u32(at + 56)));
            if (image.width() != w || image.height() != h || r.i32(at + 72) != w || r.i32(at + 76) != h)
                throw std::runtime_error("bitmap and record disagree");
        }
        at += size;
        // The end record is counted and stepped over before the loop stops, so at must now equal
        // the file's length.
        if (type == 14)
            break;
    }
    if (at != r.size() || records != 3)
        throw std::runtime_error("records do not fill the file");
    // The bounds are inclusive: a picture 5 pixels wide has its right bound at 4.
    if (r.i32(16) != image.width() - 1 || r.i32(20) != image.height() - 1)
        throw std::runtime_error("bounds do not fit the picture");
    return image;
}

/*! A placeable Windows metafile with one stretch-bitmap record. */
QImage readWmf(const QByteArray & bytes) {
    const Reader r(bytes);
    if (r.u32(0) != 0x9AC6CDD7)
        throw std::runtime_error("not a placeable metafile");
    // The checksum is the exclusive or of the ten 16-bit words in bytes 0 to 19; it is stored in
    // the word after them.
    std::uint32_t sum = 0;
    for (int k = 0; k < 20; k += 2)
        sum ^= r.u16(k);
    if (sum != r.u16(20))
        throw std::runtime_error("wrong checksum");
    const int boxW = r.i16(10) - r.i16(6);
    const int boxH = r.i16(12) - r.i16(8);
    const int start = 22;
    // Sizes in this format count 16-bit words, so they are doubled for comparison with bytes. The
    // header's own 9 words are the 18 bytes skipped before the first record.
    if (r.u16(start) != 1 || r.u16(start + 2) != 9 || int(r.u32(start + 6)) * 2 != r.size() - start)
        throw std::runtime_error("bad metafile header");
    QImage image;
    int at = start + 18;
    for (;;) {
        const int size = int(r.u32(at)) * 2;
        const std::uint32_t function = r.u16(at + 4);
        if (size < 6 || at + size > r.size())
            throw std::runtime_error("bad record size");
        if (function == 0x0F43) {
            // 28 bytes of size, function and parameters precede the bitmap. A 24-bit bitmap has no
            // colour table here, so its pixels follow the 40-byte header directly.
            image = readDib(r, at + 28, at + 28 + 40);
            // The record stores its parameters in reverse order, so each height comes before its
            // width.
            if (r.i16(at + 14) != image.width() || r.i16(at + 12) != image.height()
                || r.i16(at + 22) != image.width() || r.i16(at + 20) != image.height())
                throw std::runtime_error("bitmap and record disagree");
        }
        at += size;
        // Function 0 is the end record; like the others it has already been added to at.
        if (function == 0)
            break;
    }
    if (at != r.size() || image.width() != boxW || image.height() != boxH)
        throw std::runtime_error("records or box do not fit");
    return image;
}

// Read callback for giflib. UserData points to the bytes and the position reached, which moves on
// with each call. Near the end fewer bytes than asked for are copied and the smaller count is
// returned; a negative count copies nothing.
int readFromArray(GifFileType * file, GifByteType * data, int length) {
    auto * source = static_cast<std::pair<const QByteArray *, int> *>(file->UserData);
    const int n = std::min(length, int(source->first->size()) - source->second);
    std::memcpy(data, source->first->constData() + source->second, std::size_t(std::max(n, 0)));
    source->second += std::max(n, 0);
    return n;
}

/*! A GIF through Qt's plug-in where it is installed, else through giflib. */
QImage readGif(const QByteArray & bytes) {
    // The conversion turns the palette picture into plain colours, so that it can be compared with
    // the source pixel by pixel.
    if (QImageReader::supportedImageFormats().contains("gif"))
        return QImage::fromData(bytes, "GIF").convertToFormat(QImage::Format_RGB32);
    // giflib keeps the address of this pair and calls back with it, so the pair must stay alive
    // until the file is closed.
    std::pair<const QByteArray *, int> source(&bytes, 0);
    int error = 0;
    GifFileType * file = DGifOpen(&source, readFromArray, &error);
    if (file == nullptr || DGifSlurp(file) != GIF_OK || file->ImageCount < 1)
        throw std::runtime_error("giflib cannot read the picture");
    const SavedImage & frame = file->SavedImages[0];
    // A frame's own colour table takes precedence over the table shared by the whole file.
    const ColorMapObject * map = frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : file->SColorMap;
    QImage image(frame.ImageDesc.Width, frame.ImageDesc.Height, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const GifColorType & c = map->Colors[frame.RasterBits[y * image.width() + x]];
            image.setPixel(x, y, qRgb(c.Red, c.Green, c.Blue));
        }
    DGifCloseFile(file, &error);
    return image;
}

// A picture with nothing drawn on its background would give 1.
std::size_t distinctColours(const QImage & image) {
    std::set<QRgb> seen;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            seen.insert(image.pixel(x, y));
    return seen.size();
}

QByteArray fileBytes(const std::string & path) {
    return QByteArray::fromStdString(test_support::readFile(path));
}

/*! Four colour blocks, one of them a long run of a byte above 0xC0 and a
    width that needs padding in every format. */
QImage blocks(int w, int h) {
    // GIF holds at most 256 colours, and the blocks stay below that. At width 157 the lower right
    // block varies over 79 columns with 79 different blues, which makes 82 colours with the three
    // plain blocks. At 1 x 1 both halves are empty and only the lower right formula applies.
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, x < w / 2 ? (y < h / 2 ? qRgb(200, 201, 202) : qRgb(255, 0, 0))
                                           : (y < h / 2 ? qRgb(0, 128, 255) : qRgb(17, 34, (x * 3) % 256)));
    return image;
}

} // namespace

// Every encoder is paired with a decoder that does not share its code, so a mistake in a format
// shows up instead of cancelling itself out.
TEST(PictureEncoder, LosslessFormatsKeepEveryPixel) {
    struct Case { const char * name; QByteArray (*encode)(const QImage &); QImage (*decode)(const QByteArray &); };
    const Case cases[] = {
        { "gif", &PictureEncoder::gif, &readGif },
        { "pcx", &PictureEncoder::pcx, &readPcx },
        { "emf", &PictureEncoder::emf, &readEmf },
        { "wmf", &PictureEncoder::wmf, &readWmf },
    };
    // The smallest picture, one whose odd width needs padding, and one wide enough that its blocks
    // exceed the longest PCX run of 63.
    for (const QSize size : { QSize(1, 1), QSize(5, 3), QSize(157, 20) })
        for (const Case & c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(size.width()) + "x" + std::to_string(size.height()));
            const QImage source = blocks(size.width(), size.height());
            const QByteArray bytes = c.encode(source);
            ASSERT_FALSE(bytes.isEmpty());
            QImage back;
            // The decoders report a malformed file by throwing; this turns the exception into a
            // failure of the named case.
            ASSERT_NO_THROW(back = c.decode(bytes));
            ASSERT_EQ(source.size(), back.size());
            EXPECT_EQ(source, back.convertToFormat(QImage::Format_RGB32));
        }
}

TEST(PictureEncoder, TransparentPixelsBecomeWhiteAndImpossiblePicturesGiveNothing) {
    QImage clear(4, 2, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    // A transparent pixel has all channels zero, so simply dropping its alpha would give black.
    // The pixel read is the last one of the 4 x 2 picture.
    EXPECT_EQ(qRgb(255, 255, 255), readPcx(PictureEncoder::pcx(clear)).pixel(3, 1));
    EXPECT_EQ(qRgb(255, 255, 255), readEmf(PictureEncoder::emf(clear)).pixel(0, 0));

    // A null image must give empty bytes rather than a header without a picture.
    EXPECT_TRUE(PictureEncoder::gif(QImage()).isEmpty());
    EXPECT_TRUE(PictureEncoder::pcx(QImage()).isEmpty());
    EXPECT_TRUE(PictureEncoder::emf(QImage()).isEmpty());
    EXPECT_TRUE(PictureEncoder::wmf(QImage()).isEmpty());
    // the coordinates of a Windows metafile are 16-bit
    EXPECT_TRUE(PictureEncoder::wmf(QImage(40000, 1, QImage::Format_RGB32)).isEmpty());
}

TEST(ChartPictureFiles, EveryFormatReadsBackWithTheChartsSize) {
    // Declared before the view, which is given its address, so the chart is destroyed after the
    // view.
    ChartModel chart;
    chart.title.text = { "Temperature" };
    LineSeries & s = chart.addSeries("inside");
    for (int k = 0; k < 20; ++k)
        s.addXY(k, (k * 7) % 11);
    ChartView view;
    view.resize(400, 300);
    view.setModel(&chart);

    TempFolder folder("chart_pictures");
    // The readers are plain function pointers; the unary plus in the table converts the lambda,
    // which captures nothing, to that type.
    struct Case { const char * file; ChartPictureFormat format; QImage (*read)(const QByteArray &); };
    const auto qtRead = [](const QByteArray & b) { return QImage::fromData(b); };
    const Case cases[] = {
        { "c.bmp", ChartPictureFormat::BMP, +qtRead },
        { "c.jpg", ChartPictureFormat::JPEG, +qtRead },
        { "c.gif", ChartPictureFormat::GIF, &readGif },
        { "c.pcx", ChartPictureFormat::PCX, &readPcx },
        { "c.emf", ChartPictureFormat::EMF, &readEmf },
        { "c.wmf", ChartPictureFormat::WMF, &readWmf },
    };
    for (const Case & c : cases) {
        SCOPED_TRACE(c.file);
        // The size differs from the widget's 400 x 300, and its odd width needs row padding: 963
        // bytes become 964 in a 24-bit bitmap.
        view.exportPicture(folder.file(c.file), c.format, 321, 203);
        const QImage back = c.read(fileBytes(folder.file(c.file)));
        EXPECT_EQ(QSize(321, 203), back.size());
        // the size of the widget when none is asked for
        view.exportPicture(folder.file(c.file), c.format);
        // The second export goes to the same path, so the new size also proves that the earlier
        // file was replaced.
        EXPECT_EQ(QSize(400, 300), c.read(fileBytes(folder.file(c.file))).size());
        // the chart is drawn: lines, labels and background
        EXPECT_GE(distinctColours(back), 2u);
        // a file that cannot be written throws and leaves nothing behind
        const std::string missing = folder.file(std::string("no/such/") + c.file);
        EXPECT_THROW(view.exportPicture(missing, c.format), ZBL::Exception);
        EXPECT_FALSE(std::filesystem::exists(missing));
    }
}
