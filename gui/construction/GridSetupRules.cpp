/*
 * Holds the rules of a grid setup form: which construction types exist, how the size cells follow
 * the grid, and when the entries are accepted. gridChanged() keeps type and cells in step while
 * columns and rows are edited; confirm() later turns the texts into numbers and names the field to
 * focus on failure. Message boxes are opened from here, so confirm() can wait for the user. The
 * remaining functions limit angles and compute a small axes drawing.
 */
#include "gui/construction/GridSetupRules.h"

#include <algorithm>
#include <cmath>

#include "platform/ValueText.h"
#include "platform/gui/GuiHelpers.h"
#include "platform/gui/GuiServices.h"
#include "platform/gui/MessageBoxes.h"

namespace MORVENA {

namespace {

// The position in this table is the type number that gridChanged() and confirm() test for, so
// reordering the rows means changing those tests as well.
const GridSetupRules::Type TYPES[GridSetupRules::TYPE_COUNT] = {
    { "1D construction (planar horizontal transport)", "GRID_1D_HOR", false, 3, 1 },
    { "1D construction (planar vertical transport)", "GRID_1D_VER", false, 1, 3 },
    { "2D construction (rotation symmetric horizontal transport)", "GRID_2D_ROT_HOR", true, 3, 1 },
    { "2D construction (planar transport)", "GRID_2D", false, 3, 3 },
    { "3D construction (rotation symmetric transport)", "GRID_3D_ROT", true, 3, 3 },
};

// Only empty cells get a default, so typed text survives a change of the count, except in cells
// cut off by resize(). A single cell gets "1000" mm, the 1 m that confirm() recommends for
// one-dimensional types.
void fillCells(std::vector<std::string> & cells, int count) {
    cells.resize(static_cast<std::size_t>(count));
    for (std::string & c : cells)
        if (c.empty())
            c = count == 1 ? "1000" : "100";
}

bool refuse(const std::string & text) {
    PLATFORM::GuiServices::messageBoxes().messageDlg(text, PLATFORM::MsgDlgType::Error, PLATFORM::mbOK);
    return false;
}

/*! readDouble() and a value above 0 ("Please enter a positive value!"). */
bool readPositive(const std::string & text, double & value) {
    if (!PLATFORM::readDouble(text, value))
        return false;
    if (value <= 0)
        return refuse("Please enter a positive value!");
    return true;
}

/*! The cells in m; false after \a refusal for the first cell that is not
    a number above 0 (its index in \a cell). */
bool readCells(const std::vector<std::string> & cells, std::vector<double> & metres, const char * refusal,
               int & cell) {
    metres.clear();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        double v = 0;
        // Covers unreadable text, zero, negative values and NaN in one test.
        if (!PLATFORM::strToDouble(cells[i], v) || !(v > 0)) {
            cell = static_cast<int>(i);
            return refuse(refusal);
        }
        metres.push_back(v * 0.001);
    }
    return true;
}

bool confirmed(const char * question) {
    return PLATFORM::GuiServices::messageBoxes().messageDlg(question, PLATFORM::MsgDlgType::Confirmation,
                                                            PLATFORM::mbYes | PLATFORM::mbNo)
           == PLATFORM::mrYes;
}

} // namespace

// Limits the index to the table: -1 gives the first type, a number past the end the last.
const GridSetupRules::Type & GridSetupRules::type(int index) {
    return TYPES[std::min(std::max(index, 0), TYPE_COUNT - 1)];
}

int GridSetupRules::gridChanged(int type, int columns, int rows, std::vector<std::string> & widths,
                                std::vector<std::string> & heights) {
    const int n = std::min(std::max(columns, 1), 20);
    const int m = std::min(std::max(rows, 1), 20);
    // The types 0 to 2 cannot have several columns and several rows at once, so such a grid moves
    // to type 3. Types 3 and 4 stay as they are.
    if (n > 1 && m > 1 && type >= 0 && type <= 2)
        type = 3;
    fillCells(widths, n);
    fillCells(heights, m);
    return type;
}

