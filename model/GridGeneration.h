#ifndef MODEL_GRIDGENERATION_H
#define MODEL_GRIDGENERATION_H

#include <exception>
#include <vector>

#include "base/Exception.h"
#include "base/Matrix.h"
#include "base/Message.h"
#include "base/Rectangle.h"

/*! Functions that build and change the grid of a construction: the list of
    column widths (x steps) and the list of row heights (y steps), all in
    metres.

    - The generators cut layers of material into element widths:
      equidistantly, growing geometrically from both faces of each layer, or
      growing from one face.
    - replace_columns()/replace_rows() replace a range of columns or rows by
      new ones, discretise_columns()/discretise_rows() cut every column or row
      into generated elements, remove_discretisation() merges neighbouring
      columns or rows that carry the same material, and update_mat_grid()
      fills the material grid. In all of them the element ranges of the
      assignments follow the change.

    The grid operations work with any assignment list type. They reach its
    records through two functions that the list's owner provides in the
    namespace of the list type (found by argument-dependent lookup):

      void adjust_assignment_ranges(Assignments & assignments,
                                    const ZBL::rectangle<int> & oldBlock,
                                    const ZBL::rectangle<int> & newBlock,
                                    MORVENA::GridDirection direction);
          Moves the range of every record from the numbering before the
          block oldBlock was replaced by newBlock to the numbering after it
          (in the columns for GRID_HORIZONTAL, the rows for GRID_VERTICAL).

      void paint_material_assignments(const Assignments & assignments,
                                      MORVENA::simple_matrix<Cell> & grid);
          Puts the material of every material assignment, in list order, into
          the cells of its range (a later one overwrites an earlier one).

    None of these functions records undo steps or marks the project modified;
    the callers do.
*/
namespace MORVENA {

/*! Direction of a block replacement: columns or rows. */
enum GridDirection {
    GRID_HORIZONTAL = 0,    ///< columns (x steps); ranges change left and right
    GRID_VERTICAL   = 1     ///< rows (y steps); ranges change top and bottom
};

/*! Upper limit of the number of steps one generator call may produce. Inputs
    that would need more (a detail level or limits far outside what the
    dialogs allow) are refused instead of exhausting memory. */
const unsigned int MAX_GENERATED_STEPS = 10000000;

/*! Cuts each layer of \a layers into elements: equidistant steps when
    \a equidistant is true, else variable steps. \a result receives one step
    list per layer. \a stretch as the chosen generator leaves it.
    \a minStep or \a maxStep 0 means that this limit is not set.
    Throws ZBL::Exception for input no grid can be made from (no layers, a
    width not above 0, a detail level not above 0, negative limits, too many
    elements). */
void generate_steps(const std::vector<double> & layers, bool equidistant,
                    double minStep, double maxStep, double detail,
                    std::vector<std::vector<double> > & result, double & stretch);

/*! Equal steps in each layer, about (4 * detail) elements over the total
    width, at least three per layer. Sets \a stretch to 1. */
void generate_equidistant_steps(const std::vector<double> & layers, double detail,
                                std::vector<std::vector<double> > & result, double & stretch);

/*! Steps that grow geometrically by \a stretch from both faces of each layer
    towards its middle. When \a stretch is 0 on entry it is computed from
    \a detail (1.8 at detail 1 down to 1.04 at detail 100); otherwise it is
    used as it is. */
void generate_variable_steps(const std::vector<double> & layers, double minStep, double maxStep,
                             double detail, std::vector<std::vector<double> > & result, double & stretch);

/*! Steps growing from \a firstStep by \a stretch up to \a maxStep (0: no
    maximum) that add up to \a length; \a steps is replaced. The caller
    ensures 0 < firstStep < length. A remainder below 1e-9 m is added to the
    last step instead of becoming a step of its own.
    Throws ZBL::Exception for a length or first step not above 0, a stretch
    not above 0, a negative maximum or too many steps. */
void generate_growing_steps(double length, double firstStep, double maxStep, double stretch,
                            std::vector<double> & steps);

namespace detail {

/*! Replaces the entries first..last of \a steps by \a newSteps. Throws
    ZBL::Exception at \a functionId when first > last or last is not an index
    of \a steps. */
void replaceSteps(const std::vector<double> & newSteps, unsigned int first, unsigned int last,
                  std::vector<double> & steps, const char * functionId);

/*! One merge of remove_discretisation(): the run of old columns (rows)
    s..h-1 became entry n-1 of the new list, and D columns (rows) had already
    been removed by earlier merges. */
struct MergedRun {
    int oldFirst;   ///< s - D
    int oldLast;    ///< h - D - 1
    int newIndex;   ///< n - 1
};

/*! Merges neighbouring entries of \a steps for which \a sameAsNext(i) is
    true (entry i and i+1 carry the same materials). Returns the merged runs
    in order; \a steps becomes the list of summed widths. */
template <typename SameAsNext>
std::vector<MergedRun> mergeRuns(std::vector<double> & steps, SameAsNext sameAsNext) {
    std::vector<MergedRun> runs;
    std::vector<double> merged;
    const unsigned int count = static_cast<unsigned int>(steps.size());
    unsigned int start = 0;
    unsigned int removed = 0;
    for (unsigned int h = 1; h <= count; ++h) {
        if (h < count && sameAsNext(h - 1))
            continue;
        double width = 0;
        for (unsigned int i = start; i < h; ++i)
            width += steps[i];
        merged.push_back(width);
        runs.push_back(MergedRun{ static_cast<int>(start - removed), static_cast<int>(h - removed - 1),
                                  static_cast<int>(merged.size() - 1) });
        removed += h - start - 1;
        start = h;
    }
    steps.swap(merged);
    return runs;
}

/*! Throws ZBL::Exception at \a functionId unless the grid has \a columns
    columns and \a rows rows. */
void checkGridSize(unsigned int gridColumns, unsigned int gridRows, std::size_t columns, std::size_t rows,
                   const char * functionId);

/*! Writes the error text of a failed grid allocation and throws the
    exception that advises to undo. */
[[noreturn]] void throwGridTooLarge(const std::exception & cause);

} // namespace detail


/*! Resizes \a grid to xSteps.size() columns and ySteps.size() rows, empties
    every cell and paints the material assignments into it.
    When memory for the grid cannot be had, the cause is written as an error
    message and ZBL::Exception "The grid is too large ..." is thrown at
    "update_mat_grid"; the grid is then left as the failed resize left it. */
template <typename Assignments, typename Cell>
void update_mat_grid(const std::vector<double> & xSteps, const std::vector<double> & ySteps,
                     const Assignments & assignments, simple_matrix<Cell> & grid)
{
    try {
        grid.resize(static_cast<unsigned int>(xSteps.size()), static_cast<unsigned int>(ySteps.size()));
    }
    catch (ZBL::Exception &) {
        throw;
    }
    catch (std::exception & ex) {
        detail::throwGridTooLarge(ex);
    }
    grid.fill(Cell());
    paint_material_assignments(assignments, grid);
}


/*! Replaces the columns \a first to \a last of \a xSteps by one column per
    entry of \a newSteps (an empty list deletes them) and adjusts the ranges
    of all assignments: ranges left of the block stay, ranges right of it
    move by the change in the number of columns, ranges inside it cover the
    whole new block. \a rows is the number of rows of the grid.
    Throws ZBL::Exception at "[replace_columns]" when first > last or last
    is not a column of \a xSteps; nothing is changed then. */
template <typename Assignments>
void replace_columns(const std::vector<double> & newSteps, unsigned int first, unsigned int last,
                     std::vector<double> & xSteps, unsigned int rows, Assignments & assignments)
{
    detail::replaceSteps(newSteps, first, last, xSteps, "[replace_columns]");
    const int k = static_cast<int>(newSteps.size());
    const int f = static_cast<int>(first);
    const ZBL::rectangle<int> oldBlock(f, 0, static_cast<int>(last), static_cast<int>(rows) - 1);
    const ZBL::rectangle<int> newBlock(f, 0, f + k - 1, static_cast<int>(rows) - 1);
    adjust_assignment_ranges(assignments, oldBlock, newBlock, GRID_HORIZONTAL);
}


/*! The same as replace_columns() for the rows \a first to \a last of
    \a ySteps; \a columns is the number of columns of the grid. Errors are
    thrown at "[replace_rows]". */
template <typename Assignments>
void replace_rows(const std::vector<double> & newSteps, unsigned int first, unsigned int last,
                  unsigned int columns, std::vector<double> & ySteps, Assignments & assignments)
{
    detail::replaceSteps(newSteps, first, last, ySteps, "[replace_rows]");
    const int k = static_cast<int>(newSteps.size());
    const int f = static_cast<int>(first);
    const ZBL::rectangle<int> oldBlock(0, f, static_cast<int>(columns) - 1, static_cast<int>(last));
    const ZBL::rectangle<int> newBlock(0, f, static_cast<int>(columns) - 1, f + k - 1);
    adjust_assignment_ranges(assignments, oldBlock, newBlock, GRID_VERTICAL);
}


/*! Cuts every column into generated elements (generate_steps() with the
    current columns as layers), left to right; the assignments follow. */
template <typename Assignments>
void discretise_columns(bool equidistant, double minStep, double maxStep, double detail,
                        std::vector<double> & xSteps, const std::vector<double> & ySteps,
                        Assignments & assignments, double & stretch)
{
    std::vector<std::vector<double> > generated;
    generate_steps(xSteps, equidistant, minStep, maxStep, detail, generated, stretch);
    unsigned int column = 0;
    for (const std::vector<double> & steps : generated) {
        replace_columns(steps, column, column, xSteps, static_cast<unsigned int>(ySteps.size()), assignments);
        column += static_cast<unsigned int>(steps.size());
    }
}


/*! Cuts every row into generated elements, top to bottom; \a xSteps is only
    read for the number of columns. */
template <typename Assignments>
void discretise_rows(bool equidistant, double minStep, double maxStep, double detail,
                     const std::vector<double> & xSteps, std::vector<double> & ySteps,
                     Assignments & assignments, double & stretch)
{
    std::vector<std::vector<double> > generated;
    generate_steps(ySteps, equidistant, minStep, maxStep, detail, generated, stretch);
    unsigned int row = 0;
    for (const std::vector<double> & steps : generated) {
        replace_rows(steps, row, row, static_cast<unsigned int>(xSteps.size()), ySteps, assignments);
        row += static_cast<unsigned int>(steps.size());
    }
}


/*! Merges neighbouring columns (\a direction 0), rows (1) or both (2) that
    hold the same material in every cell into one column (row) of the summed
    width, adjusts the assignments and rebuilds \a grid with
    update_mat_grid(). Other directions change nothing.
    The grid must match the step lists on entry (callers run
    update_mat_grid() first); otherwise ZBL::Exception is thrown at
    "[remove_discretisation]" and nothing is changed. */
template <typename Assignments, typename Cell>
void remove_discretisation(std::vector<double> & xSteps, std::vector<double> & ySteps,
                           Assignments & assignments, simple_matrix<Cell> & grid, int direction)
{
    if (direction < 0 || direction > 2)
        return;
    const char * const FUNC_ID = "[remove_discretisation]";
    detail::checkGridSize(grid.columns(), grid.rows(), xSteps.size(), ySteps.size(), FUNC_ID);

    if (direction == 0 || direction == 2) {
        const unsigned int rows = static_cast<unsigned int>(ySteps.size());
        std::vector<detail::MergedRun> runs = detail::mergeRuns(xSteps, [&](unsigned int i) {
            for (unsigned int j = 0; j < rows; ++j)
                if (!(grid.at(i, j) == grid.at(i + 1, j)))
                    return false;
            return true;
        });
        for (const detail::MergedRun & r : runs)
            adjust_assignment_ranges(assignments,
                                     ZBL::rectangle<int>(r.oldFirst, 0, r.oldLast, static_cast<int>(rows) - 1),
                                     ZBL::rectangle<int>(r.newIndex, 0, r.newIndex, static_cast<int>(rows) - 1),
                                     GRID_HORIZONTAL);
        update_mat_grid(xSteps, ySteps, assignments, grid);
    }

    if (direction == 1 || direction == 2) {
        const unsigned int columns = static_cast<unsigned int>(xSteps.size());
        std::vector<detail::MergedRun> runs = detail::mergeRuns(ySteps, [&](unsigned int j) {
            for (unsigned int i = 0; i < columns; ++i)
                if (!(grid.at(i, j) == grid.at(i, j + 1)))
                    return false;
            return true;
        });
        for (const detail::MergedRun & r : runs)
            adjust_assignment_ranges(assignments,
                                     ZBL::rectangle<int>(0, r.oldFirst, static_cast<int>(columns) - 1, r.oldLast),
                                     ZBL::rectangle<int>(0, r.newIndex, static_cast<int>(columns) - 1, r.newIndex),
                                     GRID_VERTICAL);
        update_mat_grid(xSteps, ySteps, assignments, grid);
    }
}

} // namespace MORVENA

#endif // MODEL_GRIDGENERATION_H
