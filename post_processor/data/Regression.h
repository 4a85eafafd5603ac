#ifndef POST_PROCESSOR_DATA_REGRESSION_H
#define POST_PROCESSOR_DATA_REGRESSION_H

#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

/*! The regression models of the approximation data sets.

    | no. | keyword        | parameters                          | value at x                                         |
    | 1   | "LinReg"       | a b                                 | a + b x                                            |
    | 2   | "QuadReg"      | a b c                               | a + b x + c x^2                                    |
    | 3   | "PolynomReg"   | p0 p1 ... (any number)              | p0 + p1 x + p2 x^2 + ...                           |
    | 4   | "Expo42Reg"    | a b c d                             | a + b pow(x, c) e^(d x)                            |
    | 5   | "SorptionT2M2" | wh ws w0 m n                        | w0 + wh x^m + (ws - wh - w0) x^n                   |
    | 6   | "SorptionT2M3" | w0 wss ws1 wh m n l                 | w0 + ws1 x^m + (wh - ws1 - w0) x^n + (wss - wh - w0) x^l |
    | 7   | "CosineWave"   | Ym dY T ta                          | Ym + dY cos(2 pi / T (x - ta))                     |
    Parameter names are stored with a trailing "=" ("a="). Models 4 to 6
    take powers through checkedPow() and are not defined for x <= 0.
*/

/*! One named parameter of an approximation. Binary form: float64 value,
    then the name as a sized string with terminator. */
struct TApproximationParamStruct {
    std::string name;
    double      value = 0.0;
};

typedef std::vector<TApproximationParamStruct> ApproximationParameterList;

/*! "Negative base in power function !" */
class MathPowerBaseNegative : public std::overflow_error {
public:
    MathPowerBaseNegative() : std::overflow_error("Negative base in power function !") {}
};

/*! "Overflow in power function !" */
class MathPowerOverflow : public std::overflow_error {
public:
    MathPowerOverflow() : std::overflow_error("Overflow in power function !") {}
};

/*! Keyword of model \a number; "UnknownReg" for any other number. */
std::string approximationModelName(int number);
/*! The first model 1..7 whose keyword occurs anywhere in \a text; 0 when none. */
int approximationModelNumber(const std::string & text);
/*! Number of parameters of a model (0 for 3 and unknown numbers). */
int approximationParameterCount(int number);
/*! The largest parameter count of all models (7). */
int maxApproximationParameterCount();
/*! Replaces \a list by the parameters of model \a number, all 0.0; an
    unknown model and the polynomial give an empty list. */
void approximationParameters(ApproximationParameterList & list, int number);

/*! Binary form of one parameter. The reader throws std::logic_error when
    the buffer ends early or holds a damaged name; the writer returns the
    byte count of the name part. */
void readApproximationParameter(TApproximationParamStruct & p, std::istream & in);
int writeApproximationParameter(const TApproximationParamStruct & p, std::ostream & out);

/*! Model values: the parameters are taken by position; too few of them
    throw std::out_of_range. */
double linRegValue(const ApproximationParameterList & p, double x);
double quadRegValue(const ApproximationParameterList & p, double x);
double polynomRegValue(const ApproximationParameterList & p, double x);
double expo42RegValue(const ApproximationParameterList & p, double x);
double sorptionT2M2Value(const ApproximationParameterList & p, double x);
double sorptionT2M3Value(const ApproximationParameterList & p, double x);
double cosineWaveValue(const ApproximationParameterList & p, double x);

typedef double (*ApproximationModelFunction)(const ApproximationParameterList &, double);
/*! The value function of model \a number; null for an unknown number. */
ApproximationModelFunction approximationModelFunction(int number);

/*! x multiplied n times onto 1.0. */
double integerPower(double x, unsigned int n);
/*! pow(base, exponent); MathPowerBaseNegative when base is not above 0
    (NaN included), MathPowerOverflow when log10(base) * exponent >= 300. */
double checkedPow(double base, double exponent);
/*! floor(x) or ceil(x), whichever is nearer; halves go down (2.5 -> 2,
    -2.5 -> -3). */
double roundToNearest(double x);

#endif // POST_PROCESSOR_DATA_REGRESSION_H
