#ifndef POST_PROCESSOR_DATA_EXCEPTIONREASONS_H
#define POST_PROCESSOR_DATA_EXCEPTIONREASONS_H

#include <string>

namespace ZBL { class Exception; }

/*! The messages of \a e for a box, oldest (the reader's own reason) first,
    one a line, each appended to \a text (after a line break when \a text is
    not empty). A message that says again what the line before it says is
    left out: the result reader adds "Error reading DataIO file '...'" both
    where it reads the head and where it reads the whole file. */
void appendExceptionReasons(const ZBL::Exception & e, std::string & text);

#endif // POST_PROCESSOR_DATA_EXCEPTIONREASONS_H
