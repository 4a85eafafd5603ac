/*
 * Ties the five condition lists to the insert, remove and change templates through one traits
 * class per kind. The templates fetch the list anew on each undo and redo, so no action holds on
 * to a place in the project. After an edit is swapped in, carry gets the version taken out as
 * before and the one put in as after; the references it returns are put back by the following
 * step.
 */
#ifndef GUI_UNDOCONDITIONACTIONS_H
#define GUI_UNDOCONDITIONACTIONS_H

#include "gui/commands/UndoListEntryActions.h"
#include "model/MorBoundaryCond.h"
#include "model/MorClimateCond.h"
#include "model/MorContactCond.h"
#include "model/MorFieldCond.h"
#include "model/MorInitialCond.h"
#include "model/MorSelection.h"

/*! The undo actions of the five condition lists: insertion, removal and
    edit of climate, boundary, initial, field and contact conditions. An
    edit is carried into the assignments (boundary, initial and field
    conditions by name and type keyword, contact conditions by name) and,
    for climate conditions, into the references of boundary and field
    conditions; removing a climate condition empties those references. */
namespace MORVENA {

// The primary template is only declared, so an action for a kind compiles only where a
// specialisation like this one is visible.
template <>
struct UndoListTraits<UndoListKind::CLIMATE_CONDITION> {
    typedef MorClimateCond Entry;
    static std::vector<Entry> & list(MorProject & project) { return project.conditions.climateConditions; }
    // The result refers into the entry. The templates copy it into the description when the action
    // is built, so the hint keeps that name after later swaps.
    static const std::string & name(const Entry & entry) { return entry.name; }
    static constexpr int assignmentKind = MorSelection::NUM_A;
    // The prefix ends with the opening quote; the template adds the name and the closing quote, so
    // an entry named Rain gives "Insert climate condition 'Rain'".
    static constexpr const char * insertPrefix = "Insert climate condition '";
    static constexpr const char * removePrefix = "Remove climate condition '";
    // Used from two entries on, with the first and last names: Rain, Snow and Wind give "Remove
    // climate conditions 'Rain'...'Wind'".
    static constexpr const char * removePluralPrefix = "Remove climate conditions '";
    static constexpr const char * editPrefix = "Edit climate condition '";
    // Redo of a removal calls this once for each removed entry and joins the results; the next
    // undo restores them after the entries are back in the list.
    static ClimateCondReferences::References clearReferences(MorProject & project, const Entry & removed);
    // The emptied references must be returned, as the action can only put back what it was given
    // here.
    static ClimateCondReferences::References carry(MorProject & project, const Entry & before, const Entry & after);
};

template <>
struct UndoListTraits<UndoListKind::BOUNDARY_CONDITION> {
    typedef MorBoundaryCond Entry;
    static std::vector<Entry> & list(MorProject & project) { return project.conditions.boundaryConditions; }
    static const std::string & name(const Entry & entry) { return entry.name; }
    static constexpr int assignmentKind = MorSelection::BOUNDARYCOND;
    static constexpr const char * insertPrefix = "Insert boundary condition '";
    static constexpr const char * removePrefix = "Remove boundary condition '";
    static constexpr const char * removePluralPrefix = "Remove boundary conditions '";
    static constexpr const char * editPrefix = "Edit boundary condition '";
    // The empty result means that redo of a removal stores no references for the next undo to
    // restore.
    static ClimateCondReferences::References clearReferences(MorProject &, const Entry &) { return {}; }
    // Works in both directions: after an edit from Dry to Wet, undo calls it with Wet as before
    // and Dry as after, and redo the other way round.
    static ClimateCondReferences::References carry(MorProject & project, const Entry & before, const Entry & after);
};

template <>
struct UndoListTraits<UndoListKind::INITIAL_CONDITION> {
    typedef MorInitialCond Entry;
    static std::vector<Entry> & list(MorProject & project) { return project.conditions.initialConditions; }
    static const std::string & name(const Entry & entry) { return entry.name; }
    static constexpr int assignmentKind = MorSelection::INITIALCOND;
    static constexpr const char * insertPrefix = "Insert initial condition '";
    static constexpr const char * removePrefix = "Remove initial condition '";
    static constexpr const char * removePluralPrefix = "Remove initial conditions '";
    static constexpr const char * editPrefix = "Edit initial condition '";
    static ClimateCondReferences::References clearReferences(MorProject &, const Entry &) { return {}; }
    static ClimateCondReferences::References carry(MorProject & project, const Entry & before, const Entry & after);
};

template <>
struct UndoListTraits<UndoListKind::FIELD_CONDITION> {
    typedef MorFieldCond Entry;
    static std::vector<Entry> & list(MorProject & project) { return project.conditions.fieldConditions; }
    static const std::string & name(const Entry & entry) { return entry.name; }
    static constexpr int assignmentKind = MorSelection::FIELDCOND;
    static constexpr const char * insertPrefix = "Insert field condition '";
    static constexpr const char * removePrefix = "Remove field condition '";
    static constexpr const char * removePluralPrefix = "Remove field conditions '";
    static constexpr const char * editPrefix = "Edit field condition '";
    static ClimateCondReferences::References clearReferences(MorProject &, const Entry &) { return {}; }
    static ClimateCondReferences::References carry(MorProject & project, const Entry & before, const Entry & after);
};

template <>
struct UndoListTraits<UndoListKind::CONTACT_CONDITION> {
    typedef MorContactCond Entry;
    static std::vector<Entry> & list(MorProject & project) { return project.conditions.contactConditions; }
    static const std::string & name(const Entry & entry) { return entry.name; }
    static constexpr int assignmentKind = MorSelection::CONTACTCOND;
    static constexpr const char * insertPrefix = "Insert contact condition '";
    static constexpr const char * removePrefix = "Remove contact condition '";
    static constexpr const char * removePluralPrefix = "Remove contact conditions '";
    static constexpr const char * editPrefix = "Edit contact condition '";
    static ClimateCondReferences::References clearReferences(MorProject &, const Entry &) { return {}; }
    // Compares by name alone, unlike the boundary, initial and field kinds, so assignments of
    // contact conditions with equal names are not told apart.
    static ClimateCondReferences::References carry(MorProject & project, const Entry & before, const Entry & after);
};

// appendListEntry builds these for the last position: an entry appended to a list of three gets
// index 3.
typedef UndoInsertEntry<UndoListKind::CLIMATE_CONDITION>    UndoInsertCC;
typedef UndoInsertEntry<UndoListKind::BOUNDARY_CONDITION>   UndoInsertBC;
typedef UndoInsertEntry<UndoListKind::INITIAL_CONDITION>    UndoInsertIC;
typedef UndoInsertEntry<UndoListKind::FIELD_CONDITION>      UndoInsertFC;
typedef UndoInsertEntry<UndoListKind::CONTACT_CONDITION>    UndoInsertKC;

// The removed entries must have been neighbours, since one index stands for the whole run: index 2
// with three entries makes redo erase positions 2 to 4, cut off at the end of a shorter list, and
// undo select three rows from row 3.
typedef UndoRemoveEntries<UndoListKind::CLIMATE_CONDITION>  UndoRemoveCC;
typedef UndoRemoveEntries<UndoListKind::BOUNDARY_CONDITION> UndoRemoveBC;
typedef UndoRemoveEntries<UndoListKind::INITIAL_CONDITION>  UndoRemoveIC;
typedef UndoRemoveEntries<UndoListKind::FIELD_CONDITION>    UndoRemoveFC;
typedef UndoRemoveEntries<UndoListKind::CONTACT_CONDITION>  UndoRemoveKC;

// Built with the version before the edit, while the list already holds the new one. From then on
// the action holds whichever version is not in the list, so undo and redo have to alternate.
typedef UndoChangeEntry<UndoListKind::CLIMATE_CONDITION>    UndoChangeCC;
typedef UndoChangeEntry<UndoListKind::BOUNDARY_CONDITION>   UndoChangeBC;
typedef UndoChangeEntry<UndoListKind::INITIAL_CONDITION>    UndoChangeIC;
typedef UndoChangeEntry<UndoListKind::FIELD_CONDITION>      UndoChangeFC;
typedef UndoChangeEntry<UndoListKind::CONTACT_CONDITION>    UndoChangeKC;

} // namespace MORVENA

#endif // GUI_UNDOCONDITIONACTIONS_H
