#ifndef GUI_ASSIGNMENTSLISTMODEL_H
#define GUI_ASSIGNMENTSLISTMODEL_H

#include <string>
#include <vector>

#include "base/Rectangle.h"
#include "model/MorAssignments.h"
#include "platform/TColor.h"

namespace MORVENA {

class MorBoundaryCond;
class MorFieldCond;
class MorInitialCond;
class MorProject;
class UndoListManager;
class UndoViewHooks;

/*! The assignments list without widgets: its filter entries and the rows
    they show, the parsing of the range edits, the colours of a row, and the
    changes the list makes to the project's assignments (ranges, sides,
    removal, replacement), each one undo step. Records are always looked up
    in the project's list by equality: the shown rows are copies. Texts are
    UTF-8. */
class AssignmentsListModel {
public:
    /*! The filter entries of an assignment list: "No assignments", "All
        assignments", then one entry per kind (material to flux output) that
        occurs in \a assignments, in kind order. */
    static std::vector<std::string> filterEntries(const MorAssignments & assignments);
    /*! The entry of a kind: 0 to 6 the kinds' entries, 8 (none) "No
        assignments", any other value "All assignments". */
    static std::string filterEntryOfType(int type);
    /*! The kind an entry selects: an assignment_t value, -1 for "All
        assignments", MorSelection::NUM_A for "No assignments" and unknown
        entries. */
    static int typeOfFilterEntry(const std::string & entry);
    /*! Copies of the records \a entry lets through, stable-sorted by kind. */
    static std::vector<MorSelection> shownAssignments(const MorAssignments & assignments, const std::string & entry);

    /*! The text of row \a row: the record's name, "No assignments yet" for
        the one row of an empty list. */
    static std::string rowText(const std::vector<MorSelection> & shown, int row);
    /*! Colours of a row: fill, and text. */
    struct RowColours {
        PLATFORM::TColor fill;
        PLATFORM::TColor text;
    };
    static RowColours rowColours(bool selected, bool emptyList);

    /*! Reads "column, row" (1-based; a comma or blanks between) into
        0-based numbers, values below 1 taken as 1. False for anything but
        two integers separated by a comma, blank or tab. */
    static bool parseCorner(const std::string & text, int & column, int & row);
    /*! The range after a new top-left (\a topLeft) or bottom-right corner
        (\a column, \a row 0-based) within a grid of \a columns x \a rows. */
    static ZBL::rectangle<int> withCorner(const ZBL::rectangle<int> & range, bool topLeft, int column, int row,
                                          int columns, int rows);

    /*! The range edits: the record equal to \a record gets the corner in
        \a text. True (one undo step, project modified) when it changed;
        \a record then holds the changed record. */
    static bool editRange(MorProject & project, UndoViewHooks & hooks, UndoListManager * undo,
                          MorSelection & record, const std::string & text, bool topLeft);
    /*! The side boxes: the record equal to \a record gets the sides
        \a left .. \a bottom (ELEMENT cleared). Nothing for no side or the
        same sides; true when changed. */
    static bool setSides(MorProject & project, UndoViewHooks & hooks, UndoListManager * undo, MorSelection & record,
                         bool left, bool right, bool top, bool bottom);
    /*! Removes the first equal record of each of \a records, as one undo
        step that puts them back at their positions; the number removed
        (project modified when any). */
    static std::size_t remove(MorProject & project, UndoViewHooks & hooks, UndoListManager * undo,
                              const std::vector<MorSelection> & records);
    /*! Material rows: every MATERIAL record named \a oldName gets
        \a newName. The project is marked modified; an undo step when any
        changed. Returns the number changed. */
    static std::size_t replaceMaterial(MorProject & project, UndoViewHooks & hooks, UndoListManager * undo,
                                       const std::string & oldName, const std::string & newName);
    /*! Other rows: every occurrence of \a search in the names of the
        records that are not MATERIAL is replaced, where the new name names
        a definition of the record's kind. Nothing at all for an empty
        \a search; otherwise as replaceMaterial(). */
    static std::size_t replaceText(MorProject & project, UndoViewHooks & hooks, UndoListManager * undo,
                                   const std::string & search, const std::string & replacement);
    /*! The materials a material row may change to: every project material
        but \a own, in project order. */
    static std::vector<std::string> otherMaterials(const MorProject & project, const std::string & own);

    /*! Renames the references after a definition got a new name (and for
        conditions a new kind). Names only: no undo step, not modified. */
    static void renameMaterialAssignments(MorAssignments & a, const std::string & oldName, const std::string & newName);
    static void renameBoundaryCondAssignments(MorAssignments & a, const MorBoundaryCond & oldCond,
                                              const MorBoundaryCond & newCond);
    static void renameInitialCondAssignments(MorAssignments & a, const MorInitialCond & oldCond,
                                             const MorInitialCond & newCond);
    static void renameFieldCondAssignments(MorAssignments & a, const MorFieldCond & oldCond,
                                           const MorFieldCond & newCond);
    static void renameContactCondAssignments(MorAssignments & a, const std::string & oldName,
                                             const std::string & newName);
    static void renameOutputAssignments(MorAssignments & a, const std::string & oldName, const std::string & newName);

private:
    /*! Replaces the record equal to \a record by \a changed with an undo
        copy of the list. */
    static void store(MorProject & project, UndoViewHooks & hooks, UndoListManager * undo, MorSelection & record,
                      const MorSelection & changed);
};

} // namespace MORVENA

#endif // GUI_ASSIGNMENTSLISTMODEL_H
