/*
 * Follows the names that boundary and field conditions hold to wall data and climate conditions,
 * and sets the used mark of each definition found. Every condition passed in is followed, whether
 * or not it is marked as used itself. Each look-up is a linear search in which the first match
 * wins, and an unknown name ends the walk with an exception. The climate look-up is shared by both
 * kinds of condition, which pass their own wording for the error.
 */
#include "model/MarkUsed.h"

#include "base/Exception.h"
#include "base/FormatString.h"

#include "model/MorBoundaryCond.h"
#include "model/MorClimateCond.h"
#include "model/MorFieldCond.h"
#include "model/MorWallData.h"

namespace MORVENA {

namespace {

/*! Marks the first climate condition named \a ccName (nothing for an empty
    name); throws the missing-reference error naming \a ownerKind and
    \a ownerName. */
void markClimateCond(const std::string & ccName, std::vector<MorClimateCond> & climateConds,
                     const char * ownerKind, const std::string & ownerName)
{
    // An empty name means that no climate condition is assigned for this quantity, which is not an
    // error.
    if (ccName.empty())
        return;
    for (MorClimateCond & cc : climateConds) {
        if (cc.name == ccName) {
            cc.used = true;
            // Leaving at the first match means a later entry of the same name stays unmarked, and
            // the throw below is reached only when nothing matched.
            return;
        }
    }
    throw ZBL::Exception(ZBL::FormatString("Climate condition with id name '%1' referred from %2 '%3' does not exist!")
                             .arg(ccName).arg(ownerKind).arg(ownerName), "[mark_used_cc]");
}

} // namespace


void mark_used_wd(const std::vector<MorBoundaryCond> & boundaryConds, std::vector<MorWallData> & wallData) {
    for (const MorBoundaryCond & bc : boundaryConds) {
        const std::string & wdName = bc.idNames[MorBoundaryCond::ID_WALLDATA];
        if (wdName.empty())
            continue;
        // Needed because the break leaves only the inner loop; it tells a match from a search that
        // ran out.
        bool found = false;
        for (MorWallData & wd : wallData) {
            if (wd.name == wdName) {
                wd.used = true;
                found = true;
                break;
            }
        }
        if (!found)
            throw ZBL::Exception(ZBL::FormatString("Wall data with id name '%1' referred from boundary condition "
                                                   "'%2' does not exist!").arg(wdName).arg(bc.name),
                                 "[mark_used_wd]");
    }
}


void mark_used_cc(const std::vector<MorBoundaryCond> & boundaryConds, std::vector<MorClimateCond> & climateConds) {
    for (const MorBoundaryCond & bc : boundaryConds)
        for (int t = 0; t < MorClimateCond::NUM_CT; ++t)
            markClimateCond(bc.climateCondNames[t], climateConds, "boundary condition", bc.name);
}


void mark_used_cc(const std::vector<MorFieldCond> & fieldConds, std::vector<MorClimateCond> & climateConds) {
    // These index the name array of the moisture source model, which is separate from the
    // condition's own array indexed by climate quantity. Only the references listed here are
    // followed.
    static const int MODEL_REFERENCES[] = {
        WTAConvectionModel::CMC_INDOOR_RELHUM,
        WTAConvectionModel::CMC_INDOOR_TEMPER,
        WTAConvectionModel::CMC_OUTDOOR_TEMPER
    };
    for (const MorFieldCond & fc : fieldConds) {
        for (int t = 0; t < MorClimateCond::NUM_CT; ++t)
            markClimateCond(fc.climateCondNames[t], climateConds, "field condition", fc.name);
        // Reported under the field condition's name as well, so the message does not tell a model
        // reference from a direct one.
        for (int ref : MODEL_REFERENCES)
            markClimateCond(fc.wtaModel.climateCondNames[ref], climateConds, "field condition", fc.name);
    }
}

} // namespace MORVENA
