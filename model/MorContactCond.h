#ifndef MODEL_MORCONTACTCOND_H
#define MODEL_MORCONTACTCOND_H

#include <iosfwd>
#include <map>
#include <set>
#include <string>

#include "base/LinearSpline.h"
#include "base/Parameter.h"

class TiXmlElement;

namespace MORVENA {

/*! A contact condition: what happens at an inner side of the grid between
    two material layers: additional transport resistances, heat or vapour
    exchange at an air-material interface, or a vapour retarder (foil) with a
    constant sd-value or with sd-values that depend on the relative humidity
    and, optionally, on the flow direction.

    Entry form in the "[CONDITIONS]" section (indentation n, keys at n + 2,
    spline rows at n + 6):

        [CONTACT_COND]
          TYPE                     = FOIL_ADAPTIVE
          NAME                     = Vario
          KIND                     = DIRECTION_INDEPENDENT
          FUNCTION                 = sd+(rh)
              0                2
              1                0.2
          SD_POSITIVE_DIRECTION    = yes
          FOIL_NAME                = Vario KM

    The KIND line is written for the condition types that have kinds, and
    only when a kind is set; NAME and FOIL_NAME only when not empty.
    A plain copyable value class.
*/
class MorContactCond {
public:
    /*! Condition types; keyword list "MorContactCond::condition_t". */
    enum condition_t {
        AIR_MAT_HEATCOND,       ///< Heat conduction at air-material interface
        AIR_MAT_VAPDIFF,        ///< Vapor diffusion at air-material interface
        FOIL,                   ///< Vapor retarder with constant sd-value
        FOIL_ADAPTIVE,          ///< Vapor retarder with moisture-dependent sd-value
        ADDITIONAL_RESISTANCE,  ///< Additional resistances between material layers
        NUM_C
    };
    /*! Kinds; keyword list "MorContactCond::kind_t". NUM_K means none. */
    enum kind_t {
        EXCHANGE,               ///< Exchange coefficient
        EXCHANGE_VEL,           ///< Boundary layer (variable air velocity)
        DIRECTION_DEPENDENT,    ///< Resistance depending on flow direction
        DIRECTION_INDEPENDENT,  ///< Resistance independent on flow direction
        NUM_K
    };
    /*! Parameters; keyword list "MorContactCond::para_t". */
    enum para_t {
        CP_HEATCONDRES,
        CP_VAPDIFFRES,
        CP_WATCONDRES,
        CP_AIRCONVRES,
        CP_SALDIFFRES,
        CP_EXCOEFF,
        CP_EXCH_SLOPE,
        CP_EXCH_EXP,
        CP_WEIGHT_FACTOR_POS,
        CP_WEIGHT_FACTOR_NEG,
        CP_SCALING_A_POS,
        CP_SCALING_B_POS,
        CP_SCALING_C_POS,
        CP_SCALING_A_NEG,
        CP_SCALING_B_NEG,
        CP_SCALING_C_NEG,
        NUM_CP
    };
    /*! Foil functions (sd-value in m over relative humidity 0..1); keyword
        list "MorContactCond::function_t". */
    enum function_t {
        F_SD_POS,               ///< "sd+(rh)": bidirectional or positive flow direction
        F_SD_NEG,               ///< "sd-(rh)": negative flow direction
        NUM_F
    };

    /*! Factor from an sd-value in m to a vapour diffusion resistance in m/s:
        reference temperature times gas constant of vapour over the vapour
        diffusion coefficient in air. */
    static const double SD_TO_RESISTANCE;

    MorContactCond() { clear(); }

    /*! Type ADDITIONAL_RESISTANCE, kind none, every parameter cleared, empty
        name and foil name, both functions empty, sdPositiveDirection true,
        used false. */
    void clear();

    /*! Reads an entry: its keyword lines without the "[CONTACT_COND]" header,
        separated by '\n'. On a failing line the cause and "Error reading
        contact condition data!" are sent to the message handler (error,
        level -1, "[MorContactCond::read]") and std::runtime_error with an
        empty text is thrown; members set by earlier lines stay set. */
    void read(const std::string & data);

    /*! Writes the entry with \a indent blanks before its header, followed by
        an empty line. Never throws: errors are reported. */
    void write(std::ostream & out, unsigned int indent) const;

    /*! Appends an empty comment and the version-6 element "ContactCondition".
        Throws ZBL::Exception for a value without version-6 name. */
    void writeXML(TiXmlElement * parent) const;

    /*! Checks the parameters of the condition type. On failure the cause and
        "Error in contact condition '<name>'!" are sent to the message handler
        (error, "[MorContactCond::checkParameters]") and std::runtime_error
        with an empty text is thrown. */
    void checkParameters() const;

    /*! Turns the parameters into the form the solver uses (on the run's own
        copy, after checkParameters()): foils block water, air and salt, and
        sd-values become resistances in m/s. */
    void prepareCalculation();

    /*! Vapour diffusion resistance in m/s across a side whose first and
        second element have the relative humidities \a phi1 and \a phi2
        (0..1). \a sideDirectionFlag is the direction flag of the side, which
        inverts the flow direction of a direction-dependent adaptive foil.
        Conditions other than FOIL_ADAPTIVE return VAPDIFFRES as stored.
        Relies on checkParameters() having passed; allocates nothing. */
    double vaporDiffusionResistance(double phi1, double phi2, bool sideDirectionFlag) const;

    /*! Version-6 names. Throw ZBL::Exception "Unsupported contact condition
        type/kind/function ID/parameter: <n>" for values outside the tables.
        para2Q6String gives the Heat names for AIR_MAT_HEATCOND and the Vapor
        names for every other condition. */
    static std::string condition2Q6String(int condition);
    static std::string kind2Q6String(int kind);
    static std::string function2Q6String(int function);
    static std::string para2Q6String(int condition, int para);

    /*! Kinds allowed per condition type (empty for FOIL and
        ADDITIONAL_RESISTANCE). */
    static const std::map<int, std::set<int> > & conditionKinds();

    std::string         name;
    int                 condition;              ///< A condition_t value.
    int                 kind;                   ///< A kind_t value; NUM_K for none.
    ZBL::Parameter      para[NUM_CP];           ///< Given when the name is not empty.
    std::string         foilName;               ///< FOIL_NAME
    ZBL::LinearSpline   functions[NUM_F];       ///< sd-value in m over relative humidity.
    bool                sdPositiveDirection;    ///< SD_POSITIVE_DIRECTION
    bool                used;                   ///< Referred to by an assignment; not stored.
};

} // namespace MORVENA

#endif // MODEL_MORCONTACTCOND_H
