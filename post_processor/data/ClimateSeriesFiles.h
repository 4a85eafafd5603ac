#ifndef POST_PROCESSOR_DATA_CLIMATESERIESFILES_H
#define POST_PROCESSOR_DATA_CLIMATESERIESFILES_H

#include <string>

class Dim2DOutp;

/*! The post-processor's climate-file forms of a time series: the version-4
    climate file (".cli") and the version-5 one (".ccd"), read into a series
    (times in days) and written from one. They are the post-processor's own
    (the climate library reads and writes the same files for the solver);
    each side reads what the other writes.

    Read codes: 0 success, 5 the file cannot be opened or a data line has no
    readable value, 24 a CCD time before the one before it, 25 a CLI keyword
    or the CCD component line missing, 26 a CLI time format other than FULL,
    SEC, MIN, HOURS, DAYS. With \a attachCreator a new file creator of the
    file's kind replaces the series' creator on success; a file creator that
    re-reads its file passes false and keeps itself.

    The writers refuse (false with a text) a series that is no climate
    series (time unit of "s", values of "C" or "%"). Points with an invalid
    time or value are left out: the readers of both sides need numbers.
    CCD times are rounded once to whole seconds.
*/
namespace kx_lib {

int read_CLI(Dim2DOutp & series, const std::string & fileName, bool attachCreator = true);
int readCCD(Dim2DOutp & series, const std::string & fileName, bool attachCreator = true);

/*! Usage "CYCLIC" when \a cyclicAllowed and the series spans exactly 365
    days, else "NONCYCLIC". */
bool writeCLI(const Dim2DOutp & series, const std::string & fileName, bool cyclicAllowed,
              const std::string & comment, std::string * errorText = nullptr);
bool writeCCD(const Dim2DOutp & series, const std::string & fileName, const std::string & comment,
              std::string * errorText = nullptr);

} // namespace kx_lib

#endif // POST_PROCESSOR_DATA_CLIMATESERIESFILES_H
