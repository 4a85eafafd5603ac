#ifndef MODEL_MORFIELDCOND_H
#define MODEL_MORFIELDCOND_H

#include <bitset>
#include <cmath>
#include <iosfwd>
#include <string>
#include <vector>

#include "base/Exception.h"
#include "base/FormatString.h"
#include "base/Parameter.h"
#include "model/FieldModelAmbientRadiation.h"
#include "model/GasConvectionModel.h"
#include "model/KeywordList.h"
#include "model/MorClimateCond.h"
#include "model/WTAConvectionModel.h"

class TiXmlElement;

namespace MORVENA {

/*! A field condition: acts inside elements rather than at surfaces (water,
    energy and pollutant sources, remote source and sink pairs, PCM, air
    change, imposed flows, long-wave radiation, gas convection in a cavity,
    convective moisture source). It has one of 19 kinds, a name, up to 20
    parameters, four flags, references by name to climate conditions and,
    for the remote kinds, to a partner field condition.

    Entry form in the "[CONDITIONS]" section (indentation n, keys at n + 2):

        [FIELD_COND]
          TYPE                     = AIRCHANGE
          NAME                     = Ventilation
          FLAGS                    = USE_FLOWRATE
          TEMPER                   = Outdoor temperature
          AIRFLOWRATE              = Flow rate

    A CONVECTIVE_SOURCE condition keeps its parameter and climate lines
    through its WTA model. NAME is left out when empty (an empty value could
    not be read back).

    In a calculation a copy of the condition is checked, linked to its
    climate conditions and remote partner, gets its elements and total volume
    from the calculation setup, and updates its aggregates in every
    evaluation of the balance equations (calculate()).

    The element-dependent operations are templates over the calculation's
    element record, which provides (as fields) the element's grid column x
    and row y, its number, width dx, height dy, centre xCenter and yCenter,
    volume and material (a pointer to the material, whose storage parameters
    and identification flags are read).
*/
class MorFieldCond {
public:
    /*! Kinds; keyword list "MorFieldCond::condition_t". NUM_C is undefined. */
    enum condition_t {
        WATSOURCE,          ///< Simple water source
        VOCSOURCE,          ///< Simple pollutant source to the gas phase
        ENESOURCE,          ///< Simple energy source
        LW_RADIATION,       ///< Long wave radiation exchange in a gap
        REMWATSOUR,         ///< Remote water source
        REMWATSINK,         ///< Remote water sink
        REMENESOUR,         ///< Remote energy source
        REMENESINK,         ///< Remote energy sink
        PCMENESOUR,         ///< PCM energy source
        PCMENESINK,         ///< PCM energy sink
        AIRCHANGE,          ///< Air change rate
        WATERFLOW,          ///< Thermal effects of a water flow layer
        VOCADSORPTION,      ///< Adsorption exchange
        VOCCHEMISORPTION,   ///< Sink term for VOC in the solid phase
        GAS_CONVECTION,     ///< Changed thermal conductivity due to gas convection in a gap
        CONVECTIVE_SOURCE,  ///< Moisture source due to air flow through leakages (WTA 6-2)
        AMBIENTRADIATION,   ///< Long-wave radiation exchange with the surroundings
        AIRFLOW,            ///< Air flow in one direction through the material
        MEDIAFLOW,          ///< Flow of a fluid in one direction through the construction
        NUM_C
    };
    /*! Parameters; keyword list "MorFieldCond::para_t". */
    enum para_t {
        WATTRANSFCOEFF,
        ENETRANSFCOEFF,
        PCM_MELT_TEMP,
        PCM_DEL_TEMP,
        FLUID_CAPACITY,
        LIM_SATDEGREE,
        LIM_SNK_TEMPERATURE,
        WATTRANS_EXPONENT,
        LEFT_EMISS_COEFF,
        RIGHT_EMISS_COEFF,
        TOP_EMISS_COEFF,
        BOTTOM_EMISS_COEFF,
        GAS2SOLID_TRANSFER_COEFF,
        CHEMISORPTION_CONST,
        GC_GASTYPE,
        GC_GASPROPORTION,
        GC_INCLINATION,
        MAX_WATCONT,
        MIN_WATCONT,
        FLOW_DIRECTION,
        NUM_FP
    };
    /*! Flags; keyword list "MorFieldCond::flag_t". */
    enum flag_t {
        USE_FLOWRATE,       ///< AIRCHANGE: the air flow rate replaces the air change rate
        LW_RADIATION_X,     ///< LW_RADIATION: exchange across the gap in x
        LW_RADIATION_Y,     ///< LW_RADIATION: exchange across the gap in y
        CONVECTION_X,       ///< GAS_CONVECTION, CONVECTIVE_SOURCE: transport in x
        NUM_F
    };

