#include "model/HeatPipeModel.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <set>

namespace MORVENA {

void computeHeatPipeAngleWeights(const std::vector<HeatPipeElement> & assigned, std::map<int, double> & weights) {
    const double START = 1e15;

    // An element that several assignment ranges cover is listed more than
    // once; it is one face of the pipe all the same, so it counts once (a
    // second count would stretch the pipe's rectangle).
    std::vector<HeatPipeElement> elements;
    std::set<int> seen;
    for (const HeatPipeElement & e : assigned)
        if (seen.insert(e.number).second)
            elements.push_back(e);

    const double PI = 3.141592653589793;

    typedef bool (*Group)(const HeatPipeElement &);
    const Group inA = [](const HeatPipeElement & e) { return e.hasLeftNeighbour && e.hasRightNeighbour && e.hasUpperNeighbour; };
    const Group inB = [](const HeatPipeElement & e) { return e.hasLeftNeighbour && e.hasRightNeighbour && !e.hasUpperNeighbour; };
    const Group inC = [](const HeatPipeElement & e) { return e.hasLeftNeighbour && !e.hasRightNeighbour; };
    const Group inD = [](const HeatPipeElement & e) { return !e.hasLeftNeighbour; };

    // height and lower edge from group C, width and left edge from group A
    double H = 0;
    double y0 = START;
    double W = 0;
    double x0 = START;
    for (const HeatPipeElement & e : elements) {
        if (inC(e)) {
            H += e.dy;
            y0 = std::min(y0, e.y - e.dy / 2);
        }
        if (inA(e)) {
            W += e.dx;
            x0 = std::min(x0, e.x - e.dx / 2);
        }
    }

    weights.clear();

    // angle between the rays from the axis to both ends of a face (law of
    // cosines); the face runs from lo to hi along its direction, at the
    // distance half of the other extent from the axis
    auto angle = [](double lo, double hi, double along, double across, double length) {
        const double g1 = std::sqrt((along / 2 - lo) * (along / 2 - lo) + across * across / 4);
        const double g2 = std::sqrt((along / 2 - hi) * (along / 2 - hi) + across * across / 4);
        // A face that ends on the axis is seen in one direction only. Far
        // from the axis (an empty group leaves the rectangle at 1e15) the
        // cosine rounds to just above 1; acos would give not-a-number there
        // and spoil every heat flux of the pipe.
        if (!(g1 > 0 && g2 > 0))
            return 0.0;
        const double cosine = (g1 * g1 + g2 * g2 - length * length) * 0.5 / g1 / g2;
        return std::acos(std::min(1.0, std::max(-1.0, cosine)));
    };

    // faces at the sides of the pipe (C, then D), running along y
    for (auto group : {inC, inD}) {
        for (const HeatPipeElement & e : elements) {
            if (!group(e))
                continue;
            const double lo = e.y - e.dy / 2 - y0;
            const double hi = e.y + e.dy / 2 - y0;
            weights[e.number] = angle(lo, hi, H, W, e.dy) * 0.5 / PI;
        }
    }
    // faces at the top and bottom of the pipe (A, then B), running along x
    for (auto group : {inA, inB}) {
        for (const HeatPipeElement & e : elements) {
            if (!group(e))
                continue;
            const double lo = e.x - e.dx / 2 - x0;
            const double hi = e.x + e.dx / 2 - x0;
            weights[e.number] = angle(lo, hi, W, H, e.dx) * 0.5 / PI;
        }
    }
}

} // namespace MORVENA
