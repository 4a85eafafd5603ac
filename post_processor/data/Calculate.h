#ifndef POST_PROCESSOR_DATA_CALCULATE_H
#define POST_PROCESSOR_DATA_CALCULATE_H

#include <string>

namespace morvena_data {

/*! The operators of the calculated time series. */
namespace Calculate {

enum Operator {
    Plus = 0,       ///< a + b
    Minus,          ///< a - b
    Mult,           ///< a * b
    Div,            ///< a / b
    Derive,         ///< the derivative dY/dt between neighbouring points
    Sqrt,
    Sqr,
    Log,            ///< decimal logarithm
    Ln,
    Exp,
    Pow,            ///< a to the power b
    VapPress,       ///< vapour pressure from temperature and relative humidity
    AbsMoist,       ///< absolute moisture of air from temperature and relative humidity
    None            ///< no operator (closes a chain)
};

} // namespace Calculate

/*! The suffix of derived names ("_Plus" ...) and the symbol of the
    calculation dialog ("+" ...) of an operator; empty outside 0 to 12. */
std::string operatorSuffix(int op);
std::string operatorSymbol(int op);

} // namespace morvena_data

#endif // POST_PROCESSOR_DATA_CALCULATE_H
