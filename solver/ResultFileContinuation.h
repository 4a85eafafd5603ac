#ifndef SOLVER_RESULTFILECONTINUATION_H
#define SOLVER_RESULTFILECONTINUATION_H

#include <cstddef>
#include <string>

namespace MORVENA {
class MorOutputFormat;
}

namespace MORVENA_SOLVER_LIB {

/*! Prepares a result file for a continued run: removes the records written
    after the simulation time \a t (s) of the restart point.

    A run writes its records at an output time before it writes the restart
    file of that time; a run killed in between leaves records the continued
    run writes again. Cutting them off keeps every output time once.

    \param path the result file; a missing or empty file is left alone
    \param fmt its output format (time unit, binary form, space type)
    \param count entries per record (elements or sides of the output file)
    \return the number of records removed
    Throws ZBL::Exception naming the file when it cannot be read or cut. */
std::size_t dropRecordsAfter(const std::string & path, const MORVENA::MorOutputFormat & fmt,
                             std::size_t count, double t);

} // namespace MORVENA_SOLVER_LIB

#endif // SOLVER_RESULTFILECONTINUATION_H
