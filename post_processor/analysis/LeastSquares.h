#ifndef POST_PROCESSOR_ANALYSIS_LEASTSQUARES_H
#define POST_PROCESSOR_ANALYSIS_LEASTSQUARES_H

#include <cstdint>
#include <string>
#include <vector>

#include "post_processor/data/Regression.h"

namespace kx_lib { class DataManager; }

/*! The closed-form fits of the linear and quadratic regression dialogs.
    Both refuse, with "Calculation not possible \n" and the reason, what
    they cannot fit: fewer than 2 (linear) or 3 (quadratic) different
    x values, or a vanishing denominator.
*/
namespace least_squares {

/*! y = a + b x over the pairs (x[i], y[i]). */
bool linear(const std::vector<double> & x, const std::vector<double> & y, double & a, double & b,
            std::string & errorText);
/*! y = a + b x + c x^2 from the normal equations by Cramer's rule. */
bool quadratic(const std::vector<double> & x, const std::vector<double> & y, double & a, double & b, double & c,
               std::string & errorText);

/*! The regression dialogs' fit of data set \a sourceId (any time series,
    approximations included) over the points \a first to \a last (whole
    series: 0 and the last index) whose time and value are valid: model 1
    (linear) or 2 (quadratic). On success the approximation is added with
    weights of 1, named after the source with "_LinReg" (both models), and
    marked modified; its id is returned and \a parameters hold the fit.
    -1 with the text otherwise; nothing is added then. */
int addRegression(kx_lib::DataManager & manager, int sourceId, int model, std::uint32_t first, std::uint32_t last,
                  ApproximationParameterList & parameters, std::string & errorText);

} // namespace least_squares

#endif // POST_PROCESSOR_ANALYSIS_LEASTSQUARES_H
