/*
 * Fills a table of splines by class and curve once, at construction, and answers lookups from it.
 * Queries pass through inRange() first, so a bad number gives an empty result or false instead of
 * an index past the vectors.
 */
#include "post_processor/data/Isopleths.h"

#include <cstddef>

namespace {

struct IsoplethTable {
    const char *    name;
    double          firstTemperature;
    std::size_t     count;
    const double *  humidity;
};

#include "post_processor/data/IsoplethTables.inc"

} // namespace

Isopleths::Isopleths() :
    m_curves(CLASS_COUNT, std::vector<ZBL::LinearSpline>(CURVE_COUNT)),
    m_curveNames(CLASS_COUNT, std::vector<std::string>(CURVE_COUNT))
{
    for (int c = 0; c < CURVE_COUNT; ++c) {
        const IsoplethTable & table = ISOPLETH_TABLES[c];
        std::vector<double> t, rh(table.humidity, table.humidity + table.count);
        // The tables store no temperatures: entry i lies i * 0.25 above the first, so with a first
        // temperature of 5 entry 8 is at 7.
        for (std::size_t i = 0; i < table.count; ++i)
            t.push_back(i * 0.25 + table.firstTemperature);
        m_curves[1][c].setValues(t, rh);
        m_curveNames[1][c] = table.name;
    }
}

bool Isopleths::inRange(int substrateClass, int curveIndex) {
    return substrateClass >= 0 && substrateClass < CLASS_COUNT && curveIndex >= 0 && curveIndex < CURVE_COUNT;
}

ZBL::LinearSpline Isopleths::curve(int substrateClass, int curveIndex) const {
    return inRange(substrateClass, curveIndex) ? m_curves[substrateClass][curveIndex] : ZBL::LinearSpline();
}

std::string Isopleths::curveName(int substrateClass, int curveIndex) const {
    return inRange(substrateClass, curveIndex) ? m_curveNames[substrateClass][curveIndex] : std::string();
}

bool Isopleths::isAboveCurve(double temperature, double relativeHumidity, int substrateClass, int curveIndex) const {
    if (!inRange(substrateClass, curveIndex))
        return false;
    const ZBL::LinearSpline & c = m_curves[substrateClass][curveIndex];
    // Humidity exactly on the curve counts as not above it. Emptiness is tested first, so value()
    // is not called on an unfilled class.
    return !c.empty() && relativeHumidity > c.value(temperature);
}
