/*
 * Applies a list of rectangular grid assignments in list order: it validates the rectangles, marks
 * which cells are in use, and links elements to their material and initial conditions.
 * check_ranges() has to run first, because the other functions convert columns and rows to
 * unsigned and index with them directly. select_used_elements() leaves only marks (1 or -1) in the
 * matrix, while assign_mat() and assign_ic() read the same matrix as indices into elements, so the
 * marks must have become element numbers in between.
 */
#include "solver/ElementAssignment.h"

#include <stdexcept>
#include <string>

#include "base/Exception.h"
#include "base/FormatString.h"

#include "model/MorMaterials.h"

using namespace MORVENA;

namespace MORVENA_SOLVER_LIB {

void check_ranges(int columns, int rows, const std::vector<MorSelection> & assignments) {
    for (const MorSelection & a : assignments) {
        const ZBL::rectangle<int> & r = a.range;
        // Both ends are inclusive: with 10 columns, right may be at most 9, and left == right is a
        // valid single column.
        bool invalid = r.right < r.left || r.right >= columns || r.bottom < r.top || r.bottom >= rows;
        // the steps after this check address cells and sides with these
        // numbers directly: a negative start must not get that far
        const bool reachesGrid = a.type >= MorSelection::MATERIAL && a.type <= MorSelection::FLUXOUTPUT;
        // Relies on the enumerator order of MorSelection; for types outside this span a negative
        // start passes.
        if (reachesGrid && (r.left < 0 || r.top < 0))
            invalid = true;
        if (invalid)
            throw ZBL::Exception(ZBL::FormatString("Invalid range in assignment, range was: %1 %2 %3 %4!")
                                     .arg(r.left).arg(r.top).arg(r.right).arg(r.bottom),
                                 "[check_ranges]");
    }
}


void select_used_elements(const std::vector<MorSelection> & assignments, simple_matrix<int> & elementIndexMatrix) {
    for (const MorSelection & a : assignments) {
        if (a.type != MorSelection::MATERIAL)
            continue;
        // With a material on columns 0 to 4 followed by "VOID" on 2 to 3, a row ends as 1 1 -1 -1
        // 1.
        const int value = (a.name == "VOID") ? -1 : 1;
        for (int row = a.range.top; row <= a.range.bottom; ++row)
            for (int col = a.range.left; col <= a.range.right; ++col)
                elementIndexMatrix.at(static_cast<unsigned int>(col), static_cast<unsigned int>(row)) = value;
    }
}


void assign_mat(const std::vector<MorSelection> & assignments, std::vector<MaterialDescription> & materials,
                const simple_matrix<int> & elementIndexMatrix, std::vector<MorElement> & elements)
{
    for (const MorSelection & a : assignments) {
        if (a.type != MorSelection::MATERIAL)
            continue;
        // Stays null for a name not found as well, which then clears a material set by an earlier
        // assignment.
        MaterialDescription * material = nullptr;
        if (a.name != "VOID") {
            const FindMaterialByName byName(a.name);
            for (MaterialDescription & m : materials) {
                if (byName(m)) {
                    material = &m;
                    break;
                }
            }
        }
        // Elements keep a pointer into materials, so that vector must not reallocate while they
        // are in use.
        for_each_element_in_range(a, elementIndexMatrix, [&](int n) { elements[n].material = material; });
    }
}


void assign_ic(const std::vector<MorSelection> & assignments, std::vector<MorInitialCond> & initialConds,
               const simple_matrix<int> & elementIndexMatrix, std::vector<MorElement> & elements)
{
    for (const MorSelection & a : assignments) {
        if (a.type != MorSelection::INITIALCOND)
            continue;
        // Looked up before the range is walked, so an undefined name throws even if no cell there
        // holds an element; earlier assignments stay applied.
        MorInitialCond * ic = find_by_name(initialConds, a.name);
        if (ic == nullptr)
            throw std::runtime_error("Initial condition '" + a.name + "' is not defined!");
        for_each_element_in_range(a, elementIndexMatrix, [&](int n) { elements[n].initialConds.push_back(ic); });
    }
}

} // namespace MORVENA_SOLVER_LIB
