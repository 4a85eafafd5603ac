/*
 * Routes the pollutant tables through the shared entry splitter, fixing its last argument to true.
 */
#include "substances/PollutantTableReader.h"

namespace POLLUTANT_LIB {

bool explode_entities(const std::string & text, std::vector<std::string> & entries, const std::string & keyword) {
    return SUBSTANCES::explode_entries(text, entries, keyword, true);
}

} // namespace POLLUTANT_LIB
