/*
 * Splits a length into element widths by one of three methods: a given count, a given size, or
 * steps that grow away from one or both ends. calculate() picks the method from the input flags
 * and, once it succeeds, derives the smallest and largest width for the labels. Each method stops
 * at its first failed check with a message. rangeText() and previewLines() are independent helpers
 * for display.
 */
#include "gui/construction/DiscretisationRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

#include "base/Exception.h"
#include "base/Unit.h"
#include "base/UnitVector.h"
#include "model/GridGeneration.h"
#include "platform/ValueText.h"

namespace MORVENA {

namespace {

/*! "%-6.6g m" in the classic locale. */
std::string metresLabel(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%-6.6g m", value);
    return buffer;
}

// Returns false so that a check can set its message and leave in one statement.
bool fail(std::string & message, const char * text) {
    message = text;
    return false;
}

bool equidistantByNumber(const DiscretisationRules::Input & in, DiscretisationRules::Result & r, std::string & m) {
    const double length = in.length;
    int n = in.number <= 0 ? 1 : in.number;
    if (n > 20000)
        return fail(m, "Too many elements. Please reduce number of elements!");
    // Rounds the width to a multiple of 1e-7 m, then checks that n such widths still add up to the
    // length. A length of 0.01 in 3 parts gives 0.0033333, off by 1e-7 in total, and passes. A
    // length of 1 in 3000 parts gives 0.0003333, off by 1e-4, and is refused.
    const double s = std::floor(length / n * 1e7 + 0.5) * 1e-7;
    if (std::fabs(n * s - length) > 1e-6)
        return fail(m, "Rounding error. The calculated step size cannot be expressed by computer numbers of the "
                       "accuracy used for the grid. Please choose a different number of elements or specify the "
                       "stepsize yourself!");
    r.number = n;
    r.widths.assign(static_cast<std::size_t>(n), s);
    r.sizeInMm = s * 1000;
    return true;
}

bool equidistantBySize(const DiscretisationRules::Input & in, DiscretisationRules::Result & r, std::string & m) {
    const double length = in.length;
    double value = 0;
    if (!PLATFORM::strToDouble(in.sizeText, value))
        return fail(m, "Invalid step size value!");
    // The typed size is converted to the base unit of its own unit before it is compared with
    // lengths in metres.
    const ZBL::Unit unit(in.sizeUnit);
    ZBL::UnitVector v(&value, &value + 1, unit);
    v.convert(unit.baseUnit());
    const double s = v[0];
    if (s < 1e-6)
        return fail(m, "Step size must be greater or equal 1e-6 m!");
    if (s > length)
        return fail(m, "Step size can't be greater then available size!");
    // The length is rounded to whole micrometres before dividing. For 0.01 m and a size of 3 mm
    // this is 10000 / 3000, cut to 3; the 1 mm left over exceeds 1e-9 m, so n becomes 4 and the
    // widths are 3, 3, 3 and 1 mm.
    long long n = static_cast<long long>(std::trunc(std::trunc(length * 1e6 + 0.5) / (s * 1e6)));
    // A size that divides the length within 1e-9 m gives whole elements;
    // an exact comparison would add a sliver or a negative last element.
    if (n == 0)
        n = 1;
    else if (std::fabs(static_cast<double>(n) * s - length) > 1e-9)
        ++n;
    if (n > 20000)
        return fail(m, "Too many elements. Please reduce number of elements!");
    r.widths.assign(static_cast<std::size_t>(n), s);
    // The last element takes whatever the others leave. A difference within 1e-9 m is snapped to
    // s, so that the exact comparison below sees equal widths.
    double last = length - static_cast<double>(n - 1) * s;
    if (std::fabs(last - s) <= 1e-9)
        last = s;
    r.widths.back() = last;
    // A remainder under 1% of the size is refused, for 3 mm anything below 0.03 mm. The widths are
    // already stored by then, but number is not.
    if (last != s && last < 0.01 * s)
        return fail(m, "Due to rounding errors the last element is much much smaller then the others. Please "
                       "review the step size!");
    r.number = static_cast<int>(n);
    return true;
}

/*! A limit in mm from its field, in m; 0 when not used. */
bool readLimit(bool used, const std::string & text, const char * invalid, const char * tooSmall, double & limit,
               std::string & m) {
    // A limit of 0 means "none", both for the checks in variable() and for its choice of a first
    // step.
    limit = 0;
    if (!used)
        return true;
    double value = 0;
    if (!PLATFORM::strToDouble(text, value))
        return fail(m, invalid);
    limit = value * 0.001;
    if (limit < 1e-6)
        return fail(m, tooSmall);
    return true;
}

bool variable(const DiscretisationRules::Input & in, DiscretisationRules::Result & r, std::string & m) {
    const double length = in.length;
    r.widths.clear();
    double minStep = 0;
    double maxStep = 0;
    if (!readLimit(in.useMin, in.minText, "Invalid minimum step size value!",
                   "Minimum step size too small (at least 1e-6)!", minStep, m))
        return false;
    if (in.useMin && minStep >= length)
        return fail(m, "Minimum step size can't be greater or equal the total size of the range to be discretised!");
    if (!readLimit(in.useMax, in.maxText, "Invalid maximum step size value!",
                   "Maximum step size too small (at least 1e-6)!", maxStep, m))
        return false;
    if (minStep != 0 && in.useMax && maxStep < minStep)
        return fail(m, "Maximum step size cannot be smaller than minimum step size!");
    // Percent to factor: 120 becomes 1.2. Values below 101% are refused.
    double stretch = in.stretchPercent * 0.01;
    if (stretch < 1.01)
        return fail(m, "Stretch factor too small, must be at least 1.01!");
    try {
        if (in.first && in.second) {
            // Refining at both ends starts from 1/40 of the length unless a minimum is given. The
            // cap at a third applies to a given minimum too: 0.05 m in a length of 0.1 m is
            // lowered to about 0.033 m.
            double firstStep = minStep == 0 ? length / 40 : minStep;
            firstStep = std::min(firstStep, length / 3);
            std::vector<std::vector<double>> layers;
            generate_variable_steps({ length }, firstStep, maxStep, 10, layers, stretch);
            r.widths = layers.at(0);
        }
        else {
            const double firstStep = minStep == 0 ? 0.02 * length : minStep;
            // The steps grow from the start of the run, so refinement at the far end is the same
            // list reversed. With neither end chosen, the list stays as generated.
            generate_growing_steps(length, firstStep, maxStep, stretch, r.widths);
            if (in.second)
                std::reverse(r.widths.begin(), r.widths.end());
        }
    }
    catch (const ZBL::Exception & e) {
        // A ZBL::Exception from the generators becomes an ordinary refusal, and the widths are
        // cleared so that no partial list remains.
        m = e.what();
        r.widths.clear();
        return false;
    }
    return true;
}

} // namespace


bool DiscretisationRules::calculate(const Input & in, Result & r, std::string & message) {
    // Reset before calculating, so a refused input does not keep the labels of an earlier result.
    r.minLabel = "---";
    r.maxLabel = "---";
    const bool ok = in.equidistant ? (in.byNumber ? equidistantByNumber(in, r, message)
                                                  : equidistantBySize(in, r, message))
                                   : variable(in, r, message);
    if (!ok)
        return false;
    // An empty list has no minimum or maximum to dereference.
    if (!r.widths.empty()) {
        const auto mm = std::minmax_element(r.widths.begin(), r.widths.end());
        r.minLabel = metresLabel(*mm.first);
        r.maxLabel = metresLabel(*mm.second);
    }
    return true;
}

std::string DiscretisationRules::rangeText(int first, int last) {
    if (first == last)
        return std::to_string(first + 1);
    return std::to_string(first + 1) + " ... " + std::to_string(last + 1);
}

std::vector<int> DiscretisationRules::previewLines(const std::vector<double> & widths, int extent) {
    std::vector<int> lines;
    const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
    // Avoids dividing by a total of 0; the negated test also covers NaN.
    if (widths.empty() || !(total > 0))
        return lines;
    double p = 0;
    for (double w : widths) {
        p += w;
        // Each line marks the end of an element, scaled from the running sum: widths 1, 1, 2 over
        // 100 pixels give 25, 50 and 100.
        lines.push_back(static_cast<int>(std::trunc(p * extent / total)));
    }
    return lines;
}

} // namespace MORVENA
