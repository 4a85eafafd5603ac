#ifndef MODEL_MORINIT_H
#define MODEL_MORINIT_H

#include <bitset>
#include <cstdint>
#include <iosfwd>
#include <string>

#include "base/Parameter.h"
#include "base/Path.h"
#include "model/MorSaltSettings.h"
#include "model/MorSolverSettings.h"

class TiXmlElement;

namespace MORVENA {

/*! The initial and general simulation settings of a project: the "[INIT]"
    section with its sub-sections "GENERAL" (read here), "SALT_SETTINGS"
    (MorSaltSettings) and "SOLVER_SETTINGS" (MorSolverSettings).

    A value type; copied member by member.
*/
class MorInit {
public:
    /*! Sub-sections; keywords of "MorInit::sections_t". */
    enum sections_t {
        MS_GENERAL,             ///< "GENERAL"
        MS_SOLVER_SETTINGS,     ///< "SOLVER_SETTINGS"
        MS_SALT_SETTINGS,       ///< "SALT_SETTINGS"
        NUM_MS
    };

    /*! Balance equations, the bits of balanceEquations; keywords of
        "MorInit::balance_equations_t". */
    enum balance_equations_t {
        BE_ENERGY,
        BE_MOISTURE,
        BE_ICE,
        BE_AIR,
        BE_SALT,
        BE_POLLUTANT,
        NUM_BE
    };

    /*! Constructs the members, then clear(). */
    MorInit();

    /*! Resets the general parameters to their defaults (no balance
        equation, Kirchhoff potential on, gravity, buoyancy and hydrostatic
        pressure off, update intervals 10 min, start 2000 at second 0,
        duration 10 d, isothermal reference 20 C, no pollutants) and the salt
        and solver settings. Location, height and the default initial
        conditions are left as they are. */
    void clear();

    /*! Reads the text of the "[INIT]" section (the lines between its header
        and the next section). Lines are cut at ";" and split into the
        sub-sections at lines that name a keyword of "MorInit::sections_t",
        with or without brackets; blank lines are skipped. Values that do not
        occur keep theirs. Any error is sent as an error message and ends the
        read with ZBL::Exception "Error reading modeling/simulation (init)
        data!" at "[MorInit::read]"; values read before it stay set. */
    void read(const std::string & data);

    /*! Reads the lines of the sub-section "GENERAL". Throws ZBL::Exception
        at "[MorInit::readGeneralParameters]" (the cause is sent as an error
        message first). Unknown keywords are warned about and skipped; the
        older keywords INCLUDE_AIR_FLOW, USE_AIR_FLOW, FORCE_KL and GRAVITY
        are still honoured. */
    void readGeneralParameters(const std::string & data);

    /*! Writes the whole section: "[INIT]", the general parameters, the salt
        and the solver settings, and the closing separator. Errors are
        passed on: the section is then incomplete and the save must fail. */
    void write(std::ostream & out) const;

    /*! Writes the sub-section "GENERAL" with \a indent blanks before its
        header and the keyword lines two blanks deeper. Errors are passed on. */
    void writeGeneralParameters(std::ostream & out, unsigned int indent) const;

    /*! Appends a comment, the element "Init" (simulation parameters and the
        solver settings) and a separator comment to \a parent. */
    void writeXML(TiXmlElement * parent) const;

    /*! Set of balance equations, one bit per balance_equations_t. */
    std::bitset<NUM_BE>     balanceEquations;
    /*! The moisture balance uses the Kirchhoff potential. */
    bool                    useKirchhoff;
    /*! Gravity acts on the liquid. */
    bool                    useGravity;
    /*! Buoyancy of the gas phase. */
    bool                    useBuoyancy;
    /*! Hydrostatic pressure. */
    bool                    useHydrostatic;
    ZBL::Parameter          pressureUpdateInterval;         ///< "PRESSURE_UPDATE_INTERVAL"
    ZBL::Parameter          externalModelUpdateInterval;    ///< "EXTERNAL_MODEL_UPDATE_INTERVAL" (read, never written)
    ZBL::Parameter          duration;                       ///< "DURATION"
    std::int32_t            startYear;                      ///< "START_YEAR"
    std::int32_t            startTime;                      ///< "START_TIME", seconds
    /*! Reference temperature of isothermal calculations. */
    ZBL::Parameter          isothermalTRef;

    /*! Location and default initial conditions: filled by the XML export
        only, never read or written in the text form; a parameter without a
        name counts as absent. */
    ZBL::Parameter          longitude;
    ZBL::Parameter          latitude;
    ZBL::Parameter          height;
    ZBL::Parameter          defaultInitialConditions[2];

    MorSaltSettings         saltSettings;
    MorSolverSettings       solverSettings;

    /*! The pollutant database file. */
    ZBL::Path               vocDatabase;
    /*! Ids of the simulated pollutants, as the pollutant options write them. */
    std::string             vocIds;
    /*! Run-time flag of the start dialog: its batch button has chosen the
        standard external solver once for this project. Never stored. */
    bool                    batchSolverChosen;
};

} // namespace MORVENA

#endif // MODEL_MORINIT_H
