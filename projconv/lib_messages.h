#ifndef PROJCONV_LIB_MESSAGES_H
#define PROJCONV_LIB_MESSAGES_H

// Loading of the message texts: "lib_enums.h" (52 message and 41 error
// texts of the library) and the message blocks of the enums file.

#include <string>

#include "projconv/lib_error.h"
#include "projconv/lib_files.h"

namespace projconv {

/*! Name of the enums file of the converter folder. */
extern const char * const ENUMS_FILE;
/*! Name of the library's message file of the converter folder. */
extern const char * const LIB_ENUMS_FILE;

const int NUM_LIB_MESSAGES = 52;
const int NUM_LIB_ERRORS = 41;

/*! Opens \a name of the converter folder for reading. */
FilePtr OpenEnumsFile(const std::string & name);
/*! Fills both message lists: "lib_enums.h", then the blocks "MessageStrings"
    and "ErrorStrings" of \a enums. */
void InitLibMessageStrings(Log log, InputFile & enums);
/*! Reads the block \a block of \a f into \a list, which must then hold
    exactly \a expected entries. */
void InitStrList(Log log, InputFile & f, MessList & list, const std::string & block, int expected,
                 const std::string & listLabel, const std::string & countLabel);

} // namespace projconv

#endif // PROJCONV_LIB_MESSAGES_H
