#ifndef MORVENA_SOLVER_MOROUTPUTHISTORY_H
#define MORVENA_SOLVER_MOROUTPUTHISTORY_H

#include <vector>

namespace MORVENA_SOLVER_LIB {

/*! What the solver remembers of one output file between output times, for
    values averaged in time: the time of the last averaged record (-1: none
    yet) and, for a time-averaged output, the time integrals at that time,
    one per side (flux output) or element (field output) of the file, in the
    order of the file's list. */
class MorOutputHistory {
public:
    double              lastTime = -1;  ///< Time of the last averaged record, s; -1 before the first.
    std::vector<double> values;         ///< Time integrals at lastTime, by position in the file's list.
};

} // namespace MORVENA_SOLVER_LIB

#endif // MORVENA_SOLVER_MOROUTPUTHISTORY_H
