#ifndef POST_PROCESSOR_STYLING_CHARTOVERVIEWLAYOUT_H
#define POST_PROCESSOR_STYLING_CHARTOVERVIEWLAYOUT_H

#include <vector>

#include <QRect>
#include <QSize>

/*! The chart overview without widgets: places the pictures of the charts
    in rows, finds the picture under a point and exchanges two pictures
    when one is dragged onto another. Positions are counted in the current
    order; order() tells for every position the index its chart had at
    the start. */
class ChartOverviewLayout {
public:
    /*! Starts over with pictures of the given sizes, in their own order. */
    void setPictures(const std::vector<QSize> & sizes);
    std::size_t count() const { return m_sizes.size(); }

    void setChartsPerLine(int n);
    int chartsPerLine() const { return m_chartsPerLine; }
    int horizontalGap() const { return m_horizontalGap; }
    int verticalGap() const { return m_verticalGap; }

    /*! Sizes the pictures for a paint area \a paintWidth pixels wide and
        places them; returns the height of all rows. */
    int layout(int paintWidth);
    int pictureWidth() const { return m_pictureWidth; }
    int pictureHeight() const { return m_pictureHeight; }
    int rows() const { return m_rows; }
    int totalHeight() const { return m_totalHeight; }
    double scale() const { return m_scale; }
    /*! The frame of picture \a position (its picture is drawn one pixel
        inside it). */
    QRect frame(std::size_t position) const { return m_frames[position]; }
    /*! Where picture \a position is drawn, for hit tests too. */
    QRect pictureRect(std::size_t position) const { return m_frames[position].adjusted(1, 1, -1, -1); }

    /*! The last picture whose rectangle holds \a p, borders included; -1 none. */
    int hit(const QPoint & p) const;

    /*! A mouse press: picks the picture under \a p (-1 none); returns
        whether one was hit. */
    bool press(const QPoint & p);
    /*! A mouse release: when a picture was picked, picks the one under \a p
        and exchanges the two; returns whether the pictures were exchanged
        (a release on the picked picture itself counts). */
    bool release(const QPoint & p);
    int picked() const { return m_picked; }

    /*! The index at opening of the chart at every position. */
    const std::vector<int> & order() const { return m_order; }
    /*! Whether the order differs from the one at opening. */
    bool reordered() const;

private:
    std::vector<QSize>  m_sizes;            ///< per position
    std::vector<int>    m_order;
    std::vector<QRect>  m_frames;
    int     m_chartsPerLine = 2;
    int     m_horizontalGap = 0;
    int     m_verticalGap = 20;             ///< the caption is written there
    int     m_pictureWidth = 10;
    int     m_pictureHeight = 10;
    int     m_rows = 0;
    int     m_totalHeight = 0;
    int     m_picked = -1;
    double  m_scale = 1.0;
};

#endif // POST_PROCESSOR_STYLING_CHARTOVERVIEWLAYOUT_H
