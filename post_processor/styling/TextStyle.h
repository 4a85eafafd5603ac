#ifndef POST_PROCESSOR_STYLING_TEXTSTYLE_H
#define POST_PROCESSOR_STYLING_TEXTSTYLE_H

#include <string>

#include "platform/TColor.h"

/*! One text style of a text style collection: the look of a run of text in
    a chart's text object. */
struct TextStyle {
    std::string         name = "Normal text";   ///< shown in the editor's style list
    std::string         fontName = "Arial";
    int                 size = 10;              ///< points
    bool                bold = false;
    bool                italic = false;
    bool                underline = false;
    bool                strikeOut = false;
    bool                overline = false;
    PLATFORM::TColor    color = PLATFORM::clBlack;
    PLATFORM::TColor    backColor = PLATFORM::clNone;   ///< clNone: no back colour
    int                 verticalShift = 0;      ///< percent of the line: above 0 raised, below 0 lowered
    bool                standard = true;        ///< false for styles the editor appended

    /*! Equal in everything that shows: all but the name and the standard flag. */
    bool sameLook(const TextStyle & o) const {
        return fontName == o.fontName && size == o.size && bold == o.bold && italic == o.italic &&
               underline == o.underline && strikeOut == o.strikeOut && overline == o.overline &&
               color == o.color && backColor == o.backColor && verticalShift == o.verticalShift;
    }
};

#endif // POST_PROCESSOR_STYLING_TEXTSTYLE_H
