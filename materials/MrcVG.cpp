/*
 * Evaluates a weighted multi-mode retention curve, with pC turned into a negative pressure first:
 * pC 2 gives pl = -100 Pa.
 */
#include "materials/MrcVG.h"

#include <cmath>

namespace MM {

double MrcVG::evaluate(double pl) const {
    double sum = 0;
    for (const Mode & m : modes)
        sum += m.w * std::pow(1 + std::pow(m.alpha * (-pl), m.n), (1 - m.n) / m.n);
    return sum;
}


double MrcVG::operator()(double pC) const {
    return scale * evaluate(-std::pow(10.0, pC));
}

} // namespace MM
