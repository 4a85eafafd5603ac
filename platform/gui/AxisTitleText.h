#pragma once
// The text of an axis title turned by its angle: how much room it takes
// across its axis and where and how it is drawn. Flat and 3D views share it.

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QPolygonF>
#include <QSizeF>
#include <QString>

class QPainter;

namespace PLATFORM {

struct ChartAxis;

/*! An axis title's text in a given font, turned anticlockwise by the axis'
    title angle about the middle of its band. */
class AxisTitleText {
public:
    /*! The title of \a axis drawn in \a font (the axis' title font, or that
        font zoomed by a 3D view). */
    AxisTitleText(const ChartAxis & axis, const QFont & font);

    bool empty() const { return m_text.isEmpty(); }
    /*! The text's size, level (lines of it one under the other). */
    QSizeF size() const { return m_size; }
    /*! The room across the axis that the title takes: the axis' fixed
        title size, else the extent of the turned text across an axis that
        runs horizontally (\a horizontal) or vertically; 0 without a title. */
    int room(bool horizontal) const;
    /*! The outline of the turned text centred on \a centre. */
    QPolygonF outline(const QPointF & centre) const;
    /*! Draws the turned text centred on \a centre in the title's font and
        colour; \a painter is left as it was. */
    void draw(QPainter & painter, const QPointF & centre) const;

private:
    QString m_text;
    QFont   m_font;
    QSizeF  m_size;
    int     m_angle;
    int     m_fixedSize;
    QColor  m_color;
};

} // namespace PLATFORM
