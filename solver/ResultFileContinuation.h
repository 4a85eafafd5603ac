#ifndef SOLVER_RESULTFILECONTINUATION_H
#define SOLVER_RESULTFILECONTINUATION_H

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "model/MorOutputGrid.h"

namespace MORVENA {
class MorOutputFormat;
}
namespace MORVENA5_OUTPUT_FILE_FILTERS {
class Morvena5OutputData;
}

namespace MORVENA_SOLVER_LIB {

/*! What a continued run keeps of a result file and what it cuts
    (recordsAfter()), found without changing the file.

    The file keeps its header and the whole records up to the restart time:
    a text record is a line with its line end holding the time and the
    values of the header's count, a binary record the time and the values as
    8-byte doubles; every time is finite and later than the one before, every
    value finite. What follows is cut: the records a run killed between its
    records and its restart point wrote after it, and whatever a failed write
    left (a line without its line end, a cut record, stray bytes). */
struct RecordCut {
    /// the pieces cut: records after the restart time and pieces of records
    std::size_t records = 0;
    /// of them, the whole records after the restart time (a killed run
    /// leaves at most one)
    std::size_t wholeAfter = 0;
    /// the size the file keeps, and its size now
    long long size = 0;
    long long fileSize = 0;
    /// the values of the last record the file keeps, as the file holds them
    /// (empty when it keeps none), and whether that record is the one of
    /// the restart time itself
    std::vector<double> lastKept;
    bool lastKeptAtRestart = false;
    /// the number of records the file keeps and the time of the last of
    /// them, in the file's time unit (as the file holds it)
    std::size_t kept = 0;
    double lastKeptTime = 0;
    /// whether the file exists (of any size), and whether it holds a whole header
    bool exists = false;
    bool hasHeader = false;
    /// what the cut piece that follows the kept records holds when it is no
    /// whole record of the run (empty when it is, or nothing is cut)
    std::string damage;
    /// the project file its header names (the run that created the file)
    std::string projectFile;
};

/*! The output times a result file holds records of up to a restart time:
    those of \a grid (the start of the simulation among them where
    \a atStart), each once and in order, from \a since (s) on; before it
    (records of grids the run had before) only in order. Where the grids
    \a changed since the restart point was written, the records after
    \a since are each one of the output times of \a grid, some of them
    missing, or the record of the restart time itself. */
struct RecordGrid {
    MORVENA::MorOutputGrid grid;
    bool atStart = true;
    double since = 0;
    bool changed = false;
};

/*! Finds what \a path keeps for a continued run from the simulation time
    \a t (s) of its restart point (see RecordCut).

    \param fmt its output format (time unit, binary form, space type)
    \param count entries per record (elements or sides of the output file)
    \param expected the header the writer writes for the output now (see
           MorOutputs::headerFields()); when given, a file whose header says
           other than it (kind, quantity, reductions, units, binary form,
           element or side numbers) is refused
    \param closestTimes the closest distance (s) of two output times of the
           file's grid up to \a t (see closestOutputTimes()): two text
           records may carry the same time where it is below the last of the
           time's six significant digits; 0 when unknown (then from 1e5 on)
    \param times the output times of the file (nullptr: not checked): a
           record kept that is not the next of them (one moved, swapped,
           copied, deleted or off the grid) is refused, naming its line or
           record
    A missing or empty file gives a cut that keeps nothing. Throws
    ZBL::Exception naming the file and what to do when its header cannot be
    read or differs from \a expected, and when a record it keeps up to the
    restart time is not as the run writes it (naming its line, or its
    record for a binary file). */
RecordCut recordsAfter(const std::string & path, const MORVENA::MorOutputFormat & fmt,
                       std::size_t count, double t,
                       const MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData * expected = nullptr,
                       double closestTimes = 0, const RecordGrid * times = nullptr);

/*! Calls \a visit with each output time (s) of \a grid after the start
    up to the time \a t (and a millisecond beyond), in order; bounded. */
void outputTimesUpTo(MORVENA::MorOutputGrid grid, double t, const std::function<void(double)> & visit);

/*! The closest distance (s) of two output times of \a grid up to \a t,
    the start of the simulation counted; 0 when it has none. */
double closestOutputTimes(const MORVENA::MorOutputGrid & grid, double t);

/*! recordsAfter() and applyRecordCut(): prepares \a path for a continued
    run from \a t; returns the number of pieces cut. */
std::size_t dropRecordsAfter(const std::string & path, const MORVENA::MorOutputFormat & fmt,
                             std::size_t count, double t);

/*! The first field in which the header \a held of a result file differs from
    \a expected (kind, quantity, space and time type, value and time unit,
    binary form, element or side numbers), as "FIELD = what it holds, the
    project asks for what"; empty when none does. The project file and the
    geometry are not compared. */
std::string headerDifference(const MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData & held,
                             const MORVENA5_OUTPUT_FILE_FILTERS::Morvena5OutputData & expected);

/*! The simulation time \a t (s) as a record of a file of format \a fmt
    with \a count entries holds it: in the format's time unit, rounded as a
    text record writes it. */
double recordTime(const MORVENA::MorOutputFormat & fmt, std::size_t count, double t);

/*! Whether the record time \a fileTime (as the file holds it) lies at or
    after the simulation time \a t (s), within the digits of the file. */
bool recordAtOrAfter(const MORVENA::MorOutputFormat & fmt, std::size_t count, double fileTime, double t);

/*! Shortens \a path to the size of \a cut; throws ZBL::Exception naming the
    file when that fails. Nothing to do when the cut removes nothing. */
void applyRecordCut(const std::string & path, const RecordCut & cut);

} // namespace MORVENA_SOLVER_LIB

#endif // SOLVER_RESULTFILECONTINUATION_H
