/*
 * Maps operator numbers to name suffixes and dialog symbols through two tables indexed by the enum
 * value.
 */
#include "post_processor/data/Calculate.h"

namespace morvena_data {

namespace {

// Must match the length and order of both tables and the enum; None is 13 and so yields an empty
// string.
const int OPERATOR_COUNT = 13;

} // namespace

std::string operatorSuffix(int op) {
    static const char * const SUFFIXES[OPERATOR_COUNT] = {
        "_Plus", "_Minus", "_Mult", "_Div", "_Derive", "_Sqrt", "_Sqr", "_Log", "_Ln", "_Exp", "_Pow",
        "_VapPress", "_AbsMoist"
    };
    return op >= 0 && op < OPERATOR_COUNT ? SUFFIXES[op] : "";
}

std::string operatorSymbol(int op) {
    static const char * const SYMBOLS[OPERATOR_COUNT] = {
        "+", "-", "*", "/", "dY", "sqrt", "sqr", "log", "ln", "exp", "pow", "pv", "x"
    };
    return op >= 0 && op < OPERATOR_COUNT ? SYMBOLS[op] : "";
}

} // namespace morvena_data
