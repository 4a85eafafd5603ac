#ifndef GUI_CONDITIONLISTEDITOR_H
#define GUI_CONDITIONLISTEDITOR_H

#include <string>

#include "gui/conditions/ConditionGridModel.h"

namespace MORVENA {

class ConditionDialogs;
class ConditionsViewHooks;
class UndoListManager;
class UndoListViewHooks;

/*! The commands of the conditions view without widgets: New, Create copy,
    Remove and Edit on each of the five condition lists, the assignment of
    the selected conditions to the construction view's selection, the click
    that highlights a condition's elements and the climate import. Each
    command works on the open project, pushes one undo action per change and
    marks the project modified (which refreshes the view) before it selects
    rows. Climate conditions are entered and edited through
    ConditionEntryServices, which show their dialog and record their steps.
    Grid rows count from 1 (row r shows list index r - 1). */
class ConditionListEditor {
public:
    /*! \a listHooks are handed to the undo actions and must outlive them;
        \a undo may be null (no undo steps). */
    ConditionListEditor(ConditionsViewHooks & hooks, UndoListViewHooks & listHooks, ConditionDialogs & dialogs,
                        UndoListManager * undo);

    typedef ConditionGridModel::Page Page;

    /*! New: prepares a condition named "<specify name>" (made unique), shows
        the kind's dialog and appends the result on OK; true on OK. */
    bool newCondition(Page page);
    /*! Create copy of the single selected row; true when a copy was made. */
    bool copyCondition(Page page, int top, int bottom);
    /*! Removes the selected rows (with their assignments, or for climate
        conditions the references to them); true when any was removed. */
    bool removeConditions(Page page, int top, int bottom);
    /*! Edit of the single selected row in its dialog; true on OK. */
    bool editCondition(Page page, int top, int bottom);

    /*! Hands copies of the selected rows' conditions in grid order to the
        construction view, sets the assignments filter, brings the view to
        the front and highlights the row \a top's condition. Throws
        std::runtime_error "[TMorConditionsForm::assignBoundCond]  Grid index
        error!" (and its siblings) for a selection outside the list; nothing
        on the climate page. */
    void assign(Page page, int top, int bottom);
    /*! A click on a row showing \a name: sets the assignments filter and
        highlights the first condition of that name in its type colour. */
    void click(Page page, const std::string & name);

    /*! The climate import dialog, or the error "Construction needs to be
        defined first!" without a construction. */
    void importClimate();

    /*! Whether a construction of \a columns x \a rows is one-dimensional for
        the climate import. */
    static bool oneDimensional(std::size_t columns, std::size_t rows);

    static const char * const INFO_CAPTION;   ///< "Morvena Info"

private:
    /*! The list index of a single-row selection; -1 (after the message of
        \a what, "copy" or "edit", for several rows) when there is none. */
    int singleIndex(Page page, int top, int bottom, const char * what);

    template <UndoListKind Kind, class Entry>
    void append(const Entry & entry);
    template <UndoListKind Kind, class Entry>
    void change(unsigned int index, const Entry & changed);
    template <UndoListKind Kind>
    bool remove(unsigned int first, unsigned int last);
    template <UndoListKind Kind>
    void copy(unsigned int index);

    ConditionsViewHooks &   m_hooks;
    UndoListViewHooks &     m_listHooks;
    ConditionDialogs &      m_dialogs;
    UndoListManager *       m_undo;
};

} // namespace MORVENA

#endif // GUI_CONDITIONLISTEDITOR_H
