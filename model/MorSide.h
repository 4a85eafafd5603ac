#ifndef MODEL_MORSIDE_H
#define MODEL_MORSIDE_H

#include <vector>

#include "base/Point2D.h"

namespace MORVENA {

class MorElement;
class MorBoundaryCond;
class MorContactCond;

/*! One side of a calculation: a cell edge across which the balance
    equations exchange fluxes, between two elements or between an element
    and the outside.

    The inherited x and y hold the side's grid position: a horizontal side
    (on a horizontal grid line, between an upper and a lower cell) has the
    column in x and the index of its grid line in y (0 = top edge of the
    grid); a vertical side has the index of its vertical grid line in x
    (0 = left edge) and the row in y.

    Coordinates are in metres, x from the left edge of the grid and y from
    its bottom edge. The calculation setup fills the record; the solver owns
    the vector of sides and nothing here owns what it points to. Copying is
    member-wise (pointers are copied, not followed).
*/
class MorSide : public ZBL::point2D<int> {
public:
    /*! Grid indices and number -1, not horizontal, no elements, every real
        value -1, no conditions. */
    MorSide();

    int                             number;         ///< Index of the side in the calculation's side vector.
    bool                            horizontal;     ///< True for a side on a horizontal grid line.
    MorElement *                    element1;       ///< Element above (horizontal side) or left of it (vertical side); may be null.
    MorElement *                    element2;       ///< Element below (horizontal side) or right of it (vertical side); may be null.
    double                          xCoord;         ///< x of the side centre, m.
    double                          yCoord;         ///< y of the side centre, m.
    double                          weight1;        ///< d1/(d1+d2) for an inner side, else -1.
    double                          weight2;        ///< d2/(d1+d2) for an inner side, else -1.
    double                          inverseDistance;///< Inverse distance between the centres (inner side) or 1/d (boundary side), 1/m.
    double                          area;           ///< Area of the side, m2.
    std::vector<MorBoundaryCond *>  boundaryConds;  ///< Boundary conditions of the side (not owned).
    std::vector<MorContactCond *>   contactConds;   ///< Contact conditions of the side (not owned).
};

} // namespace MORVENA

#endif // MODEL_MORSIDE_H
