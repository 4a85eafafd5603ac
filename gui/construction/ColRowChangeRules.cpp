/*
 * Words the selection for the column and row change dialog and finds the step that a run of
 * columns or rows shares.
 */
#include "gui/construction/ColRowChangeRules.h"

namespace MORVENA {

std::string ColRowChangeRules::rangeInfo(const ZBL::rectangle<int> & s) {
    // Indices count from 0, the text from 1 with the column first: column 0, row 2 reads "[1,3]".
    const auto corner = [](int c, int r) { return "[" + std::to_string(c + 1) + "," + std::to_string(r + 1) + "]"; };
    if (s.left == s.right && s.top == s.bottom)
        return "You are going to change the geometry of the element " + corner(s.left, s.top) + " !";
    return "You are going to change the geometry of all elements in the range: " + corner(s.left, s.top)
           + " (top left)  ...  " + corner(s.right, s.bottom) + " (bottom right) !";
}

double ColRowChangeRules::commonStep(const std::vector<double> & steps, int first, int last) {
    // This also refuses an empty vector, so steps[first] below exists.
    if (first < 0 || last < first || last >= static_cast<int>(steps.size()))
        return -1;
    const double step = steps[static_cast<std::size_t>(first)];
    for (int i = first + 1; i <= last; ++i)
        if (steps[static_cast<std::size_t>(i)] != step)
            return -1;
    return step;
}

} // namespace MORVENA
