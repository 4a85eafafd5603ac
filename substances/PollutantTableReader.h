#ifndef SUBSTANCES_POLLUTANTTABLEREADER_H
#define SUBSTANCES_POLLUTANTTABLEREADER_H

#include <string>
#include <vector>

#include "substances/DatabaseTables.h"

namespace POLLUTANT_LIB {

/*! Splits a table text into entry texts at the lines that contain
    \a keyword (always "ENTITY"); non-empty lines that begin with '#' are
    dropped, empty lines belong to their entry. False when a line comes
    before the first keyword line. */
bool explode_entities(const std::string & text, std::vector<std::string> & entries, const std::string & keyword);

/*! Reads all entries of one table into \a records (VocData or
    VocMaterialData). When the text does not begin with an entry the list
    keeps its records and \a errmsg is set to the split message; otherwise
    the list is replaced by the records read up to the first failing entry,
    and the record's message and the entry are appended to \a errmsg. */
template <typename T>
bool read_table(const std::string & text, std::vector<T> & records, const std::string & tableName,
                std::string & errmsg)
{
    const char * const KEYWORD = "ENTITY";
    std::string failedEntry;
    switch (SUBSTANCES::read_entry_table(text, records, KEYWORD, true, errmsg, failedEntry)) {
        case SUBSTANCES::ETR_MISSING_KEYWORD :
            errmsg = "[POLLUTANT_LIB::read_table]  Error in data base table: '" + tableName
                   + "', missing keyword '" + KEYWORD + "'.\n";
            return false;
        case SUBSTANCES::ETR_BAD_ENTRY :
            errmsg += "\n[POLLUTANT_LIB::read_table]  Error reading entry from in data base table: '" + tableName
                    + "'. Entry was:\n" + failedEntry + "\n";
            return false;
        default :
            return true;
    }
}

} // namespace POLLUTANT_LIB

#endif // SUBSTANCES_POLLUTANTTABLEREADER_H
