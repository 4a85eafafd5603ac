#ifndef GUI_CONSTRUCTIONGRID_H
#define GUI_CONSTRUCTIONGRID_H

#include <string>
#include <vector>

#include "base/Matrix.h"
#include "base/Rectangle.h"
#include "platform/TColor.h"

namespace MORVENA {

class MaterialDescription;
class MorProject;
class MorSelection;

/*! What the construction view shows, without widgets: the material of
    every element (rebuilt from the assignments), the highlight colour of
    every element and the selected rectangle of elements (columns left to
    right, rows top to bottom, 0-based and inclusive; a left index of -1
    means that nothing is selected). The view paints from these caches
    only. */
class ConstructionGrid {
public:
    ConstructionGrid();

    /*! Rebuilds both caches from the project's steps and assignments (empty
        without project or construction) and clamps the selection into the
        grid; an empty selection stays empty. A grid that cannot be
        allocated throws the ZBL::Exception of update_mat_grid. */
    void rebuild(const MorProject * project);

    unsigned int columns() const { return materialGrid.columns(); }
    unsigned int rows() const { return materialGrid.rows(); }
    /*! The material shown in element (c, r); null for none or outside. */
    const MaterialDescription * material(int c, int r) const;
    bool inGrid(int c, int r) const;

    /*! True when something is selected and the whole selection lies in
        the grid. */
    bool selectionInGrid() const;
    bool isSelected(int c, int r) const;
    void clearSelection() { selection = ZBL::rectangle<int>(-1, -1, -1, -1); }
    void selectAll();

    /*! The colour of element (c, r): navy while selected (unless
        \a hideSelection), else its highlight, else its material's colour,
        else white. */
    PLATFORM::TColor cellColor(int c, int r, bool hideSelection) const;

    /*! Marks the elements of every assignment of \a type named \a name
        (see materialHighlight() for materials, where only elements that
        still show the material are marked). */
    void highlightAssignment(const MorProject & project, int type, const std::string & name, PLATFORM::TColor colour,
                             bool clearFirst);
    /*! Marks exactly the range of one assignment in blue. */
    void highlightSelection(const MorSelection & assignment);
    void clearMarking();

    /*! The highlight of a material in \a colour: every channel minus 100;
        when the three results sum to less than 80, every channel minus 50
        instead; each clamped at 0. */
    static PLATFORM::TColor materialHighlight(PLATFORM::TColor colour);

    /*! Number of elements with a material in the selection and in the
        whole grid. */
    unsigned int usedInSelection() const;
    unsigned int usedInGrid() const;

    simple_matrix<MaterialDescription *>    materialGrid;   ///< (column, row); null without material
    simple_matrix<PLATFORM::TColor>         markGrid;       ///< (column, row); clNone when not highlighted
    ZBL::rectangle<int>                     selection;

private:
    void mark(const ZBL::rectangle<int> & range, PLATFORM::TColor colour, const MaterialDescription * only,
              bool materialsOnly);
};

} // namespace MORVENA

#endif // GUI_CONSTRUCTIONGRID_H
