#ifndef PROJCONV_LIB_READ_H
#define PROJCONV_LIB_READ_H

// Entry readers of the old input files: keyword search with its read modes,
// typed readers of the values after a keyword (also with the keyword in any
// of several languages), physical parameters with units and limits, and the
// small scanning functions. Every word is read bounded: a longer one is
// error text 21.
//
// Read modes: 0 and 4 read at the current position; 1 and 5 take the next
// word, which must be the keyword; 2 and 6 search forward; 3 and 7 rewind
// and search. Modes 0 to 3 fail quietly (result 0), 4 to 7 raise errors.

#include <cstdint>
#include <string>
#include <vector>

#include "projconv/lib_error.h"
#include "projconv/lib_files.h"

namespace projconv {

/*! Longest text, word and unit the readers take (500, 100 and 20 character
    slots with their terminating NUL). */
const std::size_t NAMESIZE = 500;
const std::size_t WORDSIZE = 100;
const std::size_t UNITSIZE = 20;

/*! Keyword alternatives, one per language. */
using Keys = std::vector<std::string>;

/*! One physical value. */
struct PARAMETER {
    int         given = 0;  ///< 1 when read or set, 0 for "not specified".
    std::string name;       ///< The keyword.
    double      value = 0;  ///< In the base unit.
    std::string unit;       ///< As written in the file (or the display unit).
    std::string baseUnit;   ///< The unit the value is held in.
};

/*! One record of a constant table of the data files: a name per language
    and a unit. */
struct ConstantRecord {
    std::string names[NUM_LANGUAGES];
    std::string unit;
};

/*! The keyword tokens of \a keywords: each followed by "=". */
Keys keyTokens(const Keys & keywords);

/*! Reads the next whitespace-separated word into \a word; false at the end
    of the file. A word longer than \a maxLength characters is error text 21. */
bool readWordBounded(const std::string & ctx, Log log, InputFile & f, std::string & word,
                     std::size_t maxLength = NAMESIZE - 1);
/*! The next word of \a f without taking it; empty at the end of the file. */
std::string peekWord(const std::string & ctx, InputFile & f);

int findKeyWord(const std::string & ctx, Log log, int mode, InputFile & f,
                const std::string & keyword, const char * stop);
int findKeyWordM(const std::string & ctx, Log log, int mode, InputFile & f, int lang,
                 const Keys & keywords, const char * stop);

int readInts(const std::string & ctx, Log log, int mode, InputFile & f, const std::string & keyword,
             int count, int * values);
int readLongs(const std::string & ctx, Log log, int mode, InputFile & f, const std::string & keyword,
              int count, std::int32_t * values);
int readDoubles(const std::string & ctx, Log log, int mode, InputFile & f, const std::string & keyword,
                int count, double * values);
int readChars(const std::string & ctx, Log log, int mode, InputFile & f, const std::string & keyword,
              int count, char * values);
int readFlag(const std::string & ctx, Log log, int mode, InputFile & f, const std::string & keyword,
             int count, unsigned char & flag);
int readStrings(const std::string & ctx, Log log, int mode, InputFile & f, const std::string & keyword,
                int count, std::string * values);
/*! As readStrings with 100-character slots; an empty \a keyword reads at
    the current position without search. */
int readWords(const std::string & ctx, Log log, int mode, InputFile & f, const std::string & keyword,
              int count, std::string * values);
int readUnits(const std::string & ctx, Log log, int mode, InputFile & f, const std::string & keyword,
              int count, std::string * values);
int readLine(const std::string & ctx, Log log, int mode, InputFile & f, const std::string & keyword,
             std::string & text, const char * stop);

int readIntsM(const std::string & ctx, Log log, int mode, InputFile & f, int lang, const Keys & keywords,
              int count, int * values);
int readStringsM(const std::string & ctx, Log log, int mode, InputFile & f, int lang, const Keys & keywords,
                 int count, std::string * values);
int readWordsM(const std::string & ctx, Log log, int mode, InputFile & f, int lang, const Keys & keywords,
               int count, std::string * values);
int readUnitsM(const std::string & ctx, Log log, int mode, InputFile & f, int lang, const Keys & keywords,
               int count, std::string * values);
int readLineM(const std::string & ctx, Log log, int mode, InputFile & f, int lang, const Keys & keywords,
              std::string & text, const char * stop);

/*! Reads \a count values with units into \a records, converts them into
    \a unit (none: no conversion) and tests them: low kind 4 (>=) or 5 (>),
    high kind 2 (<=) or 1 (<). An empty \a keyword reads at the current
    position. */
int readParameter(const std::string & ctx, Log log, int mode, InputFile & f, const std::string & keyword,
                  const char * unit, int count, PARAMETER * records,
                  int lowKind, double low, int highKind, double high);
int readParameterM(const std::string & ctx, Log log, int mode, InputFile & f, int lang, const Keys & keywords,
                   const char * unit, int count, PARAMETER * records,
                   int lowKind, double low, int highKind, double high);
void setParameter(PARAMETER & record, const std::string & name, double value, const std::string & unit,
                  const char * displayUnit);

/*! The free text after \a keyword (used unchanged; empty: at the current
    position), at most 99,995 characters, with \a stopAtBegin up to the word
    "BEGIN"; false when the keyword is not found. */
bool readTextBlock(const std::string & ctx, Log log, int mode, InputFile & f, const std::string & keyword,
                   bool stopAtBegin, std::string & text);
int checkNextKeyWord(const std::string & ctx, Log log, InputFile & f, int lang, const Keys & keywords,
                     const char * skipMarker);
int readConstantEntry(const std::string & ctx, Log log, InputFile & f, int numLanguages,
                      ConstantRecord & record, bool withUnit);
int readConstantTable(const std::string & ctx, Log log, const std::string & fileName, int numLanguages,
                      const std::string & section, std::vector<ConstantRecord> & records);

/*! The text between the next two double quotes. */
std::string readStdString(InputFile & f);
int readCommentLine(InputFile & f, std::string & text, const std::string & endText);
int findWord(InputFile & f, const std::string & word, const char * stop);
void skipLines(InputFile & f, int n);
int countLines(InputFile & f);
int notInNames(const std::vector<std::string> & list, const std::string & text);

} // namespace projconv

#endif // PROJCONV_LIB_READ_H
