/*
 * Holds the two per-element caches, material pointer and highlight colour, and the selected
 * rectangle that the construction view is painted from. rebuild() fills both caches from the
 * project and wipes earlier highlights, so marks have to be set again after it. The highlight
 * functions write to the mark cache through mark(), and cellColor() merges selection, mark and
 * material into one colour. The material cache holds plain pointers, so it must be rebuilt before
 * further use once the materials they point to are gone.
 */
#include "gui/construction/ConstructionGrid.h"

#include <algorithm>

#include "model/GridGeneration.h"
#include "model/MorProject.h"
#include "model/AssignmentRanges.h"
#include "platform/gui/GuiHelpers.h"

namespace MORVENA {

ConstructionGrid::ConstructionGrid() :
    selection(-1, -1, -1, -1)
{
}

void ConstructionGrid::rebuild(const MorProject * project) {
    if (project == nullptr || (project->disc.geometry != MorDisc::PLANE2D && project->disc.geometry != MorDisc::RSYM)) {
        materialGrid.clear();
        markGrid.clear();
        return;
    }
    // An empty selection is swapped for the first element while the clamping below runs.
    // clearSelection() restores the empty state afterwards, also when the rebuild throws.
    const bool empty = selection.left == -1;
    if (empty)
        selection = ZBL::rectangle<int>(0, 0, 0, 0);
    const std::vector<double> xs = project->disc.xStepsInMetres();
    const std::vector<double> ys = project->disc.yStepsInMetres();
    const int lastColumn = static_cast<int>(xs.size()) - 1;
    const int lastRow = static_cast<int>(ys.size()) - 1;
    // Clamps to inclusive last indices: with 5 columns left, a selection of columns 3 to 7 becomes
    // 3 to 4, and 6 to 7 becomes 4 to 4.
    selection.set(std::min(selection.left, lastColumn), std::min(selection.top, lastRow),
                  std::min(selection.right, lastColumn), std::min(selection.bottom, lastRow));
    try {
        update_mat_grid(xs, ys, project->assignments, materialGrid);
        // Both caches need the same size, because cellColor() checks an index against the material
        // grid and then reads the mark grid with it.
        markGrid.resize(static_cast<unsigned int>(xs.size()), static_cast<unsigned int>(ys.size()));
        markGrid.fill(PLATFORM::clNone);
    }
    catch (...) {
        if (empty)
            clearSelection();
        throw;
    }
    if (empty)
        clearSelection();
}

bool ConstructionGrid::inGrid(int c, int r) const {
    return c >= 0 && r >= 0 && static_cast<unsigned int>(c) < columns() && static_cast<unsigned int>(r) < rows();
}

const MaterialDescription * ConstructionGrid::material(int c, int r) const {
    return inGrid(c, r) ? materialGrid.at(static_cast<unsigned int>(c), static_cast<unsigned int>(r)) : nullptr;
}

bool ConstructionGrid::selectionInGrid() const {
    // With the edges in order, testing two opposite corners is enough to cover the whole
    // rectangle.
    return selection.left >= 0 && selection.left <= selection.right && selection.top <= selection.bottom
           && inGrid(selection.left, selection.top) && inGrid(selection.right, selection.bottom);
}

bool ConstructionGrid::isSelected(int c, int r) const {
    return selection.left >= 0 && c >= selection.left && c <= selection.right && r >= selection.top
           && r <= selection.bottom;
}

void ConstructionGrid::selectAll() {
    // On an empty grid this gives 0, 0, -1, -1, which selectionInGrid() rejects and isSelected()
    // matches with no element.
    selection = ZBL::rectangle<int>(0, 0, static_cast<int>(columns()) - 1, static_cast<int>(rows()) - 1);
}

PLATFORM::TColor ConstructionGrid::cellColor(int c, int r, bool hideSelection) const {
    if (!inGrid(c, r))
        return PLATFORM::clWhite;
    if (isSelected(c, r) && !hideSelection)
        return PLATFORM::clNavy;
    const PLATFORM::TColor mark = markGrid.at(static_cast<unsigned int>(c), static_cast<unsigned int>(r));
    if (mark != PLATFORM::clNone)
        return mark;
    const MaterialDescription * m = material(c, r);
    return m != nullptr ? PLATFORM::toTColor(m->color()) : PLATFORM::clWhite;
}

PLATFORM::TColor ConstructionGrid::materialHighlight(PLATFORM::TColor colour) {
    const int red = static_cast<int>(colour & 0xFF);
    const int green = static_cast<int>((colour >> 8) & 0xFF);
    const int blue = static_cast<int>((colour >> 16) & 0xFF);
    int step = 100;
    // The sum is taken before clamping, so the smaller step applies when the channels add up to
    // less than 380. Channels 200, 150, 100 give 150 here and become 100, 50, 0; channels 200, 50,
    // 30 give -20 and become 150, 0, 0.
    if ((red - step) + (green - step) + (blue - step) < 80)
        step = 50;
    const auto channel = [step](int v) { return static_cast<PLATFORM::TColor>(std::max(0, v - step)); };
    return channel(red) | (channel(green) << 8) | (channel(blue) << 16);
}

void ConstructionGrid::mark(const ZBL::rectangle<int> & range, PLATFORM::TColor colour,
                            const MaterialDescription * only, bool materialsOnly)
{
    // Accepts ranges with swapped edges and cuts them to the grid. A range wholly outside leaves
    // the first index above the last, so the loops do nothing.
    const int c1 = std::max(0, std::min(range.left, range.right));
    const int c2 = std::min(static_cast<int>(markGrid.columns()) - 1, std::max(range.left, range.right));
    const int r1 = std::max(0, std::min(range.top, range.bottom));
    const int r2 = std::min(static_cast<int>(markGrid.rows()) - 1, std::max(range.top, range.bottom));
    for (int c = c1; c <= c2; ++c)
        for (int r = r1; r <= r2; ++r) {
            // Compares addresses, not names: an element that a different material now covers keeps
            // its present mark.
            if (materialsOnly && material(c, r) != only)
                continue;
            markGrid.at(static_cast<unsigned int>(c), static_cast<unsigned int>(r)) = colour;
        }
}

void ConstructionGrid::highlightAssignment(const MorProject & project, int type, const std::string & name,
                                           PLATFORM::TColor colour, bool clearFirst)
{
    if (clearFirst)
        clearMarking();
    const bool isMaterial = type == MorSelection::MATERIAL;
    const MaterialDescription * found = nullptr;
    if (isMaterial) {
        const FindMaterialByName byName(name);
        for (const MaterialDescription & m : project.materials)
            if (byName(m)) {
                // The address of the list element itself is kept, since mark() compares it with
                // the pointers in the material grid.
                found = &m;
                break;
            }
    }
    const PLATFORM::TColor shown = isMaterial ? materialHighlight(colour) : colour;
    for (const MorSelection & s : project.assignments)
        if (s.type == type && s.name == name)
            mark(s.range, shown, found, isMaterial);
}

void ConstructionGrid::highlightSelection(const MorSelection & assignment) {
    clearMarking();
    mark(assignment.range, PLATFORM::clBlue, nullptr, false);
}

void ConstructionGrid::clearMarking() {
    markGrid.fill(PLATFORM::clNone);
}

unsigned int ConstructionGrid::usedInSelection() const {
    // A selection that is empty or reaches outside the grid counts as 0 and is not cut to the part
    // inside.
    if (!selectionInGrid())
        return 0;
    unsigned int n = 0;
    for (int c = selection.left; c <= selection.right; ++c)
        for (int r = selection.top; r <= selection.bottom; ++r)
            n += material(c, r) != nullptr ? 1 : 0;
    return n;
}

unsigned int ConstructionGrid::usedInGrid() const {
    unsigned int n = 0;
    for (unsigned int c = 0; c < columns(); ++c)
        for (unsigned int r = 0; r < rows(); ++r)
            n += materialGrid.at(c, r) != nullptr ? 1 : 0;
    return n;
}

} // namespace MORVENA
