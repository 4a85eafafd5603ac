#ifndef POST_PROCESSOR_DATA_TEXTFILEWRITING_H
#define POST_PROCESSOR_DATA_TEXTFILEWRITING_H

#include <functional>
#include <ostream>
#include <string>

/*! Writes the text file \a fileName through the base library's safe writer:
    \a body writes the content into a stream in the classic locale with the
    default number format, into a temporary file that replaces the target
    only when everything was written. Returns 1 on success; 0 when the file
    cannot be created ("Cannot open file '<name>' for writing.") or writing
    fails ("Error writing file '<name>'."), the text then in \a errorText
    (when given) and the old file untouched. Every text writer and TecPlot
    export of the data sets goes through it. */
int writeTextFile(const std::string & fileName, const std::function<void(std::ostream &)> & body,
                  std::string * errorText);

#endif // POST_PROCESSOR_DATA_TEXTFILEWRITING_H
