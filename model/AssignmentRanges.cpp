#include "model/AssignmentRanges.h"

#include "model/MorProject.h"

namespace MORVENA {

MorProject * currentProject = nullptr;


MorMaterials * currentProjectMaterials() {
    return currentProject != nullptr ? &currentProject->materials : nullptr;
}


namespace {

/*! The range rule for one direction: \a d and \a b are the record's first
    and last column (row), \a a and \a c those of the replaced span,
    \a newFirst and \a newLast those of the replacing span, \a shift the
    change of extent. */
void updateSpan(std::int32_t & d, std::int32_t & b, std::int32_t a, std::int32_t c, std::int32_t newFirst,
                std::int32_t newLast, std::int32_t shift)
{
    if (b < a)                          // wholly before the span
        return;
    if (c < d) {                        // wholly after it
        d += shift;
        b += shift;
    }
    else if (a <= d && b <= c) {        // within it
        d = newFirst;
        b = newLast;
    }
    else if (d <= a && c <= b) {        // covers it and reaches beyond
        b += shift;
    }
    else if (d < a && b < c) {          // ends inside it: loses its part of the span
        b = a - 1;
    }
    else {                              // starts inside it, ends after it
        d = a;
        b += shift;
    }
}

} // namespace


UpdateSelectionRange::UpdateSelectionRange(const ZBL::rectangle<int> & replaced,
                                           const ZBL::rectangle<int> & replacing, bool columns) :
    m_replaced(replaced),
    m_replacing(replacing),
    m_columns(columns),
    m_columnShift((replacing.right - replacing.left) - (replaced.right - replaced.left)),
    m_rowShift((replacing.bottom - replacing.top) - (replaced.bottom - replaced.top))
{
}


void UpdateSelectionRange::operator()(MorSelection & record) const {
    if (m_columns)
        updateSpan(record.range.left, record.range.right, m_replaced.left, m_replaced.right, m_replacing.left,
                   m_replacing.right, m_columnShift);
    else
        updateSpan(record.range.top, record.range.bottom, m_replaced.top, m_replaced.bottom, m_replacing.top,
                   m_replacing.bottom, m_rowShift);
}


FillMaterialGrid::FillMaterialGrid(simple_matrix<MaterialDescription *> & table) :
    m_table(table),
    m_columns(table.columns()),
    m_rows(table.rows())
{
}


void FillMaterialGrid::operator()(const MorSelection & record) const {
    detail::fillMaterialCells(record, currentProjectMaterials(), m_table, m_columns, m_rows);
}


void adjust_assignment_ranges(MorAssignments & assignments, const ZBL::rectangle<int> & oldBlock,
                              const ZBL::rectangle<int> & newBlock, GridDirection direction)
{
    const UpdateSelectionRange update(oldBlock, newBlock, direction == GRID_HORIZONTAL);
    for (MorSelection & record : assignments)
        update(record);
}

} // namespace MORVENA
