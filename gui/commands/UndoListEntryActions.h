#ifndef GUI_UNDOLISTENTRYACTIONS_H
#define GUI_UNDOLISTENTRYACTIONS_H

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "gui/commands/ClimateCondReferences.h"
#include "gui/commands/UndoAction.h"
#include "gui/commands/UndoListManager.h"
#include "gui/commands/UndoListViewHooks.h"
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
      - insertPrefix: the description's prefix of an insertion;
    and for removals and edits (UndoRemoveEntries, UndoChangeEntry)
      - removePrefix, removePluralPrefix, editPrefix: the descriptions'
        prefixes of the removal of one and of several entries and of an
        edit;
      - clearReferences(project, entry): empties what refers to a removed
        entry outside the assignment list and returns it;
      - carry(project, before, after): carries an edit into what refers to
        the entry and returns the references it emptied.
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
    static constexpr const char * removePrefix = "Remove output file definition '";
    static constexpr const char * removePluralPrefix = "Remove output file definitions '";
    static ClimateCondReferences::References clearReferences(MorProject &, const Entry &) { return {}; }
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

/*! Appends \a entry to its list and pushes its insertion onto \a undo (when
    given); returns the new size of the list. */
template <UndoListKind Kind>
std::size_t appendListEntry(MorProject & project, UndoListViewHooks & hooks, UndoListManager * undo,
                            const typename UndoListTraits<Kind>::Entry & entry)
{
    auto & list = UndoListTraits<Kind>::list(project);
    list.push_back(entry);
    if (undo != nullptr)
        undo->add(new UndoInsertEntry<Kind>(hooks, entry, static_cast<unsigned int>(list.size() - 1)));
    return list.size();
}

/*! An output file definition inserted by the outputs view or the
    construction view's create-and-assign command. */
typedef UndoInsertEntry<UndoListKind::OUTPUT_FILE> UndoInsertOutput;

/*! Assignments removed together with list entries, each with the position
    it had when it was taken out (after the removals before it). */
typedef std::vector<std::pair<MorSelection, unsigned int>> RemovedAssignments;

/*! Entries removed from their list from \a position on ("Remove ... '<name>'"
    for one, "Remove ...s '<first>'...'<last>'" for several), with the
    assignments and references removed with them. Undo inserts the entries
    at the position (at the end of a shorter list), the assignments at their
    former positions (from the last to the first) and the references again;
    redo erases the entries, the first assignment equal to each stored one
    and the references once more. */
template <UndoListKind Kind>
class UndoRemoveEntries : public UndoAction {
public:
    typedef UndoListTraits<Kind> Traits;
    typedef typename Traits::Entry Entry;

    UndoRemoveEntries(UndoListViewHooks & hooks, const std::vector<Entry> & removed,
                      const RemovedAssignments & removedAssignments, unsigned int position,
                      const ClimateCondReferences::References & clearedReferences = {}) :
        entries(removed),
        assignments(removedAssignments),
        references(clearedReferences),
        index(position),
        m_hooks(hooks)
    {
        if (entries.size() == 1)
            description = std::string(Traits::removePrefix) + Traits::name(entries.front()) + "'";
        else if (!entries.empty())
            description = std::string(Traits::removePluralPrefix) + Traits::name(entries.front()) + "'...'"
                          + Traits::name(entries.back()) + "'";
    }

    bool undo() override {
        MorProject * p = m_hooks.openProject();
        if (p == nullptr)
            return false;
        std::vector<Entry> & list = Traits::list(*p);
        list.insert(index < list.size() ? list.begin() + index : list.end(), entries.begin(), entries.end());
        for (auto it = assignments.rbegin(); it != assignments.rend(); ++it)
            p->assignments.insert(it->second < p->assignments.size() ? p->assignments.begin() + it->second
                                                                     : p->assignments.end(),
                                  it->first);
        ClimateCondReferences::restore(p->conditions, references);
        endListStep(m_hooks, *p, Kind, index, static_cast<int>(entries.size()));
        return true;
    }

    void redo() override {
        MorProject * p = m_hooks.openProject();
        if (p == nullptr)
            return;
        std::vector<Entry> & list = Traits::list(*p);
        if (index < list.size())
            list.erase(list.begin() + index, list.begin() + std::min(list.size(), index + entries.size()));
        for (const auto & a : assignments) {
            const auto it = std::find(p->assignments.begin(), p->assignments.end(), a.first);
            if (it != p->assignments.end())
                p->assignments.erase(it);
        }
        references.clear();
        for (const Entry & e : entries) {
            const ClimateCondReferences::References r = Traits::clearReferences(*p, e);
            references.insert(references.end(), r.begin(), r.end());
        }
        endListStep(m_hooks, *p, Kind, index, 1);
    }

    std::vector<Entry>                  entries;        ///< copies of the removed entries, in list order
    RemovedAssignments                  assignments;    ///< the assignments removed with them
    ClimateCondReferences::References   references;     ///< the references emptied with them
    unsigned int                        index;          ///< position of the first

private:
    UndoListViewHooks & m_hooks;
};

/*! An entry edited at \a position ("Edit ... '<old name>'"). Undo and redo are
    one step: the stored version and the list's swap places, the change is
    carried from the version taken out to the one put in (assignments,
    references), and the references that the step before emptied are put
    back. Nothing but false when the list has become shorter. */
template <UndoListKind Kind>
class UndoChangeEntry : public UndoAction {
public:
    typedef UndoListTraits<Kind> Traits;
    typedef typename Traits::Entry Entry;

    UndoChangeEntry(UndoListViewHooks & hooks, const Entry & before, unsigned int position,
                    const ClimateCondReferences::References & emptiedReferences = {}) :
        entry(before),
        index(position),
        references(emptiedReferences),
        m_hooks(hooks)
    {
        description = std::string(Traits::editPrefix) + Traits::name(entry) + "'";
    }

    bool undo() override { return swap(); }
    void redo() override { swap(); }

    Entry                               entry;      ///< the version not in the list
    unsigned int                        index;      ///< its position
    ClimateCondReferences::References   references; ///< emptied by the last step

private:
    bool swap() {
        MorProject * p = m_hooks.openProject();
        if (p == nullptr)
            return false;
        std::vector<Entry> & list = Traits::list(*p);
        if (index >= list.size())
            return false;
        std::swap(entry, list[index]);
        const ClimateCondReferences::References emptied = Traits::carry(*p, entry, list[index]);
        ClimateCondReferences::restore(p->conditions, references);
        references = emptied;
        endListStep(m_hooks, *p, Kind, index, 1);
        return true;
    }

    UndoListViewHooks & m_hooks;
};


} // namespace MORVENA

#endif // GUI_UNDOLISTENTRYACTIONS_H
