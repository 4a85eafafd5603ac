#ifndef POST_PROCESSOR_ANALYSIS_REGRESSIONFRAME_H
#define POST_PROCESSOR_ANALYSIS_REGRESSIONFRAME_H

#include <string>
#include <vector>

#include "post_processor/data/Regression.h"

class DimOutp;
class Dim2DOutp;
namespace kx_lib { class DataManager; }

/*! What the fit dialogs share: the working copy of the valid points, the
    naming of the approximation data sets, the quality measures and the
    number texts of their labels.
*/
namespace regression_frame {

/*! The start of every refusal of a fit. */
extern const char * const NOT_POSSIBLE;

/*! Which times the working copy admits: the cosine fit any time not
    below 0, the exponential and sorption fits (whose powers of x are not
    defined at 0) only times above 0. */
enum TimeDomain { TIMES_NOT_NEGATIVE, TIMES_POSITIVE };

/*! The working copy of \a source in \a manager: the points whose time and
    value are valid, contiguous from index 0, with the source's header.
    The time series \a copyId is reused (resized) when it exists, otherwise
    a new one is added and its id stored in \a copyId. False, nothing made,
    with "Calculation not possible \n" and "One or more x-values < 0" when
    a time is negative or not a number, or "One or more x-values <= 0" when
    a time is 0 in \a domain TIMES_POSITIVE. */
bool buildWorkingCopy(kx_lib::DataManager & manager, Dim2DOutp & source, TimeDomain domain, int & copyId,
                      std::string & errorText);

/*! The name of an approximation of \a source: the absolute file name of
    the source, or its name when that is empty (or, with
    \a requireExistingFile, names no existing file), with \a suffix inserted
    before the last "." (appended when there is none). */
std::string approximationName(const DimOutp & source, const std::string & suffix, bool requireExistingFile);
/*! Name, header file name and the modified mark of a new approximation. */
void nameApproximation(DimOutp & approximation, const std::string & name);

/*! The coefficient of determination 1 - SSres / SStot (not valid when
    SStot is 0: all values equal) and the largest relative deviation
    |y - model| / y over the points with y not 0 (from 0). */
struct FitQuality {
    double  determination = 0.0;
    bool    determinationValid = false;
    double  maxDistance = 0.0;
};
FitQuality fitQuality(const std::vector<double> & y, const std::vector<double> & model);
/*! The label texts: general format with 6 significant digits and at
    least 4 (2) exponent digits; "NaN" for a determination that is not
    valid. */
std::string determinationText(const FitQuality & quality);
std::string maxDistanceText(const FitQuality & quality);

/*! Parameters of the linear and quadratic fits: fixed with 7 decimals
    ("1.0000000"); scientific beyond 10 integer digits. */
std::string fixedParameterText(double value);
/*! Parameters of the other fits: general format, 10 significant digits,
    at least 4 exponent digits. */
std::string generalParameterText(double value);

/*! The parameters of model \a model with their names and \a values. */
ApproximationParameterList namedParameters(int model, const std::vector<double> & values);

} // namespace regression_frame

#endif // POST_PROCESSOR_ANALYSIS_REGRESSIONFRAME_H
