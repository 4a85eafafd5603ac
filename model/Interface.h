#ifndef MODEL_INTERFACE_H
#define MODEL_INTERFACE_H

#include <string>
#include <vector>

#include "base/Parameter.h"

class TiXmlElement;

namespace MORVENA {

/*! How one surface of the construction meets its surroundings in the
    version-6 project format: a standard interface to a given climate, a
    detailed interface made of boundary conditions, or an external one for
    coupling with other simulation models. Built by the export to the
    version-6 format from the boundary-condition assignments; never part of
    the version-5 project file. A parameter is given when its name is not
    empty. A plain copyable value class; a new interface is cleared.
*/
class Interface {
public:
    /*! Kind of interface; keyword list "Interface::type_t". */
    enum type_t {
        STANDARD,   ///< Standard interface to specified climate.
        DETAILED,   ///< Detailed interface defined by several boundary conditions.
        EXTERNAL,   ///< Quantity exchange with external simulation models.
        NUM_T
    };
    /*! Climate of a standard interface; keyword list "Interface::climateType_t". */
    enum climateType_t {
        INDOOR_CONSTANT,
        INDOOR_DIN4108,
        OUTDOOR_DIN4108,
        OUTDOOR_STATION,
        OUTDOOR_TRY,
        OUTDOOR_USER_DEFINED,
        NUM_CT
    };
    /*! Test reference year; keyword list "Interface::trySpecification_t". */
    enum trySpecification_t {
        NORMAL,
        EXTREME_SUMMER,
        EXTREME_WINTER,
        EXTREME_YEAR,
        NUM_TRY
    };
    /*! Geometry and exchange coefficients; keyword list "Interface::para_t". */
    enum para_t {
        P_ORIENTATION,
        P_INCLINATION,
        P_AREA,
        P_ALPHA,
        P_BETA,
        P_ADSORPTIONCOEFFICIENT,
        P_EMISSIONCOEFFICIENT,
        NUM_P
    };

    Interface() { clear(); }

    /*! Empty name, type DETAILED, all parameters cleared, climate type and
        test-reference-year kind undefined, empty climate id. The boundary-condition
        references and the two further texts stay as they are. */
    void clear();

    /*! Appends the element "Interface" (no comment before it). */
    void writeXML(TiXmlElement * parent) const;

    /*! The XML parameter name of \a p (equal to its keyword). Throws
        std::runtime_error "Implement boundary condition parameter!!!" for an
        index outside 0..6. */
    static std::string para2Q6String(int p);

    std::string                 name;
    int                         type;               ///< A type_t value.
    ZBL::Parameter              parameters[NUM_P];
    int                         climateType;        ///< A climateType_t value; NUM_CT when not given.
    std::string                 climateId;          ///< Identifies the climate data set.
    int                         trySpecification;   ///< A trySpecification_t value; NUM_TRY when not given.
    std::string                 text1;              ///< Kept and copied only.
    std::string                 text2;              ///< Kept and copied only.
    std::vector<std::string>    bcReferences;       ///< Boundary conditions of a detailed interface.
};

} // namespace MORVENA

#endif // MODEL_INTERFACE_H
