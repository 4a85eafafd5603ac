#ifndef POST_PROCESSOR_CHART_DATA_DIMOUTPSTREAM_H
#define POST_PROCESSOR_CHART_DATA_DIMOUTPSTREAM_H

#include <istream>
#include <ostream>

class DimOutp;
namespace clib { class Notification; }

/*! One data set as a record of a chart file: an int32 byte count and the
    data set's binary form. A field (kind 3) writes -1 as its count and its
    form directly into the stream (no copy of its time steps in memory);
    its record ends where its reader stops. Chart files older than 0x1111
    carry no byte count at all. */
namespace DimOutpStream {

/*! The first chart-file version whose records carry a byte count. */
constexpr unsigned CountedVersion = 0x1111;

/*! Writes the record of \a data; false when the data set could not be
    written (the stream then holds a partial record). */
bool WriteDimOutpToStream(std::ostream & out, const DimOutp & data, clib::Notification * notification);

/*! Reads one record of a chart file of \a version into \a data (built
    empty with the right kind). False for a byte count that cannot be read,
    is not positive or exceeds what the stream holds, and for a reader that
    failed; the position then stands behind the count (or where the reader
    stopped). After success the position stands behind the bytes the
    reader used. The readers' exceptions pass. */
bool ReadDimOutpFromStream(std::istream & in, DimOutp & data, unsigned version, clib::Notification * notification);

} // namespace DimOutpStream

#endif // POST_PROCESSOR_CHART_DATA_DIMOUTPSTREAM_H
