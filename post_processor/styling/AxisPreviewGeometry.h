#ifndef POST_PROCESSOR_STYLING_AXISPREVIEWGEOMETRY_H
#define POST_PROCESSOR_STYLING_AXISPREVIEWGEOMETRY_H

#include <vector>

/*! The lines of the axis dialog's preview: a horizontal axis across a
    picture with its two major (outer) ticks at the ends, inner ticks at the
    same places and eight minor ticks between them. */
class AxisPreviewGeometry {
public:
    enum Element { AxisLine = 0, MajorTick, InnerTick, MinorTick };

    struct Line {
        Element element;
        int     x1, y1, x2, y2;
    };

    /*! The lines for a picture of \a width x \a height pixels whose left
        edge is \a left, an axis pen \a axisWidth pixels wide and the three
        tick lengths, in drawing order: axis line, two major ticks, two
        inner ticks, eight minor ticks. */
    static std::vector<Line> Lines(int left, int width, int height, int axisWidth, int outerLength,
                                   int innerLength, int minorLength);
};

#endif // POST_PROCESSOR_STYLING_AXISPREVIEWGEOMETRY_H
