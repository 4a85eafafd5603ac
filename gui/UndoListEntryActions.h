#ifndef GUI_UNDOLISTENTRYACTIONS_H
#define GUI_UNDOLISTENTRYACTIONS_H

#include <string>
#include <vector>

#include "gui/UndoAction.h"
#include "gui/UndoListViewHooks.h"
#include "model/MorOutputFile.h"
#include "model/MorOutputs.h"
#include "model/MorProject.h"

/*! The undo actions of the project's named lists (materials, the five kinds
    of conditions, output files): one template per step (insert, and, as
    the list views come, remove and change) over a table of kinds.

    A kind is a traits class UndoListTraits<kind> with
      - Entry: the entry type;
      - list(project): the project's list of entries;
      - name(entry): the entry's name in descriptions;
      - insertPrefix: the description's prefix of an insertion.
    The actions hold value copies only and never point into the project. */
namespace MORVENA {

template <UndoListKind Kind>
struct UndoListTraits;

/*! Output file definitions: the project's output files. */
template <>
struct UndoListTraits<UndoListKind::OUTPUT_FILE> {
    typedef MorOutputFile Entry;
    static std::vector<MorOutputFile> & list(MorProject & project) { return project.outputs.files; }
    static const std::string & name(const Entry & entry) { return entry.name; }
    static constexpr const char * insertPrefix = "Insert output file definition '";
};

/*! The ending of every list action that changed the project: the kind's
    view, the project marked modified (which refreshes every view), then the
    rows selected. */
inline void endListStep(UndoListViewHooks & hooks, MorProject & project, UndoListKind kind, unsigned int index,
                        int count)
{
    hooks.showListView(kind);
    project.setModified(true);
    hooks.selectListRows(kind, static_cast<int>(index) + 1, count);
}

/*! An entry inserted into its list at \a index ("Insert ... '<name>'").
    Undo erases the entry at that position (false without project or when
    the list has become shorter); redo inserts a copy before it again, or
    at the end of a shorter list. */
template <UndoListKind Kind>
class UndoInsertEntry : public UndoAction {
public:
    typedef UndoListTraits<Kind> Traits;
    typedef typename Traits::Entry Entry;

    UndoInsertEntry(UndoListViewHooks & hooks, const Entry & inserted, unsigned int position) :
        entry(inserted),
        index(position),
        m_hooks(hooks)
    {
        description = std::string(Traits::insertPrefix) + Traits::name(entry) + "'";
    }

    bool undo() override {
        MorProject * p = m_hooks.openProject();
        if (p == nullptr)
            return false;
        std::vector<Entry> & entries = Traits::list(*p);
        if (index >= entries.size())
            return false;
        entries.erase(entries.begin() + index);
        endListStep(m_hooks, *p, Kind, index, 1);
        return true;
    }

    void redo() override {
        MorProject * p = m_hooks.openProject();
        if (p == nullptr)
            return;
        std::vector<Entry> & entries = Traits::list(*p);
        entries.insert(index < entries.size() ? entries.begin() + index : entries.end(), entry);
        endListStep(m_hooks, *p, Kind, index, 1);
    }

    Entry           entry;      ///< copy of the inserted entry
    unsigned int    index;      ///< its position in the list

private:
    UndoListViewHooks & m_hooks;
};

/*! An output file definition inserted by the outputs view or the
    construction view's create-and-assign command. */
typedef UndoInsertEntry<UndoListKind::OUTPUT_FILE> UndoInsertOutput;

} // namespace MORVENA

#endif // GUI_UNDOLISTENTRYACTIONS_H
