#ifndef RESULTS_ELEMENTS4D_H
#define RESULTS_ELEMENTS4D_H

#include <map>

#include "base/Point2D.h"

namespace DATAIO {
class DataIO;
class GeoFile;
}

namespace EM {

/*! A grid position of a plane: first and second grid index. */
typedef ZBL::point2D<unsigned int> Coordinate2D;

/*! The grid directions along which a result's elements extend, from the
    grid index ranges that DataIO::determineDataFormat() set:
    0 none (or a missing input), 1 x, 2 y, 3 z, 4 x and y, 5 x and z,
    6 y and z, 7 all three. Without \a geometry the result's embedded
    geometry takes its place; with neither the kind is 0. */
int gridDimensionKind(const DATAIO::GeoFile * geometry, const DATAIO::DataIO * result);

/*! Maps the grid positions of a plane to the positions of their elements'
    values within a time point's values, for results whose elements extend
    along two directions (kinds 4, 5 and 6): kind 4 keys (i, j), kind 5
    (i, k), kind 6 (j, k). Grid indices are absolute indices of the
    geometry's grid. */
class Elements4D : public std::map<Coordinate2D, int> {
public:
    /*! Fills the (empty) map from \a result's element list and the element
        table of \a geometry (the result's embedded geometry when null).
        The first element at a grid position wins. An element number
        outside the element table, or an element whose grid indices lie
        outside the geometry's grid, is skipped with an error message (none
        without \a report); the result is then false. Other kinds leave the
        map empty. */
    bool build(const DATAIO::GeoFile * geometry, const DATAIO::DataIO & result, bool report = true);

    /*! The value position stored for (a, b); -1 when none. */
    int valuePosition(unsigned int a, unsigned int b) const;
};

} // namespace EM

#endif // RESULTS_ELEMENTS4D_H
