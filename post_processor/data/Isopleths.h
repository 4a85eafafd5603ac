#ifndef POST_PROCESSOR_DATA_ISOPLETHS_H
#define POST_PROCESSOR_DATA_ISOPLETHS_H

#include <string>
#include <vector>

#include "base/LinearSpline.h"

/*! The built-in germination isopleths of mould fungi: curves of the
    relative humidity (%) over the temperature (C) above which spores
    germinate within a given time (curves 0 to 4: 1, 2, 4, 8 and 16 days;
    curve 5: the limit of germination), by substrate class 0 to 3 and
    curve 0 to 5. Only substrate class 1 (heavily polluted surfaces) is
    filled; the other classes have empty curves and empty names. Outside
    their temperature range the curves keep their end values.
*/
class Isopleths {
public:
    static const int CLASS_COUNT = 4;
    static const int CURVE_COUNT = 6;

    Isopleths();

    /*! A copy of the curve; an empty spline for a class other than 1. */
    ZBL::LinearSpline curve(int substrateClass, int curveIndex) const;
    /*! The curve's name; empty for a class other than 1. */
    std::string curveName(int substrateClass, int curveIndex) const;
    /*! The humidity lies above the curve at the temperature; false for an
        empty curve (and for class or curve numbers out of range). */
    bool isAboveCurve(double temperature, double relativeHumidity, int substrateClass, int curveIndex) const;

private:
    static bool inRange(int substrateClass, int curveIndex);

    std::vector<std::vector<ZBL::LinearSpline>> m_curves;
    std::vector<std::vector<std::string>>       m_curveNames;
};

#endif // POST_PROCESSOR_DATA_ISOPLETHS_H
