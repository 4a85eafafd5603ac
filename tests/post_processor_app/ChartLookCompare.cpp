// Compares the look of two pictures of one chart drawn by different windows
// (sizes may differ): each key colour of the chart (given as RRGGBB) that
// the reference picture shows must also be shown by the other picture, on
// at least a third as many pixels.
// Usage: chart_look_compare <reference.png> <picture.png> <RRGGBB>...
// Exits 0 when the looks agree, 1 with a message naming each colour missed,
// 2 on a picture that cannot be read or bad arguments.

#include <cstdio>
#include <cstdlib>
#include <string>

#include <QColor>
#include <QImage>
#include <QString>

namespace {

const int tolerance = 10;   // per channel, for antialiased edges and gradient steps

long countNear(const QImage & image, QRgb colour) {
    long count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb * line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (std::abs(qRed(line[x]) - qRed(colour)) <= tolerance
                && std::abs(qGreen(line[x]) - qGreen(colour)) <= tolerance
                && std::abs(qBlue(line[x]) - qBlue(colour)) <= tolerance)
                ++count;
    }
    return count;
}

} // namespace

int main(int argc, char ** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: chart_look_compare <reference.png> <picture.png> <RRGGBB>...\n");
        return 2;
    }
    const QImage reference = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
    const QImage picture = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
    for (int i = 1; i <= 2; ++i)
        if ((i == 1 ? reference : picture).isNull()) {
            std::fprintf(stderr, "cannot read the picture '%s'\n", argv[i]);
            return 2;
        }
    bool same = true;
    for (int i = 3; i < argc; ++i) {
        const QColor colour(QString("#") + argv[i]);
        if (!colour.isValid()) {
            std::fprintf(stderr, "not a colour: '%s'\n", argv[i]);
            return 2;
        }
        const long expected = countNear(reference, colour.rgb());
        const long found = countNear(picture, colour.rgb());
        std::printf("#%s: %ld pixels in the reference, %ld in the picture\n", argv[i], expected, found);
        if (expected == 0) {
            std::fprintf(stderr, "the reference does not show #%s\n", argv[i]);
            same = false;
        }
        else if (3 * found < expected) {
            std::fprintf(stderr, "the picture misses #%s\n", argv[i]);
            same = false;
        }
    }
    return same ? 0 : 1;
}
