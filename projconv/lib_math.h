#ifndef PROJCONV_LIB_MATH_H
#define PROJCONV_LIB_MATH_H

// Numeric routines of the converter with their exact rounding and tolerance.

#include <cstdint>
#include <string>
#include <vector>

#include "projconv/lib_error.h"

namespace projconv {

/*! x to the integer power n (1 for n = 0; 1/x^|n| for negative n). */
double intPower(double x, int n);
/*! 10^(exponent * log10 base); a base <= 0 or a result of 1e300 or more is an error. */
double safePow(const std::string & ctx, Log log, double base, double exponent);
/*! x + 1e-10 cut towards zero. */
int truncInt(double x);
/*! x + 0.5 cut towards zero. */
int roundInt(double x);
/*! x - truncInt(x). */
double fracPart(double x);
int maxInt(int a, int b);
/*! 1 when x and y agree within p percent of y (within 1e-10 when y is 0). */
int nearlyEqual(double x, double y, double p);
/*! The number of steps of an interval that every count of \a values
    divides: the product of the sorted values, each replaced by 1 when a
    later one is its multiple. Multiplied in 64 bits; saturates at INT64_MAX. */
std::int64_t stepCount(const std::vector<int> & values);
/*! A sorted copy (ascending). */
std::vector<int> sortInts(const std::vector<int> & values);
/*! Sorts the pairs (x[k], y[k]) by ascending x, keeping the order of equal
    x; mode 12 first drops pairs whose x repeats an earlier x. */
void sortPairs(int mode, std::vector<double> & x, std::vector<double> & y);

} // namespace projconv

#endif // PROJCONV_LIB_MATH_H
