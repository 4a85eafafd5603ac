#ifndef MODEL_HEATPIPEMODEL_H
#define MODEL_HEATPIPEMODEL_H

#include <map>
#include <vector>

namespace MORVENA {

/*! What the heat-pipe model needs to know of one element that a heat-pipe
    boundary condition is assigned to: its number (index into the solver's
    per-element vectors), its size, its centre (x to the right, y upwards)
    and whether neighbour elements exist across its left side, its right
    side and its upper side (towards larger y, the previous grid row). */
struct HeatPipeElement {
    int     number;
    double  dx;
    double  dy;
    double  x;
    double  y;
    bool    hasLeftNeighbour;
    bool    hasRightNeighbour;
    bool    hasUpperNeighbour;
};

/*! Spreads the heat of a pipe over the elements around it: each element's
    weight is the fraction of the full circle that its outer face subtends
    at the pipe's axis.

    The elements are grouped by their neighbours: A (left, right and upper
    neighbour), B (left and right, no upper one), C (left, no right one) and
    D (no left one). Groups C and D have their faces at the sides of the
    pipe (running along y), groups A and B at its top and bottom (running
    along x). The axis lies at the centre of the rectangle whose height is
    the summed dy of group C and whose width is the summed dx of group A,
    with its lower left corner at the smallest lower edge of group C and the
    smallest left edge of group A.

    \a weights is emptied and then filled with element number -> weight. An
    element listed more than once (covered by several assignments) counts
    once, for the rectangle as for its weight. */
void computeHeatPipeAngleWeights(const std::vector<HeatPipeElement> & assigned, std::map<int, double> & weights);

} // namespace MORVENA

#endif // MODEL_HEATPIPEMODEL_H
