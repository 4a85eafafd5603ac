#ifndef POST_PROCESSOR_ANALYSIS_LINELENGTH_H
#define POST_PROCESSOR_ANALYSIS_LINELENGTH_H

#include <cstdint>
#include <string>

class Dim2DOutp;

/*! How much a time series wiggles over the points i0 to i1: the length
    of its curve per unit of normalised time, once on axes normalised to
    the unit square ("norm. Length") and once with the value axis as it is
    ("full Length"); and the time during which its value meets a condition
    against a limit ("Section time") beside the whole time of the range.
*/
namespace line_length {

/*! Operators of the section condition. */
enum Operator { LESS = 0, LESS_EQUAL, GREATER, GREATER_EQUAL, EQUAL };

/*! What lengths() found. */
enum Status {
    LENGTH_DONE,        ///< both lengths computed
    LENGTH_ERROR,       ///< an empty or reversed range: the row shows "Error"
    LENGTH_FLAT         ///< constant values or a single time: nothing to show
};

struct Lengths {
    double normalised = 0.0;
    double full = 0.0;
};

Status lengths(const Dim2DOutp & series, std::uint32_t i0, std::uint32_t i1, Lengths & result);

/*! \a v against \a limit by \a op (Operator). */
bool condition(double v, double limit, int op);

/*! Whole time and section time of the range: time counts from the
    interpolated entry crossing to the last point inside. */
void sectionTimes(const Dim2DOutp & series, std::uint32_t i0, std::uint32_t i1, double limit, int op,
                  double & whole, double & section);

/*! The cells' and labels' text: two decimals, at most four integer
    digits before scientific notation takes over ("1.41"). */
std::string numberText(double value);

} // namespace line_length

#endif // POST_PROCESSOR_ANALYSIS_LINELENGTH_H
