#include "model/MorOutputGrid.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include <tinyxml.h>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Message.h"
#include "base/StringUtils.h"
#include "base/XmlForms.h"
#include "model/EntryReading.h"
#include "model/KeywordLine.h"

namespace MORVENA {

namespace {

/*! Relative tolerance of nextOutputTime(): a point up to a millionth of t
    after t counts as passed. */
const double TIME_TOLERANCE = 1.000001;

/*! "value unit" of a parameter in its own unit, as the INTERVAL line holds it. */
std::string intervalValueText(const ZBL::Parameter & p) {
    std::ostringstream s;
    ZBL::writeNumber(s, p.get_IO_value());
    s << ' ' << p.IO_unit.name();
    return s.str();
}

} // namespace


MorOutputGrid::MorOutputGrid()
    : cachedNextOutputTime(0)
{
}


void MorOutputGrid::clear() {
    name.clear();
    durations.clear();
    stepSizes.clear();
    cachedNextOutputTime = 0;
    timePoints.clear();
}


void MorOutputGrid::read(const std::string & data) {
    const char * const FUNC_ID = "[MorOutputGrid::read]";
    readKeywordLines(data, "Error reading output grid data!", FUNC_ID,
                     [&](const std::string & keyword, const std::string & value) {
        if (keyword == "NAME") {
            name = value;
        }
        else if (keyword == "INTERVAL") {
            std::istringstream vs(value);
            double duration = 0, step = 0;
            std::string durationUnit, stepUnit;
            if (!ZBL::readNumber(vs, duration) || !(vs >> durationUnit) || !ZBL::readNumber(vs, step) ||
                !(vs >> stepUnit))
                throw invalidValueError(value, keyword, FUNC_ID);
            // Both parameters are made before either is stored, so that
            // an unknown unit leaves the two vectors paired.
            ZBL::Parameter d("", duration, durationUnit);
            ZBL::Parameter s("", step, stepUnit);
            durations.push_back(d);
            stepSizes.push_back(s);
        }
        else {
            warnUnknownKeyword(keyword, FUNC_ID);
        }
    });
}


void MorOutputGrid::write(std::ostream & out, unsigned int indent) const {
    if (name.empty())
        return;
    try {
        writeSubsectionHeader(out, indent, "OUTPUT_GRID");
        writeKeywordLine(out, indent + 2, "NAME", name);
        const std::size_t n = std::min(durations.size(), stepSizes.size());
        for (std::size_t i = 0; i < n; ++i) {
            std::ostringstream values;
            values << std::left << std::setw(15) << intervalValueText(durations[i])
                   << std::setw(15) << intervalValueText(stepSizes[i]);
            writeKeywordLine(out, indent + 2, "INTERVAL", values.str());
        }
        out << '\n';
    }
    catch (std::exception & ex) {
        ZBL::message(ex.what(), ZBL::MSG_ERROR, "[MorOutputGrid::write]", -1);
        out.setstate(std::ios::failbit);
    }
}


void MorOutputGrid::writeXML(TiXmlElement * parent) const {
    ZBL::appendXmlComment(parent, "");
    TiXmlElement * gridElem = ZBL::appendXmlTextElement(parent, "OutputGrid", "name", name, "");

    ZBL::Parameter start("Start", 0, "d");
    for (std::size_t i = 0; i < durations.size(); ++i) {
        TiXmlElement * interval = ZBL::appendXmlTextElement(gridElem, "Interval", "", "", "");
        ZBL::appendXmlParameter(interval, "Start", start.IO_unit.name(), start.get_IO_value(), false);
        ZBL::appendXmlParameter(interval, "Duration", durations[i].IO_unit.name(),
                                durations[i].get_IO_value(), false);
        if (i < stepSizes.size())
            ZBL::appendXmlParameter(interval, "StepSize", stepSizes[i].IO_unit.name(),
                                    stepSizes[i].get_IO_value(), false);
        start.set("Start", start.value + durations[i].value, "s");
    }
}


void MorOutputGrid::prepareCalculation(double endTime) {
    const char * const FUNC_ID = "[MorOutputGrid::prepareCalculation]";
    timePoints.clear();
    timePoints.push_back(0);

    if (durations.size() != stepSizes.size())
        throw ZBL::Exception("Output duration and time step vectors mismatch in size. Error in output grid '" +
                             name + "'!", FUNC_ID);
    if (durations.empty())
        throw ZBL::Exception("Output duration not specified. Error in output grid '" + name + "'!", FUNC_ID);

    const std::size_t n = durations.size();
    for (std::size_t i = 0; i < n; ++i) {
        const double d = durations[i].value;
        const double s = stepSizes[i].value;
        if (d < 0)
            throw ZBL::Exception("Negative interval duration in output grid '" + name + "'!", FUNC_ID);
        if (!std::isfinite(d))
            throw ZBL::Exception("Invalid interval duration in output grid '" + name + "'!", FUNC_ID);
        if (d == 0 && i + 1 < n)
            throw ZBL::Exception("Zero interval duration only allowed for last output interval in grid. "
                                 "Error in output grid '" + name + "'!", FUNC_ID);
        if (s < 0)
            throw ZBL::Exception("Negative output step size in output grid '" + name + "'!", FUNC_ID);
        if (!std::isfinite(s))
            throw ZBL::Exception("Invalid output step size in output grid '" + name + "'!", FUNC_ID);
        if (s == 0 && i + 1 == n && d == 0)
            throw ZBL::Exception("Can't have infinity time step in last interval with infinite length. "
                                 "Error in output grid '" + name + "'!", FUNC_ID);
        timePoints.push_back(timePoints.back() + d);
    }
    if (durations.back().value == 0)
        timePoints.back() = endTime;

    // A step that no longer changes the time at the end of its interval
    // cannot advance the output times there; refuse it rather than let the
    // run stall on it.
    for (std::size_t i = 0; i < n; ++i) {
        const double s = stepSizes[i].value;
        const double end = timePoints[i + 1];
        if (s > 0 && end + s == end)
            throw ZBL::Exception("Output step size too small to advance time in output grid '" + name + "'!",
                                 FUNC_ID);
    }
}


double MorOutputGrid::nextOutputTime(double t) {
    const double c = t * TIME_TOLERANCE;
    if (cachedNextOutputTime > c)
        return cachedNextOutputTime;
    if (timePoints.empty())
        return cachedNextOutputTime;

    // interval a: the last time point (index 1 or more) at or before c
    std::size_t a = 0;
    for (std::size_t i = timePoints.size() - 1; i >= 1; --i) {
        if (timePoints[i] <= c) {
            a = i;
            break;
        }
    }
    if (a == timePoints.size() - 1) {
        cachedNextOutputTime = timePoints[a];
        return cachedNextOutputTime;
    }

    const double start = timePoints[a];
    const double b = timePoints[a + 1];
    const double s = (a < stepSizes.size()) ? stepSizes[a].value : 0;
    if (s > 0) {
        // The first step point start + k*s (k >= 1) at or after c. It is
        // computed, not reached by adding s step after step, so that small
        // steps late in a long interval cost no more than large ones.
        double k = std::floor((c - start) / s);
        if (k < 1)
            k = 1;
        // correct the rounding of the division by a few steps at most
        for (int guard = 0; guard < 8 && k > 1 && start + (k - 1) * s >= c; ++guard)
            k -= 1;
        double g = start + k * s;
        for (int guard = 0; guard < 8 && g < c; ++guard) {
            k += 1;
            g = start + k * s;
        }
        if (g < c || g > b * TIME_TOLERANCE)
            g = b;
        cachedNextOutputTime = g;
        return g;
    }
    cachedNextOutputTime = b;
    return b;
}

} // namespace MORVENA
