#ifndef PLATFORM_GUI_CONTOURGEOMETRY_H
#define PLATFORM_GUI_CONTOURGEOMETRY_H

#include <utility>
#include <vector>

namespace PLATFORM {

/*! The pieces of filled contours and level lines in a triangle of a field
    whose value varies linearly between the corners. */
class ContourGeometry {
public:
    /*! A corner: position and value. */
    struct Corner {
        double x = 0.0;
        double y = 0.0;
        double v = 0.0;
    };

    /*! The part of the convex polygon where lo <= v <= hi (empty when none). */
    static std::vector<Corner> clipToBand(const std::vector<Corner> & polygon, double lo, double hi);
    /*! The line where v = level crosses the triangle; false when it does
        not (or only touches a corner). */
    static bool levelLine(const Corner triangle[3], double level, Corner & a, Corner & b);
    /*! Joins level-line pieces that share end points (exactly, as the
        pieces of triangles sharing an edge do) into lines: each connected
        run of pieces once, from one end to the other; a closed line ends
        where it starts. */
    static std::vector<std::vector<Corner>> chain(const std::vector<std::pair<Corner, Corner>> & segments);
    /*! Area of a polygon (positive, any orientation). */
    static double area(const std::vector<Corner> & polygon);
};

} // namespace PLATFORM

#endif // PLATFORM_GUI_CONTOURGEOMETRY_H
