/*
 * Reads selections from an old project file and turns them into lists of grid elements or element
 * sides. ReadElemSel reads a location word, checks that it suits the kind of target, and then
 * calls ReadElemRange until the rectangles are used up. With a DISC, SetElemPoint and SelectElem
 * collect the objects of a rectangle as soon as it is read; without one, the rectangles are just
 * checked and recorded. Two pieces of state link the steps: the selected flags in the DISC, which
 * keep an object from being taken twice, and library().selectionEnded, which carries the end of a
 * selection over to the next call.
 */
#include "projconv/mor_elem.h"

#include <algorithm>

#include "projconv/lib_messages.h"
#include "projconv/lib_text.h"
#include "projconv/mor_env.h"
#include "projconv/mor_indisc.h"

namespace projconv {

namespace {

const char * const SEL_CTX = "mor_elem::ReadElemSel()";
const char * const RANGE_CTX = "mor_elem::ReadElemRange()";
const char * const POINT_CTX = "mor_elem::SetElemPoint()";

/*! " <message 9> <n>.<message 102>": where a selection stands. */
std::string where(int runningNumber) {
    return cfmt(" %s %d.%s", libMsg(9).c_str(), runningNumber, libMsg(102).c_str());
}

// Clears the marks of an earlier selection; objects still marked would be passed over by the next
// one. The elements are counted from index 1, so slot 0 is left alone.
void unselect(DISC & disc) {
    for (std::size_t i = 1; i < disc.Elements.size(); ++i)
        disc.Elements[i]->selected = 0;
    for (const std::unique_ptr<Side> & s : disc.Sides)
        s->selected = 0;
}

/*! Appends \a side (of element \a e) when \a destloc allows it. */
void takeSide(ElemSel & sel, ELEMENT & e, Side & side, int destloc) {
    // A side can be reached again through an overlapping rectangle or another element; the mark
    // makes sure it is taken once.
    if (side.selected)
        return;
    side.selected = 1;
    const bool keep = destloc == DEST_ANY_SIDE || (destloc == DEST_BOUNDARY_SIDES && side.Boundary)
                      || (destloc == DEST_INTERFACE_SIDES && side.MatInterface);
    if (keep)
        sel.sides.push_back(&side);
    // The element is added even if destloc turns the side down, so eList can be longer than sides
    // and the two must not be matched by index.
    sel.eList.push_back(&e);
}

/*! Selects the elements (\a sideIndex < 0) or their sides of one index in
    the rectangle last read. */
void SelectElem(DISC & disc, ElemSel & sel, int destloc, int sideIndex) {
    auto take = [&](ELEMENT & e) {
        if (sideIndex < 0) {
            if (!e.selected) {
                e.selected = 1;
                sel.elements.push_back(&e);
                sel.eList.push_back(&e);
            }
        }
        else if (e.ElemSide[sideIndex] != nullptr)
            takeSide(sel, e, *e.ElemSide[sideIndex], destloc);
    };
    // Four zeros mean the whole grid, so the element list is walked directly. As a rectangle they
    // would address column 0 and row 0.
    if (sel.left == 0 && sel.right == 0 && sel.top == 0 && sel.bottom == 0) {
        for (std::size_t i = 1; i < disc.Elements.size(); ++i)
            take(*disc.Elements[i]);
        return;
    }
    for (int row = sel.top; row <= sel.bottom; ++row)
        for (int column = sel.left; column <= sel.right; ++column)
            if (ELEMENT * e = disc.elementAt(column, row))
                take(*e);
}

void SetElemPoint(DISC & disc, ElemSel & sel, int destloc, int runningNumber) {
    const int value = sel.locationValue();
    // Stops when the location word asks for sides of a direction the grid does not use.
    auto need = [&](bool inUse, int message) {
        if (!inUse)
            ProjectConvertError(POINT_CTX, sel.location->word, libErr(1),
                                cfmt("%s %d.%s", libMsg(message).c_str(), runningNumber, libMsg(102).c_str()));
    };
    switch (value) {
    case 1: SelectElem(disc, sel, destloc, -1); break;
    // Needs both directions. For a one-dimensional DISC, ReadElemSel has already replaced this
    // value by 3 or 4, so the checks here do not stop it.
    case 2:
        need(disc.XDir != 0, 103);
        SelectElem(disc, sel, destloc, SIDE_LEFT);
        SelectElem(disc, sel, destloc, SIDE_RIGHT);
        need(disc.YDir != 0, 104);
        SelectElem(disc, sel, destloc, SIDE_TOP);
        SelectElem(disc, sel, destloc, SIDE_BOTTOM);
        break;
    case 3:
        need(disc.XDir != 0, 103);
        SelectElem(disc, sel, destloc, SIDE_LEFT);
        SelectElem(disc, sel, destloc, SIDE_RIGHT);
        break;
    case 4:
        need(disc.YDir != 0, 104);
        SelectElem(disc, sel, destloc, SIDE_TOP);
        SelectElem(disc, sel, destloc, SIDE_BOTTOM);
        break;
    case 5: need(disc.XDir != 0, 103); SelectElem(disc, sel, destloc, SIDE_LEFT); break;
    case 6: need(disc.XDir != 0, 103); SelectElem(disc, sel, destloc, SIDE_RIGHT); break;
    case 7: need(disc.YDir != 0, 104); SelectElem(disc, sel, destloc, SIDE_TOP); break;
    case 8: need(disc.YDir != 0, 104); SelectElem(disc, sel, destloc, SIDE_BOTTOM); break;
    default:
        ProjectConvertError(POINT_CTX, nullptr, libErr(1),
                            cfmt("Location=%s%s", sel.location->word.c_str(), where(runningNumber).c_str()));
    }
}

/*! Reads one rectangle and its separator; 0 when the selection is complete. */
int ReadElemRange(InputFile & f, DISC * disc, ElemSel & sel, int columns, int rows, int destloc,
                  int runningNumber)
{
    bool & ended = library().selectionEnded;
    // The rectangle before this call ended with ':'. Nothing is read now; the flag is cleared so
    // that the next selection starts fresh.
    if (ended) {
        ended = false;
        return 0;
    }
    int v[4] = { 0, 0, 0, 0 };
    readInts(RANGE_CTX, nullptr, 4, f, std::string(), 4, v);
    sel.left = v[0];
    sel.right = v[1];
    sel.top = v[2];
    sel.bottom = v[3];
    if (v[0] == 0 && v[1] == 0 && v[2] == 0 && v[3] == 0)
        sel.whole = 1;
    // The bounds are checked before SetElemPoint uses them to look up elements.
    ValidRectangle(columns, rows, v[0], v[1], v[2], v[3]);
    char sep = 0;
    readChars(RANGE_CTX, nullptr, 4, f, std::string(), 1, &sep);
    if (disc != nullptr)
        SetElemPoint(*disc, sel, destloc, runningNumber);
    if (sep == ',')
        return 1;
    // The last rectangle still counts, so this returns 1 and leaves the end to the next call. For
    // "1 2 3 3 , 4 4 1 1 :" the calls return 1, 1 and 0.
    if (sep == ':') {
        ended = true;
        return 1;
    }
    ProjectConvertError(RANGE_CTX, nullptr, libErr(1), cfmt("Sep=%c%s", sep, where(runningNumber).c_str()));
}

} // namespace

int ValidRectangle(int columns, int rows, int left, int right, int top, int bottom) {
    // Zeros are accepted just as a full set of four: 0 3 1 1 is stopped, since a single zero lies
    // below the first column.
    if (left == 0 && right == 0 && top == 0 && bottom == 0)
        return 1;
    const bool ok = left >= 1 && left <= columns && right >= 1 && right <= columns && top >= 1 && top <= rows
                    && bottom >= 1 && bottom <= rows;
    if (!ok)
        ProjectConvertError("mor_elem::ValidRectangle()",
                            cfmt("%s %s %d %d %d %d", libMsg(9).c_str(), libMsg(102).c_str(), left, right, top, bottom),
                            libErr(62), nullptr);
    return 1;
}

ElemSelPtr ReadElemSel(ProjectData & pd, DISC * disc, InputFile & f, int columns, int rows, int destloc,
                       int runningNumber)
{
    ElemSelPtr sel(new ElemSel);
    sel->location = readKeyWordM(SEL_CTX, pd.log, 7, ENUMS_FILE, "Locations", nullptr, 0, &f, { "Location" },
                                 nullptr, true, false, NUM_LANGUAGES, library().language);
    if (!sel->location)
        return nullptr;
    const int value = sel->location->value;
    // Elements can be picked with location 1 alone and sides with 2 to 8, so a word of the wrong
    // group stops before a rectangle is read.
    if (destloc == DEST_ELEMENTS) {
        if (value != 1)
            ProjectConvertError(SEL_CTX, where(runningNumber), libErr(60), sel->location->word);
    }
    else if (destloc >= DEST_ANY_SIDE && destloc <= DEST_INTERFACE_SIDES) {
        if (value < 2 || value > 8)
            ProjectConvertError(SEL_CTX, where(runningNumber), libErr(61), sel->location->word);
    }
    else
        ProjectConvertError(SEL_CTX, nullptr, libErr(1), cfmt("destloc=%d%s", destloc, where(runningNumber).c_str()));
    if (disc != nullptr) {
        // one direction only: all sides are the sides of that direction
        if (disc->NumDim == 1 && value == 2) {
            KEYWORD & key = *sel->location;
            // The word and its value have to change together. setKeyWordValue takes a position
            // relative to the offset: with an offset of 1, the value 4 is passed as 3.
            // SetElemPoint then reads the new value.
            const int now = disc->YDir ? 4 : 3;
            setKeyWordValue(SEL_CTX, pd.log, key, now - key.offset, NUM_LANGUAGES, library().language);
            key.value = now;
        }
        unselect(*disc);
        // The minima start at the far edge of the grid and the maxima at 0, so the first object
        // found sets both.
        sel->minColumn = columns;
        sel->minRow = rows;
    }
    // The bounds in sel are overwritten by the next rectangle, so they are copied into rList after
    // each successful read.
    while (ReadElemRange(f, disc, *sel, columns, rows, destloc, runningNumber)) {
        SelRect r;
        r.whole = sel->whole;
        r.left = sel->left;
        r.right = sel->right;
        r.top = sel->top;
        r.bottom = sel->bottom;
        sel->rList.push_back(r);
    }
    if (sel->rList.empty())
        return nullptr;
    sel->kind = sel->locationValue() == 1 ? 1 : 2;
    // The extent is taken from the objects found, not from the rectangles, so grid positions
    // without an element do not widen it.
    for (const ELEMENT * e : sel->elements) {
        sel->minColumn = std::min(sel->minColumn, e->x);
        sel->maxColumn = std::max(sel->maxColumn, e->x);
        sel->minRow = std::min(sel->minRow, e->y);
        sel->maxRow = std::max(sel->maxRow, e->y);
    }
    for (const Side * s : sel->sides) {
        sel->minColumn = std::min(sel->minColumn, s->x);
        sel->maxColumn = std::max(sel->maxColumn, s->x);
        sel->minRow = std::min(sel->minRow, s->y);
        sel->maxRow = std::max(sel->maxRow, s->y);
    }
    const bool columnsEqual = sel->minColumn == sel->maxColumn;
    const bool rowsEqual = sel->minRow == sel->maxRow;
    // Columns 2 to 5 in row 3 give 2, and one column over several rows gives 3. Without a DISC the
    // four bounds are all still 0, which gives 1.
    sel->CutMode = columnsEqual ? (rowsEqual ? 1 : 3) : (rowsEqual ? 2 : 4);
    return sel;
}

} // namespace projconv
