#ifndef MORVENA_SOLVER_RESTARTCARRIEDSTATES_H
#define MORVENA_SOLVER_RESTARTCARRIEDSTATES_H

#include <string>
#include <vector>

namespace MORVENA_SOLVER_LIB {

class MorvenaCvodeSolver;

/*! The states a run keeps from one step to the next besides the conserved
    quantities of the element lines, carried across the restart point in
    "restart.txt": one line per state after the element lines, each headed
    by its keyword (a word of capitals with an underscore, so that no
    element line is taken for one), the values separated by blanks, doubles
    written so that they read back to the same bits:

        FREEZE_THAW_MARK      the time of the last freeze-thaw update (s)
        FREEZE_THAW_COUNTS    per element the completed freeze-thaw cycles
        FREEZE_THAW_FROZEN    per element 1 while it counts as frozen, else 0
        ICE_VOLUME_RATIO      per element the ice ratio of the last update
        HEATPIPE_SWITCH       per heat-pipe condition, in the order of the
                              calculation: switched off by the upper limit,
                              by the lower limit (1 or 0 each)
        PRESSURE_FIELD        the time of the next air-pressure field
                              solution (s; -1: before every step), then the
                              gas pressure of every element (Pa) and the air
                              mass flow of every side (kg/s) of the field in
                              force, whose air densities the next solution
                              takes for its buoyancy
        SALT_EXTRA_MASS       per element the mixture model's extra unknown

    Only the lines of the states the run keeps are written: freeze-thaw
    with the ice balance on, the heat-pipe switches with a heat-pipe
    condition, the pressure field with the air balance, the extra mass in
    the salt mixture model. The state is that of the restart point's writing
    (the records after the integrator's last step, the switches after the
    evaluation of the output time).

    A reader of the element lines stops at the first keyword line; the
    continued run takes the lines by keyword. A restart point without a line
    of a state the run keeps (written by an earlier version, or the project
    changed in between), or with a heat-pipe line of another number of
    switches (a pipe added or removed), is continued with a warning naming
    what it does not carry, which then starts anew there. A line whose values
    cannot be such a state (also: another number of values per element or
    side than the project's, a time beyond the restart point, one of the
    freeze-thaw lines without the others) is refused naming the file, its
    line and what to do.

    Writing appends to the restart file's text and allocates nothing once
    that text has its size; nothing is done for a run without such states.
*/
class RestartCarriedStates {
public:
    /*! True for a line of a carried state (see the class comment). */
    static bool isStateLine(const std::string & line);

    /*! Appends the lines of the states \a solver keeps to \a text. */
    static void append(const MorvenaCvodeSolver & solver, std::string & text);

    /*! Reads the lines of the restart file \a path and sets the states
        \a solver keeps from them, the extra salt unknowns in the state
        vector \a y. Warns of each state the file does not carry; throws
        ZBL::Exception naming the file and the line for a line that cannot be
        read as its state. Returns the keywords of the states taken. */
    static std::vector<std::string> restore(MorvenaCvodeSolver & solver, const std::string & path, double * y);
};

} // namespace MORVENA_SOLVER_LIB

#endif // MORVENA_SOLVER_RESTARTCARRIEDSTATES_H
