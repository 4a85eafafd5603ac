#ifndef SUBSTANCES_DATABASETABLES_H
#define SUBSTANCES_DATABASETABLES_H

#include <istream>
#include <string>
#include <vector>

/*! Reading of the substance databases (salt ".sdb", pollutant ".vdb"): both
    are text files of tables, each opened by a header line that holds
    "TABLE" and the table id, and entry tables are split into entries at the
    lines that hold "ENTITY". The libraries build their own messages around
    these helpers. */
namespace SUBSTANCES {

/*! Reads the whole file \a filename (UTF-8 path) into \a content. False when
    it cannot be opened or read, or when it is a folder. */
bool read_database_file(const std::string & filename, std::string & content);

/*! Splits a database text into its tables, in file order. Lines end at a
    line feed (a carriage return before it is dropped; a leading UTF-8 byte
    order mark is skipped). Empty lines, lines that begin with '#' and lines
    made only of '#', blanks and tabs are skipped. A line that holds "TABLE"
    anywhere opens a table whose id is the rest of the line after "TABLE"
    and one further character, trimmed; a header that ends with "TABLE" (or
    with "TABLE" and one character) has the empty id. Every other line is
    appended, with a line feed, to the text of the last table. A content
    line before the first header returns false and sets \a errmsg to
    \a funcId + "Expected table keyword 'TABLE', got line '<line>'!\n". */
bool split_database_tables(const std::string & content, std::vector<std::string> & tableIds,
                           std::vector<std::string> & tableTexts, const std::string & funcId,
                           std::string & errmsg);

/*! Splits a table text into entries: every line that contains \a keyword
    begins a new entry, every other line (empty lines included) belongs to
    the entry before it; each line keeps a line feed, also a last line that
    had none. With \a skipCommentLines, non-empty lines that begin with '#'
    are dropped. Returns false when a line comes before the first keyword
    line. An empty text gives true and no entries. */
bool explode_entries(const std::string & text, std::vector<std::string> & entries,
                     const std::string & keyword, bool skipCommentLines);

/*! Takes the next line of an entry into \a line. A line that the entry
    does not have reads as empty and sets \a exhausted. */
void next_entry_line(std::istream & in, std::string & line, bool & exhausted);

/*! The first number of \a line: blanks and tabs are skipped, then the
    longest prefix that forms a decimal number (full stop as separator,
    optional sign and exponent) is read, whatever the process locale; the
    rest of the line is ignored. False, with \a value unchanged, when the
    line does not begin with a number. */
bool first_number(const std::string & line, double & value);

/*! Result of read_entry_table(). */
enum EntryTableResult {
    ETR_OK,                 ///< Every entry was read.
    ETR_MISSING_KEYWORD,    ///< The text does not begin with an entry; the table is unchanged.
    ETR_BAD_ENTRY           ///< An entry's record failed to read it.
};

/*! Reads the entries of an entry table (see explode_entries()) into
    \a table. T needs a default constructor, copying, and
    bool read(const std::string & entry, std::string & errmsg), which
    appends its own message on failure. Unless the split fails, the table
    is emptied first and then holds the records read up to the failing
    entry, whose text goes into \a failedEntry. */
template <typename T>
EntryTableResult read_entry_table(const std::string & text, std::vector<T> & table,
                                  const std::string & keyword, bool skipCommentLines,
                                  std::string & errmsg, std::string & failedEntry)
{
    std::vector<std::string> entries;
    if (!explode_entries(text, entries, keyword, skipCommentLines))
        return ETR_MISSING_KEYWORD;
    table.clear();
    for (const std::string & entry : entries) {
        T record;
        if (!record.read(entry, errmsg)) {
            failedEntry = entry;
            return ETR_BAD_ENTRY;
        }
        table.push_back(record);
    }
    return ETR_OK;
}

} // namespace SUBSTANCES

#endif // SUBSTANCES_DATABASETABLES_H