    /*! Constructs all members, then clear(). */
    MorFieldCond() { clear(); }

    /*! Type undefined, everything empty or 0, the models cleared; the
        element list keeps its content. */
    void clear();

    /*! Reads an entry: its keyword lines without the "[FIELD_COND]" header,
        separated by '\n'. Lines before the TYPE line are checked for form
        only. Never throws: on the first failure the cause and "Error reading
        field condition data!" are sent to the message handler (error, level
        -1, "[MorFieldCond::read]"), followed by a warning that names the
        condition and the line at which reading stopped; the lines after it
        are not read, and the condition keeps what was read before. */
    void read(const std::string & data);

    /*! "Field condition '<name>' (<type keyword>)", the type left out while
        it is undefined; names the condition in messages. */
    std::string entryTitle() const;

    /*! Writes the entry with \a indent blanks before its header, followed by
        an empty line. Never throws: errors are reported with the name. */
    void write(std::ostream & out, unsigned int indent) const;

    /*! Appends an empty comment and the version-6 element "FieldCondition".
        Throws std::runtime_error for an undefined kind. */
    void writeXML(TiXmlElement * parent) const;

    /*! Checks the parameters of the kind. On failure the cause and "Error in
        field condition '<name>' with type '<description>'" are sent to the
        message handler and std::runtime_error is thrown. */
    void checkParameters() const;

    /*! Links each non-empty climate reference to the first climate condition
        of that name (which must be of the referenced quantity), then the WTA
        model's references. Failures are reported and std::runtime_error is
        thrown; links made before stay. */
    void assignClimateCond(std::vector<MorClimateCond> & climateConds_);

    /*! Links the remote condition to the first condition of that name in
        \a fieldConds (an empty name leaves the link null). A missing one is
        reported and std::runtime_error is thrown. */
    void assignRemoteFieldCond(const std::vector<MorFieldCond> & fieldConds);

    /*! Active interval: START_TIME (s) or 0 to END_TIME (s) or \a endTime
        + 10000 s. */
    void setActiveInterval(double endTime);

    /*! Updates the aggregates from the liquid water contents \a thetaL
        (m3/m3) and the temperatures \a T (K), both indexed by element
        number; runs the WTA model of a CONVECTIVE_SOURCE condition.
        Throws ZBL::Exception for an aggregating kind whose total volume is
        not positive. Allocates nothing. */
    template <typename Element>
    void calculate(const std::vector<Element> & elements, const std::vector<double> & thetaL,
                   const std::vector<double> & T);

    /*! After the elements are assigned: for REMENESOUR and PCMENESOUR sets
        equalElementVolumes when the elements pair up one by one with those of
        the linked remote condition and their volumes agree within 1e-8;
        otherwise clears it. Throws ZBL::Exception for a remote kind (4 to 9)
        whose total volume is not positive: its mean values could not be
        computed. */
    template <typename Element>
    void checkElementVolumes(const std::vector<Element> & elements);

    /*! Whether flag \a f is set; std::out_of_range for a flag above 3. */
    bool flag(int f) const { return m_flags.test(static_cast<std::size_t>(f)); }
    /*! Sets or clears flag \a f (same range error); the WTA model's flow
        direction follows CONVECTION_X. */
    void setFlag(int f, bool value);
    /*! Clears all four flags. */
    void clearFlags();

    /*! With an empty \a ccName: whether any climate reference (own or of the
        WTA model) is set; otherwise whether one of them equals \a ccName. */
    bool refersToClimateCond(const std::string & ccName) const;

    /*! Version-6 names; std::runtime_error "Implement field condition
        type!!!", "... parameter!!!", "... flag!!!" for other values. */
    static std::string condition2Q6String(int t);
    static std::string para2Q6String(int p);
    static std::string flag2Q6String(int f);

    /*! The kind's description (its keyword when there is none). */
    std::string typeText() const;

