/*
 * Decides which sides of a cell selection an assignment can go to, using only the grid's size and
 * whether its cells have a material. The test of a single side is the base: the proposal collects
 * the sides that pass it, and a later check asks whether a chosen set of sides contains one that
 * passes. The range for a boundary condition is then cut down from the selection by the chosen
 * sides. Nothing is stored between calls.
 */
#include "gui/construction/SideRules.h"

#include "gui/construction/ConstructionGrid.h"

namespace MORVENA {

bool SideRules::isBoundarySide(const ConstructionGrid & grid, int c, int r, MorSelection::location_t side) {
    int nc = c;
    int nr = r;
    switch (side) {
        case MorSelection::LEFT: --nc; break;
        case MorSelection::RIGHT: ++nc; break;
        case MorSelection::TOP: --nr; break;
        case MorSelection::BOTTOM: ++nr; break;
        default: return false;
    }
    // This test must come first, because the neighbour's material may only be asked for inside the
    // grid. On the grid's edge the element's own material does not matter.
    if (!grid.inGrid(nc, nr))
        return true;
    // Two materials or two empty cells give an inner side, even when the two materials differ.
    return (grid.material(c, r) != nullptr) != (grid.material(nc, nr) != nullptr);
}

SideRules::Proposal SideRules::propose(const ConstructionGrid & grid, const ZBL::rectangle<int> & rect, Kind kind) {
    Proposal p;
    const int columns = static_cast<int>(grid.columns());
    const int rows = static_cast<int>(grid.rows());
    // A construction of one row (column): the side at the end the selection
    // touches, when it touches only one.
    const auto alongLine = [&](int first, int last, int count, MorSelection::location_t start,
                               MorSelection::location_t end) {
        // With 5 columns, the selection 0 to 1 gives the start side and 3 to 4 the end side. Both
        // 0 to 4 and 2 to 3 propose nothing and stay undecided.
        if (first == 0 && last != count - 1)
            p.sides.set(start);
        else if (first != 0 && last == count - 1)
            p.sides.set(end);
        else
            return;
        p.decided = kind == BOUNDARY_CONDITION;
    };
    if (rows == 1 && columns > 1) {
        alongLine(rect.left, rect.right, columns, MorSelection::LEFT, MorSelection::RIGHT);
        return p;
    }
    if (columns == 1 && rows > 1) {
        alongLine(rect.top, rect.bottom, rows, MorSelection::TOP, MorSelection::BOTTOM);
        return p;
    }
    for (int c = rect.left; c <= rect.right; ++c)
        for (int r = rect.top; r <= rect.bottom; ++r) {
            // Empty cells propose nothing themselves; the side towards them comes from the
            // neighbour that has a material.
            if (grid.material(c, r) == nullptr)
                continue;
            for (MorSelection::location_t side : { MorSelection::LEFT, MorSelection::RIGHT, MorSelection::TOP,
                                                   MorSelection::BOTTOM })
                if (isBoundarySide(grid, c, r, side))
                    p.sides.set(side);
        }
    // A single cell meets neither this condition nor the next one and keeps all its proposed
    // sides.
    if (rect.left == rect.right && rect.bottom > rect.top) {
        p.sides.reset(MorSelection::TOP);
        p.sides.reset(MorSelection::BOTTOM);
    }
    if (rect.top == rect.bottom && rect.right > rect.left) {
        p.sides.reset(MorSelection::LEFT);
        p.sides.reset(MorSelection::RIGHT);
    }
    return p;
}

ZBL::rectangle<int> SideRules::boundaryRange(const ZBL::rectangle<int> & rect, const Sides & sides) {
    // Several sides cannot be reduced to one edge, so the selection stays whole. For columns 2 to
    // 5 and rows 1 to 3, LEFT alone gives column 2, rows 1 to 3.
    if (sides.count() != 1)
        return rect;
    if (sides.test(MorSelection::LEFT))
        return ZBL::rectangle<int>(rect.left, rect.top, rect.left, rect.bottom);
    if (sides.test(MorSelection::RIGHT))
        return ZBL::rectangle<int>(rect.right, rect.top, rect.right, rect.bottom);
    if (sides.test(MorSelection::TOP))
        return ZBL::rectangle<int>(rect.left, rect.top, rect.right, rect.top);
    if (sides.test(MorSelection::BOTTOM))
        return ZBL::rectangle<int>(rect.left, rect.bottom, rect.right, rect.bottom);
    return rect;
}

bool SideRules::anyBoundarySide(const ConstructionGrid & grid, const ZBL::rectangle<int> & range,
                                const Sides & sides)
{
    // Unlike in the proposal, empty cells count here: one beside a cell with material has a
    // boundary side too. An empty side set gives false.
    for (int c = range.left; c <= range.right; ++c)
        for (int r = range.top; r <= range.bottom; ++r)
            for (MorSelection::location_t side : { MorSelection::LEFT, MorSelection::RIGHT, MorSelection::TOP,
                                                   MorSelection::BOTTOM })
                if (sides.test(side) && isBoundarySide(grid, c, r, side))
                    return true;
    return false;
}

const char * SideRules::infoText(Kind kind) {
    switch (kind) {
        case BOUNDARY_CONDITION:
            return "Select the side or the sides where the boundary condition(s) should be assigned to (see help for "
                   "details).";
        case CONTACT_CONDITION:
            return "Select the side or the sides where the contact condition(s) should be assigned to (see help for "
                   "details).";
        default:
            return "Select the side or the sides where the flux output should be assigned to (see help for details).";
    }
}

} // namespace MORVENA
