#ifndef GUI_UNDOLISTVIEWHOOKS_H
#define GUI_UNDOLISTVIEWHOOKS_H

namespace MORVENA {

class MorProject;

/*! The project's named lists whose insertions, removals and edits are
    undone by the list actions (UndoListEntryActions.h). */
enum class UndoListKind {
    MATERIAL,
    CLIMATE_CONDITION,
    BOUNDARY_CONDITION,
    INITIAL_CONDITION,
    FIELD_CONDITION,
    CONTACT_CONDITION,
    OUTPUT_FILE
};

/*! What the list actions need of the main window and the list views. The
    main window's implementation is MainListViewHooks; tests fake it. */
class UndoListViewHooks {
public:
    virtual ~UndoListViewHooks() = default;
    /*! The open project; null when none is open. */
    virtual MorProject * openProject() = 0;
    /*! The view command of the kind ("Show materials", "Show conditions"
        or "Show outputs"), and for conditions the kind's page. */
    virtual void showListView(UndoListKind kind) = 0;
    /*! After the refresh: selects \a count rows from grid row \a firstRow
        (list index + 1) in the kind's grid (for output files on the page
        "Output Files", made active first). */
    virtual void selectListRows(UndoListKind kind, int firstRow, int count) = 0;
};

} // namespace MORVENA

#endif // GUI_UNDOLISTVIEWHOOKS_H
