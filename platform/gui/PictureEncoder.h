#ifndef PLATFORM_GUI_PICTUREENCODER_H
#define PLATFORM_GUI_PICTUREENCODER_H

#include <QByteArray>
#include <QImage>

namespace PLATFORM {

/*! The picture files the chart window writes beside the ones Qt writes
    itself: GIF through giflib (colours reduced to at most 256), PCX as
    24-bit run-length encoded planes, and the two Windows metafiles, each
    holding the picture as one device-independent bitmap record (an
    enhanced metafile with a stretch record, a placeable Windows metafile
    with a stretch record at 96 units per inch). Every function answers the
    file's bytes; an empty answer means the picture could not be encoded
    (a null picture, or one too large for the format). */
class PictureEncoder {
public:
    static QByteArray gif(const QImage & picture);
    static QByteArray pcx(const QImage & picture);
    static QByteArray emf(const QImage & picture);
    static QByteArray wmf(const QImage & picture);
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_PICTUREENCODER_H
