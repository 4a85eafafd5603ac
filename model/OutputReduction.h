#ifndef MODEL_OUTPUTREDUCTION_H
#define MODEL_OUTPUTREDUCTION_H

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "model/MorElement.h"
#include "model/MorOutputFormat.h"
#include "model/MorSide.h"

/*! The record writers of the result files of a run.

    At each output time the solver hands the values of all elements or all
    sides of the calculation (already converted into the format's value unit
    and, for time means and integrals, already reduced over the output step)
    to one of the writers below, which picks the values of the output's
    elements or sides, reduces them over space as the format's SPACE_TYPE
    says, and appends one record to the result file:

    - Text record: the output time in the format's TIME_UNIT, left-aligned in
      12 characters, " \t", then for SINGLE every value left-aligned in 15
      characters followed by a blank, for MEAN and INTEGRAL the one reduced
      value; a line feed. Values use the stream's precision and notation.
    - Binary record (BINARY format, SINGLE, at least two entries): the time
      and every value as 8-byte little-endian doubles.

    Space reductions (V element volume, A side area):
      field  MEAN  sum(v V)/sum(V)       INTEGRAL sum(v V)
      flux   SINGLE  f/A per side         MEAN sum(f)/sum(A)   INTEGRAL sum(f)
    where f is the side's flow, negated for a horizontal side. A zero sum of
    volumes or areas, and a side of zero area, give 0.

    Every record is flushed. A time unit that does not convert from seconds,
    a value vector too short for the list, or a stream that fails throw
    ZBL::Exception; a record is never left half-written by the first two.
*/
namespace MORVENA {

typedef std::vector<MorElement *>::const_iterator OutputElementIterator;
typedef std::vector<MorSide *>::const_iterator OutputSideIterator;

/*! The output time \a t (s) converted into the unit named \a timeUnitName, as
    a default string stream writes it (six significant digits). Throws
    ZBL::Exception when the unit does not convert from "s". */
std::string outputTimeText(double t, const std::string & timeUnitName);

/*! True when a record of \a fmt over \a count entries is binary: BINARY set,
    SPACE_TYPE SINGLE and at least two entries. */
bool isBinaryRecord(const MorOutputFormat & fmt, std::size_t count);

/*! Volume-weighted mean and volume integral of the element values, indexed
    by element number. */
double elementMean(const std::vector<double> & values, OutputElementIterator begin, OutputElementIterator end);
double elementIntegral(const std::vector<double> & values, OutputElementIterator begin, OutputElementIterator end);

/*! Area-weighted mean (sum of signed flows over sum of areas) and sum of the
    signed flows of the sides; values indexed by side number, or by position
    in the list when \a byPosition is set. */
double sideMean(const std::vector<double> & values, OutputSideIterator begin, OutputSideIterator end,
                bool byPosition);
double sideIntegral(const std::vector<double> & values, OutputSideIterator begin, OutputSideIterator end,
                    bool byPosition);

/*! Volume-weighted mean and volume integral of per-element counts. */
double countMean(const std::vector<std::uint32_t> & counts, OutputElementIterator begin,
                 OutputElementIterator end);
double countIntegral(const std::vector<std::uint32_t> & counts, OutputElementIterator begin,
                     OutputElementIterator end);

/*! One record of a field output: values by element number. */
void writeFieldRecord(std::ostream & out, const MorOutputFormat & fmt, double t, const std::vector<double> & values,
                      OutputElementIterator begin, OutputElementIterator end);

/*! One record of a FREEZE_THAW output: cycle counts by element number,
    written as integers in a SINGLE text line and as floating-point values
    otherwise. */
void writeCountRecord(std::ostream & out, const MorOutputFormat & fmt, double t,
                      const std::vector<std::uint32_t> & counts, OutputElementIterator begin,
                      OutputElementIterator end);

/*! The same from the solver's per-element freeze-thaw records, whose member
    `cycles` holds the count. */
template <typename CounterRecord>
void writeCountRecord(std::ostream & out, const MorOutputFormat & fmt, double t,
                      const std::vector<CounterRecord> & counters, OutputElementIterator begin,
                      OutputElementIterator end)
{
    std::vector<std::uint32_t> counts;
    counts.reserve(counters.size());
    for (const CounterRecord & c : counters)
        counts.push_back(c.cycles < 0 ? 0u : static_cast<std::uint32_t>(c.cycles));
    writeCountRecord(out, fmt, t, counts, begin, end);
}

/*! One record of a flux output: flows by side number, or by position in
    the side list when \a byPosition is set. */
void writeFluxRecord(std::ostream & out, const MorOutputFormat & fmt, double t, const std::vector<double> & values,
                     OutputSideIterator begin, OutputSideIterator end, bool byPosition);

} // namespace MORVENA

#endif // MODEL_OUTPUTREDUCTION_H
