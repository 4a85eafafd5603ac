#ifndef MODEL_MORELEMENT_H
#define MODEL_MORELEMENT_H

#include <vector>

#include "base/Point2D.h"

namespace MORVENA {

class MorSide;
class MaterialDescription;
class MorInitialCond;
class MorFieldCond;
class MorBoundaryCond;

/*! One element of a calculation: a grid cell that carries a material.

    The inherited x and y hold the element's column (from the left) and row
    (from the top). Lengths are in metres; xCenter is measured from the left
    edge of the grid and yCenter from its bottom edge.

    The calculation setup fills the record; the solver owns the vector of
    elements and nothing here owns what it points to: the side pointers point
    into the calculation's side vector, the material into its list of used
    materials, the conditions into its lists of used conditions. Copying is
    member-wise (pointers are copied, not followed).
*/
class MorElement : public ZBL::point2D<int> {
public:
    /*! Grid indices, number and radiation partners -1, every pointer null,
        every real value -1, no conditions. */
    MorElement();

    /*! The element across the left side (that side's element1), null when
        the element has no left side or nothing lies across it. */
    MorElement * leftNeighbour() const;
    /*! The element across the right side (that side's element2), or null. */
    MorElement * rightNeighbour() const;
    /*! The element across the top side (that side's element1), or null. */
    MorElement * topNeighbour() const;

    int                             number;                 ///< Index of the element in the calculation's element vector.
    int                             radiationPartnerLeft;   ///< Number of the long-wave radiation partner to the left, -1 for none.
    int                             radiationPartnerRight;  ///< The same to the right.
    int                             radiationPartnerTop;    ///< The same upwards.
    int                             radiationPartnerBottom; ///< The same downwards.
    MorSide *                       leftSide;               ///< Side on the left edge, or null.
    MorSide *                       rightSide;              ///< Side on the right edge, or null.
    MorSide *                       topSide;                ///< Side on the top edge, or null.
    MorSide *                       bottomSide;             ///< Side on the bottom edge, or null.
    MaterialDescription *           material;               ///< The element's material, an entry of the used-material list.
    double                          dx;                     ///< Width, m.
    double                          dy;                     ///< Height, m.
    double                          dz;                     ///< Thickness, m.
    double                          xCenter;                ///< x of the centre, m.
    double                          yCenter;                ///< y of the centre, m.
    double                          volume;                 ///< Volume, m3.
    std::vector<MorInitialCond *>   initialConds;           ///< Initial conditions covering the element (not owned).
    std::vector<MorFieldCond *>     fieldConds;             ///< Field conditions acting on the element (not owned).
    std::vector<MorBoundaryCond *>  boundaryConds;          ///< Boundary conditions assigned over the element (not owned).
};

} // namespace MORVENA

#endif // MODEL_MORELEMENT_H
