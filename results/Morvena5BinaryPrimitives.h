#ifndef RESULTS_MORVENA5BINARYPRIMITIVES_H
#define RESULTS_MORVENA5BINARYPRIMITIVES_H

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "results/Morvena5GeometryTables.h"

namespace ZBL {
class Path;
}

/*! Binary primitives of version-5 result files.

    Integers are 4-byte two's complement, doubles 8-byte IEEE 754, both
    little-endian.
    - string: a 4-byte count n (the text length plus one), then the
      characters and one zero byte;
    - vector: a 4-byte count, then the elements in their raw layout (4 bytes
      per int, 8 per double, 40 per geometry row).

    Readers accept counts of at most MAX_BINARY_COUNT (compared as unsigned
    numbers, so a negative count is too large); a larger count, and a string
    count of 0, throw std::runtime_error. A stream that ends early is no
    exception: it is left in its failed state with the target partly filled,
    and the callers test the stream.
*/
namespace MORVENA5_OUTPUT_FILE_FILTERS {

/*! Largest string count (characters plus one) and vector count accepted by the readers. */
const std::uint32_t MAX_BINARY_COUNT = 100000;

/*! Size of one geometry row in the binary form. */
const unsigned int GEOMETRY_ROW_SIZE = 40;

void write_int(std::ostream & out, std::int32_t value);
/*! Reads a 4-byte integer; 0 when the stream ends early. */
std::int32_t read_int(std::istream & in);
void write_double(std::ostream & out, double value);

/*! Writes \a str as a string primitive. */
void write_string(std::ostream & out, const std::string & str);
/*! Reads a string primitive. Throws std::runtime_error
    "[read_string]  Currupt string data!" for a count of 0 or above the limit. */
void read_string(std::istream & in, std::string & str);
/*! Reads a string primitive into a path (normalised as a path). */
void read_string(std::istream & in, ZBL::Path & path);

void write_vector(std::ostream & out, const std::vector<int> & vec);
void write_vector(std::ostream & out, const std::vector<double> & vec);
void write_vector(std::ostream & out, const std::vector<ElementGeometry> & vec);
void write_vector(std::ostream & out, const std::vector<SidesGeometry> & vec);

/*! Read a vector primitive. Throw std::runtime_error
    "[read_vector]  Currupt binary data!" for a count above the limit. */
void read_vector(std::istream & in, std::vector<int> & vec);
void read_vector(std::istream & in, std::vector<double> & vec);
void read_vector(std::istream & in, std::vector<ElementGeometry> & vec);
void read_vector(std::istream & in, std::vector<SidesGeometry> & vec);

} // namespace MORVENA5_OUTPUT_FILE_FILTERS

#endif // RESULTS_MORVENA5BINARYPRIMITIVES_H
