#ifndef PROJCONV_LIB_KEYWORDS_H
#define PROJCONV_LIB_KEYWORDS_H

// Keyword lists of the enums file and the entries whose value is a word of
// such a list. A list is written as its name, two lines later one entry per
// line:  NAME [offset,] /*= word ... [unit] sep [old words] ...  up to "};".
// An entry's code is its position plus the list's offset; a separator "->"
// introduces the words of older file versions.

#include <memory>
#include <string>

#include "projconv/lib_error.h"
#include "projconv/lib_files.h"
#include "projconv/lib_lists.h"
#include "projconv/lib_read.h"

namespace projconv {

/*! Definition of one list entry. */
struct KeyDef {
    int         value = 0;
    int         internal = 0;   ///< 1 when a word is "internal": never matched nor listed.
    int         reserved = 0;
    int         defined = 0;
    int         used = 0;       ///< Set by the material readers for the kinds a block holds.
    int         hasOldWords = 0;
    std::string words[NUM_LANGUAGES];
    std::string oldWords[NUM_LANGUAGES];
    std::string unit;
};

/*! A keyword list with its offset and number of languages. */
struct KeyList {
    ListPtr<KeyDef> list;
    int             offset = 0;
    int             numLanguages = 0;
};

struct KEYWORD {
    std::string name;
    int         offset = 0;
    int         value = 0;          ///< Entry number + offset; -1 for an allowed word outside the list.
    int         numLanguages = 0;
    int         given = 0;
    int         read = 0;
    std::string word;               ///< As read (an old word becomes the current word).
    std::string languageWords[NUM_LANGUAGES];
    std::unique_ptr<KeyList> list;
    std::string unit;
};

using KeywordPtr = std::unique_ptr<KEYWORD>;

/*! Reads the keyword list \a listName of \a enumsFile; null when the list
    holds no entry. */
std::unique_ptr<KeyList> readKeyWordDefs(const std::string & ctx, Log log, int listMode,
                                         const std::string & enumsFile, const std::string & listName,
                                         int numLanguages, bool withUnit);

KeywordPtr readKeyWord(const std::string & ctx, Log log, int listMode, const std::string & enumsFile,
                       const std::string & listName, KeywordPtr existing, int mode, InputFile * f,
                       const std::string & keyword, std::string * unit, bool skipComment,
                       bool allowOutside, int numLanguages, int lang);
KeywordPtr readKeyWordM(const std::string & ctx, Log log, int listMode, const std::string & enumsFile,
                        const std::string & listName, KeywordPtr existing, int mode, InputFile * f,
                        const Keys & keywords, std::string * unit, bool skipComment,
                        bool allowOutside, int numLanguages, int lang);
KeywordPtr readKeyWordList(const std::string & ctx, Log log, int listMode, const std::string & enumsFile,
                           const std::string & listName, KeywordPtr existing, const char * tag, int entry,
                           std::string * unit, int numLanguages, int lang);
void setKeyWordValue(const std::string & ctx, Log log, KEYWORD & key, int entry, int numLanguages, int lang);
/*! The "Version" entry of a part file through the list "Versions"; null
    (with a warning) when the file has none. */
KeywordPtr Versions(const std::string & ctx, Log log, int mode, const std::string & enumsFile, InputFile & f,
                    int lang, const std::string & keyword, KeywordPtr existing);
KeywordPtr FreeKeyWord(Log log, KeywordPtr & key);

} // namespace projconv

#endif // PROJCONV_LIB_KEYWORDS_H
