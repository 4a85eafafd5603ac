#ifndef SOLVER_RESTARTSEAL_H
#define SOLVER_RESTARTSEAL_H

#include <cstdint>
#include <string>

namespace MORVENA_SOLVER_LIB {

/*! 64-bit FNV-1a of the bytes [\a begin, \a end), continuing from \a h. */
std::uint64_t contentHash(const char * begin, const char * end, std::uint64_t h = 14695981039346656037ull);

/*! contentHash() of [\a begin, \a end) as 16 hex digits. */
std::string contentCheck(const char * begin, const char * end);

/*! What a restart file says of the run that wrote it, after the time on
    its line 1 (readers of the state take the first number of that line
    and look no further):

        <time> RUN <run> [STOP] GRIDS <grids> SINCE <since> CHECK <check>

    - RUN: the run that wrote it, as "restart_run.txt" names it;
    - STOP: written at a time at which no output grid had an output time
      (the run was stopped there, or ended there);
    - GRIDS: a check of the output files' grids (and of the end of the
      simulation where a grid runs to it) of that run;
    - SINCE: the time (s) from which on every result file holds the
      records of each output time of those grids; before it lie records of
      grids the run had before;
    - CHECK: a 64-bit FNV-1a check (16 hex digits) of line 1 up to the
      check (the time and every field before it) and of every byte after
      line 1 (every state line, whatever lines follow them), the latter
      taken eight bytes at a time.
    The seal is written in the same write as the state. */
struct RestartSeal {
    bool        tail = false;       ///< line 1 holds more than the time (a seal, whole or damaged)
    bool        present = false;    ///< line 1 holds a seal whose fields could be read
    std::string run;
    bool        stopped = false;
    std::string grids;
    double      since = 0;
    std::string check;
    bool        checkHolds = false; ///< CHECK is that of the file's content
};

/*! Puts the seal after the time on line 1 of \a text (the time and a line
    end, then the state lines): its fields as given, and the check of the
    content of \a text. */
void sealRestartText(std::string & text, const std::string & run, bool stopped, const std::string & grids,
                     double since);

/*! The seal of the restart file content \a content (present false when
    line 1 holds the time alone, or what follows it is no seal). */
RestartSeal readRestartSeal(const std::string & content);

} // namespace MORVENA_SOLVER_LIB

#endif // SOLVER_RESTARTSEAL_H
