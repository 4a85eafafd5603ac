#ifndef SUBSTANCES_SALTTABLEREADER_H
#define SUBSTANCES_SALTTABLEREADER_H

#include <istream>
#include <string>
#include <vector>

#include "base/LinearSpline.h"

#include "substances/DatabaseTables.h"
#include "substances/IdIndex.h"
#include "substances/SaltConstants.h"
#include "substances/SaltDissociationRef.h"

namespace SALT_LIB {

class Species;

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
    std::string failedEntry;
    switch (SUBSTANCES::read_entry_table(text, table, ENTITY_KEYWORD, false, errmsg, failedEntry)) {
        case SUBSTANCES::ETR_MISSING_KEYWORD :
            errmsg += std::string("[SALT_LIB::read_table]  Error in salt data base table: '") + tableId
                    + "', missing keyword '" + ENTITY_KEYWORD + "'.\n";
            return false;
        case SUBSTANCES::ETR_BAD_ENTRY :
            errmsg += std::string("[SALT_LIB::read_table]  Error reading entry from in data base table: '") + tableId
                    + "'. Entry was:\n" + failedEntry + "\n";
            return false;
        default :
            return true;
    }
}

/*! Reads the first two lines of an entry: the ENTITY line, whose rest becomes
    \a id, and the dissociation string. Both are stored trimmed; \a id is set
    as soon as its line is read. Messages begin with \a funcId and are
    appended to errmsg. */
bool read_entry_head(std::istream & in, const std::string & funcId, std::string & id,
                     std::string & dissociation, std::string & errmsg);

/*! Reads the two data lines (x and y values) of a "Function" block into
    \a spline. A missing line counts as empty. Messages begin with \a funcId
    and are appended to errmsg. */
bool read_spline_block(std::istream & in, const std::string & funcId, ZBL::LinearSpline & spline,
                       std::string & errmsg);

/*! Resolves the dissociation string of entry \a id ("count species ...")
    against \a species into \a refs (cleared first); \a speciesIndex is the
    IdIndex of \a species by species ID. With \a waterCount
    given, a term "H2O" sets it instead of becoming a reference; with
    \a ionsOnly, every species must be an ion. Fewer than two references are
    an error. Messages begin with \a funcId and are appended to errmsg. */
bool resolve_dissociation(const std::string & dissociation, const std::string & id,
                          const std::vector<Species> & species, const IdIndex & speciesIndex,
                          const std::string & funcId, bool ionsOnly,
                          double * waterCount, std::vector<dissociation_ref_t> & refs, std::string & errmsg);

/*! The IdIndex of a species table by species ID. */
IdIndex speciesIdIndex(const std::vector<Species> & species);

} // namespace SALT_LIB

#endif // SUBSTANCES_SALTTABLEREADER_H
