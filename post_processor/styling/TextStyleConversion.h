#ifndef POST_PROCESSOR_STYLING_TEXTSTYLECONVERSION_H
#define POST_PROCESSOR_STYLING_TEXTSTYLECONVERSION_H

#include <string>

#include "post_processor/styling/TextStyle.h"

class TextStyleCollection;

/*! The style changes that the text editor asks for, by code:
    1, 2, 3, 10 add bold, italic, underline, strike-out; 6, 7, 8, 11 remove
    them; 4 font name; 5 the font of a font dialog (name, size, the four
    flags and colour); 9 size; 12 superscript (shift 40, 3 points smaller);
    13 subscript (shift -40, 3 points smaller); 14, 15 back to normal
    (shift 0, 3 points larger); 16 colour and back colour. Other codes
    change nothing. Sizes never fall below 1 point. */
namespace TextStyleConversion {

enum Code {
    AddBold = 1, AddItalic = 2, AddUnderline = 3, FontName = 4, DialogFont = 5,
    RemoveBold = 6, RemoveItalic = 7, RemoveUnderline = 8, FontSize = 9,
    AddStrikeOut = 10, RemoveStrikeOut = 11, Superscript = 12, Subscript = 13,
    NormalFromSuperscript = 14, NormalFromSubscript = 15, Colour = 16
};

/*! What the editor chose for the codes that take a value. */
struct Choices {
    std::string         fontName;                       ///< code 4
    TextStyle           dialogFont;                     ///< code 5
    int                 fontSize = 10;                  ///< code 9
    PLATFORM::TColor    color = PLATFORM::clBlack;      ///< code 16
    PLATFORM::TColor    backColor = PLATFORM::clNone;   ///< code 16
};

/*! \a style changed as \a code asks. */
TextStyle Changed(const TextStyle & style, int code, const Choices & choices);

/*! The number of the style that \a code makes of style \a number: an
    existing style of that look (the style itself when nothing changes),
    else a new one appended to \a styles. A number outside the collection
    is answered unchanged. */
int Convert(TextStyleCollection & styles, int number, int code, const Choices & choices);

} // namespace TextStyleConversion

#endif // POST_PROCESSOR_STYLING_TEXTSTYLECONVERSION_H
