#ifndef POST_PROCESSOR_CHART_WINDOW_BACKGROUNDPICTURE_H
#define POST_PROCESSOR_CHART_WINDOW_BACKGROUNDPICTURE_H

#include <string>

#include <QByteArray>
#include <QImage>

/*! Reads the picture of a chart background from a file: every format Qt
    reads, and the enhanced (".emf") and placeable (".wmf") metafiles that
    hold one bitmap, as the chart window writes them. Other metafiles would
    need a vector renderer and are refused. */
class BackgroundPicture {
public:
    /*! The picture of \a path (UTF-8); a null picture with the reason in
        \a error when it cannot be read. */
    static QImage Load(const std::string & path, std::string & error);
    /*! The bitmap of a one-bitmap metafile; null when \a bytes are no such
        metafile (anything outside its records is refused, nothing is read
        past the end). */
    static QImage FromMetafile(const QByteArray & bytes);
    /*! Text of a refused metafile. */
    static const char * const UnsupportedMetafileText;
};

#endif // POST_PROCESSOR_CHART_WINDOW_BACKGROUNDPICTURE_H
