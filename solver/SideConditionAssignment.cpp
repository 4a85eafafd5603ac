/*
 * Attaches the boundary and contact conditions of the project's assignments to the candidate
 * sides, and boundary conditions also to elements. Each assignment is matched to its condition by
 * name, and a pointer to that condition is appended to the sides on the chosen edges of its cell
 * range. The sides must be laid out before, and the condition vectors must not reallocate
 * afterwards.
 */
#include "solver/SideConditionAssignment.h"

#include <string>

#include "base/Exception.h"

#include "solver/ElementAssignment.h"

using namespace MORVENA;

namespace MORVENA_SOLVER_LIB {

namespace {

/*! Calls \a f(side) for every side of the edges of \a a that its location
    set names: TOP, BOTTOM, LEFT, RIGHT in this order. */
template <typename Function>
void forEachEdgeSide(const MorSelection & a, SideMatrices & sides, Function f) {
    const ZBL::rectangle<int> & r = a.range;
    auto at = [](simple_matrix<MorSide> & m, int i, int j) -> MorSide & {
        return m.at(static_cast<unsigned int>(i), static_cast<unsigned int>(j));
    };
    if (a.location.test(MorSelection::TOP))
        for (int col = r.left; col <= r.right; ++col)
            f(at(sides.horizontalSides, col, r.top));
    if (a.location.test(MorSelection::BOTTOM))
        for (int col = r.left; col <= r.right; ++col)
            f(at(sides.horizontalSides, col, r.bottom + 1));
    if (a.location.test(MorSelection::LEFT))
        for (int row = r.top; row <= r.bottom; ++row)
            f(at(sides.verticalSides, r.left, row));
    if (a.location.test(MorSelection::RIGHT))
        for (int row = r.top; row <= r.bottom; ++row)
            f(at(sides.verticalSides, r.right + 1, row));
}

} // namespace


void assign_bc(const std::vector<MorSelection> & assignments, std::vector<MorBoundaryCond> & boundaryConds,
               const simple_matrix<int> & elementIndexMatrix, std::vector<MorElement> & elements,
               SideMatrices & sides)
{
    for (const MorSelection & a : assignments) {
        if (a.type != MorSelection::BOUNDARYCOND)
            continue;
        MorBoundaryCond * bc = find_by_name(boundaryConds, a.name);
        if (bc == nullptr)
            throw ZBL::Exception("Boundary condition '" + a.name + "' is not defined!", "[assign_bc]");
        // Conditions are appended, so a side reached by several assignments carries them in
        // assignment order.
        forEachEdgeSide(a, sides, [bc](MorSide & s) { s.boundaryConds.push_back(bc); });
        for_each_element_in_range(a, elementIndexMatrix, [&](int n) {
            MorElement & e = elements[static_cast<std::size_t>(n)];
            e.boundaryConds.push_back(bc);
            // Numbers and volume add up over all assignments of the condition and are not reset
            // here.
            bc->elementNumbers.push_back(static_cast<unsigned int>(n));
            bc->totalVolume += e.volume;
        });
    }
}


void assign_kc(const std::vector<MorSelection> & assignments, std::vector<MorContactCond> & contactConds,
               SideMatrices & sides)
{
    for (const MorSelection & a : assignments) {
        if (a.type != MorSelection::CONTACTCOND)
            continue;
        MorContactCond * kc = find_by_name(contactConds, a.name);
        if (kc == nullptr)
            throw ZBL::Exception("Contact condition '" + a.name + "' is not defined!", "[assign_kc]  ");
        // Order matters here: collect_contact_parameters() lets the last condition of a side win.
        forEachEdgeSide(a, sides, [kc](MorSide & s) { s.contactConds.push_back(kc); });
    }
}

} // namespace MORVENA_SOLVER_LIB
