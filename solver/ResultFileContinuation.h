#ifndef SOLVER_RESULTFILECONTINUATION_H
#define SOLVER_RESULTFILECONTINUATION_H

#include <cstddef>
#include <string>
#include <vector>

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

/*! What dropRecordsAfter() would remove from \a path, found without changing
    the file: the number of records after \a t and the size the file keeps
    (its whole size when nothing is removed). Throws as dropRecordsAfter()
    when the file cannot be read. */
struct RecordCut {
    std::size_t records = 0;
    long long size = 0;
    /// the values of the last record the file keeps, as the file holds them
    /// (empty when it keeps none), and whether that record is the one of
    /// the restart time itself
    std::vector<double> lastKept;
    bool lastKeptAtRestart = false;
    /// the number of records the file keeps and the time of the last of
    /// them, in the file's time unit (as the file holds it)
    std::size_t kept = 0;
    double lastKeptTime = 0;
    /// whether the file exists and holds more than nothing (a header)
    bool exists = false;
    /// the project file its header names (the run that created the file)
    std::string projectFile;
};
RecordCut recordsAfter(const std::string & path, const MORVENA::MorOutputFormat & fmt,
                       std::size_t count, double t);

/*! The simulation time \a t (s) as a record of a file of format \a fmt
    with \a count entries holds it: in the format's time unit, rounded as a
    text record writes it. */
double recordTime(const MORVENA::MorOutputFormat & fmt, std::size_t count, double t);

/*! Whether the record time \a fileTime (as the file holds it) lies at or
    after the simulation time \a t (s), within the digits of the file. */
bool recordAtOrAfter(const MORVENA::MorOutputFormat & fmt, std::size_t count, double fileTime, double t);

/*! Shortens \a path to the size of \a cut; throws ZBL::Exception naming the
    file when that fails. Nothing to do when the cut removes no record. */
void applyRecordCut(const std::string & path, const RecordCut & cut);

} // namespace MORVENA_SOLVER_LIB

#endif // SOLVER_RESULTFILECONTINUATION_H
