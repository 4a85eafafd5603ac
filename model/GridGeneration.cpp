#include "model/GridGeneration.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "base/FormatString.h"

namespace MORVENA {

namespace {

/*! Remainders below this width (in metres) never become steps of their own. */
const double MIN_STEP_WIDTH = 1e-9;

double sum(const std::vector<double> & v) {
    return std::accumulate(v.begin(), v.end(), 0.0);
}

bool isFinite(double x) {
    return std::isfinite(x);
}

/*! Checks what every layer generator needs and returns the total width. */
double checkedTotalWidth(const std::vector<double> & layers, double detail, const char * functionId) {
    if (layers.empty())
        throw ZBL::Exception("No layers to discretize.", functionId);
    for (double w : layers) {
        if (!(w > 0) || !isFinite(w))
            throw ZBL::Exception(ZBL::FormatString("Invalid layer width %1 m (must be above 0).").arg(w),
                                 functionId);
    }
    if (!(detail > 0) || !isFinite(detail))
        throw ZBL::Exception(ZBL::FormatString("Invalid detail level %1 (must be above 0).").arg(detail),
                             functionId);
    return sum(layers);
}

/*! The number of steps ceil(x), refused when it exceeds MAX_GENERATED_STEPS. */
unsigned int checkedStepCount(double x, const char * functionId) {
    const double n = std::ceil(x);
    if (!(n <= MAX_GENERATED_STEPS))
        throw ZBL::Exception(ZBL::FormatString("Too many grid elements (more than %1) requested.")
                             .arg(MAX_GENERATED_STEPS), functionId);
    return n > 0 ? static_cast<unsigned int>(n) : 0u;
}

void checkListSize(std::size_t size, const char * functionId) {
    if (size > MAX_GENERATED_STEPS)
        throw ZBL::Exception(ZBL::FormatString("Too many grid elements (more than %1) requested.")
                             .arg(MAX_GENERATED_STEPS), functionId);
}

/*! The steps of one layer of width w with the first steps l (left face) and
    r (right face): growth from both faces towards the middle. */
std::vector<double> variableLayerSteps(double w, double l, double r, double maxStep, double stretch) {
    const char * const FUNC_ID = "[generate_variable_steps]";

    // a layer whose first steps cannot grow within the maximum has none
    double m = maxStep;
    if (maxStep != 0 && (l * stretch > maxStep || r * stretch > maxStep))
        m = 0;
    auto allowed = [m](double step) { return m == 0 || step <= m; };

    std::vector<double> L(1, l);
    std::vector<double> R(1, r);
    double rest = w - l - r;

    if (w * (1.0 / 3) * stretch > rest)
        return std::vector<double>{ l, rest, r };

    const unsigned int MAX_PASSES = 1000;
    unsigned int passes = 0;
    while (rest > 1e-8 && passes < MAX_PASSES) {
        ++passes;
        double lastL = L.back();
        double lastR = R.back();

        if (lastL == lastR) {
            const double next = lastL * stretch;
            if (2 * next <= rest && allowed(next)) {
                L.push_back(next);
                R.push_back(next);
                rest -= 2 * next;
            }
        }
        if (lastL < lastR) {
            const double next = lastL * stretch;
            if (next < rest && allowed(next)) {
                L.push_back(next);
                lastL = next;
                rest -= next;
            }
        }
        if (lastL > lastR) {
            const double next = lastR * stretch;
            if (next < rest && allowed(next))
                R.push_back(next);
        }

        rest = w - sum(L) - sum(R);
        lastL = L.back();
        lastR = R.back();
        const double M = std::min(lastL, lastR) * stretch;
        const bool gapFull = (lastL != lastR && rest < M) || (lastL == lastR && 2 * M > rest);

        if (rest > 1e-8 && gapFull) {
            // close the gap with three or four equal elements
            const double t = lastL + rest + lastR;
            if (lastL <= t / 3 || lastR <= t / 3) {
                L.back() = t / 4;
                L.push_back(t / 4);
                R.back() = t / 4;
                R.push_back(t / 4);
            }
            else {
                L.back() = t / 3;
                L.push_back(t / 3);
                R.back() = t / 3;
            }
            rest = 0;
        }
        else if (rest > 1e-8 && m != 0 && m < M) {
            // the next grown step would exceed the maximum: fill the gap evenly
            const unsigned int k = checkedStepCount(rest / m, FUNC_ID);
            checkListSize(L.size() + R.size() + k, FUNC_ID);
            L.insert(L.end(), k, rest / k);
            rest = 0;
        }
    }

    if (passes == MAX_PASSES)
        return std::vector<double>(1, w);

    L.back() += w - sum(L) - sum(R);
    L.insert(L.end(), R.rbegin(), R.rend());
    return L;
}

} // namespace


void generate_steps(const std::vector<double> & layers, bool equidistant,
                    double minStep, double maxStep, double detail,
                    std::vector<std::vector<double> > & result, double & stretch)
{
    if (equidistant)
        generate_equidistant_steps(layers, detail, result, stretch);
    else
        generate_variable_steps(layers, minStep, maxStep, detail, result, stretch);
}


void generate_equidistant_steps(const std::vector<double> & layers, double detail,
                                std::vector<std::vector<double> > & result, double & stretch)
{
    const char * const FUNC_ID = "[generate_equidistant_steps]";
    const double total = checkedTotalWidth(layers, detail, FUNC_ID);
    const double h = total / (4 * detail);

    std::vector<std::vector<double> > generated;
    for (double w : layers) {
        const unsigned int n = checkedStepCount(w / h, FUNC_ID);
        std::vector<double> steps;
        if (n < 3)
            steps.assign(3, w * (1.0 / 3));
        else
            steps.assign(n, w / n);
        const double diff = w - sum(steps);
        if (diff > 1e-7)
            steps.back() += diff;
        generated.push_back(steps);
    }
    result.swap(generated);
    stretch = 1.0;
}


void generate_variable_steps(const std::vector<double> & layers, double minStep, double maxStep,
                             double detail, std::vector<std::vector<double> > & result, double & stretch)
{
    const char * const FUNC_ID = "[generate_variable_steps]";
    const double total = checkedTotalWidth(layers, detail, FUNC_ID);
    if (!(minStep >= 0) || !(maxStep >= 0) || !isFinite(minStep) || !isFinite(maxStep))
        throw ZBL::Exception("Step limits must not be negative.", FUNC_ID);
    const double hDefault = total / (2 * detail + 20);

    if (stretch == 0)
        stretch = 1.04 + (1.8 - 1.04) / (99.0 * 99.0) * (detail - 100) * (detail - 100);
    if (!(stretch > 0) || !isFinite(stretch))
        throw ZBL::Exception(ZBL::FormatString("Invalid stretch factor %1.").arg(stretch), FUNC_ID);

    // first steps at both faces of every layer
    const std::size_t count = layers.size();
    std::vector<double> left(count), right(count);
    for (std::size_t i = 0; i < count; ++i) {
        double d = minStep != 0 ? minStep : hDefault;
        if (layers[i] < 3 * d)
            d = layers[i] * (1.0 / 3);
        left[i] = d;
        right[i] = d;
    }

    // neighbouring first steps across a layer boundary differ at most by the
    // stretch factor; the larger one is reduced
    for (std::size_t i = 1; i < count; ++i) {
        const double B = right[i - 1];
        const double C = left[i];
        if (B >= C && B / C > stretch)
            right[i - 1] = stretch * C;
        else if (B < C && C / B > stretch)
            left[i] = stretch * B;
    }

    std::vector<std::vector<double> > generated;
    for (std::size_t i = 0; i < count; ++i)
        generated.push_back(variableLayerSteps(layers[i], left[i], right[i], maxStep, stretch));
    result.swap(generated);
}


void generate_growing_steps(double length, double firstStep, double maxStep, double stretch,
                            std::vector<double> & steps)
{
    const char * const FUNC_ID = "[generate_growing_steps]";
    if (!(length > 0) || !isFinite(length) || !(firstStep > 0) || !isFinite(firstStep))
        throw ZBL::Exception("Length and first step must be above 0.", FUNC_ID);
    if (!(maxStep >= 0) || !isFinite(maxStep))
        throw ZBL::Exception("The maximum step must not be negative.", FUNC_ID);
    if (!(stretch > 0) || !isFinite(stretch))
        throw ZBL::Exception(ZBL::FormatString("Invalid stretch factor %1.").arg(stretch), FUNC_ID);

    // without growth the count of steps is known beforehand
    if (stretch <= 1 && length / firstStep > MAX_GENERATED_STEPS)
        checkedStepCount(length / firstStep, FUNC_ID);

    std::vector<double> result;
    double sumSteps = 0;
    double step = firstStep;
    double rest = 0;
    bool limitReached = false;
    while (sumSteps < length) {
        rest = length - sumSteps;
        if (rest < MIN_STEP_WIDTH && !result.empty()) {
            // the steps so far fill the length but for a rounding residue:
            // it goes to the last step, which is neither halved nor followed
            // by a step of (almost) zero width
            result.back() += rest;
            rest = 0;
            break;
        }
        if (step >= rest) {
            // the last step would overshoot: share the rest with the one before
            if (result.empty()) {
                result.push_back(rest);
            }
            else {
                const double last = result.back() + rest;
                result.back() = last / 2;
                result.push_back(last / 2);
            }
            sumSteps = length;
        }
        else {
            result.push_back(step);
            checkListSize(result.size(), FUNC_ID);
            sumSteps += step;
            rest -= step;
            step *= stretch;
            if (maxStep != 0 && maxStep < step) {
                limitReached = true;
                break;
            }
        }
    }

    if (limitReached) {
        if (rest < MIN_STEP_WIDTH) {
            // nothing (or only a rounding residue) left: no step of (almost)
            // zero width, the residue goes to the last step
            if (rest > 0)
                result.back() += rest;
        }
        else {
            const unsigned int k = checkedStepCount(rest / maxStep, FUNC_ID);
            checkListSize(result.size() + k, FUNC_ID);
            result.insert(result.end(), k, rest / k);
        }
    }
    steps.swap(result);
}


namespace detail {

void replaceSteps(const std::vector<double> & newSteps, unsigned int first, unsigned int last,
                  std::vector<double> & steps, const char * functionId)
{
    if (first > last || last >= steps.size())
        throw ZBL::Exception(ZBL::FormatString("Invalid range %1..%2 of %3 grid lines.")
                             .arg(first).arg(last).arg(static_cast<unsigned int>(steps.size())), functionId);
    steps.erase(steps.begin() + first, steps.begin() + last + 1);
    steps.insert(steps.begin() + first, newSteps.begin(), newSteps.end());
}


void checkGridSize(unsigned int gridColumns, unsigned int gridRows, std::size_t columns, std::size_t rows,
                   const char * functionId)
{
    if (gridColumns != columns || gridRows != rows)
        throw ZBL::Exception(ZBL::FormatString("Material grid of %1 x %2 cells does not match the "
                                               "discretization of %3 columns and %4 rows.")
                             .arg(gridColumns).arg(gridRows)
                             .arg(static_cast<unsigned int>(columns)).arg(static_cast<unsigned int>(rows)),
                             functionId);
}


void throwGridTooLarge(const std::exception & cause) {
    ZBL::message(cause.what(), ZBL::MSG_ERROR, "update_mat_grid", -1);
    throw ZBL::Exception("The grid is too large (can't allocate continuous memory)! Use the UNDO-Button to get "
                         "back to the previous discretisation and use less elements for the grid discretisation.",
                         "update_mat_grid");
}

} // namespace detail

} // namespace MORVENA
