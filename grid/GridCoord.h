#ifndef GRID_GRIDCOORD_H
#define GRID_GRIDCOORD_H

#include <cstdint>
#include <set>
#include <vector>

/*! One cell address of a string grid: column, then row. Cells are ordered
    by row, then by column. */
struct GridCoord {
    std::int32_t Col = 0;
    std::int32_t Row = 0;

    bool operator<(const GridCoord & o) const { return Row != o.Row ? Row < o.Row : Col < o.Col; }
    bool operator==(const GridCoord & o) const { return Col == o.Col && Row == o.Row; }
    bool operator!=(const GridCoord & o) const { return !(*this == o); }
};

/*! The cells of one selection range, each once, by row and then column. */
typedef std::set<GridCoord> GridSelections;

/*! The selection ranges in the order they were made; the last one is the
    range the mouse is making. */
typedef std::vector<GridSelections> GridSelectionsVect;

/*! The range the mouse makes: the cell where the left button went down,
    the cell under the pointer, and whether the button is still down. */
struct GridRange {
    int  AnchorCol = 0;
    int  AnchorRow = 0;
    int  CurrentCol = 0;
    int  CurrentRow = 0;
    bool Active = false;
};

/*! A cell rectangle in pixels; right and bottom lie just outside it. */
struct CellRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const CellRect & o) const {
        return Left == o.Left && Top == o.Top && Right == o.Right && Bottom == o.Bottom;
    }
};

#endif // GRID_GRIDCOORD_H
