#ifndef PROJCONV_MOR_ELEM_H
#define PROJCONV_MOR_ELEM_H

// Element selections of an old project: a location word and rectangles of
// the column/row grid, checked against the grid and, once the elements and
// sides exist, turned into the selected elements or sides.

#include <memory>
#include <vector>

#include "projconv/lib_keywords.h"
#include "projconv/mor_remodo.h"

namespace projconv {

struct ELEMENT;
struct Side;

/*! One rectangle as read: 1-based bounds. */
struct SelRect {
    int whole = 0;
    int left = 0, right = 0, top = 0, bottom = 0;
};

/*! What an assignment may be attached to. */
enum DestLoc { DEST_ELEMENTS = 0, DEST_ANY_SIDE = 1, DEST_BOUNDARY_SIDES = 2, DEST_INTERFACE_SIDES = 3 };

struct ElemSel {
    KeywordPtr  location;           ///< Value 1 to 8 of the list "Locations".
    int         whole = 0;          ///< A rectangle of four zeros was read.
    int         kind = 0;           ///< 1 elements, 2 sides.
    int         left = 0, right = 0, top = 0, bottom = 0;
    int         minColumn = 0, maxColumn = 0, minRow = 0, maxRow = 0;
    unsigned char CutMode = 0;      ///< 1 point, 2 one row, 3 one column, 4 both.
    std::vector<ELEMENT *> elements;    ///< The selected elements (kind 1).
    std::vector<Side *>    sides;       ///< The selected sides (kind 2).
    std::vector<ELEMENT *> eList;       ///< The element of every object taken.
    std::vector<SelRect>   rList;       ///< The rectangles in reading order.

    int locationValue() const { return location ? location->value : 0; }
};

using ElemSelPtr = std::unique_ptr<ElemSel>;

struct DISC;

/*! Reads the selection at the current position of \a f for a grid of
    \a columns x \a rows; with \a disc (elements and sides built) the
    selected objects are collected. Null at the end of the selections (a
    '[' word or the end of the file). */
ElemSelPtr ReadElemSel(ProjectData & pd, DISC * disc, InputFile & f, int columns, int rows, int destloc,
                       int runningNumber);

/*! Checks the bounds of a rectangle; four zeros are the whole construction. */
int ValidRectangle(int columns, int rows, int left, int right, int top, int bottom);

} // namespace projconv

#endif // PROJCONV_MOR_ELEM_H
