#ifndef TESTS_SOLVER_SIDELINKS_H
#define TESTS_SOLVER_SIDELINKS_H

// The links of a side of a hand-built test grid, as the calculation setup
// sets them.

#include "model/MorElement.h"
#include "model/MorSide.h"

namespace test_support {

/*! Sets the weights and the inverse distance of \a s from the extents of
    its elements (element1 left of or above element2, either may be null)
    normal to it, and points the elements' side links at it. */
inline void linkSide(MORVENA::MorSide & s) {
    MORVENA::MorElement * e1 = s.element1;
    MORVENA::MorElement * e2 = s.element2;
    const bool horizontal = s.horizontal;
    const double d1 = e1 == nullptr ? 0 : (horizontal ? e1->dy : e1->dx);
    const double d2 = e2 == nullptr ? 0 : (horizontal ? e2->dy : e2->dx);
    if (e1 != nullptr && e2 != nullptr) {
        s.weight1 = d1 / (d1 + d2);
        s.weight2 = d2 / (d1 + d2);
        s.inverseDistance = 2 / (d1 + d2);
    }
    else
        s.inverseDistance = 1 / (d1 + d2);
    if (e1 != nullptr)
        (horizontal ? e1->bottomSide : e1->rightSide) = &s;
    if (e2 != nullptr)
        (horizontal ? e2->topSide : e2->leftSide) = &s;
}

} // namespace test_support

#endif // TESTS_SOLVER_SIDELINKS_H
