/*
 * Finds the places where conditions refer to a climate condition by name, and renames, empties or
 * refills them. find() only describes each place by holder, index and slot, and slot() turns that
 * description back into the string to write. Since indices are positions, restore() needs the
 * condition lists in the order they had when the references were collected.
 */
#include "gui/commands/ClimateCondReferences.h"

#include "model/MorConditions.h"

namespace MORVENA {

namespace {

/*! The climate quantity of a convection model slot. */
int convectionSlotType(int slot) {
    // A name counts as a reference only together with its quantity, so a temperature condition
    // never matches the humidity slot of the same name.
    return slot == WTAConvectionModel::CMC_INDOOR_RELHUM ? MorClimateCond::RELHUM : MorClimateCond::TEMPER;
}

} // namespace

ClimateCondReferences::References ClimateCondReferences::find(const MorConditions & c, const MorClimateCond & cond) {
    References refs;
    // The type is used as an index into climateCondNames below, so values outside the array must
    // stop here.
    if (cond.type < 0 || cond.type >= MorClimateCond::NUM_CT)
        return refs;
    for (unsigned int i = 0; i < c.boundaryConditions.size(); ++i)
        if (c.boundaryConditions[i].climateCondNames[cond.type] == cond.name)
            refs.push_back({ BOUNDARY, i, cond.type, cond.name });
    for (unsigned int i = 0; i < c.fieldConditions.size(); ++i) {
        const MorFieldCond & f = c.fieldConditions[i];
        if (f.climateCondNames[cond.type] == cond.name)
            refs.push_back({ FIELD, i, cond.type, cond.name });
        // The number stored for these references is the model slot s, not the climate type.
        for (int s = 0; s < WTAConvectionModel::NUM_CMC; ++s)
            if (convectionSlotType(s) == cond.type && f.wtaModel.climateCondNames[s] == cond.name)
                refs.push_back({ CONVECTION, i, s, cond.name });
    }
    return refs;
}

std::size_t ClimateCondReferences::boundaryReferenceCount(const MorConditions & c, const MorClimateCond & cond) {
    std::size_t n = 0;
    for (const Reference & r : find(c, cond))
        n += r.holder == BOUNDARY ? 1 : 0;
    return n;
}

std::string * ClimateCondReferences::slot(MorConditions & c, const Reference & r) {
    switch (r.holder) {
        case BOUNDARY:
            if (r.index < c.boundaryConditions.size() && r.slot >= 0 && r.slot < MorClimateCond::NUM_CT)
                return &c.boundaryConditions[r.index].climateCondNames[r.slot];
            break;
        case FIELD:
            if (r.index < c.fieldConditions.size() && r.slot >= 0 && r.slot < MorClimateCond::NUM_CT)
                return &c.fieldConditions[r.index].climateCondNames[r.slot];
            break;
        case CONVECTION:
            if (r.index < c.fieldConditions.size() && r.slot >= 0 && r.slot < WTAConvectionModel::NUM_CMC)
                return &c.fieldConditions[r.index].wtaModel.climateCondNames[r.slot];
            break;
    }
    return nullptr;
}

ClimateCondReferences::References ClimateCondReferences::clear(MorConditions & c, const MorClimateCond & removed) {
    References refs = find(c, removed);
    // No null check is needed, as find() has just produced these places from the same lists. The
    // returned references keep the old names.
    for (const Reference & r : refs)
        slot(c, r)->clear();
    return refs;
}

ClimateCondReferences::References ClimateCondReferences::carryChange(MorConditions & c, const MorClimateCond & before,
                                                                     const MorClimateCond & after) {
    if (before.type == after.type) {
        // The old name must still be in place when find() runs; its result is complete before the
        // first slot is overwritten.
        if (before.name != after.name)
            for (const Reference & r : find(c, before))
                *slot(c, r) = after.name;
        return {};
    }
    return clear(c, before);
}

void ClimateCondReferences::restore(MorConditions & c, const References & references) {
    for (const Reference & r : references)
        if (std::string * s = slot(c, r))
            *s = r.name;
}

} // namespace MORVENA
