#ifndef POST_PROCESSOR_CHART_MODEL_CHARTBRUSHWRAPPER_H
#define POST_PROCESSOR_CHART_MODEL_CHARTBRUSHWRAPPER_H

#include <memory>

#include <QImage>

#include "platform/gui/ChartStyles.h"

/*! A copy of a chart brush's values with its own copies of image and bitmap. */
class ChartBrushWrapper {
public:
    /*! The values of \a brush (the image always copied, the bitmap when the
        brush has one); for none black on white, solid, no pictures. */
    explicit ChartBrushWrapper(const PLATFORM::ChartBrush * brush = nullptr);
    ChartBrushWrapper(const ChartBrushWrapper & other);
    ChartBrushWrapper & operator=(ChartBrushWrapper other);
    void swap(ChartBrushWrapper & other);
    /*! Sets Color, BackColor, Image, Bitmap and Style; nothing for none. */
    void apply(PLATFORM::ChartBrush * brush) const;

    /*! Replaces the held copies; null deletes them. */
    void setImage(const QImage * image);
    void setBitmap(const QImage * bitmap);
    const QImage * image() const { return m_image.get(); }
    const QImage * bitmap() const { return m_bitmap.get(); }

    PLATFORM::TColor    color = PLATFORM::clBlack;
    PLATFORM::TColor    backColor = PLATFORM::clWhite;
    int                 style = PLATFORM::bsSolid;

private:
    std::unique_ptr<QImage> m_image;
    std::unique_ptr<QImage> m_bitmap;
};

#endif // POST_PROCESSOR_CHART_MODEL_CHARTBRUSHWRAPPER_H
