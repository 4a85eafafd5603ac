#ifndef SOLVER_INTEGRALCONTINUATION_H
#define SOLVER_INTEGRALCONTINUATION_H

#include <vector>

namespace MORVENA {
class MorOutputFile;
}

namespace MORVENA_SOLVER_LIB {

/*! Where the time integral of a flux output starts in a continued run.

    The restart file holds the state of the elements, not the time
    integrals of the fluxes, so a continued run integrates the fluxes anew
    from the restart point. A file whose time type is INTEGRAL would then
    fall back to 0 at the first record after the restart point, although the
    user continues the run as one. Its last record before the restart point
    holds the integral up to there: the continued run adds that value to
    the integral of its own steps, so that the file follows the uninterrupted
    run (within the integration tolerance and the digits the file keeps).

    A record holds flows per area in the file's value unit, one per side or
    reduced over the sides (mean per area or sum). startFromRecord() turns
    it back into whole-side flows in base SI units, per position in the
    file's side list, such that the record writer makes the same record of
    them: added to the integrals of the continued run they give the record
    value plus the new integral.

    This is the fallback for a restart point without "restart_outputs.txt"
    (which carries the integrals at the restart time themselves, see
    MorvenaCvodeSolver::carryOutputsAcrossRestart()): from a record before
    the restart point the flux in between is missing. Time-mean (MEAN) flux
    files take no start value from their records: without the carried
    integrals the first record of a continued run is the mean since the
    restart point. */
class IntegralContinuation {
public:
    /*! The start values of \a file from its last kept \a record (values as
        the file holds them), by position in the file's side list. Empty
        when the record does not fit the file (another count of values) or
        the file has no sides. Throws ZBL::Exception when the record's unit
        cannot be converted into base SI units. */
    static std::vector<double> startFromRecord(const MORVENA::MorOutputFile & file,
                                               const std::vector<double> & record);
};

} // namespace MORVENA_SOLVER_LIB

#endif // SOLVER_INTEGRALCONTINUATION_H