    int                         type;                       ///< A condition_t value; NUM_C undefined.
    std::string                 name;
    ZBL::Parameter              startTime;                  ///< START_TIME, optional.
    ZBL::Parameter              endTime;                    ///< END_TIME, optional.
    ZBL::Parameter              para[NUM_FP];               ///< Given when the name is not empty.
    std::string                 climateCondNames[MorClimateCond::NUM_CT];   ///< Per climate quantity; empty for none.
    const MorClimateCond *      climateConds[MorClimateCond::NUM_CT];       ///< Calculation only.
    std::string                 remoteCondName;             ///< REMOTE_COND
    const MorFieldCond *        remoteCondition;            ///< Calculation only.
    double                      activeStart;                ///< s; calculation only.
    double                      activeEnd;                  ///< s; calculation only.
    double                      totalVolume;                ///< m3; sum of the volumes of the elements.
    double                      waterAggregate;             ///< REMWATSOUR, REMWATSINK (-).
    double                      energyAggregate;            ///< Remote energy and PCM kinds: mean temperature (K).
    std::vector<unsigned int>   elementNumbers;             ///< Assigned elements; not touched by clear().
    WTAConvectionModel          wtaModel;
    GasConvectionModel          gasConvectionModel;
    FieldModelAmbientRadiation  ambientRadiationModel;
    std::string                 schedule;                   ///< Version-6 schedule name; XML only.
    bool                        used;                       ///< Referred to by an assignment; not stored.
    bool                        equalElementVolumes;        ///< Set by checkElementVolumes().

private:
    std::bitset<NUM_F>          m_flags;
};


template <typename Element>
void MorFieldCond::calculate(const std::vector<Element> & elements, const std::vector<double> & thetaL,
                             const std::vector<double> & T)
{
    switch (type) {
        case REMWATSOUR:
        case REMWATSINK:
        case REMENESOUR:
        case REMENESINK:
        case PCMENESOUR:
        case PCMENESINK:
            if (!(totalVolume > 0))
                throw ZBL::Exception(ZBL::FormatString("Field condition '%1' with type '%2' covers no element "
                                                       "with a material: its total volume is 0.")
                                         .arg(name).arg(typeText()), "[MorFieldCond::calculate]");
            break;
        case CONVECTIVE_SOURCE:
            wtaModel.calculate(*this, elements, T, thetaL);
            return;
        default:
            return;
    }

    if (type == REMWATSOUR || type == REMWATSINK) {
        const double n = para[WATTRANS_EXPONENT].value;
        double sum = 0;
        for (unsigned int e : elementNumbers) {
            const double thetaS = FieldConditionDetail::thetaEff(elements[e].material);
            const double theta = thetaL[e];
            double ratio;
            if (type == REMWATSOUR) {
                if (!(thetaS - theta > 1e-10))
                    continue;
                ratio = (thetaS - theta) / thetaS;
            }
            else {
                if (!(theta > 1e-10))
                    continue;
                ratio = theta / thetaS;
            }
            const double w = (n == 1) ? ratio : std::pow(ratio, n);
            sum += w * elements[e].volume;
        }
        waterAggregate = sum / totalVolume;
    }
    else {
        double sum = 0;
        for (unsigned int e : elementNumbers)
            sum += T[e] * elements[e].volume;
        energyAggregate = sum / totalVolume;
    }
}


template <typename Element>
void MorFieldCond::checkElementVolumes(const std::vector<Element> & elements) {
    if (type >= REMWATSOUR && type <= PCMENESINK && !(totalVolume > 0))
        throw ZBL::Exception(ZBL::FormatString("Field condition '%1' with type '%2' covers no element "
                                               "with a material: its total volume is 0.")
                                 .arg(name).arg(typeText()), "[MorFieldCond::checkElementVolumes]");
    equalElementVolumes = false;
    if (type != REMENESOUR && type != PCMENESOUR)
        return;
    if (remoteCondition == nullptr || remoteCondition->elementNumbers.size() != elementNumbers.size())
        return;
    for (std::size_t i = 0; i < elementNumbers.size(); ++i) {
        const double v1 = elements[elementNumbers[i]].volume;
        const double v2 = elements[remoteCondition->elementNumbers[i]].volume;
        if (std::fabs(v1 - v2) > 1e-8)
            return;
    }
    equalElementVolumes = true;
}

} // namespace MORVENA

// the element-dependent operations of the models need the complete field condition
#include "model/FieldModelAmbientRadiation.tpp"
#include "model/GasConvectionModel.tpp"
#include "model/WTAConvectionModel.tpp"

#endif // MODEL_MORFIELDCOND_H
