#ifndef POST_PROCESSOR_DATA_TITLEUNITS_H
#define POST_PROCESSOR_DATA_TITLEUNITS_H

#include <string>

/*! Axis titles of the form "Name= quantity in [unit]". */

/*! The text between the character after the first "=" and the first " in ",
    trimmed. False (quantity unchanged) without "=" or " in "; otherwise true
    when the quantity is not empty. */
bool quantityFromTitle(const std::string & title, std::string & quantity);
/*! The text in the first square brackets, else in the first round
    brackets, with every "*" removed; true when it is not empty. */
bool unitFromTitle(const std::string & title, std::string & unit);
/*! unitFromTitle(), then quantityFromTitle() when a unit was found. */
bool splitTitle(const std::string & title, std::string & quantity, std::string & unit);
/*! Replaces the text between the first "[" and "]" by \a unit (as
    "sqrt(unit)" with \a squareRoot); false (title unchanged) without
    brackets. */
bool replaceTitleUnit(std::string & title, std::string unit, bool squareRoot);

#endif // POST_PROCESSOR_DATA_TITLEUNITS_H
