/*
 * Builds the list of sides over which elements exchange fluxes. A full matrix of candidate sides
 * is laid out first, conditions are attached to it, and the sides that count are then copied into
 * a numbered vector to which the elements are linked. The steps depend on their order: room
 * interfaces replace conditions assigned before, the selection looks at the attached conditions,
 * and links are taken only from the finished vector. Sides, elements and conditions refer to each
 * other by plain pointers into the caller's vectors, so those vectors must not reallocate while
 * the pointers are in use.
 */
#include "solver/SideBuilder.h"

#include "base/Exception.h"
#include "base/FormatString.h"

#include "solver/ElementAssignment.h"
#include "solver/SetupMessages.h"

using namespace MORVENA;

namespace MORVENA_SOLVER_LIB {

namespace {

/*! A heat pipe spreads its heat by the angles its elements' faces subtend at
    the pipe's axis; the axis is found from the elements that have
    neighbours on both sides or only on the left. Where every element of the
    pipe touches the grid's edge or an empty cell on those sides, every
    weight is 0 and the pipe exchanges no heat: the run goes on, but not
    silently. */
void warnOfIdleHeatPipe(const MorBoundaryCond & bc) {
    // A condition without elements has no weights to judge, so it is not reported.
    if (!bc.isHeatPipe() || bc.elementNumbers.empty())
        return;
    double sum = 0;
    for (const auto & w : bc.heatPipe.weights)
        sum += w.second;
    // One positive weight is enough for the pipe to exchange heat, so single elements of weight 0
    // pass without a warning.
    if (sum > 0)
        return;
    // Sent directly at level -1, since setup_warning() would use level 2 and the message could
    // stay hidden at a low verbosity setting.
    ZBL::message(ZBL::FormatString("Heat pipe '%1' exchanges no heat with the construction: the weights of all its "
                                   "%2 elements are 0 (elements at the edge of the grid or beside empty cells do not "
                                   "enclose the pipe).\n")
                     .arg(bc.name).arg(static_cast<unsigned long>(bc.elementNumbers.size())),
                 ZBL::MSG_WARNING, SETUP_FUNC_ID, -1);
}

/*! Pi of the side areas. */
const double PI_AREA = 3.14159265359;

/*! The element of cell (i, j), null for a cell without one. */
MorElement * elementAt(const simple_matrix<int> & m, std::vector<MorElement> & elements, unsigned int i,
                       unsigned int j)
{
    // -1 marks a cell without an element; other values index the elements vector. The returned
    // pointer holds only as long as that vector is not reallocated.
    const int n = m.at(i, j);
    return n == -1 ? nullptr : &elements[static_cast<std::size_t>(n)];
}

/*! Weights and inverse distance of \a s from the extents \a d1 and \a d2 of
    its elements normal to it (those of a missing element are not read). */
void setCoefficients(MorSide & s, double d1, double d2) {
    // Each weight is the element's own share of the combined extent, and the inverse distance is
    // that between the two centres. With d1 = 0.01 and d2 = 0.03, d is 0.04, the weights are 0.25
    // and 0.75, and the inverse distance is 2 / 0.04 = 50, for centres 0.02 apart.
    if (s.element1 != nullptr && s.element2 != nullptr) {
        const double d = d1 + d2;
        if (d == 0)
            throw ZBL::Exception("Invalid element dimensions would cause division by 0!", SETUP_FUNC_ID);
        s.weight1 = d1 / d;
        s.weight2 = d2 / d;
        s.inverseDistance = 2 / d;
    }
    else if (s.element1 != nullptr) {
        s.inverseDistance = 1 / d1;
    }
    else if (s.element2 != nullptr) {
        s.inverseDistance = 1 / d2;
    }
}

} // namespace


void lay_out_sides(const GridGeometry & grid, const simple_matrix<int> & m, std::vector<MorElement> & elements,
                   SideMatrices & sides)
{
    const unsigned int nx = grid.columns();
    const unsigned int ny = grid.rows();
    sides.horizontalSides.clear();
    // There is one more line of sides than rows here, and one more than columns for the vertical
    // sides. A grid of 3 columns and 2 rows gets 3 x 3 horizontal and 4 x 2 vertical candidates.
    sides.horizontalSides.resize(nx, ny + 1);
    sides.verticalSides.clear();
    sides.verticalSides.resize(nx + 1, ny);

    setup_progress("Setting up horizontal sides matrix\n");
    // Row 0 is the top row: y starts at the full height and falls by one row height per line.
    double y = grid.height;
    for (unsigned int j = 0; j <= ny; ++j) {
        double s = 0;
        for (unsigned int i = 0; i < nx; ++i) {
            MorSide & side = sides.horizontalSides.at(i, j);
            side.horizontal = true;
            side.x = static_cast<int>(i);
            side.y = static_cast<int>(j);
            side.xCoord = s + grid.dx[i] / 2;
            side.yCoord = y;
            // element1 is the element above the line and element2 the one below;
            // link_elements_to_sides() relies on this order. The first line has nothing above it
            // and the last nothing below, which the index checks cover.
            side.element1 = j >= 1 ? elementAt(m, elements, i, j - 1) : nullptr;
            side.element2 = j < ny ? elementAt(m, elements, i, j) : nullptr;
            setCoefficients(side, side.element1 ? side.element1->dy : 0, side.element2 ? side.element2->dy : 0);
            s += grid.dx[i];
            // s already includes this column, so it is the outer radius and s - dx the inner one
            // of a ring. With s = 0.2 and dx = 0.1 the area is (0.04 - 0.01) * pi, about 0.0942.
            // Moving the addition below this line would shift every ring inwards.
            side.area = grid.rsym ? (s * s - (s - grid.dx[i]) * (s - grid.dx[i])) * PI_AREA : grid.dz * grid.dx[i];
        }
        // The loop runs one line past the last row, which has no height to subtract.
        if (j < ny)
            y -= grid.dy[j];
    }

    setup_progress("Setting up vertical sides matrix\n");
    y = grid.height;
    for (unsigned int j = 0; j < ny; ++j) {
        // Half the row height is taken off before the row's sides and half after, so that yCoord
        // lies at mid-height.
        y -= grid.dy[j] / 2;
        double s = 0;
        for (unsigned int i = 0; i <= nx; ++i) {
            MorSide & side = sides.verticalSides.at(i, j);
            side.horizontal = false;
            side.x = static_cast<int>(i);
            side.y = static_cast<int>(j);
            side.xCoord = s;
            side.yCoord = y;
            // element1 is the element to the left and element2 the one to the right, again as
            // link_elements_to_sides() expects.
            side.element1 = i >= 1 ? elementAt(m, elements, i - 1, j) : nullptr;
            side.element2 = i < nx ? elementAt(m, elements, i, j) : nullptr;
            setCoefficients(side, side.element1 ? side.element1->dx : 0, side.element2 ? side.element2->dx : 0);
            // In the rotational case the side is a cylinder shell of radius s, so a side on the
            // axis (s = 0) has area 0. Here s is still the position of the line itself, as the
            // column width is added afterwards.
            side.area = grid.rsym ? s * grid.dy[j] * 2 * PI_AREA : grid.dz * grid.dy[j];
            if (i < nx)
                s += grid.dx[i];
        }
        y -= grid.dy[j] / 2;
    }
}


void apply_room_interface(bool leftSide, const std::string & roomBCName, std::vector<MorBoundaryCond> & boundaryConds,
                          SideMatrices & sides)
{
    simple_matrix<MorSide> & vs = sides.verticalSides;
    const unsigned int lines = vs.columns();
    bool replaced = false;
    MorBoundaryCond * roomBC = nullptr;
    for (unsigned int j = 0; j < vs.rows(); ++j) {
        MorSide * edge = nullptr;
        for (unsigned int k = 0; k < lines && edge == nullptr; ++k) {
            MorSide & s = vs.at(leftSide ? k : lines - 1 - k, j);
            if ((leftSide ? s.element2 : s.element1) != nullptr)
                edge = &s;
        }
        if (edge == nullptr)
            continue;   // a row without elements
        // Only the side's own list is emptied; element numbers and volumes that assign_bc()
        // recorded in the removed condition stay.
        if (!edge->boundaryConds.empty()) {
            edge->boundaryConds.clear();
            replaced = true;
        }
        // Looked up at the first row that needs it and reused for the others, so a missing
        // condition throws only if some row has an element.
        if (roomBC == nullptr) {
            roomBC = find_by_name(boundaryConds, roomBCName);
            if (roomBC == nullptr)
                throw ZBL::Exception("BC with ID name '" + roomBCName + "' expected, but not found in vector!",
                                     SETUP_FUNC_ID);
        }
        edge->boundaryConds.push_back(roomBC);
    }
    if (replaced) {
        if (leftSide)
            setup_warning("One or more BC assignments at the left side of the construction were removed and "
                          "replaced with a room interface boundary condition!\n");
        else
            setup_warning("One or more BC assignments at the right side of the construction were removed and "
                          "replacedwith a room interface boundary condition!\n");
    }
}


void select_sides(const SideMatrices & sides, std::vector<MorSide> & finalSides) {
    finalSides.clear();
    auto visit = [&finalSides](const simple_matrix<MorSide> & m) {
        for (unsigned int j = 0; j < m.rows(); ++j) {
            for (unsigned int i = 0; i < m.columns(); ++i) {
                const MorSide & s = m.at(i, j);
                const bool both = s.element1 != nullptr && s.element2 != nullptr;
                const bool one = s.element1 != nullptr || s.element2 != nullptr;
                // An outer side without a boundary condition is dropped.
                if (both || (one && !s.boundaryConds.empty())) {
                    finalSides.push_back(s);
                    // The number equals the index in finalSides, by which
                    // collect_contact_parameters() lines up its rows.
                    finalSides.back().number = static_cast<int>(finalSides.size() - 1);
                }
                else if (!s.contactConds.empty()) {
                    // Reached only by sides that were not taken over, including those with no
                    // element at all.
                    throw ZBL::Exception(ZBL::FormatString("Error while assigning contact condition '%1'. Reason : %2")
                                             .arg(s.contactConds.front()->name)
                                             .arg("On side is at boundary! Contact condition must be between "
                                                  "material layers!"),
                                         SETUP_FUNC_ID);
                }
            }
        }
    };
    // This order fixes the numbering. In a full grid of 3 columns and 2 rows without boundary
    // conditions, the 3 inner horizontal sides get 0 to 2 and the 4 inner vertical ones 3 to 6.
    visit(sides.horizontalSides);
    visit(sides.verticalSides);
}


void collect_contact_parameters(const std::vector<MorSide> & finalSides,
                                std::vector<std::vector<double> > & sideContactParameters)
{
    // Starting from zeros gives sides without a contact condition a full row too; each further
    // condition of a side overwrites all values of the one before.
    sideContactParameters.assign(finalSides.size(), std::vector<double>(MorContactCond::NUM_CP, 0.0));
    for (std::size_t k = 0; k < finalSides.size(); ++k)
        for (const MorContactCond * kc : finalSides[k].contactConds)
            for (int p = 0; p < MorContactCond::NUM_CP; ++p)
                sideContactParameters[k][static_cast<std::size_t>(p)] = kc->para[p].value;
}


void link_elements_to_sides(std::vector<MorSide> & finalSides) {
    // The elements receive addresses inside finalSides, so the vector must be complete by now. A
    // dropped side is not in it and therefore sets no link.
    for (MorSide & s : finalSides) {
        if (s.horizontal) {
            if (s.element1 != nullptr)
                s.element1->bottomSide = &s;
            if (s.element2 != nullptr)
                s.element2->topSide = &s;
        }
        else {
            if (s.element1 != nullptr)
                s.element1->rightSide = &s;
            if (s.element2 != nullptr)
                s.element2->leftSide = &s;
        }
    }
}


void build_sides(const GridGeometry & grid, const std::vector<MorSelection> & assignments,
                 const simple_matrix<int> & elementIndexMatrix, std::vector<MorElement> & elements,
                 std::vector<MorBoundaryCond> & boundaryConds, std::vector<MorContactCond> & contactConds,
                 const RoomInterface * roomInterfaceLeft, const RoomInterface * roomInterfaceRight,
                 std::vector<MorSide> & finalSides, std::vector<std::vector<double> > & sideContactParameters)
{
    // This matrix lives only during the call, which is why the elements are linked to the copies
    // in finalSides and not to its sides.
    SideMatrices sides;
    lay_out_sides(grid, elementIndexMatrix, elements, sides);

    setup_progress("Assigning boundary conditions\n");
    assign_bc(assignments, boundaryConds, elementIndexMatrix, elements, sides);
    if (roomInterfaceLeft != nullptr)
        apply_room_interface(true, "Room interface left", boundaryConds, sides);
    if (roomInterfaceRight != nullptr)
        apply_room_interface(false, "Room interface right", boundaryConds, sides);

    setup_progress("Assigning contact conditions\n");
    assign_kc(assignments, contactConds, sides);

    setup_progress("Renumbering sides and creating final sides vector\n");
    select_sides(sides, finalSides);
    setup_progress(ZBL::FormatString("Side vector created, number of sides: %1\n")
                       .arg(static_cast<unsigned long>(finalSides.size())));

    collect_contact_parameters(finalSides, sideContactParameters);

    setup_progress("Linking elements to sides\n");
    link_elements_to_sides(finalSides);

    for (MorBoundaryCond & bc : boundaryConds) {
        // The weights must be computed before the check, which sums them.
        bc.computeHeatPipeWeights(elements);
        warnOfIdleHeatPipe(bc);
    }
}

} // namespace MORVENA_SOLVER_LIB
