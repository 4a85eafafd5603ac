/*
 * Holds the regression models in one table and answers questions about name, parameter list, count
 * and value function from it, with the model number as the table index. A value function takes its
 * parameters purely by position, so the order of names in the table must match the order in which
 * the function reads them. Powers with real exponents go through checkedPow(), which reports a bad
 * base or an overflow by exception, and a fit can turn that exception into a rejected point.
 */
#include "post_processor/data/Regression.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>

#include "post_processor/data/BinaryBuffer.h"
#include "post_processor/data/SizedString.h"

namespace {

// One table row. The count is kept beside the name list and must be changed together with it; for
// the polynomial both are empty because its length is chosen by the caller.
struct ModelInfo {
    const char *                name;
    std::vector<const char *>   parameters;
    int                         count;
    ApproximationModelFunction  function;
};

// Row position is the model number, so rows may only be appended. Row 0 stands in for unknown
// numbers and is the one row with a null function.
const std::vector<ModelInfo> & models() {
    static const std::vector<ModelInfo> table = {
        {"UnknownReg",   {},                                          0, nullptr},
        {"LinReg",       {"a=", "b="},                                2, linRegValue},
        {"QuadReg",      {"a=", "b=", "c="},                          3, quadRegValue},
        {"PolynomReg",   {},                                          0, polynomRegValue},
        {"Expo42Reg",    {"a=", "b=", "c=", "d="},                    4, expo42RegValue},
        {"SorptionT2M2", {"wh=", "ws=", "w0=", "m=", "n="},           5, sorptionT2M2Value},
        {"SorptionT2M3", {"w0=", "wss=", "ws1=", "wh=", "m=", "n=", "l="}, 7, sorptionT2M3Value},
        {"CosineWave",   {"Ym=", "dY=", "T=", "ta="},                 4, cosineWaveValue},
    };
    return table;
}

const ModelInfo & model(int number) {
    const std::vector<ModelInfo> & table = models();
    return number >= 1 && number < static_cast<int>(table.size()) ? table[number] : table[0];
}

} // namespace

std::string approximationModelName(int number) {
    return model(number).name;
}

int approximationModelNumber(const std::string & text) {
    // Starts at 1 so that the text "UnknownReg" gives 0. The lowest model number wins, not the
    // earliest position: a text holding "QuadReg" before "LinReg" gives 1.
    for (int n = 1; n < static_cast<int>(models().size()); ++n)
        if (text.find(models()[n].name) != std::string::npos)
            return n;
    return 0;
}

int approximationParameterCount(int number) {
    return model(number).count;
}

int maxApproximationParameterCount() {
    int m = 0;
    for (const ModelInfo & info : models())
        m = std::max(m, info.count);
    return m;
}

void approximationParameters(ApproximationParameterList & list, int number) {
    list.clear();
    for (const char * name : model(number).parameters)
        list.push_back(TApproximationParamStruct{name, 0.0});
}

void readApproximationParameter(TApproximationParamStruct & p, std::istream & in) {
    double value;
    if (!binary_buffer::readDouble(in, value))
        throw std::logic_error("Unexpected end of buffer");
    // Value and name are read into locals first, so p stays unchanged when either read throws.
    std::string name;
    readSizedString(name, in, true);
    p.value = value;
    p.name.swap(name);
}

int writeApproximationParameter(const TApproximationParamStruct & p, std::ostream & out) {
    binary_buffer::writeDouble(out, p.value);
    return writeSizedString(out, p.name, true);
}

double linRegValue(const ApproximationParameterList & p, double x) {
    return p.at(0).value + p.at(1).value * x;
}

double quadRegValue(const ApproximationParameterList & p, double x) {
    return p.at(0).value + p.at(1).value * x + p.at(2).value * x * x;
}

double polynomRegValue(const ApproximationParameterList & p, double x) {
    double sum = 0.0;
    // The degree is the list size minus one, and an empty list gives 0. integerPower() yields 1
    // for exponent 0 even at x = 0, and it accepts negative x, which checkedPow() would refuse.
    for (std::size_t i = 0; i < p.size(); ++i)
        sum += p[i].value * integerPower(x, static_cast<unsigned int>(i));
    return sum;
}

double expo42RegValue(const ApproximationParameterList & p, double x) {
    return p.at(0).value + p.at(1).value * checkedPow(x, p.at(2).value) * std::exp(p.at(3).value * x);
}

double sorptionT2M2Value(const ApproximationParameterList & p, double x) {
    const double wh = p.at(0).value, ws = p.at(1).value, w0 = p.at(2).value;
    const double m = p.at(3).value, n = p.at(4).value;
    // At x = 1 both powers are 1 and the sum collapses to ws.
    return w0 + wh * checkedPow(x, m) + (ws - wh - w0) * checkedPow(x, n);
}

double sorptionT2M3Value(const ApproximationParameterList & p, double x) {
    const double w0 = p.at(0).value, wss = p.at(1).value, ws1 = p.at(2).value, wh = p.at(3).value;
    const double m = p.at(4).value, n = p.at(5).value, l = p.at(6).value;
    return w0 + ws1 * checkedPow(x, m) + (wh - ws1 - w0) * checkedPow(x, n) + (wss - wh - w0) * checkedPow(x, l);
}

double cosineWaveValue(const ApproximationParameterList & p, double x) {
    const double pi = 3.14159265358979323846;
    // T is a divisor: with T = 0 the result is not a finite number. At x = ta the value is Ym +
    // dY, half a period later Ym - dY.
    return p.at(0).value + p.at(1).value * std::cos(2.0 * pi / p.at(2).value * (x - p.at(3).value));
}

ApproximationModelFunction approximationModelFunction(int number) {
    return model(number).function;
}

double integerPower(double x, unsigned int n) {
    double r = 1.0;
    for (unsigned int i = 0; i < n; ++i)
        r *= x;
    return r;
}

double checkedPow(double base, double exponent) {
    // Written as a negated comparison so that NaN, for which every ordering test is false, is
    // refused too.
    if (!(base > 0))
        throw MathPowerBaseNegative();
    // Tests the decimal exponent of the result before computing it: base 10 with exponent 300
    // throws, with 299 it passes. Strongly negative products pass and run towards 0.
    if (std::log10(base) * exponent >= 300)
        throw MathPowerOverflow();
    return std::pow(base, exponent);
}

double roundToNearest(double x) {
    const double f = std::floor(x);
    const double c = std::ceil(x);
    // The strict comparison sends ties to the floor; for a whole x both distances are 0 and x
    // itself comes back.
    return x - f > c - x ? c : f;
}
