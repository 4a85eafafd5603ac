/*
 * Turns an editor command into a style number. Convert() takes the numbered style, lets Changed()
 * alter a copy of it, and asks the collection for a style of that look. Existing styles are not
 * modified, because other runs of text may use the same number.
 */
#include "post_processor/styling/TextStyleConversion.h"

#include <algorithm>

#include "post_processor/styling/TextStyleCollection.h"

namespace TextStyleConversion {

namespace {

const int SHIFT = 40;       // percent of the line for super- and subscripts
const int SIZE_STEP = 3;    // points that super- and subscripts are smaller

// Keeps the size at 1 point or more: 10 with -3 gives 7, but 3 with -3 gives 1.
void resize(TextStyle & s, int points) {
    s.size = std::max(1, s.size + points);
}

} // namespace

TextStyle Changed(const TextStyle & style, int code, const Choices & choices) {
    TextStyle s = style;
    switch (code) {
    case AddBold:           s.bold = true; break;
    case AddItalic:         s.italic = true; break;
    case AddUnderline:      s.underline = true; break;
    case AddStrikeOut:      s.strikeOut = true; break;
    case RemoveBold:        s.bold = false; break;
    case RemoveItalic:      s.italic = false; break;
    case RemoveUnderline:   s.underline = false; break;
    case RemoveStrikeOut:   s.strikeOut = false; break;
    case FontName:          s.fontName = choices.fontName; break;
    // Overline, back colour, vertical shift and the style name are not taken from the dialog font;
    // they keep their values.
    case DialogFont:
        s.fontName = choices.dialogFont.fontName;
        s.size = std::max(1, choices.dialogFont.size);
        s.bold = choices.dialogFont.bold;
        s.italic = choices.dialogFont.italic;
        s.underline = choices.dialogFont.underline;
        s.strikeOut = choices.dialogFont.strikeOut;
        s.color = choices.dialogFont.color;
        break;
    case FontSize:          s.size = std::max(1, choices.fontSize); break;
    case Superscript:       s.verticalShift = SHIFT; resize(s, -SIZE_STEP); break;
    case Subscript:         s.verticalShift = -SHIFT; resize(s, -SIZE_STEP); break;
    case NormalFromSuperscript:
    case NormalFromSubscript:
        s.verticalShift = 0;
        resize(s, SIZE_STEP);
        break;
    case Colour:
        s.color = choices.color;
        s.backColor = choices.backColor;
        break;
    default:
        break;
    }
    return s;
}

int Convert(TextStyleCollection & styles, int number, int code, const Choices & choices) {
    if (number < 0 || static_cast<std::size_t>(number) >= styles.size())
        return number;
    // A reference into the collection, which appending can invalidate. It is therefore last used
    // before FindOrAppend(), and the changed style is a separate copy.
    const TextStyle & current = styles.at(static_cast<std::size_t>(number));
    const TextStyle changed = Changed(current, code, choices);
    if (changed.sameLook(current))
        return number;
    return styles.FindOrAppend(changed);
}

} // namespace TextStyleConversion
