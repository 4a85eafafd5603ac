/*
 * Translates the header enumerations to keywords and back by word tables in which the position of
 * a word is its enumeration value. The shared templates take the table length from the array type,
 * so a word added to a table extends both directions.
 */
#include "results/Morvena5Keywords.h"

#include <ostream>

namespace MORVENA5_OUTPUT_FILE_FILTERS {

namespace {

// The order of the words is part of the mapping: moving one changes the value it stands for.
const char * const OUTPUT_TYPES[] = { "FIELD", "FLUX" };
const char * const SPACE_TYPES[] = { "SINGLE", "MEAN", "INTEGRAL" };
const char * const TIME_TYPES[] = { "NONE", "MEAN", "INTEGRAL" };

template <std::size_t N>
const char * keyword(const char * const (&words)[N], int value) {
    if (value < 0 || static_cast<std::size_t>(value) >= N)
        return "UNKNOWN";
    return words[value];
}

template <std::size_t N>
int parse(const char * const (&words)[N], const std::string & text) {
    for (std::size_t k = 0; k < N; ++k) {
        // Table order decides, not position in the text: "INTEGRAL MEAN" gives 1 as a space type.
        if (text.find(words[k]) != std::string::npos)
            return static_cast<int>(k);
    }
    // One past the last index, 2 for output types and 3 for the others, which keyword() turns back
    // into "UNKNOWN".
    return static_cast<int>(N);
}

} // namespace

const char * outputTypeKeyword(int outputType) { return keyword(OUTPUT_TYPES, outputType); }
const char * spaceTypeKeyword(int spaceType) { return keyword(SPACE_TYPES, spaceType); }
const char * timeTypeKeyword(int timeType) { return keyword(TIME_TYPES, timeType); }

std::ostream & writeOutputType(std::ostream & out, int outputType) {
    return out << outputTypeKeyword(outputType);
}

void parseOutputType(const std::string & text, int & outputType) {
    outputType = parse(OUTPUT_TYPES, text);
}

std::ostream & writeSpaceType(std::ostream & out, int spaceType) {
    return out << spaceTypeKeyword(spaceType);
}

void parseSpaceType(const std::string & text, int & spaceType) {
    spaceType = parse(SPACE_TYPES, text);
}

std::ostream & writeTimeType(std::ostream & out, int timeType) {
    return out << timeTypeKeyword(timeType);
}

void parseTimeType(const std::string & text, int & timeType) {
    timeType = parse(TIME_TYPES, text);
}

} // namespace MORVENA5_OUTPUT_FILE_FILTERS
