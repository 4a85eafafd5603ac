/*
 * Adds one timeStep for each sample above the curve, which equals elapsed time for evenly spaced
 * samples: three hits at 0.5 give 1.5.
 */
#include "post_processor/styling/IsoplethExposure.h"

#include <cstdint>

#include "post_processor/data/Dim2DOutp.h"
#include "post_processor/data/Isopleths.h"

double IsoplethExposure::AccumulatedTime(const Dim2DOutp & rhOverT, int curve, double timeStep) {
    const Isopleths isopleths;
    double sum = 0.0;
    for (std::uint32_t i = 0; i < rhOverT.size(); ++i)
        if (isopleths.isAboveCurve(rhOverT.xValueAsDouble(i), rhOverT.valueAsDouble(i), SubstrateClass, curve))
            sum += timeStep;
    return sum;
}
