#ifndef MODEL_ASSIGNMENTRANGES_H
#define MODEL_ASSIGNMENTRANGES_H

#include <cstdint>
#include <utility>

#include "base/Matrix.h"
#include "base/Rectangle.h"

#include "model/GridGeneration.h"
#include "model/MorAssignments.h"
#include "model/MorMaterials.h"
#include "model/MorSelection.h"

/*! Assignment ranges and the grid of the construction.

    Every assignment record refers to a rectangle of grid cells by column and
    row numbers counted from 0. When columns or rows are replaced, merged or
    refined, UpdateSelectionRange brings each record's range to the new
    numbering; FillMaterialGrid fills a table of one material per grid cell
    from the MATERIAL records, looking the names up in the material list of
    the project the main window holds open (currentProject).

    Both are function objects applied to the records in list order
    (std::for_each over the assignments). adjust_assignment_ranges() and
    paint_material_assignments() apply them to a whole MorAssignments list;
    the grid operations of model/GridGeneration.h call them.
*/
namespace MORVENA {

class MorProject;

/*! The project that the main window holds open; null while none is open.
    The main window sets and clears it; FillMaterialGrid looks material names
    up in its material list. */
extern MorProject * currentProject;

/*! The material list of currentProject, or null while no project is open. */
MorMaterials * currentProjectMaterials();


/*! Moves record ranges from the numbering before a span of columns (or
    rows) was replaced to the numbering after it. The replacing span begins
    at the replaced span's first column (row); the other direction's numbers
    of the two spans play no part.

    With A..C the replaced span, A'..C' the replacing one, s the change of
    extent ((C'-A') - (C-A)) and D..B the record's columns, the first case
    that applies decides:
    1. B < A (wholly before): unchanged;
    2. C < D (wholly after): D and B move by s;
    3. A <= D and B <= C (within): D..B becomes A'..C';
    4. D <= A and C <= B (covers the span): B moves by s;
    5. D < A and B < C (ends inside): B becomes A - 1;
    6. otherwise (starts inside, ends after): D becomes A, B moves by s.
    Only the two numbers of the changed direction are touched. */
class UpdateSelectionRange {
public:
    /*! Keeps references to both spans (they must outlive the object) and
        computes the shifts. \a columns true: columns are replaced. */
    UpdateSelectionRange(const ZBL::rectangle<int> & replaced, const ZBL::rectangle<int> & replacing, bool columns);

    void operator()(MorSelection & record) const;

private:
    const ZBL::rectangle<int> & m_replaced;
    const ZBL::rectangle<int> & m_replacing;
    bool                        m_columns;
    std::int32_t                m_columnShift;
    std::int32_t                m_rowShift;
};


namespace detail {

/*! Puts the material of one record into \a table (see FillMaterialGrid).
    \a materials is the list names are looked up in (null: nothing is
    written); \a columns and \a rows the table's size. */
template <typename Cell>
void fillMaterialCells(const MorSelection & record, MorMaterials * materials, simple_matrix<Cell> & table,
                       std::uint32_t columns, std::uint32_t rows)
{
    if (record.type != MorSelection::MATERIAL)
        return;
    if (materials == nullptr)
        return;
    const bool isVoid = record.name == "VOID";
    MaterialDescription * material = nullptr;
    if (!isVoid) {
        const FindMaterialByName byName(record.name);
        for (MaterialDescription & m : *materials) {
            if (byName(m)) {
                material = &m;
                break;
            }
        }
        if (material == nullptr)
            return;
    }
    if (columns == 0 || rows == 0)
        return;

    // Compared without sign: a negative number counts as larger than any
    // column (row) and is clipped onto the last one.
    std::uint32_t c1 = static_cast<std::uint32_t>(record.range.left);
    std::uint32_t c2 = static_cast<std::uint32_t>(record.range.right);
    std::uint32_t r1 = static_cast<std::uint32_t>(record.range.top);
    std::uint32_t r2 = static_cast<std::uint32_t>(record.range.bottom);
    if (c1 > c2)
        std::swap(c1, c2);
    if (r1 > r2)
        std::swap(r1, r2);
    if (c1 >= columns)
        c1 = columns - 1;
    if (c2 >= columns)
        c2 = columns - 1;
    if (r1 >= rows)
        r1 = rows - 1;
    if (r2 >= rows)
        r2 = rows - 1;

    // The cell type takes the entry as the grid holds it (a pointer, const
    // or not); the table owns none of the entries.
    for (std::uint32_t i = c1; i <= c2; ++i)
        for (std::uint32_t j = r1; j <= r2; ++j)
            table.at(i, j) = Cell(material);
}

} // namespace detail


/*! Fills a table of material entries (column, row) from MATERIAL records:
    each record writes the entry of its name (first match in the open
    project's material list) into every cell of its range, "VOID" writes
    null. Records of other kinds, unknown names, an empty table and the
    absence of an open project write nothing. Ranges are normalised (first
    and last exchanged when reversed, compared without sign) and clipped to
    the table. The table's size is read when the object is made. */
class FillMaterialGrid {
public:
    explicit FillMaterialGrid(simple_matrix<MaterialDescription *> & table);

    void operator()(const MorSelection & record) const;

private:
    simple_matrix<MaterialDescription *> &  m_table;
    std::uint32_t                           m_columns;
    std::uint32_t                           m_rows;
};


/*! Applies UpdateSelectionRange(oldBlock, newBlock, direction ==
    GRID_HORIZONTAL) to every record of \a assignments. */
void adjust_assignment_ranges(MorAssignments & assignments, const ZBL::rectangle<int> & oldBlock,
                              const ZBL::rectangle<int> & newBlock, GridDirection direction);

/*! Fills \a grid from the MATERIAL records of \a assignments in list order,
    as FillMaterialGrid does, for any cell type constructible from a
    MaterialDescription pointer. Cells that no record writes keep their
    values. */
template <typename Cell>
void paint_material_assignments(const MorAssignments & assignments, simple_matrix<Cell> & grid) {
    MorMaterials * materials = currentProjectMaterials();
    const std::uint32_t columns = grid.columns();
    const std::uint32_t rows = grid.rows();
    for (const MorSelection & record : assignments)
        detail::fillMaterialCells(record, materials, grid, columns, rows);
}

} // namespace MORVENA

#endif // MODEL_ASSIGNMENTRANGES_H