// Checks run in a fixed order and stop at the first failure, with focus naming the field and cell
// the entry within a list. Values are written to v as they are read, so after a false return v may
// be partly updated.
bool GridSetupRules::confirm(const Fields & f, GridSetupValues & v, Focus & focus, int & cell) {
    focus = NO_FOCUS;
    cell = -1;
    v.type = f.type;
    // With the depth switched off its text is ignored and a depth of 1 m is used.
    if (!f.depthEnabled) {
        v.depth = 1;
        v.zUnit = "m";
    }
    else if (!readPositive(f.depthText, v.depth)) {
        focus = DEPTH;
        return false;
    }
    if (f.pieSliceEnabled) {
        if (!readPositive(f.pieSliceText, v.pieSliceAngle)) {
            focus = PIE_SLICE;
            return false;
        }
        if (v.pieSliceAngle > 360) {
            focus = PIE_SLICE;
            return refuse("Invalid pie slice angle (max 360\u00B0).");
        }
    }
    else if (!PLATFORM::strToDouble(f.pieSliceText, v.pieSliceAngle)) {
        v.pieSliceAngle = 360;
    }
    if (!PLATFORM::readDouble(f.angleText, v.orientationAngle)) {
        focus = ANGLE;
        return false;
    }
    if (v.orientationAngle < -90 || v.orientationAngle > 90) {
        focus = ANGLE;
        return refuse("Invalid orientation angle (should be between -90\u00B0 and +90\u00B0).");
    }
    // The cells matter only for a new construction; otherwise the widths and heights in v are left
    // untouched.
    if (!f.newConstruction)
        return true;
    if (!readCells(f.widths, v.colWidths, "Column/layer width cannot be zero or negative!", cell)) {
        focus = COLUMN_CELL;
        return false;
    }
    if (!readCells(f.heights, v.rowHeights, "Row/layer height cannot be zero or negative!", cell)) {
        focus = ROW_CELL;
        return false;
    }
    // The question appears only for a single row in a horizontal type whose height is not 1 m. The
    // default "1000" converts to 1.0 and passes silently. Answering anything but yes returns to
    // that cell.
    if (v.rowHeights.size() == 1 && v.rowHeights[0] != 1.0 && (f.type == 0 || f.type == 2)
        && !confirmed("For one-dimensional structures (with horizontal transport) it is recommended to set the "
                      "height of the construction to 1 m. Are you sure you want to use a different height?")) {
        focus = ROW_CELL;
        cell = 0;
        return false;
    }
    // The same rule for vertical transport, applied to the width of a single column.
    if (v.colWidths.size() == 1 && v.colWidths[0] != 1.0 && f.type == 1
        && !confirmed("For one-dimensional structures (and vertical transport) it is recommended to set the width "
                      "of the construction to 1 m. Are you sure you want to use a different width?")) {
        focus = COLUMN_CELL;
        cell = 0;
        return false;
    }
    return true;
}

double GridSetupRules::shownInclination(double angle) {
    return std::min(std::max(angle, -90.0), 90.0);
}

double GridSetupRules::shownPieSliceAngle(double angle) {
    return std::min(std::max(angle, 0.0), 360.0);
}

void GridSetupRules::inclinationAxes(const std::string & angleText, int cx, int cy, int & xx, int & xy, int & yx,
                                     int & yy) {
    double degrees = 0;
    // Text that is not a number yet, for instance while typing, draws the axes unrotated.
    if (!PLATFORM::strToDouble(angleText, degrees))
        degrees = 0;
    const double a = shownInclination(degrees) * 3.1415926535 / 180;
    // Both axes are 45 pixels long, and y is subtracted because pixel rows count downwards. At 0
    // degrees they end at (cx + 45, cy) and (cx, cy - 45); at 90 degrees at (cx, cy - 45) and (cx
    // - 45, cy).
    xx = static_cast<int>(std::lround(cx + 45 * std::cos(a)));
    xy = static_cast<int>(std::lround(cy - 45 * std::sin(a)));
    yx = static_cast<int>(std::lround(cx - 45 * std::sin(a)));
    yy = static_cast<int>(std::lround(cy - 45 * std::cos(a)));
}

} // namespace MORVENA
