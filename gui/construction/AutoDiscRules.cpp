/*
 * Turns the input of the discretisation dialog into a new grid and into the figures, warnings and
 * questions that go with it. calculate() validates the input, reduces copies of the project's grid
 * to material layers, divides these again along the chosen directions and measures the outcome.
 * inputError() serves both calculate() and confirm(), so both judge the limits alike. Nothing is
 * kept between calls.
 */
#include "gui/construction/AutoDiscRules.h"

#include <algorithm>
#include <cmath>

#include "model/AssignmentRanges.h"
#include "model/GridGeneration.h"
#include "model/MaterialDescription.h"
#include "platform/ValueText.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"

namespace MORVENA {

namespace {

/*! The limit in \a text (mm) in m, or the message of an invalid one. */
std::string readLimit(bool use, const std::string & text, const char * invalid, const char * notPositive,
                      double & metres) {
    metres = 0;
    if (!use)
        return std::string();
    double mm = 0;
    if (!PLATFORM::strToDouble(text, mm))
        return invalid;
    // The text "20" gives 0.02 m. An unused limit and a text that is no number both leave 0.
    metres = mm * 0.001;
    return metres <= 0 ? notPositive : std::string();
}

void extremes(const std::vector<double> & values, double & low, double & high) {
    // For an empty vector min_element() returns the end iterator, which must not be dereferenced.
    low = values.empty() ? 0 : *std::min_element(values.begin(), values.end());
    high = values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

} // namespace

// The first error wins and stops the later checks. After a wrong minimum hmax is not written at
// all, so callers set both limits to 0 beforehand.
std::string AutoDiscRules::inputError(const Input & in, double & hmin, double & hmax) {
    std::string error = readLimit(in.useMin, in.minText, "Invalid input for minimum layer width/height!",
                                  "Minimum layer width/height must be > 0!", hmin);
    if (error.empty())
        error = readLimit(in.useMax, in.maxText, "Invalid input for maximum element width!",
                          "Maximum layer width/height must be > 0!", hmax);
    // An unused minimum is 0 here, so any positive maximum passes; with both in use, equal limits
    // are refused.
    if (error.empty() && in.useMax && hmax <= hmin)
        error = "Maximum layer width/height must be > minimum layer width/height!";
    if (error.empty() && !in.x && !in.y)
        error = "Please select at least one discretization direction!";
    return error;
}

void AutoDiscRules::presetDirections(const std::vector<double> & xs, const std::vector<double> & ys, bool & x,
                                     bool & y) {
    // The columns are tested first: a single element of 1.0 m by 1.0 m gets only y.
    if (xs.size() == 1 && xs[0] == 1.0) {
        x = false;
        y = true;
    }
    else if (ys.size() == 1 && ys[0] == 1.0) {
        x = true;
        y = false;
    }
    else {
        x = true;
        y = true;
    }
}

bool AutoDiscRules::calculate(const Input & in, const std::vector<double> & xs, const std::vector<double> & ys,
                              const MorAssignments & assignments, Result & r) {
    r.columnWidths = xs;
    r.rowHeights = ys;
    r.assignments = assignments;
    double hmin = 0;
    double hmax = 0;
    r.error = inputError(in, hmin, hmax);
    if (!r.error.empty())
        return false;

    simple_matrix<MaterialDescription *> grid;
    update_mat_grid(r.columnWidths, r.rowHeights, r.assignments, grid);
    // The last argument selects the directions: 2 for both, 0 for the columns alone, 1 for the
    // rows alone. inputError() has already ruled out that neither is chosen.
    remove_discretisation(r.columnWidths, r.rowHeights, r.assignments, grid, in.x && in.y ? 2 : (in.x ? 0 : 1));
    const double detail = std::min(std::max(in.detail, 1), 100);
    // A direction that is not divided keeps 0, so the maximum below is the factor of the other
    // one.
    double sx = 0;
    double sy = 0;
    if (in.x)
        discretise_columns(in.equidistant, hmin, hmax, detail, r.columnWidths, r.rowHeights, r.assignments, sx);
    if (in.y)
        discretise_rows(in.equidistant, hmin, hmax, detail, r.columnWidths, r.rowHeights, r.assignments, sy);
    // The division changed the number of columns or rows, so the material grid is filled again
    // before its elements are counted.
    update_mat_grid(r.columnWidths, r.rowHeights, r.assignments, grid);
    r.assigned = 0;
    for (unsigned int i = 0; i < grid.columns(); ++i)
        for (unsigned int j = 0; j < grid.rows(); ++j)
            if (grid.at(i, j) != nullptr)
                ++r.assigned;
    r.total = r.columnWidths.size() * r.rowHeights.size();
    r.stretch = std::max(sx, sy);
    extremes(r.columnWidths, r.minDx, r.maxDx);
    extremes(r.rowHeights, r.minDy, r.maxDy);
    return true;
}

double AutoDiscRules::shownStretch(double stretch) {
    // A factor of 1.6004 becomes 1.6, which stretchWarning() does not mark red yet.
    return std::floor(stretch * 1000) / 1000;
}

double AutoDiscRules::shownMillimetres(double metres) {
    // 0.0123456 m gives floor(1234.56) = 1234 and so 12.34 mm.
    return std::floor(metres * 100000) * 0.01;
}

std::string AutoDiscRules::stretchWarning(double s, bool & red) {
    red = s > 1.6;
    if (red)
        return "> 1.6, very coarse grid";
    return s >= 1.3 ? "> 1.3, coarse grid" : std::string();
}

bool AutoDiscRules::confirm(const Input & in) {
    PLATFORM::MessageBoxes & boxes = PLATFORM::GuiServices::messageBoxes();
    if (!in.equidistant && in.useMin) {
        double mm = 0;
        if (!PLATFORM::readDouble(in.minText, mm))
            return false;
        if (mm < 0.1
            && boxes.messageDlg("Choosing a minimum value that small is not recommended and may result in numerical "
                                "difficulties (extremely large gradients). \nAre you sure you want to proceed?",
                                PLATFORM::MsgDlgType::Warning, PLATFORM::mbYes | PLATFORM::mbNo)
                   != PLATFORM::mrYes)
            return false;
    }
    // Tested ahead of inputError(), which would name a missing direction only after the limits and
    // in other words.
    if (!in.x && !in.y) {
        boxes.messageDlg("You need to check at least one direction for discretization.", PLATFORM::MsgDlgType::Error,
                         PLATFORM::mbOK);
        return false;
    }
    // Ok with an input error would close without a change: it is refused
    // with the error instead.
    double hmin = 0;
    double hmax = 0;
    const std::string error = inputError(in, hmin, hmax);
    if (!error.empty()) {
        boxes.messageDlg(error, PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
        return false;
    }
    return true;
}

} // namespace MORVENA
