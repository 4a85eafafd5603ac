#ifndef MODEL_MOROUTPUTGRID_H
#define MODEL_MOROUTPUTGRID_H

#include <iosfwd>
#include <string>
#include <vector>

#include "base/Parameter.h"

class TiXmlElement;

namespace MORVENA {

/*! When results are written: a named sequence of time intervals, each with
    a duration and an output step size.

    One entry of the GRIDS sub-section of "[OUTPUTS]":

        [OUTPUT_GRID]
          NAME                     = hourly
          INTERVAL                 = 365 d          1 h

    A duration of 0 is an infinite interval (allowed only for the last one);
    a step size of 0 means one output at the end of the interval only. The
    values are kept in the base unit of the unit they were given in and used
    as seconds.

    For a run the solver works on copies: prepareCalculation() builds the
    interval boundaries ("time points": 0 and the running sums of the
    durations, the end time for an infinite last interval), and
    nextOutputTime() answers the next output time after a given time. Times
    are seconds from the start of the simulation. A plain copyable value; the
    run state is copied with the rest.
*/
class MorOutputGrid {
public:
    /*! Empty name, no intervals, cached next output time 0, no time points. */
    MorOutputGrid();

    /*! Back to the state of a new grid. */
    void clear();

    /*! Reads the keyword lines of one entry (without the "[OUTPUT_GRID]"
        line; lines end with '\n'): NAME = text and INTERVAL = duration, its
        unit, step size, its unit. Intervals are appended to those held.
        A failing line is reported as an error (level -1) and
        ZBL::Exception "Error reading output grid data!" is thrown at
        "[MorOutputGrid::read]"; lines before it have taken effect. */
    void read(const std::string & data);

    /*! Writes the entry at \a indent blanks, "[OUTPUT_GRID]" line and closing
        empty line included; a grid without name writes nothing. Errors are
        reported and put the stream into a failed state. Never throws. */
    void write(std::ostream & out, unsigned int indent) const;

    /*! Appends an empty comment and the element "OutputGrid" (with one
        "Interval" element per interval) to \a parent. */
    void writeXML(TiXmlElement * parent) const;

    /*! Checks the intervals and builds the time points for a run that ends
        at \a endTime (s). Throws ZBL::Exception at
        "[MorOutputGrid::prepareCalculation]" naming the grid for mismatching
        vectors, no intervals, a negative or non-finite duration, a zero
        duration before the last interval, a negative or non-finite step, a
        zero step in an infinite last interval, and a step too small to
        advance the time within its interval. The cached next output time is
        kept. */
    void prepareCalculation(double endTime);

    /*! The next output time after \a t (s); a point up to a millionth of t
        after t counts as passed. Once t is at or beyond the last time point,
        that point is returned (no further outputs). Updates the cached next
        output time. Valid after prepareCalculation(). */
    double nextOutputTime(double t);

    std::string                 name;                   ///< Name by which output files refer to the grid.
    std::vector<ZBL::Parameter> durations;              ///< Duration of interval i (0: infinite, last interval only).
    std::vector<ZBL::Parameter> stepSizes;              ///< Output step within interval i (0: only at its end).
    double                      cachedNextOutputTime;   ///< Last answer of nextOutputTime(), s.
    std::vector<double>         timePoints;             ///< Interval boundaries built by prepareCalculation(), s.
};

} // namespace MORVENA

#endif // MODEL_MOROUTPUTGRID_H
