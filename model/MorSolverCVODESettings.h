#ifndef MODEL_MORSOLVERCVODESETTINGS_H
#define MODEL_MORSOLVERCVODESETTINGS_H

#include <iosfwd>
#include <string>

#include "base/Parameter.h"

namespace MORVENA {

/*! Settings of the time integrator: time-step limits, tolerances, largest
    order and number of steps, and switches for automatic recovery, monitor
    output, overfilling prevention and strict range checking.

    Text form: the block "[CVODE_SOLVER_SETTINGS]" inside the sub-section
    "SOLVER_SETTINGS" of the "[INIT]" section.
*/
class MorSolverCVODESettings {
public:
    /*! The time-step parameters; their keywords are the keyword list of
        "MorSolverCVODESettings::solver_para_t". */
    enum solver_para_t {
        SP_INITIAL_DT,      ///< Initial time step ("INITIAL_DT").
        SP_MAX_DT,          ///< Maximum time step ("MAX_DT").
        SP_MIN_DT,          ///< Lower time step limit ("MIN_DT").
        NUM_SP
    };

    /*! Constructs the parameters and calls clear(). */
    MorSolverCVODESettings();

    /*! Reads keyword lines; keys that do not occur keep their values, values
        are not range-checked. Every error of a line is first sent as an
        error message and then ends the read with ZBL::Exception "Error
        reading CVODE solver settings!" at "[MorSolverCVODESettings::read]";
        values read from earlier lines stay set. */
    void read(const std::string & data);

    /*! Writes "[CVODE_SOLVER_SETTINGS]" with \a indent blanks and the
        settings two blanks deeper, then an empty line. Errors are passed on. */
    void write(std::ostream & out, unsigned int indent) const;

    /*! Sets every member to its default: time steps 0.01 s, 30 min and
        1e-9 s; relative tolerance 1e-5; absolute tolerances 1 (energy),
        1e-6 (moisture, air), 1e-10 (salt), 1e-12 (pollutant); automatic
        recovery on; order 5; 1000000 steps; no monitors; overfilling
        prevented; no strict range checking. */
    void clear();

    ZBL::Parameter  para[NUM_SP];           ///< Time steps, in the order of solver_para_t.
    double          relTol;                 ///< Relative tolerance.
    double          absTolEnergy;           ///< Absolute tolerance of the energy balance.
    double          absTolMoisture;         ///< Absolute tolerance of the moisture balance.
    double          absTolAir;              ///< Absolute tolerance of the air balance.
    double          absTolSalt;             ///< Absolute tolerance of the salt balance.
    double          absTolPollutant;        ///< Absolute tolerance of the pollutant balance.
    bool            useAutoRecover;         ///< Recover from convergence failures by adjusting tolerances.
    int             maxOrder;               ///< Largest order of the integration method.
    int             maxSteps;               ///< Largest number of internal steps.
    bool            useMonitorsFile;        ///< Write a file of integrator monitor data.
    bool            useOneStepMonitors;     ///< Write monitor data for every single step.
    bool            preventOverfilling;     ///< Prevent the overfilling of elements.
    bool            useStrictRangeChecking; ///< Check the ranges of state variables strictly.
};

} // namespace MORVENA

#endif // MODEL_MORSOLVERCVODESETTINGS_H
