#ifndef TESTS_GUI_PICTURECONTENT_H
#define TESTS_GUI_PICTURECONTENT_H

// What a picture of a window must show, checked on the written file: not
// one colour all over, a least number of distinct colours, given colours
// present (a material's colour in the construction, a type colour in a
// list). A failed check throws std::runtime_error naming the file, so that
// a picture program ends as a failure.

#include <cstdlib>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>
#include <QString>

namespace picture_content {

/*! The picture of \a path; throws when it cannot be read. */
inline QImage load(const std::string & path) {
    QImage image(QString::fromStdString(path));
    if (image.isNull())
        throw std::runtime_error("cannot read the picture " + path);
    return image.convertToFormat(QImage::Format_RGB32);
}

/*! The number of distinct colours of \a image. */
inline int distinctColours(const QImage & image) {
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb * line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        colours.insert(line, line + image.width());
    }
    return static_cast<int>(colours.size());
}

/*! Whether \a image holds a pixel of \a colour (each channel within
    \a tolerance). */
inline bool hasColour(const QImage & image, const QColor & colour, int tolerance = 2) {
    for (int y = 0; y < image.height(); ++y) {
        const QRgb * line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (std::abs(qRed(line[x]) - colour.red()) <= tolerance
                && std::abs(qGreen(line[x]) - colour.green()) <= tolerance
                && std::abs(qBlue(line[x]) - colour.blue()) <= tolerance)
                return true;
    }
    return false;
}

/*! The picture of \a path is no blank: at least \a colours distinct
    colours (a window with text, frames and a background has far more than
    a few). Throws otherwise. */
inline void requireContent(const std::string & path, int colours = 8) {
    const QImage image = load(path);
    const int n = distinctColours(image);
    if (n < colours)
        throw std::runtime_error(path + " shows " + std::to_string(n) + " colours, expected at least "
                                 + std::to_string(colours));
}

/*! The picture of \a path shows every colour of \a colours; \a what names
    them in the failure ("the material colours"). */
inline void requireColours(const std::string & path, const std::vector<QColor> & colours, const std::string & what) {
    const QImage image = load(path);
    for (const QColor & c : colours)
        if (!hasColour(image, c))
            throw std::runtime_error(path + " lacks " + c.name().toStdString() + " of " + what);
}

} // namespace picture_content

#endif // TESTS_GUI_PICTURECONTENT_H
