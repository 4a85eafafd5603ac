/*
 * Supplies two fixed texts: description and pattern pairs split by bars, and one mask joining all
 * their patterns.
 */
#include "post_processor/chart_data/dialogs/DataFileFilter.h"

std::string dataFileFilter() {
    return "Data Files| *.dat; *.txt; *.out|Morvena4 Output| *.dat|Morvena4 Clima File| *.cli|Morvena5 Output| "
           "*.out|Morvena6 Output| *.q6o; *.q6b|Morvena5 Clima File| *.ccd";
}

std::string dataFileMask() {
    return "*.dat; *.txt; *.out; *.q6o; *.q6b; *.ccd; *.cli";
}
