#ifndef GUI_CLIMATECONDREFERENCES_H
#define GUI_CLIMATECONDREFERENCES_H

#include <string>
#include <vector>

namespace MORVENA {

class MorClimateCond;
class MorConditions;

/*! The references by name from boundary conditions, field conditions and
    the convective-source model of field conditions to climate conditions,
    and how a removal or a change of a climate condition reaches them. Every
    operation that empties references returns them, so that an undo step
    can put them back. */
class ClimateCondReferences {
public:
    /*! Who holds a reference. */
    enum Holder {
        BOUNDARY,       ///< a boundary condition's reference of one climate quantity
        FIELD,          ///< a field condition's reference of one climate quantity
        CONVECTION      ///< a field condition's convective-source model reference
    };

    /*! One reference: the holder's list index, the slot (climate quantity,
        or convection model slot) and the name it held. */
    struct Reference {
        Holder          holder;
        unsigned int    index;
        int             slot;
        std::string     name;
        bool operator==(const Reference & other) const {
            return holder == other.holder && index == other.index && slot == other.slot && name == other.name;
        }
    };
    typedef std::vector<Reference> References;

    /*! Every reference of the type of \a cond that names it. */
    static References find(const MorConditions & conditions, const MorClimateCond & cond);
    /*! The boundary conditions among find(): how many boundary conditions
        refer to \a cond. */
    static std::size_t boundaryReferenceCount(const MorConditions & conditions, const MorClimateCond & cond);

    /*! Empties every reference to \a removed; returns them. */
    static References clear(MorConditions & conditions, const MorClimateCond & removed);

    /*! Carries a change of a climate condition into the references to
        \a before: with the same type they get the name of \a after; with a
        changed type they are emptied (and returned); a reference of the new
        type is not set. Nothing when name and type are unchanged. */
    static References carryChange(MorConditions & conditions, const MorClimateCond & before,
                                  const MorClimateCond & after);

    /*! Puts \a references back (holders beyond their lists are skipped). */
    static void restore(MorConditions & conditions, const References & references);

private:
    static std::string * slot(MorConditions & conditions, const Reference & reference);
};

} // namespace MORVENA

#endif // GUI_CLIMATECONDREFERENCES_H
