#ifndef POST_PROCESSOR_DATA_TEXTFILECLEANING_H
#define POST_PROCESSOR_DATA_TEXTFILECLEANING_H

#include "base/Path.h"

/*! Copies the text file \a input line by line into \a output (replaced),
    cleaned for the line readers: printable characters and white space of
    the C locale are kept (bytes from 0x80 on are dropped), tabs become
    blanks, double quotes and empty lines are dropped; CR, LF and CR LF end
    a line, and lines are written with LF. A last line without line end is
    written too. The input is read in chunks of \a chunkSize bytes.
    With \a lineLimit above 0 the copy stops once more than \a lineLimit
    lines were written (lineLimit + 1 lines).

    The output is meant to be a private temporary copy (its reader made it
    and deletes it): it is written in place, without a sync to disk.

    Returns the number of lines written; 0 when the input cannot be opened
    (the output is not touched then) or the output cannot be written whole
    (what was written of it must not be read).
*/
unsigned int cleanTextFile(const ZBL::Path & input, const ZBL::Path & output,
                           unsigned int lineLimit, unsigned int chunkSize);

#endif // POST_PROCESSOR_DATA_TEXTFILECLEANING_H
