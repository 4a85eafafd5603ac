// Compares the look of two pictures of one chart drawn by different windows
// (sizes may differ): each key colour of the chart (given as RRGGBB) that
// the reference picture shows must also be shown by the other picture, on
// at least a third as many pixels; and each marked patch of the reference
// (a file of lines "<name> <x> <y> <width> <height>") must be found, with
// the same pixels, somewhere in the other picture.
// Usage: chart_look_compare <reference.png> <picture.png> [--patches=<file>] <RRGGBB>...
// Exits 0 when the looks agree, 1 with a message naming each colour missed,
// 2 on a picture that cannot be read or bad arguments.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

namespace {

const int tolerance = 10;   // per channel, for antialiased edges and gradient steps

bool near(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

long countNear(const QImage & image, QRgb colour) {
    long count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb * line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (near(line[x], colour))
                ++count;
    }
    return count;
}

/*! True when \a patch shows in \a image at some place. */
bool contains(const QImage & image, const QImage & patch) {
    for (int top = 0; top + patch.height() <= image.height(); ++top)
        for (int left = 0; left + patch.width() <= image.width(); ++left) {
            bool same = true;
            for (int y = 0; same && y < patch.height(); ++y)
                for (int x = 0; same && x < patch.width(); ++x)
                    same = near(image.pixel(left + x, top + y), patch.pixel(x, y));
            if (same)
                return true;
        }
    return false;
}

} // namespace

int main(int argc, char ** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: chart_look_compare <reference.png> <picture.png> [--patches=<file>] <RRGGBB>...\n");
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
    int first = 3;
    const std::string patchOption = "--patches=";
    if (argc > 3 && std::string(argv[3]).compare(0, patchOption.size(), patchOption) == 0) {
        first = 4;
        const std::string file = std::string(argv[3]).substr(patchOption.size());
        std::ifstream patches(file);
        if (!patches) {
            std::fprintf(stderr, "cannot read the patches '%s'\n", file.c_str());
            return 2;
        }
        std::string name;
        int x = 0, y = 0, width = 0, height = 0;
        int count = 0;
        while (patches >> name >> x >> y >> width >> height) {
            const QRect place(x, y, width, height);
            if (width <= 0 || height <= 0 || !reference.rect().contains(place)) {
                std::fprintf(stderr, "the patch '%s' lies outside the reference\n", name.c_str());
                return 2;
            }
            ++count;
            const bool found = contains(picture, reference.copy(place));
            std::printf("patch %s: %s\n", name.c_str(), found ? "found" : "missing");
            if (!found) {
                std::fprintf(stderr, "the picture does not show the reference's %s\n", name.c_str());
                same = false;
            }
        }
        if (count == 0 || !patches.eof()) {
            std::fprintf(stderr, "bad patches in '%s'\n", file.c_str());
            return 2;
        }
    }
    for (int i = first; i < argc; ++i) {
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
