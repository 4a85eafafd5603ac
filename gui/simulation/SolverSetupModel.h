#ifndef GUI_SOLVERSETUPMODEL_H
#define GUI_SOLVERSETUPMODEL_H

#include <string>

namespace PLATFORM {
class MessageBoxes;
}

namespace MORVENA {

class MorInit;

/*! The fields of the solver settings dialog as texts, unit names and
    switches. */
struct SolverSetupFields {
    std::string initialDt, initialDtUnit, maxDt, maxDtUnit, minDt, minDtUnit;
    std::string relTol, absTolMoisture, absTolSalt, absTolPollutant;
    bool        saltVisible = false;
    int         maxOrder = 5;
    int         maxSteps = 10000;
    bool        useMonitors = false, oneStepMonitors = false, preventOverfilling = true,
                strictRangeChecking = false, autoRecover = true, writeSolverOutput = false;
};

/*! The solver settings dialog without widgets: the fields of a stored
    record, their checks and the record they store. */
class SolverSetupModel {
public:
    /*! The field that failed a check (its edit gets the focus). */
    enum field_t { NONE = -1, INITIAL_DT, MAX_DT, MIN_DT, REL_TOL, ABS_TOL_MOISTURE, ABS_TOL_SALT,
                   ABS_TOL_POLLUTANT };

    /*! The fields of \a init: order 5 unless in 1..5, steps 10000 unless in
        11..4999999, numbers in general format. */
    static SolverSetupFields fields(const MorInit & init);

    /*! The checks in their order, with their messages in \a boxes; NONE when
        all pass. */
    static field_t check(const SolverSetupFields & f, PLATFORM::MessageBoxes & boxes);

    /*! Stores the fields into \a init. The energy tolerance keeps its
        stored value (it has no field); so does the air tolerance. */
    static void store(const SolverSetupFields & f, MorInit & init);
};

} // namespace MORVENA

#endif // GUI_SOLVERSETUPMODEL_H
