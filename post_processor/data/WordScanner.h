#ifndef POST_PROCESSOR_DATA_WORDSCANNER_H
#define POST_PROCESSOR_DATA_WORDSCANNER_H

#include <string>
#include <string_view>

#include "post_processor/data/DimValue.h"

/*! Walks through the blank-separated words of one text line (blanks, tabs
    and carriage returns separate words) without copying them: the body
    readers of the version-4 and climate files parse their numbers with it,
    independent of the process locale.

    A word converts into a valid value only when the whole word is a finite
    number (the first "," read as "."); "NaN", "1.#QNAN" and any other text
    give an invalid value. A missing word is told apart from an invalid one:
    the readers fail on the first and keep the second.
*/
class WordScanner {
public:
    explicit WordScanner(std::string_view line) : m_rest(line) {}

    /*! The next word; false when the line has none left. */
    bool nextWord(std::string_view & word);
    /*! The next word as a value (valid or not); false when there is none. */
    bool nextValue(DimValue & value);
    /*! The next word as an unsigned integer; false when there is none or it
        is not one whole. */
    bool nextUnsigned(unsigned int & value);
    /*! True when only separators are left. */
    bool atEnd();

    /*! The value of \a word as described above. */
    static DimValue valueOf(std::string_view word);

private:
    std::string_view m_rest;
};

#endif // POST_PROCESSOR_DATA_WORDSCANNER_H
