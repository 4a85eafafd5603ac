#ifndef MODEL_MORCONDITIONS_H
#define MODEL_MORCONDITIONS_H

#include <iosfwd>
#include <string>
#include <vector>

#include "base/Parameter.h"
#include "model/Interface.h"
#include "model/MorBoundaryCond.h"
#include "model/MorClimateCond.h"
#include "model/MorContactCond.h"
#include "model/MorFieldCond.h"
#include "model/MorInitialCond.h"
#include "model/MorSolutionDefinition.h"
#include "model/MorWallData.h"
#include "model/Schedule.h"

class TiXmlElement;

namespace MORVENA {

/*! Every condition definition of a project: wall data, climate, boundary,
    initial, field and contact conditions and solution definitions, each in a
    list of its own in file order, plus the two default initial conditions.
    For the export to the version-6 format it also carries interfaces and
    schedules, which the project file never holds.

    The section "[CONDITIONS]" of the project file holds one sub-list per
    kind, each a run of entries that begin with the entry keyword:

        [CONDITIONS]

          [WALLS]

            [WALL_DATA]
              NAME                     = South wall
              ...

          [DEFAULT_CONDITIONS]

            DEFAULT_TEMPERATURE      = 20 C
            DEFAULT_RELHUM           = 80 %

        ; ******...

    Names are not checked for uniqueness here. A plain copyable value class.
*/
class MorConditions {
public:
    /*! Sub-list keywords; keyword list "MorConditions::conditionList_t". */
    enum conditionList_t {
        WALLS,
        CLIMATE_CONDITIONS,
        BOUNDARY_CONDITIONS,
        INITIAL_CONDITIONS,
        FIELD_CONDITIONS,
        CONTACT_CONDITIONS,
        SOLUTION_DEFINITIONS,
        DEFAULT_CONDITIONS,
        NUM_CL
    };
    /*! Entry keyword of each sub-list (same value); keyword list
        "MorConditions::conditionType_t". */
    enum conditionType_t {
        CT_WALL_DATA,
        CT_CLIMATE_COND,
        CT_BOUND_COND,
        CT_INIT_COND,
        CT_FIELD_COND,
        CT_CONTACT_COND,
        CT_SOLUTION_DEFINITION,
        NUM_CT
    };
    /*! Version-6 lists; keyword list "MorConditions::newConditionList_t".
        Schedules and interfaces follow the sub-lists of the project file. */
    enum newConditionList_t {
        NCL_WALLS,
        NCL_CLIMATE_CONDITIONS,
        NCL_BOUNDARY_CONDITIONS,
        NCL_INITIAL_CONDITIONS,
        NCL_FIELD_CONDITIONS,
        NCL_CONTACT_CONDITIONS,
        NCL_SOLUTION_DEFINITIONS,
        NCL_DEFAULT_CONDITIONS,
        NCL_SCHEDULES,
        NCL_INTERFACES,
        NUM_NCL
    };
    /*! The default initial conditions; keyword list
        "MorConditions::defaultInitialCond_t". */
    enum defaultInitialCond_t {
        DEFAULT_TEMPERATURE,
        DEFAULT_RELHUM,
        NUM_DIC
    };

    /*! Empty lists and the default conditions of clear(). */
    MorConditions() { clear(); }

    /*! Empties the seven condition lists and sets the default conditions to
        DEFAULT_TEMPERATURE = 20 C and DEFAULT_RELHUM = 80 %. Interfaces and
        schedules keep their content. */
    void clear();

    /*! Reads the section text (without its "[CONDITIONS]" line) and appends
        the entries to the lists; sets the default conditions the text names.
        On any failure the cause and "Error reading conditions!" are sent to
        the message handler (error, level -1, "[MorConditions::read]") and
        std::runtime_error with an empty text is thrown; entries read before
        the failure stay in their lists. */
    void read(const std::string & data);

    /*! Replaces \a entries by the entry texts of sub-list \a list (0..6):
        the lines between two entry keyword lines, without comments and empty
        lines, each ended by "\n". Throws ZBL::Exception "Expected condition
        '<keyword>' but got '<line>'!" for text before the first entry. */
    static void explodeList(int list, const std::string & text, std::vector<std::string> & entries);

    /*! Writes the section. Nothing is written when all lists are empty and
        the default conditions are those of clear(); changed default
        conditions are written also without any list. Exceptions of the
        entries' writers reach the caller. */
    void write(std::ostream & out) const;

    /*! Appends a comment, the element "Conditions" with the non-empty lists
        (interfaces, schedules, climate, boundary, initial, field, contact
        conditions, solution definitions) and the separator comment; nothing
        when all these lists are empty (wall data and default conditions are
        no part of the version-6 element). */
    void writeXML(TiXmlElement * parent) const;

    /*! Version-6 element name of a list. Throws ZBL::Exception "Implement
        condition list!!!" for WALLS, DEFAULT_CONDITIONS and other values. */
    static std::string conditionList2Q6String(int list);

    /*! Entry at \a pos of the boundary, initial, field or contact
        conditions. Throws ZBL::Exception "Index out of range!". */
    MorBoundaryCond & BC(unsigned int pos);
    const MorBoundaryCond & BC(unsigned int pos) const;
    MorInitialCond & IC(unsigned int pos);
    const MorInitialCond & IC(unsigned int pos) const;
    MorFieldCond & FC(unsigned int pos);
    const MorFieldCond & FC(unsigned int pos) const;
    MorContactCond & KC(unsigned int pos);
    const MorContactCond & KC(unsigned int pos) const;

    /*! baseName + "_" + n for the smallest n >= 1 that no boundary (climate)
        condition is called; the base name itself is never returned. */
    std::string uniqueBoundaryCondName(const std::string & baseName) const;
    std::string uniqueClimateCondName(const std::string & baseName) const;

    std::vector<Interface>              interfaces;             ///< Version-6 export only.
    std::vector<Schedule>               schedules;              ///< Version-6 export only.
    std::vector<MorWallData>            walls;
    std::vector<MorClimateCond>         climateConditions;
    std::vector<MorBoundaryCond>        boundaryConditions;
    std::vector<MorInitialCond>         initialConditions;
    std::vector<MorFieldCond>           fieldConditions;
    std::vector<MorContactCond>         contactConditions;
    std::vector<MorSolutionDefinition>  solutionDefinitions;
    ZBL::Parameter                      defaultConditions[NUM_DIC];
};

} // namespace MORVENA

#endif // MODEL_MORCONDITIONS_H
