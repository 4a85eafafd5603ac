#ifndef POST_PROCESSOR_STYLING_TEXTSTYLEFORMATS_H
#define POST_PROCESSOR_STYLING_TEXTSTYLEFORMATS_H

#include <QTextCharFormat>

#include "post_processor/styling/TextStyle.h"

/*! A text style as the character format of the rich-text document and
    back. A raised text (vertical shift above 0) is a superscript of the
    document, a lowered one a subscript; the document keeps only the
    direction, so reading back gives a shift of +40 or -40. It draws
    super- and subscripts at two thirds of their font size, so their formats
    hold one and a half times the style's size. */
namespace TextStyleFormats {

QTextCharFormat ToFormat(const TextStyle & style);
/*! The style of \a format; what the format leaves unset keeps \a base's value. */
TextStyle FromFormat(const QTextCharFormat & format, const TextStyle & base);

} // namespace TextStyleFormats

#endif // POST_PROCESSOR_STYLING_TEXTSTYLEFORMATS_H
