#ifndef POST_PROCESSOR_STYLING_TEXTSTYLECOLLECTION_H
#define POST_PROCESSOR_STYLING_TEXTSTYLECOLLECTION_H

#include <cstddef>
#include <vector>

#include "post_processor/styling/TextStyle.h"

/*! The text styles of a chart window's text objects, addressed by number.
    The editor finds the style of every run of text here and appends the
    styles that its changes make; styles are never removed, so numbers stay
    valid for the window's life. */
class TextStyleCollection {
public:
    /*! The standard styles: 0 "Normal text" (Arial 10, black), 1 "Heading"
        (bold, blue), 2 "Subheading" (bold, navy), 3 "Keywords" (italic,
        maroon). */
    TextStyleCollection();

    std::size_t size() const { return m_styles.size(); }
    /*! std::out_of_range for a number not below size(). */
    const TextStyle & at(std::size_t number) const { return m_styles.at(number); }

    /*! The first style that looks like \a style; -1 for none. */
    int Find(const TextStyle & style) const;
    /*! Find(); when none looks like it, \a style is appended as a style that
        is not standard and its number is the result. A full collection
        answers the first style of the same font size, else style 0. */
    int FindOrAppend(const TextStyle & style);

private:
    std::vector<TextStyle> m_styles;
};

#endif // POST_PROCESSOR_STYLING_TEXTSTYLECOLLECTION_H
