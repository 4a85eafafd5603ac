/*
 * Formats the selection of a grid as status texts and checks typed step sizes. of() describes the
 * current selection, while widest() builds the same texts with the largest numbers the steps
 * allow, so a change to a label or to the way a length is summed in one must be repeated in the
 * other. Steps are kept in metres; widths and heights are shown and typed in millimetres.
 */
#include "gui/construction/ConstructionStatus.h"

#include <cmath>
#include <numeric>

#include "gui/construction/ConstructionGrid.h"
#include "platform/NumberText.h"
#include "platform/ValueText.h"

namespace MORVENA {

namespace {

/*! Sum of steps first..last (inclusive). */
double sum(const std::vector<double> & steps, int first, int last) {
    // The end iterator is one past the last step, hence last + 1. Nothing is checked here, so
    // callers must pass indices inside the vector.
    return std::accumulate(steps.begin() + first, steps.begin() + last + 1, 0.0);
}

// A single step, which can be edited, is written by FloatToStr, whereas the sum of several steps
// gets three fixed decimals.
std::string millimetres(double metres, bool single) {
    return single ? PLATFORM::FloatToStr(metres * 1000) : PLATFORM::FloatToStrF(metres * 1000, PLATFORM::ffFixed, 15, 3);
}

} // namespace

ConstructionStatus ConstructionStatus::of(const ConstructionGrid & grid, const std::vector<double> & xSteps,
                                          const std::vector<double> & ySteps)
{
    ConstructionStatus s;
    const ZBL::rectangle<int> & sel = grid.selection;
    // Indices count from 0 but are shown from 1: left 0 and top 2 read "1,3".
    s.selection = "Selection: " + std::to_string(sel.left + 1) + "," + std::to_string(sel.top + 1);
    if (sel.left != sel.right || sel.top != sel.bottom)
        s.selection += " ... " + std::to_string(sel.right + 1) + "," + std::to_string(sel.bottom + 1);
    const int columns = static_cast<int>(xSteps.size());
    const int rows = static_cast<int>(ySteps.size());
    const auto inside = [](int i, int n) { return i >= 0 && i < n; };
    // This test must stay ahead of the sums below, which would otherwise read outside the step
    // vectors. A reversed selection is turned away too.
    if (!inside(sel.left, columns) || !inside(sel.right, columns) || !inside(sel.top, rows)
        || !inside(sel.bottom, rows) || sel.left > sel.right || sel.top > sel.bottom) {
        s.selection = "Selection: ---";
        s.elements = "Elements: ---";
        return s;
    }
    s.valid = true;
    s.widthEditable = sel.left == sel.right;
    s.heightEditable = sel.top == sel.bottom;
    s.width = millimetres(sum(xSteps, sel.left, sel.right), s.widthEditable);
    s.height = millimetres(sum(ySteps, sel.top, sel.bottom), s.heightEditable);
    s.elements = "Elements (sel/used/grid): " + std::to_string(grid.usedInSelection()) + "/"
                 + std::to_string(grid.usedInGrid()) + "/" + std::to_string(columns * rows);
    // Every sum includes the selected edge step itself. With column steps 1, 2, 3 and only the
    // middle column selected, left is 1 + 2 = 3 and right is 2 + 3 = 5.
    s.coords = "Coords (l/r/t/b): " + PLATFORM::formatValue(sum(xSteps, 0, sel.left), true) + "/"
               + PLATFORM::formatValue(sum(xSteps, sel.right, columns - 1), true) + "/"
               + PLATFORM::formatValue(sum(ySteps, 0, sel.top), true) + "/"
               + PLATFORM::formatValue(sum(ySteps, sel.bottom, rows - 1), true);
    return s;
}

ConstructionStatus ConstructionStatus::widest(const std::vector<double> & xSteps,
                                              const std::vector<double> & ySteps) {
    ConstructionStatus s;
    const int columns = static_cast<int>(xSteps.size());
    const int rows = static_cast<int>(ySteps.size());
    // The last column and row have the largest numbers, and showing them at both ends gives the
    // longest range text.
    const std::string last = std::to_string(columns) + "," + std::to_string(rows);
    s.selection = "Selection: " + last + " ... " + last;
    const std::string all = std::to_string(columns * rows);
    s.elements = "Elements (sel/used/grid): " + all + "/" + all + "/" + all;
    // the longest text of the sums of the steps 0..i (from the start) or
    // i..n-1 (to the end); running sums keep this linear in the number of
    // steps (a construction may have a hundred thousand columns)
    const auto longest = [](const std::vector<double> & steps, bool fromStart) {
        const int n = static_cast<int>(steps.size());
        std::vector<double> sums(steps.size());
        double running = 0;
        for (int k = 0; k < n; ++k) {
            // Each sum is stored at the index of its step, whichever end the loop starts from.
            // Steps 1, 2, 3 summed to the end give 6, 5, 3.
            const int i = fromStart ? k : n - 1 - k;
            running += steps[i];
            sums[i] = running;
        }
        // the first of the longest texts, the selection's columns (rows)
        // taken from the first on
        std::string text;
        for (double value : sums) {
            const std::string t = PLATFORM::formatValue(value, true);
            if (t.size() > text.size())
                text = t;
        }
        return text;
    };
    s.coords = "Coords (l/r/t/b): " + longest(xSteps, true) + "/" + longest(xSteps, false) + "/"
               + longest(ySteps, true) + "/" + longest(ySteps, false);
    s.valid = columns > 0 && rows > 0;
    return s;
}

bool ConstructionStatus::readDimension(const std::string & text, double currentStep, double & newStep) {
    double value = 0;
    // Writing !(value > 0) also rejects a NaN, which value <= 0 would let through.
    if (!PLATFORM::textToFloat(text, '.', value) || !(value > 0) || !std::isfinite(value))
        return false;
    value /= 1000;
    // Compared after the conversion to metres: typing 10 while the step is 0.01 m counts as no
    // change, returns false and leaves newStep untouched.
    if (std::fabs(value - currentStep) < 1e-9)
        return false;
    newStep = value;
    return true;
}

} // namespace MORVENA
