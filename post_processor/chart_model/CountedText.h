#ifndef POST_PROCESSOR_CHART_MODEL_COUNTEDTEXT_H
#define POST_PROCESSOR_CHART_MODEL_COUNTEDTEXT_H

#include <istream>
#include <ostream>
#include <string>
#include <vector>

/*! Counted texts and text lists of chart files.

    Counted text: int32 length L, then L + 1 bytes: the characters in the
    ANSI code page (Windows-1252) and a zero byte. In memory texts are
    UTF-8; a character the code page lacks is written as '?'.
    Text list: int32 count, then that many counted texts. */

/*! The longest counted text a reader accepts. */
const int MAX_COUNTED_TEXT = 1000;
/*! The most texts a text list may hold. */
const int MAX_TEXT_LIST = 100;

/*! Writes \a text (UTF-8) as a counted text; returns the bytes of the text
    part (L + 1). */
int writeAnsiString(const std::string & text, std::ostream & stream);

/*! Reads a counted text and returns it as UTF-8 (up to its first zero
    byte). A length above 1000, negative, or longer than the bytes left
    throws StringReadError "Wrong stringsize" before anything is allocated;
    a stream that ends inside the text as well. */
std::string readAnsiString(std::istream & stream);

/*! Writes \a texts as a text list. */
void writeStrings(const std::vector<std::string> & texts, std::ostream & stream);

/*! Clears \a texts and reads a text list into it; returns the count. More
    than 100 texts (or a negative count) throws StringReadError "Too much
    strings" before any text is read. */
int readStrings(std::vector<std::string> & texts, std::istream & stream);

#endif // POST_PROCESSOR_CHART_MODEL_COUNTEDTEXT_H
