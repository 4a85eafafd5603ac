#ifndef POST_PROCESSOR_CHART_MODEL_TMETAFILEWRAPPER_H
#define POST_PROCESSOR_CHART_MODEL_TMETAFILEWRAPPER_H

#include <istream>
#include <ostream>

#include <QImage>

/*! The last rendering of a text object. The picture is a cache that is
    made again at every paint, so it is not stored: SaveToStream() writes
    nothing. Records of older installations may hold an enhanced metafile
    there; LoadFromStream() recognises it by its header and steps over it. */
class TMetaFileWrapper {
public:
    int Width() const { return m_picture.width(); }
    int Height() const { return m_picture.height(); }
    /*! A fresh white picture of the size (empty for a size of 0). */
    void SetSize(int width, int height);

    /*! Returns the bytes written: always 0. */
    int SaveToStream(std::ostream & stream) const;
    /*! When an enhanced metafile starts at the position (more than 108
        bytes left, record type 1, signature " EMF" at byte 40, its length
        at byte 48 within the bytes left), steps over it and returns its
        length; otherwise the position stays and the result is 0. The
        picture is empty afterwards in either case. */
    int LoadFromStream(std::istream & stream);

    QImage & picture() { return m_picture; }
    const QImage & picture() const { return m_picture; }

private:
    QImage m_picture;
};

#endif // POST_PROCESSOR_CHART_MODEL_TMETAFILEWRAPPER_H
