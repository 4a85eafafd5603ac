#ifndef SUBSTANCES_SALTTABLEREADER_H
#define SUBSTANCES_SALTTABLEREADER_H

#include <string>
#include <vector>

#include "substances/SaltConstants.h"

namespace SALT_LIB {

/*! Splits a table text into entries: every line that contains \a keyword
    begins a new entry, every other line belongs to the entry before it; each
    line keeps a line feed. Returns false when a line comes before the first
    keyword line. An empty text gives true and no entries. */
bool explode_entries(const std::string & text, std::vector<std::string> & entries, const std::string & keyword);

/*! Reads an entry table (entries beginning with "ENTITY") into \a table.
    T needs a default constructor, copying, and
    bool read(const std::string & entry, std::string & errmsg).
    When the text does not begin with an entry the table keeps its records;
    otherwise it is replaced by the records read up to the first failing entry.
    Messages are appended to errmsg. */
template <typename T>
bool read_table(const std::string & text, std::vector<T> & table, const char * tableId, std::string & errmsg) {
    std::vector<std::string> entries;
    if (!explode_entries(text, entries, ENTITY_KEYWORD)) {
        errmsg += std::string("[SALT_LIB::read_table]  Error in salt data base table: '") + tableId
                + "', missing keyword '" + ENTITY_KEYWORD + "'.\n";
        return false;
    }
    table.clear();
    for (const std::string & entry : entries) {
        T record;
        if (!record.read(entry, errmsg)) {
            errmsg += std::string("[SALT_LIB::read_table]  Error reading entry from in data base table: '") + tableId
                    + "'. Entry was:\n" + entry + "\n";
            return false;
        }
        table.push_back(record);
    }
    return true;
}

} // namespace SALT_LIB

#endif // SUBSTANCES_SALTTABLEREADER_H
