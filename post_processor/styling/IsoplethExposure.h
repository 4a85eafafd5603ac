#ifndef POST_PROCESSOR_STYLING_ISOPLETHEXPOSURE_H
#define POST_PROCESSOR_STYLING_ISOPLETHEXPOSURE_H

class Dim2DOutp;

/*! How long a climate lay above a germination isopleth of the built-in
    curves for contaminated surfaces (substrate class 1). */
class IsoplethExposure {
public:
    /*! The substrate class the isopleth frame works with. */
    static constexpr int SubstrateClass = 1;

    /*! \a timeStep times the number of points of \a rhOverT (x: temperature,
        value: relative humidity in its own unit) whose humidity lies
        strictly above curve \a curve (0..5) at its temperature; 0 for an
        empty curve or a curve number out of range. */
    static double AccumulatedTime(const Dim2DOutp & rhOverT, int curve, double timeStep);
};

#endif // POST_PROCESSOR_STYLING_ISOPLETHEXPOSURE_H
