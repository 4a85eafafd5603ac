#ifndef MODEL_MARKUSED_H
#define MODEL_MARKUSED_H

#include <stdexcept>
#include <string>
#include <vector>

#include "model/KeywordList.h"
#include "model/MorSelection.h"

/*! Marking of the definitions that assignments use.

    mark_used() walks the assignment records of one kind (materials, boundary,
    initial, field or contact conditions, field or flux outputs) and sets the
    used mark of the definition each record names. A name that no definition
    carries, or that two definitions carry, ends the walk with a
    std::runtime_error that names the record. The marks are only ever set,
    never cleared.

    How a definition is matched and marked is told by two functions found by
    argument-dependent lookup:

        const std::string & usedMarkName(const Definition & d);   // the ID name
        void setUsedMark(Definition & d);                          // sets the mark

    The defaults below serve every definition with public members `name` and
    `used` (the condition and output-file classes); classes with accessors
    provide their own overloads beside the class (MaterialDescription).
*/
namespace MORVENA {

class MorBoundaryCond;
class MorClimateCond;
class MorFieldCond;
class MorWallData;

/*! Default ID name of a definition: its member `name`. */
template <typename Definition>
const std::string & usedMarkName(const Definition & d) {
    return d.name;
}

/*! Default marking of a definition: its member `used`. */
template <typename Definition>
void setUsedMark(Definition & d) {
    d.used = true;
}

/*! Marks, in \a definitions (any forward-iterable container), the
    definitions that the records of \a assignments of kind \a assignmentType
    (a MorSelection::assignment_t value) name. MATERIAL records named "VOID"
    (exactly) name nothing and are passed over.
    Names are compared exactly (same length, same bytes).

    Throws std::runtime_error:
    - "[mark_used]  Invalid assignment '<name>' with type '<KIND>'. Check the
      ID names of your assignments!" when no definition carries the name;
    - "[mark_used]  Ambiguous assignment '<name>' with type '<KIND>'. Check
      whether there are multiple definitions (materials, conditions, etc.) of
      the same identification name!" when a second one does (the first is
      marked before).
    Marks set before the error stay set. */
template <typename Assignments, typename Definitions>
void mark_used(const Assignments & assignments, Definitions & definitions, int assignmentType) {
    for (const auto & record : assignments) {
        if (record.type == MorSelection::MATERIAL && record.name == "VOID")
            continue;
        if (static_cast<int>(record.type) != assignmentType)
            continue;

        auto it = definitions.begin();
        for (; it != definitions.end(); ++it)
            if (usedMarkName(*it) == record.name)
                break;
        if (it == definitions.end())
            throw std::runtime_error(std::string("[mark_used]  Invalid assignment '") + record.name
                                     + "' with type '"
                                     + KeywordList::Keyword("MorSelection::assignment_t", assignmentType)
                                     + "'. Check the ID names of your assignments!");
        setUsedMark(*it);

        auto next = it;
        for (++next; next != definitions.end(); ++next)
            if (usedMarkName(*next) == record.name)
                throw std::runtime_error(std::string("[mark_used]  Ambiguous assignment '") + record.name
                                         + "' with type '"
                                         + KeywordList::Keyword("MorSelection::assignment_t", assignmentType)
                                         + "'. Check whether there are multiple definitions (materials, "
                                           "conditions, etc.) of the same identification name!");
    }
}


/*! Marks, for every boundary condition of \a boundaryConds in order that
    names wall data (WALLDATA not empty), the first entry of \a wallData with
    that name. Of two wall data with one name only the first is marked.
    Throws ZBL::Exception at "[mark_used_wd]" "Wall data with id name '<W>'
    referred from boundary condition '<B>' does not exist!" for the first
    name that no entry carries; marks set before stay. */
void mark_used_wd(const std::vector<MorBoundaryCond> & boundaryConds, std::vector<MorWallData> & wallData);

/*! Marks the first climate condition of every name that a boundary
    condition of \a boundaryConds refers to, quantity by quantity (TEMPER
    first). The quantity of the marked condition is not compared here.
    Throws ZBL::Exception at "[mark_used_cc]" "Climate condition with id name
    '<C>' referred from boundary condition '<B>' does not exist!". */
void mark_used_cc(const std::vector<MorBoundaryCond> & boundaryConds, std::vector<MorClimateCond> & climateConds);

/*! The same for field conditions: first the 31 climate references of each
    condition, then those of its convective moisture source model (indoor
    humidity, indoor temperature, outdoor temperature). The text of the error
    names the "field condition". */
void mark_used_cc(const std::vector<MorFieldCond> & fieldConds, std::vector<MorClimateCond> & climateConds);

} // namespace MORVENA

#endif // MODEL_MARKUSED_H
