#ifndef MODEL_FIELDCONDITIONMODELBASE_H
#define MODEL_FIELDCONDITIONMODELBASE_H

#include <iosfwd>
#include <vector>

#include "materials/MaterialIdentification.h"

namespace MORVENA {

class MorClimateCond;
class MorFieldCond;

/*! Common interface of the calculation models that every field condition
    holds by value (ambient radiation, gas convection, WTA convective moisture
    source). Only the model that belongs to the condition's kind is used.

    The operations on the text form and the climate links are virtual:
    write, read, assignClimateCond and clear. The two operations on the
    calculation's elements, prepare and calculate, are member templates of
    each model over the element record type (the calculation element with
    its grid position, number, size, centre, volume and material), defined in
    the model's ".tpp" file that model/MorFieldCond.h includes; the
    calculation setup and the solver call them on the model of the
    condition's kind:

        bool prepare(MorFieldCond & fc, const MorSelection & assignment,
                     const simple_matrix<int> & elementNumbers,
                     const std::vector<Element> & elements);
        void calculate(const MorFieldCond & fc, const std::vector<Element> & elements,
                       const std::vector<double> & T, const std::vector<double> & thetaL);
*/
class FieldConditionModelBase {
public:
    virtual ~FieldConditionModelBase() {}

    /*! Writes the model's own keyword lines of the condition's entry;
        \a indent is the indentation of the entry's header. */
    virtual void write(std::ostream & out, unsigned int indent) const = 0;
    /*! Reads the rest of the condition's entry from \a in (positioned after
        the TYPE line) into the model and the owning condition \a fc. */
    virtual void read(MorFieldCond & fc, std::istream & in) = 0;
    /*! Links the model's climate condition references to entries of the
        calculation's climate conditions. */
    virtual void assignClimateCond(std::vector<MorClimateCond> & climateConds) = 0;
    /*! Back to the constructed state. */
    virtual void clear() = 0;
};


namespace FieldConditionDetail {

/*! True when the material carries the AIR flag of its identification (a
    null material is not air). */
template <typename Mat>
bool isAir(const Mat * m) {
    return m != nullptr && (m->m_identification.flags & MM::MaterialIdentification::AIR) != 0;
}

/*! True when element number \a n exists and is air. */
template <typename Element>
bool isAirElement(const std::vector<Element> & elements, int n) {
    return n >= 0 && static_cast<std::size_t>(n) < elements.size() && isAir(elements[n].material);
}

/*! The material's effective saturation water content in m3/m3. */
template <typename Mat>
double thetaEff(const Mat * m) {
    return m->m_paraStorage[Mat::MP_THETA_EFF].value;
}

} // namespace FieldConditionDetail

} // namespace MORVENA

#endif // MODEL_FIELDCONDITIONMODELBASE_H
