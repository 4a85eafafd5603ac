#ifndef GUI_CONDITIONGRIDMODEL_H
#define GUI_CONDITIONGRIDMODEL_H

#include <array>
#include <string>
#include <vector>

#include "gui/commands/UndoListViewHooks.h"
#include "platform/TColor.h"

namespace MORVENA {

class MorProject;

/*! The grids of the conditions view without widgets: one page per kind of
    condition with the rows "No", "Type", "Name", the type colours, the
    colours of a cell, the width of the type column, the selection kept over
    a refill and the states of the page's commands. Texts are UTF-8. */
class ConditionGridModel {
public:
    /*! The pages in tab order. */
    enum Page { CLIMATE, BOUNDARY, INITIAL, FIELD, CONTACT, NUM_PAGES };

    typedef std::array<std::string, 3> Row;

    /*! The type text of the one row of an empty list. */
    static const char * const NO_CONDITIONS;

    /*! The page's list kind of the undo actions, and back (-1 for kinds
        that are no conditions). */
    static UndoListKind listKind(Page page);
    static int pageOf(UndoListKind kind);
    /*! The assignment kind the page lists: 8 (none) for climate, else 1..4. */
    static int assignmentKind(Page page);

    /*! The size of the page's list; 0 without project. */
    static std::size_t count(const MorProject * project, Page page);
    /*! Header row and data rows: "", "No conditions yet", "" for an empty
        list or without project. */
    static std::vector<Row> rows(const MorProject * project, Page page);
    /*! The type value of the condition at \a index. */
    static int typeValue(const MorProject & project, Page page, std::size_t index);
    /*! The description of a type, or its keyword in brackets. */
    static std::string typeText(Page page, int type);
    /*! The colour of a type; white for a value outside the page's table. */
    static PLATFORM::TColor typeColour(Page page, int type);
    /*! The name of the condition at \a index. */
    static const std::string & name(const MorProject & project, Page page, std::size_t index);

    /*! Background and text of a cell. */
    struct CellColours {
        PLATFORM::TColor background;
        PLATFORM::TColor text;
    };
    static CellColours cellColours(const MorProject * project, Page page, int col, int row, bool selected);
    /*! The colours of a list view's cell outside its number column: the
        header row in the button face, selected rows white on dark blue,
        odd rows light blue, even rows white; the text of the one row of an
        empty list (\a emptyList) grey. */
    static CellColours listCellColours(int row, bool selected, bool emptyList);

    /*! The type column's width for a client width: 40 % in 120 .. 200. */
    static int typeColumnWidth(int clientWidth);

    /*! Rows first .. last (inclusive) of a selection. */
    struct Rows {
        int first;
        int last;
        bool operator==(const Rows & other) const { return first == other.first && last == other.last; }
    };
    /*! selectRows(): \a first clamped to 1 .. rowCount - 1, \a count rows
        (one for a count below 1). */
    static Rows selectedRows(int first, int count, int rowCount);
    /*! The selection kept when a grid with \a top .. \a bottom selected is
        refilled with \a rowCount rows. */
    static Rows keptRows(int top, int bottom, int rowCount);

    /*! Which of copy, edit, remove and assign the page enables. */
    struct ActionStates {
        bool copy = false;
        bool edit = false;
        bool remove = false;
        bool assign = false;
    };
    static ActionStates actionStates(const MorProject * project, Page page);
};

} // namespace MORVENA

#endif // GUI_CONDITIONGRIDMODEL_H
