#ifndef GUI_SIDERULES_H
#define GUI_SIDERULES_H

#include <bitset>

#include "base/Rectangle.h"
#include "model/MorSelection.h"

namespace MORVENA {

class ConstructionGrid;

/*! The sides of elements as the assignments of boundary and contact
    conditions and flux outputs see them. A side is a boundary side when it
    lies on the outer edge of the grid or when exactly one of the element
    and its neighbour across the side has a material; otherwise it is an
    inner side. */
class SideRules {
public:
    typedef std::bitset<MorSelection::NUM_L> Sides;

    /*! What is assigned to sides. */
    enum Kind {
        BOUNDARY_CONDITION = 0,
        CONTACT_CONDITION = 1,
        FLUX_OUTPUT = 2
    };

    /*! The proposed sides of a selection; \a decided when the boundary
        condition of a one-row or one-column construction needs no dialog. */
    struct Proposal {
        Sides   sides;
        bool    decided = false;
    };

    static bool isBoundarySide(const ConstructionGrid & grid, int column, int row, MorSelection::location_t side);

    /*! The sides proposed for \a rect: on a one-row (one-column)
        construction the left (top) side when the selection starts at the
        first and does not reach the last element, the right (bottom) side
        in the opposite case, which a boundary condition takes without
        asking; on other grids every side of the rectangle's elements with
        material that faces no material or the grid's edge, without the
        long sides of a one-column or one-row rectangle. */
    static Proposal propose(const ConstructionGrid & grid, const ZBL::rectangle<int> & rect, Kind kind);

    /*! The range of a boundary condition on \a sides: the edge of the
        rectangle for one side, the rectangle otherwise. */
    static ZBL::rectangle<int> boundaryRange(const ZBL::rectangle<int> & rect, const Sides & sides);

    /*! True when at least one side of \a sides of an element of \a range is
        a boundary side. */
    static bool anyBoundarySide(const ConstructionGrid & grid, const ZBL::rectangle<int> & range, const Sides & sides);

    /*! The side choice text of a kind. */
    static const char * infoText(Kind kind);
};

} // namespace MORVENA

#endif // GUI_SIDERULES_H
