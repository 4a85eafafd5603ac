#ifndef BENCH_BENCHGRID_H
#define BENCH_BENCHGRID_H

// The plane grid of the project benchmarks.

#include "base/Unit.h"
#include "base/UnitVector.h"
#include "model/MorProject.h"

namespace bench {

/*! Makes \a p a plane 2D grid of \a n columns 1, 2, ... mm wide and \a n
    rows 2, 4, ... mm high. */
inline void growingPlaneGrid(MORVENA::MorProject & p, int n) {
    p.disc.geometry = MORVENA::MorDisc::PLANE2D;
    p.disc.xSteps = ZBL::UnitVector(ZBL::Unit("m"), n);
    p.disc.ySteps = ZBL::UnitVector(ZBL::Unit("m"), n);
    for (int i = 0; i < n; ++i) {
        p.disc.xSteps.values[i] = 0.001 * (i + 1);
        p.disc.ySteps.values[i] = 0.002 * (i + 1);
    }
}

} // namespace bench

#endif // BENCH_BENCHGRID_H
